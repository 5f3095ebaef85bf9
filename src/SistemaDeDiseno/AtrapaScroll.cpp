/*
 * Finds the scroll area around this widget by climbing its parents and gives it to the controller.
 * A deferred first attempt sets it unconditionally; later parent, show and polish events only fill
 * a controller that has none.
 */
#include "SistemaDeDiseno/AtrapaScroll.h"

#include "SistemaDeDiseno/DesplazadorDeTira.h"

#include <QEvent>
#include <QScrollArea>
#include <QTimer>

namespace zunar {

AtrapaScroll::AtrapaScroll(DesplazadorDeTira& desplazador, QWidget* contenido)
    : QWidget(contenido), desplazador_(&desplazador) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    // On the next turn the content is in its scroll area.
    QPointer<AtrapaScroll> yo(this);
    QTimer::singleShot(0, this, [yo] {
        if (yo) yo->atrapar(true);
    });
}

QScrollArea* AtrapaScroll::areaQueContiene(const QWidget* w) {
    // The climb starts at the parent, so `w` itself is not a candidate.
    for (QWidget* p = w != nullptr ? w->parentWidget() : nullptr; p != nullptr; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
    return nullptr;
}

void AtrapaScroll::atrapar(bool siempre) {
    if (!desplazador_) return;
    // With `siempre` the result replaces the controller's current area, even when the search found
    // none.
    if (siempre || desplazador_->scroll() == nullptr) desplazador_->fijarScroll(areaQueContiene(this));
}

bool AtrapaScroll::event(QEvent* evento) {
    // Every update of the hierarchy fills an empty controller.
    if (evento->type() == QEvent::ParentChange || evento->type() == QEvent::Show ||
        evento->type() == QEvent::Polish)
        atrapar(false);
    return QWidget::event(evento);
}

}  // namespace zunar
