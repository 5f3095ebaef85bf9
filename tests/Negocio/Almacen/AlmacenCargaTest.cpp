// Loading: the first start, and each repair made while a stored document is applied.
#include "Dominio/ReglasDeCambio.h"
#include "Negocio/Almacen/AlmacenDePrueba.h"
#include "Negocio/ContadorDeGuardados.h"
#include "Plataforma/FuenteDeTeclas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zunar::pruebas {
namespace {

// Checks what a store holds right after it opens, both on an empty vault and on documents written
// by hand with something to repair. Most tests start from minimo(), change a few keys, load
// through cargarDe() and look at the store's values. Repairs are made in memory only: the document
// keeps its old bytes until a setter or guardar() saves, and that save then writes the whole
// repaired document. The static builders give stored entries as JSON, so a test can leave out a
// key. The last two tests deal with the stored form of the document itself.
class AlmacenCargaPrueba : public EntornoDeAlmacen {
protected:
    // Stores the document, loads a store from it and checks that loading saved nothing.
    std::unique_ptr<Almacen> cargarDe(const Json& documento) {
        guardarDocumento(documento);
        // Taken after the document is stored and before the store opens, so only the load can
        // account for a difference. Each test that loads through here thereby checks that its
        // repair stays in memory.
        const auto antes = bytesGuardados();
        auto a = abrir();
        EXPECT_EQ(bytesGuardados(), antes) << "cargar un documento no guarda";
        return a;
    }

