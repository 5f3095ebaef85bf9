/*
 * Turns the desktop names in the environment into an ordered list of candidate commands, then
 * launches the first one that is both found and started. ordenes only builds the list, so the
 * choice for a given desktop can be checked without starting anything.
 */
#include "Plataforma/AjustesDelEscritorio.h"

#include "Plataforma/Sonda.h"

#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>

namespace zunar {

std::vector<QStringList> AjustesDelEscritorio::ordenes(Cuales cuales, const QString& escritorios) {
    const bool sonido = cuales == Cuales::sonido;
    std::vector<QStringList> r;
    // Names keep their order and unknown ones add nothing: "ubuntu:GNOME" yields
    // gnome-control-center followed by the two general mixers.
    for (const QString& nombre : escritorios.split(u':', Qt::SkipEmptyParts)) {
        const QString e = nombre.trimmed().toUpper();
        if (e == u"GNOME" || e == u"UNITY" || e == u"POP") {
            r.push_back(
                {QStringLiteral("gnome-control-center"), sonido ? QStringLiteral("sound") : QStringLiteral("privacy")});
        } else if (e == u"BUDGIE") {
            r.push_back({QStringLiteral("budgie-control-center"),
                         sonido ? QStringLiteral("sound") : QStringLiteral("privacy")});
        } else if (e == u"KDE") {
            // KDE has no microphone privacy page: its sound page mutes and picks the inputs.
            r.push_back({QStringLiteral("systemsettings"), QStringLiteral("kcm_pulseaudio")});
            // The same page under the other program name; abrir skips whichever is not installed.
            r.push_back({QStringLiteral("systemsettings5"), QStringLiteral("kcm_pulseaudio")});
        } else if (e == u"X-CINNAMON" || e == u"CINNAMON") {
            r.push_back({QStringLiteral("cinnamon-settings"), QStringLiteral("sound")});
        } else if (e == u"MATE") {
            r.push_back({QStringLiteral("mate-volume-control")});
        } else if (e == u"LXQT") {
            r.push_back({QStringLiteral("pavucontrol-qt")});
        }
    }
    // Added whatever the desktop, so the list is never empty, even when the variable is unset.
    r.push_back({QStringLiteral("pavucontrol")});
    r.push_back({QStringLiteral("pavucontrol-qt")});
    return r;
}

bool AjustesDelEscritorio::abrir(Cuales cuales) {
    const char* escritorios = std::getenv("XDG_CURRENT_DESKTOP");
    // Each command is copied because takeFirst removes the program name, leaving just its
    // arguments for startDetached.
    for (QStringList orden : ordenes(cuales, QString::fromLocal8Bit(escritorios != nullptr ? escritorios : ""))) {
        const QString programa = QStandardPaths::findExecutable(orden.takeFirst());
        if (programa.isEmpty()) continue;
        // A program that is found but fails to start does not end the search; the next candidate
        // is tried.
        if (QProcess::startDetached(programa, orden)) {
            Sonda::rastrear("ajustes del escritorio: " + programa.toStdString() + " " + orden.join(u' ').toStdString());
            return true;
        }
    }
    Sonda::rastrear("ajustes del escritorio: ninguno se pudo abrir");
    return false;
}

}  // namespace zunar
