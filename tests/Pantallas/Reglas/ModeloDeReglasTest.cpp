// The rules tab's model: the short tag, the footer, the live winner, rows, dragging, bases and menus.
#include "Pantallas/Reglas/ModeloDeReglas.h"

#include "Plataforma/Rutas.h"
#include "Pantallas/Reglas/ApoyoDeReglas.h"
#include "apoyo/ControladorDePrueba.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <filesystem>
#include <fstream>

namespace zunar {
namespace {

using M = ModeloDeReglas;

// The 32 gains are all 1.0 so that a preset found in the store can be told from the flat 32 zeros
// a missing one yields. Device, source and the measured date stay empty unless asked for, and
// menus and labels read those three to choose their wording.
Almacen::Preset preset(const std::string& nombre, std::optional<std::string> aparato = {},
                       std::optional<std::string> fuente = {}, bool medido = false) {
    Almacen::Preset p;
    p.nombre = nombre;
    p.ganancias = std::vector<double>(32, 1.0);
    p.aparato = std::move(aparato);
    p.fuente = std::move(fuente);
    if (medido) p.medido = Almacen::Fecha::ahora();
    return p;
}

// Each test gets its own controller and store; the helpers below build the store state and the
// live snapshot, which the tests hand to the model's static functions explicitly. The model takes
// the clock time from the snapshot, so night checks do not depend on when the tests run.
class ModeloDeReglasPrueba : public pruebas::ConControlador<> {
protected:
    // The store file is named after the running test, so tests do not read each other's rules. The
    // suite's name is not part of it: two tests with the same name in this fixture and in one
    // derived from it would share a file. The controller is opened before the night is set because
    // that writes to its store. The night starts switched off, so it decides nothing until a test
    // turns it on.
    void SetUp() override {
        abrirControlador(std::string("modelo-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        noche(23, 7, false);
    }
    void noche(int desde, int hasta, bool activo = true) { almacen->fijarHorarioNoche(pruebas::horario(desde, hasta, activo)); }
    // A snapshot with a coordinator present and, by default, silence, no call and noon. Noon lies
    // outside the 22–7 night most tests use, so a test about calls or rules is not decided by the
    // hour; tests about the night pass their own time.
    M::Vivo vivo(std::vector<M::Sonando> sonando = {}, std::optional<std::string> llamada = {},
                 Almacen::Fecha ahora = pruebas::fechaALas(12, 0)) {
        M::Vivo v;
        v.hayCoordinador = true;
        v.sonando = std::move(sonando);
        v.enLlamada = std::move(llamada);
        v.ahora = ahora;
        return v;
    }
    // Writes the smallest desktop entry that makes a package count as installed, under the
    // applications folder of the program's data path. The stream is a temporary, so it is closed,
    // and the text is on disk, before the function returns and the test looks the package up.
    static void instalar(const std::string& paquete) {
        const auto archivo = Rutas::datos() / "applications" / (paquete + ".desktop");
        std::filesystem::create_directories(archivo.parent_path());
        std::ofstream(archivo) << "[Desktop Entry]\nName=" << paquete << "\n";
    }
};

// The cases fix the order of preference. A run of digits wins wherever it stands, the first one if
// there are several: "Monitor 27 pulgadas 4K" gives 27, not 4. Without digits, the first word is
// cut to seven letters and put in capitals. Letters are counted, not bytes: "Audífonos" keeps its
// accented letter and still gives seven. A missing, empty or blank name gives an empty tag.
TEST(ModeloDeReglas, NotaCortaDeUnaSalida) {
    const struct {
        std::optional<std::string> nombre;
        const char* nota;
    } casos[] = {
        {std::nullopt, ""},
        {"", ""},
        {"   ", ""},
        {"Altavoces del escritorio", "ALTAVOC"},
        {"Cascos X-200 azules", "200"},
        {"Monitor 27 pulgadas 4K", "27"},
        {"Audífonos USB", "AUDÍFON"},
        {"Caja --", "CAJA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre.value_or("(ninguno)"));
        EXPECT_EQ(M::notaCorta(c.nombre), QString::fromUtf8(c.nota));
    }
}

// The footer has three parts: the output's tag with the first group and its profile, the call, and
// the return. With neither a rule nor a base the first part is dropped; with only a base, the base
// profile takes the rule's place. The return names a profile only when there is a base to go back
// to.
TEST_F(ModeloDeReglasPrueba, ElPieResumeElPrimerGrupoLaLlamadaYLaVuelta) {
    const struct {
        std::vector<Almacen::Regla> reglas;
        std::string salida;
        std::optional<Perfil> base;
        const char* texto;
    } casos[] = {
        {{}, "Altavoces integrados", std::nullopt, "entra una llamada → Voz · al colgar, vuelve"},
        {{pruebas::reglaDeFabrica("com.spotify.client", "musica")}, "Altavoces integrados", Perfil::musica(),
         "ALTAVOC + Spotify → Música · entra una llamada → Voz · al colgar, vuelve a Música"},
        {{}, "Altavoces integrados", Perfil::musica(), "ALTAVOC → Música · entra una llamada → Voz · al colgar, vuelve a Música"},
        {{pruebas::reglaDelUsuario("org.x", "Equis", "voz")}, "", std::nullopt, " + Equis → Voz · entra una llamada → Voz · al colgar, vuelve"},
        {{pruebas::reglaDelUsuario("org.x", "Equis", "borrado")}, "Cascos X-200", std::nullopt,
         "200 + Equis → borrado · entra una llamada → Voz · al colgar, vuelve"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        almacen->fijarReglas(c.reglas);
        EXPECT_EQ(M::resumenDelPie(*almacen, c.salida, c.base).toStdString(), c.texto);
    }
}

// Walks the order of precedence from the top: the call, then the rules in group order, then the
// night. Several snapshots satisfy more than one of these at once, so a change in the order shows
// up as a different reason or profile.
TEST_F(ModeloDeReglasPrueba, ElQueGanaAhora) {
    // Two of these rules differ only in how long their identifier is: "com.ejemplo" is a prefix of
    // both "com.ejemplo.app" and "com.ejemplo.ayudante". The first application must reach the
    // longer rule and the second none, which fails if matching ever goes by prefix.
    almacen->fijarReglas({pruebas::reglaDeFabrica("com.spotify.client", "musica"), pruebas::reglaDelUsuario("com.Ejemplo.App", "Ejemplo", "juego"),
                          pruebas::reglaDelUsuario("com.ejemplo", "Corto", "pelicula")});
    noche(22, 7);
    // A call beats a live rule and the night.
    auto d = M::decision(*almacen, vivo({{"com.spotify.client", "Spotify"}}, "Videollamada", pruebas::fechaALas(23, 30)));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->razon, "Videollamada está en llamada");
    EXPECT_EQ(d->perfil.id(), "voz");
    // No group is in charge while a call decides, even though Spotify plays and has a live rule.
    // The group is worked out from the decision passed in, not from what is playing alone.
    EXPECT_EQ(M::grupoQueManda(*almacen, vivo({{"com.spotify.client", "Spotify"}}, "Videollamada"), d), std::nullopt);
    // Whole identifiers, case ignored.
    d = M::decision(*almacen, vivo({{"com.ejemplo.app", "Ejemplo"}}));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->perfil.id(), "juego");
    EXPECT_EQ(d->razon, "suena Ejemplo");
    EXPECT_EQ(d->app, "Ejemplo");
    EXPECT_EQ(M::decision(*almacen, vivo({{"com.ejemplo.ayudante", "Ayudante"}})), std::nullopt);
    // The earlier group wins, whatever the process order.
    d = M::decision(*almacen, vivo({{"com.ejemplo.app", "Ejemplo"}, {"com.spotify.client", "Spotify"}}));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->app, "Spotify");
    EXPECT_EQ(M::grupoQueManda(*almacen, vivo({{"com.ejemplo.app", "Ejemplo"}, {"com.spotify.client", "Spotify"}}), d),
              "fabrica:musica");
    // The night, and its end.
    d = M::decision(*almacen, vivo({}, {}, pruebas::fechaALas(23, 30)));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->razon, "es de noche (22:00–07:00)");
    EXPECT_EQ(d->app, std::nullopt);
    EXPECT_EQ(M::grupoQueManda(*almacen, vivo({}, {}, pruebas::fechaALas(23, 30)), d), std::nullopt);
    // The closing hour is outside the night: with 22–7, 23:30 is night and 07:00 sharp is not.
    EXPECT_EQ(M::decision(*almacen, vivo({}, {}, pruebas::fechaALas(7, 0))), std::nullopt);
    // A range whose start is before its end stays within one day instead of crossing midnight, so
    // with 7–22 noon is night and, further down, 23:00 is not.
    noche(7, 22);
    EXPECT_EQ(M::decision(*almacen, vivo({}, {}, pruebas::fechaALas(12, 0)))->razon, "es de noche (07:00–22:00)");
    // Without a coordinator nothing plays and nobody calls: the night or nothing.
    M::Vivo sin = vivo({{"com.spotify.client", "Spotify"}}, "Videollamada", pruebas::fechaALas(12, 0));
    // The snapshot still carries Spotify and a call; clearing this flag alone must make the model
    // ignore both. At 12:00 the 7–22 night then decides, and at 23:00 nothing does.
    sin.hayCoordinador = false;
    EXPECT_EQ(M::decision(*almacen, sin)->razon, "es de noche (07:00–22:00)");
    sin.ahora = pruebas::fechaALas(23, 0);
    EXPECT_EQ(M::decision(*almacen, sin), std::nullopt);
}

// The profile and the group in charge are found separately. The profile comes from the first
// active rule that matches; the group is the first one that names the application, active rule or
// not. Here the built-in group names org.toca through a rule that is off, so it is the group shown
// as in charge while the profile is the night's, from the later rule.
TEST_F(ModeloDeReglasPrueba, MandaGrupoAnteriorQueNombraLaAppAunqueSuReglaEsteApagada) {
    auto otra = pruebas::reglaDeFabrica("org.otra", "pelicula");
    auto primera = pruebas::reglaDeFabrica("org.toca", "pelicula", false);  // same built-in group as `otra`
    almacen->fijarReglas({otra, primera, pruebas::reglaDelUsuario("org.toca", "Toca", "noche")});
    const auto v = vivo({{"org.toca", "Toca"}});
    const auto d = M::decision(*almacen, v);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->perfil.id(), "noche");  // the later group's live rule gives the profile
    EXPECT_EQ(M::grupoQueManda(*almacen, v, d), "fabrica:pelicula");
}

// Rules and bases store profile ids, and a preset can be deleted while one still points at it. The
// lookups must then return something usable: the id itself as the name, and 32 zero gains as the
// curve, so that callers need no special case.
TEST_F(ModeloDeReglasPrueba, UnPresetBorradoSeLlamaPorSuIdYEsPlano) {
    EXPECT_EQ(M::nombreDePerfil(*almacen, "A1B2C3D4-0000-0000-0000-000000000000"), "A1B2C3D4-0000-0000-0000-000000000000");
    EXPECT_EQ(M::gananciasDePerfil(*almacen, "A1B2C3D4-0000-0000-0000-000000000000"), std::vector<double>(32, 0.0));
    const auto p = preset("Mío");
    almacen->fijarPresets({p});
    EXPECT_EQ(M::nombreDePerfil(*almacen, p.id.texto()), "Mío");
    EXPECT_EQ(M::gananciasDePerfil(*almacen, p.id.texto()), p.ganancias);
    EXPECT_EQ(M::nombreDePerfil(*almacen, "musica"), "Música");
}

TEST_F(ModeloDeReglasPrueba, PilaDeAppsConEntradasDeEscritorio) {
    // Nine package names, of which only the first five get a desktop entry. The rest stand for
    // applications whose icon cannot be found.
    std::vector<std::string> nueve;
    for (int i = 0; i < 9; ++i) nueve.push_back("org.pila.a" + std::to_string(i));
    for (int i = 0; i < 5; ++i) instalar(nueve[static_cast<std::size_t>(i)]);
    const struct {
        std::vector<std::string> paquetes;
        std::size_t iconos;
        int resto;
    } casos[] = {
        {{}, 0, 0},
        {{nueve.begin(), nueve.begin() + 4}, 4, 0},
        {{nueve.begin(), nueve.begin() + 5}, 3, 2},
        {{nueve[0], "org.falta.x", nueve[1], "org.falta.y", "", "org.falta.z", "a", "b", "c"}, 2, 7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paquetes.size());
        const auto pila = M::pilaDeApps(c.paquetes);
        EXPECT_EQ(pila.iconos.size(), c.iconos);
        EXPECT_EQ(pila.resto, c.resto);
        EXPECT_GE(pila.ancho, 26);
    }
    // An empty stack keeps the minimum width instead of shrinking to nothing.
    EXPECT_EQ(M::pilaDeApps({}).ancho, 26);
}

// The rail needs a width of at least 900, that value included. The bubble sits 130 to the left of
// the anchor's centre and 56 above its top: for the first anchor 300 + 11 - 130 = 181 and 200 - 56
// = 144. For the second 20 + 11 - 130 is negative, so x is held at 8 while y is unaffected.
TEST(ModeloDeReglas, ElRielYLaBurbuja) {
    EXPECT_FALSE(M::hayRiel(0));
    EXPECT_FALSE(M::hayRiel(899.5));
    EXPECT_TRUE(M::hayRiel(900));
    EXPECT_EQ(M::posicionDeLaBurbuja(QRectF(300, 200, 22, 22)), QPointF(181, 144));
    EXPECT_EQ(M::posicionDeLaBurbuja(QRectF(20, 200, 22, 22)), QPointF(8, 144));
    EXPECT_EQ(M::textoDeAyuda("ayuda:noche"), "Es de noche entre esas horas. Va al final: no le gana a lo que suena.");
    EXPECT_TRUE(M::textoDeAyuda("ayuda:otra").isEmpty());
}

// Checks the three texts of a group row separately: up to three names, the detail with the number
// left out, and the state, which is empty while none of the group's applications plays.
TEST_F(ModeloDeReglasPrueba, FilasDeGrupo) {
    std::vector<Almacen::Regla> cinco;
    for (const char* p : {"com.spotify.client", "com.apple.Music", "com.apple.iTunes", "org.videolan.vlc", "org.cuatro"})
        cinco.push_back(pruebas::reglaDeFabrica(p, "musica"));
    std::vector<Almacen::Regla> tres(cinco.begin(), cinco.begin() + 3);
    // Only the group changes; the rules still carry the music profile. Three rules are exactly
    // what the row can name, so its detail must have no count, against "y 2 más" for the five.
    for (auto& r : tres) r.grupo = "pelicula";
    auto hoy = pruebas::reglaDelUsuario("org.mio", "Mío", "juego");
    // Dated forty days after now, as happens when the system clock is set back after a rule was
    // learned. The row must still say it was learned today rather than show a negative age.
    auto futura = pruebas::reglaDelUsuario("org.mio", "Mío", "juego", Almacen::Fecha::ahora().mas(40 * 86400.0));
    const Almacen::GrupoDeReglas gCinco{"fabrica:musica", cinco}, gTres{"fabrica:pelicula", tres},
        gHoy{"regla:" + hoy.id.texto(), {hoy}}, gFutura{"regla:x", {futura}};
    const auto ahora = Almacen::Fecha::ahora();
    const struct {
        Almacen::GrupoDeReglas grupo;
        std::vector<M::Sonando> sonando;
        std::optional<std::string> manda;
        const char* nombres;
        const char* detalle;
        // The last two rows play the same application, the first time with its identifier in
        // capitals, and differ in which group is in charge. That alone turns "manda ahora" into
        // "no manda", so the state depends on both the sound and the key passed in.
        const char* estado;
    } casos[] = {
        {gCinco, {}, std::nullopt, "Spotify · Música · iTunes", "cuando suene · y 2 más", ""},
        {gTres, {}, std::nullopt, "Spotify · Música · iTunes", "cuando suene", ""},
        {gHoy, {}, std::nullopt, "Mío", "cuando suene · aprendida hoy", ""},
        {gFutura, {}, std::nullopt, "Mío", "cuando suene · aprendida hoy", ""},
        {gCinco, {{"COM.SPOTIFY.CLIENT", "Spotify"}}, "fabrica:musica", "Spotify · Música · iTunes", "cuando suene · y 2 más",
         "manda ahora"},
        {gCinco, {{"com.spotify.client", "Spotify"}}, "regla:otra", "Spotify · Música · iTunes", "cuando suene · y 2 más",
         "no manda"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.detalle);
        const auto v = M::vistaDeGrupo(c.grupo, c.sonando, c.manda, ahora);
        EXPECT_EQ(v.nombres, c.nombres);
        EXPECT_EQ(v.detalle, c.detalle);
        EXPECT_EQ(v.estado, c.estado);
        // An absent key never equals the group's key, so a row with nobody in charge expects false
        // here.
        EXPECT_EQ(v.manda, c.manda == c.grupo.clave);
    }
    EXPECT_TRUE(M::vistaDeGrupo(gCinco, {}, {}, ahora).deFabrica);
    EXPECT_FALSE(M::vistaDeGrupo(gHoy, {}, {}, ahora).deFabrica);
    // A group counts as active if some rule of it is active, so every rule is switched off before
    // checking the opposite. A group with no rules is also inactive, and its profile falls back to
    // music rather than reading a first rule that does not exist.
    for (auto& r : cinco) r.activa = false;
    EXPECT_FALSE(M::vistaDeGrupo({"fabrica:musica", cinco}, {}, {}, ahora).activa);
    EXPECT_FALSE(M::vistaDeGrupo({"fabrica:vacio", {}}, {}, {}, ahora).activa);
    EXPECT_EQ(M::vistaDeGrupo({"fabrica:vacio", {}}, {}, {}, ahora).perfilId, "musica");
}

// The night row has three states: in charge, night but beaten by something playing, and empty when
// the hour is outside the range or the night is off. 06:59 and 07:00 test the closing edge from
// both sides.
TEST_F(ModeloDeReglasPrueba, FilaDeNoche) {
    almacen->fijarReglas({pruebas::reglaDelUsuario("org.toca", "Toca", "juego")});
    const struct {
        bool activo;
        int h, m;
        bool tocando;
        const char* estado;
    } casos[] = {
        {true, 23, 30, false, "manda ahora"}, {true, 6, 59, false, "manda ahora"}, {true, 23, 30, true, "es de noche"},
        {true, 6, 59, true, "es de noche"},   {true, 7, 0, false, ""},             {false, 23, 30, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + (c.tocando ? " tocando" : ""));
        noche(22, 7, c.activo);
        const auto v = vivo(c.tocando ? std::vector<M::Sonando>{{"org.toca", "Toca"}} : std::vector<M::Sonando>{}, {},
                            pruebas::fechaALas(c.h, c.m));
        // The decision and the time come from the same snapshot. Mixing two would let the row say
        // that it is night while the decision was taken for another hour.
        const auto n = M::vistaDeNoche(*almacen, M::decision(*almacen, v), v.ahora);
        EXPECT_EQ(n.estado, c.estado);
        // Only the winning state sets the flag; "es de noche" is information and must not light
        // the row.
        EXPECT_EQ(n.manda, std::string(c.estado) == "manda ahora");
    }
}

// Rows are 49 apart, and a drag moves a group by its distance divided by that, rounded, with a
// half counting as a full step. The result is an index among the groups alone, so g2 starts at 1
// although the call row stands above it. A drag of 24 leaves it there, 24.5 takes it to 2 and
// -24.5 to 0; g5 dragged 200 is held at 4, the last group.
TEST(ModeloDeReglas, ArrastrarUnGrupo) {
    std::vector<M::Fila> filas{M::Fila{M::Fila::Tipo::llamada, {}}};
    for (int i = 1; i <= 5; ++i) filas.push_back(M::Fila{M::Fila::Tipo::grupo, {"g" + std::to_string(i), {}}});
    filas.push_back(M::Fila{M::Fila::Tipo::noche, {}});
    const struct {
        const char* clave;
        double dy;
        int destino;
    } casos[] = {
        {"g2", 30, 2}, {"g2", 24, 1}, {"g2", 24.5, 2}, {"g2", -24.5, 0}, {"g1", -200, 0}, {"g5", 200, 4}, {"g2", -200, 0},
        {"g3", 100, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + std::to_string(c.dy));
        EXPECT_EQ(M::destino(filas, {c.clave, c.dy}), c.destino);
    }
    // The third group dragged 100: the fourth and fifth move up one pitch; call and night never move.
    const M::Arrastre a{"g3", 100};
    const std::pair<const char*, double> corrimientos[] = {{"llamada", 0}, {"g1", 0}, {"g2", 0}, {"g3", 100},
                                                            {"g4", -49},    {"g5", -49}, {"noche", 0}};
    // The dragged row follows the pointer exactly, while the rows it passes move one whole pitch
    // the other way to open its place. With g3 at 100 the landing index is 2 + 2 = 4, which passes
    // g4 and g5 and no others.
    for (const auto& [id, dy] : corrimientos) EXPECT_EQ(M::corrimiento(filas, a, id), dy) << id;
    // The same upwards: g4 starts at 3, -60 / 49 rounds to -1, and so g3 at index 2 makes room by
    // moving down.
    EXPECT_EQ(M::corrimiento(filas, M::Arrastre{"g4", -60}, "g3"), 49);
    EXPECT_EQ(M::corrimiento(filas, std::nullopt, "g3"), 0);
    // A dragged row no longer listed shifts nothing and lands nowhere.
    EXPECT_EQ(M::corrimiento(filas, M::Arrastre{"quitado", 100}, "g4"), 0);
    EXPECT_EQ(M::destino(filas, {"quitado", 100}), std::nullopt);
}

// An output is listed when it is in use or has a curve of its own; Vieja has neither and is left
// out. The one in use goes first, though AirPods de Ana and Monitor were seen later. Saved
// headphones follow as rows of their own by model: the two Sony give one row, and the AirPods
// none, as AirPods de Ana already stands for them.
TEST_F(ModeloDeReglasPrueba, BasesDeLasSalidas) {
    const auto ahora = Almacen::Fecha::ahora();
    almacen->fijarSalidasConocidas({
        Almacen::SalidaConocida{"uid-vieja", "Vieja", "", "spk", ahora.mas(-100)},
        Almacen::SalidaConocida{"uid-altavoces", "Altavoces integrados", "", "raro", ahora.mas(-50)},
        Almacen::SalidaConocida{"uid-ana", "AirPods de Ana", "", "hp", ahora},
        Almacen::SalidaConocida{"uid-curva", "Monitor", "", "spk", ahora.mas(-10)},
    });
    Almacen::CurvaDeAparato curva;
    curva.uid = "uid-curva";
    almacen->fijarCurvasPorAparato({{"uid-curva", curva}});
    Almacen::Audifono airpods, sony1, sony2;
    airpods.modelo = "AirPods";
    sony1.modelo = sony2.modelo = "Sony WH";
    almacen->fijarAudifonos({airpods, sony1, sony2});
    auto bases = M::bases(*almacen, "Altavoces integrados");
    std::vector<std::string> ids;
    for (const auto& b : bases) ids.push_back(b.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"uid-altavoces", "uid-ana", "uid-curva", "modelo:Sony WH"}));
    EXPECT_TRUE(bases[0].enUso);
    EXPECT_EQ(bases[0].icono, Icono::spk);  // unknown icon name
    EXPECT_EQ(bases[3].icono, Icono::hp);
    // A row made from a headphone model has no device behind it, so its uid is absent and its id
    // is built from the model name.
    EXPECT_EQ(bases[3].uid, std::nullopt);
    // The old output shows once it is in use.
    bases = M::bases(*almacen, "Vieja");
    EXPECT_EQ(bases.front().id, "uid-vieja");
}

