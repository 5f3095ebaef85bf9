#include "Nucleo/DSP/MotorDeFiltros.h"

#include "Dominio/Banda.h"
#include "Nucleo/DSP/SinDesnormales.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <utility>

namespace zunar {

namespace {

constexpr auto kOrdenSuelto = std::memory_order_relaxed;
constexpr auto kAdquirir = std::memory_order_acquire;

constexpr float kUmbralDelLimitador = 0.708f;
constexpr float kTechoDelLimitador = 0.999f;
constexpr double kQDelPasoAltos = 0.707;  // alpha = sin / 1.414
constexpr double kQDeLaSonoridad = 0.6;   // beta = 2·√A·sin / 1.2
constexpr double kQDelCruce = 0.707;
constexpr double kRampa = 0.005;  // s: crossfades between the chain and the mix, or two filter sets
// s: the make-up gain, the compressor's way back to 1 and the crossfeed amount. A gain that moves
// by up to 8 dB needs this long on formaSuave to stay 60 dB under the music.
constexpr double kRampaDeGanancia = 0.02;

// A value the audio thread reads, with a fallback for NaN and infinities.
float finito(float v, float siNo) noexcept { return std::isfinite(v) ? v : siNo; }

// The shaped excess grows from 0 with slope 1/1.2, so the curve joins the straight part
// smoothly at the threshold and never gives more than it takes; the ceiling cuts it above
// an input of about 1.1.
float limitar(float y) noexcept {
    const float m = std::fabs(y);
    if (!(m > kUmbralDelLimitador)) return y;
    const float exceso = (m - kUmbralDelLimitador) / (1.0f - kUmbralDelLimitador);
    const float forma = std::tanh(exceso / 1.2f);
    const float magnitud = std::min(kTechoDelLimitador, kUmbralDelLimitador + 0.292f * 1.2f * forma);
    return std::copysign(magnitud, y);
}

}  // namespace

MotorDeFiltros::MotorDeFiltros() : q_(Banda::q) {
    const auto& f = Banda::frecuencias();
    std::copy(f.begin(), f.end(), centros_.begin());
}

void MotorDeFiltros::preparar(int canales, double muestreo) {
    const double anterior = muestreo_;
    muestreo_ = (std::isfinite(muestreo) && muestreo > 0.0) ? muestreo : 48000.0;
    // The smoothed preamp and the on/off state carry over to the new chains.
    CadenaDeCanal nueva;
    if (!canales_.empty()) {
        nueva.preamplificadorSuave = canales_.front().preamplificadorSuave;
        nueva.encendidoSuave = canales_.front().encendidoSuave;
        nueva.encendidoVisto = canales_.front().encendidoVisto;
    }
    canales_.assign(static_cast<std::size_t>(std::max(1, canales)), nueva);
    for (auto& s : aplicadoDeGrupo_) s.fill(0.0f);
    sonoridadAplicada_ = -1.0f;
    ultimaVersion_ = -1;
    ultimaVersionDeFiltros_ = -1;
    enCruce_ = false;
    bandasEnMovimiento_ = 0;
    huecoDeCanal_.fill(0);  // flat chains carry every slot's (flat) gains
    // The crossfeed keeps its state, but its low-pass belongs to the old rate.
    if (muestreo_ != anterior && crossfeedAplicado_ > 0.0f) {
        cruceIzq_.pasoBajos(700.0, kQDelCruce, muestreo_);
        cruceDer_.pasoBajos(700.0, kQDelCruce, muestreo_);
    }
}

void MotorDeFiltros::procesar(const MandosDelEcualizador& mandos, int canal, float* datos, int n) noexcept {
    if (canal < 0 || canal >= cuantosCanales()) return;
    SinDesnormales sinDesnormales;
    if (canal == 0) alDia(mandos, n);
    if (n <= 0 || datos == nullptr) return;
    CadenaDeCanal& cadena = canales_[static_cast<std::size_t>(canal)];
    const float meta = mandos.encendido.load(kOrdenSuelto) ? 1.0f : 0.0f;
    const float paso = static_cast<float>(1.0 / (kRampa * muestreo_));
    for (int inicio = 0; inicio < n; inicio += kMuestrasDelSeco) {
        const int m = std::min(kMuestrasDelSeco, n - inicio);
        float* trozo = datos + inicio;
        if (!cadena.encendidoVisto) {
            cadena.encendidoVisto = true;  // a chain starts where the controls are, no ramp
            cadena.encendidoSuave = meta;
        }
        if (cadena.encendidoSuave == meta && meta == 1.0f) {
            filtrar(mandos, cadena, trozo, m);
            continue;
        }
        // Off, or on the way: the chain keeps running on a copy, so that switching on brings in
        // a chain already settled on the music, and the two cross over in a short ramp.
        std::copy_n(trozo, m, seco_.data());
        filtrar(mandos, cadena, seco_.data(), m);
        float w = cadena.encendidoSuave;
        if (w == meta) continue;  // off: the data stay as they came
        for (int i = 0; i < m; ++i) {
            w = meta > w ? std::min(meta, w + paso) : std::max(meta, w - paso);
            const auto peso = static_cast<float>(formaSuave(w));
            trozo[i] += peso * (seco_[static_cast<std::size_t>(i)] - trozo[i]);
        }
        cadena.encendidoSuave = w;
    }
}

void MotorDeFiltros::filtrar(const MandosDelEcualizador& mandos, CadenaDeCanal& cadena, float* datos, int n) noexcept {
    const double cruce = std::max(static_cast<double>(finito(mandos.cruce.load(kOrdenSuelto), 0.2f)), 0.005);
    const float k = static_cast<float>(std::min(0.01, 1.0 / (cruce / 3.0 * muestreo_)));
    const float preamplificador = finito(mandos.preamplificador.load(kOrdenSuelto), 1.0f);

    // The smoothed preamp (one per channel) moves sample by sample until it stops changing; from
    // there on the rest of the buffer takes one constant factor.
    float suave = cadena.preamplificadorSuave;
    int i = 0;
    for (; i < n; ++i) {
        const float siguiente = suave + k * (preamplificador - suave);
        if (siguiente == suave) break;
        suave = siguiente;
        datos[i] *= suave;
    }
    cadena.preamplificadorQuieto = i == 0;
    if (i < n && suave != 1.0f) {
        for (int j = i; j < n; ++j) datos[j] *= suave;
    }
    cadena.preamplificadorSuave = suave;

    Biquad* secciones[3 + kBandas + 2 * MandosDelEcualizador::kFiltros];
    const Biquad* metas[3 + kBandas];  // where each of the common sections glides to this cycle
    int cuantas = 0;
    if (cadena.conSonoridad) {
        secciones[cuantas++] = &cadena.sonoridadGrave;
        secciones[cuantas++] = &cadena.sonoridadAgudo;
    }
    if (cadena.conPasoAltos) secciones[cuantas++] = &cadena.pasoAltos;
    for (int j = 0; j < cuantas; ++j) metas[j] = secciones[j];
    for (int b = 0; b < kBandas; ++b) {
        Biquad& banda = cadena.bandas[static_cast<std::size_t>(b)];
        const bool seMueve = (bandasEnMovimiento_ >> b & 1u) != 0;
        // A band never designed and at rest passes samples through exactly.
        if (!seMueve && banda.esIdentidad() && banda.enReposo()) continue;
        metas[cuantas] = seMueve ? &cadena.metas[static_cast<std::size_t>(b)] : &banda;
        secciones[cuantas++] = &banda;
    }
    const int comunes = cuantas;
    for (int j = 0; j < cadena.cuantosExtra; ++j) secciones[cuantas++] = &cadena.extra[static_cast<std::size_t>(j)];
    // Bands that glide move their coefficients sample by sample (deslizarEnCadena).
    const auto comunesEnCamino = [&] {
        if (bandasEnMovimiento_ != 0)
            Biquad::deslizarEnCadena(secciones, metas, comunes, datos, n);
        else
            Biquad::procesarEnCadena(secciones, comunes, datos, n);
    };
    if (cadena.transicion < 0 && bandasEnMovimiento_ == 0) {
        Biquad::procesarEnCadena(secciones, cuantas, datos, n);
    } else if (cadena.transicion < 0) {
        comunesEnCamino();
        Biquad::procesarEnCadena(secciones + comunes, cuantas - comunes, datos, n);
    } else {
        // The parametric filters are changing: old and new sets each on their own copy.
        comunesEnCamino();
        std::copy_n(datos, n, nuevo_.data());
        Biquad::procesarEnCadena(secciones + comunes, cuantas - comunes, datos, n);
        Biquad* nuevas[MandosDelEcualizador::kFiltros];
        for (int j = 0; j < cadena.cuantosExtraNuevo; ++j) nuevas[j] = &cadena.extraNuevo[static_cast<std::size_t>(j)];
        Biquad::procesarEnCadena(nuevas, cadena.cuantosExtraNuevo, nuevo_.data(), n);
        const int rampa = std::max(1, static_cast<int>(kRampa * muestreo_));
        for (int i = 0; i < n; ++i) {
            const int pos = cadena.transicion + i - cadena.calentamiento;
            if (pos <= 0) continue;
            const auto w = static_cast<float>(formaSuave(static_cast<double>(pos) / rampa));
            datos[i] += w * (nuevo_[static_cast<std::size_t>(i)] - datos[i]);
        }
        cadena.transicion += n;
        if (cadena.transicion >= cadena.calentamiento + rampa) {
            for (int j = cadena.cuantosExtraNuevo; j < MandosDelEcualizador::kFiltros; ++j)
                cadena.extraNuevo[static_cast<std::size_t>(j)].reiniciar();
            cadena.extra = cadena.extraNuevo;
            cadena.cuantosExtra = cadena.cuantosExtraNuevo;
            cadena.transicion = -1;
        }
        for (int j = 0; j < cadena.cuantosExtraNuevo; ++j) secciones[cuantas++] = nuevas[j];
    }

    // The input is finite (the mix reads taps that way), so a state that is not can only come
    // from a design gone wrong: it would keep the channel silent-or-NaN for good. This cycle's
    // samples are lost and the chain starts afresh.
    bool finita = true;
    for (int j = 0; j < cuantas; ++j) finita = finita && secciones[j]->estadoFinito();
    if (!finita) {
        for (int j = 0; j < cuantas; ++j) secciones[j]->reiniciar();
        std::fill_n(datos, n, 0.0f);
    }
}

void MotorDeFiltros::alDia(const MandosDelEcualizador& mandos, int cuadros) noexcept {
    // The last cycle's glides end where they were going, even in a chain no cycle ran through.
    for (std::uint32_t quedan = bandasEnMovimiento_; quedan != 0; quedan &= quedan - 1) {
        const auto b = static_cast<std::size_t>(std::countr_zero(quedan));
        for (auto& cadena : canales_) cadena.bandas[b].copiarCoeficientes(cadena.metas[b]);
    }
    bandasEnMovimiento_ = 0;
    const bool deUnaVez = std::exchange(sinDeslizar_, false);
    alDiaLosFiltros(mandos);
    alDiaLaSonoridad(mandos);

    // New curves are taken only as a whole; a copy that a push overlapped is tried again next
    // cycle, and meanwhile the last whole one stays in force.
    bool nuevas = false;
    if (mandos.version.load(kAdquirir) != ultimaVersion_) nuevas = mandos.leer(curvas_);
    const float pasoAltosHz = mandos.pasoAltosHz.load(kOrdenSuelto);
    const bool porGrupo = curvas_.porGrupo;
    if (!nuevas && pasoAltosHz == pasoAltosAplicado_) {
        const bool cambio = porGrupo != ultimoPorGrupo_;
        ultimoPorGrupo_ = porGrupo;
        if (!cambio && !enCruce_) return;
    }
    if (nuevas) ultimaVersion_ = curvas_.version;
    pasoAltosAplicado_ = pasoAltosHz;
    ultimoPorGrupo_ = porGrupo;

    const double fs = muestreo_;
    const double cruce = std::max(static_cast<double>(finito(mandos.cruce.load(kOrdenSuelto), 0.2f)), 0.005);
    const float paso =
        deUnaVez ? 1.0f : static_cast<float>(std::min(1.0, 1.0 - std::exp(-3.0 * std::max(cuadros, 0) / (fs * cruce))));
    enCruce_ = false;

    std::array<int, MandosDelEcualizador::kCanalesConGrupo> hueco{};
    for (std::size_t c = 0; c < hueco.size(); ++c) hueco[c] = std::clamp<int>(curvas_.grupoDeCanal[c], 0, kCurvas - 1);

    for (int b = 0; b < kBandas; ++b) {
        const auto bb = static_cast<std::size_t>(b);
        bool movio = false;
        std::array<float, kCurvas> antes{};
        for (int s = 0; s < kCurvas; ++s) {
            const auto ss = static_cast<std::size_t>(s);
            const float meta =
                finito(s >= 1 && porGrupo ? curvas_.objetivoDeGrupo[ss][bb] : curvas_.objetivo[bb], 0.0f);
            float& aplicado = aplicadoDeGrupo_[ss][bb];
            antes[ss] = aplicado;
            const float diferencia = meta - aplicado;
            if (std::fabs(diferencia) <= 1e-4f) continue;
            if (std::fabs(diferencia) < 0.02f || deUnaVez) {
                aplicado = meta;
            } else {
                aplicado += paso * diferencia;
                enCruce_ = true;
            }
            movio = true;
        }
        const bool desliza = movio && !deUnaVez;
        if (desliza) bandasEnMovimiento_ |= 1u << b;

        // One design per curve slot, shared by the chains that use it. A band at rest is still
        // redesigned in a channel moved to another slot whose gain differs.
        std::array<Biquad, kCurvas> disenos;
        std::array<bool, kCurvas> hecho{};
        for (std::size_t c = 0; c < canales_.size(); ++c) {
            const auto s = static_cast<std::size_t>(c < hueco.size() ? hueco[c] : 0);
            if (!movio) {
                if (c >= hueco.size()) break;
                const auto antes = static_cast<std::size_t>(huecoDeCanal_[c]);
                if (antes == s || aplicadoDeGrupo_[antes][bb] == aplicadoDeGrupo_[s][bb]) continue;
            }
            if (!hecho[s]) {
                disenos[s].pico(centros_[bb], aplicadoDeGrupo_[s][bb], q_, fs);
                hecho[s] = true;
            }
            // A gliding band gets there over the cycle; one moved to another slot at once. A band
            // never designed starts from its design at the gain it has (flat: the same response),
            // so its coefficients glide between two peaking filters of the same centre and Q.
            Biquad& enUso = canales_[c].bandas[bb];
            canales_[c].metas[bb].copiarCoeficientes(disenos[s]);
            if (!desliza)
                enUso.copiarCoeficientes(disenos[s]);
            else if (enUso.esIdentidad())
                enUso.pico(centros_[bb], antes[s], q_, fs);
        }
    }
    huecoDeCanal_ = hueco;
    for (std::size_t c = 0; c < canales_.size(); ++c) canales_[c].hueco = c < hueco.size() ? hueco[c] : 0;

    const bool conPasoAltos = pasoAltosHz > 20.0f;
    Biquad pasoAltos;
    if (conPasoAltos) pasoAltos.pasoAltos(pasoAltosHz, kQDelPasoAltos, fs);
    for (auto& cadena : canales_) {
        cadena.conPasoAltos = conPasoAltos;
        if (conPasoAltos) cadena.pasoAltos.copiarCoeficientes(pasoAltos);
    }
}

namespace {

// Samples for a section's own ringing to die away by about 60 dB: seven time constants of its
// slowest pole.
double asentamiento(const Biquad& b) noexcept {
    const double discriminante = b.a1 * b.a1 - 4.0 * b.a2;
    double radio = 0.0;
    if (discriminante < 0.0) {
        radio = std::sqrt(std::max(b.a2, 0.0));
    } else {
        const double raiz = std::sqrt(discriminante);
        radio = std::max(std::fabs(-b.a1 + raiz), std::fabs(-b.a1 - raiz)) / 2.0;
    }
    if (!(radio < 1.0)) return 1e9;
    if (radio <= 0.0) return 0.0;
    return -7.0 / std::log(radio);
}

}  // namespace

void MotorDeFiltros::alDiaLosFiltros(const MandosDelEcualizador& mandos) noexcept {
    if (mandos.versionDeFiltros.load(kAdquirir) == ultimaVersionDeFiltros_) return;
    MandosDelEcualizador::Filtros copia;
    if (!mandos.leer(copia)) return;  // a push is under way: next cycle
    const bool enMarcha = ultimaVersionDeFiltros_ != -1;
    ultimaVersionDeFiltros_ = copia.version;
    const int cuantos = copia.cuantos;

    std::array<Biquad, MandosDelEcualizador::kFiltros> disenos;
    double calentamiento = 0.0;
    for (int j = 0; j < cuantos; ++j) {
        const auto& f = copia.filtros[static_cast<std::size_t>(j)];
        const double hz = f.hz;
        const double dB = f.dB;
        const double q = f.q;
        Biquad& diseno = disenos[static_cast<std::size_t>(j)];
        switch (f.codigo) {
            case 0: diseno.pasoAltos(hz, q, muestreo_); break;
            case 2: diseno.shelfBajo(hz, dB, q, muestreo_); break;
            case 3: diseno.shelfAlto(hz, dB, q, muestreo_); break;
            case 4: diseno.pasoBajos(hz, q, muestreo_); break;
            default: diseno.pico(hz, dB, q, muestreo_); break;
        }
        calentamiento = std::max(calentamiento, asentamiento(diseno));
    }
    for (auto& cadena : canales_) {
        if (enMarcha && cuantos != cadena.cuantosExtra) {
            // A filter added or taken away: the new set runs unheard beside the old one until its
            // own ringing has died away, then the two cross over (filtrar). States carry over by
            // position, so a filter only moved along starts close to where it was.
            for (int j = 0; j < cuantos; ++j) {
                Biquad& b = cadena.extraNuevo[static_cast<std::size_t>(j)];
                b = disenos[static_cast<std::size_t>(j)];
                if (j < cadena.cuantosExtra) {
                    b.z1 = cadena.extra[static_cast<std::size_t>(j)].z1;
                    b.z2 = cadena.extra[static_cast<std::size_t>(j)].z2;
                }
            }
            cadena.cuantosExtraNuevo = cuantos;
            cadena.calentamiento = static_cast<int>(std::min(calentamiento, 0.5 * muestreo_));
            cadena.transicion = 0;
            continue;
        }
        // Same count (or the first design of these chains): in place, states kept; a transition
        // under way takes the new designs too.
        for (int j = 0; j < cuantos; ++j) {
            cadena.extra[static_cast<std::size_t>(j)].copiarCoeficientes(disenos[static_cast<std::size_t>(j)]);
            if (cadena.transicion >= 0)
                cadena.extraNuevo[static_cast<std::size_t>(j)].copiarCoeficientes(disenos[static_cast<std::size_t>(j)]);
        }
        for (int j = cuantos; j < cadena.cuantosExtra; ++j) cadena.extra[static_cast<std::size_t>(j)].reiniciar();
        cadena.cuantosExtra = cuantos;
        if (cadena.transicion >= 0) cadena.cuantosExtraNuevo = cuantos;
    }
}

void MotorDeFiltros::alDiaLaSonoridad(const MandosDelEcualizador& mandos) noexcept {
    float a = mandos.sonoridad.load(kOrdenSuelto);
    if (a > 0.0f) a = std::min(a, 1.0f);
    if (a > 0.001f) {
        const float v = std::clamp(finito(mandos.volumen.load(kOrdenSuelto), 1.0f), 0.001f, 1.0f);
        const float d = -20.0f * std::log10(v);
        a = a * std::min(d, 40.0f) / 40.0f;
        if (std::fabs(a - sonoridadAplicada_) <= 0.004f) return;
        sonoridadAplicada_ = a;
        Biquad grave, agudo;
        grave.shelfBajo(120.0, 12.0 * a, kQDeLaSonoridad, muestreo_);
        agudo.shelfAlto(7000.0, 4.0 * a, kQDeLaSonoridad, muestreo_);
        for (auto& cadena : canales_) {
            cadena.conSonoridad = true;
            cadena.sonoridadGrave.copiarCoeficientes(grave);
            cadena.sonoridadAgudo.copiarCoeficientes(agudo);
        }
        return;
    }
    if (sonoridadAplicada_ == 0.0f) return;
    sonoridadAplicada_ = 0.0f;
    for (auto& cadena : canales_) cadena.conSonoridad = false;
}

namespace {

// The crossfeed's two low-passes (one section each, same design) over m samples into `l` and `r`.
// Sample by sample each waits on two multiply-adds of its own last sample; written as a state
// (z1, z2) that moves four samples at once, with the section's response to its state and to each
// of four inputs worked out once per call, a step of four waits on two.
void pasosSencillos(Biquad& izq, Biquad& der, const float* L, const float* R, float* l, float* r, int m) noexcept {
    for (int i = 0; i < m; ++i) {
        l[i] = static_cast<float>(izq.procesar(static_cast<double>(L[i])));
        r[i] = static_cast<float>(der.procesar(static_cast<double>(R[i])));
    }
}

// The section's four outputs and its state after four samples, for a unit state (p, q) or a
// unit input at each of the four samples (h, g): run through the section itself.
struct CuatroPasos {
    double p1[4], p2[4], q1[4], q2[4], h[4][4], g[4][4];
};

CuatroPasos cuatroPasosDe(const Biquad& seccion) noexcept {
    CuatroPasos c{};
    const auto respuesta = [&](double z1, double z2, int impulso, double(&y)[4], double(&estado)[4]) {
        Biquad b = seccion;
        b.z1 = z1;
        b.z2 = z2;
        for (int j = 0; j < 4; ++j) y[j] = b.procesar(j == impulso ? 1.0 : 0.0);
        estado[0] = b.z1;
        estado[1] = b.z2;
    };
    respuesta(1.0, 0.0, -1, c.p1, c.q1);
    respuesta(0.0, 1.0, -1, c.p2, c.q2);
    for (int i = 0; i < 4; ++i) respuesta(0.0, 0.0, i, c.h[i], c.g[i]);
    return c;
}

// The vector helpers below are always inlined into functions built for their width; the ABI of
// passing such vectors between functions never comes into play.
#pragma GCC diagnostic ignored "-Wpsabi"

#if defined(__x86_64__) && defined(__GNUC__)
typedef double Dobles4C __attribute__((vector_size(32)));
typedef float Flotantes4C __attribute__((vector_size(16)));

const bool kCruceAncho = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}();

// Free functions built for the same width, not lambdas: clang builds a lambda without its
// enclosing function's target and refuses a 256-bit vector there.
__attribute__((target("avx2,fma"), always_inline)) inline Dobles4C cargar(const double* x) noexcept {
    Dobles4C v;
    std::memcpy(&v, x, sizeof v);
    return v;
}

__attribute__((target("avx2,fma"), always_inline)) inline Dobles4C difundir(Dobles4C v, int k) noexcept {
    return Dobles4C{} + v[k];
}

__attribute__((target("avx2,fma"))) void pasosDeCuatro(const CuatroPasos& c, Biquad& izq, Biquad& der, const float* L,
                                                       const float* R, float* l, float* r, int m) noexcept {
    const Dobles4C p1 = cargar(c.p1), p2 = cargar(c.p2), q1 = cargar(c.q1), q2 = cargar(c.q2);
    const Dobles4C h0 = cargar(c.h[0]), h1 = cargar(c.h[1]), h2 = cargar(c.h[2]), h3 = cargar(c.h[3]);
    const Dobles4C g0 = cargar(c.g[0]), g1 = cargar(c.g[1]), g2 = cargar(c.g[2]), g3 = cargar(c.g[3]);
    Dobles4C el = Dobles4C{izq.z1, izq.z2, 0.0, 0.0};
    Dobles4C er = Dobles4C{der.z1, der.z2, 0.0, 0.0};
    int k = 0;
    for (; k + 4 <= m; k += 4) {
        Flotantes4C fl, fr;
        std::memcpy(&fl, L + k, sizeof fl);
        std::memcpy(&fr, R + k, sizeof fr);
        const Dobles4C xl = __builtin_convertvector(fl, Dobles4C);
        const Dobles4C xr = __builtin_convertvector(fr, Dobles4C);
        // The inputs' part first: each step then waits only on the last two multiply-adds.
        Dobles4C yl = h0 * difundir(xl, 0) + h1 * difundir(xl, 1) + h2 * difundir(xl, 2) + h3 * difundir(xl, 3);
        Dobles4C sl = g0 * difundir(xl, 0) + g1 * difundir(xl, 1) + g2 * difundir(xl, 2) + g3 * difundir(xl, 3);
        Dobles4C yr = h0 * difundir(xr, 0) + h1 * difundir(xr, 1) + h2 * difundir(xr, 2) + h3 * difundir(xr, 3);
        Dobles4C sr = g0 * difundir(xr, 0) + g1 * difundir(xr, 1) + g2 * difundir(xr, 2) + g3 * difundir(xr, 3);
        yl = yl + p2 * difundir(el, 1) + p1 * difundir(el, 0);
        el = sl + q2 * difundir(el, 1) + q1 * difundir(el, 0);
        yr = yr + p2 * difundir(er, 1) + p1 * difundir(er, 0);
        er = sr + q2 * difundir(er, 1) + q1 * difundir(er, 0);
        const Flotantes4C ol = __builtin_convertvector(yl, Flotantes4C);
        const Flotantes4C orr = __builtin_convertvector(yr, Flotantes4C);
        std::memcpy(l + k, &ol, sizeof ol);
        std::memcpy(r + k, &orr, sizeof orr);
    }
    izq.z1 = el[0];
    izq.z2 = el[1];
    der.z1 = er[0];
    der.z2 = er[1];
    pasosSencillos(izq, der, L + k, R + k, l + k, r + k, m - k);
}
#endif

void bajosDelCruce(const CuatroPasos& c, Biquad& izq, Biquad& der, const float* L, const float* R, float* l, float* r,
                   int m) noexcept {
#if defined(__x86_64__) && defined(__GNUC__)
    if (kCruceAncho) return pasosDeCuatro(c, izq, der, L, R, l, r, m);
#endif
    pasosSencillos(izq, der, L, R, l, r, m);
}

}  // namespace

