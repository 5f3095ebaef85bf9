#include "Pantallas/Autoajuste/Ilustracion.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/PuestaDirecta.h"
#include "SistemaDeDiseno/RellenoEnFranjas.h"
#include "SistemaDeDiseno/RutaSVG.h"

namespace zunar {

namespace {

using FiguraDeIlustracion = Ilustracion::Figura;

constexpr double kLado = 120;

QPainterPath redondeado(double x, double y, double ancho, double alto, double radio) {
    QPainterPath camino;
    camino.addRoundedRect(QRectF(x, y, ancho, alto), radio, radio);
    return camino;
}

QPainterPath circulo(double x, double y, double radio) {
    QPainterPath camino;
    camino.addEllipse(QPointF(x, y), radio, radio);
    return camino;
}

// A circle whose radius follows a level. Levels come in steps of 1/240 (fijarNiveles) and each
// step's path is built once: the drawing is built again at every tick, and a kept path costs no
// allocation and compares equal to itself at once. Main thread only.
class CirculoDeNivel {
public:
    CirculoDeNivel(double x, double y, double radio, double crece) : x_(x), y_(y), radio_(radio), crece_(crece) {}
    QPainterPath en(double nivel) {
        const double paso = std::round(nivel * kPasos);
        if (paso < 0 || paso > kPasos || paso / kPasos != nivel) return circulo(x_, y_, radio_ + crece_ * nivel);
        QPainterPath& camino = caminos_[static_cast<std::size_t>(paso)];
        if (camino.isEmpty()) camino = circulo(x_, y_, radio_ + crece_ * nivel);
        return camino;
    }

private:
    static constexpr int kPasos = 240;
    double x_, y_, radio_, crece_;
    std::array<QPainterPath, kPasos + 1> caminos_;
};

// Filled, and outlined in filete2 at width 1.
FiguraDeIlustracion conFilete(const QPainterPath& camino, Color relleno) {
    return {camino, relleno, Fichas::filete2, 1};
}

FiguraDeIlustracion rellena(const QPainterPath& camino, Color relleno) { return {camino, relleno, std::nullopt}; }

FiguraDeIlustracion linea(const QPainterPath& camino, Color color, double grosor) {
    return {camino, std::nullopt, color, grosor};
}

void bocina(std::vector<FiguraDeIlustracion>& f, double n, double a) {
    // The shapes no level changes are built once: the drawing is built again at every level step.
    static const QPainterPath cuerpo = redondeado(34, 6, 52, 108, 9);
    static const QPainterPath tweeter = circulo(60, 30, 9);
    static const QPainterPath anilloDelTweeter = circulo(60, 30, 4);
    static const QPainterPath woofer = circulo(60, 78, 24);
    static const QPainterPath anilloDelWoofer = circulo(60, 78, 18);
    static const QPainterPath luz = circulo(60, 108, 1.8);
    static CirculoDeNivel brilloDelWoofer(60, 78, 24, 5);
    static CirculoDeNivel brilloDelTweeter(60, 30, 9, 3);
    static CirculoDeNivel centro(60, 78, 6, 3);
    const Color acento = Fichas::acento();
    f.push_back(conFilete(cuerpo, Fichas::inset));
    if (n > 0.02) f.push_back(rellena(brilloDelWoofer.en(n), acento.conOpacidad(0.05 + 0.12 * n)));
    if (a > 0.02) f.push_back(rellena(brilloDelTweeter.en(a), acento.conOpacidad(0.05 + 0.12 * a)));
    f.push_back(conFilete(tweeter, Fichas::control));
    f.push_back(linea(anilloDelTweeter, acento, 1.5 + a));
    f.push_back(conFilete(woofer, Fichas::control));
    f.push_back(linea(anilloDelWoofer, acento, 1.5 + 1.5 * n));
    f.push_back(rellena(centro.en(n), acento));
    f.push_back(rellena(luz, acento));
}

void microfono(std::vector<FiguraDeIlustracion>& f, double n) {
    static const QPainterPath capsula = redondeado(44, 8, 32, 58, 16);
    static const std::array<QPainterPath, 5> rayas = [] {
        std::array<QPainterPath, 5> r;
        for (std::size_t i = 0; i < r.size(); ++i) {
            const double y = 52 - 8 * static_cast<double>(i);  // from the bottom up
            r[i].moveTo(52, y);
            r[i].lineTo(68, y);
        }
        return r;
    }();
    static const QPainterPath pie = RutaSVG::path("M36 40V50A24 24 0 0 0 84 50V40M60 74V96");
    static const QPainterPath base = redondeado(40, 96, 40, 8, 3);
    static const QPainterPath punto = circulo(60, 66, 3);
    static CirculoDeNivel brillo(60, 66, 3, 5);
    const Color acento = Fichas::acento();
    f.push_back(conFilete(capsula, Fichas::inset));
    const int encendidas = static_cast<int>(std::ceil(5 * n));
    for (int i = 0; i < 5; ++i) {
        const QPainterPath& raya = rayas[static_cast<std::size_t>(i)];
        f.push_back(i < encendidas ? linea(raya, acento, 2) : linea(raya, Fichas::filete2, 1));
    }
    if (n > 0.02) f.push_back(rellena(brillo.en(n), acento.conOpacidad(0.12 + 0.3 * n)));
    FiguraDeIlustracion soporte = linea(pie, Fichas::texto3, 2);
    soporte.remate = Qt::RoundCap;
    soporte.union_ = Qt::MiterJoin;
    f.push_back(soporte);
    f.push_back(conFilete(base, Fichas::control));
    f.push_back(rellena(punto, acento));
}

void audioDelSistema(std::vector<FiguraDeIlustracion>& f, const std::optional<std::vector<double>>& barras) {
    struct Barra {
        double x, alto;
        bool encendida;
    };
    constexpr Barra kBarras[] = {{14, 16, false}, {30, 40, false}, {46, 76, true},
                                 {62, 100, true}, {78, 60, true},  {94, 28, false}};
    for (std::size_t i = 0; i < std::size(kBarras); ++i) {
        double alto = kBarras[i].alto;
        bool encendida = kBarras[i].encendida;
        // A short list counts as absent rather than being read past its end.
        if (barras && barras->size() >= std::size(kBarras)) {
            const double v = (*barras)[i];
            encendida = v > 0.5;
            alto *= 0.45 + 0.55 * v;
        }
        f.push_back(rellena(redondeado(kBarras[i].x, 60 - alto / 2, 8, alto, 4),
                            encendida ? Fichas::acento() : Fichas::control2));
    }
}

void accesibilidad(std::vector<FiguraDeIlustracion>& f) {
    f.push_back(conFilete(redondeado(22, 22, 76, 76, 14), Fichas::inset));
    f.push_back(linea(redondeado(30, 30, 60, 60, 10), Fichas::filete2, 1));
    QPainterPath triangulo;
    triangulo.moveTo(46, 46);
    triangulo.lineTo(66, 60);
    triangulo.lineTo(46, 74);
    triangulo.closeSubpath();
    f.push_back(rellena(triangulo, Fichas::acento()));
    f.push_back(rellena(redondeado(70, 46, 5, 28, 2), Fichas::control2));
    f.push_back(rellena(redondeado(79, 46, 5, 28, 2), Fichas::control2));
}

}  // namespace

Ilustracion::Ilustracion(Cual cual, double nivel, double alto, std::optional<std::vector<double>> barras,
                         QWidget* padre)
    : QWidget(padre),
      cual_(cual),
      nivel_(nivel),
      alto_(alto),
      barras_(std::move(barras)),
      figuras_(construir(cual_, nivel_, alto_, barras_)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A decoration: nothing for assistive technology to read.
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
}

void Ilustracion::fijarNiveles(double nivel, double alto, std::optional<std::vector<double>> barras) {
    const auto paso = [](double v) { return std::round(v * 240.0) / 240.0; };
    nivel = paso(nivel);
    alto = paso(alto);
    if (barras)
        for (double& b : *barras) b = paso(b);
    if (nivel == nivel_ && alto == alto_ && barras == barras_) return;
    nivel_ = nivel;
    alto_ = alto;
    barras_ = std::move(barras);
    // The shapes are built once per change; the last ones say what moved.
    auto ahora = construir(cual_, nivel_, alto_, barras_);
    std::swap(ahora, figuras_);
    const auto& antes = ahora;
    if (antes.size() != figuras_.size()) {
        pedida_ += rect();
        update();
        return;
    }
    // Each moved shape's box, old and new, with its pen's reach; boxes that meet are joined, and
    // apart ones (the tweeter's and the woofer's) stay apart: the window repaints less between them.
    const QTransform t = encaje(QSizeF(size()));
    std::vector<QRect> cajas;
    for (std::size_t i = 0; i < figuras_.size(); ++i) {
        const Figura& a = antes[i];
        const Figura& b = figuras_[i];
        if (a.camino == b.camino && a.relleno == b.relleno && a.linea == b.linea && a.grosor == b.grosor) continue;
        const double alcance = std::max(a.linea ? a.grosor : 0, b.linea ? b.grosor : 0) / 2;
        const QRectF caja = a.camino.boundingRect().united(b.camino.boundingRect());
        // Antialiasing reaches past the shapes.
        QRect r = t.mapRect(caja.adjusted(-alcance, -alcance, alcance, alcance)).toAlignedRect().adjusted(-3, -3, 3, 3);
        for (auto otra = cajas.begin(); otra != cajas.end();) {
            if (otra->intersects(r)) {
                r |= *otra;
                cajas.erase(otra);
                otra = cajas.begin();
            } else {
                ++otra;
            }
        }
        cajas.push_back(r);
    }
    // One request for all of them, kept to tell a tick's paint from any other.
    QRegion region;
    for (const QRect& r : cajas) region += r;
    if (pintarDirecto(region)) return;
    pedida_ += region;
    update(region);
}

std::vector<Ilustracion::Figura> Ilustracion::construir(Cual cual, double nivel, double alto,
                                                        const std::optional<std::vector<double>>& barras) {
    std::vector<FiguraDeIlustracion> figuras;
    figuras.reserve(10);  // the most shapes a drawing has (the microphone): one allocation per build
    switch (cual) {
        case Cual::bocina: bocina(figuras, nivel, alto); break;
        case Cual::microfono: microfono(figuras, nivel); break;
        case Cual::audioDelSistema: audioDelSistema(figuras, barras); break;
        case Cual::accesibilidad: accesibilidad(figuras); break;
    }
    return figuras;
}

std::size_t Ilustracion::figurasFijas(Cual cual) {
    switch (cual) {
        case Cual::bocina:
        case Cual::microfono: return 1;  // the body; what follows moves or lies over what moves
        case Cual::audioDelSistema: return 0;
        case Cual::accesibilidad: return 5;
    }
    return 0;
}

QTransform Ilustracion::encaje(const QSizeF& lienzo) {
    const double u = std::min(lienzo.width() / kLado, lienzo.height() / kLado);
    QTransform t;
    t.translate((lienzo.width() - kLado * u) / 2, (lienzo.height() - kLado * u) / 2);
    t.scale(u, u);
    return t;
}

namespace {

void pintarFiguras(QPainter& pintor, const FiguraDeIlustracion* desde, const FiguraDeIlustracion* hasta,
                   const QSizeF& lienzo, Aspecto aspecto) {
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setTransform(Ilustracion::encaje(lienzo), true);
    for (const FiguraDeIlustracion* figura = desde; figura != hasta; ++figura) {
        if (figura->relleno) pintor.fillPath(figura->camino, figura->relleno->en(aspecto));
        if (figura->linea) {
            QPen pluma(figura->linea->en(aspecto), figura->grosor, Qt::SolidLine, figura->remate, figura->union_);
            pluma.setMiterLimit(10);
            pintor.strokePath(figura->camino, pluma);
        }
    }
    pintor.restore();
}

}  // namespace

void Ilustracion::pintar(QPainter& pintor, const std::vector<FiguraDeIlustracion>& figuras, const QSizeF& lienzo,
                         Aspecto aspecto) {
    pintarFiguras(pintor, figuras.data(), figuras.data() + figuras.size(), lienzo, aspecto);
}

void Ilustracion::dibujar(const QRegion& region) {
    // The live levels repaint it 30 times a second. The shapes no level moves come from a layer
    // painted once; the moving ones are laid over it from their kept coverage (a level step comes
    // back again and again), so a tick rasterises nothing once its steps have been seen: Qt's raster
    // engine would hand each of their many-span fills to its thread pool.
    const qreal escala = devicePixelRatioF();
    const QSize enPixeles = (QSizeF(size()) * escala).toSize();
    if (lienzo_.size() != enPixeles || lienzo_.devicePixelRatio() != escala) {
        lienzo_ = QImage(enPixeles, QImage::Format_ARGB32_Premultiplied);
        lienzo_.setDevicePixelRatio(escala);
    }
    const Aspecto aspecto = AspectoDeVentana::de(this);
    const QSizeF lado(size());
    const std::size_t fijas = std::min(figurasFijas(cual_), figuras_.size());
    const FiguraDeIlustracion* primera = figuras_.data();
    const FiguraDeIlustracion* moviles = primera + fijas;
    const FiguraDeIlustracion* fin = primera + figuras_.size();
    // The fixed layer's colours, compared in place: nothing is built at a tick.
    bool mismosColores = coloresDelFondo_.size() == 2 * fijas;
    for (std::size_t i = 0; mismosColores && i < fijas; ++i) {
        const auto& f = figuras_[i];
        mismosColores = coloresDelFondo_[2 * i] == (f.relleno ? f.relleno->en(aspecto).rgba() : 0) &&
                        coloresDelFondo_[2 * i + 1] == (f.linea ? f.linea->en(aspecto).rgba() : 0);
    }
    const bool fondoViejo = fondo_.size() != enPixeles || fondo_.devicePixelRatio() != escala || !mismosColores;
    if (fondoViejo) {
        fondo_ = QImage(enPixeles, QImage::Format_ARGB32_Premultiplied);
        fondo_.setDevicePixelRatio(escala);
        coloresDelFondo_.clear();
        for (const FiguraDeIlustracion* f = primera; f != moviles; ++f)
            for (const auto& color : {f->relleno, f->linea})
                coloresDelFondo_.push_back(color ? color->en(aspecto).rgba() : 0);
        fondo_.fill(Qt::transparent);
        QPainter enFondo(&fondo_);
        pintarFiguras(enFondo, primera, moviles, lado, aspecto);
    }
    figurasPintadas_ = static_cast<std::size_t>(fin - moviles) + (fondoViejo ? fijas : 0);
    // Only the parts asked for (the shapes the levels moved), in whole device pixels: the rest of
    // the picture is kept.
    const QTransform t = encaje(lado);
    for (const QRect& zona : region) {
        const QRect enDispositivo =
            QRect(QPoint(qFloor(zona.left() * escala), qFloor(zona.top() * escala)),
                  QPoint(qCeil((zona.right() + 1) * escala) - 1, qCeil((zona.bottom() + 1) * escala) - 1)) &
            lienzo_.rect();
        const qsizetype bytes = qsizetype{enDispositivo.width()} * 4;
        for (int y = enDispositivo.top(); y <= enDispositivo.bottom(); ++y)
            std::memcpy(lienzo_.scanLine(y) + qsizetype{enDispositivo.left()} * 4,
                        fondo_.constScanLine(y) + qsizetype{enDispositivo.left()} * 4, static_cast<std::size_t>(bytes));
        for (const FiguraDeIlustracion* f = moviles; f != fin; ++f) {
            if (f->relleno) cobertura_.rellenar(lienzo_, enDispositivo, t, f->camino, f->relleno->en(aspecto));
            if (f->linea) {
                QPen pluma(f->linea->en(aspecto), f->grosor, Qt::SolidLine, f->remate, f->union_);
                pluma.setMiterLimit(10);
                cobertura_.trazar(lienzo_, enDispositivo, t, f->camino, pluma);
            }
        }
    }
    figurasRasterizadas_ = cobertura_.rasterizadasDesdeLaUltimaVez();
}

void Ilustracion::componer(QPainter& pintor, const QRegion& region) const {
    // What lies under it, then the drawing over it; in bands short enough to stay on this thread.
    porRectangulos(pintor, region, [&](const QRect& parte) {
        pintor.setCompositionMode(QPainter::CompositionMode_Source);
        copiarEnFranjas(pintor, parte, atras_);
        pintor.setCompositionMode(QPainter::CompositionMode_SourceOver);
        copiarEnFranjas(pintor, parte, lienzo_);
    });
}

void Ilustracion::paintEvent(QPaintEvent* evento) {
    soloDirectos_ = false;
    const QRegion& region = evento->region();
    dibujar(region);
    const Lugar lugar{mapTo(window(), QPoint()), size(), devicePixelRatioF(), AspectoDeVentana::de(this)};
    const bool soloLoPedido = (region - pedida_).isEmpty();
    pedida_ -= region;
    if (!soloLoPedido || lugar != lugarDeAtras_ || atras_.isNull()) tomarLoDeAtras(lugar);
    QPainter pintor(this);
    componer(pintor, region);
}

bool Ilustracion::pintarDirecto(const QRegion& zona) {
    // Only for the levels, over what was taken from under it at this place: anything else, and
    // anything Qt has yet to paint of it, takes Qt's repaint.
    QWidget* ventana = window();
    if (ventana == this || !pedida_.isEmpty() || atras_.isNull() || zona.isEmpty()) return false;
    const Lugar lugar{mapTo(ventana, QPoint()), size(), devicePixelRatioF(), AspectoDeVentana::de(this)};
    const QRegion aPintar = zona.translated(lugar.enLaVentana);
    if (lugar != lugarDeAtras_ || !PuestaDirecta::todaALaVista(*this, zona.boundingRect())) return false;
    // Null where the window's picture cannot be written straight (at a pixel ratio other than 1 too).
    QImage* imagen = puesta_.empezar(*ventana, aPintar, soloDirectos_);
    if (imagen != nullptr) {
        dibujar(zona);
        QPainter pintor(imagen);
        pintor.translate(lugar.enLaVentana);
        componer(pintor, zona);
    }
    if (!puesta_.terminar(*ventana, aPintar, imagen != nullptr)) return false;
    soloDirectos_ = true;
    return true;
}

void Ilustracion::tomarLoDeAtras(const Lugar& lugar) {
    lugarDeAtras_ = lugar;
    atras_ = QImage((QSizeF(lugar.tamano) * lugar.escala).toSize(), QImage::Format_ARGB32_Premultiplied);
    atras_.setDevicePixelRatio(lugar.escala);
    PuestaDirecta::loDeDebajo(*this, rect(), atras_);
}

}  // namespace zunar
