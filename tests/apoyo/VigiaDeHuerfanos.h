#pragma once
#include <filesystem>
#include <string>

namespace zunar::pruebas {

// A watcher for what a test starts: a shell in a session of its own whose parent has gone (so a
// kill of the test's process tree misses it) reads one line from a socket only the test process
// holds. "fin" (despedirAlVigia, once everything was ended) lets it go; end of file without it means
// the test process died without its destructors (a kill, an abort, a timeout), and it kills every
// process whose environment holds `marca` ("NAME=value") and removes `carpeta` when one is given.
// Returns the socket, or -1.
int arrancarVigiaDeHuerfanos(const std::string& marca, const std::filesystem::path& carpeta = {});
void despedirAlVigia(int& vigia);

}  // namespace zunar::pruebas
