#include "Nucleo/DSP/MedidorDeSonoridad.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace zunar {

namespace {

constexpr std::int64_t kSinArranco = std::numeric_limits<std::int64_t>::min();

// The 48-tap interpolator of BS.1770-4 Annex 2, as its four phases.
constexpr float kFasesDePico[4][12] = {
    {0.0017089843750f, 0.0109863281250f, -0.0196533203125f, 0.0332031250000f, -0.0594482421875f, 0.1373291015625f,
     0.9721679687500f, -0.1022949218750f, 0.0476074218750f, -0.0266113281250f, 0.0148925781250f, -0.0083007812500f},
    {-0.0291748046875f, 0.0292968750000f, -0.0517578125000f, 0.0891113281250f, -0.1665039062500f, 0.4650878906250f,
     0.7797851562500f, -0.2003173828125f, 0.1015625000000f, -0.0582275390625f, 0.0330810546875f, -0.0189208984375f},
    {-0.0189208984375f, 0.0330810546875f, -0.0582275390625f, 0.1015625000000f, -0.2003173828125f, 0.7797851562500f,
     0.4650878906250f, -0.1665039062500f, 0.0891113281250f, -0.0517578125000f, 0.0292968750000f, -0.0291748046875f},
    {-0.0083007812500f, 0.0148925781250f, -0.0266113281250f, 0.0476074218750f, -0.1022949218750f, 0.9721679687500f,
     0.1373291015625f, -0.0594482421875f, 0.0332031250000f, -0.0196533203125f, 0.0109863281250f, 0.0017089843750f},
};

// −0.691 + 10·log10(e): the loudness of a weighted mean square.
// The weighted mean square of −70 LUFS, the absolute gate.
const double kAbsoluto = std::pow(10.0, (-70.0 + 0.691) / 10.0);

float sonoridadDe(double energia) { return static_cast<float>(-0.691 + 10.0 * std::log10(energia)); }

std::optional<float> sobreElUmbral(double energia) {
    if (!(energia > kAbsoluto)) return std::nullopt;
    return sonoridadDe(energia);
}

// The weight of a channel of the given group: surrounds count 1.41, the sub is not measured.
double pesoDe(std::optional<GrupoDeCanales> grupo) {
    if (!grupo) return 1.0;
    switch (*grupo) {
        case GrupoDeCanales::traseros:
            return 1.41;
        case GrupoDeCanales::sub:
            return 0.0;
        case GrupoDeCanales::izquierdo:
        case GrupoDeCanales::derecho:
        case GrupoDeCanales::centro:
            break;
    }
    return 1.0;
}

typedef float CuatroSalidas __attribute__((vector_size(16)));

inline CuatroSalidas cuatroDesde(const float* p) noexcept {
    CuatroSalidas v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// y[k] = Σ_i h[i]·v[k + i] for k < 16 and i < tomas, each sum in tap order: sixteen outputs side by
// side, in four registers.
template <int tomas>
void dieciseisSalidas(const float* h, const float* v, float* y) noexcept {
    const CuatroSalidas t0 = {h[0], h[0], h[0], h[0]};
    CuatroSalidas y0 = t0 * cuatroDesde(v);
    CuatroSalidas y1 = t0 * cuatroDesde(v + 4);
    CuatroSalidas y2 = t0 * cuatroDesde(v + 8);
    CuatroSalidas y3 = t0 * cuatroDesde(v + 12);
    for (int i = 1; i < tomas; ++i) {
        const CuatroSalidas t = {h[i], h[i], h[i], h[i]};
        y0 += t * cuatroDesde(v + i);
        y1 += t * cuatroDesde(v + i + 4);
        y2 += t * cuatroDesde(v + i + 8);
        y3 += t * cuatroDesde(v + i + 12);
    }
    std::memcpy(y, &y0, sizeof y0);
    std::memcpy(y + 4, &y1, sizeof y1);
    std::memcpy(y + 8, &y2, sizeof y2);
    std::memcpy(y + 12, &y3, sizeof y3);
}

}  // namespace

MedidorDeSonoridad::MedidorDeSonoridad()
    : arrancoNs_(kSinArranco), pasos_(kPasosMaximos, 0.0), ventanas_(kPasosMaximos, 0.0) {
    pesos_.fill(1.0);
}

// K-weighting from the standard's analogue prototype by the bilinear transform with pre-warping,
// which gives BS.1770-4's coefficient table at 48 kHz and the same response at any other rate.
void MedidorDeSonoridad::preparar(double muestreo, const RepartoDeCanales& reparto) {
    muestreo_ = muestreo;
    cuadrosPorPaso_ = std::max(1, static_cast<int>(muestreo * 0.1));
    sobremuestreo_ = muestreo < 88200 ? 4 : (muestreo < 176400 ? 2 : 1);

    const double pi = std::numbers::pi;
    // Both corners stay below Nyquist at any rate a device may report.
    const double fEstante = std::min(1681.974450955533, 0.45 * muestreo);
    const double qEstante = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double k = std::tan(pi * fEstante / muestreo);
    Biquad estante;
    estante.fijar(vh + vb * k / qEstante + k * k, 2.0 * (k * k - vh), vh - vb * k / qEstante + k * k,
                  1.0 + k / qEstante + k * k, 2.0 * (k * k - 1.0), 1.0 - k / qEstante + k * k);

    const double fAltos = std::min(38.13547087602444, 0.45 * muestreo);
    const double qAltos = 0.5003270373238773;
    k = std::tan(pi * fAltos / muestreo);
    const double a0 = 1.0 + k / qAltos + k * k;
    Biquad altos;
    altos.b0 = 1.0;
    altos.b1 = -2.0;
    altos.b2 = 1.0;
    altos.a1 = 2.0 * (k * k - 1.0) / a0;
    altos.a2 = (1.0 - k / qAltos + k * k) / a0;

    for (int c = 0; c < kCanales; ++c) {
        cabeza_[c].copiarCoeficientes(estante);
        pasoAltos_[c].copiarCoeficientes(altos);
        pesos_[c] = c < static_cast<int>(reparto.porCanal.size()) ? pesoDe(reparto.porCanal[c]) : 1.0;
    }
    // Not lent: nothing runs tragar, so the state is cleared here and now.
    limpiar();
    reiniciar();
    reinicioPedido_.store(false, std::memory_order_release);
}

void MedidorDeSonoridad::reiniciar() {
    fijarArranco(std::chrono::system_clock::now());
    std::lock_guard<CandadoGiratorio> g(candadoDeLectura_);
    // Set under the reading's lock, so no publication of the old measurement follows the empty one.
    reinicioPedido_.store(true, std::memory_order_release);
    lectura_ = Lectura{};
}

void MedidorDeSonoridad::fijarArranco(Instante cuando) noexcept {
    arrancoNs_.store(std::chrono::duration_cast<std::chrono::nanoseconds>(cuando.time_since_epoch()).count(),
                     std::memory_order_release);
}

std::optional<MedidorDeSonoridad::Instante> MedidorDeSonoridad::arranco() const noexcept {
    const std::int64_t ns = arrancoNs_.load(std::memory_order_acquire);
    if (ns == kSinArranco) return std::nullopt;
    return Instante(std::chrono::duration_cast<Instante::duration>(std::chrono::nanoseconds(ns)));
}

void MedidorDeSonoridad::limpiar() noexcept {
    for (int c = 0; c < kCanales; ++c) {
        cabeza_[c].reiniciar();
        pasoAltos_[c].reiniciar();
        colaDePico_[c].fill(0.0f);
    }
    sumaDelPaso_ = 0;
    cuadrosDelPaso_ = 0;
    cuantosPasos_ = 0;
    picoReal_ = 0;
}

void MedidorDeSonoridad::tragar(const float* plano0, int canales, int salto, int n) noexcept {
    if (!activo.load(std::memory_order_acquire) || n <= 0 || plano0 == nullptr) return;
    if (reinicioPedido_.exchange(false, std::memory_order_acq_rel)) limpiar();
    medir(plano0, std::clamp(canales, 1, kCanales), salto, n);
}

namespace {

// K channels' weighting chains side by side: each is a chain of dependent steps, so running
// them together lets the processor overlap them. Each channel's arithmetic is its own, in the
// same order as one at a time. `suma` gets each channel's sum of squares.
template <int K>
void ponderarJuntos(const float* const* x, Biquad* const* s1, Biquad* const* s2, int n, double* suma) noexcept {
    Biquad a[K];
    Biquad b[K];
    double acumulado[K];
    for (int k = 0; k < K; ++k) {
        a[k] = *s1[k];
        b[k] = *s2[k];
        acumulado[k] = 0;
    }
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < K; ++k) {
            const double y = b[k].procesar(a[k].procesar(static_cast<double>(x[k][i])));
            acumulado[k] += y * y;
        }
    for (int k = 0; k < K; ++k) {
        *s1[k] = a[k];
        *s2[k] = b[k];
        suma[k] = acumulado[k];
    }
}

}  // namespace

