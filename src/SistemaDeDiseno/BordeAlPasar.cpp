/*
 * Draws a rounded outline on a child layer whose strength follows the pointer. A hover change
 * sends the transition towards 1 or 0, and the layer reads the current level back through its
 * owner each time it paints. An event filter keeps the layer as large as the widget and above its
 * siblings.
 */
#include "SistemaDeDiseno/BordeAlPasar.h"

#include <QEvent>
#include <QPainter>

namespace zunar {

namespace {
class CapaDeBorde : public QWidget {
public:
    CapaDeBorde(QWidget* padre, const BordeAlPasar* borde, double radio)
        : QWidget(padre), borde_(borde), radio_(radio) {
        // The layer covers the whole widget, so without this it would take the clicks meant for
        // what lies below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const double a = borde_->opacidad();
        if (a <= 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pluma(Fichas::acentoLinea().conOpacidad(a).en(this), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        p.setPen(pluma);
        // A 1-wide pen straddles its path, so the path is inset by 0.5 to keep the whole stroke
        // inside the layer, and the radius shrinks by as much.
        const double r = std::max(0.0, radio_ - 0.5);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }

private:
    const BordeAlPasar* borde_;
    double radio_;
};
}  // namespace

BordeAlPasar::BordeAlPasar(QWidget* widget, double radio)
    : Modificador(widget), capa_(new CapaDeBorde(widget, this, radio)), nivel_(Fichas::Movimiento::color, capa_) {
    capa_->setGeometry(widget->rect());
    capa_->raise();
}

void BordeAlPasar::alPasar(bool encima) {
    Modificador::alPasar(encima);
    nivel_.ir(encima ? 1.0 : 0.0);
}

bool BordeAlPasar::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == widget() && evento->type() == QEvent::Resize) {
        capa_->setGeometry(widget()->rect());
        capa_->raise();
    }
    return Modificador::eventFilter(objeto, evento);
}

BordeAlPasar* bordeAlPasar(QWidget* widget, double radio) { return new BordeAlPasar(widget, radio); }

}  // namespace zunar
