/*
 * Supplies the parts a scrolling graph is assembled from: the strip's scroll area, animated
 * values, the ridges behind the curve, the painters for frames, labels and readout, and the wheel
 * watch. The painters are free functions that take a painter and the widget its colours are
 * resolved for, and keep no state between calls. The animated values run on springs but jump
 * straight to their target while `Retratos::enCurso()` holds. The readout is measured by one
 * function and painted by another, so both must use the same margins and gaps.
 */
#include "Pantallas/Graficas/PiezasDeGrafica.h"

#include "Dominio/Banda.h"
#include "Negocio/Apariencia.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/AtrapaScroll.h"
#include "SistemaDeDiseno/DesplazadorDeTira.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqCordillera.h"
#include "SistemaDeDiseno/VistaDeCordillera.h"
#include "SistemaDeDiseno/EqInset.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FranjaDeZonas.h"
#include "SistemaDeDiseno/Retratos.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <string>

namespace zunar::PiezasDeGrafica {

QScrollArea* areaDeTira(QWidget* padre, QWidget* contenido, DesplazadorDeTira& desplazador) {
    auto* area = new QScrollArea(padre);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The last selector reaches the viewport's child, which is `contenido` itself, so what lies
    // behind the strip shows through.
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent }"));
    // The content keeps its own size, so it can be wider than the viewport and scroll.
    area->setWidgetResizable(false);
    // The graph around it takes the keys; the area only scrolls.
    area->setFocusPolicy(Qt::NoFocus);
    // The area takes ownership of `contenido` here.
    area->setWidget(contenido);
    new AtrapaScroll(desplazador, contenido);
    return area;
}

// `inicial` is copied first and moved second, which relies on `desde_` being declared before
// `hasta_`. Progress starts at 1, so the curve rests on its initial values.
CurvaAnimada::CurvaAnimada(QWidget* widget, std::vector<double> inicial)
    : desde_{inicial}, hasta_{std::move(inicial)}, progreso_(Fichas::Movimiento::pulgar, widget, 1) {}

// Asking again for the current target changes nothing, so repeated calls do not restart the
// motion.
void CurvaAnimada::ir(const std::vector<double>& destino) {
    if (destino == hasta_.valores) return;
    if (Retratos::enCurso()) {
        saltar(destino);
        return;
    }
    // The drawn curve must be read before `hasta_` and the progress change. A new target in
    // mid-motion then departs from what is on screen, without a jump.
    desde_.valores = valor();
    hasta_.valores = destino;
    progreso_.saltar(0);
    progreso_.ir(1);
}

// Returns early only at rest: a curve still moving towards these same values has to be cut short.
void CurvaAnimada::saltar(const std::vector<double>& valores) {
    if (valores == hasta_.valores && !progreso_.enMarcha()) return;
    desde_.valores = valores;
    hasta_.valores = valores;
    progreso_.saltar(1);
}

// At rest the target is returned as stored, with no blending, so the end values are exact.
std::vector<double> CurvaAnimada::valor() const {
    if (!progreso_.enMarcha()) return hasta_.valores;
    return VectorAnimable::entre(desde_, hasta_, progreso_.valor()).valores;
}

void PosicionDelVisor::seguir(double posicion) {
    if (Retratos::enCurso())
        t_.saltar(posicion);
    else
        t_.ir(posicion);
}

// Runs `accion` after 0, 150 and 450 ms, so it must bear repeating; only the last run leaves a
// trace. Destroying `dueno` cancels the pending runs. `quien` is copied into a string at once,
// because the pointer may not last until the last run.
void tresVeces(QObject* dueno, const char* quien, const std::function<void()>& accion) {
    QTimer::singleShot(0, dueno, accion);
    QTimer::singleShot(150, dueno, accion);
    QTimer::singleShot(450, dueno, [accion, traza = std::string(quien) + ": centrada"] {
        accion();
        Sonda::rastrear(traza);
    });
}

