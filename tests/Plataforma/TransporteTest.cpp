/*
 * Checks which addresses the HTTPS transport agrees to contact and what it counts as a failure.
 * Requests go to small local test servers, and a result without `estado` means that no acceptable
 * answer came, whatever the reason.
 */
#include "Plataforma/Transporte.h"

#include <gtest/gtest.h>

#include "apoyo/ServidorHTTPDePrueba.h"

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

TEST(Transporte, HTTPSoloHaciaEstaMaquina) {
    for (const char* direccion : {"http://127.0.0.1:9/x", "http://127.8.0.1/x", "http://[::1]/x", "https://h.ejemplo/x"})
        EXPECT_TRUE(Transporte::direccionPermitida(direccion)) << direccion;
    for (const char* direccion : {"http://localhost/x", "http://10.0.0.1/x", "http://127.0.0.1.ejemplo/x",
                                  "http://u:p@127.0.0.1/x", "file:///etc/passwd", "https:///x"})
        EXPECT_FALSE(Transporte::direccionPermitida(direccion)) << direccion;
}

TEST(Transporte, CadaSaltoDeUnaRedireccionCumpleLaMismaRegla) {
    pruebas::ServidorHTTPDePrueba primero;
    pruebas::ServidorHTTPDePrueba segundo;
    segundo.responder(200, "hola");
    TransporteHTTPS https;
    Transporte::Peticion peticion;
    peticion.metodo = "GET";
    peticion.direccion = primero.base() + "a";
    primero.redirigirA(segundo.base() + "b");
    auto r = https.enviar(peticion);
    EXPECT_EQ(r.estado, 200);
    EXPECT_EQ(r.cuerpo, "hola");
    // The second server saw exactly one request, so the body came through the redirect and not
    // from the first server.
    EXPECT_EQ(segundo.pedidos(), std::vector<std::string>{"/b"});
    // Plain HTTP to another machine is never followed (the address is a documentation one).
    primero.redirigirA("http://192.0.2.1/c");
    EXPECT_FALSE(https.enviar(peticion).estado.has_value());
}

TEST(Transporte, UnCuerpoMayorQueElTopeOCortadoEsUnaFalla) {
    pruebas::ServidorHTTPDePrueba servidor;
    TransporteHTTPS https;
    Transporte::Peticion peticion;
    peticion.metodo = "GET";
    peticion.direccion = servidor.base() + "x";
    peticion.maximo = 1000;
    servidor.responder(200, std::string(1000, 'a'));
    // The limit is inclusive: 1000 bytes pass and 1001 fail.
    EXPECT_EQ(https.enviar(peticion).cuerpo.size(), 1000U);
    servidor.responder(200, std::string(1001, 'a'));
    EXPECT_FALSE(https.enviar(peticion).estado.has_value());
    // 800 bytes is under the limit, so only the cut connection can make this one fail.
    servidor.responder(200, std::string(800, 'a'), {}, true);
    EXPECT_FALSE(https.enviar(peticion).estado.has_value());
    // An HTTP error status is still an answer, so `estado` holds 404 instead of being empty.
    servidor.responder(404, "no");
    EXPECT_EQ(https.enviar(peticion).estado, 404);
}

TEST(Transporte, DireccionDelServidor) {
    // The server is shared by the whole process, so it is put back at the end. With no server set,
    // the built address is empty.
    const std::string previo = Transporte::servidor();
    Transporte::fijarServidor("");
    EXPECT_EQ(Transporte::direccionEn("functions/v1/informe"), "");
    Transporte::fijarServidor("api.zunar.ejemplo");
    EXPECT_EQ(Transporte::direccionEn("functions/v1/informe"), "https://api.zunar.ejemplo/functions/v1/informe");
    Transporte::fijarServidor(previo);
}

}  // namespace
}  // namespace zunar
