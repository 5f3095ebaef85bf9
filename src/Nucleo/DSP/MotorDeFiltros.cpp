#include "Nucleo/DSP/MotorDeFiltros.h"

#include "Dominio/Banda.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace zunar {

namespace {

constexpr auto kSuelto = std::memory_order_relaxed;
constexpr auto kAdquirir = std::memory_order_acquire;

constexpr float kUmbralDelLimitador = 0.708f;
constexpr float kTechoDelLimitador = 0.999f;
constexpr double kQDelPasoAltos = 0.707;  // alpha = sin / 1.414
constexpr double kQDeLaSonoridad = 0.6;   // beta = 2·√A·sin / 1.2
constexpr double kQDelCruce = 0.707;

// Decaying filter states and the compressor envelope end up as denormals after a while of
// silence, which the x86 vector units handle a hundred times slower. Flushed to zero for the
// duration of one call and restored afterwards.
class SinDesnormales {
public:
#if defined(__SSE__) || defined(__x86_64__)
    SinDesnormales() noexcept : antes_(_mm_getcsr()) { _mm_setcsr(antes_ | 0x8040u); }
    ~SinDesnormales() { _mm_setcsr(antes_); }

private:
    unsigned antes_;
#else
    SinDesnormales() noexcept {}
#endif
};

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
    canales_.assign(static_cast<std::size_t>(std::max(1, canales)), CadenaDeCanal{});
    for (auto& s : aplicadoDeGrupo_) s.fill(0.0f);
    sonoridadAplicada_ = -1.0f;
    ultimaVersion_ = -1;
    ultimaVersionDeFiltros_ = -1;
    enCruce_ = false;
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
    if (!mandos.encendido.load(kSuelto) || n <= 0 || datos == nullptr) return;

    const double cruce = std::max(static_cast<double>(finito(mandos.cruce.load(kSuelto), 0.2f)), 0.005);
    const float k = static_cast<float>(std::min(0.01, 1.0 / (cruce / 3.0 * muestreo_)));
    const float preamplificador = finito(mandos.preamplificador.load(kSuelto), 1.0f);

    // The smoothed preamp moves sample by sample until it stops changing; from there on the
    // rest of the buffer takes one constant factor.
    float suave = preamplificadorSuave_;
    int i = 0;
    for (; i < n; ++i) {
        const float siguiente = suave + k * (preamplificador - suave);
        if (siguiente == suave) break;
        suave = siguiente;
        datos[i] *= suave;
    }
    if (i < n && suave != 1.0f) {
        for (int j = i; j < n; ++j) datos[j] *= suave;
    }
    preamplificadorSuave_ = suave;

    CadenaDeCanal& cadena = canales_[static_cast<std::size_t>(canal)];
    Biquad* secciones[3 + kBandas + MandosDelEcualizador::kFiltros];
    int cuantas = 0;
    if (cadena.conSonoridad) {
        secciones[cuantas++] = &cadena.sonoridadGrave;
        secciones[cuantas++] = &cadena.sonoridadAgudo;
    }
    if (cadena.conPasoAltos) secciones[cuantas++] = &cadena.pasoAltos;
    for (auto& banda : cadena.bandas) {
        // A band never designed and at rest passes samples through exactly.
        if (banda.esIdentidad() && banda.z1 == 0.0f && banda.z2 == 0.0f) continue;
        secciones[cuantas++] = &banda;
    }
    for (int j = 0; j < cadena.cuantosExtra; ++j) secciones[cuantas++] = &cadena.extra[static_cast<std::size_t>(j)];
    Biquad::procesarEnCadena(secciones, cuantas, datos, n);
}

