// The headphone-curve sheet: the browser over a catalogue on a loopback server, the keys, opening
// a model with its saved choices, the detail page's preview and saving, the saved-curve sheet,
// and the samples shown without a controller.
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Hojas/VistaDeHoja.h"
#include "Plataforma/Transporte.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqTile.h"
#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Esperas.h"
#include "apoyo/Retrato.h"
#include "apoyo/RutasDePrueba.h"
#include "apoyo/ServidorHTTPDePrueba.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTextDocument>

#include "Dominio/Banda.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

namespace zunar {
namespace {

using T = Hoja::Cual::Tipo;
using Familia = BaseDeAudifonos::Familia;
using namespace std::chrono_literals;

// Invented models: "Zeta One" 3 measurements (the first on an industry rig), "Zeta Cinco" 5,
// "Kappa …" 1 + 2 + 4, "Lambda 1…5" one each.
const char* const kIndiceDeHoja = R"(# Test index
- [Zeta One](./Fuente%20A/over-ear/Zeta%20One) by Fuente A on GRAS 43AG-7
- [Zeta One](./Fuente%20B/over-ear/Zeta%20One) by Fuente B
- [Zeta One](./Fuente%20C/over-ear/Zeta%20One) by Fuente C on Rig X
- [Zeta Cinco](./Fuente%20A/in-ear/Zeta%20Cinco) by Fuente A
- [Zeta Cinco](./Fuente%20B/in-ear/Zeta%20Cinco) by Fuente B
- [Zeta Cinco](./Fuente%20C/in-ear/Zeta%20Cinco) by Fuente C
- [Zeta Cinco](./Fuente%20D/in-ear/Zeta%20Cinco) by Fuente D
- [Zeta Cinco](./Fuente%20E/in-ear/Zeta%20Cinco) by Fuente E
- [Kappa One](./Fuente%20A/over-ear/Kappa%20One) by Fuente A
- [Kappa Two](./Fuente%20A/over-ear/Kappa%20Two) by Fuente A
- [Kappa Two](./Fuente%20B/over-ear/Kappa%20Two) by Fuente B
- [Kappa Four](./Fuente%20A/over-ear/Kappa%20Four) by Fuente A on Rig X
- [Kappa Four](./Fuente%20B/over-ear/Kappa%20Four) by Fuente B
- [Kappa Four](./Fuente%20C/over-ear/Kappa%20Four) by Fuente C
- [Kappa Four](./Fuente%20D/over-ear/Kappa%20Four) by Fuente D
- [Lambda 1](./Fuente%20A/over-ear/Lambda%201) by Fuente A
- [Lambda 2](./Fuente%20A/over-ear/Lambda%202) by Fuente A
- [Lambda 3](./Fuente%20A/over-ear/Lambda%203) by Fuente A
- [Lambda 4](./Fuente%20A/over-ear/Lambda%204) by Fuente A
- [Lambda 5](./Fuente%20A/over-ear/Lambda%205) by Fuente A
)";

// Reads the file whole and in binary, so line ends arrive as stored. A file that can't be opened
// gives an empty string, not an error.
std::string leerDeHoja(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// One results file answers for whichever measurement is asked for. The tests therefore tell
// measurements apart by route, by index or by the number of requests, not by their values.
std::string csvDeHoja() {
    return leerDeHoja(std::filesystem::path(ZUNAR_DATOS_DE_PRUEBA) / "audifonos" / "Resultado.csv");
}

// A child by name among those on the page (a page built again leaves the old one hidden until it
// is deleted).
template <class W>
W* piezaDeHoja(const QWidget& hoja, const QString& nombre) {
    // Visibility is asked relative to the sheet, so this works on a sheet that was never shown.
    // The first visible widget of that name decides: if it is not a W the result is null, and no
    // later one is tried.
    for (QWidget* w : hoja.findChildren<QWidget*>(nombre))
        if (w->isVisibleTo(&hoja)) return dynamic_cast<W*>(w);
    return nullptr;
}

// A label's text as shown (rich text reduced to plain).
QString textoDeHoja(const QWidget& raiz, const QString& nombre) {
    const auto* l = piezaDeHoja<QLabel>(raiz, nombre);
    // A missing label gives a marker text instead of null. A comparison then fails with the name
    // in its message, and a test can also expect the absence, as the failed download does with
    // "<sin modelosMedidos>".
    if (l == nullptr) return QStringLiteral("<sin %1>").arg(nombre);
    if (l->textFormat() != Qt::RichText) return l->text();
    QTextDocument d;
    d.setHtml(l->text());
    return d.toPlainText();
}

// The rows the browser lists, by name, in order.
QStringList filasDeHoja(const QWidget& hoja) {
    QStringList r;
    // The order is that of the widget tree, not of positions on screen. Results are named
    // "familia:" and saved curves "guardada:", so one list shows both what is on the page and
    // which kind it is.
    for (const QWidget* w : hoja.findChildren<QWidget*>())
        if (w->objectName().startsWith(QStringLiteral("familia:")) ||
            w->objectName().startsWith(QStringLiteral("guardada:")))
            if (w->isVisibleTo(&hoja)) r << w->objectName();
    return r;
}

// Gives each test a controller on a new store, a catalogue of its own and a loopback server that
// stands in for the public one. Sheets are made by abrirHoja and owned by the test, so they go
// before the catalogue they were given and before the counters their callbacks write to.
class HojaDeAudifonos : public pruebas::ConControlador<> {
protected:
    void SetUp() override {
        // The store file of an earlier test goes before the controller opens it, or its saved
        // curves and presets would show up in this one.
        std::filesystem::remove(std::filesystem::path(std::getenv("HOME")) / "audifonos.json");
        abrirControlador("audifonos.json", Controlador::delPrograma);
        // The address is held by Transporte itself and not by the catalogue, so the old one is
        // kept here and put back in TearDown for the tests that follow.
        baseAnterior_ = Transporte::baseDeAudifonos();
        Transporte::fijarBaseDeAudifonos(servidor.base());
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        recursos_ = std::filesystem::temp_directory_path() / ("zunar-hoja-audifonos-" + std::to_string(::getpid()));
        std::filesystem::create_directories(recursos_);
        base.fijarCarpetaDeRecursos(recursos_);
        // With an empty resource folder and no cache, a test that writes no index gets its
        // catalogue from the server. A cache left behind would hide the download states.
        std::filesystem::remove(BaseDeAudifonos::cache());
    }
    void TearDown() override {
        Transporte::fijarBaseDeAudifonos(baseAnterior_);
        std::filesystem::remove_all(recursos_);
        std::filesystem::remove(BaseDeAudifonos::cache());
    }
    // The catalogue loaded from a fresh cache of the test index.
    void cargarIndice() {
        // The index is written where the catalogue looks for its cache, so loading it makes no
        // request. The stream is a temporary, closed at the end of its statement, so the text is
        // on disk before the load starts. An ASSERT that fails here leaves this helper, not the
        // test that called it.
        std::filesystem::create_directories(BaseDeAudifonos::cache().parent_path());
        std::ofstream(BaseDeAudifonos::cache(), std::ios::binary) << kIndiceDeHoja;
        base.cargar();
        ASSERT_TRUE(pruebas::esperarEventos([&] { return !base.cargando(); }, 20s));
        ASSERT_FALSE(base.modelos().empty());
    }
    // Builds the sheet without showing it; tests that need real geometry or the requests of
    // visible rows call show() themselves. Without a controller the sheet runs on its samples. The
    // callbacks only count, so the sheet object is still there after it has asked to be closed and
    // its state can be read.
    std::unique_ptr<VistaDeHoja> abrirHoja(Hoja::Cual cual = Hoja::Cual::de(T::buscarAudifonos),
                                           bool conControlador = true) {
        auto h = std::make_unique<VistaDeHoja>(
            cual, conControlador ? facade.get() : nullptr, [this] { ++cerrados; }, [this] { ++confirmados; });
        h->usarBaseDeAudifonos(base);
        return h;
    }
    static void buscar(VistaDeHoja& hoja, const QString& texto) {
        auto* e = piezaDeHoja<QLineEdit>(hoja, QStringLiteral("busqueda"));
        ASSERT_NE(e, nullptr);
        // The old text is selected so that typing replaces it. An empty search needs a key of its
        // own, since typing an empty string sends nothing: Backspace then deletes the selection.
        e->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, texto);
    }
    static void tecla(VistaDeHoja& hoja, Qt::Key k) {
        // Keys go to the search field, so this works on the list page only. The detail page has no
        // such field, and tests send its Escape to the sheet itself.
        auto* e = piezaDeHoja<QLineEdit>(hoja, QStringLiteral("busqueda"));
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, k);
    }
    // Waits for the queued rebuild of the page.
    static void rehecha() { QCoreApplication::processEvents(); }
    // A saved curve of 32 equal gains, one for each band, with source "S". That letter is what the
    // rows and the saved-curve sheet show after the model.
    Almacen::Audifono guardada(const std::string& modelo, double preamp = -2.8) {
        Almacen::Audifono a;
        a.modelo = modelo;
        a.fuente = "S";
        a.ganancias = std::vector<double>(32, 1.0);
        a.preamp = preamp;
        return a;
    }

