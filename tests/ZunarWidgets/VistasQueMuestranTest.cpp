// "Qué está puesto" and "Tu cuarto": what each field shows, and what decides it.
#include <gtest/gtest.h>

#include <QLocale>

#include "Plataforma/RelojManual.h"
#include "ZunarWidgets/CurvaChica.h"
#include "ZunarWidgets/QueEstaPuestoVista.h"
#include "ZunarWidgets/TuCuartoVista.h"
#include "ZunarWidgets/W.h"
#include "apoyo/EstadoDeWidgets.h"
#include "apoyo/RetratoDeWidget.h"

namespace zunar::pruebas {
namespace {

// Checks the two widgets that only display: which text, colour, size or curve a state produces,
// and which field decides whether a block appears. The view tests start from the sample state,
// change the fields in question, show it with mostrarVista and find the parts by object name; an
// empty text stands for a part that must not be there. The clock and Qt's default locale are
// global, so TearDown puts both back, the locale because the room test switches it to get a
// decimal comma.
class VistasQueMuestranPrueba : public ::testing::Test {
protected:
    void SetUp() override { Reloj::usar(&reloj); }
    void TearDown() override {
        Reloj::usar(nullptr);
        QLocale::setDefault(QLocale::c());
    }
    // The figure is read through its accessible name. A view without one, as when the room is
    // unmeasured, gives an empty string.
    static QString cifra(const QWidget& v) {
        const auto* c = v.findChild<QWidget*>(QStringLiteral("cifra"));
        return c ? c->accessibleName() : QString();
    }
    RelojManual reloj;
};

TEST_F(VistasQueMuestranPrueba, QueEstaPuestoEncendidoYApagado) {
    auto e = estadoDeEjemplo();
    QueEstaPuestoVista v;
    mostrarVista(v, e);
    EXPECT_EQ(textoDe(v, "perfil"), QString::fromUtf8("Película"));
    EXPECT_EQ(textoDe(v, "razon"), QString::fromUtf8("Netflix está sonando"));
    EXPECT_EQ(textoDe(v, "salida"), QStringLiteral("Altavoces integrados"));
    // A dynamic_cast of null is null, so the assertion below catches both a missing dot and a
    // widget of another type.
    const auto* punto = dynamic_cast<const Punto*>(v.findChild<QWidget*>(QStringLiteral("punto")));
    ASSERT_NE(punto, nullptr);
    EXPECT_EQ(punto->color(), QColor(242, 179, 76));
    EXPECT_EQ(punto->size(), QSize(6, 6));
    const auto* curva = v.findChild<QWidget*>(QStringLiteral("curva"));
    ASSERT_NE(curva, nullptr);
    EXPECT_EQ(curva->height(), 44);
    EXPECT_EQ(curva->width(), 170 - 32);  // the full width
    // QRect::bottom() is top + height - 1, so the extra - 1 turns the difference of edges into the
    // real gap between label and curve, 10.
    EXPECT_EQ(curva->geometry().top() - v.findChild<QWidget*>(QStringLiteral("rotulo"))->geometry().bottom() - 1, 10);
    EXPECT_EQ(textoDe(v, "rotulo"), QStringLiteral("ZUNAR"));
    // Font sizes are compared after a factor of 0.75: 19 becomes 14.25 points and 10.5 becomes
    // 7.875. They are fractional, hence pointSizeF().
    EXPECT_NEAR(piezaDeTexto(v, "perfil")->font().pointSizeF(), 19 * 0.75, 1e-9);
    EXPECT_EQ(piezaDeTexto(v, "perfil")->font().weight(), QFont::DemiBold);
    EXPECT_NEAR(piezaDeTexto(v, "razon")->font().pointSizeF(), 11 * 0.75, 1e-9);
    EXPECT_NEAR(piezaDeTexto(v, "salida")->font().pointSizeF(), 10.5 * 0.75, 1e-9);
    EXPECT_EQ(piezaDeTexto(v, "salida")->color(), W::texto3());
    EXPECT_EQ(piezaDeTexto(v, "razon")->color(), W::texto2());
    retratarWidget(v, QStringLiteral("widget-que-esta-puesto"));

    // Only `prendido` decides the dot; nothing shows `automatico` or `salidaMedida`.
    e.prendido = false;
    // Flipped, not set, so that both differ from the sample whatever it holds.
    e.automatico = !e.automatico;
    e.salidaMedida = !e.salidaMedida;
    mostrarVista(v, e);
    EXPECT_EQ(dynamic_cast<const Punto*>(v.findChild<QWidget*>(QStringLiteral("punto")))->color(), W::texto3());
    retratarWidget(v, QStringLiteral("widget-que-esta-puesto-apagado"));
}

TEST_F(VistasQueMuestranPrueba, SinRazonLaSalidaSigueAlNombreYLoLargoSeCorta) {
    auto e = estadoDeEjemplo();
    e.razon.clear();
    e.salida = "Auriculares USB de estudio con un nombre muy largo";
    e.perfil = "Un perfil de nombre larguísimo";
    QueEstaPuestoVista v;
    mostrarVista(v, e);
    // With an empty reason the part is not created at all, rather than left blank, so the output
    // can move up to 4 below the name.
    EXPECT_EQ(v.findChild<QWidget*>(QStringLiteral("razon")), nullptr);
    const auto* perfil = piezaDeTexto(v, "perfil");
    const auto* salida = piezaDeTexto(v, "salida");
    EXPECT_EQ(salida->geometry().top() - perfil->geometry().bottom() - 1, 4);
    ASSERT_EQ(salida->lineasMostradas().size(), 1);
    // 0x2026 is the ellipsis character, the mark of a line that was cut to fit.
    EXPECT_TRUE(salida->lineasMostradas()[0].endsWith(QChar(0x2026)));
    EXPECT_TRUE(perfil->lineasMostradas()[0].endsWith(QChar(0x2026)));
    retratarWidget(v, QStringLiteral("widget-que-esta-puesto-sin-razon"));
    // A long reason takes two lines at most, cut at the end of the second.
    e.razon = "Netflix está sonando en el navegador mientras Spotify espera en pausa desde hace rato";
    QueEstaPuestoVista conRazon;
    mostrarVista(conRazon, e);
    const auto lineas = piezaDeTexto(conRazon, "razon")->lineasMostradas();
    // Fatal unless there are exactly two lines, since the next check indexes the second.
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_TRUE(lineas[1].endsWith(QChar(0x2026)));
    // Tu cuarto gives the same long name two lines.
    TuCuartoVista cuarto;
    mostrarVista(cuarto, e);
    EXPECT_EQ(piezaDeTexto(cuarto, "salida")->lineasMostradas().size(), 2);
}

TEST_F(VistasQueMuestranPrueba, LaCurvaDeCincoODeVeinteOcupaTodoElAncho) {
    for (const std::size_t n : {5u, 20u}) {
        std::vector<double> valores(n, 0.0);
        valores.front() = 6;
        valores.back() = -6;
        // With n values there are n - 1 gaps: 138 / 4 = 34.5 for five, and 138 / 19, about 7.26,
        // for twenty. The last x is compared exactly, so rounding must not leave it short of the
        // edge.
        const auto p = CurvaChica::puntos(valores, QRectF(0, 0, 138, 44));
        EXPECT_EQ(p.front().x(), 0);
        EXPECT_EQ(p.back().x(), 138);
    }
}

TEST_F(VistasQueMuestranPrueba, TuCuartoCasos) {
    struct Caso {
        const char* png;
        // `ahora` alone chooses between the figure and the unmeasured block; `antes` only adds its
        // own text beside a figure.
        std::optional<double> ahora, antes;
        std::int64_t sinMedir;
        const char* cifra;  // empty: the unmeasured block
        const char* antesTexto;
        const char* cuenta;
        bool coma;
    };
    // Figures are rounded to one decimal: 2.26 shows as 2.3 and 7.04 as 7.0. Under the Spanish
    // locale the main figure takes a comma, while the "antes" text keeps its point. A count of 0
    // shows no text.
    const Caso casos[] = {
        {"", 2.26, std::nullopt, 0, "±2.3 dB", "", "", false},
        {"widget-tu-cuarto-medido", 2.26, 7.04, 3, "±2.3 dB", "antes ±7.0", "3 salidas sin medir", false},
        {"widget-tu-cuarto-sin-medir", std::nullopt, std::nullopt, 1, "", "", "1 salidas sin medir", false},
        {"widget-tu-cuarto-coma", 2.26, 7.04, 3, "±2,3 dB", "antes ±7.0", "3 salidas sin medir", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cifra);
        // Set on every turn and before the view exists, so no case inherits the comma of another
        // and the figure is formatted under the right locale.
        QLocale::setDefault(c.coma ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c());
        auto e = estadoDeEjemplo();
        e.cuartoAhora = c.ahora;
        e.cuartoAntes = c.antes;
        e.salidasSinMedir = c.sinMedir;
        // Contradicts cuartoAhora in each case: it says measured exactly when there is no reading,
        // so a view that went by it would show the wrong block.
        e.salidaMedida = !c.ahora;  // never decides
        TuCuartoVista v;
        mostrarVista(v, e);
        EXPECT_EQ(cifra(v), QString::fromUtf8(c.cifra));
        EXPECT_EQ(textoDe(v, "antes"), QString::fromUtf8(c.antesTexto));
        EXPECT_EQ(textoDe(v, "sinMedirCuenta"), QString::fromUtf8(c.cuenta));
        EXPECT_EQ(textoDe(v, "sinMedir"), c.ahora ? QString() : QStringLiteral("Sin medir"));
        EXPECT_EQ(textoDe(v, "pista"), c.ahora ? QString() : QString::fromUtf8("mídela y sabrás qué corrige"));
        if (!c.ahora) {
            EXPECT_EQ(piezaDeTexto(v, "sinMedir")->color(), W::ambar());
            EXPECT_NEAR(piezaDeTexto(v, "sinMedir")->font().pointSizeF(), 17 * 0.75, 1e-9);
            EXPECT_EQ(piezaDeTexto(v, "sinMedir")->font().weight(), QFont::DemiBold);
        }
        // Expected in the measured and the unmeasured cases alike, and always on a single line.
        EXPECT_EQ(textoDe(v, "medidoHace"), QString::fromUtf8("Medido hoy · 3 posiciones"));
        EXPECT_EQ(piezaDeTexto(v, "medidoHace")->lineasMostradas().size(), 1);
        EXPECT_NEAR(piezaDeTexto(v, "medidoHace")->font().pointSizeF(), 10 * 0.75, 1e-9);
        // Tests the first character: a case with an empty name takes no picture.
        if (*c.png) retratarWidget(v, QString::fromLatin1(c.png));
    }
}

}  // namespace
}  // namespace zunar::pruebas
