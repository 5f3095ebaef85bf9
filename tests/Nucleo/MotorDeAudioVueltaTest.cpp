// The IO cycle, heard on the simulated output devices' sinks.
#include "apoyo/EscenarioDelMotor.h"
#include "apoyo/Sanitizadores.h"
#include <nlohmann/json.hpp>
#include "apoyo/VigiaDeTiempoReal.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sndfile.h>

#include <atomic>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Dominio/Banda.h"
#include "Dominio/Filtro.h"
#include "Dominio/Perfil.h"
#include "Dominio/Rango.h"
#include "Nucleo/DSP/Grabadora.h"
#include "Nucleo/DSP/MedidorDeSonoridad.h"
#include "Nucleo/MotorDeAudio.h"

namespace zunar::pruebas {
namespace {

using Sim = SistemaDeAudioSimulado;
using App = MotorDeAudio::AppEnLaMezcla;

constexpr int kBandaDe1k = 18;  // 10^(30/10) Hz
constexpr double kTono = 0.1;   // -20 dBFS

// Magnitude of the Audio EQ Cookbook peaking filter at `hz`, evaluated from its transfer function.
double picoDelCookbook(double centro, double dB, double q, double hz, double fs) {
    const double A = std::pow(10.0, dB / 40.0);
    const double w0 = 2.0 * M_PI * centro / fs;
    const double alfa = std::sin(w0) / (2.0 * q);
    const double b0 = 1 + alfa * A, b1 = -2 * std::cos(w0), b2 = 1 - alfa * A;
    const double a0 = 1 + alfa / A, a1 = -2 * std::cos(w0), a2 = 1 - alfa / A;
    const std::complex<double> z = std::polar(1.0, -2.0 * M_PI * hz / fs);
    return std::abs((b0 + b1 * z + b2 * z * z) / (a0 + a1 * z + a2 * z * z));
}

class MotorDeAudioVueltaPrueba : public EscenarioDelMotor {
protected:
    void ponerBanda(MotorDeAudio& motor, int banda, double dB) {
        std::vector<double> curva(Banda::cuantas, 0.0);
        curva[static_cast<std::size_t>(banda)] = dB;
        motor.mandos().fijar(curva, {}, {});
    }
};

TEST_F(MotorDeAudioVueltaPrueba, LasAppsSalenEcualizadasUnaSolaVez) {
    ASSERT_NEAR(Banda::frecuencias()[kBandaDe1k], 1000.0, 1e-9);
    auto motor = crearMotor();
    ponerBanda(*motor, kBandaDe1k, 6.0);
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    renderizarSegundos(1.5);  // the bands glide in over 0.2 s

    const auto salida = aparato(kAltavoces);
    const double fs = 48000.0;
    for (int canal = 0; canal < 2; ++canal) {
        // Boosted by the band's exact +6 dB at its centre, not added to the dry tone (0.3) nor doubled.
        EXPECT_NEAR(amplitud(salida, canal, 1000), kTono * std::pow(10.0, 6.0 / 20.0), 2e-4);
        EXPECT_NEAR(amplitud(salida, canal, 3000), kTono * picoDelCookbook(1000, 6.0, Banda::q, 3000, fs), 2e-4);
    }
    EXPECT_NEAR(amplitud(aparato(kAudifonos), 0, 1000), 0.0, 1e-9);
}

// A band moved while nothing plays (the chain rests and runs few cycles, or the audio system runs
// none): the next sound is heard at the new gain from its first cycles, not gliding in.
TEST_F(MotorDeAudioVueltaPrueba, UnSonidoQueEmpiezaTrasElSilencioSeOyeConLaBandaQueSeMovioEnSilencio) {
    auto motor = crearMotor();
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    renderizarSegundos(0.5);
    ASSERT_TRUE(sistema->fijarReproduciendo(objeto(kPidA), false));
    ASSERT_TRUE(sistema->fijarReproduciendo(objeto(kPidB), false));
    renderizarSegundos(2.0);  // the chain rests after 1 s of silence
    ponerBanda(*motor, kBandaDe1k, 6.0);
    renderizarSegundos(0.1);
    ASSERT_TRUE(sistema->fijarReproduciendo(objeto(kPidA), true));
    sistema->renderizar(3);  // 1536 frames: the glide would be under a fifth of the way
    EXPECT_NEAR(amplitud(aparato(kAltavoces), 0, 1000, 960), kTono * std::pow(10.0, 6.0 / 20.0), 2e-3);
}

TEST_F(MotorDeAudioVueltaPrueba, ConElEcualizadorApagadoElSonidoQuedaIntacto) {
    auto motor = crearMotor();
    ponerBanda(*motor, kBandaDe1k, 6.0);
    motor->mandos().encendido.store(false);
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    renderizarSegundos(1.0);

    // Sample by sample: the two tones as the applications play them, at their own positions.
    const auto salida = aparato(kAltavoces);
    const std::size_t n = 4800;
    const auto sumidero = sistema->sumidero(salida, n);
    ASSERT_EQ(sumidero.size(), 2 * n);
    const std::uint64_t fin = sistema->cuadrosRenderizados(salida);
    double peor = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double s = static_cast<double>(fin - n + k);
        const double esperado =
            kTono * std::sin(2 * M_PI * 1000 * s / 48000) + kTono * std::sin(2 * M_PI * 3000 * s / 48000);
        peor = std::max({peor, std::fabs(sumidero[2 * k] - esperado), std::fabs(sumidero[2 * k + 1] - esperado)});
    }
    EXPECT_LT(peor, 1e-5);
}

TEST_F(MotorDeAudioVueltaPrueba, LasGananciasPorAppSeAplicanSinRemontar) {
    auto motor = crearMotor();
    const auto b = objeto(kPidB);
    motor->aplicar({{b, 0.5f}}, {});
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    renderizarSegundos(0.5);
    const auto salida = aparato(kAltavoces);
    EXPECT_NEAR(amplitud(salida, 0, 1000), kTono, 1e-4);
    EXPECT_NEAR(amplitud(salida, 1, 3000), 0.5 * kTono, 1e-4);

    const auto pedidos = sistema->agregadosPedidos().size();
    motor->aplicar({{b, 0.25f}}, {});
    renderizarSegundos(0.5);
    EXPECT_NEAR(amplitud(salida, 0, 3000), 0.25 * kTono, 1e-4);
    EXPECT_NEAR(amplitud(salida, 0, 1000), kTono, 1e-4);
    EXPECT_EQ(sistema->agregadosPedidos().size(), pedidos);

    // A gain of 0: not heard at all, but still measured.
    motor->aplicar({{b, 0.0f}}, {});
    renderizarSegundos(0.5);
    EXPECT_NEAR(amplitud(salida, 0, 3000), 0.0, 1e-6);
    ASSERT_TRUE(motor->nivelPropio(b).has_value());
    EXPECT_NEAR(*motor->nivelPropio(b), 0.95 * kTono, 1e-4);
}

// An application that joins the mix, or leaves it, changes the running engine in place: the same
// aggregate and global tap go on, the others stay at their level, and the global tap leaves out
// only what has a tap of its own.
TEST_F(MotorDeAudioVueltaPrueba, UnaAppQueLlegaOSeVaCambiaElMotorEnMarchaSinRehacerlo) {
    auto motor = crearMotor();
    const auto a = objeto(kPidA);
    const auto b = objeto(kPidB);
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    const auto salida = aparato(kAltavoces);
    const auto agregados = sistema->agregadosPedidos().size();
    const auto global = sistema->tapsPedidos().size();
    renderizarSegundos(0.5);
    const auto vueltas = motor->vueltas();

    motor->aplicar({{b, 0.5f}}, {});
    ASSERT_TRUE(
        esperar([&] { return motor->cuantosExtra() == 1 && !motor->montando() && !motor->montajePendiente(); }));
    renderizarSegundos(0.5);
    EXPECT_NEAR(amplitud(salida, 0, 1000), kTono, 1e-4);
    EXPECT_NEAR(amplitud(salida, 1, 3000), 0.5 * kTono, 1e-4);  // once, at its own gain
    EXPECT_EQ(sistema->agregadosPedidos().size(), agregados);
    EXPECT_EQ(sistema->tapsPedidos().size(), global + 1);  // only B's tap is new
    EXPECT_EQ(sistema->tapsVivos(), 2);
    EXPECT_GT(motor->vueltas(), vueltas);  // the same procedure went on: its count was not reset
    std::vector<IdDeObjeto> taps(8);
    std::uint32_t bytes = static_cast<std::uint32_t>(taps.size() * 4);
    ASSERT_EQ(sistema->leer(SistemaDeAudio::objetoDelSistema, {codigo("tps#")}, bytes, taps.data()),
              SistemaDeAudio::ok);
    SistemaDeAudio::DescripcionDeTap leida;
    ASSERT_EQ(sistema->leerDescripcionDeTap(taps.front(), leida), SistemaDeAudio::ok);  // the first made
    EXPECT_TRUE(leida.exclusiva);
    EXPECT_TRUE(std::count(leida.procesos.begin(), leida.procesos.end(), b));
    EXPECT_FALSE(std::count(leida.procesos.begin(), leida.procesos.end(), a));

    motor->aplicar({}, {});
    ASSERT_TRUE(
        esperar([&] { return motor->cuantosExtra() == 0 && !motor->montando() && !motor->montajePendiente(); }));
    renderizarSegundos(0.5);
    EXPECT_NEAR(amplitud(salida, 1, 3000), kTono, 1e-4);  // back in the global tap
    EXPECT_NEAR(amplitud(salida, 0, 1000), kTono, 1e-4);
    EXPECT_EQ(sistema->agregadosPedidos().size(), agregados);
    EXPECT_EQ(sistema->tapsVivos(), 1);
    EXPECT_TRUE(motor->objetosConTap().empty());
}

// A gain asked for while a build changes whose taps are in which slot reaches the application it
// was asked for, whichever slot it ends in: here B moves from the second slot to the first while
// the build waits, and its new gain is asked for meanwhile.
TEST_F(MotorDeAudioVueltaPrueba, UnaGananciaPedidaDuranteUnMontajeLlegaASuApp) {
    auto motor = crearMotor();
    const auto a = objeto(kPidA);
    const auto b = objeto(kPidB);
    motor->aplicar({{a, 1.0f}, {b, 1.0f}}, {});
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    ASSERT_EQ(motor->objetosConTap(), (std::vector<IdDeObjeto>{a, b}));

    sistema->colgar(Sim::Operacion::destruirTap);  // A's tap, once B's slot is rewritten
    motor->aplicar({{b, 1.0f}}, {});
    ASSERT_TRUE(esperar([&] { return sistema->colgados() == 1; }));
    motor->aplicar({{b, 0.25f}}, {});
    sistema->soltar();
    ASSERT_TRUE(esperar([&] {
        return motor->objetosConTap() == std::vector<IdDeObjeto>{b} && !motor->montando() && !motor->montajePendiente();
    }));
    renderizarSegundos(0.5);
    const auto salida = aparato(kAltavoces);
    EXPECT_NEAR(amplitud(salida, 0, 3000), 0.25 * kTono, 1e-4);
    EXPECT_NEAR(amplitud(salida, 0, 1000), kTono, 1e-4);  // A back in the global tap
}

// |H| of the loudness weighting at `hz`: the high shelf (1681.97 Hz, +4 dB) then the high-pass
// (38.135 Hz), from their transfer functions at 48 kHz.
double ponderacionK(double hz) {
    const double fs = 48000.0;
    const std::complex<double> z = std::polar(1.0, -2.0 * M_PI * hz / fs);
    auto h = [&](double b0, double b1, double b2, double a0, double a1, double a2) {
        return (b0 + b1 * z + b2 * z * z) / (a0 + a1 * z + a2 * z * z);
    };
    const double A = std::pow(10.0, 4.0 / 40.0);
    double w = 2 * M_PI * 1681.97 / fs, c = std::cos(w);
    const double beta = 2 * std::sqrt(A) * std::sin(w) / 1.4143504;
    const auto estante =
        h(A * ((A + 1) + (A - 1) * c + beta), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - beta),
          (A + 1) - (A - 1) * c + beta, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - beta);
    w = 2 * M_PI * 38.135 / fs;
    c = std::cos(w);
    const double alfa = std::sin(w) / 1.0006542;
    const auto pasoAltos = h((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alfa, -2 * c, 1 - alfa);
    return std::abs(estante * pasoAltos);
}

// A 1 kHz tone at -20 dBFS peak in both channels: the mean square of each weighted channel is
// 0.005·|K(1 kHz)|², summed over the two, minus the 0.691 offset.
TEST_F(MotorDeAudioVueltaPrueba, LaSonoridadPorTapSigueLaPonderacion) {
    auto motor = crearMotor();
    const auto a = objeto(kPidA);
    motor->aplicar({{a, 1.0f}}, {});
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    renderizarSegundos(12.0);
    ASSERT_TRUE(motor->sonoridad(a).has_value());
    const double k = ponderacionK(1000.0);
    EXPECT_NEAR(*motor->sonoridad(a), -0.691 + 10.0 * std::log10(2 * 0.005 * k * k), 0.02);

    // Silence: below the -70 gate the tap reports none.
    Sim::Senal silencio;
    sistema->fijarSenal(a, silencio);
    renderizarSegundos(12.0);
    EXPECT_EQ(motor->sonoridad(a), std::nullopt);
}

TEST_F(MotorDeAudioVueltaPrueba, LosMedidoresPublicanPicosCorrelacionYDesbalance) {
    auto motor = crearMotor();
    sistema->fijarSenal(objeto(kPidB), Sim::Senal{});  // only the 1 kHz tone
    ponerBanda(*motor, kBandaDe1k, 6.0);
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    renderizarSegundos(15.0);
    const double conBanda = kTono * std::pow(10.0, 6.0 / 20.0);
    EXPECT_NEAR(motor->picoEntrada(), kTono, 1e-5);
    EXPECT_NEAR(motor->picoSalida(), conBanda, 1e-3);
    EXPECT_FLOAT_EQ(motor->reduccionDeRango(), 0.0f);
    EXPECT_NEAR(motor->correlacionMedida(), 1.0, 1e-6);  // the same tone left and right
    // One tone, 6 dB louder after the chain: the loudness difference is 6 LU.
    EXPECT_NEAR(motor->desbalance(), 6.0, 0.05);
    // 64 pairs per cycle of 512 frames, the last one equal left and right.
    const auto escritos = motor->escrituraDePares();
    EXPECT_EQ(escritos, motor->vueltas() * 64);
    const auto pares = motor->pares();
    const std::size_t ultimo = static_cast<std::size_t>((escritos - 1) % MotorDeAudio::kPares);
    EXPECT_EQ(pares[2 * ultimo], pares[2 * ultimo + 1]);
}

TEST_F(MotorDeAudioVueltaPrueba, UnCicloDe8192CuadrosSeCortaA4096) {
    sistema->fijarCuadrosPorCiclo(8192);
    auto motor = crearMotor();
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    sistema->renderizar(3);
    const auto sumidero = sistema->sumidero(aparato(kAltavoces), 8192);
    ASSERT_EQ(sumidero.size(), 2u * 8192u);
    float primeraMitad = 0, segundaMitad = 0;
    for (std::size_t k = 0; k < 8192; ++k) {
        float& pico = k < 4096 ? primeraMitad : segundaMitad;
        pico = std::max({pico, std::fabs(sumidero[2 * k]), std::fabs(sumidero[2 * k + 1])});
    }
    EXPECT_GT(primeraMitad, 0.15f);
    EXPECT_EQ(segundaMitad, 0.0f);
}

TEST_F(MotorDeAudioVueltaPrueba, UnaSalidaDeSeisCanalesCallaLosQueNoTienenPlano) {
    Sim::Mundo mundo = mundoBasico();
    Sim::Aparato seis;
    seis.uid = "prueba.seis";
    seis.salidas = 6;
    mundo.aparatos.push_back(seis);
    mundo.salidaPredeterminada = "prueba.seis";
    sistema.reset();
    SistemaDeAudio::instalar(anterior);
    instalar(mundo);
    auto motor = crearMotor();
    ASSERT_EQ(encender(*motor, aparato("prueba.seis")), std::nullopt);
    renderizarSegundos(0.5);
    const auto sumidero = sistema->sumidero(aparato("prueba.seis"), 4800);
    ASSERT_EQ(sumidero.size(), 6u * 4800u);
    std::array<float, 6> picos{};
    for (std::size_t k = 0; k < 4800; ++k)
        for (std::size_t c = 0; c < 6; ++c) picos[c] = std::max(picos[c], std::fabs(sumidero[6 * k + c]));
    EXPECT_GT(picos[0], 0.15f);
    EXPECT_GT(picos[1], 0.15f);
    for (std::size_t c = 2; c < 6; ++c) EXPECT_EQ(picos[c], 0.0f) << c;
}

// Records what the cycle hands it: the planes must be the final output.
class GrabadoraDePrueba final : public Grabadora {
public:
    void tragar(const float* plano0, int canales, int salto, int n) noexcept override {
        llamadas.fetch_add(1);
        ultimosCanales = canales;
        ultimoSalto = salto;
        ultimosCuadros = n;
        ultimoIzq = plano0[n - 1];
        ultimoDer = plano0[salto + n - 1];
    }
    std::atomic<int> llamadas{0};
    int ultimosCanales = 0, ultimoSalto = 0, ultimosCuadros = 0;
    float ultimoIzq = 0, ultimoDer = 0;
};

class MedidorDePrueba final : public MedidorDeSonoridad {
public:
    void tragar(const float*, int, int, int) noexcept override { llamadas.fetch_add(1); }
    std::atomic<int> llamadas{0};
};

TEST_F(MotorDeAudioVueltaPrueba, LaGrabadoraYElMedidorRecibenLaSalidaFinal) {
    auto motor = crearMotor();
    ponerBanda(*motor, kBandaDe1k, 6.0);
    auto grabadora = std::make_shared<GrabadoraDePrueba>();
    auto medidor = std::make_shared<MedidorDePrueba>();
    motor->grabadora.poner(grabadora);
    motor->medidorDeSonoridad.poner(medidor);
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    sistema->renderizar(10);
    EXPECT_EQ(grabadora->llamadas.load(), 10);
    EXPECT_EQ(medidor->llamadas.load(), 10);
    EXPECT_EQ(grabadora->ultimosCanales, 2);
    EXPECT_EQ(grabadora->ultimoSalto, MotorDeAudio::kMuestrasPorPlano);
    EXPECT_EQ(grabadora->ultimosCuadros, 512);
    const auto ultimo = sistema->sumidero(aparato(kAltavoces), 1);
    EXPECT_EQ(grabadora->ultimoIzq, ultimo.at(0));
    EXPECT_EQ(grabadora->ultimoDer, ultimo.at(1));

    // Replaced: the old one is not called again and is let go.
    std::weak_ptr<GrabadoraDePrueba> vieja = grabadora;
    auto otra = std::make_shared<GrabadoraDePrueba>();
    motor->grabadora.poner(otra);
    grabadora.reset();
    EXPECT_TRUE(vieja.expired());
    sistema->renderizar(3);
    EXPECT_EQ(otra->llamadas.load(), 3);
    motor->grabadora.poner(nullptr);
    sistema->renderizar(1);
    EXPECT_EQ(otra->llamadas.load(), 3);
}

// Writes interleaved stereo frames as a 48 kHz float WAV file.
std::filesystem::path escribirWavDeLaVuelta(const std::filesystem::path& ruta, const std::vector<float>& datos) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(ruta.c_str(), SFM_WRITE, &info);
    sf_writef_float(f, datos.data(), static_cast<sf_count_t>(datos.size() / 2));
    sf_close(f);
    return ruta;
}

