// The headphone catalogue: the index read, searched, loaded from resource, cache or network, and
// one model's result file downloaded and read. Downloads go to a loopback test server.
#include "Nucleo/BaseDeAudifonos.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Dominio/Banda.h"
#include "Plataforma/Transporte.h"
#include "apoyo/Esperas.h"
#include "apoyo/RutasDePrueba.h"
#include "apoyo/ServidorHTTPDePrueba.h"

namespace zunar {
namespace {

using Modelo = BaseDeAudifonos::Modelo;
using namespace std::chrono_literals;

const std::string kFallaDelCatalogo = "No se pudo bajar la base. Revisa la conexión.";

std::string indiceDelCatalogo() {
    return pruebas::leerArchivo(std::filesystem::path(ZUNAR_DATOS_DE_PRUEBA) / "audifonos" / "INDEX.md");
}

std::string csvDelCatalogo() {
    return pruebas::leerArchivo(std::filesystem::path(ZUNAR_DATOS_DE_PRUEBA) / "audifonos" / "Resultado.csv");
}

void escribirDelCatalogo(const std::filesystem::path& ruta, const std::string& bytes) {
    std::filesystem::create_directories(ruta.parent_path());
    std::ofstream(ruta, std::ios::binary) << bytes;
}

std::string desinflarCrudo(const std::string& texto) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string r(deflateBound(&z, static_cast<uLong>(texto.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texto.data()));
    z.avail_in = static_cast<uInt>(texto.size());
    z.next_out = reinterpret_cast<Bytef*>(r.data());
    z.avail_out = static_cast<uInt>(r.size());
    deflate(&z, Z_FINISH);
    r.resize(z.total_out);
    deflateEnd(&z);
    return r;
}

// A fresh catalogue over the test server, with an empty resource folder and no cache file.
class CatalogoDeAudifonos : public ::testing::Test {
protected:
    void SetUp() override {
        baseAnterior_ = Transporte::baseDeAudifonos();
        Transporte::fijarBaseDeAudifonos(servidor.base());
        recursos = std::filesystem::temp_directory_path() /
                   ("zunar-recursos-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(recursos);
        std::filesystem::create_directories(recursos);
        base.fijarCarpetaDeRecursos(recursos);
        std::filesystem::remove(BaseDeAudifonos::cache());
    }
    void TearDown() override {
        Transporte::fijarBaseDeAudifonos(baseAnterior_);
        std::filesystem::remove_all(recursos);
        std::filesystem::remove(BaseDeAudifonos::cache());
    }
    void cacheConEdad(const std::string& texto, std::chrono::seconds edad) {
        escribirDelCatalogo(BaseDeAudifonos::cache(), texto);
        std::filesystem::last_write_time(BaseDeAudifonos::cache(),
                                         std::filesystem::file_time_type::clock::now() - edad);
    }
    bool cargarYEsperar() {
        base.cargar();
        return pruebas::esperarEventos([&] { return !base.cargando(); }, 20s);
    }
    BaseDeAudifonos::ResultadoDeMedicion medicionYEsperar(const Modelo& m) {
        std::optional<BaseDeAudifonos::ResultadoDeMedicion> r;
        base.medicion(m, [&](BaseDeAudifonos::ResultadoDeMedicion x) { r = std::move(x); });
        EXPECT_TRUE(pruebas::esperarEventos([&] { return r.has_value(); }, 20s));
        return r.value_or(BaseDeAudifonos::ResultadoDeMedicion{});
    }

    pruebas::ServidorHTTPDePrueba servidor;
    BaseDeAudifonos base;
    std::filesystem::path recursos;

private:
    std::string baseAnterior_;
};

Modelo modeloDelCatalogo(std::string nombre, std::string fuente = "S", std::optional<std::string> equipo = {}) {
    return Modelo{"S/over-ear/" + nombre, std::move(nombre), std::move(fuente), std::move(equipo)};
}

TEST(IndiceDeAudifonos, LeeCadaCampoYSaltaLasLineasQueNoSonModelos) {
    const auto modelos = BaseDeAudifonos::parsearIndice(indiceDelCatalogo());
    ASSERT_EQ(modelos.size(), 6U);  // the broken escape, the missing ")" and the heading are skipped
    EXPECT_EQ(modelos[0], (Modelo{"Fuente A/over-ear/Alpha 600", "Alpha 600", "Fuente A", "GRAS 43AG-7"}));
    EXPECT_EQ(modelos[0].tipo(), "over-ear");
    EXPECT_TRUE(modelos[0].esDeIndustria());
    EXPECT_EQ(modelos[1], (Modelo{"crinacle/over-ear/ALPHA-600", "ALPHA-600", "crinacle", std::nullopt}));
    // The link ends at the parenthesis that balances its own: the name keeps "(ANC off)".
    EXPECT_EQ(modelos[4].ruta, "oratory1990/over-ear/Alpha 600 Pro (ANC off)");
    EXPECT_EQ(modelos[4].nombre, "Alpha 600 Pro (ANC off)");
    EXPECT_EQ(modelos[4].fuente, "oratory1990");
    // Nothing after the link: no source, no rig.
    EXPECT_EQ(modelos[5], (Modelo{"Fuente B/earbud/Xalpha", "Xalpha", "", std::nullopt}));
    EXPECT_EQ(modelos[5].tipo(), "earbud");
    EXPECT_FALSE(modelos[5].esDeIndustria());

    std::string crlf;
    for (const char c : indiceDelCatalogo()) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(BaseDeAudifonos::parsearIndice(crlf), modelos);
}

TEST(IndiceDeAudifonos, TipoYEquipoDeIndustria) {
    struct Caso {
        std::string ruta;
        std::optional<std::string> equipo;
        std::string tipo;
        bool industria;
    };
    const Caso casos[] = {
        {"A/In-Ear/x", "Bruel & Kjaer 5128", "in-ear", true},
        {"A//over-ear-closed/x", "gras", "over-ear", false},  // case-sensitive rig; empty parts dropped
        {"A", std::nullopt, "", false},
        {"A/speakers/x", "Rig X", "", false},
    };
    for (const auto& c : casos) {
        const Modelo m{c.ruta, "x", "A", c.equipo};
        EXPECT_EQ(m.tipo(), c.tipo) << c.ruta;
        EXPECT_EQ(m.esDeIndustria(), c.industria) << c.ruta;
    }
}

TEST_F(CatalogoDeAudifonos, BuscaPorPalabrasYPorElNombreNormalizado) {
    servidor.responder(200, "- [Alpha 600](./S1/over-ear/Alpha%20600) by S1\n"
                            "- [ALPHA-600](./S2/over-ear/ALPHA-600) by S2\n"
                            "- [Brand Alpha 600](./S1/over-ear/Brand%20Alpha%20600) by S1\n"
                            "- [Brand Alpha](./S1/over-ear/Brand%20Alpha) by S1\n"
                            "- [Alpha 600 Pro](./S1/over-ear/Alpha%20600%20Pro) by S1\n"
                            "- [Xalpha](./S1/over-ear/Xalpha) by S1\n");
    ASSERT_TRUE(cargarYEsperar());
    const auto nombres = [&](std::string_view consulta, std::size_t cuantos = 50) {
        std::vector<std::string> r;
        for (const auto& f : base.familias(consulta, cuantos)) r.push_back(f.nombre);
        return r;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(nombres("alpha"), (V{"Alpha 600", "Brand Alpha", "Alpha 600 Pro", "Brand Alpha 600", "Xalpha"}));
    for (const char* q : {"alpha 600", "alpha-600", "alpha600", "  ALPHA   600 "})
        EXPECT_EQ(nombres(q), (V{"Alpha 600", "Alpha 600 Pro", "Brand Alpha 600"})) << q;
    EXPECT_EQ(base.familias("alpha 600", 5).front().mediciones.size(), 2U);
    EXPECT_TRUE(nombres("").empty());
    EXPECT_TRUE(nombres("   ").empty());
    EXPECT_EQ(nombres("alpha", 2).size(), 2U);
    ASSERT_TRUE(base.familia("alpha-600"));
    EXPECT_EQ(base.familia("alpha-600")->nombre, "Alpha 600");
    EXPECT_FALSE(base.familia("alpha 6000"));
}

TEST(IndiceDeAudifonos, DentroDeUnaFamiliaPrimeroElEquipoDeIndustriaLuegoLaFuente) {
    std::vector<Modelo> m = {modeloDelCatalogo("A", "Desconocida 1"), modeloDelCatalogo("A", "Rtings"),
                             modeloDelCatalogo("A", "Desconocida 2", "Rig X"),
                             modeloDelCatalogo("A", "Desconocida 3", "Bruel & Kjaer 5128"),
                             modeloDelCatalogo("A", "oratory1990")};
    std::stable_sort(m.begin(), m.end(), BaseDeAudifonos::ordenar);
    std::vector<std::string> fuentes;
    for (const auto& x : m) fuentes.push_back(x.fuente);
    EXPECT_EQ(fuentes, (std::vector<std::string>{"Desconocida 3", "oratory1990", "Rtings", "Desconocida 1",
                                                 "Desconocida 2"}));
}

TEST_F(CatalogoDeAudifonos, ElRecursoEmpaquetadoVaPrimeroSinRedNiCache) {
    escribirDelCatalogo(recursos / "autoeq-indice.md.z", desinflarCrudo(indiceDelCatalogo()));
    cacheConEdad("- [Otro](./S/over-ear/Otro) by S\n", 1h);
    ASSERT_TRUE(cargarYEsperar());
    EXPECT_EQ(base.modelos().size(), 6U);
    EXPECT_EQ(servidor.cuantos(), 0U);
    EXPECT_EQ(pruebas::leerArchivo(BaseDeAudifonos::cache()), "- [Otro](./S/over-ear/Otro) by S\n");
    EXPECT_EQ(*base.recurso("autoeq-indice", "md.z"), indiceDelCatalogo());
}

TEST_F(CatalogoDeAudifonos, UnRecursoDanadoSeSaltaYSeUsaLaCache) {
    const std::string dano[] = {"esto no es deflate", desinflarCrudo("\xff\xfe no UTF-8"),
                                desinflarCrudo(indiceDelCatalogo()).substr(0, 40)};
    for (const auto& bytes : dano) {
        escribirDelCatalogo(recursos / "autoeq-indice.md.z", bytes);
        EXPECT_FALSE(base.recurso("autoeq-indice", "md.z"));
    }
    cacheConEdad(indiceDelCatalogo(), 1h);
    ASSERT_TRUE(cargarYEsperar());
    EXPECT_EQ(base.modelos().size(), 6U);
    EXPECT_EQ(servidor.cuantos(), 0U);
}

long picoDeMemoriaEnKiB() {
    struct rusage uso {};
    ::getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// Raw DEFLATE of `veces` copies of `linea`, made piece by piece so the test itself holds none of it.
std::string desinflarRepetido(const std::string& linea, std::size_t veces) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string bloque;
    while (bloque.size() < (1U << 20U)) bloque += linea;
    const std::size_t porBloque = bloque.size() / linea.size();
    std::string r;
    std::array<char, 65536> salida{};
    for (std::size_t hechas = 0; hechas < veces; hechas += porBloque) {
        const bool ultimo = hechas + porBloque >= veces;
        z.next_in = reinterpret_cast<Bytef*>(bloque.data());
        z.avail_in = static_cast<uInt>(bloque.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(salida.data());
            z.avail_out = static_cast<uInt>(salida.size());
            deflate(&z, ultimo ? Z_FINISH : Z_NO_FLUSH);
            r.append(salida.data(), salida.size() - z.avail_out);
        } while (z.avail_out == 0 || z.avail_in != 0);
    }
    deflateEnd(&z);
    return r;
}

// A small packaged file that stands for 256 MiB of index: it is refused once its output passes what
// a download may bring, without holding the rest in memory, and the cache serves instead.
TEST_F(CatalogoDeAudifonos, UnRecursoQueSeInflaMasAllaDelTopeSeRechaza) {
    const std::string linea = "- [Bomba](./S/over-ear/Bomba) by S\n";
    const std::string comprimido = desinflarRepetido(linea, (256U << 20U) / linea.size());
    ASSERT_LT(comprimido.size(), BaseDeAudifonos::topeDelIndice);
    escribirDelCatalogo(recursos / "autoeq-indice.md.z", comprimido);
    const long memoria = picoDeMemoriaEnKiB();
    EXPECT_FALSE(base.recurso("autoeq-indice", "md.z"));
    EXPECT_LT(picoDeMemoriaEnKiB() - memoria, 48 * 1024) << "at most the cap was held";
    cacheConEdad(indiceDelCatalogo(), 1h);
    ASSERT_TRUE(cargarYEsperar());
    EXPECT_EQ(base.modelos().size(), 6U);
}

TEST_F(CatalogoDeAudifonos, LaCacheSirveSinRedHasta30Dias) {
    cacheConEdad(indiceDelCatalogo(), std::chrono::hours(24 * 29));
    servidor.responder(500, "");  // the network is not asked at all
    ASSERT_TRUE(cargarYEsperar());
    EXPECT_EQ(base.modelos().size(), 6U);
    EXPECT_EQ(servidor.cuantos(), 0U);
    EXPECT_FALSE(base.falla());
}

TEST_F(CatalogoDeAudifonos, UnaCacheViejaOConFechaFuturaSeReemplazaBajando) {
    const std::string nuevo = "- [Nuevo](./S/over-ear/Nuevo) by S\n";
    for (const auto edad : {std::chrono::hours(24 * 31), std::chrono::hours(-24)}) {
        BaseDeAudifonos otra;
        otra.fijarCarpetaDeRecursos(recursos);
        cacheConEdad(indiceDelCatalogo(), edad);
        servidor.responder(200, nuevo);
        const auto antes = servidor.cuantos();
        otra.cargar();
        ASSERT_TRUE(pruebas::esperarEventos([&] { return !otra.cargando(); }, 20s));
        EXPECT_EQ(servidor.cuantos(), antes + 1);
        EXPECT_EQ(servidor.pedidos().back(), "/results/INDEX.md");
        ASSERT_EQ(otra.modelos().size(), 1U);
        EXPECT_EQ(otra.modelos()[0].nombre, "Nuevo");
        EXPECT_EQ(pruebas::leerArchivo(BaseDeAudifonos::cache()), nuevo);
    }
}

// A cache that is no file of the program's: a link to an endless device, a FIFO whose writer comes
// only if the load opens it, a file far larger than any download. None is read: the download takes
// its place.
TEST_F(CatalogoDeAudifonos, UnaCacheQueNoEsUnArchivoNormalNoSeLeeYSeBaja) {
    const std::string enCache = "- [De la cache](./S/over-ear/De%20la%20cache) by S\n";
    const std::string bajado = "- [Bajado](./S/over-ear/Bajado) by S\n";
    struct Caso {
        const char* que;
        std::function<void(const std::filesystem::path&)> poner;
    };
    const Caso casos[] = {
        {"un enlace a /dev/zero",
         [](const std::filesystem::path& r) { std::filesystem::create_symlink("/dev/zero", r); }},
        {"un FIFO", [](const std::filesystem::path& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); }},
        {"300 MB",
         [&](const std::filesystem::path& r) {
             escribirDelCatalogo(r, enCache);
             ASSERT_EQ(::truncate(r.c_str(), 300 * 1000 * 1000), 0);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        std::filesystem::remove(BaseDeAudifonos::cache());
        c.poner(BaseDeAudifonos::cache());
        servidor.responder(200, bajado);
        const auto antes = servidor.cuantos();
        const long memoria = picoDeMemoriaEnKiB();
        // Should the load ever open the FIFO, a writer comes after a while with a fresh index, so a
        // load that waits on it ends, and on the cache.
        std::mutex m;
        std::condition_variable cv;
        bool listo = false;
        std::thread escritor([&] {
            std::unique_lock l(m);
            if (cv.wait_for(l, 5s, [&] { return listo; })) return;
            const int fd = ::open(BaseDeAudifonos::cache().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) return;  // nobody reads it
            (void)!::write(fd, enCache.data(), enCache.size());
            ::close(fd);
        });
        BaseDeAudifonos otra;
        otra.fijarCarpetaDeRecursos(recursos);
        otra.cargar();
        const bool termino = pruebas::esperarEventos([&] { return !otra.cargando(); }, 20s);
        {
            std::lock_guard l(m);
            listo = true;
        }
        cv.notify_all();
        escritor.join();
        ASSERT_TRUE(termino);
        EXPECT_EQ(servidor.cuantos(), antes + 1) << "the download path";
        ASSERT_EQ(otra.modelos().size(), 1U);
        EXPECT_EQ(otra.modelos()[0].nombre, "Bajado");
        EXPECT_FALSE(otra.falla());
        EXPECT_LT(picoDeMemoriaEnKiB() - memoria, 64 * 1024) << "nothing of it was read";
        // The download replaced what was there with a file of its own (read only then: a FIFO would block).
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(BaseDeAudifonos::cache()))) {
            EXPECT_EQ(pruebas::leerArchivo(BaseDeAudifonos::cache()), bajado);
        } else {
            ADD_FAILURE() << "the cache is still no regular file";
        }
    }
}

TEST_F(CatalogoDeAudifonos, UnaBajadaFallidaDejaLaCacheComoEstabaYOtroIntentoFunciona) {
    struct Caso {
        const char* que;
        int estado;
        std::string cuerpo;
        bool cortar;
    };
    const Caso casos[] = {
        {"HTTP 500", 500, indiceDelCatalogo(), false},
        {"17 MiB", 200, std::string(17U << 20U, 'x'), false},
        {"no UTF-8", 200, "- [A\xff](./S/over-ear/A) by S\n", false},
        {"absolute links", 200, "- [A](https://example.com/S/over-ear/A) by S\n", false},
        {"cut off", 200, indiceDelCatalogo(), true},
    };
    const std::string vieja = "vieja, de hace 40 días";
    for (const auto& c : casos) {
        BaseDeAudifonos otra;
        otra.fijarCarpetaDeRecursos(recursos);
        cacheConEdad(vieja, std::chrono::hours(24 * 40));
        servidor.responder(c.estado, c.cuerpo, {}, c.cortar);
        int fallas = 0;
        QObject::connect(&otra, &BaseDeAudifonos::fallaCambio, [&] { ++fallas; });
        otra.cargar();
        ASSERT_TRUE(pruebas::esperarEventos([&] { return !otra.cargando(); }, 20s)) << c.que;
        EXPECT_EQ(otra.falla(), kFallaDelCatalogo) << c.que;
        EXPECT_EQ(fallas, 1) << c.que;
        EXPECT_TRUE(otra.modelos().empty()) << c.que;
        EXPECT_EQ(pruebas::leerArchivo(BaseDeAudifonos::cache()), vieja) << c.que;
        const auto archivos = std::distance(std::filesystem::directory_iterator(BaseDeAudifonos::cache().parent_path()),
                                            std::filesystem::directory_iterator());
        EXPECT_EQ(archivos, 1) << c.que << ": no temporary file is left";

        servidor.responder(200, indiceDelCatalogo());
        otra.cargar();
        ASSERT_TRUE(pruebas::esperarEventos([&] { return !otra.cargando(); }, 20s)) << c.que;
        EXPECT_FALSE(otra.falla()) << c.que;
        EXPECT_EQ(otra.modelos().size(), 6U) << c.que;
        EXPECT_EQ(pruebas::leerArchivo(BaseDeAudifonos::cache()), indiceDelCatalogo()) << c.que;
    }
}

TEST_F(CatalogoDeAudifonos, UnSegundoCargarDuranteUnaBajadaLentaNoPideOtraVez) {
    servidor.responder(200, indiceDelCatalogo(), 60s);
    base.cargar();
    EXPECT_TRUE(base.cargando());
    ASSERT_TRUE(pruebas::esperarEventos([&] { return servidor.cuantos() == 1; }, 20s));
    base.cargar();
    servidor.soltar();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return !base.cargando(); }, 20s));
    EXPECT_EQ(base.modelos().size(), 6U);
    base.cargar();  // filled: never reloaded
    EXPECT_FALSE(base.cargando());
    EXPECT_EQ(servidor.cuantos(), 1U);
}

