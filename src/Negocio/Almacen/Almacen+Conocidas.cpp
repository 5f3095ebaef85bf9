// Outputs seen before and applications heard before, so that the interface can list them while
// they are away.
#include "Negocio/Almacen/Almacen.h"

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

// An application that keeps sounding is written back at most this often.
constexpr double kRenovarTras = 60.0;

}  // namespace

void Almacen::conocer(const std::string& uid, const std::string& nombre, const std::string& clase,
                      const std::string& icono) {
    auto salidas = salidasConocidas_;
    const auto it = std::find_if(salidas.begin(), salidas.end(), [&](const SalidaConocida& s) { return s.uid == uid; });
    if (it != salidas.end()) {
        it->nombre = nombre;
        it->clase = clase;
        it->icono = icono;
        it->ultimaVez = ahora();
    } else {
        salidas.push_back({uid, nombre, clase, icono, ahora()});
    }
    fijarSalidasConocidas(std::move(salidas));
}

void Almacen::sono(const std::string& clave, const std::string& nombre) {
    const Fecha ya = ahora();
    auto apps = volumenPorApp_;
    const auto it = std::find_if(apps.begin(), apps.end(), [&](const VolumenDeApp& v) { return v.clave == clave; });
    if (it == apps.end()) {
        VolumenDeApp nueva;
        nueva.clave = clave;
        nueva.nombre = nombre;
        nueva.nivel = 1.0;
        nueva.silenciada = false;
        nueva.ultimaVez = ya;
        apps.push_back(std::move(nueva));
        fijarVolumenPorApp(std::move(apps));
        return;
    }
    // Either direction: a clock set back must not freeze the date.
    const bool viejo = std::fabs(ya.segundos - it->ultimaVez.segundos) >= kRenovarTras;
    if (!viejo && it->nombre == nombre) return;
    it->nombre = nombre;
    it->ultimaVez = ya;
    fijarVolumenPorApp(std::move(apps));
}

void Almacen::olvidar(const std::string& salida) {
    auto curvas = curvasPorAparato_;
    curvas.erase(salida);
    fijarCurvasPorAparato(std::move(curvas));

    auto salidas = salidasConocidas_;
    std::erase_if(salidas, [&](const SalidaConocida& s) { return s.uid == salida; });
    fijarSalidasConocidas(std::move(salidas));
}

}  // namespace zunar
