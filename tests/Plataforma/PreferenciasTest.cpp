/*
 * Checks a typed key-value store that keeps a whole suite in one JSON file. Most tests follow one
 * path: set values through one Preferencias, then open a second one on the same file, or call
 * recargar, so that what is read has been through the disk and not just memory. Others look at the
 * file itself, to pin down its format, how it is replaced on a save, and what the constructor does
 * with damaged files and leftover temporaries. The helpers give these tests an emptied folder and
 * a string of awkward bytes.
 */
#include "Plataforma/Preferencias.h"

#include "Plataforma/Rutas.h"

#include "apoyo/Esperas.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <thread>

using namespace zunar;
namespace fs = std::filesystem;
using Valor = Preferencias::Valor;

namespace {

// Wipes and recreates a folder per name, so leftovers of an earlier run cannot affect a test that
// counts directory entries. The returned file does not exist yet: a test that needs content writes
// it before building its Preferencias. ZUNAR_RAIZ_DE_PRUEBA must be set, as the result of getenv
// is used without a null check.
fs::path archivoNuevo(const std::string& nombre) {
    const fs::path carpeta = fs::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "preferencias" / nombre;
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    return carpeta / "suite.json";
}


// Three rounds of the 256 byte values give 768 bytes, with zeros inside and sequences that are not
// valid UTF-8. Data cut at the first zero or stored as plain JSON text would not come back equal.
std::string todosLosBytes() {
    std::string bytes;
    for (int vuelta = 0; vuelta < 3; ++vuelta)
        for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

}  // namespace

TEST(Preferencias, CadaTipoSobreviveExactoAlArchivo) {
    const fs::path archivo = archivoNuevo("ida-y-vuelta");
    const std::string bytes = todosLosBytes();
    // Mixes the value kinds inside a map, one level down. The data item gives its length, 2,
    // because a string built from the bare literal would stop at the leading zero byte and be
    // empty.
    const Preferencias::Mapa anidado = {
        {"lista", Preferencias::Lista{Valor(1), Valor(2.5), Valor("tres"), Valor::deDatos(std::string("\0\1", 2))}},
        {"$raro", Valor(true)},  // a key that looks like a type tag
        {"", Valor("clave vacía")},
    };
    {
        // This store lives only in the inner block, so the reads below come from a separate object
        // that had to load the file.
        Preferencias p(archivo);
        EXPECT_TRUE(p.fijarBooleano("b", true));
        EXPECT_TRUE(p.fijarEntero("n", std::numeric_limits<std::int64_t>::min()));
        // The largest 64-bit integer, 9223372036854775807, has no exact double: a trip through one
        // would round it up to 9223372036854775808. It therefore shows that integers are kept as
        // integers.
        EXPECT_TRUE(p.fijarEntero("m", std::numeric_limits<std::int64_t>::max()));
        EXPECT_TRUE(p.fijarDoble("d", 0.1));
        EXPECT_TRUE(p.fijarDoble("entera", 3.0));
        // The smallest positive double. Printing it with too few digits, or flushing it to zero on
        // reading, would show in the exact comparison below.
        EXPECT_TRUE(p.fijarDoble("diminuta", 4.9406564584124654e-324));
        EXPECT_TRUE(p.fijarDoble("menosCero", -0.0));
        EXPECT_TRUE(p.fijarTexto("t", "canción ñandú · «hola» \"comillas\" \\ \n\t"));
        EXPECT_TRUE(p.fijarDatos("zunar.estado.v1", bytes));
        EXPECT_TRUE(p.fijarDatos("vacio", ""));
        EXPECT_TRUE(p.fijarLista("AppleLanguages", {Valor("es")}));
        EXPECT_TRUE(p.fijarMapa("zunar.micTomado.v1", {{"us.zoom.xos", Valor(7.5e8)}, {"com.x", Valor(1)}}));
        EXPECT_TRUE(p.fijarMapa("anidado", anidado));
        // A map shaped like a data value must stay a map.
        EXPECT_TRUE(p.fijarMapa("impostor", {{"$datos", Valor("AAAA")}}));
        EXPECT_TRUE(p.fijarMapa("impostor2", {{"$mapa", Valor(Preferencias::Mapa{})}}));
    }
    Preferencias r(archivo);
    EXPECT_EQ(r.booleano("b"), true);
    EXPECT_EQ(r.entero("n"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(r.entero("m"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(r.doble("d"), 0.1);
    // Looks at the stored kind and not at doble(), which converts integers too and so would hide a
    // 3.0 that came back as the integer 3.
    ASSERT_TRUE(r.valor("entera"));
    EXPECT_EQ(r.valor("entera")->cual(), Valor::Cual::doble) << "3.0 must come back as a double";
    EXPECT_EQ(r.doble("diminuta"), 4.9406564584124654e-324);
    ASSERT_TRUE(r.doble("menosCero"));
    // -0.0 == 0.0 is true, so an ordinary comparison would accept a lost sign; signbit tells them
    // apart.
    EXPECT_TRUE(std::signbit(*r.doble("menosCero")));
    EXPECT_EQ(r.texto("t"), "canción ñandú · «hola» \"comillas\" \\ \n\t");
    EXPECT_EQ(r.datos("zunar.estado.v1"), bytes);
    EXPECT_EQ(r.datos("vacio"), "");
    EXPECT_EQ(r.lista("AppleLanguages"), (Preferencias::Lista{Valor("es")}));
    EXPECT_EQ(r.mapa("zunar.micTomado.v1"), (Preferencias::Mapa{{"us.zoom.xos", Valor(7.5e8)}, {"com.x", Valor(1)}}));
    EXPECT_EQ(r.mapa("anidado"), anidado);
    EXPECT_EQ(r.mapa("impostor"), (Preferencias::Mapa{{"$datos", Valor("AAAA")}}));
    EXPECT_EQ(r.mapa("impostor2"), (Preferencias::Mapa{{"$mapa", Valor(Preferencias::Mapa{})}}));
    // The text AAAA could pass for encoded data, so this entry must be refused as data as well as
    // accepted as a map.
    EXPECT_FALSE(r.datos("impostor"));
    // One key for each set call above, the two impostors included: nothing was dropped, merged or
    // added by the escaping of odd keys.
    EXPECT_EQ(r.claves().size(), 15u);
}

// A document is kept whole as readable JSON in the file and comes back as the same tree; a map
// shaped like one stays a map, and a document is no map or data.
TEST(Preferencias, UnDocumentoQuedaLegibleEnElArchivoYVuelveIgual) {
    const fs::path archivo = archivoNuevo("documento");
    // The tree holds things a rewrite could spoil: keys out of alphabetical order, a negative
    // zero, a tiny number, an integer beside doubles, escapes, and an inner "$datos" key that is
    // plain content here and not a tag.
    const auto documento = std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::parse(
        R"({"z": [0.1, -0.0, 1e-300, 3, "ñ \" \n"], "a": {"$datos": "no son datos"}, "vacio": {}})"));
    {
        Preferencias p(archivo);
        EXPECT_TRUE(p.fijarDocumento("doc", documento));
        EXPECT_TRUE(p.fijarMapa("impostor", {{"$documento", Valor(1)}}));
        EXPECT_TRUE(p.fijarTexto("t", "x"));
    }
    const auto enArchivo = nlohmann::ordered_json::parse(pruebas::leerArchivo(archivo));
    EXPECT_EQ(enArchivo.at("doc").at("$documento"), *documento);
    // Tree equality treats 3 and 3.0 alike, and also 0.0 and -0.0. Comparing the printed text
    // catches a changed number type or a lost sign too.
    EXPECT_EQ(enArchivo.at("doc").at("$documento").dump(2), documento->dump(2)) << "keys in their own order";

    Preferencias r(archivo);
    ASSERT_NE(r.documento("doc"), nullptr);
    EXPECT_EQ(r.documento("doc")->dump(), documento->dump());
    EXPECT_EQ(r.valor("doc"), Valor::deDocumento(documento));
    EXPECT_EQ(r.mapa("doc"), std::nullopt);
    EXPECT_EQ(r.datos("doc"), std::nullopt);
    EXPECT_EQ(r.documento("impostor"), nullptr);
    EXPECT_EQ(r.mapa("impostor"), (Preferencias::Mapa{{"$documento", Valor(1)}}));
    EXPECT_EQ(r.texto("t"), "x");
}

// A file written by hand reads as nlohmann's own parse reads it: a repeated key keeps its first
// place with its last value, at every depth, and nested objects and lists keep their order.
TEST(Preferencias, UnArchivoSeLeeComoLoLeeNlohmann) {
    const fs::path archivo = archivoNuevo("como-nlohmann");
    // Expected results: "b" stays ahead of "a" but holds [2.5], the inner "k" is 3, "p" is 4 and
    // still precedes "q", and in "m" "uno" is 5. A reader that kept the first value, or moved the
    // repeated key to the end, would print something else.
    const std::string texto = R"({"doc": {"$documento": {"b": 1, "a": {"y": [1, {"k": 2, "k": 3}], "x": {}}, "b": [2.5],
        "c": [{"p": 1, "q": 2, "p": 4}, [], [[]]]}}, "m": {"uno": 1, "dos": 2, "uno": 5}})";
    std::ofstream(archivo) << texto;
    const auto esperado = nlohmann::ordered_json::parse(texto);
    Preferencias p(archivo);
    ASSERT_NE(p.documento("doc"), nullptr);
    EXPECT_EQ(p.documento("doc")->dump(), esperado.at("doc").at("$documento").dump());
    EXPECT_EQ(p.mapa("m"), (Preferencias::Mapa{{"uno", Valor(5)}, {"dos", Valor(2)}}));
    EXPECT_FALSE(fs::exists(archivo.string() + ".roto")) << "nothing was set aside";
    // Exactly one entry in the folder, the file itself, rules out a set-aside copy under any name
    // as well as a forgotten temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(archivo.parent_path()), fs::directory_iterator()), 1);
}

