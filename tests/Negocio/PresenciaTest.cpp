/*
 * Checks the daily usage count, the once-a-day send that needs consent, and the request that
 * withdraws what was sent. Each test puts values in the standard preferences, moves a manual
 * clock, calls Presencia, and then reads back both the stored keys and the requests the test
 * transport recorded. A send ends on the main thread, where its outcome is stored, so a test waits
 * for it before looking at the keys. The preferences outlive a single test, which is why the
 * fixture clears the keys first.
 */
#include "Negocio/Presencia.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>

#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/RelojManual.h"
#include "apoyo/Esperas.h"
#include "apoyo/TransporteDePrueba.h"

namespace zunar {
namespace {

using namespace std::chrono_literals;

// 2026-03-10T09:00:00Z.
const auto kMartesALasNueve = std::chrono::system_clock::time_point{} + std::chrono::seconds(1773133200);

class PresenciaPrueba : public ::testing::Test {
protected:
    // With the zone at UTC, a day taken from local time and one taken from UTC agree, so the
    // expected dates hold on a machine in another zone.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        Reloj::usar(&reloj);
        for (const char* clave :
             {Presencia::claveActivo, Presencia::claveDias, Presencia::claveUltimoDiaDeUso, Presencia::claveUltimoEnvio,
              Presencia::claveEnviado, Presencia::claveInstalacion, Presencia::claveOlvidoPendiente}) {
            p().quitar(clave);
        }
    }
    // The clock is a member of the fixture, so the global pointer to it is dropped before the
    // fixture is destroyed.
    void TearDown() override { Reloj::usar(nullptr); }

    static Preferencias& p() { return Preferencias::estandar(); }
    // Waits for a started send and the record it leaves on the main thread.
    static void esperar(const std::optional<std::shared_future<void>>& tarea) {
        // An empty optional means that no send was started. A fatal failure here leaves only this
        // helper, and the calling test goes on. The future is polled with a zero wait, not blocked
        // on, so that the main thread can go on handling events meanwhile.
        ASSERT_TRUE(tarea.has_value());
        EXPECT_TRUE(pruebas::esperarEventos([&] { return tarea->wait_for(0s) == std::future_status::ready; }));
    }
    std::size_t envios() const { return red.transporte->peticiones().size(); }

