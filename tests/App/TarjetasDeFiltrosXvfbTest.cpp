// The built program on a private X server, equalizer tab in "Paramétrico": a click on card 2's ×
// removes that filter from the stored document; the add square opens the new filter's sheet with
// seven filters and nothing with eight.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Graficas/TarjetasDeFiltros.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "apoyo/CapturaX.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <optional>
#include <vector>

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

std::vector<Filtro> filtrosDeXvfb(int n) {
    std::vector<Filtro> r;
    for (int k = 0; k < n; ++k) {
        Filtro f;
        f.id = Uuid::aleatorio();
        f.hz = 60 * std::pow(2.0, k);
        f.dB = k % 2 == 0 ? 3 : -2;
        r.push_back(f);
    }
    return r;
}

// The strip by its name: it declares no meta-object of its own, so findChild cannot tell its type.
TarjetasDeFiltros* tiraDe(QWidget* ventana) {
    return static_cast<TarjetasDeFiltros*>(ventana->findChild<QWidget*>(QStringLiteral("tarjetasDeFiltros")));
}

// Where the "Paramétrico" key and the card strip sit in the main window, laid out here the way
// the program lays them out: card 2's × with three filters, and the add square once the strip
// of eight cards is scrolled to its end.
struct LugaresDeTarjetas {
    QPoint parametrico;
    QRect tira;
    QPoint quitarLaSegunda;
    QPoint agregar;
};
std::optional<LugaresDeTarjetas> lugaresDeTarjetas() {
    const auto falla = [](const char* por) -> std::optional<LugaresDeTarjetas> {
        ADD_FAILURE() << por;
        return std::nullopt;
    };
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    facade->fijarSalida("Altavoces integrados");  // what the default simulated world plays on
    facade->fijarFiltros(filtrosDeXvfb(3));
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    if (!ventana) return falla("sin ventana");
    ventana->resize(980, 660);
    const auto tecla = [&] { return ventana->findChild<QAbstractButton*>(QStringLiteral("tecla-1")); };
    if (!esperarEventos([&] { return tecla() != nullptr && tecla()->isVisible(); }, std::chrono::seconds(20)))
        return falla("sin la tecla del paramétrico");
    LugaresDeTarjetas l{tecla()->mapTo(ventana, tecla()->rect().center()), {}, {}, {}};
    tecla()->click();
    const auto tarjetas = [&](std::size_t n) {
        auto* t = tiraDe(ventana);
        return t != nullptr && t->isVisible() && t->tarjetas().size() == n && t->width() > 0 ? t : nullptr;
    };
    if (!esperarEventos([&] { return tarjetas(3) != nullptr; }, std::chrono::seconds(20)))
        return falla("sin las tarjetas");
    TarjetasDeFiltros* tira = tarjetas(3);
    l.tira = QRect(tira->mapTo(ventana, QPoint()), tira->size());
    auto* quitar = tira->tarjetas()[1]->findChild<QWidget*>(QStringLiteral("quitar"));
    if (quitar == nullptr) return falla("la tarjeta 2 sin ×");
    l.quitarLaSegunda = quitar->mapTo(ventana, quitar->rect().center());
    facade->fijarFiltros(filtrosDeXvfb(8));
    if (!esperarEventos([&] { return tarjetas(8) != nullptr && tarjetas(8)->area() != nullptr; },
                        std::chrono::seconds(20)))
        return falla("sin las ocho tarjetas");
    tira = tarjetas(8);
    tira->desplazador().ir(1.0);
    QWidget* nueva = tira->nueva();
    if (!esperarEventos([&] { return ventana->rect().contains(nueva->mapTo(ventana, nueva->rect().center())); },
                        std::chrono::seconds(20)))
        return falla("el cuadro de agregar no se ve");
    l.agregar = nueva->mapTo(ventana, nueva->rect().center());
    ventana->close();
    return l;
}

QStringList clicEn(QPoint p) {
    return {"mousemove", QString::number(p.x()), QString::number(p.y()), "sleep", "0.3", "click", "1"};
}

