/*
 * Turns a list of gains into a stack of layers, from grid to dots, and paints them in that order.
 * fijar stores the target inputs and restarts progreso_ when the gains differ. Each paint puts the
 * gains of that moment into a copy of the inputs and hands it to pintar, which asks capas for the
 * layers. capas works at an origin of zero, and pintar moves the painter to the rectangle's
 * corner.
 */
#include "SistemaDeDiseno/EqCurva.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqCordillera.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FormaCurva.h"
#include "SistemaDeDiseno/FormaRejilla.h"

#include <QPainter>

namespace zunar {

namespace {

constexpr Fichas::Animacion kCambio{Fichas::Animacion::Forma::entradaYSalida, 0.2, 0};

// relleno stays unset, so pintar strokes this layer without filling it.
EqCurva::Capa trazo(QPainterPath camino, Color color, double grosor, Qt::PenCapStyle remate = Qt::FlatCap) {
    EqCurva::Capa c;
    c.camino = std::move(camino);
    c.trazo = color;
    c.grosor = grosor;
    c.remate = remate;
    return c;
}

}  // namespace

// desde_ copies the gains from campos_, not from the moved-out argument, so campos_ must stay
// declared before it. Progress starts at 1, so the first paint shows the given gains without
// animating.
EqCurva::EqCurva(Campos campos, QWidget* padre)
    : QWidget(padre), campos_(std::move(campos)), desde_{campos_.ganancias}, progreso_(kCambio, this, 1.0) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // capas reads the setting at each paint, so a repaint is enough; a curve without ridges skips
    // it.
    connect(&Apariencia::compartida(), &Apariencia::cambio, this, [this](Apariencia::Propiedad cual) {
        if (cual == Apariencia::Propiedad::cordillera && campos_.cordillera) update();
    });
}

void EqCurva::fijar(Campos campos) {
    if (campos.ganancias != campos_.ganancias) {
        // gananciasVisibles reads campos_ and progreso_, so it must run before either changes, or
        // an interrupted animation would not carry on from the gains on screen.
        desde_ = VectorAnimable{gananciasVisibles()};
        progreso_.saltar(0.0);
        progreso_.ir(1.0);
    }
    campos_ = std::move(campos);
    update();
}

std::vector<double> EqCurva::gananciasVisibles() const {
    const double t = progreso_.valor();
    if (t >= 1.0) return campos_.ganancias;
    return VectorAnimable::entre(desde_, VectorAnimable{campos_.ganancias}, t).valores;
}

Color EqCurva::colorPrincipal(bool apagada) { return apagada ? Fichas::texto2 : Fichas::acento(); }

