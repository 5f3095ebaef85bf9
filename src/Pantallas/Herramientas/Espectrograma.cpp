#include "Pantallas/Herramientas/Espectrograma.h"

#include "Dominio/Banda.h"
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/RellenoEnFranjas.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstring>
#include <vector>

namespace zunar {

namespace {

struct ParadaDeEspectrograma {
    double posicion, rojo, verde, azul;
};
constexpr ParadaDeEspectrograma kParadasDeEspectrograma[] = {
    {0.00, 0.03, 0.06, 0.055},  {0.55, 0.04, 0.15, 0.105}, {0.78, 0.075, 0.33, 0.215}, {0.90, 0.2, 0.64, 0.42},
    {0.96, 0.36, 0.894, 0.604}, {0.99, 0.949, 0.702, 0.298}, {1.00, 1.0, 1.0, 1.0},
};

struct GuiaDeEspectrograma {
    double hz;
    const char* etiqueta;
};
// The most device rows of a band of the rounded corners: the arc's edge pixels, each a span of its
// own, stay under what Qt hands to its pool. One band a corner at one device pixel per point (each
// band sets the rounded clip again, which costs as much as the drawing).
constexpr int kFilasDeEsquina = 12;

constexpr GuiaDeEspectrograma kGuiasDeEspectrograma[] = {{100, "100"}, {1000, "1k"}, {5000, "5k"}, {10000, "10k"}};

}  // namespace

Espectrograma::Espectrograma(const Historia& historia, QWidget* padre)
    : QWidget(padre),
      historia_(historia),
      fuente_(Fichas::Tipo::texto(9)),
      ascenso_(QFontMetricsF(fuente_).ascent()),
      descenso_(QFontMetricsF(fuente_).descent()) {
    for (std::size_t i = 0; i < std::size(kGuiasDeEspectrograma); ++i) {
        etiquetas_[i].setText(QString::fromLatin1(kGuiasDeEspectrograma[i].etiqueta));
        etiquetas_[i].setTextFormat(Qt::PlainText);
        etiquetas_[i].prepare(QTransform(), fuente_);
    }
    setObjectName(QStringLiteral("espectrograma"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double Espectrograma::posicion(double hz) {
    const auto& f = Banda::frecuencias();
    if (f.empty() || !(f.front() < f.back())) return 0;
    const double x = ((std::log(hz) - std::log(f.front())) / (std::log(f.back()) - std::log(f.front())) * 31 + 0.5) / 32;
    return std::clamp(x, 0.0, 1.0);
}

QColor Espectrograma::paleta(double l) {
    const ParadaDeEspectrograma* antes = &kParadasDeEspectrograma[0];
    for (const auto& p : kParadasDeEspectrograma) {
        if (p.posicion >= l) {
            const double t = (l - antes->posicion) / std::max(p.posicion - antes->posicion, 0.0001);
            const auto mezcla = [t](double a, double b) { return a + (b - a) * t; };
            return QColor::fromRgbF(static_cast<float>(mezcla(antes->rojo, p.rojo)),
                                    static_cast<float>(mezcla(antes->verde, p.verde)),
                                    static_cast<float>(mezcla(antes->azul, p.azul)));
        }
        antes = &p;
    }
    return QColor::fromRgbF(1, 1, 1);
}

std::optional<QColor> Espectrograma::color(double v) {
    if (!(v > 0.15)) return std::nullopt;
    return paleta(std::pow(std::min(v, 1.0), 1.5));
}

double Espectrograma::celda(const Historia& historia, int d, int columna) {
    const double m = columna / 4.0;
    const int lo = std::min(static_cast<int>(m), Historia::kBandas - 1);
    const int hi = std::min(static_cast<int>(m) + 1, Historia::kBandas - 1);
    const double t = m - lo;
    return (1 - t) * historia.valor(d, lo) + t * historia.valor(d, hi);
}

void Espectrograma::fila(const Historia& historia, int d, QRgb* linea) {
    for (int i = 0; i < kColumnas; ++i) {
        const auto c = color(celda(historia, d, i));
        linea[i] = c ? c->rgba() : qRgba(0, 0, 0, 0);
    }
}

QImage Espectrograma::celdas(const Historia& historia) {
    QImage imagen(kColumnas, Historia::kFilas, QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    if (historia.encendidas() == 0) return imagen;
    for (int d = 0; d < Historia::kFilas; ++d) fila(historia, d, reinterpret_cast<QRgb*>(imagen.scanLine(d)));
    return imagen;
}

const QImage& Espectrograma::celdasAlDia(QRect& fuente) {
    constexpr int kFilas = Historia::kFilas;
    const std::int64_t nuevas = historia_.cabeza() - cabezaAlDia_;
    const auto bytes = [](const QImage& i, int filas) { return static_cast<std::size_t>(i.bytesPerLine()) * filas; };
    if (alDia_.isNull() || nuevas < 0 || nuevas >= kFilas) {
        const QImage todas = celdas(historia_).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        alDia_ = QImage(kColumnas, 2 * kFilas, QImage::Format_ARGB32_Premultiplied);
        arriba_ = kFilas;
        std::memcpy(alDia_.scanLine(arriba_), todas.constBits(), bytes(todas, kFilas));
    } else if (nuevas > 0) {
        const int n = static_cast<int>(nuevas);
        if (arriba_ < n) {
            // No room above: the rows still shown go back to the bottom half, once in a while.
            std::memmove(alDia_.scanLine(kFilas + n), alDia_.constScanLine(arriba_), bytes(alDia_, kFilas - n));
            arriba_ = kFilas + n;
        }
        arriba_ -= n;
        for (int d = 0; d < n; ++d) {
            auto* linea = reinterpret_cast<QRgb*>(alDia_.scanLine(arriba_ + d));
            fila(historia_, d, linea);
            for (int i = 0; i < kColumnas; ++i) linea[i] = qPremultiply(linea[i]);
        }
    }
    cabezaAlDia_ = historia_.cabeza();
    fuente = QRect(0, arriba_, kColumnas, kFilas);
    return alDia_;
}

void Espectrograma::ponerSobre(Color tarjeta, Color inset, double radio) {
    fondo_ = Fondo{tarjeta, inset, radio};
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRectF Espectrograma::inset() const {
    return parentWidget() != nullptr ? QRectF(parentWidget()->rect()).translated(-pos()) : QRectF(rect());
}

QRect Espectrograma::filasDelInset() const {
    // Rows the inset covers from edge to edge, between its rounded corners.
    const QRectF r = inset();
    if (r.left() > 0 || r.right() < width()) return {};
    const int arriba = static_cast<int>(std::ceil(r.top() + fondo_->radio));
    const int abajo = static_cast<int>(std::floor(r.bottom() - fondo_->radio));
    return QRect(0, arriba, width(), abajo - arriba) & rect();
}

void Espectrograma::pintarElFondo(QPainter& p, const QRegion& zona) {
    const QColor tarjeta = fondo_->tarjeta.en(this);
    const QColor enInset = fondo_->inset.en(this);
    const QRectF bajo = inset();
    const auto pintar = [&](QPainter& q) {
        q.save();
        q.setRenderHint(QPainter::Antialiasing);
        q.fillRect(rect(), tarjeta);
        q.fillPath(rectanguloRedondeado(bajo, fondo_->radio), enInset);
        q.restore();
    };
    p.save();
    p.setClipRegion(zona, Qt::IntersectClip);
    // The picture is the same pixels as the inset's own painting only where the device pixels line
    // up with it, and with the inset's corner.
    const qreal escala = escalaEnLaRejilla(p);
    const QPointF enDispositivo = QPointF(pos()) * escala;
    if (escala <= 0 || enDispositivo != QPointF(std::round(enDispositivo.x()), std::round(enDispositivo.y()))) {
        pintar(p);
        p.restore();
        return;
    }
    const QSize enPixeles(static_cast<int>(std::ceil(width() * escala)),
                          static_cast<int>(std::ceil(height() * escala)));
    if (fondoGuardado_.size() != enPixeles || fondoGuardado_.devicePixelRatio() != escala ||
        tarjeta != tarjetaGuardada_ || enInset != insetGuardado_ || bajo != insetGuardadoEn_) {
        tarjetaGuardada_ = tarjeta;
        insetGuardado_ = enInset;
        insetGuardadoEn_ = bajo;
        ++fondosDibujados_;
        fondoGuardado_ = QImage(enPixeles, QImage::Format_ARGB32_Premultiplied);
        fondoGuardado_.setDevicePixelRatio(escala);
        fondoGuardado_.fill(Qt::transparent);
        QPainter q(&fondoGuardado_);
        pintar(q);
    }
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPointF(0, 0), fondoGuardado_);
    p.restore();
}

void Espectrograma::pintarYa() { puesta_.repintarYa(*this); }

void Espectrograma::paintEvent(QPaintEvent*) {
    puesta_.pintadoPorQt();
    QPainter p(this);
    // Under the cells, the card and the inset. Where the inset covers whole rows that is the inset's
    // colour alone, filled under each band of cells there; the rest (its rounded corners) comes from
    // the kept picture.
    const QRect llenas = fondo_ ? filasDelInset() : QRect();
    const QColor enInset = fondo_ ? fondo_->inset.en(this) : QColor();
    if (fondo_) pintarElFondo(p, QRegion(rect()) - llenas);
    const QRectF marco(rect());
    if (redondoPara_ != size()) {
        redondo_ = rectanguloRedondeado(marco, 10);
        redondoPara_ = size();
    }
    QRect fuente;
    const QImage& imagen = celdasAlDia(fuente);
    // Qt's raster engine hands a fill of a hundred rows or more to its thread pool, and this one
    // is painted at every tick: it goes in bands of fewer rows. Only the rows of the rounded corners
    // need the rounded clip, whose antialiased edge makes each of them many spans: they go in bands
    // of a few rows; the others take the plain stretch of the image. The rounded clip costs a pass
    // over the whole outline: it is made once a frame, kept while the corners' bands and the guides
    // narrow it, and holds the labels last.
    const double dpr = p.device()->devicePixelRatioF();
    const int filas = std::max(1, static_cast<int>(kFilasPorFranja / dpr));
    const int filasDeEsquina = std::max(1, static_cast<int>(kFilasDeEsquina / dpr));
    constexpr int kRadio = 10;
    const int abajo = height() - kRadio;
    std::vector<QRect> esquinas;
    p.setClipRect(rect());
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < height();) {
        const bool esquina = y < kRadio || y >= abajo;
        const int hasta = y < kRadio ? std::min(kRadio, y + filasDeEsquina)
                          : esquina  ? y + filasDeEsquina
                                     : std::min(abajo, y + filas);
        const QRect franja(0, y, width(), std::min(hasta, height()) - y);
        y = franja.bottom() + 1;
        if (esquina) {
            esquinas.push_back(franja);
            continue;
        }
        p.setClipRect(franja);
        if (llenas.contains(franja)) p.fillRect(franja, enInset);
        // One pixel per cell, stretched without smoothing: each cell fills its W/128 × H/256 box.
        p.drawImage(marco, imagen, fuente);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(redondo_);
    for (const QRect& franja : esquinas) {
        p.save();
        p.setClipRect(franja, Qt::IntersectClip);
        p.drawImage(marco, imagen, fuente);
        p.restore();
    }
    // The guides lie far from the rounded corners: a plain clip (each guide goes in bands itself).
    p.save();
    p.setClipRect(rect());
    for (const auto& g : kGuiasDeEspectrograma)
        rellenarEnFranjas(p, QRectF(std::round(posicion(g.hz) * marco.width()), 0, 1, marco.height()),
                          QColor::fromRgbF(1, 1, 1, 0.07f));
    p.restore();
    p.setFont(fuente_);
    p.setPen(QColor::fromRgbF(1, 1, 1, 0.45f));
    // Laid out once: the same glyphs at the same places as text shaped at every paint.
    for (std::size_t i = 0; i < std::size(kGuiasDeEspectrograma); ++i) {
        const double x = std::round(posicion(kGuiasDeEspectrograma[i].hz) * marco.width());
        p.drawStaticText(QPointF(x + 3, marco.height() - 2 - descenso_ - ascenso_), etiquetas_[i]);
    }
}

}  // namespace zunar
