// The command line judged before Qt starts: the usage, unknown switches, values, Qt's own options,
// and what a start without a display does.
#include "Plataforma/LineaDeOrdenes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zunar {
namespace {

// The display variables for one case, put back afterwards.
class PantallaDePrueba {
public:
    PantallaDePrueba(const char* display, const char* plataforma) {
        for (const char* v : kVariables) {
            const char* antes = std::getenv(v);
            antes_.emplace_back(antes ? std::optional<std::string>(antes) : std::nullopt);
            ::unsetenv(v);
        }
        if (display) ::setenv("DISPLAY", display, 1);
        if (plataforma) ::setenv("QT_QPA_PLATFORM", plataforma, 1);
    }
    ~PantallaDePrueba() {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (antes_[i])
                ::setenv(kVariables[i], antes_[i]->c_str(), 1);
            else
                ::unsetenv(kVariables[i]);
        }
    }

private:
    static constexpr const char* kVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    std::vector<std::optional<std::string>> antes_;
};

const LineaDeOrdenes kLinea{"Prog",   "uso: Prog [--ver]\n  --ver  muestra\n", {"--ver", "--seco"}, {"--valor", "--dibujar"},
                            {"--seco"}, {"--dibujar"},                          {"--todo"}};

TEST(LineaDeOrdenes, CadaCaso) {
    const struct {
        std::vector<std::string> argumentos;
        const char* display;
        const char* plataforma;
        std::optional<int> fin;
        std::string salida, errores;
        const char* plataformaDespues;
    } casos[] = {
        {{}, ":5", nullptr, std::nullopt, "", "", nullptr},
        {{"--ver", "--valor", "--nada"}, ":5", nullptr, std::nullopt, "", "", nullptr},  // a value is not judged
        {{"--help"}, nullptr, nullptr, 0, "uso: Prog [--ver]\n  --ver  muestra\n", "", nullptr},
        {{"--ver", "-h"}, ":5", nullptr, 0, "uso: Prog [--ver]\n  --ver  muestra\n", "", nullptr},
        {{"--nada"}, ":5", nullptr, 2, "", "Prog: no conozco \"--nada\"\nuso: Prog [--ver]\n", nullptr},
        {{"--VER"}, ":5", nullptr, 2, "", "Prog: no conozco \"--VER\"\nuso: Prog [--ver]\n", nullptr},
        {{"suelto"}, ":5", nullptr, 2, "", "Prog: no conozco \"suelto\"\nuso: Prog [--ver]\n", nullptr},
        {{"--valor"}, ":5", nullptr, std::nullopt, "", "", nullptr},  // no value: left to the mode
        // Unknown first: the usage line, whatever else is missing.
        {{"--nada"}, nullptr, nullptr, 2, "", "Prog: no conozco \"--nada\"\nuso: Prog [--ver]\n", nullptr},
        // Qt's own options, with one dash or two, and their values.
        {{"-platform", "offscreen", "--style", "Fusion", "-reverse"}, nullptr, nullptr, std::nullopt, "", "", nullptr},
        // Without a display.
        {{}, nullptr, nullptr, 1, "", "Prog: no hay pantalla (DISPLAY y WAYLAND_DISPLAY están vacías); Prog necesita una para mostrarse\n", nullptr},
        {{}, "", "xcb", 1, "", "Prog: no hay pantalla (DISPLAY y WAYLAND_DISPLAY están vacías); Prog necesita una para mostrarse\n", "xcb"},
        {{}, nullptr, "offscreen", std::nullopt, "", "", "offscreen"},
        {{"--platform", "minimal"}, nullptr, nullptr, std::nullopt, "", "", nullptr},
        {{"--seco"}, nullptr, nullptr, std::nullopt, "", "", nullptr},
        {{"--dibujar", "/tmp/x"}, nullptr, nullptr, std::nullopt, "", "", "offscreen"},
        {{"--dibujar", "/tmp/x"}, ":5", nullptr, std::nullopt, "", "", nullptr},  // a display is used as it is
        // Everything after it belongs to it, dashes too.
        {{"--todo", "-1", "--nada"}, ":5", nullptr, std::nullopt, "", "", nullptr},
    };
    for (const auto& c : casos) {
        std::string nombre;
        for (const auto& a : c.argumentos) nombre += a + ' ';
        SCOPED_TRACE(nombre + "DISPLAY=" + (c.display ? c.display : "(nada)"));
        const PantallaDePrueba pantalla(c.display, c.plataforma);
        std::vector<std::string> linea{"Prog"};
        linea.insert(linea.end(), c.argumentos.begin(), c.argumentos.end());
        std::vector<char*> argv;
        for (auto& a : linea) argv.push_back(a.data());
        std::ostringstream salida, errores;
        EXPECT_EQ(kLinea.revisar(static_cast<int>(argv.size()), argv.data(), salida, errores), c.fin);
        EXPECT_EQ(salida.str(), c.salida);
        EXPECT_EQ(errores.str(), c.errores);
        const char* despues = std::getenv("QT_QPA_PLATFORM");
        EXPECT_EQ(std::string(despues ? despues : "(nada)"), std::string(c.plataformaDespues ? c.plataformaDespues : "(nada)"));
    }
}

}  // namespace
}  // namespace zunar