    // Keys in extra are laid over the usual ones, so a test can add aparato, fuente or medido, or
    // replace a base value such as the name.
    static Json preset(const std::string& id, const std::string& nombre, Json extra = Json::object()) {
        Json p = {{"id", id}, {"nombre", nombre}, {"ganancias", std::vector<double>(32, 0.0)}, {"creado", 700000000.0}};
        for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
        return p;
    }
    // Without grupo the key is left out altogether, which is the state the group repair looks for.
    static Json regla(const std::string& id, const std::string& paquete, const std::string& perfil, bool deFabrica,
                      std::optional<std::string> grupo = std::nullopt) {
        Json r = {{"id", id},           {"paquete", paquete}, {"nombreVisible", paquete},
                  {"perfilId", perfil}, {"activa", true},     {"deFabrica", deFabrica}};
        if (grupo) r["grupo"] = *grupo;
        return r;
    }
    static Json audifono(const std::string& modelo, const std::string& fuente) {
        return {{"id", Uuid::aleatorio().texto()},           {"modelo", modelo}, {"fuente", fuente},
                {"ganancias", std::vector<double>(32, 2.5)}, {"preamp", -3.0},   {"guardado", 750000000.0}};
    }
    static Json curvaMedida(const std::string& uid, std::optional<double> medido, std::optional<std::string> lugar,
                            std::size_t bandas = 32) {
        Json c = {{"uid", uid},
                  {"nombre", "Parlantes " + uid},
                  {"ganancias", std::vector<double>(bandas, -1.0)},
                  {"pasoAltosHz", 48.0},
                  {"antes", 6.0},
                  {"despues", 1.5},
                  {"posiciones", 4},
                  {"bandasMudas", {2}},
                  {"respuestaMedida", std::vector<double>(32, 0.5)}};
        // medido and lugar are left out when not given: the first decides whether the curve gets a
        // preset, the second what that preset is called. A bandas of 0 gives a curve with no
        // gains.
        if (medido) c["medido"] = *medido;
        if (lugar) c["lugar"] = *lugar;
        return c;
    }
};

// The built-in switching table, in its order, with the display names of the applications.
const std::vector<std::tuple<std::string, std::string, std::string>> kTablaDeFabrica = {
    {"spotify", "musica", "Spotify"},
    {"tidal-hifi", "musica", "TIDAL"},
    {"deezer-desktop", "musica", "Deezer"},
    {"rhythmbox", "musica", "Rhythmbox"},
    {"lollypop", "musica", "Lollypop"},
    {"elisa", "musica", "Elisa"},
    {"amberol", "musica", "Amberol"},
    {"strawberry", "musica", "Strawberry"},
    {"clementine", "musica", "Clementine"},
    {"audacious", "musica", "Audacious"},
    {"quodlibet", "musica", "Quod Libet"},
    {"vlc", "pelicula", "VLC"},
    {"mpv", "pelicula", "mpv"},
    {"celluloid", "pelicula", "Celluloid"},
    {"totem", "pelicula", "Totem"},
    {"plex", "pelicula", "Plex"},
    {"kodi", "pelicula", "Kodi"},
    {"haruna", "pelicula", "Haruna"},
    {"smplayer", "pelicula", "SMPlayer"},
    {"steam", "juego", "Steam"},
    {"lutris", "juego", "Lutris"},
    {"heroic", "juego", "Heroic"},
    {"bottles", "juego", "Bottles"},
    {"retroarch", "juego", "RetroArch"},
    {"gnome-podcasts", "voz", "Podcasts"},
    {"kasts", "voz", "Kasts"},
    {"gpodder", "voz", "gPodder"},
    {"cozy", "voz", "Cozy"},
};

// Gains of the built-in music profile, band 0 to 31.
const std::vector<double> kMusica = {4,    4,    4, 4,   3.5, 3.5, 3,   2.5, 1.5, 1,   0.5, 0.5, 0,   -0.5, -0.5, -1,
                                     -0.5, -0.5, 0, 0.5, 0.5, 1,   1.5, 2.5, 3,   3.5, 3.5, 4,   3.5, 3.5,  3,    3};

// On an empty vault the store writes a whole document at once. The test looks at the result twice:
// the rules in memory against the table above, then the stored JSON, both its key order and its
// values.
TEST_F(AlmacenCargaPrueba, ElPrimerArranqueEscribeLosValoresPorOmisionYLasReglasDeFabrica) {
    auto a = abrir();
    EXPECT_FALSE(a->cargando());

    const auto reglas = a->reglas();
    ASSERT_EQ(reglas.size(), kTablaDeFabrica.size());
    for (std::size_t i = 0; i < reglas.size(); ++i) {
        const auto& [paquete, perfil, nombre] = kTablaDeFabrica[i];
        SCOPED_TRACE(paquete);
        EXPECT_EQ(reglas[i].paquete, paquete);
        EXPECT_EQ(reglas[i].perfilId, perfil);
        EXPECT_EQ(reglas[i].grupo, perfil);
        EXPECT_EQ(reglas[i].nombreVisible, nombre);
        EXPECT_TRUE(reglas[i].activa);
        EXPECT_TRUE(reglas[i].deFabrica);
        EXPECT_EQ(reglas[i].creada, std::nullopt);
    }

    const Json d = documentoGuardado();
    // The keys come back in the order they were written, which is not alphabetical, so Json keeps
    // insertion order. Optional settings with no value, such as idioma and perfilDeLlamadaId, do
    // not appear; a new setting that is stored with a default has to be added here at its place.
    const std::vector<std::string> orden = {"prendido",
                                            "perfilId",
                                            "curva",
                                            "cambioAutomatico",
                                            "presets",
                                            "reglas",
                                            "curvasPorAparato",
                                            "arrancarAlIniciarSesion",
                                            "muestra",
                                            "tema",
                                            "cordillera",
                                            "filtros",
                                            "audifonos",
                                            "avisoAlCambiar",
                                            "cruceMs",
                                            "iconoDeBarra",
                                            "buscarActualizaciones",
                                            "horarioNoche",
                                            "salidasConocidas",
                                            "volumenPorApp",
                                            "ordenDeGrupos",
                                            "bajarEnLlamadaA",
                                            "vozDeLaJunta",
                                            "widgetsPuedenCambiar",
                                            "formatoDeGrabacion",
                                            "sonoridadBaja",
                                            "crossfeed",
                                            "crossfeedSoloAudifonos",
                                            "teclasDeVolumen",
                                            "volumenPropio",
                                            "fuentePorGrupo",
                                            "subirAlColgar",
                                            "focoAlIPhone",
                                            "noBajarEnLlamada",
                                            "atajos",
                                            "basesDeSalida",
                                            "reunionesExtra",
                                            "reunionesQuitadas",
                                            "rangoDeLaCurva",
                                            "emparejar",
                                            "referenciaLUFS",
                                            "rutasPorApp",
                                            "perfilPorRuta"};
    std::vector<std::string> claves;
    for (auto it = d.begin(); it != d.end(); ++it) claves.push_back(it.key());
    EXPECT_EQ(claves, orden);

    const Json esperado = Json::parse(R"({
        "prendido": true, "perfilId": "musica", "cambioAutomatico": true, "presets": [],
        "curvasPorAparato": {}, "arrancarAlIniciarSesion": false, "muestra": 0, "tema": "sistema",
        "cordillera": "viva", "filtros": [], "audifonos": [], "avisoAlCambiar": true, "cruceMs": 200,
        "iconoDeBarra": "marca", "buscarActualizaciones": true,
        "horarioNoche": {"activo": true, "desde": 23, "hasta": 7}, "salidasConocidas": [],
        "volumenPorApp": [], "ordenDeGrupos": [], "bajarEnLlamadaA": 0.2, "vozDeLaJunta": 1,
        "widgetsPuedenCambiar": false, "formatoDeGrabacion": "alac", "sonoridadBaja": 0, "crossfeed": 0,
        "crossfeedSoloAudifonos": true, "teclasDeVolumen": true, "volumenPropio": 1.0, "fuentePorGrupo": {},
        "subirAlColgar": true, "focoAlIPhone": false, "noBajarEnLlamada": [], "atajos": {},
        "basesDeSalida": {}, "reunionesExtra": [], "reunionesQuitadas": [], "rangoDeLaCurva": "sin",
        "emparejar": false, "referenciaLUFS": -18.0, "rutasPorApp": {}, "perfilPorRuta": {}})");
    // Walks the expected keys, not the stored ones, so curva and reglas, which are not in the
    // literal, are skipped here and checked right after.
    for (auto it = esperado.begin(); it != esperado.end(); ++it) EXPECT_EQ(d[it.key()], it.value()) << it.key();
    EXPECT_EQ(d["curva"].get<std::vector<double>>(), kMusica);
    ASSERT_EQ(d["reglas"].size(), ReglasDeCambio::deFabrica().size());
    EXPECT_EQ(d["reglas"][0].size(), 7u);  // no "creada"
    EXPECT_FALSE(d["reglas"][0].contains("creada"));
    EXPECT_EQ(Uuid::desdeTexto(d["reglas"][0]["id"].get<std::string>())->texto(), d["reglas"][0]["id"]);
    EXPECT_TRUE(respaldos().empty());
}

