// A kept painting: drawn again only when what it shows changes, and the same pixels either way.
#include "SistemaDeDiseno/PinturaGuardada.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace zunar {
namespace {

// A translucent disc whose colour is its state; painted directly or through the kept picture.
class DiscoGuardado : public QWidget {
public:
    explicit DiscoGuardado(bool guardado) : guardado_(guardado) { resize(120, 80); }
    int tono = 0;
    PinturaGuardada guardada;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!guardado_) {
            QPainter p(this);
            dibujar(p);
            return;
        }
        guardada.pintar(*this, static_cast<std::size_t>(tono), [this](QPainter& p) { dibujar(p); });
    }

private:
    void dibujar(QPainter& p) const {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(tono % 360, 200, 220, 150));
        p.drawEllipse(QRectF(10.5, 8.25, width() - 21.0, height() - 16.5));
    }
    bool guardado_;
};

QImage imagenDelDisco(DiscoGuardado& d) { return d.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

TEST(PinturaGuardada, SoloDibujaDeNuevoCuandoCambiaLoQueMuestra) {
    DiscoGuardado d(true);
    imagenDelDisco(d);
    imagenDelDisco(d);
    EXPECT_EQ(d.guardada.dibujos(), 1) << "a repaint with nothing changed copies the kept picture";
    d.tono = 120;
    imagenDelDisco(d);
    EXPECT_EQ(d.guardada.dibujos(), 2);
    d.resize(200, 90);
    imagenDelDisco(d);
    EXPECT_EQ(d.guardada.dibujos(), 3);
    imagenDelDisco(d);
    EXPECT_EQ(d.guardada.dibujos(), 3);
}

TEST(PinturaGuardada, LosMismosPixelesQuePintandoDirecto) {
    for (int tono : {0, 120, 250}) {
        DiscoGuardado guardado(true), directo(false);
        guardado.tono = directo.tono = tono;
        const QImage a = imagenDelDisco(guardado), b = imagenDelDisco(directo);
        ASSERT_EQ(a.size(), b.size());
        int peor = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                peor = std::max({peor, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            }
        // Premultiplied rounding only.
        EXPECT_LE(peor, 2) << "tono " << tono;
    }
}

}  // namespace
}  // namespace zunar
