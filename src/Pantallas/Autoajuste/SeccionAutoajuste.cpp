/*
 * Runs the measuring tab: a guide of four steps, the run itself and its result. During a run the
 * measurer leads: seguirAlMedidor turns its states into a Paso, fijarPaso stores it and
 * cambiosDeEstado rebuilds the card. Before that, the microphone and the engine's bands feed the
 * meters of the first two steps while the tab is in view. Players are looked up and paused on a
 * queue of their own, and the answers return to the main thread, where vivo_ tells whether the tab
 * still exists. The widgets must be built before the signals are connected, because the handlers
 * use them.
 */
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/CA.h"
#include "Nucleo/ControlDeReproduccion.h"
#include "Nucleo/DSP/Analizador.h"
#include "Nucleo/Permisos.h"
#include "Nucleo/RuidoYEscucha/EscuchaDelMicrofono.h"
#include "Pantallas/Autoajuste/Ilustracion.h"
#include "Plataforma/HiloPrincipal.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqPanel.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

// The other factories go through this one and then add what their case needs, so fields that don't
// belong to a case keep their defaults.
SeccionAutoajuste::Paso SeccionAutoajuste::Paso::de(Caso caso, int posicion) {
    Paso p;
    p.caso = caso;
    p.posicion = posicion;
    return p;
}

const SeccionAutoajuste::Paso SeccionAutoajuste::Paso::antes = Paso::de(Caso::antes);
const SeccionAutoajuste::Paso SeccionAutoajuste::Paso::resultado = Paso::de(Caso::resultado);

SeccionAutoajuste::Paso SeccionAutoajuste::Paso::midiendo(int posicion) { return de(Caso::midiendo, posicion); }

SeccionAutoajuste::Paso SeccionAutoajuste::Paso::cambiaPosicion(int siguiente) {
    return de(Caso::cambiaPosicion, siguiente);
}

SeccionAutoajuste::Paso SeccionAutoajuste::Paso::hayAlgoSonando(QString quien) {
    Paso p = de(Caso::hayAlgoSonando);
    p.quien = std::move(quien);
    return p;
}

// Keeps the reason next to the text, since tituloDeFallo chooses the heading from the reason
// alone.
SeccionAutoajuste::Paso SeccionAutoajuste::Paso::fallo(Medicion::Motivo motivo, QString texto) {
    Paso p = de(Caso::fallo);
    p.motivo = motivo;
    p.texto = std::move(texto);
    return p;
}

// The step as the trace writes it: position 2 being measured gives midiendo(2).
QString SeccionAutoajuste::texto(const Paso& paso) {
    switch (paso.caso) {
        case Paso::Caso::midiendo: return QStringLiteral("midiendo(%1)").arg(paso.posicion);
        case Paso::Caso::cambiaPosicion: return QStringLiteral("cambiaPosicion(%1)").arg(paso.posicion);
        case Paso::Caso::hayAlgoSonando: return QStringLiteral("hayAlgoSonando(%1)").arg(paso.quien);
        case Paso::Caso::fallo: return QStringLiteral("fallo(%1)").arg(paso.texto);
        case Paso::Caso::antes: return QStringLiteral("antes");
        case Paso::Caso::resultado: return QStringLiteral("resultado");
    }
    return {};
}

// Translated on the first call and kept from then on, so a change of language later in the same
// run of the app doesn't reach these names. The same goes for posiciones.
const std::array<QString, 4>& SeccionAutoajuste::nombresDeLosPasos() {
    static const std::array<QString, 4> nombres{tr("Equipo"), tr("Permisos"), tr("Cómo se mide"), tr("Medir")};
    return nombres;
}

const std::array<QString, 3>& SeccionAutoajuste::posiciones() {
    static const std::array<QString, 3> nombres{tr("Donde te sientas"), tr("Medio metro a la izquierda"),
                                                tr("Medio metro a la derecha")};
    return nombres;
}

