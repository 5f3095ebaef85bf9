// The settings window's frame: sections and their raw values, the request channel, the keys, the
// tab look, and the rows every page is made of.
#include "Pantallas/Ajustes/VistaDeAjustes.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "apoyo/Esperas.h"
#include "apoyo/Llamados.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>

namespace zunar {
namespace {

using S = VentanaAjustes::Seccion;
using V = VistaDeAjustes;

using pruebas::llamados;

// Lays a loose widget out at a width, the way a page would.
void acomodar(QWidget* w, int ancho) {
    // The width is pinned first so that the height is worked out for this width and not for the
    // widget's preferred one.
    w->setFixedWidth(ancho);
    w->adjustSize();
    // A widget whose height does not depend on its width answers -1 to heightForWidth; its size
    // hint gives the height then. Where text wraps, the first branch makes room for the extra
    // lines.
    w->resize(ancho, w->heightForWidth(ancho) > 0 ? w->heightForWidth(ancho) : w->sizeHint().height());
    // The widget is never shown, so no event loop run will place its children. Activating the
    // outer layout and then the nested ones sets the geometry that the tests read right after this
    // call.
    if (w->layout() != nullptr) w->layout()->activate();
    for (QLayout* l : w->findChildren<QLayout*>()) l->activate();
}

// Walks the section list by index and checks both directions, section to raw value and back.
// Positions count from 1: at i = 2 the section is "Atajos", its position is 3 and its hint reads
// "Ctrl+3". The raw values are literals here, so renaming one in the view fails this test.
TEST(VistaDeAjustesSecciones, ValoresCrudosEnOrdenYSoloEsos) {
    const char* crudos[] = {"General", "Apariencia", "Atajos", "Salidas", "Sonido", "Widgets", "Acerca de"};
    const Icono iconos[] = {Icono::sliders, Icono::paleta, Icono::kbd, Icono::spk,
                            Icono::curve,   Icono::grid,   Icono::info};
    // An assert, not an expect: the loop below indexes seven entries in three arrays and must not
    // run over a shorter list.
    ASSERT_EQ(VistaDeAjustes::kSecciones.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const S s = VistaDeAjustes::kSecciones[i];
        EXPECT_EQ(VistaDeAjustes::crudo(s), QString::fromUtf8(crudos[i]));
        EXPECT_EQ(VistaDeAjustes::seccionDe(QString::fromUtf8(crudos[i])), s);
        EXPECT_EQ(VistaDeAjustes::posicion(s), static_cast<int>(i) + 1);
        EXPECT_EQ(V::nombre(s), QString::fromUtf8(crudos[i]));
        EXPECT_EQ(V::icono(s), iconos[i]);
        EXPECT_EQ(V::pista(VistaDeAjustes::posicion(s)), QStringLiteral("Ctrl+%1").arg(i + 1));
    }
    // Near misses of real values: other case, empty, a trailing space, a missing letter. The match
    // is exact, with no trimming and no case folding, and an unknown value gives nullopt instead
    // of some default section.
    for (const char* otro : {"general", "", "Acerca De", "Acerca de ", "Ajustes", "Salida"})
        EXPECT_FALSE(VistaDeAjustes::seccionDe(QString::fromUtf8(otro)).has_value()) << otro;
}

// The first argument is selected, the second hovered. Selected wins, so hovering the active tab
// changes nothing. With neither, the result is nullopt, meaning no fill at all, so the window's
// own background shows through.
TEST(VistaDeAjustesSecciones, AspectoDeLaPestana) {
    EXPECT_EQ(V::fondoDePestana(true, false), Fichas::control2);
    EXPECT_EQ(V::fondoDePestana(true, true), Fichas::control2);
    EXPECT_EQ(V::fondoDePestana(false, true), Fichas::control);
    EXPECT_FALSE(V::fondoDePestana(false, false).has_value());
    EXPECT_EQ(V::colorDeIcono(true), Fichas::acento());
    EXPECT_EQ(V::colorDeIcono(false), Fichas::texto2);
}

// The settings window as the program makes it, with the real controller.
class VentanaDeAjustes : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops the stored window frame, so a size left by an earlier test or run cannot reach
        // this one. The 800 × 700 check further down depends on it.
        Preferencias::estandar().quitar(Ventanas::kMarcoAjustes);
        // Opening goes through the facade's hook, as the tests call it. The lambda reads ventanas
        // when it is called, so it may only be called while that pointer is set, that is, before
        // TearDown.
        facade.abrirLaVentanaDeAjustes = [this] { ventanas->abrirAjustes(); };
    }
    // The windows go away here, ahead of the facade they were built with and while the fixture is
    // still whole.
    void TearDown() override { ventanas.reset(); }
    // Null until the hook has created the window. It is looked up again at each call, so a test
    // always gets the view that is inside the window now.
    V* vista() const { return ventanas->ajustes() ? ventanas->ajustes()->findChild<V*>() : nullptr; }

