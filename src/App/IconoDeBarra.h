#pragma once
#include <QColor>
#include <QImage>

#include <string>
#include <vector>

namespace zunar {

class ZunarFacade;

// The status item's picture: the brand mark, the current profile's initial or a miniature of the
// current curve, as the settings choose, and a dimmed mark while the equalizer is off. It is a
// black mask (the status item tints it); 16 × 16 points drawn at scale 2. A one-entry cache keyed
// by a text naming everything visible hands back the very same image while nothing visible changed.
// Main thread only.
class IconoDeBarra {
public:
    static constexpr int kLado = 16;
    static constexpr double kEscala = 2.0;
    static constexpr double kOpacidadApagado = 0.45;

    static QImage imagen(const ZunarFacade& facade);
    // The cache key of the facade's current state.
    static std::string llave(const ZunarFacade& facade);
    // The key of the curve style: "curva:" and each gain × 2 rounded half away from zero.
    static std::string llaveDeCurva(const std::vector<double>& ganancias);
    // The profile name shown: the profile's own while the curve and range are its own, else
    // "Personalizado".
    static std::string nombreVisible(const ZunarFacade& facade);
    // The mask in `tinta` with an edge in the opposite tone around it, so that the mark reads on a
    // dark panel and on a light one alike; same size and scale as the mask.
    static QImage tenida(const QImage& mascara, const QColor& tinta);
    static constexpr int kBorde = 2;  // device pixels

private:
    static QImage dibujar(const std::string& llave, const ZunarFacade& facade);
};

}  // namespace zunar
