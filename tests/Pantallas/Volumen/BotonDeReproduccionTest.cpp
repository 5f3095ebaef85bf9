/*
 * Checks the play and pause button from its plain model up to its clicks and its polling. The
 * button asks a function for the process ids behind its key, reads the state of their player, and
 * takes its icon, help text, size and focus from that state. The simulated audio system and the
 * manual clock are installed globally, so the tests that use them put them in before a button
 * exists and take them out after it is gone. A player's state arrives later through the players'
 * queue, which is why those tests wait on events before checking.
 */
#include "Pantallas/Volumen/BotonDeReproduccion.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QTest>

#include <chrono>
#include <future>
#include <memory>

#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/Esperas.h"
#include "apoyo/Retrato.h"

namespace zunar {
namespace {

using EstadoDelReproductor = Reproductores::Estado;

TEST(BotonDeReproduccion, ModeloPorEstado) {
    struct Caso {
        EstadoDelReproductor estado;
        bool encima;
        Icono icono;
        Color color;
        const char* ayuda;
    };
    const Caso casos[] = {
        {EstadoDelReproductor::sonando, false, Icono::pausa, Fichas::acento(), "Pausar VLC"},
        {EstadoDelReproductor::enPausa, false, Icono::play, Fichas::texto2, "Reproducir en VLC"},
        {EstadoDelReproductor::enPausa, true, Icono::play, Fichas::texto, "Reproducir en VLC"},
        {EstadoDelReproductor::cerrada, false, Icono::play, Fichas::texto2, "Abrir VLC y reproducir"},
        {EstadoDelReproductor::sinPermiso, true, Icono::play, Fichas::ambar, "Linux no deja a Zunar controlar VLC."},
        {EstadoDelReproductor::sinSaber, false, Icono::play, Fichas::texto2, "Reproducir o pausar VLC"},
    };
    // The background follows the pointer alone, while the icon's colour follows the state first:
    // hovering lifts a paused button from texto2 to texto, but a refused one is amber even with
    // the pointer over it.
    for (const auto& c : casos) {
        const auto m = BotonDeReproduccion::construir(c.estado, c.encima, QStringLiteral("VLC"));
        EXPECT_EQ(m.icono, c.icono);
        EXPECT_EQ(m.colorDelIcono, c.color);
        EXPECT_EQ(m.fondo, c.encima ? Fichas::control2 : Fichas::control);
        EXPECT_EQ(m.ayuda, QString::fromUtf8(c.ayuda));
    }
}

// A simulated world with one app whose player answers (pid 7001) and one without (7002).
class BotonDeReproduccionSimulado : public ::testing::Test {
protected:
    void SetUp() override {
        SistemaDeAudioSimulado::Proceso musica;
        musica.pid = 7001;
        musica.paquete = "org.prueba.musica";
        musica.nombre = "Música";
        musica.senal = {SistemaDeAudioSimulado::Senal::Cual::rosa, 0, -24, {}};
        musica.reproduciendo = true;
        musica.reproductor = true;
        // The editor is a copy that differs in its identity and in having no player. It still
        // plays sound, so the tests show that sound alone does not earn a button.
        auto editor = musica;
        editor.pid = 7002;
        editor.paquete = "org.prueba.editor";
        editor.reproductor = false;
        auto mundo = SistemaDeAudioSimulado::Mundo::porDefecto();
        mundo.procesos = {musica, editor};
        sim = std::make_shared<SistemaDeAudioSimulado>(mundo);
        // The system that was installed before is kept so that TearDown can put it back for the
        // tests that follow.
        anterior = SistemaDeAudio::instalar(sim);
        Reloj::usar(&reloj);
    }
    void TearDown() override {
        Reloj::usar(nullptr);
        SistemaDeAudio::instalar(anterior);
    }
    static std::vector<std::int32_t> pids(const std::string& clave) {
        // An unknown key gives an empty list, which is how an app with no process looks to the
        // button.
        if (clave == "org.prueba.musica") return {7001};
        if (clave == "org.prueba.editor") return {7002};
        return {};
    }
    RelojManual reloj;
    std::shared_ptr<SistemaDeAudioSimulado> sim;
    std::shared_ptr<SistemaDeAudio> anterior;
};

TEST_F(BotonDeReproduccionSimulado, SoloLaAppConReproductorTieneBoton) {
    struct Caso {
        const char* clave;
        bool boton;
        EstadoDelReproductor estado;
    };
    const Caso casos[] = {
        {"org.prueba.musica", true, EstadoDelReproductor::sonando},
        {"org.prueba.editor", false, EstadoDelReproductor::cerrada},
        {"org.prueba.ausente", false, EstadoDelReproductor::cerrada},  // no process
    };
    for (const auto& c : casos) {
        BotonDeReproduccion b(c.clave, QStringLiteral("App"), pids);
        // Nothing is drawn, nor focused, before a reading finds a player.
        EXPECT_FALSE(b.tieneBoton()) << c.clave;
        EXPECT_EQ(b.sizeHint(), QSize(0, 0));
        b.show();
        // The editor and the absent app end in the same state for different reasons: one has a
        // process but no player, the other has no process at all.
        ASSERT_TRUE(pruebas::esperarEventos([&] { return b.estado() == c.estado; })) << c.clave;
        EXPECT_EQ(b.tieneBoton(), c.boton) << c.clave;
        EXPECT_EQ(b.size(), c.boton ? QSize(28, 28) : QSize(0, 0)) << c.clave;
        EXPECT_EQ(b.focusPolicy(), c.boton ? Qt::StrongFocus : Qt::NoFocus) << c.clave;
    }
}

TEST_F(BotonDeReproduccionSimulado, ElClicAlternaAlReproductorSinEsperarlo) {
    BotonDeReproduccion b("org.prueba.musica", QStringLiteral("Música"), pids);
    b.show();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return b.estado() == EstadoDelReproductor::sonando; }));
    // The player is reached on the players' queue, held here: the click returns before it is paused.
    std::promise<void> suelta;
    // This job blocks the queue until the promise is fulfilled, so whatever the click queues has
    // to wait behind it. share() makes the captured future copyable; a plain std::future would
    // leave the lambda move-only.
    Reproductores::cola().encolar([espera = suelta.get_future().share()] { espera.wait(); });
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(14, 14));
    EXPECT_EQ(sim->reproductorSonando(7001), true);
    suelta.set_value();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return sim->reproductorSonando(7001) == false; }));
    // The reading that follows the click must be on the clock before the clock advances, or the
    // 0.4 would pass without reaching it. A second pending entry shows it is there. As 0.4 is
    // short of the 2 second poll, the new state comes from that reading.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return reloj.pendientes() > 1; }));
    reloj.avanzar(0.4);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return b.estado() == EstadoDelReproductor::enPausa; }));
    EXPECT_EQ(b.toolTip(), QStringLiteral("Reproducir en Música"));
    QTest::keyClick(&b, Qt::Key_Space);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return sim->reproductorSonando(7001) == true; }));
}

