// The private desktop counts its window manager ready once the manager shows a new window in its
// frame, not once it has set its check: openbox sets that as soon as it holds the screen, and a
// client mapped before it reads its first events could stay unmapped for minutes.
#include "apoyo/EscritorioEnX.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>

namespace zunar::pruebas {
namespace {

// A folder first in PATH while it lives.
class CarpetaDelanteEnPath {
public:
    explicit CarpetaDelanteEnPath(const QString& carpeta) : antes_(qgetenv("PATH")) {
        qputenv("PATH", carpeta.toLocal8Bit() + ':' + antes_);
    }
    ~CarpetaDelanteEnPath() { qputenv("PATH", antes_); }
    CarpetaDelanteEnPath(const CarpetaDelanteEnPath&) = delete;
    CarpetaDelanteEnPath& operator=(const CarpetaDelanteEnPath&) = delete;

private:
    QByteArray antes_;
};

// A manager that has set its check and manages nothing: openbox itself, run a few milliseconds at a
// time and left stopped once the check is there, as it stood on a loaded machine with a client's
// request in a queue it did not look at again.
TEST(EscritorioEnX, NoEstaListoMientrasElGestorNoMuestraVentanas) {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) GTEST_SKIP() << "sin openbox";
    QTemporaryDir carpeta;
    QFile guion(carpeta.filePath(QStringLiteral("openbox")));
    ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
    guion.write(QStringLiteral("#!/bin/sh\n"
                               "'%1' \"$@\" &\n"
                               "kill -STOP $!\n"
                               "until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; do\n"
                               "  kill -CONT $!; sleep 0.005; kill -STOP $!\n"
                               "done\n"
                               "wait\n")
                    .arg(openbox)
                    .toUtf8());
    guion.close();
    ASSERT_TRUE(guion.setPermissions(guion.permissions() | QFileDevice::ExeOwner));
    const CarpetaDelanteEnPath ruta(carpeta.path());

    const EscritorioEnX e(QStringLiteral("640x480"), false, std::chrono::seconds(5));
    if (e.sinPrograma()) GTEST_SKIP() << "falta " << e.falta().toStdString();
    EXPECT_TRUE(e.falta().contains(QStringLiteral("no muestra una ventana"))) << e.falta().toStdString();
}

// Ready, the manager shows a client's window mapped right away, and the window it was tried with
// has gone.
TEST(EscritorioEnX, ListoMuestraEnSeguidaLaVentanaDeUnCliente) {
    const EscritorioEnX e(QStringLiteral("640x480"));
    if (e.sinPrograma()) GTEST_SKIP() << "falta " << e.falta().toStdString();
    ASSERT_TRUE(e.falta().isEmpty()) << e.falta().toStdString();
    EXPECT_FALSE(e.leerX(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
                     .contains(QStringLiteral("zunar-sonda")));
    QProcess cliente;
    e.x.preparar(cliente);
    cliente.start(QStringLiteral("xmessage"),
                  {QStringLiteral("-name"), QStringLiteral("cliente"), QStringLiteral("hola")});
    ASSERT_TRUE(cliente.waitForStarted());
    EXPECT_TRUE(esperarEventos([&] { return !e.x.ventanas(QStringLiteral("cliente")).isEmpty(); }));
    ServidorX::terminar(cliente);
}

}  // namespace
}  // namespace zunar::pruebas
