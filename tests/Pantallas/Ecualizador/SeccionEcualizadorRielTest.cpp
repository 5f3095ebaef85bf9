// The equalizer tab's side rail: the output selector, the knobs, the chain, the range module, the
// room card and folding.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Ecualizador/SeccionEcualizador+Riel.h"
#include "Pantallas/Ecualizador/SeccionEcualizador.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqPerilla.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/Retratos.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace zunar {
namespace {

const QString kMenos = QString(QChar(0x2212));

// The uid is derived from the id (2 gives "uid-2"), so outputs with distinct ids also get distinct
// uids.
ZunarFacade::SalidaVisible salidaVisible(std::uint32_t id, std::string nombre, std::string clase, Icono icono) {
    return {id, std::move(nombre), std::move(clase), icono, "uid-" + std::to_string(id), false};
}

// A short stereo impulse response as a WAV file, in the test's own folder (removed after it).
std::filesystem::path escribirImpulso(const std::string& nombre) {
    // Null when the variable is unset, hence the check below before it becomes a path; the
    // system's temporary folder takes its place.
    const char* raiz = std::getenv("ZUNAR_RAIZ_DE_PRUEBA");
    const auto carpeta =
        std::filesystem::path(raiz != nullptr ? raiz : std::filesystem::temp_directory_path().string()) / "impulsos";
    // Creates missing parents too and accepts a folder that already exists, so several tests can
    // write here in one run.
    std::filesystem::create_directories(carpeta);
    const auto ruta = carpeta / nombre;
    // Zeroed first: libsndfile reads the rate, channels and format from this struct when opening
    // for writing.
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(ruta.c_str(), SFM_WRITE, &info);
    // Interleaved samples: 600 frames of 2 channels are 1200 floats. Indices 0 and 1 are the left
    // and right of the first frame, so both channels get one 0.8 peak followed by silence.
    std::vector<float> datos(2 * 600, 0.0f);
    datos[0] = datos[1] = 0.8f;
    // The count is in frames, not in floats: 600 here writes all 1200 values.
    sf_writef_float(f, datos.data(), 600);
    // Closing completes the file on disk, which must happen before the caller hands the path to
    // the convolution.
    sf_close(f);
    return ruta;
}

// Drags from the widget's centre in two equal moves. A positive dy goes down and lowers a knob: 16
// points down take the volume from 0.63 to 0.53, so at that rate the whole travel is 160 points
// and the 400 used for the margin overshoots either end.
void arrastrar(QWidget* w, double dy) {
    const QPointF centro(w->width() / 2.0, w->height() / 2.0);
    auto enviar = [w](QEvent::Type tipo, QPointF en, Qt::MouseButtons botones) {
        QMouseEvent e(tipo, en, w->mapToGlobal(en), Qt::LeftButton, botones, Qt::NoModifier);
        // Delivered synchronously: the widget has handled each event when this returns, so the
        // press, moves and release keep their order without running the event loop.
        QApplication::sendEvent(w, &e);
    };
    enviar(QEvent::MouseButtonPress, centro, Qt::LeftButton);
    enviar(QEvent::MouseMove, centro + QPointF(0, dy / 2), Qt::LeftButton);
    enviar(QEvent::MouseMove, centro + QPointF(0, dy), Qt::LeftButton);
    // The last argument is the state after the event, so the released button is no longer in it.
    enviar(QEvent::MouseButtonRelease, centro + QPointF(0, dy), Qt::NoButton);
}

// Fixture with its own controller for each test, over the shared store. A test sets the state on
// the facade, builds the tab with crear(), lets queued work finish with asentar() and then looks
// widgets up by object name. The tab can rebuild its rail after a change, so pointers kept across
// asentar() may be stale; most checks look the widget up again.
class SeccionEcualizadorRiel : public ::testing::Test {
protected:
    void SetUp() override {
        // Picture mode is the default here: clicks then depend on anchors planted by hand with
        // fijarAncla. The test of live anchors turns it off again.
        Retratos::fijarEnCurso(true);
        // A folded state left in the preferences would build the tab without its rail, and the
        // lookups below would return null.
        Preferencias::estandar().quitar(SeccionEcualizador::kRielPlegado);
        facade->fijarMedidoALaFuerza(false);
    }
    void TearDown() override {
        // The tab goes first, while the facade it refers to and the shared menu still exist. What
        // follows undoes state that outlives the fixture, such as the saved preference and the
        // picture flag, so the next test doesn't inherit it.
        seccion.reset();
        MenuFlotante::compartido().cerrar();
        // Done here as well as in the tests, so an assertion that leaves a test early still drops
        // the loaded impulse.
        facade->convolucion().soltar();
        Preferencias::estandar().quitar(SeccionEcualizador::kRielPlegado);
        Retratos::fijarEnCurso(false);
    }
    SeccionEcualizador::Operaciones ops() {
        // Starts from the program's own operations and replaces just the menu opener, so the rest
        // of the tab behaves as it does in the program.
        SeccionEcualizador::Operaciones o = SeccionEcualizador::operacionesDelPrograma(*facade);
        o.abrirMenu = [this](Menu::Cual c, const QRectF& r, ZunarFacade& f, MenuFlotante::Lado, bool) {
            // The menu is still written on the facade, as a request; no panel opens. The log line
            // holds the menu's number and the anchor's x cut to an integer, which is how tests
            // tell which anchor was used.
            f.fijarMenu(c);
            llamadas.push_back("menu " + std::to_string(static_cast<int>(c)) + " " + std::to_string(static_cast<int>(r.x())));
        };
        return o;
    }
    SeccionEcualizador& crear() {
        // The new tab is built before the assignment destroys the previous one. Pointers into the
        // old tab are dangling after this call, so tests that call crear() again must look
        // everything up anew.
        seccion = std::make_unique<SeccionEcualizador>(*facade, 0, 22, ops());
        seccion->resize(980, 660 - 53);
        seccion->show();
        asentar();
        return *seccion;
    }
    template <class T = QWidget>
    T* hijo(const char* nombre) const {
        // Searches the whole tree under the tab by object name and type. Returns null when nothing
        // matches, which tests use to check that a row is absent.
        return seccion->findChild<T*>(QString::fromLatin1(nombre));
    }
    // Runs what a change has queued. processEvents() doesn't carry out deferred deletions, so they
    // are sent explicitly; without that, a replaced widget could still be found by name. Work
    // posted in one round gets its turn in the next, hence three.
    static void asentar() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // A missing widget gives "<ninguno>" instead of a null dereference, so a comparison fails with
    // a readable message.
    QString texto(const char* nombre) const {
        auto* w = hijo(nombre);
        return w != nullptr ? w->accessibleName() : QStringLiteral("<ninguno>");
    }
    // Reads the colour the widget publishes as a property, without rendering it. The widget must
    // exist: there is no null check here.
    QColor color(const char* nombre) const { return hijo(nombre)->property("color").value<QColor>(); }
    // The badge is recognised by its dynamic type among the row's descendants; the first match
    // wins and null means the row has none. The row itself must exist.
    EqBadge* insigniaEn(const char* fila) const {
        for (auto* w : hijo(fila)->findChildren<QWidget*>())
            if (auto* b = dynamic_cast<EqBadge*>(w)) return b;
        return nullptr;
    }

