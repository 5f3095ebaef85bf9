/*
 * Assigns the channels of an audio output to curve groups and supplies the names of those groups.
 * Raw layout bytes pass through etiquetasDeLaDisposicion() to become channel labels, and de()
 * turns the labels into groups by table, or falls back to an arrangement guessed from the channel
 * count. grupos() and nombre() then summarise the finished split. The lookup tables are constant
 * and indexed by position, so their order is tied to the order of the enum.
 */
#include "Dominio/GrupoDeCanales.h"

#include "Dominio/Localizacion.h"

#include <cstring>

namespace zunar {

namespace {

// The fixed texts of one group: stored form, full name and short name.
struct DatosDeGrupo {
    std::string_view crudo;
    std::string_view nombre;
    std::string_view corto;
};

// Rows must follow the declaration order of GrupoDeCanales, since datos() uses the enum value as
// the index.
constexpr DatosDeGrupo kDatos[] = {
    {"izquierdo", "Izquierdo", "Izq"},    {"derecho", "Derecho", "Der"}, {"centro", "Centro", "Centro"},
    {"traseros", "Traseros", "Traseros"}, {"sub", "Sub", "Sub"},
};

// There is no range check: grupo must be one of the five cases, otherwise the read falls outside
// the table.
const DatosDeGrupo& datos(GrupoDeCanales grupo) { return kDatos[static_cast<std::size_t>(grupo)]; }

// Label − 1 → group; 5 is "no group". Labels 12…32 are height channels and unassigned codes,
// 40 and 41 are hearing-impaired and narration tracks.
constexpr std::uint8_t kGrupoPorEtiqueta[42] = {
    0, 1, 2, 4, 3, 3, 2, 2, 3, 3, 3,                                // 1…11
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,  // 12…32
    3, 3, 0, 1, 4, 0, 1, 5, 5, 2,                                   // 33…42
};

constexpr std::size_t kCabeceraDeDisposicion = 12;  // tag, bitmap, description count
constexpr std::size_t kTamanoDeDescripcion = 20;    // label, flags, three coordinates

// memcpy allows any alignment and reads in the machine's own byte order. The caller must make sure
// that desde + 4 bytes are present.
std::uint32_t leer32(std::span<const std::uint8_t> bytes, std::size_t desde) {
    std::uint32_t valor = 0;
    std::memcpy(&valor, bytes.data() + desde, sizeof valor);
    return valor;
}

}  // namespace

std::string_view crudo(GrupoDeCanales grupo) { return datos(grupo).crudo; }
std::string_view nombre(GrupoDeCanales grupo) { return datos(grupo).nombre; }
std::string_view corto(GrupoDeCanales grupo) { return datos(grupo).corto; }

// The literals repeat the short names in kDatos and have to be changed together with them.
std::string cortoTraducido(GrupoDeCanales grupo) {
    switch (grupo) {
        case GrupoDeCanales::izquierdo: return Localizacion::traducir("Izq");
        case GrupoDeCanales::derecho: return Localizacion::traducir("Der");
        case GrupoDeCanales::centro: return Localizacion::traducir("Centro");
        case GrupoDeCanales::traseros: return Localizacion::traducir("Traseros");
        case GrupoDeCanales::sub: return Localizacion::traducir("Sub");
    }
    return {};
}

std::optional<GrupoDeCanales> grupoDesdeCrudo(std::string_view texto) {
    for (GrupoDeCanales grupo : todosLosGrupos) {
        if (crudo(grupo) == texto) return grupo;
    }
    return std::nullopt;
}

RepartoDeCanales RepartoDeCanales::estereo() { return {{GrupoDeCanales::izquierdo, GrupoDeCanales::derecho}, false}; }

// Lists the groups in the channel order assumed for each count. Six channels give left, right,
// centre, sub and two rears, which nombre() shows as "5.1".
RepartoDeCanales RepartoDeCanales::porNumero(int canales) {
    using G = GrupoDeCanales;
    RepartoDeCanales reparto;
    switch (canales) {
        case 2: reparto.porCanal = {G::izquierdo, G::derecho}; break;
        case 3: reparto.porCanal = {G::izquierdo, G::derecho, G::sub}; break;
        case 4: reparto.porCanal = {G::izquierdo, G::derecho, G::traseros, G::traseros}; break;
        case 5: reparto.porCanal = {G::izquierdo, G::derecho, G::centro, G::traseros, G::traseros}; break;
        case 6: reparto.porCanal = {G::izquierdo, G::derecho, G::centro, G::sub, G::traseros, G::traseros}; break;
        case 8:
            reparto.porCanal = {G::izquierdo, G::derecho,  G::centro,   G::sub,
                                G::traseros,  G::traseros, G::traseros, G::traseros};
            break;
        default:
            // 1, 7 and 9 or more channels have no usual arrangement: every channel ungrouped.
            if (canales < 1) return estereo();
            reparto.porCanal.assign(static_cast<std::size_t>(canales), std::nullopt);
            break;
    }
    return reparto;
}

// Label 4 reads table entry 3, which holds 4, the position of sub. Label 12 reads a 5, which is
// past the last group and means none.
std::optional<GrupoDeCanales> RepartoDeCanales::grupoDeEtiqueta(std::uint32_t etiqueta) {
    if (etiqueta < 1 || etiqueta > 42) return std::nullopt;
    // Labels start at 1 and the table at 0; the range test above keeps the subtraction from
    // wrapping at label 0.
    const std::uint8_t indice = kGrupoPorEtiqueta[etiqueta - 1];
    if (indice >= todosLosGrupos.size()) return std::nullopt;
    return todosLosGrupos[indice];
}

// Bit n stands for label n + 1, so the map 0x3F gives labels 1 to 6, which grupoDeEtiqueta() turns
// into left, right, centre, sub and two rears.
std::vector<std::uint32_t> RepartoDeCanales::deMapaDeBits(std::uint32_t mapa) {
    std::vector<std::uint32_t> etiquetas;
    for (std::uint32_t bit = 0; bit <= 10; ++bit) {
        if (mapa & (1u << bit)) etiquetas.push_back(bit + 1);
    }
    return etiquetas;
}

std::vector<std::uint32_t> RepartoDeCanales::etiquetasDeLaDisposicion(std::span<const std::uint8_t> bytes) {
    // Besides protecting the header reads, this keeps the unsigned subtraction below from
    // wrapping.
    if (bytes.size() < kCabeceraDeDisposicion) return {};
    const std::uint32_t etiqueta = leer32(bytes, 0);
    if (etiqueta == kDisposicionPorMapaDeBits) return deMapaDeBits(leer32(bytes, 4));
    if (etiqueta != kDisposicionPorDescripciones) return {};
    const std::size_t declaradas = leer32(bytes, 8);
    const std::size_t caben = (bytes.size() - kCabeceraDeDisposicion) / kTamanoDeDescripcion;
    // The declared count comes from the data, so it is limited to the complete descriptions that
    // fit. With 52 bytes and 6 declared, (52 - 12) / 20 = 2 are read, and the reserve stays
    // equally small.
    const std::size_t cuantas = declaradas < caben ? declaradas : caben;
    std::vector<std::uint32_t> etiquetas;
    etiquetas.reserve(cuantas);
    for (std::size_t i = 0; i < cuantas; ++i) {
        // The label is the first field of a description, so the reads fall at offsets 12, 32, 52
        // and so on.
        etiquetas.push_back(leer32(bytes, kCabeceraDeDisposicion + i * kTamanoDeDescripcion));
    }
    return etiquetas;
}

// Labels are trusted only as a complete set: six labels for six channels give a measured split,
// while five labels for six channels are dropped and the count decides. A channel whose label has
// no group still keeps its place as an empty entry, so positions match the device's channels.
RepartoDeCanales RepartoDeCanales::de(const std::vector<std::uint32_t>& etiquetas, int canales) {
    if (canales < 1) return estereo();
    if (!etiquetas.empty() && etiquetas.size() == static_cast<std::size_t>(canales)) {
        RepartoDeCanales reparto;
        reparto.medido = true;
        reparto.porCanal.reserve(etiquetas.size());
        for (std::uint32_t etiqueta : etiquetas) reparto.porCanal.push_back(grupoDeEtiqueta(etiqueta));
        return reparto;
    }
    return porNumero(canales);
}

// The outer loop runs over the groups, which gives case order, and the break adds a group once
// however many channels share it. An ungrouped channel is an empty optional and equals no group.
std::vector<GrupoDeCanales> RepartoDeCanales::grupos() const {
    std::vector<GrupoDeCanales> presentes;
    for (GrupoDeCanales grupo : todosLosGrupos) {
        for (const auto& delCanal : porCanal) {
            if (delCanal == grupo) {
                presentes.push_back(grupo);
                break;
            }
        }
    }
    return presentes;
}

// Channels without a group count as main channels, so seven ungrouped ones give "7.0". Several sub
// channels still give ".1", because only their presence is recorded.
std::string RepartoDeCanales::nombre() const {
    std::size_t principales = 0;
    bool conSub = false;
    for (const auto& grupo : porCanal) {
        if (grupo == GrupoDeCanales::sub) {
            conSub = true;
        } else {
            ++principales;
        }
    }
    return std::to_string(principales) + (conSub ? ".1" : ".0");
}

}  // namespace zunar
