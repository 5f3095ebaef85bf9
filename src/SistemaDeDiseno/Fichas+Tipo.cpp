/*
 * Chooses the font for each face, size and weight, and loads the bundled font files when the
 * families are not already installed. texto and cifras ask hayArchivo and hayGeist whether their
 * family exists, and fuente builds either that family or the system font. Those answers are kept
 * for the whole run, so the first request must come after the QGuiApplication exists.
 */
#include "SistemaDeDiseno/Fichas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

#include "Plataforma/Rutas.h"

namespace zunar::Fichas {

namespace {

// One design point is one logical pixel; Qt's points assume 96 pixels per inch.
constexpr double puntosDeQtPorPunto = 72.0 / 96.0;

bool familiaDisponible(const QString& nombre) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    // The static's initializer runs the registration at most once; its value carries no
    // information.
    static const bool registradas = [] {
        if (!QFontDatabase::hasFamily(QStringLiteral("Archivo")) ||
            !QFontDatabase::hasFamily(QStringLiteral("Geist Mono")))
            Tipo::registrarFuentes(Tipo::carpetaDeFuentes());
        return true;
    }();
    (void)registradas;
    return QFontDatabase::hasFamily(nombre);
}

QString base(Tipo::Cara cara) {
    return cara == Tipo::Cara::texto ? QStringLiteral("Archivo") : QStringLiteral("Geist Mono");
}

}  // namespace

int Tipo::registrarFuentes(const QString& carpeta) {
    int cuantas = 0;
    const QDir dir(carpeta);
    for (const QString& nombre : dir.entryList({QStringLiteral("*.woff")}, QDir::Files, QDir::Name))
        if (QFontDatabase::addApplicationFont(dir.filePath(nombre)) >= 0) ++cuantas;
    return cuantas;
}

QString Tipo::carpetaDeFuentes() {
    QString instalada = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zunar/fuentes");
    // The path is relative to the executable: a program in /opt/bin looks in
    // /opt/share/zunar/fuentes.
    if (QDir(instalada).exists()) return instalada;
    return QString::fromStdString((Rutas::recursosDelArbol() / "fuentes").string());
}

bool Tipo::hayArchivo() {
    static const bool hay = familiaDisponible(QStringLiteral("Archivo"));
    return hay;
}

bool Tipo::hayGeist() {
    static const bool hay = familiaDisponible(QStringLiteral("Geist Mono"));
    return hay;
}

QString Tipo::familia(Cara cara, Peso peso) {
    switch (peso) {
        case Peso::medio: return base(cara) + QStringLiteral(" Medium");
        case Peso::semi: return base(cara) + QStringLiteral(" SemiBold");
        case Peso::regular:
        case Peso::negrita: break;
    }
    return base(cara);
}

QFont Tipo::fuente(Cara cara, double tamano, Peso peso, bool disponible) {
    QFont f;
    if (disponible) {
        f = QFont(familia(cara, peso));
    } else {
        f = QFontDatabase::systemFont(cara == Cara::texto ? QFontDatabase::GeneralFont : QFontDatabase::FixedFont);
        if (cara == Cara::cifras) f.setStyleHint(QFont::Monospace);
    }
    // A design size of 16 becomes 12 Qt points, which is 16 pixels at 96 per inch.
    f.setPointSizeF(tamano * puntosDeQtPorPunto);
    // The enum's numbers are on Qt's own weight scale, so they convert directly; the system font
    // gets the weight too.
    f.setWeight(static_cast<QFont::Weight>(static_cast<int>(peso)));
    return f;
}

QFont Tipo::texto(double tamano, Peso peso) { return fuente(Cara::texto, tamano, peso, hayArchivo()); }
QFont Tipo::cifras(double tamano, Peso peso) { return fuente(Cara::cifras, tamano, peso, hayGeist()); }

// Undoes the conversion in fuente, so 12 Qt points read as 16. A font sized in pixels has a point
// size of -1 and gives a negative result.
double Tipo::tamano(const QFont& fuente) { return fuente.pointSizeF() / puntosDeQtPorPunto; }

}  // namespace zunar::Fichas
