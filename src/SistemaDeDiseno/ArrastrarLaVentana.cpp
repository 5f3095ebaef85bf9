#include "SistemaDeDiseno/ArrastrarLaVentana.h"

#include <QMouseEvent>
#include <QWindow>

namespace zunar {

ArrastrarLaVentana::ArrastrarLaVentana(QWidget* padre) : QWidget(padre) {
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ArrastrarLaVentana::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evento);
        return;
    }
    ++arrastres_;
    if (QWindow* ventana = window()->windowHandle()) ventana->startSystemMove();
    evento->accept();
}

}  // namespace zunar
