/*
 * Publishes a snapshot of the facade's state through GrupoDeApps and carries out the requests left
 * there. The bus signal, the repeating clock and alDespertar all pass through ponerseAlDia, which
 * holds everything back until the facade has its system. A permitted request ends in publicar, so
 * its result is published at once. publicar compares each snapshot with the last one, so it writes
 * only on a change or when the last has aged.
 */
#include "Negocio/PuenteDeWidgets.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <variant>

#include "Compartido/GrupoDeApps.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/SalidasDeAudio.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace zunar {

namespace {

constexpr std::size_t kPerfiles = 4;
constexpr std::size_t kApps = 3;

}  // namespace

PuenteDeWidgets::PuenteDeWidgets(ZunarFacade* facade, QObject* padre) : QObject(padre), facade_(facade) {
    auto bus = QDBusConnection::sessionBus();
    // The empty service name accepts the signal from any sender. `vigia_` records whether the
    // connection was made: alSonar looks for requests itself without it, and the destructor
    // disconnects only with it.
    vigia_ = bus.isConnected() && bus.connect(QString(), kRuta, kInterfaz, kSenalDePeticion, this, SLOT(alPedir()));
    publicar();
    reloj_ = Reloj::actual().repetir(kCadaCuanto, [debil = QPointer<PuenteDeWidgets>(this)] {
        if (debil) debil->alSonar();
    });
}

PuenteDeWidgets::~PuenteDeWidgets() {
    Reloj::actual().cancelar(reloj_);
    if (vigia_)
        QDBusConnection::sessionBus().disconnect(QString(), kRuta, kInterfaz, kSenalDePeticion, this,
                                                 SLOT(alPedir()));
}

bool PuenteDeWidgets::despierto() const { return facade_ && facade_->sistema() != nullptr; }

bool PuenteDeWidgets::ponerseAlDia() {
    if (!despierto()) return false;
    // Only the first call that finds the system comes in here, to attend a request made before the
    // wake.
    if (!alDia_) {
        alDia_ = true;
        atenderLoPedido();
    }
    return true;
}

void PuenteDeWidgets::alDespertar() {
    if (!ponerseAlDia()) return;
    publicar();
}

void PuenteDeWidgets::alSonar() {
    if (!ponerseAlDia()) return;
    // Without a bus no signal comes: the request is looked for here.
    if (!vigia_) atenderLoPedido();
    publicar();
}

void PuenteDeWidgets::alPedir() {
    // Before the wake the request waits in its file.
    if (!ponerseAlDia()) return;
    atenderLoPedido();
}

std::vector<double> PuenteDeWidgets::aTrece(const std::vector<double>& curva) {
    if (curva.size() <= 13) return curva;
    // Picks 13 evenly spaced points and keeps both ends. For 31 values the step is 30 / 12 = 2.5,
    // giving indices 0, 3, 5, 8, 10 and so on to 30, as lround takes halves away from zero.
    const double paso = static_cast<double>(curva.size() - 1) / 12.0;
    std::vector<double> r;
    for (int i = 0; i <= 12; ++i) r.push_back(curva[static_cast<std::size_t>(std::lround(paso * i))]);
    return r;
}

