// The headroom probe: turns the margin knob through four positions, back to automatic, moves one
// band, and checks each time that the preamplifier the engine received is the margin shown.
#include "Herramientas/Sonda+Interno.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "Dominio/Perfil.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"

namespace zunar::Sonda {

namespace {

// The knob steps: off by more than this is another step.
constexpr double kToleranciaDelMargen = 0.15;

// The preamplifier in the engine's controls, in dB.
double preamplificadorEnDB(const ZunarFacade& facade) {
    const float p = facade.sistema()->motor().mandos().preamplificador.load();
    return 20.0 * std::log10(static_cast<double>(p));
}

// Whether the engine's preamplifier is the margin in force: the manual one, else the curve's own.
bool coincideElMargen(const ZunarFacade& facade) {
    const double enVigor = facade.margenManual().value_or(Perfil::margen(facade.ganancias()));
    return std::fabs(preamplificadorEnDB(facade) - enVigor) < kToleranciaDelMargen;
}

std::string manualONo(const ZunarFacade& facade) { return facade.margenManual() ? "sí" : "no"; }

}  // namespace

void probarElMargen() {
    linea("MARGEN");
    ZunarFacade& facade = crearElControlador();
    levantarElSistema(facade);
    facade.elegir(Perfil::musica());
    esperarUnTurno(1.5);

    const auto& ganancias = facade.ganancias();
    const double pico = ganancias.empty() ? 0.0 : *std::max_element(ganancias.begin(), ganancias.end());
    decir("perfil «" + limpio(facade.perfil().nombre()) + "», pico de la curva +" +
          std::to_string(static_cast<long long>(pico)) + " dB");
    decir("margen automático: " + facade.margenTexto() + "  (manual: " + manualONo(facade) + ")");
    const float p = facade.sistema()->motor().mandos().preamplificador.load();
    decir("preamplificador del motor: " + formato("%.3f", static_cast<double>(p)) + "  = " +
          formato("%+.1f", preamplificadorEnDB(facade)) + " dB");

    for (double perilla : {0.0, 0.25, 0.5, 1.0}) {
        facade.fijarMargenManual(perilla * 12 - 12);
        esperarUnTurno(0.3);
        decir(formato("  perilla %.0f%%  →  margen %s  →  preamplificador %+.1f dB  %s", perilla * 100,
                      facade.margenTexto().c_str(), preamplificadorEnDB(facade),
                      coincideElMargen(facade) ? "✓" : "✗ NO COINCIDE"));
    }

    // What a double click on the knob does.
    facade.fijarMargenManual(std::nullopt);
    esperarUnTurno(0.3);
    decir("  doble clic (volver a AUTO) → " + facade.margenTexto() + "  ·  manual: " + manualONo(facade));

    decir("\n  y al mover una banda, el automático debe seguirla:");
    facade.mover(31, 9.0);
    esperarUnTurno(0.3);
    decir(formato("  banda 32 a +9 dB  →  margen %s  →  preamplificador %+.1f dB  %s", facade.margenTexto().c_str(),
                  preamplificadorEnDB(facade), coincideElMargen(facade) ? "✓" : "✗"));

    apagarElSistema(facade);
}

}  // namespace zunar::Sonda
