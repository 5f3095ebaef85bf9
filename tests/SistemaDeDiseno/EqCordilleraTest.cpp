// The zone curves, the spectrum ridges (static, landscape and live), the ridge layer of the small
// curve view and the zone caption band.
#include "SistemaDeDiseno/EqCordillera.h"

#include "Dominio/Banda.h"
#include "Negocio/Apariencia.h"
#include "Nucleo/DSP/Analizador.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FormaCurva.h"
#include "SistemaDeDiseno/FormaCurvaDeZona.h"
#include "SistemaDeDiseno/FranjaDeZonas.h"
#include "SistemaDeDiseno/PinturaGuardada.h"
#include "SistemaDeDiseno/RitmoALaVista.h"
#include "SistemaDeDiseno/VistaDeCordillera.h"

#include "apoyo/Esperas.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"
#include "apoyo/VigiaDeTiempoReal.h"

#include <gtest/gtest.h>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>

namespace zunar {
namespace {

using Segmento = std::array<QPointF, 4>;

// The cubic segments of a path made of one move and cubic curves.
std::vector<Segmento> segmentosDe(const QPainterPath& c) {
    std::vector<Segmento> r;
    for (int i = 1; i + 2 < c.elementCount(); i += 3) {
        if (!c.elementAt(i).isCurveTo()) break;
        r.push_back({QPointF(c.elementAt(i - 1)), QPointF(c.elementAt(i)), QPointF(c.elementAt(i + 1)),
                     QPointF(c.elementAt(i + 2))});
    }
    return r;
}

QPointF bezier(const Segmento& s, double t) {
    const double u = 1 - t;
    return u * u * u * s[0] + 3 * u * u * t * s[1] + 3 * u * t * t * s[2] + t * t * t * s[3];
}

std::vector<double> curvaDePrueba(int n) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = 9 * std::sin(i / 4.0) + 2 * std::cos(i / 1.7);
    return v;
}

TEST(FormaCurvaDeZona, LasTresZonasRehacenLaCurvaYSePartenEnLaMitad) {
    const auto datos = curvaDePrueba(32);
    const QRectF rect(0, 0, 620, 200);
    const QPointF pad(22, 7);
    const auto entera = segmentosDe(FormaCurva{datos, 12, pad, false}.path(rect));
    ASSERT_EQ(entera.size(), 31u);
    // Where each zone's pieces lie on the whole curve, in segment units: graves 0…12.5,
    // medios 12.5…24.5, agudos 24.5…31.
    const struct {
        Banda::Zona zona;
        double desde, hasta;
    } casos[] = {{Banda::Zona::graves, 0, 12.5}, {Banda::Zona::medios, 12.5, 24.5}, {Banda::Zona::agudos, 24.5, 31}};
    for (const auto& c : casos) {
        const auto piezas = segmentosDe(FormaCurvaDeZona{datos, 12, pad, c.zona, false}.path(rect));
        double u = c.desde;
        for (const auto& p : piezas) {
            // A piece spans a whole segment, or half of a boundary one.
            const double largo = u == 12 || u == 12.5 || u == 24 || u == 24.5 ? 0.5 : 1.0;
            const auto& s = entera[static_cast<std::size_t>(std::floor(u))];
            for (int k = 0; k <= 100; ++k) {
                const double t = k / 100.0;
                const QPointF a = bezier(p, t), b = bezier(s, u - std::floor(u) + largo * t);
                ASSERT_NEAR(a.x(), b.x(), 1e-9) << static_cast<int>(c.zona) << " u " << u << " t " << t;
                ASSERT_NEAR(a.y(), b.y(), 1e-9);
            }
            u += largo;
        }
        EXPECT_DOUBLE_EQ(u, c.hasta) << static_cast<int>(c.zona);
    }
    // Graves ends exactly at the middle of segment 12, where medios starts.
    const auto graves = segmentosDe(FormaCurvaDeZona{datos, 12, pad, Banda::Zona::graves, false}.path(rect));
    const auto medios = segmentosDe(FormaCurvaDeZona{datos, 12, pad, Banda::Zona::medios, false}.path(rect));
    EXPECT_EQ(graves.back()[3], bezier(entera[12], 0.5));
    EXPECT_EQ(medios.front()[0], bezier(entera[12], 0.5));
    EXPECT_EQ(medios.back()[3], bezier(entera[24], 0.5));
}

TEST(FormaCurvaDeZona, ZonasPorIndiceAreaYCasosPequenos) {
    const QRectF rect(0, 0, 300, 100);
    // Ten values are all graves: the zones go by point index, not by frequency.
    const auto de = [&](const std::vector<double>& v, Banda::Zona z, bool area) {
        return FormaCurvaDeZona{v, 12, {}, z, area}.path(rect);
    };
    const auto diez = curvaDePrueba(10);
    const QPainterPath entera = FormaCurva{diez, 12, {}, false}.path(rect);
    EXPECT_EQ(de(diez, Banda::Zona::graves, false), entera);
    EXPECT_TRUE(de(diez, Banda::Zona::medios, false).isEmpty());
    EXPECT_TRUE(de(diez, Banda::Zona::agudos, true).isEmpty());
    for (const auto& pocos : {std::vector<double>{}, std::vector<double>{3}})
        EXPECT_TRUE(de(pocos, Banda::Zona::graves, true).isEmpty());
    // With the area each zone closes on the zero line between its first and last x.
    const auto datos = curvaDePrueba(32);
    const QPointF pad(10, 20);
    const double cero = pad.y() + (100 - 2 * pad.y()) / 2;
    for (Banda::Zona z : Banda::zonas) {
        const QPainterPath linea = FormaCurvaDeZona{datos, 12, pad, z, false}.path(rect);
        const QPainterPath area = FormaCurvaDeZona{datos, 12, pad, z, true}.path(rect);
        const int n = area.elementCount();
        ASSERT_EQ(n, linea.elementCount() + 3);  // two lines and the closing one
        EXPECT_EQ(QPointF(area.elementAt(n - 3)), QPointF(linea.elementAt(linea.elementCount() - 1).x, cero));
        EXPECT_EQ(QPointF(area.elementAt(n - 2)), QPointF(linea.elementAt(0).x, cero));
        EXPECT_EQ(QPointF(area.elementAt(n - 1)), QPointF(linea.elementAt(0)));
    }
}

// The points of a path's segment ends: the first start, then every end.
std::vector<QPointF> extremos(const QPainterPath& c) {
    std::vector<QPointF> r;
    const auto s = segmentosDe(c);
    if (s.empty()) return r;
    r.push_back(s.front()[0]);
    for (const auto& x : s) r.push_back(x[3]);
    return r;
}

EqCordillera::Campos conCrestas(std::vector<std::vector<double>> filas, std::optional<std::vector<double>> f = {}) {
    EqCordillera::Campos c;
    c.capas = 9;
    c.crestas = std::move(filas);
    c.frecuencias = std::move(f);
    return c;
}

TEST(EqCordillera, CrestasConFrecuenciasOcupanElAnchoExacto) {
    const QRectF rect(0, 0, 300, 100);  // base 94, step 3.2
    const auto& f = Banda::frecuencias();
    std::vector<double> fila(32, 0.0);
    fila[0] = 1;
    const auto t = EqCordillera::trazos(conCrestas({fila}, std::vector<double>(f.begin(), f.end())), rect, {});
    ASSERT_EQ(t.size(), 1u);
    const auto p = extremos(t[0].camino);
    ASSERT_EQ(p.size(), 32u);
    EXPECT_DOUBLE_EQ(p.front().x(), 0);
    EXPECT_DOUBLE_EQ(p.back().x(), 300);
    EXPECT_NEAR(p.front().y(), 94 - 62, 1e-9);  // a value of 1 rises 0.62·h above the base
    EXPECT_DOUBLE_EQ(p[1].y(), 94);
    EXPECT_DOUBLE_EQ(t[0].opacidad, 0.91);
    // Frequencies of another length: every row becomes 31 evenly spaced points.
    const auto otra = EqCordillera::trazos(conCrestas({fila, fila}, std::vector<double>(5, 1000.0)), rect, {});
    ASSERT_EQ(otra.size(), 2u);
    for (const auto& trazo : otra) {
        const auto q = extremos(trazo.camino);
        ASSERT_EQ(q.size(), 31u);
        for (int i = 0; i < 31; ++i) EXPECT_NEAR(q[static_cast<std::size_t>(i)].x(), 10.0 * i, 1e-9);
    }
    // Interpolated: the first of 31 points is the row's first value, the second a fifth of it
    // on (31 values resampled at 30 steps: p = 31/30 · 1).
    const auto q = extremos(otra.back().camino);
    EXPECT_NEAR(q[0].y(), 94 - 62, 1e-9);
    EXPECT_NEAR(q[1].y(), 94, 1e-9);
}

TEST(EqCordillera, FilasSaltadasConservanSuAlturaYLasOpacidadesCuentanLasDibujadas) {
    const QRectF rect(0, 0, 300, 100);
    const std::vector<double> llana(8, 0.0);
    const auto t = EqCordillera::trazos(conCrestas({llana, {0.5}, llana, {0.2}, llana}), rect, {});
    ASSERT_EQ(t.size(), 3u);
    // Back to front: raised 12.8, 6.4, 0; opacities 0.3433, 0.6267, 0.91.
    const double alzadas[] = {12.8, 6.4, 0};
    const double opacidades[] = {0.06 + 0.85 / 3, 0.06 + 0.85 * 2 / 3, 0.91};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(extremos(t[i].camino)[4].y(), 94 - alzadas[i], 1e-9) << i;
        EXPECT_NEAR(t[i].opacidad, opacidades[i], 1e-12) << i;
    }
    EXPECT_NEAR(t[0].opacidad, 0.3433, 1e-4);
    EXPECT_NEAR(t[1].opacidad, 0.6267, 1e-4);
}

