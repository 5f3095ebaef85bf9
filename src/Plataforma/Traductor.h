#pragma once
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <optional>
#include <string>
#include <string_view>

namespace zunar {

// Zunar's catalogue of one language. Every text is looked up by its Spanish source alone: the build
// gathers the messages of all contexts into one ("zunar"), so a helper that calls tr() for another
// class, or a class without its own meta-object, finds its texts all the same.
class Traductor : public QTranslator {
public:
    static constexpr const char* kContexto = "zunar";
    // The interface languages, Spanish (the source texts) first: the catalogues' suffixes.
    static const QStringList& idiomas();
    // The language shown: the override when it names one of them ("pt-BR" reads as "pt_BR"), else
    // the first of the system's languages that does (by its language part), else English.
    static QString elegir(const std::optional<std::string>& preferido, const QStringList& delSistema);
    // Where the catalogues lie: installed, <prefix>/share/zunar/traducciones beside the program's
    // <prefix>/bin; in the build tree, "traducciones" beside the program.
    static QString carpeta();
    // Loads "zunar_<idioma>.qm" from `carpeta` (default: carpeta()); false when there is none or it
    // is damaged. A catalogue is checked whole before it is taken (every section, table entry and
    // message within the file): Qt reads them as they come. A damaged one is said once per file in
    // one line on standard error.
    bool cargar(const QString& idioma, const QString& carpeta = {});
    // Whether the last load found the catalogue damaged (not merely missing).
    bool danado() const { return danado_; }
    // Why the bytes of a compiled catalogue cannot be read safely; empty when they can.
    static std::string defecto(std::string_view bytes);
    // Installs, for the application's life, Zunar's catalogue of `idioma` and Qt's own (its dialogs);
    // Spanish's holds only the forms of the plural texts ("%n"). Installing again replaces both.
    // A damaged catalogue installs Spanish, the source texts, instead.
    static void instalar(const QString& idioma, const QString& carpeta = {});
    // The language installed last; empty before.
    static QString instalado();

    QString translate(const char* contexto, const char* fuente, const char* desambiguacion = nullptr,
                      int n = -1) const override;

private:
    std::string bytes_;  // the loaded catalogue: Qt reads it in place
    bool danado_ = false;
};

}  // namespace zunar
