// The shortcut recorder (its logic on the manual clock, and its rows) and the Shortcuts page.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Atajos.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/Permisos.h"
#include "Pantallas/Ajustes/GrabadorDeAtajo.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/Retratos.h"
#include "apoyo/Esperas.h"
#include "apoyo/FuenteDeTeclasDePrueba.h"
#include "apoyo/Llamados.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

namespace zunar {
namespace {

using S = VentanaAjustes::Seccion;
using V = VistaDeAjustes;
namespace M = Modificadores;
using R = GrabadorDeAtajo::Respuesta;

// In these tests 14 with Alt and Mayús is the factory combination of "encender", and 0 with Alt is
// that of "comparar". The code 0 is a real key, not an empty value.
constexpr std::uint16_t kTeclaA = 0, kTeclaE = 14, kTeclaK = 40, kF5 = 96;

// Overrides and the recording hook are static or in the shared store, so they outlive a fixture.
// Each id goes back to its factory combination and the hook is emptied.
void olvidarLosAtajos() {
    for (const auto& id : Atajos::ids()) Atajos::restablecer(id);
    Atajos::grabando = nullptr;
}

// Cleans before each test as well as after, so neither leftovers from elsewhere nor those of a
// failed test change what "factory" means here.
class GrabadorDeAtajoPrueba : public pruebas::ConRelojManual {
protected:
    void SetUp() override {
        ConRelojManual::SetUp();
        olvidarLosAtajos();
    }
    void TearDown() override {
        olvidarLosAtajos();
        ConRelojManual::TearDown();
    }
    // Reads the store, not the recorder: nullopt means there is no override and the factory
    // combination holds, while a stored entry with 0 modifiers is a real override.
    std::optional<Almacen::AtajoGuardado> guardado(const std::string& id) {
        const auto a = Almacen::compartido().atajos();
        if (auto it = a.find(id); it != a.end()) return it->second;
        return std::nullopt;
    }
};

TEST_F(GrabadorDeAtajoPrueba, CadaTeclaGuardaAvisaOPara) {
    struct Caso {
        const char* nombre;
        std::uint16_t codigo;
        std::uint64_t mods;
        R respuesta;
        const char* aviso;                           // the warning shown, if any
        std::optional<std::uint64_t> modsGuardados;  // what "encender" then holds; none: no override
        bool sigue;                                  // still recording
    };
    // The modifiers kept are only those that count. F5 with Bloq Mayús, Num and 0x800000 is stored
    // with 0, the same as plain F5. Pressing the factory combination answers "guardado" but leaves
    // no override behind.
    const Caso casos[] = {
        {"⇧K", kTeclaK, M::mayus, R::avisado, "Lleva Ctrl, Alt o Super, o una tecla F.", std::nullopt, true},
        {"F5", kF5, 0, R::guardado, nullptr, 0, false},
        {"⇧F5", kF5, M::mayus, R::guardado, nullptr, M::mayus, false},
        {"Esc", GrabadorDeAtajo::kEscape, 0, R::parado, nullptr, std::nullopt, false},
        {"⌘Esc", GrabadorDeAtajo::kEscape, M::comando, R::guardado, nullptr, M::comando, false},
        {"⌥A de Comparar", kTeclaA, M::opcion, R::avisado, "Ya lo usa «Comparar».", std::nullopt, true},
        {"F5 con Bloq Mayús, Num y función", kF5, M::bloqMayus | M::numerico | 0x800000, R::guardado, nullptr, 0,
         false},
        {"la de fábrica", kTeclaE, M::opcion | M::mayus, R::guardado, nullptr, std::nullopt, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Without this the ⇧F5 saved by one case would still be stored when the Esc case expects
        // no override.
        olvidarLosAtajos();
        GrabadorDeAtajo g("encender");
        g.empezar();
        EXPECT_EQ(g.tecla(c.codigo, c.mods), c.respuesta);
        EXPECT_EQ(g.grabando(), c.sigue);
        // A null text in the table stands for no warning at all, which differs from an empty one.
        EXPECT_EQ(g.aviso(), c.aviso ? std::optional<QString>(QString::fromUtf8(c.aviso)) : std::nullopt);
        const auto a = guardado("encender");
        // Has to stop the test on a mismatch: the block below dereferences modsGuardados whenever
        // something was stored.
        ASSERT_EQ(a.has_value(), c.modsGuardados.has_value());
        if (a) {
            EXPECT_EQ(a->codigo, c.codigo);
            EXPECT_EQ(a->modificadores, *c.modsGuardados);
        }
    }
}

TEST_F(GrabadorDeAtajoPrueba, LaPropiaSeGuardaOtraVezYUnAvisoNuevoDuraSusDosSegundosYMedio) {
    // "encender" already holds F5 before recording starts, so the clash check meets its own entry.
    Atajos::poner("encender", kF5, 0);
    GrabadorDeAtajo g("encender");
    g.empezar();
    EXPECT_EQ(g.tecla(kF5, 0), R::guardado);  // its own shortcut is no clash
    ASSERT_TRUE(guardado("encender").has_value());

    // Saving ended the recording, so it has to be started again before the next key.
    g.empezar();
    EXPECT_EQ(g.tecla(kTeclaK, M::mayus), R::avisado);
    reloj.avanzar(std::chrono::seconds(1));
    EXPECT_EQ(g.tecla(kTeclaA, M::opcion), R::avisado);
    // The second warning came at 1 s, so this is 3.4 s after the first and 2.4 s after the second.
    // A timer left over from the first would have cleared the text at 2.5 s.
    reloj.avanzar(std::chrono::milliseconds(2400));
    EXPECT_EQ(g.aviso(), QStringLiteral("Ya lo usa «Comparar»."));
    // Now 2.55 s after the second warning, just past its 2.5 s. Only the warning goes; the
    // recording stays on.
    reloj.avanzar(std::chrono::milliseconds(150));
    EXPECT_EQ(g.aviso(), std::nullopt);
    EXPECT_TRUE(g.grabando());
}

// The page on the shared store (shortcuts live there), with a key source of our own.
class PaginaDeAtajos : public GrabadorDeAtajoPrueba {
protected:
    void SetUp() override {
        GrabadorDeAtajoPrueba::SetUp();
        atajos = std::make_unique<Atajos>(facade.get());
    }
    // The view and the shortcuts both hold on to the facade, so they go first. The permission is
    // shared by the whole process and one test denies it, so it is put back to granted.
    void TearDown() override {
        vista.reset();
        atajos.reset();
        Permisos::compartido().fijarAccesibilidad(Permisos::Estado::concedido);
        GrabadorDeAtajoPrueba::TearDown();
    }
    V& abrir() {
        vista = std::make_unique<V>(*facade, nullptr, S::atajos);
        vista->resize(800, 700);
        vista->show();
        // Keys reach a recorder only while one of the program's windows has the focus.
        vista->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(vista.get()));
        return *vista;
    }
    // Gives the first widget of that name, or null when there is none, which is how a test checks
    // that a notice was never built.
    QWidget* en(const QString& nombre) const {
        auto l = pruebas::llamados(vista.get(), nombre);
        return l.empty() ? nullptr : l.front();
    }
    QString tapa(const char* id) const { return en(QStringLiteral("tapa-") + QLatin1String(id))->accessibleName(); }
    void clicEnLaTapa(const char* id) {
        QTest::mouseClick(static_cast<QAbstractButton*>(en(QStringLiteral("tapa-") + QLatin1String(id))),
                          Qt::LeftButton);
    }
    // Asks about visibility relative to the page, and a widget that does not exist counts as not
    // visible, so the tests need not tell "hidden" from "not built".
    bool visible(const QString& nombre) const {
        QWidget* w = en(nombre);
        return w != nullptr && w->isVisibleTo(vista.get());
    }
    // Sends a key press as one of the program's own windows would get it; the tests expect true
    // when the recorder takes it.
    bool pulsar(std::uint16_t codigo, std::uint64_t mods) {
        return teclas.local({Pulsacion::Tipo::abajo, codigo, mods, false});
    }

    // Declared before the facade, the shortcuts and the view, so it exists before them and is
    // destroyed after them.
    pruebas::FuenteDeTeclasDePrueba teclas;
    std::unique_ptr<ZunarFacade> facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    std::unique_ptr<Atajos> atajos;
    std::unique_ptr<V> vista;
};

TEST_F(PaginaDeAtajos, GrabarDesdeLaTapaRestablecerYLasFilas) {
    Retratos::fijarEnCurso(true);
    Permisos::compartido().fijarAccesibilidad(Permisos::Estado::concedido);
    V& v = abrir();
    const std::pair<const char*, const char*> deFabrica[] = {{"encender", "Alt+Mayús+E"},
                                                             {"comparar", "Alt+A"},
                                                             {"siguiente", "Alt+Derecha"},
                                                             {"anterior", "Alt+Izquierda"},
                                                             {"ventana", "Alt+Mayús+W"}};
    for (const auto& [id, texto] : deFabrica) {
        EXPECT_EQ(tapa(id), QString::fromUtf8(texto)) << id;
        EXPECT_FALSE(visible(QStringLiteral("restablecer-") + QLatin1String(id))) << id;
    }
    // Only the first row lacks the hairline; with key grabs there is no notice.
    int sinFilete = 0;
    for (QWidget* f : pruebas::llamados(v.pagina(), QStringLiteral("filaDeAjustes"))) {
        bool filete = false;
        // Looks at direct children only: a hairline nested deeper in a row does not count as the
        // row's own.
        for (QWidget* w : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            filete = filete || dynamic_cast<EqFilete*>(w) != nullptr;
        sinFilete += filete ? 0 : 1;
    }
    EXPECT_EQ(sinFilete, 2) << "the first of the five and the one row of \"Esta ventana\"";
    EXPECT_EQ(en(QStringLiteral("avisoDeAtajos")), nullptr);
    EXPECT_EQ(en(QStringLiteral("teclaFija"))->accessibleName(), QStringLiteral("Ctrl+1…7"));
    pruebas::retratar(v, QStringLiteral("ajustes-atajos"));

    clicEnLaTapa("encender");
    EXPECT_EQ(tapa("encender"), QStringLiteral("Pulsa las teclas…"));
    pruebas::retratar(v, QStringLiteral("ajustes-atajos-grabando"));
    clicEnLaTapa("encender");
    EXPECT_EQ(tapa("encender"), QStringLiteral("Alt+Mayús+E")) << "a second click stops";
    // While "comparar" records, the "encender" combination reaches no shortcut, here or global.
    clicEnLaTapa("comparar");
    // Taken before the keys are sent: if the combination reached its shortcut, the power state
    // would no longer match this value.
    const bool prendido = facade->prendido();
    EXPECT_TRUE(pulsar(kTeclaE, M::opcion | M::mayus));
    teclas.globalAbajo(kTeclaE, M::opcion | M::mayus);
    EXPECT_EQ(facade->prendido(), prendido);
    EXPECT_EQ(en(QStringLiteral("aviso-comparar"))->accessibleName(), QStringLiteral("Ya lo usa «Encender / apagar»."));
    clicEnLaTapa("comparar");

    clicEnLaTapa("encender");
    // A refused key is still taken, so pulsar gives true, and the cap keeps asking for keys.
    EXPECT_TRUE(pulsar(kTeclaK, M::mayus));
    EXPECT_TRUE(visible(QStringLiteral("aviso-encender")));
    EXPECT_EQ(tapa("encender"), QStringLiteral("Pulsa las teclas…"));
    pruebas::retratar(v, QStringLiteral("ajustes-atajos-aviso"));
    // Past the 2.5 s a warning lasts. The recording is still on, so the F5 below is saved without
    // another click.
    reloj.avanzar(std::chrono::milliseconds(2600));
    EXPECT_FALSE(visible(QStringLiteral("aviso-encender")));

    EXPECT_TRUE(pulsar(kF5, 0));
    EXPECT_EQ(tapa("encender"), QStringLiteral("F5"));
    EXPECT_TRUE(visible(QStringLiteral("restablecer-encender")));
    EXPECT_FALSE(static_cast<bool>(Atajos::grabando));
    // "Restablecer" removes the override.
    QTest::mouseClick(en(QStringLiteral("restablecer-encender")), Qt::LeftButton);
    // The entry is gone from the store, not rewritten with the factory combination.
    EXPECT_FALSE(Almacen::compartido().atajos().contains("encender"));
    EXPECT_EQ(tapa("encender"), QStringLiteral("Alt+Mayús+E"));
    EXPECT_FALSE(visible(QStringLiteral("restablecer-encender")));
    Retratos::fijarEnCurso(false);
}

TEST_F(PaginaDeAtajos, OtraFilaOOtraSeccionTerminanLaGrabacion) {
    abrir();
    clicEnLaTapa("encender");
    clicEnLaTapa("comparar");
    EXPECT_EQ(tapa("encender"), QStringLiteral("Alt+Mayús+E")) << "the first row looks idle at once";
    EXPECT_EQ(tapa("comparar"), QStringLiteral("Pulsa las teclas…"));
    // The first row's click starts it again, it does not end the other one's without taking over.
    clicEnLaTapa("encender");
    EXPECT_EQ(tapa("comparar"), QStringLiteral("Alt+A"));
    EXPECT_EQ(tapa("encender"), QStringLiteral("Pulsa las teclas…"));

    // Leaving the section must empty the hook, or keys would keep going to a recorder whose row is
    // no longer on show. Nothing was pressed, so the factory combination is back on return.
    vista->fijarSeccion(S::general);
    EXPECT_FALSE(static_cast<bool>(Atajos::grabando));
    vista->fijarSeccion(S::atajos);
    EXPECT_EQ(tapa("encender"), QStringLiteral("Alt+Mayús+E"));
}

TEST_F(PaginaDeAtajos, SinTomarLasTeclasElAvisoYElOtroSubtitulo) {
    Retratos::fijarEnCurso(true);
    // Denied before the page is opened, so the notice and the subtitle are there from the start.
    Permisos::compartido().fijarAccesibilidad(Permisos::Estado::negado);
    V& v = abrir();
    ASSERT_NE(en(QStringLiteral("avisoDeAtajos")), nullptr);
    EXPECT_EQ(en(QStringLiteral("detalleDelEncabezado"))->accessibleName(),
              QStringLiteral("Sin poder tomar las teclas solo funcionan con Zunar al frente."));
    pruebas::retratar(v, QStringLiteral("ajustes-atajos-sin-teclas"));
    Retratos::fijarEnCurso(false);
    // The other subtitle is asked for directly, without opening a second page with the permission
    // granted.
    EXPECT_EQ(V::subtituloDeAtajos(true), QStringLiteral("Globales: funcionan con cualquier app al frente."));
}

}  // namespace
}  // namespace zunar
