#include "Plataforma/Transporte.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

TEST(Transporte, SoloHTTPS) {
    TransporteHTTPS https;
    for (const char* direccion : {"http://zunar.ejemplo/x", "ftp://zunar.ejemplo/x", "", "https://", "zunar.ejemplo"}) {
        Transporte::Peticion peticion;
        peticion.direccion = direccion;
        EXPECT_FALSE(https.enviar(peticion).estado.has_value()) << direccion;
    }
}

TEST(Transporte, DireccionDelServidor) {
    const std::string previo = Transporte::servidor();
    Transporte::fijarServidor("");
    EXPECT_EQ(Transporte::direccionEn("functions/v1/informe"), "");
    Transporte::fijarServidor("api.zunar.ejemplo");
    EXPECT_EQ(Transporte::direccionEn("functions/v1/informe"), "https://api.zunar.ejemplo/functions/v1/informe");
    Transporte::fijarServidor(previo);
}

}  // namespace
}  // namespace zunar
