#include "Plataforma/EnergiaDBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

#include <atomic>

#include "Plataforma/Audio/SistemaDeAudio.h"

namespace zunar {

namespace {

std::atomic<Energia*> elegida{nullptr};

constexpr const char* kSalvapantallas = "org.freedesktop.ScreenSaver";
constexpr const char* kRutaDelSalvapantallas = "/org/freedesktop/ScreenSaver";
constexpr const char* kLogin = "org.freedesktop.login1";
constexpr const char* kRutaDelLogin = "/org/freedesktop/login1";
constexpr const char* kGestorDelLogin = "org.freedesktop.login1.Manager";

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
    auto sesion = QDBusConnection::sessionBus();
    if (!sesion.isConnected()) return ficha;  // nothing to hold it with
    QDBusInterface salvapantallas(kSalvapantallas, kRutaDelSalvapantallas, kSalvapantallas, sesion);
    QDBusReply<std::uint32_t> cookie =
        salvapantallas.call("Inhibit", QStringLiteral("Zunar"), QString::fromStdString(motivo));
    if (cookie.isValid()) cookies_[ficha] = cookie.value();
    return ficha;
}

void EnergiaDBus::soltar(Ficha ficha) {
    auto it = cookies_.find(ficha);
    if (it == cookies_.end()) return;
    const std::uint32_t cookie = it->second;
    cookies_.erase(it);
    auto sesion = QDBusConnection::sessionBus();
    if (!sesion.isConnected()) return;
    QDBusInterface salvapantallas(kSalvapantallas, kRutaDelSalvapantallas, kSalvapantallas, sesion);
    salvapantallas.call("UnInhibit", cookie);
}

bool EnergiaDBus::pantallaDormida() {
    auto sesion = QDBusConnection::sessionBus();
    if (!sesion.isConnected()) return false;
    QDBusInterface salvapantallas(kSalvapantallas, kRutaDelSalvapantallas, kSalvapantallas, sesion);
    QDBusReply<bool> activo = salvapantallas.call("GetActive");
    return activo.isValid() && activo.value();
}

bool EnergiaDBus::reiniciarElAudio() { return SistemaDeAudio::actual().reiniciarServicio() == SistemaDeAudio::ok; }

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
