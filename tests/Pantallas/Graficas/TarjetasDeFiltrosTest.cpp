// The filter cards: the fit rule and the scroll area, the card's drawing, and every action
// reported to a recording fake.
#include "Pantallas/Graficas/TarjetasDeFiltros.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/BarraDeDesplazamiento.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"

#include "apoyo/Esperas.h"
#include "apoyo/FiltroDePrueba.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zunar {
namespace {

Filtro filtroDeLaTira(Filtro::Tipo tipo, double hz, double dB, bool medido = false) {
    return pruebas::filtroDePrueba(tipo, hz, dB, 1.2, medido);
}

// What the strip reported, in order.
struct Grabacion {
    std::optional<Uuid> activo;
    std::vector<std::string> sucesos;
};

TarjetasDeFiltros::Campos camposDePrueba(std::vector<Filtro> filtros, Grabacion& g, bool puedeAgregar = true) {
    TarjetasDeFiltros::Campos c;
    c.filtros = std::move(filtros);
    c.activo = [&g] { return g.activo; };
    c.fijarActivo = [&g](std::optional<Uuid> id) {
        g.activo = id;
        g.sucesos.push_back("activo");
    };
    c.puedeAgregar = puedeAgregar;
    c.alQuitar = [&g](const Filtro& f) { g.sucesos.push_back("quitar " + std::to_string(f.hz)); };
    c.alAbrir = [&g](const Filtro& f) { g.sucesos.push_back("abrir " + std::to_string(f.hz)); };
    c.alAgregar = [&g] { g.sucesos.push_back("agregar"); };
    c.hueco = 8;
    c.anchoMinimo = 140;
    return c;
}

std::vector<Filtro> tres() {
    return {filtroDeLaTira(Filtro::Tipo::shelfBajo, 100, 3), filtroDeLaTira(Filtro::Tipo::pico, 1000, -2.5),
            filtroDeLaTira(Filtro::Tipo::shelfAlto, 8000, 1)};
}

TEST(TarjetasDeFiltros, ElAjusteDecideSiHayScroll) {
    Grabacion g;
    const struct {
        int ancho;
        bool conScroll;
        double anchoDeTarjeta;
    } casos[] = {{504, false, 140}, {503, true, 140}, {900, false, 272}};
    for (const auto& c : casos) {
        TarjetasDeFiltros t(camposDePrueba(tres(), g));
        t.resize(c.ancho, TarjetasDeFiltros::kAlto);
        t.show();
        EXPECT_EQ(t.area() != nullptr, c.conScroll) << c.ancho;
        EXPECT_EQ(t.barra() != nullptr, c.conScroll) << c.ancho;
        EXPECT_EQ(t.height(), 60);
        ASSERT_EQ(t.tarjetas().size(), 3u);
        EXPECT_NEAR(t.tarjetas()[0]->width(), c.anchoDeTarjeta, 1) << c.ancho;
        if (c.ancho == 900) {
            // Cards, gaps and the square fill the width exactly.
            EXPECT_EQ(t.nueva()->geometry().right() + 1, 900);
            EXPECT_EQ(t.tarjetas()[1]->x(), 280);
        }
        if (c.conScroll) {
            // The bar lies along the bottom, 14 high, and drives the row.
            EXPECT_EQ(t.barra()->geometry(), QRect(0, 46, 503, 14));
            ASSERT_TRUE(pruebas::esperarEventos([&] { return t.desplazador().scroll() == t.area(); }));
            t.desplazador().ir(1.0);
            EXPECT_EQ(t.area()->horizontalScrollBar()->value(), 1);
        }
    }
    TarjetasDeFiltros vacia(camposDePrueba({}, g));
    vacia.resize(400, 60);
    vacia.show();
    EXPECT_TRUE(vacia.tarjetas().empty());
    EXPECT_EQ(vacia.nueva()->geometry(), QRect(0, 0, 60, 60));
    EXPECT_EQ(vacia.area(), nullptr);
    // While screens are rendered to files the strip never scrolls.
    Retratos::fijarEnCurso(true);
    TarjetasDeFiltros retrato(camposDePrueba(tres(), g));
    retrato.resize(300, 60);
    retrato.show();
    EXPECT_EQ(retrato.area(), nullptr);
    Retratos::fijarEnCurso(false);
    // Growing past the fit drops the scroll area; shrinking brings it back.
    TarjetasDeFiltros cambia(camposDePrueba(tres(), g));
    cambia.resize(400, 60);
    cambia.show();
    EXPECT_NE(cambia.area(), nullptr);
    cambia.resize(700, 60);
    EXPECT_EQ(cambia.area(), nullptr);
    EXPECT_NEAR(cambia.tarjetas()[0]->width(), (700 - 60 - 24) / 3.0, 1);
}

QAbstractButton* quitarDe(QWidget* tarjeta) { return tarjeta->findChild<QAbstractButton*>(QStringLiteral("quitar")); }

TEST(TarjetasDeFiltros, AccionesConUnaGrabacion) {
    Grabacion g;
    auto filtros = tres();
    filtros.push_back(filtroDeLaTira(Filtro::Tipo::pico, 281.84, -4, true));
    TarjetasDeFiltros t(camposDePrueba(filtros, g));
    t.resize(900, 60);
    t.show();
    auto* segunda = t.tarjetas()[1];
    // A click selects.
    QTest::mouseClick(segunda, Qt::LeftButton, {}, QPoint(60, 45));
    EXPECT_EQ(g.activo, filtros[1].id);
    EXPECT_EQ(g.sucesos, (std::vector<std::string>{"activo"}));
    // A double click selects and opens.
    g.sucesos.clear();
    t.fijar(camposDePrueba(filtros, g));  // the builder comes back with the new selection
    EXPECT_EQ(t.tarjetas()[1], segunda) << "a new selection keeps the cards";
    QTest::mouseDClick(segunda, Qt::LeftButton, {}, QPoint(60, 45));
    EXPECT_EQ(g.sucesos, (std::vector<std::string>{"activo", "abrir 1000.000000"}));
    // × removes at once.
    g.sucesos.clear();
    auto* quitar = quitarDe(segunda);
    ASSERT_NE(quitar, nullptr);
    EXPECT_EQ(quitar->accessibleName(), QStringLiteral("Quitar filtro"));
    EXPECT_EQ(quitar->size(), QSize(24, 24));
    quitar->click();
    EXPECT_EQ(g.sucesos, (std::vector<std::string>{"quitar 1000.000000"}));
    // A measured card: no ×, a click opens it, its double click adds nothing.
    g.sucesos.clear();
    auto* medida = t.tarjetas()[3];
    EXPECT_EQ(quitarDe(medida), nullptr);
    QTest::mouseClick(medida, Qt::LeftButton, {}, QPoint(60, 45));
    EXPECT_EQ(g.sucesos, (std::vector<std::string>{"abrir 281.840000"}));
    g.sucesos.clear();
    QTest::mouseDClick(medida, Qt::LeftButton, {}, QPoint(60, 45));
    EXPECT_TRUE(g.sucesos.empty());
    // The add square, enabled and not.
    EXPECT_EQ(t.nueva()->accessibleName(), QStringLiteral("Agregar filtro"));
    QTest::mouseClick(t.nueva(), Qt::LeftButton);
    EXPECT_EQ(g.sucesos, (std::vector<std::string>{"agregar"}));
    g.sucesos.clear();
    t.fijar(camposDePrueba(filtros, g, false));
    QTest::mouseClick(t.nueva(), Qt::LeftButton);
    EXPECT_TRUE(g.sucesos.empty());
    // The selected card reports the selected state; the others do not.
    QAccessibleInterface* elegida = QAccessible::queryAccessibleInterface(segunda);
    ASSERT_NE(elegida, nullptr);
    EXPECT_TRUE(elegida->state().selected);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(t.tarjetas()[0])->state().selected);
}

