// What the live watches share: the controller and coordinator of a normal run, built inside the
// probe, and the turn they wait by.
#include "Herramientas/Sonda+Interno.h"

#include <memory>
#include <utility>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Reloj.h"

namespace zunar::Sonda {

namespace {

std::function<void(double)>& turnoDeLaSonda() {
    static std::function<void(double)> turno;
    return turno;
}

// Never destroyed by the probe: the process ends with it running.
ZunarFacade*& controladorDeLaSonda() {
    static ZunarFacade* controlador = nullptr;
    return controlador;
}

}  // namespace

void esperarUnTurno(double segundos) {
    if (const auto& turno = turnoDeLaSonda()) {
        turno(segundos);
        return;
    }
    correrElBucle(segundos);
}

void fijarElTurno(std::function<void(double)> turno) { turnoDeLaSonda() = std::move(turno); }

double transcurrido(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(Reloj::actual().monotono() - desde).count();
}

ZunarFacade* controladorEnMarcha() { return controladorDeLaSonda(); }

std::unique_ptr<ZunarFacade> soltarElControlador() {
    return std::unique_ptr<ZunarFacade>(std::exchange(controladorDeLaSonda(), nullptr));
}

ZunarFacade& crearElControlador() {
    // One per process: a second one would leave the first without its owner.
    std::unique_ptr<ZunarFacade> anterior(controladorDeLaSonda());
    auto* facade = new ZunarFacade(Almacen::compartido());
    controladorDeLaSonda() = facade;
    return *facade;
}

void levantarElSistema(ZunarFacade& facade) { facade.fijarSistema(std::make_unique<Sistema>(&facade, true)); }

void apagarElSistema(ZunarFacade& facade) {
    Sistema* sistema = facade.sistema();
    if (sistema == nullptr) return;
    auto apagado = std::make_shared<bool>(false);
    sistema->motor().apagarEnFila([apagado] { *apagado = true; });
    sistema->rutas().soltarTodas();
    while (!*apagado) correrElBucle(0.02);
}

}  // namespace zunar::Sonda
