#pragma once
// Reading and writing the pieces of the store's document. Internal to the Almacen*.cpp files.
#include "Negocio/Almacen/Almacen.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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
// A band's gain: any number, out-of-range ones (1e400 reads as infinity) brought into the range a
// set gain has.
double leerGanancia(const Json& v, const std::string& ruta);

// A record stands on its own: when `perdidos` is given, one that does not read is dropped alone
// and its error added there. Plain values (numbers, texts) never are: a list of gains missing one
// would mean something else.
template <class T>
constexpr bool esRegistro = std::is_class_v<T> && !std::is_same_v<T, std::string>;

// The element, or none when it is a record that does not read and `perdidos` is given.
template <class F>
auto leerElemento(const F& leer, const Json& v, const std::string& ruta, std::vector<std::string>* perdidos) {
    using T = std::invoke_result_t<F, const Json&, const std::string&>;
    if constexpr (esRegistro<T>) {
        if (perdidos != nullptr) {
            try {
                return std::optional<T>(leer(v, ruta));
            } catch (const Almacen::Ilegible& e) {
                perdidos->push_back(e.what());
                return std::optional<T>();
            }
        }
    }
    return std::optional<T>(leer(v, ruta));
}

template <class F>
auto listaDe(F leer) {
    return [leer](const Json& v, const std::string& ruta, std::vector<std::string>* perdidos = nullptr) {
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
            if (auto x = leerElemento(leer, v[i], elemento, perdidos)) r.push_back(std::move(*x));
        }
        return r;
    };
}

template <class F>
auto mapaDe(F leer) {
    return [leer](const Json& v, const std::string& ruta, std::vector<std::string>* perdidos = nullptr) {
        using T = std::invoke_result_t<F, const Json&, const std::string&>;
        if (!v.is_object()) fallar(ruta, "se esperaba un objeto");
        std::map<std::string, T> r;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (auto x = leerElemento(leer, it.value(), rutaDe(ruta, it.key()), perdidos))
                r.insert_or_assign(it.key(), std::move(*x));
        }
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

// Writes JSON text straight onto the end of a string, without building a tree: a save encodes
// once. Compact as nlohmann's dump(), or laid out for a person: one member per line with an
// indent of 2, and a list of plain values (numbers, texts) on one line, which keeps the file
// small.
class Escritor {
public:
    Escritor(std::string& destino, bool sangrado);

    void abrirObjeto() { abrir('}', false); }
    void abrirLista(bool enUnaLinea = false) { abrir(']', enUnaLinea); }
    void cerrar();
    // In an object, before each member's value.
    void clave(std::string_view clave);

    void booleano(bool b);
    void entero(std::int64_t n);
    void natural(std::uint64_t n);
    void numero(double d);  // throws NoFinito
    // Throws nlohmann's type_error when the text is not valid UTF-8.
    void texto(std::string_view s);

private:
    void abrir(char cierre, bool enUnaLinea);
    void antesDelValor();
    void cadena(std::string_view s);
    void salto();

    std::string& d_;
    const bool sangrado_;
    nlohmann::detail::serializer<Json> escritor_;  // numbers, and texts that need escaping
    struct Abierto {
        char cierre;
        bool enUnaLinea;
    };
    std::vector<Abierto> abiertos_;
    bool vacio_ = true;  // the innermost open container has nothing yet
    bool trasClave_ = false;
};

inline void booleano(Escritor& e, bool b) { e.booleano(b); }
inline void entero(Escritor& e, std::int64_t n) { e.entero(n); }
inline void natural(Escritor& e, std::uint64_t n) { e.natural(n); }
inline void numero(Escritor& e, double d) { e.numero(d); }
inline void fecha(Escritor& e, Fecha f) { e.numero(f.segundos); }
inline void texto(Escritor& e, const std::string& s) { e.texto(s); }

template <class T, class F>
void lista(Escritor& e, const std::vector<T>& v, F escribir) {
    e.abrirLista(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>);
    for (const auto& x : v) escribir(e, x);
    e.cerrar();
}

template <class T, class F>
void mapa(Escritor& e, const std::map<std::string, T>& m, F escribir) {
    e.abrirObjeto();
    for (const auto& [k, x] : m) {
        e.clave(k);
        escribir(e, x);
    }
    e.cerrar();
}

template <class T, class F>
void poner(Escritor& e, const char* clave, const T& v, F escribir) {
    e.clave(clave);
    escribir(e, v);
}

template <class T, class F>
void ponerSiHay(Escritor& e, const char* clave, const std::optional<T>& v, F escribir) {
    if (v) poner(e, clave, *v, escribir);
}

inline void numeros(Escritor& e, const std::vector<double>& v) { lista(e, v, numero); }
inline void textos(Escritor& e, const std::vector<std::string>& v) { lista(e, v, texto); }
inline void enteros(Escritor& e, const std::vector<std::int64_t>& v) { lista(e, v, entero); }

inline void uuid(Escritor& e, const Uuid& u) { e.texto(u.texto()); }
inline void gananciasPorClave(Escritor& e, const Almacen::GananciasPorClave& m) { mapa(e, m, numeros); }
inline void textosPorClave(Escritor& e, const Almacen::TextosPorClave& m) { mapa(e, m, texto); }

template <class T>
constexpr bool esOpcional = false;
template <class T>
constexpr bool esOpcional<std::optional<T>> = true;

// A key the object must have is always written; one it may lack, only when there is a value.
template <class T, class F>
void escribirClave(Escritor& e, const char* clave, const T& v, F escribir) {
    poner(e, clave, v, escribir);
}
template <class T, class F>
void escribirClave(Escritor& e, const char* clave, const std::optional<T>& v, F escribir) {
    ponerSiHay(e, clave, v, escribir);
}

// Strict reading: a key the object may lack is optional, any other is required.
template <class EnDocumento, class F>
EnDocumento leerClave(const Objeto& o, const char* clave, F leer) {
    if constexpr (esOpcional<EnDocumento>)
        return o.opcional(clave, leer);
    else
        return o.requerido(clave, leer);
}

// The records (Almacen+Registros.h), each as one JSON object; reading is strict.
template <class R>
R leerRegistro(const Json& v, const std::string& ruta);
template <class R>
void escribirRegistro(Escritor& e, const R& r);

// ---- Values of the model kept in the document -------------------------------------------------
void escribirFiltro(Escritor& e, const Filtro& f);
Filtro leerFiltro(const Json& v, const std::string& ruta);
void escribirFuente(Escritor& e, const FuenteDeGrupo& f);
FuenteDeGrupo leerFuente(const Json& v, const std::string& ruta);

}  // namespace zunar::documento
