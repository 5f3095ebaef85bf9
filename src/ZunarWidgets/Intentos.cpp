#include "ZunarWidgets/Intentos.h"

#include "Compartido/GrupoDeApps.h"

namespace zunar {

namespace {
using PeticionDeIntento = GrupoDeApps::Peticion;
}  // namespace

void PonerPerfil::perform() const { GrupoDeApps::pedir({PeticionDeIntento::PonerPerfil{id}}); }

void PonerVolumen::perform() const { GrupoDeApps::pedir({PeticionDeIntento::Volumen{clave, nivel}}); }

void SilenciarApp::perform() const { GrupoDeApps::pedir({PeticionDeIntento::Silenciar{clave, silenciar}}); }

void AlternarEncendido::perform() const { GrupoDeApps::pedir({PeticionDeIntento::AlternarEncendido{}}); }

}  // namespace zunar
