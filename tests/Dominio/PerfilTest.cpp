/*
 * Checks the equalizer profiles, their range setting and the badge that tells where a profile came
 * from. The factory profiles are compared with tabulated ids, gains and margins, and nivelMedio
 * recomputes the mean level so that the margin is not checked against itself. In these tests the
 * margin is zero or a cut that offsets the mean power added by the gains. The rest covers the
 * ordered lists, equality together with hashing, and construction shared among threads.
 */
#include "Dominio/OrigenDelPerfil.h"
#include "Dominio/Perfil.h"
#include "Dominio/Rango.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace zunar;

// Mean power level in dB, computed independently of the code under test.
static double nivelMedio(const std::vector<double>& g) {
    // Averages powers, not decibels: gains of 0 and 10 dB give (1 + 10) / 2 = 5.5, about 7.4 dB
    // and not 5. The list must not be empty, since the sum would stay 0 and its logarithm is minus
    // infinity.
    double m = 0;
    for (double x : g) m += std::pow(10.0, x / 10) / static_cast<double>(g.size());
    return 10 * std::log10(m);
}

// The profile is held as a function, not a reference, so that the loop can call it twice and
// compare the addresses it returns.
struct CasoDeFabrica {
    const Perfil& (*perfil)();
    const char* id;
    const char* nombre;
    Rango rango;
    double margen;
};

TEST(Perfil, LosDeFabricaTienenSusIdsNombresRangosYMargen) {
    const CasoDeFabrica casos[] = {
        {&Perfil::plano, "plano", "Plano", Rango::sin, 0.0},
        {&Perfil::musica, "musica", "Música", Rango::sin, -2.2},
        {&Perfil::voz, "voz", "Voz", Rango::sin, -1.1},
        {&Perfil::pelicula, "pelicula", "Película", Rango::sin, -1.8},
        {&Perfil::juego, "juego", "Juego", Rango::sin, -2.1},
        {&Perfil::graves, "graves", "Graves", Rango::sin, -3.2},
        {&Perfil::noche, "noche", "Noche", Rango::noche, 0.0},
        {&Perfil::claridad, "claridad", "Claridad", Rango::sin, -2.0},
        {&Perfil::discoteca, "discoteca", "Discoteca", Rango::sin, -3.6},
    };
    for (const auto& c : casos) {
        const Perfil& p = c.perfil();
        EXPECT_EQ(p.id(), c.id);
        EXPECT_EQ(p.nombre(), c.nombre);
        EXPECT_EQ(p.rango(), c.rango) << c.id;
        ASSERT_EQ(p.ganancias().size(), 32u) << c.id;
        EXPECT_DOUBLE_EQ(p.margen(), c.margen) << c.id;
        // The headroom undoes the mean level to the nearest 0.1 dB.
        const double nivel = nivelMedio(p.ganancias());
        // Only a level above 0.05 dB has a cut to compare. A lower mean, as in plano at 0 dB,
        // keeps a margin of 0.
        if (nivel > 0.05) {
            EXPECT_NEAR(p.margen(), -nivel, 0.05 + 1e-12) << c.id;
        }
        // Factory gains sit on half-decibel steps: 3.5 doubles to the whole number 7, while 3.3
        // would give 6.6 and fail.
        for (double g : p.ganancias()) EXPECT_EQ(g * 2, std::round(g * 2)) << c.id;
        EXPECT_EQ(&p, &c.perfil()) << "built once";
    }
}

TEST(Perfil, GananciasTabuladas) {
    const std::vector<double> musica{4,    4,    4, 4,   3.5, 3.5, 3,   2.5, 1.5, 1,   0.5, 0.5, 0,   -0.5, -0.5, -1,
                                     -0.5, -0.5, 0, 0.5, 0.5, 1,   1.5, 2.5, 3,   3.5, 3.5, 4,   3.5, 3.5,  3,    3};
    const std::vector<double> voz{-9,  -9,  -9, -9,  -8.5, -8.5, -8,  -6.5, -5.5, -4,  -3,  -2, -1,  0,   1, 2,
                                  2.5, 3.5, 4,  4.5, 4.5,  5,    4.5, 4.5,  4,    3.5, 2.5, 2,  1.5, 0.5, 0, 0};
    EXPECT_EQ(Perfil::musica().ganancias(), musica);
    EXPECT_EQ(Perfil::voz().ganancias(), voz);
    EXPECT_EQ(Perfil::plano().ganancias(), std::vector<double>(32, 0.0));
}

