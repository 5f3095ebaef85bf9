// The built program's auto-adjust tab on a private X server, driven with real pointer events.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/Medicion/Medicion.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/CapturaX.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <chrono>
#include <optional>

namespace zunar {
namespace {

using pruebas::esperarEventos;

// Where the tab, the step badges and the cap track sit in a fresh main window, laid out here the
// way the program lays it out (same size, same fonts).
struct LugaresDelAutoajuste {
    QPoint pestana;
    QPoint insignias[4];  // top-left corner of each step's badge
    QPoint pista;         // the middle of the cap track
};

std::optional<LugaresDelAutoajuste> lugaresDelAutoajuste() {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    if (!ventana) return std::nullopt;
    ventana->resize(980, 660);
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));
    auto* pestana = ventana->findChild<QAbstractButton*>(QStringLiteral("pestana-Autoajuste"));
    if (!pestana) return std::nullopt;
    LugaresDelAutoajuste l;
    l.pestana = pestana->mapTo(ventana, pestana->rect().center());
    pestana->click();
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));
    for (int n = 1; n <= 4; ++n) {
        auto* paso = ventana->findChild<QWidget*>(QStringLiteral("paso%1").arg(n));
        auto* insignia = paso ? paso->findChild<QWidget*>(QStringLiteral("insignia")) : nullptr;
        if (!insignia || !insignia->isVisible()) return std::nullopt;
        l.insignias[n - 1] = insignia->mapTo(ventana, QPoint(0, 0));
    }
    auto* pista = ventana->findChild<QWidget*>(QStringLiteral("pistaDelTope"));
    if (!pista || !pista->isVisible()) return std::nullopt;
    l.pista = pista->mapTo(ventana, QPoint(pista->width() / 2, 29));
    ventana->close();
    return l;
}

class AutoajusteXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString falta = pruebas::faltaParaElPuntero(x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
        lugares = lugaresDelAutoajuste();
        ASSERT_TRUE(lugares.has_value());
    }
    bool clic(QPoint p) const {
        return x.correr(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()),
                                                    QString::number(p.y()), QStringLiteral("sleep"), QStringLiteral("0.2"),
                                                    QStringLiteral("click"), QStringLiteral("1")});
    }
    // The fill of a badge, beside its number.
    QColor relleno(const QRect& ventana, int n) const {
        return pruebas::capturarX(x.nombre, QRect(ventana.topLeft() + lugares->insignias[n] + QPoint(2, 8), QSize(1, 1)))
            .pixelColor(0, 0);
    }
    pruebas::ServidorX x;
    std::optional<LugaresDelAutoajuste> lugares;
};

TEST_F(AutoajusteXvfb, AbreEnEquipoYUnClicEnLaPistaGuardaElTope) {
    pruebas::ProgramaEnX zunar(x);
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));

    // The tab opens on "Equipo": its badge lit, the three others alike and unlit.
    auto enEquipo = [&] {
        const QColor uno = relleno(*ventana, 0), dos = relleno(*ventana, 1);
        return uno != dos && dos == relleno(*ventana, 2) && dos == relleno(*ventana, 3);
    };
    for (int intento = 0; intento < 5 && !enEquipo(); ++intento) {
        EXPECT_TRUE(clic(ventana->topLeft() + lugares->pestana));
        esperarEventos(enEquipo, std::chrono::seconds(3));
    }
    ASSERT_TRUE(enEquipo());
    // The later steps are locked: a click on "Permisos" leaves "Equipo" lit.
    const QColor encendido = relleno(*ventana, 0);
    EXPECT_TRUE(clic(ventana->topLeft() + lugares->insignias[1] + QPoint(8, 8)));
    esperarEventos([] { return false; }, std::chrono::milliseconds(700));
    EXPECT_EQ(relleno(*ventana, 0), encendido);
    EXPECT_TRUE(enEquipo());

    // A click at the middle of the track stores a cap of one half.
    auto tope = [&]() -> std::optional<double> {
        Preferencias baul(zunar.archivoDeAjustes());
        return baul.doble(Medicion::kClaveDelTope);
    };
    for (int intento = 0; intento < 5 && !tope(); ++intento) {
        EXPECT_TRUE(clic(ventana->topLeft() + lugares->pista));
        esperarEventos([&] { return tope().has_value(); }, std::chrono::seconds(3));
    }
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto guardado = tope();
    ASSERT_TRUE(guardado.has_value()) << zunar.leer().toStdString();
    EXPECT_NEAR(*guardado, 0.50, 0.01);
}

}  // namespace
}  // namespace zunar
