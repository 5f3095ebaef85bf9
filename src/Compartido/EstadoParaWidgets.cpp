/*
 * Turns the widgets' state into compact JSON and back, and its date into seconds since 2001 and
 * back. Writing first checks that the decimal numbers are finite, then fills an object in key
 * order and gives nothing if it cannot be encoded. Reading parses the text and takes each key
 * through the small typed readers of the unnamed namespace, which throw Ilegible naming the key,
 * so a caller gets a whole state or an exception. The key names are spelled out in both directions
 * and have to change together.
 */
#include "Compartido/EstadoParaWidgets.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace zunar {

namespace {

using Json = nlohmann::ordered_json;

// Seconds between the Unix epoch and 1 January 2001: 31 years with 8 leap days are 11323 days,
// times 86400.
constexpr double kUnixEn2001 = 978307200.0;

// An empty list passes. The JSON library writes NaN and infinities as null, which `numero` would
// refuse on reading, hence the check before writing.
bool finitos(const std::vector<double>& v) {
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

// The result points into `o`, which must outlive it.
const Json& requerida(const Json& o, const char* clave) {
    const auto it = o.find(clave);
    if (it == o.end()) throw EstadoParaWidgets::Ilegible(std::string("falta \"") + clave + "\"");
    return *it;
}

// Being [[noreturn]] lets the readers use it as their last statement: `entero` ends in it without
// returning a value.
[[noreturn]] void malTipo(const char* clave) {
    throw EstadoParaWidgets::Ilegible(std::string("\"") + clave + "\" no es del tipo esperado");
}

std::string texto(const Json& o, const char* clave) {
    const auto& v = requerida(o, clave);
    if (!v.is_string()) malTipo(clave);
    return v.get<std::string>();
}

bool booleano(const Json& o, const char* clave) {
    const auto& v = requerida(o, clave);
    if (!v.is_boolean()) malTipo(clave);
    return v.get<bool>();
}

// Integers count as numbers too, so a level written as 1 reads as 1.0.
double numero(const Json& v, const char* clave) {
    if (!v.is_number()) malTipo(clave);
    return v.get<double>();
}

// Looks the key up first, where the overload above takes the value itself. The unnamed bool is
// never read; it only keeps the two signatures apart.
double numero(const Json& o, const char* clave, bool) { return numero(requerida(o, clave), clave); }

// A missing key and an explicit null both mean none; a value of another type still throws.
std::optional<double> numeroOpcional(const Json& o, const char* clave) {
    const auto it = o.find(clave);
    if (it == o.end() || it->is_null()) return std::nullopt;
    return numero(*it, clave);
}

// A JSON integer, or a number with no fraction, within the range.
template <class T>
T entero(const Json& o, const char* clave) {
    const auto& v = requerida(o, clave);
    // This test goes first because is_number_integer() is true for unsigned values as well. The
    // parser stores non-negative integers as unsigned, so 4294967296 for a 32-bit unsigned T is
    // refused here, while -1 goes on to the next branch.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) malTipo(clave);
        return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        // Negatives have to be gone before the cast to uint64_t below, which would wrap them into
        // huge positive values.
        if (i < 0 && std::is_unsigned_v<T>) malTipo(clave);
        if constexpr (std::is_signed_v<T>) {
            if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) malTipo(clave);
        } else {
            if (static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max()) malTipo(clave);
        }
        return static_cast<T>(i);
    }
    if (v.is_number_float()) {
        // The upper bound is 2^digits, exclusive, because it is exact as a double; the maximum of
        // a 64-bit T would round up to 2^63 and let that value through. For uint32_t, 4294967295.0
        // passes and 4294967296.0 does not; 12.0 gives 12 and 12.5 is refused.
        const double d = v.get<double>();
        if (std::trunc(d) != d || d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d >= std::ldexp(1.0, std::numeric_limits<T>::digits))
            malTipo(clave);
        return static_cast<T>(d);
    }
    malTipo(clave);
}

// Any length is taken, an empty array included; one element that is not a number refuses the whole
// list.
std::vector<double> curva(const Json& o, const char* clave) {
    const auto& v = requerida(o, clave);
    if (!v.is_array()) malTipo(clave);
    std::vector<double> r;
    for (const auto& x : v) r.push_back(numero(x, clave));
    return r;
}

const Json& lista(const Json& o, const char* clave) {
    const auto& v = requerida(o, clave);
    if (!v.is_array()) malTipo(clave);
    return v;
}

// The key serves only for the error message; callers use this as a check and ignore the result.
const Json& objeto(const Json& v, const char* clave) {
    if (!v.is_object()) malTipo(clave);
    return v;
}

}  // namespace

