#include "Pantallas/Herramientas/Espectrograma.h"

#include "Dominio/Banda.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/DespertaresDelGrupoDeQt.h"
#include "apoyo/Esperas.h"
#include "apoyo/Pintadas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThreadPool>

#include <cmath>
#include <vector>

namespace zunar {
namespace {

TEST(Espectrograma, PosicionDeUnaFrecuencia) {
    struct Caso {
        double hz;
        double x;
    };
    const Caso casos[] = {
        {1000, 0.578125}, {Banda::frecuencias()[0], 0.015625}, {Banda::frecuencias()[31], 1 - 0.015625}, {10, 0}, {30000, 1},
    };
    for (const auto& c : casos) EXPECT_NEAR(Espectrograma::posicion(c.hz), c.x, 1e-9) << c.hz;
}

TEST(Espectrograma, ColoresDeLasCeldas) {
    EXPECT_FALSE(Espectrograma::color(0.15));
    EXPECT_FALSE(Espectrograma::color(0.0));
    // 0.151 → L = 0.151^1.5 ≈ 0.0587: near-black green, 10.7 % of the way to the second stop.
    const auto oscuro = Espectrograma::color(0.151);
    ASSERT_TRUE(oscuro);
    const double t = std::pow(0.151, 1.5) / 0.55;
    EXPECT_NEAR(oscuro->greenF(), 0.06 + (0.15 - 0.06) * t, 0.004);
    EXPECT_NEAR(oscuro->redF(), 0.03 + 0.01 * t, 0.004);
    EXPECT_LT(oscuro->redF(), oscuro->greenF());
    for (double v : {1.0, 1.7}) {
        const auto blanco = Espectrograma::color(v);
        ASSERT_TRUE(blanco) << v;
        EXPECT_EQ(blanco->rgb(), QColor(Qt::white).rgb()) << v;
    }
    // A stop itself.
    const QColor parada = Espectrograma::paleta(0.9);
    EXPECT_NEAR(parada.redF(), 0.2, 0.003);
    EXPECT_NEAR(parada.greenF(), 0.64, 0.003);
}

TEST(Espectrograma, LasColumnasMezclanBandasVecinasYLaMasNuevaArriba) {
    Historia h;
    std::vector<double> fila(32, 0.0);
    fila[5] = 1.0;
    h.agregar(fila);
    h.agregar(std::vector<double>(32, 0.0));  // newest: blank
    // Column 4k is band k unmixed; 4k + 2 is half of k and k + 1; the last band holds at the edge.
    struct Caso {
        int columna;
        double v;
    };
    const Caso casos[] = {{20, 1.0}, {21, 0.75}, {22, 0.5}, {18, 0.5}, {16, 0.0}, {24, 0.0}};
    for (const auto& c : casos) EXPECT_NEAR(Espectrograma::celda(h, 1, c.columna), c.v, 1e-9) << c.columna;
    EXPECT_NEAR(Espectrograma::celda(h, 0, 20), 0.0, 1e-9);
    std::vector<double> borde(32, 0.0);
    borde[31] = 0.8;
    h.agregar(borde);
    EXPECT_NEAR(Espectrograma::celda(h, 0, 127), 0.8, 1e-6);

    const QImage c = Espectrograma::celdas(h);
    ASSERT_EQ(c.size(), QSize(128, 256));
    EXPECT_EQ(qAlpha(c.pixel(20, 2)), 255);  // the lit row, third from the top
    EXPECT_EQ(c.pixel(20, 2), Espectrograma::color(1.0)->rgba());
    EXPECT_EQ(qAlpha(c.pixel(20, 1)), 0);
    EXPECT_EQ(qAlpha(c.pixel(16, 2)), 0);
    EXPECT_EQ(qAlpha(c.pixel(20, 3)), 0);
}

// Painted at every tick while the panel is open: with a full history, twenty frames at one and two
// device pixels per point hand nothing to Qt's thread pool (the rounded corners' clip makes every
// row of a corner many spans).
TEST(Espectrograma, UnCuadroNoPasaPorLosHilosDeQt) {
    Historia h;
    for (int i = 0; i < Historia::kFilas; ++i) {
        std::vector<double> fila(Historia::kBandas);
        for (int b = 0; b < Historia::kBandas; ++b) fila[b] = 0.5 + 0.5 * std::sin(i * 0.1 + b * 0.4);
        h.agregar(fila);
    }
    Espectrograma vista(h);
    vista.resize(292, 150);
    for (const double dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        QImage imagen(vista.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        imagen.setDevicePixelRatio(dpr);
        QThreadPool::globalInstance()->waitForDone();
        const auto antes = pruebas::despertaresPorHilo();
        for (int i = 0; i < 20; ++i) {
            imagen.fill(Qt::black);
            vista.render(&imagen);
        }
        EXPECT_LE(pruebas::despertaresDesde(antes), QThreadPool::globalInstance()->maxThreadCount());
        // Something was drawn: a lit cell in the middle of the picture.
        EXPECT_NE(imagen.pixel(imagen.width() / 2, imagen.height() / 2), qRgb(0, 0, 0));
    }
}

// Painted tick after tick, one or two rows at a time and past the top of its kept picture many
// times, the spectrogram shows the same pixels as one that works every row out afresh, at sizes
// that stretch a cell over a fraction of a pixel and at one and two device pixels per point.
TEST(Espectrograma, TicTrasTicLoMismoQueDeNuevo) {
    Historia h;
    Espectrograma vista(h);
    const auto fila = [&h](int i) {
        std::vector<double> f(Historia::kBandas);
        for (int b = 0; b < Historia::kBandas; ++b) f[b] = 0.5 + 0.5 * std::sin(i * 0.37 + b * 0.5);
        h.agregar(f);
    };
    const auto retrato = [](Espectrograma& e, double dpr) {
        QImage imagen(e.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        imagen.setDevicePixelRatio(dpr);
        imagen.fill(Qt::black);
        e.render(&imagen, QPoint(), QRegion(), QWidget::RenderFlags());
        return imagen;
    };
    int escritas = 0;
    for (const QSize tamano : {QSize(292, 150), QSize(348, 304), QSize(611, 523)}) {
        vista.resize(tamano);
        for (int tic = 0; tic < 420; ++tic) {
            for (int k = 0; k < 1 + tic % 2; ++k) fila(escritas++);
            const double dpr = tic % 3 == 0 ? 2.0 : 1.0;
            const QImage poco = retrato(vista, dpr);
            if (tic % 29 != 0) continue;
            SCOPED_TRACE(testing::Message() << tamano.width() << "×" << tamano.height() << " tic " << tic);
            Espectrograma nueva(h);
            nueva.resize(tamano);
            EXPECT_EQ(poco, retrato(nueva, dpr));
        }
    }
}

// A tick over what lies under it goes straight into the window's picture: no paint of the window
// or of the inset, and what shows is the window as Qt paints it with the new rows. With a widget
// over it, or without what lies under it, the tick goes through Qt's repaint.
TEST(Espectrograma, UnTicVaDirectoALaVentanaYSeVeComoLoPintaQt) {
    enum class Caso { sobreSuFondo, tapado, sinFondo };
    for (const Caso caso : {Caso::sobreSuFondo, Caso::tapado, Caso::sinFondo}) {
        SCOPED_TRACE(static_cast<int>(caso));
        Historia h;
        QWidget ventana;
        ventana.resize(320, 220);
        auto* inset = new QWidget(&ventana);
        inset->setGeometry(13, 11, 290, 190);
        auto* vista = new Espectrograma(h, inset);
        vista->setGeometry(0, 0, 290, 190);
        if (caso != Caso::sinFondo) vista->ponerSobre(Fichas::ventanaSolida, Fichas::insetSolido, 10);
        if (caso == Caso::tapado) {
            auto* encima = new QWidget(inset);
            encima->setAutoFillBackground(true);
            encima->setGeometry(120, 40, 20, 20);
        }
        pruebas::Pintadas suyas, otras;
        vista->installEventFilter(&suyas);
        inset->installEventFilter(&otras);
        ventana.installEventFilter(&otras);
        ventana.show();
        ASSERT_TRUE(pruebas::esperarEventos([&] { return suyas.veces > 0; }));
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(50));
        const bool directo = caso == Caso::sobreSuFondo;
        for (int tic = 0; tic < 4; ++tic) {
            SCOPED_TRACE(tic);
            std::vector<double> fila(Historia::kBandas);
            for (int b = 0; b < Historia::kBandas; ++b) fila[b] = 0.5 + 0.5 * std::sin(tic * 0.9 + b * 0.4);
            h.agregar(fila);
            suyas.veces = otras.veces = 0;
            const int antes = vista->puestas();
            vista->pintarYa();
            if (!directo) {
                ASSERT_TRUE(pruebas::esperarEventos([&] { return suyas.veces > 0; }));
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(vista->puestas(), antes + (directo ? 1 : 0));
            if (directo) {
                EXPECT_EQ(suyas.veces, 1) << "its own paint, into the window's picture";
                EXPECT_EQ(otras.veces, 0);
            }
            const auto comoImagen = [](const QPixmap& p) {
                return p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            };
            EXPECT_TRUE(comoImagen(ventana.screen()->grabWindow(ventana.winId())) == comoImagen(ventana.grab()));
        }
    }
}

}  // namespace
}  // namespace zunar
