// The built program's auto-adjust tab on a private X server, driven with real pointer events.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/Medicion/Medicion.h"
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/CapturaX.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/Retrato.h"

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
    // The equipment step with the default simulated world: the selectors, the microphone list's
    // check of its first row, the output list's second row and its footer.
    QPoint selectorDeSalida;
    QPoint selectorDeMicrofono;
    QRect marcaDelMicrofono;
    QPoint audifonos;
    QPoint pieDeSalidas;
    // "Continuar" at the foot of steps 1 to 3.
    QPoint continuar[3];
};

QWidget* vivoEnLaVentana(QWidget* ventana, const QString& nombre, int indice = 0) {
    for (QWidget* w : ventana->findChildren<QWidget*>(nombre))
        if (w->isVisible() && indice-- == 0) return w;
    return nullptr;
}

std::optional<LugaresDelAutoajuste> lugaresDelAutoajuste() {
    // The program's default world, so that the lists hold what the program's hold.
    auto mundo = std::make_shared<SistemaDeAudioSimulado>(SistemaDeAudioSimulado::Mundo::porDefecto(),
                                                          SistemaDeAudioSimulado::Reloj::manual);
    const auto anterior = SistemaDeAudio::instalar(mundo);
    struct Devolver {
        std::shared_ptr<SistemaDeAudio> anterior;
        ~Devolver() { SistemaDeAudio::instalar(anterior); }
    } devolver{anterior};
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    const auto visible = [&](const char* uid, const char* nombre, const char* clase, Icono icono) {
        ZunarFacade::SalidaVisible v;
        v.id = mundo->aparatoDeUID(uid);
        v.nombre = nombre;
        v.clase = clase;
        v.icono = icono;
        v.uid = uid;
        return v;
    };
    facade->fijarListaDeSalidas({visible("zunar.sim.altavoces", "Altavoces integrados", "Integrado", Icono::lap),
                                 visible("zunar.sim.audifonos-usb", "Audífonos USB", "USB", Icono::hp)});
    facade->fijarSalida("Altavoces integrados");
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

    auto* tab = dynamic_cast<SeccionAutoajuste*>(ventana->findChild<QWidget*>(QStringLiteral("autoajuste")));
    auto* salida = vivoEnLaVentana(ventana, QStringLiteral("selectorDeSalida"));
    auto* microfono = vivoEnLaVentana(ventana, QStringLiteral("selectorDeMicrofono"));
    if (!tab || !salida || !microfono) return std::nullopt;
    l.selectorDeSalida = salida->mapTo(ventana, salida->rect().center());
    l.selectorDeMicrofono = microfono->mapTo(ventana, microfono->rect().center());
    tab->fijarDesplegable(SeccionAutoajuste::Desplegable::microfono);
    auto* fila = vivoEnLaVentana(ventana, QStringLiteral("filaDeLista"));
    if (!fila) return std::nullopt;
    l.marcaDelMicrofono = QRect(fila->mapTo(ventana, QPoint(fila->width() - 24, 12)), QSize(16, 16));
    tab->fijarDesplegable(SeccionAutoajuste::Desplegable::salida);
    auto* audifonos = vivoEnLaVentana(ventana, QStringLiteral("filaDeLista"), 1);
    auto* pie = vivoEnLaVentana(ventana, QStringLiteral("pieDeLista"));
    if (!audifonos || !pie || audifonos->accessibleName() != QStringLiteral("Audífonos USB")) return std::nullopt;
    l.audifonos = audifonos->mapTo(ventana, audifonos->rect().center());
    // Its left end: the program's own notice may cover the middle of the window's foot.
    l.pieDeSalidas = pie->mapTo(ventana, QPoint(12, pie->height() / 2));
    tab->fijarDesplegable(std::nullopt);
    for (int n = 1; n <= 3; ++n) {
        tab->fijarPasoDelAsistente(n);
        esperarEventos([] { return false; }, std::chrono::milliseconds(300));
        // Only the wizard's own test needs these: a miss leaves the point empty for it to see.
        if (auto* continuar = vivoEnLaVentana(ventana, QStringLiteral("continuar")))
            l.continuar[n - 1] = continuar->mapTo(ventana, continuar->rect().center());
    }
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

// The equipment step's lists in the running program: the microphone list checks the built-in
// microphone, a row of the output list makes that output the system's, and the footer opens the
// settings on its outputs.
TEST_F(AutoajusteXvfb, ElEquipoEligeLaSalidaYAbreLosAjustes) {
    pruebas::ProgramaEnX zunar(x);
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QPoint o = ventana->topLeft();
    auto captura = [&](const QRect& r) { return pruebas::capturarX(x.nombre, r.translated(o)); };
    const QRect selector(lugares->selectorDeSalida - QPoint(100, 20), QSize(200, 40));
    auto enEquipo = [&] {
        const QColor uno = relleno(*ventana, 0), dos = relleno(*ventana, 1);
        return uno != dos && dos == relleno(*ventana, 2) && dos == relleno(*ventana, 3);
    };
    for (int intento = 0; intento < 5 && !enEquipo(); ++intento) {
        EXPECT_TRUE(clic(o + lugares->pestana));
        esperarEventos(enEquipo, std::chrono::seconds(3));
    }
    ASSERT_TRUE(enEquipo());
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));

    // The microphone list: the built-in microphone's row carries the accent check.
    auto conMarca = [&] {
        const QImage m = captura(lugares->marcaDelMicrofono);
        for (int yy = 0; yy < m.height(); ++yy)
            for (int xx = 0; xx < m.width(); ++xx) {
                const QColor c = m.pixelColor(xx, yy);
                if (c.green() > c.red() + 60 && c.green() > 120) return true;
            }
        return false;
    };
    ASSERT_FALSE(conMarca());
    for (int intento = 0; intento < 3 && !conMarca(); ++intento) {
        EXPECT_TRUE(clic(o + lugares->selectorDeMicrofono));
        esperarEventos(conMarca, std::chrono::seconds(3));
    }
    EXPECT_TRUE(conMarca());
    pruebas::capturarX(x.nombre, *ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-equipo-microfonos.png"));
    // A click beside the list closes it.
    EXPECT_TRUE(clic(o + lugares->selectorDeSalida));
    EXPECT_TRUE(esperarEventos([&] { return !conMarca(); }, std::chrono::seconds(3)));

    // "Audífonos USB" from the output list: the system's output, stored as the last one.
    const QImage antes = captura(selector);
    auto ultima = [&]() -> std::string {
        Preferencias baul(zunar.archivoDeAjustes());
        Apariencia apariencia;
        Almacen almacen(baul, apariencia);
        return almacen.ultimaSalida().value_or("");
    };
    EXPECT_TRUE(clic(o + lugares->selectorDeSalida));
    esperarEventos([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_TRUE(clic(o + lugares->audifonos));
    EXPECT_TRUE(esperarEventos([&] { return ultima() == "Audífonos USB"; }, std::chrono::seconds(15))) << ultima();
    // The selector shows the headphones now.
    EXPECT_TRUE(esperarEventos([&] { return captura(selector) != antes; }, std::chrono::seconds(5)));
    pruebas::capturarX(x.nombre, *ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-equipo-audifonos.png"));

    // The footer: the settings window.
    EXPECT_TRUE(clic(o + lugares->selectorDeSalida));
    esperarEventos([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_TRUE(clic(o + lugares->pieDeSalidas));
    ASSERT_TRUE(esperarEventos([&] { return x.ventanas(QStringLiteral("Ajustes de Zunar")).size() == 1; },
                               std::chrono::seconds(15)));
    esperarEventos([] { return false; }, std::chrono::milliseconds(800));
    const QRect ajustes = x.ventanas(QStringLiteral("Ajustes de Zunar"))[0];
    pruebas::capturarX(x.nombre, ajustes).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-equipo-ajustes.png"));
    EXPECT_TRUE(zunar.terminar());
}

// Through the wizard with the pointer: "Continuar" on each step up to "Listo para medir", which
// marks the steps as seen; the next start of the program opens the tab there, every step open.
TEST_F(AutoajusteXvfb, ContinuarHastaListoYLaVezSiguienteAbreAhi) {
    pruebas::ProgramaEnX zunar(x);
    auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    auto enEquipo = [&] {
        const QColor uno = relleno(*ventana, 0), dos = relleno(*ventana, 1);
        return uno != dos && dos == relleno(*ventana, 2) && dos == relleno(*ventana, 3);
    };
    for (int intento = 0; intento < 5 && !enEquipo(); ++intento) {
        EXPECT_TRUE(clic(ventana->topLeft() + lugares->pestana));
        esperarEventos(enEquipo, std::chrono::seconds(3));
    }
    ASSERT_TRUE(enEquipo());
    for (const QPoint& p : lugares->continuar) ASSERT_FALSE(p.isNull());
    // The lit badge marks the step on screen.
    const QColor encendido = relleno(*ventana, 0);
    auto enPaso = [&](int n) {
        for (int i = 0; i < 4; ++i)
            if ((relleno(*ventana, i) == encendido) != (i == n - 1)) return false;
        return true;
    };
    auto vistos = [&] {
        Preferencias baul(zunar.archivoDeAjustes());
        return baul.booleano(SeccionAutoajuste::kClaveDePasosVistos).value_or(false);
    };
    for (int n = 1; n <= 3; ++n) {
        for (int intento = 0; intento < 3 && !enPaso(n + 1); ++intento) {
            EXPECT_TRUE(clic(ventana->topLeft() + lugares->continuar[n - 1]));
            esperarEventos([&] { return enPaso(n + 1); }, std::chrono::seconds(3));
        }
        ASSERT_TRUE(enPaso(n + 1)) << "tras el paso " << n;
        if (n == 2) {
            EXPECT_FALSE(vistos());
            pruebas::capturarX(x.nombre, *ventana)
                .save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-como-se-mide.png"));
        }
    }
    EXPECT_TRUE(esperarEventos(vistos, std::chrono::seconds(5)));
    pruebas::capturarX(x.nombre, *ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-listo.png"));
    ASSERT_TRUE(zunar.terminar());

    // Started again: the tab opens on step 4, and the first and third steps answer a click.
    ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    for (int intento = 0; intento < 5 && !enPaso(4); ++intento) {
        EXPECT_TRUE(clic(ventana->topLeft() + lugares->pestana));
        esperarEventos([&] { return enPaso(4); }, std::chrono::seconds(3));
    }
    ASSERT_TRUE(enPaso(4));
    for (int n : {1, 3, 2}) {
        for (int intento = 0; intento < 3 && !enPaso(n); ++intento) {
            EXPECT_TRUE(clic(ventana->topLeft() + lugares->insignias[n - 1] + QPoint(8, 8)));
            esperarEventos([&] { return enPaso(n); }, std::chrono::seconds(3));
        }
        EXPECT_TRUE(enPaso(n)) << "paso " << n;
    }
    EXPECT_TRUE(zunar.terminar());
}

}  // namespace
}  // namespace zunar
