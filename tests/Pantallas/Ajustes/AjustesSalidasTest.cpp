// The Outputs page: order, how each output is equalized, search, forgetting, the volume keys.
#include "Negocio/TeclasDeVolumen.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/FuenteDeTeclasDePrueba.h"
#include "apoyo/PaginaDeAjustesConSistema.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QImage>
#include <QLineEdit>

namespace zunar {
namespace {

using S = VentanaAjustes::Seccion;
using V = VistaDeAjustes;
using Fecha = Almacen::Fecha;

// Checks the settings page that lists the outputs, from what its rows say down to the ink they are
// drawn in. Each test fills the store (`almacen`) with known outputs, and some also tell `facade`
// which ones are connected and which is in use. `abrir` then builds the page, and its widgets are
// found by object name and read mostly through their accessible names. Rows come from the store,
// while `facade` decides which count as connected or active. The open page follows changes to
// both, so the tests call `filas()` again after a change.
class PaginaDeSalidas : public pruebas::PaginaConSistema {
protected:
    static Almacen::SalidaConocida conocida(const char* uid, const char* nombre, Fecha vista) {
        Almacen::SalidaConocida s;
        s.uid = uid;
        s.nombre = nombre;
        s.clase = "USB";
        s.icono = "headphones";
        s.ultimaVez = vista;
        return s;
    }
    // An empty `medido` still makes a curve, only one without a date; having no curve at all is
    // expressed by leaving the uid out of the map.
    static Almacen::CurvaDeAparato curva(const char* uid, std::optional<Fecha> medido) {
        Almacen::CurvaDeAparato c;
        c.uid = uid;
        c.ganancias = std::vector<double>(32, 1.0);
        c.medido = medido;
        return c;
    }
    // "a" and "b" are given the very same moment, 60 seconds ago, and "c" a later one, 1 second
    // ago. The page puts the latest first, so "c" leads although it is stored last, and the tie
    // between the other two is tested as well.
    void tresSalidas() {
        const Fecha ahora = Fecha::ahora();
        almacen->fijarSalidasConocidas({conocida("a", "Altavoces integrados", ahora.mas(-60)),
                                        conocida("b", "Audífonos USB", ahora.mas(-60)),
                                        conocida("c", "Monitor HDMI", ahora.mas(-1))});
    }
    std::vector<std::string> nombres(const std::vector<V::SalidaVista>& v) const {
        std::vector<std::string> r;
        for (const auto& s : v) r.push_back(s.nombre);
        return r;
    }
    std::vector<QWidget*> filas() const { return pruebas::llamados(vista->pagina(), QStringLiteral("filaDeSalida")); }
};

TEST_F(PaginaDeSalidas, OrdenYComoSeEcualiza) {
    tresSalidas();
    abrir(S::salidas);
    EXPECT_EQ(nombres(vista->salidasVistas()),
              (std::vector<std::string>{"Monitor HDMI", "Altavoces integrados", "Audífonos USB"}));

    // The base curve carries no uid: it is tied to an output by `modelo` being equal to the
    // output's name. Its gains are all zero and the page still says "Curva de la base", so having
    // the entry is what counts.
    Almacen::Audifono base;
    base.modelo = "Audífonos USB";
    base.ganancias = std::vector<double>(32, 0.0);
    almacen->fijarAudifonos({base});
    const Fecha hoy = Fecha::ahora();
    struct Caso {
        const char* nombre;
        // The inner optional is the date: when it is empty there is a curve, but it reads "sin
        // fecha".
        std::optional<std::optional<Fecha>> medido;  // none: no curve
        const char* salida;
        const char* como;
    };
    // The cases fix the precedence: a curve measured for the uid wins over a base curve of the
    // same name, and with neither the output is "Plano". Dates are offsets in seconds, so -3 *
    // 86400 is 259200 seconds back and reads "hace 3 días".
    const Caso casos[] = {
        {"hoy", std::optional<Fecha>(hoy), "Monitor HDMI", "Autoajuste · hoy"},
        {"hace 3 días", std::optional<Fecha>(hoy.mas(-3 * 86400)), "Monitor HDMI", "Autoajuste · hace 3 días"},
        {"sin fecha", std::optional<Fecha>(), "Monitor HDMI", "Autoajuste · sin fecha"},
        {"con base", std::nullopt, "Audífonos USB", "Curva de la base"},
        {"curva y base", std::optional<Fecha>(hoy), "Audífonos USB", "Autoajuste · hoy"},
        {"nada", std::nullopt, "Monitor HDMI", "Plano"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new map for each case, stored even when empty, so that the curve of one case does not
        // reach the next.
        Almacen::CurvasPorUid curvas;
        const char* uid = std::string(c.salida) == "Monitor HDMI" ? "c" : "b";
        if (c.medido) curvas[uid] = curva(uid, *c.medido);
        almacen->fijarCurvasPorAparato(curvas);
        EXPECT_EQ(V::comoSeEcualiza(*almacen, uid, c.salida), QString::fromUtf8(c.como));
    }
}

TEST_F(PaginaDeSalidas, BusquedaRotuloYPie) {
    tresSalidas();
    // Only "a" is connected, so of the three known outputs two are left for the footer: "2 sin
    // conectar".
    facade->fijarListaDeSalidas({{1, "Altavoces integrados", "", Icono::spk, "a", false}});
    facade->fijarSalida("Altavoces integrados");
    Retratos::fijarEnCurso(true);
    V& v = abrir(S::salidas);
    const auto todas = v.salidasVistas();
    struct Caso {
        const char* busqueda;
        std::vector<std::string> quedan;
    };
    // The search text is trimmed and matched anywhere in the name: "\tHDMI " finds the monitor and
    // a blank text keeps every row, in order. Accents do count, so "audifonos" does not find
    // "Audífonos USB".
    const Caso casos[] = {{"  ", {"Monitor HDMI", "Altavoces integrados", "Audífonos USB"}},
                          {"USB", {"Audífonos USB"}},
                          {"audifonos", {}},
                          {"integr", {"Altavoces integrados"}},
                          {"\tHDMI ", {"Monitor HDMI"}}};
    for (const auto& c : casos)
        EXPECT_EQ(nombres(V::filtrarSalidas(todas, QString::fromUtf8(c.busqueda))), c.quedan) << c.busqueda;
    // The text for an empty list depends on the search: blanks alone count as no search, so they
    // give the text for outputs never seen.
    EXPECT_EQ(V::textoSinSalidas(QStringLiteral("x")), QStringLiteral("Nada con ese nombre."));
    EXPECT_EQ(V::textoSinSalidas(QStringLiteral("  ")), QStringLiteral("Todavía no se ha visto ninguna salida."));

    EXPECT_EQ(en("rotuloDeSalidas")->accessibleName(), QStringLiteral("CONOCIDAS"));
    EXPECT_EQ(en("pieDeSalidas")->accessibleName(), QStringLiteral("2 sin conectar · se agregan solas al conectarlas"));
    EXPECT_EQ(en("detalleDelEncabezado")->accessibleName(),
              QStringLiteral("3 que ha visto este equipo. Olvidar una borra su medición y su curva."));
    ASSERT_EQ(filas().size(), 3u);
    pruebas::retratar(v, QStringLiteral("ajustes-salidas"));

    // Typing narrows the rows; the counts still count them all.
    auto* campo = static_cast<EqCampo*>(en("buscarSalida"));
    // Typed in lower case against "Audífonos USB", so this also checks that case is ignored. The
    // rows are counted right after the keys, with no wait: filtering happens while typing.
    QTest::keyClicks(campo->editor(), QStringLiteral("usb"));
    ASSERT_EQ(filas().size(), 1u);
    EXPECT_EQ(filas()[0]->accessibleName(), QStringLiteral("Audífonos USB"));
    EXPECT_EQ(en("pieDeSalidas")->accessibleName(), QStringLiteral("2 sin conectar · se agregan solas al conectarlas"));
    pruebas::retratar(v, QStringLiteral("ajustes-salidas-busqueda"));
    campo->editor()->clear();

    // All connected; two devices of one name, one in use: both active, neither can be forgotten.
    facade->fijarListaDeSalidas({{1, "Altavoces integrados", "", Icono::spk, "a", false},
                                 {2, "Audífonos USB", "", Icono::spk, "b", false},
                                 {3, "Monitor HDMI", "", Icono::spk, "c", false},
                                 {4, "Monitor HDMI", "", Icono::spk, "c2", false}});
    // A fourth known output with a uid of its own and the name of "c". The output in use is set by
    // name, which is why both rows end up active.
    almacen->conocer("c2", "Monitor HDMI", "HDMI", "display");
    facade->fijarSalida("Monitor HDMI");
    EXPECT_EQ(en("rotuloDeSalidas")->accessibleName(), QStringLiteral("TODAS CONECTADAS"));
    EXPECT_EQ(en("pieDeSalidas")->accessibleName(), QStringLiteral("Las nuevas se agregan solas al conectarlas."));
    int activas = 0;
    for (QWidget* f : filas()) {
        const bool activa = !pruebas::llamados(f, QStringLiteral("salidaActiva")).empty();
        const bool olvidable = !pruebas::llamados(f, QStringLiteral("olvidarSalida")).empty();
        // A row carries exactly one of the two: the active mark or the button to forget it.
        EXPECT_NE(activa, olvidable) << f->accessibleName().toStdString();
        EXPECT_EQ(activa, f->accessibleName() == QStringLiteral("Monitor HDMI"));
        activas += activa ? 1 : 0;
    }
    // The loop alone would also pass with one of the two rows missing, or with no rows at all.
    EXPECT_EQ(activas, 2);

    // Four outputs are still connected here, yet the page turns empty, because its rows come from
    // the known outputs in the store. The search was cleared above, so the text is the one for a
    // blank search.
    almacen->fijarSalidasConocidas({});
    EXPECT_EQ(en("sinSalidas")->accessibleName(), QStringLiteral("Todavía no se ha visto ninguna salida."));
    pruebas::retratar(v, QStringLiteral("ajustes-salidas-vacia"));
    Retratos::fijarEnCurso(false);
}

TEST_F(PaginaDeSalidas, OlvidarBorraLaCurvaYLaEntradaYNadaMas) {
    tresSalidas();
    Almacen::CurvasPorUid curvas;
    curvas["c"] = curva("c", Fecha::ahora());
    almacen->fijarCurvasPorAparato(curvas);
    Almacen::Audifono base;
    // Named like the output about to be forgotten, so that a forget that also cleared by name
    // would be noticed.
    base.modelo = "Monitor HDMI";
    almacen->fijarAudifonos({base});
    // Another output has to be in use, since an active row has no button to forget it.
    facade->fijarSalida("Altavoces integrados");
    abrir(S::salidas);
    std::vector<Almacen::Propiedad> cambios;
    QObject::connect(almacen.get(), &Almacen::cambio, vista.get(), [&](Almacen::Propiedad p) { cambios.push_back(p); });
    QWidget* hdmi = filas()[0];
    ASSERT_EQ(hdmi->accessibleName(), QStringLiteral("Monitor HDMI"));
    QTest::mouseClick(pruebas::llamados(hdmi, QStringLiteral("olvidarSalida"))[0], Qt::LeftButton);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return filas().size() == 2; }));
    // The curve goes first and the entry second, each with one notice. A change to the saved
    // headphones would show up here as a third.
    EXPECT_EQ(cambios, (std::vector<Almacen::Propiedad>{Almacen::Propiedad::curvasPorAparato,
                                                        Almacen::Propiedad::salidasConocidas}));
    EXPECT_TRUE(almacen->curvasPorAparato().empty());
    EXPECT_EQ(almacen->audifonos().size(), 1u);
    // Seen again: it comes back with the saved headphone curve only.
    almacen->conocer("c", "Monitor HDMI", "HDMI", "display");
    EXPECT_EQ(V::comoSeEcualiza(*almacen, "c", "Monitor HDMI"), QStringLiteral("Curva de la base"));
}

