/*
 * Checks the keyboard shortcuts: which combination belongs to each action, how it is labelled and
 * what pressing it does to the facade. The user's own bindings live in the shared Almacen, and the
 * factory ones apply where there is none. A test key source delivers presses either as global
 * shortcuts or as keys typed in the program's window, and Atajos turns both into actions. While
 * the static recorder Atajos::grabando is set, presses go to it and no shortcut acts. The recorder
 * and the bindings outlive a test, so the fixture clears them.
 */
#include "Negocio/Atajos.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Dominio/Perfil.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "apoyo/FuenteDeTeclasDePrueba.h"

namespace zunar::pruebas {
namespace {

namespace M = Modificadores;
using Tipo = Pulsacion::Tipo;
constexpr auto kOpcion = M::opcion;
constexpr auto kOpcionMayus = M::opcion | M::mayus;

class AtajosPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the bindings before Atajos is built, because it hands the ones in force to the
        // key source from the start.
        Almacen::compartido().fijarAtajos({});
        facade = std::make_unique<ZunarFacade>(Almacen::compartido());
        atajos = std::make_unique<Atajos>(facade.get());
    }
    void TearDown() override {
        // A recorder may refer to local variables of the test that has just ended, so it goes
        // first.
        Atajos::grabando = nullptr;
        atajos.reset();
        facade.reset();
        Almacen::compartido().fijarAtajos({});
    }
    // Declared first so that it exists before Atajos registers its shortcuts and is still there
    // when Atajos withdraws them.
    FuenteDeTeclasDePrueba fuente;
    std::unique_ptr<ZunarFacade> facade;
    std::unique_ptr<Atajos> atajos;
};

TEST(AtajosEstaticos, EtiquetasDeFabricaYDeTeclasSueltas) {
    Almacen::compartido().fijarAtajos({});
    const auto e = Atajos::actual("encender");
    EXPECT_EQ(Atajos::texto(e.codigo, e.modificadores), "Alt+Mayús+E");
    // The label has its own fixed order: Ctrl comes before Super although the flags are given the
    // other way round.
    EXPECT_EQ(Atajos::texto(49, M::comando | M::control), "Ctrl+Super+Espacio");
    const auto s = Atajos::actual("siguiente");
    EXPECT_EQ(Atajos::texto(s.codigo, s.modificadores), "Alt+Derecha");
    EXPECT_EQ(Atajos::texto(13, kOpcionMayus), "Alt+Mayús+W");
    EXPECT_EQ(Atajos::nombre(44), "/");
    EXPECT_EQ(Atajos::nombre(111), "F12");
    EXPECT_EQ(Atajos::nombre(10), "?");  // outside the ANSI table
    EXPECT_EQ(Atajos::nombre(300), "?");
    EXPECT_TRUE(Atajos::esDeFuncion(122));
    EXPECT_TRUE(Atajos::esDeFuncion(111));
    EXPECT_FALSE(Atajos::esDeFuncion(14));
    EXPECT_EQ(Atajos::ids(), (std::vector<std::string>{"encender", "comparar", "siguiente", "anterior", "ventana"}));
}

TEST(AtajosEstaticos, ChoqueYPonerSinGuardarLoDeFabrica) {
    auto& almacen = Almacen::compartido();
    almacen.fijarAtajos({});
    // An action does not clash with itself: this combination is encender's own, so only asking on
    // behalf of another action reports it.
    EXPECT_EQ(Atajos::choque(14, kOpcionMayus, "encender"), std::nullopt);
    EXPECT_EQ(Atajos::choque(14, kOpcionMayus, "ventana"), "encender");

    Atajos::poner("comparar", 1, M::control);
    ASSERT_EQ(almacen.atajos().count("comparar"), 1u);
    EXPECT_EQ(Atajos::actual("comparar"), (Atajos::Atajo{"comparar", 1, M::control}));
    EXPECT_EQ(Atajos::choque(1, M::control, "ventana"), "comparar");
    // Back to the factory binding: the override is dropped, not stored.
    Atajos::poner("comparar", 0, kOpcion);
    EXPECT_TRUE(almacen.atajos().empty());
    EXPECT_EQ(Atajos::actual("comparar"), Atajos::deFabrica().at("comparar"));

    // Setting a combination that is already taken is not refused; both actions now have it, and
    // choque is what tells a caller.
    Atajos::poner("ventana", 14, kOpcionMayus);
    EXPECT_EQ(Atajos::choque(14, kOpcionMayus, "ventana"), "encender");
    Atajos::restablecer("ventana");
    EXPECT_TRUE(almacen.atajos().empty());
}

TEST_F(AtajosPrueba, SeTomanLosAtajosEnVigorYSeRenuevanAlCambiar) {
    using C = FuenteDeTeclas::Combinacion;
    // The order is that of ids(): encender, comparar, siguiente, anterior, ventana. The check on
    // the last element below relies on it.
    EXPECT_EQ(fuente.atajos,
              (std::vector<C>{{14, kOpcionMayus}, {0, kOpcion}, {124, kOpcion}, {123, kOpcion}, {13, kOpcionMayus}}));
    Atajos::poner("ventana", 9, M::comando);
    EXPECT_EQ(fuente.atajos.back(), (C{9, M::comando}));
    ASSERT_NE(fuente.filtro, nullptr);
    // Destroying Atajos must withdraw both the shortcuts and the filter, or the source would keep
    // calling an object that is gone.
    atajos.reset();
    EXPECT_TRUE(fuente.atajos.empty());
    EXPECT_EQ(fuente.filtro, nullptr);
}

