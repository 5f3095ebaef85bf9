// Meeting applications: the list from the built-in table, the user's lists and the launch switch,
// and making an application count or not.
#include "Negocio/ContadorDeGuardados.h"

namespace zunar::pruebas {
namespace {

using Lista = std::vector<std::string>;
using Propiedad = Almacen::Propiedad;

// The built-in meeting applications (the call applications) in plain string order.
const Lista kDeFabrica = {
    "discord", "element-desktop", "jitsi-meet",       "signal-desktop", "skypeforlinux", "slack",
    "teams",   "teams-for-linux", "telegram-desktop", "webex",          "zoom",
};

// Takes its first list by value, so kDeFabrica stays whole. Order and repeats are kept, which the
// rows with a doubled application rely on.
Lista mas(Lista a, const Lista& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Works on a copy too. std::erase drops each element equal to the text and compares exactly, so
// the expected lists name "discord" in lower case even in the row that removes "DISCORD".
Lista sin(Lista a, const std::string& quitar) {
    std::erase(a, quitar);
    return a;
}

class AlmacenReunionesPrueba : public EntornoConCuentas {
protected:
    // The arguments are fixed before the store is opened, so no real command line of the test
    // program can add an application. The counters are zeroed last, so that a test counts just its
    // own saves and notifications.
    void SetUp() override {
        EntornoConCuentas::SetUp();
        Almacen::fijarArgumentos(Lista{"Zunar"});
        abrirYContar();
        ponerACero();
    }
    // The arguments are set through a static call and would outlive this fixture, so they are
    // given back before the base class tears down.
    void TearDown() override {
        Almacen::fijarArgumentos(std::nullopt);
        EntornoConCuentas::TearDown();
    }
};

// The expected list is the built-in table, then the user's additions, then the application of the
// launch switch, with the removed ones filtered out of all three parts. The comparison is by
// position, so order and repeats matter. For example, the extra "com.example.extra" with
// "--reunion com.example.cita" gives the 11 built-in names followed by those two, in that order.
TEST_F(AlmacenReunionesPrueba, LaListaSaleDeLaTablaDelUsuarioYDeLaLinea) {
    const struct {
        const char* caso;
        Lista extra, quitadas, argumentos;
        Lista lista;
    } casos[] = {
        {"solo la tabla", {}, {}, {"Zunar"}, kDeFabrica},
        {"una añadida va tras la tabla", {"com.example.cita"}, {}, {"Zunar"}, mas(kDeFabrica, {"com.example.cita"})},
        {"las añadidas en su orden, repetidas incluso",
         {"b.cita", "a.cita", "b.cita"},
         {},
         {"Zunar"},
         mas(kDeFabrica, {"b.cita", "a.cita", "b.cita"})},
        {"una quitada", {}, {"discord"}, {"Zunar"}, sin(kDeFabrica, "discord")},
        {"una quitada con otras mayúsculas", {}, {"DISCORD"}, {"Zunar"}, sin(kDeFabrica, "discord")},
        {"quitar también filtra las añadidas", {"com.example.Cita"}, {"com.EXAMPLE.cita"}, {"Zunar"}, kDeFabrica},
        {"la de la línea va al final",
         {"com.example.extra"},
         {},
         {"Zunar", "--reunion", "com.example.cita"},
         mas(kDeFabrica, {"com.example.extra", "com.example.cita"})},
        {"--reunion al final no añade nada", {}, {}, {"Zunar", "--ventana", "--reunion"}, kDeFabrica},
        {"solo cuenta el primer --reunion",
         {},
         {},
         {"Zunar", "--reunion", "a.cita", "--reunion", "b.cita"},
         mas(kDeFabrica, {"a.cita"})},
        {"lo que sigue a --reunion, sea lo que sea",
         {},
         {},
         {"Zunar", "--reunion", "--ventana"},
         mas(kDeFabrica, {"--ventana"})},
        {"--reunion distingue mayúsculas", {}, {}, {"Zunar", "--Reunion", "a.cita", "--reunion=b.cita"}, kDeFabrica},
        {"la de la línea también se filtra",
         {},
         {"com.example.CITA"},
         {"Zunar", "--reunion", "com.example.cita"},
         kDeFabrica},
        {"una de fábrica en la línea sale dos veces",
         {},
         {},
         {"Zunar", "--reunion", "zoom"},
         mas(kDeFabrica, {"zoom"})},
        {"un identificador vacío no cuenta", {}, {}, {"Zunar", "--reunion", ""}, kDeFabrica},
    };
    // One store serves all the rows. Each row sets the arguments and both lists, empty ones
    // included, so nothing is left over from the row before.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Almacen::fijarArgumentos(c.argumentos);
        almacen->fijarReunionesExtra(c.extra);
        almacen->fijarReunionesQuitadas(c.quitadas);
        EXPECT_EQ(almacen->appsDeReunion(), c.lista);
    }
}

TEST_F(AlmacenReunionesPrueba, LaLineaSeLeeUnaVezYNoSeGuarda) {
    Almacen::fijarArgumentos(Lista{"Zunar", "--reunion", "com.example.cita"});
    EXPECT_EQ(Almacen::deLaLinea(), Lista{"com.example.cita"});
    // Asking a second time gives the same answer, so reading the switch does not use it up.
    EXPECT_EQ(Almacen::deLaLinea(), Lista{"com.example.cita"});
    EXPECT_EQ(almacen->appsDeReunion().back(), "com.example.cita");
    EXPECT_TRUE(almacen->reunionesExtra().empty());
    // An application from the launch switch shows up in appsDeReunion() but stays out of the
    // user's additions, and listing it causes no save.
    EXPECT_EQ(guardados(), 0u);

    // The test program itself was started without the switch.
    Almacen::fijarArgumentos(std::nullopt);
    EXPECT_EQ(Almacen::deLaLinea(), Lista{});
}

// Matching ignores case, but what gets stored is the caller's spelling: turning off "DISCORD"
// stores "DISCORD". A built-in application is recorded by its presence in the removed list and
// another one by its presence in the added list, so the same call touches different lists
// depending on the application.
TEST_F(AlmacenReunionesPrueba, ContarONoContarUnaAplicacion) {
    const struct {
        const char* caso;
        Lista extra, quitadas;
        std::string paquete;
        bool cuenta;
        Lista extraDespues, quitadasDespues;
        // Saves expected from the one call. The rows have 3 where the identifier ends up appended
        // to a list and 2 where it is merely taken out or was not there. Counting "zoom", which
        // already counts, gives 2 although neither list changes.
        std::size_t guardados;
    } casos[] = {
        {"quitar una de fábrica", {}, {}, "discord", false, {}, {"discord"}, 3},
        {"quitar una de fábrica, en mayúsculas", {}, {}, "DISCORD", false, {}, {"DISCORD"}, 3},
        {"volver a contar una de fábrica quitada", {"a.cita"}, {"discord"}, "DISCORD", true, {"a.cita"}, {}, 2},
        {"contar una de fábrica que ya cuenta", {}, {}, "zoom", true, {}, {}, 2},
        {"contar una nueva", {}, {}, "com.example.cita", true, {"com.example.cita"}, {}, 3},
        {"dejar de contar una añadida",
         {"a.cita", "com.example.cita"},
         {},
         "com.example.CITA",
         false,
         {"a.cita"},
         {},
         2},
        {"contar otra vez una añadida la pasa al final, en la letra de quien llama",
         {"com.example.Cita", "a.cita"},
         {},
         "com.example.cita",
         true,
         {"a.cita", "com.example.cita"},
         {},
         3},
        {"quitar una de fábrica quitada dos veces la deja una", {}, {"zoom", "ZOOM"}, "zoom", false, {}, {"zoom"}, 3},
        {"una que no es de fábrica nunca va a quitadas",
         {},
         {"com.example.cita"},
         "com.example.cita",
         false,
         {},
         {},
         2},
        {"una de fábrica nunca va a añadidas", {"zoom"}, {}, "zoom", true, {}, {}, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        almacen->fijarReunionesExtra(c.extra);
        almacen->fijarReunionesQuitadas(c.quitadas);
        // The two setters above save as well, so the count starts again here and covers
        // contarComoReunion alone.
        ponerACero();
        almacen->contarComoReunion(c.paquete, c.cuenta);
        EXPECT_EQ(almacen->reunionesExtra(), c.extraDespues);
        EXPECT_EQ(almacen->reunionesQuitadas(), c.quitadasDespues);
        EXPECT_EQ(guardados(), c.guardados);
        // The saved document must agree with the lists in memory. A list that ends up empty is
        // compared with an empty array, not with a missing key.
        EXPECT_EQ(documentoGuardado()["reunionesExtra"], Json(c.extraDespues));
        EXPECT_EQ(documentoGuardado()["reunionesQuitadas"], Json(c.quitadasDespues));
    }
}

// Follows the switch through to the resulting list, there and back: one built-in application goes
// off and one new one comes on, then both are undone and the list is the plain table again.
TEST_F(AlmacenReunionesPrueba, LaListaSigueAlInterruptorDeCadaAplicacion) {
    almacen->contarComoReunion("discord", false);
    almacen->contarComoReunion("com.example.cita", true);
    EXPECT_EQ(almacen->appsDeReunion(), mas(sin(kDeFabrica, "discord"), {"com.example.cita"}));
    // Each of the two calls saves several times, as the table of the previous test shows, yet each
    // property notifies once, because the other writes leave their list as it was.
    EXPECT_EQ(avisosDe(Propiedad::reunionesQuitadas), 1);
    EXPECT_EQ(avisosDe(Propiedad::reunionesExtra), 1);

    // Undoing must leave both lists empty. A leftover entry would keep affecting the list later,
    // even if today's result looked right.
    almacen->contarComoReunion("discord", true);
    almacen->contarComoReunion("com.example.cita", false);
    EXPECT_EQ(almacen->appsDeReunion(), kDeFabrica);
    EXPECT_TRUE(almacen->reunionesExtra().empty());
    EXPECT_TRUE(almacen->reunionesQuitadas().empty());
}

}  // namespace
}  // namespace zunar::pruebas
