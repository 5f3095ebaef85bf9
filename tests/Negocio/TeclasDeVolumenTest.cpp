/*
 * Drives TeclasDeVolumen against a simulated output without volume control, using a fake key
 * source and a test clock. The fixture swaps in that world, starts the scenario and calls
 * revisar(), which decides whether the keys are taken. The tests then press keys through fuente
 * and read the own volume and mute back from the facade, or advance reloj to play out the wait for
 * the accessibility permission.
 */
#include "Negocio/TeclasDeVolumen.h"

#include "Negocio/EscenarioDelSistema.h"
#include "apoyo/FuenteDeTeclasDePrueba.h"

namespace zunar::pruebas {
namespace {

namespace M = Modificadores;
using T = TeclaDeVolumen;

class TeclasDeVolumenPrueba : public EscenarioDelSistema {
protected:
    // The speakers have no volume control of their own.
    static Sim::Mundo sinControl() {
        auto m = mundoBasico();
        m.aparatos[0].elementosDeVolumen.clear();
        m.aparatos[0].volumenes.clear();
        return m;
    }
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        // The base SetUp runs first because it builds the scenario that reinstalar() then replaces
        // with the world lacking volume control.
        reinstalar(sinControl());
    }
    void TearDown() override {
        // The object was given a raw pointer to the facade, so it goes before the base takes the
        // scenario down.
        teclas.reset();
        EscenarioDelSistema::TearDown();
    }
    // The order matters: arrancar() comes before revisar(), since without it the keys don't arm,
    // and the HUD hook is set before any key can arrive.
    void preparar() {
        arrancar();
        teclas = std::make_unique<TeclasDeVolumen>(facade.get());
        teclas->mostrarElHud = [this](ZunarFacade&) { ++mostrados; };
        teclas->revisar();
    }
    FuenteDeTeclasDePrueba fuente;
    std::unique_ptr<TeclasDeVolumen> teclas;
    int mostrados = 0;
};

TEST_F(TeclasDeVolumenPrueba, SinCoordinadorNoSeArman) {
    // arrancar() is left out on purpose, so the setting and the output alone are not enough to
    // arm.
    teclas = std::make_unique<TeclasDeVolumen>(facade.get());
    teclas->revisar();
    EXPECT_FALSE(teclas->armadas());
    EXPECT_FALSE(fuente.volumenTomado);
}

TEST_F(TeclasDeVolumenPrueba, PasosDeUnDieciseisavoYDeUnSesentaicuatroavo) {
    preparar();
    ASSERT_TRUE(teclas->armadas());
    EXPECT_TRUE(fuente.volumenTomado);
    EXPECT_NE(bitacora().find("⌨︎ teclas de volumen armadas (la salida no las deja)"), std::string::npos);

    facade->fijarVolumenPropio(0.5);
    // Shift with option takes a step of 1/64: 0.5 - 0.015625 = 0.484375. The next press takes
    // 1/16: 0.484375 - 0.0625 = 0.421875.
    fuente.pulsarVolumen(T::bajar, M::mayus | M::opcion);
    EXPECT_DOUBLE_EQ(facade->volumenPropio(), 0.484375);
    fuente.pulsarVolumen(T::bajar, M::opcion);  // ⌥ alone: the full step
    EXPECT_DOUBLE_EQ(facade->volumenPropio(), 0.421875);

    facade->fijarVolumenPropio(0.95);
    // 0.95 + 0.0625 would be 1.0125, so the result is limited to 1.0.
    fuente.pulsarVolumen(T::subir);
    EXPECT_DOUBLE_EQ(facade->volumenPropio(), 1.0);
    fuente.pulsarVolumen(T::subir);
    EXPECT_DOUBLE_EQ(facade->volumenPropio(), 1.0);
    fuente.pulsarVolumen(T::subir, 0, false);  // a key-up does nothing
    // Two presses down and two up: the one already at the limit still shows the HUD, the key-up
    // doesn't.
    EXPECT_EQ(mostrados, 4);
    // The engine plays the own volume.
    EXPECT_NEAR(motor().mandos().volumenPropio.load(), 1.0, 1e-6);
}

TEST_F(TeclasDeVolumenPrueba, SilenciarYLuegoSubir) {
    preparar();
    facade->fijarVolumenPropio(0.5);
    fuente.pulsarVolumen(T::silenciar);
    EXPECT_TRUE(facade->mudoPropio());
    EXPECT_DOUBLE_EQ(facade->volumenPropio(), 0.5);
    // One press up both lifts the mute and moves from the kept level: 0.5 + 0.0625 = 0.5625.
    fuente.pulsarVolumen(T::subir);
    EXPECT_FALSE(facade->mudoPropio());
    EXPECT_DOUBLE_EQ(facade->volumenPropio(), 0.5625);
    fuente.pulsarVolumen(T::silenciar);
    fuente.pulsarVolumen(T::silenciar);
    EXPECT_FALSE(facade->mudoPropio());
}

TEST_F(TeclasDeVolumenPrueba, ElAjusteDesarmaYArmaEnElActo) {
    preparar();
    ASSERT_TRUE(teclas->armadas());
    almacen->fijarTeclasDeVolumen(false);
    teclas->revisar();  // as the setting's change runs alCambiarDeSalida
    EXPECT_FALSE(teclas->armadas());
    EXPECT_FALSE(fuente.volumenTomado);
    EXPECT_NE(bitacora().find("⌨︎ teclas de volumen desarmadas"), std::string::npos);
    facade->fijarVolumenPropio(0.5);
    EXPECT_FALSE(fuente.pulsarVolumen(T::subir));  // the key stays with the system
    EXPECT_DOUBLE_EQ(facade->volumenPropio(), 0.5);
    almacen->fijarTeclasDeVolumen(true);
    teclas->revisar();
    EXPECT_TRUE(teclas->armadas());
}

TEST_F(TeclasDeVolumenPrueba, UnPermisoDadoALos40SegundosArmaEnTresSegundos) {
    // Set before preparar(), whose revisar() already looks for the permission.
    fuente.puede = false;
    preparar();
    EXPECT_FALSE(teclas->armadas());
    EXPECT_TRUE(teclas->esperandoPermiso());
    EXPECT_NE(bitacora().find("teclas: sin permiso de accesibilidad, no se arman"), std::string::npos);
    teclas->revisar();  // asked once per run
    EXPECT_EQ(veces(bitacora(), "teclas: se pide el permiso de accesibilidad"), 1);
    reloj.avanzar(std::chrono::seconds(40));
    EXPECT_FALSE(teclas->armadas());
    fuente.puede = true;
    reloj.avanzar(std::chrono::milliseconds(3000));
    EXPECT_TRUE(teclas->armadas());
    EXPECT_FALSE(teclas->esperandoPermiso());
    EXPECT_EQ(Permisos::compartido().accesibilidad(), Permisos::Estado::concedido);
}

TEST_F(TeclasDeVolumenPrueba, LaEsperaDelPermisoTerminaALas100Vueltas) {
    fuente.puede = false;
    preparar();
    // The wait looks every 3 seconds, at most 100 times: 297 s is 99 turns, and 3 s more makes the
    // last. A permission given after that goes unnoticed by the wait.
    reloj.avanzar(std::chrono::seconds(297));
    EXPECT_TRUE(teclas->esperandoPermiso());
    reloj.avanzar(std::chrono::seconds(3));
    EXPECT_FALSE(teclas->esperandoPermiso());
    fuente.puede = true;
    reloj.avanzar(std::chrono::seconds(30));
    EXPECT_FALSE(teclas->armadas());
}

}  // namespace
}  // namespace zunar::pruebas