// Stored shortcuts pass the recorder's rules: one that would take a bare key from every program,
// or that another action already uses, is dropped with a line saying so; the factory one is back.
TEST_F(AlmacenCargaPrueba, UnAtajoGuardadoQueElGrabadorNoAceptariaSeDescarta) {
    namespace M = Modificadores;
    Json doc = minimo();
    const auto atajo = [](int codigo, std::uint64_t modificadores) {
        return Json{{"codigo", codigo}, {"modificadores", modificadores}};
    };
    // "siguiente" clashes with "encender" because that action, its own stored shortcut refused, is
    // back on its factory one: code 14 with opcion and mayus.
    doc["atajos"] = {
        {"encender", atajo(0, 0)},                         // a bare "A"
        {"comparar", atajo(1, M::mayus)},                  // Shift alone does not count
        {"siguiente", atajo(14, M::opcion | M::mayus)},    // encender's factory shortcut
        {"anterior", atajo(96, 0)},                        // F5: good
        {"ventana", atajo(2, M::control | M::bloqMayus)},  // a bit the recorder never keeps
        {"otraCosa", atajo(0, 0)},                         // not a shortcut of ours: untouched
    };
    // Capture starts before the load because the lines about dropped shortcuts are written to
    // standard error while the document is applied.
    testing::internal::CaptureStderr();
    auto a = cargarDe(doc);
    const std::string errores = testing::internal::GetCapturedStderr();
    // The map holds stored shortcuts only: refused ones vanish from it instead of being replaced
    // by their factory value. "otraCosa" keeps code 0 without modifiers, which was refused for
    // "encender", because the rules are applied only to known names.
    Almacen::AtajosPorNombre esperados{{"anterior", {96, 0}}, {"otraCosa", {0, 0}}};
    EXPECT_EQ(a->atajos(), esperados);
    for (const char* id : {"«encender»", "«comparar»", "«siguiente»", "«ventana»"})
        EXPECT_NE(errores.find(std::string("Zunar: el atajo guardado de ") + id), std::string::npos) << id << "\n"
                                                                                                     << errores;
    EXPECT_EQ(errores.find("«anterior»"), std::string::npos) << errores;
    EXPECT_NE(errores.find("ya lo usa «encender»"), std::string::npos) << errores;
}

TEST_F(AlmacenCargaPrueba, UnaCurvaDeOtraLongitudTomaLaDeMusicaYSeGuardaConLaSiguienteEscritura) {
    Json j = minimo();
    j["curva"] = std::vector<double>(10, 1.0);
    auto a = cargarDe(j);
    EXPECT_EQ(a->curva(), kMusica);
    EXPECT_EQ(documentoGuardado()["curva"].size(), 10u);
    // Setting an unrelated value is enough, since a save writes the whole document and the
    // repaired curve goes with it.
    a->fijarEmparejar(false);
    EXPECT_EQ(documentoGuardado()["curva"].get<std::vector<double>>(), kMusica);
}

