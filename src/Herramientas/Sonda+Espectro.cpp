// The spectrum probe: what the main engine's band analyzer sees, drawn in the terminal about
// twice a second while the chain of a normal run plays.
#include "Herramientas/Sonda+Interno.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "Dominio/Banda.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Reloj.h"

namespace zunar::Sonda {

namespace {

// Below this no band counts as sound.
constexpr double kUmbralDelEspectro = 0.01;

std::string cabeceraDelEspectro() {
    std::string cabecera = "\n   ";
    const auto& frecuencias = Banda::frecuencias();
    // Each label over the first of its three bands, two columns a band.
    for (std::size_t j = 0; j < frecuencias.size(); j += 3) cabecera += ajustar(rotuloDeFrecuencia(frecuencias[j]), 6, false);
    return cabecera;
}

// One line: the levels, or why there are none. `conSonido` counts the lines with sound.
void lineaDelEspectro(const ZunarFacade& facade, std::int64_t& conSonido) {
    const Sistema* sistema = facade.sistema();
    if (sistema == nullptr || !sistema->motor().andando()) {
        decir("  motor apagado");
        return;
    }
    const auto bandas = sistema->motor().analizador().bandas();
    const double pico = *std::max_element(bandas.begin(), bandas.end());
    if (!(pico > kUmbralDelEspectro)) {
        decir("  silencio");
        return;
    }
    if (++conSonido % 8 == 1) decir(cabeceraDelEspectro());
    std::string renglon = "   ";
    for (double v : bandas) renglon += bloque(v) + " ";
    decir(renglon + "  · pico " + formato("%.2f", pico));
}

}  // namespace

std::string bloque(double nivel) {
    static const std::array<const char*, 9> bloques{" ", "▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};
    // A level that is not a number draws nothing.
    const double octavos = std::isnan(nivel) ? 0.0 : std::clamp(std::trunc(nivel * 8), 0.0, 8.0);
    return bloques[static_cast<std::size_t>(octavos)];
}

std::string rotuloDeFrecuencia(double hz) {
    if (hz >= 10000) return std::to_string(static_cast<long long>(hz / 1000)) + "k";
    if (hz >= 1000) return formato("%.1fk", hz / 1000);
    return std::to_string(static_cast<long long>(hz));
}

void verElEspectro() {
    linea("ESPECTRO · tercios de octava");
    decir(sello());
    ZunarFacade& facade = crearElControlador();
    levantarElSistema(facade);
    esperarUnTurno(1.5);

    const auto desde = Reloj::actual().monotono();
    std::int64_t conSonido = 0;
    while (transcurrido(desde) < 18.0) {
        esperarUnTurno(0.45);
        lineaDelEspectro(facade, conSonido);
    }
    apagarElSistema(facade);
}

}  // namespace zunar::Sonda
