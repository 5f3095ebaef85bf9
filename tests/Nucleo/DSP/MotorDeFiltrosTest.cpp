#include "Nucleo/DSP/MotorDeFiltros.h"

#include "Dominio/Banda.h"
#include "Dominio/Perfil.h"
#include "Nucleo/DSP/Biquad.h"
#include "apoyo/VigiaDeTiempoReal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace zunar {
namespace {

constexpr int kSaltoDelMotor = 4096;

using Reparto = std::vector<std::optional<GrupoDeCanales>>;
using Curvas = std::map<GrupoDeCanales, std::vector<double>>;

enum class Forma { pico, shelfBajo, shelfAlto, pasoAltos, pasoBajos };

// The analog prototypes of the Audio EQ Cookbook through the bilinear transform warped at the
// design frequency: shares nothing with the digital coefficient formulas under test.
double referenciaDb(Forma forma, double f0, double dB, double q, double f, double fs) {
    const double A = std::pow(10.0, dB / 40.0);
    const double centro = std::min(f0, 0.45 * fs);
    const std::complex<double> s(0.0, std::tan(std::numbers::pi * f / fs) / std::tan(std::numbers::pi * centro / fs));
    const double r = std::sqrt(A) / q;
    std::complex<double> h;
    switch (forma) {
        case Forma::pico: h = (s * s + s * (A / q) + 1.0) / (s * s + s / (A * q) + 1.0); break;
        case Forma::shelfBajo: h = A * (s * s + r * s + A) / (A * s * s + r * s + 1.0); break;
        case Forma::shelfAlto: h = A * (A * s * s + r * s + 1.0) / (s * s + r * s + A); break;
        case Forma::pasoAltos: h = s * s / (s * s + s / q + 1.0); break;
        case Forma::pasoBajos: h = 1.0 / (s * s + s / q + 1.0); break;
    }
    return 20.0 * std::log10(std::abs(h));
}

double banda(int b) { return Banda::frecuencias()[static_cast<std::size_t>(b)]; }

// Amplitude of the f component, Hann-windowed so a window of a few periods is enough.
double amplitud(const float* y, std::size_t n, double f, double fs) {
    std::complex<double> suma;
    double pesos = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (i + 0.5) / n);
        suma += w * static_cast<double>(y[i]) * std::polar(1.0, -2.0 * std::numbers::pi * f * i / fs);
        pesos += w;
    }
    return 2.0 * std::abs(suma) / pesos;
}

double enDb(double x) { return 20.0 * std::log10(x); }

// One engine with its controls and its planes, driven as the IO cycle drives it.
class Banco {
public:
    Banco(int canales, double fs) : canales_(canales), fs_(fs), planos_(static_cast<std::size_t>(canales) * kSaltoDelMotor) {
        motor.preparar(canales, fs);
    }

    MandosDelEcualizador mandos;
    MotorDeFiltros motor;

    float* plano(int c) { return planos_.data() + static_cast<std::ptrdiff_t>(c) * kSaltoDelMotor; }
    double fs() const { return fs_; }

    MotorDeFiltros::Remate vuelta(int n) {
        for (int c = 0; c < canales_; ++c) motor.procesar(mandos, c, plano(c), n);
        motor.cruzar(mandos, canales_, planos_.data(), kSaltoDelMotor, n);
        return motor.rematar(mandos, canales_, planos_.data(), kSaltoDelMotor, n);
    }

    // Runs `cuantas` cycles of n frames with the input senal(canal, frame); returns the output
    // of every channel, cycles one after the other.
    std::vector<std::vector<float>> correr(int cuantas, const std::function<float(int, long)>& senal, int n = 480) {
        std::vector<std::vector<float>> salida(static_cast<std::size_t>(canales_));
        for (int v = 0; v < cuantas; ++v) {
            for (int c = 0; c < canales_; ++c)
                for (int i = 0; i < n; ++i) plano(c)[i] = senal(c, reloj_ + i);
            vuelta(n);
            for (int c = 0; c < canales_; ++c) salida[c].insert(salida[c].end(), plano(c), plano(c) + n);
            reloj_ += n;
        }
        return salida;
    }

    std::function<float(int, long)> seno(double f, double a = 0.1) const {
        const double fs = fs_;
        return [f, a, fs](int, long i) { return static_cast<float>(a * std::sin(2.0 * std::numbers::pi * f * i / fs)); };
    }

    // Gain in dB of channel `canal` for a sine on every channel: one second to settle, half a
    // second measured.
    double gananciaDb(double f, int canal = 0) {
        const int ciclos = static_cast<int>(1.5 * fs_ / 480);
        const auto salida = correr(ciclos, seno(f));
        const auto& y = salida[static_cast<std::size_t>(canal)];
        const std::size_t medidas = static_cast<std::size_t>(fs_ / 2);
        return enDb(amplitud(y.data() + (y.size() - medidas), medidas, f, fs_) / 0.1);
    }

    void curva(const std::vector<double>& global, const Curvas& curvas = {}, const Reparto& reparto = {}) {
        mandos.fijar(global, curvas, reparto);
    }

private:
    int canales_;
    double fs_;
    std::vector<float> planos_;
    long reloj_ = 0;
};

std::vector<double> unaBanda(int b, double dB) {
    std::vector<double> g(32, 0.0);
    g[static_cast<std::size_t>(b)] = dB;
    return g;
}

// ---- band filters ----

struct CasoDeBanda {
    int banda;
    double fs;
};

class MotorDeFiltrosPruebaBanda : public ::testing::TestWithParam<CasoDeBanda> {};

