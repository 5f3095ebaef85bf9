#pragma once
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QWidget>

#include <optional>

namespace zunar {

// A small caption in spaced capitals; it keeps its ideal size.
class EqCap : public QWidget {
public:
    struct Campos {
        QString texto;
        Color color = Fichas::texto3;
        double tamano = 10;
        double interletra = 0.16;  // per point of size
        bool mayusculas = true;
    };

    explicit EqCap(Campos campos, QWidget* padre = nullptr);

    static LineaDeTexto modelo(const Campos& campos);
    QSize sizeHint() const override { return tamano_; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Campos campos_;
    // Measured once: a caption beside a live figure is painted again with it.
    LineaDeTexto linea_;
    QSize tamano_;
    std::optional<LineaDeTexto::Disposicion> disposicion_;
    QSize dispuestaEn_;
};

}  // namespace zunar
