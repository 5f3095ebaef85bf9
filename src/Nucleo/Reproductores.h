#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zunar {

class ColaSerial;

// Pauses and resumes other applications' media players through their MPRIS interface on the
// session bus, or, on the simulated system, the simulated processes' own players. An application's
// player is found by its processes: no table names any player. Completions run on the main thread.
class Reproductores {
public:
    enum class Estado { sonando, enPausa, cerrada, sinPermiso, sinSaber };

    // The queue "com.zunar.reproductores" every bus call runs on.
    static ColaSerial& cola();

    // The state of the players of an application's processes (their pids); `cerrada` when no
    // player answers for them (at once when there is no process).
    static void estado(const std::vector<std::int32_t>& pids, std::function<void(Estado)> completion);
    // Pauses every one of them that plays or, when none plays, plays the first; the state read
    // 0.4 s later goes to the completion (a refusal, or no player, goes at once).
    static void alternar(const std::vector<std::int32_t>& pids, std::function<void(Estado)> completion);
    // There is no automation pane here; the request is only noted.
    static void abrirAjustesDeAutomatizacion();

    // How a bus call ended.
    enum class Falla { ninguna, sinPermiso, otra };
    struct Resultado {
        std::optional<std::string> texto;
        Falla falla = Falla::ninguna;
        bool ausente = false;  // no player answers
    };
    // The media player of a playing process: an MPRIS name on the session bus owned by the
    // process or by its parent (a player's audio often comes from a child process), or whose
    // DesktopEntry is one of the application's names (a sandboxed player's name is owned through
    // the bus proxy, by another process), or, on the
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
    // Pause or Play; true when the player took it (a bus player's answer waited for up to `espera`,
    // negative: the bus's own limit).
    static bool pausar(const Reproductor& reproductor);
    static bool reanudar(const Reproductor& reproductor, std::chrono::milliseconds espera = std::chrono::milliseconds(-1));
    // Every org.mpris.MediaPlayer2.* name on the session bus with the pid owning it.
    static std::vector<std::pair<std::string, std::int32_t>> delBus();
    // The parent of a process (/proc), 0 when unknown.
    static std::int32_t padreDe(std::int32_t pid);

    // Bus calls on one player's MPRIS object, blocking; any thread.
    struct Bus {
        static Resultado llamar(const std::string& nombre, const char* metodo,
                                std::chrono::milliseconds espera = std::chrono::milliseconds(-1));
        // Its PlaybackStatus ("Playing", "Paused", "Stopped").
        static Resultado leerEstado(const std::string& nombre);
        // Its DesktopEntry (the desktop entry's id, ".desktop" left off), empty when it gives none.
        static std::string entradaDeEscritorio(const std::string& nombre);
    };
    // Every name the application playing in process `pid` goes by: its key in the audio system,
    // its Flatpak id, and the other names of a known application.
    static std::vector<std::string> nombresDelProceso(std::int32_t pid);

private:
    static void correr(std::function<Resultado()> trabajo, std::function<void(Resultado)> completion);
};

}  // namespace zunar
