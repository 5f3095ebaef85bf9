#pragma once
#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>

#include "ZunarWidgets/ZunarWidgets.h"

namespace zunar {

class Preferencias;

// One widget on the desktop: a frameless window below the others, out of the taskbar, never
// taking the focus. A drag moves it; where it was left is kept per kind in `lugares`.
class VentanaDeWidget : public QWidget {
public:
    VentanaDeWidget(const ClaseDeWidget& clase, Preferencias* lugares);

    VistaDeWidget& vista() const { return *vista_; }
    const ClaseDeWidget& clase() const { return clase_; }
    // The place kept for this kind, if any.
    std::optional<QPoint> lugarGuardado() const;

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    const ClaseDeWidget& clase_;
    Preferencias* lugares_;
    VistaDeWidget* vista_;
    std::optional<QPoint> agarre_;  // the pointer's offset from the window's corner while dragged
};

}  // namespace zunar