TEST_P(MotorDeFiltrosPruebaBanda, SeisDecibeliosComoPrediceElCookbook) {
    const auto [b, fs] = GetParam();
    for (double paso : {-3.0, -1.0, -0.5, 0.0, 0.5, 1.0, 3.0}) {
        const double f = banda(b) * std::pow(2.0, paso / 3.0);  // a band is a third of an octave
        if (f >= 0.48 * fs) continue;
        Banco banco(2, fs);
        banco.curva(unaBanda(b, 6.0));
        const double esperado = referenciaDb(Forma::pico, banda(b), 6.0, Banda::q, f, fs);
        // 32-bit coefficients shift the narrow low bands by a few hundredths of a dB.
        const double margen = banda(b) < 100.0 ? 0.06 : 0.03;
        for (int canal : {0, 1}) {
            EXPECT_NEAR(banco.gananciaDb(f, canal), esperado, margen) << "banda " << b << " a " << f << " Hz";
        }
        if (paso == 0.0) {
            EXPECT_NEAR(esperado, 6.0, 1e-9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bandas, MotorDeFiltrosPruebaBanda,
                         ::testing::Values(CasoDeBanda{4, 48000}, CasoDeBanda{18, 48000}, CasoDeBanda{27, 44100},
                                           CasoDeBanda{30, 96000}));

TEST(MotorDeFiltrosPrueba, CurvaEnteraSumaLasRespuestasDeSusBandas) {
    const std::vector<double>& g = Perfil::musica().ganancias();
    for (double f : {30.0, 140.0, 1000.0, 2900.0, 12000.0}) {
        double esperado = 0.0;
        for (int b = 0; b < 32; ++b) esperado += referenciaDb(Forma::pico, banda(b), g[b], Banda::q, f, 48000);
        Banco banco(2, 48000);
        banco.curva(g);
        EXPECT_NEAR(banco.gananciaDb(f, 1), esperado, 0.05) << f;
    }
}

TEST(MotorDeFiltrosPrueba, CentrosPorEncimaDel045SeDisenanEnElLimite) {
    // At 32 kHz the 20 kHz band sits at 14.4 kHz, with its full gain there.
    Banco banco(2, 32000);
    banco.curva(unaBanda(31, 6.0));
    EXPECT_NEAR(banco.gananciaDb(14400), 6.0, 0.03);
}

// ---- precision ----

// The ideal cookbook cascade of a curve's 32 band filters: coefficients and state in long double,
// direct form I, designed here from the cookbook's formulas.
class CascadaIdeal {
public:
    CascadaIdeal(const std::vector<double>& ganancias, double fs) {
        for (int b = 0; b < 32; ++b) {
            const long double g = ganancias[static_cast<std::size_t>(b)];
            if (g == 0) continue;
            const long double A = std::pow(10.0L, g / 40.0L);
            const long double w0 = 2.0L * std::numbers::pi_v<long double> * std::min(banda(b), 0.45 * fs) / fs;
            const long double al = std::sin(w0) / (2.0L * Banda::q), c = std::cos(w0), a0 = 1.0L + al / A;
            secciones_.push_back(
                {(1.0L + al * A) / a0, -2.0L * c / a0, (1.0L - al * A) / a0, -2.0L * c / a0, (1.0L - al / A) / a0});
        }
    }
    long double procesar(long double x) {
        for (auto& s : secciones_) {
            const long double y = s.b0 * x + s.b1 * s.x1 + s.b2 * s.x2 - s.a1 * s.y1 - s.a2 * s.y2;
            s.x2 = s.x1;
            s.x1 = x;
            s.y2 = s.y1;
            s.y1 = y;
            x = y;
        }
        return x;
    }

private:
    struct Seccion {
        long double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    std::vector<Seccion> secciones_;
};

struct CasoDePrecision {
    std::string perfil;
    double fs;
};

class MotorDeFiltrosPruebaPrecision : public ::testing::TestWithParam<CasoDePrecision> {
protected:
    static const Perfil& perfil(const std::string& id) {
        for (const auto& p : Perfil::deFabrica())
            if (p.id() == id) return p;
        return Perfil::plano();
    }
};

// A -20 dBFS 1 kHz tone for 3 s; what the chain gives against the ideal cascade over the last
// second. Low bands in a 32-bit transposed form left rumble only 40 to 67 dB under the tone.
TEST_P(MotorDeFiltrosPruebaPrecision, ElRuidoQueAnadeLaCadenaQuedaA110dBBajoElTono) {
    const auto& [id, fs] = GetParam();
    const auto& g = perfil(id).ganancias();
    Banco banco(2, fs);
    banco.mandos.cruce = 0.005f;  // no glide to speak of: the ideal cascade starts at the curve too
    banco.curva(g);
    CascadaIdeal ideal(g, fs);
    const int n = 480;
    const int ciclos = static_cast<int>(3 * fs / n);
    const auto salida = banco.correr(ciclos, banco.seno(1000.0, 0.1), n);
    const auto senal = banco.seno(1000.0, 0.1);
    const std::size_t medidas = static_cast<std::size_t>(fs);
    const std::size_t desde = salida[0].size() - medidas;
    long double ruido = 0, tono = 0;
    for (std::size_t i = 0; i < salida[0].size(); ++i) {
        const long double y = ideal.procesar(senal(0, static_cast<long>(i)));
        if (i < desde) continue;
        ruido += (salida[0][i] - y) * (salida[0][i] - y);
        tono += y * y;
    }
    const double debajo = 10.0 * std::log10(static_cast<double>(tono / std::max(ruido, 1e-300L)));
    std::printf("medida: ruido de %s a %.0f Hz: %.1f dB bajo el tono\n", id.c_str(), fs, std::min(debajo, 999.0));
    EXPECT_GE(debajo, 110.0) << id << " a " << fs;
}

// Steady tones from 20 Hz to 20 kHz, all at once: whole numbers of hertz are orthogonal over one
// second, so each one's amplitude is read exactly from the last second of 2.
TEST_P(MotorDeFiltrosPruebaPrecision, LosTonosFijosTomanLaGananciaDeLaCascadaIdeal) {
    const auto& [id, fs] = GetParam();
    const auto& g = perfil(id).ganancias();
    Banco banco(2, fs);
    banco.mandos.cruce = 0.005f;
    banco.curva(g);
    const std::vector<double> tonos = {20,  25,  31,  40,   50,   63,   80,    100,   125,   150,
                                       200, 400, 700, 1000, 3000, 6000, 10000, 14000, 18000, 20000};
    const double a = 0.005;
    const auto muestreo = fs;  // clang-14 rejects a lambda capturing a structured binding
    const auto senal = [&](int, long i) {
        double x = 0;
        for (double f : tonos)
            x += a * std::sin(2.0 * std::numbers::pi * f * static_cast<double>(i % static_cast<long>(muestreo)) / muestreo);
        return static_cast<float>(x);
    };
    const int n = 480;
    const auto salida = banco.correr(static_cast<int>(2 * fs / n), senal, n);
    const std::size_t medidas = static_cast<std::size_t>(fs);
    const float* y = salida[1].data() + (salida[1].size() - medidas);
    const long inicio = static_cast<long>(salida[1].size() - medidas);
    double peor = 0;
    for (double f : tonos) {
        std::complex<double> suma;
        for (std::size_t i = 0; i < medidas; ++i)
            suma +=
                static_cast<double>(y[i]) *
                std::polar(1.0, -2.0 * std::numbers::pi * f *
                                    static_cast<double>((inicio + static_cast<long>(i)) % static_cast<long>(fs)) / fs);
        const double medido = enDb(2.0 * std::abs(suma) / static_cast<double>(medidas) / a);
        double esperado = 0;
        for (int b = 0; b < 32; ++b) esperado += referenciaDb(Forma::pico, banda(b), g[b], Banda::q, f, fs);
        peor = std::max(peor, std::fabs(medido - esperado));
        EXPECT_NEAR(medido, esperado, 0.02) << id << " a " << fs << ", tono de " << f << " Hz";
    }
    std::printf("medida: curva de %s a %.0f Hz: error mayor %.4f dB\n", id.c_str(), fs, peor);
}

std::vector<CasoDePrecision> casosDePrecision() {
    std::vector<CasoDePrecision> casos;
    for (double fs : {44100.0, 48000.0, 96000.0})
        for (const auto& p : Perfil::deFabrica()) casos.push_back({p.id(), fs});
    return casos;
}

INSTANTIATE_TEST_SUITE_P(PerfilesDeFabrica, MotorDeFiltrosPruebaPrecision, ::testing::ValuesIn(casosDePrecision()),
                         [](const auto& info) {
                             return info.param.perfil + "_" + std::to_string(static_cast<int>(info.param.fs));
                         });

// A 5 Hz high-pass plays as drawn: the engine used to move corners below 10 Hz up to 10 Hz.
TEST(MotorDeFiltrosPrueba, PasoAltosDe5HzSuenaComoSeDibuja) {
    Filtro f;
    f.tipo = Filtro::Tipo::pasoAltos;
    f.hz = 5;
    f.q = 0.71;
    for (double medir : {10.0, 20.0}) {
        Banco banco(2, 48000);
        banco.mandos.fijar(std::vector<Filtro>{f});
        EXPECT_NEAR(banco.gananciaDb(medir), f.respuesta(medir, 48000), 0.02) << medir;
    }
}

// ---- glide ----

// Gain at 1 kHz measured over each cycle.
std::vector<double> gananciaPorCiclo(Banco& banco, int ciclos, int n = 480) {
    const auto salida = banco.correr(ciclos, banco.seno(1000.0), n);
    std::vector<double> g;
    for (int v = 0; v < ciclos; ++v)
        g.push_back(enDb(amplitud(salida[0].data() + static_cast<std::ptrdiff_t>(v) * n, n, 1000.0, banco.fs()) / 0.1));
    return g;
}

class MotorDeFiltrosPruebaCruce : public ::testing::TestWithParam<double> {};

TEST_P(MotorDeFiltrosPruebaCruce, LlegaAl95PorCientoEnElTiempoDeCruce) {
    const double cruce = GetParam();
    Banco banco(2, 48000);
    banco.mandos.cruce = static_cast<float>(cruce);
    banco.curva(unaBanda(18, 6.0));
    const int n = 480;
    const int ciclosDelCruce = static_cast<int>(std::lround(cruce * 48000 / n));
    const auto g = gananciaPorCiclo(banco, 4 * ciclosDelCruce, n);
    // The gain in dB approaches the target as 1 - exp(-3 t / cruce): each cycle's update sets
    // where the cycle ends, and the cycle moves there along a straight way, so what it plays is
    // the mean of the values at its start and at its end.
    const auto curva = [&](int ciclos) { return 6.0 * (1.0 - std::exp(-3.0 * ciclos * n / 48000.0 / cruce)); };
    for (int v = 3; v < 4 * ciclosDelCruce; ++v) EXPECT_NEAR(g[v], (curva(v) + curva(v + 1)) / 2, 0.1) << "ciclo " << v;
    EXPECT_NEAR(curva(ciclosDelCruce), 0.95 * 6.0, 0.01);
    // Past the crossfade time the band plays at least 95 % of its change.
    EXPECT_GT(g[ciclosDelCruce], 0.95 * 6.0 - 0.1);
    EXPECT_LT(g[ciclosDelCruce - 1], 0.95 * 6.0);
    EXPECT_LT(g[ciclosDelCruce / 2], 0.85 * 6.0);
}

INSTANTIATE_TEST_SUITE_P(Tiempos, MotorDeFiltrosPruebaCruce, ::testing::Values(0.2, 0.05));

TEST(MotorDeFiltrosPrueba, PasoPequenoSaltaSinDeslizar) {
    Banco banco(2, 48000);
    banco.curva(unaBanda(18, 0.015));
    const auto g = gananciaPorCiclo(banco, 3);
    EXPECT_FALSE(banco.motor.enCruce());
    EXPECT_NEAR(g[2], 0.015, 0.002);

    banco.curva(unaBanda(18, 6.0));
    gananciaPorCiclo(banco, 1);
    EXPECT_TRUE(banco.motor.enCruce());
}

TEST(MotorDeFiltrosPrueba, EmpujarLoMismoNoReiniciaElDeslizamiento) {
    Banco banco(2, 48000);
    banco.curva(unaBanda(18, 6.0));
    gananciaPorCiclo(banco, 100);
    ASSERT_FALSE(banco.motor.enCruce());
    banco.curva(unaBanda(18, 6.0));
    banco.curva(unaBanda(18, 6.0));
    const auto g = gananciaPorCiclo(banco, 2);
    EXPECT_NEAR(g[1], 6.0, 0.01);
    EXPECT_FALSE(banco.motor.enCruce());
}

TEST(MotorDeFiltrosPrueba, ReconstruirDeslizaDesdePlanoYTraeFiltrosYSonoridadEnseguida) {
    Banco banco(2, 48000);
    banco.curva(unaBanda(18, 6.0));
    gananciaPorCiclo(banco, 100);

    banco.motor.preparar(2, 48000);
    const auto g = gananciaPorCiclo(banco, 20);
    const auto curva = [](int ciclos) { return 6.0 * (1.0 - std::exp(-3.0 * ciclos * 480 / 48000.0 / 0.2)); };
    EXPECT_NEAR(g[2], (curva(2) + curva(3)) / 2, 0.1);
    EXPECT_NEAR(g[19], 0.95 * 6.0, 0.1);

    Banco otro(2, 48000);
    Filtro f;
    f.tipo = Filtro::Tipo::pico;
    f.hz = 4000;
    f.dB = 6;
    f.q = 2;
    otro.mandos.fijar(std::vector<Filtro>{f});
    otro.mandos.sonoridad = 0.5f;
    otro.mandos.volumen = 0.01f;
    otro.correr(50, otro.seno(4000));
    otro.motor.preparar(2, 48000);
    const auto salida = otro.correr(2, otro.seno(4000));
    const double medido = enDb(amplitud(salida[0].data() + 480, 480, 4000, 48000) / 0.1);
    const double esperado = referenciaDb(Forma::pico, 4000, 6, 2, 4000, 48000) +
                            referenciaDb(Forma::shelfBajo, 120, 6, 0.6, 4000, 48000) +
                            referenciaDb(Forma::shelfAlto, 7000, 2, 0.6, 4000, 48000);
    EXPECT_NEAR(medido, esperado, 0.1);
}

// Sound after silence: a fresh chain, and a change made while nothing played, are in force from
// the first cycle; the next change made while it plays glides again.
TEST(MotorDeFiltrosPrueba, AsentarEnLaProximaTomaLosMandosSinDeslizarUnaSolaVez) {
    Banco banco(2, 48000);
    banco.curva(unaBanda(18, 6.0));
    banco.motor.asentarEnLaProxima();
    auto g = gananciaPorCiclo(banco, 2);
    EXPECT_NEAR(g[1], 6.0, 0.05);
    EXPECT_FALSE(banco.motor.enCruce());

    banco.curva(unaBanda(18, -6.0));
    banco.motor.asentarEnLaProxima();
    g = gananciaPorCiclo(banco, 2);
    EXPECT_NEAR(g[1], -6.0, 0.05);

    banco.curva(unaBanda(18, 0.0));
    g = gananciaPorCiclo(banco, 2);
    EXPECT_TRUE(banco.motor.enCruce());
    EXPECT_LT(g[1], -3.0);
}

// ---- channel groups ----

TEST(MotorDeFiltrosPrueba, CadaCanalTomaLaCurvaDeSuGrupo) {
    Banco banco(2, 48000);
    banco.curva(unaBanda(18, -3.0), {{GrupoDeCanales::izquierdo, unaBanda(18, 6.0)}},
                Reparto{GrupoDeCanales::izquierdo, GrupoDeCanales::derecho});
    EXPECT_NEAR(banco.gananciaDb(1000, 0), 6.0, 0.03);
    EXPECT_NEAR(banco.gananciaDb(1000, 1), -3.0, 0.03);

    // Without group curves the channel glides back to the global curve.
    banco.curva(unaBanda(18, -3.0), {}, Reparto{GrupoDeCanales::izquierdo, GrupoDeCanales::derecho});
    EXPECT_NEAR(banco.gananciaDb(1000, 0), -3.0, 0.03);
}

TEST(MotorDeFiltrosPrueba, CanalQueDejaSuGrupoVuelveALaCurvaGlobal) {
    // Taking the right group's curve away leaves the left one in slot 1 and nothing moves there;
    // the right channel must still leave its old slot for the global curve.
    Banco banco(2, 48000);
    const Reparto reparto{GrupoDeCanales::izquierdo, GrupoDeCanales::derecho};
    banco.curva(unaBanda(18, -3.0),
                {{GrupoDeCanales::izquierdo, unaBanda(18, 6.0)}, {GrupoDeCanales::derecho, unaBanda(18, -6.0)}},
                reparto);
    EXPECT_NEAR(banco.gananciaDb(1000, 1), -6.0, 0.03);

    banco.curva(unaBanda(18, -3.0), {{GrupoDeCanales::izquierdo, unaBanda(18, 6.0)}}, reparto);
    EXPECT_NEAR(banco.gananciaDb(1000, 0), 6.0, 0.03);
    EXPECT_NEAR(banco.gananciaDb(1000, 1), -3.0, 0.03);

    // And into a slot again.
    banco.curva(unaBanda(18, -3.0), {{GrupoDeCanales::derecho, unaBanda(18, 6.0)}},
                Reparto{GrupoDeCanales::izquierdo, GrupoDeCanales::derecho});
    EXPECT_NEAR(banco.gananciaDb(1000, 1), 6.0, 0.03);
}

TEST(MotorDeFiltrosPrueba, CanalesDesdeElNovenoUsanLaCurvaGlobal) {
    Banco banco(10, 48000);
    banco.curva(unaBanda(18, -3.0), {{GrupoDeCanales::izquierdo, unaBanda(18, 6.0)}},
                Reparto(10, GrupoDeCanales::izquierdo));
    const auto salida = banco.correr(150, banco.seno(1000));
    for (int c = 0; c < 10; ++c) {
        const auto& y = salida[static_cast<std::size_t>(c)];
        const double g = enDb(amplitud(y.data() + y.size() - 24000, 24000, 1000, 48000) / 0.1);
        EXPECT_NEAR(g, c < 8 ? 6.0 : -3.0, 0.03) << "canal " << c;
    }
}

// ---- high-pass ----

TEST(MotorDeFiltrosPrueba, PasoAltosSoloPorEncimaDe20Hz) {
    {
        Banco banco(2, 48000);
        banco.mandos.pasoAltosHz = 20.0f;
        const auto senal = banco.seno(25);
        const auto salida = banco.correr(10, senal);
        for (std::size_t i = 0; i < salida[0].size(); ++i) ASSERT_EQ(salida[0][i], senal(0, static_cast<long>(i)));
    }
    for (double f : {10.0, 20.5, 41.0, 200.0}) {
        Banco banco(2, 48000);
        banco.mandos.pasoAltosHz = 20.5f;
        // 32-bit coefficients move a corner this low a few hundredths of a dB, far below it.
        EXPECT_NEAR(banco.gananciaDb(f), referenciaDb(Forma::pasoAltos, 20.5, 0, 0.707, f, 48000), 0.05) << f;
    }
}

// ---- loudness compensation ----

TEST(MotorDeFiltrosPrueba, SonoridadSegunCantidadYVolumen) {
    // Amount 0.5 at -40 dB and amount 1 at -20 dB both give a = 0.5: +6 dB and +2 dB shelves.
    for (auto [cantidad, volumen] : {std::pair{0.5f, 0.01f}, std::pair{1.0f, 0.1f}}) {
        for (double f : {30.0, 120.0, 1000.0, 7000.0, 15000.0}) {
            Banco banco(2, 48000);
            banco.mandos.sonoridad = cantidad;
            banco.mandos.volumen = volumen;
            const double esperado = referenciaDb(Forma::shelfBajo, 120, 6, 0.6, f, 48000) +
                                    referenciaDb(Forma::shelfAlto, 7000, 2, 0.6, f, 48000);
            EXPECT_NEAR(banco.gananciaDb(f), esperado, 0.03) << cantidad << " " << f;
        }
    }
    // The low shelf gives half its gain at its corner.
    EXPECT_NEAR(referenciaDb(Forma::shelfBajo, 120, 6, 0.6, 120, 48000), 3.0, 1e-9);
}

TEST(MotorDeFiltrosPrueba, SonoridadAVolumenCompletoEsPlanaYMuyPocaSeApaga) {
    {
        Banco banco(2, 48000);
        banco.mandos.sonoridad = 0.5f;
        banco.mandos.volumen = 1.0f;
        EXPECT_NEAR(banco.gananciaDb(50), 0.0, 0.001);
    }
    Banco banco(2, 48000);
    banco.mandos.sonoridad = 0.001f;
    banco.mandos.volumen = 0.01f;
    const auto senal = banco.seno(50);
    const auto salida = banco.correr(5, senal);
    for (std::size_t i = 0; i < salida[0].size(); ++i) ASSERT_EQ(salida[0][i], senal(0, static_cast<long>(i)));
}

// ---- parametric filters ----

struct CasoParametrico {
    Filtro::Tipo tipo;
    Forma forma;
    double hz, dB, q;
};

class MotorDeFiltrosPruebaParametrico : public ::testing::TestWithParam<CasoParametrico> {};

TEST_P(MotorDeFiltrosPruebaParametrico, RespondeComoSuForma) {
    const CasoParametrico& c = GetParam();
    Filtro f;
    f.tipo = c.tipo;
    f.hz = c.hz;
    f.dB = c.dB;
    f.q = c.q;
    for (double factor : {0.5, 1.0, 2.0}) {
        Banco banco(2, 48000);
        banco.mandos.fijar(std::vector<Filtro>{f});
        const double medir = c.hz * factor;
        EXPECT_NEAR(banco.gananciaDb(medir), referenciaDb(c.forma, c.hz, c.dB, c.q, medir, 48000), 0.03)
            << Filtro::crudo(c.tipo) << " a " << medir;
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, MotorDeFiltrosPruebaParametrico,
                         ::testing::Values(CasoParametrico{Filtro::Tipo::pasoAltos, Forma::pasoAltos, 200, 9, 0.9},
                                           CasoParametrico{Filtro::Tipo::pico, Forma::pico, 1500, -5, 1.4},
                                           CasoParametrico{Filtro::Tipo::shelfBajo, Forma::shelfBajo, 300, 4, 0.71},
                                           CasoParametrico{Filtro::Tipo::shelfAlto, Forma::shelfAlto, 5000, -6, 0.5},
                                           CasoParametrico{Filtro::Tipo::pasoBajos, Forma::pasoBajos, 2500, 0, 2.0}));

TEST(MotorDeFiltrosPrueba, FiltroQuitadoYVueltoAPonerEmpiezaEnSilencio) {
    Banco banco(2, 48000);
    Filtro f;
    f.tipo = Filtro::Tipo::pico;
    f.hz = 100;
    f.dB = 12;
    f.q = 8;
    std::mt19937 azar(5);
    std::normal_distribution<float> ruido(0.0f, 0.3f);
    banco.mandos.fijar(std::vector<Filtro>{f});
    banco.correr(10, [&](int, long) { return ruido(azar); });
    banco.mandos.fijar(std::vector<Filtro>{});
    banco.correr(1, [](int, long) { return 0.0f; });
    banco.mandos.fijar(std::vector<Filtro>{f});
    const auto salida = banco.correr(3, [](int, long) { return 0.0f; });
    for (const auto& canal : salida)
        for (float v : canal) ASSERT_EQ(v, 0.0f);
}

// ---- crossfeed ----

class MotorDeFiltrosPruebaRetardo : public ::testing::TestWithParam<double> {};

TEST_P(MotorDeFiltrosPruebaRetardo, LlegaAlOtroCanalTras03ms) {
    const double fs = GetParam();
    const long d = std::max(1L, std::lround(fs * 0.0003));
    Banco banco(2, fs);
    banco.mandos.crossfeed = 1.0f;
    banco.mandos.limitador = false;
    const auto salida = banco.correr(
        1, [](int c, long i) { return c == 0 && i == 0 ? 1.0f : 0.0f; }, 64);
    for (long i = 0; i < d; ++i) EXPECT_EQ(salida[1][i], 0.0f) << i;
    EXPECT_GT(salida[1][d], 0.0f);
    EXPECT_EQ(salida[0][0], 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Muestreos, MotorDeFiltrosPruebaRetardo, ::testing::Values(44100.0, 48000.0, 96000.0));

TEST(MotorDeFiltrosPrueba, CrossfeedPasaLosGravesAlOtroLado) {
    for (double f : {100.0, 700.0, 3000.0}) {
        for (float c : {1.0f, 0.5f}) {
            Banco banco(2, 48000);
            banco.mandos.crossfeed = c;
            const auto izquierdo = banco.seno(f, 0.5);
            const auto salida =
                banco.correr(100, [&](int canal, long i) { return canal == 0 ? izquierdo(0, i) : 0.0f; });
            // The left plane is untouched when the right one is silent.
            for (std::size_t i = 0; i < salida[0].size(); ++i)
                ASSERT_EQ(salida[0][i], izquierdo(0, static_cast<long>(i)));
            const auto& r = salida[1];
            const double medido = enDb(amplitud(r.data() + r.size() - 24000, 24000, f, 48000) / 0.5);
            const double esperado = enDb(0.3 * c) + referenciaDb(Forma::pasoBajos, 700, 0, 0.707, f, 48000);
            EXPECT_NEAR(medido, esperado, 0.03) << f << " Hz, " << c;
        }
    }
}

// Cycles of any length, short or longer than the pieces the crossfeed works in, odd or not: each
// side is the other's 700-Hz low-pass, delayed, mixed in, as one section run sample by sample.
TEST(MotorDeFiltrosPrueba, CrossfeedEnCiclosDeCualquierLargoEsElPasoBajosDelOtroLadoRetrasado) {
    for (const double fs : {48000.0, 192000.0}) {
        Banco banco(2, fs);
        banco.mandos.crossfeed = 0.8f;
        // Silence while the amount ramps in: the low-passes stay at rest.
        for (int v = 0; v < 20; ++v) {
            std::fill_n(banco.plano(0), 1000, 0.0f);
            std::fill_n(banco.plano(1), 1000, 0.0f);
            banco.motor.cruzar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, 1000);
        }
        const long d = std::lround(fs * 0.0003);
        Biquad modelo[2];
        for (auto& b : modelo) b.pasoBajos(700.0, 0.707, fs);
        std::vector<float> bajos[2];
        std::mt19937 azar(3);
        std::normal_distribution<float> ruido(0.0f, 0.3f);
        long t = 0;
        for (const int n : {1, 3, 4, 7, 64, 255, 256, 257, 600, 1023, 4096, 5, 2}) {
            std::vector<float> entrada[2];
            for (int c = 0; c < 2; ++c) {
                for (int i = 0; i < n; ++i) entrada[c].push_back(ruido(azar));
                std::copy(entrada[c].begin(), entrada[c].end(), banco.plano(c));
            }
            banco.motor.cruzar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, n);
            for (int i = 0; i < n; ++i, ++t) {
                for (int c = 0; c < 2; ++c)
                    bajos[c].push_back(modelo[c].procesar(entrada[c][static_cast<std::size_t>(i)]));
                for (int c = 0; c < 2; ++c) {
                    const float otro = t >= d ? bajos[1 - c][static_cast<std::size_t>(t - d)] : 0.0f;
                    const float esperado = entrada[c][static_cast<std::size_t>(i)] + 0.3f * 0.8f * otro;
                    ASSERT_NEAR(banco.plano(c)[i], esperado, 1e-6f) << fs << " Hz, cycle of " << n << ", frame " << i;
                }
            }
        }
    }
}

TEST(MotorDeFiltrosPrueba, CrossfeedNoActuaConUnCanalNiApagado) {
    auto senal = [](int c, long i) { return static_cast<float>(0.3 * std::sin(0.05 * i + c)); };
    Banco mono(1, 48000);
    mono.mandos.crossfeed = 1.0f;
    Banco apagado(2, 48000);
    apagado.mandos.crossfeed = 1.0f;
    apagado.mandos.encendido = false;
    for (Banco* b : {&mono, &apagado}) {
        const auto salida = b->correr(3, senal);
        for (std::size_t c = 0; c < salida.size(); ++c)
            for (std::size_t i = 0; i < salida[c].size(); ++i)
                ASSERT_EQ(salida[c][i], senal(static_cast<int>(c), static_cast<long>(i)));
    }
}

TEST(MotorDeFiltrosPrueba, ApagarElCrossfeedVaciaElRetardo) {
    Banco banco(2, 48000);
    banco.mandos.crossfeed = 1.0f;
    banco.correr(3, [](int, long i) { return static_cast<float>(0.5 * std::sin(0.1 * i)); });
    banco.mandos.crossfeed = 0.0f;
    banco.correr(3, [](int, long) { return 0.0f; });  // 30 ms: past the ramp out
    banco.mandos.crossfeed = 1.0f;
    const auto salida = banco.correr(2, [](int, long) { return 0.0f; });
    for (const auto& canal : salida)
        for (float v : canal) ASSERT_EQ(v, 0.0f);
}

// ---- final stage ----

TEST(MotorDeFiltrosPrueba, LimitadorNuncaPasaDelTechoYNoTocaLoBajo) {
    Banco banco(2, 48000);
    const int n = 4096;
    std::vector<float> entrada(n);
    for (int i = 0; i < n; ++i) entrada[i] = -3.0f + 6.0f * static_cast<float>(i) / (n - 1);
    std::copy(entrada.begin(), entrada.end(), banco.plano(0));
    std::copy(entrada.rbegin(), entrada.rend(), banco.plano(1));
    const auto remate = banco.motor.rematar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, n);

    float alto = 0.0f;
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < n; ++i) {
            const float x = c == 0 ? entrada[i] : entrada[n - 1 - i];
            const float y = banco.plano(c)[i];
            ASSERT_LE(std::fabs(y), 0.999f) << x;
            if (std::fabs(x) <= 0.708f) {
                ASSERT_EQ(y, x);
            } else {
                ASSERT_EQ(std::signbit(y), std::signbit(x));
            }
            ASSERT_LE(std::fabs(y), std::fabs(x));
            alto = std::max(alto, std::fabs(y));
        }
    }
    // Louder in, never quieter out.
    for (int i = 1; i < n; ++i) {
        if (entrada[i] > 0 && entrada[i - 1] > 0) {
            ASSERT_GE(banco.plano(0)[i], banco.plano(0)[i - 1]);
        }
    }
    EXPECT_EQ(remate.pico, alto);
    EXPECT_EQ(remate.reduccion, 0.0f);
}

TEST(MotorDeFiltrosPrueba, SinLimitadorLasMuestrasAltasPasan) {
    Banco banco(2, 48000);
    banco.mandos.limitador = false;
    banco.plano(0)[0] = 1.7f;
    banco.plano(1)[0] = -2.5f;
    const auto remate = banco.motor.rematar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, 1);
    EXPECT_EQ(banco.plano(0)[0], 1.7f);
    EXPECT_EQ(banco.plano(1)[0], -2.5f);
    EXPECT_EQ(remate.pico, 2.5f);

    const auto vacio = banco.motor.rematar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, 0);
    EXPECT_EQ(vacio.pico, 0.0f);
    EXPECT_EQ(vacio.reduccion, 0.0f);
}

