// The built program on a private 1920×1080 X server whose simulated audio system refuses the
// first aggregate: the floating notice shows at the top right without taking the focus, its
// "Reintentar" starts the engine, and left alone it goes after its 9 s.
#include "Pantallas/Dialogos/PanelDeAviso.h"
#include "Pantallas/Dialogos/TarjetaDeAviso.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>
#include <optional>

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

constexpr const char* kMundoQueFalla = R"({
  "aparatos": [{"uid": "aviso.altavoces", "nombre": "Altavoces de Prueba", "salidas": 2}],
  "procesos": [{"pid": 4102, "paquete": "org.prueba.cancion", "nombre": "Canción",
                "senal": {"tipo": "seno", "frecuencia": 1000, "nivel": -20}, "reproduciendo": true}],
  "fallas": [{"operacion": "crearAgregado", "estado": "nope", "veces": 1}]
})";

class AvisoXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* programa : {"xwininfo", "xdotool", "xmessage"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) GTEST_SKIP() << "sin " << programa;
        x = std::make_unique<ServidorX>(QStringLiteral("1920x1080x24"));
        if (x->nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
        mundo = carpeta.filePath(QStringLiteral("mundo.json"));
        std::ofstream(mundo.toStdString()) << kMundoQueFalla;
    }
    // The notice's window, once it shows.
    std::optional<QRect> aviso() const {
        const auto halladas = x->ventanas(QStringLiteral("Zunar aviso"));
        if (halladas.isEmpty()) return std::nullopt;
        return halladas.front();
    }
    bool lanzar(ProgramaEnX& zunar) {
        qputenv("ZUNAR_MUNDO", mundo.toUtf8());
        const bool ok = zunar.lanzar({});
        qunsetenv("ZUNAR_MUNDO");
        return ok;
    }
    QString enfocada() const {
        QProcess p;
        p.setProcessEnvironment(x->entorno());
        p.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")});
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    std::unique_ptr<ServidorX> x;
    QTemporaryDir carpeta;
    QString mundo;
};

TEST_F(AvisoXvfb, ArribaALaDerechaSinRobarElFocoYReintentar) {
    QProcess mensaje;
    mensaje.setProcessEnvironment(x->entorno());
    mensaje.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("enfocado"),
                                               QStringLiteral("-title"), QStringLiteral("enfocado"),
                                               QStringLiteral("-geometry"), QStringLiteral("+100+600"), QStringLiteral("hola")});
    ASSERT_TRUE(mensaje.waitForStarted());
    ASSERT_TRUE(esperarEventos([&] { return !x->ventanas(QStringLiteral("enfocado")).isEmpty(); }, std::chrono::seconds(10)));

    ProgramaEnX zunar(*x);
    ASSERT_TRUE(lanzar(zunar));
    // Without a tray host the program opens its main window, which takes the focus as it shows;
    // the focus then goes back to the message before the notice comes.
    ASSERT_TRUE(esperarEventos([&] { return !x->ventanas(QStringLiteral("Zunar")).isEmpty(); }, std::chrono::seconds(20)))
        << zunar.leer().toStdString();
    ASSERT_TRUE(x->correr(QStringLiteral("xdotool"), {"search", "--name", "enfocado", "windowfocus", "--sync"}));
    ASSERT_EQ(enfocada(), "enfocado");
    std::optional<QRect> ventana;
    ASSERT_TRUE(esperarEventos([&] { return (ventana = aviso()).has_value(); }, std::chrono::seconds(20)))
        << zunar.leer().toStdString();
    EXPECT_EQ(ventana->width(), TarjetaDeAviso::ancho + 2 * PanelDeAviso::margen);
    // The card's right edge at 1906, its top at 14.
    EXPECT_EQ(ventana->left() + PanelDeAviso::margen + TarjetaDeAviso::ancho, 1906);
    EXPECT_EQ(ventana->top() + PanelDeAviso::margen, 14);
    // Nothing to wait for: a notice that took the focus would have it as it shows.
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(enfocada(), "enfocado");

    // "Reintentar", where the card of a problem has it, starts the engine; the notice goes.
    TarjetaDeAviso muestra(Aviso::Cual::de(Aviso::Cual::Tipo::problema), {}, {}, {}, [] {});
    const QWidget* boton = muestra.findChild<QWidget*>(QStringLiteral("boton"));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(muestra.modeloActual().boton, "Reintentar");
    // The card is as wide as the sample whatever its texts, and its button sits centred on its
    // height; the height follows the program's own texts, so it is read from the window.
    const QPoint donde(ventana->left() + PanelDeAviso::margen + boton->mapTo(&muestra, boton->rect().center()).x(),
                       ventana->top() + ventana->height() / 2);
    ASSERT_TRUE(x->correr(QStringLiteral("xdotool"), {"mousemove", QString::number(donde.x()), QString::number(donde.y()),
                                                      "sleep", "0.3", "click", "1"}));
    EXPECT_TRUE(esperarEventos([&] { return zunar.leer().contains(QStringLiteral("motor encendido")); },
                               std::chrono::seconds(20)))
        << zunar.leer().toStdString();
    EXPECT_TRUE(esperarEventos([&] { return !aviso().has_value(); }, std::chrono::seconds(5)));
    zunar.terminar();
    mensaje.kill();
    mensaje.waitForFinished(2000);
}

TEST_F(AvisoXvfb, SoloSeVaALosNueveSegundos) {
    ProgramaEnX zunar(*x);
    ASSERT_TRUE(lanzar(zunar));
    ASSERT_TRUE(esperarEventos([&] { return aviso().has_value(); }, std::chrono::seconds(20))) << zunar.leer().toStdString();
    const auto aparecio = std::chrono::steady_clock::now();
    ASSERT_TRUE(esperarEventos([&] { return !aviso().has_value(); }, std::chrono::seconds(20)));
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - aparecio).count();
    // 9 s and the fade; the polling of the window list adds a little.
    EXPECT_GT(segundos, 8.0);
    EXPECT_LT(segundos, 11.5);
    zunar.terminar();
}

}  // namespace
}  // namespace zunar
