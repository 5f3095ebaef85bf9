#pragma once
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Nucleo/CA.h"
#include "Plataforma/Audio/SistemaDeAudio.h"

namespace zunar {

// The program's view of the other processes that use audio: which application each audio process
// object belongs to, whether it plays or records, and to which outputs. Observable on the main
// thread; its audio-system reads run on the CA queue.
class ProcesosDeAudio : public QObject {
    Q_OBJECT
public:
    using IdDeObjeto = SistemaDeAudio::IdDeObjeto;

    struct Proceso {
        IdDeObjeto id = 0;
        std::int32_t pid = -1;  // the responsible application's, else the process's own
        std::string paquete;    // bundle identifier; may be empty
        std::string nombre;     // display name
        bool reproduciendo = false;
        bool grabando = false;
        std::vector<IdDeObjeto> aparatos;  // the output devices it plays to
        bool operator==(const Proceso&) const = default;

        // The application's key: its bundle identifier, else "exec:" and its name. Plain data:
        // it names an application, it is never a path or a command.
        std::string clave() const;
    };

    explicit ProcesosDeAudio(QObject* padre = nullptr);
    ~ProcesosDeAudio() override;

    // The processes that play or record, in the system's order.
    const std::vector<Proceso>& procesos() const { return procesos_; }
    // Every process object described, in the system's order.
    const std::vector<Proceso>& todos() const { return todos_; }
    // Playing and not recording: a process doing both is in a call, not playing.
    std::vector<Proceso> sonando() const;
    std::optional<Proceso> enLlamada() const;

    // Re-reads the process list; publishes what changed.
    void refrescar();

    // Set by the owner.
    std::function<bool(const Proceso&)> enReunionPorSonido = [](const Proceso&) { return false; };
    std::function<bool(const Proceso&)> micCuenta = [](const Proceso&) { return true; };
    std::function<std::optional<Proceso>()> reunionSegunElVigia = [] { return std::optional<Proceso>(); };

    // This program's own process object, if the audio system has one.
    static std::optional<IdDeObjeto> objetoDeEsteProceso();
    // Every process object that belongs to this program.
    static std::vector<IdDeObjeto> objetosDeZunar();

signals:
    void procesosCambiados();
    void todosCambiados();
    // After either list changed (once for both).
    void listasCambiadas();

private:
    using Vigia = CA::Vigia;

    static std::optional<Proceso> describir(IdDeObjeto objeto);
    static std::pair<std::int32_t, std::string> responsable(std::int32_t pid, std::string paquete);
    static std::string nombre(std::int32_t pid, const std::string& paquete);
    // Describes the objects on the CA queue, then publishes on the main thread.
    static void leerYPublicar(const QPointer<ProcesosDeAudio>& debil, std::optional<std::vector<IdDeObjeto>> cuales);
    void publicar(std::vector<Proceso> todos);
    void vigilarCadaUno(const std::vector<IdDeObjeto>& ids);
    void recontar();
    void quitar(const Vigia& vigia);

    std::vector<Proceso> procesos_;
    std::vector<Proceso> todos_;
    std::vector<Vigia> vigias_;
    // In the order of the last process-list read, so a re-count publishes that order.
    std::vector<std::pair<IdDeObjeto, std::vector<Vigia>>> vigiladosPorProceso_;
    std::shared_ptr<SistemaDeAudio> sistema_;
};

}  // namespace zunar
