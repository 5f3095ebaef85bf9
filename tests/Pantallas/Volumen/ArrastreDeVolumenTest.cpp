// Dragging a strip to another output, the mixer's edges, the ghost and the scroll wheel, on the
// sample controller with the manual clock.
#include "Pantallas/Volumen/SeccionVolumen.h"

#include "Pantallas/Volumen/TiraDeCanal.h"
#include "Plataforma/RelojManual.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Esperas.h"
#include "apoyo/Retrato.h"
#include "apoyo/SeccionVolumenDePrueba.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <filesystem>

namespace zunar {

// The tests steer a drag through three things: synthetic mouse events, the manual clock and the
// buttons the section believes are held. The helpers take points of the visible mixer, which are
// the coordinates the section's drag methods take too.
class ArrastreDeVolumen : public pruebas::ConSeccionDeVolumen<> {
protected:
    // The clock goes in before the controller and the section are opened, so what they schedule
    // falls on it. The log is deleted because the tests search its whole text, and a line left by
    // an earlier test would satisfy such a search.
    void SetUp() override {
        Reloj::usar(&reloj);
        abrirControladorDeLaPrueba("arrastre-");
        std::error_code ec;
        // With the error code passed, remove does not throw, and a log that does not exist yet is
        // no failure.
        std::filesystem::remove(Sonda::bitacora(), ec);
        // Events handed over with sendEvent do not change what QGuiApplication::mouseButtons()
        // reports, so the section reads the fixture's own variable instead. The lambda holds this,
        // which is why TearDown must put another function back.
        SeccionVolumen::botonesPulsados() = [this] { return botones; };
        abrirSeccion(QSize(700, 560));
    }
    // The base closes down first, while the manual clock and the replaced button function are
    // still in place. The clock is a member and dies with the fixture, so it must not stay
    // installed after this.
    void TearDown() override {
        ConSeccionDeVolumen::TearDown();
        SeccionVolumen::botonesPulsados() = [] { return QGuiApplication::mouseButtons(); };
        Reloj::usar(nullptr);
    }
    QWidget* cabeza(const std::string& id) {
        // The cast is unchecked: id must name a strip that is on the mixer.
        return static_cast<TiraDeCanal*>(seccion->tira(id))->cabeza();
    }
    // A mouse event on a strip's head at a point of the visible mixer.
    void raton(QEvent::Type tipo, const std::string& id, QPointF enConsola, QPointF corrimiento = {}) {
        auto* area = static_cast<QScrollArea*>(seccion->mezcladora());
        // The point goes to global coordinates and then into the head's own, so it may lie far
        // outside the head, as it does when a pressed widget keeps receiving the mouse. The shift
        // is added to the global point.
        const QPointF global = area->viewport()->mapToGlobal(enConsola) + corrimiento;
        QWidget* c = cabeza(id);
        // As in Qt's own events, a move names no causing button but lists the held one, and a
        // release names its button while the held set is already empty.
        QMouseEvent e(tipo, c->mapFromGlobal(global), global, tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
        QCoreApplication::sendEvent(c, &e);
    }
    QPointF centroDe(const std::string& uid) {
        // A box's geometry is in the coordinates of the scrolled row. With the row scrolled by
        // 200, a box centred at 900 gives 700, so the result holds only until the next scroll.
        return QRectF(seccion->caja(uid)->geometry()).center() - QPointF(seccion->desplazamiento(), 0);
    }
    std::string bitacora() { return pruebas::leerArchivo(Sonda::bitacora()); }
    void tic(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Each period is followed by a pass of the event loop, so what one tick queues is
            // handled before the next tick comes.
            reloj.avanzar(SeccionVolumen::kPeriodo);
            QCoreApplication::processEvents();
        }
    }

