#include "Nucleo/DSP/MedidorDeSonoridad.h"

#include "apoyo/VigiaDeTiempoReal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace zunar {
namespace {

constexpr int kSaltoDelMedidor = 4096;  // the engine's plane stride

// A signal as planes, one per channel.
using SenalPorCanales = std::vector<std::vector<float>>;

// seno[i] = sin(w·(desde + i) + fase) for i < n: exact at every stretch's first sample, then by
// turning the previous value through the angle w, which is far more accurate than a float needs.
void senoDesde(double w, double fase, std::size_t desde, std::size_t n, double* seno) {
    constexpr std::size_t kTramo = 1024;
    const double sw = std::sin(w);
    const double cw = std::cos(w);
    for (std::size_t i0 = 0; i0 < n; i0 += kTramo) {
        const double angulo = w * static_cast<double>(desde + i0) + fase;
        double sn = std::sin(angulo);
        double cs = std::cos(angulo);
        for (std::size_t i = i0; i < std::min(n, i0 + kTramo); ++i) {
            seno[i] = sn;
            const double siguiente = sn * cw + cs * sw;
            cs = cs * cw - sn * sw;
            sn = siguiente;
        }
    }
}

// Appends `segundos` of a sine at `hz` to every channel, each at its own peak level in dBFS (none:
// silence). The phase runs on from what the channel already holds.
void anadirTono(SenalPorCanales& s, double fs, double segundos, double hz, const std::vector<std::optional<double>>& dBFS,
                double fase = 0) {
    if (s.empty()) s.resize(dBFS.size());
    const auto n = static_cast<std::size_t>(std::lround(segundos * fs));
    const double w = 2.0 * std::numbers::pi * hz / fs;
    // Minutes of audio: the sine is worked out once for the channels that share their phase.
    std::vector<double> seno;
    std::size_t desdeDelSeno = 0;
    for (std::size_t c = 0; c < dBFS.size(); ++c) {
        const std::size_t desde = s[c].size();
        const double a = dBFS[c] ? std::pow(10.0, *dBFS[c] / 20.0) : 0.0;
        s[c].resize(desde + n);
        if (a == 0.0) continue;
        if (seno.empty() || desde != desdeDelSeno) {
            seno.resize(n);
            senoDesde(w, fase, desde, n, seno.data());
            desdeDelSeno = desde;
        }
        for (std::size_t i = 0; i < n; ++i) s[c][desde + i] = static_cast<float>(a * seno[i]);
    }
}

void anadirEstereo(SenalPorCanales& s, double fs, double segundos, std::optional<double> dBFS, double hz = 1000) {
    anadirTono(s, fs, segundos, hz, {dBFS, dBFS});
}

// Feeds the signal in cycles of `ciclo` frames through planes `kSaltoDelMedidor` apart, as the engine does;
// `despues` sees the reading after every cycle that closed a block.
void alimentar(MedidorDeSonoridad& m, const SenalPorCanales& s, int ciclo,
               const std::function<void(const MedidorDeSonoridad::Lectura&, double segundos)>& despues = {}) {
    const int canales = static_cast<int>(s.size());
    const int total = static_cast<int>(s[0].size());
    std::vector<float> planos(static_cast<std::size_t>(canales) * kSaltoDelMedidor);
    for (int hecho = 0; hecho < total;) {
        const int n = std::min(ciclo, total - hecho);
        for (int c = 0; c < canales; ++c)
            std::copy_n(s[static_cast<std::size_t>(c)].begin() + hecho, n,
                        planos.begin() + static_cast<std::ptrdiff_t>(c) * kSaltoDelMedidor);
        m.tragar(planos.data(), canales, kSaltoDelMedidor, n);
        const int antes = hecho / m.cuadrosPorPaso();
        hecho += n;
        if (despues && hecho / m.cuadrosPorPaso() != antes) despues(m.lectura(), hecho / m.muestreo());
    }
}

// At 48 and 44.1 kHz, in the engine's 512-frame cycles and in 441-frame ones.
class MedidorDeSonoridadNorma : public ::testing::TestWithParam<std::tuple<double, int>> {
protected:
    double fs() const { return std::get<0>(GetParam()); }
    int ciclo() const { return std::get<1>(GetParam()); }

