// The full probe: the chain of a normal run (controller, coordinator, engine) built inside the
// probe, watched every half second for the run length, then a verdict.
#include "Herramientas/Sonda+Interno.h"

#include <string>

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Plataforma/Reloj.h"

namespace zunar::Sonda {

namespace {

// The playing and recording processes the coordinator sees, a microphone after those recording.
std::string quienSuenaEnLaCompleta(const Sistema& sistema) {
    std::string lista;
    for (const auto& p : sistema.procesos().procesos()) {
        if (!lista.empty()) lista += ", ";
        lista += limpio(p.nombre);
        if (p.grabando) lista += " 🎙";
    }
    return lista.empty() ? "nada" : lista;
}

void informarDelTic(const ZunarFacade& facade, double segundos, int tic) {
    const Sistema* sistema = facade.sistema();
    if (sistema == nullptr) return;
    auto& motor = sistema->motor();
    std::string tira;
    for (double v : facade.niveles()) tira += bloque(v);
    decir("  t+" + formato("%4.1f", segundos) + "s" + "  motor " + (motor.andando() ? "✓" : "✗") + "  ent " +
          dBFS(motor.picoEntrada(), "  —  ") + "  sal " + dBFS(motor.picoSalida(), "  —  ") + "  [" + tira + "]" +
          "  crestas " + std::to_string(facade.espectro().size()));
    if (tic % 4 != 0) return;
    decir("      perfil «" + limpio(facade.perfil().nombre()) + "» " + limpio(facade.razon()) + "  ·  salida «" +
          limpio(facade.salida()) + "»" + "  ·  margen " + facade.margenTexto());
    decir("      suena: " + quienSuenaEnLaCompleta(*sistema));
}

}  // namespace

void correrCompleta(double segundos) {
    linea("SONDA COMPLETA · facade → sistema → motor");
    decir("  · construyendo el facade…");
    ZunarFacade& facade = crearElControlador();
    // The stored state, as the program wakes with it: the controller's own sample values (a
    // profile, a reason) are never reported as measured.
    facade.restaurar();
    decir("  · facade listo; levantando el sistema…");
    levantarElSistema(facade);
    decir("  · sistema arriba");

    const auto t0 = Reloj::actual().monotono();
    int tic = 0;
    while (transcurrido(t0) < segundos) {
        esperarUnTurno(0.5);
        informarDelTic(facade, transcurrido(t0), ++tic);
    }

    linea("VEREDICTO");
    const Sistema& sistema = *facade.sistema();
    decir(sistema.motor().andando() ? "✓ el motor quedó andando" : "✗ el motor NO está andando");
    if (const auto& falla = facade.fallaDelMotor()) decir("✗ falla: " + limpio(*falla));
    const auto crestas = facade.espectro().size();
    decir(crestas > 0 ? "✓ el espectro llega a la interfaz (" + std::to_string(crestas) + " crestas)"
                      : std::string("✗ el espectro nunca llegó a la interfaz"));
    decir("  perfil final: " + limpio(facade.perfil().nombre()) + " — " + limpio(facade.razon()));
    apagarElSistema(facade);
    decir("✓ apagado");
}

}  // namespace zunar::Sonda
