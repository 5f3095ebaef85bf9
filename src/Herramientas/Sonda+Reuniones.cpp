// The process and meeting watches: what the detection sees, printed while the developer plays and
// records audio in other applications.
#include "Herramientas/Sonda+Interno.h"

#include <string>
#include <utility>
#include <vector>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Plataforma/Reloj.h"

namespace zunar::Sonda {

namespace {

// The processes that play or record, one entry each, in list order.
std::string textoDeLosProcesos(const std::vector<ProcesosDeAudio::Proceso>& todos) {
    std::string texto;
    for (const auto& p : todos) {
        // Processes that are merely known to the audio system are left out, so the text is empty
        // when nobody plays or records.
        if (!p.reproduciendo && !p.grabando) continue;
        // The same line break and indent that `verLosProcesos` puts before the first entry, so the
        // entries line up.
        if (!texto.empty()) texto += "\n      ";
        texto += limpio(p.paquete.empty() ? p.nombre : p.paquete);
        texto += std::string(" sale=") + (p.reproduciendo ? "sí" : "no");
        texto += std::string(" mic=") + (p.grabando ? "SÍ" : "no");
    }
    return texto;
}

}  // namespace

// Builds the whole list as text once per turn and compares it with the previous one, so a change
// of order among the entries also counts as a change.
void verLosProcesos(double segundos) {
    linea("PROCESOS CON AUDIO");
    decir(sello());
    ProcesosDeAudio procesos;
    const auto inicio = Reloj::actual().monotono();
    // Starts empty, which equals the text for nobody: "(nadie)" is therefore printed only after
    // something has been heard and stopped.
    std::string antes;
    // At least one turn, however short the run.
    do {
        esperarUnTurno(1.0);
        const std::string ahora = textoDeLosProcesos(procesos.todos());
        if (ahora != antes)
            decir(formato("%5.1fs\n      %s", transcurrido(inicio), ahora.empty() ? "(nadie)" : ahora.c_str()));
        antes = ahora;
    } while (transcurrido(inicio) < segundos);
    decir("\n(solo se imprime cuando algo cambia)");
}

void verLasReuniones(double segundos) {
    linea("REUNIONES");
    decir(sello());
    if (const auto apps = Almacen::deLaLinea(); !apps.empty()) {
        std::string lista;
        for (const auto& a : apps) lista += (lista.empty() ? "" : ", ") + limpio(a);
        decir("haciendo pasar por junta: " + lista);
    }
    auto* facade = &crearElControlador();
    levantarElSistema(*facade);

    decir("\nPon a sonar esa app. Se miran " + std::to_string(static_cast<long long>(segundos)) + " segundos…\n");
    const auto inicio = Reloj::actual().monotono();
    std::string antes;
    // The condition is tested first, so a run of 0 seconds watches nothing, unlike the loop in
    // `verLosProcesos`.
    while (transcurrido(inicio) < segundos) {
        esperarUnTurno(0.5);
        const std::string nombre = limpio(facade->perfil().nombre());
        // The system may be absent; then the status line is left out but the change of profile is
        // still followed.
        if (const Sistema* s = facade->sistema())
            decir(formato("%5.1fs  perfil=%s  %s", transcurrido(inicio), nombre.c_str(),
                          limpio(s->fotoDeLasReuniones()).c_str()));
        if (nombre != antes) {
            // The first name seen is stored silently, since there is no earlier one to have
            // changed from.
            if (!antes.empty()) decir(formato("      ⟶ CAMBIÓ de %s a %s", antes.c_str(), nombre.c_str()));
            antes = nombre;
        }
    }
}

}  // namespace zunar::Sonda
