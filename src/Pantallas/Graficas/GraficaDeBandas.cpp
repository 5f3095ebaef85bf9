#include "Pantallas/Graficas/GraficaDeBandas.h"

#include "Dominio/Banda.h"
#include "Nucleo/DSP/Analizador.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/RellenoEnFranjas.h"
#include "SistemaDeDiseno/RitmoALaVista.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {
constexpr int kTicsHastaDescansar = 30;  // a second of ticks
}  // namespace

GraficaDeBandas::GraficaDeBandas(Campos campos, QWidget* padre) : QWidget(padre), campos_(std::move(campos)) {
    setObjectName(QStringLiteral("graficaDeBandas"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(120);
    vivo_ = new RitmoALaVista(this, 33, [this] { latir(); });
    seguirLaFuente();
}

void GraficaDeBandas::fijar(Campos campos) {
    campos_ = std::move(campos);
    despertar();
    seguirLaFuente();
    update();
}

void GraficaDeBandas::seguirLaFuente() { vivo_->querer(campos_.fuente != nullptr); }

bool GraficaDeBandas::latiendo() const { return vivo_->enMarcha(); }

void GraficaDeBandas::despertar() {
    ticsQuietos_ = 0;
    vivo_->despertar();
}

QRectF GraficaDeBandas::barra(int banda, double nivel) const {
    const QRectF a = area();
    const double paso = a.width() / Banda::cuantas;
    const double h = std::clamp(nivel, 0.0, 1.0) * a.height();
    return {a.left() + paso * banda + 2, a.bottom() - h, paso - 4, h};
}

void GraficaDeBandas::latir() {
    if (campos_.fuente == nullptr) return;
    const auto bandas = campos_.fuente->bandas();
    std::vector<double> ahora(bandas.begin(), bandas.end());
    // The taller of the old and new bar of each band that moved by a visible amount (a fading
    // spectrum keeps shrinking long after it shows); the curve over them is redrawn inside that
    // rectangle only.
    const double alto = area().height();
    QRectF sucio;
    for (int b = 0; b < Banda::cuantas; ++b) {
        const auto i = static_cast<std::size_t>(b);
        const double antes = i < espectroPintado_.size() ? espectroPintado_[i] : 0.0;
        const double nuevo = std::clamp(ahora[i], 0.0, 1.0);
        if (std::abs(std::clamp(antes, 0.0, 1.0) - nuevo) * alto * devicePixelRatioF() < 0.25) {
            ahora[i] = antes;  // what stays on screen
            continue;
        }
        sucio |= barra(b, std::max(antes, nuevo));
    }
    if (sucio.isEmpty()) {
        if (++ticsQuietos_ >= kTicsHastaDescansar) vivo_->descansar();
        return;
    }
    ticsQuietos_ = 0;
    espectroPintado_ = std::move(ahora);
    update(sucio.toAlignedRect().adjusted(-1, -1, 1, 1));
}

const QPixmap& GraficaDeBandas::fondo() {
    const double rango = campos_.rango > 0 ? campos_.rango : 12;
    const qreal dpr = devicePixelRatioF();
    const QString llave = QStringLiteral("%1x%2@%3/%4/%5,%6/%7%8%9%10")
                              .arg(width())
                              .arg(height())
                              .arg(dpr)
                              .arg(rango)
                              .arg(campos_.pad.x())
                              .arg(campos_.pad.y())
                              .arg(Fichas::filete.en(this).rgba())
                              .arg(Fichas::inset.en(this).rgba())
                              .arg(Fichas::rejillaCero.en(this).rgba())
                              .arg(Fichas::rejillaEje.en(this).rgba());
    if (llave == llaveDelFondo_ && !fondo_.isNull()) return fondo_;
    llaveDelFondo_ = llave;
    fondo_ = QPixmap(size() * dpr);
    fondo_.setDevicePixelRatio(dpr);
    fondo_.fill(Qt::transparent);
    QPainter p(&fondo_);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF a = area();
    p.setPen(QPen(Fichas::filete.en(this), 1));
    p.setBrush(Fichas::inset.en(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    for (double dB = -rango; dB <= rango + 1e-9; dB += 6) {
        const double y = punto(0, dB).y();
        p.setPen(QPen((dB == 0 ? Fichas::rejillaCero : Fichas::rejillaEje).en(this), 1));
        p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
    }
    return fondo_;
}

QRectF GraficaDeBandas::area() const {
    return QRectF(rect()).adjusted(campos_.pad.x(), campos_.pad.y(), -campos_.pad.x(), -campos_.pad.y());
}

QPointF GraficaDeBandas::punto(int banda, double dB) const {
    const QRectF a = area();
    const double paso = a.width() / Banda::cuantas;
    const double rango = campos_.rango > 0 ? campos_.rango : 12;
    return {a.left() + paso * (banda + 0.5), a.center().y() - std::clamp(dB, -rango, rango) / rango * a.height() / 2};
}

int GraficaDeBandas::bandaEn(double x) const {
    const QRectF a = area();
    const int b = static_cast<int>(std::floor((x - a.left()) / (a.width() / Banda::cuantas)));
    return std::clamp(b, 0, Banda::cuantas - 1);
}

double GraficaDeBandas::dBEn(double y) const {
    const QRectF a = area();
    const double rango = campos_.rango > 0 ? campos_.rango : 12;
    const double dB = (a.center().y() - y) / (a.height() / 2) * rango;
    return std::clamp(std::round(dB * 10) / 10, -rango, rango);
}

void GraficaDeBandas::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    const QRect r = evento->rect();
    const qreal dpr = devicePixelRatioF();
    p.drawPixmap(QRectF(r), fondo(), QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    p.setRenderHint(QPainter::Antialiasing);
    // The spectrum: the live bands as the last tick read them (a partial repaint must draw what
    // that tick compared), else the newest stored row (levels 0…1).
    std::vector<double> niveles;
    if (campos_.fuente != nullptr) {
        niveles = espectroPintado_;
    } else if (campos_.espectro && !campos_.espectro->empty()) {
        niveles = campos_.espectro->front();
    }
    if (!niveles.empty()) {
        QColor c = Fichas::acento().en(this);
        c.setAlphaF(campos_.apagada ? 0.06 : 0.14);
        // In short slices: a tall translucent fill goes to Qt's thread pool in pieces.
        for (int b = 0; b < Banda::cuantas && b < static_cast<int>(niveles.size()); ++b)
            rellenarEnFranjas(p, barra(b, niveles[static_cast<std::size_t>(b)]), c);
    }
    auto trazar = [&](const std::vector<double>& g) {
        QPainterPath camino;
        for (int b = 0; b < Banda::cuantas && b < static_cast<int>(g.size()); ++b) {
            const QPointF q = punto(b, g[b]);
            if (b == 0)
                camino.moveTo(q);
            else
                camino.lineTo(q);
        }
        return camino;
    };
    for (const auto& r : campos_.referencias) {
        p.setPen(QPen(r.color.en(this), 1.2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trazar(r.ganancias));
    }
    const std::vector<double> g = campos_.ganancias ? campos_.ganancias() : std::vector<double>(Banda::cuantas, 0.0);
    QColor linea = Fichas::acento().en(this);
    if (campos_.apagada) linea = Fichas::texto3.en(this);
    p.setPen(QPen(linea, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trazar(g));
    const int activa = campos_.activa ? campos_.activa() : -1;
    for (int b = 0; b < Banda::cuantas && b < static_cast<int>(g.size()); ++b) {
        const double radio = b == activa && !campos_.apagada ? 5 : 3;
        p.setPen(Qt::NoPen);
        p.setBrush(linea);
        p.drawEllipse(punto(b, g[b]), radio, radio);
    }
}

void GraficaDeBandas::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) return;
    arrastrando_ = bandaEn(evento->position().x());
    movio_ = false;
}

void GraficaDeBandas::mouseMoveEvent(QMouseEvent* evento) {
    if (!arrastrando_) return;
    movio_ = true;
    if (campos_.alMover) campos_.alMover(*arrastrando_, dBEn(evento->position().y()));
    update();
}

void GraficaDeBandas::mouseReleaseEvent(QMouseEvent*) {
    // A click without a drag selects the band; a drag already marked it through alMover.
    if (arrastrando_ && !movio_ && campos_.fijarActiva) campos_.fijarActiva(*arrastrando_);
    arrastrando_.reset();
}

}  // namespace zunar
