#include "SistemaDeDiseno/LineaFina.h"

#include "Nucleo/DSP/Analizador.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqCordillera.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/VistaDeCordillera.h"

#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ios>
#include <random>
#include <utility>

namespace zunar {
namespace {

QImage vacia(int w, int h) {
    QImage i(w, h, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::transparent);
    return i;
}

// The same line stroked by Qt at one cosmetic pixel, antialiased.
QImage deQt(int w, int h, const QPolygonF& puntos, const QColor& color) {
    QImage i = vacia(w, h);
    QPainter p(&i);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pluma(color, 1);
    pluma.setCosmetic(true);
    pluma.setCapStyle(Qt::RoundCap);
    p.setPen(pluma);
    p.drawPolyline(puntos);
    return i;
}

double tinta(const QImage& i) {
    double s = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) s += qAlpha(i.pixel(x, y));
    return s / 255.0;
}

// Each column's ink in alpha, summed down the column.
std::vector<double> tintaPorColumna(const QImage& i) {
    std::vector<double> r(static_cast<std::size_t>(i.width()), 0.0);
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) r[static_cast<std::size_t>(x)] += qAlpha(i.pixel(x, y)) / 255.0;
    return r;
}

// Where a line stands and how it leans decides the pixels: a table of cases against Qt's own stroke
// and against the coverage worked out by hand.
TEST(LineaFina, CoberturaPorCasos) {
    const QColor blanco(255, 255, 255);
    struct Caso {
        const char* nombre;
        QPolygonF puntos;
    };
    const std::vector<Caso> casos = {
        {"horizontal en el centro de una fila", {QPointF(2, 10.5), QPointF(38, 10.5)}},
        {"horizontal entre dos filas", {QPointF(2, 10), QPointF(38, 10)}},
        {"suave", {QPointF(2, 5.2), QPointF(38, 14.7)}},
        {"a 45 grados", {QPointF(2, 2), QPointF(30, 30)}},
        {"empinada", {QPointF(10, 1), QPointF(14, 38)}},
        {"quebrada", {QPointF(1, 30), QPointF(10, 4), QPointF(20, 35), QPointF(39, 20)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QImage nuestra = vacia(40, 40);
        trazarLineaFina(nuestra, c.puntos, blanco);
        const QImage qt = deQt(40, 40, c.puntos, blanco);
        // The same ink as Qt's: one pixel's worth per column or per row, whichever the line crosses
        // more of, within the ends Qt caps differently.
        double largo = 0;
        for (qsizetype k = 1; k < c.puntos.size(); ++k) {
            const QPointF d = c.puntos[k] - c.puntos[k - 1];
            largo += std::max(std::abs(d.x()), std::abs(d.y()));
        }
        EXPECT_NEAR(tinta(nuestra), largo, 0.04 * largo + 1.5);
        EXPECT_NEAR(tinta(nuestra), tinta(qt), 0.06 * largo + 2);
        // Every pixel drawn lies within a pixel of one Qt draws.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                if (qAlpha(nuestra.pixel(x, y)) == 0) continue;
                bool cerca = false;
                for (int dy = -1; dy <= 1 && !cerca; ++dy)
                    for (int dx = -1; dx <= 1 && !cerca; ++dx)
                        cerca = qt.valid(x + dx, y + dy) && qAlpha(qt.pixel(x + dx, y + dy)) > 0;
                EXPECT_TRUE(cerca) << x << "," << y;
            }
    }
    // By hand: centred on row 10 it fills that row alone; on the border of rows 9 and 10 half of each.
    QImage centro = vacia(40, 40), borde = vacia(40, 40);
    trazarLineaFina(centro, casos[0].puntos, blanco);
    trazarLineaFina(borde, casos[1].puntos, blanco);
    for (int x = 3; x < 37; ++x) {
        EXPECT_EQ(qAlpha(centro.pixel(x, 10)), 255);
        EXPECT_EQ(qAlpha(centro.pixel(x, 9)), 0);
        EXPECT_EQ(qAlpha(centro.pixel(x, 11)), 0);
        EXPECT_NEAR(qAlpha(borde.pixel(x, 9)), 128, 1);
        EXPECT_NEAR(qAlpha(borde.pixel(x, 10)), 128, 1);
    }
}

// Over what is there it blends source-over in premultiplied colour, and it cuts at the image's edges.
TEST(LineaFina, MezclaSobreLoQueHayYSeCortaEnLosBordes) {
    QImage i(20, 20, QImage::Format_ARGB32_Premultiplied);
    i.fill(qRgba(0, 0, 200, 255));
    trazarLineaFina(i, {QPointF(-30, 5.5), QPointF(50, 5.5)}, QColor(255, 0, 0, 128));
    for (int x = 0; x < 20; ++x) {
        const QRgb p = i.pixel(x, 5);
        EXPECT_NEAR(qRed(p), 128, 1);
        EXPECT_NEAR(qBlue(p), 200.0 * 127 / 255, 1);
        EXPECT_EQ(qAlpha(p), 255);
        EXPECT_EQ(i.pixel(x, 4), qRgba(0, 0, 200, 255));
    }
    // Wholly outside, or too few points: nothing changes.
    const QImage antes = i.copy();
    trazarLineaFina(i, {QPointF(-10, -10), QPointF(-2, 40)}, Qt::red);
    trazarLineaFina(i, {QPointF(3, -8), QPointF(15, -3)}, Qt::red);
    trazarLineaFina(i, {QPointF(3, 3)}, Qt::red);
    EXPECT_EQ(i, antes);
}

// Drawn into a piece of a bigger picture (the points' origin at some pixel of it, only some of their
// pixels allowed), each allowed pixel is the one drawing the whole gives, over a transparent or an
// opaque ground, and nothing else changes.
TEST(LineaFina, UnTrozoDeUnaImagenMayorComoElTodo) {
    const QPolygonF puntos = {QPointF(0.3, 20.4), QPointF(9.7, 3.2), QPointF(17.1, 33.9), QPointF(26.5, 18.25),
                              QPointF(39.6, 21.7)};
    const QColor color(90, 200, 255, 150);
    struct Caso {
        const char* nombre;
        QPoint origen;
        QRect limite;
    };
    const std::vector<Caso> casos = {
        {"todo, corrido", QPoint(7, 11), QRect(0, 0, 40, 40)},
        {"una franja de columnas", QPoint(7, 11), QRect(9, 0, 13, 40)},
        {"un rectángulo que corta filas y columnas", QPoint(3, 2), QRect(5, 8, 20, 15)},
        {"mayor que la imagen", QPoint(30, 30), QRect(-5, -5, 60, 60)},
        {"en la esquina, sin correr", QPoint(), QRect(0, 0, 1, 40)},
    };
    for (const QImage::Format formato : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
        const QRgb suelo = formato == QImage::Format_RGB32 ? qRgb(20, 30, 40) : qRgba(0, 0, 0, 0);
        QImage todo(40, 40, formato);
        todo.fill(suelo);
        trazarLineaFina(todo, puntos, color);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nombre);
            QImage mayor(60, 56, formato);
            mayor.fill(suelo);
            trazarLineaFina(mayor, puntos, color, c.limite, c.origen);
            int tocados = 0;
            for (int y = 0; y < mayor.height(); ++y)
                for (int x = 0; x < mayor.width(); ++x) {
                    const QPoint p = QPoint(x, y) - c.origen;
                    const bool dentro = c.limite.contains(p) && todo.rect().contains(p);
                    const QRgb esperado = dentro ? todo.pixel(p) : suelo;
                    ASSERT_EQ(mayor.pixel(x, y), esperado) << x << "," << y;
                    tocados += dentro && esperado != suelo ? 1 : 0;
                    if (formato == QImage::Format_RGB32) {
                        ASSERT_EQ(qAlpha(mayor.pixel(x, y)), 255);
                    }
                }
            EXPECT_GT(tocados, 0);
        }
    }
}

