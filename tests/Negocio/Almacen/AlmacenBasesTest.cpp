// Output bases: headphone name matching, base keys and their move to the UID, the base and its
// profile, and remembering the last profile of an output.
#include "Negocio/ContadorDeGuardados.h"

namespace zunar::pruebas {
namespace {

using Base = Almacen::BaseDeSalida;
using Modo = Almacen::BaseDeSalida::Modo;
using Propiedad = Almacen::Propiedad;

// Checks how an output, given as an optional UID and a name, leads to a stored base and from there
// to a profile. Name matching comes first, because the later lookups rest on it: it ties "Ana's
// Orbita X1" to a headphone curve or to a base kept under "modelo:Orbita X1". The tests also count
// saves and change notices, since a lookup can itself write when it moves a base from its model
// key to a UID. guardados() tells the saves since it was last read, while avisosDe() keeps adding
// up until ponerACero().
TEST(AlmacenCoincide, UnModeloCoincideConElNombreDeUnaSalida) {
    const struct {
        const char* aparato;
        const char* salida;
        bool coincide;
    } casos[] = {
        // the owner is left out
        {"Orbita X1", "Orbita X1", true},
        {"Orbita X1", "Ana's Orbita X1", true},
        {"Orbita X1", "Ana\u2019s Orbita X1", true},
        {"Orbita X1", "Orbita X1 de Ana", true},
        {"Orbita X1", "Ana's Orbita X1 de Ana", true},
        {"Orbita X1", "Ana's Auriculares de Orbita X1", false},  // what is left is "Auriculares"
        {"Ana", "Ana's Orbita X1", false},
        // loose comparison: case, spaces and punctuation do not count; either name may hold the other
        {"orbita-x1", "ORBITA X1", true},
        {"Orbita X1 Pro", "Orbita X1", true},
        {"Orbita X1", "Orbita X1 Pro", true},
        {"Sonido Ñ1", "sonido ñ1", true},
        {"Orbita X1", "Altavoces del portátil", false},
        {"Orbita X2", "Orbita X1", false},
        // fewer than four letters and numbers: the names must be equal as given
        {"HD1", "HD1", true},
        {"HD1", "hd1", false},
        {"HD1", "HD1 de Ana", false},
        {"HD 1", "HD1", false},
        {"K7", "Sony K7 Auriculares", false},
        {"Orbita X1", "X1", false},
        {"Orbita HD1", "HD1", false},
        {"HD1", "Orbita HD1", false},
        {"HD10", "hd-10", true},  // four: the loose comparison again
        {"", "", true},
        {"", "Orbita X1", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.aparato << " ~ " << c.salida);
        EXPECT_EQ(Almacen::coincide(c.aparato, c.salida), c.coincide);
    }
}

Almacen::Audifono audifono(const std::string& modelo, const std::string& fuente) {
    Almacen::Audifono a;
    a.modelo = modelo;
    a.fuente = fuente;
    a.ganancias = std::vector<double>(32, 1.5);
    a.preamp = -3;
    return a;
}

Almacen::Preset presetDe(const std::string& nombre, std::optional<std::string> aparato,
                         std::optional<std::string> fuente) {
    Almacen::Preset p;
    p.nombre = nombre;
    p.ganancias = std::vector<double>(32, 0.5);
    p.aparato = std::move(aparato);
    p.fuente = std::move(fuente);
    return p;
}

class AlmacenBasesPrueba : public EntornoConCuentas {
protected:
    // The first start writes the default document, so the counters are cleared after opening; each
    // test then counts only what it causes.
    void SetUp() override {
        EntornoConCuentas::SetUp();
        abrirYContar();
        ponerACero();
    }
};

TEST_F(AlmacenBasesPrueba, LaCurvaDeAudifonoYSuPresetSeBuscanEnOrden) {
    almacen->fijarAudifonos({audifono("Orbita X1 Pro", "crinacle"), audifono("Orbita X1", "oratory1990")});
    // Two near misses stand before the right preset: one has no source, the other differs from the
    // curve only in letter case. Both are passed over, so this match is exact, unlike the loose
    // one for output names.
    const auto sinFuente = presetDe("Sin fuente", "Orbita X1", std::nullopt);
    const auto otraLetra = presetDe("Otra letra", "orbita x1", "oratory1990");
    const auto suyo = presetDe("Suyo", "Orbita X1", "oratory1990");
    const auto segundo = presetDe("Segundo", "Orbita X1", "rtings");
    almacen->fijarPresets({sinFuente, otraLetra, suyo, segundo});
    ponerACero();

    // Both models match the name; the first in the list wins.
    EXPECT_EQ(almacen->audifono("Ana's Orbita X1")->modelo, "Orbita X1 Pro");
    EXPECT_EQ(almacen->audifono("Altavoces"), std::nullopt);

    const auto curva = almacen->audifonos()[1];
    EXPECT_EQ(almacen->preset(curva), suyo);
    // The first curve is "Orbita X1 Pro" from crinacle and no preset names that model, so the
    // search gives nothing instead of the nearest one.
    EXPECT_EQ(almacen->preset(almacen->audifonos()[0]), std::nullopt);
    EXPECT_EQ(guardados(), 0u);
}

TEST_F(AlmacenBasesPrueba, UnPresetNuevoDeUnaCurvaLlevaSoloLoDeLaCurva) {
    auto curva = audifono("Orbita X1", "oratory1990");
    // Five days back, so that creado can be told apart: it must carry the curve's own date and not
    // the moment the preset is made.
    curva.guardado = Almacen::Fecha{kAhoraDesde2001 - 5 * kDia};
    const auto p = Almacen::presetNuevo(curva);
    EXPECT_EQ(p.nombre, "Orbita X1");
    EXPECT_EQ(p.aparato, "Orbita X1");
    EXPECT_EQ(p.ganancias, curva.ganancias);
    EXPECT_EQ(p.creado, curva.guardado);
    EXPECT_EQ(p.fuente, "oratory1990");
    // Six keys mean that unset optional fields are left out of the JSON and that the curve's
    // preamp is not carried over.
    EXPECT_EQ(p.aJson().size(), 6u) << p.aJson().dump();  // id, nombre, ganancias, aparato, creado, fuente
    // Each call draws a new id, so a second preset of the same curve is a different one.
    EXPECT_NE(Almacen::presetNuevo(curva).id, p.id);
    // presetNuevo only builds the value; putting it in the store is left to the caller.
    EXPECT_TRUE(almacen->presets().empty());
}

// With a UID the key returned is that UID, whether or not a base is stored under it. Without one
// it is the matching model key, or "modelo:" plus the name as given when nothing matches. Only a
// call with a UID can change the stored map: when the UID has no base and a model key matches, the
// entry is moved, which costs two saves.
TEST_F(AlmacenBasesPrueba, LaClaveDeBase) {
    const Base deModelo{Modo::preset, "claridad", true, "voz"};
    const Base deUid{Modo::noCambiar, std::nullopt, true, std::nullopt};
    const struct {
        const char* caso;
        std::map<std::string, Base> antes;
        std::optional<std::string> uid;
        std::string nombre;
        std::string clave;
        std::map<std::string, Base> despues;
        std::size_t guardados;
    } casos[] = {
        {"UID con base",
         {{"UID-1", deUid}, {"modelo:Orbita X1", deModelo}},
         "UID-1",
         "Orbita X1",
         "UID-1",
         {{"UID-1", deUid}, {"modelo:Orbita X1", deModelo}},
         0},
        {"UID sin base ni modelo",
         {{"modelo:Orbita X1", deModelo}},
         "UID-2",
         "Altavoces",
         "UID-2",
         {{"modelo:Orbita X1", deModelo}},
         0},
        {"UID de un modelo con base: la base pasa al UID",
         {{"modelo:Orbita X1", deModelo}, {"UID-1", deUid}},
         "UID-2",
         "Ana's Orbita X1",
         "UID-2",
         {{"UID-1", deUid}, {"UID-2", deModelo}},
         2},
        {"sin UID, de un modelo con base",
         {{"modelo:Orbita X1", deModelo}},
         std::nullopt,
         "Orbita X1 de Ana",
         "modelo:Orbita X1",
         {{"modelo:Orbita X1", deModelo}},
         0},
        {"sin UID ni modelo",
         {{"modelo:Orbita X1", deModelo}},
         std::nullopt,
         "Altavoces",
         "modelo:Altavoces",
         {{"modelo:Orbita X1", deModelo}},
         0},
        // Both model keys match; sorted order puts the shorter first.
        {"dos modelos coinciden",
         {{"modelo:Orbita X1 Pro", deUid}, {"modelo:Orbita X1", deModelo}},
         "UID-3",
         "Orbita X1 Pro",
         "UID-3",
         {{"modelo:Orbita X1 Pro", deUid}, {"UID-3", deModelo}},
         2},
        {"una clave que no es de modelo no se mueve",
         {{"Orbita X1", deModelo}},
         "UID-4",
         "Orbita X1",
         "UID-4",
         {{"Orbita X1", deModelo}},
         0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        almacen->fijarBasesDeSalida(c.antes);
        ponerACero();
        EXPECT_EQ(almacen->claveDeBase(c.uid, c.nombre), c.clave);
        EXPECT_EQ(almacen->basesDeSalida(), c.despues);
        EXPECT_EQ(guardados(), c.guardados);
        // Each save of a move comes with its own notice, so two saves mean two notices and no save
        // means none.
        EXPECT_EQ(avisosDe(Propiedad::basesDeSalida), static_cast<int>(c.guardados));
    }
}

TEST_F(AlmacenBasesPrueba, LaBaseMovidaSeEncuentraLuegoPorSuUidSinGuardar) {
    const Base deModelo{Modo::preset, "claridad", true, std::nullopt};
    almacen->fijarBasesDeSalida({{"modelo:Orbita X1", deModelo}});
    ponerACero();

    // The first lookup finds no "UID-1" entry, moves the model's base there and saves twice. From
    // then on the UID matches directly, and the zero further down shows that the next two lookups
    // write nothing.
    EXPECT_EQ(almacen->base("UID-1", "Orbita X1"), deModelo);
    EXPECT_EQ(guardados(), 2u);
    EXPECT_EQ(almacen->base("UID-1", "Orbita X1"), deModelo);
    EXPECT_EQ(almacen->perfilDeBase("UID-1", "Orbita X1"), Perfil::claridad());
    EXPECT_EQ(guardados(), 0u);
    // Another device of the model finds nothing left under the model.
    EXPECT_EQ(almacen->base("UID-2", "Orbita X1"), Base{});
    // Reads the file rather than the store: the saved map must hold the base once, under the UID,
    // with no copy left under the model.
    const Json bases = documentoGuardado()["basesDeSalida"];
    EXPECT_EQ(bases.size(), 1u);
    EXPECT_EQ(Base::desdeJson(bases.at("UID-1")), deModelo);
}

// The default base is made up for the answer and not stored. Its mode asks for the last profile,
// but none is noted yet, so perfilDeBase gives nothing, with or without a UID.
TEST_F(AlmacenBasesPrueba, SinBaseNiCurvaLaBaseEsElUltimoPerfilYNoSeGuarda) {
    const Base b = almacen->base("UID-1", "Altavoces");
    EXPECT_EQ(b.modo, Modo::ultimo);
    EXPECT_TRUE(b.activa);
    EXPECT_EQ(b.perfilId, std::nullopt);
    EXPECT_EQ(b.ultimoPerfilId, std::nullopt);
    EXPECT_EQ(almacen->perfilDeBase("UID-1", "Altavoces"), std::nullopt);
    EXPECT_EQ(almacen->perfilDeBase(std::nullopt, "Altavoces"), std::nullopt);
    EXPECT_TRUE(almacen->basesDeSalida().empty());
    EXPECT_EQ(guardados(), 0u);
}

TEST_F(AlmacenBasesPrueba, UnaCurvaDeAudifonoConPresetDaUnaBaseDePreset) {
    auto suyo = presetDe("Orbita X1", "Orbita X1", "oratory1990");
    suyo.rango = "suave";
    almacen->fijarAudifonos({audifono("Orbita X1", "oratory1990")});
    // The expected profile carries the preset's id, name, gains and range. The curve's gains are
    // 1.5 and the preset's 0.5, so equality also shows that the preset is the one used.
    const Perfil perfilDelPreset(suyo.id.texto(), "Orbita X1", suyo.ganancias, Rango::suave);

    // A missing automatico counts as true. With false the base still names the preset, but it is
    // inactive and so yields no profile.
    const struct {
        std::optional<bool> automatico;
        bool activa;
        std::optional<Perfil> perfil;
    } casos[] = {
        {std::nullopt, true, perfilDelPreset},
        {true, true, perfilDelPreset},
        {false, false, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.automatico ? (*c.automatico ? "automático" : "no automático") : "sin automático");
        suyo.automatico = c.automatico;
        almacen->fijarPresets({suyo});
        ponerACero();
        const Base b = almacen->base("UID-1", "Ana's Orbita X1");
        EXPECT_EQ(b, (Base{Modo::preset, suyo.id.texto(), c.activa, std::nullopt}));
        EXPECT_EQ(almacen->perfilDeBase("UID-1", "Ana's Orbita X1"), c.perfil);
        EXPECT_EQ(guardados(), 0u);
    }
    // Three rounds of lookups leave the map empty: a base derived from a curve is worked out again
    // each time.
    EXPECT_TRUE(almacen->basesDeSalida().empty());

    // A stored base wins over the headphone curve.
    almacen->fijarBasesDeSalida({{"UID-1", Base{Modo::noCambiar, std::nullopt, true, std::nullopt}}});
    EXPECT_EQ(almacen->base("UID-1", "Ana's Orbita X1").modo, Modo::noCambiar);
    // A curve whose only preset lacks a source gives the default base.
    almacen->fijarPresets({presetDe("Orbita X1", "Orbita X1", std::nullopt)});
    // UID-1 has a stored base by now, which would hide the effect, so another UID is asked.
    EXPECT_EQ(almacen->base("UID-2", "Orbita X1"), Base{});
}

// Each mode reads its own field: ultimo takes ultimoPerfilId, preset takes perfilId and noCambiar
// takes neither. Several rows fill the other field with a valid id as a decoy, so reading the
// wrong one would give a profile where none is due.
TEST_F(AlmacenBasesPrueba, ElPerfilDeLaBaseSegunSuModo) {
    auto guardado = presetDe("Nocturno", std::nullopt, std::nullopt);
    guardado.rango = "noche";
    almacen->fijarPresets({guardado});
    const std::string id = guardado.id.texto();
    // A well-formed id that belongs to no preset, as after the preset was deleted; it must give
    // nothing rather than some fallback profile.
    const std::string borrado = Uuid::aleatorio().texto();
    const Perfil delPreset(id, "Nocturno", guardado.ganancias, Rango::noche);

    const struct {
        const char* caso;
        Base base;
        std::optional<Perfil> perfil;
    } casos[] = {
        {"último", {Modo::ultimo, "graves", true, "voz"}, Perfil::voz()},
        {"último preset", {Modo::ultimo, std::nullopt, true, id}, delPreset},
        {"último sin id", {Modo::ultimo, "graves", true, std::nullopt}, std::nullopt},
        {"último borrado", {Modo::ultimo, std::nullopt, true, borrado}, std::nullopt},
        {"último inactiva", {Modo::ultimo, std::nullopt, false, "voz"}, std::nullopt},
        {"no cambiar", {Modo::noCambiar, "graves", true, "voz"}, std::nullopt},
        {"preset de fábrica", {Modo::preset, "claridad", true, "voz"}, Perfil::claridad()},
        {"preset guardado, con su rango", {Modo::preset, id, true, std::nullopt}, delPreset},
        {"preset sin id", {Modo::preset, std::nullopt, true, "voz"}, std::nullopt},
        {"preset borrado", {Modo::preset, borrado, true, "voz"}, std::nullopt},
        {"preset inactiva", {Modo::preset, "claridad", false, std::nullopt}, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        almacen->fijarBasesDeSalida({{"UID-1", c.base}});
        EXPECT_EQ(almacen->perfilDeBase("UID-1", "Altavoces"), c.perfil);
    }
}

TEST_F(AlmacenBasesPrueba, AnotarElUltimoPerfilGuardaSoloSiCambia) {
    // With no base stored and no matching curve, the default one is taken, given the profile and
    // stored under the UID.
    almacen->anotarUltimo("UID-1", "Altavoces", "voz");
    EXPECT_EQ(almacen->basesDeSalida(),
              (std::map<std::string, Base>{{"UID-1", {Modo::ultimo, std::nullopt, true, "voz"}}}));
    EXPECT_EQ(guardados(), 1u);

    almacen->anotarUltimo("UID-1", "Altavoces", "voz");
    EXPECT_EQ(guardados(), 0u);
    // Still one: the notice from the first call, none from the repeated one.
    EXPECT_EQ(avisosDe(Propiedad::basesDeSalida), 1);

    almacen->anotarUltimo("UID-1", "Altavoces", "graves");
    EXPECT_EQ(almacen->basesDeSalida().at("UID-1").ultimoPerfilId, "graves");
    EXPECT_EQ(almacen->perfilDeBase("UID-1", "Altavoces"), Perfil::graves());
    EXPECT_EQ(guardados(), 1u);

    // Without a UID the base lives under the output's name as a model.
    almacen->anotarUltimo(std::nullopt, "Barra de sonido", "pelicula");
    EXPECT_EQ(almacen->basesDeSalida().at("modelo:Barra de sonido"),
              (Base{Modo::ultimo, std::nullopt, true, "pelicula"}));
    EXPECT_EQ(guardados(), 1u);
}

TEST_F(AlmacenBasesPrueba, AnotarElUltimoConservaLaBaseDeLaCurvaOLaDelModelo) {
    const auto suyo = presetDe("Orbita X1", "Orbita X1", "oratory1990");
    almacen->fijarAudifonos({audifono("Orbita X1", "oratory1990")});
    almacen->fijarPresets({suyo});
    // Mode and activa both differ from the default base, so the check after the move would notice
    // if a fresh base had been stored instead.
    almacen->fijarBasesDeSalida({{"modelo:Sonar 5", Base{Modo::noCambiar, std::nullopt, false, std::nullopt}}});
    ponerACero();

    // The headphone-derived base is stored with the last profile.
    almacen->anotarUltimo("UID-1", "Orbita X1", "voz");
    // Without keeping the derived base, noting "voz" would store a plain ultimo base under the
    // UID, and that stored base would then win over the curve's preset.
    EXPECT_EQ(almacen->basesDeSalida().at("UID-1"), (Base{Modo::preset, suyo.id.texto(), true, "voz"}));
    EXPECT_EQ(guardados(), 1u);

    // A model-keyed base moves to the UID (two saves), then takes the last profile (one more).
    almacen->anotarUltimo("UID-2", "Sonar 5 de Ana", "juego");
    EXPECT_EQ(almacen->basesDeSalida().count("modelo:Sonar 5"), 0u);
    EXPECT_EQ(almacen->basesDeSalida().at("UID-2"), (Base{Modo::noCambiar, std::nullopt, false, "juego"}));
    EXPECT_EQ(guardados(), 3u);
}

}  // namespace
}  // namespace zunar::pruebas
