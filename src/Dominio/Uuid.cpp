/*
 * Makes, reads and prints 128-bit identifiers kept as sixteen bytes, the first byte giving the
 * first two hex digits. Parsing and printing put the hyphens at the same places, so printed text
 * reads back to the same bytes. Text that breaks the form yields an empty optional, not an
 * exception.
 */
#include "Dominio/Uuid.h"

#include <random>

namespace zunar {

namespace {

int valorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool esGuion(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

Uuid Uuid::aleatorio() {
    // One generator per thread, seeded on that thread's first call, so threads share no state and
    // need no lock.
    thread_local std::mt19937_64 generador{[] {
        std::random_device fuente;
        std::seed_seq semilla{fuente(), fuente(), fuente(), fuente(), fuente(), fuente(), fuente(), fuente()};
        return std::mt19937_64(semilla);
    }()};
    std::array<std::uint8_t, 16> b{};
    for (int mitad = 0; mitad < 2; ++mitad) {
        auto v = generador();
        for (int i = 0; i < 8; ++i) b[mitad * 8 + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    // The mask keeps the low four bits and sets the high ones: 0xAB becomes 0x4B.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Uuid(b);
}

std::optional<Uuid> Uuid::desdeTexto(std::string_view texto) {
    if (texto.size() != 36) return std::nullopt;
    std::array<std::uint8_t, 16> b{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < texto.size();) {
        if (esGuion(i)) {
            if (texto[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        int alto = valorHex(texto[i]);
        // Stays in range: the hyphen-free groups have even lengths, so a pair starts at 34 at the
        // latest.
        int bajo = valorHex(texto[i + 1]);
        if (alto < 0 || bajo < 0 || esGuion(i + 1)) return std::nullopt;
        b[n++] = static_cast<std::uint8_t>(alto * 16 + bajo);
        i += 2;
    }
    return Uuid(b);
}

std::string Uuid::texto() const {
    static constexpr char digitos[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
        s.push_back(digitos[bytes_[i] >> 4]);
        s.push_back(digitos[bytes_[i] & 0x0F]);
    }
    return s;
}

}  // namespace zunar
