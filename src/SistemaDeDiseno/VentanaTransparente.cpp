#include "SistemaDeDiseno/VentanaTransparente.h"

#include <QApplication>
#include <QBitmap>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace zunar {

namespace {

class Recorte : public QObject {
public:
    explicit Recorte(std::function<bool()> hayCompositor) : hayCompositor_(std::move(hayCompositor)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show && evento->type() != QEvent::Resize) return false;
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w == nullptr || !w->isWindow() || !VentanaTransparente::esTransparente(w)) return false;
        if (evento->type() == QEvent::Show) {
            // Before the window is mapped, so no frame shows with the black corners.
            recortar(w);
        } else {
            // After the layout has placed the children at the new size.
            QMetaObject::invokeMethod(
                this, [this, v = QPointer<QWidget>(w)] { if (v && v->isVisible()) recortar(v); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void recortar(QWidget* w) {
        if (hayCompositor_()) {
            if (!w->mask().isEmpty()) w->clearMask();
            return;
        }
        // Drawn without the old cut, which would clip the new shape to the old size.
        w->clearMask();
        w->setMask(VentanaTransparente::silueta(w));
    }
    std::function<bool()> hayCompositor_;
};

}  // namespace

bool VentanaTransparente::esTransparente(const QWidget* ventana) {
    return ventana->testAttribute(Qt::WA_TranslucentBackground) && !ventana->autoFillBackground();
}

bool VentanaTransparente::aplicar(QWidget* ventana) {
    if (ventana == nullptr) return false;
    QWidget* w = ventana->window();
    if (esTransparente(w)) return false;
    w->setAttribute(Qt::WA_TranslucentBackground, true);
    w->setAutoFillBackground(false);
    return true;
}

QRegion VentanaTransparente::silueta(QWidget* ventana) {
    // In logical pixels: a region from a bitmap takes its pixels one to one.
    QImage imagen(ventana->size(), QImage::Format_ARGB32_Premultiplied);
    if (imagen.isNull()) return {};
    imagen.fill(Qt::transparent);
    ventana->render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage mascara = imagen.createAlphaMask(Qt::ThresholdAlphaDither);
    return QRegion(QBitmap::fromImage(mascara));
}

void VentanaTransparente::recortarSinCompositor(std::function<bool()> hayCompositor) {
    static Recorte* instalado = nullptr;
    if (instalado != nullptr) {
        qApp->removeEventFilter(instalado);
        delete instalado;
    }
    instalado = new Recorte(std::move(hayCompositor));
    qApp->installEventFilter(instalado);
}

}  // namespace zunar
