#pragma once
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Transicion.h"

namespace zunar {

// A 1 pt `acentoLinea` border over the widget while the pointer is over it, fading with
// Movimiento::color. It is drawn by a layer laid over the widget that takes no input.
class BordeAlPasar : public Modificador {
public:
    BordeAlPasar(QWidget* widget, double radio);

    double opacidad() const { return nivel_.valor(); }
    QWidget* capa() const { return capa_; }

protected:
    void alPasar(bool encima) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* capa_;
    Transicion nivel_;
};

BordeAlPasar* bordeAlPasar(QWidget* widget, double radio);

}  // namespace zunar