TEST(TarjetasDeFiltros, QuitarRehaceLaTiraDesdeSuPropioClic) {
    // As the equalizer tab does: the removal hands the strip a shorter list at once, from inside
    // the ×'s click.
    Grabacion g;
    auto filtros = tres();
    TarjetasDeFiltros t({});
    std::vector<double> quitados;
    std::function<TarjetasDeFiltros::Campos(std::vector<Filtro>)> campos = [&](std::vector<Filtro> lista) {
        auto c = camposDePrueba(std::move(lista), g);
        c.alQuitar = [&](const Filtro& f) {
            std::vector<Filtro> resto;
            for (const auto& x : filtros)
                if (x.id != f.id) resto.push_back(x);
            filtros = resto;
            t.fijar(campos(resto));
            quitados.push_back(f.hz);  // read after the strip has new fields
        };
        return c;
    };
    t.fijar(campos(filtros));
    t.resize(900, 60);
    t.show();
    quitarDe(t.tarjetas()[1])->click();
    EXPECT_EQ(quitados, (std::vector<double>{1000}));
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(20));
    ASSERT_EQ(t.tarjetas().size(), 2u);
    EXPECT_EQ(t.tarjetas()[1]->objectName(), QStringLiteral("tarjeta-") + QString::fromStdString(filtros[1].id.texto()));
}

