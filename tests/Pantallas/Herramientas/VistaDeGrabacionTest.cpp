/*
 * Checks the recording panel from its plain values up to the window on screen. The static
 * functions turn a level into lit segments and a reading of the recorder into a model of titles,
 * buttons and figures. The fixture then opens the shared panel on a development facade without a
 * coordinator, with a music folder of its own for each test. Changes made straight on the recorder
 * reach the view at its next tick, so those tests move the manual clock by one tick and then let
 * events run before they look at widgets. Menu, panel and portrait flag are global, so the
 * tear-down closes or resets them.
 */
#include "Pantallas/Herramientas/VistaDeGrabacion.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Herramientas/FilaDeFormato.h"
#include "Pantallas/Herramientas/PanelDeGrabacion.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBarraDePanel.h"
#include "SistemaDeDiseno/Retratos.h"

#include "apoyo/Esperas.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zunar {
namespace {

using V = VistaDeGrabacion;
using Estilo = EqBoton::Estilo;
namespace fs = std::filesystem;

// ---- Plain values -------------------------------------------------------------------------------

TEST(PanelDeHerramientaLugar, ArribaALaDerechaDeLoDisponible) {
    // The window sits 10 from the right edge and 6 from the top of the available area: 1920 − 332
    // − 10 = 1578. In the second case the area starts at 28, which moves just the height, to 34.
    EXPECT_EQ(PanelDeHerramienta::lugarEn(QRect(0, 0, 1920, 1080), QSize(300 + 2 * 16, 260)), QPoint(1578, 6));
    EXPECT_EQ(PanelDeHerramienta::lugarEn(QRect(0, 28, 1920, 1052), QSize(332, 260)), QPoint(1578, 34));
}

// The meter is linear in decibels over 26 segments, from −54 dBFS (none lit) to 0 dBFS (all lit).
TEST(VistaDeGrabacionMedidor, SegmentosEncendidosYSusColores) {
    struct Caso {
        float nivel;
        int encendidos;
    };
    // 0.0447 is about −27 dBFS, half of the range, so 13 segments light. 0.0001 is −80 dBFS and
    // lights none, 2.0 is above full scale and stops at 26, and zero, which has no logarithm, must
    // also give 0.
    for (const Caso& c : {Caso{0.0001f, 0}, Caso{static_cast<float>(std::pow(10.0, -54.0 / 20)), 0},
                          Caso{0.0447f, 13}, Caso{1.0f, 26}, Caso{2.0f, 26}, Caso{0.0f, 0}})
        EXPECT_EQ(V::encendidos(c.nivel), c.encendidos) << c.nivel;
    // With all 26 lit, the last three (23 to 25) are amber and the others have the accent colour.
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(V::colorDelSegmento(i, 26), i < 23 ? Ficha::acento : Ficha::ambar) << i;
    // Segments count from 0, so with 13 lit number 12 is the last one on and number 13 the first
    // in the unlit colour.
    EXPECT_EQ(V::colorDelSegmento(13, 13), Ficha::control);
    EXPECT_EQ(V::colorDelSegmento(12, 13), Ficha::acento);
    // The level rises at once and falls slowly: the result is the larger of the new reading and
    // 0.72 of the old level. From 0.5 that is 0.36, so a reading of 0.6 wins.
    EXPECT_FLOAT_EQ(V::siguienteNivel(1.0f, 0.0f), 0.72f);
    EXPECT_FLOAT_EQ(V::siguienteNivel(0.5f, 0.6f), 0.6f);
}

// The model is a plain function of the reading, so idle, recording and paused are checked here
// without a window. Size and duration have no value while nothing is recorded, which is how the
// panel knows to leave them out.
TEST(VistaDeGrabacionModelo, LasTresFormasDelPanel) {
    V::Lectura l;
    l.formato = Grabadora::Formato::alac;
    l.salida = QStringLiteral("Altavoces integrados");
    auto m = V::modelo(l);
    EXPECT_EQ(m.titulo, QStringLiteral("Grabar lo que suena"));
    EXPECT_EQ(m.punto, V::Punto::ninguno);
    EXPECT_FALSE(m.late);
    EXPECT_FALSE(m.tamano);
    EXPECT_FALSE(m.duracion);
    EXPECT_EQ(m.formato, QStringLiteral("ALAC"));
    EXPECT_EQ(m.descripcion, QStringLiteral("cada muestra, tal cual"));
    EXPECT_TRUE(m.formatoHabilitado);
    EXPECT_EQ(m.salida, QStringLiteral("Lo que sale por Altavoces integrados"));
    EXPECT_EQ(m.izquierdo, (V::Boton{QStringLiteral("Mostrar carpeta"), Estilo::fantasma}));
    EXPECT_EQ(m.derecho, (V::Boton{QStringLiteral("Grabar"), Estilo::acento}));
    EXPECT_DOUBLE_EQ(m.opacidadDelMedidor, 1.0);
    EXPECT_FALSE(m.falla);

    // The panel shows the short description; passing true asks for the longer one, which differs
    // for AAC but not for FLAC.
    l.formato = Grabadora::Formato::aac;
    EXPECT_EQ(V::modelo(l).descripcion, QStringLiteral("comprimido"));
    EXPECT_EQ(V::descripcion(Grabadora::Formato::aac, true), QStringLiteral("comprimido · pesa menos"));
    EXPECT_EQ(V::descripcion(Grabadora::Formato::flac, true), QStringLiteral("cada muestra, tal cual"));

    l.grabando = true;
    // 75.4 seconds show as 01:15, the fraction dropped, and a megabyte here is 1048576 bytes, so
    // three of them read 3.0 MB.
    l.duracion = 75.4;
    l.bytes = 3 * 1048576;
    m = V::modelo(l);
    EXPECT_EQ(m.titulo, QStringLiteral("Grabando"));
    EXPECT_EQ(m.punto, V::Punto::grabando);
    EXPECT_TRUE(m.late);
    EXPECT_EQ(m.tamano, QStringLiteral("3.0 MB"));
    EXPECT_EQ(m.duracion, QStringLiteral("01:15"));
    EXPECT_FALSE(m.formatoHabilitado);
    EXPECT_EQ(m.izquierdo, (V::Boton{QStringLiteral("Pausar"), Estilo::fantasma}));
    EXPECT_EQ(m.derecho, (V::Boton{QStringLiteral("Detener"), Estilo::ambar}));

    // A paused recording is still a recording: grabando stays true, so the duration remains and
    // the format stays locked, while the dot stops beating and the meter fades to 0.35.
    l.pausada = true;
    m = V::modelo(l);
    EXPECT_EQ(m.titulo, QStringLiteral("En pausa"));
    EXPECT_EQ(m.punto, V::Punto::enPausa);
    EXPECT_FALSE(m.late);
    EXPECT_TRUE(m.duracion);
    EXPECT_DOUBLE_EQ(m.opacidadDelMedidor, 0.35);
    EXPECT_FALSE(m.formatoHabilitado);
    EXPECT_EQ(m.izquierdo.titulo, QStringLiteral("Seguir"));

    // The reading starts over, so the message is seen to come through with no recording under way.
    l = {};
    l.falla = "No se pudo crear el archivo. Revisa la carpeta.";
    EXPECT_EQ(V::modelo(l).falla, QStringLiteral("No se pudo crear el archivo. Revisa la carpeta."));
}

// ---- The panel on the controller without a coordinator -------------------------------------------

class PanelDeGrabacionPrueba : public pruebas::ConRelojManual {
protected:
    // Each test gets a folder named after itself, emptied first so that files from an earlier run
    // can't make it pass or fail. ZUNAR_RAIZ_DE_PRUEBA has to be set. The music folder is
    // redirected before the facade exists, so the default recordings folder falls inside the
    // test's own.
    void SetUp() override {
        ConRelojManual::SetUp();
        raiz = fs::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) /
               ("grabacion-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(raiz);
        musica = raiz / "Música";
        setenv("XDG_MUSIC_DIR", musica.c_str(), 1);
        baul = std::make_unique<Preferencias>(raiz / "p.json");
        almacen = std::make_unique<Almacen>(*baul, apariencia);
        facade = ZunarFacade::deDesarrollo(*almacen);
    }
    // Closing the panel doesn't stop a recording, so the recorder is stopped explicitly while the
    // facade still exists. The music variable is removed after that, and after pending events have
    // run, so nothing that is still finishing sees the real folder.
    void TearDown() override {
        Retratos::fijarEnCurso(false);
        MenuFlotante::compartido().cerrar();
        PanelDeGrabacion::compartido().ordenarFuera();
        facade->grabadora().detener();
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
        unsetenv("XDG_MUSIC_DIR");
        ConRelojManual::TearDown();
    }
    // Each call makes a new window, so a view from an earlier call must not be used after it.
    VistaDeGrabacion* abrir() {
        PanelDeGrabacion::compartido().abrir(*facade);
        QWidget* ventana = PanelDeGrabacion::compartido().panel();
        // By name and dynamic type: the view has no meta-object of its own for findChild to tell it apart.
        return ventana != nullptr ? dynamic_cast<VistaDeGrabacion*>(ventana->findChild<QWidget*>(QStringLiteral("grabacion"))) : nullptr;
    }
    // Gives null when the name is missing or the child is not a T; the view itself must not be
    // null.
    template <class T = QWidget>
    static T* hijo(QWidget* vista, const char* nombre) {
        return dynamic_cast<T*>(vista->findChild<QWidget*>(QString::fromLatin1(nombre)));
    }
    // The cast is unchecked: the widget has to exist and be a button.
    static QString titulo(QWidget* boton) { return static_cast<QAbstractButton*>(boton)->text(); }
    // The recorder fed one cycle of a constant level.
    void alimentar(float nivel) {
        // Every sample of the buffer has the same level, so the peak is that level whichever part
        // the recorder reads.
        std::vector<float> planos(2 * 4096, nivel);
        facade->grabadora().tragar(planos.data(), 2, 4096, 512);
    }

