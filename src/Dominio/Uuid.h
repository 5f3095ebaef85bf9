#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zunar {

// A 128-bit identifier. Its text is the usual 8-4-4-4-12 hexadecimal form in upper case, which is
// how ids are stored and compared everywhere.
class Uuid {
public:
    Uuid() = default;  // all zeros
    explicit Uuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    // A fresh random (version 4) identifier.
    static Uuid aleatorio();
    // Reads the 8-4-4-4-12 form; hex digits in either case. Nothing for any other text.
    static std::optional<Uuid> desdeTexto(std::string_view texto);

    std::string texto() const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

    friend bool operator==(const Uuid&, const Uuid&) = default;
    friend auto operator<=>(const Uuid&, const Uuid&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace zunar

template <>
struct std::hash<zunar::Uuid> {
    std::size_t operator()(const zunar::Uuid& u) const noexcept {
        std::size_t h = 1469598103934665603ull;
        for (auto b : u.bytes()) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};