TEST_F(AlmacenCargaPrueba, LasReglasDeFabricaSeAnadenTrasLasGuardadasSinRepetirAplicacion) {
    Json j = minimo();
    const std::string propia = "AAAAAAAA-0000-4000-8000-000000000001";
    j["reglas"] = {regla(propia, "spotify", "graves", false),
                   regla("AAAAAAAA-0000-4000-8000-000000000002", "VLC", "voz", false)};
    auto a = cargarDe(j);
    const auto reglas = a->reglas();
    // Two stored rules plus the 28 of the table, less "spotify", which the first stored rule
    // covers: 2 + 28 - 1 = 29.
    ASSERT_EQ(reglas.size(), 2u + kTablaDeFabrica.size() - 1);
    // The stored rule wins over the table: "spotify" keeps its id and its profile "graves" where
    // the table says "musica", and it is not turned into a factory rule.
    EXPECT_EQ(reglas[0].id.texto(), propia);
    EXPECT_EQ(reglas[0].perfilId, "graves");
    EXPECT_FALSE(reglas[0].deFabrica);
    EXPECT_EQ(reglas[0].grupo, std::nullopt);
    // Stored keys compare exactly: "VLC" does not cover "vlc".
    std::vector<std::string> anadidas;
    // Starts at 2 to skip the stored rules; the rest must follow in table order.
    for (std::size_t i = 2; i < reglas.size(); ++i) anadidas.push_back(reglas[i].paquete);
    std::vector<std::string> esperadas;
    for (const auto& [paquete, perfil, nombre] : kTablaDeFabrica)
        if (paquete != "spotify") esperadas.push_back(paquete);
    EXPECT_EQ(anadidas, esperadas);
}

TEST_F(AlmacenCargaPrueba, LasReglasDeFabricaSinGrupoRecibenElDeSuTabla) {
    Json j = minimo();
    // com.netflix.Netflix is not in kTablaDeFabrica, so it is not among the rules added at a
    // start, yet its group comes out as "pelicula" and not as its own profile "graves". The table
    // used for groups therefore knows more applications than the one that seeds rules.
    j["reglas"] = {regla("BBBBBBBB-0000-4000-8000-000000000001", "com.netflix.Netflix", "graves", true),
                   regla("BBBBBBBB-0000-4000-8000-000000000002", "com.example.radio", "claridad", true),
                   regla("BBBBBBBB-0000-4000-8000-000000000003", "com.apple.TV", "juego", true, "propio"),
                   regla("BBBBBBBB-0000-4000-8000-000000000004", "com.example.otra", "noche", false)};
    auto a = cargarDe(j);
    const auto reglas = a->reglas();
    EXPECT_EQ(reglas[0].grupo, "pelicula");    // the table's profile, not the rule's own
    EXPECT_EQ(reglas[1].grupo, "claridad");    // not in the table: its own profile id
    EXPECT_EQ(reglas[2].grupo, "propio");      // a group already there stays
    EXPECT_EQ(reglas[3].grupo, std::nullopt);  // learned rules get none
    EXPECT_EQ(reglas[0].perfilId, "graves");
}

