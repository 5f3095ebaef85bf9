// The screen portraits: the switches, the sample controllers, the gallery, the widget mock, and the
// built program writing every portrait.
#include "Herramientas/Retratos.h"
#include "Herramientas/Widget.h"
#include "Negocio/Almacen/Almacen.h"
#include "Pantallas/Comun/Ficha.h"
#include "Pantallas/Dialogos/VistaDeDialogo.h"
#include "Pantallas/Herramientas/Historia.h"
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"
#include "Pantallas/Herramientas/VistaDeAnalisis.h"
#include "Pantallas/Herramientas/VistaDeGrabacion.h"
#include "Pantallas/Herramientas/VistaDeSonoridad.h"
#include "Pantallas/Comun/ServiciosDelPrograma.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "Plataforma/Audio/SistemaDeAudio.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqPerilla.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/LineaCortada.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "apoyo/Esperas.h"
#include "apoyo/Retrato.h"
#include "apoyo/RutasDePrueba.h"
#include "apoyo/ServidorX.h"

namespace zunar {
namespace {

namespace fs = std::filesystem;

TEST(Retratos, ElPedidoSeLeeDeLosArgumentos) {
    // In each row: the arguments, the folder expected (none when nothing was asked for) and
    // whether the pictures are light. A relative folder comes back absolute, resolved against the
    // current folder.
    const struct {
        std::vector<std::string> argumentos;
        std::optional<std::string> carpeta;
        bool claro;
    } casos[] = {
        {{"Zunar"}, std::nullopt, false},
        {{"Zunar", "--retratos"}, std::nullopt, false},
        {{"Zunar", "--claro", "--retratos"}, std::nullopt, false},
        {{"Zunar", "--retratos", "/tmp/r"}, "/tmp/r", false},
        {{"Zunar", "--claro", "--retratos", "/tmp/r"}, "/tmp/r", true},
        {{"Zunar", "--retratos", "/tmp/r", "--claro"}, "/tmp/r", true},
        // The next argument is the folder whatever it is; the first switch counts.
        {{"Zunar", "--retratos", "--claro"}, (fs::current_path() / "--claro").string(), true},
        {{"Zunar", "--retratos", "/a", "--retratos", "/b"}, "/a", false},
        {{"Zunar", "--RETRATOS", "/a"}, std::nullopt, false},
        {{"Zunar", "--retratos", "r"}, (fs::current_path() / "r").string(), false},
    };
    for (const auto& c : casos) {
        const auto p = Retratos::pedido(c.argumentos);
        ASSERT_EQ(p.has_value(), c.carpeta.has_value()) << c.argumentos.back();
        // Without a folder there is no request to look into, so claro is not compared for those
        // rows.
        if (!p) continue;
        EXPECT_EQ(p->carpeta.string(), *c.carpeta);
        EXPECT_EQ(p->claro, c.claro) << c.argumentos.back();
    }
}

// The members are built in the order written and destroyed in reverse. The store works on baul and
// apariencia, and baul on a file inside carpeta, so the order must hold: the folder goes last,
// after what uses it. Each test gets its own folder and store.
class RetratosConAlmacen : public ::testing::Test {
protected:
    // The flag is static and would carry over to the next test. TearDown also runs when an ASSERT
    // has cut the test short.
    void TearDown() override { Retratos::fijarEnCurso(false); }
    QTemporaryDir carpeta;
    Preferencias baul{fs::path(carpeta.path().toStdString()) / "p.json"};
    Apariencia apariencia;
    Almacen almacen{baul, apariencia};
};

TEST_F(RetratosConAlmacen, ElEspectroSembradoCon11) {
    const auto filas = Retratos::espectroDeMuestra();
    ASSERT_EQ(filas.size(), 9U);
    for (const auto& f : filas) {
        ASSERT_EQ(f.size(), 32U);
        for (double v : f) EXPECT_TRUE(v >= 0 && v <= 1);
    }
    // First value by hand: state 1032213998, u = 0.240330; 0.62·e^(−0.648) + 0.46·e^(−2.778) − 0.0571.
    EXPECT_NEAR(filas[0][0], 0.2958, 0.0005);
    // Each row sits 0.02 lower than the one before, noise aside: the means fall.
    double primera = 0;
    double ultima = 0;
    // Dividing each value by 32 as it is added leaves the mean of the row in the sum. From row 0
    // to row 8 the expected fall is 8 × 0.02 = 0.16, and the check asks for half of that, which
    // leaves room for the noise.
    for (int c = 0; c < 32; ++c) primera += filas[0][c] / 32, ultima += filas[8][c] / 32;
    EXPECT_LT(ultima, primera - 0.08);
    EXPECT_EQ(Retratos::conEspectro(almacen)->espectro(), filas);
}

TEST_F(RetratosConAlmacen, PorCanalEditaElGrupoIzquierdo) {
    const auto f = Retratos::porCanal(almacen);
    EXPECT_EQ(f->grupoEnEdicion(), GrupoDeCanales::izquierdo);
    EXPECT_EQ(f->repartoDeCanales().porCanal,
              (std::vector<std::optional<GrupoDeCanales>>{GrupoDeCanales::izquierdo, GrupoDeCanales::derecho}));
    EXPECT_FALSE(f->repartoDeCanales().medido);
    EXPECT_EQ(f->fuente(GrupoDeCanales::derecho), FuenteDeGrupo::perfil(Perfil::pelicula().id()));
    const std::vector<double> izquierda = f->fuente(GrupoDeCanales::izquierdo).ganancias();
    const std::vector<double>& base = f->ganancias();
    ASSERT_EQ(izquierda.size(), 32U);
    // Bands 9 to 21, both included, sit 2.6 below the base curve and the others equal it: band 8
    // is unchanged, band 9 is the first one lowered and band 22 is back on the base.
    for (std::size_t i = 0; i < 32; ++i)
        EXPECT_NEAR(izquierda[i], base[i] - ((i >= 9 && i <= 21) ? 2.6 : 0.0), 1e-9) << i;
}

// A portrait built and rendered (dark) as the mode does it; the picture is kept beside the tests'.
struct RetratoHecho {
    // Kept together with the picture, so that a test can read the widgets and then look for them
    // in the pixels. The piece owns the view, which lives as long as this struct.
    Retratos::Pieza pieza;
    QImage imagen;
};
std::optional<RetratoHecho> hacerRetrato(const QString& nombre, Almacen& almacen) {
    auto pieza = Retratos::construir(nombre, almacen);
    // An unknown name gives no piece. This and a piece without a view both end here, before the
    // view is used.
    if (!pieza || !pieza->vista) return std::nullopt;
    QImage imagen = Retratos::retratar(*pieza->vista, Apariencia::Aspecto::oscuro, pieza->minimo);
    // QImage::save does not create folders, so the folder has to exist first.
    QDir().mkpath(pruebas::carpetaDeRetratos());
    imagen.save(pruebas::carpetaDeRetratos() + QStringLiteral("/retrato-") + nombre + QStringLiteral(".png"));
    // Moved out last, because the rendering above still uses the view through pieza.
    return RetratoHecho{std::move(*pieza), std::move(imagen)};
}

// The text a line of a tool panel shows, found by name (the n-th of that name).
QString mostrado(const QWidget& vista, const char* nombre, int n = 0) {
    // Several lines may share a name and are told apart by their order among the children. An n
    // past the last gives an empty string, which cannot equal the non-empty texts the tests
    // expect.
    const auto lineas = vista.findChildren<LineaDeHerramienta*>(QString::fromLatin1(nombre));
    return n < lineas.size() ? lineas[n]->mostrado() : QString();
}

// The sum of the differences in red, green and blue, from 0 to 765, with alpha left out. For (10,
// 20, 30) and (13, 16, 30) it is 3 + 4 + 0 = 7.
int distancia(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST_F(RetratosConAlmacen, GrabandoLeeSuDuracionSuTamanoY21Segmentos) {
    // On before the portrait is built, which is also the state Retratos::correr leaves behind.
    Retratos::fijarEnCurso(true);
    auto r = hacerRetrato(QStringLiteral("P7b-grabando"), almacen);
    ASSERT_TRUE(r);
    auto* vista = dynamic_cast<VistaDeGrabacion*>(r->pieza.vista.get());
    ASSERT_NE(vista, nullptr);
    // The picture has two pixels for each one of the view, so every position read from it below is
    // doubled.
    ASSERT_EQ(r->imagen.size(), vista->size() * 2);
    EXPECT_EQ(vista->modeloActual().titulo, QStringLiteral("Grabando"));
    EXPECT_EQ(mostrado(*vista, "duracion"), QStringLiteral("02:14"));
    EXPECT_EQ(mostrado(*vista, "tamano"), QStringLiteral("18 MB"));
    EXPECT_EQ(VistaDeGrabacion::encendidos(vista->nivelVivo()), 21);
    // Counted in the picture: the middle of each segment, nearer the accent than the unlit fill.
    const QWidget* medidor = vista->findChild<QWidget*>(QStringLiteral("medidor"));
    ASSERT_NE(medidor, nullptr);
    // The meter's corner in the coordinates of the view, since the picture is of the whole view
    // and not of the meter.
    const QPoint o = medidor->mapTo(vista, QPoint());
    // The colours of the scheme it was rendered in (the view has left the portrait's window).
    AspectoDeVentana::fijar(vista, Apariencia::Aspecto::oscuro);
    const QColor encendido = colorDe(Ficha::acento).en(medidor);
    const QColor apagado = colorDe(Ficha::control).en(medidor);
    int lit = 0;
    for (int i = 0; i < VistaDeGrabacion::kSegmentos; ++i) {
        // Segments start every 9 pixels, and 3 across by 7 down lands in the middle of one. For i
        // = 20 that is 180 + 3 = 183 from the meter's left edge, so 366 in the picture, plus twice
        // o.x().
        const QColor c = r->imagen.pixelColor(2 * (o.x() + i * 9 + 3), 2 * (o.y() + 7));
        // The nearer of the two colours decides, not an exact match, so a small difference in
        // shade does not change the count.
        const bool es = distancia(c, encendido) < distancia(c, apagado);
        // i counts from 0, so the lit ones must be the first 21 without a gap. A total of 21 alone
        // would also accept scattered segments.
        EXPECT_EQ(es, i < 21) << "segmento " << i + 1;
        lit += es ? 1 : 0;
    }
    EXPECT_EQ(lit, 21);
}

TEST_F(RetratosConAlmacen, SonoridadLeeLaLecturaDeMuestra) {
    Retratos::fijarEnCurso(true);
    auto r = hacerRetrato(QStringLiteral("P10-sonoridad"), almacen);
    ASSERT_TRUE(r);
    auto* vista = dynamic_cast<VistaDeSonoridad*>(r->pieza.vista.get());
    ASSERT_NE(vista, nullptr);
    // The big number and the badge are painted from the view's reading; the tiles are lines.
    const auto& m = vista->modeloActual();
    EXPECT_EQ(m.integrada, QStringLiteral("\u221214.2"));
    ASSERT_TRUE(m.insignia);
    EXPECT_EQ(m.insignia->texto, QStringLiteral("EN RANGO"));
    // Three lines go by the name "valor", so these checks fix their order as well as their texts.
    EXPECT_EQ(mostrado(*vista, "valor", 0), QStringLiteral("\u221211.8"));
    EXPECT_EQ(mostrado(*vista, "valor", 1), QStringLiteral("\u221213.4"));
    EXPECT_EQ(mostrado(*vista, "valor", 2), QStringLiteral("\u22120.8"));
    EXPECT_EQ(mostrado(*vista, "duracion"), QStringLiteral("02:14"));
}

// The spectrogram shows the seeded history: it varies across the picture, the same on every run.
TEST_F(RetratosConAlmacen, AnalisisMuestraElEspectrogramaSembrado) {
    Retratos::fijarEnCurso(true);
    // The portrait is built twice from nothing, and the cut of each run is kept to be compared
    // after the loop.
    QImage cortes[2];
    for (QImage& corte : cortes) {
        auto r = hacerRetrato(QStringLiteral("P8-analisis"), almacen);
        ASSERT_TRUE(r);
        auto* vista = dynamic_cast<VistaDeAnalisis*>(r->pieza.vista.get());
        ASSERT_NE(vista, nullptr);
        // A history seeded here is the reference. Both its head and its data must match those of
        // the view.
        Historia sembrada;
        sembrada.sembrar();
        EXPECT_EQ(vista->historia().cabeza(), sembrada.cabeza());
        EXPECT_TRUE(vista->historia().datos() == sembrada.datos());
        const QWidget* espectrograma = vista->findChild<QWidget*>(QStringLiteral("espectrograma"));
        ASSERT_NE(espectrograma, nullptr);
        // The view is not on screen, so isVisible would be false for every child. isVisibleTo
        // tells whether the child would show if the view did.
        ASSERT_TRUE(espectrograma->isVisibleTo(vista));
        const QRect donde(espectrograma->mapTo(vista, QPoint()) * 2, espectrograma->size() * 2);
        // Eight picture pixels, four of the view, come off each side, so the edge of the drawing
        // does not count as variation in it.
        corte = r->imagen.copy(donde.adjusted(8, 8, -8, -8));
    }
    // Two null images compare equal, so the comparison below means something only after this.
    ASSERT_FALSE(cortes[0].isNull());
    EXPECT_TRUE(cortes[0] == cortes[1]);
    // A set keeps one copy of equal columns or rows. A flat picture would leave one of each, and
    // plain stripes would leave one of either kind. Asking for more than 20 of both shows that the
    // picture changes along both axes.
    std::set<std::vector<QRgb>> columnas, filas;
    for (int x = 0; x < cortes[0].width(); ++x) {
        std::vector<QRgb> c;
        for (int y = 0; y < cortes[0].height(); ++y) c.push_back(cortes[0].pixel(x, y));
        columnas.insert(c);
    }
    for (int y = 0; y < cortes[0].height(); ++y) {
        std::vector<QRgb> f;
        for (int x = 0; x < cortes[0].width(); ++x) f.push_back(cortes[0].pixel(x, y));
        filas.insert(f);
    }
    EXPECT_GT(columnas.size(), 20U);
    EXPECT_GT(filas.size(), 20U);
}

TEST_F(RetratosConAlmacen, AudioTrabadoSinDetalleNiFalla) {
    Retratos::fijarEnCurso(true);
    auto r = hacerRetrato(QStringLiteral("D6-audio-trabado"), almacen);
    ASSERT_TRUE(r);
    auto* vista = dynamic_cast<VistaDeDialogo*>(r->pieza.vista.get());
    ASSERT_NE(vista, nullptr);
    EXPECT_FALSE(vista->verElComando());
    EXPECT_FALSE(vista->noSePudo());
    // A null pointer means that the widget does not exist at all. A hidden one would still be
    // found, and the check would fail.
    EXPECT_EQ(vista->findChild<QWidget*>(QStringLiteral("detalle")), nullptr);
    EXPECT_EQ(vista->findChild<QWidget*>(QStringLiteral("fallo")), nullptr);
    // 560 pixels of the view, doubled.
    EXPECT_EQ(r->imagen.width(), 1120);
}

// The main-window portraits run on the prepared controllers.
TEST_F(RetratosConAlmacen, ConEspectroYPorCanalEnSusRetratos) {
    Retratos::fijarEnCurso(true);
    auto e = Retratos::construir(QStringLiteral("V1e-con-espectro"), almacen);
    // The facade travels inside the piece, next to the view, so a test can question the controller
    // the window was built on.
    ASSERT_TRUE(e && e->facade);
    EXPECT_EQ(e->facade->espectro(), Retratos::espectroDeMuestra());
    auto p = hacerRetrato(QStringLiteral("V1p-por-canal"), almacen);
    ASSERT_TRUE(p && p->pieza.facade);
    EXPECT_EQ(p->pieza.facade->grupoEnEdicion(), GrupoDeCanales::izquierdo);
    // Compared with a controller prepared anew on the same store, so the portrait must show
    // exactly what porCanal prepares, with no curve copied into the test.
    EXPECT_EQ(p->pieza.facade->fuente(GrupoDeCanales::izquierdo).ganancias(),
              Retratos::porCanal(almacen)->fuente(GrupoDeCanales::izquierdo).ganancias());
    // The window shows the left group's chip as the one in edit.
    const auto chip = [&](const char* nombre) {
        return p->pieza.vista->findChild<QAbstractButton*>(QString::fromLatin1(nombre));
    };
    // The three are checked together before any is used, since findChild gives null for a missing
    // name.
    ASSERT_TRUE(chip("grupo-izquierdo") && chip("grupo-derecho") && chip("grupo-todos"));
    EXPECT_TRUE(chip("grupo-izquierdo")->isVisibleTo(p->pieza.vista.get()));
    EXPECT_TRUE(chip("grupo-izquierdo")->isChecked());
    EXPECT_FALSE(chip("grupo-derecho")->isChecked());
    EXPECT_FALSE(chip("grupo-todos")->isChecked());
    // A name that is not on the list gives an empty result, the case hacerRetrato turns into
    // nullopt.
    EXPECT_FALSE(Retratos::construir(QStringLiteral("no-existe"), almacen));
}

// A portrait shows what the window holds: no scroll view of a main-window portrait has content
// wider than itself (the view would cut it and show a scroll bar), and each view lies inside the
// window.
TEST_F(RetratosConAlmacen, NingunaVistaDeLaVentanaCortaSuContenido) {
    using S = VentanaPrincipal::Seccion;
    Retratos::fijarEnCurso(true);
    for (const S seccion : {S::ecualizador, S::reglas, S::volumen, S::autoajuste}) {
        SCOPED_TRACE(VentanaPrincipal::crudo(seccion).toStdString());
        // Declared before the window, which receives a reference to it, and so destroyed after it.
        auto f = ZunarFacade::deDesarrollo(almacen);
        VentanaPrincipal ventana(*f, seccion, SeccionAutoajuste::Paso::antes, 0, 22, ServiciosDelPrograma::delPrograma(*f));
        // The size is the smallest the window may take. Doubled it gives 1960 by 1320, the lower
        // limit the built program's main-window pictures are held to further down.
        const QImage imagen = Retratos::retratar(ventana, Apariencia::Aspecto::oscuro, QSize(980, 660));
        imagen.save(pruebas::carpetaDeRetratos() + QStringLiteral("/retrato-ventana-") + VentanaPrincipal::crudo(seccion) +
                    QStringLiteral(".png"));
        EXPECT_EQ(imagen.size(), ventana.size() * 2);
        int vistas = 0;
        for (const QScrollArea* area : ventana.findChildren<QScrollArea*>()) {
            // Areas hidden in the window, and areas with no content, cannot cut anything that
            // shows in the picture.
            if (!area->isVisibleTo(&ventana) || area->widget() == nullptr) continue;
            ++vistas;
            const QRect enLaVentana(area->mapTo(&ventana, QPoint()), area->size());
            EXPECT_TRUE(ventana.rect().contains(enLaVentana))
                << area->objectName().toStdString() << " en " << enLaVentana.x() << "+" << enLaVentana.width();
            // Measured against the viewport and not the area, because the frame and a vertical
            // scroll bar take their width from what is left for the content.
            EXPECT_LE(area->widget()->width(), area->viewport()->width())
                << area->objectName().toStdString() << ": contenido " << area->widget()->width() << ", vista "
                << area->viewport()->width();
        }
        // With no visible area the loop would check nothing and still pass. This section is held
        // to at least one.
        if (seccion == S::volumen) {
            EXPECT_GE(vistas, 1);
        }
    }
}

TEST_F(RetratosConAlmacen, LaRazonPierdeCadaPorque) {
    // The word goes together with the space after it, wherever it stands. In "suena porque sí
    // porque " both copies of "porque " drop out, leaving "suena " and "sí ", so the last space
    // stays. A reason without the word comes back as it was.
    const struct {
        const char* razon;
        const char* queda;
    } casos[] = {
        {"porque suena Spotify", "suena Spotify"},
        {"Teams está en llamada", "Teams está en llamada"},
        {"porque porque suena", "suena"},
        {"suena porque sí porque ", "suena sí "},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(Widget::razonSinPorque(QString::fromUtf8(c.razon)), QString::fromUtf8(c.queda));
}

TEST_F(RetratosConAlmacen, ElWidgetSimulado) {
    auto f = ZunarFacade::deDesarrollo(almacen);
    // A profile set automatically, with its reason, is what makes the badge visible. The line
    // after confirms it before the widget is built.
    f->ponerPerfilAutomatico(Perfil::musica(), "porque suena Spotify");
    ASSERT_TRUE(f->insigniaVisible().has_value());
    Widget conInsignia(*f);
    EXPECT_EQ(conInsignia.size(), QSize(329, 155));
    // This helper renders one pixel for one, unlike Retratos::retratar, which doubles: the same
    // widget is 658 by 310 in the program's own portrait.
    const QImage imagen = pruebas::retratar(conInsignia, QStringLiteral("widget-simulado"));
    EXPECT_EQ(imagen.size(), QSize(329, 155));
    EXPECT_NE(conInsignia.findChild<QWidget*>(QStringLiteral("insignia")), nullptr);
    EXPECT_NE(conInsignia.findChild<QWidget*>(QStringLiteral("medida")), nullptr);
    // The volume sits at the right edge, inside the 16 padding.
    auto* volumen = conInsignia.findChild<QWidget*>(QStringLiteral("volumen"));
    ASSERT_NE(volumen, nullptr);
    // The point at x = width is just past the last pixel, so the right edge must fall at 329 − 16
    // = 313.
    EXPECT_EQ(volumen->mapTo(&conInsignia, QPoint(volumen->width(), 0)).x(), 329 - 16);
    // The header's name: 11 bold, spaced 2.2.
    auto* marca = conInsignia.findChild<QWidget*>(QStringLiteral("marca"));
    ASSERT_NE(marca, nullptr);
    EXPECT_EQ(marca->accessibleName(), QStringLiteral("ZUNAR"));
    // The name, its badge 8 after it and the curve 14 after that, from the left.
    auto* perfil = conInsignia.findChild<QWidget*>(QStringLiteral("perfil"));
    auto* insignia = conInsignia.findChild<QWidget*>(QStringLiteral("insignia"));
    auto* curva = conInsignia.findChild<QWidget*>(QStringLiteral("curva"));
    ASSERT_TRUE(perfil && insignia && curva);
    EXPECT_EQ(perfil->x(), 16);
    // QRect::right() is the last pixel inside, one less than left plus width, hence the + 1. With
    // a name 50 wide at 16, right() is 65 and the badge starts at 74.
    EXPECT_EQ(insignia->x(), perfil->geometry().right() + 1 + 8);
    // Both ends are mapped to the widget before they are compared, so the sum holds even if the
    // badge and the curve have different parents.
    EXPECT_EQ(curva->mapTo(&conInsignia, QPoint()).x(), insignia->mapTo(&conInsignia, QPoint(insignia->width(), 0)).x() + 14);
    EXPECT_LE(curva->mapTo(&conInsignia, QPoint(curva->width(), 0)).x(), 329 - 16);

    // With a saved origin there is no badge. A second widget is built on the same controller, to
    // check that the badge is then not created at all and that the size does not depend on it.
    f->fijarOrigen(OrigenDelPerfil::guardado());
    ASSERT_FALSE(f->insigniaVisible().has_value());
    Widget sinInsignia(*f);
    pruebas::retratar(sinInsignia, QStringLiteral("widget-simulado-sin-insignia"));
    EXPECT_EQ(sinInsignia.findChild<QWidget*>(QStringLiteral("insignia")), nullptr);
    EXPECT_NE(sinInsignia.findChild<QWidget*>(QStringLiteral("medida")), nullptr);
    EXPECT_EQ(sinInsignia.size(), QSize(329, 155));
}

TEST_F(RetratosConAlmacen, LaGaleriaEnOrdenYQuieta) {
    for (const bool claro : {false, true}) {
        // Declared before the sheet, so the sheet's unique_ptr runs first and its destructor takes
        // the sheet off its parent. In the opposite order the window would delete its child and
        // the pointer would delete it again.
        QWidget ventana;
        AspectoDeVentana::fijar(&ventana, claro ? Apariencia::Aspecto::claro : Apariencia::Aspecto::oscuro);
        std::unique_ptr<QWidget> hoja = Retratos::muestraDeAtomos();
        // The scheme is fixed on the window, so the sheet has to be its child to be drawn in it.
        hoja->setParent(&ventana);
        const QImage imagen =
            pruebas::retratar(*hoja, claro ? QStringLiteral("retrato-atomos-claro") : QStringLiteral("retrato-atomos"));
        EXPECT_EQ(imagen.width(), 700);
        const QImage doble = Retratos::retratar(*hoja, claro ? Apariencia::Aspecto::claro : Apariencia::Aspecto::oscuro);
        // Twice the 700 of the plain rendering above.
        EXPECT_EQ(doble.width(), 1400);
        // Rendering a portrait takes the widget out of the window it was in, so the sheet is put
        // back before the rest is checked.
        hoja->setParent(&ventana);

        QStringList insignias;
        for (auto* w : hoja->findChildren<QWidget*>(QStringLiteral("insignia")))
            insignias << w->accessibleName();
        EXPECT_EQ(insignias, (QStringList{"AUTO", "A MANO", "MEDIDA", "APRENDIDA"}));
        EXPECT_EQ(hoja->findChildren<QWidget*>(QStringLiteral("boton")).size(), 6);
        const auto iconos = hoja->findChildren<QWidget*>(QStringLiteral("icono"));
        ASSERT_EQ(iconos.size(), 45);
        // Twelve to a row, in declaration order.
        EXPECT_EQ(iconos[0]->y(), iconos[11]->y());
        // Index 11 closes the first row and index 12 opens the second. The 45 icons make three
        // full rows and one of nine.
        EXPECT_LT(iconos[11]->y(), iconos[12]->y());
        EXPECT_LT(iconos[0]->x(), iconos[11]->x());
        for (int i = 0; i < 45; ++i)
            EXPECT_EQ(dynamic_cast<IconoDeMuestra*>(iconos[i])->icono(), todosLosIconos()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(hoja->findChild<QWidget*>(QStringLiteral("curvaChica"))->size(), QSize(112, 44));
        EXPECT_EQ(hoja->findChild<QWidget*>(QStringLiteral("curvaGrande"))->size(), QSize(600, 220));
        // Rows top to bottom: caption, badges, buttons, segment, icons, small curve, large curve, knobs.
        const auto y = [&](const char* nombre) {
            // findChild returns one widget per name, and its position is mapped to the sheet
            // because rows may sit in containers of their own.
            return hoja->findChild<QWidget*>(QString::fromLatin1(nombre))->mapTo(hoja.get(), QPoint()).y();
        };
        EXPECT_LT(y("rotulo"), y("insignia"));
        EXPECT_LT(y("insignia"), y("boton"));
        EXPECT_LT(y("boton"), y("segmento"));
        EXPECT_LT(y("segmento"), y("icono"));
        EXPECT_LT(y("icono"), y("curvaChica"));
        EXPECT_LT(y("curvaChica"), y("curvaGrande"));
        EXPECT_LT(y("curvaGrande"), y("perilla"));
    }
}

// Every control of the gallery pressed, dragged and turned: the sheet draws the same afterwards.
TEST_F(RetratosConAlmacen, NadaDeLaGaleriaResponde) {
    QWidget ventana;
    AspectoDeVentana::fijar(&ventana, Apariencia::Aspecto::oscuro);
    std::unique_ptr<QWidget> hoja = Retratos::muestraDeAtomos();
    // Here too the window is declared before the sheet, so that the sheet is destroyed first and
    // has one owner at the end.
    hoja->setParent(&ventana);
    ventana.resize(hoja->sizeHint());
    // Really shown, unlike in the tests above: the loop skips whatever is not visible, and focus
    // needs a visible window.
    ventana.show();
    const QImage antes = pruebas::retratar(*hoja, QStringLiteral("retrato-atomos-antes-de-tocar"));
    const auto hojas = hoja->findChildren<QWidget*>();
    // Guards the loop against having little to press. The icons, buttons and badges counted in the
    // test above already make 45 + 6 + 4 = 55, and the other controls come on top.
    ASSERT_GT(hojas.size(), 60);
    // The list holds children at every depth, so the inner parts of a control get the events
    // directly too.
    for (QWidget* w : hojas) {
        if (!w->isVisible()) continue;
        const QPoint c = w->rect().center();
        QTest::mouseMove(w, c);
        QTest::mouseClick(w, Qt::LeftButton, {}, c);
        QTest::mouseDClick(w, Qt::LeftButton, {}, c);
        // A drag across it, right and up, the way a knob or a segment is moved.
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(2, c.y()));
        // The press was at the left edge at mid height. Ending near the top right corner moves in
        // both directions, so a control that follows either one would react.
        QTest::mouseMove(w, QPoint(w->width() - 2, 2));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(w->width() - 2, 2));
        // A turn of 240 is two notches of an ordinary wheel, at 120 each.
        QWheelEvent rueda(QPointF(c), QPointF(w->mapToGlobal(c)), QPoint(), QPoint(0, 240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so an event on the stack is enough.
        QApplication::sendEvent(w, &rueda);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
        QTest::keyClick(w, Qt::Key_Right);
        QTest::keyClick(w, Qt::Key_Up);
        // The mouse moves above are synthetic, so the leave is sent by hand to end the hover.
        QEvent fuera(QEvent::Leave);
        QApplication::sendEvent(w, &fuera);
    }
    hoja->clearFocus();
    // Hover and press glows fade out on their own; what must not last is any change of value.
    QImage despues;
    // Rendered again on each turn of the wait until it equals the first picture. If that never
    // happens, despues holds the last attempt and the loop below shows where it differs.
    pruebas::esperarEventos([&] {
        despues = pruebas::retratar(*hoja, QStringLiteral("retrato-atomos-tocado"));
        return despues == antes;
    });
    // The loop below reads both pictures at the same coordinates, which needs equal sizes.
    ASSERT_EQ(antes.size(), despues.size());
    // Starts empty and grows to enclose each pixel that differs, so a failure reports the position
    // and size of the changed zone. An empty rectangle means that no pixel differs.
    QRect distintos;
    for (int y = 0; y < antes.height(); ++y)
        for (int x = 0; x < antes.width(); ++x)
            if (antes.pixel(x, y) != despues.pixel(x, y)) distintos |= QRect(x, y, 1, 1);
    EXPECT_TRUE(distintos.isEmpty()) << distintos.x() << "," << distintos.y() << " " << distintos.width() << "×"
                                     << distintos.height();
}

// Every file under a folder with its bytes.
std::map<QString, QByteArray> contenido(const QString& carpeta) {
    std::map<QString, QByteArray> r;
    // Folders and hidden entries are listed too, so a new empty folder or a dot file also makes
    // two snapshots differ.
    QDirIterator it(carpeta, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile f(ruta);
        // A folder is stored under a fixed mark and a file that cannot be opened as "?", so both
        // keep their place in the map and their disappearance would be noticed.
        r[ruta] = it.fileInfo().isDir() ? QByteArray("<carpeta>") : (f.open(QIODevice::ReadOnly) ? f.readAll() : "?");
    }
    return r;
}

// The whole mode on a simulated audio system: no tap, aggregate or IO procedure is asked for, no
// window is left showing (no notice), the settings already open are left as they were on disk, and
// the folders come back afterwards.
TEST(Retratos, NingunObjetoDeAudioNiAvisoNiArchivoDelUsuario) {
    auto simulado = std::make_shared<SistemaDeAudioSimulado>();
    // The system that was installed is kept, to be put back at the end for the tests that follow.
    const auto anterior = SistemaDeAudio::instalar(simulado);
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString datos = qEnvironmentVariable("XDG_DATA_HOME");
    const QString estado = qEnvironmentVariable("XDG_STATE_HOME");
    ASSERT_FALSE(config.isEmpty());
    // Written before the snapshot, so this setting is part of what must still be there, byte for
    // byte, afterwards.
    Preferencias::estandar().fijarBooleano("retratos.prueba", true);
    QDir().mkpath(estado + QStringLiteral("/Zunar"));
    QFile registro(estado + QStringLiteral("/Zunar/registro.txt"));
    ASSERT_TRUE(registro.open(QIODevice::WriteOnly));
    registro.write("de antes");
    registro.close();
    // Taken once the setup has finished writing. From here on a change in the three folders can
    // come only from the run.
    const auto antes = std::tuple{contenido(config), contenido(datos), contenido(estado)};

    QTemporaryDir salida;
    std::ostringstream dicho;
    std::ostringstream errores;
    // The run reports through its return value and the two streams, so its errors can be shown if
    // the status is not 0.
    const int codigo = Retratos::correr({fs::path(salida.path().toStdString()), false}, dicho, errores);
    EXPECT_EQ(codigo, 0) << errores.str();
    EXPECT_EQ(QDir(salida.path()).entryList(QDir::Files).size(), 54);
    // The flag stays on after the run. This test has no fixture to clear it, so its last line
    // does.
    EXPECT_TRUE(Retratos::enCurso());

    EXPECT_TRUE(simulado->tapsPedidos().empty());
    EXPECT_TRUE(simulado->agregadosPedidos().empty());
    EXPECT_EQ(simulado->procedimientosVivos(), 0);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();

    // The run gives the three variables back as they were. Otherwise later code in this process
    // would go on reading and writing in other folders.
    EXPECT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME"), config);
    EXPECT_EQ(qEnvironmentVariable("XDG_DATA_HOME"), datos);
    EXPECT_EQ(qEnvironmentVariable("XDG_STATE_HOME"), estado);
    const auto despues = std::tuple{contenido(config), contenido(datos), contenido(estado)};
    EXPECT_TRUE(antes == despues);
    // The suite stays on the portraits' own file: the sample state cannot reach the user's.
    EXPECT_FALSE(Preferencias::estandar().archivo().string().starts_with(config.toStdString()));
    SistemaDeAudio::instalar(anterior);
    Retratos::fijarEnCurso(false);
}

// The built program, as a user runs it: every portrait, the sizes, the schemes, the failures.
struct CorridaDeRetratos {
    // −1 stands for a program that did not start, did not finish in time or was ended by a signal.
    // The tests expect 0 or 1, so none of these can pass as a result.
    int codigo = -1;
    QString salida;
    QString errores;
};

// The environment given replaces the inherited one entirely, and a relative folder among the
// arguments is resolved against dentro.
CorridaDeRetratos correrRetratos(const QStringList& argumentos, QProcessEnvironment entorno, const QString& dentro) {
    QProcess programa;
    programa.setProcessEnvironment(entorno);
    programa.setWorkingDirectory(dentro);
    programa.start(QString::fromUtf8(ZUNAR_EJECUTABLE), argumentos);
    CorridaDeRetratos c;
    // Half a minute to start and four minutes to finish. On a timeout the process is killed and
    // waited for, so it is not still running when the QProcess is destroyed. The text fields then
    // stay empty.
    if (!programa.waitForStarted(30000) || !programa.waitForFinished(240000)) {
        programa.kill();
        programa.waitForFinished(5000);
        return c;
    }
    c.codigo = programa.exitStatus() == QProcess::NormalExit ? programa.exitCode() : -1;
    c.salida = QString::fromUtf8(programa.readAllStandardOutput());
    c.errores = QString::fromUtf8(programa.readAllStandardError());
    return c;
}

// Reads one pixel in eight each way, which is one in 64: a picture of 1960 by 1320 gives 245 × 165
// = 40425 samples. The result goes from 0, black, to 255, white. A null picture has no rows and
// gives 0 without dividing.
double luminanciaMedia(const QImage& imagen) {
    double suma = 0;
    int n = 0;
    for (int y = 0; y < imagen.height(); y += 8)
        for (int x = 0; x < imagen.width(); x += 8, ++n) suma += qGray(imagen.pixel(x, y));
    return n > 0 ? suma / n : 0;
}

TEST(RetratosDelPrograma, EscribeCadaRetratoYTermina) {
    QTemporaryDir raiz;
    const QString ajustes = raiz.filePath(QStringLiteral("config"));
    QDir().mkpath(ajustes + QStringLiteral("/Zunar"));
    // A settings file of the user's: byte-identical afterwards.
    const QString archivoDeAjustes = ajustes + QStringLiteral("/Zunar/com.zunar.mac.json");
    const QByteArray guardado = R"({"zunar.prendido": true, "zunar.perfilId": "voz"})";
    {
        // The block closes the file, and so flushes it, before the program runs.
        QFile f(archivoDeAjustes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(guardado);
    }
    // The user's other folders, with a file each: left as they are too.
    const QString datos = raiz.filePath(QStringLiteral("datos"));
    const QString estado = raiz.filePath(QStringLiteral("estado"));
    for (const QString& archivo : {datos + QStringLiteral("/Zunar/presets.json"), estado + QStringLiteral("/Zunar/zunar.log")}) {
        QDir().mkpath(QFileInfo(archivo).path());
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("del usuario");
    }
    // Reads the three folders anew on each call, so the same check can be repeated after each run.
    const auto delUsuario = [&] { return std::tuple{contenido(ajustes), contenido(datos), contenido(estado)}; };
    const auto antes = delUsuario();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), ajustes);
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), datos);
    entorno.insert(QStringLiteral("XDG_STATE_HOME"), estado);
    // No display at all: the mode renders on the offscreen platform by itself.
    entorno.insert(QStringLiteral("DISPLAY"), QString());
    entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Removed so that a platform set for the tests themselves is not inherited. The program has to
    // choose one on its own.
    entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));

