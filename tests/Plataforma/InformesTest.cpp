/*
 * Tests the text that goes into the reports: how an event line is built, how private data is
 * masked in it, and how lines are added to the events file. The first tests compare the results of
 * lineaDeSuceso and limpiar with exact strings, using fixed times. Those of the fixture go through
 * anotar, which stamps the current time, so they check only the shape of the time and compare the
 * rest. The events file is shared by them, so it is removed before and after each one.
 */
#include "Plataforma/Informes.h"

#include "Plataforma/Rutas.h"

#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>
#include <thread>

using namespace zunar;
namespace fs = std::filesystem;

namespace {


// 2001-01-01T00:00:00Z is 978307200 s after 1970-01-01.
const auto inicioDe2001 = std::chrono::system_clock::time_point{} + std::chrono::seconds(978307200);

// "cuando=" and an ISO 8601 UTC time, then the rest of the line.
bool empiezaConCuando(std::string_view linea, std::string_view* resto) {
    // A pattern for the time: each 0 stands for any digit and every other character has to match
    // itself. Only the shape is judged, so a month of 99 would pass.
    constexpr std::string_view forma = "cuando=0000-00-00T00:00:00Z";
    if (linea.size() < forma.size()) return false;
    // The size check above keeps linea[i] within the line; `resto` is set only when the whole
    // pattern matches.
    for (std::size_t i = 0; i < forma.size(); ++i) {
        if (forma[i] == '0' ? (linea[i] < '0' || linea[i] > '9') : linea[i] != forma[i]) return false;
    }
    *resto = linea.substr(forma.size());
    return true;
}

class InformesPrueba : public testing::Test {
protected:
    void SetUp() override { fs::remove(Informes::sucesos()); }
    void TearDown() override { fs::remove(Informes::sucesos()); }
};

}  // namespace

TEST(Informes, LaLineaDeEventoLlevaHoraEventoYParesOrdenados) {
    // 31 days after the first of January is the first of February, and 3661 seconds are one hour,
    // one minute and one second, hence 01:01:01.
    const auto cuando = inicioDe2001 + std::chrono::hours(24 * 31) + std::chrono::seconds(3661);
    EXPECT_EQ(Informes::lineaDeSuceso(cuando, "el motor dejó de pasar audio",
                                      {{"taps", "3"}, {"intento", "2"}, {"huérfanos", "1"}}),
              "cuando=2001-02-01T01:01:01Z · que=el motor dejó de pasar audio · huérfanos=1 · intento=2 · taps=3\n");
    // Without pairs the line ends right after the event, with no separator left hanging.
    EXPECT_EQ(Informes::lineaDeSuceso(inicioDe2001, "no se pudo cambiar de salida", {}),
              "cuando=2001-01-01T00:00:00Z · que=no se pudo cambiar de salida\n");
    EXPECT_EQ(Informes::lineaDeSuceso(inicioDe2001, "x", {{"b", "2"}, {"a", "1"}}),
              "cuando=2001-01-01T00:00:00Z · que=x · a=1 · b=2\n");
}

TEST(Informes, LosValoresSeLimpianLasClavesNo) {
    const std::string casa = Rutas::inicio().string();
    EXPECT_EQ(Informes::lineaDeSuceso(inicioDe2001, "escribe a ana@ejemplo.es",
                                      {{"falla", "no se abrió " + casa + "/Musica/x.wav"}, {"yo@aqui.es", "ok"}}),
              "cuando=2001-01-01T00:00:00Z · que=escribe a «correo» · falla=no se abrió ~/Musica/x.wav · "
              "yo@aqui.es=ok\n");
}

TEST(Informes, LasDireccionesDeCorreoSeBorran) {
    struct Caso {
        const char* entrada;
        const char* salida;
    };
    // An address needs something on both sides of a single @, so "a@@b" and "@dominio" stay. The
    // final dot of "x-y.z." is taken as part of the address. In the last row "uno@dos" is consumed
    // first, which leaves "@tres" with nothing before it.
    const Caso casos[] = {
        {"ana.perez+eq@correo.example.com", "«correo»"},
        {"de a@b para c_d%1@x-y.z.", "de «correo» para «correo»"},
        {"(luis@host)", "(«correo»)"},
        {"sin arroba", "sin arroba"},
        {"x@ y", "x@ y"},
        {"@dominio", "@dominio"},
        {"a@@b", "a@@b"},
        {"ñu@ejemplo.es", "ñ«correo»"},  // only ASCII letters belong to the address
        {"uno@dos@tres", "«correo»@tres"},
    };
    for (const auto& caso : casos) EXPECT_EQ(Informes::limpiar(caso.entrada), caso.salida) << caso.entrada;
}

