// The own-preset and headphone-curve menus: header row, commands, and what each command asks for.
#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"

#include "apoyo/AccionesDePrueba.h"
#include "apoyo/MenuConControlador.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QTest>

namespace zunar {
namespace {

using pruebas::AccionesDePrueba;
using pruebas::curvaDeMenu;
using pruebas::formaDe;
using pruebas::presetDeMenu;
using V = VistaDeMenu;
using Llamadas = std::vector<std::string>;

// Clicks on a real card and hands back what each click asked for. The opener's callbacks and the
// recorded actions write to one list, so the order between the two is kept. The callbacks hold
// this, so the object has to stay where it was built. acciones is declared before vista because
// the card is given a reference to it and has to be destroyed first.
struct ClicsDelPresetPropio {
    AccionesDePrueba acciones;
    std::unique_ptr<V> vista;

    explicit ClicsDelPresetPropio(V::Entrada e) {
        // The prefix tells the opener's pick from the "elegir" that acciones records: a command
        // that chose through the opener would show up as "abridor elegir" and fail the comparison.
        V::Abridor abridor{[this](const Perfil& p) { acciones.llamadas.push_back("abridor elegir " + p.id()); },
                           [this] { acciones.llamadas.push_back("todasLasSalidas"); },
                           [this] { acciones.llamadas.push_back("cerrar"); }};
        vista = std::make_unique<V>(std::move(e), acciones, abridor);
        // The card takes its full size before it is shown, so the centre of each element in the
        // model falls inside the widget.
        vista->resize(vista->sizeHint());
        vista->show();
    }
    Llamadas clic(std::size_t i) {
        // Cleared before the click, so the result holds only this click's calls, not a "cerrar"
        // left by an earlier store change.
        acciones.llamadas.clear();
        QTest::mouseClick(vista.get(), Qt::LeftButton, {}, vista->modelo().elementos.at(i).marco.center().toPoint());
        return acciones.llamadas;
    }
};

class MenuPresetPropio : public pruebas::MenuConControlador {
protected:
    // Replaces the whole list of presets with one unmeasured preset and makes it the one the menu
    // is about. The range stays raw text, so a test can store a word that matches no Rango.
    Almacen::Preset guardar(std::optional<std::string> aparato, std::optional<std::string> rango) {
        auto p = presetDeMenu("Sala", std::move(aparato), std::nullopt, 2);
        p.rango = std::move(rango);
        almacen->fijarPresets({p});
        facade->fijarPresetEnMenu(p.id);
        return p;
    }
};

TEST_F(MenuPresetPropio, CabeceraYComandos) {
    const std::pair<std::optional<std::string>, const char*> casos[] = {
        {std::string("Bocinas"), "propio · con Bocinas"}, {std::nullopt, "propio"}};
    for (const auto& [aparato, detalle] : casos) {
        guardar(aparato, std::nullopt);
        const auto e = entrada(Menu::Cual::presetPropio);
        // One letter per block in order: f a row, s a divider, a a command. So the header row is
        // 0, the dividers are 1 and 6, and the commands are 2 to 5 and 7.
        EXPECT_EQ(formaDe(e), "fsaaaasa");
        const auto& f = std::get<V::Fila>(e.bloques.front());
        EXPECT_EQ(f.alto, 56);
        EXPECT_EQ(f.icono, Icono::zunar);
        // The header is built from the same Fila as a choice, but it carries no mark and no
        // action.
        EXPECT_FALSE(f.activa);
        EXPECT_FALSE(f.marcaIzquierda);
        EXPECT_EQ(f.titulo, QStringLiteral("Sala"));
        EXPECT_EQ(f.detalle, QString::fromUtf8(detalle));
        EXPECT_EQ(f.ganancias, curvaDeMenu(2));
        EXPECT_EQ(f.accion, V::Accion::ninguna());
        EXPECT_EQ(f.espacioDebajo, 4);
    }
    // The preset of the last case, the one without an output, is still in the store here.
    const auto e = entrada(Menu::Cual::presetPropio);
    const std::tuple<std::size_t, const char*, Icono, const char*, bool> comandos[] = {
        {2, "Usar ahora", Icono::play, "Intro", false},
        {3, "Renombrar…", Icono::edit, "", false},
        {4, "Duplicar", Icono::copy, "Ctrl+D", false},
        {5, "Exportar curva…", Icono::export_, "Ctrl+Mayús+E", false},
        {7, "Borrar…", Icono::trash, "Supr", true}};
    for (const auto& [i, texto, icono, atajo, peligro] : comandos) {
        const auto& c = std::get<V::Comando>(e.bloques.at(i));
        EXPECT_EQ(c.texto, QString::fromUtf8(texto));
        EXPECT_EQ(c.icono, icono);
        // A command without a shortcut compares equal to the empty text in the table.
        EXPECT_EQ(c.atajo.value_or(QString()), QString::fromUtf8(atajo));
        EXPECT_EQ(c.peligro, peligro);
    }
    // 4 pt under the header row.
    const auto m = V::construir(e, Entorno::actual());
    // Card padding 8, row 56 and its espacioDebajo of 4 put the divider's top at 68.
    EXPECT_DOUBLE_EQ(m.elementos[1].marco.top(), 8 + 56 + 4);
}

TEST_F(MenuPresetPropio, CadaComandoYSuOrden) {
    const auto p = guardar(std::string("Bocinas"), std::string("noche"));
    const std::string id = p.id.texto();
    ClicsDelPresetPropio c(entrada(Menu::Cual::presetPropio));
    // The header's action is ninguna, so the click neither clears the menu record nor closes the
    // panel.
    EXPECT_EQ(c.clic(0), Llamadas{});
    // Every command closes the panel first: a sheet or dialog it opens would be under it.
    EXPECT_EQ(c.clic(2), (Llamadas{"fijarMenu ninguno", "cerrar", "elegir " + id}));
    // Renaming and deleting only ask for a sheet with the preset's id; duplicating and exporting
    // call their action directly.
    EXPECT_EQ(c.clic(3), (Llamadas{"fijarMenu ninguno", "cerrar", "fijarHoja renombrarPreset " + id}));
    EXPECT_EQ(c.clic(4), (Llamadas{"fijarMenu ninguno", "cerrar", "duplicar " + id}));
    EXPECT_EQ(c.clic(5), (Llamadas{"fijarMenu ninguno", "cerrar", "exportar " + id}));
    EXPECT_EQ(c.clic(7), (Llamadas{"fijarMenu ninguno", "cerrar", "fijarHoja borrarPreset " + id}));
}

TEST_F(MenuPresetPropio, ElPerfilDelPresetConSuRango) {
    // Two words give their own range. A missing word and an unknown one, "fuerte", both end in
    // Rango::sin.
    const std::pair<std::optional<std::string>, Rango> casos[] = {{std::string("noche"), Rango::noche},
                                                                  {std::string("suave"), Rango::suave},
                                                                  {std::nullopt, Rango::sin},
                                                                  {std::string("fuerte"), Rango::sin}};
    for (const auto& [crudo, rango] : casos) {
        const auto p = guardar({}, crudo);
        const auto e = entrada(Menu::Cual::presetPropio);
        const auto& perfil = std::get<V::Comando>(e.bloques.at(2)).accion.perfil;
        // Stops here if the command carries no profile, since the next lines dereference it.
        ASSERT_TRUE(perfil);
        EXPECT_EQ(perfil->id(), p.id.texto());
        EXPECT_EQ(perfil->nombre(), "Sala");
        EXPECT_EQ(perfil->ganancias(), curvaDeMenu(2));
        EXPECT_EQ(perfil->rango(), rango);
    }
}

TEST_F(MenuPresetPropio, ElPresetQueSeVaCierraElMenu) {
    auto p = guardar({}, std::nullopt);
    ClicsDelPresetPropio c(entrada(Menu::Cual::presetPropio));
    // From here the card rebuilds its entry when the store or the controller changes.
    c.vista->seguir(facade.get());
    p.nombre = "Sala grande";  // renamed elsewhere: the header follows, the menu stays
    // The copy keeps its id, so the controller's menu preset still finds it under the new name.
    almacen->fijarPresets({p});
    EXPECT_EQ(std::get<V::Fila>(c.vista->entrada().bloques.front()).titulo, QStringLiteral("Sala grande"));
    EXPECT_EQ(c.acciones.llamadas, Llamadas{});
    // The id kept by the controller now matches nothing, and the card closes itself once through
    // the opener.
    almacen->fijarPresets({});  // deleted while open
    EXPECT_EQ(c.acciones.llamadas, Llamadas{"cerrar"});
    // With a controller the missing preset shows no sample header; its commands only clear the menu.
    EXPECT_EQ(formaDe(c.vista->entrada()), "saaaasa");
    // Without the header row the indices move down by one: 1 is "Usar ahora" and 6 is "Borrar…",
    // which were 2 and 7.
    EXPECT_EQ(c.clic(1), (Llamadas{"fijarMenu ninguno", "cerrar"}));
    EXPECT_EQ(c.clic(6), (Llamadas{"fijarMenu ninguno", "cerrar"}));
}

TEST(MenuPresetPropioSinControlador, MuestraYNadaMas) {
    const auto e = V::entradaDe(Menu::Cual::presetPropio, nullptr);
    // The sample has the same blocks as a real preset, so the same indices apply.
    EXPECT_EQ(formaDe(e), "fsaaaasa");
    EXPECT_TRUE(std::get<V::Fila>(e.bloques.front()).detalle.startsWith(QStringLiteral("propio · con ")));
    ClicsDelPresetPropio c(e);
    // The header and the five commands, without the dividers at 1 and 6. Without a controller a
    // command does not even ask to close the panel.
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u, 7u}) EXPECT_EQ(c.clic(i), Llamadas{});
}

