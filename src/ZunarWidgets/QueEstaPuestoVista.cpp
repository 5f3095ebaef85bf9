/*
 * Lays out the widget that shows the current profile, from top to bottom: a heading with an on/off
 * dot, the curve, the profile's name, the reason and the output. It copies what it needs from the
 * state into new child widgets and has nothing to click.
 */
#include "ZunarWidgets/QueEstaPuestoVista.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ZunarWidgets/CurvaChica.h"
#include "ZunarWidgets/Texto.h"
#include "ZunarWidgets/W.h"

namespace zunar {

QWidget* QueEstaPuestoVista::construir(const EstadoParaWidgets& e) {
    QVBoxLayout* pila = nullptr;
    auto* hoja = hojaConPila(pila);
    auto* punto = new Punto(6, e.prendido ? W::acento() : W::texto3());
    punto->setObjectName(QStringLiteral("punto"));
    ponerCabecera(pila, QStringLiteral("Zunar"), punto);

    pila->addSpacing(10);
    auto* curva = new CurvaChica(e.curva, W::acento(), 2.2, true);
    curva->setObjectName(QStringLiteral("curva"));
    curva->setFixedHeight(44);
    pila->addWidget(curva);
    pila->addSpacing(6);
    // With the spacing above, the gap is at least 6 and takes the spare height, so the texts sit
    // at the bottom.
    pila->addStretch();

    auto* perfil = new Texto(QString::fromStdString(e.perfil), W::fuente(19, QFont::DemiBold), W::texto());
    perfil->setObjectName(QStringLiteral("perfil"));
    // A long name shrinks from 19 down to 12 points before it is cut.
    perfil->encogerHasta(12);
    pila->addWidget(perfil);
    if (!e.razon.empty()) {
        auto* razon = new Texto(QString::fromStdString(e.razon), W::fuente(11), W::texto2(), 2);
        razon->setObjectName(QStringLiteral("razon"));
        pila->addWidget(razon);
    }
    pila->addSpacing(4);
    auto* salida = new Texto(QString::fromStdString(e.salida), W::fuente(10.5), W::texto3());
    salida->setObjectName(QStringLiteral("salida"));
    pila->addWidget(salida);
    return hoja;
}

}  // namespace zunar