void MedidorDeSonoridad::medir(const float* plano0, int canales, int salto, int n) noexcept {
    for (int c = 0; c < canales; ++c) picoReal_ = std::max(picoReal_, picoDe(c, plano0 + c * salto, n));

    std::array<int, kCanales> medidos{};
    int cuantos = 0;
    for (int c = 0; c < canales; ++c)
        if (pesos_[c] != 0.0) medidos[cuantos++] = c;

    // Each frame's energy goes to the block it falls in: the cycle is cut at block boundaries.
    for (int hecho = 0; hecho < n;) {
        const int tramo = std::min(n - hecho, cuadrosPorPaso_ - cuadrosDelPaso_);
        std::array<const float*, kCanales> x{};
        std::array<Biquad*, kCanales> s1{};
        std::array<Biquad*, kCanales> s2{};
        std::array<double, kCanales> suma{};
        for (int k = 0; k < cuantos; ++k) {
            x[k] = plano0 + medidos[k] * salto + hecho;
            s1[k] = &cabeza_[medidos[k]];
            s2[k] = &pasoAltos_[medidos[k]];
        }
        int k = 0;
        for (; k + 4 <= cuantos; k += 4) ponderarJuntos<4>(&x[k], &s1[k], &s2[k], tramo, &suma[k]);
        for (; k + 2 <= cuantos; k += 2) ponderarJuntos<2>(&x[k], &s1[k], &s2[k], tramo, &suma[k]);
        if (k < cuantos) ponderarJuntos<1>(&x[k], &s1[k], &s2[k], tramo, &suma[k]);
        // Summed over channels in their own order.
        for (k = 0; k < cuantos; ++k) sumaDelPaso_ += pesos_[medidos[k]] * suma[k];
        cuadrosDelPaso_ += tramo;
        hecho += tramo;
        if (cuadrosDelPaso_ >= cuadrosPorPaso_) cerrarPaso();
    }
}

