// Texts and figures derived from the equalizer state, computed on every read.
#include <algorithm>
#include <cstdio>

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"

#include <QCoreApplication>

namespace zunar {

namespace {

std::string traducir(const char* texto) { return QCoreApplication::translate("ZunarFacade", texto).toStdString(); }

}  // namespace

std::string ZunarFacade::nombreVisible() const {
    if (ganancias_ == perfil_.ganancias() && rango_ == perfil_.rango()) return perfil_.nombre();
    return traducir("Personalizado");
}

// An edited curve is explained by the profile it came from, whatever the origin. Only an automatic
// origin carries its own reason, which goes after "porque".
std::string ZunarFacade::razon() const {
    if (editado()) return traducir("a partir de ") + perfil_.nombre();
    switch (origen_.cual()) {
        case OrigenDelPerfil::Cual::aMano: return traducir("lo acabas de elegir tú");
        case OrigenDelPerfil::Cual::recienGuardado: return traducir("lo acabas de guardar");
        case OrigenDelPerfil::Cual::guardado: return traducir("como lo dejaste");
        case OrigenDelPerfil::Cual::automatico: break;
    }
    return traducir("porque ") + origen_.razon();
}

// Unsaved edits hide the origin's badge.
std::optional<Insignia> ZunarFacade::insigniaVisible() const {
    if (editado()) return Insignia{traducir("SIN GUARDAR"), Insignia::Tono::ambar};
    if (!origen_.insignia()) return std::nullopt;
    const bool automatico = origen_.cual() == OrigenDelPerfil::Cual::automatico;
    return automatico ? Insignia{traducir("AUTO"), Insignia::Tono::acento}
                      : Insignia{traducir("A MANO"), Insignia::Tono::gris};
}

// A margin set by hand wins; otherwise it is worked out from the current curve on each read.
double ZunarFacade::margen() const { return margenManual_.value_or(Perfil::margen(ganancias_)); }

std::string ZunarFacade::margenTexto() const {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.1f dB", margen());
    return texto;
}

// Maps -12 dB to 0 and 0 dB to 1, so -6 dB gives 0.5; values outside that span stick to the
// nearest end.
double ZunarFacade::margenNormalizado() const { return std::clamp((margen() + 12.0) / 12.0, 0.0, 1.0); }

// With no range set the answer is 0 and the engine is not asked. The fixed figures at the end are
// samples for running without a coordinator.
double ZunarFacade::reduccionDeRango() const {
    if (rango_ == Rango::sin) return 0;
    if (sistema_) return sistema_->motor().reduccionDeRango();  // copied under the engine's lock
    return rango_ == Rango::noche ? 6.2 : 2.4;
}

}  // namespace zunar
