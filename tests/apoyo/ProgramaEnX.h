#pragma once
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/Esperas.h"
#include "apoyo/ServidorX.h"
#include "apoyo/RutasDePrueba.h"
#include "apoyo/VentanaQuieta.h"

#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zunar::pruebas {

// The built program on a private X server, with its settings in a folder of its own where nothing
// else writes: the test prepares them with a store of its own before the start, and reads what the
// program stored after it has ended.
class ProgramaEnX {
public:
    explicit ProgramaEnX(const ServidorX& x) : x_(x) {}
    ~ProgramaEnX() { terminar(); }
    ProgramaEnX(const ProgramaEnX&) = delete;
    ProgramaEnX& operator=(const ProgramaEnX&) = delete;

    // The settings file the program will read, in the private folder.
    std::filesystem::path archivoDeAjustes() const {
        return std::filesystem::path(ajustes_.path().toStdString()) /
               std::filesystem::relative(Preferencias::estandar().archivo(),
                                         qEnvironmentVariable("XDG_CONFIG_HOME").toStdString());
    }
    // Writes the program's settings before it starts. Automatic profile switching is off, so no
    // rule changes the curve while the pointer works.
    void preparar(const std::function<void(Almacen&)>& cambios) {
        Preferencias baul(archivoDeAjustes());
        Almacen almacen(baul, apariencia_);
        almacen.fijarCambioAutomatico(false);
        cambios(almacen);
    }

    // Starts the program and waits for its engine (the window opens before the stored state is
    // pushed to it) and for its one window to be placed (it is mapped first and moved after).
    // The window's frame in root coordinates; none when either does not happen.
    std::optional<QRect> abrir(const QStringList& argumentos) {
        if (!arrancar(argumentos)) return std::nullopt;
        const auto ventana = ventanaQuieta(
            [&] {
                const QList<QRect> v = x_.ventanas(QStringLiteral("Zunar"));
                return v.size() == 1 ? v[0] : QRect();
            },
            std::chrono::seconds(30));
        if (!ventana) anotarPilas();
        return ventana;
    }

    // Starts the program and waits for its engine; false when it does not start.
    bool arrancar(const QStringList& argumentos) {
        if (!lanzar(argumentos)) return false;
        if (esperarEventos([&] { return leer().contains(QStringLiteral("motor encendido")); },
                           std::chrono::seconds(30)))
            return true;
        anotarPilas();
        return false;
    }
    // Where each thread of the running program stands, added to its output (gdb, when installed):
    // a start that never comes then says where it is held.
    void anotarPilas() {
        if (proceso.state() != QProcess::Running) return;
        QProcess gdb;
        gdb.setProcessChannelMode(QProcess::MergedChannels);
        gdb.start(QStringLiteral("gdb"),
                  {QStringLiteral("-batch"), QStringLiteral("-p"), QString::number(proceso.processId()),
                   QStringLiteral("-ex"), QStringLiteral("thread apply all bt 25")});
        if (!gdb.waitForStarted(5000)) return;
        if (!gdb.waitForFinished(60000)) {
            gdb.kill();
            gdb.waitForFinished(5000);
        }
        leer();
        salida_ += QStringLiteral("\n--- pilas del programa ---\n") + QString::fromUtf8(gdb.readAll());
    }
    // Starts the program and returns once the process runs; false when it does not.
    bool lanzar(const QStringList& argumentos) {
        auto entorno = x_.entorno();
        entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), ajustes_.path());
        entorno.insert(QStringLiteral("ZUNAR_RASTRO"), QStringLiteral("1"));
        for (const auto& [nombre, valor] : variables) entorno.insert(nombre, valor);
        x_.preparar(proceso, entorno);
        proceso.setProcessChannelMode(QProcess::MergedChannels);
        proceso.setStandardOutputFile(carpetaDeSalida_.filePath(QStringLiteral("salida")), QIODevice::Append);
        proceso.start(QString::fromUtf8(ZUNAR_EJECUTABLE), argumentos);
        return proceso.waitForStarted();
    }

    // Ends the program as the system would (SIGTERM); false when it does not end.
    bool terminar() {
        if (proceso.state() == QProcess::NotRunning) return true;
        // SIGTERM to the program alone: what it does on it is under test.
        proceso.terminate();
        const bool termino = proceso.waitForFinished(15000 * factorDeEspera());
        ServidorX::terminar(proceso, 0);
        return termino;
    }

    // What the program stored, read by a store of our own (after it has ended).
    template <class F>
    auto leerAjustes(F lectura) {
        Preferencias baul(archivoDeAjustes());
        Almacen almacen(baul, apariencia_);
        return lectura(almacen);
    }

    // Everything the program has printed so far. It prints into a file, not a pipe: a copy it starts
    // itself ("Reabrir") writes there too, and a pipe closed with the first process would end that
    // copy (SIGPIPE) at its next line.
    const QString& leer() {
        if (!archivoDeSalida_.isOpen()) {
            archivoDeSalida_.setFileName(carpetaDeSalida_.filePath(QStringLiteral("salida")));
            if (!archivoDeSalida_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return salida_;
        }
        salida_ += deUtf8_(archivoDeSalida_.readAll());
        return salida_;
    }

    QProcess proceso;
    // More of the program's environment (its test switches), set before it starts.
    std::vector<std::pair<QString, QString>> variables;

private:
    const ServidorX& x_;
    QTemporaryDir ajustes_;
    Apariencia apariencia_;
    QString salida_;
    QTemporaryDir carpetaDeSalida_;
    QFile archivoDeSalida_;
    QStringDecoder deUtf8_{QStringDecoder::Utf8};
};

}  // namespace zunar::pruebas