    void SetUp() override {
        medidor.preparar(fs());
        medidor.activo = true;
    }
    MedidorDeSonoridad::Lectura medir(const SenalPorCanales& s) {
        alimentar(medidor, s, ciclo());
        return medidor.lectura();
    }

    MedidorDeSonoridad medidor;
};

INSTANTIATE_TEST_SUITE_P(Ritmos, MedidorDeSonoridadNorma,
                         ::testing::Combine(::testing::Values(48000.0, 44100.0), ::testing::Values(512, 441)));

void esperarCerca(std::optional<float> valor, double esperado, double tolerancia, const std::string& que) {
    ASSERT_TRUE(valor.has_value()) << que;
    EXPECT_NEAR(*valor, esperado, tolerancia) << que;
}

// EBU Tech 3341 cases 1 and 2: a steady stereo 1 kHz tone.
TEST_P(MedidorDeSonoridadNorma, TonoEstableEnLasTresVentanas) {
    for (const double nivel : {-23.0, -33.0}) {
        medidor.reiniciar();
        SenalPorCanales s;
        anadirEstereo(s, fs(), 20, nivel);
        const auto l = medir(s);
        esperarCerca(l.momentanea, nivel, 0.1, "M");
        esperarCerca(l.cortoPlazo, nivel, 0.1, "S");
        esperarCerca(l.integrada, nivel, 0.1, "I");
    }
}

// EBU Tech 3341 cases 3 to 5: the gates keep quiet passages out of the integrated loudness.
TEST_P(MedidorDeSonoridadNorma, LasPuertasDejanFueraLoSilencioso) {
    struct Tramo {
        double segundos;
        std::optional<double> dBFS;
    };
    const std::vector<std::vector<Tramo>> casos = {
        {{10, -36}, {60, -23}, {10, -36}},
        {{10, -72}, {10, -36}, {60, -23}, {10, -36}, {10, -72}},
        {{20, -26}, {20.1, -20}, {20, -26}},
    };
    for (std::size_t caso = 0; caso < casos.size(); ++caso) {
        medidor.reiniciar();
        SenalPorCanales s;
        for (const Tramo& t : casos[caso]) anadirEstereo(s, fs(), t.segundos, t.dBFS);
        esperarCerca(medir(s).integrada, -23.0, 0.1, "case " + std::to_string(caso + 3));
    }
}

// EBU Tech 3341 case 6: 5.0 with the surrounds weighted 1.41.
TEST_P(MedidorDeSonoridadNorma, CincoCanalesConLosTraserosPesados) {
    using G = GrupoDeCanales;
    medidor.preparar(fs(), RepartoDeCanales{{G::izquierdo, G::derecho, G::centro, G::traseros, G::traseros}, true});
    SenalPorCanales s;
    anadirTono(s, fs(), 20, 1000, {-28.0, -28.0, -24.0, -30.0, -30.0});
    esperarCerca(medir(s).integrada, -23.0, 0.1, "I");
}

// EBU Tech 3341 case 9: 1.34 s at −20 dBFS and 1.66 s at −30 dBFS in turn: every 3 s window reads −23.
TEST_P(MedidorDeSonoridadNorma, CortoPlazoConstanteSobreTresSegundos) {
    SenalPorCanales s;
    for (int i = 0; i < 7; ++i) {
        anadirEstereo(s, fs(), 1.34, -20.0);
        anadirEstereo(s, fs(), 1.66, -30.0);
    }
    int vistas = 0;
    alimentar(medidor, s, ciclo(), [&](const MedidorDeSonoridad::Lectura& l, double t) {
        if (t < 3.0 - 1e-9) return;
        ++vistas;
        esperarCerca(l.cortoPlazo, -23.0, 0.1, "S at " + std::to_string(t));
    });
    EXPECT_GT(vistas, 150);
}

// EBU Tech 3341 case 12: 0.18 s at −20 dBFS and 0.22 s at −30 dBFS in turn: every 400 ms window reads −23.
TEST_P(MedidorDeSonoridadNorma, MomentaneaConstanteSobreCuatrocientosMilisegundos) {
    SenalPorCanales s;
    for (int i = 0; i < 50; ++i) {
        anadirEstereo(s, fs(), 0.18, -20.0);
        anadirEstereo(s, fs(), 0.22, -30.0);
    }
    int vistas = 0;
    alimentar(medidor, s, ciclo(), [&](const MedidorDeSonoridad::Lectura& l, double t) {
        if (t < 1.0 - 1e-9) return;
        ++vistas;
        esperarCerca(l.momentanea, -23.0, 0.1, "M at " + std::to_string(t));
    });
    EXPECT_GT(vistas, 150);
}

// EBU Tech 3341 cases 11 and 14: bursts at −38 … −19 LUFS, each after a silence of its own length so
// that they start at every position against the 100 ms blocks; the highest reading during each is its
// level. A burst outlasts its window by a block at most, which a meter publishing every 100 ms needs.
TEST_P(MedidorDeSonoridadNorma, MaximosSucesivosDeRafagas) {
    for (const bool corto : {true, false}) {
        medidor.reiniciar();
        const double rafaga = corto ? 3.0 : 0.5;
        SenalPorCanales s;
        std::vector<double> comienzos;
        for (int k = 0; k < 20; ++k) {
            anadirEstereo(s, fs(), (corto ? 3.1 : 0.5) + 0.0173 * k, std::nullopt);
            comienzos.push_back(static_cast<double>(s[0].size()) / fs());
            anadirEstereo(s, fs(), rafaga, -38.0 + k);
        }
        anadirEstereo(s, fs(), 3.5, std::nullopt);
        std::vector<float> maximos(20, -200.0f);
        alimentar(medidor, s, ciclo(), [&](const MedidorDeSonoridad::Lectura& l, double t) {
            const auto k = std::upper_bound(comienzos.begin(), comienzos.end(), t) - comienzos.begin() - 1;
            const auto valor = corto ? l.cortoPlazo : l.momentanea;
            if (k >= 0 && valor) maximos[static_cast<std::size_t>(k)] = std::max(maximos[static_cast<std::size_t>(k)], *valor);
        });
        for (int k = 0; k < 20; ++k)
            EXPECT_NEAR(maximos[static_cast<std::size_t>(k)], -38.0 + k, 0.1) << (corto ? "S" : "M") << " burst " << k;
    }
}

// EBU Tech 3341 cases 15 to 19: tones whose peaks fall between samples.
TEST_P(MedidorDeSonoridadNorma, PicoRealDeTonosEntreMuestras) {
    struct Caso {
        double divisor;  // frequency = fs / divisor
        double faseGrados;
        double dBFS;
        double esperado;
    };
    for (const Caso& c : {Caso{4, 0, -6, -6}, Caso{4, 45, -6, -6}, Caso{6, 60, -6, -6}, Caso{8, 67.5, -6, -6},
                          Caso{4, 45, 3, 3}}) {
        medidor.reiniciar();
        SenalPorCanales s;
        anadirTono(s, fs(), 1.0, fs() / c.divisor, {c.dBFS, c.dBFS}, c.faseGrados * std::numbers::pi / 180.0);
        // A 10 ms fade-in: an abrupt start rings above the tone's own peak.
        const int subida = static_cast<int>(fs() / 100);
        for (auto& plano : s)
            for (int i = 0; i < subida; ++i)
                plano[static_cast<std::size_t>(i)] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / subida));
        const auto l = medir(s);
        ASSERT_TRUE(l.picoReal.has_value());
        EXPECT_LE(*l.picoReal, c.esperado + 0.2) << "fs/" << c.divisor << " at " << c.faseGrados << "°";
        EXPECT_GE(*l.picoReal, c.esperado - 0.4) << "fs/" << c.divisor << " at " << c.faseGrados << "°";
    }
}

