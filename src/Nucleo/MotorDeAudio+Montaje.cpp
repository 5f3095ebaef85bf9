// Building and destroying the engine's audio objects, starting with a time limit, and stopping.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "Nucleo/CA.h"
#include "Nucleo/MotorDeAudio+Tablas.h"
#include "Nucleo/MotorDeAudio.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/HiloPrincipal.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

constexpr std::uint32_t kSelectorDeSalida = codigo("dOut");
constexpr std::uint32_t kSelectorDeUid = codigo("uid ");
constexpr std::uint32_t kFormatoDelTap = codigo("tfmt");
constexpr std::uint32_t kMuestreoNominal = codigo("nsrt");
constexpr double kReintentoDeTaps = 1.5;  // seconds

// The system's default output, 0 when it cannot be read.
SistemaDeAudio::IdDeObjeto salidaPredeterminada(SistemaDeAudio& sistema) {
    std::uint32_t aparato = 0;
    if (sistema.leerValor(SistemaDeAudio::objetoDelSistema, {kSelectorDeSalida}, aparato) != SistemaDeAudio::ok)
        return 0;
    return aparato;
}

SistemaDeAudio::DescripcionDeTap describirTap(SistemaDeAudio::DescripcionDeTap d, const char* nombre) {
    d.nombre = nombre;
    d.uuid = SistemaDeAudio::nuevoUUID();
    d.privada = true;
    d.silencio = SistemaDeAudio::DescripcionDeTap::Silencio::alCapturar;
    return d;
}

nlohmann::json subTap(const std::string& uuid) {
    nlohmann::json t = nlohmann::json::object();
    t["drift"] = true;
    t["uid"] = uuid;
    return t;
}

// Ends a queued start or stop's count once it has run.
struct Encargo {
    std::atomic<int>& cuenta;
    ~Encargo() { cuenta.fetch_sub(1); }
};

}  // namespace

// The one result of a start: the build and the start's waiter race to settle it, and only the
// first one wins. A build that loses tears down what it made.
class MotorDeAudio::Arranque {
public:
    bool comprometer() { return pasar(Estado::comprometido); }
    bool abandonar() { return pasar(Estado::abandonado); }

private:
    enum class Estado { pendiente, comprometido, abandonado };
    bool pasar(Estado final) {
        Estado esperado = Estado::pendiente;
        return estado_.compare_exchange_strong(esperado, final);
    }
    std::atomic<Estado> estado_{Estado::pendiente};
};

// --- starting ------------------------------------------------------------------------------------

void MotorDeAudio::encender(IdDeObjeto salida, double tope, std::function<void(Resultado)> luego) {
    auto alTerminar = std::make_shared<std::function<void(Resultado)>>(std::move(luego));
    std::weak_ptr<MotorDeAudio> debil = weak_from_this();
    if (atorado_.load()) {
        HiloPrincipal::encolar([debil, alTerminar] {
            if (auto yo = debil.lock()) yo->fallar(Falla::sistemaTrabado());
            if (*alTerminar) (*alTerminar)(Falla::sistemaTrabado());
        });
        return;
    }
    auto arranque = std::make_shared<Arranque>();
    // The waiter: when the limit passes first, the audio service is taken as stuck.
    Reloj::actual().unaVez(tope, [debil, arranque, alTerminar] {
        if (!arranque->abandonar()) return;
        if (auto yo = debil.lock()) {
            yo->atorado_.store(true);
            yo->fallar(Falla::sistemaTrabado());
        }
        if (*alTerminar) (*alTerminar)(Falla::sistemaTrabado());
    });
    encargos_.fetch_add(1);
    montaje_->encolar([debil, salida, arranque, alTerminar] {
        auto yo = debil.lock();
        if (!yo) return;
        Resultado resultado;
        {
            // Counted until here, so whoever gets the result sees no start still due.
            const Encargo encargo{yo->encargos_};
            resultado = yo->montar(salida);
            yo->atorado_.store(false);
            if (!arranque->comprometer()) {
                // Given up by the waiter: nobody expects this engine to play. A late success must
                // not wipe the stuck failure the waiter recorded.
                if (!resultado) {
                    yo->desmontar();
                    yo->fallar(Falla::sistemaTrabado());
                }
                return;
            }
        }
        HiloPrincipal::encolar([debil, resultado, alTerminar] {
            if (resultado) {
                if (auto yo = debil.lock()) yo->fallar(*resultado);
            }
            if (*alTerminar) (*alTerminar)(resultado);
        });
    });
}

