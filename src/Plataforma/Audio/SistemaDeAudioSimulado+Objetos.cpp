// The simulated system's taps, aggregates and IO procedures, their changes in place, and the
// whole-system operations (the cycle size, a stalled device, the service restart).
#include "Plataforma/Audio/SistemaDeAudioSimulado+Interno.h"

#include <algorithm>

namespace zunar {

// The program's own process object changed what it plays or records.
static void avisarPropio(Sim::Impl& m, Sim::Impl::Avisos& avisos) {
    // All four notices go out together, whichever side changed, so a listener has to read the
    // values again to learn what is different. The callers check that objetoPropio is not 0 and
    // compare aparatosPropios() from before and after their change.
    avisos.push_back({m.objetoPropio, {codigo("piro")}});
    avisos.push_back({m.objetoPropio, {codigo("piri")}});
    avisos.push_back({m.objetoPropio, {codigo("pdv#"), SistemaDeAudio::alcanceSalida}});
    avisos.push_back({m.objetoPropio, {codigo("pdv#"), SistemaDeAudio::alcanceEntrada}});
}

// --- taps -------------------------------------------------------------------------------------

SistemaDeAudio::Estado SistemaDeAudioSimulado::crearTap(const DescripcionDeTap& descripcion, IdDeObjeto& tap) {
    // A request ended by an injected failure is still recorded, so tapsPedidos lists what was
    // asked for and not only what was created. This path returns before cambiar, hence its own
    // lock.
    if (auto e = impl_->puntoDeFalla(Operacion::crearTap, 0, 0)) {
        std::lock_guard<std::mutex> guarda(impl_->candado);
        impl_->tapsPedidos.push_back(descripcion);
        return *e;
    }
    return impl_->cambiar([&](Impl::Avisos& avisos) -> Estado {
        auto& m = *impl_;
        m.tapsPedidos.push_back(descripcion);
        // Anything but concedido, sinDecidir included, ends in nope. This comes before the process
        // list is looked at, so a refused permission hides a bad process id.
        if (m.resolver(QuePermiso::capturaDeAudio) != Permiso::concedido) return nope;
        if (!descripcion.exclusiva) {
            // 0 is tested on its own because objetoPropio is 0 while the program has no process
            // object, and the comparison with it would then let 0 through. The list of an
            // exclusive tap is not checked at all.
            for (IdDeObjeto p : descripcion.procesos)
                if (p == 0 || (p != m.objetoPropio && !m.procesoPorObjeto(p))) return objetoMalo;
        }
        Impl::TapSim t;
        t.desc = descripcion;
        if (t.desc.uuid.empty()) t.desc.uuid = nuevoUUID();
        // Aggregates refer to taps by uuid, so two taps may not share one. An empty uuid has just
        // been replaced by a new one and the caller can read it back with leerDescripcionDeTap.
        if (m.tapPorUUID(t.desc.uuid)) return nope;
        t.id = m.nuevoId();
        const Impl::AparatoSim* a = descripcion.aparatoUID ? m.aparatoPorUID(*descripcion.aparatoUID) : nullptr;
        // A UID that matches no device is not an error: the tap takes its rate from the default
        // output, just as when no UID is given.
        if (!a) a = m.aparato(m.salidaPredeterminada);
        // An aggregate stands for its main device. One step is enough, since crearAgregado refuses
        // aggregates as subdevices. If no device is left after this, the rate is 48000.
        if (a && a->esAgregado) a = m.aparato(a->maestro);
        const std::uint32_t canales = descripcion.mono ? 1 : 2;
        t.formato.muestreo = a ? a->desc.muestreo : 48000.0;
        t.formato.banderas = 1 | 8;  // float, packed
        t.formato.canalesPorCuadro = canales;
        // Four bytes per float sample, with the channels interleaved: a stereo tap has 8 bytes per
        // frame and a mono one 4. A packet is one frame, so both sizes are equal.
        t.formato.bytesPorCuadro = 4 * canales;
        t.formato.bytesPorPaquete = 4 * canales;
        t.estado = std::make_shared<EstadoDeTap>();
        // Written only once every check has passed; a refused call leaves the caller's variable as
        // it was.
        tap = t.id;
        m.taps.emplace(t.id, std::move(t));
        avisos.push_back({objetoDelSistema, {codigo("tps#")}});
        return ok;
    });
}

SistemaDeAudio::Estado SistemaDeAudioSimulado::destruirTap(IdDeObjeto tap) {
    if (auto e = impl_->puntoDeFalla(Operacion::destruirTap, tap, 0)) return *e;
    return impl_->cambiar([&](Impl::Avisos& avisos) -> Estado {
        // Aggregates that list this tap are not touched here: their tapsUUID and their input count
        // stay as they are until cambiarTapsDelAgregado replaces them.
        if (impl_->taps.erase(tap) == 0) return objetoMalo;
        avisos.push_back({objetoDelSistema, {codigo("tps#")}});
        return ok;
    });
}

SistemaDeAudio::Estado SistemaDeAudioSimulado::leerDescripcionDeTap(IdDeObjeto tap, DescripcionDeTap& descripcion) {
    if (auto e = impl_->puntoDeFalla(Operacion::leer, tap, codigo("tdsc"))) return *e;
    std::lock_guard<std::mutex> guarda(impl_->candado);
    auto it = impl_->taps.find(tap);
    if (it == impl_->taps.end()) return objetoMalo;
    // This is the stored description, with the uuid the tap ended up with and the process list
    // last set by cambiarProcesosDelTap.
    descripcion = it->second.desc;
    return ok;
}

// --- aggregates ---------------------------------------------------------------------------------

SistemaDeAudio::Estado SistemaDeAudioSimulado::crearAgregado(const DescripcionDeAgregado& d, IdDeObjeto& agregado) {
    if (auto e = impl_->puntoDeFalla(Operacion::crearAgregado, 0, 0)) {
        std::lock_guard<std::mutex> guarda(impl_->candado);
        impl_->agregadosPedidos.push_back(d);
        return *e;
    }
    return impl_->cambiar([&](Impl::Avisos& avisos) -> Estado {
        auto& m = *impl_;
        m.agregadosPedidos.push_back(d);
        // Everything is validated before anything is stored. A malformed description or a UID
        // already in use gives nope, an unusable subdevice or main device aparatoMalo, and an
        // unknown tap objetoMalo.
        if (!d.is_object()) return nope;
        const auto uid = d.find("uid");
        if (uid == d.end() || !uid->is_string() || uid->get<std::string>().empty()) return nope;
        if (m.aparatoPorUID(uid->get<std::string>())) return nope;
        std::vector<IdDeObjeto> subaparatos;
        if (auto s = d.find("subdevices"); s != d.end()) {
            if (!s->is_array()) return nope;
            for (const auto& sub : *s) {
                if (!sub.is_object() || !sub.contains("uid") || !sub["uid"].is_string()) return nope;
                auto* a = m.aparatoPorUID(sub["uid"].get<std::string>());
                // Aggregates cannot be nested, which keeps every maestro a plain device.
                if (!a || a->esAgregado) return aparatoMalo;
                subaparatos.push_back(a->id);
            }
        }
        const auto maestro = d.find("master");
        if (maestro == d.end() || !maestro->is_string()) return aparatoMalo;
        auto* principal = m.aparatoPorUID(maestro->get<std::string>());
        // The main device must be among the subdevices, so a missing or empty "subdevices" list
        // always ends here with aparatoMalo.
        if (!principal || std::find(subaparatos.begin(), subaparatos.end(), principal->id) == subaparatos.end())
            return aparatoMalo;
        std::vector<std::string> uuids;
        if (auto t = d.find("taps"); t != d.end()) {
            if (!t->is_array()) return nope;
            for (const auto& sub : *t) {
                if (!sub.is_object() || !sub.contains("uid") || !sub["uid"].is_string()) return nope;
                const auto uuid = sub["uid"].get<std::string>();
                if (!m.tapPorUUID(uuid)) return objetoMalo;
                // Order and repetitions are kept; a uuid listed twice also counts twice in the
                // input channels below.
                uuids.push_back(uuid);
            }
        }
        Impl::AparatoSim a;
        a.id = m.nuevoId();
        a.esAgregado = true;
        a.maestro = principal->id;
        a.tapsUUID = std::move(uuids);
        a.desc.uid = uid->get<std::string>();
        if (auto n = d.find("name"); n != d.end() && n->is_string()) a.desc.nombre = n->get<std::string>();
        // Accepts true or any number other than 0. A value of another type is ignored, as with
        // "name", and does not make the call fail.
        if (auto p = d.find("private"); p != d.end() && (p->is_boolean() || p->is_number()))
            a.privado = p->is_boolean() ? p->get<bool>() : p->get<double>() != 0;
        a.desc.transporte = codigo("grup");
        // Outputs come from the main device alone and inputs from the taps alone; channels of the
        // other subdevices are not added. A two-channel main device with a stereo and a mono tap
        // gives 2 outputs and 3 inputs.
        a.desc.salidas = principal->desc.salidas;
        a.desc.entradas = 0;
        for (const auto& uuid : a.tapsUUID)
            a.desc.entradas += static_cast<int>(m.tapPorUUID(uuid)->formato.canalesPorCuadro);
        a.desc.muestreo = principal->desc.muestreo;
        // Both lists are emptied together, as for "volumen": null in a world file: an aggregate
        // has no volume element.
        a.desc.elementosDeVolumen.clear();
        a.desc.volumenes.clear();
        a.estado = std::make_shared<EstadoDeAparato>();
        agregado = a.id;
        m.aparatos.emplace(a.id, std::move(a));
        avisos.push_back({objetoDelSistema, {codigo("dev#")}});
        return ok;
    });
}

SistemaDeAudio::Estado SistemaDeAudioSimulado::destruirAgregado(IdDeObjeto agregado) {
    if (auto e = impl_->puntoDeFalla(Operacion::destruirAgregado, agregado, 0)) return *e;
    return impl_->cambiar([&](Impl::Avisos& avisos) -> Estado {
        auto& m = *impl_;
        auto* a = m.aparato(agregado);
        if (!a) return objetoMalo;
        if (!a->esAgregado) return aparatoMalo;
        // Taken before the procedures are erased; afterwards the comparison below could no longer
        // tell that the program had been using this device.
        const auto antes = m.aparatosPropios();
        // Its IO procedures go with it.
        for (auto it = m.procs.begin(); it != m.procs.end();)
            it = it->second.aparato == agregado ? m.procs.erase(it) : std::next(it);
        m.aparatos.erase(agregado);
        avisos.push_back({objetoDelSistema, {codigo("dev#")}});
        if (m.objetoPropio != 0 && antes != m.aparatosPropios()) {
            avisarPropio(m, avisos);
        }
        // Runs after the erase, so the defaults are chosen among the devices that remain.
        m.elegirPredeterminadas(avisos);
        return ok;
    });
}

// --- changes in place ---------------------------------------------------------------------------

SistemaDeAudio::Estado Sim::Impl::cambiarProcesosDelTap(IdDeObjeto tap, const std::vector<IdDeObjeto>& procesos) {
    auto& m = *this;
    return cambiar([&](Impl::Avisos& avisos) -> Estado {
        auto it = m.taps.find(tap);
        if (it == m.taps.end()) return objetoMalo;
        // Same rule as in crearTap. The new list replaces the old one whole, and a bad id returns
        // before the assignment, leaving the tap unchanged.
        if (!it->second.desc.exclusiva) {
            for (IdDeObjeto p : procesos)
                if (p == 0 || (p != m.objetoPropio && !m.procesoPorObjeto(p))) return objetoMalo;
        }
        it->second.desc.procesos = procesos;
        avisos.push_back({tap, {codigo("tprc")}});
        return ok;
    });
}

SistemaDeAudio::Estado Sim::Impl::cambiarTapsDelAgregado(IdDeObjeto agregado, const std::vector<std::string>& uuids) {
    auto& m = *this;
    return cambiar([&](Impl::Avisos& avisos) -> Estado {
        auto* a = m.aparato(agregado);
        if (!a) return objetoMalo;
        if (!a->esAgregado) return aparatoMalo;
        int entradas = 0;
        // The channels are added up in a local while every uuid is checked, so an unknown tap
        // leaves the aggregate as it was. An empty list is valid and gives 0 inputs.
        for (const auto& uuid : uuids) {
            const auto* t = m.tapPorUUID(uuid);
            if (!t) return objetoMalo;
            entradas += static_cast<int>(t->formato.canalesPorCuadro);
        }
        a->tapsUUID = uuids;
        a->desc.entradas = entradas;
        avisos.push_back({agregado, {codigo("tap#")}});
        // Only the input scope is announced, because the outputs still follow the main device.
        avisos.push_back({agregado, {codigo("slay"), alcanceEntrada}});
        return ok;
    });
}

// --- IO procedures ------------------------------------------------------------------------------

SistemaDeAudio::Estado SistemaDeAudioSimulado::crearProcedimiento(IdDeObjeto aparato, ProcedimientoES procedimiento,
                                                                  IdDeProcedimiento& id) {
    if (auto e = impl_->puntoDeFalla(Operacion::crearProcedimiento, aparato, 0)) return *e;
    return impl_->cambiar([&](Impl::Avisos& avisos) -> Estado {
        auto& m = *impl_;
        // An id that exists but is not a device gives aparatoMalo; one that matches nothing gives
        // objetoMalo.
        if (!m.aparato(aparato)) return m.existe(aparato) ? aparatoMalo : objetoMalo;
        if (!procedimiento) return nope;
        // Placed after the checks, so a refused call does not bring the program's process object
        // into being.
        m.asegurarObjetoPropio(avisos);
        Impl::ProcSim p;
        // reiniciar empties procs without resetting this counter, so an id from before a restart
        // does not match a newer procedure.
        p.id = m.siguienteProc++;
        p.aparato = aparato;
        p.bloque = std::make_shared<const ProcedimientoES>(std::move(procedimiento));
        p.estado = std::make_shared<EstadoDeProcedimiento>();
        id = p.id;
        m.procs.emplace(p.id, std::move(p));
        return ok;
    });
}

namespace {

// Starts or stops one procedure; notices about the program's own playing state go with it.
SistemaDeAudio::Estado ponerEnMarcha(Sim::Impl& m, IdDeObjeto aparato, SistemaDeAudio::IdDeProcedimiento id,
                                     bool enMarcha, Sim::Impl::Avisos& avisos) {
    if (!m.aparato(aparato)) return m.existe(aparato) ? SistemaDeAudio::aparatoMalo : SistemaDeAudio::objetoMalo;
    auto it = m.procs.find(id);
    // A valid procedure id used with a device other than its own is refused too.
    if (it == m.procs.end() || it->second.aparato != aparato) return SistemaDeAudio::nope;
    if (enMarcha) {
        auto* a = m.aparato(aparato);
        // Needed only for starting: a procedure can still be stopped or destroyed when the
        // aggregate's main device is gone.
        if (a->esAgregado && !m.aparato(a->maestro)) return SistemaDeAudio::aparatoMalo;
    }
    const auto antes = m.aparatosPropios();
    it->second.enMarcha = enMarcha;
    // Starting a procedure that already runs, or stopping a stopped one, leaves the list equal and
    // succeeds without notices.
    if (m.objetoPropio != 0 && antes != m.aparatosPropios()) {
        avisarPropio(m, avisos);
    }
    return SistemaDeAudio::ok;
}

}  // namespace

SistemaDeAudio::Estado SistemaDeAudioSimulado::arrancar(IdDeObjeto aparato, IdDeProcedimiento id) {
    if (auto e = impl_->puntoDeFalla(Operacion::arrancar, aparato, 0)) return *e;
    return impl_->cambiar([&](Impl::Avisos& avisos) { return ponerEnMarcha(*impl_, aparato, id, true, avisos); });
}

SistemaDeAudio::Estado SistemaDeAudioSimulado::parar(IdDeObjeto aparato, IdDeProcedimiento id) {
    if (auto e = impl_->puntoDeFalla(Operacion::parar, aparato, 0)) return *e;
    return impl_->cambiar([&](Impl::Avisos& avisos) { return ponerEnMarcha(*impl_, aparato, id, false, avisos); });
}

SistemaDeAudio::Estado SistemaDeAudioSimulado::destruirProcedimiento(IdDeObjeto aparato, IdDeProcedimiento id) {
    if (auto e = impl_->puntoDeFalla(Operacion::destruirProcedimiento, aparato, 0)) return *e;
    return impl_->cambiar([&](Impl::Avisos& avisos) -> Estado {
        auto& m = *impl_;
        // Stopping first reuses the checks on device and owner and sends the notices about the
        // program's playing state. If it fails, the procedure is kept.
        const Estado e = ponerEnMarcha(m, aparato, id, false, avisos);
        if (e != ok) return e;
        m.procs.erase(id);
        return ok;
    });
}

// --- whole-system operations ----------------------------------------------------------------

void SistemaDeAudioSimulado::fijarCuadrosPorCiclo(std::uint32_t cuadros) {
    impl_->cambiar([&](Impl::Avisos& avisos) {
        // Out-of-range sizes are clamped, not refused: 100 becomes 128 and 10000 becomes 8192.
        impl_->cuadrosPorCiclo = std::clamp(cuadros, cuadrosMinimos, cuadrosMaximos);
        for (auto& [id, a] : impl_->aparatos) {
            // 0 means the world's size, so a device's own "cuadros" is dropped and all of them
            // follow the new value.
            a.desc.cuadros = 0;
            avisos.push_back({id, {codigo("fsiz")}});
        }
    });
}

void SistemaDeAudioSimulado::atascar(IdDeObjeto aparato, bool atascado) {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    // An unknown id is ignored.
    if (auto* a = impl_->aparato(aparato)) a->estado->atascado.store(atascado);
}

SistemaDeAudio::Estado SistemaDeAudioSimulado::reiniciarServicio() {
    reiniciar();
    return ok;
}

void SistemaDeAudioSimulado::reiniciar() {
    // Everything goes first, so a released call finds nothing left to act on.
    impl_->cambiar([&](Impl::Avisos& avisos) {
        auto& m = *impl_;
        // These flags are read before the clearing below, which would otherwise leave nothing to
        // tell which notices are due.
        const bool sonaba = !m.aparatosPropios().empty();
        const bool habiaTaps = !m.taps.empty();
        bool habiaAgregados = false;
        m.procs.clear();
        m.taps.clear();
        for (auto it = m.aparatos.begin(); it != m.aparatos.end();) {
            if (it->second.esAgregado) {
                habiaAgregados = true;
                it = m.aparatos.erase(it);
            } else {
                // Real devices survive the restart with their settings; only their stall is
                // lifted.
                it->second.estado->atascado.store(false);
                ++it;
            }
        }
        if (habiaAgregados) avisos.push_back({objetoDelSistema, {codigo("dev#")}});
        if (habiaTaps) avisos.push_back({objetoDelSistema, {codigo("tps#")}});
        if (sonaba && m.objetoPropio != 0) {
            avisarPropio(m, avisos);
        }
        m.elegirPredeterminadas(avisos);
    });
    // Has to stay after the change above: a start that reaches ponerEnMarcha from here on no
    // longer finds its procedure and fails instead of running it.
    impl_->soltar();
}

}  // namespace zunar
