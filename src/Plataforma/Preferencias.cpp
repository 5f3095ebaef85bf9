#include "Plataforma/Preferencias.h"

#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/LecturaAcotada.h"
#include "Plataforma/Rutas.h"
#include "Plataforma/Utf8.h"

#include <QByteArray>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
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
        case Json::value_t::number_float: {
            // 1e400 reads as infinity, which the file cannot hold again.
            const double d = j.get<double>();
            if (!std::isfinite(d)) throw Danado("un número fuera de rango");
            return Preferencias::Valor(d);
        }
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

// The file's top level, one key at a time: a key that does not read is left out and named in
// `malas`, the others are kept. A document is moved out of the parsed file rather than copied.
Preferencias::Mapa valoresDelArchivo(Json& archivo, std::string& malas) {
    Preferencias::Mapa mapa;
    for (auto it = archivo.begin(); it != archivo.end(); ++it) {
        Json& valor = it.value();
        try {
            if (valor.is_object() && valor.size() == 1 && valor.contains(marcaDeDocumento))
                mapa.insert_or_assign(it.key(), Preferencias::Valor::deDocumento(std::make_shared<const Json>(
                                                    std::move(valor[marcaDeDocumento]))));
            else
                mapa.insert_or_assign(it.key(), deJson(valor));
        } catch (const std::exception& e) {
            malas += (malas.empty() ? "" : "; ") + it.key() + ": " + e.what();
        }
    }
    return mapa;
}

// JSON has no NaN nor infinity, yet damaged files hold them. A number too large for a double (1e400)
// and "Infinity" become the largest double, which a reader may bring into its range; "NaN" becomes
// null, which then does not read where it stands, and costs nothing more.
std::string sinNumerosImposibles(const std::string& t) {
    constexpr std::string_view mayor = "1.7976931348623157e308";
    std::string r;
    r.reserve(t.size());
    std::size_t i = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (c == '"') {
            std::size_t j = i + 1;
            while (j < t.size() && t[j] != '"') j += t[j] == '\\' ? 2 : 1;
            j = std::min(j + 1, t.size());
            r.append(t, i, j - i);
            i = j;
            continue;
        }
        const bool menos = c == '-';
        const std::size_t cifra = menos ? i + 1 : i;
        if (t.compare(cifra, 8, "Infinity") == 0) {
            if (menos) r += '-';
            r += mayor;
            i = cifra + 8;
            continue;
        }
        if (t.compare(i, 3, "NaN") == 0) {
            r += "null";
            i += 3;
            continue;
        }
        if (cifra < t.size() && std::isdigit(static_cast<unsigned char>(t[cifra])) != 0) {
            std::size_t j = cifra;
            while (j < t.size() && (std::isdigit(static_cast<unsigned char>(t[j])) != 0 || t[j] == '.' ||
                                    t[j] == 'e' || t[j] == 'E' || t[j] == '+' || t[j] == '-'))
                ++j;
            double d = 0;
            const auto [fin, error] = std::from_chars(t.data() + cifra, t.data() + j, d);
            const auto e = t.find_first_of("eE", cifra);
            const bool diminuto = t[cifra] == '0' || (e < j && e + 1 < j && t[e + 1] == '-');
            if (error == std::errc::result_out_of_range && !diminuto) {
                if (menos) r += '-';
                r += mayor;
            } else {
                r.append(t, i, j - i);
            }
            (void)fin;
            i = j;
            continue;
        }
        r += c;
        ++i;
    }
    return r;
}