void MotorDeFiltros::alDia(const MandosDelEcualizador& mandos, int cuadros) noexcept {
    alDiaLosFiltros(mandos);
    alDiaLaSonoridad(mandos);

    const std::int32_t version = mandos.version.load(kAdquirir);
    const float pasoAltosHz = mandos.pasoAltosHz.load(kSuelto);
    const bool porGrupo = mandos.porGrupo.load(kSuelto);
    if (version == ultimaVersion_ && pasoAltosHz == pasoAltosAplicado_) {
        const bool cambio = porGrupo != ultimoPorGrupo_;
        ultimoPorGrupo_ = porGrupo;
        if (!cambio && !enCruce_) return;
    }
    ultimaVersion_ = version;
    pasoAltosAplicado_ = pasoAltosHz;
    ultimoPorGrupo_ = porGrupo;

    const double fs = muestreo_;
    const double cruce = std::max(static_cast<double>(finito(mandos.cruce.load(kSuelto), 0.2f)), 0.005);
    const float paso = static_cast<float>(std::min(1.0, 1.0 - std::exp(-3.0 * std::max(cuadros, 0) / (fs * cruce))));
    enCruce_ = false;

    std::array<int, MandosDelEcualizador::kCanalesConGrupo> hueco{};
    for (std::size_t c = 0; c < hueco.size(); ++c)
        hueco[c] = std::clamp<int>(mandos.grupoDeCanal[c].load(kSuelto), 0, kCurvas - 1);

    for (int b = 0; b < kBandas; ++b) {
        const auto bb = static_cast<std::size_t>(b);
        bool movio = false;
        for (int s = 0; s < kCurvas; ++s) {
            const auto ss = static_cast<std::size_t>(s);
            const float meta = finito(
                s >= 1 && porGrupo ? mandos.objetivoDeGrupo[ss][bb].load(kSuelto) : mandos.objetivo[bb].load(kSuelto),
                0.0f);
            float& aplicado = aplicadoDeGrupo_[ss][bb];
            const float diferencia = meta - aplicado;
            if (std::fabs(diferencia) <= 1e-4f) continue;
            if (std::fabs(diferencia) < 0.02f) {
                aplicado = meta;
            } else {
                aplicado += paso * diferencia;
                enCruce_ = true;
            }
            movio = true;
        }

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
            canales_[c].bandas[bb].copiarCoeficientes(disenos[s]);
        }
    }
    huecoDeCanal_ = hueco;

    const bool conPasoAltos = pasoAltosHz > 20.0f;
    Biquad pasoAltos;
    if (conPasoAltos) pasoAltos.pasoAltos(pasoAltosHz, kQDelPasoAltos, fs);
    for (auto& cadena : canales_) {
        cadena.conPasoAltos = conPasoAltos;
        if (conPasoAltos) cadena.pasoAltos.copiarCoeficientes(pasoAltos);
    }
}

void MotorDeFiltros::alDiaLosFiltros(const MandosDelEcualizador& mandos) noexcept {
    const std::int32_t version = mandos.versionDeFiltros.load(kAdquirir);
    if (version == ultimaVersionDeFiltros_) return;
    ultimaVersionDeFiltros_ = version;
    const int cuantos = std::clamp<int>(mandos.cuantosFiltros.load(kSuelto), 0, MandosDelEcualizador::kFiltros);

    for (int j = 0; j < cuantos; ++j) {
        const auto& f = mandos.filtros[static_cast<std::size_t>(j)];
        const double hz = f.hz.load(kSuelto);
        const double dB = f.dB.load(kSuelto);
        const double q = f.q.load(kSuelto);
        Biquad diseno;
        switch (f.codigo.load(kSuelto)) {
            case 0: diseno.pasoAltos(hz, q, muestreo_); break;
            case 2: diseno.shelfBajo(hz, dB, q, muestreo_); break;
            case 3: diseno.shelfAlto(hz, dB, q, muestreo_); break;
            case 4: diseno.pasoBajos(hz, q, muestreo_); break;
            default: diseno.pico(hz, dB, q, muestreo_); break;
        }
        for (auto& cadena : canales_) cadena.extra[static_cast<std::size_t>(j)].copiarCoeficientes(diseno);
    }
    for (auto& cadena : canales_) {
        for (int j = cuantos; j < cadena.cuantosExtra; ++j) cadena.extra[static_cast<std::size_t>(j)].reiniciar();
        cadena.cuantosExtra = cuantos;
    }
}

