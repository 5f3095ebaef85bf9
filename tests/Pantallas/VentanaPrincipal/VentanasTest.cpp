// The two windows: sizes, saved frames, the activation policy, the painted window and the
// decorations that tell a view about its window.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/HostSinArrastre.h"
#include "Pantallas/Comun/MiraLaVentana.h"
#include "Pantallas/Comun/QuienEsMiVentana.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "apoyo/Esperas.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

using namespace zunar;

namespace {

class ConVentanas : public ::testing::Test {
protected:
    void SetUp() override {
        Reloj::usar(&reloj);
        Preferencias::estandar().quitar(Ventanas::kMarcoPrincipal);
        Preferencias::estandar().quitar(Ventanas::kMarcoAjustes);
    }
    void TearDown() override {
        ventanas.reset();
        Reloj::usar(nullptr);
    }
    RelojManual reloj;
    ZunarFacade facade{Almacen::compartido()};
    std::unique_ptr<Ventanas> ventanas = std::make_unique<Ventanas>(facade);
};

TEST_F(ConVentanas, TamanosYTitulos) {
    ventanas->abrirPrincipal();
    QWidget* p = ventanas->principal();
    EXPECT_EQ(p->size(), QSize(980, 660));
    EXPECT_EQ(p->minimumSize(), QSize(428, 132));
    EXPECT_EQ(p->maximumSize(), QSize(1421, 957));
    EXPECT_EQ(p->windowTitle(), "Zunar");
    // The desktop's own frame, and the application's icon for it.
    EXPECT_FALSE(p->windowFlags() & Qt::FramelessWindowHint);
    ventanas->abrirAjustes();
    QWidget* a = ventanas->ajustes();
    EXPECT_FALSE(a->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(a->size(), QSize(800, 700));
    EXPECT_EQ(a->minimumSize(), QSize(800, 700));
    EXPECT_EQ(a->maximumSize(), QSize(800, 700));
    EXPECT_EQ(a->windowTitle(), "Ajustes de Zunar");
    // The resize guard of the main window only.
    EXPECT_EQ(ventanas->redimensionar(p, {400, 100}), QSize(428, 132));
    EXPECT_EQ(ventanas->redimensionar(p, {500, 300}), QSize(500, 300));
    EXPECT_EQ(ventanas->redimensionar(a, {400, 100}), QSize(400, 100));
}

TEST_F(ConVentanas, AbrirDosVecesHaceUnaVentana) {
    const auto antes = QApplication::topLevelWidgets().size();
    ventanas->abrirPrincipal();
    QWidget* p = ventanas->principal();
    ventanas->abrirPrincipal();
    EXPECT_EQ(ventanas->principal(), p);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), antes + 1);
}

TEST_F(ConVentanas, UnMarcoGuardadoChicoCreceConservandoArriba) {
    Preferencias::estandar().fijarLista(Ventanas::kMarcoPrincipal, {120, 90, 300, 100});
    ventanas->abrirPrincipal();
    EXPECT_EQ(ventanas->principal()->geometry(), QRect(120, 90, 428, 132));
}

// A frame stored on a monitor that is gone comes wholly onto the screen it overlaps most, else the
// nearest one, at its size where it fits.
TEST(VentanasSobreUnaPantalla, CadaMarcoQuedaEnteroEnUnaPantalla) {
    const QRect izquierda(0, 0, 1920, 1080), derecha(1920, 0, 1280, 1024);
    struct Caso {
        QRect guardado;
        QList<QRect> pantallas;
        QRect esperado;
    };
    const Caso casos[] = {
        {{100, 100, 980, 660}, {izquierda}, {100, 100, 980, 660}},        // on the screen: as stored
        {{3000, 2000, 980, 660}, {izquierda}, {940, 420, 980, 660}},      // far below and right
        {{-3000, 300, 980, 660}, {izquierda}, {0, 300, 980, 660}},        // far left
        {{1500, -40, 980, 660}, {izquierda}, {940, 0, 980, 660}},         // partly off
        {{-10, 0, 2400, 1300}, {izquierda}, {0, 0, 1920, 1080}},          // larger than the screen
        {{2600, 1500, 980, 660}, {izquierda, derecha}, {2220, 364, 980, 660}},  // nearest: the right one
        {{1700, 100, 980, 660}, {izquierda, derecha}, {1920, 100, 980, 660}},  // most of it on the right
        {{5, 5, 10, 10}, {}, {5, 5, 10, 10}},                              // no screen: as stored
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Ventanas::sobreUnaPantalla(c.guardado, c.pantallas), c.esperado)
            << c.guardado.x() << "," << c.guardado.y();
}

