#pragma once
#include "Plataforma/Reloj.h"

#include <QObject>

#include <atomic>
#include <map>

class QTimer;

namespace zunar {

// The program's clock: Qt timers on the thread this object lives in (the main thread for
// Reloj::actual()). Timers may be set and cancelled from any thread; their actions always run
// on the owning thread. A repeating timer of the main thread's beat (17 ms) on the main thread
// runs at that beat, in the same wake-up as the live drawing; its first run comes within one beat.
class RelojQt final : public QObject, public Reloj {
    Q_OBJECT
public:
    explicit RelojQt(QObject* padre = nullptr);
    ~RelojQt() override;

    std::chrono::system_clock::time_point ahora() const override;
    std::chrono::steady_clock::time_point monotono() const override;
    using Reloj::repetir;
    using Reloj::unaVez;
    Id unaVez(Duracion espera, Accion accion) override;
    Id repetir(Duracion intervalo, Accion accion) override;
    using Reloj::repetirAlCompas;
    Id repetirAlCompas(Duracion intervalo, Accion accion) override;
    void cancelar(Id id) override;
    void dormirHasta(std::chrono::steady_clock::time_point cuando, std::stop_token alto) override;

private:
    Id armar(Duracion espera, bool repetido, Accion accion);
    void crear(Id id, int milisegundos, bool repetido, Accion accion);  // on the owning thread
    void quitar(Id id);                                                 // on the owning thread

    std::atomic<Id> siguienteId_{1};
    std::map<Id, QTimer*> temporizadores_;  // touched on the owning thread only
    std::map<Id, int> alCompas_;            // repeating at the main thread's beat: its place there
};

}  // namespace zunar
