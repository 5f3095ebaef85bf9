// The simulated world changing while it runs: devices plugged in and out, processes added, ended,
// playing, recording or moved, the default devices, device volumes and rooms.
#include "Plataforma/Audio/SistemaDeAudioSimulado+Interno.h"

#include <algorithm>

namespace zunar {

// Applies changes to the simulated world, found by device uid, process object or pid. Nearly every
// change runs as a lambda inside `cambiar`, which holds the model lock, rebuilds the render graph
// and syncs the IO threads, then unlocks and sends the notices the lambda gathered. The lambdas
// therefore must not lock `candado` again or call listeners themselves. The graph is rebuilt even
// when a lambda answers false. A volume change skips the rebuild and reaches rendering through
// shared device state.
SistemaDeAudio::IdDeObjeto SistemaDeAudioSimulado::enchufar(const Aparato& aparato) {
    return impl_->cambiar([&](Impl::Avisos& avisos) {
        const IdDeObjeto id = impl_->agregarAparato(aparato, avisos);
        if (id != 0) impl_->elegirPredeterminadas(avisos);
        return id;
    });
}

bool SistemaDeAudioSimulado::desenchufar(const std::string& uid) {
    return impl_->cambiar([&](Impl::Avisos& avisos) {
        auto& m = *impl_;
        auto* a = m.aparatoPorUID(uid);
        if (!a || a->esAgregado) return false;
        // Copied first, because the erase below destroys what `a` points to.
        const IdDeObjeto id = a->id;
        m.aparatos.erase(id);
        // The map sorts by object, then address, so this half-open range takes the device's
        // overrides: for id 7, from {7, default} up to but not including {8, default}.
        m.reemplazos.erase(m.reemplazos.lower_bound({id, Direccion{}}),
                           m.reemplazos.lower_bound({id + 1, Direccion{}}));
        avisos.push_back({objetoDelSistema, {codigo("dev#")}});
        for (auto& p : m.procesos)
            if (p.id != 0 && p.desc.reproduciendo && p.desc.salida == uid)
                avisos.push_back({p.id, {codigo("pdv#"), alcanceSalida}});
        // The slots are emptied before elegirPredeterminadas runs, so neither default still names
        // the erased device.
        if (m.salidaPredeterminada == id) m.salidaPredeterminada = 0;
        if (m.entradaPredeterminada == id) m.entradaPredeterminada = 0;
        m.elegirPredeterminadas(avisos);
        return true;
    });
}

SistemaDeAudio::IdDeObjeto SistemaDeAudioSimulado::agregarProceso(const Proceso& proceso) {
    return impl_->cambiar([&](Impl::Avisos& avisos) { return impl_->agregarProceso(proceso, avisos); });
}

bool SistemaDeAudioSimulado::quitarProceso(IdDeObjeto proceso) {
    return impl_->cambiar([&](Impl::Avisos& avisos) {
        auto* p = impl_->procesoPorObjeto(proceso);
        if (!p) return false;
        // Only the audio object goes: the entry stays in `procesos` and `vivo` is left as it was.
        p->id = 0;
        avisos.push_back({objetoDelSistema, {codigo("prs#")}});
        return true;
    });
}

// Several entries may share a pid, so the loop visits them all. With two live ones, one of them
// without an object, both end but a single notice goes out; a second call finds none alive and
// answers false.
bool SistemaDeAudioSimulado::terminarProceso(std::int32_t pid) {
    return impl_->cambiar([&](Impl::Avisos& avisos) {
        bool alguno = false;
        for (auto& p : impl_->procesos) {
            if (p.desc.pid != pid || !p.desc.vivo) continue;
            alguno = true;
            p.desc.vivo = false;
            if (p.id != 0) {
                p.id = 0;
                avisos.push_back({objetoDelSistema, {codigo("prs#")}});
            }
        }
        return alguno;
    });
}

bool SistemaDeAudioSimulado::fijarReproduciendo(IdDeObjeto proceso, bool reproduciendo) {
    return impl_->cambiar([&](Impl::Avisos& avisos) {
        auto* p = impl_->procesoPorObjeto(proceso);
        if (!p) return false;
        // Setting the state it already has still answers true, but gathers no notices.
        if (p->desc.reproduciendo != reproduciendo) {
            p->desc.reproduciendo = reproduciendo;
            avisos.push_back({proceso, {codigo("piro")}});
            avisos.push_back({proceso, {codigo("pdv#"), alcanceSalida}});
        }
        return true;
    });
}

bool SistemaDeAudioSimulado::fijarGrabando(IdDeObjeto proceso, bool grabando) {
    return impl_->cambiar([&](Impl::Avisos& avisos) {
        auto* p = impl_->procesoPorObjeto(proceso);
        if (!p) return false;
        if (p->desc.grabando != grabando) {
            p->desc.grabando = grabando;
            avisos.push_back({proceso, {codigo("piri")}});
            avisos.push_back({proceso, {codigo("pdv#"), alcanceEntrada}});
        }
        return true;
    });
}

bool SistemaDeAudioSimulado::fijarSenal(IdDeObjeto proceso, const Senal& senal) {
    std::shared_ptr<const Sonido> sonido;
    // Loaded before the model lock is taken, so reading the file does not hold up other users of
    // the model. For any other signal `sonido` stays null, which clears a sound set earlier.
    if (senal.cual == Senal::Cual::archivo) sonido = cargarSonido(senal.archivo);
    return impl_->cambiar([&](Impl::Avisos&) {
        auto* p = impl_->procesoPorObjeto(proceso);
        if (!p) return false;
        p->desc.senal = senal;
        p->sonido = sonido;
        return true;
    });
}

bool SistemaDeAudioSimulado::moverProceso(IdDeObjeto proceso, const std::string& salidaUID) {
    return impl_->cambiar([&](Impl::Avisos& avisos) {
        auto* p = impl_->procesoPorObjeto(proceso);
        if (!p) return false;
        // The uid is stored unchecked, so one that matches no device is also accepted.
        p->desc.salida = salidaUID;
        avisos.push_back({proceso, {codigo("pdv#"), alcanceSalida}});
        return true;
    });
}

bool SistemaDeAudioSimulado::fijarSalidaPredeterminada(const std::string& uid) {
    IdDeObjeto id = 0;
    {
        // This lock must be released before `cambiar`, which takes the same non-recursive mutex.
        std::lock_guard<std::mutex> guarda(impl_->candado);
        auto* a = impl_->aparatoPorUID(uid);
        if (!a) return false;
        id = a->id;
    }
    // As the user would: not through the program's own write, so no injected write fault applies.
    return impl_->cambiar([&](Impl::Avisos& avisos) {
        // Looked up again by id, as the device may have been unplugged between the two locks.
        auto* a = impl_->aparato(id);
        if (!a || a->desc.salidas <= 0) return false;
        if (impl_->salidaPredeterminada != id) {
            impl_->salidaPredeterminada = id;
            avisos.push_back({objetoDelSistema, {codigo("dOut")}});
            impl_->avisarProcesosQueSiguen(avisos);
        }
        return true;
    });
}

bool SistemaDeAudioSimulado::fijarEntradaPredeterminada(const std::string& uid) {
    return impl_->cambiar([&](Impl::Avisos& avisos) {
        auto* a = impl_->aparatoPorUID(uid);
        if (!a || a->esAgregado || a->desc.entradas <= 0) return false;
        if (impl_->entradaPredeterminada != a->id) {
            impl_->entradaPredeterminada = a->id;
            avisos.push_back({objetoDelSistema, {codigo("dIn ")}});
        }
        return true;
    });
}

bool SistemaDeAudioSimulado::fijarVolumenDelAparato(const std::string& uid, std::uint32_t elemento, float volumen) {
    Impl::Avisos avisos;
    {
        std::lock_guard<std::mutex> guarda(impl_->candado);
        auto* a = impl_->aparatoPorUID(uid);
        // Only an element the device already has can be set; without the check, operator[] would
        // add a new one.
        if (!a || !a->volumen.count(elemento)) return false;
        a->volumen[elemento] = std::clamp(volumen, 0.0f, 1.0f);
        Impl::publicarVolumenOido(*a);
        avisos.push_back({a->id, {codigo("volm"), alcanceSalida, elemento}});
    }
    // Sent after the block closes, because despachar needs the model unlocked.
    impl_->despachar(avisos);
    return true;
}

// Gathers no notices: the new room reaches rendering through the graph that `cambiar` rebuilds.
bool SistemaDeAudioSimulado::fijarSala(const std::string& entradaUID, const Sala& sala) {
    return impl_->cambiar([&](Impl::Avisos&) {
        auto* a = impl_->aparatoPorUID(entradaUID);
        if (!a || a->esAgregado || a->desc.entradas <= 0) return false;
        a->desc.sala = sala;
        return true;
    });
}

}  // namespace zunar
