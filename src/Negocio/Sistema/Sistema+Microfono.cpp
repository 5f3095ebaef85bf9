/*
 * Watches who is using the microphone from a queue of its own, and notices when the main thread
 * stops answering. The loop asks the audio system about once a second, writes a heartbeat line and
 * posts the result to the main thread; the answer clears a pending flag, and a flag that stays up
 * too long is reported. On the main thread the recording packages become meeting entries, and the
 * moment each one took the microphone is kept and stored so that it survives a restart.
 */
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Nucleo/CA.h"
#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/Audio/IdentidadDeApp.h"
#include "Plataforma/HiloPrincipal.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

using namespace std::chrono;

constexpr std::uint32_t kListaDeProcesos = codigo("prs#");
constexpr std::uint32_t kGrabando = codigo("piri");
constexpr std::uint32_t kPaquete = codigo("pbid");

// The stored times count from 2001-01-01 00:00:00 UTC.
constexpr sys_seconds kReferencia = sys_days{year{2001} / January / 1};
// About 126 years either side of the reference: further out the time type overflows.
constexpr double kSegundosQueCaben = 4e9;

// Reads a stored time as a number or as text. The text must be a number to its last character, so
// "12.5" is taken and "12.5s" is not; infinities, NaN and values out of range give nothing.
std::optional<double> segundosGuardados(const Preferencias::Valor& valor) {
    double s = 0;
    switch (valor.cual()) {
        case Preferencias::Valor::Cual::entero:
        case Preferencias::Valor::Cual::doble: s = *valor.comoDoble(); break;
        case Preferencias::Valor::Cual::texto: {
            const std::string& t = *valor.comoTexto();
            const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), s);
            if (t.empty() || error != std::errc() || fin != t.data() + t.size()) return std::nullopt;
            break;
        }
        default: return std::nullopt;
    }
    if (!std::isfinite(s) || std::abs(s) > kSegundosQueCaben) return std::nullopt;
    return s;
}

}  // namespace

// Packages that are recording now, without this application's own. It is called from the watcher's
// queue, so it asks the audio system directly and touches no member of Sistema. Objects that
// cannot be read or have no package are passed over.
std::set<std::string> Sistema::quienGraba() {
    auto& sistema = SistemaDeAudio::actual();
    const auto propio = sistema.identificadorPropio();
    std::set<std::string> graban;
    for (auto objeto : CA::lista(SistemaDeAudio::objetoDelSistema, {kListaDeProcesos})) {
        std::uint32_t grabando = 0;
        std::uint32_t bytes = sizeof grabando;
        if (sistema.leer(objeto, {kGrabando}, bytes, &grabando) != SistemaDeAudio::ok || grabando == 0) continue;
        const auto paquete = CA::texto(objeto, {kPaquete});
        if (!paquete || paquete->empty()) continue;
        if (propio && *paquete == *propio) continue;
        graban.insert(*paquete);
    }
    return graban;
}

void Sistema::ponerElVigiaDelMicrofono() {
    // The loop occupies its queue until it is stopped, so a second one must not be queued behind
    // it.
    if (vigiaPuesto_) return;
    vigiaPuesto_ = true;
    QPointer<Sistema> debil(this);
    Reloj& reloj = Reloj::actual();
    // The shared state is captured by value and the object through a weak pointer, so the loop
    // does not depend on Sistema staying alive.
    colaDelVigia_->encolar([debil, vigia = vigia_, &reloj, alto = altoDelVigia_.get_token()] {
        vigilarElMicrofono(debil, vigia, reloj, alto);
    });
}

void Sistema::pararElVigia() {
    // The stop request goes first: the loop ends on that token, and the queue is not free until it
    // does.
    altoDelVigia_.request_stop();
    colaDelVigia_->detener();
}

