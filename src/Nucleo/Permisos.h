#pragma once
#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zunar {

// The program's three permissions as last known: capturing the system's audio, the microphone and
// the right to take keys globally (accessibility). Each notifies only when it changes.
// Main thread only.
class Permisos : public QObject {
    Q_OBJECT
public:
    enum class Estado { sinDecidir, concedido, negado };
    Q_ENUM(Estado)
    // The privacy pane a permission dialog points to.
    enum class Panel { audio, microfono, accesibilidad };
    Q_ENUM(Panel)

    // "Privacy_ScreenCapture", "Privacy_Microphone", "Privacy_Accessibility"; any other text: none.
    static std::string_view texto(Panel panel);
    static std::optional<Panel> panelDe(std::string_view texto);

    // Built on first use with every state undecided, then re-read once.
    static Permisos& compartido();

    Estado audioDelSistema() const { return audioDelSistema_; }
    void fijarAudioDelSistema(Estado estado);
    Estado microfono() const { return microfono_; }
    void fijarMicrofono(Estado estado);
    Estado accesibilidad() const { return accesibilidad_; }
    void fijarAccesibilidad(Estado estado);

    // Re-reads the microphone and the key grabs; the system-audio state is left alone.
    void revisar();
    // Asks for the microphone when it was never decided, else answers the known state at once.
    void pedirMicrofono(std::function<void(bool)> completion);
    // Makes and at once destroys a throw-away global tap off the main thread; its success is the
    // system-audio state, stored and handed to the completion on the main thread.
    void probarAudioDelSistema(std::function<void(Estado)> completion);
    // Opens the desktop's settings for the permission: its sound settings for the system audio,
    // its privacy settings for the microphone. Global keys have none to open. False when nothing
    // could be opened.
    bool abrirAjustes(Panel panel);

signals:
    void audioDelSistemaCambiado(zunar::Permisos::Estado estado);
    void microfonoCambiado(zunar::Permisos::Estado estado);
    void accesibilidadCambiada(zunar::Permisos::Estado estado);

private:
    Permisos() = default;
    Estado audioDelSistema_ = Estado::sinDecidir;
    Estado microfono_ = Estado::sinDecidir;
    Estado accesibilidad_ = Estado::sinDecidir;
};

}  // namespace zunar
