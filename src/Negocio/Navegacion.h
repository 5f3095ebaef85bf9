#pragma once
#include <optional>

#ifndef Q_MOC_RUN
#include "Dominio/Uuid.h"
#endif

namespace zunar {

// The kinds the controller's navigation fields carry between views that do not hold each other.
// The views of these names sit in the screen layers and reuse these kinds.

// The floating menus; at most one is open.
struct Menu {
    enum class Cual { salida, perfil, presetPropio, audifono, buscarPreset };
};

// The sections of the settings window, in the window's order.
struct VentanaAjustes {
    enum class Seccion { general, apariencia, atajos, salidas, sonido, widgets, acercaDe };
};

// The sheets shown over the main window, four of them about one record.
struct Hoja {
    struct Cual {
        enum class Tipo {
            borrarPreset,     // id: the preset, or none
            editarFiltro,     // id: the filter
            renombrarPreset,  // id: the preset
            curvaDeAudifono,  // id: the saved headphone curve
            guardarPreset,
            nuevaRegla,
            buscarAudifonos,
            olvidarSalida,
            nuevoFiltro,
            nombrarMedicion,
        };
        Tipo tipo = Tipo::guardarPreset;
        std::optional<Uuid> id;

        static Cual de(Tipo tipo) { return {tipo, std::nullopt}; }
        static Cual borrarPreset(std::optional<Uuid> preset) { return {Tipo::borrarPreset, preset}; }
        static Cual editarFiltro(Uuid filtro) { return {Tipo::editarFiltro, filtro}; }
        static Cual renombrarPreset(Uuid preset) { return {Tipo::renombrarPreset, preset}; }
        static Cual curvaDeAudifono(Uuid curva) { return {Tipo::curvaDeAudifono, curva}; }
        friend bool operator==(const Cual&, const Cual&) = default;
    };
};

}  // namespace zunar
