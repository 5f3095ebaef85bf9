#pragma once
#include "Dominio/Filtro.h"

namespace zunar::pruebas {

// A filter with a fresh id and the given settings, as the tests of every layer build them.
inline Filtro filtroDePrueba(Filtro::Tipo tipo, double hz, double dB, double q = 1.0, bool medido = false) {
    Filtro f;
    f.id = Uuid::aleatorio();
    f.tipo = tipo;
    f.hz = hz;
    f.dB = dB;
    f.q = q;
    f.medido = medido;
    return f;
}

}  // namespace zunar::pruebas
