// The user's presets: saving, renaming, copying, deleting and the group curves they carry.
#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/EscenarioDelSistema.h"

#include <nlohmann/json.hpp>

namespace zunar::pruebas {
namespace {

using G = GrupoDeCanales;
using Curvas = std::map<std::string, std::vector<double>>;
using Nombres = std::map<std::string, std::string>;

// Checks how presets are created, renamed, copied, chosen and deleted, comparing the facade's
// state with what the store holds. Most tests put the facade into a known state, act once, then
// look at the stored preset and the profile in play. A counter on the preferences file adds a
// second check: how many saves the action cost. Its count restarts at each reading, so it has to
// be read just before the action under test.
class ZunarFacadePresetsPrueba : public EscenarioDelSistema {
protected:
    void SetUp() override {
        // The base set-up goes first, since the lines below use baul and facade.
        EscenarioDelSistema::SetUp();
        contador = std::make_unique<ContadorDeGuardados>(baul->archivo());
        // With no application playing, choosing a preset leaves no rule proposal. A test that
        // wants one names the application itself.
        facade->fijarAppSonando(std::nullopt);
    }
    // Builds a preset with a flat curve of 32 equal gains. It is not stored until the test hands
    // it to fijarPresets or adopts it.
    static Almacen::Preset nuevo(std::string nombre, double dB = 1.0) {
        Almacen::Preset p;
        p.nombre = std::move(nombre);
        p.ganancias = std::vector<double>(32, dB);
        return p;
    }
    // Answers the saves since the previous call. A bare call throws away what the preparation
    // wrote.
    std::size_t guardados() { return contador->cuantos(); }

