// The window snapshot: its switches, and the built program on a private X server.
#include "Herramientas/FotoDeVentana.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

#include "apoyo/RutasDePrueba.h"
#include "apoyo/Esperas.h"
#include "apoyo/ServidorX.h"

namespace {

// Outcome of one run of the program. A codigo of -1 means that it did not start, did not finish in
// time or ended by a crash, so it cannot be mistaken for the exit codes 0 and 1 that the tests
// expect.
struct FotoTomada {
    int codigo = -1;
    QString salida;
    QString errores;
    double segundos = 0;
};

// Runs the program with the arguments on the server, with settings of its own.
FotoTomada fotografiar(const zunar::pruebas::ServidorX& x, const QStringList& argumentos) {
    // Declared before the process so that it is destroyed after it: the settings folder is still
    // there for as long as the program may use it, and each run begins with an empty one.
    QTemporaryDir ajustes;
    QProcess programa;
    auto entorno = x.entorno();
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), ajustes.path());
    entorno.insert(QStringLiteral("ZUNAR_RASTRO"), QStringLiteral("1"));
    programa.setProcessEnvironment(entorno);
    QElapsedTimer reloj;
    reloj.start();
    programa.start(QString::fromUtf8(ZUNAR_EJECUTABLE), argumentos);
    FotoTomada foto;
    // On a failed start or a timeout the result keeps its initial values, with code -1 and no
    // output. The limits are 30 seconds to start and 120 to finish.
    if (!programa.waitForStarted(30000) || !programa.waitForFinished(120000)) return foto;
    // The time includes starting and closing the program, so it is good for a lower bound only.
    foto.segundos = static_cast<double>(reloj.elapsed()) / 1000;
    // After a crash exitCode() has no valid meaning, hence the check of the exit status first.
    foto.codigo = programa.exitStatus() == QProcess::NormalExit ? programa.exitCode() : -1;
    foto.salida = QString::fromUtf8(programa.readAllStandardOutput());
    foto.errores = QString::fromUtf8(programa.readAllStandardError());
    return foto;
}

}  // namespace

TEST(FotoDeVentana, LaEsperaYLosPuntosSeLeenComoSeDecidio) {
    using zunar::FotoDeVentana;
    // Without a readable number the wait is 2.5 seconds, or 6 with "--conaudio". The number must
    // take up the whole argument: "1e1" is read as 10, while "2s" is refused and falls back to
    // 2.5. A final "--espera" with nothing after it does the same.
    const struct {
        std::vector<std::string> argumentos;
        double espera;
    } esperas[] = {
        {{"Zunar", "--foto", "v.png"}, 2.5},
        {{"Zunar", "--foto", "v.png", "--conaudio"}, 6},
        {{"Zunar", "--espera", "0.5"}, 0.5},
        {{"Zunar", "--espera", "abc", "--conaudio"}, 6},
        {{"Zunar", "--espera"}, 2.5},
        {{"Zunar", "--espera", "1e1"}, 10},
        {{"Zunar", "--espera", "2s"}, 2.5},
    };
    for (const auto& e : esperas) EXPECT_EQ(FotoDeVentana::espera(e.argumentos), e.espera) << e.argumentos.back();

    // Points are separated by semicolons, and a piece counts when it holds exactly two numbers:
    // "12" has one and "5,6,7" has three, so both are dropped. A field that is no number is left
    // out before counting, which is why "1,x,2" gives the point 1,2.
    const struct {
        std::string texto;
        std::vector<QPointF> puntos;
    } puntos[] = {
        {"120,40;300,60", {{120, 40}, {300, 60}}},
        {"12;a,b;5,6,7", {}},
        {";;1.5,2;", {{1.5, 2}}},
        {"1,x,2", {{1, 2}}},
        {"", {}},
    };
    for (const auto& p : puntos) EXPECT_EQ(FotoDeVentana::puntos(p.texto), p.puntos) << p.texto;
}