// The switch has no default, which lets the compiler warn when a new reason has no title. The
// empty return is for a value outside the enum.
QString SeccionAutoajuste::tituloDeFallo(Medicion::Motivo motivo) {
    switch (motivo) {
        case Medicion::Motivo::sinMicrofono: return tr("No hay micrófono");
        case Medicion::Motivo::microfonoMudo: return tr("No te oigo");
        case Medicion::Motivo::sinSalida: return tr("No pude sacar el sonido");
        case Medicion::Motivo::sinBocinas: return tr("No oigo tus bocinas");
        case Medicion::Motivo::muchoRuido: return tr("Hay mucho ruido");
    }
    return {};
}

SeccionAutoajuste::SeccionAutoajuste(ZunarFacade& facade, Paso paso, QWidget* padre)
    : QWidget(padre),
      facade_(facade),
      paso_(std::move(paso)),
      medidor_(std::make_unique<Medicion>()),
      oido_(std::make_unique<EscuchaDelMicrofono>()) {
    setObjectName(QStringLiteral("autoajuste"));
    // Pauses what is playing in three hops: the main thread gathers the process ids, the players'
    // queue pauses them, and the main thread notes in pausados_ what was really paused, so that
    // reanudarLoPausado can undo just that. The names travel along only for the trace.
    alternarReproduccion = [this] {
        std::vector<std::int32_t> pids;
        std::map<std::int32_t, std::string> nombres;
        for (const auto& p : loQueSuena().value_or(std::vector<ProcesosDeAudio::Proceso>{})) {
            pids.push_back(p.pid);
            nombres.emplace(p.pid, p.nombre);
        }
        // Only a weak reference goes with the task, so waiting on the queue doesn't prolong the
        // flag's life.
        std::weak_ptr<bool> vivo = vivo_;
        Reproductores::cola().encolar([this, vivo, pids, nombres] {
            auto pausados = ControlDeReproduccion::pausar(pids);
            HiloPrincipal::encolar([this, vivo, nombres, pausados = std::move(pausados)]() mutable {
                // The order of the test below matters: enCurso reads the tab, so it may be asked
                // only once the flag has shown that the tab is still there.
                const auto v = vivo.lock();
                // The tab went, or the wait was cancelled, meanwhile: nothing will run, so they
                // play again at once.
                if (!v || !*v || !enCurso()) {
                    Reproductores::cola().encolar([pausados] { ControlDeReproduccion::reanudar(pausados); });
                    return;
                }
                // Added to the list instead of replacing it, so players paused by an earlier call
                // are not forgotten.
                pausados_.insert(pausados_.end(), pausados.begin(), pausados.end());
                if (Sonda::rastreando()) {
                    std::string lista;
                    for (const auto& r : pausados) lista += (lista.empty() ? "" : ", ") + nombres[r.pid];
                    Sonda::rastrear("autoajuste: pausados " + lista);
                }
            });
        });
    };
    pasosVistos_ = Preferencias::estandar().booleano(kClaveDePasosVistos).value_or(false);
    // Whoever has seen the steps before, or arrives with a run or a result already in place,
    // starts at the fourth step.
    if (pasosVistos_ || paso_ != Paso::antes) pasoDelAsistente_ = 4;
    // Must precede the connections below, and the event filter at the end, which needs tarjeta_.
    construir();
    connect(medidor_.get(), &Medicion::estadoCambiado, this,
            [this](const Medicion::Estado& estado) {
                seguirAlMedidor(estado);
                seguirLaCorrida();
            });
    // The result can change while it is on screen; in any other step the new one is simply read
    // when the result is shown.
    connect(medidor_.get(), &Medicion::resultadoCambiado, this, [this] {
        if (paso_ == Paso::resultado) mostrarResultado();
    });
    connect(medidor_.get(), &Medicion::margenLogradoCambiado, this, [this] { seguirLaCorrida(); });
    connect(medidor_.get(), &Medicion::volumenDeMedicionCambiado, this, [this] { seguirLaCorrida(); });
    // Another microphone was chosen. abrirElOido compares ids and so moves the listening to the
    // new one, but only with the tab in view.
    connect(medidor_.get(), &Medicion::entradaElegidaCambiada, this, [this] {
        refrescarEquipo();
        if (isVisible()) abrirElOido();
    });
    connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo campo) {
        using C = ZunarFacade::Campo;
        if (campo == C::salida || campo == C::listaDeSalidas || campo == C::prendido) refrescarEquipo();
        // The numbers are the guide's steps that show this field, so the others are not redrawn
        // for it.
        if (campo == C::motorAndando) refrescarPaso({2, 4});
        // The result screen reads the output, its stored curve and the engine's state.
        if ((campo == C::salida || campo == C::listaDeSalidas || campo == C::motorAndando) &&
            paso_ == Paso::resultado)
            mostrarResultado();
        // The button is changed in place, with its title, accessible name and style kept in step,
        // instead of rebuilding the result. There may be no button at all, hence the check.
        if (campo == C::comparando && comparar_) {
            comparar_->fijarTitulo(tituloDeComparar(facade_.comparando()));
            comparar_->setAccessibleName(tituloDeComparar(facade_.comparando()));
            comparar_->fijarEstilo(facade_.comparando() ? EqBoton::Estilo::ambar : EqBoton::Estilo::normal);
        }
        if (campo == C::fallaDelImpulso) refrescarPaso({4});
        // The wait for silence also depends on the volume, so its card is rebuilt as well.
        if (campo == C::volumen) {
            seguirLaCorrida();
            if (paso_.caso == Paso::Caso::hayAlgoSonando) mostrarTarjeta();
        }
    });
    // The permission stations and pills redraw from the shared states.
    const Permisos* permisos = &Permisos::compartido();
    connect(permisos, &Permisos::microfonoCambiado, this, [this] { refrescarPaso({2, 4}); });
    connect(permisos, &Permisos::audioDelSistemaCambiado, this, [this] { refrescarPaso({2, 4}); });
    connect(permisos, &Permisos::accesibilidadCambiada, this, [this] { refrescarPaso({2, 4}); });
    // What plays, for the method step's note.
    if (Sistema* sistema = facade_.sistema())
        connect(&sistema->procesos(), &ProcesosDeAudio::listasCambiadas, this, [this] {
            refrescarPaso({3});
            if (paso_.caso == Paso::Caso::hayAlgoSonando) mostrarTarjeta();
            // A process that has just begun to sound may or may not have a player that can be
            // paused, so the set is worked out again.
            buscarReproductores();
        });
    // The signal above comes only on a change, so what is already playing has to be looked up once
    // by hand.
    buscarReproductores();
    // The stored measurement line and the outputs' saved curves.
    connect(&facade_.almacen(), &Almacen::cambio, this, [this](Almacen::Propiedad propiedad) {
        using P = Almacen::Propiedad;
        if (propiedad == P::presets || propiedad == P::curvasPorAparato || propiedad == P::audifonos)
            refrescarEquipo();
        if (propiedad == P::impulso) refrescarPaso({4});
        if (propiedad == P::curvasPorAparato && paso_ == Paso::resultado) mostrarResultado();
    });
    tarjeta_->installEventFilter(this);
}