TEST(MotorDeFiltrosPrueba, ApagadoSoloQuedaLaGananciaDeSalida) {
    Banco banco(2, 48000);
    banco.curva(unaBanda(18, 9.0));
    banco.mandos.crossfeed = 1.0f;
    banco.mandos.fijar(Rango::noche);
    banco.mandos.preamplificador = 0.5f;
    banco.mandos.encendido = false;
    banco.mandos.compensacionDeComparar = 0.5f;
    const int n = 4096;
    // The output gain glides over 80 ms, sample by sample: first let it land.
    for (int v = 0; v < 20; ++v) banco.vuelta(n);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i) banco.plano(c)[i] = 1.8f * std::sin(0.01f * static_cast<float>(i) + c);
    std::vector<float> antes(banco.plano(0), banco.plano(0) + n);
    banco.motor.procesar(banco.mandos, 0, banco.plano(0), n);
    banco.motor.procesar(banco.mandos, 1, banco.plano(1), n);
    banco.motor.cruzar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, n);
    for (int i = 0; i < n; ++i) ASSERT_EQ(banco.plano(0)[i], antes[i]);
    const auto remate = banco.motor.rematar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, n);
    for (int i = 0; i < n; ++i) ASSERT_EQ(banco.plano(0)[i], 0.5f * antes[i]);
    EXPECT_EQ(remate.reduccion, 0.0f);
}

