// Worlds of the simulated system: the built-in one, JSON files and ZUNAR_MUNDO.
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <fstream>

#include "Plataforma/Audio/SistemaDeAudioDePrueba.h"
#include "apoyo/RutasDePrueba.h"

namespace zunar::pruebas {
namespace {

using Id = SistemaDeAudio::IdDeObjeto;
using Mundo = SistemaDeAudioSimulado::Mundo;
std::filesystem::path carpeta() { return std::filesystem::path(ZUNAR_DATOS_DE_PRUEBA) / "mundos"; }

// Each test starts with the default world installed on a manual clock; usarMundo replaces it where
// a test needs another.
class Mundos : public ConSistemaDeAudio {};

// The program's system for the world file given in ZUNAR_MUNDO, and what it said on standard error.
std::pair<std::shared_ptr<SistemaDeAudioSimulado>, std::string> delEntorno(const std::filesystem::path& ruta) {
    ::setenv("ZUNAR_MUNDO", ruta.c_str(), 1);
    // Capture starts before the system is built, since the warning about a bad file is written
    // while it loads. The variable is unset afterwards so that later tests don't pick up this
    // world.
    testing::internal::CaptureStderr();
    auto sistema = SistemaDeAudioSimulado::desdeElEntorno();
    std::string aviso = testing::internal::GetCapturedStderr();
    ::unsetenv("ZUNAR_MUNDO");
    return {std::move(sistema), std::move(aviso)};
}

TEST_F(Mundos, ElMundoPorDefectoTieneLoQueElProgramaNecesita) {
    const Mundo m = Mundo::porDefecto();
    // Guards the indexing below, which would read past the end with fewer than three devices.
    ASSERT_EQ(m.aparatos.size(), 3u);
    EXPECT_EQ(m.aparatos[0].transporte, codigo("bltn"));
    EXPECT_GT(m.aparatos[0].salidas, 0);
    // The code has four characters, so the trailing space is part of its value.
    EXPECT_EQ(m.aparatos[1].transporte, codigo("usb "));
    EXPECT_NE(m.aparatos[1].nombre.find("Audífon"), std::string::npos);
    EXPECT_EQ(m.aparatos[2].salidas, 0);
    EXPECT_GT(m.aparatos[2].entradas, 0);
    EXPECT_TRUE(m.aparatos[2].sala.has_value());
    ASSERT_EQ(m.procesos.size(), 2u);
    for (const auto& p : m.procesos) {
        EXPECT_TRUE(p.reproduciendo);
        EXPECT_NE(p.senal.cual, SistemaDeAudioSimulado::Senal::Cual::silencio);
    }
    // It sounds: the speakers' sink is not silent.
    sim->renderizar(10);
    // At 48000 Hz, 4800 frames are a tenth of a second of interleaved stereo. The low threshold
    // proves there is a signal without tying the test to the level of either process.
    EXPECT_GT(rms(sim->sumidero(sim->aparatoDeUID("zunar.sim.altavoces"), 4800), 2, 0), 0.01);
}

TEST_F(Mundos, UnArchivoDescribeAparatosProcesosPermisosYFallas) {
    std::string error;
    auto m = Mundo::leer(carpeta() / "cinco-uno.json", &error);
    ASSERT_TRUE(m.has_value()) << error;
    // leer only parses: the world has no effect until a system is built from it and installed in
    // place of the default one.
    usarMundo(*m);
    const Id hdmi = sim->aparatoDeUID("sala.hdmi");
    // The values read below start at 0, which differs from what is expected, so a read that fails
    // and leaves them alone shows up in the comparison even where its status isn't checked.
    Id salida = 0;
    sim->leerValor(SistemaDeAudio::objetoDelSistema, {codigo("dOut")}, salida);
    EXPECT_EQ(salida, hdmi);
    std::uint32_t fsiz = 0;
    sim->leerValor(hdmi, {codigo("fsiz")}, fsiz);
    EXPECT_EQ(fsiz, 256u);
    double muestreo = 0;
    sim->leerValor(hdmi, {codigo("nsrt")}, muestreo);
    EXPECT_EQ(muestreo, 44100.0);
    // No volume on element 0, yet the virtual main volume answers: they are separate properties
    // and a device can have one without the other.
    EXPECT_FALSE(sim->tiene(hdmi, {codigo("volm"), SistemaDeAudio::alcanceSalida, 0}));
    float virtual_ = 0;
    EXPECT_EQ(sim->leerValor(hdmi, {codigo("vmvc"), SistemaDeAudio::alcanceSalida}, virtual_), SistemaDeAudio::ok);
    EXPECT_FLOAT_EQ(virtual_, 0.4f);
    DisposicionDeCanales disposicion;
    ASSERT_EQ(sim->leerValor(hdmi, {codigo("srnd"), SistemaDeAudio::alcanceSalida}, disposicion), SistemaDeAudio::ok);
    // This label says that the channels come from the bitmap; 63 is binary 111111, six channels.
    EXPECT_EQ(disposicion.etiqueta, DisposicionDeCanales::usarMapaDeBits);
    EXPECT_EQ(disposicion.mapaDeBits, 63u);

    const Id auriculares = sim->aparatoDeUID("sala.auriculares");
    // The first read of the name consumes the fault, so the same call then succeeds. Any read of
    // this name added above would use it up.
    SistemaDeAudio::Texto nombre;
    EXPECT_EQ(sim->leerTexto(auriculares, {codigo("lnam")}, nombre), SistemaDeAudio::quien)
        << "the world's fault, once";
    EXPECT_EQ(sim->leerTexto(auriculares, {codigo("lnam")}, nombre), SistemaDeAudio::ok);
    std::uint32_t mudo = 0;
    EXPECT_EQ(sim->leerValor(auriculares, {codigo("mute"), SistemaDeAudio::alcanceSalida}, mudo), SistemaDeAudio::ok);
    EXPECT_EQ(mudo, 1u);

    EXPECT_EQ(sim->pidPropio(), 4242);
    // A program without an identifier arrives as nullopt, not as an empty text.
    EXPECT_EQ(sim->identificadorPropio(), std::nullopt);
    EXPECT_EQ(sim->versionDelSistema(), "Debian de prueba");
    EXPECT_EQ(sim->responsableDe(901), 900);
    // Process 900 answers for 901 but has no audio object of its own, so its lookup gives 0, the
    // null object.
    EXPECT_EQ(sim->procesoDePid(900), 0u);
    const Id grabadora = sim->procesoDePid(902);
    Id entrada = 0;
    // The input scope of pdv# lists the devices the process records from. Reading it as a single
    // Id works because the list has one entry.
    EXPECT_EQ(sim->leerValor(grabadora, {codigo("pdv#"), SistemaDeAudio::alcanceEntrada}, entrada), SistemaDeAudio::ok);
    EXPECT_EQ(entrada, sim->aparatoDeUID("sala.umik"));
    // Checked before crearTap, which can settle an undecided permission.
    EXPECT_EQ(sim->permiso(SistemaDeAudio::QuePermiso::capturaDeAudio), SistemaDeAudio::Permiso::sinDecidir);
    Id tap = 0;
    EXPECT_EQ(sim->crearTap(SistemaDeAudio::DescripcionDeTap::globalExcluyendo({}), tap), SistemaDeAudio::nope);

    // The helper's sine reaches the six-channel receiver on its first two channels.
    sim->renderizar(40);
    // The sink interleaves six samples per frame. At 44100 Hz a 441 Hz sine repeats every 100
    // frames, so 4400 frames hold whole periods and the amplitude comes out exact instead of
    // smeared by a cut one.
    const auto x = sim->sumidero(hdmi, 4400);  // 44 periods
    // -12 dB is 10^(-12/20), about 0.251 of full scale.
    EXPECT_NEAR(amplitudEn(x, 6, 0, 441, 44100), std::pow(10, -12 / 20.0), 1e-4);
    // Exactly zero, not merely small: the third channel must receive nothing.
    EXPECT_EQ(rms(x, 6, 2), 0.0);
}

TEST_F(Mundos, LosMundosMalosSeRechazanConUnMotivo) {
    // Keep a case to one defect; with two, either check could hide the loss of the other.
    const struct {
        const char* json;
    } casos[] = {
        {R"([1, 2])"},
        {R"({"aparatos": {}})"},
        {R"({"aparatos": [{"nombre": "sin uid"}]})"},
        {R"({"aparatos": [{"uid": "a", "transporte": "usb"}]})"},
        {R"({"procesos": [{"pid": 1, "senal": {"tipo": "trueno"}}]})"},
        {R"({"permisos": {"captura": "quizas"}})"},
        {R"({"fallas": [{"operacion": "volar"}]})"},
        {R"({"cuadrosPorCiclo": "muchos"})"},
        // Sizes that would exhaust memory or wrap round when cast.
        {R"({"aparatos": [{"uid": "a", "salidas": 1000000000}]})"},
        {R"({"aparatos": [{"uid": "a", "muestreo": 1e15}]})"},
        {R"({"aparatos": [{"uid": "a", "muestreo": 0}]})"},
        {R"({"memoria": 1e12})"},
        {R"({"aparatos": [{"uid": "a", "salidas": 2.5}]})"},
        {R"({"aparatos": [{"uid": "a", "cuadros": -1}]})"},
        {R"({"aparatos": [{"uid": "a", "cuadros": 64}]})"},
        {R"({"aparatos": [{"uid": "a", "latencia": -5}]})"},
        {R"({"cuadrosPorCiclo": 64})"},
        {R"({"procesos": [{"pid": 1e20}]})"},
        {R"({"procesos": [{"pid": 1, "senal": {"tipo": "seno", "nivel": 1e300}}]})"},
        // Sections of the wrong shape, names that lead nowhere, files that are not there.
        {R"({"aparatos": [{"uid": "a"}, {"uid": "a"}]})"},
        {R"({"aparatos": [{"uid": "a"}], "salidaPredeterminada": "b"})"},
        {R"({"aparatos": [{"uid": "m", "salidas": 0, "entradas": 1, "sala": 5}]})"},
        {R"({"procesos": [{"pid": 1, "senal": "seno"}]})"},
        {R"({"procesos": [{"pid": 1, "senal": {"tipo": "archivo", "archivo": "/no/existe/sonido.wav"}}]})"},
        {R"({"permisos": "todos"})"},
        {R"({"fallas": [3]})"},
        {R"({"fallas": [{"operacion": "leer", "uid": "nadie"}]})"},
    };
    for (const auto& caso : casos) {
        // A fresh string per case, so that a message left by an earlier one can't satisfy the
        // check.
        std::string error;
        // parse throws on malformed text, so every case has to be valid JSON and the refusal comes
        // from the world's own checks.
        EXPECT_FALSE(Mundo::desdeJSON(nlohmann::json::parse(caso.json), &error).has_value()) << caso.json;
        EXPECT_FALSE(error.empty()) << caso.json;
    }
    std::string error;
    // A file that can't be opened reports through the same string as one with bad contents.
    EXPECT_FALSE(Mundo::leer(carpeta() / "no-existe.json", &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST_F(Mundos, UnMundoMaloEnZunarMundoDaUnErrorClaroYElMundoPorDefecto) {
    // Needs HOME set to a folder that can be written.
    const auto ruta = std::filesystem::path(std::getenv("HOME")) / "mundo-malo.json";
    {
        // The inner block closes the file, and so flushes it, before the world is read from it.
        std::ofstream archivo(ruta);
        archivo << R"({"aparatos": [{"uid": "enorme", "salidas": 1000000000}]})";
    }
    const auto [sistema, aviso] = delEntorno(ruta);
    EXPECT_NE(aviso.find(ruta.string()), std::string::npos) << aviso;
    // The quotes are part of the match: the message must cite the key, not just use the word.
    EXPECT_NE(aviso.find("\"salidas\""), std::string::npos) << aviso;
    // The bad world is dropped whole: its device isn't there and the default speakers are.
    EXPECT_EQ(sistema->aparatoDeUID("enorme"), 0u);
    EXPECT_NE(sistema->aparatoDeUID("zunar.sim.altavoces"), 0u);
}

// A number the JSON reader cannot hold (1e400) is an error of the file like any other: the message
// names the file and the program goes on with the default world.
TEST_F(Mundos, CualquierErrorDeJSONDaElMensajeYElMundoPorDefecto) {
    const auto ruta = std::filesystem::path(std::getenv("HOME")) / "mundo-desbordado.json";
    // Two numbers too large for a double, a text cut short and a byte that isn't valid UTF-8 make
    // the reader fail in different ways; one message has to cover them.
    for (const char* texto : {R"({"memoria": 1e400})", R"({"aparatos": [{"uid": "a", "muestreo": -1e999}]})",
                              R"({"memoria": )", "{\"sistema\": \"\xff\"}"}) {
        SCOPED_TRACE(texto);
        // The unnamed stream is destroyed at the end of the statement, so the text is on disk
        // before leer opens it. Each round overwrites the previous one.
        std::ofstream(ruta) << texto;
        std::string error;
        EXPECT_FALSE(Mundo::leer(ruta, &error).has_value());
        EXPECT_NE(error.find("no es JSON válido"), std::string::npos) << error;
        // The same file by the other route: leer hands the error to its caller, while
        // desdeElEntorno prints it and goes on.
        const auto [sistema, aviso] = delEntorno(ruta);
        EXPECT_NE(aviso.find(ruta.string()), std::string::npos) << aviso;
        EXPECT_NE(sistema->aparatoDeUID("zunar.sim.altavoces"), 0u);
    }
}

// Codes, labels, bitmaps and volume elements are 32-bit unsigned; volumes are floats. A value
// outside is refused with its key instead of wrapping round (-1 read as 4294967295) or
// overflowing the cast.
TEST_F(Mundos, LosNumerosFueraDeSuTipoSeRechazanConSuClave) {
    // clave is the innermost key at fault: a mode of 0 Hz must be reported as "hz", whereas a mode
    // that isn't an object at all is reported as "modos".
    const struct {
        const char* json;
        const char* clave;
    } casos[] = {
        {R"({"aparatos": [{"uid": "a", "transporte": -1}]})", "transporte"},
        {R"({"aparatos": [{"uid": "a", "transporte": 4294967296}]})", "transporte"},
        {R"({"aparatos": [{"uid": "a", "transporte": 18446744073709551615}]})", "transporte"},
        {R"({"aparatos": [{"uid": "a", "disposicion": {"etiquetas": [1, -1]}}]})", "etiquetas"},
        {R"({"aparatos": [{"uid": "a", "disposicion": {"etiquetas": [1e20]}}]})", "etiquetas"},
        {R"({"aparatos": [{"uid": "a", "disposicion": {"etiquetas": [1.5]}}]})", "etiquetas"},
        {R"({"aparatos": [{"uid": "a", "disposicion": {"mapaDeBits": -1}}]})", "mapaDeBits"},
        {R"({"aparatos": [{"uid": "a", "disposicion": {"mapaDeBits": 1e20}}]})", "mapaDeBits"},
        {R"({"aparatos": [{"uid": "a", "disposicion": {"etiqueta": -1}}]})", "etiqueta"},
        {R"({"aparatos": [{"uid": "a", "disposicion": {"etiqueta": 4294967296}}]})", "etiqueta"},
        {R"({"aparatos": [{"uid": "a", "volumen": {"elementos": [-1]}}]})", "elementos"},
        {R"({"aparatos": [{"uid": "a", "volumen": {"elementos": [1e20]}}]})", "elementos"},
        {R"({"aparatos": [{"uid": "a", "volumen": {"valores": [1e300]}}]})", "valores"},
        {R"({"aparatos": [{"uid": "a", "volumen": 1e300}]})", "volumen"},
        {R"({"aparatos": [{"uid": "a", "volumenVirtual": -1e300}]})", "volumenVirtual"},
        {R"({"aparatos": [{"uid": "m", "entradas": 1, "sala": {"pasoAltos": -5}}]})", "pasoAltos"},
        {R"({"aparatos": [{"uid": "m", "entradas": 1, "sala": {"modos": 3}}]})", "modos"},
        {R"({"aparatos": [{"uid": "m", "entradas": 1, "sala": {"modos": [4]}}]})", "modos"},
        {R"({"aparatos": [{"uid": "m", "entradas": 1, "sala": {"modos": [{"hz": 0}]}}]})", "hz"},
        {R"({"aparatos": [{"uid": "m", "entradas": 1, "sala": {"modos": [{"dB": 1e9}]}}]})", "dB"},
        {R"({"aparatos": [{"uid": "m", "entradas": 1, "sala": {"modos": [{"q": 0}]}}]})", "q"},
        {R"({"aparatos": [{"uid": "a"}], "fallas": [{"operacion": "leer", "selector": -1}]})", "selector"},
        {R"({"aparatos": [{"uid": "a"}], "fallas": [{"operacion": "leer", "estado": 4294967296}]})", "estado"},
    };
    // 4294967296 is 2^32, one past the largest 32-bit value, and a plain cast would turn it into
    // 0. 18446744073709551615 is 2^64 - 1 and would become 4294967295, the same as -1.
    for (const auto& caso : casos) {
        std::string error;
        EXPECT_FALSE(Mundo::desdeJSON(nlohmann::json::parse(caso.json), &error).has_value()) << caso.json;
        // With the quotes included, a message about "etiquetas" can't pass for one about
        // "etiqueta".
        EXPECT_NE(error.find(std::string("\"") + caso.clave + "\""), std::string::npos) << caso.json << ": " << error;
    }
    // The edges themselves are fine.
    std::string error;
    // 4294967295 is 2^32 - 1, the largest value accepted, and 0 the smallest. Refusing either
    // would mean a limit that is off by one.
    const auto m = Mundo::desdeJSON(nlohmann::json::parse(R"({"aparatos": [
        {"uid": "a", "transporte": 4294967295, "disposicion": {"etiquetas": [0, 4294967295]},
         "volumen": {"elementos": [0, 4294967295], "valores": [0, 1]}, "volumenVirtual": 1},
        {"uid": "b", "disposicion": {"mapaDeBits": 4294967295}}]})"),
                                    &error);
    ASSERT_TRUE(m.has_value()) << error;
    EXPECT_EQ(m->aparatos[0].transporte, 4294967295u);
    EXPECT_EQ(m->aparatos[0].elementosDeVolumen, (std::vector<std::uint32_t>{0, 4294967295u}));
    const auto sala = Mundo::desdeJSON(nlohmann::json::parse(R"({"aparatos": [{"uid": "m", "entradas": 1,
        "sala": {"modos": [{"hz": 60, "dB": 9, "q": 2}, {"hz": 1000, "dB": -6, "q": 0.7}], "pasoAltos": 45}}]})"),
                                       &error);
    ASSERT_TRUE(sala.has_value()) << error;
    ASSERT_TRUE(sala->aparatos[0].sala.has_value());
    EXPECT_EQ(sala->aparatos[0].sala->pasoAltos, 45);
    // Modes keep the order of the file, and each is written as hz, dB, q.
    EXPECT_EQ(sala->aparatos[0].sala->modos,
              (std::vector<SistemaDeAudioSimulado::Sala::Modo>{{60, 9, 2}, {1000, -6, 0.7}}));
}

