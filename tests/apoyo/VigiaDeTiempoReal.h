#pragma once
#include <cstddef>

namespace zunar::pruebas {

// Counts heap allocations and mutex locks made on the constructing thread while it lives.
// Real-time code is run inside one and must leave both counts at zero.
class VigiaDeTiempoReal {
public:
    VigiaDeTiempoReal();
    ~VigiaDeTiempoReal();
    VigiaDeTiempoReal(const VigiaDeTiempoReal&) = delete;
    VigiaDeTiempoReal& operator=(const VigiaDeTiempoReal&) = delete;

    std::size_t reservas() const;  // operator new, malloc, calloc, realloc, posix_memalign, free …
    std::size_t candados() const;  // pthread mutex locks (std::mutex included)
};

}  // namespace zunar::pruebas
