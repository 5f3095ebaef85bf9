#include <algorithm>
#include <set>
#include <sstream>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/DSP/CrestasEnCalma.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

constexpr double kEntreRevisiones = 10.0;
constexpr double kEntreMedidas = 0.1;
constexpr double kGraciaAlNacer = 12.0;
constexpr double kMontajeIgnorado = 20.0;
constexpr double kAtascoTrasMoverse = 3.0;
constexpr double kAtascoSinMoverse = 15.0;
// A coarse timer may fire up to 5 % early: the rest watch, once per revision, must not skip one.
constexpr double kAdelantoDeLaVigilia = 0.05 * Sistema::kVigiliaEnReposo;

template <class T>
std::string lista(const std::vector<T>& elementos) {
    std::ostringstream s;
    s << '[';
    for (std::size_t i = 0; i < elementos.size(); ++i) s << (i ? ", " : "") << elementos[i];
    s << ']';
    return s.str();
}

}  // namespace

void Sistema::latir() {
    QPointer<Sistema> debil(this);
    reloj_ = Reloj::actual().repetir(Reloj::aDuracion(kIntervaloDelLatido), [debil] {
        if (debil) debil->vuelta();
    });
}

void Sistema::reposar() {
    if (enReposo_ || reloj_ == 0) return;
    Reloj::actual().cancelar(reloj_);
    enReposo_ = true;
    vigia_->reposando.store(true, std::memory_order_relaxed);
    motor_->esperarSonido();
    QPointer<Sistema> debil(this);
    const double cada = conAvisoDeSonido_ ? kVigiliaEnReposo : kVigiliaSinAviso;
    reloj_ = Reloj::actual().repetir(Reloj::aDuracion(cada), [debil] {
        if (debil) debil->vigiliaEnReposo();
    });
    vigilarAlVencer();
}

void Sistema::alApagarseElMotor() {
    if (enReposo_) vigiliaEnReposo();
}

bool Sistema::algoSuena() const {
    const auto& todos = procesos_->todos();
    return std::any_of(todos.begin(), todos.end(), [](const auto& p) { return p.reproduciendo; });
}

void Sistema::alCambiarLoQueSuena() {
    const bool suena = algoSuena();
    // While nothing plays a still engine is not stuck; the watch used to note that every second,
    // so its stall limit counts from when something starts to play.
    if (suena && !algoSonaba_) cuandoSeMovioElMotor_ = std::max(cuandoSeMovioElMotor_, ahora());
    algoSonaba_ = suena;
    vigilarAlVencer();
}

void Sistema::despertar() {
    if (!enReposo_) return;
    Reloj::actual().cancelar(reloj_);
    if (alVencer_ != 0) Reloj::actual().cancelar(alVencer_);
    alVencer_ = 0;
    enReposo_ = false;
    vigia_->reposando.store(false, std::memory_order_relaxed);
    latir();
}

void Sistema::vigiliaEnReposo() {
    if (!facade_) return;
    // Without a descriptor to wake on, the engine's cleared wait is read here.
    if (!motor_->esperandoSonido()) {
        despertar();
        return;
    }
    // An engine stopped while the beat rests (switched off, a failed restart) is published here:
    // it sends no sound to wake the beat, and the screens would show it running.
    if (!motor_->andando()) {
        if (!facade_->espectro().empty()) facade_->fijarEspectro({});
        facade_->fijarMotorAndando(false);
    }
    mantenerDespierto(facade_->prendido() && !sinAudio());
    vigia_->prendido.store(facade_->prendido());
    // The watcher's block comes seldom at rest: the heartbeat line's engine flag is kept here.
    vigia_->motorVivoParaElLatido.store(motor_->andando(), std::memory_order_relaxed);
    vigilarElMotor();
    vigilarAlVencer();
    if (!facade_ || !enReposo_ || !motor_->andando()) return;
    if (const Instante ya = ahora(); segundos(ultimaRevision_, ya) >= kEntreRevisiones - kAdelantoDeLaVigilia) {
        ultimaRevision_ = ya;
        revisarReglas();
    }
}

