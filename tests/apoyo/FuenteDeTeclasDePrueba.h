#pragma once
// A key source that records what is grabbed and lets a test press keys: global ones through the
// grabs (only combinations grabbed, as a real grab would), local ones through the filter.
#include "Plataforma/FuenteDeTeclas.h"

#include <algorithm>
#include <vector>

namespace zunar::pruebas {

class FuenteDeTeclasDePrueba : public FuenteDeTeclas {
public:
    FuenteDeTeclasDePrueba() { FuenteDeTeclas::usar(this); }
    ~FuenteDeTeclasDePrueba() override { FuenteDeTeclas::usar(nullptr); }

    bool puedeTomar() const override { return puede; }
    void tomarAtajos(std::vector<Combinacion> c) override {
        atajos = std::move(c);
        ++vecesTomados;
    }
    bool tomarVolumen(bool tomar) override {
        if (tomar && !puede) return false;
        volumenTomado = tomar;
        return true;
    }
    void ponerFiltroLocal(FiltroDeTeclas* f) override { filtro = f; }

    // A global key event: delivered only when its combination (⇧⌃⌥⌘ bits) is grabbed.
    bool global(Pulsacion p) {
        const Combinacion c{p.codigo, p.modificadores & Modificadores::deAtajo};
        if (std::find(atajos.begin(), atajos.end(), c) == atajos.end()) return false;
        emit tecla(p);
        return true;
    }
    bool globalAbajo(std::uint16_t codigo, std::uint64_t mods, bool repetida = false) {
        return global({Pulsacion::Tipo::abajo, codigo, mods, repetida});
    }
    bool globalArriba(std::uint16_t codigo, std::uint64_t mods) {
        return global({Pulsacion::Tipo::arriba, codigo, mods, false});
    }
    // A key event of the program's own windows: true when the filter swallowed it.
    bool local(Pulsacion p) { return filtro && filtro->filtrar(p); }
    // A volume key press while taken; false when not taken (it stays with the system).
    bool pulsarVolumen(TeclaDeVolumen t, std::uint64_t mods = 0, bool abajo = true) {
        if (!volumenTomado) return false;
        emit volumen(t, abajo, mods);
        return true;
    }

    bool puede = true;
    std::vector<Combinacion> atajos;
    int vecesTomados = 0;
    bool volumenTomado = false;
    FiltroDeTeclas* filtro = nullptr;
};

}  // namespace zunar::pruebas
