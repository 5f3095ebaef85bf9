// The profile row of each output box and the route profile menu, on a running coordinator with
// one application routed to the headphones.
#include "Pantallas/Volumen/MenuDePerfilDeRuta.h"

#include "Negocio/EscenarioDelSistema.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Volumen/CajaDeGrupo.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "apoyo/Retrato.h"
#include "apoyo/SeccionVolumenDePrueba.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

namespace zunar {

TEST(PerfilDeRuta, QueDiceLaFila) {
    using T = SeccionVolumen::TextoDePerfil;
    const ZunarFacade::PerfilEnRuta regla{"Cine", "suena VLC"};
    struct Caso {
        const char* nombre;
        bool mac;
        std::optional<Perfil> fijo;
        std::optional<ZunarFacade::PerfilEnRuta> porRegla;
        T esperado;
    };
    // The first source that applies wins: the output in use, then a profile fixed on the output,
    // then a rule, then this machine's. The first row passes a fixed profile and a rule and still
    // reads "Música". The rule's reason gets "porque " in front, and the accent goes with the
    // fixed one alone.
    const std::vector<Caso> casos{
        {"la salida en uso", true, Perfil::voz(), regla, {"Música", "elegido a mano", false}},
        {"fijo en la salida", false, Perfil::voz(), regla, {"Voz", "fijo en esta salida", true}},
        {"por una regla", false, std::nullopt, regla, {"Cine", "porque suena VLC", false}},
        {"igual que este equipo", false, std::nullopt, std::nullopt, {"Música", "igual que este equipo", false}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SeccionVolumen::textoDePerfil(c.mac, c.fijo, c.porRegla, "Música", "elegido a mano"), c.esperado)
            << c.nombre;
}

class PerfilDeRutaConSistema : public pruebas::EscenarioDelSistema {
protected:
    // Called by each test instead of SetUp, so a test can fill the store first. The route is
    // stored before arrancar, so the coordinator starts with it, and the wait for two anchors
    // means both profile rows are laid out and can open their menus.
    void empezar() {
        almacen->fijarCambioAutomatico(false);
        almacen->sono("org.prueba.a", "Prueba A");
        almacen->fijarRutasPorApp({{"org.prueba.a", kAudifonos}});
        arrancar();
        avanzar(1.0);
        seccion = pruebas::nuevaSeccionDeVolumen(*facade, QSize(900, 560), false);
        seccion->resize(900, 560);
        seccion->move(100, 100);
        seccion->show();
        ASSERT_TRUE(pruebas::esperarEventos([&] { return seccion->anclasDePerfil().size() == 2; }));
    }
    void TearDown() override {
        // The shared menu goes first, while the section it was opened from still exists; then the
        // section, which uses the base's facade, before the base's own TearDown.
        MenuFlotante::compartido().cerrar();
        seccion.reset();
        EscenarioDelSistema::TearDown();
    }
    CajaDeGrupo* caja(const char* uid) { return dynamic_cast<CajaDeGrupo*>(seccion->caja(uid)); }
    // Relies on the Mac's group being first in the list; the tests take the routed headphones at
    // index 1.
    std::string uidDeLaMac() { return facade->gruposDeSalida().front().uid; }
    // Null when no panel is open and also when the open panel holds another kind of menu, which is
    // how a test tells the two menus apart.
    MenuDePerfilDeRuta* menu() {
        QWidget* panel = MenuFlotante::compartido().panel();
        if (panel == nullptr) return nullptr;
        // A plain widget class (no meta-object): found by its dynamic type.
        for (auto* w : panel->findChildren<QWidget*>())
            if (auto* m = dynamic_cast<MenuDePerfilDeRuta*>(w)) return m;
        return nullptr;
    }
    // Needs the route menu open, since menu() is dereferenced; an unknown title gives null.
    MenuDePerfilDeRuta::Fila* fila(const QString& titulo) {
        for (auto* f : menu()->filas())
            if (f->titulo() == titulo) return f;
        return nullptr;
    }
    void abrirRuta() {
        QTest::mouseClick(caja(kAudifonos)->botonDePerfil(), Qt::LeftButton);
        ASSERT_TRUE(pruebas::esperarEventos([&] { return menu() != nullptr; }));
    }
    std::unique_ptr<SeccionVolumen> seccion;
};

TEST_F(PerfilDeRutaConSistema, ElegirFijaYAutomaticoQuita) {
    empezar();
    ASSERT_NE(caja(kAudifonos), nullptr);
    // One copy of the group serves the whole test: the row's text is worked out anew at each call,
    // so it follows the later changes.
    const auto ruta = facade->gruposDeSalida()[1];
    EXPECT_EQ(seccion->textoDePerfil(ruta).detalle, QStringLiteral("igual que este equipo"));
    EXPECT_EQ(seccion->textoDePerfil(ruta).etiqueta, QString::fromStdString(facade->perfil().nombre()));
    EXPECT_EQ(caja(kAudifonos)->botonDePerfil()->toolTip(), QStringLiteral("El perfil de Audífonos"));

    abrirRuta();
    EXPECT_EQ(menu()->cabecera().toUpper(), QStringLiteral("PERFIL DE AUDÍFONOS"));
    EXPECT_EQ(MenuFlotante::compartido().panel()->width(), MenuDePerfilDeRuta::kAncho);
    const auto filas = menu()->filas();
    // Automático takes row 0 and the built-in profiles follow; with no presets saved, that is the
    // whole list.
    ASSERT_EQ(filas.size(), Perfil::deFabrica().size() + 1);
    EXPECT_EQ(filas[0]->titulo(), QStringLiteral("Automático"));
    EXPECT_TRUE(filas[0]->activa());
    pruebas::retratar(*menu(), QStringLiteral("volumen-menu-perfil-de-ruta"));
    // Left-aligned with the button, just below it.
    const QRectF ancla = seccion->anclasDePerfil().at(kAudifonos);
    // The anchor is in screen coordinates like the panel's geometry, and its fractional edge may
    // round by a pixel.
    EXPECT_NEAR(MenuFlotante::compartido().panel()->geometry().left(), ancla.left(), 1);

    QTest::mouseClick(fila(QStringLiteral("Voz")), Qt::LeftButton);
    EXPECT_EQ(almacen->perfilPorRuta(), (Almacen::TextosPorClave{{kAudifonos, "voz"}}));
    EXPECT_TRUE(pruebas::esperarEventos([&] { return MenuFlotante::compartido().panel() == nullptr; }));
    EXPECT_EQ(seccion->textoDePerfil(ruta), (SeccionVolumen::TextoDePerfil{"Voz", "fijo en esta salida", true}));
    pruebas::retratar(*seccion, QStringLiteral("volumen-perfil-fijo"));

    abrirRuta();
    EXPECT_FALSE(menu()->filas()[0]->activa());
    EXPECT_TRUE(fila(QStringLiteral("Voz"))->activa());
    // A change made elsewhere moves the mark while the menu is open.
    facade->ponerPerfil(std::nullopt, kAudifonos);
    EXPECT_TRUE(menu()->filas()[0]->activa());
    // Fixes the profile again so that the click on Automático has something to remove.
    facade->ponerPerfil(Perfil::voz(), kAudifonos);
    QTest::mouseClick(menu()->filas()[0], Qt::LeftButton);
    EXPECT_TRUE(almacen->perfilPorRuta().empty());
    // Nothing to remove: the store is still written and the menu closes.
    abrirRuta();
    QTest::mouseClick(menu()->filas()[0], Qt::LeftButton);
    EXPECT_TRUE(almacen->perfilPorRuta().empty());
    EXPECT_TRUE(pruebas::esperarEventos([&] { return MenuFlotante::compartido().panel() == nullptr; }));
}

TEST_F(PerfilDeRutaConSistema, UnPresetBorradoYLaReglaSeLeenSinFijar) {
    empezar();
    const auto ruta = facade->gruposDeSalida()[1];
    // A random id matches no preset, so the stored choice cannot be resolved and the row reads as
    // if nothing were fixed; the rule set below is not held back by it.
    almacen->fijarPerfilPorRuta({{kAudifonos, Uuid::aleatorio().texto()}});
    EXPECT_FALSE(seccion->textoDePerfil(ruta).acentuado);
    EXPECT_EQ(seccion->textoDePerfil(ruta).detalle, QStringLiteral("igual que este equipo"));
    facade->fijarPerfilEnRuta(kAudifonos, ZunarFacade::PerfilEnRuta{"Cine", "suena Prueba A"});
    EXPECT_EQ(seccion->textoDePerfil(ruta), (SeccionVolumen::TextoDePerfil{"Cine", "porque suena Prueba A", false}));
    pruebas::retratar(*seccion, QStringLiteral("volumen-perfil-por-regla"));
    abrirRuta();
    // A rule's profile is not a fixed one, so Automático keeps the mark.
    EXPECT_TRUE(menu()->filas()[0]->activa());
}

TEST_F(PerfilDeRutaConSistema, LaSalidaEnUsoAbreElMenuDePerfilYSinAnclaNada) {
    empezar();
    QTest::mouseClick(caja(uidDeLaMac().c_str())->botonDePerfil(), Qt::LeftButton);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return MenuFlotante::compartido().panel() != nullptr; }));
    EXPECT_EQ(facade->menu(), Menu::Cual::perfil);
    // A panel is open but it is not the route menu: the output in use gets the general profile
    // menu.
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(MenuFlotante::compartido().panel()->width(), 320);
    MenuFlotante::compartido().cerrar();
    // Without this wait the closing panel could still be there and fail the last check.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return MenuFlotante::compartido().panel() == nullptr; }));
    // A button never laid out opens nothing.
    SeccionVolumen suelta(*facade, SeccionVolumen::kCanaleta);
    suelta.abrirMenuDePerfil(facade->gruposDeSalida()[1]);
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
}

