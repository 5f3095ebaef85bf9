/*
 * Paints a small rounded square holding a number, in one of three looks chosen from two flags. The
 * look is worked out in modelo() alone: the constructor asks it whether the Halo child gets a
 * glow, and paintEvent() asks it again for the fill, digit and border.
 */
#include "Pantallas/Autoajuste/InsigniaDePaso.h"

#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>
#include <QPainterPath>

namespace zunar {

InsigniaDePaso::InsigniaDePaso(int numero, bool activo, bool hecho, QWidget* padre)
    : QWidget(padre), numero_(numero), activo_(activo), hecho_(hecho), halo_(new Halo(this)) {
    setObjectName(QStringLiteral("insignia"));
    setFixedSize(lado, lado);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (modelo(activo, hecho).brillo) {
        Halo::Sombra brillo;
        brillo.color = Fichas::acento().conOpacidad(0.45);
        brillo.radio = 5;
        brillo.esquina = 4;
        halo_->fijar({brillo});
    }
}

InsigniaDePaso::Modelo InsigniaDePaso::modelo(bool activo, bool hecho) {
    // Tested first, so a badge both active and done takes the active look.
    if (activo) return {Fichas::acento(), Fichas::acentoTinta(), false, true};
    if (hecho) return {Fichas::texto, Fichas::acentoTinta(), false, false};
    return {Fichas::control, Fichas::texto3, true, false};
}

void InsigniaDePaso::paintEvent(QPaintEvent*) {
    const Modelo m = modelo(activo_, hecho_);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja(0, 0, lado, lado);
    QPainterPath forma;
    forma.addRoundedRect(caja, 4, 4);
    p.fillPath(forma, m.relleno.en(this));
    if (m.borde) {
        QPainterPath borde;
        // Inset by half the 1-wide pen, so the stroke covers 0 to 1 from each edge and is not cut
        // off by the widget.
        borde.addRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
        p.setPen(QPen(Fichas::filete.en(this), 1));
        p.drawPath(borde);
    }
    p.setPen(m.cifra.en(this));
    p.setFont(Fichas::Tipo::cifras(9.5, Fichas::Tipo::Peso::semi));
    p.drawText(caja, Qt::AlignCenter, QString::number(numero_));
}

}  // namespace zunar
