#include "Nucleo/Reproductores.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <atomic>
#include <memory>
#include <optional>

#include "Nucleo/ControlDeReproduccion.h"
#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/RelojManual.h"
#include "apoyo/Esperas.h"

namespace zunar::pruebas {
namespace {

using EstadoDeReproductor = Reproductores::Estado;

// An MPRIS player on a bus connection of its own: answers PlaybackStatus, counts the calls, and
// can refuse every call with AccessDenied.
class JugadorDePrueba : public QDBusVirtualObject {
public:
    JugadorDePrueba(const QString& sufijo, QString estado) : estado(std::move(estado)) {
        static int n = 0;
        conexion = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("jugador-%1").arg(++n)));
        nombre = QStringLiteral("org.mpris.MediaPlayer2.") + sufijo;
        conexion->registerVirtualObject(QStringLiteral("/org/mpris/MediaPlayer2"), this);
        conexion->registerService(nombre);
    }
    ~JugadorDePrueba() override {
        conexion->unregisterService(nombre);
        conexion->unregisterObject(QStringLiteral("/org/mpris/MediaPlayer2"));
        QDBusConnection::disconnectFromBus(conexion->name());
    }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
        if (negar) return c.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), "no"));
        const QString metodo = m.member();
        if (metodo == QStringLiteral("Get")) return c.send(m.createReply(QVariant::fromValue(QDBusVariant(estado))));
        if (metodo == QStringLiteral("PlayPause")) estado = estado == QStringLiteral("Playing") ? "Paused" : "Playing";
        if (metodo == QStringLiteral("Pause")) estado = QStringLiteral("Paused");
        if (metodo == QStringLiteral("Play")) estado = QStringLiteral("Playing");
        llamadas << metodo;
        return c.send(m.createReply());
    }

    std::unique_ptr<QDBusConnection> conexion;
    QString nombre;
    QString estado;
    bool negar = false;
    QStringList llamadas;
};

class ReproductoresBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "sin bus de sesión (dbus-run-session)";
        Reloj::usar(&reloj);
    }
    void TearDown() override { Reloj::usar(nullptr); }
    EstadoDeReproductor leer(const std::string& paquete) {
        std::optional<EstadoDeReproductor> e;
        Reproductores::estado(paquete, [&](EstadoDeReproductor x) { e = x; });
        EXPECT_TRUE(esperarEventos([&] { return e.has_value(); }, std::chrono::seconds(10)));
        return e.value_or(EstadoDeReproductor::sinSaber);
    }
    RelojManual reloj;
};

TEST(Reproductores, SoloLosConocidosTienenControl) {
    EXPECT_EQ(Reproductores::conocidos().size(), 6u);
    EXPECT_EQ(Reproductores::conocidos().at("org.videolan.vlc"), "VLC");
    EXPECT_EQ(Reproductores::nombreEnElBus("com.spotify.client"), "org.mpris.MediaPlayer2.spotify");
    EXPECT_EQ(Reproductores::nombreEnElBus("org.videolan.vlc"), "org.mpris.MediaPlayer2.vlc");
    EXPECT_EQ(Reproductores::nombreEnElBus("com.apple.Music"), std::nullopt);
    // Answers that need no bus come at once.
    std::optional<EstadoDeReproductor> e;
    Reproductores::estado("org.prueba.desconocida", [&](EstadoDeReproductor x) { e = x; });
    EXPECT_EQ(e, EstadoDeReproductor::sinSaber);
    Reproductores::alternar("org.prueba.desconocida", [&](EstadoDeReproductor x) { e = x; });
    EXPECT_EQ(e, EstadoDeReproductor::sinSaber);
    Reproductores::estado("com.apple.Music", [&](EstadoDeReproductor x) { e = x; });
    EXPECT_EQ(e, EstadoDeReproductor::cerrada);
}

TEST_F(ReproductoresBus, EstadosDelJugador) {
    EXPECT_EQ(leer("org.videolan.vlc"), EstadoDeReproductor::cerrada);
    JugadorDePrueba vlc(QStringLiteral("vlc"), QStringLiteral("Playing"));
    EXPECT_EQ(leer("org.videolan.vlc"), EstadoDeReproductor::sonando);
    for (const char* otro : {"Paused", "Stopped"}) {
        vlc.estado = QString::fromLatin1(otro);
        EXPECT_EQ(leer("org.videolan.vlc"), EstadoDeReproductor::enPausa) << otro;
    }
    vlc.negar = true;
    EXPECT_EQ(leer("org.videolan.vlc"), EstadoDeReproductor::sinPermiso);
}

TEST_F(ReproductoresBus, AlternarReleeElEstadoTrasCuatroDecimas) {
    JugadorDePrueba vlc(QStringLiteral("vlc"), QStringLiteral("Paused"));
    std::optional<EstadoDeReproductor> e;
    Reproductores::alternar("org.videolan.vlc", [&](EstadoDeReproductor x) { e = x; });
    ASSERT_TRUE(esperarEventos([&] { return vlc.llamadas.size() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(vlc.llamadas, QStringList{QStringLiteral("PlayPause")});
    esperarEventos([] { return false; }, std::chrono::milliseconds(50));
    reloj.avanzar(0.39);
    esperarEventos([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(e.has_value());
    reloj.avanzar(0.01);
    ASSERT_TRUE(esperarEventos([&] { return e.has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(*e, EstadoDeReproductor::sonando);

    // A refused call answers at once, without a second reading.
    vlc.negar = true;
    e.reset();
    Reproductores::alternar("org.videolan.vlc", [&](EstadoDeReproductor x) { e = x; });
    ASSERT_TRUE(esperarEventos([&] { return e.has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(*e, EstadoDeReproductor::sinPermiso);
}

TEST_F(ReproductoresBus, SoloSePausaElQueSuena) {
    JugadorDePrueba spotify(QStringLiteral("spotify"), QStringLiteral("Playing"));
    JugadorDePrueba vlc(QStringLiteral("vlc"), QStringLiteral("Paused"));
    std::atomic<bool> hecho{false};
    Reproductores::cola().encolar([&] {
        ControlDeReproduccion::alternarReproduccion();
        hecho = true;
    });
    ASSERT_TRUE(esperarEventos([&] { return hecho.load(); }, std::chrono::seconds(10)));
    EXPECT_EQ(spotify.llamadas, QStringList{QStringLiteral("Pause")});
    EXPECT_TRUE(vlc.llamadas.isEmpty());
    EXPECT_EQ(spotify.estado, QStringLiteral("Paused"));
}

}  // namespace
}  // namespace zunar::pruebas
