#pragma once
// Reading and writing the pieces of the store's document. Internal to the Almacen*.cpp files.
#include "Negocio/Almacen.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zunar::documento {

using Json = nlohmann::ordered_json;
using Fecha = Almacen::Fecha;

// Thrown by the writers for a number JSON cannot hold; the whole encoding is then dropped.
class NoFinito : public std::domain_error {
public:
    NoFinito() : std::domain_error("número no finito") {}
};

[[noreturn]] void fallar(const std::string& ruta, const std::string& que);
std::string rutaDe(const std::string& ruta, const std::string& clave);
std::string rutaDe(const std::string& ruta, std::size_t indice);

// ---- Readers: the value and where it sits, for the error text ----------------------------------
bool leerBooleano(const Json& v, const std::string& ruta);
double leerDoble(const Json& v, const std::string& ruta);
std::int64_t leerEntero(const Json& v, const std::string& ruta);
std::uint16_t leerEntero16SinSigno(const Json& v, const std::string& ruta);
std::uint64_t leerEntero64SinSigno(const Json& v, const std::string& ruta);
std::string leerTexto(const Json& v, const std::string& ruta);
Uuid leerUuid(const Json& v, const std::string& ruta);
Fecha leerFecha(const Json& v, const std::string& ruta);

template <class F>
auto listaDe(F leer) {
    return [leer](const Json& v, const std::string& ruta) {
        using T = std::invoke_result_t<F, const Json&, const std::string&>;
        if (!v.is_array()) fallar(ruta, "se esperaba una lista");
        std::vector<T> r;
        r.reserve(v.size());
        // Each element's path, "ruta[i]", in one buffer reused along the list.
        std::string elemento = ruta + "[";
        const std::size_t base = elemento.size();
        for (std::size_t i = 0; i < v.size(); ++i) {
            elemento.resize(base);
            elemento += std::to_string(i);
            elemento += ']';
            r.push_back(leer(v[i], elemento));
        }
        return r;
    };
}

template <class F>
auto mapaDe(F leer) {
    return [leer](const Json& v, const std::string& ruta) {
        using T = std::invoke_result_t<F, const Json&, const std::string&>;
        if (!v.is_object()) fallar(ruta, "se esperaba un objeto");
        std::map<std::string, T> r;
        for (auto it = v.begin(); it != v.end(); ++it)
            r.insert_or_assign(it.key(), leer(it.value(), rutaDe(ruta, it.key())));
        return r;
    };
}

// One JSON object being read: required members must be there and not null; optional ones may be
// missing or null; any member present has to have the right type.
class Objeto {
public:
    Objeto(const Json& v, std::string ruta) : v_(v), ruta_(std::move(ruta)) {
        if (!v.is_object()) fallar(ruta_, "se esperaba un objeto");
    }

    template <class F>
    auto requerido(const char* clave, F leer) const {
        const Json* m = miembro(clave);
        if (m == nullptr) fallar(ruta_, std::string("falta la clave «") + clave + "»");
        return leer(*m, rutaDe(ruta_, clave));
    }

    template <class F>
    auto opcional(const char* clave, F leer) const {
        using T = std::invoke_result_t<F, const Json&, const std::string&>;
        const Json* m = miembro(clave);
        if (m == nullptr) return std::optional<T>();
        return std::optional<T>(leer(*m, rutaDe(ruta_, clave)));
    }

    // The member, or null when it is missing or JSON null.
    const Json* miembro(const char* clave) const {
        auto it = v_.find(clave);
        if (it == v_.end() || it->is_null()) return nullptr;
        return &*it;
    }

private:
    const Json& v_;
    std::string ruta_;
};

// ---- Writers -----------------------------------------------------------------------------------
Json numero(double v);  // throws NoFinito
inline Json fecha(Fecha f) { return numero(f.segundos); }
inline Json texto(const std::string& s) { return Json(s); }

template <class T, class F>
Json lista(const std::vector<T>& v, F escribir) {
    Json r = Json::array();
    for (const auto& x : v) r.push_back(escribir(x));
    return r;
}

template <class T, class F>
Json mapa(const std::map<std::string, T>& m, F escribir) {
    Json r = Json::object();
    for (const auto& [k, x] : m) r[k] = escribir(x);
    return r;
}

template <class T, class F>
void ponerSiHay(Json& o, const char* clave, const std::optional<T>& v, F escribir) {
    if (v) o[clave] = escribir(*v);
}

inline Json numeros(const std::vector<double>& v) { return lista(v, numero); }
inline Json textos(const std::vector<std::string>& v) { return lista(v, texto); }
inline Json enteros(const std::vector<std::int64_t>& v) {
    return lista(v, [](std::int64_t n) { return Json(n); });
}

// ---- Values of the model kept in the document -------------------------------------------------
Json filtroAJson(const Filtro& f);
Filtro leerFiltro(const Json& v, const std::string& ruta);
Json fuenteAJson(const FuenteDeGrupo& f);
FuenteDeGrupo leerFuente(const Json& v, const std::string& ruta);

Almacen::Preset leerPreset(const Json& v, const std::string& ruta);
Almacen::Regla leerRegla(const Json& v, const std::string& ruta);
Almacen::HorarioNoche leerHorario(const Json& v, const std::string& ruta);
Almacen::BaseDeSalida leerBase(const Json& v, const std::string& ruta);
Almacen::SalidaConocida leerSalida(const Json& v, const std::string& ruta);
Almacen::VolumenDeApp leerVolumen(const Json& v, const std::string& ruta);
Almacen::Audifono leerAudifono(const Json& v, const std::string& ruta);
Almacen::CurvaDeAparato leerCurva(const Json& v, const std::string& ruta);
Almacen::AtajoGuardado leerAtajo(const Json& v, const std::string& ruta);

}  // namespace zunar::documento