// Body of the watcher's queue. The set of recorders is read on every turn, but a new block is
// posted to the main thread just when the last one has been answered, so blocks do not pile up
// behind a stall.
void Sistema::vigilarElMicrofono(const QPointer<Sistema>& debil, const std::shared_ptr<Vigia>& v, Reloj& reloj,
                                 const std::stop_token& alto) {
    v->pendiente = false;
    v->avisado = false;
    auto inicio = reloj.monotono();
    // Empty until the first send, so it equals no set and the first turn with the system on is
    // never held back by the resting rule.
    std::optional<std::set<std::string>> enviados;
    while (!alto.stop_requested() && v->vigiaVivo.load(std::memory_order_relaxed)) {
        const auto turno = reloj.monotono();
        const auto graban = quienGraba();

        std::string linea = "vigía " + Sonda::reloj(reloj.ahora()) + " · principal " +
                            Sonda::reloj(v->ultimoMain.load(std::memory_order_relaxed)) + " · motor " +
                            (v->motorVivoParaElLatido.load(std::memory_order_relaxed) ? "sí" : "NO");
        if (v->arreglandoParaElLatido.load(std::memory_order_relaxed)) linea += " · arreglando la junta";
        linea += " · micrófono ";
        if (graban.empty()) linea += "libre";
        for (auto it = graban.begin(); it != graban.end(); ++it) linea += (it == graban.begin() ? "" : ",") + *it;
        Sonda::latir(linea);

        // Off, nothing is asked of the main thread and nothing is judged; the wait of a block
        // already on its way counts again from when the system is back on.
        if (!v->prendido.load()) {
            inicio = turno;
            reloj.dormirHasta(turno + seconds(1), alto);
            continue;
        }
        bool mandar = true;
        if (v->pendiente.load()) {
            const auto espera = duration<double>(turno - inicio).count();
            // avisado limits this to one notice per stall; the block that finally runs takes it
            // down and notes the return.
            if (espera > kSinContestar && !v->avisado.load()) {
                v->avisado = true;
                const auto n = std::to_string(static_cast<long long>(espera));
                Informes::anotar("el hilo principal no contesta", {{"segundos", n}});
                Sonda::anotar("⛔︎ el hilo principal no contesta desde hace " + n + "s");
            }
            // Read again because the main thread may have answered since the test above.
            mandar = !v->pendiente.load();
        }
        // At rest an unchanged set is sent again only after kSondeoEnReposo seconds; a change in
        // who records goes out on this same turn.
        if (mandar && v->reposando.load(std::memory_order_relaxed) && graban == enviados &&
            turno - inicio < duration_cast<steady_clock::duration>(duration<double>(kSondeoEnReposo)))
            mandar = false;
        if (mandar) {
            // Raised before posting. The other way round, the block could run first and clear it,
            // and the flag would then stay up with nothing left to lower it.
            v->pendiente = true;
            inicio = turno;
            enviados = graban;
            HiloPrincipal::encolar([debil, v, graban] {
                if (Sistema* s = debil.data()) s->alContestarAlVigia(graban);
                // Lowered even when Sistema is gone, since what it proves is that the main thread
                // is running.
                v->pendiente = false;
                if (v->avisado.exchange(false)) Sonda::anotar("✓ el hilo principal volvió");
            });
        }
        // Counted from the start of the turn: one that took 0.2 s sleeps 0.8 s, so the pace stays
        // near a second.
        reloj.dormirHasta(turno + seconds(1), alto);
    }
}

// Runs on the main thread. It leaves copies of the engine's state in atomics, so that the
// heartbeat can report them without touching the engine from the other queue.
void Sistema::alContestarAlVigia(const std::set<std::string>& graban) {
    vigia_->ultimoMain.store(Reloj::actual().ahora(), std::memory_order_relaxed);
    vigia_->motorVivoParaElLatido.store(motor_->andando(), std::memory_order_relaxed);
    vigia_->arreglandoParaElLatido.store(motor_->indiceDeLaJunta() >= 0, std::memory_order_relaxed);
    micSegunElVigia(graban);
}

void Sistema::micSegunElVigia(const std::set<std::string>& graban) {
    // Several packages of one meeting application fall into a single entry; those that match none
    // are dropped.
    std::set<std::string> entradas;
    for (const auto& paquete : graban)
        if (auto e = entradaDeReunion(paquete)) entradas.insert(*e);
    micDelVigia_ = entradas;
    aplicarLosMics(entradas);
}

