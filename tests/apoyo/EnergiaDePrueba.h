#pragma once
// A power side for tests: counts the holds, lets a test announce sleep and wake, put the display to
// sleep and choose whether the audio service restart works (it resets the installed audio system).
#include "Plataforma/Energia.h"
#include "Plataforma/Audio/SistemaDeAudio.h"

#include <set>

namespace zunar::pruebas {

class EnergiaDePrueba final : public Energia {
public:
    Ficha mantenerDespierto(const std::string& motivo) override {
        ultimoMotivo = motivo;
        ++pedidas;
        const Ficha f = siguiente++;
        vivas.insert(f);
        return f;
    }
    void soltar(Ficha ficha) override {
        ++soltadas;
        vivas.erase(ficha);
    }
    bool pantallaDormida() override { return pantallaApagada; }
    void reiniciarElAudio(std::function<void(bool)> luego) override {
        ++reinicios;
        luego(reinicioPosible && SistemaDeAudio::actual().reiniciarServicio() == SistemaDeAudio::ok);
    }

    void dormir() { emit vaADormir(); }
    void despertar() { emit desperto(); }
    void despertarPantallas() { emit pantallasDespertaron(); }

    std::set<Ficha> vivas;
    std::string ultimoMotivo;
    int pedidas = 0;
    int soltadas = 0;
    int reinicios = 0;
    bool pantallaApagada = false;
    bool reinicioPosible = true;

private:
    Ficha siguiente = 1;
};

}  // namespace zunar::pruebas