TEST_F(PaginaDeSalidas, LasTeclasDeVolumenEnUnaSalidaDeNivelFijo) {
    abrir(S::salidas);
    EXPECT_EQ(detalle("Devolverlas donde Linux las apaga"),
              QStringLiteral("En esta salida funcionan solas: Zunar no se mete."));
    auto m = mundoBasico();
    // A device with neither volume elements nor volumes is what the page describes as reporting a
    // fixed level. The changed world has to be installed before `arrancar`, so that the system
    // starts with it.
    m.aparatos[0].elementosDeVolumen.clear();
    m.aparatos[0].volumenes.clear();
    reinstalar(m);
    arrancar();
    // Declared before `volumen`, so it is destroyed after it.
    pruebas::FuenteDeTeclasDePrueba teclas;
    TeclasDeVolumen volumen(facade.get());
    int revisiones = 0;
    // Stands in for the wiring between the facade and the keys: when the hook runs, `volumen`
    // looks again at whether it should take them. The counter shows how often that happens.
    facade->alCambiarDeSalida = [&] {
        ++revisiones;
        volumen.revisar();
    };
    almacen->fijarTeclasDeVolumen(false);
    volumen.revisar();
    ASSERT_FALSE(teclas.volumenTomado);
    abrir(S::salidas);
    EXPECT_EQ(detalle("Devolverlas donde Linux las apaga"),
              QStringLiteral("Esta salida reporta nivel fijo. Con esto, las teclas mueven el volumen de Zunar."));
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDeTeclasDeVolumen")), Qt::LeftButton);
    EXPECT_TRUE(almacen->teclasDeVolumen());
    // Exactly one: the click ran the hook, while writing the setting and opening the page before
    // it did not.
    EXPECT_EQ(revisiones, 1);
    EXPECT_TRUE(teclas.volumenTomado);
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDeTeclasDeVolumen")), Qt::LeftButton);
    EXPECT_FALSE(teclas.volumenTomado);
    EXPECT_EQ(revisiones, 2);
}


