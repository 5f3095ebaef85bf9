#pragma once
#include <array>
#include <vector>

// The reference the engine's chain is measured against: the same stages written the plain way,
// one sample at a time and one section after another, built with -O3 -march=native -ffast-math.
// Same precision as the engine (double sections, float samples). Stereo, planes `salto` apart.
class CadenaEscalar {
public:
    struct Seccion {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    };
    struct Rango {
        float umbral = 1.0f, razon = 1.0f, ataque = 0.01f, caida = 0.2f, recuperacion = 1.0f;
    };

    // Sections already normalised by a0, run in this order on each channel.
    CadenaEscalar(const std::vector<Seccion>& secciones, Seccion pasoBajosDelCruce, float preamplificador,
                  float crossfeed, Rango rango, double muestreo);

    void filtrar(int canal, float* datos, int n);
    void cruzar(float* datos, int salto, int n);
    float rematar(float* datos, int salto, int n);  // gives the output peak

private:
    std::array<std::vector<Seccion>, 2> secciones_;
    std::array<Seccion, 2> cruce_;
    float preamplificador_;
    float mezcla_;
    int retardo_;
    std::array<float, 256> anillo_{};
    int escritura_ = 0;
    float umbral_, exponente_, ataque_, caida_, recuperacion_;
    float envolvente_ = 0.0f, ganancia_ = 1.0f;
};
