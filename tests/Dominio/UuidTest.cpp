/*
 * Checks a 16-byte identifier and its text form: reading accepts lower case, writing gives upper
 * case, and reading the written text returns the same value.
 */
#include "Dominio/Uuid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace zunar;

TEST(Uuid, ElTextoVaEnMayusculasYSeReleeIgual) {
    const auto u = Uuid::desdeTexto("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->texto(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    // The bytes keep the order of the text: the first pair is E6, the last 5F.
    EXPECT_EQ(u->bytes()[0], 0xE6);
    EXPECT_EQ(u->bytes()[15], 0x5F);
    EXPECT_EQ(Uuid::desdeTexto(u->texto()), u);
    EXPECT_EQ(Uuid().texto(), "00000000-0000-0000-0000-000000000000");
}

TEST(Uuid, RechazaElTextoMalFormado) {
    // Refused are missing or moved hyphens, one digit too few or too many, a letter beyond F, a
    // brace and spaces.
    for (const char* malo : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
                             "E621E1F8-C36C-495A-93FC-0C247A3E6E5FF", "G621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                             "E621E1F-8C36C-495A-93FC-0C247A3E6E5F", "{621E1F8-C36C-495A-93FC-0C247A3E6E5F}",
                             "E621E1F8 C36C 495A 93FC 0C247A3E6E5F"})
        EXPECT_FALSE(Uuid::desdeTexto(malo)) << malo;
}

TEST(Uuid, LosIdsAleatoriosSonVersion4YDistintos) {
    std::set<Uuid> vistos;
    for (int i = 0; i < 1000; ++i) {
        const Uuid u = Uuid::aleatorio();
        // Version 4 puts a 4 in the high half of byte 6 and binary 10 in the top two bits of byte
        // 8.
        EXPECT_EQ(u.bytes()[6] >> 4, 4);
        EXPECT_EQ(u.bytes()[8] >> 6, 2);
        vistos.insert(u);
    }
    EXPECT_EQ(vistos.size(), 1000u);
}
