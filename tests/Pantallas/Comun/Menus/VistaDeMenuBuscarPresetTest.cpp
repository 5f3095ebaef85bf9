// The preset search menu: entries and details, the query, the header, the list's sizes, Return,
// the field's focus and the pictures.
#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Ecualizador/SeccionEcualizador.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/BarraVerticalDeDesplazamiento.h"
#include "SistemaDeDiseno/DesplazadorDeTira.h"
#include "SistemaDeDiseno/Fichas.h"

#include "apoyo/AccionesDePrueba.h"
#include "apoyo/Esperas.h"
#include "apoyo/MenuConControlador.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QShortcut>
#include <QTest>

namespace zunar {
namespace {

using pruebas::AccionesDePrueba;
using pruebas::formaDe;
using pruebas::presetDeMenu;
using V = VistaDeMenu;

// Adds preset sets and block accessors to the shared controller fixture. Tests fill the store
// first and build the entry or card afterwards, so that it is made from those presets.
class MenuBuscarPreset : public pruebas::MenuConControlador {
protected:
    // Five presets: two for the output in use, one from a headphone curve, one measured, one
    // for no output.
    void ponerCinco() {
        // Sets the output in use, which decides which presets count as someone else's: those made
        // for "Bocinas" are the user's here, the one for "Audífonos USB" isn't.
        facade->fijarSalida("Bocinas");
        auto sala = presetDeMenu("Mi sala", std::string("Bocinas"));
        auto hd = presetDeMenu("Mis HD 600", std::string("Bocinas"), std::nullopt, -2);
        // The source name is what makes this a headphone curve; it is also shown in the row's
        // detail.
        hd.fuente = "oratory1990";
        auto medido = presetDeMenu("Sala medida", std::string("Bocinas"), 3, 2);
        auto tarde = presetDeMenu("Tarde", {}, std::nullopt, 1);
        auto otra = presetDeMenu("Viaje", std::string("Audífonos USB"), std::nullopt, 4);
        almacen->fijarPresets({sala, hd, medido, tarde, otra});
        ids = {sala.id.texto(), hd.id.texto(), medido.id.texto(), tarde.id.texto(), otra.id.texto()};
    }
    // `n` presets whose names hold "zz".
    void ponerZz(int n) {
        std::vector<Almacen::Preset> lista;
        // The presets have no output, so none is dimmed, and no built-in name holds "zz", so that
        // query finds exactly n of them with "zz 0" first.
        for (int i = 0; i < n; ++i) lista.push_back(presetDeMenu("zz " + std::to_string(i), {}));
        almacen->fijarPresets(lista);
    }
    V::Entrada buscar(const QString& q) const { return V::entradaDeBuscarPreset(facade.get(), q); }
    static const V::Cabecera& cabeceraDe(const V::Entrada& e) { return std::get<V::Cabecera>(e.bloques.front()); }
    // The blocks of this menu are header, search field, list, divider and hint, so the list is at
    // index 2. The reference points into e: a caller passing a temporary must copy what it needs
    // within the same expression, as the fila lambda below does by returning a row by value.
    static const V::Lista& listaDe(const V::Entrada& e) { return std::get<V::Lista>(e.bloques.at(2)); }
    static std::vector<std::string> titulos(const V::Entrada& e) {
        std::vector<std::string> r;
        for (const auto& f : listaDe(e).filas) r.push_back(f.titulo.toStdString());
        return r;
    }
    std::vector<std::string> ids;
};

TEST_F(MenuBuscarPreset, LaConsulta) {
    ponerCinco();
    struct Caso {
        const char* busqueda;
        const char* detalle;               // of the header
        std::vector<std::string> titulos;  // listed
    };
    // Nine built-ins and five presets make the 14 of the header, but an empty query lists only the
    // first twelve; "Tarde" and "Viaje" are left out.
    const std::vector<std::string> doce{"Plano", "Música",   "Voz",       "Película", "Juego",      "Graves",
                                        "Noche", "Claridad", "Discoteca", "Mi sala",  "Mis HD 600", "Sala medida"};
    // Spaces and tabs around the query are dropped for matching and case is ignored, but the
    // header quotes the text as typed, with its spaces. A query of blanks alone counts as empty,
    // so its header has just the total.
    const Caso casos[] = {
        {"", "14", doce},
        {"   ", "14", doce},
        {"\t ", "14", doce},
        {"  NOCHE ", "1 de 14 · «  NOCHE »", {"Noche"}},
        {"che", "1 de 14 · «che»", {"Noche"}},
        {"sala", "2 de 14 · «sala»", {"Mi sala", "Sala medida"}},
        // Only names are searched: every built-in's detail says "de fábrica".
        {"fábrica", "0 de 14 · «fábrica»", {}},
        // A combining accent typed finds the precomposed one, and the other way round.
        {"mu\u0301sica", "1 de 14 · «mu\u0301sica»", {"Música"}},
        {"PELÍCULA", "1 de 14 · «PELÍCULA»", {"Película"}},
        // Accents are not folded otherwise.
        {"musica", "0 de 14 · «musica»", {}},
        // A line break is not trimmed.
        {"noche\n", "0 de 14 · «noche\n»", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.busqueda);
        const auto e = buscar(QString::fromUtf8(c.busqueda));
        // The shape stays the same with no match: the list block is still there, only without
        // rows.
        EXPECT_EQ(formaDe(e), "cblsh");
        EXPECT_EQ(cabeceraDe(e).titulo, QStringLiteral("Presets"));
        EXPECT_EQ(cabeceraDe(e).detalle, QString::fromUtf8(c.detalle));
        EXPECT_EQ(titulos(e), c.titulos);
    }
    const auto vacia = buscar({});
    const auto& pista = std::get<V::Pista>(vacia.bloques.back());
    EXPECT_EQ(pista.texto, QStringLiteral("↑↓ moverse · ↩ usar · esc cerrar"));
}

TEST_F(MenuBuscarPreset, DetallesYAjenas) {
    ponerCinco();
    // Puts "Mi sala" in use, so that the active mark can be checked apart from the dimming further
    // down.
    facade->fijarPerfil(V::perfilDe(almacen->presets()[0]));
    using T = std::tuple<std::string, bool>;  // detail, someone else's
    // Takes the controller as a pointer because the last part passes null; the store is always
    // given separately.
    const auto entradas = [&](const ZunarFacade* f) {
        std::vector<T> r;
        for (const auto& e : V::resultados(f, *almacen)) r.emplace_back(e.detalle.toStdString(), e.ajena);
        return r;
    };
    auto r = entradas(facade.get());
    // resultados returns all 14, without the list's limit of twelve. Built-ins take 0 to 8, so the
    // presets are at 9 to 13 in the order they were stored.
    ASSERT_EQ(r.size(), 14u);
    EXPECT_EQ(r[0], (T{"de fábrica", false}));
    EXPECT_EQ(r[9], (T{"propio · con Bocinas", false}));
    EXPECT_EQ(r[10], (T{"curva de audífonos · oratory1990", false}));
    EXPECT_EQ(r[11], (T{"medición · con Bocinas", false}));
    // A preset made for no output has no "con …" and belongs to nobody else whatever the output
    // is.
    EXPECT_EQ(r[12], (T{"propio", false}));
    EXPECT_EQ(r[13], (T{"propio · hecho con Audífonos USB", true}));
    // The rows: opacity and the dimmed curve follow `ajena`; the current profile is active.
    const auto fila = [&](const char* q) { return listaDe(buscar(QString::fromUtf8(q))).filas.at(0); };
    EXPECT_EQ(fila("mi sala").opacidad, 1.0);
    EXPECT_FALSE(fila("mi sala").apagada);
    EXPECT_TRUE(fila("mi sala").activa);
    EXPECT_EQ(fila("viaje").opacidad, 0.62);
    EXPECT_TRUE(fila("viaje").apagada);
    EXPECT_FALSE(fila("viaje").activa);
    // Another output: the presets made for the first one are someone else's now.
    facade->fijarSalida("Audífonos USB");
    // Same presets, recomputed: whether one is someone else's is decided from the current output
    // at each call, not stored in the preset. The headphone curve keeps its text and changes only
    // its flag.
    r = entradas(facade.get());
    EXPECT_EQ(r[9], (T{"propio · hecho con Bocinas", true}));
    EXPECT_EQ(r[10], (T{"curva de audífonos · oratory1990", true}));
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(std::get<0>(r[11]).rfind("medición", 0), 0u);
    EXPECT_EQ(r[13], (T{"propio · con Audífonos USB", false}));
    EXPECT_EQ(fila("mi sala").opacidad, 0.62);
    EXPECT_TRUE(fila("mi sala").apagada);
    // Being in use and being someone else's are independent: the row is dimmed and active at once.
    EXPECT_TRUE(fila("mi sala").activa);
    // Without a controller every preset for an output is someone else's and no row is active.
    r = entradas(nullptr);
    // With no controller there is no output to compare with: 9, 10, 11 and 13 name an output and
    // are flagged, while "Tarde" at 12 names none and isn't.
    std::vector<bool> ajenas;
    for (const auto& e : r) ajenas.push_back(std::get<1>(e));
    EXPECT_EQ(ajenas, (std::vector<bool>{false, false, false, false, false, false, false, false, false, true, true,
                                         true, false, true}));
    // The store goes in as the third argument here, since there is no controller to get it from.
    const auto sin = V::entradaDeBuscarPreset(nullptr, {}, almacen.get());
    EXPECT_FALSE(sin.conControlador);
    for (const auto& f : listaDe(sin).filas) EXPECT_FALSE(f.activa);
}

// The card as the panel shows it, following the controller.
struct TarjetaDeBuscarPreset {
    // Declared before vista, so it is destroyed after it; the card is built with this object.
    AccionesDePrueba acciones;
    std::unique_ptr<V> vista;
    std::vector<std::string> elegidos;

