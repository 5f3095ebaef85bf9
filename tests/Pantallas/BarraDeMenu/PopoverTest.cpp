/*
 * Checks the menu-bar card at three levels: as a plain mapping from an input to a display model,
 * as a live widget driven by mouse clicks, and through the floating menu and tool panels it opens.
 * Most widget tests share a fixture whose actions object records calls as strings, so a click is
 * judged by what was recorded. Changes made straight on the facade reach the widgets only after
 * some event-loop turns, which is why waits stand between a change and its check. The menu and the
 * panels are shared by the whole process, so the fixture closes them after each test. The last
 * test puts the program's own actions in place of the recorder and follows a click down to the
 * stored rule.
 */
#include "Pantallas/BarraDeMenu/Popover.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/BarraDeMenu/FilaDeHerramienta.h"
#include "Pantallas/BarraDeMenu/PanelDeSalidas.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Herramientas/PanelDeAnalisis.h"
#include "Pantallas/Herramientas/PanelDeGrabacion.h"
#include "Pantallas/Herramientas/PanelDeSonoridad.h"
#include "Pantallas/Herramientas/PanelDeTono.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqSlider.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Retratos.h"

#include "Negocio/EscenarioDelSistema.h"
#include "apoyo/AccionesDePrueba.h"
#include "apoyo/Esperas.h"
#include "apoyo/Retrato.h"
#include "apoyo/ControladorDePrueba.h"
#include "apoyo/TraductorDePrueba.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QTest>
#include <QTextLayout>
#include <QtMath>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>

