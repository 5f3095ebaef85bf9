// The correction from the band levels measured at the microphone positions.
#include "Nucleo/Medicion/Medicion.h"

#include "Dominio/Banda.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace zunar {

namespace {

double redondearADecimas(double x) { return std::round(10 * x) / 10; }

// The reference's bands: the one labelled 200 Hz (centre 199.5 Hz) up to the one labelled 2 kHz.
constexpr double kDesdeHz = 199;
constexpr double kHastaHz = 2000;
constexpr double kRealceMaximo = 6;

// Half the peak-to-peak range over the valid bands; 0 when none is.
double dispersionDeMedicion(const std::vector<double>& curva, const std::vector<bool>& valida) {
    double menor = std::numeric_limits<double>::infinity();
    double mayor = -menor;
    for (std::size_t i = 0; i < curva.size(); ++i) {
        if (!valida[i]) continue;
        menor = std::min(menor, curva[i]);
        mayor = std::max(mayor, curva[i]);
    }
    return mayor >= menor ? (mayor - menor) / 2 : 0;
}

}  // namespace

double Medicion::nivelDeReferencia(const std::vector<double>& niveles, const std::vector<bool>& medida) {
    const auto& f = Banda::frecuencias();
    auto media = [&](bool soloMedias) {
        double suma = 0;
        int cuantas = 0;
        for (std::size_t i = 0; i < niveles.size() && i < f.size(); ++i) {
            if (i < medida.size() && !medida[i]) continue;
            if (soloMedias && (f[i] < kDesdeHz || f[i] > kHastaHz)) continue;
            suma += niveles[i];
            ++cuantas;
        }
        return cuantas > 0 ? std::optional(suma / cuantas) : std::nullopt;
    };
    return media(true).value_or(media(false).value_or(0));
}

double Medicion::objetivo(double hz) { return 2 * std::clamp(std::log2(200 / hz) / std::log2(2.5), 0.0, 1.0); }

bool Medicion::sinRealce(double objetivoDb, double medidoDb) { return objetivoDb - medidoDb > kRealceMaximo; }

Medicion::Resultado Medicion::calcular(const std::vector<std::vector<double>>& posiciones,
                                       const std::vector<double>& ruido) {
    constexpr std::size_t N = Banda::cuantas;
    const auto& f = Banda::frecuencias();
    Resultado r;
    r.posiciones = static_cast<int>(posiciones.size());
    r.fecha = Reloj::actual().ahora();

    // Only the positions that brought every band count, in the sum and in the divisor: an empty
    // position divided in would pull every band down by the same few dB.
    std::vector<double> promedio(N, 0.0);
    int sumadas = 0;
    for (const auto& p : posiciones) {
        if (p.size() != N) continue;
        for (std::size_t i = 0; i < N; ++i) promedio[i] += p[i];
        ++sumadas;
    }
    if (sumadas == 0) {
        // Nothing was heard: no band is measured.
        r.medido.assign(N, 0.0);
        r.correccion.assign(N, 0.0);
        r.sobreElRuido.assign(N, 0.0);
        for (std::size_t i = 0; i < N; ++i) r.sinMedir.push_back(static_cast<int>(i));
        return r;
    }
    for (double& v : promedio) v /= sumadas;

    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> diferencia(N, inf);
    if (ruido.size() == N)
        for (std::size_t i = 0; i < N; ++i) diferencia[i] = promedio[i] - ruido[i];
    std::vector<bool> medida(N);
    for (std::size_t i = 0; i < N; ++i) {
        medida[i] = !(diferencia[i] < 10);
        if (!medida[i]) r.sinMedir.push_back(static_cast<int>(i));
    }

    const double referencia = nivelDeReferencia(promedio, medida);
    r.medido.resize(N);
    for (std::size_t i = 0; i < N; ++i) r.medido[i] = promedio[i] - referencia;

    double limite = f[0];
    for (std::size_t i = 0; i < N; ++i) {
        if (r.medido[i] > -10 && medida[i]) {
            limite = f[i];
            break;
        }
    }
    r.pasoAltosHz = limite <= f[0] ? 0 : std::max(0.8 * limite, 30.0);

    // A band further below its target than the boost can reach is a cancellation, or the speaker
    // rolling off between the high-pass and its first band within 6 dB of the reference: a boost
    // there does not fill it, it only strains the speaker. Those bands are cut or left alone.
    std::vector<bool> valida(N), sinSubir(N);
    std::vector<double> cruda(N, 0.0);
    for (std::size_t i = 0; i < N; ++i) {
        valida[i] = medida[i] && f[i] >= r.pasoAltosHz;
        sinSubir[i] = sinRealce(objetivo(f[i]), r.medido[i]);
        if (valida[i]) cruda[i] = std::clamp(objetivo(f[i]) - r.medido[i], -12.0, sinSubir[i] ? 0.0 : kRealceMaximo);
    }

    std::vector<double> suave(N, 0.0);
    for (std::size_t i = 0; i < N; ++i) {
        if (!valida[i]) continue;
        double suma = 0.6 * cruda[i];
        double pesos = 0.6;
        if (i > 0 && valida[i - 1]) {
            suma += 0.2 * cruda[i - 1];
            pesos += 0.2;
        }
        if (i + 1 < N && valida[i + 1]) {
            suma += 0.2 * cruda[i + 1];
            pesos += 0.2;
        }
        suave[i] = suma / pesos;
        if (sinSubir[i]) suave[i] = std::min(suave[i], 0.0);
    }

    std::vector<double> despues(N);
    r.correccion.resize(N);
    r.sobreElRuido.resize(N);
    for (std::size_t i = 0; i < N; ++i) {
        despues[i] = r.medido[i] + suave[i];
        r.correccion[i] = redondearADecimas(suave[i]);
        r.sobreElRuido[i] = std::isinf(diferencia[i]) ? 99 : redondearADecimas(diferencia[i]);
    }
    // The spread, before and after, of what the correction works on: a band left alone on purpose
    // would read the same hole in both and hide what the rest gained.
    std::vector<bool> corregible(N);
    for (std::size_t i = 0; i < N; ++i) corregible[i] = valida[i] && !sinSubir[i];
    r.antes = redondearADecimas(dispersionDeMedicion(r.medido, corregible));
    r.despues = redondearADecimas(dispersionDeMedicion(despues, corregible));
    return r;
}

}  // namespace zunar
