#include "Nucleo/DSP/ConvolucionParticionada.h"

#include <fftw3.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <system_error>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zunar {

std::mutex& candadoDeFFTW() {
    static std::mutex candado;
    return candado;
}

namespace {

constexpr int kCabeza = ConvolucionParticionada::cabeza;
constexpr int kTrozoMaximo = 256;  // a chunk never crosses a 256-sample block boundary
constexpr int kHistoria = 1024;    // 255 past samples, a chunk, and what a group may read past it
// The dry input of the last 65536 samples: a level of block B reads the window [T − 2B, T)
// until T + B, and the largest block is 16384.
constexpr int kAnillo = 65536;

struct Forma {
    int B;
    int K;
};
// Block sizes and the most partitions of each level: level l starts at tap 2·B(l), the first at
// tap 0 (the audio thread computes it with the block in hand).
constexpr Forma kFormas[ConvolucionParticionada::niveles] = {{256, 8}, {1024, 6}, {4096, 6}, {16384, 6}};

constexpr std::int64_t inicio(int l) { return l == 0 ? 0 : 2LL * kFormas[l].B; }

constexpr std::size_t alineado(std::size_t floats) { return (floats + 15) / 16 * 16; }

fftwf_plan plan(void* p) { return static_cast<fftwf_plan>(p); }
fftwf_complex* complejo(float* p) { return reinterpret_cast<fftwf_complex*>(p); }

// --- the head: suma[i] = Σ_j hr[j]·h[i + j] for i < m (hr: taps reversed) ----------------------

typedef float Vector4 __attribute__((vector_size(16)));
inline Vector4 cargar4(const float* p) noexcept {
    Vector4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Groups of 16 outputs keep their sums in four registers; a last group may run past m into
// stale history, and those sums are dropped.
void cabezaComun(const float* hr, const float* h, float* suma, int m) noexcept {
    for (int i0 = 0; i0 < m; i0 += 16) {
        Vector4 a0{}, a1{}, a2{}, a3{};
        const float* s = h + i0;
        for (int j = 0; j < kCabeza; ++j) {
            const float t = hr[j];
            const Vector4 tt = {t, t, t, t};
            a0 += tt * cargar4(s + j);
            a1 += tt * cargar4(s + j + 4);
            a2 += tt * cargar4(s + j + 8);
            a3 += tt * cargar4(s + j + 12);
        }
        float g[16];
        std::memcpy(g, &a0, sizeof a0);
        std::memcpy(g + 4, &a1, sizeof a1);
        std::memcpy(g + 8, &a2, sizeof a2);
        std::memcpy(g + 12, &a3, sizeof a3);
        std::memcpy(suma + i0, g, static_cast<std::size_t>(std::min(16, m - i0)) * sizeof(float));
    }
}

// Spectra are interleaved (re, im); n floats, even.
void acumularComun(float* __restrict y, const float* __restrict x, const float* __restrict e, int n) noexcept {
    for (int b = 0; b < n; b += 2) {
        y[b] += x[b] * e[b] - x[b + 1] * e[b + 1];
        y[b + 1] += x[b] * e[b + 1] + x[b + 1] * e[b];
    }
}

#if defined(__x86_64__)
// The same with eight lanes and fused multiply-adds, where the processor has them.
__attribute__((target("avx2,fma"))) void cabezaAvx(const float* hr, const float* h, float* suma, int m) noexcept {
    for (int i0 = 0; i0 < m; i0 += 32) {
        __m256 a0 = _mm256_setzero_ps(), a1 = _mm256_setzero_ps(), a2 = _mm256_setzero_ps(), a3 = _mm256_setzero_ps();
        const float* s = h + i0;
        for (int j = 0; j < kCabeza; ++j) {
            const __m256 t = _mm256_broadcast_ss(hr + j);
            a0 = _mm256_fmadd_ps(t, _mm256_loadu_ps(s + j), a0);
            a1 = _mm256_fmadd_ps(t, _mm256_loadu_ps(s + j + 8), a1);
            a2 = _mm256_fmadd_ps(t, _mm256_loadu_ps(s + j + 16), a2);
            a3 = _mm256_fmadd_ps(t, _mm256_loadu_ps(s + j + 24), a3);
        }
        alignas(32) float g[32];
        _mm256_store_ps(g, a0);
        _mm256_store_ps(g + 8, a1);
        _mm256_store_ps(g + 16, a2);
        _mm256_store_ps(g + 24, a3);
        std::memcpy(suma + i0, g, static_cast<std::size_t>(std::min(32, m - i0)) * sizeof(float));
    }
}

// n floats, a multiple of 8: four complex products a pass.
__attribute__((target("avx2,fma"))) void acumularAvx(float* y, const float* x, const float* e, int n) noexcept {
    for (int b = 0; b < n; b += 8) {
        const __m256 a = _mm256_loadu_ps(x + b);
        const __m256 f = _mm256_loadu_ps(e + b);
        const __m256 cruzado = _mm256_mul_ps(_mm256_permute_ps(a, 0xB1), _mm256_movehdup_ps(f));
        const __m256 p = _mm256_fmaddsub_ps(a, _mm256_moveldup_ps(f), cruzado);
        _mm256_storeu_ps(y + b, _mm256_add_ps(_mm256_loadu_ps(y + b), p));
    }
}

bool conAvx() {
    static const bool si = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return si;
}
#endif

}  // namespace

// ---------------------------------------------------------------------------------------------

ConvolucionParticionada::ConvolucionParticionada(const std::vector<float>& izquierda,
                                                 const std::vector<float>& derecha) {
#if defined(__x86_64__)
    cabezaDirecta_ = conAvx() ? cabezaAvx : cabezaComun;
    acumular_ = conAvx() ? acumularAvx : acumularComun;
#else
    cabezaDirecta_ = cabezaComun;
    acumular_ = acumularComun;
#endif
    if (sem_init(&aviso_, 0, 0) != 0) throw std::bad_alloc();
    memorias_.reserve(64);  // every buffer below, so that recording one never throws
    const std::int64_t L = static_cast<std::int64_t>(izquierda.size());
    const std::vector<float>* respuestas[2] = {&izquierda, &derecha};

    auto reservar = [this](std::size_t floats) {
        void* p = fftwf_malloc(floats * sizeof(float));
        if (p == nullptr) throw std::bad_alloc();
        memorias_.push_back(p);
        std::memset(p, 0, floats * sizeof(float));
        return static_cast<float*>(p);
    };
    // A throwing constructor runs no destructor: whatever was made is freed here.
    try {
        for (int c = 0; c < 2; ++c) {
            cabeza_[c] = reservar(kCabeza);
            historia_[c] = reservar(kHistoria);
            anillo_[c] = reservar(kAnillo);
            const std::vector<float>& h = *respuestas[c];
            for (int i = 0; i < kCabeza && i < static_cast<int>(h.size()); ++i) {
                cabeza_[c][kCabeza - 1 - i] = h[static_cast<std::size_t>(i)];
            }
        }
        for (int l = 0; l < niveles; ++l) {
            Nivel& n = nivel_[static_cast<std::size_t>(l)];
            n.B = kFormas[l].B;
            const std::int64_t resto = L - inicio(l);
            n.K = resto <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(kFormas[l].K, (resto + n.B - 1) / n.B));
            if (n.K == 0) continue;
            n.M = static_cast<int>(alineado(2 * (static_cast<std::size_t>(n.B) + 1)));
            const std::size_t espectro = static_cast<std::size_t>(n.M);
            n.tiempo = reservar(2 * static_cast<std::size_t>(n.B));
            n.Y = reservar(espectro);
            for (int c = 0; c < 2; ++c) {
                n.espectros[c] = reservar(static_cast<std::size_t>(n.K) * espectro);
                n.linea[c] = reservar(static_cast<std::size_t>(n.K) * espectro);
                n.salida[c] = reservar(2 * static_cast<std::size_t>(n.B));
            }
            {
                std::lock_guard<std::mutex> cerrojo(candadoDeFFTW());
                // Loads run on the main thread: measuring the large sizes takes seconds there and
                // gains nothing that shows, so only the audio thread's 512 points are measured.
                const unsigned modo = l == 0 ? FFTW_MEASURE : FFTW_ESTIMATE;
                n.adelante = fftwf_plan_dft_r2c_1d(2 * n.B, n.tiempo, complejo(n.Y), modo);
                n.atras = fftwf_plan_dft_c2r_1d(2 * n.B, complejo(n.Y), n.tiempo, modo | FFTW_DESTROY_INPUT);
            }
            if (n.adelante == nullptr || n.atras == nullptr) throw std::bad_alloc();

            // FFTW's inverse is unscaled (×2B): the partitions carry 1/2B.
            const float escala = 1.0f / static_cast<float>(2 * n.B);
            for (int c = 0; c < 2; ++c) {
                const std::vector<float>& h = *respuestas[c];
                for (int k = 0; k < n.K; ++k) {
                    std::fill(n.tiempo, n.tiempo + 2 * n.B, 0.0f);
                    const std::int64_t desde = inicio(l) + static_cast<std::int64_t>(k) * n.B;
                    for (std::int64_t i = 0; i < n.B && desde + i < L; ++i) {
                        n.tiempo[i] = h[static_cast<std::size_t>(desde + i)];
                    }
                    float* e = n.espectros[c] + static_cast<std::size_t>(k) * espectro;
                    fftwf_execute_dft_r2c(plan(n.adelante), n.tiempo, complejo(e));
                    for (std::size_t i = 0; i < espectro; ++i) e[i] *= escala;
                }
            }
            std::fill(n.tiempo, n.tiempo + 2 * n.B, 0.0f);
        }
    } catch (...) {
        liberar();
        throw;
    }
}

