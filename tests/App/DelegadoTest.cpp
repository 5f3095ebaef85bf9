// The start-up order and its delayed steps, on a manual clock with recording fakes in place of
// the services the shell calls.
#include "App/BarraDeMenu.h"
#include "App/Delegado.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Presencia.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/RelojManual.h"
#include "apoyo/Esperas.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace zunar;

namespace {

// Each test runs the delegate's start on a manual clock and then checks two lists: the step names
// the delegate keeps in pasos(), and registro, where each fake service writes a word when it is
// called. The two differ on purpose, because a step can be listed at launch while its service is
// due seconds later. The fakes write to the fixture, so a delegate must not outlive its test.
// Preferences and report files are stored outside the fixture, which is why they are wiped before
// and after each test.
class Arranque : public ::testing::Test {
protected:
    // The clock goes in before a test builds its delegate, so the delays scheduled at launch land
    // on it and move only with avanzar.
    void SetUp() override {
        Reloj::usar(&reloj);
        Sistema::fijarArgumentos(std::vector<std::string>{"Zunar"});
        limpiar();
    }
    // Runs after the test body, when its local delegates are gone, and before the members are
    // destroyed, so the global clock pointer is withdrawn while reloj still exists.
    void TearDown() override {
        Reloj::usar(nullptr);
        Sistema::fijarArgumentos(std::nullopt);
        limpiar();
    }
    // Static and safe to repeat: the consent table calls it between cases as well. The error_code
    // overloads keep a failed removal from throwing, and a file that is not there is no error.
    static void limpiar() {
        for (const char* k :
             {Informes::claveActivo, Informes::clavePreguntado, Presencia::clavePreguntado, Presencia::claveDias})
            Preferencias::estandar().quitar(k);
        std::error_code e;
        std::filesystem::remove(Informes::rutaDelUltimoFallo(), e);
        std::filesystem::remove(Informes::sucesos(), e);
    }

    Delegado::Servicios servicios(std::vector<std::string> argumentos = {"Zunar"}) {
        Delegado::Servicios s;
        s.armarInformes = [this] { registro.push_back("armar"); };
        s.pruebas = [this] {
            registro.push_back("pruebas");
            // Read when the step runs, not when the services are built, so a test may set
            // conEscenario at any point before launch. True makes the launch return false right
            // after this step.
            return conEscenario;
        };
        s.aplicarElTema = [this] { registro.push_back("tema"); };
        s.enviarPendientes = [this] { registro.push_back("enviar"); };
        s.alArrancarPresencia = [this] { registro.push_back("presencia"); };
        s.despertar = [this](ZunarFacade&) { registro.push_back("despertar"); };
        s.arrancarActualizador = [this] { registro.push_back("actualizador"); };
        // These are the switches the delegate reads, such as --ventana. The process-wide arguments
        // set through Sistema::fijarArgumentos are separate, and the no-audio tests change only
        // those.
        s.argumentos = std::move(argumentos);
        return s;
    }
    std::unique_ptr<Delegado> delegado(std::vector<std::string> argumentos = {"Zunar"}) {
        return std::make_unique<Delegado>(std::make_unique<ZunarFacade>(Almacen::compartido()),
                                          servicios(std::move(argumentos)));
    }

