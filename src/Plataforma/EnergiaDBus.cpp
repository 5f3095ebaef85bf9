#include "Plataforma/EnergiaDBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>

#include <atomic>

#include "Plataforma/Audio/SistemaDeAudio.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

std::atomic<Energia*> elegida{nullptr};

constexpr const char* kSalvapantallas = "org.freedesktop.ScreenSaver";
constexpr const char* kRutaDelSalvapantallas = "/org/freedesktop/ScreenSaver";
constexpr const char* kLogin = "org.freedesktop.login1";
constexpr const char* kRutaDelLogin = "/org/freedesktop/login1";
constexpr const char* kGestorDelLogin = "org.freedesktop.login1.Manager";
constexpr const char* kSystemd = "org.freedesktop.systemd1";
constexpr const char* kRutaDeSystemd = "/org/freedesktop/systemd1";
constexpr const char* kGestorDeSystemd = "org.freedesktop.systemd1.Manager";
constexpr int kEsperaDeSystemd = 30000;  // ms; a restart job is queued at once

// A plain call to the screen saver (no introspection round trip).
QDBusMessage llamarAlSalvapantallas(const char* metodo, const QList<QVariant>& argumentos = {}) {
    auto mensaje = QDBusMessage::createMethodCall(kSalvapantallas, kRutaDelSalvapantallas, kSalvapantallas, metodo);
    mensaje.setArguments(argumentos);
    return QDBusConnection::sessionBus().call(mensaje, QDBus::Block, 2000);
}

}  // namespace

Energia& Energia::actual() {
    if (Energia* e = elegida.load(std::memory_order_acquire)) return *e;
    static EnergiaDBus* porOmision = [] {
        auto* energia = new EnergiaDBus();
        if (auto* app = QCoreApplication::instance(); app != nullptr && energia->thread() != app->thread())
            energia->moveToThread(app->thread());
        return energia;
    }();
    return *porOmision;
}

void Energia::usar(Energia* energia) { elegida.store(energia, std::memory_order_release); }

EnergiaDBus::EnergiaDBus(QObject* padre) : Energia(padre) {
    auto sistema = QDBusConnection::systemBus();
    if (sistema.isConnected())
        sistema.connect(kLogin, kRutaDelLogin, kGestorDelLogin, "PrepareForSleep", this, SLOT(alPrepararElSueno(bool)));
    auto sesion = QDBusConnection::sessionBus();
    if (sesion.isConnected())
        sesion.connect(kSalvapantallas, kRutaDelSalvapantallas, kSalvapantallas, "ActiveChanged", this,
                       SLOT(alCambiarElSalvapantallas(bool)));
}

Energia::Ficha EnergiaDBus::mantenerDespierto(const std::string& motivo) {
    const Ficha ficha = siguiente_++;
    if (!QDBusConnection::sessionBus().isConnected()) return ficha;  // nothing to hold it with
    QDBusReply<std::uint32_t> cookie =
        llamarAlSalvapantallas("Inhibit", {QStringLiteral("Zunar"), QString::fromStdString(motivo)});
    if (cookie.isValid()) cookies_[ficha] = cookie.value();
    return ficha;
}

void EnergiaDBus::soltar(Ficha ficha) {
    auto it = cookies_.find(ficha);
    if (it == cookies_.end()) return;
    const std::uint32_t cookie = it->second;
    cookies_.erase(it);
    if (!QDBusConnection::sessionBus().isConnected()) return;
    llamarAlSalvapantallas("UnInhibit", {QVariant::fromValue(cookie)});
}

bool EnergiaDBus::pantallaDormida() {
    if (!QDBusConnection::sessionBus().isConnected()) return false;
    QDBusReply<bool> activo = llamarAlSalvapantallas("GetActive");
    return activo.isValid() && activo.value();
}

void EnergiaDBus::reiniciarElAudio(std::function<void(bool)> luego) {
    const auto estado = SistemaDeAudio::actual().reiniciarServicio();
    if (estado != SistemaDeAudio::noSoportado) {
        luego(estado == SistemaDeAudio::ok);
        return;
    }
    reiniciarConSystemd(QDBusConnection::sessionBus(), std::move(luego));
}

const QStringList& EnergiaDBus::unidadesDeAudio() {
    static const QStringList unidades{QStringLiteral("pipewire.service"), QStringLiteral("wireplumber.service"),
                                      QStringLiteral("pipewire-pulse.service")};
    return unidades;
}

void EnergiaDBus::reiniciarConSystemd(const QDBusConnection& bus, std::function<void(bool)> luego) {
    if (!bus.isConnected()) {
        Sonda::rastrear("audio: sin bus de sesión; no se reinicia el servicio");
        luego(false);
        return;
    }
    reiniciarUnidadDesde(bus, 0, std::move(luego));
}

void EnergiaDBus::reiniciarUnidadDesde(const QDBusConnection& bus, qsizetype i, std::function<void(bool)> luego) {
    if (i == unidadesDeAudio().size()) {
        Sonda::rastrear("audio: servicio reiniciado");
        luego(true);
        return;
    }
    auto mensaje = QDBusMessage::createMethodCall(kSystemd, kRutaDeSystemd, kGestorDeSystemd, QStringLiteral("RestartUnit"));
    mensaje.setArguments({unidadesDeAudio()[i], QStringLiteral("replace")});
    auto* vigia = new QDBusPendingCallWatcher(bus.asyncCall(mensaje, kEsperaDeSystemd));
    QObject::connect(vigia, &QDBusPendingCallWatcher::finished, vigia,
                     [bus, i, luego = std::move(luego)](QDBusPendingCallWatcher* w) mutable {
                         w->deleteLater();
                         if (w->isError()) {
                             Sonda::rastrear("audio: systemd no reinició " + unidadesDeAudio()[i].toStdString() + ": " +
                                             w->error().name().toStdString());
                             luego(false);
                             return;
                         }
                         reiniciarUnidadDesde(bus, i + 1, std::move(luego));
                     });
}

void EnergiaDBus::alPrepararElSueno(bool antes) {
    if (antes)
        emit vaADormir();
    else
        emit desperto();
}

void EnergiaDBus::alCambiarElSalvapantallas(bool activo) {
    if (!activo) emit pantallasDespertaron();
}

}  // namespace zunar
