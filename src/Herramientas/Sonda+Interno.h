#pragma once
// Shared by the probe's sources only.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Herramientas/Sonda.h"
#include "Nucleo/Medicion/Medicion.h"

namespace zunar {
class ZunarFacade;
}

namespace zunar::Sonda {

// One print: the text and a line feed, straight to standard output.
void decir(std::string_view texto);
// A section heading: an empty line, then "── " + title + a rule to 58 columns, in bold.
void linea(std::string_view titulo);
// The heading's text, without the line feed.
std::string encabezado(std::string_view titulo);

// printf-style formatting with the C conventions for numbers, whatever the process locale.
std::string formato(const char* patron, ...) __attribute__((format(printf, 1, 2)));

// Length in user-perceived characters (a base character with its combining marks, joiners and
// variation selectors counts once).
std::size_t caracteres(std::string_view texto);
// Filled on the right with spaces to `ancho` characters; longer texts are cut to `ancho` when
// `cortar`, else left whole.
std::string ajustar(std::string_view texto, std::size_t ancho, bool cortar);

// A name read from the audio system or another process, without control characters, so it
// cannot drive the terminal.
std::string limpio(std::string_view texto);

// A step left audio objects alive: the probe ends with status 1.
void marcarFalla();

// Runs the main event loop for the interval, so queued work, listeners and timers go on.
void correrElBucle(double segundos);

// One turn of a watch: the main event loop runs for the interval. Tests put a manual clock moved
// forward in its place; none goes back to the event loop.
void esperarUnTurno(double segundos);
void fijarElTurno(std::function<void(double)> turno);
// Seconds since `desde` on the program's clock.
double transcurrido(std::chrono::steady_clock::time_point desde);

// The live pair of the watches: a fresh controller that never restores (so it writes nothing into
// the store), kept for the rest of the process, and the coordinator that runs although this is
// the probe. The two steps apart, so a report can tell between them.
ZunarFacade& crearElControlador();
void levantarElSistema(ZunarFacade& facade);
// Stops the coordinator's main engine and releases its route engines, waiting for the stops so
// that nothing the probe built outlives its report.
void apagarElSistema(ZunarFacade& facade);

// A peak as dBFS ("%+5.1f"), or `raya` below 0.00001.
std::string dBFS(float pico, std::string_view raya);
// One of " ▁▂▃▄▅▆▇█" for a level of 0…1: the whole part of level × 8, clamped to 0…8.
std::string bloque(double nivel);
// A band's label over the spectrum: "15", "501", "1.0k", "15k".
std::string rotuloDeFrecuencia(double hz);
// A volume of 0…1 as 30 characters: "█" for each whole thirtieth, then "·".
std::string barraDeVolumen(double volumen);

// The controller the watches leave running for the rest of the process (none before it
// ran); tests take it to tear it down.
ZunarFacade* controladorEnMarcha();
std::unique_ptr<ZunarFacade> soltarElControlador();

// Lets a process list just made finish its first read: the read runs on the audio layer's
// queue and publishes on the main thread.
void esperarLaLista();

// The output for the aggregate and bare IO probes: the default output (0 when unreadable), or
// the first listed output whose lowercased name contains the lowercased "--salida" value.
std::uint32_t salidaPredeterminada();
std::uint32_t elegirSalida(bool* forzada = nullptr, std::string* nombreForzado = nullptr);

// Devices as ["name", …]: each listed output by its name, any other device by its id.
std::string aparatosEntreCorchetes(const std::vector<std::uint32_t>& aparatos);
// The tap-follow verdict on the level that arrived, in dBFS: above −46 it followed.
bool elTapSiguio(double nivel);

// Ten octave values (31.5 Hz … 16 kHz) on the 32 bands: linear over log frequency between the
// octave centres, the end values held beyond them.
std::vector<double> octavasABandas(const std::array<double, 10>& octavas);
// One "►" per whole dB of a boost or one "◄" per whole dB of a cut, clamped to ±12 dB and
// rounded half away from zero.
std::string barraDeCorreccion(double dB);
// The shortest decimal text that reads back as the same number, whole values as "1.0".
std::string decimalCorto(double x);
// The canned rooms of "--medir --simular": octave curves (31.5 Hz … 16 kHz) and, when `conRuido`,
// the room noise, in dB.
struct CuartoSimulado {
    const char* nombre;
    std::array<double, 10> curva;
    std::array<double, 10> ruido;
    bool conRuido;
};
const std::array<CuartoSimulado, 6>& cuartosSimulados();
// One room measured at three jittered positions (the same jitter for every room).
Medicion::Resultado medirCuartoSimulado(const CuartoSimulado& cuarto);
// What the simulated measurement objects to in a result, in its order of checks.
std::vector<std::string> objecionesDeLaSimulacion(const Medicion::Resultado& resultado);

}  // namespace zunar::Sonda
