/*
 * Checks a loudness panel on two levels: the static functions that turn a reading and a target
 * into texts, badge, tone, scale band and marker, and the live widgets driven by a meter fed with
 * synthetic tones. In the fixture's tests medirTono() pushes audio into the facade's meter, a tick
 * (called directly or reached by advancing the manual clock by kTic) makes the view read it, and
 * the assertions then look at modeloActual() or at the child widgets. Further tests count paint
 * calls and thread wakeups, so that repeated ticks stay cheap. Waits whose condition is constantly
 * false just give queued events a turn until the timeout.
 */
#include "Pantallas/Herramientas/VistaDeSonoridad.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Herramientas/PanelDeSonoridad.h"
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBarraDePanel.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/Retratos.h"

#include "apoyo/DespertaresDelGrupoDeQt.h"
#include "apoyo/DispositivoSinPixeles.h"
#include "apoyo/Esperas.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QPaintEngine>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

namespace zunar {
namespace {

using VistaSon = VistaDeSonoridad;
using ObjetivoSon = VistaSon::Objetivo;
// The em dash shown in place of a figure when there is no reading.
const QString kRaya = QStringLiteral("\u2014");

// A reading with only the integrated loudness set; its other fields keep their defaults, so a test
// can vary that one figure alone.
VistaSon::Lectura integrada(float i) {
    VistaSon::Lectura l;
    l.integrada = i;
    return l;
}

TEST(VistaDeSonoridadModelo, InsigniaYTonoSegunElObjetivo) {
    // An empty integrada expects no badge at all but still a tone, which is why the badge is
    // optional and the tone is not.
    struct Caso {
        std::optional<float> integrada;
        int objetivo;
        std::optional<QString> insignia;
        Ficha tono;
    };
    // The rows sit just inside and outside the ±1 limits: for the -14 target, -13.0 is exactly on
    // the upper limit and still in range, while -12.9 and -15.1 fall out. The same -20.0 is high
    // for index 2 (-23, limit -22) and low for index 7.
    const Caso casos[] = {
        {-14.9f, 0, QStringLiteral("EN RANGO"), Ficha::acento},
        {-13.0f, 0, QStringLiteral("EN RANGO"), Ficha::acento},
        {-15.1f, 0, QStringLiteral("BAJO"), Ficha::ambar},
        {-12.9f, 0, QStringLiteral("ALTO"), Ficha::ambar},
        {-20.0f, 2, QStringLiteral("ALTO"), Ficha::ambar},
        {-16.4f, 1, QStringLiteral("EN RANGO"), Ficha::acento},
        {-20.0f, 7, QStringLiteral("BAJO"), Ficha::ambar},  // any other index is streaming
        {std::nullopt, 0, std::nullopt, Ficha::texto2},
    };
    for (const auto& c : casos) {
        VistaSon::Lectura l;
        l.integrada = c.integrada;
        const auto m = VistaSon::modelo(l, VistaSon::objetivoDe(c.objetivo), true);
        // Names the failing row in the output, as all rows share the same assertions.
        const std::string que = VistaSon::texto(c.integrada).toStdString() + " / " + std::to_string(c.objetivo);
        EXPECT_EQ(m.insignia.has_value(), c.insignia.has_value()) << que;
        // Presence is compared first and the contents only when both badges exist, so a missing
        // badge is reported as a failure instead of dereferencing an empty optional.
        if (m.insignia && c.insignia) {
            EXPECT_EQ(m.insignia->texto, *c.insignia) << que;
            EXPECT_EQ(m.insignia->tono, c.tono) << que;
        }
        EXPECT_EQ(m.tono, c.tono) << que;
    }
    // An empty reading is enough here: the target's line depends on the chosen target and not on
    // what was measured.
    EXPECT_EQ(VistaSon::modelo({}, ObjetivoSon::streaming, false).objetivo, QStringLiteral("Objetivo · −14 LUFS ±1"));
    EXPECT_EQ(VistaSon::modelo({}, ObjetivoSon::ebu, false).objetivo, QStringLiteral("Objetivo · −23 LUFS ±1"));
}

TEST(VistaDeSonoridadModelo, NumerosDuracionesYEscala) {
    // Negative figures carry the typographic minus U+2212, not the ASCII hyphen, so expected
    // strings have to be written with it.
    EXPECT_EQ(VistaSon::texto(std::optional<float>(-14.2f)), QStringLiteral("\u221214.2"));
    EXPECT_EQ(VistaSon::texto(std::optional<float>(0.3f)), QStringLiteral("0.3"));
    EXPECT_EQ(VistaSon::texto(std::optional<float>()), kRaya);
    EXPECT_EQ(VistaSon::texto(134.0), QStringLiteral("02:14"));
    // Minutes are not carried into hours: 3725 s is 62 × 60 + 5, and 6000 s gives a three-digit
    // 100.
    EXPECT_EQ(VistaSon::texto(3725.0), QStringLiteral("62:05"));
    EXPECT_EQ(VistaSon::texto(6000.0), QStringLiteral("100:00"));
    // The three pairs fit one rule, the target's ±1 limits plus 30: -14 runs from -15 to -13 and
    // gives 15 and 17, -23 runs from -24 to -22 and gives 6 and 8.
    EXPECT_EQ(VistaSon::banda(ObjetivoSon::streaming), std::make_pair(15, 17));
    EXPECT_EQ(VistaSon::banda(ObjetivoSon::podcast), std::make_pair(13, 15));
    EXPECT_EQ(VistaSon::banda(ObjetivoSon::ebu), std::make_pair(6, 8));
    EXPECT_EQ(VistaSon::marcador({}), std::nullopt);
    // The marker is a fraction of a scale from -35 to -3, 32 units long: -18 lies 17 above the
    // bottom and 15 below the top, yet is expected at exactly 0.5.
    EXPECT_DOUBLE_EQ(*VistaSon::marcador(integrada(-35)), 0.0);
    EXPECT_DOUBLE_EQ(*VistaSon::marcador(integrada(-3)), 1.0);
    EXPECT_DOUBLE_EQ(*VistaSon::marcador(integrada(-18)), 0.5);
    // A new target changes only the badge, its tone and the band.
    const auto a = VistaSon::modelo(integrada(-20), ObjetivoSon::streaming, true);
    // Not const, because the fields a target may change are copied over from a below; the final
    // comparison then proves that every other compared field is equal. At -20 the badge goes from
    // low to high while both tones are amber.
    auto b = VistaSon::modelo(integrada(-20), ObjetivoSon::ebu, true);
    EXPECT_NE(a, b);
    b.insignia = a.insignia;
    b.tono = a.tono;
    b.banda = a.banda;
    b.objetivo = a.objetivo;
    EXPECT_EQ(a, b);
}

// Gives each test its own store and facade on a manual clock, and helpers to open the shared panel
// and feed the meter. The panel itself is a single shared object, so it has to be closed between
// tests.
class PanelDeSonoridadPrueba : public pruebas::ConRelojManual {
protected:
    // The order follows the dependencies: the store is built on the preferences, and the facade on
    // the store.
    void SetUp() override {
        ConRelojManual::SetUp();
        baul = std::make_unique<Preferencias>(std::filesystem::path(std::getenv("HOME")) / "sonoridad.json");
        almacen = std::make_unique<Almacen>(*baul, apariencia);
        facade = ZunarFacade::deDesarrollo(*almacen);
    }
    // Undoes the state that outlives a test. The portrait flag is global and is cleared even after
    // a failed assertion; the shared panel goes while the facade it was opened on still exists,
    // and queued events get their turn before the base fixture is torn down.
    void TearDown() override {
        Retratos::fijarEnCurso(false);
        PanelDeSonoridad::compartido().ordenarFuera();
        facade->detenerMedidor();
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
        ConRelojManual::TearDown();
    }
    // Opens the shared panel on this test's facade and returns its view, or null if there is no
    // window or no view of the right type; callers assert on it. The appearance is fixed to dark
    // so that pictures do not depend on the system's setting.
    VistaSon* abrir() {
        PanelDeSonoridad::compartido().abrir(*facade);
        QWidget* ventana = PanelDeSonoridad::compartido().panel();
        if (ventana == nullptr) return nullptr;
        AspectoDeVentana::fijar(ventana, Apariencia::Aspecto::oscuro);
        // By name and dynamic type: the view has no meta-object of its own for findChild to tell it apart.
        return dynamic_cast<VistaSon*>(ventana->findChild<QWidget*>(QStringLiteral("sonoridad")));
    }
    // The meter measuring as the engine would: a stereo 1 kHz sine at `pico` dBFS, `segundos` long.
    void medirTono(double pico, double segundos) {
        auto& m = facade->medidorDeSonoridad();
        // Only a stopped meter is prepared and backdated. A call on a running one appends audio to
        // the same measurement and leaves the start time as it was, so successive calls build one
        // programme with changing level.
        if (!m.activo.load()) {
            m.preparar(48000);
            // The meter times its reading on the wall clock: as if it started `segundos` ago.
            m.fijarArranco(std::chrono::system_clock::now() - std::chrono::milliseconds(static_cast<int>(segundos * 1000)));
            m.activo = true;
        }
        // Converts peak dBFS to amplitude: -20 gives 0.1. A 1 kHz sine at the same level in both
        // channels reads the same number in LUFS, since one channel alone reads about 3 lower and
        // the second adds those 3 back; hence -14.2 in and -14.2 expected.
        const double a = std::pow(10.0, pico / 20);
        // Planar stereo: the left channel starts at 0 and the right one at 4096, though only the
        // first 480 samples of each are used.
        std::vector<float> planos(2 * 4096);
        // Blocks of 480 frames are 10 ms at 48 kHz, so 4.0 seconds means 400 blocks.
        for (int hecho = 0; hecho < static_cast<int>(segundos * 48000); hecho += 480) {
            for (int i = 0; i < 480; ++i) {
                // The phase uses the running position and not just i, so blocks join without a
                // jump. A block holds ten whole cycles of 48 samples, so a later call starting
                // again from zero joins smoothly too.
                const auto x = static_cast<float>(a * std::sin(2 * std::numbers::pi * 1000.0 * (hecho + i) / 48000.0));
                planos[static_cast<std::size_t>(i)] = x;
                planos[4096 + static_cast<std::size_t>(i)] = x;
            }
            // The manual clock moves by the length of the block, keeping the time of the ticks in
            // step with the audio.
            reloj.avanzar(0.01);
            m.tragar(planos.data(), 2, 4096, 480);
        }
    }
    // Finds a child by object name and gives null both when it is absent and when it is of another
    // type.
    template <class T = QWidget>
    static T* hijo(QWidget* vista, const char* nombre) {
        return dynamic_cast<T*>(vista->findChild<QWidget*>(QString::fromLatin1(nombre)));
    }
    // The cast is unchecked, so the widget passed must exist and be a button.
    static QString titulo(QWidget* boton) { return static_cast<QAbstractButton*>(boton)->text(); }

