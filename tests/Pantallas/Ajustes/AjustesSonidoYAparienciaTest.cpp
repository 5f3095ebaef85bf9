// The Sound page (amounts, switches, what reaches the engine) and the Appearance page.
#include "Negocio/Apariencia.h"
#include "apoyo/PaginaDeAjustesConSistema.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqSlider.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "apoyo/Llamados.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace zunar {
namespace {

using S = VentanaAjustes::Seccion;
using V = VistaDeAjustes;

using PaginaDeSonido = pruebas::PaginaConSistema;

TEST_F(PaginaDeSonido, ElUmbralLosInterruptoresYLoQueLlegaAlMotor) {
    // Before the coordinator: stored only.
    struct Caso {
        double sonoridad;
        bool prendida;
        const char* porciento;
    };
    for (const Caso c : {Caso{0.02, false, nullptr}, Caso{0.021, true, "2%"}}) {
        almacen->fijarSonoridadBaja(c.sonoridad);
        abrir(S::sonido);
        EXPECT_EQ(detalle("Compensar la sonoridad"), V::detalleDeSonoridad(c.prendida)) << c.sonoridad;
        EXPECT_EQ(filaVisible("Cuánto"), c.prendida) << c.sonoridad;
        if (c.porciento) {
            EXPECT_EQ(en("cuantoDeSonoridad-porciento")->accessibleName(), QString::fromLatin1(c.porciento));
        }
    }
    almacen->fijarSonoridadBaja(0.015);
    abrir(S::sonido);
    clic("interruptorDeSonoridad");
    EXPECT_DOUBLE_EQ(almacen->sonoridadBaja(), 0.7);
    EXPECT_EQ(en("cuantoDeSonoridad-porciento")->accessibleName(), QStringLiteral("70%"));
    EXPECT_EQ(facade->sistema(), nullptr);

    arrancar();
    abrir(S::sonido);
    empujado();
    clic("interruptorDeCrossfeed");
    EXPECT_DOUBLE_EQ(almacen->crossfeed(), 0.6);
    EXPECT_TRUE(empujado());
    EXPECT_TRUE(filaVisible("Solo con audífonos"));
    EXPECT_EQ(en("cuantoDeCrossfeed-porciento")->accessibleName(), QStringLiteral("60%"));
    EXPECT_EQ(detalle("Crossfeed"), QStringLiteral("Un poco de cada canal en el otro oído, como pasaría con bocinas. "
                                                   "Cansa menos en sesiones largas."));
    // On speakers with "Solo con audífonos" on (the default) the engine gets none; on headphones 0.6.
    EXPECT_FLOAT_EQ(motor().mandos().crossfeed.load(), 0.0f);
    facade->fijarSalida("Audífonos");
    EXPECT_FLOAT_EQ(motor().mandos().crossfeed.load(), 0.6f);
    pruebas::retratar(*vista, QStringLiteral("ajustes-sonido"));

    // The slider dragged to 0.02: off, rows hidden, the small amount stored and pushed.
    empujado();
    auto* deslizador = en("cuantoDeCrossfeed");
    const int x = static_cast<int>(0.02 * deslizador->width());
    QTest::mousePress(deslizador, Qt::LeftButton, {}, QPoint(x, 9));
    QTest::mouseRelease(deslizador, Qt::LeftButton, {}, QPoint(x, 9));
    EXPECT_LE(almacen->crossfeed(), 0.02);
    EXPECT_GT(almacen->crossfeed(), 0.0);
    EXPECT_TRUE(empujado());
    EXPECT_NEAR(motor().mandos().crossfeed.load(), almacen->crossfeed(), 1e-6);
    EXPECT_EQ(detalle("Crossfeed"), V::detalleDeCrossfeed(false));
    EXPECT_FALSE(filaVisible("Solo con audífonos"));
    EXPECT_FALSE(filaVisible("Cuánto", 1));
    EXPECT_TRUE(almacen->crossfeedSoloAudifonos()) << "hidden, kept";

    // A write of the stored value saves and pushes again, and notifies nobody.
    int avisos = 0;
    QObject::connect(almacen.get(), &Almacen::cambio, vista.get(), [&](Almacen::Propiedad) { ++avisos; });
    clic("interruptorDeSonoridad");  // 0.7 → off
    EXPECT_DOUBLE_EQ(almacen->sonoridadBaja(), 0.0);
    EXPECT_TRUE(empujado());
    EXPECT_EQ(avisos, 1);
    pruebas::retratar(*vista, QStringLiteral("ajustes-sonido-apagado"));

    // The texts of both effects, on and off.
    EXPECT_EQ(V::detalleDeSonoridad(true),
              QStringLiteral("Al bajarle, devuelve los graves y los agudos que el oído deja de oír."));
    EXPECT_EQ(V::detalleDeSonoridad(false), QStringLiteral("Apagado. A volumen bajo la música suena más delgada."));
    EXPECT_EQ(V::detalleDeCrossfeed(false),
              QStringLiteral("Apagado. En audífonos, lo que está muy a un lado suena dentro de la cabeza."));

    // A slider held past its end: every move saves and pushes the same value, and tells nobody.
    clic("interruptorDeSonoridad");  // on again: 0.7
    auto* cuanto = en("cuantoDeSonoridad");
    QTest::mousePress(cuanto, Qt::LeftButton, {}, QPoint(cuanto->width() - 1, 9));
    QTest::mouseMove(cuanto, QPoint(cuanto->width() + 10, 9));  // to the end: a change, told
    avisos = 0;
    for (int i = 1; i <= 3; ++i) {
        empujado();
        QTest::mouseMove(cuanto, QPoint(cuanto->width() + 20 * i, 9));
        EXPECT_DOUBLE_EQ(almacen->sonoridadBaja(), 1.0) << i;
        EXPECT_TRUE(empujado()) << i;
    }
    QTest::mouseRelease(cuanto, Qt::LeftButton, {}, QPoint(cuanto->width() + 60, 9));
    EXPECT_EQ(avisos, 0);

    // "Ver la regla" opens the main window and writes nothing.
    int abiertas = 0;
    facade->abrirVentana = [&] { ++abiertas; };
    avisos = 0;
    clic("verLaRegla");
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(avisos, 0);
}

class PaginaDeApariencia : public PaginaDeSonido {};

TEST_F(PaginaDeApariencia, TemaMuestraIconoAvisoYCordillera) {
    Retratos::fijarEnCurso(true);
    AspectoDeVentana::instalar();
    V& v = abrir(S::apariencia);
    // A fresh store: Sistema, the first swatch, Marca, the notice on, Viva.
    EXPECT_EQ(apariencia.tema(), Apariencia::Tema::sistema);
    EXPECT_EQ(apariencia.muestra(), 0);
    EXPECT_EQ(V::indiceDeIconoDeBarra(almacen->iconoDeBarra()), 2);
    EXPECT_TRUE(almacen->avisoAlCambiar());
    EXPECT_EQ(apariencia.cordillera(), Apariencia::Cordillera::viva);
    const char* nombres[] = {"Verde", "Ámbar", "Naranja", "Terracota", "Azul", "Violeta"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(en(QStringLiteral("muestraDeAcento-%1").arg(i).toUtf8().constData())->accessibleName(),
                  QString::fromUtf8(nombres[i]));
    pruebas::retratar(v, QStringLiteral("ajustes-apariencia"));

    // The fifth swatch: the accent of the open view follows at once; the save comes on the next turn.
    clic("muestraDeAcento-4");
    EXPECT_EQ(apariencia.muestra(), 4);
    // The accent every window draws with is the palette entry of the stored index.
    EXPECT_EQ(Apariencia::muestraEn(apariencia.muestra()).oscuro, 0x5FA8F5u);
    EXPECT_EQ(Apariencia::muestraEn(apariencia.muestra()).claro, 0x1F6FB8u);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return documento().value("muestra", -1) == 4; }));

    // "Oscuro": every window follows at once, before the save.
    segmento("segmentoDeTema", 2);
    EXPECT_EQ(Apariencia::elegida(), Apariencia::Aspecto::oscuro);
    EXPECT_EQ(AspectoDeVentana::de(&v), Aspecto::oscuro);
    EXPECT_LT(Fichas::ventanaSolida.en(&v).lightnessF(), 0.2);
    EXPECT_NE(documento().value("tema", std::string()), "oscuro") << "saved on the next turn";
    EXPECT_TRUE(pruebas::esperarEventos([&] { return documento().value("tema", std::string()) == "oscuro"; }));
    segmento("segmentoDeTema", 1);
    EXPECT_EQ(Apariencia::elegida(), Apariencia::Aspecto::claro);
    pruebas::retratar(v, QStringLiteral("ajustes-apariencia-claro"));

    // Swatches: each dot in its dark colour in both themes; only the chosen one (the fifth) ringed.
    const std::uint32_t oscuros[] = {0x5CE49A, 0xF2B34C, 0xF0562E, 0xD28C50, 0x5FA8F5, 0xA78BFA};
    for (int tema : {2, 1}) {
        segmento("segmentoDeTema", tema);
        std::vector<QImage> pintadas;
        for (int i = 0; i < 6; ++i)
            pintadas.push_back(en(QStringLiteral("muestraDeAcento-%1").arg(i).toUtf8().constData())->grab().toImage());
        for (int i = 0; i < 6; ++i) {
            const QImage& m = pintadas[static_cast<std::size_t>(i)];
            EXPECT_TRUE(pruebas::parecido(m.pixelColor(m.width() / 2, m.height() / 2), QColor::fromRgb(oscuros[i])))
                << tema << " " << i;
            // A pixel on the ring's circle, against the same pixel of a swatch that is not chosen.
            const QPoint enElAnillo(m.width() / 2 + 11, m.height() / 2);
            const QImage& otra = pintadas[i == 0 ? 1 : 0];
            EXPECT_EQ(m.pixelColor(enElAnillo) != otra.pixelColor(enElAnillo), i == 4) << tema << " " << i;
        }
    }
    segmento("segmentoDeTema", 0);
    EXPECT_EQ(Apariencia::elegida(), std::nullopt);

    segmento("segmentoDeCordillera", 0);
    EXPECT_EQ(apariencia.cordillera(), Apariencia::Cordillera::apagada);

    // A stored icon text of none of the three reads "Curva" and stays until a pick.
    almacen->fijarIconoDeBarra("xyz");
    EXPECT_EQ(V::indiceDeIconoDeBarra(almacen->iconoDeBarra()), 0);
    EXPECT_EQ(almacen->iconoDeBarra(), "xyz");
    int avisos = 0;
    QObject::connect(almacen.get(), &Almacen::cambio, &v, [&](Almacen::Propiedad) { ++avisos; });
    clic("interruptorDeAviso");
    EXPECT_FALSE(almacen->avisoAlCambiar());
    EXPECT_EQ(avisos, 1);
    segmento("segmentoDeIcono", 1);
    EXPECT_EQ(almacen->iconoDeBarra(), "perfil");
    EXPECT_EQ(avisos, 2);
    segmento("segmentoDeIcono", 1);  // again: saved, nobody told
    EXPECT_EQ(avisos, 2);
    EXPECT_EQ(facade->sistema(), nullptr) << "nothing here needs the coordinator";
    Retratos::fijarEnCurso(false);
}

}  // namespace
}  // namespace zunar