    fs::path raiz;
    fs::path musica;
    // Declared from the bottom of the chain up, so that destruction, which runs the other way,
    // takes the facade first and the appearance after the store that was given it.
    Apariencia apariencia;
    std::unique_ptr<Preferencias> baul;
    std::unique_ptr<Almacen> almacen;
    std::unique_ptr<ZunarFacade> facade;
};

TEST_F(PanelDeGrabacionPrueba, ArribaALaDerechaConLaVistaYSuMargen) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    QWidget* ventana = PanelDeGrabacion::compartido().panel();
    // The view is 300 wide and has a margin of 16 on each side, so the window measures 332; the
    // height follows the view with the same margin.
    EXPECT_EQ(ventana->width(), 300 + 2 * 16);
    EXPECT_EQ(ventana->height(), vista->height() + 2 * 16);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(ventana->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(ventana->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect d = s->availableGeometry();
        EXPECT_EQ(ventana->x() + ventana->width(), d.x() + d.width() - 10);
        EXPECT_EQ(ventana->y(), d.y() + 6);
    }
    AspectoDeVentana::fijar(ventana, Apariencia::Aspecto::oscuro);
    pruebas::retratar(*vista, QStringLiteral("grabacion-lista"));
    AspectoDeVentana::fijar(ventana, Apariencia::Aspecto::claro);
    pruebas::retratar(*vista, QStringLiteral("grabacion-lista-claro"));
}

// Each opening asks once, with the new window before it shows, that it be on every workspace.
TEST_F(PanelDeGrabacionPrueba, CadaVentanaNuevaPideEstarEnTodosLosEscritoriosAntesDeMostrarse) {
    // A reference to the program-wide hook, so assigning to it replaces the hook for every panel;
    // the copy keeps the earlier one.
    auto& pedir = PanelDeHerramienta::enTodosLosEscritorios();
    const auto anterior = pedir;
    std::vector<std::pair<QWidget*, bool>> pedidos;  // the window and whether it was shown already
    // Visibility is noted at the moment of the call, since by the time of the checks the window
    // has been shown.
    pedir = [&](QWidget* ventana) { pedidos.emplace_back(ventana, ventana->isVisible()); };
    ASSERT_NE(abrir(), nullptr);
    ASSERT_NE(abrir(), nullptr);
    // Put back before the sizes are asserted: a failed ASSERT returns at once, and the hook refers
    // to the local list.
    pedir = anterior;
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[1].first, PanelDeGrabacion::compartido().panel());
    EXPECT_NE(pedidos[0].first, pedidos[1].first) << "a new window each time";
    EXPECT_FALSE(pedidos[0].second);
    EXPECT_FALSE(pedidos[1].second);
}

