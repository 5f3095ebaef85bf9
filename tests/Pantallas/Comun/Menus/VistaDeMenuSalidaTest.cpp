// The outputs menu: the curve and status of an output, its rows, header, footer and clicks.
#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"

#include "apoyo/AccionesDePrueba.h"
#include "apoyo/MenuConControlador.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

namespace zunar {
namespace {

using pruebas::AccionesDePrueba;
using pruebas::ahoraDeMenu;
using pruebas::curvaDeMenu;
using pruebas::filasDe;
using pruebas::formaDe;
using pruebas::presetDeMenu;
using pruebas::salidaDeMenu;
using V = VistaDeMenu;

// Adds nothing to its base, which brings the store; it only gives these tests their own group
// name.
class MenuCurvaDe : public pruebas::MenuConControlador {};

TEST_F(MenuCurvaDe, LaEdadDeLaMedicion) {
    // Ages in days, chosen around each change of wording. Below 1 is today, 1 is yesterday, 2 to
    // 29 are counted in days, and from 30 on in whole months of 30 days: 59 is still one month, 60
    // is two, and 95 gives three. A negative age reads as today.
    const std::pair<double, const char*> casos[] = {
        {0, "medida hoy"},           {0.9, "medida hoy"},         {1, "medida ayer"},        {2, "medida hace 2 días"},
        {29, "medida hace 29 días"}, {30, "medida hace 1 mes"},   {45, "medida hace 1 mes"}, {59, "medida hace 1 mes"},
        {60, "medida hace 2 meses"}, {95, "medida hace 3 meses"}, {-3, "medida hoy"},  // a date in the future
    };
    for (const auto& [hace, texto] : casos) {
        SCOPED_TRACE(hace);
        // The list is replaced on each pass, so a more recent measurement from an earlier case
        // cannot win.
        almacen->fijarPresets({presetDeMenu("Sala", "Bocinas", hace, 2)});
        // The present moment is an argument, so the expected texts do not depend on the day the
        // test runs.
        const auto r = V::curvaDe("Bocinas", *almacen, ahoraDeMenu());
        EXPECT_EQ(r.estado, QString::fromUtf8(texto));
        EXPECT_EQ(r.ganancias, curvaDeMenu(2));
    }
}

TEST_F(MenuCurvaDe, QuePresetCuentaYQueHayDetras) {
    // A headphone curve is found by its modelo, which has to equal the name of the output; that is
    // why the cases below call one "Bocinas".
    const auto audifono = [](std::string modelo, double a) {
        Almacen::Audifono h;
        h.modelo = std::move(modelo);
        h.fuente = "oratory1990";
        h.ganancias = curvaDeMenu(a);
        return h;
    };
    // ganancias is empty when the output has no curve at all, which is not the same as a flat
    // curve.
    struct Caso {
        const char* nombre;
        std::vector<Almacen::Preset> presets;
        std::vector<Almacen::Audifono> audifonos;
        std::optional<std::vector<double>> ganancias;
        const char* estado;
    };
    // Within a case each curve has its own amplitude, so the gains tell which entry won. In the
    // second case the latest measurement, 3 days old, stands between those of 10 and 7 days, so
    // taking simply the first or the last entry would fail.
    const Caso casos[] = {
        {"one date: the first in store order",
         {presetDeMenu("A", "Bocinas", 5, 1), presetDeMenu("B", "Bocinas", 5, 2)},
         {},
         curvaDeMenu(1),
         "medida hace 5 días"},
        {"the latest wins wherever it stands",
         {presetDeMenu("A", "Bocinas", 10, 1), presetDeMenu("B", "Bocinas", 3, 2), presetDeMenu("C", "Bocinas", 7, 4)},
         {},
         curvaDeMenu(2),
         "medida hace 3 días"},
        {"unmeasured, or for another output: not counted",
         {presetDeMenu("A", "Bocinas", std::nullopt, 1), presetDeMenu("B", "Tele", 0, 2), presetDeMenu("C", {}, 0, 4)},
         {},
         std::nullopt,
         "sin medir"},
        {"only a headphone curve", {}, {audifono("Bocinas", 5)}, curvaDeMenu(5), "curva del modelo"},
        {"a measurement before the headphone curve",
         {presetDeMenu("A", "Bocinas", 1, 1)},
         {audifono("Bocinas", 5)},
         curvaDeMenu(1),
         "medida ayer"},
        {"nothing", {}, {audifono("Otra cosa", 5)}, std::nullopt, "sin medir"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both lists are set on each pass, also when empty, so nothing from the case before stays
        // behind.
        almacen->fijarPresets(c.presets);
        almacen->fijarAudifonos(c.audifonos);
        const auto r = V::curvaDe("Bocinas", *almacen, ahoraDeMenu());
        // Compares optionals: an empty one matches only an empty one, so a flat curve would not
        // pass for "no curve".
        EXPECT_EQ(r.ganancias, c.ganancias);
        EXPECT_EQ(r.estado, QString::fromUtf8(c.estado));
    }
}

// ---- The menu's content -------------------------------------------------------------------

class MenuSalidas : public pruebas::MenuConControlador {
protected:
    // Three outputs that differ in id, name, connection and icon, so a row built from the wrong
    // one shows. The third argument is the text that begins the row's detail.
    std::vector<ZunarFacade::SalidaVisible> tres() const {
        return {salidaDeMenu(7, "Bocinas", "USB", Icono::spk),
                salidaDeMenu(8, "Sony WH-1000XM4", "Bluetooth", Icono::hp),
                salidaDeMenu(9, "Monitor", "HDMI", Icono::mon)};
    }
};

TEST_F(MenuSalidas, CabeceraYFilasPorNumeroDeSalidas) {
    const auto todas = tres();
    // Covers the empty list and the singular: one output reads "conectada", the others
    // "conectadas".
    const std::pair<std::size_t, const char*> casos[] = {{0, "0 conectadas"}, {1, "1 conectada"}, {3, "3 conectadas"}};
    for (const auto& [n, detalle] : casos) {
        SCOPED_TRACE(n);
        // Takes the first n outputs, so with n = 0 the controller gets an empty list. The cast
        // gives the iterator the signed offset it works with.
        facade->fijarListaDeSalidas({todas.begin(), todas.begin() + static_cast<std::ptrdiff_t>(n)});
        const auto e = entrada(Menu::Cual::salida);
        EXPECT_TRUE(e.conControlador);
        // Header, one row per output (no sample rows with a controller), divider, footer.
        EXPECT_EQ(formaDe(e), "c" + std::string(n, 'f') + "sp");
        const auto& c = std::get<V::Cabecera>(e.bloques.front());
        EXPECT_EQ(c.titulo, QStringLiteral("Salida de audio"));
        EXPECT_EQ(c.detalle, QString::fromUtf8(detalle));
        const auto& pie = std::get<V::Pie>(e.bloques.back());
        EXPECT_EQ(pie.icono, Icono::sliders);
        EXPECT_EQ(pie.texto, QStringLiteral("Todas las salidas de este equipo"));
        EXPECT_TRUE(pie.conFlecha);
        EXPECT_EQ(pie.accion, V::Accion::irATodasLasSalidas());
        // Keeps only the rows, so row i is output i although the header is block 0.
        const auto filas = filasDe(e);
        for (std::size_t i = 0; i < filas.size(); ++i) {
            EXPECT_EQ(filas[i].alto, 52);
            EXPECT_FALSE(filas[i].marcaIzquierda);
            EXPECT_EQ(filas[i].icono, todas[i].icono);
            EXPECT_EQ(filas[i].titulo.toStdString(), todas[i].nombre);
            // The row carries the output's id and not its name, so two outputs with one name can
            // still be told apart.
            EXPECT_EQ(filas[i].accion, V::Accion::elegirLaSalida(todas[i].id));
        }
    }
}

TEST_F(MenuSalidas, MarcaDetalleYCurvaDeCadaFila) {
    // Measured today, so this output's row shows the preset's curve and "medida hoy".
    almacen->fijarPresets({presetDeMenu("Sala", "Bocinas", 0, 2)});
    Almacen::Audifono h;
    // The same text as the name of output 8, which is how that row gets the curve of the model.
    h.modelo = "Sony WH-1000XM4";
    h.fuente = "oratory1990";
    h.ganancias = curvaDeMenu(-3);
    almacen->fijarAudifonos({h});
    auto lista = tres();
    lista.push_back(salidaDeMenu(10, "Tele", "HDMI", Icono::mon));
    lista.push_back(salidaDeMenu(11, "Monitor", "DisplayPort", Icono::mon));  // the same name again
    facade->fijarListaDeSalidas(lista);
    // The output in use is set by name, so both rows called "Monitor" are marked, ids 9 and 11
    // alike.
    facade->fijarSalida("Monitor");  // in use, without a curve
    const auto filas = filasDe(entrada(Menu::Cual::salida));
    // The loop below indexes a table of five, so a different number of rows has to stop the test
    // here.
    ASSERT_EQ(filas.size(), 5u);
    struct Esperado {
        bool activa;
        bool apagada;
        const char* detalle;
        std::vector<double> ganancias;
    };
    // Without a curve the row draws the flat profile. It is dimmed only if it is also not in use:
    // "Tele" is dimmed, while the two "Monitor" rows have no curve either but are active and stay
    // lit.
    const Esperado esperado[] = {
        {false, false, "USB · medida hoy", curvaDeMenu(2)},
        {false, false, "Bluetooth · curva del modelo", curvaDeMenu(-3)},
        {true, false, "HDMI · sin medir", Perfil::plano().ganancias()},
        {false, true, "HDMI · sin medir", Perfil::plano().ganancias()},
        {true, false, "DisplayPort · sin medir", Perfil::plano().ganancias()},
    };
    for (std::size_t i = 0; i < filas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(filas[i].activa, esperado[i].activa);
        EXPECT_EQ(filas[i].apagada, esperado[i].apagada);
        EXPECT_EQ(filas[i].detalle, QString::fromUtf8(esperado[i].detalle));
        EXPECT_EQ(filas[i].ganancias, esperado[i].ganancias);
    }
    // Drawn: the check stands at the right end, after the curve, and only on the rows in use.
    const auto m = V::construir(entrada(Menu::Cual::salida), Entorno::actual());
    // Elements count the header, so rows 2 and 4, the two in use, are elements 3 and 5.
    for (int i : {3, 5}) {
        const auto& e = m.elementos.at(static_cast<std::size_t>(i));
        // The check is the only entry in iconos; the output's own icon is not listed there.
        ASSERT_EQ(e.iconos.size(), 1u);
        EXPECT_EQ(e.iconos[0].icono, Icono::check);
        EXPECT_GT(e.iconos[0].marco.left(), e.curva->marco.right());
        EXPECT_EQ(e.marco.height(), 52);
    }
    // Element 1 is "Bocinas", which is not in use and so has no check.
    EXPECT_TRUE(m.elementos.at(1).iconos.empty());
}

TEST_F(MenuSalidas, ElMenuSigueAlControladorYAlAlmacen) {
    AccionesDePrueba acciones;
    // Built before the controller has its outputs; the rows read below come from the rebuilds that
    // follow seguir.
    V vista(entrada(Menu::Cual::salida), acciones, {});
    vista.seguir(facade.get());
    facade->fijarListaDeSalidas(tres());
    facade->fijarSalida("Bocinas");
    EXPECT_TRUE(filasDe(vista.entrada()).at(0).activa);
    EXPECT_EQ(filasDe(vista.entrada()).at(0).detalle, QStringLiteral("USB · sin medir"));
    // Only the store changes here, with no call to the controller, so this shows that the card
    // follows both.
    almacen->fijarPresets({presetDeMenu("Sala", "Bocinas", 0, 2)});  // a new measurement
    EXPECT_EQ(filasDe(vista.entrada()).at(0).detalle, QStringLiteral("USB · medida hoy"));
}

TEST(MenuSalidasMuestra, SinControladorLasCuatroFilasDeMuestra) {
    const auto e = V::entradaDe(Menu::Cual::salida, nullptr);
    EXPECT_FALSE(e.conControlador);
    // Header, four rows, divider and footer, the same order as the menu with a controller.
    EXPECT_EQ(formaDe(e), "cffffsp");
    EXPECT_EQ(std::get<V::Cabecera>(e.bloques.front()).detalle, QStringLiteral("4 conectadas · 15 conocidas"));
    const auto filas = filasDe(e);
    const Icono iconos[] = {Icono::spk, Icono::hp, Icono::lap, Icono::mon};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(filas[i].icono, iconos[i]);
        EXPECT_EQ(filas[i].alto, 52);
        // Only the first sample row is in use and only the last one is dimmed; the dimmed one has
        // the flat curve.
        EXPECT_EQ(filas[i].activa, i == 0);
        EXPECT_EQ(filas[i].apagada, i == 3);
        EXPECT_EQ(filas[i].accion, V::Accion::ninguna());
    }
    EXPECT_EQ(filas[3].ganancias, Perfil::plano().ganancias());
    EXPECT_EQ(filas[0].detalle, QStringLiteral("Bocinas · USB · medida hoy"));
    EXPECT_EQ(filas[3].detalle, QStringLiteral("USB-C · plano, sin curva"));
}

// ---- Clicks ---------------------------------------------------------------------------------

struct ClicsDeLaSalida {
    // Declared before vista, which is given a reference to it, so the card is destroyed first.
    AccionesDePrueba acciones;
    std::vector<std::string> cierres;
    std::unique_ptr<V> vista;