// Creates, updates or deletes the ridges. The caller must replace its pointer with the result,
// since `actual` is deleted when there is no intensity, or neither a source nor any rows.
EqCordillera* ponerCordillera(EqCordillera* actual, QWidget* padre, const QRect& marco, Analizador* fuente,
                              const std::optional<std::vector<std::vector<double>>>& espectro) {
    const auto intensidad = EqCordillera::intensidadDe(Apariencia::compartida().cordillera());
    const bool filas = espectro && !espectro->empty();
    if (!intensidad || (fuente == nullptr && !filas)) {
        delete actual;
        return nullptr;
    }
    EqCordillera::Campos c;
    c.capas = 9;
    c.semilla = 7;
    // A live source wins: `espectro` is used only without one.
    if (fuente == nullptr) c.crestas = espectro;
    const auto& f = Banda::frecuencias();
    c.frecuencias = std::vector<double>(f.begin(), f.end());
    c.fuente = fuente;
    c.intensidad = *intensidad;
    if (actual == nullptr) {
        actual = new EqCordillera(c, padre);
        actual->setObjectName(QStringLiteral("cordillera"));
        // Sent beneath its siblings once, on creation; later updates leave the stacking alone.
        actual->lower();
        actual->show();
    } else {
        actual->fijar(c);
    }
    actual->setGeometry(marco);
    // Live, the view inside draws and this paints nothing under it.
    VistaDeCordillera::pintaNada(*actual, fuente != nullptr);
    return actual;
}

void pintarRejilla(QPainter& p, const QPainterPath& lineas, Color color, const QWidget* w) {
    p.strokePath(lineas, QPen(color.en(w), 1));
}