    // Declaration order matters: members are destroyed in reverse, so the facade goes before the
    // store, and the store before the preferences and appearance it was given.
    Apariencia apariencia;
    std::unique_ptr<Preferencias> baul;
    std::unique_ptr<Almacen> almacen;
    std::unique_ptr<ZunarFacade> facade;
};

TEST_F(PanelDeSonoridadPrueba, RecienAbiertoTodoEnRaya) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    QWidget* ventana = PanelDeSonoridad::compartido().panel();
    EXPECT_EQ(ventana->width(), 300 + 2 * 16);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect d = s->availableGeometry();
        // The window's right edge stays 10 from that of the available area. x plus width is used
        // on both sides because QRect::right() is one less than that sum.
        EXPECT_EQ(ventana->x() + ventana->width(), d.x() + d.width() - 10);
        EXPECT_EQ(ventana->y(), d.y() + 6);
    }
    // Without a coordinator the meter does not start: "Medir" leaves the dashes.
    const auto& m = vista->modeloActual();
    EXPECT_EQ(m.integrada, kRaya);
    EXPECT_EQ(m.momentanea, kRaya);
    EXPECT_EQ(m.cortoPlazo, kRaya);
    EXPECT_EQ(m.picoReal, kRaya);
    EXPECT_FALSE(m.insignia);
    EXPECT_FALSE(m.marcador);
    EXPECT_EQ(m.duracion, QStringLiteral("00:00"));
    EXPECT_EQ(titulo(hijo(vista, "medir")), QStringLiteral("Medir"));
    QTest::mouseClick(hijo<QAbstractButton>(vista, "medir"), Qt::LeftButton);
    reloj.avanzar(VistaSon::kTic);
    EXPECT_FALSE(vista->midiendo());
    EXPECT_EQ(vista->modeloActual().integrada, kRaya);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    pruebas::retratar(*vista, QStringLiteral("sonoridad-vacia"));
}

