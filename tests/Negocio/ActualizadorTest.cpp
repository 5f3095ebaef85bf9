/*
 * Runs update checks against a hand-moved clock and a test transport, so days pass at once and the
 * answers are chosen by the test. A typical test queues an answer, starts a check with
 * buscarAhora, waits for its future while events run, then reads the result, version and link from
 * the controller. The clock and the version address are global, so the fixture sets them before
 * each test and clears them afterwards. The last test covers the shared updater, which takes its
 * setting from the shared store.
 */
#include "Negocio/Actualizador.h"

#include <gtest/gtest.h>

#include "Negocio/Almacen/Almacen.h"
#include "Plataforma/RelojManual.h"
#include "apoyo/Esperas.h"
#include "apoyo/TransporteDePrueba.h"

namespace zunar {
namespace {

using namespace std::chrono_literals;

class ActualizadorPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        // The global clock keeps a pointer to this fixture's member, so TearDown must withdraw it
        // before the fixture is destroyed.
        Reloj::usar(&reloj);
        Transporte::fijarFuenteDeVersiones("https://zunar.ejemplo/version.json");
    }
    void TearDown() override {
        Transporte::fijarFuenteDeVersiones("");
        Reloj::usar(nullptr);
    }
    // Counts from the start of the test, since each test gets a new fixture and transport.
    std::size_t consultas() const { return red.transporte->peticiones().size(); }
    static void esperar(const std::optional<std::shared_future<void>>& tarea) {
        // Guards the dereference below. A failed ASSERT leaves only this function, and the calling
        // test goes on.
        ASSERT_TRUE(tarea.has_value());
        // A zero wait only polls the future, so events can run between polls; blocking on it could
        // hold up the very events that complete the check.
        EXPECT_TRUE(pruebas::esperarEventos([&] { return tarea->wait_for(0s) == std::future_status::ready; }));
    }

    RelojManual reloj;
    pruebas::ConTransporteDePrueba red;
};

TEST_F(ActualizadorPrueba, LaBusquedaAutomaticaSigueAlAlmacen) {
    ControladorDeActualizaciones apagado(false);
    EXPECT_FALSE(apagado.buscaAutomaticamente());
    // Three days would be enough for several automatic checks, yet none is made.
    reloj.avanzar(std::chrono::duration_cast<Reloj::Duracion>(72h));
    EXPECT_EQ(consultas(), 0u);

    // With automatic checks on, the first request comes without moving the clock and the second
    // after 24 hours. The other controller stays off, so both requests belong to this one.
    ControladorDeActualizaciones prendido(true);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return consultas() == 1u; }));
    reloj.avanzar(std::chrono::duration_cast<Reloj::Duracion>(24h));
    EXPECT_TRUE(pruebas::esperarEventos([&] { return consultas() == 2u; }));
    EXPECT_EQ(red.transporte->peticiones()[0].metodo, "GET");
    EXPECT_EQ(red.transporte->peticiones()[0].direccion, "https://zunar.ejemplo/version.json");
    prendido.fijarBuscaAutomaticamente(false);
    // Two more daily checks would fit in these 48 hours, so a count still at two shows that the
    // timer stopped.
    reloj.avanzar(std::chrono::duration_cast<Reloj::Duracion>(48h));
    EXPECT_EQ(consultas(), 2u);
}

TEST_F(ActualizadorPrueba, UnaFuenteFalsaAnunciaLaNueve) {
    ControladorDeActualizaciones controlador(false);
    QStringList aviso;
    QObject::connect(&controlador, &ControladorDeActualizaciones::versionNuevaCambio,
                     [&](const QString& version) { aviso.push_back(version); });
    red.transporte->responder(200, R"({"version": "9.9.9"})");
    esperar(controlador.buscarAhora());  // the manual check works with automatic checks off
    EXPECT_EQ(controlador.versionNueva(), "9.9.9");
    // ASSERT, because the next line indexes the list.
    ASSERT_EQ(aviso.count(), 1);
    EXPECT_EQ(aviso[0], "9.9.9");
    // The same answer again is no change; an older or broken one changes nothing.
    for (const char* cuerpo : {R"({"version": "9.9.9"})", R"({"version": "0.0.1"})", "no es json", R"({"v": 1})"}) {
        red.transporte->responder(200, cuerpo);
        esperar(controlador.buscarAhora());
    }
    // The body offers a higher version than the known one, but the 404 status keeps it from being
    // taken.
    red.transporte->responder(404, R"({"version": "10.0.0"})");
    esperar(controlador.buscarAhora());
    EXPECT_EQ(controlador.versionNueva(), "9.9.9");
    EXPECT_EQ(aviso.count(), 1);
}