// Writes a short impulse response (a delayed, scaled click plus a tail) as a WAV file.
std::filesystem::path escribirImpulso(const std::filesystem::path& carpeta) {
    std::vector<float> datos(2 * 700, 0.0f);
    datos[0] = datos[1] = 0.8f;
    datos[2 * 600] = datos[2 * 600 + 1] = 0.1f;
    return escribirWavDeLaVuelta(carpeta / "impulso.wav", datos);
}

// The watcher sees the C allocator too (FFTW allocates through it), not only operator new.
TEST(VigiaDeTiempoReal, CuentaLasReservasDeC) {
    void* (*volatile reservar)(std::size_t) = std::malloc;
    void* (*volatile ceros)(std::size_t, std::size_t) = std::calloc;
    void* (*volatile crecer)(void*, std::size_t) = std::realloc;
    int (*volatile alineada)(void**, std::size_t, std::size_t) = posix_memalign;
    void (*volatile soltar)(void*) = std::free;
    VigiaDeTiempoReal vigia;
    void* a = reservar(64);
    void* b = ceros(4, 16);
    a = crecer(a, 4096);
    void* c = nullptr;
    ASSERT_EQ(alineada(&c, 64, 256), 0);
    soltar(a);
    soltar(b);
    soltar(c);
#if defined(ZUNAR_CON_ASAN) || defined(ZUNAR_CON_TSAN)
    GTEST_SKIP() << "the sanitizer keeps its own allocator";
#else
    EXPECT_EQ(vigia.reservas(), 7u);
#endif
}

