/*
 * Checks that UTF-8 validation and repair agree: valid text comes back unchanged, and repaired
 * text is valid.
 */
#include "Plataforma/Utf8.h"

#include <gtest/gtest.h>

using namespace zunar;

namespace {

TEST(Utf8, CadaSecuenciaInvalidaSeVuelveUnCaracterDeReemplazo) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    // The explicit length 3 keeps the embedded null, where a plain literal would end. The encoded
    // surrogate gives three replacements, one per byte, but a cut sequence gives one.
    const struct {
        const char* nombre;
        std::string entrada;
        std::string salida;
    } casos[] = {
        {"ASCII", "Mis curvas", "Mis curvas"},
        {"acentos", "Canción ñandú", "Canción ñandú"},
        {"fuera del plano básico", "Nota \xF0\x9D\x84\x9E", "Nota \xF0\x9D\x84\x9E"},
        {"nulo dentro", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"Latin-1", "m\xfasica", "m" + r + "sica"},
        {"secuencia cortada al final", "Caf\xc3", "Caf" + r},
        {"continuación suelta", "a\x80z", "a" + r + "z"},
        {"forma demasiado larga", "\xC0\xAF", r + r},
        {"sustituto codificado", "\xED\xA0\x80", r + r + r},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Validity is derived from the table: an input is valid exactly when repair leaves it as
        // it was.
        EXPECT_EQ(Utf8::valido(caso.entrada), caso.entrada == caso.salida);
        EXPECT_EQ(Utf8::reparado(caso.entrada), caso.salida);
        EXPECT_TRUE(Utf8::valido(Utf8::reparado(caso.entrada)));
    }
}

}  // namespace
