// The master strip's behaviour: the output volume through the controller, the mute that
// remembers the level to go back to, and the loudness reference.
#include "Pantallas/Volumen/SeccionVolumen.h"

#include <algorithm>
#include <cmath>

namespace zunar {

// Derived from the current volume rather than a flag, so a level brought to zero by other means
// also counts as muted.
bool SeccionVolumen::maestroSilenciado() const { return facade_.volumen() <= 0.0005; }

void SeccionVolumen::moverMaestro(double x) {
    if (!std::isfinite(x)) return;
    facade_.fijarVolumen(std::clamp(x, 0.0, 1.0));
    // A level set by hand replaces the remembered one, so a later unmute cannot bring back an
    // older value.
    volumenAntesDelSilencio_.reset();
}

// Muting at 0.7 stores 0.7 and the next press restores it. If the volume reached zero without this
// button, nothing is stored and it goes to 0.5.
void SeccionVolumen::pulsarSilencioDelMaestro() {
    if (maestroSilenciado()) {
        facade_.fijarVolumen(volumenAntesDelSilencio_.value_or(0.5));
        volumenAntesDelSilencio_.reset();
    } else {
        volumenAntesDelSilencio_ = facade_.volumen();
        facade_.fijarVolumen(0.0);
    }
}

// Rounds to whole percent, so 0.125 shows 13 %. A value that is not finite shows 0 %.
QString SeccionVolumen::porcentaje(double v) {
    const double c = std::isfinite(v) ? std::round(v * 100.0) : 0.0;
    return QStringLiteral("%1 %").arg(static_cast<long long>(c));
}

const std::vector<double>& SeccionVolumen::referencias() {
    static const std::vector<double> lista{-23.0, -18.0, -14.0};
    return lista;
}

// The comparison is exact, so a value outside the list selects index 1, which is -18.
int SeccionVolumen::referenciaElegida(double lufs) {
    const auto& lista = referencias();
    const auto it = std::find(lista.begin(), lista.end(), lufs);
    return it == lista.end() ? 1 : static_cast<int>(it - lista.begin());
}

void SeccionVolumen::elegirReferencia(int i) {
    const auto& lista = referencias();
    if (i < 0 || i >= static_cast<int>(lista.size())) return;
    facade_.fijarReferenciaLUFS(lista[static_cast<std::size_t>(i)]);
}

Icono SeccionVolumen::iconoDeLaSalida() const {
    for (const auto& s : facade_.listaDeSalidas())
        if (s.nombre == facade_.salida()) return s.icono;
    return Icono::spk;
}

}  // namespace zunar