// Idle, the left button makes the recordings' folder (and asks the file manager to show it).
TEST_F(PanelDeGrabacionPrueba, MostrarCarpetaHaceLaCarpeta) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    // The set-up removed the whole test folder, so the directory found after the click can have
    // come from the click alone.
    ASSERT_FALSE(fs::exists(Grabadora::carpetaDeFabrica()));
    ASSERT_EQ(titulo(hijo(vista, "izquierdo")), QStringLiteral("Mostrar carpeta"));
    QTest::mouseClick(hijo<QAbstractButton>(vista, "izquierdo"), Qt::LeftButton);
    EXPECT_TRUE(fs::is_directory(Grabadora::carpetaDeFabrica()));
    EXPECT_EQ(Grabadora::carpetaDeFabrica().parent_path(), musica);
    EXPECT_FALSE(facade->grabadora().grabando());
}

TEST_F(PanelDeGrabacionPrueba, SinCoordinadorGrabarNoCambiaNada) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    QTest::mouseClick(hijo<QAbstractButton>(vista, "derecho"), Qt::LeftButton);
    // One tick gives the view the chance to read the recorder again, so an unchanged title means
    // that nothing started and not that the view is behind.
    reloj.avanzar(V::kTic);
    EXPECT_FALSE(facade->grabadora().grabando());
    EXPECT_EQ(vista->modeloActual().titulo, QStringLiteral("Grabar lo que suena"));
    EXPECT_FLOAT_EQ(vista->nivelVivo(), 0.0f);
}