TEST(EqCordillera, CasosVaciosYSemillas) {
    const QRectF rect(0, 0, 300, 100);
    EXPECT_TRUE(EqCordillera::trazos(conCrestas({}), rect, {}).empty());
    EqCordillera::Campos paisaje;
    paisaje.capas = 9;
    paisaje.frecuencias = std::vector<double>(32, 1000.0);  // nil rows: the landscape even so
    EXPECT_EQ(EqCordillera::trazos(paisaje, rect, {}).size(), 9u);
    for (auto c : {conCrestas({std::vector<double>(32, 0.3)}), paisaje}) {
        c.capas = 0;
        EXPECT_TRUE(EqCordillera::trazos(c, rect, {}).empty());
    }
    const auto de = [&](std::uint32_t semilla) {
        EqCordillera::Campos c;
        c.capas = 9;
        c.semilla = semilla;
        std::vector<QPainterPath> r;
        for (const auto& t : EqCordillera::trazos(c, rect, {})) r.push_back(t.camino);
        return r;
    };
    EXPECT_EQ(de(0), de(1));
    EXPECT_NE(de(1), de(7));
    const auto nueve = EqCordillera::trazos(paisaje, rect, {});
    EXPECT_DOUBLE_EQ(nueve.back().opacidad, 0.91);
    EXPECT_DOUBLE_EQ(nueve.front().opacidad, 0.06 + 0.85 / 9);
}

TEST(EqCordillera, ElPaisajeDeLaSemillaSieteCalculadoAParte) {
    const QRectF rect(0, 0, 420, 160);
    const QPointF pad(6, 8);
    EqCordillera::Campos c;
    c.capas = 9;
    c.semilla = 7;
    const auto t = EqCordillera::trazos(c, rect, pad);
    ASSERT_EQ(t.size(), 9u);
    const double w = 420 - 12, h = 160 - 16, base = 8 + 0.94 * h, paso = 0.032 * h;
    std::uint64_t s = 7;
    for (int i = 0; i < 9; ++i) {
        const auto p = extremos(t[static_cast<std::size_t>(8 - i)].camino);  // back to front
        ASSERT_EQ(p.size(), 31u);
        for (int k = 0; k <= 30; ++k) {
            s = (s * 1664525 + 1013904223) % 4294967296ULL;
            const double r = static_cast<double>(s) / 4294967296.0, x = k / 30.0;
            const double v = std::max(0.62 * std::exp(-std::pow(x - 0.2, 2) / 0.05) +
                                          0.38 * std::exp(-std::pow(x - 0.52, 2) / 0.1) +
                                          0.16 * std::exp(-std::pow(x - 0.84, 2) / 0.015) + 0.14 * (r - 0.5),
                                      0.0);
            EXPECT_NEAR(p[static_cast<std::size_t>(k)].x(), 6 + x * w, 1e-9);
            EXPECT_NEAR(p[static_cast<std::size_t>(k)].y(), base - 0.5 * h * v - i * paso, 1e-9) << i << " " << k;
        }
    }
}

// Pink noise into an analyzer (Kellet's economy filter over white noise).
void alimentarConRuido(Analizador& a, int muestras, unsigned semilla = 3) {
    std::mt19937 azar(semilla);
    std::uniform_real_distribution<float> d(-1.0F, 1.0F);
    std::vector<float> m(static_cast<std::size_t>(muestras));
    float b0 = 0, b1 = 0, b2 = 0;
    for (auto& x : m) {
        const float blanco = d(azar);
        b0 = 0.99765F * b0 + blanco * 0.0990460F;
        b1 = 0.96300F * b1 + blanco * 0.2965164F;
        b2 = 0.57000F * b2 + blanco * 1.0526913F;
        x = 0.02F * (b0 + b1 + b2 + blanco * 0.1848F);
    }
    a.tragar(m.data(), muestras);
}

class VistaDeCordilleraTest : public pruebas::ConRelojManual {
protected:
    // A history long enough that all nine rows differ.
    void historiaDistinta(Analizador& a) {
        a.preparar(48000);
        for (int i = 0; i < 12; ++i) {
            alimentarConRuido(a, 2048);
            reloj.avanzar(0.05);
            a.medirAhora(VistaDeCordillera::ahora());
        }
    }
};

// Counts the paint events a widget receives.
class ContadorDePinturasDeCordillera : public QObject {
public:
    ContadorDePinturasDeCordillera(QWidget* w, int& cuenta) : cuenta_(cuenta) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++cuenta_;
        return false;
    }

private:
    int& cuenta_;
};

TEST_F(VistaDeCordilleraTest, UnaReglaDePasoParaTodosSobreUnaBaseDeTiempo) {
    Analizador a;
    a.preparar(48000);
    alimentarConRuido(a, 8192);
    QWidget ventana;
    ventana.resize(300, 100);
    auto* v1 = new VistaDeCordillera(&ventana);
    auto* v2 = new VistaDeCordillera(&ventana);
    for (auto* v : {v1, v2}) {
        v->setGeometry(0, 0, 300, 100);
        v->fijar(&a, 9, std::nullopt, 1.0);
    }
    ventana.show();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return v1->enMarcha() && v2->enMarcha(); }));
    const double t0 = VistaDeCordillera::ahora();
    const auto pintarAmbas = [&] {
        for (auto* v : {v1, v2}) v->repaint();
    };
    // The heartbeat steps at t; the views and the heartbeat again at t + 2 ms; views at t + 5 ms.
    a.medirAhora(t0);
    EXPECT_DOUBLE_EQ(a.ultimaMedida(), t0);
    reloj.avanzar(0.002);
    pintarAmbas();
    a.medirAhora(VistaDeCordillera::ahora());
    EXPECT_DOUBLE_EQ(a.ultimaMedida(), t0);  // no second step within 4 ms
    reloj.avanzar(0.003);
    pintarAmbas();
    EXPECT_NEAR(a.ultimaMedida(), t0 + 0.005, 1e-9);  // one step for both views
    EXPECT_NEAR(a.dtActual(), 0.005, 1e-9);
    // After a stall of 3 s one step with dt 0.1.
    reloj.avanzar(3.0);
    pintarAmbas();
    EXPECT_NEAR(a.ultimaMedida(), t0 + 3.005, 1e-9);
    EXPECT_DOUBLE_EQ(a.dtActual(), 0.1);
    // Hidden: no timer, no step.
    EXPECT_TRUE(v1->enMarcha());
    ventana.hide();
    EXPECT_TRUE(pruebas::esperarEventos([&] { return !v1->enMarcha() && !v2->enMarcha(); }));
    reloj.avanzar(1.0);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(60));
    EXPECT_NEAR(a.ultimaMedida(), t0 + 3.005, 1e-9);
    // Taken out of its window: no timer either.
    ventana.show();
    EXPECT_TRUE(pruebas::esperarEventos([&] { return v1->enMarcha(); }));
    v1->setParent(nullptr);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return !v1->enMarcha(); }));
    delete v1;
}

