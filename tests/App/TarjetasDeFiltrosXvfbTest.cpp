// The built program on a private X server, equalizer tab in "Paramétrico": a click on the second
// card's × removes that filter from the stored document; with eight filters the add square opens
// nothing.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Graficas/TarjetasDeFiltros.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "apoyo/CapturaX.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QStandardPaths>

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

// Where the "Paramétrico" key, the second card's × and the add square sit in the main window,
// laid out here the way the program lays them out. Also checks, in this process, that the ×
// leaves cards numbered 1 and 2.
struct LugaresDeTarjetas {
    QPoint parametrico;
    QPoint quitarSegunda;
    QPoint agregar;
};
std::optional<LugaresDeTarjetas> lugaresDeTarjetas(const std::vector<Filtro>& filtros, bool quitar) {
    Almacen::compartido().fijarFiltros(filtros);
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    if (!ventana) return std::nullopt;
    ventana->resize(980, 660);
    esperarEventos([] { return false; }, std::chrono::milliseconds(300));
    auto* tecla = ventana->findChild<QAbstractButton*>(QStringLiteral("tecla-1"));
    if (!tecla || !tecla->isVisible()) return std::nullopt;
    LugaresDeTarjetas l{tecla->mapTo(ventana, tecla->rect().center()), {}, {}};
    tecla->click();
    esperarEventos([] { return false; }, std::chrono::milliseconds(300));
    auto* tira = ventana->findChild<TarjetasDeFiltros*>();
    if (!tira || tira->tarjetas().size() != filtros.size()) return std::nullopt;
    auto* x = tira->tarjetas()[1]->findChild<QAbstractButton*>(QStringLiteral("quitar"));
    if (!x) return std::nullopt;
    l.quitarSegunda = x->mapTo(ventana, x->rect().center());
    l.agregar = tira->nueva()->mapTo(ventana, tira->nueva()->rect().center());
    if (quitar) {
        x->click();
        esperarEventos([] { return false; }, std::chrono::milliseconds(300));
        tira = ventana->findChild<TarjetasDeFiltros*>();
        const auto cartas = tira ? tira->tarjetas() : std::vector<QWidget*>{};
        EXPECT_EQ(cartas.size(), filtros.size() - 1);
        for (std::size_t k = 0; k < cartas.size(); ++k)
            EXPECT_EQ(cartas[k]->objectName(), QStringLiteral("tarjeta-%1").arg(k + 1));
    }
    ventana->close();
    Almacen::compartido().fijarFiltros({});
    return l;
}

QStringList clicEn(QPoint p) {
    return {"mousemove", QString::number(p.x()), QString::number(p.y()), "sleep", "0.3", "click", "1"};
}

TEST(TarjetasDeFiltrosXvfb, QuitarLaSegundaYNoAgregarConOcho) {
    for (const char* programa : {"xwininfo", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) GTEST_SKIP() << "sin " << programa;
    ServidorX x(QStringLiteral("1600x1000x24"));
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    const auto tresFiltros = filtrosDeXvfb(3);
    const auto lugar = lugaresDeTarjetas(tresFiltros, true);
    ASSERT_TRUE(lugar.has_value());
    {
        ProgramaEnX zunar(x);
        zunar.preparar([&](Almacen& a) { a.fijarFiltros(tresFiltros); });
        const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
        ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
        ASSERT_EQ(ventana->size(), QSize(980, 660));
        ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + lugar->parametrico)));
        esperarEventos([] { return false; }, std::chrono::milliseconds(500));
        ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + lugar->quitarSegunda)));
        esperarEventos([] { return false; }, std::chrono::milliseconds(500));
        ASSERT_TRUE(zunar.terminar()) << "no terminó";
        const auto ids = zunar.leerAjustes([](Almacen& a) {
            std::vector<Uuid> v;
            for (const auto& f : a.filtros()) v.push_back(f.id);
            return v;
        });
        EXPECT_EQ(ids, (std::vector<Uuid>{tresFiltros[0].id, tresFiltros[2].id})) << zunar.leer().toStdString();
    }
    // Eight stored filters: the add square is off, so its click changes nothing on the screen.
    const auto ocho = filtrosDeXvfb(8);
    const auto lugarOcho = lugaresDeTarjetas(ocho, false);
    ASSERT_TRUE(lugarOcho.has_value());
    ProgramaEnX zunar(x);
    zunar.preparar([&](Almacen& a) { a.fijarFiltros(ocho); });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + lugarOcho->parametrico)));
    esperarEventos([] { return false; }, std::chrono::milliseconds(800));
    // The pointer parks outside the window, so nothing under it changes the picture.
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), QStringList{"mousemove", "1590", "990"}));
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));
    const QImage antes = pruebas::capturarX(x.nombre, *ventana);
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + lugarOcho->agregar)));
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), QStringList{"mousemove", "1590", "990"}));
    esperarEventos([] { return false; }, std::chrono::milliseconds(800));
    const QImage despues = pruebas::capturarX(x.nombre, *ventana);
    ASSERT_FALSE(antes.isNull());
    // The spectrum and meters move with the sound; the sheet would cover most of the window.
    int distintos = 0;
    for (int y = 0; y < antes.height(); y += 4)
        for (int xx = 0; xx < antes.width(); xx += 4) distintos += antes.pixel(xx, y) != despues.pixel(xx, y);
    EXPECT_LT(distintos, antes.width() * antes.height() / 16 / 10) << "a sheet opened";
    EXPECT_EQ(x.ventanas(QStringLiteral("Zunar")).size(), 1);
    ASSERT_TRUE(zunar.terminar());
    EXPECT_EQ(zunar.leerAjustes([](Almacen& a) { return a.filtros().size(); }), 8u);
}

}  // namespace
}  // namespace zunar