    // Declared before the catalogue, so it is destroyed after it and still there while the
    // catalogue goes away.
    pruebas::ServidorHTTPDePrueba servidor;
    BaseDeAudifonos base;
    // Both counters add up over all the sheets a test opens; a test that loops either resets them
    // or expects the total.
    int cerrados = 0;
    int confirmados = 0;

private:
    std::string baseAnterior_;
    std::filesystem::path recursos_;
};

// ---- The samples ------------------------------------------------------------------------------

TEST(MuestraDeAudifonos, MedicionYFamiliasDeMuestra) {
    const auto& m = VistaDeHoja::medicionDeMuestra();
    const auto& f = Banda::frecuencias();
    ASSERT_EQ(m.desvio.size(), 32U);
    // Points of the sample's deviation in dB, spread from the lowest band to the highest.
    const std::pair<double, double> puntos[] = {{15.8, 6.00},  {20, 6.00},    {100, 1.36},   {398, -0.36},
                                                {1995, -3.15}, {10000, 1.15}, {19953, -0.09}};
    for (const auto& [hz, db] : puntos) {
        // Finds the band within 1 % of the frequency: 100 accepts 99 to 101. If none fits, i stops
        // at 32 and the ASSERT ends the test before the index is used.
        std::size_t i = 0;
        while (i < 32 && std::abs(f[i] - hz) > hz * 0.01) ++i;
        ASSERT_LT(i, 32U) << hz;
        EXPECT_NEAR(m.desvio[i], db, 0.01) << hz;
    }
    for (std::size_t i = 0; i < 32; ++i) {
        // The target is a 4 dB shelf over the first twelve bands and flat above. The correction
        // undoes nine tenths of the deviation: 6.00 dB at 20 Hz gives -5.40. The expected previews
        // further down are worked out from these two rules.
        EXPECT_EQ(m.objetivo[i], i < 12 ? 4.0 : 0.0) << f[i];
        EXPECT_DOUBLE_EQ(m.correccion[i], -0.9 * m.desvio[i]);
    }
    // Ties the index to a frequency: the shelf ends between band 11 and band 12, on either side of
    // 200 Hz.
    EXPECT_LT(f[11], 200.0);
    EXPECT_GT(f[12], 200.0);

    const auto& familias = VistaDeHoja::muestra();
    ASSERT_EQ(familias.size(), 4U);
    std::set<std::string> fuentes;
    for (const auto& fam : familias)
        for (const auto& x : fam.mediciones) {
            EXPECT_EQ(x.nombre, fam.nombre);
            // The route is built as source, kind and name, and tipo() has to agree with its middle
            // part.
            EXPECT_EQ(x.ruta, x.fuente + "/over-ear/" + fam.nombre);
            EXPECT_EQ(x.tipo(), "over-ear");
            fuentes.insert(x.fuente);
        }
    EXPECT_EQ(fuentes.size(), 5U);
    EXPECT_EQ(familias[0].nombre, "Sony WH-1000XM5");
    EXPECT_TRUE(familias[0].mediciones[1].esDeIndustria());
    EXPECT_TRUE(familias[2].mediciones[1].esDeIndustria());
    EXPECT_EQ(familias[2].mediciones[1].equipo, "Bruel & Kjaer 5128");
    // Other tests pick sample families by position: this one for its single measurement, the third
    // for having its last one on an industry rig. Reordering the samples breaks them.
    EXPECT_EQ(familias[3].mediciones.size(), 1U);
}

// ---- The browser --------------------------------------------------------------------------------

TEST_F(HojaDeAudifonos, BusquedaVaciaCuentaYCasosDelArea) {
    // Nothing loaded yet: 8850 in the locale's digits, and the hint.
    auto hoja = abrirHoja();
    EXPECT_EQ(hoja->width(), 600);
    EXPECT_EQ(hoja->layout()->contentsMargins(), QMargins());
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("titulo")), "Curvas de audífonos");
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("modelosMedidos")),
              QLocale().toString(8850) + QStringLiteral(" modelos medidos · AutoEq"));
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("aviso")),
              "Escribe la marca o el modelo. Para bocinas no hay base: se miden con el micrófono desde Autoajuste.");
    EXPECT_EQ(piezaDeHoja<QWidget>(*hoja, QStringLiteral("campoDeBusqueda"))->height(), 40);
    EXPECT_EQ(piezaDeHoja<QWidget>(*hoja, QStringLiteral("cabeceraDeHoja"))->height(), 52);
    EXPECT_GE(piezaDeHoja<QWidget>(*hoja, QStringLiteral("pieDeHoja"))->height(), 60);
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("nota")),
              "Gana quien mide en el rig de la industria (GRAS); las demás, a un clic.");
    // The next sheet is opened with the catalogue already loaded, so its count and rows don't
    // depend on how an open sheet takes the change.
    hoja.reset();

    cargarIndice();
    // One model is in the test index and the other is not, which is what decides below whether a
    // saved row offers "ver".
    almacen->fijarAudifonos({guardada("Zeta One"), guardada("Otro Modelo")});
    hoja = abrirHoja();
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("modelosMedidos")),
              QLocale().toString(static_cast<qlonglong>(base.modelos().size())) +
                  QStringLiteral(" modelos medidos · AutoEq"));
    EXPECT_EQ(filasDeHoja(*hoja), (QStringList{"guardada:Zeta One", "guardada:Otro Modelo"}));
    pruebas::retratar(*hoja, QStringLiteral("hoja-audifonos-guardadas"));
    // Only the saved curve the catalogue knows can be opened.
    const auto* conocida = piezaDeHoja<QWidget>(*hoja, QStringLiteral("guardada:Zeta One"));
    const auto* otra = piezaDeHoja<QWidget>(*hoja, QStringLiteral("guardada:Otro Modelo"));
    EXPECT_NE(conocida->findChild<QWidget*>(QStringLiteral("ver")), nullptr);
    EXPECT_EQ(otra->findChild<QWidget*>(QStringLiteral("ver")), nullptr);
    // The row itself is the root here, so the label found is this row's and not that of the other
    // saved curve.
    EXPECT_EQ(textoDeHoja(*conocida, QStringLiteral("tipo")), "guardada · S");

    struct Caso {
        QString busqueda;
        QStringList filas;
        QString aviso;
    };
    const QString nada = QStringLiteral("Nada con ese nombre. Prueba con la marca o con menos palabras.");
    const QStringList guardadas{"guardada:Zeta One", "guardada:Otro Modelo"};
    // The cases run on one sheet, each search replacing the last. One character lists results if
    // there are matches and falls back to the saved curves if there are none; from two characters
    // on, no match gives the notice. " q " counts as one character because the spaces are dropped
    // first.
    const Caso casos[] = {
        {"z", {"familia:Zeta One", "familia:Zeta Cinco"}, {}},
        {"q", guardadas, {}},    // one character, no match: the saved curves
        {" q ", guardadas, {}},  // spaces do not count
        {"qq", {}, nada},
        {"zzqx", {}, nada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.busqueda.toStdString());
        buscar(*hoja, c.busqueda);
        EXPECT_EQ(filasDeHoja(*hoja), c.filas);
        // An empty text in the table means the notice isn't checked for that case, not that it
        // must be absent.
        if (!c.aviso.isEmpty()) {
            EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("aviso")), c.aviso);
        }
        if (c.busqueda == "zzqx") pruebas::retratar(*hoja, QStringLiteral("hoja-audifonos-nada"));
    }
    // Without saved curves a short search that matches nothing shows the hint.
    almacen->fijarAudifonos({});
    buscar(*hoja, QStringLiteral(" q "));
    // Only the first eleven characters are compared, enough to tell the hint from the "Nada con
    // ese nombre" notice.
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("aviso")).left(11), "Escribe la ");
    hoja->findChild<EqBoton*>(QStringLiteral("cerrar"))->click();
    EXPECT_EQ(cerrados, 1);
}

