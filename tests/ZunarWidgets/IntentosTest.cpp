// The four intents: the exact request each writes, from the buttons and from the command line,
// and the signal on a private session bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QObject>
#include <QProcess>

#include <filesystem>
#include <functional>
#include <limits>
#include <vector>
#include <sstream>

#include "Compartido/GrupoDeApps.h"
#include "Plataforma/Rutas.h"
#include "ZunarWidgets/Intentos.h"
#include "ZunarWidgets/ProgramaDeWidgets.h"
#include "apoyo/CarpetaDelGrupo.h"
#include "apoyo/ContadorDeSenales.h"
#include "apoyo/Esperas.h"
#include "apoyo/RutasDePrueba.h"

namespace zunar::pruebas {
namespace {

namespace fs = std::filesystem;

// Gives each test a prepared group folder and reads back the request written there. The bus tests
// below build on it.
class IntentosPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here is fatal in SetUp, so the test body does not run against a folder that
        // was not prepared.
        ASSERT_TRUE(grupo.preparar());
        carpeta = grupo.ruta();
    }
    std::string peticion() const { return grupo.leerPeticion(); }
    CarpetaDelGrupo grupo;
    fs::path carpeta;
};

// The four intents run one after another on the same folder, and each read must give the last
// request alone: a new one replaces the earlier one and is not appended to it.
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
    // The folder's path now leads to another directory through a symbolic link. Had the intent
    // followed it, the request would turn up in otra.
    fs::create_directory_symlink(otra, carpeta);
    PonerPerfil{"voz"}.perform();
    EXPECT_TRUE(fs::is_empty(otra));
    // Removes the link itself, not the directory it points to, which goes in the next step.
    fs::remove(carpeta);
    fs::remove_all(otra);
}

TEST_F(IntentosPrueba, LaLineaDeOrdenes) {
    struct Caso {
        QStringList argumentos;
        int codigo;
        const char* escrito;  // empty: nothing
    };
    // Besides the good calls, these cover a level that is not a number, a missing argument, a
    // switch that is neither true nor false, an argument too many, an unknown intent and no
    // intent. The two long names fill the cap by themselves, so the JSON around them takes the
    // request past it.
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
        // A request that could not be sent (a level that does not encode) or would not be read (over
        // the request cap): nothing, and a malformed call.
        {{"PonerVolumen", "x", "inf"}, 2, ""},
        {{"PonerVolumen", "x", "nan"}, 2, ""},
        {{"PonerPerfil", QString(static_cast<int>(GrupoDeApps::kTopeDePeticion), QLatin1Char('p'))}, 2, ""},
        {{"SilenciarApp", QString(static_cast<int>(GrupoDeApps::kTopeDePeticion), QLatin1Char('p')), "true"}, 2, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        std::error_code ec;
        // Without this, a rejected call would find the request of the case before it, and the
        // check for an empty one would fail.
        fs::remove(carpeta / GrupoDeApps::kPeticion, ec);
        std::ostringstream errores;
        EXPECT_EQ(ProgramaDeWidgets::intentoDeLinea(c.argumentos, errores), c.codigo);
        EXPECT_EQ(peticion(), c.escrito);
        // Something is written to the error stream exactly when the call is rejected; a good call
        // stays silent.
        EXPECT_EQ(errores.str().empty(), c.codigo == 0);
        if (c.codigo == 2) {
            // Searching backwards from position 0 can match at the very start alone, so this asks
            // whether the text begins with the usage line.
            EXPECT_EQ(errores.str().rfind("uso: ZunarWidgets", 0), 0u);
        }
    }
}

// ---- On a session bus of their own ------------------------------------------------------------------

}  // namespace

namespace {


// Runs the signal test only where the environment variable announces a bus for tests. The check
// comes before the base SetUp, so a skipped test prepares no folder.
class ZunarWidgetsBus : public IntentosPrueba {
protected:
    void SetUp() override {
        if (!std::getenv("ZUNAR_BUS_DE_PRUEBA")) GTEST_SKIP() << "solo bajo dbus-run-session";
        IntentosPrueba::SetUp();
    }
};

TEST_F(ZunarWidgetsBus, CadaPeticionSeSenalaUnaVez) {
    // A named connection of its own stands for the listening program, apart from whichever one the
    // intents send on.
    const auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("programa-principal"));
    ASSERT_TRUE(bus.isConnected());
    {
        // The counter lives in this inner scope so that it is gone before its connection is
        // dropped by name at the end.
        ContadorDeSenales oido(bus, GrupoDeApps::kSenalDePeticion);
        // A running total, never reset: four intents and then five runs of the program bring it to
        // 9. Each wait asks for the exact total, so a signal sent twice upsets a later wait or the
        // last check.
        int esperadas = 0;
        for (const auto& intento : std::vector<std::function<void()>>{
                 [] { PonerPerfil{"musica"}.perform(); }, [] { AlternarEncendido{}.perform(); },
                 [] { SilenciarApp{"org.videolan.vlc", false}.perform(); },
                 [] { PonerVolumen{"com.spotify.client", 0.3}.perform(); }}) {
            intento();
            ++esperadas;
            EXPECT_TRUE(esperarEventos([&] { return oido.veces == esperadas; }));
        }
        // The same from the program's command line: it exits at once, and the signal still goes out.
        for (int vez = 0; vez < 5; ++vez) {
            QProcess intento;
            intento.start(QString::fromUtf8(ZUNAR_EJECUTABLE_DE_WIDGETS),
                          {QStringLiteral("--intento"), QStringLiteral("AlternarEncendido")});
            // The limit is ten seconds times the wait factor, and the exit code is read once the
            // process has ended.
            ASSERT_TRUE(intento.waitForFinished(10000 * factorDeEspera()));
            ASSERT_EQ(intento.exitCode(), 0);
            ++esperadas;
            EXPECT_TRUE(esperarEventos([&] { return oido.veces == esperadas; })) << "vez " << vez;
        }
        // A level that does not encode sends nothing either.
        PonerVolumen{"x", std::numeric_limits<double>::infinity()}.perform();
        // The condition never holds, so the wait lasts its full 300 ms and gives an unwanted
        // signal time to arrive. Compared at once, the count would match even if one were on its
        // way.
        esperarEventos([] { return false; }, std::chrono::milliseconds(300));
        EXPECT_EQ(oido.veces, esperadas);
    }
    // Qt keeps a named connection in its own list until it is dropped by that name.
    QDBusConnection::disconnectFromBus(QStringLiteral("programa-principal"));
}

}  // namespace
}  // namespace zunar::pruebas

