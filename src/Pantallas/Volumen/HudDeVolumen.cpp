/*
 * Turns the facade's volume, mute state and output name into a small display and keeps at most one
 * such panel on screen. leer gathers the values, construir turns them into a Modelo of finished
 * texts, colours and counts, and paintEvent draws from that Modelo without asking the facade
 * again. mostrar refreshes the panel on screen or builds a new one, and both ways end in
 * reprogramar, which starts the countdown anew. cerrar, run by the timer or by a caller, forgets
 * both widgets, so the next mostrar builds them afresh.
 */
#include "Pantallas/Volumen/HudDeVolumen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"

namespace zunar {
namespace {

// The row's measures; the outer 14 leaves room for the shadow.
constexpr double kFuera = 14, kArriba = 10, kIzquierda = 13, kDerecha = 14, kIcono = 17, kHueco = 11;
constexpr double kBarra = 148, kAltoSegmento = 6, kEntreSegmentos = 2, kNumero = 28, kRadio = 12;

double altoDelNombre() { return QFontMetricsF(Fichas::Tipo::texto(9.5)).height(); }
// The tallest of the icon, the stack and the number sets the row's height. sizeHint and paintEvent
// both take it from here, so the reserved size and the drawing agree.
double altoDeLaFila() {
    const double pila = kAltoSegmento + 4 + altoDelNombre();
    return std::max({kIcono, pila, QFontMetricsF(Fichas::Tipo::cifras(14, Fichas::Tipo::Peso::semi)).height()});
}

}  // namespace

VistaDelHud::Modelo VistaDelHud::construir(const Entrada& e) {
    Modelo m;
    m.nivel = e.mudo ? 0.0 : e.volumenPropio;
    // Rounded to the nearest segment: 0.5 lights 8 of 16, 0.04 gives 0.64 and lights one, 0.03
    // gives 0.48 and lights none.
    m.encendidos = static_cast<int>(std::lround(m.nivel * segmentos));
    m.icono = e.mudo ? Icono::mute : Icono::vol;
    m.colorDelIcono = e.mudo ? Fichas::ambar : Fichas::texto;
    m.numero = e.mudo ? QStringLiteral("—") : QString::number(std::llround(m.nivel * 100));
    m.salida = QString::fromStdString(e.salida);
    m.etiqueta = QObject::tr("Volumen %1 por ciento en %2").arg(static_cast<long long>(m.nivel * 100)).arg(m.salida);
    return m;
}

VistaDelHud::Entrada VistaDelHud::leer(const ZunarFacade& f) { return {f.volumenPropio(), f.mudoPropio(), f.salida()}; }

VistaDelHud::VistaDelHud(const ZunarFacade& facade, QWidget* padre) : QWidget(padre) {
    setAttribute(Qt::WA_TranslucentBackground);
    refrescar(facade);
}

void VistaDelHud::refrescar(const ZunarFacade& facade) {
    modelo_ = construir(leer(facade));
    setAccessibleName(modelo_.etiqueta);
    update();
}

// The width is 13 + 17 + 11 + 148 + 11 + 28 + 14 = 242, plus 14 of shadow room on both sides: 270.
// The height depends on the fonts and is rounded up so that a fraction of a pixel is not cut off.
QSize VistaDelHud::sizeHint() const {
    const double ancho = kIzquierda + kIcono + kHueco + kBarra + kHueco + kNumero + kDerecha;
    const double alto = kArriba + altoDeLaFila() + kArriba;
    return QSize(static_cast<int>(std::ceil(ancho + 2 * kFuera)), static_cast<int>(std::ceil(alto + 2 * kFuera)));
}

void VistaDelHud::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja = QRectF(rect()).adjusted(kFuera, kFuera, -kFuera, -kFuera);
    QPainterPath forma;
    forma.addRoundedRect(caja, kRadio, kRadio);
    p.fillPath(forma, Fichas::ventanaSolida.en(this));
    p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
    // Half a pixel inwards, so the 1-pixel pen lies within the filled box; the radius shrinks by
    // the same half to keep the corners parallel.
    p.drawRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), kRadio - 0.5, kRadio - 0.5);

    const double fila = altoDeLaFila();
    const double arriba = caja.top() + kArriba;
    const double centro = arriba + fila / 2;
    double x = caja.left() + kIzquierda;
    EqIcono::pintar(p, modelo_.icono, QRectF(x, centro - kIcono / 2, kIcono, kIcono), kIcono,
                    modelo_.colorDelIcono.en(this));
    x += kIcono + kHueco;

    // The stack: segments over the output's name, centred on the row.
    const double nombre = altoDelNombre();
    const double pila = kAltoSegmento + 4 + nombre;
    const double yPila = centro - pila / 2;
    // 15 gaps of 2 leave 118 of the 148, so a segment is 7.375 wide, one starts every 9.375, and
    // the last ends exactly at 148.
    const double ancho = (kBarra - (segmentos - 1) * kEntreSegmentos) / segmentos;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < segmentos; ++i) {
        p.setBrush(i < modelo_.encendidos ? Fichas::acento().en(this) : Fichas::control.en(this));
        p.drawRoundedRect(QRectF(x + i * (ancho + kEntreSegmentos), yPila, ancho, kAltoSegmento), 1, 1);
    }
    p.setFont(Fichas::Tipo::texto(9.5));
    p.setPen(Fichas::texto3.en(this));
    const QRectF rNombre(x, yPila + kAltoSegmento + 4, kBarra, nombre);
    p.drawText(rNombre, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(modelo_.salida, Qt::ElideRight, kBarra));
    x += kBarra + kHueco;

    p.setFont(Fichas::Tipo::cifras(14, Fichas::Tipo::Peso::semi));
    p.setPen(Fichas::texto.en(this));
    p.drawText(QRectF(x, arriba, kNumero, fila), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, modelo_.numero);
}