// ---- Headphone curves -----------------------------------------------------------------------

class MenuAudifono : public pruebas::MenuConControlador {
protected:
    // Leaves one headphone curve in the store and points the menu at it through its id. The
    // negative amplitude gives a curve unlike the one the preset tests use.
    Almacen::Audifono guardar() {
        Almacen::Audifono h;
        h.modelo = "Sennheiser HD 600";
        h.fuente = "oratory1990";
        h.ganancias = curvaDeMenu(-2);
        almacen->fijarAudifonos({h});
        facade->fijarAudifonoEnMenu(h.id);
        return h;
    }
};

TEST_F(MenuAudifono, CabeceraComandosYSuOrden) {
    const auto h = guardar();
    const std::string id = h.id.texto();
    const auto e = entrada(Menu::Cual::audifono);
    // Row 0, divider 1, commands 2 and 3, divider 4, command 5.
    EXPECT_EQ(formaDe(e), "fsaasa");
    const auto& f = std::get<V::Fila>(e.bloques.front());
    EXPECT_EQ(f.alto, 56);
    EXPECT_EQ(f.icono, Icono::hp);
    EXPECT_EQ(f.titulo, QStringLiteral("Sennheiser HD 600"));
    EXPECT_EQ(f.detalle, QStringLiteral("curva del modelo · oratory1990"));
    EXPECT_EQ(f.ganancias, curvaDeMenu(-2));
    const std::tuple<std::size_t, const char*, Icono, const char*, bool> comandos[] = {
        {2, "Usar ahora", Icono::play, "Intro", false},
        {3, "Ver la curva", Icono::sliders, "", false},
        {5, "Olvidar", Icono::trash, "Supr", true}};
    for (const auto& [i, texto, icono, atajo, peligro] : comandos) {
        const auto& c = std::get<V::Comando>(e.bloques.at(i));
        EXPECT_EQ(c.texto, QString::fromUtf8(texto));
        EXPECT_EQ(c.icono, icono);
        EXPECT_EQ(c.atajo.value_or(QString()), QString::fromUtf8(atajo));
        EXPECT_EQ(c.peligro, peligro);
    }
    ClicsDelPresetPropio c(e);
    // Using the curve records the model's name, while looking at it and forgetting it go by id.
    EXPECT_EQ(c.clic(2), (Llamadas{"fijarMenu ninguno", "cerrar", "usar Sennheiser HD 600"}));
    EXPECT_EQ(c.clic(3), (Llamadas{"fijarMenu ninguno", "cerrar", "fijarHoja curvaDeAudifono " + id}));
    EXPECT_EQ(c.clic(5), (Llamadas{"fijarMenu ninguno", "cerrar", "olvidar " + id}));
}

