/*
 * Paints a small volume bar and lets taps on it ask for a level. The constructor fixes the level
 * and colours and creates the tap zones, resizeEvent() spreads these along the track, and a tap
 * performs a PonerVolumen. The bar does not move by itself after a tap: `nivel_` stays as it was
 * built.
 */
#include "ZunarWidgets/JaladorChico.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "ZunarWidgets/BotonPlano.h"
#include "ZunarWidgets/Idioma.h"
#include "ZunarWidgets/Intentos.h"
#include "ZunarWidgets/W.h"

namespace zunar {

namespace {

// Lies over the bar and paints nothing, so the bar drawn by its parent shows through.
class ZonaDeToque : public BotonPlano {
public:
    ZonaDeToque(const std::string& clave, int i, QWidget* padre)
        : BotonPlano([clave, i] { PonerVolumen{clave, i / 10.0}.perform(); }, true, padre) {
        setObjectName(QStringLiteral("zona%1").arg(i));
        setAccessibleName(Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "%1 por ciento")).arg(i * 10));
    }

protected:
    void paintEvent(QPaintEvent* /*evento*/) override {}
};

}  // namespace

JaladorChico::JaladorChico(double nivel, bool silenciada, std::optional<std::string> clave, bool puedeCambiar,
                           QWidget* padre)
    : QWidget(padre), nivel_(std::clamp(nivel, 0.0, 1.0)), silenciada_(silenciada), acento_(W::acento()) {
    setObjectName(QStringLiteral("jalador"));
    setFixedHeight(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (clave && puedeCambiar)
        for (int i = 1; i <= 10; ++i) new ZonaDeToque(*clave, i, this);
}

QRectF JaladorChico::relleno() const { return {0, (height() - 5) / 2.0, anchoDeBarra() * nivel_, 5}; }

// The knob is centred on the end of the fill, except near zero, where it stops at the left edge.
// With a width of 104 and level 0.5 the fill is 50 wide and the knob spans 46.5 to 53.5.
QRectF JaladorChico::perilla() const { return {std::max(0.0, relleno().width() - 3.5), 0, 7, 16}; }

void JaladorChico::resizeEvent(QResizeEvent* /*evento*/) {
    // The children come in the order they were made, so index 0 is zone 1. Another button added as
    // a direct child would take a share of the track too.
    const auto zonas = findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    const double ancho = anchoDeBarra() / 10.0;
    for (int i = 0; i < zonas.size(); ++i) {
        const int x0 = static_cast<int>(std::lround(ancho * i));
        // Rounding the edges, not the widths, leaves no gap or overlap: a track of 96 gives edges
        // 0, 10, 19, 29.
        const int x1 = static_cast<int>(std::lround(ancho * (i + 1)));
        zonas[i]->setGeometry(x0, 0, x1 - x0, height());
    }
}

void JaladorChico::paintEvent(QPaintEvent* /*evento*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    auto capsula = [&](const QRectF& caja, const QColor& color) {
        if (caja.width() <= 0) return;
        QPainterPath forma;
        forma.addRoundedRect(caja, caja.height() / 2, caja.height() / 2);
        p.fillPath(forma, color);
    };
    capsula(QRectF(0, (height() - 5) / 2.0, anchoDeBarra(), 5), W::control());
    capsula(relleno(), silenciada_ ? W::texto3() : acento_);
    QPainterPath perilla;
    perilla.addRoundedRect(this->perilla(), 3, 3);
    p.fillPath(perilla, QColor::fromRgbF(0.847F, 0.867F, 0.875F));
}

}  // namespace zunar