TEST_F(PanelDeSonoridadPrueba, LecturasObjetivosYBotones) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    // Not measuring, the view has no tick; the meter started behind it is picked up by one.
    EXPECT_FALSE(vista->latiendo());
    medirTono(-14.2, 4.0);
    // Called by hand, since a view that is not measuring has no tick of its own to notice the
    // meter; after this call it beats by itself.
    vista->tic();
    EXPECT_TRUE(vista->latiendo());
    medirTono(-14.2, 0.1);
    reloj.avanzar(VistaSon::kTic);
    EXPECT_TRUE(vista->midiendo());
    auto m = vista->modeloActual();
    EXPECT_EQ(m.integrada, QStringLiteral("\u221214.2"));
    EXPECT_EQ(m.cortoPlazo, QStringLiteral("\u221214.2"));
    EXPECT_EQ(m.insignia, (VistaSon::Insignia{QStringLiteral("EN RANGO"), Ficha::acento}));
    // The duration comes from the wall clock and the backdated start, so it stays at 4 seconds
    // although 4.1 seconds of audio were fed.
    EXPECT_EQ(m.duracion, QStringLiteral("00:04"));
    EXPECT_EQ(titulo(hijo(vista, "medir")), QStringLiteral("Pausar"));
    auto* barra = hijo<EqBarraDePanel>(vista, "barra");
    ASSERT_NE(barra, nullptr);
    EXPECT_NE(barra->punto(), nullptr);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    pruebas::retratar(*vista, QStringLiteral("sonoridad-en-rango"));
    AspectoDeVentana::fijar(PanelDeSonoridad::compartido().panel(), Apariencia::Aspecto::claro);
    pruebas::retratar(*vista, QStringLiteral("sonoridad-en-rango-claro"));
    AspectoDeVentana::fijar(PanelDeSonoridad::compartido().panel(), Apariencia::Aspecto::oscuro);

    // "Reiniciar" empties the reading at the next tick; a quieter programme then reads low.
    QTest::mouseClick(hijo<QAbstractButton>(vista, "reiniciar"), Qt::LeftButton);
    reloj.avanzar(VistaSon::kTic);
    EXPECT_EQ(vista->modeloActual().integrada, kRaya);
    // The meter is still active, so this only appends audio. An exact -20.0 therefore also proves
    // the reset: averaged with the earlier 4 seconds at -14.2, the power would give about -16.2.
    medirTono(-20.0, 4.0);
    reloj.avanzar(VistaSon::kTic);
    m = vista->modeloActual();
    EXPECT_EQ(m.integrada, QStringLiteral("\u221220.0"));
    EXPECT_EQ(m.tono, Ficha::ambar);
    EXPECT_EQ(m.insignia->texto, QStringLiteral("BAJO"));
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    pruebas::retratar(*vista, QStringLiteral("sonoridad-bajo"));

    // The target's segment: only the badge, tone and band change.
    auto* segmento = hijo<EqSegmento>(vista, "objetivos");
    ASSERT_NE(segmento, nullptr);
    QWidget* ebu = segmento->segmento(2);
    ASSERT_NE(ebu, nullptr);
    QTest::mouseClick(ebu, Qt::LeftButton);
    // The wait ends quietly on timeout, so the index is checked again after it.
    pruebas::esperarEventos([&] { return vista->objetivo() == 2; }, std::chrono::milliseconds(500));
    EXPECT_EQ(vista->objetivo(), 2);
    m = vista->modeloActual();
    EXPECT_EQ(m.integrada, QStringLiteral("\u221220.0"));
    // The reading has not moved: -20.0 is below the streaming limit of -15 but above the EBU limit
    // of -22, so the badge flips.
    EXPECT_EQ(m.insignia->texto, QStringLiteral("ALTO"));
    EXPECT_EQ(m.banda, std::make_pair(6, 8));
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    pruebas::retratar(*vista, QStringLiteral("sonoridad-alto-ebu"));

    // "Pausar" stops the meter (no coordinator: "Medir" cannot start it again here).
    QTest::mouseClick(hijo<QAbstractButton>(vista, "medir"), Qt::LeftButton);
    // The meter stops within the click itself, while the button's text is checked only after
    // events have run.
    EXPECT_FALSE(facade->medidorDeSonoridad().activo.load());
    EXPECT_FALSE(vista->midiendo());
    EXPECT_FALSE(vista->latiendo());  // paused: nothing moves, no tick
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    EXPECT_EQ(titulo(hijo(vista, "medir")), QStringLiteral("Medir"));
    pruebas::retratar(*vista, QStringLiteral("sonoridad-pausada"));
}

