#include "Nucleo/DSP/ArregloDeLaJunta.h"

#include <cmath>
#include <thread>

namespace zunar {

namespace {

// The cookbook's alpha is sin(w0)/(2q): these are the q of the given alpha denominators.
constexpr double kQ1414 = 0.707;     // sin/1.414
constexpr double kQBarro = 1.0;      // sin/2
constexpr double kQPresencia = 0.9;  // sin/1.8

}  // namespace

void ArregloDeLaJunta::preparar(double muestreo, Nivel nivel) {
    const double fs = muestreo > 0.0 ? muestreo : 48000.0;
    const bool aFondo = nivel == Nivel::aFondo;
    Diseno d;
    // Biquad places every frequency at most at 0.45 × the rate.
    d.pasoAltos.pasoAltos(90.0, kQ1414, fs);
    d.barro.pico(300.0, aFondo ? -4.0 : -3.0, kQBarro, fs);
    d.presencia.pico(3000.0, aFondo ? 6.0 : 4.5, kQPresencia, fs);
    d.sibilantes.pasoAltos(6000.0, kQ1414, fs);
    d.bandaBaja.pasoAltos(1500.0, kQ1414, fs);
    d.bandaAlta.pasoBajos(3500.0, kQ1414, fs);
    d.soloArriba.pasoAltos(4500.0, kQ1414, fs);
    d.ataque = static_cast<float>(std::exp(-1.0 / (fs * 0.004)));
    d.suelta = static_cast<float>(std::exp(-1.0 / (fs * (aFondo ? 0.18 : 0.14))));
    d.ataqueS = static_cast<float>(std::exp(-1.0 / (fs * 0.001)));
    d.sueltaS = static_cast<float>(std::exp(-1.0 / (fs * 0.06)));
    d.muestreo = muestreo;
    d.nivel = nivel;

    std::lock_guard<std::mutex> cerrojo(control_);
    pedido_ = d;
    // Take the slot back if the audio thread has not picked the previous design up yet; if
    // it is copying it right now, that copy is short.
    for (;;) {
        int estado = entrega_.load(std::memory_order_acquire);
        if (estado == libre) break;
        if (estado == lista && entrega_.compare_exchange_weak(estado, libre, std::memory_order_acq_rel)) break;
        std::this_thread::yield();
    }
    pendiente_ = d;
    entrega_.store(lista, std::memory_order_release);
    reduccionDB_.store(0.0f, std::memory_order_relaxed);
}

ArregloDeLaJunta::Diseno ArregloDeLaJunta::diseno() const {
    std::lock_guard<std::mutex> cerrojo(control_);
    return pedido_;
}

void ArregloDeLaJunta::tomar(const Diseno& d) noexcept {
    // Section states are kept so a new level does not click; states of another rate belong
    // to another engine build, and carrying them into the new coefficients can run away.
    const bool otraTasa = d.muestreo != activo_.muestreo;
    activo_ = d;
    for (Estado& e : estado_) {
        if (otraTasa) {
            for (Biquad* b :
                 {&e.pasoAltos, &e.barro, &e.presencia, &e.sibilantes, &e.bandaBaja, &e.bandaAlta, &e.soloArriba}) {
                b->reiniciar();
            }
        }
        e.pasoAltos.copiarCoeficientes(d.pasoAltos);
        e.barro.copiarCoeficientes(d.barro);
        e.presencia.copiarCoeficientes(d.presencia);
        e.sibilantes.copiarCoeficientes(d.sibilantes);
        e.bandaBaja.copiarCoeficientes(d.bandaBaja);
        e.bandaAlta.copiarCoeficientes(d.bandaAlta);
        e.soloArriba.copiarCoeficientes(d.soloArriba);
        e.envolvente = 0.0f;
        e.envolventeS = 0.0f;
        e.reduccion = 1.0f;
    }
    reduccionDB_.store(0.0f, std::memory_order_relaxed);
}

float ArregloDeLaJunta::procesar(float x, int canal) noexcept {
    if (entrega_.load(std::memory_order_relaxed) == lista) {
        int esperado = lista;
        if (entrega_.compare_exchange_strong(esperado, tomando, std::memory_order_acquire)) {
            tomar(pendiente_);
            entrega_.store(libre, std::memory_order_release);
        }
    }
    const Nivel nivel = activo_.nivel;
    if (nivel == Nivel::no) return x;
    const bool aFondo = nivel == Nivel::aFondo;
    Estado& e = estado_[canal == 0 ? 0 : 1];

    const float h = e.pasoAltos.procesar(x);
    const float m = e.barro.procesar(h);
    const float excitado =
        aFondo ? 0.35f * e.soloArriba.procesar(std::fabs(e.bandaAlta.procesar(e.bandaBaja.procesar(m)))) : 0.0f;
    const float v = e.presencia.procesar(m) + excitado;

    // De-esser: 4:1 on the sibilance band above 0.06.
    const float s = e.sibilantes.procesar(v);
    const float d = std::fabs(s);
    const float kS = e.envolventeS < d ? activo_.ataqueS : activo_.sueltaS;
    e.envolventeS = kS * e.envolventeS + (1.0f - kS) * d;
    const float g = e.envolventeS > 0.06f ? std::pow(e.envolventeS / 0.06f, -0.75f) : 1.0f;
    float y = (v - s) + g * s;

    // Compressor: 3.5:1 above 0.05.
    const float a = std::fabs(y);
    const float k = e.envolvente < a ? activo_.ataque : activo_.suelta;
    e.envolvente = k * e.envolvente + (1.0f - k) * a;
    const float L = e.envolvente > 0.05f ? std::pow(e.envolvente / 0.05f, -0.71428573f) : 1.0f;
    e.reduccion = L;
    if (canal == 0) {
        reduccionDB_.store(L < 0.999f ? -20.0f * std::log10(std::fmax(L, 0.001f)) : 0.0f, std::memory_order_relaxed);
    }

    y *= L * (aFondo ? 2.2f : 1.8f);

    // Soft clip above 0.9; the ceiling is 1.0.
    const float magnitud = std::fabs(y);
    if (magnitud > 0.9f) y = std::copysign(0.9f + 0.1f * std::tanh(6.0f * (magnitud - 0.9f)), y);
    return y;
}

}  // namespace zunar