TEST_F(MotorDeAudioVueltaPrueba, ElCicloNoReservaNiTomaCandadosSalvoLosGiratorios) {
    auto motor = crearMotor();
    const auto a = objeto(kPidA);
    const auto b = objeto(kPidB);
    motor->aplicar({{a, 0.7f}, {b, 1.0f}}, {});
    // Every stage in use: bands, filters, loudness shelves, high-pass, crossfeed, range, limiter,
    // the meeting enhancer on A's tap, convolution, recorder and meter.
    std::vector<double> curva(Banda::cuantas, 3.0);
    motor->mandos().fijar(curva, {}, {});
    std::vector<Filtro> filtros(3);
    filtros[0].tipo = Filtro::Tipo::shelfBajo;
    filtros[0].hz = 100;
    filtros[0].dB = 4;
    filtros[1].dB = -3;
    filtros[2].tipo = Filtro::Tipo::pasoBajos;
    filtros[2].hz = 15000;
    motor->mandos().fijar(std::span<const Filtro>(filtros));
    motor->mandos().pasoAltosHz.store(40.0f);
    motor->mandos().sonoridad.store(0.8f);
    motor->mandos().volumen.store(0.3f);
    motor->mandos().crossfeed.store(0.5f);
    motor->mandos().fijar(Rango::noche);
    auto convolucion = std::make_shared<Convolucion>();
    const auto carpeta = std::filesystem::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA"));
    convolucion->cargar(escribirImpulso(carpeta), 48000.0);
    motor->convolucion.poner(convolucion);
    auto grabadora = std::make_shared<GrabadoraDePrueba>();
    auto medidor = std::make_shared<MedidorDePrueba>();
    motor->grabadora.poner(grabadora);
    motor->medidorDeSonoridad.poner(medidor);
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    motor->ponerElArreglo(a, ArregloDeLaJunta::Nivel::aFondo);
    motor->fijarEmparejado(b, 2.0f);
    sistema->renderizar(2);  // let the first designs happen outside the watch too

    std::size_t reservas = 0, candados = 0;
    {
        VigiaDeTiempoReal vigia;
        sistema->renderizar(200);
        reservas = vigia.reservas();
        candados = vigia.candados();
    }
    EXPECT_EQ(reservas, 0u);
    EXPECT_EQ(candados, 0u);
    EXPECT_EQ(grabadora->llamadas.load(), 202);
    EXPECT_GT(motor->reduccionDeRango(), 0.0f);
    EXPECT_GT(motor->arreglo().reduccionDB(), 0.0f);
}

