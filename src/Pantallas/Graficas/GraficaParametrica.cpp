#include "Pantallas/Graficas/GraficaParametrica.h"

#include "Dominio/Banda.h"
#include "Nucleo/DSP/Analizador.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/RitmoALaVista.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {
constexpr double kDesde = 20;
constexpr double kHasta = 20000;
constexpr double kMuestreo = 48000;
constexpr double kRadio = 7;
constexpr int kTicsHastaDescansar = 30;  // a second of ticks
}  // namespace

GraficaParametrica::GraficaParametrica(Campos campos, QWidget* padre) : QWidget(padre), campos_(std::move(campos)) {
    setObjectName(QStringLiteral("graficaParametrica"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(120);
    vivo_ = new RitmoALaVista(this, 33, [this] { latir(); });
    vivo_->querer(campos_.fuente != nullptr);
}

void GraficaParametrica::despertar() {
    ticsQuietos_ = 0;
    vivo_->despertar();
}

void GraficaParametrica::fijar(Campos campos) {
    campos_ = std::move(campos);
    despertar();
    vivo_->querer(campos_.fuente != nullptr);
    update();
}

void GraficaParametrica::latir() {
    if (campos_.fuente == nullptr) return;
    const auto bandas = campos_.fuente->bandas();
    std::vector<double> ahora(bandas.begin(), bandas.end());
    // A fading spectrum keeps shrinking long after the change shows.
    double mayor = 0;
    for (std::size_t i = 0; i < ahora.size(); ++i) {
        const double antes = i < espectroPintado_.size() ? espectroPintado_[i] : 0.0;
        mayor = std::max(mayor, std::abs(std::clamp(ahora[i], 0.0, 1.0) - std::clamp(antes, 0.0, 1.0)));
    }
    if (mayor * area().height() * devicePixelRatioF() < 0.25) {
        if (++ticsQuietos_ >= kTicsHastaDescansar) vivo_->descansar();
        return;
    }
    ticsQuietos_ = 0;
    espectroPintado_ = std::move(ahora);
    update(area().toAlignedRect());
}

QRectF GraficaParametrica::area() const { return QRectF(rect()).adjusted(40, 28, -40, -28); }

QPointF GraficaParametrica::punto(double hz, double dB) const {
    const QRectF a = area();
    const double f = std::log(std::clamp(hz, kDesde, kHasta) / kDesde) / std::log(kHasta / kDesde);
    return {a.left() + f * a.width(), a.center().y() - std::clamp(dB, -kRango, kRango) / kRango * a.height() / 2};
}

double GraficaParametrica::hzEn(double x) const {
    const QRectF a = area();
    const double f = std::clamp((x - a.left()) / a.width(), 0.0, 1.0);
    return kDesde * std::pow(kHasta / kDesde, f);
}

double GraficaParametrica::dBEn(double y) const {
    const QRectF a = area();
    return std::clamp((a.center().y() - y) / (a.height() / 2) * kRango, -kRango, kRango);
}

std::optional<Filtro> GraficaParametrica::filtroEn(QPointF p) const {
    // The last drawn handle is on top.
    for (auto it = campos_.filtros.rbegin(); it != campos_.filtros.rend(); ++it) {
        const QPointF c = punto(it->hz, it->dBDelTirador());
        if (std::hypot(c.x() - p.x(), c.y() - p.y()) <= kRadio + 3) return *it;
    }
    return std::nullopt;
}

void GraficaParametrica::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF a = area();
    p.setPen(QPen(Fichas::filete.en(this), 1));
    p.setBrush(Fichas::inset.en(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    for (double dB = -kRango; dB <= kRango + 1e-9; dB += 6) {
        const double y = punto(1000, dB).y();
        p.setPen(QPen((dB == 0 ? Fichas::rejillaCero : Fichas::rejillaEje).en(this), 1));
        p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
    }
    for (double hz : {100.0, 1000.0, 10000.0}) {
        const double x = punto(hz, 0).x();
        p.setPen(QPen(Fichas::rejillaEje.en(this), 1));
        p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
    }
    std::vector<double> niveles;
    if (campos_.fuente != nullptr) {
        niveles = espectroPintado_;
    } else if (campos_.espectro && !campos_.espectro->empty()) {
        niveles = campos_.espectro->front();
    }
    if (!niveles.empty()) {
        QPainterPath monte;
        monte.moveTo(punto(Banda::frecuencias()[0], -kRango).x(), a.bottom());
        for (int b = 0; b < Banda::cuantas && b < static_cast<int>(niveles.size()); ++b)
            monte.lineTo(punto(Banda::frecuencias()[b], 0).x(), a.bottom() - std::clamp(niveles[b], 0.0, 1.0) * a.height());
        monte.lineTo(punto(Banda::frecuencias()[Banda::cuantas - 1], 0).x(), a.bottom());
        QColor c = Fichas::acento().en(this);
        c.setAlphaF(campos_.apagada ? 0.06 : 0.14);
        p.fillPath(monte, c);
    }
    QColor linea = campos_.apagada ? Fichas::texto3.en(this) : Fichas::acento().en(this);
    QPainterPath curva;
    const int pasos = 200;
    for (int i = 0; i <= pasos; ++i) {
        const double hz = kDesde * std::pow(kHasta / kDesde, static_cast<double>(i) / pasos);
        double dB = 0;
        for (const auto& f : campos_.filtros) dB += f.respuesta(hz, kMuestreo);
        const QPointF q = punto(hz, dB);
        if (i == 0)
            curva.moveTo(q);
        else
            curva.lineTo(q);
    }
    p.setPen(QPen(linea, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curva);
    const std::optional<Uuid> activo = campos_.activo ? campos_.activo() : std::nullopt;
    for (const auto& f : campos_.filtros) {
        const bool elegido = activo == f.id;
        p.setPen(QPen(linea, elegido ? 2.5 : 1.5));
        p.setBrush(elegido ? linea : Fichas::ventanaSolida.en(this));
        p.drawEllipse(punto(f.hz, f.dBDelTirador()), kRadio, kRadio);
    }
}

void GraficaParametrica::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) return;
    arrastrando_ = filtroEn(evento->position());
    if (arrastrando_ && campos_.fijarActivo) campos_.fijarActivo(arrastrando_->id);
}

void GraficaParametrica::mouseMoveEvent(QMouseEvent* evento) {
    if (!arrastrando_) return;
    Filtro f = *arrastrando_;
    f.hz = std::round(hzEn(evento->position().x()));
    if (Filtro::conGanancia(f.tipo)) f.dB = std::round(dBEn(evento->position().y()) * 10) / 10;
    if (campos_.alCambiar) campos_.alCambiar(f);
}

void GraficaParametrica::mouseReleaseEvent(QMouseEvent*) { arrastrando_.reset(); }

void GraficaParametrica::mouseDoubleClickEvent(QMouseEvent* evento) {
    if (const auto f = filtroEn(evento->position()); f && campos_.alEditar) campos_.alEditar(*f);
}

}  // namespace zunar
