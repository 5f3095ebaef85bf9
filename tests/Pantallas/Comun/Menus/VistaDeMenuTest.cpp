/*
 * Checks the menu card in layers, from its geometry to its pixels. The first tests call construir,
 * which turns an entry into a model of frames, fonts and colours, and compare that with worked
 * numbers, using a fixed text width. Then real cards are clicked at the centres of the model's
 * frames, and the recorded calls show which action ran and in what order. A third group sends the
 * program's actions to a real controller, also after it is gone, and lets a card follow it. The
 * last tests paint whole cards and look at a few pixels.
 */
#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"

#include "apoyo/AccionesDePrueba.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"
#include "apoyo/ControladorDePrueba.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTest>

#include <cstdlib>

namespace zunar {
namespace {

using pruebas::AccionesDePrueba;
using V = VistaDeMenu;

// Texts measured as 6 pt per character, so the geometry does not hang on the fonts.
Entorno entornoFijo() {
    // The font is ignored and only the length counts: "PERFILES" is 48 wide in any size.
    return {[](const QString& t, const QFont&) { return 6.0 * t.size(); }, {}, false};
}

// A smooth curve of 32 gains that starts at 0 and swings to both sides. The largest value is close
// to a: with a = 6, position 6 gives 6 × sin(1.5), about 5.99. A negative a mirrors the curve.
std::vector<double> curvaDePrueba(double a) {
    std::vector<double> g(32);
    for (int i = 0; i < 32; ++i) g[static_cast<std::size_t>(i)] = a * std::sin(i / 4.0);
    return g;
}

// A row in which only the four flags vary; text, curve and action stay the same, so any difference
// between two models comes from a flag. Its height is 44, a number the geometry tests rely on.
V::Fila filaDe(bool activa, bool marcaIzquierda, bool icono, bool apagada) {
    V::Fila f;
    f.alto = 44;
    f.activa = activa;
    f.apagada = apagada;
    // Left unset otherwise, and without an icon the row gets no tile.
    if (icono) f.icono = Icono::hp;
    f.marcaIzquierda = marcaIzquierda;
    f.titulo = QStringLiteral("Música");
    f.detalle = QStringLiteral("graves arriba");
    f.ganancias = curvaDePrueba(6);
    f.accion = V::Accion::elegirPerfil(Perfil::musica());
    return f;
}

TEST(VistaDeMenu, AnchoPorTipo) {
    const std::pair<Menu::Cual, double> casos[] = {{Menu::Cual::salida, 372},
                                                   {Menu::Cual::perfil, 320},
                                                   {Menu::Cual::presetPropio, 300},
                                                   {Menu::Cual::audifono, 300},
                                                   {Menu::Cual::buscarPreset, 320}};
    for (const auto& [cual, ancho] : casos) {
        EXPECT_EQ(V::ancho(cual), ancho);
        // Built without any block, so the width comes from the kind of menu and not from its
        // content.
        EXPECT_EQ(V::construir({cual, true, {}}, entornoFijo()).ancho, ancho);
    }
}

TEST(VistaDeMenu, LaTarjeta) {
    // A 300 wide card leaves 284 for the blocks, after 8 of padding on each side.
    const V::Entrada e{Menu::Cual::presetPropio, true, {V::Separador{}, filaDe(false, false, false, false)}};
    const auto m = V::construir(e, entornoFijo());
    EXPECT_EQ(m.radio, 12);
    EXPECT_EQ(m.relleno, 8);
    EXPECT_EQ(m.fondo, Ficha::ventanaSolida);
    EXPECT_EQ(m.borde, Ficha::ventanaBorde);
    ASSERT_EQ(m.elementos.size(), 2u);
    // The divider is 13 high: 6 above the hairline, 1 for the line and 6 below.
    EXPECT_EQ(m.elementos[0].marco, QRectF(8, 8, 284, 13));  // hairline padded 8 × 6
    EXPECT_EQ(*m.elementos[0].filete, QRectF(16, 14, 268, 1));
    // Starts at 8 + 13 = 21, right under the divider: blocks follow each other without a gap of
    // their own.
    EXPECT_EQ(m.elementos[1].marco, QRectF(8, 21, 284, 44));
    EXPECT_EQ(m.alto, 8 + 13 + 44 + 8);
}

// One table over activa × marcaIzquierda × icono × apagada.
TEST(VistaDeMenu, FilaEnTodasSusFormas) {
    // Each bit of caso is one flag, so 0 to 15 covers every combination. For example, 5 is binary
    // 0101: active and with an icon, the mark at the right and not dimmed.
    for (int caso = 0; caso < 16; ++caso) {
        const bool activa = caso & 1, izquierda = caso & 2, icono = caso & 4, apagada = caso & 8;
        SCOPED_TRACE(testing::Message() << "activa " << activa << " izquierda " << izquierda << " icono " << icono
                                        << " apagada " << apagada);
        const V::Entrada entrada{Menu::Cual::perfil, true, {filaDe(activa, izquierda, icono, apagada)}};
        // Copied by value, because the model it comes from is a temporary.
        const auto e = V::construir(entrada, entornoFijo()).elementos.at(0);
        // The third argument is the index of the element under the pointer; here the only row.
        const auto encima = V::construir(entrada, entornoFijo(), 0).elementos.at(0);
        ASSERT_EQ(e.marco, QRectF(8, 8, 304, 44));
        // The 18 pt left slot exists exactly when the mark sits at the left.
        const double xTexto = 16 + (izquierda ? 28 : 0) + (icono ? 42 : 0);
        // The text starts at 16, the card's padding plus the row's. A left mark adds 28, the slot
        // of 18 and a gap of 10; an icon adds 42, the tile of 32 and a gap of 10. With both it
        // starts at 86.
        ASSERT_EQ(e.textos.size(), 2u);
        EXPECT_DOUBLE_EQ(e.textos[0].marco.left(), xTexto);
        EXPECT_DOUBLE_EQ(e.textos[1].marco.left(), xTexto);
        // Curve 56 × 20 before the right slot (or at the padding).
        ASSERT_TRUE(e.curva);
        // 312 is the row's right edge. With the mark at the left the curve ends at 304; a mark at
        // the right keeps 28 free, so it ends at 276 and starts at 220. The space is kept on
        // inactive rows too, so curves line up. Its top is 8 + (44 - 20) / 2 = 20.
        const double finDeLaCurva = 312 - 8 - (izquierda ? 0 : 28);
        EXPECT_EQ(e.curva->marco, QRectF(finDeLaCurva - 56, 20, 56, 20));
        EXPECT_EQ(e.curva->campos.apagada, apagada);
        EXPECT_EQ(e.curva->campos.rango, 10);
        EXPECT_EQ(e.curva->campos.pad, QPointF(2, 3));
        EXPECT_EQ(e.curva->campos.grosor, 1.6);
        EXPECT_FALSE(e.curva->campos.rejilla || e.curva->campos.area || e.curva->campos.puntos);
        EXPECT_EQ(e.curva->campos.ganancias, curvaDePrueba(6));
        // The check: only when active, 14 pt in acento, at the left or after the curve.
        if (activa) {
            ASSERT_EQ(e.iconos.size(), 1u);
            EXPECT_EQ(e.iconos[0].icono, Icono::check);
            EXPECT_EQ(e.iconos[0].lado, 14);
            EXPECT_EQ(e.iconos[0].color, Ficha::acento);
            // At the left the mark of 14 is centred in its slot of 18, which leaves 2 on each
            // side.
            if (izquierda)
                EXPECT_DOUBLE_EQ(e.iconos[0].marco.left(), 16 + 2);
            else
                EXPECT_GT(e.iconos[0].marco.left(), e.curva->marco.right());
        } else {
            EXPECT_TRUE(e.iconos.empty());
        }
        // A tile only with an icon, accented when active.
        EXPECT_EQ(e.tile.has_value(), icono);
        if (icono) {
            EXPECT_EQ(e.tile->acentuado, activa);
            EXPECT_EQ(e.tile->marco.size(), QSizeF(32, 32));
        }
        EXPECT_EQ(Fichas::Tipo::tamano(e.textos[0].fuente), 12.5);
        EXPECT_EQ(e.textos[0].fuente.weight(), QFont::DemiBold);
        // The title alone changes colour with the choice; the detail below stays in texto2 either
        // way.
        EXPECT_EQ(e.textos[0].color, activa ? Ficha::acento : Ficha::texto);
        EXPECT_EQ(Fichas::Tipo::tamano(e.textos[1].fuente), 11);
        EXPECT_EQ(e.textos[1].color, Ficha::texto2);
        // Active: inset fill, accent line, accent shadow.
        EXPECT_EQ(e.fondo, activa ? Ficha::inset : Ficha::claro);
        EXPECT_EQ(e.borde, activa ? Ficha::acentoLinea : Ficha::claro);
        // An inactive row has no shadow at all, not one with zero opacity, so the optional has to
        // be empty.
        EXPECT_EQ(e.sombra, activa ? std::optional(V::Sombra{Ficha::acento, 0.18, 9}) : std::nullopt);
        EXPECT_EQ(e.radio, 8);
        // Hover lights only rows that are not the current choice.
        EXPECT_EQ(e.rellenoAlPasar, Ficha::claro);
        EXPECT_EQ(encima.rellenoAlPasar, activa ? Ficha::claro : Ficha::control);
        // The current choice gets no hover fill, but it keeps the hand and its action: clicking it
        // runs the action again.
        EXPECT_TRUE(e.manita);
        EXPECT_EQ(e.seleccionado, activa);
        EXPECT_EQ(e.accion, V::Accion::elegirPerfil(Perfil::musica()));
    }
}

TEST(VistaDeMenu, PieYComando) {
    // Two footers and three commands in one card, which differ in arrow, danger and shortcut. The
    // order matters, since the checks below go by index.
    const V::Entrada entrada{
        Menu::Cual::salida,
        true,
        {V::Pie{Icono::salidas, QStringLiteral("Todas las salidas"), true, V::Accion::irATodasLasSalidas()},
         V::Pie{Icono::gear, QStringLiteral("Ajustes"), false, V::Accion::irATodasLasSalidas()},
         V::Comando{Icono::trash, QStringLiteral("Borrar"), QStringLiteral("⌫"), true, V::Accion::elegirLaSalida(3)},
         V::Comando{Icono::copy, QStringLiteral("Duplicar"), QStringLiteral("⌘D"), false, V::Accion::elegirLaSalida(4)},
         V::Comando{Icono::edit, QStringLiteral("Renombrar"), std::nullopt, false, V::Accion::elegirLaSalida(5)}}};
    const auto m = V::construir(entrada, entornoFijo());
    ASSERT_EQ(m.elementos.size(), 5u);
    // What footers and commands share, whatever their options.
    for (const auto& e : m.elementos) {
        EXPECT_EQ(e.marco.height(), 36);
        EXPECT_TRUE(e.encendible);
        EXPECT_TRUE(e.manita);
        EXPECT_EQ(e.iconos.front().lado, 14);
    }
    // Five blocks of 36 without gaps, plus the padding above and below: 196.
    EXPECT_EQ(m.alto, 8 + 5 * 36 + 8);
    // The arrow only with conFlecha; the footer's text in texto2, 12.5 regular.
    const auto& conFlecha = m.elementos[0];
    ASSERT_EQ(conFlecha.iconos.size(), 2u);
    EXPECT_EQ(conFlecha.iconos[1].icono, Icono::chevr);
    EXPECT_EQ(conFlecha.iconos[1].color, Ficha::texto3);
    // 364 is the inner edge of the 372 wide card, and the block's own padding of 8 puts the
    // arrow's right side at 356.
    EXPECT_DOUBLE_EQ(conFlecha.iconos[1].marco.right(), 364 - 8);
    EXPECT_EQ(conFlecha.iconos[0].color, Ficha::texto3);
    EXPECT_EQ(conFlecha.textos[0].color, Ficha::texto2);
    EXPECT_EQ(conFlecha.textos[0].fuente.weight(), QFont::Normal);
    const auto& sinFlecha = m.elementos[1];
    EXPECT_EQ(sinFlecha.iconos.size(), 1u);
    EXPECT_DOUBLE_EQ(sinFlecha.textos[0].marco.right(), 364 - 8);  // the text runs up to the gap
    // peligro: icon and text in ambar, the shortcut stays texto3 in mono 10.5, spacing 0.63.
    const auto& peligro = m.elementos[2];
    EXPECT_EQ(peligro.iconos[0].color, Ficha::ambar);
    EXPECT_EQ(peligro.textos[0].color, Ficha::ambar);
    EXPECT_EQ(peligro.textos[0].fuente.weight(), QFont::Medium);
    ASSERT_EQ(peligro.textos.size(), 2u);
    EXPECT_EQ(peligro.textos[1].color, Ficha::texto3);
    EXPECT_EQ(Fichas::Tipo::tamano(peligro.textos[1].fuente), 10.5);
    EXPECT_NEAR(peligro.textos[1].fuente.letterSpacing(), 0.63, 1.0 / 64);  // Qt keeps 1/64 px
    // Takes either the request in the font or the face that was really found, because the
    // installed fonts decide which of the two reports a fixed pitch.
    EXPECT_TRUE(peligro.textos[1].fuente.fixedPitch() || QFontInfo(peligro.textos[1].fuente).fixedPitch());
    // One character at the fixed 6 pt: the shortcut gets the width it needs, and the command's
    // text has to make do with the rest.
    EXPECT_EQ(peligro.textos[1].marco.width(), 6);  // never cut
    const auto& normal = m.elementos[3];
    EXPECT_EQ(normal.iconos[0].color, Ficha::texto2);
    EXPECT_EQ(normal.textos[0].color, Ficha::texto);
    EXPECT_EQ(normal.textos[1].color, Ficha::texto3);
    // Without a shortcut there is no second text, not an empty one.
    EXPECT_EQ(m.elementos[4].textos.size(), 1u);
    // Hover fill on footers and commands, always.
    EXPECT_EQ(V::construir(entrada, entornoFijo(), 1).elementos[1].rellenoAlPasar, Ficha::control);
    // The hovered index has to be the element read, 2 here: the danger command lights up in the
    // same colour as the rest.
    EXPECT_EQ(V::construir(entrada, entornoFijo(), 2).elementos[2].rellenoAlPasar, Ficha::control);
}

TEST(VistaDeMenu, Cabecera) {
    const V::Entrada entrada{Menu::Cual::perfil, true, {V::Cabecera{QStringLiteral("Perfiles"), QStringLiteral("5")}}};
    const auto e = V::construir(entrada, entornoFijo()).elementos.at(0);
    ASSERT_EQ(e.textos.size(), 2u);
    // The model already holds the capitals, so they do not depend on how the text is painted.
    EXPECT_EQ(e.textos[0].texto, QStringLiteral("PERFILES"));
    EXPECT_EQ(Fichas::Tipo::tamano(e.textos[0].fuente), 10);
    EXPECT_NEAR(e.textos[0].fuente.letterSpacing(), 1.6, 0.01);  // 0.16 of the size
    EXPECT_EQ(e.textos[0].color, Ficha::texto3);
    EXPECT_DOUBLE_EQ(e.textos[0].marco.left(), 16);
    EXPECT_EQ(Fichas::Tipo::tamano(e.textos[1].fuente), 10.5);
    EXPECT_EQ(e.textos[1].color, Ficha::texto3);
    EXPECT_DOUBLE_EQ(e.textos[1].marco.right(), 312 - 8);
    EXPECT_TRUE(e.textos[1].alaDerecha);
    // One baseline for both, 6 above and 8 below the line.
    const double base0 = e.textos[0].marco.top() + QFontMetricsF(e.textos[0].fuente).ascent();
    const double base1 = e.textos[1].marco.top() + QFontMetricsF(e.textos[1].fuente).ascent();
    EXPECT_NEAR(base0, base1, 1e-9);
    // An empty action is what keeps the header from taking clicks.
    EXPECT_FALSE(e.accion);
}

// ---- Clicks ---------------------------------------------------------------------------------

struct Tarjeta {
    // Declared before the card, which is given a reference to it, so it is destroyed last.
    AccionesDePrueba acciones;
    std::unique_ptr<V> vista;