SeccionAutoajuste::~SeccionAutoajuste() {
    *vivo_ = false;
    // A run that goes with the tab gives the output its volume back and the players their play.
    QObject::disconnect(medidor_.get(), nullptr, this, nullptr);
    // With the signals disconnected the cancelled state no longer reaches seguirAlMedidor, which
    // would start rebuilding a tab that is going away. That is why the players are resumed by hand
    // on the next line.
    if (enCurso()) medidor_->cancelar();
    reanudarLoPausado();
    // The heartbeat and the two timers end before the members they use are destroyed. Deleting a
    // heartbeat that was never created does nothing.
    delete latido_;
    Reloj::actual().cancelar(sondeo_);
    Reloj::actual().cancelar(pendiente_);
    cerrarElOido();
}

// The guide and the result are two siblings in the same column, and mostrarTarjeta leaves one of
// them visible. The order is fixed: the rail needs asistente_, and the closing mostrarTarjeta
// needs tarjeta_, its box and resultado_.
void SeccionAutoajuste::construir() {
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(kCanaleta, 0, kCanaleta, kCanaleta);
    caja->setSpacing(0);

    asistente_ = new QWidget(this);
    asistente_->setObjectName(QStringLiteral("asistente"));
    auto* columna = new QVBoxLayout(asistente_);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(12);
    construirLineaDePasos(columna);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(12);
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("contenidoDeTarjeta"));
    cajaDeTarjeta_ = new QVBoxLayout(contenido);
    cajaDeTarjeta_->setContentsMargins(0, 0, 0, 0);
    cajaDeTarjeta_->setSpacing(0);
    tarjeta_ = new EqPanel(false, 10, contenido, asistente_);
    tarjeta_->setObjectName(QStringLiteral("tarjetaPrincipal"));
    cuerpo->addWidget(tarjeta_, 1);
    construirRiel();
    cuerpo->addWidget(riel_);
    columna->addLayout(cuerpo, 1);
    caja->addWidget(asistente_, 1);

    resultado_ = new QWidget(this);
    resultado_->setObjectName(QStringLiteral("resultado"));
    auto* cajaDelResultado = new QVBoxLayout(resultado_);
    cajaDelResultado->setContentsMargins(0, 0, 0, 0);
    cajaDelResultado->setSpacing(0);
    caja->addWidget(resultado_, 1);
    mostrarTarjeta();
}

