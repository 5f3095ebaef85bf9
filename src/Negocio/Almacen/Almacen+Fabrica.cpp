// The built-in rules and the display names of applications.
#include "Negocio/Almacen/Almacen.h"
#include "Plataforma/AplicacionesInstaladas.h"

#include "Dominio/ReglasDeCambio.h"
#include "Plataforma/Audio/IdentidadDeApp.h"

#include <QCoreApplication>
#include <QString>

#include <map>

namespace zunar {

// Builds a fresh list on each call from the ReglasDeCambio table. cargar takes it whole when no
// document could be read, while aplicar appends just the rules whose paquete the stored ones do
// not cover.
std::vector<Almacen::Regla> Almacen::reglasDeFabrica() {
    std::vector<Regla> reglas;
    for (const auto& [paquete, perfil] : ReglasDeCambio::deFabrica()) {
        Regla r;
        r.paquete = paquete;
        r.nombreVisible = nombreBonito(paquete);
        r.perfilId = perfil.id();
        r.activa = true;
        r.deFabrica = true;
        // Group and profile start out equal. With the group already set, the pass at the end of
        // aplicar that fills in missing groups leaves these rules alone.
        r.grupo = perfil.id();
        reglas.push_back(std::move(r));
    }
    return reglas;
}

// Tries the sources from most to least specific: the known applications, the table of older keys,
// the installed application's entry, and last a name made from the key itself. The first match
// wins, so a known application hides an entry for the same key in the table below.
std::string Almacen::nombreBonito(const std::string& paquete) {
    struct Nombre {
        const char* texto;
        // The table is built once and holds source texts; those marked here are translated at each
        // lookup, so the result follows the translator installed at that moment.
        bool traducible;
    };
    if (const auto* app = IdentidadDeApp::buscar(paquete)) return app->nombre;
    // Keys that rules and volumes stored by earlier versions still hold.
    static const std::map<std::string, Nombre> guardadas = {
        {"com.spotify.client", {"Spotify", false}},
        {"com.apple.Music", {QT_TRANSLATE_NOOP("Almacen", "Música"), true}},
        {"com.apple.iTunes", {"iTunes", false}},
        {"com.apple.TV", {"Apple TV", false}},
        {"com.netflix.Netflix", {"Netflix", false}},
        {"com.colliderli.iina", {"IINA", false}},
        {"org.videolan.vlc", {"VLC", false}},
        {"tv.plex.desktop", {"Plex", false}},
        {"com.apple.QuickTimePlayerX", {"QuickTime", false}},
        {"com.valvesoftware.steam", {"Steam", false}},
        {"com.apple.podcasts", {"Podcasts", false}},
        {"fm.overcast.overcast", {"Overcast", false}},
        {"com.audible.iTunesAudible", {"Audible", false}},
        {"com.tidal.desktop", {"TIDAL", false}},
        {"com.deezer.deezer-desktop", {"Deezer", false}},
        {"cc.nnm.NeteaseMusic", {"NetEase", false}},
        {"com.riotgames.LeagueOfLegends", {"League of Legends", false}},
        {"com.microsoft.teams", {"Teams (clásico)", false}},
        {"com.microsoft.teams2", {"Microsoft Teams", false}},
        {"us.zoom.xos", {"Zoom", false}},
        {"com.hnc.Discord", {"Discord", false}},
        {"com.tinyspeck.slackmacgap", {"Slack", false}},
        {"com.apple.FaceTime", {"FaceTime", false}},
        {"com.skype.skype", {"Skype", false}},
        {"Cisco-Systems.Spark", {"Webex", false}},
        {"com.webex.meetingmanager", {"Webex Meetings", false}},
        {"com.apple.avconferenced", {QT_TRANSLATE_NOOP("Almacen", "Llamadas de Apple"), true}},
    };
    if (const auto it = guardadas.find(paquete); it != guardadas.end())
        return it->second.traducible ? QCoreApplication::translate("Almacen", it->second.texto).toStdString()
                                     : std::string(it->second.texto);

    // The name the desktop entry of the installed application gives.
    if (auto instalada = AplicacionesInstaladas::nombreDe(paquete)) return *instalada;

    // The last non-empty piece between dots, its first character in upper case.
    const QString texto = QString::fromStdString(paquete);
    // Empty pieces are skipped so that a trailing dot does not give an empty name:
    // "org.ejemplo.radio." still ends in "radio" and becomes "Radio".
    const QStringList piezas = texto.split(u'.', Qt::SkipEmptyParts);
    // An empty key, or one made of dots alone, has no piece to use and is returned unchanged.
    if (piezas.isEmpty()) return paquete;
    QString ultima = piezas.last();
    // Taken as a full code point, since a character outside the basic plane fills two UTF-16 units
    // and half of one has no upper case. The piece is not empty, so there is a first element.
    const char32_t primero = ultima.toUcs4().first();
    const QString mayuscula = QString::fromUcs4(&primero, 1).toUpper();
    // Removes both units of a surrogate pair, or the single unit otherwise; the upper-case text
    // put in may be longer than what it replaces.
    ultima.replace(0, QChar::requiresSurrogates(primero) ? 2 : 1, mayuscula);
    return ultima.toStdString();
}

}  // namespace zunar
