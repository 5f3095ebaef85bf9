#include "Pantallas/Comun/Menus/MenuChico.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"
#include "Plataforma/Preferencias.h"

#include "apoyo/AccionesDePrueba.h"
#include "apoyo/ControladorDePrueba.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace zunar {
namespace {

using pruebas::AccionesDePrueba;
using Lado = MenuFlotante::Lado;

// Leaves the id as default construction made it. Tests keep their own copies and read the id from
// those to build the expected calls.
Almacen::Regla reglaPara(const std::string& paquete, const std::string& perfilId) {
    Almacen::Regla r;
    r.paquete = paquete;
    r.perfilId = perfilId;
    return r;
}

class MenuChicoPrueba : public pruebas::ConControlador<> {
protected:
    void SetUp() override {
        abrirControlador("menu-chico.json");
        duena.setGeometry(100, 100, 500, 400);
        duena.show();
    }
    // The shared menu outlives the fixture, and its close callback may hold this fixture's
    // pointer, so it must close before the members are destroyed.
    void TearDown() override { MenuFlotante::compartido().cerrar(); }

    // A menu that counts how often it closes, so a test sees that the pick closed it.
    void abrirUnMenu() {
        MenuFlotante::compartido().mostrar(kAncla, 200, 300, true, Lado::izquierda, [this] { ++cierres; },
                                           new QWidget);
    }
    bool abierto() const { return MenuFlotante::compartido().panel() != nullptr; }