TEST_F(HojaDeAudifonos, FilasChipsCuentaYGuardada) {
    cargarIndice();
    // The second name differs from the catalogue's "Zeta Cinco" only in its capitals, to show that
    // the mark on a row needs the exact name.
    almacen->fijarAudifonos({guardada("Zeta One"), guardada("zeta cinco")});
    auto hoja = abrirHoja();
    buscar(*hoja, QStringLiteral("zeta"));
    ASSERT_EQ(filasDeHoja(*hoja), (QStringList{"familia:Zeta One", "familia:Zeta Cinco"}));
    // The second number adds up the measurements of the families listed: 3 + 5.
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("cuenta")), "2 modelos · 8 mediciones");
    const auto* one = piezaDeHoja<QWidget>(*hoja, QStringLiteral("familia:Zeta One"));
    const auto* cinco = piezaDeHoja<QWidget>(*hoja, QStringLiteral("familia:Zeta Cinco"));
    // 3 measurements: 3 chips, the industry one first and marked; 5: 3 chips and "+2".
    const auto chips = [](const QWidget* fila) {
        QStringList r;
        for (const QWidget* w :
             fila->findChild<QWidget*>(QStringLiteral("chips"))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            r << w->objectName();
        return r;
    };
    EXPECT_EQ(chips(one), (QStringList{"chipMejor", "chip", "chip"}));
    // None of the five is on an industry rig, so no chip is marked. Three are shown and the last
    // one tells the rest: 5 - 3 = 2.
    EXPECT_EQ(chips(cinco), (QStringList{"chip", "chip", "chip", "mas"}));
    EXPECT_EQ(textoDeHoja(*cinco, QStringLiteral("mas")), "+2");
    // "guardada" only for the exact name; the first row is also the selection.
    EXPECT_EQ(textoDeHoja(*one, QStringLiteral("tipo")), "over-ear · guardada");
    EXPECT_EQ(textoDeHoja(*cinco, QStringLiteral("tipo")), "in-ear");
    // The accented tile is how a row shows it is selected; the other row keeps the plain one.
    EXPECT_NE(one->findChild<QWidget*>(QStringLiteral("tileAcentuado")), nullptr);
    EXPECT_NE(cinco->findChild<QWidget*>(QStringLiteral("tile")), nullptr);
    pruebas::retratar(*hoja, QStringLiteral("hoja-audifonos-resultados"));

    buscar(*hoja, QStringLiteral("zeta one"));
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("cuenta")), "1 modelo · 3 mediciones");
    buscar(*hoja, QStringLiteral("kappa"));
    // The three families have 1, 2 and 4 measurements. With one row, above, the word for the
    // models goes to the singular.
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("cuenta")), "3 modelos · 7 mediciones");
    // A first measurement on a rig that is not the industry's marks no chip.
    const auto* cuatro = piezaDeHoja<QWidget>(*hoja, QStringLiteral("familia:Kappa Four"));
    ASSERT_NE(cuatro, nullptr);
    EXPECT_EQ(cuatro->findChild<QWidget*>(QStringLiteral("chipMejor")), nullptr);
    // A row on screen asks for its family's first measurement, and its curve shows once it is in.
    EXPECT_NE(cuatro->findChild<QWidget*>(QStringLiteral("sinCurva")), nullptr);
    // The rows exist but the sheet was never shown, so nothing has been asked for yet. Showing it
    // is what starts the requests, one for each of the three rows.
    EXPECT_EQ(servidor.cuantos(), 0U);
    servidor.responder(200, csvDeHoja());
    hoja->show();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return base.mediciones().size() == 3; }, 20s));
    EXPECT_EQ(servidor.cuantos(), 3U);
    EXPECT_TRUE(pruebas::esperarEventos(
        [&] {
            // The row is looked up at every try instead of keeping the pointer from above, because
            // the page may be built again when a measurement arrives and the old row would no
            // longer be the one shown.
            const auto* fila = piezaDeHoja<QWidget>(*hoja, QStringLiteral("familia:Kappa Four"));
            return fila != nullptr && fila->findChild<QWidget*>(QStringLiteral("curva")) != nullptr;
        },
        20s));
}

TEST_F(HojaDeAudifonos, CargandoYFallaConReintentar) {
    // The reply is held for up to 60 s or until soltar(), so the download stays under way for as
    // long as the test needs to look at it.
    servidor.responder(200, kIndiceDeHoja, 60s);
    auto hoja = abrirHoja();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return base.cargando(); }, 20s));
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("aviso")), "Bajando la base de mediciones…");
    // The figure in the locale's digits, whatever their grouping ("8,850", "8850", "8.850").
    EXPECT_TRUE(textoDeHoja(*hoja, QStringLiteral("modelosMedidos")).startsWith(QLocale().toString(8850) + ' '))
        << textoDeHoja(*hoja, QStringLiteral("modelosMedidos")).toStdString();
    pruebas::retratar(*hoja, QStringLiteral("hoja-audifonos-cargando"));
    // The request must have reached the server before the reply is changed, or there would be
    // nothing held to let go.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return servidor.cuantos() == 1; }, 20s));
    // Set while the first request is still held. The load must end in this failure and not with
    // the index prepared at first.
    servidor.responder(500, "");
    servidor.soltar();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return !base.cargando(); }, 20s));
    ASSERT_TRUE(base.falla());
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("falla")), QString::fromStdString(*base.falla()));
    // Failed: no count of a catalogue it does not have, in the open sheet or in one opened afresh.
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("modelosMedidos")), "<sin modelosMedidos>");
    // Opening a sheet on a failed catalogue doesn't try again by itself: the count of requests
    // below gets to 2 with the retry alone.
    EXPECT_EQ(textoDeHoja(*abrirHoja(), QStringLiteral("modelosMedidos")), "<sin modelosMedidos>");
    // The card followed the change: as tall as one built afresh in this state.
    EXPECT_EQ(hoja->height(), abrirHoja()->height());
    pruebas::retratar(*hoja, QStringLiteral("hoja-audifonos-falla"));
    // "Reintentar" loads again; pressed twice while that runs, it asks once.
    servidor.responder(200, kIndiceDeHoja, 60s);
    piezaDeHoja<EqBoton>(*hoja, QStringLiteral("reintentar"))->click();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return servidor.cuantos() == 2; }, 20s));
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("aviso")), "Bajando la base de mediciones…");
    EXPECT_TRUE(textoDeHoja(*hoja, QStringLiteral("modelosMedidos")).startsWith(QLocale().toString(8850) + ' '));
    // The second call comes while the retry is still held, so it must join the load that is
    // running. The count stays at 2 after it ends.
    base.cargar();
    servidor.soltar();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return !base.modelos().empty(); }, 20s));
    EXPECT_EQ(servidor.cuantos(), 2U);
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("aviso")).left(11), "Escribe la ");
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("modelosMedidos")),
              QLocale().toString(static_cast<qlonglong>(base.modelos().size())) + QStringLiteral(" modelos medidos · AutoEq"));
}

