// The widget bridge: the published state, when it is written again, and the requests, with and
// without a session bus (the bus cases run under dbus-run-session: PuenteDeWidgetsEnElBus).
#include <QDBusConnection>
#include <QDBusMessage>

#include <filesystem>
#include <fstream>

#include "Compartido/GrupoDeApps.h"
#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/EscenarioDelSistema.h"
#include "Negocio/PuenteDeWidgets.h"
#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/Rutas.h"
#include "apoyo/CarpetaDelGrupo.h"
#include "apoyo/ContadorDeSenales.h"

namespace zunar::pruebas {

namespace {

namespace fs = std::filesystem;
using P = GrupoDeApps::Peticion;

class PuenteDeWidgetsPrueba : public EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        ASSERT_TRUE(grupo.preparar());
        carpeta = grupo.ruta();
    }
    // The bridge was given the controller's bare pointer, so it goes before the base TearDown
    // destroys the controller.
    void TearDown() override {
        puente.reset();
        EscenarioDelSistema::TearDown();
    }
    static Almacen::VolumenDeApp app(const std::string& clave, double nivel = 0.5) {
        Almacen::VolumenDeApp v;
        v.clave = clave;
        v.nombre = "App " + clave;
        v.nivel = nivel;
        return v;
    }
    double nivelGuardado(const std::string& clave) {
        for (const auto& v : almacen->volumenPorApp())
            if (v.clave == clave) return v.nivel;
        // Outside the 0 to 1 range of the levels used here, so an application that is not stored
        // cannot pass for a silent one.
        return -1;
    }
    bool hayEstado() const { return fs::exists(carpeta / GrupoDeApps::kEstado); }
    std::string estadoCrudo() const { return leerArchivo(carpeta / GrupoDeApps::kEstado); }
    EstadoParaWidgets estado() const { return EstadoParaWidgets::desdeJson(estadoCrudo()); }
    void escribirPeticion(const P& p) {
        // The request must have a JSON form: aJson() gives nothing for an infinite level, and that
        // case is written by hand in CadaPeticion.
        ASSERT_TRUE(escribirAtomicamente(carpeta / GrupoDeApps::kPeticion, *p.aJson()));
    }
    // Looks at the entry itself and does not follow a link, so a link counts as a request even if
    // its target is gone.
    bool hayPeticion() const { return fs::symlink_status(carpeta / GrupoDeApps::kPeticion).type() != fs::file_type::not_found; }
    // Wall seconds since 2001 by the test clock.
    double ahora2001() const { return EstadoParaWidgets::segundosDesde2001(reloj.ahora()); }

    CarpetaDelGrupo grupo;
    // Hides the base's member of the same name: here it is the group folder the bridge and the
    // widgets share, while the base keeps and later removes its own folder with the preferences
    // file.
    fs::path carpeta;
    std::unique_ptr<PuenteDeWidgets> puente;
};

TEST(PuenteDeWidgetsATrece, TomaTrecePuntosRepartidos) {
    std::vector<double> bandas(32);
    for (std::size_t i = 0; i < bandas.size(); ++i) bandas[i] = static_cast<double>(i);
    // Point i of the 13 comes from index i × 31 / 12, rounded: 1 gives 2.58, so 3; 6 gives 15.5,
    // so 16; 12 gives 31. Both ends are kept.
    EXPECT_EQ(PuenteDeWidgets::aTrece(bandas),
              (std::vector<double>{0, 3, 5, 8, 10, 13, 16, 18, 21, 23, 26, 28, 31}));
    // Thirteen points or fewer pass through unchanged, the empty list included.
    for (std::size_t n : {0u, 5u, 13u}) {
        const std::vector<double> corta(n, 1.5);
        EXPECT_EQ(PuenteDeWidgets::aTrece(corta), corta);
    }
    // The shortest list that has to lose a point.
    std::vector<double> catorce(14);
    for (std::size_t i = 0; i < catorce.size(); ++i) catorce[i] = static_cast<double>(i);
    const auto r = PuenteDeWidgets::aTrece(catorce);
    ASSERT_EQ(r.size(), 13u);
    EXPECT_EQ(r.front(), 0);
    EXPECT_EQ(r.back(), 13);
}

