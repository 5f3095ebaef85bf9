/*
 * Shows the summed response of a list of parametric filters on a wide canvas that scrolls
 * sideways, with one handle per filter. The graph does not edit its own list: drags, keys and the
 * wheel build a changed copy of a filter and hand it to `alCambiar`, and the picture changes when
 * the owner passes new fields to `fijar`. Drawn values come from springs that are steered towards
 * the fields while painting reads them. `Mapa` links Hz and dB to canvas pixels for both drawing
 * and hit tests. The wheel works on `enlace_`, a copy that `sincronizar` and `sondear` must keep
 * fresh.
 */
#include "Pantallas/Graficas/GraficaParametrica.h"

#include "Dominio/Banda.h"
#include "Pantallas/Graficas/FormaRespuesta.h"
#include "Pantallas/Graficas/PiezasDeGrafica.h"
#include "Negocio/Apariencia.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/BarraDeDesplazamiento.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqCordillera.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FormaRejilla.h"
#include "SistemaDeDiseno/FranjaDeZonas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/Texto.h"
#include "SistemaDeDiseno/Transicion.h"
#include "SistemaDeDiseno/VistaDeCordillera.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

constexpr double kLogDeParametrica = 7.1308988302963465;  // ln 1250: 16 Hz to 20 kHz
constexpr double kMuestreoDeParametrica = 48000;
// The band at the top where the zone captions sit, under the readout when they would cross it.
constexpr int kFilaDeZonasDeParametrica = 64;

// Calls a callback through a copy: what it sets off may hand the graph new fields.
template <class Funcion, class... Args>
void llamarDesdeParametrica(const Funcion& funcion, const Args&... args) {
    // Assigning new fields while a function stored in them is running would destroy that function
    // in mid-call; the copy outlives the call. An empty callback is skipped.
    const Funcion copia = funcion;
    if (copia) copia(args...);
}

}  // namespace

// ---- mapping, response, wheel box -------------------------------------------------------------

double GraficaParametrica::Mapa::x(double hz) const {
    // Logarithmic, so an octave takes the same width anywhere: 16 Hz falls on the left pad, 20 kHz
    // on the right one, and 1 kHz at ln 62.5 / ln 1250, about 0.58 of the way. The result is not
    // clamped, and `hz` must be above zero.
    return pad.x() + std::log(hz / 16.0) / kLogDeParametrica * (ancho - 2 * pad.x());
}

double GraficaParametrica::Mapa::y(double dB) const {
    // `h` is half the plot's height, from the zero line to either edge. With alto 300, pad 10 and
    // rango 12, h is 140 and +6 dB lies at 10 + 140 - 70 = 80; a gain beyond the range stays on
    // the edge.
    const double h = (alto - 2 * pad.y()) / 2;
    return pad.y() + h - h * std::clamp(dB, -rango, rango) / rango;
}

double GraficaParametrica::Mapa::hz(double enX) const {
    // The inverse of `x`, but clamped: a pointer left of the pad gives 16 Hz, one right of it 20
    // kHz, and the middle 16 · √1250, about 566 Hz.
    const double u = std::clamp((enX - pad.x()) / (ancho - 2 * pad.x()), 0.0, 1.0);
    return 16.0 * std::pow(1250.0, u);
}

double GraficaParametrica::Mapa::dB(double enY) const {
    const double h = (alto - 2 * pad.y()) / 2;
    // The inverse of `y`. Above the zero line `enY` is smaller, so the gain comes out positive; a
    // pointer outside the plot gives the end of the range.
    return std::clamp(rango * (pad.y() + h - enY) / h, -rango, rango);
}

// Adds up the filters at `kValores` frequencies, as decibels add for filters in series. The
// frequencies are spaced evenly on the same logarithmic scale as `Mapa::x`, with 16 Hz first and
// 20 kHz last. An empty list gives a flat line at 0.
std::vector<double> GraficaParametrica::respuesta(const std::vector<Filtro>& filtros) {
    std::vector<double> r(kValores, 0.0);
    for (int i = 0; i < kValores; ++i) {
        const double hz = 16.0 * std::pow(1250.0, static_cast<double>(i) / (kValores - 1));
        for (const auto& f : filtros) r[static_cast<std::size_t>(i)] += f.respuesta(hz, kMuestreoDeParametrica);
    }
    return r;
}

const std::vector<std::pair<double, QString>>& GraficaParametrica::octavas() {
    static const std::vector<std::pair<double, QString>> o{
        {31.5, QStringLiteral("31")}, {63, QStringLiteral("63")},    {125, QStringLiteral("125")},
        {250, QStringLiteral("250")}, {500, QStringLiteral("500")}, {1000, QStringLiteral("1k")},
        {2000, QStringLiteral("2k")}, {4000, QStringLiteral("4k")}, {8000, QStringLiteral("8k")},
        {16000, QStringLiteral("16k")}};
    return o;
}

