// Exporting a preset to a curve file and importing curve files (own JSON, AutoEq ParametricEQ and
// GraphicEQ) into new presets, through panels the tests answer.
#include "Negocio/ContadorDeGuardados.h"
#include <nlohmann/json.hpp>
#include "Negocio/EscenarioDelSistema.h"

#include "Dominio/Banda.h"
#include "Nucleo/BaseDeAudifonos.h"
#include "Plataforma/PanelDeArchivos.h"
#include "apoyo/RutasDePrueba.h"

#include <fstream>

namespace zunar::pruebas {
namespace {

namespace fs = std::filesystem;

// Answers every panel with a given path (or as cancelled) and keeps what it was asked.
class PanelDePrueba final : public PanelDeArchivos {
public:
    std::optional<fs::path> respuesta;
    std::optional<Guardar> pedidoDeGuardar;
    std::optional<Abrir> pedidoDeAbrir;

    std::optional<fs::path> guardar(const Guardar& pedido) override {
        pedidoDeGuardar = pedido;
        return respuesta;
    }
    std::optional<fs::path> abrir(const Abrir& pedido) override {
        pedidoDeAbrir = pedido;
        return respuesta;
    }
};

fs::path datos(const std::string& nombre) { return fs::path(ZUNAR_DATOS_DE_PRUEBA) / "curvas" / nombre; }

class ZunarFacadeCurvasPrueba : public EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        panel = std::make_shared<PanelDePrueba>();
        anteriorPanel = PanelDeArchivos::instalar(panel);
        contador = std::make_unique<ContadorDeGuardados>(baul->archivo());
    }
    void TearDown() override {
        PanelDeArchivos::instalar(anteriorPanel);
        EscenarioDelSistema::TearDown();
    }

    Almacen::Preset guardarPreset(const std::string& nombre, std::vector<double> ganancias) {
        Almacen::Preset p;
        p.nombre = nombre;
        p.ganancias = std::move(ganancias);
        almacen->editar<Almacen::Propiedad::presets>([&](auto& todos) { todos.push_back(p); });
        return p;
    }
    std::optional<AvisoFlotante::Mostrado> aviso() const { return AvisoFlotante::compartido().ultimo(); }
    void esperarElAvisoDeLectura() const {
        ASSERT_TRUE(aviso().has_value());
        EXPECT_EQ(aviso()->contenido.cual, Aviso::Cual::de(Aviso::Cual::Tipo::problema));
        EXPECT_EQ(aviso()->contenido.titulo, "No se pudo leer la curva");
        EXPECT_EQ(aviso()->contenido.detalle, "Se esperaba un JSON de Zunar o un archivo de AutoEq");
        EXPECT_FALSE(aviso()->contenido.deshacer);
        EXPECT_FALSE(aviso()->contenido.insignia.has_value());
        EXPECT_DOUBLE_EQ(aviso()->segundos, 6.0);
    }
    // Imports through the panel; the new preset when exactly one was appended and chosen.
    std::optional<Almacen::Preset> importar(const fs::path& archivo) {
        const auto antes = almacen->presets().size();
        panel->respuesta = archivo;
        facade->importarCurva();
        const auto presets = almacen->presets();
        if (presets.size() != antes + 1) return std::nullopt;
        const auto& nuevo = presets.back();
        EXPECT_EQ(facade->perfil().id(), nuevo.id.texto());
        EXPECT_EQ(facade->perfil().nombre(), nuevo.nombre);
        EXPECT_EQ(facade->ganancias(), nuevo.ganancias);
        EXPECT_EQ(facade->rango(), Rango::sin);
        return nuevo;
    }
    // Imports a file that holds no curve: the notice shows and nothing is stored.
    void importarSinCurva(const fs::path& archivo) {
        AvisoFlotante::compartido().olvidar();
        const auto presets = almacen->presets();
        const auto perfil = facade->perfil();
        contador->cuantos();
        panel->respuesta = archivo;
        facade->importarCurva();
        esperarElAvisoDeLectura();
        EXPECT_EQ(almacen->presets(), presets) << archivo;
        EXPECT_EQ(facade->perfil(), perfil) << archivo;
        EXPECT_EQ(contador->cuantos(), 0u) << archivo;
    }
    fs::path escribir(const std::string& nombre, const std::string& bytes) const {
        const auto ruta = carpeta / nombre;
        std::ofstream(ruta, std::ios::binary) << bytes;
        return ruta;
    }