// The share of points (every fourth along both axes) that differ between two captures.
double cambioEntre(const QImage& a, const QImage& b) {
    if (a.isNull() || a.size() != b.size()) return 1;
    int distintos = 0, vistos = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int xx = 0; xx < a.width(); xx += 4, ++vistos) distintos += a.pixel(xx, y) != b.pixel(xx, y);
    return static_cast<double>(distintos) / vistos;
}

// A sheet covers most of the window; the spectrum alone moves far less than a tenth of it.
constexpr double kUnaHoja = 0.1;

TEST(TarjetasDeFiltrosXvfb, QuitarUnaYNoAgregarConOcho) {
    // Wide enough that the start-up notice of a desktop without a tray (top right) leaves the
    // window uncovered.
    ServidorX x(QStringLiteral("2800x1000x24"));
    if (const QString falta = pruebas::faltaParaElPuntero(x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    const auto lugar = lugaresDeTarjetas();
    ASSERT_TRUE(lugar.has_value());
    const QRect tira = lugar->tira;
    const auto tresFiltros = filtrosDeXvfb(3);
    {
        ProgramaEnX zunar(x);
        zunar.preparar([&](Almacen& a) { a.fijarFiltros(tresFiltros); });
        const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
        ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
        ASSERT_EQ(ventana->size(), QSize(980, 660));
        ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + lugar->parametrico)));
        ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("paramétrico: centrada")))
            << zunar.leer().toStdString();
        ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + lugar->quitarLaSegunda)));
        EXPECT_TRUE(pruebas::esperarAjustes(zunar, [](Almacen& a) { return a.filtros().size() == 2; }));
        ASSERT_TRUE(zunar.terminar()) << "no terminó";
        const auto ids = zunar.leerAjustes([](Almacen& a) {
            std::vector<Uuid> v;
            for (const auto& f : a.filtros()) v.push_back(f.id);
            return v;
        });
        EXPECT_EQ(ids, (std::vector<Uuid>{tresFiltros[0].id, tresFiltros[2].id})) << zunar.leer().toStdString();
    }
    // Seven and eight stored filters do not fit: the strip's bar dragged past its end brings the
    // add square to where the layout here puts it. With seven a click there opens the new
    // filter's sheet; with eight the square is off and nothing opens.
    ASSERT_FALSE(TarjetasDeFiltros::cabe(tira.width(), 7, 8, 140));
    for (const int n : {7, 8}) {
        SCOPED_TRACE(n);
        const auto filtros = filtrosDeXvfb(n);
        ProgramaEnX zunar(x);
        zunar.preparar([&](Almacen& a) { a.fijarFiltros(filtros); });
        const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
        ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
        const QPoint origen = ventana->topLeft() + tira.topLeft();
        ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + lugar->parametrico)));
        ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("paramétrico: centrada")))
            << zunar.leer().toStdString();
        const QPoint pulgar = origen + QPoint(8, tira.height() - 5);
        ASSERT_TRUE(
            x.correr(QStringLiteral("xdotool"),
                     QStringList{"mousemove", QString::number(pulgar.x()), QString::number(pulgar.y()), "sleep", "0.3",
                                 "mousedown", "1", "mousemove", QString::number(origen.x() + tira.width() + 300),
                                 QString::number(pulgar.y()), "sleep", "0.3", "mouseup", "1"}));
        // The pointer parks outside the window, so nothing under it changes the picture.
        ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), QStringList{"mousemove", "2790", "990"}));
        const QImage antes = pruebas::capturarX(x.nombre, *ventana);
        ASSERT_FALSE(antes.isNull());
        ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + lugar->agregar)));
        ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), QStringList{"mousemove", "2790", "990"}));
        const bool hoja =
            esperarEventos([&] { return cambioEntre(antes, pruebas::capturarX(x.nombre, *ventana)) > kUnaHoja; },
                           std::chrono::seconds(n == 7 ? 30 : 5));
        EXPECT_EQ(hoja, n == 7) << (n == 7 ? "the add square opened no sheet" : "a sheet opened");
        ASSERT_TRUE(zunar.terminar());
        EXPECT_EQ(zunar.leerAjustes([](Almacen& a) { return a.filtros().size(); }), static_cast<std::size_t>(n));
    }
}

}  // namespace
}  // namespace zunar