TEST_F(CatalogoDeAudifonos, UnaDireccionQueNoEsHttpsNiLocalNoSePide) {
    Transporte::fijarBaseDeAudifonos("http://example.com/");
    ASSERT_TRUE(cargarYEsperar());
    EXPECT_EQ(base.falla(), kFallaDelCatalogo);
    const auto r = medicionYEsperar(modeloDelCatalogo("A"));
    EXPECT_FALSE(r.medicion);
    EXPECT_EQ(r.error, BaseDeAudifonos::ErrorDeMedicion::direccion);
    EXPECT_EQ(servidor.cuantos(), 0U);
}

// --- Result files

std::string csvDePuntos(const std::vector<std::array<double, 4>>& puntos,
                        const std::string& cabecera = "frequency,error,equalization,target") {
    std::string r = cabecera + "\n";
    for (const auto& p : puntos)
        r += std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
             std::to_string(p[3]) + "\n";
    return r;
}

std::vector<std::array<double, 4>> puntosDelCatalogo(int cuantos) {
    std::vector<std::array<double, 4>> r;
    for (int i = 0; i < cuantos; ++i) r.push_back({20.0 * std::pow(2.0, i), 1.0 * i, -1.0 * i, 0.5 * i});
    return r;
}

TEST(ResultadoDeAudifonos, ElArchivoDeMuestraDaTresCurvasDe32) {
    const auto m = BaseDeAudifonos::parsearCsv(csvDelCatalogo());
    ASSERT_TRUE(m);
    ASSERT_EQ(m->desvio.size(), 32U);
    // Each band takes its nearest point's error_smoothed, parametric_eq and target, rounded.
    struct Caso {
        std::size_t banda;
        double desvio, correccion, objetivo;
    };
    const Caso casos[] = {{0, 0, 0, 4}, {10, 1.0, -0.9, 4}, {20, -1.4, 1.3, 0}, {31, 1.5, -1.3, 0}};
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(m->desvio[c.banda], c.desvio) << c.banda;
        EXPECT_DOUBLE_EQ(m->correccion[c.banda], c.correccion) << c.banda;
        EXPECT_DOUBLE_EQ(m->objetivo[c.banda], c.objetivo) << c.banda;
    }
}

