#pragma once
// Times the threads of Qt's pool (or others, by name) went to sleep so far: each piece of work handed
// to them wakes one. Qt's raster engine hands tall or many-span fills to the pool; a drawing that
// does so at every frame shows here.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <utility>

namespace zunar::pruebas {

constexpr const char* kGrupoDeQt = "Thread (pooled)";

// Calls `cada(id, carpeta)` for each thread named `nombre` of a process ("self" or a pid), with its
// folder under /proc.
template <typename Cada>
void cadaHiloLlamado(const QString& proceso, const QByteArray& nombre, Cada&& cada) {
    const QString tareas = QStringLiteral("/proc/") + proceso + QStringLiteral("/task");
    for (const QString& t : QDir(tareas).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tareas + "/" + t + "/comm");
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == nombre) cada(t, tareas + "/" + t);
    }
}

// Calls `cada(id, carpeta)` for each thread of Qt's pool in this process.
template <typename Cada>
void cadaHiloDelGrupoDeQt(Cada&& cada) {
    cadaHiloLlamado(QStringLiteral("self"), kGrupoDeQt, std::forward<Cada>(cada));
}

// Per thread named `nombre` of the process (by its id), the times it went to sleep so far: by default
// Qt's pool in this process.
inline std::map<QString, long long> despertaresPorHilo(const QString& proceso = QStringLiteral("self"),
                                                       const QByteArray& nombre = kGrupoDeQt) {
    std::map<QString, long long> cuentas;
    cadaHiloLlamado(proceso, nombre, [&](const QString& hilo, const QString& carpeta) {
        QFile estado(carpeta + "/status");
        if (!estado.open(QIODevice::ReadOnly)) return;
        for (const QByteArray& linea : estado.readAll().split('\n'))
            if (linea.startsWith("voluntary_ctxt_switches:")) cuentas[hilo] = linea.mid(24).trimmed().toLongLong();
    });
    return cuentas;
}

// The wake-ups since `antes` was read (of the same threads). Counted thread by thread: the pool lets
// an idle thread end after a while, and a sum over the living ones would then lose its whole count.
inline long long despertaresDesde(const std::map<QString, long long>& antes,
                                  const QString& proceso = QStringLiteral("self"),
                                  const QByteArray& nombre = kGrupoDeQt) {
    long long suma = 0;
    for (const auto& [hilo, cuenta] : despertaresPorHilo(proceso, nombre)) {
        const auto previa = antes.find(hilo);
        suma += std::max(0LL, cuenta - (previa == antes.end() ? 0LL : previa->second));
    }
    return suma;
}

// Waits until every thread of Qt's pool sleeps (a guard of a few seconds), so that the next piece of
// work handed to the pool wakes one. On a loaded machine a thread still running after one frame's
// work takes the next frame's without sleeping in between.
inline void esperarAlGrupoDeQtDormido() {
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const auto despierto = [] {
        bool alguno = false;
        cadaHiloDelGrupoDeQt([&](const QString&, const QString& carpeta) {
            QFile estado(carpeta + "/stat");
            if (alguno || !estado.open(QIODevice::ReadOnly)) return;
            const QByteArray linea = estado.readAll();
            const qsizetype cierre = linea.lastIndexOf(')');
            if (cierre >= 0 && cierre + 2 < linea.size() && linea.at(cierre + 2) != 'S') alguno = true;
        });
        return alguno;
    };
    while (despierto() && std::chrono::steady_clock::now() < hasta) std::this_thread::yield();
}

}  // namespace zunar::pruebas
