/*
 * Gathers an output device's sample rate and three frame counts into one result, stopping at the
 * first read that fails so that no partly filled figures get out.
 */
#include "Nucleo/DSP/RetardoDeSalida.h"

namespace zunar {

std::optional<RetardoDeSalida::Medida> RetardoDeSalida::de(SistemaDeAudio::IdDeObjeto aparato) {
    if (aparato == SistemaDeAudio::objetoDesconocido) return std::nullopt;
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;

    // Written as a negated comparison so that NaN is refused too; milisegundos later divides by
    // this rate.
    double muestreo = 0.0;
    const SistemaDeAudio::Direccion tasa{codigo("nsrt"), SistemaDeAudio::alcanceGlobal,
                                         SistemaDeAudio::elementoPrincipal};
    if (sistema.leerValor(aparato, tasa, muestreo) != SistemaDeAudio::ok || !(muestreo > 0.0)) return std::nullopt;

    // The counts are read as 32-bit values and widened here, ready for the 64-bit sum.
    auto deSalida = [&](std::uint32_t selector, std::int64_t& valor) {
        std::uint32_t v = 0;
        const SistemaDeAudio::Direccion d{selector, SistemaDeAudio::alcanceSalida, SistemaDeAudio::elementoPrincipal};
        if (sistema.leerValor(aparato, d, v) != SistemaDeAudio::ok) return false;
        valor = v;
        return true;
    };
    Medida m;
    m.muestreo = muestreo;
    if (!deSalida(codigo("ltnc"), m.latencia) || !deSalida(codigo("saft"), m.seguridad) ||
        !deSalida(codigo("fsiz"), m.buffer)) {
        return std::nullopt;
    }
    return m;
}

}  // namespace zunar
