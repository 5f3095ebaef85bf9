#pragma once

#include <cstdio>
#include <string>

namespace zunar {

// A number as printf's format puts it, for labels (one number per format).
inline std::string conFormato(const char* formato, double x) {
    char texto[64];
    std::snprintf(texto, sizeof texto, formato, x);
    return texto;
}

}  // namespace zunar