ConvolucionParticionada::~ConvolucionParticionada() {
    parar();
    liberar();
}

void ConvolucionParticionada::liberar() noexcept {
    {
        std::lock_guard<std::mutex> cerrojo(candadoDeFFTW());
        for (Nivel& n : nivel_) {
            if (n.adelante != nullptr) fftwf_destroy_plan(plan(n.adelante));
            if (n.atras != nullptr) fftwf_destroy_plan(plan(n.atras));
            n.adelante = n.atras = nullptr;
        }
    }
    for (void* p : memorias_) fftwf_free(p);
    memorias_.clear();
    sem_destroy(&aviso_);
}

void ConvolucionParticionada::arrancar() {
    if (hilo_.joinable()) return;
    salir_.store(false, std::memory_order_relaxed);
    try {
        hilo_ = std::thread([this] { trabajar(); });
    } catch (const std::system_error&) {
        return;  // no thread to be had: the audio thread keeps computing every level itself
    }
    enMarcha_.store(true, std::memory_order_release);
    sem_post(&aviso_);  // jobs may be waiting already
}

void ConvolucionParticionada::parar() {
    if (!hilo_.joinable()) return;
    enMarcha_.store(false, std::memory_order_release);
    salir_.store(true, std::memory_order_release);
    sem_post(&aviso_);
    // The worker ends between jobs: afterwards no job is half done, and the ones still posted
    // are computed by the audio thread when it needs them.
    hilo_.join();
}

