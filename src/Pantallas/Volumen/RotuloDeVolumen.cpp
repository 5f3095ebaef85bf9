/*
 * Supplies the volume tab's labels, hairlined rows and icon tiles. A label asks its callback for
 * the line at each size query and painting, while refrescar compares a new reading with the last
 * one kept to avoid needless work. Tiles likewise ask for their icon when painted, so a changed
 * icon shows at the next update.
 */
#include "Pantallas/Volumen/RotuloDeVolumen.h"

#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zunar {

RotuloDeVolumen::RotuloDeVolumen(std::function<LineaDeTexto()> linea, Qt::Alignment alineacion, QWidget* padre,
                                 int lineas)
    : QWidget(padre), linea_(std::move(linea)), alineacion_(alineacion), lineas_(std::max(1, lineas)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize RotuloDeVolumen::sizeHint() const {
    const QSize t = linea_().tamano();
    // The width is that of the unwrapped text, and the height reserves all the lines even when the
    // text fills fewer.
    return {t.width(), t.height() * lineas_};
}

// A minimum width of 0 lets the layout squeeze the label below its text; the height does not give
// way.
QSize RotuloDeVolumen::minimumSizeHint() const { return {0, sizeHint().height()}; }

void RotuloDeVolumen::refrescar() {
    LineaDeTexto linea = linea_();
    if (vista_ && linea.texto == vista_->texto && linea.fuente == vista_->fuente && linea.color == vista_->color)
        return;
    // A new colour needs painting alone; a new text or font can change the size, so the layout is
    // told too. The first call has nothing to compare with and does both.
    const bool otroTamano = !vista_ || linea.texto != vista_->texto || linea.fuente != vista_->fuente;
    vista_ = std::move(linea);
    if (otroTamano) updateGeometry();
    update();
}

void RotuloDeVolumen::refrescarTodos(QWidget* raiz) {
    if (raiz == nullptr) return;
    // The class has no Q_OBJECT, so findChildren cannot select it by type and a dynamic_cast does.
    // findChildren returns descendants, so `raiz` itself is not refreshed.
    for (auto* w : raiz->findChildren<QWidget*>())
        if (auto* rotulo = dynamic_cast<RotuloDeVolumen*>(w)) rotulo->refrescar();
}

void RotuloDeVolumen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LineaDeTexto linea = linea_();
    if (lineas_ == 1) {
        linea.pintar(p, rect(), alineacion_ | Qt::AlignVCenter, this);
        return;
    }
    p.setFont(linea.fuente);
    p.setPen(linea.color.en(this));
    p.drawText(rect(), static_cast<int>(alineacion_ | Qt::AlignVCenter) | Qt::TextWordWrap, linea.texto);
}

QHBoxLayout* filaConFilete(QWidget* contenedor, QMargins margenes, int hueco, bool fileteArriba) {
    auto* pila = new QVBoxLayout(contenedor);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(0);
    if (fileteArriba) pila->addWidget(new EqFilete(contenedor));
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(margenes);
    fila->setSpacing(hueco);
    // The stretch gives the row all the height the hairline leaves.
    pila->addLayout(fila, 1);
    if (!fileteArriba) pila->addWidget(new EqFilete(contenedor));
    return fila;
}

TejaDeVolumen::TejaDeVolumen(std::function<Icono()> icono, bool acentuada, QWidget* padre)
    : QWidget(padre), icono_(std::move(icono)), acentuada_(acentuada) {
    setFixedSize(36, 36);
}

void TejaDeVolumen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(0.5, 0.5, 35, 35), 9, 9);
    p.fillPath(forma, (acentuada_ ? Fichas::acentoTenue() : Fichas::control).en(this));
    p.setPen(QPen((acentuada_ ? Fichas::acentoLinea() : Fichas::filete2).en(this), 1));
    p.drawPath(forma);
    const double lado = acentuada_ ? 18 : 16;
    // Centres the icon: a side of 18 starts at 9, one of 16 at 10.
    const double x = (36 - lado) / 2;
    EqIcono::pintar(p, icono_(), QRectF(x, x, lado, lado), lado,
                    (acentuada_ ? Fichas::acento() : Fichas::texto2).en(this));
}

}  // namespace zunar
