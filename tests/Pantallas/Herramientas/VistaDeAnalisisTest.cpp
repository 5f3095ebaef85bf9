/*
 * Checks the analysis view in two ways: its static functions on plain numbers, and the shared
 * panel that hosts it, opened on a development facade with a clock moved by hand and no
 * coordinator. The panel fixture builds preferences, store and facade on top of each other, and
 * the tests reach the view through the panel's window by object name. The portrait flag decides
 * what the view holds: without it the history starts at zero and nothing is recorded, with it the
 * view is full of sample data, which the pixel tests need. Flag and panel are global and outlive a
 * test, so the tear-down resets both.
 */
#include "Pantallas/Herramientas/VistaDeAnalisis.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Herramientas/Espectrograma.h"
#include "Pantallas/Herramientas/PanelDeAnalisis.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"

#include "apoyo/Esperas.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace zunar {
namespace {

using ParDeAnalisis = VistaDeAnalisis::Par;

// The zoom moves 8 % of the way from its old value to 0.92 / p on each call, and the result is
// kept between 1 and 60. Here p is the larger of |l + r| and |l − r| divided by the square root of
// 2.
TEST(VistaDeAnalisisValores, ElZoomDelGoniometro) {
    struct Caso {
        const char* que;
        float l, r;
        double antes, despues;
    };
    // Worked through: full mono aims at 0.65, which would give 0.972, so the floor of 1 holds. p =
    // 0.01 aims at 92, so 1 becomes 8.28, while 59.9 would become 62.47 and stops at 60. The
    // antiphase pair has p = 0.7071 and aims at 1.30, so 10 falls to about 9.30. Silence has no p
    // to divide by and leaves 7.5 as it was.
    const Caso casos[] = {
        {"mono a tope: p = 1.4142, meta 0.65", 1, 1, 1, 1},
        {"p = 0.01: 8 % hacia 92", 0.01f / 1.4142f, 0.01f / 1.4142f, 1, 1 + (92 - 1) * 0.08},
        {"p = 0.01 cerca del tope", 0.01f / 1.4142f, 0.01f / 1.4142f, 59.9, 60},
        {"silencio", 0, 0, 7.5, 7.5},
        {"antifase fuerte baja el zoom", 0.5f, -0.5f, 10, 10 + (0.92 / (0.7071 * 1.0) - 10) * 0.08},
    };
    for (const auto& c : casos) {
        // All 512 points are equal, so the peak is known exactly.
        const std::vector<ParDeAnalisis> nube(512, ParDeAnalisis{c.l, c.r});
        EXPECT_NEAR(VistaDeAnalisis::zoom(nube, c.antes), c.despues, 1e-3) << c.que;
    }
    // Repeated ticks on a quiet signal climb to 60 and stay.
    double z = 1;
    const std::vector<ParDeAnalisis> quieta(512, ParDeAnalisis{0.01f / 1.4142f, 0.01f / 1.4142f});
    // The distance to 92 shrinks by a factor of 0.92 per call, from 91 to under 32 in 13 calls.
    // The other calls show that the limit holds, and exactly, hence the comparison without a
    // tolerance.
    for (int i = 0; i < 200; ++i) z = VistaDeAnalisis::zoom(quieta, z);
    EXPECT_DOUBLE_EQ(z, 60);
}

// The foot depends on the correlation just for the last view; an index beyond it, such as 5, is
// answered as that view.
TEST(VistaDeAnalisisValores, PiesYMarcoArrastrado) {
    EXPECT_EQ(VistaDeAnalisis::pie(0, 1), QStringLiteral("20 Hz — 20 kHz · los últimos 8 s, el más reciente arriba"));
    EXPECT_EQ(VistaDeAnalisis::pie(1, 1), QStringLiteral("Vertical es mono; ancho es estéreo; torcido es un canal más fuerte"));
    EXPECT_EQ(VistaDeAnalisis::pie(2, 1), QStringLiteral("Prácticamente mono: los dos canales llevan lo mismo."));
    EXPECT_EQ(VistaDeAnalisis::pie(5, -0.5f), QStringLiteral("En oposición de fase: sumado a mono, esto pierde contenido."));
    const QRect inicio(100, 50, 400, 300);
    struct Caso {
        QPoint traslado;
        QRect marco;
    };
    // Width and height are limited each on its own, between 400 × 300 and 800 × 600, and the top
    // left never moves. A drag of 1000 to the right asks for 1400 and gets 800; one of (120, 40)
    // lies within the limits and is added whole, giving 520 × 340.
    const Caso casos[] = {
        {{1000, 0}, {100, 50, 800, 300}},
        {{-1000, 0}, {100, 50, 400, 300}},
        {{50, 1000}, {100, 50, 450, 600}},
        {{120, 40}, {100, 50, 520, 340}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VistaDeAnalisis::marcoArrastrado(inicio, c.traslado, {400, 300}, {800, 600}), c.marco) << c.traslado.x();
}

class PanelDeAnalisisPrueba : public pruebas::ConRelojManual {
protected:
    // The base sets up the manual clock first, before anything that may read the time. HOME has to
    // be set, since a path can't be built from a null pointer.
    void SetUp() override {
        ConRelojManual::SetUp();
        baul = std::make_unique<Preferencias>(std::filesystem::path(std::getenv("HOME")) / "analisis.json");
        almacen = std::make_unique<Almacen>(*baul, apariencia);
        facade = ZunarFacade::deDesarrollo(*almacen);
    }
    // The panel was opened on *facade, so it is closed here, while the facade still exists; the
    // fixture's members are destroyed later. The wait has a condition that is never true, so it
    // just gives pending events 5 ms to run before the clock is taken down.
    void TearDown() override {
        Retratos::fijarEnCurso(false);
        PanelDeAnalisis::compartido().ordenarFuera();
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
        ConRelojManual::TearDown();
    }
    // Returns null when there is no window, no child of that name, or a child of another type, so
    // callers assert on it first. The aspect is fixed so that the colours don't depend on the
    // desktop's.
    VistaDeAnalisis* abrirAnalisis() {
        PanelDeAnalisis::compartido().abrir(*facade);
        QWidget* ventana = PanelDeAnalisis::compartido().panel();
        if (ventana == nullptr) return nullptr;
        AspectoDeVentana::fijar(ventana, Apariencia::Aspecto::oscuro);
        return dynamic_cast<VistaDeAnalisis*>(ventana->findChild<QWidget*>(QStringLiteral("analisis")));
    }

    // The order matters: each member is built on the ones above it, and destruction runs from the
    // bottom up, so the facade goes before the store and the store before the preferences.
    Apariencia apariencia;
    std::unique_ptr<Preferencias> baul;
    std::unique_ptr<Almacen> almacen;
    std::unique_ptr<ZunarFacade> facade;
};

TEST_F(PanelDeAnalisisPrueba, AbajoALaDerechaYLaEsquinaRedimensiona) {
    auto* vista = abrirAnalisis();
    ASSERT_NE(vista, nullptr);
    QWidget* ventana = PanelDeAnalisis::compartido().panel();
    const QSize t = ventana->size();
    EXPECT_GE(t.width(), 320 + 28 + 32);
    // The size at opening is the smallest allowed and twice that the largest; the drag below has
    // to stop at the same two limits.
    EXPECT_EQ(ventana->minimumSize(), t);
    EXPECT_EQ(ventana->maximumSize(), 2 * t);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect d = s->availableGeometry();
        // Edges are computed as position plus size because QRect::right() and bottom() are one
        // less. On a 1920 × 1080 area at the origin the window ends at 1910 and 1020.
        EXPECT_EQ(ventana->x() + t.width(), d.x() + d.width() - 10);
        EXPECT_EQ(ventana->y() + t.height(), d.y() + d.height() - 60);
    }
    // Without a coordinator: no 30 Hz tick, only a slow look for one; nothing recorded.
    EXPECT_DOUBLE_EQ(vista->intervalo(), VistaDeAnalisis::kEsperaDelSistema);
    reloj.avanzar(1.0);
    EXPECT_EQ(vista->historia().cabeza(), 0);
    EXPECT_EQ(vista->vista(), 0);

    // The corner, dragged with the pointer: 1000 to the right stops at twice the width, to the
    // left at the fitting width; the top left stays.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return vista->ventana() == ventana; }, std::chrono::seconds(5)));
    QWidget* esquina = vista->findChild<QWidget*>(QStringLiteral("esquina"));
    ASSERT_NE(esquina, nullptr);
    const QPoint arriba = ventana->pos();
    const QPoint centro(esquina->width() / 2, esquina->height() / 2);
    QTest::mousePress(esquina, Qt::LeftButton, {}, centro);
    QTest::mouseMove(esquina, centro + QPoint(1000, 0));
    EXPECT_EQ(ventana->width(), 2 * t.width());
    EXPECT_EQ(ventana->height(), t.height());
    // The width is far below its limit and the height within range, so one stops at its minimum
    // while the other grows by 30.
    QTest::mouseMove(esquina, centro + QPoint(-1000, 30));
    EXPECT_EQ(ventana->width(), t.width());
    EXPECT_EQ(ventana->height(), t.height() + 30);
    QTest::mouseRelease(esquina, Qt::LeftButton, {}, centro + QPoint(-1000, 30));
    EXPECT_EQ(ventana->pos(), arriba);

    // Choosing a view, closing by the title bar, opening again: afresh on the spectrogram.
    auto* vistas = dynamic_cast<EqSegmento*>(vista->findChild<QWidget*>(QStringLiteral("vistas")));
    ASSERT_NE(vistas, nullptr);
    QTest::mouseClick(vistas->segmento(2), Qt::LeftButton);
    pruebas::esperarEventos([&] { return vista->vista() == 2; }, std::chrono::milliseconds(500));
    EXPECT_EQ(vista->vista(), 2);
    // The title bar's button is found by its accessible name. Once it is clicked the window is
    // gone for the panel, so the view has to be fetched again before it is used.
    QWidget* cerrar = nullptr;
    for (auto* b : ventana->findChildren<QAbstractButton*>())
        if (b->accessibleName() == QStringLiteral("Cerrar")) cerrar = b;
    ASSERT_NE(cerrar, nullptr);
    QTest::mouseClick(cerrar, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(PanelDeAnalisis::compartido().panel(), nullptr);
    vista = abrirAnalisis();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->vista(), 0);
}

// At every tick the spectrogram repaints its whole rectangle, the card and the inset under it
// included, so that the repaint manager leaves the widgets behind it alone: no pixel of what was
// there before is left, and the picture under it is drawn once per size and pixel ratio, not at
// every frame.
TEST_F(PanelDeAnalisisPrueba, UnCuadroDelEspectrogramaPintaTodoSuRectangulo) {
    Retratos::fijarEnCurso(true);  // the portraits' history: lit rows and empty cells
    auto* vista = abrirAnalisis();
    ASSERT_NE(vista, nullptr);
    auto* espectrograma = dynamic_cast<Espectrograma*>(vista->findChild<QWidget*>(QStringLiteral("espectrograma")));
    ASSERT_NE(espectrograma, nullptr);
    EXPECT_TRUE(espectrograma->testAttribute(Qt::WA_OpaquePaintEvent));
    // Opaque magenta is stored unchanged in a premultiplied image, so a pixel nobody painted still
    // compares equal to it.
    const QColor basura(255, 0, 255);
    for (const double dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        // Taken before the three frames of one ratio: the first draws the background, the other
        // two must reuse it.
        const int fondos = espectrograma->fondosDibujados();
        for (int frame = 0; frame < 3; ++frame) {
            QImage imagen(espectrograma->size() * dpr, QImage::Format_ARGB32_Premultiplied);
            imagen.setDevicePixelRatio(dpr);
            imagen.fill(basura);
            // Empty flags leave out the window background and the children, so what covers the
            // magenta is the spectrogram's own painting.
            espectrograma->render(&imagen, QPoint(), QRegion(), QWidget::RenderFlags());
            int quedan = 0;
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x) quedan += imagen.pixelColor(x, y) == basura ? 1 : 0;
            EXPECT_EQ(quedan, 0);
        }
        EXPECT_EQ(espectrograma->fondosDibujados(), fondos + 1);
    }
}

