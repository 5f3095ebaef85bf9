// The timeline: what a reader finds in the group's folder, the one entry and its reload, the
// placeholder.
#include <gtest/gtest.h>

#include <chrono>

#include "Compartido/GrupoDeApps.h"
#include "Plataforma/RelojManual.h"
#include "ZunarWidgets/Proveedor.h"
#include "apoyo/CarpetaDelGrupo.h"

namespace zunar::pruebas {
namespace {

// Checks the widget timeline against a hand-moved clock and the group's folder: one entry dated
// now, a reload 900 seconds later, and a state that appears once GrupoDeApps has published one.
// SetUp installs the fixture's clock and empties the group before each test; the tests then
// publish, or not, and read back through Proveedor's static calls.
class ProveedorPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        Reloj::usar(&reloj);
        grupo.vaciar();
    }
    // The clock is a member of the fixture, so the pointer handed to Reloj has to be withdrawn
    // before the fixture is destroyed.
    void TearDown() override { Reloj::usar(nullptr); }
    RelojManual reloj;
    CarpetaDelGrupo grupo;
};

TEST_F(ProveedorPrueba, UnaEntradaDeAhoraYLaSiguienteA900s) {
    for (int vez = 0; vez < 2; ++vez) {
        const auto linea = Proveedor::getTimeline();
        ASSERT_EQ(linea.entradas.size(), 1u);
        EXPECT_EQ(linea.entradas[0].date, reloj.ahora());
        // On the second turn the clock stands 900 s further on, so the entry's date and the reload
        // must both have moved with it.
        EXPECT_EQ(linea.recargarEn - reloj.ahora(), std::chrono::seconds(900));
        EXPECT_FALSE(linea.entradas[0].estado.has_value());  // no folder yet: no state
        reloj.avanzar(std::chrono::seconds(900));  // nothing changed; the next one all the same
    }
}

TEST_F(ProveedorPrueba, LaInstantaneaLeeElArchivoYSinElNoDaElMarcador) {
    EXPECT_FALSE(Proveedor::getSnapshot().estado.has_value());
    EstadoParaWidgets publicado;
    publicado.perfil = "Película";
    publicado.cuartoAhora = 2.5;
    GrupoDeApps::guardar(publicado);
    const auto entrada = Proveedor::getSnapshot();
    ASSERT_TRUE(entrada.estado.has_value());
    EXPECT_EQ(entrada.estado->perfil, "Película");
    EXPECT_EQ(entrada.estado->cuartoAhora, 2.5);
    EXPECT_EQ(entrada.date, reloj.ahora());
    EXPECT_EQ(Proveedor::getTimeline().entradas[0].estado->perfil, "Película");
}

TEST_F(ProveedorPrueba, ElMarcadorEsElEstadoPorOmision) {
    const auto e = Proveedor::placeholder();
    ASSERT_TRUE(e.estado.has_value());
    EXPECT_EQ(e.estado->perfil, "Música");
    EXPECT_EQ(e.estado->curva, std::vector<double>(13, 0.0));
    EXPECT_EQ(e.estado->acento, 0x5CE49Au);
    EXPECT_TRUE(e.estado->perfiles.empty());
    EXPECT_TRUE(e.estado->apps.empty());
    EXPECT_EQ(e.date, reloj.ahora());
}

}  // namespace
}  // namespace zunar::pruebas
