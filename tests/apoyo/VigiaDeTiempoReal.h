#pragma once
#include <cstddef>

namespace zunar::pruebas {

// Counts heap allocations, frees and mutex locks made on the constructing thread while it
// lives. Real-time code is run inside one and must leave the counts at zero.
class VigiaDeTiempoReal {
public:
    VigiaDeTiempoReal();
    ~VigiaDeTiempoReal();
    VigiaDeTiempoReal(const VigiaDeTiempoReal&) = delete;
    VigiaDeTiempoReal& operator=(const VigiaDeTiempoReal&) = delete;

    std::size_t reservas() const;  // operator new, malloc, calloc, realloc, posix_memalign, free …
    std::size_t candados() const;  // pthread mutex locks (std::mutex included)
    std::size_t liberaciones() const;  // operator delete calls
};

}  // namespace zunar::pruebas
