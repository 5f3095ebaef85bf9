// The Widgets and About pages of the settings window.
#include "Negocio/Actualizador.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Plataforma/LanzadorDeWidgets.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Transporte.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/Retratos.h"
#include "apoyo/Esperas.h"
#include "apoyo/Llamados.h"
#include "apoyo/Retrato.h"
#include "apoyo/TransporteDePrueba.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <future>

namespace zunar {
namespace {

using S = VentanaAjustes::Seccion;
using V = VistaDeAjustes;

// Checks the Widgets and About pages, and on the Sound page that rows are as tall as their text.
// Each fixture test has its own store in a temporary folder, with a facade and a view on top, and
// finds widgets by object name and rows by their title. What would leave the program goes through
// replaceable static hooks: the version feed's address, the launcher of ZunarWidgets and the
// opener of links. These outlive a test, so they are set before the page is opened or used, and
// the tests that replace a function put the earlier one back.
QWidget* llamado(const QWidget* raiz, const QString& nombre) {
    for (QWidget* w : raiz->findChildren<QWidget*>())
        if (w->objectName() == nombre) return w;
    return nullptr;
}
using pruebas::llamados;
// The row of a page whose title reads `titulo`.
QWidget* filaLlamada(const QWidget* raiz, const QString& titulo) {
    for (QWidget* f : llamados(raiz, QStringLiteral("filaDeAjustes")))
        if (f->accessibleName() == titulo) return f;
    return nullptr;
}
// `fila` must not be null, which is why callers assert the row first. A row without a detail label
// gives an empty text. The cast is unchecked: the object name is what promises a QLabel.
QString detalleDe(const QWidget* fila) {
    auto* d = static_cast<QLabel*>(llamado(fila, QStringLiteral("detalleDeLaFila")));
    return d ? d->text() : QString();
}
// Looks at direct children only, so a hairline deeper inside the row does not count.
bool tieneFileteArriba(const QWidget* fila) {
    for (QWidget* w : fila->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (dynamic_cast<EqFilete*>(w) != nullptr) return true;
    return false;
}

// A view on a store of its own, opened on a page.
class PaginaDeAjustes : public ::testing::Test {
protected:
    // Replaces the view of an earlier call; the new one is built before the old one is destroyed.
    // The condition waited for is never true, so this runs events for the full 50 ms and lets the
    // layout settle before anything is measured.
    V& abrir(S s) {
        vista = std::make_unique<V>(facade, nullptr, s);
        vista->resize(800, 700);
        vista->show();
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(50));
        return *vista;
    }
    // The order of these members matters: each is built from the ones above it, from the folder's
    // path to the facade. They are destroyed in reverse, so the view goes first, while the store
    // and facade it uses still exist.
    QTemporaryDir carpeta;
    Preferencias baul{std::filesystem::path(carpeta.path().toStdString()) / "ajustes.json"};
    Apariencia apariencia;
    Almacen almacen{baul, apariencia};
    ZunarFacade facade{almacen};
    std::unique_ptr<V> vista;
};

// A row is as tall as its title and wrapped description at the page's width, on screen at any window
// width and drawn unshown as a portrait: laid out once narrower, it kept the height of more lines.
TEST_F(PaginaDeAjustes, CadaFilaTieneElAltoDeSusLineas) {
    const auto comprobar = [](QWidget* pagina) {
        // Makes sure the page does hold rows: with none, the loop below would pass without
        // checking anything. A failed ASSERT leaves only this lambda, not the test.
        ASSERT_NE(filaLlamada(pagina, QStringLiteral("Modo noche")), nullptr);
        for (QWidget* f : llamados(pagina, QStringLiteral("filaDeAjustes"))) {
            SCOPED_TRACE(f->accessibleName().toStdString());
            auto* t = llamado(f, QStringLiteral("tituloDeLaFila"));
            auto* d = llamado(f, QStringLiteral("detalleDeLaFila"));
            // `isVisibleTo` asks whether the row would show if the page did, so it also works for
            // the portrait, which is not on screen.
            if (t == nullptr || d == nullptr || !f->isVisibleTo(pagina)) continue;
            // The height the text needs at its present width, and from it the most the row's body
            // may take. With a title 16 high and a detail of 32, `lineas` is 50 and the limit 65;
            // with 14 and 14 it is 30, and the floor of 50 applies.
            const int lineas = t->heightForWidth(t->width()) + 2 + d->heightForWidth(d->width());
            EXPECT_GE(d->height(), d->heightForWidth(d->width()));
            EXPECT_LE(llamado(f, QStringLiteral("cuerpoDeLaFila"))->height(), std::max(50, lineas + 14 + 1)) << lineas;
        }
    };
    V& v = abrir(S::sonido);
    // Narrow first, then wide: text that wrapped at 560 needs fewer lines at 800, so a height kept
    // from the first pass would be too much in the second.
    for (const int ancho : {560, 800}) {
        SCOPED_TRACE(ancho);
        v.resize(ancho, 700);
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(50));
        comprobar(v.pagina());
    }
    V retrato(facade, nullptr, S::sonido);
    retrato.resize(684, 506);
    pruebas::retratar(retrato, QStringLiteral("ajustes-filas-a-su-alto"));
    comprobar(retrato.pagina());
}

TEST_F(PaginaDeAjustes, WidgetsConElInterruptor) {
    Retratos::fijarEnCurso(true);
    V& v = abrir(S::widgets);
    QWidget* pagina = v.pagina();
    ASSERT_EQ(pagina->objectName(), QStringLiteral("paginaDeAjustes-Widgets"));
    // The same row pointer is read again after each change below: the page updates this row in
    // place and does not build a new one.
    QWidget* cambiar = filaLlamada(pagina, QStringLiteral("Dejar que cambien cosas"));
    ASSERT_NE(cambiar, nullptr);
    EXPECT_FALSE(almacen.widgetsPuedenCambiar());
    EXPECT_EQ(detalleDe(cambiar), QStringLiteral("Apagado. Los widgets solo enseñan; sus botones no hacen nada."));
    EXPECT_NE(filaLlamada(pagina, QStringLiteral("Qué perfiles enseña")), nullptr);
    // The four, with their size lines verbatim; only the first lacks the hairline.
    const std::pair<const char*, const char*> cuatro[] = {{"Qué está puesto", "Chico · Mediano"},
                                                          {"Poner un perfil", "Mediano"},
                                                          {"Tu cuarto", "Chico · Mediano"},
                                                          {"Volumen por app", "Mediano · Grande"}};
    for (const auto& [titulo, tamanos] : cuatro) {
        QWidget* f = filaLlamada(pagina, QString::fromUtf8(titulo));
        ASSERT_NE(f, nullptr) << titulo;
        EXPECT_EQ(llamado(f, QStringLiteral("tamanosDelWidget"))->accessibleName(), QString::fromUtf8(tamanos));
        EXPECT_EQ(tieneFileteArriba(f), std::string(titulo) != "Qué está puesto") << titulo;
    }
    pruebas::retratar(v, QStringLiteral("ajustes-widgets"));

    // On: the detail follows at once and the store has it.
    int cambios = 0;
    // Counts only this property, so that the click has to write the setting exactly once.
    QObject::connect(&almacen, &Almacen::cambio, [&](Almacen::Propiedad p) {
        if (p == Almacen::Propiedad::widgetsPuedenCambiar) ++cambios;
    });
    auto* interruptor = qobject_cast<QAbstractButton*>(llamado(pagina, QStringLiteral("interruptorDeWidgets")));
    ASSERT_NE(interruptor, nullptr);
    QTest::mouseClick(interruptor, Qt::LeftButton);
    EXPECT_TRUE(almacen.widgetsPuedenCambiar());
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(detalleDe(cambiar), QStringLiteral("Los botones cambian el perfil, el encendido y el silencio de una app."));
    // Runs events for the full 400 ms, so the portrait shows the page after the switch has had
    // time to settle.
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(400));
    pruebas::retratar(v, QStringLiteral("ajustes-widgets-permitido"));
    // Changed elsewhere: the row follows.
    almacen.fijarWidgetsPuedenCambiar(false);
    // Read with no wait: the row follows a write made straight to the store before that call
    // returns.
    EXPECT_EQ(detalleDe(cambiar), V::detalleDeWidgets(false));
    EXPECT_NE(filaLlamada(pagina, QStringLiteral("Qué perfiles enseña")), nullptr);
    Retratos::fijarEnCurso(false);
}

