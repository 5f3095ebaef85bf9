// The built program's main and settings windows under a real window manager: the manager frames
// them (its title bar and buttons), the windows paint no buttons of their own, and they carry the
// application's icon.
#include "apoyo/EscritorioEnX.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <chrono>

namespace zunar::pruebas {
namespace {

// The program's own windows, by X id: the main window and the settings, by their titles (a note
// or the tray's icon is neither).
QStringList ventanasPropias(const EscritorioEnX& e, qint64 pid) {
    QStringList propias;
    const QString ids = e.leerX(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                             QStringLiteral("--pid"), QString::number(pid)});
    for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString titulo =
            e.leerX(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id.trimmed()}).trimmed();
        if (titulo == QStringLiteral("Zunar") || titulo == QStringLiteral("Ajustes de Zunar")) propias << id.trimmed();
    }
    return propias;
}

// The window's inside in root coordinates.
QRect adentro(const EscritorioEnX& e, const QString& id) {
    const QString info = e.leerX(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const auto n = [&](const char* campo) {
        return QRegularExpression(QString::fromLatin1(campo) + QStringLiteral(":\\s+(-?\\d+)")).match(info).captured(1).toInt();
    };
    return {n("Absolute upper-left X"), n("Absolute upper-left Y"), n("Width"), n("Height")};
}

// Whether some pixel is near one of the three window-button colours.
bool tieneBotonesPintados(const QImage& imagen) {
    const QColor colores[] = {QColor(0xFF5F57), QColor(0xFEBC2E), QColor(0x28C840)};
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor p = imagen.pixelColor(x, y);
            for (const QColor& c : colores)
                if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) < 40)
                    return true;
        }
    return false;
}

TEST(MarcoDeVentanaXvfb, LasVentanasTienenElMarcoDelGestorYNingunBotonPintado) {
    const EscritorioEnX escritorio(QStringLiteral("1920x1080"));
    if (escritorio.sinPrograma()) GTEST_SKIP() << "falta " << escritorio.falta().toStdString();
    ASSERT_TRUE(escritorio.falta().isEmpty()) << escritorio.falta().toStdString();
    ProgramaEnX zunar(escritorio.x);
    zunar.variables.emplace_back(QStringLiteral("LANGUAGE"), QStringLiteral("es"));  // the titles it looks for
    ASSERT_TRUE(zunar.lanzar({QStringLiteral("--ventana"), QStringLiteral("--ajustes")}));
    QStringList ids;
    ASSERT_TRUE(esperarEventos(
        [&] {
            ids = ventanasPropias(escritorio, zunar.proceso.processId());
            return ids.size() == 2;
        },
        std::chrono::seconds(30)))
        << ids.join(' ').toStdString() << zunar.leer().toStdString();
    for (const QString& id : ids) {
        SCOPED_TRACE(id.toStdString());
        // The manager's frame: left, right, top, bottom; its title bar makes the top one thick.
        QString extensiones;
        EXPECT_TRUE(esperarEventos(
            [&] {
                extensiones = escritorio.leerX(QStringLiteral("xprop"),
                                               {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
                return extensiones.contains(QLatin1Char('='));
            },
            std::chrono::seconds(10)))
            << extensiones.toStdString();
        const auto m = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extensiones);
        ASSERT_TRUE(m.hasMatch()) << extensiones.toStdString();
        EXPECT_GT(m.captured(3).toInt(), 0) << extensiones.toStdString();
        // The application's icon, for the manager's title bar, its task list and the switcher.
        const QString icono = escritorio.leerX(QStringLiteral("xprop"),
                                               {QStringLiteral("-id"), id, QStringLiteral("-len"), QStringLiteral("16"),
                                                QStringLiteral("_NET_WM_ICON")});
        EXPECT_TRUE(icono.startsWith(QStringLiteral("_NET_WM_ICON"))) << icono.left(200).toStdString();
        EXPECT_FALSE(icono.contains(QStringLiteral("not found"))) << icono.left(200).toStdString();
        // The window's own top strip, once painted: no red, amber or green button circles in it.
        const QRect r = adentro(escritorio, id);
        ASSERT_TRUE(r.isValid());
        const QImage tira = escritorio.quieta(QRect(r.topLeft(), QSize(std::min(r.width(), 240), 60)));
        ASSERT_FALSE(tira.isNull());
        EXPECT_FALSE(tieneBotonesPintados(tira));
    }
    EXPECT_TRUE(zunar.terminar());
}

}  // namespace
}  // namespace zunar::pruebas