TEST_F(PuenteDeWidgetsPrueba, ElEstadoPublicado) {
    arrancar();
    std::vector<double> ganancias(32);
    // Each gain is its index divided by 4, so the published curve shows which indexes were taken:
    // 0.75 is index 3 and 3.25 is index 13. Quarters are exact in binary, which allows the plain
    // equality below.
    for (std::size_t i = 0; i < ganancias.size(); ++i) ganancias[i] = static_cast<double>(i) / 4.0;
    facade->fijarGanancias(ganancias);
    // Four applications, one more than is published. They are deliberately out of alphabetical
    // order, so that a sorted list would fail.
    almacen->fijarVolumenPorApp({app("org.prueba.b"), app("org.otra.1"), app("org.otra.2"), app("org.prueba.a")});
    almacen->fijarWidgetsPuedenCambiar(true);
    almacen->fijarIdioma(std::string("pt-BR"));
    // The coordinator already runs, so the constructor publishes at once and the file can be
    // checked without moving the clock.
    puente = std::make_unique<PuenteDeWidgets>(facade.get());
    ASSERT_TRUE(hayEstado());

    const std::string crudo = estadoCrudo();
    // The raw text is one line that starts with the profile key; reading it back through
    // desdeJson() would not show either.
    EXPECT_EQ(crudo.find('\n'), std::string::npos);
    EXPECT_EQ(crudo.rfind(R"({"perfil":)", 0), 0u);
    const auto e = estado();
    EXPECT_EQ(e.perfil, facade->nombreVisible());
    EXPECT_EQ(e.curva, (std::vector<double>{0, 0.75, 1.25, 2, 2.5, 3.25, 4, 4.5, 5.25, 5.75, 6.5, 7, 7.75}));
    EXPECT_EQ(e.salida, facade->salida());
    ASSERT_EQ(e.perfiles.size(), 4u);  // five in the strip
    EXPECT_EQ(e.perfiles[0].id, facade->perfilesDeLaTira()[0].id());
    for (const auto& p : e.perfiles) EXPECT_EQ(p.puesto, p.id == facade->perfil().id()) << p.id;
    ASSERT_EQ(e.apps.size(), 3u);  // the first three in stored order, playing or not
    EXPECT_EQ(e.apps[0].id, "org.prueba.b");
    EXPECT_TRUE(e.apps[0].suena);
    EXPECT_EQ(e.apps[1].id, "org.otra.1");
    EXPECT_FALSE(e.apps[1].suena);
    EXPECT_EQ(e.salidasSinMedir, 2);  // both outputs of the world, none measured
    EXPECT_TRUE(e.dejaCambiar);
    EXPECT_EQ(e.acento, 6087834u);
    EXPECT_EQ(e.idioma, "pt-BR");
    EXPECT_NEAR(EstadoParaWidgets::segundosDesde2001(e.cuando), ahora2001(), 1e-3);
    // 978307200 is the number of seconds from 1970 to 2001, so the result is about 758635200. This
    // checks the conversion itself, which the line above uses on both sides.
    EXPECT_NEAR(ahora2001(), 1736942400.0 - 978307200.0, 1.0);
}

TEST_F(PuenteDeWidgetsPrueba, AntesDeDespertarNoSePublicaNiSeAtiende) {
    almacen->fijarVolumenPorApp({app("org.a")});
    almacen->fijarWidgetsPuedenCambiar(true);
    // No coordinator exists yet, so the bridge has to cope with a controller that has none.
    puente = std::make_unique<PuenteDeWidgets>(facade.get());
    escribirPeticion({P::Volumen{"org.a", 0.975}});
    // Two tick periods pass, so the request had its chance to be served.
    reloj.avanzar(10.0);
    EXPECT_FALSE(hayEstado());
    EXPECT_TRUE(hayPeticion());  // it waits in its file
    EXPECT_EQ(nivelGuardado("org.a"), 0.5);

    arrancar();
    reloj.avanzar(5.0);  // without a bus, the tick looks for it
    EXPECT_FALSE(hayPeticion());
    // 0.975 was asked for and 1.0 is stored: a level this near the top snaps to it.
    EXPECT_EQ(nivelGuardado("org.a"), 1.0);
    ASSERT_TRUE(hayEstado());
    EXPECT_EQ(estado().apps.at(0).nivel, 1.0);
}