void Sistema::vuelta() {
    if (!facade_) return;
    ++vueltas_;
    mantenerDespierto(facade_->prendido() && !sinAudio());
    vigia_->prendido.store(facade_->prendido());
    vigilarElMotor();
    if (!facade_) return;

    if (!motor_->andando()) {
        if (!facade_->espectro().empty()) facade_->fijarEspectro({});
        facade_->fijarMotorAndando(false);
        // Switched off, nothing is waited for; encender beats again.
        if (!facade_->prendido()) reposar();
        return;
    }
    facade_->fijarMotorAndando(true);
    const Instante ya = ahora();
    if (segundos(ultimaRevision_, ya) >= kEntreRevisiones) {
        ultimaRevision_ = ya;
        revisarReglas();
    }
    if (segundos(ultimaMedida_, ya) >= kEntreMedidas) medirLasReuniones();
    if (almacen_.emparejar() && vueltas_ % 30 == 0) repartirElEmparejado();
    if (Sonda::rastreando() && vueltas_ % 120 == 0) Sonda::rastrear("entrada: " + motor_->fotoDeLaEntrada());
    if (vueltas_ % 6 != 0 || !facade_) return;

    auto& analizador = motor_->analizador();
    const double t = std::chrono::duration<double>(ya.time_since_epoch()).count();
    const double dt = t - analizador.ultimaMedida();
    bool suena = true;
    if (dt >= 0.004) {
        analizador.fijarUltimaMedida(t);
        suena = analizador.medir(std::clamp(dt, 0.001, 0.1));
        analizador.anotar(t);
    }
    // Rows too low to see are published as zeros: the same rows again notify nobody, so a
    // silence wakes no screen.
    const auto cordillera = analizador.cordillera();
    const bool calma = crestasEnCalma(cordillera);
    std::vector<ZunarFacade::Fila> filas;
    filas.reserve(cordillera.size());
    for (const auto& fila : cordillera)
        filas.push_back(calma ? ZunarFacade::Fila(fila.size(), 0.0) : ZunarFacade::Fila(fila.begin(), fila.end()));
    facade_->fijarEspectro(std::move(filas));
    // The output's peak is published by the cycles: an engine the server stopped cycling (nothing
    // plays) keeps its last one, which is no sound now.
    const std::uint64_t ciclos = motor_->vueltas();
    if (ciclos != vueltasDelMotorAlRecortar_ && superaElUmbral(motor_->picoSalida())) ultimoRecorte_ = vueltas_;
    vueltasDelMotorAlRecortar_ = ciclos;
    facade_->fijarRecortando(vueltas_ - ultimoRecorte_ < kVueltasDeRecorte);
    // Silence through the engine once the published spectrum has settled (the ridge's older rows
    // scroll out within seconds) and no meeting is being timed: the meters stand still, and the
    // engine's first sound wakes the beat.
    if (!suena && calma && !facade_->recortando() && ruidoDeReunion_.empty() && !habiaReunion_) reposar();
}

