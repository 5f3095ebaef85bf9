#pragma once
#include "SistemaDeDiseno/Halo.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QWidget>

#include <optional>

namespace zunar {

// A 6 pt status light with a glow in its colour (none when off); a change of tone cross-fades.
class EqLed : public QWidget {
public:
    enum class Tono { acento, apagado, ambar };

    struct Modelo {
        Color color;
        std::optional<Halo::Sombra> resplandor;
    };

    explicit EqLed(Tono tono, QWidget* padre = nullptr);

    static Modelo modelo(Tono tono);
    static constexpr int lado = 6;

    void fijarTono(Tono tono);
    Tono tono() const { return tono_; }
    QSize sizeHint() const override { return {lado, lado}; }
    const Halo& halo() const { return *halo_; }

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void seguirAlHalo();

    Tono tono_;
    Tono anterior_;
    Transicion mezcla_;
    Halo* halo_;
};

}  // namespace zunar