EstadoParaWidgets PuenteDeWidgets::construir() const {
    EstadoParaWidgets e;
    if (!facade_) return e;
    const ZunarFacade& f = *facade_;
    const Almacen& almacen = f.almacen();
    e.perfil = f.nombreVisible();
    e.razon = f.razon();
    e.curva = aTrece(f.ganancias());
    e.prendido = f.prendido();
    e.automatico = f.cambioAutomatico();
    e.salida = f.salida();
    if (const auto m = f.medicionDeLaSalida()) {
        e.salidaMedida = true;
        e.cuartoAhora = m->despues;
        e.cuartoAntes = m->antes;
        if (const auto resumen = f.resumenDeMedicion()) e.medidoHace = resumen->cuando;
    }
    const auto curvas = almacen.curvasPorAparato();
    for (const auto& s : f.listaDeSalidas()) {
        // An output that cannot be described or has an empty uid is not counted, for it cannot be
        // looked up among the curves.
        const auto leida = SalidasDeAudio::describir(s.id);
        if (leida && !leida->uid.empty() && !curvas.contains(leida->uid)) ++e.salidasSinMedir;
    }
    const auto tira = f.perfilesDeLaTira();
    for (std::size_t i = 0; i < std::min(kPerfiles, tira.size()); ++i)
        e.perfiles.push_back(
            {tira[i].id(), tira[i].nombre(), aTrece(tira[i].ganancias()), tira[i].id() == f.perfil().id()});
    // Without a system the set stays empty and the apps are published as not sounding.
    std::set<std::string> suenan;
    if (const Sistema* s = f.sistema())
        for (const auto& p : s->procesos().procesos()) suenan.insert(p.clave());
    const auto apps = almacen.volumenPorApp();
    for (std::size_t i = 0; i < std::min(kApps, apps.size()); ++i)
        e.apps.push_back({apps[i].clave, apps[i].nombre, apps[i].nivel, apps[i].silenciada,
                          suenan.contains(apps[i].clave)});
    e.dejaCambiar = almacen.widgetsPuedenCambiar();
    // A swatch number above 5 is taken as 5.
    e.acento = Apariencia::muestraEn(std::min<std::int64_t>(almacen.apariencia().muestra(), 5)).oscuro;
    e.idioma = almacen.idioma();
    e.cuando = Reloj::actual().ahora();
    return e;
}

void PuenteDeWidgets::publicar() {
    if (!despierto()) return;
    auto nuevo = construir();
    auto comparable = nuevo;
    // `cuando` is new in each snapshot, so it is levelled before comparing; otherwise each call
    // would look like a change.
    if (ultimo_) comparable.cuando = ultimo_->cuando;
    if (!ultimo_ || comparable != *ultimo_) {
        ultimo_ = nuevo;
        GrupoDeApps::guardar(nuevo);
        avisarDelCambio();
        return;
    }
    // Equal content older than kVigencia is written again to renew its time, with no signal, as
    // nothing else changed.
    if (nuevo.cuando - ultimo_->cuando > Reloj::aDuracion(kVigencia)) {
        ultimo_ = nuevo;
        GrupoDeApps::guardar(nuevo);
    }
}

void PuenteDeWidgets::avisarDelCambio() const {
    auto bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) bus.send(QDBusMessage::createSignal(kRuta, kInterfaz, kSenalDeCambio));
}

void PuenteDeWidgets::atenderLoPedido() {
    const auto peticion = GrupoDeApps::recogerPeticion();
    if (!peticion || !facade_) return;
    // The permission is read when the request is attended, so turning it off also stops one made
    // earlier.
    if (!facade_->almacen().widgetsPuedenCambiar()) return;
    ZunarFacade& f = *facade_;
    using P = GrupoDeApps::Peticion;
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, P::PonerPerfil>) {
                const auto tira = f.perfilesDeLaTira();
                const auto it = std::find_if(tira.begin(), tira.end(), [&](const Perfil& p) { return p.id() == c.id; });
                // Leaves only the lambda: an id no longer in the strip changes nothing, yet
                // publicar still runs below.
                if (it == tira.end()) return;
                f.elegir(*it);
                if (f.sistema()) f.sistema()->empujarMandos();
            } else if constexpr (std::is_same_v<T, P::Silenciar>) {
                f.silenciar(c.app, c.si);
            } else if constexpr (std::is_same_v<T, P::Volumen>) {
                f.poner(c.nivel, c.app);  // a level that is not finite is dropped there
            } else {
                // Takes whatever kinds the branches above do not name, so a new kind of request
                // needs its own branch or it would toggle the switch.
                f.fijarPrendido(!f.prendido());
            }
        },
        peticion->cual);
    if (facade_) publicar();
}

}  // namespace zunar
