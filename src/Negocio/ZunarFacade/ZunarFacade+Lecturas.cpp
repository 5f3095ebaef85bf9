// The engine readings, the volume and output fields, and the recorder and meter operations.
#include <cmath>
#include <cstdio>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/GestorDeArchivos.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Sonda.h"

#include <QCoreApplication>

namespace zunar {

namespace {

// Volumes run from 0 to 1, so this is 0.05 of a percentage point; smaller moves are neither sent
// to the output nor stored.
constexpr double kUmbralDeVolumen = 0.0005;

std::string conFormato(const char* formato, double v) {
    char texto[64];
    std::snprintf(texto, sizeof texto, formato, v);
    return texto;
}

}  // namespace

void ZunarFacade::trasFormato(Grabadora::Formato, bool) {
    almacen_.fijarFormatoDeGrabacion(std::string(Grabadora::crudo(formatoDeGrabacion_)));
}

// The field already holds the new value here, and antes is the old one. While
// aplicandoVolumenDeFuera is set the value stays in the field without being sent to the output, so
// it does not echo back.
void ZunarFacade::trasVolumen(double antes, bool) {
    if (std::abs(volumen_ - antes) > kUmbralDeVolumen && !aplicandoVolumenDeFuera && sistema_)
        sistema_->salidas().fijarVolumen(volumen_);
}

void ZunarFacade::trasVolumenPropio(double antes, bool) {
    if (std::abs(volumenPropio_ - antes) > kUmbralDeVolumen) almacen_.fijarVolumenPropio(volumenPropio_);
}

void ZunarFacade::trasSalida(const std::string&, bool cambio) {
    if (!cambio) return;
    // Shown on the next start until the coordinator has read the audio system again.
    if (sistema_ && !salida_.empty()) almacen_.fijarUltimaSalida(salida_);
    // The engine gets its controls for the new output before the listener is called.
    empujar();
    if (alCambiarDeSalida) alCambiarDeSalida();
}

std::string ZunarFacade::volumenTexto() const { return std::to_string(std::lround(volumen_ * 100)) + "%"; }

// Three answers: the spectrum when there is one, an empty list when a coordinator exists but has
// given no rows, and nullopt when there is neither.
std::optional<std::vector<ZunarFacade::Fila>> ZunarFacade::crestas() const {
    if (!espectro_.empty()) return espectro_;
    if (sistema_) return std::vector<Fila>{};
    return std::nullopt;
}

// Without a coordinator the result is a fixed sample, and only if medidoALaFuerza_ is set.
// resumenDeMedicion and guardarMedicion both build on this, so nullopt here means no summary and
// nothing saved.
std::optional<Almacen::CurvaDeAparato> ZunarFacade::medicionDeLaSalida() const {
    if (!sistema_) {
        if (!medidoALaFuerza_) return std::nullopt;
        Almacen::CurvaDeAparato muestra;
        muestra.nombre = salida_;
        muestra.pasoAltosHz = 62;
        muestra.medido = Almacen::ahora();
        muestra.antes = 9.4;
        muestra.despues = 3.1;
        muestra.posiciones = 3;
        return muestra;
    }
    // Stored curves are keyed by device UID, not by the visible name. An output absent from
    // listaDeSalidas_ has no UID and so no measurement.
    const auto uid = uidDeLaSalida();
    if (!uid) return std::nullopt;
    const auto curvas = almacen_.curvasPorAparato();
    const auto it = curvas.find(*uid);
    if (it == curvas.end()) return std::nullopt;
    return it->second;
}

// The figure after correction goes first, then the one before. The sample measurement gives ±3.1,
// ±9.4 and a date followed by " · 3 posiciones"; exactly one position takes the singular text.
std::optional<ZunarFacade::ResumenDeMedicion> ZunarFacade::resumenDeMedicion() const {
    const auto m = medicionDeLaSalida();
    if (!m) return std::nullopt;
    const std::string posiciones = m->posiciones == 1
                                       ? QCoreApplication::translate("ZunarFacade", " · 1 posición").toStdString()
                                       : QCoreApplication::translate("ZunarFacade", " · %1 posiciones")
                                             .arg(static_cast<qlonglong>(m->posiciones))
                                             .toStdString();
    return ResumenDeMedicion{conFormato("±%.1f", m->despues), conFormato("±%.1f", m->antes), m->cuando() + posiciones};
}

void ZunarFacade::arrancarGrabacion() {
    if (!sistema_) {
        Sonda::rastrear("grabación: sin coordinador");
        return;
    }
    auto& motor = sistema_->motor();
    motor.grabadora.poner(grabadora_);
    grabadora_->arrancar(formatoDeGrabacion_, motor.muestreo(), Grabadora::carpetaDeFabrica());
}

void ZunarFacade::detenerGrabacion() {
    const auto archivo = grabadora_->detener();
    if (sistema_) sistema_->motor().grabadora.poner(nullptr);
    if (archivo) GestorDeArchivos::mostrar(*archivo);
}

// A meter already in the engine's slot is not prepared or placed again; only its start time is
// renewed.
void ZunarFacade::arrancarMedidor() {
    if (!sistema_) return;
    auto& motor = sistema_->motor();
    if (!motor.medidorDeSonoridad.actual()) {
        medidorDeSonoridad_->preparar(motor.muestreo(), repartoDeCanales_);
        motor.medidorDeSonoridad.poner(medidorDeSonoridad_);
    }
    medidorDeSonoridad_->fijarArranco(Reloj::actual().ahora());
    // The release store comes last, so a thread that sees the flag through an acquire load also
    // sees the preparation and start time.
    medidorDeSonoridad_->activo.store(true, std::memory_order_release);
}

void ZunarFacade::detenerMedidor() {
    medidorDeSonoridad_->activo.store(false, std::memory_order_release);
    if (sistema_) sistema_->motor().medidorDeSonoridad.poner(nullptr);
}

}  // namespace zunar