TEST(MotorDeFiltrosPrueba, GananciaDeSalidaSeSuavizaEn80ms) {
    Banco banco(1, 48000);
    banco.mandos.volumenPropio = 0.5f;
    banco.mandos.compensacionDeComparar = 10.0f;  // clamped to 4: target 2
    std::fill_n(banco.plano(0), 480, 0.25f);
    banco.motor.rematar(banco.mandos, 1, banco.plano(0), kSaltoDelMotor, 480);
    // Sample by sample, no step at the start, and after 480 frames (10 ms) an eighth of the way
    // from 1 to 2, as a single step per call would have it.
    const double k = 1.0 - std::pow(1.0 - 0.125, 1.0 / 480);
    EXPECT_NEAR(banco.plano(0)[0], 0.25 * (1.0 + k), 1e-6);
    EXPECT_NEAR(banco.plano(0)[479], 0.25f * 1.125f, 1e-6);
    for (int i = 1; i < 480; ++i) ASSERT_GT(banco.plano(0)[i], banco.plano(0)[i - 1]);
}

struct CasoDeCompresor {
    Rango rango;
    double entradaDb;
    double umbralDb, razon, recuperacionDb;
};

class MotorDeFiltrosPruebaRango : public ::testing::TestWithParam<CasoDeCompresor> {};

