#include "Dominio/Icono.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

TEST(Icono, TextoCrudoEsElNombreDelCaso) {
    const std::pair<Icono, std::string_view> casos[] = {
        {Icono::spk, "spk"}, {Icono::hp, "hp"}, {Icono::lap, "lap"}, {Icono::mon, "mon"}, {Icono::mic, "mic"},
    };
    for (const auto& [icono, texto] : casos) {
        EXPECT_EQ(crudo(icono), texto);
        EXPECT_EQ(iconoDesdeCrudo(texto), icono);
    }
}

TEST(Icono, TextoQueNoNombraNingunoDaNada) {
    for (std::string_view texto : {"", "HP", "Spk", "speaker", "hp ", "mi", "micro"}) {
        EXPECT_EQ(iconoDesdeCrudo(texto), std::nullopt) << texto;
    }
}

}  // namespace
}  // namespace zunar