// A document given as its text is written as that text, moved to its place in the file: the
// file is the one the same tree would give, and the tree comes back from memory and from the file.
TEST(Preferencias, UnDocumentoDadoEnTextoSeEscribeTalCualYSeLeeComoArbol) {
    const auto documento = std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::parse(
        R"({"z": [0.1, -0.0, 1e-300, 3, "ñ \" \n"], "a": {"b": [{"c": []}, {}]}, "vacio": {}})"));
    // Runs once with indented text and once with compact text, since the caller may hand over
    // either layout. The folders are emptied on each round, so the second does not start from the
    // first one's file.
    for (const std::string& texto : {documento->dump(2), documento->dump()}) {
        const fs::path comoArbol = archivoNuevo("arbol");
        const fs::path comoTexto = archivoNuevo("texto");
        Preferencias a(comoArbol);
        Preferencias t(comoTexto);
        for (Preferencias* p : {&a, &t}) EXPECT_TRUE(p->fijarTexto("antes", "x"));
        EXPECT_TRUE(a.fijarDocumento("doc", documento));
        EXPECT_TRUE(t.fijarDocumentoEnTexto("doc", texto));
        // A further set after the document makes the store write the suite again, so the
        // document's text has to survive a save that was not about it.
        for (Preferencias* p : {&a, &t}) EXPECT_TRUE(p->fijarEntero("despues", 2));
        // Only the indented text matches the layout of the file byte for byte. Compact text stays
        // compact inside it, so for that round just the parsed trees are compared.
        if (texto == documento->dump(2)) {
            EXPECT_EQ(pruebas::leerArchivo(comoTexto), pruebas::leerArchivo(comoArbol));
        }
        EXPECT_EQ(nlohmann::ordered_json::parse(pruebas::leerArchivo(comoTexto)), nlohmann::ordered_json::parse(pruebas::leerArchivo(comoArbol)));

        ASSERT_NE(t.documento("doc"), nullptr);
        EXPECT_EQ(*t.documento("doc"), *documento);
        EXPECT_EQ(t.valor("doc"), Valor::deDocumento(documento));
        // Before the reload the value still gives back the very text it was set with, spacing
        // included, although it also compares equal to a value built from the tree.
        EXPECT_EQ(*t.valor("doc")->comoTextoDeDocumento(), texto);
        // Drops what is in memory, so the checks after it see the document as parsed from the
        // file.
        t.recargar();
        EXPECT_EQ(t.valor("doc"), Valor::deDocumento(documento));
        EXPECT_EQ(t.entero("despues"), 2);
    }
}

