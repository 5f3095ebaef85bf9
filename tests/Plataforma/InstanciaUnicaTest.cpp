// One copy per user: the first listens, a later one asks it to reopen; a stale socket is no copy.
#include "Plataforma/InstanciaUnica.h"
#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSysInfo>
#include <QTemporaryDir>

using namespace zunar;

namespace {

TEST(InstanciaUnica, LaSegundaPideReabrirALaPrimera) {
    QTemporaryDir carpeta;
    InstanciaUnica primera(carpeta.path());
    int reaperturas = 0;
    QObject::connect(&primera, &InstanciaUnica::reabrir, [&] { ++reaperturas; });
    ASSERT_TRUE(primera.tomar());
    EXPECT_TRUE(primera.escuchando());
    EXPECT_TRUE(primera.tomar());  // taking it again changes nothing

    InstanciaUnica segunda(carpeta.path());
    EXPECT_FALSE(segunda.tomar());
    EXPECT_FALSE(segunda.escuchando());
    EXPECT_TRUE(pruebas::esperarEventos([&] { return reaperturas == 1; }));
    // Anything but the one request is ignored.
    QLocalSocket extrana;
    extrana.connectToServer(carpeta.path() + "/zunar.sock");
    ASSERT_TRUE(extrana.waitForConnected(2000));
    extrana.write("borrar todo\n");
    extrana.flush();
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(reaperturas, 1);
}

TEST(InstanciaUnica, UnSocketAbandonadoNoEsOtraCopia) {
    QTemporaryDir carpeta;
    {
        QFile viejo(carpeta.path() + "/zunar.sock");
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    }
    {
        QFile candado(carpeta.path() + "/zunar.lock");  // a lock left by a process that is gone
        ASSERT_TRUE(candado.open(QIODevice::WriteOnly));
        candado.write("999999999\nZunar\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    InstanciaUnica primera(carpeta.path());
    EXPECT_TRUE(primera.tomar());
    EXPECT_TRUE(primera.escuchando());
}

TEST(InstanciaUnica, AlIrseLaPrimeraLaSiguienteEsLaPrimera) {
    QTemporaryDir carpeta;
    {
        InstanciaUnica primera(carpeta.path());
        ASSERT_TRUE(primera.tomar());
    }
    InstanciaUnica siguiente(carpeta.path());
    EXPECT_TRUE(siguiente.tomar());
}

}  // namespace
