/*
 * Turns measurement data into a list of drawable layers and paints them in two passes, with the
 * ridge widget between. construir is the single source of positions: it maps frequencies and
 * levels through Geometria and returns a Capas, which colocar and both paint handlers build afresh
 * from datos_, the size and the appearance setting. The chart paints the lower layers itself; Qt
 * then paints its children, first cordillera_ and then the transparent encima_, which calls back
 * into pintarEncima. Whatever changes the data, size or appearance must end in colocar, which
 * keeps the children placed and asks for the repaint.
 */
#include "Pantallas/Autoajuste/EqMedicion.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqCordillera.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FormaCurva.h"
#include "SistemaDeDiseno/FranjaDeZonas.h"
#include "SistemaDeDiseno/Texto.h"

namespace zunar {

namespace {

constexpr Banda::Zona kZonasDeMedicion[] = {Banda::Zona::graves, Banda::Zona::medios, Banda::Zona::agudos};

std::pair<double, double> limitesDeZonaDeMedicion(Banda::Zona zona) {
    switch (zona) {
        case Banda::Zona::graves: return {16, Banda::fronteraGravesHz()};
        case Banda::Zona::medios: return {Banda::fronteraGravesHz(), Banda::fronteraMediosHz()};
        // The outer bounds, 16 and 20000, equal the ends of the axis in Geometria::x, and
        // neighbours share a frontier, so the three strips cover the plot without gaps.
        case Banda::Zona::agudos: return {Banda::fronteraMediosHz(), 20000};
    }
    return {16, 20000};
}

QString nivelDeMedicion(double rango, int signo) {
    // The cast drops decimals, so 12.5 is labelled 12. The sign comes from signo alone, and U+2212
    // is the true minus sign rather than a hyphen.
    const auto entero = static_cast<long long>(rango);
    if (signo > 0) return QStringLiteral("+%1").arg(entero);
    if (signo < 0) return QStringLiteral("\u2212%1").arg(entero);
    return QStringLiteral("0");
}

}  // namespace

// The layers above the ridges, painted by a transparent child over them.
class EqMedicion::Encima : public QWidget {
public:
    explicit Encima(EqMedicion* grafica) : QWidget(grafica), grafica_(grafica) {
        // This child covers the whole chart, so without this attribute it would take the mouse
        // events meant for what lies under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The layers are built for the chart's size, which matches this widget's because colocar
        // gives it the chart's full rect; both therefore share one coordinate system.
        grafica_->pintarEncima(
            p, construir(grafica_->datos_, QSizeF(grafica_->size()), Apariencia::compartida().cordillera()));
    }

private:
    EqMedicion* grafica_;
};

double EqMedicion::Geometria::alto() const {
    // Outside the thumbnail, 22 units at the bottom are kept for the octave labels, which
    // construir centres 10 above the lower edge.
    return tam.height() - 2 * pad.y() - (miniatura ? 0 : 22);
}

double EqMedicion::Geometria::x(double hz) const {
    // 1250 is 20000 / 16, so the fraction runs from 0 to 1 and both ends are clamped. At 600 wide
    // with a pad of 22, 1000 Hz gives log(62.5) / log(1250) = 0.58, so x is about 344. Testing for
    // 16 or less first also keeps zero and negative values away from the logarithm.
    const double a = hz <= 16 ? 0 : std::log(std::min(hz, 20000.0) / 16) / std::log(1250.0);
    return pad.x() + (tam.width() - 2 * pad.x()) * a;
}

double EqMedicion::Geometria::y(double db) const {
    const double q = alto() / 2;
    // Levels beyond the range stick to the plot's edge. With a range of 15, no vertical pad and a
    // plot 278 high, +15 lands on 0, 0 on 139 and -15 on 278. rango must be above zero, as it is
    // both the divisor and the clamp's bounds.
    return pad.y() + q - (std::clamp(db, -rango, rango) / rango) * q;
}

const std::vector<std::pair<double, QString>>& EqMedicion::octavas() {
    static const std::vector<std::pair<double, QString>> tabla = {
        {31.5, QStringLiteral("31")},  {63, QStringLiteral("63")},    {125, QStringLiteral("125")},
        {250, QStringLiteral("250")},  {500, QStringLiteral("500")},  {1000, QStringLiteral("1k")},
        {2000, QStringLiteral("2k")},  {4000, QStringLiteral("4k")},  {8000, QStringLiteral("8k")},
        {16000, QStringLiteral("16k")}};
    return tabla;
}

EqMedicion::EqMedicion(Datos datos, QWidget* padre) : QWidget(padre), datos_(std::move(datos)) {
    setAttribute(Qt::WA_TranslucentBackground);
    cordillera_ = new EqCordillera({}, this);
    encima_ = new Encima(this);
    // Both children must exist by now, because colocar uses them unconditionally. They belong to
    // this widget as their Qt parent, and the connection below ends with it too.
    colocar();
    connect(&Apariencia::compartida(), &Apariencia::cambio, this, [this] { colocar(); });
}

void EqMedicion::fijar(Datos datos) {
    datos_ = std::move(datos);
    colocar();
}

QPainterPath EqMedicion::ruta(const std::vector<Punto>& puntos, const Geometria& g) {
    std::vector<QPointF> p;
    p.reserve(puntos.size());
    // Points are clamped by the axes before smoothing, so the curve is fitted to what the plot can
    // show and not to the raw levels.
    for (const auto& [hz, db] : puntos) p.emplace_back(g.x(hz), g.y(db));
    return Suave::camino(Suave::tramos(p));
}

std::vector<EqMedicion::Punto> EqMedicion::tramo(const std::vector<Punto>& puntos, Banda::Zona zona) {
    // Optional because index 0 is a valid first match. Everything between the first and last match
    // is returned, so the points must be in frequency order.
    std::optional<std::size_t> primero;
    std::size_t ultimo = 0;
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        if (Banda::zona(puntos[i].first) != zona) continue;
        if (!primero) primero = i;
        ultimo = i;
    }
    if (!primero) return {};
    // If the zone holds indices 2 and 3 of five points, the result is 1 to 4. At either end of the
    // list there is no neighbour to add; the early return above keeps size() - 1 from wrapping on
    // an empty list.
    const std::size_t desde = *primero > 0 ? *primero - 1 : 0;
    const std::size_t hasta = std::min(ultimo + 1, puntos.size() - 1);
    return {puntos.begin() + static_cast<std::ptrdiff_t>(desde), puntos.begin() + static_cast<std::ptrdiff_t>(hasta) + 1};
}