// Half a second of A's tone with three samples that are not numbers in the middle.
std::filesystem::path escribirRafaga(const std::filesystem::path& carpeta, const std::string& nombre, float malo) {
    std::vector<float> datos(2 * 24000);
    for (std::size_t k = 0; k < 24000; ++k)
        datos[2 * k] = datos[2 * k + 1] = static_cast<float>(kTono * std::sin(2 * M_PI * 1000 * k / 48000.0));
    for (std::size_t k = 12000; k < 12003; ++k) datos[2 * k] = datos[2 * k + 1] = malo;
    return escribirWavDeLaVuelta(carpeta / nombre, datos);
}

class MotorDeAudioVueltaPruebaMalas : public MotorDeAudioVueltaPrueba, public ::testing::WithParamInterface<float> {
protected:
    // A plays the file through its own tap, B its 3 kHz tone through the global one, with every
    // filtering stage in use; what reached the speakers after `segundos`.
    std::vector<float> escuchar(const std::filesystem::path& archivo, double segundos) {
        auto motor = crearMotor();
        const auto a = objeto(kPidA);
        Sim::Senal senal;
        senal.cual = Sim::Senal::Cual::archivo;
        senal.nivel = 0;
        senal.archivo = archivo;
        sistema->fijarSenal(a, senal);
        motor->aplicar({{a, 1.0f}}, {});
        motor->mandos().fijar(Perfil::musica().ganancias(), {}, {});
        Filtro f;
        f.hz = 200;
        f.dB = 4;
        motor->mandos().fijar(std::vector<Filtro>{f});
        motor->mandos().crossfeed.store(0.5f);
        motor->mandos().sonoridad.store(0.8f);
        motor->mandos().volumen.store(0.3f);
        motor->mandos().fijar(Rango::noche);
        EXPECT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
        renderizarSegundos(segundos);
        sonoridadDeA = motor->sonoridad(a);
        return sistema->sumidero(aparato(kAltavoces), static_cast<std::size_t>(segundos * 48000));
    }
    std::optional<float> sonoridadDeA;
};

