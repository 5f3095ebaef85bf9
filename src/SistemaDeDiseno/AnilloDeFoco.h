#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

namespace zunar {

// The visible keyboard focus of every window: a 2 pt accent ring over the control that holds the
// focus, shown while the keyboard is in use (from a key press until the next pointer press) and
// always over a text field, where typing goes. One for the whole program, installed once.
class AnilloDeFoco : public QObject {
public:
    static void instalar();
    // The control the ring is drawn over now; none while no ring shows.
    static QWidget* sobre();

    // A widget that holds the focus for a larger control (a field's editor) names it: the ring
    // goes round that control.
    static constexpr const char* propiedadDelMarco = "zunarMarcoDeFoco";

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    AnilloDeFoco();
    void seguir();

    bool teclado_ = false;
    QPointer<QWidget> capa_;
};

// Tab inside a modal card: the focus goes round the card's own controls and never behind it.
// True when it moved (or there was nowhere to go).
bool moverFocoDentro(QWidget* dentro, bool adelante);

// Return in a card: presses its default button (the last shown and enabled accent or amber
// button); false when it has none.
bool pulsarPorDefecto(QWidget* dentro);
// That button, or none.
QWidget* botonPorDefecto(QWidget* dentro);

}  // namespace zunar