TEST(Perfil, LosDeFabricaEstiradosSiguenSusDiezPuntos) {
    // Bands below 32 Hz take the first point, the top band the last one.
    struct {
        // A reference is enough here, because each factory profile is built once and returned by
        // reference.
        const Perfil& p;
        double primero, ultimo;
    } casos[] = {{Perfil::pelicula(), 4, 2}, {Perfil::juego(), 3, 1},     {Perfil::graves(), 7, 0},
                 {Perfil::noche(), -6, -6},  {Perfil::claridad(), -1, 4}, {Perfil::discoteca(), 6, 5}};
    for (const auto& c : casos) {
        // Bands 0 to 3 must all repeat the first point, so discoteca starts 6, 6, 6, 6 and ends in
        // 5 at band 31.
        for (int b = 0; b < 4; ++b) EXPECT_EQ(c.p.ganancias()[b], c.primero) << c.p.id();
        EXPECT_EQ(c.p.ganancias()[31], c.ultimo) << c.p.id();
    }
}

TEST(Perfil, ListasDeFabrica) {
    std::vector<std::string> ids;
    for (const auto& p : Perfil::deFabrica()) ids.push_back(p.id());
    EXPECT_EQ(ids, (std::vector<std::string>{"plano", "musica", "voz", "pelicula", "juego", "graves", "noche",
                                             "claridad", "discoteca"}));
    ids.clear();
    for (const auto& p : Perfil::enElEcualizador()) ids.push_back(p.id());
    // A shorter choice than deFabrica, in the same relative order.
    EXPECT_EQ(ids, (std::vector<std::string>{"musica", "voz", "pelicula", "juego", "noche"}));
    EXPECT_EQ(Perfil::deFabrica()[6], Perfil::noche());
}

TEST(Perfil, CasosLimiteDelMargen) {
    // With no gains there is no level to offset, and the answer is 0 rather than the logarithm of
    // zero.
    EXPECT_EQ(Perfil::margen(std::vector<double>{}), 0.0);
    EXPECT_EQ(Perfil::margen(std::vector<double>(32, 0.0)), 0.0);
    // A mean of 0.04 dB rounds to 0.0 at one decimal, so there is no cut.
    EXPECT_EQ(Perfil::margen(std::vector<double>(32, 0.04)), 0.0);
    EXPECT_DOUBLE_EQ(Perfil::margen(std::vector<double>(32, 6.0)), -6.0);
    // A curve below zero is not raised to make up for it: 3 dB down gives 0, not +3.
    EXPECT_EQ(Perfil::margen(std::vector<double>(32, -3.0)), 0.0);
    // Very low curves are floored, not taken to -inf.
    EXPECT_EQ(Perfil::margen(std::vector<double>(32, -400.0)), 0.0);
    // One band at +10 dB of 32: 10·log10((31 + 10)/32) = 1.0764 → -1.1.
    std::vector<double> g(32, 0.0);
    g[5] = 10;
    EXPECT_DOUBLE_EQ(Perfil::margen(g), -1.1);
    // Half the bands at double power: mean power 1.5 → 1.76 dB → -1.8.
    std::vector<double> h(32, 0.0);
    for (int i = 0; i < 16; ++i) h[i] = 10 * std::log10(2.0);
    EXPECT_DOUBLE_EQ(Perfil::margen(h), -1.8);
}

