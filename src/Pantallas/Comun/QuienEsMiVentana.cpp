/*
 * Queues a report at construction and on each change of parent; the window is looked up when the
 * queued call runs, so parents attached later in the same turn already count.
 */
#include "Pantallas/Comun/QuienEsMiVentana.h"

#include <QEvent>
#include <QTimer>

namespace zunar {

QuienEsMiVentana::QuienEsMiVentana(QWidget* padre) : QWidget(padre) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    avisar();
}

bool QuienEsMiVentana::event(QEvent* evento) {
    if (evento->type() == QEvent::ParentChange) avisar();
    return QWidget::event(evento);
}

void QuienEsMiVentana::avisar() {
    QPointer<QuienEsMiVentana> yo = this;
    QTimer::singleShot(0, this, [yo] {
        if (yo) emit yo->reportar(yo->parentWidget() != nullptr ? yo->window() : nullptr);
    });
}

}  // namespace zunar
