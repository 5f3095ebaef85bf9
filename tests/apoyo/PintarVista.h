#pragma once
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QWidget>

namespace zunar::pruebas {

// The widget painted on a transparent image with `tinta` as its foreground colour.
inline QImage pintarVista(QWidget& vista, const QColor& tinta) {
    QPalette paleta = vista.palette();
    paleta.setColor(QPalette::WindowText, tinta);
    vista.setPalette(paleta);
    QImage imagen(vista.size(), QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    vista.render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
    return imagen;
}

}  // namespace zunar::pruebas
