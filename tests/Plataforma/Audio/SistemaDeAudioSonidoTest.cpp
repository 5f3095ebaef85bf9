// Audio flowing through the simulated system: sinks, taps, muting, aggregates, the room, clocks.
#include <pthread.h>
#include <sndfile.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Plataforma/Audio/SistemaDeAudioDePrueba.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado+Interno.h"
#include "apoyo/VigiaDeTiempoReal.h"

namespace zunar::pruebas {
namespace {

using Id = SistemaDeAudio::IdDeObjeto;
using Tap = SistemaDeAudio::DescripcionDeTap;
constexpr double fs = 48000;
// 4800 frames are 0.1 s, so they hold 100, 200 and 300 periods. Whole periods keep one tone from
// leaking into the level measured for another, which the near-zero limits below count on.
constexpr std::size_t ventana = 4800;  // whole periods of 1, 2 and 3 kHz at 48 kHz

// Fixture for the whole suite. Most tests drive the clock by hand with `renderizar(n)`, where a
// cycle is 512 frames unless a test changes it: 12 cycles give 6144 frames, enough to fill
// `ventana`. Tests about threads call `usarMundo` again to get the real-time clock.
class Sonido : public ConSistemaDeAudio {
protected:
    void SetUp() override { usarMundo(mundoCallado()); }

    // Looked up through `sim` at each call rather than kept, because a test may change worlds
    // after SetUp.
    Id altavoces() { return sim->aparatoDeUID("zunar.sim.altavoces"); }
    Id audifonos() { return sim->aparatoDeUID("zunar.sim.audifonos-usb"); }
    Id microfono() { return sim->aparatoDeUID("zunar.sim.microfono"); }

