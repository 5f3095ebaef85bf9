/*
 * Turns volume key presses into changes of the controller's own volume and mute while the keys are
 * taken. revisar() decides between armar() and desarmar(), and both return early when already in
 * that state, so repeated calls change nothing. Without the permission, arming starts a timer that
 * polls for it and goes back through revisar() once it is granted. Presses arrive by signal and
 * count only while armadas_ is true.
 */
#include "Negocio/TeclasDeVolumen.h"

#include <algorithm>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/Permisos.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Plataforma/Sonda.h"

namespace zunar {

TeclasDeVolumen::TeclasDeVolumen(ZunarFacade* facade, QObject* padre) : QObject(padre), facade_(facade) {
    connect(&FuenteDeTeclas::actual(), &FuenteDeTeclas::volumen, this, &TeclasDeVolumen::alPulsar);
}

TeclasDeVolumen::~TeclasDeVolumen() {
    dejarDeEsperar();
    if (armadas_) FuenteDeTeclas::actual().tomarVolumen(false);
}

void TeclasDeVolumen::revisar() {
    if (!facade_) return;
    auto* sistema = facade_->sistema();
    if (facade_->almacen().teclasDeVolumen() && sistema && !sistema->salidas().puedeAjustarVolumen())
        armar();
    else
        desarmar();
}

void TeclasDeVolumen::armar() {
    if (armadas_) return;
    auto& fuente = FuenteDeTeclas::actual();
    if (!fuente.puedeTomar()) {
        Sonda::anotar("teclas: sin permiso de accesibilidad, no se arman");
        pedirElPermisoUnaVez();
        return;
    }
    // The permission is there, so a poll still running has nothing left to wait for.
    dejarDeEsperar();
    // On failure armadas_ stays false, so the next revisar() tries again.
    if (!fuente.tomarVolumen(true)) {
        Sonda::anotar("teclas: no se pudo crear el tap");
        return;
    }
    armadas_ = true;
    Sonda::anotar("⌨︎ teclas de volumen armadas (la salida no las deja)");
}

void TeclasDeVolumen::desarmar() {
    if (!armadas_) return;
    FuenteDeTeclas::actual().tomarVolumen(false);
    armadas_ = false;
    Sonda::anotar("⌨︎ teclas de volumen desarmadas");
}

// Asks once in the object's life, since yaSePidio_ is never cleared. The poll gives up after 100
// turns of 3 s, about five minutes; after that only another revisar() call notices a grant.
void TeclasDeVolumen::pedirElPermisoUnaVez() {
    if (yaSePidio_) return;
    yaSePidio_ = true;
    // There is no system prompt for key grabs here: the request is only logged, then polled.
    Sonda::anotar("teclas: se pide el permiso de accesibilidad");
    Permisos::compartido().revisar();
    vueltas_ = 0;
    QPointer<TeclasDeVolumen> yo(this);
    esperandoPermiso_ = Reloj::actual().repetir(esperaDelPermiso, [yo] {
        if (!yo) return;
        ++yo->vueltas_;
        if (FuenteDeTeclas::actual().puedeTomar()) {
            yo->dejarDeEsperar();
            Permisos::compartido().revisar();
            // Conditions may have changed during the wait, so the whole decision is taken again
            // instead of arming directly.
            yo->revisar();
        } else if (yo->vueltas_ >= vueltasDelPermiso) {
            yo->dejarDeEsperar();
        }
    });
}

// An id of 0 means no timer, so calling this with none running is fine.
void TeclasDeVolumen::dejarDeEsperar() {
    if (esperandoPermiso_ != 0) Reloj::actual().cancelar(esperandoPermiso_);
    esperandoPermiso_ = 0;
}

void TeclasDeVolumen::alPulsar(TeclaDeVolumen tecla, bool abajo, quint64 modificadores) {
    if (!armadas_ || !abajo || !facade_) return;
    namespace M = Modificadores;
    // The fine step needs both modifiers; one alone keeps the normal step.
    const bool fino = (modificadores & M::mayus) && (modificadores & M::opcion);
    const double p = fino ? pasoFino : paso;
    switch (tecla) {
        case TeclaDeVolumen::subir:
            if (facade_->mudoPropio()) facade_->fijarMudoPropio(false);
            // Clamped at full: from 0.97 a normal step of 0.0625 gives 1.0, not 1.0325.
            facade_->fijarVolumenPropio(std::min(1.0, facade_->volumenPropio() + p));
            break;
        case TeclaDeVolumen::bajar:
            if (facade_->mudoPropio()) facade_->fijarMudoPropio(false);
            facade_->fijarVolumenPropio(std::max(0.0, facade_->volumenPropio() - p));
            break;
        case TeclaDeVolumen::silenciar: facade_->fijarMudoPropio(!facade_->mudoPropio()); break;
    }
    if (auto* sistema = facade_->sistema()) sistema->empujarMandos();
    mostrarElHud(*facade_);
}

}  // namespace zunar