TEST_F(VistaDeCordilleraTest, EnSilencioDescansaYSoloDespiertaSiHayAlgoQueVer) {
    Analizador a;
    a.preparar(48000);  // nothing heard yet: every row at zero
    QWidget ventana;
    ventana.resize(300, 100);
    auto* v = new VistaDeCordillera(&ventana);
    v->setGeometry(0, 0, 300, 100);
    v->fijar(&a, 9, std::nullopt, 1.0);
    int cuadros = 0;
    ContadorDePinturasDeCordillera contador(v, cuadros);
    ventana.show();
    // Its first frame finds silence: the timer stops and no frame follows.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return cuadros >= 1 && !v->enMarcha(); }));
    const int tras = cuadros;
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(cuadros, tras) << "a silent spectrum paints nothing";
    v->despertar();
    EXPECT_FALSE(v->enMarcha()) << "still silence: nothing to wake for";

    // Sound, as the heartbeat hears it: the view runs again.
    alimentarConRuido(a, 8192);
    reloj.avanzar(0.1);
    a.medirAhora(VistaDeCordillera::ahora());
    v->despertar();
    EXPECT_TRUE(v->enMarcha());
    ASSERT_TRUE(pruebas::esperarEventos([&] { return cuadros >= tras + 3; }));

    // Silence again: once every row has fallen out of sight (0.8 s of history) it rests.
    const std::vector<float> silencio(Analizador::tamanoDeMemoria, 0.0F);
    a.tragar(silencio.data(), Analizador::tamanoDeMemoria);
    ASSERT_TRUE(pruebas::esperarEventos([&] {
        reloj.avanzar(0.05);
        return !v->enMarcha();
    }));
}

TEST_F(VistaDeCordilleraTest, UnaFilaUnaCapaALaOpacidadDelFrente) {
    Analizador a;
    a.preparar(48000);
    alimentarConRuido(a, 8192);
    a.medirAhora(VistaDeCordillera::ahora());  // one row, no history yet
    VistaDeCordillera v;
    v.resize(300, 100);
    v.fijar(&a, 9, std::nullopt, 1.0);
    AspectoDeVentana::fijar(&v, Aspecto::oscuro);
    QImage imagen(300, 100, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    v.render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
    // The strongest alpha drawn is the front layer's: 0.91 × 0.45 of the accent.
    int maximo = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) maximo = std::max(maximo, qAlpha(imagen.pixel(x, y)));
    EXPECT_NEAR(maximo, 255 * 0.91 * 0.45, 4);
    // Without a source nothing at all.
    VistaDeCordillera sin;
    sin.resize(300, 100);
    QImage vacia(300, 100, QImage::Format_ARGB32_Premultiplied);
    vacia.fill(Qt::transparent);
    sin.render(&vacia, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int y = 0; y < 100; y += 5)
        for (int x = 0; x < 300; x += 5) ASSERT_EQ(qAlpha(vacia.pixel(x, y)), 0);
}

// A silent engine's rows are all zero: they would be flat lines across the lower part of every
// graph. Nothing is drawn until sound comes.
TEST_F(VistaDeCordilleraTest, LasFilasCalladasNoSeDibujan) {
    Analizador a;
    a.preparar(48000);
    VistaDeCordillera v;
    v.resize(300, 100);
    v.fijar(&a, 9, std::nullopt, 1.0);
    AspectoDeVentana::fijar(&v, Aspecto::oscuro);
    // The rows with any alpha drawn, bottom to top.
    auto filasPintadas = [&] {
        QImage imagen(300, 100, QImage::Format_ARGB32_Premultiplied);
        imagen.fill(Qt::transparent);
        v.render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 300; ++x)
                if (qAlpha(imagen.pixel(x, y)) > 0) {
                    ++n;
                    break;
                }
        return n;
    };
    for (int i = 0; i < 10; ++i) {
        reloj.avanzar(0.06);
        a.medirAhora(VistaDeCordillera::ahora());
    }
    ASSERT_GT(a.crestas(VistaDeCordillera::ahora(), 9, 0.1).size(), 1U);
    EXPECT_EQ(filasPintadas(), 0) << "silence draws nothing";

    // Sound now: the front row rises and draws; the silent history behind it does not.
    alimentarConRuido(a, 8192);
    reloj.avanzar(0.06);
    a.medirAhora(VistaDeCordillera::ahora());
    EXPECT_GT(filasPintadas(), 0);
}

// Keeps the region of every paint event a widget receives.
class RegionesDePinturaDeCordillera : public QObject {
public:
    RegionesDePinturaDeCordillera(QWidget* w, std::vector<QRegion>& regiones) : regiones_(regiones) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) regiones_.push_back(static_cast<QPaintEvent*>(e)->region());
        return false;
    }

private:
    std::vector<QRegion>& regiones_;
};

// A frame repaints the strips its lines run through (and ran through), not the whole view: the
// controls over a graph outside them are left alone. Every pixel of the lines lies inside.
TEST_F(VistaDeCordilleraTest, UnCuadroRepintaSoloLasFranjasDeSusLineas) {
    Analizador a;
    historiaDistinta(a);
    QWidget ventana;
    ventana.resize(400, 200);
    auto* v = new VistaDeCordillera(&ventana);
    v->setGeometry(0, 0, 400, 200);
    v->fijar(&a, 9, std::nullopt, 1.0);
    std::vector<QRegion> regiones;
    RegionesDePinturaDeCordillera filtro(v, regiones);
    ventana.show();
    // The clock stands still: every frame draws the same rows.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return regiones.size() >= 4; }));
    const QRegion zona = regiones.back();
    long area = 0;
    for (const QRect& r : zona) area += static_cast<long>(r.width()) * r.height();
    EXPECT_GT(area, 0);
    EXPECT_LT(area, 400L * 200 / 2) << "strips along the lines, not the view";

    // The same rows drawn whole, at the static drawing's wider pen: nothing falls outside.
    EqCordillera::Campos c;
    c.capas = 9;
    c.crestas = std::vector<std::vector<double>>();
    for (const auto& f : a.crestas(VistaDeCordillera::ahora(), 9, 0.1)) c.crestas->emplace_back(f.begin(), f.end());
    QImage referencia(400, 200, QImage::Format_ARGB32_Premultiplied);
    referencia.fill(Qt::transparent);
    {
        QPainter p(&referencia);
        EqCordillera::pintar(p, QRectF(0, 0, 400, 200), c, v);
    }
    int dentro = 0, fuera = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            if (qAlpha(referencia.pixel(x, y)) > 0) ++(zona.contains(QPoint(x, y)) ? dentro : fuera);
    EXPECT_GT(dentro, 9 * 300);
    EXPECT_EQ(fuera, 0);

    // And what the view shows is those lines.
    QImage vista(400, 200, QImage::Format_ARGB32_Premultiplied);
    vista.fill(Qt::transparent);
    v->render(&vista, QPoint(), QRegion(), QWidget::DrawChildren);
    int pintados = 0, sinLinea = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            if (qAlpha(vista.pixel(x, y)) > 0) {
                ++pintados;
                if (qAlpha(referencia.pixel(x, y)) == 0) ++sinLinea;
            }
    EXPECT_GT(pintados, 9 * 300);
    EXPECT_LT(sinLinea, pintados / 50) << "the view draws where the lines are";
}

