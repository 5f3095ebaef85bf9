#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // The media player of a playing process: an MPRIS name on the session bus owned by the
    // process or by its parent (a player's audio often comes from a child process), or, on the
    // simulated system, the simulated process's own player. Found, paused and resumed by blocking
    // calls from any thread; the reproductores queue keeps them off the main thread.
    struct Reproductor {
        std::string bus;       // its MPRIS name; empty: the simulated player of `pid`
        std::int32_t pid = 0;  // the playing process it was found for
        bool operator==(const Reproductor&) const = default;
    };
    // Every player of the process (one, as a rule); empty: none answers for it.
    static std::vector<Reproductor> delProceso(std::int32_t pid);
    // "Playing" by its PlaybackStatus.
    static bool sonando(const Reproductor& reproductor);
    // Pause or Play; true when the player took it.
    static bool pausar(const Reproductor& reproductor);
    static bool reanudar(const Reproductor& reproductor);
    // Every org.mpris.MediaPlayer2.* name on the session bus with the pid owning it.
    static std::vector<std::pair<std::string, std::int32_t>> delBus();
    // The parent of a process (/proc), 0 when unknown.
    static std::int32_t padreDe(std::int32_t pid);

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
