// While the equalizer is on the system does not suspend by idle: the coordinator holds one of the
// desktop's suspend inhibitors (here the portal's, a stand-in on a private session bus), never
// the screen saver's, and lets it go when the equalizer goes off.
#include "Negocio/EscenarioDelSistema.h"
#include "Plataforma/EnergiaDBus.h"
#include "apoyo/InhibidoresDePrueba.h"

namespace zunar::pruebas {
namespace {

class SistemaInhibidorBus : public EscenarioDelSistema {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("ZUNAR_BUS_DE_PRUEBA") || !QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "sin bus de sesión propio (dbus-run-session)";
        EscenarioDelSistema::SetUp();
        Energia::usar(&dbus);
    }
    void TearDown() override {
        if (!IsSkipped()) EscenarioDelSistema::TearDown();
    }
    EnergiaDBus dbus;
};

TEST_F(SistemaInhibidorBus, EncendidoSostieneUnSuspensoYApagadoLoSuelta) {
    InhibidoresDePrueba inhibidores;
    ASSERT_TRUE(inhibidores.listos());
    crearSistema();
    ASSERT_TRUE(esperarArranque());
    reloj.avanzar(Sistema::kIntervaloDelLatido);
    ASSERT_TRUE(esperar([&] { return inhibidores.portal.vivas.size() == 1; }));
    EXPECT_EQ(inhibidores.portal.banderas, QList<uint>{4u});
    // Beats go by: still the one hold.
    for (int i = 0; i < 3; ++i) reloj.avanzar(Sistema::kIntervaloDelLatido);
    asentar();
    EXPECT_EQ(inhibidores.portal.vivas.size(), 1u);
    EXPECT_EQ(inhibidores.portal.llamadas.count("org.freedesktop.portal.Inhibit.Inhibit"), 1);
    facade->fijarPrendido(false);
    asentar();
    reloj.avanzar(Sistema::kIntervaloDelLatido);
    EXPECT_TRUE(esperar([&] { return inhibidores.portal.vivas.empty(); }));
    EXPECT_FALSE(inhibidores.salvapantallas.llamadas.contains("org.freedesktop.ScreenSaver.Inhibit"))
        << inhibidores.salvapantallas.llamadas.join(' ').toStdString();
    EXPECT_TRUE(inhibidores.sesion.llamadas.isEmpty());
}

}  // namespace
}  // namespace zunar::pruebas