void MotorDeFiltros::alDiaLaSonoridad(const MandosDelEcualizador& mandos) noexcept {
    float a = mandos.sonoridad.load(kSuelto);
    if (a > 0.0f) a = std::min(a, 1.0f);
    if (a > 0.001f) {
        const float v = std::clamp(finito(mandos.volumen.load(kSuelto), 1.0f), 0.001f, 1.0f);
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

void MotorDeFiltros::cruzar(const MandosDelEcualizador& mandos, int canales, float* datos, int salto, int n) noexcept {
    SinDesnormales sinDesnormales;
    const float c = std::clamp(finito(mandos.crossfeed.load(kSuelto), 0.0f), 0.0f, 1.0f);
    if (c > 0.001f && canales >= 2 && mandos.encendido.load(kSuelto)) {
        if (std::fabs(c - crossfeedAplicado_) > 0.002f) {
            crossfeedAplicado_ = c;
            cruceIzq_.pasoBajos(700.0, kQDelCruce, muestreo_);
            cruceDer_.pasoBajos(700.0, kQDelCruce, muestreo_);
        }
        if (datos == nullptr || n <= 0) return;
        const auto d =
            static_cast<std::uint64_t>(std::clamp<long>(std::lround(muestreo_ * 0.0003), 1, kParesDelRetardo - 1));
        const float mezcla = 0.3f * c;
        float* izquierdo = datos;
        float* derecho = datos + salto;
        for (int i = 0; i < n; ++i) {
            const float L = izquierdo[i];
            const float R = derecho[i];
            const float l = cruceIzq_.procesar(L);
            const float r = cruceDer_.procesar(R);
            const std::size_t leer = 2 * ((escrituraDelRetardo_ - d) % kParesDelRetardo);
            const std::size_t escribir = 2 * (escrituraDelRetardo_ % kParesDelRetardo);
            const float lViejo = retardo_[leer];
            const float rViejo = retardo_[leer + 1];
            retardo_[escribir] = l;
            retardo_[escribir + 1] = r;
            ++escrituraDelRetardo_;
            izquierdo[i] = L + mezcla * rViejo;
            derecho[i] = R + mezcla * lViejo;
        }
        return;
    }
    if (crossfeedAplicado_ == 0.0f) return;
    crossfeedAplicado_ = 0.0f;
    cruceIzq_.reiniciar();
    cruceDer_.reiniciar();
    retardo_.fill(0.0f);
}

MotorDeFiltros::Remate MotorDeFiltros::rematar(const MandosDelEcualizador& mandos, int canales, float* datos, int salto,
                                               int n) noexcept {
    Remate remate;
    if (n <= 0 || canales <= 0 || datos == nullptr) return remate;
    SinDesnormales sinDesnormales;

    const bool encendido = mandos.encendido.load(kSuelto);
    const float razon = finito(mandos.razonDeRango.load(kSuelto), 1.0f);
    const bool compresor = razon > 1.0f && encendido;
    const bool limitador = mandos.limitador.load(kSuelto) && encendido;
    const double fs = muestreo_;
    const auto coeficiente = [fs](float segundos) {
        return static_cast<float>(
            std::exp(-1.0 / (std::max(static_cast<double>(finito(segundos, 0.001f)), 0.001) * fs)));
    };
    const float ataque = coeficiente(mandos.ataqueDeRango.load(kSuelto));
    const float caida = coeficiente(mandos.caidaDeRango.load(kSuelto));
    if (!compresor) {
        envolvente_ = 0.0f;
        gananciaDeRango_ = 1.0f;
    }

    const float meta = std::clamp(finito(mandos.compensacionDeComparar.load(kSuelto), 1.0f), 0.25f, 4.0f) *
                       std::clamp(finito(mandos.volumenPropio.load(kSuelto), 1.0f), 0.0f, 1.0f);
    compensacionSuave_ += static_cast<float>(std::min(1.0, n / fs / 0.08)) * (meta - compensacionSuave_);
    const float u = compensacionSuave_;

    float pico = 0.0f;
    float menor = 1.0f;
    const float umbral = finito(mandos.umbralDeRango.load(kSuelto), 1.0f);
    const float exponente = 1.0f - 1.0f / razon;
    const float recuperacion = finito(mandos.recuperacionDeRango.load(kSuelto), 1.0f);
    const float pasoDeAtaque = 1.0f - ataque;
    const float pasoDeCaida = 1.0f - caida;

    // In blocks: the linked detector and the compressor's gain per frame first, then every
    // plane gets its gain in one straight pass.
    constexpr int kBloque = 256;
    float detector[kBloque];
    float ganancias[kBloque];
    for (int inicio = 0; inicio < n; inicio += kBloque) {
        const int m = std::min(kBloque, n - inicio);
        if (compresor) {
            std::fill_n(detector, m, 0.0f);
            for (int c = 0; c < canales; ++c) {
                const float* plano = datos + static_cast<std::ptrdiff_t>(c) * salto + inicio;
                for (int i = 0; i < m; ++i) detector[i] = std::max(detector[i], std::fabs(plano[i]));
            }
            float envolvente = envolvente_;
            float ganancia = gananciaDeRango_;
            for (int i = 0; i < m; ++i) {
                const float p = detector[i];
                envolvente += (p - envolvente) * (p > envolvente ? pasoDeAtaque : pasoDeCaida);
                const float objetivo = envolvente > umbral ? std::pow(umbral / envolvente, exponente) : 1.0f;
                ganancia += (objetivo - ganancia) * (objetivo < ganancia ? pasoDeAtaque : pasoDeCaida);
                menor = std::min(menor, ganancia);
                ganancias[i] = recuperacion * ganancia;
            }
            envolvente_ = envolvente;
            gananciaDeRango_ = ganancia;
        }
        for (int c = 0; c < canales; ++c) {
            float* plano = datos + static_cast<std::ptrdiff_t>(c) * salto + inicio;
            float alto = 0.0f;
            if (compresor) {
                for (int i = 0; i < m; ++i) {
                    plano[i] = u * plano[i] * ganancias[i];
                    alto = std::max(alto, std::fabs(plano[i]));
                }
            } else {
                for (int i = 0; i < m; ++i) {
                    plano[i] = u * plano[i];
                    alto = std::max(alto, std::fabs(plano[i]));
                }
            }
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

    remate.pico = pico;
    remate.reduccion = menor < 0.9999f ? -20.0f * std::log10(std::max(menor, 1e-6f)) : 0.0f;
    return remate;
}

}  // namespace zunar