void Sistema::aplicarLosMics(const std::set<std::string>& ahoraConMic) {
    const Instante ya = ahora();
    // Done once, at the first reading with somebody recording, and before the comparison below, so
    // that recovered times are already in place.
    if (!recuperado_ && !ahoraConMic.empty()) {
        recuperado_ = true;
        recuperarLosMics(ahoraConMic);
    }
    // The first reading has nothing to compare with: whoever is already recording gets no start
    // time from it, except through the recovery above.
    if (micAntes_) {
        for (const auto& e : ahoraConMic) {
            if (micAntes_->contains(e)) continue;
            micTomadoEn_[e] = ya;
            guardarLosMics();
            Sonda::anotar("⊙ " + e + " toma el micrófono");
        }
        for (const auto& e : *micAntes_) {
            if (ahoraConMic.contains(e)) continue;
            micTomadoEn_.erase(e);
            guardarLosMics();
            // The learned pauses belong to one use of the microphone, and the next starts without
            // them.
            memoriaDeApp_.erase(e);
            Sonda::anotar("⊗ " + e + " suelta el micrófono");
        }
    }
    micAntes_ = ahoraConMic;
    revisarSiCambioLaReunion();
}

// A monotonic time means nothing after a restart, so each one is stored as wall time: taken 90 s
// ago becomes the present date less 90 s. The whole map is replaced, which also removes the
// entries that were let go.
void Sistema::guardarLosMics() {
    auto& reloj = Reloj::actual();
    const auto pared = reloj.ahora();
    const auto monotono = reloj.monotono();
    Preferencias::Mapa guardado;
    for (const auto& [e, cuando] : micTomadoEn_) {
        const auto enPared = pared + duration_cast<system_clock::duration>(cuando - monotono);
        guardado.emplace(e, Preferencias::Valor(duration<double>(enPared - kReferencia).count()));
    }
    Preferencias::estandar().fijarMapa(kClaveDeLosMics, std::move(guardado));
}

// The inverse conversion, for entries that are still recording. It walks a copy, which matters
// because the save inside the loop replaces the stored map, including entries not reached yet.
void Sistema::recuperarLosMics(const std::set<std::string>& conMic) {
    const auto guardado = Preferencias::estandar().mapa(kClaveDeLosMics).value_or(Preferencias::Mapa{});
    auto& reloj = Reloj::actual();
    for (const auto& [e, valor] : guardado) {
        if (!conMic.contains(e)) continue;
        const auto s = segundosGuardados(valor);
        if (!s) continue;
        const auto enPared = kReferencia + duration_cast<system_clock::duration>(duration<double>(*s));
        micTomadoEn_[e] = reloj.monotono() + duration_cast<Instante::duration>(enPared - reloj.ahora());
        guardarLosMics();
        Sonda::anotar("⟲ " + e + " seguía con el micrófono de antes del arranque");
    }
}

// A recording browser counts even when it matches no meeting entry; any other application without
// an entry does not.
bool Sistema::micCuenta(const ProcesosDeAudio::Proceso& proceso) const {
    if (auto e = entradaDeReunion(proceso.paquete)) return micCuenta(*e);
    const auto& navegadores = ReglasDeCambio::navegadores();
    return std::any_of(navegadores.begin(), navegadores.end(),
                       [&](const std::string& n) { return IdentidadDeApp::misma(proceso.paquete, n); });
}

// Builds a stand-alone record for the first entry, in set order, that records and has a known
// start. Its id and pid are 0 because the watcher knows packages, not a particular process.
std::optional<ProcesosDeAudio::Proceso> Sistema::reunionSegunElVigia() const {
    for (const auto& e : micDelVigia_) {
        if (!micTomadoEn_.contains(e)) continue;
        ProcesosDeAudio::Proceso registro;
        registro.id = 0;
        registro.pid = 0;
        registro.paquete = e;
        registro.nombre = Almacen::nombreBonito(e);
        registro.grabando = true;
        return registro;
    }
    return std::nullopt;
}

}  // namespace zunar
