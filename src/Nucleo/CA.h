#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/Audio/SistemaDeAudio.h"

namespace zunar {

// The small toolbox the audio device layer is written with: the one queue every property listener
// runs on, registering and removing listeners there, the two common readers and status texts.
// Everything works on the current SistemaDeAudio, held for the call (it may be replaced meanwhile).
struct CA {
    CA() = delete;

    using IdDeObjeto = SistemaDeAudio::IdDeObjeto;
    using Direccion = SistemaDeAudio::Direccion;
    using Oyente = SistemaDeAudio::Oyente;

    // What an owner keeps of each listener it registered, to remove it later.
    struct Vigia {
        IdDeObjeto objeto = 0;
        Direccion direccion;
        Oyente oyente;
    };

    // "com.zunar.coreaudio": serial, made on first use, never destroyed.
    static ColaSerial& cola();

    // Registers `bloque` to run on cola() after each change of the property; the registration's
    // status is not examined. Answers the very listener registered.
    static Oyente vigilar(IdDeObjeto objeto, const Direccion& direccion, std::function<void()> bloque);
    static void dejarDeVigilar(IdDeObjeto objeto, const Direccion& direccion, const Oyente& oyente);
    static void dejarDeVigilar(const Vigia& vigia) { dejarDeVigilar(vigia.objeto, vigia.direccion, vigia.oyente); }

    // A text property; none when the read fails or the value is null.
    static std::optional<std::string> texto(IdDeObjeto objeto, const Direccion& direccion);

    // An array of fixed-size elements; empty on any failure. A trailing partial element is dropped.
    template <class Elemento = std::uint32_t>
    static std::vector<Elemento> lista(IdDeObjeto objeto, const Direccion& direccion);

    // "ok"; the audio system's own statuses in words ("no permitido"); a negative errno as the
    // system says it ("Operation not permitted"); else "error" and the number.
    static std::string explicar(std::int32_t estado);
};

template <class Elemento>
std::vector<Elemento> CA::lista(IdDeObjeto objeto, const Direccion& direccion) {
    static_assert(std::is_trivially_copyable_v<Elemento>);
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    std::uint32_t bytes = 0;
    if (sistema.tamano(objeto, direccion, bytes) != SistemaDeAudio::ok || bytes < sizeof(Elemento)) return {};
    std::vector<unsigned char> crudo(bytes);
    if (sistema.leer(objeto, direccion, bytes, crudo.data()) != SistemaDeAudio::ok) return {};
    if (bytes > crudo.size()) bytes = static_cast<std::uint32_t>(crudo.size());
    std::vector<Elemento> elementos(bytes / sizeof(Elemento));
    if (!elementos.empty()) std::memcpy(elementos.data(), crudo.data(), elementos.size() * sizeof(Elemento));
    return elementos;
}

}  // namespace zunar