    // Lies inside the owner window, which starts at (100, 100) and measures 500 by 400. One test
    // relies on that window being found as the menu's owner.
    const QRectF kAncla{120, 120, 80, 24};
    QWidget duena;
    int cierres = 0;
};

TEST_F(MenuChicoPrueba, ElegirVaAlGrupoALaReglaOAlPerfil) {
    const auto noche1 = reglaPara("com.a", "noche");
    const auto musica = reglaPara("com.b", "musica");
    const auto noche2 = reglaPara("com.c", "noche");
    almacen->fijarReglas({noche1, musica, noche2});
    const Perfil actual = facade->perfil();
    // The first two cases differ only in whether the pick equals the current profile, so the two
    // profiles must not be the same.
    ASSERT_NE(actual.id(), Perfil::pelicula().id());
    // One row of the table: the editing state to set, the profile to pick, and the exact calls
    // expected, in order.
    struct Caso {
        const char* nombre;
        std::optional<GrupoDeCanales> grupo;
        std::optional<std::string> regla;
        Perfil elegido;
        std::vector<std::string> llamadas;
    };
    // Picking the current profile for a group is sent as "global", any other as "perfil:" plus its
    // id. With a rule in edition, both "noche" rules are repointed, "musica" is left out, and the
    // edition ends last.
    const Caso casos[] = {
        {"grupo y el perfil actual", GrupoDeCanales::izquierdo, std::nullopt, actual, {"fijar izquierdo global"}},
        {"grupo y otro perfil", GrupoDeCanales::izquierdo, std::nullopt, Perfil::pelicula(),
         {"fijar izquierdo perfil:" + Perfil::pelicula().id()}},
        {"el grupo gana a la regla", GrupoDeCanales::centro, std::string("noche"), Perfil::pelicula(),
         {"fijar centro perfil:" + Perfil::pelicula().id()}},
        {"regla en edición", std::nullopt, std::string("noche"), Perfil::pelicula(),
         {"apuntarRegla " + noche1.id.texto() + " " + Perfil::pelicula().id(),
          "apuntarRegla " + noche2.id.texto() + " " + Perfil::pelicula().id(), "fijarReglaEnEdicion ninguno"}},
        {"nada en edición", std::nullopt, std::nullopt, Perfil::pelicula(), {"elegir " + Perfil::pelicula().id()}},
    };
    for (const auto& c : casos) {
        // Both values are set on every pass, empty ones included, so no case inherits the editing
        // state of the one before.
        facade->fijarGrupoEnEdicion(c.grupo);
        facade->fijarReglaEnEdicion(c.regla);
        cierres = 0;
        abrirUnMenu();
        // A new log for each case, so the comparison sees only this pick's calls.
        AccionesDePrueba acciones;
        MenuChico::elegir(c.elegido, *facade, acciones);
        EXPECT_EQ(acciones.llamadas, c.llamadas) << c.nombre;
        EXPECT_FALSE(abierto()) << c.nombre;
        EXPECT_EQ(cierres, 1) << c.nombre;
    }
}

TEST_F(MenuChicoPrueba, LaReglaEnEdicionApuntaTodasSusReglasEnElAlmacen) {
    // Rules 0 and 2 share the profile being edited and rule 1 does not, so a pick that touched
    // only the first match, or every rule, would show up below.
    almacen->fijarReglas({reglaPara("com.a", "noche"), reglaPara("com.b", "musica"), reglaPara("com.c", "noche")});
    facade->fijarReglaEnEdicion("noche");
    const std::string antes = facade->perfil().id();
    AccionesDelPrograma acciones(facade.get());
    MenuChico::elegir(Perfil::pelicula(), *facade, acciones);
    // Fatal, because the lines below index the list.
    ASSERT_EQ(almacen->reglas().size(), 3u);
    EXPECT_EQ(almacen->reglas()[0].perfilId, Perfil::pelicula().id());
    EXPECT_EQ(almacen->reglas()[1].perfilId, "musica");
    EXPECT_EQ(almacen->reglas()[2].perfilId, Perfil::pelicula().id());
    EXPECT_EQ(facade->reglaEnEdicion(), std::nullopt);
    EXPECT_EQ(facade->perfil().id(), antes);  // not chosen
}

TEST_F(MenuChicoPrueba, AbrirSueltaElGrupoSoloFueraDeUnGrupo) {
    for (const bool deGrupo : {false, true}) {
        // Set again on every pass so that there is a group to let go of. Outside a group two calls
        // are expected, the release and then the menu record; inside one, only the record.
        facade->fijarGrupoEnEdicion(GrupoDeCanales::derecho);
        auto acciones = std::make_shared<AccionesDePrueba>();
        MenuChico::abrir(Menu::Cual::perfil, kAncla, *facade, Lado::izquierda, deGrupo, acciones);
        std::vector<std::string> esperadas;
        if (!deGrupo) esperadas.emplace_back("fijarGrupoEnEdicion ninguno");
        esperadas.push_back("fijarMenu " + std::to_string(static_cast<int>(Menu::Cual::perfil)));
        EXPECT_EQ(acciones->llamadas, esperadas) << deGrupo;
        ASSERT_TRUE(abierto());
        EXPECT_EQ(MenuFlotante::compartido().panel()->width(), 320);
        EXPECT_EQ(MenuFlotante::compartido().panel()->x(), 120);  // left edges together
    }
}

TEST_F(MenuChicoPrueba, CadaTipoAbreConSuAncho) {
    const std::pair<Menu::Cual, int> casos[] = {{Menu::Cual::salida, 372},
                                                {Menu::Cual::perfil, 320},
                                                {Menu::Cual::presetPropio, 300},
                                                {Menu::Cual::audifono, 300},
                                                {Menu::Cual::buscarPreset, 320}};
    // The right edge is 300 + 100 = 400. A card 372 wide must then start at 28, and one 320 wide
    // at 80.
    const QRectF ancla(300, 120, 100, 24);
    for (const auto& [cual, ancho] : casos) {
        // No actions are passed here, and the kind still ends up recorded in the facade.
        MenuChico::abrir(cual, ancla, *facade, Lado::derecha, false);
        ASSERT_TRUE(abierto());
        EXPECT_EQ(MenuFlotante::compartido().panel()->width(), ancho);
        EXPECT_EQ(MenuFlotante::compartido().panel()->x() + ancho, 400);  // right edges together
        EXPECT_EQ(facade->menu(), cual);
    }
}

TEST_F(MenuChicoPrueba, TodasLasSalidasCierraPideSalidasYAbreLosAjustes) {
    abrirUnMenu();
    AccionesDePrueba fake;
    MenuChico::todasLasSalidas(fake);
    EXPECT_FALSE(abierto());
    EXPECT_EQ(fake.llamadas,
              (std::vector<std::string>{
                  "fijarSeccionDeAjustesPedida " + std::to_string(static_cast<int>(VentanaAjustes::Seccion::salidas)),
                  "abrirAjustes"}));
    // Through the program's actions: the section is asked for, then the settings open once.
    int abiertas = 0;
    // Filled in at the moment the settings open, which proves the section was already set by then
    // and not merely by the end of the call.
    std::optional<VentanaAjustes::Seccion> pedidaAlAbrir;
    facade->abrirLaVentanaDeAjustes = [&] {
        ++abiertas;
        pedidaAlAbrir = facade->seccionDeAjustesPedida();
    };
    abrirUnMenu();
    AccionesDelPrograma acciones(facade.get());
    MenuChico::todasLasSalidas(acciones);
    EXPECT_FALSE(abierto());
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(pedidaAlAbrir, VentanaAjustes::Seccion::salidas);
}

TEST_F(MenuChicoPrueba, ElCierreSoloBorraSuPropioTipo) {
    // The rule under test: a closing menu clears the record only while the record still names its
    // own kind.
    MenuChico::abrir(Menu::Cual::perfil, kAncla, *facade, Lado::izquierda, false);
    EXPECT_EQ(facade->menu(), Menu::Cual::perfil);
    // Another kind over it: the new kind stays recorded.
    MenuChico::abrir(Menu::Cual::salida, kAncla, *facade, Lado::izquierda, false);
    EXPECT_EQ(facade->menu(), Menu::Cual::salida);
    // The same kind over itself: still recorded.
    MenuChico::abrir(Menu::Cual::salida, kAncla, *facade, Lado::izquierda, false);
    // The kind alone cannot tell the old menu from the new one here, so a late clearing by the old
    // one would wipe the new record.
    EXPECT_EQ(facade->menu(), Menu::Cual::salida);
    MenuFlotante::compartido().cerrar();
    EXPECT_EQ(facade->menu(), std::nullopt);
    // A menu that is not a card over a card: the card's record goes.
    MenuChico::abrir(Menu::Cual::perfil, kAncla, *facade, Lado::izquierda, false);
    abrirUnMenu();
    EXPECT_EQ(facade->menu(), std::nullopt);
    // A kind recorded by someone else while the card is open is left alone.
    MenuChico::abrir(Menu::Cual::perfil, kAncla, *facade, Lado::izquierda, false);
    // The record no longer matches the open card, so closing that card must not clear it.
    facade->fijarMenu(Menu::Cual::audifono);
    MenuFlotante::compartido().cerrar();
    EXPECT_EQ(facade->menu(), Menu::Cual::audifono);
}

// Picking moves the owner window: the move closes the menu, then the pick closes it again.
class AccionesQueMueven : public AccionesDePrueba {
public:
    explicit AccionesQueMueven(QWidget& ventana) : ventana_(ventana) {}
    void elegir(const Perfil& p) override {
        // Logs the pick before the window moves, so "elegir" comes ahead of any call the move sets
        // off.
        AccionesDePrueba::elegir(p);
        ventana_.move(ventana_.pos() + QPoint(30, 0));
    }

private:
    QWidget& ventana_;
};

TEST_F(MenuChicoPrueba, UnaEleccionYUnDisparoJuntosCierranUnaVez) {
    auto acciones = std::make_shared<AccionesQueMueven>(duena);
    // The closing menu compares its kind with the facade's record; without this match it would
    // have nothing to clear and "fijarMenu ninguno" would not be logged.
    facade->fijarMenu(Menu::Cual::perfil);  // the stand-in records nothing in the controller
    MenuChico::abrir(Menu::Cual::perfil, kAncla, *facade, Lado::izquierda, true, acciones);
    // The move only matters if the menu belongs to this window, so the owner is checked first.
    ASSERT_EQ(MenuFlotante::compartido().duena(), &duena);
    // Drops what opening the menu logged, leaving only the calls made by the pick and the close.
    acciones->llamadas.clear();
    MenuChico::elegir(Perfil::pelicula(), *facade, *acciones);
    EXPECT_FALSE(abierto());
    // Two closings are attempted, yet the record is cleared once: a second "fijarMenu ninguno"
    // would fail the comparison.
    EXPECT_EQ(acciones->llamadas,
              (std::vector<std::string>{"elegir " + Perfil::pelicula().id(), "fijarMenu ninguno"}));
}

}  // namespace
}  // namespace zunar
