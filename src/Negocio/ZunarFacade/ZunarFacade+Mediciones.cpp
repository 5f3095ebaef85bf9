// A room measurement saved as a preset, and a stored preset adopted as the profile in use.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"

namespace zunar {

void ZunarFacade::guardarMedicion(const std::string& nombre) {
    const auto medicion = medicionDeLaSalida();
    if (!medicion) return;
    Almacen::Preset nuevo;
    const std::string limpio = recortar(nombre);
    nuevo.nombre = limpio.empty() ? salida_ : limpio;
    nuevo.creado = Almacen::ahora();
    // The curve in play: the review has put the correction there.
    nuevo.ganancias = ganancias_;
    nuevo.aparato = salida_;
    nuevo.pasoAltosHz = pasoAltosProvisional_ ? pasoAltosProvisional_ : medicion->pasoAltosHz;
    nuevo.medido = medicion->medido.value_or(Almacen::ahora());
    nuevo.posiciones = medicion->posiciones;
    nuevo.antes = medicion->antes;
    nuevo.despues = medicion->despues;
    almacen_.editar<Almacen::Propiedad::presets>([&](std::vector<Almacen::Preset>& todos) { todos.push_back(nuevo); });
    fijarPasoAltosProvisional(std::nullopt);
    adoptar(nuevo);
}

void ZunarFacade::adoptar(const Almacen::Preset& preset) {
    const Perfil p = comoPerfil(preset);
    const Almacen::Lote lote(almacen_);
    fijarPerfil(p);
    fijarGanancias(p.ganancias());
    fijarRango(p.rango());
    fijarOrigen(OrigenDelPerfil::recienGuardado());
    anotarUltimo();
}

}  // namespace zunar
