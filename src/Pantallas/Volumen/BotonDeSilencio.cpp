/*
 * Paints a mute toggle from two flags, muted and hovered, and hands each click to the owner's
 * callback. A click leaves the muted look alone: that flag, the tooltip and the accessible name
 * change together when the owner calls fijar().
 */
#include "Pantallas/Volumen/BotonDeSilencio.h"

#include "Dominio/Icono.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>
#include <QPainterPath>

namespace zunar {

BotonDeSilencio::BotonDeSilencio(QWidget* padre) : QAbstractButton(padre) {
    setFixedSize(kLado, kLado);
    setCursor(Qt::PointingHandCursor);
    // The lambda looks accion up at click time, so it may be assigned after construction, but it
    // must stay callable: an empty std::function throws when called.
    connect(this, &QAbstractButton::clicked, this, [this] { accion(); });
    fijar(false, {});
}

void BotonDeSilencio::fijar(bool silenciada, const QString& nombre) {
    silenciada_ = silenciada;
    nombre_ = nombre;
    setToolTip(silenciada ? tr("Quitar silencio") : tr("Silenciar"));
    setAccessibleName(silenciada ? tr("Quitar silencio a %1").arg(nombre) : tr("Silenciar %1").arg(nombre));
    update();
}

void BotonDeSilencio::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-wide outline on whole pixels.
    const QRectF caja(0.5, 0.5, kLado - 1, kLado - 1);
    QPainterPath forma;
    forma.addRoundedRect(caja, 7, 7);
    QColor fondo, borde, tinta;
    if (silenciada_) {
        fondo = Fichas::ambarTenue.en(this);
        borde = Fichas::ambar.conOpacidad(0.35).en(this);
        tinta = Fichas::ambar.en(this);
    } else {
        fondo = (encima_ ? Fichas::control2 : Fichas::control).en(this);
        borde = Fichas::filete2.en(this);
        tinta = (encima_ ? Fichas::texto : Fichas::texto2).en(this);
    }
    p.fillPath(forma, fondo);
    p.setPen(QPen(borde, 1));
    p.drawPath(forma);
    // 7 + 14 + 7 = 28, so the icon sits centred in kLado.
    EqIcono::pintar(p, silenciada_ ? Icono::mute : Icono::vol, QRectF(7, 7, 14, 14), 14, tinta);
}

void BotonDeSilencio::enterEvent(QEnterEvent*) {
    encima_ = true;
    update();
}

void BotonDeSilencio::leaveEvent(QEvent*) {
    encima_ = false;
    update();
}

}  // namespace zunar
