#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace zunar {

class ColaSerial;

// Pauses and resumes the media players the program knows, through their MPRIS interface on the
// session bus. Only the players with a bus name in the fixed table can be reached; the others read
// as closed. Completions run on the main thread.
class Reproductores {
public:
    enum class Estado { sonando, enPausa, cerrada, sinPermiso, sinSaber };

    // Application id → the player's name in texts.
    static const std::map<std::string, std::string>& conocidos();
    // Application id → the player's MPRIS bus name ("org.mpris.MediaPlayer2." and its own name).
    static std::optional<std::string> nombreEnElBus(const std::string& paquete);
    // The queue "com.zunar.reproductores" every bus call runs on.
    static ColaSerial& cola();

    static void estado(const std::string& paquete, const std::function<void(Estado)>& completion);
    // Toggles a running player, or starts one that is not (bus activation, then play); the state
    // read 0.4 s later goes to the completion (a refusal goes at once).
    static void alternar(const std::string& paquete, const std::function<void(Estado)>& completion);
    // There is no automation pane here; the request is only noted.
    static void abrirAjustesDeAutomatizacion();

    // How a bus call ended.
    enum class Falla { ninguna, sinPermiso, otra };
    struct Resultado {
        std::optional<std::string> texto;
        Falla falla = Falla::ninguna;
        bool ausente = false;  // the player is not on the bus
    };
    // Bus calls on one player's MPRIS object, blocking; any thread.
    struct Bus {
        static bool presente(const std::string& nombre);
        static Resultado llamar(const std::string& nombre, const char* metodo);
        // Its PlaybackStatus ("Playing", "Paused", "Stopped").
        static Resultado leerEstado(const std::string& nombre);
    };

private:
    enum class Permiso { concedido, sinDecidir, negado };
    static Permiso permiso(const std::string& paquete);
    static void correr(std::function<Resultado()> trabajo, std::function<void(Resultado)> completion);
};

}  // namespace zunar
