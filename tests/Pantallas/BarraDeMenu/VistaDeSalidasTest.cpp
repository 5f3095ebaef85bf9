/*
 * Checks the comparison of delay between two audio outputs, from plain calculations up to the
 * windows that show it. Static functions are tested first with hand-made readings: frame counts
 * become milliseconds, then text, colours and bar lengths. One fixture then puts the view over a
 * simulated audio system, where a reading changes only on a tick of the manual clock, a button
 * press or a new choice of output B. The other fixture has no audio system and covers portraits,
 * colours, timer lifetime and the shared panel. Menu, panel and portrait mode are shared between
 * tests, so each fixture's teardown puts back those its tests use.
 */
#include "Pantallas/BarraDeMenu/VistaDeSalidas.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/BarraDeMenu/FilaDeHerramienta.h"
#include "Pantallas/BarraDeMenu/FilaDeSalidaB.h"
#include "Pantallas/BarraDeMenu/PanelDeSalidas.h"
#include "Pantallas/BarraDeMenu/Popover.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Retratos.h"

#include "Negocio/EscenarioDelSistema.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"
#include "apoyo/ControladorDePrueba.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>

namespace zunar {
namespace {

using V = VistaDeSalidas;
using M = RetardoDeSalida::Medida;
// Stands in the rows and the card wherever a name, reading or rate is missing, so the tests tell
// "no value" from a value of zero, which reads "0.0".
const QString kRaya = QStringLiteral("\u2014");

// The children of a type by their dynamic type: these widgets carry no meta-object of their own.
template <class T>
std::vector<T*> deTipo(const QObject* raiz) {
    std::vector<T*> r;
    // The search goes through the whole tree below the root but leaves out the root itself.
    // Matches are bare pointers owned by their parents, so they are good only while that window or
    // menu lives.
    for (QObject* o : raiz->findChildren<QObject*>())
        if (auto* t = dynamic_cast<T*>(o)) r.push_back(t);
    return r;
}

// ---- The difference card and the rows as plain values ----------------------------------------

TEST(VistaDeSalidasDiferencia, NumeroColorYFrase) {
    struct Caso {
        std::optional<M> a, b;
        // How many outputs are connected. It matters when a reading is missing: below 2 the
        // sentence asks to connect another output, from 2 up it asks to pick one.
        std::size_t salidas;
        QString numero;
        Ficha color;
        QString frase;
    };
    // A reading holds three frame counts and a sample rate; its delay is their sum over the rate.
    // Here 64 + 70 + 256 = 390 frames, and 390 / 48000 s is 8.125 ms.
    const M m8{64, 70, 256, 48000};
    // The card rounds twice: one decimal for the number, whole milliseconds for the sentence. The
    // colour is chosen from the unrounded difference, amber from 20 ms up. So 998 / 50000 s =
    // 19.96 ms prints as 20.0 yet keeps the accent colour, while 960 / 48000 s = 20 ms exactly is
    // amber. The later output is named first, and a tie names B first.
    const Caso casos[] = {
        {m8, m8, 2, "0.0", Ficha::acento, "Cascos va 0 ms atrás de Altavoces. En video no se nota."},
        // B 20 ms ahead of A, exactly: large, A named first.
        {M{960, 0, 0, 48000}, M{0, 0, 0, 48000}, 2, "20.0", Ficha::ambar,
         "Altavoces va 20 ms atrás de Cascos. En video se nota a partir de unos 20."},
        // 19.96 ms shows as 20.0 but is not large.
        {M{0, 0, 0, 50000}, M{998, 0, 0, 50000}, 2, "20.0", Ficha::acento,
         "Cascos va 20 ms atrás de Altavoces. En video no se nota."},
        {M{0, 0, 0, 48000}, M{120, 0, 0, 48000}, 2, "2.5", Ficha::acento,
         "Cascos va 3 ms atrás de Altavoces. En video no se nota."},
        {m8, M{1088, 70, 256, 48000}, 2, "21.3", Ficha::ambar,
         "Cascos va 21 ms atrás de Altavoces. En video se nota a partir de unos 20."},
        {m8, std::nullopt, 1, kRaya, Ficha::texto3, "Hace falta una segunda salida conectada para comparar."},
        {std::nullopt, std::nullopt, 0, kRaya, Ficha::texto3, "Hace falta una segunda salida conectada para comparar."},
        {m8, std::nullopt, 2, kRaya, Ficha::texto3, "Elige la segunda salida con «Cambiar salidas»."},
        {std::nullopt, m8, 3, kRaya, Ficha::texto3, "Elige la segunda salida con «Cambiar salidas»."},
    };
    for (const auto& c : casos) {
        const auto d = V::diferencia(c.a, c.b, QStringLiteral("Altavoces"), QStringLiteral("Cascos"), c.salidas);
        EXPECT_EQ(d.numero, c.numero) << c.frase.toStdString();
        EXPECT_EQ(d.color, c.color) << c.frase.toStdString();
        EXPECT_EQ(d.texto(), c.frase);
    }
    // The names are the pieces in the text colour.
    const auto d = V::diferencia(m8, m8, QStringLiteral("A"), QStringLiteral("B"), 2);
    // Stops the test before the indexing below if the sentence splits differently. A finished
    // sentence has four pieces: later output, words with the delay, earlier output, closing
    // remark.
    ASSERT_EQ(d.frase.size(), 4u);
    EXPECT_TRUE(d.frase[0].nombre);
    EXPECT_FALSE(d.frase[1].nombre);
    EXPECT_TRUE(d.frase[2].nombre);
    EXPECT_FALSE(d.frase[3].nombre);
    // Rounds the size and drops the sign, with halves going up: -2.5 gives 3. That is why 120 /
    // 48000 s, 2.5 ms, reads "2.5" on the card but "3 ms" in the sentence.
    EXPECT_EQ(V::redondeo(-2.5), 3);
    EXPECT_EQ(V::redondeo(0.49), 0);
}

TEST(VistaDeSalidasFila, BarrasValoresYDetalle) {
    SalidasDeAudio::Salida usb;
    usb.id = 7;
    usb.nombre = "Altavoces USB";
    usb.clase = "USB";
    const M a{64, 70, 256, 48000};
    const M b{1088, 70, 256, 48000};
    // The scale is the longer of the two delays, so both bars share one measure and the slower
    // output fills its bar. Here it is 1414 / 48000 s, about 29.46 ms.
    const double e = V::escala(a, b);
    EXPECT_DOUBLE_EQ(e, b.milisegundos());
    const auto fa = V::fila(usb, a, e, false, "x", "y");
    EXPECT_EQ(fa.valor, QStringLiteral("8.1 ms"));
    EXPECT_EQ(fa.nombre, QStringLiteral("Altavoces USB"));
    EXPECT_EQ(fa.detalle, QStringLiteral("USB · 48 kHz"));
    // 52 is the length of a full bar. A takes 390 / 1414 of it, about 14.3.
    EXPECT_DOUBLE_EQ(fa.barra, a.milisegundos() / b.milisegundos() * 52);
    const auto fb = V::fila(usb, b, e, false, "x", "y");
    EXPECT_EQ(fb.valor, QStringLiteral("29.5 ms"));
    EXPECT_DOUBLE_EQ(fb.barra, 52);

    // Under 1 ms the scale is 1 ms; no reading is an empty bar and a dash.
    const M chico{12, 0, 0, 48000};
    EXPECT_DOUBLE_EQ(V::escala(chico, std::nullopt), 1.0);
    EXPECT_DOUBLE_EQ(V::fila(usb, chico, 1.0, false, "", "").barra, 0.25 * 52);
    const auto sin = V::fila(usb, std::nullopt, 1.0, false, "", "");
    EXPECT_EQ(sin.valor, kRaya);
    EXPECT_EQ(sin.barra, 0);
    EXPECT_EQ(sin.detalle, QStringLiteral("USB · ") + kRaya);
    EXPECT_EQ(V::fila(usb, M{0, 0, 441, 44100}, 1.0, false, "", "").detalle, QStringLiteral("USB · 44.1 kHz"));

    // Without an output: a dash and no detail, or the samples in portraits.
    const auto ida = V::fila(std::nullopt, a, e, false, "Muestra", "Bluetooth");
    EXPECT_EQ(ida.nombre, kRaya);
    EXPECT_EQ(ida.detalle, QString());
    EXPECT_EQ(ida.valor, QStringLiteral("8.1 ms"));
    const auto retrato = V::fila(std::nullopt, b, e, true, "Muestra", "Bluetooth");
    EXPECT_EQ(retrato.nombre, QStringLiteral("Muestra"));
    EXPECT_EQ(retrato.detalle, QStringLiteral("Bluetooth · 48 kHz"));

    struct T {
        std::optional<double> hz;
        const char* texto;
    };
    // Rates print in kHz with at most one decimal, and a whole number drops it: 48000 gives "48",
    // 44100 gives "44.1" and 22050 rounds up from 22.05 to "22.1".
    for (const auto& t : {T{48000, "48 kHz"}, T{44100, "44.1 kHz"}, T{96000, "96 kHz"}, T{22050, "22.1 kHz"}})
        EXPECT_EQ(V::texto(t.hz), QString::fromUtf8(t.texto));
    EXPECT_EQ(V::texto(std::nullopt), kRaya);
}

// ---- The view on a coordinator over the simulated system --------------------------------------

class VistaDeSalidasConSistema : public pruebas::EscenarioDelSistema {
protected:
    // Rate, buffer and safety frames are the same for every simulated device, so a difference
    // between two of them comes from latency alone: 1088 - 64 = 1024 frames, or 21.3 ms.
    static Sim::Aparato aparato(const char* uid, const char* nombre, std::uint32_t transporte, std::uint32_t latencia) {
        Sim::Aparato a;
        a.uid = uid;
        a.nombre = nombre;
        a.transporte = transporte;
        a.muestreo = 48000;
        a.cuadros = 256;
        a.latencia = latencia;
        a.seguridad = 70;
        return a;
    }
    // Outputs reading 8.1 ms (A, the default) and 29.5 ms, and a virtual one.
    static Sim::Mundo dosSalidas(bool conSegunda = true) {
        Sim::Mundo m;
        m.aparatos.push_back(aparato(kAltavoces, "Altavoces", codigo("usb "), 64));
        if (conSegunda) m.aparatos.push_back(aparato(kAudifonos, "Audífonos", codigo("blue"), 1088));
        m.aparatos.push_back(aparato("prueba.virtual", "Mezcla", codigo("virt"), 10));
        m.salidaPredeterminada = kAltavoces;
        return m;
    }
    // The simulated world is replaced before the start, so the view finds its outputs already
    // there when shown. The wait ends once the menu button has a place on screen; tests
    // dereference that anchor afterwards. It has to return void because ASSERT macros leave the
    // enclosing function with a plain return.
    void empezar(Sim::Mundo mundo) {
        reinstalar(std::move(mundo));
        arrancar();
        ventana = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        auto* capa = new QVBoxLayout(ventana.get());
        capa->setContentsMargins(0, 0, 0, 0);
        vista = new VistaDeSalidas(*facade, [this] { ++cierres; });
        capa->addWidget(vista);
        ventana->move(500, 60);
        AspectoDeVentana::fijar(ventana.get(), Aspecto::oscuro);
        ventana->show();
        ASSERT_TRUE(esperar([&] { return vista->anclaDelMenu().has_value(); }));
    }
    void TearDown() override {
        // The menu is shared by the whole program and would stay open into the next test. Then the
        // window goes, taking the view with it, before the base class tears down what the view was
        // built on.
        MenuFlotante::compartido().cerrar();
        ventana.reset();
        EscenarioDelSistema::TearDown();
    }
    // Tests name devices by UID and ask the simulated system for the id each time, so no id is
    // written into an expectation.
    IdDeObjeto id(const char* uid) { return sistema->aparatoDeUID(uid); }
    // Changes the device behind the view's back. The property is stored as raw bytes, so the four
    // bytes of the number are copied as they lie in memory. Only the output scope is written.
    void fijarLatencia(const char* uid, std::uint32_t v) {
        std::vector<std::uint8_t> b(sizeof v);
        std::memcpy(b.data(), &v, sizeof v);
        sistema->fijarPropiedad(id(uid), {codigo("ltnc"), SistemaDeAudio::alcanceSalida}, b);
    }
    template <class T = QWidget>
    T* hijo(const char* nombre) const {
        // Looks up by object name and gives null when the name or the type does not match, so
        // renaming a control in the view breaks the tests that click it.
        return vista->findChild<T*>(QString::fromLatin1(nombre));
    }