// The tree of a JSON text as far as it reads. At the first error the values still open are closed
// where they stand: an object keeps its finished members, a list of records its finished records.
// A list of plain values cut short would mean something else (a curve with fewer bands) and is
// left out, as is a member whose value had not begun.
// A text that reads whole gives the tree nlohmann's parse gives (a repeated key: the last value, in
// the first one's place), faster: an object's members wait in a list of their own and go into the
// object once, at its end. Growing the object member by member would copy every earlier member
// (and all it holds) on each reallocation, as its keys are const and cannot be moved.
// NOLINTNEXTLINE(bugprone-exception-escape): only nlohmann's destructor of its values, which frees and never throws
class ArbolHastaElCorte {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return poner(Json(nullptr)); }
    bool boolean(bool b) { return poner(Json(b)); }
    bool number_integer(number_integer_t n) { return poner(Json(n)); }
    bool number_unsigned(number_unsigned_t n) { return poner(Json(n)); }
    bool number_float(number_float_t d, const string_t&) { return poner(Json(d)); }
    bool string(string_t& t) { return poner(Json(std::move(t))); }
    bool binary(binary_t& b) { return poner(Json::binary(std::move(b))); }
    bool start_object(std::size_t) { return abrir(true); }
    bool key(string_t& k) {
        abiertos_.back().clave = std::move(k);
        return true;
    }
    bool end_object() { return cerrar(); }
    bool start_array(std::size_t) { return abrir(false); }
    bool end_array() { return cerrar(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    const std::string& error() const { return error_; }
    // What was read; null when not even the outermost value began.
    Json resultado() {
        while (!abiertos_.empty()) {
            Abierto a = std::move(abiertos_.back());
            abiertos_.pop_back();
            const bool deRegistros =
                a.objeto || (!a.lista.empty() && std::all_of(a.lista.begin(), a.lista.end(), [](const Json& e) {
                                 return e.is_structured();
                             }));
            if (deRegistros) poner(std::move(a).valor());
        }
        return std::move(raiz_);
    }

private:
    struct Abierto {
        bool objeto;
        std::vector<std::pair<std::string, Json>> miembros;  // an object's, in their order
        Json lista;                                          // an array's elements
        std::string clave;

        Json valor() && {
            if (!objeto) return std::move(lista);
            Json o(Json::value_t::object);
            auto& m = o.get_ref<Json::object_t&>();
            m.reserve(miembros.size());
            for (auto& [k, v] : miembros) m[k] = std::move(v);
            return o;
        }
    };
    bool abrir(bool objeto) {
        abiertos_.push_back({objeto, {}, objeto ? Json() : Json::array(), {}});
        return true;
    }
    bool cerrar() {
        Abierto a = std::move(abiertos_.back());
        abiertos_.pop_back();
        return poner(std::move(a).valor());
    }
    bool poner(Json v) {
        if (abiertos_.empty()) {
            raiz_ = std::move(v);
            return true;
        }
        Abierto& a = abiertos_.back();
        if (a.objeto)
            a.miembros.emplace_back(std::move(a.clave), std::move(v));
        else
            a.lista.push_back(std::move(v));
        return true;
    }

    std::vector<Abierto> abiertos_;
    Json raiz_;
    std::string error_;
};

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

namespace {
// Instances live for the whole process, like the platform's shared defaults.
struct Suites {
    std::mutex candado;
    std::map<std::string, std::unique_ptr<Preferencias>> abiertas;
};
Suites& suites() {
    static auto* unicas = new Suites();
    return *unicas;
}
}  // namespace

Preferencias* Preferencias::suite(const std::string& nombre) {
    if (!nombreDeSuiteValido(nombre)) return nullptr;
    Suites& s = suites();
    std::lock_guard g(s.candado);
    auto& lugar = s.abiertas[nombre];
    if (!lugar) lugar = std::make_unique<Preferencias>(archivoDeLaSuite(nombre));
    return lugar.get();
}

void Preferencias::reabrirSuites() {
    Suites& s = suites();
    std::lock_guard g(s.candado);
    for (auto& [nombre, suite] : s.abiertas) {
        std::lock_guard h(suite->candado_);
        suite->archivo_ = archivoDeLaSuite(nombre);
        suite->texto_.clear();
        suite->cargar();
    }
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

namespace {

// What the settings file holds, read without blocking: nothing when there is no file. Anything but
// a regular file (a folder, a FIFO, a device) counts as damaged; so does one larger than the cap,
// of which the part up to the cap is read like a file cut there.
enum class Lectura { nada, texto, cortado, danado };

Lectura leerElArchivo(const fs::path& archivo, std::string& texto, std::string& motivo) {
    LecturaAcotada::Opciones opciones;
    opciones.enlaces = LecturaAcotada::Enlaces::seguir;  // a settings file kept elsewhere through a link is still ours
    opciones.principioSiEsGrande = true;
    auto lectura = LecturaAcotada::leer(archivo, Preferencias::tamanoMaximo, opciones);
    if (lectura.estado == LecturaAcotada::Estado::falta) return Lectura::nada;
    texto = std::move(lectura.bytes);
    motivo = lectura.motivo();
    if (lectura.bien()) return Lectura::texto;
    return lectura.estado == LecturaAcotada::Estado::grande ? Lectura::cortado : Lectura::danado;
}

}  // namespace

void Preferencias::cargar() {
    valores_.clear();
    std::string texto;
    std::string motivo;
    const Lectura lectura = leerElArchivo(archivo_, texto, motivo);
    if (lectura == Lectura::nada) return;
    if (lectura != Lectura::danado) {
        if (lectura == Lectura::texto && texto.find_first_not_of(" \t\r\n") == std::string::npos)
            return;  // empty: nothing stored yet
        Json documento;
        if (ArbolHastaElCorte arbol; lectura == Lectura::texto && Json::sax_parse(texto, &arbol)) {
            documento = arbol.resultado();
        } else {
            // Damaged: read what can be read. Bytes that are not UTF-8 become U+FFFD, so a bad byte
            // in one name costs nothing else; a cut (a file too large is read up to the cap) loses
            // only what comes after it.
            if (lectura == Lectura::texto) motivo = arbol.error();
            texto = sinNumerosImposibles(Utf8::reparado(std::move(texto)));
            ArbolHastaElCorte reparado;
            (void)Json::sax_parse(texto, &reparado);
            documento = reparado.resultado();
        }
        std::string malas;
        if (documento.is_object()) {
            valores_ = valoresDelArchivo(documento, malas);
            if (motivo.empty() && malas.empty()) return;
        } else if (motivo.empty()) {
            motivo = "no es un objeto JSON";
        }
        if (!malas.empty()) motivo += (motivo.empty() ? "" : "; ") + malas;
    }

    // Keep the damaged file for a human to look at, and the values that did read.
    fs::path aparte = archivo_;
    aparte += ".roto-" + sufijoConFecha();
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aparte, ec)); ++n) {
        aparte = archivo_;
        aparte += ".roto-" + sufijoConFecha() + "-" + std::to_string(n);
    }
    fs::rename(archivo_, aparte, ec);
    std::fprintf(stderr, "Zunar: las preferencias de %s no se pudieron leer enteras (%s); %s; %zu claves legibles\n",
                 archivo_.c_str(), motivo.c_str(),
                 ec ? ("tampoco se pudieron apartar: " + ec.message()).c_str()
                    : ("se apartaron en " + aparte.string()).c_str(),
                 valores_.size());
    // What was read goes back at once, so it is not lost when nothing is set before the end.
    if (!ec && !valores_.empty()) {
        try {
            guardar();
        } catch (const Danado&) {
        }
    }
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
