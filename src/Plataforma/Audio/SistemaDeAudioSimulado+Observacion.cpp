// What tests observe of the simulated system: the objects alive and asked for, the sinks' sound
// and its WAV files, the procedures' calls, the program's own objects and the clock.
#include <sndfile.h>

#include <algorithm>

#include "Plataforma/Audio/SistemaDeAudioSimulado+Interno.h"

namespace zunar {

namespace {

// The shared pointer keeps the device's state, and with it the ring that anillo points into, alive
// after candado is released. The rings can then be read without the lock even if the device is
// removed meanwhile.
struct Fuente {
    std::shared_ptr<EstadoDeAparato> estado;
    Anillo* anillo = nullptr;
    double muestreo = 48000;
};

// An aggregate has no sound of its own here, so it is replaced by its main device. An unknown id,
// or an aggregate whose main device is gone, gives an empty Fuente that callers must test for.
Fuente fuenteDe(Sim::Impl& m, IdDeObjeto aparato) {
    std::lock_guard<std::mutex> guarda(m.candado);
    auto* a = m.aparato(aparato);
    if (a && a->esAgregado) a = m.aparato(a->maestro);
    if (!a) return {};
    // Outputs win over inputs: a device with both gives its sink, and an input-only device gives
    // what it heard. With neither, the ring is null but estado is still set, so
    // cuadrosRenderizados keeps working.
    Anillo* anillo = a->estado->sumidero ? a->estado->sumidero.get() : a->estado->oido.get();
    return {a->estado, anillo, a->desc.muestreo};
}

}  // namespace

std::vector<float> SistemaDeAudioSimulado::sumidero(IdDeObjeto aparato, std::size_t cuadros) const {
    const Fuente f = fuenteDe(*impl_, aparato);
    if (!f.anillo) return {};
    return f.anillo->ultimos(cuadros);
}

std::uint64_t SistemaDeAudioSimulado::cuadrosRenderizados(IdDeObjeto aparato) const {
    const Fuente f = fuenteDe(*impl_, aparato);
    return f.estado ? f.estado->muestra.load() : 0;
}

bool SistemaDeAudioSimulado::escribirWav(IdDeObjeto aparato, const std::filesystem::path& ruta,
                                         std::string* error) const {
    const Fuente f = fuenteDe(*impl_, aparato);
    if (!f.anillo) {
        if (error) *error = "no hay tal aparato";
        return false;
    }
    // The cast yields the largest size_t, which asks for everything the ring still holds.
    const std::vector<float> datos = f.anillo->ultimos(static_cast<std::size_t>(-1));
    SF_INFO info{};
    info.samplerate = static_cast<int>(std::lround(f.muestreo));
    info.channels = f.anillo->canales();
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* archivo = sf_open(ruta.c_str(), SFM_WRITE, &info);
    if (archivo == nullptr) {
        // With no handle to ask, the null argument makes libsndfile report why the last open
        // failed.
        if (error) *error = sf_strerror(nullptr);
        return false;
    }
    // The samples are interleaved, so 96000 of them on 2 channels make 48000 frames.
    const sf_count_t cuadros = static_cast<sf_count_t>(datos.size() / static_cast<std::size_t>(info.channels));
    const sf_count_t escritos = sf_writef_float(archivo, datos.data(), cuadros);
    // The file is closed before either result is checked, so the handle is released after a short
    // write too, and an error while closing counts as a failure.
    const int cierre = sf_close(archivo);
    if (escritos != cuadros || cierre != 0) {
        if (error) *error = "no se pudo escribir todo";
        return false;
    }
    return true;
}

// An unknown procedure gives 0, the same as one that was never called.
std::uint64_t SistemaDeAudioSimulado::llamadasDe(IdDeProcedimiento id) const {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    auto it = impl_->procs.find(id);
    return it == impl_->procs.end() ? 0 : it->second.estado->llamadas.load();
}

int SistemaDeAudioSimulado::tapsVivos() const {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    return static_cast<int>(impl_->taps.size());
}

int SistemaDeAudioSimulado::agregadosVivos() const {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    // Aggregates share the map with the real devices, so they must be picked out by their flag.
    return static_cast<int>(std::count_if(impl_->aparatos.begin(), impl_->aparatos.end(),
                                          [](const auto& par) { return par.second.esAgregado; }));
}

int SistemaDeAudioSimulado::procedimientosVivos() const {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    return static_cast<int>(impl_->procs.size());
}

int SistemaDeAudioSimulado::procedimientosEnMarcha() const {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    return static_cast<int>(
        std::count_if(impl_->procs.begin(), impl_->procs.end(), [](const auto& par) { return par.second.enMarcha; }));
}

std::vector<SistemaDeAudio::DescripcionDeTap> SistemaDeAudioSimulado::tapsPedidos() const {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    return impl_->tapsPedidos;
}

std::vector<SistemaDeAudio::DescripcionDeAgregado> SistemaDeAudioSimulado::agregadosPedidos() const {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    return impl_->agregadosPedidos;
}

SistemaDeAudio::IdDeObjeto SistemaDeAudioSimulado::aparatoDeUID(const std::string& uid) const {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    auto* a = impl_->aparatoPorUID(uid);
    return a ? a->id : 0;
}

SistemaDeAudio::IdDeObjeto SistemaDeAudioSimulado::procesoDePid(std::int32_t pid) const {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    // The program itself is not looked up in procesos. Its object may still be 0 if it has not
    // been created yet.
    if (pid == impl_->pid) return impl_->objetoPropio;
    for (const auto& p : impl_->procesos)
        if (p.id != 0 && p.desc.pid == pid) return p.id;
    return 0;
}

// An empty result means no such player, while false means a player that is paused.
std::optional<bool> SistemaDeAudioSimulado::reproductorSonando(std::int32_t pid) const {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    for (const auto& p : impl_->procesos)
        if (p.id != 0 && p.desc.pid == pid && p.desc.reproductor) return p.desc.reproduciendo;
    return std::nullopt;
}

bool SistemaDeAudioSimulado::mandarAlReproductor(std::int32_t pid, bool reproducir) {
    // This tests for an empty optional, not for silence, so a paused player still takes the order.
    // No lock is held here because both lookups take candado themselves.
    if (!reproductorSonando(pid)) return false;
    return fijarReproduciendo(procesoDePid(pid), reproducir);
}

SistemaDeAudio::IdDeObjeto SistemaDeAudioSimulado::objetoPropio() const {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    return impl_->objetoPropio;
}

SistemaDeAudioSimulado::Reloj SistemaDeAudioSimulado::reloj() const { return impl_->reloj; }

}  // namespace zunar
