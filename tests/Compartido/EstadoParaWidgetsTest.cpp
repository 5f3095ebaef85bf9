// The widget state as both programs read it: keys, defaults, optionals and the date.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "Compartido/EstadoParaWidgets.h"

namespace zunar::pruebas {
namespace {

using E = EstadoParaWidgets;
using Json = nlohmann::ordered_json;

// Keys come back in the order they stand in the text, because ordered_json keeps it. Comparing the
// list therefore checks the written order too, not just which keys are there.
std::vector<std::string> claves(const Json& j) {
    std::vector<std::string> r;
    for (const auto& [k, v] : j.items()) r.push_back(k);
    return r;
}

// Sets the three optionals and picks values that are hard to carry: escaped quotes, accents, a
// negative fraction in the curve and a date with microseconds. The other tests start from this
// state and change one thing at a time.
E completo() {
    E e;
    e.perfil = "Voz";
    e.razon = "Teams suena";
    e.curva = {1.5, -2.25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12};
    e.prendido = false;
    e.automatico = false;
    e.salida = "Audífonos \"USB\"";
    e.salidaMedida = true;
    e.cuartoAhora = 3.1;
    e.cuartoAntes = 9.4;
    e.medidoHace = "Medido hoy · 3 posiciones";
    e.salidasSinMedir = 2;
    e.perfiles = {{"musica", "Música", std::vector<double>(13, 1.0), true}};
    e.apps = {{"exec:mpv", "mpv", 0.25, true, false}};
    e.dejaCambiar = true;
    // The largest value that fits in 32 bits. The table further down adds one, 4294967296, and
    // expects a refusal.
    e.acento = 0xFFFFFFFFu;
    e.idioma = "pt-BR";
    e.cuando = E::desde2001(789012345.123456);
    return e;
}

TEST(EstadoParaWidgetsPrueba, ElEstadoPorOmision) {
    const E e;
    const auto texto = e.aJson();
    ASSERT_TRUE(texto.has_value());
    EXPECT_EQ(texto->find('\n'), std::string::npos);  // compact
    EXPECT_EQ(texto->find(": "), std::string::npos);
    const auto j = Json::parse(*texto);
    // An optional without a value leaves its key out instead of writing null, so there are 14 keys
    // here against 17 in the full state.
    EXPECT_EQ(claves(j), (std::vector<std::string>{"perfil", "razon", "curva", "prendido", "automatico", "salida",
                                                   "salidaMedida", "medidoHace", "salidasSinMedir", "perfiles", "apps",
                                                   "dejaCambiar", "acento", "cuando"}));
    EXPECT_EQ(j["perfil"], "Música");
    EXPECT_EQ(j["curva"], Json(std::vector<double>(13, 0.0)));
    EXPECT_EQ(j["prendido"], true);
    EXPECT_EQ(j["automatico"], true);
    EXPECT_EQ(j["dejaCambiar"], false);
    // The type is checked apart from the value because a JSON 6087834.0 would compare equal to
    // 6087834.
    EXPECT_TRUE(j["acento"].is_number_integer());
    EXPECT_EQ(j["acento"], 6087834);
    EXPECT_TRUE(j["salidasSinMedir"].is_number_integer());
    // Dates travel as seconds since the start of 2001 in UTC, which is 978307200 seconds after the
    // Unix epoch.
    const double ahora2001 =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() - 978307200.0;
    // The default date is taken when the state is built, a little before this clock reading, hence
    // the margin of five seconds.
    EXPECT_NEAR(j["cuando"].get<double>(), ahora2001, 5.0);
}

TEST(EstadoParaWidgetsPrueba, IdaYVueltaConTodosLosCampos) {
    const E e = completo();
    const auto texto = e.aJson();
    ASSERT_TRUE(texto.has_value());
    const auto j = Json::parse(*texto);
    EXPECT_EQ(claves(j), (std::vector<std::string>{"perfil", "razon", "curva", "prendido", "automatico", "salida",
                                                   "salidaMedida", "cuartoAhora", "cuartoAntes", "medidoHace",
                                                   "salidasSinMedir", "perfiles", "apps", "dejaCambiar", "acento",
                                                   "idioma", "cuando"}));
    EXPECT_EQ(claves(j["perfiles"][0]), (std::vector<std::string>{"id", "nombre", "curva", "puesto"}));
    EXPECT_EQ(claves(j["apps"][0]), (std::vector<std::string>{"id", "nombre", "nivel", "silenciada", "suena"}));

    E leido = E::desdeJson(*texto);
    // Sub-millisecond precision survives the seconds since 2001.
    EXPECT_LT(std::abs(std::chrono::duration<double>(leido.cuando - e.cuando).count()), 1e-6);
    // At this size neighbouring doubles are about 0.00000012 s apart, so a microsecond leaves room
    // for a few rounding steps.
    EXPECT_NEAR(E::segundosDesde2001(leido.cuando), 789012345.123456, 1e-6);
    // The date may lose its last clock ticks on the way through a double. It was checked above
    // with a margin, so it is evened out here to let the exact comparison cover the other fields.
    leido.cuando = e.cuando;
    EXPECT_EQ(leido, e);
}

TEST(EstadoParaWidgetsPrueba, LoQueSeLeeYLoQueNo) {
    // Starts from a state that reads well, so a refusal in the table can only come from the one
    // change its row makes.
    auto base = Json::parse(*completo().aJson());
    struct Caso {
        const char* que;
        std::function<void(Json&)> cambiar;
        bool legible;
        bool conOpcionales;
    };
    // An optional may be missing or null and both read as no value, and an unknown key is ignored.
    // A required key that is missing, or a value of the wrong type or range, makes the whole text
    // unreadable; a boolean written as 1 is not converted.
    const Caso casos[] = {
        {"tal cual", [](Json&) {}, true, true},
        {"sin opcionales",
         [](Json& j) {
             j.erase("cuartoAhora");
             j.erase("cuartoAntes");
             j.erase("idioma");
         },
         true, false},
        {"opcionales nulos",
         [](Json& j) {
             j["cuartoAhora"] = nullptr;
             j["cuartoAntes"] = nullptr;
             j["idioma"] = nullptr;
         },
         true, false},
        {"una clave de más", [](Json& j) { j["nueva"] = {1, 2}; }, true, true},
        {"sin automatico", [](Json& j) { j.erase("automatico"); }, false, false},
        {"prendido como número", [](Json& j) { j["prendido"] = 1; }, false, false},
        {"acento negativo", [](Json& j) { j["acento"] = -1; }, false, false},
        {"acento de más de 32 bits", [](Json& j) { j["acento"] = 4294967296ULL; }, false, false},
        {"salidasSinMedir con fracción", [](Json& j) { j["salidasSinMedir"] = 1.5; }, false, false},
        {"una app sin suena", [](Json& j) { j["apps"][0].erase("suena"); }, false, false},
        {"idioma como número", [](Json& j) { j["idioma"] = 3; }, false, false},
        {"una lista", [](Json& j) { j = Json::array(); }, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Each row changes its own copy, so no change reaches the next one.
        Json j = base;
        c.cambiar(j);
        if (!c.legible) {
            EXPECT_THROW(E::desdeJson(j.dump()), E::Ilegible);
            continue;
        }
        const E e = E::desdeJson(j.dump());
        EXPECT_EQ(e.cuartoAhora.has_value(), c.conOpcionales);
        EXPECT_EQ(e.cuartoAntes.has_value(), c.conOpcionales);
        EXPECT_EQ(e.idioma.has_value(), c.conOpcionales);
        // The default is true, so false shows that the value came from the text.
        EXPECT_EQ(e.automatico, false);
    }
    // Text that is not JSON at all must surface as the same exception, not as the parser's own
    // type.
    EXPECT_THROW(E::desdeJson("{no es json"), E::Ilegible);
}

TEST(EstadoParaWidgetsPrueba, UnNumeroQueNoEsFinitoNoSeEscribe) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // JSON has no form for NaN or infinity. One such number, even inside a profile or an app, must
    // leave the whole state without text.
    const std::function<void(E&)> casos[] = {
        [&](E& e) { e.curva[3] = nan; },
        [&](E& e) { e.cuartoAhora = inf; },
        [&](E& e) { e.cuartoAntes = -inf; },
        [&](E& e) { e.perfiles[0].curva[0] = nan; },
        [&](E& e) { e.apps[0].nivel = inf; },
    };
    for (const auto& cambiar : casos) {
        E e = completo();
        cambiar(e);
        EXPECT_FALSE(e.aJson().has_value());
    }
}

}  // namespace
}  // namespace zunar::pruebas
