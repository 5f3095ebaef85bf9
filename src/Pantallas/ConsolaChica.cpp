/*
 * Builds a bare widget that carries the object name "consola".
 */
#include "Pantallas/ConsolaChica.h"

namespace zunar {

ConsolaChica::ConsolaChica(ZunarFacade&, QWidget* padre) : QWidget(padre) { setObjectName(QStringLiteral("consola")); }

}  // namespace zunar