// The strip 60 high in a shown 900 × 80 dark sheet.
struct HojaDeTarjetas {
    QWidget hoja;
    TarjetasDeFiltros* t;
    explicit HojaDeTarjetas(TarjetasDeFiltros::Campos campos) : t(new TarjetasDeFiltros(std::move(campos), &hoja)) {
        hoja.resize(900, 80);
        t->setGeometry(0, 10, 900, 60);
        AspectoDeVentana::fijar(&hoja, Aspecto::oscuro);
        hoja.show();
    }
};

// The colour of a pixel of the picture at a point of a card.
QColor en(const QImage& i, QWidget* tarjeta, QPoint p) { return i.pixelColor(tarjeta->mapTo(tarjeta->window(), p)); }

// A new selection fades over 0.22 s: the chosen card from the panel colour to the inset one, the
// card left behind the other way.
class TarjetasDeFiltrosFundido : public pruebas::ConRelojManual {};

TEST_F(TarjetasDeFiltrosFundido, LaEleccionSeFunde) {
    Grabacion g;
    const auto filtros = tres();
    g.activo = filtros[0].id;
    HojaDeTarjetas h(camposDePrueba(filtros, g));
    QWidget& hoja = h.hoja;
    TarjetasDeFiltros* t = h.t;
    const auto dentro = [&](int k) {
        auto* tarjeta = t->tarjetas()[static_cast<std::size_t>(k)];
        // The glow behind a card takes its new strength as the card paints: a second frame shows it.
        hoja.grab();
        return en(hoja.grab().toImage(), tarjeta, QPoint(tarjeta->width() / 2, 38));
    };
    // The looks as drawn: card 1 selected from the first frame, card 2 never.
    const QColor inset = dentro(0);
    const QColor panel = dentro(1);
    ASSERT_FALSE(pruebas::parecido(panel, inset, 4));
    g.activo = filtros[2].id;
    t->fijar(camposDePrueba(filtros, g));
    EXPECT_TRUE(pruebas::parecido(dentro(2), panel, 1)) << "starts where it stood";
    reloj.avanzar(0.11);
    const QColor medio = dentro(2);
    EXPECT_FALSE(pruebas::parecido(medio, panel, 1));
    EXPECT_FALSE(pruebas::parecido(dentro(0), inset, 1));
    EXPECT_FALSE(pruebas::parecido(dentro(0), panel, 1));
    reloj.avanzar(0.12);
    // Settled at 0.22 s (the glow behind a card of another zone tints its inset a little).
    const QColor final = dentro(2);
    EXPECT_FALSE(pruebas::parecido(final, medio, 1));
    EXPECT_FALSE(pruebas::parecido(final, panel, 4));
    EXPECT_TRUE(pruebas::parecido(dentro(0), panel, 1));
    reloj.avanzar(1.0);
    EXPECT_EQ(dentro(2), final);
}

