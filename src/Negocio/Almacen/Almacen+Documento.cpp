// The store's document: the whole store as one JSON object, keys in their declared order.
#include "Negocio/Almacen/Almacen+Json.h"

namespace zunar {

using namespace documento;

namespace {

// Elements go out through the record writer for T; because a record is neither a number nor a
// text, lista gives each one its own line when the output is indented.
template <class T>
void registros(Escritor& e, const std::vector<T>& v) {
    lista(e, v, escribirRegistro<T>);
}

template <class T>
void registrosPorClave(Escritor& e, const std::map<std::string, T>& m) {
    mapa(e, m, escribirRegistro<T>);
}

void fuentesPorGrupo(Escritor& e, const Almacen::FuentesPorGrupo& m) { mapa(e, m, escribirFuente); }

// Tolerant reading: a key that is missing or does not read keeps the value it has (its default);
// a list or map of records keeps the records that read.
template <class EnDocumento, class F>
void leerClaveTolerante(const Objeto& o, const char* clave, F leer, EnDocumento& destino,
                        std::vector<std::string>& perdidos) {
    // A key that is absent and one holding JSON null both come back as a null pointer, so they are
    // treated alike here.
    const Json* m = o.miembro(clave);
    if (m == nullptr) {
        // An optional field may well be absent, so just a required one is reported. The report
        // matters: any entry in perdidos makes cargar set the document aside and save again.
        if constexpr (!esOpcional<EnDocumento>) perdidos.push_back(std::string("falta la clave «") + clave + "»");
        return;
    }
    try {
        // The readers built by listaDe and mapaDe take the extra argument and drop a bad record
        // alone: if reglas[1] of three fails, the other two are kept and one error is added. Other
        // readers fail for the key as a whole.
        if constexpr (std::is_invocable_v<F, const Json&, const std::string&, std::vector<std::string>*>)
            destino = leer(*m, clave, &perdidos);
        else
            destino = leer(*m, clave);
    } catch (const Almacen::Ilegible& e) {
        // The assignment comes after leer has returned, so a throw leaves destino with its default
        // and the next key is still read.
        perdidos.push_back(e.what());
    }
}

}  // namespace

std::optional<std::string> Almacen::Bulto::codificar(bool sangrado) const {
    std::string salida;
    try {
        Escritor e(salida, sangrado);
        e.abrirObjeto();
// The stored key is the field's own name turned into text, so renaming a field changes the
// document and values saved under the old key are no longer found.
#define ZUNAR_CODIFICAR(campo, Campo, Tipo, porOmision, EnDocumento, leer, escribir) \
    escribirClave(e, #campo, campo, escribir);
#define ZUNAR_CODIFICAR_AJENO(campo, EnDocumento, porOmision, leer, escribir) escribirClave(e, #campo, campo, escribir);
        ZUNAR_DOCUMENTO_DEL_ALMACEN(ZUNAR_CODIFICAR, ZUNAR_CODIFICAR_AJENO)
#undef ZUNAR_CODIFICAR
#undef ZUNAR_CODIFICAR_AJENO
        e.cerrar();
    } catch (const NoFinito&) {
        // The text written up to here is cut off mid-document; it is dropped with the local
        // string, so a caller gets a whole document or none.
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        // A text that is not valid UTF-8 cannot be written either.
        return std::nullopt;
    }
    return salida;
}

Almacen::Bulto Almacen::Bulto::decodificar(std::string_view bytes) {
    Json j;
    try {
        j = Json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        throw Ilegible(std::string("no es JSON válido: ") + e.what());
    }
    return deJson(j);
}

// Strict counterpart of deJsonTolerante: the first key that does not read ends the whole decoding
// with an exception.
Almacen::Bulto Almacen::Bulto::deJson(const Json& j) {
    const Objeto o(j, "");
    Bulto b;
#define ZUNAR_DECODIFICAR(campo, Campo, Tipo, porOmision, EnDocumento, leer, ...) \
    b.campo = leerClave<EnDocumento>(o, #campo, leer);
#define ZUNAR_DECODIFICAR_AJENO(campo, EnDocumento, porOmision, leer, ...) \
    b.campo = leerClave<EnDocumento>(o, #campo, leer);
    ZUNAR_DOCUMENTO_DEL_ALMACEN(ZUNAR_DECODIFICAR, ZUNAR_DECODIFICAR_AJENO)
#undef ZUNAR_DECODIFICAR
#undef ZUNAR_DECODIFICAR_AJENO
    return b;
}

// Failures inside a key are collected in perdidos, but a root that is not an object still throws,
// since Objeto is built outside the catch for single keys.
Almacen::Bulto Almacen::Bulto::deJsonTolerante(const Json& j, std::vector<std::string>& perdidos) {
    const Objeto o(j, "");
    Bulto b;
#define ZUNAR_DECODIFICAR(campo, Campo, Tipo, porOmision, EnDocumento, leer, ...) \
    leerClaveTolerante<EnDocumento>(o, #campo, leer, b.campo, perdidos);
#define ZUNAR_DECODIFICAR_AJENO(campo, EnDocumento, porOmision, leer, ...) \
    leerClaveTolerante<EnDocumento>(o, #campo, leer, b.campo, perdidos);
    ZUNAR_DOCUMENTO_DEL_ALMACEN(ZUNAR_DECODIFICAR, ZUNAR_DECODIFICAR_AJENO)
#undef ZUNAR_DECODIFICAR
#undef ZUNAR_DECODIFICAR_AJENO
    return b;
}

}  // namespace zunar