TEST_F(MenuAudifono, LaCurvaQueSeVaCierraElMenu) {
    guardar();
    ClicsDelPresetPropio c(entrada(Menu::Cual::audifono));
    c.vista->seguir(facade.get());
    almacen->fijarAudifonos({});
    EXPECT_EQ(c.acciones.llamadas, Llamadas{"cerrar"});
    // The header row goes and the commands stay, as with a deleted preset.
    EXPECT_EQ(formaDe(c.vista->entrada()), "saasa");
}

TEST_F(MenuAudifono, Retratos) {
    // Both pictures go through here: dark appearance, full size, and an empty opener because
    // nothing is clicked.
    const auto retratar = [](V::Entrada e, const QString& nombre) {
        AccionesDePrueba acciones;
        V vista(std::move(e), acciones, {});
        AspectoDeVentana::fijar(&vista, Aspecto::oscuro);
        vista.resize(vista.sizeHint());
        const QImage imagen = pruebas::retratar(vista, nombre);
        // Both kinds of menu are 300 wide, so one check serves the two.
        EXPECT_EQ(imagen.width(), 300);
    };
    guardar();
    retratar(entrada(Menu::Cual::audifono), QStringLiteral("menu-audifono"));
    auto p = presetDeMenu("Sala de estar", std::string("Bocinas"), std::nullopt, 3);
    almacen->fijarPresets({p});
    facade->fijarPresetEnMenu(p.id);
    retratar(entrada(Menu::Cual::presetPropio), QStringLiteral("menu-preset-propio"));
}

}  // namespace
}  // namespace zunar
