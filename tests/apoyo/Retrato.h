#pragma once
// Renders a widget to a picture the way screen tests look at it: offscreen, at DPR 1 (2 for
// names ending "@2x"), exactly the widget's size, on an opaque ventanaSolida backdrop. The
// picture is saved as <nombre>.png in <build>/pantallas, or in $ZUNAR_RETRATOS_DE_PRUEBA.
#include "SistemaDeDiseno/Fichas.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QWidget>

namespace zunar::pruebas {

inline QString carpetaDeRetratos() {
    const QByteArray elegida = qgetenv("ZUNAR_RETRATOS_DE_PRUEBA");
    if (!elegida.isEmpty()) return QString::fromLocal8Bit(elegida);
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../pantallas"));
}

inline QImage retratar(QWidget& widget, const QString& nombre) {
    const double dpr = nombre.endsWith(QStringLiteral("@2x")) ? 2.0 : 1.0;
    widget.ensurePolished();
    if (widget.layout() != nullptr) widget.layout()->activate();
    if (!widget.testAttribute(Qt::WA_Resized)) widget.resize(widget.sizeHint());
    QImage imagen(widget.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    imagen.setDevicePixelRatio(dpr);
    imagen.fill(Fichas::ventanaSolida.en(&widget));
    {
        QPainter p(&imagen);
        widget.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QDir().mkpath(carpetaDeRetratos());
    imagen.save(carpetaDeRetratos() + QLatin1Char('/') + nombre + QStringLiteral(".png"));
    return imagen;
}

// Whether two colours differ by at most `tolerancia` in every channel.
inline bool parecido(QColor a, QColor b, int tolerancia = 3) {
    return std::abs(a.red() - b.red()) <= tolerancia && std::abs(a.green() - b.green()) <= tolerancia &&
           std::abs(a.blue() - b.blue()) <= tolerancia;
}

}  // namespace zunar::pruebas