void Sistema::vigilarElMotor() {
    // While the program ends its engine stops on purpose.
    if (!facade_ || !facade_->prendido() || sinAudio() || macDormida_ || MotorDeAudio::saliendo()) return;
    if (const auto& d = facade_->dialogo();
        d && (*d == Dialogo::Cual::permisoDeAudio || *d == Dialogo::Cual::permisoNegado ||
              *d == Dialogo::Cual::audioTrabado))
        return;
    const Instante ya = ahora();
    if (ultimasVueltasDelMotor_ == 0 && segundos(nacio_, ya) <= kGraciaAlNacer) return;

    if (motor_->montando() || motor_->montajePendiente()) {
        if (!remontandoDesde_) remontandoDesde_ = ya;
        if (segundos(*remontandoDesde_, ya) <= kMontajeIgnorado) return;
    } else {
        remontandoDesde_.reset();
    }

    if (motor_->andando()) {
        const std::uint64_t cuenta = motor_->vueltas();
        if (cuenta != ultimasVueltasDelMotor_) {
            ultimasVueltasDelMotor_ = cuenta;
            // A rebuilt engine counts from zero again: that is no cycle, and the attempts go on.
            if (cuenta != 0) {
                cuandoSeMovioElMotor_ = ya;
                intentosDeResucitar_ = 0;
                yaSeOfrecioReiniciar_ = false;
                return;
            }
        }
        // With no application playing, an audio system may rest the whole graph (PipeWire
        // suspends the output): an engine that does not move then is not stuck. Judged from the
        // streams, from the moment one plays.
        if (!algoSuena()) {
            cuandoSeMovioElMotor_ = ya;
            return;
        }
    }
    if (ya <= vencimientoDelVigia()) return;

    ultimoIntentoDeResucitar_ = ya;
    cuandoSeMovioElMotor_ = ya;
    const int n = ++intentosDeResucitar_;

    std::set<IdDeObjeto> conocidos;
    for (const auto& p : procesos_->todos()) conocidos.insert(p.id);
    const auto conTap = motor_->objetosConTap();
    std::vector<IdDeObjeto> huerfanos;
    for (auto id : conTap)
        if (!conocidos.count(id)) huerfanos.push_back(id);
    Informes::anotar("el motor dejó de pasar audio", {{"intento", std::to_string(n)},
                                                      {"taps", std::to_string(conTap.size())},
                                                      {"huérfanos", std::to_string(huerfanos.size())}});
    std::vector<std::string> descritos;
    for (const auto& p : procesos_->todos())
        descritos.push_back("\"" + std::to_string(p.id) + ":" + (p.paquete.empty() ? p.nombre : p.paquete) + "\"");
    Sonda::anotar("⚠︎ el motor no está pasando audio · reencendiendo (intento " + std::to_string(n) + ")" +
                  " · taps=" + lista(conTap) + " huérfanos=" + (huerfanos.empty() ? "ninguno" : lista(huerfanos)) +
                  " · procesos=" + lista(descritos));
    encender();

    if (intentosDeResucitar_ >= kIntentosParaOfrecer && !yaSeOfrecioReiniciar_ &&
        !Energia::actual().pantallaDormida()) {
        yaSeOfrecioReiniciar_ = true;
        Sonda::anotar("⚠︎ el motor sigue sin audio tras " + std::to_string(n) +
                      " intentos · se ofrece reiniciar el audio");
        if (!facade_) return;
        facade_->fijarDialogo(Dialogo::Cual::audioTrabado);
        if (facade_->abrirVentana) facade_->abrirVentana();
    }
}

Sistema::Instante Sistema::vencimientoDelVigia() const {
    const double espera = std::min(15.0 * std::pow(2.0, intentosDeResucitar_), 120.0);
    Instante vence = ultimoIntentoDeResucitar_ + Reloj::aDuracion(espera);
    if (motor_->andando()) {
        const double tope = ultimasVueltasDelMotor_ == 0 ? kAtascoSinMoverse : kAtascoTrasMoverse;
        vence = std::max(vence, cuandoSeMovioElMotor_ + Reloj::aDuracion(tope));
    }
    return vence;
}

void Sistema::vigilarAlVencer() {
    auto& reloj = Reloj::actual();
    if (alVencer_ != 0) reloj.cancelar(alVencer_);
    alVencer_ = 0;
    if (!enReposo_ || !facade_ || !facade_->prendido()) return;
    // While nothing plays a running engine is not judged (vigilarElMotor): nothing falls due.
    if (motor_->andando() && !algoSuena()) return;
    // The rest watch looks in seldom, so a restart would come late, and how late would depend on
    // when the rest began. One look just past the due moment keeps it on time; a due moment
    // already passed is held back by something else (a dialog, sleep), whose end looks again.
    const double falta = segundos(ahora(), vencimientoDelVigia());
    if (falta < 0.0) return;
    QPointer<Sistema> debil(this);
    alVencer_ = reloj.unaVez(Reloj::aDuracion(falta) + Reloj::intervaloMinimo, [debil] {
        if (!debil) return;
        debil->alVencer_ = 0;
        if (!debil->enReposo_) return;
        debil->vigilarElMotor();
        // An engine that still moves is looked at again when it could next be stuck.
        if (debil) debil->vigilarAlVencer();
    });
}

}  // namespace zunar