    // Declared before the tab, so it is destroyed after it even without the reset in TearDown.
    std::unique_ptr<ZunarFacade> facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    std::vector<std::string> llamadas;
    std::unique_ptr<SeccionEcualizador> seccion;
};

// First checks the rail's model alone against a table, then checks that the built widgets follow
// the same state.
TEST_F(SeccionEcualizadorRiel, ElSelectorBuscaLaSalidaPorSuNombre) {
    struct Caso {
        const char* nombre;
        std::vector<ZunarFacade::SalidaVisible> lista;
        std::string salida;
        bool prendido;
        Icono icono;
        const char* linea;
        EqLed::Tono led;
    };
    const auto audifonos = salidaVisible(1, "Audífonos USB", "USB", Icono::hp);
    const auto bocinas = salidaVisible(2, "Edifier R1280DB", "Bluetooth", Icono::spk);
    const auto hdmi = salidaVisible(3, "Monitor", "HDMI", Icono::mon);
    // The name must match exactly, capitals included. When it isn't in the list, the line falls
    // back to "Bocinas" with no connection class and the speaker icon. A monitor keeps its own
    // icon but also reads "Bocinas". The light depends on the power state, not on whether the
    // output was found.
    const Caso casos[] = {
        {"audífonos", {bocinas, audifonos}, "Audífonos USB", true, Icono::hp, "Audífonos · USB", EqLed::Tono::acento},
        {"bocinas", {bocinas, audifonos}, "Edifier R1280DB", false, Icono::spk, "Bocinas · Bluetooth",
         EqLed::Tono::apagado},
        {"otro icono", {hdmi}, "Monitor", true, Icono::mon, "Bocinas · HDMI", EqLed::Tono::acento},
        {"sin salidas", {}, "Edifier R1280DB", true, Icono::spk, "Bocinas", EqLed::Tono::acento},
        {"la de uso no está", {audifonos}, "Edifier R1280DB", true, Icono::spk, "Bocinas", EqLed::Tono::acento},
        {"mayúsculas cuentan", {audifonos}, "audífonos usb", true, Icono::spk, "Bocinas", EqLed::Tono::acento},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        facade->fijarListaDeSalidas(c.lista);
        facade->fijarSalida(c.salida);
        facade->fijarPrendido(c.prendido);
        // Computed from the controller alone, so the table needs no tab.
        const auto m = ModeloDelRiel::de(*facade);
        EXPECT_EQ(m.icono, c.icono);
        EXPECT_EQ(m.nombre, QString::fromStdString(c.salida));
        EXPECT_EQ(m.linea, QString::fromUtf8(c.linea));
        EXPECT_EQ(m.led, c.led);
    }
    // The rail follows the controller: the light and the lines change with it.
    crear();
    auto* selector = hijo<QAbstractButton>("selectorDeSalida");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->height(), 40);
    // The state left by the table's last case: lower-case name, not found in the list, hence no
    // class after "Bocinas".
    EXPECT_EQ(selector->accessibleName(), QStringLiteral("audífonos usb · Bocinas"));
    facade->fijarListaDeSalidas({audifonos});
    facade->fijarSalida("Audífonos USB");
    facade->fijarPrendido(false);
    asentar();
    // Looked up again, since the pointer above may belong to a rail that has been replaced.
    EXPECT_EQ(hijo("selectorDeSalida")->accessibleName(), QStringLiteral("Audífonos USB · Audífonos · USB"));
    EXPECT_EQ(hijo<EqLed>("ledDeSalida")->tono(), EqLed::Tono::apagado);
}

