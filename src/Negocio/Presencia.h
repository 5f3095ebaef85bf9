#pragma once
#include <future>
#include <optional>
#include <string>

namespace zunar {

// The usage count: counts the days the program runs and, only with the user's consent, tells the
// maker's backend once per local calendar day that this installation is in use. Main thread.
class Presencia {
public:
    // Keys of the standard preferences suite.
    static constexpr const char* claveActivo = "zunar.presencia.activo";
    static constexpr const char* clavePreguntado = "zunar.presencia.preguntado";
    static constexpr const char* claveDias = "zunar.presencia.dias";
    static constexpr const char* claveUltimoDiaDeUso = "zunar.presencia.ultimoDiaDeUso";
    static constexpr const char* claveUltimoEnvio = "zunar.presencia.ultimoEnvio";
    static constexpr const char* claveEnviado = "zunar.presencia.enviado";
    static constexpr const char* claveInstalacion = "zunar.presencia.instalacion";
    // The id whose withdrawal has not been answered yet; sent again at each start until it is.
    static constexpr const char* claveOlvidoPendiente = "zunar.presencia.olvidoPendiente";

    // Counts today when it is a new day, then avisarSiToca(). At start-up and every hour.
    static std::optional<std::shared_future<void>> alArrancar();
    // With consent, sends today's count unless one was delivered today. Returns at once; the
    // future is ready once the send and its record are done (none when nothing was started).
    static std::optional<std::shared_future<void>> avisarSiToca();
    // Exactly what the daily send contains, for the consent dialog and the settings window.
    static std::string loQueSeEnviaria();
    // Asks the backend to forget this installation when a count was ever delivered, and removes
    // the id and the delivery record.
    static std::optional<std::shared_future<void>> olvidarTodo();

    // This installation's id for the count, separate from the crash reports' one.
    static std::string instalacion();
    // Today's local date, "yyyy-MM-dd", from the program's clock.
    static std::string hoy();
    static std::string destino();
    // The daily payload as compact JSON; none when it cannot be written.
    static std::optional<std::string> carga();
    // Posts the body; true on a 2xx answer. An absent body is not sent. Blocking.
    static bool mandar(const std::optional<std::string>& cuerpo);
};

}  // namespace zunar
