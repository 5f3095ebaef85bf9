#pragma once
// An MPRIS player the test owns, on a session-bus connection of its own (so the bus tells this
// process's pid as its owner): answers PlaybackStatus, counts the calls, can refuse every call
// with AccessDenied, can name a desktop entry (DesktopEntry), and tells the test when Pause or Play
// arrives.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace zunar::pruebas {

class JugadorMpris : public QDBusVirtualObject {
public:
    JugadorMpris(const QString& sufijo, QString estado) : estado(std::move(estado)) {
        static int n = 0;
        conexion = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("jugador-%1").arg(++n)));
        nombre = QStringLiteral("org.mpris.MediaPlayer2.") + sufijo;
        conexion->registerVirtualObject(QStringLiteral("/org/mpris/MediaPlayer2"), this);
        conexion->registerService(nombre);
    }
    ~JugadorMpris() override {
        conexion->unregisterService(nombre);
        conexion->unregisterObject(QStringLiteral("/org/mpris/MediaPlayer2"));
        QDBusConnection::disconnectFromBus(conexion->name());
    }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
        if (negar) return c.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), "no"));
        const QString metodo = m.member();
        if (metodo == QStringLiteral("Get") && m.arguments().value(1).toString() == QStringLiteral("DesktopEntry")) {
            if (entrada.isEmpty())
                return c.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), "no"));
            return c.send(m.createReply(QVariant::fromValue(QDBusVariant(entrada))));
        }
        if (metodo == QStringLiteral("Get")) return c.send(m.createReply(QVariant::fromValue(QDBusVariant(estado))));
        if (metodo == QStringLiteral("PlayPause")) estado = estado == QStringLiteral("Playing") ? "Paused" : "Playing";
        if (metodo == QStringLiteral("Pause")) estado = QStringLiteral("Paused");
        if (metodo == QStringLiteral("Play")) estado = QStringLiteral("Playing");
        llamadas << metodo;
        if (alCambiar) alCambiar(estado);
        return c.send(m.createReply());
    }

    std::unique_ptr<QDBusConnection> conexion;
    QString nombre;
    QString estado;
    QString entrada;  // its DesktopEntry; empty: it has none
    bool negar = false;
    QStringList llamadas;
    // Called with the new PlaybackStatus after each call that may change it.
    std::function<void(const QString&)> alCambiar;
};

}  // namespace zunar::pruebas
