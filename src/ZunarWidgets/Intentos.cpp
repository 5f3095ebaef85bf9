/*
 * Turns widget actions into requests for the main program. peticion() builds the request from the
 * fields as they stand, and perform() builds it anew and hands it to GrupoDeApps::pedir, so a
 * caller can examine a request without sending it.
 */
#include "ZunarWidgets/Intentos.h"

namespace zunar {

namespace {
using PeticionDeIntento = GrupoDeApps::Peticion;
}  // namespace

PeticionDeIntento PonerPerfil::peticion() const { return {PeticionDeIntento::PonerPerfil{id}}; }
PeticionDeIntento PonerVolumen::peticion() const { return {PeticionDeIntento::Volumen{clave, nivel}}; }
PeticionDeIntento SilenciarApp::peticion() const { return {PeticionDeIntento::Silenciar{clave, silenciar}}; }
PeticionDeIntento AlternarEncendido::peticion() const { return {PeticionDeIntento::AlternarEncendido{}}; }

void PonerPerfil::perform() const { GrupoDeApps::pedir(peticion()); }
void PonerVolumen::perform() const { GrupoDeApps::pedir(peticion()); }
void SilenciarApp::perform() const { GrupoDeApps::pedir(peticion()); }
void AlternarEncendido::perform() const { GrupoDeApps::pedir(peticion()); }

}  // namespace zunar
