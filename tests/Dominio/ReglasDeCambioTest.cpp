/*
 * Checks the tables that tie applications to sound profiles, and the matching that looks an
 * application key up in them. deFabrica is an ordered list of key and profile pairs, while the
 * call, browser and meeting tables are sets. casa takes a key and a list and returns the matching
 * entry or nothing; the first match wins, so the order of the list matters. The last test compares
 * decisions, each made of a profile, a text and an optional second text.
 */
#include "Dominio/ReglasDeCambio.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace zunar;

namespace {
// casa is given an ordered list, so the sets are copied into one here; the entries come out in the
// set's sorted order.
std::vector<std::string> comoLista(const std::set<std::string>& s) { return {s.begin(), s.end()}; }
}  // namespace

// The built-in groups name Linux applications by the key PipeWire gives them, music first.
TEST(ReglasDeCambio, TablaDeFabrica) {
    const auto& t = ReglasDeCambio::deFabrica();
    // Looks for the exact key without going through casa. A missing key gives nothing, so the
    // comparison fails with the key named instead of reading past the end.
    const auto perfilDe = [&](const std::string& clave) -> std::optional<std::string> {
        for (const auto& p : t)
            if (p.paquete == clave) return p.perfil.id();
        return std::nullopt;
    };
    // The next lines read t[0], which needs at least one entry.
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].paquete, "spotify");
    EXPECT_EQ(t[0].perfil, Perfil::musica());
    const struct {
        const char* clave;
        const char* perfil;
    } casos[] = {{"spotify", "musica"}, {"tidal-hifi", "musica"},  {"rhythmbox", "musica"},  {"lollypop", "musica"},
                 {"elisa", "musica"},   {"amberol", "musica"},     {"strawberry", "musica"}, {"vlc", "pelicula"},
                 {"mpv", "pelicula"},   {"celluloid", "pelicula"}, {"totem", "pelicula"},    {"kodi", "pelicula"},
                 {"steam", "juego"},    {"lutris", "juego"},       {"heroic", "juego"},      {"gnome-podcasts", "voz"},
                 {"kasts", "voz"}};
    for (const auto& c : casos) EXPECT_EQ(perfilDe(c.clave), c.perfil) << c.clave;
    // Music, then video, games and voice, each group in one run.
    std::vector<std::string> orden;
    // Adds an id only when it differs from the one before, so a group split in two shows up twice:
    // musica, voz, musica would stay three entries and fail the comparison.
    for (const auto& p : t)
        if (orden.empty() || orden.back() != p.perfil.id()) orden.push_back(p.perfil.id());
    EXPECT_EQ(orden, (std::vector<std::string>{"musica", "pelicula", "juego", "voz"}));
    for (const auto& p : t) EXPECT_EQ(p.paquete.find("com.apple."), std::string::npos) << p.paquete;
}

TEST(ReglasDeCambio, Conjuntos) {
    const auto& llamada = ReglasDeCambio::deLlamada();
    // Checks membership and not the whole set, so other entries may exist. Browsers such as
    // firefox belong here, but not to the meeting set below.
    for (const char* c : {"zoom", "teams-for-linux", "discord", "slack", "skypeforlinux", "webex", "jitsi-meet",
                          "element-desktop", "signal-desktop", "telegram-desktop", "firefox", "chrome"})
        EXPECT_TRUE(llamada.contains(c)) << c;
    const auto& navegadores = ReglasDeCambio::navegadores();
    // The whole set is compared, in sorted order, so a browser added to the table or removed from
    // it has to be changed here too.
    EXPECT_EQ(comoLista(navegadores), (std::vector<std::string>{"brave", "chrome", "chromium", "epiphany", "firefox",
                                                                "msedge", "opera", "vivaldi-bin"}));
    EXPECT_FALSE(navegadores.contains("zoom"));
    // Meetings are told by their sound from the call applications, not from the browsers.
    const auto& reuniones = ReglasDeCambio::deReunionPorSonido();
    EXPECT_TRUE(reuniones.contains("zoom"));
    EXPECT_TRUE(reuniones.contains("discord"));
    EXPECT_FALSE(reuniones.contains("firefox"));
}

// A key matches a table entry by any name of the same application, whichever way it was installed.
TEST(ReglasDeCambio, CasaPorCualquierNombreDeLaApp) {
    const auto reuniones = comoLista(ReglasDeCambio::deReunionPorSonido());
    // The answer is the entry as the list spells it, not the key that was asked for.
    EXPECT_EQ(ReglasDeCambio::casa("us.zoom.Zoom", reuniones), "zoom");
    EXPECT_EQ(ReglasDeCambio::casa("ZOOM", reuniones), "zoom");
    EXPECT_EQ(ReglasDeCambio::casa("com.discordapp.Discord", reuniones), "discord");
    EXPECT_EQ(ReglasDeCambio::casa("Discord", reuniones), "discord");
    // Key and entry share no beginning here, so this match needs more than the dotted prefix rule
    // tested further down.
    EXPECT_EQ(ReglasDeCambio::casa("org.telegram.desktop", reuniones), "telegram-desktop");
    EXPECT_EQ(ReglasDeCambio::casa("firefox", reuniones), std::nullopt);
    const auto navegadores = comoLista(ReglasDeCambio::navegadores());
    EXPECT_EQ(ReglasDeCambio::casa("firefox-esr", navegadores), "firefox");
    EXPECT_EQ(ReglasDeCambio::casa("org.mozilla.firefox", navegadores), "firefox");
    EXPECT_EQ(ReglasDeCambio::casa("google-chrome", navegadores), "chrome");
    // Stored keys of another kind keep matching as they did.
    EXPECT_EQ(ReglasDeCambio::casa("com.apple.avconferenced.xpc", {"com.apple.avconferenced"}),
              "com.apple.avconferenced");
}

