// The main window's root view: forms by size, title bars and tabs, the sheet and dialog layers,
// the answers to the dialogs and the jumps into the auto-adjust tab.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Dialogos/VistaDeDialogo.h"
#include "Pantallas/Hojas/VistaDeHoja.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "apoyo/Esperas.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"
#include "apoyo/TraductorDePrueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace zunar {
namespace {

using Seccion = VentanaPrincipal::Seccion;
using Forma = VentanaPrincipal::Forma;
using Paso = SeccionAutoajuste::Paso;

// The permissions and the coordinator written down; each completion answers as told.
struct Registro {
    // Names of the services in the order they ran. Menu openings go to `menus` instead, so a test
    // can check both lists apart.
    std::vector<std::string> llamadas;
    // The answers the two permission requests give. The lambdas read them when they are called, so
    // a test may set them at any time before the dialog is answered.
    Permisos::Estado audio = Permisos::Estado::concedido;
    bool microfono = true;
    // One entry per opening: the anchor's left edge as std::to_string prints it, the side, and "
    // grupo" when the flag is set. An anchor at 700 opened on the right gives "700.000000
    // derecha".
    std::vector<std::string> menus;

    // The lambdas hold `this`, so the Registro must outlive the window that gets them and stay at
    // its address; assigning new contents to it is fine. Both permission requests call their
    // completion before returning, so a test sees the outcome as soon as the click returns.
    ServiciosDelPrograma servicios() {
        // The entries are matched by position. The two argument-less ones, `revisar` and
        // `encender`, have the same shape, so swapping them would still compile and only the
        // recorded names would tell.
        return {[this](std::function<void(Permisos::Estado)> c) {
                    llamadas.push_back("probarAudioDelSistema");
                    c(audio);
                },
                [this](std::function<void(bool)> c) {
                    llamadas.push_back("pedirMicrofono");
                    c(microfono);
                },
                [this] { llamadas.push_back("revisar"); },
                [this] { llamadas.push_back("encender"); },
                [this](Menu::Cual, const QRectF& r, ZunarFacade& f, MenuFlotante::Lado lado, bool deGrupo) {
                    menus.push_back(std::to_string(r.x()) + (lado == MenuFlotante::Lado::derecha ? " derecha" : " izquierda") +
                                    (deGrupo ? " grupo" : ""));
                    (void)f;
                }};
    }
};

// The design controls carry no meta-object of their own: look them up by their C++ type.
template <class T>
T* buscar(QWidget* w) {
    // Searches the whole subtree but not `w` itself, and returns the first match. `w` must not be
    // null, so tests that expect a layer assert `capas()` first or know it to be up.
    for (QWidget* h : w->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(h)) return t;
    return nullptr;
}

// Holds one window over a development facade. The members are declared in the order they depend on
// one another: the window is built with the facade and with lambdas that point into `registro`, so
// it is declared last and would be destroyed first.
class ConVentana : public ::testing::Test {
protected:
    // The picture flag is static state that outlives a test, so it is put down before and after
    // each one. A test that wants it raises it before `crear()`.
    void SetUp() override { Retratos::fijarEnCurso(false); }
    void TearDown() override {
        // The window goes while the facade and the record it refers to are still alive.
        vista.reset();
        Retratos::fijarEnCurso(false);
    }
    // A second call replaces the window: the new one is built before the old one is destroyed, so
    // for a moment both exist over the same facade. Pointers into the old window are dead
    // afterwards.
    VentanaPrincipal& crear(Seccion s = Seccion::ecualizador) {
        vista = std::make_unique<VentanaPrincipal>(*facade, s, Paso::antes, 0, 22, registro.servicios());
        // 980x660 is above both limits of the full form (860 wide, 560 high), so tests start with
        // the full title bar, tabs and a body.
        vista->resize(980, 660);
        return *vista;
    }
    template <class T = QWidget>
    T* hijo(const char* nombre) const {
        // Null when nothing has that name, which the tests use to check that a piece is gone.
        // After a change that rebuilds a piece, call `asentar()` first, or the one waiting for
        // deletion may still be found.
        return vista->findChild<T*>(QString::fromLatin1(nombre));
    }
    // Deferred deletions of rebuilt pieces.
    static void asentar() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // gtest builds a new fixture for each test, so the facade is new every time, while the store
    // is the one `compartido()` hands out.
    std::unique_ptr<ZunarFacade> facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    Registro registro;
    std::unique_ptr<VentanaPrincipal> vista;
};

// The raw names must survive the round trip through `seccionDe`. The match is exact: another case,
// a trailing space, an empty text or an unknown name give nullopt rather than a default section.
TEST(VentanaPrincipalSeccion, CrudosNombresYFormas) {
    EXPECT_EQ(VentanaPrincipal::crudo(Seccion::ecualizador), "Ecualizador");
    EXPECT_EQ(VentanaPrincipal::crudo(Seccion::autoajuste), "Autoajuste");
    for (Seccion s : VentanaPrincipal::kSecciones) EXPECT_EQ(VentanaPrincipal::seccionDe(VentanaPrincipal::crudo(s)), s);
    for (const char* otro : {"ecualizador", "Ecualizador ", "", "Ajustes"})
        EXPECT_EQ(VentanaPrincipal::seccionDe(QString::fromLatin1(otro)), std::nullopt) << otro;

    struct Caso {
        QSize marco;
        Forma forma;
    };
    // The cases sit on both sides of each limit. 860x560 is still complete, while 859 wide or 559
    // high falls to the console. A height of 240 is still the console and 239 is the strip,
    // however wide: 1421x239 is a strip too.
    const Caso casos[] = {
        {{980, 660}, Forma::completa}, {{860, 560}, Forma::completa}, {{859, 700}, Forma::consola},
        {{1000, 559}, Forma::consola}, {{500, 240}, Forma::consola},  {{900, 239}, Forma::regleta},
        {{1421, 239}, Forma::regleta}, {{428, 132}, Forma::regleta},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VentanaPrincipal::formaPara(c.marco), c.forma) << c.marco.width() << "x" << c.marco.height();
}

// `elegirForma` answers whether the form changed. The bar and body are compared by address,
// because a rebuilt piece would look the same but lose its state, such as focus or hover.
TEST_F(ConVentana, UnCambioDeTamanoDentroDeUnaFormaNoHaceNada) {
    crear();
    int cambios = 0;
    QObject::connect(vista.get(), &VentanaPrincipal::formaCambiada, [&](Forma) { ++cambios; });
    QWidget* barra = vista->barra();
    QWidget* cuerpo = vista->cuerpo();
    EXPECT_FALSE(vista->elegirForma({1000, 700}));
    EXPECT_FALSE(vista->elegirForma({860, 560}));
    EXPECT_EQ(vista->barra(), barra);
    EXPECT_EQ(vista->cuerpo(), cuerpo);
    EXPECT_EQ(cambios, 0);
    // One pixel under the 860 limit is enough to change form; the next size, 700x500, is still a
    // console and must not be announced again, so the count stays at 1.
    EXPECT_TRUE(vista->elegirForma({859, 700}));
    EXPECT_EQ(vista->forma(), Forma::consola);
    EXPECT_FALSE(vista->elegirForma({700, 500}));
    EXPECT_EQ(cambios, 1);
    asentar();
    EXPECT_EQ(vista->barra()->objectName(), "barraDeTituloChica");
    // The console has no section body, so `cuerpo()` is null there and callers must allow for it.
    EXPECT_EQ(vista->cuerpo(), nullptr);
    EXPECT_NE(hijo("consola"), nullptr);
    EXPECT_TRUE(vista->elegirForma({900, 239}));
    EXPECT_EQ(cambios, 2);
    // The old form's pieces are let go by deferred deletion; without this the console could still
    // be found below.
    asentar();
    EXPECT_NE(hijo("regleta"), nullptr);
    EXPECT_EQ(hijo("consola"), nullptr);
}

// Here nobody calls `elegirForma`: the form has to follow from the size of the window that holds
// the view.
TEST_F(ConVentana, ElTamanoDeLaVentanaEligeLaForma) {
    QWidget ventana;
    ventana.resize(980, 660);
    crear();
    // Done before the window is shown, so that showing the parent shows the view with it.
    vista->setParent(&ventana);
    ventana.show();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return ventana.isVisible(); }));
    ventana.resize(859, 700);
    // The new size reaches the view through events, so the form is waited for instead of read at
    // once.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return vista->forma() == Forma::consola; }));
    ventana.resize(980, 660);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return vista->forma() == Forma::completa; }));
    // The parent would delete its child on leaving the scope, and `vista` would then delete it a
    // second time. Detaching leaves the unique_ptr as the one owner.
    vista->setParent(nullptr);
}

