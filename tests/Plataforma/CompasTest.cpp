#include "Plataforma/Compas.h"

#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

namespace zunar::pruebas {
namespace {

// All actions on the beat run in the same turn; one that another takes off the beat in that turn
// does not run, nor later; one that joins runs from the next beat on; its id is never given again.
TEST(Compas, LasAccionesLatenJuntasYLaQueSaleYaNoCorre) {
    int primera = 0, segunda = 0, tercera = 0;
    Compas::Id idSegunda = 0, idTercera = 0;
    const Compas::Id idPrimera = Compas::unirse([&] {
        ++primera;
        if (primera == 2) {
            Compas::dejar(idSegunda);
            idTercera = Compas::unirse([&] { ++tercera; });
        }
    });
    idSegunda = Compas::unirse([&] { ++segunda; });
    ASSERT_TRUE(esperarEventos([&] { return primera >= 5; }));
    Compas::dejar(idPrimera);
    Compas::dejar(idTercera);
    EXPECT_EQ(segunda, 1) << "dejada en el mismo latido, antes de su turno";
    EXPECT_EQ(tercera, primera - 2) << "unida en un latido, corre desde el siguiente";
    EXPECT_NE(idTercera, idSegunda);
    EXPECT_NE(idTercera, idPrimera);
    const int hasta = primera;
    esperarEventos([] { return false; }, std::chrono::milliseconds(60));
    EXPECT_EQ(primera, hasta) << "fuera del compás nada corre";
}

}  // namespace
}  // namespace zunar::pruebas
