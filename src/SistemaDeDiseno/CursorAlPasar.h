#pragma once
#include "SistemaDeDiseno/Modificador.h"

#include <QCursor>

namespace zunar {

// Pushes its cursor when the pointer enters the widget and pops it on leaving, once each, and
// pops it too when the widget is hidden or destroyed under the pointer, so the stack stays even.
class CursorAlPasar : public Modificador {
public:
    CursorAlPasar(QWidget* widget, const QCursor& cursor);
    ~CursorAlPasar() override;

    bool dentro() const { return dentro_; }

protected:
    void alPasar(bool encima) override;

private:
    QCursor cursor_;
    bool dentro_ = false;
};

// The pointing hand over everything that reacts to a click.
class Manita : public CursorAlPasar {
public:
    explicit Manita(QWidget* widget) : CursorAlPasar(widget, QCursor(Qt::PointingHandCursor)) {}
};

Manita* manita(QWidget* widget);

}  // namespace zunar
