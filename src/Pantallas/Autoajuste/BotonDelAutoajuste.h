#pragma once
#include <QString>

#include <functional>
#include <optional>

#include "SistemaDeDiseno/EqBoton.h"

namespace zunar {

// A button of the auto-adjust screens: found by its object name, read by its title.
inline EqBoton* botonDelAutoajuste(const QString& titulo, EqBoton::Estilo estilo, const QString& nombre,
                                   std::function<void()> accion, EqBoton::Talla talla = EqBoton::Talla::m,
                                   std::optional<Icono> icono = std::nullopt) {
    EqBoton::Campos campos;
    campos.titulo = titulo;
    campos.estilo = estilo;
    campos.talla = talla;
    campos.icono = icono;
    auto* b = new EqBoton(campos, std::move(accion));
    b->setObjectName(nombre);
    b->setAccessibleName(titulo);
    return b;
}

}  // namespace zunar