    // Declared before ventanas because members are built in declaration order and the next
    // initializer uses this one; destruction runs the other way round.
    ZunarFacade facade{Almacen::compartido()};
    std::unique_ptr<Ventanas> ventanas = std::make_unique<Ventanas>(facade);
};

TEST_F(VentanaDeAjustes, PedidosDeSeccion) {
    // Asked before the window exists: taken when it comes on screen.
    facade.fijarSeccionDeAjustesPedida(S::salidas);
    // Opening takes the pending request: the view starts on Salidas, and the facade's request is
    // empty afterwards.
    facade.abrirLaVentanaDeAjustes();
    ASSERT_NE(vista(), nullptr);
    EXPECT_EQ(vista()->seccion(), S::salidas);
    EXPECT_FALSE(facade.seccionDeAjustesPedida().has_value());

    // One step on the already open window: an optional choice by the user, then a request, then
    // the section that must remain. An absent antes leaves the section where the previous step put
    // it.
    struct Paso {
        std::optional<S> antes;  // the user's own choice first
        std::optional<S> pedido;
        S queda;
    };
    // The order matters, since all steps share one view. The fourth starts from the Sonido that
    // the third left, and goes to General.
    const Paso pasos[] = {
        {S::sonido, S::salidas, S::salidas},  // open on Sound: switches at once
        {S::sonido, S::salidas, S::salidas},  // the same request again works again
        {S::sonido, std::nullopt, S::sonido},  // an empty request changes nothing
        {std::nullopt, S::general, S::general},
        {S::acercaDe, std::nullopt, S::acercaDe},
    };
    for (const auto& p : pasos) {
        if (p.antes) vista()->fijarSeccion(*p.antes);
        facade.fijarSeccionDeAjustesPedida(p.pedido);
        EXPECT_EQ(vista()->seccion(), p.queda);
        // The request is emptied once it is taken. That is what lets the second step ask for
        // Salidas again and have it count as a new request.
        EXPECT_FALSE(facade.seccionDeAjustesPedida().has_value());
        // The page must follow the section, not just the stored value: its object name ends in the
        // raw value, as in "paginaDeAjustes-Sonido".
        EXPECT_EQ(vista()->pagina()->objectName(),
                  QStringLiteral("paginaDeAjustes-") + VistaDeAjustes::crudo(p.queda));
    }
}

TEST_F(VentanaDeAjustes, TeclasYClicsEligenLaSeccion) {
    facade.abrirLaVentanaDeAjustes();
    QWidget* ventana = ventanas->ajustes();
    ventana->activateWindow();
    // Qt only fires window shortcuts in the active window, so the keys below would do nothing if
    // sent before activation is through.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
    const S esperadas[] = {S::general, S::apariencia, S::atajos, S::salidas, S::sonido, S::widgets, S::acercaDe};
    // From the last one backwards, so every key changes the page.
    for (int n = 7; n >= 1; --n) {
        // Qt numbers the digit keys consecutively, so Key_0 + 7 is Key_7. The expected section is
        // at n - 1 because the array counts from 0.
        QTest::keyClick(ventana, static_cast<Qt::Key>(Qt::Key_0 + n), Qt::ControlModifier);
        EXPECT_EQ(vista()->seccion(), esperadas[n - 1]) << "Ctrl+" << n;
    }
    // There is no eighth or ninth section. The loop above ended with Ctrl+1, so General is what
    // must stay.
    for (int n : {8, 9}) {
        QTest::keyClick(ventana, static_cast<Qt::Key>(Qt::Key_0 + n), Qt::ControlModifier);
        EXPECT_EQ(vista()->seccion(), S::general) << "Ctrl+" << n;
    }
    // A click on a tab changes the page at once, and the tab reads as selected.
    auto* pestana = qobject_cast<QAbstractButton*>(vista()->pestana(S::widgets));
    ASSERT_NE(pestana, nullptr);
    QTest::mouseClick(pestana, Qt::LeftButton);
    EXPECT_EQ(vista()->seccion(), S::widgets);
    EXPECT_TRUE(pestana->isChecked());
    // The tabs exclude each other: checking Widgets has to uncheck General, where the keys had
    // left the view.
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(vista()->pestana(S::general))->isChecked());

    // Closed on Shortcuts, reopened from the status menu: still Shortcuts, same view.
    QTest::keyClick(ventana, Qt::Key_3, Qt::ControlModifier);
    // Kept to compare addresses after reopening. The same pointer shows that closing leaves the
    // view alive, and with it the chosen section.
    V* antes = vista();
    ventana->close();
    facade.abrirLaVentanaDeAjustes();
    EXPECT_EQ(vista(), antes);
    EXPECT_EQ(vista()->seccion(), S::atajos);
}

