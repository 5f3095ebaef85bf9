#include "Pantallas/Volumen/Fader.h"

#include "Pantallas/Volumen/SeccionVolumen.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/RecorridoDeValor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zunar {

Fader::Fader(QWidget* padre) : QWidget(padre), silencio_(Fichas::Movimiento::color, this) {
    setMouseTracking(true);
    setMinimumSize(40, 60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    new Manita(this);
}

void Fader::fijar(const Campos& campos) {
    if (fijado_ && campos == campos_) return;
    if (fijado_) {
        Campos sinMedidor = campos;
        sinMedidor.medidor = campos_.medidor;
        if (sinMedidor == campos_) {
            fijarMedidor(campos.medidor);
            return;
        }
    }
    const bool cambioDeSilencio = campos.silenciada != campos_.silenciada;
    const bool otroNombre = !fijado_ || campos.nombre != campos_.nombre;
    const bool otroNivel = !fijado_ || campos.nivel != campos_.nivel;
    campos_ = campos;
    if (otroNombre) setAccessibleName(tr("Volumen de %1").arg(campos_.nombre));
    if (otroNivel) setAccessibleDescription(valorAccesible());
    // The first values are drawn as they are; later mute changes fade.
    if (!fijado_)
        silencio_.saltar(campos_.silenciada ? 1.0 : 0.0);
    else if (cambioDeSilencio)
        silencio_.ir(campos_.silenciada ? 1.0 : 0.0);
    fijado_ = true;
    update();
}

void Fader::fijarMedidor(std::optional<double> medidor) {
    if (medidor == campos_.medidor) return;
    const bool otraForma = medidor.has_value() != campos_.medidor.has_value();
    const auto alto = [h = height()](const std::optional<double>& m) {
        return static_cast<int>(std::lround(h * std::clamp(m.value_or(0.0), 0.0, 1.0)));
    };
    const int antes = alto(campos_.medidor);
    const int ahora = alto(medidor);
    campos_.medidor = medidor;
    // With or without a meter the track moves: all of it again.
    if (otraForma) {
        update();
        return;
    }
    if (antes == ahora || !isVisible()) return;
    // A tall area is filled by Qt's thread pool: the few rows the top moved through are not, and
    // the rounded ends and the antialiasing reach a few pixels past them.
    const double mx = centroDelCarril() - kAnchoDelCarril / 2 + kAnchoDelCarril + kHuecoDelMedidor;
    const int margen = static_cast<int>(kAnchoDelMedidor);
    const int y0 = height() - std::max(antes, ahora) - margen;
    const int y1 = height() - std::min(antes, ahora) + margen;
    update(QRect(static_cast<int>(std::floor(mx)) - 1, y0, static_cast<int>(kAnchoDelMedidor) + 3, y1 - y0));
}

std::vector<QString> Fader::escala(bool centrado) {
    if (centrado) return {QStringLiteral("+12"), QStringLiteral("0"), QStringLiteral("\u221212")};
    return {QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("0")};
}

QString Fader::valorAccesible() const { return SeccionVolumen::porcentaje(campos_.nivel); }

double Fader::centroDelCarril() const {
    // The track group (track, gap and meter) is centred in the fader.
    const double grupo = campos_.medidor ? kAnchoDelCarril + kHuecoDelMedidor + kAnchoDelMedidor : kAnchoDelCarril;
    return width() / 2.0 - grupo / 2.0 + kAnchoDelCarril / 2.0;
}

void Fader::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    // A tick of the meter repaints a few rows beside the track: what lies wholly outside them is
    // not drawn (its layout and paths cost more than the rows' pixels). One pixel of margin keeps
    // the antialiased edges.
    const QRectF sucio = QRectF(evento->rect()).adjusted(-1, -1, 1, 1);

    // The scale, inset 8 from the leading edge: top, middle and bottom labels.
    if (sucio.left() < 8 + anchoDeLaEscala() + 1) {
        const QFont letra = Fichas::Tipo::cifras(8.5, Fichas::Tipo::Peso::medio);
        p.setFont(letra);
        p.setPen(Fichas::texto3.en(this));
        const auto rotulos = escala(campos_.centrado);
        const double altoDeLetra = QFontMetricsF(letra).height();
        const QRectF filas[] = {QRectF(8, 0, w, altoDeLetra), QRectF(8, h / 2 - altoDeLetra / 2, w, altoDeLetra),
                                QRectF(8, h - altoDeLetra, w, altoDeLetra)};
        const Qt::Alignment alineaciones[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
        for (int i = 0; i < 3; ++i)
            if (filas[i].intersects(sucio)) p.drawText(filas[i], Qt::AlignLeft | alineaciones[i], rotulos[i]);
    }

    const double cx = centroDelCarril();
    const double x0 = cx - kAnchoDelCarril / 2;
    const QColor vivo = Fichas::acento().en(this);
    const QColor mudo = Fichas::texto3.en(this);
    const QColor relleno = mezclar(vivo, mudo, silencio_.valor());
    const auto capsula = [&](const QRectF& r, const QColor& c) {
        if (r.height() <= 0 || !r.intersects(sucio)) return;
        QPainterPath camino;
        const double radio = std::min(r.width(), r.height()) / 2;
        camino.addRoundedRect(r, radio, radio);
        p.fillPath(camino, c);
    };

    capsula(QRectF(x0, 0, kAnchoDelCarril, h), Fichas::control2.en(this));
    const double nivel = campos_.nivel;
    if (campos_.centrado) {
        const QRectF linea(x0, h / 2 - 0.5, kAnchoDelCarril, 1);
        if (linea.intersects(sucio)) p.fillRect(linea, Fichas::filete2.en(this));
        const double alto = h * std::abs(nivel - 0.5);
        const double abajo = nivel >= 0.5 ? h / 2 : h * nivel;  // raised from the bottom
        capsula(QRectF(x0, h - abajo - alto, kAnchoDelCarril, alto), relleno);
    } else {
        const double alto = h * std::clamp(nivel, 0.0, 1.0);
        capsula(QRectF(x0, h - alto, kAnchoDelCarril, alto), relleno);
    }

    if (campos_.medidor) {
        const double mx = x0 + kAnchoDelCarril + kHuecoDelMedidor;
        capsula(QRectF(mx, 0, kAnchoDelMedidor, h), Fichas::control2.en(this));
        const double alto = h * std::clamp(*campos_.medidor, 0.0, 1.0);
        QColor barra = relleno;
        barra.setAlphaF(barra.alphaF() * 0.55);
        capsula(QRectF(mx, h - alto, kAnchoDelMedidor, alto), barra);
    }

    // The thumb: its centre line at the level, with a short shadow below.
    const double yPulgar = RecorridoDeValor{h, true}.posicionDe(std::clamp(nivel, 0.0, 1.0)) - kAltoDelPulgar / 2;
    const QRectF pulgar(cx - kAnchoDelPulgar / 2, yPulgar, kAnchoDelPulgar, kAltoDelPulgar);
    if (!pulgar.adjusted(0, 0, 0, 1).intersects(sucio)) return;
    QPainterPath sombra;
    sombra.addRoundedRect(pulgar.translated(0, 1), 2, 2);
    p.fillPath(sombra, QColor(0, 0, 0, 153));
    QPainterPath cuerpo;
    cuerpo.addRoundedRect(pulgar, 2, 2);
    p.fillPath(cuerpo, encimaAhora_ ? QColor(Qt::white) : Fichas::texto.en(this));
}

double Fader::anchoDeLaEscala() const {
    if (!anchoDeLaEscala_ || anchoDeLaEscala_->first != campos_.centrado) {
        const QFontMetricsF medida(Fichas::Tipo::cifras(8.5, Fichas::Tipo::Peso::medio));
        double ancho = 0;
        for (const auto& rotulo : escala(campos_.centrado))
            ancho = std::max(ancho, medida.boundingRect(rotulo).right());
        anchoDeLaEscala_ = {campos_.centrado, ancho};
    }
    return anchoDeLaEscala_->second;
}

void Fader::informar(double y) { poner(RecorridoDeValor{static_cast<double>(height()), true}.valorEn(y)); }

void Fader::mousePressEvent(QMouseEvent* evento) {
    if (!arrastre_.presionar(*evento)) return QWidget::mousePressEvent(evento);
    informar(evento->position().y());
}

void Fader::mouseMoveEvent(QMouseEvent* evento) {
    if (!arrastre_.mover(*evento)) return QWidget::mouseMoveEvent(evento);
    informar(evento->position().y());
}

void Fader::mouseReleaseEvent(QMouseEvent* evento) {
    arrastre_.soltar(*evento);
    QWidget::mouseReleaseEvent(evento);
}

void Fader::enterEvent(QEnterEvent*) {
    encimaAhora_ = true;
    update();
    encima(true);
}

void Fader::leaveEvent(QEvent*) {
    encimaAhora_ = false;
    update();
    encima(false);
}

}  // namespace zunar
