/*
 * Draws part of a window straight into its backing store's image and flushes it, in place of a Qt
 * repaint. repintarYa tries repintar, which needs an opaque widget in full view and then runs
 * empezar, a render into the image and terminar; a refusal falls back to update(). The request
 * terminar leaves in pedido_ is used up by the next empezar, or by the destructor.
 */
#include "SistemaDeDiseno/PuestaDirecta.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace zunar {

PuestaDirecta::Acuse& PuestaDirecta::acuse() {
    static Acuse propio;
    return propio;
}

PuestaDirecta::~PuestaDirecta() {
    // recibido forgets the request whatever it answers, so this call keeps a pending one from
    // outliving the view.
    if (pedido_ && acuse().recibido) acuse().recibido(*pedido_);
}

QImage* PuestaDirecta::imagenDe(QWidget& ventana, const QRegion& zona) {
    static const bool plataforma = QGuiApplication::platformName() == QLatin1String("xcb") ||
                                   QGuiApplication::platformName() == QLatin1String("offscreen");
    QWindow* nativa = ventana.windowHandle();
    QBackingStore* almacen = ventana.backingStore();
    if (!plataforma || nativa == nullptr || almacen == nullptr || !nativa->isExposed()) return nullptr;
    QPaintDevice* d = almacen->paintDevice();
    // The cast below holds only for a device that reports itself as an image.
    if (d == nullptr || d->devType() != QInternal::Image) return nullptr;
    auto* imagen = static_cast<QImage*>(d);
    // Not shared: written pixel by pixel, it must not be copied first.
    if (!imagen->isDetached() || imagen->devicePixelRatio() != 1.0 ||
        (imagen->format() != QImage::Format_RGB32 && imagen->format() != QImage::Format_ARGB32_Premultiplied) ||
        !imagen->rect().contains(zona.boundingRect()))
        return nullptr;
    return imagen;
}

bool PuestaDirecta::todaALaVista(const QWidget& widget, const QRect& zona) {
    // Shown, inside each of the widgets that hold it (Qt clips to them), none of them masked or
    // with an effect, and no widget Qt paints after it over the zone.
    const QWidget* ventana = widget.window();
    if (!widget.isVisible() || &widget == ventana) return false;
    const QRect caja = zona.translated(widget.mapTo(ventana, QPoint()));
    for (const QWidget* w = &widget; w != ventana; w = w->parentWidget()) {
        const QWidget* padre = w->parentWidget();
        const QPoint delPadre = padre->mapTo(ventana, QPoint());
        if (!w->mask().isEmpty() || w->graphicsEffect() != nullptr ||
            !w->geometry().translated(delPadre).contains(caja))
            return false;
        const QObjectList& hijos = padre->children();
        // Later siblings are stacked above, so only those after `w` can cover it. Climbing to the
        // window repeats this for each ancestor, whose own later siblings would cover the widget
        // too.
        for (auto j = hijos.indexOf(const_cast<QWidget*>(w)) + 1; j < hijos.size(); ++j) {
            const QObject* o = hijos[j];
            if (!o->isWidgetType()) continue;
            const auto* h = static_cast<const QWidget*>(o);
            if (!h->isHidden() && !h->isWindow() && h->geometry().translated(delPadre).intersects(caja)) return false;
        }
    }
    return true;
}