TEST_F(AlmacenCargaPrueba, UnaCurvaMedidaSinPresetRecibeUnoUnaSolaVez) {
    Json j = minimo();
    // A preset needs both a measuring date and gains. CON-LUGAR and SIN-LUGAR have them; SIN-FECHA
    // lacks the date and SIN-BANDAS has an empty gain list, so 2 presets come out of 4 curves.
    j["curvasPorAparato"] = {{"CON-LUGAR", curvaMedida("CON-LUGAR", 740000000.5, "Living")},
                             {"SIN-LUGAR", curvaMedida("SIN-LUGAR", 740000100.0, std::nullopt)},
                             {"SIN-FECHA", curvaMedida("SIN-FECHA", std::nullopt, "Pieza")},
                             {"SIN-BANDAS", curvaMedida("SIN-BANDAS", 740000200.0, "Vacía", 0)}};
    auto a = cargarDe(j);
    auto presets = a->presets();
    ASSERT_EQ(presets.size(), 2u);
    const auto& living = presets[0];
    // The place names the preset when there is one; the second preset falls back to the curve's
    // own name.
    EXPECT_EQ(living.nombre, "Living");
    EXPECT_EQ(living.aparato, "Parlantes CON-LUGAR");
    EXPECT_EQ(living.ganancias, std::vector<double>(32, -1.0));
    // creado is the clock at load time, while medido keeps the instant of the measurement. That
    // instant, half second included, is what later ties the preset to its curve.
    EXPECT_EQ(living.creado.segundos, kAhoraDesde2001);
    EXPECT_EQ(living.medido, Almacen::Fecha{740000000.5});
    EXPECT_EQ(living.pasoAltosHz, 48.0);
    EXPECT_EQ(living.posiciones, 4);
    EXPECT_EQ(living.antes, 6.0);
    EXPECT_EQ(living.despues, 1.5);
    EXPECT_EQ(living.fuente, std::nullopt);
    EXPECT_EQ(living.curvasPorGrupo, std::nullopt);
    EXPECT_TRUE(living.esMedicion());
    EXPECT_EQ(presets[1].nombre, "Parlantes SIN-LUGAR");

    // Once saved, the next load finds presets with the same instants and adds nothing.
    a->fijarPrendido(true);
    a.reset();
    EXPECT_EQ(abrir()->presets(), presets);
}

TEST_F(AlmacenCargaPrueba, LosPresetsRepetidosDeUnAudifonoSeFundenEnElQueTieneFuente) {
    const std::string uno = "CCCCCCCC-0000-4000-8000-000000000001";
    const std::string dos = "CCCCCCCC-0000-4000-8000-000000000002";
    const std::string tres = "CCCCCCCC-0000-4000-8000-000000000003";
    const std::string medido = "CCCCCCCC-0000-4000-8000-000000000004";
    const std::string ajeno = "CCCCCCCC-0000-4000-8000-000000000005";
    Json j = minimo();
    // Of the five, only uno, dos and tres count as repeats: same aparato and no measurement. ajeno
    // has a different model, since models are compared here as given and not loosely, and medido
    // is a measured preset. Among the repeats tres stays although it comes last, because it alone
    // has a source.
    j["presets"] = {preset(uno, "Orbita 1", {{"aparato", "Orbita X1"}}),
                    preset(ajeno, "Otro", {{"aparato", "Orbita X1 Pro"}, {"fuente", "x"}}),
                    preset(dos, "Orbita 2", {{"aparato", "Orbita X1"}}),
                    preset(medido, "Medido", {{"aparato", "Orbita X1"}, {"medido", 1.0}}),
                    preset(tres, "Orbita 3", {{"aparato", "Orbita X1"}, {"fuente", "crinacle"}})};
    j["audifonos"] = Json::array({audifono("Orbita X1", "oratory1990")});
    // The current profile, the call profile, the night schedule, one rule and one base get uno or
    // dos, which are about to disappear. Each must end on tres, or it would point at a preset that
    // no longer exists.
    j["perfilId"] = uno;
    j["perfilDeLlamadaId"] = dos;
    j["horarioNoche"] = {{"activo", true}, {"desde", 22}, {"hasta", 6}, {"perfilId", uno}};
    j["reglas"] = {regla("DDDDDDDD-0000-4000-8000-000000000001", "com.example.a", dos, false),
                   regla("DDDDDDDD-0000-4000-8000-000000000002", "com.example.b", ajeno, false)};
    j["basesDeSalida"] = {{"UID-1", {{"modo", "preset"}, {"perfilId", uno}, {"activa", true}, {"ultimoPerfilId", dos}}},
                          {"UID-2", {{"modo", "ultimo"}, {"activa", true}, {"ultimoPerfilId", ajeno}}}};
    j["perfilPorRuta"] = {{"UID-3", uno}};  // route profiles are not re-pointed

    auto a = cargarDe(j);
    std::vector<std::string> ids;
    for (const auto& p : a->presets()) ids.push_back(p.id.texto());
    // The survivors keep their places: tres is not moved up to where uno was. Nor is a preset
    // added for the headphone curve, although its source is oratory1990 and tres names crinacle.
    EXPECT_EQ(ids, (std::vector<std::string>{ajeno, medido, tres}));
    EXPECT_EQ(a->presets()[2].fuente, "crinacle");

    EXPECT_EQ(a->perfilId(), tres);
    EXPECT_EQ(a->perfilDeLlamadaId(), tres);
    EXPECT_EQ(a->horarioNoche().perfilId, tres);
    EXPECT_EQ(a->reglas()[0].perfilId, tres);
    EXPECT_EQ(a->reglas()[1].perfilId, ajeno);
    const auto bases = a->basesDeSalida();
    EXPECT_EQ(bases.at("UID-1").perfilId, tres);
    EXPECT_EQ(bases.at("UID-1").ultimoPerfilId, tres);
    EXPECT_EQ(bases.at("UID-2").ultimoPerfilId, ajeno);
    EXPECT_EQ(a->perfilPorRuta().at("UID-3"), uno);
}