TEST_F(SeccionEcualizadorRiel, ElSelectorAbreElMenuDeSalidas) {
    facade->fijarListaDeSalidas({});
    crear();
    EXPECT_EQ(hijo("riel")->width(), 236);
    // Without the anchor only the request is recorded.
    hijo<QAbstractButton>("selectorDeSalida")->click();
    // The request reaches the facade directly; the empty log shows that the opener was not called.
    EXPECT_EQ(facade->menu(), Menu::Cual::salida);
    EXPECT_TRUE(llamadas.empty());
    // Cleared so that the second click starts with no menu requested.
    facade->fijarMenu(std::nullopt);
    // Planted by hand. Its x, 734, is the number expected at the end of the log line.
    seccion->fijarAncla("salida", QRectF(734, 90, 212, 40));
    hijo<QAbstractButton>("selectorDeSalida")->click();
    EXPECT_EQ(llamadas, std::vector<std::string>{"menu " + std::to_string(static_cast<int>(Menu::Cual::salida)) + " 734"});
    // The program's opener shows the outputs menu, 372 wide, under the anchor.
    SeccionEcualizador::operacionesDelPrograma(*facade).abrirMenu(Menu::Cual::salida, QRectF(734, 90, 212, 40), *facade,
                                                                  MenuFlotante::Lado::izquierda, false);
    asentar();
    auto* panel = MenuFlotante::compartido().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 372);
    // The anchor starts at 90 and is 40 tall, so the panel must begin at 130 or lower to leave the
    // selector uncovered.
    EXPECT_GE(panel->y(), 90 + 40);
}

// A rebuilt rail is laid out after its selector reported itself: the click anchors where it is now.
TEST_F(SeccionEcualizadorRiel, ElClicAnclaDondeEstaElSelector) {
    // With picture mode off the tab measures its anchors, which is what this test needs.
    Retratos::fijarEnCurso(false);
    crear();
    // Any real change of state would do; toggling guarantees one whatever the initial value.
    facade->fijarPrendido(!facade->prendido());
    asentar();
    // A deliberately wrong anchor: a click that used the stored value would log x = 1 instead of
    // the selector's position.
    seccion->fijarAncla("salida", QRectF(1, 1, 1, 1));
    auto* selector = hijo<QAbstractButton>("selectorDeSalida");
    selector->click();
    const QPoint donde = selector->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(llamadas, std::vector<std::string>{"menu " + std::to_string(static_cast<int>(Menu::Cual::salida)) + " " +
                                                 std::to_string(donde.x())});
    // The click also replaces the stored anchor, in global coordinates and with the selector's
    // full size.
    EXPECT_EQ(seccion->anclas().at("salida"), QRectF(QPointF(donde), QSizeF(selector->size())));
}

