// The room card: its one button and the jump it asks for.
#include "Pantallas/Autoajuste/ModuloCuarto.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "SistemaDeDiseno/EqBoton.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

TEST(ModuloCuartoPrueba, ElBotonSigueALaMedicionDeLaSalida) {
    struct Caso {
        bool medido;
        const char* texto;
        bool alResultado;
        bool aMedir;
    };
    const Caso casos[] = {{true, "Ver la medición", true, false}, {false, "Medir el cuarto", false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
        facade->fijarMedidoALaFuerza(c.medido);
        ASSERT_EQ(facade->medicionDeLaSalida().has_value(), c.medido);
        ModuloCuarto tarjeta(*facade, true, true);
        EXPECT_TRUE(tarjeta.compacto());
        auto* boton = tarjeta.findChild<EqBoton*>("botonDelCuarto");
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->campos().titulo, QString::fromUtf8(c.texto));
        boton->click();
        EXPECT_EQ(facade->irAlResultado(), c.alResultado);
        EXPECT_EQ(facade->irAMedir(), c.aMedir);
    }
}

TEST(ModuloCuartoPrueba, SinBotonesNoHayBoton) {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    ModuloCuarto tarjeta(*facade, false, true);
    EXPECT_EQ(tarjeta.findChild<EqBoton*>("botonDelCuarto"), nullptr);
}

}  // namespace
}  // namespace zunar