// A signal of constant magnitude keeps the peak detector still, so the settled output follows
// the static curve of the mode: above the threshold the excess is divided by the ratio, then
// the make-up gain is added.
TEST_P(MotorDeFiltrosPruebaRango, ComprimeSegunElModo) {
    const CasoDeCompresor& c = GetParam();
    Banco banco(2, 48000);
    banco.mandos.limitador = false;
    banco.mandos.fijar(c.rango);
    const float a = static_cast<float>(std::pow(10.0, c.entradaDb / 20.0));
    // The right channel is 20 dB quieter: the detector is linked, it gets the left's gain.
    auto senal = [a](int canal, long i) { return (i % 2 ? a : -a) * (canal == 0 ? 1.0f : 0.1f); };
    MotorDeFiltros::Remate remate;
    for (int v = 0; v < 300; ++v) {
        for (int canal = 0; canal < 2; ++canal)
            for (int i = 0; i < 480; ++i) banco.plano(canal)[i] = senal(canal, i);
        remate = banco.motor.rematar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, 480);
    }
    const double exceso = std::max(0.0, c.entradaDb - c.umbralDb);
    const double esperado = c.entradaDb - exceso + exceso / c.razon + c.recuperacionDb;
    EXPECT_NEAR(enDb(std::fabs(banco.plano(0)[479])), esperado, 0.05);
    EXPECT_NEAR(enDb(std::fabs(banco.plano(1)[479])), esperado - 20.0, 0.05);
    EXPECT_NEAR(remate.reduccion, exceso - exceso / c.razon, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Modos, MotorDeFiltrosPruebaRango,
    ::testing::Values(CasoDeCompresor{Rango::sin, -6, 0, 1, 0}, CasoDeCompresor{Rango::suave, -6, -20, 2, 3},
                      CasoDeCompresor{Rango::suave, -30, -20, 2, 3}, CasoDeCompresor{Rango::noche, -6, -26, 4, 8},
                      CasoDeCompresor{Rango::noche, -16, -26, 4, 8}, CasoDeCompresor{Rango::noche, -40, -26, 4, 8}));

