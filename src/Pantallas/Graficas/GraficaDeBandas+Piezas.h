#pragma once
// The pieces the band graph's parts share: its sizes and small helpers, the canvas's back (the grid)
// with its opaque copy, and the canvas's front (the curves and the points, which drag).
#include "Pantallas/Graficas/GraficaDeBandas.h"

#include "Pantallas/Graficas/PiezasDeGrafica.h"

#include "Dominio/Banda.h"
#include "Dominio/Huella.h"
#include "Negocio/Apariencia.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/BarraDeDesplazamiento.h"
#include "SistemaDeDiseno/EqCordillera.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FormaCurva.h"
#include "SistemaDeDiseno/FormaCurvaDeZona.h"
#include "SistemaDeDiseno/FormaRejilla.h"
#include "SistemaDeDiseno/FranjaDeZonas.h"
#include "SistemaDeDiseno/PinturaGuardada.h"
#include "SistemaDeDiseno/RellenoEnFranjas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/Texto.h"
#include "SistemaDeDiseno/Transicion.h"
#include "SistemaDeDiseno/VistaDeCordillera.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace zunar {

inline constexpr double kAltoBaseDeBandas = 112;
inline constexpr double kPistaBaseDeBandas = 56;
inline constexpr double kVisorMinimoDeBandas = 26;
// The opaque masks keep clear of the frame's rounded corners.
inline constexpr int kRadioDelFondo = PiezasDeGrafica::kRadioDelMarco;
// The band at the top where the zone captions sit.
inline constexpr int kFilaDeZonasDeBandas = 40;

// The graph's background where it is opaque and no canvas lies over it (a mask), painted from the
// graph's own picture.
class FondoOpaco : public QWidget {
public:
    FondoOpaco(QWidget* padre, std::function<void(QPainter&)> pintar) : QWidget(padre), pintar_(std::move(pintar)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.translate(-pos());
        pintar_(p);
    }

private:
    std::function<void(QPainter&)> pintar_;
};

// Calls a callback through a copy: what it sets off may hand the graph new fields.
template <class Funcion, class... Args>
void llamarDesdeBandas(const Funcion& funcion, Args... args) {
    const Funcion copia = funcion;
    if (copia) copia(args...);
}

// A loaded machine may run the animated centring well after the band changed: a run of the program
// can tell when the strip has arrived.
inline void trazarLaLlegada(QObject* dueno, DesplazadorDeTira& d, double x, int banda) {
    if (d.largoVisible() <= 1) return;
    const double limite = std::max(d.largoDelContenido() - d.largoVisible(), 0.0);
    const double destino = std::round(std::clamp(x - d.largoVisible() / 2, 0.0, limite));
    const std::string traza = "bandas: llegó a la banda " + std::to_string(banda);
    if (std::abs(d.desplazamiento() - destino) < 1) {
        Sonda::rastrear(traza);
        return;
    }
    auto conexion = std::make_shared<QMetaObject::Connection>();
    *conexion = QObject::connect(&d, &DesplazadorDeTira::cambio, dueno, [&d, conexion, destino, traza] {
        if (std::abs(d.desplazamiento() - destino) >= 1) return;
        Sonda::rastrear(traza);
        QObject::disconnect(*conexion);
    });
}

// Where the three zones start and end, by band.
struct ZonaDeBandas {
    Banda::Zona zona;
    int primera;
    int ultima;
};
inline constexpr ZonaDeBandas kZonasDeBandas[] = {
    {Banda::Zona::graves, 0, 12}, {Banda::Zona::medios, 13, 24}, {Banda::Zona::agudos, 25, 31}};

// The curve with the missing bands at 0 dB, so every shape gets its 32 points.
inline std::vector<double> completasDeBandas(std::vector<double> g) {
    g.resize(Banda::cuantas, 0.0);
    return g;
}

// A colour already resolved for a widget, for the pieces that take a design colour.
inline Color comoColor(const QColor& c) { return Color::fijo(c.rgb() & 0xFFFFFFu, c.alphaF()); }

// ---- the pieces --------------------------------------------------------------------------------

// The canvas's back: zone captions and grid. The ridges and the curve lie over it as children.
class GraficaDeBandas::Lienzo : public QWidget {
public:
    explicit Lienzo(GraficaDeBandas& g, QWidget* padre) : QWidget(padre), g_(g) {
        setObjectName(QStringLiteral("lienzo"));
    }

    // The grid, drawn once per change and copied otherwise.
    void pintarRejilla(QPainter& p) {
        std::size_t firma = std::hash<int>{}(static_cast<int>(AspectoDeVentana::de(this)));
        mezclarEnHuella(firma, std::hash<double>{}(g_.campos_.pad.x()));
        mezclarEnHuella(firma, std::hash<double>{}(g_.campos_.pad.y()));
        mezclarEnHuella(firma, std::hash<double>{}(g_.campos_.rango));
        guardada_.pintar(p, *this, firma, [this](QPainter& q) { dibujar(q); });
    }

protected:
    // The live spectrum repaints over the grid many times a second.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        pintarRejilla(p);
    }

