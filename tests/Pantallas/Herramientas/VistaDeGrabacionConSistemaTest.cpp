// The recording panel on a running coordinator in the simulated audio system: before a recording
// the meter follows what the engine plays, "Grabar" records it into the music folder, and a long
// output name is cut in the middle.
#include "Pantallas/Herramientas/VistaDeGrabacion.h"

#include "Negocio/EscenarioDelSistema.h"
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

#include <filesystem>

namespace zunar {

class VistaDeGrabacionConSistema : public pruebas::EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        musica = carpeta / "Musica";
        setenv("XDG_MUSIC_DIR", musica.c_str(), 1);
    }
    void TearDown() override {
        vista.reset();
        if (facade) facade->detenerGrabacion();
        unsetenv("XDG_MUSIC_DIR");
        EscenarioDelSistema::TearDown();
    }
    VistaDeGrabacion& abrir() {
        vista = std::make_unique<VistaDeGrabacion>(*facade, [] {});
        AspectoDeVentana::fijar(vista.get(), Aspecto::oscuro);
        vista->show();
        QCoreApplication::processEvents();
        return *vista;
    }
    // The audio renders while the view's tick runs on the program's clock.
    void sonar(int tics) {
        for (int i = 0; i < tics; ++i) {
            renderizarSegundos(VistaDeGrabacion::kTic);
            avanzar(VistaDeGrabacion::kTic, VistaDeGrabacion::kTic);
        }
    }
    QAbstractButton* boton(const char* nombre) const {
        return dynamic_cast<QAbstractButton*>(vista->findChild<QWidget*>(QString::fromLatin1(nombre)));
    }
    std::vector<std::filesystem::path> archivos() const {
        std::vector<std::filesystem::path> r;
        std::error_code ec;
        for (const auto& a : std::filesystem::directory_iterator(musica / "Zunar", ec)) r.push_back(a.path());
        return r;
    }

    std::filesystem::path musica;
    std::unique_ptr<VistaDeGrabacion> vista;
};

TEST_F(VistaDeGrabacionConSistema, ElMedidorSigueLaSalidaYGrabarEscribeLoQueSuena) {
    arrancar();
    avanzar(1.0);
    ASSERT_TRUE(facade->motorAndando());
    auto& v = abrir();
    // Before a recording: the engine's output peak (two tones at −20 dBFS, give or take the chain).
    sonar(10);
    EXPECT_GE(VistaDeGrabacion::encendidos(v.nivelVivo()), 12);
    EXPECT_GE(v.nivelVivo(), facade->sistema()->motor().picoSalida());
    EXPECT_EQ(v.modeloActual().salida, QStringLiteral("Lo que sale por Altavoces"));

    QTest::mouseClick(boton("derecho"), Qt::LeftButton);
    ASSERT_TRUE(facade->grabadora().grabando());
    EXPECT_EQ(v.modeloActual().titulo, QStringLiteral("Grabando"));
    // During one: what the recorder takes.
    sonar(25);
    EXPECT_GE(VistaDeGrabacion::encendidos(v.nivelVivo()), 12);
    EXPECT_EQ(v.modeloActual().duracion, QStringLiteral("00:02"));
    ASSERT_EQ(archivos().size(), 1u);

    QTest::mouseClick(boton("derecho"), Qt::LeftButton);
    EXPECT_FALSE(facade->grabadora().grabando());
    EXPECT_EQ(v.modeloActual().titulo, QStringLiteral("Grabar lo que suena"));
    const auto hechos = archivos();
    ASSERT_EQ(hechos.size(), 1u);
    EXPECT_EQ(hechos[0].extension(), ".flac");  // a run starts on FLAC
    EXPECT_EQ(hechos[0].filename().string().rfind("Zunar ", 0), 0u) << hechos[0];
    EXPECT_GT(std::filesystem::file_size(hechos[0]), 10'000u);  // two seconds of sound, not a bare header
}

// A press on "Detener" that lasts while the duration and size count on is still a click: the
// panel writes its figures in place and keeps the button under the pointer.
TEST_F(VistaDeGrabacionConSistema, UnClicLargoEnDetenerDetieneAunqueLasCifrasCorran) {
    arrancar();
    avanzar(1.0);
    auto& v = abrir();
    QTest::mouseClick(boton("derecho"), Qt::LeftButton);
    ASSERT_TRUE(facade->grabadora().grabando());
    sonar(5);
    const QPointer<QAbstractButton> detener = boton("derecho");
    ASSERT_TRUE(detener);
    const QString antes = *v.modeloActual().duracion;
    QTest::mousePress(detener, Qt::LeftButton);
    sonar(15);
    EXPECT_NE(*v.modeloActual().duracion, antes);
    ASSERT_TRUE(detener) << "the button under the pointer was built again";
    QTest::mouseRelease(detener, Qt::LeftButton);
    EXPECT_FALSE(facade->grabadora().grabando());
    EXPECT_EQ(v.modeloActual().titulo, QStringLiteral("Grabar lo que suena"));
}

TEST_F(VistaDeGrabacionConSistema, UnaSalidaDeNombreLargoSeCortaAlMedio) {
    auto mundo = mundoBasico();
    mundo.aparatos[0].nombre = "Altavoces integrados del monitor grande de la sala de estar, junto a la ventana";
    reinstalar(mundo);
    arrancar();
    auto& v = abrir();
    QCoreApplication::processEvents();
    EXPECT_EQ(v.width(), VistaDeGrabacion::kAncho);
    auto* salida = dynamic_cast<LineaDeHerramienta*>(v.findChild<QWidget*>(QStringLiteral("salida")));
    ASSERT_NE(salida, nullptr);
    const QString visto = salida->mostrado();
    EXPECT_NE(visto, salida->linea().texto);
    EXPECT_TRUE(visto.startsWith(QStringLiteral("Lo que sale"))) << visto.toStdString();
    EXPECT_TRUE(visto.endsWith(QStringLiteral("ventana"))) << visto.toStdString();
    EXPECT_TRUE(visto.contains(QChar(0x2026))) << visto.toStdString();
}

}  // namespace zunar