// A NaN or infinite burst in one application's tap: the output stays finite at once, sounds
// exactly as if those samples had been silent, and that application's loudness stays readable.
TEST_P(MotorDeAudioVueltaPruebaMalas, UnaRafagaNoNumericaNoEnvenenaLaSalida) {
    const auto carpeta = std::filesystem::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA"));
    const auto sana = escuchar(escribirRafaga(carpeta, "sana.wav", 0.0f), 3.0);
    const auto sanaSonoridad = sonoridadDeA;
    ASSERT_TRUE(sanaSonoridad.has_value());
    for (auto& m : motores) apagarYEsperar(*m);
    motores.clear();
    instalar(mundoBasico());

    const auto mala = escuchar(escribirRafaga(carpeta, "mala.wav", GetParam()), 3.0);
    ASSERT_EQ(mala.size(), sana.size());
    for (std::size_t i = 0; i < mala.size(); ++i) {
        ASSERT_TRUE(std::isfinite(mala[i])) << "muestra " << i;
        ASSERT_EQ(mala[i], sana[i]) << "muestra " << i;
    }
    ASSERT_TRUE(sonoridadDeA.has_value());
    EXPECT_EQ(*sonoridadDeA, *sanaSonoridad);
}

INSTANTIATE_TEST_SUITE_P(Rafagas, MotorDeAudioVueltaPruebaMalas,
                         ::testing::Values(std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity()));

