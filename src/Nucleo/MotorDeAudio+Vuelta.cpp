// The real-time IO cycle. Runs on the aggregate's IO thread: it allocates nothing, logs nothing and
// takes only the spin locks of the published meter values.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "Nucleo/MotorDeAudio.h"
#include "Nucleo/DSP/SinDesnormales.h"

namespace zunar {

namespace {

constexpr int kCadaCuantasFotos = 128;
constexpr int kPasoDeLaFoto = 7;
constexpr int kPasoDePares = 8;

// Sets `b`'s samples of one channel (interleaved by `n`) from plane `plano`, zero past `cuadros`.
void escribirCanal(float* datos, std::uint32_t n, std::uint32_t k, std::uint32_t m, const float* plano,
                   std::uint32_t cuadros) noexcept {
    for (std::uint32_t s = 0; s < m; ++s) datos[s * n + k] = (plano != nullptr && s < cuadros) ? plano[s] : 0.0f;
}

float loudness(float mediaCuadratica) noexcept { return 10.0f * std::log10(mediaCuadratica) - 0.691f; }

// Resting: a chain output below -140 dBFS counts as silent, and it must stay so for this long
// (longer with a convolution loaded, whose response may hold a quiet stretch before its tail).
constexpr float kUmbralDeCalma = 1e-7f;
constexpr double kSegundosDeCalma = 1.0;
// While resting, one cycle in this many still runs in full: a control moved meanwhile then
// glides in as it would with sound playing, and the rest waits until it has settled.
constexpr std::uint64_t kCadaCuantoSeRevisa = 32;

// Every sample of the input is exactly 0 (a buffer without data counts as silent).
bool entradaCallada(const SistemaDeAudio::ListaDeBuffers& entrada) noexcept {
    for (std::uint32_t b = 0; b < entrada.cuantos; ++b) {
        const auto& buffer = entrada.buffers[b];
        if (buffer.datos == nullptr) continue;
        const std::uint32_t n = buffer.bytes / 4;
        for (std::uint32_t s = 0; s < n; ++s)
            if (buffer.datos[s] != 0.0f) return false;
    }
    return true;
}

void escribirSalida(SistemaDeAudio::ListaDeBuffers& salida, const float* planos, int canales, int cuadros,
                    int salto) noexcept {
    int base = 0;
    for (std::uint32_t b = 0; b < salida.cuantos; ++b) {
        auto& buffer = salida.buffers[b];
        const std::uint32_t n = std::max<std::uint32_t>(1, buffer.canales);
        if (buffer.datos != nullptr) {
            const std::uint32_t m = (buffer.bytes / 4) / n;
            for (std::uint32_t k = 0; k < n; ++k) {
                const int o = base + static_cast<int>(k);
                escribirCanal(buffer.datos, n, k, m, o < canales ? planos + static_cast<std::ptrdiff_t>(o) * salto : nullptr,
                              static_cast<std::uint32_t>(cuadros));
            }
        }
        base += static_cast<int>(n);
    }
}

}  // namespace

std::int64_t MotorDeAudio::ahoraEnNanosegundos() noexcept {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void MotorDeAudio::vuelta(const SistemaDeAudio::ListaDeBuffers& entrada,
                          SistemaDeAudio::ListaDeBuffers& salida) noexcept {
    const std::uint64_t vuelta = vueltas_.fetch_add(1, std::memory_order_relaxed) + 1;
    SinDesnormales sinDesnormales;  // every stage: mix, loudness, enhancer, chain, convolution
    if (entrada.cuantos == 0 || entrada.buffers == nullptr || salida.cuantos == 0 || salida.buffers == nullptr) return;

    // Every 128th cycle, a snapshot of the input for tracing.
    if (vuelta % kCadaCuantasFotos == 0) {
        fotoCuantos_.store(static_cast<int>(entrada.cuantos), std::memory_order_relaxed);
        const std::uint32_t cuantos = std::min<std::uint32_t>(entrada.cuantos, kFotos);
        for (std::uint32_t i = 0; i < cuantos; ++i) {
            const auto& b = entrada.buffers[i];
            float pico = 0.0f;
            if (b.datos != nullptr)
                for (std::uint32_t s = 0; s < b.bytes / 4; s += kPasoDeLaFoto)
                    pico = std::max(pico, std::fabs(b.datos[s]));
            fotoCanales_[i].store(b.canales, std::memory_order_relaxed);
            fotoBytes_[i].store(b.bytes, std::memory_order_relaxed);
            fotoPicos_[i].store(pico, std::memory_order_relaxed);
        }
    }

    const int canales = std::clamp(canalesDelTap_.load(std::memory_order_relaxed), 1, kPlanos);
    const auto& primero = entrada.buffers[0];
    const std::uint32_t canalesDelPrimero = std::max<std::uint32_t>(1, primero.canales);
    const std::uint32_t muestrasDelPrimero = primero.bytes / 4;
    if (muestrasDelPrimero < canalesDelPrimero) return;
    const int cuadros =
        static_cast<int>(std::min<std::uint32_t>(muestrasDelPrimero / canalesDelPrimero, kMuestrasPorPlano));
    const double fs = muestreo_.load(std::memory_order_relaxed);
    float* const planos = mezclado_.get();
    auto plano = [planos](int j) noexcept { return planos + static_cast<std::ptrdiff_t>(j) * kMuestrasPorPlano; };

    // Loudness-matching gains glide to their targets over 1.5 s.
    const float paso = static_cast<float>(std::min(1.0, cuadros / fs / 1.5));
    for (int i = 0; i < kTapsPorApp; ++i) {
        const float g = gananciaDeEmparejado_[i].load(std::memory_order_relaxed);
        const float meta = metaDeEmparejado_[i].load(std::memory_order_relaxed);
        gananciaDeEmparejado_[i].store(g + paso * (meta - g), std::memory_order_relaxed);
    }

    sumaDeTap_.fill(0.0);
    canalesDeTap_.fill(0);
    const int primerTap = principal_ ? 0 : 1;  // a route engine has no global tap
    // The loudness envelopes' step, 1 s time constant.
    const float a = static_cast<float>(std::min(1.0, 1.0 - std::exp(-cuadros / fs)));

    const bool callada = entradaCallada(entrada);
    // Sound after a tenth of a second of silence: nothing was heard while the controls moved (the
    // chain rested, or the audio system stopped the cycles altogether) and the filters' ringing has
    // died away, so the controls are in force at once and the sound is heard equalized from its start.
    // A fresh chain's first cycle a tenth of a second or more after it started: the audio system
    // held its cycles back while nothing played into it, which counts as that much silence.
    if (vuelta == 1 && ahoraEnNanosegundos() - arrancadoEn_.load(std::memory_order_relaxed) >= 100'000'000)
        cuadrosCallados_ = std::max(cuadrosCallados_, static_cast<std::int64_t>(std::ceil(0.1 * fs)));
    if (!callada && static_cast<double>(cuadrosCallados_) >= 0.1 * fs) filtros_.asentarEnLaProxima();
    cuadrosCallados_ = callada ? cuadrosCallados_ + cuadros : 0;
    if (!callada || !reposoPermitido_.load(std::memory_order_relaxed)) reposando_.store(false, std::memory_order_relaxed);
    if (reposando_.load(std::memory_order_relaxed) && vuelta % kCadaCuantoSeRevisa != 0) {
        // At rest: silence out, and the meters fall as they would on silence. The chain's state
        // stays where it was; it differs from running it on silence only below -140 dBFS.
        vueltasEnReposo_.fetch_add(1, std::memory_order_relaxed);
        int base = 0;
        for (std::uint32_t b = 0; b < entrada.cuantos; ++b) {
            const auto& buffer = entrada.buffers[b];
            const int n = static_cast<int>(std::max<std::uint32_t>(1, buffer.canales));
            if (buffer.datos != nullptr)
                for (int h = base; h < base + n; ++h)
                    if (h / canales + primerTap <= kTapsPorApp) canalesDeTap_[h / canales + primerTap] += 1;
            base += n;
        }
        caerLosMedidoresDeTap(cuadros, a);
        caerLasSonoridades(0.0, 0.0, cuadros, a);
        escribirSalida(salida, planos, 0, cuadros, kMuestrasPorPlano);
        publicarPicos(0.0f, 0.0f, 0.0f);
        return;
    }

    // Mix the taps into the planes, measuring each tap on the way.
    for (int j = 0; j < canales; ++j) std::fill_n(plano(j), cuadros, 0.0f);
    const int extra = cuantosExtra_.load(std::memory_order_relaxed);
    const int junta = indiceDeLaJunta_.load(std::memory_order_relaxed);
    int base = 0;
    for (std::uint32_t b = 0; b < entrada.cuantos; ++b) {
        const auto& buffer = entrada.buffers[b];
        const int n = static_cast<int>(std::max<std::uint32_t>(1, buffer.canales));
        if (buffer.datos == nullptr) {
            base += n;
            continue;
        }
        const int f = std::min(cuadros, static_cast<int>(buffer.bytes / 4) / n);
        const float* datos = buffer.datos;
        for (int k = 0; k < n; ++k) {
            const int h = base + k;
            const int t = h / canales + primerTap;
            const int j = h % canales;
            if (t > kTapsPorApp) continue;
            // A sample that is not a finite number becomes 0 here, before any meter, loudness,
            // enhancer or filter state can keep it for good.
            float* limpio = canalLimpio_.get();
            for (int s = 0; s < f; ++s) {
                const float x = datos[s * n + k];
                limpio[s] = std::fabs(x) <= std::numeric_limits<float>::max() ? x : 0.0f;
            }
            float pico = 0.0f;
            for (int s = 0; s < f; ++s) pico = std::max(pico, std::fabs(limpio[s]));
            picosPorTap_[t].store(std::max(picosPorTap_[t].load(std::memory_order_relaxed), pico),
                                  std::memory_order_relaxed);
            if (j < Sonoridad::canales && f > 0 && sonoridades_[t].listo) {
                double suma = 0.0;
                for (int s = 0; s < f; ++s) {
                    const float y = sonoridades_[t].ponderar(limpio[s], j);
                    suma += static_cast<double>(y) * y;
                }
                sumaDeTap_[t] += suma;
            }
            canalesDeTap_[t] += 1;

            float* destino = plano(j);
            if (t == 0) {
                for (int s = 0; s < f; ++s) destino[s] += limpio[s];
            } else if (t - 1 < extra) {
                const float g = ganancias_[t - 1].load(std::memory_order_relaxed) *
                                gananciaDeEmparejado_[t - 1].load(std::memory_order_relaxed);
                if (g == 0.0f) continue;
                if (t - 1 == junta) {
                    for (int s = 0; s < f; ++s) destino[s] += g * arreglo_.procesar(limpio[s], j);
                } else if (g == 1.0f) {
                    for (int s = 0; s < f; ++s) destino[s] += limpio[s];
                } else {
                    for (int s = 0; s < f; ++s) destino[s] += g * limpio[s];
                }
            }
        }
        base += n;
    }

    caerLosMedidoresDeTap(cuadros, a);

    // The chain, channel by channel; the analyzer sees the filtered first channel.
    float picoDeEntrada = 0.0f;
    double sumaAntes = 0.0;
    for (int j = 0; j < canales; ++j) {
        float* p = plano(j);
        for (int s = 0; s < cuadros; ++s) picoDeEntrada = std::max(picoDeEntrada, std::fabs(p[s]));
        if (sonoridadAntes_.listo) {
            for (int s = 0; s < cuadros; ++s) {
                const float y = sonoridadAntes_.ponderar(p[s], j);
                sumaAntes += static_cast<double>(y) * y;
            }
        }
        filtros_.procesar(mandos_, j, p, cuadros);
        if (j == 0) {
            analizador_.tragar(p, cuadros);
            if (esperandoSonido_.load(std::memory_order_relaxed)) avisarSiSuena(p, cuadros);
        }
    }

    if (Convolucion* c = convolucion.tomar(); c != nullptr && c->puesto())
        c->procesar(canales, planos, kMuestrasPorPlano, cuadros);
    convolucion.soltar();

    filtros_.cruzar(mandos_, canales, planos, kMuestrasPorPlano, cuadros);
    // Whether a tail still rings, read before the final gains: a volume at 0 must not hide it.
    float cola = 0.0f;
    for (int j = 0; callada && j < canales; ++j)
        for (int s = 0; s < cuadros; ++s) cola = std::max(cola, std::fabs(plano(j)[s]));
    const auto remate = filtros_.rematar(mandos_, canales, planos, kMuestrasPorPlano, cuadros);

    double sumaDespues = 0.0;
    if (sonoridadDespues_.listo) {
        for (int j = 0; j < canales; ++j) {
            const float* p = plano(j);
            for (int s = 0; s < cuadros; ++s) {
                const float y = sonoridadDespues_.ponderar(p[s], j);
                sumaDespues += static_cast<double>(y) * y;
            }
        }
    }

    // Goniometer pairs and left/right correlation.
    if (canalesDelTap_.load(std::memory_order_relaxed) > 1) {
        std::uint64_t w = escrituraDePares_.leer();
        const float* izq = plano(0);
        const float* der = plano(1);
        double lr = 0.0, ll = 0.0, rr = 0.0;
        for (int s = 0; s < cuadros; s += kPasoDePares) {
            const float l = izq[s];
            const float r = der[s];
            const std::size_t i = static_cast<std::size_t>(w % kPares);
            pares_[2 * i].store(l, std::memory_order_relaxed);
            pares_[2 * i + 1].store(r, std::memory_order_relaxed);
            ++w;
            lr += static_cast<double>(l) * r;
            ll += static_cast<double>(l) * l;
            rr += static_cast<double>(r) * r;
        }
        escrituraDePares_.escribir(w);
        const double d = std::sqrt(ll * rr);
        if (d > 1e-7) {
            const float r = static_cast<float>(std::clamp(lr / d, -1.0, 1.0));
            correlacionMedida_.cambiar([r](float c) { return c + 0.05f * (r - c); });
        }
    }

    // A recorder or a loudness meter takes the silence too: the engine does not rest under them.
    bool conHerramientas = false;
    if (Grabadora* g = grabadora.tomar()) {
        g->tragar(planos, canales, kMuestrasPorPlano, cuadros);
        conHerramientas = true;
    }
    grabadora.soltar();
    if (MedidorDeSonoridad* m = medidorDeSonoridad.tomar()) {
        m->tragar(planos, canales, kMuestrasPorPlano, cuadros);
        conHerramientas = true;
    }
    medidorDeSonoridad.soltar();

    caerLasSonoridades(sumaAntes, sumaDespues, cuadros, a);
    escribirSalida(salida, planos, canales, cuadros, kMuestrasPorPlano);
    publicarPicos(picoDeEntrada, remate.pico, remate.reduccion);
    seguirLaCalma(callada && cola < kUmbralDeCalma && !conHerramientas, cuadros, fs);
}

void MotorDeAudio::caerLosMedidoresDeTap(int cuadros, float a) noexcept {
    for (auto& p : picosPorTap_) p.store(p.load(std::memory_order_relaxed) * 0.95f, std::memory_order_relaxed);

    // Loudness per tap.
    for (int t = 0; t < kTaps; ++t) {
        if (canalesDeTap_[t] <= 0) continue;
        float& media = sonoridades_[t].mediaCuadratica;
        media += a * (static_cast<float>(sumaDeTap_[t] / cuadros) - media);
        const float lufs = media > 0.0f ? loudness(media) : -200.0f;
        lufsPorTap_[t].store(lufs > -70.0f ? lufs : -200.0f, std::memory_order_relaxed);
    }
}

void MotorDeAudio::caerLasSonoridades(double sumaAntes, double sumaDespues, int cuadros, float a) noexcept {
    sonoridadAntes_.mediaCuadratica += a * (static_cast<float>(sumaAntes / cuadros) - sonoridadAntes_.mediaCuadratica);
    sonoridadDespues_.mediaCuadratica +=
        a * (static_cast<float>(sumaDespues / cuadros) - sonoridadDespues_.mediaCuadratica);

    // How much the chain changed the loudness, only while equalizing and not comparing.
    if (mandos_.encendido.load(std::memory_order_relaxed) &&
        mandos_.compensacionDeComparar.load(std::memory_order_relaxed) == 1.0f) {
        const float antes = sonoridadAntes_.mediaCuadratica;
        const float despues = sonoridadDespues_.mediaCuadratica;
        if (antes > 0.0f && despues > 0.0f) {
            const float la = loudness(antes);
            const float lb = loudness(despues);
            if (la > -50.0f && lb > -70.0f) desbalance_.cambiar([&](float d) { return d + 0.02f * ((lb - la) - d); });
        }
    }
}

void MotorDeAudio::publicarPicos(float entrada, float salida, float reduccion) noexcept {
    picoEntrada_.cambiar([&](float p) { return std::max(entrada, 0.85f * p); });
    picoSalida_.cambiar([&](float p) { return std::max(salida, 0.85f * p); });
    reduccionDeRango_.cambiar([&](float r) { return std::max(reduccion, 0.8f * r); });
}

void MotorDeAudio::avisarSiSuena(const float* plano, int cuadros) noexcept {
    double cuadrados = 0.0;
    for (int s = 0; s < cuadros; ++s) cuadrados += static_cast<double>(plano[s]) * plano[s];
    if (cuadros > 0 && cuadrados / cuadros > Analizador::umbralDeSenal &&
        esperandoSonido_.exchange(false, std::memory_order_relaxed))
        avisoDeSonido_.avisar();
}

void MotorDeAudio::seguirLaCalma(bool callada, int cuadros, double fs) noexcept {
    if (!callada || !reposoPermitido_.load(std::memory_order_relaxed)) {
        cuadrosEnCalma_ = 0;
        reposando_.store(false, std::memory_order_relaxed);
        return;
    }
    cuadrosEnCalma_ += cuadros;
    Convolucion* c = convolucion.tomar();
    const double cola = kSegundosDeCalma * fs + ((c != nullptr && c->puesto()) ? static_cast<double>(Convolucion::tope) : 0.0);
    convolucion.soltar();
    reposando_.store(static_cast<double>(cuadrosEnCalma_) >= cola && filtros_.asentado(), std::memory_order_relaxed);
}

}  // namespace zunar
