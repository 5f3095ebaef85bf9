#pragma once
// Private parts of the simulated audio system, shared by its source files.
#include <array>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "Plataforma/Audio/Oyentes.h"
#include "Plataforma/Audio/SistemaDeAudio+Interno.h"
#include "Plataforma/Audio/CandadoGiratorio.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"

namespace zunar {

using Sim = SistemaDeAudioSimulado;

constexpr std::uint32_t cuadrosMinimos = 128;
constexpr std::uint32_t cuadrosMaximos = 8192;

// Interleaved frames kept in a ring; written and read under a spin lock, so the IO threads of two
// devices can share one.
class Anillo {
public:
    Anillo(int canales, std::size_t capacidad);
    int canales() const { return canales_; }
    void escribir(const float* cuadros, std::size_t n);
    // Copies up to n frames from absolute frame `desde` on (skipping what was overwritten), advances
    // `desde`, and answers how many were copied.
    std::size_t leer(std::uint64_t& desde, float* destino, std::size_t n);
    std::uint64_t escritos();
    std::vector<float> ultimos(std::size_t n);  // allocates: not for the IO thread

private:
    const int canales_;
    const std::size_t capacidad_;
    std::vector<float> datos_;
    std::uint64_t escritos_ = 0;
    CandadoGiratorio candado_;
};

// A sound file, stereo, loaded once.
struct Sonido {
    std::vector<float> estereo;
    std::size_t cuadros = 0;
};

// What outlives one render graph: the device's clock, sinks and room state.
struct EstadoDeAparato {
    std::atomic<std::uint64_t> muestra{0};
    std::unique_ptr<Anillo> sumidero;  // what reached the outputs
    std::unique_ptr<Anillo> oido;      // what the inputs heard
    std::unique_ptr<Anillo> propio;    // this program's own output on the device (stereo)
    std::vector<float> filtroDeSala;   // one low-pass state per input channel
    // Outputs: how loud a room hears them at their volume (30·(v − 1) dB, 0 when muted or at 0).
    std::atomic<float> volumenOido{1};
    std::uint64_t leidoDeLaSala = 0;
    bool salaEmpezada = false;
    std::uint64_t ruido = 0;
    std::atomic<bool> atascado{false};
    // Held by the IO thread rendering the device: a thread started while the one it replaces is
    // still finishing its last cycle waits its turn instead of rendering the device alongside it.
    std::atomic<bool> renderizando{false};
};

struct EstadoDeTap {
    // Read position in the own-output ring of each device the program plays on.
    std::array<std::pair<IdDeObjeto, std::uint64_t>, 16> lecturas{};
    int cuantasLecturas = 0;
};

struct EstadoDeProcedimiento {
    std::atomic<std::uint64_t> llamadas{0};
};

// An immutable picture of what to render, rebuilt off the IO threads whenever the world changes and
// swapped in under a spin lock. Its buffers are sized once for the largest cycle.
struct Grafo {
    std::atomic<int> enUso{0};

    struct ProcesoR {
        IdDeObjeto id = 0;
        Sim::Senal senal;
        double amplitud = 0;
        std::uint64_t semilla = 0;
        std::shared_ptr<const Sonido> sonido;
    };
    struct ProcR {
        SistemaDeAudio::IdDeProcedimiento id = 0;
        std::shared_ptr<const SistemaDeAudio::ProcedimientoES> bloque;
        std::shared_ptr<EstadoDeProcedimiento> estado;
    };
    struct TapR {
        IdDeObjeto id = 0;
        int canales = 2;
        std::vector<int> procesos;  // indexes into Grafo::procesos
        bool conPropio = false;
        std::shared_ptr<EstadoDeTap> estado;
        std::vector<float> buffer;
    };
    struct AgregadoR {
        IdDeObjeto id = 0;
        std::shared_ptr<EstadoDeAparato> estado;  // its stall flag
        std::vector<TapR> taps;
        std::vector<SistemaDeAudio::Buffer> entradas;
        std::vector<float> salida;
        SistemaDeAudio::Buffer bufferDeSalida;
        std::vector<ProcR> procs;
    };
    struct AparatoR {
        IdDeObjeto id = 0;
        double muestreo = 48000;
        std::uint32_t cuadros = 512;
        int salidas = 0;
        int entradas = 0;
        std::shared_ptr<EstadoDeAparato> estado;
        std::vector<int> procesos;  // unmuted processes playing here
        std::vector<AgregadoR> agregados;
        std::vector<ProcR> procs;  // IO procedures straight on the device
        bool propioSilenciado = false;
        // The room (inputs).
        std::shared_ptr<EstadoDeAparato> fuenteDeSala;
        int canalesDeLaFuente = 0;
        float gananciaDeSala = 0;
        float coeficienteDeSala = 1;
        float ruidoDeSala = 0;
        // The speakers' high-pass and the room's modes, in that order: biquad coefficients
        // b0 b1 b2 a1 a2 each, and two states per filter and input channel.
        std::vector<double> filtrosDeSala;
        std::vector<double> estadosDeSala;
        bool sordo = false;  // microphone permission refused: inputs hear silence
        // Scratch.
        std::vector<float> mezcla, senal, entrada, salidaDirecta, propio, lectura;
        SistemaDeAudio::Buffer bufferDeEntrada, bufferDeSalida;
    };
    std::vector<ProcesoR> procesos;
    std::vector<AparatoR> aparatos;  // outputs first, then inputs
    // Devices the program itself plays on, whose own-output rings feed taps of the program.
    std::vector<std::pair<IdDeObjeto, std::shared_ptr<EstadoDeAparato>>> fuentesPropias;