    RelojManual reloj;
    std::vector<std::string> registro;
    bool conEscenario = false;
};

TEST_F(Arranque, LosPasosVanEnSuOrdenYLosDiferidosALos2YLos3Segundos) {
    auto d = delegado();
    ASSERT_TRUE(d->applicationDidFinishLaunching());
    // "presencia" is already a step here although its service has not run: the next check finds
    // only the three services called during launch itself.
    EXPECT_EQ(d->pasos(),
              (std::vector<std::string>{"informes", "pruebas", "tema", "instancia", "restaurar", "ventanas", "barra", "puente",
                                        "teclas", "consentimiento", "presencia", "interruptores", "coordinador"}));
    EXPECT_EQ(registro, (std::vector<std::string>{"armar", "pruebas", "tema"}));
    ASSERT_NE(d->ventanas(), nullptr);
    ASSERT_NE(d->barra(), nullptr);
    EXPECT_FALSE(d->barra()->ultimaLlaveDelIcono().empty());
    EXPECT_EQ(d->ventanas()->principal(), nullptr);  // no window without a switch

    // Each delay is tested from both sides: 1.999 s must add nothing and the next 0.001 s
    // completes 2 s. The same pair then goes from 2.999 s to 3 s.
    reloj.avanzar(1.999);
    EXPECT_EQ(registro.size(), 3u);
    reloj.avanzar(0.001);
    EXPECT_EQ(registro, (std::vector<std::string>{"armar", "pruebas", "tema", "despertar", "actualizador"}));
    reloj.avanzar(0.999);
    EXPECT_EQ(registro.size(), 5u);
    reloj.avanzar(0.001);
    EXPECT_EQ(registro.back(), "presencia");
    // The hourly usage-count check.
    registro.clear();
    // The clock stands at 3 s, so this moves it to 3599.999 s. The hour therefore counts from
    // launch and not from the first call at 3 s, and the next one falls at 7200 s.
    reloj.avanzar(3600.0 - 3.0 - 0.001);
    EXPECT_TRUE(registro.empty());
    reloj.avanzar(0.001);
    EXPECT_EQ(registro, (std::vector<std::string>{"presencia"}));
    reloj.avanzar(3600.0);
    EXPECT_EQ(registro.size(), 2u);
}

TEST_F(Arranque, SinBandejaAbreLaVentanaYDiceComoVolver) {
    // When the tray host comes: at once, a second in (a desktop still starting), or never.
    for (const double llega : {0.0, 1.0, -1.0}) {
        SCOPED_TRACE(llega);
        auto s = servicios();
        // The clock is not reset between cases, so the tray's arrival is measured from this case's
        // own start.
        const auto inicio = reloj.monotono();
        s.hayBandeja = [this, llega, inicio] {
            // With llega at 0 the tray is there at the first look, with 1 it answers from one
            // second on, and with -1 the first condition keeps it false for good.
            return llega >= 0 && reloj.monotono() - inicio >= Reloj::aDuracion(llega);
        };
        Delegado d(std::make_unique<ZunarFacade>(Almacen::compartido()), std::move(s));
        ASSERT_TRUE(d.applicationDidFinishLaunching());
        // Nothing opens while the tray may still come.
        reloj.avanzar(Delegado::kEsperaDeLaBandeja - 0.01);
        EXPECT_EQ(d.ventanas()->principal(), nullptr);
        // Ends 0.01 s past the waiting limit, just after the last moment at which nothing may
        // open.
        reloj.avanzar(0.02);
        if (llega >= 0) {
            EXPECT_EQ(d.ventanas()->principal(), nullptr);
            EXPECT_EQ(d.ventanas()->aviso(), nullptr);
            continue;
        }
        EXPECT_NE(std::find(d.pasos().begin(), d.pasos().end(), "sinBandeja"), d.pasos().end());
        QWidget* ventana = d.ventanas()->principal();
        ASSERT_NE(ventana, nullptr);
        EXPECT_TRUE(ventana->isVisible());
        auto* aviso = qobject_cast<QLabel*>(d.ventanas()->aviso());
        ASSERT_NE(aviso, nullptr);
        EXPECT_TRUE(aviso->isVisible());
        EXPECT_EQ(aviso->text(), Delegado::avisoSinBandeja());
        // The screen has room under the window: the note sits there, whole, covering none of it
        // (where it goes in every case: ConVentanas.ElAvisoNoTapaLaVentana).
        EXPECT_TRUE(aviso->isWindow());
        // The frame geometry counts the window manager's title bar and borders too, so the note
        // may not cover those either.
        EXPECT_FALSE(aviso->geometry().intersects(ventana->frameGeometry())) << aviso->geometry().y();
        // Wrapped text needs more height the narrower the label is. At its actual width the note
        // must be at least that tall, or lines would be cut.
        EXPECT_GE(aviso->height(), aviso->heightForWidth(aviso->width()));
        pruebas::retratar(*ventana, QStringLiteral("ventana-sin-bandeja"));
        // Said once: the check is over.
        reloj.avanzar(10.0);
        EXPECT_EQ(std::count(d.pasos().begin(), d.pasos().end(), "sinBandeja"), 1);
        // A click puts it away.
        QTest::mouseClick(aviso, Qt::LeftButton);
        EXPECT_FALSE(aviso->isVisible());
        ventana->close();
    }
}

// The first window shows the stored state from its first frame, before the coordinator wakes:
// no sample output, application, call or profile origin.
TEST_F(Arranque, LaPrimeraVentanaMuestraLoGuardadoYNadaDeMuestra) {
    Almacen& almacen = Almacen::compartido();
    // The store is shared by the whole process, so the curve found here is put back at the end for
    // the tests that follow.
    const auto curvaAntes = almacen.curva();
    std::vector<double> guardada(32, 0.0);
    // Two uneven values at distant positions, so neither a flat curve nor a sample one could pass
    // for the stored one.
    guardada[3] = 4.5;
    guardada[20] = -3.0;
    almacen.fijarCurva(guardada);
    auto d = delegado({"Zunar", "--ventana"});
    ASSERT_TRUE(d->applicationDidFinishLaunching());
    ASSERT_NE(d->ventanas()->principal(), nullptr);
    EXPECT_TRUE(d->ventanas()->principal()->isVisible());
    const ZunarFacade& f = d->facade();
    EXPECT_EQ(f.sistema(), nullptr);  // not woken yet
    EXPECT_EQ(f.ganancias(), guardada);
    EXPECT_EQ(f.origen(), OrigenDelPerfil::guardado());
    EXPECT_EQ(f.salida(), "");
    EXPECT_EQ(f.appSonando(), std::nullopt);
    EXPECT_FALSE(f.enLlamada());
    EXPECT_EQ(f.medicionDeLaSalida(), std::nullopt);
    pruebas::retratar(*d->ventanas()->principal(), QStringLiteral("ventana-primer-cuadro"));
    d->ventanas()->principal()->close();
    almacen.fijarCurva(curvaAntes);
}

TEST_F(Arranque, UnEscenarioTerminaTrasLasPruebas) {
    conEscenario = true;
    auto d = delegado();
    EXPECT_FALSE(d->applicationDidFinishLaunching());
    EXPECT_EQ(d->pasos().back(), "pruebas");
    EXPECT_EQ(d->ventanas(), nullptr);
    // The launch stopped before scheduling anything: no delayed step may remain to run without
    // windows.
    EXPECT_EQ(reloj.pendientes(), 0u);
}

// A test holding the coordinator back: it comes at the first look after it is let in, once.
TEST_F(Arranque, UnCoordinadorRetenidoLlegaAlSoltarlo) {
    // Declared before the delegate because the service holds a reference to it and looks at it
    // again on later turns of the clock.
    bool retenido = true;
    auto s = servicios();
    s.retenerElCoordinador = [&] { return retenido; };
    Delegado d(std::make_unique<ZunarFacade>(Almacen::compartido()), std::move(s));
    ASSERT_TRUE(d.applicationDidFinishLaunching());
    reloj.avanzar(Delegado::kEsperaDelCoordinador);
    reloj.avanzar(10.0);
    EXPECT_EQ(std::count(registro.begin(), registro.end(), "despertar"), 0);
    // The hold is looked at repeatedly during those ten seconds, but the step is noted a single
    // time.
    EXPECT_EQ(std::count(d.pasos().begin(), d.pasos().end(), "retenido"), 1);
    retenido = false;
    // One interval between looks is enough to reach the next one, wherever in the interval the
    // hold was lifted.
    reloj.avanzar(Delegado::kMientrasSeRetiene);
    EXPECT_EQ(std::count(registro.begin(), registro.end(), "despertar"), 1);
    EXPECT_EQ(std::count(registro.begin(), registro.end(), "actualizador"), 1);
    reloj.avanzar(10.0);
    EXPECT_EQ(std::count(registro.begin(), registro.end(), "despertar"), 1);
}

TEST_F(Arranque, SinAudioNoSeArrancaElActualizador) {
    Sistema::fijarArgumentos(std::vector<std::string>{"Zunar", "--foto", "/tmp/x.png"});
    auto d = delegado();
    ASSERT_TRUE(d->applicationDidFinishLaunching());
    reloj.avanzar(2.0);
    // The clock is at the 2 s mark, where a normal start calls both services. Here the coordinator
    // wakes and the updater is left out.
    EXPECT_EQ(registro, (std::vector<std::string>{"armar", "pruebas", "tema", "despertar"}));
}

TEST_F(Arranque, VentanaYAjustesAbrenAmbasYLosAjustesDespues) {
    // The switches are given in the reverse of the expected opening order, so the order must come
    // from the delegate and not from the command line.
    auto d = delegado({"Zunar", "--ajustes", "--ventana"});
    ASSERT_TRUE(d->applicationDidFinishLaunching());
    QWidget* principal = d->ventanas()->principal();
    QWidget* ajustes = d->ventanas()->ajustes();
    ASSERT_NE(principal, nullptr);
    ASSERT_NE(ajustes, nullptr);
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(ajustes->isVisible());
    // The settings window opened second, so it is the one in front.
    EXPECT_TRUE(pruebas::esperarEventos([&] { return QApplication::activeWindow() == ajustes; }));
    // The controller's open-window action reaches the window manager.
    principal->close();
    // The same pointer is checked afterwards: closing only hides the main window, and opening it
    // again shows that same object.
    d->facade().abrirVentana();
    EXPECT_TRUE(principal->isVisible());
}

TEST_F(Arranque, UnaSegundaCopiaTerminaYLaPrimeraAbreSuVentana) {
    auto primera = delegado();
    ASSERT_TRUE(primera->applicationDidFinishLaunching());
    auto segunda = delegado({"Zunar", "--ventana"});
    EXPECT_FALSE(segunda->applicationDidFinishLaunching());
    // The start ends at the instance step, which comes before the windows and the menu bar, so
    // both stay null.
    EXPECT_EQ(segunda->pasos().back(), "instancia");
    EXPECT_EQ(segunda->ventanas(), nullptr);
    EXPECT_EQ(segunda->barra(), nullptr);
    // The request reaches the first copy through the event loop, so it is waited for. That copy
    // started without a window switch, hence the null check before asking whether it is visible.
    EXPECT_TRUE(pruebas::esperarEventos(
        [&] { return primera->ventanas()->principal() != nullptr && primera->ventanas()->principal()->isVisible(); }));
    // In a no-audio mode the start goes on beside the running copy.
    Sistema::fijarArgumentos(std::vector<std::string>{"Zunar", "--foto", "/tmp/x.png"});
    auto foto = delegado();
    EXPECT_TRUE(foto->applicationDidFinishLaunching());
}

// One consent case: what is stored and on disk before +3.0 s, and what must follow.
struct Consentimiento {
    const char* nombre;
    // Empty means the key is not stored at all, which differs from a stored false: only then has
    // the user not answered.
    std::optional<bool> activo;
    std::optional<bool> preguntado;
    bool fallo;
    // Empty means no events file, while an empty string means a file with nothing in it. Neither
    // one alone brings up the reports dialog.
    std::optional<std::string> sucesos;
    std::optional<std::int64_t> dias;
    std::optional<Dialogo::Cual> yaMostrado;
    bool envia;
    std::optional<Dialogo::Cual> dialogo;
};

TEST_F(Arranque, ElConsentimientoALos3Segundos) {
    using D = Dialogo::Cual;
    // The rows fix the precedence. A dialog already showing stays. Otherwise a crash or non-empty
    // events ask about reports, unless that was answered or sending is active. Only when reports
    // have nothing to ask does the day count matter: two days ask nothing, three bring up the
    // presence dialog. With sending active and 5 days stored, the reports go out and the presence
    // question still appears.
    const Consentimiento casos[] = {
        {"activo envía sin diálogo", true, std::nullopt, true, std::nullopt, 5, std::nullopt, true, D::presencia},
        {"activo y nada más", true, std::nullopt, true, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt},
        {"nunca preguntado con fallo", std::nullopt, std::nullopt, true, std::nullopt, 5, std::nullopt, false,
         D::informes},
        {"ya preguntado con fallo", false, true, true, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt},
        {"sucesos vacío", std::nullopt, std::nullopt, false, std::string(), std::nullopt, std::nullopt, false,
         std::nullopt},
        {"sucesos vacío, tres días", std::nullopt, std::nullopt, false, std::string(), 3, std::nullopt, false,
         D::presencia},
        {"sucesos con algo", std::nullopt, std::nullopt, false, std::string("x"), std::nullopt, std::nullopt, false,
         D::informes},
        {"dos días", std::nullopt, std::nullopt, false, std::nullopt, 2, std::nullopt, false, std::nullopt},
        {"tres días", std::nullopt, std::nullopt, false, std::nullopt, 3, std::nullopt, false, D::presencia},
        {"tres días ya preguntado", std::nullopt, std::nullopt, false, std::nullopt, 3, std::nullopt, false,
         std::nullopt},
        {"otro diálogo a la vista", std::nullopt, std::nullopt, true, std::nullopt, 3, D::permisoNegado, false,
         D::permisoNegado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        limpiar();
        auto& p = Preferencias::estandar();
        if (c.activo) p.fijarBooleano(Informes::claveActivo, *c.activo);
        if (c.preguntado) p.fijarBooleano(Informes::clavePreguntado, *c.preguntado);
        // The table has no column for this key, so the row is picked by its name. The text must
        // match the row exactly, since its other inputs equal those of the plain three-day row.
        if (std::string(c.nombre) == "tres días ya preguntado") p.fijarBooleano(Presencia::clavePreguntado, true);
        if (c.dias) p.fijarEntero(Presencia::claveDias, *c.dias);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the consent step reads it.
        if (c.fallo) std::ofstream(Informes::rutaDelUltimoFallo()) << "zunar 0.1.0 · linux 6.1.0 · senal 11\n";
        if (c.sucesos) std::ofstream(Informes::sucesos()) << *c.sucesos;

        auto facade = std::make_unique<ZunarFacade>(Almacen::compartido());
        if (c.yaMostrado) facade->fijarDialogo(*c.yaMostrado);
        registro.clear();
        // Called directly, without a delegate or the clock: the 3 s delay is covered by the
        // start-up order test.
        Delegado::pedirConsentimiento(facade.get(), servicios());
        EXPECT_EQ(std::count(registro.begin(), registro.end(), "enviar"), c.envia ? 1 : 0);
        // The presence service is called once in every case, whatever the dialog or the reports
        // do.
        EXPECT_EQ(std::count(registro.begin(), registro.end(), "presencia"), 1);
        EXPECT_EQ(facade->dialogo(), c.dialogo);
    }
}

TEST_F(Arranque, SinControladorNoHayConsentimientoNiCuentaDeDias) {
    // Five days and a crash file would each be reason for a dialog, so silence later can only come
    // from the controller being gone.
    Preferencias::estandar().fijarEntero(Presencia::claveDias, 5);
    std::ofstream(Informes::rutaDelUltimoFallo()) << "fallo\n";
    auto d = delegado();
    ASSERT_TRUE(d->applicationDidFinishLaunching());
    reloj.avanzar(1.0);
    d.reset();  // the controller goes with its delegate
    registro.clear();
    // Goes from 1 s to 6 s, past both the 2 s and 3 s marks. Nothing may run, and the hourly check
    // must be gone from the clock too.
    reloj.avanzar(5.0);
    EXPECT_TRUE(registro.empty());
    EXPECT_EQ(reloj.pendientes(), 0u);
}

}  // namespace