MotorDeAudio::Resultado MotorDeAudio::encender(IdDeObjeto salida) {
    if (montaje_->enEstaCola()) return montar(salida);
    Resultado resultado;
    montaje_->sincronico([&] { resultado = montar(salida); });
    return resultado;
}

// --- stopping ------------------------------------------------------------------------------------

void MotorDeAudio::apagar() {
    if (montaje_->enEstaCola()) {
        desmontar();
        return;
    }
    // Held strongly: the stop happens even when the owner lets go of the engine right away.
    encargos_.fetch_add(1);
    montaje_->encolar([yo = shared_from_this()] {
        const Encargo encargo{yo->encargos_};
        yo->desmontar();
    });
}

void MotorDeAudio::apagarEnFila(std::function<void()> luego) {
    encargos_.fetch_add(1);
    montaje_->encolar([yo = shared_from_this(), luego = std::move(luego)]() mutable {
        {
            const Encargo encargo{yo->encargos_};
            yo->desmontar();
        }
        HiloPrincipal::encolar([yo, luego = std::move(luego)] {
            if (luego) luego();
        });
    });
}

void MotorDeAudio::desmontar() {
    using Id = motor::TablasVivas::Id;
    auto& tablas = motor::tablasVivas();
    const int h = hueco_.load();
    // This engine's slots in the process-wide tables (a route engine without a slot has none).
    std::atomic<Id>* ranuraDelTap = principal_ ? &tablas.tapVivo : nullptr;
    std::atomic<Id>* ranuraDelAgregado =
        principal_ ? &tablas.agregadoVivo : (h >= 0 ? &tablas.agregadosDeRutas[h] : nullptr);
    std::atomic<Id>* ranuraDelProc = principal_ ? &tablas.procVivo : (h >= 0 ? &tablas.procsDeRutas[h] : nullptr);
    const auto ranuraExtra = [&](std::size_t i) -> std::atomic<Id>* {
        if (i >= static_cast<std::size_t>(kTapsPorApp)) return nullptr;
        if (principal_) return &tablas.tapsExtraVivos[i];
        return h >= 0 ? &tablas.tapsDeRutas[static_cast<std::size_t>(h * kTapsPorApp) + i] : nullptr;
    };

    std::vector<std::string> fallas;
    if (auto c = convolucion.actual()) c->parar();  // its worker lives as long as the engine runs
    const bool hayAlgo = proc_ || agregado_ != 0 || tap_ != 0 || !tapsExtra_.empty();
    // While the process's clean-up runs it owns every recorded object: destroy nothing here.
    const motor::Paso paso;
    if (hayAlgo && paso) {
        auto sistema = sistema_ ? sistema_ : SistemaDeAudio::compartido();
        // A destroyed object leaves the tables; one that could not be destroyed stays recorded, so
        // the clean-up at exit tries it again, and the failure is reported.
        const auto hecho = [&](const char* que, Id id, Estado estado, std::atomic<Id>* ranura) {
            if (estado == SistemaDeAudio::ok) {
                if (ranura != nullptr) {
                    Id esperado = id;
                    ranura->compare_exchange_strong(esperado, 0);
                }
                return;
            }
            fallas.push_back(std::string(que) + " " + std::to_string(id) + ": estado " + std::to_string(estado));
        };
        if (proc_ && agregado_ != 0) {
            sistema->parar(agregado_, *proc_);
            hecho("destruirProcedimiento", *proc_, sistema->destruirProcedimiento(agregado_, *proc_), ranuraDelProc);
        }
        if (agregado_ != 0)
            hecho("destruirAgregado", agregado_, sistema->destruirAgregado(agregado_), ranuraDelAgregado);
        if (tap_ != 0) hecho("destruirTap", tap_, sistema->destruirTap(tap_), ranuraDelTap);
        for (std::size_t i = 0; i < tapsExtra_.size(); ++i)
            hecho("destruirTap", tapsExtra_[i], sistema->destruirTap(tapsExtra_[i]), ranuraExtra(i));
    }
    proc_.reset();
    agregado_ = 0;
    tap_ = 0;
    tapsExtra_.clear();
    cuantosExtra_.store(0);
    if (principal_ && paso) tablas.cuantosExtraVivos.store(0);
    tapUUID_.reset();
    andando_.store(false);
    vueltas_.store(0);

    if (!hayAlgo) return;
    std::optional<std::string> falla;
    for (const auto& f : fallas) falla = falla ? *falla + "; " + f : f;
    if (falla && Sonda::rastreando()) Sonda::rastrear("apagado con fallas: " + *falla);
    std::lock_guard<std::mutex> g(estado_);
    fallaAlApagar_ = std::move(falla);
}

