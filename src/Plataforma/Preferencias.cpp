#include "Plataforma/Preferencias.h"

#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/Rutas.h"

#include <QByteArray>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <system_error>

namespace zunar {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// ---- Valor -------------------------------------------------------------------------------

Preferencias::Valor Preferencias::Valor::deDatos(std::string bytes) {
    Valor v(false);
    v.v_ = Bytes{std::move(bytes)};
    return v;
}

Preferencias::Valor Preferencias::Valor::deDocumento(Documento documento) {
    Valor v(false);
    v.v_ = Arbol{std::move(documento), nullptr};
    return v;
}

Preferencias::Valor Preferencias::Valor::deTextoDeDocumento(std::string json) {
    Valor v(false);
    v.v_ = Arbol{nullptr, std::make_shared<const std::string>(std::move(json))};
    return v;
}

const Json& Preferencias::Valor::Arbol::arbol() const {
    if (!d) d = std::make_shared<const Json>(Json::parse(*texto));
    return *d;
}

bool Preferencias::Valor::Arbol::operator==(const Arbol& otro) const {
    if (d != nullptr && d == otro.d) return true;
    if (texto != nullptr && otro.texto != nullptr && *texto == *otro.texto) return true;
    return arbol() == otro.arbol();
}

Preferencias::Valor::Cual Preferencias::Valor::cual() const {
    switch (v_.index()) {
        case 0: return Cual::booleano;
        case 1: return Cual::entero;
        case 2: return Cual::doble;
        case 3: return Cual::texto;
        case 4: return Cual::datos;
        case 5: return Cual::lista;
        case 6: return Cual::mapa;
        default: return Cual::documento;
    }
}

std::optional<bool> Preferencias::Valor::comoBooleano() const {
    if (auto b = std::get_if<bool>(&v_)) return *b;
    if (auto n = std::get_if<std::int64_t>(&v_)) return *n != 0;
    if (auto d = std::get_if<double>(&v_)) return *d != 0.0;
    return std::nullopt;
}

std::optional<std::int64_t> Preferencias::Valor::comoEntero() const {
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto n = std::get_if<std::int64_t>(&v_)) return *n;
    if (auto d = std::get_if<double>(&v_)) {
        // Truncated toward zero, as long as it fits.
        if (std::isfinite(*d) && *d > -9223372036854775808.0 && *d < 9223372036854775808.0)
            return static_cast<std::int64_t>(*d);
    }
    return std::nullopt;
}

std::optional<double> Preferencias::Valor::comoDoble() const {
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
    if (auto n = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*n);
    if (auto d = std::get_if<double>(&v_)) return *d;
    return std::nullopt;
}

const std::string* Preferencias::Valor::comoTexto() const { return std::get_if<std::string>(&v_); }
const std::string* Preferencias::Valor::comoDatos() const {
    auto b = std::get_if<Bytes>(&v_);
    return b != nullptr ? &b->b : nullptr;
}
const Preferencias::Lista* Preferencias::Valor::comoLista() const { return std::get_if<Lista>(&v_); }
const Preferencias::Mapa* Preferencias::Valor::comoMapa() const { return std::get_if<Mapa>(&v_); }
const Json* Preferencias::Valor::comoDocumento() const {
    auto a = std::get_if<Arbol>(&v_);
    return a != nullptr ? &a->arbol() : nullptr;
}

const std::string* Preferencias::Valor::comoTextoDeDocumento() const {
    auto a = std::get_if<Arbol>(&v_);
    return a != nullptr ? a->texto.get() : nullptr;
}

bool Preferencias::Valor::operator==(const Valor& otro) const { return v_ == otro.v_; }

// ---- File form ---------------------------------------------------------------------------
// Plain JSON for Bool, integer, double, text and list. Data is {"$datos": "<base64>"}; a map is
// a plain object unless one of its keys starts with "$", then it is wrapped as {"$mapa": {...}},
// so no map can be mistaken for data. A document is {"$documento": <its JSON as it is>}.