void MotorDeFiltros::cruzar(const MandosDelEcualizador& mandos, int canales, float* datos, int salto, int n) noexcept {
    SinDesnormales sinDesnormales;
    const float c = std::clamp(finito(mandos.crossfeed.load(kOrdenSuelto), 0.0f), 0.0f, 1.0f);
    const bool activo = c > 0.001f && canales >= 2 && mandos.encendido.load(kOrdenSuelto);
    if (activo && std::fabs(c - crossfeedAplicado_) > 0.002f) {
        crossfeedAplicado_ = c;
        cruceIzq_.pasoBajos(700.0, kQDelCruce, muestreo_);
        cruceDer_.pasoBajos(700.0, kQDelCruce, muestreo_);
    }
    if (canales < 2 || (!activo && mezclaDelCruce_.valor() == 0.0)) {
        // Off (after its ramp): the ring is cleared, so switching on again starts silent.
        mezclaDelCruce_.fijar(0.0);
        if (crossfeedAplicado_ == 0.0f) return;
        crossfeedAplicado_ = 0.0f;
        cruceIzq_.reiniciar();
        cruceDer_.reiniciar();
        retardo_.fill(0.0f);
        return;
    }
    if (datos == nullptr || n <= 0) return;

    const auto d =
        static_cast<std::uint64_t>(std::clamp<long>(std::lround(muestreo_ * 0.0003), 1, kParesDelRetardo - 1));
    mezclaDelCruce_.hacia(activo ? 0.3f * c : 0.0f, kRampaDeGanancia * muestreo_);
    // Each side's low-pass in a straight line: the last d values of the cycle before (kept in the
    // ring), then this piece's; every sample then takes the other side's value d places back, a
    // plain pass over the piece. The ring keeps the last d for the next cycle.
    float* __restrict izquierdo = datos;
    float* __restrict derecho = datos + salto;
    float* __restrict anillo = retardo_.data();
    const auto retraso = static_cast<int>(d);
    std::uint64_t escritura = escrituraDelRetardo_;
    RampaSuave mezclaSuave = mezclaDelCruce_;
    // Once the amount has arrived, one constant for the whole cycle: the ramp is off the loop.
    const bool mezclaQuieta = mezclaSuave.quieta();
    const auto mezclaFija = static_cast<float>(mezclaSuave.valor());
    constexpr int kPieza = 256;
    float l[kParesDelRetardo + kPieza];
    float r[kParesDelRetardo + kPieza];
    for (int j = 0; j < retraso; ++j) {
        const std::size_t leer = 2 * ((escritura - d + static_cast<std::uint64_t>(j)) % kParesDelRetardo);
        l[j] = anillo[leer];
        r[j] = anillo[leer + 1];
    }
    const CuatroPasos cuatro = cuatroPasosDe(cruceIzq_);  // both sides share the design
    for (int inicio = 0; inicio < n; inicio += kPieza) {
        const int m = std::min(kPieza, n - inicio);
        float* __restrict L = izquierdo + inicio;
        float* __restrict R = derecho + inicio;
        bajosDelCruce(cuatro, cruceIzq_, cruceDer_, L, R, l + retraso, r + retraso, m);
        if (mezclaQuieta) {
            for (int i = 0; i < m; ++i) {
                L[i] += mezclaFija * r[i];
                R[i] += mezclaFija * l[i];
            }
        } else {
            for (int i = 0; i < m; ++i) {
                const auto mezcla = static_cast<float>(mezclaSuave.siguiente());
                L[i] += mezcla * r[i];
                R[i] += mezcla * l[i];
            }
        }
        std::memmove(l, l + m, static_cast<std::size_t>(retraso) * sizeof(float));
        std::memmove(r, r + m, static_cast<std::size_t>(retraso) * sizeof(float));
        escritura += static_cast<std::uint64_t>(m);
    }
    for (int j = 0; j < retraso; ++j) {
        const std::size_t escribir = 2 * ((escritura - d + static_cast<std::uint64_t>(j)) % kParesDelRetardo);
        anillo[escribir] = l[j];
        anillo[escribir + 1] = r[j];
    }
    escrituraDelRetardo_ = escritura;
    mezclaDelCruce_ = mezclaSuave;
    if (!activo && mezclaDelCruce_.valor() == 0.0) {
        // Ramped out within this call: off from here on.
        crossfeedAplicado_ = 0.0f;
        cruceIzq_.reiniciar();
        cruceDer_.reiniciar();
        retardo_.fill(0.0f);
    } else if (!cruceIzq_.estadoFinito() || !cruceDer_.estadoFinito()) {
        cruceIzq_.reiniciar();
        cruceDer_.reiniciar();
        retardo_.fill(0.0f);
    }
}

