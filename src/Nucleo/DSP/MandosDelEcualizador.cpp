/*
 * Copies equalizer settings into atomics that the audio thread can read without a lock. Curves and
 * filters follow the same order: values are stored relaxed, then a version counter is raised with
 * release, so a reader that acquires the new count sees the values behind it. Each of the two has
 * its own counter, while the range presets use none. Input longer than the fixed tables is cut to
 * fit.
 */
#include "Nucleo/DSP/MandosDelEcualizador.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zunar {

namespace {

constexpr auto kSuelto = std::memory_order_relaxed;

float decibeliosALineal(double dB) { return static_cast<float>(std::pow(10.0, dB / 20.0)); }

}  // namespace

void MandosDelEcualizador::fijar(std::span<const double> global,
                                 const std::map<GrupoDeCanales, std::vector<double>>& curvasPorGrupo,
                                 std::span<const std::optional<GrupoDeCanales>> reparto) {
    const std::size_t bandas = std::min<std::size_t>(global.size(), kBandas);
    // A shorter list leaves the remaining bands at their earlier targets.
    for (std::size_t i = 0; i < bandas; ++i) objetivo[i].store(static_cast<float>(global[i]), kSuelto);

    for (auto& g : grupoDeCanal) g.store(0, kSuelto);
    porGrupo.store(!curvasPorGrupo.empty(), kSuelto);

    std::array<int, todosLosGrupos.size()> hueco{};  // 0: the group has no curve
    // Slots start at 1 because 0 stands for no curve. Groups take them in map order, and those
    // that find no slot left keep 0.
    int siguiente = 1;
    for (const auto& [grupo, curva] : curvasPorGrupo) {
        if (siguiente >= kCurvas) break;
        const std::size_t cuantas = std::min<std::size_t>(curva.size(), kBandas);
        for (std::size_t i = 0; i < cuantas; ++i)
            objetivoDeGrupo[siguiente][i].store(static_cast<float>(curva[i]), kSuelto);
        hueco[static_cast<std::size_t>(grupo)] = siguiente++;
    }

    const std::size_t canales = std::min<std::size_t>(reparto.size(), kCanalesConGrupo);
    for (std::size_t k = 0; k < canales; ++k) {
        if (!reparto[k]) continue;
        const auto g = static_cast<std::size_t>(*reparto[k]);
        // Channels with no group, or whose group got no slot, keep the 0 stored above.
        if (g < hueco.size() && hueco[g] != 0) grupoDeCanal[k].store(hueco[g], kSuelto);
    }

    // Last, so the audio thread that sees the new count also sees the curves.
    version.fetch_add(1, std::memory_order_release);
}

void MandosDelEcualizador::fijar(std::span<const Filtro> lista) {
    const std::size_t cuantos = std::min<std::size_t>(lista.size(), kFiltros);
    for (std::size_t j = 0; j < cuantos; ++j) {
        const Filtro& f = lista[j];
        int codigo = Filtro::codigo(f.tipo);
        // A type code outside 0 to 4 is stored as 1, so readers meet only those five codes.
        if (codigo < 0 || codigo > 4) codigo = 1;
        filtros[j].codigo.store(codigo, kSuelto);
        filtros[j].hz.store(static_cast<float>(f.hz), kSuelto);
        filtros[j].dB.store(static_cast<float>(f.dB), kSuelto);
        // A NaN Q would also fail the comparison, so it ends up at the floor too.
        filtros[j].q.store(f.q >= 0.05 ? static_cast<float>(f.q) : 0.05f, kSuelto);
    }
    // Entries past this count keep old values, so the count is what marks them as unused.
    cuantosFiltros.store(static_cast<std::int32_t>(cuantos), kSuelto);
    versionDeFiltros.fetch_add(1, std::memory_order_release);
}

void MandosDelEcualizador::fijar(Rango rango) {
    switch (rango) {
        case Rango::sin:
            // With ratio and gain both at 1 the level is left alone, so the threshold and times
            // can keep the last preset's values.
            razonDeRango.store(1.0f, kSuelto);
            recuperacionDeRango.store(1.0f, kSuelto);
            break;
        case Rango::suave:
            // Threshold and gain are stored as linear factors: −20 dB becomes 0.1 and 3 dB about
            // 1.41.
            umbralDeRango.store(decibeliosALineal(-20.0), kSuelto);
            razonDeRango.store(2.0f, kSuelto);
            ataqueDeRango.store(0.025f, kSuelto);
            caidaDeRango.store(0.3f, kSuelto);
            recuperacionDeRango.store(decibeliosALineal(3.0), kSuelto);
            break;
        case Rango::noche:
            umbralDeRango.store(decibeliosALineal(-26.0), kSuelto);
            razonDeRango.store(4.0f, kSuelto);
            ataqueDeRango.store(0.012f, kSuelto);
            caidaDeRango.store(0.2f, kSuelto);
            recuperacionDeRango.store(decibeliosALineal(8.0), kSuelto);
            break;
    }
}

}  // namespace zunar
