// The volume tab on a running coordinator in the simulated audio system: the meters follow the
// audio while the engine runs and freeze when it stops; with no application, the empty state.
#include "Pantallas/Volumen/SeccionVolumen.h"

#include "Negocio/EscenarioDelSistema.h"
#include "Pantallas/Volumen/BotonDeReproduccion.h"
#include "Pantallas/Volumen/BotonDeSilencio.h"
#include "Pantallas/Volumen/CajaDeGrupo.h"
#include "Pantallas/Volumen/Fader.h"
#include "Pantallas/Volumen/TiraDeCanal.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "apoyo/HijoEnElBus.h"
#include "apoyo/JugadorMpris.h"
#include "apoyo/Retrato.h"
#include "apoyo/SeccionVolumenDePrueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollArea>
#include <QPaintEvent>
#include <QTest>
#include <QWheelEvent>

namespace zunar {

class SeccionVolumenConSistema : public pruebas::EscenarioDelSistema {
protected:
    void TearDown() override {
        seccion.reset();
        EscenarioDelSistema::TearDown();
    }
    SeccionVolumen& abrir() {
        seccion = pruebas::nuevaSeccionDeVolumen(*facade, QSize(900, 520));
        return *seccion;
    }
    // The play button of a strip as it stands now (a refresh may build the strip again).
    BotonDeReproduccion* reproduccion(const std::string& id) const {
        QWidget* tira = seccion ? seccion->tira(id) : nullptr;
        return tira ? tira->findChild<BotonDeReproduccion*>() : nullptr;
    }
    // The clock goes on while it waits: the reading after a click and the polls come on it.
    ::testing::AssertionResult esperarBoton(const std::string& id, BotonDeReproduccion::Estado estado) {
        if (esperar([&] {
                avanzar(0.1, 0.1);
                auto* b = reproduccion(id);
                return b && b->tieneBoton() && b->estado() == estado;
            }))
            return ::testing::AssertionSuccess();
        auto* b = reproduccion(id);
        return ::testing::AssertionFailure()
               << (b ? static_cast<int>(b->estado()) : -1) << " en vez de " << static_cast<int>(estado);
    }
    // A click in the middle of the strip's play button.
    void pulsarReproduccion(const std::string& id) {
        auto* b = reproduccion(id);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->size(), QSize(28, 28));
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(14, 14));
    }
    std::unique_ptr<SeccionVolumen> seccion;
};

TEST_F(SeccionVolumenConSistema, LosMedidoresSiguenAlAudioYSeCongelanSinMotor) {
    almacen->sono("org.prueba.a", "Prueba A");
    almacen->sono("org.prueba.b", "Prueba B");
    almacen->sono("exec:ausente", "Ausente");
    arrancar();
    avanzar(1.0);
    ASSERT_TRUE(facade->motorAndando());
    auto& s = abrir();
    ASSERT_EQ(s.canales().size(), 3U);
    // The audio renders while the tab's own 1/30 s tick runs on the program's clock.
    const auto sonar = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            renderizarSegundos(SeccionVolumen::kPeriodo);
            avanzar(SeccionVolumen::kPeriodo, SeccionVolumen::kPeriodo);
        }
    };
    sonar(15);
    // Both tones peak at −20 dBFS: (48 − 20) / 48 on the meter, give or take the chain's gain.
    EXPECT_GT(s.niveles().at("org.prueba.a"), 0.3);
    EXPECT_GT(s.niveles().at("org.prueba.b"), 0.3);
    EXPECT_GT(s.picoDeSalida(), 0.3);
    // The system channel plays nothing: its meter stays empty.
    EXPECT_EQ(s.niveles().at("sistema"), 0.0);
    EXPECT_EQ(s.cuentas(), QStringLiteral("3 apps · 2 sonando"));
    pruebas::retratar(s, QStringLiteral("volumen-con-audio"));

    facade->fijarPrendido(false);
    // The stop runs on the engine's own queue, which the settling between steps does not wait for.
    ASSERT_TRUE(esperar([&] { return !motor().andando(); }));
    avanzar(1.0);
    ASSERT_FALSE(facade->motorAndando());
    const auto congelados = s.niveles();
    const double salida = s.picoDeSalida();
    sonar(10);
    EXPECT_EQ(s.niveles(), congelados);
    EXPECT_EQ(s.picoDeSalida(), salida);
}

