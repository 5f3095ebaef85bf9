#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zunar {

// Replaces the file with the given bytes so that a reader sees either the old content or the
// new one, never a mix: a temporary file in the same folder is written, flushed to disk and
// renamed over the destination. Missing folders are created. A file that already exists keeps
// its permissions. On failure nothing is replaced, the temporary file is removed, and `error`
// (when given) receives the reason. `soloVisible` skips the flushes: readers still never see a mix,
// but a power cut may keep the old content (for files rewritten every second that hold no data).
enum class Volcado { alDisco, soloVisible };
bool escribirAtomicamente(const std::filesystem::path& destino, std::string_view bytes, std::string* error = nullptr,
                          Volcado volcado = Volcado::alDisco);

// Writes every byte to the descriptor, going on after short writes and interruptions.
bool escribirTodo(int fd, std::string_view bytes);

// Opens a file of the program's for writing (mode 0600 when created), with `banderas` added to
// O_WRONLY | O_CREAT: never through a link, never waiting (a FIFO with no reader refuses, one with a
// reader is let go), and only when a regular file sits there; -1 otherwise. Async-signal-safe.
int abrirParaEscribir(const char* ruta, int banderas);

}  // namespace zunar