    RelojManual reloj{kMartesALasNueve};
    pruebas::ConTransporteDePrueba red;
};

TEST_F(PresenciaPrueba, TresArranquesEnUnDiaCuentanUnDia) {
    for (int i = 0; i < 3; ++i) Presencia::alArrancar();
    EXPECT_EQ(p().entero(Presencia::claveDias), 1);
    EXPECT_EQ(p().texto(Presencia::claveUltimoDiaDeUso), "2026-03-10");
    // 09:00 plus 15 h is 00:00 on the 11th: midnight itself already belongs to the new day.
    reloj.fijarPared(kMartesALasNueve + 15h);  // past midnight: the hourly check counts the new day
    Presencia::alArrancar();
    EXPECT_EQ(p().entero(Presencia::claveDias), 2);
    EXPECT_EQ(envios(), 0u);  // no consent, nothing sent
}

TEST_F(PresenciaPrueba, UnDiaFuturoGuardadoDejaContarHoy) {
    // The stored day is compared for being different, not for being earlier. With an earlier-than
    // test, a date left by a clock once set wrong would stop the count until 2031.
    p().fijarTexto(Presencia::claveUltimoDiaDeUso, "2031-01-01");
    p().fijarEntero(Presencia::claveDias, 5);
    Presencia::alArrancar();
    EXPECT_EQ(p().entero(Presencia::claveDias), 6);
    EXPECT_EQ(p().texto(Presencia::claveUltimoDiaDeUso), "2026-03-10");
}

TEST_F(PresenciaPrueba, EntregadoALasNueveNoSeRepiteEseDia) {
    p().fijarBooleano(Presencia::claveActivo, true);
    esperar(Presencia::alArrancar());
    ASSERT_EQ(envios(), 1u);
    const auto peticion = red.transporte->peticiones()[0];
    EXPECT_EQ(peticion.metodo, "POST");
    EXPECT_EQ(peticion.direccion, "https://zunar.ejemplo/functions/v1/presencia");
    const auto carga = nlohmann::json::parse(*peticion.cuerpo);
    // The size is checked as well as the values, so a field added to the payload fails here.
    EXPECT_EQ(carga.size(), 4u);
    EXPECT_EQ(carga["producto"], "zunar");
    EXPECT_EQ(carga["version_app"], Informes::version());
    EXPECT_EQ(carga["version_so"], Informes::macOS());
    std::string id = Presencia::instalacion();
    // The id travels in lower case, while the stored one keeps its own spelling.
    std::transform(id.begin(), id.end(), id.begin(), ::tolower);
    EXPECT_EQ(carga["instalacion"], id);
    EXPECT_NE(Presencia::instalacion(), Informes::instalacion());
    EXPECT_EQ(p().texto(Presencia::claveUltimoEnvio), "2026-03-10");
    EXPECT_EQ(p().booleano(Presencia::claveEnviado), true);

    // 14:00 on the same day: both entry points give back an empty optional, so no send was even
    // begun.
    reloj.fijarPared(kMartesALasNueve + 5h);
    EXPECT_FALSE(Presencia::alArrancar().has_value());
    EXPECT_FALSE(Presencia::avisarSiToca().has_value());
    EXPECT_EQ(envios(), 1u);
    reloj.fijarPared(kMartesALasNueve + 24h);
    esperar(Presencia::alArrancar());
    EXPECT_EQ(envios(), 2u);
    EXPECT_EQ(p().texto(Presencia::claveUltimoEnvio), "2026-03-11");
}

TEST_F(PresenciaPrueba, Un429OUn413NoCuentanComoEntregados) {
    p().fijarBooleano(Presencia::claveActivo, true);
    // Two refusals and a case with no status at all. None of them may leave the day or the
    // delivered flag behind, because either would hold back the next try; the clock stands still,
    // so each new try falls on the same day.
    for (const std::optional<int> estado : {std::optional<int>(429), std::optional<int>(413), std::optional<int>()}) {
        red.transporte->responder(estado);
        esperar(Presencia::avisarSiToca());
        EXPECT_FALSE(p().contiene(Presencia::claveUltimoEnvio));
        EXPECT_FALSE(p().contiene(Presencia::claveEnviado));
    }
    // A scripted answer serves one request, so this one is accepted: three failures and one
    // delivery make four.
    esperar(Presencia::avisarSiToca());
    EXPECT_EQ(envios(), 4u);
    EXPECT_EQ(p().texto(Presencia::claveUltimoEnvio), "2026-03-10");
}

TEST_F(PresenciaPrueba, OlvidarAntesDeEntregarNoMandaNada) {
    // Asking for the id creates it. Nothing was delivered under it, so forgetting drops it locally
    // with no request, and the next call makes a new one.
    const std::string id = Presencia::instalacion();
    EXPECT_FALSE(Presencia::olvidarTodo().has_value());
    EXPECT_EQ(envios(), 0u);
    EXPECT_FALSE(p().contiene(Presencia::claveInstalacion));
    EXPECT_NE(Presencia::instalacion(), id);
}

TEST_F(PresenciaPrueba, ElRetiroSeRepiteHastaUn2xx) {
    p().fijarBooleano(Presencia::claveActivo, true);
    p().fijarEntero(Presencia::claveDias, 3);
    esperar(Presencia::avisarSiToca());
    // Kept now, because olvidarTodo() removes this key and the later checks need the id.
    const std::string id = *p().texto(Presencia::claveInstalacion);
    // Consent is off from here on, and the withdrawal must still go out.
    p().fijarBooleano(Presencia::claveActivo, false);

    red.transporte->responder(503);
    esperar(Presencia::olvidarTodo());
    ASSERT_EQ(envios(), 2u);
    std::string minusculas = id;
    std::transform(minusculas.begin(), minusculas.end(), minusculas.begin(), ::tolower);
    EXPECT_EQ(nlohmann::json::parse(*red.transporte->peticiones()[1].cuerpo),
              (nlohmann::json{{"instalacion", minusculas}, {"olvidar", true}}));
    // Only the id and the delivery record go; consent and counters stay.
    EXPECT_FALSE(p().contiene(Presencia::claveInstalacion));
    EXPECT_FALSE(p().contiene(Presencia::claveEnviado));
    EXPECT_FALSE(p().contiene(Presencia::claveUltimoEnvio));
    EXPECT_EQ(p().entero(Presencia::claveDias), 3);
    // The id moves to a key of its own, since a retry after the failed request has no other place
    // to read it from.
    EXPECT_EQ(p().texto(Presencia::claveOlvidoPendiente), id);

    red.transporte->responder(429);
    Presencia::alArrancar();
    EXPECT_TRUE(pruebas::esperarEventos([&] { return envios() == 3u; }));
    red.transporte->responder(204);
    Presencia::alArrancar();
    // The wait is for the key, not the request count: the request is recorded first and the key
    // goes only once the 204 has been handled.
    EXPECT_TRUE(pruebas::esperarEventos([&] { return !p().contiene(Presencia::claveOlvidoPendiente); }));
    EXPECT_EQ(envios(), 4u);
    // With nothing pending and no consent the total stays at four: the delivery, then the
    // withdrawal answered 503, 429 and 204.
    Presencia::alArrancar();
    EXPECT_EQ(envios(), 4u);
}

TEST_F(PresenciaPrueba, LaVistaPrevia) {
    std::string id = Presencia::instalacion();
    std::transform(id.begin(), id.end(), id.begin(), ::tolower);
    // The whole text is compared, so the two-space indent and the alphabetical key order count
    // too. No consent is given here: the preview does not depend on it.
    EXPECT_EQ(Presencia::loQueSeEnviaria(), "{\n  \"instalacion\": \"" + id +
                                                "\",\n  \"producto\": \"zunar\",\n  \"version_app\": \"" +
                                                Informes::version() + "\",\n  \"version_so\": \"" + Informes::macOS() +
                                                "\"\n}\n\n→ https://zunar.ejemplo/functions/v1/presencia\n"
                                                "Una vez al día. Sin IP. Se borra a los 90 días.");
}

TEST_F(PresenciaPrueba, SinServidorNoSeManda) {
    Transporte::fijarServidor("");
    p().fijarBooleano(Presencia::claveActivo, true);
    // A task is still handed back in this case; it ends with no request and no delivered day.
    esperar(Presencia::alArrancar());
    EXPECT_EQ(envios(), 0u);
    EXPECT_FALSE(p().contiene(Presencia::claveUltimoEnvio));
}

}  // namespace
}  // namespace zunar