// The whole button over a clear background, premultiplied: a layer laid down at an opacity
// scales every channel of every pixel by it.
QImage sobreNada(QWidget* w) {
    QImage i(w->size(), QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would otherwise fill the
    // transparent image.
    w->render(&i, QPoint(), QRegion(), QWidget::DrawChildren);
    return i;
}

// The button's fill, left of its name: its alpha over a clear background.
int alfaDelRelleno(QWidget* w) { return qAlpha(sobreNada(w).pixel(5, w->height() / 2)); }

TEST_F(PanelDeGrabacionPrueba, ElFormatoSeApagaA045MientrasHayUnaGrabacion) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    const int encendido = alfaDelRelleno(hijo(vista, "formato"));
    // The fill must be fairly opaque, or the tolerance of 2 used below would hardly tell a faded
    // button from an enabled one.
    ASSERT_GT(encendido, 100);
    const QImage antes = sobreNada(hijo(vista, "formato"));
    pruebas::retratar(*hijo(vista, "formato"), QStringLiteral("grabacion-formato-encendido@2x"));
    // Started on the recorder and not by a click, so the view learns of it at the next tick; the
    // wait then lets the widgets catch up.
    ASSERT_TRUE(facade->grabadora().arrancar(Grabadora::Formato::wav, 48000, Grabadora::carpetaDeFabrica()));
    reloj.avanzar(V::kTic);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    // Looked up again rather than kept from before, so the test doesn't rely on the button
    // surviving the update.
    QWidget* formato = hijo(vista, "formato");
    ASSERT_FALSE(formato->isEnabled());
    // The tolerance allows for rounding: a fill with an alpha of 200 would have to come out
    // between 88 and 92.
    EXPECT_NEAR(alfaDelRelleno(formato), 0.45 * encendido, 2.0);
    // Every pixel, the name and chevron on the fill included, is the enabled one at 0.45: the
    // button fades as one picture. Pieces faded one by one would leave the name's pixels
    // over the fill at about 0.62 of their enabled alpha.
    const QImage apagado = sobreNada(formato);
    ASSERT_EQ(apagado.size(), antes.size());
    pruebas::retratar(*formato, QStringLiteral("grabacion-formato-apagado@2x"));
    // The same point that alfaDelRelleno reads, clear of the name, so it stands for the plain
    // fill.
    const QRgb relleno = antes.pixel(5, antes.height() / 2);
    int sobreElRelleno = 0;
    int malos = 0;
    QString primero;
    for (int y = 0; y < antes.height(); ++y)
        for (int x = 0; x < antes.width(); ++x) {
            const QRgb e = antes.pixel(x, y);
            const QRgb a = apagado.pixel(x, y);
            // Where the name or chevron sits on the fill: opaque and not the fill's colour.
            if (qAlpha(e) == 255 && std::abs(qGray(e) - qGray(relleno)) > 40) ++sobreElRelleno;
            using Canal = int (*)(QRgb);
            // pixel() returns the stored, premultiplied channels, so one factor of 0.45 must hold
            // for colour and alpha alike.
            for (const Canal canal : std::initializer_list<Canal>{qAlpha, qRed, qGreen, qBlue})
                if (std::abs(canal(a) - 0.45 * canal(e)) > 2.0) {
                    // Only the first mismatch is described, which is enough to find the place on
                    // the picture.
                    if (malos++ == 0)
                        primero = QStringLiteral("(%1, %2): %3 → %4").arg(x).arg(y).arg(canal(e)).arg(canal(a));
                    // One bad channel condemns the pixel, so each pixel counts once at most.
                    break;
                }
        }
    // Makes sure that a name and chevron were drawn at all; over a bare fill the comparison would
    // prove nothing about pieces fading together.
    EXPECT_GT(sobreElRelleno, 20);
    EXPECT_EQ(malos, 0) << "primero " << primero.toStdString();
    facade->grabadora().detener();
    reloj.avanzar(V::kTic);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    // Exactly the first value, with no tolerance: the fading leaves nothing behind once the
    // recording ends.
    EXPECT_EQ(alfaDelRelleno(hijo(vista, "formato")), encendido);
}

