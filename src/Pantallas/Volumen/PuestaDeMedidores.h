#pragma once
#include "SistemaDeDiseno/PuestaDirecta.h"

#include <QRect>

#include <vector>

namespace zunar {

class Fader;

// Puts the rows a tick moved of every fader's meter straight into the window's picture, in one go:
// while one is open (abrir … cerrar), the faders hand it those rows in place of Qt's repaint, which
// at each frame would paint the cards under them again and wait for the server first. A fader that
// cannot be put so (covered, clipped, hidden, not at a pixel ratio of 1) is repainted by Qt.
class PuestaDeMedidores {
public:
    PuestaDeMedidores() = default;
    ~PuestaDeMedidores();
    PuestaDeMedidores(const PuestaDeMedidores&) = delete;
    PuestaDeMedidores& operator=(const PuestaDeMedidores&) = delete;

    void abrir();
    // Puts what was handed in since abrir.
    void cerrar();
    // The open one, if any (main thread only).
    static PuestaDeMedidores* abierta();

    void anotar(Fader& fader, const QRect& filas);

    // Puts shown (tests).
    int puestas() const { return puesta_.puestas(); }

private:
    struct Anotada {
        Fader* fader = nullptr;
        QRect filas;
    };
    std::vector<Anotada> anotadas_;  // kept between ticks: a tick allocates nothing here
    PuestaDirecta puesta_;
};

}  // namespace zunar
