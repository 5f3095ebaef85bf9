/*
 * Checks the key table in its three directions: key code to keysym, keysym to code, and code to
 * printed character.
 */
#include "Plataforma/TablaDeTeclas.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

TEST(TablaDeTeclas, CodigosKeysymsYNombresVanYVuelven) {
    struct Caso {
        std::uint16_t codigo;
        std::uint32_t keysym;
        std::optional<std::string> caracter;
    };
    // Keysyms of letters are lowercase while their characters are uppercase: 14 gives 0x65 and
    // "E". Keys without a printable character still have a keysym.
    for (const auto& c : {Caso{14, 0x65, "E"}, Caso{0, 0x61, "A"}, Caso{13, 0x77, "W"}, Caso{29, 0x30, "0"},
                          Caso{44, 0x2f, "/"}, Caso{124, 0xff53, std::nullopt}, Caso{123, 0xff51, std::nullopt},
                          Caso{122, 0xffbe, std::nullopt}, Caso{111, 0xffc9, std::nullopt}, Caso{49, 0x20, " "}}) {
        EXPECT_EQ(TablaDeTeclas::keysymDe(c.codigo), c.keysym) << c.codigo;
        EXPECT_EQ(TablaDeTeclas::codigoDe(c.keysym), c.codigo) << c.codigo;
        EXPECT_EQ(TablaDeTeclas::caracterDe(c.codigo), c.caracter) << c.codigo;
    }
    EXPECT_EQ(TablaDeTeclas::codigoDe(0x45), 14);  // "E" with Shift is still the E key
    // Codes and keysyms outside the table give nullopt, not a default key.
    EXPECT_EQ(TablaDeTeclas::keysymDe(10), std::nullopt);
    EXPECT_EQ(TablaDeTeclas::caracterDe(200), std::nullopt);
    EXPECT_EQ(TablaDeTeclas::codigoDe(0x1008FF13), std::nullopt);
}

}  // namespace
}  // namespace zunar
