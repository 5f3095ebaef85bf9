#include "Nucleo/Reproductores.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QPointer>
#include <QStringList>

#include <fstream>
#include <sstream>

#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Plataforma/HiloPrincipal.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Sonda.h"

namespace zunar {
namespace {

const QString kRuta = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kInterfaz = QStringLiteral("org.mpris.MediaPlayer2.Player");
constexpr double kReleer = 0.4;

Reproductores::Falla fallaDe(const QDBusMessage& respuesta) {
    if (respuesta.type() != QDBusMessage::ErrorMessage) return Reproductores::Falla::ninguna;
    return respuesta.errorName() == QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")
               ? Reproductores::Falla::sinPermiso
               : Reproductores::Falla::otra;
}

Reproductores::Estado estadoDe(const Reproductores::Resultado& r) {
    if (r.falla == Reproductores::Falla::sinPermiso) return Reproductores::Estado::sinPermiso;
    if (r.ausente) return Reproductores::Estado::cerrada;
    if (!r.texto) return Reproductores::Estado::sinSaber;
    return *r.texto == "Playing" ? Reproductores::Estado::sonando : Reproductores::Estado::enPausa;
}

}  // namespace

bool Reproductores::Bus::presente(const std::string& nombre) {
    auto* bus = QDBusConnection::sessionBus().interface();
    if (!bus) return false;
    const QDBusReply<bool> r = bus->isServiceRegistered(QString::fromStdString(nombre));
    return r.isValid() && r.value();
}

Reproductores::Resultado Reproductores::Bus::llamar(const std::string& nombre, const char* metodo) {
    auto m =
        QDBusMessage::createMethodCall(QString::fromStdString(nombre), kRuta, kInterfaz, QString::fromLatin1(metodo));
    return {std::nullopt, fallaDe(QDBusConnection::sessionBus().call(m)), false};
}

Reproductores::Resultado Reproductores::Bus::leerEstado(const std::string& nombre) {
    auto m = QDBusMessage::createMethodCall(QString::fromStdString(nombre), kRuta,
                                            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    m << kInterfaz << QStringLiteral("PlaybackStatus");
    const auto r = QDBusConnection::sessionBus().call(m);
    Resultado resultado{std::nullopt, fallaDe(r), false};
    if (resultado.falla == Falla::ninguna && !r.arguments().isEmpty()) {
        const QVariant v = r.arguments().constFirst().value<QDBusVariant>().variant();
        if (v.canConvert<QString>()) resultado.texto = v.toString().toStdString();
    }
    return resultado;
}

std::vector<std::pair<std::string, std::int32_t>> Reproductores::delBus() {
    std::vector<std::pair<std::string, std::int32_t>> reproductores;
    auto* bus = QDBusConnection::sessionBus().interface();
    if (!bus) return reproductores;
    const QDBusReply<QStringList> nombres = bus->registeredServiceNames();
    if (!nombres.isValid()) return reproductores;
    for (const QString& nombre : nombres.value()) {
        if (!nombre.startsWith(QStringLiteral("org.mpris.MediaPlayer2."))) continue;
        const QDBusReply<uint> pid = bus->servicePid(nombre);  // GetConnectionUnixProcessID
        if (pid.isValid()) reproductores.emplace_back(nombre.toStdString(), static_cast<std::int32_t>(pid.value()));
    }
    return reproductores;
}

std::int32_t Reproductores::padreDe(std::int32_t pid) {
    if (pid <= 0) return 0;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string linea;
    if (!std::getline(stat, linea)) return 0;
    // "pid (name) state ppid …": the name may hold spaces and parentheses; the last ")" ends it.
    const auto cierre = linea.rfind(')');
    if (cierre == std::string::npos) return 0;
    std::istringstream resto(linea.substr(cierre + 1));
    std::string estado;
    std::int32_t padre = 0;
    resto >> estado >> padre;
    return resto ? padre : 0;
}

std::vector<Reproductores::Reproductor> Reproductores::delProceso(std::int32_t pid) {
    std::vector<Reproductor> suyos;
    if (pid <= 0) return suyos;
    if (const auto simulado = std::dynamic_pointer_cast<SistemaDeAudioSimulado>(SistemaDeAudio::compartido());
        simulado && simulado->reproductorSonando(pid)) {
        suyos.push_back({{}, pid});
        return suyos;
    }
    // Not init's: every orphan has it as its parent.
    const std::int32_t padre = padreDe(pid);
    for (const auto& [nombre, dueno] : delBus())
        if (dueno == pid || (padre > 1 && dueno == padre)) suyos.push_back({nombre, pid});
    return suyos;
}

bool Reproductores::sonando(const Reproductor& r) {
    if (r.bus.empty()) {
        const auto simulado = std::dynamic_pointer_cast<SistemaDeAudioSimulado>(SistemaDeAudio::compartido());
        return simulado && simulado->reproductorSonando(r.pid).value_or(false);
    }
    return Bus::leerEstado(r.bus).texto == std::optional<std::string>("Playing");
}

namespace {

bool mandarAlReproductorDeMedios(const Reproductores::Reproductor& r, bool reproducir) {
    if (r.bus.empty()) {
        const auto simulado = std::dynamic_pointer_cast<SistemaDeAudioSimulado>(SistemaDeAudio::compartido());
        return simulado && simulado->mandarAlReproductor(r.pid, reproducir);
    }
    return Reproductores::Bus::llamar(r.bus, reproducir ? "Play" : "Pause").falla == Reproductores::Falla::ninguna;
}

}  // namespace

bool Reproductores::pausar(const Reproductor& r) { return mandarAlReproductorDeMedios(r, false); }
bool Reproductores::reanudar(const Reproductor& r) { return mandarAlReproductorDeMedios(r, true); }

const std::map<std::string, std::string>& Reproductores::conocidos() {
    static const std::map<std::string, std::string> m{
        {"com.spotify.client", "Spotify"}, {"com.apple.Music", "Music"},
        {"com.apple.iTunes", "iTunes"},    {"com.apple.TV", "TV"},
        {"org.videolan.vlc", "VLC"},       {"com.colliderli.iina", "IINA"},
    };
    return m;
}

std::optional<std::string> Reproductores::nombreEnElBus(const std::string& paquete) {
    static const std::map<std::string, std::string> m{
        {"com.spotify.client", "org.mpris.MediaPlayer2.spotify"},
        {"org.videolan.vlc", "org.mpris.MediaPlayer2.vlc"},
    };
    if (auto it = m.find(paquete); it != m.end()) return it->second;
    return std::nullopt;
}

ColaSerial& Reproductores::cola() {
    static ColaSerial* c = new ColaSerial("com.zunar.reproductores");  // lives until the process ends
    return *c;
}

Reproductores::Permiso Reproductores::permiso(const std::string&) {
    // The bus has no question to ask beforehand: a refusal shows as the call's AccessDenied.
    return QDBusConnection::sessionBus().isConnected() ? Permiso::concedido : Permiso::sinDecidir;
}

void Reproductores::correr(std::function<Resultado()> trabajo, std::function<void(Resultado)> completion) {
    cola().encolar([trabajo = std::move(trabajo), completion = std::move(completion)] {
        auto r = trabajo();
        HiloPrincipal::encolar([r, completion] { completion(r); });
    });
}

void Reproductores::estado(const std::string& paquete, const std::function<void(Estado)>& completion) {
    if (!conocidos().count(paquete)) return completion(Estado::sinSaber);
    const auto bus = nombreEnElBus(paquete);
    if (!bus) return completion(Estado::cerrada);  // no such player on Linux
    if (permiso(paquete) != Permiso::concedido) return completion(Estado::sinSaber);
    const std::string& nombre = *bus;
    correr(
        [nombre]() -> Resultado {
            if (!Bus::presente(nombre)) return {std::nullopt, Falla::ninguna, true};
            return Bus::leerEstado(nombre);
        },
        [completion](const Resultado& r) { completion(estadoDe(r)); });
}

void Reproductores::alternar(const std::string& paquete, const std::function<void(Estado)>& completion) {
    if (!conocidos().count(paquete)) return completion(Estado::sinSaber);
    const auto bus = nombreEnElBus(paquete);
    if (!bus) return completion(Estado::cerrada);
    const std::string& nombre = *bus;
    correr(
        [nombre]() -> Resultado {
            if (Bus::presente(nombre)) return Bus::llamar(nombre, "PlayPause");
            // Not running: bus activation, then play.
            auto* bus = QDBusConnection::sessionBus().interface();
            if (!bus) return {std::nullopt, Falla::otra};
            const auto arranque = bus->startService(QString::fromStdString(nombre));
            if (!arranque.isValid())
                return {std::nullopt,
                        arranque.error().name() == QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")
                            ? Falla::sinPermiso
                            : Falla::otra,
                        false};
            return Bus::llamar(nombre, "Play");
        },
        [paquete, completion](const Resultado& r) {
            if (r.falla == Falla::sinPermiso) return completion(Estado::sinPermiso);
            Reloj::actual().unaVez(kReleer, [paquete, completion] { estado(paquete, completion); });
        });
}

void Reproductores::abrirAjustesDeAutomatizacion() {
    Sonda::rastrear("reproductores: no hay panel de automatización que abrir");
}

}  // namespace zunar