// The live ridges drawn this way look like the same ridges stroked by Qt: the same ink in every
// column and nothing drawn where Qt draws nothing near.
TEST(LineaFina, LasCrestasVivasComoLasTrazaQt) {
    Analizador a;
    a.preparar(48000);
    std::mt19937 azar(5);
    std::uniform_real_distribution<float> d(-0.3F, 0.3F);
    std::vector<float> m(2048);
    double t = 100;
    for (int i = 0; i < 12; ++i) {
        for (auto& x : m) x = d(azar);
        a.tragar(m.data(), static_cast<int>(m.size()));
        t += 0.05;
        a.medirAhora(t);
    }
    EqCordillera::Campos c;
    c.capas = 9;
    c.crestas = std::vector<std::vector<double>>();
    for (const auto& f : a.crestas(t, 9, 0.1)) c.crestas->emplace_back(f.begin(), f.end());
    ASSERT_GE(c.crestas->size(), 2U);
    QWidget w;
    AspectoDeVentana::fijar(&w, Aspecto::oscuro);
    const auto lineas = EqCordillera::trazos(c, QRectF(0, 0, 980, 400), QPointF());
    QImage nuestra = vacia(980, 400), qt = vacia(980, 400);
    {
        QPainter p(&qt);
        p.setRenderHint(QPainter::Antialiasing);
        for (const auto& l : lineas) {
            QPen pluma = EqCordillera::pluma(1.0, l.opacidad, Qt::RoundCap, &w);
            pluma.setWidthF(1);
            pluma.setCosmetic(true);
            p.strokePath(l.camino, pluma);
        }
    }
    for (const auto& l : lineas)
        for (const QPolygonF& trozo : l.camino.toSubpathPolygons())
            trazarLineaFina(nuestra, trozo, EqCordillera::color(1.0, l.opacidad).en(&w));
    // Both on the dark window's ground, to look at.
    QDir().mkpath(pruebas::carpetaDeRetratos());
    for (const auto& [imagen, nombre] : {std::pair{&nuestra, "crestas-linea-fina"}, std::pair{&qt, "crestas-de-qt"}}) {
        QImage retrato(imagen->size(), QImage::Format_ARGB32_Premultiplied);
        retrato.fill(Fichas::ventanaSolida.en(&w));
        QPainter(&retrato).drawImage(0, 0, *imagen);
        retrato.save(pruebas::carpetaDeRetratos() + QLatin1Char('/') + QLatin1String(nombre) + QStringLiteral(".png"));
    }
    // Qt gives a steep piece's ink to the two columns beside it: compared over five columns.
    const auto a1 = tintaPorColumna(nuestra), a2 = tintaPorColumna(qt);
    double total = 0, diferencia = 0;
    for (std::size_t x = 4; x + 4 < a1.size(); x += 5) {
        double s1 = 0, s2 = 0;
        for (std::size_t k = x - 2; k <= x + 2; ++k) {
            s1 += a1[k];
            s2 += a2[k];
        }
        total += s2;
        diferencia += std::abs(s1 - s2);
        EXPECT_NEAR(s1, s2, 0.15 * s2 + 0.5) << "columns about " << x;
    }
    EXPECT_LT(diferencia, 0.05 * total);
    int lejos = 0, pintados = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 980; ++x) {
            if (qAlpha(nuestra.pixel(x, y)) == 0) continue;
            ++pintados;
            bool cerca = false;
            for (int dy = -1; dy <= 1 && !cerca; ++dy)
                for (int dx = -1; dx <= 1 && !cerca; ++dx)
                    cerca = qt.valid(x + dx, y + dy) && qAlpha(qt.pixel(x + dx, y + dy)) > 0;
            if (!cerca) ++lejos;
        }
    EXPECT_GT(pintados, 9 * 900);
    EXPECT_EQ(lejos, 0);
}