// Booleans, integers and doubles convert among themselves: 2.9 read as an integer is cut to 2,
// true read as a double is 1.0, and 0 read as a boolean is false. Text "1" is not a number, and
// data and text do not stand in for each other even when their bytes are equal. A wrong type gives
// the same nullopt as a missing key.
TEST(Preferencias, LosTiposNoSeConviertenEntreSiSalvoLosNumeros) {
    Preferencias p(archivoNuevo("tipos"));
    p.fijarDoble("d", 2.9);
    p.fijarBooleano("b", true);
    p.fijarEntero("n", 0);
    p.fijarTexto("t", "1");
    p.fijarDatos("x", "1");
    EXPECT_EQ(p.entero("d"), 2);
    EXPECT_EQ(p.doble("b"), 1.0);
    EXPECT_EQ(p.booleano("n"), false);
    EXPECT_EQ(p.entero("t"), std::nullopt);
    EXPECT_EQ(p.texto("x"), std::nullopt);
    EXPECT_EQ(p.datos("t"), std::nullopt);
    EXPECT_EQ(p.lista("t"), std::nullopt);
    EXPECT_EQ(p.mapa("t"), std::nullopt);
    EXPECT_EQ(p.booleano("falta"), std::nullopt);
    EXPECT_FALSE(p.contiene("falta"));
}

