#pragma once
#include <filesystem>
#include <string>

namespace zunar {

// The program as a login item: an XDG autostart entry, "$XDG_CONFIG_HOME/autostart/zunar.desktop".
// The entry on disk is the only truth; the program keeps no state of its own.
namespace ArranqueAlIniciar {

// Registers (true) or unregisters (false) the running program; answers whether it is enabled
// afterwards. A refusal is not reported, only traced.
bool poner(bool activo);
// 1 while our entry is there and not hidden, else 0.
int estado();

std::filesystem::path archivo();
// The entry that starts `ejecutable`.
std::string entrada(const std::string& ejecutable);
// The running program's absolute path.
std::string ejecutable();

}  // namespace ArranqueAlIniciar

}  // namespace zunar
