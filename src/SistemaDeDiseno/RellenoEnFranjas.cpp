#include "SistemaDeDiseno/RellenoEnFranjas.h"

#include <QPaintEngine>
#include <QRegion>
#include <QSemaphore>
#include <QThreadPool>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zunar {

void rellenarEnFranjas(QPainter& p, const QRectF& rect, const QColor& color) {
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || rect.isEmpty()) {
        p.fillRect(rect, color);
        return;
    }
    const QRectF enDispositivo = t.mapRect(rect);
    const int izquierda = qRound(enDispositivo.left());
    const int derecha = qRound(enDispositivo.right());
    const int arriba = qRound(enDispositivo.top());
    const int abajo = qRound(enDispositivo.bottom());
    const QTransform inversa = t.inverted();
    const bool suave = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = arriba; y < abajo; y += kFilasPorFranja) {
        const QRectF franja(QPointF(izquierda, y), QPointF(derecha, std::min(abajo, y + kFilasPorFranja)));
        p.fillRect(inversa.mapRect(franja), color);
    }
    p.setRenderHint(QPainter::Antialiasing, suave);
}

void pintarEnElGrupo(const std::function<void()>& pintar) {
    QSemaphore hecho;
    if (QThreadPool::globalInstance()->tryStart([&] {
            pintar();
            hecho.release();
        })) {
        hecho.acquire();
    } else {
        pintar();
    }
}

void porRectangulos(QPainter& p, const QRegion& zona, const std::function<void(const QRect&)>& pintar) {
    const QPaintEngine* motor = p.paintEngine();
    const QRegion sistema = motor != nullptr ? motor->systemClip() : QRegion();
    const QTransform t = p.deviceTransform();
    if (sistema.rectCount() <= 1 || t.type() > QTransform::TxScale || p.hasClipping()) {
        for (const QRect& r : zona) pintar(r);
        return;
    }
    const QTransform inversa = t.inverted();
    const QRect caja = zona.boundingRect();
    for (const QRect& r : sistema) {
        // Whole device pixels back to the painter's units: a rectangle that covers them.
        const QRect parte = inversa.mapRect(QRectF(r)).toAlignedRect() & caja;
        if (parte.isEmpty()) continue;
        p.save();
        p.setClipRect(parte);
        pintar(parte);
        p.restore();
    }
}

QImage* imagenDelPintor(QPainter& p, QPoint& origen) {
    QPaintEngine* motor = p.paintEngine();
    if (motor == nullptr || motor->type() != QPaintEngine::Raster || p.hasClipping()) return nullptr;
    QPaintDevice* dispositivo = motor->paintDevice();
    if (dispositivo == nullptr || dispositivo->devType() != QInternal::Image) return nullptr;
    auto* imagen = static_cast<QImage*>(dispositivo);
    if ((imagen->format() != QImage::Format_RGB32 && imagen->format() != QImage::Format_ARGB32_Premultiplied) ||
        !imagen->isDetached())
        return nullptr;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return nullptr;
    origen = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return imagen;
}

bool copiarOpacaAlPintor(QPainter& p, const QRegion& zona, const QImage& imagen) {
    QPoint origen;
    QImage* destino = imagen.format() == QImage::Format_RGB32 && imagen.devicePixelRatio() == 1.0
                          ? imagenDelPintor(p, origen)
                          : nullptr;
    if (destino == nullptr) return false;
    // Only where the paint may touch: the system clip, when there is one.
    const QRegion sistema = p.paintEngine()->systemClip();
    QRegion enDestino = zona.translated(origen) & destino->rect() & imagen.rect().translated(origen);
    if (!sistema.isEmpty()) enDestino &= sistema;
    for (const QRect& r : enDestino) {
        const auto bytes = static_cast<std::size_t>(r.width()) * 4;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(destino->scanLine(y) + r.left() * 4,
                        imagen.constScanLine(y - origen.y()) + (r.left() - origen.x()) * 4, bytes);
    }
    return true;
}

void copiarEnFranjas(QPainter& p, const QRect& zona, const QImage& imagen) {
    const qreal escala = imagen.devicePixelRatio();
    const QRect fuente = QRect(QPoint(qFloor(zona.left() * escala), qFloor(zona.top() * escala)),
                               QPoint(qCeil((zona.right() + 1) * escala) - 1, qCeil((zona.bottom() + 1) * escala) - 1))
                             .intersected(imagen.rect());
    for (int fila = fuente.top(); fila <= fuente.bottom(); fila += kFilasPorFranja) {
        const int filas = std::min(kFilasPorFranja, fuente.bottom() + 1 - fila);
        const QRectF origen(fuente.left(), fila, fuente.width(), filas);
        p.drawImage(QRectF(origen.topLeft() / escala, origen.size() / escala), imagen, origen);
    }
}

}  // namespace zunar
