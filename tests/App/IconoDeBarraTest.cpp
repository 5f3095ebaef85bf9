// The status item's picture: its cache key, the one-entry cache and the masks.
#include "App/BarraDeMenu.h"
#include "App/IconoDeBarra.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace zunar;

namespace {

// Checks how the status item's picture follows the app's state: the key that names a picture, the
// reuse of a drawing while that key holds, the pixels of the masks, and their legibility once
// tinted. The tests drive one facade over the shared store, setting power, style, profile and
// gains, then read the key or the image back. The last test goes through the menu bar object and
// its event loop instead of asking for images directly. Two tests also save PNG files in a folder
// beside the executable's own.
class Icono : public ::testing::Test {
protected:
    // The store outlives each test, so the style is set both before and after; otherwise a "curva"
    // left by one test would decide the key in the next.
    void SetUp() override { Almacen::compartido().fijarIconoDeBarra("marca"); }
    void TearDown() override { Almacen::compartido().fijarIconoDeBarra("marca"); }
    void estilo(const std::string& e) { Almacen::compartido().fijarIconoDeBarra(e); }
    // A profile whose own curve is in use, so its name is the one shown.
    void perfil(const std::string& nombre) {
        facade.fijarPerfil(Perfil("p", nombre, std::vector<double>(32, 0.0)));
        facade.fijarGanancias(std::vector<double>(32, 0.0));
        facade.fijarRango(Rango::sin);
    }
    ZunarFacade facade{Almacen::compartido()};
};

TEST_F(Icono, LasLlaves) {
    // Power wins over style: with "curva" chosen, the key is still "apagado" while off.
    facade.fijarPrendido(false);
    estilo("curva");
    EXPECT_EQ(IconoDeBarra::llave(facade), "apagado");
    facade.fijarPrendido(true);
    estilo("marca");
    EXPECT_EQ(IconoDeBarra::llave(facade), "marca");
    estilo("perfil");
    perfil("Podcast");
    EXPECT_EQ(IconoDeBarra::llave(facade), "perfil:P");
    perfil("pop");
    EXPECT_EQ(IconoDeBarra::llave(facade), "perfil:p");
    perfil("");
    EXPECT_EQ(IconoDeBarra::llave(facade), "perfil:");
    // An empty or unknown style falls back to the curve. Comparing rfind at position 0 with 0 is a
    // prefix check, since the rest of the key depends on the gains.
    for (const char* otro : {"curva", "", "otro"}) {
        estilo(otro);
        EXPECT_EQ(IconoDeBarra::llave(facade).rfind("curva:", 0), 0u) << otro;
    }
    // The key counts each gain in half-unit steps, with halves rounded away from zero: -0.25 gives
    // -1, 0.25 gives 1, 1.2 is 2.4 steps and gives 2, -12 gives -24.
    std::vector<double> g(32, 0.0);
    g[0] = -0.25;
    g[1] = 0.25;
    g[2] = 1.2;
    g[3] = -12;
    std::string esperada = "curva:-1,1,2,-24";
    for (int i = 4; i < 32; ++i) esperada += ",0";
    EXPECT_EQ(IconoDeBarra::llaveDeCurva(g), esperada);
}

TEST_F(Icono, LaMismaLlaveDaLaMismaImagen) {
    estilo("curva");
    std::vector<double> g(32, 0.0);
    // 1.10 and 1.20 are 2.2 and 2.4 steps, both 2, so they share a key; 1.30 is 2.6 steps, which
    // rounds to 3 and needs a new drawing.
    g[5] = 1.10;
    facade.fijarGanancias(g);
    const QImage a = IconoDeBarra::imagen(facade);
    g[5] = 1.20;
    facade.fijarGanancias(g);
    const QImage b = IconoDeBarra::imagen(facade);
    // Equal cache keys mean the same image data was handed back; a fresh drawing with identical
    // pixels would have another key.
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    g[5] = 1.30;
    facade.fijarGanancias(g);
    const QImage c = IconoDeBarra::imagen(facade);
    EXPECT_NE(c.cacheKey(), a.cacheKey());
}

TEST_F(Icono, PerfilesDistintosDibujanLaMismaMayuscula) {
    estilo("perfil");
    perfil("Podcast");
    const QImage a = IconoDeBarra::imagen(facade);
    perfil("pop");
    const QImage b = IconoDeBarra::imagen(facade);
    EXPECT_NE(a.cacheKey(), b.cacheKey());  // two keys, two drawings
    EXPECT_EQ(a, b);                        // of the same capital
    // With no name there is no letter to draw, so every pixel must stay transparent.
    perfil("");
    const QImage vacia = IconoDeBarra::imagen(facade);
    bool tinta = false;
    for (int y = 0; y < vacia.height(); ++y)
        for (int x = 0; x < vacia.width(); ++x) tinta = tinta || qAlpha(vacia.pixel(x, y)) != 0;
    EXPECT_FALSE(tinta);
}

TEST_F(Icono, LasMascarasDeMarcaYApagado) {
    const QString carpeta = QCoreApplication::applicationDirPath() + "/../pantallas";
    QDir().mkpath(carpeta);
    struct Caso {
        bool prendido;
        const char* nombre;
    };
    for (const Caso& c : {Caso{true, "icono-de-barra-marca@2x"}, Caso{false, "icono-de-barra-apagado@2x"}}) {
        facade.fijarPrendido(c.prendido);
        const QImage m = IconoDeBarra::imagen(facade);
        // Stops here on a wrong size, because the loops below read a fixed 32 by 32 pixels.
        ASSERT_EQ(m.size(), QSize(32, 32));
        EXPECT_EQ(m.deviceIndependentSize(), QSizeF(16, 16));
        int maximo = 0, tinta = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = m.pixel(x, y);
                maximo = std::max(maximo, qAlpha(p));
                if (qAlpha(p) > 0) {
                    ++tinta;
                    // The OR of the three channels is zero only when each one is.
                    EXPECT_EQ(qRed(p) | qGreen(p) | qBlue(p), 0) << "a black mask";
                }
            }
        EXPECT_GT(tinta, 40) << c.nombre;
        // The mark must reach full opacity somewhere, while the off picture stays dimmed: 0.45 *
        // 255 + 1 is 115.75, cut to a limit of 115.
        if (c.prendido)
            EXPECT_EQ(maximo, 255);
        else
            EXPECT_LE(maximo, static_cast<int>(0.45 * 255 + 1));
        ASSERT_TRUE(m.save(carpeta + "/" + c.nombre + ".png"));
    }
    // TearDown puts back only the style, so power is restored here.
    facade.fijarPrendido(true);
}

