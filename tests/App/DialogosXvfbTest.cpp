// The full-window dialogs in the built program on a private X server, pressed with real pointer
// events: the crash-report and usage-count consents at start, the stuck audio service, the
// refused capture permission, and the first-start steps and microphone request opened through
// ZUNAR_DIALOGO.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Dialogos/VistaDeDialogo.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/CapturaX.h"
#include "apoyo/ClicConEfecto.h"
#include "apoyo/DisposicionQuieta.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/Retrato.h"
#include "apoyo/VentanaQuieta.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

// Where the named controls of a dialog sit in a fresh main window, laid out here the way the
// program lays it out; with `detalle` the dialog's link is pressed first.
std::map<std::string, QPoint> lugaresEnElDialogo(Dialogo::Cual cual, bool detalle = false) {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    std::map<std::string, QPoint> lugares;
    if (!ventana) return lugares;
    ventana->resize(Ventanas::kPrincipal);
    facade->fijarDialogo(cual);
    pruebas::esperarDisposicionQuieta();
    if (detalle) {
        if (QWidget* enlace = ventana->findChild<QWidget*>(QStringLiteral("enlace")))
            QTest::mouseClick(enlace, Qt::LeftButton, {}, QPoint(2, 2));
        pruebas::esperarDisposicionQuieta();
    }
    for (const char* nombre : {"enlace", "copiar", "cerrar", "siguiente", "reiniciar", "no", "si", "dialogo",
                               "interruptor"})
        for (QWidget* w : ventana->findChildren<QWidget*>(QString::fromLatin1(nombre)))
            if (w->isVisible()) lugares[nombre] = w->mapTo(ventana, w->rect().center());
    ventana->close();
    facade->fijarDialogo(std::nullopt);
    return lugares;
}

// The window's left edge, outside the card: darker while the dialog's backdrop covers it.
double luzDelBorde(const QImage& foto) {
    double suma = 0;
    int n = 0;
    for (int y = foto.height() / 4; y < foto.height() * 3 / 4; y += 4)
        for (int col = 4; col < 60; col += 4) {
            suma += QColor(foto.pixel(col, y)).lightnessF();
            ++n;
        }
    return n > 0 ? suma / n : 0;
}

class DialogosXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString falta = pruebas::faltaParaElPuntero(x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
        std::error_code e;
        std::filesystem::remove_all(Informes::carpeta(), e);
    }
    void TearDown() override { qunsetenv("ZUNAR_MUNDO"); }

    // A world of one output and one player, with `extra` merged into it.
    void mundo(const std::string& extra) {
        const std::string ruta = carpeta.filePath(QStringLiteral("mundo.json")).toStdString();
        std::ofstream(ruta) << R"({"aparatos": [{"uid": "bocinas", "nombre": "Bocinas", "salidas": 2}],
            "procesos": [{"pid": 501, "paquete": "org.ejemplo.musica", "nombre": "Música", "aplicacion": true,
                          "senal": {"tipo": "seno", "frecuencia": 440, "nivel": -20}, "reproduciendo": true}],)"
                            << extra << "}";
        qputenv("ZUNAR_MUNDO", QByteArray::fromStdString(ruta));
    }
    // The main window once it is the program's only one, placed.
    std::optional<QRect> ventana() {
        return pruebas::ventanaQuieta(
            [&] {
                const QList<QRect> v = x.ventanas(QStringLiteral("Zunar"));
                return v.size() == 1 ? v[0] : QRect();
            },
            std::chrono::seconds(30));
    }
    // The program started with `dialogo` over its main window: the window placed, the dialog (its
    // trace starts with `abierto`) shown and the engine running.
    std::optional<QRect> abrirEnElDialogo(ProgramaEnX& zunar, const char* dialogo, const QString& abierto) {
        qputenv("ZUNAR_DIALOGO", dialogo);
        const bool lanzado = zunar.lanzar({QStringLiteral("--ventana")});
        qunsetenv("ZUNAR_DIALOGO");
        if (!lanzado) {
            ADD_FAILURE() << "Zunar no arrancó";
            return std::nullopt;
        }
        const auto v = ventana();
        const auto hay = [&](const QString& texto, int segundos) {
            return esperarEventos([&] { return zunar.leer().contains(texto); }, std::chrono::seconds(segundos));
        };
        if (!v || !hay(abierto, 15) || !hay(QStringLiteral("motor encendido"), 30)) {
            ADD_FAILURE() << zunar.leer().toStdString();
            return std::nullopt;
        }
        return v;
    }
    bool clic(const QRect& ventana, QPoint donde) {
        const QPoint p = ventana.topLeft() + donde;
        return x.correr(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()),
                                                    QString::number(p.y()), QStringLiteral("sleep"),
                                                    QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1")});
    }
    // The window's picture once two looks 300 ms apart agree (a loaded program paints a dialog a few
    // turns after it has traced it); the last look past the guard.
    QImage quieta(const QRect& ventana) {
        QImage antes, ahora;
        esperarEventos(
            [&] {
                antes = ahora;
                esperarEventos([] { return false; }, std::chrono::milliseconds(300));
                ahora = pruebas::capturarX(x.nombre, ventana);
                return !ahora.isNull() && ahora == antes;
            },
            std::chrono::seconds(10));
        return ahora;
    }
    // A button of the dialog over `ventana` pressed until `efecto` comes, pressed again only while
    // the dialog still shows (its backdrop keeps the window's edge as dark as `atenuada`): once it
    // has gone the press was taken, and one more would land on the window under it.
    template <class Efecto>
    bool pulsar(const QRect& ventana, QPoint boton, double atenuada, Efecto efecto) {
        return pruebas::clicMientrasSigue([&] { return clic(ventana, boton); },
                                          [&] {
                                              const QImage foto = pruebas::capturarX(x.nombre, ventana);
                                              return !foto.isNull() && luzDelBorde(foto) <= atenuada + 0.02;
                                          },
                                          efecto);
    }
    static int veces(const QString& texto, const QString& trozo) { return static_cast<int>(texto.count(trozo)); }
    static std::optional<bool> clave(const ProgramaEnX& programa, const char* nombre) {
        return Preferencias(programa.archivoDeAjustes()).booleano(nombre);
    }

    ServidorX x;
    QTemporaryDir carpeta;
};

