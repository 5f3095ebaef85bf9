// The scenario self-test. The scenario runs on a store in a folder of its own, removed at the end,
// so the user's settings are never touched, whatever step it stops at.
#include "Herramientas/Pruebas.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "Dominio/FuenteDeGrupo.h"
#include "Dominio/GrupoDeCanales.h"
#include "Dominio/Perfil.h"
#include "Dominio/Rango.h"
#include "Herramientas/Sonda.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Preferencias.h"

namespace zunar {

namespace {

// Flushes after each line, so the output is complete up to the step where a run stops.
void decirEnLaPrueba(const std::string& texto) {
    std::fputs((texto + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Exact comparison of length and values, with no tolerance: a curve must come back from the store
// unchanged, not merely close.
bool igualesEnLaPrueba(const std::vector<double>& a, const std::vector<double>& b) { return a == b; }

}  // namespace

// Returns the static itself, so a test assigns to the result to install its function. It is empty
// until then, and `oficina` checks for that before calling it.
std::function<void(Almacen::Preset&)>& Pruebas::trasGuardar() {
    static std::function<void(Almacen::Preset&)> seam;
    return seam;
}

bool Pruebas::siSePidieron() { return siSePidieron(Sonda::argumentos()); }

// The answer tells whether the mode was asked for, not whether the scenario passed: an unknown
// name, or a scenario that prints failures, also gives true.
bool Pruebas::siSePidieron(const std::vector<std::string>& argumentos) {
    const auto it = std::find(argumentos.begin(), argumentos.end(), "--probar");
    if (it == argumentos.end() || std::next(it) == argumentos.end()) return false;
    if (*std::next(it) == "oficina")
        oficina();
    else
        decirEnLaPrueba("no conozco esa prueba");
    return true;
}

// Prints one line of state: the visible name, the groups with a source of their own and the edited
// flag. Running it before saving, after clearing and after reloading lets the lines be compared.
void Pruebas::contar(const ZunarFacade& f) {
    std::string grupos;
    for (const GrupoDeCanales g : todosLosGrupos) {
        const auto it = f.fuenteDeGrupo().find(g);
        // A group missing from the map and one that follows the global curve are treated alike,
        // and neither is printed.
        if (it == f.fuenteDeGrupo().end() || it->second.cual() == FuenteDeGrupo::Cual::global) continue;
        if (!grupos.empty()) grupos += " ";
        grupos += std::string(corto(g)) + "=" + f.comoSeLlama(g).value_or("?");
    }
    decirEnLaPrueba("   global=" + f.nombreVisible() + " · grupos=[" + grupos +
                    "] · editado=" + (f.editado() ? "true" : "false"));
}

void Pruebas::oficina() {
    // A store of its own: nothing the scenario records reaches the user's settings.
    QTemporaryDir carpeta;
    // Without the folder there is nowhere to keep a separate store, so the scenario stops before
    // creating one.
    if (!carpeta.isValid()) {
        decirEnLaPrueba("✗ no hay carpeta temporal para la prueba");
        return;
    }
    // Declared after the folder and before the controller: locals are destroyed in reverse, so the
    // controller and the store go before the folder is removed.
    Preferencias baul(std::filesystem::path(carpeta.path().toStdString()) / "com.zunar.mac.json");
    Apariencia apariencia;
    Almacen almacen(baul, apariencia);
    const auto f = ZunarFacade::deDesarrollo(almacen);

    // 1–3. A stereo output, Voz, the left side by hand and the right one following Película.
    RepartoDeCanales reparto;
    reparto.porCanal = {GrupoDeCanales::izquierdo, GrupoDeCanales::derecho};
    reparto.medido = false;
    f->fijarRepartoDeCanales(reparto);
    f->elegir(Perfil::voz());
    // A copy of Voz with two bands changed, so it differs from the global curve and a mix-up
    // between the two would show. Index 20 needs a curve of at least 21 bands.
    std::vector<double> izquierda = Perfil::voz().ganancias();
    izquierda[5] = -7.5;
    izquierda[20] = 6.5;
    auto fuentes = f->fuenteDeGrupo();
    fuentes[GrupoDeCanales::izquierdo] = FuenteDeGrupo::aMano(izquierda);
    f->fijarFuenteDeGrupo(fuentes);
    // Read back from the controller, so the second change builds on what it holds after the first.
    fuentes = f->fuenteDeGrupo();
    // The right side refers to the profile by id, not by numbers. The check after saving depends
    // on this: the preset must hold the numbers themselves.
    fuentes[GrupoDeCanales::derecho] = FuenteDeGrupo::perfil(Perfil::pelicula().id());
    f->fijarFuenteDeGrupo(fuentes);

    decirEnLaPrueba("— antes de guardar");
    contar(*f);
    // Saving would prove little from an unedited state, so the scenario stops here if the flag is
    // not up.
    if (!f->editado()) {
        decirEnLaPrueba("✗ `editado` es falso: el botón Guardar no saldría");
        return;
    }
    decirEnLaPrueba("✓ editado = true (el botón Guardar sale)");

    Almacen::Preset p = f->guardarComoPreset("Oficina", false, false);
    if (trasGuardar()) trasGuardar()(p);
    // The optional is dereferenced in the lines below, so an empty one must end the scenario here.
    if (!p.curvasPorGrupo) {
        decirEnLaPrueba("✗ el preset se guardó SIN curvas por grupo");
        return;
    }
    std::string nombres;
    for (const auto& [grupo, curva] : *p.curvasPorGrupo) nombres += (nombres.empty() ? "" : ", ") + grupo;
    decirEnLaPrueba("✓ guardado con " + std::to_string(p.curvasPorGrupo->size()) + " curva(s) por grupo: " + nombres);
    // The saved curves are keyed by the group's text, not by the enum.
    const auto derecho = p.curvasPorGrupo->find("derecho");
    decirEnLaPrueba(derecho != p.curvasPorGrupo->end() && igualesEnLaPrueba(derecho->second, Perfil::pelicula().ganancias())
                        ? "✓ el derecho se guardó como COPIA de la curva de Película"
                        : "✗ el derecho no coincide con la curva de Película");

    // Unlinks nothing by halves: the groups are joined again and another profile chosen, so what
    // reappears later has to come from the preset.
    f->enlazarTodos();
    f->elegir(Perfil::musica());
    decirEnLaPrueba("— estado tirado");
    contar(*f);

    // Rebuilds a profile from the saved preset's fields, with the preset's id as its own. A range
    // that is absent or not recognised becomes Rango::sin.
    f->elegir(Perfil(p.id.texto(), p.nombre, p.ganancias, rangoDesdeCrudo(p.rango.value_or("")).value_or(Rango::sin)));
    decirEnLaPrueba("— después de volver a poner Oficina");
    contar(*f);
    const bool izquierdoIgual = igualesEnLaPrueba(f->curva(GrupoDeCanales::izquierdo), izquierda);
    const bool derechoIgual = igualesEnLaPrueba(f->curva(GrupoDeCanales::derecho), Perfil::pelicula().ganancias());
    if (!izquierdoIgual) decirEnLaPrueba("✗ el izquierdo no volvió igual");
    if (!derechoIgual) decirEnLaPrueba("✗ el derecho no volvió igual");
    // The success line needs all three curves to match. If only the right one differs, its own
    // failure line is printed and no success line.
    if (!igualesEnLaPrueba(f->ganancias(), Perfil::voz().ganancias()))
        decirEnLaPrueba("✗ la global no volvió igual");
    else if (izquierdoIgual && derechoIgual)
        decirEnLaPrueba("✓ las tres curvas volvieron idénticas");
    decirEnLaPrueba(f->editado() ? "✗ recién cargado dice que está editado"
                                 : "✓ recién cargado NO está editado (sin botón Guardar)");

    // Starts from the reloaded state, which should be unedited, so raising one band by 3 is the
    // only change that can set the flag again.
    std::vector<double> tocada = f->curva(GrupoDeCanales::izquierdo);
    if (tocada.size() > 10) tocada[10] += 3;
    f->fijar(GrupoDeCanales::izquierdo, FuenteDeGrupo::aMano(tocada));
    decirEnLaPrueba(f->editado() ? "✓ al tocar un lado vuelve a estar editado"
                                 : "✗ tocar un lado no lo marca como editado");

    // Gives the left side a curve of its own first, so that choosing Música has something to
    // release.
    f->fijar(GrupoDeCanales::izquierdo, FuenteDeGrupo::aMano(izquierda));
    f->elegir(Perfil::musica());
    decirEnLaPrueba("— después de poner Música (un preset sin juego)");
    contar(*f);
    decirEnLaPrueba(f->porGrupo() ? "✗ los grupos no se soltaron" : "✓ los grupos se soltaron, como se decidió");

    auto presets = almacen.presets();
    // Removes the preset by id, so another with the same name would stay. The change is made on a
    // local list, which is then set and saved.
    presets.erase(std::remove_if(presets.begin(), presets.end(), [&](const Almacen::Preset& x) { return x.id == p.id; }),
                  presets.end());
    almacen.fijarPresets(presets);
    almacen.guardar();
    decirEnLaPrueba("— preset de prueba borrado");
}

}  // namespace zunar
