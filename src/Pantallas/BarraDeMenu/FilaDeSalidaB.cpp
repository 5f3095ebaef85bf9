/*
 * Fills a choice row from an audio output; the base reads its fields first, and only then is the
 * output moved into salida_.
 */
#include "Pantallas/BarraDeMenu/FilaDeSalidaB.h"

#include <utility>

namespace zunar {

FilaDeSalidaB::FilaDeSalidaB(SalidasDeAudio::Salida salida, bool puesta, std::function<void()> elegir, QWidget* padre)
    : FilaDeEleccion({QString::fromStdString(salida.nombre), SalidasDeAudio::claseEnPantalla(salida.clase),
                      salida.icono, puesta, true},
                     std::move(elegir), padre),
      salida_(std::move(salida)) {}

QSize FilaDeSalidaB::sizeHint() const { return {200, kAlto}; }

}  // namespace zunar