namespace zunar {
namespace {

using pruebas::AccionesDePrueba;
using E = EqBoton::Estilo;

// The base input for the model tests: switched on, with name, badge, reason and volume filled in.
// Routes and proposal keep their defaults, so a test that needs them must add them. It returns a
// fresh value each time, and a test can alter its own freely.
Popover::Entrada encendida() {
    Popover::Entrada e;
    e.prendido = true;
    e.nombre = QStringLiteral("Música");
    e.insignia = Insignia{"AUTO", Insignia::Tono::acento};
    e.razon = QStringLiteral("suena Spotify");
    e.volumenTexto = QStringLiteral("40%");
    return e;
}

// The off input still carries a name, a badge, a reason, routes and a proposal, and the model must
// drop or replace them. Flipping only `prendido` on the same input brings them all back, so the
// switch alone decides.
TEST(PopoverModelo, LoQueMuestraCadaEstado) {
    auto apagada = encendida();
    apagada.prendido = false;
    apagada.lineaDeRutas = QStringLiteral("Spotify sale por Auriculares USB");
    apagada.propuesta = Popover::Entrada::Propuesta{QStringLiteral("Música"), QStringLiteral("Spotify")};
    const auto off = Popover::modelo(apagada);
    EXPECT_EQ(off.nombre, QStringLiteral("Apagado"));
    EXPECT_EQ(off.colorDelNombre, Ficha::texto2);
    EXPECT_EQ(off.razon, QStringLiteral("el audio pasa sin tocar"));
    EXPECT_EQ(off.opacidadDelVolumen, 0.4);
    EXPECT_EQ(off.led, EqLed::Tono::apagado);
    EXPECT_FALSE(off.insignia);
    EXPECT_FALSE(off.rutas);  // even though the controller has them
    EXPECT_FALSE(off.pregunta);

    auto prendida = apagada;
    prendida.prendido = true;
    const auto on = Popover::modelo(prendida);
    EXPECT_EQ(on.nombre, QStringLiteral("Música"));
    EXPECT_EQ(on.colorDelNombre, Ficha::texto);
    EXPECT_EQ(on.razon, QStringLiteral("suena Spotify"));
    EXPECT_EQ(on.opacidadDelVolumen, 1.0);
    // The badge comes in as "AUTO" and goes out in lower case; the accent tone becomes the accent
    // colour.
    EXPECT_EQ(on.insignia, QStringLiteral("auto"));
    EXPECT_EQ(on.colorDeInsignia, Ficha::acento);
    EXPECT_EQ(on.rutas, QStringLiteral("Spotify sale por Auriculares USB"));
    // Built from both halves of the proposal: the profile "Música" goes into the first gap and the
    // application "Spotify" into the second.
    EXPECT_EQ(on.pregunta, QStringLiteral("¿Uso Música siempre que suene Spotify?"));

    struct CasoDeInsignia {
        Insignia insignia;
        QString texto;
        Ficha color;
    };
    // Amber and grey both end as `texto3`, so the accent tone checked above is the one that stands
    // out. "Regla" shows that mixed case is lowered too.
    for (const auto& c : {CasoDeInsignia{{"SIN GUARDAR", Insignia::Tono::ambar}, "sin guardar", Ficha::texto3},
                          CasoDeInsignia{{"Regla", Insignia::Tono::gris}, "regla", Ficha::texto3}}) {
        auto e = encendida();
        e.insignia = c.insignia;
        EXPECT_EQ(Popover::modelo(e).insignia, c.texto);
        EXPECT_EQ(Popover::modelo(e).colorDeInsignia, c.color);
    }
}

// Each row raises at most one flag and checks all three buttons, so a flag that also changed
// another button's style would fail here. Another open tool gives its button `ocultoVivo`, not the
// accent that recording and analysis get.
TEST(PopoverModelo, LosBotonesDeHerramientas) {
    struct Caso {
        bool grabando, analisis, otra;
        E grabar, ver, mas;
    };
    const Caso casos[] = {
        {false, false, false, E::oculto, E::oculto, E::oculto},
        {true, false, false, E::acento, E::oculto, E::oculto},
        {false, true, false, E::oculto, E::acento, E::oculto},
        {false, false, true, E::oculto, E::oculto, E::ocultoVivo},
    };
    for (const auto& c : casos) {
        auto e = encendida();
        e.grabando = c.grabando;
        e.analisisAbierto = c.analisis;
        e.otraHerramientaAbierta = c.otra;
        const auto m = Popover::modelo(e);
        EXPECT_EQ(m.grabar, c.grabar);
        EXPECT_EQ(m.analisis, c.ver);
        EXPECT_EQ(m.herramientas, c.mas);
    }
}

// Puts a live card in a frameless window at a fixed place, (400, 40), with no margins, so tests
// can compare the positions of the card and its menus with plain numbers.
class Tarjeta : public pruebas::ConControlador<> {
protected:
    void SetUp() override {
        // Comes first because the card below is built on `*facade`.
        abrirControlador("popover.json");
        acciones = std::make_shared<AccionesDePrueba>();
        ventana = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        auto* capa = new QVBoxLayout(ventana.get());
        capa->setContentsMargins(0, 0, 0, 0);
        // Made without a parent: `addWidget` hands the card to the window, which deletes it, so
        // `tarjeta` must not be used once `ventana` is gone. The two callbacks only count, which
        // lets a test tell one button from the other.
        tarjeta = new Popover(
            *facade, acciones, [this] { ++ventanas; }, [this] { ++ajustes; }, 13);
        capa->addWidget(tarjeta);
        ventana->move(400, 40);
        ventana->show();
        // The anchor is reported some event turns after the window is shown. `ancla()` reads it
        // with `at()`, which throws when the key is absent, so tests must not start before this.
        pruebas::esperarEventos([&] { return !tarjeta->anclas().empty(); });
    }
    // The menu and the panels outlive the fixture, and one left open would still be there for the
    // next test. This also runs when an `ASSERT` has ended a test early.
    void TearDown() override {
        MenuFlotante::compartido().cerrar();
        for (PanelDeHerramienta* p : std::initializer_list<PanelDeHerramienta*>{
                 &PanelDeGrabacion::compartido(), &PanelDeAnalisis::compartido(), &PanelDeSonoridad::compartido(),
                 &PanelDeTono::compartido(), &PanelDeSalidas::compartido()})
            p->ordenarFuera();
    }
    // Finds a descendant of the card by object name, or gives null when there is none of that name
    // and type. Tests use the null as proof that an optional row has been removed, so they look it
    // up again after each change rather than keep a pointer.
    template <class T = QWidget>
    T* hijo(const char* nombre) const {
        return tarjeta->findChild<T*>(QString::fromLatin1(nombre));
    }
    // The card's rectangle in screen coordinates: its top left equals the position the window was
    // moved to.
    QRectF ancla() const { return tarjeta->anclas().at(QStringLiteral("panel")); }