// Painted from back to front: a faint fill, a wide 7-px halo, then the 2.4-px line on top of it.
void pintarZona(QPainter& p, const QPainterPath& area, const QPainterPath& linea, Color color, const QWidget* w) {
    p.fillPath(area, color.conOpacidad(0.1).en(w));
    p.strokePath(linea, QPen(color.conOpacidad(0.22).en(w), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(linea, QPen(color.en(w), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The border is inset by half a pixel so its 1-px stroke stays inside the box: for a box from 0 to
// 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 1 and 99 to 100. The radius
// shrinks by the same half, keeping the corners concentric.
void pintarCaja(QPainter& p, const QRectF& caja, double opacidad, const QWidget* w) {
    QPainterPath forma;
    forma.addRoundedRect(caja, 6, 6);
    p.fillPath(forma, Fichas::panel.conOpacidad(opacidad).en(w));
    QPainterPath borde;
    borde.addRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);
    p.strokePath(borde, QPen(Fichas::filete2.en(w), 1));
}

// `forma` is asked twice per zone: with true for the path to fill, with false for the one to
// stroke.
void pintarFondoDeMiniatura(QPainter& p, const QRectF& caja, bool apagada,
                            const std::function<QPainterPath(Banda::Zona, bool)>& forma, const QWidget* w) {
    pintarCaja(p, caja, 0.92, w);
    for (const Banda::Zona z : Banda::zonas) {
        const Color color = FranjaDeZonas::color(z, apagada);
        p.fillPath(forma(z, true), color.conOpacidad(0.14).en(w));
        p.strokePath(forma(z, false), QPen(color.en(w), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
}

void pintarVisor(QPainter& p, const QRectF& visor, const QWidget* w) {
    QPainterPath v;
    v.addRoundedRect(visor.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.fillPath(v, Fichas::texto.conOpacidad(0.06).en(w));
    p.strokePath(v, QPen(Fichas::texto.conOpacidad(0.16).en(w), 1));
}

void pintarMarco(QPainter& p, const QRectF& caja, const QWidget* w) {
    pintarCapas(p, caja, EqInset::modelo(false, kRadioDelMarco, true), w);
}

// Centres the view on the touched point. With `largo` 1408 and a 400-px viewport, a touch halfway
// gives 704 - 200 = 504. `ancho` must exceed both margins together, or the division fails. Without
// a scroll area the point goes to the left edge.
void irDesdeMiniatura(DesplazadorDeTira& desplazador, double x, double ancho, double largo) {
    const double t = std::clamp((x - kMargenDeMiniatura.x()) / (ancho - 2 * kMargenDeMiniatura.x()), 0.0, 1.0);
    QScrollArea* a = desplazador.scroll();
    const double visible = a != nullptr ? a->viewport()->width() : 0;
    desplazador.ir(t * largo - visible / 2, false);
}

namespace {
LineaDeTexto rotuloDeYDeGrafica(const QString& texto) { return {texto, Fichas::Tipo::cifras(9.5), Fichas::texto3}; }
}  // namespace

RotulosDeY rotulosDeY(double arriba, double cero, double abajo) {
    return {{QStringLiteral("+12"), arriba}, {QStringLiteral("0"), cero}, {QStringLiteral("\u221212"), abajo}};
}

// The box is 3 px wider than the text and centred vertically on `y`. A 20 × 12 text centred at x
// 30, y 100 gives a 23-px box with its corner at (18.5, 94).
QRectF marcoDeRotuloDeY(const QString& texto, double y, double x, Qt::Alignment alineacion) {
    const QSize t = rotuloDeYDeGrafica(texto).tamano();
    const QSizeF tamano(t.width() + 3.0, static_cast<double>(t.height()));
    const double izquierda = alineacion.testFlag(Qt::AlignHCenter) ? x - tamano.width() / 2 : x;
    return {QPointF(izquierda, y - tamano.height() / 2), tamano};
}

void pintarRotulosDeY(QPainter& p, const RotulosDeY& rotulos, double x, Qt::Alignment alineacion, const QWidget* w) {
    for (const auto& [texto, y] : rotulos) {
        const QRectF marco = marcoDeRotuloDeY(texto, y, x, alineacion);
        // The background covers whatever was painted beneath, so labels go after the grid.
        p.fillRect(marco, Fichas::inset.en(w));
        rotuloDeYDeGrafica(texto).pintar(p, marco.adjusted(0, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, w);
    }
}

std::vector<LineaDeTexto> filaDeLectura(const QString& rotulo, const QString& nombre, const QString& valor,
                                        Color color) {
    EqCap::Campos cap;
    cap.texto = rotulo;
    cap.color = Fichas::texto3;
    cap.tamano = 10;
    return {EqCap::modelo(cap),
            {nombre, Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi), Fichas::texto},
            {valor, Fichas::Tipo::cifras(12), color}};
}

// Widths plus 8 px between items, 10 px at each side and 6 px above and below. Texts 30, 60 and 40
// wide and 15 high give 130 + 16 + 20 = 166 by 27; an `extra` of 14 adds its own gap, making 188.
QSizeF tamanoDeLectura(const std::vector<LineaDeTexto>& fila, double extra) {
    double ancho = 0;
    int alto = 0;
    for (const auto& l : fila) {
        const QSize t = l.tamano();
        ancho += t.width();
        alto = std::max(alto, t.height());
    }
    if (extra > 0) ancho += extra + 8;
    if (!fila.empty()) ancho += 8.0 * static_cast<double>(fila.size() - 1);
    return {ancho + 20, alto + 12.0};
}

// Returns where an extra item would start, its gap already included. For the widths 30, 60 and 40
// in a box at 0 that is 164; a 14-px extra ends at 178, leaving the 10-px margin of the 188.
double pintarLectura(QPainter& p, const QRectF& caja, const std::vector<LineaDeTexto>& fila, const QWidget* w) {
    pintarCaja(p, caja, 1, w);
    double x = caja.left() + 10;
    for (const auto& l : fila) {
        const QSize t = l.tamano();
        l.pintar(p, QRectF(x, caja.top() + 6, t.width(), caja.height() - 12), Qt::AlignLeft | Qt::AlignVCenter, w);
        x += t.width() + 8;
    }
    return x;
}

Pintura::Pintura(QWidget* padre, const QString& nombre, Pintar pintar, bool tocable)
    : QWidget(padre), pintar_(std::move(pintar)) {
    setObjectName(nombre);
    // Unless `tocable`, mouse events pass through to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !tocable);
}

void Pintura::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The exposed region goes along so that `pintar_` can limit its work to it.
    pintar_(p, evento->region());
}

// `dueno` owns the timer and is the context of the connection, so `alReposar` cannot run after it
// is gone.
GestoDeRueda::GestoDeRueda(QObject* dueno, std::function<void()> alReposar) : reposo_(new QTimer(dueno)) {
    reposo_->setSingleShot(true);
    reposo_->setInterval(kReposo);
    QObject::connect(reposo_, &QTimer::timeout, dueno, std::move(alReposar));
}

void GestoDeRueda::tomar(QPoint global) {
    donde_ = global;
    enCurso_ = true;
    // Starting a running timer restarts it, so the gesture ends only `kReposo` after its last
    // step.
    reposo_->start();
}

// Already false inside `alReposar`, since a single-shot timer stops before it signals.
bool GestoDeRueda::girando() const { return reposo_->isActive(); }

VigiaDeRueda::VigiaDeRueda(Girar girar, QObject* padre) : QObject(padre), girar_(std::move(girar)) {
    // Filtering on the application shows wheel events before their target gets them, so `qApp`
    // must exist by now.
    qApp->installEventFilter(this);
}

VigiaDeRueda::~VigiaDeRueda() { qApp->removeEventFilter(this); }

// Both checks must precede the casts, as wheel events also reach window objects that are not
// widgets. Returning true from `girar_` keeps the event from its target.
bool VigiaDeRueda::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::Wheel || !objeto->isWidgetType()) return false;
    return girar_(static_cast<QWidget*>(objeto), *static_cast<QWheelEvent*>(evento));
}

}  // namespace zunar::PiezasDeGrafica
