/*
 * Stands in for a widget's content when there is no usable state, with a heading and one of two
 * messages. QT_TRANSLATE_NOOP merely marks the messages for extraction; they are translated in the
 * constructor, in the language chosen at that moment.
 */
#include "ZunarWidgets/SinDatos.h"

#include <QVBoxLayout>

#include "ZunarWidgets/Idioma.h"
#include "ZunarWidgets/Texto.h"
#include "ZunarWidgets/W.h"

namespace zunar {

const char* const SinDatos::kCerrado = QT_TRANSLATE_NOOP("ZunarWidgets", "Zunar está cerrado. Ábrelo y este widget se pone al día.");
const char* const SinDatos::kNunca = QT_TRANSLATE_NOOP("ZunarWidgets", "Abre Zunar una vez y este widget se llena.");

SinDatos::SinDatos(bool cerrado, QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("sinDatos"));
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(6);
    pila->addWidget(new Texto(Idioma::delSistema("Zunar"), W::fuente(11, QFont::DemiBold), W::texto3()));
    // The 0 sets no limit of lines, so the message wraps in full.
    mensaje_ = new Texto(Idioma::texto(cerrado ? kCerrado : kNunca), W::fuente(12), W::texto2(), 0);
    mensaje_->setObjectName(QStringLiteral("mensaje"));
    pila->addWidget(mensaje_);
    pila->addStretch();
}

}  // namespace zunar
