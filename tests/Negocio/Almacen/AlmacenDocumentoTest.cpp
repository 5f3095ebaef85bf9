// The store's document: key order, value forms, strict reading of required keys and records,
// lenient reading of optional ones, and what an unreadable document leads to.
#include "Dominio/ReglasDeCambio.h"
#include "Negocio/Almacen/AlmacenDePrueba.h"
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace zunar::pruebas {
namespace {

using Mutacion = std::function<void(Json&)>;

// The returned function outlives this call, so it captures both texts by value. An empty padre is
// the JSON pointer to the root, which is how a top-level key is taken out. Erasing a key that is
// not there does nothing, so a misspelt clave would leave the document whole.
Mutacion quitar(const std::string& padre, const std::string& clave) {
    return [=](Json& j) { j[Json::json_pointer(padre)].erase(clave); };
}
// Assigning through a JSON pointer replaces what is there or adds a new member at the end of its
// object. That lets the same helper spoil a value, as with /tema, and add an unknown key, as with
// /versionFutura.
Mutacion poner(const std::string& ruta, Json valor) {
    return [=](Json& j) { j[Json::json_pointer(ruta)] = valor; };
}

// Starts from a fresh complete document at each call, so a case carries its own change and nothing
// from the cases before it.
std::string conMutacion(const Mutacion& m) {
    Json j = completo();
    m(j);
    return j.dump();
}

// Top-level keys in document order, which ordered_json keeps. Comparing these lists before the
// whole trees makes a failure in the order easy to read.
std::vector<std::string> claves(const Json& j) {
    std::vector<std::string> r;
    for (auto it = j.begin(); it != j.end(); ++it) r.push_back(it.key());
    return r;
}

// GoogleTest does not let TEST and TEST_F share a suite name. The tests that open a store use this
// one and get a folder, a clock and a preferences file; those under AlmacenDocumento work on Bulto
// alone.
class AlmacenDocumentoPrueba : public EntornoDeAlmacen {};

TEST(AlmacenDocumento, ElDocumentoCompletoVaYVuelveConSuOrdenYSusValores) {
    const Json original = completo();
    const auto bytes = Almacen::Bulto::decodificar(original.dump()).codificar();
    // ASSERT, not EXPECT: codificar gives nullopt when it cannot write the document, and the next
    // line dereferences the result.
    ASSERT_TRUE(bytes.has_value());
    const Json vuelta = Json::parse(*bytes);
    EXPECT_EQ(claves(vuelta), claves(original));
    EXPECT_EQ(vuelta, original);  // ordered: member order counts
}

// The document is written as text without a tree; the compact text is byte for byte what
// nlohmann writes for the same tree, and the text laid out for reading holds the same tree, with
// lists of plain values on one line. Texts that need escaping and numbers at the edges of their
// printed forms included.
TEST(AlmacenDocumento, ElEscritorEscribeLoMismoQueNlohmann) {
    // The complete document and a default-built Bulto are the two ends: optional fields filled in,
    // and a record that never came from a document.
    std::vector<Almacen::Bulto> bultos = {Almacen::Bulto::decodificar(completo().dump()), Almacen::Bulto{}};
    // Quotes, backslashes and control characters such as \x01 must be escaped, while nlohmann's
    // default dump leaves ñ, \x7f and / as they are. Escaping too much fails here just as escaping
    // too little does.
    for (const char* t : {"ñ «»", "comilla \" y \\ barra", "salto\ny\ttab\x01", "borrar \x7f", "/", ""}) {
        Almacen::Bulto b;
        b.perfilId = t;
        // The same text goes inside a list as well, so escaping is tried on a list element and not
        // just on a member's value.
        b.ordenDeGrupos = std::vector<std::string>{t, "b"};
        bultos.push_back(b);
    }
    for (double d : {-0.0, 1e-300, 1e15, 1e16, 0.1, 1.0 / 3.0, -5e-7, 1.7976931348623157e308}) {
        Almacen::Bulto b;
        // The number goes in here with its own sign and into margenManual with the opposite one,
        // so both signs of each magnitude are written.
        b.referenciaLUFS = d;
        // Not in the curve: a loaded gain is brought into its range.
        b.margenManual = -d;
        bultos.push_back(b);
    }
    for (const auto& b : bultos) {
        const auto compacto = b.codificar();
        const auto legible = b.codificar(true);
        ASSERT_TRUE(compacto.has_value());
        ASSERT_TRUE(legible.has_value());
        // The tree comes from the writer's own compact text. Dumping it again checks the spelling
        // of that text, but could not notice a wrong value; the comparison of deJson(arbol) with b
        // covers that. For 1.0 / 3.0 it means enough digits must be printed to read back the same
        // double.
        const Json arbol = Json::parse(*compacto);
        EXPECT_EQ(*compacto, arbol.dump());
        EXPECT_EQ(Json::parse(*legible), arbol);
        EXPECT_EQ(Almacen::Bulto::deJson(arbol), b);
        EXPECT_NE(legible->find("\n  \"prendido\": "), std::string::npos) << "one member per line";
        EXPECT_NE(legible->find("\"curva\": ["), std::string::npos);
        EXPECT_EQ(legible->find("\"curva\": [\n"), std::string::npos) << "numbers on one line";
    }
}

TEST_F(AlmacenDocumentoPrueba, ElAlmacenGuardaElDocumentoCompletoTalComoLoLeyo) {
    guardarDocumento(completo());
    const auto leido = bytesGuardados();
    auto a = abrir();
    // Loading must not write: the text is compared with the one taken before the store was opened.
    EXPECT_EQ(bytesGuardados(), leido) << "cargar un documento no guarda nada";

    EXPECT_FALSE(a->prendido());
    EXPECT_EQ(a->cruceMs(), 350);
    EXPECT_EQ(a->rangoDeLaCurva(), Rango::suave);
    EXPECT_EQ(a->presets().size(), 3u);
    // The complete document already holds the built-in rules beside four others. Had loading added
    // any, the saved document could not equal completo() at the end of this test.
    EXPECT_EQ(a->reglas().size(), 4 + ReglasDeCambio::deFabrica().size());
    // The largest 64-bit value, 18446744073709551615. It would not survive a trip through a
    // double, which rounds it to 2^64, or through a signed integer, so it must be read and written
    // as unsigned.
    EXPECT_EQ(a->atajos().at("perfilSiguiente").modificadores, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(a->fuentePorGrupo().at("MONITOR-UID-1").at("sub"), FuenteDeGrupo::perfil("graves"));
    // These three keys belong to the document but are read back from the appearance object given
    // to the store, so opening a store also changes that object.
    EXPECT_EQ(apariencia.muestra(), 4);
    EXPECT_EQ(apariencia.tema(), Apariencia::Tema::oscuro);
    EXPECT_EQ(apariencia.cordillera(), Apariencia::Cordillera::suave);

    // A setter saves even when nothing changes, which makes this a way to force a write without
    // altering the content.
    a->fijarPrendido(false);  // the same value: saves
    const Json guardado = documentoGuardado();
    EXPECT_EQ(claves(guardado), claves(completo()));
    EXPECT_EQ(guardado, completo());
}

// The settings file as the program writes it, byte for byte: every record kind, with and without
// its optional fields, laid out for reading. Any change to how a record or a key is written shows
// here, also one the tree comparisons above would let through (spacing, number forms, order).
TEST_F(AlmacenDocumentoPrueba, ElArchivoGuardadoNoCambiaNiUnByte) {
    guardarDocumento(completo());
    auto a = abrir();
    // Saves what was loaded with no setter in between, so a difference from the expected file
    // comes from the writing itself.
    a->guardar();
    const std::string esperado =
        pruebas::leerArchivo(std::string(ZUNAR_DATOS_DE_PRUEBA) + "/almacen/completo-guardado.json");
    // Reads the preferences file from disk instead of asking baul for the key, so the expected
    // file must match the whole file, including whatever surrounds the document.
    EXPECT_EQ(contenido(baul->archivo()), esperado);
}

TEST_F(AlmacenDocumentoPrueba, SoloLasDoceClavesRequeridasDanLosValoresPorOmision) {
    // Optional keys left out of a document end in one of two ways: some take a value, as cruceMs
    // takes 200, and others stay unset, as idioma stays nullopt. A changed default alters what
    // existing documents mean and shows up here.
    guardarDocumento(minimo());
    auto a = abrir();
    EXPECT_TRUE(a->filtros().empty());
    EXPECT_TRUE(a->audifonos().empty());
    EXPECT_TRUE(a->avisoAlCambiar());
    EXPECT_EQ(a->cruceMs(), 200);
    EXPECT_EQ(a->iconoDeBarra(), "marca");
    EXPECT_TRUE(a->buscarActualizaciones());
    EXPECT_EQ(a->horarioNoche(), (Almacen::HorarioNoche{true, 23, 7, std::nullopt}));
    EXPECT_TRUE(a->salidasConocidas().empty());
    EXPECT_TRUE(a->volumenPorApp().empty());
    EXPECT_EQ(a->idioma(), std::nullopt);
    EXPECT_TRUE(a->ordenDeGrupos().empty());
    EXPECT_EQ(a->perfilDeLlamadaId(), std::nullopt);
    EXPECT_EQ(a->vozDeLaJunta(), 1);
    EXPECT_FALSE(a->widgetsPuedenCambiar());
    EXPECT_EQ(a->formatoDeGrabacion(), "alac");
    EXPECT_EQ(a->sonoridadBaja(), 0.0);
    EXPECT_EQ(a->crossfeed(), 0.0);
    EXPECT_TRUE(a->crossfeedSoloAudifonos());
    EXPECT_TRUE(a->teclasDeVolumen());
    EXPECT_EQ(a->volumenPropio(), 1.0);
    EXPECT_EQ(a->impulso(), std::nullopt);
    EXPECT_TRUE(a->fuentePorGrupo().empty());
    EXPECT_TRUE(a->subirAlColgar());
    EXPECT_FALSE(a->focoAlIPhone());
    EXPECT_TRUE(a->noBajarEnLlamada().empty());
    EXPECT_TRUE(a->atajos().empty());
    EXPECT_TRUE(a->basesDeSalida().empty());
    EXPECT_TRUE(a->reunionesExtra().empty());
    EXPECT_TRUE(a->reunionesQuitadas().empty());
    EXPECT_EQ(a->rangoDeLaCurva(), Rango::sin);
    EXPECT_FALSE(a->emparejar());
    EXPECT_EQ(a->referenciaLUFS(), -18.0);
    EXPECT_TRUE(a->rutasPorApp().empty());
    EXPECT_TRUE(a->perfilPorRuta().empty());
    EXPECT_EQ(a->salidaDeReunion(), std::nullopt);
    EXPECT_EQ(a->ultimaSalida(), std::nullopt);
    // Lacking optional keys does not make a document unreadable, so no copy of it is put aside.
    EXPECT_TRUE(respaldos().empty());
}

// enElError has a second job: the test that opens a store on these documents picks the cases where
// it is exactly "JSON" or "objeto". Rewording it to something longer would silently drop the case
// from that test.
struct Danado {
    const char* nombre;
    std::string bytes;
    const char* enElError;  // part of the description
};

// Apart from the texts that are broken as a whole, each case is the complete document with one
// change, so the error can be tied to it. Errors name the place by path, such as presets[0].id or
// curva[3].
std::vector<Danado> documentosDanados() {
    return {
        {"no es JSON", "esto no es json", "JSON"},
        {"vacío", "", "JSON"},
        {"una lista arriba", "[]", "objeto"},
        {"JSON truncado", completo().dump().substr(0, 500), "JSON"},
        {"bytes que no son UTF-8", "{\"prendido\": \"\xff\xfe\"}", "JSON"},
        {"falta bajarEnLlamadaA", conMutacion(quitar("", "bajarEnLlamadaA")), "bajarEnLlamadaA"},
        {"falta muestra", conMutacion(quitar("", "muestra")), "muestra"},
        {"tema null", conMutacion(poner("/tema", nullptr)), "tema"},
        {"cruceMs es texto", conMutacion(poner("/cruceMs", "200")), "cruceMs"},
        {"muestra con fracción", conMutacion(poner("/muestra", 2.5)), "muestra"},
        {"curva con un texto", conMutacion(poner("/curva/3", "x")), "curva[3]"},
        {"número desbordado",
         [] {
             // A double cannot hold -1e400, so the number is put in by editing the text. This
             // relies on the fixture having referenciaLUFS at exactly -23.0; otherwise find gives
             // npos and replace throws. The parser itself refuses the overflow, so the expected
             // word is JSON and not the key.
             std::string s = completo().dump();
             const std::string viejo = "\"referenciaLUFS\":-23.0";
             s.replace(s.find(viejo), viejo.size(), "\"referenciaLUFS\":-1e400");
             return s;
         }(),
         "JSON"},
        {"preset sin creado", conMutacion(quitar("/presets/1", "creado")), "presets[1]"},
        {"preset con UUID roto", conMutacion(poner("/presets/0/id", "00000001-0000-4000-8000-00000000000")),
         "presets[0].id"},
        {"regla activa como texto", conMutacion(poner("/reglas/2/activa", "true")), "reglas[2].activa"},
        {"regla sin perfilId", conMutacion(quitar("/reglas/0", "perfilId")), "perfilId"},
        {"curva medida sin bandasMudas", conMutacion(quitar("/curvasPorAparato/MONITOR-UID-1", "bandasMudas")),
         "bandasMudas"},
        {"curva medida sin antes", conMutacion(quitar("/curvasPorAparato/MONITOR-UID-1", "antes")), "antes"},
        {"base con modo en mayúscula", conMutacion(poner("/basesDeSalida/MONITOR-UID-1/modo", "Ultimo")), "modo"},
        {"filtro sin medido", conMutacion(quitar("/filtros/0", "medido")), "medido"},
        {"filtro de tipo desconocido", conMutacion(poner("/filtros/1/tipo", "campana")), "tipo"},
        {"fuente con dos casos", conMutacion(poner("/fuentePorGrupo/MONITOR-UID-1/sub/global", Json::object())),
         "Invalid number of keys found, expected one."},
        {"fuente vacía", conMutacion(poner("/fuentePorGrupo/MONITOR-UID-1/sub", Json::object())),
         "Invalid number of keys found, expected one."},
        {"fuente aMano sin _0", conMutacion(poner("/fuentePorGrupo/MONITOR-UID-1/centro/aMano", Json::object())), "_0"},
        {"atajo fuera de 16 bits", conMutacion(poner("/atajos/alternar/codigo", 65536)), "codigo"},
        {"modificadores negativos", conMutacion(poner("/atajos/alternar/modificadores", -1)), "modificadores"},
        {"horario con hora de texto", conMutacion(poner("/horarioNoche/desde", "22")), "desde"},
        {"audífono sin preamp", conMutacion(quitar("/audifonos/0", "preamp")), "preamp"},
        {"volumen con nivel null", conMutacion(poner("/volumenPorApp/0/nivel", nullptr)), "nivel"},
        {"salida conocida sin icono", conMutacion(quitar("/salidasConocidas/0", "icono")), "icono"},
        {"filtros no es lista", conMutacion(poner("/filtros", Json::object())), "filtros"},
        {"fecha como texto", conMutacion(poner("/reglas/3/creada", "2024-01-01")), "creada"},
    };
}

TEST(AlmacenDocumento, CadaDocumentoDanadoNoSeLeeYDiceDonde) {
    for (const auto& caso : documentosDanados()) {
        SCOPED_TRACE(caso.nombre);
        // Only Ilegible is caught. An exception of another type, for instance one from nlohmann
        // let through by decodificar, would fail the test.
        try {
            Almacen::Bulto::decodificar(caso.bytes);
            ADD_FAILURE() << "se leyó";
        } catch (const Almacen::Ilegible& e) {
            EXPECT_NE(std::string(e.what()).find(caso.enElError), std::string::npos) << e.what();
        }
    }
}

// A document that is not a JSON object at all; one that is loses only what does not read
// (AlmacenDanadoTest).
TEST_F(AlmacenDocumentoPrueba, UnDocumentoIlegibleQuedaApartadoYSeEmpiezaDeCero) {
    for (const auto& caso : documentosDanados()) {
        SCOPED_TRACE(caso.nombre);
        // The std::string on the right makes this a comparison of content; two const char* would
        // compare addresses.
        if (caso.enElError != std::string("JSON") && caso.enElError != std::string("objeto")) continue;
        guardarDocumento(caso.bytes);
        // The store loads in its constructor and complains there, so the capture has to begin
        // before abrir().
        testing::internal::CaptureStderr();
        auto a = abrir();
        const std::string errores = testing::internal::GetCapturedStderr();

        // rfind with position 0 can match just at the start, so this asks whether the output
        // begins with the message.
        EXPECT_EQ(errores.rfind("Zunar: el baúl no se pudo leer: ", 0), 0u) << errores;
        const auto copias = respaldos();
        // Stops here when the count is wrong, because copias[0] is used next.
        ASSERT_EQ(copias.size(), 1u);
        // The copy must hold the original bytes untouched, including those that are not valid
        // UTF-8.
        EXPECT_EQ(contenido(copias[0]), caso.bytes);

        // Defaults plus the built-in rules, saved at once in place of the unreadable bytes.
        EXPECT_TRUE(a->prendido());
        EXPECT_EQ(a->reglas().size(), ReglasDeCambio::deFabrica().size());
        const Json guardado = documentoGuardado();
        EXPECT_EQ(guardado["prendido"], true);
        EXPECT_EQ(guardado["reglas"].size(), ReglasDeCambio::deFabrica().size());
        // The cases share one folder. A copy left behind would make the next case count two.
        for (const auto& c : copias) fs::remove(c);
    }
}

// Whatever took the key, of any type, is kept in a dated copy (as it stands in the preferences
// file) before the defaults are saved over it.
TEST_F(AlmacenDocumentoPrueba, UnValorDeOtroTipoEnLaClaveQuedaApartado) {
    // copia is the expected content of the copy: compact JSON for most types, but a text goes in
    // bare, hola and not "hola". An object stored this way is put aside even though prendido is a
    // real key of the document.
    const struct {
        const char* nombre;
        Preferencias::Valor valor;
        const char* copia;
    } casos[] = {
        {"objeto", Preferencias::Valor(Preferencias::Mapa{{"prendido", true}}), R"({"prendido":true})"},
        {"lista", Preferencias::Valor(Preferencias::Lista{1, "dos"}), R"([1,"dos"])"},
        {"entero", Preferencias::Valor(42), "42"},
        {"doble", Preferencias::Valor(2.5), "2.5"},
        {"booleano", Preferencias::Valor(false), "false"},
        {"texto", Preferencias::Valor("hola"), "hola"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_TRUE(baul->fijar(Almacen::llave, caso.valor));
        testing::internal::CaptureStderr();
        auto a = abrir();
        const std::string errores = testing::internal::GetCapturedStderr();
        // A different message from the one for unreadable JSON: here the type stored under the key
        // is wrong, before any parsing.
        EXPECT_NE(errores.find("la clave no guarda datos"), std::string::npos) << errores;
        const auto copias = respaldos();
        ASSERT_EQ(copias.size(), 1u);
        EXPECT_EQ(contenido(copias[0]), caso.copia);
        EXPECT_EQ(documentoGuardado()["reglas"].size(), ReglasDeCambio::deFabrica().size());
        for (const auto& c : copias) fs::remove(c);
    }
}

TEST_F(AlmacenDocumentoPrueba, DosDocumentosIlegiblesSeguidosGuardanDosCopias) {
    // The explicit std::string is needed: a literal converts equally well to std::string and to
    // Json, and the call to guardarDocumento would be ambiguous.
    guardarDocumento(std::string("uno"));
    abrir();
    guardarDocumento(std::string("dos"));
    // The manual clock has not moved since the first copy, so a name made from its time alone
    // would repeat. The second copy must not replace the first.
    abrir();
    std::vector<std::string> textos;
    for (const auto& c : respaldos()) textos.push_back(contenido(c));
    // A directory is listed in no particular order, so the texts are sorted before comparing.
    std::sort(textos.begin(), textos.end());
    EXPECT_EQ(textos, (std::vector<std::string>{"dos", "uno"}));
}

TEST_F(AlmacenDocumentoPrueba, SiNoSePuedeApartarElDocumentoIlegibleNoSeReemplaza) {
    // A preferences file whose folder is a plain file: nothing can be written beside it.
    std::ofstream(carpeta_ / "no-es-carpeta") << "x";
    // The parent of this path is a plain file, so creating anything under it fails whatever the
    // user's permissions are.
    Preferencias encerrado(carpeta_ / "no-es-carpeta" / "com.zunar.mac.json");
    encerrado.fijarDatos(Almacen::llave, "roto");
    testing::internal::CaptureStderr();
    Almacen a(encerrado, apariencia);
    const std::string errores = testing::internal::GetCapturedStderr();
    EXPECT_NE(errores.find("no se pudo apartar"), std::string::npos) << errores;
    // The order that protects the user's data: with no copy made, the unreadable value stays under
    // its key instead of giving way to the defaults.
    EXPECT_EQ(encerrado.datos(Almacen::llave), "roto");
    // The store still works, with the defaults and built-in rules in memory.
    EXPECT_TRUE(a.prendido());
    EXPECT_EQ(a.reglas().size(), ReglasDeCambio::deFabrica().size());
}

TEST_F(AlmacenDocumentoPrueba, LasVariantesAceptadasSeLeenSinPerderNada) {
    struct Aceptado {
        const char* nombre;
        Mutacion mutacion;
        // Gets the open store and the document after one save, so a case can check both what was
        // read and what is written back.
        std::function<void(Almacen&, const Json& guardado)> comprobar;
    };
    const std::vector<Aceptado> casos = {
        {"cruceMs null", poner("/cruceMs", nullptr),
         [](Almacen& a, const Json& g) {
             // null counts as an absent key. Where there is a default it is taken and written out;
             // margenManual, which has none, stays unset and its key is left out instead of being
             // saved as null.
             EXPECT_EQ(a.cruceMs(), 200);
             EXPECT_EQ(g["cruceMs"], 200);
         }},
        {"margenManual null", poner("/margenManual", nullptr),
         [](Almacen& a, const Json& g) {
             EXPECT_EQ(a.margenManual(), std::nullopt);
             EXPECT_FALSE(g.contains("margenManual"));
         }},
        {"clave desconocida arriba", poner("/versionFutura", 3),
         [](Almacen&, const Json& g) { EXPECT_FALSE(g.contains("versionFutura")); }},
        {"clave desconocida en un registro", poner("/presets/0/nuevoCampo", "x"),
         [](Almacen&, const Json& g) { EXPECT_FALSE(g["presets"][0].contains("nuevoCampo")); }},
        {"automatico null", poner("/presets/0/automatico", nullptr),
         [](Almacen& a, const Json& g) {
             EXPECT_EQ(a.presets()[0].automatico, std::nullopt);
             EXPECT_FALSE(g["presets"][0].contains("automatico"));
         }},
        {"modo noCambiar", poner("/basesDeSalida/MONITOR-UID-1/modo", "noCambiar"),
         [](Almacen& a, const Json&) {
             EXPECT_EQ(a.basesDeSalida().at("MONITOR-UID-1").modo, Almacen::BaseDeSalida::Modo::noCambiar);
         }},
        {"UUID en minúscula", poner("/filtros/0/id", "0000012c-0000-4000-8000-00000000012c"),
         [](Almacen&, const Json& g) { EXPECT_EQ(g["filtros"][0]["id"], "0000012C-0000-4000-8000-00000000012C"); }},
        {"entero escrito con .0", poner("/cruceMs", 300.0),
         [](Almacen& a, const Json&) { EXPECT_EQ(a.cruceMs(), 300); }},
        {"fuente perfil con un miembro ajeno", poner("/fuentePorGrupo/MONITOR-UID-1/sub/otro", 1),
         [](Almacen& a, const Json&) {
             // A member that names no known case is ignored. Adding a second known one, such as
             // global, makes the source unreadable, as in the damaged documents.
             EXPECT_EQ(a.fuentePorGrupo().at("MONITOR-UID-1").at("sub"), FuenteDeGrupo::perfil("graves"));
         }},
        {"global con contenido", poner("/fuentePorGrupo/MONITOR-UID-1/izquierdo/global/_0", "x"),
         [](Almacen& a, const Json& g) {
             // Whatever sits inside global is dropped, and the next save writes it back as an
             // empty object.
             EXPECT_EQ(a.fuentePorGrupo().at("MONITOR-UID-1").at("izquierdo"), FuenteDeGrupo::global());
             EXPECT_EQ(g["fuentePorGrupo"]["MONITOR-UID-1"]["izquierdo"], Json::parse(R"({"global":{}})"));
         }},
        {"aMano de tres bandas", poner("/fuentePorGrupo/MONITOR-UID-1/centro/aMano/_0", Json::array({1, 2, 3})),
         [](Almacen& a, const Json&) {
             // A short list is kept at its three gains, not filled up to 32, and whole numbers are
             // read as doubles.
             EXPECT_EQ(a.fuentePorGrupo().at("MONITOR-UID-1").at("centro").ganancias(), (std::vector<double>{1, 2, 3}));
         }},
        {"claves en otro orden",
         [](Json& j) {
             // Turns round the top-level keys; the records inside keep their order. The comparison
             // with completo() then shows that the store writes its own order and not the one it
             // read.
             Json alReves = Json::object();
             for (auto it = j.rbegin(); it != j.rend(); ++it) alReves[it.key()] = it.value();
             j = alReves;
         },
         [](Almacen& a, const Json& g) {
             EXPECT_EQ(a.cruceMs(), 350);
             EXPECT_EQ(g, completo());
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Empties the key first, so the document examined cannot be one saved by the previous
        // case.
        baul->quitar(Almacen::llave);
        Json j = completo();
        caso.mutacion(j);
        guardarDocumento(j);
        auto a = abrir();
        a->fijarCruceMs(a->cruceMs());  // one save of what was read
        caso.comprobar(*a, documentoGuardado());
        EXPECT_TRUE(respaldos().empty());
    }
}

TEST_F(AlmacenDocumentoPrueba, ElRangoDeLaCurvaDesconocidoEsSin) {
    // The names are compared exactly, so "Noche" is as unknown as "fuerte". An unknown value falls
    // back to sin here, whereas an unknown modo or filter tipo is an error when decoding.
    const std::vector<std::pair<Json, Rango>> casos = {
        {"suave", Rango::suave}, {"noche", Rango::noche}, {"sin", Rango::sin},
        {"Noche", Rango::sin},   {"fuerte", Rango::sin},  {nullptr, Rango::sin},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto.dump());
        Json j = minimo();
        // minimo() does not have this key, so the assignment adds it.
        j["rangoDeLaCurva"] = texto;
        guardarDocumento(j);
        EXPECT_EQ(abrir()->rangoDeLaCurva(), esperado);
    }
}

TEST(AlmacenDocumento, LasFechasSonSegundosDesde2001) {
    Almacen::Bulto b = Almacen::Bulto::decodificar(minimo().dump());
    // 978307200 is 2001-01-01 00:00:00 UTC in Unix time, the zero of these dates. In the same way
    // 1736942400 - 978307200 gives the 758635200 expected below.
    Almacen::Preset p{.nombre = "origen", .ganancias = {}, .creado = Almacen::Fecha::desdeUnix(978307200.0)};
    b.presets = {p};
    const Json j = Json::parse(*b.codificar());
    EXPECT_EQ(j["presets"][0]["creado"], 0);

    // 2025-01-15 12:00:00 UTC
    EXPECT_DOUBLE_EQ(Almacen::Fecha::desde(instanteDePrueba()).segundos, kAhoraDesde2001);
}

// JSON has no NaN or infinity, and nlohmann would write them as null, which a required key does
// not accept when read. So one such number, at any depth tried here, makes codificar give nullopt
// for the whole document instead of a partial text.
TEST(AlmacenDocumento, ElCodificadorNuncaEscribeUnNumeroNoFinito) {
    const Almacen::Bulto bueno = Almacen::Bulto::decodificar(completo().dump());
    // Several of these reach into the first element of a list or dereference an optional, so they
    // need the complete document as their base.
    const std::vector<std::pair<const char*, std::function<void(Almacen::Bulto&)>>> casos = {
        {"referenciaLUFS", [](Almacen::Bulto& b) { b.referenciaLUFS = std::numeric_limits<double>::infinity(); }},
        {"bajarEnLlamadaA", [](Almacen::Bulto& b) { b.bajarEnLlamadaA = std::nan(""); }},
        {"curva", [](Almacen::Bulto& b) { b.curva[0] = std::nan(""); }},
        {"preset.antes", [](Almacen::Bulto& b) { b.presets[0].antes = -std::numeric_limits<double>::infinity(); }},
        {"fecha", [](Almacen::Bulto& b) { b.reglas[0].creada = Almacen::Fecha{std::nan("")}; }},
        {"filtro", [](Almacen::Bulto& b) { (*b.filtros)[0].q = std::nan(""); }},
        {"fuente",
         [](Almacen::Bulto& b) {
             (*b.fuentePorGrupo)["X"]["sub"] = FuenteDeGrupo::aMano({std::numeric_limits<double>::infinity()});
         }},
        {"texto no UTF-8", [](Almacen::Bulto& b) { b.perfilId = "\xff"; }},
    };
    // Shows that the untouched document can be written, so a nullopt below comes from the change
    // and not from the fixture.
    ASSERT_TRUE(bueno.codificar().has_value());
    for (const auto& [nombre, estropear] : casos) {
        // A fresh copy for each case, so one bad value cannot hide behind an earlier one.
        Almacen::Bulto b = bueno;
        estropear(b);
        EXPECT_EQ(b.codificar(), std::nullopt) << nombre;
    }
}

}  // namespace
}  // namespace zunar::pruebas
