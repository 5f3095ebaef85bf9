/*
 * Checks the menu that picks an output, from its data to its clicks. The fields become a model, a
 * flat list with a caption, a "none" row, a divider and one row per output, and the first tests
 * inspect that list without any window. The later ones show or draw the real widget and use the
 * same model to find where to click and how tall the picture should be. An empty optional stands
 * for the "none" row, both as the current choice and as the answer to a click.
 */
#include "Pantallas/Comun/Menus/MenuDeSalida.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"

#include "apoyo/MenuConControlador.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QTest>

namespace zunar {
namespace {

using pruebas::salidaDeMenu;

// Keeps the texts fixed, so tests vary only the outputs and the chosen UID.
MenuDeSalida::Campos campos(std::vector<ZunarFacade::SalidaVisible> salidas, std::optional<std::string> elegida) {
    return {QStringLiteral("Salida en reuniones"),
            {QStringLiteral("Ninguna en especial"), QStringLiteral("la que esté en uso")},
            std::move(salidas),
            std::move(elegida)};
}

// The number given to each output shows up in its UID: 7 is chosen as "uid-7" and 8 as "uid-8".
std::vector<ZunarFacade::SalidaVisible> dos() {
    return {salidaDeMenu(7, "Bocinas", "USB", Icono::spk), salidaDeMenu(8, "Jabra Evolve", "Bluetooth", Icono::hp)};
}

// The marked rows, in order: 0 is the "none" row, then each output.
std::vector<bool> marcadas(const VistaDeMenu::Modelo& m) {
    std::vector<bool> r;
    // Skipping the caption and the divider shifts the positions: the first output is element 3 of
    // the model but entry 1 here.
    for (const auto& e : m.elementos)
        if (e.tipo == VistaDeMenu::Tipo::fila) r.push_back(e.seleccionado);
    return r;
}

TEST(MenuDeSalida, QueFilaQuedaMarcada) {
    auto repetida = dos();
    repetida.push_back(salidaDeMenu(9, "Bocinas otra vez", "USB", Icono::spk));
    // Overwrites the UID that came with number 9, so two different outputs share "uid-7".
    repetida.back().uid = "uid-7";
    struct Caso {
        const char* nombre;
        std::vector<ZunarFacade::SalidaVisible> salidas;
        std::optional<std::string> elegida;
        std::vector<bool> marcadas;
    };
    // Rows are marked by comparing UIDs one by one: an unknown UID marks nothing, not even the
    // "none" row, and a repeated one marks both of its outputs.
    const Caso casos[] = {
        {"none chosen", dos(), std::nullopt, {true, false, false}},
        {"one chosen", dos(), "uid-8", {false, false, true}},
        {"an unknown UID", dos(), "uid-99", {false, false, false}},
        {"two equal UIDs", repetida, "uid-7", {false, true, false, true}},
        {"no outputs", {}, std::nullopt, {true}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto m = MenuDeSalida::construir(campos(c.salidas, c.elegida), Entorno::actual());
        EXPECT_EQ(marcadas(m), c.marcadas);
        EXPECT_EQ(m.ancho, 300);
        // Caption, the "none" row, the divider, then the outputs.
        ASSERT_EQ(m.elementos.size(), 3 + c.salidas.size());
        EXPECT_EQ(m.elementos[0].tipo, VistaDeMenu::Tipo::cabecera);
        EXPECT_EQ(m.elementos[2].tipo, VistaDeMenu::Tipo::separador);
    }
}

TEST(MenuDeSalida, LaFilaPropia) {
    const auto m = MenuDeSalida::construir(campos(dos(), "uid-7"), Entorno::actual());
    const auto& cab = m.elementos[0];
    ASSERT_EQ(cab.textos.size(), 1u);  // no detail
    EXPECT_EQ(cab.textos[0].texto, QStringLiteral("SALIDA EN REUNIONES"));
    // The three clickable rows; element 2 is the divider. With "uid-7" chosen, element 3 is the
    // active one.
    for (std::size_t i : {1u, 3u, 4u}) {
        const auto& e = m.elementos[i];
        SCOPED_TRACE(i);
        const bool activa = i == 3;
        EXPECT_EQ(e.marco.height(), 48);
        // The menu is 300 wide with a margin of 8 on each side: 300 - 16 = 284.
        EXPECT_EQ(e.marco.width(), 284);
        ASSERT_TRUE(e.tile);  // always a tile, never a curve or a shadow
        EXPECT_EQ(e.tile->acentuado, activa);
        EXPECT_FALSE(e.curva);
        EXPECT_FALSE(e.sombra);
        EXPECT_EQ(e.fondo, activa ? Ficha::inset : Ficha::claro);
        EXPECT_EQ(e.borde, activa ? Ficha::acentoLinea : Ficha::claro);
        // The active row does not light up, as it already has its own background and border.
        EXPECT_EQ(e.encendible, !activa);
        EXPECT_EQ(e.textos.at(0).color, activa ? Ficha::acento : Ficha::texto);
        EXPECT_EQ(e.textos.at(1).color, Ficha::texto2);
        // The texts start right after the tile: no left mark slot.
        EXPECT_DOUBLE_EQ(e.textos[0].marco.left(), e.tile->marco.right() + 10);
        EXPECT_EQ(e.iconos.size(), activa ? 1u : 0u);
        if (activa) {
            // The row ends at 8 + 284 = 292, the slot 8 before that at 284, and the icon 2 further
            // in, at 282.
            EXPECT_DOUBLE_EQ(e.iconos[0].marco.right(), 8 + 284 - 8 - 2);  // centred in the 18 pt slot
        }
    }
    EXPECT_EQ(m.elementos[1].tile->icono, Icono::zunar);
    EXPECT_EQ(m.elementos[1].textos[0].texto, QStringLiteral("Ninguna en especial"));
    EXPECT_EQ(m.elementos[1].textos[1].texto, QStringLiteral("la que esté en uso"));
    EXPECT_EQ(m.elementos[4].tile->icono, Icono::hp);
    EXPECT_EQ(m.elementos[4].textos[1].texto, QStringLiteral("Bluetooth"));
}

TEST(MenuDeSalida, CadaClicLlamaAElegirUnaVez) {
    std::vector<std::optional<std::string>> elegidas;
    MenuDeSalida menu(campos(dos(), "uid-7"), [&](const std::optional<std::string>& uid) { elegidas.push_back(uid); });
    menu.resize(menu.sizeHint());
    menu.show();
    // Takes the click point from the model's own frame, so the test follows the layout if sizes
    // change.
    const auto clic = [&](std::size_t i) {
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.modelo().elementos.at(i).marco.center().toPoint());
    };
    clic(3);  // the row already chosen still answers
    clic(1);
    clic(0);  // the caption and the divider take nothing
    clic(2);
    clic(4);
    // Five clicks give three answers: element 3 gives "uid-7", element 1 the empty choice and
    // element 4 "uid-8".
    EXPECT_EQ(elegidas, (std::vector<std::optional<std::string>>{"uid-7", std::nullopt, "uid-8"}));
}

TEST(MenuDeSalida, Retrato) {
    // The callback is empty because nothing is clicked here.
    MenuDeSalida menu(campos(dos(), "uid-8"), {});
    AspectoDeVentana::fijar(&menu, Aspecto::oscuro);
    menu.resize(menu.sizeHint());
    const QImage imagen = pruebas::retratar(menu, QStringLiteral("menu-de-salida"));
    EXPECT_EQ(imagen.width(), 300);
    // The model's height may be fractional; it is rounded up so the last part of a pixel is not
    // cut off.
    EXPECT_EQ(imagen.height(), static_cast<int>(std::ceil(menu.modelo().alto)));
}

}  // namespace
}  // namespace zunar