TEST_F(SeccionEcualizadorRiel, Perillas) {
    facade->fijarVolumen(0.63);
    // All 32 bands at +3 dB, so the automatic margin has to give back exactly 3 dB.
    facade->fijarGanancias(std::vector<double>(32, 3.0));
    crear();
    auto* volumen = hijo<EqPerilla>("perillaDeVolumen");
    auto* margen = hijo<EqPerilla>("perillaDelMargen");
    ASSERT_NE(volumen, nullptr);
    ASSERT_NE(margen, nullptr);
    EXPECT_EQ(volumen->size(), QSize(56, 56));
    EXPECT_EQ(margen->size(), QSize(56, 56));
    EXPECT_EQ(texto("perillaDeVolumen-valor"), "63%");
    EXPECT_EQ(texto("perillaDeVolumen-rotulo"), "VOLUMEN");
    // The automatic margin of a curve 3 dB up everywhere: −3.0 dB, three quarters of the knob, dimmed.
    auto m = ModeloDelRiel::de(*facade);
    // The knob spans −12 to 0 dB: (−3 + 12) / 12 = 0.75.
    EXPECT_DOUBLE_EQ(m.margen, 0.75);
    EXPECT_TRUE(m.margenApagado);
    EXPECT_EQ(texto("perillaDelMargen-valor"), "-3.0 dB");
    EXPECT_EQ(texto("perillaDelMargen-rotulo"), "MARGEN · AUTO");
    // Dimming applies to the knob; the value's text keeps the normal colour while the margin is
    // automatic.
    EXPECT_EQ(color("perillaDelMargen-valor"), Fichas::texto.en(seccion.get()));
    // Dragging the volume moves the controller's volume.
    arrastrar(volumen, 16);
    // 16 points down lower it by 0.10, from 0.63. The tolerance absorbs floating-point error.
    EXPECT_NEAR(facade->volumen(), 0.53, 1e-9);
    asentar();
    EXPECT_EQ(texto("perillaDeVolumen-valor"), "53%");
    // Dragged to the bottom and to the top: a manual margin at the ends, no longer dimmed.
    arrastrar(hijo<EqPerilla>("perillaDelMargen"), 400);
    // 400 points are more than the whole travel, so the value stops at the end, which can be
    // compared exactly.
    EXPECT_EQ(facade->margenManual(), -12.0);
    asentar();
    EXPECT_EQ(texto("perillaDelMargen-valor"), "-12.0 dB");
    arrastrar(hijo<EqPerilla>("perillaDelMargen"), -400);
    EXPECT_EQ(facade->margenManual(), 0.0);
    asentar();
    EXPECT_EQ(texto("perillaDelMargen-rotulo"), "MARGEN · MANUAL");
    EXPECT_FALSE(ModeloDelRiel::de(*facade).margenApagado);
    // A double click goes back to the automatic margin.
    QTest::mouseDClick(hijo<EqPerilla>("perillaDelMargen"), Qt::LeftButton, {}, QPoint(28, 28));
    // An empty optional means automatic. It differs from a manual 0.0, which is what the drag to
    // the top left behind.
    EXPECT_EQ(facade->margenManual(), std::nullopt);
    asentar();
    EXPECT_EQ(texto("perillaDelMargen-rotulo"), "MARGEN · AUTO");
    // Clipping: the caption asks to lower it, value and caption in amber.
    facade->fijarRecortando(true);
    asentar();
    EXPECT_EQ(texto("perillaDelMargen-rotulo"), "MARGEN · BÁJALO");
    EXPECT_EQ(color("perillaDelMargen-valor"), Fichas::ambar.en(seccion.get()));
    EXPECT_EQ(color("perillaDelMargen-rotulo"), Fichas::ambar.en(seccion.get()));
    // The amber belongs to the margin alone; the volume beside it keeps its colour.
    EXPECT_EQ(color("perillaDeVolumen-valor"), Fichas::texto.en(seccion.get()));
}