// The sinks of all devices together share one memory budget; a world past it is refused with the
// key that sizes them.
TEST_F(Mundos, LaMemoriaDeTodosLosAparatosTieneUnTope) {
    std::string error;
    const char* glotona = R"({"memoria": 30, "aparatos": [
        {"uid": "a", "salidas": 32, "entradas": 32, "muestreo": 384000},
        {"uid": "b", "salidas": 32, "entradas": 32, "muestreo": 384000}]})";
    // 32 outputs at 384000 Hz make 12288000 samples per second for each device, eight times what
    // the single device accepted below needs.
    EXPECT_FALSE(Mundo::desdeJSON(nlohmann::json::parse(glotona), &error).has_value());
    EXPECT_NE(error.find("\"memoria\""), std::string::npos) << error;
    // Two devices each within the budget, together beyond it.
    const char* pareja = R"({"memoria": 30, "aparatos": [
        {"uid": "a", "salidas": 8, "muestreo": 192000}, {"uid": "b", "salidas": 8, "muestreo": 192000}]})";
    // 8 channels at 192000 Hz are 1536000 samples per second. One such device must pass; otherwise
    // the refusal of the pair could come from either device alone and would say nothing about the
    // sum.
    EXPECT_TRUE(Mundo::desdeJSON(nlohmann::json::parse(R"({"memoria": 30, "aparatos": [
        {"uid": "a", "salidas": 8, "muestreo": 192000}]})"),
                                 &error)
                    .has_value())
        << error;
    EXPECT_FALSE(Mundo::desdeJSON(nlohmann::json::parse(pareja), &error).has_value());
    EXPECT_NE(error.find("\"memoria\""), std::string::npos) << error;
    // An ordinary stereo device with the same "memoria" must still pass, so the limit doesn't get
    // in the way of everyday worlds.
    EXPECT_TRUE(Mundo::desdeJSON(nlohmann::json::parse(R"({"memoria": 30, "aparatos": [
        {"uid": "a", "salidas": 2, "entradas": 2, "muestreo": 48000}]})"),
                                 &error)
                    .has_value())
        << error;
}

