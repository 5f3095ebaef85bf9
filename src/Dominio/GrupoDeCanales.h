#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zunar {

// A group of an output's channels that can get its own curve. The raw text is its identity and
// its stored form (for instance the keys of the per-group curve sources).
enum class GrupoDeCanales { izquierdo, derecho, centro, traseros, sub };

// Every case, in declaration order.
inline constexpr std::array<GrupoDeCanales, 5> todosLosGrupos = {GrupoDeCanales::izquierdo, GrupoDeCanales::derecho,
                                                                 GrupoDeCanales::centro, GrupoDeCanales::traseros,
                                                                 GrupoDeCanales::sub};

std::string_view crudo(GrupoDeCanales grupo);
// The group whose raw text is exactly `texto`; none for any other text ("Sub" is none).
std::optional<GrupoDeCanales> grupoDesdeCrudo(std::string_view texto);
// User-visible names; the Spanish text is the translation key, the interface passes it to tr().
std::string_view nombre(GrupoDeCanales grupo);
std::string_view corto(GrupoDeCanales grupo);
// The short name in the interface language ("Izq" in Spanish, "L" in English).
std::string cortoTraducido(GrupoDeCanales grupo);

// The channel split of one output: each channel's group, in channel order (none for a channel in
// no group), and whether it came from the device's own layout or was assumed from the count.
struct RepartoDeCanales {
    std::vector<std::optional<GrupoDeCanales>> porCanal;
    bool medido = false;

    bool operator==(const RepartoDeCanales&) const = default;

    // [izquierdo, derecho], not measured: before any output is known and for one without channels.
    static RepartoDeCanales estereo();

    // The split from the device's channel labels (empty when it gave none) and its channel count:
    // the labels are used only when there is one per channel; otherwise it is assumed by count.
    static RepartoDeCanales de(const std::vector<std::uint32_t>& etiquetas, int canales);

    // The split assumed from a channel count alone (`medido` false).
    static RepartoDeCanales porNumero(int canales);

    // The group of a channel label (1…42); none for any other label and for the unused ones.
    static std::optional<GrupoDeCanales> grupoDeEtiqueta(std::uint32_t etiqueta);

    // The labels of bits 0…10 of a channel bitmap, in bit order; higher bits are ignored.
    static std::vector<std::uint32_t> deMapaDeBits(std::uint32_t mapa);

    // The labels of a preferred channel layout in its raw bytes (tag, bitmap, description count,
    // then 20-byte descriptions). A bitmap layout gives its bits' labels, a description layout
    // its descriptions' labels (never more than the bytes hold); any named layout, a truncated
    // header or an empty layout gives none.
    static std::vector<std::uint32_t> etiquetasDeLaDisposicion(std::span<const std::uint8_t> bytes);

    // Layout tags that carry their channels themselves; every other tag is a named layout.
    static constexpr std::uint32_t kDisposicionPorMapaDeBits = 0x10000;
    static constexpr std::uint32_t kDisposicionPorDescripciones = 0;

    // The groups present, each once, in case order.
    std::vector<GrupoDeCanales> grupos() const;
    // The usual short name of the layout: "5.1", "2.0", "7.1".
    std::string nombre() const;
};

}  // namespace zunar
