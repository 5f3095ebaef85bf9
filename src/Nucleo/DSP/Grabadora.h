#pragma once

namespace zunar {

// The recorder as the engine's IO cycle sees it. Its owner lends it to the main engine, and the
// cycle hands it the final output planes once per cycle, on the audio thread.
//
// tragar: `plano0` is plane 0; the other planes follow it `salto` samples apart; `canales`
// planes of `n` frames. It copies what it keeps (plane 0 and plane 1 as stereo pairs, plane 0
// twice for one channel) and must return at once: no allocation, no lock but short spin locks,
// the planes left as they are.
class Grabadora {
public:
    virtual ~Grabadora() = default;
    virtual void tragar(const float* plano0, int canales, int salto, int n) noexcept = 0;
};

}  // namespace zunar
