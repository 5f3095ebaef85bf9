/*
 * Turns rows of levels, or a seeded landscape when there are none, into stacked ridge lines in the
 * accent colour. Points are first computed per layer into buffers reused by the thread, then made
 * into curves with an opacity each, and finally stroked from the back layer to the front. When the
 * fields carry a live source, a child view takes over the drawing and this widget paints nothing.
 */
#include "SistemaDeDiseno/EqCordillera.h"

#include "Dominio/Banda.h"
#include "SistemaDeDiseno/EqBarras.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FormaCurva.h"
#include "SistemaDeDiseno/VistaDeCordillera.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

// The points of the given rows into the first entries of `capas` (their room kept between calls);
// a row that yields fewer than two is dropped but keeps its height. Returns how many were filled.
std::size_t puntosDeLasCrestas(const EqCordillera::Campos& c, double px, double w, double base, double h, double paso,
                               std::vector<std::vector<QPointF>>& capas) {
    // Serves as both count and write position: a dropped row does not advance it, so the next row
    // reuses its buffer.
    std::size_t llenas = 0;
    const auto& f = Banda::frecuencias();
    // `m` is the span in octaves, so a frequency maps to log2(hz / fmin) / m: 0 at the first band,
    // 1 at the last.
    const double fmin = f.front(), m = std::log2(f.back() / fmin);
    const auto& filas = *c.crestas;
    const int cuantas = std::min(std::max(c.capas, 0), static_cast<int>(filas.size()));
    // Where each frequency lies across, the same for every row.
    thread_local std::vector<double> donde;
    donde.clear();
    if (c.frecuencias)
        for (const double hz : *c.frecuencias) donde.push_back(std::log2(hz / fmin) / m);
    for (int j = 0; j < cuantas; ++j) {
        const auto& fila = filas[static_cast<std::size_t>(j)];
        if (fila.size() < 2) continue;
        // Uses the row's own index, not `llenas`, so skipped rows still leave their gap.
        const double alzada = j * paso;
        if (capas.size() <= llenas) capas.emplace_back();
        std::vector<QPointF>& puntos = capas[llenas];
        puntos.clear();
        if (c.frecuencias && c.frecuencias->size() == fila.size()) {
            for (std::size_t k = 0; k < fila.size(); ++k) {
                const double t = donde[k];
                // Points up to 6 % outside the span are pulled onto the edge, those further out
                // are dropped. Written as a negation, the test drops NaN as well.
                if (!(t >= -0.06 && t <= 1.06)) continue;
                puntos.emplace_back(px + std::clamp(t, 0.0, 1.0) * w, base - 0.62 * h * fila[k] - alzada);
            }
        } else {
            // Without matching frequencies the row is resampled to 31 even points. With 11 values,
            // i = 4 gives p = 1.33: two thirds of value 1 plus one third of value 2. At i = 30
            // both indices are the last one.
            const double ultimo = static_cast<double>(fila.size() - 1);
            for (int i = 0; i <= 30; ++i) {
                const double t = i / 30.0, p = ultimo * t;
                const auto i0 = static_cast<std::size_t>(p);
                const std::size_t i1 = std::min(i0 + 1, fila.size() - 1);
                const double frac = p - static_cast<double>(i0);
                const double v = fila[i0] * (1 - frac) + fila[i1] * frac;
                puntos.emplace_back(px + t * w, base - 0.62 * h * v - alzada);
            }
        }
        if (puntos.size() >= 2) ++llenas;
    }
    return llenas;
}

// The seeded landscape: three soft hills with a little noise, one sequence over all layers.
std::size_t puntosDelPaisaje(const EqCordillera::Campos& c, double px, double w, double base, double h, double paso,
                             std::vector<std::vector<QPointF>>& capas) {
    const int n = std::max(c.capas, 0);
    // 31 numbers a layer, exactly what the loops below use up; changing the point count means
    // changing both.
    const auto azar = secuenciaSembrada(c.semilla, n * 31);
    std::size_t siguiente = 0;  // the sequence runs on from layer to layer
    if (capas.size() < static_cast<std::size_t>(n)) capas.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::vector<QPointF>& puntos = capas[static_cast<std::size_t>(i)];
        puntos.clear();
        for (int k = 0; k <= 30; ++k) {
            const double t = k / 30.0;
            const double r = azar[siguiente++];
            // Bells centred at 0.2, 0.52 and 0.84, plus noise of at most 0.07 either way; the
            // floor at 0 keeps noise from dipping below the base line.
            const double v = std::max(0.62 * std::exp(-(t - 0.2) * (t - 0.2) / 0.05) +
                                          0.38 * std::exp(-(t - 0.52) * (t - 0.52) / 0.1) +
                                          0.16 * std::exp(-(t - 0.84) * (t - 0.84) / 0.015) + 0.14 * (r - 0.5),
                                      0.0);
            puntos.emplace_back(px + t * w, base - 0.5 * h * v - i * paso);
        }
    }
    return static_cast<std::size_t>(n);
}

}  // namespace