// A build without a version feed: the row says the system's packages bring updates, and offers
// no button and no switch that would do nothing.
TEST_F(PaginaDeAjustes, SinFuenteLasActualizacionesLleganConLosPaquetes) {
    // Set before the page is opened, because the empty address decides which rows it gets.
    Transporte::fijarFuenteDeVersiones("");
    V& v = abrir(S::acercaDe);
    QWidget* pagina = v.pagina();
    EXPECT_EQ(llamado(pagina, QStringLiteral("buscarAhora")), nullptr);
    EXPECT_EQ(llamado(pagina, QStringLiteral("interruptorDeActualizaciones")), nullptr);
    QWidget* fila = llamado(pagina, QStringLiteral("actualizacionesDelSistema"));
    ASSERT_NE(fila, nullptr);
    EXPECT_EQ(detalleDe(fila), QStringLiteral("Llegan con los paquetes de tu sistema."));
}

// The link starts the installed ZunarWidgets (here one found on PATH) on its own; with none to be
// found it says so in its place.
TEST_F(PaginaDeAjustes, ElEnlaceArrancaZunarWidgets) {
    QStringList arrancados;
    // A copy of the launcher, taken before it is replaced, to be put back at the end.
    const auto anterior = LanzadorDeWidgets::arrancar();
    // Only notes the path and reports success; nothing is started.
    LanzadorDeWidgets::arrancar() = [&](const QString& programa) {
        arrancados << programa;
        return true;
    };
    const QByteArray ruta = qgetenv("PATH");
    QTemporaryDir bin;
    QFile programa(bin.filePath(QStringLiteral("ZunarWidgets")));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.write("#!/bin/sh\n");
    programa.close();
    // The executable bit is what makes the file count as a program in a PATH search.
    programa.setPermissions(programa.permissions() | QFileDevice::ExeOwner);
    // PATH is replaced, not extended, so a ZunarWidgets installed on the machine cannot be found
    // in place of this one.
    qputenv("PATH", bin.path().toLocal8Bit());
    V& v = abrir(S::widgets);
    auto* enlace = llamado(v.pagina(), QStringLiteral("abrirWidgets"));
    ASSERT_NE(enlace, nullptr);
    QTest::mouseClick(enlace, Qt::LeftButton, {}, QPoint(4, enlace->height() / 2));
    EXPECT_EQ(arrancados, QStringList{programa.fileName()});
    // With the file gone, the second click must launch nothing, so the list stays at one. This
    // also shows that the program is looked up on each click and not remembered from the first.
    programa.remove();
    QTest::mouseClick(enlace, Qt::LeftButton, {}, QPoint(4, enlace->height() / 2));
    EXPECT_EQ(arrancados.size(), 1);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return llamado(v.pagina(), QStringLiteral("sinWidgets")) != nullptr; }));
    // PATH and the launcher belong to the whole process, so both are put back for the tests that
    // follow.
    qputenv("PATH", ruta);
    LanzadorDeWidgets::arrancar() = anterior;
}

