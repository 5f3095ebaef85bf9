#include "Nucleo/CA.h"

namespace zunar {

namespace {

// Latin-1 characters in the Unicode letter and number categories.
bool letraONumero(unsigned b) {
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return true;
    if (b == 0xAA || b == 0xB5 || b == 0xBA) return true;  // ª µ º
    if (b == 0xB2 || b == 0xB3 || b == 0xB9) return true;  // ² ³ ¹
    if (b >= 0xBC && b <= 0xBE) return true;               // ¼ ½ ¾
    return b >= 0xC0 && b != 0xD7 && b != 0xF7;            // À…ÿ but × and ÷
}

void anadirUtf8(std::string& texto, unsigned b) {
    if (b < 0x80) {
        texto.push_back(static_cast<char>(b));
    } else {
        texto.push_back(static_cast<char>(0xC0 | (b >> 6)));
        texto.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
}

}  // namespace

ColaSerial& CA::cola() {
    // Lives until the process ends, like the listeners that run on it.
    static ColaSerial* const cola = new ColaSerial("com.zunar.coreaudio");
    return *cola;
}

CA::Oyente CA::vigilar(IdDeObjeto objeto, const Direccion& direccion, std::function<void()> bloque) {
    auto oyente = SistemaDeAudio::crearOyente(
        [bloque = std::move(bloque)](IdDeObjeto, const std::vector<Direccion>&) { bloque(); });
    (void)SistemaDeAudio::compartido()->agregarOyente(objeto, direccion, &cola(), oyente);
    return oyente;
}

void CA::dejarDeVigilar(IdDeObjeto objeto, const Direccion& direccion, const Oyente& oyente) {
    (void)SistemaDeAudio::compartido()->quitarOyente(objeto, direccion, &cola(), oyente);
}

std::optional<std::string> CA::texto(IdDeObjeto objeto, const Direccion& direccion) {
    SistemaDeAudio::Texto valor;
    if (SistemaDeAudio::compartido()->leerTexto(objeto, direccion, valor) != SistemaDeAudio::ok) return std::nullopt;
    return valor.valor();
}

std::string CA::explicar(std::int32_t estado) {
    if (estado == 0) return "ok";
    const auto u = static_cast<std::uint32_t>(estado);
    const unsigned bytes[4] = {(u >> 24) & 0xFF, (u >> 16) & 0xFF, (u >> 8) & 0xFF, u & 0xFF};
    bool legible = true;
    for (unsigned b : bytes)
        if (!(letraONumero(b) || b == ' ' || b == '!')) legible = false;
    if (!legible) return std::to_string(estado);
    std::string texto = "'";
    for (unsigned b : bytes) anadirUtf8(texto, b);
    texto += "' (" + std::to_string(estado) + ")";
    return texto;
}

}  // namespace zunar