    explicit TarjetaDeBuscarPreset(ZunarFacade& facade) {
        // Picks are recorded by name in elegidos; the other two callbacks do nothing. The lambda
        // captures this, so the card must stay at the address where it was built.
        V::Abridor abridor{[this](const Perfil& p) { elegidos.push_back(p.nombre()); }, [] {}, [] {}};
        vista = std::make_unique<V>(V::entradaDe(Menu::Cual::buscarPreset, &facade), acciones, abridor);
        vista->seguir(&facade);
        // No panel sizes the card here, so it takes its own natural size, which clicks and the
        // layout figures rely on.
        vista->resize(vista->sizeHint());
    }
    // Dereferenced without a check: it holds because this card is built for the search entry,
    // which has a list block even with no results.
    const V::ModeloDeLista& lista() const { return *vista->modelo().lista; }
    // Looked up by object name, so renaming the bar in the card breaks these tests.
    QWidget* barra() const { return vista->findChild<QWidget*>(QStringLiteral("barraDeLista")); }
};

TEST_F(MenuBuscarPreset, AltoDeLaListaYBarra) {
    struct Caso {
        int presets;
        double alto, contenido;
        bool barra;
        std::size_t filas;
    };
    // Rows are 44 high and the visible area stops at six, 264. Seven presets need 308, so the bar
    // appears; twenty are cut to twelve rows, 12 × 44 = 528. With none, one row's height is kept
    // for the message.
    const Caso casos[] = {
        {0, 44, 44, false, 0},  {1, 44, 44, false, 1},    {6, 264, 264, false, 6},
        {7, 264, 308, true, 7}, {20, 264, 528, true, 12},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.presets);
        ponerZz(c.presets);
        TarjetaDeBuscarPreset t(*facade);
        // The card has to be shown because isVisible() on the bar is false while its window is
        // hidden.
        t.vista->show();
        t.vista->fijarBusqueda(QStringLiteral("zz"));
        EXPECT_EQ(t.lista().area.height(), c.alto);
        EXPECT_EQ(t.lista().area.width(), 304);
        EXPECT_EQ(t.lista().altoDelContenido, c.contenido);
        EXPECT_EQ(t.lista().filas.size(), c.filas);
        EXPECT_EQ(t.lista().barra.has_value(), c.barra);
        EXPECT_EQ(t.barra()->isVisible(), c.barra);
        if (c.barra) {
            EXPECT_EQ(t.barra()->size(), QSize(8, 264));
            // The bar takes the last 8 of the card's 320 points, 312 to 320, and the list's width
            // stays 304 with or without it.
            EXPECT_EQ(t.barra()->x(), 312);  // in the card's own margin
        }
        EXPECT_EQ(t.lista().vacia.has_value(), c.presets == 0);
        if (c.presets == 0) {
            EXPECT_EQ(t.lista().vacia->texto, QStringLiteral("Nada se llama así."));
        }
        if (c.presets == 20) {
            // The header counts matches before the limit: 20 of the 9 built-ins plus 20 presets,
            // though twelve rows are listed.
            EXPECT_TRUE(cabeceraDe(t.vista->entrada()).detalle.startsWith(QStringLiteral("20 de 29")));
        }
        // The controller follows the list's own scroll area.
        ASSERT_TRUE(pruebas::esperarEventos([&] { return t.vista->desplazadorDeLista()->scroll() != nullptr; }));
        // Visible height over content height: 264 / 528 = 0.5 for twenty presets, and 1 whenever
        // there is no bar.
        EXPECT_DOUBLE_EQ(t.vista->desplazadorDeLista()->fraccionVisible(), c.alto / c.contenido);
    }
}

TEST_F(MenuBuscarPreset, ReturnEligeLaPrimeraYSinNadaNoHaceNada) {
    ponerZz(20);
    TarjetaDeBuscarPreset t(*facade);
    // Upper case and a trailing space still match "zz 0", so this pick relies on the same rules as
    // the list.
    t.vista->fijarBusqueda(QStringLiteral("ZZ "));
    t.vista->usarLaPrimera();
    EXPECT_EQ(t.elegidos, std::vector<std::string>{"zz 0"});
    t.vista->fijarBusqueda(QStringLiteral("fábrica"));
    // With no result the call adds nothing, so elegidos keeps the single earlier pick.
    t.vista->usarLaPrimera();
    EXPECT_EQ(t.elegidos.size(), 1u);
    // Picks go out through the opener, not through the actions object, which must have recorded no
    // call.
    EXPECT_TRUE(t.acciones.llamadas.empty());
}

TEST_F(MenuBuscarPreset, UnClicEnUnaFilaLaElige) {
    ponerCinco();
    TarjetaDeBuscarPreset t(*facade);
    t.vista->show();
    t.vista->fijarBusqueda(QStringLiteral("sala"));
    auto* contenido = t.vista->desplazadorDeLista() != nullptr
                          ? t.vista->findChild<QScrollArea*>(QStringLiteral("resultados"))->widget()
                          : nullptr;
    ASSERT_NE(contenido, nullptr);
    // Row frames are in the coordinates of the scrolled content, so the click goes to that widget
    // and not to the card. Index 1 is the second match for "sala".
    QTest::mouseClick(contenido, Qt::LeftButton, {}, t.lista().filas.at(1).marco.center().toPoint());
    EXPECT_EQ(t.elegidos, std::vector<std::string>{"Sala medida"});
}

TEST_F(MenuBuscarPreset, ElCampoTomaElTecladoYLasTeclasLlegan) {
    ponerCinco();
    TarjetaDeBuscarPreset t(*facade);
    auto* campo = t.vista->campo();
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->placeholderText(), QStringLiteral("Buscar"));
    EXPECT_EQ(campo->font(), Fichas::Tipo::texto(14));
    // Element 0 is the header, so the search row is the next one.
    const auto& fila = t.vista->modelo().elementos.at(1);
    EXPECT_EQ(fila.tipo, V::Tipo::busqueda);
    EXPECT_EQ(fila.marco.height(), 40);
    EXPECT_EQ(fila.iconos.at(0).icono, Icono::search);
    EXPECT_EQ(fila.textos.at(0).texto, QStringLiteral("esc"));
    // Focus comes only once the window is shown and active, so before show() the field must not
    // claim it.
    EXPECT_FALSE(t.vista->campoEnfocado());
    t.vista->show();
    t.vista->activateWindow();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return t.vista->campoEnfocado(); }));
    ASSERT_TRUE(pruebas::esperarEventos([&] { return QApplication::focusWidget() == campo; }));
    // Keys go to whatever widget has the focus instead of to the field directly, which shows that
    // typing reaches the field without a click.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("noche"));
    EXPECT_EQ(t.vista->busqueda(), QStringLiteral("noche"));
    EXPECT_EQ(cabeceraDe(t.vista->entrada()).detalle, QStringLiteral("1 de 14 · «noche»"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(t.elegidos, std::vector<std::string>{"Noche"});
}

TEST_F(MenuBuscarPreset, LasFlechasMuevenLaFilaQueReturnElige) {
    ponerCinco();
    struct Caso {
        std::vector<Qt::Key> flechas;
        // Empty until an arrow is pressed: Return then uses the first row although none is
        // highlighted.
        std::optional<int> encendida;
        std::string elegido;
    };
    // "sala" matches two presets; the first is picked until an arrow moves, and the arrows stop at the ends.
    const Caso casos[] = {
        {{}, std::nullopt, "Mi sala"},
        {{Qt::Key_Down}, 1, "Sala medida"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 1, "Sala medida"},
        {{Qt::Key_Down, Qt::Key_Up}, 0, "Mi sala"},
        {{Qt::Key_Up}, 0, "Mi sala"},
    };
    // Each case gets a new card, so no highlight carries over. The first row already counts as the
    // starting point, so one Down goes to 1, not 0; a lone Up stays at 0 but now highlights it.
    for (const auto& c : casos) {
        TarjetaDeBuscarPreset t(*facade);
        t.vista->show();
        t.vista->activateWindow();
        // The field needs the keyboard before any arrow is sent, as the check after the arrows is
        // that it never lost it.
        ASSERT_TRUE(pruebas::esperarEventos([&] { return QApplication::focusWidget() == t.vista->campo(); }));
        t.vista->fijarBusqueda(QStringLiteral("sala"));
        ASSERT_EQ(t.lista().filas.size(), 2u);
        for (Qt::Key k : c.flechas) QTest::keyClick(t.vista->campo(), k);
        EXPECT_EQ(t.vista->elegida(), c.encendida);
        EXPECT_EQ(QApplication::focusWidget(), t.vista->campo()) << "the field keeps the keyboard";
        QTest::keyClick(t.vista->campo(), Qt::Key_Return);
        EXPECT_EQ(t.elegidos, std::vector<std::string>{c.elegido});
    }
}

TEST_F(MenuBuscarPreset, SalirBorraElMenuSoloSiHayUno) {
    TarjetaDeBuscarPreset t(*facade);
    // No menu is recorded in the controller at this point, so leaving must not send a call to
    // clear one.
    t.vista->salir();
    EXPECT_TRUE(t.acciones.llamadas.empty());
    facade->fijarMenu(Menu::Cual::buscarPreset);
    t.vista->salir();
    EXPECT_EQ(t.acciones.llamadas, std::vector<std::string>{"fijarMenu ninguno"});
}

TEST_F(MenuBuscarPreset, Retratos) {
    ponerCinco();
    facade->fijarPerfil(V::perfilDe(almacen->presets()[0]));
    const auto retratar = [&](const QString& q, const QString& nombre) {
        TarjetaDeBuscarPreset t(*facade);
        AspectoDeVentana::fijar(t.vista.get(), Aspecto::oscuro);
        t.vista->fijarBusqueda(q);
        // The query changes how many rows there are and so the card's height; without a second
        // resize the picture would keep the size of the unfiltered card.
        t.vista->resize(t.vista->sizeHint());
        const QImage imagen = pruebas::retratar(*t.vista, nombre);
        EXPECT_EQ(imagen.width(), 320);
    };
    retratar({}, QStringLiteral("buscar"));
    retratar(QStringLiteral("noche"), QStringLiteral("buscar-noche"));
    retratar(QStringLiteral("fábrica"), QStringLiteral("buscar-nada"));
    // Replaces the five presets; seven matches is the smallest number that shows the bar.
    ponerZz(7);
    retratar(QStringLiteral("zz"), QStringLiteral("buscar-siete"));
}

}  // namespace
}  // namespace zunar

