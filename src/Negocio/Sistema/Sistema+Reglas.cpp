/*
 * Chooses the profile that fits what is happening and applies it to the main output. A decision
 * comes from a call, then from the rules for playing applications, then from the night schedule,
 * and the same function serves the main output and the routes. The review compares it with the
 * last decision so that a repeated one does nothing, and when nothing is decided any more it goes
 * back to the output's base profile or to the one in use before the call.
 */
#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/AvisoFlotante.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Audio/IdentidadDeApp.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

// A reason or notice in the interface language, `argumento` in place of its %1.
std::string traducir(const char* fuente, const std::string& argumento = {}) {
    const QString t = QCoreApplication::translate("Sistema", fuente);
    return (argumento.empty() ? t : t.arg(QString::fromStdString(argumento))).toStdString();
}

// Works on the first byte, so a text that opens with a multibyte letter is not capitalised in the
// C locale. The cast is needed because toupper is undefined for negative values.
std::string conMayuscula(std::string texto) {
    if (!texto.empty()) texto[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(texto[0])));
    return texto;
}

// Whole hours on two digits: 7 gives 07:00 and 22 gives 22:00.
std::string hora(std::int64_t h) {
    char b[16];
    std::snprintf(b, sizeof b, "%02lld:00", static_cast<long long>(h));
    return b;
}

}  // namespace

// An empty en asks for the main output, a uid for that route. The first match wins, so a call
// hides the rules and a rule hides the night; no value means there is nothing to impose.
std::optional<ReglasDeCambio::Decision> Sistema::decidir(const std::optional<std::string>& en) const {
    ZunarFacade::RepartoVisible reparto;
    if (facade_) reparto = facade_->reparto();
    // A process counts for exactly one place: the route it is sent to, or the main output if it is
    // sent nowhere. Those left intact count for none, so their sound changes no profile.
    const auto cuenta = [&](const ProcesosDeAudio::Proceso& p) {
        const std::string k = p.clave();
        if (reparto.intactas.count(k)) return false;
        if (auto d = reparto.destinos.find(k); d != reparto.destinos.end()) return en && *en == d->second;
        return !en.has_value();
    };
    if (auto llamada = procesos_->enLlamada(); llamada && cuenta(*llamada))
        return ReglasDeCambio::Decision{almacen_.perfilDeLlamada(), traducir("%1 está en llamada", llamada->nombre),
                                        llamada->nombre};
    std::vector<ProcesosDeAudio::Proceso> sonando;
    for (const auto& p : procesos_->sonando())
        if (cuenta(p)) sonando.push_back(p);
    // Rules form the outer loop, so with two applications playing the earlier rule decides,
    // whichever of them comes first in the list of processes.
    for (const auto& regla : almacen_.reglasVivas())
        for (const auto& p : sonando)
            if (IdentidadDeApp::misma(p.paquete, regla.paquete))
                return ReglasDeCambio::Decision{regla.perfil, traducir("suena %1", p.nombre), p.nombre};
    // The schedule does not look at processes, so it applies to the routes as well as to the main
    // output.
    const auto noche = almacen_.horarioNoche();
    if (Almacen::aplica(noche, Almacen::Fecha::ahora()))
        return ReglasDeCambio::Decision{almacen_.perfilDeLaNoche(noche),
                                        traducir("es de noche (%1)", hora(noche.desde) + "–" + hora(noche.hasta)),
                                        std::nullopt};
    return std::nullopt;
}

void Sistema::ponerPerfil(const Perfil& perfil, const std::string& razon) {
    if (facade_) facade_->ponerPerfilAutomatico(perfil, razon);
}