// Takes one recording through its whole life: running, paused, resumed, with the panel closed and
// reopened, and stopped. Clicks update the model at once, while changes that come from the
// recorder or the clock need a tick.
TEST_F(PanelDeGrabacionPrueba, GrabandoEnPausaYDetenida) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    AspectoDeVentana::fijar(PanelDeGrabacion::compartido().panel(), Apariencia::Aspecto::oscuro);
    ASSERT_TRUE(facade->grabadora().arrancar(Grabadora::Formato::wav, 48000, Grabadora::carpetaDeFabrica()));
    // About −27 dBFS, which the meter shows as 13 of its 26 segments.
    alimentar(0.0447f);
    reloj.avanzar(V::kTic);
    EXPECT_EQ(vista->modeloActual().titulo, QStringLiteral("Grabando"));
    EXPECT_EQ(V::encendidos(vista->nivelVivo()), 13);
    auto* barra = hijo<EqBarraDePanel>(vista, "barra");
    ASSERT_NE(barra, nullptr);
    ASSERT_NE(barra->punto(), nullptr);
    ASSERT_NE(hijo(vista, "duracion"), nullptr);
    EXPECT_FALSE(hijo(vista, "formato")->isEnabled());
    EXPECT_EQ(titulo(hijo(vista, "izquierdo")), QStringLiteral("Pausar"));
    EXPECT_EQ(titulo(hijo(vista, "derecho")), QStringLiteral("Detener"));
    // The duration counts with the clock.
    for (int i = 0; i < 40; ++i) reloj.avanzar(V::kTic);
    EXPECT_EQ(vista->modeloActual().duracion, QStringLiteral("00:03"));
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    pruebas::retratar(*vista, QStringLiteral("grabacion-grabando"));

    QTest::mouseClick(hijo<QAbstractButton>(vista, "izquierdo"), Qt::LeftButton);
    EXPECT_TRUE(facade->grabadora().pausada());
    EXPECT_EQ(vista->modeloActual().titulo, QStringLiteral("En pausa"));
    for (int i = 0; i < 25; ++i) reloj.avanzar(V::kTic);  // paused time does not count
    EXPECT_EQ(vista->modeloActual().duracion, QStringLiteral("00:03"));
    EXPECT_EQ(titulo(hijo(vista, "izquierdo")), QStringLiteral("Seguir"));
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    pruebas::retratar(*vista, QStringLiteral("grabacion-en-pausa"));
    QTest::mouseClick(hijo<QAbstractButton>(vista, "izquierdo"), Qt::LeftButton);
    EXPECT_FALSE(facade->grabadora().pausada());
    EXPECT_EQ(vista->modeloActual().titulo, QStringLiteral("Grabando"));

    // Closing leaves the recording running; reopening shows it with its duration.
    PanelDeGrabacion::compartido().ordenarFuera();
    // The clock goes on with no panel open, so the duration has to come from the recorder and not
    // from a count kept by the view.
    for (int i = 0; i < 25; ++i) reloj.avanzar(V::kTic);
    EXPECT_TRUE(facade->grabadora().grabando());
    // The earlier view went with its window, so the pointer is taken anew.
    vista = abrir();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->modeloActual().titulo, QStringLiteral("Grabando"));
    // The 25 ticks with the panel closed bring 00:03 to 00:05. The 25 paused ticks are as long, so
    // counting them too would have given about 00:07.
    EXPECT_EQ(vista->modeloActual().duracion, QStringLiteral("00:05"));

    // "Detener" stops it through the controller.
    QTest::mouseClick(hijo<QAbstractButton>(vista, "derecho"), Qt::LeftButton);
    EXPECT_FALSE(facade->grabadora().grabando());
    EXPECT_EQ(vista->modeloActual().titulo, QStringLiteral("Grabar lo que suena"));
    // The model is right straight after the click, but the widgets are read after pending events
    // have run.
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    EXPECT_TRUE(hijo(vista, "formato")->isEnabled());
    EXPECT_EQ(titulo(hijo(vista, "derecho")), QStringLiteral("Grabar"));
}

