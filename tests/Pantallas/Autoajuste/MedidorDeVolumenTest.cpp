/*
 * Drives the measuring-volume slider through synthetic pointer events and checks what it writes to
 * the preferences, what it announces and what it paints. A press or drag on the track goes to the
 * stored limit, which the cases read back directly from the shared preferences, not from the
 * widget. Since that store outlives a fixture, the key is removed before and after each case.
 * Hover and drag effects run on a manual clock, so they are read after it has been advanced.
 */
#include "Pantallas/Autoajuste/MedidorDeVolumen.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/Medicion/Medicion.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"

#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QTest>

namespace zunar {
namespace {

class MedidorDeVolumenPrueba : public pruebas::ConControlador<pruebas::ConRelojManual> {
protected:
    void SetUp() override {
        ConRelojManual::SetUp();
        abrirControlador("medidor-de-volumen.json");
        // This goes before the meter is built, so it starts from the default limit, the 55 % that
        // the first case expects.
        Preferencias::estandar().quitar(Medicion::kClaveDelTope);
        medidor = std::make_unique<MedidorDeVolumen>(*facade);
        medidor->resize(560, MedidorDeVolumen::kEspacioArriba + MedidorDeVolumen::kAlto);
        AspectoDeVentana::fijar(medidor.get(), Aspecto::oscuro);
        medidor->show();
    }
    void TearDown() override {
        // The meter was built from *facade, so it is destroyed before the base fixture is taken
        // down.
        medidor.reset();
        Preferencias::estandar().quitar(Medicion::kClaveDelTope);
        ConRelojManual::TearDown();
    }
    MedidorDeVolumen::Pista& pista() const { return medidor->pista(); }
    // Rounding to a whole pixel shifts the fraction by up to 0.5 / width, which is why the cases
    // allow 0.005. On a track 400 wide, 0.55 gives x = 220.
    QPoint en(double fraccion) const { return {static_cast<int>(std::lround(pista().width() * fraccion)), 29}; }
    std::optional<double> guardado() const { return Preferencias::estandar().doble(Medicion::kClaveDelTope); }
    void asentar() { reloj.avanzar(2.0); }