// EBU Tech 3341 cases 20 to 23: a 0 dBTP pulse made at 4·fs, low-passed and decimated with offsets 0 to 3.
TEST_P(MedidorDeSonoridadNorma, PicoRealDeUnPulsoDiezmado) {
    const int medio = 4 * 64;
    std::vector<double> alto(static_cast<std::size_t>(2 * medio + 1));
    for (int m = -medio; m <= medio; ++m) {
        // Windowed sinc at 0.4·fs, sampled at 4·fs: its continuous peak is 1 at m = 0.
        const double t = 2.0 * 0.4 * m / 4.0;
        const double sinc = m == 0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
        const double ventana = 0.5 * (1.0 + std::cos(std::numbers::pi * m / (medio + 1)));
        const int j = m + medio;
        alto[static_cast<std::size_t>(j)] = sinc * ventana;
    }
    for (int desfase = 0; desfase < 4; ++desfase) {
        medidor.reiniciar();
        SenalPorCanales s(2, std::vector<float>(static_cast<std::size_t>(fs()), 0.0f));
        for (std::size_t k = 0; 4 * k + static_cast<std::size_t>(desfase) < alto.size(); ++k)
            for (auto& plano : s) plano[1000 + k] = static_cast<float>(alto[4 * k + static_cast<std::size_t>(desfase)]);
        const auto l = medir(s);
        ASSERT_TRUE(l.picoReal.has_value());
        EXPECT_LE(*l.picoReal, 0.2) << "offset " << desfase;
        EXPECT_GE(*l.picoReal, -0.4) << "offset " << desfase;
    }
}