// Can be called as often as needed: past the display of what is playing, it changes the main
// profile just when the decision differs from the last one or the profile in place has drifted
// from it.
void Sistema::revisarReglas() {
    atenderLaLlamada();
    if (!facade_) return;
    // What plays is a reading of the audio system, not a decision: the save sheet and the profile
    // menu name it also while nothing switches automatically.
    const auto sonando = procesos_->sonando();
    const auto llamada = procesos_->enLlamada();
    if (!sonando.empty())
        facade_->fijarAppSonando(sonando.front().nombre);
    else if (llamada)
        facade_->fijarAppSonando(llamada->nombre);
    else
        facade_->fijarAppSonando(std::nullopt);
    if (!facade_->cambioAutomatico() || !facade_->prendido()) return;
    ZunarFacade& f = *facade_;
    const auto d = decidir(std::nullopt);
    // Before the early returns below, because a route's decision can change while the main one
    // stays the same.
    empujarMandosDeLasRutas();
    if (!facade_) return;

    f.fijarEnLlamada(llamada.has_value());

    const std::string puesto = f.perfil().nombre();
    Sonda::rastrear("reglas: reunión=" + (llamada ? llamada->nombre : std::string("-")) +
                    " decide=" + (d ? d->perfil.nombre() : std::string("-")) + " antes=" +
                    (ultimaDecision_ ? ultimaDecision_->perfil.nombre() : std::string("-")) + " puesto=" + puesto);

    // The same decision is applied again when an automatic profile is in place but is not the
    // decided one. One that the user chose by hand has another origin and is respected until the
    // decision changes.
    const bool forzar =
        d && d->perfil.id() != f.perfil().id() && f.origen().cual() == OrigenDelPerfil::Cual::automatico;
    if (!d && !ultimaDecision_) return;
    if (d && ultimaDecision_ && *d == *ultimaDecision_ && !forzar) return;

    Sonda::anotar("decide " + (d ? d->perfil.nombre() : std::string("nada")) + " · " +
                  (d ? d->razon : std::string("—")) + " · venía de " +
                  (ultimaDecision_ ? ultimaDecision_->perfil.nombre() : std::string("nada")) + " · puesto " + puesto);
    // The previous decision is kept aside because the way back depends on whether it was the
    // call's.
    const auto antes = ultimaDecision_;
    ultimaDecision_ = d;
    const bool avisar = almacen_.avisoAlCambiar() && !avisoDeLlamadaMostrado_;
    QPointer<Sistema> debil(this);
    QPointer<ZunarFacade> controlador(facade_);
    // The notices' button puts back the profile the change replaced.
    const auto deshacerA = [debil, controlador](const Perfil& previo) {
        // The notice can outlive both objects, so each is checked when the button is pressed, and
        // the former profile is captured by value.
        return [debil, controlador, previo] {
            if (!debil || !controlador) return;
            controlador->elegir(previo);
            debil->empujarMandos();
        };
    };

    if (d) {
        // The profile is already in place, so just its reason is renewed: no push, no notice,
        // nothing to undo.
        if (d->perfil.id() == f.perfil().id()) {
            ponerPerfil(d->perfil, d->razon);
            return;
        }
        // Saved once per call. A second decision during the same call must not overwrite it with
        // the call's own profile.
        if (llamada && !perfilAntesDeLaLlamada_) perfilAntesDeLaLlamada_ = f.perfil();
        const Perfil previo = f.perfil();
        ponerPerfil(d->perfil, d->razon);
        empujarMandos();
        if (avisar)
            AvisoFlotante::compartido().mostrar(
                {Aviso::Cual::de(llamada ? Aviso::Cual::Tipo::entroEnLlamada : Aviso::Cual::Tipo::terminoLaLlamada),
                 d->perfil.nombre(), conMayuscula(d->razon), deshacerA(previo), std::nullopt},
                4.5);
        return;
    }

    // From here nothing is decided any more, and there was a decision before. The output's base
    // has priority; the profile saved before the call is the fallback.
    const std::string idDeLlamada = almacen_.perfilDeLlamada().id();
    const std::string appDeAntes = antes && antes->app ? *antes->app : traducir("la app");
    const auto base = f.perfilBase();
    if (f.origen().cual() == OrigenDelPerfil::Cual::automatico && base && base->id() != f.perfil().id()) {
        // Affects the wording of the notice alone: the return to the base is the same after a
        // call, a rule or the night.
        const bool venia = antes && antes->perfil.id() == idDeLlamada;
        perfilAntesDeLaLlamada_.reset();
        // Copied before the change, as f.perfil() will then give the new one and the undo would
        // lead nowhere.
        const Perfil previo = f.perfil();
        const std::string salida = f.salida();
        ponerPerfil(*base, traducir("vuelve a la base de %1", salida));
        if (avisar)
            AvisoFlotante::compartido().mostrar(
                {Aviso::Cual::de(Aviso::Cual::Tipo::terminoLaLlamada), base->nombre(),
                 venia ? traducir("La llamada de %1 terminó", appDeAntes) : traducir("Vuelve a la base de %1", salida),
                 deshacerA(previo), std::nullopt},
                4.5);
        return;
    }
    // Without a base to return to, the profile is restored just when the last decision was the
    // call's and one was saved; after a rule or the night the present one stays.
    if (!antes || antes->perfil.id() != idDeLlamada || !perfilAntesDeLaLlamada_) return;
    const Perfil p = *perfilAntesDeLaLlamada_;
    perfilAntesDeLaLlamada_.reset();
    const Perfil previo = f.perfil();
    ponerPerfil(p, traducir("la llamada terminó"));
    empujarMandos();
    if (avisar)
        AvisoFlotante::compartido().mostrar(
            {Aviso::Cual::de(Aviso::Cual::Tipo::terminoLaLlamada), p.nombre(),
             traducir("La llamada de %1 terminó", appDeAntes), deshacerA(previo), std::nullopt},
            4.5);
}

}  // namespace zunar