    std::unique_ptr<QWidget> ventana;
    // Owned by the window through its layout; not to be deleted here, and dangling once the window
    // is reset.
    VistaDeSalidas* vista = nullptr;
    int cierres = 0;
};

TEST_F(VistaDeSalidasConSistema, DosSalidasSeMidenAlMostrarYCadaSegundo) {
    empezar(dosSalidas());
    // B defaults to the first other listed output; the virtual one is not listed.
    EXPECT_EQ(vista->idB(), id(kAudifonos));
    EXPECT_EQ(vista->salidas().size(), 2u);
    EXPECT_EQ(vista->medidaA(), (M{64, 70, 256, 48000}));
    EXPECT_EQ(vista->medidaB(), (M{1088, 70, 256, 48000}));
    // 29.458 - 8.125 = 21.333 ms: "21.3" on the card, 21 in the sentence, and amber because it
    // reaches 20.
    EXPECT_EQ(vista->diferenciaActual().numero, QStringLiteral("21.3"));
    EXPECT_EQ(vista->diferenciaActual().color, Ficha::ambar);
    EXPECT_EQ(vista->diferenciaActual().texto(),
              QStringLiteral("Audífonos va 21 ms atrás de Altavoces. En video se nota a partir de unos 20."));

    // Nothing is read between ticks; one tick reads both again.
    fijarLatencia(kAltavoces, 4864);
    fijarLatencia(kAudifonos, 64);
    asentar();
    EXPECT_EQ(vista->medidaA()->latencia, 64);
    reloj.avanzar(1.0);
    EXPECT_EQ(vista->medidaA()->latencia, 4864);
    EXPECT_EQ(vista->medidaB()->latencia, 64);
    EXPECT_EQ(vista->diferenciaActual().texto(),
              QStringLiteral("Altavoces va 100 ms atrás de Audífonos. En video se nota a partir de unos 20."));
    // "Medir otra vez" reads both at once.
    fijarLatencia(kAudifonos, 4864);
    // The clock does not move here, so the new reading can only come from the button. Both outputs
    // then have equal latency and the difference falls to 0.0.
    QTest::mouseClick(hijo<QAbstractButton>("medir"), Qt::LeftButton);
    EXPECT_EQ(vista->medidaB()->latencia, 4864);
    EXPECT_EQ(vista->diferenciaActual().numero, QStringLiteral("0.0"));
    EXPECT_EQ(vista->diferenciaActual().color, Ficha::acento);

    AspectoDeVentana::fijar(ventana.get(), Aspecto::oscuro);
    // Undoes the latencies written above and measures by hand, so the portrait shows the starting
    // figures again.
    sistema->restaurarPropiedades();
    vista->medir();
    // The condition is never true, which makes the wait last its full 30 ms and lets the window
    // settle before it is captured.
    esperar([] { return false; }, std::chrono::milliseconds(30));
    pruebas::retratar(*vista, QStringLiteral("dos-salidas"));

    // Output B becomes the output in use: both rows show it and there is no difference.
    ASSERT_TRUE(sistema->fijarSalidaPredeterminada(kAudifonos));
    // The change of default reaches the view through events, not within the call, so the test
    // waits for it. The tick afterwards takes new readings before the rows are compared.
    ASSERT_TRUE(esperar([&] { return vista->actual() == id(kAudifonos); }));
    asentar();
    reloj.avanzar(1.0);
    EXPECT_EQ(vista->salidaA(), vista->salidaB());
    EXPECT_EQ(vista->diferenciaActual().numero, QStringLiteral("0.0"));
    EXPECT_EQ(vista->diferenciaActual().texto(),
              QStringLiteral("Audífonos va 0 ms atrás de Audífonos. En video no se nota."));

    // Its close control runs the given action.
    for (auto* b : vista->findChildren<QAbstractButton*>())
        if (b->accessibleName() == QStringLiteral("Cerrar")) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4));
    // Exactly one also shows that nothing earlier in the test, neither the ticks nor the measure
    // button, ran the close action.
    EXPECT_EQ(cierres, 1);
}

