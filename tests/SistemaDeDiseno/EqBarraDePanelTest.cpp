// The panel title bar: its size and close button, the close under the pointer, the pulse on the clock,
// the drag area and its picture.
#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/ArrastrarLaVentana.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBarraDePanel.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/Retratos.h"
#include "apoyo/Esperas.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

namespace zunar::pruebas {
namespace {

using Aspecto = Apariencia::Aspecto;
using namespace std::chrono;

// 2001-01-01 plus some seconds (to the millisecond), as wall time.
system_clock::time_point desdeLaReferencia(double segundos) {
    return system_clock::time_point(milliseconds(978307200000LL + std::llround(segundos * 1000)));
}

class Barra : public ::testing::Test {
protected:
    Barra() : reloj(desdeLaReferencia(1000)) {}
    void SetUp() override { Reloj::usar(&reloj); }
    void TearDown() override { Reloj::usar(nullptr); }
    RelojManual reloj;
};

// The close button is the desktop's: a × at the trailing end, no coloured dots at the start.
TEST_F(Barra, TamanosYCerrarAlFinal) {
    int cerrados = 0;
    EqBarraDePanel barra(
        "Salidas", [&] { ++cerrados; }, std::nullopt, false, new QLabel("x"));
    barra.resize(240, 40);
    AspectoDeVentana::fijar(&barra, Aspecto::oscuro);
    barra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&barra));
    EXPECT_EQ(barra.height(), 22);
    EXPECT_EQ(barra.cerrar()->size(), QSize(22, 22));
    EXPECT_EQ(barra.cerrar()->geometry().right(), barra.width() - 1);
    EXPECT_EQ(barra.cerrar()->accessibleName(), QStringLiteral("Cerrar"));
    EXPECT_EQ(barra.punto(), nullptr);
    const QImage img = retratar(barra, "barra-de-panel-oscuro");
    EXPECT_EQ(img.size(), QSize(240, 22));
    for (int x = 0; x < 40; ++x)
        for (const QColor c : {QColor(0xFF, 0x5F, 0x57), QColor(0xFE, 0xBC, 0x2E), QColor(0x28, 0xC8, 0x40)})
            EXPECT_FALSE(parecido(img.pixelColor(x, 11), c, 30)) << x;
    // The × crosses the button's centre in the text colour, lighter than the dark backdrop.
    const QPoint centro = barra.cerrar()->geometry().center();
    EXPECT_GT(qGray(img.pixel(centro)), qGray(img.pixel(centro + QPoint(6, 0))) + 40);
    QTest::mouseClick(barra.cerrar(), Qt::LeftButton);
    EXPECT_EQ(cerrados, 1);
    barra.cerrar()->setFocus();
    QTest::keyClick(barra.cerrar(), Qt::Key_Space);
    EXPECT_EQ(cerrados, 2);
}

TEST_F(Barra, ElPunteroSobreCerrarLoResalta) {
    EqBarraDePanel barra("Análisis", nullptr, std::nullopt, false);
    barra.resize(240, 22);
    AspectoDeVentana::fijar(&barra, Aspecto::oscuro);
    const QImage sin = retratar(barra, "barra-sin-resalte");  // laid out from here on
    const QPoint esquina = barra.cerrar()->geometry().topLeft() + QPoint(4, 4);
    const QColor sinResalte = sin.pixelColor(esquina);
    entrar(barra.cerrar(), QPointF(11, 11));
    const QImage con = retratar(barra, "barra-con-resalte-oscuro");
    EXPECT_GT(qGray(con.pixelColor(esquina).rgb()), qGray(sinResalte.rgb()) + 8);
    salir(barra.cerrar());
    EXPECT_EQ(retratar(barra, "barra-sin-resalte").pixelColor(esquina), sinResalte);
}