// Walks through both layers with sheet and dialog set in the facade at once. The sheet wins while
// it is there, but the dialog's value stays in the facade, which is why it can come back without
// anyone setting it again.
TEST_F(ConVentana, CapasHojaSobreDialogo) {
    crear();
    EXPECT_EQ(vista->capa(), VentanaPrincipal::Capa::ninguna);
    EXPECT_EQ(vista->capas(), nullptr);
    facade->fijarDialogo(Dialogo::Cual::permisoDeAudio);
    ASSERT_NE(vista->capas(), nullptr);
    EXPECT_NE(buscar<VistaDeDialogo>(vista->capas()), nullptr);
    // A tap on the dialog's dim leaves it.
    QTest::mouseClick(vista->capas(), Qt::LeftButton, {}, QPoint(5, 5));
    // The dim of a dialog does not dismiss it, unlike the dim of a sheet further down: the dialog
    // is still set after the click.
    EXPECT_EQ(facade->dialogo(), Dialogo::Cual::permisoDeAudio);
    // A sheet hides the dialog; closing it brings the dialog back.
    facade->fijarDialogo(std::nullopt);
    asentar();
    // The reference colour for the dimming check, taken with no layer up. The point is near the
    // corner, away from the card.
    const QColor sinHoja = vista->grab().toImage().pixelColor(8, 8);
    facade->fijarDialogo(Dialogo::Cual::permisoDeAudio);
    facade->fijarHoja(Hoja::Cual::de(Hoja::Cual::Tipo::guardarPreset));
    asentar();
    EXPECT_EQ(vista->capa(), VentanaPrincipal::Capa::hoja);
    // The window behind a sheet is dimmed.
    const QColor conHoja = vista->grab().toImage().pixelColor(8, 8);
    // Black at 0.4 leaves 0.6 of the lightness, so a window at 0.10 drops to 0.06, well under the
    // 0.08 asked for. The margin allows for rounding and still fails if there is no dim.
    EXPECT_LT(conHoja.lightnessF(), sinHoja.lightnessF() * 0.8) << sinHoja.name().toStdString() << " " << conHoja.name().toStdString();
    // Searched from the window and not from the layers, so a dialog that was merely covered by the
    // sheet would be caught.
    EXPECT_EQ(buscar<VistaDeDialogo>(vista.get()), nullptr);
    EXPECT_NE(buscar<VistaDeHoja>(vista->capas()), nullptr);
    // The sheet's dim closes it.
    QTest::mouseClick(vista->capas(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(facade->hoja(), std::nullopt);
    asentar();
    EXPECT_EQ(vista->capa(), VentanaPrincipal::Capa::dialogo);
    EXPECT_EQ(buscar<VistaDeHoja>(vista.get()), nullptr);
    ASSERT_NE(buscar<VistaDeDialogo>(vista->capas()), nullptr);
    // The dialog's close clears `dialogo`.
    vista->capas()->findChild<EqBoton*>(QStringLiteral("cerrar"))->click();
    EXPECT_EQ(facade->dialogo(), std::nullopt);
    asentar();
    EXPECT_EQ(vista->capas(), nullptr);
    // The sheet's close and confirm both clear it.
    for (const char* boton : {"cerrar", "confirmar"}) {
        // The id is random, so the sheet is not opened for a filter the facade is known to have;
        // both buttons must close it even then.
        facade->fijarHoja(Hoja::Cual::editarFiltro(Uuid::aleatorio()));
        vista->capas()->findChild<EqBoton*>(QString::fromLatin1(boton))->click();
        EXPECT_EQ(facade->hoja(), std::nullopt) << boton;
    }
}

// The control that opened a sheet has the keys back once the sheet closes.
TEST_F(ConVentana, ElFocoVuelveAQuienAbrioLaHoja) {
    crear();
    vista->show();
    // `hasFocus()` is true only in the active window, so the window is shown and activated before
    // any focus is set.
    QApplication::setActiveWindow(vista.get());
    auto* abridor = hijo<QAbstractButton>("pestana-Reglas");
    ASSERT_NE(abridor, nullptr);
    abridor->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(abridor->hasFocus());
    facade->fijarHoja(Hoja::Cual::de(Hoja::Cual::Tipo::guardarPreset));
    asentar();
    ASSERT_NE(vista->capas(), nullptr);
    auto* cerrar = vista->capas()->findChild<EqBoton*>(QStringLiteral("cerrar"));
    ASSERT_NE(cerrar, nullptr);
    // Moves the keys into the sheet. Without this step the last check could pass simply because
    // the focus had stayed on the tab.
    cerrar->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(abridor->hasFocus());
    facade->fijarHoja(std::nullopt);
    asentar();
    EXPECT_EQ(vista->capas(), nullptr);
    // On failure the message names the widget that has the keys, or "nadie" when there is none.
    EXPECT_TRUE(abridor->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nadie");
}

// The selected tab's bar is at least as wide as its label, however short (a Japanese "ルール").
TEST_F(ConVentana, LaBarraDeLaPestanaCubreSuRotulo) {
    // Comes before `crear()` so that the tab takes its text from it, and lives to the end of the
    // test. The check on `text()` below confirms that the translation took hold before anything is
    // measured.
    const pruebas::TraductorDePrueba japones(std::map<QString, QString>{{QStringLiteral("Reglas"), QStringLiteral("ルール")}});
    crear(Seccion::reglas);
    vista->show();
    auto* pestana = hijo<QAbstractButton>("pestana-Reglas");
    ASSERT_NE(pestana, nullptr);
    ASSERT_EQ(pestana->text(), QStringLiteral("ルール"));
    const QImage imagen = pestana->grab().toImage();
    const QColor acento = Fichas::acento().en(pestana);
    // The selected tab's bar is looked for in the bottom row of pixels, where no glyph should
    // interfere.
    const int fila = imagen.height() - 1;
    // Starts as an inverted range. If no pixel matches, the width comes out negative (for an image
    // 60 wide, -1 - 60 + 1 = -60) and the check fails instead of passing on an empty bar.
    int desde = imagen.width(), hasta = -1;
    for (int x = 0; x < imagen.width(); ++x) {
        const QColor c = imagen.pixelColor(x, fila);
        // The three channel differences are added, so 13 off in each (39) still counts as accent
        // and 14 off in each (42) does not. This lets slightly blended pixels through.
        if (std::abs(c.red() - acento.red()) + std::abs(c.green() - acento.green()) + std::abs(c.blue() - acento.blue()) < 40) {
            desde = std::min(desde, x);
            hasta = std::max(hasta, x);
        }
    }
    const double rotulo = QFontMetricsF(pestana->font()).horizontalAdvance(pestana->text());
    // The image is in device pixels and the label's width in logical ones, hence the division: at
    // a ratio of 2, a run of 60 pixels is 30 units wide.
    EXPECT_GE((hasta - desde + 1) / imagen.devicePixelRatioF(), rotulo) << desde << ".." << hasta;
}

TEST_F(ConVentana, AtenderCadaDialogo) {
    using C = Dialogo::Cual;
    using P = Permisos::Panel;
    // One answered dialog. The fields up to `panel` are what is set up, with the answers the
    // permissions will give; the rest is what must hold afterwards.
    struct Caso {
        const char* nombre;
        C cual;
        Permisos::Estado audio;
        bool microfono;
        P panel;
        std::vector<std::string> llamadas;
        std::optional<C> dialogo;  // afterwards
        P panelDespues;
        Seccion seccion;
    };
    const auto concedido = Permisos::Estado::concedido, negado = Permisos::Estado::negado;
    // Denied and undecided audio end alike, in `permisoNegado` on the audio panel; the denied row
    // starts on the microphone panel to show that the answer writes it. From `permisoNegado` the
    // engine is started again just for the audio panel, while microphone and accessibility get
    // `revisar` alone. A granted microphone moves on to the auto-adjust tab.
    const Caso casos[] = {
        {"audio concedido", C::permisoDeAudio, concedido, true, P::audio, {"probarAudioDelSistema", "encender"}, {}, P::audio, Seccion::ecualizador},
        {"audio negado", C::permisoDeAudio, negado, true, P::microfono, {"probarAudioDelSistema"}, C::permisoNegado, P::audio, Seccion::ecualizador},
        {"audio sin decidir", C::permisoDeAudio, Permisos::Estado::sinDecidir, true, P::audio, {"probarAudioDelSistema"}, C::permisoNegado, P::audio, Seccion::ecualizador},
        {"micrófono concedido", C::permisoDeMicrofono, concedido, true, P::audio, {"pedirMicrofono"}, {}, P::audio, Seccion::autoajuste},
        {"micrófono negado", C::permisoDeMicrofono, concedido, false, P::audio, {"pedirMicrofono"}, C::permisoNegado, P::microfono, Seccion::ecualizador},
        {"negado, audio", C::permisoNegado, concedido, true, P::audio, {"revisar", "encender"}, {}, P::audio, Seccion::ecualizador},
        {"negado, micrófono", C::permisoNegado, concedido, true, P::microfono, {"revisar"}, {}, P::microfono, Seccion::ecualizador},
        {"negado, accesibilidad", C::permisoNegado, concedido, true, P::accesibilidad, {"revisar"}, {}, P::accesibilidad, Seccion::ecualizador},
        {"audio trabado", C::audioTrabado, concedido, true, P::audio, {"encender"}, {}, P::audio, Seccion::ecualizador},
        {"se cambia solo", C::seCambiaSolo, concedido, true, P::audio, {}, {}, P::audio, Seccion::ecualizador},
        {"ya está", C::yaEsta, concedido, true, P::audio, {}, {}, P::audio, Seccion::ecualizador},
        {"informes", C::informes, concedido, true, P::audio, {}, {}, P::audio, Seccion::ecualizador},
        {"presencia", C::presencia, concedido, true, P::audio, {}, {}, P::audio, Seccion::ecualizador},
    };
    for (const auto& c : casos) {
        // Empties the calls of the row before. Assigning keeps the object's address, so lambdas
        // that point at it stay valid.
        registro = Registro{};
        registro.audio = c.audio;
        registro.microfono = c.microfono;
        // A new window per row, since an earlier row may have left the section changed. The facade
        // is shared by the rows, so its panel and dialog are set again below.
        crear();
        facade->fijarPanelDelPermiso(c.panel);
        facade->fijarDialogo(c.cual);
        // The dialog is cleared before anything else runs.
        std::vector<std::string> orden;
        // Connected after the dialog is set, so opening it does not count. At the first change it
        // notes how many services have run: "0" proves the dialog was cleared first. Later changes
        // are ignored because a denied permission sets the dialog again.
        auto vigia = QObject::connect(facade.get(), &ZunarFacade::cambio, [&](ZunarFacade::Campo campo) {
            if (campo == ZunarFacade::Campo::dialogo && orden.empty()) orden.push_back(std::to_string(registro.llamadas.size()));
        });
        // The stuck-audio and consent dialogs answer with buttons of their own; the host still
        // serves their `siguiente`.
        if (auto* siguiente = vista->capas()->findChild<EqBoton*>(QStringLiteral("siguiente")))
            siguiente->click();
        else
            vista->atender(c.cual);
        // `orden` dies with this turn of the loop while the facade lives on, so the watcher has to
        // go before the dialog changes again just below.
        QObject::disconnect(vigia);
        EXPECT_EQ(orden, std::vector<std::string>{"0"}) << c.nombre;
        EXPECT_EQ(registro.llamadas, c.llamadas) << c.nombre;
        EXPECT_EQ(facade->dialogo(), c.dialogo) << c.nombre;
        EXPECT_EQ(facade->panelDelPermiso(), c.panelDespues) << c.nombre;
        EXPECT_EQ(vista->seccion(), c.seccion) << c.nombre;
        // Denied rows end with a dialog still open; it is closed here so that the next row starts
        // without one.
        facade->fijarDialogo(std::nullopt);
        asentar();
    }
}

// A dialog already cleared is not cleared again, and the audio permission is still tested.
TEST_F(ConVentana, SiguienteSobreUnDialogoYaCerrado) {
    crear();
    int cambios = 0;
    QObject::connect(facade.get(), &ZunarFacade::cambio, [&](ZunarFacade::Campo campo) {
        if (campo == ZunarFacade::Campo::dialogo) ++cambios;
    });
    // No dialog is set at this point, so clearing it is no change and the count stays at 0, yet
    // the answer runs through to `encender`.
    vista->atender(Dialogo::Cual::permisoDeAudio);
    EXPECT_EQ(cambios, 0);
    EXPECT_EQ(registro.llamadas, (std::vector<std::string>{"probarAudioDelSistema", "encender"}));
}

// The card sits in the middle of the dimmed window, and stays there when its content grows.
TEST_F(ConVentana, ElDialogoQuedaAlCentro) {
    crear();
    vista->show();
    facade->fijarDialogo(Dialogo::Cual::audioTrabado);
    auto* dialogo = buscar<VistaDeDialogo>(vista->capas());
    ASSERT_NE(dialogo, nullptr);
    const QPoint centro = vista->capas()->rect().center();
    // Integer rectangles round their centre, so a card with an odd spare pixel can be off by one
    // in each direction: 1 + 1 = 2 is the most allowed.
    EXPECT_LE((dialogo->geometry().center() - centro).manhattanLength(), 2);
    const int alto = dialogo->height();
    QTest::mouseClick(dialogo->findChild<QWidget*>(QStringLiteral("enlace")), Qt::LeftButton);
    // The link must really make the card taller, otherwise the second centre check would prove
    // nothing.
    EXPECT_GT(dialogo->height(), alto);
    EXPECT_LE((dialogo->geometry().center() - centro).manhattanLength(), 2);
}

// With the equalizer off, neither dialog nor the failure pill may start the engine; `revisar`
// still runs because it does not depend on the switch. Once it is on again, the same pill does
// retry.
TEST_F(ConVentana, NingunReintentoConElEcualizadorApagado) {
    crear();
    facade->fijarPrendido(false);
    facade->fijarFallaDelMotor(std::string("El motor no arrancó"));
    vista->atender(Dialogo::Cual::audioTrabado);
    vista->atender(Dialogo::Cual::permisoNegado);
    asentar();
    hijo<QAbstractButton>("pildoraDeFalla")->click();
    // Three answers were given, and the one call recorded is the one from `permisoNegado`.
    EXPECT_EQ(registro.llamadas, std::vector<std::string>{"revisar"});
    facade->fijarPrendido(true);
    asentar();
    hijo<QAbstractButton>("pildoraDeFalla")->click();
    EXPECT_EQ(registro.llamadas, (std::vector<std::string>{"revisar", "encender"}));
}

// A jump is a flag in the facade that the view consumes: it lowers the flag, selects the
// auto-adjust tab and opens it at the step asked for, before the setter returns.
TEST_F(ConVentana, Saltos) {
    crear();
    facade->fijarIrAlResultado(true);
    EXPECT_FALSE(facade->irAlResultado());
    EXPECT_EQ(vista->seccion(), Seccion::autoajuste);
    EXPECT_EQ(vista->identidadDelAutoajuste(), "resultado");
    auto* tab = dynamic_cast<SeccionAutoajuste*>(vista->cuerpo());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->paso(), Paso::resultado);
    // A jump while on the tab rebuilds it at the new step.
    facade->fijarIrAMedir(true);
    EXPECT_FALSE(facade->irAMedir());
    auto* otra = dynamic_cast<SeccionAutoajuste*>(vista->cuerpo());
    ASSERT_NE(otra, nullptr);
    // Compared with no `asentar()` in between. Once the old tab's memory is freed, a new one could
    // land on the same address and look like the same tab.
    EXPECT_NE(static_cast<QWidget*>(otra), static_cast<QWidget*>(tab));
    EXPECT_EQ(otra->paso(), Paso::antes);
    // Leaving and coming back opens the tab's own starting step.
    vista->fijarSeccion(Seccion::reglas);
    EXPECT_EQ(vista->pasoDeEntrada(), std::nullopt);
    EXPECT_EQ(vista->identidadDelAutoajuste(), "normal");
    facade->fijarIrAlResultado(true);
    // The step asked for by the jump must not outlast the visit: after going to another tab, the
    // return opens at `antes` and not at `resultado`.
    vista->fijarSeccion(Seccion::volumen);
    vista->fijarSeccion(Seccion::autoajuste);
    EXPECT_EQ(dynamic_cast<SeccionAutoajuste*>(vista->cuerpo())->paso(), Paso::antes);
}

TEST_F(ConVentana, UnaMedicionQueEsperaSigueAlVolverALaPestana) {
    crear();
    vista->fijarSeccion(Seccion::autoajuste);
    auto* tab = dynamic_cast<SeccionAutoajuste*>(vista->cuerpo());
    ASSERT_NE(tab, nullptr);
    // The waiting state is set by hand, so the test needs no microphone and no sound playing. The
    // tab's step follows it at once.
    tab->medidor().fijarEstado(Medicion::Estado::hayAlgoSonando("Música"));
    ASSERT_EQ(tab->paso(), Paso::hayAlgoSonando("Música"));
    // Away and back: the same tab, still waiting for the silence.
    vista->fijarSeccion(Seccion::reglas);
    asentar();
    vista->fijarSeccion(Seccion::autoajuste);
    asentar();
    // An idle tab starts afresh on return, but one with a run waiting is kept as the very same
    // object, since a new tab would lose that run.
    EXPECT_EQ(static_cast<QWidget*>(vista->cuerpo()), static_cast<QWidget*>(tab));
    EXPECT_EQ(tab->paso(), Paso::hayAlgoSonando("Música"));
    // A child of a window that is not shown reports itself as not visible, so visibility is
    // demanded only when the window is shown.
    EXPECT_TRUE(tab->isVisible() || !vista->isVisible());
    // Asked to measure anew: the waiting run ends with its tab.
    QPointer<SeccionAutoajuste> viejo(tab);
    vista->fijarSeccion(Seccion::reglas);
    facade->fijarIrAMedir(true);
    asentar();
    auto* nuevo = dynamic_cast<SeccionAutoajuste*>(vista->cuerpo());
    ASSERT_NE(nuevo, nullptr);
    EXPECT_EQ(nuevo->paso(), Paso::antes);
    asentar();
    // `tab` may dangle by now. The QPointer turns null when its object is destroyed, so it can be
    // asked safely after the deferred deletion has run.
    EXPECT_TRUE(viejo.isNull());
}

TEST_F(ConVentana, AmbasBanderasTerminanAlPrincipio) {
    crear();
    // Both flags up before the view hears of them: the first change runs the whole order.
    facade->blockSignals(true);
    // With signals blocked the flag goes up without the view hearing of it, so both are up when
    // the next setter speaks.
    facade->fijarIrAMedir(true);
    facade->blockSignals(false);
    facade->fijarIrAlResultado(true);
    EXPECT_FALSE(facade->irAlResultado());
    EXPECT_FALSE(facade->irAMedir());
    // The result jump is served first and the measuring one after it, so the later one stands and
    // the tab opens at its beginning.
    EXPECT_EQ(vista->pasoDeEntrada(), Paso::antes);
    EXPECT_EQ(dynamic_cast<SeccionAutoajuste*>(vista->cuerpo())->paso(), Paso::antes);
}

TEST_F(ConVentana, BarraCompletaYPestanas) {
    crear();
    vista->show();
    QWidget* barra = vista->barra();
    EXPECT_EQ(barra->objectName(), "barraDeTitulo");
    EXPECT_EQ(barra->height(), 52);
    EXPECT_EQ(barra->layout()->contentsMargins(), QMargins(22, 0, 22, 0));
    EXPECT_EQ(barra->layout()->spacing(), 18);
    // Filled in the order of `kSecciones`: 0 equalizer, 1 rules, 2 volume, 3 auto-adjust. The
    // indexes below rely on it.
    std::vector<QAbstractButton*> pestanas;
    for (Seccion s : VentanaPrincipal::kSecciones)
        pestanas.push_back(hijo<QAbstractButton>(("pestana-" + VentanaPrincipal::crudo(s).toStdString()).c_str()));
    std::vector<QString> textos;
    for (auto* p : pestanas) textos.push_back(p->text());
    EXPECT_EQ(textos, (std::vector<QString>{"ECUALIZADOR", "REGLAS", "VOLUMEN", "AUTOAJUSTE"}));
    EXPECT_EQ(pestanas[0]->font(), conInterletra(Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi), 0.72));
    EXPECT_EQ(pestanas[0]->height(), 52);
    // `right()` is the last pixel inside, one less than x plus width. A tab from 0 and 100 wide
    // has right 99; if the next starts at 102, the gap is 102 - 99 - 1 = 2.
    EXPECT_EQ(pestanas[1]->x() - pestanas[0]->geometry().right() - 1, 2);
    // Tab colours: selected, hovered, the rest.
    EXPECT_EQ(VentanaPrincipal::colorDePestana(Seccion::reglas, Seccion::reglas, Seccion::reglas), Fichas::texto);
    // The arguments are the tab, the selected one and the hovered one. Selection outranks hover,
    // as the call above shows with all three equal.
    EXPECT_EQ(VentanaPrincipal::colorDePestana(Seccion::reglas, Seccion::ecualizador, Seccion::reglas), Fichas::texto2);
    EXPECT_EQ(VentanaPrincipal::colorDePestana(Seccion::reglas, Seccion::ecualizador, Seccion::volumen), Fichas::texto3);
    // Hover handed over in either order ends on the new tab.
    pruebas::entrar(pestanas[1]);
    pruebas::salir(pestanas[0]);
    // The leave of the first tab came after the enter of the second. A leave may clear the hover
    // only if it is still its own tab's, or the new one would go dark.
    EXPECT_EQ(vista->pestanaEncima(), Seccion::reglas);
    pruebas::salir(pestanas[1]);
    pruebas::entrar(pestanas[2]);
    EXPECT_EQ(vista->pestanaEncima(), Seccion::volumen);
    pruebas::entrar(pestanas[3]);
    pruebas::salir(pestanas[2]);
    EXPECT_EQ(vista->pestanaEncima(), Seccion::autoajuste);
    pruebas::salir(pestanas[3]);
    EXPECT_EQ(vista->pestanaEncima(), std::nullopt);
    // A click on the selected tab changes nothing: the body stays.
    QWidget* cuerpo = vista->cuerpo();
    pestanas[0]->click();
    EXPECT_EQ(vista->cuerpo(), cuerpo);
    pestanas[1]->click();
    EXPECT_EQ(vista->seccion(), Seccion::reglas);
    EXPECT_EQ(vista->cuerpo()->objectName(), "reglas");
    // The bar is the same bar: switching tabs does not rebuild it.
    EXPECT_EQ(vista->barra(), barra);
}

TEST_F(ConVentana, PildorasDeLaSalidaYDeLaFalla) {
    // Set before the window is built, so the pill must take its first text from the facade and not
    // from a change signal.
    facade->fijarSalida("Audífonos USB");
    // Turned off by hand, so the missing badge does not depend on any stored measurement.
    facade->fijarMedidoALaFuerza(false);
    crear();
    auto* pildora = hijo<QAbstractButton>("pildoraDeSalida");
    ASSERT_NE(pildora, nullptr);
    EXPECT_NE(pildora->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(pildora->findChild<QLabel*>()->text(), "Audífonos USB");
    EXPECT_EQ(buscar<EqBadge>(pildora), nullptr);
    facade->fijarMedidoALaFuerza(true);
    asentar();
    // Looked up again, because the change rebuilds the pill and the earlier pointer may be dead.
    pildora = hijo<QAbstractButton>("pildoraDeSalida");
    EXPECT_NE(buscar<EqBadge>(pildora), nullptr);
    // A failure replaces it by the amber pill, whose help is the failure.
    facade->fijarFallaDelMotor(std::string("No se pudo abrir la salida"));
    asentar();
    EXPECT_EQ(hijo("pildoraDeSalida"), nullptr);
    auto* falla = hijo<QAbstractButton>("pildoraDeFalla");
    ASSERT_NE(falla, nullptr);
    EXPECT_EQ(falla->toolTip(), "No se pudo abrir la salida");
    EXPECT_EQ(falla->findChild<QLabel*>()->text(), "Sin ecualizar");
    falla->click();
    EXPECT_EQ(registro.llamadas, std::vector<std::string>{"encender"});
    // Clearing the failure is enough to bring the output pill back.
    facade->fijarFallaDelMotor(std::nullopt);
    asentar();
    EXPECT_NE(hijo("pildoraDeSalida"), nullptr);
}

// A click sets the menu in the facade even when the pill's place on the screen is not known, but
// the opener is called only with an anchor. The entry recorded later has no " grupo", although a
// channel group was being edited.
TEST_F(ConVentana, LaPildoraAbreElMenuSoloConSuAncla) {
    crear();
    facade->fijarGrupoEnEdicion(GrupoDeCanales::izquierdo);
    hijo<QAbstractButton>("pildoraDeSalida")->click();
    EXPECT_EQ(facade->menu(), Menu::Cual::salida);
    EXPECT_TRUE(registro.menus.empty());
    vista->fijarAnclaDeLaSalida(QRectF(700, 40, 160, 26));
    hijo<QAbstractButton>("pildoraDeSalida")->click();
    EXPECT_EQ(registro.menus, std::vector<std::string>{"700.000000 derecha"});
}

TEST_F(ConVentana, ElMenuDeSalidasPorOmision) {
    // The program's opener: 372 wide, its right edge on the pill's, the group let go.
    vista = std::make_unique<VentanaPrincipal>(*facade);
    vista->resize(980, 660);
    facade->fijarGrupoEnEdicion(GrupoDeCanales::izquierdo);
    // The anchor is in screen coordinates. Its right edge falls at left + 660 and the panel is 372
    // wide, so the panel starts at left + 288 and has room without being pushed in from the edge.
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    const QRectF ancla(pantalla.left() + 500, pantalla.top() + 40, 160, 26);
    vista->fijarAnclaDeLaSalida(ancla);
    hijo<QAbstractButton>("pildoraDeSalida")->click();
    EXPECT_EQ(facade->grupoEnEdicion(), std::nullopt);
    EXPECT_EQ(facade->menu(), Menu::Cual::salida);
    QWidget* panel = MenuFlotante::compartido().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 372);
    EXPECT_NEAR(panel->geometry().right() + 1, ancla.right(), 1.0);
    // The floating menu is a shared object that this window does not own, so it is closed here and
    // does not stay open for later tests.
    MenuFlotante::compartido().cerrar();
}

TEST_F(ConVentana, Ajustes) {
    crear();
    std::vector<std::string> orden;
    // The hook reads the requested section at the moment it is called, which proves that the
    // section is set before the settings window is opened.
    facade->abrirLaVentanaDeAjustes = [&] {
        orden.push_back(facade->seccionDeAjustesPedida() == VentanaAjustes::Seccion::general ? "general" : "otra");
    };
    auto* engranaje = hijo<EqBoton>("ajustes");
    EXPECT_EQ(engranaje->accessibleName(), "Ajustes");
    engranaje->click();
    EXPECT_EQ(orden, std::vector<std::string>{"general"});
    // The hook refers to the local `orden` and the facade outlives it, so it is replaced before
    // the test returns.
    facade->abrirLaVentanaDeAjustes = [] {};
}

TEST_F(ConVentana, BarraChica) {
    crear();
    vista->show();
    // Asks for the form directly; the view itself is still 980x660 until the resize further down.
    vista->elegirForma({700, 500});
    asentar();
    QWidget* barra = vista->barra();
    EXPECT_EQ(barra->height(), 38);
    EXPECT_EQ(barra->layout()->contentsMargins(), QMargins(12, 0, 12, 0));
    EXPECT_EQ(barra->layout()->spacing(), 10);
    EXPECT_EQ(hijo("titulo")->accessibleName(), VentanaPrincipal::tituloChico(Forma::consola, QString::fromStdString(facade->nombreVisible())));
    EXPECT_EQ(VentanaPrincipal::tituloChico(Forma::consola, "Música"), "Zunar · Música");
    EXPECT_EQ(VentanaPrincipal::tituloChico(Forma::regleta, "Música"), "Zunar");
    EXPECT_EQ(hijo("pildoraDeFalla"), nullptr);
    facade->fijarFallaDelMotor(std::string("falla"));
    asentar();
    auto* falla = hijo<QAbstractButton>("pildoraDeFalla");
    ASSERT_NE(falla, nullptr);
    // In the small bar the pill has no help text, whereas in the full bar its help is the failure
    // itself.
    EXPECT_TRUE(falla->toolTip().isEmpty());
    // A long name is cut to the room there is.
    vista->resize(430, 400);
    // The resize is laid out through events; before them the title would still have its old width.
    QCoreApplication::processEvents();
    EXPECT_LE(hijo("titulo")->geometry().right(), falla->x());
}

// A picture of the window is its inside: the desktop draws the frame and its buttons, so the
// picture draws none (no red, amber or green circle in the bar), and its gaps do not drag.
TEST_F(ConVentana, RetratoSinBotonesDeVentanaYHuecos) {
    // Raised before `crear()`, because the bar is built differently for a picture.
    Retratos::fijarEnCurso(true);
    crear();
    EXPECT_EQ(hijo("circulos"), nullptr);
    for (QWidget* h : vista->findChildren<QWidget*>(QStringLiteral("hueco")))
        EXPECT_EQ(h->metaObject()->className(), std::string("QWidget"));
    const QImage imagen = pruebas::retratar(*vista, QStringLiteral("ventana-retrato"));
    // Row 26 is the middle of the 52-pixel bar, where round window buttons would be at their
    // widest; the first 120 columns cover its left end.
    for (const Color& c : {Fichas::rojo, Fichas::amarillo, Fichas::verde})
        for (int x = 0; x < 120; ++x)
            EXPECT_FALSE(pruebas::parecido(imagen.pixelColor(x, 26), c.en(vista.get()))) << x;
}

// Takes the window through its states one after another on the same view, so each picture also
// depends on the change from the one before having been cleaned up by `asentar()`.
TEST_F(ConVentana, Retratos) {
    Retratos::fijarEnCurso(true);
    facade->fijarMedidoALaFuerza(false);
    crear();
    pruebas::retratar(*vista, QStringLiteral("ventana-completa"));
    facade->fijarMedidoALaFuerza(true);
    asentar();
    pruebas::retratar(*vista, QStringLiteral("ventana-medida"));
    facade->fijarFallaDelMotor(std::string("No se pudo abrir la salida"));
    asentar();
    pruebas::retratar(*vista, QStringLiteral("ventana-falla"));
    facade->fijarFallaDelMotor(std::nullopt);
    // The form is asked for and the view is resized to the same size, so the picture has both the
    // pieces and the proportions of that form.
    vista->elegirForma({859, 700});
    vista->resize(859, 700);
    asentar();
    pruebas::retratar(*vista, QStringLiteral("ventana-consola"));
    vista->elegirForma({900, 239});
    vista->resize(900, 239);
    asentar();
    pruebas::retratar(*vista, QStringLiteral("ventana-regleta"));
    vista->elegirForma({980, 660});
    vista->resize(980, 660);
    facade->fijarDialogo(Dialogo::Cual::permisoDeAudio);
    asentar();
    pruebas::retratar(*vista, QStringLiteral("ventana-dialogo"));
    // The dialog from the picture before is still set; the sheet takes its place here.
    facade->fijarHoja(Hoja::Cual::de(Hoja::Cual::Tipo::guardarPreset));
    asentar();
    const QImage hoja = pruebas::retratar(*vista, QStringLiteral("ventana-hoja"));
    // The dim is black at 0.4 over the window colour.
    const QColor fondo = Fichas::ventanaSolida.en(vista.get());
    // Black at 0.4 leaves 0.6 of every channel: one at 0.50 becomes 0.30. The point is at the left
    // edge, off the card, and the last argument gives a little room for rounding.
    EXPECT_TRUE(pruebas::parecido(hoja.pixelColor(5, 300), QColor::fromRgbF(fondo.redF() * 0.6f, fondo.greenF() * 0.6f, fondo.blueF() * 0.6f), 2));
}

// The pills in the bar sit inside a click target; their text keeps the pill's own colour.
TEST_F(ConVentana, PildorasDeLaBarraConSuColor) {
    Retratos::fijarEnCurso(true);
    crear();
    const struct {
        bool falla;
        const char* pildora;
        Color color;
    } casos[] = {{false, "pildoraDeSalida", Fichas::texto2}, {true, "pildoraDeFalla", Fichas::ambar}};
    for (const auto& c : casos) {
        // The failure decides which of the two pills is in the bar, so setting or clearing it
        // swaps them.
        facade->fijarFallaDelMotor(c.falla ? std::optional<std::string>("falla") : std::nullopt);
        asentar();
        const QImage imagen = pruebas::retratar(*vista, QStringLiteral("ventana-") + QLatin1String(c.pildora));
        auto* rotulo = hijo(c.pildora)->findChild<QLabel*>();
        ASSERT_NE(rotulo, nullptr) << c.pildora;
        // The label sits inside the pill, so its corner is mapped to the window's coordinates,
        // which are the ones the picture is read in.
        const QRect r(rotulo->mapTo(vista.get(), QPoint()), rotulo->size());
        // Smoothed glyph edges blend into the lighter background, so the darkest pixel in the
        // label is the one nearest to the text's full colour. Starting from white lets any darker
        // pixel replace it.
        QColor masOscuro = Qt::white;
        // `bottom()` and `right()` are the last pixels inside the rectangle, hence the inclusive
        // loops.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (imagen.pixelColor(x, y).lightness() < masOscuro.lightness()) masOscuro = imagen.pixelColor(x, y);
        EXPECT_TRUE(pruebas::parecido(masOscuro, c.color.en(vista.get()))) << c.pildora << " " << masOscuro.name().toStdString();
    }
}

}  // namespace
}  // namespace zunar