// Ignores a step equal to the current one, so a state repeated by the measurer doesn't rebuild the
// card under the user.
void SeccionAutoajuste::fijarPaso(const Paso& paso) {
    if (paso_ == paso) return;
    paso_ = paso;
    if (Sonda::rastreando()) Sonda::rastrear("autoajuste: " + texto(paso_).toStdString());
    // Once a run has begun the guide stays on its last step, so coming back to antes lands on the
    // measuring screen and not at the start.
    if (paso_ != Paso::antes) pasoDelAsistente_ = 4;
    ajustarElSondeo();
    cambiosDeEstado();
}

void SeccionAutoajuste::fijarPasoDelAsistente(int n) {
    if (pasoDelAsistente_ == n) return;
    pasoDelAsistente_ = n;
    cambiosDeEstado();
}

// What follows any change of step. The open list is closed first because it is placed over a card
// about to be replaced, and the microphone is settled last because it depends on the new step:
// going from step 2 to step 3 closes it.
void SeccionAutoajuste::cambiosDeEstado() {
    fijarDesplegable(std::nullopt);
    actualizarLineaDePasos();
    mostrarTarjeta();
    if (isVisible()) abrirElOido();
}

// Shows the guide or the result and replaces the card's screen with a new one for the current
// step. It can be called again without a change of step, to redraw from fresh data. In the result
// no screen is made and pantalla_ stays null.
void SeccionAutoajuste::mostrarTarjeta() {
    const bool conResultado = paso_ == Paso::resultado;
    asistente_->setVisible(!conResultado);
    resultado_->setVisible(conResultado);
    mostrarResultado();
    if (pantalla_ != nullptr) {
        cajaDeTarjeta_->removeWidget(pantalla_);
        pantalla_->hide();
        // Deleted later, so that a handler still running in one of its widgets can return first.
        pantalla_->deleteLater();
        pantalla_ = nullptr;
    }
    if (conResultado) return;
    pantalla_ = pantallaDelPaso();
    cajaDeTarjeta_->addWidget(pantalla_, 1);
}