// Columns are worked out two at a time, an odd last one alone: a line moved by whole columns draws
// the same pixels moved with it, whichever columns fall into a pair, over a background or not.
// (Points on 1/64 steps, so the move changes no rounding.)
TEST(LineaFina, MovidaUnaColumnaDibujaLoMismoMovido) {
    std::mt19937 azar(11);
    std::uniform_int_distribution<int> paso(0, 96), alto(-6 * 64, 26 * 64), tono(0, 255);
    for (int caso = 0; caso < 3000; ++caso) {
        QPolygonF puntos;
        double x = 2 + paso(azar) / 64.0;
        const int cuantos = 2 + caso % 9;
        for (int k = 0; k < cuantos; ++k, x += paso(azar) / 64.0) puntos.append(QPointF(x, alto(azar) / 64.0));
        const QColor color(tono(azar), tono(azar), tono(azar), tono(azar));
        QImage fondo(24 + caso % 3, 20, QImage::Format_ARGB32_Premultiplied);
        fondo.fill(caso % 2 == 0 ? QColor(Qt::transparent) : QColor(0, 40, 90, 200));
        QImage quieta = fondo.copy(), movida = fondo.copy();
        trazarLineaFina(quieta, puntos, color);
        trazarLineaFina(movida, puntos.translated(1, 0), color);
        for (int y = 0; y < quieta.height(); ++y)
            for (int c = 0; c + 1 < quieta.width(); ++c)
                ASSERT_EQ(quieta.pixel(c, y), movida.pixel(c + 1, y)) << "caso " << caso << ", " << c << "," << y;
    }
}

