#pragma once
#include "SistemaDeDiseno/Color.h"

namespace zunar {

// The colour tokens a screen model names, as plain values a test can compare; the widget
// resolves them through the design system when it paints.
enum class Ficha {
    claro,  // nothing painted
    texto,
    texto2,
    texto3,
    acento,
    acentoTenue,
    acentoLinea,
    ambar,
    ambarTenue,
    control,
    control2,
    inset,
    insetSolido,
    filete,
    filete2,
    ventanaSolida,
    ventanaBorde,
};

Color colorDe(Ficha ficha);

}  // namespace zunar
