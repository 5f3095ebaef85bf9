#pragma once
#include "SistemaDeDiseno/Texto.h"

#include <QWidget>

#include <optional>

namespace zunar {

// A title with an optional detail line below it, each on one line, aligned leading.
class EqKV : public QWidget {
public:
    struct Modelo {
        LineaDeTexto titulo;
        std::optional<LineaDeTexto> detalle;
        double espacio = 0;
        QSize tamano() const;
    };

    EqKV(const QString& titulo, const std::optional<QString>& detalle, Color tonoTitulo, double tamanoTitulo,
         QWidget* padre = nullptr);

    static Modelo modelo(const QString& titulo, const std::optional<QString>& detalle, const Color& tonoTitulo,
                         double tamanoTitulo);
    QSize sizeHint() const override { return modelo_.tamano(); }
    QSize minimumSizeHint() const override { return {0, modelo_.tamano().height()}; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Modelo modelo_;
};

}  // namespace zunar
