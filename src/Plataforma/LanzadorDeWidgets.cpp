/*
 * Looks for the widget executable, starts it detached through a replaceable function and traces
 * the outcome.
 */
#include "Plataforma/LanzadorDeWidgets.h"

#include "Plataforma/Sonda.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace zunar {

QString LanzadorDeWidgets::ruta() {
    const QString aqui = QCoreApplication::applicationDirPath();
    for (const QString& candidato :
         {aqui + QStringLiteral("/ZunarWidgets"), aqui + QStringLiteral("/../ZunarWidgets/ZunarWidgets")}) {
        const QFileInfo f(candidato);
        // The canonical path has links and ".." resolved, so the trace names the real file.
        if (f.isFile() && f.isExecutable()) return f.canonicalFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("ZunarWidgets"));
}

std::function<bool(const QString&)>& LanzadorDeWidgets::arrancar() {
    // The static is returned by reference, so assigning to arrancar() changes the starter for the
    // whole process.
    static std::function<bool(const QString&)> arrancar = [](const QString& programa) {
        return QProcess::startDetached(programa, {});
    };
    return arrancar;
}

bool LanzadorDeWidgets::abrir() {
    const QString programa = ruta();
    // An empty path short-circuits, so the starter is never called without a program.
    const bool hecho = !programa.isEmpty() && arrancar()(programa);
    Sonda::rastrear(hecho ? "widgets: arrancado " + programa.toStdString() : std::string("widgets: no se pudo arrancar"));
    return hecho;
}

}  // namespace zunar
