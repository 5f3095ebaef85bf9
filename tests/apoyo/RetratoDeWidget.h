#pragma once
// A desktop widget rendered as the screen shows it: on a plain desktop grey, exactly its size, saved
// as <nombre>.png in <build>/pantallas (or $ZUNAR_RETRATOS_DE_PRUEBA).
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QWidget>

namespace zunar::pruebas {

inline QImage retratarWidget(QWidget& widget, const QString& nombre) {
    widget.ensurePolished();
    if (widget.layout() != nullptr) widget.layout()->activate();
    QImage imagen(widget.size(), QImage::Format_ARGB32_Premultiplied);
    imagen.fill(QColor(58, 64, 72));
    {
        QPainter p(&imagen);
        widget.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QString carpeta = QString::fromLocal8Bit(qgetenv("ZUNAR_RETRATOS_DE_PRUEBA"));
    if (carpeta.isEmpty()) carpeta = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../pantallas"));
    QDir().mkpath(carpeta);
    imagen.save(carpeta + QLatin1Char('/') + nombre + QStringLiteral(".png"));
    return imagen;
}

}  // namespace zunar::pruebas
