// JSON text written as it is produced.
#include "Negocio/Almacen/Almacen+Json.h"

#include <charconv>
#include <cmath>

namespace zunar::documento {

// The nlohmann serializer is bound to the same string that the other methods append to, so both
// outputs land in call order. The string is held by reference and must outlive the writer.
Escritor::Escritor(std::string& destino, bool sangrado)
    : d_(destino),
      sangrado_(sangrado),
      escritor_(nlohmann::detail::output_adapter<char, std::string>(destino), ' ') {
    abiertos_.reserve(16);
}

void Escritor::salto() {
    d_ += '\n';
    d_.append(2 * abiertos_.size(), ' ');
}

// Runs before each key and value to place the comma and layout. After a key it just clears
// trasClave_, so in {"a":1,"b":2} the comma comes from the key "b", not from the 2.
void Escritor::antesDelValor() {
    if (trasClave_) {
        trasClave_ = false;
        return;
    }
    if (abiertos_.empty()) return;
    if (!vacio_) d_ += ',';
    if (sangrado_) {
        if (abiertos_.back().enUnaLinea) {
            if (!vacio_) d_ += ' ';
        } else {
            salto();
        }
    }
    vacio_ = false;
}

void Escritor::abrir(char cierre, bool enUnaLinea) {
    antesDelValor();
    d_ += cierre == '}' ? '{' : '[';
    abiertos_.push_back({cierre, enUnaLinea});
    vacio_ = true;
}

// Needs a container still open. It is popped before salto so that the closing bracket lines up
// with the parent's indent; an empty one stays as {} or [].
void Escritor::cerrar() {
    const Abierto a = abiertos_.back();
    abiertos_.pop_back();
    if (!vacio_ && sangrado_ && !a.enUnaLinea) salto();
    d_ += a.cierre;
    // One flag serves all depths, because the parent now holds at least the container just closed.
    vacio_ = false;
}

void Escritor::clave(std::string_view clave) {
    antesDelValor();
    cadena(clave);
    d_ += sangrado_ ? ": " : ":";
    trasClave_ = true;
}

void Escritor::booleano(bool b) {
    antesDelValor();
    d_ += b ? "true" : "false";
}

void Escritor::entero(std::int64_t n) {
    antesDelValor();
    // The longest 64-bit values take 20 characters, sign included, so the conversion always fits.
    char cifras[24];
    const auto fin = std::to_chars(cifras, cifras + sizeof cifras, n).ptr;
    d_.append(cifras, fin);
}

void Escritor::natural(std::uint64_t n) {
    antesDelValor();
    char cifras[24];
    const auto fin = std::to_chars(cifras, cifras + sizeof cifras, n).ptr;
    d_.append(cifras, fin);
}

void Escritor::numero(double d) {
    // Checked first because nlohmann would write null for a NaN or an infinity, and the number
    // would be lost silently.
    if (!std::isfinite(d)) throw NoFinito();
    antesDelValor();
    // nlohmann's own shortest form, so the text is the one its dump writes.
    escritor_.dump(Json(d), false, false, 0);
}

void Escritor::texto(std::string_view s) {
    antesDelValor();
    cadena(s);
}

void Escritor::cadena(std::string_view s) {
    // Plain printable ASCII needs no escaping; anything else goes through nlohmann, which
    // escapes it and refuses a text that is not UTF-8.
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') {
            // One such character sends the whole string through nlohmann, which adds the quotes
            // itself; nothing has been appended yet at this point.
            escritor_.dump(Json(std::string(s)), false, false, 0);
            return;
        }
    }
    d_ += '"';
    d_.append(s);
    d_ += '"';
}

}  // namespace zunar::documento
