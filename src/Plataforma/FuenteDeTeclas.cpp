#include "Plataforma/FuenteDeTeclas.h"

namespace zunar {
namespace {

// Where no key source was installed (tests, or no window system): nothing can be grabbed.
class FuenteInerte : public FuenteDeTeclas {
public:
    bool puedeTomar() const override { return false; }
    void tomarAtajos(std::vector<Combinacion>) override {}
    bool tomarVolumen(bool tomar) override { return !tomar; }
    void ponerFiltroLocal(FiltroDeTeclas*) override {}
};

FuenteDeTeclas* instalada = nullptr;

}  // namespace

FuenteDeTeclas& FuenteDeTeclas::actual() {
    if (instalada) return *instalada;
    static FuenteInerte* inerte = new FuenteInerte();  // lives until the process ends
    return *inerte;
}

void FuenteDeTeclas::usar(FuenteDeTeclas* fuente) { instalada = fuente; }

}  // namespace zunar
