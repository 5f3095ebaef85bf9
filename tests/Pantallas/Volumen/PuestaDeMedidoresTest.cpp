// The meters' ticks put straight into the window's picture: what shows is what Qt's own paint of
// the window gives, and what cannot be put so goes through Qt's paint.
#include "Pantallas/Volumen/PuestaDeMedidores.h"

#include "Pantallas/Volumen/Fader.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqPanel.h"
#include "apoyo/Esperas.h"
#include "apoyo/Pintadas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <functional>

namespace zunar {

namespace {

using pruebas::Pintadas;

QImage enPantalla(QWidget& ventana) {
    return ventana.screen()->grabWindow(ventana.winId()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

// Two faders on a panel, their meters moved at each tick. One in view goes straight into the
// window's picture (no paint event of its own, nor of the panel or the window once what lies
// under its meter was taken); one with a widget over
// its meter, or hidden, goes through Qt; what shows is the window as Qt paints it at those levels,
// also after a widget under the meters changed between ticks.
TEST(PuestaDeMedidores, UnTicVaDirectoALaVentanaYSeVeComoLoPintaQt) {
    enum class Va { directo, porQt, aNingunLado };
    struct Caso {
        const char* nombre;
        std::function<void(QWidget& panel, Fader& a)> preparar;
        Va a;  // how the first fader's meter goes; the second one is always in view
        // Between ticks: the colour of a widget under the first meter.
        bool cambiaLoDeDebajo = false;
    };
    const Caso casos[] = {
        {"a la vista", [](QWidget&, Fader&) {}, Va::directo},
        {"algo sobre su medidor",
         [](QWidget& panel, Fader& a) {
             auto* encima = new QWidget(&panel);
             encima->setAutoFillBackground(true);
             encima->setPalette(QPalette(Qt::red));
             const QRect columna(a.mapTo(&panel, QPoint(static_cast<int>(a.centroDelCarril()) + 12, 80)),
                                 QSize(12, 30));
             encima->setGeometry(columna);
             encima->show();
         },
         Va::porQt},
        {"oculto", [](QWidget&, Fader& a) { a.hide(); }, Va::aNingunLado},
        {"lo de debajo cambia entre tics", [](QWidget&, Fader&) {}, Va::directo, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QWidget ventana;
        ventana.resize(220, 260);
        auto* panel = new EqPanel(false, 10, nullptr, &ventana);
        panel->setGeometry(10, 10, 200, 240);
        auto* fondo = new QWidget(panel);
        fondo->setGeometry(40, 30, 40, 180);
        fondo->setAutoFillBackground(true);
        fondo->setPalette(QPalette(QColor(40, 90, 200)));
        auto* a = new Fader(panel);
        a->setGeometry(12, 17, 60, 200);
        a->fijar({0.5, false, 0.2, QStringLiteral("A"), false});
        auto* b = new Fader(panel);
        b->setGeometry(101, 13, 63, 210);
        b->fijar({0.7, true, 0.6, QStringLiteral("B"), true});
        Pintadas deA, deB, debajo;
        a->installEventFilter(&deA);
        b->installEventFilter(&deB);
        panel->installEventFilter(&debajo);
        ventana.installEventFilter(&debajo);
        fondo->installEventFilter(&debajo);
        ventana.show();
        ASSERT_TRUE(pruebas::esperarEventos([&] { return deB.veces > 0; }));
        caso.preparar(*panel, *a);
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(50));

        PuestaDeMedidores puesta;
        const std::pair<double, double> niveles[] = {{0.8, 0.1}, {0.3, 0.95}, {0.55, 0.5}, {0.0, 0.05}};
        bool primero = true;
        int tic = 0;
        for (const auto& [nivelA, nivelB] : niveles) {
            SCOPED_TRACE(nivelA);
            ++tic;
            deA.veces = 0;
            if (caso.cambiaLoDeDebajo) {
                fondo->setPalette(QPalette(QColor(40 + 50 * tic, 90, 200)));
                // Qt paints the first fader again over what changed; then nothing is left to paint.
                ASSERT_TRUE(pruebas::esperarEventos([&] { return deA.veces > 0; }));
                pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(50));
            }
            deA.veces = deB.veces = debajo.veces = 0;
            const int antes = puesta.puestas();
            puesta.abrir();
            a->fijarMedidor(nivelA);
            b->fijarMedidor(nivelB);
            puesta.cerrar();
            EXPECT_EQ(PuestaDeMedidores::abierta(), nullptr);
            if (caso.a == Va::porQt) {
                ASSERT_TRUE(pruebas::esperarEventos([&] { return deA.veces > 0; }));
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(puesta.puestas(), antes + 1) << "one put for the two meters";
            EXPECT_EQ(deB.veces, 0);
            if (caso.a != Va::porQt) {
                EXPECT_EQ(deA.veces, 0);
            }
            // What lies under a meter is taken (rendered) at its first put and again only after
            // something else painted there (the widget under it, in the last case).
            if (caso.a != Va::porQt && !primero && !caso.cambiaLoDeDebajo) {
                EXPECT_EQ(debajo.veces, 0);
            }
            primero = false;
            const QImage esperada = ventana.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_TRUE(enPantalla(ventana) == esperada) << "what shows is not Qt's paint of the window";
        }
    }
}

// A fader of another window than the first one handed in is repainted by Qt; the first window's
// meter still goes straight.
TEST(PuestaDeMedidores, OtraVentanaVaPorQt) {
    QWidget una, otra;
    for (QWidget* v : {&una, &otra}) v->resize(80, 220);
    auto* a = new Fader(&una);
    auto* b = new Fader(&otra);
    for (Fader* f : {a, b}) {
        f->setGeometry(10, 10, 60, 200);
        f->fijar({0.5, false, 0.1, QStringLiteral("F"), false});
    }
    Pintadas deA, deB;
    a->installEventFilter(&deA);
    b->installEventFilter(&deB);
    una.show();
    otra.show();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return deA.veces > 0 && deB.veces > 0; }));
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(50));
    deA.veces = deB.veces = 0;
    PuestaDeMedidores puesta;
    puesta.abrir();
    a->fijarMedidor(0.9);
    b->fijarMedidor(0.9);
    puesta.cerrar();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return deB.veces > 0; }));
    EXPECT_EQ(deA.veces, 0);
    EXPECT_EQ(puesta.puestas(), 1);
    for (QWidget* v : {&una, &otra})
        EXPECT_TRUE(enPantalla(*v) == v->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace zunar
