#pragma once
#include <optional>
#include <string>

namespace zunar {

// The installed applications as the desktop knows them: desktop entries named after the
// application's key or another of its names (IdentidadDeApp), "<name>.desktop", in the XDG data
// folders.
class AplicacionesInstaladas {
public:
    // The entry's "Name" (an empty one is returned as it is), as valid UTF-8 (invalid bytes become
    // U+FFFD); none when no entry has one. The
    // identifier is only ever a file name: one that could leave the folders gives none.
    static std::optional<std::string> nombreDe(const std::string& identificador);
    // The entry's "Icon": a theme icon name or an absolute file path, as written; none likewise.
    static std::optional<std::string> iconoDe(const std::string& identificador);
};

}  // namespace zunar
