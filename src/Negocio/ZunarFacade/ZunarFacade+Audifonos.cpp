// Headphone curves: each saved correction is kept as a curve and as a headphone preset, and that
// preset becomes the base of the headphones' output.
#include <algorithm>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"

namespace zunar {

namespace {

constexpr const char* kPrefijoTransitorio = "audifono:";

}  // namespace

std::optional<Almacen::Audifono> ZunarFacade::audifono(const Uuid& id) const {
    for (const auto& a : almacen_.audifonos())
        if (a.id == id) return a;
    return std::nullopt;
}

void ZunarFacade::usar(const Almacen::Audifono& audifono) {
    if (const auto suyo = almacen_.preset(audifono); suyo) {
        elegir(comoPerfil(*suyo));
        return;
    }
    // A curve without its preset plays as a profile that exists only while it is in use.
    elegir(Perfil(kPrefijoTransitorio + audifono.id.texto(), audifono.modelo, audifono.ganancias, Rango::sin));
}

void ZunarFacade::olvidar(const Uuid& audifono) {
    const auto curva = this->audifono(audifono);
    if (!curva) return;
    const Almacen::Lote lote(almacen_);
    if (const auto suyo = almacen_.preset(*curva)) borrar(suyo->id);
    almacen_.editar<Almacen::Propiedad::audifonos>([&](std::vector<Almacen::Audifono>& todos) {
        std::erase_if(todos, [&](const auto& a) { return a.id == audifono; });
    });
    if (perfil_.id() == kPrefijoTransitorio + audifono.texto()) elegir(Perfil::musica());
}

std::optional<Almacen::Audifono> ZunarFacade::guardar(const BaseDeAudifonos::Modelo& audifono,
                                                      const std::vector<double>& ganancias, double preamp,
                                                      std::optional<std::int64_t> objetivo,
                                                      std::optional<std::int64_t> intensidad, bool automatico) {
    const Almacen::Lote lote(almacen_);
    Almacen::Audifono nuevo;
    nuevo.modelo = audifono.nombre;
    nuevo.fuente = audifono.fuente;
    nuevo.ganancias = ganancias;
    nuevo.preamp = preamp;
    nuevo.guardado = Almacen::ahora();
    // One curve per model: the new one replaces every earlier one, in one change, so a curve the
    // store refuses leaves the earlier one where it was.
    const bool guardada = almacen_.editar<Almacen::Propiedad::audifonos>([&](std::vector<Almacen::Audifono>& todos) {
        std::erase_if(todos, [&](const auto& a) { return a.modelo == audifono.nombre; });
        todos.push_back(nuevo);
    });
    if (!guardada) return std::nullopt;

    // The model's headphone preset is updated in place of making a second one.
    std::optional<Almacen::Preset> existente;
    for (const auto& p : almacen_.presets())
        if (p.fuente && p.aparato == audifono.nombre) {
            existente = p;
            break;
        }
    Almacen::Preset suyo;
    if (existente) {
        suyo = *existente;
    } else {
        suyo.aparato = audifono.nombre;
        suyo.creado = nuevo.guardado;
    }
    suyo.nombre = audifono.nombre;
    suyo.ganancias = ganancias;
    suyo.fuente = audifono.fuente;
    suyo.rig = audifono.equipo;
    suyo.objetivo = objetivo;
    suyo.intensidad = intensidad;
    suyo.automatico = automatico;
    const bool conPreset = almacen_.editar<Almacen::Propiedad::presets>([&](std::vector<Almacen::Preset>& todos) {
        std::erase_if(todos, [&](const auto& p) { return p.id == suyo.id; });
        todos.push_back(suyo);
    });
    if (!conPreset) return nuevo;  // the curve is kept; its earlier preset stays as it was

    // Kept per device when these headphones are the output in use, else per model until one is seen.
    const auto uid = Almacen::coincide(audifono.nombre, salida_) ? uidDeLaSalida() : std::nullopt;
    const std::string clave = almacen_.claveDeBase(uid, audifono.nombre);
    Almacen::BaseDeSalida base;
    base.modo = Almacen::BaseDeSalida::Modo::preset;
    base.perfilId = suyo.id.texto();
    base.activa = automatico;
    almacen_.editar<Almacen::Propiedad::basesDeSalida>([&](Almacen::BasesPorClave& todas) { todas[clave] = base; });

    if (perfil_.id() == suyo.id.texto()) {
        // Choosing the same unedited profile does nothing: the saved name and gains go in first, so
        // the choice puts the new curve into play.
        const Perfil guardado = comoPerfil(suyo);
        fijarPerfil(guardado);
        elegir(guardado);
    }
    return nuevo;
}

}  // namespace zunar