TEST_F(VentanaDeAjustes, MarcoPestanasYRetrato) {
    // A static switch shared by the whole test program, so it is set before the window opens and
    // put back at the end.
    Retratos::fijarEnCurso(true);
    facade.abrirLaVentanaDeAjustes();
    V* v = vista();
    ASSERT_NE(v, nullptr);
    // The condition is never true, so it cannot end the wait early. Events run for the whole time
    // and the layout settles before anything is measured.
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(v->size(), QSize(800, 700));
    const auto* barra = v->findChild<QWidget*>(QStringLiteral("barraDeAjustes"));
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->height(), 52);
    EXPECT_EQ(barra->accessibleName(), QStringLiteral("AJUSTES DE ZUNAR"));
    // Seven 88 × 58 tabs, 4 apart, centred.
    int izquierda = -1, anterior = -1;
    // Compares the left edge of each tab with the one before it, in the view's coordinates. An
    // anterior of -1 marks the first tab, which has nothing to compare with; izquierda keeps that
    // first edge for the centring check.
    for (S s : VistaDeAjustes::kSecciones) {
        QWidget* p = v->pestana(s);
        EXPECT_EQ(p->size(), QSize(88, 58));
        const QPoint en = p->mapTo(v, QPoint());
        if (anterior >= 0) {
            EXPECT_EQ(en.x() - anterior, 88 + 4);
        }
        if (izquierda < 0) izquierda = en.x();
        anterior = en.x();
    }
    // The row is 7 × 88 + 6 × 4 = 640 wide, which leaves 160 of the 800, so the first tab starts
    // at 80. One pixel of rounding is allowed.
    EXPECT_NEAR(izquierda, (800 - (7 * 88 + 6 * 4)) / 2.0, 1);
    // The tabs start at 61: the 52 of the bar, then 1 and 8 more.
    EXPECT_EQ(v->pestana(S::general)->mapTo(v, QPoint()).y(), 52 + 1 + 8);

    // The active tab is filled control2, the others clear; the hovered one control.
    v->fijarSeccion(S::salidas);
    QTest::mouseMove(v->pestana(S::sonido), QPoint(44, 5));
    // The enter event is also sent by hand, so the hover does not depend on where the real pointer
    // is or on the platform reporting it.
    QEnterEvent entrar(QPointF(44, 5), QPointF(44, 5), QPointF(44, 5));
    QApplication::sendEvent(v->pestana(S::sonido), &entrar);
    // Leaves time for the selected and hovered looks to settle; a picture taken sooner could catch
    // a colour halfway.
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(400));
    const QImage marco = pruebas::retratar(*v, QStringLiteral("ajustes-marco"));
    // Samples each tab at half its width of 88 and 3 below its top edge, to read the fill and not
    // what is drawn on it.
    auto puntoDe = [&](S s) {
        return marco.pixelColor(v->pestana(s)->mapTo(v, QPoint(44, 3)));
    };
    // Works out the colour a fill should have on screen by painting it over the window's
    // background in a single pixel. A translucent colour never appears in the picture with its own
    // raw value, so comparing against that would fail.
    auto sobreElFondo = [&](const Color& c) {
        QImage una(1, 1, QImage::Format_ARGB32_Premultiplied);
        una.fill(Fichas::ventanaSolida.en(v));
        QPainter p(&una);
        p.fillRect(0, 0, 1, 1, c.en(v));
        return una.pixelColor(0, 0);
    };
    EXPECT_TRUE(pruebas::parecido(puntoDe(S::salidas), sobreElFondo(Fichas::control2))) << puntoDe(S::salidas).name().toStdString();
    EXPECT_TRUE(pruebas::parecido(puntoDe(S::sonido), sobreElFondo(Fichas::control))) << puntoDe(S::sonido).name().toStdString();
    // General was the starting section and has lost its fill to Salidas; it must now show the bare
    // window background.
    EXPECT_TRUE(pruebas::parecido(puntoDe(S::general), Fichas::ventanaSolida.en(v)));
    pruebas::retratar(*v, QStringLiteral("ajustes-pestana-encima"));
    Retratos::fijarEnCurso(false);
}