// A straight line cut into pieces at any x draws what the whole line draws: the columns where two
// pieces meet are gathered, the others go straight to their rows, and both give the same ink (to a
// 255th, the rounding of the rows' steps), flat or steep, over a ground or not.
TEST(LineaFina, UnaRectaEnTrozosComoEntera) {
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> x0(0.0, 6.0), largo(10.0, 60.0), alto(4.0, 36.0), pendiente(-1.6, 1.6),
        corte(0.0, 1.0);
    for (int caso = 0; caso < 400; ++caso) {
        const QPointF a(x0(azar), alto(azar));
        const double dx = largo(azar), p = pendiente(azar);
        const QPointF b(a.x() + dx, a.y() + p * dx);
        QPolygonF trozos{a};
        std::vector<double> cortes(static_cast<std::size_t>(1 + caso % 6));
        for (double& t : cortes) t = corte(azar);
        std::sort(cortes.begin(), cortes.end());
        for (const double t : cortes) trozos.append(a + (b - a) * t);
        trozos.append(b);
        const QColor color(250, 120, 30, caso % 2 == 0 ? 255 : 140);
        QImage entera(72, 48, QImage::Format_ARGB32_Premultiplied), enTrozos = entera;
        entera.fill(caso % 3 == 0 ? QColor(Qt::transparent) : QColor(10, 40, 90));
        enTrozos = entera.copy();
        trazarLineaFina(entera, {a, b}, color);
        trazarLineaFina(enTrozos, trozos, color);
        for (int y = 0; y < entera.height(); ++y)
            for (int x = 0; x < entera.width(); ++x) {
                const QRgb e = entera.pixel(x, y), t = enTrozos.pixel(x, y);
                ASSERT_LE(std::max({std::abs(qRed(e) - qRed(t)), std::abs(qGreen(e) - qGreen(t)),
                                    std::abs(qBlue(e) - qBlue(t)), std::abs(qAlpha(e) - qAlpha(t))}),
                          1)
                    << "caso " << caso << ", pendiente " << p << ", " << x << "," << y;
            }
    }
}

// Numbers drawn from the generator's raw output alone: its sequence is fixed by the standard, the
// distributions' are not, and the prints below must come out the same on every library.
struct Azar {
    std::mt19937 g;
    int entero(int desde, int hasta) {
        return desde + static_cast<int>(g() % static_cast<std::uint32_t>(hasta - desde + 1));
    }
    double real(double desde, double hasta) { return desde + (hasta - desde) * (g() >> 8) / 16777216.0; }
    bool moneda() { return (g() & 1) != 0; }
};

// Every pixel of a picture in one number (FNV-1a over its rows, without their padding), added to `h`.
std::uint64_t huella(const QImage& i, std::uint64_t h) {
    for (int y = 0; y < i.height(); ++y) {
        const uchar* fila = i.constScanLine(y);
        for (qsizetype k = 0; k < qsizetype{i.width()} * 4; ++k) h = (h ^ fila[k]) * 0x100000001b3u;
    }
    return h;
}

