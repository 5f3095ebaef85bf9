#pragma once
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/Halo.h"

#include <QWidget>

#include <optional>

namespace zunar {

// What a rounded surface paints: the fill, a 1 pt border inside the edge, and an optional glow.
struct Capas {
    Color fondo;
    Color borde;
    double radio = 0;
    std::optional<Halo::Sombra> resplandor;

    bool operator==(const Capas&) const = default;
};

// Fill and inner border of a rounded rectangle, in the appearance of `widget`'s window.
void pintarCapas(QPainter& p, const QRectF& marco, const Capas& capas, const QWidget* widget);

// A widget that paints its surface under whatever it holds. Its layers are asked for at each
// painting, so accent and appearance changes show at once.
class Superficie : public QWidget {
public:
    explicit Superficie(QWidget* padre = nullptr);

    virtual Capas capas() const = 0;
    const Halo& halo() const { return *halo_; }

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    // Called when the appearance or the accent changed, and once the subclass is built.
    virtual void refrescar();

private:
    Halo* halo_;
};

}  // namespace zunar