TEST_F(VentanaDeAjustes, LaHojaDeInformesEsUnaTarjetaSobreLaPagina) {
    facade.abrirLaVentanaDeAjustes();
    V* v = vista();
    // There is no sheet until one is asked for, so a null pointer is the closed state.
    EXPECT_EQ(v->hoja(), nullptr);
    v->fijarVerInformes(true);
    ASSERT_NE(v->hoja(), nullptr);
    EXPECT_TRUE(v->estado().verInformes);
    // The sheet covers the whole view, not just its card. That is how it catches clicks meant for
    // the tabs, and why a point in the view is the same point in the sheet.
    EXPECT_EQ(v->hoja()->geometry(), v->rect());
    const auto* tarjeta = v->hoja()->findChild<QWidget*>(QStringLiteral("tarjetaDeLaHoja"));
    ASSERT_NE(tarjeta, nullptr);
    EXPECT_EQ(tarjeta->size(), QSize(640, 480));
    // A tab under the card takes no click.
    QTest::mouseClick(v->hoja(), Qt::LeftButton, {}, v->pestana(S::widgets)->mapTo(v, QPoint(40, 30)));
    // Had the click reached the tab beneath, the section would be Widgets.
    EXPECT_EQ(v->seccion(), S::general);
    v->fijarVerInformes(false);
    EXPECT_EQ(v->hoja(), nullptr);
    EXPECT_FALSE(v->estado().verInformes);
}

// ---- Rows ----------------------------------------------------------------------------------------