// With nothing arriving, each tick keeps 0.72 of the level: 1.0, then 0.72, then 0.72 × 0.72 =
// 0.5184. The recorder is fed at full scale first so that the fall starts from a known value.
TEST_F(PanelDeGrabacionPrueba, SinEntradaElNivelCaeUnTercioPorTic) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    ASSERT_TRUE(facade->grabadora().arrancar(Grabadora::Formato::wav, 48000, Grabadora::carpetaDeFabrica()));
    alimentar(1.0f);
    reloj.avanzar(V::kTic);
    EXPECT_FLOAT_EQ(vista->nivelVivo(), 1.0f);
    EXPECT_EQ(V::encendidos(vista->nivelVivo()), 26);
    facade->grabadora().detener();  // no recording, no coordinator: nothing arrives
    reloj.avanzar(V::kTic);
    EXPECT_FLOAT_EQ(vista->nivelVivo(), 0.72f);
    reloj.avanzar(V::kTic);
    EXPECT_FLOAT_EQ(vista->nivelVivo(), 0.5184f);
}

TEST_F(PanelDeGrabacionPrueba, LaFallaSeLeeEnteraEnAmbar) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    AspectoDeVentana::fijar(PanelDeGrabacion::compartido().panel(), Apariencia::Aspecto::oscuro);
    fs::create_directories(raiz);
    // A plain file where a folder is needed: no directory can be made beneath it whatever the
    // permissions, so the start fails for any user. The temporary stream closes at the end of the
    // statement, which leaves the file in place before the recorder tries.
    std::ofstream(raiz / "archivo") << "x";
    EXPECT_FALSE(facade->grabadora().arrancar(Grabadora::Formato::wav, 48000, raiz / "archivo" / "sub"));
    reloj.avanzar(V::kTic);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    auto* falla = hijo<QLabel>(vista, "falla");
    ASSERT_NE(falla, nullptr);
    EXPECT_EQ(falla->text(), QStringLiteral("No se pudo crear el archivo. Revisa la carpeta."));
    EXPECT_TRUE(falla->wordWrap());
    // The label is at least as tall as its wrapped text needs at this width, so no line of the
    // message is cut off.
    EXPECT_GE(falla->height(), falla->heightForWidth(falla->width()));
    EXPECT_TRUE(pruebas::parecido(falla->palette().color(QPalette::WindowText), Fichas::ambar.en(falla)));
    pruebas::retratar(*vista, QStringLiteral("grabacion-falla"));
}