// Without a catalogue the failure line and its retry stand whole inside the card, under the
// results caption, which stays clear of the field (they were cut in half, the caption over the field).
TEST_F(HojaDeAudifonos, SinBaseLaFallaSeVeEntera) {
    // No hold on this one: the sheet fails straight away and is looked at in its settled state.
    servidor.responder(500, "");
    auto hoja = abrirHoja();
    // Shown so that the layout runs and the positions and sizes measured below are real.
    hoja->show();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return base.falla().has_value() && !base.cargando(); }, 20s));
    rehecha();
    pruebas::retratar(*hoja, QStringLiteral("hoja-audifonos-sin-base"));
    // A widget's place in the sheet's own coordinates. The label, the button and the caption may
    // have different parents, so their own geometry could not be compared.
    const auto donde = [&](const QWidget* w) { return QRect(w->mapTo(hoja.get(), QPoint()), w->size()); };
    auto* falla = piezaDeHoja<QLabel>(*hoja, QStringLiteral("falla"));
    auto* otra = piezaDeHoja<QWidget>(*hoja, QStringLiteral("reintentar"));
    auto* campo = piezaDeHoja<QWidget>(*hoja, QStringLiteral("campoDeBusqueda"));
    ASSERT_NE(falla, nullptr);
    ASSERT_NE(otra, nullptr);
    ASSERT_NE(campo, nullptr);
    for (const QWidget* w : std::array<const QWidget*, 2>{falla, otra}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(hoja->rect().contains(donde(w)));
        // A label that wraps has no fixed height: what it needs follows from the width it was
        // given. The button doesn't depend on width, and its size hint serves instead.
        EXPECT_GE(w->height(), w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->sizeHint().height());
        EXPECT_GE(w->width(), w->minimumSizeHint().width());
    }
    // The text is not cut at its end either.
    if (!falla->wordWrap()) {
        // Only for a label on a single line, where missing width cuts the text. A wrapped one
        // loses lines instead, which the height check above sees.
        EXPECT_GE(falla->width(), falla->fontMetrics().horizontalAdvance(falla->text()));
    }
    const QRect rCampo = donde(campo);
    for (const QWidget* w : hoja->findChildren<QWidget*>())
        if (dynamic_cast<const EqCap*>(w) != nullptr && w->isVisibleTo(hoja.get())) {
            EXPECT_FALSE(donde(w).intersects(rCampo));
            // QRect's bottom is the last row inside the rectangle, so a caption that ends right
            // above the failure line passes.
            EXPECT_LE(donde(w).bottom(), donde(falla).top());
        }
    // A retry shows its download while it runs.
    servidor.responder(500, "", 60s);
    // Counted just before the click, so the wait is for the retry's own request, however many came
    // before it.
    const auto pedidos = servidor.cuantos();
    piezaDeHoja<EqBoton>(*hoja, QStringLiteral("reintentar"))->click();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return servidor.cuantos() == pedidos + 1; }, 20s));
    rehecha();
    auto* aviso = piezaDeHoja<QLabel>(*hoja, QStringLiteral("aviso"));
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->text(), "Bajando la base de mediciones…");
    EXPECT_TRUE(hoja->rect().contains(donde(aviso)));
    EXPECT_GE(aviso->height(), aviso->heightForWidth(aviso->width()));
    pruebas::retratar(*hoja, QStringLiteral("hoja-audifonos-reintentando"));
    servidor.soltar();
    // The test ends only once the download is over, so no request is left held when the fixture is
    // taken down.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return !base.cargando(); }, 20s));
}

TEST_F(HojaDeAudifonos, TeclasYTraspasoDeLaBusqueda) {
    cargarIndice();
    // The search is left in the controller before the sheet exists; the sheet picks it up while
    // being opened.
    facade->fijarBusquedaDeAudifonos("lambda");
    auto hoja = abrirHoja();
    // Taken once into the empty field, and cleared in the controller.
    EXPECT_EQ(hoja->estadoDeAudifonos().busqueda, "lambda");
    EXPECT_EQ(facade->busquedaDeAudifonos(), "");
    ASSERT_EQ(filasDeHoja(*hoja).size(), 5);
    // Ten presses on five rows: the selection stops on the last one, index 4, and doesn't wrap
    // round to the first. The ten presses up stop at 0 in the same way.
    for (int i = 0; i < 10; ++i) tecla(*hoja, Qt::Key_Down);
    EXPECT_EQ(hoja->estadoDeAudifonos().seleccion, 4);
    EXPECT_NE(piezaDeHoja<QWidget>(*hoja, QStringLiteral("familia:Lambda 5"))
                  ->findChild<QWidget*>(QStringLiteral("tileAcentuado")),
              nullptr);
    for (int i = 0; i < 10; ++i) tecla(*hoja, Qt::Key_Up);
    EXPECT_EQ(hoja->estadoDeAudifonos().seleccion, 0);
    tecla(*hoja, Qt::Key_Down);
    tecla(*hoja, Qt::Key_Down);
    EXPECT_EQ(hoja->estadoDeAudifonos().seleccion, 2);
    // Typing puts the selection back on the first row; Return opens it.
    QTest::keyClick(piezaDeHoja<QLineEdit>(*hoja, QStringLiteral("busqueda")), Qt::Key_Space);
    // The space makes the search "lambda ", which still finds the same rows. The selection was on
    // 2, so it is the change of text alone that puts it back on 0.
    EXPECT_EQ(hoja->estadoDeAudifonos().seleccion, 0);
    tecla(*hoja, Qt::Key_Down);
    EXPECT_EQ(hoja->estadoDeAudifonos().seleccion, 1);
    tecla(*hoja, Qt::Key_Return);
    ASSERT_TRUE(hoja->estadoDeAudifonos().familiaAbierta);
    // Copied now, because going back empties the open family and the name with it.
    const std::string abierta = hoja->estadoDeAudifonos().familiaAbierta->nombre;
    rehecha();
    // The field is gone with the list page, which shows that the detail has taken its place.
    EXPECT_EQ(piezaDeHoja<QLineEdit>(*hoja, QStringLiteral("busqueda")), nullptr);
    // Escape on the detail goes back with the search and selection kept; on the list it closes.
    QTest::keyClick(hoja.get(), Qt::Key_Escape);
    rehecha();
    EXPECT_FALSE(hoja->estadoDeAudifonos().familiaAbierta);
    // The typed space is kept as it was: the search is trimmed for matching, not in the stored
    // text.
    EXPECT_EQ(hoja->estadoDeAudifonos().busqueda, "lambda ");
    EXPECT_EQ(hoja->estadoDeAudifonos().seleccion, 1);
    EXPECT_EQ(piezaDeHoja<QLineEdit>(*hoja, QStringLiteral("busqueda"))->text(), "lambda ");
    EXPECT_EQ(cerrados, 0);
    tecla(*hoja, Qt::Key_Escape);
    EXPECT_EQ(cerrados, 1);
    EXPECT_FALSE(abierta.empty());
    // A search of its own is never overwritten.
    facade->fijarBusquedaDeAudifonos("hd 600");
    // A new sheet starts with an empty field, so it takes the handover as the first one did,
    // although that one is still open with its own search.
    auto otra = abrirHoja();
    EXPECT_EQ(otra->estadoDeAudifonos().busqueda, "hd 600");
    EXPECT_EQ(facade->busquedaDeAudifonos(), "");
}

TEST_F(HojaDeAudifonos, SinResultadosLasFlechasDejanCero) {
    auto hoja = abrirHoja();
    // There are no rows here. A selection held to "last row" would become -1 with none, so both
    // arrows must leave it at 0.
    tecla(*hoja, Qt::Key_Down);
    tecla(*hoja, Qt::Key_Up);
    EXPECT_EQ(hoja->estadoDeAudifonos().seleccion, 0);
    // Return has no row to open and must do nothing, even though the selection says 0.
    tecla(*hoja, Qt::Key_Return);
    EXPECT_FALSE(hoja->estadoDeAudifonos().familiaAbierta);
}