// Takes a point in window coordinates, which is why the canvas's corner in `marco` is added to the
// handle's place; a stale `marco` would miss the handles. The search runs from the last filter
// back, so where handles overlap, the one painted last, on top, wins.
std::optional<Filtro> GraficaParametrica::EnlaceDeRueda::tiradorBajo(QPointF enLaVentana) const {
    if (!posicion) return std::nullopt;
    for (auto it = filtros.rbegin(); it != filtros.rend(); ++it) {
        const QPointF c = posicion(*it) + marco.topLeft();
        if (std::hypot(c.x() - enLaVentana.x(), c.y() - enLaVentana.y()) <= kRadioDeToque) return *it;
    }
    return std::nullopt;
}

// Changes the Q of `f` by one wheel step and tells whether it did. `f` must not refer into
// `filtros`: the callbacks may lead to `fijar`, which replaces that list while they run.
bool GraficaParametrica::EnlaceDeRueda::girar(const Filtro& f, QPoint pixeles, QPoint angulo) const {
    if (f.medido || apagada) return false;
    // A pixel delta, when there is one, takes precedence at 0.01 octave of Q per pixel; otherwise
    // a notch of 120 units makes 0.08 octave. A purely sideways turn gives 0 and counts as unused.
    const double d = !pixeles.isNull() ? pixeles.y() * 0.01 : angulo.y() / 120.0 * 0.08;
    if (d == 0) return false;
    Filtro nuevo = f;
    // Turning up lowers Q: one notch multiplies it by 2^-0.08, about 0.946, so a Q of 1 becomes
    // 0.946. Steps are ratios, so they weigh the same at a low Q as at a high one, until the
    // limits 0.1 and 12 stop them.
    nuevo.q = std::clamp(std::pow(2.0, -d) * f.q, 0.1, 12.0);
    llamarDesdeParametrica(alActivar, f.id);
    llamarDesdeParametrica(alCambiar, nuevo);
    return true;
}

// Works out the filter a key would produce without applying it, so the caller decides whether to
// report it. There is no result for a measured filter, for a key without a use here, or for a gain
// step on a type that has no gain.
std::optional<Filtro> GraficaParametrica::tecla(const Filtro& f, int codigo, Qt::KeyboardModifiers modificadores) {
    if (f.medido) return std::nullopt;
    const bool conQ = (modificadores & Qt::ShiftModifier) != 0;
    Filtro nuevo = f;
    const auto ganancia = [&](double d) {
        if (!Filtro::conGanancia(f.tipo)) return false;
        // At a limit the step still counts as done: Up at +12 dB returns the filter with its gain
        // unchanged, so the key is consumed rather than passed on to the parent.
        nuevo.dB = std::clamp(f.dB + d, -12.0, 12.0);
        return true;
    };
    const auto q = [&](double octavas) {
        nuevo.q = std::clamp(f.q * std::pow(2.0, octavas), 0.1, 12.0);
        return true;
    };
    const auto hz = [&](double octavas) {
        // A twelfth of an octave multiplies the frequency by about 1.059, so Right takes 1000 Hz
        // to about 1059 Hz, and Left from there brings it back.
        nuevo.hz = std::clamp(f.hz * std::pow(2.0, octavas), 16.0, 20000.0);
        return true;
    };
    bool hecho = false;
    switch (codigo) {
    case Qt::Key_Left: hecho = hz(-1.0 / 12); break;
    case Qt::Key_Right: hecho = hz(1.0 / 12); break;
    // Shift turns Up and Down into Q steps of a quarter octave, the same as Page Up and Page Down.
    // Here up raises Q, the reverse of the wheel.
    case Qt::Key_Up: hecho = conQ ? q(0.25) : ganancia(0.5); break;
    case Qt::Key_Down: hecho = conQ ? q(-0.25) : ganancia(-0.5); break;
    case Qt::Key_PageUp: hecho = q(0.25); break;
    case Qt::Key_PageDown: hecho = q(-0.25); break;
    // A step of minus the current gain lands on 0 dB and still passes through the check for types
    // without gain.
    case Qt::Key_Home: hecho = ganancia(-f.dB); break;
    default: break;
    }
    if (!hecho) return std::nullopt;
    return nuevo;
}

// ---- the canvas -------------------------------------------------------------------------------

// The canvas's back: the grid, painted by a `PiezasDeGrafica::Pintura`. Ridges and the front lie
// over it as children.
class GraficaParametrica::Lienzo {
public:
    // A line at each octave and at half and full range either way, in one stroke; the zero line
    // over them.
    static void pintar(const GraficaParametrica& g, QPainter& p, const QWidget* w) {
        const Mapa m = g.mapa();
        QPainterPath rejilla;
        for (const auto& [hz, rotulo] : octavas()) {
            rejilla.moveTo(m.x(hz), m.pad.y());
            rejilla.lineTo(m.x(hz), m.alto - m.pad.y());
        }
        for (const double v : {-m.rango, -m.rango / 2, m.rango / 2, m.rango}) {
            rejilla.moveTo(m.pad.x(), m.y(v));
            rejilla.lineTo(m.ancho - m.pad.x(), m.y(v));
        }
        PiezasDeGrafica::pintarRejilla(p, rejilla, Fichas::filete, w);
        const FormaRejilla cero{m.rango, m.pad, 0, true};
        PiezasDeGrafica::pintarRejilla(p, cero.path(QRectF(0, 0, m.ancho, m.alto)), Fichas::filete2, w);
    }
};

