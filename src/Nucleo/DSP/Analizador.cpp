#include "Nucleo/DSP/Analizador.h"

#include "Nucleo/DSP/Convolucion.h"  // candadoDeFFTW

#include <fftw3.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>

namespace zunar {

namespace {

constexpr int kBins = Analizador::puntos / 2;  // 1024 values, bin 0 … 1023
constexpr double kMedioTercio = 1.12246;       // half a third of an octave either side

// Twice a bin's size. In double, the plain root of the sum of squares neither overflows nor loses
// a bit that counts here; std::hypot's care cost as much as the transform.
float modulo(double re, double im) { return 2.0f * static_cast<float>(std::sqrt(re * re + im * im)); }

// Twice each bin's size, 2·√(re² + im²) in double rounded to float, two bins at a time where the
// processor has SSE2 (the same bits: each operation rounds as its single form does).
void modulos(const fftwf_complex* X, float* m, int n) {
    int k = 0;
#if defined(__SSE2__)
    for (; k + 2 <= n; k += 2) {
        const __m128d re = _mm_setr_pd(X[k][0], X[k + 1][0]);
        const __m128d im = _mm_setr_pd(X[k][1], X[k + 1][1]);
        const __m128d raiz = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(re, re), _mm_mul_pd(im, im)));
        const __m128 f = _mm_cvtpd_ps(raiz);
        alignas(16) std::array<float, 4> r;  // NOLINT(cppcoreguidelines-pro-type-member-init): written next
        _mm_store_ps(r.data(), _mm_add_ps(f, f));
        m[k] = r[0];
        m[k + 1] = r[1];
    }
#endif
    for (; k < n; ++k) m[k] = modulo(X[k][0], X[k][1]);
}

}  // namespace

struct Analizador::FFT {
    float* trozo = nullptr;           // 2048 samples of one analysis frame
    fftwf_complex* salida = nullptr;  // 1025 bins
    fftwf_plan plan = nullptr;

    FFT() {
        trozo = static_cast<float*>(fftwf_malloc(sizeof(float) * puntos));
        salida = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * (kBins + 1)));
        if (trozo != nullptr && salida != nullptr) {
            std::lock_guard<std::mutex> cerrojo(candadoDeFFTW());
            plan = fftwf_plan_dft_r2c_1d(puntos, trozo, salida, FFTW_ESTIMATE);
        }
        if (trozo != nullptr) std::fill(trozo, trozo + puntos, 0.0f);
    }
    ~FFT() {
        if (plan != nullptr) {
            std::lock_guard<std::mutex> cerrojo(candadoDeFFTW());
            fftwf_destroy_plan(plan);
        }
        fftwf_free(trozo);
        fftwf_free(salida);
    }
    FFT(const FFT&) = delete;
    FFT& operator=(const FFT&) = delete;
};

Analizador::Analizador()
    : memoria_(new std::atomic<float>[tamanoDeMemoria]),
      fft_(std::make_unique<FFT>()),
      hann_(puntos),
      magnitudes_(kBins, 0.0f) {
    for (int i = 0; i < tamanoDeMemoria; ++i) memoria_[i].store(0.0f, std::memory_order_relaxed);
    for (int i = 0; i < puntos; ++i) {
        hann_[i] = static_cast<float>(0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * i / puntos)));
    }
}

Analizador::~Analizador() = default;

double Analizador::relojDeMedios() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Analizador::preparar(double muestreo) {
    std::lock_guard<std::mutex> cerrojo(candado_);
    prepararSinCandado(muestreo);
}

void Analizador::prepararSinCandado(double muestreo) {
    // A rate that is not a positive number would turn the band edges into undefined casts.
    if (!(muestreo > 0.0) || !std::isfinite(muestreo)) muestreo = 48000.0;
    muestreo_ = muestreo;
    const double ancho = muestreo / puntos;
    lineasPorBanda_.clear();
    for (double f : Banda::frecuencias()) {
        const int desde = std::max(1, static_cast<int>(std::floor(f / kMedioTercio / ancho)));
        const int hasta =
            std::min(static_cast<int>(std::floor(std::min(f * kMedioTercio, 20000.0) / ancho)), kBins - 1);
        lineasPorBanda_.push_back({desde, hasta});
    }
    bandas_.fill(0.0);
    cordillera_.clear();
}

