#pragma once
#include <QObject>

#include <future>
#include <optional>
#include <string>

#include "Plataforma/Reloj.h"

namespace zunar {

// The update checker: checks at creation and every 24 h while automatic checks are on, and when asked.
class ControladorDeActualizaciones : public QObject {
    Q_OBJECT
public:
    static constexpr auto kIntervalo = std::chrono::hours(24);

    // How the last check ended; `ninguno` before the first.
    enum class Resultado { ninguno, buscando, alDia, nueva, sinRespuesta, conError, ilegible };

    explicit ControladorDeActualizaciones(bool automatico, QObject* padre = nullptr);
    ~ControladorDeActualizaciones() override;

    bool buscaAutomaticamente() const { return automatico_; }
    void fijarBuscaAutomaticamente(bool automatico);
    // Checks the feed now; the future is ready once the answer was taken in (none when there is
    // no feed address).
    std::optional<std::shared_future<void>> buscarAhora();
    // The newer version the feed named, empty while none is known, and the address its document
    // gave for it (empty when it gave none).
    const std::string& versionNueva() const { return versionNueva_; }
    const std::string& enlace() const { return enlace_; }
    Resultado resultado() const { return resultado_; }
    // The HTTP status of a check that ended with `conError`.
    int estadoDelError() const { return estadoDelError_; }
    // Whether this build names a version feed; without one, updates come with the system's packages.
    static bool conFuente();

    // Whether dotted version `otra` is later than `propia` (missing numbers count as 0).
    static bool esMasNueva(const std::string& otra, const std::string& propia);

signals:
    void versionNuevaCambio(const QString& version);
    // Every check's end (and its start), whatever it found.
    void resultadoCambio();

private:
    void tomarRespuesta(Resultado resultado, int estado, const std::string& version, const std::string& enlace);

    bool automatico_;
    Reloj::Id temporizador_ = 0;
    std::string versionNueva_;
    std::string enlace_;
    Resultado resultado_ = Resultado::ninguno;
    int estadoDelError_ = 0;
};

// Update checks: a version feed only (an HTTPS JSON document {"version": "…", "enlace": "https://…"}
// named at build time; "enlace" optional). Nothing downloaded is ever run; a newer version is only shown. Main thread.
class Actualizador {
public:
    using Controlador = ControladorDeActualizaciones;

    // Created on first use: the updater starts at once, automatic checks as the store says.
    static Actualizador& compartido();
    Controlador& controlador() { return controlador_; }

private:
    Actualizador();
    Controlador controlador_;
};

}  // namespace zunar