TEST_F(VistaDeSalidasConSistema, ElSelectorListaLasOtrasYUnaEleccionMideUnaVez) {
    empezar(dosSalidas());
    // At the top of the screen, so that the picker fits under its button.
    const double antes = vista->anclaDelMenu()->bottom();
    ventana->move(500, 0);
    ASSERT_TRUE(esperar([&] { return vista->anclaDelMenu()->bottom() < antes; }));
    // Id 0 means no output chosen. The reading of B goes at once, and with two outputs connected
    // the sentence asks to pick one rather than to connect one.
    vista->fijarIdB(0);
    EXPECT_FALSE(vista->medidaB().has_value());
    EXPECT_EQ(vista->diferenciaActual().texto(), QStringLiteral("Elige la segunda salida con «Cambiar salidas»."));
    QTest::mouseClick(hijo<QAbstractButton>("cambiar"), Qt::LeftButton);
    QWidget* menu = MenuFlotante::compartido().panel();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->width(), 220);
    EXPECT_EQ(menu->x(), static_cast<int>(vista->anclaDelMenu()->left()));
    // The menu hangs 4 pixels below the button with left edges aligned. The anchor has fractional
    // coordinates, cut to whole pixels for the comparison.
    EXPECT_EQ(menu->y(), static_cast<int>(vista->anclaDelMenu()->bottom()) + 4);
    const auto filas = deTipo<FilaDeSalidaB>(menu);
    ASSERT_EQ(filas.size(), 1u);  // every output but A, the virtual one not listed
    EXPECT_EQ(filas[0]->salida().nombre, "Audífonos");
    EXPECT_FALSE(filas[0]->puesta());
    // One click does three things without the clock moving: sets B, measures it and closes the
    // menu, both the floating panel and the state the facade holds.
    QTest::mouseClick(filas[0], Qt::LeftButton);
    EXPECT_EQ(vista->idB(), id(kAudifonos));
    EXPECT_EQ(vista->medidaB(), (M{1088, 70, 256, 48000}));
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
    EXPECT_FALSE(facade->menu().has_value());
    // Open again: B carries the check.
    vista->abrirElMenu(vista->anclaDelMenu());
    ASSERT_NE(MenuFlotante::compartido().panel(), nullptr);
    // The rows are looked up anew, since the earlier pointers belonged to the menu that the click
    // closed.
    const auto otraVez = deTipo<FilaDeSalidaB>(MenuFlotante::compartido().panel());
    ASSERT_EQ(otraVez.size(), 1u);
    EXPECT_TRUE(otraVez[0]->puesta());
    AspectoDeVentana::fijar(MenuFlotante::compartido().panel(), Aspecto::oscuro);
    pruebas::retratar(*MenuFlotante::compartido().panel(), QStringLiteral("dos-salidas-selector"));
    MenuFlotante::compartido().cerrar();

    // B picked but gone from the list (here: a virtual output): a dash, and "la otra salida".
    vista->fijarIdB(id("prueba.virtual"));
    ASSERT_TRUE(vista->medidaB().has_value());
    EXPECT_EQ(vista->diferenciaActual().texto(),
              QStringLiteral("Altavoces va 1 ms atrás de la otra salida. En video no se nota."));
    const auto fb = V::fila(vista->salidaB(), vista->medidaB(), 1, false, "", "");
    EXPECT_EQ(fb.nombre, kRaya);
    EXPECT_EQ(fb.detalle, QString());
}

