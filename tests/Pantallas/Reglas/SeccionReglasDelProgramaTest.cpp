// The rules tab as the program builds it: its controls write the real store and controller.
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Reglas/SeccionReglas.h"
#include "Plataforma/Preferencias.h"
#include "Pantallas/Comun/Menus/MenuDeSalida.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Retratos.h"
#include "Pantallas/Reglas/ApoyoDeReglas.h"
#include "apoyo/ControladorDePrueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

namespace zunar {
namespace {

// The design controls carry no meta-object of their own: look them up by their C++ type.


class SeccionReglasDelPrograma : public pruebas::ConControlador<> {
protected:
    // The store is filled before the section is built, so its first drawing already has the three
    // rules and the known output. The store's file takes the test's name, so two tests do not
    // share one.
    void SetUp() override {
        Retratos::fijarEnCurso(false);
        Preferencias::estandar().quitar(SeccionReglas::kBaseAbierta);
        abrirControlador(std::string("programa-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        // The night is switched off, so the hour at which the test happens to run cannot make the
        // night rule the one that decides.
        almacen->fijarHorarioNoche(pruebas::horario(23, 7, false));
        facade->fijarSalida("Altavoces integrados");
        // The known output has the same name as the output in use, which is why its base row reads
        // "EN USO" later on.
        almacen->conocer("zunar.sim.altavoces", "Altavoces integrados", "", "spk");
        // The fixture keeps its own copy of the rules because the row keys are made from their
        // ids, as in "regla:" plus the id.
        for (const char* n : {"Uno", "Dos", "Tres"}) reglas.push_back(pruebas::reglaDelUsuario(std::string("org.") + n, n, "musica"));
        almacen->fijarReglas(reglas);
        // No recorder of actions is handed in here, so what the controls write is read back from
        // `almacen` and `facade`.
        seccion = std::make_unique<SeccionReglas>(*facade, 22);
        seccion->resize(900, 700);
        seccion->show();
        QApplication::processEvents();
    }
    // The floating menu is shared and outlives the test, so it is closed while the section that
    // opened it still exists.
    void TearDown() override {
        MenuFlotante::compartido().cerrar();
        seccion.reset();
    }
    // A null widget is reported as a fatal failure, but that leaves just this helper: the test
    // goes on with its next line.
    static void clic(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QApplication::processEvents();
    }
    // Matches the row's accessible name exactly. Null means that no menu is open or that no row
    // has that title, and `clic` then reports it.
    QWidget* filaDeMenu(const QString& titulo) const {
        QWidget* panel = MenuFlotante::compartido().panel();
        if (panel == nullptr) return nullptr;
        for (auto* w : panel->findChildren<QWidget*>(QStringLiteral("filaDeMenu")))
            if (w->accessibleName() == titulo) return w;
        return nullptr;
    }
    // The anchor has to be set first, since a combo whose key has no anchor opens nothing.
    void abrir(const std::string& clave) {
        seccion->fijarAncla(QString::fromStdString(clave), QRectF(500, 200, 136, 28));
        seccion->pulsarCombo(clave);
    }

    std::vector<Almacen::Regla> reglas;
    std::unique_ptr<SeccionReglas> seccion;
};

TEST_F(SeccionReglasDelPrograma, ElInterruptorYNuevaRegla) {
    clic(seccion->findChild<QWidget*>(QStringLiteral("cambioAutomatico")));
    EXPECT_FALSE(almacen->cambioAutomatico());
    clic(seccion->findChild<QWidget*>(QStringLiteral("nuevaRegla")));
    ASSERT_TRUE(facade->hoja());
    EXPECT_EQ(facade->hoja()->tipo, Hoja::Cual::Tipo::nuevaRegla);
}

TEST_F(SeccionReglasDelPrograma, ArrastrarQuitarYElPerfilDeLaNoche) {
    const std::string dos = "regla:" + reglas[1].id.texto();
    auto* asa = seccion->fila(dos)->findChild<QWidget*>(QStringLiteral("asa"));
    ASSERT_NE(asa, nullptr);
    // Ten steps of 10 make 100 downwards, about two rows. Dos has just one row below it, so it
    // ends last. `fin` is where the pointer stopped, and releasing there adds no further movement.
    const QPoint fin = pruebas::arrastrarAsa(asa, 10, 10);
    pruebas::ratonEnPantalla(asa, QEvent::MouseButtonRelease, fin);
    QApplication::processEvents();
    // The stored order is empty until a drag has been written, so this guards the `back()` that
    // follows.
    ASSERT_FALSE(almacen->ordenDeGrupos().empty());
    EXPECT_EQ(almacen->ordenDeGrupos().back(), dos);
    // The numbers follow the new order: call 1, then Uno 2, Tres 3, Dos 4.
    EXPECT_EQ(seccion->fila(dos)->findChild<QWidget*>(QStringLiteral("numero"))->accessibleName(), "4");

    abrir("noche");
    clic(filaDeMenu(QStringLiteral("Plano")));
    EXPECT_EQ(almacen->horarioNoche().perfilId, "plano");
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);

    const std::string uno = "regla:" + reglas[0].id.texto();
    clic(seccion->fila(uno)->findChild<QWidget*>(QStringLiteral("quitarRegla")));
    ASSERT_EQ(almacen->reglas().size(), 2U);
    // Both remaining rules are compared with the removed id, which leaves their order in the store
    // out of the test.
    EXPECT_NE(almacen->reglas()[0].id, reglas[0].id);
    EXPECT_NE(almacen->reglas()[1].id, reglas[0].id);
    EXPECT_EQ(seccion->fila(uno), nullptr);
}

TEST_F(SeccionReglasDelPrograma, LaBaseDeLosAltavoces) {
    auto* fila = seccion->findChild<QWidget*>(QStringLiteral("base:zunar.sim.altavoces"));
    ASSERT_NE(fila, nullptr);
    EXPECT_EQ(fila->findChild<QWidget*>(QStringLiteral("estado"))->accessibleName(), "EN USO");
    abrir("base:zunar.sim.altavoces");
    ASSERT_NE(MenuFlotante::compartido().panel(), nullptr);
    EXPECT_EQ(MenuFlotante::compartido().panel()->width(), 300);
    clic(filaDeMenu(QStringLiteral("No cambiar")));
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
    // Asserted first because `at` throws when the output has no stored base.
    ASSERT_TRUE(almacen->basesDeSalida().count("zunar.sim.altavoces"));
    EXPECT_EQ(almacen->basesDeSalida().at("zunar.sim.altavoces").modo, Almacen::BaseDeSalida::Modo::noCambiar);
    abrir("base:zunar.sim.altavoces");
    clic(filaDeMenu(QStringLiteral("Noche")));
    const auto base = almacen->basesDeSalida().at("zunar.sim.altavoces");
    EXPECT_EQ(base.modo, Almacen::BaseDeSalida::Modo::preset);
    EXPECT_EQ(base.perfilId, "noche");
    // The base belongs to the output in use, so choosing a preset also puts that profile on at
    // once, with the output's name as the reason.
    EXPECT_EQ(facade->perfil().id(), "noche");
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::automatico("salen por Altavoces integrados"));
    // "Base activa" off only stores it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The row is looked up again after the pending deletions have run; before that the search
    // could return the row of the old body.
    fila = seccion->findChild<QWidget*>(QStringLiteral("base:zunar.sim.altavoces"));
    EXPECT_EQ(pruebas::buscarControles<EqLed>(fila).size(), 1U);
    EXPECT_EQ(fila->property("opacidad").toDouble(), 1.0);
    clic(pruebas::buscarControles<EqToggle>(fila).at(0));
    EXPECT_FALSE(almacen->basesDeSalida().at("zunar.sim.altavoces").activa);
    EXPECT_EQ(facade->perfil().id(), "noche");
    // The row is drawn dimmed, its status no longer lit (once the old body has gone).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fila = seccion->findChild<QWidget*>(QStringLiteral("base:zunar.sim.altavoces"));
    ASSERT_NE(fila, nullptr);
    EXPECT_EQ(fila->property("opacidad").toDouble(), 0.55);
    EXPECT_TRUE(pruebas::buscarControles<EqLed>(fila).empty());
}

TEST_F(SeccionReglasDelPrograma, ElBloqueDeLaLlamadaEscribeElAlmacen) {
    // The arguments are static state of `Almacen`, so the empty list set here has to be given back
    // with `nullopt` at the end.
    Almacen::fijarArgumentos(std::vector<std::string>{});
    QWidget* bloque = seccion->bloque();
    ASSERT_NE(bloque, nullptr);
    EqSegmento* bajada = nullptr;
    for (auto* s : pruebas::buscarControles<EqSegmento>(bloque))
        if (s->objectName() == QLatin1String("bajada")) bajada = s;
    ASSERT_NE(bajada, nullptr);
    // Segments count from 0, so this is the third one, which stands for 0.4.
    clic(bajada->segmento(2));
    EXPECT_DOUBLE_EQ(almacen->bajarEnLlamadaA(), 0.4);

    // The meeting output: the second eligible output picked from the combo's menu.
    const auto elegibles = facade->salidasElegibles();
    ASSERT_GE(elegibles.size(), 2U);
    seccion->fijarAncla("salidaDeReunion", QRectF(300, 200, 176, 28));
    clic(seccion->findChild<QWidget*>(QStringLiteral("comboDeSalidaDeReunion")));
    ASSERT_NE(MenuFlotante::compartido().panel(), nullptr);
    auto* menu = dynamic_cast<MenuDeSalida*>(
        MenuFlotante::compartido().panel()->findChild<QWidget*>(QStringLiteral("menuDeSalidaDeReunion")));
    ASSERT_NE(menu, nullptr);
    // The outputs start at element 3 of the menu, so `elegibles[1]` is element 3 + 1 = 4.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->modelo().elementos.at(4).marco.center().toPoint());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(almacen->salidaDeReunion(), elegibles[1].uid);
    EXPECT_EQ(seccion->findChild<QWidget*>(QStringLiteral("comboDeSalidaDeReunion"))->accessibleName(),
              QString::fromStdString(elegibles[1].nombre));

    // Discord unticked, then ticked again from below the divider.
    const QString discord = QString::fromStdString(Almacen::nombreBonito("discord"));
    // The first pass unticks Discord and leaves it among the removed ones; the second takes it out
    // of that list again. The list of extras stays empty in both, because ticking it back undoes
    // the removal and adds nothing.
    for (bool cuenta : {false, true}) {
        seccion->fijarAncla("reuniones", QRectF(500, 150, 60, 18));
        seccion->abrirMenuDeReuniones();
        clic(filaDeMenu(discord));
        EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
        EXPECT_EQ(almacen->reunionesQuitadas(),
                  cuenta ? std::vector<std::string>{} : std::vector<std::string>{"discord"});
        EXPECT_TRUE(almacen->reunionesExtra().empty());
    }

    // The chevron folds the block away and remembers it.
    clic(seccion->findChild<QWidget*>(QStringLiteral("pliegueDeLlamada")));
    QApplication::processEvents();
    EXPECT_FALSE(SeccionReglas::regla1Abierta());
    EXPECT_EQ(seccion->bloque(), nullptr);
    // The fold is a saved preference. Left behind, it would make the next section start without
    // the block that this test asserts at its beginning.
    Preferencias::estandar().quitar(SeccionReglas::kRegla1Abierta);
    Almacen::fijarArgumentos(std::nullopt);
}

}  // namespace
}  // namespace zunar
