#pragma once
#include "Negocio/Apariencia.h"

#include <QEvent>

#include <optional>

class QWidget;

namespace zunar {

// The appearance flag each top-level window carries (none, claro, oscuro). Colours resolve from
// the flag of the window they are painted in; a window without one follows the system, which is
// dark when the palette's window colour has a lightness below 128.
class AspectoDeVentana {
public:
    using Aspecto = Apariencia::Aspecto;

    // The appearance the widget's window is painted in.
    static Aspecto de(const QWidget* widget);
    static std::optional<Aspecto> bandera(const QWidget* widget);
    static Aspecto delSistema();

    // Sets the flag of the widget's window and repaints it; its widgets get the event below.
    static void fijar(QWidget* ventana, std::optional<Aspecto> aspecto);
    // What every window the program creates does before it is shown.
    static void tomarLaElegida(QWidget* ventana);

    // Windows at the status level keep their flag when the theme changes.
    static void marcarNivelDeEstado(QWidget* ventana);
    static bool esDeNivelDeEstado(const QWidget* ventana);

    // Sets the appearance on every top-level window but those at the status level; answers how
    // many windows the application has.
    static int aplicar(std::optional<Aspecto> aspecto);
    // Installs aplicar() as the theme applier, makes every window take the chosen appearance before
    // it is first shown (unless one was set on it), and repaints every window when the accent changes.
    static void instalar();

    // Sent to every widget of a window whose appearance changed.
    static QEvent::Type evento();
};

}  // namespace zunar
