#include "Pantallas/Comun/Menus/AnclaDePantalla.h"

#include "SistemaDeDiseno/Retratos.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace zunar {
namespace {

class Ancla : public ::testing::Test {
protected:
    void SetUp() override {
        ventana.setGeometry(100, 100, 400, 300);
        boton = new QPushButton(QStringLiteral("Salidas"), &ventana);
        boton->setGeometry(20, 30, 120, 28);
        ancla = new AnclaDePantalla(boton, [this](const QRectF& r) { reportes.push_back(r); });
        ventana.show();
    }
    QWidget ventana;
    QPushButton* boton = nullptr;
    AnclaDePantalla* ancla = nullptr;
    std::vector<QRectF> reportes;
};

TEST_F(Ancla, ReportaUnaVezPorCambioReal) {
    ASSERT_EQ(reportes.size(), 1u);
    const QRectF primero(QPointF(boton->mapToGlobal(QPoint(0, 0))), QSizeF(120, 28));
    EXPECT_EQ(reportes[0], primero);
    // The same layout again: nothing.
    boton->setGeometry(20, 30, 120, 28);
    ventana.resize(400, 300);
    ventana.update();
    EXPECT_EQ(reportes.size(), 1u);
    // The window moves: the control's screen rectangle moves with it.
    ventana.move(150, 100);
    ASSERT_EQ(reportes.size(), 2u);
    EXPECT_EQ(reportes[1].topLeft(), QPointF(boton->mapToGlobal(QPoint(0, 0))));
    EXPECT_NE(reportes[1].topLeft(), primero.topLeft());
    // The control itself grows.
    boton->resize(140, 28);
    ASSERT_EQ(reportes.size(), 3u);
    EXPECT_EQ(reportes[2].width(), 140);
    EXPECT_EQ(ancla->ultimo(), reportes[2]);
}

// A row the control lies in is laid out anew: the control does not move inside its parent, but
// it moves on the screen, and its anchor follows.
TEST(AnclaEnUnaFila, SigueALosContenedoresQueSeMueven) {
    QWidget ventana;
    ventana.setGeometry(100, 100, 400, 300);
    auto* fila = new QWidget(&ventana);
    fila->setGeometry(0, 0, 400, 40);
    auto* boton = new QPushButton(QStringLiteral("Perfil"), fila);
    boton->setGeometry(20, 6, 120, 28);
    std::vector<QRectF> reportes;
    new AnclaDePantalla(boton, [&](const QRectF& r) { reportes.push_back(r); });
    ventana.show();
    ASSERT_FALSE(reportes.empty());
    fila->move(0, 270);
    ASSERT_GE(reportes.size(), 2u);
    EXPECT_EQ(reportes.back().topLeft(), QPointF(boton->mapToGlobal(QPoint(0, 0))));
    // Moved to another row: it follows that one, and no longer the first.
    auto* otra = new QWidget(&ventana);
    otra->setGeometry(0, 100, 400, 40);
    otra->show();
    boton->setParent(otra);
    boton->show();
    otra->move(0, 140);
    EXPECT_EQ(reportes.back().topLeft(), QPointF(boton->mapToGlobal(QPoint(0, 0))));
    const auto cuantos = reportes.size();
    fila->move(0, 10);
    EXPECT_EQ(reportes.size(), cuantos);
}

TEST_F(Ancla, NuncaSeQuedaConElClic) {
    int clics = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] { ++clics; });
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(clics, 1);
}

TEST(AnclaEnRetratos, NoReportaNada) {
    Retratos::fijarEnCurso(true);
    QWidget ventana;
    auto* boton = new QPushButton(&ventana);
    int reportes = 0;
    new AnclaDePantalla(boton, [&](const QRectF&) { ++reportes; });
    ventana.show();
    ventana.move(300, 300);
    Retratos::fijarEnCurso(false);
    EXPECT_EQ(reportes, 0);
}

}  // namespace
}  // namespace zunar
