/*
 * Formats a fraction as a translatable whole percentage: 0.756 gives 75, NaN gives 0.
 */
#include "SistemaDeDiseno/Atadura.h"

#include <QCoreApplication>

namespace zunar {

QString textoPorCiento(double v) {
    const long long n = std::isfinite(v) ? static_cast<long long>(std::trunc(v * 100)) : 0;
    return QCoreApplication::translate("EqSlider", "%1 por ciento").arg(n);
}

}  // namespace zunar