std::optional<std::string> MotorDeAudio::fallaAlApagar() const {
    std::lock_guard<std::mutex> g(estado_);
    return fallaAlApagar_;
}

// --- the build -----------------------------------------------------------------------------------

bool MotorDeAudio::quedaDondeEsta(IdDeObjeto salida) {
    if (!andando_.load() || agregado_ == 0 || !proc_ || corrigiendoLaSalida_) return false;
    auto sistema = SistemaDeAudio::compartido();
    if (sistema != sistema_) return false;
    IdDeObjeto aparato = salida;
    if (principal_) {
        if (const auto predeterminada = salidaPredeterminada(*sistema); predeterminada != 0) aparato = predeterminada;
    }
    return aparato != 0 && CA::texto(aparato, {kSelectorDeUid}) == salidaUID() && mezclaPuesta();
}

void MotorDeAudio::reintentarLosTaps(IdDeObjeto salidaPedida, bool faltan) {
    if (!faltan) {
        reintentosDeTaps_ = 0;
        return;
    }
    if (reintentosDeTaps_ >= 3) return;
    ++reintentosDeTaps_;
    std::weak_ptr<MotorDeAudio> debil = weak_from_this();
    Reloj::actual().unaVez(kReintentoDeTaps, [debil, salidaPedida] {
        auto yo = debil.lock();
        if (!yo) return;
        yo->montaje_->encolar([debil, salidaPedida] {
            auto yo = debil.lock();
            if (!yo || !yo->andando_.load() || yo->mezclaPuesta()) return;
            Sonda::rastrear("mezcla: reintento por taps que no salieron");
            yo->montar(salidaPedida);
        });
    });
}

