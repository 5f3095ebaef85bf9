#include "SistemaDeDiseno/VistaDeCordillera.h"

#include "Nucleo/DSP/Analizador.h"
#include "Nucleo/DSP/CrestasEnCalma.h"
#include "Plataforma/Reloj.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqCordillera.h"
#include "SistemaDeDiseno/LineaFina.h"
#include "SistemaDeDiseno/PinturaGuardada.h"
#include "SistemaDeDiseno/RellenoEnFranjas.h"
#include "SistemaDeDiseno/RitmoALaVista.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QSemaphore>
#include <QThreadPool>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <cstring>
#include <typeinfo>
#include <unordered_set>

#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zunar {

VistaDeCordillera::VistaDeCordillera(QWidget* padre)
    : QWidget(padre), enlace_(new RitmoALaVista(this, [this] { cuadro(); })) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

VistaDeCordillera::~VistaDeCordillera() = default;

void VistaDeCordillera::fijar(Analizador* fuente, int capas, std::optional<std::vector<double>> frecuencias,
                              double intensidad) {
    fuente_ = fuente;
    capas_ = capas;
    campos_.frecuencias = std::move(frecuencias);
    if (!campos_.crestas) campos_.crestas.emplace();
    intensidad_ = intensidad;
    enlace_->querer(fuente_ != nullptr);
}

bool VistaDeCordillera::enMarcha() const { return enlace_->enMarcha(); }

double VistaDeCordillera::ahora() {
    return std::chrono::duration<double>(Reloj::actual().monotono().time_since_epoch()).count();
}

void VistaDeCordillera::despertar() {
    if (fuente_ == nullptr || enlace_->enMarcha()) return;
    if (!crestasEnCalma(fuente_->crestas(ahora(), capas_, 0.1))) enlace_->despertar();
}

namespace {

// Strokes the lines into `imagen` after clearing `caja`, on a thread of Qt's pool when one is free
// (there the raster engine does not split the spans again), waiting for it.
void trazarCordilleraEnElGrupo(QImage& imagen, const QRect& caja, const std::vector<EqCordillera::Trazo>& lineas,
                               const std::vector<QPen>& plumas) {
    const auto trazar = [&] {
        QPainter p(&imagen);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(caja, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::Antialiasing);
        for (std::size_t i = 0; i < lineas.size(); ++i) p.strokePath(lineas[i].camino, plumas[i]);
    };
    QSemaphore hecho;
    if (QThreadPool::globalInstance()->tryStart([&] {
            trazar();
            hecho.release();
        })) {
        hecho.acquire();
    } else {
        trazar();
    }
}

// Whether a stretch of a line reaches the columns from x0 to x1, widened by the pen.
bool alcanza(const Suave::Tramo& t, double x0, double x1) {
    const double a = t.inicio.x(), b = t.fin.x();
    return std::max(a, b) + 2 >= x0 && std::min(a, b) - 2 <= x1;
}

// What a frame's stretch is to the part of the view asked for, found once a frame for every stretch
// of every line, in their order.
enum class Alcance : std::uint8_t {
    omitido,  // a path leaves it out
    fuera,    // it does not reach the columns asked for
    dentro,
};

// Each stretch of a line that reaches the columns from x0 to x1 (inside those its alcance found),
// with whether it starts a run of such stretches (one a path leaves out breaks no run): a graph
// wider than its window draws only what can be seen.
template <typename Cada>
void cadaTramoALaVista(const std::vector<Suave::Tramo>& tramos, const Alcance* alcance, double x0, double x1,
                       Cada&& cada) {
    bool seguido = false;
    for (std::size_t k = 0; k < tramos.size(); ++k) {
        if (alcance[k] == Alcance::omitido) continue;
        const Suave::Tramo& t = tramos[k];
        if (alcance[k] == Alcance::fuera || !alcanza(t, x0, x1)) {
            seguido = false;
            continue;
        }
        cada(t, !seguido);
        seguido = true;
    }
}

QPainterPath tramosEntre(const std::vector<Suave::Tramo>& tramos, const Alcance* alcance, double x0, double x1) {
    QPainterPath r;
    cadaTramoALaVista(tramos, alcance, x0, x1, [&](const Suave::Tramo& t, bool empieza) {
        if (empieza) r.moveTo(t.inicio);
        r.cubicTo(t.control1, t.control2, t.fin);
    });
    return r;
}

// The least and greatest x and y of a stretch's four points, as pairs (x, y): as
// std::min(std::min(inicio, control1), std::min(control2, fin)) and the same with std::max would
// give them, coordinate by coordinate. With SSE2 both coordinates at once: the compiler keeps
// those chains as one coordinate at a time.
using Par = std::array<double, 2>;
inline void extremos(const Suave::Tramo& t, Par& menor, Par& mayor) {
#if defined(__SSE2__)
    // A QPointF is its x and y side by side.
    const auto par = [](const QPointF& p) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        return _mm_loadu_pd(reinterpret_cast<const double*>(&p));
    };
    const __m128d a = par(t.inicio), b = par(t.control1), c = par(t.control2), d = par(t.fin);
    // std::min(p, q) is _mm_min_pd(q, p) and std::max(p, q) is _mm_max_pd(q, p), ties and signed
    // zeros included.
    _mm_storeu_pd(menor.data(), _mm_min_pd(_mm_min_pd(d, c), _mm_min_pd(b, a)));
    _mm_storeu_pd(mayor.data(), _mm_max_pd(_mm_max_pd(d, c), _mm_max_pd(b, a)));
#else
    menor[0] = std::min(std::min(t.inicio.x(), t.control1.x()), std::min(t.control2.x(), t.fin.x()));
    menor[1] = std::min(std::min(t.inicio.y(), t.control1.y()), std::min(t.control2.y(), t.fin.y()));
    mayor[0] = std::max(std::max(t.inicio.x(), t.control1.x()), std::max(t.control2.x(), t.fin.x()));
    mayor[1] = std::max(std::max(t.inicio.y(), t.control1.y()), std::max(t.control2.y(), t.fin.y()));
#endif
}

