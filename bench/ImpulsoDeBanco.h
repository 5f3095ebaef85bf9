#pragma once
// The stereo impulse files the convolution benchmarks load.
#include <sndfile.h>

#include <cstddef>
#include <filesystem>
#include <vector>

namespace zunar::banco {

// Writes a 32-bit float stereo WAV with one response per channel (same length).
inline void escribirImpulso(const std::filesystem::path& ruta, const std::vector<float>& izquierda,
                            const std::vector<float>& derecha, int muestreo) {
    std::vector<float> datos(izquierda.size() * 2);
    for (std::size_t i = 0; i < izquierda.size(); ++i) {
        datos[2 * i] = izquierda[i];
        datos[2 * i + 1] = derecha[i];
    }
    SF_INFO info{};
    info.samplerate = muestreo;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(ruta.c_str(), SFM_WRITE, &info);
    if (f == nullptr) return;
    sf_writef_float(f, datos.data(), static_cast<sf_count_t>(izquierda.size()));
    sf_close(f);
}

}  // namespace zunar::banco
