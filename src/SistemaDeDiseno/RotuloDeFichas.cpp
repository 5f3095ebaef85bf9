/*
 * Resolves a colour token into the label's palette and, for rich text, rebuilds the markup through
 * the writer. Both constructors run this once, and event() repeats it before QLabel handles the
 * event.
 */
#include "SistemaDeDiseno/RotuloDeFichas.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"

#include <QEvent>

#include <utility>

namespace zunar {

RotuloDeFichas::RotuloDeFichas(const QString& texto, Color color, QWidget* padre)
    : QLabel(texto, padre), color_(color) {
    setTextFormat(Qt::PlainText);
    escribir();
}

RotuloDeFichas::RotuloDeFichas(Escritor escritor, Color color, QWidget* padre)
    : QLabel(padre), color_(color), escritor_(std::move(escritor)) {
    setTextFormat(Qt::RichText);
    escribir();
}

bool RotuloDeFichas::event(QEvent* e) {
    if (e->type() == AspectoDeVentana::evento() || e->type() == QEvent::Show || e->type() == QEvent::ParentChange)
        escribir();
    return QLabel::event(e);
}

void RotuloDeFichas::escribir() {
    const QColor color = color_.en(this);
    // Palette and text are set only when they differ, so a repeated event causes no needless
    // change or repaint.
    if (palette().color(QPalette::WindowText) != color) {
        QPalette paleta = palette();
        paleta.setColor(QPalette::WindowText, color);
        setPalette(paleta);
    }
    if (!escritor_) return;
    const QString t = escritor_(*this);
    if (t != text()) setText(t);
}

}  // namespace zunar