// A graph wider than its window scrolls: a frame draws only the part that can be seen, and what
// scrolls into sight shows the same lines as a view that starts there.
TEST_F(VistaDeCordilleraTest, SoloDibujaLoQueSeVeYLoQueEntraAlDesplazar) {
    Analizador a;
    historiaDistinta(a);
    // The clock stands still from here: every frame draws the same rows.
    const auto abrir = [&](QScrollArea& area, int desplazado) {
        area.setFrameShape(QFrame::NoFrame);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.resize(300, 200);
        auto* v = new VistaDeCordillera;
        v->resize(900, 200);
        v->fijar(&a, 9, std::nullopt, 1.0);
        area.setWidget(v);
        area.show();
        EXPECT_TRUE(pruebas::esperarEventos([&] {
            area.horizontalScrollBar()->setValue(desplazado);
            return area.horizontalScrollBar()->value() == desplazado;
        }));
        return v;
    };
    QScrollArea area;
    auto* v = abrir(area, 0);
    int cuadros = 0;
    ContadorDePinturasDeCordillera contador(v, cuadros);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return cuadros >= 3; }));
    ASSERT_FALSE(v->zona().isEmpty());
    EXPECT_TRUE(QRect(0, 0, 300, 200).contains(v->zona().boundingRect()))
        << "drawn up to x " << v->zona().boundingRect().right() << " of a view seen up to 299";

    area.horizontalScrollBar()->setValue(600);
    const int antes = cuadros;
    ASSERT_TRUE(pruebas::esperarEventos([&] { return cuadros >= antes + 3; }));
    EXPECT_TRUE(QRect(600, 0, 300, 200).contains(v->zona().boundingRect()));
    QScrollArea otra;
    auto* w = abrir(otra, 600);
    int cuadrosDeLaOtra = 0;
    ContadorDePinturasDeCordillera contadorDeLaOtra(w, cuadrosDeLaOtra);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return cuadrosDeLaOtra >= 3 && cuadros >= antes + 6; }));
    const QImage desplazada = area.screen()->grabWindow(area.winId()).toImage();
    const QImage fresca = otra.screen()->grabWindow(otra.winId()).toImage();
    ASSERT_EQ(desplazada.size(), fresca.size());
    int distintos = 0, conLinea = 0;
    for (int y = 0; y < fresca.height(); ++y)
        for (int x = 0; x < fresca.width(); ++x) {
            distintos += desplazada.pixel(x, y) != fresca.pixel(x, y) ? 1 : 0;
            conLinea += fresca.pixel(x, y) != fresca.pixel(0, 0) ? 1 : 0;
        }
    EXPECT_GT(conLinea, 9 * 200);
    EXPECT_EQ(distintos, 0);
}

// The strips hold every stretch of every line, past a stretch a path leaves out too, and each
// stretch joins the box of its own x range, also where the lines do not share their x points: one
// taken as the next box of the line before would stretch that box over the gap between the lines.
TEST(VistaDeCordilleraZona, CadaTramoEnLaCajaDeSusColumnas) {
    std::mt19937 azar(4);
    const auto linea = [&](double desde, int cuantos, double arriba, int repetido) {
        std::uniform_real_distribution<double> alto(arriba, arriba + 20);
        std::vector<QPointF> p;
        for (int k = 0; k < cuantos; ++k) {
            p.emplace_back(desde + 30 * k, alto(azar));
            // The same point four times: the middle stretch is left out.
            if (k == repetido) p.insert(p.end(), 3, p.back());
        }
        EqCordillera::Linea l;
        Suave::tramos(p, l.tramos);
        return l;
    };
    // Low on the left in twelve stretches (three boxes of four), high on the right.
    const std::vector<EqCordillera::Linea> lineas = {linea(0, 13, 10, -1), linea(465, 15, 130, 6)};
    const std::vector<EqCordillera::Linea> alReves(lineas.rbegin(), lineas.rend());
    for (const QRect limite : {QRect(0, 0, 900, 200), QRect(300, 0, 250, 200)}) {
        for (const auto* cuales : {&lineas, &alReves}) {
            const QRegion zona = VistaDeCordillera::zonaDe(*cuales, limite);
            int dentro = 0, fuera = 0;
            for (const auto& l : *cuales)
                for (const Suave::Tramo& t : l.tramos) {
                    if (Suave::omitido(t)) continue;
                    QPolygonF puntos{t.inicio};
                    Suave::aplanar(t, 1.0, puntos);
                    for (const QPointF& p : puntos) {
                        const QPoint q = p.toPoint();
                        if (!limite.contains(q)) continue;
                        // The pen's pixels around it too.
                        ++(zona.contains(QRect(q - QPoint(1, 1), QSize(3, 3)) & limite) ? dentro : fuera);
                    }
                }
            EXPECT_GT(dentro, 20) << limite.x();
            EXPECT_EQ(fuera, 0) << limite.x();
            EXPECT_TRUE(limite.contains(zona.boundingRect())) << limite.x();
            // Seen whole, the left line's stretches fill their boxes of four alone.
            if (limite.x() == 0) {
                EXPECT_TRUE(zona.intersected(QRect(0, 50, 900, 60)).isEmpty())
                    << "a box over the gap between the lines";
            }
        }
    }
}

// The union built at once is QRegion's own, pixel for pixel and rectangle for rectangle, in the
// bands QRegion keeps (what its users walk): boxes side by side, touching, stacked, overlapping,
// nested, repeated and empty, and boxes strewn at random.
TEST(VistaDeCordilleraZona, LaUnionDeLasCajasEsLaDeQRegion) {
    std::vector<std::pair<const char*, std::vector<QRect>>> casos = {
        {"ninguna", {}},
        {"una", {QRect(3, 4, 10, 6)}},
        {"vacias", {QRect(0, 0, 0, 5), QRect(2, 2, 4, 4), QRect(9, 9, 5, 0)}},
        {"lado a lado", {QRect(20, 0, 5, 10), QRect(0, 0, 5, 10)}},
        {"tocandose de lado", {QRect(0, 0, 10, 10), QRect(10, 0, 10, 10)}},
        {"una sobre otra", {QRect(0, 10, 10, 10), QRect(0, 0, 10, 10)}},
        {"escalera", {QRect(0, 0, 10, 10), QRect(5, 5, 10, 10), QRect(10, 10, 10, 10)}},
        {"una dentro de otra", {QRect(0, 0, 30, 30), QRect(10, 10, 5, 5)}},
        {"repetidas", {QRect(1, 1, 8, 8), QRect(1, 1, 8, 8)}},
        {"separadas en altura", {QRect(0, 0, 10, 5), QRect(0, 20, 10, 5)}},
        {"un hueco en medio", {QRect(0, 0, 10, 30), QRect(20, 0, 10, 30), QRect(0, 0, 30, 10), QRect(0, 20, 30, 10)}},
    };
    std::mt19937 azar(11);
    std::uniform_int_distribution<int> lugar(-20, 100), lado(0, 40), cuantas(2, 24);
    for (int k = 0; k < 300; ++k) {
        std::vector<QRect> cajas;
        for (int n = cuantas(azar); n > 0; --n) cajas.emplace_back(lugar(azar), lugar(azar), lado(azar), lado(azar));
        casos.emplace_back("al azar", std::move(cajas));
    }
    for (auto& [nombre, cajas] : casos) {
        QRegion deQt;
        for (const QRect& r : cajas) deQt += r;
        const QRegion unida = VistaDeCordillera::unir(cajas);
        EXPECT_TRUE(unida.xored(deQt).isEmpty()) << nombre;
        EXPECT_EQ(unida, deQt) << nombre;
        EXPECT_EQ(unida.boundingRect(), deQt.boundingRect()) << nombre;
        EXPECT_TRUE(std::equal(unida.begin(), unida.end(), deQt.begin(), deQt.end())) << nombre;
    }
}

