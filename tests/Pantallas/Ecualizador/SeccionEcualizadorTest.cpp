// The equalizer tab: header, view switch, menus from anchors, the graph area and its callbacks.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ecualizador/SeccionEcualizador.h"
#include "Pantallas/Graficas/GraficaDeBandas.h"
#include "Pantallas/Graficas/GraficaParametrica.h"
#include "Pantallas/Graficas/TarjetasDeFiltros.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/Retratos.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QAbstractButton>

#include <QApplication>
#include <QShortcut>
#include <QTest>

#include <sstream>
#include <string>
#include <vector>

namespace zunar {
namespace {

// A drag from one point of a graph to another, sent to the piece of the graph under the pointer.
void arrastrarEnLaGrafica(QWidget* g, QPoint desde, QPoint hasta) {
    // Both points are in the coordinates of g, while QTest wants them in those of the widget that
    // gets the event, so each one goes through mapFrom. Where no child lies under the start, the
    // graph itself takes the drag.
    QWidget* w = g->childAt(desde);
    if (w == nullptr) w = g;
    QTest::mousePress(w, Qt::LeftButton, {}, w->mapFrom(g, desde));
    QTest::mouseMove(w, w->mapFrom(g, hasta));
    // The release goes to the widget picked at the press even when the pointer has left it, as Qt
    // does while a button is held down. Looking the child up again here could split one drag
    // between two widgets.
    QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFrom(g, hasta));
}

// Gives a random id to each filter, so two with the same numbers still count as different; the
// tests compare sheets, calls and card names by that id. The measured kind is a high-pass, the
// others are peaks, and q is 1.2 for both.
Filtro filtro(double hz, double dB, bool medido = false) {
    Filtro f;
    f.id = Uuid::aleatorio();
    f.tipo = medido ? Filtro::Tipo::pasoAltos : Filtro::Tipo::pico;
    f.hz = hz;
    f.dB = dB;
    f.q = 1.2;
    f.medido = medido;
    return f;
}

// Holds a facade, a log of the calls the section makes, and the section itself. The section is not
// built in SetUp: a test first puts the facade, the picture mode or the measured filter in the
// state it wants and then calls crear, which hands the section the operations from ops.
class ConSeccion : public ::testing::Test {
protected:
    // The picture mode and the stored fold of the rail outlive a single test, so both are put back
    // before and after; otherwise a test that folds the rail would decide how the next one starts.
    void SetUp() override {
        Retratos::fijarEnCurso(false);
        Preferencias::estandar().quitar(SeccionEcualizador::kRielPlegado);
    }
    void TearDown() override {
        // The section goes first, while the facade and the log that its callbacks use are still
        // there.
        seccion.reset();
        Preferencias::estandar().quitar(SeccionEcualizador::kRielPlegado);
        Retratos::fijarEnCurso(false);
    }
    // The operations written down; the visible filters are the measured one (when set), then the user's.
    SeccionEcualizador::Operaciones ops() {
        SeccionEcualizador::Operaciones o;
        // Writes the move down and leaves the facade as it was, so a drag shows up in llamadas but
        // not in the facade's gains.
        o.mover = [this](int b, double a) { anotar("mover " + std::to_string(b) + " " + texto(a)); };
        o.fijarGanancias = [this](std::vector<double>) { anotar("fijarGanancias"); };
        // Reads medido and the facade at the time of the call, so filters changed after crear are
        // seen too. The measured filter goes in front, which makes it the first visible one
        // whenever it is set.
        o.filtrosVisibles = [this] {
            std::vector<Filtro> v;
            if (medido) v.push_back(*medido);
            for (const auto& f : facade->filtros()) v.push_back(f);
            return v;
        };
        // One flat reference of 32 bands at 2 dB, so a graph that shows the references has exactly
        // one of them.
        o.referenciasDeGrupos = [] {
            return std::vector<GraficaDeBandas::Referencia>{{std::vector<double>(32, 2.0), Fichas::ambar, "L"}};
        };
        o.actualizar = [this](const Filtro& f) { anotar("actualizar " + f.id.texto()); };
        o.quitar = [this](const Uuid& id) { anotar("quitar " + id.texto()); };
        // Stands in for opening a menu from an anchor. Unless the menu belongs to a group, it ends
        // the group's editing first. The log line joins the menu's number, the anchor's left edge
        // and the side, so a test can tell which anchor was used.
        o.abrirMenu = [this](Menu::Cual c, const QRectF& r, ZunarFacade& f, MenuFlotante::Lado lado, bool deGrupo) {
            if (!deGrupo && f.grupoEnEdicion()) f.fijarGrupoEnEdicion(std::nullopt);
            f.fijarMenu(c);
            anotar("menu " + std::to_string(static_cast<int>(c)) + " " + texto(r.x()) +
                   (lado == MenuFlotante::Lado::izquierda ? " izquierda" : " derecha"));
        };
        return o;
    }
    // A stream prints 600.0 as "600", where std::to_string would give "600.000000"; the expected
    // log lines are written in the short form. It keeps six significant digits, enough for the
    // gains read back from the log.
    static std::string texto(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    void anotar(std::string s) { llamadas.push_back(std::move(s)); }
    // Builds the section at 980 by 607 (660 - 53) and runs the pending events so that it is laid
    // out before it is measured. Anything the section reads while it is being built has to be set
    // before this call.
    SeccionEcualizador& crear(int vista = 0) {
        seccion = std::make_unique<SeccionEcualizador>(*facade, vista, 22, ops());
        seccion->resize(980, 660 - 53);
        seccion->show();
        QCoreApplication::processEvents();
        return *seccion;
    }
    // Searches the whole tree under the section by object name and type. It returns null when
    // nothing matches, and the tests use that to check that a piece is absent, not merely hidden.
    template <class T = QWidget>
    T* hijo(const char* nombre) const {
        return seccion->findChild<T*>(QString::fromLatin1(nombre));
    }
    // Deferred deletions are sent by hand because processEvents leaves them pending when no event
    // loop is running. Without that, a widget already given up would still be found by name. The
    // tests call this after a change and before looking widgets up again.
    static void asentar() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<ZunarFacade> facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    // Empty means that there is no measured filter; filtrosVisibles looks at it on each call.
    std::optional<Filtro> medido;
    std::vector<std::string> llamadas;
    // Declared last, so it is destroyed before the members its callbacks refer to.
    std::unique_ptr<SeccionEcualizador> seccion;
};

TEST(SeccionEcualizadorCampo, BuscarYLaTeclaCabenEnteros) {
    EXPECT_EQ(SeccionEcualizador::textoDeLaTecla(), "Ctrl+K");
    EXPECT_TRUE(SeccionEcualizador::cabeElCampo()) << SeccionEcualizador::anchoDelCampoNecesario();
}

TEST_F(ConSeccion, Cabecera) {
    crear();
    auto* cabecera = hijo("cabecera");
    ASSERT_NE(cabecera, nullptr);
    EXPECT_EQ(cabecera->height(), 46);
    auto* combo = hijo<QAbstractButton>("combo");
    EXPECT_EQ(combo->height(), 32);
    EXPECT_EQ(combo->y(), 14);
    EXPECT_EQ(combo->text(), QString::fromStdString(facade->nombreVisible()));
    EXPECT_EQ(hijo("buscar")->size(), QSize(128, 32));
    // Nothing has been edited yet, so the save button must not exist; it is looked for again after
    // the move below.
    EXPECT_EQ(hijo("guardar"), nullptr);
    // A long name stops at 300.
    facade->elegir(Perfil("x", std::string(120, 'M'), std::vector<double>(32, 0.0)));
    asentar();
    // 120 capital M's need far more than 300, so the width here is the cap and not that of the
    // text.
    EXPECT_EQ(hijo("combo")->width(), 300);
    // Edited: the badge and "Guardar", which asks for the save sheet.
    facade->mover(3, 4);
    asentar();
    // EqBadge has no meta-object of its own, so it is told apart by its dynamic type.
    EqBadge* insignia = nullptr;
    for (auto* w : hijo("cabecera")->findChildren<QWidget*>())
        if (auto* b = dynamic_cast<EqBadge*>(w)) insignia = b;
    ASSERT_NE(insignia, nullptr);
    auto* guardar = hijo<EqBoton>("guardar");
    ASSERT_NE(guardar, nullptr);
    guardar->click();
    EXPECT_EQ(facade->hoja(), Hoja::Cual::de(Hoja::Cual::Tipo::guardarPreset));
    // "Comparar" flips the comparison; the button stays the same.
    auto* comparar = hijo<EqBoton>("comparar");
    comparar->click();
    EXPECT_TRUE(facade->comparando());
    asentar();
    // The button is looked up again after settling, since the pointer taken before may belong to a
    // widget that has been replaced.
    EXPECT_EQ(hijo<EqBoton>("comparar")->campos().estilo, EqBoton::Estilo::normal);
    hijo<EqBoton>("comparar")->click();
    EXPECT_FALSE(facade->comparando());
}

TEST_F(ConSeccion, RielPlegadoYVistaParametrica) {
    crear();
    EXPECT_NE(hijo("riel"), nullptr);
    EXPECT_EQ(hijo("riel")->width(), 236);
    EXPECT_EQ(hijo("mostrarRiel"), nullptr);
    seccion->fijarRielPlegado(true);
    asentar();
    // Folding takes the rail out of the tree, and a button to bring it back appears; the two are
    // never expected together.
    EXPECT_EQ(hijo("riel"), nullptr);
    auto* mostrar = hijo<EqBoton>("mostrarRiel");
    ASSERT_NE(mostrar, nullptr);
    EXPECT_EQ(mostrar->accessibleName(), "Mostrar el riel");
    mostrar->click();
    asentar();
    // The click has to change the stored fold as well as the screen, because rielPlegado is asked
    // without a section.
    EXPECT_FALSE(SeccionEcualizador::rielPlegado());
    EXPECT_NE(hijo("riel"), nullptr);
    // The parametric view: its reason, the cards under the graph.
    hijo<QAbstractButton>("tecla-1")->click();
    asentar();
    EXPECT_EQ(seccion->vista(), 1);
    EXPECT_EQ(hijo("razon")->accessibleName(), "encima de las 32 bandas");
    ASSERT_NE(seccion->tablaDeFiltros(), nullptr);
    // Only the graph of the view on show exists: in view 1 grafica() is null and
    // graficaParametrico() is the one to use.
    EXPECT_EQ(seccion->grafica(), nullptr);
    EXPECT_GT(seccion->tablaDeFiltros()->y(), seccion->graficaParametrico()->y());
}

TEST_F(ConSeccion, Conmutador) {
    crear();
    auto* conmutador = hijo("conmutadorDeVista");
    ASSERT_NE(conmutador, nullptr);
    EXPECT_EQ(conmutador->pos(), QPoint(12, 34));
    // The switch is a child of the graph, so the position (12, 34) above counts from the graph's
    // corner and not from the section's.
    EXPECT_EQ(conmutador->parentWidget(), seccion->grafica());
    auto* bandas = hijo<QAbstractButton>("tecla-0");
    auto* parametrico = hijo<QAbstractButton>("tecla-1");
    EXPECT_EQ(bandas->size(), QSize(34, 28));
    EXPECT_EQ(bandas->accessibleName(), "32 bandas");
    EXPECT_EQ(parametrico->accessibleName(), "Paramétrico");
    EXPECT_TRUE(bandas->isChecked());
    EXPECT_FALSE(parametrico->isChecked());
}

TEST_F(ConSeccion, MenusDesdeLasAnclas) {
    // Pictures record no anchors: the anchors are only the ones set here.
    Retratos::fijarEnCurso(true);
    crear();
    // A group is put in edition as a marker: abrirMenu in ops clears it, so it tells whether a
    // menu went through that operation.
    facade->fijarGrupoEnEdicion(GrupoDeCanales::derecho);
    // No anchors yet: only the record.
    seccion->abrirMenu(Menu::Cual::perfil, "combo");
    EXPECT_EQ(facade->menu(), Menu::Cual::perfil);
    EXPECT_TRUE(llamadas.empty());
    EXPECT_EQ(facade->grupoEnEdicion(), GrupoDeCanales::derecho);
    seccion->fijarAncla("buscar", QRectF(600, 80, 128, 32));
    seccion->fijarAncla("combo", QRectF(40, 80, 200, 32));
    // The field and Ctrl+K open the search at "buscar"; the combo the profiles at "combo".
    hijo<QAbstractButton>("buscar")->click();
    EXPECT_EQ(facade->grupoEnEdicion(), std::nullopt);
    EXPECT_EQ(seccion->teclaDeBusqueda()->key(), QKeySequence(Qt::CTRL | Qt::Key_K));
    // The signal is emitted directly, so the check does not depend on the test window having the
    // keyboard focus.
    emit seccion->teclaDeBusqueda()->activated();
    hijo<QAbstractButton>("combo")->click();
    const std::string buscar = "menu " + std::to_string(static_cast<int>(Menu::Cual::buscarPreset)) + " 600 izquierda";
    const std::string perfil = "menu " + std::to_string(static_cast<int>(Menu::Cual::perfil)) + " 40 izquierda";
    // The field and the shortcut give the same line twice, both from x = 600 of "buscar"; the
    // combo gives x = 40 of its own anchor.
    EXPECT_EQ(llamadas, (std::vector<std::string>{buscar, buscar, perfil}));
}

TEST_F(ConSeccion, GraficaDeBandasAlComparar) {
    facade->fijarComparando(true);
    crear();
    GraficaDeBandas* g = seccion->grafica();
    ASSERT_NE(g, nullptr);
    // While comparing, the graph shows a flat 0 dB curve in place of the facade's gains.
    EXPECT_EQ(g->campos().ganancias(), std::vector<double>(32, 0.0));
    EXPECT_TRUE(g->campos().apagada);
    EXPECT_TRUE(g->campos().referencias.empty());
    arrastrarEnLaGrafica(g, g->punto(5, 0).toPoint(), g->punto(5, 3).toPoint());
    g->campos().fijarGanancias(std::vector<double>(32, 1.0));
    // Neither the drag of band 5 nor the write of a whole curve may reach an operation while
    // comparing.
    EXPECT_TRUE(llamadas.empty());
    facade->fijarComparando(false);
    // There is no settling in between: the graph must give the facade's gains as soon as the
    // comparison ends.
    EXPECT_EQ(seccion->grafica()->campos().ganancias(), facade->ganancias());
    EXPECT_EQ(seccion->grafica()->campos().referencias.size(), 1u);
}

TEST_F(ConSeccion, UnGrupoEnEdicionSoloPorMover) {
    facade->fijarGrupoEnEdicion(GrupoDeCanales::derecho);
    facade->fijarBandaActiva(5);  // the strip shows band 5
    crear();
    GraficaDeBandas* g = seccion->grafica();
    EXPECT_EQ(g->campos().ganancias(), facade->curva(GrupoDeCanales::derecho));
    const double antes = g->campos().ganancias()[5];
    // A starting point outside the graph would send the drag to nothing useful, so this is checked
    // before dragging.
    ASSERT_TRUE(g->rect().contains(g->punto(5, antes).toPoint()));
    arrastrarEnLaGrafica(g, g->punto(5, antes).toPoint(), g->punto(5, 3).toPoint());
    // Whole-curve writes of a group's curve never reach the global gains.
    g->campos().fijarGanancias(std::vector<double>(32, 1.0));
    ASSERT_FALSE(llamadas.empty());
    // The point follows the pointer unrounded: +3 dB within a pixel.
    ASSERT_EQ(llamadas.back().rfind("mover 5 ", 0), 0u) << llamadas.back();
    // "mover 5 " is eight characters long, so substr(8) leaves the gain. The drag's ends are
    // rounded to whole pixels, hence the margin of 0.2 dB.
    EXPECT_NEAR(std::stod(llamadas.back().substr(8)), 3, 0.2);
    // rfind with position 0 asks whether the line starts with the text. Checking every line also
    // rules out a "fijarGanancias" from the whole-curve write above.
    for (const auto& l : llamadas) EXPECT_EQ(l.rfind("mover 5 ", 0), 0u) << l;
}

TEST_F(ConSeccion, FuenteDelEspectro) {
    crear();
    // Without a coordinator: stopped → the stored ridges (none here), no live source.
    EXPECT_EQ(seccion->grafica()->campos().fuente, nullptr);
    EXPECT_EQ(seccion->grafica()->campos().espectro, facade->crestas());
    facade->fijarMotorAndando(true);
    EXPECT_EQ(seccion->grafica()->campos().fuente, nullptr);  // no coordinator, no analyser
    // With the engine running the stored ridges are no longer shown, even though no live source
    // has taken their place.
    EXPECT_EQ(seccion->grafica()->campos().espectro, std::nullopt);
}

TEST_F(ConSeccion, LaParametricaEligeElPrimerFiltroVisible) {
    facade->fijarFiltros({filtro(100, 2), filtro(2000, -3)});
    medido = filtro(62, 0, true);
    crear(1);
    // The measured filter was chosen because it comes first in filtrosVisibles, ahead of the two
    // of the facade.
    EXPECT_EQ(facade->filtroActivo(), medido->id);
    // An already selected filter stays.
    seccion.reset();
    // The second filter is selected on purpose: were the choice made anew, the first visible one
    // would win and the check would fail.
    facade->fijarFiltroActivo(facade->filtros()[1].id);
    crear(1);
    EXPECT_EQ(facade->filtroActivo(), facade->filtros()[1].id);
    // None visible: none.
    seccion.reset();
    facade->fijarFiltroActivo(std::nullopt);
    facade->fijarFiltros({});
    medido.reset();
    crear(1);
    EXPECT_EQ(facade->filtroActivo(), std::nullopt);
}

TEST_F(ConSeccion, TarjetasConOchoFiltrosYMedido) {
    std::vector<Filtro> ocho;
    for (int i = 0; i < 8; ++i) ocho.push_back(filtro(100.0 * (i + 1), 1));
    facade->fijarFiltros(ocho);
    medido = filtro(62, 0, true);
    crear(1);
    asentar();
    TarjetasDeFiltros* t = seccion->tablaDeFiltros();
    // Eight of the user's plus the measured one. Only the user's count towards the limit: with
    // seven and the measured one, further down, adding is allowed again.
    EXPECT_EQ(t->campos().filtros.size(), 9u);
    EXPECT_FALSE(t->campos().puedeAgregar);
    EXPECT_FALSE(t->findChild<QAbstractButton*>(QStringLiteral("agregar"))->isEnabled());
    EXPECT_EQ(t->campos().hueco, 8);
    EXPECT_EQ(t->campos().anchoMinimo, 140);
    // Open the measured filter → the result; another → its editor.
    t->campos().alAbrir(*medido);
    EXPECT_TRUE(facade->irAlResultado());
    t->campos().alAbrir(ocho[2]);
    EXPECT_EQ(facade->hoja(), Hoja::Cual::editarFiltro(ocho[2].id));
    // A card's "Quitar filtro" → quitar(id).
    auto* tarjeta = t->findChild<QWidget*>(QStringLiteral("tarjeta-") + QString::fromStdString(ocho[4].id.texto()));
    ASSERT_NE(tarjeta, nullptr);
    auto* quitar = tarjeta->findChild<QAbstractButton*>(QStringLiteral("quitar"));
    EXPECT_EQ(quitar->accessibleName(), "Quitar filtro");
    quitar->click();
    // The operation only writes the call down, so the facade still holds the eight filters; the
    // one less needed below is taken away by hand.
    EXPECT_EQ(llamadas, std::vector<std::string>{"quitar " + ocho[4].id.texto()});
    EXPECT_EQ(t->findChild<QWidget*>(QStringLiteral("tarjeta-") + QString::fromStdString(medido->id.texto()))
                  ->findChild<QAbstractButton*>(QStringLiteral("quitar")),
              nullptr);
    // Seven filters: the add card is back and asks for the new-filter sheet.
    ocho.pop_back();
    facade->fijarFiltros(ocho);
    asentar();
    auto* agregar = seccion->tablaDeFiltros()->findChild<QAbstractButton*>(QStringLiteral("agregar"));
    EXPECT_TRUE(agregar->isEnabled());
    agregar->click();
    EXPECT_EQ(facade->hoja(), Hoja::Cual::de(Hoja::Cual::Tipo::nuevoFiltro));
}

TEST_F(ConSeccion, ArrastrarUnTiradorActualiza) {
    facade->fijarFiltros({filtro(1000, 0)});
    crear(1);
    GraficaParametrica* g = seccion->graficaParametrico();
    const QPoint desde = g->punto(1000, 0).toPoint();
    arrastrarEnLaGrafica(g, desde, desde + QPoint(0, -30));
    // The whole drag gives a single update. The facade's filter stays at 0 dB because the update
    // is only written down, so the double click looks for the handle at its first place.
    EXPECT_EQ(llamadas, std::vector<std::string>{"actualizar " + facade->filtros()[0].id.texto()});
    // A double click opens the editor.
    QWidget* tirador = g->childAt(desde);
    ASSERT_NE(tirador, nullptr);
    QTest::mouseDClick(tirador, Qt::LeftButton, {}, tirador->mapFrom(g, desde));
    EXPECT_EQ(facade->hoja(), Hoja::Cual::editarFiltro(facade->filtros()[0].id));
}

TEST_F(ConSeccion, Retratos) {
    Retratos::fijarEnCurso(true);
    facade->fijarMedidoALaFuerza(false);
    // Each picture gets a new window over the same facade, so it shows whatever state was set
    // before the call; the order of the steps below decides what each picture contains.
    auto tomar = [&](const char* nombre) {
        VentanaPrincipal ventana(*facade);
        ventana.resize(980, 660);
        pruebas::retratar(ventana, QString::fromLatin1(nombre));
    };
    tomar("eq");
    facade->mover(8, 5);
    facade->mover(20, -4);
    tomar("eq-editado");
    facade->fijarComparando(true);
    tomar("eq-comparando");
    facade->fijarComparando(false);
    facade->fijarGrupoEnEdicion(GrupoDeCanales::derecho);
    tomar("eq-grupo");
    facade->fijarGrupoEnEdicion(std::nullopt);
    // The fold is set through the stored preference because the window that will show it does not
    // exist yet.
    Preferencias::estandar().fijarBooleano(SeccionEcualizador::kRielPlegado, true);
    tomar("eq-riel-plegado");
    Preferencias::estandar().quitar(SeccionEcualizador::kRielPlegado);
    facade->fijarFiltros({filtro(120, 3), filtro(900, -4), filtro(4000, 2.5)});
    {
        // Built by hand because tomar passes only the facade, and this picture needs the equalizer
        // section opened on its parametric view.
        VentanaPrincipal ventana(*facade, VentanaPrincipal::Seccion::ecualizador, SeccionAutoajuste::Paso::antes, 1, 22,
                                 ServiciosDelPrograma::delPrograma(*facade));
        ventana.resize(980, 660);
        pruebas::retratar(ventana, QStringLiteral("eq-parametrico"));
    }
}

}  // namespace
}  // namespace zunar