// Its tiles are painted again at every tick while it measures: their rounded boxes hand nothing to
// Qt's thread pool. (At two device pixels per point the big number is past Qt's glyph cache and is
// filled as a path, which still goes there.)
TEST_F(PanelDeSonoridadPrueba, UnTicNoPasaPorLosHilosDeQt) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    medirTono(-14.2, 4.0);
    vista->tic();
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    // The small tiles have no name of their own here, so they are reached as the parents of their
    // value widgets; the main tile and three of these make the four expected.
    std::vector<QWidget*> tejas{hijo(vista, "principal")};
    for (QWidget* valor : vista->findChildren<QWidget*>(QStringLiteral("valor")))
        tejas.push_back(valor->parentWidget());
    ASSERT_EQ(tejas.size(), 4U);
    ASSERT_NE(tejas.front(), nullptr);
    {
        const double dpr = 1.0;
        // Wakeups from earlier work must have died down before the baseline is taken, or they
        // would be counted against the tiles.
        pruebas::esperarAlGrupoDeQtDormido();
        const auto antes = pruebas::despertaresPorHilo();
        for (int i = 0; i < 10; ++i)
            for (QWidget* teja : tejas) {
                QImage imagen(teja->size() * dpr, QImage::Format_ARGB32_Premultiplied);
                imagen.setDevicePixelRatio(dpr);
                imagen.fill(Qt::black);
                teja->render(&imagen);
                // Something was drawn: the box's fill in the middle of its left edge.
                EXPECT_NE(imagen.pixel(qRound(4 * dpr), imagen.height() / 2), qRgb(0, 0, 0));
            }
        // Forty renders may cause at most as many wakeups as the pool has threads, which tolerates
        // stray ones but not a steady use of the pool.
        EXPECT_LE(pruebas::despertaresDesde(antes), QThreadPool::globalInstance()->maxThreadCount());
    }
}

