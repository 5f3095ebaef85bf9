// A preset written to a curve file, and a curve file read into a new preset.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "Dominio/Banda.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/AvisoFlotante.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/BaseDeAudifonos.h"
#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/LecturaAcotada.h"
#include "Plataforma/PanelDeArchivos.h"
#include "Plataforma/Utf8.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

namespace zunar {

namespace {

constexpr double kSegundosDelAviso = 6;

std::string traducido(const char* texto) { return QCoreApplication::translate("ZunarFacade", texto).toStdString(); }

void avisarDeUnProblema(std::string titulo, std::string detalle) {
    AvisoFlotante::compartido().mostrar(
        {Aviso::Cual::de(Aviso::Cual::Tipo::problema), std::move(titulo), std::move(detalle), {}, std::nullopt},
        kSegundosDelAviso);
}

std::optional<Almacen::Preset> buscar(const Almacen& almacen, const Uuid& id) {
    for (const auto& p : almacen.presets())
        if (p.id == id) return p;
    return std::nullopt;
}

// The nominal band labels written for readers of the file: whole numbers as integers.
nlohmann::json bandasNominales() {
    nlohmann::json r = nlohmann::json::array();
    for (const double f : {16.0,   20.0,   25.0,   31.5,   40.0,   50.0,   63.0,    80.0,    100.0,   125.0,  160.0,
                           200.0,  250.0,  315.0,  400.0,  500.0,  630.0,  800.0,   1000.0,  1250.0,  1600.0, 2000.0,
                           2500.0, 3150.0, 4000.0, 5000.0, 6300.0, 8000.0, 10000.0, 12500.0, 16000.0, 20000.0}) {
        if (f == std::floor(f))
            r.push_back(static_cast<long long>(f));
        else
            r.push_back(f);
    }
    return r;
}

void quitarCadaVez(std::string& texto, const std::string& trozo) {
    for (auto i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i)) texto.erase(i, trozo.size());
}

// The file's name without its last extension and without the marks the exporters add.
std::string nombreDelArchivo(const std::filesystem::path& archivo) {
    // Linux file names are bytes: the preset's name has to be text.
    std::string nombre = Utf8::reparado(archivo.stem().string());
    for (const char* marca : {".zunar", " ParametricEQ", " GraphicEQ"}) quitarCadaVez(nombre, marca);
    return nombre;
}

struct Curva {
    std::vector<double> ganancias;
    std::optional<std::string> nombre;
};

// Own JSON: a top-level object whose "ganancias" is an array of finite numbers. A gain that is not
// finite (1e400 reads as infinity) makes it not ours: it would play as extreme audio and no store
// save could hold it.
std::optional<Curva> comoJsonPropio(const std::string& bytes) {
    const auto j = nlohmann::json::parse(bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const auto g = j.find("ganancias");
    if (g == j.end() || !g->is_array()) return std::nullopt;
    std::vector<double> ganancias;
    for (const auto& v : *g) {
        if (!v.is_number()) return std::nullopt;
        const auto x = v.get<double>();
        if (!std::isfinite(x)) return std::nullopt;
        ganancias.push_back(x);
    }
    Curva r;
    r.ganancias = Banda::estirar(ganancias);
    for (auto& x : r.ganancias) x = std::clamp(x, -12.0, 12.0);
    if (const auto n = j.find("nombre"); n != j.end() && n->is_string() && !n->get<std::string>().empty())
        r.nombre = n->get<std::string>();
    return r;
}

bool esEspacio(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

void ZunarFacade::exportar(const Uuid& preset) {
    const auto p = buscar(almacen_, preset);
    if (!p) return;
    PanelDeArchivos::Guardar pedido;
    pedido.nombrePropuesto = p->nombre + ".zunar.json";
    pedido.tipos = {{"JSON", {"json"}}};
    pedido.crearCarpetas = true;
    const auto destino = PanelDeArchivos::actual()->guardar(pedido);
    if (!destino) return;
    exportar(preset, *destino);
}

void ZunarFacade::exportar(const Uuid& preset, const std::filesystem::path& destino) {
    const auto p = buscar(almacen_, preset);
    if (!p) return;
    // A sorted-key object: the members come out in alphabetical order.
    nlohmann::json documento = nlohmann::json::object();
    documento["bandas"] = bandasNominales();
    documento["formato"] = "zunar-curva-1";
    documento["ganancias"] = p->ganancias;
    documento["nombre"] = p->nombre;
    std::string error;
    if (!escribirAtomicamente(destino, documento.dump(2), &error))
        avisarDeUnProblema(traducido(QT_TRANSLATE_NOOP("ZunarFacade", "No se pudo exportar la curva")), error);
}

void ZunarFacade::importarCurva() {
    PanelDeArchivos::Abrir pedido;
    pedido.tipos = {{"JSON", {"json"}}, {traducido(QT_TRANSLATE_NOOP("ZunarFacade", "Texto")), {"txt"}}};
    pedido.mensaje = traducido(
        QT_TRANSLATE_NOOP("ZunarFacade", "Una curva de Zunar (.json) o de AutoEq (ParametricEQ.txt / GraphicEQ.txt)"));
    const auto archivo = PanelDeArchivos::actual()->abrir(pedido);
    if (!archivo) return;
    importarCurva(*archivo);
}

void ZunarFacade::importarCurva(const std::filesystem::path& archivo) {
    const auto fallar = [] {
        avisarDeUnProblema(
            traducido(QT_TRANSLATE_NOOP("ZunarFacade", "No se pudo leer la curva")),
            traducido(QT_TRANSLATE_NOOP("ZunarFacade", "Se esperaba un JSON de Zunar o un archivo de AutoEq")));
    };
    // The chosen file itself, through a link too; a FIFO, a device or a file too large is no curve.
    LecturaAcotada::Opciones opciones;
    opciones.enlaces = LecturaAcotada::Enlaces::seguir;
    const auto lectura = LecturaAcotada::leer(archivo, topeDeUnaCurva, opciones);
    if (lectura.estado == LecturaAcotada::Estado::falta || lectura.estado == LecturaAcotada::Estado::fallida) return;
    if (!lectura.bien()) {
        fallar();
        return;
    }
    const std::string* bytes = &lectura.bytes;

    std::string nombre = nombreDelArchivo(archivo);
    std::optional<std::vector<double>> ganancias;
    if (auto propia = comoJsonPropio(*bytes)) {
        ganancias = std::move(propia->ganancias);
        if (propia->nombre) nombre = *propia->nombre;
    } else if (Utf8::valido(*bytes)) {
        // Parametric first: a ParametricEQ file may carry a GraphicEQ line too.
        const auto parametrico = BaseDeAudifonos::parsear(*bytes);
        ganancias = parametrico.filtros.empty() ? parsear(*bytes) : BaseDeAudifonos::aBandas(parametrico.filtros);
    }
    if (!ganancias) {
        fallar();
        return;
    }

    Almacen::Preset nuevo;
    nuevo.id = Uuid::aleatorio();
    nuevo.nombre = nombre;
    nuevo.ganancias = std::move(*ganancias);
    nuevo.creado = Almacen::ahora();
    const bool guardado = almacen_.editar<Almacen::Propiedad::presets>(
        [&](std::vector<Almacen::Preset>& presets) { presets.push_back(nuevo); });
    // A preset the store refused does not exist: never switch to its id.
    if (!guardado) {
        fallar();
        return;
    }
    elegir(Perfil(nuevo.id.texto(), nuevo.nombre, nuevo.ganancias, Rango::sin));
}

std::optional<std::vector<double>> ZunarFacade::parsear(std::string_view graphicEQ) {
    constexpr std::string_view marca = "GraphicEQ:";
    const auto inicio = graphicEQ.find(marca);
    if (inicio == std::string_view::npos) return std::nullopt;
    std::string_view lista = graphicEQ.substr(inicio + marca.size());

    struct Punto {
        double hz, dB;
    };
    std::vector<Punto> puntos;
    while (!lista.empty()) {
        const auto fin = std::min(lista.find(';'), lista.size());
        const std::string_view entrada = lista.substr(0, fin);
        lista.remove_prefix(std::min(fin + 1, lista.size()));
        // Any white space separates tokens, so a line break after the last gain keeps that point.
        std::vector<double> numeros;
        std::size_t i = 0;
        while (i < entrada.size() && numeros.size() < 2) {
            if (esEspacio(entrada[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < entrada.size() && !esEspacio(entrada[j])) ++j;
            if (const auto n = BaseDeAudifonos::numero(entrada.substr(i, j - i))) numeros.push_back(*n);
            i = j;
        }
        if (numeros.size() < 2) continue;
        // The log distance needs a positive finite frequency; the store holds only finite gains.
        if (!std::isfinite(numeros[0]) || numeros[0] <= 0 || !std::isfinite(numeros[1])) continue;
        puntos.push_back({numeros[0], numeros[1]});
    }
    if (puntos.size() < 5) return std::nullopt;

    std::vector<double> r;
    r.reserve(Banda::cuantas);
    for (const double fb : Banda::frecuencias()) {
        const double dB = BaseDeAudifonos::masCercano(puntos, fb).dB;
        r.push_back(std::clamp(std::round(dB * 10) / 10, -12.0, 12.0));
    }
    return r;
}

}  // namespace zunar
