// The painted pieces the rules tab's parts build their rows from.
#include "Pantallas/Reglas/SeccionReglas+Piezas.h"

#include "Pantallas/Comun/IconoDeApp.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

}  // namespace

LineaDeTexto reglasLinea(const QString& texto, double tamano, Peso peso, Color color) {
    return LineaDeTexto{texto, Fichas::Tipo::texto(tamano, peso), color};
}

// A width of 0 is how PiezaDeReglas is told to take the free width, so a line that measures 0 gets
// it too. Other widths are rounded up there: text 41.3 wide gets 42 and is not clipped.
PiezaDeReglas* reglasTexto(const LineaDeTexto& linea, bool crece, double alto) {
    const double ancho = crece ? 0 : linea.tamano().width();
    return new PiezaDeReglas(QSizeF(ancho, alto), [linea](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        linea.pintar(p, r, Qt::AlignLeft | Qt::AlignVCenter, &w);
    });
}

void reglasCaja(QPainter& p, const QRectF& r, double radio, const QColor& relleno, std::optional<QColor> borde) {
    QPainterPath camino;
    // Half a pixel inwards on each side, because a stroke 1 wide is centred on its path. In a box
    // 24 wide the left stroke then covers 0 to 1; on the bare edge half of it would fall outside.
    camino.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radio, radio);
    p.fillPath(camino, relleno);
    if (borde) p.strokePath(camino, QPen(*borde, 1));
}

// `lado` is the size of the icon alone; the tile stays at 26 whatever it is.
PiezaDeReglas* reglasTesela(Icono icono, double lado, bool lit) {
    return new PiezaDeReglas(QSizeF(26, 26), [icono, lado, lit](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasCaja(p, r, 7, (lit ? Fichas::acentoTenue() : Fichas::control).en(&w),
                   (lit ? Fichas::acentoLinea() : Fichas::filete2).en(&w));
        EqIcono::pintar(p, icono, r, lado, (lit ? Fichas::acento() : Fichas::texto2).en(&w));
    });
}

QWidget* reglasEstado(const std::string& texto, bool manda) {
    auto* caja = new QWidget;
    caja->setFixedWidth(104);
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(6);
    // The stretch comes first, so LED and text are pushed to the right and the text ends at the
    // same place with or without the LED.
    fila->addStretch(1);
    if (manda) fila->addWidget(new EqLed(EqLed::Tono::acento));
    QFont f = conInterletra(Fichas::Tipo::texto(10.5, Peso::semi), 0.6);
    // Uppercased before the piece is built, so that the measured width, the painted text and the
    // accessible name are the same string.
    LineaDeTexto linea{QString::fromStdString(texto).toUpper(), f, manda ? Fichas::acento() : Fichas::texto3};
    auto* t = reglasTexto(linea);
    t->setObjectName(QStringLiteral("estado"));
    t->setAccessibleName(linea.texto);
    fila->addWidget(t);
    return caja;
}

// Null content is accepted and gives an empty column of the same width, which keeps the columns of
// different rows in line.
QWidget* reglasColumna(QWidget* contenido, int ancho) {
    auto* caja = new QWidget;
    caja->setFixedWidth(ancho);
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addStretch(1);
    if (contenido) fila->addWidget(contenido);
    return caja;
}

// Both lines take the free width, so the caller gives the block its room. Its height is 17 + 2 +
// 15 = 34, which fits the rows of 40 that traza() builds.
QWidget* reglasCondicion(const std::string& titulo, const std::string& detalle, bool acento) {
    auto* cond = new QWidget;
    auto* lineas = new QVBoxLayout(cond);
    lineas->setContentsMargins(0, 0, 0, 0);
    lineas->setSpacing(2);
    auto* arriba = reglasTexto(
        reglasLinea(QString::fromStdString(titulo), 12.5, Peso::semi, acento ? Fichas::acento() : Fichas::texto), true,
        17);
    arriba->setAccessibleName(QString::fromStdString(titulo));
    lineas->addWidget(arriba);
    auto* abajo =
        reglasTexto(reglasLinea(QString::fromStdString(detalle), 11, Peso::regular, Fichas::texto2), true, 15);
    abajo->setAccessibleName(QString::fromStdString(detalle));
    lineas->addWidget(abajo);
    return cond;
}

// The verdict card in simulador() measures this same arrow, text and size, to work out its own
// text width; change both together.
PiezaDeReglas* reglasFlecha() {
    return reglasTexto(reglasLinea(QStringLiteral("→"), 13, Peso::regular, Fichas::texto3));
}

PiezaDeReglas* reglasPila(const ModeloDeReglas::PilaDeApps& pila) {
    return new PiezaDeReglas(QSizeF(pila.ancho, 26), [pila](QPainter& p, const QRectF&, const PiezaDeReglas& w) {
        double x = 0;
        // Each icon is painted over the end of the one before it. `pila.ancho` must reach the last
        // tile: four icons and a count end at 4 × 17 + 26 = 94, and what goes beyond the width is
        // clipped.
        for (const auto& paquete : pila.iconos) {
            IconoDeApp::pintar(p, IconoDeApp::elegir(paquete, 0), QRectF(x, 0, 26, 26), 7, AspectoDeVentana::de(&w));
            x += 17;
        }
        if (pila.resto <= 0) return;
        const QRectF r(x, 0, 26, 26);
        QPainterPath anillo;
        // A ring 2 wider than the tile, in the panel's colour, separates the count from the icon
        // under it. Its radius is the tile's 7 plus those 2, so the curves run parallel.
        anillo.addRoundedRect(r.adjusted(-2, -2, 2, 2), 9, 9);
        p.fillPath(anillo, Fichas::panel.en(&w));
        reglasCaja(p, r, 7, Fichas::control.en(&w), Fichas::filete2.en(&w));
        LineaDeTexto{QStringLiteral("+%1").arg(pila.resto), Fichas::Tipo::cifras(9.5, Peso::semi), Fichas::texto2}
            .pintar(p, r, Qt::AlignCenter, &w);
    });
}

void reglasPintarAsa(QPainter& p, const QRectF& r, const QWidget& w) {
    p.setOpacity(0.7);
    // The dots span 5 + 3 = 8 across and 2 × 6 + 3 = 15 down; half of each is taken off to centre
    // them.
    const double x0 = r.center().x() - 4, y0 = r.center().y() - 7.5;
    for (int fila = 0; fila < 3; ++fila)
        for (int col = 0; col < 2; ++col) p.fillRect(QRectF(x0 + col * 5, y0 + fila * 6, 3, 3), Fichas::texto3.en(&w));
    // The painter belongs to the caller, who would otherwise go on painting at 0.7.
    p.setOpacity(1);
}

}  // namespace zunar