EqMedicion::Capas EqMedicion::construir(const Datos& d, QSizeF tam, Apariencia::Cordillera cordillera) {
    const Geometria g{tam, d.pad, d.rango, d.miniatura};
    const double px = d.pad.x(), py = d.pad.y(), w = tam.width(), h = tam.height(), alto = g.alto();
    Capas c;
    for (Banda::Zona zona : kZonasDeMedicion) {
        const auto [desde, hasta] = limitesDeZonaDeMedicion(zona);
        c.zonas.push_back({zona, g.x(desde), g.x(hasta), !d.miniatura});
    }
    if (!d.miniatura) {
        QPainterPath rejilla;
        for (const auto& [hz, texto] : octavas()) {
            rejilla.moveTo(g.x(hz), py);
            rejilla.lineTo(g.x(hz), py + alto);
        }
        // Zero is left out, since c.cero draws it as a layer of its own that the thumbnail also
        // has. A range of 15 gives lines at -15, -7.5, 7.5 and 15.
        for (double v : {-d.rango, -d.rango / 2, d.rango / 2, d.rango}) {
            rejilla.moveTo(px, g.y(v));
            rejilla.lineTo(w - px, g.y(v));
        }
        c.rejilla = rejilla;
    }
    c.cero.moveTo(px, g.y(0));
    c.cero.lineTo(w - px, g.y(0));

    // A source counts even with no stored ridges, because its data arrives through EqCordillera.
    const bool conCrestas = d.fuente != nullptr || (d.crestas && !d.crestas->empty());
    if (!d.miniatura && EqCordillera::intensidadDe(cordillera) && conCrestas) {
        const auto& f = Banda::frecuencias();
        c.cordillera = QRectF(g.x(f.front()), py, g.x(f.back()) - g.x(f.front()), alto);
    }
    if (d.limiteBocina > 16) {
        const double xl = g.x(d.limiteBocina);
        Capas::Bocina b;
        b.sombra = QRectF(QPointF(px, py), QPointF(xl, py + alto));
        b.linea = QLineF(xl, py, xl, py + alto);
        if (!d.miniatura) b.rotulo = QPointF(px + 8, 34);
        c.bocina = b;
    }
    c.grosor = d.miniatura ? 1 : 1.5;
    c.objetivo = ruta(d.objetivo, g);
    c.medido = ruta(d.medido, g);
    for (Banda::Zona zona : kZonasDeMedicion) {
        const auto puntos = tramo(d.con, zona);
        // One point makes no line. This happens when the whole list is a single point, as no
        // neighbour can be added to it.
        if (puntos.size() < 2) continue;
        c.con.push_back({zona, ruta(puntos, g), !d.miniatura, d.miniatura ? 1.4 : 2.4});
    }
    if (!d.miniatura) {
        for (const Marca& m : d.marcas) c.marcas.emplace_back(QPointF(g.x(m.hz), g.y(m.db)), m.color);
        for (const auto& [hz, texto] : octavas()) c.octavas.push_back({texto, {g.x(hz), h - 10}});
        c.niveles = {{nivelDeMedicion(d.rango, 1), {17, 11}},
                     {nivelDeMedicion(d.rango, 0), {17, py + alto / 2}},
                     {nivelDeMedicion(d.rango, -1), {17, py + alto - 11}}};
    }
    return c;
}

