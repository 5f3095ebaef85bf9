/*
 * Keeps the computer from suspending while a Ficha is held, passes on sleep and wake, and restarts
 * the audio services. A hold is first noted in retenciones_ without a way, then pedir tries the
 * ways one by one as asynchronous answers come in, and the one that succeeds fills the entry.
 * soltar removes the entry, and an answer arriving later finds it gone and gives its inhibitor
 * back. Answers and bus signals need a running event loop on the object's thread, and retenciones_
 * has no lock. The audio restart is a separate chain of calls that shares none of this state.
 */
#include "Plataforma/EnergiaDBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QVariantMap>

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
constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kRutaDelPortal = "/org/freedesktop/portal/desktop";
constexpr const char* kInhibirDelPortal = "org.freedesktop.portal.Inhibit";
constexpr const char* kPedidoDelPortal = "org.freedesktop.portal.Request";
constexpr const char* kSesion = "org.gnome.SessionManager";
constexpr const char* kRutaDeLaSesion = "/org/gnome/SessionManager";
constexpr std::uint32_t kSuspender = 4;  // the portal's and the session manager's suspend flag
constexpr int kEsperaDelInhibidor = 5000;  // ms

// A plain call to the screen saver (no introspection round trip).
QDBusMessage llamarAlSalvapantallas(const char* metodo, const QList<QVariant>& argumentos = {}) {
    auto mensaje = QDBusMessage::createMethodCall(kSalvapantallas, kRutaDelSalvapantallas, kSalvapantallas, metodo);
    mensaje.setArguments(argumentos);
    // Blocks the calling thread for up to 2000 ms; a timeout or a missing service comes back as an
    // error message.
    return QDBusConnection::sessionBus().call(mensaje, QDBus::Block, 2000);
}

}  // namespace

Energia& Energia::actual() {
    // The acquire pairs with the release in usar(), so a thread that sees the pointer also sees
    // the object behind it fully built.
    if (Energia* e = elegida.load(std::memory_order_acquire)) return *e;
    // Built once, even if threads race here, and never deleted.
    static EnergiaDBus* porOmision = [] {
        auto* energia = new EnergiaDBus();
        // The first call may come from a worker thread, but slots and answers are delivered on the
        // object's own thread, so it moves to the application's. With no application yet, it stays
        // where it was built.
        if (auto* app = QCoreApplication::instance(); app != nullptr && energia->thread() != app->thread())
            energia->moveToThread(app->thread());
        return energia;
    }();
    return *porOmision;
}

// Takes no ownership; null brings back the default instance.
void Energia::usar(Energia* energia) { elegida.store(energia, std::memory_order_release); }

EnergiaDBus::EnergiaDBus(QObject* padre) : Energia(padre) {
    auto sistema = QDBusConnection::systemBus();
    // Each bus is subscribed on its own, so a missing one silences just its own signal.
    if (sistema.isConnected())
        sistema.connect(kLogin, kRutaDelLogin, kGestorDelLogin, "PrepareForSleep", this, SLOT(alPrepararElSueno(bool)));
    auto sesion = QDBusConnection::sessionBus();
    if (sesion.isConnected())
        sesion.connect(kSalvapantallas, kRutaDelSalvapantallas, kSalvapantallas, "ActiveChanged", this,
                       SLOT(alCambiarElSalvapantallas(bool)));
}

Energia::Ficha EnergiaDBus::mantenerDespierto(const std::string& motivo) {
    const Ficha ficha = siguiente_++;
    // The entry must exist before the request, since the answer's handler takes a missing entry to
    // mean the hold was let go.
    retenciones_[ficha] = {};
    pedir(ficha, QString::fromStdString(motivo), Via::portal);
    return ficha;
}