TEST_F(PuenteDeWidgetsPrueba, ElPermisoGuardadoSePublicaEnElTicSiguienteYNoAntes) {
    arrancar();
    puente = std::make_unique<PuenteDeWidgets>(facade.get());
    ASSERT_TRUE(hayEstado());
    ASSERT_FALSE(estado().dejaCambiar);
    reloj.avanzar(2.0);
    // What the settings switch does: it writes the store, nothing else.
    almacen->fijarWidgetsPuedenCambiar(true);
    EXPECT_FALSE(estado().dejaCambiar);
    // 4.9 s since the bridge was built, just short of its 5 s tick.
    reloj.avanzar(2.9);
    EXPECT_FALSE(estado().dejaCambiar);
    reloj.avanzar(0.2);  // the tick 5 s after the first
    EXPECT_TRUE(estado().dejaCambiar);
}

TEST_F(PuenteDeWidgetsPrueba, LaReglaDeLos240Segundos) {
    arrancar();
    puente = std::make_unique<PuenteDeWidgets>(facade.get());
    const double primero = ahora2001();
    EXPECT_NEAR(EstadoParaWidgets::segundosDesde2001(estado().cuando), primero, 1e-3);
    const std::string antes = estadoCrudo();

    // Ticks come every 5 s, and the one at 240 s does not exceed the limit, so the unchanged state
    // is first rewritten at 245 s. The text comparison would notice even a new time stamp.
    reloj.avanzar(240.0);  // equal state, not more than 240 s: not written
    EXPECT_EQ(estadoCrudo(), antes);
    reloj.avanzar(5.0);  // 245 s
    EXPECT_NEAR(EstadoParaWidgets::segundosDesde2001(estado().cuando), primero + 245.0, 1e-3);

    facade->fijarPrendido(!facade->prendido());  // a change is written at the next tick
    reloj.avanzar(5.0);
    EXPECT_EQ(estado().prendido, facade->prendido());
}

TEST_F(PuenteDeWidgetsPrueba, SinPermisoLaPeticionSeVaYNadaCambia) {
    arrancar();
    almacen->fijarVolumenPorApp({app("org.a")});
    puente = std::make_unique<PuenteDeWidgets>(facade.get());
    const std::string antes = estadoCrudo();
    // Built after the volumes are stored, so that those saves are not counted.
    ContadorDeGuardados contador(baul->archivo());
    escribirPeticion({P::Volumen{"org.a", 0.975}});
    reloj.avanzar(5.0);
    // A refused request is removed as well; left in place, it would take effect later, when
    // permission is given.
    EXPECT_FALSE(hayPeticion());
    EXPECT_EQ(nivelGuardado("org.a"), 0.5);
    EXPECT_EQ(contador.cuantos(), 0u);
    EXPECT_EQ(estadoCrudo(), antes);
}

TEST_F(PuenteDeWidgetsPrueba, CadaPeticion) {
    arrancar();
    almacen->fijarVolumenPorApp({app("org.a")});
    almacen->fijarWidgetsPuedenCambiar(true);
    puente = std::make_unique<PuenteDeWidgets>(facade.get());
    // Read before the cases run, since the last one is checked against it.
    const bool prendido = facade->prendido();
    struct Caso {
        P peticion;
        std::function<bool()> hecho;
    };
    // The order matters, because some cases check that nothing changed: the unknown profile must
    // leave the one chosen just before, and the infinite level must leave the 0.0 that the request
    // for 0.02 snapped to.
    const Caso casos[] = {
        {{P::PonerPerfil{"musica"}}, [&] { return facade->perfil().id() == "musica"; }},
        {{P::PonerPerfil{"no-esta"}}, [&] { return facade->perfil().id() == "musica"; }},
        {{P::Silenciar{"org.a", true}}, [&] { return almacen->volumenPorApp()[0].silenciada; }},
        {{P::Volumen{"org.a", 0.02}}, [&] { return nivelGuardado("org.a") == 0.0; }},
        {{P::Volumen{"org.a", std::numeric_limits<double>::infinity()}}, [&] { return nivelGuardado("org.a") == 0.0; }},
        {{P::AlternarEncendido{}}, [&] { return facade->prendido() == !prendido; }},
    };
    for (const auto& c : casos) {
        // The infinite level has no JSON form, so the trace needs a text of its own. The
        // hand-written request uses 1e400, which is beyond the range of a double.
        SCOPED_TRACE(c.peticion.aJson().value_or("{volumen infinito}"));
        if (auto texto = c.peticion.aJson())
            ASSERT_TRUE(escribirAtomicamente(carpeta / GrupoDeApps::kPeticion, *texto));
        else  // what a widget program cannot write, written by hand
            ASSERT_TRUE(escribirAtomicamente(carpeta / GrupoDeApps::kPeticion, R"({"volumen":{"app":"org.a","nivel":1e400}})"));
        // One tick for each case: the request file holds a single request, so the next case may be
        // written only after this one is taken.
        reloj.avanzar(5.0);
        EXPECT_FALSE(hayPeticion());
        EXPECT_TRUE(c.hecho());
    }
    // The last case changed the power state, and the tick that served it also published the
    // result.
    EXPECT_EQ(estado().prendido, facade->prendido());
}