// First the label of a base's combo for each mode, then the menu it opens, whose rows are compared
// in order, dividers included.
TEST_F(ModeloDeReglasPrueba, ElComboDeBaseYSuMenu) {
    using Modo = Almacen::BaseDeSalida::Modo;
    auto suya = preset("Medición", "Altavoces integrados", {}, true);
    auto otra = preset("Otra", "Cascos");
    auto audifonos = preset("Audífono", {}, "oratory1990");
    M::BaseVisible fila{"uid-a", "uid-a", "Altavoces integrados", Icono::spk, true, {}};
    // Changes the shared row and returns its label. The row keeps the last values set, and the
    // checks on `curva` between the calls rely on that: each one reads the base left by the line
    // above it.
    const auto etiqueta = [&](Modo modo, std::optional<std::string> id) {
        fila.base.modo = modo;
        fila.base.perfilId = std::move(id);
        return M::etiquetaDeBase(*almacen, fila).titulo;
    };
    almacen->fijarPresets({suya, otra, audifonos});
    EXPECT_EQ(etiqueta(Modo::preset, "musica"), "Música");
    EXPECT_TRUE(M::etiquetaDeBase(*almacen, fila).curva);
    // A preset measured on this very output is called "Su curva" in the label; one that belongs to
    // another device keeps its own name. In the menu below both appear under their names.
    EXPECT_EQ(etiqueta(Modo::preset, suya.id.texto()), "Su curva");
    EXPECT_EQ(etiqueta(Modo::preset, otra.id.texto()), "Otra");
    // A base pointing at a deleted preset is labelled as the last one used, and it also loses the
    // curve drawing, since there is no preset to draw.
    EXPECT_EQ(etiqueta(Modo::preset, "borrado"), "El último que usé");
    EXPECT_FALSE(M::etiquetaDeBase(*almacen, fila).curva);
    EXPECT_EQ(etiqueta(Modo::noCambiar, std::nullopt), "No cambiar");
    EXPECT_EQ(etiqueta(Modo::ultimo, std::nullopt), "El último que usé");

    // Puts the row back into a known mode after the label checks, so that the first entry of the
    // menu is the one marked active.
    fila.base.modo = Modo::ultimo;
    auto menu = M::menuDeBase(*almacen, fila);
    EXPECT_EQ(menu.titulo, "Al conectar los ALTAVOC");
    EXPECT_EQ(menu.detalle, "punto de partida");
    std::vector<std::string> filas;
    for (const auto& f : menu.filas) filas.push_back(f.titulo + "|" + f.detalle);
    EXPECT_EQ(filas, (std::vector<std::string>{"El último que usé|lo que dejaste puesto con ellos",
                                               "No cambiar|se queda el preset que haya", "|", "Música|de fábrica",
                                               "Voz|de fábrica", "Película|de fábrica", "Juego|de fábrica",
                                               "Noche|de fábrica", "|", "Medición|medición · ALTAVOC", "Otra|propio",
                                               "Audífono|curva de audífonos · oratory1990"}));
    EXPECT_TRUE(menu.filas[0].activa);
    EXPECT_TRUE(menu.filas[9].medido);
    // Without the three presets the menu loses three rows of 32 and the divider of 13 above them:
    // 397 - 96 - 13 = 288. The estimate is what places the panel before it is laid out, so a
    // change in row height has to reach it too.
    EXPECT_EQ(menu.estimado, 397);
    almacen->fijarPresets({});
    EXPECT_EQ(M::menuDeBase(*almacen, fila).estimado, 288);
}

