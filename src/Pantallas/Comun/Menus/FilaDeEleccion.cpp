/*
 * Paints a menu row by hand over QAbstractButton, which supplies the click and keyboard handling.
 * The fields are fixed at construction; only the hover flag changes here, and each change asks for
 * a repaint. Painting moves x from left to right past the check and the icon, and the text takes
 * the rest.
 */
#include "Pantallas/Comun/Menus/FilaDeEleccion.h"

#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/Encima.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Texto.h"

#include <QFontMetricsF>
#include <QPainter>

#include <utility>

namespace zunar {

FilaDeEleccion::FilaDeEleccion(Campos campos, std::function<void()> elegir, QWidget* padre)
    : QAbstractButton(padre), campos_(std::move(campos)) {
    // The name becomes the button's text, and painting reads it back from there, not from campos_.
    setText(campos_.nombre);
    setAccessibleName(text());
    setFixedHeight(kAlto);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    new Encima(this, [this](bool v) {
        encima_ = v;
        update();
    });
    manita(this);
    connect(this, &QAbstractButton::clicked, this, [elegir = std::move(elegir)] {
        if (elegir) elegir();
    });
}

void FilaDeEleccion::paintEvent(QPaintEvent*) {
    using Peso = Fichas::Tipo::Peso;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF marco(rect());
    if (encima_) p.fillPath(rectanguloRedondeado(marco, 5), Fichas::control.en(this));
    double x = 9;
    // The check keeps its place when it is not shown.
    if (campos_.elegida)
        EqIcono::pintar(p, Icono::check, QRectF(x, 0, 12, marco.height()), 12, Fichas::acento().en(this));
    // The next column starts at 9 + 12 + 9 = 30, chosen or not; an icon moves the text on to 30 +
    // 13 + 9 = 52.
    x += 12 + 9;
    if (campos_.icono) {
        EqIcono::pintar(p, *campos_.icono, QRectF(x, 0, 13, marco.height()), 13, Fichas::texto2.en(this));
        x += 13 + 9;
    }
    LineaDeTexto nombre{text(), Fichas::Tipo::texto(12.5, Peso::semi),
                        campos_.elegida ? Fichas::acento() : Fichas::texto};
    const LineaDeTexto detalle{campos_.detalle, Fichas::Tipo::texto(10.5), Fichas::texto3};
    const double an = nombre.tamano().height();
    const double ad = detalle.tamano().height();
    // Centres both lines and the gap of 1 as one block: heights of 16 and 14 in a row of 38 leave
    // 3.5 above.
    const double arriba = (marco.height() - an - 1 - ad) / 2;
    const double ancho = marco.width() - 9 - x;
    // Only the local copy is shortened; text() and the accessible name keep the full name.
    if (campos_.cortarAlMedio)
        nombre.texto = QFontMetricsF(nombre.fuente).elidedText(nombre.texto, Qt::ElideMiddle, ancho);
    nombre.pintar(p, QRectF(x, arriba, ancho, an), Qt::AlignLeft | Qt::AlignVCenter, this);
    detalle.pintar(p, QRectF(x, arriba + an + 1, ancho, ad), Qt::AlignLeft | Qt::AlignVCenter, this);
}

}  // namespace zunar
