// Rule groups: keys, order and moves, edits over a group, learning, live rules, the night
// schedule, and the built-in rules and application names.
#include "Negocio/ContadorDeGuardados.h"

#include "Dominio/ReglasDeCambio.h"
#include "Plataforma/Rutas.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace zunar::pruebas {
namespace {

using Propiedad = Almacen::Propiedad;
using Regla = Almacen::Regla;

// Drives the store's rules through its public calls and checks three things after each step: the
// rules or groups read back, the number of saves, and the number of change notices. The fixture
// stores a known set of rules and then zeroes the counters, so a test that stores rules or an
// order of its own has to call ponerACero() again before it counts. Groups are not stored as such:
// they are worked out from the rules through claveDeGrupo, and a separate list of keys gives their
// order. Later tests cover the night schedule, the fallback profiles and the application names,
// which build on the same store.
Regla deFabrica(const std::string& paquete, const std::string& perfilId, std::optional<std::string> grupo) {
    Regla r;
    r.paquete = paquete;
    r.nombreVisible = paquete;
    r.perfilId = perfilId;
    r.deFabrica = true;
    r.grupo = std::move(grupo);
    return r;
}

// Leaves deFabrica and grupo at their defaults and sets a creation date three days before the
// test's now, which is what makes the rule count as learned.
Regla aprendida(const std::string& paquete, const std::string& perfilId) {
    Regla r;
    r.paquete = paquete;
    r.nombreVisible = paquete;
    r.perfilId = perfilId;
    r.creada = Almacen::Fecha{kAhoraDesde2001 - 3 * kDia};
    return r;
}

class AlmacenReglasPrueba : public EntornoConCuentas {
protected:
    // Five rules in four groups: music (two rules, not side by side), a learned one, film,
    // another learned one.
    void SetUp() override {
        EntornoConCuentas::SetUp();
        // Opening the store is what makes almacen usable, so it has to come before the rules are
        // stored.
        abrirYContar();
        almacen->fijarReglas({deFabrica("com.spotify.client", "musica", "musica"), aprendida("com.example.a", "voz"),
                              deFabrica("com.apple.Music", "musica", "musica"),
                              deFabrica("org.videolan.vlc", "pelicula", "pelicula"),
                              aprendida("com.example.b", "juego")});
        M = "fabrica:musica";
        // A learned rule's key holds its own id, so it is read from the stored rules; the keys of
        // built-in groups are fixed texts.
        A = Almacen::claveDeGrupo(almacen->reglas()[1]);
        P = "fabrica:pelicula";
        B = Almacen::claveDeGrupo(almacen->reglas()[4]);
        // Zeroed last, so that the save and notice caused by storing the rules do not count in the
        // tests.
        ponerACero();
    }

    std::vector<std::string> claves() const {
        std::vector<std::string> r;
        for (const auto& g : almacen->gruposDeReglas()) r.push_back(g.clave);
        return r;
    }