private:
    void dibujar(QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        const QPointF pad = g_.campos_.pad;
        const double rango = g_.campos_.rango;
        auto rejilla = [&](FormaRejilla::Parte parte, bool soloCero, int cada, bool aBorde, Color color) {
            const FormaRejilla f{rango, pad, Banda::cuantas, soloCero, cada, aBorde, true, parte};
            PiezasDeGrafica::pintarRejilla(p, f.path(r), color, this);
        };
        rejilla(FormaRejilla::Parte::verticales, false, 3, true, Fichas::rejillaEje);
        rejilla(FormaRejilla::Parte::horizontales, false, 3, true, Fichas::rejilla);
        rejilla(FormaRejilla::Parte::todo, true, 1, false, Fichas::rejillaCero);
    }

    GraficaDeBandas& g_;
    PinturaGuardada guardada_;
};

// The canvas's back where the graph's background under it is opaque (a mask: all but the graph's
// rounded corners): the background and the grid as one opaque picture, copied without blending.
// The live spectrum repaints strips of the canvas every frame; with this under them Qt paints
// neither the grid nor the background, the scroll area and the panels behind them there.
class GraficaDeBandas::FondoDelLienzo : public QWidget {
public:
    FondoDelLienzo(GraficaDeBandas& g, QWidget* padre) : QWidget(padre), g_(g) {
        setObjectName(QStringLiteral("fondoDelLienzo"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Copies the background into `destino` inside `zona` (destino's pixels), the canvas's (0, 0) at `origen`.
    // False when it cannot (another pixel ratio, a picture not drawn yet): the caller paints as Qt would.
    bool copiarEn(QImage& destino, QPoint origen, const QRegion& zona) {
        refrescar();
        return copiar(destino, origen, zona);
    }

protected:
    void paintEvent(QPaintEvent* evento) override {
        refrescar();
        QPainter p(this);
        QPoint origen;
        if (QImage* destino = imagenDelPintor(p, origen)) {
            // Only where the paint may touch: the system clip, when there is one.
            QRegion zona = evento->region().translated(origen);
            const QRegion sistema = p.paintEngine()->systemClip();
            if (!sistema.isEmpty()) zona &= sistema;
            if (copiar(*destino, origen, zona)) return;
        }
        porRectangulos(p, evento->region(), [&](const QRect& parte) { copiarEnFranjas(p, parte, imagen_); });
    }

private:
    // The picture drawn again when anything it shows changed.
    void refrescar() {
        const QPoint enLaGrafica = mapTo(&g_, QPoint());
        const qreal escala = devicePixelRatioF();
        const QSize tamano(qCeil(width() * escala), qCeil(height() * escala));
        std::size_t firma = std::hash<int>{}(static_cast<int>(AspectoDeVentana::de(this)));
        for (const double x : {g_.campos_.pad.x(), g_.campos_.pad.y(), g_.campos_.rango, escala})
            mezclarEnHuella(firma, std::hash<double>{}(x));
        for (const int x : {enLaGrafica.x(), enLaGrafica.y(), g_.width(), g_.height(), width(), height()})
            mezclarEnHuella(firma, std::hash<int>{}(x));
        if (!imagen_.isNull() && firma == firma_) return;
        // Drawn as the two layers are on the screen: the same pixels, blended once.
        imagen_ = QImage(tamano, QImage::Format_ARGB32_Premultiplied);
        imagen_.setDevicePixelRatio(escala);
        imagen_.fill(Qt::transparent);
        QPainter p(&imagen_);
        p.save();
        p.translate(-enLaGrafica);
        g_.pintarFondo(p);
        p.restore();
        g_.lienzo_->pintarRejilla(p);
        p.end();
        // Opaque wherever it is shown: copied, not blended.
        imagen_.convertTo(QImage::Format_RGB32);
        colores_ = ColoresPorFilas(imagen_);
        firma_ = firma;
    }

    // The picture at one pixel per point, straight into `destino`.
    bool copiar(QImage& destino, QPoint origen, const QRegion& zona) const {
        if (imagen_.isNull() || imagen_.devicePixelRatio() != 1.0 ||
            (destino.format() != QImage::Format_RGB32 && destino.format() != QImage::Format_ARGB32_Premultiplied))
            return false;
        copiarOpaca(destino, origen, zona, imagen_, colores_);
        return true;
    }

    GraficaDeBandas& g_;
    QImage imagen_;
    ColoresPorFilas colores_;
    std::size_t firma_ = 0;
};

// The canvas's front: reference curves, the curve by zones and the points, which drag.
class GraficaDeBandas::Curva : public QWidget {
public:
    explicit Curva(GraficaDeBandas& g, QWidget* padre) : QWidget(padre), g_(g) {
        setObjectName(QStringLiteral("curvaDeBandas"));
        setMouseTracking(true);
        guardada_.esTodoLoQuePinta(*this);
    }

    Rejilla rejilla() const {
        const QPointF pad = g_.campos_.pad;
        return {pad.x(), pad.y(), width() - 2 * pad.x(), height() - 2 * pad.y(), g_.campos_.rango, Banda::cuantas};
    }
    QPointF centro(int i, double dB) const {
        const Rejilla r = rejilla();
        return {r.px + r.w * i / (Banda::cuantas - 1), r.py + r.h / 2 - (r.h / 2) * (dB / r.rango)};
    }
    // The point under `p` (the circle inscribed in its 26-pt frame); the later one wins.
    std::optional<int> puntoEn(QPointF p) const {
        const auto g = g_.ganancias();
        for (int i = Banda::cuantas - 1; i >= 0; --i) {
            const QPointF c = centro(i, gananciaDe(g, i));
            if (std::hypot(p.x() - c.x(), p.y() - c.y()) <= 13) return i;
        }
        return std::nullopt;
    }

    // Everything the curve's painting reads, for its kept picture.
    std::size_t firma() const {
        const auto& c = g_.campos_;
        std::size_t h = std::hash<int>{}(static_cast<int>(AspectoDeVentana::de(this)));
        auto dobles = [&h](const std::vector<double>& v) {
            for (double x : v) mezclarEnHuella(h, std::hash<double>{}(x));
            mezclarEnHuella(h, v.size());
        };
        dobles(g_.gananciasVistas());
        // Asked for every frame of the live spectrum: the scales go in one by one, not in a list.
        for (int i = 0; i < Banda::cuantas; ++i) mezclarEnHuella(h, std::hash<double>{}(g_.escalaDelPunto(i)));
        mezclarEnHuella(h, static_cast<std::size_t>(Banda::cuantas));
        for (const auto& ref : c.referencias) {
            dobles(ref.ganancias);
            mezclarEnHuella(h, ref.color.en(this).rgba());
        }
        dobles({c.pad.x(), c.pad.y(), c.rango, c.apagada ? 1.0 : 0.0, static_cast<double>(g_.activa())});
        return h;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        guardada_.pintar(*this, firma(), [this](QPainter& p) { dibujar(p); });
    }

    void dibujar(QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        const auto& c = g_.campos_;
        for (const auto& ref : c.referencias) {
            QPen pluma(ref.color.conOpacidad(0.75).en(this), 1.6, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
            pluma.setDashPattern({4 / 1.6, 4 / 1.6});
            p.strokePath(FormaCurva{completasDeBandas(ref.ganancias), c.rango, c.pad, false}.path(r), pluma);
        }
        const std::vector<double> g = completasDeBandas(g_.gananciasVistas());
        for (const auto& z : kZonasDeBandas) {
            PiezasDeGrafica::pintarZona(p, FormaCurvaDeZona{g, c.rango, c.pad, z.zona, true}.path(r),
                                        FormaCurvaDeZona{g, c.rango, c.pad, z.zona, false}.path(r),
                                        FranjaDeZonas::color(z.zona, c.apagada), this);
        }
        const int activa = g_.activa();
        for (int i = 0; i < Banda::cuantas; ++i) {
            const bool activo = i == activa;
            const double escala = activo ? 1.0 : g_.escalaDelPunto(i);
            const bool encima = escala > 1.0;
            const QColor color = colorDeBanda(i, c.apagada).en(this);
            const double radio = activo ? 4.18 : 2.2;
            const QPointF centroDelPunto = centro(i, gananciaDe(g, i));
            p.save();
            p.translate(centroDelPunto);
            if (encima) p.scale(escala, escala);
            p.setPen(Qt::NoPen);
            if (activo) {
                QColor halo = color;
                halo.setAlphaF(0.16);
                p.setBrush(halo);
                p.drawEllipse(QPointF(), radio + 7, radio + 7);
            }
            p.setBrush(color);
            p.drawEllipse(QPointF(), radio, radio);
            const double borde = activo ? 1.5 : encima ? 0.6 : 0;
            if (borde > 0) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(Qt::white, borde));
                p.drawEllipse(QPointF(), radio - borde / 2, radio - borde / 2);
            }
            if (activo) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, 140));
                const double brillo = std::max(0.68 * radio, 2.0) / 2;
                p.drawEllipse(QPointF(-0.3 * radio, -0.32 * radio), brillo, brillo);
            }
            p.restore();
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        arrastrando_ = puntoEn(e->position());
        if (arrastrando_) arrastrar(e->position());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (arrastrando_) {
            arrastrar(e->position());
            return;
        }
        g_.fijarEncimaDe(puntoEn(e->position()));
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        const auto i = arrastrando_;
        arrastrando_.reset();
        if (i && !g_.campos_.apagada) g_.elegir(*i);
    }
    void leaveEvent(QEvent*) override { g_.fijarEncimaDe(std::nullopt); }

private:
    // The point follows the pointer absolutely, within ±rango.
    void arrastrar(QPointF donde) {
        if (g_.campos_.apagada) return;
        const int i = *arrastrando_;
        const Rejilla r = rejilla();
        const double dB = std::clamp(r.rango * ((r.py + r.h / 2 - donde.y()) / (r.h / 2)), -r.rango, r.rango);
        g_.elegir(i);
        g_.mover(i, dB);
    }

    GraficaDeBandas& g_;
    std::optional<int> arrastrando_;
    PinturaGuardada guardada_;
};

}  // namespace zunar
