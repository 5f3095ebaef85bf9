#pragma once
#include <string>
#include <string_view>

namespace zunar {

// Text from outside (file names, desktop entries, damaged files) may hold any bytes; the settings
// file and the screens only take UTF-8.
class Utf8 {
public:
    static bool valido(std::string_view bytes);
    // The bytes as UTF-8: each invalid sequence becomes U+FFFD. Valid text comes back unchanged.
    static std::string reparado(std::string bytes);
    // Lower-cased, keeping only letters and numbers (and the marks on them): the loose
    // comparison of names.
    static std::string normalizado(std::string_view texto);
};

}  // namespace zunar