TEST_F(MotorDeAudioVueltaPrueba, ElArregloDeLaJuntaSoloTocaElTapDeEsaApp) {
    auto motor = crearMotor();
    const auto a = objeto(kPidA);
    const auto b = objeto(kPidB);
    motor->aplicar({{a, 1.0f}, {b, 1.0f}}, {});
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    motor->ponerElArreglo(a, ArregloDeLaJunta::Nivel::no);  // off: A is mixed plainly
    renderizarSegundos(0.5);
    const auto salida = aparato(kAltavoces);
    EXPECT_NEAR(amplitud(salida, 0, 1000), kTono, 1e-4);

    motor->ponerElArreglo(a, ArregloDeLaJunta::Nivel::normal);
    renderizarSegundos(1.0);
    EXPECT_GT(std::fabs(amplitud(salida, 0, 1000) - kTono), 0.01);
    EXPECT_NEAR(amplitud(salida, 0, 3000), kTono, 1e-4);
}

// --- resting while nothing plays ------------------------------------------------------------------

// Sets every filtering stage the engine has, with a short response loaded into the convolver.
void ponerTodasLasEtapas(MotorDeAudio& motor) {
    motor.mandos().fijar(Perfil::musica().ganancias(), {}, {});
    Filtro f;
    f.hz = 200;
    f.dB = 4;
    motor.mandos().fijar(std::vector<Filtro>{f});
    motor.mandos().pasoAltosHz.store(40.0f);
    motor.mandos().crossfeed.store(0.5f);
    motor.mandos().sonoridad.store(0.8f);
    motor.mandos().volumen.store(0.3f);
    motor.mandos().fijar(Rango::noche);
    auto convolucion = std::make_shared<Convolucion>();
    convolucion->cargar(escribirImpulso(std::filesystem::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA"))), 48000.0);
    motor.convolucion.poner(convolucion);
}

struct CasoDeReposo {
    const char* nombre;
    bool todasLasEtapas;  // otherwise one band at +6 dB
};

class MotorDeAudioReposoPrueba : public MotorDeAudioVueltaPrueba, public ::testing::WithParamInterface<CasoDeReposo> {
protected:
    static constexpr int kBloques = 12;  // cycles heard after A plays again
    static constexpr int kCallados = 4;  // silent cycles heard before it

    struct Escucha {
        std::vector<float> salida;  // the last kCallados silent cycles, then kBloques cycles of A
        bool reposaba = false;
        std::uint64_t enReposo = 0;
        float picoSalida = 0.0f;
    };

    // Both applications play for 1 s and stop for 6 s (more than 1 s and the longest response);
    // then A plays again.
    Escucha escuchar(bool reposo) {
        auto motor = crearMotor();
        motor->permitirReposo(reposo);
        if (GetParam().todasLasEtapas)
            ponerTodasLasEtapas(*motor);
        else
            ponerBanda(*motor, kBandaDe1k, 6.0);
        EXPECT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
        const auto a = objeto(kPidA);
        const auto b = objeto(kPidB);
        renderizarSegundos(1.0);
        sistema->fijarReproduciendo(a, false);
        sistema->fijarReproduciendo(b, false);
        renderizarSegundos(6.0);
        Escucha e;
        e.reposaba = motor->reposando();
        e.enReposo = motor->vueltasEnReposo();
        sistema->fijarReproduciendo(a, true);
        sistema->renderizar(kBloques);
        e.salida = sistema->sumidero(aparato(kAltavoces), (kCallados + kBloques) * 512);
        e.picoSalida = motor->picoSalida();
        return e;
    }
};

// At rest the cycle skips the chain, yet the first blocks after the sound comes back are the
// ones an engine that never rests plays: nothing lost, no click, no tail cut short.
TEST_P(MotorDeAudioReposoPrueba, TrasElSilencioReposaYDespiertaComoSiNoHubieraReposado) {
    const auto reposado = escuchar(true);
    for (auto& m : motores) apagarYEsperar(*m);
    motores.clear();
    instalar(mundoBasico());
    const auto siempre = escuchar(false);

    EXPECT_TRUE(reposado.reposaba);
    EXPECT_GT(reposado.enReposo, 100u);
    EXPECT_FALSE(siempre.reposaba);
    EXPECT_EQ(siempre.enReposo, 0u);

    ASSERT_EQ(reposado.salida.size(), static_cast<std::size_t>(2 * 512 * (kCallados + kBloques)));
    ASSERT_EQ(siempre.salida.size(), reposado.salida.size());
    const std::size_t despertar = 2 * 512 * kCallados;
    for (std::size_t i = 0; i < despertar; ++i) ASSERT_EQ(reposado.salida[i], 0.0f) << "muestra " << i;
    float primerBloque = 0.0f;
    for (std::size_t i = despertar; i < despertar + 2 * 512; ++i)
        primerBloque = std::max(primerBloque, std::fabs(reposado.salida[i]));
    EXPECT_GT(primerBloque, 0.02f);  // the first block after waking is played, not dropped
    float peor = 0.0f;
    for (std::size_t i = 0; i < reposado.salida.size(); ++i)
        peor = std::max(peor, std::fabs(reposado.salida[i] - siempre.salida[i]));
    EXPECT_LT(peor, 1e-6f);
    EXPECT_NEAR(reposado.picoSalida, siempre.picoSalida, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Etapas, MotorDeAudioReposoPrueba,
                         ::testing::Values(CasoDeReposo{"UnaBanda", false}, CasoDeReposo{"Todas", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Waiting for sound: silence and sound below what the analyzer counts send nothing; the first
// cycle with signal sends one wake-up, allocating and locking nothing, and ends the wait.
TEST_F(MotorDeAudioVueltaPrueba, ElPrimerSonidoTrasLaEsperaDespiertaUnaSolaVez) {
    using Sim = SistemaDeAudioSimulado;
    auto motor = crearMotor();
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    for (auto pid : {kPidA, kPidB}) sistema->fijarSenal(objeto(pid), {Sim::Senal::Cual::silencio, 1000, -120.0, {}});
    sistema->renderizar(50);
    const int fd = motor->avisoDeSonido().descriptor();
    ASSERT_GE(fd, 0);
    auto avisado = [fd] {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, 0) == 1;
    };
    motor->esperarSonido();
    for (double dB : {-120.0, -100.0}) {
        sistema->fijarSenal(objeto(kPidA), {Sim::Senal::Cual::seno, 1000, dB, {}});
        sistema->renderizar(100);
        EXPECT_FALSE(avisado()) << dB << " dB";
        EXPECT_TRUE(motor->esperandoSonido()) << dB << " dB";
    }

    sistema->fijarSenal(objeto(kPidA), {Sim::Senal::Cual::seno, 1000, -60.0, {}});
    std::size_t reservas = 0, candados = 0;
    {
        VigiaDeTiempoReal vigia;
        sistema->renderizar(20);
        reservas = vigia.reservas();
        candados = vigia.candados();
    }
    EXPECT_EQ(reservas, 0u);
    EXPECT_EQ(candados, 0u);
    EXPECT_TRUE(avisado());
    EXPECT_FALSE(motor->esperandoSonido());
    motor->avisoDeSonido().vaciar();
    EXPECT_FALSE(avisado());
    sistema->renderizar(20);
    EXPECT_FALSE(avisado()) << "one wake-up per wait";
}

// A recorder or a loudness meter takes the silence as it comes: the engine does not rest under it.
TEST_F(MotorDeAudioVueltaPrueba, ConUnaGrabadoraElMotorNoReposa) {
    auto motor = crearMotor();
    auto grabadora = std::make_shared<GrabadoraDePrueba>();
    motor->grabadora.poner(grabadora);
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    sistema->fijarReproduciendo(objeto(kPidA), false);
    sistema->fijarReproduciendo(objeto(kPidB), false);
    sistema->renderizar(400);
    EXPECT_FALSE(motor->reposando());
    EXPECT_EQ(grabadora->llamadas.load(), 400);

    motor->grabadora.poner(nullptr);
    sistema->renderizar(200);
    EXPECT_TRUE(motor->reposando());
}

// Half a second of a 1 kHz tone at -20 dBFS, then `silencio` seconds of digital silence.
std::filesystem::path escribirToqueYSilencio(const std::filesystem::path& carpeta, double silencio) {
    std::vector<float> datos(2 * static_cast<std::size_t>((0.5 + silencio) * 48000), 0.0f);
    for (std::size_t k = 0; k < 24000; ++k)
        datos[2 * k] = datos[2 * k + 1] = static_cast<float>(kTono * std::sin(2 * M_PI * 1000 * k / 48000.0));
    return escribirWavDeLaVuelta(carpeta / "toque-y-silencio.wav", datos);
}

// Going to rest, resting and waking up allocate nothing and take no lock either.
TEST_F(MotorDeAudioVueltaPrueba, ReposarYDespertarNoReservanNiTomanCandados) {
    auto motor = crearMotor();
    ponerTodasLasEtapas(*motor);
    Sim::Senal senal;
    senal.cual = Sim::Senal::Cual::archivo;
    senal.nivel = 0;
    senal.archivo = escribirToqueYSilencio(std::filesystem::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")), 5.0);
    sistema->fijarSenal(objeto(kPidA), senal);
    sistema->fijarReproduciendo(objeto(kPidB), false);
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    sistema->renderizar(2);

    std::size_t reservas = 0, candados = 0;
    {
        VigiaDeTiempoReal vigia;
        // Two rounds of 5.5 s (tone, tail, rest, wake), ending 0.3 s into the third tone.
        sistema->renderizar(static_cast<int>(std::ceil(11.3 * 48000.0 / 512.0)) - 2);
        reservas = vigia.reservas();
        candados = vigia.candados();
    }
    EXPECT_EQ(reservas, 0u);
    EXPECT_EQ(candados, 0u);
    EXPECT_GT(motor->vueltasEnReposo(), 100u);
    EXPECT_FALSE(motor->reposando());
    EXPECT_GT(amplitud(aparato(kAltavoces), 0, 1000, 4800), 0.3 * kTono);
}

}  // namespace
}  // namespace zunar::pruebas