// Rebuilding the rail in mid-drag would destroy the knob that is receiving the mouse. The test
// changes the state between two moves and checks that the rebuild waits for the release while the
// labels still update.
TEST_F(SeccionEcualizadorRiel, UnCambioDuranteElGiroNoRehaceLaPerilla) {
    crear();
    // Kept on purpose for the whole drag: the comparison below shows that the knob is the same
    // object, and the remaining events are sent to it.
    auto* margen = hijo<EqPerilla>("perillaDelMargen");
    const QPointF centro(28, 28);
    // Events are sent one by one because the state has to change between a move and the release,
    // which arrastrar() doesn't allow.
    auto enviar = [margen](QEvent::Type tipo, QPointF en, Qt::MouseButtons botones) {
        QMouseEvent e(tipo, en, margen->mapToGlobal(en), Qt::LeftButton, botones, Qt::NoModifier);
        QApplication::sendEvent(margen, &e);
    };
    enviar(QEvent::MouseButtonPress, centro, Qt::LeftButton);
    enviar(QEvent::MouseMove, centro + QPointF(0, 40), Qt::LeftButton);
    // The first move made the margin manual, and the output starts clipping meanwhile.
    facade->fijarRecortando(true);
    asentar();
    // Same address and still dragging: the rail was not rebuilt under the pointer.
    EXPECT_EQ(hijo<EqPerilla>("perillaDelMargen"), margen);
    EXPECT_TRUE(margen->arrastrando());
    // The caption did change, so the labels are refreshed in place during the drag.
    EXPECT_EQ(texto("perillaDelMargen-rotulo"), "MARGEN · BÁJALO");
    enviar(QEvent::MouseMove, centro + QPointF(0, 80), Qt::LeftButton);
    enviar(QEvent::MouseButtonRelease, centro + QPointF(0, 80), Qt::NoButton);
    asentar();
    // Released: built again, with the row of the acting limiter.
    EXPECT_NE(hijo<EqPerilla>("perillaDelMargen"), nullptr);
    EXPECT_EQ(texto("estadoDelLimitador"), "ACTUANDO");
}

TEST_F(SeccionEcualizadorRiel, Cadena) {
    facade->fijarMedidoALaFuerza(true);
    // A fractional value, to show that the text drops the decimals: 62.7 reads "62 Hz", not "63
    // Hz".
    facade->fijarPasoAltosProvisional(62.7);
    crear();
    EXPECT_EQ(hijo("filaPasoAltos")->height(), 30);
    EXPECT_EQ(texto("pasoAltos"), "62 Hz");
    EXPECT_EQ(color("pasoAltos"), Fichas::texto.en(seccion.get()));
    ASSERT_NE(insigniaEn("filaPasoAltos"), nullptr);
    // The badge's text is checked through its size: a model made with the expected word must
    // measure the same as the badge shown.
    EXPECT_EQ(EqBadge::modelo("MEDIDO", Insignia::Tono::acento).tamano(), insigniaEn("filaPasoAltos")->sizeHint());
    EXPECT_EQ(ModeloDelRiel::de(*facade).tonoDelPasoAltos, Insignia::Tono::acento);
    EXPECT_EQ(hijo("filaCorreccion"), nullptr);
    EXPECT_EQ(hijo("fileteDeCorreccion"), nullptr);
    EXPECT_EQ(hijo<EqLed>("ledDelLimitador")->tono(), EqLed::Tono::acento);
    EXPECT_EQ(texto("estadoDelLimitador"), "SIEMPRE");
    EXPECT_EQ(color("estadoDelLimitador"), Fichas::texto2.en(seccion.get()));

    // Measured, but the measurement found no high-pass: no "0 Hz".
    facade->fijarPasoAltosProvisional(0.0);
    asentar();
    EXPECT_EQ(texto("pasoAltos"), "—");
    EXPECT_EQ(color("pasoAltos"), Fichas::texto3.en(seccion.get()));
    EXPECT_EQ(ModeloDelRiel::de(*facade).insigniaDelPasoAltos, "MEDIDO");

    // No value and no measurement, unlike the 0.0 above: the text is the same dash, but the badge
    // changes from "MEDIDO" to a grey "AL MEDIR".
    facade->fijarPasoAltosProvisional(std::nullopt);
    facade->fijarMedidoALaFuerza(false);
    asentar();
    EXPECT_EQ(texto("pasoAltos"), "—");
    EXPECT_EQ(color("pasoAltos"), Fichas::texto3.en(seccion.get()));
    EXPECT_EQ(ModeloDelRiel::de(*facade).insigniaDelPasoAltos, "AL MEDIR");
    EXPECT_EQ(ModeloDelRiel::de(*facade).tonoDelPasoAltos, Insignia::Tono::gris);

    // A loaded impulse shows at the next redraw, its name cut in the middle.
    facade->convolucion().cargar(escribirImpulso("sala-de-conciertos-grande.wav"), 48000);
    // Loading the impulse doesn't redraw the rail by itself. This change does, and it also sets up
    // the limiter's amber state checked below.
    facade->fijarRecortando(true);
    asentar();
    ASSERT_NE(hijo("filaCorreccion"), nullptr);
    EXPECT_NE(hijo("fileteDeCorreccion"), nullptr);
    auto* nombre = hijo("nombreDeLaCorreccion");
    // At most 96 wide, so the long name is shortened with an ellipsis that keeps its start and its
    // extension; the tooltip keeps the whole name.
    EXPECT_LE(nombre->width(), 96);
    const QString cortado = nombre->accessibleName();
    EXPECT_TRUE(cortado.startsWith("sala")) << cortado.toStdString();
    EXPECT_TRUE(cortado.endsWith(".wav")) << cortado.toStdString();
    EXPECT_TRUE(cortado.contains(QChar(0x2026))) << cortado.toStdString();
    EXPECT_EQ(nombre->toolTip(), "sala-de-conciertos-grande.wav");
    EXPECT_EQ(hijo<EqLed>("ledDelLimitador")->tono(), EqLed::Tono::ambar);
    EXPECT_EQ(texto("estadoDelLimitador"), "ACTUANDO");
    EXPECT_EQ(color("estadoDelLimitador"), Fichas::ambar.en(seccion.get()));
    facade->convolucion().soltar();
    // Again the change that brings the redraw, after which the row and its divider must both be
    // gone.
    facade->fijarRecortando(false);
    asentar();
    EXPECT_EQ(hijo("filaCorreccion"), nullptr);
    EXPECT_EQ(hijo("fileteDeCorreccion"), nullptr);
}

