// The microphone listener: a ring of channel 0 on the IO thread, band powers on the main thread.
#include "Nucleo/RuidoYEscucha/EscuchaDelMicrofono.h"

#include "Dominio/Banda.h"
#include "Nucleo/DSP/ConvolucionParticionada.h"
#include "Nucleo/Medicion/Medicion.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace zunar {

// The windowed FFT's buffers and plan, made once.
struct EscuchaDelMicrofono::Transformada {
    // trozo is the plan's input and espectro its output. The plan keeps both addresses, so the
    // buffers must live as long as it does.
    float* trozo = nullptr;
    fftwf_complex* espectro = nullptr;
    fftwf_plan plan = nullptr;
    std::vector<float> hann = std::vector<float>(kVentana);
    std::vector<float> magnitudes = std::vector<float>(kVentana / 2);

    Transformada() {
        trozo = fftwf_alloc_real(kVentana);
        espectro = fftwf_alloc_complex(kVentana / 2 + 1);
        {
            std::lock_guard<std::mutex> cerrojo(candadoDeFFTW());  // the planner is not thread-safe
            plan = fftwf_plan_dft_r2c_1d(kVentana, trozo, espectro, FFTW_ESTIMATE);
        }
        // A periodic Hann window: dividing by kVentana, not kVentana - 1, puts 0 at n = 0 and the
        // peak of 1 at n = 2048.
        for (int n = 0; n < kVentana; ++n)
            hann[static_cast<std::size_t>(n)] =
                static_cast<float>(0.5 * (1 - std::cos(2 * std::numbers::pi * n / kVentana)));
    }
    ~Transformada() {
        {
            // Destroying a plan touches the planner's shared state as well, so it takes the same
            // lock; fftwf_execute needs none.
            std::lock_guard<std::mutex> cerrojo(candadoDeFFTW());
            fftwf_destroy_plan(plan);
        }
        fftwf_free(espectro);
        fftwf_free(trozo);
    }
    Transformada(const Transformada&) = delete;
    Transformada& operator=(const Transformada&) = delete;
};

EscuchaDelMicrofono::EscuchaDelMicrofono()
    : memoria_(std::make_unique<std::atomic<float>[]>(kAnillo)), fft_(std::make_unique<Transformada>()) {
    for (int i = 0; i < kAnillo; ++i) memoria_[static_cast<std::size_t>(i)].store(0, std::memory_order_relaxed);
}

// The procedure goes first: it writes into the ring.
EscuchaDelMicrofono::~EscuchaDelMicrofono() { proc_.parar(); }

bool EscuchaDelMicrofono::arrancar(SistemaDeAudio::IdDeObjeto aparato) {
    proc_.parar();
    // The rate sets the bin width in binesDeBanda, so a zero, negative, NaN or infinite value is
    // replaced just as an unreadable one is.
    double muestreo = 0;
    if (SistemaDeAudio::compartido()->leerValor(
            aparato, {codigo("nsrt"), SistemaDeAudio::alcanceGlobal, SistemaDeAudio::elementoPrincipal}, muestreo) !=
            SistemaDeAudio::ok ||
        !(muestreo > 0) || !std::isfinite(muestreo))
        muestreo = 48000;
    muestreo_ = muestreo;
    reiniciarSumas();
    return proc_.arrancar(aparato, [this](const SistemaDeAudio::Marca&, const SistemaDeAudio::ListaDeBuffers& entrada,
                                          const SistemaDeAudio::Marca&, SistemaDeAudio::ListaDeBuffers&,
                                          const SistemaDeAudio::Marca&) { escuchar(entrada); });
}

void EscuchaDelMicrofono::escuchar(const SistemaDeAudio::ListaDeBuffers& entrada) noexcept {
    // Counted before the buffer check, so vueltas() shows that cycles arrive even when they carry
    // no samples.
    vueltas_.fetch_add(1, std::memory_order_relaxed);
    if (entrada.cuantos == 0 || entrada.buffers == nullptr || entrada.buffers[0].datos == nullptr) return;
    const SistemaDeAudio::Buffer& b = entrada.buffers[0];
    // Channel 0 only: the frequencies of a stereo microphone read as one stream would halve.
    const std::uint32_t paso = std::max<std::uint32_t>(1, b.canales);
    // Samples are 4-byte floats. For 512 stereo frames bytes is 4096, cuantas is 1024 and paso is
    // 2, so 512 samples enter the ring.
    const std::uint32_t cuantas = b.bytes / 4;
    float mayor = 0;
    std::uint32_t w = escritura_.load(std::memory_order_relaxed);
    for (std::uint32_t i = 0; i < cuantas; i += paso) {
        const float x = b.datos[i];
        memoria_[w].store(x, std::memory_order_relaxed);
        w = (w + 1) % kAnillo;
        mayor = std::max(mayor, std::fabs(x));
    }
    // Pairs with the acquire load in acumular: a reader that sees this index also sees the samples
    // stored before it.
    escritura_.store(w, std::memory_order_release);
    // A louder cycle lifts the peak at once; otherwise it falls gradually, so a silent cycle after
    // 0.5 leaves 0.4.
    pico_.store(std::max(mayor, pico_.load(std::memory_order_relaxed) * 0.8f), std::memory_order_relaxed);
}

