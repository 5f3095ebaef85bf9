/*
 * Builds a small card out of child widgets from values read once from the facade, and paints the
 * rounded panel behind them. The constructor does nearly all the work, stacking three rows in one
 * column: a header with the reason, the profile name beside its curve, and a footer with output
 * and volume. It connects no signals, so a later change in the facade needs a new widget to show.
 * Colours are the exception for the panel and the sample icon, which resolve them against the
 * widget at each paint.
 */
#include "Herramientas/Widget.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/LineaCortada.h"
#include "SistemaDeDiseno/Texto.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace zunar {

namespace {

// The row is returned without a parent; adding it to another layout hands over both the row and
// the widgets placed in it. Its margins are zero because the column already supplies the padding.
QHBoxLayout* filaDelWidget(int espacio) {
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(espacio);
    return fila;
}

}  // namespace

// The fixed policy makes the size hint the exact size a layout gives the icon, so it neither
// stretches nor shrinks.
IconoDeMuestra::IconoDeMuestra(Icono icono, double lado, Color color, QWidget* padre)
    : QWidget(padre), icono_(icono), lado_(lado), color_(color) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Rounded up, so a fractional side such as 14.5 gets 15 whole pixels and the drawing is not
// clipped.
QSize IconoDeMuestra::sizeHint() const { return {qCeil(lado_), qCeil(lado_)}; }

void IconoDeMuestra::paintEvent(QPaintEvent*) {
    QPainter p(this);
    EqIcono::pintar(p, icono_, QRectF(rect()), lado_, color_.en(this));
}

// Sets only the fields that differ for the small curve; the others keep the defaults of
// EqCurva::Campos. The gains are taken by value and moved in, so the caller's list is copied only
// if it was not handed over.
EqCurva::Campos Widget::curvaChica(std::vector<double> ganancias) {
    EqCurva::Campos campos;
    campos.ganancias = std::move(ganancias);
    campos.rango = 10;
    campos.pad = QPointF(4, 6);
    campos.area = true;
    campos.radioPunto = 4;
    campos.semilla = 7;
    campos.grosor = 1.6;
    return campos;
}

// Looks for the translated word, so it works on a reason in the language being shown. The match is
// case-sensitive and includes the trailing space: "porque suena algo" becomes "suena algo", while
// a capitalised "Porque " stays.
QString Widget::razonSinPorque(const QString& razon) {
    QString r = razon;
    r.remove(QCoreApplication::translate("Widget", "porque "));
    return r;
}

// The children are created without a parent and get this widget as theirs once their row joins the
// column, which is already installed here. A row never added to the column would leave its widgets
// without an owner.
Widget::Widget(ZunarFacade& facade, QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("widgetSimulado"));
    // The size has to stay fixed: the minimum width of the name below is worked out from kAncho,
    // not from the current width.
    setFixedSize(kAncho, kAlto);
    using Peso = Fichas::Tipo::Peso;
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(16, 16, 16, 16);
    columna->setSpacing(0);

    auto* cabeza = filaDelWidget(8);
    cabeza->addWidget(new EqLed(EqLed::Tono::acento));
    auto* marca = new LineaCortada(QCoreApplication::translate("Widget", "Zunar").toUpper(),
                                   conInterletra(Fichas::Tipo::texto(11, Peso::negrita), 2.2), Fichas::texto);
    marca->setObjectName(QStringLiteral("marca"));
    marca->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cabeza->addWidget(marca);
    cabeza->addStretch(1);
    auto* razon = new EqCap({razonSinPorque(QString::fromStdString(facade.razon())), Fichas::texto3, 10, 0.08, false});
    razon->setObjectName(QStringLiteral("razon"));
    cabeza->addWidget(razon);
    columna->addLayout(cabeza);

    columna->addSpacing(6);
    auto* principal = filaDelWidget(14);
    auto* nombre = filaDelWidget(8);
    auto* perfil = new LineaCortada(QString::fromStdString(facade.nombreVisible()),
                                    conInterletra(Fichas::Tipo::texto(26, Peso::semi), -0.52), Fichas::texto);
    perfil->setObjectName(QStringLiteral("perfil"));
    // As wide as its text, or cut when the row runs short: the badge follows 8 after it and the
    // curve 14 after that, inside the padding.
    perfil->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    perfil->setMinimumWidth(0);
    nombre->addWidget(perfil, 0, Qt::AlignVCenter);
    if (const auto insignia = facade.insigniaVisible()) {
        auto* badge = new EqBadge(QString::fromStdString(insignia->texto), insignia->tono);
        badge->setObjectName(QStringLiteral("insignia"));
        nombre->addWidget(badge, 0, Qt::AlignVCenter);
    }
    principal->addLayout(nombre);
    auto* curva = new EqCurva(curvaChica(facade.perfil().ganancias()));
    curva->setObjectName(QStringLiteral("curva"));
    // The curve gives up width (down to 80) before the name is cut: a longer name in another
    // language still reads whole.
    curva->setMinimumSize(80, 48);
    curva->setMaximumSize(170, 48);
    curva->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The name is item 0 of its row and the badge, when there is one, item 1. Its width is counted
    // with the 8 of spacing before it; without a badge nothing is reserved.
    const int insignia = nombre->count() > 1 ? nombre->itemAt(1)->sizeHint().width() + 8 : 0;
    // Room left for the name once the two margins (32), the row spacing (14), the badge and the
    // narrowest curve (80) are taken out. Without a badge that is 329 - 32 - 14 - 80 = 203: a name
    // 120 wide is guaranteed its 120, and one 260 wide is guaranteed only 203 and may be cut.
    perfil->setMinimumWidth(std::min(perfil->sizeHint().width(), kAncho - 32 - 14 - insignia - 80));
    // The curve takes the room first, up to 170; the stretch after it the rest.
    principal->addWidget(curva, 100, Qt::AlignBottom);
    principal->addStretch(1);
    // The stretch factor gives this row all the spare height, which pushes the header to the top
    // and the footer to the bottom.
    columna->addLayout(principal, 1);
    principal->setAlignment(Qt::AlignBottom);

    columna->addSpacing(8);
    auto* pie = filaDelWidget(8);
    pie->addWidget(new IconoDeMuestra(Icono::spk, 14, Fichas::texto2));
    pie->addWidget(new LineaCortada(QString::fromStdString(facade.salida()), Fichas::Tipo::texto(11.5), Fichas::texto2));
    auto* medida = new EqBadge(QCoreApplication::translate("Widget", "MEDIDA"), EqBadge::Tono::acento);
    medida->setObjectName(QStringLiteral("medida"));
    pie->addWidget(medida);
    pie->addStretch(1);
    auto* volumen = new LineaCortada(QString::fromStdString(facade.volumenTexto()), Fichas::Tipo::cifras(11.5),
                                     Fichas::texto);
    volumen->setObjectName(QStringLiteral("volumen"));
    // Fixed to its own text, so a long output name cannot squeeze the volume figure.
    volumen->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pie->addWidget(volumen);
    columna->addLayout(pie);
}

void Widget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
    p.setBrush(Fichas::ventanaSolida.en(this));
    // The inset of half a pixel centres the 1-pixel pen inside the widget; drawn on the bare
    // rectangle, half of the border would fall outside and be clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

}  // namespace zunar