std::vector<EqCurva::Capa> EqCurva::capas(const Campos& c, const QSizeF& tamano, Apariencia::Cordillera cordillera) {
    std::vector<Capa> r;
    const QRectF rect(QPointF(), tamano);
    const Color principal = colorPrincipal(c.apagada);
    const int n = static_cast<int>(c.ganancias.size());
    if (c.rejilla) {
        FormaRejilla f{c.rango, c.pad, n, false, 1, false, true, FormaRejilla::Parte::verticales};
        r.push_back(trazo(f.path(rect), Fichas::rejillaEje, 1));
        f.parte = FormaRejilla::Parte::horizontales;
        r.push_back(trazo(f.path(rect), Fichas::rejilla, 1));
        // parte is still horizontales here, so this pass goes over the horizontal lines just
        // added.
        f.soloCero = true;
        r.push_back(trazo(f.path(rect), Fichas::rejillaCero, 1));
    }
    // Ridges need both a layer count and a setting that yields an intensity.
    if (const auto intensidad = EqCordillera::intensidadDe(cordillera); c.cordillera && intensidad) {
        EqCordillera::Campos cc;
        cc.capas = *c.cordillera;
        cc.semilla = c.semilla;
        cc.crestas = c.crestas;
        cc.frecuencias = c.frecuenciasDeCrestas;
        cc.intensidad = *intensidad;
        // Inset by pad: the ridges fill the plot area.
        for (const auto& t : EqCordillera::trazos(cc, rect, c.pad))
            r.push_back(trazo(t.camino, EqCordillera::color(*intensidad, t.opacidad), 1.25));
    }
    if (c.fantasma) {
        // The colours swap with apagada: the ghost takes the accent while the main curve turns to
        // texto2.
        Capa fantasma = trazo(FormaCurva{*c.fantasma, c.rango, c.pad, false}.path(rect),
                              c.apagada ? Fichas::acento().conOpacidad(0.55) : Fichas::texto3, 1.5);
        fantasma.guiones = {3, 4};
        r.push_back(std::move(fantasma));
    }
    const FormaCurva curva{c.ganancias, c.rango, c.pad, false};
    if (c.area) {
        Capa area;
        area.camino = FormaCurva{c.ganancias, c.rango, c.pad, true}.path(rect);
        area.relleno = principal.conOpacidad(c.apagada ? 0.06 : 0.07);
        r.push_back(std::move(area));
    }
    // The glow lies under the line: a grosor of 1.6 gives a stroke 3.36 wide.
    if (!c.apagada)
        r.push_back(trazo(curva.path(rect), Fichas::acento().conOpacidad(0.13), c.grosor * 2.1, Qt::RoundCap));
    r.push_back(trazo(curva.path(rect), principal, c.grosor, Qt::RoundCap));
    if (c.puntos) {
        const auto puntos = curva.rejilla(rect).puntos(c.ganancias);
        for (int i = 0; i < static_cast<int>(puntos.size()); ++i) {
            // An empty activo equals no index, so no dot is highlighted.
            const bool resaltado = c.activo == i && !c.apagada;
            const double anillo = resaltado ? 3.5 : 1.5;
            // A ring drawn inside the circle's edge: a stroke centred half its width inside.
            QPainterPath disco;
            disco.addEllipse(puntos[static_cast<std::size_t>(i)], c.radioPunto, c.radioPunto);
            Capa relleno;
            relleno.camino = disco;
            relleno.relleno = resaltado ? principal : Fichas::inset;
            r.push_back(std::move(relleno));
            // With a radius of 4, the 3.5 ring is centred at 2.25 and the 1.5 ring at 3.25; both
            // end at 4. The floor of 0 covers dots smaller than half their ring.
            const double radioDelAnillo = std::max(c.radioPunto - anillo / 2, 0.0);
            QPainterPath aro;
            aro.addEllipse(puntos[static_cast<std::size_t>(i)], radioDelAnillo, radioDelAnillo);
            r.push_back(trazo(aro, principal, anillo));
        }
    }
    return r;
}

void EqCurva::pintar(QPainter& p, const QRectF& rect, const Campos& campos, Aspecto aspecto) {
    p.save();
    p.translate(rect.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    for (const Capa& c : capas(campos, rect.size())) {
        if (c.camino.isEmpty()) continue;
        if (c.relleno) p.fillPath(c.camino, c.relleno->en(aspecto));
        if (c.trazo) {
            QPen pluma(c.trazo->en(aspecto), c.grosor, Qt::SolidLine, c.remate, Qt::MiterJoin);
            // Qt counts dashes in pen widths.
            if (!c.guiones.empty()) {
                QList<qreal> guiones;
                // The ghost's 3 and 4 points at a width of 1.5 become 2 and about 2.67.
                for (double g : c.guiones) guiones << g / c.grosor;
                pluma.setDashPattern(guiones);
            }
            p.strokePath(c.camino, pluma);
        }
    }
    p.restore();
}

void EqCurva::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Campos visibles = campos_;
    visibles.ganancias = gananciasVisibles();
    pintar(p, QRectF(rect()), visibles, AspectoDeVentana::de(this));
}

}  // namespace zunar
