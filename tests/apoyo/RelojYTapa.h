#pragma once
#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/RitmoALaVista.h"

#include <QWindow>

#include <functional>

namespace zunar::pruebas {

// A manual clock for the program and a cover of every window that the test decides, both given
// back on leaving. `antes` runs first: what set timers on this clock goes while it is still in use.
struct RelojYTapa {
    RelojYTapa() {
        Reloj::usar(&reloj);
        RitmoALaVista::tapada() = [this](const QWindow&) { return tapada; };
    }
    ~RelojYTapa() {
        if (antes) antes();
        RitmoALaVista::tapada() = nullptr;
        Reloj::usar(nullptr);
    }
    RelojYTapa(const RelojYTapa&) = delete;
    RelojYTapa& operator=(const RelojYTapa&) = delete;
    // Covers or uncovers, and every live tick looks again.
    void tapar(bool si) {
        tapada = si;
        RitmoALaVista::revisarTodos();
    }

    RelojManual reloj;
    bool tapada = false;
    std::function<void()> antes;
};

}  // namespace zunar::pruebas
