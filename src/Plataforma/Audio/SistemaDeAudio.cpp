/*
 * Holds the process's current audio system behind one mutex, and adds two independent helpers that
 * make UUIDs and count channels. The system is built by compartido on first use and swapped by
 * instalar; shared ownership keeps a replaced one alive while somebody still holds it.
 */
#include "Plataforma/Audio/SistemaDeAudio.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

#include "Plataforma/Audio/SistemaDeAudioSimulado.h"

namespace zunar {

namespace {

std::mutex& candadoDelActual() {
    static std::mutex candado;
    return candado;
}

std::shared_ptr<SistemaDeAudio>& elActual() {
    static std::shared_ptr<SistemaDeAudio> actual;
    return actual;
}

}  // namespace

std::shared_ptr<SistemaDeAudio> SistemaDeAudio::compartido() {
    std::lock_guard<std::mutex> guarda(candadoDelActual());
    auto& actual = elActual();
    // Building under the lock gives simultaneous first callers the same system. The builder must
    // not call compartido or instalar, as the mutex is not recursive.
    if (!actual) actual = SistemaDeAudioSimulado::desdeElEntorno();
    return actual;
}

// The reference outlives its owner here: code that may run while another thread replaces the
// system (every worker and queue) holds compartido() instead.
SistemaDeAudio& SistemaDeAudio::actual() { return *compartido(); }

std::shared_ptr<SistemaDeAudio> SistemaDeAudio::instalar(std::shared_ptr<SistemaDeAudio> nuevo) {
    std::lock_guard<std::mutex> guarda(candadoDelActual());
    auto anterior = std::move(elActual());
    elActual() = std::move(nuevo);
    return anterior;
}

std::string SistemaDeAudio::nuevoUUID() {
    static std::mutex candado;
    static std::mt19937_64 generador{std::random_device{}()};
    std::uint64_t alto = 0;
    std::uint64_t bajo = 0;
    {
        // The generator is shared state and not thread-safe by itself.
        std::lock_guard<std::mutex> guarda(candado);
        alto = generador();
        bajo = generador();
    }
    alto = (alto & ~0xF000ull) | 0x4000ull;                         // version 4
    bajo = (bajo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 10
    // 32 hexadecimal digits, 4 hyphens and the closing NUL.
    char texto[37];
    std::snprintf(texto, sizeof texto, "%08X-%04X-%04X-%04X-%012llX", unsigned(alto >> 32),
                  unsigned((alto >> 16) & 0xFFFF), unsigned(alto & 0xFFFF), unsigned(bajo >> 48),
                  static_cast<unsigned long long>(bajo & 0xFFFFFFFFFFFFull));
    return texto;
}

int SistemaDeAudio::canalesDeLaConfiguracion(const void* datos, std::uint32_t bytes) {
    if (datos == nullptr || bytes < 4) return 0;
    std::uint32_t cuantos = 0;
    std::memcpy(&cuantos, datos, 4);
    // The stated count is limited to what the buffer holds: 12 bytes have room for 2 streams, so a
    // count of 5 becomes 2. Channel counts of 2 and 6 then add up to 8.
    const std::uint32_t caben = (bytes - 4) / 4;
    if (cuantos > caben) cuantos = caben;
    long total = 0;
    const auto* p = static_cast<const unsigned char*>(datos) + 4;
    for (std::uint32_t i = 0; i < cuantos; ++i) {
        std::uint32_t canales = 0;
        std::memcpy(&canales, p + 4 * i, 4);
        total += canales;
    }
    // Capped at 1,048,576 so that the sum fits an int.
    return total > 1 << 20 ? 1 << 20 : static_cast<int>(total);
}

}  // namespace zunar