// ---- On a session bus of their own ------------------------------------------------------------------

class PuenteDeWidgetsBus : public PuenteDeWidgetsPrueba {
protected:
    // The skip leaves SetUp() before the flag is set and before the base fixture builds anything.
    void SetUp() override {
        if (!std::getenv("ZUNAR_BUS_DE_PRUEBA")) GTEST_SKIP() << "solo bajo dbus-run-session";
        preparado = true;
        PuenteDeWidgetsPrueba::SetUp();
        // A named connection is separate from the default session connection, so the signals
        // arrive as if another program had sent them.
        otro = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, "programa-de-widgets"));
        ASSERT_TRUE(otro->isConnected());
        // Listening starts before a test builds the bridge, so the first publication is counted
        // too.
        oyente = std::make_unique<ContadorDeSenales>(*otro, PuenteDeWidgets::kSenalDeCambio);
    }
    void TearDown() override {
        // GoogleTest runs TearDown() even after a skip in SetUp(), and the base version would then
        // work on things that were never made.
        if (!preparado) return;  // skipped before anything was set up
        oyente.reset();
        if (otro) {
            // Qt closes a named connection only when the last object referring to it is gone, so
            // the listener and this object go before the disconnect by name.
            otro.reset();
            QDBusConnection::disconnectFromBus("programa-de-widgets");
        }
        PuenteDeWidgetsPrueba::TearDown();
    }
    // What the widget program does: the file, then the signal.
    void pedir(const P& p) {
        // The signal carries no data and only says that the file is there, so the file must be
        // complete before it is sent.
        escribirPeticion(p);
        senalar();
    }
    void senalar() {
        otro->send(QDBusMessage::createSignal(PuenteDeWidgets::kRuta, PuenteDeWidgets::kInterfaz,
                                              PuenteDeWidgets::kSenalDePeticion));
    }
    // Lets the bus deliver what is on its way.
    void entregar() { esperar([] { return false; }, std::chrono::milliseconds(300)); }
    void crearPuente() {
        puente = std::make_unique<PuenteDeWidgets>(facade.get());
        // Makes sure the bridge is on the bus; otherwise it would wait for its tick, and these
        // tests would check the wrong path.
        ASSERT_TRUE(puente->escuchando());
    }

    bool preparado = false;
    std::unique_ptr<QDBusConnection> otro;
    std::unique_ptr<ContadorDeSenales> oyente;
};

TEST_F(PuenteDeWidgetsBus, UnVolumenPedidoSeGuardaYSePublica) {
    arrancar();
    almacen->fijarVolumenPorApp({app("org.a")});
    almacen->fijarWidgetsPuedenCambiar(true);
    crearPuente();
    entregar();
    EXPECT_EQ(oyente->veces, 1);  // the first publication
    pedir({P::Volumen{"org.a", 0.975}});
    // The manual clock does not move here, so no tick can have served the request: only the signal
    // can.
    EXPECT_TRUE(esperar([&] { return nivelGuardado("org.a") == 1.0; }, std::chrono::seconds(5)));
    entregar();
    EXPECT_EQ(estado().apps.at(0).nivel, 1.0);  // published at once, no tick needed
    EXPECT_EQ(oyente->veces, 2);
}

TEST_F(PuenteDeWidgetsBus, SinPermisoElArchivoSeVaYNadaCambia) {
    arrancar();
    almacen->fijarVolumenPorApp({app("org.a")});
    crearPuente();
    entregar();
    const std::string antes = estadoCrudo();
    pedir({P::Volumen{"org.a", 0.975}});
    EXPECT_TRUE(esperar([&] { return !hayPeticion(); }, std::chrono::seconds(5)));
    entregar();
    EXPECT_EQ(nivelGuardado("org.a"), 0.5);
    EXPECT_EQ(estadoCrudo(), antes);
    // Still only the first publication: a refusal is not announced.
    EXPECT_EQ(oyente->veces, 1);
}