TEST(Informes, LaCarpetaDeCasaSeVuelveUnaTilde) {
    const std::string casa = Rutas::inicio().string();
    EXPECT_EQ(Informes::limpiar(casa + "/a y " + casa + "/b"), "~/a y ~/b");
    // The home folder is replaced wherever it appears, even in the middle of a longer path.
    EXPECT_EQ(Informes::limpiar("/otra" + casa), "/otra~");
    const char* antes = std::getenv("HOME");
    const std::string anterior = antes ? antes : "";
    // Changes the whole process's environment, so it has to be put back before other tests ask for
    // the home folder.
    setenv("HOME", "/", 1);
    EXPECT_EQ(Informes::limpiar("/usr/lib/x"), "/usr/lib/x") << "a home of / must not eat every slash";
    setenv("HOME", anterior.c_str(), 1);
}

TEST_F(InformesPrueba, AnotarAnadeAlArchivoDeEventos) {
    EXPECT_EQ(Informes::sucesos(), Rutas::datos() / "Zunar" / "informes" / "sucesos.txt");
    // The line break and the escape character are dropped without a space in their place, giving
    // "permisocon" and a bare "[0m"; a value can therefore never split an event into two lines.
    Informes::anotar("el motor no encendió", {{"falla", "sin permiso\ncon dos líneas\x1b[0m"}});
    Informes::anotar("el hilo principal no contesta", {{"segundos", "16"}});
    const std::string contenido = pruebas::leerArchivo(Informes::sucesos());
    std::istringstream lineas(contenido);
    std::vector<std::string> restos;
    for (std::string linea; std::getline(lineas, linea);) {
        std::string_view resto;
        ASSERT_TRUE(empiezaConCuando(linea, &resto)) << linea;
        restos.emplace_back(resto);
    }
    EXPECT_EQ(restos, (std::vector<std::string>{" · que=el motor no encendió · falla=sin permisocon dos líneas[0m",
                                                " · que=el hilo principal no contesta · segundos=16"}));
    EXPECT_EQ(contenido.back(), '\n');
}

TEST_F(InformesPrueba, ElArchivoNoAdmiteMasLineasPasadoSuTope) {
    // The limit is judged by the size before writing: a file exactly at it still takes one whole
    // line and ends up larger, while one byte more refuses the line.
    for (const std::size_t tamano : {Informes::topeDeSucesos, Informes::topeDeSucesos + 1}) {
        const std::string previo(tamano, 'x');
        std::ofstream(Informes::sucesos(), std::ios::binary | std::ios::trunc) << previo;
        Informes::anotar("no se pudo cambiar de salida");
        const std::string contenido = pruebas::leerArchivo(Informes::sucesos());
        if (tamano <= Informes::topeDeSucesos) {
            EXPECT_GT(contenido.size(), tamano) << "a file of exactly 65535 bytes still takes a line";
            EXPECT_EQ(contenido.substr(0, tamano), previo);
        } else {
            EXPECT_EQ(contenido, previo);
        }
    }
}

TEST_F(InformesPrueba, LasLineasDeMuchosHilosQuedanEnteras) {
    std::vector<std::thread> hilos;
    for (int h = 0; h < 6; ++h)
        hilos.emplace_back([h] {
            for (int i = 0; i < 50; ++i)
                Informes::anotar("suceso", {{"hilo", std::to_string(h)}, {"i", std::to_string(i)}});
        });
    // All writers must have ended before the file is read, or the count below could miss lines.
    for (auto& h : hilos) h.join();
    std::istringstream lineas(pruebas::leerArchivo(Informes::sucesos()));
    // The next number expected from each thread, starting at 0. Threads may interleave freely, but
    // each one's own lines must keep their order.
    std::map<int, int> siguiente;
    std::size_t cuantas = 0;
    for (std::string linea; std::getline(lineas, linea); ++cuantas) {
        std::string_view resto;
        ASSERT_TRUE(empiezaConCuando(linea, &resto)) << linea;
        constexpr std::string_view antes = " · que=suceso · hilo=";
        ASSERT_EQ(resto.substr(0, antes.size()), antes) << linea;
        resto.remove_prefix(antes.size());
        constexpr std::string_view medio = " · i=";
        // Room for one digit of the thread, the separator and at least one digit of the number,
        // which makes the fixed positions used below valid.
        ASSERT_GT(resto.size(), 1 + medio.size()) << linea;
        const int hilo = resto[0] - '0';
        ASSERT_EQ(resto.substr(1, medio.size()), medio) << linea;
        const std::string numero(resto.substr(1 + medio.size()));
        const int i = std::stoi(numero);
        // stoi stops at the first character that is no digit, so "12x" would give 12; turning it
        // back into text exposes the leftover.
        ASSERT_EQ(std::to_string(i), numero) << linea;
        EXPECT_EQ(i, siguiente[hilo]++);
    }
    // 6 threads with 50 lines each: none lost and none joined to another.
    EXPECT_EQ(cuantas, 300u);
}
