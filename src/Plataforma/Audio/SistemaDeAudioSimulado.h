#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/Audio/SistemaDeAudio.h"

namespace zunar {

// The audio system simulated in-process, without Qt. Devices, processes, taps, aggregates and IO
// procedures behave as the interface promises, and audio really flows: every process plays its
// signal to its output; taps carry their processes' mix; "muted when tapped" silences the tapped
// processes on their devices while the tap is read; each device keeps what reached it (its sink);
// input devices hear a simulated room (an output through a low-pass filter plus noise).
//
// Two clocks: `Reloj::manual` (tests) renders only when `renderizar(n)` is called, on the calling
// thread, which is the IO thread for the duration; `Reloj::tiempoReal` (the program) runs one
// real-time thread per device that has a started IO procedure (an aggregate runs on its main
// device's thread). The rendering path allocates nothing and takes only spin locks.
class SistemaDeAudioSimulado final : public SistemaDeAudio {
public:
    enum class Reloj { manual, tiempoReal };

    struct Senal {
        enum class Cual { silencio, seno, ruido, rosa, archivo };
        Cual cual = Cual::silencio;
        double frecuencia = 1000;       // Hz, sine only
        double nivel = -20;             // dBFS: the peak of a sine, the RMS of noise, the gain of a file
        std::filesystem::path archivo;  // a sound file, looped
    };

    // What the room plays into an input device: the heard output, scaled by that output's volume v
    // as 30·(v − 1) dB (silent at v = 0 or muted), through the speakers' high-pass, the room's
    // modes and a low-pass, plus noise.
    struct Sala {
        struct Modo {
            double hz = 1000;
            double dB = 0;
            double q = 1;  // peaking filter
            friend bool operator==(const Modo&, const Modo&) = default;
        };
        std::string escucha;    // UID of the output heard; empty: the default output
        double ganancia = -20;  // dB
        double corte = 4000;    // Hz, one-pole low-pass
        double ruido = -70;     // dBFS RMS of white noise
        std::vector<Modo> modos;
        double pasoAltos = 0;  // Hz, second-order high-pass of the speakers; 0: none
    };

    struct Aparato {
        std::string uid;
        std::string nombre;
        std::uint32_t transporte = codigo("bltn");
        int salidas = 2;   // output channels (0: input only)
        int entradas = 0;  // input channels
        double muestreo = 48000;
        std::uint32_t cuadros = 0;  // frames per IO cycle; 0: the system's setting
        std::uint32_t latencia = 0;
        std::uint32_t seguridad = 0;
        std::vector<std::uint32_t> elementosDeVolumen{0};      // 'volm' elements present (0 main, 1, 2…)
        std::vector<float> volumenes{0.62f};                   // one per element
        std::optional<bool> silenciado;                        // 'mute' present when set
        std::optional<float> volumenVirtual;                   // 'vmvc' present when set
        std::optional<std::vector<std::uint8_t>> disposicion;  // raw 'srnd' value when present
        std::optional<Sala> sala;                              // inputs: the room they hear
    };

    struct Proceso {
        std::int32_t pid = 0;
        std::string paquete;           // bundle identifier; may be empty
        std::string nombre;            // localized application name
        bool aplicacion = true;        // listed as a running application (identifier and name)
        std::string ejecutable;        // executable path; may be empty
        std::int32_t responsable = 0;  // responsible pid; 0: itself
        bool audio = true;             // has an audio process object
        bool vivo = true;
        Senal senal;
        std::string salida;   // output UID; empty: the default output
        std::string entrada;  // input UID while recording; empty: the default input
        bool reproduciendo = false;
        bool grabando = false;
        bool reproductor = false;  // a media player: answers pause and play (stops or resumes playing)
    };

    enum class Operacion {
        tiene,
        tamano,
        leer,
        escribir,
        agregarOyente,
        quitarOyente,
        crearTap,
        destruirTap,
        crearAgregado,
        destruirAgregado,
        crearProcedimiento,
        destruirProcedimiento,
        arrancar,
        parar
    };
    // A call of `operacion` (on `objeto` and property `selector`, 0 for any) answers `estado`;
    // `veces` times, or always when negative.
    struct Falla {
        Operacion operacion = Operacion::leer;
        Estado estado = sinEspecificar;
        IdDeObjeto objeto = 0;
        std::uint32_t selector = 0;
        int veces = -1;
        std::string uid;  // names the object by its device UID instead (resolved when given)
    };

