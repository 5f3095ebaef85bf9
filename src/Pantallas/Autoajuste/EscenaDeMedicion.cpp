/*
 * Describes the scene as a flat list of layers in a fixed design space and then plays that list
 * back on a painter. construir depends only on its arguments and the shared colour tokens, and the
 * order in which it pushes layers is the stacking order, so moving a push changes what covers
 * what. pintar scales the list to the canvas and resolves each colour for the given aspect. The
 * widget holds just the position, the state and the previous position; fijar replaces them and
 * requests a paint, which builds the list again.
 */
#include "Pantallas/Autoajuste/EscenaDeMedicion.h"

#include <QPainter>

#include <algorithm>
#include <numbers>

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"

namespace zunar {

namespace {

using CapaDeEscena = EscenaDeMedicion::Capa;

QPainterPath escenaRedondeado(double x, double y, double ancho, double alto, double radio) {
    QPainterPath camino;
    camino.addRoundedRect(QRectF(x, y, ancho, alto), radio, radio);
    return camino;
}

QPainterPath escenaOvalo(double x, double y, double ancho, double alto) {
    QPainterPath camino;
    camino.addEllipse(QRectF(x, y, ancho, alto));
    return camino;
}

CapaDeEscena escenaForma(const QPainterPath& camino, std::optional<Color> relleno, std::optional<Color> linea,
                         double grosor = 1) {
    // The text stays empty, which is how pintar recognises a shape. An absent fill or stroke is
    // simply not painted.
    CapaDeEscena c;
    c.camino = camino;
    c.relleno = relleno;
    c.linea = linea;
    c.grosor = grosor;
    return c;
}

CapaDeEscena escenaTexto(const QString& texto, QPointF centro, double tamano, int peso, Color color) {
    CapaDeEscena c;
    c.texto = texto;
    c.centro = centro;
    c.tamano = tamano;
    c.peso = peso;
    // Text layers carry their colour in relleno; pintar ignores the path, stroke and clip-free
    // outline fields for them.
    c.relleno = color;
    return c;
}

struct OndasDeEscena {
    Color color;
    // From the inner wave to the outer one, matched by index with the radii in construir.
    double opacidades[3];
};

std::optional<OndasDeEscena> ondasDeLaEscenaDeMedicion(EscenaDeMedicion::Estado estado) {
    using E = EscenaDeMedicion::Estado;
    switch (estado) {
        case E::quieta: return std::nullopt;
        case E::enReposo: return OndasDeEscena{Fichas::acento(), {0.55, 0.32, 0.16}};
        case E::viva: return OndasDeEscena{Fichas::acento(), {0.85, 0.5, 0.28}};
        case E::sonando: return OndasDeEscena{Fichas::ambar, {0.55, 0.32, 0.16}};
    }
    return std::nullopt;
}

}  // namespace

EscenaDeMedicion::EscenaDeMedicion(int posicion, Estado estado, std::optional<int> anterior, QWidget* padre)
    : QWidget(padre), posicion_(posicion), estado_(estado), anterior_(anterior) {
    setAccessibleName(tr("Dónde va el micrófono"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void EscenaDeMedicion::fijar(int posicion, Estado estado, std::optional<int> anterior) {
    // Repeated calls with the same values cost no repaint.
    if (posicion == posicion_ && estado == estado_ && anterior == anterior_) return;
    posicion_ = posicion;
    estado_ = estado;
    anterior_ = anterior;
    update();
}

double EscenaDeMedicion::xDePosicion(int posicion) {
    switch (posicion) {
        case 2: return 150;
        case 3: return 270;
        // Position 1 and unknown numbers share the centre. Neighbours are 60 units apart, the
        // spacing the dimension marks rely on.
        default: return 210;
    }
}

std::vector<EscenaDeMedicion::Capa> EscenaDeMedicion::construir(int posicion, Estado estado,
                                                                std::optional<int> anterior) {
    std::vector<Capa> c;
    const Color acento = Fichas::acento();

    // The desk.
    c.push_back(escenaForma(escenaRedondeado(40, 14, 340, 72, 8), Fichas::control, Fichas::filete2));
    // An inner border 7 units inside the desk on all four sides.
    c.push_back(escenaForma(escenaRedondeado(47, 21, 326, 58, 5), std::nullopt, Fichas::filete));

    // The speakers.
    for (double x : {81.0, 339.0}) {
        // The speakers stand at 81 and 339, each 129 from the centre line at 210. Their parts are
        // placed relative to x, so both are drawn alike.
        c.push_back(escenaForma(escenaRedondeado(x - 19, 24, 38, 54, 5), Fichas::inset, Fichas::filete2));
        c.push_back(escenaForma(escenaOvalo(x - 4, 34, 8, 8), Fichas::control2, std::nullopt));
        c.push_back(escenaForma(escenaOvalo(x - 9, 51, 18, 18), std::nullopt, acento, 1.5));
        c.push_back(escenaForma(escenaOvalo(x - 3.5, 56.5, 7, 7), acento, std::nullopt));
    }

    // The screen between them.
    for (const QRectF& r : {QRectF(146, 30, 128, 9), QRectF(204, 39, 12, 7), QRectF(192, 46, 36, 4)}) {
        // Rounds by half the height but by no more than 3: the pieces 9, 7 and 4 high get 3, 3 and
        // 2.
        const double radio = std::min(r.height() / 2, 3.0);
        c.push_back(escenaForma(escenaRedondeado(r.x(), r.y(), r.width(), r.height(), radio), Fichas::control2,
                                Fichas::filete2));
    }

    // The waves: lower half circles, only their part in front of the desk.
    if (const auto ondas = ondasDeLaEscenaDeMedicion(estado)) {
        for (double x : {81.0, 339.0}) {
            const double radios[3] = {34, 62, 90};
            for (int i = 0; i < 3; ++i) {
                const double r = radios[i];
                QPainterPath arco;
                arco.moveTo(x - r, 78);
                // Qt angles grow anticlockwise from three o'clock, so starting at 180 and sweeping
                // 180 passes through the bottom. The centre is at y 78, the front edge of the
                // speakers (24 + 54), and the moveTo matches the arc's start so that no extra
                // segment is drawn.
                arco.arcTo(QRectF(x - r, 78 - r, 2 * r, 2 * r), 180, 180);
                Capa onda = escenaForma(arco, std::nullopt, ondas->color.conOpacidad(ondas->opacidades[i]), 1.2);
                onda.remate = Qt::RoundCap;
                // The desk ends at y 86, so a band starting at 88 keeps the waves off it and its
                // outline.
                onda.recorte = QRectF(0, 88, 420, 120);
                c.push_back(onda);
            }
        }
    }

    // The shoulders under the current position.
    const double g = xDePosicion(posicion);
    QPainterPath hombros;
    hombros.moveTo(g - 34, 172);
    // The negative sweep goes over the top, from y 172 up to 138 and back, and closing the path
    // adds the flat base. The head is pushed later and covers the middle.
    hombros.arcTo(QRectF(g - 34, 172 - 34, 68, 68), 180, -180);
    hombros.closeSubpath();
    c.push_back(escenaForma(hombros, Fichas::control, Fichas::filete2));

    // The other two positions: the previous one solid, the others dashed.
    for (int p = 1; p <= 3; ++p) {
        // The current position gets the head and its own numbered badge further down instead of a
        // ring.
        if (p == posicion) continue;
        const double m = xDePosicion(p);
        Capa anillo = escenaForma(escenaOvalo(m - 15, 131, 30, 30), std::nullopt,
                                  anterior == p ? Fichas::acentoLinea() : Fichas::texto3);
        // An empty anterior equals no number, so without a previous position the rings are all
        // dashed.
        if (anterior != p) anillo.guiones = {3, 3};
        c.push_back(anillo);
        c.push_back(escenaTexto(QString::number(p), {m, 146}, 9, 600, Fichas::texto2));
    }

    // The arrow from where the microphone just was: it leaves that circle 18 from its centre,
    // arches up to y 100 and ends 16 from the current centre.
    if (anterior && *anterior != posicion) {
        // e is where the arrow starts and f the side of the current circle where it lands: 1
        // right, -1 left. From 1 to 2 it starts at 210 - 18 = 192 and ends at 150 + 16 = 166; from
        // 2 to 3 it runs from 168 to 254. When the previous position is neither 2 nor 3 the start
        // is the centre, so the direction depends on the new position.
        double e = 0;
        double f = 0;
        if (*anterior == 2) {
            e = 168;
            f = -1;
        } else if (*anterior == 3) {
            e = 252;
            f = 1;
        } else if (posicion == 2) {
            e = 192;
            f = 1;
        } else {
            e = 228;
            f = -1;
        }
        const double j = g + 16 * f;
        QPainterPath curva;
        curva.moveTo(e, 124);
        // y 100 is the control point, not a point on the curve: halfway along, the line is at y
        // 112.
        curva.quadTo((e + j) / 2, 100, j, 124);
        Capa flecha = escenaForma(curva, std::nullopt, acento, 1.5);
        flecha.remate = Qt::RoundCap;
        flecha.guiones = {3, 3};
        c.push_back(flecha);
        QPainterPath punta;
        punta.moveTo(j, 124);
        // Both back corners lie on the f side, where the arrow comes from, so the tip at j points
        // into the circle whichever way it travels.
        punta.lineTo(j + 6 * f, 117);
        punta.lineTo(j + 5 * f, 126);
        punta.closeSubpath();
        c.push_back(escenaForma(punta, acento, std::nullopt));
    }

    // The listener with the microphone.
    c.push_back(escenaForma(escenaOvalo(g - 23, 123, 46, 46), Fichas::acentoTenue(), Fichas::acentoLinea()));
    c.push_back(escenaForma(escenaOvalo(g - 15, 131, 30, 30), Fichas::control2, Fichas::texto2));
    // The ears are centred 14.5 either side of g, almost on the head's radius of 15, and are
    // painted after it so they show whole on its edge.
    c.push_back(escenaForma(escenaOvalo(g - 18, 142.5, 7, 7), Fichas::control2, Fichas::texto2));
    c.push_back(escenaForma(escenaOvalo(g + 11, 142.5, 7, 7), Fichas::control2, Fichas::texto2));
    c.push_back(escenaForma(escenaRedondeado(g - 3.5, 118, 7, 11, 3.5), acento, std::nullopt));
    QPainterPath pie;
    pie.moveTo(g, 129);
    // The stem starts at the bottom of the capsule (118 + 11) and ends 3 units inside the head's
    // outline, joining the two.
    pie.lineTo(g, 134);
    Capa soporte = escenaForma(pie, std::nullopt, acento, 1.5);
    soporte.remate = Qt::RoundCap;
    c.push_back(soporte);
    // The badge and its number share the centre (g, 176), overlapping the base of the shoulders.
    c.push_back(escenaForma(escenaOvalo(g - 7.5, 168.5, 15, 15), acento, std::nullopt));
    c.push_back(escenaTexto(QString::number(posicion), {g, 176}, 9, 600, Fichas::acentoTinta()));

    // The distances between the positions.
    for (const auto& [desde, hasta] : {std::pair{167.0, 193.0}, std::pair{227.0, 253.0}}) {
        // One path holds the bar and both end ticks. The marks stay put whatever the position: 167
        // to 193 lies 2 units clear of the rings around 150 and 210, which end at 165 and 195.
        QPainterPath cota;
        cota.moveTo(desde, 184);
        cota.lineTo(hasta, 184);
        cota.moveTo(desde, 181);
        cota.lineTo(desde, 187);
        cota.moveTo(hasta, 181);
        cota.lineTo(hasta, 187);
        c.push_back(escenaForma(cota, std::nullopt, Fichas::texto3.conOpacidad(0.7)));
        c.push_back(escenaTexto(QStringLiteral("50 cm"), {(desde + hasta) / 2, 196}, 8.5, 500, Fichas::texto3));
    }
    return c;
}

QTransform EscenaDeMedicion::encaje(const QSizeF& lienzo) {
    const double s = std::min(lienzo.height() / kAlto, lienzo.width() / kAncho);
    QTransform t;
    // Qt applies the later call to the points first, so they are scaled and then shifted. An 840 x
    // 500 canvas gives s = min(2.5, 2) = 2 and an offset of 0 across and 50 down.
    t.translate((lienzo.width() - kAncho * s) / 2, (lienzo.height() - kAlto * s) / 2);
    t.scale(s, s);
    return t;
}

void EscenaDeMedicion::pintar(QPainter& pintor, const std::vector<Capa>& capas, const QSizeF& lienzo,
                              Aspecto aspecto) {
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    // Combined with the painter's present transform rather than replacing it, so a caller can
    // place the scene anywhere. The save and restore around the loop give the painter back as it
    // came.
    pintor.setTransform(encaje(lienzo), true);
    for (const Capa& capa : capas) {
        // Saved for each layer so that the clip of a wave does not carry over to the layers after
        // it.
        pintor.save();
        if (capa.recorte) pintor.setClipRect(*capa.recorte, Qt::IntersectClip);
        if (!capa.texto.isEmpty()) {
            const QFont fuente = Fichas::Tipo::cifras(capa.tamano, static_cast<Fichas::Tipo::Peso>(capa.peso));
            pintor.setFont(fuente);
            pintor.setPen(capa.relleno ? capa.relleno->en(aspecto) : QColor());
            // A box 60 x 20 around centro, which centred alignment turns into text centred on that
            // point. Font size and box are in design units and scale with the scene.
            const QRectF caja(capa.centro.x() - 30, capa.centro.y() - 10, 60, 20);
            pintor.drawText(caja, Qt::AlignCenter, capa.texto);
        } else {
            // The fill goes first; otherwise it would cover the inner half of the outline.
            if (capa.relleno) pintor.fillPath(capa.camino, capa.relleno->en(aspecto));
            if (capa.linea) {
                QPen pluma(capa.linea->en(aspecto), capa.grosor, Qt::SolidLine, capa.remate, Qt::MiterJoin);
                if (!capa.guiones.isEmpty()) {
                    QVector<qreal> guiones = capa.guiones;  // Qt counts dashes in pen widths
                    // The arrow's dashes of 3 and 3 with a 1.5 pen become 2 and 2 pen widths. The
                    // division works on a copy because the layer is const and may be painted
                    // again.
                    for (qreal& g : guiones) g /= capa.grosor;
                    pluma.setDashPattern(guiones);
                }
                pintor.strokePath(capa.camino, pluma);
            }
        }
        pintor.restore();
    }
    pintor.restore();
}

void EscenaDeMedicion::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    // The aspect is read at paint time, so the stored state never holds colours that could go
    // stale.
    pintar(pintor, construir(posicion_, estado_, anterior_), QSizeF(size()), AspectoDeVentana::de(this));
}

}  // namespace zunar
