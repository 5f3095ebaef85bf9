#pragma once
#include "Pantallas/Herramientas/PanelDeHerramienta.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zunar {

// The two-outputs latency tool's floating panel, at the top right of the main screen.
class PanelDeSalidas : public PanelDeHerramienta {
public:
    // The transparent margin around the view, where the shadow goes.
    static constexpr int kMargen = 16;

    static PanelDeSalidas& compartido();
    // Orders out an open panel and opens a new one with a fresh view.
    void abrir(ZunarFacade& facade);
    // The window's place: 10 pt from the right and 6 pt under the top of the available area.
    static QPoint lugarEn(const QRect& disponible, QSize tamano);

private:
    PanelDeSalidas() : PanelDeHerramienta(QStringLiteral("Dos salidas"), Lugar::arribaALaDerecha) {}
    static void colocar(QWidget* ventana);
};

}  // namespace zunar