// The run's case decides first, and only antes reaches the guide's own step. mostrarTarjeta
// returns before calling this for resultado.
QWidget* SeccionAutoajuste::pantallaDelPaso() {
    switch (paso_.caso) {
        case Paso::Caso::midiendo:
        case Paso::Caso::cambiaPosicion:
        case Paso::Caso::fallo: return corrida();
        case Paso::Caso::hayAlgoSonando: return sonando();
        case Paso::Caso::antes:
        case Paso::Caso::resultado: break;
    }
    switch (pasoDelAsistente_) {
        case 1: return equipo();
        case 2: return permisos();
        case 3: return comoSeMide();
        default: return listoParaMedir();
    }
}

// Waiting for other sound to stop counts as running, while a failure or a result does not. The
// pausing function relies on this to know whether its pause is still wanted.
bool SeccionAutoajuste::enCurso() const {
    return paso_.caso == Paso::Caso::hayAlgoSonando || paso_.caso == Paso::Caso::midiendo ||
           paso_.caso == Paso::Caso::cambiaPosicion;
}

// Finds out which of the sounding processes have a player that answers, asking on the players'
// queue so the window doesn't wait. The outcome goes to sePausanSolas_.
void SeccionAutoajuste::buscarReproductores() {
    std::vector<std::int32_t> pids;
    for (const auto& p : loQueSuena().value_or(std::vector<ProcesosDeAudio::Proceso>{})) pids.push_back(p.pid);
    std::weak_ptr<bool> vivo = vivo_;
    Reproductores::cola().encolar([this, vivo, pids] {
        std::set<std::int32_t> solas;
        for (const std::int32_t pid : pids)
            if (!Reproductores::delProceso(pid).empty()) solas.insert(pid);
        HiloPrincipal::encolar([this, vivo, solas = std::move(solas)]() mutable {
            const auto v = vivo.lock();
            // An unchanged set stops here, which spares a redraw each time the process lists
            // change without affecting players.
            if (!v || !*v || solas == sePausanSolas_) return;
            sePausanSolas_ = std::move(solas);
            refrescarPaso({3});
            // While a countdown is set the card is left alone, so it isn't replaced halfway
            // through.
            if (paso_.caso == Paso::Caso::hayAlgoSonando && !cuentaAtras_) mostrarTarjeta();
        });
    });
}

void SeccionAutoajuste::reanudarLoPausado() {
    if (pausados_.empty()) return;
    if (Sonda::rastreando()) Sonda::rastrear("autoajuste: reanudados " + std::to_string(pausados_.size()));
    // exchange empties the list at once, before the queue gets to the task, so a second call finds
    // nothing and can't resume the same players twice.
    Reproductores::cola().encolar(
        [pausados = std::exchange(pausados_, {})] { ControlDeReproduccion::reanudar(pausados); });
}

// Translates the measurer's states into the tab's steps. Players are released before the screen
// changes, and only by states in which a run is over.
void SeccionAutoajuste::seguirAlMedidor(const Medicion::Estado& estado) {
    using Caso = Medicion::Estado::Caso;
    // The run is over (done, failed, cancelled or refused): what was paused for it plays again.
    if (estado.caso == Caso::lista || estado.caso == Caso::fallo || estado.caso == Caso::quieta ||
        estado.caso == Caso::sinPermiso)
        reanudarLoPausado();
    switch (estado.caso) {
        case Caso::hayAlgoSonando: fijarPaso(Paso::hayAlgoSonando(QString::fromStdString(estado.quien))); break;
        case Caso::midiendo: fijarPaso(Paso::midiendo(estado.posicion)); break;
        case Caso::entrePosiciones: fijarPaso(Paso::cambiaPosicion(estado.siguiente)); break;
        case Caso::fallo: fijarPaso(Paso::fallo(estado.motivo, QString::fromStdString(estado.texto))); break;
        case Caso::sinPermiso:
            // The panel is set before the dialog opens, so the dialog already finds which
            // permission it is about.
            facade_.fijarPanelDelPermiso(Permisos::Panel::microfono);
            facade_.fijarDialogo(Dialogo::Cual::permisoNegado);
            fijarPaso(Paso::antes);
            break;
        case Caso::lista:
            // The result screen reads the stored curve, so the measurement has to be applied
            // before that step is shown.
            aplicarLoMedido();
            fijarPaso(Paso::resultado);
            break;
        // These states leave the step as it is: the screen doesn't change by their arrival alone.
        case Caso::oyendoElSilencio:
        case Caso::buscandoElNivel:
        case Caso::quieta:
        case Caso::pidiendoPermiso: break;
    }
}

