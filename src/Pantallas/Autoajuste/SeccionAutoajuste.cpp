#include "Pantallas/Autoajuste/SeccionAutoajuste.h"

namespace zunar {

QString SeccionAutoajuste::texto(Paso paso) {
    return paso == Paso::antes ? QStringLiteral("antes") : QStringLiteral("resultado");
}

SeccionAutoajuste::SeccionAutoajuste(ZunarFacade&, Paso paso, QWidget* padre) : QWidget(padre), paso_(paso) {
    setObjectName(QStringLiteral("autoajuste"));
}

}  // namespace zunar
