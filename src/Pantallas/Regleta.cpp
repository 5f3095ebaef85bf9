/*
 * Builds a plain widget whose only setting here is its object name.
 */
#include "Pantallas/Regleta.h"

namespace zunar {

Regleta::Regleta(ZunarFacade&, QWidget* padre) : QWidget(padre) { setObjectName(QStringLiteral("regleta")); }

}  // namespace zunar