TEST(TarjetasDeFiltros, Retratos) {
    Grabacion g;
    auto filtros = tres();
    filtros.insert(filtros.begin() + 1, filtroDeLaTira(Filtro::Tipo::pasoAltos, 281.84, 0));
    HojaDeTarjetas h(camposDePrueba(filtros, g));
    QWidget& hoja = h.hoja;
    TarjetasDeFiltros* t = h.t;
    QImage i = pruebas::retratar(hoja, QStringLiteral("tarjetas"));
    // Number squares in the zone colours: 100 Hz amber, 281.84 Hz and 1 kHz accent, 8 kHz blue.
    const Color colores[] = {Fichas::ambar, Fichas::acento(), Fichas::acento(), Fichas::azulAgudos};
    for (int k = 0; k < 4; ++k) {
        auto* tarjeta = t->tarjetas()[static_cast<std::size_t>(k)];
        EXPECT_TRUE(pruebas::parecido(en(i, tarjeta, QPoint(14, 18)), colores[k].en(Aspecto::oscuro), 4)) << k;
        // Unselected: the panel colour inside.
        const QColor dentro = en(i, tarjeta, QPoint(tarjeta->width() / 2, 38));
        EXPECT_FALSE(pruebas::parecido(dentro, Fichas::inset.en(Aspecto::oscuro), 1)) << k;
    }
    // The number is drawn in the dark green on its square.
    bool hayNumero = false;
    for (int y = 11; y < 29 && !hayNumero; ++y)
        for (int x = 12; x < 30 && !hayNumero; ++x)
            hayNumero = pruebas::parecido(en(i, t->tarjetas()[0], QPoint(x, y)), QColor(11, 31, 21), 30);
    EXPECT_TRUE(hayNumero);

    g.activo = filtros[1].id;
    // The selected look, settled (a selection fades in: TarjetasDeFiltrosFundido).
    Retratos::fijarEnCurso(true);
    t->fijar(camposDePrueba(filtros, g));
    Retratos::fijarEnCurso(false);
    auto* elegida = t->tarjetas()[1];
    i = pruebas::retratar(hoja, QStringLiteral("tarjetas-elegida"));
    // The border in the zone colour at 0.45 over the glow, brighter than an unselected border.
    const QColor borde = en(i, elegida, QPoint(elegida->width() / 2, 0));
    const QColor otro = en(i, t->tarjetas()[0], QPoint(t->tarjetas()[0]->width() / 2, 0));
    EXPECT_GT(borde.green(), otro.green() + 20);

    filtros[2].medido = true;
    t->fijar(camposDePrueba(filtros, g));
    pruebas::retratar(hoja, QStringLiteral("tarjetas-medido"));

    std::vector<Filtro> ocho;
    for (int k = 0; k < 8; ++k)
        ocho.push_back(filtroDeLaTira(k % 2 == 0 ? Filtro::Tipo::pico : Filtro::Tipo::shelfAlto, 40 * std::pow(2.0, k), k - 4));
    QWidget hojaOcho;
    hojaOcho.resize(1400, 80);
    auto* t8 = new TarjetasDeFiltros(camposDePrueba(ocho, g, false), &hojaOcho);
    t8->setGeometry(0, 10, 1400, 60);
    AspectoDeVentana::fijar(&hojaOcho, Aspecto::oscuro);
    hojaOcho.show();
    i = pruebas::retratar(hojaOcho, QStringLiteral("tarjetas-ocho"));
    // The + dimmed to texto3 somewhere in the add square.
    const QRect nueva = t8->nueva()->geometry().translated(t8->nueva()->parentWidget()->mapTo(&hojaOcho, QPoint()));
    bool hayTexto3 = false;
    for (int y = nueva.top() + 20; y < nueva.bottom() - 20 && !hayTexto3; ++y)
        for (int x = nueva.left() + 20; x < nueva.right() - 20 && !hayTexto3; ++x)
            hayTexto3 = pruebas::parecido(i.pixelColor(x, y), Fichas::texto3.en(Aspecto::oscuro), 6);
    EXPECT_TRUE(hayTexto3);

    QWidget hojaDesborde;
    hojaDesborde.resize(500, 80);
    auto* td = new TarjetasDeFiltros(camposDePrueba(tres(), g), &hojaDesborde);
    td->setGeometry(0, 10, 500, 60);
    AspectoDeVentana::fijar(&hojaDesborde, Aspecto::oscuro);
    hojaDesborde.show();
    ASSERT_NE(td->area(), nullptr);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return td->desplazador().fraccionVisible() < 1; }));
    i = pruebas::retratar(hojaDesborde, QStringLiteral("tarjetas-desborde"));
    // The bar's idle thumb (texto3) at its bottom, from 2 pt in.
    EXPECT_TRUE(pruebas::parecido(i.pixelColor(20, 10 + 60 - 5), Fichas::texto3.en(Aspecto::oscuro), 8));

    QWidget hojaVacia;
    hojaVacia.resize(400, 80);
    auto* tv = new TarjetasDeFiltros(camposDePrueba({}, g), &hojaVacia);
    tv->setGeometry(0, 10, 400, 60);
    AspectoDeVentana::fijar(&hojaVacia, Aspecto::oscuro);
    hojaVacia.show();
    pruebas::retratar(hojaVacia, QStringLiteral("tarjetas-vacias"));
}

}  // namespace
}  // namespace zunar
