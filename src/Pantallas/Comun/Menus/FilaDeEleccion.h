#pragma once
#include "Dominio/Icono.h"

#include <QAbstractButton>
#include <QString>

#include <functional>
#include <optional>

namespace zunar {

// One row of a small pick-one menu (the outputs card's output B, the recorder's format): a check
// while it is the chosen one, an optional icon, its name over a dimmer detail; the control fill
// while the pointer is over it. A click calls `elegir`.
class FilaDeEleccion : public QAbstractButton {
public:
    static constexpr int kAlto = 38;

    struct Campos {
        QString nombre;
        QString detalle;
        std::optional<Icono> icono;
        bool elegida = false;
        // Cut a name too long in the middle (both ends of a device name tell devices apart).
        bool cortarAlMedio = false;
    };

    FilaDeEleccion(Campos campos, std::function<void()> elegir, QWidget* padre = nullptr);

    const Campos& campos() const { return campos_; }
    bool encima() const { return encima_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Campos campos_;
    bool encima_ = false;
};

}  // namespace zunar
