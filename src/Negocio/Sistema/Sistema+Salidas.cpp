/*
 * Carries the list of audio outputs to the facade and the store, and the choice of an output back
 * to the audio system. A switch arrives at cambioDeSalida, which publishes the list, stamps the
 * change, shows name and volume, moves a running engine and reapplies the mix before it may put on
 * a base profile. A choice goes through elegirSalida, which shows the name first and puts the old
 * one back if the write is refused. The stamp verSalida leaves is shared with repartirPorSalida,
 * which reads it to tell a recent switch.
 */
#include <QCoreApplication>

#include <utility>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/AvisoFlotante.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Informes.h"

namespace zunar {

namespace {

// Core Audio's code for the default output device; elegirSalida writes it on the system object.
constexpr std::uint32_t kSelectorDeSalida = codigo("dOut");
// Stands in when the audio system gives no identifier of its own, so anotarLasApps can still leave
// this program out.
constexpr const char* kIdentificadorDeRepuesto = "com.zunar.mac";

}  // namespace

void Sistema::publicarLaLista() {
    if (!facade_) return;
    std::vector<ZunarFacade::SalidaVisible> visibles;
    for (const auto& s : salidas_->salidas())
        visibles.push_back({s.id, s.nombre, s.clase, s.icono, s.uid, s.esVirtual});
    facade_->fijarListaDeSalidas(std::move(visibles));
}

void Sistema::conocerSalidas() {
    for (const auto& s : salidas_->salidas()) almacen_.conocer(s.uid, s.nombre, s.clase, std::string(crudo(s.icono)));
}

// A process that only records is noted too, not just one that plays; this program itself is left
// out.
void Sistema::anotarLasApps() {
    const std::string propio = SistemaDeAudio::actual().identificadorPropio().value_or(kIdentificadorDeRepuesto);
    for (const auto& p : procesos_->procesos()) {
        if (!(p.reproduciendo || p.grabando) || p.paquete == propio) continue;
        almacen_.sono(p.clave(), p.nombre);
    }
}

void Sistema::alCambiarElVolumen(double volumen) {
    if (!facade_) return;
    // The device's own value: shown, never written back to it.
    facade_->aplicandoVolumenDeFuera = true;
    // The flag is up only for the length of this call, and the facade is tested again afterwards
    // in case a listener took it away.
    facade_->fijarVolumen(volumen);
    if (facade_) facade_->aplicandoVolumenDeFuera = false;
}

// Zero and repeats change nothing, so whichever of repartirPorSalida and cambioDeSalida sees a
// switch first sets its time. Going from 40 to 52 leaves 40 as the previous output; a second call
// with 52 neither overwrites that 40 nor restarts the grace period.
void Sistema::verSalida(IdDeObjeto actual) {
    if (actual == 0 || actual == salidaVista_) return;
    salidaAnterior_ = std::exchange(salidaVista_, actual);
    salidaCambiadaEn_ = ahora();
}

void Sistema::cambioDeSalida(std::optional<SalidasDeAudio::Salida> nueva) {
    if (!facade_) return;
    publicarLaLista();
    conocerSalidas();
    // With no output found for the announced id, the list and the store are still brought up to
    // date, but name, volume and engine stay as they were.
    if (!nueva) return;
    salidaPublicada_ = true;
    verSalida(nueva->id);
    facade_->fijarSalida(nueva->nombre);
    if (!facade_) return;
    facade_->fijarVolumen(salidas_->volumen());
    // The engine moves before the mix is applied, so the routes are worked out with it already
    // pointed at the new output.
    if (motor_->andando()) motor_->recolocar(nueva->id);
    aplicarMezcla();
    if (!facade_) return;

    const auto cual = Aviso::Cual::de(nueva->icono == Icono::hp ? Aviso::Cual::Tipo::audifonosConCurva
                                                                : Aviso::Cual::Tipo::modeloReconocido);
    // The output's starting profile goes on only while no decision stands, and only if its id
    // differs from the current one: coming back to an output with the same base leaves adjusted
    // gains alone.
    if (!ultimaDecision_) {
        const auto base = almacen_.perfilDeBase(nueva->uid, nueva->nombre);
        if (base && base->id() != facade_->perfil().id()) {
            facade_->fijarPerfil(*base);
            facade_->fijarMargenManual(std::nullopt);
            facade_->fijarGanancias(base->ganancias());
            facade_->fijarRango(base->rango());
            facade_->fijarOrigen(OrigenDelPerfil::automatico(QCoreApplication::translate("Sistema", "salen por %1")
                                                                 .arg(QString::fromStdString(nueva->nombre))
                                                                 .toStdString()));
            facade_->fijarPropuesta(std::nullopt);
            std::string detalle = QCoreApplication::translate("Sistema", "Se puso %1 · su punto de partida")
                                      .arg(QString::fromStdString(base->nombre()))
                                      .toStdString();
            for (const auto& preset : almacen_.presets()) {
                if (preset.id.texto() != base->id()) continue;
                if (preset.fuente)
                    detalle = QCoreApplication::translate("Sistema", "Se puso su curva · %1")
                                  .arg(QString::fromStdString(*preset.fuente))
                                  .toStdString();
                // A preset without a source keeps the general text written above.
                break;
            }
            AvisoFlotante::compartido().mostrar({cual, nueva->nombre, detalle, {}, std::nullopt}, 4.5);
            // Ends here so that one switch shows one notice, not this and the general one below.
            return;
        }
    }
    AvisoFlotante::compartido().mostrar({cual,
                                         nueva->nombre,
                                         QCoreApplication::translate("Sistema", "Ahora sale por aquí · %1")
                                             .arg(SalidasDeAudio::claseEnPantalla(nueva->clase))
                                             .toStdString(),
                                         {},
                                         std::nullopt},
                                        4.5);
}

// The name is shown before the system answers, so the old one is kept to be restored on failure.
// An id absent from the list changes no name, yet is still written.
void Sistema::elegirSalida(IdDeObjeto id) {
    std::optional<std::string> anterior;
    if (facade_) anterior = facade_->salida();
    for (const auto& s : salidas_->salidas())
        if (s.id == id) {
            if (facade_) facade_->fijarSalida(s.nombre);
            break;
        }
    const std::uint32_t valor = id;
    if (SistemaDeAudio::actual().escribir(SistemaDeAudio::objetoDelSistema, {kSelectorDeSalida}, sizeof valor,
                                          &valor) != SistemaDeAudio::ok) {
        if (anterior && facade_) facade_->fijarSalida(*anterior);
        Informes::anotar("no se pudo cambiar de salida");
        AvisoFlotante::compartido().mostrar(
            {Aviso::Cual::de(Aviso::Cual::Tipo::problema),
             QCoreApplication::translate("Sistema", "Esa salida ya no está").toStdString(),
             QCoreApplication::translate("Sistema", "El sistema de audio no la aceptó: puede que se haya desconectado.")
                 .toStdString(),
             {},
             std::nullopt},
            6.0);
        return;
    }
    // Moved at once, without waiting for the queued announcement that ends in cambioDeSalida.
    if (motor_->andando()) motor_->recolocar(id);
    salidas_->refrescar();
}

// Goes by the name being shown, so after elegirSalida it already answers for the chosen output. A
// name absent from the list counts as not headphones.
bool Sistema::esSalidaDeAudifonos() const {
    if (!facade_) return false;
    for (const auto& s : facade_->listaDeSalidas())
        if (s.nombre == facade_->salida()) return s.icono == Icono::hp;
    return false;
}

}  // namespace zunar