    struct Mundo {
        std::vector<Aparato> aparatos;
        std::vector<Proceso> procesos;
        std::string salidaPredeterminada;   // UID; empty: the first output
        std::string entradaPredeterminada;  // UID; empty: the first input
        std::uint32_t cuadrosPorCiclo = 512;
        double memoriaDelSumidero = 4;  // seconds of audio each device keeps
        Permiso captura = Permiso::concedido;
        Permiso capturaAlPedir = Permiso::concedido;
        Permiso microfono = Permiso::concedido;
        Permiso microfonoAlPedir = Permiso::concedido;
        std::int32_t pidPropio = 0;  // 0: the real one
        std::optional<std::string> identificadorPropio = std::string("com.zunar.mac");
        bool objetoPropioDesdeElInicio = true;  // else it appears with the first IO procedure
        std::string versionDelSistema;          // empty: the running kernel's
        std::vector<Falla> fallas;
        std::vector<Operacion> colgadas;

        // Built-in speakers, USB headphones, a microphone, a music player and a video call, both
        // playing and answering pause and play.
        static Mundo porDefecto();
        // The JSON world format is described in SistemaDeAudioSimulado+Mundo.cpp.
        static std::optional<Mundo> desdeJSON(const nlohmann::json& json, std::string* error = nullptr);
        static std::optional<Mundo> leer(const std::filesystem::path& ruta, std::string* error = nullptr);
    };

    explicit SistemaDeAudioSimulado(Mundo mundo = Mundo::porDefecto(), Reloj reloj = Reloj::manual);
    ~SistemaDeAudioSimulado() override;
    SistemaDeAudioSimulado(const SistemaDeAudioSimulado&) = delete;
    SistemaDeAudioSimulado& operator=(const SistemaDeAudioSimulado&) = delete;

    // The program's system: the world of ZUNAR_MUNDO (the default world when unset or unreadable,
    // with a line on standard error), on the real-time clock.
    static std::shared_ptr<SistemaDeAudioSimulado> desdeElEntorno();

    // --- the interface ------------------------------------------------------------------------
    bool tiene(IdDeObjeto objeto, const Direccion& direccion) override;
    Estado tamano(IdDeObjeto objeto, const Direccion& direccion, std::uint32_t& bytes,
                  const void* calificador = nullptr, std::uint32_t bytesDelCalificador = 0) override;
    Estado leer(IdDeObjeto objeto, const Direccion& direccion, std::uint32_t& bytes, void* datos,
                const void* calificador = nullptr, std::uint32_t bytesDelCalificador = 0) override;
    Estado leerTexto(IdDeObjeto objeto, const Direccion& direccion, Texto& texto) override;
    Estado escribir(IdDeObjeto objeto, const Direccion& direccion, std::uint32_t bytes, const void* datos) override;
    Estado agregarOyente(IdDeObjeto objeto, const Direccion& direccion, ColaSerial* cola,
                         const Oyente& oyente) override;
    Estado quitarOyente(IdDeObjeto objeto, const Direccion& direccion, ColaSerial* cola, const Oyente& oyente) override;
    Estado crearTap(const DescripcionDeTap& descripcion, IdDeObjeto& tap) override;
    Estado destruirTap(IdDeObjeto tap) override;
    Estado leerDescripcionDeTap(IdDeObjeto tap, DescripcionDeTap& descripcion) override;
    Estado crearAgregado(const DescripcionDeAgregado& descripcion, IdDeObjeto& agregado) override;
    Estado destruirAgregado(IdDeObjeto agregado) override;
    Estado crearProcedimiento(IdDeObjeto aparato, ProcedimientoES procedimiento, IdDeProcedimiento& id) override;
    Estado destruirProcedimiento(IdDeObjeto aparato, IdDeProcedimiento id) override;
    Estado arrancar(IdDeObjeto aparato, IdDeProcedimiento id) override;
    Estado parar(IdDeObjeto aparato, IdDeProcedimiento id) override;
    std::int32_t pidPropio() override;
    std::optional<std::string> identificadorPropio() override;
    std::optional<AplicacionEnMarcha> aplicacionDe(std::int32_t pid) override;
    std::int32_t responsableDe(std::int32_t pid) override;
    std::optional<std::string> rutaDelEjecutable(std::int32_t pid) override;
    bool estaVivo(std::int32_t pid) override;
    std::string versionDelSistema() override;
    Permiso permiso(QuePermiso cual) override;
    Permiso pedirPermiso(QuePermiso cual) override;
    Estado reiniciarServicio() override;  // reiniciar()