// Dates before 2001 come out negative; one minute past that midnight is 978307260 in Unix time and
// gives 60.
double EstadoParaWidgets::segundosDesde2001(Instante instante) {
    return std::chrono::duration<double>(instante.time_since_epoch()).count() - kUnixEn2001;
}

// Rounds to the nearest clock tick instead of truncating, so a tiny error in the double does not
// push the instant back to the previous tick.
EstadoParaWidgets::Instante EstadoParaWidgets::desde2001(double segundos) {
    const auto desdeUnix = std::chrono::duration<double>(segundos + kUnixEn2001);
    return Instante(std::chrono::round<Instante::duration>(desdeUnix));
}

std::optional<std::string> EstadoParaWidgets::aJson() const {
    // Not finite: the writer refuses rather than write what no reader takes.
    bool bien = finitos(curva) && (!cuartoAhora || std::isfinite(*cuartoAhora)) &&
                (!cuartoAntes || std::isfinite(*cuartoAntes));
    for (const auto& p : perfiles) bien = bien && finitos(p.curva);
    for (const auto& a : apps) bien = bien && std::isfinite(a.nivel);
    if (!bien) return std::nullopt;

    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // keys in the text.
    Json j = Json::object();
    j["perfil"] = perfil;
    j["razon"] = razon;
    j["curva"] = curva;
    j["prendido"] = prendido;
    j["automatico"] = automatico;
    j["salida"] = salida;
    j["salidaMedida"] = salidaMedida;
    if (cuartoAhora) j["cuartoAhora"] = *cuartoAhora;
    if (cuartoAntes) j["cuartoAntes"] = *cuartoAntes;
    j["medidoHace"] = medidoHace;
    j["salidasSinMedir"] = salidasSinMedir;
    j["perfiles"] = Json::array();
    for (const auto& p : perfiles)
        j["perfiles"].push_back({{"id", p.id}, {"nombre", p.nombre}, {"curva", p.curva}, {"puesto", p.puesto}});
    j["apps"] = Json::array();
    for (const auto& a : apps)
        j["apps"].push_back({{"id", a.id},
                             {"nombre", a.nombre},
                             {"nivel", a.nivel},
                             {"silenciada", a.silenciada},
                             {"suena", a.suena}});
    j["dejaCambiar"] = dejaCambiar;
    j["acento"] = acento;
    if (idioma) j["idioma"] = *idioma;
    j["cuando"] = segundosDesde2001(cuando);
    try {
        return j.dump();
    } catch (const Json::exception&) {
        return std::nullopt;  // a text that is not UTF-8
    }
}

EstadoParaWidgets EstadoParaWidgets::desdeJson(std::string_view texto) {
    Json j;
    try {
        j = Json::parse(texto);
    } catch (const Json::exception& e) {
        throw Ilegible(e.what());
    }
    // Texts such as [] or 3 are valid JSON; they are refused here for their type instead of being
    // reported as a missing "perfil".
    objeto(j, "estado");
    EstadoParaWidgets e;
    // The :: qualification is needed: the parameter `texto` and the member `curva` hide the free
    // functions of the same names.
    e.perfil = ::zunar::texto(j, "perfil");
    e.razon = ::zunar::texto(j, "razon");
    e.curva = ::zunar::curva(j, "curva");
    e.prendido = booleano(j, "prendido");
    e.automatico = booleano(j, "automatico");
    e.salida = ::zunar::texto(j, "salida");
    e.salidaMedida = booleano(j, "salidaMedida");
    e.cuartoAhora = numeroOpcional(j, "cuartoAhora");
    e.cuartoAntes = numeroOpcional(j, "cuartoAntes");
    e.medidoHace = ::zunar::texto(j, "medidoHace");
    e.salidasSinMedir = entero<std::int64_t>(j, "salidasSinMedir");
    for (const auto& p : lista(j, "perfiles")) {
        objeto(p, "perfiles");
        // Filled by position, so the values must follow the order of the fields in PerfilCorto.
        e.perfiles.push_back(
            {::zunar::texto(p, "id"), ::zunar::texto(p, "nombre"), ::zunar::curva(p, "curva"), booleano(p, "puesto")});
    }
    for (const auto& a : lista(j, "apps")) {
        objeto(a, "apps");
        e.apps.push_back({::zunar::texto(a, "id"), ::zunar::texto(a, "nombre"), numero(a, "nivel", true),
                          booleano(a, "silenciada"), booleano(a, "suena")});
    }
    e.dejaCambiar = booleano(j, "dejaCambiar");
    e.acento = entero<std::uint32_t>(j, "acento");
    if (const auto it = j.find("idioma"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) malTipo("idioma");
        e.idioma = it->get<std::string>();
    }
    // The published date replaces the current time that the member starts with.
    e.cuando = desde2001(numero(j, "cuando", true));
    return e;
}

}  // namespace zunar