// WCAG contrast ratio of two opaque colours.
double contraste(QColor a, QColor b) {
    const auto luz = [](QColor c) {
        const auto lineal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) + 0.0722 * lineal(c.blueF());
    };
    const double la = luz(a), lb = luz(b);
    // Ordering by max and min makes the arguments interchangeable and keeps the result at 1 or
    // more; black against white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Whatever the theme's text colour, every style reads at 3:1 or better on a dark panel and on a
// light one, and the tinted picture keeps its 2x pixels.
TEST_F(Icono, SeLeeEnPanelesOscurosYClaros) {
    const QString carpeta = QCoreApplication::applicationDirPath() + "/../pantallas";
    QDir().mkpath(carpeta);
    for (const char* e : {"marca", "curva", "perfil"}) {
        estilo(e);
        perfil("Podcast");
        std::vector<double> g(32, 0.0);
        for (int i = 0; i < 32; ++i) g[i] = 6.0 * std::sin(i / 5.0);
        facade.fijarGanancias(g);
        for (const QColor tinta : {QColor(Qt::black), QColor(Qt::white)}) {
            // A flat fill of the text colour could not pass on both panels: black on 0x22 reaches
            // about 1.3 and white on 0xee about 1.2. The tinted picture therefore needs some
            // contrasting tone as well.
            const QImage t = IconoDeBarra::tenida(IconoDeBarra::imagen(facade), tinta);
            ASSERT_EQ(t.size(), QSize(32, 32));
            EXPECT_EQ(t.deviceIndependentSize(), QSizeF(16, 16));
            for (const QColor panel : {QColor(0x22, 0x22, 0x22), QColor(0xee, 0xee, 0xee)}) {
                QImage sobre(t.size(), QImage::Format_RGB32);
                // With equal ratios the picture lands pixel for pixel; at ratio 1 it would be
                // shrunk to 16 by 16.
                sobre.setDevicePixelRatio(t.devicePixelRatio());
                sobre.fill(panel);
                QPainter p(&sobre);
                p.drawImage(QPoint(), t);
                p.end();
                // Keeps the best pixel, since blank ones show the bare panel and score 1. A
                // picture without ink stays at 1 and fails.
                double mejor = 1;
                for (int y = 0; y < sobre.height(); ++y)
                    for (int x = 0; x < sobre.width(); ++x)
                        mejor = std::max(mejor, contraste(QColor(sobre.pixel(x, y)), panel));
                EXPECT_GE(mejor, 3.0) << e << " " << tinta.name().toStdString() << " on "
                                      << panel.name().toStdString();
                sobre.save(carpeta + QStringLiteral("/icono-de-barra-%1-%2-sobre-%3.png")
                                         .arg(QString::fromLatin1(e), tinta.name().mid(1), panel.name().mid(1)));
            }
        }
    }
}

TEST_F(Icono, LaBarraCambiaSuImagenSoloCuandoCambiaLoVisible) {
    estilo("curva");
    BarraDeMenu barra(facade);
    barra.refrescarElIcono();
    const qint64 primera = barra.imagenMostrada();
    // Keeps the later equality from passing on two zeros.
    EXPECT_NE(primera, 0);
    std::vector<double> g = facade.ganancias();
    g[3] += 0.01;
    facade.fijarGanancias(g);
    // Lets any queued refresh run first, so the unchanged picture is not just a refresh still
    // pending.
    QCoreApplication::processEvents();
    EXPECT_EQ(barra.imagenMostrada(), primera);
    facade.fijarPrendido(false);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return barra.ultimaLlaveDelIcono() == "apagado"; }));
    EXPECT_NE(barra.imagenMostrada(), primera);
    // Changed while off, when the key ignores the style, so "marca" shows up only once power
    // returns.
    estilo("marca");
    facade.fijarPrendido(true);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return barra.ultimaLlaveDelIcono() == "marca"; }));
}

}  // namespace