// One menu serves the night, the call and each group, told apart by the key. The detail says when
// the profile applies, and for a group it names only its first application. An unknown key still
// gives the full list, with no detail and nothing marked.
TEST_F(ModeloDeReglasPrueba, ElMenuDePerfilDeCadaRegla) {
    almacen->fijarPresets({});
    almacen->fijarReglas({pruebas::reglaDeFabrica("com.spotify.client", "musica"), pruebas::reglaDeFabrica("com.apple.Music", "musica")});
    const struct {
        std::string clave;
        const char* detalle;
        const char* marcado;
    } casos[] = {
        {"noche", "de noche", "Noche"},
        {"llamada", "en una llamada", "Voz"},
        {"fabrica:musica", "cuando suene Spotify", "Música"},
        {"fabrica:nada", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        const auto menu = M::menuDePerfil(*almacen, c.clave);
        EXPECT_EQ(menu.titulo, "Usar el perfil");
        EXPECT_EQ(menu.detalle, c.detalle);
        // The titles of all the active rows are joined, so two marked rows give a text that
        // matches no expectation; this checks that there is one mark at most, not just the right
        // one.
        std::string marcado;
        for (const auto& f : menu.filas)
            if (f.activa) marcado += f.titulo;
        EXPECT_EQ(marcado, c.marcado);
        // A header of 39 and six rows of 32: 39 + 192 = 231. With the three presets added further
        // down there are nine rows and a divider: 39 + 288 + 13 = 340, from ten entries in the
        // list.
        EXPECT_EQ(menu.estimado, 231);
        ASSERT_EQ(menu.filas.size(), 6U);
        EXPECT_EQ(menu.filas[0].titulo, "Plano");
        EXPECT_TRUE(menu.filas[0].apagada);
        EXPECT_EQ(menu.filas[0].detalle, "sin cambios");
        EXPECT_EQ(menu.filas[2].detalle, "de fábrica · corta graves");
    }
    // A stored call profile that no longer exists marks Voz.
    almacen->fijarPerfilDeLlamadaId("borrado");
    EXPECT_EQ(M::perfilActual(*almacen, "llamada"), "voz");
    almacen->fijarPresets({preset("A"), preset("B"), preset("C")});
    const auto menu = M::menuDePerfil(*almacen, "noche");
    EXPECT_EQ(menu.estimado, 340);
    EXPECT_EQ(menu.filas.size(), 10U);
}

// "EN USO" is lit only on the output in use while no rule decides, its base active and not
// "No cambiar".
TEST(ModeloDeReglas, EnUsoSeEnciendeSoloCuandoLaBaseMandaria) {
    using Modo = Almacen::BaseDeSalida::Modo;
    // The first two rows light the label. Each of the others breaks exactly one condition, in the
    // order output in use, no rule deciding, base active and mode, so a failure points at the
    // condition that was dropped.
    const struct {
        bool enUso;
        bool decide;
        bool activa;
        Modo modo;
        bool lit;
    } casos[] = {
        {true, false, true, Modo::ultimo, true},     {true, false, true, Modo::preset, true},
        {false, false, true, Modo::ultimo, false},   {true, true, true, Modo::ultimo, false},
        {true, false, false, Modo::ultimo, false},   {true, false, true, Modo::noCambiar, false},
    };
    for (const auto& c : casos) {
        M::BaseVisible f{"uid-a", "uid-a", "Altavoces integrados", Icono::spk, c.enUso, {}};
        f.base.activa = c.activa;
        f.base.modo = c.modo;
        EXPECT_EQ(M::baseManda(f, c.decide), c.lit)
            << c.enUso << c.decide << c.activa << static_cast<int>(c.modo);
    }
}

// The panel keeps 4 from its anchor and 12 from the screen's edges. It opens below if the estimate
// fits there, and otherwise on the side with more room. Only when it is shortened does it report a
// height for the list, which is the panel minus the header of 39.
TEST(ModeloDeReglas, ColocarElPanel) {
    const QRectF pantalla(0, 0, 1920, 1080);
    const auto derecha = MenuFlotante::Lado::derecha;
    // Room enough: the estimate, no list, 4 under the anchor; right-aligned.
    auto c = M::colocar(QRectF(1000, 100, 136, 28), pantalla, 288, derecha);
    EXPECT_EQ(c.panel, QRectF(836, 132, 300, 288));
    EXPECT_EQ(c.altoDeLaLista, std::nullopt);
    // Room 150 below (and less above): panel 150, list 111.
    c = M::colocar(QRectF(1000, 62, 136, 852), pantalla, 288, derecha);
    EXPECT_EQ(c.panel.height(), 150);
    EXPECT_EQ(c.altoDeLaLista, 111);
    // Near the bottom: above, bottom 4 over the anchor.
    c = M::colocar(QRectF(1000, 1000, 136, 28), pantalla, 288, derecha);
    EXPECT_FALSE(c.debajo);
    EXPECT_EQ(c.panel.bottom(), 996);
    // Under 120 of room: 120, list 81, kept 12 inside.
    c = M::colocar(QRectF(1000, 20, 136, 1040), pantalla, 288, derecha);
    EXPECT_EQ(c.panel.height(), 120);
    EXPECT_EQ(c.altoDeLaLista, 81);
    EXPECT_GE(c.panel.top(), 12);
    EXPECT_LE(c.panel.bottom(), 1068);
}

}  // namespace
}  // namespace zunar

