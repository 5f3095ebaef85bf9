/*
 * Turns the facade's state and the stored settings into the atomic controls that the audio engines
 * read. The main push fills the main engine and then walks the route engines, which get a smaller
 * set with a profile chosen per route. While a compare is on, both pushes load flat gains, no
 * filters and no range, but keep the preamp of the real profile. The channel layout is worked out
 * apart, from the current output and the tap's channel count, and settings for channel groups that
 * the new layout lacks are dropped.
 */
#include <cmath>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

// Amplitude ratio, not power: 0 dB gives 1.0, -6 dB about 0.501 and -20 dB gives 0.1.
float lineal(double dB) { return static_cast<float>(std::pow(10.0, dB / 20.0)); }

}  // namespace

void Sistema::empujarMandos() {
    if (!facade_) return;
    const ZunarFacade& f = *facade_;
    const bool c = f.comparando();
    auto& m = motor_->mandos();

    m.encendido.store(f.prendido() && !c);
    // Takes the real switch, without the compare: the microphone watcher pauses when this is
    // false, and a compare must not stop it.
    vigia_->prendido.store(f.prendido());
    const auto reparto = f.repartoDeCanales().porCanal;
    if (c)
        m.fijar(Perfil::plano().ganancias(), {}, reparto);
    else
        m.fijar(f.ganancias(), f.curvasPorGrupo(), reparto);
    // A manual margin wins; otherwise it is derived from the gains of the real profile, also
    // during a compare, when the gains pushed above are flat.
    m.preamplificador.store(lineal(f.margenManual().value_or(Perfil::margen(f.ganancias()))));
    m.limitador.store(true);
    m.fijar(c ? Rango::sin : f.rango());
    m.pasoAltosHz.store(c ? 0.0f : static_cast<float>(f.pasoAltosHz()));
    if (c)
        m.fijar(std::span<const Filtro>());
    else
        m.fijar(std::span<const Filtro>(f.filtros()));
    m.cruce.store(static_cast<float>(static_cast<double>(almacen_.cruceMs()) / 1000.0));
    // Where the output has its own volume control, the engine's gain stays at 1 so the level is
    // not applied twice. Otherwise the volume is made here, and mute is simply a gain of 0.
    if (salidas_->puedeAjustarVolumen()) {
        m.volumenPropio.store(1.0f);
        m.volumen.store(static_cast<float>(f.volumen()));
    } else {
        const float propio = f.mudoPropio() ? 0.0f : static_cast<float>(f.volumenPropio());
        m.volumenPropio.store(propio);
        m.volumen.store(propio);
    }
    m.sonoridad.store(c ? 0.0f : static_cast<float>(almacen_.sonoridadBaja()));
    // Crossfeed drops out in a compare, and also on an output that is not headphones when the
    // setting limits it to them.
    const bool sinCrossfeed = c || (almacen_.crossfeedSoloAudifonos() && !esSalidaDeAudifonos());
    m.crossfeed.store(sinCrossfeed ? 0.0f : static_cast<float>(almacen_.crossfeed()));
    if (!c) {
        compensacionDeComparar_.reset();
        m.compensacionDeComparar.store(1.0f);
    } else {
        // Measured once, at the first push of a compare, and kept until it ends.
        if (!compensacionDeComparar_) compensacionDeComparar_ = lineal(motor_->desbalance());
        m.compensacionDeComparar.store(*compensacionDeComparar_);
    }
    empujarMandosDeLasRutas();
}

void Sistema::empujarMandosDeLasRutas() {
    // A copy: a push never changes the set, but the map must not be walked while it could.
    const auto motores = rutas_->motores();
    for (const auto& [uid, motor] : motores) empujarMandos(*motor, uid);
}