// Meters with no tap peak of their own: a playing channel reads the main engine's input, a silent
// one only falls; a routed output whose engine is gone falls toward 0 by the usual ballistics.
TEST_F(SeccionVolumenConSistema, SinTapPropioLeeLaEntradaYUnaRutaSinMotorCae) {
    almacen->fijarCambioAutomatico(false);
    almacen->sono("org.prueba.a", "Prueba A");
    almacen->sono("org.prueba.b", "Prueba B");
    almacen->fijarRutasPorApp({{"org.prueba.a", kAudifonos}});
    arrancar();
    avanzar(1.0);
    auto& s = abrir();
    Sistema& sis = *facade->sistema();
    const auto tic = [&] { avanzar(SeccionVolumen::kPeriodo, SeccionVolumen::kPeriodo); };
    for (int i = 0; i < 15; ++i) {
        renderizarSegundos(SeccionVolumen::kPeriodo);
        tic();
    }
    ASSERT_EQ(sis.rutas().motores().count(kAudifonos), 1U);
    const double ruta = s.picosDeRutas().at(kAudifonos);
    ASSERT_GT(ruta, 0.3);

    // The route's engine goes while the box still stands: its meter falls 0.9 a tick.
    sis.rutas().soltarTodas();
    tic();
    ASSERT_TRUE(sis.rutas().motores().empty());
    ASSERT_EQ(s.picosDeRutas().count(kAudifonos), 1U);
    EXPECT_DOUBLE_EQ(s.picosDeRutas().at(kAudifonos), ruta * 0.9);
    tic();
    EXPECT_DOUBLE_EQ(s.picosDeRutas().at(kAudifonos), ruta * 0.9 * 0.9);

    // Twenty ticks with the main engine's input kept up by Prueba B, no route engine and no tap of A's own.
    const auto veinteTicsSinTapPropio = [&] {
        for (int i = 0; i < 20; ++i) {
            renderizarSegundos(SeccionVolumen::kPeriodo);
            tic();
            ASSERT_GT(SeccionVolumen::posicion(sis.motor().picoEntrada()), 0.3);
        }
        ASSERT_TRUE(sis.rutas().motores().empty());
        ASSERT_FALSE(sis.motor().nivelPropio(objeto(kPidA)));
    };

    // Prueba A played through that engine: no tap has its peak now, and while it plays its meter
    // reads the main engine's input, which Prueba B keeps up (with no reading it would fall to ~0.07).
    veinteTicsSinTapPropio();
    if (HasFatalFailure()) return;
    EXPECT_GT(s.niveles().at("org.prueba.a"), 0.3);

    // Silent, it no longer reads the input: it only falls, while the input stays up.
    ASSERT_TRUE(sistema->fijarReproduciendo(objeto(kPidA), false));
    ASSERT_TRUE(esperar([&] {
        for (const auto& c : s.canales())
            if (c.id == "org.prueba.a") return c.estado == SeccionVolumen::Estado::callada;
        return false;
    }));
    sis.rutas().soltarTodas();  // the change of mix may have brought its engine back
    veinteTicsSinTapPropio();
    if (HasFatalFailure()) return;
    EXPECT_LT(s.niveles().at("org.prueba.a"), 0.1);
}

// What a tick costs: the meters' bars move and nothing else. Qt's raster engine hands a fill of 96
// rows or more to its thread pool, so no paint of a tick may be that tall; nothing is laid out.
class VigiaDePintura : public QObject {
public:
    int pinturas = 0;
    int altas = 0;
    int disposiciones = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) {
            ++pinturas;
            if (static_cast<QPaintEvent*>(evento)->rect().height() >= 96) ++altas;
        }
        if (evento->type() == QEvent::LayoutRequest) ++disposiciones;
        return false;
    }
};

