/*
 * Fills a generic choice row with a recording format's name and description, and keeps the format
 * so that callers can read it back.
 */
#include "Pantallas/Herramientas/FilaDeFormato.h"

#include "Pantallas/Herramientas/VistaDeGrabacion.h"

#include <utility>

namespace zunar {

FilaDeFormato::FilaDeFormato(Grabadora::Formato formato, bool puesto, std::function<void()> elegir, QWidget* padre)
    : FilaDeEleccion({QString::fromUtf8(Grabadora::nombreVisible(formato).data(),
                                        static_cast<qsizetype>(Grabadora::nombreVisible(formato).size())),
                      VistaDeGrabacion::descripcion(formato, true), std::nullopt, puesto, false},
                     std::move(elegir), padre),
      formato_(formato) {}

// Narrower than the menu by 16 in all, at the fixed row height.
QSize FilaDeFormato::sizeHint() const { return {VistaDeGrabacion::kAnchoDelMenu - 16, kAlto}; }

}  // namespace zunar