TEST_F(PuenteDeWidgetsBus, UnEnlaceSeQuitaYSuObjetivoQueda) {
    arrancar();
    almacen->fijarVolumenPorApp({app("org.a")});
    // Permission is on, so only the link can explain why the volume stays as it was.
    almacen->fijarWidgetsPuedenCambiar(true);
    crearPuente();
    const fs::path objetivo = carpeta.parent_path() / "objetivo.json";
    const std::string dentro = *P{P::Volumen{"org.a", 0.975}}.aJson();
    std::ofstream(objetivo) << dentro;
    fs::create_symlink(objetivo, carpeta / GrupoDeApps::kPeticion);
    senalar();
    // The link itself goes, while its target keeps its content and the request inside is not
    // carried out.
    EXPECT_TRUE(esperar([&] { return !hayPeticion(); }, std::chrono::seconds(5)));
    EXPECT_EQ(leerArchivo(objetivo), dentro);
    EXPECT_EQ(nivelGuardado("org.a"), 0.5);
    // The target lies outside the group folder, so the test removes it itself.
    fs::remove(objetivo);
}

TEST_F(PuenteDeWidgetsBus, DosPeticionesAntesDeAtenderSeSirveLaSegundaUnaVez) {
    arrancar();
    almacen->fijarVolumenPorApp({app("org.a")});
    almacen->fijarWidgetsPuedenCambiar(true);
    crearPuente();
    entregar();
    ContadorDeGuardados contador(baul->archivo());
    escribirPeticion({P::Volumen{"org.a", 0.2}});
    // Replaces the first request, which is never seen. Of the two signals, the first serves and
    // removes the file and the second finds nothing: one save, and one announcement after the
    // initial one.
    escribirPeticion({P::Volumen{"org.a", 0.8}});
    senalar();
    senalar();
    entregar();
    EXPECT_EQ(nivelGuardado("org.a"), 0.8);
    EXPECT_EQ(contador.cuantos(), 1u);
    EXPECT_EQ(oyente->veces, 2);
}

TEST_F(PuenteDeWidgetsBus, LaReglaDeLos240SegundosYSusAvisos) {
    arrancar();
    crearPuente();
    entregar();
    EXPECT_EQ(oyente->veces, 1);
    const double primero = EstadoParaWidgets::segundosDesde2001(estado().cuando);
    reloj.avanzar(245.0);
    entregar();
    EXPECT_NEAR(EstadoParaWidgets::segundosDesde2001(estado().cuando), primero + 245.0, 1e-3);
    EXPECT_EQ(oyente->veces, 1);  // rewritten without a reload
    facade->fijarPrendido(!facade->prendido());
    reloj.avanzar(5.0);
    // A second tick with the same state: if it signalled again, the count would be 3.
    reloj.avanzar(5.0);
    entregar();
    EXPECT_EQ(oyente->veces, 2);  // a change signals once
}

TEST_F(PuenteDeWidgetsBus, UnaPeticionTempranaEsperaAlDespertar) {
    // The delegate's controller: the stored profile is restored at the wake.
    facade = std::make_unique<ZunarFacade>(*almacen);
    almacen->fijarPerfilId("musica");
    almacen->fijarCurva(Perfil::musica().ganancias());
    almacen->fijarVolumenPorApp({app("org.a")});
    almacen->fijarWidgetsPuedenCambiar(true);
    // Built only after the controller has been replaced, because the bridge keeps using the one it
    // was given.
    crearPuente();
    reloj.avanzar(1.0);
    pedir({P::Volumen{"org.a", 0.975}});
    entregar();
    EXPECT_TRUE(hayPeticion());
    EXPECT_FALSE(hayEstado());  // no sample state is ever published
    EXPECT_EQ(oyente->veces, 0);

    // Only 2 s have passed in all, less than a tick, so what follows is the work of alDespertar()
    // and not of the timer.
    reloj.avanzar(1.0);
    // The controller wakes first and restores the stored profile; the bridge then serves the
    // waiting request and publishes a state that already shows that profile.
    facade->despertar();
    puente->alDespertar();
    EXPECT_FALSE(hayPeticion());
    EXPECT_EQ(nivelGuardado("org.a"), 1.0);
    // Serving the early request must not have written a default profile over the stored one.
    EXPECT_EQ(almacen->perfilId(), "musica");
    const auto e = estado();
    EXPECT_EQ(e.perfil, Perfil::musica().nombre());
    EXPECT_EQ(e.razon.find("Teams"), std::string::npos);
    EXPECT_EQ(e.apps.at(0).nivel, 1.0);
}

}  // namespace
}  // namespace zunar::pruebas
