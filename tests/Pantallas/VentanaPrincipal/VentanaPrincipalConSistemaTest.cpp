// The main window on a running coordinator: what the title bar learns only once the audio system
// has been read.
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"

#include "Negocio/EscenarioDelSistema.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/Retratos.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace zunar {

class VentanaPrincipalConSistema : public pruebas::EscenarioDelSistema {
protected:
    void TearDown() override {
        vista.reset();
        EscenarioDelSistema::TearDown();
    }
    std::unique_ptr<VentanaPrincipal> vista;
};

// On a start the output's name comes back from the last session before the output list is read;
// the list then finds the room measurement of that same output, and the pill must show it.
TEST_F(VentanaPrincipalConSistema, LaInsigniaDeMedidaLlegaConLaListaDeSalidas) {
    Retratos::fijarEnCurso(false);
    Almacen::CurvaDeAparato curva;
    curva.uid = kAltavoces;
    curva.nombre = "Altavoces";
    curva.ganancias = std::vector<double>(32, -1.5);
    curva.medido = Almacen::ahora().mas(-600);
    curva.antes = 9.4;
    curva.despues = 3.1;
    almacen->editar<Almacen::Propiedad::curvasPorAparato>([&](auto& c) { c[kAltavoces] = curva; });
    almacen->fijarUltimaSalida("Altavoces");
    facade->restaurar();

    vista = std::make_unique<VentanaPrincipal>(*facade);
    vista->resize(980, 660);
    vista->show();
    auto insignias = [&] {
        int n = 0;
        for (QWidget* w : vista->findChild<QWidget*>(QStringLiteral("pildoraDeSalida"))->findChildren<QWidget*>())
            if (dynamic_cast<EqBadge*>(w) != nullptr) ++n;
        return n;
    };
    ASSERT_EQ(insignias(), 0);

    arrancar();
    QCoreApplication::processEvents();
    ASSERT_EQ(facade->salida(), "Altavoces");
    ASSERT_TRUE(facade->medicionDeLaSalida().has_value());
    EXPECT_EQ(insignias(), 1);
}

}  // namespace zunar
