/*
 * Turns stored colours into QColor values for one appearance and blends resolved ones. The widget
 * overload looks up the appearance and hands it to the other, where a provider, if set, wins over
 * the fixed pair of values.
 */
#include "SistemaDeDiseno/Color.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"

#include <algorithm>

namespace zunar {

QColor colorRGB(std::uint32_t rgb, double opacidad) {
    QColor c(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
    c.setAlphaF(static_cast<float>(std::clamp(opacidad, 0.0, 1.0)));
    return c;
}

QColor Color::en(Aspecto aspecto) const {
    if (proveedor_ != nullptr) {
        QColor c = proveedor_(aspecto);
        // The stored opacities play no part in a provider's answer, so the factor gathered by
        // conOpacidad is applied to its alpha here.
        c.setAlphaF(static_cast<float>(std::clamp(c.alphaF() * factor_, 0.0, 1.0)));
        return c;
    }
    return aspecto == Aspecto::oscuro ? colorRGB(oscuro_, opacidadOscuro_) : colorRGB(claro_, opacidadClaro_);
}

QColor Color::en(const QWidget* widget) const { return en(AspectoDeVentana::de(widget)); }

QColor mezclar(const QColor& desde, const QColor& hasta, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    // Mixed premultiplied, so fading from a transparent colour does not pass through its hue.
    const float a = m(desde.alphaF(), hasta.alphaF());
    // With no alpha left, the division below would be by zero.
    if (a <= 0) return QColor(0, 0, 0, 0);
    // Halfway from transparent red to opaque blue, alpha is 0.5, red is 0 and blue is 0.5 / 0.5 =
    // 1: pure blue at half strength.
    auto canal = [&](float x, float y) { return m(x * desde.alphaF(), y * hasta.alphaF()) / a; };
    QColor c;
    c.setRgbF(canal(desde.redF(), hasta.redF()), canal(desde.greenF(), hasta.greenF()),
              canal(desde.blueF(), hasta.blueF()), a);
    return c;
}

}  // namespace zunar
