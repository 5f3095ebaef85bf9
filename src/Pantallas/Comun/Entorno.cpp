/*
 * Takes a snapshot for a model builder: time and portrait flag are read once, while widths are
 * measured on demand.
 */
#include "Pantallas/Comun/Entorno.h"

#include "Plataforma/Reloj.h"
#include "SistemaDeDiseno/Retratos.h"

#include <QFontMetricsF>

namespace zunar {

Entorno Entorno::actual() {
    return {[](const QString& texto, const QFont& fuente) { return QFontMetricsF(fuente).horizontalAdvance(texto); },
            Reloj::actual().ahora(), Retratos::enCurso()};
}

}  // namespace zunar