namespace zunar {
namespace {

// The equalizer tab's search key goes through the program's opener to this card, under the
// search field: typing and Return pick the profile and close it.
TEST_F(MenuBuscarPreset, DesdeLaPestanaDelEcualizador) {
    // Unlike the tests above, this uses no recording opener: the pick has to reach the facade
    // itself, which the last line checks.
    SeccionEcualizador seccion(*facade, 0, 16);
    seccion.resize(1100, 640);
    seccion.show();
    seccion.activateWindow();
    // The anchors are filled in once events have run, and at() throws on a missing key, so the
    // test waits for the entry first.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return seccion.anclas().count(QStringLiteral("buscar")) == 1; }));
    const QRectF ancla = seccion.anclas().at(QStringLiteral("buscar"));
    // Fires the shortcut's signal directly, so the test doesn't depend on the key combination or
    // on which window has the keyboard.
    seccion.teclaDeBusqueda()->activated();
    QWidget* panel = MenuFlotante::compartido().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 320);
    EXPECT_GE(panel->y(), static_cast<int>(ancla.bottom()));
    auto* menu = panel->findChild<V*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->entrada().cual, Menu::Cual::buscarPreset);
    // The field takes the focus after the panel opens, so keys wait for it.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return menu->campoEnfocado(); }));
    QTest::keyClicks(menu->campo(), QStringLiteral("noche"));
    QTest::keyClick(menu->campo(), Qt::Key_Return);
    // Closing may take a few turns of the event loop. From Return on, the test doesn't touch panel
    // or menu, which may be gone by then.
    ASSERT_TRUE(pruebas::esperarEventos([] { return MenuFlotante::compartido().panel() == nullptr; }));
    EXPECT_EQ(facade->perfil().id(), "noche");
}

}  // namespace
}  // namespace zunar