// A widget that paints itself one opaque colour.
class SueloLiso : public QWidget {
public:
    SueloLiso(QColor color, QWidget* padre) : QWidget(padre), color_(color) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

private:
    QColor color_;
};

// Its lines go straight into the window's picture over what the layers under it left there: the
// window shows what the view's lines alone, laid over that ground, would give, and nothing else.
TEST_F(VistaDeCordilleraTest, SusLineasSobreLoDeAbajoComoUnaCapaEncima) {
    Analizador a;
    historiaDistinta(a);
    // The clock stands still from here: every frame draws the same rows.
    const QColor suelo(30, 34, 44);
    QWidget ventana;
    ventana.resize(400, 200);
    auto* fondo = new SueloLiso(suelo, &ventana);
    fondo->setGeometry(0, 0, 400, 200);
    auto* v = new VistaDeCordillera(&ventana);
    v->setGeometry(20, 10, 360, 180);
    v->fijar(&a, 9, std::nullopt, 1.0);
    AspectoDeVentana::fijar(v, Aspecto::oscuro);
    int cuadros = 0;
    ContadorDePinturasDeCordillera contador(v, cuadros);
    ventana.show();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return cuadros >= 4; }));
    const QImage vista = ventana.screen()->grabWindow(ventana.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(vista.size(), QSize(400, 200));

    // The same frame as a layer of its own that Qt lays over the ground (a painter with a clip of
    // its own takes that way).
    QImage esperada(400, 200, QImage::Format_RGB32);
    esperada.fill(suelo);
    {
        QPainter p(&esperada);
        p.setClipRect(esperada.rect());
        v->render(&p, QPoint(20, 10), QRegion(), QWidget::DrawChildren);
    }
    int conLinea = 0, lejos = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            const QRgb p = vista.pixel(x, y), q = esperada.pixel(x, y);
            if (q != qRgb(suelo.red(), suelo.green(), suelo.blue())) ++conLinea;
            // Where two lines cross, one blend or two round apart by a step.
            if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1 ||
                std::abs(qBlue(p) - qBlue(q)) > 1)
                ++lejos;
        }
    EXPECT_GT(conLinea, 9 * 250);
    EXPECT_EQ(lejos, 0);
}

// An opaque ground with a picture of its own (a gradient and a grid), copied as the graph's is.
class SueloConImagen : public QWidget {
public:
    explicit SueloConImagen(QWidget* padre) : QWidget(padre) { setAttribute(Qt::WA_OpaquePaintEvent); }
    bool copiarEn(QImage& destino, QPoint origen, const QRegion& zona) {
        preparar();
        QPainter p(&destino);
        p.setClipRegion(zona);
        p.drawImage(origen, imagen_);
        return true;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        preparar();
        QPainter(this).drawImage(0, 0, imagen_);
    }

private:
    void preparar() {
        if (imagen_.size() == size()) return;
        imagen_ = QImage(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                imagen_.setPixel(x, y,
                                 x % 40 == 0 || y % 30 == 0 ? qRgb(70, 74, 90) : qRgb(20 + y / 8, 24, 34 + x / 16));
    }
    QImage imagen_;
};

// A translucent layer kept as a picture (a thick line and a box), saying it paints nothing else.
class CapaGuardada : public QWidget {
public:
    explicit CapaGuardada(QWidget* padre) : QWidget(padre) { guardada_.esTodoLoQuePinta(*this); }

protected:
    void paintEvent(QPaintEvent*) override {
        guardada_.pintar(*this, 1, [this](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(90, 220, 140, 200), 3));
            p.drawLine(QPointF(0, height() * 0.55), QPointF(width(), height() * 0.35));
            p.fillRect(QRectF(30, height() * 0.4, 120, 30), QColor(40, 40, 50, 230));
        });
    }

private:
    PinturaGuardada guardada_;
};

// A widget Qt paints that is not a kept picture.
class ManchaSuelta : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(200, 60, 60, 120)); }
};

// How the window below is laid out besides its ground, view and kept layer.
struct FormaDelLienzo {
    std::optional<QRect> mancha;     // where a plain painting widget lies over the canvas
    std::optional<QRegion> mascara;  // the ground's mask
    std::optional<QRect> marco;      // a plain widget holding the kept layer, which it clips
    bool sueloEnvuelto = false;      // the ground inside a plain widget of its own, painted before the view
};

// A window with a canvas: its opaque ground, the live view on a host over it, a kept layer over
// both, and a plain painting widget where asked.
struct VentanaConCordillera {
    QWidget ventana;
    VistaDeCordillera* v = nullptr;
    QWidget* marco = nullptr;  // the kept layer's holder, when asked for
    QWidget* capa = nullptr;   // the kept layer