    std::unique_ptr<MedidorDeVolumen> medidor;
};

TEST_F(MedidorDeVolumenPrueba, LosTextosYElAnuncio) {
    EXPECT_EQ(medidor->accessibleName(), QStringLiteral("Tope del volumen de medición"));
    EXPECT_EQ(medidor->accessibleDescription(), QStringLiteral("55 %"));
    EXPECT_EQ(MedidorDeVolumen::porcentaje(0.62), QStringLiteral("62 %"));
    EXPECT_EQ(medidor->findChild<QWidget*>(QStringLiteral("notaDelTope"))->sizeHint().height() > 0, true);
    EXPECT_EQ(medidor->findChild<QWidget*>(QStringLiteral("rotuloDelTope"))->width(), 84);
    EXPECT_EQ(pista().height(), MedidorDeVolumen::kAlto);
    pruebas::retratar(*medidor, QStringLiteral("tope"));
}

TEST_F(MedidorDeVolumenPrueba, UnToqueYUnArrastre) {
    // A press at the middle without moving: 0.50 at once.
    QTest::mousePress(&pista(), Qt::LeftButton, {}, en(0.5));
    // Stops the case here if nothing was stored, since the next lines dereference the optional.
    ASSERT_TRUE(guardado());
    EXPECT_NEAR(*guardado(), 0.5, 0.005);
    EXPECT_TRUE(pista().arrastrando());
    EXPECT_EQ(medidor->accessibleDescription(), QStringLiteral("50 %"));
    // Past the ends: held at the limits, written on every change.
    QTest::mouseMove(&pista(), {-40, 29});
    // The position left of the track would give a negative fraction. The comparison is exact
    // because the limit itself is stored, not a rounded pixel.
    EXPECT_DOUBLE_EQ(*guardado(), 0.20);
    QTest::mouseMove(&pista(), {pista().width() + 40, 29});
    EXPECT_DOUBLE_EQ(*guardado(), 0.85);
    QTest::mouseMove(&pista(), en(0.7));
    EXPECT_NEAR(*guardado(), 0.7, 0.005);
    QTest::mouseRelease(&pista(), Qt::LeftButton, {}, en(0.7));
    EXPECT_FALSE(pista().arrastrando());
    // A move without a press changes nothing.
    QTest::mouseMove(&pista(), en(0.3));
    EXPECT_NEAR(*guardado(), 0.7, 0.005);
}

TEST_F(MedidorDeVolumenPrueba, UnTopeFueraDeLosLimitesSeMuestraRecortado) {
    Preferencias::estandar().fijarDoble(Medicion::kClaveDelTope, 1.0);
    // The fixture's meter was built before the 1.0 was written, so a second one is needed to see
    // how an out-of-range value is taken at construction.
    MedidorDeVolumen fuera(*facade);
    fuera.resize(560, MedidorDeVolumen::kEspacioArriba + MedidorDeVolumen::kAlto);
    AspectoDeVentana::fijar(&fuera, Aspecto::oscuro);
    EXPECT_DOUBLE_EQ(MedidorDeVolumen::topeMostrado(), 0.85);
    EXPECT_EQ(fuera.accessibleDescription(), QStringLiteral("85 %"));
    const QImage imagen = pruebas::retratar(fuera, QStringLiteral("tope-fuera"));
    // The stored value stays until a drag.
    EXPECT_DOUBLE_EQ(*guardado(), 1.0);
    // The fill ends at 85 %: accent before the thumb, track colour well after it.
    auto* p = &fuera.pista();
    const QPoint origen = p->mapTo(&fuera, QPoint(0, 0));
    // Positions on the track are mapped to the whole widget, because the picture covers both. 0.5
    // lies well left of the 0.85 thumb and 0.95 lies right of it.
    const QColor antes = imagen.pixelColor(origen + QPoint(static_cast<int>(p->width() * 0.5), 29));
    const QColor despues = imagen.pixelColor(origen + QPoint(static_cast<int>(p->width() * 0.95), 29));
    EXPECT_TRUE(pruebas::parecido(antes, Fichas::acento().en(&fuera), 6));
    EXPECT_FALSE(pruebas::parecido(despues, Fichas::acento().en(&fuera), 40));
    // A stored value that is not a number reads 0.55.
    Preferencias::estandar().fijarTexto(Medicion::kClaveDelTope, "mucho");
    EXPECT_DOUBLE_EQ(MedidorDeVolumen::topeMostrado(), 0.55);
}

TEST_F(MedidorDeVolumenPrueba, ElPulgarAlPasarYAlArrastrar) {
    pruebas::entrar(&pista(), en(0.55));
    asentar();
    EXPECT_TRUE(pista().encima());
    EXPECT_NEAR(pista().escalaDelPulgar(), 1.25, 1e-3);
    EXPECT_NEAR(pista().opacidadDelHalo(), 1.0, 1e-3);
    pruebas::retratar(*medidor, QStringLiteral("tope-encima"));
    QTest::mousePress(&pista(), Qt::LeftButton, {}, en(0.55));
    QTest::mouseMove(&pista(), en(0.4));
    asentar();
    // Dragging brings the thumb back to its normal size but keeps the halo. After the release the
    // pointer is still over the track, so the thumb grows to 1.25 again until the pointer leaves.
    EXPECT_NEAR(pista().escalaDelPulgar(), 1.0, 1e-3);
    EXPECT_NEAR(pista().opacidadDelHalo(), 1.0, 1e-3);
    pruebas::retratar(*medidor, QStringLiteral("tope-arrastrando"));
    QTest::mouseRelease(&pista(), Qt::LeftButton, {}, en(0.4));
    asentar();
    EXPECT_NEAR(pista().escalaDelPulgar(), 1.25, 1e-3);
    pruebas::salir(&pista());
    asentar();
    EXPECT_NEAR(pista().escalaDelPulgar(), 1.0, 1e-3);
    EXPECT_NEAR(pista().opacidadDelHalo(), 0.0, 1e-3);
}

TEST_F(MedidorDeVolumenPrueba, LaMarcaSigueAlVolumen) {
    facade->fijarVolumen(0.3);
    const QImage imagen = pruebas::retratar(*medidor, QStringLiteral("tope-volumen-30"));
    auto* p = &pista();
    // The sample is taken 7 px above the row used for presses, at 30 % of the width.
    const QPoint marca = p->mapTo(medidor.get(), QPoint(static_cast<int>(p->width() * 0.3), 29 - 7));
    EXPECT_TRUE(pruebas::parecido(imagen.pixelColor(marca), Fichas::texto2.en(medidor.get()), 30));
}

}  // namespace
}  // namespace zunar