    // Shared with the card, so the calls the card makes can be read from here.
    std::shared_ptr<AccionesDePrueba> acciones;
    std::unique_ptr<QWidget> ventana;
    Popover* tarjeta = nullptr;
    int ventanas = 0;
    int ajustes = 0;
};

// The icon buttons are taller than their rows: each lies whole inside the widget that holds it, so
// the hover outline of "…" shows its bottom edge at 1× and 2× as it shows its top one.
TEST_F(Tarjeta, ElContornoAlPasarDeLosBotonesDeIconoSeVeEntero) {
    // Fixed before any picture is taken, so the pixel comparisons below all run on one known look.
    AspectoDeVentana::fijar(ventana.get(), Aspecto::oscuro);
    for (const auto* b : tarjeta->findChildren<EqBoton*>())
        EXPECT_TRUE(b->parentWidget()->rect().contains(b->geometry())) << b->accessibleName().toStdString();
    auto* mas = hijo<EqBoton>("herramientas");
    ASSERT_NE(mas, nullptr);
    const QPointF dentro(5, 5);
    // A hand-made enter event carries the same point in button, window and screen coordinates.
    // `sendEvent` delivers it before returning, so the hover state can be checked at once and the
    // real pointer plays no part.
    QEnterEvent entrar(dentro, mas->mapTo(ventana.get(), dentro), mas->mapToGlobal(dentro));
    QApplication::sendEvent(mas, &entrar);
    ASSERT_TRUE(mas->encima());
    const QPoint en = mas->mapTo(tarjeta, QPoint(0, 0));
    // The column sampled is the middle of the button, away from its corners.
    const double medio = en.x() + mas->width() / 2.0;
    // The rows of the 1-pt outline, and the card 2 pt outside each.
    const double arriba = en.y() + 0.5, abajo = en.y() + mas->height() - 0.5;
    for (const QString& nombre : {QStringLiteral("popover-mas-encima"), QStringLiteral("popover-mas-encima@2x")}) {
        SCOPED_TRACE(nombre.toStdString());
        const double dpr = nombre.endsWith(QStringLiteral("@2x")) ? 2 : 1;
        QImage foto;
        // Turns a position in points into a pixel row by scaling and cutting off the fraction:
        // 10.5 gives row 10 at 1× and row 21 at 2×, both inside the outline that spans 10 to 11.
        // It reads `foto` by reference, hence the latest picture.
        auto pixel = [&](double y) {
            return QColor(foto.pixel(static_cast<int>(medio * dpr), static_cast<int>(y * dpr)));
        };
        // The outline fades in: its top edge shows first.
        ASSERT_TRUE(pruebas::esperarEventos([&] {
            // Each try takes a new picture until the top edge stands out from the card above it.
            // The bottom edge is then read from that same picture, so both edges are compared at
            // the same moment of the fade.
            foto = pruebas::retratar(*tarjeta, nombre);
            return !pruebas::parecido(pixel(arriba), pixel(arriba - 2), 6);
        }));
        EXPECT_FALSE(pruebas::parecido(pixel(abajo), pixel(abajo + 2), 6)) << "the bottom edge is drawn";
        EXPECT_TRUE(pruebas::parecido(pixel(abajo), pixel(arriba), 6)) << "in the colour of the top edge";
    }
}

TEST_F(Tarjeta, MideTrescientosYReportaSuAncla) {
    EXPECT_EQ(tarjeta->width(), Popover::kAncho);
    EXPECT_EQ(ancla().width(), 300);
    EXPECT_EQ(ancla().topLeft(), QPointF(400, 40));
}

TEST_F(Tarjeta, LosControlesLlamanALasAcciones) {
    QTest::mouseClick(hijo<EqToggle>("interruptor"), Qt::LeftButton);
    auto* deslizador = hijo<EqSlider>("deslizador");
    // A click a quarter of the way along the slider should ask for a volume of about a quarter.
    QTest::mouseClick(deslizador, Qt::LeftButton, {}, QPoint(deslizador->width() / 4, 9));
    ASSERT_EQ(acciones->llamadas.size(), 2u);
    EXPECT_EQ(acciones->llamadas[0], "fijarPrendido false");
    // `rfind` with position 0 can match only at the start, so this is a prefix test: anything from
    // 0.20 up to just under 0.30 passes, which leaves room for the slider's own geometry.
    EXPECT_EQ(acciones->llamadas[1].rfind("fijarVolumen 0.2", 0), 0u) << acciones->llamadas[1];
    // The volume text sits in a 34-pt frame, its right edge at the frame's.
    auto* cifra = hijo("volumenTexto");
    EXPECT_EQ(cifra->parentWidget()->width(), 34);
    // `QRect::right()` is left + width − 1, so a label flush with the right side of a 34-wide
    // frame ends at 33.
    EXPECT_EQ(cifra->geometry().right(), 33);
}

TEST_F(Tarjeta, LosBotonesDeVentanaYAjustes) {
    QAbstractButton* abrir = nullptr;
    QAbstractButton* engranaje = nullptr;
    // These two buttons are found by their accessible names, so changing those names breaks this
    // test.
    for (auto* b : tarjeta->findChildren<QAbstractButton*>()) {
        if (b->accessibleName() == QStringLiteral("Abrir Zunar")) abrir = b;
        if (b->accessibleName() == QStringLiteral("Ajustes")) engranaje = b;
    }
    ASSERT_NE(abrir, nullptr);
    ASSERT_NE(engranaje, nullptr);
    QTest::mouseClick(abrir, Qt::LeftButton);
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(ajustes, 0);
    QTest::mouseClick(engranaje, Qt::LeftButton);
    EXPECT_EQ(ajustes, 1);
    // Opening the window and the settings goes through the two callbacks given to the constructor,
    // and nothing reaches the actions object.
    EXPECT_TRUE(acciones->llamadas.empty());
}

TEST_F(Tarjeta, LaPropuestaSeRespondeConSiempreOSoloAhora) {
    EXPECT_EQ(hijo("pregunta"), nullptr);
    facade->fijarPropuesta(ZunarFacade::PropuestaDeRegla{Perfil::musica(), "Spotify"});
    ASSERT_TRUE(pruebas::esperarEventos([&] { return hijo("pregunta") != nullptr; }));
    // The recorder does not answer the proposal, so the row stays and the second button can still
    // be clicked after the first.
    QTest::mouseClick(hijo<QAbstractButton>("siempre"), Qt::LeftButton);
    QTest::mouseClick(hijo<QAbstractButton>("soloAhora"), Qt::LeftButton);
    EXPECT_EQ(acciones->llamadas, (std::vector<std::string>{"aceptarPropuesta", "descartarPropuesta"}));
    // Off: the question goes although the controller still holds it.
    facade->fijarPrendido(false);
    // The row must leave the widget tree, not merely be hidden, because `findChild` would still
    // find a hidden one.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return hijo("pregunta") == nullptr; }));
    auto* volumen = hijo("volumen");
    // The dimming is read from the graphics effect on the volume row, which must carry the 0.4
    // that the model gives when off.
    auto* efecto = qobject_cast<QGraphicsOpacityEffect*>(volumen->graphicsEffect());
    ASSERT_NE(efecto, nullptr);
    EXPECT_DOUBLE_EQ(efecto->opacity(), 0.4);
}

// Wrapped, a Japanese question takes the CJK font's taller lines: its second line was cut when the
// label was two of the Latin face's lines tall.
TEST_F(Tarjeta, UnaPreguntaEnJaponesCabeEnSusDosLineas) {
    // The question is translated in pieces around the two names. The final "?" has no entry here
    // and stays as it is, which is why the expected text below ends in "Spotify?". The translator
    // is set up before the proposal so that the row is built with it.
    const pruebas::TraductorDePrueba japones(
        {{QStringLiteral("¿Uso "), QStringLiteral("プリセット ")},
         {QStringLiteral(" siempre que suene "), QStringLiteral(" を常に使いますか？ 対象アプリ: ")}});
    facade->fijarPropuesta(ZunarFacade::PropuestaDeRegla{Perfil::musica(), "Spotify"});
    ASSERT_TRUE(pruebas::esperarEventos([&] { return hijo("pregunta") != nullptr; }));
    auto* pregunta = hijo("pregunta");
    // The row can exist before the layout has given it a width, and the measurement below breaks
    // its lines at that width.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return pregunta->width() > 0; }));
    const QString texto = QStringLiteral("プリセット ") + QString::fromStdString(Perfil::musica().nombre()) +
                          QStringLiteral(" を常に使いますか？ 対象アプリ: Spotify?");
    // Measures the text apart from the label. The font and the wrap mode must match the label's,
    // or the two heights can't be compared.
    QTextLayout disposicion(texto, Fichas::Tipo::texto(12.5, Fichas::Tipo::Peso::semi));
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WordWrap);
    disposicion.setTextOption(opcion);
    disposicion.beginLayout();
    double alto = 0;
    int lineas = 0;
    for (QTextLine linea = disposicion.createLine(); linea.isValid(); linea = disposicion.createLine()) {
        // The width has to be set before the height is read, since it decides how much text the
        // line takes. `createLine` returns an invalid line once the text is used up, which ends
        // the loop.
        linea.setLineWidth(pregunta->width());
        alto += linea.height();
        ++lineas;
    }
    disposicion.endLayout();
    // Shows that the text really wraps; on a single line the height check below would prove
    // little.
    EXPECT_EQ(lineas, 2);
    // Widget heights are whole numbers while line heights may not be, so the sum is rounded down:
    // 37.6 would ask for at least 37.
    EXPECT_GE(pregunta->height(), qFloor(alto)) << lineas << " lines";
}

// `entradaDe` reads the facade directly and shows a change at once, while the card's row needs
// event turns. One routed application is named along with its output, two are only counted, and
// none leaves no line, so the row goes.
TEST_F(Tarjeta, LaLineaDeRutasVieneDelControladorYSigueSusCambios) {
    EXPECT_EQ(hijo("rutas"), nullptr);
    facade->fijarReparto({{{"org.sin.nombre", "cascos"}}, {}});
    EXPECT_EQ(Popover::entradaDe(*facade).lineaDeRutas, QStringLiteral("org.sin.nombre sale por cascos"));
    ASSERT_TRUE(pruebas::esperarEventos([&] { return hijo("rutas") != nullptr; }));
    facade->fijarReparto({{{"a", "x"}, {"b", "y"}}, {}});
    EXPECT_EQ(Popover::entradaDe(*facade).lineaDeRutas, QStringLiteral("2 apps salen por otras salidas"));
    facade->fijarReparto({});
    EXPECT_FALSE(Popover::entradaDe(*facade).lineaDeRutas);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return hijo("rutas") == nullptr; }));
}