TEST_F(ConVentanas, ElMarcoSeGuardaAlMoverYAlCerrar) {
    ventanas->abrirPrincipal();
    QWidget* p = ventanas->principal();
    p->setGeometry(40, 50, 700, 500);
    QApplication::processEvents();
    reloj.avanzar(Ventanas::kEsperaParaGuardar);
    EXPECT_EQ(Ventanas::marcoGuardado(Ventanas::kMarcoPrincipal), QRect(40, 50, 700, 500));
    p->setGeometry(60, 70, 710, 510);
    p->close();
    EXPECT_EQ(Ventanas::marcoGuardado(Ventanas::kMarcoPrincipal), QRect(60, 70, 710, 510));
    ventanas->abrirPrincipal();
    EXPECT_EQ(p->geometry(), QRect(60, 70, 710, 510));
    // Damaged frames are ignored.
    for (const Preferencias::Lista& malo :
         {Preferencias::Lista{1, 2, 3}, Preferencias::Lista{1, 2, 0, 5}, Preferencias::Lista{1, 2, "x", 5}}) {
        Preferencias::estandar().fijarLista(Ventanas::kMarcoAjustes, malo);
        EXPECT_FALSE(Ventanas::marcoGuardado(Ventanas::kMarcoAjustes));
    }
}

TEST_F(ConVentanas, LaPoliticaSigueALaUltimaVentanaCerrada) {
    EXPECT_EQ(ventanas->politica(), Ventanas::Politica::accesoria);
    ventanas->abrirPrincipal();
    ventanas->abrirAjustes();
    EXPECT_EQ(ventanas->politica(), Ventanas::Politica::regular);
    ventanas->principal()->showMinimized();
    QApplication::processEvents();
    EXPECT_EQ(ventanas->politica(), Ventanas::Politica::regular);
    ventanas->principal()->close();
    QApplication::processEvents();
    EXPECT_EQ(ventanas->politica(), Ventanas::Politica::regular);  // settings still open
    ventanas->ajustes()->close();
    EXPECT_TRUE(pruebas::esperarEventos([&] { return ventanas->politica() == Ventanas::Politica::accesoria; }));
    ventanas->abrirAjustes();
    EXPECT_EQ(ventanas->politica(), Ventanas::Politica::regular);
}

// The window manager draws the buttons: the window paints none (no red, amber or green circle at
// the top), only its solid colour around the tab.
TEST_F(ConVentanas, LaVentanaNoPintaBotonesDeVentana) {
    ventanas->abrirPrincipal();
    QWidget* p = ventanas->principal();
    AspectoDeVentana::fijar(p, Apariencia::Aspecto::oscuro);
    QApplication::processEvents();
    const QImage grande = pruebas::retratar(*p, "ventana-principal-980x660-oscuro");
    for (int x : {28, 48, 68}) {
        EXPECT_NE(grande.pixelColor(x, 26), QColor(0xFF5F57)) << x;
        EXPECT_NE(grande.pixelColor(x, 26), QColor(0xFEBC2E)) << x;
        EXPECT_NE(grande.pixelColor(x, 26), QColor(0x28C840)) << x;
    }
    EXPECT_EQ(grande.pixelColor(500, 650), Fichas::ventanaSolida.en(p));
    EXPECT_EQ(p->findChild<QWidget*>("semaforos"), nullptr);
}