    const QString oscuros = raiz.filePath(QStringLiteral("r"));
    QDir().mkpath(oscuros);
    {  // A file of an earlier run is replaced.
        // The text in it is not a picture, so if it were left in place the loading check below
        // would find a null image.
        QFile viejo(oscuros + QStringLiteral("/V1-ecualizador.png"));
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
    }
    const CorridaDeRetratos oscura = correrRetratos({QStringLiteral("--retratos"), oscuros}, entorno, raiz.path());
    ASSERT_EQ(oscura.codigo, 0) << oscura.errores.toStdString();
    // trimmed drops the final newline. The newline before the message makes it a line of its own,
    // with other output before it.
    EXPECT_TRUE(oscura.salida.trimmed().endsWith(QStringLiteral("\nretratos en ") + oscuros)) << oscura.salida.toStdString();

    QStringList esperados;
    for (const QString& n : Retratos::nombres()) esperados << n + QStringLiteral(".png");
    ASSERT_EQ(esperados.size(), 54);
    QStringList escritos = QDir(oscuros).entryList(QDir::Files);
    // Both lists are sorted because the folder's order need not be that of nombres. Once equal, no
    // portrait is missing and no other file is left in the folder.
    esperados.sort();
    escritos.sort();
    EXPECT_EQ(escritos, esperados);

