// A translucent fill in slices: the same pixels as one fill of the rectangle on whole device
// pixels, and no work handed to Qt's thread pool.
#include "SistemaDeDiseno/RellenoEnFranjas.h"

#include "apoyo/DespertaresDelGrupoDeQt.h"

#include <gtest/gtest.h>

#include <QDir>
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

}  // namespace
}  // namespace zunar