// Asks one way for the inhibitor and, when refused, calls itself with the next: portal 0, sesion
// 1, logind 2, ninguna 3. At ninguna it logs and stops, leaving the entry in place for soltar to
// drop.
void EnergiaDBus::pedir(Ficha ficha, const QString& motivo, Via via) {
    const QDBusConnection bus = via == Via::logind ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    if (via == Via::ninguna || !bus.isConnected()) {
        // The portal and the session manager share the session bus, so without it both are skipped
        // and logind is tried on the system bus. If that one is missing too, the second call falls
        // through to the log line.
        if (via != Via::ninguna && via != Via::logind) return pedir(ficha, motivo, Via::logind);
        Sonda::rastrear("energía: nada impide que el sistema se suspenda");
        return;
    }
    QDBusMessage mensaje;
    if (via == Via::portal) {
        mensaje = QDBusMessage::createMethodCall(kPortal, kRutaDelPortal, kInhibirDelPortal, QStringLiteral("Inhibit"));
        // The empty string is the parent window. D-Bus matches argument types strictly, so the
        // flag must travel as an unsigned 32-bit value and the options as a string-to-variant map.
        mensaje.setArguments({QString(), QVariant::fromValue(kSuspender),
                              QVariant::fromValue(QVariantMap{{QStringLiteral("reason"), motivo}})});
    } else if (via == Via::sesion) {
        mensaje = QDBusMessage::createMethodCall(kSesion, kRutaDeLaSesion, kSesion, QStringLiteral("Inhibit"));
        // Application id, window id (0 for none), reason and flags: not the portal's order.
        mensaje.setArguments({QStringLiteral("zunar"), QVariant::fromValue(std::uint32_t{0}), motivo,
                              QVariant::fromValue(kSuspender)});
    } else {
        mensaje = QDBusMessage::createMethodCall(kLogin, kRutaDelLogin, kGestorDelLogin, QStringLiteral("Inhibit"));
        // "idle" holds off the action taken on inactivity; a suspend the user asks for still goes
        // through.
        mensaje.setArguments({QStringLiteral("idle"), QStringLiteral("Zunar"), motivo, QStringLiteral("block")});
    }
    // The watcher is a child of this object, so destroying the object also drops the pending
    // handler that uses `this`.
    auto* vigia = new QDBusPendingCallWatcher(bus.asyncCall(mensaje, kEsperaDelInhibidor), this);
    connect(vigia, &QDBusPendingCallWatcher::finished, this, [this, ficha, motivo, via](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusMessage respuesta = w->reply();
        // constFirst() below needs at least one argument, so an empty answer counts as a refusal,
        // like an error or a timeout.
        if (w->isError() || respuesta.arguments().isEmpty()) {
            // The enum's order drives this step: a new way has to go before ninguna, with its name
            // at the same index in nombres.
            return pedir(ficha, motivo, static_cast<Via>(static_cast<int>(via) + 1));
        }
        Retencion r;
        r.via = via;
        const QVariant valor = respuesta.arguments().constFirst();
        if (via == Via::portal) r.manija = valor.value<QDBusObjectPath>().path();
        if (via == Via::sesion) r.cookie = valor.toUInt();
        if (via == Via::logind) r.descriptor = valor.value<QDBusUnixFileDescriptor>();
        const char* nombres[] = {"el portal", "la sesión", "logind"};
        auto it = retenciones_.find(ficha);
        if (it == retenciones_.end()) {
            liberar(r);  // let go while the answer was on its way
            return;
        }
        it->second = std::move(r);
        Sonda::rastrear(std::string("energía: el sistema no se suspende por inactividad (") +
                        nombres[static_cast<int>(via)] + ")");
    });
}

// Gives back what one answer granted, without waiting for a reply. A Retencion still at ninguna
// makes no call.
void EnergiaDBus::liberar(const Retencion& r) {
    if (r.via == Via::portal && !r.manija.isEmpty()) {
        QDBusConnection::sessionBus().asyncCall(
            QDBusMessage::createMethodCall(kPortal, r.manija, kPedidoDelPortal, QStringLiteral("Close")));
    } else if (r.via == Via::sesion) {
        auto mensaje = QDBusMessage::createMethodCall(kSesion, kRutaDeLaSesion, kSesion, QStringLiteral("Uninhibit"));
        mensaje.setArguments({QVariant::fromValue(r.cookie)});
        QDBusConnection::sessionBus().asyncCall(mensaje);
    }
    // logind's hold ends when the last copy of its descriptor closes, with `r`.
}

void EnergiaDBus::soltar(Ficha ficha) {
    auto it = retenciones_.find(ficha);
    // An unknown or already released Ficha is ignored.
    if (it == retenciones_.end()) return;
    // Moved out before the erase destroys the entry; a logind descriptor held here closes when r
    // goes out of scope.
    const Retencion r = std::move(it->second);
    retenciones_.erase(it);
    liberar(r);
    if (r.via != Via::ninguna) Sonda::rastrear("energía: el sistema puede suspenderse");
}

bool EnergiaDBus::pantallaDormida() {
    if (!QDBusConnection::sessionBus().isConnected()) return false;
    QDBusReply<bool> activo = llamarAlSalvapantallas("GetActive");
    // An error or an answer of another type makes the reply invalid and reads as awake.
    return activo.isValid() && activo.value();
}

// luego may run before this returns or later from the event loop, so callers must cope with both.
void EnergiaDBus::reiniciarElAudio(std::function<void(bool)> luego) {
    const auto estado = SistemaDeAudio::actual().reiniciarServicio();
    // Only noSoportado moves on to systemd; any other failure is final and reported as false.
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

// Restarts unit i and, from its answer, goes on to i + 1. With three units the calls go out for i
// = 0, 1 and 2, and i = 3 reports success; an error at 1 reports false and never asks for unit 2.
void EnergiaDBus::reiniciarUnidadDesde(const QDBusConnection& bus, qsizetype i, std::function<void(bool)> luego) {
    if (i == unidadesDeAudio().size()) {
        Sonda::rastrear("audio: servicio reiniciado");
        luego(true);
        return;
    }
    auto mensaje = QDBusMessage::createMethodCall(kSystemd, kRutaDeSystemd, kGestorDeSystemd, QStringLiteral("RestartUnit"));
    mensaje.setArguments({unidadesDeAudio()[i], QStringLiteral("replace")});
    auto* vigia = new QDBusPendingCallWatcher(bus.asyncCall(mensaje, kEsperaDeSystemd));
    // A static method has no object to tie this to, so the watcher is its own context and deletes
    // itself. The lambda is mutable because luego is moved on to the next step.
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
    // logind sends true just before sleeping and false after waking.
    if (antes)
        emit vaADormir();
    else
        emit desperto();
}

void EnergiaDBus::alCambiarElSalvapantallas(bool activo) {
    if (!activo) emit pantallasDespertaron();
}

}  // namespace zunar