    const auto imagen = [&](const QString& carpeta, const QString& nombre) {
        return QImage(carpeta + QLatin1Char('/') + nombre + QStringLiteral(".png"));
    };
    for (const QString& n : Retratos::nombres()) {
        const QImage i = imagen(oscuros, n);
        ASSERT_FALSE(i.isNull()) << n.toStdString();
        if (n.startsWith(QLatin1Char('V'))) {
            // Twice the 980 by 660 that is the window's minimum. It is a lower limit, since a
            // window may need more.
            EXPECT_GE(i.width(), 1960) << n.toStdString();
            EXPECT_GE(i.height(), 1320) << n.toStdString();
        }
        int ancho = 0;
        // Widths are in picture pixels, two for each one of the view, so 760 is a panel of 380.
        // Where no prefix matches, ancho stays 0 and the width is not checked.
        if (n.startsWith(QStringLiteral("P5"))) ancho = 760;
        for (const char* d : {"D1", "D2", "D5", "D6"})
            if (n.startsWith(QLatin1String(d))) ancho = 1120;
        for (const char* d : {"D3", "D4"})
            if (n.startsWith(QLatin1String(d))) ancho = 920;
        for (const char* p : {"P7a", "P7b", "P9-", "P10"})
            if (n.startsWith(QLatin1String(p))) ancho = 600;
        if (n == QStringLiteral("atomos")) ancho = 1400;
        if (ancho > 0) {
            EXPECT_EQ(i.width(), ancho) << n.toStdString();
        }
    }
    // The simulated widget's 329 by 155, doubled.
    EXPECT_EQ(imagen(oscuros, QStringLiteral("P6-widget")).size(), QSize(658, 310));
    {
        QFile f(archivoDeAjustes);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), guardado);
    }
    EXPECT_TRUE(delUsuario() == antes);

    // "--claro" before the switch: light pictures.
    const QString claros = raiz.filePath(QStringLiteral("claros"));
    const CorridaDeRetratos clara =
        correrRetratos({QStringLiteral("--claro"), QStringLiteral("--retratos"), claros}, entorno, raiz.path());
    ASSERT_EQ(clara.codigo, 0) << clara.errores.toStdString();
    // Compared with the dark picture of the same portrait. The margin of 60 grey levels out of 255
    // is wider than small differences in content would explain.
    EXPECT_GT(luminanciaMedia(imagen(claros, QStringLiteral("V1-ecualizador"))),
              luminanciaMedia(imagen(oscuros, QStringLiteral("V1-ecualizador"))) + 60);

    // A folder under a file: every write fails, each is named, the status is 1.
    QFile estorbo(raiz.filePath(QStringLiteral("archivo")));
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    // A plain file now stands where a folder would be needed, so the folder under it cannot be
    // created.
    estorbo.close();
    const CorridaDeRetratos fallida = correrRetratos(
        {QStringLiteral("--retratos"), raiz.filePath(QStringLiteral("archivo/dentro"))}, entorno, raiz.path());
    EXPECT_EQ(fallida.codigo, 1);
    // One message per portrait shows that the run goes on after a failure and does not stop at the
    // first.
    EXPECT_EQ(fallida.errores.count(QStringLiteral("no se pudo escribir ")), 54) << fallida.errores.toStdString();
    EXPECT_TRUE(fallida.errores.contains(raiz.filePath(QStringLiteral("archivo/dentro/atomos.png"))));
    // The closing line is printed even when nothing could be written, so the status and the error
    // output are what tell a failure.
    EXPECT_TRUE(fallida.salida.contains(QStringLiteral("retratos en ")));
    EXPECT_TRUE(delUsuario() == antes);
}

