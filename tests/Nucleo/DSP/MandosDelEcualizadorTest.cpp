#include "Nucleo/DSP/MandosDelEcualizador.h"

#include <gtest/gtest.h>

#include <cmath>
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

TEST(MandosDelEcualizadorTest, ValoresIniciales) {
    MandosDelEcualizador m;
    for (const auto& v : m.objetivo) EXPECT_EQ(v.load(), 0.0f);
    for (const auto& curva : m.objetivoDeGrupo)
        for (const auto& v : curva) EXPECT_EQ(v.load(), 0.0f);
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

TEST(MandosDelEcualizadorTest, CurvaCortaSoloCambiaSusBandas) {
    MandosDelEcualizador m;
    m.fijar(constante(32, -1.0), {}, Reparto{});
    m.fijar(constante(10, 4.5), {}, Reparto{});
    for (int b = 0; b < 32; ++b) EXPECT_EQ(m.objetivo[b].load(), b < 10 ? 4.5f : -1.0f) << b;
    // Beyond 32 values the rest is ignored.
    m.fijar(constante(40, 2.0), {}, Reparto{});
    for (int b = 0; b < 32; ++b) EXPECT_EQ(m.objetivo[b].load(), 2.0f);
    EXPECT_EQ(m.version.load(), 3);
}

TEST(MandosDelEcualizadorTest, CurvasPorGrupoYReparto) {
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
    const int esperado[8] = {0, 1, 0, 2, 0, 1, 0, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(m.grupoDeCanal[k].load(), esperado[k]) << k;

    // Without curves every channel goes back to the global curve.
    m.fijar(constante(32, 1.0), {}, reparto);
    EXPECT_FALSE(m.porGrupo.load());
    for (const auto& g : m.grupoDeCanal) EXPECT_EQ(g.load(), 0);
}

TEST(MandosDelEcualizadorTest, CincoGruposOcupanCincoHuecos) {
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
        ASSERT_GE(hueco, 1);
        ASSERT_LE(hueco, 5);
        EXPECT_EQ(m.objetivoDeGrupo[hueco][0].load(), static_cast<float>(k + 1)) << k;
    }
}

TEST(MandosDelEcualizadorTest, FiltrosSeCopianHastaOchoConQMinima) {
    MandosDelEcualizador m;
    std::vector<Filtro> lista;
    for (int j = 0; j < 9; ++j) lista.push_back(filtro(Filtro::tipos[j % 5], 100.0 * (j + 1), j - 4.0, 0.7));
    lista[2].q = 0.01;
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

    m.fijar(std::vector<Filtro>{});
    EXPECT_EQ(m.cuantosFiltros.load(), 0);
    EXPECT_EQ(m.versionDeFiltros.load(), 2);
}

TEST(MandosDelEcualizadorTest, TipoDesconocidoSeTomaComoPico) {
    MandosDelEcualizador m;
    Filtro raro = filtro(static_cast<Filtro::Tipo>(9), 500, 3, 1);
    m.fijar(std::vector<Filtro>{raro});
    EXPECT_EQ(m.filtros[0].codigo.load(), 1);
}

struct CasoDeRango {
    Rango rango;
    double umbralDb, razon, ataque, caida, recuperacionDb;
};

class MandosDelEcualizadorTestRango : public ::testing::TestWithParam<CasoDeRango> {};

TEST_P(MandosDelEcualizadorTestRango, FijaElCompresor) {
    const CasoDeRango& c = GetParam();
    MandosDelEcualizador m;
    m.fijar(c.rango);
    EXPECT_NEAR(20.0 * std::log10(m.umbralDeRango.load()), c.umbralDb, 1e-4);
    EXPECT_EQ(m.razonDeRango.load(), static_cast<float>(c.razon));
    EXPECT_EQ(m.ataqueDeRango.load(), static_cast<float>(c.ataque));
    EXPECT_EQ(m.caidaDeRango.load(), static_cast<float>(c.caida));
    EXPECT_NEAR(20.0 * std::log10(m.recuperacionDeRango.load()), c.recuperacionDb, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Modos, MandosDelEcualizadorTestRango,
                         ::testing::Values(CasoDeRango{Rango::sin, 0.0, 1.0, 0.012, 0.2, 0.0},
                                           CasoDeRango{Rango::suave, -20.0, 2.0, 0.025, 0.3, 3.0},
                                           CasoDeRango{Rango::noche, -26.0, 4.0, 0.012, 0.2, 8.0}));

TEST(MandosDelEcualizadorTest, SinTrasNocheSoloApagaRazonYRecuperacion) {
    MandosDelEcualizador m;
    m.fijar(Rango::suave);
    m.fijar(Rango::sin);
    EXPECT_EQ(m.razonDeRango.load(), 1.0f);
    EXPECT_EQ(m.recuperacionDeRango.load(), 1.0f);
    EXPECT_NEAR(20.0 * std::log10(m.umbralDeRango.load()), -20.0, 1e-4);
    EXPECT_EQ(m.ataqueDeRango.load(), 0.025f);
    EXPECT_EQ(m.caidaDeRango.load(), 0.3f);
}

TEST(MandosDelEcualizadorTest, CadaEmpujeCuentaAunqueNadaCambieYElContadorDaLaVuelta) {
    MandosDelEcualizador m;
    m.fijar(constante(32, 1.0), {}, Reparto{});
    m.fijar(constante(32, 1.0), {}, Reparto{});
    EXPECT_EQ(m.version.load(), 2);

    m.version.store(std::numeric_limits<std::int32_t>::max());
    m.versionDeFiltros.store(std::numeric_limits<std::int32_t>::max());
    m.fijar(constante(32, 1.0), {}, Reparto{});
    m.fijar(std::vector<Filtro>{});
    EXPECT_EQ(m.version.load(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(m.versionDeFiltros.load(), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace zunar