// Uses the inode to tell how a save was done: writing in place would keep it, while a new file
// renamed over the old one brings its own. A reader that opens the path therefore finds either the
// old suite or the new one, not half of one.
TEST(Preferencias, CadaEscrituraReemplazaElArchivoAtomicamente) {
    const fs::path archivo = archivoNuevo("atomico");
    Preferencias p(archivo);
    ASSERT_TRUE(p.fijarTexto("a", "uno"));
    struct stat antes {};
    ASSERT_EQ(::stat(archivo.c_str(), &antes), 0);
    ASSERT_TRUE(p.fijarTexto("b", "dos"));
    struct stat despues {};
    ASSERT_EQ(::stat(archivo.c_str(), &despues), 0);
    EXPECT_NE(antes.st_ino, despues.st_ino) << "written into a new file and renamed";

    // What is on disk is the whole suite after each set, as valid JSON.
    const auto documento = nlohmann::json::parse(pruebas::leerArchivo(archivo));
    EXPECT_EQ(documento.at("a"), "uno");
    EXPECT_EQ(documento.at("b"), "dos");
    ASSERT_TRUE(p.quitar("a"));
    EXPECT_FALSE(nlohmann::json::parse(pruebas::leerArchivo(archivo)).contains("a"));
    EXPECT_FALSE(p.contiene("a"));

    // Counted after three saves, two sets and a removal, so a temporary left by any of them would
    // make the total more than 1.
    std::size_t entradas = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(archivo.parent_path())) ++entradas;
    EXPECT_EQ(entradas, 1u) << "no temporary file left behind";
}

// JSON has no notation for NaN or the infinities, and the bytes ff and fe never occur in UTF-8. A
// refused set returns false, writes a notice to stderr, and leaves both memory and file as they
// were: "d" is still 1.5 after two failed replacements.
TEST(Preferencias, LosValoresQueElArchivoNoPuedeGuardarSeRechazanSinCambiarNada) {
    const fs::path archivo = archivoNuevo("rechazos");
    Preferencias p(archivo);
    ASSERT_TRUE(p.fijarDoble("d", 1.5));
    const std::string antes = pruebas::leerArchivo(archivo);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(p.fijarDoble("d", std::nan("")));
    EXPECT_FALSE(p.fijarDoble("d", INFINITY));
    // One bad element refuses the whole list; the valid 1 beside it is not stored on its own.
    EXPECT_FALSE(p.fijarLista("l", {Valor(1), Valor(-INFINITY)}));
    EXPECT_FALSE(p.fijarTexto("t", std::string("\xff\xfe no es UTF-8")));
    const std::string avisos = testing::internal::GetCapturedStderr();
    EXPECT_NE(avisos.find("no se guarda"), std::string::npos);
    EXPECT_EQ(p.doble("d"), 1.5);
    EXPECT_FALSE(p.contiene("l"));
    EXPECT_FALSE(p.contiene("t"));
    EXPECT_EQ(pruebas::leerArchivo(archivo), antes);
}

