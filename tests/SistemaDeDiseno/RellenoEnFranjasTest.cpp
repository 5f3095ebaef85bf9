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
#include <cstring>
#include <functional>
#include <random>
#include <vector>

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

// An opaque picture of `ancho`×`alto`: a background with a grid (lines one and two pixels wide in
// shades of their own, a whole row of grid, a few loose pixels) and a band of rows with a gradient
// along them; or, with `degradado`, the gradient all over.
QImage fondoConRejilla(int ancho, int alto, bool degradado) {
    QImage foto(ancho, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            QRgb c = qRgb(24, 26, 31 + y / 40);
            if (x % 80 == 5) c = qRgb(60, 64, 70);
            if (x % 80 == 6) c = qRgb(42, 45, 50);
            if (y % 29 == 11) c = qRgb(55, 58, 66);
            if ((x * 7 + y * 13) % 211 == 0) c = qRgb(200, 10, 90);
            if (degradado || (y >= 50 && y < 58)) c = qRgb(x & 255, (x / 2 + y) & 255, y & 255);
            foto.setPixel(x, y, c);
        }
    return foto;
}

// The background restored from its runs of one colour: the very bytes the copy of its picture
// writes, for rectangles anywhere (across the picture's edges and the destination's too); the rows
// that do not compress (a gradient along them) are copied.
TEST(RellenoEnFranjas, LosTramosDeColorEscribenLosMismosBytesQueLaCopia) {
    std::mt19937 azar(11);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    for (const bool degradado : {false, true}) {
        SCOPED_TRACE(degradado ? "degradado" : "rejilla");
        const QImage foto = fondoConRejilla(480, 140, degradado);
        const ColoresPorFilas colores(foto);
        int porTramos = 0;
        for (int y = 0; y < foto.height(); ++y) {
            const auto tramos = colores.fila(y);
            const bool conDegradado = degradado || (y >= 50 && y < 58);
            EXPECT_EQ(tramos.empty(), conDegradado) << "row " << y;
            porTramos += tramos.empty() ? 0 : 1;
        }
        EXPECT_EQ(porTramos, degradado ? 0 : foto.height() - 8);
        for (int caso = 0; caso < 300; ++caso) {
            const QImage::Format formato = caso % 2 == 0 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
            QImage ventana(540, 200, formato);
            const quint32 semilla = azar();
            for (int y = 0; y < ventana.height(); ++y) {
                auto* fila = reinterpret_cast<quint32*>(ventana.scanLine(y));
                for (int x = 0; x < ventana.width(); ++x)
                    fila[x] = semilla ^ (static_cast<quint32>(x) * 2654435761u + static_cast<quint32>(y) * 40503u);
            }
            QImage copiada = ventana;
            copiada.detach();
            const QPoint lugar(entre(-40, 100), entre(-30, 90));
            QRegion zona;
            for (int i = entre(1, 8); i > 0; --i)
                zona += QRect(entre(-50, 560), entre(-50, 220), entre(1, 500), entre(1, 120));
            copiarOpaca(ventana, lugar, zona, foto, colores);
            {
                QPainter p(&copiada);
                p.translate(lugar);
                ASSERT_TRUE(copiarOpacaAlPintor(p, zona.translated(-lugar), foto));
            }
            for (int y = 0; y < ventana.height(); ++y) {
                const auto* a = reinterpret_cast<const quint32*>(ventana.constScanLine(y));
                const auto* b = reinterpret_cast<const quint32*>(copiada.constScanLine(y));
                if (std::memcmp(a, b, static_cast<std::size_t>(ventana.width()) * 4) == 0) continue;
                int x = 0;
                while (a[x] == b[x]) ++x;
                FAIL() << "case " << caso << " at " << x << "," << y << ": " << a[x] << " instead of " << b[x];
            }
        }
    }
}

// A translucent picture with ink in patches over less than half of it (clear, faint, half, opaque,
// and gaps of every length between them), premultiplied as a painter leaves it.
QImage tintaEnParches() {
    QImage foto(90, 70, QImage::Format_ARGB32_Premultiplied);
    foto.fill(Qt::transparent);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 90; ++x) {
            const int h = (x * 37 + y * 11 + x * y) % 97;
            if ((x + 3 * (y / 6)) % 32 >= 11 || h < 20) continue;
            const int a = h < 30 ? 255 : (h * 53) % 256;
            foto.setPixel(x, y, qPremultiply(qRgba((x * 5) & 255, (y * 9) & 255, h * 2, a)));
        }
    return foto;
}