TEST_F(VistaDeSalidasConSistema, ConUnaSolaSalidaNoHayConQueComparar) {
    empezar(dosSalidas(false));
    EXPECT_EQ(vista->idB(), 0u);
    EXPECT_FALSE(vista->medidaB().has_value());
    EXPECT_EQ(vista->diferenciaActual().numero, kRaya);
    EXPECT_EQ(vista->diferenciaActual().color, Ficha::texto3);
    EXPECT_EQ(vista->diferenciaActual().texto(),
              QStringLiteral("Hace falta una segunda salida conectada para comparar."));
    esperar([] { return false; }, std::chrono::milliseconds(30));
    pruebas::retratar(*vista, QStringLiteral("dos-salidas-una"));
    // The button works even with nothing to pick; the menu then holds a label in place of rows.
    QTest::mouseClick(hijo<QAbstractButton>("cambiar"), Qt::LeftButton);
    QWidget* menu = MenuFlotante::compartido().panel();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(deTipo<FilaDeSalidaB>(menu).empty());
    auto* nada = menu->findChild<QLabel*>(QStringLiteral("ninguna"));
    ASSERT_NE(nada, nullptr);
    EXPECT_EQ(nada->text(), QStringLiteral("No hay otra salida conectada."));
    MenuFlotante::compartido().cerrar();

    // One plugged in later is not taken as B: the default is chosen only when shown.
    sistema->enchufar(aparato(kAudifonos, "Audífonos", codigo("blue"), 1088));
    // The list refreshes by itself and a tick passes, yet B stays at 0. Only the sentence changes,
    // from connecting an output to picking one, because the count went from 1 to 2.
    ASSERT_TRUE(esperar([&] { return vista->salidas().size() == 2; }));
    reloj.avanzar(1.0);
    EXPECT_EQ(vista->idB(), 0u);
    EXPECT_EQ(vista->diferenciaActual().texto(), QStringLiteral("Elige la segunda salida con «Cambiar salidas»."));
}

