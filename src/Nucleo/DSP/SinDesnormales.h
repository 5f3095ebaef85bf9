#pragma once

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace zunar {

// Decaying filter states, envelopes and convolution tails end up as denormals after a while of
// silence, which the x86 vector units handle a hundred times slower. Flushed to zero (and read
// as zero) while one lives, and restored afterwards. Audio thread: allocates and locks nothing.
class SinDesnormales {
public:
#if defined(__SSE__) || defined(__x86_64__)
    SinDesnormales() noexcept : antes_(_mm_getcsr()) { _mm_setcsr(antes_ | 0x8040u); }
    ~SinDesnormales() { _mm_setcsr(antes_); }

private:
    unsigned antes_;
#else
    SinDesnormales() noexcept {}
#endif
public:
    SinDesnormales(const SinDesnormales&) = delete;
    SinDesnormales& operator=(const SinDesnormales&) = delete;
};

}  // namespace zunar