const QString kInformes = QStringLiteral("diálogo «Zunar se cerró solo»");
const QString kPresencia = QStringLiteral("diálogo «¿Contamos este equipo?»");

TEST_F(DialogosXvfb, UnFalloAnteriorPideLosInformesUnaSolaVez) {
    const auto lugares = lugaresEnElDialogo(Dialogo::Cual::informes);
    ASSERT_TRUE(lugares.count("no"));
    std::filesystem::create_directories(Informes::rutaDelUltimoFallo().parent_path());
    std::ofstream(Informes::rutaDelUltimoFallo()) << "señal 11\n";
    {
        ProgramaEnX zunar(x);
        const auto v = zunar.abrir({QStringLiteral("--ventana")});
        ASSERT_TRUE(v.has_value()) << zunar.leer().toStdString();
        ASSERT_TRUE(esperarEventos([&] { return zunar.leer().contains(kInformes); }, std::chrono::seconds(15)))
            << zunar.leer().toStdString();
        const double atenuada = luzDelBorde(quieta(*v));
        EXPECT_TRUE(pulsar(*v, lugares.at("no"), atenuada,
                           [&] { return clave(zunar, Informes::clavePreguntado).has_value(); }));
        EXPECT_EQ(clave(zunar, Informes::clavePreguntado), true);
        EXPECT_EQ(clave(zunar, Informes::claveActivo), false);
        // The program stores the answer before it deletes the reports: waited for, not read at once.
        EXPECT_TRUE(
            esperarEventos([] { return std::filesystem::is_empty(Informes::carpeta()); }, std::chrono::seconds(10)))
            << [] {
                   std::string quedan;
                   for (const auto& e : std::filesystem::directory_iterator(Informes::carpeta()))
                       quedan += e.path().filename().string() + ' ';
                   return quedan;
               }();
        ASSERT_TRUE(zunar.terminar());
        // The next start shows no dialog: the answer was kept.
        ProgramaEnX otra(x);
        std::filesystem::create_directories(otra.archivoDeAjustes().parent_path());
        std::filesystem::copy_file(zunar.archivoDeAjustes(), otra.archivoDeAjustes(),
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(otra.abrir({QStringLiteral("--ventana")}).has_value());
        EXPECT_FALSE(esperarEventos([&] { return otra.leer().contains(QStringLiteral("diálogo «")); },
                                    std::chrono::seconds(6)))
            << otra.leer().toStdString();
    }
}

// Engine events alone (no crash report): the same dialog, with a title that says what happened.
TEST_F(DialogosXvfb, SoloSucesosDelMotorNoDicenQueSeCerro) {
    const auto lugares = lugaresEnElDialogo(Dialogo::Cual::informes);
    ASSERT_TRUE(lugares.count("no"));
    std::filesystem::remove(Informes::rutaDelUltimoFallo());
    Informes::anotar("el motor no encendió", {{"falla", "sin arranque"}});
    ProgramaEnX zunar(x);
    const auto v = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(v.has_value()) << zunar.leer().toStdString();
    const QString audio = QStringLiteral("diálogo «Zunar tuvo problemas con el audio»");
    ASSERT_TRUE(esperarEventos([&] { return zunar.leer().contains(audio); }, std::chrono::seconds(15)))
        << zunar.leer().toStdString();
    EXPECT_FALSE(zunar.leer().contains(kInformes));
    const double atenuada = luzDelBorde(quieta(*v));
    EXPECT_TRUE(pulsar(*v, lugares.at("no"), atenuada, [&] { return clave(zunar, Informes::clavePreguntado).has_value(); }));
    EXPECT_EQ(clave(zunar, Informes::claveActivo), false);
}

TEST_F(DialogosXvfb, TresDiasPreguntanPorLaPresencia) {
    const auto lugares = lugaresEnElDialogo(Dialogo::Cual::presencia);
    ASSERT_TRUE(lugares.count("si"));
    ProgramaEnX zunar(x);
    std::filesystem::create_directories(zunar.archivoDeAjustes().parent_path());
    Preferencias(zunar.archivoDeAjustes()).fijarEntero("zunar.presencia.dias", 3);
    const auto v = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(v.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(esperarEventos([&] { return zunar.leer().contains(kPresencia); }, std::chrono::seconds(15)))
        << zunar.leer().toStdString();
    const double atenuada = luzDelBorde(quieta(*v));
    EXPECT_TRUE(
        pulsar(*v, lugares.at("si"), atenuada, [&] { return clave(zunar, "zunar.presencia.preguntado").has_value(); }));
    EXPECT_EQ(clave(zunar, "zunar.presencia.preguntado"), true);
    EXPECT_EQ(clave(zunar, "zunar.presencia.activo"), true);
}

TEST_F(DialogosXvfb, ConUnFalloYTresDiasSoloLosInformes) {
    std::filesystem::create_directories(Informes::rutaDelUltimoFallo().parent_path());
    std::ofstream(Informes::rutaDelUltimoFallo()) << "señal 11\n";
    ProgramaEnX zunar(x);
    std::filesystem::create_directories(zunar.archivoDeAjustes().parent_path());
    Preferencias(zunar.archivoDeAjustes()).fijarEntero("zunar.presencia.dias", 3);
    ASSERT_TRUE(zunar.abrir({QStringLiteral("--ventana")}).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(esperarEventos([&] { return zunar.leer().contains(kInformes); }, std::chrono::seconds(15)));
    EXPECT_FALSE(esperarEventos([&] { return zunar.leer().contains(kPresencia); }, std::chrono::seconds(3)));
}

TEST_F(DialogosXvfb, ElAudioTrabadoSeReiniciaDesdeElDialogo) {
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) GTEST_SKIP() << "sin xclip";
    const auto cerrado = lugaresEnElDialogo(Dialogo::Cual::audioTrabado);
    const auto abierto = lugaresEnElDialogo(Dialogo::Cual::audioTrabado, true);
    ASSERT_TRUE(cerrado.count("enlace") && abierto.count("copiar") && abierto.count("reiniciar"));
    mundo(R"("colgadas": ["arrancar"])");
    ProgramaEnX zunar(x);
    ASSERT_TRUE(zunar.lanzar({QStringLiteral("--ventana")}));
    const auto v = ventana();
    ASSERT_TRUE(v.has_value()) << zunar.leer().toStdString();
    const QString trabado = QStringLiteral("diálogo «El audio del sistema se quedó trabado»");
    ASSERT_TRUE(esperarEventos([&] { return zunar.leer().contains(trabado); }, std::chrono::seconds(20)))
        << zunar.leer().toStdString();
    const double atenuada = luzDelBorde(quieta(*v));
    // The link shows and hides the detail: pressed once.
    ASSERT_TRUE(clic(*v, cerrado.at("enlace")));
    // The clipboard holds the command once "Copiar" was pressed (pressed again, while the dialog
    // shows, if the first press came before the detail showed).
    auto portapapeles = [&] {
        QProcess xclip;
        xclip.setProcessEnvironment(x.entorno());
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        xclip.waitForFinished(5000);
        return QString::fromUtf8(xclip.readAllStandardOutput());
    };
    const QString comando = QStringLiteral("systemctl --user restart pipewire wireplumber pipewire-pulse");
    pulsar(*v, abierto.at("copiar"), atenuada, [&] { return portapapeles() == comando; });
    EXPECT_EQ(portapapeles(), comando);
    ASSERT_TRUE(clic(*v, abierto.at("reiniciar")));
    ASSERT_TRUE(esperarEventos([&] { return zunar.leer().contains(QStringLiteral("motor encendido")); },
                               std::chrono::seconds(15)))
        << zunar.leer().toStdString();
}

TEST_F(DialogosXvfb, SinPermisoElDialogoVuelveTrasReintentar) {
    const auto lugares = lugaresEnElDialogo(Dialogo::Cual::permisoNegado);
    ASSERT_TRUE(lugares.count("siguiente"));
    mundo(R"("permisos": {"captura": "negado"})");
    ProgramaEnX zunar(x);
    ASSERT_TRUE(zunar.lanzar({QStringLiteral("--ventana")}));
    const auto v = ventana();
    ASSERT_TRUE(v.has_value()) << zunar.leer().toStdString();
    const QString negado = QStringLiteral("diálogo «Zunar no tiene permiso para oír el audio»");
    ASSERT_TRUE(esperarEventos([&] { return zunar.leer().contains(negado); }, std::chrono::seconds(10)))
        << zunar.leer().toStdString();
    const double atenuada = luzDelBorde(quieta(*v));
    pulsar(*v, lugares.at("siguiente"), atenuada, [&] { return veces(zunar.leer(), negado) >= 2; });
    EXPECT_GE(veces(zunar.leer(), negado), 2) << zunar.leer().toStdString();
}

// ---- The first-start steps and the microphone request ---------------------------------------

const char* const kConcedido = R"("permisos": {"captura": "concedido", "microfono": "concedido"})";

void guardar(const QImage& imagen, const QString& nombre) {
    QDir().mkpath(pruebas::carpetaDeRetratos());
    imagen.save(pruebas::carpetaDeRetratos() + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

struct Paso {
    const char* nombre;        // the test's name
    const char* dialogo;       // ZUNAR_DIALOGO
    Dialogo::Cual cual;
    const char* boton;         // "cerrar" or "siguiente"
    const char* mundo;         // merged into the world file
    const char* rastro;        // the trace line the press leads to; none: the dialog only closes
};

class PasosXvfb : public DialogosXvfb, public ::testing::WithParamInterface<Paso> {};

TEST_P(PasosXvfb, CadaBotonHaceLoQueDice) {
    const Paso& paso = GetParam();
    const auto lugares = lugaresEnElDialogo(paso.cual);
    ASSERT_TRUE(lugares.count(paso.boton) && lugares.count("dialogo"));
    // The card sits in the middle of the window.
    EXPECT_NEAR(lugares.at("dialogo").x(), Ventanas::kPrincipal.width() / 2.0, 1);
    EXPECT_NEAR(lugares.at("dialogo").y(), Ventanas::kPrincipal.height() / 2.0, 1);
    mundo(paso.mundo);
    ProgramaEnX zunar(x);
    const auto v =
        abrirEnElDialogo(zunar, paso.dialogo,
                         QStringLiteral("diálogo «") + VistaDeDialogo::modelo(paso.cual).titulo + QStringLiteral("»"));
    ASSERT_TRUE(v.has_value());
    const QImage conDialogo = quieta(*v);
    guardar(conDialogo, QStringLiteral("xvfb-dialogo-") + QString::fromLatin1(paso.dialogo));
    const double atenuada = luzDelBorde(conDialogo);
    const QString rastro = QString::fromUtf8(paso.rastro);
    const auto hecho = [&] {
        if (!rastro.isEmpty()) return zunar.leer().contains(rastro);
        const QImage foto = pruebas::capturarX(x.nombre, *v);
        return !foto.isNull() && luzDelBorde(foto) > atenuada + 0.02;
    };
    pulsar(*v, lugares.at(paso.boton), atenuada, hecho);
    EXPECT_TRUE(hecho()) << zunar.leer().toStdString();
    guardar(pruebas::capturarX(x.nombre, *v), QStringLiteral("xvfb-dialogo-") + QString::fromLatin1(paso.nombre));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogos, PasosXvfb,
    ::testing::Values(
        Paso{"audioAhoraNo", "permisoDeAudio", Dialogo::Cual::permisoDeAudio, "cerrar", kConcedido, ""},
        Paso{"audioDarPermiso", "permisoDeAudio", Dialogo::Cual::permisoDeAudio, "siguiente", kConcedido, ""},
        Paso{"solaAtras", "seCambiaSolo", Dialogo::Cual::seCambiaSolo, "cerrar", kConcedido, ""},
        Paso{"solaSiguiente", "seCambiaSolo", Dialogo::Cual::seCambiaSolo, "siguiente", kConcedido, ""},
        Paso{"yaEstaMedir", "yaEsta", Dialogo::Cual::yaEsta, "siguiente", kConcedido, ""},
        Paso{"yaEstaEmpezar", "yaEsta", Dialogo::Cual::yaEsta, "cerrar", kConcedido, ""},
        Paso{"microfonoCancelar", "permisoDeMicrofono", Dialogo::Cual::permisoDeMicrofono, "cerrar", kConcedido, ""},
        Paso{"microfonoPermitido", "permisoDeMicrofono", Dialogo::Cual::permisoDeMicrofono, "siguiente",
             R"("permisos": {"microfono": "sinDecidir", "microfonoAlPedir": "concedido"})", "ventana: pestaña Autoajuste"},
        Paso{"microfonoNegado", "permisoDeMicrofono", Dialogo::Cual::permisoDeMicrofono, "siguiente",
             R"("permisos": {"microfono": "sinDecidir", "microfonoAlPedir": "negado"})",
             "diálogo «Zunar no tiene permiso para oír el audio»"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The switches of the two steps, pressed in the running program: automatic changes go off and on
// with one stored value each; the login entry is written.
TEST_F(DialogosXvfb, LosInterruptoresDeLosPasosGuardanLoSuyo) {
    for (const auto cual : {Dialogo::Cual::seCambiaSolo, Dialogo::Cual::yaEsta}) {
        const bool solo = cual == Dialogo::Cual::seCambiaSolo;
        SCOPED_TRACE(solo ? "seCambiaSolo" : "yaEsta");
        const auto lugares = lugaresEnElDialogo(cual);
        ASSERT_TRUE(lugares.count("interruptor"));
        mundo(kConcedido);
        ProgramaEnX zunar(x);
        const auto v = abrirEnElDialogo(zunar, solo ? "seCambiaSolo" : "yaEsta", QStringLiteral("diálogo «"));
        ASSERT_TRUE(v.has_value());
        const std::filesystem::path entrada =
            zunar.archivoDeAjustes().parent_path().parent_path() / "autostart" / "zunar.desktop";
        // Read from the file as it stands, while the program runs.
        const auto automatico = [&]() -> std::optional<bool> {
            std::ifstream archivo(zunar.archivoDeAjustes());
            const std::string texto((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
            const auto m = QRegularExpression(QStringLiteral(R"(cambioAutomatico\\?"\s*:\s*(true|false))"))
                               .match(QString::fromStdString(texto));
            if (!m.hasMatch()) return std::nullopt;
            return m.captured(1) == QStringLiteral("true");
        };
        const auto hecho = [&](bool encendido) {
            return solo ? automatico() == encendido : std::filesystem::exists(entrada) == encendido;
        };
        // Off, then on again: each press is one stored change. A switch: each press is sent once
        // (a second would turn it back), once the dialog is drawn.
        quieta(*v);
        for (const bool encendido : solo ? std::vector<bool>{false, true} : std::vector<bool>{true}) {
            EXPECT_TRUE(pruebas::clicSinRepetir([&] { return clic(*v, lugares.at("interruptor")); },
                                                [&] { return hecho(encendido); }))
                << encendido;
        }
        guardar(pruebas::capturarX(x.nombre, *v),
                QStringLiteral("xvfb-dialogo-interruptor-") + QString::fromLatin1(solo ? "seCambiaSolo" : "yaEsta"));
    }
}

}  // namespace
}  // namespace zunar