// EBU Tech 3342 loudness range, from the short-term readings published every 100 ms.
double rangoDeSonoridad(const std::vector<float>& cortos) {
    std::vector<double> sobre;
    double energia = 0;
    for (const float s : cortos)
        if (s > -70.0f) {
            sobre.push_back(s);
            energia += std::pow(10.0, s / 10.0);
        }
    if (sobre.empty()) return 0;
    const double relativo = 10.0 * std::log10(energia / static_cast<double>(sobre.size())) - 20.0;
    std::vector<double> dentro;
    for (const double s : sobre)
        if (s > relativo) dentro.push_back(s);
    std::sort(dentro.begin(), dentro.end());
    const auto percentil = [&](double p) {
        return dentro[static_cast<std::size_t>(std::lround(p * static_cast<double>(dentro.size() - 1)))];
    };
    return percentil(0.95) - percentil(0.10);
}

TEST_P(MedidorDeSonoridadNorma, RangoDeSonoridadDeLosCasosDeLaNorma) {
    struct Caso {
        std::vector<double> niveles;  // 20 s each
        double rango;
    };
    for (const Caso& c : {Caso{{-20, -30}, 10}, Caso{{-20, -15}, 5}, Caso{{-40, -20}, 20},
                          Caso{{-50, -35, -20, -35, -50}, 15}}) {
        medidor.reiniciar();
        SenalPorCanales s;
        for (const double nivel : c.niveles) anadirEstereo(s, fs(), 20, nivel);
        std::vector<float> cortos;
        alimentar(medidor, s, ciclo(), [&](const MedidorDeSonoridad::Lectura& l, double) {
            if (l.cortoPlazo) cortos.push_back(*l.cortoPlazo);
        });
        EXPECT_NEAR(rangoDeSonoridad(cortos), c.rango, 1.0) << c.niveles.size() << " levels from " << c.niveles[0];
    }
}

// The K-weighting's gain, read back from a steady stereo tone at −20 dBFS: L = −20 − 0.691 + gain.
double ganancia(double fs, double hz) {
    MedidorDeSonoridad m;
    m.preparar(fs);
    m.activo = true;
    SenalPorCanales s;
    anadirEstereo(s, fs, 2.0, -20.0, hz);
    alimentar(m, s, 512);
    const auto l = m.lectura();
    return l.momentanea ? *l.momentanea + 20.0 + 0.691 : -999.0;
}

TEST(MedidorDeSonoridad, PonderacionKDeLaNorma) {
    struct Punto {
        double hz;
        double dB;
    };
    for (const Punto p : {Punto{1000, 0.70}, Punto{100, -1.13}, Punto{10000, 4.04}, Punto{30, -8.30}}) {
        const double a48 = ganancia(48000, p.hz);
        EXPECT_NEAR(a48, p.dB, 0.02) << p.hz << " Hz";
        for (const double fs : {44100.0, 96000.0}) EXPECT_NEAR(ganancia(fs, p.hz), a48, 0.05) << p.hz << " Hz at " << fs;
    }
}

TEST(MedidorDeSonoridad, NuevoEstaVacioYQuieto) {
    MedidorDeSonoridad m;
    EXPECT_FALSE(m.activo.load());
    EXPECT_EQ(m.lectura(), MedidorDeSonoridad::Lectura{});
    EXPECT_FALSE(m.arranco().has_value());
    EXPECT_EQ(m.cuadrosPorPaso(), 4800);
    // Idle: a cycle changes nothing.
    std::vector<float> planos(2 * kSaltoDelMedidor, 0.5f);
    m.tragar(planos.data(), 2, kSaltoDelMedidor, 512);
    EXPECT_EQ(m.lectura(), MedidorDeSonoridad::Lectura{});
}

class MedidorDeSonoridadPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        medidor.preparar(48000);
        medidor.activo = true;
    }
    MedidorDeSonoridad medidor;
};

TEST_F(MedidorDeSonoridadPrueba, ElSilencioSoloDaLaDuracion) {
    SenalPorCanales s;
    anadirEstereo(s, 48000, 5, std::nullopt);
    alimentar(medidor, s, 512);
    const auto l = medidor.lectura();
    EXPECT_FALSE(l.momentanea || l.cortoPlazo || l.integrada || l.picoReal);
    EXPECT_GT(l.duracion, 0.0);
}

TEST_F(MedidorDeSonoridadPrueba, AntesDeCuatroPasosSoloElPico) {
    SenalPorCanales s;
    anadirEstereo(s, 48000, 0.35, -6.0);
    alimentar(medidor, s, 512);
    auto l = medidor.lectura();
    EXPECT_FALSE(l.momentanea || l.cortoPlazo || l.integrada);
    esperarCerca(l.picoReal, -6.0, 0.2, "true peak");

    // From 4 blocks to 29 only the short-term value is missing.
    s.clear();
    anadirEstereo(s, 48000, 0.1, -6.0);
    alimentar(medidor, s, 512);
    l = medidor.lectura();
    EXPECT_TRUE(l.momentanea && l.integrada && l.picoReal);
    EXPECT_FALSE(l.cortoPlazo);
}

TEST_F(MedidorDeSonoridadPrueba, ReiniciarVaciaLaLecturaEnElActo) {
    SenalPorCanales s;
    anadirEstereo(s, 48000, 4, -10.0);
    alimentar(medidor, s, 512);
    ASSERT_TRUE(medidor.lectura().integrada);
    medidor.reiniciar();
    EXPECT_EQ(medidor.lectura(), MedidorDeSonoridad::Lectura{});

    // The next measurement knows nothing of the loud one before it.
    s.clear();
    anadirEstereo(s, 48000, 4, -30.0);
    alimentar(medidor, s, 512);
    esperarCerca(medidor.lectura().integrada, -30.0, 0.1, "I");
    esperarCerca(medidor.lectura().picoReal, -30.0, 0.2, "true peak");
}

TEST_F(MedidorDeSonoridadPrueba, DiezCanalesMidenOchoYCeroMideUno) {
    // Eight channels at −23 dBFS read 10·log10(4) above a stereo pair; the two beyond them are loud.
    std::vector<std::optional<double>> niveles(8, -23.0);
    niveles.push_back(0.0);
    niveles.push_back(0.0);
    SenalPorCanales s;
    anadirTono(s, 48000, 2, 1000, niveles);
    alimentar(medidor, s, 512);
    esperarCerca(medidor.lectura().momentanea, -23.0 + 10.0 * std::log10(4.0), 0.1, "M of 8");

    medidor.reiniciar();
    std::vector<float> planos(2 * kSaltoDelMedidor);
    for (int bloque = 0; bloque < 4 * 48000 / 512; ++bloque) {
        for (int i = 0; i < 512; ++i) {
            planos[static_cast<std::size_t>(i)] = static_cast<float>(
                0.1 * std::sin(2.0 * std::numbers::pi * 1000.0 * (bloque * 512 + i) / 48000.0));
            planos[static_cast<std::size_t>(kSaltoDelMedidor) + static_cast<std::size_t>(i)] = 1.0f;  // not read
        }
        medidor.tragar(planos.data(), 0, kSaltoDelMedidor, 512);
    }
    esperarCerca(medidor.lectura().momentanea, -23.0, 0.1, "M of one channel");
    esperarCerca(medidor.lectura().picoReal, -20.0, 0.2, "true peak of one channel");
}

TEST_F(MedidorDeSonoridadPrueba, ElSubNoCuentaYElCanalSinGrupoPesaUno) {
    using G = GrupoDeCanales;
    medidor.preparar(48000, RepartoDeCanales{{G::izquierdo, G::derecho, std::nullopt, G::sub}, true});
    SenalPorCanales s;
    anadirTono(s, 48000, 2, 1000, {-23.0, -23.0, -23.0, 0.0});
    alimentar(medidor, s, 512);
    esperarCerca(medidor.lectura().momentanea, -23.0 + 10.0 * std::log10(1.5), 0.1, "M");
}

