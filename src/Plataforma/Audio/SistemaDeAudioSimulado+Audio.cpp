// The simulated system's audio: the rings, the signals the processes play, the render graph, the
// rendering of each device and the IO threads.
#include <pthread.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>

#include "Plataforma/Audio/SistemaDeAudioSimulado+Interno.h"

namespace zunar {

namespace {

// The simulator whose audio this thread is rendering right now, if any.
thread_local const Sim::Impl* renderizandoEn = nullptr;

constexpr double dosPi = 6.283185307179586;

// Scrambles 64 bits without keeping any state, so a random value can be worked out from its index
// alone, in any order and on any thread. The constant is added first because the shifts and
// products below would turn zero into zero.
std::uint64_t mezclar(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The steady clock does not jump when the wall time is changed. Its starting point is arbitrary,
// so these values serve for differences and not as dates.
std::uint64_t nanosegundos() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Adds to destino instead of replacing it, so the caller clears it before the first source. Mono
// takes the mean of both sides: 0.4 and 0.2 add 0.3. With more than two channels, the ones past
// the second are left as they were.
void sumarEstereo(const float* estereo, std::uint32_t n, float* destino, int canales) {
    if (canales == 1) {
        for (std::uint32_t k = 0; k < n; ++k) destino[k] += 0.5f * (estereo[2 * k] + estereo[2 * k + 1]);
        return;
    }
    for (std::uint32_t k = 0; k < n; ++k) {
        destino[k * canales] += estereo[2 * k];
        destino[k * canales + 1] += estereo[2 * k + 1];
    }
}

// Adds a device-shaped buffer to a stereo one (the program's own output as taps hear it).
void sumarComoEstereo(const float* origen, std::uint32_t n, int canales, float* estereo) {
    // A mono source goes to both sides at full level. As in sumarEstereo, the target accumulates
    // and must be cleared beforehand.
    for (std::uint32_t k = 0; k < n; ++k) {
        const float l = origen[k * canales];
        const float r = canales > 1 ? origen[k * canales + 1] : l;
        estereo[2 * k] += l;
        estereo[2 * k + 1] += r;
    }
}

}  // namespace

// --- rings --------------------------------------------------------------------------------------

Anillo::Anillo(int canales, std::size_t capacidad)
    : canales_(std::max(1, canales)),
      capacidad_(std::max<std::size_t>(1, capacidad)),
      datos_(capacidad_ * static_cast<std::size_t>(canales_), 0.0f) {}

// Positions are absolute: escritos_ counts the frames written since the start, and the modulo
// finds their place in the ring. A write longer than the ring keeps its tail but still counts the
// skipped frames, so readers' cursors stay true. With a capacity of 4, writing 6 frames skips 2,
// stores 4 and moves escritos_ on by 6.
void Anillo::escribir(const float* cuadros, std::size_t n) {
    std::lock_guard<CandadoGiratorio> guarda(candado_);
    if (n > capacidad_) {
        cuadros += (n - capacidad_) * static_cast<std::size_t>(canales_);
        escritos_ += n - capacidad_;
        n = capacidad_;
    }
    std::size_t hecho = 0;
    while (hecho < n) {
        const std::size_t pos = static_cast<std::size_t>((escritos_ + hecho) % capacidad_);
        // Copies up to the end of the storage, then goes on from its beginning. With a capacity of
        // 8, escritos_ at 6 and 5 frames to write, the first piece is 2 frames at position 6 and
        // the second is 3 at position 0.
        const std::size_t trozo = std::min(n - hecho, capacidad_ - pos);
        std::memcpy(&datos_[pos * canales_], cuadros + hecho * canales_, trozo * canales_ * sizeof(float));
        hecho += trozo;
    }
    escritos_ += n;
}

// The cursor belongs to the reader, so several can follow one ring without taking frames from each
// other. It moves on by what was copied. The result may be less than n, and the rest of destino is
// then left untouched, so the caller has to fill it.
std::size_t Anillo::leer(std::uint64_t& desde, float* destino, std::size_t n) {
    std::lock_guard<CandadoGiratorio> guarda(candado_);
    // A cursor ahead of the writer is pulled back, otherwise the unsigned subtraction below would
    // wrap to a huge count.
    if (desde > escritos_) desde = escritos_;
    // A reader more than a whole ring behind has lost frames to newer ones and jumps to the oldest
    // still stored. With a capacity of 100, 250 frames written and a cursor at 100, it goes on
    // from 150.
    if (escritos_ - desde > capacidad_) desde = escritos_ - capacidad_;
    const std::size_t m = static_cast<std::size_t>(std::min<std::uint64_t>(n, escritos_ - desde));
    std::size_t hecho = 0;
    while (hecho < m) {
        const std::size_t pos = static_cast<std::size_t>((desde + hecho) % capacidad_);
        const std::size_t trozo = std::min(m - hecho, capacidad_ - pos);
        std::memcpy(destino + hecho * canales_, &datos_[pos * canales_], trozo * canales_ * sizeof(float));
        hecho += trozo;
    }
    desde += m;
    return m;
}

std::uint64_t Anillo::escritos() {
    std::lock_guard<CandadoGiratorio> guarda(candado_);
    return escritos_;
}

std::vector<float> Anillo::ultimos(std::size_t n) {
    // escritos() takes the lock itself, so it is called before this method takes it. Frames
    // written in between do no harm: the count only grows, so n is still available, and the copy
    // ends at the newest frame under the lock.
    n = static_cast<std::size_t>(std::min<std::uint64_t>({n, escritos(), capacidad_}));
    std::vector<float> copia(n * static_cast<std::size_t>(canales_));
    std::lock_guard<CandadoGiratorio> guarda(candado_);
    std::uint64_t desde = escritos_ - std::min<std::uint64_t>(n, escritos_);
    std::size_t hecho = 0;
    while (hecho < n) {
        const std::size_t pos = static_cast<std::size_t>((desde + hecho) % capacidad_);
        const std::size_t trozo = std::min(n - hecho, capacidad_ - pos);
        std::memcpy(copia.data() + hecho * canales_, &datos_[pos * canales_], trozo * canales_ * sizeof(float));
        hecho += trozo;
    }
    return copia;
}

// --- signals ----------------------------------------------------------------------------------

float blancoEn(std::uint64_t semilla, std::uint64_t n) {
    // The index is mixed before it meets the seed. A plain XOR of both would make them
    // interchangeable, and seed 1 at index 2 would equal seed 2 at index 1.
    const std::uint64_t z = mezclar(semilla ^ mezclar(n));
    // The top 53 bits, which a double holds exactly, are scaled from 0..2^53 to the range from -1
    // to 1. The middle value, 2^52, gives 0.
    return static_cast<float>(static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

// The samples depend on the process, the position and the rate, with nothing remembered between
// calls. renderizarAparato relies on this: it generates the same process again for the mix and for
// the taps and gets identical sound. The 2 * n floats of estereo are overwritten, not added to.
void generarSenal(const Grafo::ProcesoR& p, std::uint64_t desde, double muestreo, std::uint32_t n, float* estereo) {
    using Cual = Sim::Senal::Cual;
    const double a = p.amplitud;
    switch (p.senal.cual) {
        case Cual::silencio: std::fill(estereo, estereo + 2 * n, 0.0f); return;
        case Cual::seno: {
            // With whole-number rates the phase only depends on the position within one second,
            // which keeps it exact however long the device has been running.
            const double f = p.senal.frecuencia;
            // A whole frequency completes whole cycles in a second, so wrapping the position there
            // leaves no jump. At 48000 with 1000 Hz, sample 48012 becomes 12, which is 0.25 cycles
            // and the peak of the sine. Other rates use the full position.
            const bool entero = muestreo == std::floor(muestreo) && f == std::floor(f) && muestreo < 1e7;
            const std::uint64_t periodo = entero ? static_cast<std::uint64_t>(muestreo) : 0;
            for (std::uint32_t k = 0; k < n; ++k) {
                const std::uint64_t m = periodo ? (desde + k) % periodo : desde + k;
                const double ciclos = static_cast<double>(m) * f / muestreo;
                const float x = static_cast<float>(a * std::sin(dosPi * (ciclos - std::floor(ciclos))));
                estereo[2 * k] = x;
                estereo[2 * k + 1] = x;
            }
            return;
        }
        case Cual::ruido: {
            // Uniform noise between -1 and 1 has an RMS of 1/sqrt(3), so this gain makes the RMS
            // equal to the amplitude. Peaks reach about 1.73 times that. For the sine the
            // amplitude is the peak instead.
            const float g = static_cast<float>(a * std::sqrt(3.0));
            for (std::uint32_t k = 0; k < n; ++k) {
                estereo[2 * k] = g * blancoEn(p.semilla, desde + k);
                // The changed seed gives the right side a sequence of its own at the same
                // positions.
                estereo[2 * k + 1] = g * blancoEn(p.semilla ^ 0xA5A5A5A5A5A5A5A5ull, desde + k);
            }
            return;
        }
        case Cual::rosa: {
            // Voss: row r changes every 2^r samples; sixteen rows plus a white one. A row is drawn
            // only where it changes (at multiples of 2^r, about two rows a sample) and kept in
            // between; every sample sums the white row first, then rows 0 to 15.
            const float g = static_cast<float>(a * std::sqrt(3.0 / 17.0));
            std::array<float, 16> filasL{}, filasR{};
            for (std::uint32_t k = 0; k < n; ++k) {
                const std::uint64_t m = desde + k;
                for (std::uint64_t fila = 0; fila < 16; ++fila) {
                    // The first sample of a call draws all sixteen rows, since nothing is kept
                    // from the previous block, and m >> fila gives the values an unbroken run
                    // would hold. After that, position 12 is a multiple of 1, 2 and 4 but not of
                    // 8, so rows 0 to 2 are redrawn and the loop stops.
                    if (k > 0 && (m & ((std::uint64_t{1} << fila) - 1)) != 0) break;
                    filasL[fila] = blancoEn(p.semilla + 1000 + fila, m >> fila);
                    filasR[fila] = blancoEn(p.semilla + 2000 + fila, m >> fila);
                }
                float l = blancoEn(p.semilla + 99, m), r = blancoEn(p.semilla + 199, m);
                for (std::size_t fila = 0; fila < 16; ++fila) {
                    l += filasL[fila];
                    r += filasR[fila];
                }
                // Seventeen independent rows, each with a variance of 1/3, sum to 17/3. The gain
                // of sqrt(3/17) brings the RMS back to the amplitude.
                estereo[2 * k] = g * l;
                estereo[2 * k + 1] = g * r;
            }
            return;
        }
        case Cual::archivo: {
            // A sound that is absent or has no frames plays as silence. This also keeps the modulo
            // below from dividing by zero.
            if (!p.sonido || p.sonido->cuadros == 0) {
                std::fill(estereo, estereo + 2 * n, 0.0f);
                return;
            }
            const auto& s = *p.sonido;
            const float g = static_cast<float>(a);
            for (std::uint32_t k = 0; k < n; ++k) {
                // The sound loops, taking one of its frames per device frame from a position
                // counted on the device's clock.
                const std::size_t i = static_cast<std::size_t>((desde + k) % s.cuadros);
                estereo[2 * k] = g * s.estereo[2 * i];
                estereo[2 * k + 1] = g * s.estereo[2 * i + 1];
            }
            return;
        }
    }
}

// Gives the reason a sound is refused, ready to follow the path in cargarSonido's message, or
// nothing when it fits. The channel limit also bounds the slice buffer that cargarSonido sizes by
// the channel count.
std::optional<std::string> topeDeSonido(long long cuadros, int canales) {
    if (canales < 1 || canales > maximoDeCanalesDeSonido)
        return std::to_string(canales) + " canales (el tope es " + std::to_string(maximoDeCanalesDeSonido) + ")";
    // Worked out in floating point, because an absurd frame count from a header could overflow an
    // integer product and look small.
    const long double bytes = static_cast<long double>(cuadros) * canales * sizeof(float);
    if (cuadros < 0 || bytes > maximoDeBytesDeSonido)
        return std::to_string(cuadros) + " cuadros de " + std::to_string(canales) + " canales (" +
               std::to_string(static_cast<long long>(bytes / (1024 * 1024))) + " MB; el tope es " +
               std::to_string(maximoDeBytesDeSonido / (1024 * 1024)) + " MB)";
    return std::nullopt;
}

// Returns null on failure, with the reason in error if the caller passed one. Whatever the channel
// count, the result is stereo: mono is doubled and channels past the second are dropped.
std::shared_ptr<const Sonido> cargarSonido(const std::filesystem::path& ruta, std::string* error) {
    SF_INFO info{};
    SNDFILE* archivo = sf_open(ruta.c_str(), SFM_READ, &info);
    if (archivo == nullptr) {
        if (error) *error = "no se puede leer el sonido \"" + ruta.string() + "\"";
        return nullptr;
    }
    // The header is only a claim: it is checked before anything is sized by it, and the frames
    // are read in slices, so what is kept grows with what the file really holds.
    if (const auto tope = topeDeSonido(info.frames, info.channels)) {
        sf_close(archivo);
        if (error) *error = "el sonido \"" + ruta.string() + "\" es demasiado grande: " + *tope;
        return nullptr;
    }
    auto sonido = std::make_shared<Sonido>();
    const auto canales = static_cast<std::size_t>(info.channels);
    constexpr sf_count_t porVez = 4096;
    std::vector<float> lectura(static_cast<std::size_t>(porVez) * canales);
    while (sonido->cuadros < static_cast<std::size_t>(info.frames)) {
        const sf_count_t pedir = std::min<sf_count_t>(porVez, info.frames - static_cast<sf_count_t>(sonido->cuadros));
        const sf_count_t leidos = sf_readf_float(archivo, lectura.data(), pedir);
        // A file that holds less than its header says ends the loop here. What was read is kept
        // and is not reported as an error.
        if (leidos <= 0) break;
        for (sf_count_t i = 0; i < leidos; ++i) {
            const float* cuadro = lectura.data() + static_cast<std::size_t>(i) * canales;
            sonido->estereo.push_back(cuadro[0]);
            sonido->estereo.push_back(cuadro[canales > 1 ? 1 : 0]);
        }
        sonido->cuadros += static_cast<std::size_t>(leidos);
    }
    sf_close(archivo);
    return sonido;
}

// --- the render graph ---------------------------------------------------------------------------

void Grafo::enlazarBuffers() {
    // The buffer descriptions point straight into the vectors, so this runs once the graph has its
    // final shape, and resizing one of those vectors afterwards would leave a dangling pointer.
    // Byte counts start at 0 because renderizarAparato fills them in before each use.
    for (auto& a : aparatos) {
        a.bufferDeEntrada = {static_cast<std::uint32_t>(std::max(1, a.entradas)), 0, a.entrada.data()};
        a.bufferDeSalida = {static_cast<std::uint32_t>(std::max(1, a.salidas)), 0, a.salidaDirecta.data()};
        for (auto& ag : a.agregados) {
            ag.entradas.clear();
            for (auto& t : ag.taps) ag.entradas.push_back({static_cast<std::uint32_t>(t.canales), 0, t.buffer.data()});
            ag.bufferDeSalida = {static_cast<std::uint32_t>(std::max(1, a.salidas)), 0, ag.salida.data()};
        }
    }
}

std::unique_ptr<Grafo> Sim::Impl::construirGrafo() {
    // Flattens the simulator's maps into a graph that a render thread can walk without looking
    // anything up in them. Buffers are allocated here at their largest size, so a cycle does not
    // have to. What must outlast a graph, such as clocks, rings and call counts, sits in the
    // estado objects, which successive graphs share by pointer.
    auto g = std::make_unique<Grafo>();
    std::map<IdDeObjeto, int> indice;
    for (const auto& p : procesos) {
        if (p.id == 0 || !p.desc.vivo || !p.desc.reproduciendo) continue;
        Grafo::ProcesoR r;
        r.id = p.id;
        r.senal = p.desc.senal;
        // Decibels to amplitude: -20 dB gives 0.1.
        r.amplitud = std::pow(10.0, p.desc.senal.nivel / 20.0);
        r.semilla = p.semilla;
        r.sonido = p.sonido;
        indice[p.id] = static_cast<int>(g->procesos.size());
        g->procesos.push_back(std::move(r));
    }
    const auto enMarchaEn = [&](IdDeObjeto aparatoId) { return propioEnMarchaEn(aparatoId); };
    // An aggregate counts as reading only while its master device exists and IO is running on the
    // aggregate itself.
    const auto leyendo = [&](const AparatoSim& ag) { return aparato(ag.maestro) != nullptr && enMarchaEn(ag.id); };
    const auto esta = [](const std::vector<IdDeObjeto>& v, IdDeObjeto id) {
        return std::find(v.begin(), v.end(), id) != v.end();
    };
    // The processes a tap hears, and whether it hears this program.
    const auto incluidos = [&](const TapSim& t, bool& conPropio) {
        std::vector<int> r;
        for (const auto& [id, i] : indice) {
            const bool listado = esta(t.desc.procesos, id);
            // An exclusive tap hears everyone except the listed processes, and any other tap hears
            // the listed ones alone. Both cases to skip are those where the two flags agree:
            // exclusive and listed, or neither.
            if (t.desc.exclusiva == listado) continue;
            // A tap bound to a device also needs the process to be playing on that device at this
            // moment.
            if (t.desc.aparatoUID) {
                auto* p = procesoPorObjeto(id);
                auto* a = p ? aparato(salidaDe(*p)) : nullptr;
                if (!a || a->desc.uid != *t.desc.aparatoUID) continue;
            }
            r.push_back(i);
        }
        // This program follows the same list rule, but it is not in indice, so it is reported
        // apart and the device condition is not applied to it. With no object of its own it is not
        // heard.
        conPropio = objetoPropio != 0 && (t.desc.exclusiva != esta(t.desc.procesos, objetoPropio));
        return r;
    };
    // Worked out before the devices, which need the complete set: a single muting tap is enough to
    // silence a process. Muting removes a process from the device's mix but not from the taps'
    // lists, so a tap still hears what it silences.
    std::set<IdDeObjeto> silenciados;
    for (const auto& [id, t] : taps) {
        bool silencia = t.desc.silencio == DescripcionDeTap::Silencio::siempre;
        // This kind mutes only while some running aggregate holds the tap, so starting or stopping
        // that IO changes the graph.
        if (t.desc.silencio == DescripcionDeTap::Silencio::alCapturar) {
            for (const auto& [aid, ag] : aparatos)
                if (ag.esAgregado && leyendo(ag) &&
                    std::find(ag.tapsUUID.begin(), ag.tapsUUID.end(), t.desc.uuid) != ag.tapsUUID.end())
                    silencia = true;
        }
        if (!silencia) continue;
        bool conPropio = false;
        for (int i : incluidos(t, conPropio)) silenciados.insert(g->procesos[static_cast<std::size_t>(i)].id);
        if (conPropio) silenciados.insert(objetoPropio);
    }
    const auto procsEn = [&](IdDeObjeto aparatoId) {
        std::vector<Grafo::ProcR> r;
        for (const auto& [pid, p] : procs)
            if (p.enMarcha && p.aparato == aparatoId) r.push_back({p.id, p.bloque, p.estado});
        return r;
    };
    // Devices without outputs are set aside and appended last. renderizar goes through the devices
    // in order, so a microphone in the same cycle hears what the speakers have just written.
    std::vector<Grafo::AparatoR> soloEntradas;
    for (auto& [id, a] : aparatos) {
        // An aggregate gets no entry of its own. It is attached to its master below and rendered
        // within the master's cycle, on the master's clock.
        if (a.esAgregado) continue;
        Grafo::AparatoR r;
        r.id = id;
        r.muestreo = a.desc.muestreo;
        // Zero frames in the description means the simulator's common cycle size. The result has
        // to fit in cuadrosMaximos, which sizes the buffers below.
        r.cuadros = a.desc.cuadros != 0 ? a.desc.cuadros : cuadrosPorCiclo;
        r.salidas = a.desc.salidas;
        r.entradas = a.desc.entradas;
        r.estado = a.estado;
        r.propioSilenciado = silenciados.count(objetoPropio) > 0;
        bool propio = false;
        if (r.salidas > 0) {
            for (const auto& p : procesos) {
                auto it = indice.find(p.id);
                if (it == indice.end() || silenciados.count(p.id) || salidaDe(p) != id) continue;
                r.procesos.push_back(it->second);
            }
            for (auto& [aid, ag] : aparatos) {
                if (!ag.esAgregado || ag.maestro != id || !leyendo(ag)) continue;
                Grafo::AgregadoR rag;
                rag.id = aid;
                rag.estado = ag.estado;
                for (const auto& uuid : ag.tapsUUID) {
                    const TapSim* t = tapPorUUID(uuid);
                    // A tap identifier that matches no tap is left out, so the aggregate has one
                    // input buffer fewer.
                    if (!t) continue;
                    Grafo::TapR rt;
                    rt.id = t->id;
                    rt.canales = static_cast<int>(t->formato.canalesPorCuadro);
                    rt.procesos = incluidos(*t, rt.conPropio);
                    rt.estado = t->estado;
                    rt.buffer.assign(cuadrosMaximos * static_cast<std::size_t>(rt.canales), 0.0f);
                    rag.taps.push_back(std::move(rt));
                }
                rag.salida.assign(cuadrosMaximos * static_cast<std::size_t>(r.salidas), 0.0f);
                rag.procs = procsEn(aid);
                r.agregados.push_back(std::move(rag));
                propio = true;
            }
        }
        r.procs = procsEn(id);
        if (!r.procs.empty()) propio = true;
        if (r.entradas > 0 && a.desc.sala) {
            const Sala& sala = *a.desc.sala;
            AparatoSim* fuente = aparatoPorUID(sala.escucha);
            // The room hears its named device or, failing that, the default output. An aggregate
            // is replaced by its master, the device that is rendered. Without a usable source the
            // pointer stays null and the input gets just the room's noise.
            if (!fuente) fuente = aparato(salidaPredeterminada);
            if (fuente && fuente->esAgregado) fuente = aparato(fuente->maestro);
            if (fuente && fuente->estado->sumidero) {
                r.fuenteDeSala = fuente->estado;
                r.canalesDeLaFuente = fuente->desc.salidas;
            }
            r.gananciaDeSala = static_cast<float>(std::pow(10.0, sala.ganancia / 20.0));
            // Kept below half the sample rate, as a digital filter requires. At 48000 the ceiling
            // is 23520 Hz.
            const double corte = std::clamp(sala.corte, 1.0, 0.49 * r.muestreo);
            // The step of a one-pole low-pass. A cutoff of 1000 Hz at 48000 gives 1 -
            // exp(-0.1309), about 0.123: each sample moves the output that fraction of the way to
            // the input.
            r.coeficienteDeSala = static_cast<float>(1.0 - std::exp(-dosPi * corte / r.muestreo));
            r.ruidoDeSala = static_cast<float>(std::pow(10.0, sala.ruido / 20.0) * std::sqrt(3.0));
            // Biquads after the usual cookbook forms.
            const auto agregar = [&r](double b0, double b1, double b2, double a0, double a1, double a2) {
                // Dividing by a0 leaves five numbers per filter, in the order b0, b1, b2, a1, a2.
                // renderizarAparato indexes them by that order.
                for (double k : {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0}) r.filtrosDeSala.push_back(k);
            };
            const double nyquist = 0.49 * r.muestreo;
            if (sala.pasoAltos > 0) {
                const double w = dosPi * std::min(sala.pasoAltos, nyquist) / r.muestreo;
                // Twice the square root of 0.5 stands for a Q of 0.707, the flattest response
                // without a bump at the corner.
                const double alfa = std::sin(w) / (2 * std::sqrt(0.5));
                const double cw = std::cos(w);
                agregar((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alfa, -2 * cw, 1 - alfa);
            }
            for (const auto& modo : sala.modos) {
                const double w = dosPi * std::min(modo.hz, nyquist) / r.muestreo;
                // Divided by 40 and not 20 because A enters both the numerator and the
                // denominator, so the gain at the centre is A squared. For 12 dB, A is about 1.995
                // and the gain about 3.98. At 0 dB both halves match and the filter changes
                // nothing.
                const double A = std::pow(10.0, modo.dB / 40.0);
                const double alfa = std::sin(w) / (2 * modo.q);
                const double cw = std::cos(w);
                agregar(1 + alfa * A, -2 * cw, 1 - alfa * A, 1 + alfa / A, -2 * cw, 1 - alfa / A);
            }
            // Two memories per filter and input channel: three filters on two inputs need 15 / 5 *
            // 2 * 2 = 12. They belong to the graph, so these filters start from rest whenever it
            // is rebuilt.
            r.estadosDeSala.assign(r.filtrosDeSala.size() / 5 * 2 * static_cast<std::size_t>(r.entradas), 0.0);
        }
        r.sordo = microfono != Permiso::concedido;
        const std::size_t maximo = cuadrosMaximos;
        r.mezcla.assign(maximo * static_cast<std::size_t>(std::max(1, r.salidas)), 0.0f);
        r.salidaDirecta.assign(maximo * static_cast<std::size_t>(std::max(1, r.salidas)), 0.0f);
        r.entrada.assign(maximo * static_cast<std::size_t>(std::max(1, r.entradas)), 0.0f);
        r.senal.assign(maximo * 2, 0.0f);
        r.propio.assign(maximo * 2, 0.0f);
        // Shared by two readers: the room's source, with that device's channel count, and the
        // stereo ring of this program's output. Hence at least two channels.
        r.lectura.assign(maximo * static_cast<std::size_t>(std::max(2, r.canalesDeLaFuente)), 0.0f);
        // Collects the devices this program plays on, directly or through an aggregate. Taps that
        // hear the program read the rings of these.
        if (propio && r.salidas > 0) g->fuentesPropias.emplace_back(id, a.estado);
        (r.salidas > 0 ? g->aparatos : soloEntradas).push_back(std::move(r));
    }
    for (auto& r : soloEntradas) g->aparatos.push_back(std::move(r));
    g->enlazarBuffers();
    return g;
}

Grafo* Sim::Impl::tomarGrafo() {
    // The count is raised under the same lock that republicar swaps under. Otherwise the graph
    // could be replaced and destroyed between reading the pointer and counting its use. The result
    // may be null, and each graph taken must be given back with soltarGrafo.
    std::lock_guard<CandadoGiratorio> guarda(candadoDelGrafo);
    if (grafo) grafo->enUso.fetch_add(1, std::memory_order_acq_rel);
    return grafo;
}

void Sim::Impl::soltarGrafo(Grafo* g) {
    if (g) g->enUso.fetch_sub(1, std::memory_order_acq_rel);
}

std::unique_ptr<Grafo> Sim::Impl::republicar() {
    // Built before taking the spin lock, so a render thread waits for no more than a pointer swap.
    // The caller gets the old graph, possibly null, and must hand it to dejarIr because a cycle
    // may still be using it.
    auto nuevo = construirGrafo();
    std::lock_guard<CandadoGiratorio> guarda(candadoDelGrafo);
    std::unique_ptr<Grafo> viejo(grafo);
    grafo = nuevo.release();
    return viejo;
}

void Sim::Impl::dejarIr(std::unique_ptr<Grafo> viejo) {
    // Waiting here for the graph to fall out of use would be waiting for this same thread, so it
    // is parked until a later call from outside a render. Both paths take candado, so the caller
    // must not hold it.
    if (renderizandoEn == this) {
        // Called from inside an IO procedure: the graph may be the one being rendered.
        if (viejo) {
            std::lock_guard<std::mutex> guarda(candado);
            cementerio.push_back(std::move(viejo));
        }
        return;
    }
    // The parked graphs are taken out under the lock, but the wait happens after releasing it. An
    // IO procedure that needs candado, as the branch above does, could not finish otherwise and
    // the wait would not end.
    std::vector<std::unique_ptr<Grafo>> enterrar;
    {
        std::lock_guard<std::mutex> guarda(candado);
        enterrar.swap(cementerio);
    }
    if (viejo) enterrar.push_back(std::move(viejo));
    // These graphs are no longer published, so tomarGrafo cannot hand them out and their counts
    // can only fall. They are destroyed on return, after the last user has let go.
    for (auto& g : enterrar)
        while (g->enUso.load(std::memory_order_acquire) > 0) std::this_thread::yield();
}

// --- rendering ----------------------------------------------------------------------------------

void Sim::Impl::renderizarAparato(Grafo& g, Grafo::AparatoR& a) {
    // One cycle of a device: its inputs first, then the processes' mix, the aggregates it leads,
    // the procedures straight on it, and finally the rings and the clock. The position read here
    // stays fixed throughout, so every part of the cycle refers to the same frames.
    const std::uint32_t n = a.cuadros;
    const double fs = a.muestreo;
    EstadoDeAparato& estado = *a.estado;
    const std::uint64_t desde = estado.muestra.load(std::memory_order_relaxed);
    // The manual clock is derived from the frames rendered, so runs repeat exactly: at 48000,
    // frame 24000 is 0.5 seconds.
    const std::uint64_t reloj = this->reloj == Reloj::manual
                                    ? static_cast<std::uint64_t>(static_cast<double>(desde) / fs * 1e9)
                                    : nanosegundos();
    const Marca ahora{static_cast<double>(desde), reloj};
    // Input was captured one block ago and output will sound one block ahead. With 512 frames at
    // position 1024 the stamps are 512 and 1536, and the first cycle's input stamp is negative.
    // All three carry the same clock reading.
    const Marca horaDeEntrada{static_cast<double>(desde) - n, reloj};
    const Marca horaDeSalida{static_cast<double>(desde) + n, reloj};
    const int S = a.salidas;
    const int E = a.entradas;

    // What the inputs hear: the room, then noise.
    if (E > 0) {
        float* e = a.entrada.data();
        std::fill(e, e + static_cast<std::size_t>(n) * E, 0.0f);
        // Without permission the block stays at zero but is still written to the ring and passed
        // to the procedures, so the device runs on in silence.
        if (!a.sordo) {
            if (a.fuenteDeSala) {
                Anillo& anillo = *a.fuenteDeSala->sumidero;
                // A microphone hears the room as it sounds now: on its first cycle, after a rest (its
                // clock stood still while the speakers played on) or when it fell a second behind.
                const std::uint64_t escritos = anillo.escritos();
                const auto unSegundo = static_cast<std::uint64_t>(fs);
                // The inner minimum guards the unsigned subtraction when the cursor is ahead of
                // the ring.
                if (!estado.salaEmpezada || escritos - std::min(escritos, estado.leidoDeLaSala) > unSegundo) {
                    // Starting one block back gives the first read a full block at once. When less
                    // than that has been written, it starts from the beginning.
                    estado.leidoDeLaSala = escritos >= n ? escritos - n : 0;
                    estado.salaEmpezada = true;
                }
                const std::size_t m = anillo.leer(estado.leidoDeLaSala, a.lectura.data(), n);
                const int cf = std::max(1, a.canalesDeLaFuente);
                const float volumen = a.fuenteDeSala->volumenOido.load(std::memory_order_relaxed);
                const std::size_t filtros = a.filtrosDeSala.size() / 5;
                for (std::uint32_t k = 0; k < n; ++k) {
                    for (int c = 0; c < E; ++c) {
                        // Source channels repeat across the inputs: stereo feeds four inputs as 0,
                        // 1, 0, 1. Past the m frames that were available the input is zero, but
                        // the filters still run, so their tails die away instead of being cut.
                        double x = k < m ? a.lectura[static_cast<std::size_t>(k) * cf + (c % cf)] : 0.0f;
                        for (std::size_t f = 0; f < filtros; ++f) {
                            // Transposed direct form II.
                            const double* q = &a.filtrosDeSala[5 * f];
                            // Memories are laid out by filter and then by channel, two per pair.
                            // With two inputs, filter 1 on channel 1 starts at 2 * (1 * 2 + 1) =
                            // 6.
                            double* z = &a.estadosDeSala[2 * (f * static_cast<std::size_t>(E) + static_cast<std::size_t>(c))];
                            const double y = q[0] * x + z[0];
                            z[0] = q[1] * x - q[3] * y + z[1];
                            z[1] = q[2] * x - q[4] * y;
                            x = y;
                        }
                        // The low-pass memory lives in the device's state, so unlike the filters
                        // above it carries on when a new graph is published.
                        float& y = estado.filtroDeSala[static_cast<std::size_t>(c)];
                        y += a.coeficienteDeSala * (static_cast<float>(x) - y);
                        e[static_cast<std::size_t>(k) * E + c] = a.gananciaDeSala * volumen * y;
                    }
                }
            }
            if (a.ruidoDeSala > 0) {
                // The noise index runs on from cycle to cycle and moves with every value, so
                // channels differ and no block repeats the one before it.
                for (std::size_t i = 0; i < static_cast<std::size_t>(n) * E; ++i)
                    e[i] += a.ruidoDeSala * blancoEn(0xC0FFEEull, estado.ruido++);
            }
        }
        estado.oido->escribir(e, n);
    }

    float* mezcla = a.mezcla.data();
    float* propio = a.propio.data();
    bool huboPropio = false;
    if (S > 0) {
        std::fill(mezcla, mezcla + static_cast<std::size_t>(n) * S, 0.0f);
        std::fill(propio, propio + 2 * static_cast<std::size_t>(n), 0.0f);
        for (int i : a.procesos) {
            generarSenal(g.procesos[static_cast<std::size_t>(i)], desde, fs, n, a.senal.data());
            sumarEstereo(a.senal.data(), n, mezcla, S);
        }
    }

    // The program's own output goes to propio even when a tap mutes it: the device falls silent
    // while taps can still hear it.
    const auto sumarSalida = [&](const float* salida) {
        if (!a.propioSilenciado)
            for (std::size_t i = 0; i < static_cast<std::size_t>(n) * S; ++i) mezcla[i] += salida[i];
        sumarComoEstereo(salida, n, S, propio);
        huboPropio = true;
    };

    for (auto& ag : a.agregados) {
        // A stall in either the aggregate or its master skips the procedures for this cycle, while
        // the device's clock goes on.
        if (ag.estado->atascado.load(std::memory_order_relaxed) || estado.atascado.load(std::memory_order_relaxed))
            continue;
        for (std::size_t j = 0; j < ag.taps.size(); ++j) {
            auto& t = ag.taps[j];
            float* b = t.buffer.data();
            std::fill(b, b + static_cast<std::size_t>(n) * t.canales, 0.0f);
            // Generated again instead of taken from the mix, because a tap's list may hold
            // processes that are muted or that play on another device.
            for (int i : t.procesos) {
                generarSenal(g.procesos[static_cast<std::size_t>(i)], desde, fs, n, a.senal.data());
                sumarEstereo(a.senal.data(), n, b, t.canales);
            }
            if (t.conPropio) {
                EstadoDeTap& et = *t.estado;
                for (auto& [fuenteId, fuente] : g.fuentesPropias) {
                    int cual = -1;
                    for (int l = 0; l < et.cuantasLecturas; ++l)
                        if (et.lecturas[static_cast<std::size_t>(l)].first == fuenteId) cual = l;
                    // A source seen for the first time is read from its present end, so the tap
                    // does not replay what sounded earlier. The first read therefore brings
                    // nothing unless more is written in between. When the table of cursors is
                    // full, further sources are skipped.
                    if (cual < 0) {
                        if (et.cuantasLecturas == static_cast<int>(et.lecturas.size())) continue;
                        cual = et.cuantasLecturas++;
                        et.lecturas[static_cast<std::size_t>(cual)] = {fuenteId, fuente->propio->escritos()};
                    }
                    // This device writes its own ring at the end of the cycle, so a tap hears what
                    // the program plays here one cycle late.
                    const std::size_t m =
                        fuente->propio->leer(et.lecturas[static_cast<std::size_t>(cual)].second, a.lectura.data(), n);
                    // Fills what the ring did not have, since the buffer still holds the sound of
                    // an earlier read.
                    for (std::size_t k = m; k < n; ++k) a.lectura[2 * k] = a.lectura[2 * k + 1] = 0.0f;
                    sumarEstereo(a.lectura.data(), n, b, t.canales);
                }
            }
            ag.entradas[j].bytes = static_cast<std::uint32_t>(n * t.canales * sizeof(float));
        }
        SistemaDeAudio::ListaDeBuffers entrada{static_cast<std::uint32_t>(ag.entradas.size()), ag.entradas.data()};
        ag.bufferDeSalida.bytes = static_cast<std::uint32_t>(n * S * sizeof(float));
        SistemaDeAudio::ListaDeBuffers salida{1, &ag.bufferDeSalida};
        for (auto& p : ag.procs) {
            // The procedures share one output buffer. It is cleared before each call and added up
            // after it, so one that writes nothing is silent instead of repeating its neighbour.
            std::fill(ag.salida.begin(), ag.salida.begin() + static_cast<std::ptrdiff_t>(n) * S, 0.0f);
            p.estado->llamadas.fetch_add(1, std::memory_order_relaxed);
            (*p.bloque)(ahora, entrada, horaDeEntrada, salida, horaDeSalida);
            sumarSalida(ag.salida.data());
        }
    }

    if (!a.procs.empty() && !estado.atascado.load(std::memory_order_relaxed)) {
        a.bufferDeEntrada.bytes = static_cast<std::uint32_t>(n * std::max(1, E) * sizeof(float));
        a.bufferDeSalida.bytes = static_cast<std::uint32_t>(n * std::max(1, S) * sizeof(float));
        // A missing direction is shown as a list of zero buffers. Its description still exists,
        // sized for one channel, but the count hides it from the procedure.
        SistemaDeAudio::ListaDeBuffers entrada{E > 0 ? 1u : 0u, &a.bufferDeEntrada};
        SistemaDeAudio::ListaDeBuffers salida{S > 0 ? 1u : 0u, &a.bufferDeSalida};
        for (auto& p : a.procs) {
            std::fill(a.salidaDirecta.begin(),
                      a.salidaDirecta.begin() + static_cast<std::ptrdiff_t>(n) * std::max(1, S), 0.0f);
            p.estado->llamadas.fetch_add(1, std::memory_order_relaxed);
            (*p.bloque)(ahora, entrada, horaDeEntrada, salida, horaDeSalida);
            if (S > 0) sumarSalida(a.salidaDirecta.data());
        }
    }

    // Written once, when all contributions are in. The own ring is written only if some procedure
    // ran, so it may advance less than the device's clock.
    if (S > 0) {
        estado.sumidero->escribir(mezcla, n);
        if (huboPropio) estado.propio->escribir(propio, n);
    }
    estado.muestra.store(desde + n, std::memory_order_relaxed);
}

void SistemaDeAudioSimulado::renderizar(int ciclos) {
    // In real time the IO threads drive the devices, so a call does nothing.
    if (impl_->reloj != Reloj::manual) return;
    // The previous mark is put back at the end, so a call nested in another render does not erase
    // it.
    const Impl* antes = renderizandoEn;
    renderizandoEn = impl_.get();
    for (int i = 0; i < ciclos; ++i) {
        // Taken afresh for each cycle: a graph published by an IO procedure comes into force on
        // the next one.
        Grafo* g = impl_->tomarGrafo();
        if (g)
            for (auto& a : g->aparatos) impl_->renderizarAparato(*g, a);
        impl_->soltarGrafo(g);
    }
    renderizandoEn = antes;
}

// --- IO threads ---------------------------------------------------------------------------------

void Sim::Impl::sincronizarHilos(std::vector<std::unique_ptr<Hilo>>& porUnir) {
    // Decides which threads should exist and starts the new ones. Those to be joined are handed
    // back, because joining can wait for an IO procedure; the caller passes them to unirHilos.
    for (auto& h : hilosPorUnir) porUnir.push_back(std::move(h));
    hilosPorUnir.clear();
    if (reloj != Reloj::tiempoReal) return;
    // One thread per real device. An aggregate counts as its master, so procedures on both share a
    // thread and a clock.
    std::set<IdDeObjeto> necesarios;
    for (const auto& [pid, p] : procs) {
        if (!p.enMarcha) continue;
        const AparatoSim* a = aparato(p.aparato);
        if (a && a->esAgregado) a = aparato(a->maestro);
        if (a) necesarios.insert(a->id);
    }
    for (auto it = hilos.begin(); it != hilos.end();) {
        if (necesarios.count(it->first)) {
            ++it;
            continue;
        }
        // Only asked to stop here. It may still be finishing a cycle, so the object stays alive in
        // porUnir until it is joined.
        it->second->detener();
        porUnir.push_back(std::move(it->second));
        it = hilos.erase(it);
    }
    for (IdDeObjeto id : necesarios) {
        if (auto it = hilos.find(id); it != hilos.end()) {
            // A device resting in silence hears at once that something may play now.
            it->second->avisarDelGrafo();
            continue;
        }
        auto h = std::make_unique<Hilo>();
        // The thread keeps this raw pointer. Moving the unique_ptr between containers does not
        // move the object, which must live until the join.
        Hilo* crudo = h.get();
        h->hilo = std::thread([this, id, crudo] {
            // A new thread takes its maker's name: one started from the main thread (the microphone
            // monitor's) would pass for the interface thread in every per-thread reading. Named by
            // itself before it runs anything, so that nothing it calls sees the maker's name.
            pthread_setname_np(pthread_self(), kNombreDelHilo);
            correrHilo(id, crudo);
        });
        hilos.emplace(id, std::move(h));
    }
}

void Sim::Impl::unirHilos(std::vector<std::unique_ptr<Hilo>> porUnir) {
    // Takes candado for some threads and blocks on others, so the caller must not hold that lock.
    for (auto& h : porUnir) {
        if (h->hilo.get_id() == std::this_thread::get_id()) {
            // Stopped from inside its own IO procedure: joined later.
            std::lock_guard<std::mutex> guarda(candado);
            hilosPorUnir.push_back(std::move(h));
            continue;
        }
        if (h->hilo.joinable()) h->hilo.join();
    }
}

void Sim::Impl::correrHilo(IdDeObjeto id, Hilo* hilo) {
    using std::chrono::steady_clock;
    // Marks this thread as rendering for the whole of its life, which is how dejarIr knows not to
    // wait when an IO procedure calls it.
    renderizandoEn = this;
    auto siguiente = steady_clock::now();  // when the next cycle falls due
    double duracion = 0.01;                // of the device's last cycle
    bool primerCiclo = true;
    while (!hilo->parar.load()) {
        bool enSilencio = false;
        const auto ahora = steady_clock::now();
        // A clock far behind (a stopped process, a suspended machine) starts again from now; a
        // resting one is behind by a batch of cycles and renders them.
        const auto lejos = std::max<steady_clock::duration>(
            std::chrono::milliseconds(250), std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(
                                                duracion * 2 * kCiclosPorDespertarEnSilencio)));
        // The limit is 250 ms or two resting batches, whichever is longer. Overdue cycles beyond
        // it are dropped instead of being played in a burst.
        if (ahora - siguiente > lejos) siguiente = ahora;
        // Every cycle that fell due, so a late or resting clock catches up.
        while (siguiente <= ahora && !hilo->parar.load()) {
            if (Grafo* g = tomarGrafo()) {
                for (auto& a : g->aparatos) {
                    if (a.id != id) continue;
                    // Another thread may still be in a cycle of this device, for instance one
                    // asked to stop but not yet joined. This cycle is then skipped without
                    // waiting, so two threads do not share the device's buffers.
                    if (!a.estado->renderizando.exchange(true, std::memory_order_acquire)) {
                        // The device rested: its inputs rejoin the room where it is now.
                        if (primerCiclo) a.estado->salaEmpezada = false;
                        primerCiclo = false;
                        renderizarAparato(*g, a);
                        a.estado->renderizando.store(false, std::memory_order_release);
                    }
                    // 512 frames at 48000 last 10.7 ms. If the device is not in the graph, the
                    // previous duration keeps the clock moving.
                    duracion = a.cuadros / a.muestreo;
                    // No process plays and nothing is heard or played straight on the device.
                    enSilencio = g->procesos.empty() && a.procs.empty() && a.entradas == 0;
                    break;
                }
                soltarGrafo(g);
            }
            // Counted from when the cycle was due and not from now, so late wake-ups do not add
            // up.
            siguiente += std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(duracion));
        }
        // In silence the thread sleeps until the last cycle of a batch is due: a batch of 8 would
        // wake 7 durations after siguiente, and the loop above would then render all 8.
        const auto despertarEn =
            enSilencio ? siguiente + std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(
                                         duracion * (kCiclosPorDespertarEnSilencio - 1)))
                       : siguiente;
        std::unique_lock<std::mutex> espera(hilo->espera);
        // The flags are part of the condition, so a stop or a new graph announced before the wait
        // begins ends it at once. After an early wake, the loop above renders the cycles already
        // due.
        hilo->despertar.wait_until(espera, despertarEn,
                                   [hilo] { return hilo->parar.load() || hilo->grafoNuevo.load(); });
        hilo->grafoNuevo = false;
    }
    renderizandoEn = nullptr;
}

}  // namespace zunar