    explicit ClicsDeLaSalida(V::Entrada e) {
        // The opener's pick is recorded as an ordinary "elegir". The "cerrar" callback matters for
        // what is absent: choosing an output must not produce it.
        V::Abridor abridor{[this](const Perfil& p) { acciones.elegir(p); },
                           [this] { acciones.llamadas.push_back("todasLasSalidas"); },
                           [this] { acciones.llamadas.push_back("cerrar"); }};
        vista = std::make_unique<V>(std::move(e), acciones, abridor);
        vista->resize(vista->sizeHint());
        vista->show();
    }
    // Does not clear the list, unlike a helper that returns the calls of one click: the calls of
    // several clicks add up, and a test compares the whole sequence.
    void clic(std::size_t i) {
        QTest::mouseClick(vista.get(), Qt::LeftButton, {}, vista->modelo().elementos.at(i).marco.center().toPoint());
    }
};

TEST_F(MenuSalidas, UnClicEligeLaSalidaYSoloBorraElMenu) {
    facade->fijarListaDeSalidas(tres());
    // Elements: header 0, outputs 1 to 3, divider 4, footer 5.
    ClicsDeLaSalida c(entrada(Menu::Cual::salida));
    // Element 2 is the second output, the one with id 8.
    c.clic(2);
    c.clic(4);  // the divider takes nothing
    c.clic(5);
    // The output is chosen first and the menu record cleared after it, without a "cerrar". The
    // footer leaves only the opener's call and does not touch the record.
    EXPECT_EQ(c.acciones.llamadas,
              (std::vector<std::string>{"elegirSalida 8", "fijarMenu ninguno", "todasLasSalidas"}));
}

TEST(MenuSalidasMuestra, LasFilasDeMuestraNoHacenNadaYElPieSigueAndando) {
    ClicsDeLaSalida c(V::entradaDe(Menu::Cual::salida, nullptr));
    // The four sample rows have no action, so the list has to stay empty until the footer at 6 is
    // clicked.
    for (std::size_t i = 1; i <= 4; ++i) c.clic(i);
    EXPECT_TRUE(c.acciones.llamadas.empty());
    c.clic(6);
    EXPECT_EQ(c.acciones.llamadas, (std::vector<std::string>{"todasLasSalidas"}));
}

// The program's actions without a coordinator: the pick only clears the menu record, and the
// floating panel stays open around the card.
TEST_F(MenuSalidas, SinCoordinadorSoloSeBorraElMenuYElPanelSigue) {
    facade->fijarListaDeSalidas(tres());
    // Another output than the one clicked below, so a change of output would be noticed.
    facade->fijarSalida("Monitor");
    // Sets the record first; otherwise finding it empty after the click would prove nothing.
    facade->fijarMenu(Menu::Cual::salida);
    AccionesDelPrograma acciones(facade.get());
    auto* vista = new V(entrada(Menu::Cual::salida), acciones, {});
    auto& menu = MenuFlotante::compartido();
    menu.mostrar(QRectF(100, 100, 200, 30), V::ancho(Menu::Cual::salida), 600, true, MenuFlotante::Lado::izquierda, {},
                 vista);
    // Element 1 is the first output, "Bocinas".
    QTest::mouseClick(vista, Qt::LeftButton, {}, vista->modelo().elementos.at(1).marco.center().toPoint());
    EXPECT_EQ(facade->menu(), std::nullopt);
    EXPECT_EQ(facade->salida(), "Monitor");
    ASSERT_NE(menu.panel(), nullptr);
    EXPECT_TRUE(menu.panel()->isVisible());
    // compartido hands out one menu for the whole program, so a panel left open would reach the
    // next test. It also closes while acciones, which the card was given by reference, still
    // exists.
    menu.cerrar();
}

// ---- Pictures -------------------------------------------------------------------------------

class MenuSalidasRetratos : public MenuSalidas {
protected:
    // Builds a card for one picture and destroys it on return; only the image goes out. The opener
    // is empty because nothing is clicked.
    QImage retratar(V::Entrada e, const QString& nombre) {
        AccionesDePrueba acciones;
        V vista(std::move(e), acciones, {});
        AspectoDeVentana::fijar(&vista, Aspecto::oscuro);
        vista.resize(vista.sizeHint());
        return pruebas::retratar(vista, nombre);
    }
};

TEST_F(MenuSalidasRetratos, LasCuatroFormas) {
    // With these two and the headphone curve, each of the three outputs draws a curve. 64 days is
    // two whole months of 30, so "Monitor" reads "medida hace 2 meses".
    almacen->fijarPresets({presetDeMenu("Sala", "Bocinas", 0, 2), presetDeMenu("Sala vieja", "Monitor", 64, -2)});
    Almacen::Audifono h;
    h.modelo = "Sony WH-1000XM4";
    h.fuente = "oratory1990";
    h.ganancias = curvaDeMenu(-3);
    almacen->fijarAudifonos({h});
    facade->fijarSalida("Bocinas");
    const auto todas = tres();
    for (std::size_t n : {0u, 1u, 3u}) {
        facade->fijarListaDeSalidas({todas.begin(), todas.begin() + static_cast<std::ptrdiff_t>(n)});
        // The number goes into the name, so the three pictures do not overwrite each other.
        const QImage imagen = retratar(entrada(Menu::Cual::salida), QStringLiteral("salidas-%1").arg(n));
        EXPECT_EQ(imagen.width(), 372);
        // The model's height can have a fraction and a widget's cannot, so the card is expected to
        // round up; rounding down would cut the bottom edge.
        EXPECT_EQ(imagen.height(),
                  static_cast<int>(std::ceil(V::construir(entrada(Menu::Cual::salida), Entorno::actual()).alto)));
    }
    // The sample needs no controller, but has to be as wide as the real menu.
    const QImage muestra = retratar(V::entradaDe(Menu::Cual::salida, nullptr), QStringLiteral("salidas-muestra"));
    EXPECT_EQ(muestra.width(), 372);
}

}  // namespace
}  // namespace zunar
