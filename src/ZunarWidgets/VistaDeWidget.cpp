/*
 * Holds one state and keeps a single child widget showing it. `mostrar` sets the shared language
 * and accent, judges the age of the state and swaps the child for what `construir` returns, or for
 * the notice. The views build their sheets with `hojaConPila` and `ponerCabecera`, and `resumen`
 * reads the finished widget tree back as text.
 */
#include "ZunarWidgets/VistaDeWidget.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <chrono>

#include "Plataforma/Reloj.h"
#include "ZunarWidgets/Idioma.h"
#include "ZunarWidgets/SinDatos.h"
#include "ZunarWidgets/Texto.h"
#include "ZunarWidgets/W.h"

namespace zunar {

// Outer sizes: less the margins, 138 or 332 px of width are left for the content.
QSize VistaDeWidget::tamano(Familia familia) { return familia == Familia::pequena ? QSize(170, 170) : QSize(364, 170); }

VistaDeWidget::VistaDeWidget(Familia familia, QWidget* padre) : QWidget(padre) {
    setFixedSize(tamano(familia));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(kMargen, kMargen, kMargen, kMargen);
    capa->setSpacing(0);
}

void VistaDeWidget::mostrar(const std::optional<EstadoParaWidgets>& estado) {
    estado_ = estado;
    // Language and accent come before `construir`, which reads both while it makes its texts and
    // colours.
    Idioma::fijar(estado ? estado->idioma : std::nullopt);
    W::acentoHex = estado ? estado->acento : 0x5CE49A;
    bool fresco = false;
    if (estado) {
        const std::chrono::duration<double> edad = Reloj::actual().ahora() - estado->cuando;
        // Strictly less: 899.9 s is fresh, exactly 900 s is not.
        fresco = edad.count() < kVigencia;
    }
    // Deleting the old content also takes it out of the layout; on the first call the pointer is
    // null and nothing happens. Pointers into the old sheet are invalid from here on.
    delete contenido_;
    // The notice receives true for a stale state and false for none at all.
    contenido_ = fresco ? construir(*estado) : new SinDatos(estado.has_value());
    contenido_->setParent(this);
    layout()->addWidget(contenido_);
    // A child added to a parent that is already visible stays hidden until it is shown.
    contenido_->show();
    update();
}

// The sheet has no parent yet: it belongs to the caller until `mostrar` adopts it.
QWidget* VistaDeWidget::hojaConPila(QVBoxLayout*& pila, int espacio) {
    auto* hoja = new QWidget;
    pila = new QVBoxLayout(hoja);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(espacio);
    return hoja;
}

void VistaDeWidget::ponerCabecera(QVBoxLayout* pila, const QString& rotulo, QWidget* derecha) {
    auto* fila = new QHBoxLayout;
    fila->setSpacing(5);
    fila->addWidget(new Rotulo(rotulo));
    fila->addStretch();
    if (derecha) {
        // A text at the right takes what the label leaves, cut at its end.
        auto* texto = dynamic_cast<Texto*>(derecha);
        if (texto) {
            texto->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            texto->alinearALaDerecha();
        }
        // With stretch 1 a `Texto` gets the free width; another widget keeps its own and the
        // spacer pushes it right.
        fila->addWidget(derecha, texto ? 1 : 0);
    }
    // Joining the stack gives the row's widgets their parent, so `pila` must already belong to a
    // sheet.
    pila->addLayout(fila);
}

QString VistaDeWidget::resumen() const {
    QStringList partes;
    for (const QWidget* w : findChildren<QWidget*>()) {
        if (const auto* t = dynamic_cast<const Texto*>(w))
            partes << t->texto();
        else if (const auto* p = dynamic_cast<const Punto*>(w))
            partes << QStringLiteral("●") + p->color().name();
        else if (const auto* b = dynamic_cast<const QAbstractButton*>(w)) {
            // A button without text is left out, and its accessible name with it.
            if (!b->text().isEmpty()) partes << QStringLiteral("[") + b->text() + QStringLiteral("]");
        } else if (!w->accessibleName().isEmpty())
            partes << w->accessibleName();  // a painted piece: the room's figure, an app's row
    }
    return partes.join(QStringLiteral(" | "));
}

// The corners outside the curve stay unpainted, so the translucent window shows the desktop there.
void VistaDeWidget::paintEvent(QPaintEvent* /*evento*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), kRadio, kRadio);
    p.fillPath(forma, W::fondo());
}

}  // namespace zunar
