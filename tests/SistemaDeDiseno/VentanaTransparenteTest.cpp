// Transparent windows without a compositing manager: cut to what they paint, so that no black
// square corners show around a rounded card.
#include "SistemaDeDiseno/VentanaTransparente.h"
#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

namespace zunar {
namespace {

// A rounded card of radius 12 inside a soft 10 px shadow, as the floating cards draw.
class Tarjeta : public QWidget {
public:
    Tarjeta() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_TranslucentBackground);
        resize(200, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(0, 0, 0, 30));  // the shadow: faint, cut away
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(10, 10, -10, -10), 12, 12);
    }
};

TEST(VentanaTransparente, SinCompositorLaVentanaSeRecortaASuForma) {
    bool compositor = false;
    VentanaTransparente::recortarSinCompositor([&] { return compositor; });
    Tarjeta t;
    t.show();
    ASSERT_FALSE(t.mask().isEmpty());
    for (const QPoint dentro : {QPoint(100, 60), QPoint(24, 60), QPoint(100, 12), QPoint(16, 16)})
        EXPECT_TRUE(t.mask().contains(dentro)) << dentro.x() << "," << dentro.y();
    // The shadow and the corner outside the rounding are gone.
    for (const QPoint fuera : {QPoint(0, 0), QPoint(5, 60), QPoint(11, 11), QPoint(188, 108), QPoint(199, 119)})
        EXPECT_FALSE(t.mask().contains(fuera)) << fuera.x() << "," << fuera.y();

    // A new size, a new cut.
    t.resize(300, 200);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return t.mask().contains(QPoint(280, 180)); }))
        << t.mask().boundingRect().width() << "x" << t.mask().boundingRect().height() << " " << t.width();
    EXPECT_FALSE(t.mask().contains(QPoint(289, 189)));

    // With a compositor the window keeps its whole frame.
    compositor = true;
    t.hide();
    t.show();
    EXPECT_TRUE(t.mask().isEmpty());

    // Opaque windows are left alone.
    compositor = false;
    QWidget opaca(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    opaca.resize(50, 50);
    opaca.show();
    EXPECT_TRUE(opaca.mask().isEmpty());
    VentanaTransparente::recortarSinCompositor([] { return true; });
}

}  // namespace
}  // namespace zunar