// What a paint asks of the engine, counted: shapes laid out, texts, pictures copied, plain fills.
class Recuento : public pruebas::DispositivoSinPixeles {
public:
    explicit Recuento(QSize tamano) : DispositivoSinPixeles(tamano) {}
    // QPaintDevice asks for the engine through a const method but needs a pointer it can draw
    // with, hence the mutable member.
    QPaintEngine* paintEngine() const override { return &motor_; }
    int caminos() const { return motor_.caminos; }
    int textos() const { return motor_.textos; }
    int copias() const { return motor_.copias; }
    int rellenos() const { return motor_.rellenos; }

private:
    struct Motor : QPaintEngine {
        // Claiming all features makes QPainter hand its calls over directly rather than emulate
        // some with others, which would distort the counts.
        Motor() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++copias; }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++copias; }
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { ++copias; }
        // Anything with an outline counts as a shape. Qt's integer overloads forward to these
        // floating-point ones, so they are counted as well.
        void drawPath(const QPainterPath&) override { ++caminos; }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++caminos; }
        void drawEllipse(const QRectF&) override { ++caminos; }
        void drawLines(const QLineF*, int) override { ++caminos; }
        void drawPoints(const QPointF*, int) override { ++caminos; }
        // One call may carry several rectangles, so n is added. Without this override the base
        // class would turn plain fills into paths or polygons and they would count as shapes.
        void drawRects(const QRectF*, int n) override { rellenos += n; }
        // The base class would draw text as paths, so it is caught here and counted apart.
        void drawTextItem(const QPointF&, const QTextItem&) override { ++textos; }
        Type type() const override { return User; }
        int caminos = 0, textos = 0, copias = 0, rellenos = 0;
    };
    mutable Motor motor_;
};

