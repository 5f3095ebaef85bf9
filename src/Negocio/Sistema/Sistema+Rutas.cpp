#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <set>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/AvisoFlotante.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/CA.h"
#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/HiloPrincipal.h"

namespace zunar {

namespace {

constexpr double kUmbralDeVolumen = 0.0005;

}  // namespace

Sistema::Reparto Sistema::repartirPorSalida() {
    Reparto r;
    if (facade_ && !facade_->prendido()) return r;

    const auto& lista = salidas_->salidas();
    const auto porId = [&](IdDeObjeto id) -> const SalidasDeAudio::Salida* {
        for (const auto& s : lista)
            if (s.id == id) return &s;
        return nullptr;
    };
    const auto porUid = [&](const std::string& uid) -> const SalidasDeAudio::Salida* {
        for (const auto& s : lista)
            if (s.uid == uid) return &s;
        return nullptr;
    };
    const IdDeObjeto actual = salidas_->actual();
    // The list's switch is announced queued: a split before that announcement sees it already.
    verSalida(actual);
    // The output the audio system plays on now: the list above learns of a new one a notice later
    // (the one in use unplugged), and an app already heard there through the engine is not sent
    // away from it meanwhile.
    const IdDeObjeto enUso = SalidasDeAudio::predeterminadaDelSistema();
    const auto enLaActual = [&](const std::vector<IdDeObjeto>& aparatos) {
        return std::find(aparatos.begin(), aparatos.end(), actual) != aparatos.end() ||
               std::find(aparatos.begin(), aparatos.end(), enUso) != aparatos.end();
    };
    // The process list learns of a switch a read after the output list: an app the engine hears (in
    // a tap of its own, or in the global tap: any the last split did not leave out, a new one too),
    // seen only on the output before it, is still heard through the engine, not sent back there.
    // Sent there, a short client was moved as it drained and never ended.
    const auto tapadas = motor_->objetosConTap();
    const auto& dejadas = ultimoReparto_.fuera;
    const bool recienCambiada =
        salidaAnterior_ != 0 && segundos(salidaCambiadaEn_, ahora()) < kGraciaTrasCambioDeSalida;
    const auto seQueda = [&](const ProcesosDeAudio::Proceso& p) {
        const bool oida = std::find(tapadas.begin(), tapadas.end(), p.id) != tapadas.end() ||
                          std::find(dejadas.begin(), dejadas.end(), p.id) == dejadas.end();
        return recienCambiada && oida &&
               std::all_of(p.aparatos.begin(), p.aparatos.end(), [&](IdDeObjeto a) { return a == salidaAnterior_; });
    };
    std::optional<std::string> claveDeLlamada;
    if (auto llamada = procesos_->enLlamada()) claveDeLlamada = llamada->clave();
    const auto exentas = clavesExentas();
    const auto& todos = procesos_->todos();
    std::set<IdDeObjeto> ids;
    for (const auto& p : todos) ids.insert(p.id);
    auto& ultimo = rutas_->ultimoAparato;
    std::erase_if(ultimo, [&](const auto& e) { return !ids.count(e.first); });

    const auto reunion = almacen_.salidaDeReunion();
    const auto rutasGuardadas = almacen_.rutasPorApp();
    const auto apps = almacen_.volumenPorApp();
    const auto& caidas = rutas_->caidas();
    const Instante ya = ahora();

    std::set<IdDeObjeto> enRuta;
    for (const auto& [uid, plan] : ultimoReparto_.planes)
        for (const auto& app : plan.apps) enRuta.insert(app.objeto);

    for (const auto& p : todos) {
        // A process of the app that only records (a recorder of the same program) has nothing for
        // an output; in a route it would only add a tap and rebuild the route for the app playing.
        if (p.grabando && !p.reproduciendo) continue;
        // Nor does one that neither plays nor records yet (a recorder starting): it would join the
        // route and leave it again, two rebuilds. One already in a route that pauses stays.
        if (!p.reproduciendo && !p.grabando && !enRuta.count(p.id)) continue;
        const std::string clave = p.clave();
        const SalidasDeAudio::Salida* destino = nullptr;
        if (reunion && claveDeLlamada == clave && porUid(*reunion)) {
            destino = porUid(*reunion);
        } else if (auto ruta = rutasGuardadas.find(clave); ruta != rutasGuardadas.end() && porUid(ruta->second)) {
            destino = porUid(ruta->second);
        } else if (p.aparatos.empty()) {
            if (auto u = ultimo.find(p.id); u != ultimo.end()) destino = porId(u->second);
        } else if (!enLaActual(p.aparatos) && !seQueda(p)) {
            std::vector<const SalidasDeAudio::Salida*> conocidas;
            for (auto id : p.aparatos)
                if (auto* s = porId(id)) conocidas.push_back(s);
            for (auto* s : conocidas)
                if (!s->esVirtual) {
                    destino = s;
                    ultimo[p.id] = s->id;
                    break;
                }
            if (!destino && !conocidas.empty()) {
                r.intactas[clave] = conocidas.front()->uid;
                r.fuera.push_back(p.id);
            }
        }
        if (!destino || destino->id == actual) continue;
        if (auto caida = caidas.find(destino->uid);
            caida != caidas.end() && segundos(caida->second, ya) < RutasDeSalida::kEsperaTrasCaida)
            continue;
        auto& plan = r.planes.try_emplace(destino->uid, RutasDeSalida::Plan{destino->id, {}}).first->second;
        // Past the engine's 16 taps an object stays with the main engine: equalized there, never
        // left to play unprocessed on its own device.
        if (plan.apps.size() >= static_cast<std::size_t>(MotorDeAudio::kTapsPorApp)) continue;
        double nivel = 1.0;
        const auto entrada =
            std::find_if(apps.begin(), apps.end(), [&](const Almacen::VolumenDeApp& v) { return v.clave == clave; });
        if (entrada != apps.end()) nivel = entrada->silenciada ? 0.0 : entrada->nivel;
        plan.apps.push_back({p.id, factorDe(clave, exentas) * static_cast<float>(nivel)});
        r.fuera.push_back(p.id);
        r.destinos[clave] = destino->uid;
    }
    return r;
}

void Sistema::aplicarLasRutas(const Reparto& reparto) {
    QPointer<Sistema> debil(this);
    if (!rutas_->alCaer)
        rutas_->alCaer = [debil] {
            if (debil) debil->aplicarMezcla();
        };
    rutas_->aplicar(reparto.planes, [debil](const std::string& uid, MotorDeAudio& motor) {
        if (debil) debil->empujarMandos(motor, uid);
    });
    avisarSiSeFueUnaRuta(reparto.destinos);
    if (!facade_) return;
    const ZunarFacade::RepartoVisible visible{reparto.destinos, reparto.intactas};
    if (!(facade_->reparto() == visible)) {
        facade_->fijarReparto(visible);
        revisarReglas();
    }
    leerLosVolumenesDeLasRutas();
}

void Sistema::avisarSiSeFueUnaRuta(const std::map<std::string, std::string>& destinos) {
    if (!facade_) return;
    const auto antes = facade_->reparto().destinos;
    const auto guardadas = almacen_.rutasPorApp();
    for (const auto& [clave, uid] : antes) {
        if (destinos.count(clave)) continue;
        if (auto g = guardadas.find(clave); g == guardadas.end() || g->second != uid) continue;
        const auto& lista = salidas_->salidas();
        // clang-14 rejects a lambda capturing a structured binding.
        const auto& buscado = uid;
        if (std::any_of(lista.begin(), lista.end(), [&](const auto& s) { return s.uid == buscado; })) continue;

        std::string nombre = clave;
        for (const auto& v : almacen_.volumenPorApp())
            if (v.clave == clave) {
                nombre = v.nombre;
                break;
            }
        std::string detalle =
            QCoreApplication::translate("Sistema", "Su salida se desconectó · vuelve al conectarla").toStdString();
        for (const auto& s : almacen_.salidasConocidas())
            if (s.uid == uid) {
                detalle = QCoreApplication::translate("Sistema", "Se desconectó %1 · vuelve a esa salida al conectarla")
                              .arg(QString::fromStdString(s.nombre))
                              .toStdString();
                break;
            }
        QPointer<Sistema> debil(this);
        AvisoFlotante::compartido().mostrar({Aviso::Cual::de(Aviso::Cual::Tipo::problema),
                                             QCoreApplication::translate("Sistema", "%1 sale donde la mande")
                                                 .arg(QString::fromStdString(nombre))
                                                 .toStdString(),
                                             detalle,
                                             [debil, clave = clave] {
                                                 if (!debil) return;
                                                 auto rutas = debil->almacen_.rutasPorApp();
                                                 rutas.erase(clave);
                                                 debil->almacen_.fijarRutasPorApp(std::move(rutas));
                                                 debil->aplicarMezcla();
                                             },
                                             std::nullopt},
                                            6.0);
    }
}

std::optional<std::string> Sistema::destinoNatural(const std::string& clave) const {
    const auto& lista = salidas_->salidas();
    const IdDeObjeto actual = salidas_->actual();
    for (const auto& p : procesos_->todos()) {
        if (p.clave() != clave) continue;
        std::optional<IdDeObjeto> aparato;
        if (!p.aparatos.empty())
            aparato = p.aparatos.front();
        else if (auto u = rutas_->ultimoAparato.find(p.id); u != rutas_->ultimoAparato.end())
            aparato = u->second;
        if (!aparato || *aparato == actual) continue;
        for (const auto& s : lista)
            if (s.id == *aparato) return s.uid;
    }
    for (const auto& s : lista)
        if (s.id == actual) return s.uid;
    return std::nullopt;
}

void Sistema::ponerVolumen(double volumen, const std::string& ruta) {
    if (!std::isfinite(volumen)) return;
    const auto& lista = salidas_->salidas();
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const auto& s) { return s.uid == ruta; });
    if (it == lista.end()) return;
    // Clamped before it is recorded, as it is before it is written.
    const double limitado = std::clamp(volumen, 0.0, 1.0);
    if (facade_) facade_->fijarVolumenDeSalida(ruta, limitado);
    const IdDeObjeto aparato = it->id;
    CA::cola().encolar([aparato, limitado] { SalidasDeAudio::escribirVolumen(aparato, static_cast<float>(limitado)); });
}

void Sistema::leerLosVolumenesDeLasRutas() {
    std::vector<std::pair<std::string, IdDeObjeto>> cuales;
    for (const auto& [uid, motor] : rutas_->motores())
        for (const auto& s : salidas_->salidas())
            if (s.uid == uid) {
                cuales.emplace_back(uid, s.id);
                break;
            }
    if (cuales.empty()) return;
    QPointer<Sistema> debil(this);
    CA::cola().encolar([debil, cuales = std::move(cuales)] {
        std::vector<std::pair<std::string, double>> leidos;
        for (const auto& [uid, id] : cuales)
            if (auto v = SalidasDeAudio::volumenDe(id)) leidos.emplace_back(uid, *v);
        HiloPrincipal::encolar([debil, leidos = std::move(leidos)] {
            if (!debil || !debil->facade_) return;
            auto* f = debil->facade_.data();
            for (const auto& [uid, v] : leidos) {
                const auto& presentes = f->volumenesDeSalidas();
                const auto it = presentes.find(uid);
                const double antes = it == presentes.end() ? -1.0 : it->second;
                if (std::abs(v - antes) > kUmbralDeVolumen) f->fijarVolumenDeSalida(uid, v);
            }
        });
    });
}

}  // namespace zunar