    // These helpers return values, so they use EXPECT: gtest's ASSERT works only in functions
    // returning void. If creation fails the test goes on with whatever id was left, 0 by default,
    // and later calls report it too.
    Id crearTap(Tap d) {
        Id tap = 0;
        EXPECT_EQ(sim->crearTap(d, tap), SistemaDeAudio::ok);
        return tap;
    }
    // An aggregate names its taps by uuid, not by object id, so the uuid is read back from the
    // description the system holds.
    std::string uuidDe(Id tap) {
        Tap d;
        EXPECT_EQ(sim->leerDescripcionDeTap(tap, d), SistemaDeAudio::ok);
        return d.uuid;
    }
    // Builds an aggregate whose one subdevice is also its master, so its output lands in that
    // device's sink. The tests rely on the order of `taps`: the first becomes input buffer 0, the
    // second buffer 1.
    Id crearAgregado(const std::vector<Id>& taps, const std::string& maestro = "zunar.sim.altavoces") {
        // The uid is new at each call, so aggregates made one after another cannot clash. The
        // triple braces at "subdevices" make an array with one object in it; with one pair fewer
        // the JSON library would build a bare object.
        nlohmann::json d = {{"name", "prueba"},
                            {"uid", "com.zunar.agregado." + SistemaDeAudio::nuevoUUID()},
                            {"master", maestro},
                            {"private", true},
                            {"stacked", false},
                            {"tapautostart", true},
                            {"subdevices", {{{"uid", maestro}}}},
                            {"taps", nlohmann::json::array()}};
        for (Id t : taps) d["taps"].push_back({{"drift", true}, {"uid", uuidDe(t)}});
        Id ag = 0;
        EXPECT_EQ(sim->crearAgregado(d, ag), SistemaDeAudio::ok);
        return ag;
    }
    // Blocks mostly capture test locals by reference, so those locals must outlive the procedure.
    // Declare them before it and take it down with `desmontar` before they leave scope.
    SistemaDeAudio::IdDeProcedimiento crearProc(Id aparato, SistemaDeAudio::ProcedimientoES bloque) {
        SistemaDeAudio::IdDeProcedimiento id = 0;
        EXPECT_EQ(sim->crearProcedimiento(aparato, std::move(bloque), id), SistemaDeAudio::ok);
        return id;
    }
    // Takes things down from user to used: stop the procedure, destroy it, then the aggregate it
    // ran on, then the taps that aggregate lists. Pass 0 and no taps for a plain device, or to
    // keep the aggregate for another procedure.
    void desmontar(Id aparato, SistemaDeAudio::IdDeProcedimiento proc, Id agregado, std::vector<Id> taps) {
        EXPECT_EQ(sim->parar(aparato, proc), SistemaDeAudio::ok);
        EXPECT_EQ(sim->destruirProcedimiento(aparato, proc), SistemaDeAudio::ok);
        if (agregado) {
            EXPECT_EQ(sim->destruirAgregado(agregado), SistemaDeAudio::ok);
        }
        for (Id t : taps) EXPECT_EQ(sim->destruirTap(t), SistemaDeAudio::ok);
    }
    // The sink's last frames against A·sin(2π f n / fs) at their absolute sample times.
    double desviacionDelSeno(Id aparato, double a, double f) {
        // At least `ventana` frames must have been rendered, or `fin - ventana` wraps around. The
        // clock must also stand still between these two reads so that they speak of the same
        // frames, which holds when it is driven by hand.
        const auto x = sim->sumidero(aparato, ventana);
        const std::uint64_t fin = sim->cuadrosRenderizados(aparato);
        double peor = 0;
        for (std::size_t k = 0; k < ventana; ++k) {
            // Absolute frame number: after 20 cycles `fin` is 10240, so k = 0 is frame 5440.
            // Comparing against absolute time catches delays as well as wrong levels.
            const double n = static_cast<double>(fin - ventana + k);
            const double esperado = a * std::sin(2 * M_PI * f * n / fs);
            peor = std::max({peor, std::fabs(x[2 * k] - esperado), std::fabs(x[2 * k + 1] - esperado)});
        }
        return peor;
    }
};

// Copies the first input buffer to the output (both interleaved, same channel count or fewer).
SistemaDeAudio::ProcedimientoES copiarEntradaASalida() {
    // The lambda holds no state and neither allocates nor locks, which lets the real-time test run
    // it under its watch.
    return [](const SistemaDeAudio::Marca&, const SistemaDeAudio::ListaDeBuffers& entrada, const SistemaDeAudio::Marca&,
              SistemaDeAudio::ListaDeBuffers& salida, const SistemaDeAudio::Marca&) {
        // A device may bring no input or no output buffers; then there is nothing to copy and the
        // output stays as it was handed over.
        if (entrada.cuantos == 0 || salida.cuantos == 0) return;
        const auto& e = entrada.buffers[0];
        auto& s = salida.buffers[0];
        // Bytes / 4 gives floats, and dividing by the channels gives frames: 4096 bytes in stereo
        // are 512 frames. The smaller of the two counts keeps the loop inside both buffers.
        const std::uint32_t cuadros = std::min(e.bytes / 4 / e.canales, s.bytes / 4 / s.canales);
        // The modulo wraps over the input's channels, so a mono input (c % 1 = 0) is repeated on
        // each output channel.
        for (std::uint32_t k = 0; k < cuadros; ++k)
            for (std::uint32_t c = 0; c < s.canales; ++c)
                s.datos[k * s.canales + c] = e.datos[k * e.canales + (c % e.canales)];
    };
}

// Keeps everything the first input buffer brought.
struct Captura {
    // Interleaved samples of all the calls so far; it grows inside the IO procedure, so it is
    // meant for tests without a real-time watch.
    std::vector<float> datos;
    std::uint32_t canales = 0;
    std::uint32_t buffers = 0;
    // The block keeps `this`, so the object must stay where it is until the procedure is
    // destroyed.
    SistemaDeAudio::ProcedimientoES bloque() {
        return [this](const SistemaDeAudio::Marca&, const SistemaDeAudio::ListaDeBuffers& entrada,
                      const SistemaDeAudio::Marca&, SistemaDeAudio::ListaDeBuffers&, const SistemaDeAudio::Marca&) {
            // Set before the early return so that a call with no input shows up as 0 buffers.
            buffers = entrada.cuantos;
            if (entrada.cuantos == 0) return;
            canales = entrada.buffers[0].canales;
            datos.insert(datos.end(), entrada.buffers[0].datos,
                         entrada.buffers[0].datos + entrada.buffers[0].bytes / 4);
        };
    }
    // The last `cuadros` frames, interleaved, or all there is when less was captured. Before the
    // first input `canales` is 0 and the result is empty. Taking the tail skips the start-up of
    // filters and taps.
    std::vector<float> ultimos(std::size_t cuadros) const {
        const std::size_t n = std::min(cuadros * canales, datos.size());
        return {datos.end() - static_cast<std::ptrdiff_t>(n), datos.end()};
    }
};

TEST_F(Sonido, UnSenoDeMenosVeinteLlegaAlSumideroConEseNivel) {
    sim->agregarProceso(procesoQueSuena(501, "org.ejemplo.tono", 1000, -20));
    sim->renderizar(20);
    const auto x = sim->sumidero(altavoces(), ventana);
    ASSERT_EQ(x.size(), 2 * ventana);
    // −20 dB is a peak amplitude for a sine: 10^(−20/20) = 0.1. Its RMS is that over √2, about
    // 0.0707, checked on the other channel.
    EXPECT_NEAR(amplitudEn(x, 2, 0, 1000, fs), 0.1, 1e-4);
    EXPECT_NEAR(rms(x, 2, 1), 0.1 / std::sqrt(2.0), 1e-4);
    EXPECT_LT(desviacionDelSeno(altavoces(), 0.1, 1000), 1e-5);
    EXPECT_EQ(pico(sim->sumidero(audifonos(), ventana)), 0.0) << "it plays on its own output only";
}

TEST_F(Sonido, RuidoYArchivoTienenElNivelPedido) {
    // `ZUNAR_RAIZ_DE_PRUEBA` must be set: getenv returns null otherwise, and a path cannot be
    // built from null.
    const auto ruta = std::filesystem::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "tono.wav";
    {
        SF_INFO info{};
        info.samplerate = 48000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* f = sf_open(ruta.c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        // 4800 samples hold exactly 300 periods of 3 kHz, so the tone joins up with itself when
        // repeated. It has to repeat here: 200 cycles are 102400 frames, and the sink is read at
        // the end of them.
        std::vector<float> tono(4800);
        for (std::size_t k = 0; k < tono.size(); ++k) tono[k] = 0.5f * std::sin(2 * M_PI * 3000 * k / fs);
        sf_writef_float(f, tono.data(), static_cast<sf_count_t>(tono.size()));
        // Closing writes the header and pending data out, so it must come before the simulated
        // process reads the file.
        sf_close(f);
    }
    auto ruido = procesoQueSuena(501, "org.ejemplo.ruido", 0, -30);
    ruido.senal.cual = Sim::Senal::Cual::ruido;
    auto archivo = procesoQueSuena(502, "org.ejemplo.archivo", 0, -6, "zunar.sim.audifonos-usb");
    // The −6 dB scales what the file holds rather than replacing its level: 0.5 · 0.501 ≈ 0.25 is
    // expected at the headphones.
    archivo.senal = {Sim::Senal::Cual::archivo, 0, -6, ruta};
    sim->agregarProceso(ruido);
    sim->agregarProceso(archivo);
    sim->renderizar(200);
    // Noise has to be averaged over a full second for its level to settle within 0.2 dB. For noise
    // the requested level is the RMS, while for a sine it is the peak.
    const auto r = sim->sumidero(altavoces(), 48000);
    EXPECT_NEAR(20 * std::log10(rms(r, 2, 0)), -30, 0.2);
    EXPECT_NEAR(20 * std::log10(rms(r, 2, 1)), -30, 0.2);
    const auto a = sim->sumidero(audifonos(), ventana);
    EXPECT_NEAR(amplitudEn(a, 2, 1, 3000, fs), 0.5 * std::pow(10, -6 / 20.0), 1e-4)
        << "a mono file plays on both channels";
}

TEST_F(Sonido, UnTapGlobalQueExcluyeUnProcesoLlevaSoloLosDemas) {
    // Each process has its own frequency, so a single capture tells who is in the tap: a at 1 kHz,
    // b at 3 kHz, c at 2 kHz.
    sim->agregarProceso(procesoQueSuena(501, "org.ejemplo.a", 1000, -20));
    const Id b = sim->agregarProceso(procesoQueSuena(502, "org.ejemplo.b", 3000, -20));
    const Id c = sim->agregarProceso(procesoQueSuena(503, "org.ejemplo.c", 2000, -26, "zunar.sim.audifonos-usb"));
    // Excluding b must take it out of the capture without touching what it plays. The description
    // keeps its default muting, which the last check on the speakers depends on.
    const Id tap = crearTap(Tap::globalExcluyendo({b}));
    FormatoDeFlujo formato;
    ASSERT_EQ(sim->leerValor(tap, {codigo("tfmt")}, formato), SistemaDeAudio::ok);
    EXPECT_EQ(formato.canalesPorCuadro, 2u);
    EXPECT_EQ(formato.muestreo, fs);
    // The aggregate sits on the speakers although c plays on the headphones, so hearing c shows
    // that a tap follows the process and not the aggregate's own device.
    const Id ag = crearAgregado({tap});
    Captura captura;
    const auto proc = crearProc(ag, captura.bloque());
    ASSERT_EQ(sim->arrancar(ag, proc), SistemaDeAudio::ok);
    sim->renderizar(12);
    EXPECT_EQ(captura.buffers, 1u);
    EXPECT_EQ(captura.canales, 2u);
    const auto x = captura.ultimos(ventana);
    EXPECT_NEAR(amplitudEn(x, 2, 0, 1000, fs), 0.1, 1e-4);
    EXPECT_NEAR(amplitudEn(x, 2, 1, 2000, fs), std::pow(10, -26 / 20.0), 1e-4) << "the tap follows c to its own output";
    EXPECT_LT(amplitudEn(x, 2, 0, 3000, fs), 1e-6);
    EXPECT_NEAR(amplitudEn(sim->sumidero(altavoces(), ventana), 2, 0, 3000, fs), 0.1, 1e-4)
        << "not muted: still playing";
    desmontar(ag, proc, ag, {tap});
    (void)c;
}

TEST_F(Sonido, SilenciadoAlCapturarSeOyeUnaSolaVezAtravesDelAgregado) {
    const Id a = sim->agregarProceso(procesoQueSuena(501, "org.ejemplo.a", 1000, -20));
    Tap d = Tap::mezclaEstereoDe({a});
    d.silencio = Tap::Silencio::alCapturar;
    const Id tap = crearTap(d);
    const Id ag = crearAgregado({tap});
    // Tap and aggregate exist, but no procedure is running on the aggregate, so nobody counts as
    // reading the tap yet.
    sim->renderizar(12);
    EXPECT_LT(desviacionDelSeno(altavoces(), 0.1, 1000), 1e-5) << "a tap nobody reads mutes nothing";

    // Read by an IO procedure that writes nothing: the process is silent on its device.
    const auto callado = crearProc(ag, [](auto&&...) {});
    ASSERT_EQ(sim->arrancar(ag, callado), SistemaDeAudio::ok);
    sim->renderizar(12);
    EXPECT_EQ(pico(sim->sumidero(altavoces(), ventana)), 0.0);
    // The aggregate and the tap stay for the second half; just the procedure goes.
    desmontar(ag, callado, 0, {});

    // Copying the tap to the output: heard once, sample for sample.
    const auto copia = crearProc(ag, copiarEntradaASalida());
    ASSERT_EQ(sim->arrancar(ag, copia), SistemaDeAudio::ok);
    sim->renderizar(12);
    // Heard both directly and through the copy, the tone would have double the amplitude, 0.2. A
    // delay of a single sample would already deviate by about 0.013 (0.1 · 2 · sin(π/48)), far
    // over the limit.
    EXPECT_LT(desviacionDelSeno(altavoces(), 0.1, 1000), 1e-5);
    desmontar(ag, copia, ag, {tap});
    sim->renderizar(12);
    EXPECT_LT(desviacionDelSeno(altavoces(), 0.1, 1000), 1e-5) << "back to the device once the tap is gone";
}

TEST_F(Sonido, SiempreSilenciadoCallaAunqueNadieLea) {
    const Id a = sim->agregarProceso(procesoQueSuena(501, "org.ejemplo.a", 1000, -20));
    Tap d = Tap::mezclaEstereoDe({a});
    // No aggregate is made: this kind of muting must work from the moment the tap exists, with no
    // reader.
    d.silencio = Tap::Silencio::siempre;
    const Id tap = crearTap(d);
    sim->renderizar(12);
    EXPECT_EQ(pico(sim->sumidero(altavoces(), ventana)), 0.0);
    EXPECT_EQ(sim->destruirTap(tap), SistemaDeAudio::ok);
}

TEST_F(Sonido, MezclaMonoEsLaMediaDeLosCanales) {
    // Noise is used because its channels differ. With a sine, equal on both sides, a mono mix that
    // took just the left channel would pass as well.
    auto p = procesoQueSuena(501, "org.ejemplo.ruido", 0, -20);
    p.senal.cual = Sim::Senal::Cual::ruido;  // left and right differ
    const Id a = sim->agregarProceso(p);
    const Id mono = crearTap(Tap::mezclaMonoDe({a}));
    const Id estereo = crearTap(Tap::mezclaEstereoDe({a}));
    const Id ag = crearAgregado({mono, estereo});
    std::vector<float> m, e;
    std::vector<std::uint32_t> canales;
    const auto proc =
        crearProc(ag, [&](const SistemaDeAudio::Marca&, const SistemaDeAudio::ListaDeBuffers& entrada,
                          const SistemaDeAudio::Marca&, SistemaDeAudio::ListaDeBuffers&, const SistemaDeAudio::Marca&) {
            canales.clear();
            for (std::uint32_t i = 0; i < entrada.cuantos; ++i) canales.push_back(entrada.buffers[i].canales);
            // `assign` keeps the latest cycle alone, so `m` and `e` hold the same stretch of time
            // and can be compared sample by sample.
            m.assign(entrada.buffers[0].datos, entrada.buffers[0].datos + entrada.buffers[0].bytes / 4);
            e.assign(entrada.buffers[1].datos, entrada.buffers[1].datos + entrada.buffers[1].bytes / 4);
        });
    ASSERT_EQ(sim->arrancar(ag, proc), SistemaDeAudio::ok);
    sim->renderizar(2);
    EXPECT_EQ(canales, (std::vector<std::uint32_t>{1, 2}));
    // Two stereo floats per mono sample; the loop below indexes `e` on the strength of this.
    ASSERT_EQ(e.size(), 2 * m.size());
    double peor = 0;
    for (std::size_t k = 0; k < m.size(); ++k) peor = std::max(peor, std::fabs(m[k] - 0.5 * (e[2 * k] + e[2 * k + 1])));
    EXPECT_LT(peor, 1e-7);
    // Silence would satisfy the mean as well, so the signal must really be there.
    EXPECT_GT(pico(m), 0.01);
    desmontar(ag, proc, ag, {mono, estereo});
}

TEST_F(Sonido, LaEntradaOyeLaSalaAtravesDelFiltro) {
    sim->agregarProceso(procesoQueSuena(501, "org.ejemplo.a", 1000, -20));
    Sim::Sala sala;
    sala.escucha = "zunar.sim.altavoces";
    // The expected level multiplies four factors: the tone's 0.1, this −20 dB (another 0.1), the
    // low-pass at 1 kHz and the speakers' volume. A noise of −300 dB is about 1e−15, too small to
    // count.
    sala.ganancia = -20;
    sala.corte = 4000;
    sala.ruido = -300;
    ASSERT_TRUE(sim->fijarSala("zunar.sim.microfono", sala));
    Captura captura;
    const auto proc = crearProc(microfono(), captura.bloque());
    ASSERT_EQ(sim->arrancar(microfono(), proc), SistemaDeAudio::ok);
    sim->renderizar(40);
    ASSERT_EQ(captura.canales, 1u);
    // Both start at the opposite of the expected answer, so a read that fails and leaves them
    // untouched cannot pass.
    std::uint32_t graba = 0, reproduce = 1;
    sim->leerValor(sim->objetoPropio(), {codigo("piri")}, graba);
    sim->leerValor(sim->objetoPropio(), {codigo("piro")}, reproduce);
    EXPECT_EQ(graba, 1u) << "listening to the microphone is recording";
    EXPECT_EQ(reproduce, 0u);
    // One-pole low-pass y += a (x − y): |H| = a / |1 − (1 − a) e^(−jω)|.
    const double a = 1 - std::exp(-2 * M_PI * 4000 / fs);
    const double w = 2 * M_PI * 1000 / fs;
    // With these numbers a ≈ 0.408 and h ≈ 0.97. The volume factor below is about 0.269, so the
    // microphone should hear roughly 0.0026.
    const double h = a / std::hypot(1 - (1 - a) * std::cos(w), (1 - a) * std::sin(w));
    // The speakers stand at 0.62: the room hears them 30·(0.62 − 1) dB down.
    const double volumen = std::pow(10.0, 30 * (0.62 - 1) / 20);
    EXPECT_NEAR(amplitudEn(captura.ultimos(ventana), 1, 0, 1000, fs), 0.1 * 0.1 * h * volumen, 1e-5);

    // Permission is withdrawn while the procedure runs. What was captured before is cleared, so
    // the peak judges just the cycles after the refusal.
    sim->fijarPermiso(SistemaDeAudio::QuePermiso::microfono, SistemaDeAudio::Permiso::negado);
    captura.datos.clear();
    sim->renderizar(4);
    EXPECT_EQ(pico(captura.datos), 0.0) << "a refused microphone hears silence";
    desmontar(microfono(), proc, 0, {});
}

// The room hears the speakers at their volume (30·(v − 1) dB), through their high-pass and the
// room's modes.
TEST_F(Sonido, LaSalaOyeElVolumenLosModosYElPasoAltos) {
    sim->agregarProceso(procesoQueSuena(501, "org.ejemplo.a", 1000, -20));
    // Sets the room, the volume and the mute, records afresh, and returns the 1 kHz level in dB.
    // Callers subtract a reference taken in the same way, which cancels the tone's level and the
    // room's own low-pass. All three settings are written at each call, so nothing carries over
    // from the previous one.
    const auto oido = [this](const Sim::Sala& sala, float volumen, bool mudo) {
        EXPECT_TRUE(sim->fijarSala("zunar.sim.microfono", sala));
        EXPECT_EQ(sim->escribirValor(altavoces(), {codigo("volm"), SistemaDeAudio::alcanceSalida, 0}, volumen),
                  SistemaDeAudio::ok);
        EXPECT_EQ(sim->escribirValor(altavoces(), {codigo("mute"), SistemaDeAudio::alcanceSalida, 0},
                                     std::uint32_t{mudo ? 1u : 0u}),
                  SistemaDeAudio::ok);
        Captura captura;
        const auto proc = crearProc(microfono(), captura.bloque());
        EXPECT_EQ(sim->arrancar(microfono(), proc), SistemaDeAudio::ok);
        // 60 cycles are 30720 frames; the last 4800 are measured, long after the filters have
        // settled.
        sim->renderizar(60);
        desmontar(microfono(), proc, 0, {});
        // The tiny term keeps the logarithm finite: complete silence reads as −600 dB instead of
        // minus infinity.
        return 20 * std::log10(amplitudEn(captura.ultimos(ventana), 1, 0, 1000, fs) + 1e-30);
    };
    Sim::Sala sala;
    sala.escucha = "zunar.sim.altavoces";
    sala.ganancia = 0;
    sala.corte = 24000;
    sala.ruido = -300;
    // Full volume, no modes and no high-pass: the reference for the differences below.
    const double lleno = oido(sala, 1.0f, false);
    // 30 · (0.5 − 1) = −15 dB. At volume 0 the same formula would give just −30 dB, so the next
    // check shows that zero is true silence and not the end of that line.
    EXPECT_NEAR(oido(sala, 0.5f, false) - lleno, -15, 0.01);
    EXPECT_LT(oido(sala, 0.0f, false), -200);
    EXPECT_LT(oido(sala, 1.0f, true), -200);

    Sim::Sala conModo = sala;
    // The mode is centred on the test tone, where a peaking filter gives its whole gain whatever
    // its width; hence 9 dB.
    conModo.modos = {{1000, 9, 2}};
    EXPECT_NEAR(oido(conModo, 1.0f, false) - lleno, 9, 0.05) << "a peaking filter at its centre";
    Sim::Sala conPasoAltos = sala;
    conPasoAltos.pasoAltos = 2000;
    // Second-order Butterworth an octave under its corner (bilinear: r on the warped axis).
    const double r = std::tan(M_PI * 1000 / fs) / std::tan(M_PI * 2000 / fs);
    // r ≈ 0.498, so the expected loss is about 12.4 dB. The unwarped ratio of 0.5 would give about
    // 12.3, which the tolerance tells apart.
    EXPECT_NEAR(oido(conPasoAltos, 1.0f, false) - lleno, 10 * std::log10(std::pow(r, 4) / (1 + std::pow(r, 4))), 0.05);
}

TEST_F(Sonido, ElTapDelProgramaLoSigueAOtraSalida) {
    const auto tono = crearProc(
        audifonos(), [n = std::uint64_t(0)](const SistemaDeAudio::Marca&, const SistemaDeAudio::ListaDeBuffers&,
                                            const SistemaDeAudio::Marca&, SistemaDeAudio::ListaDeBuffers& salida,
                                            const SistemaDeAudio::Marca&) mutable {
            auto& b = salida.buffers[0];
            for (std::uint32_t k = 0; k < b.bytes / 4 / b.canales; ++k, ++n)
                for (std::uint32_t c = 0; c < b.canales; ++c)
                    b.datos[k * b.canales + c] = 0.01f * std::sin(2 * M_PI * 1000 * n / fs);
        });
    ASSERT_EQ(sim->arrancar(audifonos(), tono), SistemaDeAudio::ok);
    const Id propio = sim->objetoPropio();
    // 0 stands for no object, and a tap of nothing would make the rest meaningless.
    ASSERT_NE(propio, 0u);
    const Id tap = crearTap(Tap::mezclaEstereoDe({propio}));
    // The tone plays on the headphones while this aggregate sits on the speakers: the tap must
    // find the program's sound on a device that is not the aggregate's.
    const Id ag = crearAgregado({tap});
    Captura captura;
    const auto proc = crearProc(ag, captura.bloque());
    ASSERT_EQ(sim->arrancar(ag, proc), SistemaDeAudio::ok);
    sim->renderizar(20);
    EXPECT_NEAR(amplitudEn(captura.ultimos(ventana), 2, 0, 1000, fs), 0.01, 1e-5);
    EXPECT_NEAR(amplitudEn(sim->sumidero(audifonos(), ventana), 2, 1, 1000, fs), 0.01, 1e-5);
    std::uint32_t corriendo = 0;
    EXPECT_EQ(sim->leerValor(propio, {codigo("piro")}, corriendo), SistemaDeAudio::ok);
    EXPECT_EQ(corriendo, 1u);
    desmontar(ag, proc, ag, {tap});
    desmontar(audifonos(), tono, 0, {});
}

TEST_F(Sonido, UnTapGlobalQueNoExcluyeAlProgramaSeRealimenta) {
    // The same set-up runs twice and the exclusion is the one difference, so the change in what is
    // heard comes from it.
    for (const bool excluir : {false, true}) {
        SCOPED_TRACE(excluir ? "excluding itself" : "not excluding itself");
        const Id tap =
            crearTap(Tap::globalExcluyendo(excluir ? std::vector<Id>{sim->objetoPropio()} : std::vector<Id>{}));
        const Id ag = crearAgregado({tap});
        std::vector<float> oido;
        const auto proc = crearProc(ag, [&](const SistemaDeAudio::Marca&, const SistemaDeAudio::ListaDeBuffers& entrada,
                                            const SistemaDeAudio::Marca&, SistemaDeAudio::ListaDeBuffers& salida,
                                            const SistemaDeAudio::Marca&) {
            // Just the latest cycle is kept, so a first cycle with nothing to feed back yet does
            // not matter after four.
            oido.assign(entrada.buffers[0].datos, entrada.buffers[0].datos + entrada.buffers[0].bytes / 4);
            // A constant output that ignores the input: fed back, it reads exactly 0.25 and does
            // not build up, so equality can be checked without a tolerance.
            std::fill(salida.buffers[0].datos, salida.buffers[0].datos + salida.buffers[0].bytes / 4, 0.25f);
        });
        ASSERT_EQ(sim->arrancar(ag, proc), SistemaDeAudio::ok);
        sim->renderizar(4);
        EXPECT_EQ(pico(oido), excluir ? 0.0 : 0.25);
        desmontar(ag, proc, ag, {tap});
    }
}

TEST_F(Sonido, ElCaminoDeTiempoRealNoReservaNiBloquea) {
    const Id a = sim->agregarProceso(procesoQueSuena(501, "org.ejemplo.a", 1000, -20));
    // Pink noise on a second device, a muting global tap, a per-process tap and a microphone
    // together put several branches of the rendering under the watch at once.
    auto p = procesoQueSuena(502, "org.ejemplo.rosa", 0, -30, "zunar.sim.audifonos-usb");
    p.senal.cual = Sim::Senal::Cual::rosa;
    sim->agregarProceso(p);
    Tap d = Tap::globalExcluyendo({sim->objetoPropio()});
    d.silencio = Tap::Silencio::alCapturar;
    const Id global = crearTap(d);
    const Id porApp = crearTap(Tap::mezclaEstereoDe({a}));
    const Id ag = crearAgregado({global, porApp});
    const auto copia = crearProc(ag, copiarEntradaASalida());
    const auto directo = crearProc(audifonos(), copiarEntradaASalida());
    Captura sala;
    sala.datos.reserve(1 << 20);
    // Records the channel count alone instead of using `bloque()`, whose growing vector could
    // allocate inside the watched cycles.
    const auto mic =
        crearProc(microfono(), [&sala](const SistemaDeAudio::Marca&, const SistemaDeAudio::ListaDeBuffers& e,
                                       const SistemaDeAudio::Marca&, SistemaDeAudio::ListaDeBuffers&,
                                       const SistemaDeAudio::Marca&) { sala.canales = e.buffers[0].canales; });
    for (auto [aparato, proc] : {std::pair{ag, copia}, std::pair{audifonos(), directo}, std::pair{microfono(), mic}})
        ASSERT_EQ(sim->arrancar(aparato, proc), SistemaDeAudio::ok);
    // Two cycles run before the watch starts, so allocations made once at start-up are not
    // counted.
    sim->renderizar(2);
    {
        VigiaDeTiempoReal vigia;
        sim->renderizar(8);
        EXPECT_EQ(vigia.reservas(), 0u);
        EXPECT_EQ(vigia.candados(), 0u);
    }
    // 2 + 8 cycles, one call in each: the copy really ran while it was watched.
    EXPECT_EQ(sim->llamadasDe(copia), 10u);
    desmontar(ag, copia, ag, {global, porApp});
    desmontar(audifonos(), directo, 0, {});
    desmontar(microfono(), mic, 0, {});
}

TEST_F(Sonido, CuadrosPorCicloDentroDeSuRango) {
    const struct {
        std::uint32_t pedidos, esperados;
    } casos[] = {{128, 128}, {1000, 1000}, {8192, 8192}, {64, 128}, {10000, 8192}};
    std::uint32_t vistos = 0;
    const auto proc = crearProc(altavoces(), [&](const SistemaDeAudio::Marca&, const SistemaDeAudio::ListaDeBuffers&,
                                                 const SistemaDeAudio::Marca&, SistemaDeAudio::ListaDeBuffers& salida,
                                                 const SistemaDeAudio::Marca&) {
        // The frame count is worked out from the buffer itself, so the test sees what the
        // procedure is really given and not just what the property says.
        vistos = salida.buffers[0].bytes / 4 / salida.buffers[0].canales;
    });
    ASSERT_EQ(sim->arrancar(altavoces(), proc), SistemaDeAudio::ok);
    for (const auto& caso : casos) {
        sim->fijarCuadrosPorCiclo(caso.pedidos);
        sim->renderizar(1);
        EXPECT_EQ(vistos, caso.esperados) << caso.pedidos;
        std::uint32_t fsiz = 0;
        EXPECT_EQ(sim->leerValor(altavoces(), {codigo("fsiz")}, fsiz), SistemaDeAudio::ok);
        EXPECT_EQ(fsiz, caso.esperados);
    }
    const std::uint32_t propios = 256;
    EXPECT_EQ(sim->escribirValor(altavoces(), {codigo("fsiz")}, propios), SistemaDeAudio::ok);
    sim->renderizar(1);
    EXPECT_EQ(vistos, 256u);
    // Written as a property, a size out of range is refused with an error, not adjusted as
    // `fijarCuadrosPorCiclo` does.
    EXPECT_EQ(sim->escribirValor(altavoces(), {codigo("fsiz")}, std::uint32_t(100)), SistemaDeAudio::nope);
    desmontar(altavoces(), proc, 0, {});
}

TEST_F(Sonido, UnProcedimientoAtascadoNoSeLlama) {
    const Id tap = crearTap(Tap::globalExcluyendo({}));
    const Id ag = crearAgregado({tap});
    const auto proc = crearProc(ag, [](auto&&...) {});
    ASSERT_EQ(sim->arrancar(ag, proc), SistemaDeAudio::ok);
    sim->renderizar(3);
    EXPECT_EQ(sim->llamadasDe(proc), 3u);
    sim->atascar(ag, true);
    // Cycles go on while the device is stuck but the procedure is not called. Once freed, one
    // cycle adds one call, 3 to 4: the missed ones are not made up.
    sim->renderizar(3);
    EXPECT_EQ(sim->llamadasDe(proc), 3u);
    sim->atascar(ag, false);
    sim->renderizar(1);
    EXPECT_EQ(sim->llamadasDe(proc), 4u);
    desmontar(ag, proc, ag, {tap});
}

TEST_F(Sonido, ElRelojDeTiempoRealLlamaHastaQueSePara) {
    usarMundo(mundoCallado(), Sim::Reloj::tiempoReal);
    // Works as a flag: it turns 1 once a call has arrived on a thread other than the test's own.
    std::atomic<int> hilosDistintos{0};
    const auto principal = std::this_thread::get_id();
    std::optional<std::string> nombreDelHiloDeIO;
    const auto proc = crearProc(altavoces(), [&](auto&&...) {
        if (std::this_thread::get_id() == principal || hilosDistintos.load() == 1) return;
        std::array<char, 16> nombre{};
        pthread_getname_np(pthread_self(), nombre.data(), nombre.size());
        nombreDelHiloDeIO = std::string(nombre.data());
        // Stored after the name is written, and the atomic publishes it: once the test's thread
        // reads 1, the string is complete and no later call touches it.
        hilosDistintos = 1;
    });
    ASSERT_EQ(sim->arrancar(altavoces(), proc), SistemaDeAudio::ok);
    // Waits for a condition, up to about 10 s, so a busy machine makes the test slower rather than
    // red.
    for (int i = 0; i < 2000 && sim->llamadasDe(proc) < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(sim->llamadasDe(proc), 3u);
    EXPECT_EQ(hilosDistintos.load(), 1);
    // The IO thread carries the simulated device's name, not the name of the thread that started it.
    EXPECT_EQ(nombreDelHiloDeIO.value_or(""), Sim::Impl::kNombreDelHilo);
    ASSERT_EQ(sim->parar(altavoces(), proc), SistemaDeAudio::ok);
    // Read after `parar` has returned, so a call that was still finishing is already in the count.
    const auto tras = sim->llamadasDe(proc);
    // Proves that no call comes: a few cycles' time, as there is no event to wait for.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(sim->llamadasDe(proc), tras) << "not called after parar returned";
    EXPECT_EQ(sim->destruirProcedimiento(altavoces(), proc), SistemaDeAudio::ok);
}

TEST_F(Sonido, EnSilencioElRelojDespiertaPocasVecesYAlSonarCadaCiclo) {
    // Nothing plays: the device renders the silence it owes several cycles per wake-up (cycles of
    // one wake-up come microseconds apart). A process that starts playing ends that at once.
    usarMundo(mundoCallado(), Sim::Reloj::tiempoReal);
    const Id tap = crearTap(Tap::globalExcluyendo({}));
    const Id ag = crearAgregado({tap});
    constexpr int kCiclos = 96;
    std::array<std::uint64_t, 2 * kCiclos> horas{};
    // `tope` says how many cycles may be recorded. It goes from 96 to 192 at most, the size of
    // `horas`, so the index stays inside the array.
    std::atomic<int> vistos{0}, tope{kCiclos};
    const auto proc = crearProc(ag, [&](const SistemaDeAudio::Marca& ahora, auto&&...) {
        // This thread is the one writer of `vistos`, so a relaxed load is enough. The release
        // store comes after the time is written: whoever reads n can read the first n entries of
        // `horas`.
        const int i = vistos.load(std::memory_order_relaxed);
        if (i >= tope.load()) return;
        horas[static_cast<std::size_t>(i)] = ahora.reloj;
        vistos.store(i + 1, std::memory_order_release);
    });
    const auto esperarCiclos = [&](int n) {
        for (int i = 0; i < 4000 && vistos.load() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return vistos.load() >= n;
    };
    // Counts batches by the gaps between calls; it starts at 1 because the first cycle is itself a
    // wake-up. The limit lies between the microseconds inside a batch and a whole cycle of 512 /
    // 48000 ≈ 10.7 ms. Three batches of eight cycles have two long gaps and give 3.
    const auto despertares = [&](int desde, int hasta) {
        int n = 1;
        for (int i = desde + 1; i < hasta; ++i)
            if (horas[static_cast<std::size_t>(i)] - horas[static_cast<std::size_t>(i - 1)] > 5'000'000) ++n;
        return n;
    };
    ASSERT_EQ(sim->arrancar(ag, proc), SistemaDeAudio::ok);
    ASSERT_TRUE(esperarCiclos(kCiclos));
    // Late or not, one wake-up per cycle would give 96.
    EXPECT_LE(despertares(0, kCiclos), kCiclos / 8);

    sim->agregarProceso(procesoQueSuena(501, "org.ejemplo.tono", 1000, -20));
    // Raised after the process is added, so entries from 96 on belong to cycles rendered with it
    // present. Cycles in between are not recorded, which is why the count below starts inside the
    // second half.
    tope = 2 * kCiclos;
    ASSERT_TRUE(esperarCiclos(2 * kCiclos));
    // After the catch-up of the first wake-up (up to one batch), 64 cycles; batched they would
    // take at most 2.
    EXPECT_GT(despertares(kCiclos + 32, 2 * kCiclos), 64 / 4);
    desmontar(ag, proc, ag, {tap});
}

TEST_F(Sonido, UnMicrofonoQueVuelveAGrabarOyeLoQueSuenaAhora) {
    // The speakers play on while nobody records: a microphone opened again must hear what they
    // play now, not what they played when it last closed.
    usarMundo(mundoCallado(), Sim::Reloj::tiempoReal);
    const Id tono = sim->agregarProceso(procesoQueSuena(501, "org.ejemplo.tono", 1000, -20));
    Sim::Sala sala;
    sala.escucha = "zunar.sim.altavoces";
    sala.ganancia = 0;
    sala.corte = 24000;
    sala.ruido = -300;
    ASSERT_TRUE(sim->fijarSala("zunar.sim.microfono", sala));
    // Writes nothing and stays started across both recordings, apart from the microphone's own
    // starts and stops.
    const auto salida = crearProc(altavoces(), [](auto&&...) {});
    ASSERT_EQ(sim->arrancar(altavoces(), salida), SistemaDeAudio::ok);

    // Guards `oido` and `tope`, which the microphone's IO thread and the test's thread share.
    std::mutex m;
    std::vector<float> oido;
    std::size_t tope = 0;
    const auto mic = crearProc(microfono(), [&](const SistemaDeAudio::Marca&, const SistemaDeAudio::ListaDeBuffers& e,
                                                const SistemaDeAudio::Marca&, SistemaDeAudio::ListaDeBuffers&,
                                                const SistemaDeAudio::Marca&) {
        if (e.cuantos == 0) return;
        std::lock_guard<std::mutex> g(m);
        // Takes just what still fits: with a limit of 4800 and 4608 held, 192 samples of the next
        // 512. The inner min keeps the unsigned subtraction from wrapping when more is held than
        // the limit.
        const std::size_t cuantos = std::min<std::size_t>(e.buffers[0].bytes / 4, tope - std::min(tope, oido.size()));
        oido.insert(oido.end(), e.buffers[0].datos, e.buffers[0].datos + cuantos);
    });
    // Records the first `cuadros` samples after the microphone opens, because old sound would show
    // up right there. The lock is not held across `arrancar` or `parar`: the procedure takes it
    // too, and a `parar` that waits for the call would hang. If the wait runs out the result is
    // short, and the callers check its size.
    const auto grabar = [&](std::size_t cuadros) {
        {
            std::lock_guard<std::mutex> g(m);
            oido.clear();
            tope = cuadros;
        }
        EXPECT_EQ(sim->arrancar(microfono(), mic), SistemaDeAudio::ok);
        bool lleno = false;
        for (int i = 0; i < 4000 && !lleno; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::lock_guard<std::mutex> g(m);
            lleno = oido.size() >= tope;
        }
        EXPECT_EQ(sim->parar(microfono(), mic), SistemaDeAudio::ok);
        std::lock_guard<std::mutex> g(m);
        return oido;
    };
    // Measures rest in frames the speakers have rendered, not in elapsed time, so a slow machine
    // cannot cut it short.
    const auto esperarSalida = [&](std::uint64_t cuadros) {
        const std::uint64_t hasta = sim->cuadrosRenderizados(altavoces()) + cuadros;
        for (int i = 0; i < 4000 && sim->cuadrosRenderizados(altavoces()) < hasta; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return sim->cuadrosRenderizados(altavoces()) >= hasta;
    };
    // The speakers' thread may not have run yet on a busy machine: the room plays only what they played.
    ASSERT_TRUE(esperarSalida(ventana));
    const auto primera = grabar(ventana);
    ASSERT_EQ(primera.size(), ventana);
    // The tone's 0.1 at the speakers' volume of 0.62 arrives at about 0.027, well over this limit.
    EXPECT_GT(amplitudEn(primera, 1, 0, 1000, fs), 0.01);

    // Half a second of rest, then the speakers change tune and play it for half a second more.
    ASSERT_TRUE(esperarSalida(24000));
    ASSERT_TRUE(sim->fijarSenal(tono, {Sim::Senal::Cual::seno, 3000, -20, {}}));
    // Half a second of the new tune before recording, so that old sound in the capture could come
    // just from before the rest.
    ASSERT_TRUE(esperarSalida(24000));
    const auto segunda = grabar(ventana);
    ASSERT_EQ(segunda.size(), ventana);
    EXPECT_GT(amplitudEn(segunda, 1, 0, 3000, fs), 0.01) << "the tune playing now";
    EXPECT_LT(amplitudEn(segunda, 1, 0, 1000, fs), 0.001) << "not the one played before the rest";

    // `grabar` has already stopped it, so it is destroyed directly instead of through `desmontar`,
    // which would stop it again.
    EXPECT_EQ(sim->destruirProcedimiento(microfono(), mic), SistemaDeAudio::ok);
    desmontar(altavoces(), salida, 0, {});
}

TEST_F(Sonido, UnHiloNuevoNoRindeElAparatoJuntoAlQueAunTermina) {
    // Stopped and started again from inside its own procedure: the old IO thread is still in this
    // call while a new one takes over the device; the two must never render it at once.
    usarMundo(mundoCallado(), Sim::Reloj::tiempoReal);
    // `dentro` counts the calls in progress at a given moment, and `maximo` keeps the highest
    // count seen; two threads rendering together would make it 2.
    std::atomic<int> dentro{0}, maximo{0}, llamadas{0};
    std::atomic<bool> rearrancado{false};
    // Declared before its block because the block uses it to stop and restart itself.
    SistemaDeAudio::IdDeProcedimiento proc = 0;
    std::mutex m;
    std::condition_variable cv;
    proc = crearProc(altavoces(), [&](auto&&...) {
        const int ahora = ++dentro;
        maximo = std::max(maximo.load(), ahora);
        ++llamadas;
        // The exchange lets just the first call do the restart; the later ones pass straight
        // through.
        if (!rearrancado.exchange(true)) {
            // Called from within the procedure, `parar` cannot wait for the current call to end,
            // or it would wait for itself.
            sim->parar(altavoces(), proc);
            sim->arrancar(altavoces(), proc);
            // Stay in the old thread's last cycle until the new thread has had its chances.
            std::unique_lock<std::mutex> g(m);
            // `llamadas` is 1 here, and it can reach 4 during the wait only if the new thread gets
            // in alongside. So in a good run the wait lasts its full 300 ms, and an overlap ends
            // it early.
            cv.wait_for(g, std::chrono::milliseconds(300), [&] { return llamadas.load() >= 4; });
        }
        // Lowered after the wait, so the old call counts as inside for as long as it holds its
        // thread.
        --dentro;
        cv.notify_all();
    });
    ASSERT_EQ(sim->arrancar(altavoces(), proc), SistemaDeAudio::ok);
    // Six calls show that the new thread did take over; otherwise a maximum of 1 would prove
    // nothing.
    for (int i = 0; i < 2000 && sim->llamadasDe(proc) < 6; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(sim->llamadasDe(proc), 6u);
    EXPECT_EQ(maximo.load(), 1);
    ASSERT_EQ(sim->parar(altavoces(), proc), SistemaDeAudio::ok);
    EXPECT_EQ(sim->destruirProcedimiento(altavoces(), proc), SistemaDeAudio::ok);
}

TEST_F(Sonido, ElSumideroSeEscribeComoWav) {
    sim->agregarProceso(procesoQueSuena(501, "org.ejemplo.a", 1000, -20));
    sim->renderizar(10);
    const auto ruta = std::filesystem::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "altavoces.wav";
    std::string error;
    ASSERT_TRUE(sim->escribirWav(altavoces(), ruta, &error)) << error;
    SF_INFO info{};
    SNDFILE* f = sf_open(ruta.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, 48000);
    // 10 cycles of 512 frames: the file holds the whole run, not just a window of it.
    ASSERT_EQ(info.frames, 5120);
    std::vector<float> leido(static_cast<std::size_t>(info.frames) * 2);
    sf_readf_float(f, leido.data(), info.frames);
    sf_close(f);
    // Exact equality, so the file must store the samples as floats, with no rounding to integers.
    EXPECT_EQ(leido, sim->sumidero(altavoces(), 5120));
    // 999 is no device's id here, so writing must report failure.
    EXPECT_FALSE(sim->escribirWav(999, ruta, &error));
}

// Pink noise is a white row plus sixteen rows, row r held for 2^r samples, summed in that order.
// Drawn from any start and in any pieces, each sample is that sum, bit for bit.
TEST(SenalRosa, CadaMuestraEsLaSumaDeSusFilasEnCualquierTrozo) {
    Grafo::ProcesoR p;
    p.senal.cual = Sim::Senal::Cual::rosa;
    p.amplitud = 0.3;
    p.semilla = 0x5EED;
    // The reference, worked out anew for each sample. Row r reads its noise at m >> r, so it
    // changes every 2^r samples: for m = 5, rows 0, 1 and 2 read indices 5, 2 and 1, and the
    // higher rows read 0.
    const auto suma = [&](std::uint64_t m, std::uint64_t blanca, std::uint64_t filas) {
        // The sum is kept in float and in this order because float addition depends on order;
        // summing otherwise could change the last bit and break the exact comparison.
        float v = blancoEn(p.semilla + blanca, m);
        for (std::uint64_t fila = 0; fila < 16; ++fila) v += blancoEn(p.semilla + filas + fila, m >> fila);
        // √(3/17) brings the sum of 17 independent values uniform in ±1 back to an RMS of 1: 17 ·
        // (1/3) · (3/17). The gain is cast to float before multiplying, which also affects the
        // last bit.
        return static_cast<float>(p.amplitud * std::sqrt(3.0 / 17.0)) * v;
    };
    struct Caso {
        std::uint64_t desde;
        std::vector<std::uint32_t> trozos;
    };
    // The slowest row holds for 2^15 = 32768 samples, so 65536 is one of its boundaries, where the
    // faster rows change too. The last case crosses 2^40, which needs indices wider than 32 bits.
    const Caso casos[] = {
        {0, {1, 1, 1, 1, 1}},                  // one sample at a time from the first
        {0, {4096}},                           // one device cycle
        {1, {7, 13, 255, 1024}},               // odd starts: every row drawn where a piece starts
        {65533, {2, 1, 5}},                    // across the slowest row's change
        {12345, {65536 + 17}},                 // longer than the slowest row lasts
        {(std::uint64_t{1} << 40) - 5, {300}}  // far into a long run
    };
    for (const Caso& c : casos) {
        // Runs on through all the pieces of a case: each one starts where the one before ended, as
        // successive device cycles do.
        std::uint64_t m = c.desde;
        for (const std::uint32_t n : c.trozos) {
            std::vector<float> estereo(2 * static_cast<std::size_t>(n));
            generarSenal(p, m, fs, n, estereo.data());
            for (std::uint32_t k = 0; k < n; ++k, ++m) {
                // Left and right take different seed offsets, so the channels carry different
                // noise. ASSERT stops at the first difference instead of reporting thousands.
                ASSERT_EQ(estereo[2 * k], suma(m, 99, 1000)) << "desde " << c.desde << ", muestra " << m;
                ASSERT_EQ(estereo[2 * k + 1], suma(m, 199, 2000)) << "desde " << c.desde << ", muestra " << m;
            }
        }
    }
}

}  // namespace
}  // namespace zunar::pruebas
