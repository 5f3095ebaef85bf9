#include "Plataforma/EnergiaDBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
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