TEST_F(Tarjeta, ElNombreAbreLosPerfilesDebajoYALaIzquierda) {
    // Gives the click a group to clear; the first call recorded below must be the one that sets it
    // to none.
    facade->fijarGrupoEnEdicion(GrupoDeCanales::centro);
    QTest::mouseClick(hijo<QAbstractButton>("botonDelNombre"), Qt::LeftButton);
    QWidget* menu = MenuFlotante::compartido().panel();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->width(), 320);
    EXPECT_EQ(menu->x(), 400);
    // The menu starts 4 below the card's bottom edge and shares its left edge at 400.
    EXPECT_EQ(menu->y(), static_cast<int>(ancla().bottom()) + 4);
    // At least two calls, because only the first two and their order matter here: the group is
    // cleared before the menu is announced.
    ASSERT_GE(acciones->llamadas.size(), 2u);
    EXPECT_EQ(acciones->llamadas[0], "fijarGrupoEnEdicion ninguno");
    EXPECT_EQ(acciones->llamadas[1], "fijarMenu " + std::to_string(static_cast<int>(Menu::Cual::perfil)));
}

// A press and its release must meet one widget: a change of state updates the controls in place.
TEST_F(Tarjeta, LosControlesSiguenSiendoLosMismosTrasCadaCambio) {
    const char* nombres[] = {"interruptor", "botonDelNombre", "nombre", "deslizador", "volumenTexto", "grabar",
                             "analisis", "herramientas"};
    // Taken before any change and compared by address afterwards, so a control that was rebuilt
    // under the same name fails.
    std::vector<QWidget*> antes;
    for (const char* n : nombres) antes.push_back(hijo(n));
    struct Caso {
        const char* cambio;
        std::function<void()> hacer;
        QString nombre;
    };
    // The cases run in order on one facade and build on each other. The expected names are worked
    // out while this array is built, before any change is made, so they hold the starting
    // profile's name; the change of profile must therefore stay last.
    const Caso casos[] = {
        {"apagar", [&] { facade->fijarPrendido(false); }, QStringLiteral("Apagado")},
        {"encender", [&] { facade->fijarPrendido(true); }, QString::fromStdString(facade->nombreVisible())},
        {"volumen", [&] { facade->fijarVolumen(0.7); }, QString::fromStdString(facade->nombreVisible())},
        {"propuesta", [&] { facade->fijarPropuesta(ZunarFacade::PropuestaDeRegla{Perfil::voz(), "Zoom"}); },
         QString::fromStdString(facade->nombreVisible())},
        {"perfil", [&] { facade->elegir(Perfil::pelicula()); }, QStringLiteral("Película")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        c.hacer();
        // The card follows on its next turn; the label's new width climbs its nested layouts one
        // turn each, and a loaded machine gives few turns in a fixed time: wait for them.
        auto* nombre = hijo("nombre");
        // The result is ignored on purpose: if the wait runs out, the checks below fail one by one
        // and say which part lagged behind.
        pruebas::esperarEventos([&] {
            return tarjeta->modeloActual().nombre == c.nombre && nombre->width() >= nombre->sizeHint().width();
        });
        for (std::size_t i = 0; i < std::size(nombres); ++i) EXPECT_EQ(hijo(nombres[i]), antes[i]) << nombres[i];
        EXPECT_EQ(tarjeta->modeloActual().nombre, c.nombre);
        // The kept label shows the new text at its full width.
        EXPECT_EQ(hijo("nombre"), nombre);
        EXPECT_GE(nombre->width(), nombre->sizeHint().width());
    }
}

TEST(TarjetaSinAncla, NiPerfilesNiHerramientas) {
    // While this flag is set the shown card reports no anchor, which is the state under test. It
    // belongs to the whole process, so it is set back before the checks.
    Retratos::fijarEnCurso(true);
    Apariencia apariencia;
    // The file goes under HOME, which must be set. Store and facade are each built on what is
    // declared before them, so the order of these declarations matters.
    Preferencias baul(std::filesystem::path(std::getenv("HOME")) / "popover-sin-ancla.json");
    Almacen almacen(baul, apariencia);
    auto facade = ZunarFacade::deDesarrollo(almacen);
    Popover tarjeta(*facade, std::make_shared<AccionesDePrueba>(), {}, {}, 13);
    tarjeta.show();
    // Neither call has an anchor to place a menu by, so both must leave the shared menu closed.
    tarjeta.abrirPerfiles();
    tarjeta.abrirHerramientasSiHayAncla();
    Retratos::fijarEnCurso(false);
    EXPECT_TRUE(tarjeta.anclas().empty());
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
}

TEST_F(Tarjeta, ElMenuDeHerramientas) {
    // Opened before the menu, so that the menu finds it open and marks its row.
    PanelDeTono::compartido().abrir(*facade);
    QTest::mouseClick(hijo<QAbstractButton>("herramientas"), Qt::LeftButton);
    QWidget* menu = MenuFlotante::compartido().panel();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->width(), 212);
    EXPECT_EQ(menu->x() + menu->width(), 400 + 300);  // right edges together
    const auto filas = menu->findChildren<FilaDeHerramienta*>();
    // Guards the indexing below. The tests take the rows in the order `findChildren` gives them: 2
    // is the tone and 3 the loudness, as the titles confirm.
    ASSERT_EQ(filas.size(), 5);
    QStringList titulos;
    for (auto* f : filas) {
        titulos << f->text();
        EXPECT_EQ(f->height(), 32);
    }
    EXPECT_EQ(titulos, (QStringList{"Grabar lo que suena", "Ver el sonido", "Tono de prueba", "Sonoridad",
                                    "Dos salidas"}));
    EXPECT_TRUE(filas[2]->abierta());
    // The same model that the open state gives in `FilaDeHerramientaModelo`, here read from a real
    // row.
    EXPECT_EQ(filas[2]->modelo(), (FilaDeHerramienta::Modelo{Ficha::acento, Ficha::acento, 0.1, true}));
    EXPECT_FALSE(filas[3]->abierta());
    AspectoDeVentana::fijar(menu, Aspecto::oscuro);
    pruebas::retratar(*menu, QStringLiteral("herramientas"));
    // The tone's row closes its open panel, and the menu.
    QTest::mouseClick(filas[2], Qt::LeftButton);
    EXPECT_EQ(PanelDeTono::compartido().panel(), nullptr);
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
}

