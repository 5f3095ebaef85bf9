#pragma once
#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace zunar {

// The language of the widgets' texts: the main program's override when the published state names
// one and a translation "zunarwidgets_<idioma>.qm" lies beside the program, else the Spanish source
// texts. The widget names and descriptions follow the system's language instead (`delSistema`).
class Idioma {
public:
    // Chooses the translation for `idioma`; none, a name that is no language tag, or no file:
    // the source texts.
    static void fijar(const std::optional<std::string>& idioma);
    // A text of the views in the chosen language.
    static QString texto(const char* fuente);
    // A text in the system's language (the translators the application installed).
    static QString delSistema(const char* fuente);
    // The language chosen now; empty for the source texts.
    static QString elegido();

    // "en", "pt_BR", "zh-Hant": 2 or 3 letters, optionally "_" or "-" and 2 to 4 letters or digits.
    static bool esEtiqueta(const std::string& idioma);
    // Where the translations are looked for: the program's folder unless set (tests).
    static void usarCarpeta(std::optional<std::filesystem::path> carpeta);

    static constexpr const char* kContexto = "ZunarWidgets";
};

}  // namespace zunar