void Analizador::tragar(const float* datos, int n) noexcept {
    if (n <= 0 || datos == nullptr) return;
    // Only this thread writes the position; the release store publishes it together with the
    // samples before it.
    int pos = escritura_.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i) {
        memoria_[pos].store(datos[i], std::memory_order_relaxed);
        pos = pos + 1 == tamanoDeMemoria ? 0 : pos + 1;
    }
    tragados_.store(tragados_.load(std::memory_order_relaxed) + static_cast<std::uint64_t>(n),
                    std::memory_order_relaxed);
    escritura_.store(pos, std::memory_order_release);
}

void Analizador::medirAhora(double ahora) {
    std::lock_guard<std::mutex> cerrojo(candado_);
    if (ahora - ultimaMedida_ < 0.004) return;
    const double dt = std::clamp(ahora - ultimaMedida_, 0.001, 0.1);
    ultimaMedida_ = ahora;
    medirSinCandado(dt);
    anotarSinCandado(ahora);
}

bool Analizador::medir(double dt) {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return medirSinCandado(dt);
}

void Analizador::anotar(double t) {
    std::lock_guard<std::mutex> cerrojo(candado_);
    anotarSinCandado(t);
}

namespace {

// The sum of squares of the samples, in double (each square exact), added in the order of the
// samples: the sum that decides whether a frame has signal.
double cuadradosEnOrden(const float* v, int n) {
    double s = 0.0;
    for (int i = 0; i < n; ++i) s += static_cast<double>(v[i]) * v[i];
    return s;
}

// Whether the samples' mean square passes the threshold, as cuadradosEnOrden decides it. Four sums
// side by side take a quarter of the time of one long chain of additions; they round otherwise, but
// each of the two totals lies within n·2⁻⁵³ of the exact one (all terms are positive), so only a
// total that close to the threshold needs the sum in order.
bool pasaDelUmbral(const float* v, int n, double umbral) {
    std::array<double, 4> s{};
    int i = 0;
    for (; i + 4 <= n; i += 4)
        for (int k = 0; k < 4; ++k) s[static_cast<std::size_t>(k)] += static_cast<double>(v[i + k]) * v[i + k];
    double total = (s[0] + s[1]) + (s[2] + s[3]);
    for (; i < n; ++i) total += static_cast<double>(v[i]) * v[i];
    const double limite = umbral * n, margen = limite * 4 * (n + 4) * std::ldexp(1.0, -53);
    if (total > limite + margen) return true;
    if (total < limite - margen) return false;
    return cuadradosEnOrden(v, n) / n > umbral;
}

// The frame times the window, in place (apart, the two never overlap: the vector unit does it).
void enVentana(float* __restrict trozo, const float* __restrict hann) {
    for (int i = 0; i < Analizador::puntos; ++i) trozo[i] *= hann[i];
}

}  // namespace

bool Analizador::medirSinCandado(double dt) {
    const int pos = escritura_.load(std::memory_order_acquire);
    float* trozo = fft_->trozo;
    // The frame is at most two runs of the ring: up to its end, then from its start. It is copied
    // as it is, measured, and windowed in place only when it has signal and is transformed.
    const int desde = ((pos - puntos) % tamanoDeMemoria + tamanoDeMemoria) % tamanoDeMemoria;
    const int hastaElFinal = std::min(puntos, tamanoDeMemoria - desde);
    for (int i = 0; i < hastaElFinal; ++i) trozo[i] = memoria_[desde + i].load(std::memory_order_relaxed);
    for (int i = hastaElFinal; i < puntos; ++i) trozo[i] = memoria_[i - hastaElFinal].load(std::memory_order_relaxed);

    if (const std::uint64_t tragados = tragados_.load(std::memory_order_relaxed); tragados != tragadosVistos_) {
        tragadosVistos_ = tragados;
        sinMuestras_ = 0.0;
    } else {
        sinMuestras_ += dt;
    }
    const bool conSenal = sinMuestras_ < sinMuestrasHastaCallar && pasaDelUmbral(trozo, puntos, umbralDeSenal);
    if (conSenal && fft_->plan != nullptr) {
        dtActual_ = dt;
        enVentana(trozo, hann_.data());
        fftwf_execute(fft_->plan);
        // The level constants assume a transform of twice the DFT, with the Nyquist value
        // packed next to DC in the first element.
        const fftwf_complex* X = fft_->salida;
        magnitudes_[0] = modulo(X[0][0], X[kBins][0]);
        modulos(X + 1, magnitudes_.data() + 1, kBins - 1);
        repartir(bandas_, bandasAnchas_, true);
    } else {
        const double e = std::exp(-dt / 0.07);
        for (double& b : bandas_) b *= e;
    }
    empujarCresta();
    return conSenal;
}

