// One in-place change of a stored list or map: one notice pair and one save, also for no change.
#include "Negocio/ContadorDeGuardados.h"

#include <cmath>

namespace zunar::pruebas {
namespace {

class AlmacenEditarPrueba : public EntornoConCuentas {};

TEST_F(AlmacenEditarPrueba, UnCambioEnSuSitioAvisaUnaVezYGuardaUnaVez) {
    auto& a = abrirYContar();
    Almacen::Preset p;
    p.nombre = "Uno";
    a.fijarPresets({p});
    ponerACero();
    int antes = 0;
    QObject::connect(&a, &Almacen::vaACambiar,
                     [&](Almacen::Propiedad q) { antes += q == Almacen::Propiedad::presets; });
    a.editar<Almacen::Propiedad::presets>([](auto& presets) { presets[0].nombre = "Dos"; });
    EXPECT_EQ(a.presets().at(0).nombre, "Dos");
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(avisosDe(Almacen::Propiedad::presets), 1);
    EXPECT_EQ(guardados(), 1u);
    a.editar<Almacen::Propiedad::presets>([](auto&) {});  // nothing changed: still told and saved
    EXPECT_EQ(avisosDe(Almacen::Propiedad::presets), 2);
    EXPECT_EQ(guardados(), 1u);
}

TEST_F(AlmacenEditarPrueba, UnNumeroQueNoEsFinitoSeRechaza) {
    auto& a = abrirYContar();
    Almacen::Preset p;
    p.ganancias = std::vector<double>(32, 0.0);
    a.fijarPresets({p});
    ponerACero();
    a.editar<Almacen::Propiedad::presets>([](auto& presets) { presets[0].ganancias[2] = std::nan(""); });
    EXPECT_EQ(a.presets().at(0).ganancias, std::vector<double>(32, 0.0));
    EXPECT_EQ(avisosDe(Almacen::Propiedad::presets), 0);
    EXPECT_EQ(guardados(), 0u);
}

}  // namespace
}  // namespace zunar::pruebas
