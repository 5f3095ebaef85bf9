#include "SistemaDeDiseno/Encima.h"

// Qt's own accessor of a widget's data (exported, declared only as a friend in its header).
QWidgetData* qt_qwidget_data(QWidget* widget);

namespace zunar {

namespace {

// A widget's destructor hides it, and by then the owner's own part of the object is gone: the
// owner's callback must not run then.
bool encimaEnSuDestructor(QWidget* w) { return w != nullptr && qt_qwidget_data(w)->in_destructor; }

}  // namespace

Encima::Encima(QWidget* widget, std::function<void(bool)> encima) : Modificador(widget), escribir_(std::move(encima)) {}

void Encima::alPasar(bool encima) {
    Modificador::alPasar(encima);
    if (escribir_ && !encimaEnSuDestructor(widget())) escribir_(encima);
}

}  // namespace zunar
