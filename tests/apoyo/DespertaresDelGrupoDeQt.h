#pragma once
// Times the threads of Qt's pool went to sleep so far: each piece of work handed to them wakes one.
// Qt's raster engine hands tall or many-span fills to the pool; a drawing that does so at every
// frame shows here.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace zunar::pruebas {

inline long long despertaresDelGrupoDeQt() {
    long long suma = 0;
    const QString tareas = QStringLiteral("/proc/self/task");
    for (const QString& t : QDir(tareas).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile nombre(tareas + "/" + t + "/comm");
        if (!nombre.open(QIODevice::ReadOnly) || nombre.readAll().trimmed() != "Thread (pooled)") continue;
        QFile estado(tareas + "/" + t + "/status");
        if (!estado.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& linea : estado.readAll().split('\n'))
            if (linea.startsWith("voluntary_ctxt_switches:")) suma += linea.mid(24).trimmed().toLongLong();
    }
    return suma;
}

}  // namespace zunar::pruebas
