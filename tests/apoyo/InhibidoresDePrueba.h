#pragma once
// Stand-ins for the desktop's inhibitors on a private session bus, on a connection of their own:
// the portal's Inhibit (each hold a request object that Close ends), GNOME's session manager
// (Inhibit gives a cookie, Uninhibit takes it back) and the screen saver (Inhibit, UnInhibit,
// GetActive). Each notes the calls it gets; `vivas` are the holds not ended.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QStringList>

#include <set>

namespace zunar::pruebas {

class InhibidorDePrueba : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
        const QList<QVariant> a = m.arguments();
        llamadas << m.interface() + "." + m.member();
        if (m.member() == QStringLiteral("Inhibit") && m.interface() == QStringLiteral("org.freedesktop.portal.Inhibit")) {
            banderas << a.value(1).toUInt();
            const QString manija = QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/t%1").arg(++cuenta);
            vivas.insert(manija);
            return c.send(m.createReply(QVariant::fromValue(QDBusObjectPath(manija))));
        }
        if (m.member() == QStringLiteral("Close")) {
            vivas.erase(m.path());
            return c.send(m.createReply());
        }
        if (m.member() == QStringLiteral("Inhibit")) {  // the session manager's or the screen saver's
            const bool sesion = m.interface() == QStringLiteral("org.gnome.SessionManager");
            if (sesion) banderas << a.value(3).toUInt();
            vivas.insert(QString::number(++cuenta));
            return c.send(m.createReply(QVariant::fromValue(static_cast<uint>(cuenta))));
        }
        if (m.member() == QStringLiteral("Uninhibit") || m.member() == QStringLiteral("UnInhibit")) {
            vivas.erase(QString::number(a.value(0).toUInt()));
            return c.send(m.createReply());
        }
        if (m.member() == QStringLiteral("GetActive")) return c.send(m.createReply(false));
        return c.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), m.member()));
    }
    QStringList llamadas;
    QList<uint> banderas;  // the flags each Inhibit asked with
    std::set<QString> vivas;
    int cuenta = 0;
};

// The services named, each answered by its own stand-in, while it lives.
class InhibidoresDePrueba {
public:
    explicit InhibidoresDePrueba(bool conPortal = true, bool conSesion = true) {
        if (conPortal) servir(QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"), portal);
        if (conSesion) servir(QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"), sesion);
        servir(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"), salvapantallas);
    }
    ~InhibidoresDePrueba() {
        for (const auto& [servicio, ruta] : servidos) {
            conexion.unregisterObject(ruta, QDBusConnection::UnregisterTree);
            conexion.unregisterService(servicio);
        }
        QDBusConnection::disconnectFromBus(conexion.name());
    }
    InhibidoresDePrueba(const InhibidoresDePrueba&) = delete;
    InhibidoresDePrueba& operator=(const InhibidoresDePrueba&) = delete;

    bool listos() const { return listos_; }
    InhibidorDePrueba portal, sesion, salvapantallas;

private:
    void servir(const QString& servicio, const QString& ruta, InhibidorDePrueba& quien) {
        listos_ = conexion.registerService(servicio) && listos_;
        listos_ = conexion.registerVirtualObject(ruta, &quien, QDBusConnection::SubPath) && listos_;
        servidos.emplace_back(servicio, ruta);
    }
    QDBusConnection conexion =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("inhibidores-de-prueba"));
    std::vector<std::pair<QString, QString>> servidos;
    bool listos_ = true;
};

}  // namespace zunar::pruebas
