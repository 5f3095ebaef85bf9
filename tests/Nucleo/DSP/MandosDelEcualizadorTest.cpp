/*
 * Checks the block of atomic equalizer controls that one thread writes through the `fijar`
 * overloads and another reads through `leer`. The first tests run on one thread and pin down the
 * starting values, how group curves are given slots, how filters are cut and clamped, and which
 * compressor settings each `Rango` leaves behind. Curve pushes and filter pushes have separate
 * version counters, which go up on each push and wrap at the end of their range. The last two
 * tests run `DosHilos` as a writer that alternates two recognisable sets, so that a reader can
 * tell a whole copy from a mixed one.
 */
#include "Nucleo/DSP/MandosDelEcualizador.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace zunar {
namespace {

using Reparto = std::vector<std::optional<GrupoDeCanales>>;
using Curvas = std::map<GrupoDeCanales, std::vector<double>>;

std::vector<double> constante(std::size_t n, double v) { return std::vector<double>(n, v); }

Filtro filtro(Filtro::Tipo tipo, double hz, double dB, double q) {
    Filtro f;
    f.tipo = tipo;
    f.hz = hz;
    f.dB = dB;
    f.q = q;
    return f;
}

TEST(MandosDelEcualizadorPrueba, ValoresIniciales) {
    MandosDelEcualizador m;
    for (const auto& v : m.objetivo) EXPECT_EQ(v.load(), 0.0f);
    for (const auto& curva : m.objetivoDeGrupo)
        for (const auto& v : curva) EXPECT_EQ(v.load(), 0.0f);
    // Slot 0 stands for the global curve, so a fresh object sends its channels there until a push
    // with group curves gives them another slot.
    for (const auto& g : m.grupoDeCanal) EXPECT_EQ(g.load(), 0);
    EXPECT_FALSE(m.porGrupo.load());
    EXPECT_EQ(m.preamplificador.load(), 1.0f);
    EXPECT_TRUE(m.encendido.load());
    EXPECT_TRUE(m.limitador.load());
    EXPECT_EQ(m.pasoAltosHz.load(), 0.0f);
    EXPECT_EQ(m.cruce.load(), 0.2f);
    EXPECT_EQ(m.version.load(), 0);
    EXPECT_EQ(m.volumen.load(), 1.0f);
    EXPECT_EQ(m.sonoridad.load(), 0.0f);
    EXPECT_EQ(m.crossfeed.load(), 0.0f);
    EXPECT_EQ(m.volumenPropio.load(), 1.0f);
    EXPECT_EQ(m.compensacionDeComparar.load(), 1.0f);
    // Threshold and makeup gain are held as linear factors, not decibels: 1.0 is 0 dB, which
    // matches the `Rango::sin` case further down.
    EXPECT_EQ(m.umbralDeRango.load(), 1.0f);
    EXPECT_EQ(m.razonDeRango.load(), 1.0f);
    EXPECT_EQ(m.ataqueDeRango.load(), 0.012f);
    EXPECT_EQ(m.caidaDeRango.load(), 0.2f);
    EXPECT_EQ(m.recuperacionDeRango.load(), 1.0f);
    for (const auto& f : m.filtros) {
        EXPECT_EQ(f.codigo.load(), 1);
        EXPECT_EQ(f.hz.load(), 1000.0f);
        EXPECT_EQ(f.dB.load(), 0.0f);
        EXPECT_EQ(f.q.load(), 1.0f);
    }
    EXPECT_EQ(m.cuantosFiltros.load(), 0);
    EXPECT_EQ(m.versionDeFiltros.load(), 0);
}

TEST(MandosDelEcualizadorPrueba, CurvaCortaSoloCambiaSusBandas) {
    MandosDelEcualizador m;
    // Fills all 32 bands first, so that the push of 10 values leaves a visible border: bands 0 to
    // 9 become 4.5 and bands 10 to 31 must still hold -1.
    m.fijar(constante(32, -1.0), {}, Reparto{});
    m.fijar(constante(10, 4.5), {}, Reparto{});
    for (int b = 0; b < 32; ++b) EXPECT_EQ(m.objetivo[b].load(), b < 10 ? 4.5f : -1.0f) << b;
    // Beyond 32 values the rest is ignored.
    m.fijar(constante(40, 2.0), {}, Reparto{});
    for (int b = 0; b < 32; ++b) EXPECT_EQ(m.objetivo[b].load(), 2.0f);
    // The counter goes up once per call, whatever the length of the curve.
    EXPECT_EQ(m.version.load(), 3);
}

TEST(MandosDelEcualizadorPrueba, CurvasPorGrupoYReparto) {
    MandosDelEcualizador m;
    const Curvas curvas = {{GrupoDeCanales::derecho, constante(32, 3.0)}, {GrupoDeCanales::sub, constante(32, -6.0)}};
    // Nine channels: the centre has no curve, the ninth lies beyond the map of channels.
    const Reparto reparto = {GrupoDeCanales::izquierdo,
                             GrupoDeCanales::derecho,
                             GrupoDeCanales::centro,
                             GrupoDeCanales::sub,
                             std::nullopt,
                             GrupoDeCanales::derecho,
                             std::nullopt,
                             std::nullopt,
                             GrupoDeCanales::derecho};
    m.fijar(constante(32, 1.0), curvas, reparto);

    EXPECT_TRUE(m.porGrupo.load());
    // Slots in map order: derecho 1, sub 2.
    for (int b = 0; b < 32; ++b) {
        EXPECT_EQ(m.objetivoDeGrupo[1][b].load(), 3.0f);
        EXPECT_EQ(m.objetivoDeGrupo[2][b].load(), -6.0f);
        EXPECT_EQ(m.objetivoDeGrupo[0][b].load(), 0.0f) << "slot 0 is never written";
    }
    // A channel gets its group's slot only if that group has a curve. `izquierdo` and `centro`
    // have none and the unassigned channels have no group, so they all read 0; both `derecho`
    // channels among the first eight share slot 1.
    const int esperado[8] = {0, 1, 0, 2, 0, 1, 0, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(m.grupoDeCanal[k].load(), esperado[k]) << k;

    // Without curves every channel goes back to the global curve.
    m.fijar(constante(32, 1.0), {}, reparto);
    EXPECT_FALSE(m.porGrupo.load());
    for (const auto& g : m.grupoDeCanal) EXPECT_EQ(g.load(), 0);
}

TEST(MandosDelEcualizadorPrueba, CincoGruposOcupanCincoHuecos) {
    MandosDelEcualizador m;
    Curvas curvas;
    Reparto reparto;
    for (GrupoDeCanales g : todosLosGrupos) {
        curvas[g] = constante(32, static_cast<double>(g) + 1.0);
        reparto.push_back(g);
    }
    m.fijar(constante(32, 0.0), curvas, reparto);
    for (int k = 0; k < 5; ++k) {
        const int hueco = m.grupoDeCanal[k].load();
        // These bounds must stop the test on failure, because `hueco` is used as an array index
        // right after.
        ASSERT_GE(hueco, 1);
        ASSERT_LE(hueco, 5);
        EXPECT_EQ(m.objetivoDeGrupo[hueco][0].load(), static_cast<float>(k + 1)) << k;
    }
}

TEST(MandosDelEcualizadorPrueba, FiltrosSeCopianHastaOchoConQMinima) {
    MandosDelEcualizador m;
    std::vector<Filtro> lista;
    // The ninth filter (j = 8) is one too many and must be dropped. Types repeat every five, so
    // the stored code is the type's position in `Filtro::tipos`: j = 6 gives code 1.
    for (int j = 0; j < 9; ++j) lista.push_back(filtro(Filtro::tipos[j % 5], 100.0 * (j + 1), j - 4.0, 0.7));
    lista[2].q = 0.01;
    // NaN must end at the 0.05 minimum like any q that is too small. Comparisons with NaN are
    // false, so a clamp written the other way round could let it through.
    lista[3].q = std::nan("");
    m.fijar(lista);
    EXPECT_EQ(m.cuantosFiltros.load(), 8);
    EXPECT_EQ(m.versionDeFiltros.load(), 1);
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(m.filtros[j].codigo.load(), j % 5) << j;
        EXPECT_EQ(m.filtros[j].hz.load(), static_cast<float>(100.0 * (j + 1)));
        EXPECT_EQ(m.filtros[j].dB.load(), static_cast<float>(j - 4.0));
    }
    EXPECT_EQ(m.filtros[2].q.load(), 0.05f);
    EXPECT_EQ(m.filtros[3].q.load(), 0.05f);
    EXPECT_EQ(m.filtros[4].q.load(), 0.7f);

    // An empty list is a push too: it sets the count to 0 and still raises the version. The type
    // is spelled out because `fijar` also has an overload for `Rango`.
    m.fijar(std::vector<Filtro>{});
    EXPECT_EQ(m.cuantosFiltros.load(), 0);
    EXPECT_EQ(m.versionDeFiltros.load(), 2);
}

TEST(MandosDelEcualizadorPrueba, TipoDesconocidoSeTomaComoPico) {
    MandosDelEcualizador m;
    // 9 lies past the five known types, and must be stored as code 1 rather than as itself.
    Filtro raro = filtro(static_cast<Filtro::Tipo>(9), 500, 3, 1);
    m.fijar(std::vector<Filtro>{raro});
    EXPECT_EQ(m.filtros[0].codigo.load(), 1);
}

// Expected compressor settings for one `Rango`. Threshold and makeup are given in dB and the test
// converts the stored factors back: a stored 0.1 reads as 20·log10(0.1) = -20 dB.
struct CasoDeRango {
    Rango rango;
    double umbralDb, razon, ataque, caida, recuperacionDb;
};

// A suite of its own is needed because GoogleTest does not allow `TEST` and `TEST_P` to share a
// suite name.
class MandosDelEcualizadorPruebaRango : public ::testing::TestWithParam<CasoDeRango> {};

TEST_P(MandosDelEcualizadorPruebaRango, FijaElCompresor) {
    const CasoDeRango& c = GetParam();
    MandosDelEcualizador m;
    m.fijar(c.rango);
    // The dB values pass through a float and a logarithm, so they need a tolerance; ratio and
    // times are stored unconverted and can be compared exactly.
    EXPECT_NEAR(20.0 * std::log10(m.umbralDeRango.load()), c.umbralDb, 1e-4);
    EXPECT_EQ(m.razonDeRango.load(), static_cast<float>(c.razon));
    EXPECT_EQ(m.ataqueDeRango.load(), static_cast<float>(c.ataque));
    EXPECT_EQ(m.caidaDeRango.load(), static_cast<float>(c.caida));
    EXPECT_NEAR(20.0 * std::log10(m.recuperacionDeRango.load()), c.recuperacionDb, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Modos, MandosDelEcualizadorPruebaRango,
                         ::testing::Values(CasoDeRango{Rango::sin, 0.0, 1.0, 0.012, 0.2, 0.0},
                                           CasoDeRango{Rango::suave, -20.0, 2.0, 0.025, 0.3, 3.0},
                                           CasoDeRango{Rango::noche, -26.0, 4.0, 0.012, 0.2, 8.0}));

// Going back to `sin` resets only ratio and makeup to 1. Threshold, attack and release keep the
// values of `suave`, so what those fields hold depends on the previous mode.
TEST(MandosDelEcualizadorPrueba, SinTrasNocheSoloApagaRazonYRecuperacion) {
    MandosDelEcualizador m;
    m.fijar(Rango::suave);
    m.fijar(Rango::sin);
    EXPECT_EQ(m.razonDeRango.load(), 1.0f);
    EXPECT_EQ(m.recuperacionDeRango.load(), 1.0f);
    EXPECT_NEAR(20.0 * std::log10(m.umbralDeRango.load()), -20.0, 1e-4);
    EXPECT_EQ(m.ataqueDeRango.load(), 0.025f);
    EXPECT_EQ(m.caidaDeRango.load(), 0.3f);
}

TEST(MandosDelEcualizadorPrueba, CadaEmpujeCuentaAunqueNadaCambieYElContadorDaLaVuelta) {
    MandosDelEcualizador m;
    m.fijar(constante(32, 1.0), {}, Reparto{});
    m.fijar(constante(32, 1.0), {}, Reparto{});
    EXPECT_EQ(m.version.load(), 2);

    // Puts both counters at their maximum so that the next push has to wrap. Atomic integer
    // addition wraps to the minimum by definition, whereas overflow of a plain signed integer
    // would be undefined.
    m.version.store(std::numeric_limits<std::int32_t>::max());
    m.versionDeFiltros.store(std::numeric_limits<std::int32_t>::max());
    m.fijar(constante(32, 1.0), {}, Reparto{});
    m.fijar(std::vector<Filtro>{});
    EXPECT_EQ(m.version.load(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(m.versionDeFiltros.load(), std::numeric_limits<std::int32_t>::min());
}

// ---- the two threads ----

// The main thread pushes two complete sets of controls in turn while the audio thread reads.
class DosHilos {
public:
    explicit DosHilos(MandosDelEcualizador& m) : m_(m) {
        empujar(0);  // one whole set before the reader starts
        escritor_ = std::thread([this] {
            for (int i = 1; !parar_.load(); ++i) empujar(i);
        });
    }
    // Raises the flag before joining, or the join would never return. Leaving the scope therefore
    // ends the writing, and the checks after it run with one thread.
    ~DosHilos() {
        parar_ = true;
        escritor_.join();
    }

private:
    // Even `i` pushes -3 dB curves, +3 for `derecho` and five filters at 5000 Hz; odd `i` pushes
    // 6, -6 and three filters at 300 Hz. The values depend on each other, which is what lets a
    // reader recognise a mix.
    void empujar(int i) {
        const double v = i % 2 ? 6.0 : -3.0;
        m_.fijar(constante(32, v), Curvas{{GrupoDeCanales::derecho, constante(32, -v)}},
                 Reparto{GrupoDeCanales::izquierdo, GrupoDeCanales::derecho});
        // A second, separate push: a reader may hold curves from one set and filters from the
        // other, so the two are judged apart.
        m_.fijar(std::vector<Filtro>(i % 2 ? 3 : 5, filtro(Filtro::Tipo::pico, i % 2 ? 300 : 5000, v, 1)));
    }

    // Not owned: the controls must outlive this object, which is why the tests declare them first.
    MandosDelEcualizador& m_;
    std::atomic<bool> parar_{false};
    std::thread escritor_;
};

// Every channel's curve slot is written with its final value only: a reader never sees the
// right channel without its group's slot in between.
TEST(MandosDelEcualizadorPrueba, ElCanalNuncaPierdeSuHuecoMientrasSeEscribe) {
    MandosDelEcualizador m;
    // `derecho` is the only group with a curve, so channel 1 has slot 1 before the writer starts,
    // and every later push gives it the same slot again.
    m.fijar(constante(32, 0), Curvas{{GrupoDeCanales::derecho, constante(32, 1)}},
            Reparto{GrupoDeCanales::izquierdo, GrupoDeCanales::derecho});
    int vistosSinHueco = 0;
    {
        DosHilos hilos(m);
        // Relaxed order is enough, since only the values of this one atomic matter and not their
        // order against other fields.
        for (int i = 0; i < 2'000'000; ++i) vistosSinHueco += m.grupoDeCanal[1].load(std::memory_order_relaxed) != 1;
    }
    EXPECT_EQ(vistosSinHueco, 0);
}

// The reader keeps a copy only when no push overlapped it: each copy it keeps is one of the two
// sets whole, never a mix; and it does get copies.
TEST(MandosDelEcualizadorPrueba, SoloSeTomanCopiasEnteras) {
    MandosDelEcualizador m;
    int curvas = 0, filtros = 0, mezcladas = 0;
    {
        DosHilos hilos(m);
        MandosDelEcualizador::Curvas c;
        MandosDelEcualizador::Filtros f;
        for (int i = 0; i < 200'000; ++i) {
            // A false return means there is no usable copy this time; the loop goes on without
            // looking at `c`.
            if (m.leer(c)) {
                ++curvas;
                // Band 0 decides which set the copy should be. With 6 there, the other bands must
                // be 6 and all of slot 1 must be -6.
                const float v = c.objetivo[0];
                bool entera =
                    (v == 6.0f || v == -3.0f) && c.porGrupo && c.grupoDeCanal[1] == 1 && c.grupoDeCanal[0] == 0;
                for (int b = 0; b < 32; ++b) entera = entera && c.objetivo[b] == v && c.objetivoDeGrupo[1][b] == -v;
                mezcladas += !entera;
            }
            if (m.leer(f)) {
                ++filtros;
                // Here the count plays that part: 3 calls for 300 Hz at 6 dB, 5 for 5000 Hz at -3
                // dB.
                const bool tres = f.cuantos == 3;
                bool entera = f.cuantos == 3 || f.cuantos == 5;
                for (int j = 0; j < f.cuantos; ++j)
                    entera = entera && f.filtros[j].hz == (tres ? 300.0f : 5000.0f) &&
                             f.filtros[j].dB == (tres ? 6.0f : -3.0f);
                mezcladas += !entera;
            }
        }
    }
    // Zero mixed copies would also result if `leer` never succeeded, so the two counts below are
    // needed to give this check meaning.
    EXPECT_EQ(mezcladas, 0);
    EXPECT_GT(curvas, 0);
    EXPECT_GT(filtros, 0);
}

}  // namespace
}  // namespace zunar
