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

}  // namespace zunar
