#pragma once
#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace zunar {

// The language of the widgets' texts: the main program's override when the published state names
// one and its catalogue "traducciones/zunar_<idioma>.qm" lies beside the program (Spanish: the
// source texts), else the system's language, as the widget names and descriptions (`delSistema`).
class Idioma {
public:
    // Chooses the translation for `idioma` ("pt-BR" reads as "pt_BR"); none, a name that is no
    // language tag, or no file: the system's language.
    // A damaged catalogue: the source texts, Spanish.
    static void fijar(const std::optional<std::string>& idioma);
    // A text of the views in the chosen language.
    static QString texto(const char* fuente);
    // A text in the system's language (the translators the application installed).
    static QString delSistema(const char* fuente);
    // The language chosen now; empty when the system's is followed.
    static QString elegido();

    // "en", "pt_BR", "zh-Hant": 2 or 3 letters, optionally "_" or "-" and 2 to 4 letters or digits.
    static bool esEtiqueta(const std::string& idioma);
    // Where the catalogues are looked for: "traducciones" beside the program unless set (tests).
    static void usarCarpeta(std::optional<std::filesystem::path> carpeta);

    static constexpr const char* kContexto = "ZunarWidgets";
};

}  // namespace zunar