// A 1 KB file whose header claims 2^28 frames of 8 channels: refused from its header, with the
// file named, before anything is sized by the claim.
TEST_F(Mundos, UnSonidoQueDeclaraDemasiadoSeRechazaNombrandoElArchivo) {
    // The path leaves the test data for the fuzz folder beside it, so the test depends on that
    // layout.
    const auto sonido = std::filesystem::path(ZUNAR_DATOS_DE_PRUEBA) / ".." / "fuzz" / "regresiones" / "sonido" /
                        "cabecera-de-8-gib.flac";
    // A missing file would be refused as well, but for another reason; this makes that case fail
    // with a clear cause.
    ASSERT_TRUE(std::filesystem::exists(sonido));
    nlohmann::json j = nlohmann::json::parse(R"({"procesos": [{"pid": 1, "senal": {"tipo": "archivo"}}]})");
    // Assigned through the JSON object instead of pasted into the text, so characters in the path
    // need no escaping.
    j["procesos"][0]["senal"]["archivo"] = sonido.string();
    std::string error;
    EXPECT_FALSE(Mundo::desdeJSON(j, &error).has_value());
    EXPECT_NE(error.find(sonido.string()), std::string::npos) << error;
    // The channel count comes from the header, which shows that the file was opened and its claim
    // read.
    EXPECT_NE(error.find("8 canales"), std::string::npos) << error;
}

TEST_F(Mundos, ZunarMundoEligeElMundoDelPrograma) {
    ::setenv("ZUNAR_MUNDO", (carpeta() / "cinco-uno.json").c_str(), 1);
    // This local hides the helper of the same name for the rest of the test.
    auto delEntorno = SistemaDeAudioSimulado::desdeElEntorno();
    ::unsetenv("ZUNAR_MUNDO");
    // A system built from the environment runs in real time, unlike the fixture's manual clock.
    EXPECT_EQ(delEntorno->reloj(), SistemaDeAudioSimulado::Reloj::tiempoReal);
    EXPECT_NE(delEntorno->aparatoDeUID("sala.hdmi"), 0u);
    // With the variable unset, the same call gives the default world.
    auto porDefecto = SistemaDeAudioSimulado::desdeElEntorno();
    EXPECT_NE(porDefecto->aparatoDeUID("zunar.sim.altavoces"), 0u);
}

}  // namespace
}  // namespace zunar::pruebas