TEST_F(PerfilDeRutaConSistema, VeintePresetsDesplazanLaListaYElFijoSobreviveAlDesenchufe) {
    std::vector<Almacen::Preset> presets;
    for (int i = 0; i < 20; ++i) {
        Almacen::Preset p;
        p.nombre = "Preset " + std::to_string(i);
        p.ganancias = std::vector<double>(32, i % 5 - 2.0);
        // Distinct, rising dates make the order certain: i = 19 is the newest, so "Preset 19"
        // heads the presets.
        p.creado = Almacen::Fecha{1000.0 + i};
        presets.push_back(p);
    }
    almacen->fijarPresets(presets);
    empezar();
    abrirRuta();
    // The list stops at its fixed height and scrolls; the panel as a whole must fit the room left
    // at the anchor, with a pixel for rounding.
    EXPECT_EQ(menu()->lista()->height(), MenuDePerfilDeRuta::kAltoDeLaLista);
    EXPECT_GT(menu()->lista()->verticalScrollBar()->maximum(), 0);
    // Newest first after the built-ins.
    EXPECT_EQ(menu()->filas()[Perfil::deFabrica().size() + 1]->titulo(), QStringLiteral("Preset 19"));
    const double room = MenuFlotante::aire(seccion->anclasDePerfil().at(kAudifonos)).alto;
    EXPECT_LE(MenuFlotante::compartido().panel()->height(), room + 1);
    pruebas::retratar(*menu(), QStringLiteral("volumen-menu-perfil-de-ruta-largo"));
    QTest::mouseClick(fila(QStringLiteral("Preset 19")), Qt::LeftButton);
    // Copied before unplugging, to show that the choice is kept for an output that is gone.
    const auto guardado = almacen->perfilPorRuta();
    ASSERT_TRUE(sistema->desenchufar(kAudifonos));
    avanzar(1.0);
    EXPECT_EQ(almacen->perfilPorRuta(), guardado);
}

}  // namespace zunar