TEST_F(AtajosPrueba, EncenderActuaUnaVezAunqueSeRepita) {
    const bool antes = facade->prendido();
    EXPECT_TRUE(fuente.globalAbajo(14, kOpcionMayus));
    // With the first press these make six. If each one toggled, an even number would end where it
    // began and the last check would fail.
    for (int i = 0; i < 5; ++i) fuente.globalAbajo(14, kOpcionMayus, true);
    fuente.globalArriba(14, kOpcionMayus);
    EXPECT_EQ(facade->prendido(), !antes);
}

TEST_F(AtajosPrueba, BloqMayusNoImpideElAtajo) {
    const bool antes = facade->prendido();
    // Caps lock and the keypad flag are ignored when matching, so the press still counts as
    // Alt+Mayús+E.
    EXPECT_TRUE(fuente.globalAbajo(14, kOpcionMayus | M::bloqMayus | M::numerico));
    EXPECT_EQ(facade->prendido(), !antes);
}

TEST_F(AtajosPrueba, CompararDuraLoQueLaTeclaAunSoltandoAntesElModificador) {
    fuente.globalAbajo(0, kOpcion);
    EXPECT_TRUE(facade->comparando());
    fuente.globalAbajo(0, kOpcion, true);
    EXPECT_TRUE(facade->comparando());
    fuente.globalArriba(0, kOpcion);
    EXPECT_FALSE(facade->comparando());
    // ⌥ released first: A's key-up comes without ⌥ and still ends the comparison.
    fuente.globalAbajo(0, kOpcion);
    ASSERT_TRUE(facade->comparando());
    // The end of a comparison is matched by key code alone, without modifiers; otherwise letting
    // go of Alt first would leave it on.
    atajos->atender({Tipo::arriba, 0, 0, false});
    EXPECT_FALSE(facade->comparando());
    // A plain A typed in the program's window is not taken.
    EXPECT_FALSE(fuente.local({Tipo::abajo, 0, 0, false}));
    // False leaves the key to the window. The release of A is taken only when a comparison is
    // under way.
    EXPECT_FALSE(fuente.local({Tipo::arriba, 0, 0, false}));
    EXPECT_FALSE(facade->comparando());
}

TEST_F(AtajosPrueba, LasFlechasRecorrenLosPerfilesDelEcualizador) {
    struct Caso {
        Perfil desde;
        std::uint16_t flecha;
        std::string llega;
    };
    // Its id is not one of the built-in profiles, yet the arrows must still lead somewhere: 124
    // goes to voz and 123 to noche.
    Perfil propio("8E1B2C3D-0000-4000-8000-000000000001", "Mío", std::vector<double>(32, 1.0), Rango::sin);
    for (const auto& c :
         {Caso{Perfil::voz(), 124, Perfil::pelicula().id()}, Caso{Perfil::musica(), 123, Perfil::noche().id()},
          Caso{propio, 124, Perfil::voz().id()}, Caso{propio, 123, Perfil::noche().id()}}) {
        facade->fijarPerfil(c.desde);
        EXPECT_TRUE(fuente.globalAbajo(c.flecha, kOpcion));
        EXPECT_EQ(facade->perfil().id(), c.llega) << c.desde.id() << " " << c.flecha;
        // Auto-repeats do not step again.
        fuente.globalAbajo(c.flecha, kOpcion, true);
        EXPECT_EQ(facade->perfil().id(), c.llega);
    }
}

TEST_F(AtajosPrueba, VentanaAbreYElControladorIdoNoActua) {
    int abiertas = 0;
    atajos->abrirVentana = [&] { ++abiertas; };
    fuente.globalAbajo(13, kOpcionMayus);
    fuente.globalAbajo(13, kOpcionMayus, true);
    EXPECT_EQ(abiertas, 1);
    // The facade goes before Atajos on purpose. The callback is still set, but a press must be
    // declined and the count must stay at 1.
    facade.reset();
    EXPECT_FALSE(atajos->atender({Tipo::abajo, 13, kOpcionMayus, false}));
    EXPECT_FALSE(fuente.local({Tipo::abajo, 13, kOpcionMayus, false}));
    EXPECT_EQ(abiertas, 1);
}

TEST_F(AtajosPrueba, GrabandoSeTraganLasTeclasYNingunAtajoActua) {
    std::vector<Pulsacion> grabadas;
    Atajos::grabando = [&](const Pulsacion& p) {
        grabadas.push_back(p);
        return true;
    };
    const bool antes = facade->prendido();
    fuente.globalAbajo(14, kOpcionMayus);  // a grabbed key reaches the recorder
    EXPECT_TRUE(fuente.local({Tipo::abajo, 5, M::control, false}));
    EXPECT_TRUE(fuente.local({Tipo::arriba, 5, M::control, false}));  // swallowed, not recorded
    // With a recorder set, atender declines the press and does not record it, which is why only
    // two keys are counted below.
    EXPECT_FALSE(atajos->atender({Tipo::abajo, 14, kOpcionMayus, false}));
    EXPECT_EQ(facade->prendido(), antes);
    ASSERT_EQ(grabadas.size(), 2u);
    EXPECT_EQ(grabadas[0].codigo, 14);
    EXPECT_EQ(grabadas[1].codigo, 5);
    // The recorder's answer decides: when it returns false, the key goes on to the window.
    Atajos::grabando = [](const Pulsacion&) { return false; };
    EXPECT_FALSE(fuente.local({Tipo::abajo, 5, 0, false}));
    Atajos::grabando = nullptr;
    // Once the recorder is cleared, the shortcut works again, this time as a key typed in the
    // program's own window.
    EXPECT_TRUE(fuente.local({Tipo::abajo, 14, kOpcionMayus, false}));
    EXPECT_EQ(facade->prendido(), !antes);
}

}  // namespace
}  // namespace zunar::pruebas