    VentanaConCordillera(Analizador& a, const FormaDelLienzo& forma) {
        ventana.resize(420, 230);
        auto* lienzo = new QWidget(&ventana);
        lienzo->setGeometry(10, 20, 400, 200);
        QWidget* delSuelo = lienzo;
        if (forma.sueloEnvuelto) {
            delSuelo = new QWidget(lienzo);
            delSuelo->setGeometry(lienzo->rect());
        }
        auto* suelo = new SueloConImagen(delSuelo);
        suelo->setGeometry(lienzo->rect());
        if (forma.mascara) suelo->setMask(*forma.mascara);
        auto* anfitrion = new QWidget(lienzo);
        anfitrion->setGeometry(8, 6, 384, 188);
        v = new VistaDeCordillera(anfitrion);
        v->setGeometry(anfitrion->rect());
        QWidget* deLaCapa = lienzo;
        if (forma.marco) {
            deLaCapa = new QWidget(lienzo);
            deLaCapa->setGeometry(*forma.marco);
        }
        if (forma.marco) marco = deLaCapa;
        capa = new CapaGuardada(deLaCapa);
        capa->setGeometry(lienzo->rect().translated(-deLaCapa->pos()));
        if (forma.mancha) (new ManchaSuelta(lienzo))->setGeometry(*forma.mancha);
        v->fijar(&a, 9, std::nullopt, 1.0);
        v->fijarFondo(suelo, [suelo](QImage& d, QPoint o, const QRegion& z) { return suelo->copiarEn(d, o, z); });
        AspectoDeVentana::fijar(v, Aspecto::oscuro);
    }
    // The window's picture as shown, and Qt's own paint of it through every widget's paint event.
    QImage comoSeVe() {
        return ventana.screen()->grabWindow(ventana.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage comoLaPintaQt() {
        QImage deQt(ventana.size(), QImage::Format_RGB32);
        ventana.render(&deQt);
        return deQt;
    }
};

// A frame drawn straight into the window's picture shows what Qt's own repaint of the same frame
// shows, pixel for pixel: the ground, the lines, the kept layers over them. A widget Qt would paint
// over the lines that is not a kept picture sends the frames back through Qt's repaint; one away
// from them does not.
TEST_F(VistaDeCordilleraTest, UnCuadroDirectoEsLoQueQtPintaria) {
    Analizador a;
    historiaDistinta(a);
    // The clock stands still from here: every frame draws the same rows.
    struct Caso {
        const char* nombre;
        FormaDelLienzo forma;
        bool directo;
    };
    for (const Caso& caso :
         {Caso{"solo capas guardadas", {}, true},
          Caso{"una mancha sobre las lineas", {QRect(0, 60, 400, 100), {}, {}, false}, false},
          Caso{"una mancha lejos de ellas", {QRect(0, 0, 12, 12), {}, {}, false}, true},
          // Qt paints the kept layer only inside its holder: so does the frame.
          Caso{"la capa recortada por su marco", {{}, {}, QRect(120, 0, 160, 200), false}, true},
          Caso{"el suelo sin su borde, lejos de las lineas", {{}, QRegion(6, 6, 394, 194), {}, false}, true},
          // The strips' box falls in no one rectangle of this mask, the strips all inside it.
          Caso{"el suelo con una muesca a un lado de la vista",
               {{}, QRegion(0, 0, 400, 200) - QRegion(0, 100, 6, 10), {}, false},
               true},
          Caso{"el suelo solo arriba de las lineas", {{}, QRegion(0, 0, 400, 40), {}, false}, false},
          // What else its holder holds would be painted between the ground and the lines.
          Caso{"el suelo dentro de otro widget", {{}, {}, {}, true}, false}}) {
        SCOPED_TRACE(caso.nombre);
        VentanaConCordillera w(a, caso.forma);
        QWidget& ventana = w.ventana;
        VistaDeCordillera* v = w.v;
        int pinturas = 0;
        ContadorDePinturasDeCordillera contador(v, pinturas);
        ventana.show();
        ASSERT_TRUE(pruebas::esperarEventos([&] { return v->cuadrosDirectos() + pinturas >= 6; }));
        if (caso.directo) {
            ASSERT_TRUE(pruebas::esperarEventos([&] { return v->cuadrosDirectos() >= 4; }));
        } else {
            EXPECT_EQ(v->cuadrosDirectos(), 0);
        }
        const QImage directo = w.comoSeVe();
        // Qt's paint of the same frame, through every widget's paint event.
        const QImage deQt = w.comoLaPintaQt();
        ASSERT_EQ(directo.size(), deQt.size());
        int distintos = 0;
        for (int y = 0; y < deQt.height(); ++y)
            for (int x = 0; x < deQt.width(); ++x)
                if (directo.pixel(x, y) != deQt.pixel(x, y)) ++distintos;
        EXPECT_EQ(distintos, 0);
        // And the lines are in it: the window without the view differs along them.
        v->hide();
        const QImage sinLineas = w.comoLaPintaQt();
        int conLinea = 0;
        for (int y = 0; y < deQt.height(); ++y)
            for (int x = 0; x < deQt.width(); ++x)
                if (sinLineas.pixel(x, y) != deQt.pixel(x, y)) ++conLinea;
        EXPECT_GT(conLinea, 9 * 200);
    }
}

// A frame skips Qt's wait for the window system only after a direct frame of its own whose request
// was answered, with nothing of Qt's painted over the view since. Every request asked is looked at
// once (a pending one when the view goes), and the window shows Qt's own paint all along.
TEST_F(VistaDeCordilleraTest, UnCuadroNoEsperaAlServidorSoloTrasSuPropiaRespuesta) {
    Analizador a;
    historiaDistinta(a);
    struct Caso {
        const char* nombre;
        bool responde;  // the server's answer is there by the next frame
    };
    for (const Caso& caso : {Caso{"responde", true}, Caso{"no responde", false}}) {
        SCOPED_TRACE(caso.nombre);
        unsigned siguiente = 100;
        std::vector<unsigned> pedidos, mirados;
        PuestaDirecta::acuse() = {[&]() -> std::optional<unsigned> {
                                          pedidos.push_back(siguiente);
                                          return siguiente++;
                                      },
                                      [&](unsigned n) {
                                          mirados.push_back(n);
                                          return caso.responde;
                                      }};
        struct Quitar {
            ~Quitar() {
                PuestaDirecta::acuse() = {};
                RitmoALaVista::tapada() = nullptr;
            }
        } quitar;
        {
            VentanaConCordillera w(a, {});
            VistaDeCordillera* v = w.v;
            int pinturas = 0;
            ContadorDePinturasDeCordillera contador(v, pinturas);
            w.ventana.show();
            ASSERT_TRUE(pruebas::esperarEventos([&] { return v->cuadrosDirectos() >= 4; }));
            // From here on only the test makes frames: the window counts as covered, so the beat makes none
            // (one between Qt's paint and the next frame of the test would be the one that waits).
            RitmoALaVista::tapada() = [](const QWindow&) { return true; };
            RitmoALaVista::revisarTodos();
            const auto cuadros = [&](int n) {
                for (int i = 0; i < n; ++i) v->cuadro();
            };
            const auto sinEspera = [&] { return v->cuadrosSinEspera(); };
            cuadros(5);
            int antes = sinEspera();
            EXPECT_EQ(antes > 0, caso.responde);
            // Qt paints over the view: the next frame waits, the one after does not.
            v->update();
            ASSERT_TRUE(pruebas::esperarEventos([&] { return pinturas > 0; }));
            const int directos = v->cuadrosDirectos();
            antes = sinEspera();
            cuadros(1);
            EXPECT_EQ(v->cuadrosDirectos(), directos + 1);
            EXPECT_EQ(sinEspera(), antes);
            cuadros(1);
            EXPECT_EQ(sinEspera(), antes + (caso.responde ? 1 : 0));
            // The window shows what Qt's own paint of the frame gives.
            EXPECT_EQ(w.comoSeVe(), w.comoLaPintaQt());
        }
        // Each request looked at once, in order, the last one when the view went.
        EXPECT_EQ(mirados, pedidos);
    }
}

// A frame looks again at everything over the view: a widget that starts to paint over the lines
// between two frames sends the very next one through Qt's repaint, though Qt tells the view nothing
// (a styled background tells no one; a mask, an effect or a filled background only ask for a paint).
TEST_F(VistaDeCordilleraTest, LoQueEmpiezaAPintarEncimaEntreDosCuadrosLosDevuelveAQt) {
    Analizador a;
    historiaDistinta(a);
    struct Quitar {
        ~Quitar() { RitmoALaVista::tapada() = nullptr; }
    } quitar;
    struct Caso {
        const char* nombre;
        std::function<void(VentanaConCordillera&)> cambiar;
    };
    for (const Caso& caso : {
             Caso{"su marco con fondo de estilo", [](auto& w) { w.marco->setAttribute(Qt::WA_StyledBackground); }},
             Caso{"su marco se rellena", [](auto& w) { w.marco->setAutoFillBackground(true); }},
             Caso{"su marco con mascara", [](auto& w) { w.marco->setMask(QRegion(0, 0, 400, 120)); }},
             Caso{"la capa con un efecto", [](auto& w) { w.capa->setGraphicsEffect(new QGraphicsOpacityEffect); }},
             Caso{"una mancha aparece",
                  [](auto& w) {
                      auto* mancha = new ManchaSuelta(w.marco);
                      mancha->setGeometry(0, 0, 400, 200);
                      mancha->show();
                  }},
         }) {
        SCOPED_TRACE(caso.nombre);
        RitmoALaVista::tapada() = nullptr;
        VentanaConCordillera w(a, {{}, {}, QRect(0, 0, 400, 200), false});
        VistaDeCordillera* v = w.v;
        w.ventana.show();
        ASSERT_TRUE(pruebas::esperarEventos([&] { return v->cuadrosDirectos() >= 4; }));
        // Only the test makes frames from here, with no event between them.
        RitmoALaVista::tapada() = [](const QWindow&) { return true; };
        RitmoALaVista::revisarTodos();
        const int directos = v->cuadrosDirectos();
        v->cuadro();
        ASSERT_EQ(v->cuadrosDirectos(), directos + 1);
        caso.cambiar(w);
        v->cuadro();
        EXPECT_EQ(v->cuadrosDirectos(), directos + 1);
    }
}

// A live view takes its rows and their lines every frame: once their room is there, neither takes
// memory again, and the lines are the ones the allocating forms give.
TEST_F(VistaDeCordilleraTest, LasFilasYLasLineasDeUnCuadroNoPidenMemoria) {
    Analizador a;
    historiaDistinta(a);
    EqCordillera::Campos c;
    c.capas = 9;
    c.crestas.emplace();
    const auto& f = Banda::frecuencias();
    c.frecuencias = std::vector<double>(f.begin(), f.end());
    std::vector<Analizador::Fila> filas;
    std::vector<EqCordillera::Linea> lineas;
    const QRectF marco(0, 0, 900, 250);
    const auto cuadro = [&] {
        a.crestas(VistaDeCordillera::ahora(), 9, 0.1, filas);
        c.crestas->resize(filas.size());
        for (std::size_t i = 0; i < filas.size(); ++i) (*c.crestas)[i].assign(filas[i].begin(), filas[i].end());
        EqCordillera::lineas(c, marco, QPointF(), lineas);
    };
    cuadro();
    // Later rows: the history moves on under the same room.
    alimentarConRuido(a, 2048, 5);
    reloj.avanzar(0.05);
    a.medirAhora(VistaDeCordillera::ahora());
    std::size_t reservas = 0;
    {
        const pruebas::VigiaDeTiempoReal vigia;
        cuadro();
        reservas = vigia.reservas();
    }
    EXPECT_EQ(reservas, 0U);
    EXPECT_EQ(filas, a.crestas(VistaDeCordillera::ahora(), 9, 0.1));
    const auto nuevas = EqCordillera::lineas(c, marco, QPointF());
    ASSERT_EQ(lineas.size(), 9U);
    ASSERT_EQ(nuevas.size(), lineas.size());
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        EXPECT_EQ(lineas[i].opacidad, nuevas[i].opacidad);
        ASSERT_EQ(lineas[i].tramos.size(), nuevas[i].tramos.size());
        for (std::size_t k = 0; k < lineas[i].tramos.size(); ++k) {
            EXPECT_EQ(lineas[i].tramos[k].control1, nuevas[i].tramos[k].control1);
            EXPECT_EQ(lineas[i].tramos[k].fin, nuevas[i].tramos[k].fin);
        }
    }
    // Fewer rows than before: the lines shrink to them.
    c.capas = 3;
    EqCordillera::lineas(c, marco, QPointF(), lineas);
    EXPECT_EQ(lineas.size(), 3U);
}

// The strongest alpha in a picture of a curve view (drawn on a transparent ground).
int alfaMaximo(const QImage& i) {
    int m = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) m = std::max(m, qAlpha(i.pixel(x, y)));
    return m;
}

