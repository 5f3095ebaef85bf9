/*
 * Picks the language of the widgets' texts and looks them up. One static state holds the loaded
 * catalogue, the chosen tag, the damage mark and the folder; fijar() settles it and texto() reads
 * it. A tag with neither catalogue nor damage mark means the source texts; an empty tag means the
 * system's language.
 */
#include "ZunarWidgets/Idioma.h"

#include "Plataforma/Traductor.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <memory>

namespace zunar {

namespace {

struct EstadoDeIdioma {
    std::unique_ptr<Traductor> traductor;
    QString elegido;
    bool danado = false;  // the catalogue of `elegido` is damaged
    std::optional<std::filesystem::path> carpeta;
};

EstadoDeIdioma& estadoDeIdioma() {
    static EstadoDeIdioma e;
    return e;
}

// Judges by the part before the first underscore, so "es_MX" counts as source too; fijar() has
// turned hyphens into underscores by then.
bool esFuente(const QString& idioma) { return idioma.section(QLatin1Char('_'), 0, 0) == QLatin1String("es"); }

}  // namespace

bool Idioma::esEtiqueta(const std::string& idioma) {
    static const QRegularExpression etiqueta(QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,4})?$"));
    return etiqueta.match(QString::fromStdString(idioma)).hasMatch();
}

// Forgets the choice as well as the folder, so the next fijar() with a tag loads from the new
// place instead of returning early.
void Idioma::usarCarpeta(std::optional<std::filesystem::path> carpeta) {
    estadoDeIdioma().carpeta = std::move(carpeta);
    estadoDeIdioma().elegido.clear();
    estadoDeIdioma().traductor.reset();
    estadoDeIdioma().danado = false;
}

void Idioma::fijar(const std::optional<std::string>& idioma) {
    auto& e = estadoDeIdioma();
    // Only a language tag reaches the file name: a published text never names another file.
    QString pedido = idioma && esEtiqueta(*idioma) ? QString::fromStdString(*idioma) : QString();
    pedido.replace(QLatin1Char('-'), QLatin1Char('_'));
    // A repeated request stops here once it is settled. A catalogue that was not found leaves
    // `elegido` empty, so the same tag is tried again on the next call.
    if (pedido == e.elegido && (pedido.isEmpty() || e.traductor || e.danado || esFuente(pedido))) return;
    // The old language goes before the new one is tried: if that fails, the texts follow the
    // system and not the previous choice.
    e.traductor.reset();
    e.danado = false;
    e.elegido.clear();
    if (pedido.isEmpty()) return;
    // Spanish is the source texts themselves.
    if (!esFuente(pedido)) {
        auto traductor = std::make_unique<Traductor>();
        // A damaged catalogue leaves the source texts, the Spanish, and is not read again.
        const bool cargado =
            traductor->cargar(pedido, e.carpeta ? QString::fromStdString(e.carpeta->string()) : QString());
        if (!cargado && !traductor->danado()) return;
        e.danado = !cargado;
        if (cargado) e.traductor = std::move(traductor);
    }
    e.elegido = pedido;
}

QString Idioma::texto(const char* fuente) {
    const auto& e = estadoDeIdioma();
    if (e.traductor) {
        QString t = e.traductor->translate(kContexto, fuente);
        if (!t.isEmpty()) return t;
    }
    if (!e.elegido.isEmpty()) return QString::fromUtf8(fuente);
    return delSistema(fuente);
}

QString Idioma::delSistema(const char* fuente) { return QCoreApplication::translate(kContexto, fuente); }

QString Idioma::elegido() { return estadoDeIdioma().elegido; }

}  // namespace zunar