TEST(MotorDeFiltrosPrueba, SinTrasNocheDejaPasarTalCual) {
    Banco banco(2, 48000);
    banco.mandos.fijar(Rango::noche);
    banco.correr(50, banco.seno(300, 0.5));
    banco.mandos.fijar(Rango::sin);
    // The make-up gain and the compressor's gain go back to 1 within a few milliseconds, without
    // a step, and from then on the signal passes as it is.
    for (int c = 0; c < 2; ++c) std::fill_n(banco.plano(c), 480, 0.5f);
    auto remate = banco.motor.rematar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, 480);
    EXPECT_EQ(remate.reduccion, 0.0f);
    for (int i = 1; i < 480; ++i) ASSERT_LT(std::fabs(banco.plano(0)[i] - banco.plano(0)[i - 1]), 0.02f) << i;
    for (int c = 0; c < 2; ++c) std::fill_n(banco.plano(c), 480, 0.5f);
    banco.motor.rematar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, 480);  // 20 ms on
    for (int c = 0; c < 2; ++c) std::fill_n(banco.plano(c), 480, 0.5f);
    remate = banco.motor.rematar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, 480);
    EXPECT_EQ(banco.plano(0)[0], 0.5f);
    EXPECT_EQ(remate.reduccion, 0.0f);
}

TEST(MotorDeFiltrosPrueba, CompresorReaccionaConSuAtaque) {
    // A step from silence to -6 dB: the gain falls with the attack time, not at once.
    Banco banco(1, 48000);
    banco.mandos.limitador = false;
    banco.mandos.fijar(Rango::noche);
    // Silence first, while the make-up gain ramps in (20 ms).
    for (int v = 0; v < 3; ++v) {
        std::fill_n(banco.plano(0), 480, 0.0f);
        banco.motor.rematar(banco.mandos, 1, banco.plano(0), kSaltoDelMotor, 480);
    }
    std::fill_n(banco.plano(0), 48, 0.5f);
    banco.motor.rematar(banco.mandos, 1, banco.plano(0), kSaltoDelMotor, 48);  // 1 ms
    const double recuperacion = std::pow(10.0, 8.0 / 20.0);
    EXPECT_GT(banco.plano(0)[47] / (0.5 * recuperacion), 0.9);
    for (int v = 0; v < 100; ++v) {
        std::fill_n(banco.plano(0), 480, 0.5f);
        banco.motor.rematar(banco.mandos, 1, banco.plano(0), kSaltoDelMotor, 480);
    }
    EXPECT_NEAR(enDb(banco.plano(0)[479]), -6.0 - 15.0 + 8.0, 0.05);
}

