// The drop-down: list size and scrolling, where it opens, choosing and closing, what shows under it.
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqDesplegable.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace zunar::pruebas {
namespace {

using Aspecto = Apariencia::Aspecto;
using Opcion = EqDesplegable::Opcion;

// Ids run from o1 to on, so option k sits at row k − 1; zero gives an empty list.
std::vector<Opcion> opciones(int n) {
    std::vector<Opcion> r;
    for (int i = 1; i <= n; ++i) r.push_back({QString("o%1").arg(i), QString("Opción %1").arg(i)});
    return r;
}

// Holds one window at a time and records each id the control reports. The record is not cleared
// between controls made in the same test.
class Desplegable : public ::testing::Test {
protected:
    // A window with the control at (100, 150) and a label `alto` high.
    EqDesplegable* crear(int n, std::optional<QString> elegido, bool arriba = false, bool izquierda = false,
                         int alto = 28) {
        // Replacing the window deletes the previous one with its children, so a pointer from an
        // earlier call to this method must not be used after the next call.
        ventana = std::make_unique<QWidget>();
        ventana->resize(500, 500);
        auto* etiqueta = new QLabel("Elegir");
        etiqueta->setFixedSize(120, alto);
        auto* d = new EqDesplegable(
            opciones(n), elegido, [this](QString id) { elegidos.push_back(id); }, 8, arriba, izquierda, etiqueta,
            ventana.get());
        d->move(100, 150);
        // The window has no layout, so the control must be given its size by hand before anything
        // is measured from it.
        d->resize(d->sizeHint());
        AspectoDeVentana::fijar(ventana.get(), Aspecto::oscuro);
        ventana->show();
        // Clicks and geometry need a window that is really on screen. An ASSERT cannot be used
        // here, as it returns without a value and this method returns a pointer.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
        return d;
    }
    std::unique_ptr<QWidget> ventana;
    std::vector<QString> elegidos;
};

// A list is 30 per row plus 8 of margin, and the first argument caps the rows: twelve options give
// 8 · 30 + 8 = 248, three give 98, and none leaves just the 8.
TEST_F(Desplegable, AltoDeLaLista) {
    EXPECT_EQ(EqDesplegable::altoDeLaLista(8, 12), 248);
    EXPECT_EQ(EqDesplegable::altoDeLaLista(8, 3), 98);
    EXPECT_EQ(EqDesplegable::altoDeLaLista(8, 0), 8);
    EXPECT_EQ(EqDesplegable::fila("x", true).color, Fichas::acento());
    EXPECT_EQ(EqDesplegable::fila("x", false).color, Fichas::texto);
    EXPECT_EQ(EqDesplegable::fila("x", true).fuente.weight(), QFont::DemiBold);
    EXPECT_DOUBLE_EQ(Fichas::Tipo::tamano(EqDesplegable::fila("x", false).fuente), 12.5);
}

TEST_F(Desplegable, DoceOpcionesDesplazanYTresNo) {
    auto* d = crear(12, std::nullopt);
    // The click goes to the window, at a point 10 inside the control's corner, so Qt itself has to
    // find the control under it.
    QTest::mouseClick(d->window()->windowHandle(), Qt::LeftButton, {}, QPoint(110, 160));
    ASSERT_TRUE(d->abierto());
    EXPECT_EQ(d->lista()->size(), QSize(220, 248));
    EXPECT_EQ(d->lista()->parentWidget(), ventana.get()) << "a child of the window, not a popup";
    // Twelve rows need 368 and the list shows 248, so there must be something left to scroll.
    EXPECT_GT(d->desplazamiento()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(d->desplazamiento()->verticalScrollBar()->value(), 0) << "nothing chosen: opens at the top";
    retratar(*ventana, "desplegable-abierto-oscuro");
    auto* tres = crear(3, QString("o2"));
    tres->abrir();
    EXPECT_EQ(tres->lista()->height(), 98);
    // Three rows fit completely, so no scroll bar may take up room beside them.
    EXPECT_EQ(tres->desplazamiento()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    auto* ninguna = crear(0, std::nullopt);
    ninguna->abrir();
    EXPECT_EQ(ninguna->lista()->height(), 8);
}

TEST_F(Desplegable, LaOpcionElegidaQuedaCentrada) {
    auto* sexta = crear(12, QString("o6"));
    sexta->abrir();
    // Pending events are handled first, so the position read below is the settled one.
    QApplication::processEvents();
    const int valor = sexta->desplazamiento()->verticalScrollBar()->value();
    // Row centre in the list: 4 of top margin, five rows of 30 above, half a row, less the scroll.
    // Reaching 124 takes a scroll of 169 − 124 = 45, well within the range.
    const int centroDeLaFila = 4 + 5 * 30 + 15 - valor;
    EXPECT_EQ(centroDeLaFila, 248 / 2);
    auto* ultima = crear(12, QString("o12"));
    ultima->abrir();
    QApplication::processEvents();
    auto* barra = ultima->desplazamiento()->verticalScrollBar();
    // Centring the last row would take 349 − 124 = 225, but the scroll ends at 368 − 248 = 120, so
    // the row stays lower, at 229.
    EXPECT_EQ(barra->value(), barra->maximum());
    EXPECT_GT(4 + 11 * 30 + 15 - barra->value(), 248 / 2) << "in the lower half";
    retratar(*ventana, "desplegable-ultima-oscuro");
}

// The label is 40 high here instead of the default 28, which shows that the gap of 4 is measured
// from the real label and not from a fixed height.
TEST_F(Desplegable, DondeSeAbre) {
    auto* abajo = crear(3, std::nullopt, false, false, 40);
    abajo->abrir();
    EXPECT_EQ(abajo->lista()->geometry().top(), 150 + 40 + 4) << "4 below the measured label";
    EXPECT_EQ(abajo->lista()->geometry().left(), 100);
    auto* arriba = crear(3, std::nullopt, true, false, 40);
    arriba->abrir();
    // QRect::bottom() is one less than top plus height, so the lower edge is worked out by adding.
    EXPECT_EQ(arriba->lista()->geometry().top() + arriba->lista()->height(), 150 - 4) << "bottom 4 above the label";
    auto* izquierda = crear(3, std::nullopt, false, true);
    izquierda->abrir();
    EXPECT_EQ(izquierda->lista()->geometry().left() + 220, 100 + izquierda->width()) << "trailing edges lined up";
    EXPECT_EQ(izquierda->lista()->width(), 220);
}

TEST_F(Desplegable, ElegirLaMismaCierraYEscapeCierra) {
    auto* d = crear(5, QString("o3"));
    d->abrir();
    QWidget* fila = d->filaDe("o3");
    ASSERT_NE(fila, nullptr);
    // Choosing the row that is already chosen is still reported, and closes the list like any
    // other choice.
    QTest::mouseClick(fila, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(elegidos, std::vector<QString>{"o3"});
    EXPECT_FALSE(d->abierto());

    d->abrir();
    // The list spans 100 to 320 across and ends at 340, so this point is clear of both the list
    // and the control.
    QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, QPoint(450, 450));
    EXPECT_TRUE(d->abierto()) << "a click elsewhere does not close it";
    QTest::keyClick(d->lista(), Qt::Key_Escape);
    EXPECT_FALSE(d->abierto());
    // Closing with Escape reports no choice; the one entry is from the click above.
    EXPECT_EQ(elegidos.size(), 1u);
}

// A loud colour behind the list: none of it shows through the rows, in either appearance.
class Chillon : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(255, 0, 0)); }
};

TEST_F(Desplegable, LaListaTapaLoQueHayDetras) {
    for (const auto aspecto : {Aspecto::oscuro, Aspecto::claro}) {
        auto* d = crear(5, QStringLiteral("o2"));
        auto* detras = new Chillon(ventana.get());
        detras->setGeometry(0, 150, 500, 300);
        detras->show();
        // The red widget was created after the control and would lie over it, so the control is
        // brought back to the front before opening.
        d->raise();
        AspectoDeVentana::fijar(ventana.get(), aspecto);
        d->abrir();
        ASSERT_NE(d->lista(), nullptr);
        const QRect lista = d->lista()->geometry();
        // If the list reached beyond the red area, the count below could be zero without proving
        // that the list is opaque.
        ASSERT_TRUE(detras->geometry().contains(lista));
        const QImage foto = retratar(*ventana, aspecto == Aspecto::oscuro ? QStringLiteral("desplegable-opaco")
                                                                          : QStringLiteral("desplegable-opaco-claro"));
        // Inside the rounded corners and the border, down a column between the check slot and the text.
        int rojos = 0;
        for (int y = lista.top() + 12; y < lista.bottom() - 12; ++y)
            for (const int x : {lista.left() + 6, lista.left() + 31, lista.right() - 6}) {
                const QColor c = foto.pixelColor(x, y);
                // The margin of 40 lets slightly tinted colours pass but catches a faint bleed: a
                // fifth of the red mixed into a grey row already adds 0.2 · 255 = 51 to red and
                // nothing to green.
                if (c.red() > c.green() + 40) ++rojos;
            }
        EXPECT_EQ(rojos, 0);
        // Beside the list the loud colour is there.
        EXPECT_EQ(foto.pixelColor(lista.right() + 20, lista.center().y()), QColor(255, 0, 0));
        d->cerrar();
    }
}

}  // namespace
}  // namespace zunar::pruebas