// Every pixel of many lines of every kind, over every kind of ground, clipped or not, against prints
// of the pixels as they were drawn when the table was made: any change to a single pixel shows.
// Making the drawing faster must not change what it draws; a change of look means new prints.
TEST(LineaFina, LosMismosPixelesQueSusHuellas) {
    using Trazo = std::function<QPolygonF(Azar&, int, int)>;
    // Steps by `paso` from a start inside or about the picture.
    const auto caminar = [](Azar& r, int w, int h, int cuantos, auto paso) {
        QPolygonF p;
        QPointF q{r.real(-3, w / 2.0), r.real(-3, h + 3.0)};
        for (int k = 0; k < cuantos; ++k, q += paso(r)) p.append(q);
        return p;
    };
    struct Caso {
        const char* nombre;
        Trazo trazo;
        std::uint64_t huella;
    };
    const std::vector<Caso> casos = {
        {"suaves",
         [&](Azar& r, int w, int h) {
             return caminar(r, w, h, r.entero(2, 30), [](Azar& a) { return QPointF{a.real(0.3, 4), a.real(-2, 2)}; });
         },
         0xf69ebcc8b43d3dccu},
        {"empinadas",
         [&](Azar& r, int w, int h) {
             return caminar(r, w, h, r.entero(2, 20), [](Azar& a) { return QPointF{a.real(0, 1.5), a.real(-30, 30)}; });
         },
         0x93013fbf52ff8874u},
        {"verticales y de un punto",
         [&](Azar& r, int w, int h) {
             return caminar(r, w, h, r.entero(2, 20), [](Azar& a) {
                 return QPointF{a.moneda() ? 0.0 : a.real(0, 3), a.moneda() ? 0.0 : a.real(-12, 12)};
             });
         },
         0xb27ab39d3179f3a3u},
        {"con x hacia atrás",
         [&](Azar& r, int w, int h) {
             return caminar(r, w, h, r.entero(2, 20), [](Azar& a) { return QPointF{a.real(-3, 3), a.real(-6, 6)}; });
         },
         0x5ba292ee8dd403a6u},
        {"de trozos diminutos",
         [&](Azar& r, int w, int h) {
             return caminar(r, w, h, r.entero(2, 120), [](Azar& a) {
                 return QPointF{a.real(0, 0.2), a.real(-0.3, 0.3)};
             });
         },
         0x69702aa5294defd9u},
        {"por fuera de los bordes",
         [](Azar& r, int w, int h) {
             QPolygonF p;
             for (int k = r.entero(2, 8); k > 0; --k) p.append(QPointF{r.real(-20, w + 20), r.real(-40, h + 40)});
             std::stable_sort(p.begin(), p.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
             return p;
         },
         0xd6ceb31e2f059556u},
        {"muy lejos",
         [](Azar& r, int w, int h) {
             QPolygonF p;
             for (int k = r.entero(2, 5); k > 0; --k) p.append(QPointF{r.real(-5000, 5000), r.real(-5000, 5000)});
             p.append(QPointF{r.real(0, w), r.real(0, h)});
             std::stable_sort(p.begin(), p.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
             return p;
         },
         0x44ab3da19b94766eu},
        {"en la rejilla de medios píxeles",
         [&](Azar& r, int w, int h) {
             return caminar(r, w, h, r.entero(2, 20), [](Azar& a) {
                 return QPointF{a.entero(0, 8) / 2.0, a.entero(-8, 8) / 2.0};
             });
         },
         0x2ec524856275696u},
        {"de pendiente uno o casi",
         [](Azar& r, int w, int h) {
             QPolygonF p{QPointF{r.real(-2, w / 2.0), r.real(0, h)}};
             for (int k = r.entero(1, 10); k > 0; --k) {
                 const double dx = r.entero(0, 1) == 0 ? r.entero(1, 6) : r.real(0.1, 6);
                 const double casi = std::array{1.0, 1.0 - 1e-12, 1.0 + 1e-12, 1.0 / 3.0}[r.entero(0, 3)];
                 p.append(p.last() + QPointF(dx, (r.moneda() ? dx : -dx) * casi));
             }
             return p;
         },
         0x8efde762087623f6u},
        {"crestas",
         [](Azar& r, int w, int h) {
             QPolygonF p;
             // Arches of parabolas rather than a sine, whose last bit may differ between libraries.
             const double fase = r.real(0, 1), onda = r.real(4, 24), base = r.real(0, h);
             for (double x = r.real(-2, 1); x < w + 2; x += r.real(0.5, 6)) {
                 const double t = fase + x / onda - std::floor(fase + x / onda);
                 p.append(QPointF(x, base - h * t * (1 - t)));
             }
             return p;
         },
         0x8c631a7b577e8efdu},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Azar r{std::mt19937(2718)};
        std::uint64_t h = 0xcbf29ce484222325u;
        for (int vez = 0; vez < 200; ++vez) {
            const bool opaca = r.moneda();
            const int w = r.entero(1, 64), alto = r.entero(1, 48);
            QImage imagen(w, alto, opaca ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
            // A ground of every colour, premultiplied; opaque for RGB32.
            for (int y = 0; y < alto; ++y) {
                auto* fila = reinterpret_cast<QRgb*>(imagen.scanLine(y));
                for (int x = 0; x < w; ++x) {
                    const int a = opaca ? 255 : std::array{0, 255, r.entero(0, 255)}[r.entero(0, 2)];
                    const std::array<int, 3> c{r.entero(0, a), r.entero(0, a), r.entero(0, a)};  // in this order
                    fila[x] = qRgba(c[0], c[1], c[2], a);
                }
            }
            // Braces, so that the numbers are drawn in the order written.
            const QColor color{r.entero(0, 255), r.entero(0, 255), r.entero(0, 255),
                               std::array{0, 255, r.entero(1, 254), r.entero(1, 254)}[r.entero(0, 3)]};
            const bool recortada = r.moneda();
            const QRect limite{r.entero(-4, w), r.entero(-4, alto), r.entero(0, w + 4), r.entero(0, alto + 4)};
            const QPoint origen{r.entero(-8, 8), r.entero(-8, 8)};
            for (int k = r.entero(1, 3); k > 0; --k) {
                const QPolygonF puntos = c.trazo(r, w, alto);
                if (recortada)
                    trazarLineaFina(imagen, puntos, color, limite, origen);
                else
                    trazarLineaFina(imagen, puntos, color);
            }
            h = huella(imagen, h);
        }
        EXPECT_EQ(h, c.huella) << std::hex << std::showbase << h;
    }
}

}  // namespace
}  // namespace zunar