    std::shared_ptr<PanelDePrueba> panel;
    std::shared_ptr<PanelDeArchivos> anteriorPanel;
    std::unique_ptr<ContadorDeGuardados> contador;
};

TEST_F(ZunarFacadeCurvasPrueba, ElArchivoExportadoTieneSoloLasCuatroLlavesEnOrden) {
    std::vector<double> ganancias(Banda::cuantas);
    for (int i = 0; i < Banda::cuantas; ++i) ganancias[static_cast<std::size_t>(i)] = 0.5 * i - 6;
    const auto p = guardarPreset("Mi curva", ganancias);
    panel->respuesta = carpeta / "exportada.json";
    facade->exportar(p.id);

    ASSERT_TRUE(panel->pedidoDeGuardar.has_value());
    EXPECT_EQ(panel->pedidoDeGuardar->nombrePropuesto, "Mi curva.zunar.json");
    ASSERT_EQ(panel->pedidoDeGuardar->tipos.size(), 1u);
    EXPECT_EQ(panel->pedidoDeGuardar->tipos[0].extensiones, std::vector<std::string>{"json"});
    EXPECT_TRUE(panel->pedidoDeGuardar->crearCarpetas);

    const std::string texto = leerArchivo(carpeta / "exportada.json");
    const auto j = nlohmann::ordered_json::parse(texto);
    std::vector<std::string> llaves;
    for (const auto& [llave, valor] : j.items()) llaves.push_back(llave);
    EXPECT_EQ(llaves, (std::vector<std::string>{"bandas", "formato", "ganancias", "nombre"}));
    EXPECT_EQ(j["formato"], "zunar-curva-1");
    EXPECT_EQ(j["nombre"], "Mi curva");
    EXPECT_EQ(j["ganancias"].get<std::vector<double>>(), ganancias);
    const std::vector<double> bandas = {16,   20,   25,   31.5, 40,   50,   63,    80,    100,   125,  160,
                                        200,  250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000,
                                        2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    EXPECT_EQ(j["bandas"].get<std::vector<double>>(), bandas);
    // Indented, and the nominal frequencies written as a reader expects them.
    EXPECT_NE(texto.find("\n  \"bandas\": [\n    16,\n    20,"), std::string::npos) << texto;
    EXPECT_NE(texto.find("\n    31.5,\n"), std::string::npos);
    EXPECT_EQ(texto.find("16.0"), std::string::npos);
}

TEST_F(ZunarFacadeCurvasPrueba, ExportarEImportarDaElMismoNombreYGananciasYNadaMas) {
    std::vector<double> ganancias(Banda::cuantas, 0.0);
    ganancias[3] = 13.5;  // kept beyond 12 in the export; limited on import
    ganancias[10] = -2.3;
    auto p = guardarPreset("Mi curva", ganancias);
    almacen->editar<Almacen::Propiedad::presets>([&](auto& todos) {
        todos.back().rango = "noche";
        todos.back().aparato = "Audífonos";
        todos.back().curvasPorGrupo = std::map<std::string, std::vector<double>>{{"derecho", ganancias}};
    });
    const auto archivo = carpeta / "Mi curva.zunar.json";
    facade->exportar(p.id, archivo);

    const auto nuevo = importar(archivo);
    ASSERT_TRUE(nuevo.has_value());
    EXPECT_NE(nuevo->id, p.id);
    EXPECT_EQ(nuevo->nombre, "Mi curva");
    auto esperadas = ganancias;
    esperadas[3] = 12.0;
    EXPECT_EQ(nuevo->ganancias, esperadas);
    EXPECT_FALSE(nuevo->rango.has_value());
    EXPECT_FALSE(nuevo->aparato.has_value());
    EXPECT_FALSE(nuevo->curvasPorGrupo.has_value());
    EXPECT_FALSE(nuevo->esMedicion());
    EXPECT_FALSE(nuevo->fuente.has_value());

    // Importing the same file again gives a second preset.
    const auto otro = importar(archivo);
    ASSERT_TRUE(otro.has_value());
    EXPECT_NE(otro->id, nuevo->id);
}

TEST_F(ZunarFacadeCurvasPrueba, ExportarNoHaceNadaSinPresetOSiSeCancela) {
    const auto p = guardarPreset("Mi curva", std::vector<double>(Banda::cuantas, 1.0));
    panel->respuesta = std::nullopt;
    facade->exportar(p.id);
    EXPECT_TRUE(panel->pedidoDeGuardar.has_value());
    panel->pedidoDeGuardar.reset();
    panel->respuesta = carpeta / "nada.json";
    facade->exportar(Uuid::aleatorio());
    EXPECT_FALSE(panel->pedidoDeGuardar.has_value());
    EXPECT_FALSE(fs::exists(carpeta / "nada.json"));
    EXPECT_FALSE(aviso().has_value());
}

TEST_F(ZunarFacadeCurvasPrueba, UnaExportacionFallidaLoDiceYNoDejaNadaAMedias) {
    const auto p = guardarPreset("Mi curva", std::vector<double>(Banda::cuantas, 1.0));
    // The destination's folder is a file: nothing can be written there.
    escribir("ocupado", "x");
    facade->exportar(p.id, carpeta / "ocupado" / "Mi curva.zunar.json");
    ASSERT_TRUE(aviso().has_value());
    EXPECT_EQ(aviso()->contenido.cual, Aviso::Cual::de(Aviso::Cual::Tipo::problema));
    EXPECT_EQ(aviso()->contenido.titulo, "No se pudo exportar la curva");
    EXPECT_FALSE(aviso()->contenido.detalle.empty());
    EXPECT_DOUBLE_EQ(aviso()->segundos, 6.0);

    // Over an existing file a write either replaces it whole or, failing, leaves it as it was.
    const auto destino = escribir("previo.json", "previo");
    facade->exportar(p.id, destino);
    EXPECT_EQ(nlohmann::json::parse(leerArchivo(destino))["nombre"], "Mi curva");
}

TEST_F(ZunarFacadeCurvasPrueba, ElNombreVieneDelArchivoSinSusMarcas) {
    struct Caso {
        const char* archivo;
        const char* nombre;
    };
    const Caso casos[] = {
        {"Sin nombre.zunar.json", "Sin nombre"},  // no "nombre" member
        {"Modelo X ParametricEQ.txt", "Modelo X"},
        {"Cinco GraphicEQ.txt", "Cinco"},
        {"diez.json", "Diez"},  // the member wins
    };
    for (const auto& c : casos) {
        const auto nuevo = importar(datos(c.archivo));
        ASSERT_TRUE(nuevo.has_value()) << c.archivo;
        EXPECT_EQ(nuevo->nombre, c.nombre) << c.archivo;
    }
    // An empty "nombre" member, and marks anywhere in the name.
    const auto ruta = escribir("A.zunar GraphicEQ ParametricEQ.json", R"({"nombre": "", "ganancias": [1, 2]})");
    const auto nuevo = importar(ruta);
    ASSERT_TRUE(nuevo.has_value());
    EXPECT_EQ(nuevo->nombre, "A");
}

TEST_F(ZunarFacadeCurvasPrueba, ElJsonPropioSeEstiraSeLimitaYRechazaLoQueNoEsFinito) {
    const auto diez = importar(datos("diez.json"));
    ASSERT_TRUE(diez.has_value());
    ASSERT_EQ(diez->ganancias.size(), static_cast<std::size_t>(Banda::cuantas));
    for (const double g : diez->ganancias) EXPECT_DOUBLE_EQ(g * 2, std::round(g * 2)) << g;
    EXPECT_EQ(diez->ganancias, Banda::estirar({1.3, -2.2, 3.7, 0.1, -4.9, 5.25, 6.6, -7.1, 2.4, 0.8}));

    const auto treinta = importar(datos("treinta y dos.json"));
    ASSERT_TRUE(treinta.has_value());
    const auto leidas =
        nlohmann::json::parse(leerArchivo(datos("treinta y dos.json")))["ganancias"].get<std::vector<double>>();
    for (std::size_t b = 0; b < leidas.size(); ++b) {
        if (b == 5 || b == 6) continue;
        EXPECT_EQ(treinta->ganancias[b], leidas[b]) << b;  // kept exactly, not rounded
    }
    EXPECT_DOUBLE_EQ(treinta->ganancias[5], 12.0);   // 20
    EXPECT_DOUBLE_EQ(treinta->ganancias[6], -12.0);  // -13.5

    // 1e400 reads as infinity: not own JSON, not AutoEq text either.
    importarSinCurva(datos("infinita.json"));
}

TEST_F(ZunarFacadeCurvasPrueba, ElTextoParametricoSeLeePorSusFiltros) {
    const auto x = importar(datos("Modelo X ParametricEQ.txt"));
    ASSERT_TRUE(x.has_value());
    // The three filters that are on; the OFF one and the preamp play no part.
    const auto filtro = [](Filtro::Tipo tipo, double hz, double dB, double q) {
        Filtro f;
        f.tipo = tipo;
        f.hz = hz;
        f.dB = dB;
        f.q = q;
        return f;
    };
    EXPECT_EQ(x->ganancias, BaseDeAudifonos::aBandas({filtro(Filtro::Tipo::shelfBajo, 105, 5.5, 0.7),
                                                      filtro(Filtro::Tipo::pico, 1000, -3, 1.41),
                                                      filtro(Filtro::Tipo::shelfAlto, 10000, 2, 0.7)}));

    // A GraphicEQ line beside parametric filters: read as parametric (the graphic one is all 9).
    const auto mixto = importar(datos("Mixto ParametricEQ.txt"));
    ASSERT_TRUE(mixto.has_value());
    EXPECT_DOUBLE_EQ(mixto->ganancias[18], -3.0);
    EXPECT_NE(mixto->ganancias[0], 9.0);
}

TEST_F(ZunarFacadeCurvasPrueba, ElGraphicEqTomaElPuntoMasCercanoRedondeaYLimita) {
    const auto cinco = importar(datos("Cinco GraphicEQ.txt"));
    ASSERT_TRUE(cinco.has_value());
    const auto& g = cinco->ganancias;
    ASSERT_EQ(g.size(), static_cast<std::size_t>(Banda::cuantas));
    EXPECT_DOUBLE_EQ(g[0], 12.0);   // 14.2 at 20 Hz
    EXPECT_DOUBLE_EQ(g[8], -12.0);  // -15 at 100 Hz
    EXPECT_DOUBLE_EQ(g[18], 0.3);   // 0.25 at 1000 Hz; the later 7 at the same frequency loses
    EXPECT_DOUBLE_EQ(g[31], -0.3);  // -0.25 at 8000 Hz, the last entry, ended by a line break
    // 316.2 Hz lies exactly between 100 and 1000 Hz on the log axis: the earlier point wins.
    EXPECT_DOUBLE_EQ(g[13], -12.0);
    for (std::size_t b = 0; b < g.size(); ++b) {
        if (b == 13) continue;
        const double f = Banda::frecuencias()[b];
        const double esperada = f < std::sqrt(20.0 * 100)      ? 12
                                : f < std::sqrt(100.0 * 1000)  ? -12
                                : f < std::sqrt(1000.0 * 8000) ? 0.3
                                                               : -0.3;
        EXPECT_DOUBLE_EQ(g[b], esperada) << b;
    }

    // Entries and tokens split by tabs read too.
    const auto tabulada = importar(datos("Tabulada GraphicEQ.txt"));
    ASSERT_TRUE(tabulada.has_value());
    EXPECT_DOUBLE_EQ(tabulada->ganancias[0], 1.0);
    EXPECT_DOUBLE_EQ(tabulada->ganancias[31], 5.0);

    // Five entries, but only four usable points: 0 Hz, negative, nan and an infinite gain skipped.
    importarSinCurva(datos("Cuatro GraphicEQ.txt"));
}

TEST_F(ZunarFacadeCurvasPrueba, LoQueNoEsCurvaMuestraElAvisoYUnArchivoIlegibleNada) {
    importarSinCurva(datos("bytes.bin"));
    importarSinCurva(escribir("vacia.txt", ""));
    importarSinCurva(escribir("otro.json", R"({"ganancias": "no", "nombre": "x"})"));
    importarSinCurva(escribir("mezcla.json", R"({"ganancias": [1, true, 2]})"));
    // Over 1 MiB: not read, even though it would be a valid curve.
    importarSinCurva(
        escribir("grande.json", R"({"ganancias": [1, 2]})" + std::string(ZunarFacade::topeDeUnaCurva, ' ')));
    // Exactly at the limit it is read.
    const std::string justo = R"({"ganancias": [1, 2]})";
    ASSERT_TRUE(importar(escribir("justo.json", justo + std::string(ZunarFacade::topeDeUnaCurva - justo.size(), ' '))));

    // A file that cannot be read, and a cancelled panel: nothing at all.
    AvisoFlotante::compartido().olvidar();
    const auto presets = almacen->presets();
    const auto perfil = facade->perfil();
    contador->cuantos();
    panel->respuesta = carpeta / "no existe.json";
    facade->importarCurva();
    panel->respuesta = std::nullopt;
    facade->importarCurva();
    EXPECT_FALSE(aviso().has_value());
    EXPECT_EQ(almacen->presets(), presets);
    EXPECT_EQ(facade->perfil(), perfil);
    EXPECT_EQ(contador->cuantos(), 0u);
    ASSERT_TRUE(panel->pedidoDeAbrir.has_value());
    EXPECT_EQ(panel->pedidoDeAbrir->mensaje,
              "Una curva de Zunar (.json) o de AutoEq (ParametricEQ.txt / GraphicEQ.txt)");
}

TEST_F(ZunarFacadeCurvasPrueba, ImportarAgregaUnPresetYLoEligeGuardandoUnaVez) {
    const auto antes = almacen->presets();
    std::vector<Almacen::Propiedad> cambios;
    QObject::connect(almacen.get(), &Almacen::cambio, [&](Almacen::Propiedad p) { cambios.push_back(p); });
    const auto nuevo = importar(datos("diez.json"));
    ASSERT_TRUE(nuevo.has_value());
    EXPECT_EQ(std::count(cambios.begin(), cambios.end(), Almacen::Propiedad::presets), 1);
    EXPECT_EQ(almacen->presets().size(), antes.size() + 1);
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::aMano());
    EXPECT_EQ(almacen->perfilId(), nuevo->id.texto());
}

// Linux file names are bytes: a name in another encoding still gives a preset that is stored,
// under its name made text, and the one chosen.
TEST_F(ZunarFacadeCurvasPrueba, UnArchivoConNombreQueNoEsUtf8DaUnPresetGuardado) {
    const fs::path copia = carpeta / "M\xfasica\xff GraphicEQ.txt";
    fs::copy_file(datos("Cinco GraphicEQ.txt"), copia);
    AvisoFlotante::compartido().olvidar();
    const auto nuevo = importar(copia);
    ASSERT_TRUE(nuevo.has_value());
    EXPECT_EQ(nuevo->nombre, "M\xEF\xBF\xBDsica\xEF\xBF\xBD");
    EXPECT_EQ(almacen->perfilId(), nuevo->id.texto());
    EXPECT_FALSE(aviso().has_value());
    // And it is in the settings file.
    const auto documento = Preferencias(baul->archivo()).documento(Almacen::llave);
    ASSERT_NE(documento, nullptr);
    EXPECT_EQ((*documento)["presets"].back()["nombre"], nuevo->nombre);
}

}  // namespace
}  // namespace zunar::pruebas