    explicit Tarjeta(bool conControlador) {
        // Only the pick and the outputs callback are given; the third member of the opener stays
        // empty.
        V::Abridor abridor{[this](const Perfil& p) { acciones.elegir(p); },
                           [this] { acciones.llamadas.push_back("todasLasSalidas"); }};
        // Elements: header 0, row 1, footer 2 and command 3. The row and the footer end in the
        // opener's callbacks, the command in acciones.
        vista = std::make_unique<V>(
            V::Entrada{
                Menu::Cual::salida,
                conControlador,
                {V::Cabecera{QStringLiteral("Salidas"), QStringLiteral("2")}, filaDe(false, true, true, false),
                 V::Pie{Icono::salidas, QStringLiteral("Todas las salidas"), true, V::Accion::irATodasLasSalidas()},
                 V::Comando{Icono::spk, QStringLiteral("Bocinas"), std::nullopt, false,
                            V::Accion::elegirLaSalida(42)}}},
            acciones, abridor);
        vista->resize(vista->sizeHint());
        vista->show();
    }
    // Reads the frame from the current model, so the clicks follow the layout when a height
    // changes.
    QPoint centroDe(int i) const {
        return vista->modelo().elementos.at(static_cast<std::size_t>(i)).marco.center().toPoint();
    }
};

TEST(VistaDeMenu, UnClicCorreSuAccionUnaVez) {
    Tarjeta t(true);
    QTest::mouseClick(t.vista.get(), Qt::LeftButton, {}, t.centroDe(0));  // the header takes no click
    QTest::mouseClick(t.vista.get(), Qt::LeftButton, {}, t.centroDe(1));
    QTest::mouseClick(t.vista.get(), Qt::LeftButton, {}, t.centroDe(2));
    QTest::mouseClick(t.vista.get(), Qt::LeftButton, {}, t.centroDe(3));
    // The right button on the same command must add nothing to the list.
    QTest::mouseClick(t.vista.get(), Qt::RightButton, {}, t.centroDe(3));
    // Choosing an output records two calls, the choice and then the clearing of the menu record.
    // The row's pick and the footer record one each.
    EXPECT_EQ(t.acciones.llamadas,
              (std::vector<std::string>{"elegir musica", "todasLasSalidas", "elegirSalida 42", "fijarMenu ninguno"}));
}

TEST(VistaDeMenu, UnClicQueSeSueltaEnOtraFilaNoCorreNada) {
    Tarjeta t(true);
    // Pressed on the row and released on the command, both of which have an action: neither may
    // run.
    QTest::mousePress(t.vista.get(), Qt::LeftButton, {}, t.centroDe(1));
    QTest::mouseRelease(t.vista.get(), Qt::LeftButton, {}, t.centroDe(3));
    EXPECT_TRUE(t.acciones.llamadas.empty());
}

TEST(VistaDeMenu, SinControladorSoloCorreLoQueDioElAbridor) {
    Tarjeta t(false);
    // The same four elements as with a controller, so only the flag makes the difference.
    for (int i = 0; i < 4; ++i) QTest::mouseClick(t.vista.get(), Qt::LeftButton, {}, t.centroDe(i));
    // The pick and the outputs footer are the opener's; the output choice would reach a controller.
    EXPECT_EQ(t.acciones.llamadas, (std::vector<std::string>{"elegir musica", "todasLasSalidas"}));
}

TEST(VistaDeMenu, LaManitaSoloSobreLoQueSeClica) {
    Tarjeta t(true);
    QTest::mouseMove(t.vista.get(), t.centroDe(1));
    EXPECT_EQ(t.vista->cursor().shape(), Qt::PointingHandCursor);
    // Moves from a row back to the header, which also shows that the hand is taken away again.
    QTest::mouseMove(t.vista.get(), t.centroDe(0));
    EXPECT_EQ(t.vista->cursor().shape(), Qt::ArrowCursor);
}

// ---- The program's actions ------------------------------------------------------------------

class AccionesDelProgramaPrueba : public pruebas::ConControlador<> {
protected:
    // Opens a controller before each test body, so a test may destroy facade without affecting the
    // next one.
    void SetUp() override { abrirControlador("acciones.json", Controlador::delPrograma); }
};

TEST_F(AccionesDelProgramaPrueba, LlegaAlControladorYSinCoordinadorNoEligeSalida) {
    AccionesDelPrograma acciones(facade.get());
    acciones.elegir(Perfil::musica());
    EXPECT_EQ(facade->perfil().id(), "musica");
    acciones.fijarBandaActiva(3);
    EXPECT_EQ(facade->bandaActiva(), 3);
    acciones.fijarGrupoEnEdicion(GrupoDeCanales::centro);
    EXPECT_EQ(facade->grupoEnEdicion(), GrupoDeCanales::centro);
    // Kept to compare with, since the starting output is not fixed here.
    const std::string antes = facade->salida();
    acciones.elegirSalida(7);  // no coordinator: skipped
    EXPECT_EQ(facade->salida(), antes);
}

TEST_F(AccionesDelProgramaPrueba, ElControladorQueSeFueNoRecibeNada) {
    AccionesDelPrograma acciones(facade.get());
    // acciones outlives the controller it was given, so its calls must notice that the target is
    // gone.
    facade.reset();
    acciones.elegir(Perfil::musica());
    acciones.fijarPrendido(false);
    acciones.elegirSalida(7);
    // A null controller from the start is accepted too, and its calls do nothing.
    AccionesDelPrograma nula(nullptr);
    nula.mover(3, 4);
    SUCCEED();  // nothing to reach, nothing dereferenced
}

TEST_F(AccionesDelProgramaPrueba, LaTarjetaSeReconstruyeConCadaCambioDelControlador) {
    AccionesDePrueba acciones;
    // Starts as the sample without a controller, so conControlador tells whether the card was
    // rebuilt.
    V vista(V::entradaDe(Menu::Cual::salida, nullptr), acciones, {});
    EXPECT_FALSE(vista.modelo().conControlador);
    vista.seguir(facade.get());
    EXPECT_FALSE(vista.modelo().conControlador);  // nothing before a change
    // The active band is not shown in this menu: a change of any such value is enough to rebuild
    // the entry.
    facade->fijarBandaActiva(4);
    EXPECT_TRUE(vista.modelo().conControlador);
    EXPECT_EQ(vista.modelo().ancho, 372);
    facade.reset();  // a controller that goes away leaves the card as it was
    EXPECT_TRUE(vista.modelo().conControlador);
}

// ---- Pictures -------------------------------------------------------------------------------

V::Entrada todosLosBloques() {
    // One block of each kind, and rows for both places of the mark, each active and inactive. Only
    // for the picture; the actions are fillers that no test runs.
    auto activaIzq = filaDe(true, true, false, false);
    activaIzq.titulo = QStringLiteral("Voz");
    auto inactivaIzq = filaDe(false, true, false, true);
    inactivaIzq.titulo = QStringLiteral("Noche");
    // A negative amplitude, so the dimmed row shows a mirrored curve.
    inactivaIzq.ganancias = curvaDePrueba(-4);
    auto activaDer = filaDe(true, false, true, false);
    activaDer.titulo = QStringLiteral("Audífonos");
    activaDer.detalle = QStringLiteral("USB · 2 canales");
    auto inactivaDer = filaDe(false, false, true, false);
    // 46 characters, for a space that starts at 58 and ends before the curve at 220, so the
    // picture shows how a title that does not fit is drawn.
    inactivaDer.titulo = QStringLiteral("Bocinas del escritorio con un nombre muy largo");
    inactivaDer.icono = Icono::spk;
    return {
        Menu::Cual::perfil,
        true,
        {V::Cabecera{QStringLiteral("Perfiles"), QStringLiteral("9 guardados")}, activaIzq, inactivaIzq, V::Separador{},
         activaDer, inactivaDer, V::Separador{},
         V::Comando{Icono::copy, QStringLiteral("Duplicar"), QStringLiteral("⌘D"), false, V::Accion::elegirLaSalida(1)},
         V::Comando{Icono::trash, QStringLiteral("Borrar"), QStringLiteral("⌫"), true, V::Accion::elegirLaSalida(2)},
         V::Pie{Icono::salidas, QStringLiteral("Todas las salidas"), true, V::Accion::irATodasLasSalidas()},
         V::Pie{Icono::importar, QStringLiteral("Importar curva"), false, V::Accion::irATodasLasSalidas()}}};
}

TEST(VistaDeMenu, RetratoDeTodosLosBloques) {
    AccionesDePrueba acciones;
    V vista(todosLosBloques(), acciones, {});
    AspectoDeVentana::fijar(&vista, Aspecto::oscuro);
    vista.resize(vista.sizeHint());
    const QImage imagen = pruebas::retratar(vista, QStringLiteral("menu-bloques"));
    EXPECT_EQ(imagen.width(), 320);
    // The card's border and the active row's inset fill differ from the backdrop.
    EXPECT_NE(imagen.pixelColor(160, 0), Fichas::ventanaSolida.en(Aspecto::oscuro));
}

// Brings a clock that moves only when the test moves it, so a fade can be finished without
// waiting.
class MenuEncima : public pruebas::ConRelojManual {};

TEST_F(MenuEncima, RetratoConUnaFilaYUnPieBajoElPuntero) {
    QWidget hoja;
    auto* fila = new QHBoxLayout(&hoja);
    fila->setContentsMargins(8, 8, 8, 8);
    AccionesDePrueba acciones;
    const V::Entrada entrada{
        Menu::Cual::perfil,
        true,
        {filaDe(true, true, false, false), filaDe(false, true, false, false),
         V::Pie{Icono::salidas, QStringLiteral("Todas las salidas"), true, V::Accion::irATodasLasSalidas()}}};
    std::vector<V*> vistas;
    // Two cards with the same entry, because one card lights a single element at a time: the first
    // shows a lit row and the second a lit footer.
    for (int i : {1, 2}) {
        auto* v = new V(entrada, acciones, {});
        // The layout makes the card a child of hoja, which deletes it; the vector only keeps
        // pointers to reach it.
        fila->addWidget(v);
        vistas.push_back(v);
        (void)i;
    }
    AspectoDeVentana::fijar(&hoja, Aspecto::oscuro);
    // The extra 24 covers the side margins, 8 + 8, and leaves 8 between the cards. The 16 in the
    // height is the margins above and below.
    hoja.resize(2 * 320 + 24, static_cast<int>(vistas[0]->modelo().alto) + 16);
    hoja.show();
    const auto mover = [](V* v, QPointF donde) {
        // Sent straight to the card without moving the real pointer, which is what lets both cards
        // be hovered at once. sendEvent returns after delivery, so the event can live on the
        // stack.
        QMouseEvent e(QEvent::MouseMove, donde, v->mapToGlobal(donde), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    };
    // Element 1 is the inactive row; the active one at 0 would not light up.
    mover(vistas[0], vistas[0]->modelo().elementos[1].marco.center());
    mover(vistas[1], vistas[1]->modelo().elementos[2].marco.center());
    reloj.avanzar(0.3);  // past the hover fade
    const QImage imagen = pruebas::retratar(hoja, QStringLiteral("menu-bloques-encima"));
    // The hovered row is lit in `control`, the active one is not.
    const QPointF dentro = vistas[0]->modelo().elementos[1].marco.topLeft() + QPointF(4, 4);
    // The picture is of hoja, so the point has to be in its coordinates. It lies 4 in from the
    // row's corner: inside the rounding of radius 8 and outside the padding's inner edge, where
    // the mark begins.
    const QPoint punto = vistas[0]->mapTo(&hoja, dentro.toPoint());
    // The fill is translucent, so the expected colour is the card's background mixed with it by
    // its dark opacity. The last argument, 4, is the tolerance of the comparison.
    EXPECT_TRUE(pruebas::parecido(imagen.pixelColor(punto),
                                  mezclar(Fichas::ventanaSolida.en(Aspecto::oscuro),
                                          Fichas::control.en(Aspecto::oscuro), Fichas::control.opacidadOscuro()),
                                  4))
        << imagen.pixelColor(punto).name().toStdString();
    EXPECT_TRUE(vistas[0]->modelo().elementos[1].encima);
    EXPECT_EQ(vistas[0]->modelo().elementos[0].rellenoAlPasar, Ficha::claro);
}

}  // namespace
}  // namespace zunar