    void enlazarBuffers();  // points the buffer lists at the scratch vectors, once they stopped moving
};

struct Sim::Impl {
    // --- the model (guarded by `candado`) -----------------------------------------------------
    struct AparatoSim {
        IdDeObjeto id = 0;
        Aparato desc;
        bool esAgregado = false;
        IdDeObjeto maestro = 0;             // aggregates: the main sub-device
        std::vector<std::string> tapsUUID;  // aggregates: in the order given
        bool privado = false;
        std::map<std::uint32_t, float> volumen;  // by element
        std::shared_ptr<EstadoDeAparato> estado;
    };
    struct ProcesoSim {
        IdDeObjeto id = 0;  // 0: no audio object
        Proceso desc;
        std::shared_ptr<const Sonido> sonido;
        std::uint64_t semilla = 0;
    };
    struct TapSim {
        IdDeObjeto id = 0;
        DescripcionDeTap desc;
        FormatoDeFlujo formato;
        std::shared_ptr<EstadoDeTap> estado;
    };
    struct ProcSim {
        IdDeProcedimiento id = 0;
        IdDeObjeto aparato = 0;
        std::shared_ptr<const ProcedimientoES> bloque;
        std::shared_ptr<EstadoDeProcedimiento> estado;
        bool enMarcha = false;
    };
    using Valor = zunar::Valor;
    using Aviso = Oyentes::Aviso;
    using Avisos = std::vector<Aviso>;

    Impl(Mundo mundo, Reloj reloj);

    mutable std::mutex candado;
    Mundo mundo;
    const Reloj reloj;
    IdDeObjeto siguienteId = 2;
    IdDeProcedimiento siguienteProc = 1;
    std::uint32_t cuadrosPorCiclo = 512;
    std::map<IdDeObjeto, AparatoSim> aparatos;  // devices and aggregates
    std::map<IdDeObjeto, TapSim> taps;
    std::vector<ProcesoSim> procesos;  // world processes, alive or not, with or without object
    std::map<IdDeProcedimiento, ProcSim> procs;
    IdDeObjeto salidaPredeterminada = 0;
    IdDeObjeto entradaPredeterminada = 0;
    IdDeObjeto objetoPropio = 0;
    std::int32_t pid = 0;
    Permiso captura, capturaAlPedir, microfono, microfonoAlPedir;
    std::map<std::pair<IdDeObjeto, Direccion>, std::optional<Valor>> reemplazos;
    Oyentes escuchas;
    std::vector<DescripcionDeTap> tapsPedidos;
    std::vector<DescripcionDeAgregado> agregadosPedidos;

    // --- faults (guarded by `candadoDeFallas`, never held while the model is) ---------------
    mutable std::mutex candadoDeFallas;
    std::condition_variable soltado;
    std::vector<Falla> fallas;
    std::set<Operacion> colgadas;
    std::uint64_t soltadas = 0;
    std::atomic<int> colgados{0};
    // Blocks while `operacion` hangs; answers an injected status, if any.
    std::optional<Estado> puntoDeFalla(Operacion operacion, IdDeObjeto objeto, std::uint32_t selector);
    void soltar();

    // --- rendering ----------------------------------------------------------------------------
    CandadoGiratorio candadoDelGrafo;
    Grafo* grafo = nullptr;
    std::vector<std::unique_ptr<Grafo>> cementerio;  // graphs let go while rendering (guarded by `candado`)
    struct Hilo {
        std::thread hilo;
        std::atomic<bool> parar{false};
        std::atomic<bool> grafoNuevo{false};  // set with `espera` held: look at the graph again now
        std::mutex espera;                    // only around the sleep between cycles, never while rendering
        std::condition_variable despertar;
        void detener() {
            {
                std::lock_guard<std::mutex> g(espera);
                parar = true;
            }
            despertar.notify_all();
        }
        void avisarDelGrafo() {
            {
                std::lock_guard<std::mutex> g(espera);
                grafoNuevo = true;
            }
            despertar.notify_all();
        }
    };
    // While nothing plays, a device's clock wakes once every this many cycles and renders the
    // ones that fell due: silence costs a wake-up, not its rendering.
    static constexpr int kCiclosPorDespertarEnSilencio = 32;
    // Every device's IO thread is called so (at most 15 characters).
    static constexpr const char* kNombreDelHilo = "zunar.aparato";
    std::map<IdDeObjeto, std::unique_ptr<Hilo>> hilos;  // guarded by `candado`
    std::vector<std::unique_ptr<Hilo>> hilosPorUnir;    // guarded by `candado`

