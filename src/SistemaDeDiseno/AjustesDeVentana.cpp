/*
 * Gives a window the system's frame and an opaque themed background. The first fill is done at
 * once; after that an event filter left on the window fills it again at each appearance event.
 */
#include "SistemaDeDiseno/AjustesDeVentana.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QEvent>
#include <QWidget>

namespace zunar {

namespace {

void pintarFondo(QWidget* ventana) {
    QPalette paleta = ventana->palette();
    paleta.setColor(QPalette::Window, Fichas::ventanaSolida.en(ventana));
    ventana->setPalette(paleta);
    ventana->setAutoFillBackground(true);
}

// Repaints the background in the window's new appearance.
class Fondo : public QObject {
public:
    explicit Fondo(QWidget* ventana) : QObject(ventana), ventana_(ventana) {}
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == ventana_ && evento->type() == AspectoDeVentana::evento()) pintarFondo(ventana_);
        // False lets the window handle the event as well.
        return false;
    }

private:
    QWidget* ventana_;
};

}  // namespace

void AjustesDeVentana::preparar(QWidget* ventana) {
    ventana->setWindowFlag(Qt::FramelessWindowHint, false);
    pintarFondo(ventana);
    // The window is the filter's parent and deletes it, so ventana_ stays valid for as long as
    // events arrive.
    ventana->installEventFilter(new Fondo(ventana));
}

}  // namespace zunar