void ConvolucionParticionada::trabajar() noexcept {
#if defined(__x86_64__)
    // A fading tail leaves denormals in the delay lines, and they cost a hundred times more:
    // flush them to zero, as the IO cycle does.
    _mm_setcsr(_mm_getcsr() | 0x8040);
#endif
    for (;;) {
        while (sem_wait(&aviso_) != 0) {}
        if (salir_.load(std::memory_order_acquire)) return;
        // The smallest blocks have the nearest deadlines: take them first.
        bool alguno = true;
        while (alguno && !salir_.load(std::memory_order_acquire)) {
            alguno = false;
            for (int l = 1; l < niveles; ++l) {
                Nivel& n = nivel_[static_cast<std::size_t>(l)];
                int esperado = puesto;
                if (n.K > 0 && n.estado.compare_exchange_strong(esperado, tomado, std::memory_order_acq_rel)) {
                    calcular(n);
                    n.estado.store(hecho, std::memory_order_release);
                    alguno = true;
                    break;
                }
            }
        }
    }
}

bool ConvolucionParticionada::alDia() const noexcept {
    for (int l = 1; l < niveles; ++l) {
        const int e = nivel_[static_cast<std::size_t>(l)].estado.load(std::memory_order_acquire);
        if (e == puesto || e == tomado) return false;
    }
    return true;
}

void ConvolucionParticionada::reiniciarCuentas() noexcept {
    peorVuelta_.store(0, std::memory_order_relaxed);
    tardanzas_.store(0, std::memory_order_relaxed);
}

std::uint64_t ConvolucionParticionada::costo(const Nivel& n) const noexcept {
    const std::uint64_t N = 2 * static_cast<std::uint64_t>(n.B);
    const std::uint64_t fft = N * static_cast<std::uint64_t>(std::bit_width(N) - 1);
    return static_cast<std::uint64_t>(n.planos) * (2 * fft + 4 * static_cast<std::uint64_t>(n.K) * (n.B + 1));
}

