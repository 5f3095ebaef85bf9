// The built program's language: the one picked in the settings, else the system's when it is one of
// the interface's, else English; read from the settings window's title on a private X server.
#include "Negocio/Almacen/Almacen.h"
#include "apoyo/Esperas.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/ServidorX.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <optional>
#include <string>

namespace zunar {
namespace {

using pruebas::esperarEventos;

TEST(IdiomaXvfb, ElElegidoElDelSistemaOIngles) {
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) GTEST_SKIP() << "sin xwininfo";
    pruebas::ServidorX x;
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    struct Caso {
        const char* lang;
        std::optional<std::string> elegido;
        const char* titulo;
    };
    const Caso casos[] = {
        {"de_DE.UTF-8", std::nullopt, "Zunar-Einstellungen"},
        {"de_DE.UTF-8", "ja", "Zunar の設定"},
        {"fr_FR.UTF-8", std::nullopt, "Zunar Settings"},
        {"pt_BR.UTF-8", std::nullopt, "Ajustes do Zunar"},
        {"fr_FR.UTF-8", "es", "Ajustes de Zunar"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.lang) + " / " + c.elegido.value_or("-"));
        pruebas::ProgramaEnX zunar(x);
        // The language as a desktop session gives it: LANG alone.
        zunar.variables = {{QStringLiteral("LANGUAGE"), QString()},
                           {QStringLiteral("LC_ALL"), QString()},
                           {QStringLiteral("LC_MESSAGES"), QString()},
                           {QStringLiteral("LANG"), QString::fromUtf8(c.lang)}};
        zunar.preparar([&](Almacen& a) { a.fijarIdioma(c.elegido); });
        ASSERT_TRUE(zunar.lanzar({QStringLiteral("--ajustes")}));
        EXPECT_TRUE(esperarEventos([&] { return x.ventanas(QString::fromUtf8(c.titulo)).size() == 1; },
                                   std::chrono::seconds(30)))
            << zunar.leer().toStdString();
        EXPECT_TRUE(zunar.terminar());
    }
}

}  // namespace
}  // namespace zunar
