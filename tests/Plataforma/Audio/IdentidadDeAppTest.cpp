/*
 * Checks how the names an application's audio can carry lead to one known application and its
 * group. A key is chosen first by order of preference, then looked up without regard to case, and
 * two known keys match when they belong to the same application. Keys outside the tables are
 * compared by their text alone.
 */
#include "Plataforma/Audio/IdentidadDeApp.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace zunar {
namespace {

using G = IdentidadDeApp::Grupo;

TEST(IdentidadDeApp, LaClaveEsElIdDeAplicacionLuegoElDeFlatpakLuegoElBinario) {
    EXPECT_EQ(IdentidadDeApp::clave("us.zoom.Zoom", "com.otro", "zoom"), "us.zoom.Zoom");
    // A later argument counts only when those before it are empty; three empty ones give an empty
    // key, which buscar doesn't find.
    EXPECT_EQ(IdentidadDeApp::clave("", "com.spotify.Client", "spotify"), "com.spotify.Client");
    EXPECT_EQ(IdentidadDeApp::clave("", "", "firefox-esr"), "firefox-esr");
    EXPECT_EQ(IdentidadDeApp::clave("", "", ""), "");
}

TEST(IdentidadDeApp, CadaNombreLlevaASuApp) {
    const struct {
        const char* nombre;
        const char* app;
        G grupo;
    } casos[] = {
        {"spotify", "Spotify", G::musica},
        {"com.spotify.Client", "Spotify", G::musica},
        {"COM.SPOTIFY.CLIENT", "Spotify", G::musica},
        {"org.gnome.Rhythmbox3", "Rhythmbox", G::musica},
        {"mpv", "mpv", G::video},
        {"io.mpv.Mpv", "mpv", G::video},
        {"org.videolan.VLC", "VLC", G::video},
        {"com.valvesoftware.Steam", "Steam", G::juego},
        {"org.gnome.Podcasts", "Podcasts", G::voz},
        {"us.zoom.Zoom", "Zoom", G::llamada},
        {"Discord", "Discord", G::llamada},
        {"com.github.IsmaelMartinez.teams_for_linux", "Teams for Linux", G::llamada},
        {"firefox-esr", "Firefox", G::navegador},
        {"org.mozilla.firefox", "Firefox", G::navegador},
        {"google-chrome", "Google Chrome", G::navegador},
    };
    for (const auto& c : casos) {
        const auto* app = IdentidadDeApp::buscar(c.nombre);
        // Stops the test on null, because the pointer is dereferenced below.
        ASSERT_NE(app, nullptr) << c.nombre;
        EXPECT_EQ(app->nombre, c.app) << c.nombre;
        EXPECT_EQ(app->grupo, c.grupo) << c.nombre;
    }
    EXPECT_EQ(IdentidadDeApp::buscar("com.example.nadie"), nullptr);
    EXPECT_EQ(IdentidadDeApp::buscar(""), nullptr);
}

TEST(IdentidadDeApp, MismaAppPorCualquierNombre) {
    EXPECT_TRUE(IdentidadDeApp::misma("spotify", "com.spotify.Client"));
    EXPECT_TRUE(IdentidadDeApp::misma("us.zoom.Zoom", "zoom"));
    EXPECT_TRUE(IdentidadDeApp::misma("firefox", "firefox-esr"));
    EXPECT_FALSE(IdentidadDeApp::misma("firefox", "chrome"));
    // Sharing the first letters isn't enough to be the same application.
    EXPECT_FALSE(IdentidadDeApp::misma("chromium", "chrome"));
    // Unknown keys: equal ignoring case, nothing more.
    EXPECT_TRUE(IdentidadDeApp::misma("com.example.App", "COM.EXAMPLE.APP"));
    EXPECT_FALSE(IdentidadDeApp::misma("com.example.App", "com.example.Otra"));
    // An unknown name gives back just itself. A known one gives the whole list in the table's own
    // spelling, whatever the case of the name asked for.
    EXPECT_EQ(IdentidadDeApp::nombresDe("com.example.App"), std::vector<std::string>{"com.example.App"});
    EXPECT_EQ(IdentidadDeApp::nombresDe("Io.Mpv.Mpv"), (std::vector<std::string>{"mpv", "io.mpv.Mpv"}));
}

// No name belongs to two applications, and every group the tables need has its applications.
TEST(IdentidadDeApp, LasTablasNoRepitenNombres) {
    std::set<std::string> vistos;
    for (const auto& app : IdentidadDeApp::conocidas())
        for (const auto& n : app.nombres) {
            // Lookup ignores case, so names that differ only in case would clash too; lowering
            // them first lets the set catch that. The trip through unsigned char is needed because
            // tolower is undefined for most negative values.
            std::string minusculas = n;
            for (char& ch : minusculas) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_TRUE(vistos.insert(minusculas).second) << n;
        }
    for (G g : {G::musica, G::video, G::juego, G::voz, G::llamada, G::navegador})
        EXPECT_GE(IdentidadDeApp::delGrupo(g).size(), 3u) << static_cast<int>(g);
}

}  // namespace
}  // namespace zunar
