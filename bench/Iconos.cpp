// Icons are parsed from their path data at every paint. Compares painting all 45 icons at 24 px
// as the program does (parse + paint) with painting paths parsed once beforehand (paint only).
#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>

#include <vector>

#include "SistemaDeDiseno/EqIcono.h"

namespace {

using zunar::EqIcono;
using zunar::Icono;

QImage lienzo() {
    QImage imagen(9 * 24, 5 * 24, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    return imagen;
}

QRectF celda(std::size_t i) {
    const std::size_t columna = i % 9;
    const std::size_t fila = i / 9;
    return {static_cast<double>(columna) * 24.0, static_cast<double>(fila) * 24.0, 24, 24};
}

void BM_IconosLeidosYPintados(benchmark::State& estado) {
    QImage imagen = lienzo();
    QPainter pintor(&imagen);
    for (auto _ : estado) {
        std::size_t i = 0;
        for (Icono icono : zunar::todosLosIconos()) EqIcono::pintar(pintor, icono, celda(i++), 24, Qt::white);
    }
    benchmark::DoNotOptimize(imagen.constBits());
}
BENCHMARK(BM_IconosLeidosYPintados);

// Reference: the same layers, parsed once, only painted.
void BM_IconosSoloPintados(benchmark::State& estado) {
    std::vector<std::vector<EqIcono::Capa>> todas;
    for (Icono icono : zunar::todosLosIconos()) todas.push_back(EqIcono::capas(icono, 24));
    QImage imagen = lienzo();
    QPainter pintor(&imagen);
    for (auto _ : estado) {
        for (std::size_t i = 0; i < todas.size(); ++i) EqIcono::pintar(pintor, todas[i], celda(i), 24, Qt::white);
    }
    benchmark::DoNotOptimize(imagen.constBits());
}
BENCHMARK(BM_IconosSoloPintados);

// Parsing alone, for all 45 icons.
void BM_IconosSoloLeidos(benchmark::State& estado) {
    for (auto _ : estado) {
        for (Icono icono : zunar::todosLosIconos()) benchmark::DoNotOptimize(EqIcono::capas(icono, 24));
    }
}
BENCHMARK(BM_IconosSoloLeidos);

}  // namespace
