// A kept painting: drawn again only when what it shows changes, and the same pixels either way.
#include "SistemaDeDiseno/PinturaGuardada.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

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

// The largest difference of one channel between two pictures of the same size.
int peorDiferencia(const QImage& a, const QImage& b) {
    int peor = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            peor = std::max({peor, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return peor;
}

TEST(PinturaGuardada, LosMismosPixelesQuePintandoDirecto) {
    for (int tono : {0, 120, 250}) {
        DiscoGuardado guardado(true), directo(false);
        guardado.tono = directo.tono = tono;
        const QImage a = imagenDelDisco(guardado), b = imagenDelDisco(directo);
        ASSERT_EQ(a.size(), b.size());
        // Premultiplied rounding only.
        EXPECT_LE(peorDiferencia(a, b), 2) << "tono " << tono;
    }
}

// Some ink over an opaque back, through the kept picture (which copies only where it has ink) or
// painted directly.
class TintaSobreFondo : public QWidget {
public:
    TintaSobreFondo(std::function<void(QPainter&)> dibujo, bool guardado)
        : dibujo_(std::move(dibujo)), guardado_(guardado) {
        resize(150, 140);
    }
    PinturaGuardada guardada;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(40, 90, 160));
        if (guardado_)
            guardada.pintar(p, *this, 0, dibujo_);
        else
            dibujo_(p);
    }

private:
    std::function<void(QPainter&)> dibujo_;
    bool guardado_;
};

// Ink in one slice of rows, in several, at the picture's edges, or none: nothing of it is lost,
// and what is copied is where the ink is.
TEST(PinturaGuardada, CopiaSoloDondeHayTintaYNoPierdeNada) {
    const auto punto = [](int x, int y) {
        return [x, y](QPainter& p) { p.fillRect(QRect(x, y, 1, 1), QColor(250, 240, 10)); };
    };
    struct Caso {
        const char* nombre;
        std::function<void(QPainter&)> dibujo;
        std::vector<QRect> tinta;
    };
    const std::vector<Caso> casos = {
        {"nada", [](QPainter&) {}, {}},
        {"un punto", punto(70, 30), {QRect(70, 0, 1, 64)}},
        {"las cuatro esquinas",
         [&](QPainter& p) {
             for (const auto& d : {punto(0, 0), punto(149, 0), punto(0, 139), punto(149, 139)}) d(p);
         },
         {QRect(0, 0, 150, 64), QRect(0, 128, 150, 12)}},
        {"una raya translúcida que cruza dos franjas",
         [](QPainter& p) { p.fillRect(QRect(20, 50, 30, 40), QColor(255, 255, 255, 30)); },
         {QRect(20, 0, 30, 64), QRect(20, 64, 30, 64)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        TintaSobreFondo guardado(c.dibujo, true), directo(c.dibujo, false);
        const QImage a = guardado.grab().toImage(), b = directo.grab().toImage();
        ASSERT_EQ(a.size(), b.size());
        EXPECT_LE(peorDiferencia(a, b), 2);
        EXPECT_EQ(guardado.guardada.tinta(), c.tinta);
        // Painted into a picture of 32-bit pixels (as a window's), the ink is blended straight into
        // it: the same pixels as Qt's drawing of the kept picture.
        QImage enVentana(guardado.size(), QImage::Format_RGB32);
        enVentana.fill(Qt::black);
        guardado.render(&enVentana);
        EXPECT_TRUE(enVentana == a.convertToFormat(QImage::Format_RGB32));
    }
}

}  // namespace
}  // namespace zunar