TEST_F(HojaDeAudifonos, AbrirTomaLoGuardadoDelModelo) {
    cargarIndice();
    servidor.responder(200, csvDeHoja());
    // A copy, so it stays good whatever the catalogue does later. The lookup is used without a
    // check, which holds because the index was loaded just before.
    const Familia zeta = *base.familia("Zeta One");
    ASSERT_EQ(zeta.mediciones.size(), 3U);
    // A preset as saving would leave it for this model: the second measurement's source and the
    // third target. The strength varies, since it is stored as a percentage and has to be turned
    // back into one of the options.
    const auto presetCon = [&](std::optional<std::int64_t> intensidad) {
        Almacen::Preset p;
        p.nombre = "Zeta One";
        p.ganancias = std::vector<double>(32, 0.0);
        p.aparato = "Zeta One";
        p.fuente = zeta.mediciones[1].fuente;
        p.objetivo = 2;
        p.intensidad = intensidad;
        return p;
    };
    struct Caso {
        std::optional<Almacen::Preset> preset;
        bool baseActiva;
        int medicion, objetivo, intensidad;
    };
    // 40 is the percentage of the third strength, so it opens as option 2. 50 belongs to no option
    // and opens as 0, while the measurement and target of that same preset are still taken.
    // Without a preset all three start at 0.
    const Caso casos[] = {
        {presetCon(40), true, 1, 2, 2},
        {presetCon(50), true, 1, 2, 0},
        {std::nullopt, true, 0, 0, 0},
        {std::nullopt, false, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preset && c.preset->intensidad ? *c.preset->intensidad : -1);
        almacen->fijarPresets(c.preset ? std::vector<Almacen::Preset>{*c.preset} : std::vector<Almacen::Preset>{});
        Almacen::BasesPorClave bases;
        // Only the inactive case writes an entry, under the model's key. With no entry the switch
        // must come up on, which is what the other cases check.
        if (!c.baseActiva) {
            Almacen::BaseDeSalida b;
            b.activa = false;
            bases[std::string(Almacen::prefijoDeModelo) + "Zeta One"] = b;
        }
        almacen->fijarBasesDeSalida(bases);
        const auto basesAntes = almacen->basesDeSalida();
        auto hoja = abrirHoja();
        hoja->abrir(zeta);
        // A reference to the sheet's live state, so the wait below sees the measurement arrive
        // without asking for the state again.
        const auto& e = hoja->estadoDeAudifonos();
        EXPECT_EQ(e.medicionElegida, c.medicion);
        EXPECT_EQ(e.objetivo, c.objetivo);
        EXPECT_EQ(e.intensidad, c.intensidad);
        EXPECT_EQ(e.alConectar, c.baseActiva);
        // Opening returns before the measurement is there, even in the second case, whose
        // measurement the catalogue already holds from the first.
        EXPECT_FALSE(e.medicion);
        ASSERT_TRUE(pruebas::esperarEventos([&] { return e.medicion.has_value(); }, 20s));
        // Opening only reads what is stored. A write here would change the user's bases just by
        // looking at a model.
        EXPECT_EQ(almacen->basesDeSalida(), basesAntes);
    }
}

TEST_F(HojaDeAudifonos, SoloLaUltimaMedicionPedidaLlega) {
    cargarIndice();
    const Familia zeta = *base.familia("Zeta One");
    // The second measurement is cached; the first is held by the server and then fails.
    servidor.responder(200, csvDeHoja());
    bool lista = false;
    // Asked for directly, without a sheet, so that the catalogue holds it and can later give it
    // without the server.
    base.medicion(zeta.mediciones[1], [&](const BaseDeAudifonos::ResultadoDeMedicion&) { lista = true; });
    ASSERT_TRUE(pruebas::esperarEventos([&] { return lista; }, 20s));
    servidor.responder(404, "", 60s);
    auto hoja = abrirHoja();
    const auto antes = servidor.cuantos();
    hoja->pedir(zeta.mediciones[0]);
    // Waits until the first request is at the server and held there, so that the second choice
    // really is made while the first is still pending.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return servidor.cuantos() == antes + 1; }, 20s));
    hoja->pedir(zeta.mediciones[1]);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return hoja->estadoDeAudifonos().medicion.has_value(); }, 20s));
    servidor.responder(404, "");
    servidor.soltar();
    bool fallo = false;
    // A third request serves as a marker. It is made after the first is let go, so by the time its
    // failure comes in, the first's late failure should have been handed over too and the checks
    // below mean something.
    base.medicion(zeta.mediciones[2], [&](const BaseDeAudifonos::ResultadoDeMedicion&) { fallo = true; });
    ASSERT_TRUE(pruebas::esperarEventos([&] { return fallo; }, 20s));
    // Still the second measurement, and no failure: the late answer belongs to a choice that is no
    // longer the current one.
    EXPECT_EQ(hoja->estadoDeAudifonos().medicion, base.mediciones().at(zeta.mediciones[1].ruta));
    EXPECT_FALSE(hoja->estadoDeAudifonos().fallaDeMedicion);
    // A result arriving after the sheet is gone stays in the catalogue only.
    servidor.responder(200, csvDeHoja(), 60s);
    const auto ultimo = servidor.cuantos();
    // This is the measurement that has just failed. The failure isn't kept, so it goes to the
    // server again and the count grows by one.
    hoja->pedir(zeta.mediciones[2]);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return servidor.cuantos() == ultimo + 1; }, 20s));
    // The sheet goes while its request is held. The answer must still reach the catalogue without
    // touching the sheet.
    hoja.reset();
    servidor.soltar();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return base.mediciones().count(zeta.mediciones[2].ruta) == 1; }, 20s));
}

TEST_F(HojaDeAudifonos, SinControladorMuestra) {
    auto hoja = abrirHoja(Hoja::Cual::de(T::buscarAudifonos), false);
    // Without a controller the search is a plain label with a sample text. The next line confirms
    // that there is no field to type in.
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("busqueda")), "wh-1000");
    EXPECT_EQ(piezaDeHoja<QLineEdit>(*hoja, QStringLiteral("busqueda")), nullptr);
    QStringList esperadas;
    for (const auto& f : VistaDeHoja::muestra())
        esperadas << QStringLiteral("familia:") + QString::fromStdString(f.nombre);
    EXPECT_EQ(filasDeHoja(*hoja), esperadas);
    int curvas = 0;
    for (const QWidget* w : hoja->findChildren<QWidget*>())
        if (w->isVisibleTo(hoja.get())) {
            // All four rows have their curve from the start; a row without one would mean the
            // samples wait for a download.
            EXPECT_NE(w->objectName(), "sinCurva");
            curvas += w->objectName() == "curva" ? 1 : 0;
        }
    EXPECT_EQ(curvas, 4);
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("cuenta")), "4 modelos · 9 mediciones");
    pruebas::retratar(*hoja, QStringLiteral("hoja-audifonos-muestra"));
    // Opening one shows the sample at once; nothing is fetched.
    hoja->abrir(VistaDeHoja::muestra()[1]);
    EXPECT_EQ(hoja->estadoDeAudifonos().medicion, VistaDeHoja::medicionDeMuestra());
    // The catalogue and the server are there just as in the other tests, so zero requests shows
    // that the samples don't use them.
    EXPECT_EQ(servidor.cuantos(), 0U);
    EXPECT_TRUE(base.mediciones().empty());
}

// ---- The detail page ----------------------------------------------------------------------------

// The correction computed here from its definition: the target's mean from 300 Hz to 1 kHz, the
// bass lift below 300 Hz weighted by target (0, 1, ½), the strength, tenths with halves away
// from zero, ±12 dB. And the readout's peak: the largest magnitude up to 10 kHz.
std::vector<double> gananciasALaMano(const BaseDeAudifonos::Medicion& m, int objetivo, double fuerza) {
    const auto& f = Banda::frecuencias();
    double suma = 0;
    int n = 0;
    for (std::size_t i = 0; i < 32; ++i)
        if (f[i] >= 300 && f[i] <= 1000) {
            suma += m.objetivo[i];
            ++n;
        }
    // In the sample the target is 4 dB in the bass and 0 between 300 Hz and 1 kHz, so the mean is
    // 0 and the lift is 0 - 4 = -4 dB. The whole lift takes the bass shelf away, and half of it
    // leaves 2 dB.
    const double media = n > 0 ? suma / n : 0;
    const double peso = objetivo == 0 ? 0.0 : objetivo == 1 ? 1.0 : 0.5;
    std::vector<double> g;
    for (std::size_t i = 0; i < 32; ++i) {
        const double alza = f[i] < 300 ? media - m.objetivo[i] : 0.0;
        // At 100 Hz in the sample the correction is -0.9 × 1.36 = -1.224. With the whole lift it
        // is -5.224, stored as -5.2. The strength multiplies before the rounding, and the limit
        // comes last, so nothing leaves ±12.
        g.push_back(std::clamp(std::round(fuerza * (m.correccion[i] + peso * alza) * 10) / 10, -12.0, 12.0));
    }
    return g;
}
double picoALaMano(const std::vector<double>& v) {
    const auto& f = Banda::frecuencias();
    double pico = 0;
    // Bands above 10 kHz are left out of the peak. The second condition matters only for a table
    // that begins above 10 kHz, where all of them count so that the peak isn't zero for want of
    // bands.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (f[i] <= 10000 || f[0] > 10000) pico = std::max(pico, std::abs(v[i]));
    return pico;
}

