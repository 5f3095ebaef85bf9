// The simulated system's faults: failures and hangs injected into its operations, and property
// values set, replaced or removed by hand.
#include "Plataforma/Audio/SistemaDeAudioSimulado+Interno.h"

#include <algorithm>

namespace zunar {

// Makes operations hang or fail on demand and overrides single property values. An operation
// passing through `puntoDeFalla` first waits if it is hung, then takes the status of the first
// matching fault, if there is one. Hangs and faults live under `candadoDeFallas`, overrides under
// the model lock `candado`.
std::optional<Estado> Sim::Impl::puntoDeFalla(Operacion operacion, IdDeObjeto objeto, std::uint32_t selector) {
    std::unique_lock<std::mutex> guarda(candadoDeFallas);
    if (colgadas.count(operacion)) {
        // Waiting on the release count rather than on `colgadas` lets a caller go even if `colgar`
        // hangs the operation again at once: it entered at 3, `soltar` made it 4, so it leaves.
        const std::uint64_t antes = soltadas;
        ++colgados;
        soltado.wait(guarda, [&] { return soltadas != antes; });
        --colgados;
    }
    for (auto it = fallas.begin(); it != fallas.end(); ++it) {
        if (it->operacion != operacion) continue;
        if (it->objeto != 0 && it->objeto != objeto) continue;
        if (it->selector != 0 && it->selector != selector) continue;
        const Estado e = it->estado;
        // With `veces` 2 the fault hits twice and is then erased; a negative count never runs
        // down. The status is copied out beforehand because erasing destroys the entry.
        if (it->veces > 0 && --it->veces == 0) fallas.erase(it);
        return e;
    }
    return std::nullopt;
}

void Sim::Impl::soltar() {
    {
        std::lock_guard<std::mutex> guarda(candadoDeFallas);
        colgadas.clear();
        ++soltadas;
    }
    soltado.notify_all();
}

void SistemaDeAudioSimulado::inyectar(const Falla& falla) {
    Falla f = falla;
    // An unknown uid becomes an id meant to match nothing, since 0 would match every object.
    if (!f.uid.empty()) f.objeto = aparatoDeUID(f.uid) != 0 ? aparatoDeUID(f.uid) : 0xFFFFFFFFu;
    std::lock_guard<std::mutex> guarda(impl_->candadoDeFallas);
    if (f.veces != 0) impl_->fallas.push_back(f);
}

void SistemaDeAudioSimulado::quitarFallas() {
    std::lock_guard<std::mutex> guarda(impl_->candadoDeFallas);
    impl_->fallas.clear();
}

void SistemaDeAudioSimulado::colgar(Operacion operacion) {
    std::lock_guard<std::mutex> guarda(impl_->candadoDeFallas);
    impl_->colgadas.insert(operacion);
}

void SistemaDeAudioSimulado::soltar() { impl_->soltar(); }

int SistemaDeAudioSimulado::colgados() const { return impl_->colgados.load(); }

void SistemaDeAudioSimulado::fijarPropiedad(IdDeObjeto objeto, const Direccion& direccion,
                                            std::vector<std::uint8_t> bytes) {
    Impl::Avisos avisos{{objeto, direccion}};
    {
        std::lock_guard<std::mutex> guarda(impl_->candado);
        Valor v;
        v.bytes = std::move(bytes);
        impl_->reemplazos[{objeto, direccion}] = std::move(v);
    }
    impl_->despachar(avisos);
}

void SistemaDeAudioSimulado::fijarTexto(IdDeObjeto objeto, const Direccion& direccion, Texto texto) {
    Impl::Avisos avisos{{objeto, direccion}};
    {
        std::lock_guard<std::mutex> guarda(impl_->candado);
        Valor v;
        v.esTexto = true;
        v.texto = std::move(texto);
        impl_->reemplazos[{objeto, direccion}] = std::move(v);
    }
    impl_->despachar(avisos);
}

void SistemaDeAudioSimulado::quitarPropiedad(IdDeObjeto objeto, const Direccion& direccion) {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    // The key stays in the map with an empty value, marking the property as removed; erasing the
    // key would drop the override instead, as restaurarPropiedades does for all of them.
    impl_->reemplazos[{objeto, direccion}] = std::nullopt;
}

void SistemaDeAudioSimulado::restaurarPropiedades() {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    impl_->reemplazos.clear();
}

}  // namespace zunar