void PuestaDirecta::loDeDebajo(QWidget& widget, const QRect& zona, QImage& en) {
    en.fill(Qt::transparent);
    QWidget* ventana = widget.window();
    if (ventana == &widget) return;
    std::vector<QWidget*> camino;
    // Gathered from the widget upwards, and read backwards below so that painting goes from the
    // outermost ancestor inwards.
    for (QWidget* w = &widget; !w->isWindow(); w = w->parentWidget()) camino.push_back(w);
    const QRect enLaVentana(widget.mapTo(ventana, zona.topLeft()), zona.size());
    // What `w` paints inside the zone, laid where it falls (render starts the part it paints at the
    // offset it is given).
    const auto pintar = [&](QWidget* w, QWidget::RenderFlags como) {
        const QPoint origen = w->mapTo(ventana, QPoint());
        // With `w` at (100, 50) in the window and a 40x20 zone at (90, 60), the part in its
        // coordinates is 30x20 at (0, 10), and it lands at (10, 0) in `en`.
        const QRegion parte = QRegion(enLaVentana.translated(-origen)) & w->rect();
        if (parte.isEmpty()) return;
        w->render(&en, parte.boundingRect().topLeft() + origen - enLaVentana.topLeft(), parte, como);
    };
    pintar(ventana, QWidget::DrawWindowBackground);
    for (auto hijo = camino.rbegin(); hijo != camino.rend(); ++hijo) {
        for (QObject* objeto : (*hijo)->parentWidget()->children()) {
            // Siblings from here on are stacked above the path, so they are not underneath.
            if (objeto == *hijo) break;
            auto* debajo = qobject_cast<QWidget*>(objeto);
            if (debajo != nullptr && !debajo->isWindow() && debajo->isVisible()) pintar(debajo, QWidget::DrawChildren);
        }
        // Without DrawChildren an ancestor paints only itself; its children come in the next turn.
        // `widget` itself is left out.
        if (*hijo != &widget) pintar(*hijo, QWidget::RenderFlags());
    }
}

bool PuestaDirecta::repintar(QWidget& widget, bool soloPropias) {
    if (!widget.testAttribute(Qt::WA_OpaquePaintEvent) || !todaALaVista(widget, widget.rect())) return false;
    QWidget& ventana = *widget.window();
    const QPoint origen = widget.mapTo(&ventana, QPoint());
    const QRegion zona(QRect(origen, widget.size()));
    QImage* imagen = empezar(ventana, zona, soloPropias);
    if (imagen != nullptr) widget.render(imagen, origen, QRegion(widget.rect()), QWidget::RenderFlags());
    // Called even with a null picture: empezar may have begun a paint that must still be ended.
    return terminar(ventana, zona, imagen != nullptr);
}

void PuestaDirecta::repintarYa(QWidget& widget) {
    // Up during the render, so the paint event's call to pintadoPorQt does not take this put for
    // one of Qt's paints.
    enRepintar_ = true;
    const bool puesta = repintar(widget, soloPuestas_);
    enRepintar_ = false;
    soloPuestas_ = puesta;
    if (!puesta) widget.update();
}

QImage* PuestaDirecta::empezar(QWidget& ventana, const QRegion& zona, bool soloPropias) {
    leido_ = false;
    abierta_ = imagenDe(ventana, zona) != nullptr;
    if (!abierta_) return nullptr;
    if (pedido_) {
        // recibido is asked before soloPropias is looked at, so the request is forgotten even when
        // its answer cannot be used.
        leido_ = acuse().recibido && acuse().recibido(*pedido_) && soloPropias;
        pedido_.reset();
    }
    // Told nothing to paint, Qt does not wait.
    ventana.backingStore()->beginPaint(leido_ ? QRegion() : zona);
    // The picture to paint may be another one now (a buffer handed back): the same checks.
    return imagenDe(ventana, zona);
}

bool PuestaDirecta::terminar(QWidget& ventana, const QRegion& zona, bool hecho) {
    QBackingStore* almacen = ventana.backingStore();
    // empezar refused before beginPaint, so there is no paint to end.
    if (!abierta_) return false;
    abierta_ = false;
    almacen->endPaint();
    if (!hecho) return false;
    almacen->flush(zona, ventana.windowHandle());
    // Asked after the flush, so that the answer covers this put. A put that fails leaves no
    // request, and the next one takes Qt's wait.
    if (acuse().pedir) pedido_ = acuse().pedir();
    ++puestas_;
    if (leido_) ++sinEspera_;
    return true;
}

}  // namespace zunar