std::optional<std::pair<ZunarFacade::SalidaVisible, std::string>> SeccionAutoajuste::salidaDeLoMedido() const {
    // The device the run started on: a change of output during the run does not move its result.
    const SistemaDeAudio::IdDeObjeto medida = medidor_->salidaMedida();
    for (const auto& s : facade_.listaDeSalidas()) {
        // A measured id of 0 means there is none to compare, and the current output's name is used
        // instead. For example, a run begun on device 73 still finds 73 after the user switches to
        // 81.
        if (medida != 0 ? s.id != medida : s.nombre != facade_.salida()) continue;
        const auto uid = CA::texto(s.id, {codigo("uid ")});
        // Curves are stored by UID, so a device without one has no place to be saved and counts as
        // not found.
        if (!uid || uid->empty()) return std::nullopt;
        return std::pair{s, *uid};
    }
    return std::nullopt;
}

// Saves the result as the measured device's curve and puts it to sound. If that device is no
// longer listed nothing is saved, but the gains and the high-pass are still applied. Without a
// result it does nothing.
void SeccionAutoajuste::aplicarLoMedido() {
    const auto& r = medidor_->resultado();
    if (!r) return;
    if (const auto salida = salidaDeLoMedido()) {
        Almacen::CurvaDeAparato curva;
        curva.uid = salida->second;
        curva.nombre = salida->first.nombre;
        curva.ganancias = r->correccion;
        curva.pasoAltosHz = r->pasoAltosHz;
        curva.medido = Almacen::Fecha::desde(r->fecha);
        curva.antes = r->antes;
        curva.despues = r->despues;
        curva.posiciones = r->posiciones;
        curva.bandasMudas.assign(r->sinMedir.begin(), r->sinMedir.end());
        curva.respuestaMedida = r->medido;
        // Replaces the device's earlier curve: there is one per UID, and an older measurement
        // survives only if it was saved as a preset.
        facade_.almacen().editar<Almacen::Propiedad::curvasPorAparato>(
            [&](Almacen::CurvasPorUid& curvas) { curvas[curva.uid] = curva; });
    }
    facade_.fijarGanancias(r->correccion);
    facade_.fijarPasoAltosProvisional(r->pasoAltosHz);
}

// Undoes aplicarLoMedido: erases the device's curve, drops the provisional high-pass and returns
// to the gains of the current profile. If the device can't be found, the sound is still restored.
void SeccionAutoajuste::descartarLoMedido() {
    if (const auto salida = salidaDeLoMedido())
        facade_.almacen().editar<Almacen::Propiedad::curvasPorAparato>(
            [&](Almacen::CurvasPorUid& curvas) { curvas.erase(salida->second); });
    facade_.fijarPasoAltosProvisional(std::nullopt);
    facade_.fijarGanancias(facade_.perfil().ganancias());
}

// With the prefix "medida" the text names the day alone, as in "medida hoy"; any other prefix adds
// the time for today and yesterday. Without a date it says so.
QString SeccionAutoajuste::cuando(const std::optional<Almacen::Fecha>& fecha, const QString& prefijo,
                                  std::optional<Almacen::Fecha> ahora) {
    if (!fecha) return tr("sin fecha");
    const QDateTime momento = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(fecha->unix())));
    const QDateTime hoy =
        QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(ahora.value_or(Almacen::Fecha::ahora()).unix())));
    // Calendar days; a date in the future reads as today.
    const qint64 d = std::max<qint64>(0, momento.date().daysTo(hoy.date()));
    // A month is 30 days here: 29 days still read as days, 59 as one month and 60 as two. Under 30
    // the value isn't used.
    const qint64 meses = d >= 30 ? d / 30 : 1;
    const bool medida = prefijo == QStringLiteral("medida");
    const QString hora = QLocale().toString(momento.time(), QLocale::ShortFormat);
    if (d == 0) return medida ? tr("medida hoy") : tr("hoy %1").arg(hora);
    if (d == 1) return medida ? tr("medida ayer") : tr("ayer %1").arg(hora);
    if (d < 30) return medida ? tr("medida hace %1 días").arg(d) : tr("hace %1 días").arg(d);
    return medida ? tr("medida hace %n meses", nullptr, static_cast<int>(meses))
                  : tr("hace %n meses", nullptr, static_cast<int>(meses));
}

