// Outputs, routes and per-application volume: the preview values, the output groups, moving an
// application, the per-application settings and the routing summary.
#include <cmath>
#include <limits>

#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/EscenarioDelSistema.h"

namespace zunar::pruebas {
namespace {

using Z = ZunarFacade;

// Most tests here put state straight into almacen or through the facade's setters, then read it
// back through the facade's queries. Those that never call arrancar() work without a running
// system. ContadorDeGuardados.cuantos() gives the saves since its previous call, so a bare call
// only resets the count.
class ZunarFacadeSalidasPrueba : public EscenarioDelSistema {
protected:
    // An empty name falls back to the key. Fields not set here keep their defaults, so the entry
    // has no offset and no fixed mark until a test adds one.
    static Almacen::VolumenDeApp app(const std::string& clave, const std::string& nombre = "") {
        Almacen::VolumenDeApp v;
        v.clave = clave;
        v.nombre = nombre.empty() ? clave : nombre;
        v.nivel = 0.5;
        return v;
    }
    // Reads the store afresh and returns a copy, so call it again after each change instead of
    // keeping the result. A missing key throws, which fails the test at once instead of comparing
    // against a blank entry.
    Almacen::VolumenDeApp entrada(const std::string& clave) {
        for (const auto& v : almacen->volumenPorApp())
            if (v.clave == clave) return v;
        throw std::runtime_error("sin entrada " + clave);
    }
    // The output in use as the coordinator lists it, then outputs that only need a UID and a name.
    std::vector<Z::SalidaVisible> lista(std::vector<Z::SalidaVisible> otras) {
        // The output in use comes first with its UID equal to kAltavoces, so callers pass only the
        // others and lista({}) still yields one output. The last field marks a virtual output.
        std::vector<Z::SalidaVisible> r{{aparato(kAltavoces), "Altavoces", "USB", Icono::mon, kAltavoces, false}};
        r.insert(r.end(), otras.begin(), otras.end());
        return r;
    }
};

// Nothing is started, so every answer is a sample value. The first group has to take its name from
// salida(), while the other two have fixed names.
TEST_F(ZunarFacadeSalidasPrueba, SinCoordinadorTodoEsLaMuestra) {
    using G = Z::GrupoDeSalida;
    const std::vector<G> grupos{{"mac", facade->salida(), Icono::spk, true, false},
                                {"macbook", "ThinkPad X1", Icono::lap, false, false},
                                {"airpods", "AirPods Pro", Icono::hp, false, false}};
    EXPECT_EQ(facade->gruposDeSalida(), grupos);
    EXPECT_EQ(facade->salida(), Z::kAltavozDeMuestra);  // one sample name for both

    const auto libres = facade->salidasLibres();
    ASSERT_EQ(libres.size(), 1u);
    EXPECT_EQ(libres[0], (Z::SalidaVisible{0, "LG UltraFine", "DisplayPort", Icono::mon, "lg", false}));
    // The sample choices leave out the free output "lg", whereas a real list offers the free
    // outputs as well.
    const std::vector<Z::SalidaVisible> elegibles{{0, Z::kAltavozDeMuestra, "USB", Icono::spk, "mac", false},
                                                  {0, "AirPods Pro", "Bluetooth", Icono::hp, "airpods", false}};
    EXPECT_EQ(facade->salidasElegibles(), elegibles);

    struct Caso {
        std::string clave;
        std::string grupo;
        std::optional<std::string> perfil;
        double volumen;
    };
    // "org.otra" is a key the samples don't know: it lands in the group in use, "mac", with no
    // profile and a volume of 0.7.
    const Caso casos[] = {
        {"com.spotify.client", "macbook", std::nullopt, 0.45},
        {"com.microsoft.teams2", "airpods", "voz", 0.7},
        {"org.otra", "mac", std::nullopt, 0.7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(facade->grupo(c.clave), c.grupo);
        const auto p = facade->perfil(c.grupo);
        // Reduces the optional profile to its optional id, so that "no profile" can be compared
        // with nullopt in the same check.
        EXPECT_EQ(p ? std::optional<std::string>(p->id()) : std::nullopt, c.perfil);
        EXPECT_EQ(facade->volumen(c.grupo), c.volumen);
        EXPECT_EQ(facade->estado(c.clave), Z::EstadoDeApp::callada);
        EXPECT_FALSE(facade->correccion(c.clave).has_value());
    }
}

// Groups are worked out from three sources: the output in use, the routes (in force or saved) and
// the apps left playing elsewhere. The sources set the order first; names sort only within the
// routed ones.
TEST_F(ZunarFacadeSalidasPrueba, ElOrdenDeLosGruposYLasSalidasLibres) {
    arrancar();
    facade->fijarListaDeSalidas(lista({{90, "zeta", "USB", Icono::spk, "z", false},
                                       {91, "Beta", "USB", Icono::hp, "b", false},
                                       {92, "alfa", "USB", Icono::lap, "a", false},
                                       {93, "Virtual", "Virtual", Icono::spk, "v", true},
                                       {94, "Libre", "USB", Icono::spk, "l", false},
                                       {95, "Otra virtual", "Virtual", Icono::spk, "ov", true}}));
    // The first map holds the routed apps, the second those left untouched on another output. "v"
    // appears only in the second, so its group comes last, although "Virtual" would sort before
    // "alfa" by name.
    facade->fijarReparto({{{"app.z", "z"}, {"app.a", "a"}}, {{"app.v", "v"}}});
    // A saved route keeps its output a group while that output is listed; one to a missing output
    // is ignored but stays in the store.
    almacen->fijarRutasPorApp({{"app.b", "b"}, {"app.fuera", "fuera"}});

    using G = Z::GrupoDeSalida;
    const std::vector<G> esperados{{kAltavoces, "Altavoces", Icono::mon, true, false},
                                   {"b", "Beta", Icono::hp, false, false},  // upper case first
                                   {"a", "alfa", Icono::lap, false, false},
                                   {"z", "zeta", Icono::spk, false, false},
                                   {"v", "Virtual", Icono::spk, false, true}};  // untouched after routed
    EXPECT_EQ(facade->gruposDeSalida(), esperados);

    struct Caso {
        std::string clave, grupo;
    };
    // "app.fuera" has a saved route, but its output isn't listed, so it resolves to the output in
    // use exactly like "app.nadie", which has no route at all.
    for (const Caso& c : {Caso{"app.z", "z"}, Caso{"app.v", "v"}, Caso{"app.b", "b"}, Caso{"app.fuera", kAltavoces},
                          Caso{"app.nadie", kAltavoces}}) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(facade->grupo(c.clave), c.grupo);
    }

    // No virtual output, not the output in use, no existing group.
    const auto libres = facade->salidasLibres();
    // Stops the test here if the list is empty, since the next line indexes it. "ov" is in no
    // group either, and is left out only for being virtual.
    ASSERT_EQ(libres.size(), 1u);
    EXPECT_EQ(libres[0].uid, "l");
    const auto elegibles = facade->salidasElegibles();
    std::vector<std::string> uids;
    for (const auto& s : elegibles) uids.push_back(s.uid);
    // The choices keep the order of the coordinator's list, not the sorted order of the groups: z,
    // b, a, l. Both virtual outputs drop out, even "v", which does have a group.
    EXPECT_EQ(uids, (std::vector<std::string>{kAltavoces, "z", "b", "a", "l"}));

    // Once "Beta" is gone its saved route counts no more, and it is still stored.
    facade->fijarListaDeSalidas(lista({{90, "zeta", "USB", Icono::spk, "z", false}}));
    // The group is resolved against the current list on each query, so replacing the list is
    // enough to send the app back to the output in use.
    EXPECT_EQ(facade->grupo("app.b"), kAltavoces);
    EXPECT_EQ(almacen->rutasPorApp().at("app.b"), "b");
    const auto grupos = facade->gruposDeSalida();
    EXPECT_TRUE(std::none_of(grupos.begin(), grupos.end(), [](const G& g) { return g.uid == "b"; }));
}

// With no listed output of that name, the first group keeps the name as given but takes the UID
// "mac" and the speaker icon. An app without a route must resolve to that same UID, or it would
// point to a group that doesn't exist.
TEST_F(ZunarFacadeSalidasPrueba, LaSalidaQueNoEstaEnLaListaEsLaMac) {
    arrancar();
    facade->fijarListaDeSalidas(lista({}));
    facade->fijarSalida("Una que no está");
    const auto grupos = facade->gruposDeSalida();
    ASSERT_FALSE(grupos.empty());
    EXPECT_EQ(grupos[0], (Z::GrupoDeSalida{"mac", "Una que no está", Icono::spk, true, false}));
    EXPECT_EQ(facade->grupo("org.nadie"), "mac");
}

// A route is stored only while it differs from where the app plays by itself. Moving back erases
// the entry instead of storing kAltavoces as a route.
TEST_F(ZunarFacadeSalidasPrueba, MoverASuSalidaNaturalQuitaLaRuta) {
    arrancar();
    ContadorDeGuardados contador(baul->archivo());
    facade->mover("org.prueba.a", kAudifonos);
    EXPECT_EQ(almacen->rutasPorApp(), (Almacen::TextosPorClave{{"org.prueba.a", kAudifonos}}));
    facade->mover("org.prueba.a", kAltavoces);  // it plays there by itself
    EXPECT_TRUE(almacen->rutasPorApp().empty());
    // A lower bound, one save per move, so further saves by the running system don't fail the
    // test.
    EXPECT_GE(contador.cuantos(), 2u);
}

// A route stores only the profile's id, and perfil() looks it up on each read. An id that no
// longer matches a profile therefore reads as none, and passing nullopt removes the entry itself.
TEST_F(ZunarFacadeSalidasPrueba, ElPerfilDeUnaRuta) {
    arrancar();
    facade->ponerPerfil(Perfil::voz(), kAudifonos);
    EXPECT_EQ(almacen->perfilPorRuta().at(kAudifonos), "voz");
    EXPECT_EQ(facade->perfil(kAudifonos)->id(), "voz");
    almacen->fijarPerfilPorRuta({{kAudifonos, "ya-no-existe"}});
    EXPECT_FALSE(facade->perfil(kAudifonos).has_value());
    facade->ponerPerfil(std::nullopt, kAudifonos);
    EXPECT_TRUE(almacen->perfilPorRuta().empty());

    Almacen::Preset viejo, nuevo;
    viejo.nombre = "Viejo";
    viejo.ganancias.assign(32, 1.0);
    viejo.creado = Almacen::Fecha{1000};
    // The range is stored as text. "noche" is recognised, while an unknown text such as "otra
    // cosa" below becomes Rango::sin instead of failing.
    viejo.rango = "noche";
    nuevo.nombre = "Nuevo";
    nuevo.ganancias.assign(32, 2.0);
    nuevo.creado = Almacen::Fecha{2000};
    nuevo.rango = "otra cosa";
    // Stored oldest first, but expected newest first, after the factory profiles.
    almacen->fijarPresets({viejo, nuevo});
    const auto perfiles = facade->perfilesParaRutas();
    const auto& fabrica = Perfil::deFabrica();
    // The exact size must hold before the comparisons below, which index two places past the
    // factory profiles.
    ASSERT_EQ(perfiles.size(), fabrica.size() + 2);
    EXPECT_TRUE(std::equal(fabrica.begin(), fabrica.end(), perfiles.begin()));
    EXPECT_EQ(perfiles[fabrica.size()].id(), nuevo.id.texto());
    EXPECT_EQ(perfiles[fabrica.size()].rango(), Rango::sin);
    EXPECT_EQ(perfiles[fabrica.size() + 1].nombre(), "Viejo");
    EXPECT_EQ(perfiles[fabrica.size() + 1].rango(), Rango::noche);
}

// Levels are clamped to 0..1 and snap to the ends when close to them; offsets are clamped to
// -12..12 and dropped when very small. All of it shows in the store, without starting the system.
TEST_F(ZunarFacadeSalidasPrueba, NivelesYDesviosSeRecortanYSeRedondean) {
    almacen->fijarVolumenPorApp({app("org.a")});
    ContadorDeGuardados contador(baul->archivo());
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Nivel {
        double pedido;
        double guardado;
        std::size_t guardados;
    };
    // 0.975 snaps up to 1 and 0.02 down to 0, while 1.7 and -0.5 are clamped. NaN is refused
    // without a save, so the level stays at the 0.5 set before it; this case has to follow a known
    // value.
    for (const auto& c : {Nivel{0.975, 1.0, 1}, Nivel{0.02, 0.0, 1}, Nivel{1.7, 1.0, 1}, Nivel{-0.5, 0.0, 1},
                          Nivel{0.5, 0.5, 1}, Nivel{0.5, 0.5, 1}, Nivel{nan, 0.5, 0}}) {
        SCOPED_TRACE(c.pedido);
        facade->poner(c.pedido, "org.a");
        EXPECT_EQ(entrada("org.a").nivel, c.guardado);
        EXPECT_EQ(contador.cuantos(), c.guardados);  // saved even when the value is the same
    }

    struct Desvio {
        double pedido;
        std::optional<double> guardado;
    };
    // 0.2 and -0.1 are stored as no offset, yet -0.25 is kept, so the cut lies above 0.2 and no
    // higher than 0.25. Reading an absent offset gives 0.
    for (const auto& c : {Desvio{0.2, std::nullopt}, Desvio{-0.25, -0.25}, Desvio{30, 12.0}, Desvio{-30, -12.0},
                          Desvio{-0.1, std::nullopt}}) {
        SCOPED_TRACE(c.pedido);
        // The Desvio wrapper selects the offset overload of poner; a bare double would set the
        // level instead.
        facade->poner(Z::Desvio{c.pedido}, "org.a");
        EXPECT_EQ(entrada("org.a").desvio, c.guardado);
        EXPECT_EQ(facade->desvio("org.a"), c.guardado.value_or(0.0));
    }

    // An unknown key changes and saves nothing, and reads the defaults.
    contador.cuantos();
    facade->poner(0.3, "org.nadie");
    facade->poner(Z::Desvio{3}, "org.nadie");
    facade->silenciar("org.nadie", true);
    facade->emparejar("org.nadie", false);
    EXPECT_EQ(contador.cuantos(), 0u);
    // Still the single entry from the start: a setter must not create one for an unknown key.
    EXPECT_EQ(almacen->volumenPorApp().size(), 1u);
    EXPECT_TRUE(facade->seEmpareja("org.nadie"));
    EXPECT_EQ(facade->desvio("org.nadie"), 0.0);
}

// The store keeps the opposite of what the facade is asked: emparejar(false) sets fija to true,
// and emparejar(true) clears it.
TEST_F(ZunarFacadeSalidasPrueba, ElEmparejadoDeUnaAppYElInterruptor) {
    almacen->fijarVolumenPorApp({app("org.a")});
    ContadorDeGuardados contador(baul->archivo());

    facade->emparejar("org.a", false);
    EXPECT_EQ(entrada("org.a").fija, true);
    EXPECT_FALSE(facade->seEmpareja("org.a"));
    facade->emparejar("org.a", true);
    EXPECT_EQ(entrada("org.a").fija, std::nullopt);  // none, never false
    EXPECT_TRUE(facade->seEmpareja("org.a"));
    facade->silenciar("org.a", true);
    EXPECT_TRUE(entrada("org.a").silenciada);
    // Two changes of matching and one mute, each saved once.
    EXPECT_EQ(contador.cuantos(), 3u);

    // The switch: the same value saves nothing; another saves once.
    facade->fijarEmparejar(almacen->emparejar());
    EXPECT_EQ(contador.cuantos(), 0u);
    facade->fijarEmparejar(!almacen->emparejar());
    // The flip has to end at true, so this also fixes that matching starts switched off.
    EXPECT_TRUE(facade->emparejar());
    EXPECT_EQ(contador.cuantos(), 1u);
    // The reference saves also when it is the same.
    facade->fijarReferenciaLUFS(almacen->referenciaLUFS());
    EXPECT_EQ(contador.cuantos(), 1u);
    facade->fijarReferenciaLUFS(-20.0);
    EXPECT_EQ(facade->referenciaLUFS(), -20.0);
    EXPECT_EQ(contador.cuantos(), 1u);
}

TEST_F(ZunarFacadeSalidasPrueba, LaMismaReferenciaRepartePorIgual) {
    // An offset stored behind the controller's back reaches the engine only through a
    // redistribution: setting the reference it already has must do one.
    almacen->fijarEmparejar(true);
    // The entry is in place without an offset before the start, so the engine begins with none.
    // The 6 dB version replaces it afterwards, directly in the store.
    almacen->fijarVolumenPorApp({app("org.prueba.a")});
    arrancar();
    auto conDesvio = app("org.prueba.a");
    conDesvio.desvio = 6.0;
    almacen->fijarVolumenPorApp({conDesvio});
    renderizarSegundos(2);
    asentar();
    // No correction yet and a correction close to zero are both accepted here, hence value_or.
    EXPECT_NEAR(facade->correccion("org.prueba.a").value_or(0.0), 0.0, 0.5);  // not there yet
    facade->fijarReferenciaLUFS(almacen->referenciaLUFS());
    renderizarSegundos(2);
    asentar();
    const auto c = facade->correccion("org.prueba.a");
    ASSERT_TRUE(c.has_value());
    // The bound sits 1 dB under the 6 dB offset to leave room for the measured part, yet far above
    // the 0.5 allowed before.
    EXPECT_GT(*c, 5.0);  // the offset, plus the measured correction toward the reference
    // With matching off there is no correction, tap or not.
    facade->fijarEmparejar(false);
    EXPECT_FALSE(facade->correccion("org.prueba.a").has_value());
}

// One routed app is named together with its output; with several, only their number is given. A
// missing app name falls back to the key, and an unlisted output to its UID.
TEST_F(ZunarFacadeSalidasPrueba, LaLineaDeRutas) {
    facade->fijarListaDeSalidas(lista({{90, "Cascos", "USB", Icono::hp, "cascos", false}}));
    almacen->fijarVolumenPorApp({app("org.con.nombre", "Con Nombre")});
    struct Caso {
        std::map<std::string, std::string> destinos;
        std::optional<std::string> linea;
    };
    // The last case has three apps on two outputs, "cascos" and "x", and expects 3: apps are
    // counted, not outputs.
    const Caso casos[] = {
        {{}, std::nullopt},
        {{{"org.sin.nombre", "cascos"}}, "org.sin.nombre sale por Cascos"},
        {{{"org.con.nombre", "cascos"}}, "Con Nombre sale por Cascos"},
        {{{"org.con.nombre", "desconocida"}}, "Con Nombre sale por desconocida"},
        {{{"a", "cascos"}, {"b", "cascos"}, {"c", "x"}}, "3 apps salen por otras salidas"},
    };
    for (const auto& c : casos) {
        facade->fijarReparto({c.destinos, {}});
        EXPECT_EQ(facade->lineaDeRutas(), c.linea);
    }
}

// An app's state is gathered from all its processes. The added one records without playing, and
// together with the playing one of the same key it makes a call. It has to be installed before
// arrancar(), so that the system starts with it present.
TEST_F(ZunarFacadeSalidasPrueba, ElEstadoDeUnaApp) {
    auto mundo = mundoBasico();
    auto llamada = proceso(4103, "org.prueba.a", 500);
    llamada.reproduciendo = false;
    llamada.grabando = true;
    mundo.procesos.push_back(llamada);
    reinstalar(mundo);
    arrancar();
    EXPECT_EQ(facade->estado("org.prueba.a"), Z::EstadoDeApp::enLlamada);  // one records, one plays
    EXPECT_EQ(facade->estado("org.prueba.b"), Z::EstadoDeApp::sonando);
    EXPECT_EQ(facade->estado("org.nadie"), Z::EstadoDeApp::callada);
}

}  // namespace
}  // namespace zunar::pruebas
