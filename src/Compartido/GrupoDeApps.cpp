#include "Compartido/GrupoDeApps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include <QDBusConnection>
#include <QDBusMessage>

#include <nlohmann/json.hpp>

#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/Rutas.h"

#ifndef ZUNAR_GRUPO_DE_APPS
#define ZUNAR_GRUPO_DE_APPS "group.com.zunar.mac"
#endif

namespace zunar {

namespace {

using Json = nlohmann::ordered_json;
using P = GrupoDeApps::Peticion;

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
    if (esCarpeta)
        ::rmdir(ruta.c_str());
    else
        ::unlink(ruta.c_str());
}

}  // namespace

std::optional<std::string> P::aJson() const {
    Json j = Json::object();
    bool bien = true;
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, PonerPerfil>) {
                j["ponerPerfil"] = {{"_0", c.id}};
            } else if constexpr (std::is_same_v<T, AlternarEncendido>) {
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
        return j.dump();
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
    const auto bytes = estado.aJson();
    if (!bytes) return;
    escribirAtomicamente(*carpeta / kEstado, *bytes);
}

namespace {

enum class LecturaPrivada { bien, falta, ajena, fallida };

// Reads a file of the group's folder only when it is a regular file of this user's of at most
// `tope` bytes, opened without following a link. `ajena`: something else sits there.
LecturaPrivada leerPrivado(const std::filesystem::path& ruta, std::size_t tope, std::string& bytes,
                           bool& esCarpeta) {
    esCarpeta = false;
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        struct stat datos {};
        if (error != ENOENT && ::lstat(ruta.c_str(), &datos) == 0) {
            esCarpeta = S_ISDIR(datos.st_mode);
            return LecturaPrivada::ajena;
        }
        return LecturaPrivada::falta;
    }
    struct stat datos {};
    const bool fstatBien = ::fstat(fd, &datos) == 0;
    if (!fstatBien || !S_ISREG(datos.st_mode) || datos.st_uid != ::geteuid() ||
        datos.st_size > static_cast<off_t>(tope)) {
        ::close(fd);
        esCarpeta = fstatBien && S_ISDIR(datos.st_mode);
        return LecturaPrivada::ajena;
    }
    bytes.assign(tope + 1, '\0');
    std::size_t leidos = 0;
    bool error = false;
    while (leidos < bytes.size()) {
        const auto n = ::read(fd, bytes.data() + leidos, bytes.size() - leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = true;
        if (n <= 0) break;
        leidos += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (error || leidos > tope) return LecturaPrivada::fallida;  // grew past the limit while read
    bytes.resize(leidos);
    return LecturaPrivada::bien;
}

}  // namespace

std::optional<GrupoDeApps::Peticion> GrupoDeApps::recogerPeticion() {
    const auto carpeta = contenedor();
    if (!carpeta) return std::nullopt;
    const auto ruta = *carpeta / kPeticion;
    std::string bytes;
    bool esCarpeta = false;
    const auto lectura = leerPrivado(ruta, kTopeDePeticion, bytes, esCarpeta);
    if (lectura == LecturaPrivada::falta) return std::nullopt;
    // Anything there goes, read or not (a link itself, never its target).
    if (lectura == LecturaPrivada::ajena)
        quitar(ruta, esCarpeta);
    else
        ::unlink(ruta.c_str());
    if (lectura != LecturaPrivada::bien) return std::nullopt;
    try {
        return Peticion::desdeJson(bytes);
    } catch (const Peticion::Ilegible&) {
        return std::nullopt;
    }
}

void GrupoDeApps::pedir(const Peticion& peticion) {
    const auto carpeta = contenedor();
    if (!carpeta) return;
    const auto bytes = peticion.aJson();
    if (!bytes) return;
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

std::optional<EstadoParaWidgets> GrupoDeApps::leerEstado() {
    const auto carpeta = contenedor();
    if (!carpeta) return std::nullopt;
    std::string bytes;
    bool esCarpeta = false;
    if (leerPrivado(*carpeta / kEstado, kTopeDeEstado, bytes, esCarpeta) != LecturaPrivada::bien) return std::nullopt;
    try {
        return EstadoParaWidgets::desdeJson(bytes);
    } catch (const EstadoParaWidgets::Ilegible&) {
        return std::nullopt;
    }
}

}  // namespace zunar