// Four kinds of damage: JSON that breaks off, valid JSON whose root is not an object, a null,
// which is not accepted as a value, and a data tag whose content does not decode. One bad entry
// condemns the whole file, which is moved aside and not deleted, so its content can still be
// recovered.
TEST(Preferencias, UnArchivoDanadoSeApartaYLaSuiteEmpiezaVacia) {
    struct Caso {
        const char* nombre;
        std::string contenido;
    };
    const std::vector<Caso> casos = {
        {"truncado", "{\"zunar.rielPlegado\": tru"},
        {"no-es-objeto", "[1, 2, 3]"},
        {"nulo", "{\"a\": null}"},
        {"base64-malo", "{\"a\": {\"$datos\": \"no es base64!\"}}"},
    };
    for (const auto& caso : casos) {
        const fs::path archivo = archivoNuevo(std::string("danado-") + caso.nombre);
        std::ofstream(archivo, std::ios::binary) << caso.contenido;

        // The constructor does the reading and prints the notice, so the capture has to start
        // before it and be collected straight after.
        testing::internal::CaptureStderr();
        Preferencias p(archivo);
        const std::string aviso = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(p.claves().empty()) << caso.nombre;
        EXPECT_NE(aviso.find("no se pudieron leer"), std::string::npos) << caso.nombre << ": " << aviso;
        EXPECT_FALSE(fs::exists(archivo)) << caso.nombre;
        std::vector<fs::path> apartados;
        for (const auto& e : fs::directory_iterator(archivo.parent_path())) apartados.push_back(e.path());
        // A single entry, with the original path gone, shows the file was renamed and not copied.
        // The assertion also guards the apartados[0] used below.
        ASSERT_EQ(apartados.size(), 1u) << caso.nombre;
        EXPECT_EQ(apartados[0].filename().string().rfind("suite.json.roto-", 0), 0u) << apartados[0];
        EXPECT_EQ(pruebas::leerArchivo(apartados[0]), caso.contenido) << "the damaged file is kept byte for byte";

        // The suite works again and leaves the kept file alone.
        ASSERT_TRUE(p.fijarBooleano("zunar.rielPlegado", true));
        EXPECT_EQ(Preferencias(archivo).booleano("zunar.rielPlegado"), true);
        EXPECT_EQ(pruebas::leerArchivo(apartados[0]), caso.contenido);
    }
}

// A file with nothing but white space counts as a suite without keys: no notice, no renaming, and
// the file stays where it was.
TEST(Preferencias, UnArchivoVacioEsUnaSuiteVaciaNoUnDano) {
    const fs::path archivo = archivoNuevo("vacio");
    std::ofstream(archivo) << "\n";
    testing::internal::CaptureStderr();
    Preferencias p(archivo);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(p.claves().empty());
    EXPECT_TRUE(fs::exists(archivo));
}

// suite() hands out one shared object per name, hence the pointer comparisons, and the standard
// suite is the one named com.zunar.mac. Two objects for one file would each hold their own copy in
// memory and could overwrite each other's keys.
TEST(Preferencias, LasSuitesVivenEnSusArchivosBajoLaCarpetaDeConfiguracion) {
    Preferencias& estandar = Preferencias::estandar();
    EXPECT_EQ(estandar.archivo(), Rutas::configuracion() / "Zunar" / "com.zunar.mac.json");
    EXPECT_EQ(Preferencias::suite("com.zunar.mac"), &estandar);
    Preferencias* vilt = Preferencias::suite("com.vilt.mac");
    ASSERT_NE(vilt, nullptr);
    EXPECT_EQ(vilt->archivo(), Rutas::configuracion() / "Zunar" / "com.vilt.mac.json");
    EXPECT_EQ(Preferencias::suite("com.vilt.mac"), vilt);

    ASSERT_TRUE(vilt->fijarDatos("vilt.estado.v1", "{}"));
    EXPECT_FALSE(estandar.contiene("vilt.estado.v1"));
    EXPECT_EQ(Preferencias(vilt->archivo()).datos("vilt.estado.v1"), "{}");
    // The suite object and its file outlast this test, so the key is taken out again.
    vilt->quitar("vilt.estado.v1");

    // The name becomes part of a file name, so an empty one, a dot name or one with a slash is
    // refused with a null pointer; "../fuera" would otherwise land outside the folder.
    for (const std::string malo : {"", ".", "..", "../fuera", "a/b"})
        EXPECT_EQ(Preferencias::suite(malo), nullptr) << malo;
}

