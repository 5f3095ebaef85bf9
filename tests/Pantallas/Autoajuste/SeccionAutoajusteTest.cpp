/*
 * Drives the measuring section as a user would and reads back what it shows, over a simulated
 * audio system and a clock that the tests move by hand. A measuring state, a stored curve or a
 * click goes into the tab, and the checks look at its step, the texts its widgets expose as
 * accessible names, and what reached the controller and the store. The fixtures build on one
 * another: the base opens the tab, and others add a finished result, the result screen, the rail
 * of saved measurements and the device lists. Devices must be in place before the tab is opened,
 * and the event loop has to run after a change before rebuilt widgets are read. Rules that need no
 * window, such as placing a list or decaying a meter, are tested through static functions.
 */
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"

#include "Dominio/Banda.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/Permisos.h"
#include "Pantallas/Autoajuste/InsigniaDePaso.h"
#include "Pantallas/Autoajuste/ModuloCuarto.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Plataforma/Preferencias.h"
#include "Pantallas/Autoajuste/EqMedicion.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/Fichas.h"

#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Esperas.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <QDateTime>
#include <QLocale>

#include <chrono>
#include <cmath>

namespace zunar {
namespace {

using PasoDeTab = SeccionAutoajuste::Paso;
using EstadoDeMedicion = Medicion::Estado;
using SimDelTab = SistemaDeAudioSimulado;

// Gives each test a controller, a store and a clock of its own, but no tab: a test opens that
// itself once devices and preferences are as it needs them. The simulated audio system is optional
// too, and `sistema` stays null in tests that never call mundo().
class SeccionAutoajustePrueba : public pruebas::ConControlador<pruebas::ConRelojManual> {
protected:
    void SetUp() override {
        ConRelojManual::SetUp();
        abrirControlador("autoajuste.json");
        // These preferences and the permission live in shared instances that outlast the fixture.
        // They are reset here as well as in TearDown, so a test starts as a first use whatever ran
        // before it.
        Preferencias::estandar().quitar(SeccionAutoajuste::kClaveDePasosVistos);
        Preferencias::estandar().quitar(Medicion::kClaveDelTope);
        Permisos::compartido().fijarMicrofono(Permisos::Estado::sinDecidir);
    }
    void TearDown() override {
        // The tab goes first because it may be holding an audio procedure open; the count that
        // follows then proves that destroying it released the device. Only after that is the
        // simulated system taken out.
        tab.reset();
        if (sistema) {
            EXPECT_EQ(sistema->procedimientosVivos(), 0);
            SistemaDeAudio::instalar(anterior);
        }
        Preferencias::estandar().quitar(SeccionAutoajuste::kClaveDePasosVistos);
        Preferencias::estandar().quitar(Medicion::kClaveDelTope);
        Permisos::compartido().fijarMicrofono(Permisos::Estado::sinDecidir);
        ConRelojManual::TearDown();
    }
    // An input has one input channel, no outputs and no volume controls. The emptied lists matter
    // because a device starts out with the volume elements of an output.
    static SimDelTab::Aparato entrada(const char* uid, const char* nombre) {
        SimDelTab::Aparato mic;
        mic.uid = uid;
        mic.nombre = nombre;
        mic.salidas = 0;
        mic.entradas = 1;
        mic.elementosDeVolumen.clear();
        mic.volumenes.clear();
        return mic;
    }
    // Speakers (the default), headphones and the given inputs.
    void mundo(std::vector<SimDelTab::Aparato> entradas) {
        // Has to run before abrir() when a test depends on devices. The inputs are moved in after
        // the two outputs and keep the order given, which is the order the microphone list shows
        // later.
        SimDelTab::Mundo m;
        SimDelTab::Aparato altavoces;
        altavoces.uid = "altavoces";
        altavoces.nombre = "Altavoces integrados";
        SimDelTab::Aparato audifonos;
        audifonos.uid = "audifonos";
        audifonos.nombre = "Audífonos USB";
        m.aparatos = {altavoces, audifonos};
        for (auto& e : entradas) m.aparatos.push_back(std::move(e));
        m.salidaPredeterminada = "altavoces";
        // This grants the microphone inside the simulated system. It is separate from
        // Permisos::compartido(), which SetUp leaves undecided, so a test can refuse it there
        // while the devices themselves would answer.
        m.microfono = SimDelTab::Permiso::concedido;
        sistema = std::make_shared<SimDelTab>(std::move(m), SimDelTab::Reloj::manual);
        anterior = SistemaDeAudio::instalar(sistema);
    }
    SistemaDeAudio::IdDeObjeto id(const char* uid) const { return sistema->aparatoDeUID(uid); }
    void abrir(PasoDeTab paso = PasoDeTab::antes, bool mostrar = false) {
        // Without this the new tab would be built while the old one was still alive, and two of
        // them would follow the same controller for a moment.
        tab.reset();
        tab = std::make_unique<SeccionAutoajuste>(*facade, paso);
        // A fixed size and the dark look keep the captured images and the pixel checks comparable
        // between runs. Tests that need real geometry or a running meter pass mostrar, since those
        // depend on the tab being shown.
        tab->resize(980, 560);
        AspectoDeVentana::fijar(tab.get(), Aspecto::oscuro);
        if (mostrar) tab->show();
    }
    template <class T = QWidget>
    T* hijo(const QString& nombre, QWidget* dentro = nullptr) const {
        // Searches the whole tree below the starting widget and returns the first one with that
        // name that is also a T, or null. Replaced widgets can still be in the tree for a while,
        // so tests that rebuild a screen use the helpers that filter by visibility.
        for (QWidget* h : (dentro ? dentro : tab.get())->findChildren<QWidget*>(nombre))
            if (auto* t = dynamic_cast<T*>(h)) return t;
        return nullptr;
    }
    QString tituloDeLaTarjeta() const {
        auto* tarjeta = hijo(QStringLiteral("tarjetaPrincipal"));
        // More than one page can hold a widget named "titulo", so the one wanted is not hidden
        // itself and has a visible container two levels up. isVisibleTo() answers for a tab that
        // was never shown, which isVisible() would not. The fallback text makes a failed
        // comparison readable.
        for (QWidget* t : tarjeta->findChildren<QWidget*>(QStringLiteral("titulo")))
            if (!t->isHidden() && t->parentWidget()->parentWidget()->isVisibleTo(tab.get())) return t->accessibleName();
        return QStringLiteral("(sin título)");
    }
    QAbstractButton* paso(int n) const { return hijo<QAbstractButton>(QStringLiteral("paso%1").arg(n)); }