// The chosen microphone counts only while it is still among the inputs. If it has been unplugged,
// or none was chosen, the best available one is taken, which may also be none.
std::optional<SalidasDeAudio::Salida> SeccionAutoajuste::microfonoElegido() const {
    if (const auto elegida = medidor_->entradaElegida()) {
        for (const auto& e : SalidasDeAudio::entradas())
            if (e.id == *elegida) return e;
    }
    return SalidasDeAudio::mejorEntrada();
}

// Looks for the facade's output by name and, if it isn't listed, asks Core Audio for the default
// output device. 0 means that neither gave one.
SistemaDeAudio::IdDeObjeto SeccionAutoajuste::salidaActual() const {
    for (const auto& s : facade_.listaDeSalidas())
        if (s.nombre == facade_.salida()) return s.id;
    SistemaDeAudio::IdDeObjeto predeterminada = 0;
    if (SistemaDeAudio::actual().leerValor(SistemaDeAudio::objetoDelSistema, {codigo("dOut")}, predeterminada) !=
        SistemaDeAudio::ok)
        return 0;
    return predeterminada;
}

bool SeccionAutoajuste::enLosPrimerosPasos() const {
    return paso_ == Paso::antes && pasoDelAsistente_ >= 1 && pasoDelAsistente_ <= 2;
}

// Brings the listening into line with the present: it runs only in the first two steps, with
// permission granted and a microphone at hand, and is closed otherwise. It never asks for the
// permission. It can be called at any time, since a microphone already being heard is left alone.
void SeccionAutoajuste::abrirElOido() {
        const bool concedido = Permisos::compartido().microfono() == Permisos::Estado::concedido;
    const auto microfono = enLosPrimerosPasos() && concedido ? microfonoElegido() : std::nullopt;
    if (!microfono) {
        cerrarElOido();
        return;
    }
    if (oyendo_ == microfono->id) return;
    // If it fails to start, oyendo_ stays empty and the next call tries again.
    oyendo_ = oido_->arrancar(microfono->id) ? std::optional(microfono->id) : std::nullopt;
}

// Sets the meter to zero as well, so that it doesn't stay at its last level with nobody listening.
void SeccionAutoajuste::cerrarElOido() {
    oido_->parar();
    oyendo_.reset();
    medidores_.microfono = 0;
}

// One beat of the meters. Without a running engine there are no bands, and latirCon then lets the
// bars fall instead of freezing them.
void SeccionAutoajuste::latir() {
    std::optional<std::vector<double>> bandas;
    if (Sistema* sistema = facade_.sistema(); sistema != nullptr && facade_.motorAndando()) {
        // The same time base as the heartbeat and the ridges, so none steps the analyser twice.
        Analizador& analizador = sistema->motor().analizador();
        analizador.medirAhora(std::chrono::duration<double>(Reloj::actual().monotono().time_since_epoch()).count());
        const auto b = analizador.bandas();
        bandas.emplace(b.begin(), b.end());
    }
    latirCon(medidores_, oido_->pico(), bandas);
}