// The runs of ink hold every pixel that is not clear, and clear gaps only when they are short.
TEST(RellenoEnFranjas, LaTintaPorFilasGuardaCadaPixelConTinta) {
    const QImage foto = tintaEnParches();
    const TintaPorFilas tinta(foto);
    for (int y = 0; y < foto.height(); ++y) {
        const auto* fila = reinterpret_cast<const quint32*>(foto.constScanLine(y));
        std::vector<bool> dentro(static_cast<std::size_t>(foto.width()), false);
        int antes = -1;
        for (const auto& t : tinta.fila(y)) {
            ASSERT_LT(antes, t.desde) << "row " << y;
            ASSERT_LT(t.desde, t.hasta);
            EXPECT_NE(fila[t.desde], 0u);
            EXPECT_NE(fila[t.hasta - 1], 0u);
            for (int x = t.desde; x < t.hasta; ++x) dentro[static_cast<std::size_t>(x)] = true;
            antes = t.hasta;
        }
        for (int x = 0; x < foto.width(); ++x) {
            if (fila[x] != 0) {
                ASSERT_TRUE(dentro[static_cast<std::size_t>(x)]) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(TintaPorFilas(QImage(30, 20, QImage::Format_ARGB32_Premultiplied)).fila(25).empty());
    QImage clara(30, 20, QImage::Format_ARGB32_Premultiplied);
    clara.fill(Qt::transparent);
    EXPECT_EQ(TintaPorFilas(clara).tramos(), 0u);
}

// A translucent picture blended straight into what a painter draws into: the very pixels Qt's
// drawing of it gives, on an opaque or a translucent window picture, only inside both the part asked
// for and what the paint may touch.
TEST(RellenoEnFranjas, LaMezclaVaDerechoConLosPixelesDeQt) {
    const QImage foto = tintaEnParches();
    const TintaPorFilas tinta(foto);
    const QPoint lugar(17, 11);
    const QRegion pedida = QRegion(-5, 4, 45, 20) + QRegion(43, 29, 50, 45) + QRegion(2, 50, 30, 30);
    const QRegion permitida = QRegion(0, 0, 70, 40) + QRegion(50, 60, 70, 30) + QRegion(10, 55, 12, 30);
    for (const auto formato : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(formato);
        QImage fondo(120, 90, formato);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                fondo.setPixel(x, y,
                               qPremultiply(qRgba((x * 13) & 255, (y * 7) & 255, (x + y) & 255,
                                                  formato == QImage::Format_RGB32 ? 255 : (x * y) & 255)));
        QImage directo = fondo, deQt = fondo;
        directo.paintEngine()->setSystemClip(permitida);
        {
            QPainter p(&directo);
            p.translate(lugar);
            ASSERT_TRUE(mezclarAlPintor(p, pedida, foto, tinta));
        }
        directo.paintEngine()->setSystemClip(QRegion());
        {
            QPainter p(&deQt);
            p.setClipRegion(permitida & pedida.translated(lugar));
            p.drawImage(lugar, foto);
        }
        int cambiados = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) {
                ASSERT_EQ(directo.pixel(x, y), deQt.pixel(x, y)) << x << "," << y;
                cambiados += directo.pixel(x, y) != fondo.pixel(x, y) ? 1 : 0;
            }
        EXPECT_GT(cambiados, 500);
    }
    // Ink over most of what is asked, an opaque picture, a painter that scales, clips, fades or
    // composes otherwise: left to Qt.
    QImage destino(120, 90, QImage::Format_RGB32);
    destino.fill(qRgb(1, 2, 3));
    {
        QPainter p(&destino);
        QImage llena(foto.size(), QImage::Format_ARGB32_Premultiplied);
        llena.fill(QColor(10, 20, 30, 40));
        EXPECT_FALSE(mezclarAlPintor(p, pedida, llena, TintaPorFilas(llena)));
        EXPECT_FALSE(mezclarAlPintor(p, pedida, foto.convertToFormat(QImage::Format_RGB32), tinta));
        p.scale(2, 2);
        EXPECT_FALSE(mezclarAlPintor(p, pedida, foto, tinta));
        p.resetTransform();
        p.setOpacity(0.5);
        EXPECT_FALSE(mezclarAlPintor(p, pedida, foto, tinta));
        p.setOpacity(1);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        EXPECT_FALSE(mezclarAlPintor(p, pedida, foto, tinta));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setClipRect(0, 0, 10, 10);
        EXPECT_FALSE(mezclarAlPintor(p, pedida, foto, tinta));
    }
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) ASSERT_EQ(destino.pixel(x, y), qRgb(1, 2, 3)) << x << "," << y;
}

// Straight into a picture with no painter, a picture mostly of ink (a frame drawn outside Qt's
// repaint has no blend of Qt's to leave it to) still gives Qt's pixels; asked not to, it refuses.
TEST(RellenoEnFranjas, LaMezclaEnUnaImagenSinPintorAunqueHayaMuchaTinta) {
    QImage llena(90, 60, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x)
            llena.setPixel(x, y,
                           qPremultiply(qRgba((x * 5) & 255, (y * 9) & 255, 90, x % 17 == 0 ? 0 : (x * y + 40) & 255)));
    const TintaPorFilas tinta(llena);
    const QPoint lugar(-7, 13);
    const QRegion zona = QRegion(0, 10, 60, 30) + QRegion(40, 35, 50, 40);
    QImage fondo(100, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) fondo.setPixel(x, y, qRgb((x * 11) & 255, (y * 3) & 255, (x ^ y) & 255));
    QImage directo = fondo;
    EXPECT_FALSE(mezclarEnImagen(directo, lugar, zona, llena, tinta));
    ASSERT_EQ(directo, fondo);
    ASSERT_TRUE(mezclarEnImagen(directo, lugar, zona, llena, tinta, true));
    QImage deQt = fondo;
    {
        QPainter p(&deQt);
        p.setClipRegion(zona);
        p.drawImage(lugar, llena);
    }
    int cambiados = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(directo.pixel(x, y), deQt.pixel(x, y)) << x << "," << y;
            cambiados += directo.pixel(x, y) != fondo.pixel(x, y) ? 1 : 0;
        }
    EXPECT_GT(cambiados, 2500);
}

}  // namespace
}  // namespace zunar
