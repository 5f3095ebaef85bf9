#pragma once
// What the equalizer tab's side rail shows, read from the controller at one moment.
#include "Dominio/Icono.h"
#include "Dominio/Rango.h"
#include "Negocio/Insignia.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QString>

#include <optional>

namespace zunar {

class ZunarFacade;

struct ModeloDelRiel {
    // The output selector.
    Icono icono = Icono::spk;
    QString nombre;
    QString linea;
    EqLed::Tono led = EqLed::Tono::apagado;
    // The two knobs.
    double volumen = 0;
    QString volumenTexto;
    double margen = 0;
    bool margenApagado = true;
    QString margenTexto;
    QString margenRotulo;
    std::optional<Color> margenTono;
    // The chain.
    QString pasoAltos;
    Color pasoAltosColor = Fichas::texto3;
    QString insigniaDelPasoAltos;
    Insignia::Tono tonoDelPasoAltos = Insignia::Tono::gris;
    std::optional<QString> correccion;
    EqLed::Tono ledDelLimitador = EqLed::Tono::acento;
    QString limitador;
    Color limitadorColor = Fichas::texto2;
    // The range module.
    int rango = 0;
    QString lectura;
    Color lecturaColor = Fichas::texto3;
    double fraccion = 0;
    QString frase;

    static ModeloDelRiel de(const ZunarFacade& facade);
    // The meter's reading and how much of the bar it fills, for a mode and a gain reduction in dB.
    static QString lecturaDeRango(Rango rango, double reduccion);
    static double fraccionDeRango(Rango rango, double reduccion);
    // The high-pass as the chain shows it: the frequency cut to whole hertz.
    static QString textoDelPasoAltos(double hz);
    // The width the room-correction file name takes, at most.
    static constexpr double kAnchoDelNombre = 96;
};

}  // namespace zunar
