// The built program's main window on a private X server, driven with real pointer events.
#include "Negocio/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade.h"
#include "Pantallas/GraficaDeBandas.h"
#include "Pantallas/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/ServidorX.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>
#include <vector>

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ServidorX;

// Where band 5 and the graph's middle sit in the main window, laid out here the way the program
// lays out a fresh one (same size, same fonts).
struct Lugar {
    QPoint banda;
    QPoint arriba;
};
std::optional<Lugar> lugarDeLaBanda5() {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    if (!ventana) return std::nullopt;
    ventana->resize(980, 660);  // the offscreen screen is smaller than the window
    esperarEventos([] { return false; }, std::chrono::milliseconds(300));  // layouts settle on posted events
    for (auto* w : ventana->findChildren<QWidget*>()) {
        auto* g = dynamic_cast<GraficaDeBandas*>(w);
        if (!g || !g->isVisible()) continue;
        const Lugar l{g->mapTo(ventana, g->punto(5, 0).toPoint()), g->mapTo(ventana, g->punto(5, 6).toPoint())};
        ventana->close();
        return l;
    }
    return std::nullopt;
}

TEST(VentanaXvfb, ArrastrarUnaBandaCambiaSoloEsaEnLaCurvaGuardada) {
    for (const char* programa : {"xwininfo", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) GTEST_SKIP() << "sin " << programa;
    ServidorX x;
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    const auto lugar = lugarDeLaBanda5();
    ASSERT_TRUE(lugar.has_value());
    // The program keeps its settings in a folder of its own, where nothing else writes, and does
    // not switch profiles by itself while the pointer works.
    QTemporaryDir ajustes;
    ASSERT_TRUE(ajustes.isValid());
    const auto archivo = std::filesystem::path(ajustes.path().toStdString()) /
                         std::filesystem::relative(Preferencias::estandar().archivo(),
                                                   qEnvironmentVariable("XDG_CONFIG_HOME").toStdString());
    std::vector<double> curvaAntes;
    for (int b = 0; b < 32; ++b) curvaAntes.push_back(b % 5 - 2.0);
    Apariencia apariencia;
    {
        Preferencias baul(archivo);
        Almacen inicial(baul, apariencia);
        inicial.fijarCambioAutomatico(false);
        inicial.fijarCurva(curvaAntes);
    }

    QProcess zunar;
    auto entorno = x.entorno();
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), ajustes.path());
    entorno.insert(QStringLiteral("ZUNAR_RASTRO"), QStringLiteral("1"));
    zunar.setProcessEnvironment(entorno);
    zunar.setProcessChannelMode(QProcess::MergedChannels);
    zunar.start(QStringLiteral(ZUNAR_EJECUTABLE), {QStringLiteral("--ventana")});
    ASSERT_TRUE(zunar.waitForStarted());
    // The window opens before the coordinator has pushed the stored state: wait for the engine,
    // then for the window to be placed (it is mapped first and moved after).
    QString salida;
    ASSERT_TRUE(esperarEventos(
        [&] {
            salida += QString::fromUtf8(zunar.readAll());
            return salida.contains(QStringLiteral("motor encendido"));
        },
        std::chrono::seconds(30)))
        << salida.toStdString();
    QList<QRect> ventanas, antes;
    ASSERT_TRUE(esperarEventos(
        [&] {
            antes = ventanas;
            esperarEventos([] { return false; }, std::chrono::milliseconds(300));
            ventanas = x.ventanas(QStringLiteral("Zunar"));
            return !ventanas.isEmpty() && ventanas == antes;
        },
        std::chrono::seconds(30)));
    ASSERT_EQ(ventanas.size(), 1);
    ASSERT_EQ(ventanas[0].size(), QSize(980, 660));

    const QPoint desde = ventanas[0].topLeft() + lugar->banda;
    const QPoint hasta = ventanas[0].topLeft() + lugar->arriba;
    auto punto = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    EXPECT_TRUE(x.correr(QStringLiteral("xdotool"),
                         QStringList{"mousemove"} + punto(desde) +
                             QStringList{"sleep", "0.3", "mousedown", "1", "sleep", "0.3", "mousemove"} + punto(hasta) +
                             QStringList{"sleep", "0.3", "mouseup", "1"}));
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));
    zunar.terminate();
    ASSERT_TRUE(zunar.waitForFinished(15000)) << "no terminó";

    // What the program stored, read from its file by a store of our own.
    Preferencias baul(archivo);
    Almacen leido(baul, apariencia);
    const auto curva = leido.curva();
    ASSERT_EQ(curva.size(), 32u) << zunar.readAll().toStdString();
    for (std::size_t b = 0; b < curva.size(); ++b) {
        if (b == 5)
            EXPECT_NEAR(curva[b], 6.0, 0.5) << "banda 5";
        else
            EXPECT_EQ(curva[b], curvaAntes[b]) << "banda " << b;
    }
}

}  // namespace
}  // namespace zunar
