// Reading a file from a place anyone running as the user can write: a link, a FIFO, a device or a
// huge file is refused without reading it, and never blocks.
#include "Plataforma/LecturaAcotada.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace zunar {
namespace {

namespace fs = std::filesystem;
using E = LecturaAcotada::Estado;

fs::path carpetaDeLectura(const std::string& nombre) {
    // The variable has to be set before the tests run, because a path cannot be built from a null
    // pointer.
    const fs::path carpeta = fs::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "lectura" / nombre;
    // Starts from an empty folder, since links and FIFOs left by an earlier run would make their
    // creation fail.
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    return carpeta;
}

void escribirParaLeer(const fs::path& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary) << bytes;
}

TEST(LecturaAcotada, SoloUnArchivoNormalDentroDelTopeSeLee) {
    const fs::path carpeta = carpetaDeLectura("casos");
    const fs::path archivo = carpeta / "archivo";
    struct Caso {
        const char* que;
        // Puts the thing to be read at the path it is given; the "nada" case leaves the path empty
        // on purpose.
        std::function<void(const fs::path&)> poner;
        LecturaAcotada::Opciones opciones;
        E estado;
        // Not always empty on refusal: the case that asks for the beginning expects E::grande
        // together with the first bytes.
        std::string bytes;
        bool esCarpeta = false;
    };
    // Following a link changes only which file is judged: one that leads to a normal file is read,
    // but /dev/zero is still refused as not being a regular file.
    LecturaAcotada::Opciones siguiendo;
    siguiendo.enlaces = LecturaAcotada::Enlaces::seguir;
    LecturaAcotada::Opciones principio;
    principio.principioSiEsGrande = true;
    const Caso casos[] = {
        {"un archivo", [&](const fs::path& r) { escribirParaLeer(r, "hola"); }, {}, E::bien, "hola"},
        {"vacío", [&](const fs::path& r) { escribirParaLeer(r, ""); }, {}, E::bien, ""},
        {"justo en el tope",
         [&](const fs::path& r) { escribirParaLeer(r, std::string(16, 'x')); },
         {},
         E::bien,
         std::string(16, 'x')},
        {"nada", [](const fs::path&) {}, {}, E::falta, ""},
        {"un enlace a /dev/zero", [](const fs::path& r) { fs::create_symlink("/dev/zero", r); }, {}, E::ajena, ""},
        {"un enlace a un archivo", [&](const fs::path& r) { fs::create_symlink(archivo, r); }, {}, E::ajena, ""},
        {"un enlace seguido a un archivo", [&](const fs::path& r) { fs::create_symlink(archivo, r); }, siguiendo,
         E::bien, "de verdad"},
        {"un enlace seguido a /dev/zero", [](const fs::path& r) { fs::create_symlink("/dev/zero", r); }, siguiendo,
         E::ajena, ""},
        {"un FIFO", [](const fs::path& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); }, {}, E::ajena, ""},
        {"una carpeta", [](const fs::path& r) { fs::create_directory(r); }, {}, E::ajena, "", true},
        {"300 MB",
         [](const fs::path& r) {
             escribirParaLeer(r, "- [A](./S/over-ear/A) by S\n");
             // truncate extends the file to 300 MB without writing the data, so the case is quick
             // and, where the file system allows holes, takes hardly any disk.
             ASSERT_EQ(::truncate(r.c_str(), 300 * 1000 * 1000), 0);
         },
         {},
         E::grande,
         ""},
        {"300 MB, su principio",
         [](const fs::path& r) {
             // 19 characters against a limit of 16: the result has to stop at "f", with no trace
             // of "XYZ".
             escribirParaLeer(r, "0123456789abcdefXYZ");
             ASSERT_EQ(::truncate(r.c_str(), 300 * 1000 * 1000), 0);
         },
         principio, E::grande, "0123456789abcdef"},
        {"un byte de más", [&](const fs::path& r) { escribirParaLeer(r, std::string(17, 'x')); }, {}, E::grande, ""},
    };
    // The target of the links, written before the loop because the cases point to it. Its 10 bytes
    // fit within the limit.
    escribirParaLeer(archivo, "de verdad");
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // A new name for each case, so that nothing has to be cleaned up between a folder, a FIFO
        // and a link.
        const fs::path ruta = carpeta / ("caso-" + std::to_string(++n));
        c.poner(ruta);
        // The limit of 16 is inclusive: the case with 16 bytes is read whole and the one with 17
        // is refused.
        const auto r = LecturaAcotada::leer(ruta, 16, c.opciones);
        EXPECT_EQ(r.estado, c.estado) << r.motivo();
        EXPECT_EQ(r.bytes, c.bytes);
        EXPECT_EQ(r.esCarpeta, c.esCarpeta);
        // A reason is given exactly when the reading did not go well, so callers can rely on
        // either one.
        EXPECT_EQ(r.bien(), r.motivo().empty());
        // Refused without reading: no room was ever taken for the bytes.
        if (c.estado != E::bien && c.bytes.empty()) {
            EXPECT_EQ(r.bytes.capacity(), std::string().capacity());
        }
    }
}

TEST(LecturaAcotada, ElArchivoDeOtroSoloCuandoSePide) {
    const fs::path ruta = carpetaDeLectura("ajeno") / "ajeno";
    escribirParaLeer(ruta, "x");
    LecturaAcotada::Opciones soloMio;
    soloMio.soloDelUsuario = true;
    // The file was just created by this process, so it belongs to the user and passes the
    // ownership check.
    EXPECT_TRUE(LecturaAcotada::leer(ruta, 16, soloMio).bien());
    // A file of root's, where one is sure to be.
    EXPECT_EQ(LecturaAcotada::leer("/etc/passwd", 1024 * 1024, soloMio).estado, ::geteuid() == 0 ? E::bien : E::ajena);
}

}  // namespace
}  // namespace zunar