TEST(ResultadoDeAudifonos, ColumnasPuntosYCamposRaros) {
    // error_smoothed over error, parametric_eq over equalization.
    {
        std::string t = "frequency, error ,error_smoothed,equalization,\tparametric_eq,target\n";
        for (int i = 0; i < 11; ++i) t += std::to_string(20 * std::pow(2.0, i)) + ",9,1,9,2,3\n";
        const auto m = BaseDeAudifonos::parsearCsv(t);
        ASSERT_TRUE(m);
        EXPECT_DOUBLE_EQ(m->desvio[10], 1);
        EXPECT_DOUBLE_EQ(m->correccion[10], 2);
        EXPECT_DOUBLE_EQ(m->objetivo[10], 3);
    }
    EXPECT_TRUE(BaseDeAudifonos::parsearCsv(csvDePuntos(puntosDelCatalogo(11))));
    EXPECT_FALSE(BaseDeAudifonos::parsearCsv(csvDePuntos(puntosDelCatalogo(10))));
    EXPECT_FALSE(BaseDeAudifonos::parsearCsv(csvDePuntos(puntosDelCatalogo(11), "frequency,error,equalization,objetivo")));
    EXPECT_FALSE(BaseDeAudifonos::parsearCsv(""));
    // Points at 0 Hz or below are no points.
    {
        auto p = puntosDelCatalogo(10);
        p.push_back({0, 5, 5, 5});
        p.push_back({-10, 5, 5, 5});
        EXPECT_FALSE(BaseDeAudifonos::parsearCsv(csvDePuntos(p)));
    }
    // 900 and 1100 Hz: the 1 kHz band takes 1100; an empty field and "nan" read as 0.
    {
        auto p = puntosDelCatalogo(11);
        std::string t = csvDePuntos(p);
        t += "900,7,7,7\n1100,8,8,8\n1000.5,,nan,inf\n";
        const auto m = BaseDeAudifonos::parsearCsv(t);
        ASSERT_TRUE(m);
        const auto& f = Banda::frecuencias();
        const auto banda = static_cast<std::size_t>(std::find_if(f.begin(), f.end(), [](double x) { return std::abs(x - 1000) < 1; }) - f.begin());
        EXPECT_DOUBLE_EQ(m->desvio[banda], 0);  // 1000.5 Hz is nearest: empty field
        EXPECT_DOUBLE_EQ(m->correccion[banda], 0);  // "nan"
        EXPECT_DOUBLE_EQ(m->objetivo[banda], 0);    // "inf"
        t = csvDePuntos(p) + "900,7,7,7\n1100,8,8,8\n";
        EXPECT_DOUBLE_EQ(BaseDeAudifonos::parsearCsv(t)->desvio[banda], 8);
    }
}

