// Offline probes of single DSP stages: the range compressor with the limiter ("--rango") and the
// K-weighting of the loudness meter ("--emparejar"), on synthetic signals, with no device.
#include "Herramientas/Sonda+Interno.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Dominio/Rango.h"
#include "Nucleo/DSP/MandosDelEcualizador.h"
#include "Nucleo/DSP/MotorDeFiltros.h"
#include "Nucleo/DSP/Sonoridad.h"

namespace zunar::Sonda {

namespace {

constexpr double kMuestreo = 48000;

// --- the range scene --------------------------------------------------------------------------

constexpr int kCuadrosDeEscena = 57600;  // 1.2 s
// Exactly half of the scene: 28,800 / 48,000 = 0.6 s. The measuring windows in `probarElRango` are
// written as plain numbers that rely on this split, so they have to change together.
constexpr int kInicioDelGolpe = 28800;
constexpr float kDialogo = 0.02f;  // -34 dBFS
constexpr float kGolpe = 0.631f;   // -4 dBFS

// Both channels, planar, 57,600 samples apart: a 440 Hz sine, quiet for 0.6 s, then loud.
std::vector<float> escena() {
    std::vector<float> datos(2 * kCuadrosDeEscena);
    for (int n = 0; n < kCuadrosDeEscena; ++n) {
        // The factor is 2π · 440, the angle covered in one second, and the division by the rate
        // turns it into the angle at sample n.
        const float angulo = static_cast<float>(n) * 2764.6013f / 48000.0f;
        // Only the amplitude changes at the jump. The angle runs on, so the loud part continues
        // the same sine without a break in phase.
        const float a = n < kInicioDelGolpe ? kDialogo : kGolpe;
        const float x = a * std::sin(angulo);
        datos[static_cast<std::size_t>(n)] = x;
        // The second channel begins one whole scene further on, which is the stride that `rematar`
        // is given later.
        datos[static_cast<std::size_t>(n) + kCuadrosDeEscena] = x;
    }
    return datos;
}

// Looks at the half-open range [desde, hasta). Indices below `kCuadrosDeEscena` belong to the
// first channel, which is enough because both carry the same signal. The floor of 1e-9 makes total
// silence read −180 dB instead of minus infinity.
double picoEnDB(const std::vector<float>& datos, int desde, int hasta) {
    float pico = 0;
    for (int i = desde; i < hasta; ++i) pico = std::max(pico, std::fabs(datos[static_cast<std::size_t>(i)]));
    return 20.0 * std::log10(std::max(static_cast<double>(pico), 0.000000001));
}

// --- loudness ---------------------------------------------------------------------------------

constexpr int kCuadrosDeTono = 288000;  // 6 s
// The tone does not divide evenly: 288,000 / 512 is 562.5, so the last block has 256 frames.
constexpr int kBloque = 512;

// The loudness of a steady tone carried by two channels, in LUFS, or nothing.
std::optional<float> medir(double frecuencia, float amplitud) {
    // A new meter for each tone, so that neither filter memory nor the running mean is carried
    // over from the previous one.
    Sonoridad sonoridad;
    sonoridad.preparar(kMuestreo);
    std::vector<float> tono(kCuadrosDeTono);
    for (int n = 0; n < kCuadrosDeTono; ++n) {
        const float angulo = static_cast<float>(frecuencia) * 6.2831855f * static_cast<float>(n) / 48000.0f;
        tono[static_cast<std::size_t>(n)] = amplitud * std::sin(angulo);
    }
    constexpr int canales = 2;
    for (int desde = 0; desde < kCuadrosDeTono; desde += kBloque) {
        const int n = std::min(kBloque, kCuadrosDeTono - desde);
        if (!sonoridad.listo) continue;
        double suma = 0;
        // Both channels are fed the same samples; `c` tells `ponderar` which channel the sample
        // belongs to.
        for (int c = 0; c < canales; ++c) {
            double cuadrados = 0;
            for (int i = 0; i < n; ++i) {
                const float y =
                    sonoridad.ponderar(tono[static_cast<std::size_t>(desde) + static_cast<std::size_t>(i)], c);
                cuadrados += static_cast<double>(y) * y;
            }
            // Channel means are added, not averaged, so two equal channels read about 3 dB above
            // one. `probarElEmparejado` allows for that with its + 3.0.
            suma += cuadrados / n;
        }
        // An exponential mean with a time constant of one second, weighted by block length: 512
        // frames give a step of about 0.0106, and the shorter last block gives less. Over the 6 s
        // of tone what remains of the starting gap is e^-6, about 0.25 %.
        const double paso = std::min(1.0, 1.0 - std::exp(-n / kMuestreo));
        sonoridad.mediaCuadratica += static_cast<float>(paso * (suma - sonoridad.mediaCuadratica));
    }
    // Written as a negation so that a NaN is rejected too, and not just zero, whose logarithm is
    // not finite.
    if (!(sonoridad.mediaCuadratica > 0)) return std::nullopt;
    // With an amplitude of 0.1 each channel has a mean square of 0.005 and the two add up to 0.01,
    // so a flat filter would read −20 − 0.691 = −20.7 LUFS.
    const float lectura = 10.0f * std::log10(sonoridad.mediaCuadratica) - 0.691f;
    if (lectura <= -70.0f) return std::nullopt;
    return lectura;
}

// `bajo` and `alto` bound the gain in dB that the K filter may show at this frequency, both ends
// included. The label states the level by hand, so it has to be kept in step with `amplitud`.
struct Tono {
    const char* rotulo;
    double frecuencia;
    float amplitud;
    float bajo;
    float alto;
};

// 1 kHz appears at two levels with the same limits, because the gain of the filter must not depend
// on how loud the tone is.
constexpr Tono tonos[] = {
    {"60 Hz a −20 dBFS", 60, 0.1f, -4.0f, -0.2f}, {"500 Hz a −20 dBFS", 500, 0.1f, -0.3f, 0.4f},
    {"1 kHz a −20 dBFS", 1000, 0.1f, 0.0f, 1.0f}, {"1 kHz a −30 dBFS", 1000, 0.0316f, 0.0f, 1.0f},
    {"6 kHz a −20 dBFS", 6000, 0.1f, 3.0f, 4.5f},
};

// `medido` is a loudness in LUFS written in as an example; no application is measured here.
struct App {
    const char* rotulo;
    float medido;
};

constexpr App apps[] = {{"Spotify", -13.8f}, {"Teams", -24.1f}, {"Firefox", -9.6f}, {"un susurro", -42.0f}};

constexpr float kReferencia = -18.0f;
// Limits the correction in both directions, in dB.
constexpr float kTope = 12.0f;

}  // namespace

// Runs the same scene through the stage once per mode and compares the peaks of the quiet and the
// loud part. A compressor at work shows up as a smaller distance between the two.
void probarElRango() {
    linea("RANGO DINÁMICO");
    // These two amplitudes repeat `kDialogo` and `kGolpe`, so a change to the scene has to be made
    // here as well. As they stand they give −34.0, −4.0 and a distance of 30.0 dB.
    const double dialogo = 20.0 * std::log10(0.02);
    const double golpe = 20.0 * std::log10(0.631);
    decir(formato("escena · diálogo %.1f dBFS · golpe %.1f dBFS · distancia %.1f dB", dialogo, golpe, golpe - dialogo));
    decir("");
    decir("  modo    diálogo     golpe   distancia   reducción");
    for (const Rango modo : rangos) {
        MandosDelEcualizador mandos;
        mandos.encendido = true;
        mandos.limitador = true;
        mandos.preamplificador = 1.0f;
        mandos.fijar(modo);
        // A new engine for each mode, so the gain reached at the end of one loud part does not
        // leak into the next row.
        MotorDeFiltros motor;
        motor.preparar(2, kMuestreo);
        std::vector<float> datos = escena();
        float reduccion = 0;
        for (int cuadro = 0; cuadro < kCuadrosDeEscena;) {
            const int n = std::min(512, kCuadrosDeEscena - cuadro);
            // Works in place on the planar data: the pointer moves with `cuadro` while the stride
            // stays at the full scene length, so the second channel is found at the same offset in
            // its own half.
            const auto remate = motor.rematar(mandos, 2, datos.data() + cuadro, kCuadrosDeEscena, n);
            // Keeps the deepest reduction of the whole scene, not the one of the last block.
            reduccion = std::max(reduccion, remate.reduccion);
            cuadro += n;
        }
        // The second half of each segment, once the stage has settled.
        const double dDialogo = picoEnDB(datos, 14400, 28800);
        const double dGolpe = picoEnDB(datos, 43200, 57600);
        decir(formato("  %-7s %7.1f dB %7.1f dB %8.1f dB %9.1f dB", crudo(modo).c_str(), dDialogo, dGolpe,
                      dGolpe - dDialogo, static_cast<double>(reduccion)));
    }
    decir("");
    decir("se busca: el diálogo NO baja (o sube) y la distancia se cierra.");
}

// The first part isolates the gain of the K filter by taking the known level of each tone out of
// its reading. The second works out corrections from fixed loudness figures and does not depend on
// the first.
void probarElEmparejado() {
    linea("SONORIDAD PAREJA");
    decir("  señal                 RMS      medido    filtro K   se busca");
    bool bien = true;
    for (const Tono& tono : tonos) {
        const auto lectura = medir(tono.frecuencia, tono.amplitud);
        // A tone that gives no reading counts as a failure of the whole test, but the remaining
        // tones are still tried.
        if (!lectura) {
            decir(std::string("  ") + tono.rotulo + ": sin medida");
            bien = false;
            continue;
        }
        // The RMS of a sine is its amplitude divided by √2, so 0.1 gives −23.0 dB.
        const float rms = 20.0f * std::log10(tono.amplitud / 1.4142135f);
        // The bracket is what a flat filter would read: RMS, plus 3 dB for the second channel,
        // minus the fixed offset used in `medir`. For an amplitude of 0.1 that is −20.7, so a
        // reading of −20.0 means the filter adds 0.7 dB.
        const float k = *lectura - (rms + 3.0f - 0.691f);
        const bool pasa = tono.bajo <= k && k <= tono.alto;
        if (!pasa) bien = false;
        decir("  " + ajustar(tono.rotulo, 20, false) +
              formato("%7.1f dB %8.1f LUFS %8.1f dB   ", static_cast<double>(rms), static_cast<double>(*lectura),
                      static_cast<double>(k)) +
              (pasa ? "✓" : "✖") +
              formato(" %.1f…%.1f", static_cast<double>(tono.bajo), static_cast<double>(tono.alto)));
    }
    decir("");
    decir(bien ? "  el filtro K responde como manda la norma: castiga los graves y realza la cabeza."
               : "  ✖ el filtro K NO responde como manda la norma.");
    decir("  eso es justo lo que un medidor de pico no ve: los tres tonos de −20 dBFS");
    decir("  tienen el MISMO pico y no se oyen igual.");
    decir("");

    linea("DE LO MEDIDO A LA GANANCIA");
    decir(formato("  referencia %d LUFS", static_cast<int>(kReferencia)));
    decir("  app         medido   corrección   queda en");
    for (const App& app : apps) {
        // For −13.8 the correction is −4.2 dB and the result lands on −18. For −42 it would be
        // +24, which is cut to +12 and leaves the result at −30.
        const float correccion = std::clamp(kReferencia - app.medido, -kTope, kTope);
        decir("  " + ajustar(app.rotulo, 12, false) +
              formato("%6.1f %10.1f dB %10.1f LUFS", static_cast<double>(app.medido), static_cast<double>(correccion),
                      static_cast<double>(app.medido + correccion)));
    }
    decir("");
    decir("  el susurro TOPA en +12: emparejar no es inventarse una app.");
}

}  // namespace zunar::Sonda