    std::string M, A, P, B;
};

TEST_F(AlmacenReglasPrueba, LaClaveDeGrupoDependeDeSiEsDeFabrica) {
    Regla learned = aprendida("com.example.x", "voz");
    learned.grupo = "musica";  // a learned rule is its own group, whatever it carries
    const std::string idEnTexto = learned.id.texto();
    // The first case has profile graves but grupo musica, and grupo wins. Without a grupo the
    // profile id takes its place, giving fabrica:voz. A learned rule ignores both and uses its id.
    const struct {
        Regla regla;
        std::string clave;
    } casos[] = {
        {deFabrica("com.spotify.client", "graves", "musica"), "fabrica:musica"},
        {deFabrica("com.spotify.client", "voz", std::nullopt), "fabrica:voz"},
        {learned, "regla:" + idEnTexto},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(Almacen::claveDeGrupo(c.regla), c.clave);
    }
    // The id's text is the 36-character form in upper case, and it becomes part of the group key.
    ASSERT_EQ(idEnTexto.size(), 36u);
    EXPECT_EQ(QString::fromStdString(idEnTexto).toUpper().toStdString(), idEnTexto);
}

TEST_F(AlmacenReglasPrueba, LosGruposSiguenElOrdenGuardadoYLuegoElDeSuPrimeraRegla) {
    // Keys named in the order come first, and the remaining groups follow by the position of their
    // first rule: with just P stored, the result is P and then M, A, B. A key that no rule has is
    // skipped, and a repeated key counts at its first place, so B, A, B gives B, A, M, P.
    const struct {
        const char* caso;
        std::vector<std::string> orden;
        std::vector<std::string> esperado;
    } casos[] = {
        {"sin orden", {}, {M, A, P, B}},
        {"orden completo", {B, P, A, M}, {B, P, A, M}},
        {"orden parcial", {P}, {P, M, A, B}},
        {"clave sin reglas", {A, "fabrica:voz"}, {A, M, P, B}},
        {"clave repetida", {B, A, B}, {B, A, M, P}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        almacen->fijarOrdenDeGrupos(c.orden);
        EXPECT_EQ(claves(), c.esperado);
    }

    // The music group holds its two rules in stored order, though they are not side by side.
    almacen->fijarOrdenDeGrupos({});
    const auto grupos = almacen->gruposDeReglas();
    EXPECT_EQ(grupos[0].paquetes(), (std::vector<std::string>{"com.spotify.client", "com.apple.Music"}));
    EXPECT_EQ(grupos[1].paquetes(), (std::vector<std::string>{"com.example.a"}));
}

TEST_F(AlmacenReglasPrueba, MoverUnGrupoCambiaElOrdenGuardadoYGuardaUnaVez) {
    // The target position is counted in the list after the moved group has been taken out. Moving
    // M to 2 in M, A, P, B leaves A, P, B and inserts M before B, giving A, P, M, B; position 3
    // puts it last. Positions past the end or below zero are brought to the nearest end. The
    // starting list is the order as shown, so stale and repeated keys are already gone before the
    // move.
    const struct {
        const char* caso;
        std::vector<std::string> antes;
        std::string grupo;
        std::int64_t a;
        std::vector<std::string> despues;
    } casos[] = {
        {"al medio", {}, M, 2, {A, P, M, B}},
        {"al principio", {}, B, 0, {B, M, A, P}},
        {"posición 99 va al final", {}, A, 99, {M, P, B, A}},
        {"posición -3 va al principio", {}, P, -3, {P, M, A, B}},
        {"la posición cuenta sin el grupo movido", {}, M, 3, {A, P, B, M}},
        {"a su propio sitio", {}, M, 0, {M, A, P, B}},
        {"la clave sin reglas se cae", {A, "fabrica:voz"}, P, 1, {A, P, M, B}},
        {"la repetida queda una vez", {B, A, B}, A, 0, {A, B, M, P}},
        {"desde un orden guardado", {B, P, A, M}, B, 2, {P, A, B, M}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        almacen->fijarOrdenDeGrupos(c.antes);
        ponerACero();
        almacen->mover(c.grupo, c.a);
        EXPECT_EQ(claves(), c.despues);
        // After a move the stored list is complete even if it was empty or partial before, so
        // groups no longer depend on the position of their first rule.
        EXPECT_EQ(almacen->ordenDeGrupos(), c.despues) << "el orden guardado nombra cada grupo actual";
        EXPECT_EQ(guardados(), 1u);
        EXPECT_EQ(documentoGuardado()["ordenDeGrupos"], Json(c.despues));
    }
}

TEST_F(AlmacenReglasPrueba, MoverSeguidoAcumulaLosCambios) {
    // Each call starts from the order the previous one left. The last one takes P out of B, A, P,
    // M and puts it at index 1 of B, A, M. Moves are not gathered, so three calls give three
    // saves.
    almacen->mover(B, 0);   // B M A P
    almacen->mover(M, 99);  // B A P M
    almacen->mover(P, 1);   // B P A M
    EXPECT_EQ(claves(), (std::vector<std::string>{B, P, A, M}));
    EXPECT_EQ(guardados(), 3u);
}

TEST_F(AlmacenReglasPrueba, MoverUnaClaveQueNoEsGrupoNoCambiaNiGuarda) {
    // fabrica:voz is in the stored order but has no rules, so being listed does not make a key a
    // group that can be moved.
    almacen->fijarOrdenDeGrupos({A, "fabrica:voz"});
    ponerACero();
    for (const std::string clave : {"fabrica:voz", "fabrica:nada", "", "regla:00000000-0000-0000-0000-000000000000"}) {
        SCOPED_TRACE(clave);
        almacen->mover(clave, 0);
    }
    // A refused move does not tidy the list either: the stale key stays where it was.
    EXPECT_EQ(almacen->ordenDeGrupos(), (std::vector<std::string>{A, "fabrica:voz"}));
    EXPECT_EQ(guardados(), 0u);
    EXPECT_TRUE(avisos.empty());
}

TEST_F(AlmacenReglasPrueba, PonerPerfilMantieneElGrupoSalvoALaReglaSinGrupo) {
    // A built-in rule without grupo stands in the music group by its profile id; a graves group
    // exists already.
    almacen->fijarReglas({deFabrica("com.spotify.client", "musica", "musica"),
                          deFabrica("com.apple.Music", "musica", std::nullopt),
                          deFabrica("com.valvesoftware.steam", "graves", "graves"), aprendida("com.example.a", "voz")});
    // Read back from the store because the key contains the rule's id.
    const std::string a = Almacen::claveDeGrupo(almacen->reglas()[3]);
    ASSERT_EQ(claves(), (std::vector<std::string>{"fabrica:musica", "fabrica:graves", a}));
    ASSERT_EQ(almacen->gruposDeReglas()[0].reglas.size(), 2u);
    ponerACero();

    // The profile comes first and the group key second. Both rules of the group get profile
    // graves, but the second has no grupo, so its key is now derived from the new profile and it
    // leaves for fabrica:graves. The first keeps grupo musica and stays in fabrica:musica with a
    // graves profile.
    almacen->poner("graves", "fabrica:musica");

    const auto reglas = almacen->reglas();
    EXPECT_EQ(reglas[0].perfilId, "graves");
    EXPECT_EQ(reglas[1].perfilId, "graves");
    EXPECT_EQ(reglas[0].grupo, "musica");
    EXPECT_EQ(reglas[1].grupo, std::nullopt);
    // The learned rule has its own key, so the change to the music group does not reach it.
    EXPECT_EQ(reglas[3].perfilId, "voz");
    const auto grupos = almacen->gruposDeReglas();
    ASSERT_EQ(grupos.size(), 3u);
    EXPECT_EQ(grupos[0].clave, "fabrica:musica");
    EXPECT_EQ(grupos[0].paquetes(), (std::vector<std::string>{"com.spotify.client"}));
    EXPECT_EQ(grupos[1].clave, "fabrica:graves");
    // Within the joined group the rules keep their stored order, so the one that moved in comes
    // before the one that was there already.
    EXPECT_EQ(grupos[1].paquetes(), (std::vector<std::string>{"com.apple.Music", "com.valvesoftware.steam"}));
    EXPECT_EQ(guardados(), 1u) << "both rules of the group, one save";
    EXPECT_EQ(avisosDe(Propiedad::reglas), 2);
}

TEST_F(AlmacenReglasPrueba, PonerYActivarGuardanUnaVezPorReglaDelGrupo) {
    almacen->fijarReglas({deFabrica("com.spotify.client", "musica", "musica"), aprendida("com.example.a", "voz"),
                          deFabrica("com.apple.Music", "musica", "musica"),
                          deFabrica("com.tidal.desktop", "musica", "musica")});
    const auto antes = almacen->reglas();
    ponerACero();

    // Saves are counted per action and notices per rule changed: the group has three rules, so one
    // call gives three notices and one save.
    almacen->activar("fabrica:musica", false);
    auto reglas = almacen->reglas();
    for (std::size_t i : {0u, 2u, 3u}) EXPECT_FALSE(reglas[i].activa) << i;
    // The learned rule sits between the group's rules in storage and must stay equal to its
    // earlier copy.
    EXPECT_EQ(reglas[1], antes[1]);
    EXPECT_EQ(guardados(), 1u) << "every rule of the group, one save";
    EXPECT_EQ(avisosDe(Propiedad::reglas), 3);

    // Writing what is already there still saves once per action, but tells nobody.
    ponerACero();
    almacen->activar("fabrica:musica", false);
    almacen->poner("musica", "fabrica:musica");
    EXPECT_EQ(guardados(), 2u);
    EXPECT_TRUE(avisos.empty());

    ponerACero();
    almacen->activar("fabrica:musica", true);
    // Comparing the whole list shows that switching off and on again leaves no trace in any other
    // field.
    EXPECT_EQ(almacen->reglas(), antes);
    EXPECT_EQ(guardados(), 1u);
}

TEST_F(AlmacenReglasPrueba, UnaClaveSinReglasNoCambiaNiGuarda) {
    const auto antes = almacen->reglas();
    // The learned rule com.example.a has profile voz, yet it does not answer to fabrica:voz,
    // because a learned rule is reached through its id alone.
    almacen->poner("graves", "fabrica:voz");
    almacen->activar("fabrica:voz", false);
    almacen->poner("graves", "regla:00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(almacen->reglas(), antes);
    EXPECT_EQ(guardados(), 0u);
    EXPECT_TRUE(avisos.empty());
}

TEST_F(AlmacenReglasPrueba, RecordarUnaAplicacionConReglaDeFabricaLaReusa) {
    auto reglas = almacen->reglas();
    // Switched off first, so that the check on activa further down proves that recordar turns the
    // rule on again.
    reglas[0].activa = false;
    almacen->fijarReglas(reglas);
    const auto antes = almacen->reglas()[0];
    const auto n = almacen->reglas().size();
    ponerACero();

    // Profile, active state and visible name all differ from what is stored, which is why three
    // notices are expected below.
    almacen->recordar("com.spotify.client", "Spotify de Ana", Perfil::voz());

    ASSERT_EQ(almacen->reglas().size(), n);
    const auto r = almacen->reglas()[0];
    EXPECT_EQ(r.id, antes.id);
    EXPECT_EQ(r.perfilId, "voz");
    EXPECT_TRUE(r.activa);
    EXPECT_EQ(r.nombreVisible, "Spotify de Ana");
    EXPECT_TRUE(r.deFabrica);
    // The stored grupo outlives the new profile, so the rule stays in the music group although it
    // now applies voz.
    EXPECT_EQ(r.grupo, "musica");
    // Reusing a built-in rule gives it no creation date, so it does not turn into a learned one.
    EXPECT_EQ(r.creada, std::nullopt);
    EXPECT_EQ(Almacen::claveDeGrupo(r), "fabrica:musica");
    EXPECT_EQ(guardados(), 1u) << "the rule's three writes, one save";
    EXPECT_EQ(avisosDe(Propiedad::reglas), 3);
}

TEST_F(AlmacenReglasPrueba, RecordarUnaReglaDeFabricaSinGrupoLaLlevaAlGrupoDeSuPerfil) {
    almacen->fijarReglas(
        {deFabrica("com.apple.Music", "musica", std::nullopt), deFabrica("com.apple.podcasts", "voz", "voz")});
    // With no grupo, the key follows the profile: it goes from fabrica:musica to fabrica:voz,
    // where podcasts already is. The two groups become one, with the changed rule first because it
    // is stored first.
    almacen->recordar("com.apple.Music", "Música", Perfil::voz());
    const auto grupos = almacen->gruposDeReglas();
    ASSERT_EQ(grupos.size(), 1u);
    EXPECT_EQ(grupos[0].clave, "fabrica:voz");
    EXPECT_EQ(grupos[0].paquetes(), (std::vector<std::string>{"com.apple.Music", "com.apple.podcasts"}));
}

TEST_F(AlmacenReglasPrueba, RecordarUnaAplicacionNuevaAnadeUnaReglaAprendidaHoy) {
    const auto antes = almacen->reglas();
    // The bundle identifier is compared exactly: another letter case is another application.
    almacen->recordar("COM.SPOTIFY.CLIENT", "Otro", Perfil::graves());

    const auto reglas = almacen->reglas();
    ASSERT_EQ(reglas.size(), antes.size() + 1);
    // The earlier rules are unchanged and in the same order; the new one is added at the end.
    EXPECT_TRUE(std::equal(antes.begin(), antes.end(), reglas.begin()));
    const auto& r = reglas.back();
    EXPECT_EQ(r.paquete, "COM.SPOTIFY.CLIENT");
    EXPECT_EQ(r.nombreVisible, "Otro");
    EXPECT_EQ(r.perfilId, "graves");
    EXPECT_TRUE(r.activa);
    EXPECT_FALSE(r.deFabrica);
    EXPECT_EQ(r.grupo, std::nullopt);
    ASSERT_TRUE(r.creada.has_value());
    EXPECT_EQ(r.creada->segundos, kAhoraDesde2001);
    // Called without an instant, cuando() gives the text for today, in line with the creation date
    // checked just above.
    EXPECT_EQ(r.cuando(), "aprendida hoy");
    for (const auto& otra : antes) EXPECT_NE(r.id, otra.id);
    EXPECT_EQ(Almacen::claveDeGrupo(r), "regla:" + r.id.texto());
    // No group order is stored here, so the group of the newest rule comes last.
    EXPECT_EQ(claves().back(), "regla:" + r.id.texto());
    EXPECT_EQ(guardados(), 1u);
}

TEST_F(AlmacenReglasPrueba, LasReglasVivasSiguenElOrdenDeLosGruposConSuPerfil) {
    Almacen::Preset nocturno;
    nocturno.nombre = "Nocturno";
    nocturno.ganancias = std::vector<double>(32, -2.0);
    nocturno.rango = "noche";
    Almacen::Preset borrado;
    borrado.nombre = "Borrado";
    borrado.ganancias = std::vector<double>(32, 1.0);
    // The second preset, borrado, is deliberately not stored, so a rule that names its id points
    // at nothing.
    almacen->fijarPresets({nocturno});
    const std::string idNocturno = nocturno.id.texto();
    const std::string enMinusculas = QString::fromStdString(idNocturno).toLower().toStdString();

    Regla apagada = deFabrica("com.tidal.desktop", "musica", "musica");
    apagada.activa = false;
    const Regla conPreset = aprendida("com.example.preset", idNocturno);
    // Seven rules go in and three come out. Tidal is switched off, borrado names a preset that is
    // not stored, minusculas has the right preset id in the wrong letter case, and inventado is no
    // known profile; each of these rules is left out instead of getting a substitute profile.
    almacen->fijarReglas(
        {deFabrica("com.spotify.client", "musica", "musica"), conPreset, apagada,
         aprendida("com.example.borrado", borrado.id.texto()), aprendida("com.example.minusculas", enMinusculas),
         deFabrica("com.apple.TV", "pelicula", "pelicula"), aprendida("com.example.nada", "inventado")});
    // Puts film and the preset rule ahead of music, although the Spotify rule is stored first, so
    // the result can follow the group order alone.
    almacen->fijarOrdenDeGrupos({"fabrica:pelicula", Almacen::claveDeGrupo(conPreset)});

    const std::vector<Almacen::ReglaViva> esperadas = {
        {"com.apple.TV", Perfil::pelicula()},
        // A preset keeps its name and gains; its stored range is not read here.
        {"com.example.preset", Perfil(idNocturno, "Nocturno", std::vector<double>(32, -2.0), Rango::sin)},
        {"com.spotify.client", Perfil::musica()},
    };
    EXPECT_EQ(almacen->reglasVivas(), esperadas);
    // Elsewhere the same preset does carry its range.
    EXPECT_EQ(almacen->perfil(idNocturno)->rango(), Rango::noche);
}

// Builds the instant from local clock time, so the schedule cases mean the same hour in whatever
// zone the tests run.
QDateTime local(int h, int m, int s = 0) { return QDateTime(QDate(2025, 1, 15), QTime(h, m, s)); }

Almacen::Fecha fechaLocal(int h, int m, int s = 0) {
    return Almacen::Fecha::desdeUnix(static_cast<double>(local(h, m, s).toSecsSinceEpoch()));
}

TEST_F(AlmacenReglasPrueba, ElHorarioDeNocheAplicaPorHoraLocal) {
    // The start hour is included and the end hour is not: 23 to 7 holds at 23:00 and at 6:59:59
    // but not at 7:00. When desde is greater than hasta the span wraps past midnight, so reaching
    // the start or being below the end is enough. Equal hours give an empty span, not a whole day.
    // Out-of-range hours go through the same comparisons: 30 to 40 is never reached, while 30 to 5
    // wraps and holds at 3.
    const struct {
        bool activo;
        std::int64_t desde, hasta;
        int h, m, s;
        bool aplica;
    } casos[] = {
        {true, 23, 7, 23, 0, 0, true},
        {true, 23, 7, 2, 0, 0, true},
        {true, 23, 7, 6, 59, 0, true},
        {true, 23, 7, 6, 59, 59, true},
        {true, 23, 7, 7, 0, 0, false},
        {true, 23, 7, 22, 59, 59, false},
        {true, 23, 7, 0, 0, 0, true},
        {true, 23, 7, 12, 0, 0, false},
        {true, 8, 20, 8, 0, 0, true},
        {true, 8, 20, 19, 59, 0, true},
        {true, 8, 20, 20, 0, 0, false},
        {true, 8, 20, 7, 59, 59, false},
        {true, 7, 7, 7, 0, 0, false},
        {true, 7, 7, 6, 0, 0, false},
        {true, 7, 7, 19, 0, 0, false},
        {false, 23, 7, 2, 0, 0, false},
        {false, 8, 20, 12, 0, 0, false},
        // Hours are compared as stored.
        {true, 0, 24, 23, 30, 0, true},
        {true, 30, 40, 12, 0, 0, false},
        {true, 30, 5, 3, 0, 0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << (c.activo ? "" : "inactivo ") << c.desde << "–" << c.hasta << " a las "
                                          << c.h << ":" << c.m << ":" << c.s);
        const Almacen::HorarioNoche horario{c.activo, c.desde, c.hasta, std::nullopt};
        EXPECT_EQ(Almacen::aplica(horario, fechaLocal(c.h, c.m, c.s)), c.aplica);
    }
    // A fraction of a second before the hour is still the hour before.
    const Almacen::HorarioNoche horario{true, 23, 7, std::nullopt};
    // A quarter of a second before 7:00 is 6:59:59.75. Rounding to the nearest second would give
    // 7:00 and end the night too soon, so the fraction has to be cut downwards, not rounded.
    EXPECT_TRUE(Almacen::aplica(horario, fechaLocal(7, 0).mas(-0.25)));
}

TEST_F(AlmacenReglasPrueba, UnInstanteQueElCalendarioNoSituaNoEsDeNoche) {
    // Schedules that would hold for any hour the calendar could give, even a wrong one.
    const Almacen::HorarioNoche casos[] = {
        {true, 23, 7, std::nullopt}, {true, 0, 24, std::nullopt}, {true, 30, 5, std::nullopt}};
    for (const auto& horario : casos) {
        SCOPED_TRACE(::testing::Message() << horario.desde << "–" << horario.hasta);
        // As seconds, 1e17 still fits a 64-bit integer, but as milliseconds it becomes 1e20,
        // beyond the limit of about 9.2e18. 1e300 does not fit in either unit. Both signs are
        // tried because the limits lie on both sides.
        for (const double segundos : {1e17, -1e17, 1e300, -1e300}) {
            SCOPED_TRACE(segundos);
            EXPECT_FALSE(Almacen::aplica(horario, Almacen::Fecha{segundos}));
        }
        // The same schedules do hold at 2:00, so the false results above come from the instant and
        // not from the schedule.
        EXPECT_TRUE(Almacen::aplica(horario, fechaLocal(2, 0)));
    }
}

TEST_F(AlmacenReglasPrueba, LosPerfilesDeNocheYDeLlamadaCaenEnLosDeFabrica) {
    Almacen::Preset suave;
    suave.nombre = "Suave";
    suave.ganancias = std::vector<double>(32, -1.0);
    suave.rango = "suave";
    almacen->fijarPresets({suave});
    // A well-formed id that belongs to no stored preset, as a rule or setting would hold after its
    // preset was deleted.
    const std::string borrado = Uuid::aleatorio().texto();
    // Here the preset's stored range is part of the profile, unlike in the list of live rules.
    const Perfil deSuave(suave.id.texto(), "Suave", std::vector<double>(32, -1.0), Rango::suave);

    // A missing, unknown or empty id falls back to noche for the night and to voz for calls. A
    // built-in id or the id of a stored preset gives the same profile for both uses.
    const struct {
        std::optional<std::string> id;
        Perfil noche;
        Perfil llamada;
    } casos[] = {
        {std::nullopt, Perfil::noche(), Perfil::voz()}, {"claridad", Perfil::claridad(), Perfil::claridad()},
        {suave.id.texto(), deSuave, deSuave},           {borrado, Perfil::noche(), Perfil::voz()},
        {"", Perfil::noche(), Perfil::voz()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id.value_or("(ninguno)"));
        // The night profile is looked up from the schedule passed in, while the call profile comes
        // from the stored setting, which therefore has to be set before it is read.
        EXPECT_EQ(almacen->perfilDeLaNoche({true, 23, 7, c.id}), c.noche);
        almacen->fijarPerfilDeLlamadaId(c.id);
        EXPECT_EQ(almacen->perfilDeLlamada(), c.llamada);
    }
}

TEST_F(AlmacenReglasPrueba, LasReglasDeFabricaSonUnaPorEntradaDeLaTabla) {
    const auto reglas = Almacen::reglasDeFabrica();
    const auto& tabla = ReglasDeCambio::deFabrica();
    // Fatal on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(reglas.size(), tabla.size());
    std::set<Uuid> ids;
    for (std::size_t i = 0; i < reglas.size(); ++i) {
        SCOPED_TRACE(tabla[i].paquete);
        const auto& r = reglas[i];
        EXPECT_EQ(r.paquete, tabla[i].paquete);
        EXPECT_EQ(r.nombreVisible, Almacen::nombreBonito(tabla[i].paquete));
        EXPECT_EQ(r.perfilId, tabla[i].perfil.id());
        // Built-in rules carry their starting profile as grupo, and that is what keeps them in
        // their group when the profile is changed later.
        EXPECT_EQ(r.grupo, tabla[i].perfil.id());
        EXPECT_TRUE(r.activa);
        EXPECT_TRUE(r.deFabrica);
        EXPECT_EQ(r.creada, std::nullopt);
        ids.insert(r.id);
    }
    // A set drops repeated values, so equal sizes mean that no two rules share an id.
    EXPECT_EQ(ids.size(), reglas.size());
    // Fresh ids on every call.
    EXPECT_NE(Almacen::reglasDeFabrica()[0].id, reglas[0].id);
}

TEST_F(AlmacenReglasPrueba, ElNombreBonitoDeUnaAplicacion) {
    // Names not in the table come from the last non-empty part between dots, with its first letter
    // in upper case and the rest unchanged: x2Go gives X2Go, and trailing dots are skipped. The ñ
    // case needs a Unicode-aware conversion, since changing single bytes would miss it. Text
    // without dots is used whole, and text with no usable part is returned as it came.
    const struct {
        std::string paquete;
        std::string nombre;
    } casos[] = {
        {"com.microsoft.teams", "Teams (clásico)"},
        {"com.microsoft.teams2", "Microsoft Teams"},
        {"Cisco-Systems.Spark", "Webex"},
        {"com.apple.Music", "Música"},  // no translation installed: the Spanish text
        {"com.apple.music", "Music"},   // the table is case-sensitive
        {"com.example.grabadora", "Grabadora"},
        {"com.example.reproductor..", "Reproductor"},
        {"com.example.ñandú", "Ñandú"},
        {"com.example.x2Go", "X2Go"},
        {"exec:grabador", "Exec:grabador"},
        {"", ""},
        {"...", "..."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paquete);
        EXPECT_EQ(Almacen::nombreBonito(c.paquete), c.nombre);
    }
}

TEST_F(AlmacenReglasPrueba, ElNombreBonitoSaleDeLaEntradaDeEscritorioDeLaAplicacionInstalada) {
    // Desktop entries are looked up by file name, the application's identifier followed by
    // .desktop, so the files have to exist before nombreBonito is called.
    const auto carpeta = Rutas::datos() / "applications";
    std::filesystem::create_directories(carpeta);
    std::ofstream(carpeta / "org.example.Reproductor.desktop") << "[Desktop Entry]\nName=Reproductor de Música\n";
    std::ofstream(carpeta / "com.spotify.client.desktop") << "[Desktop Entry]\nName=Otro nombre\n";
    // Without the entry the last part of the identifier would give just Reproductor, so the longer
    // text proves that the file was read.
    EXPECT_EQ(Almacen::nombreBonito("org.example.Reproductor"), "Reproductor de Música");
    // The built-in names come first.
    EXPECT_EQ(Almacen::nombreBonito("com.spotify.client"), "Spotify");
}

}  // namespace
}  // namespace zunar::pruebas
