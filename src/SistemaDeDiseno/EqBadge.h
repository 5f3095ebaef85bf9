#pragma once
#include "Negocio/Insignia.h"
#include "SistemaDeDiseno/Superficie.h"
#include "SistemaDeDiseno/Texto.h"

namespace zunar {

// A small badge in spaced capitals of the figure face; it keeps its ideal size.
class EqBadge : public Superficie {
public:
    using Tono = Insignia::Tono;

    struct Modelo {
        LineaDeTexto linea;
        Capas capas;
        double relleno = 0;
        double alto = 0;
        QSize tamano() const;
    };

    EqBadge(QString texto, Tono tono, QWidget* padre = nullptr);

    static Modelo modelo(const QString& texto, Tono tono);
    Capas capas() const override { return modelo(texto_, tono_).capas; }
    QSize sizeHint() const override { return modelo(texto_, tono_).tamano(); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString texto_;
    Tono tono_;
};

}  // namespace zunar