QImage pintarCurva(EqCurva& v) {
    QImage i(v.size(), QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::transparent);
    v.render(&i, QPoint(), QRegion(), QWidget::DrawChildren);
    return i;
}

TEST(EqCurvaCordillera, LaCapaSigueAlAjusteDeApariencia) {
    auto& apariencia = Apariencia::compartida();
    const auto antes = apariencia.cordillera();
    EqCurva::Campos c;
    c.ganancias = {};  // only the ridges are drawn
    c.cordillera = 9;
    c.pad = QPointF(10, 6);
    EqCurva v(c);
    v.resize(200, 80);
    AspectoDeVentana::fijar(&v, Aspecto::oscuro);
    apariencia.fijarCordillera(Apariencia::Cordillera::apagada);
    EXPECT_EQ(alfaMaximo(pintarCurva(v)), 0);
    // suave: strokes at 0.65 × 0.45 × the front layer's 0.91.
    apariencia.fijarCordillera(Apariencia::Cordillera::suave);
    auto capas = EqCurva::capas(c, QSizeF(200, 80), Apariencia::Cordillera::suave);
    // Without gains the glow and the curve are empty; the nine ridge lines come first.
    ASSERT_EQ(capas.size(), 11u);
    for (std::size_t i = 9; i < capas.size(); ++i) EXPECT_TRUE(capas[i].camino.isEmpty());
    capas.resize(9);
    EXPECT_EQ(EqCurva::capas(c, QSizeF(200, 80), Apariencia::Cordillera::apagada).size(), 2u);
    EXPECT_NEAR(capas.back().trazo->opacidadOscuro(), 0.65 * 0.45 * 0.91, 1e-12);
    EXPECT_NEAR(capas.front().trazo->opacidadOscuro(), 0.65 * 0.45 * (0.06 + 0.85 / 9), 1e-12);
    EXPECT_EQ(capas.front().trazo->en(Aspecto::oscuro).rgb(), Fichas::acento().en(Aspecto::oscuro).rgb());
    // One flat row on a pixel's middle: the line's alpha is the front layer's alone.
    EqCurva::Campos una = c;
    const double h = 80 - 12, base = 6 + 0.94 * h;
    una.crestas = std::vector<std::vector<double>>{std::vector<double>(32, (base - 40.5) / (0.62 * h))};
    v.fijar(una);
    EXPECT_NEAR(alfaMaximo(pintarCurva(v)), 255 * 0.65 * 0.45 * 0.91, 3);
    // Inset by pad: nothing left of pad.x or under the plot's bottom.
    for (const auto& capa : capas) {
        EXPECT_GE(capa.camino.boundingRect().left(), 10 - 1e-9);
        EXPECT_LE(capa.camino.boundingRect().bottom(), 80 - 6 + 1e-9);
    }
    // Switching the setting repaints the same view.
    v.show();
    int pintadas = 0;
    struct Contador : QObject {
        int* n;
        explicit Contador(int* x) : n(x) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++*n;
            return false;
        }
    } contador(&pintadas);
    v.installEventFilter(&contador);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(50));
    pintadas = 0;
    apariencia.fijarCordillera(Apariencia::Cordillera::viva);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return pintadas > 0; }));
    EXPECT_NEAR(alfaMaximo(pintarCurva(v)), 255 * 0.45 * 0.91, 3);
    // A view without ridges is not repainted by the setting.
    EqCurva::Campos sinCrestas;
    sinCrestas.ganancias = std::vector<double>(32, 0.0);
    EqCurva otra(sinCrestas);
    otra.resize(100, 40);
    otra.show();
    int otras = 0;
    Contador contadorOtra(&otras);
    otra.installEventFilter(&contadorOtra);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(50));
    otras = 0;
    apariencia.fijarCordillera(Apariencia::Cordillera::suave);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(otras, 0);
    apariencia.fijarCordillera(antes);
}

TEST(FranjaDeZonas, ColoresPorBandaYPorFrecuencia) {
    const struct {
        int banda;
        Color color;
    } bandas[] = {{0, Fichas::ambar}, {12, Fichas::ambar}, {13, Fichas::acento()}, {24, Fichas::acento()},
                  {25, Fichas::azulAgudos}, {31, Fichas::azulAgudos}};
    for (const auto& b : bandas) EXPECT_EQ(FranjaDeZonas::colorDeBanda(b.banda), b.color) << b.banda;
    const struct {
        double hz;
        Color color;
    } frecuencias[] = {{100, Fichas::ambar},
                       {std::nextafter(Banda::fronteraGravesHz(), 0.0), Fichas::ambar},
                       {Banda::fronteraGravesHz(), Fichas::acento()},  // a boundary takes the higher zone
                       {1000, Fichas::acento()},
                       {Banda::fronteraMediosHz(), Fichas::azulAgudos},
                       {8000, Fichas::azulAgudos}};
    for (const auto& f : frecuencias) EXPECT_EQ(FranjaDeZonas::colorDeFrecuencia(f.hz), f.color) << f.hz;
    EXPECT_EQ(FranjaDeZonas::colorDeBanda(3, true), Fichas::texto2);
    const auto r = FranjaDeZonas::rotulo(Banda::Zona::agudos);
    EXPECT_EQ(r.texto, QStringLiteral("Agudos"));
    EXPECT_EQ(r.color, Fichas::azulAgudos.conOpacidad(0.7));
    EXPECT_EQ(r.tamano, 9);
    EXPECT_EQ(r.interletra, 0.16);
    EXPECT_TRUE(r.mayusculas);
    EXPECT_EQ(FranjaDeZonas::marcoDelRotulo(Banda::Zona::graves, 100, 400).topLeft(), QPointF(110, 14));
}

