// The scenario self-test: in this process on its own store, and through the built program.
#include "Herramientas/Pruebas.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apoyo/RutasDePrueba.h"

namespace {

// Splits on newlines. The newline that ends the text adds no empty element, so sixteen printed
// lines give sixteen entries, and an empty text gives an empty list, which the table of cases
// further down relies on.
std::vector<std::string> lineasDeLaPrueba(const std::string& texto) {
    std::vector<std::string> lineas;
    std::istringstream s(texto);
    for (std::string l; std::getline(s, l);) lineas.push_back(l);
    return lineas;
}

// googletest keeps one stdout capture at a time, so the capture is opened and closed inside the
// call. What siSePidieron returned goes out through pedido, and the printed lines are the result.
std::vector<std::string> probarEnEsteProceso(const std::vector<std::string>& argumentos, bool* pedido = nullptr) {
    testing::internal::CaptureStdout();
    const bool hubo = zunar::Pruebas::siSePidieron(argumentos);
    if (pedido != nullptr) *pedido = hubo;
    return lineasDeLaPrueba(testing::internal::GetCapturedStdout());
}

// Every file under the settings folders with its contents.
std::map<std::string, std::string> ajustesDeLaPrueba() {
    std::map<std::string, std::string> archivos;
    // The two folders may overlap. The map is keyed by path, so a file reached twice under the
    // same path is still one entry.
    for (const char* variable : {"XDG_CONFIG_HOME", "HOME"}) {
        const char* carpeta = std::getenv(variable);
        // getenv gives null for an unset variable, so that is tested before a path is built from
        // it.
        if (carpeta == nullptr || !std::filesystem::exists(carpeta)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta)) {
            if (!e.is_regular_file()) continue;
            std::ifstream f(e.path(), std::ios::binary);
            archivos[e.path().string()] =
                std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        }
    }
    return archivos;
}

// With 0 as the last position allowed, rfind can match at the very start or not at all, which
// makes it a prefix test.
bool empiezaCon(const std::string& texto, const std::string& inicio) { return texto.rfind(inicio, 0) == 0; }

}  // namespace

TEST(Pruebas, LaOficinaPasaCadaPasoSinTocarLosAjustesDelUsuario) {
    const auto antes = ajustesDeLaPrueba();
    bool pedido = false;
    const auto l = probarEnEsteProceso({"Zunar", "--probar", "oficina"}, &pedido);
    EXPECT_TRUE(pedido);
    EXPECT_EQ(ajustesDeLaPrueba(), antes);
    std::string todo;
    for (const auto& x : l) todo += x + "\n";
    // An ASSERT, because the lines below index up to l[15].
    ASSERT_EQ(l.size(), 16u) << todo;
    EXPECT_EQ(l[0], "— antes de guardar");
    EXPECT_TRUE(empiezaCon(l[1], "   global=")) << l[1];
    // The figures after "global=" are not pinned. What counts is which groups have a source and
    // that the state is marked as edited.
    EXPECT_NE(l[1].find(" · grupos=[Izq=a mano Der=Película] · editado=true"), std::string::npos) << l[1];
    EXPECT_EQ(l[2], "✓ editado = true (el botón Guardar sale)");
    EXPECT_EQ(l[3], "✓ guardado con 2 curva(s) por grupo: derecho, izquierdo");
    EXPECT_EQ(l[4], "✓ el derecho se guardó como COPIA de la curva de Película");
    EXPECT_EQ(l[5], "— estado tirado");
    EXPECT_NE(l[6].find(" · grupos=[] · "), std::string::npos) << l[6];
    EXPECT_EQ(l[7], "— después de volver a poner Oficina");
    EXPECT_TRUE(empiezaCon(l[8], "   global=")) << l[8];
    EXPECT_EQ(l[9], "✓ las tres curvas volvieron idénticas");
    EXPECT_EQ(l[10], "✓ recién cargado NO está editado (sin botón Guardar)");
    EXPECT_EQ(l[11], "✓ al tocar un lado vuelve a estar editado");
    EXPECT_EQ(l[12], "— después de poner Música (un preset sin juego)");
    EXPECT_TRUE(empiezaCon(l[13], "   global=")) << l[13];
    EXPECT_EQ(l[14], "✓ los grupos se soltaron, como se decidió");
    EXPECT_EQ(l[15], "— preset de prueba borrado");
    EXPECT_EQ(todo.find("✗"), std::string::npos);
}