TEST_F(AlmacenCargaPrueba, SinFuenteSeQuedaElPrimeroYTomaLaDelAudifono) {
    const std::string uno = "EEEEEEEE-0000-4000-8000-000000000001";
    const std::string dos = "EEEEEEEE-0000-4000-8000-000000000002";
    Json j = minimo();
    j["presets"] = {preset(uno, "A", {{"aparato", "Modelo Z"}}), preset(dos, "B", {{"aparato", "Modelo Z"}})};
    j["audifonos"] = Json::array({audifono("Modelo Z", "rtings")});
    j["perfilId"] = dos;
    auto a = cargarDe(j);
    ASSERT_EQ(a->presets().size(), 1u);
    EXPECT_EQ(a->presets()[0].id.texto(), uno);
    // Neither repeat has a source, so the survivor takes "rtings" from the headphone of the same
    // model. The store's search for a curve's preset compares the source too, so without it the
    // curve would not find this one.
    EXPECT_EQ(a->presets()[0].fuente, "rtings");
    EXPECT_EQ(a->perfilId(), uno);
}

TEST_F(AlmacenCargaPrueba, UnAudifonoSinPresetRecibeUnoConSuModelo) {
    Json j = minimo();
    const Json curva = audifono("Nube 7", "oratory1990");
    j["audifonos"] = Json::array({curva});
    auto a = cargarDe(j);
    ASSERT_EQ(a->presets().size(), 1u);
    const auto p = a->presets()[0];
    EXPECT_EQ(p.nombre, "Nube 7");
    EXPECT_EQ(p.aparato, "Nube 7");
    EXPECT_EQ(p.fuente, "oratory1990");
    EXPECT_EQ(p.ganancias, std::vector<double>(32, 2.5));
    // The date is the curve's guardado, not the load time. That differs from a measured curve,
    // whose preset is dated at the load.
    EXPECT_EQ(p.creado.segundos, 750000000.0);
    EXPECT_NE(p.id.texto(), curva["id"]);
    EXPECT_EQ(p.medido, std::nullopt);
    EXPECT_EQ(p.pasoAltosHz, std::nullopt);
    EXPECT_EQ(p.automatico, std::nullopt);
}

TEST_F(AlmacenCargaPrueba, LosFiltrosMedidosNoSeCargan) {
    Json j = minimo();
    // The two marked medido are of different types, pasoAltos and pasoBajos, so the mark decides
    // and not the type. The middle one has the key with false and must stay.
    j["filtros"] = Json::parse(R"([
        {"id": "F0000000-0000-4000-8000-000000000001", "tipo": "pasoAltos", "hz": 62, "dB": 0, "q": 0.71, "medido": true},
        {"id": "F0000000-0000-4000-8000-000000000002", "tipo": "pico", "hz": 240, "dB": 3, "q": 1.4, "medido": false},
        {"id": "F0000000-0000-4000-8000-000000000003", "tipo": "pasoBajos", "hz": 16000, "dB": 0, "q": 0.7, "medido": true}])");
    auto a = cargarDe(j);
    ASSERT_EQ(a->filtros().size(), 1u);
    EXPECT_EQ(a->filtros()[0].id.texto(), "F0000000-0000-4000-8000-000000000002");
}

TEST_F(AlmacenCargaPrueba, LasAplicacionesSinUsoDesdeHaceTreintaDiasSeOlvidan) {
    Json j = minimo();
    // The limit itself is out: exactly 30 days is forgotten and 29.99 is kept. An age of -1 puts
    // the last use one day ahead of the clock, as after the clock was set back, and such an entry
    // stays.
    const std::vector<std::pair<std::string, double>> casos = {{"29 días", 29},       {"30 días", 30}, {"31 días", 31},
                                                               {"29.99 días", 29.99}, {"mañana", -1},  {"hoy", 0}};
    j["volumenPorApp"] = Json::array();
    for (const auto& [clave, dias] : casos)
        j["volumenPorApp"].push_back({{"clave", clave},
                                      {"nombre", clave},
                                      {"nivel", 1.0},
                                      {"silenciada", false},
                                      {"ultimaVez", kAhoraDesde2001 - dias * kDia}});
    auto a = cargarDe(j);
    std::vector<std::string> quedan;
    for (const auto& v : a->volumenPorApp()) quedan.push_back(v.clave);
    EXPECT_EQ(quedan, (std::vector<std::string>{"29 días", "29.99 días", "mañana", "hoy"}));
}

