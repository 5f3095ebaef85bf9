// The built program's main window on a private X server, driven with real pointer events.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Graficas/GraficaDeBandas.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/DespertaresDelGrupoDeQt.h"
#include "apoyo/DisposicionQuieta.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QApplication>

#include <X11/Xlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

// The band the pointer drags: the active one, which the strip shows centred.
constexpr int kBanda = 21;

// Where the band's point sits at 0 dB and at +6 dB in the main window, laid out here the way the
// program lays out a fresh one (same size, same fonts); `porDB` is the height of one dB.
struct Lugar {
    QPoint banda;
    QPoint arriba;
    double porDB = 0;
    QPoint en(double dB) const { return banda - QPoint(0, static_cast<int>(std::lround(dB * porDB))); }
};
std::optional<Lugar> lugarDeLaBanda() {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    if (!ventana) return std::nullopt;
    ventana->resize(980, 660);  // the offscreen screen is smaller than the window
    pruebas::esperarDisposicionQuieta();
    for (auto* w : ventana->findChildren<QWidget*>()) {
        auto* g = dynamic_cast<GraficaDeBandas*>(w);
        if (!g || !g->isVisible()) continue;
        if (g->activa() != kBanda) return std::nullopt;
        const Lugar l{g->mapTo(ventana, g->punto(kBanda, 0).toPoint()), g->mapTo(ventana, g->punto(kBanda, 6).toPoint()),
                      (g->punto(kBanda, 0).y() - g->punto(kBanda, 6).y()) / 6};
        ventana->close();
        return l;
    }
    return std::nullopt;
}

// A private X server with the pointer tools, and where the band sits.
class VentanaXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString falta = pruebas::faltaParaElPuntero(x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
        lugar = lugarDeLaBanda();
        ASSERT_TRUE(lugar.has_value());
    }
    ServidorX x;
    std::optional<Lugar> lugar;
};

TEST_F(VentanaXvfb, ArrastrarUnaBandaCambiaSoloEsaEnLaCurvaGuardada) {
    ProgramaEnX zunar(x);
    std::vector<double> curvaAntes;
    for (int b = 0; b < 32; ++b) curvaAntes.push_back(b % 5 - 2.0);
    zunar.preparar([&](Almacen& a) { a.fijarCurva(curvaAntes); });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));
    const auto archivo = zunar.archivoDeAjustes();

    // The drag starts on the band's point, where its stored gain puts it.
    const QPoint desde = ventana->topLeft() + lugar->en(curvaAntes[kBanda]);
    const QPoint hasta = ventana->topLeft() + lugar->arriba;
    auto punto = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    // On a loaded machine the program may still be busy when the pointer first moves: the same drag
    // again is harmless, so it is repeated until the file shows the band moved.
    auto bandaGuardada = [&]() -> double {
        const auto json = nlohmann::json::parse(pruebas::leerArchivo(archivo), nullptr, false);
        const auto* curva = json.is_discarded() ? nullptr : &json;
        for (const char* llave : {"zunar.estado.v1", "$documento", "curva"}) {
            if (!curva || !curva->is_object() || !curva->contains(llave)) return curvaAntes[kBanda];
            curva = &(*curva)[llave];
        }
        return curva->is_array() && curva->size() > kBanda && (*curva)[kBanda].is_number() ? (*curva)[kBanda].get<double>()
                                                                                 : curvaAntes[kBanda];
    };
    for (int intento = 0; intento < 5 && bandaGuardada() == curvaAntes[kBanda]; ++intento) {
        EXPECT_TRUE(x.correr(QStringLiteral("xdotool"),
                             QStringList{"mousemove"} + punto(desde) +
                                 QStringList{"sleep", "0.3", "mousedown", "1", "sleep", "0.3", "mousemove"} +
                                 punto(hasta) + QStringList{"sleep", "0.3", "mouseup", "1"}));
        esperarEventos([&] { return bandaGuardada() != curvaAntes[kBanda]; }, std::chrono::seconds(3));
    }
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto curva = zunar.leerAjustes([](Almacen& a) { return a.curva(); });
    ASSERT_EQ(curva.size(), 32u) << zunar.leer().toStdString();
    for (std::size_t b = 0; b < curva.size(); ++b) {
        if (b == kBanda)
            EXPECT_NEAR(curva[b], 6.0, 0.5) << "banda " << kBanda;
        else
            EXPECT_EQ(curva[b], curvaAntes[b]) << "banda " << b;
    }
}

