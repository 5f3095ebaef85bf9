// The four intents: the exact request each writes, from the buttons and from the command line,
// and the signal on a private session bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QObject>

#include <filesystem>
#include <functional>
#include <limits>
#include <vector>
#include <sstream>

#include "Compartido/GrupoDeApps.h"
#include "Plataforma/Rutas.h"
#include "IntentosTest.h"
#include "ZunarWidgets/Intentos.h"
#include "ZunarWidgets/ProgramaDeWidgets.h"
#include "apoyo/Esperas.h"

namespace zunar::pruebas {
namespace {

namespace fs = std::filesystem;

class IntentosPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = Rutas::datos() / GrupoDeApps::id();
        std::error_code ec;
        fs::remove_all(carpeta, ec);
        ASSERT_TRUE(GrupoDeApps::contenedor().has_value());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }
    std::string peticion() const { return leerArchivo(carpeta / GrupoDeApps::kPeticion); }
    fs::path carpeta;
};

TEST_F(IntentosPrueba, CadaIntentoEscribeSuPeticion) {
    PonerPerfil{"musica"}.perform();
    EXPECT_EQ(peticion(), R"({"ponerPerfil":{"_0":"musica"}})");
    AlternarEncendido{}.perform();
    EXPECT_EQ(peticion(), R"({"alternarEncendido":{}})");
    SilenciarApp{"org.videolan.vlc", false}.perform();
    EXPECT_EQ(peticion(), R"({"silenciar":{"app":"org.videolan.vlc","si":false}})");
    PonerVolumen{"com.spotify.client", 0.3}.perform();
    EXPECT_EQ(peticion(), R"({"volumen":{"app":"com.spotify.client","nivel":0.3}})");
    // Without the private folder the intent returns all the same, writing nothing.
    fs::remove_all(carpeta);
    const fs::path otra = carpeta.parent_path() / "otra-carpeta";
    fs::create_directory(otra);
    fs::create_directory_symlink(otra, carpeta);
    PonerPerfil{"voz"}.perform();
    EXPECT_TRUE(fs::is_empty(otra));
    fs::remove(carpeta);
    fs::remove_all(otra);
}

TEST_F(IntentosPrueba, LaLineaDeOrdenes) {
    struct Caso {
        QStringList argumentos;
        int codigo;
        const char* escrito;  // empty: nothing
    };
    const Caso casos[] = {
        {{"PonerPerfil", "musica"}, 0, R"({"ponerPerfil":{"_0":"musica"}})"},
        {{"PonerVolumen", "com.spotify.client", "0.3"}, 0, R"({"volumen":{"app":"com.spotify.client","nivel":0.3}})"},
        {{"SilenciarApp", "org.videolan.vlc", "true"}, 0, R"({"silenciar":{"app":"org.videolan.vlc","si":true}})"},
        {{"AlternarEncendido"}, 0, R"({"alternarEncendido":{}})"},
        {{"PonerVolumen", "x", "abc"}, 2, ""},
        {{"PonerVolumen", "x"}, 2, ""},
        {{"SilenciarApp", "x", "si"}, 2, ""},
        {{"AlternarEncendido", "ya"}, 2, ""},
        {{"Borrar", "todo"}, 2, ""},
        {{}, 2, ""},
        {{"PonerVolumen", "x", "inf"}, 0, ""},  // a level that does not encode: nothing, not an error
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        std::error_code ec;
        fs::remove(carpeta / GrupoDeApps::kPeticion, ec);
        std::ostringstream errores;
        EXPECT_EQ(ProgramaDeWidgets::intentoDeLinea(c.argumentos, errores), c.codigo);
        EXPECT_EQ(peticion(), c.escrito);
        EXPECT_EQ(errores.str().empty(), c.codigo == 0);
        if (c.codigo == 2) {
            EXPECT_EQ(errores.str().rfind("uso: ZunarWidgets", 0), 0u);
        }
    }
}

// ---- On a session bus of their own ------------------------------------------------------------------

}  // namespace

namespace {


class ZunarWidgetsBus : public IntentosPrueba {
protected:
    void SetUp() override {
        if (!std::getenv("ZUNAR_BUS_DE_PRUEBA")) GTEST_SKIP() << "solo bajo dbus-run-session";
        IntentosPrueba::SetUp();
    }
};

TEST_F(ZunarWidgetsBus, CadaPeticionSeSenalaUnaVez) {
    const auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("programa-principal"));
    ASSERT_TRUE(bus.isConnected());
    {
        ContadorDePeticiones oido(bus);
        int esperadas = 0;
        for (const auto& intento : std::vector<std::function<void()>>{
                 [] { PonerPerfil{"musica"}.perform(); }, [] { AlternarEncendido{}.perform(); },
                 [] { SilenciarApp{"org.videolan.vlc", false}.perform(); },
                 [] { PonerVolumen{"com.spotify.client", 0.3}.perform(); }}) {
            intento();
            ++esperadas;
            EXPECT_TRUE(esperarEventos([&] { return oido.senales == esperadas; }));
        }
        // A level that does not encode sends nothing either.
        PonerVolumen{"x", std::numeric_limits<double>::infinity()}.perform();
        esperarEventos([] { return false; }, std::chrono::milliseconds(300));
        EXPECT_EQ(oido.senales, 4);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("programa-principal"));
}

}  // namespace
}  // namespace zunar::pruebas