EqCordillera::EqCordillera(Campos campos, QWidget* padre) : QWidget(padre) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fijar(std::move(campos));
}

// Replaces all fields and keeps the live view in step: created on the first source, updated while
// there is one, deleted when it goes. A child made after its parent is visible stays hidden until
// show().
void EqCordillera::fijar(Campos campos) {
    campos_ = std::move(campos);
    if (campos_.fuente != nullptr) {
        if (viva_ == nullptr) {
            viva_ = new VistaDeCordillera(this);
            viva_->setGeometry(rect());
            viva_->show();
        }
        viva_->fijar(campos_.fuente, campos_.capas, campos_.frecuencias, campos_.intensidad);
    } else if (viva_ != nullptr) {
        delete viva_;
        viva_ = nullptr;
    }
    update();
}

std::vector<EqCordillera::Linea> EqCordillera::lineas(const Campos& c, const QRectF& rect, QPointF pad) {
    std::vector<Linea> r;
    lineas(c, rect, pad, r);
    return r;
}

// Only the size of `rect` counts; the lines start at 0,0 plus `pad`. With h = 100 and no pad the
// base is y = 94, and a level of 1 in row 3 lies at 94 - 62 - 9.6 = 22.4.
void EqCordillera::lineas(const Campos& c, const QRectF& rect, QPointF pad, std::vector<Linea>& destino) {
    const double w = rect.width() - 2 * pad.x(), h = rect.height() - 2 * pad.y();
    const double base = pad.y() + 0.94 * h, paso = 0.032 * h;
    // May hold more layers than this call filled; only the first `llenas` are current.
    thread_local std::vector<std::vector<QPointF>> capas;
    const std::size_t llenas = c.crestas ? puntosDeLasCrestas(c, pad.x(), w, base, h, paso, capas)
                                         : puntosDelPaisaje(c, pad.x(), w, base, h, paso, capas);
    // Shrunk only at the end, so the lines kept keep their room.
    if (destino.size() < llenas) destino.resize(llenas);
    const double n = static_cast<double>(llenas);
    // Walks backwards, so the highest layer comes first and the front one is stroked last, on top.
    // Of four layers the back one gets 0.06 + 0.85 * 0.25 = 0.27, the front one 0.91.
    for (std::size_t q = llenas, k = 0; q-- > 0; ++k) {
        Suave::tramos(capas[q], destino[k].tramos);
        destino[k].opacidad = 0.06 + 0.85 * (1 - static_cast<double>(q) / std::max(n, 1.0));
    }
    destino.resize(llenas);
}

std::vector<EqCordillera::Trazo> EqCordillera::trazos(const Campos& c, const QRectF& rect, QPointF pad) {
    std::vector<Trazo> r;
    for (const Linea& l : lineas(c, rect, pad)) r.push_back({Suave::camino(l.tramos), l.opacidad});
    return r;
}

// No value means the ridge is off, which is not the same as an intensity of 0.
std::optional<double> EqCordillera::intensidadDe(Apariencia::Cordillera cordillera) {
    switch (cordillera) {
        case Apariencia::Cordillera::apagada: return std::nullopt;
        case Apariencia::Cordillera::suave: return 0.65;
        case Apariencia::Cordillera::viva: return 1.0;
    }
    return std::nullopt;
}

// The lines are computed from 0,0, so the painter is moved to the rectangle; save and restore also
// undo the antialiasing that trazar sets.
void EqCordillera::pintar(QPainter& p, const QRectF& rect, const Campos& campos, const QWidget* widget) {
    p.save();
    p.translate(rect.topLeft());
    trazar(p, trazos(campos, QRectF(QPointF(), rect.size()), QPointF()), campos.intensidad, Qt::FlatCap, widget);
    p.restore();
}

void EqCordillera::trazar(QPainter& p, const std::vector<Trazo>& lineas, double intensidad, Qt::PenCapStyle remate,
                          const QWidget* widget) {
    p.setRenderHint(QPainter::Antialiasing);
    for (const Trazo& t : lineas) p.strokePath(t.camino, pluma(intensidad, t.opacidad, remate, widget));
}

QPen EqCordillera::pluma(double intensidad, double opacidad, Qt::PenCapStyle remate, const QWidget* widget) {
    return {color(intensidad, opacidad).en(widget), 1.25, Qt::SolidLine, remate, Qt::MiterJoin};
}

// At intensity 0.65 the front line ends up at 0.65 * 0.45 * 0.91 = 0.27 opacity.
Color EqCordillera::color(double intensidad, double opacidad) {
    return Fichas::acento().conOpacidad(intensidad * 0.45 * opacidad);
}

void EqCordillera::paintEvent(QPaintEvent*) {
    if (campos_.fuente != nullptr) return;  // the live view draws
    QPainter p(this);
    pintar(p, QRectF(rect()), campos_, this);
}

// No layout holds the live view, so its size is set by hand.
void EqCordillera::resizeEvent(QResizeEvent*) {
    if (viva_ != nullptr) viva_->setGeometry(rect());
}

}  // namespace zunar
