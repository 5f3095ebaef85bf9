// The rule proposal and the last profile used on each output.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/ProcesosDeAudio.h"

#include <QCoreApplication>
#include <QString>

namespace zunar {

void ZunarFacade::aceptarPropuesta() {
    if (!propuesta_) return;
    const PropuestaDeRegla p = *propuesta_;
    bool escrita = false;
    if (sistema_) {
        // The application is known only by the name shown; the first listed process with it decides.
        for (const auto& proceso : sistema_->procesos().procesos()) {
            if (proceso.nombre != p.app) continue;
            if (!proceso.paquete.empty()) {
                almacen_.recordar(proceso.paquete, p.app, p.perfil);
                escrita = true;
            }
            break;
        }
    }
    // Without a rule nothing switches the profile by itself, so the origin does not claim one.
    if (escrita)
        fijarOrigen(OrigenDelPerfil::automatico(
            QCoreApplication::translate("ZunarFacade", "suena %1").arg(QString::fromStdString(p.app)).toStdString()));
    fijarPropuesta(std::nullopt);
}

void ZunarFacade::anotarUltimo() {
    if (!sistema_) return;
    almacen_.anotarUltimo(uidDeLaSalida(), salida_, perfil_.id());
}

}  // namespace zunar
