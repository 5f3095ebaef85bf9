#pragma once

namespace zunar {

// The loudness meter as the engine's IO cycle sees it. Its owner lends it to the main engine, and
// the cycle hands it the final output planes once per cycle, after the recorder, on the audio
// thread.
//
// tragar: `plano0` is plane 0; the other planes follow it `salto` samples apart; `canales`
// planes of `n` frames. It measures without allocating, without any lock but short spin locks,
// and leaves the planes as they are.
class MedidorDeSonoridad {
public:
    virtual ~MedidorDeSonoridad() = default;
    virtual void tragar(const float* plano0, int canales, int salto, int n) noexcept = 0;
};

}  // namespace zunar