// Every check ends in a result the settings can say: up to date, a newer version (with the
// address its document gives, https only), or why it could not check.
TEST_F(ActualizadorPrueba, CadaBusquedaTerminaEnUnResultado) {
    using R = ControladorDeActualizaciones::Resultado;
    ControladorDeActualizaciones controlador(false);
    EXPECT_EQ(controlador.resultado(), R::ninguno);
    int avisos = 0;
    QObject::connect(&controlador, &ControladorDeActualizaciones::resultadoCambio, [&] { ++avisos; });
    struct Caso {
        // No value means that no answer arrives at all, which must end in sinRespuesta rather than
        // conError.
        std::optional<int> estado;
        const char* cuerpo;
        R resultado;
    };
    for (const Caso& c : {Caso{200, R"({"version": "0.0.1"})", R::alDia}, Caso{std::nullopt, "", R::sinRespuesta},
                          Caso{404, "", R::conError}, Caso{200, "<html>", R::ilegible},
                          Caso{200, R"({"version": "9.9.9", "enlace": "https://zunar.ejemplo/9"})", R::nueva}}) {
        red.transporte->responder(c.estado, c.cuerpo);
        // Taken before each check, so that the two signals are counted per case and not in total.
        const int antes = avisos;
        esperar(controlador.buscarAhora());
        EXPECT_EQ(controlador.resultado(), c.resultado) << c.cuerpo;
        EXPECT_EQ(avisos, antes + 2);  // its start and its end
    }
    // The newer version is the last case of the loop, so its link is still the current one here.
    EXPECT_EQ(controlador.enlace(), "https://zunar.ejemplo/9");
    red.transporte->responder(404, "");
    esperar(controlador.buscarAhora());
    EXPECT_EQ(controlador.estadoDelError(), 404);
    EXPECT_EQ(controlador.versionNueva(), "9.9.9");  // still known after a failed check
    // A new controller, so the https link kept by the first one cannot affect the result.
    ControladorDeActualizaciones otro(false);
    red.transporte->responder(200, R"({"version": "9.9.9", "enlace": "http://zunar.ejemplo/9"})");
    esperar(otro.buscarAhora());
    EXPECT_EQ(otro.resultado(), R::nueva);
    EXPECT_TRUE(otro.enlace().empty());  // not https: not offered
}

TEST_F(ActualizadorPrueba, SinDireccionNoSeBusca) {
    Transporte::fijarFuenteDeVersiones("");
    // Even with automatic checks on, construction sends nothing, and a manual check returns no
    // future.
    ControladorDeActualizaciones controlador(true);
    EXPECT_FALSE(controlador.buscarAhora().has_value());
    EXPECT_EQ(consultas(), 0u);
}

TEST(Actualizador, ComparaVersiones) {
    EXPECT_TRUE(ControladorDeActualizaciones::esMasNueva("9.9.9", "0.1.0"));
    EXPECT_TRUE(ControladorDeActualizaciones::esMasNueva("0.1.1", "0.1.0"));
    // Parts compare as numbers: 10 is greater than 9, although as text "0.10" would sort before
    // "0.9.9".
    EXPECT_TRUE(ControladorDeActualizaciones::esMasNueva("0.10", "0.9.9"));
    // A missing part counts as zero, so 0.1 equals 0.1.0 and is not newer.
    EXPECT_FALSE(ControladorDeActualizaciones::esMasNueva("0.1", "0.1.0"));
    EXPECT_FALSE(ControladorDeActualizaciones::esMasNueva("0.0.9", "0.1.0"));
    EXPECT_FALSE(ControladorDeActualizaciones::esMasNueva("", "0.1.0"));
}

}  // namespace
}  // namespace zunar

namespace zunar {
namespace {

// The one updater takes its automatic setting from the store when it is created.
TEST_F(ActualizadorPrueba, ElCompartidoLeeElAlmacen) {
    // Must come before the first call to Actualizador::compartido, because the setting is read
    // only when that instance is created.
    Almacen::compartido().fijarBuscarActualizaciones(false);
    Actualizador& actualizador = Actualizador::compartido();
    EXPECT_EQ(&actualizador, &Actualizador::compartido());
    EXPECT_FALSE(actualizador.controlador().buscaAutomaticamente());
    EXPECT_EQ(consultas(), 0u);
    // The store outlives this test, so the setting is turned on again for whatever runs later.
    Almacen::compartido().fijarBuscarActualizaciones(true);
}

}  // namespace
}  // namespace zunar
