// The wizard's steps 2 to 4: the permission stations and pills, the method step, the ready screen
// with its timeline and impulse block, and where their buttons lead.
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/Permisos.h"
#include "Pantallas/Autoajuste/EscenaDeMedicion.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Plataforma/PanelDeArchivos.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqPill.h"
#include "SistemaDeDiseno/Fichas.h"

#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Esperas.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include "apoyo/CuartoSimulado.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <fstream>

namespace zunar {
namespace {

using PasoDeListo = SeccionAutoajuste::Paso;
using EstadoDeListo = Permisos::Estado;
using EstacionDeListo = SeccionAutoajuste::Estacion;
using SimDeListo = SistemaDeAudioSimulado;

// Turns an LED tone into a word, so that a failed comparison prints names instead of enum numbers.
// The switch has no default: a tone with no case here falls through to "?", and two such tones
// would compare as equal text, so a new tone needs its own case.
const char* nombreDeTono(EqLed::Tono t) {
    switch (t) {
        case EqLed::Tono::acento: return "acento";
        case EqLed::Tono::apagado: return "apagado";
        case EqLed::Tono::ambar: return "ambar";
    }
    return "?";
}

// Crosses the two stations with the three permission states. The microphone has a different row
// for undecided and for denied, with a link only when denied. System audio gives one and the same
// row for both: amber, "sin dar", with a link.
TEST(SeccionAutoajustePermisos, LasFilasDeLasEstaciones) {
    using E = EstadoDeListo;
    using S = EstacionDeListo;
    using T = EqLed::Tono;
    struct Caso {
        S estacion;
        E estado;
        T led;
        const char* etiqueta;
        const char* accion;  // nullptr: no link
    };
    const Caso casos[] = {
        {S::microfono, E::concedido, T::acento, "concedido", nullptr},
        {S::microfono, E::sinDecidir, T::apagado, "se pide al empezar · solo 24 s", nullptr},
        {S::microfono, E::negado, T::ambar, "negado", "Abrir los ajustes del escritorio"},
        {S::audioDelSistema, E::concedido, T::acento, "concedido", nullptr},
        {S::audioDelSistema, E::sinDecidir, T::ambar, "sin dar", "Dar permiso"},
        {S::audioDelSistema, E::negado, T::ambar, "sin dar", "Dar permiso"},
    };
    for (const auto& c : casos) {
        const auto r = SeccionAutoajuste::estadoDeEstacion(c.estacion, c.estado);
        // The label is built once and streamed into the four checks below. The enums are cast to
        // int so that the message can print them: a failure reading "1/2" gives the station first
        // and then the state.
        const auto caso = ::testing::Message() << static_cast<int>(c.estacion) << "/" << static_cast<int>(c.estado);
        EXPECT_STREQ(nombreDeTono(r.led), nombreDeTono(c.led)) << caso;
        EXPECT_EQ(r.etiqueta.toStdString(), c.etiqueta) << caso;
        EXPECT_EQ(r.accion.has_value(), c.accion != nullptr) << caso;
        // Presence was already compared above, so a row with a missing or surplus link fails
        // there. This guard keeps that failure from going on to dereference an empty optional or a
        // null expected text.
        if (c.accion && r.accion) {
            EXPECT_EQ(r.accion->toStdString(), c.accion) << caso;
        }
    }
}

// A running engine overrides the stored state: undecided, denied and granted are each shown as
// granted. With the engine stopped, the stored state passes through unchanged.
TEST(SeccionAutoajustePermisos, ElAudioDelSistemaSeMuestraConcedidoMientrasElMotorAnda) {
    using E = EstadoDeListo;
    struct Caso {
        E estado;
        bool motor;
        E mostrado;
    };
    const Caso casos[] = {{E::sinDecidir, true, E::concedido}, {E::negado, true, E::concedido},
                          {E::concedido, true, E::concedido},  {E::sinDecidir, false, E::sinDecidir},
                          {E::negado, false, E::negado},       {E::concedido, false, E::concedido}};
    for (const auto& c : casos)
        EXPECT_EQ(SeccionAutoajuste::audioMostrado(c.estado, c.motor), c.mostrado)
            << static_cast<int>(c.estado) << " motor " << c.motor;
}

// The optional flag matters in one state only. A denied permission is amber at full opacity when
// it is required, but when optional it looks just like an undecided one: LED off, neutral tone,
// opacity 0.85.
TEST(SeccionAutoajustePermisos, LasPastillas) {
    using E = EstadoDeListo;
    using T = EqLed::Tono;
    using P = EqPill::Tono;
    struct Caso {
        E estado;
        bool opcional;
        SeccionAutoajuste::Pastilla pastilla;
    };
    const Caso casos[] = {
        {E::concedido, false, {T::acento, P::neutro, 1.0}},   {E::concedido, true, {T::acento, P::neutro, 1.0}},
        {E::sinDecidir, false, {T::apagado, P::neutro, 0.85}}, {E::sinDecidir, true, {T::apagado, P::neutro, 0.85}},
        {E::negado, false, {T::ambar, P::ambar, 1.0}},         {E::negado, true, {T::apagado, P::neutro, 0.85}},
    };
    for (const auto& c : casos) {
        const auto r = SeccionAutoajuste::pastillaDePermiso(c.estado, c.opcional);
        EXPECT_EQ(r, c.pastilla) << static_cast<int>(c.estado) << " opcional " << c.opcional << ": "
                                 << nombreDeTono(r.led) << " " << static_cast<int>(r.tono) << " " << r.opacidad;
    }
}

TEST(SeccionAutoajusteComoSeMide, LaLineaDelTiempo) {
    // The closing flag of each segment is the one the method screen draws as an accent bar: true
    // for the first three and false for the result. The cap passed in appears only in the second
    // segment, where 0.55 reads "hasta 55 %".
    const auto t = SeccionAutoajuste::tramos(0.55);
    const SeccionAutoajuste::Tramo esperados[] = {{1, "Silencio", "1.5 s · el ruido del cuarto", true},
                                                  {2, "Nivel", "hasta 55 %", true},
                                                  {3, "Posiciones", "3 × 4 s de ruido rosa", true},
                                                  {4, "Resultado", "se aplica y se guarda", false}};
    // The loop is bounded by what tramos returns, so the expected array must hold at least that
    // many entries.
    for (std::size_t i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i], esperados[i]) << i << ": " << t[i].titulo.toStdString() << " " << t[i].detalle.toStdString();
    // The cap truncated to whole percent, after a nudge that keeps 0.57 at 57.
    const std::pair<double, const char*> topes[] = {
        {0.2, "hasta 20 %"}, {0.57, "hasta 57 %"}, {0.559, "hasta 55 %"}, {0.85, "hasta 85 %"}, {0.29, "hasta 29 %"}};
    // In binary, 0.57 * 100 comes out just under 57 and 0.29 * 100 just under 29, so plain
    // truncation would print 56 and 28. The 0.559 row guards the other side: the nudge must be too
    // small to lift 55.9 to 56.
    for (const auto& [tope, texto] : topes)
        EXPECT_EQ(SeccionAutoajuste::tramos(tope)[1].detalle.toStdString(), texto) << tope;
}

// Builds a process that is already playing. Fields not set here keep the defaults of Proceso.
ProcesosDeAudio::Proceso procesoDeListo(const char* nombre, const char* paquete, std::int32_t pid) {
    ProcesosDeAudio::Proceso p;
    p.nombre = nombre;
    p.paquete = paquete;
    p.pid = pid;
    p.reproduciendo = true;
    return p;
}

TEST(SeccionAutoajusteComoSeMide, LaNotaDeLoQueSuena) {
    using Lista = std::optional<std::vector<ProcesosDeAudio::Proceso>>;
    // Rhythmbox and Spotify have a player on the bus; the other does not: known by pid, not by name.
    const auto rhythmbox = procesoDeListo("Rhythmbox", "org.gnome.Rhythmbox3", 11);
    const auto spotify = procesoDeListo("Spotify", "com.spotify.Client", 12);
    // Its package differs from the previous one only in the case of a letter, and its pid 13 is
    // outside the set below. It therefore gets the note asking the user to pause it, which shows
    // that a near match of package is not enough.
    const auto otro = procesoDeListo("Reproductor", "com.spotify.client", 13);
    const std::set<std::int32_t> solas{11, 12};
    // No list at all (nullopt) and a list with nothing in it (in_place builds an empty vector) are
    // different inputs that must give the same general note. With a non-empty list, the first
    // process picks both the name and the wording.
    const std::pair<Lista, const char*> casos[] = {
        {std::nullopt, "lo que suene se pausa y vuelve al terminar"},
        {Lista(std::in_place), "lo que suene se pausa y vuelve al terminar"},
        {Lista({rhythmbox}), "Rhythmbox se pausa solo y vuelve al terminar"},
        {Lista({spotify, otro}), "Spotify se pausa solo y vuelve al terminar"},
        {Lista({otro}), "Reproductor está sonando: páusalo antes de empezar"},
        // Only the first one counts.
        {Lista({otro, rhythmbox}), "Reproductor está sonando: páusalo antes de empezar"},
    };
    for (const auto& [lista, texto] : casos)
        EXPECT_EQ(SeccionAutoajuste::notaDeLoQueSuena(lista, solas).toStdString(), texto);
    // The same process with an empty pid set switches to the manual wording, so the promise to
    // pause it alone comes from the set and not from anything in the process.
    EXPECT_EQ(SeccionAutoajuste::notaDeLoQueSuena(Lista({rhythmbox}), {}).toStdString(),
              "Rhythmbox está sonando: páusalo antes de empezar");
}

TEST(SeccionAutoajusteListo, ElBloqueDelImpulso) {
    struct Caso {
        bool puesto;
        std::string nombre;
        long long coeficientes;
        double muestreo;
        std::optional<std::string> falla;
        SeccionAutoajuste::Impulso esperado;
    };
    // The unloaded block keeps this detail text whether or not a load has failed. A failure adds
    // its own text in the last field and leaves title, detail and button as they were.
    const QString sinCargar = QStringLiteral("Carga el impulso de REW, Acourate o tu instalador. WAV, AIFF o CAF.");
    const Caso casos[] = {
        {false, "", 0, 0, std::nullopt, {false, "¿Ya mediste con otra cosa?", sinCargar, "Elegir archivo…", {}}},
        {true, "sala.wav", 4096, 48000, std::nullopt,
         {true, "sala.wav", "4096 coeficientes · 48000 Hz · sin retardo", "Quitar", {}}},
        // The rate cut to an integer.
        {true, "otra.wav", 700, 44100.9, std::nullopt,
         {true, "otra.wav", "700 coeficientes · 44100 Hz · sin retardo", "Quitar", {}}},
        {false, "", 0, 0, std::string("No se pudo abrir el archivo."),
         {false, "¿Ya mediste con otra cosa?", sinCargar, "Elegir archivo…", QStringLiteral("No se pudo abrir el archivo.")}},
    };
    for (const auto& c : casos) {
        // The function takes plain values, so the block is checked here without a controller or a
        // file. For example, 700 coefficients at 44100.9 must read "700 coeficientes · 44100 Hz ·
        // sin retardo".
        const auto r = SeccionAutoajuste::impulsoDe(c.puesto, c.nombre, c.coeficientes, c.muestreo, c.falla);
        EXPECT_EQ(r, c.esperado) << c.nombre << ": " << r.titulo.toStdString() << " | " << r.detalle.toStdString()
                                 << " | " << r.boton.toStdString();
    }
}

// Answers the open panel with a given file.
class PanelDeListo final : public PanelDeArchivos {
public:
    // Handed back by each call to abrir until a test replaces it. It starts empty, which means no
    // file was chosen.
    std::optional<std::filesystem::path> respuesta;
    // Counts the openings, so a test can tell that a press reached the panel exactly once.
    int abiertos = 0;
    std::optional<std::filesystem::path> guardar(const Guardar&) override { return std::nullopt; }
    std::optional<std::filesystem::path> abrir(const Abrir&) override {
        ++abiertos;
        return respuesta;
    }
};

// Gives each test a controller on a hand-driven clock, a simulated audio system and a fake file
// panel. The tab is not built in SetUp but by abrir, because it reads preferences while being
// constructed: a test that needs a stored cap or other permissions sets them first.
class SeccionAutoajusteListoPrueba : public pruebas::ConControlador<pruebas::ConRelojManual> {
protected:
    void SetUp() override {
        ConRelojManual::SetUp();
        abrirControlador("autoajuste-listo.json");
        // The preferences outlive a single test. A leftover seen-steps mark would make a new tab
        // start on step 4, and a leftover cap would change the "hasta 55 %" that the tests expect
        // by default, so both are cleared here and again in TearDown.
        Preferencias::estandar().quitar(SeccionAutoajuste::kClaveDePasosVistos);
        Preferencias::estandar().quitar(Medicion::kClaveDelTope);
        permisos(EstadoDeListo::sinDecidir, EstadoDeListo::sinDecidir, EstadoDeListo::sinDecidir);
        sistema = std::make_shared<SimDeListo>(pruebas::altavocesYMicrofono("altavoces", "Altavoces integrados", "integrado"),
                                               SimDeListo::Reloj::manual);
        // instalar returns the system it replaces, which is kept so that TearDown can put it back.
        // The file panel follows the same pattern.
        anterior = SistemaDeAudio::instalar(sistema);
        panel = std::make_shared<PanelDeListo>();
        anteriorPanel = PanelDeArchivos::instalar(panel);
    }
    void TearDown() override {
        // The tab has to go first. The next check demands that no audio procedure outlives it, and
        // both the simulated system and the controller must still exist while it is being
        // destroyed.
        tab.reset();
        EXPECT_EQ(sistema->procedimientosVivos(), 0);
        SistemaDeAudio::instalar(anterior);
        PanelDeArchivos::instalar(anteriorPanel);
        Preferencias::estandar().quitar(SeccionAutoajuste::kClaveDePasosVistos);
        Preferencias::estandar().quitar(Medicion::kClaveDelTope);
        permisos(EstadoDeListo::sinDecidir, EstadoDeListo::sinDecidir, EstadoDeListo::sinDecidir);
        ConRelojManual::TearDown();
    }
    // Writes to the shared permissions object, not to a tab, so it works before or after abrir. A
    // tab that is already open shows the change once asentar has run.
    static void permisos(EstadoDeListo microfono, EstadoDeListo audio, EstadoDeListo accesibilidad) {
        auto& p = Permisos::compartido();
        p.fijarMicrofono(microfono);
        p.fijarAudioDelSistema(audio);
        p.fijarAccesibilidad(accesibilidad);
    }
    // The tab on a wizard step, laid out but not shown (showing re-reads the permission states).
    void abrir(int paso) {
        // Drops the old tab before building the next. Without this, make_unique would finish the
        // new one while the old one was still alive on the same facade.
        tab.reset();
        tab = std::make_unique<SeccionAutoajuste>(*facade, PasoDeListo::antes);
        tab->resize(980, 600);
        // A fixed dark look keeps the colour checks and the portraits independent of the desktop's
        // theme.
        AspectoDeVentana::fijar(tab.get(), Aspecto::oscuro);
        // Overrides the step the constructor chose from the stored mark, so a test lands on the
        // step it asks for whatever was seen before.
        tab->fijarPasoDelAsistente(paso);
        asentar();
    }
    // Events run first, so that queued updates change the widgets, and then the layout is forced
    // to compute. The tab is usually not shown, so the geometry would otherwise stay stale, and
    // the sorting by x and the clicks at a widget's centre depend on it.
    void asentar() const {
        QCoreApplication::processEvents();
        tab->layout()->activate();
    }
    // Finds the current screen: the first widget placed directly under "contenidoDeTarjeta" that
    // is not hidden. It asks isHidden and not isVisible because the tab is normally never shown,
    // which makes isVisible false for its children even when they belong to the current screen.
    QWidget* pantalla() const {
        for (QWidget* w : hijo(QStringLiteral("tarjetaPrincipal"))->findChildren<QWidget*>())
            if (w->parentWidget() != nullptr && w->parentWidget()->objectName() == QStringLiteral("contenidoDeTarjeta") &&
                !w->isHidden())
                return w;
        return nullptr;
    }
    // Returns the first descendant with that exact object name that is not hidden, or null. A null
    // `dentro` means the whole tab, and that includes a null coming from a nested lookup, so such
    // a call searches more widely instead of returning null at once.
    QWidget* hijo(const QString& nombre, QWidget* dentro = nullptr) const {
        for (QWidget* h : (dentro ? dentro : tab.get())->findChildren<QWidget*>(nombre))
            if (!h->isHidden()) return h;
        return nullptr;
    }
    // Reads the accessible name, so the labels, links and buttons checked through it must expose
    // their text there. "(nada)" marks a widget that was not found and keeps it distinct from one
    // whose text is empty.
    std::string texto(const QString& nombre, QWidget* dentro) const {
        QWidget* w = hijo(nombre, dentro);
        return w ? w->accessibleName().toStdString() : "(nada)";
    }
    // Goes through the header because the stations also contain a widget named "titulo".
    std::string tituloDeLaPantalla() const { return texto(QStringLiteral("titulo"), hijo(QStringLiteral("cabecera"), pantalla())); }
    // The footer's buttons, left to right.
    std::vector<std::string> botonesDelPie() const {
        std::vector<std::string> n;
        QWidget* pie = hijo(QStringLiteral("pie"), pantalla());
        if (pie == nullptr) return n;
        auto botones = pie->findChildren<EqBoton*>();
        // findChildren follows the object tree, not the screen, so the buttons are ordered by x.
        // That is meaningful only after a layout pass, which is why callers run asentar first.
        std::sort(botones.begin(), botones.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        for (auto* b : botones) n.push_back(b->accessibleName().toStdString());
        return n;
    }
    // Presses a button of the current screen by object name and lets queued work run. It does not
    // redo the layout: a test that goes on to read the new screen calls asentar itself. The ASSERT
    // leaves this helper only, and the calling test continues.
    void pulsar(const QString& boton) {
        auto* b = dynamic_cast<QAbstractButton*>(hijo(boton, pantalla()));
        ASSERT_NE(b, nullptr) << boton.toStdString();
        b->click();
        QCoreApplication::processEvents();
    }
    void clicEnElEnlace(QWidget* estacion) {
        auto* enlace = hijo(QStringLiteral("enlace"), estacion);
        ASSERT_NE(enlace, nullptr);
        // The link receives a real mouse press and release instead of a click() call, as it need
        // not be a button. The point is the centre of its rectangle, so the station must already
        // be laid out.
        QTest::mouseClick(enlace, Qt::LeftButton, Qt::NoModifier, enlace->rect().center());
        QCoreApplication::processEvents();
    }
    // A 16-bit mono WAV of `cuadros` samples.
    std::filesystem::path wav(const std::string& nombre, std::uint32_t cuadros, std::uint32_t muestreo = 48000) const {
        // Written under HOME, which must be set: a path cannot be built from a null pointer.
        const auto ruta = std::filesystem::path(std::getenv("HOME")) / nombre;
        std::ofstream f(ruta, std::ios::binary);
        // Both helpers write the bytes as they lie in memory, which matches the little-endian
        // order of RIFF on a little-endian machine.
        auto u32 = [&f](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&f](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4);
        // The RIFF size counts what follows its own first 8 bytes: the other 36 bytes of the
        // 44-byte header plus 2 bytes per sample. For 4096 samples that is 36 + 8192 = 8228.
        u32(36 + cuadros * 2);
        f.write("WAVEfmt ", 8);
        u32(16);
        // Format 1 is plain PCM, and the next 1 is the channel count. The later fields must agree
        // with them: at 48000 Hz, 96000 bytes per second, 2 bytes per frame and 16 bits per
        // sample.
        u16(1);
        u16(1);
        u32(muestreo);
        u32(muestreo * 2);
        u16(2);
        u16(16);
        f.write("data", 4);
        u32(cuadros * 2);
        // One spike in the first sample and zeros after it, so the file is an impulse whose length
        // is exactly `cuadros`.
        for (std::uint32_t i = 0; i < cuadros; ++i) u16(i == 0 ? 20000 : 0);
        // The stream closes as the function returns, so the file is complete on disk before the
        // caller hands its path to the panel.
        return ruta;
    }

    std::shared_ptr<SimDeListo> sistema;
    std::shared_ptr<SistemaDeAudio> anterior;
    std::shared_ptr<PanelDeListo> panel;
    std::shared_ptr<PanelDeArchivos> anteriorPanel;
    // Built on a reference to the controller's facade, so it must be destroyed before the base
    // class tears the controller down.
    std::unique_ptr<SeccionAutoajuste> tab;
};

// One tab stays open while permissions and engine change under it, so this checks that the screen
// follows each change and not just what it shows when built.
TEST_F(SeccionAutoajusteListoPrueba, LasEstacionesSiguenALosPermisos) {
    using E = EstadoDeListo;
    abrir(2);
    EXPECT_EQ(tituloDeLaPantalla(), "Permisos");
    EXPECT_EQ(texto(QStringLiteral("detalle"), hijo(QStringLiteral("cabecera"), pantalla())),
              "Se piden cuando hacen falta, nunca al arrancar.");
    EXPECT_EQ(texto(QStringLiteral("textoDelPie"), pantalla()), "Sin micrófono el ecualizador funciona igual.");
    // Two stations: pausing the players needs no right here, whatever the key grabs can do.
    struct Caso {
        E microfono, audio, accesibilidad;
        bool motor;
        const char* etiquetas[2];
        const char* enlaces[2];  // "" for none
        const char* retrato;
    };
    const Caso casos[] = {
        {E::sinDecidir,
         E::sinDecidir,
         E::sinDecidir,
         false,
         {"se pide al empezar · solo 24 s", "sin dar"},
         {"", "Dar permiso"},
         "permisos"},
        {E::negado,
         E::negado,
         E::negado,
         false,
         {"negado", "sin dar"},
         {"Abrir los ajustes del escritorio", "Dar permiso"},
         "permisos-negado"},
        // The engine running shows system audio granted whatever was stored.
        {E::concedido, E::sinDecidir, E::concedido, true, {"concedido", "concedido"}, {"", ""}, "permisos-concedidos"},
        {E::concedido, E::concedido, E::negado, false, {"concedido", "concedido"}, {"", ""}, nullptr},
    };
    // The order must match the numeric values of Estacion, because the loop below casts its index
    // to that type.
    const QString estaciones[] = {QStringLiteral("estacionDelMicrofono"), QStringLiteral("estacionDelAudio")};
    for (const auto& c : casos) {
        facade->fijarMotorAndando(c.motor);
        permisos(c.microfono, c.audio, c.accesibilidad);
        asentar();
        // findChildren also returns hidden widgets, so the accessibility station must not exist at
        // all, which is stricter than a null from hijo.
        EXPECT_EQ(pantalla()->findChildren<QWidget*>(QStringLiteral("estacionDeAccesibilidad")).size(), 0u);
        for (int i = 0; i < 2; ++i) {
            QWidget* estacion = hijo(estaciones[i], pantalla());
            ASSERT_NE(estacion, nullptr) << i;
            EXPECT_EQ(texto(QStringLiteral("etiquetaDelEstado"), estacion), c.etiquetas[i]) << i;
            auto* led = dynamic_cast<EqLed*>(hijo(QStringLiteral("led"), estacion));
            ASSERT_NE(led, nullptr);
            // The expected LED comes from the same function the table test covers, fed with the
            // state the tab reports. What is checked here is that the screen draws that answer;
            // the labels and links are compared with literal text.
            const auto esperado = SeccionAutoajuste::estadoDeEstacion(static_cast<EstacionDeListo>(i),
                                                                       tab->estadoDe(static_cast<EstacionDeListo>(i)));
            EXPECT_STREQ(nombreDeTono(led->tono()), nombreDeTono(esperado.led)) << i;
            // An absent link is turned into "" before comparing, since texto would answer "(nada)"
            // for it and never match the empty entries of the table.
            EXPECT_EQ(hijo(QStringLiteral("enlace"), estacion) ? texto(QStringLiteral("enlace"), estacion) : "",
                      c.enlaces[i])
                << i;
        }
        EXPECT_EQ(botonesDelPie(), (std::vector<std::string>{"Atrás", "Continuar"}));
        if (c.retrato) pruebas::retratar(*tab, QString::fromLatin1(c.retrato));
    }
    // The name must match in full, so "etiquetaDelEstado", which the station does have, is not
    // found by this lookup.
    EXPECT_EQ(hijo(QStringLiteral("etiqueta"), hijo(QStringLiteral("estacionDelMicrofono"), pantalla())), nullptr);
    EXPECT_EQ(texto(QStringLiteral("titulo"), hijo(QStringLiteral("estacionDelAudio"), pantalla())),
              "Audio del sistema");
    facade->fijarMotorAndando(false);
}

// Every station's state and link read whole in the 980-wide tab: a link that does not fit beside
// its state goes under it, inside the station.
TEST_F(SeccionAutoajusteListoPrueba, ElEstadoYElEnlaceDeCadaEstacionSeLeenEnteros) {
    using E = EstadoDeListo;
    abrir(2);
    // Shown, so that every nested layout places its widgets (showing reads the states once).
    tab->show();
    QCoreApplication::processEvents();
    const QFontMetricsF m(Fichas::Tipo::texto(11.5));
    for (E estado : {E::sinDecidir, E::negado, E::concedido}) {
        permisos(estado, estado, estado);
        asentar();
        // A second round of events lets layout requests raised while settling reach the nested
        // rows before their sizes are read.
        QCoreApplication::processEvents();
        for (const char* nombre : {"estacionDelMicrofono", "estacionDelAudio"}) {
            QWidget* estacion = hijo(QString::fromLatin1(nombre), pantalla());
            ASSERT_NE(estacion, nullptr) << nombre;
            QWidget* fila = hijo(QStringLiteral("estado"), estacion);
            QWidget* etiqueta = hijo(QStringLiteral("etiquetaDelEstado"), estacion);
            ASSERT_TRUE(fila && etiqueta) << nombre;
            const std::string que = std::string(nombre) + " " + etiqueta->accessibleName().toStdString();
            // Widget widths are whole pixels and the text advance is fractional, so it is rounded
            // up: an advance of 73.2 needs a label at least 74 wide.
            EXPECT_GE(etiqueta->width(), std::ceil(m.horizontalAdvance(etiqueta->accessibleName()))) << que;
            // geometry() is relative to the parent, so comparing it with the row's own rectangle
            // holds as long as the label is a direct child of the row. The link's check below
            // rests on the same condition.
            EXPECT_TRUE(fila->rect().contains(etiqueta->geometry())) << que;
            // Maps the row's bottom right corner into the station's coordinates. This x and the y
            // on the next line must stay within the station's size, which catches a link that
            // wrapped under its state but spilled out below.
            EXPECT_LE(fila->mapTo(estacion, QPoint(fila->width(), fila->height())).x(), estacion->width()) << que;
            EXPECT_LE(fila->mapTo(estacion, QPoint(fila->width(), fila->height())).y(), estacion->height()) << que;
            // Some states have no link, such as a granted permission or an undecided microphone,
            // so its absence is not a failure here.
            if (QWidget* enlace = hijo(QStringLiteral("enlace"), estacion)) {
                EXPECT_GE(enlace->width(), enlace->sizeHint().width()) << que;
                EXPECT_TRUE(fila->rect().contains(enlace->geometry())) << que;
                EXPECT_FALSE(enlace->geometry().intersects(etiqueta->geometry())) << que;
            }
        }
    }
    // The loop ended on granted, which has no links. Denied is the state in which both stations
    // show one, so it is set again for the portrait.
    permisos(E::negado, E::negado, E::negado);
    asentar();
    pruebas::retratar(*tab, QStringLiteral("permisos-negado-entero"));
}

TEST_F(SeccionAutoajusteListoPrueba, LosBotonesYEnlacesDePermisos) {
    using E = EstadoDeListo;
    struct Caso {
        const char* boton;
        int paso;
    };
    for (const Caso c : {Caso{"atras", 1}, Caso{"continuar", 3}}) {
        // A new tab for each button, so "continuar" is pressed from step 2 and not from step 1,
        // where "atras" left the previous tab.
        abrir(2);
        pulsar(QString::fromLatin1(c.boton));
        EXPECT_EQ(tab->pasoDelAsistente(), c.paso) << c.boton;
    }

    // The denied microphone's link asks for the microphone's settings.
    abrir(2);
    permisos(E::negado, E::sinDecidir, E::sinDecidir);
    asentar();
    // The trace switch is global, so its value is kept and restored after the click. The trace
    // goes to standard output, which is why the click sits between the start and the end of the
    // capture.
    const bool rastreaba = Sonda::rastreando();
    Sonda::fijarRastreoDeLaSonda(true);
    // No settings program to find: nothing is started from a test.
    QTemporaryDir vacia;
    const QByteArray ruta = qgetenv("PATH");
    qputenv("PATH", vacia.path().toUtf8());
    ::testing::internal::CaptureStdout();
    clicEnElEnlace(hijo(QStringLiteral("estacionDelMicrofono"), pantalla()));
    const std::string rastro = ::testing::internal::GetCapturedStdout();
    // PATH belongs to the whole process and is restored before the result is checked. This line is
    // reached even if the link was missing, because the ASSERT in the click helper returns from
    // the helper alone.
    qputenv("PATH", ruta);
    Sonda::fijarRastreoDeLaSonda(rastreaba);
    EXPECT_NE(rastro.find("Privacy_Microphone"), std::string::npos) << rastro;
}

TEST_F(SeccionAutoajusteListoPrueba, DarPermisoDeAudioSinCoordinadorSoloCambiaElEstado) {
    using E = EstadoDeListo;
    struct Caso {
        SimDeListo::Permiso captura;
        E resultado;
        const char* etiqueta;
    };
    // Here the simulated capture permission decides the outcome of the click. A refusal is stored
    // as denied, yet its label "sin dar" is the one undecided already had.
    const Caso casos[] = {{SimDeListo::Permiso::concedido, E::concedido, "concedido"},
                          {SimDeListo::Permiso::negado, E::negado, "sin dar"}};
    for (const auto& c : casos) {
        sistema->fijarPermiso(SimDeListo::QuePermiso::capturaDeAudio, c.captura);
        // Back to undecided before each case: the first one ends as granted, and a granted station
        // offers no link to click.
        permisos(E::sinDecidir, E::sinDecidir, E::sinDecidir);
        abrir(2);
        clicEnElEnlace(hijo(QStringLiteral("estacionDelAudio"), pantalla()));
        // The answer may arrive later, through events. The wait looks at the stored permission and
        // not at the label, because in the refused case the label is the same before and after the
        // click.
        ASSERT_TRUE(pruebas::esperarEventos([&] { return Permisos::compartido().audioDelSistema() == c.resultado; }))
            << c.etiqueta;
        asentar();
        EXPECT_EQ(texto(QStringLiteral("etiquetaDelEstado"), hijo(QStringLiteral("estacionDelAudio"), pantalla())),
                  c.etiqueta);
        // Granting the permission must not start anything: the engine stays stopped and the facade
        // still has no system object.
        EXPECT_FALSE(facade->motorAndando());
        EXPECT_EQ(facade->sistema(), nullptr);
    }
}

TEST_F(SeccionAutoajusteListoPrueba, ComoSeMideYSuContinuar) {
    abrir(3);
    EXPECT_EQ(tituloDeLaPantalla(), "Cómo se mide");
    EXPECT_EQ(texto(QStringLiteral("detalle"), hijo(QStringLiteral("cabecera"), pantalla())),
              "Un minuto. Lo único que haces tú es moverte dos veces.");
    std::vector<std::pair<std::string, std::string>> requisitos;
    // Each requirement carries its title as accessible name and its explanation as accessible
    // description. Nothing is sorted here, so the order in which the widgets were added is part of
    // the expectation.
    for (QWidget* r : pantalla()->findChildren<QWidget*>(QStringLiteral("requisito")))
        requisitos.emplace_back(r->accessibleName().toStdString(), r->accessibleDescription().toStdString());
    EXPECT_EQ(requisitos,
              (std::vector<std::pair<std::string, std::string>>{
                  {"Siéntate donde trabajas", "la primera posición es la tuya; luego medio metro a cada lado"},
                  {"Nada más sonando", "lo que suene se pausa y vuelve al terminar"},
                  {"Ventanas cerradas, sin ventilador", "el ruido del cuarto se mide en el primer segundo y medio"}}));
    EXPECT_EQ(texto(QStringLiteral("textoDelPie"), pantalla()),
              "Este paso no vuelve a salir; queda en el paso 4 como recordatorio.");
    EXPECT_EQ(botonesDelPie(), (std::vector<std::string>{"Atrás", "Continuar"}));
    // The positions block: position 1 at rest, and the timeline with the cap and its bars.
    auto* escena = dynamic_cast<EscenaDeMedicion*>(hijo(QStringLiteral("escena"), pantalla()));
    ASSERT_NE(escena, nullptr);
    EXPECT_EQ(escena->posicion(), 1);
    EXPECT_EQ(escena->estado(), EscenaDeMedicion::Estado::enReposo);
    EXPECT_EQ(texto(QStringLiteral("detalle"), hijo(QStringLiteral("tramo2"), pantalla())), "hasta 55 %");
    pruebas::retratar(*tab, QStringLiteral("como-se-mide"));

    pulsar(QStringLiteral("atras"));
    EXPECT_EQ(tab->pasoDelAsistente(), 2);
    tab->fijarPasoDelAsistente(3);
    asentar();
    // Neither pressing "atras" nor jumping to the step from code may mark the steps as seen. The
    // check is for no stored value at all, not for a stored false.
    EXPECT_FALSE(Preferencias::estandar().booleano(SeccionAutoajuste::kClaveDePasosVistos).has_value());
    pulsar(QStringLiteral("continuar"));
    EXPECT_EQ(tab->pasoDelAsistente(), 4);
    EXPECT_TRUE(tab->pasosVistos());
    // Comparing the optional with true demands that the value is both stored and true, so it backs
    // the tab's own answer with what a later tab will read.
    EXPECT_EQ(Preferencias::estandar().booleano(SeccionAutoajuste::kClaveDePasosVistos), true);
    asentar();
    EXPECT_EQ(tituloDeLaPantalla(), "Listo para medir");

    // A new tab opens on step 4 with every step open to a click.
    abrir(4);
    // Built directly and not through abrir, which would impose a step. The constructor alone has
    // to find the mark left by "continuar" above and open on step 4.
    tab.reset();
    tab = std::make_unique<SeccionAutoajuste>(*facade, PasoDeListo::antes);
    EXPECT_EQ(tab->pasoDelAsistente(), 4);
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(dynamic_cast<QAbstractButton*>(hijo(QStringLiteral("paso%1").arg(n)))->isEnabled()) << n;
}

TEST_F(SeccionAutoajusteListoPrueba, ElTopeDeLaLineaDelTiempoSeLeeAlConstruir) {
    // Stored before abrir because the cap is read while the tab is being built. 0.57 differs from
    // the default 55 %, so the text below can only come from this preference.
    Preferencias::estandar().fijarDoble(Medicion::kClaveDelTope, 0.57);
    abrir(3);
    EXPECT_EQ(texto(QStringLiteral("detalle"), hijo(QStringLiteral("tramo2"), pantalla())), "hasta 57 %");
    std::vector<bool> acentos;
    for (int n = 1; n <= 4; ++n) {
        QWidget* barra = hijo(QStringLiteral("barraDeTramo"), hijo(QStringLiteral("tramo%1").arg(n), pantalla()));
        ASSERT_NE(barra, nullptr);
        // The accent bar and the plain one differ in colour: sampled from the drawing.
        const QImage img = barra->grab().toImage();
        // The sample is taken halfway along the bar, one pixel below its top edge, and a small
        // colour difference is allowed. grab renders the widget even though the tab is not shown.
        acentos.push_back(pruebas::parecido(img.pixelColor(img.width() / 2, 1), Fichas::acento().en(barra), 8));
    }
    EXPECT_EQ(acentos, (std::vector<bool>{true, true, true, false}));
}

TEST_F(SeccionAutoajusteListoPrueba, ListoParaMedirConSusPastillasYElImpulso) {
    using E = EstadoDeListo;
    // A denied microphone stays amber here, so this step treats it as required. System audio is
    // left undecided on purpose, so that its accent LED can only come from the engine started on
    // the next line.
    permisos(E::negado, E::sinDecidir, E::negado);
    facade->fijarMotorAndando(true);
    abrir(4);
    EXPECT_EQ(tituloDeLaPantalla(), "Listo para medir");
    EXPECT_EQ(texto(QStringLiteral("detalle"), hijo(QStringLiteral("cabecera"), pantalla())),
              "Siéntate donde trabajas; el micrófono a la altura del oído.");
    EXPECT_NE(hijo(QStringLiteral("selectorDeSalida"), pantalla()), nullptr);
    EXPECT_NE(hijo(QStringLiteral("selectorDeMicrofono"), pantalla()), nullptr);
    // The pills: a denied microphone in amber, system audio granted by the running engine.
    struct Pildora {
        std::string texto;
        const char* led;
        double opacidad;
    };
    std::vector<Pildora> pildoras;
    auto pastillas = pantalla()->findChildren<QWidget*>(QStringLiteral("pastilla"));
    // Sorted by position because the checks below go by index: the microphone is expected on the
    // left and system audio on the right.
    std::sort(pastillas.begin(), pastillas.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    for (QWidget* p : pastillas) {
        auto* led = dynamic_cast<EqLed*>(hijo(QStringLiteral("led"), p));
        // The dimming lives in a graphics effect. A pill without one is drawn opaque, so it counts
        // as 1.0.
        auto* efecto = dynamic_cast<QGraphicsOpacityEffect*>(p->graphicsEffect());
        pildoras.push_back({p->accessibleName().toStdString(), led ? nombreDeTono(led->tono()) : "?",
                            efecto ? efecto->opacity() : 1.0});
    }
    // Nothing about key grabs: pausing the players needs no right.
    ASSERT_EQ(pildoras.size(), 2u);
    EXPECT_EQ(pildoras[0].texto, "Micrófono");
    EXPECT_STREQ(pildoras[0].led, "ambar");
    EXPECT_DOUBLE_EQ(pildoras[0].opacidad, 1.0);
    EXPECT_EQ(pildoras[1].texto, "Audio del sistema");
    EXPECT_STREQ(pildoras[1].led, "acento");
    EXPECT_DOUBLE_EQ(pildoras[1].opacidad, 1.0);
    EXPECT_EQ(texto(QStringLiteral("textoDelPie"), pantalla()), "Si mueves las bocinas, vuelve a medir.");
    EXPECT_EQ(botonesDelPie(), (std::vector<std::string>{"Atrás", "Empezar a medir"}));
    EXPECT_EQ(texto(QStringLiteral("tituloDelImpulso"), pantalla()), "¿Ya mediste con otra cosa?");
    EXPECT_EQ(hijo(QStringLiteral("fallaDelImpulso"), pantalla()), nullptr);
    // The same tab is now taken to both permissions granted with the engine stopped, so the
    // portrait shows them granted without its help.
    facade->fijarMotorAndando(false);
    permisos(E::concedido, E::concedido, E::sinDecidir);
    asentar();
    pruebas::retratar(*tab, QStringLiteral("listo"));

    // "Elegir archivo…" through the open panel: a 4096-sample impulse at 48 kHz.
    panel->respuesta = wav("sala de escucha.wav", 4096);
    pulsar(QStringLiteral("elegirImpulso"));
    EXPECT_EQ(panel->abiertos, 1);
    asentar();
    EXPECT_EQ(texto(QStringLiteral("tituloDelImpulso"), pantalla()), "sala de escucha.wav");
    EXPECT_EQ(texto(QStringLiteral("detalleDelImpulso"), pantalla()), "4096 coeficientes · 48000 Hz · sin retardo");
    // With an impulse loaded the block offers removal under another object name, so finding
    // "quitarImpulso" confirms the change of action as well as of text.
    EXPECT_NE(hijo(QStringLiteral("quitarImpulso"), pantalla()), nullptr);
    pruebas::retratar(*tab, QStringLiteral("listo-con-impulso"));
    pulsar(QStringLiteral("quitarImpulso"));
    asentar();
    EXPECT_FALSE(facade->convolucion().puesto());
    EXPECT_EQ(texto(QStringLiteral("tituloDelImpulso"), pantalla()), "¿Ya mediste con otra cosa?");

    // A failed load: its text in amber under the unloaded block; "Quitar" is not offered.
    panel->respuesta = std::filesystem::path(std::getenv("HOME")) / "no existe.wav";
    pulsar(QStringLiteral("elegirImpulso"));
    asentar();
    // An ASSERT, because the next line dereferences the failure text. The screen must show exactly
    // what the facade holds.
    ASSERT_TRUE(facade->fallaDelImpulso().has_value());
    EXPECT_EQ(texto(QStringLiteral("fallaDelImpulso"), pantalla()), *facade->fallaDelImpulso());
    auto* falla = dynamic_cast<QLabel*>(hijo(QStringLiteral("fallaDelImpulso"), pantalla()));
    ASSERT_NE(falla, nullptr);
    EXPECT_EQ(falla->palette().color(QPalette::WindowText), Fichas::ambar.en(falla));
    EXPECT_NE(hijo(QStringLiteral("elegirImpulso"), pantalla()), nullptr);
    pruebas::retratar(*tab, QStringLiteral("listo-falla-impulso"));

    pulsar(QStringLiteral("atras"));
    EXPECT_EQ(tab->pasoDelAsistente(), 3);
}

TEST_F(SeccionAutoajusteListoPrueba, EmpezarAMedirPideElPermisoQueFalta) {
    using E = EstadoDeListo;
    struct Caso {
        E microfono;
        std::optional<Dialogo::Cual> dialogo;
        std::optional<Permisos::Panel> panel;
        const char* rastro;
    };
    const Caso casos[] = {
        {E::sinDecidir, Dialogo::Cual::permisoDeMicrofono, std::nullopt, "medir: permiso de micrófono sinDecidir"},
        {E::negado, Dialogo::Cual::permisoNegado, Permisos::Panel::microfono, "medir: permiso de micrófono negado"},
    };
    for (const auto& c : casos) {
        permisos(c.microfono, E::sinDecidir, E::sinDecidir);
        // The facade is shared by both cases, so the dialog left by the first is cleared. The
        // panel is preset to audio, a value neither case asks for, which makes "left untouched"
        // distinguishable from "set to the microphone".
        facade->fijarDialogo(std::nullopt);
        facade->fijarPanelDelPermiso(Permisos::Panel::audio);
        abrir(4);
        const bool rastreaba = Sonda::rastreando();
        Sonda::fijarRastreoDeLaSonda(true);
        ::testing::internal::CaptureStdout();
        pulsar(QStringLiteral("empezar"));
        const std::string rastro = ::testing::internal::GetCapturedStdout();
        Sonda::fijarRastreoDeLaSonda(rastreaba);
        EXPECT_NE(rastro.find(std::string("      · ") + c.rastro), std::string::npos) << rastro;
        EXPECT_EQ(facade->dialogo(), c.dialogo);
        // An undecided microphone expects no panel change, so value_or falls back to the preset
        // audio. A denied one must have switched it to the microphone.
        EXPECT_EQ(facade->panelDelPermiso(), c.panel.value_or(Permisos::Panel::audio));
        // In both cases the press ends in a dialog: the tab stays before the measurement and the
        // meter never leaves its idle state.
        EXPECT_EQ(tab->paso(), PasoDeListo::antes);
        EXPECT_EQ(tab->medidor().estado().caso, Medicion::Estado::Caso::quieta);
    }
    // Granted with nothing playing (no coordinator): the run starts on the output in use.
    permisos(E::concedido, E::sinDecidir, E::sinDecidir);
    facade->fijarDialogo(std::nullopt);
    abrir(4);
    pulsar(QStringLiteral("empezar"));
    EXPECT_EQ(tab->paso(), PasoDeListo::midiendo(1));
    EXPECT_EQ(tab->medidor().salidaMedida(), sistema->aparatoDeUID("altavoces"));
    EXPECT_FALSE(facade->dialogo().has_value());
    // The run has only just begun and the clock will not move it on, so it is stopped here before
    // teardown counts the live procedures.
    tab->medidor().cancelar();
}

// Without a coordinator nothing counts as playing: the poll does nothing and the count's last
// tick finds the room silent, so the count alone decides.
TEST_F(SeccionAutoajusteListoPrueba, LaCuentaSolaArrancaATresYMedioYCancelarGana) {
    permisos(EstadoDeListo::concedido, EstadoDeListo::sinDecidir, EstadoDeListo::concedido);
    abrir(4);
    int pausas = 0;
    // Replaces the play and pause action with a counter, so the test can prove it is sent once per
    // countdown and not repeated when the count ends.
    tab->alternarReproduccion = [&] { ++pausas; };
    // Puts the meter straight into the "something is playing" state, as there is no player behind
    // it, and checks that the tab followed. Calling it again after a cancel prepares another
    // countdown.
    auto esperarMusica = [&] {
        tab->medidor().fijarEstado(Medicion::Estado::hayAlgoSonando("Música"));
        asentar();
        ASSERT_EQ(tab->paso(), PasoDeListo::hayAlgoSonando("Música"));
    };
    // Wrapped in a lambda because the loop below binds a variable named `texto`, which hides the
    // fixture's method inside the loop.
    auto boton = [&] { return texto(QStringLiteral("pausar"), pantalla()); };
    // Moves the manual clock and then settles, so that timers that have fallen due run and the
    // button shows the new count before it is read.
    auto pasar = [&](double s) {
        reloj.avanzar(s);
        asentar();
    };
    esperarMusica();
    EXPECT_EQ(texto(QStringLiteral("titulo"), hijo(QStringLiteral("cabecera"), pantalla())), "Está sonando Música");
    pulsar(QStringLiteral("pausar"));
    EXPECT_EQ(pausas, 1);
    // The numbers are increments, not instants: 0, 1, 2 and 3 seconds since the press. At 3 s the
    // button already says it is measuring, but the tab must still be waiting.
    const std::pair<double, const char*> pasos[] = {{0, "3…"}, {1, "2…"}, {1, "1…"}, {1, "Ahora… midiendo"}};
    for (const auto& [s, texto] : pasos) {
        pasar(s);
        EXPECT_EQ(boton(), texto);
        EXPECT_EQ(tab->paso().caso, PasoDeListo::Caso::hayAlgoSonando);
    }
    // This reaches 3.25 s, where nothing has started yet. The next quarter brings it to 3.5 s, the
    // moment the run begins.
    pasar(0.25);
    EXPECT_EQ(tab->paso().caso, PasoDeListo::Caso::hayAlgoSonando);
    pasar(0.25);
    EXPECT_EQ(tab->paso(), PasoDeListo::midiendo(1));
    EXPECT_EQ(tab->medidor().salidaMedida(), sistema->aparatoDeUID("altavoces"));
    EXPECT_EQ(pausas, 1);
    tab->medidor().cancelar();
    // Cancelling the meter is followed by an explicit return to the start, so the loop below
    // begins from the wizard and not from a measuring tab.
    tab->fijarPaso(PasoDeListo::antes);

    // "Cancelar" at "2…" and within the last half second: the wizard, nothing started.
    for (const double hasta : {1.0, 3.25}) {
        esperarMusica();
        pulsar(QStringLiteral("pausar"));
        // 1.0 leaves the button at "2…", and 3.25 falls after "Ahora… midiendo" but before the
        // start at 3.5 s, the last stretch in which cancelling can still win.
        pasar(hasta);
        pulsar(QStringLiteral("cancelar"));
        EXPECT_EQ(tab->paso(), PasoDeListo::antes) << hasta;
        EXPECT_EQ(tab->medidor().estado().caso, Medicion::Estado::Caso::quieta) << hasta;
        EXPECT_FALSE(tab->cuentaAtras().has_value());
        // Three more seconds take both cases past 3.5 s (to 4 and 6.25), so a countdown that
        // survived the cancel would start a run here and fail the checks below.
        pasar(3);
        EXPECT_EQ(tab->paso(), PasoDeListo::antes) << hasta;
        EXPECT_EQ(tab->medidor().estado().caso, Medicion::Estado::Caso::quieta) << hasta;
    }
}

}  // namespace
}  // namespace zunar