// The first flag on its own changes only the last field. The third on its own gives the `control`
// colour at 1, but together with the second it gives the accent at 0.1, so the second wins over
// the third.
TEST(FilaDeHerramientaModelo, Estados) {
    using M = FilaDeHerramienta::Modelo;
    EXPECT_EQ(FilaDeHerramienta::modelo(false, false, false), (M{Ficha::texto2, Ficha::claro, 0, false}));
    EXPECT_EQ(FilaDeHerramienta::modelo(false, false, true), (M{Ficha::texto2, Ficha::control, 1, false}));
    EXPECT_EQ(FilaDeHerramienta::modelo(true, false, false), (M{Ficha::texto2, Ficha::claro, 0, true}));
    EXPECT_EQ(FilaDeHerramienta::modelo(false, true, true), (M{Ficha::acento, Ficha::acento, 0.1, true}));
}

// Records whether the loudness panel was still open when the meter was stopped.
class AccionesDelMedidor : public AccionesDePrueba {
public:
    // The base class records the call first. The panel is then looked at from inside the call,
    // because the recorded list could not tell afterwards whether it was still open at that
    // moment.
    void detenerMedidor() override {
        AccionesDePrueba::detenerMedidor();
        abiertoAlDetener = PanelDeSonoridad::compartido().panel() != nullptr;
    }
    // Stays false if the meter is never stopped, so the test also fails in that case.
    bool abiertoAlDetener = false;
};

