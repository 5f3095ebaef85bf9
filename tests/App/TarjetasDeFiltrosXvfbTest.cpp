// The built program on a private X server, equalizer tab in "Paramétrico": a click on card 2's ×
// removes that filter from the stored document and the cards left are numbered 1 and 2; with
// eight filters the add square opens nothing.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Graficas/TarjetasDeFiltros.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "apoyo/CapturaX.h"
#include "apoyo/DisposicionQuieta.h"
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

// Where the "Paramétrico" key and the card strip sit in the main window, laid out here the way the
// program lays them out. The strip's frame does not depend on the filters it shows.
struct LugaresDeTarjetas {
    QPoint parametrico;
    QRect tira;
};
std::optional<LugaresDeTarjetas> lugaresDeTarjetas() {
    const auto falla = [](const char* por) -> std::optional<LugaresDeTarjetas> {
        ADD_FAILURE() << por;
        return std::nullopt;
    };
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    facade->fijarSalida("Altavoces integrados");  // what the default simulated world plays on
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    if (!ventana) return falla("sin ventana");
    ventana->resize(980, 660);
    pruebas::esperarDisposicionQuieta();
    auto* tecla = ventana->findChild<QAbstractButton*>(QStringLiteral("tecla-1"));
    if (!tecla || !tecla->isVisible()) return falla("sin la tecla del paramétrico");
    LugaresDeTarjetas l{tecla->mapTo(ventana, tecla->rect().center()), {}};
    tecla->click();
    pruebas::esperarDisposicionQuieta();
    auto* tira = tiraDe(ventana);
    if (!tira || !tira->isVisible()) return falla("sin las tarjetas");
    l.tira = QRect(tira->mapTo(ventana, QPoint()), tira->size());
    ventana->close();
    return l;
}

QStringList clicEn(QPoint p) {
    return {"mousemove", QString::number(p.x()), QString::number(p.y()), "sleep", "0.3", "click", "1"};
}

TEST(TarjetasDeFiltrosXvfb, QuitarUnaYNoAgregarConOcho) {
    ServidorX x(QStringLiteral("1600x1000x24"));
    if (const QString falta = pruebas::faltaParaElPuntero(x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    const auto lugar = lugaresDeTarjetas();
    ASSERT_TRUE(lugar.has_value());
    const QRect tira = lugar->tira;
    const auto tresFiltros = filtrosDeXvfb(3);
    {
        // Three cards fit: card 2 ends a card, a gap and a card in, its × 10 from its right edge.
        const double ancho = TarjetasDeFiltros::anchoDeTarjeta(tira.width(), 3, 8, 140);
        ASSERT_TRUE(TarjetasDeFiltros::cabe(tira.width(), 3, 8, ancho));
        const QPoint quitar(tira.left() + static_cast<int>(2 * ancho + 8 - 10 - 12), tira.top() + 8 + 12);
        ProgramaEnX zunar(x);
        zunar.preparar([&](Almacen& a) { a.fijarFiltros(tresFiltros); });
        const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
        ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
        ASSERT_EQ(ventana->size(), QSize(980, 660));
        // A desktop without a tray gets a notice; it sits below the window, so the cards stay free.
        ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("bandeja"))) << zunar.leer().toStdString();
        if (zunar.leer().contains(QStringLiteral("no hay bandeja"))) {
            const auto aviso = pruebas::esperarElAviso(zunar, QStringLiteral("debajo de la ventana"));
            ASSERT_TRUE(aviso.has_value()) << zunar.leer().toStdString();
            EXPECT_FALSE(aviso->intersects(*ventana)) << aviso->y();
            EXPECT_GT(aviso->height(), 20);
        }
        ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + lugar->parametrico)));
        ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("paramétrico: centrada"))) << zunar.leer().toStdString();
        ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + quitar)));
        EXPECT_TRUE(pruebas::esperarAjustes(zunar, [](Almacen& a) { return a.filtros().size() == 2; }))
            << zunar.leer().toStdString();
        // On screen the two cards left are numbered 1 and 2, the second showing the old third filter.
        const auto pintada = [](int n, const Filtro& f) {
            return QString::number(n) + QLatin1Char(' ') + QString::fromStdString(f.resumen());
        };
        EXPECT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("tarjetas: ") + pintada(1, tresFiltros[0]) +
                                                     QStringLiteral(" · ") + pintada(2, tresFiltros[2]) +
                                                     QLatin1Char('\n')))
            << zunar.leer().toStdString();
        ASSERT_TRUE(zunar.terminar()) << "no terminó";
        const auto ids = zunar.leerAjustes([](Almacen& a) {
            std::vector<Uuid> v;
            for (const auto& f : a.filtros()) v.push_back(f.id);
            return v;
        });
        EXPECT_EQ(ids, (std::vector<Uuid>{tresFiltros[0].id, tresFiltros[2].id})) << zunar.leer().toStdString();
    }
    // Eight stored filters do not fit: the strip's bar dragged past its end brings the add square
    // to the right edge. It is off, so its click changes nothing on the screen.
    const auto ocho = filtrosDeXvfb(8);
    ASSERT_FALSE(TarjetasDeFiltros::cabe(tira.width(), 8, 8, 140));
    ProgramaEnX zunar(x);
    zunar.preparar([&](Almacen& a) { a.fijarFiltros(ocho); });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QPoint origen = ventana->topLeft() + tira.topLeft();
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + lugar->parametrico)));
    ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("paramétrico: centrada"))) << zunar.leer().toStdString();
    const QPoint pulgar = origen + QPoint(8, tira.height() - 5);
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"),
                         QStringList{"mousemove", QString::number(pulgar.x()), QString::number(pulgar.y()), "sleep",
                                     "0.3", "mousedown", "1", "mousemove", QString::number(origen.x() + tira.width() + 300),
                                     QString::number(pulgar.y()), "sleep", "0.3", "mouseup", "1"}));
    // The pointer parks outside the window, so nothing under it changes the picture.
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), QStringList{"mousemove", "1590", "990"}));
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));
    const QImage antes = pruebas::capturarX(x.nombre, *ventana);
    const QPoint agregar = origen + QPoint(tira.width() - 30, 30);
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(agregar)));
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), QStringList{"mousemove", "1590", "990"}));
    esperarEventos([] { return false; }, std::chrono::milliseconds(800));
    const QImage despues = pruebas::capturarX(x.nombre, *ventana);
    ASSERT_FALSE(antes.isNull());
    // The spectrum moves with the sound; a sheet would cover most of the window.
    int distintos = 0, vistos = 0;
    for (int y = 0; y < antes.height(); y += 4)
        for (int xx = 0; xx < antes.width(); xx += 4, ++vistos) distintos += antes.pixel(xx, y) != despues.pixel(xx, y);
    EXPECT_LT(distintos, vistos / 10) << "a sheet opened";
    ASSERT_TRUE(zunar.terminar());
    EXPECT_EQ(zunar.leerAjustes([](Almacen& a) { return a.filtros().size(); }), 8u);
}

}  // namespace
}  // namespace zunar
