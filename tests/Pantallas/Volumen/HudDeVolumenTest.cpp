/*
 * Checks the volume HUD at three depths: the model worked out from a level and a mute flag, the
 * pixels of the painted view, and the panel's stay on screen. The painted and timed tests set
 * level and mute on a facade, and the view takes them from there. Time comes from a manual clock,
 * so the panel closes when a test advances it, not by waiting. The HUD is one shared object, so
 * each fixture test must leave it closed and the clock unhooked.
 */
#include "Pantallas/Volumen/HudDeVolumen.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <memory>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/Retrato.h"

namespace zunar {
namespace {

using Entrada = VistaDelHud::Entrada;

TEST(VistaDelHud, ModeloSegunNivelYSilencio) {
    struct Caso {
        Entrada entrada;
        int encendidos;
        const char* numero;
        Icono icono;
        const char* etiqueta;
    };
    // Segments are the level times 16, rounded to the nearest: 0.484375 gives 7.75 and lights 8,
    // 0.03 gives 0.48 and lights none though the number reads 3. Muting gives no segments, a dash
    // and 0 in the label, whereas a level of zero keeps the ordinary icon.
    const Caso casos[] = {
        {{0.5, false, "Altavoz USB"}, 8, "50", Icono::vol, "Volumen 50 por ciento en Altavoz USB"},
        {{1.0, false, "X"}, 16, "100", Icono::vol, "Volumen 100 por ciento en X"},
        {{0.5, true, "X"}, 0, "—", Icono::mute, "Volumen 0 por ciento en X"},
        {{0.484375, false, "X"}, 8, "48", Icono::vol, "Volumen 48 por ciento en X"},
        {{0.03, false, "X"}, 0, "3", Icono::vol, "Volumen 3 por ciento en X"},
        {{0.0, false, "X"}, 0, "0", Icono::vol, "Volumen 0 por ciento en X"},
    };
    for (const auto& c : casos) {
        const auto m = VistaDelHud::construir(c.entrada);
        EXPECT_EQ(m.encendidos, c.encendidos) << c.entrada.volumenPropio;
        EXPECT_EQ(m.numero, QString::fromUtf8(c.numero));
        EXPECT_EQ(m.icono, c.icono);
        EXPECT_EQ(m.colorDelIcono, c.entrada.mudo ? Fichas::ambar : Fichas::texto);
        EXPECT_EQ(m.etiqueta, QString::fromUtf8(c.etiqueta));
    }
}

class HudPrueba : public ::testing::Test {
protected:
    void SetUp() override { Reloj::usar(&reloj); }
    void TearDown() override {
        // The HUD outlives the test but the clock is a member of the fixture, so the panel closes
        // first, while its clock is still in place, and the clock is unhooked before it is
        // destroyed.
        HudDeVolumen::compartido().cerrar();
        Reloj::usar(nullptr);
    }
    // Counts the segments of the bar lit in the accent, looking along their middle line.
    static int segmentosEncendidos(const QImage& img, QColor acento) {
        int n = 0;
        for (int fila = 14; fila < img.height() - 14; ++fila) {
            int cuenta = 0;
            bool dentro = false;
            for (int x = 14 + 13 + 17 + 11; x < 14 + 13 + 17 + 11 + 148; ++x) {
                const bool es = pruebas::parecido(img.pixelColor(x, fila), acento, 6);
                // A run of accent pixels counts once, on entering it; the gap after it resets
                // dentro. The fullest row wins, so rows that miss the bar do not lower the result.
                if (es && !dentro) ++cuenta;
                dentro = es;
            }
            n = std::max(n, cuenta);
        }
        return n;
    }
    static bool hayColor(const QImage& img, QColor c, int x0, int x1) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if (pruebas::parecido(img.pixelColor(x, y), c, 6)) return true;
        return false;
    }
    RelojManual reloj;
    ZunarFacade facade{Almacen::compartido()};
};

TEST_F(HudPrueba, RetratosAlCincuentaYEnSilencio) {
    facade.fijarSalida("Altavoz USB");
    facade.fijarVolumenPropio(0.5);
    facade.fijarMudoPropio(false);
    const QColor acento = Fichas::acento().en(Apariencia::Aspecto::oscuro);
    EXPECT_EQ(acento.name(), QStringLiteral("#5ce49a"));
    const QColor ambar = Fichas::ambar.en(Apariencia::Aspecto::oscuro);
    auto retrato = [&](Apariencia::Aspecto aspecto, const QString& nombre) {
        // A fresh view per picture shows the facade as it is at that moment, and the fixed aspect
        // keeps the colours independent of the desktop's theme.
        VistaDelHud vista(facade);
        AspectoDeVentana::fijar(&vista, aspecto);
        return pruebas::retratar(vista, nombre);
    };
    const int finDelIcono = 14 + 13 + 17 + 2;
    const QImage medio = retrato(Apariencia::Aspecto::oscuro, "hud-050-oscuro");
    EXPECT_EQ(segmentosEncendidos(medio, acento), 8);
    EXPECT_FALSE(hayColor(medio, ambar, 14, finDelIcono));
    facade.fijarMudoPropio(true);
    const QImage mudo = retrato(Apariencia::Aspecto::oscuro, "hud-mudo-oscuro");
    EXPECT_EQ(segmentosEncendidos(mudo, acento), 0);
    EXPECT_TRUE(hayColor(mudo, ambar, 14, finDelIcono));
    facade.fijarMudoPropio(false);
    facade.fijarVolumenPropio(1.0);
    EXPECT_EQ(segmentosEncendidos(retrato(Apariencia::Aspecto::claro, "hud-100-claro"),
                                  Fichas::acento().en(Apariencia::Aspecto::claro)),
              16);
}

TEST_F(HudPrueba, SeCierraUnoCuatroSegundosTrasLaUltimaPulsacion) {
    auto& hud = HudDeVolumen::compartido();
    facade.fijarVolumenPropio(0.5);
    hud.mostrar(facade);
    QWidget* panel = hud.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::FramelessWindowHint));
    if (auto* pantalla = QGuiApplication::primaryScreen()) {
        const QRect zona = pantalla->availableGeometry();
        EXPECT_EQ(panel->pos(), QPoint(zona.x() + zona.width() - panel->width() - 10, zona.y() + 6));
    }
    reloj.avanzar(1.0);
    facade.fijarVolumenPropio(0.5625);
    hud.mostrar(facade);  // a second press keeps the same panel and restarts the wait
    EXPECT_EQ(hud.panel(), panel);
    EXPECT_EQ(panel->findChild<VistaDelHud*>()->modelo().numero, QStringLiteral("56"));
    // The second press came at 1.0, so the close is due at 2.4: still open at 2.3, gone after the
    // next 0.1. Had the first press's wait stood, the panel would have gone at 1.4.
    reloj.avanzar(1.3);
    EXPECT_NE(hud.panel(), nullptr);
    reloj.avanzar(0.1);
    EXPECT_EQ(hud.panel(), nullptr);
}

}  // namespace
}  // namespace zunar
