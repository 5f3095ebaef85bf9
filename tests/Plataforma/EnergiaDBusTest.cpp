// The D-Bus power side without a session bus: holds are handed out but hold nothing, the display
// counts as awake, and the audio service restart is the audio system's own reset. On a private
// session bus (dbus-run-session), the restart asks a stand-in systemd manager for the units.
#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>

#include <memory>
#include <optional>

#include "Plataforma/EnergiaDBus.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "apoyo/Esperas.h"
#include "apoyo/InhibidoresDePrueba.h"

namespace zunar::pruebas {
namespace {

TEST(EnergiaDBus, SinBusNadaSeSostieneYLaPantallaEstaDespierta) {
    EnergiaDBus energia;
    const auto a = energia.mantenerDespierto("Ecualizando el audio del sistema");
    const auto b = energia.mantenerDespierto("otra");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    energia.soltar(a);
    energia.soltar(a);  // twice: harmless
    EXPECT_FALSE(energia.pantallaDormida());
}

TEST(EnergiaDBus, ReiniciarElAudioEsElReinicioDelSistemaDeAudio) {
    EnergiaDBus energia;
    auto simulado = std::make_shared<SistemaDeAudioSimulado>();
    auto anterior = SistemaDeAudio::instalar(simulado);
    std::optional<bool> hecho;
    energia.reiniciarElAudio([&](bool h) { hecho = h; });
    EXPECT_EQ(hecho, true);
    SistemaDeAudio::instalar(anterior);
}

TEST(EnergiaDBus, SinBusSystemdNoReiniciaNada) {
    std::optional<bool> hecho;
    EnergiaDBus::reiniciarConSystemd(QDBusConnection(QStringLiteral("ninguna")), [&](bool h) { hecho = h; });
    EXPECT_EQ(hecho, false);
}

// The systemd user manager as the restart sees it: it notes each call and answers every unit with a
// job, except the one it does not know.
class SystemdDePrueba final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& mensaje, const QDBusConnection& conexion) override {
        const QList<QVariant> a = mensaje.arguments();
        llamadas << mensaje.interface() + "." + mensaje.member() + " " +
                        (a.size() == 2 ? a[0].toString() + " " + a[1].toString() : QStringLiteral("?"));
        if (!a.isEmpty() && a[0].toString() == desconocida)
            conexion.send(mensaje.createErrorReply(QStringLiteral("org.freedesktop.systemd1.NoSuchUnit"),
                                                   QStringLiteral("Unit not found.")));
        else
            conexion.send(mensaje.createReply(QVariant::fromValue(QDBusObjectPath("/org/freedesktop/systemd1/job/7"))));
        return true;
    }
    QStringList llamadas;
    QString desconocida;
};

class EnergiaDBusBus : public ::testing::Test {
protected:
    void SetUp() override {
        // Only on a private bus: a stand-in must never answer for the user's own systemd.
        if (qEnvironmentVariableIsEmpty("ZUNAR_BUS_DE_PRUEBA") || !QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "sin bus de sesión propio (dbus-run-session)";
        ASSERT_TRUE(conexion.registerService(QStringLiteral("org.freedesktop.systemd1")));
        ASSERT_TRUE(conexion.registerVirtualObject(QStringLiteral("/org/freedesktop/systemd1"), &systemd));
    }
    void TearDown() override {
        conexion.unregisterObject(QStringLiteral("/org/freedesktop/systemd1"));
        conexion.unregisterService(QStringLiteral("org.freedesktop.systemd1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("systemd-de-prueba"));
    }
    std::optional<bool> reiniciar() {
        std::optional<bool> hecho;
        EnergiaDBus::reiniciarConSystemd(QDBusConnection::sessionBus(), [&](bool h) { hecho = h; });
        EXPECT_FALSE(hecho.has_value());  // the answer comes later, never inside the call
        EXPECT_TRUE(esperarEventos([&] { return hecho.has_value(); }, std::chrono::seconds(20)));
        return hecho;
    }
    SystemdDePrueba systemd;
    QDBusConnection conexion =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("systemd-de-prueba"));
};

TEST_F(EnergiaDBusBus, ReiniciaLasTresUnidadesEnOrden) {
    EXPECT_EQ(reiniciar(), true);
    const QString r = QStringLiteral("org.freedesktop.systemd1.Manager.RestartUnit ");
    EXPECT_EQ(systemd.llamadas, (QStringList{r + "pipewire.service replace", r + "wireplumber.service replace",
                                             r + "pipewire-pulse.service replace"}));
}

TEST_F(EnergiaDBusBus, UnaUnidadDesconocidaDaFalsoYNoSigue) {
    systemd.desconocida = QStringLiteral("wireplumber.service");
    EXPECT_EQ(reiniciar(), false);
    EXPECT_EQ(systemd.llamadas.size(), 2);
}

// Holding the system awake asks the desktop's suspend inhibitor, never the screen saver's: the
// portal when there is one, else the session manager; letting go ends that hold, also when it
// comes before the answer.
TEST_F(EnergiaDBusBus, ElSuspensoDelDesktopSegunLoQueHay) {
    struct Caso {
        const char* nombre;
        bool conPortal;
        QString pide, suelta;
    };
    for (const Caso& c : {Caso{"portal", true, "org.freedesktop.portal.Inhibit.Inhibit", "org.freedesktop.portal.Request.Close"},
                          Caso{"sesión", false, "org.gnome.SessionManager.Inhibit", "org.gnome.SessionManager.Uninhibit"}}) {
        SCOPED_TRACE(c.nombre);
        InhibidoresDePrueba inhibidores(c.conPortal, true);
        ASSERT_TRUE(inhibidores.listos());
        InhibidorDePrueba& quien = c.conPortal ? inhibidores.portal : inhibidores.sesion;
        EnergiaDBus energia;
        const auto ficha = energia.mantenerDespierto("Ecualizando el audio del sistema");
        ASSERT_TRUE(esperarEventos([&] { return quien.vivas.size() == 1; }));
        EXPECT_EQ(quien.llamadas, QStringList{c.pide});
        EXPECT_EQ(quien.banderas, QList<uint>{4u});  // suspend, and only that
        energia.soltar(ficha);
        EXPECT_TRUE(esperarEventos([&] { return quien.vivas.empty(); }));
        EXPECT_EQ(quien.llamadas, (QStringList{c.pide, c.suelta}));
        // Let go before the answer came: the hold it got is ended as soon as it comes.
        energia.soltar(energia.mantenerDespierto("otra"));
        EXPECT_TRUE(esperarEventos([&] { return quien.llamadas.size() == 4; }));
        EXPECT_TRUE(esperarEventos([&] { return quien.vivas.empty(); }));
        EXPECT_FALSE(inhibidores.salvapantallas.llamadas.contains("org.freedesktop.ScreenSaver.Inhibit"));
        if (c.conPortal) {
            EXPECT_TRUE(inhibidores.sesion.llamadas.isEmpty());
        }
    }
}

}  // namespace
}  // namespace zunar::pruebas