TEST_F(PanelDeGrabacionPrueba, ElMenuDeFormatoGuardaLaEleccion) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    AspectoDeVentana::fijar(PanelDeGrabacion::compartido().panel(), Apariencia::Aspecto::oscuro);
    // Before the button reports its rectangle, nothing opens.
    vista->abrirElMenuDeFormato(std::nullopt);
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
    // The button's rectangle arrives with later events; a click before that would open nothing, as
    // the call above shows.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return vista->anclaDelFormato().has_value(); }));
    QTest::mouseClick(hijo<QAbstractButton>(vista, "formato"), Qt::LeftButton);
    QWidget* menu = MenuFlotante::compartido().panel();
    ASSERT_NE(menu, nullptr);
    // The rows are picked out by dynamic type among the menu's buttons, and the checks below rely
    // on them being found in the order shown.
    std::vector<FilaDeFormato*> filas;
    for (auto* b : menu->findChildren<QAbstractButton*>())
        if (auto* f = dynamic_cast<FilaDeFormato*>(b)) filas.push_back(f);
    ASSERT_EQ(filas.size(), 5u);
    const Grabadora::Formato orden[] = {Grabadora::Formato::aac, Grabadora::Formato::alac, Grabadora::Formato::flac,
                                        Grabadora::Formato::wav, Grabadora::Formato::aiff};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(filas[i]->formato(), orden[i]);
        // Nothing has been chosen yet, so FLAC, the starting format, is the one row marked.
        EXPECT_EQ(filas[i]->puesto(), orden[i] == Grabadora::Formato::flac);
        EXPECT_EQ(filas[i]->height(), FilaDeFormato::kAlto);
    }
    auto* tarjeta = menu->findChild<QWidget*>(QStringLiteral("menuDeFormato"));
    ASSERT_NE(tarjeta, nullptr);
    EXPECT_EQ(tarjeta->width(), V::kAnchoDelMenu);
    // Anchored to the button's left edge.
    EXPECT_NEAR(tarjeta->mapToGlobal(QPoint(0, 0)).x(), vista->anclaDelFormato()->left(), 1);
    pruebas::retratar(*tarjeta, QStringLiteral("grabacion-menu-de-formato"));

    // The rows belong to the menu, which closes after the choice, so they are not touched again
    // below.
    QTest::mouseClick(filas[3], Qt::LeftButton);  // WAV
    EXPECT_EQ(facade->formatoDeGrabacion(), Grabadora::Formato::wav);
    // The store keeps the choice as text, so the name is checked there as well as the value in the
    // facade.
    EXPECT_EQ(almacen->formatoDeGrabacion(), "wav");
    // The menu doesn't have to be gone when the click returns, hence the wait; the view then shows
    // the new format at its next tick.
    EXPECT_TRUE(pruebas::esperarEventos([] { return MenuFlotante::compartido().panel() == nullptr; }));
    reloj.avanzar(V::kTic);
    EXPECT_EQ(vista->modeloActual().formato, QStringLiteral("WAV"));
}

// The flag comes before the view is built, because the starting level is read straight after
// construction. The view is shown and given 20 ms of events, so the missing anchor is a result of
// portrait mode and not of having looked too early.
TEST_F(PanelDeGrabacionPrueba, EnRetratoEmpiezaEn034SinAncla) {
    Retratos::fijarEnCurso(true);
    VistaDeGrabacion vista(*facade, {});
    EXPECT_FLOAT_EQ(vista.nivelVivo(), 0.34f);
    vista.show();
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_FALSE(vista.anclaDelFormato().has_value());
}

}  // namespace
}  // namespace zunar