TEST_F(AlmacenCargaPrueba, LaAparienciaGuardadaSeAcotaOVuelveASuValorPorOmision) {
    struct Caso {
        Json muestra, tema, cordillera;
        std::int64_t muestraEsperada;
        Apariencia::Tema temaEsperado;
        Apariencia::Cordillera cordilleraEsperada;
    };
    using T = Apariencia::Tema;
    using C = Apariencia::Cordillera;
    // muestra is clamped to 0..5, so 9 becomes 5 and -2 becomes 0, while an unknown text gives the
    // default. Names are compared with their case: "Oscuro" is not "oscuro" and gives sistema. For
    // "Viva" the outcome is the same either way, since viva is the default.
    const std::vector<Caso> casos = {
        {9, "claro", "apagada", 5, T::claro, C::apagada}, {-2, "Oscuro", "Viva", 0, T::sistema, C::viva},
        {5, "oscuro", "suave", 5, T::oscuro, C::suave},   {0, "", "fuerte", 0, T::sistema, C::viva},
        {3, "sistema", "viva", 3, T::sistema, C::viva},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.muestra.dump() + " " + c.tema.dump() + " " + c.cordillera.dump());
        Json j = minimo();
        j["muestra"] = c.muestra;
        j["tema"] = c.tema;
        j["cordillera"] = c.cordillera;
        auto a = cargarDe(j);
        // Each round loads into the fixture's same Apariencia, so a refused value has to be set to
        // the default, not just skipped. After the third round leaves oscuro and suave there, the
        // fourth must bring sistema and viva.
        EXPECT_EQ(apariencia.muestra(), c.muestraEsperada);
        EXPECT_EQ(apariencia.tema(), c.temaEsperado);
        EXPECT_EQ(apariencia.cordillera(), c.cordilleraEsperada);
    }
}

TEST_F(AlmacenCargaPrueba, CadaCargaDejaAppleLanguagesComoDiceElDocumento) {
    Json j = minimo();
    j["idioma"] = "fr";
    // The store returned is dropped at once; what is checked is the language list that loading
    // left in the vault, next to the document and not inside it.
    cargarDe(j);
    ASSERT_TRUE(baul->lista(Almacen::llaveDeIdiomas).has_value());
    EXPECT_EQ(*(*baul->lista(Almacen::llaveDeIdiomas))[0].comoTexto(), "fr");

    // A document with no idioma must remove the list the previous load left; otherwise "fr" would
    // stay in force after the choice was undone.
    cargarDe(minimo());
    EXPECT_FALSE(baul->contiene(Almacen::llaveDeIdiomas));
}

TEST_F(AlmacenCargaPrueba, UnaCargaQueNoCambiaNadaNoEscribe) {
    // Both kinds are needed: with "fr" the load has a language list to keep, without a language it
    // has none, and in neither case may it write just to confirm that.
    for (const std::optional<std::string>& idioma : {std::optional<std::string>(), std::optional<std::string>("fr")}) {
        SCOPED_TRACE(idioma.value_or("sin idioma"));
        {
            auto a = abrir();
            a->fijarIdioma(idioma);
            a->fijarCruceMs(350);
        }
        const auto antes = leerArchivo(baul->archivo());
        ContadorDeGuardados guardados(baul->archivo());
        ASSERT_TRUE(guardados.vigilando());

        auto b = abrir();
        EXPECT_EQ(b->cruceMs(), 350);
        EXPECT_EQ(b->idioma(), idioma);
        EXPECT_EQ(guardados.cuantos(), 0U);
        EXPECT_EQ(leerArchivo(baul->archivo()), antes);
    }
}

