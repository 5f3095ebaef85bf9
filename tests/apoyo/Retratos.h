#pragma once
// Pictures that tests paint are saved for people to look at: in $ZUNAR_RETRATOS when set, else
// in "retratos" under the test's working folder.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdlib>

namespace zunar::pruebas {

inline QString carpetaDeRetratos() {
    const char* elegida = std::getenv("ZUNAR_RETRATOS");
    const QString carpeta = (elegida != nullptr && *elegida != '\0') ? QString::fromLocal8Bit(elegida)
                                                                     : QDir::current().filePath("retratos");
    QDir().mkpath(carpeta);
    return carpeta;
}

// Saves `imagen` under `nombre`; false when it could not be written.
inline bool guardarRetrato(const QImage& imagen, const QString& nombre) {
    return imagen.save(QDir(carpetaDeRetratos()).filePath(nombre));
}

}  // namespace zunar::pruebas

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