// A caption on a graph that shows only part of its zone: whole where there is room, cut at the first
// right end it meets, none where not two letters would show, clear of a label at the left and
// under a box it would cross.
TEST(FranjaDeZonas, ElRotuloSeQuedaALaVista) {
    const QSize t = EqCap::modelo(FranjaDeZonas::rotulo(Banda::Zona::medios)).tamano();
    const QRectF lectura(388, 10, 200, 28);  // at the top right, 12 from the edge
    const QRectF abajo(20, 4, 100, 28);      // a readout at the foot of a short canvas
    const double h = t.height();
    struct Caso {
        double x0, x1, izq, der;
        QRectF apartar;
        QRectF marco;
        double fondo = 1000;
    } casos[] = {
        {100, 400, 0, 600, {}, QRectF(110, 14, t.width(), h)},                         // where it belongs
        {-200, 400, 0, 600, {}, QRectF(10, 14, t.width(), h)},                         // zone begun off the left
        {-200, 400, 30, 600, {}, QRectF(40, 14, t.width(), h)},                        // after a label at the left
        {-200, 10 + 3 * h, 0, 600, {}, QRectF(10, 14, 3 * h, h)},                      // cut at the zone's end
        {560, 900, 0, 574 + 3 * h, {}, QRectF(570, 14, 3 * h, h)},                     // cut at the graph's end
        {-200, 10 + 2 * h, 0, 600, {}, QRectF()},                                      // not two letters
        {370, 900, 0, 600, lectura, QRectF(380, lectura.bottom() + 4, t.width(), h)},  // under the box
        {100, 250, 0, 600, lectura, QRectF(110, 14, t.width(), h)},                    // clear of it
        {0, 400, 0, 600, abajo, QRectF(abajo.right() + 6, 14, t.width(), h), 40},      // past it
        {0, 150, 0, 600, abajo, QRectF(), 40},                                         // no room past it nor under it
    };
    for (const auto& c : casos) {
        const std::vector<QRectF> apartar = {c.apartar};
        const QRectF m = FranjaDeZonas::marcoALaVista(Banda::Zona::medios, c.x0, c.x1, c.izq, c.der, apartar, c.fondo);
        EXPECT_EQ(m, c.marco) << c.x0 << "…" << c.x1 << " from " << c.izq;
    }
    EXPECT_EQ(FranjaDeZonas::izquierdaLibre(QRectF(6, 5, 22, 12)), 28);  // reaches the captions' line
    EXPECT_EQ(FranjaDeZonas::izquierdaLibre(QRectF(6, 1, 22, 12)), 0);
}

// Pictures of what these tests cover.
class LienzoDePrueba : public QWidget {
public:
    explicit LienzoDePrueba(std::function<void(QPainter&, QWidget&)> pintar) : pintar_(std::move(pintar)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintar_(p, *this);
    }

private:
    std::function<void(QPainter&, QWidget&)> pintar_;
};

TEST(EqCordillera, Retratos) {
    // The three zone curves with their areas.
    const auto datos = curvaDePrueba(32);
    LienzoDePrueba zonas([&](QPainter& p, QWidget& w) {
        for (Banda::Zona z : Banda::zonas) {
            const Color c = FranjaDeZonas::color(z);
            p.fillPath(FormaCurvaDeZona{datos, 12, QPointF(22, 7), z, true}.path(w.rect()), c.conOpacidad(0.14).en(&w));
            p.strokePath(FormaCurvaDeZona{datos, 12, QPointF(22, 7), z, false}.path(w.rect()),
                         QPen(c.en(&w), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
    });
    zonas.resize(620, 200);
    AspectoDeVentana::fijar(&zonas, Aspecto::oscuro);
    EXPECT_FALSE(pruebas::retratar(zonas, QStringLiteral("zonas-de-curva")).isNull());

    EqCordillera::Campos c;
    c.capas = 9;
    c.semilla = 7;
    EqCordillera paisaje(c);
    paisaje.resize(420, 160);
    AspectoDeVentana::fijar(&paisaje, Aspecto::oscuro);
    EXPECT_FALSE(pruebas::retratar(paisaje, QStringLiteral("cordillera-paisaje")).isNull());

    std::vector<std::vector<double>> filas;
    for (int j = 0; j < 9; ++j) {
        std::vector<double> fila(32);
        for (int k = 0; k < 32; ++k)
            fila[static_cast<std::size_t>(k)] =
                std::max(0.0, 0.7 * std::exp(-std::pow((k - 8 - j) / 5.0, 2)) + 0.3 * std::exp(-std::pow((k - 22) / 4.0, 2)));
        filas.push_back(fila);
    }
    const auto& f = Banda::frecuencias();
    EqCordillera crestas(conCrestas(filas, std::vector<double>(f.begin(), f.end())));
    crestas.resize(420, 160);
    AspectoDeVentana::fijar(&crestas, Aspecto::oscuro);
    EXPECT_FALSE(pruebas::retratar(crestas, QStringLiteral("cordillera-crestas")).isNull());

    // Live: an analyzer fed noise, stepped a few times so the history holds several rows.
    Analizador a;
    a.preparar(48000);
    double t = 100;
    for (int i = 0; i < 12; ++i) {
        alimentarConRuido(a, 2048, static_cast<unsigned>(i + 1));
        a.medirAhora(t += 0.06);
    }
    EqCordillera::Campos viva;
    viva.fuente = &a;
    viva.capas = 9;
    viva.frecuencias = std::vector<double>(f.begin(), f.end());
    EqCordillera vivaVista(viva);
    vivaVista.resize(420, 160);
    AspectoDeVentana::fijar(&vivaVista, Aspecto::oscuro);
    EXPECT_FALSE(pruebas::retratar(vivaVista, QStringLiteral("cordillera-viva")).isNull());

    auto& apariencia = Apariencia::compartida();
    const auto antes = apariencia.cordillera();
    EqCurva::Campos curva;
    curva.ganancias = datos;
    curva.rejilla = true;
    curva.cordillera = 9;
    curva.pad = QPointF(10, 8);
    curva.grosor = 2;
    for (const auto& [ajuste, nombre] : {std::pair{Apariencia::Cordillera::suave, "curva-cordillera-suave"},
                                         std::pair{Apariencia::Cordillera::viva, "curva-cordillera-viva"}}) {
        apariencia.fijarCordillera(ajuste);
        EqCurva v(curva);
        v.resize(300, 120);
        AspectoDeVentana::fijar(&v, Aspecto::oscuro);
        EXPECT_FALSE(pruebas::retratar(v, QString::fromLatin1(nombre)).isNull());
    }
    apariencia.fijarCordillera(antes);

    // The caption band over a 1408 × 300 canvas, the zones by band as the band graph lays them.
    LienzoDePrueba franja([&](QPainter& p, QWidget& w) {
        const double paso = 1408.0 / 32, ancho = 1408 - paso;
        const struct {
            Banda::Zona z;
            int primera, ultima;
        } zonasPorBanda[] = {{Banda::Zona::graves, 0, 12}, {Banda::Zona::medios, 13, 24}, {Banda::Zona::agudos, 25, 31}};
        for (const auto& z : zonasPorBanda) {
            const double x0 = paso / 2 + z.primera * ancho / 31 - paso / 2, x1 = paso / 2 + z.ultima * ancho / 31 + paso / 2;
            p.fillRect(QRectF(x0, 0, x1 - x0, 300), FranjaDeZonas::color(z.z).conOpacidad(0.04).en(&w));
            FranjaDeZonas::pintar(p, z.z, x0, x1, &w);
        }
    });
    franja.resize(1408, 300);
    AspectoDeVentana::fijar(&franja, Aspecto::oscuro);
    const QImage imagen = pruebas::retratar(franja, QStringLiteral("franja-de-zonas"));
    // The graves caption is amber at 0.7 somewhere in its box.
    const QRect caja = FranjaDeZonas::marcoDelRotulo(Banda::Zona::graves, 0, 600).toAlignedRect();
    bool hayAmbar = false;
    for (int y = caja.top(); y <= caja.bottom() && !hayAmbar; ++y)
        for (int x = caja.left(); x <= caja.right() && !hayAmbar; ++x)
            hayAmbar = qRed(imagen.pixel(x, y)) > 140 && qBlue(imagen.pixel(x, y)) < 90;
    EXPECT_TRUE(hayAmbar);
}

}  // namespace
}  // namespace zunar