// The canvas's front: the response by zones, the handles and the frequency labels; the handles
// drag and take double clicks.
class GraficaParametrica::Frente : public QWidget {
public:
    explicit Frente(GraficaParametrica& g, QWidget* padre) : QWidget(padre), g_(g) {
        setObjectName(QStringLiteral("frente"));
        // Without tracking, Qt sends moves just while a button is held, and the hover would not be
        // noticed.
        setMouseTracking(true);
    }

    // Tests where the filters belong, not where their springs draw them, so a handle still gliding
    // is found at its destination. Searched from last to first, since the later ones are painted
    // on top.
    std::optional<Filtro> tiradorEn(QPointF p) const {
        const Mapa m = g_.mapa();
        const auto& f = g_.campos_.filtros;
        for (auto it = f.rbegin(); it != f.rend(); ++it) {
            const QPointF c(m.x(it->hz), m.y(it->dBDelTirador()));
            if (std::hypot(c.x() - p.x(), c.y() - p.y()) <= kRadioDeToque) return *it;
        }
        return std::nullopt;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& c = g_.campos_;
        const Mapa m = g_.mapa();
        const QRectF r(0, 0, m.ancho, m.alto);
        // Reading the animated curve also steers it towards the present filters, so painting is
        // what starts the movement after a change.
        const std::vector<double> valores = g_.respuestaVista();
        for (const Banda::Zona z : Banda::zonas)
            PiezasDeGrafica::pintarZona(p, FormaRespuesta{valores, c.rango, c.pad, z, true}.path(r),
                                        FormaRespuesta{valores, c.rango, c.pad, z, false}.path(r),
                                        FranjaDeZonas::color(z, c.apagada), this);
        const auto activo = g_.activo();
        for (std::size_t i = 0; i < c.filtros.size(); ++i) {
            const Filtro& f = c.filtros[i];
            const bool elegido = activo == f.id;
            const TiradorVisto v = g_.tiradorVisto(f);
            // The selection grows the handle, its halo and its border together.
            const double e = std::clamp(v.eleccion, 0.0, 1.0);
            const QColor color = FranjaDeZonas::colorDeFrecuencia(f.hz, c.apagada).en(this);
            // The radius goes from 5 to 7 with the selection. It uses the raw spring value, so an
            // overshoot would show in the size, while the opacities below use the clamped `e`
            // because an alpha must stay within 0 and 1.
            const double radio = 5 + 2 * v.eleccion;
            p.save();
            // Moving the origin to the handle before scaling makes it grow about its own centre
            // and take its number along. `v.x` is already in pixels, while the gain is mapped here
            // with the present height, so a change of height moves the handle at once, without a
            // glide.
            p.translate(v.x, m.y(v.dB));
            if (v.escala != 1.0) p.scale(v.escala, v.escala);
            p.setPen(Qt::NoPen);
            if (e > 0) {
                QColor halo = color;
                halo.setAlphaF(0.16 * e);
                p.setBrush(halo);
                p.drawEllipse(QPointF(), radio + 8, radio + 8);
            }
            p.setBrush(color);
            p.drawEllipse(QPointF(), radio, radio);
            if (e > 0) {
                QColor blanco(Qt::white);
                blanco.setAlphaF(e);
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(blanco, 1.5));
                // The ring is drawn 0.75 in, half the pen's width, so it stays inside the disc:
                // with radius 7 it covers 5.5 to 7.
                p.drawEllipse(QPointF(), radio - 0.75, radio - 0.75);
            }
            const LineaDeTexto numero{QString::number(i + 1), Fichas::Tipo::cifras(10, Fichas::Tipo::Peso::semi),
                                      elegido ? Fichas::texto : Fichas::texto2};
            const QSize t = numero.tamano();
            numero.pintar(p, QRectF(-t.width() / 2.0, radio + 13 - t.height() / 2.0, t.width(), t.height()),
                          Qt::AlignCenter, this);
            p.restore();
        }
        for (const auto& [hz, rotulo] : octavas()) {
            const LineaDeTexto l{rotulo, Fichas::Tipo::cifras(9.5, Fichas::Tipo::Peso::medio), Fichas::texto3};
            const QSize t = l.tamano();
            l.pintar(p, QRectF(m.x(hz) - t.width() / 2.0, m.alto - 16 - t.height() / 2.0, t.width(), t.height()),
                     Qt::AlignCenter, this);
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        // The grab keeps a copy of the filter, so it survives the list being replaced by the
        // changes that the drag itself reports.
        agarrado_ = tiradorEn(e->position());
        if (agarrado_) g_.elegir(agarrado_->id);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (agarrado_) {
            arrastrar(e->position());
            return;
        }
        const auto f = tiradorEn(e->position());
        const std::optional<Uuid> id = f ? std::optional<Uuid>(f->id) : std::nullopt;
        // Moves within the same handle, or over empty canvas, end here without a repaint.
        if (id != g_.encimaDe_) {
            g_.encimaDe_ = id;
            seguirEncima();
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const auto f = agarrado_;
        // The grab and the drag are cleared before the selection is reported, because that
        // callback may hand over new fields: by then the handle must count as released, so curve
        // and handles use their springs again.
        agarrado_.reset();
        g_.arrastrando_.reset();
        if (f) g_.elegir(f->id);
        update();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        if (const auto f = tiradorEn(e->position())) llamarDesdeParametrica(g_.campos_.alEditar, *f);
    }
    void leaveEvent(QEvent*) override {
        if (g_.encimaDe_) {
            g_.encimaDe_.reset();
            seguirEncima();
        }
    }

private:
    // The hover springs start with the pointer's move, not with the next paint.
    void seguirEncima() {
        for (const Filtro& f : g_.campos_.filtros) g_.tiradorVisto(f);
        update();
    }

    // The handle follows the pointer absolutely; nothing is rounded.
    void arrastrar(QPointF donde) {
        // `agarrado_` is the filter as it was when pressed. Each move starts from that copy and
        // replaces the frequency and, where the type has one, the gain; the remaining fields keep
        // their values from the press. A measured filter, or a graph switched off, gets as far as
        // being selected and does not move.
        const Filtro& f = *agarrado_;
        g_.elegir(f.id);
        if (g_.campos_.apagada || f.medido) return;
        // Marked before the change is reported: from here on `respuestaVista` and `tiradorVisto`
        // jump to their targets, so the curve and the handle do not trail behind the pointer.
        g_.arrastrando_ = f.id;
        const Mapa m = g_.mapa();
        Filtro nuevo = f;
        nuevo.hz = m.hz(donde.x());
        if (Filtro::conGanancia(f.tipo)) nuevo.dB = m.dB(donde.y());
        llamarDesdeParametrica(g_.campos_.alCambiar, nuevo);
    }

    GraficaParametrica& g_;
    std::optional<Filtro> agarrado_;
};

// What stays put over the canvas and takes no clicks: the dB labels and the readout, painted by a
// `PiezasDeGrafica::Pintura`.
class GraficaParametrica::Sobre {
public:

    // The readout's pieces of text: the filter's place in the list counted from 1, its type and
    // its summary. With no filters the row is empty.
    static std::vector<LineaDeTexto> fila(const GraficaParametrica& g) {
        const auto m = g.mostrado();
        if (!m) return {};
        const Filtro& f = m->first;
        return PiezasDeGrafica::filaDeLectura(
            QObject::tr("Filtro ") + QString::number(m->second), QString::fromStdString(Filtro::nombre(f.tipo)),
            QString::fromStdString(f.resumen()), FranjaDeZonas::colorDeFrecuencia(f.hz, g.campos_.apagada));
    }
    // Each new readout drawn is traced, so a run of the program can tell what it shows.
    static void trazar(const GraficaParametrica& g) {
        // Leaves before building the texts, as this runs with the painting of the readout. The
        // last text traced is remembered, so repaints that show the same filter unchanged add
        // nothing to the trace.
        if (!Sonda::rastreando()) return;
        QStringList textos;
        for (const QString& t : g.textosDeLectura()) textos << t;
        const QString lectura = textos.join(QStringLiteral(" · "));
        if (lectura == g.lecturaTrazada_) return;
        g.lecturaTrazada_ = lectura;
        Sonda::rastrear("paramétrico: lectura " + lectura.toStdString());
    }
    // The zone captions stay put while the canvas scrolls under them: each within the part of its
    // zone in view, and under the readout where they would cross it.
    static std::vector<std::pair<Banda::Zona, QRectF>> marcosDeZonas(const GraficaParametrica& g,
                                                                     const QRectF& lectura) {
        const Mapa m = g.mapa();
        // The canvas's left edge as seen from the graph, negative once scrolled: at -300, a zone
        // from 400 to 700 on the canvas spans 100 to 400 in view.
        const double corrido = g.lienzo_->mapTo(&g, QPoint()).x();
        const auto rotulos = rotulosDeY(g);
        const auto& [mas12, y] = rotulos.front();
        // The captions start to the right of the top dB label, whose frame is worked out just as
        // `pintar` draws it; a change to the column or the alignment must be made in both places.
        const double izq =
            FranjaDeZonas::izquierdaLibre(PiezasDeGrafica::marcoDeRotuloDeY(mas12, y, kColumnaDeY, Qt::AlignHCenter));
        std::vector<std::pair<Banda::Zona, QRectF>> r;
        for (const Banda::Zona z : Banda::zonas) {
            const auto [desde, hasta] = FormaRespuesta::limites(z);
            r.emplace_back(z, FranjaDeZonas::marcoALaVista(z, corrido + m.x(desde), corrido + m.x(hasta), izq,
                                                           g.width(), {lectura}));
        }
        return r;
    }
    static EqBadge::Modelo medido() { return EqBadge::modelo(QObject::tr("MEDIDO"), EqBadge::Tono::acento); }

    // The dB labels centred 11 pt in from the top and bottom, their middles on one column.
    static constexpr double kColumnaDeY = 17;
    static PiezasDeGrafica::RotulosDeY rotulosDeY(const GraficaParametrica& g) {
        const double alto = g.sobre_->height();
        return PiezasDeGrafica::rotulosDeY(11, alto / 2, alto - 11);
    }

