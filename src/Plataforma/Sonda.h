#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace zunar {

// The diagnostic log, the status file and the trace switch that the whole program shares.
// The command-line probe reopens the namespace with its own entry points.
namespace Sonda {
inline constexpr std::size_t topeDeLaBitacora = 204800;
inline constexpr std::size_t restoTrasElCorte = 102400;

// True when the environment holds "ZUNAR_RASTRO" (any value, empty too); fixed on first read.
bool rastreando();
// The probe decides with "--rastro" alone; it calls this before anything reads the switch.
void fijarRastreoDeLaSonda(bool rastrear);
// When tracing: six spaces, "·", a space and the text as one line on standard output, flushed.
void rastrear(std::string_view texto);

// Appends "MM-dd HH:mm:ss", two spaces, the text and a line feed to "reuniones.log"; past
// 204800 bytes the log keeps its last 102400. Safe from any thread; failures are ignored.
void anotar(std::string_view texto);
// Replaces "latido.txt" beside the log with the text and a line feed, atomically.
void latir(std::string_view texto);

// Local time as "MM-dd HH:mm:ss".
std::string reloj(std::chrono::system_clock::time_point cuando);

// "reuniones.log" and "latido.txt"; computing them creates the log folder.
std::filesystem::path bitacora();
std::filesystem::path latido();

// What the switch starts from: whether the environment holds "ZUNAR_RASTRO".
bool rastreoSegunElEntorno();
// The text as it goes to a file or the terminal: control characters other than the line
// feed and the tab dropped, so that names taken from other processes cannot forge
// terminal sequences. `conSaltos` false drops line feeds too (one-line forms).
std::string sinControles(std::string_view texto, bool conSaltos);
}  // namespace Sonda

}  // namespace zunar