    Grafo* tomarGrafo();
    void soltarGrafo(Grafo* g);
    // Builds and swaps in a new graph (model locked); answers the old one, to be let go unlocked.
    std::unique_ptr<Grafo> republicar();
    void dejarIr(std::unique_ptr<Grafo> viejo);  // waits until no IO thread uses it, then frees it
    std::unique_ptr<Grafo> construirGrafo();
    void renderizarAparato(Grafo& g, Grafo::AparatoR& a);
    void sincronizarHilos(std::vector<std::unique_ptr<Hilo>>& porUnir);  // model locked
    void correrHilo(IdDeObjeto aparato, Hilo* hilo);
    void unirHilos(std::vector<std::unique_ptr<Hilo>> porUnir);

    // --- helpers (model locked) ---------------------------------------------------------------
    IdDeObjeto nuevoId() { return siguienteId++; }
    AparatoSim* aparato(IdDeObjeto id);
    // Publishes the output's volume as a room hears it (after any volume or mute change).
    static void publicarVolumenOido(AparatoSim& a);
    AparatoSim* aparatoPorUID(const std::string& uid);
    ProcesoSim* procesoPorObjeto(IdDeObjeto id);
    TapSim* tapPorUUID(const std::string& uuid);
    IdDeObjeto salidaDe(const ProcesoSim& p);  // the output the process plays on (0: none)
    IdDeObjeto entradaDe(const ProcesoSim& p);
    bool existe(IdDeObjeto id) const;
    std::optional<Valor> valorDe(IdDeObjeto objeto, const Direccion& d, const void* calificador,
                                 std::uint32_t bytesDelCalificador, Estado& falla);
    std::optional<Valor> valorBase(IdDeObjeto objeto, const Direccion& d, const void* calificador,
                                   std::uint32_t bytesDelCalificador, Estado& falla);
    bool propioEnMarchaEn(IdDeObjeto aparato) const;
    std::vector<IdDeObjeto> aparatosPropios() const;
    void asegurarObjetoPropio(Avisos& avisos);
    void elegirPredeterminadas(Avisos& avisos);
    IdDeObjeto agregarAparato(const Aparato& a, Avisos& avisos);
    IdDeObjeto agregarProceso(const Proceso& p, Avisos& avisos);
    void avisarProcesosQueSiguen(Avisos& avisos);  // processes that follow the default output
    Permiso resolver(QuePermiso cual);

    // Sends the notices to the listeners that match; model unlocked.
    void despachar(const Avisos& avisos);
    // Changes in place, written as properties of a tap ('tprc': its processes) and of an aggregate
    // ('tap#': its taps' UUIDs); model unlocked.
    Estado cambiarProcesosDelTap(IdDeObjeto tap, const std::vector<IdDeObjeto>& procesos);
    Estado cambiarTapsDelAgregado(IdDeObjeto agregado, const std::vector<std::string>& uuids);
    // Runs a change under the model lock, then lets the old graph go and sends the notices.
    template <class F>
    auto cambiar(F&& f);
};

template <class F>
auto Sim::Impl::cambiar(F&& f) {
    Avisos avisos;
    std::unique_ptr<Grafo> viejo;
    std::vector<std::unique_ptr<Hilo>> porUnir;
    using R = decltype(f(avisos));
    if constexpr (std::is_void_v<R>) {
        {
            std::lock_guard<std::mutex> guarda(candado);
            f(avisos);
            viejo = republicar();
            sincronizarHilos(porUnir);
        }
        dejarIr(std::move(viejo));
        unirHilos(std::move(porUnir));
        despachar(avisos);
    } else {
        R r;
        {
            std::lock_guard<std::mutex> guarda(candado);
            r = f(avisos);
            viejo = republicar();
            sincronizarHilos(porUnir);
        }
        dejarIr(std::move(viejo));
        unirHilos(std::move(porUnir));
        despachar(avisos);
        return r;
    }
}

// Signals.
void generarSenal(const Grafo::ProcesoR& p, std::uint64_t desde, double muestreo, std::uint32_t n, float* estereo);
// A sound file as stereo (its first two channels); null when it cannot be read or is past the
// limits below, with the reason naming the file in `error`.
std::shared_ptr<const Sonido> cargarSonido(const std::filesystem::path& ruta, std::string* error = nullptr);
constexpr int maximoDeCanalesDeSonido = 64;
constexpr long long maximoDeBytesDeSonido = 256ll * 1024 * 1024;  // all channels decoded as floats
// Why a file claiming that many frames and channels is refused, or nothing.
std::optional<std::string> topeDeSonido(long long cuadros, int canales);
float blancoEn(std::uint64_t semilla, std::uint64_t n);  // uniform in [-1, 1)

}  // namespace zunar
