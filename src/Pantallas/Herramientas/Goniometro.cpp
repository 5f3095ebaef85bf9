/*
 * Plots stereo pairs as dots over a diamond and its two axes. fijar takes over the cloud and the
 * zoom and asks for a repaint; paintEvent places each pair with punto, which turns the result of
 * ladoYCentro into canvas coordinates using the same radio as the outline.
 */
#include "Pantallas/Herramientas/Goniometro.h"

#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zunar {

Goniometro::Goniometro(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("goniometro"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Goniometro::fijar(std::vector<Par> nube, double escala) {
    if (nube == nube_ && escala == escala_) return;
    nube_ = std::move(nube);
    escala_ = escala;
    update();
}

double Goniometro::radio(QSizeF lienzo) { return std::min(lienzo.width(), lienzo.height()) / 2 - 12; }

QPointF Goniometro::ladoYCentro(Par par, double escala) {
    const float dif = par.first - par.second;
    const float suma = par.first + par.second;
    // Each axis is limited on its own, so a loud pair can land outside the diamond: (1, 0) at
    // scale 2 gives 1.41 on both axes, limited to (1, 1).
    return {std::clamp(escala * dif * 0.7071, -1.0, 1.0), std::clamp(escala * suma * 0.7071, -1.0, 1.0)};
}

QPointF Goniometro::punto(Par par, double escala, QSizeF lienzo) {
    const QPointF c(lienzo.width() / 2, lienzo.height() / 2);
    const double r = radio(lienzo);
    const QPointF sm = ladoYCentro(par, escala);
    // Mid is subtracted because y grows downwards. A 100 × 100 canvas gives r = 38, so side and
    // mid of 0.5 land at (69, 31).
    return {c.x() + r * sm.x(), c.y() - r * sm.y()};
}

void Goniometro::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF lienzo = size();
    const double cx = lienzo.width() / 2;
    const double cy = lienzo.height() / 2;
    const double r = radio(lienzo);
    QPainterPath rombo;
    rombo.moveTo(cx, cy - r);
    rombo.lineTo(cx + r, cy);
    rombo.lineTo(cx, cy + r);
    rombo.lineTo(cx - r, cy);
    rombo.closeSubpath();
    p.setPen(QPen(Fichas::rejillaEje.en(this), 1));
    p.drawPath(rombo);
    p.drawLine(QPointF(cx, cy - r), QPointF(cx, cy + r));
    p.drawLine(QPointF(cx - r, cy), QPointF(cx + r, cy));
    QColor tinta = Fichas::acento().en(this);
    tinta.setAlphaF(tinta.alphaF() * 0.55f);
    p.setPen(Qt::NoPen);
    p.setBrush(tinta);
    for (const Par& par : nube_) {
        const QPointF c = punto(par, escala_, lienzo);
        p.drawEllipse(QRectF(c.x() - 1.1, c.y() - 1.1, 2.2, 2.2));
    }
}

}  // namespace zunar
