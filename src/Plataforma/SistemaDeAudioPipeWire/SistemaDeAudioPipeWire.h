#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Plataforma/Audio/SistemaDeAudio.h"

namespace zunar {

// The audio system of a Linux desktop: a PipeWire client with its own thread loop. The server's
// registry (nodes, ports, links, clients, the "default" metadata) is mirrored on that loop and
// every property read is answered from the mirror; writes go to the server.
//
// Devices are the audio sink and source nodes; process objects are the pids behind the clients
// and streams. Ids are our own, keyed by `object.serial` (PipeWire reuses its global ids) or by
// pid, and never reused within a run. Taps are null sinks the program creates (the global one is
// made the default output while it is read); aggregates are `pw_filter` nodes without a media
// class, linked by hand from the taps' monitors to the main device; IO procedures run in the
// filter's process callback. Nothing here uses Qt.
class SistemaDeAudioPipeWire final : public SistemaDeAudio {
public:
    struct Opciones {
        // The server's socket: a name in XDG_RUNTIME_DIR or an absolute path; empty: the default.
        std::string remoto;
        // How long to wait for the server to answer the first time.
        double espera = 3.0;
        // Called in a stop right after the streams were sent to the real output, before their
        // old targets are back (tests: a crash inside that window).
        std::function<void()> trasEnviar;
    };

    // Connects and mirrors the registry; none when no server answers (`error` says why).
    static std::shared_ptr<SistemaDeAudioPipeWire> conectar(const Opciones& opciones, std::string* error = nullptr);
    static std::shared_ptr<SistemaDeAudioPipeWire> conectar() { return conectar(Opciones{}); }

    ~SistemaDeAudioPipeWire() override;
    SistemaDeAudioPipeWire(const SistemaDeAudioPipeWire&) = delete;
    SistemaDeAudioPipeWire& operator=(const SistemaDeAudioPipeWire&) = delete;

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
    Permiso permiso(QuePermiso cual) override;  // PipeWire asks nobody: always granted
    Permiso pedirPermiso(QuePermiso cual) override;

    // --- for the probe and the tests ----------------------------------------------------------
    // The device whose node.name is `uid` (0: none).
    IdDeObjeto aparatoDeUID(const std::string& uid) const;
    // Waits until the server has answered everything sent so far and the mirror caught up.
    bool sincronizar(double segundos = 2.0);
    // How many times the mirror has been turned into a new picture (a burst of server events is one).
    std::uint64_t pasadas() const;
    // What a start found left over by a run that did not stop cleanly, and repaired.
    const std::vector<std::string>& reparado() const;

    struct Impl;

private:
    explicit SistemaDeAudioPipeWire(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Which audio system the program runs on: ZUNAR_AUDIO=pipewire or =simulado forces one; without
// it, PipeWire when a server answers, else the simulated world of ZUNAR_MUNDO.
struct EleccionDelSistema {
    std::shared_ptr<SistemaDeAudio> sistema;  // null on error
    std::string descripcion;                  // one line: which system, and why
    std::string error;                        // a bad ZUNAR_AUDIO, or a forced PipeWire that did not answer
};
EleccionDelSistema elegirSistemaDeAudio();

}  // namespace zunar
