#pragma once
#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Nucleo/MotorDeAudio.h"

namespace zunar {

// One route engine per output that single applications are routed to (at most 8 in the process,
// one per route slot). Each plays only the per-application taps of its plan, equalized with its
// own controls, on its output. An output whose engine failed to start is left alone for 20 s.
// Main thread only.
class RutasDeSalida : public QObject {
    Q_OBJECT
public:
    using IdDeObjeto = MotorDeAudio::IdDeObjeto;
    using Instante = std::chrono::steady_clock::time_point;

    static constexpr double kEsperaTrasCaida = 20.0;  // seconds
    static constexpr double kTopeDeArranque = 4.0;    // seconds

    // What one route engine plays: the output's device and its applications (at most 16).
    struct Plan {
        IdDeObjeto aparato = 0;
        std::vector<MotorDeAudio::AppEnLaMezcla> apps;
        friend bool operator==(const Plan&, const Plan&) = default;
    };
    // Gives a new engine its EQ controls before it starts: (output UID, engine).
    using Empujar = std::function<void(const std::string&, MotorDeAudio&)>;

    explicit RutasDeSalida(QObject* padre = nullptr);
    ~RutasDeSalida() override;
    RutasDeSalida(const RutasDeSalida&) = delete;
    RutasDeSalida& operator=(const RutasDeSalida&) = delete;

    // Brings the engines in line with the plans (keyed by output UID).
    void aplicar(const std::map<std::string, Plan>& planes, const Empujar& empujar);
    // Removes and stops the engine of one output.
    void soltar(const std::string& uid);
    // Removes and stops every engine; failures, the device memory and alCaer stay.
    void soltarTodas();

    const std::map<std::string, std::shared_ptr<MotorDeAudio>>& motores() const { return motores_; }
    // When each output's engine last failed to start (monotonic clock); never cleared.
    const std::map<std::string, Instante>& caidas() const { return caidas_; }

    // The last non-virtual, non-current output each process object was seen playing to; kept
    // and read by the routing.
    std::map<IdDeObjeto, IdDeObjeto> ultimoAparato;
    // Run after a route engine failed to start.
    std::function<void()> alCaer;

private:
    void detener(const std::string& uid);
    void alEncender(const std::string& uid, const std::shared_ptr<MotorDeAudio>& motor,
                    const MotorDeAudio::Resultado& resultado);

    std::map<std::string, std::shared_ptr<MotorDeAudio>> motores_;
    std::map<std::string, Instante> caidas_;
};

}  // namespace zunar
