#include "Pantallas/BarraDeMenu/PanelDeSalidas.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/BarraDeMenu/VistaDeSalidas.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace zunar {

PanelDeSalidas& PanelDeSalidas::compartido() {
    static auto* panel = new PanelDeSalidas();  // lives as long as the program
    return *panel;
}

QPoint PanelDeSalidas::lugarEn(const QRect& v, QSize t) {
    return {v.x() + v.width() - t.width() - 10, v.y() + 6};
}

void PanelDeSalidas::colocar(QWidget* ventana) {
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        ventana->move(lugarEn(pantalla->availableGeometry(), ventana->size()));
}

void PanelDeSalidas::abrir(ZunarFacade& facade) {
    ordenarFuera();
    auto* ventana = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    ventana->setAttribute(Qt::WA_ShowWithoutActivating);
    ventana->setAttribute(Qt::WA_TranslucentBackground);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setWindowTitle(titulo());
    auto* capa = new QVBoxLayout(ventana);
    capa->setContentsMargins(kMargen, kMargen, kMargen, kMargen);
    // The window follows the view's height as its sentence wraps.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    // Closing from inside the view: the window is dropped on the next turn.
    capa->addWidget(new VistaDeSalidas(facade, [] { PanelDeSalidas::compartido().ordenarFuera(); }));
    AspectoDeVentana::tomarLaElegida(ventana);
    capa->activate();
    ventana->adjustSize();
    colocar(ventana);
    mostrar(ventana);
}

}  // namespace zunar