// The ink a piece draws: its most opaque pixel over a clear background, unpremultiplied.
QColor tinta(QWidget* w) {
    // Format_ARGB32 is not premultiplied, so a half transparent pixel keeps its full colour values
    // and can be compared with a token directly.
    QImage i(w->size(), QImage::Format_ARGB32);
    i.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground: the widget's background is left out, otherwise an
    // opaque background pixel could win over the ink.
    w->render(&i, QPoint(), QRegion(), QWidget::DrawChildren);
    QColor mas(0, 0, 0, 0);
    // Among pixels of equal alpha the first one found stays, row by row. A widget that draws
    // nothing gives transparent black, whose alpha of 0 also fails the `trazo` comparison.
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            if (i.pixelColor(x, y).alpha() > mas.alpha()) mas = i.pixelColor(x, y);
    return mas;
}
// Thin strokes never cover a whole pixel: for them (`trazo`) the alpha is not compared.
bool mismaTinta(QColor a, QColor b, bool trazo = false) {
    // Each channel may be off by up to 8: 100 against 108 is the same ink, 109 is not. With
    // `trazo` only the alpha of `a` is looked at, and it must be 128 or more, so the measured ink
    // goes first and the token second.
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
           std::abs(a.blue() - b.blue()) <= 8 && (trazo ? a.alpha() >= 128 : std::abs(a.alpha() - b.alpha()) <= 8);
}