TEST(Perfil, IgualdadYHashCubrenTodosLosCampos) {
    const Perfil a("X", "Uno", {1, 2, 3}, Rango::suave);
    EXPECT_EQ(a, Perfil("X", "Uno", {1, 2, 3}, Rango::suave));
    // From here to the range comparison each line changes one field alone. The extra 0 in the
    // gains shows that a longer list is different even when the added band is flat.
    EXPECT_NE(a, Perfil("x", "Uno", {1, 2, 3}, Rango::suave));
    EXPECT_NE(a, Perfil("X", "uno", {1, 2, 3}, Rango::suave));
    EXPECT_NE(a, Perfil("X", "Uno", {1, 2, 3, 0}, Rango::suave));
    EXPECT_NE(a, Perfil("X", "Uno", {1, 2, 4}, Rango::suave));
    EXPECT_NE(a, Perfil("X", "Uno", {1, 2, 3}, Rango::noche));
    Perfil b = a;
    // b is a copy, so changing its range leaves a as it was.
    b.fijarRango(Rango::sin);
    EXPECT_NE(a, b);
    std::hash<Perfil> h;
    // Two equal profiles built apart must give one hash, or a hashed container would fail to find
    // one by the other.
    EXPECT_EQ(h(a), h(Perfil("X", "Uno", {1, 2, 3}, Rango::suave)));
    // +0 and -0 are equal gains, so they hash alike.
    EXPECT_EQ(Perfil("X", "", {0.0}), Perfil("X", "", {-0.0}));
    EXPECT_EQ(h(Perfil("X", "", {0.0})), h(Perfil("X", "", {-0.0})));
}

TEST(Perfil, LosDeFabricaSeConstruyenUnaVezEntreHilos) {
    // The slots are sized before the threads start and each thread writes only its own, so no lock
    // is needed; they are read after the joins.
    std::vector<const Perfil*> vistos(8);
    std::vector<std::thread> hilos;
    // i is copied into each lambda because the loop changes it while the threads run.
    for (int i = 0; i < 8; ++i) hilos.emplace_back([&, i] { vistos[i] = &Perfil::deFabrica()[3]; });
    for (auto& h : hilos) h.join();
    for (auto* p : vistos) EXPECT_EQ(p, vistos[0]);
}

TEST(Rango, TextosCrudosYFrases) {
    EXPECT_EQ(rangos.size(), 3u);
    EXPECT_EQ(rangos[0], Rango::sin);
    EXPECT_EQ(rangos[2], Rango::noche);
    for (Rango r : rangos) EXPECT_EQ(rangoDesdeCrudo(crudo(r)), r);
    EXPECT_EQ(crudo(Rango::sin), "sin");
    EXPECT_EQ(crudo(Rango::suave), "suave");
    EXPECT_EQ(crudo(Rango::noche), "noche");
    // Reading neither folds capitals nor trims spaces, so " sin" and "SIN" are both refused.
    for (const char* malo : {"Noche", "Suave", "SIN", "", " sin", "sin ", "ninguno"})
        EXPECT_FALSE(rangoDesdeCrudo(malo)) << malo;
    EXPECT_EQ(frase(Rango::sin), "El audio pasa con todo su rango: lo bajo, bajo; lo alto, alto.");
    EXPECT_EQ(frase(Rango::suave), "Los saltos grandes se recortan un poco. Para música de fondo.");
    EXPECT_EQ(frase(Rango::noche), "Los diálogos se oyen sin subirle; los golpes bajan. Nadie se despierta.");
}

TEST(OrigenDelPerfil, DistintivosEIgualdad) {
    EXPECT_EQ(OrigenDelPerfil::automatico("Spotify suena").insignia(), "AUTO");
    EXPECT_EQ(OrigenDelPerfil::aMano().insignia(), "A MANO");
    // The two share a badge and are still unequal origins, as checked below.
    EXPECT_EQ(OrigenDelPerfil::recienGuardado().insignia(), OrigenDelPerfil::aMano().insignia());
    // A saved profile has no badge at all, which is nothing rather than an empty text.
    EXPECT_EQ(OrigenDelPerfil::guardado().insignia(), std::nullopt);
    EXPECT_EQ(OrigenDelPerfil::automatico("a"), OrigenDelPerfil::automatico("a"));
    EXPECT_NE(OrigenDelPerfil::automatico("a"), OrigenDelPerfil::automatico("b"));
    EXPECT_NE(OrigenDelPerfil::aMano(), OrigenDelPerfil::recienGuardado());
    // An empty reason does not turn the automatic case into another one.
    EXPECT_NE(OrigenDelPerfil::automatico(""), OrigenDelPerfil::aMano());
    EXPECT_EQ(OrigenDelPerfil::automatico("Llamada").razon(), "Llamada");
}
