/*
 * Builds the audio side of the program and keeps it running: it wires the output list, the process
 * list, the engine, the power events and the timers to the facade. The constructor connects the
 * signals first, then publishes the initial state, and only then starts the engine and the
 * heartbeat. encender asks for a start and alEncender receives its result, either showing the
 * failure or pushing controls and mix into the engine. Waking from sleep and restarting the
 * system's audio both clear state that belonged to the time before. Callbacks that may outlive the
 * object hold it through a QPointer and do nothing to it once it is gone.
 */
#include "Negocio/Sistema/Sistema.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/AvisoFlotante.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/Permisos.h"
#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

// Guards the override below, which fijarArgumentos replaces and sinAudio reads.
std::mutex candadoDeArgumentos;
std::optional<std::vector<std::string>> argumentosFijados;

// --conaudio wins over the others: "--foto --conaudio" keeps the audio, "--foto" alone goes
// without.
bool sinAudioCon(const std::vector<std::string>& args) {
    const auto tiene = [&](const char* a) { return std::find(args.begin(), args.end(), a) != args.end(); };
    if (tiene("--conaudio")) return false;
    return tiene("--retratos") || tiene("--foto") || tiene("--sonda");
}

// A whole text that reads as a number; a partial or empty one is not.
std::optional<double> numero(const std::string& texto) {
    // strtod skips leading blanks by itself, so they are refused here; trailing text is caught by
    // the end pointer, as in "0.5x", which stops at the x. "inf" and "nan" do pass, and the caller
    // has to reject them.
    if (texto.empty() || std::isspace(static_cast<unsigned char>(texto.front()))) return std::nullopt;
    char* fin = nullptr;
    const double v = std::strtod(texto.c_str(), &fin);
    if (fin != texto.c_str() + texto.size()) return std::nullopt;
    return v;
}

}  // namespace