HudDeVolumen& HudDeVolumen::compartido() {
    static HudDeVolumen* unico = new HudDeVolumen();  // lives until the process ends
    return *unico;
}

void HudDeVolumen::mostrar(const ZunarFacade& facade) {
    // Both are QPointers and turn null when their widget is destroyed, so a panel closed from
    // elsewhere leads to a new one here.
    if (panel_ && vista_) {
        vista_->refrescar(facade);
        reprogramar();
        return;
    }
    auto* panel = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    panel->setAttribute(Qt::WA_TranslucentBackground);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    auto* vista = new VistaDelHud(facade, panel);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(vista);
    // The size has to be set before the position is worked out, because the origin subtracts the
    // panel's width.
    panel->resize(vista->sizeHint());
    AspectoDeVentana::tomarLaElegida(panel);
    QPoint origen(0, 0);
    if (auto* pantalla = QGuiApplication::primaryScreen()) {
        const QRect zona = pantalla->availableGeometry();
        // In an area 1440 wide starting at 0, a panel 270 wide goes to x = 1160. With the 14 of
        // shadow room, the visible box ends 24 from the right edge and starts 20 below the top.
        origen = QPoint(zona.x() + zona.width() - panel->width() - 10, zona.y() + 6);
    }
    panel->move(origen);
    panel->show();
    panel_ = panel;
    vista_ = vista;
    reprogramar();
}

void HudDeVolumen::reprogramar() {
    if (apagador_ != 0) Reloj::actual().cancelar(apagador_);
    apagador_ = Reloj::actual().unaVez(segundos, [this] {
        // Cleared first, so that cerrar does not cancel the timer that is firing.
        apagador_ = 0;
        cerrar();
    });
}

void HudDeVolumen::cerrar() {
    if (apagador_ != 0) Reloj::actual().cancelar(apagador_);
    apagador_ = 0;
    if (panel_) panel_->close();
    // close() only schedules the deletion, so the QPointers would still be set for a while;
    // cleared by hand, they keep mostrar from refreshing a panel that is on its way out.
    panel_ = nullptr;
    vista_ = nullptr;
}

}  // namespace zunar