// Transforms the window [fin − 2B, fin) of plane c's dry input, out of the ring, into the newest
// slot of the delay line. The caller has moved the cursor.
void ConvolucionParticionada::empujar(Nivel& n, int c) noexcept {
    const std::size_t espectro = static_cast<std::size_t>(n.M);
    const std::int64_t desde = n.fin - 2 * n.B;
    for (int i = 0; i < 2 * n.B;) {
        const std::int64_t t = desde + i;
        if (t < 0) {
            n.tiempo[i++] = 0.0f;
            continue;
        }
        const int p = static_cast<int>(t % kAnillo);
        const int cuantos = std::min(2 * n.B - i, kAnillo - p);
        std::memcpy(n.tiempo + i, anillo_[c] + p, static_cast<std::size_t>(cuantos) * sizeof(float));
        i += cuantos;
    }
    float* nuevo = n.linea[c] + static_cast<std::size_t>(n.cursor) * espectro;
    fftwf_execute_dft_r2c(plan(n.adelante), n.tiempo, complejo(nuevo));
}

// Y = Σ_{k ≥ desde} linea[(cursor + k − desde) mod K] × espectros[k], then its inverse: the
// level's output for a block is the second half of n.tiempo. Each pass streams two spectra that
// lie whole in memory (the prefetcher follows six streams, not dozens) into Y, which stays in the
// second-level cache: 131 KB for the largest blocks.
void ConvolucionParticionada::mezclar(Nivel& n, int c, int desde) noexcept {
    const std::size_t espectro = static_cast<std::size_t>(n.M);
    std::fill(n.Y, n.Y + espectro, 0.0f);
    for (int k = desde; k < n.K; ++k) {
        const float* x = n.linea[c] + static_cast<std::size_t>((n.cursor + k - desde) % n.K) * espectro;
        const float* e = n.espectros[c] + static_cast<std::size_t>(k) * espectro;
        acumular_(n.Y, x, e, n.M);
    }
    fftwf_execute_dft_c2r(plan(n.atras), complejo(n.Y), n.tiempo);
}

// One block of one level, for every plane it was posted with: transform the window that ends at
// the block's end, push it on the delay line, multiply-add the line with the partitions, and
// keep the second half of the inverse as the level's output for the block after next.
void ConvolucionParticionada::calcular(Nivel& n) noexcept {
    n.cursor = (n.cursor + n.K - 1) % n.K;
    for (int c = 0; c < n.planos; ++c) {
        empujar(n, c);
        mezclar(n, c, 0);
        std::memcpy(n.salida[c] + static_cast<std::size_t>(n.ranura) * n.B, n.tiempo + n.B,
                    static_cast<std::size_t>(n.B) * sizeof(float));
    }
}

// The first level at the start of a block, before its samples are processed. The window of the
// block before goes on the line unless it is there already. With the whole block in hand (and in
// the ring), its own window goes on too and every partition is applied at once: the block's
// output up to tap 2047 is left in n.tiempo's second half. Otherwise the partitions from the
// second on give the output of taps 256 … 2047 into slot 0, and the head adds taps 0 … 255 as the
// samples come.
std::uint64_t ConvolucionParticionada::empezarBloque(int planos, bool entero) noexcept {
    Nivel& n = nivel_[0];
    const std::uint64_t N = 2 * static_cast<std::uint64_t>(n.B);
    const std::uint64_t fft = static_cast<std::uint64_t>(planos) * N * static_cast<std::uint64_t>(std::bit_width(N) - 1);
    const auto productos = [&](int cuantos) {
        return static_cast<std::uint64_t>(planos) * 4 * static_cast<std::uint64_t>(cuantos) * (n.B + 1);
    };
    std::uint64_t trabajo = 0;
    if (n.fin != t_) {
        n.fin = t_;
        n.cursor = (n.cursor + n.K - 1) % n.K;
        for (int c = 0; c < planos; ++c) empujar(n, c);
        trabajo += fft;
    }
    n.planos = planos;
    if (entero) {
        n.fin = t_ + n.B;
        n.cursor = (n.cursor + n.K - 1) % n.K;
        for (int c = 0; c < planos; ++c) {
            empujar(n, c);
            mezclar(n, c, 0);
            std::memcpy(n.salida[c], n.tiempo + n.B, static_cast<std::size_t>(n.B) * sizeof(float));
        }
        return trabajo + 2 * fft + productos(n.K);
    }
    for (int c = 0; c < planos; ++c) {
        mezclar(n, c, 1);
        std::memcpy(n.salida[c], n.tiempo + n.B, static_cast<std::size_t>(n.B) * sizeof(float));
    }
    return trabajo + fft + productos(n.K - 1);
}