namespace {

constexpr const char* marcaDeDatos = "$datos";
constexpr const char* marcaDeMapa = "$mapa";
constexpr const char* marcaDeDocumento = "$documento";

struct Danado : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Json aJson(const Preferencias::Valor& v);

Json mapaAJson(const Preferencias::Mapa& mapa) {
    Json objeto = Json::object();
    bool envolver = false;
    for (const auto& [clave, valor] : mapa) {
        if (!clave.empty() && clave[0] == '$') envolver = true;
        objeto[clave] = aJson(valor);
    }
    if (!envolver) return objeto;
    Json envuelto = Json::object();
    envuelto[marcaDeMapa] = std::move(objeto);
    return envuelto;
}

Json aJson(const Preferencias::Valor& v) {
    using Cual = Preferencias::Valor::Cual;
    switch (v.cual()) {
        case Cual::booleano: return Json(*v.comoBooleano());
        case Cual::entero: return Json(*v.comoEntero());
        case Cual::doble: {
            const double d = *v.comoDoble();
            if (!std::isfinite(d)) throw std::invalid_argument("un número que no es finito");
            return Json(d);
        }
        case Cual::texto: return Json(*v.comoTexto());
        case Cual::datos: {
            const std::string& bytes = *v.comoDatos();
            const QByteArray base64 =
                QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64();
            Json objeto = Json::object();
            objeto[marcaDeDatos] = base64.toStdString();
            return objeto;
        }
        case Cual::lista: {
            Json arreglo = Json::array();
            for (const auto& elemento : *v.comoLista()) arreglo.push_back(aJson(elemento));
            return arreglo;
        }
        case Cual::mapa: return mapaAJson(*v.comoMapa());
        case Cual::documento: {
            Json objeto = Json::object();
            objeto[marcaDeDocumento] = *v.comoDocumento();
            return objeto;
        }
    }
    return Json();
}

}  // namespace

std::string Preferencias::Valor::enJson() const {
    try {
        return aJson(*this).dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        return {};  // a number that is not finite: never read from a file, refused by fijar
    }
}

namespace {

Preferencias::Mapa mapaDeJson(const Json& objeto);

Preferencias::Valor deJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean: return Preferencias::Valor(j.get<bool>());
        case Json::value_t::number_integer: return Preferencias::Valor(static_cast<long long>(j.get<std::int64_t>()));
        case Json::value_t::number_unsigned: {
            const auto n = j.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(INT64_MAX)) throw Danado("un entero fuera de rango");
            return Preferencias::Valor(static_cast<long long>(n));
        }
        case Json::value_t::number_float: return Preferencias::Valor(j.get<double>());
        case Json::value_t::string: return Preferencias::Valor(j.get<std::string>());
        case Json::value_t::array: {
            Preferencias::Lista lista;
            lista.reserve(j.size());
            for (const auto& elemento : j) lista.push_back(deJson(elemento));
            return Preferencias::Valor(std::move(lista));
        }
        case Json::value_t::object: {
            if (j.size() == 1 && j.contains(marcaDeDatos)) {
                const Json& texto = j[marcaDeDatos];
                if (!texto.is_string()) throw Danado("datos que no son texto");
                const std::string base64 = texto.get<std::string>();
                auto resultado = QByteArray::fromBase64Encoding(
                    QByteArray::fromRawData(base64.data(), static_cast<qsizetype>(base64.size())),
                    QByteArray::AbortOnBase64DecodingErrors);
                if (!resultado) throw Danado("datos con base64 inválido");
                return Preferencias::Valor::deDatos(resultado.decoded.toStdString());
            }
            if (j.size() == 1 && j.contains(marcaDeDocumento))
                return Preferencias::Valor::deDocumento(std::make_shared<const Json>(j[marcaDeDocumento]));
            if (j.size() == 1 && j.contains(marcaDeMapa)) {
                if (!j[marcaDeMapa].is_object()) throw Danado("un mapa envuelto que no es objeto");
                return Preferencias::Valor(mapaDeJson(j[marcaDeMapa]));
            }
            return Preferencias::Valor(mapaDeJson(j));
        }
        default: throw Danado("un valor sin tipo (null)");
    }
}

Preferencias::Mapa mapaDeJson(const Json& objeto) {
    Preferencias::Mapa mapa;
    for (const auto& [clave, valor] : objeto.items()) mapa.insert_or_assign(clave, deJson(valor));
    return mapa;
}

