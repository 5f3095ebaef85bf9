#include "Pantallas/Graficas/GraficaDeBandas.h"

#include "Pantallas/Graficas/PiezasDeGrafica.h"

#include "Dominio/Banda.h"
#include "Dominio/Huella.h"
#include "Negocio/Apariencia.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/BarraDeDesplazamiento.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqCordillera.h"
#include "SistemaDeDiseno/EqInset.h"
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

namespace {

constexpr double kAltoBaseDeBandas = 112;
constexpr double kPistaBaseDeBandas = 56;
constexpr double kVisorMinimoDeBandas = 26;
constexpr int kRadioDelFondo = 8;
// The band at the top where the zone captions sit.
constexpr int kFilaDeZonasDeBandas = 40;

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
void trazarLaLlegada(QObject* dueno, DesplazadorDeTira& d, double x, int banda) {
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
constexpr ZonaDeBandas kZonasDeBandas[] = {
    {Banda::Zona::graves, 0, 12}, {Banda::Zona::medios, 13, 24}, {Banda::Zona::agudos, 25, 31}};

// The curve with the missing bands at 0 dB, so every shape gets its 32 points.
std::vector<double> completasDeBandas(std::vector<double> g) {
    g.resize(Banda::cuantas, 0.0);
    return g;
}

// A colour already resolved for a widget, for the pieces that take a design colour.
Color comoColor(const QColor& c) { return Color::fijo(c.rgb() & 0xFFFFFFu, c.alphaF()); }

}  // namespace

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
            FormaRejilla f{rango, pad, Banda::cuantas, soloCero, cada, aBorde, true, parte};
            p.strokePath(f.path(r), QPen(color.en(this), 1));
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

protected:
    void paintEvent(QPaintEvent* evento) override {
        const QPoint enLaGrafica = mapTo(&g_, QPoint());
        const qreal escala = devicePixelRatioF();
        const QSize tamano(qCeil(width() * escala), qCeil(height() * escala));
        std::size_t firma = std::hash<int>{}(static_cast<int>(AspectoDeVentana::de(this)));
        for (const double x : {g_.campos_.pad.x(), g_.campos_.pad.y(), g_.campos_.rango, escala})
            mezclarEnHuella(firma, std::hash<double>{}(x));
        for (const int x : {enLaGrafica.x(), enLaGrafica.y(), g_.width(), g_.height(), width(), height()})
            mezclarEnHuella(firma, std::hash<int>{}(x));
        if (imagen_.isNull() || firma != firma_) {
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
            firma_ = firma;
        }
        QPainter p(this);
        for (const QRect& r : evento->region()) copiarEnFranjas(p, r, imagen_);
    }

private:
    GraficaDeBandas& g_;
    QImage imagen_;
    std::size_t firma_ = 0;
};

