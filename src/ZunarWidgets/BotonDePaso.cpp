/*
 * Works out the target level once, when the button is built, and stores it in the click action
 * handed to BotonPlano, so further clicks ask for that same level. Painting draws the shared face
 * with a plus or minus glyph on top.
 */
#include "ZunarWidgets/BotonDePaso.h"

#include <QPainter>

#include <algorithm>

#include "ZunarWidgets/Glifo.h"
#include "ZunarWidgets/Idioma.h"
#include "ZunarWidgets/Intentos.h"
#include "ZunarWidgets/W.h"

namespace zunar {

// A level of 0.95 going up gives 1.0, not 1.05.
double BotonDePaso::destino(double nivel, bool subir) { return std::clamp(nivel + (subir ? 0.1 : -0.1), 0.0, 1.0); }

BotonDePaso::BotonDePaso(const std::string& clave, double nivel, bool subir, bool activo, QWidget* padre)
    : BotonPlano([clave, nivel, subir] { PonerVolumen{clave, destino(nivel, subir)}.perform(); }, activo, padre),
      subir_(subir) {
    // This sets the minimum size too, which BotonPlano returns as its size hint.
    setFixedSize(22, 22);
    setObjectName(subir ? QStringLiteral("subir") : QStringLiteral("bajar"));
    setAccessibleName(Idioma::texto(subir ? QT_TRANSLATE_NOOP("ZunarWidgets", "Subir")
                                          : QT_TRANSLATE_NOOP("ZunarWidgets", "Bajar")));
}

void BotonDePaso::paintEvent(QPaintEvent* /*evento*/) {
    QPainter p(this);
    p.setOpacity(isEnabled() ? 1.0 : 0.45);
    pintarCara(p, QRectF(rect()), 7, W::control(), W::filete());
    dibujarGlifo(p, subir_ ? Glifo::mas : Glifo::menos, QRectF(rect()), 9, isEnabled() ? W::texto2() : W::texto3(),
                 true);
}

}  // namespace zunar