// ---- Portraits and the panel ------------------------------------------------------------------

class VistaDeSalidasSinSistema : public pruebas::ConControlador<pruebas::ConRelojManual> {
protected:
    void SetUp() override {
        ConRelojManual::SetUp();
        abrirControlador("dos-salidas.json");
    }
    // Portrait mode, the panel and the menu outlive a test, so they are put back even for tests
    // that never touched them. The panel may hold a view built on this fixture's facade, so it
    // goes before the base teardown.
    void TearDown() override {
        Retratos::fijarEnCurso(false);
        PanelDeSalidas::compartido().ordenarFuera();
        MenuFlotante::compartido().cerrar();
        ConRelojManual::TearDown();
    }
};

TEST_F(VistaDeSalidasSinSistema, EnRetratoMuestraLasMuestrasYNoMide) {
    // Set before the view is built, so that it starts with the sample readings. They equal those
    // of the simulated pair, hence the same 21.3.
    Retratos::fijarEnCurso(true);
    QWidget ventana(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    auto* capa = new QVBoxLayout(&ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* vista = new VistaDeSalidas(*facade, {});
    capa->addWidget(vista);
    AspectoDeVentana::fijar(&ventana, Aspecto::oscuro);
    ventana.show();
    EXPECT_EQ(vista->medidaA(), (M{64, 70, 256, 48000}));
    EXPECT_EQ(vista->medidaB(), (M{1088, 70, 256, 48000}));
    EXPECT_EQ(vista->diferenciaActual().numero, QStringLiteral("21.3"));
    reloj.avanzar(3.0);
    EXPECT_EQ(vista->medidaA(), (M{64, 70, 256, 48000}));  // a tick would have read none (no device)
    // In a portrait the button gives no anchor, and opening the menu without one does nothing.
    vista->abrirElMenu(vista->anclaDelMenu());
    EXPECT_FALSE(vista->anclaDelMenu().has_value());
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(30));
    pruebas::retratar(*vista, QStringLiteral("dos-salidas-retrato"));
}

// The sentence's names and words are written in the colours of the window's appearance, again
// whenever it changes.
TEST_F(VistaDeSalidasSinSistema, LaFraseSigueElAspectoDeLaVentana) {
    Retratos::fijarEnCurso(true);
    QWidget ventana(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    auto* capa = new QVBoxLayout(&ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* vista = new VistaDeSalidas(*facade, {});
    capa->addWidget(vista);
    ventana.show();
    // The sample measurements rebuilt the card on show; the first one goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QLabel* frase = vista->findChild<QLabel*>(QStringLiteral("frase"));
    ASSERT_NE(frase, nullptr);
    // The window's first size already holds the whole sentence and the second row under it.
    EXPECT_GE(frase->height(), frase->heightForWidth(frase->width()));
    QWidget* filaB = vista->findChild<QWidget*>(QStringLiteral("filaB"));
    ASSERT_NE(filaB, nullptr);
    EXPECT_LE(filaB->mapTo(vista, QPoint(0, filaB->height())).y(), vista->height());
    // Light comes twice so that the change is tested in both directions. The same label is read
    // throughout, so its text must be rewritten in place. The loop ends in light, the appearance
    // the portrait below is named for.
    for (const auto aspecto : {Aspecto::claro, Aspecto::oscuro, Aspecto::claro}) {
        AspectoDeVentana::fijar(&ventana, aspecto);
        EXPECT_TRUE(frase->text().contains(Fichas::texto.en(aspecto).name())) << frase->text().toStdString();
        EXPECT_TRUE(frase->text().contains(Fichas::texto2.en(aspecto).name())) << frase->text().toStdString();
    }
    pruebas::retratar(*vista, QStringLiteral("dos-salidas-retrato-claro"));
}

TEST_F(VistaDeSalidasSinSistema, SinSistemaNoHaySalidasYSuRelojSeVaConElla) {
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* vista = new VistaDeSalidas(*facade, {});
    capa->addWidget(vista);
    ventana.show();
    EXPECT_TRUE(vista->salidas().empty());
    EXPECT_EQ(vista->idB(), 0u);
    EXPECT_FALSE(vista->medidaA().has_value());
    EXPECT_EQ(vista->diferenciaActual().texto(),
              QStringLiteral("Hace falta una segunda salida conectada para comparar."));
    // Its one-second timer goes with it.
    EXPECT_GE(reloj.pendientes(), 1u);
    delete vista;
    EXPECT_EQ(reloj.pendientes(), 0u);
    // Runs past two would-be ticks; a callback left behind would act on the destroyed view.
    reloj.avanzar(2.0);
}

TEST_F(VistaDeSalidasSinSistema, PanelDeSalidasArribaALaDerechaYUnaSegundaVezCierra) {
    const QRect v(0, 32, 1920, 1048);
    // The place is the top right corner of the usable area, 10 in from the right and 6 down from
    // its top: x = 1920 - 332 - 10 = 1578 and y = 32 + 6 = 38.
    EXPECT_EQ(PanelDeSalidas::lugarEn(v, QSize(332, 400)), QPoint(1920 - 332 - 10, 38));
    auto& panel = PanelDeSalidas::compartido();
    panel.abrir(*facade);
    QWidget* ventana = panel.panel();
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(ventana->width(), 300 + 2 * PanelDeSalidas::kMargen);
    ASSERT_EQ(deTipo<VistaDeSalidas>(ventana).size(), 1u);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect d = s->availableGeometry();
        // Uses x plus width because QRect::right() is one less than the true edge. Without a
        // primary screen the position is not checked.
        EXPECT_EQ(ventana->x() + ventana->width(), d.x() + d.width() - 10);
        EXPECT_EQ(ventana->y(), d.y() + 6);
    }
    EXPECT_TRUE(ventana->isVisible());
    // Its close control orders it out.
    for (auto* b : ventana->findChildren<QAbstractButton*>())
        if (b->accessibleName() == QStringLiteral("Cerrar")) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(panel.panel(), nullptr);
}

TEST_F(VistaDeSalidasSinSistema, LaEntradaDelMenuDeHerramientasAbreYLaSegundaVezCierra) {
    Popover tarjeta(*facade, std::make_shared<AccionesDelPrograma>(facade.get()), {}, {}, 13);
    // One full pass through the tools menu: open, find the fifth row, click it, see the menu
    // close. The row count is asserted before index 4 is used. Whether the panel opens or closes
    // is left to the caller.
    auto usarLaEntrada = [&] {
        tarjeta.abrirHerramientas(QRectF(400, 40, 300, 100));
        QWidget* menu = MenuFlotante::compartido().panel();
        ASSERT_NE(menu, nullptr);
        const auto filas = deTipo<FilaDeHerramienta>(menu);
        ASSERT_EQ(filas.size(), 5u);
        ASSERT_EQ(filas[4]->text(), QStringLiteral("Dos salidas"));
        QTest::mouseClick(filas[4], Qt::LeftButton);
        EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
    };
    // The same entry toggles the panel: the first pass has to leave it open with one view inside,
    // the second has to leave none.
    usarLaEntrada();
    ASSERT_NE(PanelDeSalidas::compartido().panel(), nullptr);
    EXPECT_EQ(deTipo<VistaDeSalidas>(PanelDeSalidas::compartido().panel()).size(), 1u);
    usarLaEntrada();
    EXPECT_EQ(PanelDeSalidas::compartido().panel(), nullptr);
}

}  // namespace
}  // namespace zunar
