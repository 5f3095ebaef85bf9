#pragma once
#include "Dominio/Icono.h"
#include "Pantallas/Comun/Ficha.h"

#include <QAbstractButton>

#include <functional>

namespace zunar {

// One row of the tools menu: the tool's icon and title, a dot while it runs or its panel is
// open, an accent wash while its panel is open and the control fill under the pointer.
class FilaDeHerramienta : public QAbstractButton {
public:
    static constexpr int kAlto = 32;

    struct Modelo {
        Ficha icono = Ficha::texto2;
        Ficha fondo = Ficha::claro;
        double opacidadDelFondo = 0;
        bool punto = false;
        bool operator==(const Modelo&) const = default;
    };
    static Modelo modelo(bool corriendo, bool abierta, bool encima);

    FilaDeHerramienta(Icono icono, const QString& titulo, bool corriendo, bool abierta, std::function<void()> accion,
                      QWidget* padre = nullptr);

    Icono icono() const { return icono_; }
    bool corriendo() const { return corriendo_; }
    bool abierta() const { return abierta_; }
    bool encima() const { return encima_; }
    Modelo modelo() const { return modelo(corriendo_, abierta_, encima_); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Icono icono_;
    bool corriendo_;
    bool abierta_;
    std::function<void()> accion_;
    bool encima_ = false;
};

}  // namespace zunar