void MedidorDeSonoridad::cerrarPaso() noexcept {
    if (cuantosPasos_ < kPasosMaximos) {
        pasos_[static_cast<std::size_t>(cuantosPasos_++)] = sumaDelPaso_ / cuadrosPorPaso_;
        // The 400 ms gating window ending with this block (75 % overlap with the one before).
        if (const int a = cuantosPasos_; a >= 4) {
            const double* e = pasos_.data() + (a - 4);
            ventanas_[static_cast<std::size_t>(a - 4)] = (e[0] + e[1] + e[2] + e[3]) / 4.0;
        }
    }
    sumaDelPaso_ = 0;
    cuadrosDelPaso_ = 0;
    publicar();
}

// The largest interpolated magnitude of one channel's cycle; the tail keeps the samples the
// next cycle's first outputs need. Each phase runs tap by tap over the whole stretch, so the
// sums of neighbouring outputs are worked out side by side, each in the standard's tap order.
float MedidorDeSonoridad::picoDe(int canal, const float* x, int n) noexcept {
    float pico = 0;
    if (sobremuestreo_ == 1) {
        for (int i = 0; i < n; ++i) pico = std::max(pico, std::fabs(x[i]));
        return pico;
    }
    const int paso = kFases / sobremuestreo_;  // 2× uses phases 0 and 2
    float* ventana = colaDePico_[canal].data();
    static_assert(kTrozo % kGrupo == 0);  // a group reads no further than the window
    std::array<float, kGrupo> picos{};
    for (int hecho = 0; hecho < n;) {
        const int m = std::min(kTrozo, n - hecho);
        std::memcpy(ventana + kCola, x + hecho, sizeof(float) * static_cast<std::size_t>(m));
        for (int p = 0; p < kFases; p += paso) {
            const float* h = kFasesDePico[p];
            for (int j = 0; j < m; j += kGrupo) {
                std::array<float, kGrupo> y{};
                dieciseisSalidas<kTomas>(h, ventana + j, y.data());
                if (m - j >= kGrupo) {
                    for (int k = 0; k < kGrupo; ++k) picos[k] = std::max(picos[k], std::fabs(y[k]));
                } else {
                    // The last group ran past the stretch into older samples: only its first outputs count.
                    for (int k = 0; k < m - j; ++k) pico = std::max(pico, std::fabs(y[k]));
                }
            }
        }
        std::memmove(ventana, ventana + m, sizeof(float) * kCola);
        hecho += m;
    }
    for (const float p : picos) pico = std::max(pico, p);
    return pico;
}

void MedidorDeSonoridad::publicar() noexcept {
    const int a = cuantosPasos_;
    const double* e = pasos_.data();
    const auto mediaDeLosUltimos = [&](int k) {
        double suma = 0;
        for (int i = a - k; i < a; ++i) suma += e[i];
        return suma / k;
    };

    Lectura nueva;
    if (a >= 4) nueva.momentanea = sobreElUmbral(mediaDeLosUltimos(4));
    if (a >= 30) nueva.cortoPlazo = sobreElUmbral(mediaDeLosUltimos(30));
    if (a >= 4) {
        // The gates compared as energies: L(w) > −70 is w > kAbsoluto, L(w) > L(m) − 10 is w > m/10.
        const auto media = [&](double umbral, double& m) {
            double suma = 0;
            int cuantas = 0;
            for (int i = 0; i + 4 <= a; ++i) {
                const double w = ventanas_[static_cast<std::size_t>(i)];
                if (w > umbral) {
                    suma += w;
                    ++cuantas;
                }
            }
            m = cuantas > 0 ? suma / cuantas : 0.0;
            return cuantas > 0;
        };
        double absoluta = 0;
        double relativa = 0;
        if (media(kAbsoluto, absoluta) && media(std::max(kAbsoluto, absoluta / 10.0), relativa))
            nueva.integrada = sonoridadDe(relativa);
    }
    if (picoReal_ > 0) nueva.picoReal = 20.0f * std::log10(picoReal_);
    if (const auto desde = arranco())
        nueva.duracion = std::chrono::duration<double>(std::chrono::system_clock::now() - *desde).count();

    std::lock_guard<CandadoGiratorio> g(candadoDeLectura_);
    if (!reinicioPedido_.load(std::memory_order_acquire)) lectura_ = nueva;
}

}  // namespace zunar