namespace {

// log2 and 2^x for the compressor's gain computer, to about 1e-6 relative (1e-5 dB on a gain)
// at a fraction of powf's cost: the exponent straight from the bits, a short series for the rest.
typedef float Flotantes4 __attribute__((vector_size(16)));
typedef std::int32_t Enteros4 __attribute__((vector_size(16)));
typedef float Flotantes8 __attribute__((vector_size(32)));
typedef std::int32_t Enteros8 __attribute__((vector_size(32)));

// A vector's worth of lanes at a time: log2 from the exponent bits and a short atanh series of
// the mantissa, 2^x from the exponent bits and a short series of the fraction.
template <typename F, typename I>
[[gnu::always_inline]] inline F log2Rapido(F x) noexcept {
    const I bits = std::bit_cast<I>(x);
    const F e = __builtin_convertvector(((bits >> 23) & 0xFF) - 127, F);
    const F m = std::bit_cast<F>((bits & 0x007FFFFF) | 0x3F800000);  // in [1, 2)
    const F t = (m - 1.41421356f) / (m + 1.41421356f);               // |t| < 0.172
    const F t2 = t * t;
    const F ln = 2.0f * t * (1.0f + t2 * (1.0f / 3.0f + t2 * (1.0f / 5.0f + t2 * (1.0f / 7.0f))));
    return e + 0.5f + ln * 1.44269504f;
}

template <typename F, typename I>
[[gnu::always_inline]] inline F exp2Rapido(F y) noexcept {
    y = y < -126.0f ? F{} - 126.0f : y;
    y = y > 127.0f ? F{} + 127.0f : y;  // the exponent field's range
    const I truncado = __builtin_convertvector(y, I);
    const I piso = truncado + (y < __builtin_convertvector(truncado, F));  // true is -1
    const F f = (y - __builtin_convertvector(piso, F)) * 0.69314718f;      // e^f = 2^(y − piso)
    const F e =
        1.0f + f * (1.0f + f * (0.5f + f * (1.0f / 6.0f + f * (1.0f / 24.0f + f * (1.0f / 120.0f + f / 720.0f)))));
    return e * std::bit_cast<F>((piso + 127) << 23);
}

// The largest magnitude of m samples, four lanes at a time.
float picoDe(const float* x, int m) noexcept {
    Flotantes4 alto{};
    int i = 0;
    for (; i + 4 <= m; i += 4) {
        Flotantes4 v;
        std::memcpy(&v, x + i, sizeof v);
        v = std::bit_cast<Flotantes4>(std::bit_cast<Enteros4>(v) & 0x7FFFFFFF);
        alto = v > alto ? v : alto;
    }
    float r = std::max(std::max(alto[0], alto[1]), std::max(alto[2], alto[3]));
    for (; i < m; ++i) r = std::max(r, std::fabs(x[i]));
    return r;
}

// The smallest of `desde` and m values, four lanes at a time.
float menorDe(const float* x, int m, float desde) noexcept {
    Flotantes4 bajo = Flotantes4{} + desde;
    int i = 0;
    for (; i + 4 <= m; i += 4) {
        Flotantes4 v;
        std::memcpy(&v, x + i, sizeof v);
        bajo = v < bajo ? v : bajo;
    }
    float r = std::min(std::min(bajo[0], bajo[1]), std::min(bajo[2], bajo[3]));
    for (; i < m; ++i) r = std::min(r, x[i]);
    return r;
}

// The compressor's target gain for each envelope value, in place: (umbral / e)^exponente above
// the threshold, in the log domain (no division by the envelope, no powf, to about 1e-5 dB), and
// 1 at or below it.
template <typename F, typename I, int W>
[[gnu::always_inline]] inline void objetivosEn(float* envolventes, int m, float umbral, float exponente) noexcept {
    const F log2Umbral = log2Rapido<F, I>(F{} + umbral);
    const auto varios = [&](F e) __attribute__((always_inline)) {
        const F g = exp2Rapido<F, I>(exponente * (log2Umbral - log2Rapido<F, I>(e)));
        return e > umbral ? g : F{} + 1.0f;
    };
    int i = 0;
    for (; i + W <= m; i += W) {
        F e;
        std::memcpy(&e, envolventes + i, sizeof e);
        e = varios(e);
        std::memcpy(envolventes + i, &e, sizeof e);
    }
    if (i < m) {
        F e{};
        for (int k = 0; i + k < m; ++k) e[k] = envolventes[i + k];
        e = varios(e);
        for (int k = 0; i + k < m; ++k) envolventes[i + k] = e[k];
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// Eight lanes and multiply-adds where the processor has them, decided once at load time.
const bool kRemateAncho = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}();

#endif

// The compressor over m detector values, in place: its envelope of them, the target gain of
// each envelope value, and the gain's own recursion towards them. Each recursion is a one-pole
// that takes the attack or the release step. With the attack at least as fast as the release,
// the attack step is the larger of the two whenever the input is above the value followed and the
// smaller otherwise, so the choice is a max or a min of the two steps: no branch, which on music
// would be mispredicted every few samples. The envelope (rising on attack) runs a stretch ahead of
// the gain (falling on attack) in the same loop: two chains that do not wait on each other.
template <bool kAtaqueMasRapido, typename Objetivos>
[[gnu::always_inline]] inline void compresorEn(float* x, int m, float& envolvente, float& ganancia, float ataque,
                                               float caida, Objetivos objetivos) noexcept {
    const float pasoDeAtaque = 1.0f - ataque;
    const float pasoDeCaida = 1.0f - caida;
    float e = envolvente;
    float g = ganancia;
    const auto envolver = [&](float& v) __attribute__((always_inline)) {
        const float atacando = e * ataque + v * pasoDeAtaque;
        const float cayendo = e * caida + v * pasoDeCaida;
        e = kAtaqueMasRapido ? std::max(atacando, cayendo) : std::min(atacando, cayendo);
        v = e;
    };
    const auto seguir = [&](float& v) __attribute__((always_inline)) {
        const float atacando = g * ataque + v * pasoDeAtaque;
        const float cayendo = g * caida + v * pasoDeCaida;
        g = kAtaqueMasRapido ? std::min(atacando, cayendo) : std::max(atacando, cayendo);
        v = g;
    };
    constexpr int kTramo = 32;
    int anterior = 0;  // the stretch whose targets are ready
    int fin = std::min(kTramo, m);
    for (int i = 0; i < fin; ++i) envolver(x[i]);
    objetivos(x, fin);
    for (int inicio = fin; inicio < m; inicio += kTramo) {
        const int largo = std::min(kTramo, m - inicio);
        float* __restrict nuevo = x + inicio;
        float* __restrict listo = x + anterior;
        int i = 0;
        for (; i < largo; ++i) {
            envolver(nuevo[i]);
            seguir(listo[i]);
        }
        for (; i < inicio - anterior; ++i) seguir(listo[i]);
        objetivos(nuevo, largo);
        anterior = inicio;
        fin = inicio + largo;
    }
    for (int i = anterior; i < fin; ++i) seguir(x[i]);
    envolvente = e;
    ganancia = g;
}

template <typename Objetivos>
[[gnu::always_inline]] inline void compresorDe(float* x, int m, float& envolvente, float& ganancia, float ataque,
                                               float caida, Objetivos objetivos) noexcept {
    if (ataque <= caida)
        compresorEn<true>(x, m, envolvente, ganancia, ataque, caida, objetivos);
    else
        compresorEn<false>(x, m, envolvente, ganancia, ataque, caida, objetivos);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Eight lanes and multiply-adds (half the wait on each step) where the processor has them.
__attribute__((target("avx2,fma"))) void compresorAncho(float* x, int m, float& envolvente, float& ganancia,
                                                        float ataque, float caida, float umbral,
                                                        float exponente) noexcept {
    compresorDe(
        x, m, envolvente, ganancia, ataque, caida, [&](float* y, int k) __attribute__((always_inline)) {
            objetivosEn<Flotantes8, Enteros8, 8>(y, k, umbral, exponente);
        });
}
#endif

void comprimir(float* x, int m, float& envolvente, float& ganancia, float ataque, float caida, float umbral,
               float exponente) noexcept {
#if defined(__x86_64__) && defined(__GNUC__)
    if (kRemateAncho) return compresorAncho(x, m, envolvente, ganancia, ataque, caida, umbral, exponente);
#endif
    compresorDe(
        x, m, envolvente, ganancia, ataque, caida, [&](float* y, int k) __attribute__((always_inline)) {
            objetivosEn<Flotantes4, Enteros4, 4>(y, k, umbral, exponente);
        });
}

}  // namespace

MotorDeFiltros::Remate MotorDeFiltros::rematar(const MandosDelEcualizador& mandos, int canales, float* datos, int salto,
                                               int n) noexcept {
    Remate remate;
    if (n <= 0 || canales <= 0 || datos == nullptr) return remate;
    SinDesnormales sinDesnormales;

    const bool encendido = mandos.encendido.load(kOrdenSuelto);
    const float razon = finito(mandos.razonDeRango.load(kOrdenSuelto), 1.0f);
    const bool compresor = razon > 1.0f && encendido;
    const bool limitador = mandos.limitador.load(kOrdenSuelto) && encendido;
    const double fs = muestreo_;
    const auto coeficiente = [fs](float segundos) {
        return static_cast<float>(
            std::exp(-1.0 / (std::max(static_cast<double>(finito(segundos, 0.001f)), 0.001) * fs)));
    };
    const float ataque = coeficiente(mandos.ataqueDeRango.load(kOrdenSuelto));
    const float caida = coeficiente(mandos.caidaDeRango.load(kOrdenSuelto));
    if (!compresor) envolvente_ = 0.0f;
    const double gananciaAntes = gananciaDeRango_;
    if (!std::isfinite(envolvente_) || !std::isfinite(gananciaDeRango_)) {
        envolvente_ = 0.0f;
        gananciaDeRango_ = 1.0;
        vueltaDeRango_.fijar(1.0);
    }

    // Every gain moves sample by sample: the output gain over 80 ms as before (now per sample
    // rather than once per call), the make-up gain and the compressor's way back to 1 when it is
    // switched off over a short ramp.
    const float meta = std::clamp(finito(mandos.compensacionDeComparar.load(kOrdenSuelto), 1.0f), 0.25f, 4.0f) *
                       std::clamp(finito(mandos.volumenPropio.load(kOrdenSuelto), 1.0f), 0.0f, 1.0f);
    metaDeSalida_ = meta;
    // Per sample, so that each call ends where the once-per-call step of min(1, n/fs/0.08) would
    // have put it; a call of 80 ms or more lands 99 % of the way, still without a step.
    const double kSalida = 1.0 - std::pow(1.0 - std::min(0.99, n / fs / 0.08), 1.0 / n);
    const double muestrasDeRampa = kRampaDeGanancia * fs;
    const float umbral = finito(mandos.umbralDeRango.load(kOrdenSuelto), 1.0f);
    const float exponente = 1.0f - 1.0f / razon;
    const float metaDeRecuperacion = compresor ? finito(mandos.recuperacionDeRango.load(kOrdenSuelto), 1.0f) : 1.0f;

    float pico = 0.0f;
    float menor = 1.0f;
    // A gain within 1e-5 (-100 dB) of its target is at it: a one-pole would otherwise creep on.
    const auto acercar = [](double& g, double objetivo, double k) {
        g += k * (objetivo - g);
        if (std::fabs(objetivo - g) < 1e-5 * std::max(1.0, std::fabs(objetivo))) g = objetivo;
    };

    // In blocks: the linked detector and every frame's gain first, then every plane gets its
    // gain in one straight pass.
    constexpr int kBloque = 256;
    float detector[kBloque];
    float ganancias[kBloque];
    for (int inicio = 0; inicio < n; inicio += kBloque) {
        const int m = std::min(kBloque, n - inicio);
        recuperacion_.hacia(metaDeRecuperacion, muestrasDeRampa);
        if (!compresor) vueltaDeRango_.hacia(1.0, muestrasDeRampa);
        const bool quieto = !compresor && gananciaDeRango_ == 1.0 && recuperacion_.quieta() &&
                            recuperacion_.valor() == 1.0 && compensacionSuave_ == meta;
        if (compresor) {
            std::fill_n(detector, m, 0.0f);
            for (int c = 0; c < canales; ++c) {
                const float* plano = datos + static_cast<std::ptrdiff_t>(c) * salto + inicio;
                for (int i = 0; i < m; ++i) detector[i] = std::max(detector[i], std::fabs(plano[i]));
            }
        }
        if (!quieto) {
            if (compresor) {
                // The detector's envelope (a short recursion), then every frame's target gain at
                // once, (umbral / envolvente)^exponente in the log domain (no division by the
                // envelope, no powf), then the gain's own recursion.
                auto ganancia = static_cast<float>(gananciaDeRango_);
                comprimir(detector, m, envolvente_, ganancia, ataque, caida, umbral, exponente);
                std::copy_n(detector, m, ganancias);
                menor = menorDe(ganancias, m, menor);
                gananciaDeRango_ = ganancia;
                vueltaDeRango_.fijar(ganancia);  // where the way back to 1 starts when switched off
            } else {
                for (int i = 0; i < m; ++i) ganancias[i] = static_cast<float>(vueltaDeRango_.siguiente());
                gananciaDeRango_ = vueltaDeRango_.valor();
            }
            double u = compensacionSuave_;
            if (recuperacion_.quieta() && u == meta) {
                const auto factor = static_cast<float>(u * recuperacion_.valor());
                for (int i = 0; i < m; ++i) ganancias[i] *= factor;
            } else {
                for (int i = 0; i < m; ++i) {
                    const double recuperacion = recuperacion_.siguiente();
                    acercar(u, meta, kSalida);
                    ganancias[i] = static_cast<float>(u * recuperacion * ganancias[i]);
                }
            }
            compensacionSuave_ = u;
        }
        const auto u = static_cast<float>(compensacionSuave_);
        for (int c = 0; c < canales; ++c) {
            float* plano = datos + static_cast<std::ptrdiff_t>(c) * salto + inicio;
            if (!quieto) {
                for (int i = 0; i < m; ++i) plano[i] = plano[i] * ganancias[i];
            } else if (u != 1.0f) {
                for (int i = 0; i < m; ++i) plano[i] = u * plano[i];
            }
            float alto = picoDe(plano, m);
            if (limitador && alto > kUmbralDelLimitador) {
                alto = 0.0f;
                for (int i = 0; i < m; ++i) {
                    plano[i] = limitar(plano[i]);
                    alto = std::max(alto, std::fabs(plano[i]));
                }
            }
            pico = std::max(pico, alto);
        }
    }

    // In silence the compressor's gain creeps back towards 1 and stops a float step short of it;
    // its envelope falls geometrically, and below -140 dB it no longer matters.
    rangoQuieto_ = compresor ? gananciaDeRango_ == gananciaAntes && envolvente_ < 1e-7f
                             : vueltaDeRango_.quieta() && gananciaDeRango_ == 1.0;
    remate.pico = pico;
    remate.reduccion = menor < 0.9999f ? -20.0f * std::log10(std::max(menor, 1e-6f)) : 0.0f;
    return remate;
}

bool MotorDeFiltros::asentado() const noexcept {
    if (bandasEnMovimiento_ != 0 || enCruce_) return false;
    for (const auto& cadena : canales_) {
        const bool encendidoQuieto = cadena.encendidoSuave == 0.0f || cadena.encendidoSuave == 1.0f;
        if (cadena.transicion >= 0 || !cadena.preamplificadorQuieto || !encendidoQuieto) return false;
    }
    return mezclaDelCruce_.quieta() && recuperacion_.quieta() && rangoQuieto_ && compensacionSuave_ == metaDeSalida_;
}

}  // namespace zunar
