#include "Dominio/Icono.h"

#include <gtest/gtest.h>

#include <string>

namespace zunar {
namespace {

TEST(Icono, TextoCrudoEsElNombreDelCaso) {
    // export_ carries an underscore because export is a C++ keyword; its raw text does not.
    const std::pair<Icono, std::string_view> casos[] = {
        {Icono::spk, "spk"}, {Icono::hp, "hp"},          {Icono::lap, "lap"},
        {Icono::mon, "mon"}, {Icono::mic, "mic"},        {Icono::zunar, "zunar"},
        {Icono::x, "x"},     {Icono::export_, "export"}, {Icono::rec, "rec"},
    };
    for (const auto& [icono, texto] : casos) {
        EXPECT_EQ(crudo(icono), texto);
        EXPECT_EQ(iconoDesdeCrudo(texto), icono);
    }
}

TEST(Icono, LosCuarentaYCincoEnSuOrden) {
    const std::string_view orden[] = {
        "zunar",  "mic",      "spk",  "hp",     "lap",   "mon",       "chev",    "check",   "x",
        "plus",   "gear",     "vol",  "mute",   "clock", "power",     "shield",  "lock",    "key",
        "info",   "sliders",  "grid", "play",   "pausa", "undo",      "kbd",     "wifi",    "batt",
        "search", "importar", "sun",  "paleta", "tono",  "sonoridad", "salidas", "elipsis", "moon",
        "dots",   "edit",     "copy", "export", "trash", "chevr",     "bars",    "curve",   "rec",
    };
    ASSERT_EQ(std::size(orden), todosLosIconos().size());
    for (std::size_t i = 0; i < std::size(orden); ++i) {
        const Icono icono = todosLosIconos()[i];
        // The enumerator's value is its index in the list, so an icon inserted in the middle
        // shifts those after it.
        EXPECT_EQ(static_cast<std::size_t>(icono), i);
        EXPECT_EQ(crudo(icono), orden[i]);
        EXPECT_EQ(iconoDesdeCrudo(orden[i]), icono);
    }
}

TEST(Icono, TextoQueNoNombraNingunoDaNada) {
    // "mi" and "micro" show that neither a prefix nor a longer word passes for "mic".
    for (std::string_view texto : {"", "HP", "Spk", "speaker", "hp ", "mi", "micro", "export_", "Zunar", "pause"}) {
        EXPECT_EQ(iconoDesdeCrudo(texto), std::nullopt) << texto;
    }
}

TEST(Icono, NoventaYNueveTrazosConDatos) {
    std::size_t total = 0;
    for (Icono icono : todosLosIconos()) {
        EXPECT_FALSE(trazos(icono).empty()) << crudo(icono);
        for (const TrazoDeIcono& trazo : trazos(icono)) {
            EXPECT_EQ(trazo.d.front(), 'M') << crudo(icono);
            ++total;
        }
    }
    // The exact total notices a stroke lost from an icon that still has others.
    EXPECT_EQ(total, 99u);
}

}  // namespace
}  // namespace zunar