TEST_F(PaginaDeSalidas, UnaSalidaSinConectarSeEscribeEnTexto2YTexto3) {
    tresSalidas();
    facade->fijarListaDeSalidas({{1, "Altavoces integrados", "", Icono::spk, "a", false}});
    facade->fijarSalida("Altavoces integrados");
    abrir(S::salidas);
    ASSERT_EQ(filas().size(), 3u);
    for (QWidget* f : filas()) {
        SCOPED_TRACE(f->accessibleName().toStdString());
        const bool conectada = f->accessibleName() == QStringLiteral("Altavoces integrados");
        QWidget* nombre = pruebas::llamados(f, QStringLiteral("nombreDeSalida"))[0];
        // The icon: the row's first piece, 14 square.
        QWidget* icono = nullptr;
        for (QWidget* w : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (icono == nullptr && w->size() == QSize(14, 14)) icono = w;
        ASSERT_NE(icono, nullptr);
        // An output that is not connected goes one step down in both pieces: the name from `texto`
        // to `texto2`, the icon from `texto2` to `texto3`. The tokens are resolved for the row
        // itself, as their colour depends on the widget's look.
        const QColor letra = (conectada ? Fichas::texto : Fichas::texto2).en(f);
        const QColor dibujo = (conectada ? Fichas::texto2 : Fichas::texto3).en(f);
        EXPECT_TRUE(mismaTinta(tinta(nombre), letra)) << tinta(nombre).name(QColor::HexArgb).toStdString() << " "
                                                      << letra.name(QColor::HexArgb).toStdString();
        EXPECT_TRUE(mismaTinta(tinta(icono), dibujo, true)) << tinta(icono).name(QColor::HexArgb).toStdString() << " "
                                                      << dibujo.name(QColor::HexArgb).toStdString();
    }
    // The two tokens are told apart by the ink.
    EXPECT_FALSE(mismaTinta(Fichas::texto.en(vista.get()), Fichas::texto2.en(vista.get())));
    // Compared without `trazo`, so tokens that differ in alpha alone also count as different.
    EXPECT_FALSE(mismaTinta(Fichas::texto2.en(vista.get()), Fichas::texto3.en(vista.get())));
}

}  // namespace
}  // namespace zunar