// A finite number too large to round (1e308 · 10 is infinite) would give gains that are not numbers.
TEST(ResultadoDeAudifonos, UnNumeroQueNoRedondeaAFinitoNoDaResultado) {
    for (const std::size_t columna : {1U, 2U, 3U}) {
        for (const double enorme : {1e308, -1e308, 1.7e308}) {
            auto p = puntosDelCatalogo(11);
            p[5][columna] = enorme;
            const auto m = BaseDeAudifonos::parsearCsv(csvDePuntos(p));
            EXPECT_FALSE(m) << "column " << columna << ", " << enorme;
            if (m) {
                for (const double g : m->ganancias(1, 1.0)) EXPECT_TRUE(std::isfinite(g));
            }
        }
    }
    // Large, but it rounds: read as it is, and the gains stay within their limits.
    auto p = puntosDelCatalogo(11);
    p[5][2] = 1e306;
    const auto m = BaseDeAudifonos::parsearCsv(csvDePuntos(p));
    ASSERT_TRUE(m);
    for (const double g : m->ganancias(1, 1.0)) EXPECT_TRUE(std::isfinite(g) && std::abs(g) <= 12);
}

TEST(ResultadoDeAudifonos, GananciasPorObjetivoEIntensidad) {
    BaseDeAudifonos::Medicion m;
    m.desvio.assign(32, 0);
    m.correccion.assign(32, 1);
    m.objetivo.assign(32, 0);
    const auto& f = Banda::frecuencias();
    for (std::size_t b = 0; b < 32; ++b)
        if (f[b] < 300) m.objetivo[b] = 4;  // bass 4 dB over the 316–1000 Hz mean
    const auto g1 = m.ganancias(1, 1), g2 = m.ganancias(2, 1), g0 = m.ganancias(0, 1);
    EXPECT_DOUBLE_EQ(g1[0], 1 - 4);
    EXPECT_DOUBLE_EQ(g2[0], 1 - 2);
    EXPECT_DOUBLE_EQ(g0[0], 1);
    EXPECT_DOUBLE_EQ(g1[20], 1);
    EXPECT_EQ(m.ganancias(5, 1), g2);
    EXPECT_EQ(m.ganancias(-3, 1), g0);
    EXPECT_EQ(m.ganancias(1, 0), std::vector<double>(32, 0.0));
    m.correccion.assign(32, 10);
    EXPECT_DOUBLE_EQ(m.ganancias(0, 1.5)[20], 12);
    EXPECT_DOUBLE_EQ(m.ganancias(0, 0.25)[20], 2.5);

    std::vector<double> g(32, 1.0);
    g[29] = 11;
    g[31] = -11;
    g[28] = -3;
    EXPECT_DOUBLE_EQ(BaseDeAudifonos::Medicion::pico(g), 3);
    EXPECT_DOUBLE_EQ(BaseDeAudifonos::Medicion::pico({}), 0);
}

