// The tone panel on a running coordinator in the simulated audio system: "Sonar" plays on the
// output in use, the sweep's number follows the generator tick by tick, "Parar" writes the stop
// line, and a change of output leaves the tone where it started.
#include "Pantallas/Herramientas/VistaDeTono.h"

#include "Negocio/EscenarioDelSistema.h"
#include "Nucleo/DSP/GeneradorDeTono.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBarraDePanel.h"
#include "SistemaDeDiseno/EqSegmento.h"

#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

namespace zunar {

class VistaDeTonoConSistema : public pruebas::EscenarioDelSistema {
protected:
    void TearDown() override {
        vista.reset();
        if (facade) facade->generador().parar();
        EscenarioDelSistema::TearDown();
    }
    VistaDeTono& abrirTono() {
        vista = std::make_unique<VistaDeTono>(*facade, [] {});
        AspectoDeVentana::fijar(vista.get(), Aspecto::oscuro);
        vista->show();
        QCoreApplication::processEvents();
        return *vista;
    }
    QAbstractButton* botonDeTono(const char* nombre) const {
        return dynamic_cast<QAbstractButton*>(vista->findChild<QWidget*>(QString::fromLatin1(nombre)));
    }
    std::unique_ptr<VistaDeTono> vista;
};

TEST_F(VistaDeTonoConSistema, SuenaSigueElBarridoYParaConSuLinea) {
    arrancar();
    avanzar(1.0);
    auto& v = abrirTono();
    const auto actual = facade->sistema()->salidas().actual();
    ASSERT_NE(actual, 0u);

    QTest::mouseClick(botonDeTono("sonar"), Qt::LeftButton);
    ASSERT_TRUE(facade->generador().sonando());
    EXPECT_EQ(facade->generador().aparato(), actual);
    EXPECT_TRUE(v.sonando());
    EXPECT_TRUE(v.latiendo());
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    EXPECT_EQ(botonDeTono("sonar")->text(), QStringLiteral("Parar"));
    auto* barra = dynamic_cast<EqBarraDePanel*>(v.findChild<QWidget*>(QStringLiteral("barra")));
    ASSERT_NE(barra, nullptr);
    EXPECT_NE(barra->punto(), nullptr);
    pruebas::retratar(v, QStringLiteral("tono-sonando"));

    // The sweep sounding: every tick the number is the generator's frequency now.
    auto* senales = dynamic_cast<EqSegmento*>(v.findChild<QWidget*>(QStringLiteral("senales")));
    ASSERT_NE(senales, nullptr);
    QTest::mouseClick(senales->segmento(3), Qt::LeftButton);
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    std::vector<QString> vistos;
    for (int i = 0; i < 6; ++i) {
        renderizarSegundos(VistaDeTono::kTic);
        reloj.avanzar(VistaDeTono::kTic);
        EXPECT_EQ(v.modelo().cifra, VistaDeTono::texto(facade->generador().hzAhora())) << i;
        vistos.push_back(v.modelo().cifra);
    }
    EXPECT_NE(vistos.front(), vistos.back());

    // The output in use changes: the tone stays on its device, the row names the new output.
    facade->fijarSalida("Audífonos");
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    EXPECT_EQ(facade->generador().aparato(), actual);
    EXPECT_EQ(v.modelo().salida, QStringLiteral("Audífonos"));

    QTest::mouseClick(botonDeTono("sonar"), Qt::LeftButton);
    EXPECT_FALSE(facade->generador().sonando());
    EXPECT_FALSE(v.latiendo());  // silent again: the tick stops
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
    EXPECT_EQ(botonDeTono("sonar")->text(), QStringLiteral("Sonar"));
    EXPECT_NE(bitacora().find("tono: barrido "), std::string::npos) << bitacora();
}

}  // namespace zunar
