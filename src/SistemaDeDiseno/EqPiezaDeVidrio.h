#pragma once
#include "SistemaDeDiseno/Color.h"

#include <QPainterPath>
#include <QWidget>

#include <optional>
#include <vector>

namespace zunar {

// Materials a glass piece may ask for. Nothing behind a window is blurred on Linux, so every
// material paints the same solid base; the choice is kept for the views that name one.
enum class Material { underWindowBackground, hudWindow, fullScreenUI, popover, menu, windowBackground };
enum class Mezcla { dentroDeLaVentana, detrasDeLaVentana };

// The shape a glass piece is drawn in and clipped to.
struct Figura {
    enum class Tipo { rectanguloRedondeado, circulo };
    Tipo tipo = Tipo::rectanguloRedondeado;
    double radio = 0;

    static Figura redondeada(double radio) { return {Tipo::rectanguloRedondeado, radio}; }
    static Figura circulo() { return {Tipo::circulo, 0}; }
    QPainterPath en(const QRectF& marco) const;
    bool operator==(const Figura&) const = default;
};

// The glass face every control is drawn with: the imitation's five layers (base, tint, sheen,
// reflected light, edge), composited as one group.
class EqPiezaDeVidrio : public QWidget {
public:
    struct Campos {
        Figura figura = {};
        Material material = Material::hudWindow;
        double brillo = 0;
        std::optional<Color> tinte = std::nullopt;  // none: no tint
        double rebote = 0;                          // 0 or less: no reflected light
        bool claro = false;
    };
    // A white gradient stop: where (0 top, 1 bottom) and at what opacity.
    struct Parada {
        double donde;
        double opacidad;
        bool operator==(const Parada&) const = default;
    };
    struct Capas {
        Color base;
        std::optional<Color> tinte;
        std::vector<Parada> brillo;
        std::vector<Parada> rebote;  // empty: the layer is left out
        std::vector<Parada> borde;   // evenly spaced, top to bottom
    };

    explicit EqPiezaDeVidrio(Campos campos, QWidget* padre = nullptr);
    void fijar(Campos campos);

    static Capas modelo(const Campos& campos);
    // Paints the piece in `marco`, resolved in the appearance of `widget`'s window.
    static void pintar(QPainter& p, const QRectF& marco, const Campos& campos, const QWidget* widget);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Campos campos_;
};

// The view behind the imitation: its material follows the appearance (light: fullScreenUI,
// dark: the one asked for).
class VidrioSegunTema {
public:
    Material pedido = Material::underWindowBackground;
    Material acomodar(Apariencia::Aspecto aspecto) const {
        return aspecto == Apariencia::Aspecto::claro ? Material::fullScreenUI : pedido;
    }
};

// The base layer as a widget: the solid imitation colour, whatever the material.
class EqVidrio : public QWidget {
public:
    EqVidrio(Material material, Mezcla mezcla, QWidget* padre = nullptr);
    void fijar(Material material, Mezcla mezcla);
    // The material shown now, from the window's appearance.
    Material materialMostrado() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    VidrioSegunTema vista_;
    Mezcla mezcla_;
};

// Puts the solid window colour behind a view (the sheets' backdrop); the material changes nothing.
void vidrio(QWidget* widget, Material material);

}  // namespace zunar
