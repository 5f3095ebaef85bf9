/*
 * Decides which processes get a tap of their own and at what gain, then hands that mix to the
 * engines. A pass filters the processes by age, works out who is exempt from the lowering during a
 * call, and sorts the rest into four groups whose order is also their priority for the limited
 * taps. Processes routed to another output are taken out of the main mix. The pass ends by giving
 * each process its loudness-matching target.
 */
#include <algorithm>
#include <cmath>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"

namespace zunar {

namespace {

// Both limits sit just under 1 so that a ramp or slider ending at 0.9995, say, counts as full.
constexpr double kSinBajar = 0.999;
constexpr double kNivelPleno = 0.995;

}  // namespace

// Keys that a call must not lower: the user's list, the call itself, whatever is recording, and
// the sibling processes of the call's meeting entry.
std::set<std::string> Sistema::clavesExentas() const {
    const auto lista = almacen_.noBajarEnLlamada();
    std::set<std::string> r(lista.begin(), lista.end());
    // A meeting found by its sound alone does not record: its application is the call all the
    // same, with every process of the same meeting entry.
    const auto llamada = procesos_->enLlamada();
    const auto entrada = llamada ? entradaDeReunion(llamada->paquete) : std::nullopt;
    if (llamada) r.insert(llamada->clave());
    // The test on entrada is needed: two empty optionals compare equal, so without it a call with
    // no meeting entry would exempt every process that has none either.
    for (const auto& p : procesos_->todos())
        if (p.grabando || (entrada && entradaDeReunion(p.paquete) == entrada)) r.insert(p.clave());
    return r;
}

float Sistema::factorDe(const std::string& clave, const std::set<std::string>& exentas) const {
    if (exentas.count(clave) || factorDeLlamada_ >= kSinBajar) return 1.0f;
    return static_cast<float>(factorDeLlamada_);
}

// Returns the processes that may be tapped now. One that already has a tap, or was there in the
// first non-empty list seen, passes at once; a newer one must have been playing or recording for
// kEdadParaTap seconds and still be alive.
std::vector<ProcesosDeAudio::Proceso> Sistema::procesosConEdadParaTap() {
    const Instante ya = ahora();
    const auto& todos = procesos_->todos();
    std::set<IdDeObjeto> ids;
    for (const auto& p : todos) ids.insert(p.id);
    if (!presentesAlArrancar_ && !ids.empty()) presentesAlArrancar_ = ids;
    std::erase_if(sonandoDesde_, [&](const auto& e) { return !ids.count(e.first); });
    for (const auto& p : todos) {
        // try_emplace keeps the first time, so the age counts from the start of the sound. A stop
        // erases it and the next sound starts from zero.
        if (p.reproduciendo || p.grabando)
            sonandoDesde_.try_emplace(p.id, ya);
        else
            sonandoDesde_.erase(p.id);
    }
    const auto tapados = motor_->objetosConTap();
    const std::set<IdDeObjeto> conTap(tapados.begin(), tapados.end());

    auto& audio = SistemaDeAudio::actual();
    std::vector<ProcesosDeAudio::Proceso> candidatos;
    bool hayJovenes = false;
    for (const auto& p : todos) {
        if (conTap.count(p.id) || presentesAlArrancar_->count(p.id)) {
            candidatos.push_back(p);
            continue;
        }
        auto desde = sonandoDesde_.find(p.id);
        if (desde == sonandoDesde_.end() || p.pid <= 0 || !audio.estaVivo(p.pid)) continue;
        if (segundos(desde->second, ya) >= kEdadParaTap)
            candidatos.push_back(p);
        else
            hayJovenes = true;
    }
    // A young process may cause no further event when it comes of age, so one timer repeats the
    // mix. The id doubles as the pending mark: it is cleared before aplicarMezcla, which can then
    // arm another if someone is still too young.
    if (hayJovenes && revisionDeJovenes_ == 0) {
        QPointer<Sistema> debil(this);
        revisionDeJovenes_ = Reloj::actual().unaVez(kRevisionDeJovenes, [debil] {
            if (!debil) return;
            debil->revisionDeJovenes_ = 0;
            debil->aplicarMezcla();
        });
    }
    return candidatos;
}

// Rebuilds the whole mix from the current state, so it can be called again after any change.
void Sistema::aplicarMezcla() {
    const auto& todos = procesos_->todos();
    std::set<IdDeObjeto> ids;
    for (const auto& p : todos) ids.insert(p.id);
    // Once heard, a process stays in this set until it disappears, so a pause in its sound does
    // not take its tap away.
    std::erase_if(conTapPegajoso_, [&](IdDeObjeto id) { return !ids.count(id); });
    const auto candidatos = procesosConEdadParaTap();
    for (const auto& p : candidatos)
        if (p.reproduciendo || p.grabando) conTapPegajoso_.insert(p.id);

    // A ducking left over with no call, no ramp and nothing playing.
    if (factorDeLlamada_ < kSinBajar && !enLlamadaAntes_ && rampaDeLlamada_ == 0 && procesos_->sonando().empty())
        factorDeLlamada_ = 1.0;

    const auto exentas = clavesExentas();
    const bool emparejar = almacen_.emparejar();
    const bool bajando = factorDeLlamada_ < kSinBajar;
    const auto bajada = [&](const std::string& clave) { return bajando && !exentas.count(clave); };

    Mezcla m;
    std::set<IdDeObjeto> puestos;
    for (const auto& entrada : almacen_.volumenPorApp()) {
        for (const auto& p : candidatos) {
            const std::string clave = p.clave();
            if (clave != entrada.clave) continue;
            const float d = factorDe(clave, exentas);
            // An unset fija counts as not fixed, so matching takes the application in. Its stored
            // level is then left aside and just the mute and the call's lowering apply.
            const bool participa = emparejar && entrada.fija != true;
            if (participa) {
                m.propia.push_back({p.id, entrada.silenciada ? 0.0f : d});
            } else if (entrada.silenciada) {
                m.propia.push_back({p.id, 0.0f});
            } else if (entrada.nivel < kNivelPleno) {
                // The two factors multiply: a level of 0.5 under a lowering to 0.3 gives 0.15.
                m.propia.push_back({p.id, d * static_cast<float>(entrada.nivel)});
            } else if (conTapPegajoso_.count(p.id) || bajada(clave)) {
                m.plena.push_back({p.id, d});
            } else {
                // Full level, never heard and not lowered: it needs no tap from its entry, and as
                // it is not marked as placed the groups below may still take it.
                continue;
            }
            puestos.insert(p.id);
        }
    }
    const auto reuniones = almacen_.appsDeReunion();
    for (const auto& p : candidatos) {
        if (!p.reproduciendo || puestos.count(p.id) || !ReglasDeCambio::casa(p.paquete, reuniones)) continue;
        m.reunion.push_back({p.id, factorDe(p.clave(), exentas)});
        puestos.insert(p.id);
    }
    if (emparejar)
        for (const auto& p : candidatos) {
            if (!p.reproduciendo || puestos.count(p.id)) continue;
            m.emparejada.push_back({p.id, factorDe(p.clave(), exentas)});
            puestos.insert(p.id);
        }

    const Reparto reparto = repartirPorSalida();
    const std::set<IdDeObjeto> fuera(reparto.fuera.begin(), reparto.fuera.end());
    std::vector<MotorDeAudio::AppEnLaMezcla> mezcla;
    // When the taps run out the later groups lose theirs first. Routed processes are skipped
    // before counting, so they use up no place.
    for (const auto* parte : {&m.propia, &m.reunion, &m.plena, &m.emparejada})
        for (const auto& app : *parte)
            if (!fuera.count(app.objeto) && mezcla.size() < MotorDeAudio::kTapsPorApp) mezcla.push_back(app);
    // m can be moved from only now, since the loop above reads its lists; mezcla_ likewise takes
    // its copy before the engine receives the original.
    ultimaMezcla_ = std::move(m);
    mezcla_ = mezcla;
    ultimoReparto_ = reparto;
    motor_->aplicar(std::move(mezcla), reparto.fuera);
    aplicarLasRutas(reparto);
    if (habiaReunion_) ponerElArregloDeLaJunta();
    repartirElEmparejado();
}

// Gain that brings an application to the reference loudness. With a reference of -16 and a measure
// of -20 it adds 4 dB, a gain of about 1.58; a measure of -40 would ask for 24 dB and is held to
// 12. The user's offset is added outside that limit, and still applies when there is no usable
// measure.
float Sistema::objetivoDeEmparejado(bool emparejar, double referenciaLUFS, const std::optional<bool>& fija,
                                    const std::optional<double>& desvio, std::optional<float> medida) {
    if (!emparejar || fija == true) return 1.0f;
    float total = static_cast<float>(desvio.value_or(0.0));
    if (medida && *medida > -190.0f) total += std::clamp(static_cast<float>(referenciaLUFS) - *medida, -12.0f, 12.0f);
    return std::pow(10.0f, total / 20.0f);
}

void Sistema::repartirElEmparejado() {
    const bool emparejar = almacen_.emparejar();
    const double referencia = almacen_.referenciaLUFS();
    const auto& todos = procesos_->todos();
    if (todos.empty()) return;
    const auto apps = almacen_.volumenPorApp();
    // Goes through every process, not just the tapped ones. With matching off the target is 1,
    // which undoes an earlier one.
    for (const auto& p : todos) {
        const std::string clave = p.clave();
        const auto entrada =
            std::find_if(apps.begin(), apps.end(), [&](const Almacen::VolumenDeApp& v) { return v.clave == clave; });
        std::optional<bool> fija;
        std::optional<double> desvio;
        if (entrada != apps.end()) {
            fija = entrada->fija;
            desvio = entrada->desvio;
        }
        motor_->fijarEmparejado(p.id,
                                objetivoDeEmparejado(emparejar, referencia, fija, desvio, motor_->sonoridad(p.id)));
    }
}

}  // namespace zunar