// Ended by a signal halfway, the mode leaves no temporary home behind and ends by that signal.
TEST(RetratosDelPrograma, UnaSenalDeTerminarNoDejaSuCasaTemporal) {
    QTemporaryDir raiz;
    const QString temporales = raiz.filePath(QStringLiteral("tmp"));
    const QString carpeta = raiz.filePath(QStringLiteral("r"));
    QDir().mkpath(temporales);
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // The temporary folder is moved into the test's own, so anything left behind can be found
    // without mixing with other programs' files.
    entorno.insert(QStringLiteral("TMPDIR"), temporales);
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), raiz.filePath(QStringLiteral("config")));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess programa;
    programa.setProcessEnvironment(entorno);
    programa.setWorkingDirectory(raiz.path());
    programa.start(QString::fromUtf8(ZUNAR_EJECUTABLE), {QStringLiteral("--retratos"), carpeta});
    ASSERT_TRUE(programa.waitForStarted(30000));
    // Lists the folder on each call, since the program is writing at the same time. A folder not
    // yet made counts as 0.
    const auto escritos = [&] { return QDir(carpeta).entryList(QDir::Files).size(); };
    // Its home, named after the program (Qt may leave a runtime folder of its own there).
    const auto entradas = [&] {
        return QDir(temporales).entryList({QStringLiteral("Zunar-*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    };
    // Halfway: its home made and a portrait written.
    const bool enCurso =
        pruebas::esperarEventos([&] { return !entradas().isEmpty() && escritos() > 0; }, std::chrono::seconds(120));
    // On Unix this sends SIGTERM. Whether halfway was reached is asserted afterwards, so the
    // program has ended before the test can return early.
    programa.terminate();
    ASSERT_TRUE(programa.waitForFinished(60000));
    ASSERT_TRUE(enCurso) << programa.readAllStandardError().toStdString();
    // Qt reports a process ended by a signal as CrashExit. A program that caught the signal and
    // then left with an ordinary exit code would give NormalExit and fail here.
    EXPECT_EQ(programa.exitStatus(), QProcess::CrashExit) << programa.exitCode();
    // Fewer than the full set confirms that the signal came during the work and not after it.
    EXPECT_LT(escritos(), 54);
    EXPECT_TRUE(entradas().isEmpty()) << entradas().join(QLatin1Char(' ')).toStdString();
}

// Under X alike; "--retratos --claro" takes "--claro" as the folder, and "--claro" anywhere makes
// the pictures light.
TEST(RetratosDelPrograma, BajoXUnaCarpetaLlamadaClaro) {
    // Declared first and so destroyed last: the display outlives the program that runs on it.
    pruebas::ServidorX x;
    ASSERT_FALSE(x.nombre.isEmpty());
    QTemporaryDir raiz;
    QProcessEnvironment entorno = x.entorno();
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), raiz.filePath(QStringLiteral("config")));
    const CorridaDeRetratos c =
        correrRetratos({QStringLiteral("--retratos"), QStringLiteral("--claro")}, entorno, raiz.path());
    ASSERT_EQ(c.codigo, 0) << c.errores.toStdString();
    // The folder name was given relative, so it is created inside the working folder passed to
    // correrRetratos.
    const QString carpeta = raiz.filePath(QStringLiteral("--claro"));
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 54);
    const QImage v1(carpeta + QStringLiteral("/V1-ecualizador.png"));
    ASSERT_FALSE(v1.isNull());
    // There is no dark run here to compare with, so the limit is absolute: a mean above 150 on the
    // scale from 0 to 255.
    EXPECT_GT(luminanciaMedia(v1), 150);
}

}  // namespace
}  // namespace zunar
