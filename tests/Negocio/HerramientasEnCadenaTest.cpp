// The recorder and the loudness meter on the whole chain: an application plays a 1 kHz sine at
// −20 dBFS on the simulated system, the engine equalizes it (flat), the tools take what comes out.
#include "Negocio/EscenarioDelSistema.h"
#include "apoyo/LectorDeAudio.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace zunar::pruebas {
namespace {

namespace fs = std::filesystem;

class HerramientasEnCadena : public EscenarioDelSistema {
protected:
    // The base SetUp comes first because it makes carpeta; the music folder sits inside it and
    // goes with it in the base TearDown. The variable points the recorder at that folder, and the
    // world is swapped before a test calls arrancar(), which builds the coordinator on whatever
    // system is installed.
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        musica = carpeta / "Música";
        setenv("XDG_MUSIC_DIR", musica.c_str(), 1);
        Sim::Mundo m = mundoBasico();
        m.procesos.pop_back();  // only the 1 kHz application
        reinstalar(std::move(m));
    }
    void TearDown() override {
        unsetenv("XDG_MUSIC_DIR");
        EscenarioDelSistema::TearDown();
    }
    // Plays `segundos` on the simulated system in 0.1 s steps, the clock (and so the drain) keeping pace.
    void sonar(double segundos) {
        // Render cycles asked for so far. One 0.1 s step is 9.375 cycles of 512 frames at 48 kHz,
        // so the running total is rounded, not the step: 9, then 19, then 28. Three seconds give
        // 281 cycles; rounding each step to 9 would give 270 and a recording about 0.12 s short.
        int ciclos = 0;
        for (int paso = 1; paso <= static_cast<int>(std::lround(segundos * 10)); ++paso) {
            const int hasta = static_cast<int>(std::lround(paso * 0.1 * 48000.0 / 512.0));
            sistema->renderizar(hasta - ciclos);
            ciclos = hasta;
            avanzar(0.1, 0.1);
        }
    }
    fs::path musica;
};

TEST_F(HerramientasEnCadena, TresSegundosDeLoQueSuenaEnAlac) {
    arrancar();
    ASSERT_TRUE(facade->prendido());
    ASSERT_TRUE(motor().andando());
    const double muestreo = motor().muestreo();
    EXPECT_EQ(facade->formatoDeGrabacion(), Grabadora::Formato::flac);
    facade->fijarFormatoDeGrabacion(Grabadora::Formato::alac);
    facade->arrancarGrabacion();
    ASSERT_TRUE(facade->grabadora().grabando());
    sonar(3.0);
    facade->detenerGrabacion();
    ASSERT_FALSE(facade->grabadora().grabando());

    std::vector<fs::path> archivos;
    // Exactly one entry also means that no temporary is left beside the finished recording.
    for (const auto& e : fs::directory_iterator(musica / "Zunar")) archivos.push_back(e.path());
    ASSERT_EQ(archivos.size(), 1u);
    EXPECT_EQ(archivos[0].extension(), ".m4a");
    const auto l = leerConFFmpeg(archivos[0]);
    ASSERT_TRUE(l.abierto);
    EXPECT_EQ(l.codec, AV_CODEC_ID_ALAC);
    EXPECT_EQ(l.muestreo, static_cast<int>(muestreo));
    ASSERT_EQ(l.canales, 2);
    const double segundos = static_cast<double>(l.muestras[0].size()) / muestreo;
    EXPECT_NEAR(segundos, 3.0, 0.2);
    for (int c = 0; c < 2; ++c) {
        const auto& x = l.muestras[static_cast<std::size_t>(c)];
        EXPECT_GT(rmsEnDb(x, 0, x.size()), -40.0) << c;
        EXPECT_NEAR(frecuenciaMasFuerte(x, muestreo), 1000.0, 2.0) << c;
    }
}

TEST_F(HerramientasEnCadena, DiezSegundosMidenMenos20LufsY20dBTP) {
    facade->fijarGanancias(Perfil::plano().ganancias());
    arrancar();
    ASSERT_TRUE(facade->prendido());
    facade->arrancarMedidor();
    ASSERT_TRUE(facade->medidorDeSonoridad().activo.load());
    sonar(10.0);
    const auto l = facade->medidorDeSonoridad().lectura();
    ASSERT_TRUE(l.integrada.has_value());
    ASSERT_TRUE(l.picoReal.has_value());
    // Each channel of a 1 kHz sine peaking at −20 dBFS measures about −23 LUFS; the two channels
    // together add 3 dB, which gives −20.
    EXPECT_NEAR(*l.integrada, -20.0, 0.1);
    EXPECT_NEAR(*l.picoReal, -20.0, 0.2);
    facade->detenerMedidor();
}

}  // namespace
}  // namespace zunar::pruebas