TEST_F(Barra, ElPuntoLatePorElReloj) {
    EXPECT_TRUE(EqBarraDePanel::encendido(desdeLaReferencia(0)));
    EXPECT_TRUE(EqBarraDePanel::encendido(desdeLaReferencia(0.624)));
    EXPECT_FALSE(EqBarraDePanel::encendido(desdeLaReferencia(0.625)));
    EXPECT_FALSE(EqBarraDePanel::encendido(desdeLaReferencia(1.24)));
    EXPECT_TRUE(EqBarraDePanel::encendido(desdeLaReferencia(1.25)));

    EqBarraDePanel late("Grabación", nullptr, Fichas::rojoGrabando, true);
    EqBarraDePanel quieto("Tono", nullptr, Fichas::acento(), false);
    late.show();
    quieto.show();
    ASSERT_NE(late.punto(), nullptr);
    EXPECT_EQ(late.punto()->size(), QSize(7, 7));
    // Sample the dot after each 0.3 s tick once its 0.6 s fade has had time to settle: the
    // opacity is 1 or 0.3 by the phase of the tick that set it.
    std::vector<double> vistos;
    double ultimoTic = 1000;
    for (int i = 1; i <= 12; ++i) {
        reloj.avanzar(0.3);
        ultimoTic = 1000 + 0.3 * i;
        const bool fase = EqBarraDePanel::encendido(desdeLaReferencia(ultimoTic));
        EXPECT_EQ(late.encendido(), fase);
        EXPECT_EQ(quieto.opacidadDelPunto(), 1.0) << "a dot that does not pulse stays at 1";
        vistos.push_back(late.opacidadDelPunto());
    }
    reloj.avanzar(0.29);  // no tick yet: the fade towards the last tick's phase has nearly settled
    const double fin = late.opacidadDelPunto();
    EXPECT_NEAR(fin, EqBarraDePanel::encendido(desdeLaReferencia(ultimoTic)) ? 1.0 : 0.3, 0.02);
    EXPECT_GT(*std::max_element(vistos.begin(), vistos.end()), 0.9);
    EXPECT_LT(*std::min_element(vistos.begin(), vistos.end()), 0.4);
    const auto antes = reloj.pendientes();
    late.hide();
    EXPECT_EQ(reloj.pendientes(), antes - 1) << "a hidden bar stops its clock";
}

// Counts the paint events of the widgets it watches.
class Pinturas : public QObject {
public:
    void vigilar(QWidget* w) {
        cuentas[w] = 0;
        w->installEventFilter(this);
    }
    std::map<QObject*, int> cuentas;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) ++cuentas[objeto];
        return false;
    }
};

// While the dot fades in and out only the dot is painted again: the title and the trailing text
// (the loudness panel's clock) are left as they are.
TEST_F(Barra, AlLatirSoloSePintaElPunto) {
    auto* derecha = new QLabel("00:12");
    EqBarraDePanel barra("Sonoridad", nullptr, Fichas::acento(), true, derecha);
    barra.resize(272, 22);
    barra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&barra));
    // EqCap has no meta-object of its own, so findChild would hand back any widget as one.
    EqCap* titulo = nullptr;
    for (QWidget* w : barra.findChildren<QWidget*>())
        if (titulo == nullptr) titulo = dynamic_cast<EqCap*>(w);
    ASSERT_NE(titulo, nullptr);
    ASSERT_NE(barra.punto(), nullptr);
    esperarEventos([] { return false; }, milliseconds(20));
    Pinturas pinturas;
    for (QWidget* w : {static_cast<QWidget*>(titulo), static_cast<QWidget*>(derecha), barra.punto()})
        pinturas.vigilar(w);
    for (int i = 0; i < 40; ++i) {
        reloj.avanzar(1.0 / 30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
    }
    EXPECT_GT(pinturas.cuentas[barra.punto()], 5) << "the dot did not fade";
    EXPECT_EQ(pinturas.cuentas[titulo], 0);
    EXPECT_EQ(pinturas.cuentas[derecha], 0);
}

// The dot fades almost all the time it pulses: over 3 s (several phases) it is painted at about 30
// frames a second, not at every beat of 60.
TEST_F(Barra, ElPuntoQueLateSePintaTreintaVecesPorSegundo) {
    EqBarraDePanel barra("Sonoridad", nullptr, Fichas::acento(), true);
    barra.resize(272, 22);
    barra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&barra));
    ASSERT_NE(barra.punto(), nullptr);
    esperarEventos([] { return false; }, milliseconds(20));
    Pinturas pinturas;
    pinturas.vigilar(barra.punto());
    std::vector<double> niveles;
    for (int i = 0; i < 180; ++i) {
        reloj.avanzar(1.0 / 60);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
        niveles.push_back(barra.opacidadDelPunto());
    }
    EXPECT_GE(pinturas.cuentas[barra.punto()], 40) << "the dot stopped fading";
    EXPECT_LE(pinturas.cuentas[barra.punto()], 95) << "painted at every beat";
    // Both ends of the pulse are still reached.
    EXPECT_GT(*std::max_element(niveles.begin(), niveles.end()), 0.9);
    EXPECT_LT(*std::min_element(niveles.begin(), niveles.end()), 0.4);
}

// A bar on a solid colour: the widget under it, painted in that colour.
class Solido : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Fichas::ventanaSolida.en(this));
    }
};

