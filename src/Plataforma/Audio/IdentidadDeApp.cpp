/*
 * Maps the many names of one application to a single record of a fixed table. A client's
 * properties are first reduced to one key by clave; buscar then lowers a name and looks it up in
 * an index made from the table, and nombresDe and misma build on that lookup. Table and index are
 * created on first use and not changed afterwards, so the record pointers handed out stay usable
 * while the program runs and can be compared for identity.
 */
#include "Plataforma/Audio/IdentidadDeApp.h"

#include <cstddef>
#include <map>

namespace zunar {

namespace {

// Keys are ASCII; other bytes compare as they are.
char identidadMinuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Both the index keys and the names looked up must pass through here, or a lookup with capitals
// would miss. "Org.KDE" becomes "org.kde"; the length never changes.
std::string enMinusculas(std::string_view texto) {
    std::string r(texto);
    for (char& c : r) c = identidadMinuscula(c);
    return r;
}

// Each name in lower case to its application, built once.
const std::map<std::string, const IdentidadDeApp::Conocida*>& indice() {
    // The language runs this initialiser once even when several threads arrive together, so later
    // reads need no lock.
    static const auto mapa = [] {
        std::map<std::string, const IdentidadDeApp::Conocida*> m;
        // Iterating by reference matters: &app has to point into the table, since the address of a
        // loop copy would dangle. If two records shared a name in lower case, emplace would keep
        // the earlier record.
        for (const auto& app : IdentidadDeApp::conocidas())
            for (const auto& nombre : app.nombres) m.emplace(enMinusculas(nombre), &app);
        return m;
    }();
    return mapa;
}

}  // namespace

// Takes the first text that is not empty, in parameter order: ("", "org.ejemplo.App", "app") gives
// "org.ejemplo.App". The case is kept as received, because the comparisons fold it later. With all
// three empty the key is empty too.
std::string IdentidadDeApp::clave(std::string_view idDeAplicacion, std::string_view idDeFlatpak,
                                  std::string_view binario) {
    if (!idDeAplicacion.empty()) return std::string(idDeAplicacion);
    if (!idDeFlatpak.empty()) return std::string(idDeFlatpak);
    return std::string(binario);
}

// Names: the binary of the distributions' packages first (what PipeWire reports for them), then
// the Flatpak id (also the desktop entry's id there), then other desktop ids and window classes.
const std::vector<IdentidadDeApp::Conocida>& IdentidadDeApp::conocidas() {
    using G = Grupo;
    // The index, buscar and delGrupo hand out addresses of these rows, so the vector must not grow
    // or be reordered after it is built. Each row needs at least one name, as Conocida::clave()
    // reads the first. Row order is also the order delGrupo answers in.
    static const std::vector<Conocida> tabla{
        {"Spotify", G::musica, {"spotify", "com.spotify.Client"}},
        {"TIDAL", G::musica, {"tidal-hifi", "com.mastermindzh.tidal-hifi"}},
        {"Deezer", G::musica, {"deezer-desktop", "dev.aunetx.deezer", "deezer"}},
        {"Rhythmbox", G::musica, {"rhythmbox", "org.gnome.Rhythmbox3"}},
        {"Lollypop", G::musica, {"lollypop", "org.gnome.Lollypop"}},
        {"Elisa", G::musica, {"elisa", "org.kde.elisa"}},
        {"Amberol", G::musica, {"amberol", "io.bassi.Amberol"}},
        {"Strawberry", G::musica, {"strawberry", "org.strawberrymusicplayer.strawberry"}},
        {"Clementine", G::musica, {"clementine", "org.clementine_player.Clementine"}},
        {"Audacious", G::musica, {"audacious", "org.atheme.audacious"}},
        {"Quod Libet", G::musica, {"quodlibet", "io.github.quodlibet.QuodLibet"}},
        {"VLC", G::video, {"vlc", "org.videolan.VLC"}},
        {"mpv", G::video, {"mpv", "io.mpv.Mpv"}},
        {"Celluloid", G::video, {"celluloid", "io.github.celluloid_player.Celluloid"}},
        {"Totem", G::video, {"totem", "org.gnome.Totem"}},
        {"Plex", G::video, {"plex", "tv.plex.PlexDesktop", "plex-desktop", "tv.plex.PlexHTPC", "plex-htpc"}},
        {"Kodi", G::video, {"kodi", "tv.kodi.Kodi", "kodi.bin"}},
        {"Haruna", G::video, {"haruna", "org.kde.haruna"}},
        {"SMPlayer", G::video, {"smplayer", "info.smplayer.SMPlayer"}},
        {"Steam", G::juego, {"steam", "com.valvesoftware.Steam"}},
        {"Lutris", G::juego, {"lutris", "net.lutris.Lutris"}},
        {"Heroic", G::juego, {"heroic", "com.heroicgameslauncher.hgl"}},
        {"Bottles", G::juego, {"bottles", "com.usebottles.bottles"}},
        {"RetroArch", G::juego, {"retroarch", "org.libretro.RetroArch"}},
        {"Podcasts", G::voz, {"gnome-podcasts", "org.gnome.Podcasts"}},
        {"Kasts", G::voz, {"kasts", "org.kde.kasts"}},
        {"gPodder", G::voz, {"gpodder", "org.gpodder.gpodder"}},
        {"Cozy", G::voz, {"cozy", "com.github.geigi.cozy"}},
        {"Zoom", G::llamada, {"zoom", "us.zoom.Zoom", "ZoomWebinar"}},
        {"Teams for Linux", G::llamada, {"teams-for-linux", "com.github.IsmaelMartinez.teams_for_linux"}},
        {"Microsoft Teams", G::llamada, {"teams"}},
        {"Discord", G::llamada, {"discord", "com.discordapp.Discord"}},
        {"Slack", G::llamada, {"slack", "com.slack.Slack"}},
        {"Skype", G::llamada, {"skypeforlinux", "com.skype.Client", "skype"}},
        {"Webex", G::llamada, {"webex", "CiscoCollabHost"}},
        {"Jitsi Meet", G::llamada, {"jitsi-meet", "org.jitsi.jitsi-meet"}},
        {"Element", G::llamada, {"element-desktop", "im.riot.Riot", "element"}},
        {"Signal", G::llamada, {"signal-desktop", "org.signal.Signal", "signal"}},
        {"Telegram", G::llamada, {"telegram-desktop", "org.telegram.desktop", "telegramdesktop"}},
        {"Firefox", G::navegador, {"firefox", "firefox-esr", "org.mozilla.firefox"}},
        {"Chromium", G::navegador, {"chromium", "chromium-browser", "org.chromium.Chromium"}},
        {"Google Chrome", G::navegador, {"chrome", "google-chrome", "com.google.Chrome", "google-chrome-stable"}},
        {"Brave", G::navegador, {"brave", "brave-browser", "com.brave.Browser"}},
        {"Vivaldi", G::navegador, {"vivaldi-bin", "vivaldi", "com.vivaldi.Vivaldi", "vivaldi-stable"}},
        {"Opera", G::navegador, {"opera", "com.opera.Opera"}},
        {"Microsoft Edge", G::navegador, {"msedge", "microsoft-edge", "com.microsoft.Edge"}},
        {"Web", G::navegador, {"epiphany", "org.gnome.Epiphany"}},
    };
    return tabla;
}

// The pointers refer to rows of the static table, so the caller must not delete them. A group
// without rows gives an empty list.
std::vector<const IdentidadDeApp::Conocida*> IdentidadDeApp::delGrupo(Grupo grupo) {
    std::vector<const Conocida*> r;
    for (const auto& app : conocidas())
        if (app.grupo == grupo) r.push_back(&app);
    return r;
}

// The whole name has to match apart from ASCII case; a prefix or a part of a name finds nothing.
// No row lists an empty name, so an empty text gives null.
const IdentidadDeApp::Conocida* IdentidadDeApp::buscar(std::string_view nombre) {
    const auto& m = indice();
    const auto it = m.find(enMinusculas(nombre));
    return it == m.end() ? nullptr : it->second;
}

// Answers a copy the caller may change. The list is never empty: an unknown name comes back as its
// only element, spelled as it was given.
std::vector<std::string> IdentidadDeApp::nombresDe(std::string_view nombre) {
    if (const Conocida* app = buscar(nombre)) return app->nombres;
    return {std::string(nombre)};
}

// Compares byte by byte without building lowered copies. The size test is valid because lowering
// keeps the length, and it also keeps b[i] in range.
bool IdentidadDeApp::igualesSinMayusculas(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (identidadMinuscula(a[i]) != identidadMinuscula(b[i])) return false;
    return true;
}

bool IdentidadDeApp::misma(std::string_view a, std::string_view b) {
    // Settles names that are not in the table, which have no record to compare: "Foo" and "foo"
    // are the same application here.
    if (igualesSinMayusculas(a, b)) return true;
    const Conocida* app = buscar(a);
    // Without the null test two different unknown names would match, since buscar answers null for
    // both.
    return app != nullptr && app == buscar(b);
}

}  // namespace zunar
