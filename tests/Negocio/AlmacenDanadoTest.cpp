// A settings file damaged in one place: what reads is kept, what does not is set aside in a dated
// copy, and the start never blocks nor aborts.
#include "Dominio/ReglasDeCambio.h"
#include "Negocio/Almacen/AlmacenDePrueba.h"
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace zunar::pruebas {
namespace {

// Names count from 0 and ids from 1, so "Mío 12" is the thirteenth preset and 12 whole presets, 0
// to 11, come before it.
constexpr int kPresets = 20;
constexpr const char* kArchivo = "com.zunar.mac.json";

// A user's settings file: 20 presets of their own (preset i has 0.5·i dB in band 0, and 7.25 dB
// in band 5 only for preset 3), a few settings and two foreign keys.
Json archivoDeUsuario() {
    Json doc = completo();
    doc["presets"] = Json::array();
    for (int i = 0; i < kPresets; ++i) {
        std::vector<double> g(32, 0.0);
        g[0] = 0.5 * i;
        // 7.25 is not a multiple of 0.5, so no band 0 gain can equal it and the text cases can
        // find this one gain by searching for its digits.
        if (i == 3) g[5] = 7.25;
        char id[40];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i + 1);
        // Each inner pair starts with a string, so the JSON library builds an object here, not an
        // array of arrays. The number in the id is padded to 12 digits: preset 3 ends in
        // 000000000004.
        doc["presets"].push_back({{"id", id}, {"nombre", "Mío " + std::to_string(i)}, {"ganancias", g},
                                  {"creado", 700000000.0 + i}});
    }
    doc["tema"] = "oscuro";
    // Must differ from 200, the value the cases expect when this key is lost; otherwise a kept
    // setting could not be told from a default.
    doc["cruceMs"] = 350;
    Json archivo = Json::object();
    archivo["AppleLanguages"] = {"es"};
    // The cut-off cases expect this key to survive, so it has to be written ahead of the store's
    // document.
    archivo["otra.cosa"] = "de otro programa";
    archivo[Almacen::llave] = {{"$documento", doc}};
    archivo["zunar.rielPlegado"] = true;
    return archivo;
}

// Changes only the first match. It edits the dumped text because 1e400, NaN or stray bytes cannot
// be put in the file through a Json value. If the old text is not found, the expectation fails and
// the text comes back unchanged, so the case would then run undamaged.
std::string reemplazar(std::string texto, const std::string& viejo, const std::string& nuevo) {
    const auto en = texto.find(viejo);
    EXPECT_NE(en, std::string::npos) << viejo;
    if (en != std::string::npos) texto.replace(en, viejo.size(), nuevo);
    return texto;
}

Json& documentoEn(Json& archivo) { return archivo[Almacen::llave]["$documento"]; }

// Builds a fresh file on each call, so one case's damage never carries over to another. The result
// is still valid JSON; only the type or presence of a value is wrong.
std::string conCambio(const std::function<void(Json&)>& cambiar) {
    Json a = archivoDeUsuario();
    cambiar(a);
    return a.dump(2);
}

// What loading must set aside: nothing, and then stderr stays empty too; a copy of the store's
// document, named after its key; or the settings file itself, renamed.
enum class Apartado { nada, documento, archivo };

struct Caso {
    const char* nombre;
    // Writes the damaged settings file at the path given.
    std::function<void(const fs::path&)> escribir;
    Apartado apartado;
    int presets;  // the user's presets that survive
    std::function<void(const Almacen&, Preferencias&)> comprobar;
};

// The temporary stream closes at the end of the statement, so the whole text is on disk before a
// caller checks or resizes the file.
void escribirTexto(const fs::path& ruta, const std::string& texto) { std::ofstream(ruta, std::ios::binary) << texto; }

// The returned function owns its text, since it runs long after the string it was built from is
// gone.
std::function<void(const fs::path&)> texto(std::string t) {
    return [t = std::move(t)](const fs::path& ruta) { escribirTexto(ruta, t); };
}

std::vector<Caso> casos() {
    const std::string limpio = archivoDeUsuario().dump(2);
    const auto sinCambio = [](const Almacen&, Preferencias&) {};
    return {
        {"tema de otro tipo", texto(conCambio([](Json& a) { documentoEn(a)["tema"] = 5; })), Apartado::documento,
         kPresets, [](const Almacen& a, Preferencias&) { EXPECT_EQ(a.cruceMs(), 350); }},
        {"cruceMs de texto", texto(conCambio([](Json& a) { documentoEn(a)["cruceMs"] = "200"; })), Apartado::documento,
         kPresets, [](const Almacen& a, Preferencias&) { EXPECT_EQ(a.cruceMs(), 200); }},
        {"falta una clave requerida", texto(conCambio([](Json& a) { documentoEn(a).erase("bajarEnLlamadaA"); })),
         Apartado::documento, kPresets,
         [](const Almacen& a, Preferencias&) {
             // The missing key alone falls back to its default; the check on 350 shows that its
             // neighbours were still read.
             EXPECT_DOUBLE_EQ(a.bajarEnLlamadaA(), 0.2);
             EXPECT_EQ(a.cruceMs(), 350);
         }},
        {"un preset ilegible", texto(conCambio([](Json& a) { documentoEn(a)["presets"][7]["ganancias"] = "plana"; })),
         Apartado::documento, kPresets - 1,
         [](const Almacen& a, Preferencias&) {
             // The count says that 19 presets are left; this says that the one dropped is the
             // damaged one, not a neighbour.
             for (const auto& p : a.presets()) EXPECT_NE(p.nombre, "Mío 7");
         }},
        {"una regla y una base ilegibles", texto(conCambio([](Json& a) {
             documentoEn(a)["reglas"][0]["activa"] = "sí";
             documentoEn(a)["basesDeSalida"]["MONITOR-UID-1"]["modo"] = 3;
         })),
         Apartado::documento, kPresets,
         [](const Almacen& a, Preferencias&) {
             // Only the damaged entry goes: the map loses this key but must not end up empty.
             EXPECT_EQ(a.basesDeSalida().count("MONITOR-UID-1"), 0u);
             EXPECT_FALSE(a.basesDeSalida().empty());
         }},
        {"clave ajena ilegible", texto(conCambio([](Json& a) {
             // The double braces make an object with a single member. The store's document reads
             // well here, so it is the file that is set aside, not a document copy.
             a["otra.cosa"] = {{"$datos", "@@"}};
         })),
         Apartado::archivo, kPresets,
         [](const Almacen&, Preferencias& p) {
             EXPECT_FALSE(p.contiene("otra.cosa"));
             EXPECT_EQ(p.booleano("zunar.rielPlegado"), true);
         }},
        {"AppleLanguages de otro tipo", texto(conCambio([](Json& a) { a["AppleLanguages"] = 5; })), Apartado::nada,
         kPresets, sinCambio},
        {"ganancia 1e400", texto(reemplazar(limpio, "7.25", "1e400")), Apartado::archivo, kPresets,
         [](const Almacen& a, Preferencias& p) {
             // 1e400 does not fit in a double, so the file is set aside, yet the preset survives
             // with its gain limited to 12. The next case, 1e308, does fit: it gets the same limit
             // and nothing is set aside.
             EXPECT_DOUBLE_EQ(a.presets()[3].ganancias[5], 12.0);
             EXPECT_EQ(p.texto("otra.cosa"), "de otro programa");
             EXPECT_EQ(p.booleano("zunar.rielPlegado"), true);
         }},
        {"ganancia 1e308", texto(reemplazar(limpio, "7.25", "1e308")), Apartado::nada, kPresets,
         [](const Almacen& a, Preferencias&) { EXPECT_DOUBLE_EQ(a.presets()[3].ganancias[5], 12.0); }},
        {"ganancia NaN", texto(reemplazar(limpio, "7.25", "NaN")), Apartado::archivo, kPresets - 1,
         [](const Almacen& a, Preferencias& p) {
             // NaN is not a JSON value, so preset 3 is lost and 19 remain. This setting comes
             // after the presets, as the cut-off case shows, so reading must have gone on past the
             // bad token.
             EXPECT_EQ(a.cruceMs(), 350);
             EXPECT_EQ(p.booleano("zunar.rielPlegado"), true);
         }},
        {"nombre que no es UTF-8", texto(reemplazar(limpio, "\"Mío 4\"", "\"Mío \xff\xfe 4\"")), Apartado::archivo,
         kPresets,
         [](const Almacen& a, Preferencias&) { EXPECT_EQ(a.presets()[4].nombre, "Mío \xEF\xBF\xBD\xEF\xBF\xBD 4"); }},
        {"cortado en el preset 12", texto(limpio.substr(0, limpio.find("\"Mío 12\""))), Apartado::archivo, 12,
         [](const Almacen& a, Preferencias& p) {
             // What came after the cut takes its default; what came before it is kept.
             EXPECT_EQ(p.texto("otra.cosa"), "de otro programa");
             EXPECT_EQ(a.cruceMs(), 200);
             // The cut falls inside preset 12, just before its name, so preset 11 is the last
             // whole one and 12 are kept.
             EXPECT_EQ(a.presets()[11].nombre, "Mío 11");
         }},
        {"una carpeta", [](const fs::path& ruta) { fs::create_directory(ruta); }, Apartado::archivo, 0, sinCambio},
        {"un FIFO", [](const fs::path& ruta) { ASSERT_EQ(::mkfifo(ruta.c_str(), 0600), 0); }, Apartado::archivo, 0,
         sinCambio},
        {"100 MB",
         [limpio](const fs::path& ruta) {
             // Valid JSON up front, then a sparse tail: what fits under the cap is read, like a file cut there.
             escribirTexto(ruta, limpio);
             // Growing a file this way fills it with zero bytes up to 100,000,000 without writing
             // them out. That is over the test's own reading limit, so the moved file is compared
             // by inode and size only.
             ASSERT_EQ(::truncate(ruta.c_str(), 100 * 1000 * 1000), 0);
         },
         Apartado::archivo, kPresets,
         [](const Almacen& a, Preferencias& p) {
             EXPECT_EQ(a.cruceMs(), 350);
             // The earlier count check does not stop the test, so this guards the index below. A
             // failure here leaves only this lambda.
             ASSERT_GE(a.presets().size(), 4u);
             EXPECT_DOUBLE_EQ(a.presets()[3].ganancias[5], 7.25);
             EXPECT_EQ(p.booleano("zunar.rielPlegado"), true);
         }},
        {"20 MB en el nombre del preset 12",
         texto(reemplazar(limpio, "\"Mío 12\"", "\"Mío 12" + std::string(20 * 1000 * 1000, 'x') + "\"")),
         Apartado::archivo, 12,
         [](const Almacen& a, Preferencias& p) {
             // The presets before the anomaly are kept, and so is what came before the document.
             ASSERT_GE(a.presets().size(), 12u);
             // The text is valid JSON, but its 20,000,000-character name stops the reading at
             // preset 12: of 20 presets, 0 to 11 remain.
             EXPECT_EQ(a.presets()[11].nombre, "Mío 11");
             EXPECT_EQ(p.texto("otra.cosa"), "de otro programa");
         }},
    };
}

class AlmacenDanadoPrueba : public EntornoDeAlmacen {
protected:
    // The user's own presets (loading adds others, with new ids, for measured and headphone curves).
    static std::vector<Almacen::Preset> propios(const Almacen& a) {
        std::vector<Almacen::Preset> r;
        for (const auto& p : a.presets())
            if (p.nombre.starts_with("Mío ")) r.push_back(p);
        return r;
    }
    // Matches by the start of the name because the rest of it, the date, is not known beforehand.
    // Subfolders are not searched.
    std::vector<fs::path> empiezan(const fs::path& carpeta, const std::string& prefijo) const {
        std::vector<fs::path> r;
        for (const auto& e : fs::directory_iterator(carpeta))
            if (e.path().filename().string().starts_with(prefijo)) r.push_back(e.path());
        return r;
    }
};

// Each case is written to disk, loaded with stderr captured, checked, and loaded again. The cases
// share one test body, so a failed ASSERT here also skips those that follow.
TEST_F(AlmacenDanadoPrueba, UnDanoCuestaSoloLoQueNoSeLee) {
    int n = 0;
    for (const auto& caso : casos()) {
        SCOPED_TRACE(caso.nombre);
        // A folder per case keeps the search for set-aside files from finding those of another
        // case.
        const fs::path carpeta = carpeta_ / ("caso-" + std::to_string(++n));
        fs::create_directories(carpeta);
        const fs::path ruta = carpeta / kArchivo;
        caso.escribir(ruta);
        // Taken before loading, to recognise the same file later by inode and size. It does not
        // open the path, so a FIFO cannot make it wait.
        struct stat antes {};
        ASSERT_EQ(::lstat(ruta.c_str(), &antes), 0);
        // Opening a FIFO here would block the test itself, and a folder has no bytes to read.
        // Those and files of 1,000,000 bytes or more give an empty string, which turns off the
        // byte comparison below.
        const std::string bytes = S_ISREG(antes.st_mode) && antes.st_size < 1000000 ? leerArchivo(ruta) : "";
        std::optional<Json> documento;
        try {
            if (!bytes.empty()) documento = Json::parse(bytes)[Almacen::llave]["$documento"];
        } catch (const std::exception&) {
            // Not JSON: the document is not looked at.
        }

        testing::internal::CaptureStderr();
        const auto inicio = std::chrono::steady_clock::now();
        // Both constructors run inside the timing and the capture, so a wait or a message from
        // either one counts.
        Preferencias suite(ruta);
        Almacen a(suite, apariencia);
        const auto tardo = std::chrono::steady_clock::now() - inicio;
        const std::string errores = testing::internal::GetCapturedStderr();
        // A read that waits (a FIFO, a device) never returns; the 16-MiB cases take seconds on a busy machine.
        EXPECT_LT(tardo, std::chrono::seconds(60)) << "nothing blocks";

        EXPECT_EQ(static_cast<int>(propios(a).size()), caso.presets);
        // Built-in rules are always there.
        EXPECT_GE(a.reglas().size(), ReglasDeCambio::deFabrica().size());

        const auto archivosApartados = empiezan(carpeta, std::string(kArchivo) + ".roto-");
        const auto documentosApartados = empiezan(carpeta, std::string(Almacen::llave) + ".roto-");
        if (caso.apartado == Apartado::archivo) {
            ASSERT_EQ(archivosApartados.size(), 1u) << errores;
            // The very file that was there, moved aside untouched.
            struct stat despues {};
            ASSERT_EQ(::lstat(archivosApartados[0].c_str(), &despues), 0);
            // An equal inode means that the file was renamed, not copied. This also covers the
            // folder, the FIFO and the big files, whose bytes were not read.
            EXPECT_EQ(despues.st_ino, antes.st_ino);
            EXPECT_EQ(despues.st_size, antes.st_size);
            if (!bytes.empty()) {
                EXPECT_EQ(leerArchivo(archivosApartados[0]), bytes);
            }
            EXPECT_NE(errores.find("se apartaron en " + archivosApartados[0].string()), std::string::npos) << errores;
        } else {
            EXPECT_TRUE(archivosApartados.empty());
        }
        if (caso.apartado == Apartado::documento) {
            ASSERT_EQ(documentosApartados.size(), 1u) << errores;
            // A case of this kind must be valid JSON, or there would be no document to compare
            // with and the dereference below would have no value.
            ASSERT_TRUE(documento.has_value());
            EXPECT_EQ(Json::parse(leerArchivo(documentosApartados[0])), *documento) << "the whole document, as it was";
            EXPECT_NE(errores.find("Zunar: el baúl no se pudo leer: "), std::string::npos) << errores;
        } else if (caso.apartado == Apartado::nada) {
            EXPECT_TRUE(documentosApartados.empty());
            EXPECT_EQ(errores, "");
        }
        caso.comprobar(a, suite);

        // What was kept is in the settings file now, and reads back whole.
        EXPECT_TRUE(fs::is_regular_file(ruta));
        testing::internal::CaptureStderr();
        // Reads the file again from disk. Silence on stderr shows that the first load left nothing
        // damaged behind.
        Preferencias otraVez(ruta);
        Almacen b(otraVez, apariencia);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(propios(b), propios(a));
        // The second load must not set anything else aside, or every start would add another copy.
        EXPECT_EQ(empiezan(carpeta, std::string(kArchivo) + ".roto-").size(), archivosApartados.size());
        fs::remove_all(carpeta);
    }
}

}  // namespace
}  // namespace zunar::pruebas
