/*
 * Checks how audio channels are sorted into five speaker groups. A raw layout, built here by
 * disposicion, goes through etiquetasDeLaDisposicion to become a list of numeric labels, and de
 * sets those labels against the channel count to give each channel a group or nothing. When there
 * are no labels, or their number differs from the channel count, the split is assumed from the
 * count alone and medido stays false. The tests follow that path from bytes to porCanal, nombre
 * and grupos.
 */
#include "Dominio/GrupoDeCanales.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

namespace zunar {
namespace {

using G = GrupoDeCanales;
using Canales = std::vector<std::optional<GrupoDeCanales>>;

// A preferred channel layout in its raw form: tag, bitmap, count, then 20-byte descriptions.
std::vector<std::uint8_t> disposicion(std::uint32_t etiqueta, std::uint32_t mapa,
                                      const std::vector<std::uint32_t>& descripciones, std::uint32_t declaradas) {
    // The buffer is sized by the descriptions given, while the count field takes declaradas as it
    // comes, so a caller can make the two disagree. Two descriptions make 12 + 40 = 52 bytes.
    std::vector<std::uint8_t> bytes(12 + 20 * descripciones.size(), 0);
    std::memcpy(bytes.data(), &etiqueta, 4);
    std::memcpy(bytes.data() + 4, &mapa, 4);
    std::memcpy(bytes.data() + 8, &declaradas, 4);
    for (std::size_t i = 0; i < descripciones.size(); ++i) {
        std::memcpy(bytes.data() + 12 + 20 * i, &descripciones[i], 4);
        const std::uint32_t banderas = 0xFFFFFFFFu;  // never to be taken for a label
        std::memcpy(bytes.data() + 12 + 20 * i + 4, &banderas, 4);
    }
    return bytes;
}

TEST(GrupoDeCanales, TextoCrudoIdaYVuelta) {
    const std::vector<std::string_view> esperados = {"izquierdo", "derecho", "centro", "traseros", "sub"};
    // Stops on a size mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(todosLosGrupos.size(), esperados.size());
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(crudo(todosLosGrupos[i]), esperados[i]);
        EXPECT_EQ(grupoDesdeCrudo(esperados[i]), todosLosGrupos[i]);
    }
    EXPECT_EQ(grupoDesdeCrudo("sub"), G::sub);
    // Lookup is exact: a capital, an empty text or a trailing space finds nothing.
    EXPECT_EQ(grupoDesdeCrudo("Sub"), std::nullopt);
    EXPECT_EQ(grupoDesdeCrudo(""), std::nullopt);
    EXPECT_EQ(grupoDesdeCrudo("izquierdo "), std::nullopt);
    EXPECT_EQ(nombre(G::izquierdo), "Izquierdo");
    EXPECT_EQ(corto(G::izquierdo), "Izq");
    EXPECT_EQ(corto(G::derecho), "Der");
    EXPECT_EQ(corto(G::traseros), "Traseros");
}

// The label groups as named channels, written out independently of the lookup table.
TEST(RepartoDeCanales, CadaEtiquetaVaASuGrupo) {
    std::map<std::uint32_t, G> conGrupo = {
        {1, G::izquierdo}, {35, G::izquierdo}, {38, G::izquierdo}, {2, G::derecho},   {36, G::derecho},
        {39, G::derecho},  {3, G::centro},     {7, G::centro},     {8, G::centro},    {42, G::centro},
        {5, G::traseros},  {6, G::traseros},   {9, G::traseros},   {10, G::traseros}, {11, G::traseros},
        {33, G::traseros}, {34, G::traseros},  {4, G::sub},        {37, G::sub},
    };
    // Goes well past 42, the highest label in the map, so that the numbers without an entry, 0
    // included, are shown to give nothing.
    for (std::uint32_t etiqueta = 0; etiqueta <= 300; ++etiqueta) {
        const auto grupo = RepartoDeCanales::grupoDeEtiqueta(etiqueta);
        const auto esperado = conGrupo.find(etiqueta);
        if (esperado == conGrupo.end()) {
            EXPECT_EQ(grupo, std::nullopt) << "etiqueta " << etiqueta;
        } else {
            EXPECT_EQ(grupo, esperado->second) << "etiqueta " << etiqueta;
        }
    }
    EXPECT_EQ(RepartoDeCanales::grupoDeEtiqueta(0xFFFFFFFFu), std::nullopt);
}

TEST(RepartoDeCanales, EstereoSinDisposicion) {
    const auto reparto = RepartoDeCanales::de({}, 2);
    EXPECT_EQ(reparto.porCanal, (Canales{G::izquierdo, G::derecho}));
    EXPECT_FALSE(reparto.medido);
    EXPECT_EQ(reparto.nombre(), "2.0");
    EXPECT_EQ(reparto.grupos(), (std::vector<G>{G::izquierdo, G::derecho}));
    EXPECT_EQ(reparto, RepartoDeCanales::estereo());
}

TEST(RepartoDeCanales, CincoPuntoUnoPorMapaDeBits) {
    // Left, Right, Center, LFE, Left Surround, Right Surround: bits 0…5, plus high bits to ignore.
    const auto bytes = disposicion(RepartoDeCanales::kDisposicionPorMapaDeBits, 0x3Fu | (1u << 11) | (1u << 20), {}, 0);
    // Bit n gives label n + 1, so 0x3F yields 1 to 6; bits 11 and 20 add no label.
    const auto etiquetas = RepartoDeCanales::etiquetasDeLaDisposicion(bytes);
    EXPECT_EQ(etiquetas, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
    const auto reparto = RepartoDeCanales::de(etiquetas, 6);
    EXPECT_EQ(reparto.porCanal, (Canales{G::izquierdo, G::derecho, G::centro, G::sub, G::traseros, G::traseros}));
    EXPECT_TRUE(reparto.medido);
    EXPECT_EQ(reparto.nombre(), "5.1");
    // Each group is listed once, in the order of the groups and not of the channels: the two rear
    // channels become one entry, and sub comes last although it is the fourth channel.
    EXPECT_EQ(reparto.grupos(), (std::vector<G>{G::izquierdo, G::derecho, G::centro, G::traseros, G::sub}));
}

TEST(RepartoDeCanales, DescripcionesEnSuOrden) {
    // Order of the descriptions is the channel order, not label order.
    const auto bytes = disposicion(RepartoDeCanales::kDisposicionPorDescripciones, 0, {2, 1, 42, 0}, 4);
    const auto etiquetas = RepartoDeCanales::etiquetasDeLaDisposicion(bytes);
    EXPECT_EQ(etiquetas, (std::vector<std::uint32_t>{2, 1, 42, 0}));
    const auto reparto = RepartoDeCanales::de(etiquetas, 4);
    // Label 0 belongs to no group, so its channel keeps an empty slot. The split still counts as
    // measured, since four labels meet four channels.
    EXPECT_EQ(reparto.porCanal, (Canales{G::derecho, G::izquierdo, G::centro, std::nullopt}));
    EXPECT_TRUE(reparto.medido);
    // The channel without a group is counted too: four channels, none of them sub, make "4.0".
    EXPECT_EQ(reparto.nombre(), "4.0");
    EXPECT_EQ(reparto.grupos(), (std::vector<G>{G::izquierdo, G::derecho, G::centro}));
}

TEST(RepartoDeCanales, DisposicionesQueNoDanEtiquetas) {
    using R = RepartoDeCanales;
    struct Caso {
        const char* que;
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint32_t> etiquetas;
    };
    // A tag that is neither the bitmap kind nor the descriptions kind. The case below fills in
    // both the bitmap and the descriptions, which shows that the tag decides whether they are
    // read.
    const std::uint32_t kEstereoConNombre = (101u << 16) | 2;
    auto corta = disposicion(R::kDisposicionPorMapaDeBits, 0x3, {}, 0);
    // One byte short of the 12-byte header, so the bitmap goes unused although its own four bytes
    // are whole.
    corta.resize(11);
    const Caso casos[] = {
        {"vacía", {}, {}},
        {"cabecera cortada", corta, {}},
        {"mapa sin bits", disposicion(R::kDisposicionPorMapaDeBits, 0, {}, 0), {}},
        {"mapa con sólo bits altos", disposicion(R::kDisposicionPorMapaDeBits, 0xFFFFF800u, {}, 0), {}},
        {"disposición con nombre", disposicion(kEstereoConNombre, 0x3, {1, 2}, 2), {}},
        {"sin descripciones", disposicion(R::kDisposicionPorDescripciones, 0, {}, 0), {}},
        {"cuenta mayor que los bytes", disposicion(R::kDisposicionPorDescripciones, 0, {1, 2}, 1000), {1, 2}},
        {"cuenta menor que los bytes", disposicion(R::kDisposicionPorDescripciones, 0, {1, 2, 3}, 2), {1, 2}},
    };
    // For descriptions, the smaller of the declared count and the number present wins: 1000
    // declared with two present reads two, and 2 declared with three present also reads two.
    for (const auto& caso : casos) {
        EXPECT_EQ(R::etiquetasDeLaDisposicion(caso.bytes), caso.etiquetas) << caso.que;
    }
    // A description cut short at the end is not read.
    auto partida = disposicion(R::kDisposicionPorDescripciones, 0, {1, 2}, 2);
    // 51 of the 52 bytes remain. The second label is itself intact, but its 20-byte description is
    // not, so it is dropped.
    partida.resize(partida.size() - 1);
    EXPECT_EQ(R::etiquetasDeLaDisposicion(partida), (std::vector<std::uint32_t>{1}));
}

TEST(RepartoDeCanales, EtiquetasQueNoCasanConLosCanalesSeIgnoran) {
    // Two labels cannot be paired with six channels, so neither is used, not even for the first
    // two channels.
    const auto reparto = RepartoDeCanales::de({3, 3}, 6);
    EXPECT_FALSE(reparto.medido);
    EXPECT_EQ(reparto, RepartoDeCanales::porNumero(6));
    EXPECT_EQ(RepartoDeCanales::de({1, 2, 3}, 2), RepartoDeCanales::estereo());
}

TEST(RepartoDeCanales, SinCanalesEsEstereo) {
    EXPECT_EQ(RepartoDeCanales::de({}, 0), RepartoDeCanales::estereo());
    // A negative count gives stereo even when a label comes with it.
    EXPECT_EQ(RepartoDeCanales::de({1}, -3), RepartoDeCanales::estereo());
}

TEST(RepartoDeCanales, SupuestoPorNumeroDeCanales) {
    const std::optional<G> no;
    struct Caso {
        int canales;
        Canales porCanal;
        const char* nombre;
    };
    // The name is the number of channels outside sub, a dot, and the number of sub channels: eight
    // channels with one sub give "7.1". Counts without an assumed layout, such as 7, keep one
    // empty slot per channel and so read "7.0".
    const Caso casos[] = {
        {1, {no}, "1.0"},
        {2, {G::izquierdo, G::derecho}, "2.0"},
        {3, {G::izquierdo, G::derecho, G::sub}, "2.1"},
        {4, {G::izquierdo, G::derecho, G::traseros, G::traseros}, "4.0"},
        {5, {G::izquierdo, G::derecho, G::centro, G::traseros, G::traseros}, "5.0"},
        {6, {G::izquierdo, G::derecho, G::centro, G::sub, G::traseros, G::traseros}, "5.1"},
        {7, Canales(7, no), "7.0"},
        {8, {G::izquierdo, G::derecho, G::centro, G::sub, G::traseros, G::traseros, G::traseros, G::traseros}, "7.1"},
        {9, Canales(9, no), "9.0"},
        {16, Canales(16, no), "16.0"},
    };
    for (const auto& caso : casos) {
        const auto reparto = RepartoDeCanales::de({}, caso.canales);
        EXPECT_EQ(reparto.porCanal, caso.porCanal) << caso.canales;
        EXPECT_FALSE(reparto.medido) << caso.canales;
        EXPECT_EQ(reparto.nombre(), caso.nombre) << caso.canales;
    }
    EXPECT_TRUE(RepartoDeCanales::de({}, 7).grupos().empty());
}

TEST(RepartoDeCanales, IgualdadMiraAmbosCampos) {
    // Only medido changes on this copy, so the inequality comes from that field alone.
    auto medido = RepartoDeCanales::estereo();
    medido.medido = true;
    EXPECT_NE(medido, RepartoDeCanales::estereo());
    // Same channels as the assumed stereo, but taken from labels, hence medido is true.
    EXPECT_EQ(RepartoDeCanales::de({1, 2}, 2), medido);
}

}  // namespace
}  // namespace zunar
