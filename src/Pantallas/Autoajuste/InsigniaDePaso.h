#pragma once
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/Halo.h"

#include <QWidget>

namespace zunar {

// The numbered 16 × 16 badge of a wizard step or a microphone position: accent and glowing when
// active, solid text colour when done, a bordered control square otherwise.
class InsigniaDePaso : public QWidget {
public:
    struct Modelo {
        Color relleno;
        Color cifra;
        bool borde = false;  // the 1 pt inner border in filete
        bool brillo = false;  // the accent glow
    };
    static constexpr int lado = 16;

    InsigniaDePaso(int numero, bool activo, bool hecho, QWidget* padre = nullptr);
    static Modelo modelo(bool activo, bool hecho);
    QSize sizeHint() const override { return {lado, lado}; }
    int numero() const { return numero_; }
    bool activo() const { return activo_; }
    bool hecho() const { return hecho_; }
    const Halo& halo() const { return *halo_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int numero_;
    bool activo_;
    bool hecho_;
    Halo* halo_;
};

}  // namespace zunar
