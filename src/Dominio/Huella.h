#pragma once

#include <cstddef>

namespace zunar {

// Folds one more hash into a running one (the usual golden-ratio mix), for value hashes.
inline void mezclarEnHuella(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

}  // namespace zunar
