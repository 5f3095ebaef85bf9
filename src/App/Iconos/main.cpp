// Writes the application's icon into an icon theme folder: CARPETA/hicolor/scalable/apps/zunar.svg
// and CARPETA/hicolor/NxN/apps/zunar.png at the usual sizes. Run by the build; the install copies
// the folder into <prefix>/share/icons.
#include "SistemaDeDiseno/IconoDeApp.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: ZunarIconos CARPETA\n");
        return 2;
    }
    const QString raiz = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor/");
    bool bien = QDir().mkpath(raiz + QStringLiteral("scalable/apps"));
    QFile svg(raiz + QStringLiteral("scalable/apps/zunar.svg"));
    bien = bien && svg.open(QIODevice::WriteOnly | QIODevice::Truncate) && svg.write(zunar::IconoDeApp::svg()) > 0;
    svg.close();
    for (const int lado : zunar::IconoDeApp::kTamanos) {
        const QString carpeta = raiz + QStringLiteral("%1x%1/apps").arg(lado);
        bien = bien && QDir().mkpath(carpeta) &&
               zunar::IconoDeApp::imagen(lado).save(carpeta + QStringLiteral("/zunar.png"), "PNG");
    }
    if (!bien) std::fprintf(stderr, "ZunarIconos: no se pudo escribir en %s\n", argv[1]);
    return bien ? 0 : 1;
}
