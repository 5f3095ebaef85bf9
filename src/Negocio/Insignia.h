#pragma once
#include <string>

namespace zunar {

// A badge beside a name: its text and its tone. The badge control of the design system draws it
// and takes its tones from here.
struct Insignia {
    enum class Tono { acento, gris, ambar };
    std::string texto;
    Tono tono = Tono::gris;
    friend bool operator==(const Insignia&, const Insignia&) = default;
};

}  // namespace zunar
