// The value track the slider, fader, knob and measurement cap share: points to values and back,
// the drag's threshold, and the keys and wheel turns that step a value.
#include "SistemaDeDiseno/RecorridoDeValor.h"

#include <gtest/gtest.h>

#include <optional>

namespace zunar {
namespace {

// Checks the track's arithmetic without any widget: a track is just a length and a direction, and
// values are fractions of that length. Keys and wheel turns give a relative change, or nothing
// when they don't apply. A drag keeps state between calls, so its events are fed in order: press,
// moves, release.
TEST(RecorridoDeValor, UnPuntoDaSuValorYUnValorSuSitio) {
    const RecorridoDeValor horizontal{200};
    EXPECT_DOUBLE_EQ(horizontal.valorEn(50), 0.25);
    EXPECT_DOUBLE_EQ(horizontal.valorEn(260), 1.3) << "not clamped: the control decides";
    EXPECT_DOUBLE_EQ(horizontal.posicionDe(0.25), 50);
    const RecorridoDeValor vertical{200, true};
    // Qt's y grows downwards, so 50 from the top of 200 gives 1 - 50/200 = 0.75.
    EXPECT_DOUBLE_EQ(vertical.valorEn(50), 0.75) << "a vertical track grows upwards";
    EXPECT_DOUBLE_EQ(vertical.posicionDe(0.75), 50);
    EXPECT_DOUBLE_EQ((RecorridoDeValor{0.5}.valorEn(0.3)), 0.3) << "a track under 1 pt reads as 1 pt";
    // Relative to a starting value: -80 of 160 is half the track upwards, so 0.25 + 0.5.
    EXPECT_DOUBLE_EQ((RecorridoDeValor{160, true}.desde(0.25, -80)), 0.75) << "80 pt up on a 160-pt knob";
}

TEST(RecorridoDeValor, CadaTeclaYCadaGiroPideSuPaso) {
    struct Caso {
        int tecla;
        std::optional<double> cambio;
    };
    // Home and End ask for a whole track, which takes any value from 0 to 1 to its end or past it.
    for (const Caso& c : {Caso{Qt::Key_Left, -0.05}, Caso{Qt::Key_Down, -0.05}, Caso{Qt::Key_Right, 0.05},
                          Caso{Qt::Key_Up, 0.05}, Caso{Qt::Key_PageDown, -0.1}, Caso{Qt::Key_PageUp, 0.1},
                          Caso{Qt::Key_Home, -1.0}, Caso{Qt::Key_End, 1.0}, Caso{Qt::Key_A, std::nullopt}}) {
        const auto cambio = RecorridoDeValor::cambioDeTecla(c.tecla, 0.05);
        // Stops here on a mismatch, so both optionals hold a value when they are dereferenced
        // below.
        ASSERT_EQ(cambio.has_value(), c.cambio.has_value()) << c.tecla;
        if (cambio) {
            EXPECT_DOUBLE_EQ(*cambio, *c.cambio) << c.tecla;
        }
    }
    EXPECT_DOUBLE_EQ(*RecorridoDeValor::cambioDeRueda({0, 120}, 0.05), 0.05) << "a notch up";
    EXPECT_DOUBLE_EQ(*RecorridoDeValor::cambioDeRueda({120, 0}, 0.05), -0.05) << "a notch to the left turns it down";
    // A notch is 120 units: -60/120 of a 0.05 step is -0.025.
    EXPECT_DOUBLE_EQ(*RecorridoDeValor::cambioDeRueda({0, -60}, 0.05), -0.025) << "half a notch of a smooth wheel";
    EXPECT_FALSE(RecorridoDeValor::cambioDeRueda({0, 0}, 0.05));
}

TEST(RecorridoDeValor, ElArrastreEmpiezaPasadoSuUmbral) {
    const auto evento = [](QEvent::Type tipo, QPointF en, Qt::MouseButton boton, Qt::MouseButtons botones) {
        return QMouseEvent(tipo, en, en, boton, botones, Qt::NoModifier);
    };
    RecorridoDeValor::Arrastre arrastre(2);
    EXPECT_FALSE(arrastre.presionar(evento(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton)));
    EXPECT_FALSE(arrastre.mover(evento(QEvent::MouseMove, {10, 30}, Qt::NoButton, Qt::LeftButton)))
        << "no move before a press";
    ASSERT_TRUE(arrastre.presionar(evento(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton)));
    // One point each way is about 1.41 from the press, short of the threshold.
    EXPECT_FALSE(arrastre.mover(evento(QEvent::MouseMove, {11, 11}, Qt::NoButton, Qt::LeftButton))) << "under 2 pt";
    const auto traslado = arrastre.mover(evento(QEvent::MouseMove, {10, 30}, Qt::NoButton, Qt::LeftButton));
    ASSERT_TRUE(traslado);
    // Measured from the press point, not from the previous move.
    EXPECT_EQ(*traslado, QPointF(0, 20));
    EXPECT_TRUE(arrastre.mover(evento(QEvent::MouseMove, {10, 11}, Qt::NoButton, Qt::LeftButton)))
        << "once started, any move counts";
    EXPECT_TRUE(arrastre.soltar(evento(QEvent::MouseButtonRelease, {10, 11}, Qt::LeftButton, Qt::NoButton)));
    EXPECT_FALSE(arrastre.enCurso());
    // The first release ended the drag, so a second has nothing to end.
    EXPECT_FALSE(arrastre.soltar(evento(QEvent::MouseButtonRelease, {10, 11}, Qt::LeftButton, Qt::NoButton)));
}

}  // namespace
}  // namespace zunar