TEST(FotoDeVentana, ElProgramaFotografiaSuVentanaYTermina) {
    zunar::pruebas::ServidorX x(QStringLiteral("1920x1080x24"));
    // An empty name ends the test here, before any program is started on a server that is not
    // there.
    ASSERT_FALSE(x.nombre.isEmpty());
    QTemporaryDir carpeta;
    const QString quieta = carpeta.filePath(QStringLiteral("quieta.png"));
    const QString tocada = carpeta.filePath(QStringLiteral("tocada.png"));
    {
        const auto f = fotografiar(x, {"--ventana", "--foto", quieta});
        EXPECT_EQ(f.codigo, 0) << f.salida.toStdString() << f.errores.toStdString();
        // 2.5 seconds is the wait used when no "--espera" is given, so the picture cannot have
        // been taken earlier.
        EXPECT_GE(f.segundos, 2.5);
        EXPECT_TRUE(f.salida.contains(QStringLiteral(
            "  ojo: la foto sale de la ventana misma: la sombra que pone el gestor de ventanas no sale.\n")));
        EXPECT_TRUE(f.salida.contains(QStringLiteral("foto 980×660 → ") + quieta + "\n")) << f.salida.toStdString();
        EXPECT_TRUE(f.salida.contains(QStringLiteral("ventana 980×660 · contenido 660 de alto\n")));
        // No audio: the engine never starts.
        EXPECT_FALSE(f.salida.contains(QStringLiteral("motor encendido")));
        // Reads the file back, so the size is checked in the picture itself and not just in the
        // printed line.
        const QImage imagen(quieta);
        EXPECT_EQ(imagen.size(), QSize(980, 660));
    }
    {
        // The first point is clicked (the rules tab), the second only hovered.
        const auto f = fotografiar(x, {"--ventana", "--foto", tocada, "--espera", "1", "--raton", "433,25;520,25"});
        EXPECT_EQ(f.codigo, 0);
        // The window's position on the screen is left open in the pattern, while its size is fixed
        // at 980 by 660.
        EXPECT_TRUE(f.salida.contains(QRegularExpression(
            QStringLiteral("ratón en 433,25 de la ventana \\(\\d+\\.0, \\d+\\.0, 980\\.0, 660\\.0\\)\n"))))
            << f.salida.toStdString();
        EXPECT_TRUE(f.salida.contains(QStringLiteral("ratón en 520,25 de la ventana (")));
        // The list of windows with their sizes belongs to "--clic", which this run does not pass;
        // the next run does and looks for it.
        EXPECT_FALSE(f.salida.contains(QStringLiteral("  QWidget")));
        const QImage antes(quieta);
        const QImage despues(tocada);
        // The two pictures must have equal sizes, or the comparison of the cut-out area would
        // differ for that reason alone.
        ASSERT_EQ(despues.size(), antes.size());
        // Another page below the tabs.
        EXPECT_NE(despues.copy(0, 120, 700, 400), antes.copy(0, 120, 700, 400));
    }
    {
        const auto f = fotografiar(x, {"--ventana", "--foto", tocada, "--espera", "0.5", "--raton", "433,25;520,25",
                                       "--clic"});
        EXPECT_EQ(f.codigo, 0);
        EXPECT_TRUE(f.salida.contains(QRegularExpression(QStringLiteral("\n  \\w+  980×660 en \\d+,\\d+\n"))))
            << f.salida.toStdString();
    }
    {
        // None of the three pieces is a valid point, so the mouse is not reported at all, but the
        // picture is still taken and the run succeeds.
        const auto f = fotografiar(x, {"--ventana", "--foto", tocada, "--espera", "0.5", "--raton", "12;a,b;5,6,7"});
        EXPECT_EQ(f.codigo, 0);
        EXPECT_FALSE(f.salida.contains(QStringLiteral("ratón en")));
        EXPECT_TRUE(f.salida.contains(QStringLiteral("foto 980×660 → ")));
    }
    {
        // With the tray card open too, "--popover" takes the narrower one.
        const auto f = fotografiar(x, {"--ventana", "--popover", "--foto", tocada, "--espera", "1"});
        EXPECT_EQ(f.codigo, 0);
        // The height of the card is left open; only its width of 300 is fixed.
        EXPECT_TRUE(f.salida.contains(QRegularExpression(QStringLiteral("\nfoto 300×\\d+ → "))))
            << f.salida.toStdString();
        // The earlier runs left a picture 980 wide under this same name, so a width of 300 shows
        // that the file was written anew.
        EXPECT_EQ(QImage(tocada).width(), 300);
    }
    {
        // Without a window to open, nothing to photograph.
        const auto f = fotografiar(x, {"--foto", tocada, "--espera", "0.5"});
        // Having no window counts as a failure, told by exit code 1 and a last line on standard
        // output.
        EXPECT_EQ(f.codigo, 1);
        EXPECT_TRUE(f.salida.endsWith(QStringLiteral("sin ventana que fotografiar\n"))) << f.salida.toStdString();
    }
    {
        // New files cannot be created under /proc, which makes the write fail whatever the user's
        // permissions. The message is expected on standard error, unlike the one for a missing
        // window.
        const auto f = fotografiar(x, {"--ventana", "--foto", "/proc/x.png", "--espera", "0.5"});
        EXPECT_EQ(f.codigo, 1);
        EXPECT_TRUE(f.errores.contains(QStringLiteral("no se pudo escribir /proc/x.png\n"))) << f.errores.toStdString();
        EXPECT_FALSE(f.salida.contains(QStringLiteral("foto ")));
    }
}

TEST(FotoDeVentana, LosClicsNoLleganAOtroPrograma) {
    zunar::pruebas::ServidorX x(QStringLiteral("1920x1080x24"));
    ASSERT_FALSE(x.nombre.isEmpty());
    // Another client's window over the whole screen, where our window's points also are.
    QProcess xev;
    xev.setProcessEnvironment(x.entorno());
    // Prints button events only, so a click that lands on this window shows up in its output.
    xev.start(QStringLiteral("xev"), {QStringLiteral("-geometry"), QStringLiteral("1920x1080+0+0"),
                                      QStringLiteral("-event"), QStringLiteral("button")});
    ASSERT_TRUE(xev.waitForStarted(10000));
    // The window has to exist before the program runs; otherwise clicks could go by without it
    // being there to receive them, and the test would pass for nothing.
    ASSERT_TRUE(zunar::pruebas::esperarEventos([&] { return !x.ventanas(QStringLiteral("Event Tester")).isEmpty(); },
                                               std::chrono::seconds(20)));
    QTemporaryDir carpeta;
    const auto f = fotografiar(x, {"--ventana", "--foto", carpeta.filePath(QStringLiteral("v.png")), "--espera", "1",
                                   "--raton", "433,25;520,25", "--clic"});
    EXPECT_EQ(f.codigo, 0);
    // Shows that the points were really processed, without which the absence of button events
    // below would prove nothing.
    EXPECT_TRUE(f.salida.contains(QStringLiteral("ratón en 520,25")));
    xev.terminate();
    xev.waitForFinished(5000);
    const QString visto = QString::fromUtf8(xev.readAllStandardOutput());
    // Both halves of a click are looked for, since a press or a release alone would already have
    // reached the other program.
    EXPECT_FALSE(visto.contains(QStringLiteral("ButtonPress"))) << visto.toStdString();
    EXPECT_FALSE(visto.contains(QStringLiteral("ButtonRelease")));
}