// The file's top level: a document is moved out of the parsed file rather than copied.
Preferencias::Mapa valoresDelArchivo(Json& archivo) {
    Preferencias::Mapa mapa;
    for (auto it = archivo.begin(); it != archivo.end(); ++it) {
        Json& valor = it.value();
        if (valor.is_object() && valor.size() == 1 && valor.contains(marcaDeDocumento))
            mapa.insert_or_assign(it.key(), Preferencias::Valor::deDocumento(std::make_shared<const Json>(
                                                std::move(valor[marcaDeDocumento]))));
        else
            mapa.insert_or_assign(it.key(), deJson(valor));
    }
    return mapa;
}

// Writes a value's JSON straight onto the end of `destino`, as nlohmann's dump with an indent of 2
// would, `sangria` spaces deeper: no copy of the text on the way.
void escribirJson(std::string& destino, const Json& valor, unsigned sangria) {
    nlohmann::detail::serializer<Json> escritor(nlohmann::detail::output_adapter<char, std::string>(destino), ' ');
    escritor.dump(valor, true, false, 2, sangria);
}

// A document's text, laid out from column 0, moved `sangria` to the right: every line after the
// first gets the spaces (a JSON text holds no line break inside its strings).
void escribirCorrido(std::string& destino, std::string_view texto, std::string_view sangria) {
    std::size_t desde = 0;
    for (auto salto = texto.find('\n'); salto != std::string_view::npos; salto = texto.find('\n', desde)) {
        destino.append(texto.substr(desde, salto + 1 - desde));
        destino.append(sangria);
        desde = salto + 1;
    }
    destino.append(texto.substr(desde));
}

// The whole file, as a dump of the suite with an indent of 2 would write it, into `texto`
// (whose room is kept from one save to the next). Each document is encoded once, from its tree.
void textoDelArchivo(const Preferencias::Mapa& valores, std::string& texto) {
    texto.clear();
    texto += '{';
    const char* separador = "\n  ";
    for (const auto& [clave, valor] : valores) {
        texto += separador;
        separador = ",\n  ";
        escribirJson(texto, Json(clave), 0);
        texto += ": ";
        if (valor.cual() == Preferencias::Valor::Cual::documento) {
            texto += "{\n    \"";
            texto += marcaDeDocumento;
            texto += "\": ";
            if (const std::string* dado = valor.comoTextoDeDocumento())
                escribirCorrido(texto, *dado, "    ");
            else
                escribirJson(texto, *valor.comoDocumento(), 4);
            texto += "\n  }";
        } else {
            escribirJson(texto, aJson(valor), 2);
        }
    }
    texto += valores.empty() ? "}\n" : "\n}\n";
}

std::string sufijoConFecha() {
    const std::time_t ahora = std::time(nullptr);
    std::tm partes{};
    localtime_r(&ahora, &partes);
    char texto[32];
    std::strftime(texto, sizeof texto, "%Y%m%d-%H%M%S", &partes);
    return texto;
}

// When this process started, from /proc (boot time plus the start in clock ticks); nothing when
// it cannot be read.
std::optional<double> inicioDelProceso() {
    std::ifstream stat("/proc/self/stat");
    std::string linea;
    if (!std::getline(stat, linea)) return std::nullopt;
    // The command name may hold spaces and parentheses: the fields start after the last ')'.
    const auto cierre = linea.rfind(')');
    if (cierre == std::string::npos) return std::nullopt;
    std::istringstream campos(linea.substr(cierre + 1));
    std::string campo;
    unsigned long long inicio = 0;
    for (int n = 3; n <= 22 && campos >> campo; ++n)
        if (n == 22) inicio = std::stoull(campo);
    std::ifstream global("/proc/stat");
    unsigned long long arranque = 0;
    while (global >> campo)
        if (campo == "btime" && global >> arranque) break;
    const long tics = ::sysconf(_SC_CLK_TCK);
    if (arranque == 0 || inicio == 0 || tics <= 0) return std::nullopt;
    return static_cast<double>(arranque) + static_cast<double>(inicio) / static_cast<double>(tics);
}