// While it measures, a tick repaints the live figures over what stands still: the card behind them
// and the tiles' rounded boxes, the scale's track, band and labels are copied or filled, never laid
// out and drawn again. Each case is one widget painted alone (its children not) over the part a
// tick repaints, after a first paint of the whole.
TEST_F(PanelDeSonoridadPrueba, UnTicNoVuelveADibujarLoQueNoSeMueve) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    medirTono(-14.2, 4.0);
    vista->tic();
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    auto* barra = hijo<EqBarraDePanel>(vista, "barra");
    QWidget* principal = hijo(vista, "principal");
    QWidget* valor = vista->findChild<QWidget*>(QStringLiteral("valor"));
    ASSERT_TRUE(barra != nullptr && barra->punto() != nullptr && principal != nullptr && valor != nullptr);
    struct Caso {
        const char* que;
        QWidget* widget;
        QRect zona;
        int caminos;  // the live shapes
    };
    // Translates a nested widget's area into the view's coordinates, because the card behind it is
    // painted by the view.
    const auto enLaVista = [&](QWidget* w) { return QRect(w->mapTo(vista, QPoint()), w->size()); };
    const int escala = 3 + 32 + 12;  // the scale's rows from over the marker, and the margin under it
    const Caso casos[] = {
        {"the card under the pulsing dot", vista, enLaVista(barra->punto()), 0},
        {"the card under the duration", vista, enLaVista(hijo(vista, "duracion")), 0},
        {"a small tile under its value", valor->parentWidget(), valor->geometry(), 0},
        {"the main tile's scale under the marker", principal,
         QRect(0, principal->height() - escala, principal->width(), escala), 1},
    };
    for (const Caso& c : casos) {
        // The first paint covers the whole widget and may lay out whatever is kept for later; its
        // counts are discarded.
        Recuento primero(c.widget->size());
        c.widget->render(&primero, QPoint(), QRegion(), QWidget::RenderFlags());
        Recuento r(c.widget->size());
        // The offset equals the region's corner because render() places that corner at the offset;
        // this keeps the area at its own coordinates instead of moving it to the origin.
        c.widget->render(&r, c.zona.topLeft(), QRegion(c.zona), QWidget::RenderFlags());
        EXPECT_EQ(r.caminos(), c.caminos) << c.que;
        EXPECT_EQ(r.textos(), 0) << c.que;
        // Guards against an empty pass: a widget that painted nothing would also show no shapes
        // and no texts.
        EXPECT_GT(r.copias() + r.rellenos(), 0) << c.que << ": nothing painted";
    }
}

// The number kept from an earlier paint never shows a figure or colour the reading left behind: the
// main tile at two device pixels per point is what a panel opened on the new reading paints.
TEST_F(PanelDeSonoridadPrueba, ElNumeroGuardadoSigueALaLectura) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    const auto pintar = [](QWidget* teja) {
        QImage imagen(teja->size() * 2, QImage::Format_ARGB32_Premultiplied);
        imagen.setDevicePixelRatio(2);
        imagen.fill(Qt::black);
        teja->render(&imagen);
        return imagen;
    };
    medirTono(-14.2, 4.0);
    vista->tic();
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    QWidget* principal = hijo(vista, "principal");
    ASSERT_NE(principal, nullptr);
    const QImage enRango = pintar(principal);
    const QString antes = vista->modeloActual().integrada;
    medirTono(-30.0, 6.0);  // lower: another figure
    vista->tic();
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    // If the figure were unchanged, the pictures could match without proving anything about the
    // kept number.
    ASSERT_NE(vista->modeloActual().integrada, antes);
    // Looked up again, since a new reading may have replaced the body that held the earlier tile.
    principal = hijo(vista, "principal");
    ASSERT_NE(principal, nullptr);
    const QImage bajo = pintar(principal);
    EXPECT_NE(bajo, enRango);

    // A second view on the same facade has no earlier paint to reuse, so its tile serves as the
    // reference picture.
    VistaSon nueva(*facade, {});
    AspectoDeVentana::fijar(&nueva, Apariencia::Aspecto::oscuro);
    nueva.tic();
    ASSERT_EQ(nueva.modeloActual(), vista->modeloActual());
    QWidget* otra = hijo(&nueva, "principal");
    ASSERT_NE(otra, nullptr);
    // This view is never shown, so its tile is given the other's size; pictures of different sizes
    // could not be equal.
    otra->resize(principal->size());
    EXPECT_EQ(pintar(otra), bajo);
}

