#pragma once
#include "Negocio/AvisoFlotante.h"
#include "Plataforma/Reloj.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace zunar {

// What puts the floating notice on screen: a frameless window above the others that never takes
// the focus, at the top right of the screen under the pointer. It fades in, stays its seconds on
// the program's clock, then fades out and goes. A new notice replaces the one on screen at once.
class PanelDeAviso : public QObject, public AvisoFlotante::Presentador {
public:
    static constexpr double entrada = 0.18, salida = 0.15;
    static constexpr int margen = 18;  // transparent, around the card

    explicit PanelDeAviso(QObject* padre = nullptr);
    ~PanelDeAviso() override;

    void presentar(const AvisoFlotante::Contenido& contenido, double segundos) override;
    // Closes the notice on screen, if any, and cancels its timer.
    void cerrar();
    // The window of the notice on screen; null when none (one fading out does not count).
    QWidget* ventana() const { return ventana_.data(); }
    // Where a window of that size goes: its top-left on the screen under the pointer, else the
    // primary one.
    static QPoint colocar(QSize tamano);

private:
    // Moves a window's opacity to `hasta` over `segundos`, then runs `despues`.
    void fundir(QWidget* ventana, double hasta, double segundos, std::function<void()> despues);

    QPointer<QWidget> ventana_;
    Reloj::Id apagador_ = 0;
};

}  // namespace zunar
