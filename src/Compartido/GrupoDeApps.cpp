/*
 * Passes the published state and one waiting request between two programs as small JSON files in a
 * shared folder. Each read or write starts at contenedor(), so nothing is touched unless the
 * folder passes its checks. The state goes from guardar to leerEstado and stays in place; a
 * request goes from pedir, which also announces it on the session bus, to recogerPeticion, which
 * removes it as it takes it. Failures are silent: readers return none and writers simply return.
 */
#include "Compartido/GrupoDeApps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include <QDBusConnection>
#include <QDBusMessage>

#include <nlohmann/json.hpp>

#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/LecturaAcotada.h"
#include "Plataforma/Rutas.h"

#ifndef ZUNAR_GRUPO_DE_APPS
// The folder is looked up by this identifier, so both programs have to be built with the same
// value.
#define ZUNAR_GRUPO_DE_APPS "group.com.zunar.mac"
#endif

namespace zunar {

namespace {

using Json = nlohmann::ordered_json;
using P = GrupoDeApps::Peticion;

// The keys desdeJson recognizes, which must match those aJson writes. A new alternative needs a
// name here and its own branch in both functions, since each treats whatever is left at the end as
// "volumen".
constexpr const char* kCasos[] = {"ponerPerfil", "alternarEncendido", "silenciar", "volumen"};

const Json& campo(const Json& o, const char* clave) {
    const auto it = o.find(clave);
    if (it == o.end()) throw P::Ilegible(std::string("falta \"") + clave + "\"");
    return *it;
}

std::string textoDelCaso(const Json& o, const char* clave) {
    const auto& v = campo(o, clave);
    if (!v.is_string()) throw P::Ilegible(std::string("\"") + clave + "\" no es un texto");
    return v.get<std::string>();
}

// Removes what the name points at, never what a link points to.
void quitar(const std::filesystem::path& ruta, bool esCarpeta) {
    // unlink does not remove folders, and rmdir takes only an empty one; a folder with something
    // in it stays. The result is not looked at.
    if (esCarpeta)
        ::rmdir(ruta.c_str());
    else
        ::unlink(ruta.c_str());
}

}  // namespace

// Visits the variant and writes one key holding an object, for example
// {"silenciar":{"app":"x","si":true}}.
std::optional<std::string> P::aJson() const {
    Json j = Json::object();
    bool bien = true;
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, PonerPerfil>) {
                j["ponerPerfil"] = {{"_0", c.id}};
            } else if constexpr (std::is_same_v<T, AlternarEncendido>) {
                // The empty object is written explicitly: a bare j["alternarEncendido"] would be
                // null, which desdeJson refuses as a payload.
                j["alternarEncendido"] = Json::object();
            } else if constexpr (std::is_same_v<T, Silenciar>) {
                j["silenciar"] = {{"app", c.app}, {"si", c.si}};
            } else {
                bien = std::isfinite(c.nivel);
                j["volumen"] = {{"app", c.app}, {"nivel", c.nivel}};
            }
        },
        cual);
    if (!bien) return std::nullopt;
    try {
        auto texto = j.dump();
        // Measured on the encoded bytes, escapes and keys included: 4096 still goes out, 4097 does
        // not.
        if (texto.size() > GrupoDeApps::kTopeDePeticion) return std::nullopt;
        return texto;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

P P::desdeJson(std::string_view bytes) {
    Json j;
    try {
        j = Json::parse(bytes);
    } catch (const Json::exception& e) {
        throw Ilegible(e.what());
    }
    if (!j.is_object()) throw Ilegible("Invalid number of keys found, expected one.");
    std::optional<std::string> caso;
    int cuantos = 0;
    // Counts only the known names, so an unrelated extra key is ignored. {} counts 0 and an object
    // with both "silenciar" and "volumen" counts 2; both are refused, because a request is exactly
    // one action.
    for (const char* nombre : kCasos)
        if (j.contains(nombre)) {
            caso = nombre;
            ++cuantos;
        }
    if (cuantos != 1) throw Ilegible("Invalid number of keys found, expected one.");
    const Json& carga = j.at(*caso);
    if (!carga.is_object()) throw Ilegible("\"" + *caso + "\" no es un objeto");
    if (*caso == "ponerPerfil") return {PonerPerfil{textoDelCaso(carga, "_0")}};
    if (*caso == "alternarEncendido") return {AlternarEncendido{}};
    if (*caso == "silenciar") {
        const auto& si = campo(carga, "si");
        if (!si.is_boolean()) throw Ilegible("\"si\" no es un booleano");
        return {Silenciar{textoDelCaso(carga, "app"), si.get<bool>()}};
    }
    // Only "volumen" can be left here. An integer level is accepted and converted to double.
    const auto& nivel = campo(carga, "nivel");
    if (!nivel.is_number()) throw Ilegible("\"nivel\" no es un número");
    return {Volumen{textoDelCaso(carga, "app"), nivel.get<double>()}};
}

const std::string& GrupoDeApps::id() {
    static const std::string grupo = ZUNAR_GRUPO_DE_APPS;
    return grupo;
}

std::optional<std::filesystem::path> GrupoDeApps::contenedor() {
    const auto carpeta = Rutas::contenedorDelGrupo(id());
    if (carpeta.empty()) return std::nullopt;
    // lstat does not follow a link, so a link to a folder fails S_ISDIR. The 07777 mask keeps the
    // setuid, setgid and sticky bits in the comparison: mode 02700 is refused although its
    // permission bits are 0700.
    struct stat datos {};
    // What the two programs exchange is trusted only in a private folder of this user's.
    if (::lstat(carpeta.c_str(), &datos) != 0 || !S_ISDIR(datos.st_mode) || datos.st_uid != ::geteuid() ||
        (datos.st_mode & 07777) != 0700)
        return std::nullopt;
    return carpeta;
}

void GrupoDeApps::guardar(const EstadoParaWidgets& estado) {
    const auto carpeta = contenedor();
    if (!carpeta) return;
    // Encoded before the file is touched, so a state that cannot be written leaves the last
    // published one in place. No bus signal is sent from here.
    const auto bytes = estado.aJson();
    if (!bytes) return;
    escribirAtomicamente(*carpeta / kEstado, *bytes);
}

namespace {

// What the two programs exchange is read only from a regular file of this user's, not through a link.
LecturaAcotada leerPrivado(const std::filesystem::path& ruta, std::size_t tope) {
    LecturaAcotada::Opciones opciones;
    opciones.soloDelUsuario = true;
    return LecturaAcotada::leer(ruta, tope, opciones);
}

}  // namespace

std::optional<GrupoDeApps::Peticion> GrupoDeApps::recogerPeticion() {
    const auto carpeta = contenedor();
    if (!carpeta) return std::nullopt;
    const auto ruta = *carpeta / kPeticion;
    const auto lectura = leerPrivado(ruta, kTopeDePeticion);
    // Nothing is waiting, so there is nothing to remove either.
    if (lectura.estado == LecturaAcotada::Estado::falta) return std::nullopt;
    // Anything there goes, read or not (a link itself, never its target).
    quitar(ruta, lectura.esCarpeta);
    if (!lectura.bien()) return std::nullopt;
    // The file is already gone and the bytes are in memory, so a request that does not decode is
    // dropped once instead of being found again on the next call.
    try {
        return Peticion::desdeJson(lectura.bytes);
    } catch (const Peticion::Ilegible&) {
        return std::nullopt;
    }
}

void GrupoDeApps::pedir(const Peticion& peticion) {
    const auto carpeta = contenedor();
    if (!carpeta) return;
    const auto bytes = peticion.aJson();
    if (!bytes) return;
    // The file is written before the signal goes out, so a receiver that reacts at once finds it.
    // Without a session bus the request still waits in the folder.
    escribirAtomicamente(*carpeta / kPeticion, *bytes);
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.send(QDBusMessage::createSignal(kRutaDelBus, kInterfazDelBus, kSenalDePeticion));
    // The signal only waits in the connection's queue: a caller that exits at once ("--intento")
    // would lose it. A round trip to the bus behind it returns once it has gone out.
    bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
             QDBus::Block, 2000);
}

// Unlike recogerPeticion it removes nothing, so the same state can be read again and again. A
// missing, refused or undecodable file gives the same none, without telling which it was.
std::optional<EstadoParaWidgets> GrupoDeApps::leerEstado() {
    const auto carpeta = contenedor();
    if (!carpeta) return std::nullopt;
    const auto lectura = leerPrivado(*carpeta / kEstado, kTopeDeEstado);
    if (!lectura.bien()) return std::nullopt;
    try {
        return EstadoParaWidgets::desdeJson(lectura.bytes);
    } catch (const EstadoParaWidgets::Ilegible&) {
        return std::nullopt;
    }
}

}  // namespace zunar
