#include "Dominio/ReglasDeCambio.h"

#include <cstddef>

namespace zunar {

namespace {

// Bundle identifiers are ASCII; other bytes compare as they are.
char minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool igualesSinMayusculas(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (minuscula(a[i]) != minuscula(b[i])) return false;
    return true;
}

}  // namespace

const std::vector<ReglasDeCambio::Pareja>& ReglasDeCambio::deFabrica() {
    static const std::vector<Pareja> tabla{
        {"com.spotify.client", Perfil::musica()},
        {"com.apple.Music", Perfil::musica()},
        {"com.apple.iTunes", Perfil::musica()},
        {"com.tidal.desktop", Perfil::musica()},
        {"com.deezer.deezer-desktop", Perfil::musica()},
        {"cc.nnm.NeteaseMusic", Perfil::musica()},
        {"com.apple.TV", Perfil::pelicula()},
        {"com.netflix.Netflix", Perfil::pelicula()},
        {"com.colliderli.iina", Perfil::pelicula()},
        {"org.videolan.vlc", Perfil::pelicula()},
        {"tv.plex.desktop", Perfil::pelicula()},
        {"com.apple.QuickTimePlayerX", Perfil::pelicula()},
        {"com.valvesoftware.steam", Perfil::juego()},
        {"com.riotgames.LeagueOfLegends", Perfil::juego()},
        {"com.apple.podcasts", Perfil::voz()},
        {"fm.overcast.overcast", Perfil::voz()},
        {"com.audible.iTunesAudible", Perfil::voz()},
    };
    return tabla;
}

const std::set<std::string>& ReglasDeCambio::deLlamada() {
    static const std::set<std::string> tabla{
        "com.microsoft.teams",       "com.microsoft.teams2", "us.zoom.xos",
        "com.google.Chrome",         "com.apple.Safari",     "com.hnc.Discord",
        "com.tinyspeck.slackmacgap", "com.apple.FaceTime",   "com.microsoft.SkypeForBusiness",
    };
    return tabla;
}

const std::set<std::string>& ReglasDeCambio::navegadores() {
    static const std::set<std::string> tabla{
        "com.google.Chrome",     "com.apple.Safari",  "org.mozilla.firefox",     "company.thebrowser.Browser",
        "com.microsoft.edgemac", "com.brave.Browser", "com.operasoftware.Opera", "com.vivaldi.Vivaldi",
    };
    return tabla;
}

const std::set<std::string>& ReglasDeCambio::deReunionPorSonido() {
    static const std::set<std::string> tabla{
        "com.microsoft.teams",       "com.microsoft.teams2",    "us.zoom.xos",     "com.hnc.Discord",
        "com.tinyspeck.slackmacgap", "com.apple.FaceTime",      "com.skype.skype", "Cisco-Systems.Spark",
        "com.webex.meetingmanager",  "com.apple.avconferenced",
    };
    return tabla;
}

std::optional<std::string> ReglasDeCambio::casa(std::string_view paquete, const std::vector<std::string>& lista) {
    for (const auto& entrada : lista) {
        if (igualesSinMayusculas(paquete, entrada)) return entrada;
        // Sub-bundles and helpers of the entry ("entry.more"), not a longer last word ("entrymore").
        if (paquete.size() > entrada.size() && paquete[entrada.size()] == '.' &&
            igualesSinMayusculas(paquete.substr(0, entrada.size()), entrada))
            return entrada;
    }
    return std::nullopt;
}

}  // namespace zunar
