#pragma once
#include "Dominio/Icono.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

namespace zunar {

// One line of the volume tab's text, read anew at each painting and cut with an ellipsis when it
// does not fit (or wrapped on up to `lineas` lines).
class RotuloDeVolumen : public QWidget {
public:
    RotuloDeVolumen(std::function<LineaDeTexto()> linea, Qt::Alignment alineacion, QWidget* padre = nullptr,
                    int lineas = 1);
    QString texto() const { return linea_().texto; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Reads the line again; lays out and paints again only what changed.
    void refrescar();
    // Every label under `raiz` read again.
    static void refrescarTodos(QWidget* raiz);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::function<LineaDeTexto()> linea_;
    Qt::Alignment alineacion_;
    int lineas_;
    std::optional<LineaDeTexto> vista_;  // as last read
};

// Lays out `contenedor` as one row with a hairline along its bottom edge (or its top): the row
// is returned for the caller to fill.
QHBoxLayout* filaConFilete(QWidget* contenedor, QMargins margenes, int hueco, bool fileteArriba = false);

// A strip's 36 × 36 tile: an icon on a rounded square, in the accent (an output) or plain (the
// system channel).
class TejaDeVolumen : public QWidget {
public:
    TejaDeVolumen(std::function<Icono()> icono, bool acentuada, QWidget* padre = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::function<Icono()> icono_;
    bool acentuada_;
};

}  // namespace zunar
