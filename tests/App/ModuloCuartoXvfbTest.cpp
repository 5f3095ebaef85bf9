// The built program on a private X server, the equalizer rail's room row: with no stored curve for
// the output in use it reads "SIN MEDIR" and a click opens the auto-adjust tab; with a curve stored
// under that output's UID (after 3.1 dB) it reads "±3.1 dB". The row's texts are told apart by
// comparing its picture with the two rows drawn here.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "apoyo/CapturaX.h"
#include "apoyo/ClicConEfecto.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <optional>

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

// The room row's frame in a main window laid out here as the program lays out a fresh one, and
// its picture without and with a measurement.
struct FilaDelCuarto {
    QRect marco;
    QImage sinMedir;
    QImage medida;
};

std::optional<FilaDelCuarto> filaDelCuarto() {
    const auto falla = [](const char* por) -> std::optional<FilaDelCuarto> {
        ADD_FAILURE() << por;
        return std::nullopt;
    };
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    facade->fijarSalida("Altavoces integrados");
    facade->fijarMedidoALaFuerza(false);
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    if (!ventana) return falla("sin ventana");
    ventana->resize(980, 660);
    const auto boton = [&](const QString& nombre) -> QWidget* {
        for (QWidget* w : ventana->findChildren<QWidget*>(QStringLiteral("botonDelCuarto")))
            if (w->isVisible() && w->accessibleName() == nombre && w->width() > 0) return w;
        return nullptr;
    };
    if (!esperarEventos([&] { return boton(QStringLiteral("Medir el cuarto")) != nullptr; }, std::chrono::seconds(20)))
        return falla("sin la fila del cuarto");
    QWidget* fila = boton(QStringLiteral("Medir el cuarto"));
    FilaDelCuarto f{QRect(fila->mapTo(ventana, QPoint()), fila->size()), fila->grab().toImage(), {}};
    facade->fijarMedidoALaFuerza(true);
    if (!esperarEventos([&] { return boton(QStringLiteral("Ver la medición")) != nullptr; }, std::chrono::seconds(20)))
        return falla("la fila no muestra la medición");
    fila = boton(QStringLiteral("Ver la medición"));
    if (QRect(fila->mapTo(ventana, QPoint()), fila->size()) != f.marco) return falla("la fila medida se mueve");
    f.medida = fila->grab().toImage();
    ventana->close();
    return f;
}

// The share of pixels whose grey differs by more than 40 between a capture and a row drawn here.
double diferencia(const QImage& captura, const QImage& dibujo) {
    const QImage a = captura.convertToFormat(QImage::Format_RGB32);
    const QImage b = dibujo.scaled(a.size()).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || b.isNull()) return 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 40;
    return static_cast<double>(n) / (a.width() * a.height());
}

class ModuloCuartoXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString falta = pruebas::faltaParaElPuntero(x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
        static const std::optional<FilaDelCuarto> una = filaDelCuarto();
        fila = una;
        ASSERT_TRUE(fila.has_value());
        // Drawn here, the two rows differ: the comparison can tell them apart.
        ASSERT_GT(diferencia(fila->sinMedir, fila->medida), 0.02);
    }
    // The row as the program shows it, the pointer parked away from it.
    QImage filaEnPantalla(const QRect& ventana) {
        EXPECT_TRUE(x.correr(QStringLiteral("xdotool"), QStringList{"mousemove", "1", "1"}));
        return pruebas::capturarX(x.nombre, QRect(ventana.topLeft() + fila->marco.topLeft(), fila->marco.size()));
    }
    // How far the row on the screen is from `esperada`, once it reads as that row rather than as
    // `otra` (a slow program, the sanitizers, may still be laying the row out or leaving its hover
    // look); the last reading past the guard. `vista`: the row as last seen.
    double filaQueSeLee(const QRect& ventana, const QImage& esperada, const QImage& otra, QImage& vista) {
        double cerca = 1;
        esperarEventos(
            [&] {
                vista = filaEnPantalla(ventana);
                cerca = diferencia(vista, esperada);
                return cerca < 0.05 && cerca < diferencia(vista, otra);
            },
            std::chrono::seconds(20));
        return cerca;
    }

    ServidorX x{QStringLiteral("1600x1000x24")};
    std::optional<FilaDelCuarto> fila;
};

TEST_F(ModuloCuartoXvfb, SinMedirLlevaAMedirYConCurvaMuestraSuCifra) {
    {
        ProgramaEnX zunar(x);
        zunar.preparar([](Almacen& a) { a.fijarCurvasPorAparato({}); });
        const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
        ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
        ASSERT_EQ(ventana->size(), QSize(980, 660));
        // A slow program (the sanitizers) may still be laying the row out or leaving its hover look.
        QImage vista;
        const double conSinMedir = filaQueSeLee(*ventana, fila->sinMedir, fila->medida, vista);
        EXPECT_LT(conSinMedir, diferencia(vista, fila->medida)) << "the row does not read \"SIN MEDIR\"";
        EXPECT_LT(conSinMedir, 0.05);
        // A real click on the row: the tab changes (traced) and the rail with the row goes.
        const QPoint centro = ventana->topLeft() + fila->marco.center();
        EXPECT_TRUE(pruebas::clicHastaLaLinea(
            zunar,
            [&] {
                return x.correr(QStringLiteral("xdotool"), QStringList{"mousemove", QString::number(centro.x()),
                                                                       QString::number(centro.y()), "click", "1"});
            },
            QStringLiteral("ventana: pestaña Autoajuste")))
            << zunar.leer().toStdString();
        EXPECT_TRUE(esperarEventos([&] { return diferencia(filaEnPantalla(*ventana), fila->sinMedir) > 0.2; },
                                   std::chrono::seconds(30)))
            << "the room row is still shown";
        EXPECT_TRUE(zunar.terminar());
    }
    ProgramaEnX zunar(x);
    zunar.preparar([](Almacen& a) {
        Almacen::CurvaDeAparato c;
        c.uid = "zunar.sim.altavoces";  // the default simulated world's speakers, the output in use
        c.nombre = "Altavoces integrados";
        c.ganancias = std::vector<double>(32, 1.0);
        c.medido = Almacen::Fecha::ahora().mas(-3600);
        c.antes = 9.4;
        c.despues = 3.1;
        c.posiciones = 3;
        a.fijarCurvasPorAparato({{c.uid, c}});
    });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    QImage vista;
    const double conCifra = filaQueSeLee(*ventana, fila->medida, fila->sinMedir, vista);
    EXPECT_LT(conCifra, diferencia(vista, fila->sinMedir)) << "the row does not read \"±3.1 dB\"";
    EXPECT_LT(conCifra, 0.05);
    EXPECT_TRUE(zunar.terminar());
}

}  // namespace
}  // namespace zunar