TEST(SeccionEcualizadorRielRango, LecturaYRelleno) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        Rango rango;
        double r;
        QString lectura;
        double fraccion;
    };
    // The reading is rounded to a tenth (0.04 gives "0.0", 0.05 gives "0.1") and carries the minus
    // unless it rounds to zero. The bar divides by 12 and stops at 1, so 15 dB still reads 15.0
    // with a full bar. Negative, NaN and infinite reductions count as zero, and the mode without
    // range control shows a dash whatever the value.
    const Caso casos[] = {
        {Rango::sin, 0, "—", 0},
        {Rango::sin, 5, "—", 0},
        {Rango::suave, 0, "0.0 dB", 0},
        {Rango::suave, 0.04, "0.0 dB", 0.04 / 12},
        {Rango::suave, 0.05, kMenos + "0.1 dB", 0.05 / 12},
        {Rango::suave, 0.06, kMenos + "0.1 dB", 0.06 / 12},
        {Rango::noche, 6.2, kMenos + "6.2 dB", 6.2 / 12},
        {Rango::noche, 12, kMenos + "12.0 dB", 1},
        {Rango::noche, 15, kMenos + "15.0 dB", 1},
        {Rango::suave, -1, "0.0 dB", 0},
        {Rango::suave, nan, "0.0 dB", 0},
        {Rango::noche, inf, "0.0 dB", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(ModeloDelRiel::lecturaDeRango(c.rango, c.r), c.lectura);
        EXPECT_DOUBLE_EQ(ModeloDelRiel::fraccionDeRango(c.rango, c.r), c.fraccion);
    }
    EXPECT_EQ(ModeloDelRiel::textoDelPasoAltos(62.7), "62 Hz");
    // Truncated even this close to the next integer: 19.99 gives 19.
    EXPECT_EQ(ModeloDelRiel::textoDelPasoAltos(19.99), "19 Hz");
    // NaN needs a case of its own, since converting it to an integer is undefined in C++.
    EXPECT_EQ(ModeloDelRiel::textoDelPasoAltos(nan), "0 Hz");
}