    // Labels and zone captions are drawn even with no filters; the readout and its badge need one
    // to show.
    static void pintar(const GraficaParametrica& g, QPainter& p, const QWidget* w) {
        PiezasDeGrafica::pintarRotulosDeY(p, rotulosDeY(g), kColumnaDeY, Qt::AlignHCenter, w);
        const QRectF caja = g.marcoDeLectura();
        for (const auto& [zona, marco] : marcosDeZonas(g, caja)) FranjaDeZonas::pintar(p, zona, marco, w);
        const auto m = g.mostrado();
        if (!m) return;
        trazar(g);
        // The returned x is where the badge starts. `marcoDeLectura` has already counted the
        // badge's width for a measured filter, so both must go by the same `medido` flag.
        const double x = PiezasDeGrafica::pintarLectura(p, caja, fila(g), w);
        if (m->first.medido) {
            const EqBadge::Modelo b = medido();
            const QSize t = b.tamano();
            const QRectF marco(x, caja.center().y() - t.height() / 2.0, t.width(), t.height());
            pintarCapas(p, marco, b.capas, w);
            b.linea.pintar(p, marco.adjusted(b.relleno, 0, -b.relleno, 0), Qt::AlignCenter, w);
        }
    }

};

// The overview: the whole response and, over it, the part the canvas shows; a click or drag jumps.
class GraficaParametrica::Miniatura : public QWidget {
public:
    explicit Miniatura(GraficaParametrica& g, QWidget* padre) : QWidget(padre), g_(g) {
        setObjectName(QStringLiteral("miniatura"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        PiezasDeGrafica::pintarFondoDeMiniatura<FormaRespuesta>(p, rect(), g_.campos_.apagada, g_.respuestaVista(),
                                                                g_.campos_.rango, this);
        // A portrait has no scroll area, so there is no scrolled part to mark.
        if (!Retratos::enCurso()) PiezasDeGrafica::pintarVisor(p, g_.visor(), this);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) saltar(e->position().x());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // A move event carries no button of its own, so the buttons held down are asked for
        // instead.
        if (e->buttons() & Qt::LeftButton) saltar(e->position().x());
    }

private:
    void saltar(double x) { PiezasDeGrafica::irDesdeMiniatura(g_.desplazador_, x, width(), kAncho); }

    GraficaParametrica& g_;
};

// ---- the graph --------------------------------------------------------------------------------

// One handle's drawn place, hover scale and selection, each on its own spring.
struct GraficaParametrica::Animados {
    Animados(const Uuid& id, QWidget* w, double x, double dB, double eleccion)
        : id(id), x(Fichas::Movimiento::pulgar, w, x), dB(Fichas::Movimiento::pulgar, w, dB),
          escala(Fichas::Movimiento::pulgar, w, 1), eleccion(Fichas::Movimiento::pulgar, w, eleccion) {}
    Uuid id;
    Transicion x;
    Transicion dB;
    Transicion escala;
    Transicion eleccion;
};


// Builds the pieces first and lays them out last, since `colocar` places the canvas, its front,
// the overlay, the overview and the bar together. A portrait gets neither scroll area nor scroll
// bar.
GraficaParametrica::GraficaParametrica(Campos campos, QWidget* padre)
    : QWidget(padre), campos_(std::move(campos)), desplazador_(false) {
    setObjectName(QStringLiteral("graficaParametrica"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(120);
    // The graph takes the keys for the filter it shows (its scroll area does not).
    setFocusPolicy(Qt::StrongFocus);
    lienzo_ = new PiezasDeGrafica::Pintura(
        nullptr, QStringLiteral("lienzo"), [this](QPainter& p, const QRegion&) { Lienzo::pintar(*this, p, lienzo_); },
        true);
    frente_ = new Frente(*this, lienzo_);
    // The curve and the overview repaint with the graph while the spring moves them.
    curvaVista_ = std::make_unique<PiezasDeGrafica::CurvaAnimada>(this, respuesta(campos_.filtros));
    if (!Retratos::enCurso()) {
        area_ = PiezasDeGrafica::areaDeTira(this, lienzo_, desplazador_);
        area_->setObjectName(QStringLiteral("areaParametrica"));
    } else {
        // `setParent` leaves a widget hidden, hence the explicit `show`.
        lienzo_->setParent(this);
        lienzo_->show();
    }
    sobre_ = new PiezasDeGrafica::Pintura(this, QStringLiteral("sobre"),
                                          [this](QPainter& p, const QRegion&) { Sobre::pintar(*this, p, sobre_); });
    miniatura_ = new Miniatura(*this, this);
    if (!Retratos::enCurso()) barra_ = new BarraDeDesplazamiento(desplazador_, 14, this);
    // The frame probe: the canvas's place in its window follows moves, resizes and scrolls.
    lienzo_->installEventFilter(this);
    visor_ = std::make_unique<PiezasDeGrafica::PosicionDelVisor>(miniatura_);
    // A scroll changes the canvas's place in the window, so the wheel's frame is refreshed with
    // it; otherwise the next notch would look for the handles where they used to be.
    connect(&desplazador_, &DesplazadorDeTira::cambio, this, [this] {
        visor_->seguir(desplazador_.posicion());
        miniatura_->update();
        sondear();
    });
    // The ridges are put in place by `colocar`, so a change of their setting goes through the
    // whole layout.
    connect(&Apariencia::compartida(), &Apariencia::cambio, this, [this](Apariencia::Propiedad p) {
        if (p == Apariencia::Propiedad::cordillera) colocar();
    });
    // Gives the place on the canvas; `tiradorBajo` adds the canvas's corner in the window. It asks
    // `mapa` at each call, so a new height or range needs no refresh here.
    enlace_.posicion = [this](const Filtro& f) {
        const Mapa m = mapa();
        return QPointF(m.x(f.hz), m.y(f.dBDelTirador()));
    };
    // Once the wheel rests the strip centres the filter it chose, unless that filter's handle is still
    // under the pointer: it is in view, and moving it would slip it from under the press that grabs it.
    gesto_ = std::make_unique<PiezasDeGrafica::GestoDeRueda>(this, [this] {
        if (!isVisible()) return;
        sondear();
        const auto bajo = enlace_.tiradorBajo(window()->mapFromGlobal(QCursor::pos()));
        if (!bajo || bajo->id != filtroDeLaRueda_) centrarElActivo();
    });
    sincronizar();
    colocar();
}

GraficaParametrica::~GraficaParametrica() {
    // The monitor's function uses `enlace_` and `gesto_`, so it must be gone before those members
    // are destroyed. The canvas is still alive at this point, and its events must stop coming to a
    // graph that is being taken down.
    delete vigia_;
    vigia_ = nullptr;
    lienzo_->removeEventFilter(this);
}

void GraficaParametrica::fijar(Campos campos) {
    // Compared before the old fields are overwritten. A new analyser or spectrum needs the ridges
    // put in place again; a change of filters alone does without a layout.
    const bool espectro = campos.fuente != campos_.fuente || campos.espectro != campos_.espectro;
    campos_ = std::move(campos);
    // Springs of filters that left the list are dropped, so a filter that returns with the same id
    // appears in its place instead of gliding from the old one.
    std::erase_if(tiradores_, [this](const auto& a) {
        return std::none_of(campos_.filtros.begin(), campos_.filtros.end(), [&](const Filtro& f) { return f.id == a->id; });
    });
    sincronizar();
    if (espectro) colocar();
    // A new selection of a filter in the list brings it into view; one made by the wheel waits
    // until the wheel rests, so the handle stays under the pointer meanwhile.
    const auto a = activo();
    // `activoVisto_` is empty until a first `fijar` or show has recorded a selection, so that
    // first one does not scroll the strip. It is recorded below even when nothing was centred, so
    // a selection made during a wheel gesture is left to the gesture's end.
    if (activoVisto_ && *activoVisto_ != a && a && isVisible() && !gesto_->girando()) centrarElActivo();
    activoVisto_ = a;
    frente_->update();
    sobre_->update();
    miniatura_->update();
}

GraficaParametrica::Animados& GraficaParametrica::animados(const Uuid& id) const {
    for (auto& a : tiradores_)
        if (a->id == id) return *a;
    // A new entry starts at zeros, which `tiradorVisto` corrects by jumping at once. The vector
    // holds pointers, so a reference handed out stays valid when later additions make it grow.
    return *tiradores_.emplace_back(std::make_unique<Animados>(id, frente_, 0, 0, 0));
}

std::vector<double> GraficaParametrica::respuestaVista() const {
    // Read when drawn, so every new list sets the spring off, whoever changed it.
    const std::vector<double> destino = respuesta(campos_.filtros);
    // While a handle is dragged the curve jumps with it; on its spring it would lag behind a
    // handle that sits right under the pointer.
    if (arrastrando_)
        curvaVista_->saltar(destino);
    else
        curvaVista_->ir(destino);
    return curvaVista_->valor();
}

GraficaParametrica::TiradorVisto GraficaParametrica::tiradorVisto(const Filtro& f) const {
    // Must be asked before `animados`, which adds the missing entry and would make the handle look
    // already known.
    const bool nuevo = std::none_of(tiradores_.begin(), tiradores_.end(), [&](const auto& a) { return a->id == f.id; });
    Animados& a = animados(f.id);
    const double x = mapa().x(f.hz);
    const double dB = f.dBDelTirador();
    const double eleccion = activo() == f.id ? 1 : 0;
    // The hover growth is held back for all handles while one is being dragged.
    const double escala = encimaDe_ == f.id && !arrastrando_ ? 1.25 : 1;
    // A handle seen for the first time, the dragged one and every one in a portrait are where
    // their filter is.
    const auto seguir = [](Transicion& t, double destino, bool yaMismo) {
        // A jump is made just when the target differs or the spring is still moving, since this
        // runs for every handle at each paint.
        if (!yaMismo)
            t.ir(destino);
        else if (t.destino() != destino || t.enMarcha())
            t.saltar(destino);
    };
    const bool aqui = nuevo || Retratos::enCurso();
    // For the dragged handle the place alone jumps; its growth on being selected and its hover
    // scale below still run on their springs.
    seguir(a.x, x, aqui || arrastrando_ == f.id);
    seguir(a.dB, dB, aqui || arrastrando_ == f.id);
    seguir(a.eleccion, eleccion, aqui);
    seguir(a.escala, escala, aqui);
    return {a.x.valor(), a.dB.valor(), a.escala.valor(), a.eleccion.valor()};
}

std::optional<Uuid> GraficaParametrica::activo() const { return campos_.activo ? campos_.activo() : std::nullopt; }

// Copies to the wheel box what it needs from the fields. It has to run whenever those are
// replaced, or a wheel step would change an outdated filter and report it through the old
// callback. The guarded pointer turns the call into nothing once the graph is gone.
void GraficaParametrica::sincronizar() {
    enlace_.filtros = campos_.filtros;
    enlace_.apagada = campos_.apagada;
    enlace_.alCambiar = campos_.alCambiar;
    QPointer<GraficaParametrica> yo(this);
    enlace_.alActivar = [yo](const Uuid& id) {
        if (yo) yo->elegir(id);
    };
}

void GraficaParametrica::sondear() {
    // The canvas's rectangle in window coordinates, the ones `tiradorBajo` expects. It goes stale
    // with a scroll, move or resize, so those paths call this again.
    enlace_.marco = QRectF(QPointF(lienzo_->mapTo(lienzo_->window(), QPoint())), QSizeF(lienzo_->size()));
}

void GraficaParametrica::elegir(const Uuid& id) {
    // Choosing the filter that is already active reports nothing, so a drag can call this at each
    // move. The selection itself is not stored here: `activo` asks the owner for it.
    if (activo() == id) return;
    llamarDesdeParametrica(campos_.fijarActivo, std::optional<Uuid>(id));
}

void GraficaParametrica::centrarElActivo() {
    const auto a = activo();
    // Centres by the filter's own frequency rather than its drawn place, so a handle still gliding
    // does not mislead the strip. An id that is not in the list moves nothing.
    for (const auto& f : campos_.filtros)
        if (f.id == a) centrar(mapa().x(f.hz), true);
}

void GraficaParametrica::centrar(double x, bool animado) {
    // `x` is in canvas pixels. Without a scroll area `colocar` alone places the canvas.
    if (area_ != nullptr) desplazador_.centrar(x, animado, 0);
}

GraficaParametrica::Mapa GraficaParametrica::mapa() const {
    // The width is fixed whatever the widget's size, and the height is the canvas's. A range of
    // zero or less becomes 12, because `Mapa` divides by it.
    return {kAncho, static_cast<double>(lienzo_->height()), campos_.pad, campos_.rango > 0 ? campos_.rango : 12};
}

QPointF GraficaParametrica::punto(double hz, double dB) const {
    const Mapa m = mapa();
    // Mapping through the canvas takes the present scroll into account, so the point moves as the
    // strip does.
    return lienzo_->mapTo(this, QPointF(m.x(hz), m.y(dB)));
}

double GraficaParametrica::hzEn(double x) const { return mapa().hz(lienzo_->mapFrom(this, QPointF(x, 0)).x()); }

double GraficaParametrica::dBEn(double y) const { return mapa().dB(lienzo_->mapFrom(this, QPointF(0, y)).y()); }

std::optional<Filtro> GraficaParametrica::filtroEn(QPointF p) const { return frente_->tiradorEn(lienzo_->mapFrom(this, p)); }

// The filter the readout and the keys refer to, with its number from 1. With no selection, or one
// that is not in the list, the first filter stands in; an empty list gives none.
std::optional<std::pair<Filtro, int>> GraficaParametrica::mostrado() const {
    const auto& f = campos_.filtros;
    if (f.empty()) return std::nullopt;
    const auto a = activo();
    for (std::size_t i = 0; i < f.size(); ++i)
        if (a == f[i].id) return std::pair{f[i], static_cast<int>(i) + 1};
    return std::pair{f.front(), 1};
}

QRectF GraficaParametrica::marcoDeLectura() const {
    const auto m = mostrado();
    if (!m) return {};
    const double badge = m->first.medido ? Sobre::medido().tamano().width() : 0;
    const QSizeF t = PiezasDeGrafica::tamanoDeLectura(Sobre::fila(*this), badge);
    // Held 12 px from the right edge, so a longer text moves the left side of the box. The zone
    // captions are laid out around this rectangle.
    return {QPointF(width() - 12 - t.width(), 10), t};
}

std::vector<QString> GraficaParametrica::textosDeLectura() const {
    std::vector<QString> r;
    for (const auto& l : Sobre::fila(*this)) r.push_back(l.texto);
    if (const auto m = mostrado(); m && m->first.medido) r.push_back(Sobre::medido().linea.texto);
    return r;
}

// In a graph of 800 by 400 the box starts at (638, 334), which leaves 12 px to its right and 22 px
// below it.
QRectF GraficaParametrica::marcoDeMiniatura() const { return {width() - 12 - 150.0, height() - 44 - 22.0, 150, 44}; }

QRectF GraficaParametrica::visor() const {
    const double util = 150 - 8;
    // The track is 142 px, the box less 4 px at each side. With half the canvas in view the visor
    // is 71 px long; at position 1 it starts at 75 and ends at 146, right at the inner margin.
    const double largo = util * desplazador_.fraccionVisible();
    return {4 + (util - largo) * visor_->valor(), 0, largo, 44};
}

void GraficaParametrica::colocar() {
    // The canvas is sized first because its front and the ridges take their rectangles from it.
    // The overlay, the overview and the bar are then raised in that order, so the later ones lie
    // on top, and the wheel's frame is taken last, from the finished layout.
    lienzo_->resize(static_cast<int>(kAncho), height());
    frente_->setGeometry(lienzo_->rect());
    cordillera_ = PiezasDeGrafica::ponerCordillera(
        cordillera_, lienzo_,
        QRectF(lienzo_->rect()).adjusted(campos_.pad.x(), 7, -campos_.pad.x(), -7).toRect(), campos_.fuente,
        campos_.espectro);
    if (area_ != nullptr) {
        area_->setGeometry(rect());
    } else {
        // The middle of the canvas shows.
        lienzo_->move(static_cast<int>(std::lround(-(kAncho - width()) / 2)), 0);
    }
    sobre_->setGeometry(rect());
    sobre_->raise();
    miniatura_->setGeometry(marcoDeMiniatura().toRect());
    miniatura_->raise();
    if (barra_ != nullptr) {
        barra_->setGeometry(0, height() - BarraDeDesplazamiento::kAlto, width(), BarraDeDesplazamiento::kAlto);
        barra_->raise();
    }
    sondear();
}

void GraficaParametrica::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    PiezasDeGrafica::pintarMarco(p, QRectF(rect()), this);
}

void GraficaParametrica::resizeEvent(QResizeEvent*) { colocar(); }

bool GraficaParametrica::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lienzo_ &&
        (evento->type() == QEvent::Move || evento->type() == QEvent::Resize || evento->type() == QEvent::Show)) {
        sondear();
        // The zone captions follow the part of each zone in view.
        if (sobre_ != nullptr) sobre_->update(0, 0, width(), kFilaDeZonasDeParametrica);
    }
    // This filter just watches: returning true would keep the event from the canvas itself.
    return false;
}

void GraficaParametrica::keyPressEvent(QKeyEvent* evento) {
    const auto m = mostrado();
    // The keys work on the filter the readout shows, so with no selection they take the first one,
    // which becomes active below. A key with no effect goes on to the base class, which leaves it
    // to the parent.
    const auto nuevo = m && !campos_.apagada ? tecla(m->first, evento->key(), evento->modifiers()) : std::nullopt;
    if (!nuevo) return QWidget::keyPressEvent(evento);
    // The selection is reported before the change. `nuevo` is a copy of its own, so it holds even
    // if either callback replaces the list.
    elegir(nuevo->id);
    llamarDesdeParametrica(campos_.alCambiar, *nuevo);
    // Needed because `fijar` centres on a change of selection alone, while a key may move the same
    // filter out of view.
    centrar(mapa().x(nuevo->hz), true);
    evento->accept();
}

void GraficaParametrica::showEvent(QShowEvent*) {
    sincronizar();
    sondear();
    // Recorded here so that the next `fijar` scrolls for a selection made after showing, not for
    // one that was already there.
    activoVisto_ = activo();
    // The monitor exists while the graph is shown: `hideEvent` deletes it and the next show makes
    // a new one. The null check keeps a repeated show from adding a second.
    if (vigia_ == nullptr && !Retratos::enCurso()) {
        vigia_ = new PiezasDeGrafica::VigiaDeRueda(
            [this](QWidget* receptor, const QWheelEvent& e) {
                // `marco` is in this window's coordinates, so a point from another window would be
                // compared with the wrong places.
                if (receptor->window() != window()) return false;
                sondear();
                // The notches of one gesture stay on its filter while the pointer stays put.
                const QPoint global = e.globalPosition().toPoint();
                std::optional<Filtro> f;
                if (gesto_->sigue(global)) {
                    // The filter is looked up again by its id because the previous notch may have
                    // replaced the list with its new Q. If the filter has been removed, `f` stays
                    // empty and the gesture ends.
                    for (const auto& g : enlace_.filtros)
                        if (g.id == filtroDeLaRueda_) f = g;
                } else {
                    f = enlace_.tiradorBajo(receptor->mapTo(receptor->window(), e.position()));
                }
                const bool usada = f && enlace_.girar(*f, e.pixelDelta(), e.angleDelta());
                if (usada) {
                    filtroDeLaRueda_ = f->id;
                    gesto_->tomar(global);
                } else {
                    // A turn over no handle, or one that `girar` refuses, ends the gesture, and
                    // the next turn searches under the pointer again.
                    gesto_->soltar();
                }
                return usada;
            },
            this);
    }
    if (area_ == nullptr) return;
    // Opens on the middle of the canvas without animation; on the logarithmic scale that is about
    // 566 Hz.
    PiezasDeGrafica::tresVeces(this, "paramétrico", [this] { centrar(kAncho / 2, false); });
}

void GraficaParametrica::hideEvent(QHideEvent*) {
    delete vigia_;
    vigia_ = nullptr;
    // Ends a gesture in course, so a later show does not carry on with its filter.
    gesto_->soltar();
}

QWidget* GraficaParametrica::lienzo() const { return lienzo_; }

QWidget* GraficaParametrica::miniatura() const { return miniatura_; }

void GraficaParametrica::despertar() {
    // There may be no ridges, or ridges without a live view; then there is nothing to wake.
    if (cordillera_ != nullptr && cordillera_->vistaViva() != nullptr) cordillera_->vistaViva()->despertar();
}

}  // namespace zunar
