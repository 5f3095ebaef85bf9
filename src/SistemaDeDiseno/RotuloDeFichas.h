#pragma once
#include "SistemaDeDiseno/Color.h"

#include <QLabel>

#include <functional>

namespace zunar {

// A label whose colours come from the design tokens: its text colour, and for a rich text the
// colours its writer puts in the markup. Both are written again whenever the window's appearance
// may have changed (the window's appearance event, on show, on a new parent), since a text built
// before its widget is in its window would otherwise keep the colours of no window.
class RotuloDeFichas : public QLabel {
public:
    // Builds the rich text from the widget its colours resolve in.
    using Escritor = std::function<QString(const QWidget&)>;

    // Plain text in one colour token.
    RotuloDeFichas(const QString& texto, Color color, QWidget* padre = nullptr);
    // Rich text over a base colour token.
    RotuloDeFichas(Escritor escritor, Color color, QWidget* padre = nullptr);

protected:
    bool event(QEvent* e) override;

private:
    void escribir();
    Color color_;
    Escritor escritor_;
};

}  // namespace zunar