TEST_F(SeccionVolumenConSistema, UnTicSoloPintaLasFilasQueUnMedidorRecorrioYNoDisponeNada) {
    almacen->sono("org.prueba.a", "Prueba A");
    almacen->sono("org.prueba.b", "Prueba B");
    arrancar();
    avanzar(1.0);
    ASSERT_TRUE(facade->motorAndando());
    auto& s = abrir();
    ASSERT_TRUE(s.isVisible());
    const auto sonar = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            renderizarSegundos(SeccionVolumen::kPeriodo);
            avanzar(SeccionVolumen::kPeriodo, SeccionVolumen::kPeriodo);
        }
    };
    sonar(15);
    ASSERT_GT(s.niveles().at("org.prueba.a"), 0.3);
    // A falls silent: its meter falls a tenth a tick, and its strip still reads as playing for
    // the ticks watched (it fades once the bar is below 0.05).
    ASSERT_TRUE(sistema->fijarReproduciendo(objeto(kPidA), false));
    ASSERT_TRUE(esperar([&] {
        for (const auto& c : s.canales())
            if (c.id == "org.prueba.a") return c.estado == SeccionVolumen::Estado::callada;
        return false;
    }));
    sonar(2);
    const double antes = s.niveles().at("org.prueba.a");
    VigiaDePintura vigia;
    const int puestas = s.medidoresPuestos();
    QCoreApplication::instance()->installEventFilter(&vigia);
    sonar(12);
    QCoreApplication::instance()->removeEventFilter(&vigia);
    ASSERT_LT(s.niveles().at("org.prueba.a"), antes * 0.5) << "el medidor de A no bajó";
    ASSERT_GT(s.niveles().at("org.prueba.a"), 0.05);
    // Straight into the window's picture, or through Qt's paint where it cannot.
    EXPECT_GT(vigia.pinturas + s.medidoresPuestos() - puestas, 0) << "el medidor que baja se pinta";
    EXPECT_EQ(vigia.altas, 0) << "una pintura de 96 filas o más en un tic";
    EXPECT_EQ(vigia.disposiciones, 0) << "un tic volvió a disponer la pestaña";
}

// Muting an application with the pointer on the mixer moves no strip, even when the change of mix
// stops the application's stream for a moment (its move into a tap of its own), which puts it among
// the silent ones: the next click at the same place hits the same strip. Once the pointer has left
// the mixer, the usual order is back.
TEST_F(SeccionVolumenConSistema, SilenciarUnaAppNoMueveLasTirasBajoElPuntero) {
    almacen->sono("org.prueba.a", "Prueba A");
    almacen->sono("org.prueba.b", "Prueba B");
    arrancar();
    auto& s = abrir();
    const auto ids = [&] {
        std::vector<std::string> r;
        for (const auto& c : s.canales()) r.push_back(c.id);
        return r;
    };
    const auto orden = ids();
    ASSERT_EQ(orden.size(), 2U);
    const std::string primera = orden.front();
    auto* silencio = s.tira(primera)->findChild<BotonDeSilencio*>();
    ASSERT_NE(silencio, nullptr);
    const QPoint centro = silencio->mapToGlobal(silencio->rect().center());
    QCursor::setPos(centro);
    if (QCursor::pos() != centro) GTEST_SKIP() << "esta plataforma no mueve el puntero";
    QTest::mouseClick(silencio, Qt::LeftButton, {}, silencio->rect().center());
    ASSERT_TRUE(esperar([&] {
        for (const auto& v : almacen->volumenPorApp())
            if (v.clave == primera) return v.silenciada;
        return false;
    }));
    ASSERT_TRUE(sistema->fijarReproduciendo(objeto(primera == "org.prueba.a" ? kPidA : kPidB), false));
    ASSERT_TRUE(esperar([&] {
        for (const auto& c : s.canales())
            if (c.id == primera) return c.estado == SeccionVolumen::Estado::callada;
        return false;
    }));
    s.refrescar();
    QCoreApplication::processEvents();
    EXPECT_EQ(ids(), orden);
    auto* mismo = s.tira(primera)->findChild<BotonDeSilencio*>();
    ASSERT_NE(mismo, nullptr);
    EXPECT_EQ(mismo->mapToGlobal(mismo->rect().center()), centro);

    // The pointer leaves, and the keyboard is elsewhere: the silent one goes after the one that plays.
    QCursor::setPos(s.mapToGlobal(QPoint(-50, -50)));
    if (QWidget* foco = QApplication::focusWidget()) foco->clearFocus();
    QEvent salida(QEvent::Leave);
    QCoreApplication::sendEvent(static_cast<QScrollArea*>(s.mezcladora())->viewport(), &salida);
    EXPECT_EQ(ids(), (std::vector<std::string>{orden.back(), orden.front()}));
}