    // --- rendering ----------------------------------------------------------------------------
    // Manual clock only: n IO cycles of every present device (outputs first, then inputs).
    void renderizar(int ciclos = 1);
    Reloj reloj() const;
    // Frames per IO cycle of every device, 128…8192 (out of range: clamped).
    void fijarCuadrosPorCiclo(std::uint32_t cuadros);

    // --- the world changing -------------------------------------------------------------------
    IdDeObjeto enchufar(const Aparato& aparato);  // 0 when the UID is taken
    bool desenchufar(const std::string& uid);
    IdDeObjeto agregarProceso(const Proceso& proceso);  // its process object (0 without audio)
    bool quitarProceso(IdDeObjeto proceso);             // its audio object vanishes; the process lives on
    bool terminarProceso(std::int32_t pid);             // the process dies, its audio object vanishes
    bool fijarReproduciendo(IdDeObjeto proceso, bool reproduciendo);
    bool fijarGrabando(IdDeObjeto proceso, bool grabando);
    bool fijarSenal(IdDeObjeto proceso, const Senal& senal);
    bool moverProceso(IdDeObjeto proceso, const std::string& salidaUID);  // empty: the default output
    bool fijarSalidaPredeterminada(const std::string& uid);               // as the user would, notifying
    bool fijarEntradaPredeterminada(const std::string& uid);
    bool fijarVolumenDelAparato(const std::string& uid, std::uint32_t elemento, float volumen);  // by the device
    bool fijarSala(const std::string& entradaUID, const Sala& sala);

    // --- faults -------------------------------------------------------------------------------
    void inyectar(const Falla& falla);
    void quitarFallas();
    // Replaces a property's value by raw bytes (any size), a text (possibly null), or nothing ('who?').
    void fijarPropiedad(IdDeObjeto objeto, const Direccion& direccion, std::vector<std::uint8_t> bytes);
    void fijarTexto(IdDeObjeto objeto, const Direccion& direccion, Texto texto);
    void quitarPropiedad(IdDeObjeto objeto, const Direccion& direccion);
    void restaurarPropiedades();  // drops every replacement above
    void fijarPermiso(QuePermiso cual, Permiso permiso);
    void fijarRespuestaAlPedir(QuePermiso cual, Permiso permiso);
    // Calls of the operation block until soltar() or reiniciar().
    void colgar(Operacion operacion);
    void soltar();
    int colgados() const;  // calls blocked right now
    // The IO procedures of a device (or aggregate) stop being called while their device runs.
    void atascar(IdDeObjeto aparato, bool atascado);

    // The Linux form of restarting the audio service: releases every hang and destroys every tap,
    // aggregate and IO procedure.
    void reiniciar();

    // --- observation --------------------------------------------------------------------------
    int tapsVivos() const;
    int agregadosVivos() const;
    int procedimientosVivos() const;
    int procedimientosEnMarcha() const;
    std::vector<DescripcionDeTap> tapsPedidos() const;  // every description given, in order
    std::vector<DescripcionDeAgregado> agregadosPedidos() const;
    // The last `cuadros` frames that reached the device, interleaved by its output channels
    // (an input device: what it heard). Fewer when less has been rendered.
    std::vector<float> sumidero(IdDeObjeto aparato, std::size_t cuadros) const;
    std::uint64_t cuadrosRenderizados(IdDeObjeto aparato) const;
    // Writes what the device's sink holds to a 32-bit float WAV file (libsndfile).
    bool escribirWav(IdDeObjeto aparato, const std::filesystem::path& ruta, std::string* error = nullptr) const;
    std::uint64_t llamadasDe(IdDeProcedimiento id) const;  // times the procedure was called
    IdDeObjeto aparatoDeUID(const std::string& uid) const;
    IdDeObjeto procesoDePid(std::int32_t pid) const;
    // The media player of a process with a player and an audio object: whether it plays; none
    // for any other pid.
    std::optional<bool> reproductorSonando(std::int32_t pid) const;
    // Pause or play on that player: the process stops or resumes playing. False: no such player.
    bool mandarAlReproductor(std::int32_t pid, bool reproducir);
    IdDeObjeto objetoPropio() const;  // 0 while it does not exist

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace zunar
