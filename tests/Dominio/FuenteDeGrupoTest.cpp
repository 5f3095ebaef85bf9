/*
 * Exercises a value type that holds one of three cases: global with no payload, perfil with a text
 * id, aMano with a list of gains. The tests build values through the static factories, then check
 * the accessors, equality and the raw name of each case. The last test covers casoUnico, which
 * picks the case out of a list of keys and gives nothing unless exactly one key is a known name.
 */
#include "Dominio/FuenteDeGrupo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zunar;
using Cual = FuenteDeGrupo::Cual;

TEST(FuenteDeGrupo, CasosYCargas) {
    EXPECT_EQ(FuenteDeGrupo().cual(), Cual::global);
    EXPECT_EQ(FuenteDeGrupo::global(), FuenteDeGrupo());
    const auto p = FuenteDeGrupo::perfil("noche");
    EXPECT_EQ(p.cual(), Cual::perfil);
    EXPECT_EQ(p.perfilId(), "noche");
    const auto m = FuenteDeGrupo::aMano({1, -2.5, 3});
    EXPECT_EQ(m.cual(), Cual::aMano);
    EXPECT_EQ(m.ganancias(), (std::vector<double>{1, -2.5, 3}));
}

TEST(FuenteDeGrupo, LaIgualdadEsCasoYCarga) {
    EXPECT_EQ(FuenteDeGrupo::perfil("voz"), FuenteDeGrupo::perfil("voz"));
    // Ids compare letter by letter, so "voz" and "Voz" are two profiles.
    EXPECT_NE(FuenteDeGrupo::perfil("voz"), FuenteDeGrupo::perfil("Voz"));
    EXPECT_EQ(FuenteDeGrupo::aMano({1, 2}), FuenteDeGrupo::aMano({1, 2}));
    // The length counts: a trailing zero gain is not padding, so three gains differ from two.
    EXPECT_NE(FuenteDeGrupo::aMano({1, 2}), FuenteDeGrupo::aMano({1, 2, 0}));
    EXPECT_NE(FuenteDeGrupo::aMano({1, 2}), FuenteDeGrupo::aMano({1, 3}));
    // Empty payloads do not make different cases equal.
    EXPECT_NE(FuenteDeGrupo::global(), FuenteDeGrupo::aMano({}));
    EXPECT_NE(FuenteDeGrupo::global(), FuenteDeGrupo::perfil(""));
    EXPECT_NE(FuenteDeGrupo::aMano({}), FuenteDeGrupo::perfil(""));
}

TEST(FuenteDeGrupo, NombresCrudosDeLosCasos) {
    EXPECT_EQ(FuenteDeGrupo::crudo(Cual::global), "global");
    EXPECT_EQ(FuenteDeGrupo::crudo(Cual::perfil), "perfil");
    EXPECT_EQ(FuenteDeGrupo::crudo(Cual::aMano), "aMano");
    for (Cual c : {Cual::global, Cual::perfil, Cual::aMano})
        EXPECT_EQ(FuenteDeGrupo::cualDesdeCrudo(FuenteDeGrupo::crudo(c)), c);
    // Reading is exact: other capitals, the payload key "_0" and the empty text name no case.
    for (const char* malo : {"Global", "amano", "_0", ""}) EXPECT_FALSE(FuenteDeGrupo::cualDesdeCrudo(malo));
    EXPECT_EQ(FuenteDeGrupo::clavePayload, "_0");
    EXPECT_EQ(FuenteDeGrupo::errorDeClaves, "Invalid number of keys found, expected one.");
}

TEST(FuenteDeGrupo, DebeHaberExactamenteUnNombreDeCaso) {
    using V = std::vector<std::string>;
    EXPECT_EQ(FuenteDeGrupo::casoUnico(V{"perfil"}), Cual::perfil);
    // Unknown keys are skipped, not counted: "otro" drops out and one known name is left.
    EXPECT_EQ(FuenteDeGrupo::casoUnico(V{"otro", "perfil"}), Cual::perfil);
    EXPECT_EQ(FuenteDeGrupo::casoUnico(V{"aMano", "x", "y"}), Cual::aMano);
    EXPECT_FALSE(FuenteDeGrupo::casoUnico(V{"global", "perfil"}));
    EXPECT_FALSE(FuenteDeGrupo::casoUnico(V{}));
    EXPECT_FALSE(FuenteDeGrupo::casoUnico(V{"otro", "Global"}));
    // A repeated name counts twice.
    EXPECT_FALSE(FuenteDeGrupo::casoUnico(V{"global", "global"}));
}