// A box's least (x, y) and greatest (x, y) widened to take in another's.
inline void unirExtremos(Par& menor, Par& mayor, const Par& otroMenor, const Par& otroMayor) {
#if defined(__SSE2__)
    _mm_storeu_pd(menor.data(), _mm_min_pd(_mm_loadu_pd(otroMenor.data()), _mm_loadu_pd(menor.data())));
    _mm_storeu_pd(mayor.data(), _mm_max_pd(_mm_loadu_pd(otroMayor.data()), _mm_loadu_pd(mayor.data())));
#else
    for (std::size_t i = 0; i < 2; ++i) {
        menor[i] = std::min(menor[i], otroMenor[i]);
        mayor[i] = std::max(mayor[i], otroMayor[i]);
    }
#endif
}

// Where the lines run inside `limite`: for each stretch between two of their points, from the
// highest to the lowest Bézier point of every line there (a cubic stays inside its points), widened
// by the pen and its antialiased edge. Far less than their bounding box, so most controls over the
// graph are not repainted with them. What each stretch is to `limite` goes into `alcance`.
void zonaDeLasCrestas(const std::vector<EqCordillera::Linea>& lineas, const QRect& limite,
                      std::vector<Alcance>& alcance, std::vector<QRect>& cajas) {
    // By the stretch's x range; the lines share their x points, so a few dozen, kept between frames.
    // Each keeps the ends its key was found from: a stretch with those same ends has that key, without
    // the floor and ceiling that cost a third of this walk.
    struct Caja {
        std::pair<int, int> clave;
        double desde, hasta;
        Par menor, mayor;
    };
    thread_local std::vector<Caja> tramos;
    tramos.clear();
    alcance.clear();
    for (const auto& l : lineas) {
        // A line's stretches run left to right like the boxes: its next box is nearly always the next one.
        std::size_t siguiente = 0;
        for (const Suave::Tramo& t : l.tramos) {
            if (Suave::omitido(t)) {
                alcance.push_back(Alcance::omitido);
                continue;
            }
            if (!alcanza(t, limite.left(), limite.right() + 1)) {
                alcance.push_back(Alcance::fuera);
                continue;
            }
            alcance.push_back(Alcance::dentro);
            Par menor, mayor;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
            extremos(t, menor, mayor);
            const bool mismosExtremos = siguiente < tramos.size() && tramos[siguiente].desde == t.inicio.x() &&
                                        tramos[siguiente].hasta == t.fin.x();
            const std::pair<int, int> clave =
                mismosExtremos ? tramos[siguiente].clave : std::pair{qFloor(t.inicio.x()), qCeil(t.fin.x())};
            if (siguiente >= tramos.size() || tramos[siguiente].clave != clave) {
                const auto donde = std::lower_bound(tramos.begin(), tramos.end(), clave,
                                                    [](const Caja& e, const auto& k) { return e.clave < k; });
                siguiente = static_cast<std::size_t>(donde - tramos.begin());
                if (donde == tramos.end() || donde->clave != clave) {
                    tramos.insert(donde, {clave, t.inicio.x(), t.fin.x(), menor, mayor});
                    ++siguiente;
                    continue;
                }
            }
            Caja& caja = tramos[siguiente++];
            unirExtremos(caja.menor, caja.mayor, menor, mayor);
        }
    }
    // Four neighbouring stretches share one box: a repaint of a few dozen rectangles rather than
    // a hundred or more (each one a clip, a copy per layer and a put to the window system) for a
    // little more area.
    constexpr std::size_t kPorCaja = 4;
    cajas.clear();
    for (std::size_t i = 0; i < tramos.size(); i += kPorCaja) {
        Caja caja = tramos[i];
        for (std::size_t k = i + 1; k < std::min(i + kPorCaja, tramos.size()); ++k)
            unirExtremos(caja.menor, caja.mayor, tramos[k].menor, tramos[k].mayor);
        const QRect r =
            QRectF(QPointF(caja.menor[0] - 2, caja.menor[1] - 2), QPointF(caja.mayor[0] + 2, caja.mayor[1] + 2))
                .toAlignedRect() &
            limite;
        if (!r.isEmpty()) cajas.push_back(r);
    }
}

}  // namespace

