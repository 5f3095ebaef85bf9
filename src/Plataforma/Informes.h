#pragma once
#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zunar {

// Reports kept on this machine and sent to the maker's backend only with the user's consent: the
// crash report "fallo-en-curso.txt", written by the handlers of fatal signals and uncaught
// exceptions, and the engine events of "sucesos.txt".
class Informes {
public:
    static constexpr std::size_t topeDeSucesos = 65535;
    // A report file larger than this (the program writes far less) is neither read nor sent.
    static constexpr std::size_t topeDeUnInforme = 1024 * 1024;
    static constexpr std::size_t topeDelDetalle = 8000;  // user-perceived characters

    // Keys of the standard preferences suite.
    static constexpr const char* claveActivo = "zunar.informes.activo";
    static constexpr const char* clavePreguntado = "zunar.informes.preguntado";
    static constexpr const char* claveInstalacion = "zunar.informes.instalacion";

    // Installs the crash handlers (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP and uncaught
    // C++ exceptions) after preparing everything they write, so that a handler formats nothing and
    // loads nothing. Main thread, once, first thing after launch.
    static void armar();

    // The installation id in canonical upper-case form; the first read makes and stores one.
    static std::string instalacion();
    // The program's version.
    static std::string version();
    // The running system's version: the first three numbers of the kernel release ("6.1.0").
    static std::string macOS();
    // The reports endpoint; empty when the build names no backend (then nothing is sent).
    static std::string destino();

    static std::filesystem::path rutaDelUltimoFallo();
    // Whether a crash report waits (the program closed by itself), and whether engine events wait
    // (a readable, non-empty "sucesos.txt": the audio had trouble).
    static bool hayCierre();
    static bool haySucesos();

    // With reports enabled and something pending, sends the crash report ("cierre") and then the
    // events ("aviso") in one background task; a delivered file is deleted. Returns at once; the
    // future tells when the task is over (none when nothing was started).
    static std::optional<std::shared_future<void>> enviarPendientes();
    // Sends one report; true when it counts as delivered (2xx, 413). Blocking.
    static bool mandar(const std::string& id, const std::string& v, const std::string& so, const std::string& clase,
                       const std::string& detalle);
    // The JSON object a report is sent as.
    static std::string carga(const std::string& id, const std::string& v, const std::string& so,
                             const std::string& clase, const std::string& detalle);
    // Exactly what a send would contain, for the consent dialog and the settings window.
    static std::string loQueSeEnviaria();
    // Forgets the installation id and deletes every report file.
    static void olvidarTodo();

    // The first `tope` user-perceived characters of `texto`.
    static std::string cortar(const std::string& texto, std::size_t tope);
    // The id stored under `clave` in canonical upper-case form; made and stored when there is
    // none or it is not a UUID. Shared with the usage count, which keeps its own id.
    static std::string idDeInstalacion(const std::string& clave);
    // Compact JSON; none for text that is not UTF-8.
    static std::optional<std::string> json(const nlohmann::json& objeto);

    // Appends one event line: "cuando=<UTC ISO 8601> · que=<evento>" and the extra pairs sorted
    // by key, each value cleaned. Nothing is added once the file is over 65535 bytes. Safe from
    // any thread; errors are not reported.
    static void anotar(std::string_view evento, const std::map<std::string, std::string>& extras = {});

    // The reports folder, "Zunar/informes" under the application-support folder; computing it
    // creates it.
    static std::filesystem::path carpeta();
    static std::filesystem::path sucesos();

    // What leaves the machine: the home folder becomes "~", e-mail addresses become "«correo»".
    static std::string limpiar(std::string_view texto);
    // The event line, without writing it.
    static std::string lineaDeSuceso(std::chrono::system_clock::time_point cuando, std::string_view evento,
                                     const std::map<std::string, std::string>& extras);
};

}  // namespace zunar