TEST(FilasDeAjustes, FiletesEntreFilasYAltos) {
    // Builds a group of n rows, of which only the first is flagged as first. The returned pointer
    // owns the group, and the rows go with it as its children.
    auto hacer = [](int filas) {
        std::vector<QWidget*> v;
        for (int i = 0; i < filas; ++i)
            v.push_back(V::fila(QStringLiteral("Fila %1").arg(i), QStringLiteral("Corta."), i == 0, nullptr));
        return std::unique_ptr<QWidget>(V::grupo(QStringLiteral("Grupo"), v));
    };
    auto filetes = [](QWidget* g) {
        int n = 0;
        for (QWidget* w : g->findChildren<QWidget*>())
            if (dynamic_cast<EqFilete*>(w) != nullptr) ++n;
        return n;
    };
    // A row draws its hairline only if it is not the first, so n rows have n - 1: none for one
    // row, two for three.
    EXPECT_EQ(filetes(hacer(1).get()), 0);
    EXPECT_EQ(filetes(hacer(3).get()), 2);
    // The hairline sits at the top of rows two and three.
    auto tres = hacer(3);
    const auto filas = llamados(tres.get(), QStringLiteral("filaDeAjustes"));
    ASSERT_EQ(filas.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        bool arriba = false;
        // Only direct children count, so a hairline has to belong to the row itself and not to
        // something nested in it.
        for (QWidget* w : filas[i]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (dynamic_cast<EqFilete*>(w) != nullptr) arriba = true;
        EXPECT_EQ(arriba, i != 0) << i;
    }
}

TEST(FilasDeAjustes, UnDetalleLargoHaceCrecerLaFilaYUnoCortoNo) {
    std::unique_ptr<QWidget> corta(V::fila(QStringLiteral("Título"), QStringLiteral("Corta."), true, nullptr));
    std::unique_ptr<QWidget> larga(V::fila(
        QStringLiteral("Título"),
        QStringLiteral("Un detalle muy largo que no cabe en una línea del ancho de la página y tiene que seguir "
                       "en otra, y en otra más, sin cortarse nunca por abajo ni perder una palabra."),
        true, nullptr));
    acomodar(corta.get(), 500);
    acomodar(larga.get(), 500);
    // 50 is the least height of a row; a short detail fits within it, and only wrapped lines push
    // the row past it.
    EXPECT_EQ(corta->height(), 50);
    EXPECT_GT(larga->height(), 50);
    auto* detalle = llamados(larga.get(), QStringLiteral("detalleDeLaFila")).front();
    EXPECT_TRUE(static_cast<QLabel*>(detalle)->wordWrap());
    // The label must get at least the height its text needs at the width it really has; any less
    // would cut off the last line.
    EXPECT_GE(detalle->height(), detalle->heightForWidth(detalle->width()));
}

// A refused permission whose desktop settings cannot be opened: the note that replaces the link is
// wider and leaves the description less width; the row grows with its wrapped lines.
TEST(FilasDeAjustes, LaFilaCreceConSuDetalleCuandoLaNotaDelPermisoLoEstrecha) {
    const QString largo =
        QStringLiteral("Solo para medir tu cuarto, 24 segundos. Sin él, el ecualizador funciona entero.");
    // In a page's column, as on screen.
    QWidget pagina;
    // The column belongs to the page, and adding the row to it makes the page the row's parent, so
    // everything is freed when the page leaves scope.
    auto* columna = new QVBoxLayout(&pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    QWidget* f = V::permiso(QStringLiteral("Micrófono"), largo, Permisos::Estado::negado,
                            Permisos::Panel::microfono, true, [] {});
    columna->addWidget(f);
    // Takes up the spare height, so the row keeps the height it asks for and is not stretched to
    // fill the 400 of the page.
    columna->addStretch(1);
    pagina.resize(520, 400);
    pagina.show();
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(30));
    // An empty directory stands in for PATH during the click, so no settings program can be found
    // on any machine. The old value is put back straight after, before other code needs it.
    QTemporaryDir vacia;
    const QByteArray ruta = qgetenv("PATH");
    qputenv("PATH", vacia.path().toUtf8());
    QTest::mouseClick(llamados(f, QStringLiteral("enlaceDePermiso")).front(), Qt::LeftButton, {}, QPoint(3, 3));
    qputenv("PATH", ruta);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(30));
    ASSERT_EQ(llamados(f, QStringLiteral("sinAjustes")).size(), 1u);
    auto* detalle = llamados(f, QStringLiteral("detalleDeLaFila")).front();
    auto* titulo = llamados(f, QStringLiteral("tituloDeLaFila")).front();
    EXPECT_GE(detalle->height(), detalle->heightForWidth(detalle->width()));
    EXPECT_GE(titulo->height(), titulo->heightForWidth(titulo->width()));
    // The description's lines lie inside the row.
    EXPECT_LE(detalle->mapTo(f, QPoint(0, detalle->height())).y(), f->height());
    // Given more width, the row is as tall as its fewer lines again, not left at its narrow height.
    pagina.resize(1100, 400);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(30));
    // The text block as laid out: title, a gap of 2, then the detail with the lines it needs at
    // its new width.
    const int lineas = titulo->heightForWidth(titulo->width()) + 2 + detalle->heightForWidth(detalle->width());
    // The row adds at most 14 around the text and never goes below 50. Text 30 high gives 44, so
    // 50 is the limit; text 44 high gives 58.
    EXPECT_LE(f->height(), std::max(50, lineas + 14)) << lineas;
    EXPECT_GE(detalle->height(), detalle->heightForWidth(detalle->width()));
}

TEST(FilasDeAjustes, UnSubtituloLargoQuedaEnUnaLinea) {
    std::unique_ptr<QWidget> e(
        V::encabezado(QStringLiteral("General"), QString(QStringLiteral("Un subtítulo largo, ")).repeated(10)));
    acomodar(e.get(), 500);
    EXPECT_EQ(e->height(), 24);
    auto* detalle = llamados(e.get(), QStringLiteral("detalleDelEncabezado")).front();
    // The label is narrower than its full text asks for, so the subtitle gives way instead of
    // widening the header or wrapping.
    EXPECT_LT(detalle->width(), detalle->sizeHint().width());
    EXPECT_LE(detalle->geometry().right(), 500);
    EXPECT_LE(detalle->height(), 24);
}

