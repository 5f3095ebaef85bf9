#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace zunar {

// The desktop's own settings for sound and for privacy, opened as the desktop documents it
// (GNOME's and KDE's settings, else a sound mixer such as pavucontrol). Each is a program started
// on a fixed argument list, never through a shell.
class AjustesDelEscritorio {
public:
    AjustesDelEscritorio() = delete;

    enum class Cuales { sonido, privacidad };

    // The commands that open them on the desktops `escritorios` names ($XDG_CURRENT_DESKTOP: names
    // separated by ":"), the desktop's own first, then the mixers any desktop can use.
    static std::vector<QStringList> ordenes(Cuales cuales, const QString& escritorios);
    // Starts the first of those whose program is installed, detached; false when none could be.
    static bool abrir(Cuales cuales);
};

}  // namespace zunar