void EqMedicion::colocar() {
    const Capas c = construir(datos_, QSizeF(size()), Apariencia::compartida().cordillera());
    if (c.cordillera) {
        EqCordillera::Campos campos;
        campos.capas = 9;
        campos.semilla = 7;
        campos.frecuencias = std::vector<double>(Banda::frecuencias().begin(), Banda::frecuencias().end());
        campos.fuente = datos_.fuente;
        // A live source wins over stored ridges; they are passed on only when there is none.
        if (!datos_.fuente) campos.crestas = datos_.crestas;
        campos.intensidad = EqCordillera::intensidadDe(Apariencia::compartida().cordillera()).value_or(1.0);
        cordillera_->fijar(campos);
        cordillera_->setGeometry(c.cordillera->toAlignedRect());
        cordillera_->show();
    } else {
        cordillera_->hide();
    }
    encima_->setGeometry(rect());
    // The ridges must stay below the lines and labels, and sibling order decides that.
    encima_->raise();
    update();
    encima_->update();
}

void EqMedicion::marca(QPainter& p, QPointF centro, const Color& color, const QWidget* widget) {
    QPainterPath punto;
    punto.addEllipse(centro, 4.5, 4.5);
    p.fillPath(punto, Fichas::inset.en(widget));
    QPainterPath anillo;
    // A 1.5 pen on a radius of 3.75 covers 3 to 4.5, so the ring's outer edge meets the dot's.
    anillo.addEllipse(centro, 3.75, 3.75);
    p.strokePath(anillo, QPen(color.en(widget), 1.5));
}

void EqMedicion::pintarDebajo(QPainter& p, const Capas& c) const {
    for (const auto& z : c.zonas)
        if (z.rotulo) FranjaDeZonas::pintar(p, z.zona, z.x0, z.x1, this);
    if (c.rejilla) p.strokePath(*c.rejilla, QPen(Fichas::filete.en(this), 1));
    p.strokePath(c.cero, QPen(Fichas::filete2.en(this), 1));
}

void EqMedicion::pintarEncima(QPainter& p, const Capas& c) const {
    const QWidget* w = this;
    if (c.bocina) {
        p.fillRect(c.bocina->sombra, Fichas::ambar.conOpacidad(0.06).en(w));
        QPen trazo(Fichas::ambar.conOpacidad(0.7).en(w), 1);
        trazo.setDashPattern({3, 3});
        p.setPen(trazo);
        p.drawLine(c.bocina->linea);
        if (c.bocina->rotulo) {
            const LineaDeTexto rotulo = EqCap::modelo({tr("No llegan"), Fichas::ambar, 10, 0.16});
            rotulo.pintar(p, QRectF(*c.bocina->rotulo, QSizeF(rotulo.tamano())), Qt::AlignLeft | Qt::AlignTop, w);
        }
    }
    QPen objetivo(Fichas::texto3.en(w), c.grosor, Qt::SolidLine, Qt::RoundCap);
    // Qt counts dashes in pen widths, so dividing keeps them at 2 on and 5 off for either
    // thickness. The round caps then lengthen each dash by one pen width: at 1.5 it shows as 3.5
    // on and 3.5 off.
    objetivo.setDashPattern({2 / c.grosor, 5 / c.grosor});
    p.strokePath(c.objetivo, objetivo);
    p.strokePath(c.medido, QPen(Fichas::texto2.conOpacidad(0.6).en(w), c.grosor));
    for (const auto& linea : c.con) {
        const Color color = FranjaDeZonas::color(linea.zona);
        // The wide, faint stroke goes first so that the line itself stays crisp on top of it.
        if (linea.brillo)
            p.strokePath(linea.camino,
                         QPen(color.conOpacidad(0.22).en(w), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.strokePath(linea.camino, QPen(color.en(w), linea.grosor, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    for (const auto& [centro, color] : c.marcas) marca(p, centro, color, w);
    const QFont octava = Fichas::Tipo::cifras(9.5, Fichas::Tipo::Peso::medio);
    for (const auto& r : c.octavas) {
        const LineaDeTexto t{r.texto, octava, Fichas::texto3};
        const QSizeF s(t.tamano());
        t.pintar(p, QRectF(r.donde - QPointF(s.width() / 2, s.height() / 2), s), Qt::AlignCenter, w);
    }
    const QFont nivel = Fichas::Tipo::cifras(9.5);
    for (const auto& r : c.niveles) {
        const LineaDeTexto t{r.texto, nivel, Fichas::texto3};
        const QSizeF s = QSizeF(t.tamano()) + QSizeF(3, 0);  // 3 of room on the right
        const QRectF caja(r.donde - QPointF(s.width() / 2, s.height() / 2), s);
        // The solid box hides the grid and curves behind the number. The text is centred in the
        // box without its spare 3, so it sits 1.5 left of the given centre.
        p.fillRect(caja, Fichas::insetSolido.en(w));
        t.pintar(p, caja.adjusted(0, 0, -3, 0), Qt::AlignCenter, w);
    }
}

void EqMedicion::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pintarDebajo(p, construir(datos_, QSizeF(size()), Apariencia::compartida().cordillera()));
}

void EqMedicion::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    colocar();
}

}  // namespace zunar
