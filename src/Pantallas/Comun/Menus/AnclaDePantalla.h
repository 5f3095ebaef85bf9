#pragma once
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace zunar {

// Reports where a control sits on the screen, so a floating menu can be anchored to it: once
// when it is laid out in a window, and again whenever that rectangle really changes (the control
// or any widget it lies in moves or resizes, its window moves or goes to another screen). It is not a widget, so
// it never takes a click. While the screens are rendered to pictures it reports nothing.
class AnclaDePantalla : public QObject {
public:
    AnclaDePantalla(QWidget* control, std::function<void(const QRectF&)> reportar);

    const QRectF& ultimo() const { return ultimo_; }
    // Where the control is on the screen at this moment; none while it is not shown.
    std::optional<QRectF> ahora() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void seguirLaVentana();
    void reportar();

    QPointer<QWidget> control_;
    QPointer<QWidget> ventana_;
    // The widgets between the control and its window (the window included): a row laid out anew
    // moves the control on the screen without moving it inside its parent.
    std::vector<QPointer<QWidget>> contenedores_;
    std::function<void(const QRectF&)> reportar_;
    QRectF ultimo_;
    QMetaObject::Connection pantalla_;
};

}  // namespace zunar
