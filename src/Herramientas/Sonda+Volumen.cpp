// The volume watch: the controller's output volume drawn as a bar whenever it follows the system
// volume, moved from outside the program for 15 seconds.
#include "Herramientas/Sonda+Interno.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/CA.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Plataforma/Reloj.h"

namespace zunar::Sonda {

namespace {

constexpr int kAnchoDeLaBarra = 30;
// A move smaller than this is no move. Device volumes are single precision, so a step of 0.004
// reads back as 0.0040000081: the millionth absorbs that.
constexpr double kMovimientoMinimo = 0.004 + 1e-6;

// "principal" for the main element, "canal N" for the others.
std::string sitiosDelVolumen(const std::vector<SalidasDeAudio::Direccion>& sitios) {
    std::string lista;
    for (const auto& d : sitios) {
        if (!lista.empty()) lista += ", ";
        lista += d.elemento == SistemaDeAudio::elementoPrincipal ? "principal" : "canal " + std::to_string(d.elemento);
    }
    return lista;
}

}  // namespace

std::string barraDeVolumen(double volumen) {
    const double lleno = std::isnan(volumen) ? 0.0 : std::clamp(std::trunc(volumen * kAnchoDeLaBarra), 0.0,
                                                                static_cast<double>(kAnchoDeLaBarra));
    const int n = static_cast<int>(lleno);
    std::string barra;
    for (int i = 0; i < n; ++i) barra += "█";
    for (int i = n; i < kAnchoDeLaBarra; ++i) barra += "·";
    return barra;
}

void vigilarElVolumen() {
    linea("VOLUMEN DEL SISTEMA");
    decir(sello());
    ZunarFacade& facade = crearElControlador();
    levantarElSistema(facade);
    esperarUnTurno(1.0);

    const SalidasDeAudio& salidas = facade.sistema()->salidas();
    const auto aparato = salidas.actual();
    const auto nombre = CA::texto(aparato, {codigo("lnam")});
    decir("aparato: " + (nombre ? limpio(*nombre) : std::string("?")));
    const auto sitios = SalidasDeAudio::dondeEstaElVolumen(aparato);
    decir("el volumen vive en " + std::to_string(sitios.size()) + " sitio(s): " + sitiosDelVolumen(sitios));
    decir(formato("al arrancar, el facade dice %.0f%%  (el sistema, %.0f%%)  %s", facade.volumen() * 100,
                  salidas.volumen() * 100, std::fabs(facade.volumen() - salidas.volumen()) < 0.01 ? "✓" : "✗ NO COINCIDEN"));

    decir("\nMuévelo por fuera durante 15 segundos…");
    const auto desde = Reloj::actual().monotono();
    double dibujado = -1;
    while (transcurrido(desde) < 15.0) {
        esperarUnTurno(0.2);
        const double v = facade.volumen();
        if (!(std::fabs(v - dibujado) > kMovimientoMinimo)) continue;
        dibujado = v;
        decir(formato("  %3.0f%%  [%s]", v * 100, barraDeVolumen(v).c_str()));
    }
    apagarElSistema(facade);
    decir("✓ fin");
}

}  // namespace zunar::Sonda