// The spectrogram with the card and the inset under it from its kept picture (and the inset's
// colour under its middle rows) is the same pixels as the inset painted by its own widget with a
// see-through spectrogram over it, dark and light, at one and two device pixels per point.
TEST_F(PanelDeAnalisisPrueba, ElEspectrogramaEsLoMismoQueSobreElInset) {
    Retratos::fijarEnCurso(true);
    auto* vista = abrirAnalisis();
    ASSERT_NE(vista, nullptr);
    auto* espectrograma = dynamic_cast<Espectrograma*>(vista->findChild<QWidget*>(QStringLiteral("espectrograma")));
    ASSERT_NE(espectrograma, nullptr);
    QWidget* pantalla = espectrograma->parentWidget();
    // It reads the same history but has no inset as its parent, so it paints no background of its
    // own and can be laid over one.
    Espectrograma transparente(vista->historia());
    transparente.resize(espectrograma->size());
    for (const auto aspecto : {Apariencia::Aspecto::oscuro, Apariencia::Aspecto::claro}) {
        AspectoDeVentana::fijar(vista, aspecto);
        AspectoDeVentana::fijar(&transparente, aspecto);
        for (const double dpr : {1.0, 2.0}) {
            SCOPED_TRACE(dpr);
            const auto imagen = [&] {
                QImage i(espectrograma->size() * dpr, QImage::Format_ARGB32_Premultiplied);
                i.setDevicePixelRatio(dpr);
                i.fill(Fichas::ventanaSolida.en(vista));  // the card's solid inside
                return i;
            };
            QImage entero = imagen();
            espectrograma->render(&entero, QPoint(), QRegion(), QWidget::RenderFlags());
            QImage porCapas = imagen();
            // The region limits the inset to the part behind the spectrogram and brings that part
            // to the image's origin. Without DrawChildren the real spectrogram stays out of this
            // layer.
            pantalla->render(&porCapas, QPoint(), QRegion(espectrograma->geometry()), QWidget::RenderFlags());
            transparente.render(&porCapas, QPoint(), QRegion(), QWidget::RenderFlags());
            EXPECT_EQ(entero, porCapas);
        }
    }
}

