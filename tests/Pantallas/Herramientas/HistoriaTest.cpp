#include "Pantallas/Herramientas/Historia.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

namespace zunar {
namespace {

std::vector<double> filaDeHistoria(std::size_t n, double v) { return std::vector<double>(n, v); }

TEST(Historia, LasFilasVanAlAnilloYLaMasNuevaArriba) {
    Historia h;
    // A row of 40 keeps 32; the ring row after it is untouched.
    std::vector<double> larga(40);
    for (std::size_t i = 0; i < larga.size(); ++i) larga[i] = 0.01 * static_cast<double>(i);
    h.agregar(larga);
    EXPECT_EQ(h.cabeza(), 1);
    EXPECT_FLOAT_EQ(h.datos()[31], 0.31f);
    EXPECT_FLOAT_EQ(h.datos()[32], 0.0f);
    // A short row over an old one leaves the rest of that ring row; an empty row only advances.
    for (int i = 1; i < 256; ++i) h.agregar(filaDeHistoria(32, 0.5));
    h.agregar(filaDeHistoria(4, 0.9));
    EXPECT_EQ(h.cabeza(), 257);
    EXPECT_FLOAT_EQ(h.datos()[3], 0.9f);
    EXPECT_FLOAT_EQ(h.datos()[4], 0.04f);
    h.agregar({});
    EXPECT_EQ(h.cabeza(), 258);
    EXPECT_FLOAT_EQ(h.datos()[32], 0.5f);
    // The d-th newest row.
    struct Caso {
        std::int64_t cabeza;
        int d;
        int anillo;
    };
    const Caso casos[] = {{1, 0, 0}, {258, 0, 1}, {258, 1, 0}, {258, 2, 255}, {0, 0, 255}, {512, 255, 0}};
    for (const auto& c : casos) EXPECT_EQ(Historia::anillo(c.cabeza, c.d), c.anillo) << c.cabeza << " " << c.d;
    EXPECT_FLOAT_EQ(h.valor(1, 3), 0.9f);
}

TEST(Historia, TrasDoscientasCincuentaYSeisLaMasViejaSale) {
    Historia h;
    h.agregar(filaDeHistoria(32, 0.8));  // the oldest, lit
    EXPECT_EQ(h.encendidas(), 1);
    for (int i = 0; i < 255; ++i) h.agregar(filaDeHistoria(32, 0.0));
    EXPECT_FLOAT_EQ(h.valor(255, 0), 0.8f);  // at the bottom
    h.agregar(filaDeHistoria(32, 0.0));
    EXPECT_FLOAT_EQ(h.valor(255, 0), 0.0f);  // gone
    EXPECT_EQ(h.encendidas(), 0);
}

TEST(Historia, LaSemillaDeLosRetratos) {
    Historia h;
    h.sembrar();
    EXPECT_EQ(h.cabeza(), 256);
    // Row 0, band 0: 0.35 + 0.25 · e^(−(0.05/0.055)²) + 0.1 · 0.5 · e^(−4.2²) + 0.02 · e^(−(0.84/0.09)²).
    EXPECT_NEAR(h.datos()[0], 0.35 + 0.25 * std::exp(-std::pow(0.05 / 0.055, 2)) + 0.05 * std::exp(-17.64), 1e-6);
    for (float v : h.datos()) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_GT(h.encendidas(), 0);
}

}  // namespace
}  // namespace zunar