// Cycles of any length, loud and quiet stretches in turn: the range compressor's output is its
// linked detector, envelope, target gain and gain, worked out one frame at a time.
TEST(MotorDeFiltrosPrueba, CompresorEnCiclosDeCualquierLargoSigueAlCalculoMuestraAMuestra) {
    Banco banco(2, 48000);
    banco.mandos.limitador = false;
    banco.mandos.fijar(Rango::noche);
    for (int v = 0; v < 10; ++v) {  // silence while the make-up gain ramps in
        std::fill_n(banco.plano(0), 480, 0.0f);
        std::fill_n(banco.plano(1), 480, 0.0f);
        banco.motor.rematar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, 480);
    }
    const auto coeficiente = [](float segundos) { return std::exp(-1.0 / (static_cast<double>(segundos) * 48000.0)); };
    const double ataque = coeficiente(banco.mandos.ataqueDeRango.load());
    const double caida = coeficiente(banco.mandos.caidaDeRango.load());
    const double umbral = banco.mandos.umbralDeRango.load();
    const double exponente = 1.0 - 1.0 / banco.mandos.razonDeRango.load();
    const double recuperacion = banco.mandos.recuperacionDeRango.load();
    double envolvente = 0.0;
    double ganancia = 1.0;
    std::mt19937 azar(5);
    std::normal_distribution<float> ruido(0.0f, 1.0f);
    long t = 0;
    for (const int n : {1, 31, 32, 33, 100, 255, 256, 257, 700, 4096, 3, 2000}) {
        std::vector<float> entrada[2];
        for (int c = 0; c < 2; ++c) {
            for (int i = 0; i < n; ++i) {
                const float nivel = (t + i) / 3000 % 2 == 0 ? 0.5f : 0.02f;
                entrada[c].push_back(nivel * ruido(azar));
            }
            std::copy(entrada[c].begin(), entrada[c].end(), banco.plano(c));
        }
        banco.motor.rematar(banco.mandos, 2, banco.plano(0), kSaltoDelMotor, n);
        for (int i = 0; i < n; ++i, ++t) {
            const auto j = static_cast<std::size_t>(i);
            const double p = std::max(std::fabs(entrada[0][j]), std::fabs(entrada[1][j]));
            envolvente =
                p > envolvente ? ataque * envolvente + (1.0 - ataque) * p : caida * envolvente + (1.0 - caida) * p;
            const double objetivo = envolvente > umbral ? std::pow(umbral / envolvente, exponente) : 1.0;
            ganancia = objetivo < ganancia ? ataque * ganancia + (1.0 - ataque) * objetivo
                                           : caida * ganancia + (1.0 - caida) * objetivo;
            for (int c = 0; c < 2; ++c) {
                const double esperado = entrada[c][j] * ganancia * recuperacion;
                ASSERT_NEAR(banco.plano(c)[i], esperado, 1e-4 * std::fabs(esperado) + 1e-7)
                    << "cycle of " << n << ", frame " << i;
            }
        }
    }
}

// ---- control changes ----

// What a control change leaves around a steady 1 kHz tone at -20 dBFS: what lies more than an
// octave away from the tone (below 500 Hz and above 2 kHz, each through eight sections of a
// steep filter that run from the start, so they have settled) over the 250 ms after the change.
// A click is broadband; a smooth move of gain or curve stays by the tone. Two figures in dB:
// `pico`, the residual's largest sample against the tone's crest just before the change (a
// click is heard at its own height, however short), and `energia`, its energy against the
// output's over the 250 ms. The change takes effect with the first frame of a cycle, where the
// tone stands at `fase` (pi/2: a crest, where a step shows most; 0: a zero crossing).
struct CambioDeMando {
    std::string nombre;
    std::function<void(MandosDelEcualizador&)> antes, cambio;
};

struct Residuo {
    double pico = 0.0;
    double energia = 0.0;
};

Residuo residuo(const CambioDeMando& c, int cuadros, double fase) {
    Banco banco(2, 48000);
    c.antes(banco.mandos);
    const int ciclosAntes = 96000 / cuadros, ciclosDespues = 12000 / cuadros + 1;
    const long cambio = static_cast<long>(ciclosAntes) * cuadros;
    const auto senal = [cambio, fase](int, long i) {
        return static_cast<float>(0.1 * std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(i - cambio) / 48000.0 + fase));
    };
    auto primera = banco.correr(ciclosAntes, senal, cuadros);
    c.cambio(banco.mandos);
    const auto segunda = banco.correr(ciclosDespues, senal, cuadros);
    std::vector<float>& y = primera[0];
    y.insert(y.end(), segunda[0].begin(), segunda[0].end());

    std::array<Biquad, 8> altos, bajos;
    for (auto& b : altos) b.pasoAltos(2000, 0.707, 48000);
    for (auto& b : bajos) b.pasoBajos(500, 0.707, 48000);
    double fuera = 0, total = 0, picoFuera = 0, cresta = 0;
    const auto desde = static_cast<std::size_t>(cambio);
    for (std::size_t i = 0; i < y.size(); ++i) {
        double a = y[i], b = y[i];
        for (auto& s : altos) a = s.procesar(a);
        for (auto& s : bajos) b = s.procesar(b);
        if (i + 480 >= desde && i < desde) cresta = std::max(cresta, std::fabs(static_cast<double>(y[i])));
        if (i < desde || i >= desde + 12000) continue;
        picoFuera = std::max(picoFuera, std::fabs(a + b));
        fuera += a * a + b * b;
        total += static_cast<double>(y[i]) * y[i];
    }
    return {20.0 * std::log10(std::max(picoFuera, 1e-300) / cresta),
            10.0 * std::log10(std::max(fuera, 1e-300) / total)};
}

class MotorDeFiltrosPruebaCambio : public ::testing::TestWithParam<CambioDeMando> {};

// A listener meets a change wherever the music stands: at a crest, at a zero crossing and at a
// few phases between, with short and long cycles. The worst of them counts.
TEST_P(MotorDeFiltrosPruebaCambio, NoHaceClicEnNingunaFase) {
    std::vector<double> fases = {std::numbers::pi / 2, 0.0};
    std::mt19937 azar(55);
    std::uniform_real_distribution<double> cualquiera(0.0, 2.0 * std::numbers::pi);
    for (int k = 0; k < 3; ++k) fases.push_back(cualquiera(azar));
    Residuo peor{-400.0, -400.0};
    std::string donde, todas;
    for (const int cuadros : {512, 4096}) {
        for (const double fase : fases) {
            const Residuo r = residuo(GetParam(), cuadros, fase);
            char cifra[16];
            std::snprintf(cifra, sizeof cifra, " %.1f", r.pico);
            todas += cifra;
            peor.energia = std::max(peor.energia, r.energia);
            if (r.pico > peor.pico) {
                peor.pico = r.pico;
                donde = std::to_string(cuadros) + " cuadros, fase " + std::to_string(fase);
            }
        }
    }
    std::printf("medida: residuo de %s: pico %.1f dB en el peor caso (%s), energia %.1f dB; picos en la cresta, "
                "el cero y tres fases, a 512 y a 4096:%s\n",
                GetParam().nombre.c_str(), peor.pico, donde.c_str(), peor.energia, todas.c_str());
    EXPECT_LE(peor.pico, -60.0) << GetParam().nombre << " con " << donde;
    EXPECT_LE(peor.energia, -60.0) << GetParam().nombre;
}

void musica(MandosDelEcualizador& m) { m.fijar(Perfil::musica().ganancias(), {}, {}); }

void ponerUnFiltro(MandosDelEcualizador& m) {
    Filtro f;
    f.hz = 200;
    f.dB = 6;
    f.q = 1;
    m.fijar(std::vector<Filtro>{f});
}

// A filter and a band right on the tone: the change moves the tone itself.
void ponerUnFiltroEnElTono(MandosDelEcualizador& m) {
    Filtro f;
    f.hz = 1000;
    f.dB = 6;
    f.q = 1;
    m.fijar(std::vector<Filtro>{f});
}

void subirLaBandaDelTono(MandosDelEcualizador& m) {
    int cerca = 0;
    for (int b = 1; b < 32; ++b)
        if (std::fabs(std::log(banda(b) / 1000.0)) < std::fabs(std::log(banda(cerca) / 1000.0))) cerca = b;
    m.fijar(unaBanda(cerca, 6.0), {}, {});
}

