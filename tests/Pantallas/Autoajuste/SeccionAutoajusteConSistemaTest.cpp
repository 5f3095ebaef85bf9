// The saved-measurements rail on a running coordinator: the output's stored curve shows as the
// unnamed row, and its delete action takes it off the settings file at once.
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"

#include "Negocio/EscenarioDelSistema.h"
#include "Nucleo/Permisos.h"
#include "Pantallas/Autoajuste/EqMedicion.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>


namespace zunar {

class SeccionAutoajusteConSistema : public pruebas::EscenarioDelSistema {
protected:
    void TearDown() override {
        // The section was built from *facade, so it is released before the base scenario takes the
        // controller down.
        tab.reset();
        EscenarioDelSistema::TearDown();
    }
    // The curves as the settings file holds them.
    std::size_t curvasEnElArchivo() {
        // Opens the same file through a second set of preferences and a second store, so the
        // answer comes from what was written and not from the memory of the running store. Curves
        // are keyed by output, so the count is 0 or 1.
        Preferencias otra(baul->archivo());
        Almacen releido(otra, apariencia);
        return releido.curvasPorAparato().count(kAltavoces);
    }
    std::unique_ptr<SeccionAutoajuste> tab;
};

TEST_F(SeccionAutoajusteConSistema, LaFilaSinNombreSeBorraDelArchivo) {
    Almacen::Preset mio;
    mio.nombre = "Mi cuarto";
    mio.ganancias = std::vector<double>(32, 2.0);
    // Offsets are in seconds: the named preset is three days old, and the unnamed curve below, at
    // -600, is ten minutes old.
    mio.medido = Almacen::ahora().mas(-3 * 86400);
    mio.antes = 8.2;
    mio.despues = 2.7;
    almacen->editar<Almacen::Propiedad::presets>([&](auto& presets) { presets.push_back(mio); });
    Almacen::CurvaDeAparato curva;
    curva.uid = kAltavoces;
    curva.nombre = "Altavoces";
    curva.ganancias = std::vector<double>(32, -1.5);
    curva.medido = Almacen::ahora().mas(-600);
    curva.antes = 9.4;
    curva.despues = 3.1;
    // Both measurements are stored before arrancar(), so the coordinator finds them when it
    // starts.
    almacen->editar<Almacen::Propiedad::curvasPorAparato>([&](auto& c) { c[kAltavoces] = curva; });
    arrancar();
    facade->fijarPasoAltosProvisional(50.48);

    tab = std::make_unique<SeccionAutoajuste>(*facade, SeccionAutoajuste::Paso::antes);
    tab->resize(980, 560);
    AspectoDeVentana::fijar(tab.get(), Aspecto::oscuro);
    tab->show();
    QCoreApplication::processEvents();
    // Collects the names of the rows in the order found. isVisibleTo asks whether a row would show
    // if the section did, which leaves out rows hidden inside it.
    auto filas = [&] {
        std::vector<std::string> n;
        for (QWidget* w : tab->findChildren<QWidget*>(QStringLiteral("filaDeMedicion")))
            if (w->isVisibleTo(tab.get())) n.push_back(w->accessibleName().toStdString());
        return n;
    };
    ASSERT_EQ(filas(), (std::vector<std::string>{"Sin nombre", "Mi cuarto"}));
    const auto primera = tab->mediciones().front();
    EXPECT_TRUE(primera.puesta);
    EXPECT_TRUE(primera.detalle.endsWith(QStringLiteral(" · puesta")));

    QWidget* sinNombre = tab->findChildren<QWidget*>(QStringLiteral("filaDeMedicion")).front();
    // The actions are looked for after the pointer enters the row, and filaEncima() confirms that
    // the section has taken it as the hovered one.
    pruebas::entrar(sinNombre);
    ASSERT_TRUE(tab->filaEncima().has_value());
    EXPECT_EQ(tab->filaEncima()->toStdString(), SeccionAutoajuste::kSinNombre);
    std::vector<std::string> nombres;
    QAbstractButton* borrar = nullptr;
    for (QWidget* b : sinNombre->findChildren<QWidget*>(QStringLiteral("accionDeFila"))) {
        nombres.push_back(b->accessibleName().toStdString());
        if (b->accessibleName() == QStringLiteral("Borrar")) borrar = dynamic_cast<QAbstractButton*>(b);
    }
    EXPECT_EQ(nombres, (std::vector<std::string>{"Ver la medición", "Nombrar", "Borrar"}));
    pruebas::retratar(*tab, QStringLiteral("riel-sin-nombre-puesta"));

    ASSERT_NE(borrar, nullptr);
    // Shows that the curve had reached the file, so the 0 after the click can only come from the
    // deletion.
    ASSERT_EQ(curvasEnElArchivo(), 1U);
    borrar->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(almacen->curvasPorAparato().count(kAltavoces), 0U);
    EXPECT_EQ(curvasEnElArchivo(), 0U);
    // Deleting the measurement in use also drops the previewed high-pass, and the gains go back to
    // those of the profile.
    EXPECT_FALSE(facade->pasoAltosProvisional());
    EXPECT_EQ(facade->ganancias(), facade->perfil().ganancias());
    EXPECT_EQ(filas(), (std::vector<std::string>{"Mi cuarto"}));
}

// The output's stored curve with its measured response reads as the result; comparing reaches
// the engine (the correction off, then on again), and discarding takes the curve off the file.
TEST_F(SeccionAutoajusteConSistema, ElResultadoGuardadoComparaYSeDescarta) {
    Almacen::CurvaDeAparato curva;
    curva.uid = kAltavoces;
    curva.nombre = "Altavoces";
    curva.ganancias = std::vector<double>(32, 0.0);
    // Only band 9 departs from zero: it was measured at 9 and corrected by -7. The title announces
    // the 8 dB by which it exceeds its target, not the raw 9 nor the 7 of the correction.
    curva.ganancias[9] = -7;
    curva.respuestaMedida = std::vector<double>(32, 0.0);
    curva.respuestaMedida->at(9) = 9;  // 125 Hz, 8 over its target
    curva.medido = Almacen::ahora().mas(-600);
    curva.antes = 8.8;
    curva.despues = 2.4;
    curva.posiciones = 3;
    almacen->editar<Almacen::Propiedad::curvasPorAparato>([&](auto& c) { c[kAltavoces] = curva; });
    arrancar();
    avanzar(0.2);  // the heartbeat publishes the running engine
    ASSERT_TRUE(facade->motorAndando());

    tab = std::make_unique<SeccionAutoajuste>(*facade, SeccionAutoajuste::Paso::resultado);
    tab->resize(980, 560);
    AspectoDeVentana::fijar(tab.get(), Aspecto::oscuro);
    tab->show();
    QCoreApplication::processEvents();
    // Returns the first widget of that name not hidden within the section, or null, so a match on
    // a hidden page is passed over.
    auto visible = [&](const QString& nombre) -> QWidget* {
        for (QWidget* w : tab->findChildren<QWidget*>(nombre))
            if (w->isVisibleTo(tab.get())) return w;
        return nullptr;
    };
    QWidget* titulo = visible(QStringLiteral("tituloDelResultado"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->accessibleName().toStdString(), "Tu cuarto estaba metiendo 8 dB de más en los graves");
    EXPECT_EQ(visible(QStringLiteral("cifraDelResultado"))->accessibleName().toStdString(), "±2.4");
    // The engine runs: the chart draws its live analyzer.
    auto* grafica = dynamic_cast<EqMedicion*>(visible(QStringLiteral("graficaDelResultado")));
    ASSERT_NE(grafica, nullptr);
    // Compares addresses: the chart must read from the engine's own analyzer, not from another
    // source with similar data.
    EXPECT_EQ(grafica->datos().fuente, &motor().analizador());

    // Finds the button anew on each press, so no pointer is kept across the changes a click
    // causes. A failed ASSERT_NE leaves only this lambda; the case goes on and fails at its later
    // checks.
    auto pulsar = [&](const QString& nombre) {
        auto* b = dynamic_cast<QAbstractButton*>(visible(nombre));
        ASSERT_NE(b, nullptr) << nombre.toStdString();
        b->click();
        QCoreApplication::processEvents();
    };
    ASSERT_TRUE(motor().mandos().encendido.load());
    pulsar(QStringLiteral("comparar"));
    EXPECT_TRUE(facade->comparando());
    // Read from the engine's own controls, which shows that comparing goes beyond the controller's
    // flag and really switches the correction off.
    EXPECT_FALSE(motor().mandos().encendido.load());
    pulsar(QStringLiteral("comparar"));
    EXPECT_FALSE(facade->comparando());
    EXPECT_TRUE(motor().mandos().encendido.load());

    ASSERT_EQ(curvasEnElArchivo(), 1U);
    pulsar(QStringLiteral("descartar"));
    EXPECT_EQ(curvasEnElArchivo(), 0U);
    EXPECT_EQ(tab->paso(), SeccionAutoajuste::Paso::antes);
}

// "Dar permiso" for the system's audio with a coordinator: a granted test starts the stopped
// engine once; a refused one leaves it stopped and the station still offering the link.
TEST_F(SeccionAutoajusteConSistema, DarPermisoDeAudioEnciendeElMotorSoloSiSeConcede) {
    arrancar();
    // captura is what the simulated system will answer, resultado the state the app must reach,
    // and encendidos how many times the engine must start.
    struct Caso {
        Sim::Permiso captura;
        Permisos::Estado resultado;
        int encendidos;
    };
    const Caso casos[] = {{Sim::Permiso::negado, Permisos::Estado::negado, 0},
                          {Sim::Permiso::concedido, Permisos::Estado::concedido, 1}};
    for (const auto& c : casos) {
        facade->fijarPrendido(false);
        // Stopping takes time, so each turn waits for it; otherwise an engine still running could
        // be mistaken for one started by the permission.
        ASSERT_TRUE(esperar([&] { return !facade->motorAndando() && sistemaQuieto(); }));
        sistema->fijarPermiso(Sim::QuePermiso::capturaDeAudio, c.captura);
        // Put back to undecided before the section is built, because the state is shared and the
        // first turn leaves it refused.
        Permisos::compartido().fijarAudioDelSistema(Permisos::Estado::sinDecidir);
        tab = std::make_unique<SeccionAutoajuste>(*facade, SeccionAutoajuste::Paso::antes);
        tab->resize(980, 560);
        tab->fijarPasoDelAsistente(2);
        // The section is never shown in this case, so its layout is forced here to give the link a
        // real rectangle to click.
        tab->layout()->activate();
        int encendidos = 0;
        // The section is the connection's context, so tab.reset() at the end of the turn cuts it
        // before the counter it captures goes out of scope.
        QObject::connect(facade.get(), &ZunarFacade::cambio, tab.get(), [&](ZunarFacade::Campo campo) {
            // The signal tells which field changed but not its value, so the state is read too;
            // otherwise a stop would count as a start.
            if (campo == ZunarFacade::Campo::motorAndando && facade->motorAndando()) ++encendidos;
        });
        QWidget* audio = nullptr;
        for (QWidget* w : tab->findChildren<QWidget*>(QStringLiteral("estacionDelAudio")))
            if (!w->isHidden()) audio = w;
        ASSERT_NE(audio, nullptr);
        QWidget* enlace = audio->findChild<QWidget*>(QStringLiteral("enlace"));
        ASSERT_NE(enlace, nullptr);
        QTest::mouseClick(enlace, Qt::LeftButton, Qt::NoModifier, enlace->rect().center());
        ASSERT_TRUE(esperar([&] { return Permisos::compartido().audioDelSistema() == c.resultado; }));
        // The engine starts on its own queue; the heartbeat, on the test's clock, publishes it.
        if (c.encendidos > 0) {
            EXPECT_TRUE(esperar([&] { return motor().andando() && sistemaQuieto(); }));
        }
        // Both turns advance the clock: the granted one needs the heartbeat to publish the start,
        // and the refused one gets the same time for an unwanted start to appear.
        avanzar(2);
        EXPECT_EQ(encendidos, c.encendidos);
        EXPECT_EQ(facade->motorAndando(), c.encendidos > 0);
        tab.reset();
    }
    // The permission state is shared beyond this fixture, so it is restored for the cases that
    // follow.
    sistema->fijarPermiso(Sim::QuePermiso::capturaDeAudio, Sim::Permiso::concedido);
    Permisos::compartido().fijarAudioDelSistema(Permisos::Estado::sinDecidir);
}

}  // namespace zunar