// The note for the main window covers none of it: below the window where the screen has room,
// else above it; only a window with no room around it gets the note over its foot, clear of the
// preset chips.
TEST_F(ConVentanas, ElAvisoNoTapaLaVentana) {
    ventanas->abrirPrincipal();
    QWidget* ventana = ventanas->principal();
    const QRect pantalla = ventana->screen()->availableGeometry();
    struct Caso {
        const char* nombre;
        QRect marco;
        int lugar;  // 1 below, -1 above, 0 over its foot
    };
    const int alto = pantalla.height();
    for (const Caso& c : {Caso{"con sitio debajo", QRect(pantalla.left() + 60, pantalla.top() + 20, 560, alto / 2), 1},
                          Caso{"pegada abajo", QRect(pantalla.left() + 60, pantalla.bottom() + 1 - alto / 2, 560, alto / 2), -1},
                          Caso{"tan alta como la pantalla", QRect(pantalla.topLeft(), QSize(Ventanas::kPrincipal.width(), alto)), 0}}) {
        SCOPED_TRACE(c.nombre);
        ventana->setGeometry(c.marco);
        ventanas->avisarEnLaPrincipal(QStringLiteral("Este escritorio no muestra el icono de Zunar en la barra. Zunar "
                                                     "sigue sonando al cerrar esta ventana."));
        QWidget* aviso = ventanas->aviso();
        ASSERT_NE(aviso, nullptr);
        ASSERT_TRUE(aviso->isVisible());
        EXPECT_GE(aviso->height(), aviso->heightForWidth(aviso->width()));
        if (c.lugar == 0) {
            EXPECT_EQ(aviso->window(), ventana);
            EXPECT_TRUE(ventana->rect().contains(aviso->geometry()));
            const auto* pie = ventana->findChild<QWidget*>(QStringLiteral("pieDeFichas"));
            ASSERT_NE(pie, nullptr);
            EXPECT_FALSE(QRect(pie->mapTo(ventana, QPoint()), pie->size()).intersects(aviso->geometry()));
            continue;
        }
        EXPECT_TRUE(aviso->isWindow());
        const QRect g = aviso->geometry();
        EXPECT_FALSE(g.intersects(ventana->frameGeometry())) << g.y();
        EXPECT_TRUE(pantalla.contains(g));
        EXPECT_NEAR(g.center().x(), ventana->frameGeometry().center().x(), 1) << "centred on the window";
        if (c.lugar > 0) {
            EXPECT_EQ(g.top(), ventana->frameGeometry().bottom() + 1 + 8);
        } else {
            EXPECT_EQ(g.bottom(), ventana->frameGeometry().top() - 1 - 8);
        }
    }
    // Beside the window it follows it, goes when it closes and a click puts it away.
    ventana->setGeometry(QRect(pantalla.left() + 60, pantalla.top() + 20, 560, alto / 2));
    QWidget* aviso = ventanas->aviso();
    ASSERT_TRUE(aviso->isWindow());
    ventana->move(ventana->pos() + QPoint(30, 10));
    ASSERT_TRUE(pruebas::esperarEventos([&] { return aviso->geometry().top() == ventana->frameGeometry().bottom() + 9; }));
    QTest::mouseClick(aviso, Qt::LeftButton);
    EXPECT_FALSE(aviso->isVisible());
    ventanas->avisarEnLaPrincipal(QStringLiteral("Otra vez."));
    ASSERT_TRUE(aviso->isVisible());
    ventana->close();
    EXPECT_FALSE(aviso->isVisible());
}

TEST(MiraLaVentana, InformaAlEntrarYEnCadaCambioDeSoloSuVentana) {
    QWidget a, b;
    a.resize(300, 200);
    b.resize(100, 100);
    std::vector<QSize> informes;
    auto* mira = new MiraLaVentana(&a);
    QObject::connect(mira, &MiraLaVentana::alCambiar, [&](QSize t) { informes.push_back(t); });
    EXPECT_TRUE(informes.empty());  // on the next turn, not at once
    QApplication::processEvents();
    EXPECT_EQ(informes, (std::vector<QSize>{{300, 200}}));
    a.show();
    b.show();
    a.resize(320, 210);
    b.resize(120, 130);
    QApplication::processEvents();
    EXPECT_EQ(informes, (std::vector<QSize>{{300, 200}, {320, 210}}));
    // Into another window: that one's size, then its resizes only.
    mira->setParent(&b);
    QApplication::processEvents();
    a.resize(330, 220);
    QApplication::processEvents();
    EXPECT_EQ(informes.back(), QSize(120, 130));
    EXPECT_EQ(informes.size(), 3u);
    // It never takes a click.
    EXPECT_TRUE(mira->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(QuienEsMiVentana, InformaSuVentanaAlEntrarYNadaAlSalir) {
    QWidget a;
    std::vector<QWidget*> informes;
    auto* quien = new QuienEsMiVentana(&a);
    QObject::connect(quien, &QuienEsMiVentana::reportar, [&](QWidget* v) { informes.push_back(v); });
    QApplication::processEvents();
    quien->setParent(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(informes, (std::vector<QWidget*>{&a, nullptr}));
    delete quien;
}

TEST(HostSinArrastre, UnClicEnElContenidoNoLlegaALaVentana) {
    QWidget ventana;
    int llegadas = 0;
    struct Contador : QObject {
        int& n;
        explicit Contador(int& n) : n(n) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress) ++n;
            return false;
        }
    } contador(llegadas);
    ventana.installEventFilter(&contador);
    auto* raiz = new QWidget;
    auto* host = new HostSinArrastre(raiz, &ventana);
    host->resize(200, 100);
    ventana.show();
    QTest::mousePress(raiz, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(llegadas, 0);
    EXPECT_EQ(host->raiz(), raiz);
}

}  // namespace
