#include "Negocio/RutasDeSalida.h"

#include <QPointer>

#include <vector>

#include "Plataforma/Informes.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

// The first line of the text that is not empty; the whole text when there is none.
std::string primeraLineaConTexto(const std::string& texto) {
    std::size_t desde = 0;
    while (desde <= texto.size()) {
        const std::size_t hasta = texto.find('\n', desde);
        std::string linea = texto.substr(desde, hasta == std::string::npos ? std::string::npos : hasta - desde);
        if (!linea.empty()) return linea;
        if (hasta == std::string::npos) break;
        desde = hasta + 1;
    }
    return texto;
}

}  // namespace

RutasDeSalida::RutasDeSalida(QObject* padre) : QObject(padre) {}

// An engine started after the last release (a mix applied on the way out) is shut down here too:
// its taps and devices must not outlive the coordinator.
RutasDeSalida::~RutasDeSalida() { soltarTodas(); }

void RutasDeSalida::aplicar(const std::map<std::string, Plan>& planes, const Empujar& empujar) {
    std::vector<std::string> sobran;
    for (const auto& [uid, motor] : motores_)
        if (planes.find(uid) == planes.end()) sobran.push_back(uid);
    for (const auto& uid : sobran) detener(uid);

    const auto ahora = Reloj::actual().monotono();
    for (const auto& [uid, plan] : planes) {
        if (auto it = motores_.find(uid); it != motores_.end()) {
            it->second->aplicar(plan.apps, {});
            continue;
        }
        if (auto caida = caidas_.find(uid);
            caida != caidas_.end() && ahora - caida->second < Reloj::aDuracion(kEsperaTrasCaida))
            continue;
        auto motor = MotorDeAudio::crear(false);
        if (motor->hueco() < 0) continue;  // all eight slots taken: the next plan tries again
        motor->aplicar(plan.apps, {});
        if (empujar) empujar(uid, *motor);
        motores_[uid] = motor;
        // The start result does nothing once the set is gone.
        QPointer<RutasDeSalida> debil(this);
        std::weak_ptr<MotorDeAudio> debilMotor = motor;
        motor->encender(plan.aparato, kTopeDeArranque,
                        [debil, debilMotor, uid = uid](const MotorDeAudio::Resultado& resultado) {
                            if (debil) debil->alEncender(uid, debilMotor.lock(), resultado);
                        });
    }
}

void RutasDeSalida::alEncender(const std::string& uid, const std::shared_ptr<MotorDeAudio>& motor,
                               const MotorDeAudio::Resultado& resultado) {
    // A start cut short by the program's own end is no failure.
    if (!resultado || MotorDeAudio::saliendo()) return;
    const std::string descripcion = resultado->descripcion();
    Sonda::anotar("ruta " + uid + " no encendió: " + descripcion);
    Informes::anotar("una ruta no encendió", {{"falla", primeraLineaConTexto(descripcion)}});
    caidas_[uid] = Reloj::actual().monotono();
    if (auto it = motores_.find(uid); motor && it != motores_.end() && it->second == motor) soltar(uid);
    if (alCaer) alCaer();
}

void RutasDeSalida::soltar(const std::string& uid) { detener(uid); }

void RutasDeSalida::soltarTodas() {
    std::vector<std::string> uids;
    for (const auto& [uid, motor] : motores_) uids.push_back(uid);
    for (const auto& uid : uids) detener(uid);
}

void RutasDeSalida::detener(const std::string& uid) {
    auto it = motores_.find(uid);
    if (it == motores_.end()) return;
    auto motor = std::move(it->second);
    motores_.erase(it);
    // Its slot is free again only once its objects are gone.
    motor->apagarEnFila([motor] {
        if (!motor->principal()) motor->devolverHueco();
    });
}

}  // namespace zunar
