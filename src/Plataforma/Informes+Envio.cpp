// Sending, previewing and forgetting the reports.
#include <QString>
#include <QTextBoundaryFinder>
#include <QUuid>
#include <nlohmann/json.hpp>

#include <thread>

#include "Plataforma/Informes.h"
#include "Plataforma/LecturaAcotada.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Transporte.h"

namespace zunar {

namespace {

// A report file as the program wrote it: the event log stops growing at its cap, a crash report is
// a few lines. Anything else there (a link, a FIFO, something far larger) is not sent.
std::optional<std::string> leerInforme(const std::filesystem::path& ruta) {
    auto lectura = LecturaAcotada::leer(ruta, Informes::topeDeUnInforme);
    // Any failed read becomes nullopt, which callers treat as no report.
    if (!lectura.bien()) return std::nullopt;
    return std::move(lectura.bytes);
}

namespace fs = std::filesystem;

// Changes ASCII letters only, whatever the locale.
std::string enMinusculas(std::string texto) {
    for (char& c : texto) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return texto;
}

}  // namespace

std::filesystem::path Informes::rutaDelUltimoFallo() { return carpeta() / "fallo-en-curso.txt"; }

std::string Informes::instalacion() { return idDeInstalacion(claveInstalacion); }

// Returns the UUID stored under clave, in upper case without braces. If there is none, or the
// stored text doesn't parse as a UUID, a new one is created and stored, so this getter may write
// to the preferences.
std::string Informes::idDeInstalacion(const std::string& clave) {
    Preferencias& preferencias = Preferencias::estandar();
    if (const auto guardado = preferencias.texto(clave)) {
        const QUuid uuid = QUuid::fromString(QString::fromStdString(*guardado));
        if (!uuid.isNull()) return uuid.toString(QUuid::WithoutBraces).toUpper().toStdString();
    }
    std::string nuevo = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    preferencias.fijarTexto(clave, nuevo);
    return nuevo;
}

std::string Informes::destino() { return Transporte::direccionEn("functions/v1/informe"); }

// Cuts to tope characters as a reader counts them, so a letter and its combining accent aren't
// split. With "abc" and tope 2 the finder stops at boundaries 1 and 2, and left(2) gives "ab";
// with tope 5 the boundaries run out after 3 and the text comes back unchanged.
std::string Informes::cortar(const std::string& texto, std::size_t tope) {
    const QString todo = QString::fromStdString(texto);
    QTextBoundaryFinder grafemas(QTextBoundaryFinder::Grapheme, todo);
    std::size_t contados = 0;
    while (contados < tope && grafemas.toNextBoundary() >= 0) ++contados;
    if (contados < tope) return texto;
    // position() counts UTF-16 units, as left() does, so it can be larger than tope.
    return todo.left(grafemas.position()).toStdString();
}

std::optional<std::string> Informes::json(const nlohmann::json& objeto) {
    try {
        return objeto.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // text that is not UTF-8
    }
}

// The detail is cleaned before it is cut, so the limit applies to the cleaned text. An object that
// can't be serialised gives an empty string.
std::string Informes::carga(const std::string& id, const std::string& v, const std::string& so,
                            const std::string& clase, const std::string& detalle) {
    const nlohmann::json objeto = {
        {"instalacion", id}, {"producto_slug", "zunar"}, {"version_app", v},
        {"version_so", so},  {"clase", clase},           {"detalle", cortar(limpiar(detalle), topeDelDetalle)},
    };
    return json(objeto).value_or(std::string());
}

// Waits for the transport's result, which is why enviarPendientes calls it from its own thread.
// True means the report's file may be deleted; false, also when no status came back, keeps it for
// another try.
bool Informes::mandar(const std::string& id, const std::string& v, const std::string& so, const std::string& clase,
                      const std::string& detalle) {
    Transporte::Peticion peticion;
    peticion.direccion = destino();
    if (peticion.direccion.empty()) return false;
    if (std::string cuerpo = carga(id, v, so, clase, detalle); !cuerpo.empty()) peticion.cuerpo = std::move(cuerpo);
    const auto estado = Transporte::actual()->enviar(peticion).estado;
    // A 413 will never fit, so it counts as delivered; a 429 is tried again later.
    return estado && ((*estado >= 200 && *estado <= 299) || *estado == 413);
}

// nullopt means nothing was started. Otherwise the future becomes ready once the attempts are
// over, whether or not anything was delivered.
std::optional<std::shared_future<void>> Informes::enviarPendientes() {
    // A preference that was never set counts as off.
    if (!Preferencias::estandar().booleano(claveActivo).value_or(false)) return std::nullopt;
    const fs::path rutaDelFallo = rutaDelUltimoFallo();
    const fs::path rutaDeSucesos = sucesos();
    std::error_code ignorado;
    // With no crash file and no readable, non-empty event log there is nothing to do, so this
    // returns before an installation id might be created.
    if (!fs::exists(rutaDelFallo, ignorado)) {
        const auto eventos = leerInforme(rutaDeSucesos);
        if (!eventos || eventos->empty()) return std::nullopt;
    }
    // Without a backend nothing is sent and the files stay.
    if (destino().empty()) return std::nullopt;
    const std::string id = enMinusculas(instalacion());
    const std::string v = version();
    const std::string so = macOS();
    // Files and preferences are read here, on the calling thread; the new thread works with
    // copies.
    const auto fallo = leerInforme(rutaDelFallo);
    const auto eventos = leerInforme(rutaDeSucesos);

    std::promise<void> hecho;
    std::shared_future<void> futuro = hecho.get_future().share();
    // The thread is detached, so the future is the way to wait for it. The lambda is mutable
    // because set_value changes the captured promise.
    std::thread([=, hecho = std::move(hecho)]() mutable {
        std::error_code e;
        // Each file is removed only after its own report counts as delivered, and a failure with
        // one doesn't hold back the other.
        if (fallo && !fallo->empty() && mandar(id, v, so, "cierre", *fallo)) fs::remove(rutaDelFallo, e);
        if (eventos && !eventos->empty() && mandar(id, v, so, "aviso", *eventos)) fs::remove(rutaDeSucesos, e);
        hecho.set_value();
    }).detach();
    return futuro;
}

// Builds the preview locally: nothing is sent or deleted, though asking for the id may create one.
std::string Informes::loQueSeEnviaria() {
    std::string texto = "instalación: " + instalacion() + "\nZunar " + version() + " · Linux " + macOS();
    bool hayAlgo = false;
    if (const auto fallo = leerInforme(rutaDelUltimoFallo())) {
        texto += "\n\n— cierre inesperado —\n" + limpiar(*fallo);
        hayAlgo = true;
    }
    if (const auto eventos = leerInforme(sucesos()); eventos && !eventos->empty()) {
        texto += "\n\n— avisos del motor de audio —\n" + *eventos;
        hayAlgo = true;
    }
    if (!hayAlgo) texto += "\n\n(no hay nada que mandar)";
    return texto;
}

// With the stored id gone, the next use creates a new one. The folder's contents are deleted, but
// the folder itself stays.
void Informes::olvidarTodo() {
    Preferencias::estandar().quitar(claveInstalacion);
    std::error_code e;
    for (fs::directory_iterator it(carpeta(), e), fin; !e && it != fin; it.increment(e)) {
        // Each deletion has its own error code, because the loop ends when e is set and one
        // stubborn entry must not keep the rest.
        std::error_code unaEntrada;
        fs::remove_all(it->path(), unaEntrada);
    }
}

}  // namespace zunar
