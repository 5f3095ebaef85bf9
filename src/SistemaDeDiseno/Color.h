#pragma once
#include "Negocio/Apariencia.h"

#include <QColor>

#include <cstdint>

class QWidget;

namespace zunar {

using Aspecto = Apariencia::Aspecto;

// A colour of the interface: one value and opacity per appearance, resolved each time it is
// painted from the appearance of the window it is painted in. A few colours decide at paint time
// through a provider instead (the ink on the accent follows the accent of that moment).
class Color {
public:
    using Proveedor = QColor (*)(Aspecto);

    constexpr Color() = default;
    constexpr Color(std::uint32_t oscuro, double opacidadOscuro, std::uint32_t claro, double opacidadClaro)
        : oscuro_(oscuro), claro_(claro), opacidadOscuro_(opacidadOscuro), opacidadClaro_(opacidadClaro) {}
    // The same sRGB value in both appearances.
    static constexpr Color fijo(std::uint32_t rgb, double opacidad = 1.0) { return {rgb, opacidad, rgb, opacidad}; }
    static constexpr Color dinamico(Proveedor proveedor) {
        Color c;
        c.proveedor_ = proveedor;
        return c;
    }

    // The same colour with both opacities multiplied by `factor`.
    constexpr Color conOpacidad(double factor) const {
        Color c = *this;
        c.opacidadOscuro_ *= factor;
        c.opacidadClaro_ *= factor;
        c.factor_ *= factor;
        return c;
    }

    QColor en(Aspecto aspecto) const;
    // Resolved in the appearance of the widget's window.
    QColor en(const QWidget* widget) const;

    constexpr std::uint32_t oscuro() const { return oscuro_; }
    constexpr std::uint32_t claro() const { return claro_; }
    constexpr double opacidadOscuro() const { return opacidadOscuro_; }
    constexpr double opacidadClaro() const { return opacidadClaro_; }
    constexpr bool esDinamico() const { return proveedor_ != nullptr; }

    bool operator==(const Color&) const = default;

private:
    std::uint32_t oscuro_ = 0;
    std::uint32_t claro_ = 0;
    double opacidadOscuro_ = 0;
    double opacidadClaro_ = 0;
    double factor_ = 1.0;  // applies to a provider's answer
    Proveedor proveedor_ = nullptr;
};

// sRGB from 0xRRGGBB and an opacity.
QColor colorRGB(std::uint32_t rgb, double opacidad = 1.0);
// The straight mix of two resolved colours: 0 gives `desde`, 1 gives `hasta`.
QColor mezclar(const QColor& desde, const QColor& hasta, double t);

}  // namespace zunar