    RelojManual reloj;
    // Starts as held, since a tick that finds no button down ends the drag.
    Qt::MouseButtons botones = Qt::LeftButton;
};

TEST_F(ArrastreDeVolumen, CuatroPuntosEmpiezanYOtraTiraNoCambiaNada) {
    const QPointF a(300, 120);
    raton(QEvent::MouseButtonPress, "org.mozilla.firefox", a);
    // The threshold includes its limit: 3.9 from the press starts nothing, 4.0 does.
    raton(QEvent::MouseMove, "org.mozilla.firefox", a, QPointF(3.9, 0));
    EXPECT_FALSE(seccion->arrastre().has_value());
    raton(QEvent::MouseMove, "org.mozilla.firefox", a, QPointF(4.0, 0));
    ASSERT_TRUE(seccion->arrastre().has_value());
    EXPECT_EQ(seccion->arrastre()->id, "org.mozilla.firefox");
    EXPECT_NE(bitacora().find("\u2194\uFE0E agarra org.mozilla.firefox"), std::string::npos) << bitacora();
    // A drag belongs to the strip that began it. A move under another id changes neither the id
    // nor the point, whose x stays at 300 + 4 = 304.
    seccion->moverArrastre("net.whatsapp.WhatsApp", QPointF(10, 10));
    EXPECT_EQ(seccion->arrastre()->id, "org.mozilla.firefox");
    EXPECT_NEAR(seccion->arrastre()->punto.x(), a.x() + 4.0, 1e-6);
    // The dragged strip is dimmed.
    EXPECT_NEAR(static_cast<TiraDeCanal*>(seccion->tira("org.mozilla.firefox"))->opacidadAhora(), 0.35, 1e-9);
}

TEST_F(ArrastreDeVolumen, SoltarUnaTablaDeDestinos) {
    struct Caso {
        const char* nombre;
        std::string id;
        std::optional<std::string> sobre;  // box UID, none: outside every target
        std::map<std::string, std::string> rutas;
        std::string linea;
    };
    const std::vector<Caso> casos{
        {"otra salida", "org.mozilla.firefox", "airpods", {{"org.mozilla.firefox", "airpods"}},
         "\u2194\uFE0E suelta org.mozilla.firefox en airpods"},
        {"la suya", "com.spotify.client", "macbook", {}, "\u2194\uFE0E suelta com.spotify.client en macbook"},
        {"fuera de todo", "org.mozilla.firefox", std::nullopt, {}, "\u2194\uFE0E suelta org.mozilla.firefox en ningún grupo"},
        {"una que ya no está", "org.gone.app", "airpods", {}, "\u2194\uFE0E suelta org.gone.app en airpods"},
    };
    for (const auto& c : casos) {
        // Routes are emptied for each row, so the expected map is the whole result of that drop;
        // just the first row writes one. The log is not emptied, which works because the four
        // lines differ.
        almacen->fijarRutasPorApp({});
        const QPointF punto = c.sobre ? centroDe(*c.sobre) : QPointF(5, 3);
        seccion->moverArrastre(c.id, punto);
        // The drop ends the drag and logs its line even where no route changes: on the app's own
        // output, outside the boxes, and for an app that is gone.
        seccion->soltarElArrastre(punto);
        EXPECT_EQ(almacen->rutasPorApp(), c.rutas) << c.nombre;
        EXPECT_NE(bitacora().find(c.linea), std::string::npos) << c.nombre;
        EXPECT_FALSE(seccion->arrastre().has_value()) << c.nombre;
    }
}

TEST_F(ArrastreDeVolumen, UnArrastreRealDeLaCabezaALaCajaYElDesplazamientoVuelve) {
    auto* barra = static_cast<QScrollArea*>(seccion->mezcladora())->horizontalScrollBar();
    ASSERT_GT(barra->maximum(), 200) << "the sample row is wider than the mixer";
    barra->setValue(200);
    // Both ends of the path are worked out after the scroll to 200, in viewport coordinates; taken
    // before it, they would be 200 off.
    const QPointF inicio = seccion->tira("org.mozilla.firefox")->mapTo(static_cast<QScrollArea*>(seccion->mezcladora())->viewport(),
                                                                  QPointF(48, 40));
    const QPointF fin = centroDe("airpods");
    raton(QEvent::MouseButtonPress, "org.mozilla.firefox", inicio);
    // At i = 10 the factor is 1.0, so the last move lands on fin, the point the ghost is measured
    // against. The clock stands still meanwhile, so no tick can scroll the row under the path.
    for (int i = 1; i <= 10; ++i) raton(QEvent::MouseMove, "org.mozilla.firefox", inicio + (fin - inicio) * (i / 10.0));
    EXPECT_EQ(seccion->metaAhora(), std::optional<std::string>("airpods"));
    EXPECT_EQ(seccion->destinoDelFantasma(), std::optional<QString>("AirPods Pro"));
    // The ghost: 38 high, 14 right of and 19 above the pointer.
    const QRect g = seccion->fantasma()->geometry();
    auto* area = static_cast<QScrollArea*>(seccion->mezcladora());
    // The ghost's geometry is relative to its parent, so the viewport's origin is brought into
    // those coordinates before the pointer is added. As 19 is half of 38, the ghost is centred
    // vertically on the pointer.
    const QPoint origen = area->viewport()->mapTo(seccion->fantasma()->parentWidget(), QPoint(0, 0));
    EXPECT_EQ(g.height(), 38);
    EXPECT_NEAR(g.left(), origen.x() + fin.x() + 14, 1);
    EXPECT_NEAR(g.top(), origen.y() + fin.y() - 19, 1);
    pruebas::retratar(*seccion, QStringLiteral("volumen-arrastre-fantasma"));
    raton(QEvent::MouseButtonRelease, "org.mozilla.firefox", fin);
    EXPECT_EQ(almacen->rutasPorApp(), (Almacen::TextosPorClave{{"org.mozilla.firefox", "airpods"}}));
    // The bar is moved away after the drop so that the return to 200 can be seen; left where it
    // was, the last check would pass even if nothing restored it.
    barra->setValue(0);
    reloj.avanzar(0.05);
    QCoreApplication::processEvents();
    EXPECT_EQ(barra->value(), 200);
}

// The ghost names a destination only over another output's box.
TEST_F(ArrastreDeVolumen, ElFantasmaNombraSoloOtraSalida) {
    struct Caso {
        const char* nombre;
        std::optional<std::string> sobre;
        std::optional<QString> destino;
        QString texto;
    };
    const std::vector<Caso> casos{
        {"otra salida", "airpods", QStringLiteral("AirPods Pro"), QStringLiteral("Firefox › AirPods Pro")},
        {"la suya", "mac", std::nullopt, QStringLiteral("Firefox")},
        {"fuera de todo", std::nullopt, std::nullopt, QStringLiteral("Firefox")},
    };
    // Firefox plays on the output in use, the sample's "mac".
    ASSERT_EQ(facade->grupo("org.mozilla.firefox"), "mac");
    for (const auto& c : casos) {
        // The moves all belong to one drag. The target follows the box under the pointer, the
        // app's own output included, but the destination leaves that one out: over "mac" the
        // target is "mac" and the text is just "Firefox".
        const QPointF punto = c.sobre ? centroDe(*c.sobre) : QPointF(5, 3);
        seccion->moverArrastre("org.mozilla.firefox", punto);
        EXPECT_EQ(seccion->metaAhora(), c.sobre) << c.nombre;
        EXPECT_EQ(seccion->destinoDelFantasma(), c.destino) << c.nombre;
        EXPECT_EQ(seccion->textoDelFantasma(), c.texto) << c.nombre;
        EXPECT_TRUE(seccion->fantasma()->isVisible()) << c.nombre;
    }
    // No release event is sent: the next tick finds the button up and hides the ghost.
    botones = Qt::NoButton;
    tic();
    EXPECT_FALSE(seccion->fantasma()->isVisible());
}

TEST_F(ArrastreDeVolumen, OrillasEmpujanCatorcePorTicYSinBotonTermina) {
    auto* barra = static_cast<QScrollArea*>(seccion->mezcladora())->horizontalScrollBar();
    // Starting without routes lets the last check show that a drag ended by a missing button
    // writes none.
    almacen->fijarRutasPorApp({});
    ASSERT_GT(seccion->anchoDelContenido(), seccion->anchoVisible() + 1);
    // Left edge at the start: nothing to scroll; right edge: 14 a tick.
    seccion->moverArrastre("org.mozilla.firefox", QPointF(20, 100));
    EXPECT_EQ(seccion->orillaActiva(), 0);
    seccion->moverArrastre("org.mozilla.firefox", QPointF(seccion->anchoVisible() - 20, 100));
    EXPECT_EQ(seccion->orillaActiva(), 1);
    // Three ticks of 14 give 42 and two back leave 14. The first of the last two reaches 0, where
    // the edge switches off although the pointer has not moved.
    tic(3);
    EXPECT_EQ(barra->value(), 42);
    pruebas::retratar(*seccion, QStringLiteral("volumen-arrastre-orillas"));
    seccion->moverArrastre("org.mozilla.firefox", QPointF(20, 100));
    EXPECT_EQ(seccion->orillaActiva(), -1);
    tic(2);
    EXPECT_EQ(barra->value(), 14);
    tic(2);
    EXPECT_EQ(barra->value(), 0);
    EXPECT_EQ(seccion->orillaActiva(), 0);
    botones = Qt::NoButton;
    tic();
    EXPECT_FALSE(seccion->arrastre().has_value());
    EXPECT_TRUE(almacen->rutasPorApp().empty());
}

TEST_F(ArrastreDeVolumen, SinContenidoMasAnchoNoHayOrillas) {
    // The row at its own width: the mixer is narrower than it now.
    ASSERT_GT(seccion->anchoDelContenido(), seccion->anchoVisible() + 1);
    // Read while the row is wider than the view. After the resize to 2400 the content no longer
    // exceeds the view, so its width there would not serve as this minimum.
    const int minimo = static_cast<int>(seccion->anchoDelContenido());
    seccion->resize(2400, 560);
    QCoreApplication::processEvents();
    seccion->moverArrastre("org.mozilla.firefox", QPointF(seccion->anchoVisible() - 20, 100));
    EXPECT_LE(seccion->anchoDelContenido(), seccion->anchoVisible() + 1);
    EXPECT_EQ(seccion->orillaActiva(), 0);
    // Wider by exactly 1 pt: still no zone; by 2 pt, the right edge scrolls.
    const int resto = seccion->width() - static_cast<int>(seccion->anchoVisible());
    for (const int sobra : {1, 2}) {
        // The remainder is the width the section spends outside the view. With a row of 1000 and a
        // remainder of 30, a surplus of 2 asks for 1028 and leaves a view of 998; the assertion
        // after the resize confirms it.
        seccion->resize(minimo - sobra + resto, seccion->height());
        QCoreApplication::processEvents();
        ASSERT_EQ(seccion->anchoDelContenido() - seccion->anchoVisible(), sobra);
        seccion->moverArrastre("org.mozilla.firefox", QPointF(seccion->anchoVisible() - 20, 100));
        EXPECT_EQ(seccion->orillaActiva(), sobra > 1 ? 1 : 0) << sobra;
    }
}

// The scroll bar over the mixer's bottom-left corner shows only while the row is more than 1 pt
// wider than the view, and is as wide as the view.
TEST_F(ArrastreDeVolumen, LaBarraSoloConMasDeUnPuntoDeSobra) {
    ASSERT_GT(seccion->anchoDelContenido(), seccion->anchoVisible() + 1);
    const int minimo = static_cast<int>(seccion->anchoDelContenido());
    const int resto = seccion->width() - static_cast<int>(seccion->anchoVisible());
    auto* area = static_cast<QScrollArea*>(seccion->mezcladora());
    // The values bracket the limit: 0 and 1 keep the bar hidden, 2 is the first to show it. Its
    // placement is checked just for the surpluses that show it.
    for (const int sobra : {0, 1, 2, 40}) {
        seccion->resize(minimo - sobra + resto, seccion->height());
        QCoreApplication::processEvents();
        ASSERT_EQ(seccion->anchoDelContenido() - seccion->anchoVisible(), sobra);
        ASSERT_NE(seccion->barra(), nullptr);
        EXPECT_EQ(seccion->barra()->isVisible(), sobra > 1) << sobra;
        if (sobra < 2) continue;
        const QRect vista(area->viewport()->mapTo(seccion->barra()->parentWidget(), QPoint(0, 0)), area->viewport()->size());
        EXPECT_EQ(seccion->barra()->geometry().left(), vista.left()) << sobra;
        EXPECT_EQ(seccion->barra()->geometry().bottom(), vista.bottom()) << sobra;
        EXPECT_EQ(seccion->barra()->width(), static_cast<int>(seccion->anchoVisible())) << sobra;
    }
    // Wide enough for everything: the bar goes.
    seccion->resize(2400, seccion->height());
    QCoreApplication::processEvents();
    EXPECT_FALSE(seccion->barra()->isVisible());
}

// A drag of the bar's thumb scrolls the mixer.
TEST_F(ArrastreDeVolumen, LaBarraMueveLaMezcladora) {
    auto* area = static_cast<QScrollArea*>(seccion->mezcladora());
    QWidget* barra = seccion->barra();
    ASSERT_TRUE(barra != nullptr && barra->isVisible());
    pruebas::retratar(*seccion, QStringLiteral("volumen-barra"));
    const QPoint fin(barra->width() - 2, barra->height() - 5);
    // Press and release fall on one point, 2 short of the bar's right end, with no move between
    // them, and that takes the mixer to its maximum.
    QMouseEvent pulsa(QEvent::MouseButtonPress, QPointF(fin), barra->mapToGlobal(QPointF(fin)), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(barra, &pulsa);
    QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(fin), barra->mapToGlobal(QPointF(fin)), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(barra, &suelta);
    EXPECT_TRUE(pruebas::esperarEventos([&] {
        // The condition advances the manual clock itself, because pumping events alone would leave
        // anything scheduled on that clock waiting.
        reloj.avanzar(0.05);
        return area->horizontalScrollBar()->value() == area->horizontalScrollBar()->maximum();
    })) << area->horizontalScrollBar()->value() << " de " << area->horizontalScrollBar()->maximum();
}

TEST_F(ArrastreDeVolumen, ElPuntoSePruebaConElDesplazamiento) {
    auto* barra = static_cast<QScrollArea*>(seccion->mezcladora())->horizontalScrollBar();
    barra->setValue(150);
    const QRect airpods = seccion->caja("airpods")->geometry();
    // The section adds the scroll back to the point. If the box starts at 600, content x 605 is
    // seen at 455. The second check passes an uncorrected x, which lands 145 past the box's right
    // edge.
    EXPECT_EQ(seccion->grupoBajo(QPointF(airpods.left() + 5 - 150, 100)), std::optional<std::string>("airpods"));
    EXPECT_NE(seccion->grupoBajo(QPointF(airpods.right() - 5, 100)), std::optional<std::string>("airpods"));
}

TEST_F(ArrastreDeVolumen, LaRuedaUnaTabla) {
    std::map<std::string, double> niveles{{"a", 0.5}, {"b", 0.96}, {"c", 0.04}, {"lleno", 1.0}, {"cero", 0.0}};
    auto& rueda = seccion->rueda();
    // The two hooks put the map in place of the real levels, so the table sees the raw value the
    // wheel computes. No value means the channel is absent, and the event must then pass.
    rueda.nivel = [&](const std::string& id) -> std::optional<double> {
        const auto it = niveles.find(id);
        return it == niveles.end() ? std::nullopt : std::optional<double>(it->second);
    };
    rueda.mover = [&](const std::string& id, double v) { niveles[id] = v; };
    struct Caso {
        const char* nombre;
        std::optional<std::string> canal;
        QPointF pixeles;
        QPoint angulo;
        bool tomada;
        double despues;  // the target's level afterwards
    };
    // The rows share one map, so levels carry over: "a" goes from 0.50 to 0.52 by a notch, to 0.56
    // by 10 pixels at 0.004 each, and to 0.58 by an angle of 5, which counts as a whole notch. A
    // notch is 0.02, but 0.03 from either end.
    const std::vector<Caso> casos{
        {"una muesca arriba", "a", {}, {0, 120}, true, 0.52},
        // The controller then snaps these to 1 and 0; the wheel hands it the raw step.
        {"arriba", "b", {}, {0, 120}, true, 0.98},
        {"abajo", "c", {}, {0, -120}, true, 0.02},
        {"abajo otra vez, nunca bajo 0", "c", {}, {0, -120}, true, 0.0},
        // From either end a notch goes past the band the controller snaps back to that end.
        {"abajo desde el 100 %", "lleno", {}, {0, -120}, true, 0.97},
        {"arriba desde 0", "cero", {}, {0, 120}, true, 0.03},
        {"precisa 10 px", "a", {0, 10}, {0, 0}, true, 0.56},
        {"sin píxeles cuenta la muesca", "a", {0, 0.0}, {0, 5}, true, 0.58},
        {"horizontal pasa", "a", {}, {120, 60}, false, 0.58},
        {"sin destino pasa", std::nullopt, {}, {0, 120}, false, 0.58},
        {"un canal que no está pasa", "z", {}, {0, 120}, false, 0.58},
    };
    for (const auto& c : casos) {
        rueda.canal = c.canal;
        EXPECT_EQ(seccion->tomarLaRueda(c.pixeles, c.angulo), c.tomada) << c.nombre;
        // Rows with no channel or an unknown one have no level to compare, so their last column is
        // not read.
        if (c.canal && niveles.contains(*c.canal)) {
            EXPECT_NEAR(niveles[*c.canal], c.despues, 1e-9) << c.nombre;
        }
    }
    // Pixels given: they decide, and a zero vertical step is horizontal and passes.
    rueda.canal = "a";
    EXPECT_FALSE(seccion->tomarLaRueda(QPointF(0.0001, 0), QPoint(0, 120)));
}

TEST_F(ArrastreDeVolumen, LaRuedaSobreElMaestroYUnaSolaVigia) {
    facade->fijarVolumen(0.5);
    seccion->pulsarSilencioDelMaestro();
    seccion->pulsarSilencioDelMaestro();
    facade->fijarVolumen(0.5);
    seccion->moverMaestro(0.5);
    // Remember a level, then the wheel over the master forgets it.
    seccion->pulsarSilencioDelMaestro();
    ASSERT_EQ(seccion->volumenAntesDelSilencio(), 0.5);
    // The volume now differs from the remembered 0.5, so 0.32 shows that the notch of 0.02 starts
    // from the current level.
    facade->fijarVolumen(0.3);
    seccion->rueda().canal = SeccionVolumen::kMaestro;
    auto* area = static_cast<QScrollArea*>(seccion->mezcladora());
    auto* barra = area->horizontalScrollBar();
    barra->setValue(100);
    QWheelEvent rueda(QPointF(10, 10), area->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // The event goes to the viewport, where a scroll area would normally scroll by it. The bar
    // stands at 100, away from its start, so a move either way would show.
    QCoreApplication::sendEvent(area->viewport(), &rueda);
    EXPECT_NEAR(facade->volumen(), 0.32, 1e-9);
    EXPECT_FALSE(seccion->volumenAntesDelSilencio().has_value());
    EXPECT_EQ(barra->value(), 100) << "a taken event does not also scroll";

    // The count is static, not held by one section. Hiding and showing again checks that watchers
    // are removed and do not pile up.
    EXPECT_EQ(SeccionVolumen::vigiasDeRueda(), 1);
    seccion->hide();
    EXPECT_EQ(SeccionVolumen::vigiasDeRueda(), 0);
    seccion->show();
    seccion->hide();
    seccion->show();
    EXPECT_EQ(SeccionVolumen::vigiasDeRueda(), 1);
}

}  // namespace zunar