TEST_F(SeccionEcualizadorRiel, ModuloDeRango) {
    facade->fijarRango(Rango::sin);
    crear();
    auto* modos = hijo<EqSegmento>("modosDeRango");
    ASSERT_NE(modos, nullptr);
    // Index 3 doesn't exist: the valid ones end at 2.
    EXPECT_EQ(modos->segmento(3), nullptr);
    EXPECT_EQ(texto("lecturaDeRango"), "—");
    EXPECT_EQ(color("lecturaDeRango"), Fichas::texto3.en(seccion.get()));
    EXPECT_EQ(texto("frase"), QString::fromStdString(frase(Rango::sin)));
    // A click on another mode writes it; without a coordinator the meter shows the sample value.
    modos->soltar(2, QPointF());
    asentar();
    EXPECT_EQ(facade->rango(), Rango::noche);
    EXPECT_EQ(texto("lecturaDeRango"), kMenos + "6.2 dB");
    EXPECT_EQ(color("lecturaDeRango"), Fichas::texto2.en(seccion.get()));
    // Looked up again because the mode change may have replaced the selector.
    hijo<EqSegmento>("modosDeRango")->soltar(1, QPointF());
    asentar();
    EXPECT_EQ(facade->rango(), Rango::suave);
    EXPECT_EQ(texto("lecturaDeRango"), kMenos + "2.4 dB");
    // The description wraps and is never cut: its whole height fits.
    auto* parrafo = hijo("frase");
    EXPECT_EQ(parrafo->accessibleName(), QString::fromStdString(frase(Rango::suave)));
    EXPECT_GE(parrafo->height(), parrafo->heightForWidth(parrafo->width()));
    // Makes sure the phrase needs more than two lines at this width; with a short phrase the
    // height check above would prove little.
    EXPECT_GT(parrafo->heightForWidth(parrafo->width()), 2 * QFontMetrics(Fichas::Tipo::texto(11)).height());
    // The controller moves the selector (a built-in profile sets its mode).
    facade->fijarRango(Rango::sin);
    asentar();
    // The thumb's frame must equal that of the first segment, so the selector moved although
    // nobody clicked it.
    EXPECT_EQ(hijo<EqSegmento>("modosDeRango")->pulgar(), hijo<EqSegmento>("modosDeRango")->marcos().at(0));
}

// The fill of a 6.2 dB reduction ends between the marks at a third and two thirds; 15 dB fills it all.
TEST_F(SeccionEcualizadorRiel, LaBarraSeLlenaHastaLaReduccion) {
    facade->fijarRango(Rango::noche);
    crear();
    auto* barra = hijo("barraDeRango");
    ASSERT_NE(barra, nullptr);
    const QImage imagen = barra->grab().toImage();
    // Pixels are sampled along the bar's middle row, away from its top and bottom edges.
    const int w = barra->width(), y = barra->height() / 2;
    // The track is a grey; the fill is the saturated accent.
    auto acentuado = [&](int x) {
        const QColor c = imagen.pixelColor(x, y);
        return c.alpha() > 0 && c.hsvSaturation() > 120;
    };
    // These two checks validate the threshold itself: if the accent or the track fell on the wrong
    // side of 120, the pixel checks below would mean nothing.
    ASSERT_GT(Fichas::acento().en(barra).hsvSaturation(), 120);
    ASSERT_LT(Fichas::control2.en(barra).hsvSaturation(), 120);
    // 6.2 / 12 is about 0.517 of the width: in a bar 120 wide the fill ends at 62, between the
    // marks at 40 and 80. The samples stay 3 or 4 pixels away from the marks and from the end, to
    // avoid their edge pixels.
    const int fin = static_cast<int>(w * 6.2 / 12);
    EXPECT_TRUE(acentuado(w / 3 + 4));
    EXPECT_TRUE(acentuado(fin - 3));
    EXPECT_FALSE(acentuado(fin + 3));
    EXPECT_FALSE(acentuado(2 * w / 3 + 3));
    EXPECT_GT(fin, w / 3);
    EXPECT_LT(fin, 2 * w / 3);
}

