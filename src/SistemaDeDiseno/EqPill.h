#pragma once
#include "SistemaDeDiseno/Superficie.h"

#include <QFont>

#include <vector>

namespace zunar {

// A rounded status pill holding a row of small pieces (texts, icons, a light); it keeps its
// ideal size. Its pieces take its font and its foreground as their text colour.
class EqPill : public Superficie {
public:
    enum class Tono { neutro, acento, ambar };
    enum class Talla { m, s };

    struct Modelo {
        Color color;
        Color fondo;
        Color borde;
        QFont fuente;
        double espacio;
        double relleno;
        double alto;
        double radio;
    };

    EqPill(Tono tono, Talla talla, const std::vector<QWidget*>& contenido, QWidget* padre = nullptr);

    static Modelo modelo(Tono tono, Talla talla);
    Capas capas() const override;

protected:
    void refrescar() override;

private:
    Tono tono_;
    Talla talla_;
};

}  // namespace zunar
