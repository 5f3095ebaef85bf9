#pragma once
#include <QObject>
#include <QPointer>

#include <functional>

#include "Plataforma/FuenteDeTeclas.h"
#include "Plataforma/Reloj.h"

namespace zunar {

class ZunarFacade;

// Takes the volume keys while the output in use has no volume control of its own (and the user
// allows it) and turns them into steps of the program's own volume and mute. The start-up creates
// it, sets `mostrarElHud` and calls revisar() whenever the output or the setting changes.
// Main thread only.
class TeclasDeVolumen : public QObject {
    Q_OBJECT
public:
    static constexpr double paso = 1.0 / 16.0;
    static constexpr double pasoFino = 1.0 / 64.0;  // with ⇧ and ⌥ held
    static constexpr double esperaDelPermiso = 3.0;
    static constexpr int vueltasDelPermiso = 100;

    explicit TeclasDeVolumen(ZunarFacade* facade, QObject* padre = nullptr);
    ~TeclasDeVolumen() override;

    // Arms when the setting is on, the controller has a coordinator and the output in use cannot
    // set its own volume; disarms otherwise.
    void revisar();
    bool armadas() const { return armadas_; }
    bool esperandoPermiso() const { return esperandoPermiso_ != 0; }

    // Shows the volume display after a press; bound by the start-up.
    std::function<void(ZunarFacade&)> mostrarElHud = [](ZunarFacade&) {};

private:
    void armar();
    void desarmar();
    void pedirElPermisoUnaVez();
    void alPulsar(TeclaDeVolumen tecla, bool abajo, quint64 modificadores);
    void dejarDeEsperar();

    QPointer<ZunarFacade> facade_;
    bool armadas_ = false;
    bool yaSePidio_ = false;
    Reloj::Id esperandoPermiso_ = 0;
    int vueltas_ = 0;
};

}  // namespace zunar
