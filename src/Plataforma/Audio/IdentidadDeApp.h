#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zunar {

// How a Linux application is named, and the applications the program knows by name.
//
// An application's key is the first of these it has: the `application.id` its audio client sets,
// the Flatpak app id of its sandbox, the name of its binary (`application.process.binary`). One
// application goes by several of them (a distribution's package, its Flatpak, a desktop entry's
// id, a window class): a known application lists them all, so any of them finds it. Keys compare
// ignoring ASCII case.
class IdentidadDeApp {
public:
    IdentidadDeApp() = delete;

    enum class Grupo { musica, video, juego, voz, llamada, navegador };

    struct Conocida {
        std::string nombre;  // as the application calls itself
        Grupo grupo;
        std::vector<std::string> nombres;  // its key first, then every other name it goes by
        const std::string& clave() const { return nombres.front(); }
    };

    // The key of an audio client from its properties (empty texts: not set).
    static std::string clave(std::string_view idDeAplicacion, std::string_view idDeFlatpak, std::string_view binario);

    // Every known application, by group and within a group as the desktop lists them.
    static const std::vector<Conocida>& conocidas();
    static std::vector<const Conocida*> delGrupo(Grupo grupo);
    // The known application that goes by this name; none for an unknown name.
    static const Conocida* buscar(std::string_view nombre);
    // Every name of the application `nombre` names: its known names, else `nombre` alone.
    static std::vector<std::string> nombresDe(std::string_view nombre);
    // Both name one application: the same key ignoring case, or two names of one known application.
    static bool misma(std::string_view a, std::string_view b);
    static bool igualesSinMayusculas(std::string_view a, std::string_view b);
};

}  // namespace zunar