TEST(FilasDeAjustes, FilaDePermisoSegunSuEstado) {
    // What a row must show for one permission state. A nullopt enlace means the row has no link at
    // all; color is the link's colour and is only compared when there is one.
    struct Caso {
        Permisos::Estado estado;
        QString palabra;
        std::optional<QString> enlace;
        EqLed::Tono tono;
        Color color;
    };
    const Caso casos[] = {
        {Permisos::Estado::concedido, QStringLiteral("CONCEDIDO"), std::nullopt, EqLed::Tono::acento, Fichas::acento()},
        {Permisos::Estado::sinDecidir, QStringLiteral("SIN DAR"), QStringLiteral("Dar permiso"), EqLed::Tono::apagado,
         Fichas::acento()},
        {Permisos::Estado::negado, QStringLiteral("NEGADO"), QStringLiteral("Abrir los ajustes del escritorio"),
         EqLed::Tono::ambar, Fichas::ambar},
    };
    for (const auto& c : casos) {
        // Counts calls to the row's callback, which tells a link that asks for the permission from
        // one that only opens settings.
        int pedidos = 0;
        std::unique_ptr<QWidget> f(V::permiso(QStringLiteral("Audio"), QStringLiteral("Detalle"), c.estado,
                                              Permisos::Panel::audio, true, [&] { ++pedidos; }));
        const auto palabras = llamados(f.get(), QStringLiteral("palabraDelEstatus"));
        ASSERT_EQ(palabras.size(), 1u);
        EXPECT_EQ(palabras[0]->accessibleName(), c.palabra);
        // EqLed has no meta-object of its own: findChild<EqLed*> would take the first QWidget.
        const EqLed* led = nullptr;
        for (auto* w : f->findChildren<QWidget*>())
            if (!led) led = dynamic_cast<const EqLed*>(w);
        ASSERT_NE(led, nullptr);
        EXPECT_EQ(led->tono(), c.tono);
        const auto enlaces = llamados(f.get(), QStringLiteral("enlaceDePermiso"));
        EXPECT_EQ(enlaces.size(), c.enlace ? 1u : 0u) << c.palabra.toStdString();
        if (c.enlace && !enlaces.empty()) {
            EXPECT_EQ(enlaces[0]->accessibleName(), *c.enlace);
            EXPECT_EQ(V::modeloDePermiso(c.estado).colorDelEnlace, c.color);
            // The row is never shown, so it is laid out by hand to give the link a real place
            // before it is clicked.
            acomodar(f.get(), 600);
            // No settings program to find: the link that opens them says so in its place.
            QTemporaryDir vacia;
            const QByteArray ruta = qgetenv("PATH");
            qputenv("PATH", vacia.path().toUtf8());
            QTest::mouseClick(enlaces[0], Qt::LeftButton, {}, QPoint(3, 3));
            qputenv("PATH", ruta);
            // Only "Dar permiso" asks; the other opens the desktop's settings.
            EXPECT_EQ(pedidos, c.estado == Permisos::Estado::sinDecidir ? 1 : 0);
            if (c.estado == Permisos::Estado::negado) {
                // Lets pending events run, so that the note has replaced the link before the row
                // is searched.
                QCoreApplication::processEvents();
                const auto notas = llamados(f.get(), QStringLiteral("sinAjustes"));
                ASSERT_EQ(notas.size(), 1u);
                EXPECT_EQ(notas[0]->accessibleName(), QStringLiteral("No hay ajustes que abrir en este escritorio"));
                // The link may still exist after the swap, but then it must be hidden, so the note
                // and the link are never offered together.
                for (const QWidget* e : llamados(f.get(), QStringLiteral("enlaceDePermiso")))
                    EXPECT_TRUE(e->isHidden());
            }
        }
    }
}