EscuchaDelMicrofono::Bines EscuchaDelMicrofono::binesDeBanda(int j, double muestreo) {
    // At 48000 Hz a bin is 11.71875 Hz wide, so a centre of 1000 Hz would span bins 60 to 120,
    // about half an octave each side. Bin 0 (DC) is left out, and the top is held to 20 kHz and to
    // bin 2047. At a rate of 16000 Hz, a centre of 16000 Hz would start at bin 2896 and end at
    // 2047, an empty band.
    const double ancho = muestreo / kVentana;
    const double centro = Banda::frecuencias()[static_cast<std::size_t>(j)];
    return {std::max<long>(1, static_cast<long>(centro / 1.414 / ancho)),
            std::min<long>(kVentana / 2 - 1, static_cast<long>(std::min(centro * 1.414, 20000.0) / ancho))};
}

void EscuchaDelMicrofono::reiniciarSumas() {
    suma_.fill(0);
    cuantas_ = 0;
}

void EscuchaDelMicrofono::acumular() {
    Transformada& t = *fft_;
    const std::uint32_t w = escritura_.load(std::memory_order_acquire);
    double cuadrados = 0;
    // Reads oldest to newest, ending just before the write index: with w = 100 it takes slots
    // 12388 to 16383, then 0 to 99. The other 12288 slots are the IO thread's room to keep writing
    // without reaching this window, 256 ms at 48000 Hz.
    for (int n = 0; n < kVentana; ++n) {
        const float x = memoria_[(w + kAnillo - kVentana + static_cast<std::uint32_t>(n)) % kAnillo].load(
            std::memory_order_relaxed);
        t.trozo[n] = x;
        cuadrados += static_cast<double>(x) * x;
    }
    // Tested before the window is applied, on the raw samples. The negated form also drops a
    // window holding a NaN, which would otherwise stay in the sums until they are reset.
    if (!(cuadrados / kVentana > 1e-10)) return;
    for (int n = 0; n < kVentana; ++n) t.trozo[n] *= t.hann[static_cast<std::size_t>(n)];
    fftwf_execute(t.plan);
    // Twice the textbook magnitude, the scale every reading of these bands is given in.
    for (int k = 0; k < kVentana / 2; ++k)
        t.magnitudes[static_cast<std::size_t>(k)] = 2 * std::hypot(t.espectro[k][0], t.espectro[k][1]);
    for (std::size_t j = 0; j < kBandas; ++j) {
        const Bines b = binesDeBanda(static_cast<int>(j), muestreo_);
        double s = 0;
        for (long k = b.primero; k <= b.ultimo; ++k) {
            const double m = t.magnitudes[static_cast<std::size_t>(k)];
            s += m * m;
        }
        suma_[j] += s;
    }
    ++cuantas_;
}

std::vector<double> EscuchaDelMicrofono::bandas() const {
    if (cuantas_ < 1) return {};
    std::vector<double> dB(kBandas);
    // Mean power per counted window: a sum of 200 over 2 windows is 100, or 20 dB. The floor keeps
    // log10 away from zero and gives -120 dB for a band without bins.
    for (std::size_t j = 0; j < kBandas; ++j) dB[j] = 10 * std::log10(std::max(suma_[j] / cuantas_, 1e-12));
    return dB;
}

std::vector<double> EscuchaDelMicrofono::bandasNormalizadas() const {
    std::vector<double> dB = bandas();
    if (dB.empty()) return dB;
    // One offset is taken from all the bands, so the differences between them stay the same.
    const double referencia = Medicion::nivelDeReferencia(dB, {});
    for (double& v : dB) v -= referencia;
    return dB;
}

}  // namespace zunar
