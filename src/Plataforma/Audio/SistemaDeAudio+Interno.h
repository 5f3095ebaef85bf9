#pragma once
// What the simulated and the PipeWire audio systems share in their own code: the short names, a
// property's value as they hold it (plain bytes or a text), how tamano, leer and leerTexto answer
// from it, and the property reads and listeners they both serve from their model.
#include "Plataforma/Audio/SistemaDeAudio.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zunar {

using IdDeObjeto = SistemaDeAudio::IdDeObjeto;
using Estado = SistemaDeAudio::Estado;
using Direccion = SistemaDeAudio::Direccion;

// A running engine's changes in place, as it writes them: a tap's processes ('tprc': object ids)
// and an aggregate's taps ('tap#': UUIDs, each ended by a NUL). None when the bytes are not so.
inline std::optional<std::vector<IdDeObjeto>> procesosEscritos(std::uint32_t bytes, const void* datos) {
    if (bytes % 4 != 0 || (bytes > 0 && datos == nullptr)) return std::nullopt;
    std::vector<IdDeObjeto> procesos(bytes / 4);
    if (bytes > 0) std::memcpy(procesos.data(), datos, bytes);
    return procesos;
}
inline std::optional<std::vector<std::string>> uuidsEscritos(std::uint32_t bytes, const void* datos) {
    const auto* texto = static_cast<const char*>(datos);
    if (bytes > 0 && (datos == nullptr || texto[bytes - 1] != '\0')) return std::nullopt;
    std::vector<std::string> uuids;
    for (std::uint32_t i = 0; i < bytes; i += static_cast<std::uint32_t>(uuids.back().size()) + 1)
        uuids.emplace_back(texto + i);
    return uuids;
}

struct Valor {
    bool esTexto = false;
    std::vector<std::uint8_t> bytes;
    SistemaDeAudio::Texto texto;
};

inline Valor bytesDe(const void* datos, std::size_t n) {
    Valor v;
    const auto* p = static_cast<const std::uint8_t*>(datos);
    v.bytes.assign(p, p + n);
    return v;
}
template <class T>
Valor crudo(const T& t) {
    return bytesDe(&t, sizeof t);
}
inline Valor textoDe(const std::string& s) {
    Valor v;
    v.esTexto = true;
    v.texto = SistemaDeAudio::Texto(s);
    return v;
}
inline Valor listaDe(const std::vector<IdDeObjeto>& ids) {
    return bytesDe(ids.data(), ids.size() * sizeof(IdDeObjeto));
}

// The answers from a value looked up: `falla` is the lookup's error when there is none.
namespace respuestas {

inline Estado tamano(const std::optional<Valor>& v, Estado falla, std::uint32_t& bytes) {
    if (!v) return falla;
    // A text is handed over as a reference.
    bytes = v->esTexto ? std::uint32_t(sizeof(void*)) : static_cast<std::uint32_t>(v->bytes.size());
    return SistemaDeAudio::ok;
}

inline Estado leer(const std::optional<Valor>& v, Estado falla, std::uint32_t& bytes, void* datos) {
    if (!v) return falla;
    if (v->esTexto) return SistemaDeAudio::noSoportado;
    if (datos == nullptr || bytes < v->bytes.size()) return SistemaDeAudio::tamanoMalo;
    if (!v->bytes.empty()) std::memcpy(datos, v->bytes.data(), v->bytes.size());
    bytes = static_cast<std::uint32_t>(v->bytes.size());
    return SistemaDeAudio::ok;
}

inline Estado leerTexto(const std::optional<Valor>& v, Estado falla, SistemaDeAudio::Texto& texto) {
    if (!v) return falla;
    if (!v->esTexto) return SistemaDeAudio::formatoMalo;
    texto = v->texto;
    return SistemaDeAudio::ok;
}

}  // namespace respuestas

// The property reads and the listeners, served alike by both systems from their model `m`: its
// lock `candado`, its listeners `escuchas`, existe(objeto) and the lookup valorDe(objeto,
// direccion, calificador, bytesDelCalificador, falla), both run with the lock held.
namespace consultas {

template <class Modelo>
bool tiene(Modelo& m, IdDeObjeto objeto, const Direccion& direccion) {
    std::lock_guard<std::mutex> guarda(m.candado);
    if (direccion.selector == codigo("id2p") && objeto == SistemaDeAudio::objetoDelSistema &&
        direccion.alcance == SistemaDeAudio::alcanceGlobal)
        return true;
    Estado falla = SistemaDeAudio::ok;
    return m.valorDe(objeto, direccion, nullptr, 0, falla).has_value();
}

template <class Modelo>
Estado tamano(Modelo& m, IdDeObjeto objeto, const Direccion& direccion, std::uint32_t& bytes, const void* calificador,
              std::uint32_t bytesDelCalificador) {
    std::lock_guard<std::mutex> guarda(m.candado);
    Estado falla = SistemaDeAudio::ok;
    const auto v = m.valorDe(objeto, direccion, calificador, bytesDelCalificador, falla);
    return respuestas::tamano(v, falla, bytes);
}

template <class Modelo>
Estado leer(Modelo& m, IdDeObjeto objeto, const Direccion& direccion, std::uint32_t& bytes, void* datos,
            const void* calificador, std::uint32_t bytesDelCalificador) {
    std::lock_guard<std::mutex> guarda(m.candado);
    Estado falla = SistemaDeAudio::ok;
    const auto v = m.valorDe(objeto, direccion, calificador, bytesDelCalificador, falla);
    return respuestas::leer(v, falla, bytes, datos);
}

template <class Modelo>
Estado leerTexto(Modelo& m, IdDeObjeto objeto, const Direccion& direccion, SistemaDeAudio::Texto& texto) {
    std::lock_guard<std::mutex> guarda(m.candado);
    Estado falla = SistemaDeAudio::ok;
    const auto v = m.valorDe(objeto, direccion, nullptr, 0, falla);
    return respuestas::leerTexto(v, falla, texto);
}

template <class Modelo>
Estado agregarOyente(Modelo& m, IdDeObjeto objeto, const Direccion& direccion, ColaSerial* cola,
                     const SistemaDeAudio::Oyente& oyente) {
    if (!oyente || !*oyente) return SistemaDeAudio::nope;
    std::lock_guard<std::mutex> guarda(m.candado);
    if (!m.existe(objeto)) return SistemaDeAudio::objetoMalo;
    m.escuchas.agregar(objeto, direccion, cola, oyente);
    return SistemaDeAudio::ok;
}

template <class Modelo>
Estado quitarOyente(Modelo& m, IdDeObjeto objeto, const Direccion& direccion, ColaSerial* cola,
                    const SistemaDeAudio::Oyente& oyente) {
    std::lock_guard<std::mutex> guarda(m.candado);
    if (m.escuchas.quitar(objeto, direccion, cola, oyente)) return SistemaDeAudio::ok;
    return m.existe(objeto) ? SistemaDeAudio::quien : SistemaDeAudio::objetoMalo;
}

}  // namespace consultas

}  // namespace zunar
