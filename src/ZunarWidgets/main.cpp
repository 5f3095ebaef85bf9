// The widget program: Zunar's widgets as small windows on the desktop, or one intent run from the
// command line (`--intento`).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLockFile>
#include <QLocale>
#include <QStandardPaths>

#include <iostream>
#include <optional>

#include "Plataforma/FinPorSenal.h"
#include "Plataforma/Traductor.h"
#include "ZunarWidgets/ProgramaDeWidgets.h"

int main(int argc, char* argv[]) {
    // "--help", an unknown switch and a start without a display end here, before Qt is started.
    if (const auto fin = zunar::ProgramaDeWidgets::linea().revisar(argc, argv, std::cout, std::cerr)) return *fin;
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    if (!argumentos.isEmpty() && argumentos.front() == QLatin1String("--intento")) {
        const QCoreApplication app(argc, argv);
        return zunar::ProgramaDeWidgets::intentoDeLinea(argumentos.mid(1), std::cerr);
    }

    // SIGTERM, SIGINT and SIGHUP end the widgets through their loop, with status 0.
    zunar::FinPorSenal::instalar();
    const QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZunarWidgets"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The application's icon from the icon theme: the installed one (beside the program, in
    // ../share/icons), else the build's, else the desktop's theme.
    QGuiApplication::setDesktopFileName(QStringLiteral("zunar-widgets"));
    QIcon icono;
    for (const char* donde : {"/../share/icons/hicolor", "/../../iconos/hicolor"}) {
        const QString raiz = QCoreApplication::applicationDirPath() + QLatin1String(donde);
        for (int lado : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QString png = raiz + QStringLiteral("/%1x%1/apps/zunar.png").arg(lado);
            if (icono.availableSizes().size() < 8 && QFileInfo::exists(png)) icono.addFile(png);
        }
        if (!icono.isNull()) break;
    }
    QApplication::setWindowIcon(icono.isNull() ? QIcon::fromTheme(QStringLiteral("zunar")) : icono);
    zunar::FinPorSenal::atender();
    // One copy per user: a second one leaves at once.
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty()) carpeta = QDir::tempPath();
    QLockFile cerrojo(carpeta + QStringLiteral("/zunarwidgets.lock"));
    if (!cerrojo.tryLock(0)) return 0;

    // The names and descriptions follow the system's language (English when it is none of ours).
    zunar::Traductor::instalar(zunar::Traductor::elegir(std::nullopt, QLocale::system().uiLanguages()));

    zunar::ProgramaDeWidgets programa;
    if (!programa.preparar(QApplication::arguments().mid(1), std::cerr)) return 2;
    return QApplication::exec();
}
