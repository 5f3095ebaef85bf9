#include "Pantallas/Autoajuste/ModuloCuarto.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"

#include <QHBoxLayout>
#include <QPointer>

namespace zunar {

ModuloCuarto::ModuloCuarto(ZunarFacade& facade, bool conBotones, bool compacto, QWidget* padre)
    : QWidget(padre), conBotones_(conBotones), compacto_(compacto) {
    setObjectName(QStringLiteral("moduloCuarto"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(8);
    fila->addWidget(new EqCap({tr("Cuarto")}, this), 0, Qt::AlignVCenter);
    fila->addStretch(1);
    if (!conBotones_) return;
    QPointer<ZunarFacade> f(&facade);
    EqBoton::Campos campos;
    campos.titulo = textoDelBoton(facade);
    campos.talla = EqBoton::Talla::s;
    auto* boton = new EqBoton(campos, [f] {
        if (f) pulsar(*f);
    }, this);
    boton->setObjectName(QStringLiteral("botonDelCuarto"));
    fila->addWidget(boton, 0, Qt::AlignVCenter);
}

QString ModuloCuarto::textoDelBoton(const ZunarFacade& facade) {
    return facade.medicionDeLaSalida() ? tr("Ver la medición") : tr("Medir el cuarto");
}

void ModuloCuarto::pulsar(ZunarFacade& facade) {
    if (facade.medicionDeLaSalida())
        facade.fijarIrAlResultado(true);
    else
        facade.fijarIrAMedir(true);
}

}  // namespace zunar