TEST_F(AlmacenCargaPrueba, LoReparadoLlegaAlDocumentoConLaPrimeraEscritura) {
    Json j = minimo();
    j["reglas"] = Json::array({regla("BBBBBBBB-0000-4000-8000-000000000001", "com.netflix.Netflix", "pelicula", true)});
    j["filtros"] = Json::parse(
        R"([{"id": "F0000000-0000-4000-8000-000000000001", "tipo": "pasoAltos", "hz": 62, "dB": 0, "q": 0.71, "medido": true}])");
    j["muestra"] = 12;
    j["sobra"] = "x";
    auto a = cargarDe(j);
    a->fijarVozDeLaJunta(1);  // unchanged value, still a save
    const Json d = documentoGuardado();
    EXPECT_EQ(d["reglas"].size(), 1 + ReglasDeCambio::deFabrica().size());
    EXPECT_EQ(d["reglas"][0]["grupo"], "pelicula");
    EXPECT_TRUE(d["filtros"].empty());
    EXPECT_EQ(d["muestra"], 5);
    // The saved document is built from what the store knows, not from the JSON it loaded, so an
    // unknown key is lost at the first save.
    EXPECT_FALSE(d.contains("sobra"));
}

}  // namespace
}  // namespace zunar::pruebas

namespace zunar::pruebas {

// The document sits in the preferences file as readable JSON, written by one save of one file,
// and comes back exactly: reopened and saved again, the file holds the very same text. Numbers
// that a careless writer would round (0.1 steps, tiny and huge doubles, a negative zero) are in.
TEST_F(AlmacenCargaPrueba, ElDocumentoSeGuardaLegibleDeUnaVezYVuelveExacto) {
    // Six gains, not 32: the length check that replaces curva does not touch presets. 1.0 / 3.0 is
    // expected in the file as 0.3333333333333333, the shortest text that reads back as the same
    // double.
    const std::vector<double> ganancias = {0.1, -0.0, 1e-300, 11.999999999999998, -5.55, 1.0 / 3.0};
    ContadorDeGuardados guardados(baul->archivo());
    ASSERT_TRUE(guardados.vigilando());
    {
        auto a = abrir();
        // Reading the counter throws away what the first start wrote, so the next reading belongs
        // to fijarPresets alone.
        guardados.cuantos();
        a->fijarPresets({Almacen::Preset{.nombre = "Canción «ñ»", .ganancias = ganancias}});
        EXPECT_EQ(guardados.cuantos(), 1U) << "one save, one file written";
    }
    const std::string primero = leerArchivo(baul->archivo());
    const Json archivo = Json::parse(primero);
    const Json& documento = archivo.at(Almacen::llave).at("$documento");
    EXPECT_EQ(documento.at("presets").at(0).at("nombre"), "Canción «ñ»");
    EXPECT_NE(primero.find("\"nombre\": \"Canción «ñ»\""), std::string::npos) << "readable text, not base64";
    EXPECT_NE(primero.find("\"ganancias\": [0.1, -0.0, 1e-300, 11.999999999999998, -5.55, 0.3333333333333333]"),
              std::string::npos)
        << primero;

    // Reloads the vault so that the second store gets what was parsed from the text, not the
    // values baul still had in memory.
    baul->recargar();
    auto b = abrir();
    const auto presets = b->presets();
    ASSERT_EQ(presets.size(), 1U);
    const auto& leidas = presets[0].ganancias;
    ASSERT_EQ(leidas.size(), ganancias.size());
    for (std::size_t i = 0; i < ganancias.size(); ++i) {
        EXPECT_EQ(leidas[i], ganancias[i]) << i;
        // -0.0 == 0.0 is true, so the comparison above would miss a lost sign.
        EXPECT_EQ(std::signbit(leidas[i]), std::signbit(ganancias[i])) << i;
    }
    // Nothing was changed since loading, so the same text means that reading and writing lose
    // nothing, the ids and dates included.
    b->guardar();
    EXPECT_EQ(leerArchivo(baul->archivo()), primero);
}

// A document stored in the earlier base64 form still loads, and the next save rewrites it in
// the readable form with the same content.
TEST_F(AlmacenCargaPrueba, ElDocumentoEnBase64DeAntesSeSigueLeyendo) {
    Json j = minimo();
    j["cruceMs"] = 350;
    guardarDocumento(j);
    // Makes sure the document really sits there in the base64 form; otherwise the rest would pass
    // without testing it.
    ASSERT_TRUE(baul->datos(Almacen::llave).has_value());
    auto a = abrir();
    EXPECT_EQ(a->cruceMs(), 350);
    EXPECT_TRUE(baul->datos(Almacen::llave).has_value()) << "a load writes nothing";
    a->guardar();
    // documento() gives the readable form, so a pointer that is not null shows the change of form,
    // and it has to be checked before the next line uses it.
    ASSERT_NE(baul->documento(Almacen::llave), nullptr);
    EXPECT_EQ(baul->documento(Almacen::llave)->at("cruceMs"), 350);
}

}  // namespace zunar::pruebas