void SeccionAutoajuste::latirCon(Medidores& m, double pico, const std::optional<std::vector<double>>& bandas) {
    // Rises at once and falls by 15 % a beat: from 1 with silence after it, 0.85 and then 0.7225.
    auto sostener = [](double& actual, double meta) { actual = actual < meta ? meta : actual * 0.85; };
    // Puts -60 dB at 0 and -6 dB at 1: a peak of 0.01 is -40 dB, so 20 / 54, about 0.37. A peak of
    // 0 is handled apart because its logarithm has no finite value.
    const double db = pico > 0 ? 20 * std::log10(pico) + 60 : -60;
    sostener(m.microfono, std::clamp(db / 54, 0.0, 1.0));
    if (!bandas) {
        m.grave *= 0.85;
        m.agudo *= 0.85;
        for (double& b : m.barras) b *= 0.85;
        return;
    }
    const auto& b = *bandas;
    const std::size_t n = b.size();
    auto mayor = [&b](std::size_t desde, std::size_t hasta) {
        double r = 0;
        for (std::size_t i = desde; i < hasta; ++i) r = std::max(r, b[i]);
        return r;
    };
    // The lower half of the bands moves the bass and the upper half the treble, each by its
    // loudest band. With an odd number the middle band goes to the treble.
    sostener(m.grave, mayor(0, n / 2));
    sostener(m.agudo, mayor(n / 2, n));
    // Each bar takes a sixth of the bands: with 30, five each, so the third bar looks at bands 10
    // to 14. With fewer than six each takes one, and the bars left over get an empty range, which
    // gives 0.
    const std::size_t ancho = n < 6 ? 1 : n / 6;
    for (std::size_t i = 0; i < m.barras.size(); ++i) {
        const std::size_t desde = std::min(ancho * i, n);
        sostener(m.barras[i], mayor(desde, std::min(desde + ancho, n)));
    }
}

// A preset and a curve are the same measurement when their dates match to the stored second; there
// is no other link between them. Saving a preset must therefore keep the curve's date, or the rail
// goes on listing it as unnamed.
std::optional<QString> SeccionAutoajuste::nombreDeLaMedicion(const Almacen& almacen,
                                                             const Almacen::CurvaDeAparato& curva) {
    if (!curva.medido) return std::nullopt;
    for (const auto& p : almacen.presets())
        if (p.medido && p.medido->segundos == curva.medido->segundos) return QString::fromStdString(p.nombre);
    return std::nullopt;
}

void SeccionAutoajuste::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Permissions can be changed in the system's settings while the tab is out of sight, so they
    // are read again before deciding about the microphone.
    Permisos::compartido().revisar();
    abrirElOido();
    // The tab can be shown many times, but the heartbeat is made once.
    if (latido_ != nullptr) return;
    // Stops by itself while the tab is hidden, minimised or covered.
    latido_ = new RitmoALaVista(this, 1.0 / 30, [this] {
        // The beat goes on in later steps but does no work there, as these drawings belong to the
        // first two.
        if (!enLosPrimerosPasos()) return;
        latir();
        if (bocina_) bocina_->fijarNiveles(medidores_.grave, medidores_.agudo);
        if (microfono_) microfono_->fijarNiveles(medidores_.microfono, 0);
        if (audio_) audio_->fijarNiveles(0, 0, std::vector<double>(medidores_.barras.begin(), medidores_.barras.end()));
    });
    latido_->querer(true);
}

bool SeccionAutoajuste::eventFilter(QObject* objeto, QEvent* evento) {
    // The open list is placed again in a card of another size.
    if (objeto == tarjeta_ && evento->type() == QEvent::Resize && desplegable_) {
        // The selectors are measured first because the list is placed by their new positions. The
        // event is only observed and carries on to the card.
        medirSelectores();
        colocarDesplegable();
    }
    return QWidget::eventFilter(objeto, evento);
}

void SeccionAutoajuste::hideEvent(QHideEvent* evento) {
    QWidget::hideEvent(evento);
    // The microphone is not kept open for a tab nobody sees; showEvent opens it again if the step
    // still calls for it.
    cerrarElOido();
}

}  // namespace zunar