TEST(DetalleDeAudifono, LaPreviaDeLaMuestraContraLaFormula) {
    struct Caso {
        int objetivo, intensidad;
        double mayor;
        const char* lectura;
        double banda100;
    };
    // The largest gain comes from the deepest dip, -3.15 dB at 1995 Hz: 0.9 × 3.15 = 2.8 at full
    // strength, 2.0 at 0.7 and 1.1 at 0.4. That band is above the bass, so changing the target
    // leaves it alone, while the 100 Hz column moves with both choices.
    const Caso casos[] = {
        {0, 0, 2.8, "±6.0 dB → ±0.6", -1.2}, {0, 1, 2.0, "±6.0 dB → ±2.2", -0.9}, {1, 0, 2.8, "±6.0 dB → ±4.0", -5.2},
        {2, 0, 2.8, "±6.0 dB → ±2.0", -3.2}, {2, 2, 1.1, "±6.0 dB → ±3.0", -1.3},
    };
    const auto& m = VistaDeHoja::medicionDeMuestra();
    const auto& f = Banda::frecuencias();
    // The search below has no end of its own: it counts on the table having a band within 1 Hz of
    // 100.
    std::size_t i100 = 0;
    while (std::abs(f[i100] - 100) > 1) ++i100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lectura);
        const auto p = VistaDeHoja::previa(m, c.objetivo, c.intensidad);
        ASSERT_EQ(p.ganancias.size(), 32U);
        EXPECT_NEAR(*std::max_element(p.ganancias.begin(), p.ganancias.end()), c.mayor, 0.05);
        EXPECT_EQ(p.lecturaAntes + p.lecturaDespues, QString::fromUtf8(c.lectura));
        EXPECT_NEAR(p.ganancias[i100], c.banda100, 0.05);
        // The suggested preamp is the largest gain with its sign turned, so a curve that raises a
        // band by 2.8 dB is lowered by the same amount.
        EXPECT_NEAR(-VistaDeHoja::preampPara(p.ganancias), c.mayor, 0.05);
        // The same, band by band and in the readout, as computed here.
        const double fuerza = std::array{1.0, 0.7, 0.4}[static_cast<std::size_t>(c.intensidad)];
        const auto aMano = gananciasALaMano(m, c.objetivo, fuerza);
        for (std::size_t b = 0; b < 32; ++b) EXPECT_NEAR(p.ganancias[b], aMano[b], 1e-9) << f[b];
        // What is left after correcting: deviation plus gain. At 20 Hz, with target 0 and full
        // strength, 6.0 - 5.4 leaves 0.6, the second figure of the first case.
        std::vector<double> resto;
        for (std::size_t b = 0; b < 32; ++b) resto.push_back(m.desvio[b] + aMano[b]);
        char lectura[64];
        std::snprintf(lectura, sizeof lectura, "±%.1f dB → ±%.1f", picoALaMano(m.desvio), picoALaMano(resto));
        EXPECT_EQ(p.lecturaAntes + p.lecturaDespues, QString::fromUtf8(lectura));
    }
    const double cero = VistaDeHoja::preampPara(std::vector<double>(32, -1.0));
    // With no gain above zero the preamp is minus zero. EXPECT_EQ takes 0.0 and -0.0 as equal, so
    // the sign needs checks of its own; an empty list gives the same value.
    EXPECT_EQ(cero, 0.0);
    EXPECT_TRUE(std::signbit(cero));
    EXPECT_TRUE(std::signbit(VistaDeHoja::preampPara({})));
}

TEST(DetalleDeAudifono, NotasYCabecera) {
    using M = BaseDeAudifonos::Modelo;
    struct Caso {
        std::optional<std::string> equipo;
        QString nota;
        QString linea;
    };
    // A rig not declared and one given as an empty text read the same, and both drop the "en" part
    // of the line. Any other rig is named, with a note saying whether it is the industry's.
    const Caso casos[] = {
        {"GRAS RA0045", "GRAS RA0045 · la de la industria", "over-ear · medido por S en GRAS RA0045"},
        {"Bruel & Kjaer 5128", "Bruel & Kjaer 5128 · la de la industria",
         "over-ear · medido por S en Bruel & Kjaer 5128"},
        {"Rig X", "Rig X · no es el de la industria", "over-ear · medido por S en Rig X"},
        {std::nullopt, "rig sin declarar", "over-ear · medido por S"},
        {"", "rig sin declarar", "over-ear · medido por S"},
    };
    for (const Caso& c : casos) {
        const M m{"S/over-ear/X", "X", "S", c.equipo};
        EXPECT_EQ(VistaDeHoja::notaDeMedicion(m), c.nota);
        EXPECT_EQ(VistaDeHoja::lineaDeDetalle({"X", {m}}, m), c.linea);
    }
    const M raro{"S/headset/X", "X", "S", std::nullopt};
    // The kind comes from the middle of the route. This one is not a kind the sheet names, so it
    // is left blank and the line begins at the separator.
    EXPECT_EQ(VistaDeHoja::lineaDeDetalle({"X", {raro}}, raro), " · medido por S");
    EXPECT_EQ(VistaDeHoja::notaDeIntensidad(0), "toda la corrección");
    EXPECT_EQ(VistaDeHoja::notaDeIntensidad(1), "menos corrección, más del carácter original");
    EXPECT_EQ(VistaDeHoja::notaDeIntensidad(2), "menos corrección, más del carácter original");
    EXPECT_EQ(VistaDeHoja::notaDeObjetivo(0), "Harman OE 2018: lo que la mayoría prefiere");
    EXPECT_EQ(VistaDeHoja::notaDeObjetivo(1), "sin el realce de graves de Harman");
    EXPECT_EQ(VistaDeHoja::notaDeObjetivo(2), "con la mitad del realce de graves");
    // Any target other than 0 and 1 reads as the half lift, so a number out of range still gets a
    // text.
    EXPECT_EQ(VistaDeHoja::notaDeObjetivo(7), "con la mitad del realce de graves");
}