    std::shared_ptr<SimDelTab> sistema;
    std::shared_ptr<SistemaDeAudio> anterior;
    std::unique_ptr<SeccionAutoajuste> tab;
};

TEST_F(SeccionAutoajustePrueba, SigueAlMedidorHastaSuPantalla) {
    abrir();
    using C = EstadoDeMedicion::Caso;
    struct Caso {
        EstadoDeMedicion estado;
        PasoDeTab paso;
        const char* titulo;
    };
    // Each row pairs a state of the measurement with the screen and title it must lead to.
    // Position 2 is to the left and position 3 to the right, and the failure and "something is
    // playing" states carry their text into the step, which the comparison of whole steps checks
    // as well.
    const Caso casos[] = {
        {EstadoDeMedicion::midiendo(2, 0.4), PasoDeTab::midiendo(2), "Quédate quieto y no hables"},
        {EstadoDeMedicion::entrePosiciones(3), PasoDeTab::cambiaPosicion(3), "Muévete medio metro a la derecha"},
        {EstadoDeMedicion::entrePosiciones(2), PasoDeTab::cambiaPosicion(2), "Muévete medio metro a la izquierda"},
        {EstadoDeMedicion::fallo(Medicion::Motivo::muchoRuido, "t"),
         PasoDeTab::fallo(Medicion::Motivo::muchoRuido, QStringLiteral("t")), "Hay mucho ruido"},
        {EstadoDeMedicion::fallo(Medicion::Motivo::sinMicrofono, "t"),
         PasoDeTab::fallo(Medicion::Motivo::sinMicrofono, QStringLiteral("t")), "No hay micrófono"},
        {EstadoDeMedicion::fallo(Medicion::Motivo::microfonoMudo, "t"),
         PasoDeTab::fallo(Medicion::Motivo::microfonoMudo, QStringLiteral("t")), "No te oigo"},
        {EstadoDeMedicion::fallo(Medicion::Motivo::sinSalida, "t"),
         PasoDeTab::fallo(Medicion::Motivo::sinSalida, QStringLiteral("t")), "No pude sacar el sonido"},
        {EstadoDeMedicion::fallo(Medicion::Motivo::sinBocinas, "t"),
         PasoDeTab::fallo(Medicion::Motivo::sinBocinas, QStringLiteral("t")), "No oigo tus bocinas"},
        {EstadoDeMedicion::hayAlgoSonando("Música"), PasoDeTab::hayAlgoSonando(QStringLiteral("Música")),
         "Está sonando Música"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        // Back to the start before each state, so that a row can't pass on the screen left by the
        // one before.
        tab->fijarPaso(PasoDeTab::antes);
        tab->seguirAlMedidor(c.estado);
        EXPECT_EQ(tab->paso(), c.paso);
        EXPECT_EQ(tituloDeLaTarjeta(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(tab->pasoDelAsistente(), 4);
    }
    // Stages that keep whatever screen is up.
    tab->fijarPaso(PasoDeTab::midiendo(1));
    // These stages come up during a run without a screen of their own. If one of them changed the
    // step, the position being measured would disappear from view.
    for (C caso : {C::oyendoElSilencio, C::buscandoElNivel, C::quieta, C::pidiendoPermiso}) {
        tab->seguirAlMedidor(EstadoDeMedicion::de(caso));
        EXPECT_EQ(tab->paso(), PasoDeTab::midiendo(1)) << EstadoDeMedicion::de(caso).describir();
    }
    tab->seguirAlMedidor(EstadoDeMedicion::de(C::lista));
    EXPECT_EQ(tab->paso(), PasoDeTab::resultado);
    EXPECT_TRUE(hijo(QStringLiteral("resultado"))->isVisibleTo(tab.get()));
    EXPECT_FALSE(hijo(QStringLiteral("asistente"))->isVisibleTo(tab.get()));
}

TEST_F(SeccionAutoajustePrueba, SinPermisoPideElPanelYVuelveAlAsistente) {
    abrir(PasoDeTab::midiendo(1));
    tab->seguirAlMedidor(EstadoDeMedicion::de(EstadoDeMedicion::Caso::sinPermiso));
    EXPECT_EQ(facade->panelDelPermiso(), Permisos::Panel::microfono);
    EXPECT_EQ(facade->dialogo(), Dialogo::Cual::permisoNegado);
    EXPECT_EQ(tab->paso(), PasoDeTab::antes);
    // The same values again notify nobody.
    int avisos = 0;
    QObject::connect(facade.get(), &ZunarFacade::cambio, [&](ZunarFacade::Campo) { ++avisos; });
    // The step is moved away first so that the return to the start can be seen a second time. The
    // panel and the dialog already hold their values, so the controller has nothing to announce.
    tab->fijarPaso(PasoDeTab::midiendo(2));
    tab->seguirAlMedidor(EstadoDeMedicion::de(EstadoDeMedicion::Caso::sinPermiso));
    EXPECT_EQ(avisos, 0);
    EXPECT_EQ(tab->paso(), PasoDeTab::antes);
}

TEST_F(SeccionAutoajustePrueba, LaLineaDePasos) {
    abrir();
    // First use: step 1, only it enabled.
    EXPECT_EQ(tab->pasoDelAsistente(), 1);
    EXPECT_EQ(tituloDeLaTarjeta(), QStringLiteral("Equipo"));
    EXPECT_NE(hijo(QStringLiteral("medidorDeVolumen")), nullptr);
    const char* nombres[] = {"Equipo", "Permisos", "Cómo se mide", "Medir"};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(paso(n)->accessibleName(), QString::fromUtf8(nombres[n - 1]));
        // On first use the later steps are locked, so they can't be skipped from the line of
        // steps. The glow goes with the active badge: one shadow for it and none for the others.
        EXPECT_EQ(paso(n)->isEnabled(), n == 1) << n;
        auto* insignia = hijo<InsigniaDePaso>(QStringLiteral("insignia"), paso(n));
        ASSERT_NE(insignia, nullptr);
        EXPECT_EQ(insignia->size(), QSize(16, 16));
        EXPECT_EQ(insignia->activo(), n == 1);
        EXPECT_EQ(insignia->halo().sombras().size(), n == 1 ? 1U : 0U);
    }
    pruebas::retratar(*tab, QStringLiteral("autoajuste-paso-1"));
    // A step reached by the wizard's own buttons: the earlier steps are done and clickable.
    tab->fijarPasoDelAsistente(3);
    EXPECT_EQ(tituloDeLaTarjeta(), QStringLiteral("Cómo se mide"));
    EXPECT_TRUE(paso(1)->isEnabled());
    EXPECT_TRUE(paso(2)->isEnabled());
    EXPECT_FALSE(paso(4)->isEnabled());
    EXPECT_TRUE(hijo<InsigniaDePaso>(QStringLiteral("insignia"), paso(1))->hecho());
    paso(1)->click();
    EXPECT_EQ(tab->pasoDelAsistente(), 1);

    // With the steps seen, a new tab opens on step 4 and every step is clickable.
    Preferencias::estandar().fijarBooleano(SeccionAutoajuste::kClaveDePasosVistos, true);
    abrir();
    EXPECT_EQ(tab->pasoDelAsistente(), 4);
    EXPECT_EQ(tituloDeLaTarjeta(), QStringLiteral("Listo para medir"));
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(paso(n)->isEnabled()) << n;
    EXPECT_TRUE(paso(4)->isChecked());
    pruebas::retratar(*tab, QStringLiteral("autoajuste-paso-4"));
    paso(2)->click();
    EXPECT_EQ(tituloDeLaTarjeta(), QStringLiteral("Permisos"));

    // A run on screen: every step disabled, step 4 current, clicks do nothing.
    tab->fijarPaso(PasoDeTab::midiendo(2));
    EXPECT_EQ(tab->pasoDelAsistente(), 4);
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(paso(n)->isEnabled()) << n;
    paso(1)->click();
    EXPECT_EQ(tab->pasoDelAsistente(), 4);
    pruebas::retratar(*tab, QStringLiteral("autoajuste-corriendo"));
    tab->fijarPaso(PasoDeTab::fallo(Medicion::Motivo::muchoRuido, QStringLiteral("El ruido del cuarto tapa la medición.")));
    pruebas::retratar(*tab, QStringLiteral("autoajuste-fallo-ruido"));

    // Back in the wizard: a step outside 1–3 shows the ready screen.
    tab->fijarPaso(PasoDeTab::antes);
    tab->fijarPasoDelAsistente(7);
    EXPECT_EQ(tituloDeLaTarjeta(), QStringLiteral("Listo para medir"));
}

TEST_F(SeccionAutoajustePrueba, LaLineaDePosiciones) {
    QWidget marco;
    marco.resize(640, 42);
    AspectoDeVentana::fijar(&marco, Aspecto::oscuro);
    // The arguments are the current position and how many are done: 2 is active, 1 is finished and
    // 3 is still ahead. The line is static and needs no tab, just a parent that carries the dark
    // look.
    QWidget* linea = SeccionAutoajuste::lineaDePosiciones(2, 1, &marco);
    linea->resize(640, linea->height());
    const char* nombres[] = {"Donde te sientas", "Medio metro a la izquierda", "Medio metro a la derecha"};
    for (int n = 1; n <= 3; ++n) {
        auto* insignia = hijo<InsigniaDePaso>(QStringLiteral("insignia%1").arg(n), linea);
        ASSERT_NE(insignia, nullptr);
        EXPECT_EQ(insignia->activo(), n == 2) << n;
        EXPECT_EQ(insignia->hecho(), n == 1) << n;
        EXPECT_EQ(hijo(QStringLiteral("posicion%1").arg(n), linea)->accessibleName(), QString::fromUtf8(nombres[n - 1]));
    }
    const QImage imagen = pruebas::retratar(*linea, QStringLiteral("lineas-de-posiciones"));
    // The first connector joins the finished position to the current one and takes the stronger
    // colour; the second leads to a position still ahead and takes the fainter one.
    const QColor esperados[] = {Fichas::texto3.en(linea), Fichas::filete2.en(linea)};
    for (int n = 1; n <= 2; ++n) {
        auto* trazo = hijo(QStringLiteral("conector%1").arg(n), linea);
        ASSERT_NE(trazo, nullptr);
        EXPECT_GE(trazo->width(), 12);
        const QPoint centro = trazo->mapTo(linea, trazo->rect().center());
        // A translucent line over the backdrop: compare with the token laid over the same backdrop.
        QImage fondo(1, 1, QImage::Format_ARGB32_Premultiplied);
        fondo.fill(Fichas::ventanaSolida.en(linea));
        {
            // The inner block ends the painter before the pixel is read, so the blend is complete
            // by then.
            QPainter p(&fondo);
            p.fillRect(0, 0, 1, 1, esperados[n - 1]);
        }
        EXPECT_TRUE(pruebas::parecido(imagen.pixelColor(centro), fondo.pixelColor(0, 0))) << n;
    }
}

TEST_F(SeccionAutoajustePrueba, ElMicrofonoElegidoYLaSalidaActual) {
    mundo({entrada("integrado", "Micrófono integrado"), entrada("umik", "UMIK-1")});
    abrir();
    // None chosen: the best input (a measurement microphone).
    ASSERT_TRUE(tab->microfonoElegido());
    EXPECT_EQ(tab->microfonoElegido()->id, id("umik"));
    // An explicit choice wins over the better microphone. The next step picks an id that no device
    // has, as after unplugging it, and the best input takes over again instead of leaving none.
    tab->medidor().fijarEntradaElegida(id("integrado"));
    EXPECT_EQ(tab->microfonoElegido()->id, id("integrado"));
    tab->medidor().fijarEntradaElegida(9999);  // gone
    EXPECT_EQ(tab->microfonoElegido()->id, id("umik"));

    // The output: the listed one named like the controller's, else the default output.
    auto visible = [this](const char* uid, const char* nombre) {
        ZunarFacade::SalidaVisible v;
        v.id = id(uid);
        v.nombre = nombre;
        v.uid = uid;
        return v;
    };
    facade->fijarListaDeSalidas({visible("altavoces", "Altavoces integrados"), visible("audifonos", "Audífonos USB")});
    // The controller knows the output by name, so the device is looked up in the visible list.
    // "Otra" is not in that list, and the answer falls back to the system's default output.
    facade->fijarSalida("Audífonos USB");
    EXPECT_EQ(tab->salidaActual(), id("audifonos"));
    facade->fijarSalida("Otra");
    EXPECT_EQ(tab->salidaActual(), id("altavoces"));

    // The default output unreadable: 0.
    SimDelTab::Falla sinPredeterminada;
    // Makes just the reading of the default output fail. The name is still "Otra" at this point,
    // so the lookup has no other way out and must answer 0 rather than an old id.
    sinPredeterminada.operacion = SimDelTab::Operacion::leer;
    sinPredeterminada.estado = SistemaDeAudio::nope;
    sinPredeterminada.objeto = SistemaDeAudio::objetoDelSistema;
    sinPredeterminada.selector = codigo("dOut");
    sistema->inyectar(sinPredeterminada);
    EXPECT_EQ(tab->salidaActual(), 0U);
    sistema->quitarFallas();

    mundo({});
    abrir();
    EXPECT_FALSE(tab->microfonoElegido());
}

TEST_F(SeccionAutoajustePrueba, ElOidoCorreSoloEnLosPrimerosPasosConPermiso) {
    mundo({entrada("integrado", "Micrófono integrado"), entrada("umik", "UMIK-1")});
    // Not granted: never runs.
    abrir(PasoDeTab::antes, true);
    // The simulated devices would allow listening, so it is the shared permission that keeps it
    // closed here. The count of live procedures is checked next to oyendo() because the two could
    // disagree: a stop that forgets the device would still leave its procedure running.
    Permisos::compartido().fijarMicrofono(Permisos::Estado::negado);
    tab->abrirElOido();
    EXPECT_FALSE(tab->oyendo());
    EXPECT_EQ(sistema->procedimientosVivos(), 0);

    Permisos::compartido().fijarMicrofono(Permisos::Estado::concedido);
    // Opened again with the permission granted, the tab starts to listen by itself, with no call
    // to abrirElOido(), and picks the same best microphone as the measurement would.
    abrir(PasoDeTab::antes, true);
    ASSERT_EQ(tab->oyendo(), id("umik"));
    EXPECT_EQ(sistema->procedimientosVivos(), 1);
    // Another microphone: restarted on it; the same again: no restart.
    tab->medidor().fijarEntradaElegida(id("integrado"));
    EXPECT_EQ(tab->oyendo(), id("integrado"));
    EXPECT_EQ(sistema->procedimientosVivos(), 1);
    // With new IO procedures refused, a restart would leave it closed: the same device keeps it.
    SimDelTab::Falla sinProcedimientos;
    sinProcedimientos.operacion = SimDelTab::Operacion::crearProcedimiento;
    sinProcedimientos.estado = SistemaDeAudio::nope;
    sistema->inyectar(sinProcedimientos);
    tab->medidor().fijarEntradaElegida(id("integrado"));
    tab->abrirElOido();
    EXPECT_EQ(tab->oyendo(), id("integrado"));
    EXPECT_EQ(sistema->procedimientosVivos(), 1);
    sistema->quitarFallas();

    // Step 3 closes it and clears the meter; step 2 starts it again.
    tab->fijarPasoDelAsistente(3);
    EXPECT_FALSE(tab->oyendo());
    EXPECT_EQ(tab->medidores().microfono, 0);
    EXPECT_EQ(sistema->procedimientosVivos(), 0);
    tab->fijarPasoDelAsistente(2);
    EXPECT_EQ(tab->oyendo(), id("integrado"));
    // Leaving the tab leaves no IO procedure.
    tab->hide();
    EXPECT_FALSE(tab->oyendo());
    EXPECT_EQ(sistema->procedimientosVivos(), 0);
}

TEST_F(SeccionAutoajustePrueba, ElLatidoSoloEnLosPasosUnoYDos) {
    abrir(PasoDeTab::antes, true);
    SeccionAutoajuste::Medidores m;
    m.grave = 1;
    // The tick runs on steps 1 and 2 only: the engine is off here, so the meters decay.
    const_cast<SeccionAutoajuste::Medidores&>(tab->medidores()) = m;
    // One thirtieth of a second plus a millisecond lets a single tick fall: 1 × 0.85 = 0.85, where
    // two would give 0.7225. On step 3 the same advance leaves the value where it was.
    reloj.avanzar(1.0 / 30 + 0.001);
    EXPECT_NEAR(tab->medidores().grave, 0.85, 1e-12);
    tab->fijarPasoDelAsistente(3);
    reloj.avanzar(1.0 / 30 + 0.001);
    EXPECT_NEAR(tab->medidores().grave, 0.85, 1e-12);
}

TEST(SeccionAutoajusteInsignia, ColoresPorEstado) {
    struct Caso {
        bool activo, hecho;
        Color relleno, cifra;
        bool borde, brillo;
    };
    // The three states that the line of steps uses: current, done and still ahead. The ring
    // belongs to the one ahead and the glow to the current one; a done badge has neither and
    // stands out by its solid fill.
    const Caso casos[] = {
        {true, false, Fichas::acento(), Fichas::acentoTinta(), false, true},
        {false, true, Fichas::texto, Fichas::acentoTinta(), false, false},
        {false, false, Fichas::control, Fichas::texto3, true, false},
    };
    for (const auto& c : casos) {
        const auto m = InsigniaDePaso::modelo(c.activo, c.hecho);
        EXPECT_EQ(m.relleno, c.relleno) << c.activo << c.hecho;
        EXPECT_EQ(m.cifra, c.cifra) << c.activo << c.hecho;
        EXPECT_EQ(m.borde, c.borde) << c.activo << c.hecho;
        EXPECT_EQ(m.brillo, c.brillo) << c.activo << c.hecho;
    }
    // The glow: the accent at 0.45, radius 5, no offset.
    InsigniaDePaso activa(1, true, false);
    ASSERT_EQ(activa.halo().sombras().size(), 1U);
    const auto& brillo = activa.halo().sombras()[0];
    EXPECT_EQ(brillo.color, Fichas::acento().conOpacidad(0.45));
    EXPECT_EQ(brillo.radio, 5);
    EXPECT_EQ(brillo.desplazamiento, QPointF());
}

TEST(SeccionAutoajusteLatido, LaReglaDeLosMedidores) {
    using M = SeccionAutoajuste::Medidores;
    // The microphone: its target and the hold.
    struct CasoDeMicro {
        double antes, pico, despues;
    };
    // The peak is linear and the meter works in decibels: full scale gives 1, −33 dB gives 0.5,
    // and −70 dB gives nothing. The result is the larger of that target and the old value × 0.85,
    // so 0.9 against a target of 0.5 falls to 0.765 and not straight to 0.5. A peak of 4 is held
    // at 1.
    const CasoDeMicro micro[] = {
        {0.5, 0, 0.5 * 0.85}, {0, 1.0, 1}, {0, std::pow(10, -33.0 / 20), 0.5}, {0.9, std::pow(10, -33.0 / 20), 0.9 * 0.85},
        {0.2, 4.0, 1}, {0.3, std::pow(10, -70.0 / 20), 0.3 * 0.85},
    };
    for (const auto& c : micro) {
        M m;
        m.microfono = c.antes;
        SeccionAutoajuste::latirCon(m, c.pico, std::nullopt);
        EXPECT_NEAR(m.microfono, c.despues, 1e-9) << c.antes << " " << c.pico;
    }
    // Engine off: low, high and every bar × 0.85.
    M apagado;
    apagado.grave = 0.4;
    apagado.agudo = 0.6;
    apagado.barras = {1, 0.5, 0, 0.2, 0.3, 0.8};
    // The absent bands mean that the engine is off, which is different from bands that read 0.
    // Each value then fades from where it was: 0.4 to 0.34, 0.6 to 0.51, 0.8 to 0.68.
    SeccionAutoajuste::latirCon(apagado, 0, std::nullopt);
    EXPECT_NEAR(apagado.grave, 0.34, 1e-12);
    EXPECT_NEAR(apagado.agudo, 0.51, 1e-12);
    EXPECT_NEAR(apagado.barras[0], 0.85, 1e-12);
    EXPECT_NEAR(apagado.barras[5], 0.68, 1e-12);

    // 32 bands: bars over 0–4, 5–9, …, 25–29; bands 30 and 31 in none; halves 0–15 and 16–31.
    std::vector<double> bandas(32, 0);
    // Rising values show that a bar takes the highest of its five bands: bar 0 reads band 4 (0.04)
    // and bar 5 reads band 29 (0.29). The 0.99 in band 31 reaches the high half but no bar.
    for (int i = 0; i < 32; ++i) bandas[static_cast<std::size_t>(i)] = i / 100.0;
    bandas[31] = 0.99;
    M m;
    SeccionAutoajuste::latirCon(m, 0, bandas);
    EXPECT_DOUBLE_EQ(m.grave, 0.15);
    EXPECT_DOUBLE_EQ(m.agudo, 0.99);
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(m.barras[static_cast<std::size_t>(i)], (5 * i + 4) / 100.0) << i;

    // Fewer than six bands: bar i takes band i; the rest decay.
    M pocas;
    // With four bands the halves are 0 to 1 and 2 to 3, so low reads 0.2 and high 0.4. Bars 4 and
    // 5 have no band and fade from 1 to 0.85, which keeps them from freezing at their last height.
    pocas.barras = {0, 0, 0, 0, 1, 1};
    SeccionAutoajuste::latirCon(pocas, 0, std::vector<double>{0.1, 0.2, 0.3, 0.4});
    EXPECT_DOUBLE_EQ(pocas.barras[0], 0.1);
    EXPECT_DOUBLE_EQ(pocas.barras[3], 0.4);
    EXPECT_DOUBLE_EQ(pocas.barras[4], 0.85);
    EXPECT_DOUBLE_EQ(pocas.grave, 0.2);
    EXPECT_DOUBLE_EQ(pocas.agudo, 0.4);
}

TEST_F(SeccionAutoajustePrueba, ElNombreDeLaMedicion) {
    // The store's own presets are cleared first, so the first check really asks an empty list.
    almacen->editar<Almacen::Propiedad::presets>([](auto& presets) { presets.clear(); });
    Almacen::CurvaDeAparato curva;
    curva.medido = Almacen::Fecha{800000000.0};
    EXPECT_FALSE(SeccionAutoajuste::nombreDeLaMedicion(*almacen, curva));
    auto preset = [](const char* nombre, std::optional<double> medido) {
        Almacen::Preset p;
        p.nombre = nombre;
        p.ganancias = std::vector<double>(32, 0.0);
        if (medido) p.medido = Almacen::Fecha{*medido};
        return p;
    };
    almacen->editar<Almacen::Propiedad::presets>([&](auto& presets) {
        // The link between a curve and its preset is the exact date: one second later is another
        // measurement. Two presets share the date, and the one stored first gives the name.
        presets = {preset("Sin fecha", std::nullopt), preset("Otro día", 800000001.0), preset("Mi cuarto", 800000000.0),
                   preset("Copia", 800000000.0)};
    });
    const auto nombre = SeccionAutoajuste::nombreDeLaMedicion(*almacen, curva);
    ASSERT_TRUE(nombre.has_value());
    EXPECT_EQ(nombre->toStdString(), "Mi cuarto");
    Almacen::CurvaDeAparato sinFecha;
    // A curve with no date must not be matched with "Sin fecha", the preset with no date: two
    // missing dates are not the same date.
    EXPECT_FALSE(SeccionAutoajuste::nombreDeLaMedicion(*almacen, sinFecha));
}

// Adds a finished result ready to be handed to the measurement, with the speakers as the current
// output. Tests change `resultado` and pass it on themselves; nothing is applied during SetUp.
class SeccionAutoajusteLoMedido : public SeccionAutoajustePrueba {
protected:
    void SetUp() override {
        SeccionAutoajustePrueba::SetUp();
        mundo({entrada("integrado", "Micrófono integrado")});
        listar();
        facade->fijarSalida("Altavoces integrados");
        abrir();
        resultado.medido = std::vector<double>(32, 1.0);
        resultado.correccion = std::vector<double>(32, -2.0);
        // One gain differs from the rest, so a curve stored in the wrong order or filled with a
        // single value would be noticed.
        resultado.correccion[3] = 4.5;
        resultado.pasoAltosHz = 50.48;
        resultado.antes = 9.4;
        resultado.despues = 3.1;
        resultado.posiciones = 3;
        resultado.fecha = std::chrono::system_clock::time_point(std::chrono::seconds(1765000000));
        resultado.sinMedir = {0, 1};
        resultado.sobreElRuido = std::vector<double>(32, 20.0);
    }
    void listar(bool conUid = true) {
        std::vector<ZunarFacade::SalidaVisible> lista;
        for (const char* uid : {"altavoces", "audifonos"}) {
            ZunarFacade::SalidaVisible v;
            // An output is tied to its stored curve by the device's UID, found through this id.
            // 4242 belongs to no simulated device, so with conUid false the outputs are listed by
            // name but lead to no UID.
            v.id = conUid ? id(uid) : 4242;
            v.nombre = uid == std::string("altavoces") ? "Altavoces integrados" : "Audífonos USB";
            lista.push_back(v);
        }
        facade->fijarListaDeSalidas(lista);
    }
    Almacen::CurvasPorUid curvas() const { return almacen->curvasPorAparato(); }
    Medicion::Resultado resultado;
};

TEST_F(SeccionAutoajusteLoMedido, AplicarGuardaLaCurvaCampoPorCampo) {
    almacen->editar<Almacen::Propiedad::curvasPorAparato>([](auto& c) {
        // An older curve for the same speakers, with a field that a new measurement doesn't fill.
        // Applying has to replace the record as a whole: if it were merged, `lugar` would survive
        // and describe a measurement that is gone.
        Almacen::CurvaDeAparato vieja;
        vieja.uid = "altavoces";
        vieja.ganancias = std::vector<double>(32, 7.0);
        vieja.lugar = "sala";
        c["altavoces"] = vieja;
    });
    tab->medidor().fijarResultado(resultado);
    tab->aplicarLoMedido();
    ASSERT_EQ(curvas().count("altavoces"), 1U);
    const auto c = curvas().at("altavoces");
    EXPECT_EQ(c.uid, "altavoces");
    EXPECT_EQ(c.nombre, "Altavoces integrados");
    EXPECT_EQ(c.ganancias, resultado.correccion);
    EXPECT_EQ(c.pasoAltosHz, 50.48);
    ASSERT_TRUE(c.medido);
    EXPECT_DOUBLE_EQ(c.medido->unix(), 1765000000.0);
    EXPECT_EQ(c.antes, 9.4);
    EXPECT_EQ(c.despues, 3.1);
    EXPECT_EQ(c.posiciones, 3);
    EXPECT_EQ(c.bandasMudas, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(c.respuestaMedida, resultado.medido);
    EXPECT_FALSE(c.lugar);
    // Applying does two things: it stores the curve and puts its gains and high-pass into the
    // controller, so the correction is heard at once.
    EXPECT_EQ(facade->ganancias(), resultado.correccion);
    EXPECT_EQ(facade->pasoAltosProvisional(), 50.48);
    // The stored document holds it after a reload.
    Preferencias otra(baul->archivo());
    Almacen releido(otra, apariencia);
    EXPECT_EQ(releido.curvasPorAparato().at("altavoces").ganancias, resultado.correccion);
}

TEST_F(SeccionAutoajusteLoMedido, LaCurvaEsDeLaSalidaQueSeMidio) {
    // A run started on the speakers, then the output changed before the result came.
    Permisos::compartido().fijarMicrofono(Permisos::Estado::negado);
    // The call makes the speakers the output of the measurement. The permission is refused and the
    // run cancelled, and the result is then set by hand. Filing the curve under the current output
    // instead would correct the headphones with the room the speakers played in.
    tab->medidor().medir(id("altavoces"));
    tab->medidor().cancelar();
    facade->fijarSalida("Audífonos USB");
    tab->medidor().fijarResultado(resultado);
    tab->aplicarLoMedido();
    EXPECT_EQ(curvas().count("altavoces"), 1U);
    EXPECT_EQ(curvas().count("audifonos"), 0U);
    EXPECT_EQ(curvas().at("altavoces").nombre, "Altavoces integrados");
    // Discarding follows the same rule and removes the curve of the measured output, not of the
    // one selected now.
    tab->descartarLoMedido();
    EXPECT_EQ(curvas().count("altavoces"), 0U);
}

TEST_F(SeccionAutoajusteLoMedido, SinSalidaOSinUidSoloPoneLasGanancias) {
    // Two ways of having nowhere to store a curve. In the first round the output is listed but its
    // id leads to no UID; in the second the ids are real but "Otra" is not listed. In the second
    // the system's default output must not receive the curve in its place.
    for (bool conUid : {false, true}) {
        SCOPED_TRACE(conUid);
        listar(conUid);
        facade->fijarSalida(conUid ? "Otra" : "Altavoces integrados");
        // The controller is cleared before each round, since the gains left by the first would
        // make the second pass without applying anything.
        facade->fijarGanancias(std::vector<double>(32, 0.0));
        facade->fijarPasoAltosProvisional(std::nullopt);
        tab->medidor().fijarResultado(resultado);
        tab->aplicarLoMedido();
        EXPECT_TRUE(curvas().empty());
        EXPECT_EQ(facade->ganancias(), resultado.correccion);
        EXPECT_EQ(facade->pasoAltosProvisional(), 50.48);
    }
    // No result: nothing at all.
    tab->medidor().fijarResultado(std::nullopt);
    facade->fijarPasoAltosProvisional(std::nullopt);
    tab->aplicarLoMedido();
    EXPECT_FALSE(facade->pasoAltosProvisional());
}

TEST_F(SeccionAutoajusteLoMedido, DescartarQuitaLaCurvaYDevuelveElPerfil) {
    tab->medidor().fijarResultado(resultado);
    tab->aplicarLoMedido();
    ASSERT_EQ(curvas().count("altavoces"), 1U);
    // Undoes both halves of applying: the stored record goes, the provisional high-pass is
    // cleared, and the gains are those of the chosen profile again rather than a flat curve.
    tab->descartarLoMedido();
    EXPECT_TRUE(curvas().empty());
    EXPECT_FALSE(facade->pasoAltosProvisional());
    EXPECT_EQ(facade->ganancias(), facade->perfil().ganancias());
}

// The result screen over a run's result: a room with a mode at 63 Hz and a dip at 125 Hz.
class SeccionAutoajusteResultadoEnPantalla : public SeccionAutoajusteLoMedido {
protected:
    void SetUp() override {
        SeccionAutoajusteLoMedido::SetUp();
        // Replaces the uniform result of the parent fixture with one whose texts can be worked
        // out: 11 against a target of 2 is the 9 dB peak, −10.6 is the 11 dB cut and 4 the boost.
        // The high-pass is 0 and no band is silent, so the third card reports that no limit was
        // found.
        resultado.medido.clear();
        for (const double hz : Banda::frecuencias()) resultado.medido.push_back(SeccionAutoajuste::objetivo(hz));
        resultado.correccion = std::vector<double>(32, 0.0);
        resultado.medido[6] = 11;
        resultado.correccion[6] = -8;
        resultado.medido[9] = -6;
        resultado.correccion[13] = 4;
        resultado.correccion[7] = -10.6;
        resultado.pasoAltosHz = 0;
        resultado.sinMedir = {};
        resultado.antes = 6.2;
        resultado.despues = 2.1;
    }
    void alResultado() {
        // The result goes in before the state that announces it, because reaching the result
        // screen applies it and builds the texts from it. The events are then processed so the
        // widgets are in place before they are read.
        tab->medidor().fijarResultado(resultado);
        tab->seguirAlMedidor(EstadoDeMedicion::de(EstadoDeMedicion::Caso::lista));
        tab->show();
        QCoreApplication::processEvents();
    }
    // The named widget of the screen shown (a replaced one lingers hidden until deleted).
    QWidget* visible(const QString& nombre) const {
        // Qt deletes a replaced widget later, from the event loop, so two can share a name for a
        // while. Taking the first match without this filter could return the old one.
        for (QWidget* w : tab->findChildren<QWidget*>(nombre))
            if (w->isVisibleTo(tab.get())) return w;
        return nullptr;
    }
    std::string texto(const QString& nombre) const {
        QWidget* w = visible(nombre);
        return w ? w->accessibleName().toStdString() : "(nada)";
    }
    std::vector<std::string> nombres(const QString& nombre) const {
        std::vector<std::string> n;
        for (QWidget* w : tab->findChildren<QWidget*>(nombre))
            if (w->isVisibleTo(tab.get())) n.push_back(w->accessibleName().toStdString());
        return n;
    }
    EqBoton* boton(const QString& nombre) const { return dynamic_cast<EqBoton*>(visible(nombre)); }
    void pulsar(const QString& nombre) {
        // The button is looked up again on each press, because a press can rebuild the row and
        // leave an earlier pointer behind. The ASSERT ends this helper and not the test.
        EqBoton* b = boton(nombre);
        ASSERT_NE(b, nullptr) << nombre.toStdString();
        b->click();
        QCoreApplication::processEvents();
    }
};

TEST_F(SeccionAutoajusteResultadoEnPantalla, MuestraLoQueHizoElCuarto) {
    alResultado();
    ASSERT_EQ(tab->paso(), PasoDeTab::resultado);
    EXPECT_EQ(texto(QStringLiteral("tituloDelResultado")), "Tu cuarto estaba metiendo 9 dB de más en los graves");
    // rfind with start position 0 gives 0 only when the text begins with that sentence; the fixed
    // part after it is left out of the comparison.
    EXPECT_EQ(texto(QStringLiteral("subtituloDelResultado")).rfind("Corté 11 dB y realcé 4. ", 0), 0U);
    EXPECT_EQ(texto(QStringLiteral("cifraDelResultado")), "±2.1");
    EXPECT_EQ(texto(QStringLiteral("antesDelResultado")), "dB · ANTES ±6.2");
    EXPECT_EQ(nombres(QStringLiteral("hallazgo")),
              (std::vector<std::string>{"Modo del cuarto en 63 Hz", "Hoyo en 125 Hz", "Tus bocinas llegan hasta abajo"}));
    EXPECT_EQ(nombres(QStringLiteral("cap")), (std::vector<std::string>{"Corregido", "No se toca", "Límite medido"}));
    EXPECT_EQ(nombres(QStringLiteral("entradaDeLeyenda")),
              (std::vector<std::string>{"Con Zunar", "Lo que midió", "Objetivo"}));
    EXPECT_EQ(texto(QStringLiteral("informacionDelResultado")), "3 posiciones · todas las bandas con señal");
    EXPECT_EQ(nombres(QStringLiteral("descartar")), (std::vector<std::string>{"Descartar"}));
    EXPECT_EQ(nombres(QStringLiteral("comparar")), (std::vector<std::string>{"Comparar con y sin"}));
    EXPECT_EQ(nombres(QStringLiteral("guardar")), (std::vector<std::string>{"Guardar para estas bocinas"}));
    EXPECT_EQ(visible(QStringLiteral("hallazgos"))->height(), 64);

    // The chart: its curves, the two marks, and no live analyzer with the engine stopped.
    auto* grafica = dynamic_cast<EqMedicion*>(visible(QStringLiteral("graficaDelResultado")));
    ASSERT_NE(grafica, nullptr);
    const auto& d = grafica->datos();
    EXPECT_EQ(d.rango, 15);
    EXPECT_EQ(d.pad, QPointF(22, 0));
    EXPECT_FALSE(d.miniatura);
    EXPECT_EQ(d.fuente, nullptr);
    EXPECT_EQ(d.medido.size(), 32U);
    // One mark for the peak and one for the dip. With no limit there is no amber mark, although
    // the third card is still shown.
    ASSERT_EQ(d.marcas.size(), 2U);
    EXPECT_EQ(d.marcas[0].color, Fichas::acento());
    EXPECT_EQ(d.marcas[1].color, Fichas::texto2);
    QWidget* miniatura = visible(QStringLiteral("miniatura"));
    ASSERT_NE(miniatura, nullptr);
    EXPECT_EQ(miniatura->size(), QSize(150, 44));
    auto* chica = miniatura->findChild<EqMedicion*>();
    ASSERT_NE(chica, nullptr);
    EXPECT_TRUE(chica->datos().miniatura);
    // The small copy repeats the curves without marks and has its own, tighter padding.
    EXPECT_TRUE(chica->datos().marcas.empty());
    EXPECT_EQ(chica->datos().pad, QPointF(4, 5));
    // Bottom right of the chart: 12 from its right edge, 32 from its foot.
    const QWidget* lienzo = miniatura->parentWidget();
    // QRect counts its last pixel as inside, so right() is left + width − 1. That is where the
    // extra 1 comes from here and in the next check.
    EXPECT_EQ(miniatura->geometry().right(), lienzo->width() - 12 - 1);
    EXPECT_EQ(miniatura->geometry().bottom(), lienzo->height() - 32 - 1);
    pruebas::retratar(*tab, QStringLiteral("resultado"));
}

TEST_F(SeccionAutoajusteResultadoEnPantalla, CompararGuardarYDescartar) {
    alResultado();
    // The curve is already stored at this point with no button pressed: arriving at the result
    // applies it. Keeping therefore leads on to the name, and discarding has something to remove.
    ASSERT_EQ(curvas().count("altavoces"), 1U);
    pulsar(QStringLiteral("comparar"));
    EXPECT_TRUE(facade->comparando());
    ASSERT_NE(boton(QStringLiteral("comparar")), nullptr);
    EXPECT_EQ(texto(QStringLiteral("comparar")), "Así suena sin Zunar · volver");
    EXPECT_EQ(boton(QStringLiteral("comparar"))->campos().estilo, EqBoton::Estilo::ambar);
    pruebas::retratar(*tab, QStringLiteral("resultado-comparando"));
    pulsar(QStringLiteral("comparar"));
    EXPECT_FALSE(facade->comparando());
    EXPECT_EQ(texto(QStringLiteral("comparar")), "Comparar con y sin");
    EXPECT_EQ(boton(QStringLiteral("comparar"))->campos().estilo, EqBoton::Estilo::normal);

    // Keep: comparing ends, the wizard, and the naming sheet.
    pulsar(QStringLiteral("comparar"));
    pulsar(QStringLiteral("guardar"));
    EXPECT_FALSE(facade->comparando());
    EXPECT_EQ(tab->paso(), PasoDeTab::antes);
    ASSERT_TRUE(facade->hoja().has_value());
    EXPECT_EQ(facade->hoja()->tipo, Hoja::Cual::Tipo::nombrarMedicion);
    EXPECT_EQ(curvas().count("altavoces"), 1U);

    // Discard: comparing ends, the curve goes, the profile's gains come back, the wizard.
    facade->fijarHoja(std::nullopt);
    tab->fijarPaso(PasoDeTab::resultado);
    QCoreApplication::processEvents();
    pulsar(QStringLiteral("comparar"));
    ASSERT_TRUE(facade->comparando());
    pulsar(QStringLiteral("descartar"));
    EXPECT_FALSE(facade->comparando());
    EXPECT_TRUE(curvas().empty());
    EXPECT_EQ(facade->ganancias(), facade->perfil().ganancias());
    EXPECT_FALSE(facade->pasoAltosProvisional());
    EXPECT_EQ(tab->paso(), PasoDeTab::antes);
    EXPECT_FALSE(facade->hoja().has_value());
}

TEST_F(SeccionAutoajusteResultadoEnPantalla, ParejoSinSenalYLaMuestra) {
    // Even: no marks, the calm cards.
    for (std::size_t i = 0; i < resultado.medido.size(); ++i) {
        // The bands alternate 1.5 dB over and under the target, inside the 2 dB margin, and the
        // corrections of −0.4 and 0.3 are too small to be mentioned.
        resultado.medido[i] = SeccionAutoajuste::objetivo(Banda::frecuencias()[i]) + (i % 2 == 0 ? 1.5 : -1.5);
        resultado.correccion[i] = i % 2 == 0 ? -0.4 : 0.3;
    }
    alResultado();
    EXPECT_EQ(texto(QStringLiteral("tituloDelResultado")), "Tu cuarto ya estaba bastante parejo");
    EXPECT_EQ(nombres(QStringLiteral("hallazgo")),
              (std::vector<std::string>{"Sin picos que corregir", "Nada se hundía", "Tus bocinas llegan hasta abajo"}));
    auto* grafica = dynamic_cast<EqMedicion*>(visible(QStringLiteral("graficaDelResultado")));
    ASSERT_NE(grafica, nullptr);
    EXPECT_TRUE(grafica->datos().marcas.empty());
    pruebas::retratar(*tab, QStringLiteral("resultado-parejo"));

    // Two silent bands, a new result on the same screen.
    resultado.sinMedir = {30, 31};
    // A new result handed in while the screen is up has to refresh it with no change of step. The
    // headline isn't touched by the silent bands; the last card and the footer are.
    tab->medidor().fijarResultado(resultado);
    QCoreApplication::processEvents();
    EXPECT_EQ(nombres(QStringLiteral("hallazgo")).back(), "2 bandas no se levantaron sobre el ruido");
    EXPECT_EQ(nombres(QStringLiteral("cap")).back(), "Sin señal");
    EXPECT_EQ(texto(QStringLiteral("informacionDelResultado")), "3 posiciones · 2 sin señal suficiente, sin tocar");
    pruebas::retratar(*tab, QStringLiteral("resultado-sin-senal"));

    // No result and no stored response: the sample.
    tab->medidor().fijarResultado(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_EQ(texto(QStringLiteral("tituloDelResultado")), "Tu cuarto estaba metiendo 9 dB de más en los graves");
    EXPECT_EQ(texto(QStringLiteral("cifraDelResultado")), "±3.1");
    EXPECT_EQ(texto(QStringLiteral("antesDelResultado")), "dB · ANTES ±9.4");
    EXPECT_EQ(nombres(QStringLiteral("hallazgo")),
              (std::vector<std::string>{"Modo del cuarto en 63 Hz", "Hoyo en 125 Hz",
                                        "Tus Bocinas de prueba se rinden en 62 Hz"}));
    EXPECT_EQ(texto(QStringLiteral("informacionDelResultado")),
              "La distorsión sube arriba de 84 dB — el volumen se topa ahí solo.");
    auto* muestra = dynamic_cast<EqMedicion*>(visible(QStringLiteral("graficaDelResultado")));
    ASSERT_NE(muestra, nullptr);
    // The sample brings a limit of its own, so a third mark joins the peak and the dip and the
    // chart gets its speaker limit at 62 Hz.
    EXPECT_EQ(muestra->datos().marcas.size(), 3U);
    EXPECT_EQ(muestra->datos().limiteBocina, 62);
    pruebas::retratar(*tab, QStringLiteral("resultado-muestra"));
}

TEST(SeccionAutoajusteCuando, LaEdadDeUnaMedicion) {
    // Noon keeps the arithmetic clear of midnight: 26 hours earlier is ten in the morning of the
    // day before, which is yesterday by the calendar.
    const QDateTime mediodia(QDate(2026, 6, 15), QTime(12, 0));
    const auto ahora = Almacen::Fecha::desdeUnix(static_cast<double>(mediodia.toSecsSinceEpoch()));
    auto hace = [&](double horas) { return ahora.mas(-horas * 3600); };
    // The expected hours go through QLocale as well, so the test doesn't depend on whether the
    // machine writes times in 12 or 24 hours.
    const QString hora = QLocale().toString(mediodia.addSecs(-26 * 3600).time(), QLocale::ShortFormat);
    const QString horaDeManana = QLocale().toString(mediodia.addSecs(24 * 3600).time(), QLocale::ShortFormat);
    struct Caso {
        double horas;
        const char* prefijo;
        QString esperado;
    };
    // "hora" adds the time for today and yesterday, while "medida" is put before the age and gives
    // no time. Months are whole ones: 45 days is still 1, and 61 days is 2. A date in the future,
    // as after the clock was set back, reads as today and not as a negative age.
    const Caso casos[] = {
        {26, "hora", QStringLiteral("ayer ") + hora},
        {3 * 24, "hora", QStringLiteral("hace 3 días")},
        {45 * 24, "hora", QStringLiteral("hace 1 mes")},
        {61 * 24, "hora", QStringLiteral("hace 2 meses")},
        {-24, "hora", QStringLiteral("hoy ") + horaDeManana},
        {1, "medida", QStringLiteral("medida hoy")},
        {26, "medida", QStringLiteral("medida ayer")},
        {5 * 24, "medida", QStringLiteral("medida hace 5 días")},
        {61 * 24, "medida", QStringLiteral("medida hace 2 meses")},
        {-48, "medida", QStringLiteral("medida hoy")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SeccionAutoajuste::cuando(hace(c.horas), QString::fromLatin1(c.prefijo), ahora), c.esperado)
            << c.horas << " " << c.prefijo;
    // A missing date has a text of its own, in which the prefix doesn't appear.
    EXPECT_EQ(SeccionAutoajuste::cuando(std::nullopt, QStringLiteral("hora"), ahora), QStringLiteral("sin fecha"));
}

// ---- The saved-measurements rail --------------------------------------------------------------

class SeccionAutoajusteRiel : public SeccionAutoajustePrueba {
protected:
    void SetUp() override {
        SeccionAutoajustePrueba::SetUp();
        almacen->editar<Almacen::Propiedad::presets>([](auto& presets) { presets.clear(); });
        facade->fijarSalida("Altavoces integrados");
    }
    static Almacen::Preset medido(const char* nombre, double dias, std::optional<std::string> aparato,
                                  double despues = 2.4) {
        Almacen::Preset p;
        p.nombre = nombre;
        p.ganancias = std::vector<double>(32, 1.5);
        // The age is given in days before kAhora, and 0.0 days means that very moment. With no
        // `aparato` a preset belongs to no output and is offered with whichever is in use.
        p.medido = kAhora.mas(-dias * 86400);
        p.aparato = std::move(aparato);
        p.antes = 8.0;
        p.despues = despues;
        return p;
    }
    static Almacen::CurvaDeAparato curvaDeHoy() {
        Almacen::CurvaDeAparato c;
        c.uid = "altavoces";
        c.ganancias = std::vector<double>(32, -1.0);
        c.medido = kAhora.mas(-60);
        c.antes = 9.4;
        c.despues = 3.1;
        return c;
    }
    void guardar(std::vector<Almacen::Preset> presets) {
        almacen->editar<Almacen::Propiedad::presets>([&](auto& ps) { ps = std::move(presets); });
    }
    std::vector<SeccionAutoajuste::FilaDeMedicion> filas(const std::optional<Almacen::CurvaDeAparato>& curva) const {
        // The fixed kAhora is passed in, so "hace 3 días" doesn't change with the day the test is
        // run.
        return SeccionAutoajuste::mediciones(*facade, curva, kAhora);
    }
    static QString hora(const Almacen::Fecha& f) {
        return QLocale().toString(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(f.unix())).time(),
                                  QLocale::ShortFormat);
    }
    static std::vector<std::string> nombres(const std::vector<SeccionAutoajuste::FilaDeMedicion>& fs) {
        std::vector<std::string> n;
        for (const auto& f : fs) n.push_back(f.nombre.toStdString());
        return n;
    }
    static QString textoDe(QWidget* w) { return w ? w->accessibleName() : QStringLiteral("(nada)"); }
    inline static const Almacen::Fecha kAhora = Almacen::Fecha::desdeUnix(1765000000.0);
};

TEST_F(SeccionAutoajusteRiel, LasFilasSalenDelAlmacenYDelControlador) {
    // Nothing measured.
    EXPECT_TRUE(filas(std::nullopt).empty());
    // A stored curve without gains: no unnamed row.
    auto vacia = curvaDeHoy();
    vacia.ganancias.clear();
    EXPECT_TRUE(filas(vacia).empty());

    // The unnamed row: in use while the provisional high-pass is set, even after an edit.
    const auto curva = curvaDeHoy();
    facade->fijarGanancias(curva.ganancias);
    facade->fijarPasoAltosProvisional(50.48);
    // Moving a band makes the gains differ from the curve's. The row stays in use because the
    // provisional high-pass is still set, which happens when a measurement is applied.
    facade->mover(4, 6.0);
    auto fs = filas(curva);
    ASSERT_EQ(fs.size(), 1U);
    EXPECT_EQ(fs[0].id.toStdString(), SeccionAutoajuste::kSinNombre);
    EXPECT_EQ(fs[0].nombre.toStdString(), "Sin nombre");
    EXPECT_EQ(fs[0].detalle, QStringLiteral("hoy ") + hora(*curva.medido) + QStringLiteral(" · puesta"));
    EXPECT_EQ(fs[0].cifra.toStdString(), "±3.1");
    EXPECT_EQ(fs[0].antes.toStdString(), "ANTES ±9.4");
    EXPECT_TRUE(fs[0].puesta);
    EXPECT_FALSE(fs[0].preset);
    // Without it and with other gains it is not in use; with the curve's gains it is.
    facade->fijarPasoAltosProvisional(std::nullopt);
    EXPECT_FALSE(filas(curva)[0].puesta);
    EXPECT_EQ(filas(curva)[0].detalle, QStringLiteral("hoy ") + hora(*curva.medido));
    facade->fijarGanancias(curva.ganancias);
    EXPECT_TRUE(filas(curva)[0].puesta);

    // Measured presets: this output's and those of no output, newest first, equal dates in store
    // order; another output's and unmeasured ones stay out. A preset with the curve's date takes
    // the unnamed row's place.
    auto mismoDia = medido("Mi cuarto", 0, std::nullopt);
    mismoDia.medido = curva.medido;
    auto sinMedir = medido("Plano", 1, "Altavoces integrados");
    sinMedir.medido.reset();
    // Of the six, "Ajeno" is left out for its output and "Plano" for having no date. "Mi cuarto"
    // is a minute old, the twins three days and "Viejo" forty. The twins keep the order of the
    // store, so sorting must not swap rows with equal dates.
    guardar({medido("Viejo", 40, "Altavoces integrados"), medido("Ajeno", 1, "Audífonos USB"), sinMedir,
             medido("Gemelo A", 3, std::nullopt), mismoDia, medido("Gemelo B", 3, "Altavoces integrados")});
    fs = filas(curva);
    // Four rows and not five: the curve passed in has the date of "Mi cuarto", so listing it again
    // as "Sin nombre" would show one measurement twice.
    EXPECT_EQ(nombres(fs), (std::vector<std::string>{"Mi cuarto", "Gemelo A", "Gemelo B", "Viejo"}));
    EXPECT_EQ(fs[1].detalle.toStdString(), "hace 3 días · preset");
    EXPECT_EQ(fs[3].detalle.toStdString(), "hace 1 mes · preset");
    EXPECT_EQ(fs[1].cifra.toStdString(), "±2.4");
    EXPECT_EQ(fs[1].antes.toStdString(), "ANTES ±8.0");
    EXPECT_EQ(fs[1].id.toStdString(), fs[1].preset->id.texto());
    // Missing figures read as zero.
    auto sinCifras = medido("Sin cifras", 5, std::nullopt);
    sinCifras.antes.reset();
    sinCifras.despues.reset();
    guardar({sinCifras});
    fs = filas(std::nullopt);
    ASSERT_EQ(fs.size(), 1U);
    EXPECT_EQ(fs[0].cifra.toStdString(), "±0.0");
    EXPECT_EQ(fs[0].antes.toStdString(), "ANTES ±0.0");
}

TEST_F(SeccionAutoajusteRiel, UnPresetEstaPuestoSoloSinEditar) {
    auto p = medido("Mi cuarto", 2, std::nullopt);
    guardar({p});
    facade->elegir(ZunarFacade::comoPerfil(p));
    auto fs = filas(std::nullopt);
    ASSERT_EQ(fs.size(), 1U);
    EXPECT_TRUE(fs[0].puesta);
    EXPECT_EQ(fs[0].detalle.toStdString(), "hace 2 días · preset · puesta");
    // Unlike the unnamed row, a preset stops being in use with the first edit, since what is heard
    // is no longer what is saved under that name.
    facade->mover(7, 3.0);
    fs = filas(std::nullopt);
    EXPECT_FALSE(fs[0].puesta);
    EXPECT_EQ(fs[0].detalle.toStdString(), "hace 2 días · preset");
}

TEST_F(SeccionAutoajusteRiel, ElRielVacioYConFilas) {
    abrir(PasoDeTab::antes, true);
    auto* riel = hijo(QStringLiteral("riel"));
    ASSERT_NE(riel, nullptr);
    EXPECT_EQ(riel->width(), SeccionAutoajuste::kAnchoDelRiel);
    EXPECT_EQ(textoDe(hijo(QStringLiteral("valor"), riel)), QString());
    EXPECT_EQ(textoDe(hijo(QStringLiteral("tituloVacio"), riel)).toStdString(), "Aún no mides este cuarto");
    ASSERT_NE(hijo(QStringLiteral("notaVacia"), riel), nullptr);
    EXPECT_NE(hijo<ModuloCuarto>(QString(), riel), nullptr);
    pruebas::retratar(*tab, QStringLiteral("riel-mediciones-vacio"));

    auto noche = medido("Noche en casa", 1, std::nullopt, 2.2);
    noche.rango = "noche";
    auto puesto = medido("Mi cuarto", 4, "Altavoces integrados", 3.4);
    guardar({puesto, noche});
    facade->elegir(ZunarFacade::comoPerfil(puesto));
    // The rail follows the store and the controller through the event loop, so the rows exist only
    // after this. The chosen preset is the older one, which shows that being in use doesn't move
    // it to the top.
    QCoreApplication::processEvents();
    EXPECT_EQ(textoDe(hijo(QStringLiteral("valor"), riel)).toStdString(), "con estas bocinas");
    EXPECT_EQ(hijo(QStringLiteral("rielVacio"), riel), nullptr);
    std::vector<QWidget*> vistas;
    for (QWidget* w : riel->findChildren<QWidget*>(QStringLiteral("filaDeMedicion"))) vistas.push_back(w);
    ASSERT_EQ(vistas.size(), 2U);
    EXPECT_EQ(textoDe(vistas[0]).toStdString(), "Noche en casa");
    EXPECT_EQ(textoDe(vistas[1]).toStdString(), "Mi cuarto");
    pruebas::retratar(*tab, QStringLiteral("riel-mediciones"));

    // Hover: one row's actions instead of its figures.
    const auto acciones = [&](QWidget* fila) {
        std::vector<std::string> a;
        for (QWidget* b : fila->findChildren<QWidget*>(QStringLiteral("accionDeFila"))) {
            EXPECT_EQ(b->toolTip(), b->accessibleName());
            EXPECT_EQ(b->size(), QSize(26, 26));
            a.push_back(b->accessibleName().toStdString());
        }
        return a;
    };
    // Sets the hovered row by its id, which spares moving a real pointer. Only that row swaps its
    // figures for the actions; the other keeps its own hidden.
    tab->fijarFilaEncima(QString::fromStdString(puesto.id.texto()));
    EXPECT_TRUE(hijo(QStringLiteral("acciones"), vistas[1])->isVisibleTo(tab.get()));
    EXPECT_FALSE(hijo(QStringLiteral("cifras"), vistas[1])->isVisibleTo(tab.get()));
    EXPECT_FALSE(hijo(QStringLiteral("acciones"), vistas[0])->isVisibleTo(tab.get()));
    // The row in use offers to look at the measurement, because using it again would do nothing;
    // the others offer to use it. The rest of the actions are the same.
    EXPECT_EQ(acciones(vistas[1]), (std::vector<std::string>{"Ver la medición", "Renombrar", "Borrar"}));
    EXPECT_EQ(acciones(vistas[0]), (std::vector<std::string>{"Usar ahora", "Renombrar", "Borrar"}));
    pruebas::retratar(*tab, QStringLiteral("riel-fila-encima"));

    // The row actions: the sheets by id, the result, and "Usar ahora" with the preset's range.
    const auto fila = [&](const Almacen::Preset& p) {
        // Reads the rows afresh at each call, since whether one is in use changes during the test.
        // If the preset isn't listed, it returns an empty row without a preset.
        for (const auto& f : tab->mediciones())
            if (f.preset && f.preset->id == p.id) return f;
        return SeccionAutoajuste::FilaDeMedicion{};
    };
    auto enUso = tab->accionesDe(fila(puesto));
    ASSERT_EQ(enUso.size(), 3U);
    EXPECT_FALSE(enUso[0].peligro);
    EXPECT_TRUE(enUso[2].peligro);
    // The actions are run directly, without the buttons. Renaming and deleting open a sheet that
    // carries the preset's id, so nothing is changed until the user confirms there.
    enUso[0].accion();
    EXPECT_TRUE(facade->irAlResultado());
    enUso[1].accion();
    EXPECT_TRUE(facade->hoja() == Hoja::Cual::renombrarPreset(puesto.id));
    enUso[2].accion();
    EXPECT_TRUE(facade->hoja() == Hoja::Cual::borrarPreset(puesto.id));
    tab->accionesDe(fila(noche))[0].accion();
    EXPECT_EQ(facade->perfil().id(), noche.id.texto());
    EXPECT_EQ(facade->perfil().rango(), Rango::noche);

    // Editing a band: the preset in use is not in use any more.
    facade->elegir(ZunarFacade::comoPerfil(puesto));
    facade->mover(3, 4.0);
    QCoreApplication::processEvents();
    // After an edit the first action turns back into "Usar ahora", which is the way to drop the
    // edit and return to the saved gains.
    EXPECT_EQ(tab->accionesDe(fila(puesto))[0].ayuda.toStdString(), "Usar ahora");
    EXPECT_FALSE(fila(puesto).puesta);
}

TEST_F(SeccionAutoajusteRiel, TodosLosPresetsSinAnclaSoloApuntaElMenu) {
    abrir();
    facade->fijarGrupoEnEdicion(GrupoDeCanales::izquierdo);
    auto* boton = hijo<QAbstractButton>(QStringLiteral("todosLosPresets"));
    ASSERT_NE(boton, nullptr);
    // The tab was never shown, so the button has no place on the screen to hang the menu from. The
    // menu is still noted in the controller, but the group being edited is left as it was; the
    // next test shows it cleared when the menu does open.
    EXPECT_TRUE(tab->anclaDeTodos().isNull());
    boton->click();
    EXPECT_TRUE(facade->menu() == Menu::Cual::buscarPreset);
    EXPECT_TRUE(facade->grupoEnEdicion().has_value());
}

TEST_F(SeccionAutoajusteRiel, TodosLosPresetsAbreLaBusquedaBajoElBoton) {
    abrir(PasoDeTab::antes, false);
    tab->resize(680, 520);  // the menu fits on the 800-wide test screen without moving
    tab->move(0, 0);
    tab->show();
    // The anchor is known only after the window has been shown and laid out, so the test waits for
    // it and not for a fixed time.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return !tab->anclaDeTodos().isNull(); }));
    facade->fijarGrupoEnEdicion(GrupoDeCanales::izquierdo);
    hijo<QAbstractButton>(QStringLiteral("todosLosPresets"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(facade->menu() == Menu::Cual::buscarPreset);
    EXPECT_FALSE(facade->grupoEnEdicion());
    auto* panel = MenuFlotante::compartido().panel();
    ASSERT_NE(panel, nullptr);
    const QRectF ancla = tab->anclaDeTodos();
    EXPECT_EQ(panel->width(), SeccionAutoajuste::kAnchoDelMenuDeTodos);
    // The panel lines up with the left edge of the button and starts 4 below it. The anchor has
    // fractions and the window whole pixels, hence the casts, which drop the fraction.
    EXPECT_EQ(panel->geometry().left(), static_cast<int>(ancla.left()));
    EXPECT_EQ(panel->geometry().top(), static_cast<int>(ancla.bottom() + 4)) << ancla.bottom();
    // The floating menu is a shared object and would stay open into later tests. Closing it also
    // has to clear the controller's menu, or the application would believe it is still up.
    MenuFlotante::compartido().cerrar();
    EXPECT_FALSE(facade->menu());
}

TEST(SeccionAutoajusteClaseDeMicro, PorNombreYConexion) {
    using C = SeccionAutoajuste::ClaseDeMicro;
    struct Caso {
        const char* nombre;
        const char* clase;
        C esperada;
    };
    // The name is examined before the connection, and words for measuring come before those for
    // cameras. Capitals make no difference in either field. What matches neither a word nor USB
    // ends as built in, which is also the answer for a wireless headset and for no microphone at
    // all.
    const Caso casos[] = {
        {"UMIK-1", "USB", C::medicion},
        {"Webcam measurement mic", "USB", C::medicion},  // measurement words first
        {"HD WEBCAM", "USB", C::camara},
        {"Display Audio", "USB", C::camara},
        {"iPhone de Ana", "Integrado", C::camara},
        {"cam mic", "USB", C::camara},
        {"Camaro", "Integrado", C::integrado},  // "cam" counts only with its blank
        {"Micrófono", "usb", C::usb},
        {"Interfaz de audio", "USB", C::usb},
        {"AirPods", "Bluetooth", C::integrado},
        {"Micrófono integrado", "Integrado", C::integrado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        SalidasDeAudio::Salida e;
        e.nombre = c.nombre;
        e.clase = c.clase;
        EXPECT_EQ(SeccionAutoajuste::clase(e), c.esperada);
    }
    EXPECT_EQ(SeccionAutoajuste::clase(std::nullopt), C::integrado);
}

TEST(SeccionAutoajusteClaseDeMicro, EscalaYNota) {
    using C = SeccionAutoajuste::ClaseDeMicro;
    const std::pair<C, const char*> notas[] = {
        {C::camara, "Se apaga arriba de 6 kHz: las dos bandas de arriba quedan mudas."},
        {C::integrado, "Sirve; el suelo de ruido es alto en los graves."},
        {C::usb, "Da la curva completa hasta 20 kHz."},
        {C::medicion, "Calibrado: lo que lee es lo que hay."},
    };
    const char* etiquetas[] = {"CÁMARA", "INTEGRADO", "USB", "DE MEDICIÓN"};
    for (const auto& [actual, nota] : notas) {
        SCOPED_TRACE(nota);
        EXPECT_EQ(SeccionAutoajuste::notaDe(actual).toStdString(), nota);
        const auto escala = SeccionAutoajuste::escalaDelMicrofono(actual);
        for (std::size_t i = 0; i < escala.size(); ++i) {
            // The scale follows the order of the enumeration, from camera to measurement, so a new
            // value in the middle would shift labels and notes.
            const auto c = static_cast<C>(i);
            EXPECT_EQ(escala[i].etiqueta.toStdString(), etiquetas[i]);
            if (c == actual) {
                EXPECT_EQ(escala[i].barra, Fichas::acento());
                EXPECT_EQ(escala[i].texto, Fichas::acento());
            } else {
                // The camera's step keeps a dimmed amber as a warning even when it isn't the
                // current one; the other inactive steps are neutral.
                EXPECT_EQ(escala[i].barra, c == C::camara ? Fichas::ambar.conOpacidad(0.45) : Fichas::control2);
                EXPECT_EQ(escala[i].texto, Fichas::texto3);
            }
        }
    }
}

TEST(SeccionAutoajusteColocar, ElDesplegableDondeCabe) {
    // A 500-high card, the selector at y 300–340: 156 below, 296 above.
    const QRectF selector(20, 300, 200, 40);
    struct Caso {
        double contenido;
        bool abajo;
        QRectF marco;
    };
    // A list needs 4 of clearance: 500 − 340 − 4 = 156 below and 300 − 4 = 296 above. At 156 it
    // still fits below; 250 goes above and starts at 296 − 250 = 46; 400 fits on neither side,
    // takes the larger one and is cut to 296. Empty content keeps a height of 1.
    const Caso casos[] = {
        {120, true, QRectF(20, 344, 200, 120)},
        {156, true, QRectF(20, 344, 200, 156)},
        {250, false, QRectF(20, 46, 200, 250)},  // above at full height
        {400, false, QRectF(20, 0, 200, 296)},   // the larger room, cut
        {0, true, QRectF(20, 344, 200, 1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contenido);
        const auto r = SeccionAutoajuste::colocar(selector, 500, c.contenido);
        EXPECT_EQ(r.abajo, c.abajo);
        EXPECT_EQ(r.marco, c.marco);
    }
    // Equal room on both sides and too little on either: below.
    const auto igual = SeccionAutoajuste::colocar(QRectF(0, 200, 100, 40), 444, 300);
    EXPECT_TRUE(igual.abajo);
    EXPECT_DOUBLE_EQ(igual.marco.height(), 200);

    // The thumb: none while it all fits; 3 wide, at least 24 high, 4 from either end at the ends.
    EXPECT_FALSE(SeccionAutoajuste::pulgar(200, 296, 296, 0));
    const auto arriba = SeccionAutoajuste::pulgar(200, 296, 400, 0);
    ASSERT_TRUE(arriba);
    EXPECT_DOUBLE_EQ(arriba->width(), 3);
    EXPECT_DOUBLE_EQ(arriba->right(), 197);
    EXPECT_DOUBLE_EQ(arriba->top(), 4);
    // The thumb is to the visible height what that height is to the content: 296 × 296 / 400 ≈
    // 219. Scrolled to the end, 400 − 296 = 104, it stops at 292, 4 before the foot, and an offset
    // of 500 takes it no further.
    EXPECT_DOUBLE_EQ(arriba->height(), 296.0 * 296.0 / 400.0);
    const auto fondo = SeccionAutoajuste::pulgar(200, 296, 400, 104);
    EXPECT_DOUBLE_EQ(fondo->bottom(), 292);
    EXPECT_DOUBLE_EQ(SeccionAutoajuste::pulgar(200, 296, 400, 500)->bottom(), 292);  // clamped
    const auto largo = SeccionAutoajuste::pulgar(200, 100, 5000, 0);
    // By proportion it would be 100 × 100 / 5000 = 2 high, too little to see or grab, so the
    // minimum applies.
    EXPECT_DOUBLE_EQ(largo->height(), 24);
}

TEST_F(SeccionAutoajusteRiel, LaCurvaDeCadaSalida) {
    almacen->editar<Almacen::Propiedad::audifonos>([](auto& lista) { lista.clear(); });
    const auto curva = [&](const char* nombre) { return SeccionAutoajuste::curvaDe(*almacen, nombre, kAhora); };
    EXPECT_FALSE(curva("Altavoces integrados").ganancias);
    EXPECT_EQ(curva("Altavoces integrados").texto.toStdString(), "sin medir");

    // The later measurement; on equal dates the one stored first; undated presets never count.
    auto viejo = medido("Viejo", 10, "Altavoces integrados");
    auto nuevo = medido("Nuevo", 3, "Altavoces integrados");
    nuevo.ganancias = std::vector<double>(32, 4.0);
    auto gemelo = medido("Gemelo", 3, "Altavoces integrados");
    gemelo.ganancias = std::vector<double>(32, -4.0);
    auto sinFecha = medido("Sin fecha", 0, "Altavoces integrados");
    sinFecha.medido.reset();
    // "Nuevo" and "Gemelo" are equally recent and "Nuevo" is stored first, so its gains of 4 are
    // expected. "Ajeno" is more recent than both but belongs to the other output.
    guardar({viejo, nuevo, sinFecha, gemelo, medido("Ajeno", 0, "Audífonos USB")});
    auto c = curva("Altavoces integrados");
    ASSERT_TRUE(c.ganancias);
    EXPECT_EQ(*c.ganancias, nuevo.ganancias);
    EXPECT_EQ(c.texto.toStdString(), "medida hace 3 días");
    guardar({sinFecha});
    EXPECT_FALSE(curva("Altavoces integrados").ganancias);

    // Only a saved headphone curve.
    Almacen::Audifono a;
    // A saved headphone curve is found by comparing its model with the output's name. It has no
    // measurement date to tell, so the text says just that there is a curve.
    a.modelo = "Audífonos USB";
    a.ganancias = std::vector<double>(32, 2.0);
    almacen->editar<Almacen::Propiedad::audifonos>([&](auto& lista) { lista = {a}; });
    c = curva("Audífonos USB");
    ASSERT_TRUE(c.ganancias);
    EXPECT_EQ(c.texto.toStdString(), "con curva");
}

// Adds the two device selectors and their lists to the rail's fixture. The outputs shown come from
// the controller's list and the microphones from the simulated system, so a test has to set up
// both.
class SeccionAutoajusteEquipo : public SeccionAutoajusteRiel {
protected:
    ZunarFacade::SalidaVisible visible(const char* uid, const char* nombre, const char* clase, Icono icono) const {
        ZunarFacade::SalidaVisible v;
        v.id = id(uid);
        v.nombre = nombre;
        v.uid = uid;
        v.clase = clase;
        v.icono = icono;
        return v;
    }
    void salidas() {
        facade->fijarListaDeSalidas({visible("altavoces", "Altavoces integrados", "Integrado", Icono::lap),
                                     visible("audifonos", "Audífonos USB", "USB", Icono::hp)});
        facade->fijarSalida("Altavoces integrados");
    }
    static SimDelTab::Aparato usb(SimDelTab::Aparato a) {
        // Transport codes are four characters long, so the blank at the end is part of the code.
        a.transporte = codigo("usb ");
        return a;
    }
    // Three inputs: built in, a webcam and a measurement microphone.
    void tresEntradas() {
        mundo({entrada("integrado", "Micrófono integrado"), usb(entrada("webcam", "HD Webcam")),
               usb(entrada("umik", "UMIK-1"))});
        salidas();
    }
    QWidget* tarjeta() const { return hijo(QStringLiteral("tarjetaPrincipal")); }
    // The shown one: a closed list's widgets linger hidden until the event loop deletes them.
    QWidget* vivo(const QString& nombre) const {
        for (QWidget* w : tab->findChildren<QWidget*>(nombre))
            if (w->isVisibleTo(tab.get())) return w;
        return nullptr;
    }
    QWidget* selector(SeccionAutoajuste::Desplegable d) const {
        return vivo(d == SeccionAutoajuste::Desplegable::salida ? QStringLiteral("selectorDeSalida")
                                                                : QStringLiteral("selectorDeMicrofono"));
    }
    QWidget* panel() const { return vivo(QStringLiteral("panelDelDesplegable")); }
    // A real click where the card is hit, delivered to the widget under it.
    void clicEn(QPoint enLaTarjeta) const {
        // childAt() finds what is really on top at that point. With a list open that is whatever
        // covers the card, not the selector underneath, and calling click() on the selector would
        // skip exactly the behaviour being tested.
        QWidget* w = tarjeta()->childAt(enLaTarjeta);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->mapFrom(tarjeta(), enLaTarjeta));
    }
    void clicEn(QWidget* w) const { clicEn(w->mapTo(tarjeta(), w->rect().center())); }
    QWidget* fila(const QString& titulo) const {
        for (QWidget* f : tab->findChildren<QWidget*>(QStringLiteral("filaDeLista")))
            if (f->accessibleName() == titulo && f->isVisibleTo(tab.get())) return f;
        return nullptr;
    }
    void abrirMostrado() {
        abrir(PasoDeTab::antes, true);
        ASSERT_TRUE(pruebas::esperarEventos([&] {
            // The frames of both selectors are reported only after layout, and the list is placed
            // from them. Opening one earlier would leave it nowhere to go.
            return tab->marcosDeSelector().size() == 2 && selector(SeccionAutoajuste::Desplegable::salida) != nullptr;
        }));
    }
};

TEST_F(SeccionAutoajusteEquipo, LasCarasDeLosSelectores) {
    using D = SeccionAutoajuste::Desplegable;
    tresEntradas();
    abrir();
    // The tab isn't shown here: the faces come from the controller and the devices, with no layout
    // involved.
    auto cara = tab->caraDe(D::salida);
    EXPECT_EQ(cara.titulo.toStdString(), "Altavoces integrados");
    EXPECT_EQ(cara.detalle.toStdString(), "Bocinas · Integrado");
    EXPECT_EQ(cara.icono, Icono::lap);
    EXPECT_EQ(cara.led, EqLed::Tono::acento);
    facade->fijarPrendido(false);
    EXPECT_EQ(tab->caraDe(D::salida).led, EqLed::Tono::apagado);
    facade->fijarSalida("Audífonos USB");
    EXPECT_EQ(tab->caraDe(D::salida).detalle.toStdString(), "Audífonos · USB");
    // The output in use missing from the list.
    facade->fijarSalida("Otra");
    // An output missing from the list keeps its name but loses the details the list would give, so
    // the text and the icon fall back to those of plain speakers. The count still tells what is
    // connected.
    cara = tab->caraDe(D::salida);
    EXPECT_EQ(cara.detalle.toStdString(), "Bocinas");
    EXPECT_EQ(cara.icono, Icono::spk);
    EXPECT_EQ(tab->cuentaDe(D::salida).toStdString(), "2 conectadas");

    // Three inputs: the best, then the picked one, always "el mejor de 3".
    EXPECT_EQ(tab->caraDe(D::microfono).titulo.toStdString(), "UMIK-1");
    EXPECT_EQ(tab->caraDe(D::microfono).detalle.toStdString(), "USB · el mejor de 3");
    tab->medidor().fijarEntradaElegida(id("integrado"));
    EXPECT_EQ(tab->caraDe(D::microfono).titulo.toStdString(), "Micrófono integrado");
    EXPECT_EQ(tab->caraDe(D::microfono).detalle.toStdString(), "Integrada · el mejor de 3");
    EXPECT_EQ(tab->cuentaDe(D::microfono).toStdString(), "3 entradas");

    mundo({entrada("integrado", "Micrófono integrado")});
    // The controller's list is not filled from the simulated devices, so it is cut to one output
    // by hand. One and several have different wording, and so does the single microphone, which
    // can't be the best of anything.
    facade->fijarListaDeSalidas({visible("altavoces", "Altavoces integrados", "Integrado", Icono::lap)});
    abrir();
    EXPECT_EQ(tab->caraDe(D::microfono).detalle.toStdString(), "Integrada · el único");
    EXPECT_EQ(tab->cuentaDe(D::microfono).toStdString(), "1 entrada");
    EXPECT_EQ(tab->cuentaDe(D::salida).toStdString(), "1 conectada");

    mundo({});
    abrir();
    cara = tab->caraDe(D::microfono);
    EXPECT_EQ(cara.titulo.toStdString(), "Sin micrófono");
    EXPECT_EQ(cara.detalle.toStdString(), "no hay ninguno conectado");
    EXPECT_FALSE(cara.led);
    EXPECT_EQ(tab->cuentaDe(D::microfono).toStdString(), "0 entradas");
    EXPECT_TRUE(tab->filasDe(D::microfono).empty());
}

// An opening selector's accent border comes in with the colour ease (0.22 s), and goes out the
// same way when its list closes.
TEST_F(SeccionAutoajusteEquipo, ElBordeDelSelectorSigueALaListaConLaAnimacionDeColor) {
    using D = SeccionAutoajuste::Desplegable;
    tresEntradas();
    abrirMostrado();
    QWidget* s = selector(D::salida);
    ASSERT_NE(s, nullptr);
    // The left border's pixel, halfway down.
    auto borde = [&] { return s->grab().toImage().pixelColor(0, s->grab().toImage().height() / 2); };
    const QColor cerrado = borde();
    clicEn(s);
    ASSERT_TRUE(tab->desplegable() == D::salida);
    // The selector must be the same widget before and after. A rebuilt one would appear with its
    // final border and have no colour to ease from.
    ASSERT_EQ(selector(D::salida), s);
    EXPECT_EQ(borde(), cerrado) << "the ease starts where the border stood";
    reloj.avanzar(0.08);
    // 0.08 s is inside the 0.22 s of the ease, so the colour must be neither end; with the next
    // 0.2 s the total is 0.28 s and the colour has settled.
    const QColor aMedias = borde();
    reloj.avanzar(0.2);
    const QColor abierto = borde();
    EXPECT_NE(aMedias, cerrado);
    EXPECT_NE(aMedias, abierto);
    EXPECT_NE(abierto, cerrado);
    reloj.avanzar(0.2);
    EXPECT_EQ(borde(), abierto) << "settled after 0.22 s";

    tab->fijarDesplegable(std::nullopt);
    EXPECT_EQ(borde(), abierto);
    reloj.avanzar(0.08);
    EXPECT_NE(borde(), abierto);
    reloj.avanzar(0.3);
    EXPECT_EQ(borde(), cerrado);
}

TEST_F(SeccionAutoajusteEquipo, LasFilasDeLasListas) {
    using D = SeccionAutoajuste::Desplegable;
    tresEntradas();
    almacen->editar<Almacen::Propiedad::audifonos>([](auto& lista) { lista.clear(); });
    auto mio = medido("Mi cuarto", 0, "Altavoces integrados");
    mio.medido = Almacen::ahora().mas(-3 * 86400);  // the lists read the real clock
    guardar({mio});
    abrir();
    auto salidas = tab->filasDe(D::salida);
    ASSERT_EQ(salidas.size(), 2U);
    EXPECT_EQ(salidas[0].id, id("altavoces"));
    EXPECT_EQ(salidas[0].detalle.toStdString(), "Bocinas · Integrado · medida hace 3 días");
    EXPECT_TRUE(salidas[0].activa);
    EXPECT_EQ(salidas[1].detalle.toStdString(), "Audífonos · USB · sin medir");
    EXPECT_FALSE(salidas[1].activa);
    // An output that is neither in use nor has a curve is dimmed, but it stays in the list.
    EXPECT_TRUE(salidas[1].apagada);
    // The output in use is never dimmed; a headphone curve is enough.
    guardar({});
    EXPECT_FALSE(tab->filasDe(D::salida)[0].apagada);
    Almacen::Audifono a;
    a.modelo = "Audífonos USB";
    a.ganancias = std::vector<double>(32, 2.0);
    almacen->editar<Almacen::Propiedad::audifonos>([&](auto& lista) { lista = {a}; });
    EXPECT_EQ(tab->filasDe(D::salida)[1].detalle.toStdString(), "Audífonos · USB · con curva");
    EXPECT_FALSE(tab->filasDe(D::salida)[1].apagada);

    // Microphones in the system's order; the best one checked while none is chosen.
    const auto micros = tab->filasDe(D::microfono);
    // The webcam is dimmed and carries no badge, while the measurement microphone has one. The
    // best one is third and stays there: the check mark says which it is, not the order.
    ASSERT_EQ(micros.size(), 3U);
    EXPECT_EQ(micros[0].detalle.toStdString(), "Integrada · integrado");
    EXPECT_EQ(micros[1].detalle.toStdString(), "USB · cámara");
    EXPECT_TRUE(micros[1].apagada);
    EXPECT_FALSE(micros[1].insignia);
    EXPECT_EQ(micros[2].detalle.toStdString(), "USB · de medición");
    ASSERT_TRUE(micros[2].insignia);
    EXPECT_EQ(micros[2].insignia->toStdString(), "DE MEDICIÓN");
    EXPECT_FALSE(micros[0].activa);
    EXPECT_TRUE(micros[2].activa);
    EXPECT_EQ(micros[0].icono, Icono::mic);
}

TEST_F(SeccionAutoajusteEquipo, LaMedicionGuardada) {
    mundo({});
    salidas();
    abrir();
    // Forces the unmeasured state, so the line doesn't rest on what the controller shows by
    // default. The curve of that state is a flat one of 32 zeros, which leaves the small chart
    // something to draw.
    facade->fijarMedidoALaFuerza(false);
    auto l = tab->lineaGuardada();
    EXPECT_TRUE(l.apagada);
    EXPECT_EQ(l.ganancias, std::vector<double>(32, 0.0));
    EXPECT_EQ(l.titulo.toStdString(), "Sin medir todavía");
    EXPECT_EQ(l.detalle.toStdString(), "La primera medición se guarda al terminar.");
    // Without a coordinator the controller shows a sample measurement of today.
    facade->fijarMedidoALaFuerza(true);
    l = tab->lineaGuardada();
    EXPECT_FALSE(l.apagada);
    EXPECT_EQ(l.titulo.toStdString(), "Medido hoy · ±3.1 dB");
    EXPECT_EQ(l.detalle.toStdString(), "3 posiciones · sin nombre todavía");
}

TEST_F(SeccionAutoajusteEquipo, LaPantallaYSusListas) {
    using D = SeccionAutoajuste::Desplegable;
    tresEntradas();
    facade->fijarMedidoALaFuerza(false);
    abrirMostrado();
    EXPECT_EQ(tituloDeLaTarjeta().toStdString(), "Equipo");
    EXPECT_EQ(textoDe(vivo(QStringLiteral("notaDelMicrofono"))).toStdString(), "Calibrado: lo que lee es lo que hay.");
    EXPECT_EQ(textoDe(vivo(QStringLiteral("textoGuardado"))).toStdString(), "Sin medir todavía");
    auto* salida = selector(D::salida);
    EXPECT_EQ(salida->height(), 40);
    EXPECT_EQ(textoDe(salida).toStdString(), "Altavoces integrados · Bocinas · Integrado");
    // The frame is kept in the card's coordinates, because the list is a child of the card and is
    // placed with it. Coordinates of the selector's own parent would shift the list.
    EXPECT_EQ(tab->marcosDeSelector().at(D::salida),
              QRectF(salida->mapTo(tarjeta(), QPoint(0, 0)), QSizeF(salida->size())));
    pruebas::retratar(*tab, QStringLiteral("equipo"));

    // The output list opens below its selector, at its measured height.
    clicEn(salida);
    ASSERT_TRUE(tab->desplegable() == D::salida);
    ASSERT_NE(panel(), nullptr);
    // Two rows and the foot of the list make it taller than 2 × 40. The height is measured from
    // the content and then given to colocar(), the same rule the frame is compared with.
    EXPECT_GT(tab->altoDelDesplegable(), 2 * 40);
    EXPECT_EQ(panel()->geometry(),
              SeccionAutoajuste::colocar(tab->marcosDeSelector().at(D::salida), tarjeta()->height(),
                                         tab->altoDelDesplegable())
                  .marco.toRect());
    ASSERT_NE(fila(QStringLiteral("Audífonos USB")), nullptr);
    // The whole list fits below the selector, so there is nothing to scroll and no thumb.
    EXPECT_FALSE(hijo(QStringLiteral("pulgarDelDesplegable"), panel())->isVisibleTo(tab.get()));
    reloj.avanzar(0.3);  // the open selector's border settles
    pruebas::retratar(*tab, QStringLiteral("equipo-salidas-abajo"));

    // With it open a click on the other selector only closes it; a second one opens that list.
    clicEn(selector(D::microfono));
    EXPECT_FALSE(tab->desplegable());
    EXPECT_EQ(panel(), nullptr);
    clicEn(selector(D::microfono));
    ASSERT_TRUE(tab->desplegable() == D::microfono);
    ASSERT_NE(panel(), nullptr);
    // The foot that leads to the settings belongs to the outputs; the list of microphones has
    // none.
    EXPECT_EQ(vivo(QStringLiteral("pieDeLista")), nullptr);
    EXPECT_TRUE(dynamic_cast<QAbstractButton*>(fila(QStringLiteral("UMIK-1")))->isChecked());
    reloj.avanzar(0.3);  // the open selector's border settles
    pruebas::retratar(*tab, QStringLiteral("equipo-microfonos"));
    // Its own selector and anywhere else: closed.
    clicEn(selector(D::microfono));
    EXPECT_FALSE(tab->desplegable());
    clicEn(selector(D::microfono));
    clicEn(QPoint(4, 4));
    EXPECT_FALSE(tab->desplegable());

    // A microphone row: the measurement's input, the list closed; the same again tells nobody.
    int avisos = 0;
    QObject::connect(&tab->medidor(), &Medicion::entradaElegidaCambiada, [&] { ++avisos; });
    clicEn(selector(D::microfono));
    clicEn(fila(QStringLiteral("Micrófono integrado")));
    EXPECT_EQ(tab->medidor().entradaElegida(), id("integrado"));
    EXPECT_FALSE(tab->desplegable());
    EXPECT_EQ(avisos, 1);
    // The note under the selector is rebuilt from the event loop, whereas the choice and the
    // closing of the list were already true without it.
    QCoreApplication::processEvents();
    EXPECT_EQ(textoDe(vivo(QStringLiteral("notaDelMicrofono"))).toStdString(),
              "Sirve; el suelo de ruido es alto en los graves.");
    clicEn(selector(D::microfono));
    clicEn(fila(QStringLiteral("Micrófono integrado")));
    EXPECT_EQ(avisos, 1);

    // Without a coordinator an output row only closes the list.
    clicEn(selector(D::salida));
    clicEn(fila(QStringLiteral("Audífonos USB")));
    EXPECT_FALSE(tab->desplegable());
    EXPECT_EQ(facade->salida(), "Altavoces integrados");

    // The footer: closed, the settings' outputs asked for and the window opened.
    int ventanas = 0;
    // Stands in for opening the real window and counts the calls. The section asked for is checked
    // as well, since the window alone could come up on another page.
    facade->abrirLaVentanaDeAjustes = [&] { ++ventanas; };
    clicEn(selector(D::salida));
    clicEn(vivo(QStringLiteral("pieDeLista")));
    EXPECT_FALSE(tab->desplegable());
    EXPECT_TRUE(facade->seccionDeAjustesPedida() == VentanaAjustes::Seccion::salidas);
    EXPECT_EQ(ventanas, 1);

    // A change of step closes the list.
    clicEn(selector(D::salida));
    ASSERT_TRUE(tab->desplegable());
    tab->fijarPasoDelAsistente(2);
    EXPECT_FALSE(tab->desplegable());
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(SeccionAutoajusteEquipo, UnaListaLargaSeCortaYSeDesplaza) {
    using D = SeccionAutoajuste::Desplegable;
    std::vector<SimDelTab::Aparato> muchas;
    static const char* const kUids[] = {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12"};
    // Twelve rows are more than either side of the selector can hold, which is what forces the cut
    // and the scrolling.
    for (const char* u : kUids) muchas.push_back(usb(entrada(u, (std::string("Micrófono ") + u).c_str())));
    mundo(std::move(muchas));
    salidas();
    abrirMostrado();
    clicEn(selector(D::microfono));
    ASSERT_NE(panel(), nullptr);
    const QRectF marco = tab->marcosDeSelector().at(D::microfono);
    // Cut to the larger room (above the selector, which sits low in the card).
    EXPECT_GT(tab->altoDelDesplegable(), marco.top() - 4);
    // Cut to the room above: from the top edge of the card down to 4 above the selector. The
    // content's own height stays larger, as the check before this one shows, and the difference is
    // what can be scrolled.
    EXPECT_EQ(panel()->geometry(), QRectF(marco.left(), 0, marco.width(), marco.top() - 4).toRect());
    auto* pulgar = hijo(QStringLiteral("pulgarDelDesplegable"), panel());
    ASSERT_TRUE(pulgar->isVisibleTo(tab.get()));
    EXPECT_EQ(pulgar->width(), 3);
    EXPECT_EQ(pulgar->y(), 4);
    reloj.avanzar(0.3);  // the open selector's border settles
    pruebas::retratar(*tab, QStringLiteral("equipo-lista-larga"));
    auto* area = hijo<QScrollArea>(QStringLiteral("desplazamientoDelDesplegable"), panel());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    EXPECT_DOUBLE_EQ(tab->desplazamientoDelDesplegable(), area->verticalScrollBar()->maximum());
    // QRect's bottom() is the last pixel inside, so 1 is added to get the edge. The thumb's place
    // is rounded to whole pixels, hence the tolerance of 1.
    EXPECT_NEAR(pulgar->geometry().bottom() + 1, panel()->height() - 4, 1);
}

TEST_F(SeccionAutoajusteEquipo, SinMicrofonoYMedido) {
    using D = SeccionAutoajuste::Desplegable;
    mundo({});
    salidas();
    facade->fijarMedidoALaFuerza(false);
    abrirMostrado();
    // With no microphone the note is still the one for a built-in input, the class given to a
    // missing device. The list opens as well, without rows, and a click elsewhere in the card
    // closes it.
    EXPECT_EQ(textoDe(selector(D::microfono)).toStdString(), "Sin micrófono · no hay ninguno conectado");
    EXPECT_EQ(textoDe(vivo(QStringLiteral("notaDelMicrofono"))).toStdString(),
              "Sirve; el suelo de ruido es alto en los graves.");
    clicEn(selector(D::microfono));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(fila(QStringLiteral("Micrófono integrado")), nullptr);
    pruebas::retratar(*tab, QStringLiteral("equipo-sin-micro"));
    clicEn(QPoint(4, 4));

    facade->fijarMedidoALaFuerza(true);
    // The tab is built again so that the line of the saved measurement is read with the new state
    // from the start.
    abrirMostrado();
    EXPECT_EQ(textoDe(vivo(QStringLiteral("textoGuardado"))).toStdString(), "Medido hoy · ±3.1 dB");
    pruebas::retratar(*tab, QStringLiteral("equipo-medido"));
}

}  // namespace
}  // namespace zunar
