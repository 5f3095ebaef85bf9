/*
 * Teaches Qt's accessibility layer to read the value of an EqSlider or EqPerilla and to step the
 * knob. The factory picks the role when Qt asks for an object's interface; that interface then
 * tests the control's type again on each query and hands whatever it does not treat specially to
 * QAccessibleWidget.
 */
#include "SistemaDeDiseno/AccesibleDeValor.h"

#include "SistemaDeDiseno/EqPerilla.h"
#include "SistemaDeDiseno/EqSlider.h"

#include <QAccessibleWidget>

namespace zunar {

namespace {

class AccesibleDeValor : public QAccessibleWidget {
public:
    AccesibleDeValor(QWidget* w, QAccessible::Role rol) : QAccessibleWidget(w, rol) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            if (auto* s = dynamic_cast<EqSlider*>(widget())) return s->textoAccesible();
            if (auto* k = dynamic_cast<EqPerilla*>(widget())) return k->textoAccesible();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        if (dynamic_cast<EqPerilla*>(widget()) != nullptr) return {increaseAction(), decreaseAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString& accion) override {
        if (auto* k = dynamic_cast<EqPerilla*>(widget())) {
            if (accion == increaseAction()) k->incrementar();
            if (accion == decreaseAction()) k->decrementar();
            k->update();
            return;
        }
        QAccessibleWidget::doAction(accion);
    }
};

QAccessibleInterface* fabrica(const QString&, QObject* objeto) {
    if (auto* s = dynamic_cast<EqSlider*>(objeto)) return new AccesibleDeValor(s, QAccessible::Slider);
    if (auto* k = dynamic_cast<EqPerilla*>(objeto)) return new AccesibleDeValor(k, QAccessible::Dial);
    // Null tells Qt that this factory does not serve the object, so the search goes on elsewhere.
    return nullptr;
}

}  // namespace

void instalarAccesibleDeValor() {
    // The initialiser of a local static runs once, even if first calls overlap, so repeated calls
    // do not register the factory again.
    static const bool instalado = [] {
        QAccessible::installFactory(&fabrica);
        return true;
    }();
    (void)instalado;
}

}  // namespace zunar