TEST(ReglasDeCambio, LaCoincidenciaIgnoraMayusculasYDevuelveLaEntrada) {
    const std::vector<std::string> lista{"us.zoom.xos", "com.hnc.Discord"};
    EXPECT_EQ(ReglasDeCambio::casa("US.ZOOM.XOS", lista), "us.zoom.xos");
    // Case is ignored in the comparison but kept in the answer, which has the capital D of the
    // entry.
    EXPECT_EQ(ReglasDeCambio::casa("com.hnc.discord", lista), "com.hnc.Discord");
    EXPECT_EQ(ReglasDeCambio::casa("com.hnc.Discord", lista), "com.hnc.Discord");
}

TEST(ReglasDeCambio, LaCoincidenciaTomaSubpaquetesPeroNoPalabrasMasLargas) {
    const std::vector<std::string> lista{"com.microsoft.teams", "com.microsoft.teams2"};
    // The shorter entry comes first and still does not win: after "com.microsoft.teams" the key
    // goes on with "2", not a dot, so the search reaches the second entry.
    EXPECT_EQ(ReglasDeCambio::casa("com.microsoft.teams2", lista), "com.microsoft.teams2");
    // A dot right after the entry marks a sub-package, and what follows it does not matter.
    EXPECT_EQ(ReglasDeCambio::casa("com.microsoft.teams.helper", lista), "com.microsoft.teams");
    EXPECT_EQ(ReglasDeCambio::casa("COM.Microsoft.Teams2.Helper.GPU", lista), "com.microsoft.teams2");
    EXPECT_EQ(ReglasDeCambio::casa("com.microsoft.teamsx", lista), std::nullopt);
    // Matching runs one way: a key may be longer than the entry, not shorter.
    EXPECT_EQ(ReglasDeCambio::casa("com.microsoft", lista), std::nullopt);
    EXPECT_EQ(ReglasDeCambio::casa("com.microsoft.team", lista), std::nullopt);
    // The entry has to match from the first character of the key.
    EXPECT_EQ(ReglasDeCambio::casa("xcom.microsoft.teams", lista), std::nullopt);
    // A hyphen after this entry does not open a sub-package as a dot does.
    EXPECT_EQ(ReglasDeCambio::casa("com.microsoft.teams-helper", lista), std::nullopt);
    EXPECT_EQ(ReglasDeCambio::casa("", lista), std::nullopt);
}

TEST(ReglasDeCambio, GanaLaEntradaAnteriorYUnaListaVaciaNoDaNada) {
    // Both entries match and the earlier one is returned. The next line swaps them and gets
    // "com.a", so the place in the list decides and not the length.
    EXPECT_EQ(ReglasDeCambio::casa("com.a.b.c", {"com.a.B", "com.a"}), "com.a.B");
    EXPECT_EQ(ReglasDeCambio::casa("com.a.b.c", {"com.a", "com.a.B"}), "com.a");
    EXPECT_EQ(ReglasDeCambio::casa("com.a", {"COM.A", "com.a"}), "COM.A");
    EXPECT_EQ(ReglasDeCambio::casa("com.a", {}), std::nullopt);
    EXPECT_EQ(ReglasDeCambio::casa("", {}), std::nullopt);
    // An empty entry matches only an empty identifier (nothing begins with "" followed by "." but ".x").
    EXPECT_EQ(ReglasDeCambio::casa("", {""}), "");
}

TEST(ReglasDeCambio, IgualdadDeDecisiones) {
    using D = ReglasDeCambio::Decision;
    const D a{Perfil::voz(), "En llamada", std::nullopt};
    EXPECT_EQ(a, (D{Perfil::voz(), "En llamada", std::nullopt}));
    EXPECT_NE(a, (D{Perfil::voz(), "En llamada", std::string("Zoom")}));
    EXPECT_NE(a, (D{Perfil::voz(), "Noche", std::nullopt}));
    Perfil otraVoz = Perfil::voz();
    // Only the range changes on this copy. The decision differs all the same, because profiles
    // compare by all their fields and not by id.
    otraVoz.fijarRango(Rango::noche);
    EXPECT_NE(a, (D{otraVoz, "En llamada", std::nullopt}));
    EXPECT_EQ((D{Perfil::musica(), "Spotify", std::string("Spotify")}),
              (D{Perfil::musica(), "Spotify", std::string("Spotify")}));
}