TEST_F(MedidorDeSonoridadPrueba, TrasUnaHoraLaSonoridadSeCongela) {
    // At 100 Hz a block is 10 frames: an hour of blocks is quick to feed.
    medidor.preparar(100);
    ASSERT_EQ(medidor.cuadrosPorPaso(), 10);
    SenalPorCanales s;
    anadirEstereo(s, 100, 3600, -20.0, 10);
    alimentar(medidor, s, 512);
    const auto llena = medidor.lectura();
    ASSERT_TRUE(llena.integrada && llena.momentanea && llena.cortoPlazo);

    s.clear();
    anadirEstereo(s, 100, 10, -3.0, 10);
    alimentar(medidor, s, 512);
    const auto despues = medidor.lectura();
    EXPECT_EQ(despues.momentanea, llena.momentanea);
    EXPECT_EQ(despues.cortoPlazo, llena.cortoPlazo);
    EXPECT_EQ(despues.integrada, llena.integrada);
    ASSERT_TRUE(despues.picoReal);
    EXPECT_GT(*despues.picoReal, *llena.picoReal + 10.0f);  // the peak still follows
    EXPECT_GT(despues.duracion, llena.duracion);
}

TEST_F(MedidorDeSonoridadPrueba, ReiniciosDesdeOtroHiloNoRompenNada) {
    std::atomic<bool> fin{false};
    std::atomic<bool> finito{true};
    std::atomic<long> bloques{0};
    std::thread audio([&] {
        std::vector<float> planos(2 * kSaltoDelMedidor);
        long cuadro = 0;
        while (!fin.load()) {
            for (int i = 0; i < 512; ++i, ++cuadro) {
                const auto x = static_cast<float>(0.1 * std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(cuadro) / 48000.0));
                planos[static_cast<std::size_t>(i)] = x;
                planos[static_cast<std::size_t>(kSaltoDelMedidor) + static_cast<std::size_t>(i)] = x;
            }
            medidor.tragar(planos.data(), 2, kSaltoDelMedidor, 512);
            ++bloques;
        }
    });
    const auto finita = [](std::optional<float> v) { return !v || std::isfinite(*v); };
    for (int i = 0; i < 200; ++i) {
        medidor.reiniciar();
        // Read once the audio thread has taken 40 blocks (0.43 s, past the momentary window) since.
        const long desde = bloques.load();
        const auto guarda = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (bloques.load() < desde + 40 && std::chrono::steady_clock::now() < guarda) std::this_thread::yield();
        if (bloques.load() < desde + 40) {
            ADD_FAILURE() << "the audio thread stopped taking blocks";
            break;
        }
        const auto l = medidor.lectura();
        if (!finita(l.momentanea) || !finita(l.cortoPlazo) || !finita(l.integrada) || !finita(l.picoReal))
            finito = false;
    }
    // After the last reset, the integration settles at the tone's level (−20 LUFS).
    medidor.reiniciar();
    const auto tope = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::optional<float> integrada;
    while (std::chrono::steady_clock::now() < tope) {
        const auto l = medidor.lectura();
        if (l.cortoPlazo) {
            integrada = l.integrada;
            break;
        }
        std::this_thread::yield();
    }
    fin = true;
    audio.join();
    EXPECT_TRUE(finito.load());
    esperarCerca(integrada, -20.0, 0.1, "I after the resets");
}

TEST_F(MedidorDeSonoridadPrueba, TragarYPublicarNoReservanNiBloquean) {
    SenalPorCanales s;
    anadirEstereo(s, 48000, 5, -20.0);
    std::vector<float> planos(2 * kSaltoDelMedidor);
    pruebas::VigiaDeTiempoReal vigia;
    for (int hecho = 0; hecho + 512 <= static_cast<int>(s[0].size()); hecho += 512) {
        std::copy_n(s[0].begin() + hecho, 512, planos.begin());
        std::copy_n(s[1].begin() + hecho, 512, planos.begin() + kSaltoDelMedidor);
        medidor.tragar(planos.data(), 2, kSaltoDelMedidor, 512);
    }
    EXPECT_EQ(vigia.reservas(), 0u);
    EXPECT_EQ(vigia.candados(), 0u);
    EXPECT_TRUE(medidor.lectura().cortoPlazo);  // publications happened inside the watch
}

}  // namespace
}  // namespace zunar
