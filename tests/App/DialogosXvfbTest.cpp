// The full-window dialogs in the built program on a private X server, pressed with real pointer
// events: the crash-report and usage-count consents at start, the stuck audio service and the
// refused capture permission.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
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
    esperarEventos([] { return false; }, std::chrono::milliseconds(300));  // layouts settle on posted events
    if (detalle) {
        if (QWidget* enlace = ventana->findChild<QWidget*>(QStringLiteral("enlace")))
            QTest::mouseClick(enlace, Qt::LeftButton, {}, QPoint(2, 2));
        esperarEventos([] { return false; }, std::chrono::milliseconds(300));
    }
    for (const char* nombre : {"enlace", "copiar", "cerrar", "siguiente", "reiniciar", "no", "si"})
        for (QWidget* w : ventana->findChildren<QWidget*>(QString::fromLatin1(nombre)))
            if (w->isVisible()) lugares[nombre] = w->mapTo(ventana, w->rect().center());
    ventana->close();
    facade->fijarDialogo(std::nullopt);
    return lugares;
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
        QList<QRect> v;
        if (!esperarEventos([&] { return (v = x.ventanas(QStringLiteral("Zunar"))).size() == 1; },
                            std::chrono::seconds(30)))
            return std::nullopt;
        esperarEventos([] { return false; }, std::chrono::milliseconds(500));
        return x.ventanas(QStringLiteral("Zunar")).value(0);
    }
    bool clic(const QRect& ventana, QPoint donde) {
        const QPoint p = ventana.topLeft() + donde;
        return x.correr(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()),
                                                    QString::number(p.y()), QStringLiteral("sleep"),
                                                    QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1")});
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
        for (int intento = 0; intento < 5 && !clave(zunar, Informes::clavePreguntado); ++intento) {
            EXPECT_TRUE(clic(*v, lugares.at("no")));
            esperarEventos([&] { return clave(zunar, Informes::clavePreguntado).has_value(); }, std::chrono::seconds(3));
        }
        EXPECT_EQ(clave(zunar, Informes::clavePreguntado), true);
        EXPECT_EQ(clave(zunar, Informes::claveActivo), false);
        EXPECT_TRUE(std::filesystem::is_empty(Informes::carpeta()));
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
    for (int intento = 0; intento < 5 && !clave(zunar, "zunar.presencia.preguntado"); ++intento) {
        EXPECT_TRUE(clic(*v, lugares.at("si")));
        esperarEventos([&] { return clave(zunar, "zunar.presencia.preguntado").has_value(); }, std::chrono::seconds(3));
    }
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
    ASSERT_TRUE(clic(*v, cerrado.at("enlace")));
    // The clipboard holds the command once "Copiar" was pressed (pressed again if the first press
    // came before the detail showed).
    auto portapapeles = [&] {
        QProcess xclip;
        xclip.setProcessEnvironment(x.entorno());
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        xclip.waitForFinished(5000);
        return QString::fromUtf8(xclip.readAllStandardOutput());
    };
    const QString comando = QStringLiteral("systemctl --user restart pipewire wireplumber pipewire-pulse");
    for (int intento = 0; intento < 5 && portapapeles() != comando; ++intento) {
        EXPECT_TRUE(clic(*v, abierto.at("copiar")));
        esperarEventos([&] { return portapapeles() == comando; }, std::chrono::seconds(2));
    }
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
    for (int intento = 0; intento < 5 && veces(zunar.leer(), negado) < 2; ++intento) {
        EXPECT_TRUE(clic(*v, lugares.at("siguiente")));
        esperarEventos([&] { return veces(zunar.leer(), negado) >= 2; }, std::chrono::seconds(4));
    }
    EXPECT_GE(veces(zunar.leer(), negado), 2) << zunar.leer().toStdString();
}

}  // namespace
}  // namespace zunar