TEST_F(HojaDeAudifonos, DetalleMuestraYSusEstados) {
    auto sin = abrirHoja(Hoja::Cual::de(T::buscarAudifonos), false);
    sin->fijarDetalleDeMuestra(true);
    EXPECT_EQ(textoDeHoja(*sin, QStringLiteral("titulo")), "Sony WH-1000XM5");
    EXPECT_EQ(textoDeHoja(*sin, QStringLiteral("lectura")), "±6.0 dB → ±0.6");
    EXPECT_TRUE(piezaDeHoja<EqBoton>(*sin, QStringLiteral("guardarYUsar"))->isEnabled());
    pruebas::retratar(*sin, QStringLiteral("hoja-audifono-detalle"));
    piezaDeHoja<EqBoton>(*sin, QStringLiteral("guardarYUsar"))->click();
    // Saving is enabled in the sample but has nowhere to save to, and the sheet doesn't report a
    // confirmation.
    EXPECT_EQ(confirmados, 0);

    // With a controller: fetching, a failure, a retry by clicking the same option.
    cargarIndice();
    const Familia zeta = *base.familia("Zeta One");
    servidor.responder(404, "", 60s);
    auto hoja = abrirHoja();
    // The catalogue came from the cache, and this is counted before opening, so the next request
    // is the measurement's.
    const auto pedidos = servidor.cuantos();
    hoja->abrir(zeta);
    rehecha();
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("avisoDeGrafica")), "Bajando la medición…");
    EXPECT_EQ(piezaDeHoja<QLabel>(*hoja, QStringLiteral("lectura")), nullptr);
    // Nothing can be saved before there is a measurement to work the gains out from.
    EXPECT_FALSE(piezaDeHoja<EqBoton>(*hoja, QStringLiteral("guardarYUsar"))->isEnabled());
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("medidoPor")), "over-ear · medido por Fuente A en GRAS 43AG-7");
    pruebas::retratar(*hoja, QStringLiteral("hoja-audifono-bajando"));
    ASSERT_TRUE(pruebas::esperarEventos([&] { return servidor.cuantos() == pedidos + 1; }, 20s));
    servidor.soltar();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return hoja->estadoDeAudifonos().fallaDeMedicion.has_value(); }, 20s));
    rehecha();
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("avisoDeGrafica")), "No se pudo bajar la medición de Fuente A.");
    pruebas::retratar(*hoja, QStringLiteral("hoja-audifono-falla"));
    servidor.responder(200, csvDeHoja());
    auto* medicion = piezaDeHoja<EqSegmento>(*hoja, QStringLiteral("medicion"));
    ASSERT_NE(medicion, nullptr);
    const auto antes = servidor.cuantos();
    // The first option is already the chosen one, so this click changes nothing but asks again,
    // which is the way out of a failure.
    QTest::mouseClick(medicion->segmento(0), Qt::LeftButton);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return hoja->estadoDeAudifonos().medicion.has_value(); }, 20s));
    EXPECT_EQ(servidor.cuantos(), antes + 1);
    rehecha();
    EXPECT_TRUE(piezaDeHoja<EqBoton>(*hoja, QStringLiteral("guardarYUsar"))->isEnabled());
    EXPECT_NE(piezaDeHoja<QLabel>(*hoja, QStringLiteral("lectura")), nullptr);
    // Picking another clears the chart and the readout and disables saving until it arrives.
    servidor.responder(200, csvDeHoja(), 60s);
    const auto tercera = servidor.cuantos();
    // The control is looked up again because the page was rebuilt when the measurement arrived;
    // the pointer from above belongs to the old page.
    QTest::mouseClick(piezaDeHoja<EqSegmento>(*hoja, QStringLiteral("medicion"))->segmento(2), Qt::LeftButton);
    rehecha();
    // The choice and its note change at once, before the answer. Only what depends on the numbers
    // waits for it.
    EXPECT_EQ(hoja->estadoDeAudifonos().medicionElegida, 2);
    EXPECT_EQ(piezaDeHoja<QLabel>(*hoja, QStringLiteral("lectura")), nullptr);
    EXPECT_FALSE(piezaDeHoja<EqBoton>(*hoja, QStringLiteral("guardarYUsar"))->isEnabled());
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("nota:Medición")), "Rig X · no es el de la industria");
    ASSERT_TRUE(pruebas::esperarEventos([&] { return servidor.cuantos() == tercera + 1; }, 20s));
    servidor.soltar();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return hoja->estadoDeAudifonos().medicion.has_value(); }, 20s));
    // Back, "Cancelar" and the header's close button.
    rehecha();
    piezaDeHoja<EqBoton>(*hoja, QStringLiteral("cancelar"))->click();
    rehecha();
    EXPECT_FALSE(hoja->estadoDeAudifonos().familiaAbierta);
    EXPECT_NE(piezaDeHoja<QLineEdit>(*hoja, QStringLiteral("busqueda")), nullptr);
    hoja->abrir(zeta);
    rehecha();
    QTest::mouseClick(piezaDeHoja<QWidget>(*hoja, QStringLiteral("volver")), Qt::LeftButton);
    rehecha();
    EXPECT_FALSE(hoja->estadoDeAudifonos().familiaAbierta);
    hoja->abrir(zeta);
    rehecha();
    QTest::mouseClick(piezaDeHoja<QWidget>(*hoja, QStringLiteral("cerrarHoja")), Qt::LeftButton);
    EXPECT_EQ(cerrados, 1);
    // The cross reports the closing and leaves the state alone. The sheet is still here, on the
    // detail, because the fixture's callback only counts.
    EXPECT_TRUE(hoja->estadoDeAudifonos().familiaAbierta);
}

// Back, "Cancelar" and Escape leave the detail for the list as it was: the search typed and the
// row selected. None of them closes the sheet.
TEST_F(HojaDeAudifonos, VolverCancelarYEscapeDevuelvenLaListaComoEstaba) {
    cargarIndice();
    servidor.responder(200, csvDeHoja());
    // Each case is one way out of the detail; everything around it is the same, so the three are
    // held to the same result.
    struct Caso {
        const char* como;
        std::function<void(VistaDeHoja&)> salir;
    };
    const Caso casos[] = {
        {"volver", [](VistaDeHoja& h) { QTest::mouseClick(piezaDeHoja<QWidget>(h, QStringLiteral("volver")), Qt::LeftButton); }},
        {"Cancelar",
         [](VistaDeHoja& h) {
             auto* b = piezaDeHoja<EqBoton>(h, QStringLiteral("cancelar"));
             EXPECT_EQ(b->campos().titulo, "Cancelar");
             QTest::mouseClick(b, Qt::LeftButton);
         }},
        {"Escape", [](VistaDeHoja& h) { QTest::keyClick(&h, Qt::Key_Escape); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        auto hoja = abrirHoja();
        buscar(*hoja, QStringLiteral("lambda"));
        // Two presses choose the third row. A way back that put the selection on the first row
        // would go unnoticed if that one had been opened.
        tecla(*hoja, Qt::Key_Down);
        tecla(*hoja, Qt::Key_Down);
        const QStringList filas = filasDeHoja(*hoja);
        ASSERT_EQ(filas.size(), 5);
        tecla(*hoja, Qt::Key_Return);
        ASSERT_TRUE(hoja->estadoDeAudifonos().familiaAbierta);
        // Return must open the row that was selected, which links the index in the state with the
        // order of the rows on screen.
        EXPECT_EQ(QStringLiteral("familia:") + QString::fromStdString(hoja->estadoDeAudifonos().familiaAbierta->nombre),
                  filas[2]);
        rehecha();
        ASSERT_NE(piezaDeHoja<QWidget>(*hoja, QStringLiteral("volver")), nullptr);
        c.salir(*hoja);
        rehecha();
        EXPECT_FALSE(hoja->estadoDeAudifonos().familiaAbierta);
        EXPECT_EQ(hoja->estadoDeAudifonos().busqueda, "lambda");
        EXPECT_EQ(hoja->estadoDeAudifonos().seleccion, 2);
        const auto* campo = piezaDeHoja<QLineEdit>(*hoja, QStringLiteral("busqueda"));
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(campo->text(), "lambda");
        // The list is built again on the way back, so its rows are compared by name with those
        // seen before, and the accent is looked for on the new row.
        EXPECT_EQ(filasDeHoja(*hoja), filas);
        const auto* elegida = piezaDeHoja<QWidget>(*hoja, filas[2]);
        ASSERT_NE(elegida, nullptr);
        EXPECT_NE(elegida->findChild<QWidget*>(QStringLiteral("tileAcentuado")), nullptr);
        // The counter isn't reset between cases, so this also covers the ones before.
        EXPECT_EQ(cerrados, 0);
    }
}

// The header's cross closes the whole sheet from the list and from the detail alike; from the
// detail it does not merely go back.
TEST_F(HojaDeAudifonos, LaCruzDeLaCabeceraCierraLaHojaDesdeLasDosPaginas) {
    cargarIndice();
    servidor.responder(200, csvDeHoja());
    for (const bool enElDetalle : {false, true}) {
        SCOPED_TRACE(enElDetalle);
        // The counter belongs to the fixture and goes on from the pass before, so it starts again
        // here.
        cerrados = 0;
        auto hoja = abrirHoja();
        buscar(*hoja, QStringLiteral("zeta"));
        if (enElDetalle) {
            // Typing left the selection on the first row, so Return alone opens it.
            tecla(*hoja, Qt::Key_Return);
            ASSERT_TRUE(hoja->estadoDeAudifonos().familiaAbierta);
            rehecha();
            ASSERT_NE(piezaDeHoja<QWidget>(*hoja, QStringLiteral("volver")), nullptr);
        }
        auto* cruz = piezaDeHoja<QWidget>(*hoja, QStringLiteral("cerrarHoja"));
        ASSERT_NE(cruz, nullptr);
        EXPECT_EQ(cruz->size(), QSize(24, 24));
        QTest::mouseClick(cruz, Qt::LeftButton);
        EXPECT_EQ(cerrados, 1);
        EXPECT_EQ(confirmados, 0);
        // The family stays open in the detail pass: the cross closed the sheet without first going
        // back to the list.
        EXPECT_EQ(hoja->estadoDeAudifonos().familiaAbierta.has_value(), enElDetalle);
    }
}

TEST_F(HojaDeAudifonos, UnaSolaMedicionYUnIndiceFueraDeRango) {
    auto hoja = abrirHoja(Hoja::Cual::de(T::buscarAudifonos), false);
    // This sample family has a single measurement, so the control has one option and asking for a
    // second gives null.
    hoja->abrir(VistaDeHoja::muestra()[3]);
    rehecha();
    const auto* una = piezaDeHoja<EqSegmento>(*hoja, QStringLiteral("medicion"));
    EXPECT_NE(una->segmento(0), nullptr);
    EXPECT_EQ(una->segmento(1), nullptr);
    hoja->abrir(VistaDeHoja::muestra()[2]);
    rehecha();
    // Only a damaged store gets past the end; the page shows the last one.
    const_cast<VistaDeHoja::EstadoDeAudifonos&>(hoja->estadoDeAudifonos()).medicionElegida = 9;
    // Called to have the page made again with the index just forced. The family has two
    // measurements, so 9 must end on the last, index 1, and not read beyond the list.
    hoja->fijarDetalleDeMuestra(false);
    EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("medidoPor")), "over-ear · medido por L. Prado en Bruel & Kjaer 5128");
}