// The canvas's front: reference curves, the curve by zones and the points, which drag.
class GraficaDeBandas::Curva : public QWidget {
public:
    explicit Curva(GraficaDeBandas& g, QWidget* padre) : QWidget(padre), g_(g) {
        setObjectName(QStringLiteral("curvaDeBandas"));
        setMouseTracking(true);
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
        std::vector<double> escalas(Banda::cuantas);
        for (int i = 0; i < Banda::cuantas; ++i) escalas[static_cast<std::size_t>(i)] = g_.escalaDelPunto(i);
        dobles(escalas);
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
    void leaveEvent(QEvent*) override {
        g_.fijarEncimaDe(std::nullopt);
    }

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

// The 32 faders under the canvas, painted by one widget: value, track with fill and thumb, label.
class GraficaDeBandas::Niveladores : public QWidget {
public:
    static constexpr double kArriba = 10;
    static constexpr double kTexto = 12;
    static constexpr double kHueco = 6;

    explicit Niveladores(GraficaDeBandas& g, QWidget* padre) : QWidget(padre), g_(g) {
        setObjectName(QStringLiteral("niveladores"));
        setMouseTracking(true);
        for (int i = 0; i < Banda::cuantas; ++i) {
            encima_.push_back(std::make_unique<Transicion>(Fichas::Movimiento::color, this));
            activa_.push_back(std::make_unique<Transicion>(Fichas::Movimiento::color, this));
        }
    }

    // How far fader i has faded into its hovered look and into its active look (0…1).
    double encimaVista(int i) const { return encima_[static_cast<std::size_t>(i)]->valor(); }
    double activaVista(int i) const { return activa_[static_cast<std::size_t>(i)]->valor(); }

    double ancho() const { return g_.anchoBanda(); }
    double pista() const { return g_.alturas().pista; }
    double arribaDeLaPista() const { return kArriba + kTexto + kHueco; }
    // Where the thumb's centre sits in this widget for band i at g dB.
    QPointF pulgar(int i, double g) const {
        const double h = pista();
        const double s = std::clamp(g / g_.campos_.rango, -1.0, 1.0) * 0.5;
        return {ancho() * (i + 0.5), arribaDeLaPista() + h / 2 - s * h};
    }
    // The fader whose track (grown by 10 on every side) is under `p`.
    std::optional<int> pistaEn(QPointF p) const {
        const double w = ancho();
        if (w <= 0) return std::nullopt;
        const int i = static_cast<int>(std::floor(p.x() / w));
        if (i < 0 || i >= Banda::cuantas) return std::nullopt;
        const double y0 = arribaDeLaPista() - 10;
        if (p.y() < y0 || p.y() > arribaDeLaPista() + pista() + 10) return std::nullopt;
        return i;
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& c = g_.campos_;
        const double w = ancho();
        const double h = pista();
        const auto g = g_.ganancias();
        const int activa = g_.activa();
        p.fillRect(QRectF(0, 0, width(), 1), Fichas::filete.en(this));
        const int desde = std::max(0, static_cast<int>(e->rect().left() / w) - 1);
        const int hasta = std::min(Banda::cuantas - 1, static_cast<int>(e->rect().right() / w) + 1);
        seguirLosColores(activa);
        const Valores valores = valoresPara(w, false);
        const Valores delActivo = valoresPara(w, true);
        for (int i = desde; i <= hasta; ++i) {
            const double x0 = w * i;
            const double gi = gananciaDe(g, i);
            const bool activo = i == activa;
            // How far each column has faded into its hovered and its active look.
            const double e = encima_[static_cast<std::size_t>(i)]->valor();
            const double a = activa_[static_cast<std::size_t>(i)]->valor();
            const QColor banda = colorDeBanda(i, c.apagada).en(this);
            const auto hacia = [&](const Color& quieto, const Color& alPasar) {
                return mezclar(mezclar(quieto.en(this), alPasar.en(this), e), banda, a);
            };
            if ((i - activa) % valores.cada == 0)
                LineaDeTexto{textoDeNivelador(gi), (activo ? delActivo : valores).fuente,
                             comoColor(hacia(Fichas::texto3, Fichas::texto2))}
                    .pintar(p, QRectF(x0 + w / 2 - valores.cada * w / 2, kArriba, valores.cada * w, kTexto),
                            Qt::AlignCenter, this);
            const double top = arribaDeLaPista();
            QPainterPath riel;
            riel.addRoundedRect(QRectF(x0 + (w - 3) / 2, top, 3, h), 1.5, 1.5);
            p.fillPath(riel, mezclar(Fichas::control2.en(this), Fichas::texto3.conOpacidad(0.7).en(this), e));
            const double s = std::clamp(gi / c.rango, -1.0, 1.0) * 0.5;
            const double relleno = std::abs(s) * h;
            if (relleno > 0) {
                QPainterPath r;
                r.addRoundedRect(QRectF(x0 + (w - 3) / 2, s >= 0 ? top + h / 2 - s * h : top + h / 2, 3, relleno), 1.5, 1.5);
                if (a > 0) p.strokePath(r, QPen(colorDeBanda(i, c.apagada).conOpacidad(0.3 * a).en(this), 3));
                p.fillPath(r, mezclar(Fichas::texto3.en(this), banda, a));
            }
            const QPointF centro = pulgar(i, gi);
            p.save();
            p.translate(centro);
            const double escala = 1 + 0.15 * e * (1 - a);
            p.scale(escala, escala);
            const QRectF cuerpo(-6.5, -2.5, 13, 5);
            QPainterPath forma;
            forma.addRoundedRect(cuerpo, 2, 2);
            const QColor sombra = mezclar(mezclar(Color::fijo(0x000000).conOpacidad(0.6).en(this),
                                                  Fichas::texto.conOpacidad(0.45).en(this), e),
                                          colorDeBanda(i, c.apagada).conOpacidad(0.6).en(this), a);
            p.fillPath(forma.translated(0, 1), sombra);
            p.fillPath(forma, mezclar(Fichas::texto.en(this), banda, a));
            p.setClipPath(forma);
            p.fillRect(QRectF(-6.5, -2.5, 13, 1), QColor(255, 255, 255, 89));
            p.restore();
            LineaDeTexto{QString::fromStdString(Banda::rotulos()[static_cast<std::size_t>(i)]),
                         Fichas::Tipo::cifras(10, activo ? Fichas::Tipo::Peso::semi : Fichas::Tipo::Peso::regular),
                         comoColor(mezclar(Fichas::texto3.en(this), banda, a))}
                .pintar(p, QRectF(x0 - w, top + h + kHueco, 3 * w, kTexto), Qt::AlignCenter, this);
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int columna = static_cast<int>(std::floor(e->position().x() / std::max(ancho(), 1.0)));
        if (columna < 0 || columna >= Banda::cuantas) return;
        columna_ = columna;
        const auto pista = pistaEn(e->position());
        if (!pista) return;
        desde_ = e->position().y();
        inicio_.reset();
        arrastrar(*pista, e->position().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (desde_ && columna_) {
            arrastrar(*columna_, e->position().y());
            return;
        }
        pasar(pistaEn(e->position()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const auto columna = columna_;
        columna_.reset();
        desde_.reset();
        inicio_.reset();
        if (columna) g_.elegir(*columna);
    }
    void leaveEvent(QEvent*) override { pasar(std::nullopt); }

private:
    // Hover and the active band fade over 0.22 s; the first frame and portraits show them at once.
    void seguirLosColores(int activa) {
        const bool yaMismo = !pintado_ || Retratos::enCurso();
        pintado_ = true;
        for (int i = 0; i < Banda::cuantas; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double e = g_.encimaDelNivelador_ == i && !g_.campos_.apagada ? 1 : 0;
            const double a = i == activa ? 1 : 0;
            for (const auto& [t, v] : {std::pair{encima_[k].get(), e}, std::pair{activa_[k].get(), a}}) {
                if (!yaMismo)
                    t->ir(v);
                else if (t->valor() != v)
                    t->saltar(v);
            }
        }
    }
    std::vector<std::unique_ptr<Transicion>> encima_;
    std::vector<std::unique_ptr<Transicion>> activa_;
    bool pintado_ = false;

    // The drag is relative: the whole track moves the gain by twice the range.
    void arrastrar(int i, double y) {
        const auto& c = g_.campos_;
        if (c.apagada) return;
        if (!inicio_ || inicio_->first != i) {
            inicio_ = std::make_pair(i, gananciaDe(g_.ganancias(), i));
            g_.elegir(i);
        }
        const double dB = inicio_->second - (y - *desde_) * (2 * c.rango / std::max(pista(), 1.0));
        if (y != *desde_) g_.mover(i, std::clamp(dB, -c.rango, c.rango));
    }
    void pasar(std::optional<int> i) {
        if (i == g_.encimaDelNivelador_) return;
        g_.encimaDelNivelador_ = i;
        g_.rueda_.banda = i;
        if (i && !g_.campos_.apagada)
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        update();
    }

    GraficaDeBandas& g_;
    std::optional<int> columna_;
    std::optional<double> desde_;
    std::optional<std::pair<int, double>> inicio_;
};

// What lies over the strip and takes no clicks: the dB labels and the readout, painted by a
// `PiezasDeGrafica::Pintura`.
class GraficaDeBandas::Sobre {
public:
    // The live spectrum repaints strips of the graph many times a second: the labels and the
    // readout are kept as a picture, laid out and drawn again only when what they show changes.
    // The key is made of what the labels and the readout are computed from (heights, active band,
    // its gain, the switch, the language, the colours), not of the texts themselves: building those
    // every frame only to find them unchanged cost more than the copy. The fonts are fixed.
    static void pintar(const GraficaDeBandas& g, QPainter& p, const QWidget* w) {
        const int i = std::clamp(g.activa(), 0, Banda::cuantas - 1);
        std::size_t firma = std::hash<double>{}(g.lienzoColocado_);
        mezclarEnHuella(firma, std::hash<double>{}(g.campos_.pad.y()));
        mezclarEnHuella(firma, std::hash<int>{}(i));
        mezclarEnHuella(firma, std::hash<double>{}(gananciaDe(g.ganancias(), i)));
        mezclarEnHuella(firma, qHash(g.rotuloDeLectura_));
        const auto zonas = marcosDeZonas(g);
        for (const auto& [zona, marco] : zonas)
            for (const double x : {marco.x(), marco.y(), marco.width()}) mezclarEnHuella(firma, std::hash<double>{}(x));
        const auto aspecto = AspectoDeVentana::de(w);
        for (const Color& c : {Fichas::inset, Fichas::panel, Fichas::filete2, Fichas::texto3, Fichas::texto,
                               colorDeBanda(i, g.campos_.apagada)})
            mezclarEnHuella(firma, c.en(aspecto).rgba());
        g.sobreGuardado_->pintar(p, *w, firma, [&](QPainter& q) {
            const auto rotulos = g.rotulosDeY();
            const auto fila = filaDeLectura(g);
            q.setRenderHint(QPainter::Antialiasing);
            for (const auto& [texto, y] : rotulos) {
                const QSizeF t = PiezasDeGrafica::tamanoDeRotuloDeY(texto);
                PiezasDeGrafica::pintarRotuloDeY(q, texto, QRectF(QPointF(6, y - t.height() / 2), t), w);
            }
            PiezasDeGrafica::pintarLectura(q, marcoDeLectura(g, fila), fila, w);
            for (const auto& [zona, marco] : zonas) FranjaDeZonas::pintar(q, zona, marco, w);
        });
    }

    // The zone captions stay put while the strip scrolls under them: each stays within the part of
    // its zone in view, so a zone that begins off the left edge still shows its whole name.
    static std::vector<std::pair<Banda::Zona, QRectF>> marcosDeZonas(const GraficaDeBandas& g) {
        const double corrido = g.lienzo_->mapTo(&g, QPoint()).x();
        const QPointF pad = g.campos_.pad;
        const double paso = (g.lienzo_->width() - 2 * pad.x()) / (Banda::cuantas - 1);
        const auto rotulos = g.rotulosDeY();
        const auto& [mas12, y] = rotulos.front();
        const QSizeF t = PiezasDeGrafica::tamanoDeRotuloDeY(mas12);
        const double izq = FranjaDeZonas::izquierdaLibre(QRectF(QPointF(6, y - t.height() / 2), t));
        // The readout and the overview lie over the canvas's foot; on a short canvas they reach its top.
        std::vector<QRectF> apartar = {marcoDeLectura(g, filaDeLectura(g))};
        if (g.conMiniatura()) apartar.push_back(g.marcoDeMiniatura());
        std::vector<std::pair<Banda::Zona, QRectF>> r;
        for (const auto& z : kZonasDeBandas) {
            const double x0 = corrido + pad.x() + z.primera * paso - paso / 2;
            const double x1 = corrido + pad.x() + z.ultima * paso + paso / 2;
            r.emplace_back(z.zona,
                           FranjaDeZonas::marcoALaVista(z.zona, x0, x1, izq, g.width(), apartar, g.lienzoColocado_));
        }
        return r;
    }

    static QRectF marcoDeLectura(const GraficaDeBandas& g, const std::vector<LineaDeTexto>& fila) {
        const QSizeF t = PiezasDeGrafica::tamanoDeLectura(fila);
        return {QPointF(12, g.alturas().lienzo - 16 - t.height()), t};
    }

    static std::vector<LineaDeTexto> filaDeLectura(const GraficaDeBandas& g) {
        const int i = std::clamp(g.activa(), 0, Banda::cuantas - 1);
        const double ganancia = gananciaDe(g.ganancias(), i);
        EqCap::Campos cap;
        cap.texto = g.rotuloDeLectura_;
        cap.color = Fichas::texto3;
        cap.tamano = 10;
        return {EqCap::modelo(cap),
                {QString::fromStdString(Banda::rotuloLargo(i)), Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi),
                 Fichas::texto},
                {textoDeLectura(ganancia), Fichas::Tipo::cifras(12), colorDeBanda(i, g.campos_.apagada)}};
    }
};

// The overview: the whole curve, the visor over what the strip shows and its two handles.
class GraficaDeBandas::Miniatura : public QWidget {
public:
    explicit Miniatura(GraficaDeBandas& g, QWidget* padre) : QWidget(padre), g_(g) {
        setObjectName(QStringLiteral("miniatura"));
        setMouseTracking(true);
    }

    double util() const { return width() - 8; }
    // The handle under `p`: -1 left, +1 right, 0 none.
    int tiradorEn(QPointF p) const {
        if (p.y() < 0 || p.y() > 30) return 0;
        const double x = g_.visorX();
        const double largo = g_.visorLargo();
        if (p.x() >= x + largo - 10 && p.x() <= x + largo) return 1;
        if (p.x() >= x && p.x() <= x + 10) return -1;
        return 0;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        PiezasDeGrafica::pintarCaja(p, r, 0.92, this);
        const auto& c = g_.campos_;
        const std::vector<double> g = completasDeBandas(g_.gananciasVistas());
        for (const auto& z : kZonasDeBandas)
            PiezasDeGrafica::pintarZonaChica(p, FormaCurvaDeZona{g, c.rango, {4, 5}, z.zona, true}.path(r),
                                             FormaCurvaDeZona{g, c.rango, {4, 5}, z.zona, false}.path(r),
                                             FranjaDeZonas::color(z.zona, c.apagada), this);
        const QRectF visor(g_.visorX(), 0, g_.visorLargo(), height());
        PiezasDeGrafica::pintarVisor(p, visor, this);
        for (const double x : {visor.left(), visor.right() - 10}) {
            QPainterPath barra;
            barra.addRoundedRect(QRectF(x + 4, 8, 2, 14), 1, 1);
            p.fillPath(barra, Fichas::texto.conOpacidad(0.55).en(this));
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        tirador_ = tiradorEn(e->position());
        desde_ = e->position().x();
        inicio_.reset();
        // Where the press fell against the visor, for a run that misses a handle.
        if (Sonda::rastreando())
            Sonda::rastrear(QString::asprintf("miniatura: pulsada en %.1f, visor en %.1f de %.1f, tirador %d",
                                              e->position().x(), g_.visorX(), g_.visorLargo(), tirador_)
                                .toStdString());
        if (tirador_ == 0) saltar(e->position().x());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!desde_) {
            if (tiradorEn(e->position()) != 0)
                setCursor(Qt::SizeHorCursor);
            else
                unsetCursor();
            return;
        }
        if (tirador_ == 0) {
            saltar(e->position().x());
            return;
        }
        const double dx = e->position().x() - *desde_;
        if (!inicio_ && std::abs(dx) < 1) return;
        if (!inicio_) inicio_ = g_.visorLargo();
        double n = tirador_ < 0 ? *inicio_ - dx : *inicio_ + dx;
        if (util() <= 0) return;
        if (n <= kVisorMinimoDeBandas) n = kVisorMinimoDeBandas;
        const double f = std::clamp(n / util(), 0.05, 1.0);
        g_.fijarAnchoElegido(g_.anchoVisible() / f / Banda::cuantas);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        desde_.reset();
        inicio_.reset();
        tirador_ = 0;
    }
    void leaveEvent(QEvent*) override {
        if (!desde_) unsetCursor();
    }

private:
    // The strip position under the pointer comes to the middle of the visible width.
    void saltar(double x) {
        const double t = std::clamp((x - 4) / (width() - 8), 0.0, 1.0);
        QScrollArea* a = g_.desplazador_.scroll();
        const double visible = a != nullptr ? a->viewport()->width() : 0;
        g_.desplazador_.ir(t * Banda::cuantas * g_.anchoBanda() - visible / 2, false);
    }

    GraficaDeBandas& g_;
    int tirador_ = 0;
    std::optional<double> desde_;
    std::optional<double> inicio_;
};

// The handle on the seam between canvas and faders: dragging it up makes the faders taller.
class GraficaDeBandas::Jalador : public QWidget {
public:
    explicit Jalador(GraficaDeBandas& g, QWidget* padre) : QWidget(padre), g_(g) {
        setObjectName(QStringLiteral("jalador"));
        setAccessibleName(tr("Altura de los niveladores"));
        setCursor(Qt::SizeVerCursor);
    }
    bool jalando() const { return inicio_.has_value(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath c;
        c.addRoundedRect(QRectF((width() - 36) / 2.0, (height() - 3) / 2.0, 36, 3), 1.5, 1.5);
        p.fillPath(c, (jalando() ? Fichas::texto2 : Fichas::texto3).en(this));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) desde_ = e->globalPosition().y();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!desde_) return;
        const double dy = e->globalPosition().y() - *desde_;
        if (!inicio_) {
            if (std::abs(dy) < 1) return;
            inicio_ = g_.altoElegido();
            update();
        }
        g_.fijarAltoElegido(std::min(g_.alturas().tope, std::max(*inicio_ - dy, kAltoBaseDeBandas)));
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        desde_.reset();
        inicio_.reset();
        update();
    }

private:
    GraficaDeBandas& g_;
    std::optional<double> desde_;
    std::optional<double> inicio_;
};

// ---- the graph ---------------------------------------------------------------------------------

bool GraficaDeBandas::RuedaDeNiveladores::girar(QPoint pixeles, QPoint angulo) const {
    if (!banda || apagada) return false;
    const QPoint d = pixeles.isNull() ? angulo : pixeles;
    if (std::abs(d.y()) <= std::abs(d.x())) return false;
    const double paso = !pixeles.isNull() ? pixeles.y() * 0.05 : (angulo.y() > 0 ? 0.5 : -0.5);
    if (paso == 0 || !ganancia) return false;
    const double nuevo = std::clamp(ganancia(*banda) + paso, -12.0, 12.0);
    llamarDesdeBandas(mover, *banda, nuevo);
    return true;
}

double GraficaDeBandas::anchoBanda(double anchoVisible, double elegido, bool compacta) {
    const double c = compacta ? 34 : 44;
    const double v = anchoVisible / Banda::cuantas;
    if (!(elegido > 0)) return v > c ? std::min(v, 96.0) : c;
    const double piso = std::min(std::max(v, 16.0), c);
    return std::min(std::max(elegido, piso), 96.0);
}

GraficaDeBandas::Alturas GraficaDeBandas::alturas(double alto, double elegido, bool compacta) {
    if (!std::isfinite(elegido)) elegido = kAltoBaseDeBandas;
    const double base = compacta ? 78 : kAltoBaseDeBandas;
    const double elegida = compacta ? 78 : elegido;
    Alturas a;
    a.tope = std::max(base, std::floor(alto / 2));
    a.tira = std::min(a.tope, std::max(base, elegida));
    a.lienzo = std::max(alto - 10 - a.tira, 60.0);
    a.pista = compacta ? 34 : std::max(elegido - kAltoBaseDeBandas, 0.0) + kPistaBaseDeBandas;
    return a;
}

double GraficaDeBandas::corrimiento(double anchoDeBanda, int activa, double anchoVisible) {
    const double tira = Banda::cuantas * anchoDeBanda;
    return -std::max(0.0, std::min(tira - anchoVisible, std::max(anchoDeBanda * (activa + 0.5) - anchoVisible / 2, 0.0)));
}

double GraficaDeBandas::gananciaDe(const std::vector<double>& ganancias, int i) {
    if (ganancias.empty()) return 0;
    const auto k = static_cast<std::size_t>(std::clamp(i, 0, Banda::cuantas - 1));
    return k < ganancias.size() ? ganancias[k] : 0.0;
}

QString GraficaDeBandas::textoDeNivelador(double g) {
    return g > 0 ? QString::asprintf("+%.1f", g) : QString::asprintf("%.1f", g);
}

GraficaDeBandas::Valores GraficaDeBandas::valoresPara(double ancho, bool activo) {
    // The widest value, with a point to spare on each side; the active band's heavier face decides
    // for both, so it never shows where its neighbours would not.
    const auto cabe = [](double tamano, double caja) {
        return LineaDeTexto{QStringLiteral("+12.0"), Fichas::Tipo::cifras(tamano, Fichas::Tipo::Peso::medio),
                            Fichas::texto3}
                   .tamano()
                   .width() <= caja - 2;
    };
    const auto peso = activo ? Fichas::Tipo::Peso::medio : Fichas::Tipo::Peso::regular;
    for (int cada = 1; cada <= 3; ++cada)
        for (double tamano = 10; tamano >= 7.5; tamano -= 0.5)
            if (cabe(tamano, cada * ancho)) return {cada, Fichas::Tipo::cifras(tamano, peso)};
    return {3, Fichas::Tipo::cifras(7.5, peso)};
}

QString GraficaDeBandas::textoDeLectura(double g) {
    return g > 0 ? QString::asprintf("+%.1f dB", g) : QString::asprintf("%.1f dB", g);
}

Color GraficaDeBandas::colorDeBanda(int i, bool apagada) { return FranjaDeZonas::colorDeBanda(i, apagada); }

GraficaDeBandas::GraficaDeBandas(Campos campos, QWidget* padre)
    : QWidget(padre), campos_(std::move(campos)), desplazador_(false), fondo_(std::make_unique<PinturaGuardada>()),
      sobreGuardado_(std::make_unique<PinturaGuardada>()) {
    setObjectName(QStringLiteral("graficaDeBandas"));
    rotuloDeLectura_ = QObject::tr("Banda");
    // The curve and the overview repaint with the graph while the spring moves them.
    curvaVista_ = std::make_unique<PiezasDeGrafica::CurvaAnimada>(this, completasDeBandas(ganancias()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(120);
    rueda_.ganancia = [this](int i) { return gananciaDe(ganancias(), i); };
    rueda_.mover = [this](int i, double g) {
        elegir(i);
        mover(i, g);
    };
    construir();
    for (int i = 0; i < Banda::cuantas; ++i)
        escalas_.push_back(std::make_unique<Transicion>(Fichas::Movimiento::pulgar, curva_, 1.0));
    visor_ = std::make_unique<PiezasDeGrafica::PosicionDelVisor>(miniatura_);
    connect(&desplazador_, &DesplazadorDeTira::cambio, this, [this] {
        visor_->seguir(desplazador_.posicion());
        miniatura_->update();
    });
    connect(&Apariencia::compartida(), &Apariencia::cambio, this, [this](Apariencia::Propiedad p) {
        if (p == Apariencia::Propiedad::cordillera) refrescarCordillera();
    });
}

GraficaDeBandas::~GraficaDeBandas() { dejarLaRueda(); }

void GraficaDeBandas::construir() {
    fondoOpaco_ = new FondoOpaco(this, [this](QPainter& p) { pintarFondo(p); });
    tira_ = new QWidget;
    tira_->setObjectName(QStringLiteral("tiraDeBandas"));
    // Scrolling moves the canvas over the background: the two masks follow.
    tira_->installEventFilter(this);
    lienzo_ = new Lienzo(*this, tira_);
    fondoDelLienzo_ = new FondoDelLienzo(*this, lienzo_);
    curva_ = new Curva(*this, lienzo_);
    niveladores_ = new Niveladores(*this, tira_);
    if (!Retratos::enCurso()) {
        area_ = PiezasDeGrafica::areaDeTira(this, tira_, desplazador_);
        area_->setObjectName(QStringLiteral("areaDeBandas"));
    } else {
        tira_->setParent(this);
        tira_->show();
    }
    sobre_ = new PiezasDeGrafica::Pintura(this, QStringLiteral("sobre"),
                                          [this](QPainter& p, const QRegion&) { Sobre::pintar(*this, p, sobre_); });
    miniatura_ = new Miniatura(*this, this);
    jalador_ = new Jalador(*this, this);
    if (!Retratos::enCurso()) barra_ = new BarraDeDesplazamiento(desplazador_, 14, this);
    refrescarCordillera();
    colocar();
}

void GraficaDeBandas::refrescarCordillera() {
    const QPointF pad = campos_.pad;
    cordillera_ = PiezasDeGrafica::ponerCordillera(
        cordillera_, lienzo_, QRectF(lienzo_->rect()).adjusted(pad.x(), pad.y(), -pad.x(), -pad.y()).toRect(),
        campos_.fuente, campos_.espectro);
    fondoDelLienzo_->lower();
}

void GraficaDeBandas::fijar(Campos campos) {
    const bool espectroNuevo = campos.fuente != campos_.fuente || campos.espectro != campos_.espectro;
    const bool compacta = campos.compacta != campos_.compacta;
    campos_ = std::move(campos);
    rueda_.apagada = campos_.apagada;
    if (campos_.apagada && encimaDelNivelador_) niveladores_->unsetCursor();
    if (espectroNuevo) refrescarCordillera();
    if (compacta) colocar();
    const int a = activa();
    if (activaVista_ && *activaVista_ != a && isVisible()) centrar(true);
    activaVista_ = a;
    redibujar();
}

void GraficaDeBandas::redibujar() {
    curva_->update();
    niveladores_->update();
    miniatura_->update();
    // The labels stay; only the readout's row changes (its box may grow or shrink).
    const QRectF lectura = marcoDeLectura();
    sobre_->update(QRectF(0, lectura.top(), lectura.right() + 120, lectura.height()).toAlignedRect());
}

int GraficaDeBandas::activa() const {
    const int a = campos_.activa ? campos_.activa() : activaVista_.value_or(0);
    return std::clamp(a, 0, Banda::cuantas - 1);
}

std::vector<double> GraficaDeBandas::ganancias() const {
    return campos_.ganancias ? campos_.ganancias() : std::vector<double>(Banda::cuantas, 0.0);
}

std::vector<double> GraficaDeBandas::gananciasVistas() const {
    // Read when drawn, so every new curve sets the spring off, whoever changed it.
    curvaVista_->ir(completasDeBandas(ganancias()));
    return curvaVista_->valor();
}

double GraficaDeBandas::fundidoAlPasar(int banda) const { return niveladores_->encimaVista(banda); }

double GraficaDeBandas::fundidoActivo(int banda) const { return niveladores_->activaVista(banda); }

double GraficaDeBandas::escalaDelPunto(int banda) const {
    return escalas_[static_cast<std::size_t>(std::clamp(banda, 0, Banda::cuantas - 1))]->valor();
}

void GraficaDeBandas::fijarEncimaDe(std::optional<int> punto) {
    if (punto == encimaDe_) return;
    if (encimaDe_) escalas_[static_cast<std::size_t>(*encimaDe_)]->ir(1.0);
    encimaDe_ = punto;
    if (punto) escalas_[static_cast<std::size_t>(*punto)]->ir(2.6);
    curva_->update();
}

double GraficaDeBandas::altoElegido() const {
    const double a = Preferencias::estandar().doble(kAltoDeNiveladores).value_or(kAltoBaseDeBandas);
    return std::isfinite(a) ? a : kAltoBaseDeBandas;
}

double GraficaDeBandas::anchoElegido() const { return Preferencias::estandar().doble(kAnchoDeBanda).value_or(0); }

void GraficaDeBandas::fijarAltoElegido(double alto) {
    if (alto == altoElegido()) return;
    Preferencias::estandar().fijarDoble(kAltoDeNiveladores, alto);
    colocar();
}

void GraficaDeBandas::fijarAnchoElegido(double ancho) {
    if (ancho == anchoElegido()) return;
    Preferencias::estandar().fijarDoble(kAnchoDeBanda, ancho);
    colocar();
}

double GraficaDeBandas::anchoBanda() const { return anchoBanda(width(), anchoElegido(), campos_.compacta); }

GraficaDeBandas::Alturas GraficaDeBandas::alturas() const { return alturas(height(), altoElegido(), campos_.compacta); }

bool GraficaDeBandas::conBarra() const {
    return !Retratos::enCurso() && !(width() > 0 && Banda::cuantas * anchoBanda() <= width() + 1);
}

bool GraficaDeBandas::conMiniatura() const {
    // Not in portraits: the visor would show a scroll position the picture does not have.
    if (Retratos::enCurso()) return false;
    return !(width() > 0 && Banda::cuantas * anchoBanda() <= width() + 1 && !(anchoElegido() > 0));
}

QPointF GraficaDeBandas::punto(int banda, double dB) const {
    return curva_->mapTo(this, curva_->centro(banda, dB));
}

QPointF GraficaDeBandas::pulgar(int banda, double dB) const {
    return niveladores_->mapTo(this, niveladores_->pulgar(banda, dB));
}

QRectF GraficaDeBandas::marcoDeMiniatura() const {
    const QSizeF caja = campos_.compacta ? QSizeF(132, 40) : QSizeF(150, 44);
    const double margen = campos_.compacta ? 10 : 12;
    return {width() - margen - caja.width(), alturas().lienzo - caja.height() - 10, caja.width(), caja.height()};
}

double GraficaDeBandas::largoDelVisor(double util, double fraccion) {
    return std::max(util * fraccion, kVisorMinimoDeBandas);
}

double GraficaDeBandas::visorLargo() const {
    return largoDelVisor(marcoDeMiniatura().width() - 8, desplazador_.fraccionVisible());
}

std::vector<QString> GraficaDeBandas::textosDeLectura() const {
    std::vector<QString> r;
    for (const auto& l : Sobre::filaDeLectura(*this)) r.push_back(l.texto);
    return r;
}

Color GraficaDeBandas::colorDeLectura() const { return Sobre::filaDeLectura(*this).back().color; }

double GraficaDeBandas::visorX() const {
    const double util = marcoDeMiniatura().width() - 8;
    return 4 + (util - visorLargo()) * visor_->valor();
}

int GraficaDeBandas::dibujosDeLoDeEncima() const { return sobreGuardado_->dibujos(); }

QRectF GraficaDeBandas::marcoDeLectura() const { return Sobre::marcoDeLectura(*this, Sobre::filaDeLectura(*this)); }

QRectF GraficaDeBandas::marcoDelJalador() const { return {0, alturas().lienzo - 5, static_cast<double>(width()), 14}; }

std::vector<std::pair<QString, double>> GraficaDeBandas::rotulosDeY() const {
    const double h = alturas().lienzo;
    const double medio = h / 2;
    const double mitad = (h - 2 * campos_.pad.y()) / 2;
    return {{QStringLiteral("+12"), medio - mitad}, {QStringLiteral("0"), medio}, {QStringLiteral("\u221212"), medio + mitad}};
}

void GraficaDeBandas::colocar() {
    const Alturas a = alturas();
    lienzoColocado_ = a.lienzo;
    const double w = anchoBanda();
    const int tira = static_cast<int>(std::lround(Banda::cuantas * w));
    const int contenido = std::max(tira, width());
    const int alto = std::max(height() - 10, 0);
    fondoOpaco_->setGeometry(rect());
    fondoOpaco_->lower();
    tira_->resize(contenido, alto);
    lienzo_->setGeometry(0, 0, tira, static_cast<int>(std::lround(a.lienzo)));
    fondoDelLienzo_->setGeometry(lienzo_->rect());
    curva_->setGeometry(lienzo_->rect());
    niveladores_->setGeometry(0, lienzo_->height(), tira, static_cast<int>(std::lround(a.tira)));
    if (cordillera_ != nullptr) refrescarCordillera();
    if (area_ != nullptr) {
        area_->setGeometry(0, 0, width(), alto);
    } else {
        tira_->move(static_cast<int>(std::lround(corrimiento(w, activa(), width()))), 0);
    }
    sobre_->setGeometry(rect());
    sobre_->raise();
    miniatura_->setGeometry(marcoDeMiniatura().toRect());
    miniatura_->setVisible(conMiniatura());
    miniatura_->raise();
    jalador_->setGeometry(marcoDelJalador().toRect());
    jalador_->setVisible(conJalador());
    jalador_->raise();
    if (barra_ != nullptr) {
        barra_->setGeometry(0, height() - BarraDeDesplazamiento::kAlto, width(), BarraDeDesplazamiento::kAlto);
        barra_->setVisible(conBarra());
        barra_->raise();
    }
    if (w != anchoAplicado_) {
        anchoAplicado_ = w;
        desplazador_.fijarAnchoDeBanda(w);
        // A wider or narrower strip does not move the scroll position: measure again.
        QPointer<GraficaDeBandas> yo(this);
        QTimer::singleShot(0, this, [yo] {
            if (yo) yo->desplazador_.medir();
        });
    }
    enmascararLosFondos();
    redibujar();
    lienzo_->update();
}

void GraficaDeBandas::enmascararLosFondos() {
    // Across and down, each clear of the rounded corners.
    const QRegion opaco = QRegion(rect().adjusted(0, kRadioDelFondo, 0, -kRadioDelFondo)) +
                          rect().adjusted(kRadioDelFondo, 0, -kRadioDelFondo, 0);
    const QPoint lienzoEn = lienzo_->mapTo(this, QPoint());
    const QRect lienzo = QRect(lienzoEn, lienzo_->size()) & (area_ != nullptr ? area_->geometry() : rect());
    fondoOpaco_->setMask(opaco - lienzo);
    // An empty mask is no mask: a canvas out of sight gets no back.
    const QRegion bajoElLienzo = (opaco & lienzo).translated(-lienzoEn);
    fondoDelLienzo_->setVisible(!bajoElLienzo.isEmpty());
    fondoDelLienzo_->setMask(bajoElLienzo);
}

bool GraficaDeBandas::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == tira_ && evento->type() == QEvent::Move && fondoDelLienzo_ != nullptr) {
        enmascararLosFondos();
        // The zone captions follow the part of each zone in view.
        if (sobre_ != nullptr) sobre_->update(0, 0, width(), kFilaDeZonasDeBandas);
    }
    return QWidget::eventFilter(objeto, evento);
}

void GraficaDeBandas::elegir(int banda) {
    const int antes = activa();
    activaVista_ = banda;
    if (antes == banda) return;
    llamarDesdeBandas(campos_.fijarActiva, banda);
    if (isVisible()) centrar(true);
    redibujar();
}

void GraficaDeBandas::mover(int banda, double ganancia) { llamarDesdeBandas(campos_.alMover, banda, ganancia); }

void GraficaDeBandas::centrar(bool animado) {
    if (area_ == nullptr) return;
    const double x = (activa() + 0.5) * desplazador_.anchoDeBanda();
    if (animado && Sonda::rastreando()) trazarLaLlegada(this, desplazador_, x, activa());
    desplazador_.centrar(x, animado, 0);
}

void GraficaDeBandas::vigilarLaRueda() {
    if (vigia_ != nullptr || Retratos::enCurso()) return;
    vigia_ = new PiezasDeGrafica::VigiaDeRueda(
        [this](QWidget*, const QWheelEvent& e) {
            // The strip may have scrolled under a still pointer (a sideways swipe): the fader is the
            // one under the pointer now, not the one it last moved over.
            const QPoint global = e.globalPosition().toPoint();
            QWidget* vista = area_ != nullptr ? area_->viewport() : static_cast<QWidget*>(this);
            const QPointF p = niveladores_->mapFromGlobal(e.globalPosition());
            rueda_.banda = vista->rect().contains(vista->mapFromGlobal(global)) && niveladores_->rect().contains(p.toPoint())
                               ? niveladores_->pistaEn(p)
                               : std::nullopt;
            return rueda_.girar(e.pixelDelta(), e.angleDelta());
        },
        this);
}

void GraficaDeBandas::dejarLaRueda() {
    delete vigia_;
    vigia_ = nullptr;
}

// Kept as a picture: the live spectrum over it repaints it many times a second.
void GraficaDeBandas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintarFondo(p);
}

void GraficaDeBandas::pintarFondo(QPainter& p) {
    // An opaque fill with its border inside the edge: only the rounded corners let through what is behind.
    fondo_->pintar(p, *this, std::hash<int>{}(static_cast<int>(AspectoDeVentana::de(this))), [this](QPainter& q) {
        q.setRenderHint(QPainter::Antialiasing);
        pintarCapas(q, QRectF(rect()), EqInset::modelo(false, kRadioDelFondo, true), this);
    });
}

void GraficaDeBandas::resizeEvent(QResizeEvent*) { colocar(); }

void GraficaDeBandas::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    if (evento->type() != QEvent::LanguageChange) return;
    rotuloDeLectura_ = QObject::tr("Banda");
    if (sobre_ != nullptr) sobre_->update();
}

void GraficaDeBandas::showEvent(QShowEvent*) {
    desplazador_.fijarAnchoDeBanda(anchoBanda());
    rueda_.apagada = campos_.apagada;
    vigilarLaRueda();
    activaVista_ = activa();
    if (area_ == nullptr) return;
    PiezasDeGrafica::tresVeces(this, "bandas", [this] { centrar(false); });
}

void GraficaDeBandas::hideEvent(QHideEvent*) {
    dejarLaRueda();
    rueda_.banda.reset();
    encimaDelNivelador_.reset();
}

QWidget* GraficaDeBandas::lienzo() const { return lienzo_; }

QWidget* GraficaDeBandas::niveladores() const { return niveladores_; }

QWidget* GraficaDeBandas::miniatura() const { return miniatura_; }

QWidget* GraficaDeBandas::jalador() const { return jalador_; }

void GraficaDeBandas::despertar() {
    if (cordillera_ != nullptr && cordillera_->vistaViva() != nullptr) cordillera_->vistaViva()->despertar();
}

}  // namespace zunar