TEST_F(Tarjeta, SonoridadAbiertaDetieneElMedidorAntesDeCerrar) {
    auto medidor = std::make_shared<AccionesDelMedidor>();
    // A second card, because the fixture's one is tied to its own recorder. This one is never
    // shown, so it borrows the fixture's anchor to open the menu.
    Popover otra(*facade, medidor, {}, {}, 13);
    PanelDeSonoridad::compartido().abrir(*facade);
    otra.abrirHerramientas(ancla());
    auto filas = MenuFlotante::compartido().panel()->findChildren<FilaDeHerramienta*>();
    ASSERT_EQ(filas.size(), 5);
    QTest::mouseClick(filas[3], Qt::LeftButton);
    // Compares the whole list: the click must stop the meter exactly once and call nothing else.
    EXPECT_EQ(medidor->llamadas, (std::vector<std::string>{"detenerMedidor"}));
    EXPECT_TRUE(medidor->abiertoAlDetener);
    EXPECT_EQ(PanelDeSonoridad::compartido().panel(), nullptr);
}

TEST(PanelesDeHerramientas, AbrenUnaVentanaConSuTituloYSeCierranSolos) {
    Apariencia apariencia;
    Preferencias baul(std::filesystem::path(std::getenv("HOME")) / "paneles.json");
    Almacen almacen(baul, apariencia);
    auto facade = ZunarFacade::deDesarrollo(almacen);
    // `panel` gives the view common to all five, while `abrir` keeps the call on the concrete
    // class.
    struct Caso {
        PanelDeHerramienta* panel;
        std::function<void()> abrir;
        QString titulo;
    };
    const Caso casos[] = {
        {&PanelDeGrabacion::compartido(), [&] { PanelDeGrabacion::compartido().abrir(*facade); }, "Grabar lo que suena"},
        {&PanelDeAnalisis::compartido(), [&] { PanelDeAnalisis::compartido().abrir(*facade); }, "Análisis"},
        {&PanelDeSonoridad::compartido(), [&] { PanelDeSonoridad::compartido().abrir(*facade); }, "Sonoridad"},
        {&PanelDeTono::compartido(), [&] { PanelDeTono::compartido().abrir(*facade); }, "Tono de prueba"},
        {&PanelDeSalidas::compartido(), [&] { PanelDeSalidas::compartido().abrir(*facade); }, "Dos salidas"},
    };
    for (const auto& c : casos) {
        c.abrir();
        // A `QPointer` turns null when its widget is deleted, so the old window can be asked about
        // later whether it was deleted or only hidden.
        QPointer<QWidget> primero = c.panel->panel();
        ASSERT_NE(primero, nullptr);
        EXPECT_EQ(primero->windowTitle(), c.titulo);
        EXPECT_TRUE(primero->isVisible());
        c.abrir();  // a second opening replaces the first window
        // If the first window is already deleted, `data()` is null, and this still proves that a
        // new window exists.
        EXPECT_NE(c.panel->panel(), primero.data());
        EXPECT_TRUE(primero.isNull() || !primero->isVisible());
        // Its own close control drops it.
        QWidget* cerrar = c.panel->panel()->findChild<QAbstractButton*>();
        ASSERT_NE(cerrar, nullptr);
        QTest::mouseClick(cerrar, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_EQ(c.panel->panel(), nullptr) << c.titulo.toStdString();
    }
    facade->detenerMedidor();
    // The panel goes to the top right of the available area: x is 1920 − 332 − 10 = 1578, and y is
    // 38, which is 6 below the area's top at 32.
    const QRect v(0, 32, 1920, 1048);
    EXPECT_EQ(PanelDeHerramienta::lugarEn(v, QSize(332, 74)), QPoint(1920 - 332 - 10, 38));
}

// ---- Pictures -------------------------------------------------------------------------------

TEST_F(Tarjeta, Retratos) {
    auto rutas = encendida();
    rutas.lineaDeRutas = QStringLiteral("Spotify sale por Auriculares USB");
    auto propuesta = encendida();
    propuesta.propuesta = Popover::Entrada::Propuesta{QStringLiteral("Música"), QStringLiteral("Spotify")};
    // Copied from the proposal and given the routes as well, so the off picture shows that both
    // rows are left out.
    auto apagada = propuesta;
    apagada.prendido = false;
    apagada.lineaDeRutas = rutas.lineaDeRutas;
    struct Caso {
        const char* nombre;
        Popover::Entrada entrada;
        bool prendido;
    };
    const Caso casos[] = {{"popover-encendido", encendida(), true},
                          {"popover-apagado", apagada, false},
                          {"popover-propuesta", propuesta, true},
                          {"popover-rutas", rutas, true}};
    AspectoDeVentana::fijar(ventana.get(), Aspecto::oscuro);
    for (const auto& c : casos) {
        // The facade is moved to the state of the fixed input; 0.4 matches its "40%" text.
        facade->fijarPrendido(c.prendido);
        facade->fijarVolumen(0.4);
        // Replaces the card's source with a lambda that owns a copy of the input, so it doesn't
        // depend on the loop variable.
        tarjeta->fijarFuente([e = c.entrada] { return e; });
        // The cases differ in their rows and so in height; the window takes its new size before
        // the picture.
        ventana->adjustSize();
        const QImage imagen = pruebas::retratar(*tarjeta, QString::fromLatin1(c.nombre));
        EXPECT_EQ(imagen.width(), 300);
    }
}

// "Siempre" on the program's own actions, with a coordinator that lists the application playing.
class TarjetaConSistema : public pruebas::EscenarioDelSistema {};

TEST_F(TarjetaConSistema, SiempreEscribeLaReglaDeLaAppQueSuena) {
    arrancar();
    // The proposal carries the application's name while the rule is stored by package. The name is
    // therefore taken from the coordinator's own list, and the click has to lead from it back to
    // the package.
    std::string app;
    for (const auto& p : coordinador().procesos().procesos())
        if (p.paquete == "org.prueba.a") app = p.nombre;
    ASSERT_FALSE(app.empty());
    facade->fijarPropuesta(ZunarFacade::PropuestaDeRegla{Perfil::pelicula(), app});
    Popover tarjeta(*facade, std::make_shared<AccionesDelPrograma>(facade.get()), [] {}, [] {}, 13);
    tarjeta.show();
    // Looked up anew each time, since the row appears and later goes away.
    auto siempre = [&] { return tarjeta.findChild<QAbstractButton*>(QStringLiteral("siempre")); };
    ASSERT_TRUE(pruebas::esperarEventos([&] { return siempre() != nullptr; }));
    QTest::mouseClick(siempre(), Qt::LeftButton);
    std::vector<Almacen::Regla> reglas;
    // Only this package's rules are counted, so others in the store don't matter. They are read
    // right after the click with no wait: the rule must be written within the click itself, while
    // the row may take some turns to go.
    for (const auto& r : almacen->reglas())
        if (r.paquete == "org.prueba.a") reglas.push_back(r);
    ASSERT_EQ(reglas.size(), 1u);
    EXPECT_EQ(reglas[0].perfilId, Perfil::pelicula().id());
    EXPECT_FALSE(facade->propuesta().has_value());
    EXPECT_TRUE(pruebas::esperarEventos([&] { return siempre() == nullptr; }));
}

}  // namespace
}  // namespace zunar