MotorDeAudio::Resultado MotorDeAudio::montar(IdDeObjeto salidaPedida) {
    montando_.store(true);
    struct AlSalir {
        std::atomic<bool>& montando;
        ~AlSalir() { montando.store(false); }
    } alSalir{montando_};

    auto& tablas = motor::tablasVivas();
    // Once the process's clean-up has begun no step may start, so a build could only fail; asking
    // the audio system anything on the way would take the processor and the audio system's lock
    // from the clean-up, which on a loaded machine ran out its deadline.
    if (tablas.cerradas.load()) {
        desmontar();  // with the clean-up begun this touches no audio object
        return fallar(Falla::sinArranque(SistemaDeAudio::detenido));
    }
    auto sistema = SistemaDeAudio::compartido();

    // The main engine always plays on the current default output.
    IdDeObjeto aparato = salidaPedida;
    if (principal_) {
        if (const auto predeterminada = salidaPredeterminada(*sistema); predeterminada != 0) aparato = predeterminada;
    }

    // A running engine sent to another output keeps its taps and filter where the audio system can
    // move the aggregate in place: the applications are not moved, so nothing is heard unequalized.
    bool movidoEnSuSitio = false;
    if (!corrigiendoLaSalida_ && aparato != 0 && andando_.load() && agregado_ != 0 && proc_ && sistema == sistema_) {
        const auto nuevo = CA::texto(aparato, {kSelectorDeUid});
        if (nuevo && nuevo != salidaUID() &&
            sistema->escribir(agregado_, {codigo("amst")}, static_cast<std::uint32_t>(nuevo->size()),
                              nuevo->data()) == SistemaDeAudio::ok) {
            std::lock_guard<std::mutex> g(estado_);
            salidaUID_ = nuevo;
            movidoEnSuSitio = true;
        }
    }

    if (!corrigiendoLaSalida_ && aparato != 0 && CA::texto(aparato, {kSelectorDeUid}) == salidaUID()) {
        // A running engine that stays on its output takes another mix in place: the aggregate reads
        // the new list of taps and the global tap leaves out the new ones, so the applications already
        // playing hear no gap. Where the audio system cannot, or the applications kept change their
        // order, it is built anew.
        const auto cambiarEnMarcha = [&]() -> bool {
            if (!andando_.load() || agregado_ == 0 || !proc_ || sistema != sistema_ || (principal_ && tap_ == 0))
                return false;
            std::vector<AppEnLaMezcla> pedidos;
            std::vector<IdDeObjeto> fuera, antes;
            {
                std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
                pedidos = mezcla_;
                fuera = fueraPedido_;
                antes = objetosConTap_;
            }
            if (pedidos.size() > static_cast<std::size_t>(kTapsPorApp)) pedidos.resize(kTapsPorApp);
            const int h = hueco_.load();
            if (!principal_ && h < 0) return false;
            const auto ranura = [&](std::size_t i) -> std::atomic<motor::TablasVivas::Id>& {
                return principal_ ? tablas.tapsExtraVivos[i]
                                  : tablas.tapsDeRutas[static_cast<std::size_t>(h * kTapsPorApp) + i];
            };
            // The taps of the applications still asked for stay; a new one is made and recorded in a free
            // slot until the table is rewritten in the new order. No room for both: build anew.
            const auto nuevas = std::count_if(pedidos.begin(), pedidos.end(), [&](const AppEnLaMezcla& a) {
                return std::find(antes.begin(), antes.end(), a.objeto) == antes.end();
            });
            if (tapsExtra_.size() + static_cast<std::size_t>(nuevas) > static_cast<std::size_t>(kTapsPorApp))
                return false;
            std::vector<std::string> uuidsAntes;
            for (IdDeObjeto t : tapsExtra_) {
                SistemaDeAudio::DescripcionDeTap d;
                if (sistema->leerDescripcionDeTap(t, d) != SistemaDeAudio::ok) return false;
                uuidsAntes.push_back(d.uuid);
            }
            // Another order of the applications kept is a rebuild (it does not come with an arrival).
            std::vector<IdDeObjeto> quedan;
            for (const auto& a : pedidos)
                if (std::find(antes.begin(), antes.end(), a.objeto) != antes.end()) quedan.push_back(a.objeto);
            std::vector<IdDeObjeto> enOrden;
            for (IdDeObjeto o : antes)
                if (std::find(quedan.begin(), quedan.end(), o) != quedan.end()) enOrden.push_back(o);
            if (quedan != enOrden) return false;

            std::vector<IdDeObjeto> taps, conTap;
            std::vector<std::string> uuids;
            std::vector<float> ganancias;
            std::vector<IdDeObjeto> hechos;  // made here: destroyed again when the change is given up
            const auto rendirse = [&] {
                const motor::Paso paso;
                if (!paso) return false;
                for (IdDeObjeto t : hechos)
                    if (sistema->destruirTap(t) == SistemaDeAudio::ok)
                        for (std::size_t i = 0; i < static_cast<std::size_t>(kTapsPorApp); ++i) {
                            auto esperado = t;
                            ranura(i).compare_exchange_strong(esperado, 0);
                        }
                return false;
            };
            for (const auto& a : pedidos) {
                const auto previo = std::find(antes.begin(), antes.end(), a.objeto);
                const auto i = static_cast<std::size_t>(previo - antes.begin());
                if (previo != antes.end() && i < tapsExtra_.size()) {
                    taps.push_back(tapsExtra_[i]);
                    uuids.push_back(uuidsAntes[i]);
                } else {
                    const auto d =
                        describirTap(SistemaDeAudio::DescripcionDeTap::mezclaEstereoDe({a.objeto}), "Zunar · app");
                    IdDeObjeto id = 0;
                    {
                        const motor::Paso paso;
                        if (!paso) return rendirse();
                        if (sistema->crearTap(d, id) != SistemaDeAudio::ok || id == 0)
                            continue;  // skipped, as in a build
                        hechos.push_back(id);
                        for (std::size_t r = 0; r < static_cast<std::size_t>(kTapsPorApp); ++r) {
                            motor::TablasVivas::Id libre = 0;
                            if (ranura(r).compare_exchange_strong(libre, id)) break;
                        }
                    }
                    taps.push_back(id);
                    uuids.push_back(d.uuid);
                }
                conTap.push_back(a.objeto);
                ganancias.push_back(a.ganancia);
            }
            if (!principal_ && taps.empty()) return rendirse();

            // The aggregate reads the new list; a gain whose slot keeps its application, or a slot that
            // was not read yet, is in place before that.
            std::vector<std::string> lista;
            if (principal_ && tapUUID_) lista.push_back(*tapUUID_);
            lista.insert(lista.end(), uuids.begin(), uuids.end());
            const int extraAntes = cuantosExtra_.load();
            for (std::size_t i = 0; i < ganancias.size(); ++i)
                if (static_cast<int>(i) >= extraAntes || (i < antes.size() && antes[i] == conTap[i]))
                    ganancias_[i].store(ganancias[i], std::memory_order_relaxed);
            std::string texto;
            for (const auto& u : lista) texto += u + '\0';
            if (taps != tapsExtra_ &&
                sistema->escribir(agregado_, {codigo("tap#")}, static_cast<std::uint32_t>(texto.size()),
                                  texto.data()) != SistemaDeAudio::ok)
                return rendirse();
            for (std::size_t i = 0; i < ganancias.size(); ++i)
                ganancias_[i].store(ganancias[i], std::memory_order_relaxed);
            cuantosExtra_.store(static_cast<int>(taps.size()));

            // The taps no longer read go; the table holds the new list in order.
            {
                const motor::Paso paso;
                if (paso) {
                    for (IdDeObjeto t : tapsExtra_)
                        if (std::find(taps.begin(), taps.end(), t) == taps.end() &&
                            sistema->destruirTap(t) != SistemaDeAudio::ok)
                            Sonda::anotar("destruirTap " + std::to_string(t) + " falló al cambiar la mezcla");
                    for (std::size_t i = 0; i < static_cast<std::size_t>(kTapsPorApp); ++i)
                        ranura(i).store(i < taps.size() ? taps[i] : 0);
                    if (principal_) tablas.cuantosExtraVivos.store(static_cast<int>(taps.size()));
                }
            }
            tapsExtra_ = taps;
            {
                // A mix asked for while this build ran found the slots of the list before: its gains
                // go to the slots they are in now.
                std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
                objetosConTap_ = conTap;
                ponerGananciasDeLaMezcla();
            }
            recolocarElArreglo();

            // Then the global tap leaves out the new list and the routed applications (after the new taps
            // run, so a stream moves from one tap to the other and never by the output alone).
            if (principal_) {
                std::vector<IdDeObjeto> excluidos = ProcesosDeAudio::objetosDeZunar();
                excluidos.insert(excluidos.end(), conTap.begin(), conTap.end());
                excluidos.insert(excluidos.end(), fuera.begin(), fuera.end());
                if (sistema->escribir(tap_, {codigo("tprc")}, static_cast<std::uint32_t>(excluidos.size() * 4),
                                      excluidos.data()) != SistemaDeAudio::ok)
                    return false;
                std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
                fueraMontado_ = fuera;
            }
            if (Sonda::rastreando())
                Sonda::rastrear("mezcla cambiada en marcha: " + std::to_string(taps.size()) + " tap(s) por app de " +
                                std::to_string(pedidos.size()) + " pedidos");
            return true;
        };

        bool distinto = false;
        {
            std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
            distinto = mezcla_.size() != objetosConTap_.size() ||
                       !std::equal(mezcla_.begin(), mezcla_.end(), objetosConTap_.begin(),
                                   [](const AppEnLaMezcla& a, IdDeObjeto o) { return a.objeto == o; }) ||
                       fueraPedido_ != fueraMontado_;
        }
        if (distinto ? cambiarEnMarcha() : movidoEnSuSitio) {
            if (movidoEnSuSitio && Sonda::rastreando()) Sonda::rastrear("motor movido en su sitio a " + *salidaUID());
            if (distinto) reintentarLosTaps(salidaPedida, !mezclaPuesta());
            return std::nullopt;
        }
    }

    desmontar();
    sistema_ = sistema;

    // Without a slot its objects could not be recorded for the exit clean-up.
    if (!principal_ && hueco_.load() < 0) return fallar(Falla::sinArranque(SistemaDeAudio::sinEspecificar));
    if (aparato == 0) return Falla::sinSalida();
    const auto uid = CA::texto(aparato, {kSelectorDeUid});
    if (!uid) return Falla::sinSalida();
    {
        std::lock_guard<std::mutex> g(estado_);
        salidaUID_ = uid;
    }

    std::vector<AppEnLaMezcla> pedidos;
    std::vector<IdDeObjeto> fuera;
    {
        std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
        pedidos = mezcla_;
        fuera = fueraPedido_;
    }
    nlohmann::json subTaps = nlohmann::json::array();

    if (principal_) {
        std::vector<IdDeObjeto> excluidos = ProcesosDeAudio::objetosDeZunar();
        for (const auto& a : pedidos) excluidos.push_back(a.objeto);
        excluidos.insert(excluidos.end(), fuera.begin(), fuera.end());
        const auto d = describirTap(SistemaDeAudio::DescripcionDeTap::globalExcluyendo(std::move(excluidos)), "Zunar");
        tapUUID_ = d.uuid;
        IdDeObjeto id = 0;
        Estado estado = SistemaDeAudio::ok;
        {
            // Created and recorded in one step, so the clean-up cannot run in between.
            const motor::Paso paso;
            if (!paso) return fallar(Falla::sinArranque(SistemaDeAudio::detenido));
            estado = sistema->crearTap(d, id);
            if (estado == SistemaDeAudio::ok && id != 0) {
                tap_ = id;
                tablas.tapVivo.store(id);
            }
        }
        if (estado != SistemaDeAudio::ok || id == 0) {
            if (estado == SistemaDeAudio::detenido || estado == SistemaDeAudio::nope)
                return fallar(Falla::sinPermiso(estado));
            return fallar(Falla::sinTap(estado));
        }
        {
            std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
            fueraMontado_ = fuera;
        }
        subTaps.push_back(subTap(d.uuid));
    }

    // Per-application taps; one that cannot be made is skipped.
    {
        std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
        objetosConTap_.clear();
    }
    std::vector<IdDeObjeto> conTap;
    int extra = 0;
    const int hueco = hueco_.load();
    for (const auto& a : pedidos) {
        if (extra >= kTapsPorApp) break;
        const auto d = describirTap(SistemaDeAudio::DescripcionDeTap::mezclaEstereoDe({a.objeto}), "Zunar · app");
        IdDeObjeto id = 0;
        Estado estado = SistemaDeAudio::ok;
        {
            const motor::Paso paso;
            if (!paso) return fallar(Falla::sinArranque(SistemaDeAudio::detenido));
            estado = sistema->crearTap(d, id);
            if (estado == SistemaDeAudio::ok && id != 0) {
                tapsExtra_.push_back(id);
                if (principal_)
                    tablas.tapsExtraVivos[extra].store(id);
                else
                    tablas.tapsDeRutas[hueco * kTapsPorApp + extra].store(id);
            }
        }
        if (Sonda::rastreando())
            Sonda::rastrear("tap por app " + std::to_string(a.objeto) + ": estado " + std::to_string(estado) + " → " +
                            std::to_string(id));
        if (estado != SistemaDeAudio::ok || id == 0) continue;
        conTap.push_back(a.objeto);
        ganancias_[extra].store(a.ganancia, std::memory_order_relaxed);
        ++extra;
        cuantosExtra_.store(extra);
        subTaps.push_back(subTap(d.uuid));
    }
    {
        std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
        objetosConTap_ = conTap;
        ponerGananciasDeLaMezcla();  // as asked for now, not when this build began
    }
    if (principal_) {
        tablas.cuantosExtraVivos.store(extra);
    } else if (conTap.empty()) {
        desmontar();
        return fallar(Falla::sinTap(SistemaDeAudio::sinEspecificar));
    }
    recolocarElArreglo();

    // The format of the global tap (a route engine: of its first tap).
    FormatoDeFlujo formato;
    const IdDeObjeto tapDelFormato = principal_ ? tap_ : tapsExtra_.front();
    if (sistema->leerValor(tapDelFormato, {kFormatoDelTap}, formato) != SistemaDeAudio::ok) {
        desmontar();
        return fallar(Falla::sinFormato());
    }
    muestreo_.store(formato.muestreo > 0 ? formato.muestreo : 48000.0);
    canalesDelTap_.store(static_cast<int>(formato.canalesPorCuadro));

    // The private aggregate on the output, with the taps in tap order.
    nlohmann::json subAparato = nlohmann::json::object();
    subAparato["uid"] = *uid;
    nlohmann::json descripcion = nlohmann::json::object();
    descripcion["name"] = principal_ ? "Zunar" : "Zunar · ruta";
    descripcion["uid"] = "com.zunar.agregado." + SistemaDeAudio::nuevoUUID();
    descripcion["master"] = *uid;
    descripcion["private"] = true;
    descripcion["stacked"] = false;
    descripcion["tapautostart"] = true;
    descripcion["subdevices"] = nlohmann::json::array({subAparato});
    descripcion["taps"] = subTaps;
    IdDeObjeto agregado = 0;
    Estado estadoDelAgregado = SistemaDeAudio::ok;
    {
        const motor::Paso paso;
        if (!paso) return fallar(Falla::sinArranque(SistemaDeAudio::detenido));
        estadoDelAgregado = sistema->crearAgregado(descripcion, agregado);
        if (estadoDelAgregado == SistemaDeAudio::ok && agregado != 0) {
            agregado_ = agregado;
            if (principal_)
                tablas.agregadoVivo.store(agregado);
            else
                tablas.agregadosDeRutas[hueco].store(agregado);
        }
    }
    if (estadoDelAgregado != SistemaDeAudio::ok || agregado == 0) {
        desmontar();
        return fallar(Falla::sinAgregado(estadoDelAgregado));
    }

    double nominal = 0;
    if (sistema->leerValor(agregado, {kMuestreoNominal}, nominal) == SistemaDeAudio::ok && nominal > 0)
        muestreo_.store(nominal);
    const double fs = muestreo_.load();

    // DSP for this rate, while no cycle runs.
    filtros_.preparar(std::max(2, canalesDelTap_.load()), fs);
    // Fresh chains have their designs and glides ahead of them: the first cycles run in full.
    reposando_.store(false, std::memory_order_relaxed);
    cuadrosEnCalma_ = 0;
    cuadrosCallados_ = 0;  // a chain built while music plays still glides in from flat
    analizador_.preparar(fs);
    for (int t = 0; t < kTaps; ++t) {
        sonoridades_[t].preparar(fs);
        lufsPorTap_[t].store(-200.0f);
    }
    sonoridadAntes_.preparar(fs);
    sonoridadDespues_.preparar(fs);
    if (auto c = convolucion.actual()) {
        if (auto falla = c->revisarMuestreo(fs)) Sonda::anotar("impulso sin aplicar: " + falla->descripcion());
        c->arrancar();
    }

    std::weak_ptr<MotorDeAudio> debil = weak_from_this();
    SistemaDeAudio::IdDeProcedimiento proc = 0;
    Estado creado = SistemaDeAudio::ok;
    {
        const motor::Paso paso;
        if (!paso) return fallar(Falla::sinArranque(SistemaDeAudio::detenido));
        creado = sistema->crearProcedimiento(
            agregado,
            [debil](const SistemaDeAudio::Marca&, const SistemaDeAudio::ListaDeBuffers& entrada,
                    const SistemaDeAudio::Marca&, SistemaDeAudio::ListaDeBuffers& salida,
                    const SistemaDeAudio::Marca&) {
                if (auto yo = debil.lock()) yo->vuelta(entrada, salida);
            },
            proc);
        if (creado == SistemaDeAudio::ok && proc != 0) {
            proc_ = proc;
            if (principal_)
                tablas.procVivo.store(proc);
            else
                tablas.procsDeRutas[hueco].store(proc);
        }
    }
    if (creado != SistemaDeAudio::ok || proc == 0) {
        desmontar();
        return fallar(Falla::sinArranque(creado));
    }

    arrancadoEn_.store(ahoraEnNanosegundos(), std::memory_order_relaxed);
    if (const Estado estado = sistema->arrancar(agregado, proc); estado != SistemaDeAudio::ok) {
        desmontar();
        return fallar(Falla::sinArranque(estado));
    }

    andando_.store(true);
    {
        std::lock_guard<std::mutex> g(estado_);
        ultimaFalla_.reset();
    }
    if (Sonda::rastreando())
        Sonda::rastrear("motor encendido: " + std::to_string(extra) + " tap(s) por app de " +
                        std::to_string(pedidos.size()) + " pedidos, " + std::to_string(canalesDelTap()) + " canales");

    reintentarLosTaps(salidaPedida, conTap.size() < pedidos.size());

    // The default output changed while building: redo it once on the new one.
    if (principal_ && !corrigiendoLaSalida_) {
        const auto ahora = salidaPredeterminada(*sistema);
        const auto uidAhora = ahora != 0 ? CA::texto(ahora, {kSelectorDeUid}) : std::nullopt;
        if (uidAhora && uidAhora != uid) {
            Sonda::anotar("⚠︎ el motor quedó en otra salida que la del sistema · se recoloca");
            corrigiendoLaSalida_ = true;
            const Resultado otra = montar(ahora);
            corrigiendoLaSalida_ = false;
            return otra;
        }
    }
    return std::nullopt;
}

}  // namespace zunar
