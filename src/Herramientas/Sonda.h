#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Plataforma/Sonda.h"

// The command-line probe of the audio pipeline: `Zunar --sonda` picks one sub-test, prints its
// report on standard output and ends the process with status 0. The same namespace holds the
// program-wide diagnostics (Plataforma/Sonda.h).
namespace zunar::Sonda {

// Returns at once when the process arguments hold no "--sonda"; otherwise runs the chosen
// sub-test and ends the process with status 0 (it never returns). Needs the QCoreApplication.
void siSePidio();

// "compilado : " and the modification time of the running executable, as "d de MMMM, HH:mm:ss"
// with Spanish month names in local time.
const std::string& sello();

// The sub-tests. Each prints its report and returns.
void correr(double segundos);  // default pipeline probe
void soloAgregado();           // "--agregado"
void soloIOProc();             // "--io"
void limpiar();                // "--limpiar"
void probarElRango();          // "--rango"
void probarElEmparejado();     // "--emparejar"
void verLosProcesos(double segundos);   // "--procesos"
void verLasReuniones(double segundos);  // "--reuniones"
void correrCompleta(double segundos);   // "--completa": controller → coordinator → engine
void verElEspectro();                   // "--espectro"
void probarElMargen();                  // "--margen"
void vigilarElVolumen();                // "--volumen"
void probarQueElTapSigue();             // "--seguir"
void probarUnaRuta(double segundos);    // "--ruta"
void medirElCuarto();                   // "--medir"
void simularMedicion();                 // "--medir --simular"

// --- the command line -------------------------------------------------------------------------

// In the order of choice; `correr` when no switch is present.
enum class Subprueba {
    espectro,
    margen,
    rango,
    emparejar,
    volumen,
    medir,
    simularMedicion,
    agregado,
    io,
    procesos,
    reuniones,
    seguir,
    ruta,
    limpiar,
    completa,
    correr
};

// The process arguments, element 0 being the program path.
std::vector<std::string> argumentos();
// Whether an element equals `opcion` exactly.
bool hay(const std::vector<std::string>& argumentos, std::string_view opcion);
// The element right after the first occurrence of `opcion`.
std::optional<std::string> valorDe(const std::vector<std::string>& argumentos, std::string_view opcion);
// The run length: the number after "--segundos" when it reads as a finite decimal number whose
// whole part fits a 64-bit integer, else 8.
double segundosPedidos(const std::vector<std::string>& argumentos);
// The process id after "--pid": an optional sign and decimal digits that fit 32 bits signed.
std::optional<std::int32_t> pidPedido(const std::vector<std::string>& argumentos);
// The first switch present in the order of choice picks the sub-test; later ones are ignored.
Subprueba elegir(const std::vector<std::string>& argumentos);

}  // namespace zunar::Sonda