TEST_F(PanelDeAnalisisPrueba, EnRetratoLasMuestras) {
    // Set before the view is built, because the samples are already there when it is first asked.
    Retratos::fijarEnCurso(true);
    VistaDeAnalisis vista(*facade, {});
    AspectoDeVentana::fijar(&vista, Apariencia::Aspecto::oscuro);
    EXPECT_EQ(vista.historia().cabeza(), 256);
    EXPECT_EQ(vista.nube(), VistaDeAnalisis::nubeDeMuestra());
    EXPECT_FLOAT_EQ(vista.correlacion(), 0.82f);
    EXPECT_EQ(vista.intervalo(), 0);  // no tick, no drag, no window
    EXPECT_EQ(vista.ventana(), nullptr);
    vista.resize(vista.sizeHint());
    pruebas::retratar(vista, QStringLiteral("analisis-retrato"));
    AspectoDeVentana::fijar(&vista, Apariencia::Aspecto::claro);
    pruebas::retratar(vista, QStringLiteral("analisis-claro"));
    // The sample correlation of 0.82 gives the middle text, and it changes at once, since no tick
    // runs here.
    vista.fijarVista(2);
    EXPECT_EQ(vista.findChild<QWidget*>(QStringLiteral("pie"))->accessibleName(),
              QStringLiteral("Estéreo normal. Nada se pierde al sumarlo a mono."));
}

}  // namespace
}  // namespace zunar
