#pragma once
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace zunar {

class ZunarFacade;

// The test-tone panel's content: the frequency sounding now in large digits over its slider, the
// signal and channel choices, the output it plays on and the play button. While the tone sounds a
// 0.08 s tick follows the generator (the sweep's frequency, whether it still plays); silent, the
// view has nothing to follow and the tick stops.
class VistaDeTono : public VistaDeHerramienta {
public:
    static constexpr int kAncho = 300;
    static constexpr double kTic = 0.08;
    static constexpr double kPosicionDe1kHz = 0.5663233347786729;

    VistaDeTono(ZunarFacade& facade, std::function<void()> cerrar, QWidget* padre = nullptr);
    ~VistaDeTono() override;

    // ---- Plain values ---------------------------------------------------------------------------
    // 20 · 1000^p Hz, p limited to 0 … 1; and back.
    static double hzDe(double posicion);
    static double posicionDe(double hz);
    // "31.5", "440", "1 000" (U+202F between thousands and the rest).
    static QString texto(double hz);

    struct Modelo {
        QString cifra;  // the frequency shown
        QString nivel;  // "-20.0 dBFS"
        bool sonando = false;
        bool barrido = false;  // the sweep is chosen: the slider is off
        int senal = 0;
        int canal = 1;  // 0 left, 1 both, 2 right
        QString salida;
        bool operator==(const Modelo&) const = default;
    };

    // ---- State ----------------------------------------------------------------------------------
    double posicion() const { return posicion_; }
    int senal() const { return senal_; }
    int canal() const { return canal_; }
    bool sonando() const { return sonando_; }
    bool latiendo() const { return tic_.corriendo(); }
    Modelo modelo() const;
    void fijarPosicion(double p);
    void fijarSenal(int senal);
    void fijarCanal(int canal);
    // The play button: stops a sounding tone, else starts one on the output in use.
    void alternar();
    // One tick: the generator's frequency and flag again.
    void tic();

private:
    void reconstruir();
    // Rebuilds the body when a discrete part changed; repaints the number otherwise.
    void actualizar();
    void seguir(bool si);

    QPointer<ZunarFacade> vivo_;
    std::function<void()> cerrar_;
    double posicion_ = kPosicionDe1kHz;
    int senal_ = 0;
    int canal_ = 1;
    double hzVivo_ = 1000;
    bool sonando_ = false;
    Modelo hecho_;  // what the body was built from
    QPointer<QWidget> cifra_;
    TicDeHerramienta tic_;
};

}  // namespace zunar