TEST_F(SeccionEcualizadorRiel, PlegarYRecordarlo) {
    crear();
    auto* plegar = hijo<QAbstractButton>("ocultarRiel");
    ASSERT_NE(plegar, nullptr);
    EXPECT_EQ(plegar->accessibleName(), "Ocultar el riel");
    EXPECT_EQ(plegar->size(), QSize(24, 24));
    plegar->click();
    asentar();
    // The state is read from the saved preference, not from this tab, which is why the second tab
    // built below starts folded.
    EXPECT_TRUE(SeccionEcualizador::rielPlegado());
    EXPECT_EQ(hijo("riel"), nullptr);
    EXPECT_NE(hijo("mostrarRiel"), nullptr);
    // A new tab shows it folded too.
    crear();
    EXPECT_EQ(hijo("riel"), nullptr);
}

// Uses the whole window, because the jump crosses from one section to another: the card's button
// leaves a request on the controller and the window acts on it.
TEST_F(SeccionEcualizadorRiel, LaTarjetaDelCuartoSaltaAlAutoajuste) {
    struct Caso {
        bool medido;
        const char* boton;
        SeccionAutoajuste::Paso paso;
    };
    const Caso casos[] = {{true, "Ver la medición", SeccionAutoajuste::Paso::resultado},
                          {false, "Medir el cuarto", SeccionAutoajuste::Paso::antes}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.boton);
        // Set before the window is built, since it decides both the button's label and the step it
        // leads to.
        facade->fijarMedidoALaFuerza(c.medido);
        VentanaPrincipal ventana(*facade);
        ventana.resize(980, 660);
        ventana.show();
        asentar();
        auto* boton = ventana.findChild<QAbstractButton*>("botonDelCuarto");
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->accessibleName(), QString::fromUtf8(c.boton));
        boton->click();
        asentar();
        // Both requests must be cleared once served; one left set could trigger the jump again
        // later.
        EXPECT_FALSE(facade->irAlResultado());
        EXPECT_FALSE(facade->irAMedir());
        EXPECT_EQ(ventana.seccion(), VentanaPrincipal::Seccion::autoajuste);
        // Null if the window's body is another section, so the step is read only after the type is
        // confirmed.
        auto* tab = dynamic_cast<SeccionAutoajuste*>(ventana.cuerpo());
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->paso(), c.paso);
    }
}

// Takes the rail's pictures state by state. The facade is shared by all of them, so each block
// undoes what the next picture must not show.
TEST_F(SeccionEcualizadorRiel, Retratos) {
    auto tomar = [&](const char* nombre) {
        crear();
        auto* riel = hijo("riel");
        // Inside the lambda this leaves just the lambda: the later pictures are still attempted.
        ASSERT_NE(riel, nullptr);
        pruebas::retratar(*riel, QString::fromLatin1(nombre));
    };
    const auto bocinas = salidaVisible(2, "Edifier R1280DB", "Bluetooth", Icono::spk);
    const auto audifonos = salidaVisible(1, "Audífonos USB", "USB", Icono::hp);
    facade->fijarListaDeSalidas({bocinas, audifonos});
    facade->fijarSalida("Edifier R1280DB");
    facade->fijarRango(Rango::suave);
    tomar("riel");
    facade->fijarRecortando(true);
    facade->fijarMargenManual(-1.5);
    tomar("riel-recortando");
    facade->fijarRecortando(false);
    facade->fijarMedidoALaFuerza(true);
    facade->fijarPasoAltosProvisional(62.7);
    facade->convolucion().cargar(escribirImpulso("sala-de-conciertos-grande.wav"), 48000);
    tomar("riel-medido-correccion");
    // Released before the remaining pictures, which must not show the correction row.
    facade->convolucion().soltar();
    facade->fijarPasoAltosProvisional(std::nullopt);
    facade->fijarMedidoALaFuerza(false);
    facade->fijarSalida("Audífonos USB");
    facade->fijarPrendido(false);
    tomar("riel-audifonos");
    facade->fijarPrendido(true);
    facade->fijarListaDeSalidas({});
    facade->fijarSalida("Edifier R1280DB");
    tomar("riel-sin-salidas");
    for (const auto& [rango, nombre] : {std::pair{Rango::sin, "rango-sin"}, std::pair{Rango::suave, "rango-suave"},
                                        std::pair{Rango::noche, "rango-noche"}}) {
        facade->fijarRango(rango);
        crear();
        auto* modulo = hijo("moduloDeRango");
        ASSERT_NE(modulo, nullptr);
        // The module's parent is drawn, not the module alone, so the picture includes what
        // surrounds it.
        pruebas::retratar(*modulo->parentWidget(), QString::fromLatin1(nombre));
    }
}

}  // namespace
}  // namespace zunar