TEST(ResultadoDeAudifonos, LaDireccionSeCodificaYNoSaleDeResults) {
    EXPECT_EQ(BaseDeAudifonos::direccionDelResultado("https://h/b/", "src/over-ear/Alpha 600 Pro (ANC off)"),
              "https://h/b/results/src/over-ear/Alpha%20600%20Pro%20(ANC%20off)/Alpha%20600%20Pro%20(ANC%20off).csv");
    EXPECT_EQ(BaseDeAudifonos::direccionDelResultado("https://h/", "a/b?c#d%e"),
              "https://h/results/a/b%3Fc%23d%25e/b%3Fc%23d%25e.csv");
    EXPECT_EQ(BaseDeAudifonos::direccionDelResultado("https://h/", "Sólo"), "https://h/results/S%C3%B3lo/S%C3%B3lo.csv");
    for (const char* mala : {"", "src/../x", "..", "./x", "a//b", "/a/b", "a/b/", "a/\nb", "a/\x7f", "a/\xc2\x85"})
        EXPECT_EQ(BaseDeAudifonos::direccionDelResultado("https://h/", mala), "") << mala;
}

TEST_F(CatalogoDeAudifonos, UnaMedicionSeBajaUnaVezYSeGuarda) {
    const Modelo m{"src/over-ear/Alpha 600 Pro (ANC off)", "Alpha 600 Pro (ANC off)", "S", std::nullopt};
    servidor.responder(200, csvDelCatalogo());
    int cambios = 0;
    QObject::connect(&base, &BaseDeAudifonos::medicionesCambio, [&] { ++cambios; });
    const auto r = medicionYEsperar(m);
    ASSERT_TRUE(r.medicion);
    EXPECT_EQ(*r.medicion, *BaseDeAudifonos::parsearCsv(csvDelCatalogo()));
    ASSERT_EQ(servidor.cuantos(), 1U);
    EXPECT_EQ(servidor.pedidos()[0],
              "/results/src/over-ear/Alpha%20600%20Pro%20(ANC%20off)/Alpha%20600%20Pro%20(ANC%20off).csv");
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(base.mediciones().count(m.ruta), 1U);
    servidor.responder(500, "");
    EXPECT_EQ(medicionYEsperar(m).medicion, r.medicion);  // from `mediciones`
    EXPECT_EQ(servidor.cuantos(), 1U);
}

