#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zunar::pruebas {

// A private PipeWire + WirePlumber in a temporary folder, with null sinks as stand-in outputs:
// started by the test, waited for, stopped and removed when it goes. Nothing here talks to any
// other server: every program it starts gets the folder's runtime, config and state folders.
// Nothing outlives the test process: each program started runs in a process group of its own that
// is ended as a whole, dies with the thread that started it (so start them from the test's own
// thread), and a watcher outside the test's process tree ends what is left and removes the folder
// when the test process dies without its destructors (a killed test, an abort, a timeout).
class ServidorPipeWire {
public:
    struct Salida {
        std::string nombre;       // node.name
        std::string descripcion;  // node.description
        int prioridad = 1000;
        std::string extra;  // more node properties, as "key = value key = value"
    };
    struct Opciones {
        std::vector<Salida> salidas{{"altavoces", "Altavoces", 1000, ""}, {"auriculares", "Auriculares", 900, ""}};
        int cuanto = 1024;  // frames per cycle
    };

    // Whether the pipewire binaries are installed; `porque` names the one missing.
    static bool disponible(std::string* porque = nullptr);

    ServidorPipeWire();
    explicit ServidorPipeWire(Opciones opciones);
    ~ServidorPipeWire();
    ServidorPipeWire(const ServidorPipeWire&) = delete;
    ServidorPipeWire& operator=(const ServidorPipeWire&) = delete;

    bool listo() const { return listo_; }
    const std::string& error() const { return error_; }
    const std::filesystem::path& carpeta() const { return carpeta_; }
    std::string socket() const { return (carpeta_ / "run" / "pipewire-0").string(); }
    pid_t sesion() const { return wireplumber_; }  // the session manager's process

    // Starts a program against this server (stdout and stderr to `salida` when given); ended with the
    // server at the latest.
    pid_t lanzar(const std::vector<std::string>& argumentos, const std::map<std::string, std::string>& extra = {},
                 const std::optional<std::filesystem::path>& salida = std::nullopt) const;
    // Runs a program to its end (killed after `tope`, a guard for a loaded machine); its standard
    // output, or none.
    std::optional<std::string> correr(const std::vector<std::string>& argumentos,
                                      std::chrono::milliseconds tope = std::chrono::seconds(30),
                                      const std::map<std::string, std::string>& extra = {}) const;
    // Runs a program to its end; true when it ended with status 0.
    bool ejecutar(const std::vector<std::string>& argumentos,
                  std::chrono::milliseconds tope = std::chrono::seconds(30)) const;
    // Ends a program started with lanzar() and its process group: SIGTERM, then SIGKILL after a
    // while; its exit status, or -1 when it is no child of this process (already waited for).
    static int terminar(pid_t pid, std::chrono::milliseconds gracia = std::chrono::seconds(3));
    // The server's objects as pw-dump prints them (JSON text), taken again when not a whole list.
    std::string volcado() const;
    // Every driver the server gave the node of that id, as "name-id", oldest first (the node itself
    // when it was left without one).
    std::vector<std::string> driversDe(int nodo) const;
    // Creates a null sink that lives until removed; its node name must be new.
    bool enchufar(const Salida& salida);
    bool desenchufar(const std::string& nombre);

    // A stereo 16-bit WAV of a sine (peak `amplitud`, 0…1) for pw-play.
    static bool escribirTono(const std::filesystem::path& ruta, double frecuencia, double segundos, double amplitud);

private:
    void arrancar();
    void parar();
    void vigilar(const std::string& linea) const;
    bool esperarListo();
    std::vector<std::string> entorno(const std::map<std::string, std::string>& extra) const;

    std::filesystem::path carpeta_;
    pid_t pipewire_ = -1;
    pid_t wireplumber_ = -1;
    mutable std::vector<pid_t> lanzados_;  // every program started, ended with the server
    int vigia_ = -1;                       // the watcher's pipe: a line per group, "fin" when all went
    bool listo_ = false;
    std::string error_;
    Opciones opciones_;
};

}  // namespace zunar::pruebas