TEST(PaginaDeAcercaDe, AntesDeBuscarLaLineaDiceCadaCuando) {
    // A controller of its own and not the shared one, so no earlier check has left a result to
    // show.
    ControladorDeActualizaciones actualizador(false);
    EXPECT_EQ(V::detalleDeActualizaciones(actualizador), QStringLiteral("Una vez al día, sin mandar nada tuyo"));
}

TEST(PaginaDeAcercaDe, SubtituloConVersionYCompilacion) {
    EXPECT_EQ(V::subtituloDeAcercaDe(QStringLiteral("0.1.0"), QStringLiteral("41"), false),
              QStringLiteral("Zunar 0.1.0 · compilación 41 · Linux con PipeWire"));
    // An empty build number is written as a dash, so the line keeps its three parts.
    EXPECT_EQ(V::subtituloDeAcercaDe(QStringLiteral("0.1.0"), QString(), false),
              QStringLiteral("Zunar 0.1.0 · compilación \u2014 · Linux con PipeWire"));
    EXPECT_EQ(V::subtituloDeAcercaDe(QStringLiteral("0.1.0"), QStringLiteral("41"), true),
              QStringLiteral("Zunar 0.1.0 · compilación 41 · Linux con el sistema de audio simulado"));
    // Tests run on the simulated system, and the page says so.
    EXPECT_TRUE(V::sobreElSimulado());
    EXPECT_FALSE(V::version().isEmpty());
    // Only the telling part of each address is checked, which leaves the rest free to change.
    EXPECT_TRUE(V::direccionDeNovedades().toString().endsWith(QStringLiteral("/novedades")));
    EXPECT_TRUE(V::direccionDeLicencias().toString().contains(QStringLiteral("AutoEq")));
    EXPECT_EQ(V::direccionDeSoporte().scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(V::direccionDeSoporte().toString().endsWith(QStringLiteral("?subject=Zunar")));
}

// The About page with a version feed and a transport that answers from the test. Members are built
// before SetUp runs, so the test transport is in place before the feed's address is set and before
// the page is opened.
class PaginaDeAcercaDePrueba : public PaginaDeAjustes {
protected:
    void SetUp() override {
        Transporte::fijarFuenteDeVersiones("https://zunar.ejemplo/version.json");
        anterior = V::abrirDireccion();
        // Keeps the addresses in the order they were asked for, so the test can compare them one
        // by one.
        V::abrirDireccion() = [this](const QUrl& u) {
            abiertas.push_back(u);
            return false;  // as if nothing could open it: the page shows nothing
        };
    }
    void TearDown() override {
        V::abrirDireccion() = anterior;
        Transporte::fijarFuenteDeVersiones("");
    }
    // Every request made through the test transport so far, including any the updater made on its
    // own, so tests compare it with an earlier reading.
    std::size_t consultas() const { return red.transporte->peticiones().size(); }
    // Needs a page opened with `abrir`. A failed ASSERT here returns from `clic` only, and the
    // test goes on.
    void clic(const char* nombre) {
        auto* b = qobject_cast<QAbstractButton*>(llamado(vista->pagina(), QString::fromLatin1(nombre)));
        ASSERT_NE(b, nullptr) << nombre;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    pruebas::ConTransporteDePrueba red;
    std::function<bool(const QUrl&)> anterior;
    std::vector<QUrl> abiertas;
};

TEST_F(PaginaDeAcercaDePrueba, BuscarInterruptorEnlacesYVersionNueva) {
    Retratos::fijarEnCurso(true);
    auto& actualizador = Actualizador::compartido().controlador();
    // Made here on first use, it may check once on its own: that answer is let in first.
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(300));
    V& v = abrir(S::acercaDe);
    QWidget* pagina = v.pagina();
    const auto* encabezado = llamado(pagina, QStringLiteral("detalleDelEncabezado"));
    ASSERT_NE(encabezado, nullptr);
    EXPECT_EQ(encabezado->accessibleName(), V::subtituloDeAcercaDe(V::version(), V::compilacion(), true));
    ASSERT_NE(llamado(pagina, QStringLiteral("insigniaLocal")), nullptr);
    QWidget* buscarSolo = filaLlamada(pagina, QStringLiteral("Buscar actualizaciones solo"));
    ASSERT_NE(buscarSolo, nullptr);
    EXPECT_EQ(detalleDe(buscarSolo), V::detalleDeActualizaciones(actualizador));
    EXPECT_FALSE(detalleDe(buscarSolo).isEmpty());
    pruebas::retratar(v, QStringLiteral("ajustes-acerca-de"));

    // "Buscar ahora" asks, with automatic checks on and off; the switch stores and sets the flag.
    const std::size_t antes = consultas();
    clic("buscarAhora");
    EXPECT_TRUE(pruebas::esperarEventos([&] { return consultas() == antes + 1; }));
    // A feed with this version, or an older one, says it is up to date.
    for (const QString& vieja : {V::version(), QStringLiteral("0.0.1")}) {
        // The answer has to be set before the check is started. The line must name the program's
        // own version in both rounds, also when the feed offers 0.0.1.
        red.transporte->responder(200, QStringLiteral(R"({"version": "%1"})").arg(vieja).toStdString());
        const auto tarea = actualizador.buscarAhora();
        // Stops here if no check was started, since `tarea->` below needs a value.
        ASSERT_TRUE(tarea.has_value());
        // Polls with a wait of zero while events keep running; blocking on the future would hold
        // up this thread's events.
        EXPECT_TRUE(pruebas::esperarEventos(
            [&] { return tarea->wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        // The future can be ready before the page has been told, so pending events are handled
        // before the line is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(detalleDe(buscarSolo), QStringLiteral("Al día: %1 es la última versión").arg(V::version()))
            << vieja.toStdString();
    }
    // A check that fails says why.
    for (const auto& [estado, cuerpo, linea] :
         {std::tuple{503, "", "No se pudo buscar: el servidor contestó 503"},
          std::tuple{200, "no es json", "No se pudo buscar: la respuesta no se entiende"}}) {
        // Two ways to fail: a status that is not a success, named by its number, and a 200 whose
        // body is not JSON.
        red.transporte->responder(estado, cuerpo);
        const auto tarea = actualizador.buscarAhora();
        ASSERT_TRUE(tarea.has_value());
        EXPECT_TRUE(pruebas::esperarEventos(
            [&] { return tarea->wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(detalleDe(buscarSolo), QString::fromUtf8(linea));
    }
    // The download button exists all along and is only hidden, so it is visibility that is
    // checked, not presence.
    EXPECT_FALSE(llamado(pagina, QStringLiteral("descargarVersionNueva"))->isVisibleTo(pagina));
    // Switching off stops the automatic checks only: "Buscar ahora" must still ask, as the next
    // click shows.
    clic("interruptorDeActualizaciones");
    EXPECT_FALSE(almacen.buscarActualizaciones());
    EXPECT_FALSE(actualizador.buscaAutomaticamente());
    red.transporte->responder(200, R"({"version": "9.9.9"})");
    clic("buscarAhora");
    // Six since `antes`: one from the first click, two for the up to date answers, two for the
    // failures and one from this click. An automatic check slipping in would break the count.
    EXPECT_TRUE(pruebas::esperarEventos([&] { return consultas() == antes + 6; }));
    // A click hands back no future, so the wait is for the line itself.
    EXPECT_TRUE(pruebas::esperarEventos(
        [&] { return detalleDe(buscarSolo) == QStringLiteral("Hay una versión nueva: 9.9.9"); }));
    EXPECT_TRUE(llamado(pagina, QStringLiteral("descargarVersionNueva"))->isVisibleTo(pagina));
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(400));
    pruebas::retratar(v, QStringLiteral("ajustes-acerca-de-nueva"));
    clic("interruptorDeActualizaciones");
    EXPECT_TRUE(almacen.buscarActualizaciones());
    EXPECT_TRUE(actualizador.buscaAutomaticamente());

    // The links out, through the seam; one that cannot be opened shows nothing more.
    const auto hijos = pagina->findChildren<QWidget*>().size();
    clic("verNovedades");
    clic("verLicencias");
    clic("escribirASoporte");
    // An ASSERT, because the three entries are read by index below.
    ASSERT_EQ(abiertas.size(), 3u);
    EXPECT_EQ(abiertas[0], V::direccionDeNovedades());
    EXPECT_EQ(abiertas[1], V::direccionDeLicencias());
    EXPECT_EQ(abiertas[2], V::direccionDeSoporte());
    EXPECT_EQ(pagina->findChildren<QWidget*>().size(), hijos);
    // Support sits at the bottom trailing corner, below both cards.
    const QWidget* soporte = llamado(pagina, QStringLiteral("escribirASoporte"));
    // The link's rectangle in page coordinates. QRect::right() is left + width - 1, hence the - 1
    // below: on a page 600 wide, a link 100 wide at x = 500 ends at 599.
    const QRect r(soporte->mapTo(pagina, QPoint()), soporte->size());
    EXPECT_EQ(r.right(), pagina->width() - 1);
    EXPECT_EQ(r.bottom(), pagina->height() - 1);
    // The point mapped is just under each card, and it must lie above the top of the link.
    for (QWidget* g : llamados(pagina, QStringLiteral("grupoDeAjustes")))
        EXPECT_LT(g->mapTo(pagina, QPoint(0, g->height())).y(), r.top());
    Retratos::fijarEnCurso(false);
}

}  // namespace
}  // namespace zunar