INSTANTIATE_TEST_SUITE_P(
    Mandos, MotorDeFiltrosPruebaCambio,
    ::testing::Values(
        CambioDeMando{"preamplificador", [](auto&) {}, [](auto& m) { m.preamplificador = 0.25f; }},
        CambioDeMando{"rango", [](auto&) {}, [](auto& m) { m.fijar(Rango::noche); }},
        CambioDeMando{"rangoFuera", [](auto& m) { m.fijar(Rango::noche); }, [](auto& m) { m.fijar(Rango::sin); }},
        CambioDeMando{"gananciaDeSalida", [](auto&) {}, [](auto& m) { m.compensacionDeComparar = 0.25f; }},
        CambioDeMando{"ecualizadorApagado", musica, [](auto& m) { m.encendido = false; }},
        CambioDeMando{"ecualizadorEncendido",
                      [](auto& m) {
                          musica(m);
                          m.encendido = false;
                      },
                      [](auto& m) { m.encendido = true; }},
        CambioDeMando{"crossfeed", [](auto&) {}, [](auto& m) { m.crossfeed = 0.8f; }},
        CambioDeMando{"filtroEncendido", [](auto&) {}, ponerUnFiltro},
        CambioDeMando{"filtroEncendidoEnElTono", [](auto&) {}, ponerUnFiltroEnElTono},
        CambioDeMando{"filtroQuitado", ponerUnFiltro, [](auto& m) { m.fijar(std::vector<Filtro>{}); }},
        CambioDeMando{"bandaDelTono", [](auto&) {}, subirLaBandaDelTono},
        CambioDeMando{"perfil", [](auto& m) { m.fijar(Perfil::voz().ganancias(), {}, {}); }, musica}),
    [](const auto& info) { return info.param.nombre; });

// ---- states that are not numbers ----

// A sample that reaches the chain as NaN (the IO cycle never lets one through; a design fault
// could make a state so just the same) is not kept: that cycle is lost and the next one plays.
TEST(MotorDeFiltrosPrueba, UnEstadoNoFinitoSeBorraEnElMismoCiclo) {
    Banco banco(2, 48000);
    banco.curva(Perfil::musica().ganancias());
    ponerUnFiltro(banco.mandos);
    banco.mandos.sonoridad = 0.8f;
    banco.mandos.volumen = 0.3f;
    banco.mandos.crossfeed = 0.5f;
    banco.mandos.fijar(Rango::noche);
    const auto seno = banco.seno(1000.0);
    banco.correr(20, seno);
    const auto malo = banco.correr(
        1, [&](int c, long i) { return i % 480 == 100 ? std::numeric_limits<float>::quiet_NaN() : seno(c, i); });
    for (const auto& canal : malo)
        for (float v : canal) ASSERT_TRUE(std::isfinite(v));
    const auto despues = banco.correr(20, seno);
    for (const auto& canal : despues)
        for (float v : canal) ASSERT_TRUE(std::isfinite(v));
    EXPECT_GT(std::fabs(despues[0].back()) + std::fabs(despues[0][despues[0].size() - 7]), 0.0f);
}

// ---- channel bounds ----

TEST(MotorDeFiltrosPrueba, CanalFueraDeRangoNoSeToca) {
    Banco banco(2, 48000);
    banco.curva(unaBanda(18, 6.0));
    std::vector<float> x(64, 0.25f);
    banco.motor.procesar(banco.mandos, 2, x.data(), 64);
    banco.motor.procesar(banco.mandos, -1, x.data(), 64);
    for (float v : x) EXPECT_EQ(v, 0.25f);
    EXPECT_EQ(banco.motor.cuantosCanales(), 2);
    banco.motor.preparar(0, 48000);
    EXPECT_EQ(banco.motor.cuantosCanales(), 1);
}

// ---- the two threads ----

// The coordinator pushes while the audio thread runs cycles. Whatever mix of old and new values
// a cycle sees, the output stays finite, and once the pushes stop the chain settles on the last
// curve and filters.
TEST(MotorDeFiltrosPrueba, EmpujesDuranteLosCiclosAcabanEnLaUltimaCurva) {
    Banco banco(2, 48000);
    banco.mandos.cruce = 0.005f;
    std::atomic<bool> listo{false};
    std::thread escritor([&] {
        Filtro f;
        f.tipo = Filtro::Tipo::pico;
        f.q = 1;
        for (int i = 0; i < 3000; ++i) {
            std::vector<double> g(32, i % 2 ? 12.0 : -12.0);
            banco.curva(g, {{GrupoDeCanales::derecho, std::vector<double>(32, -g[0])}},
                        Reparto{GrupoDeCanales::izquierdo, GrupoDeCanales::derecho});
            f.hz = 200.0 + i;
            f.dB = i % 2 ? 6 : -6;
            banco.mandos.fijar(std::vector<Filtro>(static_cast<std::size_t>(1 + i % 8), f));
        }
        banco.curva(unaBanda(18, 6.0), {}, Reparto{});
        banco.mandos.fijar(std::vector<Filtro>{});
        listo = true;
    });
    bool finito = true;
    int ciclos = 0;
    while (!listo || ciclos < 10) {
        const auto salida = banco.correr(1, banco.seno(1000), 64);
        for (const auto& canal : salida)
            for (float v : canal) finito = finito && std::isfinite(v);
        ++ciclos;
    }
    escritor.join();
    EXPECT_TRUE(finito);
    EXPECT_NEAR(banco.gananciaDb(1000, 0), 6.0, 0.03);
    EXPECT_NEAR(banco.gananciaDb(1000, 1), 6.0, 0.03);
    EXPECT_NEAR(banco.gananciaDb(4000, 1), referenciaDb(Forma::pico, 1000, 6, Banda::q, 4000, 48000), 0.03);
}

// ---- real time ----

TEST(MotorDeFiltrosPrueba, ElCicloNoReservaNiBloquea) {
    Banco banco(2, 48000);
    std::mt19937 azar(9);
    std::normal_distribution<float> ruido(0.0f, 0.4f);
    Filtro f;
    f.tipo = Filtro::Tipo::shelfAlto;
    f.hz = 6000;
    f.dB = 3;
    f.q = 0.7;
    const std::vector<Filtro> filtros(8, f);
    std::size_t reservas = 0, candados = 0;
    for (int paso = 0; paso < 12; ++paso) {
        // The writer's side, as the coordinator does it between cycles.
        banco.curva(unaBanda(paso % 32, paso % 2 ? 6.0 : -4.0), {{GrupoDeCanales::derecho, unaBanda(3, 2.0 * paso)}},
                    Reparto{GrupoDeCanales::izquierdo, GrupoDeCanales::derecho});
        banco.mandos.fijar(std::vector<Filtro>(filtros.begin(), filtros.begin() + paso % 9));
        banco.mandos.fijar(paso % 3 == 0 ? Rango::noche : Rango::suave);
        banco.mandos.sonoridad = 0.1f * paso;
        banco.mandos.volumen = 0.5f;
        banco.mandos.crossfeed = paso % 4 == 3 ? 0.0f : 0.7f;
        banco.mandos.pasoAltosHz = paso % 2 ? 40.0f : 0.0f;
        banco.mandos.encendido = paso != 5;
        banco.mandos.preamplificador = 2.0f;  // pushes the limiter
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i) banco.plano(c)[i] = ruido(azar);

        zunar::pruebas::VigiaDeTiempoReal vigia;
        banco.vuelta(512);
        banco.vuelta(0);
        reservas += vigia.reservas();
        candados += vigia.candados();
    }
    EXPECT_EQ(reservas, 0u);
    EXPECT_EQ(candados, 0u);
}

}  // namespace
}  // namespace zunar
