// The frame all widgets share (freshness, accent, notice), the palette, the label, the small curve
// and the language of the texts.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "Plataforma/RelojManual.h"
#include "ZunarWidgets/CurvaChica.h"
#include "ZunarWidgets/Idioma.h"
#include "Plataforma/Traductor.h"
#include "ZunarWidgets/QueEstaPuestoVista.h"
#include "ZunarWidgets/SinDatos.h"
#include "ZunarWidgets/Texto.h"
#include "ZunarWidgets/VolumenPorAppVista.h"
#include "ZunarWidgets/W.h"
#include "ZunarWidgets/ZunarWidgets.h"
#include "apoyo/Esperas.h"
#include "apoyo/EstadoDeWidgets.h"
#include "apoyo/RetratoDeWidget.h"
#include "apoyo/TraduccionDePrueba.h"

namespace zunar::pruebas {
namespace {

// Exercises what the widget views have in common: the choice between content and notice, the
// accent, the palette, the label, the small curve, the translated texts and the table of widgets.
// The view tests hand a state, or none, to mostrarVista and read the parts back, and
// retratarWidget takes a picture. The clock, the translation folder and W::acentoHex are shared by
// the whole program: TearDown resets the first two, while the accent stays as the last test left
// it.
class MarcoDeWidgetPrueba : public ::testing::Test {
protected:
    void SetUp() override { Reloj::usar(&reloj); }
    void TearDown() override {
        Reloj::usar(nullptr);
        Idioma::usarCarpeta(std::nullopt);
    }
    // Empty when the view's content is not a SinDatos, so a match with a notice's text also proves
    // that the notice is what is on show.
    static QString mensaje(const VistaDeWidget& v) {
        const auto* aviso = dynamic_cast<const SinDatos*>(v.contenido());
        return aviso ? aviso->mensaje().texto() : QString();
    }
    RelojManual reloj;
};

TEST_F(MarcoDeWidgetPrueba, LaFrescuraDecideEntreContenidoYAviso) {
    const QString cerrado = QString::fromUtf8("Zunar está cerrado. Ábrelo y este widget se pone al día.");
    struct Caso {
        double edad;  // seconds; negative: ahead of the clock
        bool contenido;
    };
    // The limit is exclusive: at 899 s the content is still shown, at 900 s the notice takes its
    // place. The last case is dated an hour ahead of the clock and counts as fresh.
    for (const Caso c : {Caso{0, true}, Caso{899, true}, Caso{900, false}, Caso{5000, false}, Caso{-3600, true}}) {
        SCOPED_TRACE(c.edad);
        auto e = estadoDeEjemplo();
        // A duration in fractional seconds does not convert implicitly to the clock's own ticks,
        // so the cast is needed to keep the type of `cuando`. Subtracting a negative age moves the
        // date into the future.
        e.cuando = reloj.ahora() - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                       std::chrono::duration<double>(c.edad));
        QueEstaPuestoVista v;
        mostrarVista(v, e);
        EXPECT_EQ(dynamic_cast<SinDatos*>(v.contenido()) == nullptr, c.contenido);
        if (!c.contenido) {
            EXPECT_EQ(mensaje(v), cerrado);
        }
        // Checked for both outcomes: a stale state still gives the widget its accent although its
        // content is not shown.
        EXPECT_EQ(W::acentoHex, 0xF2B34Cu);
    }
    auto viejo = estadoDeEjemplo();
    viejo.cuando -= std::chrono::hours(1);
    QueEstaPuestoVista v;
    mostrarVista(v, viejo);
    retratarWidget(v, QStringLiteral("widget-cerrado"));
}

TEST_F(MarcoDeWidgetPrueba, SinEstadoElAvisoDeNuncaYElVerde) {
    // Neither the sample's accent nor the default one, so finding 0x5CE49A afterwards proves that
    // mostrarVista set it even without a state.
    W::acentoHex = 0x123456;
    QueEstaPuestoVista chica;
    mostrarVista(chica, std::nullopt);
    EXPECT_EQ(mensaje(chica), QString::fromUtf8("Abre Zunar una vez y este widget se llena."));
    EXPECT_EQ(W::acentoHex, 0x5CE49Au);
    EXPECT_EQ(chica.size(), QSize(170, 170));
    retratarWidget(chica, QStringLiteral("widget-sin-datos"));
    VolumenPorAppVista mediana;
    mostrarVista(mediana, std::nullopt);
    EXPECT_EQ(mediana.size(), QSize(364, 170));
    const QImage imagen = retratarWidget(mediana, QStringLiteral("widget-sin-datos-mediano"));
    // The widget's own background inside its rounded corners.
    EXPECT_EQ(imagen.pixel(180, 160), W::fondo().rgb());
}

TEST_F(MarcoDeWidgetPrueba, LaPaletaYElAcento) {
    struct Caso {
        QColor color;
        double r, g, b;
    };
    const Caso casos[] = {{W::fondo(), 0.086, 0.098, 0.106},  {W::texto(), 0.91, 0.922, 0.925},
                          {W::texto2(), 0.596, 0.627, 0.643}, {W::texto3(), 0.4, 0.431, 0.447},
                          {W::ambar(), 0.949, 0.702, 0.298},  {W::control(), 0.122, 0.137, 0.149},
                          {W::filete(), 0.165, 0.184, 0.2}};
    for (const auto& c : casos) {
        // QColor keeps 16 bits per channel, so a fraction comes back within about 1.5e-5. A colour
        // rounded to 8 bits would not pass: 0.086 would turn into 22/255 = 0.08627, off by 2.7e-4.
        EXPECT_NEAR(c.color.redF(), c.r, 1e-4);
        EXPECT_NEAR(c.color.greenF(), c.g, 1e-4);
        EXPECT_NEAR(c.color.blueF(), c.b, 1e-4);
        EXPECT_EQ(c.color.alphaF(), 1.0);
    }
    // Read byte by byte, F2 is 242, B3 is 179 and 4C is 76.
    W::acentoHex = 0xF2B34C;
    EXPECT_EQ(W::acento(), QColor(242, 179, 76));
}

TEST_F(MarcoDeWidgetPrueba, ElRotuloEnMayusculas) {
    const Rotulo r(QStringLiteral("Tu cuarto"));
    // texto() gives back the capitals, so a test that looks for a label has to expect the
    // upper-case form.
    EXPECT_EQ(r.texto(), QStringLiteral("TU CUARTO"));
    EXPECT_EQ(r.color(), W::texto3());
    EXPECT_NEAR(r.font().pointSizeF(), 9 * 0.75, 1e-9);
    EXPECT_EQ(r.font().weight(), QFont::DemiBold);
    // 0.9 is 57.6 sixty-fourths, which cannot be stored exactly; the tolerance is one whole step.
    EXPECT_NEAR(r.font().letterSpacing(), 0.9, 1.0 / 64);  // Qt keeps it in 64ths
    EXPECT_EQ(r.font().letterSpacingType(), QFont::AbsoluteSpacing);
}

TEST_F(MarcoDeWidgetPrueba, LaCurvaChica) {
    const QRectF caja(0, 0, 120, 48);
    struct Caso {
        const char* que;
        std::vector<double> valores;
        std::vector<QPointF> puntos;
    };
    // In a box 48 high, y is 24 - 2 * v for the small values: 12 gives 0, 0 gives 24, -6 gives 36
    // and 3 gives 18. The pair of 20 and -20 lands on the edges, not outside them. The x positions
    // share the width evenly from edge to edge, except that a lone value has no gap to divide and
    // stays at x = 0.
    const Caso casos[] = {
        {"+20 y -20 en los bordes", {20, -20}, {{0, 0}, {120, 48}}},
        {"+12, 0 y -6", {12, 0, -6}, {{0, 0}, {60, 24}, {120, 36}}},
        {"uno solo a la izquierda", {3}, {{0, 18}}},
        {"ninguno", {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const auto p = CurvaChica::puntos(c.valores, caja);
        // Fatal on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(p.size(), c.puntos.size());
        for (std::size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i], c.puntos[i]);
    }
    // Painted: 13 zeros a line through the middle, the area at 0.1 under it; no values, nothing.
    auto pintar = [&](const std::vector<double>& v, bool conArea) {
        QImage img(120, 48, QImage::Format_ARGB32_Premultiplied);
        // White paint on a black ground makes the red channel read directly as opacity, so the
        // area at 0.1 gives about 25 of 255.
        img.fill(Qt::black);
        QPainter p(&img);
        CurvaChica::dibujar(p, caja, v, Qt::white, 2, conArea);
        return img;
    };
    const QImage plana = pintar(std::vector<double>(13, 0.0), true);
    EXPECT_EQ(plana.pixelColor(60, 24), QColor(Qt::white));
    EXPECT_EQ(plana.pixelColor(60, 10), QColor(Qt::black));
    EXPECT_NEAR(plana.pixelColor(60, 40).red(), 255 * 0.1, 2);  // the area
    const QImage vacia = pintar({}, true);
    QImage negro(120, 48, QImage::Format_ARGB32_Premultiplied);
    negro.fill(Qt::black);
    EXPECT_EQ(vacia, negro);
    // A picture: a curve with its area, in the accent, as "Qué está puesto" draws it.
    W::acentoHex = 0x5CE49A;
    CurvaChica curva({-20, -6, -3, 0, 2, 5, 8, 6, 3, 0, -2, -4, 20}, W::acento(), 2.2, true);
    // The size the curve has inside a small widget: 170 less 32 of margins, by 44.
    curva.resize(138, 44);
    retratarWidget(curva, QStringLiteral("curva-chica"));
}

TEST_F(MarcoDeWidgetPrueba, ElIdiomaDelEstadoEligeLaTraduccion) {
    // The folder is deleted when the test body ends; TearDown then withdraws it from Idioma, so
    // later tests do not look in a path that is gone.
    QTemporaryDir carpeta;
    const std::filesystem::path dir = carpeta.path().toStdString();
    escribirTraduccion(dir / "zunar_en.qm", Traductor::kContexto,
                       {{SinDatos::kNunca, QStringLiteral("Open Zunar once and this widget fills in.")},
                        {"Qué está puesto", QStringLiteral("What's on")}});
    // The settings store Brazilian Portuguese as "pt-BR"; its catalogue is zunar_pt_BR.
    escribirTraduccion(dir / "zunar_pt_BR.qm", Traductor::kContexto,
                       {{SinDatos::kNunca, QStringLiteral("Abra o Zunar uma vez e este widget se preenche.")}});
    Idioma::usarCarpeta(dir);
    auto mensajeCon = [&](std::optional<std::string> idioma) {
        Idioma::fijar(idioma);
        // A new notice is built after each fijar, so its text is looked up under the language just
        // set. The argument false selects the kNunca text.
        return SinDatos(false).mensaje().texto();
    };
    const QString ingles = QStringLiteral("Open Zunar once and this widget fills in.");
    const QString espanol = QString::fromUtf8(SinDatos::kNunca);
    EXPECT_EQ(mensajeCon("en"), ingles);
    EXPECT_EQ(Idioma::elegido(), QStringLiteral("en"));
    EXPECT_EQ(mensajeCon("pt-BR"), QStringLiteral("Abra o Zunar uma vez e este widget se preenche."));
    // The tag is kept with an underscore, the form that the catalogue's file name uses.
    EXPECT_EQ(Idioma::elegido(), QStringLiteral("pt_BR"));
    // Not a language tag: never a file name, the source texts.
    for (const char* malo : {"../../x", "en/../../", "en_", "english", ""}) {
        SCOPED_TRACE(malo);
        EXPECT_EQ(mensajeCon(malo), espanol);
    }
    // A well-formed tag without a catalogue ends in the source texts, just as a malformed one
    // does.
    EXPECT_EQ(mensajeCon("fr"), espanol);  // no such file
    EXPECT_EQ(mensajeCon("es"), espanol);
    EXPECT_EQ(Idioma::elegido(), QStringLiteral("es"));
    EXPECT_EQ(mensajeCon(std::nullopt), espanol);
    // The names follow the system's language, not the state's.
    Idioma::fijar("en");
    // The "en" catalogue does hold "What's on" for this text, so getting the Spanish one shows
    // that the state's language plays no part in the name.
    EXPECT_EQ(ZunarWidgets::buscar("zunar.queEstaPuesto")->nombreVisible(), QString::fromUtf8("Qué está puesto"));
    // A state with "en" takes the notice's text through it too.
    auto viejo = estadoDeEjemplo();
    viejo.idioma = "en";
    QueEstaPuestoVista v;
    // The "en" fixed above is still in force at this point. Showing no state has to replace it, or
    // the notice would come out in English.
    mostrarVista(v, std::nullopt);
    EXPECT_EQ(mensaje(v), espanol);  // no state: the program's own language
    // Both separators are not needed for a tag to pass: a region after an underscore and a script
    // after a hyphen are accepted, while a single letter is too short.
    EXPECT_TRUE(Idioma::esEtiqueta("pt_BR"));
    EXPECT_TRUE(Idioma::esEtiqueta("zh-Hant"));
    EXPECT_FALSE(Idioma::esEtiqueta("e"));
}

// The language the state names has a damaged catalogue: the widgets show the source texts, and say
// so once however often the state names it.
TEST_F(MarcoDeWidgetPrueba, UnCatalogoDanadoDejaLosTextosEnEspanol) {
    QTemporaryDir carpeta;
    const std::filesystem::path dir = carpeta.path().toStdString();
    escribirTraduccion(dir / "zunar_en.qm", Traductor::kContexto,
                       {{SinDatos::kNunca, QStringLiteral("Open Zunar once and this widget fills in.")}});
    // The catalogue is written whole, read back and then overwritten with its damaged form under
    // the same name, so the lookup by language still finds a file.
    const std::string qm = pruebas::leerArchivo(dir / "zunar_en.qm");
    // The stream is a temporary that closes at the end of this statement, so the damaged bytes are
    // on disk before Idioma is pointed at the folder. Binary mode keeps them from being altered as
    // line ends.
    std::ofstream(dir / "zunar_en.qm", std::ios::binary) << danarCatalogo(qm, Dano::traduccionLarga);
    Idioma::usarCarpeta(dir);
    // Capture starts before the first fijar and spans the three turns, so a single newline in the
    // total means that the later turns said nothing.
    testing::internal::CaptureStderr();
    for (int vez = 0; vez < 3; ++vez) {
        Idioma::fijar("en");
        EXPECT_EQ(SinDatos(false).mensaje().texto(), QString::fromUtf8(SinDatos::kNunca));
    }
    const std::string dicho = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(dicho.begin(), dicho.end(), '\n'), 1) << dicho;
    EXPECT_NE(dicho.find("zunar_en.qm está dañado"), std::string::npos) << dicho;
}

TEST_F(MarcoDeWidgetPrueba, LosCuatroWidgets) {
    struct Caso {
        const char* kind;
        const char* nombre;
        const char* descripcion;
        QSize tamano;
    };
    const Caso casos[] = {
        {"zunar.queEstaPuesto", "Qué está puesto", "El perfil, su curva y por qué está puesto.", {170, 170}},
        {"zunar.ponerUnPerfil", "Poner un perfil", "Cambia de perfil y enciende o apaga, sin abrir Zunar.", {364, 170}},
        {"zunar.tuCuarto", "Tu cuarto", "Cuánto se corrigió, y cuántas salidas siguen sin medir.", {170, 170}},
        {"zunar.volumenPorApp", "Volumen por app", "Las que suenan, con su nivel y el silenciador.", {364, 170}},
    };
    // The order counts too: entry i of clases() is compared with row i. A different size stops the
    // test before either list is indexed past its end.
    ASSERT_EQ(ZunarWidgets::clases().size(), std::size(casos));
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& c = ZunarWidgets::clases()[i];
        EXPECT_STREQ(c.kind, casos[i].kind);
        EXPECT_EQ(c.nombreVisible(), QString::fromUtf8(casos[i].nombre));
        EXPECT_EQ(c.descripcionVisible(), QString::fromUtf8(casos[i].descripcion));
        // No state has been shown yet, so the view must already have its final size when it is
        // handed out.
        EXPECT_EQ(c.vista()->size(), casos[i].tamano);
    }
    // An unknown kind gives a null pointer, not some default widget, so a caller has to check
    // before using the result.
    EXPECT_EQ(ZunarWidgets::buscar("zunar.otro"), nullptr);
}

}  // namespace
}  // namespace zunar::pruebas