// On a solid colour the pulsing dot paints that colour under itself: a frame of its fade repaints
// the dot alone, not the widget behind it, straight into the window's picture, and shows the same
// pixels as a see-through dot over it (which takes Qt's repaint).
TEST_F(Barra, SobreUnColorSolidoElPuntoNoRepintaLoDeDetras) {
    Solido fondo, otro;
    auto* barra = new EqBarraDePanel("Sonoridad", nullptr, Fichas::acento(), true, nullptr, &fondo);
    auto* transparente = new EqBarraDePanel("Sonoridad", nullptr, Fichas::acento(), true, nullptr, &otro);
    barra->sobreColorSolido(Fichas::ventanaSolida);
    for (QWidget* w : {static_cast<QWidget*>(&fondo), static_cast<QWidget*>(&otro)}) {
        w->resize(272, 22);
        AspectoDeVentana::fijar(w, Aspecto::oscuro);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    barra->resize(272, 22);
    transparente->resize(272, 22);
    ASSERT_NE(barra->punto(), nullptr);
    EXPECT_TRUE(barra->punto()->testAttribute(Qt::WA_OpaquePaintEvent));
    esperarEventos([] { return false; }, milliseconds(20));
    Pinturas pinturas;
    pinturas.vigilar(&fondo);
    pinturas.vigilar(barra->punto());
    const auto cuadro = [&] {
        reloj.avanzar(1.0 / 30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 40; ++i) cuadro();
    EXPECT_GT(pinturas.cuentas[barra->punto()], 5) << "the dot did not fade";
    EXPECT_EQ(pinturas.cuentas[&fondo], 0) << "the widget behind the dot was painted again";
    EXPECT_GT(barra->puestasDelPunto(), 5);
    EXPECT_EQ(transparente->puestasDelPunto(), 0);
    // Along the fade: the same pixels as the see-through dot, at one and two device pixels per point.
    // Each step ends when a timer falls due: a frame put straight shows the dot at its tick's time,
    // Qt's paint at the time the events are processed.
    const auto alProximo = [&] {
        const auto proximo = reloj.proximo();
        ASSERT_TRUE(proximo.has_value());
        reloj.avanzar(*proximo - reloj.monotono());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 24; ++i) {
        alProximo();
        for (const double dpr : {1.0, 2.0}) {
            SCOPED_TRACE(dpr);
            const auto retrato = [dpr](QWidget& w) {
                QImage imagen(w.size() * dpr, QImage::Format_ARGB32_Premultiplied);
                imagen.setDevicePixelRatio(dpr);
                imagen.fill(Qt::magenta);
                w.render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
                return imagen;
            };
            EXPECT_EQ(retrato(fondo), retrato(otro));
        }
        // What the window shows is what Qt's own paint of it gives.
        QImage deQt(fondo.size(), QImage::Format_RGB32);
        fondo.render(&deQt);
        EXPECT_EQ(fondo.screen()->grabWindow(fondo.winId()).toImage().convertToFormat(QImage::Format_RGB32), deQt);
    }
}

TEST_F(Barra, ElAreaDeArrastreYLosRetratos) {
    EqBarraDePanel barra("Salidas", nullptr, std::nullopt, false);
    ASSERT_NE(barra.arrastre(), nullptr);
    barra.resize(240, 22);
    barra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&barra));
    // A press on the title falls through it to the drag area; a click without a move drags nothing,
    // a move with the button held hands the drag over once.
    QTest::mousePress(barra.windowHandle(), Qt::LeftButton, {}, QPoint(60, 11));
    QTest::mouseRelease(barra.windowHandle(), Qt::LeftButton, {}, QPoint(60, 11));
    EXPECT_EQ(barra.arrastre()->arrastres(), 0);
    QTest::mousePress(barra.windowHandle(), Qt::LeftButton, {}, QPoint(60, 11));
    for (int x : {61, 80, 100}) {
        QMouseEvent mover(QEvent::MouseMove, QPointF(x, 11), barra.mapToGlobal(QPointF(x, 11)), Qt::NoButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(barra.arrastre(), &mover);
    }
    QTest::mouseRelease(barra.windowHandle(), Qt::LeftButton, {}, QPoint(100, 11));
    EXPECT_EQ(barra.arrastre()->arrastres(), 1);

    Retratos::fijarEnCurso(true);
    EqBarraDePanel retrato("Salidas", nullptr, std::nullopt, false);
    Retratos::fijarEnCurso(false);
    EXPECT_EQ(retrato.arrastre(), nullptr);
}

}  // namespace
}  // namespace zunar::pruebas
