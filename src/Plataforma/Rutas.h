#pragma once
#include <filesystem>
#include <string>

namespace zunar {

// Where the program keeps its files, mapped onto the XDG base folders. Each call reads the
// environment afresh; a variable that is unset, empty or not an absolute path takes its XDG
// default. Only contenedorDelGrupo() creates anything.
class Rutas {
public:
    static constexpr const char* grupoPorOmision = "group.com.zunar.mac";

    static std::filesystem::path inicio();         // $HOME, else the account's home folder
    static std::filesystem::path configuracion();  // $XDG_CONFIG_HOME, default ~/.config
    static std::filesystem::path datos();          // $XDG_DATA_HOME, default ~/.local/share
    static std::filesystem::path estado();         // $XDG_STATE_HOME, default ~/.local/state

    static std::filesystem::path configuracionDeZunar();  // configuracion()/Zunar
    static std::filesystem::path registros();             // the program's logs: estado()/Zunar
    static std::filesystem::path soporte();               // where the programs' own folders live: datos()
    static std::filesystem::path soporteDeZunar();        // datos()/Zunar
    static std::filesystem::path soporteDeVilt();         // datos()/Vilt (the earlier product)
    // $XDG_MUSIC_DIR, else XDG_MUSIC_DIR of user-dirs.dirs, else ~/Music.
    static std::filesystem::path musica();
    static std::filesystem::path musicaDeZunar();  // musica()/Zunar

    // The folder shared with the widget program, datos()/<grupo>, created with mode 0700.
    // Empty when the group id cannot name one folder.
    static std::filesystem::path contenedorDelGrupo(const std::string& grupo = grupoPorOmision);

    // The resources folder (recursos/) of the sources this program was built from: where a program
    // run from the build tree finds them.
    static std::filesystem::path recursosDelArbol();
};

}  // namespace zunar