// Pushes one route's controls. The profile comes from the automatic decision for that route, else
// from the one pinned to it, else from the main output's settings. A pin keeps the automatic
// decision from being asked at all.
void Sistema::empujarMandos(MotorDeAudio& motor, const std::string& uid) {
    if (!facade_) return;
    ZunarFacade& f = *facade_;
    const bool c = f.comparando();
    auto& b = motor.mandos();
    b.encendido.store(f.prendido() && !c);
    b.limitador.store(true);
    b.pasoAltosHz.store(0.0f);
    b.cruce.store(static_cast<float>(static_cast<double>(almacen_.cruceMs()) / 1000.0));

    const auto porRuta = almacen_.perfilPorRuta();
    const auto fijado = porRuta.find(uid);
    std::optional<ReglasDeCambio::Decision> decision;
    if (f.cambioAutomatico() && fijado == porRuta.end()) decision = decidir(uid);

    std::optional<ZunarFacade::PerfilEnRuta> muestra;
    if (decision) muestra = ZunarFacade::PerfilEnRuta{decision->perfil.nombre(), decision->razon};
    const auto& presentes = f.perfilesEnRutas();
    const auto presente = presentes.find(uid);
    // Equal when both sides are absent or both hold the same value, so the facade is written to on
    // a change and not at each push.
    const bool igual = presente == presentes.end() ? !muestra : (muestra && *muestra == presente->second);
    if (!igual) f.fijarPerfilEnRuta(uid, muestra);

    std::optional<Perfil> propio;
    if (decision)
        propio = decision->perfil;
    else if (fijado != porRuta.end())
        propio = almacen_.perfil(fijado->second);

    std::vector<double> ganancias;
    double margen = 0;
    Rango rango = Rango::sin;
    std::vector<Filtro> filtros;
    if (propio) {
        ganancias = c ? Perfil::plano().ganancias() : propio->ganancias();
        margen = Perfil::margen(propio->ganancias());
        rango = c ? Rango::sin : propio->rango();
    } else {
        ganancias = c ? Perfil::plano().ganancias() : f.ganancias();
        margen = f.margenManual().value_or(Perfil::margen(f.ganancias()));
        rango = c ? Rango::sin : f.rango();
        if (!c) filtros = f.filtros();
    }
    // Bounded by both sizes: a shorter list leaves the remaining bands at their former targets, a
    // longer one is cut.
    const std::size_t n = std::min<std::size_t>(ganancias.size(), MandosDelEcualizador::kBandas);
    for (std::size_t i = 0; i < n; ++i)
        b.objetivo[i].store(static_cast<float>(ganancias[i]), std::memory_order_relaxed);
    // Must come after the gains. They are stored relaxed, and the release here is what lets a
    // reader that acquires the version see all of them.
    b.version.fetch_add(1, std::memory_order_release);
    b.preamplificador.store(lineal(margen));
    b.fijar(rango);
    b.fijar(std::span<const Filtro>(filtros));
}

void Sistema::revisarElReparto() {
    if (!facade_) return;
    const RepartoDeCanales antes = facade_->repartoDeCanales();
    int n = motor_->canalesDelTap();
    // Zero or one channel, as with no tap yet, is treated as stereo.
    if (n < 3) n = 2;
    const RepartoDeCanales nuevo = SalidasDeAudio::repartoDe(salidas_->actual(), n);
    facade_->fijarRepartoDeCanales(nuevo);
    if (nuevo.porCanal != antes.porCanal || nuevo.medido != antes.medido)
        Sonda::anotar("⊞ reparto: " + nuevo.nombre() + " · " +
                      (nuevo.medido ? "del aparato" : "por número de canales"));
    if (!facade_) return;
    facade_->recuperarLosGrupos();
    const auto grupos = nuevo.grupos();
    const auto tiene = [&](GrupoDeCanales g) { return std::find(grupos.begin(), grupos.end(), g) != grupos.end(); };
    // One change (and one push) per dropped group.
    for (GrupoDeCanales g : todosLosGrupos) {
        // The facade is checked again on every turn and the sources are read afresh, because the
        // setter ran in between and the set it left is the one to erase from.
        if (!facade_) return;
        auto fuentes = facade_->fuenteDeGrupo();
        if (fuentes.count(g) && !tiene(g)) {
            fuentes.erase(g);
            facade_->fijarFuenteDeGrupo(std::move(fuentes));
        }
    }
    if (facade_ && facade_->grupoEnEdicion() && !tiene(*facade_->grupoEnEdicion()))
        facade_->fijarGrupoEnEdicion(std::nullopt);
}

}  // namespace zunar