void Analizador::repartir(Fila& destino, Fila& anchas, bool conAnchas) {
    if (lineasPorBanda_.size() != static_cast<std::size_t>(Banda::cuantas)) prepararSinCandado(muestreo_);
    const double dt = dtActual_;
    const double subida = 1.0 - std::exp(-dt / 0.01);
    const double e = std::exp(-dt / 0.07);
    auto suavizar = [subida, e](double viejo, double nuevo) {
        return viejo < nuevo ? viejo + subida * (nuevo - viejo) : (1.0 - e) * nuevo + e * viejo;
    };
    for (int i = 0; i < Banda::cuantas; ++i) {
        const Lineas l = lineasPorBanda_[static_cast<std::size_t>(i)];
        if (l.hasta < l.desde) continue;
        double s = 0.0;
        for (int k = l.desde; k <= l.hasta; ++k) s += static_cast<double>(magnitudes_[k]) * magnitudes_[k];
        s *= std::ldexp(1.0, -20);
        const double L = 10.0 * std::log10(std::max(s, 1e-14));
        destino[i] = suavizar(destino[i], std::clamp((L + 84.0) / 60.0, 0.0, 1.0));
        if (conAnchas) anchas[i] = suavizar(anchas[i], std::clamp((L + 96.0) / 96.0, 0.0, 1.0));
    }
}

void Analizador::empujarCresta() {
    if (cordillera_.empty()) {
        cordillera_.insert(cordillera_.begin(), bandas_);
    } else {
        cordillera_.front() = bandas_;
    }
    if (++vueltasParaCresta_ >= 6) {
        vueltasParaCresta_ = 0;
        cordillera_.insert(cordillera_.begin(), bandas_);
        if (cordillera_.size() > static_cast<std::size_t>(cuantasCrestas)) cordillera_.pop_back();
    }
}

void Analizador::anotarSinCandado(double t) {
    if (!historial_.empty() && t - historial_.front().t < 0.05) return;
    historial_.insert(historial_.begin(), Instante{t, bandas_});
    if (historial_.size() > static_cast<std::size_t>(tamanoDelHistorial)) historial_.pop_back();
}

std::vector<Analizador::Fila> Analizador::crestas(double en, int cuantas, double paso) const {
    std::vector<Fila> filas;
    crestas(en, cuantas, paso, filas);
    return filas;
}

void Analizador::crestas(double en, int cuantas, double paso, std::vector<Fila>& filas) const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    filas.clear();
    filas.push_back(bandas_);
    if (historial_.size() <= 1 || cuantas <= 1) return;
    for (int i = 1; i < cuantas; ++i) {
        const double g = en - paso * i;
        std::size_t j = 0;
        while (j < historial_.size() && historial_[j].t > g) ++j;
        if (j == 0) {
            filas.push_back(historial_.front().v);
        } else if (j == historial_.size()) {
            filas.push_back(historial_.back().v);
        } else {
            const Instante& viejo = historial_[j];
            const Instante& nuevo = historial_[j - 1];
            const double w = std::clamp((g - viejo.t) / std::max(nuevo.t - viejo.t, 0.001), 0.0, 1.0);
            Fila f;
            for (std::size_t b = 0; b < f.size(); ++b) f[b] = viejo.v[b] + w * (nuevo.v[b] - viejo.v[b]);
            filas.push_back(f);
        }
    }
}

Analizador::Fila Analizador::bandas() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return bandas_;
}
Analizador::Fila Analizador::bandasAnchas() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return bandasAnchas_;
}
std::vector<Analizador::Fila> Analizador::cordillera() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return cordillera_;
}
std::vector<Analizador::Instante> Analizador::historial() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return historial_;
}
std::vector<Analizador::Lineas> Analizador::lineasPorBanda() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return lineasPorBanda_;
}
double Analizador::muestreo() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return muestreo_;
}
double Analizador::dtActual() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return dtActual_;
}
double Analizador::ultimaMedida() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return ultimaMedida_;
}
void Analizador::fijarUltimaMedida(double t) {
    std::lock_guard<std::mutex> cerrojo(candado_);
    ultimaMedida_ = t;
}

}  // namespace zunar
