// Worlds of the simulated system: the built-in one, JSON files and ZUNAR_MUNDO.
#include <cstdlib>
#include <fstream>

#include "Plataforma/Audio/SistemaDeAudioDePrueba.h"

namespace zunar::pruebas {
namespace {

using Id = SistemaDeAudio::IdDeObjeto;
using Mundo = SistemaDeAudioSimulado::Mundo;
const std::filesystem::path carpeta = std::filesystem::path(ZUNAR_DATOS_DE_PRUEBA) / "mundos";

class Mundos : public ConSistemaDeAudio {};

TEST_F(Mundos, ElMundoPorDefectoTieneLoQueElProgramaNecesita) {
    const Mundo m = Mundo::porDefecto();
    ASSERT_EQ(m.aparatos.size(), 3u);
    EXPECT_EQ(m.aparatos[0].transporte, codigo("bltn"));
    EXPECT_GT(m.aparatos[0].salidas, 0);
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
    EXPECT_GT(rms(sim->sumidero(sim->aparatoDeUID("zunar.sim.altavoces"), 4800), 2, 0), 0.01);
}

TEST_F(Mundos, UnArchivoDescribeAparatosProcesosPermisosYFallas) {
    std::string error;
    auto m = Mundo::leer(carpeta / "cinco-uno.json", &error);
    ASSERT_TRUE(m.has_value()) << error;
    usarMundo(*m);
    const Id hdmi = sim->aparatoDeUID("sala.hdmi");
    Id salida = 0;
    sim->leerValor(SistemaDeAudio::objetoDelSistema, {codigo("dOut")}, salida);
    EXPECT_EQ(salida, hdmi);
    std::uint32_t fsiz = 0;
    sim->leerValor(hdmi, {codigo("fsiz")}, fsiz);
    EXPECT_EQ(fsiz, 256u);
    double muestreo = 0;
    sim->leerValor(hdmi, {codigo("nsrt")}, muestreo);
    EXPECT_EQ(muestreo, 44100.0);
    EXPECT_FALSE(sim->tiene(hdmi, {codigo("volm"), SistemaDeAudio::alcanceSalida, 0}));
    float virtual_ = 0;
    EXPECT_EQ(sim->leerValor(hdmi, {codigo("vmvc"), SistemaDeAudio::alcanceSalida}, virtual_), SistemaDeAudio::ok);
    EXPECT_FLOAT_EQ(virtual_, 0.4f);
    DisposicionDeCanales disposicion;
    ASSERT_EQ(sim->leerValor(hdmi, {codigo("srnd"), SistemaDeAudio::alcanceSalida}, disposicion), SistemaDeAudio::ok);
    EXPECT_EQ(disposicion.etiqueta, DisposicionDeCanales::usarMapaDeBits);
    EXPECT_EQ(disposicion.mapaDeBits, 63u);

    const Id auriculares = sim->aparatoDeUID("sala.auriculares");
    SistemaDeAudio::Texto nombre;
    EXPECT_EQ(sim->leerTexto(auriculares, {codigo("lnam")}, nombre), SistemaDeAudio::quien)
        << "the world's fault, once";
    EXPECT_EQ(sim->leerTexto(auriculares, {codigo("lnam")}, nombre), SistemaDeAudio::ok);
    std::uint32_t mudo = 0;
    EXPECT_EQ(sim->leerValor(auriculares, {codigo("mute"), SistemaDeAudio::alcanceSalida}, mudo), SistemaDeAudio::ok);
    EXPECT_EQ(mudo, 1u);

    EXPECT_EQ(sim->pidPropio(), 4242);
    EXPECT_EQ(sim->identificadorPropio(), std::nullopt);
    EXPECT_EQ(sim->versionDelSistema(), "Debian de prueba");
    EXPECT_EQ(sim->responsableDe(901), 900);
    EXPECT_EQ(sim->procesoDePid(900), 0u);
    const Id grabadora = sim->procesoDePid(902);
    Id entrada = 0;
    EXPECT_EQ(sim->leerValor(grabadora, {codigo("pdv#"), SistemaDeAudio::alcanceEntrada}, entrada), SistemaDeAudio::ok);
    EXPECT_EQ(entrada, sim->aparatoDeUID("sala.umik"));
    EXPECT_EQ(sim->permiso(SistemaDeAudio::QuePermiso::capturaDeAudio), SistemaDeAudio::Permiso::sinDecidir);
    Id tap = 0;
    EXPECT_EQ(sim->crearTap(SistemaDeAudio::DescripcionDeTap::globalExcluyendo({}), tap), SistemaDeAudio::nope);

    // The helper's sine reaches the six-channel receiver on its first two channels.
    sim->renderizar(40);
    const auto x = sim->sumidero(hdmi, 4400);  // 44 periods
    EXPECT_NEAR(amplitudEn(x, 6, 0, 441, 44100), std::pow(10, -12 / 20.0), 1e-4);
    EXPECT_EQ(rms(x, 6, 2), 0.0);
}

TEST_F(Mundos, LosMundosMalosSeRechazanConUnMotivo) {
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
        std::string error;
        EXPECT_FALSE(Mundo::desdeJSON(nlohmann::json::parse(caso.json), &error).has_value()) << caso.json;
        EXPECT_FALSE(error.empty()) << caso.json;
    }
    std::string error;
    EXPECT_FALSE(Mundo::leer(carpeta / "no-existe.json", &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST_F(Mundos, UnMundoMaloEnZunarMundoDaUnErrorClaroYElMundoPorDefecto) {
    const auto ruta = std::filesystem::path(std::getenv("HOME")) / "mundo-malo.json";
    {
        std::ofstream archivo(ruta);
        archivo << R"({"aparatos": [{"uid": "enorme", "salidas": 1000000000}]})";
    }
    ::setenv("ZUNAR_MUNDO", ruta.c_str(), 1);
    testing::internal::CaptureStderr();
    auto sistema = SistemaDeAudioSimulado::desdeElEntorno();
    const std::string aviso = testing::internal::GetCapturedStderr();
    ::unsetenv("ZUNAR_MUNDO");
    EXPECT_NE(aviso.find(ruta.string()), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("\"salidas\""), std::string::npos) << aviso;
    EXPECT_EQ(sistema->aparatoDeUID("enorme"), 0u);
    EXPECT_NE(sistema->aparatoDeUID("zunar.sim.altavoces"), 0u);
}

TEST_F(Mundos, ZunarMundoEligeElMundoDelPrograma) {
    ::setenv("ZUNAR_MUNDO", (carpeta / "cinco-uno.json").c_str(), 1);
    auto delEntorno = SistemaDeAudioSimulado::desdeElEntorno();
    ::unsetenv("ZUNAR_MUNDO");
    EXPECT_EQ(delEntorno->reloj(), SistemaDeAudioSimulado::Reloj::tiempoReal);
    EXPECT_NE(delEntorno->aparatoDeUID("sala.hdmi"), 0u);
    auto porDefecto = SistemaDeAudioSimulado::desdeElEntorno();
    EXPECT_NE(porDefecto->aparatoDeUID("zunar.sim.altavoces"), 0u);
}

}  // namespace
}  // namespace zunar::pruebas
