/*
 * Turns pointer events over one widget's rows into hover fades and clicks: `pasar` starts the
 * fades that `nivel` reads, and `presionar` then `soltar` pair a press with its release.
 */
#include "Pantallas/Comun/Menus/PunteroEnFilas.h"

#include "SistemaDeDiseno/Fichas.h"

#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace zunar {

bool PunteroEnFilas::pasar(std::optional<int> fila, bool manita) {
    if (fila == encima_) return false;
    // Not null: a row becomes `encima_` only below, where its transition is made if it had none.
    if (encima_) niveles_[*encima_]->ir(0.0);
    encima_ = fila;
    if (fila) {
        auto& nivel = niveles_[*fila];
        if (!nivel) nivel = std::make_unique<Transicion>(Fichas::Movimiento::color, vista_);
        nivel->ir(1.0);
    }
    if (fila && manita)
        vista_->setCursor(Qt::PointingHandCursor);
    else
        vista_->unsetCursor();
    return true;
}

double PunteroEnFilas::nivel(int fila) const {
    const auto it = niveles_.find(fila);
    return it == niveles_.end() ? 0.0 : it->second->valor();
}

void PunteroEnFilas::presionar(const QMouseEvent& evento, std::optional<int> fila) {
    presionada_ = evento.button() == Qt::LeftButton ? fila : std::nullopt;
}

std::optional<int> PunteroEnFilas::soltar(const QMouseEvent& evento, std::optional<int> fila) {
    // Any release clears the press, so it can't pair with a later one.
    const auto presionada = std::exchange(presionada_, std::nullopt);
    if (evento.button() != Qt::LeftButton || !fila || fila != presionada) return std::nullopt;
    return fila;
}

}  // namespace zunar