TEST_F(SeccionVolumenConSistema, SinAppsQueHayanSonadoMuestraElVacio) {
    auto mundo = mundoBasico();
    mundo.procesos.clear();
    reinstalar(mundo);
    arrancar();
    auto& s = abrir();
    EXPECT_TRUE(s.canales().empty());
    EXPECT_TRUE(s.vacio()->isVisible());
    EXPECT_FALSE(s.mezcladora()->isVisible());
    EXPECT_EQ(s.cuentas(), QStringLiteral("0 apps"));
    pruebas::retratar(s, QStringLiteral("volumen-vacio"));
}

// The wheel over a strip's fader, on the tab's own wiring: the pointer entering the fader makes it
// the target, each notch moves the stored level by 0.02 even while the fader shows the loudness
// offset, and once the pointer has left the wheel passes on.
TEST_F(SeccionVolumenConSistema, LaRuedaSobreUnFaderCentradoMueveElNivelGuardado) {
    almacen->sono("org.prueba.a", "Prueba A");
    almacen->sono("org.prueba.b", "Prueba B");
    facade->poner(0.5, "org.prueba.a");
    facade->poner(ZunarFacade::Desvio{3.0}, "org.prueba.a");
    almacen->fijarEmparejar(true);
    arrancar();
    auto& s = abrir();
    auto* tira = dynamic_cast<TiraDeCanal*>(s.tira("org.prueba.a"));
    ASSERT_NE(tira, nullptr);
    Fader* fader = tira->fader();
    ASSERT_TRUE(fader->campos().centrado);
    const auto nivel = [&](const std::string& clave) {
        for (const auto& v : almacen->volumenPorApp())
            if (v.clave == clave) return v.nivel;
        return -1.0;
    };
    const QPointF dentro(fader->width() / 2.0, fader->height() / 2.0);
    const auto rueda = [&](int angulo) {
        QWheelEvent e(dentro, fader->mapToGlobal(dentro), QPoint(), QPoint(0, angulo), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(fader, &e);
        return e.isAccepted();
    };
    QEnterEvent entra(dentro, dentro, fader->mapToGlobal(dentro));
    QCoreApplication::sendEvent(fader, &entra);
    EXPECT_EQ(s.rueda().canal, std::optional<std::string>("org.prueba.a"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rueda(120));
    EXPECT_NEAR(nivel("org.prueba.a"), 0.56, 1e-9);
    EXPECT_DOUBLE_EQ(facade->desvio("org.prueba.a"), 3.0) << "the offset stays";
    EXPECT_DOUBLE_EQ(nivel("org.prueba.b"), 1.0);
    rueda(-120);
    EXPECT_NEAR(nivel("org.prueba.a"), 0.54, 1e-9);

    QEvent sale(QEvent::Leave);
    QCoreApplication::sendEvent(fader, &sale);
    EXPECT_FALSE(s.rueda().canal.has_value());
    rueda(120);
    EXPECT_NEAR(nivel("org.prueba.a"), 0.54, 1e-9);
}

// The system channel dropped on another output's box: one move per key, in the channel's key
// order, each its own write.
TEST_F(SeccionVolumenConSistema, ElSistemaSoltadoEnOtraSalidaMueveCadaClaveEnOrden) {
    almacen->fijarCambioAutomatico(false);
    for (const char* clave : {"exec:uno", "exec:dos", "exec:tres"}) almacen->sono(clave, clave);
    arrancar();
    auto& s = abrir();
    std::vector<std::string> claves;
    for (const auto& c : s.canales())
        if (c.id == "sistema") claves = c.claves;
    ASSERT_EQ(claves, (std::vector<std::string>{"exec:uno", "exec:dos", "exec:tres"}));
    ASSERT_NE(s.caja(kAudifonos), nullptr);
    std::vector<Almacen::TextosPorClave> escritas;
    QObject::connect(almacen.get(), &Almacen::cambio, [&](Almacen::Propiedad p) {
        if (p == Almacen::Propiedad::rutasPorApp) escritas.push_back(almacen->rutasPorApp());
    });
    const QPointF punto = QRectF(s.caja(kAudifonos)->geometry()).center() - QPointF(s.desplazamiento(), 0);
    s.moverArrastre("sistema", punto);
    s.soltarElArrastre(punto);
    ASSERT_EQ(escritas.size(), 3U);
    for (std::size_t i = 0; i < escritas.size(); ++i) {
        Almacen::TextosPorClave esperadas;
        for (std::size_t k = 0; k <= i; ++k) esperadas[claves[k]] = kAudifonos;
        EXPECT_EQ(escritas[i], esperadas) << i;
    }
}

// Picking a reference is one store write, and the coordinator redistributes the matching at once:
// the correction moves with no tick of its own.
TEST_F(SeccionVolumenConSistema, UnaReferenciaNuevaSeGuardaUnaVezYReparteAlMomento) {
    almacen->sono("org.prueba.a", "Prueba A");
    almacen->fijarEmparejar(true);
    almacen->fijarReferenciaLUFS(-23);
    arrancar();
    auto& s = abrir();
    const auto canal = [&] {
        for (const auto& c : s.canales())
            if (c.id == "org.prueba.a") return c;
        return SeccionVolumen::Canal{};
    };
    ASSERT_TRUE(pruebas::esperarEventos([&] {
        renderizarSegundos(0.5);
        avanzar(0.5);
        return s.sonoridadDe(canal()).has_value() && s.correccionDe(canal()).has_value();
    }, std::chrono::seconds(60)));
    // Settled on the first reference: the correction stops moving.
    renderizarSegundos(3.0);
    const double antes = *s.correccionDe(canal());

    int escrituras = 0;
    QObject::connect(almacen.get(), &Almacen::cambio, [&](Almacen::Propiedad p) {
        if (p == Almacen::Propiedad::referenciaLUFS) ++escrituras;
    });
    EqSegmento* segmento = nullptr;
    // A plain widget class (no meta-object): found by its dynamic type.
    for (auto* w : s.selectorDeReferencia()->findChildren<QWidget*>())
        if (auto* e = dynamic_cast<EqSegmento*>(w)) segmento = e;
    ASSERT_NE(segmento, nullptr);
    QTest::mouseClick(segmento->segmento(2), Qt::LeftButton);
    EXPECT_EQ(facade->referenciaLUFS(), -14.0);
    EXPECT_EQ(escrituras, 1);
    // Audio only, no coordinator tick: the gain glides toward the new target, 9 dB higher.
    renderizarSegundos(3.0);
    EXPECT_GT(*s.correccionDe(canal()) - antes, 3.0) << antes;
}

// A routed output's box: its route master writes the device volume through the coordinator;
// an output whose volume cannot be set reads "volumen fijo" and takes no input.
TEST_F(SeccionVolumenConSistema, ElMaestroDeRutaEscribeElVolumenDeLaSalida) {
    almacen->fijarCambioAutomatico(false);
    almacen->sono("org.prueba.a", "Prueba A");
    almacen->fijarRutasPorApp({{"org.prueba.a", kAudifonos}});
    arrancar();
    avanzar(1.0);
    auto& s = abrir();
    auto* caja = dynamic_cast<CajaDeGrupo*>(s.caja(kAudifonos));
    ASSERT_NE(caja, nullptr);
    auto* ruta = dynamic_cast<MaestroDeRuta*>(caja->maestroDeRuta());
    ASSERT_NE(ruta, nullptr);
    EXPECT_EQ(ruta->nombreCorto(), QStringLiteral("Audífonos"));
    EXPECT_NE(s.tira("org.prueba.a"), nullptr);
    EXPECT_TRUE(caja->isAncestorOf(s.tira("org.prueba.a")));

    facade->fijarVolumenDeSalida(kAudifonos, 0.125);
    s.refrescar();
    EXPECT_EQ(ruta->estado(), QStringLiteral("volumen"));
    EXPECT_EQ(ruta->cifra(), QStringLiteral("13 %"));
    Fader* fader = ruta->fader();
    QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(fader->width() / 2, 0));
    QMouseEvent arriba(QEvent::MouseMove, QPointF(fader->width() / 2.0, -30), fader->mapToGlobal(QPointF(fader->width() / 2.0, -30)),
                       Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(fader, &arriba);
    EXPECT_EQ(facade->volumen(kAudifonos), 1.0);
    QMouseEvent abajo(QEvent::MouseMove, QPointF(fader->width() / 2.0, fader->height() + 30.0),
                      fader->mapToGlobal(QPointF(fader->width() / 2.0, fader->height() + 30.0)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(fader, &abajo);
    EXPECT_EQ(facade->volumen(kAudifonos), 0.0);
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(fader->width() / 2, fader->height()));

    facade->fijarVolumenesDeSalidas({});
    s.refrescar();
    EXPECT_TRUE(ruta->fijo());
    EXPECT_EQ(ruta->estado(), QStringLiteral("volumen fijo"));
    EXPECT_EQ(ruta->cifra(), QStringLiteral("—"));
    EXPECT_DOUBLE_EQ(fader->campos().nivel, 1.0);
    EXPECT_TRUE(fader->testAttribute(Qt::WA_TransparentForMouseEvents));
    pruebas::retratar(s, QStringLiteral("volumen-dos-salidas"));
}

// An application that plays by itself on an output while it is recorded: its box is untouched,
// with no profile row, no master and no drop target.
TEST_F(SeccionVolumenConSistema, UnGrupoSinTocar) {
    almacen->sono("org.prueba.a", "Prueba A");
    almacen->sono("org.prueba.b", "Prueba B");
    arrancar();
    avanzar(1.0);
    auto& s = abrir();
    ZunarFacade::RepartoVisible reparto;
    reparto.intactas = {{"org.prueba.b", kAudifonos}};
    facade->fijarReparto(reparto);
    s.refrescar();
    QCoreApplication::processEvents();
    auto* caja = dynamic_cast<CajaDeGrupo*>(s.caja(kAudifonos));
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(caja->textoDeLaEtiqueta(), QStringLiteral("Sin tocar"));
    EXPECT_EQ(caja->filaDePerfil(), nullptr);
    EXPECT_EQ(caja->maestroDeRuta(), nullptr);
    EXPECT_TRUE(caja->isAncestorOf(s.tira("org.prueba.b")));
    EXPECT_EQ(s.tira("org.prueba.b")->height(), static_cast<int>(SeccionVolumen::altoDeTira(s.mezcladora()->height() - 24.0, true)));
    // Never a target, even under the pointer.
    const QPointF centro = QRectF(caja->geometry()).center();
    EXPECT_EQ(s.grupoBajo(centro), std::nullopt);
    s.fijarArrastre(SeccionVolumen::Arrastre{"org.prueba.a", centro});
    EXPECT_FALSE(caja->meta());
    s.fijarArrastre(std::nullopt);
    pruebas::retratar(s, QStringLiteral("volumen-sin-tocar"));
}

// The play button of a strip drives the app's own player: in the simulated world, the simulated
// process's player; an app with none shows no button.
TEST_F(SeccionVolumenConSistema, ElBotonDeReproduccionAlternaAlReproductorDeLaApp) {
    auto mundo = mundoBasico();
    mundo.procesos[0].reproductor = true;
    mundo.procesos[0].nombre = "Prueba A";
    reinstalar(mundo);
    almacen->sono("org.prueba.a", "Prueba A");
    almacen->sono("org.prueba.b", "Prueba B");
    arrancar();
    abrir();
    ASSERT_TRUE(esperarBoton("org.prueba.a", BotonDeReproduccion::Estado::sonando));
    EXPECT_EQ(reproduccion("org.prueba.a")->toolTip(), QStringLiteral("Pausar Prueba A"));
    ASSERT_NE(reproduccion("org.prueba.b"), nullptr);
    EXPECT_FALSE(reproduccion("org.prueba.b")->tieneBoton());
    EXPECT_EQ(reproduccion("org.prueba.b")->size(), QSize(0, 0));

    pulsarReproduccion("org.prueba.a");
    ASSERT_TRUE(esperar([&] { return sistema->reproductorSonando(kPidA) == false; }));
    ASSERT_TRUE(esperarBoton("org.prueba.a", BotonDeReproduccion::Estado::enPausa));
    EXPECT_EQ(sistema->reproductorSonando(kPidB), std::nullopt);

    // Paused, the app no longer plays, yet its player is still found and plays again.
    pulsarReproduccion("org.prueba.a");
    ASSERT_TRUE(esperar([&] { return sistema->reproductorSonando(kPidA) == true; }));
    EXPECT_TRUE(esperarBoton("org.prueba.a", BotonDeReproduccion::Estado::sonando));
}

// The same on the session bus: the app's process is a child of this one, and the player is the
// MPRIS name its parent owns.
class SeccionVolumenConSistemaBus : public pruebas::HijoEnElBus<SeccionVolumenConSistema> {};

TEST_F(SeccionVolumenConSistemaBus, ElBotonDeReproduccionAlternaAlReproductorDelBus) {
    auto mundo = mundoBasico();
    mundo.procesos.push_back(proceso(hijo, "org.prueba.jugador"));
    mundo.procesos.back().nombre = "Jugador";
    reinstalar(mundo);
    almacen->sono("org.prueba.jugador", "Jugador");
    almacen->sono("org.prueba.a", "Prueba A");
    pruebas::JugadorMpris jugador(QStringLiteral("prueba.jugador"), QStringLiteral("Playing"));
    arrancar();
    abrir();
    ASSERT_TRUE(esperarBoton("org.prueba.jugador", BotonDeReproduccion::Estado::sonando));
    // The other app's process is no child of this one: no player answers for it.
    ASSERT_NE(reproduccion("org.prueba.a"), nullptr);
    EXPECT_FALSE(reproduccion("org.prueba.a")->tieneBoton());

    pulsarReproduccion("org.prueba.jugador");
    ASSERT_TRUE(esperar([&] { return jugador.llamadas.size() == 1; }));
    EXPECT_EQ(jugador.llamadas, QStringList{QStringLiteral("Pause")});
    ASSERT_TRUE(esperarBoton("org.prueba.jugador", BotonDeReproduccion::Estado::enPausa));
    EXPECT_EQ(reproduccion("org.prueba.jugador")->toolTip(), QStringLiteral("Reproducir en Jugador"));

    pulsarReproduccion("org.prueba.jugador");
    ASSERT_TRUE(esperar([&] { return jugador.llamadas.size() == 2; }));
    EXPECT_EQ(jugador.llamadas, (QStringList{QStringLiteral("Pause"), QStringLiteral("Play")}));
    EXPECT_TRUE(esperarBoton("org.prueba.jugador", BotonDeReproduccion::Estado::sonando));
}

}  // namespace zunar