TEST(BotonDeReproduccion, RetratosDeLosEstados) {
    QWidget fila;
    auto* capa = new QHBoxLayout(&fila);
    capa->setContentsMargins(8, 8, 8, 8);
    capa->setSpacing(8);
    // Closed, no player answers: it draws nothing, so it is not in the row.
    for (auto e : {EstadoDelReproductor::sonando, EstadoDelReproductor::enPausa, EstadoDelReproductor::sinPermiso,
                   EstadoDelReproductor::sinSaber}) {
        // The function for the process ids is empty and the state is set by hand, so the picture
        // depends on no player.
        auto* b = new BotonDeReproduccion("org.videolan.vlc", QStringLiteral("VLC"), {}, &fila);
        b->fijarEstado(e);
        capa->addWidget(b);
    }
    AspectoDeVentana::fijar(&fila, Apariencia::Aspecto::oscuro);
    const QImage img = pruebas::retratar(fila, "reproduccion-estados-oscuro");
    // The playing button's pause bars are in the accent, the refused one's triangle in amber.
    auto hay = [&](int x0, QColor c) {
        // Buttons are 28 square with margins and gaps of 8, so they start at x = 8, 44, 80 and 116
        // and fill rows 8 to 35. One pixel within the tolerance of 8 is enough.
        for (int y = 8; y < 36; ++y)
            for (int x = x0; x < x0 + 28; ++x)
                if (pruebas::parecido(img.pixelColor(x, y), c, 8)) return true;
        return false;
    };
    EXPECT_TRUE(hay(8, Fichas::acento().en(Apariencia::Aspecto::oscuro)));
    EXPECT_TRUE(hay(8 + 2 * 36, Fichas::ambar.en(Apariencia::Aspecto::oscuro)));
    // The paused button, second in the row, is the counterexample: amber must not be found there.
    EXPECT_FALSE(hay(8 + 36, Fichas::ambar.en(Apariencia::Aspecto::oscuro)));
    AspectoDeVentana::fijar(&fila, Apariencia::Aspecto::claro);
    pruebas::retratar(fila, "reproduccion-estados-claro");
}

TEST(BotonDeReproduccion, SondeaCadaDosSegundosMientrasSeVe) {
    RelojManual reloj;
    // The inner block destroys the button before the clock is taken out, since its polling is
    // scheduled on that clock.
    Reloj::usar(&reloj);
    {
        // An app with no process left reads closed at once, without the players' queue.
        int lecturas = 0;
        BotonDeReproduccion b("org.prueba.ida", QStringLiteral("Ida"), [&](const std::string& clave) {
            EXPECT_EQ(clave, "org.prueba.ida");
            ++lecturas;
            return std::vector<std::int32_t>{};
        });
        // The state is set to sinSaber before a step so that finding cerrada afterwards proves a
        // reading took place.
        b.fijarEstado(EstadoDelReproductor::sinSaber);
        b.show();
        EXPECT_EQ(lecturas, 1);
        EXPECT_EQ(b.estado(), EstadoDelReproductor::cerrada);
        EXPECT_FALSE(b.tieneBoton());
        b.fijarEstado(EstadoDelReproductor::sinSaber);
        reloj.avanzar(2.0);
        EXPECT_EQ(lecturas, 2);
        EXPECT_EQ(b.estado(), EstadoDelReproductor::cerrada);
        b.hide();
        b.fijarEstado(EstadoDelReproductor::sinSaber);
        // Two whole periods pass while it is hidden, and neither the count nor the state set by
        // hand changes.
        reloj.avanzar(4.0);
        EXPECT_EQ(lecturas, 2);  // no polling while hidden
        EXPECT_EQ(b.estado(), EstadoDelReproductor::sinSaber);
        // A refused player's click reads the state again instead of toggling.
        b.fijarEstado(EstadoDelReproductor::sinPermiso);
        // The button is still hidden, so the third reading comes from the click and not from
        // polling.
        b.click();
        EXPECT_EQ(lecturas, 3);
        EXPECT_EQ(b.estado(), EstadoDelReproductor::cerrada);
    }
    Reloj::usar(nullptr);
}

}  // namespace
}  // namespace zunar