    std::unique_ptr<ContadorDeGuardados> contador;
};

TEST_F(ZunarFacadePresetsPrueba, ElNombreSeRecortaSinTocarLosSaltosDeLinea) {
    // The trimming covers Unicode blanks such as the no-break space and the ideographic space, but
    // not line breaks: "\nSala " loses only its last space.
    const std::pair<std::string, std::string> casos[] = {
        {"   ", "Voz"},  // blank: the profile's name
        {" \t Sala\u00A0\u3000", "Sala"},
        {"\nSala ", "\nSala"},
        {"Sala\n", "Sala\n"},
        {"", "Voz"},
    };
    for (const auto& [dado, nombre] : casos) {
        guardados();
        const auto p = facade->guardarComoPreset(dado, false, false);
        EXPECT_EQ(p.nombre, nombre);
        EXPECT_EQ(almacen->presets().back(), p);
        EXPECT_EQ(guardados(), 1u);
    }
    // The same name twice: two presets.
    const auto a = facade->guardarComoPreset("Igual", false, false);
    const auto b = facade->guardarComoPreset("Igual", false, false);
    EXPECT_NE(a.id, b.id);
}

TEST_F(ZunarFacadePresetsPrueba, SinUsarloAhoraNadaCambiaYElPresetLlevaLaCurvaEditada) {
    facade->fijarOrigen(OrigenDelPerfil::guardado());
    facade->mover(2, 6);
    // Set again after the move, so the last check in the loop starts from a known origin whatever
    // the move did to it.
    facade->fijarOrigen(OrigenDelPerfil::guardado());
    const auto curva = facade->ganancias();
    struct Caso {
        Rango rango;
        std::optional<std::string> guardado;
    };
    // Rango::sin is stored as no text at all, not as a word of its own.
    for (const auto& c : {Caso{Rango::suave, "suave"}, Caso{Rango::noche, "noche"}, Caso{Rango::sin, std::nullopt}}) {
        facade->fijarRango(c.rango);
        // The second argument records the current output in the preset, and the third would put
        // the preset into play. With the third false, the profile stays Voz and the edited curve
        // stays as it was.
        const auto p = facade->guardarComoPreset("Mío", true, false);
        EXPECT_EQ(p.rango, c.guardado);
        EXPECT_EQ(p.ganancias, curva);
        EXPECT_EQ(p.aparato, facade->salida());
        EXPECT_FALSE(p.curvasPorGrupo.has_value());
        EXPECT_FALSE(p.fuente.has_value());
        EXPECT_EQ(facade->perfil(), Perfil::voz());
        EXPECT_EQ(facade->ganancias(), curva);
        EXPECT_EQ(facade->origen(), OrigenDelPerfil::guardado());
    }
}

TEST_F(ZunarFacadePresetsPrueba, ElDocumentoGuardaElPresetNuevo) {
    // The store keeps its document readable in the preferences file.
    const auto guardado = [this] {
        const auto documento = baul->documento(Almacen::llave);
        // Dumping and parsing gives the test its own copy of the document. Without a document the
        // result is a null Json, whose "presets" then counts as size 0.
        return documento ? Json::parse(documento->dump()) : Json();
    };
    const auto antes = guardado()["presets"].size();
    facade->guardarComoPreset("Mi curva", false, false);
    const auto presets = guardado()["presets"];
    ASSERT_EQ(presets.size(), antes + 1);
    const auto& ultimo = presets.back();
    EXPECT_EQ(ultimo["nombre"], "Mi curva");
    EXPECT_EQ(ultimo["ganancias"].get<std::vector<double>>(), facade->ganancias());
    // Optional fields without a value are left out of the document, not written as null.
    EXPECT_FALSE(ultimo.contains("aparato"));
    EXPECT_FALSE(ultimo.contains("rango"));
}

TEST_F(ZunarFacadePresetsPrueba, LasCurvasDeGrupoQueSeGuardan) {
    struct Caso {
        const char* que;
        std::optional<FuenteDeGrupo> izquierdo, derecho;
        std::optional<Curvas> curvas;
        std::optional<Nombres> origenes;
    };
    const std::vector<double> propia(32, 3.0);
    // Only groups with a source of their own are saved. A group on a profile gives a copy of its
    // gains plus the profile's name. A handmade curve has no name to keep, so the names are
    // absent, not an empty map.
    const Caso casos[] = {
        {"todos en la global", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"derecho en Música", std::nullopt, FuenteDeGrupo::perfil("musica"),
         Curvas{{"derecho", Perfil::musica().ganancias()}}, Nombres{{"derecho", "Música"}}},
        {"izquierdo a mano", FuenteDeGrupo::aMano(propia), std::nullopt, Curvas{{"izquierdo", propia}}, std::nullopt},
    };
    for (const auto& c : casos) {
        // Drops the group sources of the previous case, which would otherwise be saved with this
        // one.
        facade->enlazarTodos();
        if (c.izquierdo) facade->fijar(G::izquierdo, *c.izquierdo);
        if (c.derecho) facade->fijar(G::derecho, *c.derecho);
        const auto p = facade->guardarComoPreset("Con grupos", false, false);
        EXPECT_EQ(p.curvasPorGrupo, c.curvas) << c.que;
        EXPECT_EQ(p.origenesPorGrupo, c.origenes) << c.que;
    }
}

TEST_F(ZunarFacadePresetsPrueba, UsarloAhoraMientrasSuenaUnaAppLoProponeComoRecienGuardado) {
    facade->fijarAppSonando(std::string("Spotify"));
    facade->fijarRango(Rango::noche);
    const auto p = facade->guardarComoPreset("Noche mía", false, true);
    EXPECT_EQ(facade->perfil(), ZunarFacade::comoPerfil(p));
    EXPECT_EQ(facade->perfil().rango(), Rango::noche);
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::recienGuardado());
    // The proposal pairs the new preset, seen as a profile, with the application that was playing.
    EXPECT_EQ(facade->propuesta(), (ZunarFacade::PropuestaDeRegla{ZunarFacade::comoPerfil(p), "Spotify"}));
    EXPECT_EQ(facade->presetActual(), p);
    // The noche range was set before saving, so the preset carries it and nothing in play differs
    // from the new profile.
    EXPECT_FALSE(facade->editado());
}

TEST_F(ZunarFacadePresetsPrueba, ElegirUnPresetConCurvaDeGrupoYLuegoUnoDeFabrica) {
    facade->fijar(G::derecho, FuenteDeGrupo::perfil("musica"));
    const auto p = facade->guardarComoPreset("Derecho con Música", false, false);
    // Unlinks the right group first, so the curve found there after choosing can only have come
    // from the preset. The left group is put in edit to show that choosing ends that too.
    facade->enlazarTodos();
    facade->fijarGrupoEnEdicion(G::izquierdo);

    facade->elegir(ZunarFacade::comoPerfil(p));
    EXPECT_EQ(facade->fuente(G::derecho), FuenteDeGrupo::aMano(Perfil::musica().ganancias()));  // a copy, not a link
    // The source is now a handmade curve, which would be called "a mano". The name kept with the
    // preset takes precedence.
    EXPECT_EQ(facade->comoSeLlama(G::derecho), "Música");
    EXPECT_FALSE(facade->grupoEnEdicion().has_value());
    EXPECT_FALSE(facade->editado());

    // A factory profile carries no group curves, so both the sources and their kept names must go.
    facade->elegir(Perfil::pelicula());
    EXPECT_TRUE(facade->fuenteDeGrupo().empty());
    EXPECT_TRUE(facade->origenDeGrupo().empty());
}

TEST_F(ZunarFacadePresetsPrueba, RenombrarElPresetEnUsoYNombresEnBlanco) {
    const auto p = facade->guardarComoPreset("Antes", false, true);
    // Moves the curve away from the preset's own, to show that renaming keeps edits in progress.
    facade->mover(0, 5);
    const auto curva = facade->ganancias();
    guardados();
    facade->renombrar(p.id, "  Después ");
    EXPECT_EQ(guardados(), 1u);
    EXPECT_EQ(facade->perfil().nombre(), "Después");
    EXPECT_EQ(facade->perfil().id(), p.id.texto());
    EXPECT_EQ(facade->ganancias(), curva);
    EXPECT_EQ(facade->preset(p.id)->nombre, "Después");
    facade->elegir(facade->perfil());  // back to the profile's own curve
    EXPECT_EQ(facade->nombreVisible(), "Después");

    guardados();
    // A blank name is ignored here and costs no save, unlike in guardarComoPreset, where it falls
    // back to the profile's name. The last case is a Unicode em space.
    for (const std::string blanco : {"", "  \t", "\u2003"}) {
        facade->renombrar(p.id, blanco);
        EXPECT_EQ(guardados(), 0u);
        EXPECT_EQ(facade->preset(p.id)->nombre, "Después");
    }
    // An unknown id writes nothing either.
    facade->renombrar(Uuid::aleatorio(), "Nadie");
    EXPECT_EQ(guardados(), 0u);
}

TEST_F(ZunarFacadePresetsPrueba, DuplicarDejaNombreGananciasYAparato) {
    auto fuente = nuevo("Cine", 2.0);
    // The range, the high-pass and the group curves are filled in only to show that the copy drops
    // them. Name, gains and device are what it takes over.
    fuente.rango = "noche";
    fuente.aparato = "Bocina";
    fuente.pasoAltosHz = 80;
    fuente.curvasPorGrupo = Curvas{{"izquierdo", std::vector<double>(32, 1.0)}};
    almacen->fijarPresets({fuente});
    guardados();
    facade->duplicar(fuente.id);
    EXPECT_EQ(guardados(), 1u);
    ASSERT_EQ(almacen->presets().size(), 2u);
    // The source stays first and untouched, and the copy goes after it.
    EXPECT_EQ(almacen->presets()[0], fuente);
    const auto copia = almacen->presets()[1];
    EXPECT_NE(copia.id, fuente.id);
    EXPECT_EQ(copia.nombre, "Cine copia");
    EXPECT_EQ(copia.ganancias, fuente.ganancias);
    EXPECT_EQ(copia.aparato, fuente.aparato);
    EXPECT_FALSE(copia.rango.has_value());
    EXPECT_FALSE(copia.pasoAltosHz.has_value());
    EXPECT_FALSE(copia.curvasPorGrupo.has_value());
    EXPECT_EQ(facade->perfil(), Perfil::voz());  // not chosen

    facade->duplicar(Uuid::aleatorio());
    EXPECT_EQ(guardados(), 0u);
}

TEST_F(ZunarFacadePresetsPrueba, Borrar) {
    auto mio = nuevo("Mío");
    auto cascos = nuevo("HD 600");
    cascos.fuente = "oratory1990";
    cascos.aparato = "HD 600";
    // The first model matches the device of the headphone preset, so deleting that preset removes
    // it too. The other matches nothing and is stored last, so it must be at the back after every
    // case.
    Almacen::Audifono suyo, otro;
    suyo.modelo = "HD 600";
    otro.modelo = "Otros";
    Almacen::Regla regla;
    regla.paquete = "org.prueba.a";
    regla.perfilId = mio.id.texto();

    struct Caso {
        const char* que;
        std::function<Uuid()> borrar;  // prepares, then answers the id to delete
        std::size_t guardados;
        std::string perfil;
        std::size_t audifonos;
    };
    // Each row ends with the saves, the profile and the number of headphones expected. Deleting
    // the preset in use moves the profile to "musica"; otherwise it stays on the "voz" set at the
    // start of the pass. An unknown id removes nothing but still counts one save.
    const Caso casos[] = {
        // One deletion, one save: the preset, its headphone curve and the choice that follows.
        {"el que está en uso", [&] { facade->adoptar(mio); return mio.id; }, 1, "musica", 2},
        {"otro", [&] { return mio.id; }, 1, "voz", 2},
        {"uno de audífonos", [&] { return cascos.id; }, 1, "voz", 1},
        {"un id desconocido", [] { return Uuid::aleatorio(); }, 1, "voz", 2},
    };
    for (const auto& c : casos) {
        facade->elegir(Perfil::voz());
        almacen->fijarPresets({mio, cascos});
        almacen->fijarAudifonos({suyo, otro});
        almacen->fijarReglas({regla});
        // Taken before the counter is reset, because this call may adopt the preset and its saves
        // must not count as part of the deletion.
        const auto id = c.borrar();
        guardados();
        facade->borrar(id);
        EXPECT_EQ(guardados(), c.guardados) << c.que;
        EXPECT_FALSE(facade->preset(id).has_value()) << c.que;
        EXPECT_EQ(facade->perfil().id(), c.perfil) << c.que;
        EXPECT_EQ(almacen->audifonos().size(), c.audifonos) << c.que;
        EXPECT_EQ(almacen->audifonos().back().modelo, "Otros") << c.que;
        // Two presets are stored on each pass, so one is left when the id was among them and both
        // when it was not.
        EXPECT_EQ(almacen->presets().size(), id == mio.id || id == cascos.id ? 1u : 2u) << c.que;
        EXPECT_EQ(almacen->reglas(), std::vector<Almacen::Regla>{regla}) << c.que;  // the stale id stays
    }
}

}  // namespace
}  // namespace zunar::pruebas