TEST_F(VentanaXvfb, UnArrastreGuardaDiezVecesPorSegundoComoMuchoYElValorFinalQuedaAlTerminar) {
    ProgramaEnX zunar(x);
    zunar.preparar([](Almacen& a) { a.fijarCurva(std::vector<double>(32, 0.0)); });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));
    pruebas::ContadorDeGuardados guardados(zunar.archivoDeAjustes());
    ASSERT_TRUE(guardados.vigilando());

    // About two seconds of pointer moves up and down the band, ending at +6 dB.
    const QPoint a = ventana->topLeft() + lugar->banda, b = ventana->topLeft() + lugar->arriba;
    QStringList orden{"mousemove", QString::number(a.x()), QString::number(a.y()), "sleep", "0.3", "mousedown", "1"};
    const int pasos = 100;
    for (int i = 1; i <= pasos; ++i) {
        const double f = i == pasos ? 1.0 : 0.5 + 0.5 * std::sin(i * 0.3);
        orden << "mousemove" << QString::number(a.x())
              << QString::number(std::lround(a.y() + f * (b.y() - a.y()))) << "sleep" << "0.02";
    }
    guardados.cuantos();
    const auto inicio = std::chrono::steady_clock::now();
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), orden));
    const std::size_t duranteElArrastre = guardados.cuantos();
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    EXPECT_LE(static_cast<double>(duranteElArrastre), 10.0 * segundos + 1.0) << "en " << segundos << " s";

    // Ended by the system with the button still down: the newest value, which the drag's pace may
    // not have written yet, is written on SIGTERM.
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const double banda = zunar.leerAjustes([](Almacen& al) { return al.curva()[kBanda]; });
    EXPECT_NEAR(banda, 6.0, 0.5) << zunar.leer().toStdString();
}

// Covered whole by another window while audio plays, the main window draws no live spectrum: Qt's
// X event thread, woken by the server's answer to every frame drawn, rests. Uncovered, the frames
// come back.
TEST_F(VentanaXvfb, TapadaEnteraPorOtraVentanaNoDibujaElEspectro) {
    ProgramaEnX zunar(x);
    ASSERT_TRUE(zunar.abrir({QStringLiteral("--ventana")}).has_value()) << zunar.leer().toStdString();
    // With no tray here the program puts a notice beside the window a moment later: the cover goes
    // up after it, so that the notice's own arrival is not counted as the covered window's work.
    ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("aviso: "))) << zunar.leer().toStdString();
    const QString pid = QString::number(zunar.proceso.processId());
    const auto enUnSegundo = [&] {
        const auto antes = pruebas::despertaresPorHilo(pid, "QXcbEventQueue");
        esperarEventos([] { return false; }, std::chrono::seconds(1));
        return pruebas::despertaresDesde(antes, pid, "QXcbEventQueue");
    };
    const auto dibuja = [&] {
        for (int intento = 0; intento < 10; ++intento)
            if (enUnSegundo() >= 10) return true;
        return false;
    };
    ASSERT_TRUE(dibuja()) << "el espectro a la vista se dibuja";

    Display* d = XOpenDisplay(x.nombre.toLocal8Bit().constData());
    ASSERT_NE(d, nullptr);
    XSetWindowAttributes atributos{};
    atributos.override_redirect = True;
    const Window tapa = XCreateWindow(d, DefaultRootWindow(d), 0, 0, DisplayWidth(d, 0), DisplayHeight(d, 0), 0,
                                      CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect, &atributos);
    XMapRaised(d, tapa);
    XSync(d, False);
    // A loaded machine may still be answering the frames drawn before the cover: the count starts
    // once a second has gone by nearly still.
    for (int intento = 0; intento < 10; ++intento)
        if (enUnSegundo() <= 2) break;
    const long long tapada = enUnSegundo() + enUnSegundo();
    XUnmapWindow(d, tapa);
    XSync(d, False);
    EXPECT_LE(tapada, 4) << "tapada, en dos segundos";
    EXPECT_TRUE(dibuja()) << "destapada vuelve a dibujar";
    XCloseDisplay(d);
}

// A frame stored on a monitor that is gone comes back wholly onto the screen there is, on the side
// nearest its stored place, at its stored size.
TEST(VentanaFueraDeLaPantallaXvfb, VuelveEnteraALaPantalla) {
    struct Caso {
        QRect guardado;
        QPoint esperado;
    };
    for (const Caso& c : {Caso{{3000, 2000, 980, 660}, {1920 - 980, 1080 - 660}}, Caso{{-3000, 300, 980, 660}, {0, 300}}}) {
        SCOPED_TRACE(c.guardado.x());
        ServidorX x(QStringLiteral("1920x1080x24"));
        if (const QString falta = pruebas::faltaParaElPuntero(x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
        ProgramaEnX zunar(x);
        zunar.preparar([](Almacen&) {});
        const QRect& g = c.guardado;
        ASSERT_TRUE(Preferencias(zunar.archivoDeAjustes())
                        .fijarLista(Ventanas::kMarcoPrincipal, {g.x(), g.y(), g.width(), g.height()}));
        const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
        ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
        EXPECT_EQ(*ventana, QRect(c.esperado, g.size()));
        ASSERT_TRUE(zunar.terminar());
    }
}

}  // namespace
}  // namespace zunar