TEST_F(HojaDeAudifonos, GuardarYUsar) {
    cargarIndice();
    servidor.responder(200, csvDeHoja());
    const Familia zeta = *base.familia("Zeta One");
    // Both passes save the same model into the same store, so the second one also checks saving
    // over what the first left.
    for (const bool alConectar : {true, false}) {
        SCOPED_TRACE(alConectar);
        auto hoja = abrirHoja();
        hoja->abrir(zeta);
        ASSERT_TRUE(pruebas::esperarEventos([&] { return hoja->estadoDeAudifonos().medicion.has_value(); }, 20s));
        rehecha();
        // The pieces are looked up one by one, with the events run in between, because each choice
        // rebuilds the page.
        QTest::mouseClick(piezaDeHoja<EqSegmento>(*hoja, QStringLiteral("objetivo"))->segmento(2), Qt::LeftButton);
        rehecha();
        QTest::mouseClick(piezaDeHoja<EqSegmento>(*hoja, QStringLiteral("intensidad"))->segmento(2), Qt::LeftButton);
        rehecha();
        // The switch comes up on in both passes, since the first one saves it on. One click is
        // therefore enough to turn it off in the second.
        if (!alConectar) piezaDeHoja<QAbstractButton>(*hoja, QStringLiteral("alConectar"))->click();
        EXPECT_EQ(hoja->estadoDeAudifonos().alConectar, alConectar);
        // Worked out with the same function the page uses, for target 2 and strength 2, from the
        // measurement on screen. That function is checked against the formula in a test of its
        // own.
        const auto esperada = VistaDeHoja::previa(*hoja->estadoDeAudifonos().medicion, 2, 2);
        piezaDeHoja<EqBoton>(*hoja, QStringLiteral("guardarYUsar"))->click();
        // Still one curve after the second pass: saving a model again replaces its curve instead
        // of adding another.
        ASSERT_EQ(almacen->audifonos().size(), 1U);
        const auto curva = almacen->audifonos()[0];
        EXPECT_EQ(curva.modelo, "Zeta One");
        EXPECT_EQ(curva.fuente, zeta.mediciones[0].fuente);
        EXPECT_EQ(curva.ganancias, esperada.ganancias);
        EXPECT_EQ(curva.preamp, VistaDeHoja::preampPara(esperada.ganancias));
        const auto preset = almacen->preset(curva);
        ASSERT_TRUE(preset);
        EXPECT_EQ(preset->aparato, "Zeta One");
        EXPECT_EQ(preset->fuente, zeta.mediciones[0].fuente);
        EXPECT_EQ(preset->objetivo, 2);
        // Option 2 is a strength of 0.4, stored as 40 per cent. It is the number that opens as
        // option 2 again when the model is opened with its saved choices.
        EXPECT_EQ(preset->intensidad, 40);
        EXPECT_EQ(preset->automatico, alConectar);
        const auto b = almacen->base(std::nullopt, "Zeta One");
        EXPECT_EQ(b.modo, Almacen::BaseDeSalida::Modo::preset);
        EXPECT_EQ(b.activa, alConectar);
        // The preset goes on at once in both passes. The switch only decides whether it also comes
        // on by itself for this model later.
        EXPECT_EQ(facade->perfil().id(), preset->id.texto());
    }
    EXPECT_EQ(confirmados, 2);
}

// ---- The saved curve ----------------------------------------------------------------------------

TEST_F(HojaDeAudifonos, CurvaGuardada) {
    auto curva = guardada("Modelo X", -2.8);
    auto cero = guardada("Modelo Y", -0.0);
    almacen->fijarAudifonos({curva, cero});
    // The sign of minus zero has to survive the store, or the "-0.0 dB" expected below could not
    // come out.
    ASSERT_TRUE(std::signbit(almacen->audifonos()[1].preamp));
    {
        auto hoja = abrirHoja(Hoja::Cual::curvaDeAudifono(curva.id));
        EXPECT_EQ(hoja->width(), 520);
        EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("titulo")), "Modelo X");
        EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("mensaje")),
                  "Curva del modelo · medida por S · base pública AutoEq");
        EXPECT_EQ(piezaDeHoja<QWidget>(*hoja, QStringLiteral("preamp"))->accessibleName(), "Preamp sugerido: -2.8 dB");
        EXPECT_EQ(piezaDeHoja<QWidget>(*hoja, QStringLiteral("curva"))->height(), 150);
        EXPECT_EQ(piezaDeHoja<EqBoton>(*hoja, QStringLiteral("cerrar"))->campos().titulo, "Cerrar");
        pruebas::retratar(*hoja, QStringLiteral("hoja-curva-guardada"));
        piezaDeHoja<EqBoton>(*hoja, QStringLiteral("confirmar"))->click();
        // There is no preset for the model yet, so the profile put on is the curve itself, known
        // by its own id with a prefix.
        EXPECT_EQ(facade->perfil().id(), "audifono:" + curva.id.texto());
    }
    // The sheet is a temporary that lives to the end of the whole expression, long enough to read
    // the name from its child.
    EXPECT_EQ(piezaDeHoja<QWidget>(*abrirHoja(Hoja::Cual::curvaDeAudifono(cero.id)), QStringLiteral("preamp"))
                  ->accessibleName(),
              "Preamp sugerido: -0.0 dB");
    // With its preset, that preset goes on.
    Almacen::Preset p;
    p.nombre = "Modelo X";
    p.ganancias = curva.ganancias;
    p.aparato = "Modelo X";
    p.fuente = "S";
    // Stored with the curve's model as its device, so that the sheet finds it. The same button on
    // the same curve now puts on the preset and not the curve.
    almacen->fijarPresets({p});
    abrirHoja(Hoja::Cual::curvaDeAudifono(curva.id))->findChild<EqBoton*>(QStringLiteral("confirmar"))->click();
    EXPECT_EQ(facade->perfil().id(), p.id.texto());
    // A missing curve, and no controller: the sample, and "Usar ahora" only closes.
    facade->elegir(Perfil::musica());
    for (const bool conControlador : {true, false}) {
        // A new random id is not in the store, so this is how a curve that no longer exists looks
        // to the sheet.
        auto hoja = abrirHoja(Hoja::Cual::curvaDeAudifono(Uuid::aleatorio()), conControlador);
        EXPECT_EQ(textoDeHoja(*hoja, QStringLiteral("titulo")), "AirPods Pro 2");
        EXPECT_EQ(piezaDeHoja<QWidget>(*hoja, QStringLiteral("preamp"))->accessibleName(), "Preamp sugerido: 0.0 dB");
        if (!conControlador) pruebas::retratar(*hoja, QStringLiteral("hoja-curva-guardada-muestra"));
        piezaDeHoja<EqBoton>(*hoja, QStringLiteral("confirmar"))->click();
    }
    EXPECT_EQ(facade->perfil().id(), Perfil::musica().id());
    // One from the first sheet, one from the preset and two from the loop: the button reports a
    // confirmation even when it had no curve to put on.
    EXPECT_EQ(confirmados, 4);
}

}  // namespace
}  // namespace zunar