// ".<file name>.XXXXXX", the temporary files of escribirAtomicamente for that file.
bool esTemporalDe(const std::string& nombre, const std::string& archivo) {
    const std::string prefijo = "." + archivo + ".";
    if (nombre.size() != prefijo.size() + 6 || nombre.compare(0, prefijo.size(), prefijo) != 0) return false;
    return std::all_of(nombre.begin() + static_cast<std::ptrdiff_t>(prefijo.size()), nombre.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A save killed before its rename leaves its temporary file behind. The ones older than this
// process cannot belong to a save still running in it; newer ones may be another process's.
void quitarTemporalesViejos(const fs::path& archivo) {
    static const auto inicio = inicioDelProceso();  // read once: it never changes
    if (!inicio) return;
    std::error_code ec;
    const std::string propio = archivo.filename().string();
    for (fs::directory_iterator it(archivo.parent_path(), ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (!esTemporalDe(nombre, propio)) continue;
        struct stat datos {};
        if (::lstat(it->path().c_str(), &datos) != 0 || !S_ISREG(datos.st_mode)) continue;
        const double cambio = static_cast<double>(datos.st_mtim.tv_sec) + datos.st_mtim.tv_nsec * 1e-9;
        if (cambio < *inicio - 1.0) ::unlink(it->path().c_str());
    }
}

bool nombreDeSuiteValido(const std::string& nombre) {
    return !nombre.empty() && nombre != "." && nombre != ".." && nombre.find('/') == std::string::npos &&
           nombre.find('\0') == std::string::npos;
}

}  // namespace

// ---- Suites ------------------------------------------------------------------------------

fs::path Preferencias::archivoDeLaSuite(const std::string& nombre) {
    return Rutas::configuracionDeZunar() / (nombre + ".json");
}

Preferencias& Preferencias::estandar() { return *suite(nombreEstandar); }

Preferencias* Preferencias::suite(const std::string& nombre) {
    if (!nombreDeSuiteValido(nombre)) return nullptr;
    // Instances live for the whole process, like the platform's shared defaults.
    static std::mutex candado;
    static auto* suites = new std::map<std::string, std::unique_ptr<Preferencias>>();
    std::lock_guard g(candado);
    auto& lugar = (*suites)[nombre];
    if (!lugar) lugar = std::make_unique<Preferencias>(archivoDeLaSuite(nombre));
    return lugar.get();
}

Preferencias::Preferencias(fs::path archivo) : archivo_(std::move(archivo)) {
    std::lock_guard g(candado_);
    quitarTemporalesViejos(archivo_);
    cargar();
}

void Preferencias::recargar() {
    std::lock_guard g(candado_);
    cargar();
}

void Preferencias::cargar() {
    valores_.clear();
    std::error_code ec;
    const auto estado = fs::symlink_status(archivo_, ec);
    if (ec || estado.type() == fs::file_type::not_found) return;

    std::string motivo;
    {
        std::ifstream entrada(archivo_, std::ios::binary);
        if (!entrada) {
            motivo = std::string("no se pudo abrir: ") + std::generic_category().message(errno);
        } else {
            std::string texto;
            entrada.seekg(0, std::ios::end);
            const auto tamano = entrada.tellg();
            entrada.seekg(0, std::ios::beg);
            if (tamano > 0) {
                texto.resize(static_cast<std::size_t>(tamano));
                entrada.read(texto.data(), static_cast<std::streamsize>(texto.size()));
                texto.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, entrada.gcount())));
            }
            if (texto.find_first_not_of(" \t\r\n") == std::string::npos) return;  // empty: nothing stored yet
            try {
                Json documento = Json::parse(texto);
                if (!documento.is_object()) throw Danado("no es un objeto JSON");
                valores_ = valoresDelArchivo(documento);
                return;
            } catch (const std::exception& e) {
                valores_.clear();
                motivo = e.what();
            }
        }
    }

    // Keep the damaged file for a human to look at; start empty.
    fs::path aparte = archivo_;
    aparte += ".roto-" + sufijoConFecha();
    for (int n = 2; fs::exists(fs::symlink_status(aparte, ec)); ++n) {
        aparte = archivo_;
        aparte += ".roto-" + sufijoConFecha() + "-" + std::to_string(n);
    }
    fs::rename(archivo_, aparte, ec);
    std::fprintf(
        stderr, "Zunar: las preferencias de %s no se pudieron leer (%s); %s\n", archivo_.c_str(), motivo.c_str(),
        ec ? ("tampoco se pudieron apartar: " + ec.message()).c_str() : ("se apartaron en " + aparte.string()).c_str());
}