namespace zunar {
namespace {

// Two names at most are written out and the others are counted, so four give two names and "y 2
// más". With no application the row explains the general condition instead. The expected names go
// through the same naming function as the model, so this test is about joining them, not about the
// names.
TEST(ModeloDeReglas, DetalleDeLaFilaDeLlamada) {
    const auto n = [](const char* p) { return Almacen::nombreBonito(p); };
    EXPECT_EQ(M::detalleDeLlamada({}), "con el micrófono abierto, o Teams y Zoom sonando");
    EXPECT_EQ(M::detalleDeLlamada({"com.microsoft.teams"}), n("com.microsoft.teams"));
    EXPECT_EQ(M::detalleDeLlamada({"com.microsoft.teams", "us.zoom.xos"}),
              n("com.microsoft.teams") + " · " + n("us.zoom.xos"));
    EXPECT_EQ(M::detalleDeLlamada({"com.hnc.Discord", "com.microsoft.teams", "com.skype.skype", "us.zoom.xos"}),
              n("com.hnc.Discord") + " · " + n("com.microsoft.teams") + " y 2 más");
}

TEST(ModeloDeReglas, NivelesDeLaLlamada) {
    const struct {
        double guardado;
        int indice;
    } bajadas[] = {{0.0, 0}, {0.009, 0}, {0.2, 1}, {0.15, 1}, {0.4, 2}, {0.41, 2}, {0.7, 1}, {-1, 1}};
    for (const auto& c : bajadas) EXPECT_EQ(M::indiceDeBajada(c.guardado), c.indice) << c.guardado;
    EXPECT_STREQ(M::kBajadas.at(1).leyenda, "susurro");
    EXPECT_STREQ(M::kBajadas.at(0).leyenda, "silencio");
    // Unlike the ducking levels, a voice level out of range is clamped to the nearest end: -3
    // gives 0 and 7 gives 2.
    EXPECT_EQ(M::indiceDeVoz(-3), 0);
    EXPECT_EQ(M::indiceDeVoz(7), 2);

    const struct {
        bool enLlamada;
        std::int64_t voz;
        double reduccion;
        // The flag in the reading says whether it is live. A live reading needs both a call and a
        // voice level above 0; otherwise the text describes the level and the reduction is
        // ignored, even at 9. Up to 0.3 dB the text stays at "escuchando"; above it the figure is
        // rounded, so 0.31 reads 0 dB and 5.5 reads 6 dB. Levels 7 and 9 are treated as the
        // highest one.
        M::LecturaDeVoz lectura;
    } voces[] = {
        {false, 1, 9, {"compresión y presencia", false}},
        {true, 0, 9, {"la voz tal cual", false}},
        {false, 7, 0, {"y rellena los agudos", false}},
        {true, 1, 0.3, {"escuchando", true}},
        {true, 1, 0.31, {"bajando 0 dB de picos", true}},
        {true, 1, 5.5, {"bajando 6 dB de picos", true}},
        {true, 9, 0, {"escuchando", true}},
    };
    for (const auto& c : voces)
        EXPECT_EQ(M::lecturaDeVoz(c.enLlamada, c.voz, c.reduccion), c.lectura) << c.voz << " " << c.reduccion;

    EXPECT_EQ(M::leyendaDeSalidaDeReunion("Voz", true), "Voz se pone solo ahí");
    EXPECT_EQ(M::leyendaDeSalidaDeReunion("Voz", false), "Voz se pone en su salida");
    EXPECT_EQ(M::leyendaAlColgar(true), "sube en 3 s hasta donde estaba");
    EXPECT_EQ(M::leyendaAlColgar(false), "vuelve de golpe");
    EXPECT_FALSE(M::hayColumnaDeLaLlamada(679));
    EXPECT_TRUE(M::hayColumnaDeLaLlamada(680));
}

// The meeting output is stored by uid and looked up among those that can be chosen now. With
// nothing stored, or with a device that is no longer in the list, the answer is none rather than
// the first one available.
TEST(ModeloDeReglas, SalidaDeLaReunion) {
    const std::vector<ZunarFacade::SalidaVisible> elegibles{{1, "Altavoces", "USB", Icono::spk, "uid-a", false},
                                                           {2, "Audífonos", "USB", Icono::hp, "uid-b", false}};
    EXPECT_EQ(M::salidaDeReunion(elegibles, std::nullopt), std::nullopt);
    EXPECT_EQ(M::salidaDeReunion(elegibles, std::string("uid-vieja")), std::nullopt);
    ASSERT_TRUE(M::salidaDeReunion(elegibles, std::string("uid-b")));
    EXPECT_EQ(M::salidaDeReunion(elegibles, std::string("uid-b"))->nombre, "Audífonos");
}

// The keys of the ticked or unticked applications, in menu order. In this menu the application's
// key travels in the row's profile id field; filtering by row type leaves the divider out, so the
// sizes checked are counts of applications.
std::vector<std::string> reglasClavesDelMenu(const M::Menu& menu, bool marcadas) {
    std::vector<std::string> r;
    for (const auto& f : menu.filas)
        if (f.tipo == M::FilaDeMenu::Tipo::app && f.activa == marcadas) r.push_back(f.perfilId);
    return r;
}

// The built-in rules know an application by any name it plays under: its package's binary, its
// Flatpak, another desktop id.
TEST_F(ModeloDeReglasPrueba, LasReglasDeFabricaReconocenCadaNombreDeLaApp) {
    // Uses the program's own built-in rules instead of hand-made ones, so the test covers the list
    // of names they hold. Each key stands for one playing application, with no call and no night,
    // which leaves the rules as the only thing that can decide.
    almacen->fijarReglas(Almacen::reglasDeFabrica());
    const struct {
        const char* clave;
        std::optional<std::string> perfil;
    } casos[] = {
        {"spotify", "musica"},     {"com.spotify.Client", "musica"},     {"org.gnome.Rhythmbox3", "musica"},
        {"mpv", "pelicula"},       {"io.mpv.Mpv", "pelicula"},           {"org.videolan.VLC", "pelicula"},
        {"steam", "juego"},        {"com.valvesoftware.Steam", "juego"}, {"org.gnome.Podcasts", "voz"},
        {"firefox", std::nullopt}, {"org.example.otra", std::nullopt},
    };
    for (const auto& c : casos) {
        const auto d = M::decidir(*almacen, std::nullopt, {{c.clave, c.clave}}, false);
        EXPECT_EQ(d ? std::optional<std::string>(d->perfil.id()) : std::nullopt, c.perfil) << c.clave;
    }
}

TEST_F(ModeloDeReglasPrueba, ElMenuDeReuniones) {
    // The argument list is set on the class, not on this test's store, so it would outlive the
    // fixture. It is made empty here and unset on the last line; the checks in between use EXPECT,
    // so a failed one still reaches that reset.
    Almacen::fijarArgumentos(std::vector<std::string>{});
    auto menu = M::menuDeReuniones(*almacen);
    EXPECT_EQ(menu.titulo, "Cuentan como reunión");
    EXPECT_EQ(menu.detalle, "cuando hacen ruido");
    // With nothing remembered, the eleven built-in applications appear ticked and sorted by key.
    // There is no unticked part, hence no divider, and the height is just the header and eleven
    // rows.
    EXPECT_EQ(reglasClavesDelMenu(menu, true),
              (std::vector<std::string>{"discord", "element-desktop", "jitsi-meet", "signal-desktop", "skypeforlinux",
                                        "slack", "teams", "teams-for-linux", "telegram-desktop", "webex", "zoom"}));
    EXPECT_TRUE(reglasClavesDelMenu(menu, false).empty());
    EXPECT_TRUE(std::none_of(menu.filas.begin(), menu.filas.end(),
                             [](const auto& f) { return f.tipo == M::FilaDeMenu::Tipo::divisor; }));
    EXPECT_EQ(menu.estimado, 39 + 32 * 11);
    EXPECT_EQ(menu.filas.front().detalle, "discord");  // the key is the row's help tag

    // A binary's name is an application here; Zoom's Flatpak id is Zoom, already ticked.
    std::vector<Almacen::VolumenDeApp> recordadas;
    // Five remembered keys give two new rows. "exec:foo" is dropped, the Zoom id belongs to an
    // application already ticked, and "ORG.ejemplo.APP" repeats the first key in other capitals.
    // That makes 11 + 2 = 13 rows and a divider, which is the estimate expected below.
    for (const char* c : {"org.ejemplo.app", "exec:foo", "us.zoom.Zoom", "ORG.ejemplo.APP", "firefox"}) {
        Almacen::VolumenDeApp v;
        v.clave = c;
        recordadas.push_back(v);
    }
    almacen->fijarVolumenPorApp(recordadas);
    menu = M::menuDeReuniones(*almacen);
    EXPECT_EQ(reglasClavesDelMenu(menu, false), (std::vector<std::string>{"org.ejemplo.app", "firefox"}));
    EXPECT_EQ(menu.estimado, 39 + 32 * 13 + 13);

    // Unticked, a built-in is offered again below the divider though it never played.
    almacen->contarComoReunion("discord", false);
    menu = M::menuDeReuniones(*almacen);
    EXPECT_EQ(reglasClavesDelMenu(menu, true).size(), 10U);
    EXPECT_EQ(reglasClavesDelMenu(menu, false), (std::vector<std::string>{"org.ejemplo.app", "firefox", "discord"}));
    // Ticking a built-in again must cancel its removal, not add it as an extra. Both stored lists
    // end empty, so the store is back to the plain built-in set.
    almacen->contarComoReunion("discord", true);
    EXPECT_TRUE(almacen->reunionesQuitadas().empty());
    EXPECT_TRUE(almacen->reunionesExtra().empty());
    Almacen::fijarArgumentos(std::nullopt);
}

}  // namespace
}  // namespace zunar