TEST(FilasDeAjustes, LaFilaDePermisoSigueAPermisos) {
    auto& permisos = Permisos::compartido();
    // The permissions object is shared by the whole program; its microphone state is saved here
    // and restored on the last line, so other tests find it as it was.
    const auto antes = permisos.microfono();
    permisos.fijarMicrofono(Permisos::Estado::sinDecidir);
    std::unique_ptr<QWidget> f(V::permisoVivo(QStringLiteral("Micrófono"), QStringLiteral("Detalle"), permisos,
                                              Permisos::Panel::microfono, true, [] {}));
    // Searches the row again at each call, so the check does not rely on one label surviving a
    // change of state.
    auto palabra = [&] { return llamados(f.get(), QStringLiteral("palabraDelEstatus")).front()->accessibleName(); };
    EXPECT_EQ(palabra(), QStringLiteral("SIN DAR"));
    // Nothing is said to the row itself: it has to hear of the change from the permissions object
    // and redo its word and its link.
    permisos.fijarMicrofono(Permisos::Estado::concedido);
    EXPECT_EQ(palabra(), QStringLiteral("CONCEDIDO"));
    EXPECT_TRUE(llamados(f.get(), QStringLiteral("enlaceDePermiso")).empty());
    permisos.fijarAudioDelSistema(permisos.audioDelSistema());  // another permission: no change
    permisos.fijarMicrofono(Permisos::Estado::negado);
    EXPECT_EQ(palabra(), QStringLiteral("NEGADO"));
    permisos.fijarMicrofono(antes);
}

TEST(FilasDeAjustes, RetratosDeFilasYPermisos) {
    Retratos::fijarEnCurso(true);
    QWidget pagina;
    pagina.setObjectName(QStringLiteral("paginaDePrueba"));
    auto* columna = new QVBoxLayout(&pagina);
    columna->setContentsMargins(22, 18, 22, 22);
    columna->setSpacing(14);
    columna->addWidget(V::encabezado(QStringLiteral("Filas"),
                                     QStringLiteral("Un subtítulo largo que no cabe y se corta con puntos suspensivos "
                                                    "al final de la línea, sin pasar a otra línea nunca")));
    columna->addWidget(V::grupo(QStringLiteral("Una fila"),
                                {V::fila(QStringLiteral("Sola"), QStringLiteral("Sin filete arriba."), true,
                                         V::combo(QStringLiteral("Sistema")))}));
    columna->addWidget(V::grupo(
        QStringLiteral("Tres filas"),
        {V::fila(QStringLiteral("Primera"), QStringLiteral("Corta."), true, nullptr),
         V::fila(QStringLiteral("Segunda"),
                 QStringLiteral("Un detalle largo que pasa a otra línea porque no cabe en el ancho que le deja el "
                                "control, y hace la fila más alta que cincuenta puntos."),
                 false, V::combo(QStringLiteral("200 ms"))),
         V::fila(QStringLiteral("Tercera"), QStringLiteral("Corta."), false, nullptr)}));
    columna->addStretch(1);
    pagina.resize(800, 520);
    // This picture is for looking at; no check reads it. The one of the permissions below is
    // examined pixel by pixel.
    pruebas::retratar(pagina, QStringLiteral("ajustes-filas"));

    QWidget permisos;
    auto* c2 = new QVBoxLayout(&permisos);
    c2->setContentsMargins(22, 18, 22, 22);
    c2->addWidget(V::grupo(
        QStringLiteral("Permisos"),
        {V::permiso(QStringLiteral("Audio del sistema"), QStringLiteral("Concedido."), Permisos::Estado::concedido,
                    Permisos::Panel::audio, true, [] {}),
         V::permiso(QStringLiteral("Micrófono"), QStringLiteral("Sin dar."), Permisos::Estado::sinDecidir,
                    Permisos::Panel::microfono, false, [] {}),
         V::permiso(QStringLiteral("Accesibilidad"), QStringLiteral("Negado."), Permisos::Estado::negado,
                    Permisos::Panel::accesibilidad, false, [] {})}));
    c2->addStretch(1);
    permisos.resize(800, 260);
    const QImage imagen = pruebas::retratar(permisos, QStringLiteral("ajustes-permisos"));
    // The denied link is drawn in amber somewhere in the last row.
    bool hayAmbar = false;
    // The colour is resolved for this widget, so the comparison uses the value the widget itself
    // would paint with.
    const QColor ambar = Fichas::ambar.en(&permisos);
    // Searches the right half, from x = 400 of 800, and stops at the first match. The tolerance of
    // 12 accepts pixels slightly off the pure colour, as smoothed text has at its edges.
    for (int y = 0; y < imagen.height() && !hayAmbar; ++y)
        for (int x = 400; x < imagen.width() && !hayAmbar; ++x)
            hayAmbar = pruebas::parecido(imagen.pixelColor(x, y), ambar, 12);
    EXPECT_TRUE(hayAmbar);
    Retratos::fijarEnCurso(false);
}

}  // namespace
}  // namespace zunar