bool Preferencias::guardar() {
    try {
        textoDelArchivo(valores_, texto_);
    } catch (const std::exception& e) {
        throw Danado(e.what());
    }
    std::string error;
    if (escribirAtomicamente(archivo_, texto_, &error)) return true;
    std::fprintf(stderr, "Zunar: no se pudieron guardar las preferencias: %s\n", error.c_str());
    return false;
}

// ---- Reading -----------------------------------------------------------------------------

bool Preferencias::contiene(const std::string& clave) const {
    std::lock_guard g(candado_);
    return valores_.count(clave) != 0;
}

std::optional<Preferencias::Valor> Preferencias::valor(const std::string& clave) const {
    std::lock_guard g(candado_);
    auto it = valores_.find(clave);
    if (it == valores_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Preferencias::claves() const {
    std::lock_guard g(candado_);
    std::vector<std::string> todas;
    todas.reserve(valores_.size());
    for (const auto& par : valores_) todas.push_back(par.first);
    return todas;
}

std::optional<bool> Preferencias::booleano(const std::string& clave) const {
    std::lock_guard g(candado_);
    auto it = valores_.find(clave);
    return it == valores_.end() ? std::nullopt : it->second.comoBooleano();
}

std::optional<std::int64_t> Preferencias::entero(const std::string& clave) const {
    std::lock_guard g(candado_);
    auto it = valores_.find(clave);
    return it == valores_.end() ? std::nullopt : it->second.comoEntero();
}

std::optional<double> Preferencias::doble(const std::string& clave) const {
    std::lock_guard g(candado_);
    auto it = valores_.find(clave);
    return it == valores_.end() ? std::nullopt : it->second.comoDoble();
}

std::optional<std::string> Preferencias::texto(const std::string& clave) const {
    std::lock_guard g(candado_);
    auto it = valores_.find(clave);
    if (it == valores_.end() || it->second.comoTexto() == nullptr) return std::nullopt;
    return *it->second.comoTexto();
}

std::optional<std::string> Preferencias::datos(const std::string& clave) const {
    std::lock_guard g(candado_);
    auto it = valores_.find(clave);
    if (it == valores_.end() || it->second.comoDatos() == nullptr) return std::nullopt;
    return *it->second.comoDatos();
}

std::optional<Preferencias::Lista> Preferencias::lista(const std::string& clave) const {
    std::lock_guard g(candado_);
    auto it = valores_.find(clave);
    if (it == valores_.end() || it->second.comoLista() == nullptr) return std::nullopt;
    return *it->second.comoLista();
}

Preferencias::Documento Preferencias::documento(const std::string& clave) const {
    std::lock_guard g(candado_);
    auto it = valores_.find(clave);
    if (it == valores_.end() || it->second.comoDocumento() == nullptr) return nullptr;
    return std::get<Valor::Arbol>(it->second.v_).d;  // built by comoDocumento()
}

std::optional<Preferencias::Mapa> Preferencias::mapa(const std::string& clave) const {
    std::lock_guard g(candado_);
    auto it = valores_.find(clave);
    if (it == valores_.end() || it->second.comoMapa() == nullptr) return std::nullopt;
    return *it->second.comoMapa();
}

// ---- Writing -----------------------------------------------------------------------------

bool Preferencias::fijar(const std::string& clave, Valor valor) {
    std::lock_guard g(candado_);
    std::optional<Valor> anterior;
    if (auto it = valores_.find(clave); it != valores_.end()) anterior = std::move(it->second);
    valores_.insert_or_assign(clave, std::move(valor));
    try {
        return guardar();
    } catch (const Danado&) {
        // The file cannot hold it exactly (a number that is not finite, text that is not UTF-8).
        if (anterior)
            valores_.insert_or_assign(clave, std::move(*anterior));
        else
            valores_.erase(clave);
        std::fprintf(stderr,
                     "Zunar: la preferencia %s no se guarda: lleva un número no finito o texto que no es UTF-8\n",
                     clave.c_str());
        return false;
    }
}

bool Preferencias::quitar(const std::string& clave) {
    std::lock_guard g(candado_);
    // Removing a key that is not there changes nothing, so nothing is written.
    if (valores_.erase(clave) == 0) return true;
    return guardar();
}

}  // namespace zunar