// About 31 years before the clock's epoch: time elapsed since it outlasts any short wait, so
// "never happened" needs no flag. Being finite and moderate, it can be subtracted without the
// overflow that the clock's minimum would risk.
Sistema::Instante Sistema::lejano() { return Instante(std::chrono::seconds(-1'000'000'000)); }

double Sistema::segundos(Instante desde, Instante hasta) {
    return std::chrono::duration<double>(hasta - desde).count();
}

// Arguments fixed by fijarArgumentos come first and are judged anew on each call, so they can
// change; the real ones are judged once.
bool Sistema::sinAudio() {
    {
        std::lock_guard<std::mutex> g(candadoDeArgumentos);
        if (argumentosFijados) return sinAudioCon(*argumentosFijados);
    }
    // Returns before the static below is initialized: without an application there are no
    // arguments yet, and an answer taken now would stick.
    if (QCoreApplication::instance() == nullptr) return false;
    // The launch arguments never change, and the heartbeat asks on every beat: answered once.
    static const bool real = [] {
        std::vector<std::string> r;
        for (const auto& a : QCoreApplication::arguments()) r.push_back(a.toStdString());
        return sinAudioCon(r);
    }();
    return real;
}

// An empty optional takes the override away, and sinAudio goes back to the launch arguments.
void Sistema::fijarArgumentos(std::optional<std::vector<std::string>> args) {
    std::lock_guard<std::mutex> g(candadoDeArgumentos);
    argumentosFijados = std::move(args);
}

// The facade must not be null: the initializer list already takes the store from it. The last
// member copies cuandoSeMovioElMotor_, which therefore has to be declared before it. With
// aunqueSeaSonda the audio is wired even when the arguments ask for none.
Sistema::Sistema(ZunarFacade* facade, bool aunqueSeaSonda)
    : facade_(facade),
      almacen_(facade->almacen()),
      salidas_(std::make_unique<SalidasDeAudio>()),
      procesos_(std::make_unique<ProcesosDeAudio>()),
      motor_(MotorDeAudio::crear(true)),
      rutas_(std::make_unique<RutasDeSalida>()),
      forzado_(aunqueSeaSonda),
      ultimaMedida_(lejano()),
      ultimaAnotacion_(lejano()),
      vigia_(std::make_shared<Vigia>()),
      colaDelVigia_(std::make_unique<ColaSerial>("com.zunar.vigia-del-microfono")),
      ultimaRevision_(lejano()),
      cuandoSeMovioElMotor_(ahora()),
      ultimoIntentoDeResucitar_(lejano()),
      nacio_(cuandoSeMovioElMotor_) {
    vigia_->ultimoMain.store(Reloj::actual().ahora());
    if (facade_) vigia_->prendido.store(facade_->prendido());
    if (!forzado_ && sinAudio()) return;  // idle for the life of the process

    Sonda::rastrear("salidas+procesos listos");
    // Announced after the volume of the new output has been published.
    connect(
        salidas_.get(), &SalidasDeAudio::actualCambiado, this,
        [this](quint32 id) {
            // The signal is queued, so the id is looked up in the list as it is now; if it has
            // gone meanwhile, cambioDeSalida receives an empty optional.
            std::optional<SalidasDeAudio::Salida> nueva;
            for (const auto& s : salidas_->salidas())
                if (s.id == id) {
                    nueva = s;
                    break;
                }
            cambioDeSalida(nueva);
        },
        Qt::QueuedConnection);
    vigilarElSueno();
    connect(salidas_.get(), &SalidasDeAudio::salidasCambiadas, this, [this] {
        if (!facade_) return;
        publicarLaLista();
        conocerSalidas();
        // At launch the current output may not be in the list yet; its name is retried on list
        // changes until it has been published once.
        if (!salidaPublicada_) publicarLaSalida();
        aplicarMezcla();
        // The output in use may have turned into headphones (or back): its crossfeed follows.
        if (facade_) empujarMandos();
    });
    connect(salidas_.get(), &SalidasDeAudio::puedeAjustarVolumenCambiado, this, [this](bool) {
        if (facade_ && facade_->alCambiarDeSalida) facade_->alCambiarDeSalida();
    });
    connect(salidas_.get(), &SalidasDeAudio::volumenCambiado, this, &Sistema::alCambiarElVolumen);

    QPointer<Sistema> debil(this);
    // The process list asks these questions back. Once this object is gone they answer neutrally:
    // no meeting by sound, the microphone counts, no meeting from the watcher.
    procesos_->enReunionPorSonido = [debil](const ProcesosDeAudio::Proceso& p) {
        return debil ? debil->estaEnReunion(p) : false;
    };
    procesos_->micCuenta = [debil](const ProcesosDeAudio::Proceso& p) { return debil ? debil->micCuenta(p) : true; };
    procesos_->reunionSegunElVigia = [debil]() -> std::optional<ProcesosDeAudio::Proceso> {
        return debil ? debil->reunionSegunElVigia() : std::nullopt;
    };
    if (!despierto_) despierto_ = Energia::actual().mantenerDespierto(QCoreApplication::translate("Sistema", kMotivoDespierto).toStdString());
    ponerElVigiaDelMicrofono();
    // Every change of the process list, once per read.
    connect(procesos_.get(), &ProcesosDeAudio::todosCambiados, this, [this] {
        alCambiarLoQueSuena();
        revisarReglas();
        // Noted before the mix, so that an app heard for the first time is already in the store
        // when its level is looked up.
        anotarLasApps();
        aplicarMezcla();
    });

    publicarLaSalida();
    facade_->fijarVolumen(salidas_->volumen());
    publicarLaLista();
    conocerSalidas();

    Sonda::rastrear("empujando estado inicial");
    revisarReglas();
    Sonda::rastrear("reglas revisadas");
    // Last of the initial state: outputs, volume and rules are in place before the engine is asked
    // to start.
    if (facade_ && facade_->prendido()) encender();
    Sonda::rastrear("motor encendido");
    // A dialog that holds the watchdog back closes with no other event; the watch looks in once
    // the change has run its course.
    connect(facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo campo) {
        if (campo != ZunarFacade::Campo::dialogo || !enReposo_) return;
        // Runs on a later turn of the clock, so rest is checked again: something else may have
        // woken the watch in between.
        Reloj::actual().unaVez(0.0, [debil = QPointer<Sistema>(this)] {
            if (debil && debil->enReposo_) debil->vigiliaEnReposo();
        });
    });
    // A negative descriptor means there is no sound notice to listen to, and conAvisoDeSonido_ is
    // left as it was.
    if (const int fd = motor_->avisoDeSonido().descriptor(); fd >= 0) {
        conAvisoDeSonido_ = true;
        auto* aviso = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(aviso, &QSocketNotifier::activated, this, [this] {
            // Emptied first: a read notifier keeps firing while its descriptor has something left
            // to read.
            motor_->avisoDeSonido().vaciar();
            despertar();
        });
    }
    latir();
    Sonda::rastrear("latiendo");
}

Sistema::~Sistema() {
    // Wakes the watcher from its sleep; its queue is joined with the members.
    altoDelVigia_.request_stop();
    // Timers hold this weakly; cancelling them only keeps a test clock tidy.
    auto& reloj = Reloj::actual();
    // Zero marks a timer that was not set.
    for (Reloj::Id id : {reloj_, alVencer_, revisionDeJovenes_, rampaDeLlamada_})
        if (id != 0) reloj.cancelar(id);
}

// If the current output is not in the list, the name already shown is set again and
// salidaPublicada_ stays as it was, which lets the next list change retry.
void Sistema::publicarLaSalida() {
    if (!facade_) return;
    std::string nombre = facade_->salida();
    for (const auto& s : salidas_->salidas())
        if (s.id == salidas_->actual()) {
            nombre = s.nombre;
            salidaPublicada_ = true;
            break;
        }
    facade_->fijarSalida(nombre);
}

// Also the way back in after a failed start or an audio restart. It only asks: the result comes
// later to alEncender, through a weak pointer.
void Sistema::encender() {
    if (!forzado_ && sinAudio()) return;
    despertar();
    MotorDeAudio::recogerAlMorir();
    IdDeObjeto salida = salidas_->actual();
    // The list may not know its current output yet; the system's default is asked directly then.
    if (salida == 0) salida = SalidasDeAudio::predeterminadaDelSistema();
    QPointer<Sistema> debil(this);
    motor_->encender(salida, kTopeDeArranque, [debil](MotorDeAudio::Resultado resultado) {
        if (debil) debil->alEncender(resultado);
    });
}

void Sistema::alEncender(const MotorDeAudio::Resultado& resultado) {
    // A start cut short by the program's own end is no failure: nothing to log, show or retry.
    if (resultado && MotorDeAudio::saliendo()) return;
    // The result holds a failure when it has a value; an empty one means the engine started.
    if (resultado) {
        const auto& falla = *resultado;
        if (facade_) facade_->fijarFallaDelMotor(falla.descripcion());
        Informes::anotar("el motor no encendió", {{"falla", falla.primeraLinea()}});
        switch (falla.cual()) {
            case MotorDeAudio::Falla::Cual::sinPermiso:
                // A refusal is recorded as a denied permission and opens its own dialog, not the
                // retry notice: trying again would not help until the permission is granted.
                Permisos::compartido().fijarAudioDelSistema(Permisos::Estado::negado);
                if (facade_) {
                    facade_->fijarPanelDelPermiso(Permisos::Panel::audio);
                    facade_->fijarDialogo(Dialogo::Cual::permisoNegado);
                }
                break;
            case MotorDeAudio::Falla::Cual::sistemaTrabado:
                if (facade_) facade_->fijarDialogo(Dialogo::Cual::audioTrabado);
                break;
            // The remaining failures get a notice whose action calls encender again.
            default: {
                QPointer<Sistema> debil(this);
                AvisoFlotante::compartido().mostrar(
                    {Aviso::Cual::de(Aviso::Cual::Tipo::problema),
                     QCoreApplication::translate("Sistema", "Zunar no pudo tomar el audio").toStdString(),
                     falla.primeraLinea(),
                     [debil] {
                         if (debil) debil->encender();
                     },
                     std::nullopt},
                    9.0);
                break;
            }
        }
        return;
    }
    if (facade_) facade_->fijarFallaDelMotor(std::nullopt);
    // A start that worked proves the permission, so an earlier denial is overwritten.
    Permisos::compartido().fijarAudioDelSistema(Permisos::Estado::concedido);
    revisarElReparto();
    empujarMandos();
    nivelDelEntorno();
    // After nivelDelEntorno, so that a level set there is in place when the mix is worked out.
    aplicarMezcla();
}

// Reads one app's level from ZUNAR_NIVEL as key=level, split at the first equals sign:
// "musica=0.4" sets 0.4 for the key "musica". Without the sign, or with "musica=" or
// "musica=0.4x", nothing is changed.
void Sistema::nivelDelEntorno() {
    const char* crudo = std::getenv("ZUNAR_NIVEL");
    if (crudo == nullptr) return;
    const std::string texto(crudo);
    const auto igual = texto.find('=');
    if (igual == std::string::npos) return;
    const auto nivel = numero(texto.substr(igual + 1));
    // A value that is not finite is as malformed as one that is not a number.
    if (!nivel || !std::isfinite(*nivel)) return;
    const std::string clave = texto.substr(0, igual);
    // A key the store does not have yet is entered first, with the key as its name, so the level
    // has an entry to go to.
    const auto apps = almacen_.volumenPorApp();
    if (std::none_of(apps.begin(), apps.end(), [&](const auto& v) { return v.clave == clave; }))
        almacen_.sono(clave, clave);
    if (facade_) facade_->poner(*nivel, clave);
}

// Holds at most one request at a time: asking again while one is held, or releasing with none,
// does nothing.
void Sistema::mantenerDespierto(bool activo) {
    if (activo && !despierto_) {
        despierto_ = Energia::actual().mantenerDespierto(QCoreApplication::translate("Sistema", kMotivoDespierto).toStdString());
    } else if (!activo && despierto_) {
        Energia::actual().soltar(*despierto_);
        despierto_.reset();
    }
}

void Sistema::vigilarElSueno() {
    auto& energia = Energia::actual();
    connect(&energia, &Energia::vaADormir, this, [this] { macDormida_ = true; });
    // Both signals may arrive for one wake; the second run just resets the same fields and stamps
    // a slightly later time.
    connect(&energia, &Energia::desperto, this, &Sistema::alDespertar);
    connect(&energia, &Energia::pantallasDespertaron, this, &Sistema::alDespertar);
}

// Failures counted before the sleep say nothing about the engine now, so the attempts, the restart
// offer and the time of the last attempt start afresh.
void Sistema::alDespertar() {
    macDormida_ = false;
    intentosDeResucitar_ = 0;
    yaSeOfrecioReiniciar_ = false;
    ultimoIntentoDeResucitar_ = lejano();
    // Set five seconds ahead, which gives the engine time to move again: woken at 100, the stamp
    // is 105, and at 103 the elapsed time is still -2.
    cuandoSeMovioElMotor_ = ahora() + Reloj::aDuracion(5.0);
    Sonda::anotar("☀︎ el equipo despertó · el vigía empieza de cero");
    vigilarAlVencer();
}

// The callback, if given, gets false when the restart did not happen or this object is gone, and
// true after the wait otherwise.
void Sistema::reiniciarElAudioDelSistema(std::function<void(bool)> luego) {
    QPointer<Sistema> debil(this);
    Energia::actual().reiniciarElAudio([debil, luego = std::move(luego)](bool hecho) mutable {
        // Only a restart that happened counts; a failed or unsupported one changes nothing.
        if (!hecho || !debil) {
            if (luego) luego(false);
            return;
        }
        // Done before the wait, so the engine is released from its old state by the time encender
        // runs.
        debil->motor_->desatorar();
        Reloj::actual().unaVez(kEsperaTrasReiniciar, [debil, luego = std::move(luego)] {
            if (debil) debil->encender();
            // True tells that the audio was restarted, not that the engine is running: encender
            // has only been asked, and its result goes to alEncender.
            if (luego) luego(true);
        });
    });
}

}  // namespace zunar