TEST_F(CatalogoDeAudifonos, CadaFallaDeUnaMedicionTieneSuNombre) {
    using E = BaseDeAudifonos::ErrorDeMedicion;
    struct Caso {
        const char* que;
        int estado;
        std::string cuerpo;
        bool cortar;
        E error;
    };
    const Caso casos[] = {
        {"404", 404, csvDelCatalogo(), false, E::respuesta},
        {"unreadable", 200, "frequency,raw\n1,2\n", false, E::respuesta},
        {"not UTF-8", 200, csvDelCatalogo() + "\xff", false, E::respuesta},
        {"over 2 MiB", 200, csvDelCatalogo() + std::string(3U << 20U, ' '), false, E::transporte},
        {"cut off", 200, csvDelCatalogo(), true, E::transporte},
    };
    for (const auto& c : casos) {
        servidor.responder(c.estado, c.cuerpo, {}, c.cortar);
        const auto r = medicionYEsperar(modeloDelCatalogo("A"));
        EXPECT_FALSE(r.medicion) << c.que;
        EXPECT_EQ(r.error, c.error) << c.que;
        EXPECT_TRUE(base.mediciones().empty()) << c.que;
    }
    const auto antes = servidor.cuantos();
    const auto r = medicionYEsperar(Modelo{"src/../x", "x", "S", std::nullopt});
    EXPECT_EQ(r.error, E::direccion);
    EXPECT_EQ(servidor.cuantos(), antes);
}

TEST_F(CatalogoDeAudifonos, PedirMedicionDosVecesHaceUnPedidoYSaleDeBajando) {
    for (const int estado : {200, 404}) {
        const auto m = modeloDelCatalogo(estado == 200 ? "Bien" : "Mal");
        servidor.responder(estado, csvDelCatalogo(), 60s);
        const auto antes = servidor.cuantos();
        base.pedirMedicion(m);
        base.pedirMedicion(m);
        EXPECT_TRUE(base.estaBajando(m.ruta));
        ASSERT_TRUE(pruebas::esperarEventos([&] { return servidor.cuantos() == antes + 1; }, 20s));
        servidor.soltar();
        ASSERT_TRUE(pruebas::esperarEventos([&] { return !base.estaBajando(m.ruta); }, 20s)) << estado;
        EXPECT_EQ(servidor.cuantos(), antes + 1);
        EXPECT_EQ(base.mediciones().count(m.ruta), estado == 200 ? 1U : 0U);
    }
}

}  // namespace
}  // namespace zunar
