// A translucent fill in slices: the same pixels as one fill of the rectangle on whole device
// pixels, and no work handed to Qt's thread pool.
#include "SistemaDeDiseno/RellenoEnFranjas.h"

#include "apoyo/DespertaresDelGrupoDeQt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPaintEngine>
#include <QFile>
#include <QImage>
#include <QThreadPool>

#include <cstdlib>
#include <functional>

namespace zunar {
namespace {

using pruebas::despertaresDesde;
using pruebas::despertaresPorHilo;
using pruebas::esperarAlGrupoDeQtDormido;

// A 200×500 canvas at `dpr` with a grey ramp under it, painted by `pintar`.
QImage lienzoDeFranjas(double dpr, const std::function<void(QPainter&)>& pintar) {
    QImage imagen(QSize(200, 500) * dpr, QImage::Format_ARGB32_Premultiplied);
    imagen.setDevicePixelRatio(dpr);
    for (int y = 0; y < imagen.height(); ++y) {
        const int g = 40 + y * 150 / imagen.height();
        for (int x = 0; x < imagen.width(); ++x) imagen.setPixel(x, y, qRgb(g, g, g));
    }
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(3, 7);
    pintar(p);
    return imagen;
}

TEST(RellenoEnFranjas, PintaLoMismoQueUnSoloRectanguloSinPasarPorLosHilosDeQt) {
    const QColor color(40, 120, 230, 36);  // the spectrum bars' translucent accent
    for (const double dpr : {1.0, 2.0}) {
        for (const QRectF rect : {QRectF(10.3, 12.6, 40.5, 470.2), QRectF(60, 0, 30, 480), QRectF(100, 430.5, 20, 3)}) {
            SCOPED_TRACE(testing::Message() << dpr << " " << rect.y() << "+" << rect.height());
            const auto entero = [&](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing, false);
                p.fillRect(rect, color);
            };
            const auto enFranjas = [&](QPainter& p) { rellenarEnFranjas(p, rect, color); };
            // Twenty frames each way. A pool thread may still go to sleep once after the last
            // piece it was handed before; one that is handed more wakes at every frame.
            const auto despertares = [&](const std::function<void(QPainter&)>& pintar, bool dormidoCadaVez) {
                QThreadPool::globalInstance()->waitForDone();
                const auto antes = despertaresPorHilo();
                for (int i = 0; i < 20; ++i) {
                    if (dormidoCadaVez) esperarAlGrupoDeQtDormido();
                    lienzoDeFranjas(dpr, pintar);
                }
                if (dormidoCadaVez) esperarAlGrupoDeQtDormido();
                return despertaresDesde(antes);
            };
            EXPECT_LE(despertares(enFranjas, false), QThreadPool::globalInstance()->maxThreadCount());
            // The count does see the pool: one fill that tall hands it work at every frame, which
            // wakes a sleeping thread.
            if (rect.height() * dpr > 200) {
                EXPECT_GE(despertares(entero, true), 20);
            }

            const QImage a = lienzoDeFranjas(dpr, entero);
            const QImage b = lienzoDeFranjas(dpr, enFranjas);
            int peor = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
                    peor = std::max({peor, std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                                     std::abs(qBlue(pa) - qBlue(pb))});
                }
            EXPECT_EQ(peor, 0);
        }
    }
}

// An opaque picture copied straight into what a painter draws into: its own pixels, shifted by the
// painter's origin, only inside both the part asked for and what the paint may touch (the window
// system's clip of a widget's paint: outside it lie other widgets' pixels).
TEST(RellenoEnFranjas, LaCopiaOpacaVaDerechoSoloDondeSePuede) {
    QImage foto(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) foto.setPixel(x, y, qRgb(x * 3, y * 4, (x * 7 + y) & 255));
    const QPoint lugar(17, 11);
    const QRegion pedida = QRegion(-5, 4, 45, 20) + QRegion(43, 29, 50, 45);    // the picture's own points
    const QRegion permitida = QRegion(0, 0, 70, 40) + QRegion(50, 60, 70, 30);  // the window's pixels
    QImage destino(120, 90, QImage::Format_RGB32);
    destino.fill(qRgb(1, 2, 3));
    destino.paintEngine()->setSystemClip(permitida);
    {
        QPainter p(&destino);
        p.translate(lugar);
        ASSERT_TRUE(copiarOpacaAlPintor(p, pedida, foto));
    }
    destino.paintEngine()->setSystemClip(QRegion());
    int copiados = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const QPoint p(x, y);
            const bool copiado = permitida.contains(p) && pedida.contains(p - lugar) && foto.rect().contains(p - lugar);
            ASSERT_EQ(destino.pixel(p), copiado ? foto.pixel(p - lugar) : qRgb(1, 2, 3)) << x << "," << y;
            copiados += copiado ? 1 : 0;
        }
    EXPECT_GT(copiados, 500);
    // A picture that is not opaque, a painter that scales or clips: left to Qt, nothing done.
    QPainter p(&destino);
    EXPECT_FALSE(copiarOpacaAlPintor(p, pedida, foto.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    p.scale(2, 2);
    EXPECT_FALSE(copiarOpacaAlPintor(p, pedida, foto));
    p.resetTransform();
    p.setClipRect(0, 0, 10, 10);
    EXPECT_FALSE(copiarOpacaAlPintor(p, pedida, foto));
    p.end();
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            if (!permitida.contains(QPoint(x, y))) {
                ASSERT_EQ(destino.pixel(x, y), qRgb(1, 2, 3)) << x << "," << y;
            }
}

}  // namespace
}  // namespace zunar