namespace zunar {
namespace {

// ---- Who decides now, and the what-if case ----

class RielDeReglasPrueba : public ModeloDeReglasPrueba {
protected:
    // The base set-up runs first because it opens the store these rules go into. Numbers in the
    // rail count positions: the call is rule 1, Uno's group 2, Spotify's 3 and the night 4. Most
    // texts expected below depend on this order. The rules are kept as members so that tests can
    // find their groups by the same ids.
    void SetUp() override {
        ModeloDeReglasPrueba::SetUp();
        uno = pruebas::reglaDelUsuario("org.uno", "Uno", "musica");
        spotify = pruebas::reglaDelUsuario("com.spotify.client", "Spotify", "pelicula");
        almacen->fijarReglas({uno, spotify});
    }
    // The controller's side of the picture: the output, its base profile if there is one, and the
    // profile set now, which is the flat one. Rows and verdicts show that last profile when no
    // base applies.
    M::Controlador ctl(std::optional<Perfil> base = std::nullopt) const {
        return M::Controlador{"Altavoces integrados", Icono::spk, std::move(base), Perfil::plano()};
    }
    // Counts the rows marked as winners. The rail must show exactly one, whatever is playing, so
    // tests compare this with 1 after each change.
    static int marcadas(const std::vector<M::Traza>& t) {
        return static_cast<int>(std::count_if(t.begin(), t.end(), [](const M::Traza& x) { return x.gano; }));
    }
    // Returns a pointer into the list it was given, or null if no row has that id. The pointer is
    // good only while that list lives and is not reassigned, so look the row up again after
    // building a new one.
    static const M::Traza* fila(const std::vector<M::Traza>& t, const std::string& id) {
        auto it = std::find_if(t.begin(), t.end(), [&](const M::Traza& x) { return x.id == id; });
        return it == t.end() ? nullptr : &*it;
    }
    Almacen::Regla uno, spotify;
};

// Without a coordinator the rail keeps two rows, the output and the call. Spotify and the call in
// the snapshot must leave no trace, and the output row is the winner because nothing stands above
// it.
TEST_F(RielDeReglasPrueba, LaBaseYLaLlamadaSinCoordinador) {
    M::Vivo sin = vivo({{"com.spotify.client", "Spotify", 11}}, "Videollamada");
    sin.hayCoordinador = false;
    const auto t = M::trazas(*almacen, sin, ctl());
    ASSERT_EQ(t.size(), 2U);
    EXPECT_EQ(t[0].id, "salida");
    EXPECT_TRUE(t[0].salida);
    EXPECT_EQ(t[0].titulo, "Altavoces integrados");
    EXPECT_TRUE(t[0].gano);
    EXPECT_EQ(t[1].id, "llamada");
    EXPECT_TRUE(t[1].microfono);
    EXPECT_EQ(t[1].titulo, "Nadie en llamada");
    EXPECT_EQ(t[1].detalle, "si entra una, " + almacen->perfilDeLlamada().nombre() + " encima");
    EXPECT_EQ(t[1].etiqueta, "—");
    EXPECT_FALSE(t[1].gano);

    const std::string clave = almacen->claveDeBase(std::nullopt, "Altavoces integrados");
    const auto musica = Perfil::musica();
    const struct {
        Almacen::BaseDeSalida::Modo modo;
        bool activa;
        std::optional<Perfil> perfilBase;
        std::string detalle;
        std::string etiqueta;
    } casos[] = {
        {Almacen::BaseDeSalida::Modo::preset, false, std::nullopt, "base apagada", Perfil::plano().nombre()},
        {Almacen::BaseDeSalida::Modo::noCambiar, true, std::nullopt, "no cambia", Perfil::plano().nombre()},
        {Almacen::BaseDeSalida::Modo::preset, true, musica, "base: " + musica.nombre(), musica.nombre()},
        {Almacen::BaseDeSalida::Modo::ultimo, true, musica, "el último que usé: " + musica.nombre(), musica.nombre()},
        {Almacen::BaseDeSalida::Modo::ultimo, true, std::nullopt, "el último que usé", Perfil::plano().nombre()},
    };
    for (const auto& c : casos) {
        Almacen::BaseDeSalida b;
        b.modo = c.modo;
        b.activa = c.activa;
        b.perfilId = "musica";
        almacen->fijarBasesDeSalida({{clave, b}});
        // Copies the first row out, since the list it comes from is a temporary that ends with
        // this statement.
        const auto base = M::trazas(*almacen, sin, ctl(c.perfilBase)).front();
        EXPECT_EQ(base.detalle, c.detalle);
        EXPECT_EQ(base.etiqueta, c.etiqueta) << c.detalle;
    }
}

// Goes through what an application's row can say: its rule number when it decides, that it has no
// rule, that another one is in charge, how far a call lowers it, or that its rule is off.
TEST_F(RielDeReglasPrueba, UnaFilaPorAppYQuienManda) {
    const std::string spotifyNombre = almacen->perfil("pelicula")->nombre();
    // Two processes of one application give one row, the first; no bundle identifier: its name.
    auto t = M::trazas(*almacen,
                       vivo({{"com.Spotify.client", "Spotify", 11}, {"com.spotify.client", "Spotify", 12}, {"", "mpv", 13}}),
                       ctl());
    ASSERT_NE(fila(t, "app:com.spotify.client"), nullptr);
    EXPECT_EQ(fila(t, "app:com.spotify.client")->pid, 11);
    EXPECT_EQ(fila(t, "app:com.spotify.client")->detalle, "suena · regla 3");
    EXPECT_EQ(fila(t, "app:com.spotify.client")->etiqueta, spotifyNombre);
    ASSERT_NE(fila(t, "app:mpv"), nullptr);
    EXPECT_EQ(fila(t, "app:mpv")->detalle, "suena · sin regla");
    EXPECT_EQ(fila(t, "app:mpv")->etiqueta, Perfil::plano().nombre());
    // The output, Spotify, mpv and the call: the second Spotify process adds no row.
    EXPECT_EQ(t.size(), 4U);
    EXPECT_EQ(marcadas(t), 1);

    // Uno's group comes first: Spotify plays without deciding.
    t = M::trazas(*almacen, vivo({{"com.spotify.client", "Spotify", 11}, {"org.uno", "Uno", 14}}), ctl());
    EXPECT_EQ(fila(t, "app:org.uno")->detalle, "suena · regla 2");
    EXPECT_EQ(fila(t, "app:com.spotify.client")->detalle, "suena · no manda");
    EXPECT_EQ(marcadas(t), 1);

    // In a call every application goes down to the one stored level, and the call decides.
    for (const auto& [nivel, texto] : {std::pair{0.2, "suena · baja al 20 %"}, std::pair{0.0, "suena · baja al 0 %"}}) {
        almacen->fijarBajarEnLlamadaA(nivel);
        M::Vivo enLlamada = vivo({{"com.spotify.client", "Spotify", 11}, {"", "mpv", 13}}, "Videollamada");
        enLlamada.paqueteEnLlamada = "us.zoom.xos";
        enLlamada.pidEnLlamada = 40;
        t = M::trazas(*almacen, enLlamada, ctl());
        EXPECT_EQ(fila(t, "app:com.spotify.client")->detalle, texto);
        EXPECT_EQ(fila(t, "app:mpv")->detalle, texto);
        EXPECT_EQ(t.back().titulo, "Videollamada");
        EXPECT_EQ(t.back().detalle, "en llamada · regla 1");
        EXPECT_EQ(t.back().paquete, "us.zoom.xos");
        EXPECT_TRUE(t.back().gano);
        EXPECT_EQ(marcadas(t), 1);
    }

    // Every rule of its group off.
    almacen->activar(Almacen::claveDeGrupo(spotify), false);
    t = M::trazas(*almacen, vivo({{"com.spotify.client", "Spotify", 11}}), ctl());
    EXPECT_EQ(fila(t, "app:com.spotify.client")->detalle, "suena · regla apagada");
    EXPECT_TRUE(t.front().gano);
    EXPECT_EQ(marcadas(t), 1);
}

TEST_F(RielDeReglasPrueba, LaNocheMientrasAplica) {
    EXPECT_EQ(fila(M::trazas(*almacen, vivo(), ctl()), "noche"), nullptr);
    // The snapshot's hour is noon, so a range from 0 to 23 puts it inside the night without
    // touching the clock.
    noche(0, 23);
    auto t = M::trazas(*almacen, vivo(), ctl());
    ASSERT_NE(fila(t, "noche"), nullptr);
    EXPECT_TRUE(fila(t, "noche")->luna);
    EXPECT_EQ(fila(t, "noche")->titulo, "Es de noche");
    EXPECT_EQ(fila(t, "noche")->detalle, "regla 4");
    EXPECT_EQ(fila(t, "noche")->etiqueta, Perfil::noche().nombre());
    EXPECT_EQ(marcadas(t), 1);
    t = M::trazas(*almacen, vivo({{"org.uno", "Uno", 14}}), ctl());
    EXPECT_EQ(fila(t, "noche")->detalle, "no manda");
    almacen->fijarReglas({});
    t = M::trazas(*almacen, vivo(), ctl());
    // The night's number is not fixed: it comes after the call and all the groups, so it is 1 + 2
    // + 1 = 4 with two groups and 2 with none.
    EXPECT_EQ(fila(t, "noche")->detalle, "regla 2");
}

// The switches offered in the what-if case: headphones if there are any with a curve, the call,
// the applications and the night, in that order.
TEST_F(RielDeReglasPrueba, LasCondicionesDelCaso) {
    const auto titulos = [](const std::vector<M::Condicion>& c) {
        std::vector<std::string> r;
        for (const auto& x : c) r.push_back(x.titulo);
        return r;
    };
    // Nothing plays: the first rules of the first two groups; no headphones without a saved curve.
    auto c = M::condiciones(*almacen, vivo(), std::nullopt, {});
    EXPECT_EQ(titulos(c), (std::vector<std::string>{"Alguien en llamada", "Suena Uno", "Suena Spotify", "Es de noche"}));
    c = M::condiciones(*almacen, vivo(), std::nullopt, {"us.zoom.xos", "com.microsoft.teams"});
    EXPECT_EQ(c.at(0).titulo, Almacen::nombreBonito("us.zoom.xos") + " en llamada");
    // The name of the application really in a call goes before the configured list, which only
    // serves to name the switch while nobody is calling.
    c = M::condiciones(*almacen, vivo({}, "Videollamada"), std::nullopt, {"us.zoom.xos"});
    EXPECT_EQ(c.at(0).titulo, "Videollamada en llamada");

    // Playing applications a rule names, one condition per application, at most three.
    almacen->fijarReglas({uno, spotify, pruebas::reglaDelUsuario("org.dos", "Dos", "voz"),
                          pruebas::reglaDelUsuario("org.tres", "Tres", "voz")});
    // Once a playing application has a rule, the silent ones are no longer offered, so Uno
    // disappears. The two Spotify processes give one switch, and Libre gives none because no rule
    // names it.
    c = M::condiciones(*almacen,
                       vivo({{"com.Spotify.client", "Spotify", 1}, {"com.spotify.client", "Spotify", 2}, {"org.libre", "Libre", 3},
                             {"org.tres", "Tres", 4}}),
                       std::nullopt, {});
    EXPECT_EQ(titulos(c), (std::vector<std::string>{"Alguien en llamada", "Suena Spotify", "Suena Tres", "Es de noche"}));
    c = M::condiciones(*almacen,
                       vivo({{"org.dos", "Dos", 1}, {"org.tres", "Tres", 2}, {"org.uno", "Uno", 3}, {"com.spotify.client", "Spotify", 4}}),
                       std::nullopt, {});
    // Four applications with rules are playing and three are kept: with the call and the night, 3
    // + 2 = 5.
    EXPECT_EQ(c.size(), 5U);

    // Headphones: a base row with the headphone icon and a saved curve.
    Almacen::Audifono a;
    a.modelo = "Audífonos USB";
    almacen->fijarAudifonos({a});
    const auto bases = M::bases(*almacen, "Altavoces integrados");
    const auto audifono = M::audifonoDelCaso(*almacen, bases);
    ASSERT_TRUE(audifono);
    c = M::condiciones(*almacen, vivo(), audifono, {});
    EXPECT_EQ(c.front().titulo, "AUDÍFON conectados");
    EXPECT_EQ(c.front().nombre, "Audífonos USB");
    // Left untouched, this switch compares the name of the output in use with the headphones' full
    // name, not with the short tag in its title.
    EXPECT_FALSE(M::encendida(c.front(), {}, *almacen, vivo(), "Altavoces integrados"));
    EXPECT_TRUE(M::encendida(c.front(), {}, *almacen, vivo(), "Audífonos USB"));
}

// The verdict for each set of switches. The live snapshot is silent, at noon and with the night
// off, so whatever wins does so because of the case. Here Spotify's group goes first, which makes
// it rule 2, and three groups push the night to 1 + 3 + 1 = 5.
TEST_F(RielDeReglasPrueba, LosVeredictos) {
    almacen->fijarReglas({spotify, uno, pruebas::reglaDelUsuario("org.tres", "Tres", "voz")});
    const auto musica = Perfil::musica();
    const struct {
        M::Caso caso;
        std::optional<Perfil> base;
        std::string texto;
        std::string perfil;
    } casos[] = {
        {{}, musica, "la base de la salida: nada manda encima", musica.id()},
        {{}, std::nullopt, "nada aplica: se queda el perfil de ahora", Perfil::plano().id()},
        {{{"noche", true}}, musica, "regla 5: es de noche y nada más suena", Perfil::noche().id()},
        {{{"llamada", true}, {"noche", true}}, musica,
         "regla 1 encima de la base " + musica.nombre() + "; al colgar, vuelve a " + musica.nombre(),
         almacen->perfilDeLlamada().id()},
        {{{"llamada", true}}, std::nullopt, "regla 1; al colgar, vuelve", almacen->perfilDeLlamada().id()},
        {{{"app:com.spotify.client", true}, {"noche", true}}, musica,
         "regla 2: suena Spotify encima de la base " + musica.nombre() + "; la noche no le gana", "pelicula"},
        {{{"app:com.spotify.client", true}}, std::nullopt, "regla 2: suena Spotify", "pelicula"},
    };
    for (const auto& c : casos) {
        const auto conds = M::condiciones(*almacen, vivo(), std::nullopt, {});
        const auto v = M::veredicto(*almacen, conds, c.caso, vivo(), ctl(c.base), {});
        EXPECT_EQ(v.texto, c.texto);
        EXPECT_EQ(v.perfil.id(), c.perfil) << c.texto;
    }
}

TEST_F(RielDeReglasPrueba, ElCasoGuardaLoQueSeTocó) {
    const auto conds = M::condiciones(*almacen, vivo(), std::nullopt, {});
    // A reference into the list, which therefore has to stay alive and unchanged until the end of
    // the test. The switch's state is not kept in it: it is worked out from the store on each
    // call, so the later changes of the night are seen without building the conditions again.
    const M::Condicion& laNoche = conds.back();
    ASSERT_EQ(laNoche.id, "noche");
    // Untouched, the switch follows the clock; touched, it keeps the user's value either way.
    EXPECT_FALSE(M::encendida(laNoche, {}, *almacen, vivo(), "x"));
    noche(0, 23);
    EXPECT_TRUE(M::encendida(laNoche, {}, *almacen, vivo(), "x"));
    EXPECT_FALSE(M::encendida(laNoche, {{"noche", false}}, *almacen, vivo(), "x"));
    noche(23, 7, false);
    EXPECT_TRUE(M::encendida(laNoche, {{"noche", true}}, *almacen, vivo(), "x"));
    EXPECT_FALSE(M::encendida(laNoche, {{"noche", false}}, *almacen, vivo(), "x"));

    // A silent application switched on wins the case; the rail has no row for it.
    const M::Caso caso{{"app:org.uno", true}};
    const auto v = M::veredicto(*almacen, conds, caso, vivo(), ctl(), {});
    ASSERT_TRUE(v.decision);
    EXPECT_EQ(v.decision->app, "Uno");
    EXPECT_EQ(v.texto, "regla 2: suena Uno");
    const auto t = M::trazas(*almacen, vivo(), ctl());
    // Searching backwards from position 0 can match only at the start of the id, so this is a
    // prefix test. The case must not leak into the rail, which shows what is really playing.
    EXPECT_TRUE(std::none_of(t.begin(), t.end(), [](const M::Traza& x) { return x.id.rfind("app:", 0) == 0; }));
}

}  // namespace
}  // namespace zunar