TEST(Pruebas, UnGuardadoSinCurvasPorGrupoParaLaOficinaAhi) {
    const auto antes = ajustesDeLaPrueba();
    // The hook is shared state that outlives the test, so it is cleared before the first check,
    // where an ASSERT could leave the function.
    zunar::Pruebas::trasGuardar() = [](zunar::Almacen::Preset& p) { p.curvasPorGrupo.reset(); };
    const auto l = probarEnEsteProceso({"Zunar", "--probar", "oficina"});
    zunar::Pruebas::trasGuardar() = nullptr;
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), "✗ el preset se guardó SIN curvas por grupo");
    // The three lines of a good run come first and the failure takes the place of the fourth.
    // Nothing follows it, so the scenario stops at its first failed step.
    EXPECT_EQ(l.size(), 4u);
    EXPECT_EQ(ajustesDeLaPrueba(), antes);
}

TEST(Pruebas, SoloOficinaEsUnaPruebaYSinNombreNoHayPrueba) {
    // The word right after the first switch is the name, compared with its capitals: "--probar
    // --probar oficina" asks for a test called "--probar".
    const struct {
        std::vector<std::string> argumentos;
        bool pedido;
        std::vector<std::string> lineas;
    } casos[] = {
        {{"Zunar"}, false, {}},
        {{"Zunar", "--probar"}, false, {}},
        {{"Zunar", "--probar", "Oficina"}, true, {"no conozco esa prueba"}},
        {{"Zunar", "--probar", "--probar", "oficina"}, true, {"no conozco esa prueba"}},
        {{"Zunar", "--probar=oficina"}, false, {}},
    };
    for (const auto& caso : casos) {
        // Starts as the opposite of what is expected, so a value that was not written cannot pass.
        bool pedido = !caso.pedido;
        EXPECT_EQ(probarEnEsteProceso(caso.argumentos, &pedido), caso.lineas) << caso.argumentos.back();
        EXPECT_EQ(pedido, caso.pedido) << caso.argumentos.back();
    }
}

TEST(Pruebas, ElProgramaCorreLaOficinaYTerminaEnCeroConLosAjustesIntactos) {
    // EXPECT and not ASSERT, since the lambda returns a value and a googletest ASSERT returns
    // without one.
    const auto correr = [](const QStringList& argumentos) {
        QProcess programa;
        auto entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("QT_QPA_PLATFORM", "offscreen");
        programa.setProcessEnvironment(entorno);
        programa.start(ZUNAR_EJECUTABLE, argumentos);
        EXPECT_TRUE(programa.waitForStarted(30000));
        EXPECT_TRUE(programa.waitForFinished(120000));
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.exitCode(), 0);
        return lineasDeLaPrueba(programa.readAllStandardOutput().toStdString());
    };
    // A name it does not know: the store the start itself writes is there before the scenario.
    const auto desconocida = correr({"--probar", "Oficina"});
    ASSERT_FALSE(desconocida.empty());
    EXPECT_EQ(desconocida.back(), "no conozco esa prueba");
    const auto antes = ajustesDeLaPrueba();
    const auto l = correr({"--probar", "oficina"});
    // The start of the program may print lines of its own, so the sixteen are counted from the
    // scenario's first heading.
    const auto inicio = std::find(l.begin(), l.end(), "— antes de guardar");
    ASSERT_NE(inicio, l.end());
    EXPECT_EQ(l.end() - inicio, 16);
    EXPECT_EQ(l.back(), "— preset de prueba borrado");
    EXPECT_EQ(ajustesDeLaPrueba(), antes);
}