// A press on "Pausar" held while the readings change is still a click; what changed meanwhile
// shows once the button is let go.
TEST_F(PanelDeSonoridadPrueba, UnClicLargoEnPausarPausaYLaLecturaLlegaAlSoltar) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    medirTono(-14.2, 4.0);
    vista->tic();
    // A QPointer turns null if the button is destroyed, which is how a rebuild under the pointer
    // is detected.
    const QPointer<QAbstractButton> pausar = hijo<QAbstractButton>(vista, "medir");
    ASSERT_TRUE(pausar);
    ASSERT_EQ(pausar->text(), QStringLiteral("Pausar"));
    QTest::mousePress(pausar, Qt::LeftButton);
    medirTono(-30.0, 2.0);
    reloj.avanzar(VistaSon::kTic);
    const QString momentanea = vista->modeloActual().momentanea;
    // Momentary loudness covers the last 400 ms, so 2 seconds at -30 fill it completely. The model
    // already holds the new figure while the button is down; only the widgets wait.
    EXPECT_EQ(momentanea, QStringLiteral("\u221230.0"));
    ASSERT_TRUE(pausar) << "the button under the pointer was built again";
    EXPECT_EQ(hijo<QAbstractButton>(vista, "medir"), pausar.data()) << "the new body showed before the release";
    QTest::mouseRelease(pausar, Qt::LeftButton);
    EXPECT_FALSE(facade->medidorDeSonoridad().activo.load());
    pruebas::esperarEventos([&] { return titulo(hijo(vista, "medir")) == QStringLiteral("Medir"); },
                            std::chrono::milliseconds(2000));
    EXPECT_EQ(titulo(hijo(vista, "medir")), QStringLiteral("Medir"));
    // The held body went; the one built meanwhile (and after the click) shows the new reading.
    const auto lineas = vista->findChildren<QWidget*>();
    // Visibility is taken relative to the view, so a hidden body carrying the figure does not
    // count.
    EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(), [&](QWidget* w) {
        const QString nombre = w->accessibleName();
        return w->isVisibleTo(vista) && nombre.contains(momentanea);
    })) << "the new reading is not shown";
}

TEST_F(PanelDeSonoridadPrueba, CerrarDetieneElMedidor) {
    ASSERT_NE(abrir(), nullptr);
    // Only the flag is set: closing must clear it, and no audio is needed for that.
    facade->medidorDeSonoridad().activo = true;
    QWidget* cerrar = nullptr;
    for (auto* b : PanelDeSonoridad::compartido().panel()->findChildren<QAbstractButton*>())
        if (b->accessibleName() == QStringLiteral("Cerrar")) cerrar = b;
    ASSERT_NE(cerrar, nullptr);
    // The click lands near the button's corner, not at its centre, and the panel is expected to be
    // gone as soon as it returns.
    QTest::mouseClick(cerrar, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(PanelDeSonoridad::compartido().panel(), nullptr);
    EXPECT_FALSE(facade->medidorDeSonoridad().activo.load());
}

TEST_F(PanelDeSonoridadPrueba, EnRetratoLaLecturaDeMuestra) {
    // Set before the view is built, because the sample reading is expected right after
    // construction, with no tick and no audio.
    Retratos::fijarEnCurso(true);
    VistaSon vista(*facade, {});
    AspectoDeVentana::fijar(&vista, Apariencia::Aspecto::oscuro);
    const auto& m = vista.modeloActual();
    EXPECT_TRUE(vista.midiendo());
    EXPECT_EQ(m.integrada, QStringLiteral("\u221214.2"));
    EXPECT_EQ(m.tono, Ficha::acento);
    EXPECT_EQ(m.insignia->texto, QStringLiteral("EN RANGO"));
    EXPECT_EQ(m.momentanea, QStringLiteral("\u221211.8"));
    EXPECT_EQ(m.cortoPlazo, QStringLiteral("\u221213.4"));
    EXPECT_EQ(m.picoReal, QStringLiteral("\u22120.8"));
    EXPECT_EQ(m.duracion, QStringLiteral("02:14"));
    reloj.avanzar(1.0);  // the ticks read no meter
    EXPECT_EQ(vista.modeloActual().integrada, QStringLiteral("\u221214.2"));
    pruebas::retratar(vista, QStringLiteral("sonoridad-retrato"));
}

}  // namespace
}  // namespace zunar