QRegion VistaDeCordillera::zonaDe(const std::vector<EqCordillera::Linea>& lineas, const QRect& limite) {
    std::vector<QRect> cajas;
    cajasDe(lineas, limite, cajas);
    return unir(cajas);
}

void VistaDeCordillera::cajasDe(const std::vector<EqCordillera::Linea>& lineas, const QRect& limite,
                                std::vector<QRect>& cajas) {
    std::vector<Alcance> alcance;
    zonaDeLasCrestas(lineas, limite, alcance, cajas);
}

QRegion VistaDeCordillera::unir(std::vector<QRect>& cajas) {
    std::erase_if(cajas, [](const QRect& r) { return r.isEmpty(); });
    if (cajas.size() <= 1) return cajas.empty() ? QRegion() : QRegion(cajas.front());
    // Cut into bands at every top and bottom; in each band the boxes across it, left to right,
    // touching ones joined, and a band with the same columns as the one right above it joins that
    // one: the rectangles QRegion keeps for their union, handed to it at once.
    std::sort(cajas.begin(), cajas.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    thread_local std::vector<int> bordes;
    thread_local std::vector<QRect> bandas;
    bordes.clear();
    bandas.clear();
    for (const QRect& r : cajas) {
        bordes.push_back(r.top());
        bordes.push_back(r.bottom() + 1);
    }
    std::sort(bordes.begin(), bordes.end());
    bordes.erase(std::unique(bordes.begin(), bordes.end()), bordes.end());
    std::size_t anterior = 0, enLaAnterior = 0;  // the last band kept: its first rectangle and how many
    int finDeLaAnterior = 0;                     // the row under it
    for (std::size_t i = 0; i + 1 < bordes.size(); ++i) {
        const int arriba = bordes[i], abajo = bordes[i + 1] - 1;
        const std::size_t desde = bandas.size();
        for (const QRect& r : cajas) {
            if (r.top() > arriba || r.bottom() < arriba) continue;
            if (bandas.size() > desde && r.left() <= bandas.back().right() + 1) {
                if (r.right() > bandas.back().right()) bandas.back().setRight(r.right());
            } else {
                bandas.emplace_back(QPoint(r.left(), arriba), QPoint(r.right(), abajo));
            }
        }
        const std::size_t cuantas = bandas.size() - desde;
        if (cuantas == 0) continue;
        const auto mismasColumnas = [](const QRect& a, const QRect& b) {
            return a.left() == b.left() && a.right() == b.right();
        };
        if (desde > 0 && arriba == finDeLaAnterior && cuantas == enLaAnterior &&
            std::equal(bandas.begin() + static_cast<std::ptrdiff_t>(desde), bandas.end(),
                       bandas.begin() + static_cast<std::ptrdiff_t>(anterior), mismasColumnas)) {
            for (std::size_t k = anterior; k < desde; ++k) bandas[k].setBottom(abajo);
            bandas.resize(desde);
        } else {
            anterior = desde;
            enLaAnterior = cuantas;
        }
        finDeLaAnterior = abajo + 1;
    }
    QRegion zona;
    zona.setRects(bandas.data(), static_cast<int>(bandas.size()));
    return zona;
}

QRect VistaDeCordillera::aLaVista() const {
    // Not shown (rendered into a picture): all of it.
    if (!isVisible()) return rect();
    // Inside every parent (a graph wider than its window scrolls). Qt's visible region also takes
    // out what lies over it, a walk through the window's widgets that costs more than it saves.
    QRect r = rect();
    QPoint donde;
    for (const QWidget* w = this; !w->isWindow() && w->parentWidget() != nullptr; w = w->parentWidget()) {
        donde -= w->pos();
        r &= QRect(donde, w->parentWidget()->size());
    }
    return r;
}

void VistaDeCordillera::preparar(const QRect& pedido) {
    zona_ = QRegion();
    cajas_.clear();
    preparada_ = pedido;
    finas_ = false;
    enLaImagen_ = false;
    const double t = ahora();
    fuente_->medirAhora(t);
    fuente_->crestas(t, capas_, 0.1, filas_);
    if (filas_.empty()) return;
    // Silence drawn once more looks the same: nothing needs a frame until sound comes back.
    if (crestasEnCalma(filas_)) enlace_->descansar();
    // The rows go into the lines' fields in the room they had the frame before.
    campos_.capas = capas_;
    campos_.intensidad = intensidad_;
    auto& crestas = *campos_.crestas;
    crestas.resize(filas_.size());
    for (std::size_t i = 0; i < filas_.size(); ++i) {
        const auto& f = filas_[i];
        // A silent row would be a flat line across the graph's lower part: it keeps its place among
        // the layers but draws nothing.
        if (filaEnCalma(f))
            crestas[i].clear();
        else
            crestas[i].assign(f.begin(), f.end());
    }
    EqCordillera::lineas(campos_, QRectF(rect()), QPointF(), lineas_);
    const auto& lineas = lineas_;
    thread_local std::vector<Alcance> alcance;
    zonaDeLasCrestas(lineas, pedido & rect(), alcance, cajas_);
    zona_ = unir(cajas_);
    if (zona_.isEmpty()) return;
    const qreal escala = devicePixelRatioF();
    // At one device pixel per point the lines are one pixel wide (a quarter of a pixel thinner
    // than the static drawing's pen): drawn straight into the picture, a few pixels a column, where
    // Qt's antialiased stroke costs a millisecond or two a frame. Here they are only flattened;
    // the paint draws them. On a denser screen Qt strokes the lines at their width.
    if (escala < 1.5) {
        const QRect caja = zona_.boundingRect();
        const auto aspecto = AspectoDeVentana::de(this);
        // Each run of stretches that can be seen, flattened straight from its stretches to the
        // points the path of them would give.
        cuantosTrozos_ = 0;
        const Alcance* suyo = alcance.data();
        for (const auto& l : lineas) {
            const QColor color = EqCordillera::color(intensidad_, l.opacidad).en(aspecto);
            cadaTramoALaVista(l.tramos, suyo, caja.left(), caja.right() + 1, [&](const Suave::Tramo& t, bool empieza) {
                if (empieza) {
                    if (cuantosTrozos_ == trozos_.size()) {
                        trozos_.emplace_back();
                        coloresDeTrozos_.emplace_back();
                    }
                    QPolygonF& trozo = trozos_[cuantosTrozos_];
                    coloresDeTrozos_[cuantosTrozos_] = color;
                    ++cuantosTrozos_;
                    trozo.clear();
                    trozo.append(t.inicio * escala);
                }
                Suave::aplanar(t, escala, trozos_[cuantosTrozos_ - 1]);
            });
            suyo += l.tramos.size();
        }
        finas_ = true;
        return;
    }
    ajustarLaImagen();
    const QRect caja = zona_.boundingRect();
    std::vector<EqCordillera::Trazo> trazos;
    std::vector<QPen> plumas;
    const Alcance* suyo = alcance.data();
    for (const auto& l : lineas) {
        trazos.push_back({tramosEntre(l.tramos, suyo, caja.left(), caja.right() + 1), l.opacidad});
        suyo += l.tramos.size();
        plumas.push_back(EqCordillera::pluma(intensidad_, l.opacidad, Qt::RoundCap, this));
    }
    trazarCordilleraEnElGrupo(imagen_, caja, trazos, plumas);
    enLaImagen_ = true;
}

qreal VistaDeCordillera::ajustarLaImagen() {
    const qreal escala = devicePixelRatioF();
    const QSize tamano(qCeil(width() * escala), qCeil(height() * escala));
    if (imagen_.size() != tamano || imagen_.devicePixelRatio() != escala) {
        imagen_ = QImage(tamano, QImage::Format_ARGB32_Premultiplied);
        imagen_.setDevicePixelRatio(escala);
    }
    return escala;
}

void VistaDeCordillera::trazarTrozos(QImage& destino, const QRect& limite, QPoint origen) const {
    for (std::size_t i = 0; i < cuantosTrozos_; ++i)
        if (trozos_[i].size() > 1) trazarLineaFina(destino, trozos_[i], coloresDeTrozos_[i], limite, origen);
}

void VistaDeCordillera::cuadro() {
    if (fuente_ == nullptr || !isVisible()) return;
    preparar(aLaVista());
    // Painted for another reason before the next frame, the view shows these same lines.
    fresca_ = true;
    // Its boxes and those shown since, united at once rather than region with region.
    sucias_.insert(sucias_.end(), cajas_.begin(), cajas_.end());
    const QRegion zona = unir(sucias_);
    sucias_.assign(cajas_.begin(), cajas_.end());
    if (!pintarDirecto(zona)) update(zona);
}

void VistaDeCordillera::fijarFondo(QWidget* base, CopiarFondo copiar) {
    base_ = base;
    copiarFondo_ = std::move(copiar);
}

namespace {

// The widgets that said they paint nothing (main thread only): a set, since a property is looked up
// by name through all of QWidget's every frame.
std::unordered_set<const QWidget*>& queNoPintan() {
    static std::unordered_set<const QWidget*> conjunto;
    return conjunto;
}

// The widget among a parent's children, found by its flag rather than through the meta-object
// (a frame looks at every child of every level up to the window).
const QWidget* comoWidget(const QObject* o) { return o->isWidgetType() ? static_cast<const QWidget*>(o) : nullptr; }

// Whether Qt's paint of `w` leaves the window's picture as it was: no background of its own, no
// effect, and a paint event that draws nothing (a plain QWidget, or one that says so).
bool noPinta(const QWidget& w) {
    if (w.autoFillBackground() || w.testAttribute(Qt::WA_StyledBackground) || w.graphicsEffect() != nullptr)
        return false;
    // By its type, not its meta-object: a subclass without Q_OBJECT has QWidget's.
    return typeid(w) == typeid(QWidget) || queNoPintan().contains(&w);
}

}  // namespace

void VistaDeCordillera::pintaNada(QWidget& widget, bool sinPintura) {
    if (!sinPintura) {
        queNoPintan().erase(&widget);
        return;
    }
    if (queNoPintan().insert(&widget).second)
        QObject::connect(&widget, &QObject::destroyed, [w = &widget] { queNoPintan().erase(w); });
}

bool VistaDeCordillera::soloCapasGuardadas(const QRegion& zona) {
    // Every frame, between much other work: what it reads of each widget is mostly out of the
    // caches, so it reads each once and takes no memory (kept between frames, main thread only).
    encima_.clear();
    QWidget* ventana = window();
    const QWidget* base = base_.data();
    if (base == nullptr || base->isHidden() || base->parentWidget() == nullptr) return false;
    // The widgets that hold the base up to its window, and where its (0, 0) falls there.
    thread_local std::vector<const QWidget*> sobreLaBase;
    sobreLaBase.clear();
    QPoint enLaVentana;
    const QWidget* suya = base;
    for (; !suya->isWindow() && suya->parentWidget() != nullptr; suya = suya->parentWidget()) {
        enLaVentana += suya->pos();
        if (suya != base) sobreLaBase.push_back(suya);
    }
    if (suya != ventana) return false;
    // The base paints all of it, and nothing of its own lies over it. Mostly the strips' box lies in
    // its rectangle or in one rectangle of its mask: no region to make.
    const QRect caja = zona.boundingRect();
    const QRect enLaBase = caja.translated(-enLaVentana);
    if (const QRegion mascara = base->mask(); mascara.isEmpty()) {
        if (!zona.isEmpty() && !QRect(QPoint(), base->size()).contains(enLaBase)) return false;
    } else if (std::none_of(mascara.begin(), mascara.end(), [&](const QRect& r) { return r.contains(enLaBase); }) &&
               !zona.subtracted(mascara.translated(enLaVentana)).isEmpty()) {
        return false;
    }
    for (const QObject* o : base->children())
        if (const auto* h = comoWidget(o); h != nullptr && !h->isHidden() && !h->isWindow()) return false;
    // From the window down to the view: where each one's (0, 0) falls and what of it can be seen.
    struct Nivel {
        QWidget* widget;
        QPoint origen;
        QRect visible;
    };
    thread_local std::vector<Nivel> cadena;
    cadena.clear();
    for (QWidget* w = this; w != ventana; w = w->parentWidget()) {
        if (w == nullptr || w->isHidden()) return false;
        cadena.push_back({w, QPoint(), QRect()});
    }
    QRect recorte(QPoint(), ventana->size());
    QPoint origen;
    for (auto i = cadena.rbegin(); i != cadena.rend(); ++i) {
        origen += i->widget->pos();
        recorte &= QRect(origen, i->widget->size());
        i->origen = origen;
        i->visible = recorte;
    }
    // What Qt paints of `w` and the widgets it holds, over the zone, inside its parent's `visible`.
    const auto encima = [&](const auto& yo, const QWidget& w, QPoint delPadre, const QRect& visible) -> bool {
        if (w.isHidden() || w.isWindow()) return true;
        const QPoint suyo = delPadre + w.pos();
        const QRect aLaVista = QRect(suyo, w.size()) & visible;
        if (!aLaVista.intersects(caja) || !zona.intersects(aLaVista)) return true;
        if (!w.mask().isEmpty() || w.graphicsEffect() != nullptr) return false;
        if (const PinturaGuardada* pintura = PinturaGuardada::de(w)) {
            encima_.push_back({&w, pintura, suyo, aLaVista});
        } else if (!noPinta(w)) {
            return false;
        }
        for (const QObject* o : w.children())
            if (const auto* h = comoWidget(o); h != nullptr && !yo(yo, *h, suyo, aLaVista)) return false;
        return true;
    };
    // Up from the view: at each level its parent's other children, those painted after it over the
    // zone, and until the base those painted before it (and the parent itself, painted first).
    bool debajo = true;
    for (std::size_t k = 0; k < cadena.size(); ++k) {
        const QWidget* w = cadena[k].widget;
        const QWidget* padre = w->parentWidget();
        const QRect delPadre = k + 1 < cadena.size() ? cadena[k + 1].visible : QRect(QPoint(), ventana->size());
        const QPoint origenDelPadre = k + 1 < cadena.size() ? cadena[k + 1].origen : QPoint();
        const QObjectList& hijos = padre->children();
        const auto donde = static_cast<int>(hijos.indexOf(const_cast<QWidget*>(w)));
        if (debajo) {
            for (int j = donde - 1; j >= 0 && debajo; --j) {
                const auto* h = comoWidget(hijos[j]);
                if (h == nullptr) continue;
                if (h == base) {
                    debajo = false;
                } else if (std::find(sobreLaBase.begin(), sobreLaBase.end(), h) != sobreLaBase.end()) {
                    return false;
                } else {
                    // Painted between the base and the view: it must leave the picture as it was.
                    const std::size_t antes = encima_.size();
                    if (!encima(encima, *h, origenDelPadre, delPadre) || encima_.size() != antes) return false;
                }
            }
            if (debajo && !noPinta(*padre)) return false;
        }
        for (auto j = static_cast<qsizetype>(donde) + 1; j < hijos.size(); ++j)
            if (const auto* h = comoWidget(hijos[j]); h != nullptr && !encima(encima, *h, origenDelPadre, delPadre))
                return false;
    }
    return !debajo;
}

bool VistaDeCordillera::pintarDirecto(const QRegion& zona) {
    // Only the one-pixel lines.
    if (!finas_ || !copiarFondo_ || base_ == nullptr || zona.isEmpty()) return false;
    QWidget* ventana = window();
    const QPoint enLaVentana = mapTo(ventana, QPoint());
    const QRegion aPintar = zona.translated(enLaVentana);
    if (PuestaDirecta::imagenDe(*ventana, aPintar) == nullptr || !soloCapasGuardadas(aPintar)) return false;
    // The server has read the last put when it answered the request asked after it, and nothing
    // else was put over the view since: only frames of its own (a paint of Qt's over the view goes
    // through its paintEvent, unless an opaque widget hides it there) with the view where they drew
    // it (a scroll may move pixels Qt keeps on the server).
    const QRect lugar(enLaVentana, size());
    const bool opaca = std::any_of(encima_.begin(), encima_.end(), [](const Capa& c) {
        return c.widget->testAttribute(Qt::WA_OpaquePaintEvent) || c.widget->autoFillBackground();
    });
    if (soloDirectos_ && lugar != lugar_) {
        // Moved in the window: Qt repaints all of it once, and the frames go on from there.
        soloDirectos_ = false;
        update();
        return true;
    }
    QImage* imagen = puesta_.empezar(*ventana, aPintar, soloDirectos_ && lugar == lugar_ && !opaca);
    const bool hecho = imagen != nullptr && copiarFondo_(*imagen, base_->mapTo(ventana, QPoint()), aPintar);
    if (hecho) {
        // As Qt would: the base, the lines, then each kept picture over them inside its own part.
        if (!zona_.isEmpty()) trazarTrozos(*imagen, zona_.boundingRect(), enLaVentana);
        for (const Capa& c : encima_) c.pintura->mezclarLoPintado(*imagen, c.origen, aPintar & c.visible, *c.widget);
    }
    if (!puesta_.terminar(*ventana, aPintar, hecho)) return false;
    soloDirectos_ = true;
    lugar_ = lugar;
    return true;
}

void VistaDeCordillera::paintEvent(QPaintEvent* evento) {
    soloDirectos_ = false;
    if (fuente_ == nullptr) return;
    // Painted for another reason than the timer (shown, uncovered, scrolled, asked): rows as of now,
    // drawn where they are asked for too.
    const QRect pedido = evento->region().boundingRect();
    if (!fresca_ || !preparada_.contains(pedido)) {
        preparar(aLaVista() | pedido);
        sucias_.insert(sucias_.end(), cajas_.begin(), cajas_.end());
        // Painted again and again between two frames, they are kept as few as their union needs.
        if (sucias_.size() > 64) {
            const QRegion sucio = unir(sucias_);
            sucias_.assign(sucio.begin(), sucio.end());
        }
    }
    fresca_ = false;
    if (zona_.isEmpty()) return;
    QPainter p(this);
    // Only inside the strips this frame drew.
    const QRegion aPintar = zona_ & evento->region();
    QPoint origen;
    if (QImage* destino = finas_ ? imagenDelPintor(p, origen) : nullptr) {
        p.end();
        // Every pixel of the lines lies in their strips: with all of those asked for, each line is
        // drawn once across them; else inside each part asked for.
        if ((zona_ - evento->region()).isEmpty()) {
            trazarTrozos(*destino, zona_.boundingRect(), origen);
        } else {
            for (const QRect& r : aPintar) trazarTrozos(*destino, r, origen);
        }
        return;
    }
    if (finas_ && !enLaImagen_) {
        const qreal escala = ajustarLaImagen();
        // Only what is shown is cleared: the strips of this frame's lines.
        for (const QRect& r : zona_) {
            const QRect caja = QTransform::fromScale(escala, escala).mapRect(r) & imagen_.rect();
            for (int f = caja.top(); f <= caja.bottom(); ++f)
                std::memset(imagen_.scanLine(f) + caja.left() * 4, 0, static_cast<std::size_t>(caja.width()) * 4);
        }
        trazarTrozos(imagen_, imagen_.rect(), QPoint());
        enLaImagen_ = true;
    }
    // The rest of the picture is out of date.
    porRectangulos(p, aPintar, [&](const QRect& parte) {
        for (const QRect& r : zona_) {
            const QRect dentro = r & parte;
            if (!dentro.isEmpty()) copiarEnFranjas(p, dentro, imagen_);
        }
    });
}

}  // namespace zunar