bool ConvolucionParticionada::recoger(Nivel& n) noexcept {
    int e = n.estado.load(std::memory_order_acquire);
    if (e == libre) return false;
    if (e != hecho) tardanzas_.fetch_add(1, std::memory_order_relaxed);
    bool propio = false;
    if (e == puesto && n.estado.compare_exchange_strong(e, tomado, std::memory_order_acq_rel)) {
        calcular(n);  // the worker never got to it
        n.estado.store(hecho, std::memory_order_relaxed);
        propio = true;
    }
    while (n.estado.load(std::memory_order_acquire) != hecho) {
#if defined(__x86_64__)
        _mm_pause();
#endif
    }
    n.estado.store(libre, std::memory_order_relaxed);
    return propio;
}

void ConvolucionParticionada::procesar(int planos, float* datos, int salto, int n) noexcept {
    planos = std::clamp(planos, 0, 2);
    std::uint64_t trabajo = 0;
    int hecho = 0;
    while (hecho < n) {
        const int enBloque = static_cast<int>(t_ % kTrozoMaximo);
        const int m = std::min(n - hecho, kTrozoMaximo - enBloque);
        // A whole block in hand: the first level covers taps 0 … 2047 without the head. A response
        // the head covers whole stays with it: exact, and no transform to run.
        const bool primero = nivel_[0].K > 1;
        const bool entero = primero && enBloque == 0 && m == kTrozoMaximo;
        for (int c = 0; c < planos; ++c) {
            float* x = datos + static_cast<std::ptrdiff_t>(c) * salto + hecho;
            std::memcpy(historia_[c] + (kCabeza - 1), x, static_cast<std::size_t>(m) * sizeof(float));
            const int p = static_cast<int>(t_ % kAnillo);  // a chunk never wraps: kAnillo % 256 == 0
            std::memcpy(anillo_[c] + p, x, static_cast<std::size_t>(m) * sizeof(float));
        }
        if (primero && enBloque == 0 && planos > 0) trabajo += empezarBloque(planos, entero);
        for (int c = 0; c < planos; ++c) {
            float* x = datos + static_cast<std::ptrdiff_t>(c) * salto + hecho;
            float* h = historia_[c];
            if (entero) {
                std::fill(x, x + m, 0.0f);
            } else {
                cabezaDirecta_(cabeza_[c], h, x, m);
                trabajo += static_cast<std::uint64_t>(kCabeza) * static_cast<std::uint64_t>(m);
            }
            for (const Nivel& nv : nivel_) {
                if (nv.K == 0) continue;
                const float* s = nv.salida[c] + static_cast<std::size_t>(nv.leida) * nv.B + t_ % nv.B;
                for (int i = 0; i < m; ++i) x[i] += s[i];
            }
            std::memmove(h, h + m, (kCabeza - 1) * sizeof(float));
        }
        t_ += m;
        hecho += m;
        if (t_ % kTrozoMaximo != 0 || planos == 0) continue;

        // A block boundary: the levels whose block ends here.
        bool avisar = false;
        for (int l = 0; l < niveles; ++l) {
            Nivel& nv = nivel_[static_cast<std::size_t>(l)];
            // The first level's work waits for the next block's samples (empezarBloque).
            if (l == 0 || nv.K == 0 || t_ % nv.B != 0) continue;
            // The job posted one block ago covers the block that starts now.
            if (recoger(nv)) trabajo += costo(nv);
            nv.leida = nv.ranura;
            nv.fin = t_;
            nv.planos = planos;
            nv.ranura = 1 - nv.leida;
            nv.estado.store(puesto, std::memory_order_release);
            avisar = true;
        }
        if (avisar && enMarcha_.load(std::memory_order_acquire)) sem_post(&aviso_);
    }
    if (trabajo > peorVuelta_.load(std::memory_order_relaxed)) peorVuelta_.store(trabajo, std::memory_order_relaxed);
}

}  // namespace zunar
