#pragma once
#include <string>

namespace zunar {

// The interface texts of the model values (the built-in profiles' names, the filter types, the
// band zones), with the Spanish text as the key. The program sets the lookup before any of them is
// built (a built-in profile takes its name once); without one, each is its Spanish text.
class Localizacion {
public:
    using Busqueda = std::string (*)(const char* fuente);
    static void usar(Busqueda busqueda);
    static std::string traducir(const char* fuente);
};

}  // namespace zunar
