// Calls: ducking the others, the notices, the ramp after the hang-up, the user's shortcuts.
#include "Negocio/EscenarioDelSistema.h"

#include "Plataforma/Traductor.h"

#include <QRegularExpression>

#include <fstream>

namespace zunar::pruebas {
namespace {

using Sim = SistemaDeAudioSimulado;

// Process B is the browser that makes the call and process A the player that gets ducked. A test
// starts the coordinator with arrancarCon, moves the call with llamada, then reads the outcome
// from the mix, the last notice and the energy double.
class SistemaLlamadaPrueba : public EscenarioDelSistema {
protected:
    // The simulated world is complete before the coordinator starts, and the method returns once
    // the coordinator lists as many processes as that world has.
    Sistema& arrancarCon(std::vector<Sim::Proceso> extra = {}) {
        auto m = mundoBasico();
        // A browser: its microphone use counts as a call without the watcher having seen it.
        for (auto& p : m.procesos)
            if (p.pid == kPidB) p.paquete = kNavegador;
        for (auto& p : extra) m.procesos.push_back(p);
        reinstalar(m);
        // These tests count rule evaluations in short windows; the watcher's once-a-second turns
        // would add meeting-state checks at unpredictable points (they have their own tests).
        auto& s = arrancarTrasElVigia();
        SistemaPorDentro::pararElVigia(s);
        EXPECT_TRUE(esperar([&] { return s.procesos().todos().size() == m.procesos.size(); }));
        asentar();
        return s;
    }
    static constexpr const char* kNavegador = "com.vivaldi.Vivaldi";
    // The browser takes the microphone (the call) or lets it go.
    void llamada(bool en) {
        // A failed ASSERT in this void helper leaves only the helper; the test body goes on.
        ASSERT_TRUE(sistema->fijarGrabando(objeto(kPidB), en));
        ASSERT_TRUE(esperarQue(objeto(kPidB), [&](const auto& p) { return p.grabando == en; }));
        asentar();
    }
    float gananciaDe(std::int32_t pid) {
        for (const auto& app : coordinador().mezcla())
            if (app.objeto == objeto(pid)) return app.ganancia;
        // A process absent from the mix gives -1, which no expected gain equals, so it cannot pass
        // for one ducked to 0.
        return -1.0f;
    }
    // Dereferences without a check, so a notice must exist; after olvidar() there is none until
    // the next one is raised.
    const AvisoFlotante::Mostrado& aviso() { return *AvisoFlotante::compartido().ultimo(); }
};

TEST_F(SistemaLlamadaPrueba, LaPalabraYElPorcentajeSegunElNivel) {
    struct Caso {
        double nivel;
        const char* titulo;
        const char* insignia;
    };
    const Caso casos[] = {{0.0, "org.prueba.a, en silencio", "0 %"},
                          {0.2, "org.prueba.a, en susurro", "20 %"},
                          {0.4, "org.prueba.a, de fondo", "40 %"}};
    // With the ramp off, the factor is back at 1.0 right after the hang-up, so each case starts
    // from full volume without moving the clock.
    almacen->fijarSubirAlColgar(false);
    auto& s = arrancarCon();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        almacen->fijarBajarEnLlamadaA(caso.nivel);
        AvisoFlotante::compartido().olvidar();
        llamada(true);
        EXPECT_DOUBLE_EQ(s.factorDeLlamada(), caso.nivel);
        EXPECT_NEAR(gananciaDe(kPidA), caso.nivel, 1e-6);
        ASSERT_TRUE(AvisoFlotante::compartido().ultimo());
        EXPECT_EQ(aviso().contenido.cual, Aviso::Cual::bajoEnLlamada("org.prueba.a", kPidA));
        EXPECT_EQ(aviso().contenido.titulo, caso.titulo);
        EXPECT_EQ(aviso().contenido.detalle, "mientras dure la llamada de org.prueba.b · vuelve al colgar");
        EXPECT_EQ(aviso().contenido.insignia, std::string(caso.insignia));
        EXPECT_EQ(aviso().segundos, 4.5);
        llamada(false);
        EXPECT_DOUBLE_EQ(s.factorDeLlamada(), 1.0);
    }
}

// The notices the audio side raises and its reasons read in the user's language: with each
// catalogue the build makes, no piece of the call notice, of the reason the call gives, or of the
// keep-awake reason handed to the desktop stays in Spanish.
TEST_F(SistemaLlamadaPrueba, ElAvisoYLaRazonEnCadaIdioma) {
    almacen->fijarBajarEnLlamadaA(0.2);
    auto& s = arrancarCon({proceso(4111, "org.prueba.c")});
    // The word boundaries keep short words such as "en" from matching inside longer words of
    // another language.
    static const QRegularExpression espanol(QStringLiteral("\\b(en|susurro|mientras|dure|llamada|sube|vuelve|"
                                                           "colgar|más|subiendo)\\b"));
    for (const char* idioma : {"de", "en", "pt_BR", "ja", "ko"}) {
        SCOPED_TRACE(idioma);
        Traductor catalogo;
        ASSERT_TRUE(catalogo.cargar(QString::fromUtf8(idioma)));
        QCoreApplication::installTranslator(&catalogo);
        AvisoFlotante::compartido().olvidar();
        llamada(true);
        ASSERT_TRUE(AvisoFlotante::compartido().ultimo());
        // Asked while the call is on, so the reason it carries is the one the call gives.
        const auto d = s.decidir(std::nullopt);
        ASSERT_TRUE(d);
        for (const std::string& texto : {aviso().contenido.titulo, aviso().contenido.detalle, d->razon}) {
            const QString t = QString::fromStdString(texto);
            EXPECT_FALSE(QString(t).remove(QStringLiteral("org.prueba.")).contains(espanol)) << texto;
        }
        // An empty title would pass the search for Spanish words; finding the player's name shows
        // there was a real text to check.
        EXPECT_TRUE(QString::fromStdString(aviso().contenido.titulo).contains(QStringLiteral("org.prueba.")));
        // The hang-up keeps the desktop awake while the others come back up.
        llamada(false);
        EXPECT_FALSE(QString::fromStdString(energia.ultimoMotivo).contains(espanol)) << energia.ultimoMotivo;
        QCoreApplication::removeTranslator(&catalogo);
    }
}

// Four processes are ducked but only three names count: both instances of org.prueba.a are one,
// and c and d make the "2 más". The caller, B, is left out.
TEST_F(SistemaLlamadaPrueba, TresBajadasYDosInstanciasDeUnReproductor) {
    arrancarCon({proceso(4111, "org.prueba.c"), proceso(4112, "org.prueba.a"), proceso(4113, "org.prueba.d")});
    llamada(true);
    EXPECT_EQ(aviso().contenido.titulo, "org.prueba.a y 2 más, en susurro");
}

// Undoing the notice releases the ducked players at once and stores their name, a single entry for
// the two processes that share it. In the next call the factor still drops to 0.2, yet A keeps its
// gain of 1.
TEST_F(SistemaLlamadaPrueba, ElBotonDeLaBajadaLasSueltaYLasRespetaLaProxima) {
    auto& s = arrancarCon({proceso(4112, "org.prueba.a")});
    llamada(true);
    EXPECT_NEAR(gananciaDe(kPidA), 0.2, 1e-6);
    ASSERT_TRUE(AvisoFlotante::compartido().deshacer());
    EXPECT_EQ(almacen->noBajarEnLlamada(), std::vector<std::string>{"org.prueba.a"});
    EXPECT_NEAR(gananciaDe(kPidA), 1.0, 1e-6);
    llamada(false);
    // Longer than the 3 s ramp, so the second call starts from a finished hang-up.
    avanzar(4.0);
    AvisoFlotante::compartido().olvidar();
    llamada(true);
    EXPECT_DOUBLE_EQ(s.factorDeLlamada(), 0.2);
    EXPECT_NEAR(gananciaDe(kPidA), 1.0, 1e-6);
    EXPECT_FALSE(AvisoFlotante::compartido().ultimo());  // nothing else to duck: no notice
}

// The rule evaluations, counted by their trace lines.
class ConRastro {
public:
    // GoogleTest allows one stdout capture at a time, so two of these objects must not overlap;
    // the tests give each its own block.
    ConRastro() {
        Sonda::fijarRastreoDeLaSonda(true);
        testing::internal::CaptureStdout();
    }
    // Ends the capture and switches the trace off even when a block is left before terminar() is
    // called.
    ~ConRastro() { terminar(); }
    // The first call ends the capture and keeps its text; later ones, the destructor's included,
    // return that text, since a capture can be collected only once.
    std::string terminar() {
        if (!hecho_) {
            texto_ = testing::internal::GetCapturedStdout();
            Sonda::fijarRastreoDeLaSonda(false);
            hecho_ = true;
        }
        return texto_;
    }

private:
    bool hecho_ = false;
    std::string texto_;
};

TEST_F(SistemaLlamadaPrueba, SinSubirAlColgarVuelveDeUnaVez) {
    almacen->fijarSubirAlColgar(false);
    auto& s = arrancarCon();
    avanzar(1.0);
    llamada(true);
    AvisoFlotante::compartido().olvidar();
    std::string rastro;
    {
        ConRastro r;
        llamada(false);
        // Goes past 1.2 s, when a ramp would have evaluated the rules again; with no ramp the
        // count must stay at one.
        reloj.avanzar(1.5);
        rastro = r.terminar();
    }
    EXPECT_DOUBLE_EQ(s.factorDeLlamada(), 1.0);
    EXPECT_NEAR(gananciaDe(kPidA), 1.0, 1e-6);
    EXPECT_FALSE(AvisoFlotante::compartido().ultimo());
    EXPECT_EQ(veces(rastro, "· reglas: "), 1) << rastro;  // the hang-up's own evaluation only
}

TEST_F(SistemaLlamadaPrueba, AlColgarSubeEnTresSegundos) {
    auto& s = arrancarCon();
    avanzar(1.0);
    llamada(true);
    // Counted during the call, so the ramp's own activity shows as exactly one more, and its end
    // as a return to this number.
    const auto despiertoAntes = energia.vivas.size();
    llamada(false);
    EXPECT_TRUE(s.rampaEnMarcha());
    EXPECT_EQ(energia.ultimoMotivo, "Subiendo el volumen al colgar");
    EXPECT_EQ(energia.vivas.size(), despiertoAntes + 1);
    ASSERT_TRUE(AvisoFlotante::compartido().ultimo());
    EXPECT_EQ(aviso().contenido.cual, Aviso::Cual::deVuelta("org.prueba.a", kPidA));
    // Named from what plays after the call: the caller plays on.
    EXPECT_EQ(aviso().contenido.titulo, "org.prueba.a y otra, de vuelta");
    EXPECT_EQ(aviso().contenido.detalle, "subió en 3 s hasta donde estaba");
    EXPECT_EQ(aviso().contenido.insignia, std::string("100 %"));
    EXPECT_EQ(aviso().segundos, 6.0);

    std::string antesDeLaRevision, enLaRevision;
    {
        ConRastro r;
        // Stops just short of the re-check at 1.2 s, so the ramp's steps so far must not have
        // evaluated the rules.
        reloj.avanzar(1.19);
        antesDeLaRevision = r.terminar();
    }
    // The formula gives about 0.507 for 1.15 s, and a straight line at 1.19 s would give 0.517;
    // the tolerance of 0.02 admits both.
    EXPECT_NEAR(s.factorDeLlamada(), 0.2 + 0.8 * 1.15 / 3.0, 0.02);
    {
        ConRastro r;
        reloj.avanzar(0.02);  // the re-check at 1.2 s
        enLaRevision = r.terminar();
    }
    EXPECT_EQ(veces(antesDeLaRevision, "· reglas: "), 0) << antesDeLaRevision;
    EXPECT_EQ(veces(enLaRevision, "· reglas: "), 1) << enLaRevision;
    // 1.19 + 0.02 + 0.29 = 1.5 s, half of the ramp: 0.2 + 0.8 / 2 = 0.6.
    reloj.avanzar(0.29);  // 1.5 s
    EXPECT_NEAR(s.factorDeLlamada(), 0.6, 0.02);
    EXPECT_NEAR(gananciaDe(kPidA), s.factorDeLlamada(), 1e-6);
    // Reaches 3.05 s, just past the end of the ramp, where the factor must be exactly 1.0 and not
    // merely close.
    reloj.avanzar(1.55);
    EXPECT_DOUBLE_EQ(s.factorDeLlamada(), 1.0);
    EXPECT_FALSE(s.rampaEnMarcha());
    reloj.avanzar(0.2);  // the landing ends the activity
    EXPECT_EQ(energia.vivas.size(), despiertoAntes);
}

// B still holds the microphone here. Turning automatic switching off makes the next rule check
// treat the call as ended, with the same ramp and a return notice.
TEST_F(SistemaLlamadaPrueba, ApagarElCambioAutomaticoEnLlamadaEsColgar) {
    auto& s = arrancarCon();
    llamada(true);
    ASSERT_TRUE(s.enLlamadaAntes());
    facade->fijarCambioAutomatico(false);
    s.revisarReglas();
    EXPECT_FALSE(s.enLlamadaAntes());
    EXPECT_TRUE(s.rampaEnMarcha());
    EXPECT_EQ(aviso().contenido.titulo, "org.prueba.a, de vuelta");
}

// Outside a call the review leaves the factor at 1.0 whatever level is stored. During one it
// applies a changed level at once, here from 0.4 to 0, and raises no second notice.
TEST_F(SistemaLlamadaPrueba, RevisarLaLlamadaSoloEnLlamada) {
    auto& s = arrancarCon();
    almacen->fijarBajarEnLlamadaA(0.4);
    s.revisarLaLlamada();
    EXPECT_DOUBLE_EQ(s.factorDeLlamada(), 1.0);
    llamada(true);
    EXPECT_DOUBLE_EQ(s.factorDeLlamada(), 0.4);
    almacen->fijarBajarEnLlamadaA(0.0);
    AvisoFlotante::compartido().olvidar();
    s.revisarLaLlamada();
    EXPECT_DOUBLE_EQ(s.factorDeLlamada(), 0.0);
    EXPECT_NEAR(gananciaDe(kPidA), 0.0, 1e-6);
    EXPECT_FALSE(AvisoFlotante::compartido().ultimo());
}

// A call one second after a hang-up stays ducked past the old hang-up's landing.
TEST_F(SistemaLlamadaPrueba, UnaLlamadaTrasColgarSigueBajadaDespuesDelAterrizaje) {
    auto& s = arrancarCon();
    const auto vivas = energia.vivas.size();
    llamada(true);
    llamada(false);
    reloj.avanzar(1.0);
    llamada(true);
    EXPECT_FALSE(s.rampaEnMarcha());
    // Now 4 s after the hang-up, beyond the 3 s at which its ramp would have brought the factor
    // back to 1.0.
    reloj.avanzar(3.0);
    EXPECT_DOUBLE_EQ(s.factorDeLlamada(), 0.2);
    EXPECT_NEAR(gananciaDe(kPidA), 0.2, 1e-6);
    EXPECT_EQ(energia.vivas.size(), vivas);  // the old landing still ended its activity
}

// The user's shortcuts are stood in for by small shell scripts that leave a mark per run, so a
// test can count how often each one ran.
class CorrerAtajoPrueba : public SistemaLlamadaPrueba {
protected:
    void SetUp() override {
        SistemaLlamadaPrueba::SetUp();
        std::filesystem::create_directories(Sistema::carpetaDeAtajos());
        marcas = carpeta / "marcas";
        std::filesystem::create_directories(marcas);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, so the base teardown
        // still runs.
        std::filesystem::remove_all(Sistema::carpetaDeAtajos(), ec);
        SistemaLlamadaPrueba::TearDown();
    }
    void escribirAtajo(const std::string& nombre, const std::string& marca) {
        const auto ruta = Sistema::carpetaDeAtajos() / nombre;
        // Each run appends one line, so a second run shows up as a count of 2. The temporary
        // stream closes at the end of the statement, before the permissions are set.
        std::ofstream(ruta) << "#!/bin/sh\necho x >> '" << (marcas / marca).string() << "'\n";
        // Includes the execute bit, without which the script could not be started directly.
        std::filesystem::permissions(ruta, std::filesystem::perms::owner_all);
    }
    int veces(const std::string& marca) {
        // The name hides the base class's veces, hence the qualified call. A marker that was never
        // written has to count as 0.
        return static_cast<int>(EscenarioDelSistema::veces(leerArchivo(marcas / marca), "x\n"));
    }
    std::filesystem::path marcas;
};

TEST_F(CorrerAtajoPrueba, ConFocoCorrenUnaVezCadaUno) {
    escribirAtajo("Zunar · en llamada", "entra");
    escribirAtajo("Zunar · colgó", "sale");
    almacen->fijarFocoAlIPhone(true);
    arrancarCon();
    llamada(true);
    EXPECT_TRUE(esperar([&] { return veces("entra") == 1; }));
    llamada(false);
    EXPECT_TRUE(esperar([&] { return veces("sale") == 1; }));
    // The condition is never true, so this is a plain 100 ms wait that gives an unwanted second
    // run time to leave its mark.
    esperar([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(veces("entra"), 1);
    EXPECT_EQ(veces("sale"), 1);
}

// Two cases share one marker: first the script exists but the focus setting has not been turned
// on, then the setting is on but the script is gone. A single check at the end covers both.
TEST_F(CorrerAtajoPrueba, SinFocoOSinArchivosNadaPasa) {
    escribirAtajo("Zunar · en llamada", "entra");
    arrancarCon();
    llamada(true);
    llamada(false);
    almacen->fijarFocoAlIPhone(true);
    std::filesystem::remove(Sistema::carpetaDeAtajos() / "Zunar · en llamada");
    avanzar(4.0);
    llamada(true);  // the file is gone: nothing, no error
    esperar([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(veces("entra"), 0);
    // Only plain names inside the folder.
    Sistema::correrAtajo("../marcas");
    // No expectation follows the two direct calls; they only have to return without throwing.
    Sistema::correrAtajo("");
}

}  // namespace
}  // namespace zunar::pruebas