// Four threads set ten keys each on one shared object. As each save writes the whole suite, a save
// made from an outdated copy would lose keys, and fewer than 40 would be found. The value names
// its origin: k2.7 must hold 207.
TEST(Preferencias, LasEscriturasConcurrentesLleganTodasAlArchivo) {
    const fs::path archivo = archivoNuevo("hilos");
    Preferencias p(archivo);
    std::vector<std::thread> hilos;
    for (int h = 0; h < 4; ++h)
        hilos.emplace_back([&, h] {
            for (int i = 0; i < 10; ++i) p.fijarEntero("k" + std::to_string(h) + "." + std::to_string(i), h * 100 + i);
        });
    for (auto& h : hilos) h.join();
    Preferencias r(archivo);
    ASSERT_EQ(r.claves().size(), 40u);
    for (int h = 0; h < 4; ++h)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(r.entero("k" + std::to_string(h) + "." + std::to_string(i)), h * 100 + i);
}

// Each object reads from its own memory, so "viejo" remains visible after another object has saved
// "nuevo"; only recargar fetches the new content.
TEST(Preferencias, RecargarVeLoQueDejoOtroEscritor) {
    const fs::path archivo = archivoNuevo("recargar");
    Preferencias p(archivo);
    p.fijarTexto("a", "viejo");
    Preferencias otro(archivo);
    otro.fijarTexto("a", "nuevo");
    EXPECT_EQ(p.texto("a"), "viejo");
    p.recargar();
    EXPECT_EQ(p.texto("a"), "nuevo");
}

// A save killed between creating its temporary file and renaming it leaves the temporary behind;
// the next start removes its own stale ones and nothing else.
TEST(Preferencias, ElArranqueQuitaSusTemporalesViejosYNadaMas) {
    const fs::path archivo = archivoNuevo("temporales");
    const fs::path carpeta = archivo.parent_path();
    const auto haceUnaHora = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto dentroDeUnaHora = fs::file_time_type::clock::now() + std::chrono::hours(1);
    // A leftover is removed only if its name is ".suite.json." plus exactly six letters or digits
    // and it is older than this process. The near misses each break one condition: five
    // characters, seven, a hyphen, another suite's name, or no leading dot.
    const struct {
        const char* nombre;
        fs::file_time_type cuando;
        bool queda;
    } casos[] = {
        {".suite.json.Ab12Cd", haceUnaHora, false},
        {".suite.json.zzzzzz", haceUnaHora, false},
        {".suite.json.Xy98Zw", dentroDeUnaHora, true},  // newer than this process: another one's
        {".suite.json.Ab12C", haceUnaHora, true},
        {".suite.json.Ab12Cde", haceUnaHora, true},
        {".suite.json.Ab-2Cd", haceUnaHora, true},
        {".otra.json.Ab12Cd", haceUnaHora, true},
        {"suite.json.roto-20240101-000000", haceUnaHora, true},
        {"suite.json.Ab12Cd", haceUnaHora, true},
    };
    for (const auto& caso : casos) {
        std::ofstream(carpeta / caso.nombre) << "{\"a\": ";
        // Set after the temporary stream has closed, as writing the content would put the time
        // back to now.
        fs::last_write_time(carpeta / caso.nombre, caso.cuando);
    }
    // Name and age both fit here, but it is a directory, and those are left alone.
    fs::create_directory(carpeta / ".suite.json.Dir123");
    fs::last_write_time(carpeta / ".suite.json.Dir123", haceUnaHora);

    Preferencias p(archivo);
    for (const auto& caso : casos) EXPECT_EQ(fs::exists(carpeta / caso.nombre), caso.queda) << caso.nombre;
    EXPECT_TRUE(fs::is_directory(carpeta / ".suite.json.Dir123"));
    EXPECT_TRUE(p.fijarEntero("n", 1));
}
