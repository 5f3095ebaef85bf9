/*
 * Keeps a widget's drawing as an image and calls the drawing function again only when the
 * signature, size or scale changes. pintar() renews the image and its two records of where the ink
 * lies, then mezclar() lays it down, by a direct blend if it can and otherwise box by box. A
 * static map ties registered widgets to their pictures: esTodoLoQuePinta() fills it, de() looks a
 * picture up, and mezclarLoPintado() blends one into an image.
 */
#include "SistemaDeDiseno/PinturaGuardada.h"

#include "Dominio/Huella.h"
#include "SistemaDeDiseno/RellenoEnFranjas.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace zunar {

namespace {

// The widgets that paint only their kept picture (main thread only).
std::unordered_map<const QWidget*, const PinturaGuardada*>& soloPinturas() {
    static std::unordered_map<const QWidget*, const PinturaGuardada*> mapa;
    return mapa;
}

}  // namespace

PinturaGuardada::~PinturaGuardada() {
    // Erased by value, because one picture may be registered for several widgets.
    std::erase_if(soloPinturas(), [this](const auto& par) { return par.second == this; });
}

void PinturaGuardada::esTodoLoQuePinta(const QWidget& widget) {
    soloPinturas()[&widget] = this;
    // A widget gone first must not leave its address behind for another.
    QObject::connect(&widget, &QObject::destroyed, [yo = this, w = &widget] {
        // Either object may be gone by now, so both pointers are only compared. The entry stays if
        // the widget was since registered with another picture.
        auto& mapa = soloPinturas();
        const auto i = mapa.find(w);
        if (i != mapa.end() && i->second == yo) mapa.erase(i);
    });
}

const PinturaGuardada* PinturaGuardada::de(const QWidget& widget) {
    const auto& mapa = soloPinturas();
    const auto i = mapa.find(&widget);
    if (i == mapa.end()) return nullptr;
    const PinturaGuardada* p = i->second;
    // Only a picture that matches the widget pixel for pixel is handed out: after a resize this
    // gives nullptr until the widget is painted again.
    if (!p->hay_ || p->imagen_.devicePixelRatio() != 1.0 || p->imagen_.size() != widget.size()) return nullptr;
    return p;
}

void PinturaGuardada::mezclarLoPintado(QImage& destino, QPoint origen, const QRegion& zona,
                                       const QWidget& widget) const {
    if (mezclarEnImagen(destino, origen, zona, imagen_, filas_, true)) return;
    // Mostly ink: Qt's blend, inside the zone.
    QPaintEngine* motor = destino.paintEngine();
    // mezclar() covers the widget's whole rectangle, so the zone is imposed from outside, in the
    // image's own pixels.
    motor->setSystemClip(zona);
    {
        QPainter p(&destino);
        p.translate(origen);
        mezclar(p, widget, imagen_.devicePixelRatio());
    }
    // The engine belongs to the image and would carry the clip into later painting; it is cleared
    // once the painter has ended.
    motor->setSystemClip(QRegion());
}

void PinturaGuardada::pintar(QWidget& widget, std::size_t firma, const std::function<void(QPainter&)>& pintar) {
    QPainter p(&widget);
    this->pintar(p, widget, firma, pintar);
}

void PinturaGuardada::pintar(QPainter& destino, const QWidget& widget, std::size_t firma,
                             const std::function<void(QPainter&)>& pintar) {
    this->pintar(destino, widget, firma, pintar, widget.devicePixelRatioF());
}

void PinturaGuardada::pintar(QPainter& destino, const QWidget& widget, std::size_t firma,
                             const std::function<void(QPainter&)>& pintar, qreal escala) {
    // Size and scale join the caller's signature, so a resize redraws even with the same firma.
    // Whatever else the drawing depends on must be part of firma, or the old picture stays.
    std::size_t h = firma;
    mezclarEnHuella(h, static_cast<std::size_t>(widget.width()));
    mezclarEnHuella(h, static_cast<std::size_t>(widget.height()));
    mezclarEnHuella(h, std::hash<double>{}(escala));
    if (!hay_ || h != firma_) {
        // Rounded up so a fractional scale cuts nothing off: 101 points at 1.5 are 151.5, which
        // makes 152 pixels.
        imagen_ = QImage(static_cast<int>(std::ceil(widget.width() * escala)),
                         static_cast<int>(std::ceil(widget.height() * escala)), QImage::Format_ARGB32_Premultiplied);
        imagen_.setDevicePixelRatio(escala);
        imagen_.fill(Qt::transparent);
        QPainter p(&imagen_);
        pintar(p);
        firma_ = h;
        hay_ = true;
        ++dibujos_;
        // tinta_ and filas_ describe the pixels just drawn, so both are renewed with the image;
        // the first serves the box-by-box drawing, the second the direct blend.
        buscarLaTinta();
        filas_ = TintaPorFilas(imagen_);
    }
    mezclar(destino, widget, escala);
}

void PinturaGuardada::mezclar(QPainter& destino, const QWidget& widget, qreal escala) const {
    // Into the window's picture: only the runs of ink, blended straight.
    if (mezclarAlPintor(destino, QRegion(widget.rect()), imagen_, filas_)) return;
    porRectangulos(destino, QRegion(widget.rect()), [&](const QRect& parte) {
        for (const QRect& r : tinta_) {
            const QRectF origen(r);
            // The boxes are in picture pixels and the painter in points: at scale 2, a box 100
            // wide at x = 40 lands at 20, 50 wide.
            const QRectF enDestino(origen.topLeft() / escala, origen.size() / escala);
            if (enDestino.intersects(parte)) destino.drawImage(enDestino, imagen_, origen);
        }
    });
}

// Gives each band of kFilasPorFranja rows one box, from its leftmost to its rightmost pixel with
// any alpha.
void PinturaGuardada::buscarLaTinta() {
    tinta_.clear();
    const int ancho = imagen_.width();
    for (int desde = 0; desde < imagen_.height(); desde += kFilasPorFranja) {
        const int hasta = std::min(imagen_.height(), desde + kFilasPorFranja);
        // The bounds start crossed, so a band without ink keeps derecha below izquierda and gets
        // no box.
        int izquierda = ancho, derecha = -1;
        for (int y = desde; y < hasta; ++y) {
            const auto* fila = reinterpret_cast<const QRgb*>(imagen_.constScanLine(y));
            // Both scans stop at the bounds found so far, so a row can only widen the box. With
            // bounds 10 and 50, an empty row stops at 10 and at 50 and changes neither.
            int x = 0;
            while (x < izquierda && qAlpha(fila[x]) == 0) ++x;
            if (x == ancho) continue;  // an empty row
            izquierda = x;
            x = ancho - 1;
            while (x > derecha && qAlpha(fila[x]) == 0) --x;
            derecha = std::max(derecha, x);
        }
        if (derecha >= izquierda) tinta_.emplace_back(izquierda, desde, derecha - izquierda + 1, hasta - desde);
    }
}

}  // namespace zunar
