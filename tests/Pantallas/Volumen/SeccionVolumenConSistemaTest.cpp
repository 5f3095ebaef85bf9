// The volume tab on a running coordinator in the simulated audio system: the meters follow the
// audio while the engine runs and freeze when it stops; with no application, the empty state.
#include "Pantallas/Volumen/SeccionVolumen.h"

#include "Negocio/EscenarioDelSistema.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

namespace zunar {

class SeccionVolumenConSistema : public pruebas::EscenarioDelSistema {
protected:
    void TearDown() override {
        seccion.reset();
        EscenarioDelSistema::TearDown();
    }
    SeccionVolumen& abrir() {
        seccion = std::make_unique<SeccionVolumen>(*facade, SeccionVolumen::kCanaleta);
        AspectoDeVentana::fijar(seccion.get(), Aspecto::oscuro);
        seccion->resize(900, 520);
        seccion->show();
        QCoreApplication::processEvents();
        return *seccion;
    }
    std::unique_ptr<SeccionVolumen> seccion;
};

TEST_F(SeccionVolumenConSistema, LosMedidoresSiguenAlAudioYSeCongelanSinMotor) {
    almacen->sono("org.prueba.a", "Prueba A");
    almacen->sono("org.prueba.b", "Prueba B");
    almacen->sono("exec:ausente", "Ausente");
    arrancar();
    avanzar(1.0);
    ASSERT_TRUE(facade->motorAndando());
    auto& s = abrir();
    ASSERT_EQ(s.canales().size(), 3U);
    // The audio renders while the tab's own 1/30 s tick runs on the program's clock.
    const auto sonar = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            renderizarSegundos(SeccionVolumen::kPeriodo);
            avanzar(SeccionVolumen::kPeriodo, SeccionVolumen::kPeriodo);
        }
    };
    sonar(15);
    // Both tones peak at −20 dBFS: (48 − 20) / 48 on the meter, give or take the chain's gain.
    EXPECT_GT(s.niveles().at("org.prueba.a"), 0.3);
    EXPECT_GT(s.niveles().at("org.prueba.b"), 0.3);
    EXPECT_GT(s.picoDeSalida(), 0.3);
    // The system channel plays nothing: its meter stays empty.
    EXPECT_EQ(s.niveles().at("sistema"), 0.0);
    EXPECT_EQ(s.cuentas(), QStringLiteral("3 apps · 2 sonando"));
    pruebas::retratar(s, QStringLiteral("volumen-con-audio"));

    facade->fijarPrendido(false);
    avanzar(1.0);
    ASSERT_FALSE(facade->motorAndando());
    const auto congelados = s.niveles();
    const double salida = s.picoDeSalida();
    sonar(10);
    EXPECT_EQ(s.niveles(), congelados);
    EXPECT_EQ(s.picoDeSalida(), salida);
}

TEST_F(SeccionVolumenConSistema, SinAppsQueHayanSonadoMuestraElVacio) {
    auto mundo = mundoBasico();
    mundo.procesos.clear();
    reinstalar(mundo);
    arrancar();
    auto& s = abrir();
    EXPECT_TRUE(s.canales().empty());
    EXPECT_TRUE(s.vacio()->isVisible());
    EXPECT_FALSE(s.mezcladora()->isVisible());
    EXPECT_EQ(s.cuentas(), QStringLiteral("0 apps"));
    pruebas::retratar(s, QStringLiteral("volumen-vacio"));
}

}  // namespace zunar
