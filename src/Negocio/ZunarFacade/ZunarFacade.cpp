/*
 * Holds the state that the interface shows and edits, pushes it to the audio coordinator when
 * there is one, and keeps it in the store. Most fields are written by generated setters that pass
 * the value and a follow-up hook to escribir; the band and group edits that write in place
 * announce the change themselves. At start, despertar restores the stored values before it creates
 * the coordinator, and recordar stays silent during the restore so that defaults cannot overwrite
 * what was saved. Group sources are kept separately for each output, under the UID of the current
 * device.
 */
#include "Negocio/ZunarFacade/ZunarFacade.h"

#include "Negocio/Atajos.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Nucleo/CA.h"
#include "Plataforma/Sonda.h"

#include <QCoreApplication>
#include <QMetaEnum>

#include <utility>

namespace zunar {

namespace {

// Works byte by byte, so the length never changes and a position found in the result is valid in
// the original. The cast is needed because std::tolower is undefined for negative char values.
std::string minusculas(std::string_view texto) {
    std::string r(texto);
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The position of `aguja` in `pajar` ignoring letter case; npos when absent.
std::size_t buscarSinMayusculas(const std::string& pajar, const std::string& aguja) {
    return minusculas(pajar).find(minusculas(aguja));
}

// The device's own name inside an output name such as "Ana's X" or "X de Ana".
std::string sinDueno(std::string nombre) {
    // Both the straight and the typographic apostrophe are tried. m.size() counts bytes, which is
    // what substr needs, as the typographic one takes three in UTF-8.
    for (const char* marca : {"'s ", "\u2019s "}) {
        const std::string m(marca);
        if (auto i = buscarSinMayusculas(nombre, m); i != std::string::npos) nombre = nombre.substr(i + m.size());
    }
    if (auto i = buscarSinMayusculas(nombre, " de "); i != std::string::npos) nombre = nombre.substr(0, i);
    return nombre;
}

// Address of the device's UID property, read by uidDeLaSalida.
constexpr SistemaDeAudio::Direccion kUID{codigo("uid ")};

}  // namespace

ZunarFacade::ZunarFacade(Almacen& almacen, QObject* padre) : ZunarFacade(almacen, false, padre) {}

// puedeRecordar_ decides whether recordar may write before restaurar has run. The public path
// passes false, so the initial values never replace the stored ones; deDesarrollo passes true and
// can save without restoring.
ZunarFacade::ZunarFacade(Almacen& almacen, bool recordarDesdeElPrincipio, QObject* padre)
    : QObject(padre),
      almacen_(almacen),
      grabadora_(std::make_shared<Grabadora>()),
      generador_(std::make_shared<GeneradorDeTono>()),
      medidorDeSonoridad_(std::make_shared<MedidorDeSonoridad>()),
      convolucion_(std::make_shared<Convolucion>()),
      puedeRecordar_(recordarDesdeElPrincipio) {}

std::unique_ptr<ZunarFacade> ZunarFacade::deDesarrollo(Almacen& almacen, QObject* padre) {
    return std::unique_ptr<ZunarFacade>(new ZunarFacade(almacen, true, padre));
}

ZunarFacade::~ZunarFacade() = default;

OrigenDelPerfil ZunarFacade::origenDeMuestra() {
    return OrigenDelPerfil::automatico(
        QCoreApplication::translate("ZunarFacade", "Teams está en llamada").toStdString());
}

void ZunarFacade::fijarSistema(std::unique_ptr<Sistema> sistema) { sistema_ = std::move(sistema); }

void ZunarFacade::empujar() {
    if (sistema_) sistema_->empujarMandos();
}

// ---- The setters: all through the one rule ---------------------------------------------------------

#define ZUNAR_CAMPO_DEFINIR(campo, Nombre, Tipo, porOmision, despues)                 \
    void ZunarFacade::fijar##Nombre(Tipo v) {                                         \
        escribir(Campo::campo, campo##_, std::move(v),                                \
                 [this](const Tipo& antes, bool cambio) { despues(antes, cambio); }); \
    }
// Expands to one setter per field. The hook receives the previous value and whether it changed,
// and can run for an equal value, which is why trasPrendido and trasSalida test cambio first.
ZUNAR_CAMPOS_DEL_CONTROLADOR(ZUNAR_CAMPO_DEFINIR)
#undef ZUNAR_CAMPO_DEFINIR

void ZunarFacade::rechazar(Campo c) const {
    // valueToKey returns null for a value that is not in the enumeration, and a null pointer must
    // not reach std::string.
    const char* nombre = QMetaEnum::fromType<Campo>().valueToKey(static_cast<int>(c));
    Sonda::rastrear(std::string("controlador: ") + (nombre ? nombre : "?") +
                    " no admite un número que no es finito; queda el valor anterior");
}

bool ZunarFacade::admisible(double v) { return std::isfinite(v); }
// One number that is not finite is enough to refuse the whole filter; profiles and group sources
// are judged by their gains in the same way.
bool ZunarFacade::admisible(const Filtro& f) { return admisible(f.hz) && admisible(f.dB) && admisible(f.q); }
bool ZunarFacade::admisible(const Perfil& p) { return admisible(p.ganancias()); }
bool ZunarFacade::admisible(const FuenteDeGrupo& f) { return admisible(f.ganancias()); }

void ZunarFacade::fijarPerfilEnRuta(const std::string& uid, std::optional<PerfilEnRuta> v) {
    // The map is copied, changed and handed over whole, so the update passes through the setter
    // and its hook. nullopt removes the output's entry.
    auto nuevo = perfilesEnRutas_;
    if (v)
        nuevo[uid] = *v;
    else
        nuevo.erase(uid);
    fijarPerfilesEnRutas(std::move(nuevo));
}
void ZunarFacade::fijarVolumenDeSalida(const std::string& uid, double v) {
    auto nuevo = volumenesDeSalidas_;
    nuevo[uid] = v;
    fijarVolumenesDeSalidas(std::move(nuevo));
}

// ---- Equalizer state ------------------------------------------------------------------------------

void ZunarFacade::trasPrendido(bool, bool cambio) {
    if (!cambio) return;
    if (sistema_) {
        if (prendido_) {
            sistema_->encender();
        } else {
            // A resting coordinator has no beat to see the engine stop.
            sistema_->motor().apagarEnFila([s = QPointer<Sistema>(sistema_.get())] {
                if (s) s->alApagarseElMotor();
            });
            sistema_->rutas().soltarTodas();
        }
    }
    recordar();
}

bool ZunarFacade::editado() const {
    // Any difference in gains, range or group curves counts. Gains are compared exactly, so moving
    // a band and returning it to the same value leaves the profile unedited again.
    return ganancias_ != perfil_.ganancias() || rango_ != perfil_.rango() || curvasPorGrupo() != juegoDelPerfilPuesto();
}

// Used when a rule picks the profile, so any pending proposal is dropped. Unlike elegir, it does
// not note the profile as the last one used on this output.
void ZunarFacade::ponerPerfilAutomatico(const Perfil& p, const std::string& razon) {
    fijarPerfil(p);
    fijarMargenManual(std::nullopt);
    fijarGanancias(p.ganancias());
    fijarRango(p.rango());
    fijarOrigen(OrigenDelPerfil::automatico(razon));
    fijarPropuesta(std::nullopt);
}

void ZunarFacade::elegir(const Perfil& p) {
    const Almacen::Lote lote(almacen_);
    if (p.id() == perfil_.id()) {
        // Choosing the profile already in use undoes the edits to its curve and range; without
        // edits it does nothing.
        if (!editado()) return;
        fijarMargenManual(std::nullopt);
        fijarGanancias(p.ganancias());
        fijarRango(p.rango());
        fijarOrigen(OrigenDelPerfil::aMano());
        return;
    }
    fijarPerfil(p);
    // A margin set by hand belonged to the previous curve; clearing it lets margen() work it out
    // from the new one.
    fijarMargenManual(std::nullopt);
    fijarGanancias(p.ganancias());
    fijarRango(p.rango());
    fijarOrigen(OrigenDelPerfil::aMano());
    aplicarElJuegoDe(p);
    if (appSonando_) fijarPropuesta(PropuestaDeRegla{p, *appSonando_});
    anotarUltimo();
}

void ZunarFacade::mover(int banda, double a) {
    // Bands count from 0. A bad index or a gain that is not finite is ignored, because std::clamp
    // would let NaN through.
    if (banda < 0 || banda >= static_cast<int>(ganancias_.size()) || !std::isfinite(a)) return;
    const double g = std::clamp(a, -12.0, 12.0);
    const Almacen::Lote lote(almacen_);
    if (!grupoEnEdicion_) {
        // In place, and told even when the band already had that gain.
        emit vaACambiar(Campo::ganancias);
        ganancias_[static_cast<std::size_t>(banda)] = g;
        // The gain was written in place, without the setter, so pushing to the engine and saving
        // have to be done here, before cambio is emitted.
        empujar();
        recordar();
        emit cambio(Campo::ganancias);
        fijarBandaActiva(banda);
        if (origen_.cual() != OrigenDelPerfil::Cual::aMano) fijarOrigen(OrigenDelPerfil::aMano());
        return;
    }
    // While a group is being edited the general curve is not touched. The group's curve is
    // resolved, one band is changed, and the result becomes a hand-made source, which ends any
    // link to a profile.
    auto propia = curva(*grupoEnEdicion_);
    // The first check used the length of the general curve; a group's own curve may have fewer
    // bands.
    if (banda >= static_cast<int>(propia.size())) return;
    propia[static_cast<std::size_t>(banda)] = g;
    fijar(*grupoEnEdicion_, FuenteDeGrupo::aMano(std::move(propia)));
    fijarBandaActiva(banda);
}

// A provisional value wins over the one saved in the preset in use. A profile that is not a
// preset, or a preset without this value, gives 0.
double ZunarFacade::pasoAltosHz() const {
    if (pasoAltosProvisional_) return *pasoAltosProvisional_;
    if (!sistema_) return 62.0;  // the sample shown without a coordinator
    for (const auto& p : almacen_.presets())
        if (p.id.texto() == perfil_.id()) return p.pasoAltosHz.value_or(0.0);
    return 0.0;
}

std::vector<Perfil> ZunarFacade::perfilesDeLaTira() const {
    const std::string propio = Almacen::normalizar(sinDueno(salida_));
    std::vector<Almacen::Preset> caben;
    for (const auto& p : almacen_.presets()) {
        if (!p.aparato) {
            caben.push_back(p);
            continue;
        }
        const std::string suyo = Almacen::normalizar(*p.aparato);
        // Partial matches count only when both normalised names have at least four bytes; shorter
        // ones need the exact output name. Without this a very short name would match many
        // devices, and an empty one would match all of them.
        const bool largos = propio.size() >= 4 && suyo.size() >= 4;
        if (largos ? (propio.find(suyo) != std::string::npos || suyo.find(propio) != std::string::npos)
                   : *p.aparato == salida_)
            caben.push_back(p);
    }
    // Newest first, with ties in stored order; the built-in profiles are put ahead of them.
    std::stable_sort(caben.begin(), caben.end(), [](const auto& a, const auto& b) { return a.creado > b.creado; });
    std::vector<Perfil> r = Perfil::enElEcualizador();
    for (const auto& p : caben) r.push_back(comoPerfil(p));
    return r;
}

std::optional<Perfil> ZunarFacade::perfilBase() const { return almacen_.perfilDeBase(uidDeLaSalida(), salida_); }

void ZunarFacade::despertar() {
    if (sistema_) return;
    // Must come before the coordinator is created: with sistema_ still null, restaurar also loads
    // the last output and clears the sample application and call.
    restaurar();
    fijarSistema(std::make_unique<Sistema>(this, false));
    atajos = std::make_unique<Atajos>(this);
    // The callback is read when the shortcut fires, so abrirVentana may be assigned after this.
    atajos->abrirVentana = [this] {
        if (abrirVentana) abrirVentana();
    };
}

void ZunarFacade::restaurar() {
    // Only the first call restores; a later one would replace the user's changes with stored
    // values.
    if (std::exchange(restaurado_, true)) return;
    // Blocks recordar while the fields are half loaded. Otherwise the hook of the first setter
    // would save the old curve over the stored one before it is read below.
    restaurando = true;
    fijarPrendido(almacen_.prendido());
    fijarCambioAutomatico(almacen_.cambioAutomatico());
    // An id that the store cannot resolve leaves the profile as it was; the curve and range are
    // still restored on their own.
    if (auto p = almacen_.perfil(almacen_.perfilId())) fijarPerfil(std::move(*p));
    fijarGanancias(almacen_.curva());
    fijarRango(almacen_.rangoDeLaCurva());
    fijarMargenManual(almacen_.margenManual());
    fijarFiltros(almacen_.filtros());
    fijarOrigen(OrigenDelPerfil::guardado());
    // Until the coordinator reads the audio system: the output last used, and no made-up
    // application or call.
    if (!sistema_) {
        fijarSalida(almacen_.ultimaSalida().value_or(std::string()));
        fijarAppSonando(std::nullopt);
        fijarEnLlamada(false);
        fijarMedidoALaFuerza(false);
    }
    restaurando = false;
    puedeRecordar_ = true;
}

void ZunarFacade::recordar() {
    // Nothing is written during a restore, nor before one unless the object was built to remember
    // from the start.
    if (restaurando || !puedeRecordar_) return;
    const Almacen::Lote lote(almacen_);
    almacen_.fijarPrendido(prendido_);
    almacen_.fijarPerfilId(perfil_.id());
    almacen_.fijarCurva(ganancias_);
    almacen_.fijarRangoDeLaCurva(rango_);
    almacen_.fijarMargenManual(margenManual_);
    almacen_.fijarCambioAutomatico(cambioAutomatico_);
    if (almacen_.filtros() != filtros_) almacen_.fijarFiltros(filtros_);
}

// ---- Outputs and volume ---------------------------------------------------------------------------

std::optional<std::string> ZunarFacade::uidDeLaSalida() const {
    if (!sistema_) return std::nullopt;
    // Matches by visible name against the published list, and the first output with that name
    // decides.
    for (const auto& s : listaDeSalidas_)
        if (s.nombre == salida_) return CA::texto(s.id, kUID);
    return std::nullopt;
}

std::optional<std::string> ZunarFacade::uidActual() const {
    if (!sistema_) return std::nullopt;
    // Asks the audio system for its current device instead of relying on the list. An empty UID
    // counts as none, so it never becomes a key in the store.
    auto leida = SalidasDeAudio::describir(sistema_->salidas().actual());
    if (!leida || leida->uid.empty()) return std::nullopt;
    return leida->uid;
}

// ---- Channel groups -------------------------------------------------------------------------------

FuenteDeGrupo ZunarFacade::fuente(GrupoDeCanales grupo) const {
    auto it = fuenteDeGrupo_.find(grupo);
    return it == fuenteDeGrupo_.end() ? FuenteDeGrupo::global() : it->second;
}

std::vector<double> ZunarFacade::curva(GrupoDeCanales grupo) const {
    const auto f = fuente(grupo);
    switch (f.cual()) {
        case FuenteDeGrupo::Cual::aMano: return f.ganancias();
        // The link is resolved on each call among the profiles offered for the current output. If
        // the linked one is not there, the group falls back to the general curve.
        case FuenteDeGrupo::Cual::perfil:
            for (const auto& p : perfilesDeLaTira())
                if (p.id() == f.perfilId()) return p.ganancias();
            return ganancias_;
        case FuenteDeGrupo::Cual::global: break;
    }
    return ganancias_;
}

// Groups that follow the general curve are left out, so an empty map means that no group of the
// current layout has a source of its own.
std::map<GrupoDeCanales, std::vector<double>> ZunarFacade::curvasPorGrupo() const {
    std::map<GrupoDeCanales, std::vector<double>> r;
    for (GrupoDeCanales g : repartoDeCanales_.grupos())
        if (fuente(g).cual() != FuenteDeGrupo::Cual::global) r[g] = curva(g);
    return r;
}

void ZunarFacade::fijar(GrupoDeCanales grupo, FuenteDeGrupo f) {
    emit vaACambiar(Campo::origenDeGrupo);
    // The saved name described the previous source, so it goes before the new one is set.
    origenDeGrupo_.erase(grupo);
    emit cambio(Campo::origenDeGrupo);

    auto nuevo = fuenteDeGrupo_;
    // Following the general curve is represented by having no entry, which lets fuenteDeGrupo_ be
    // empty when every group is linked.
    if (f.cual() == FuenteDeGrupo::Cual::global)
        nuevo.erase(grupo);
    else
        nuevo[grupo] = std::move(f);
    // Compared before the move below empties nuevo. An equal source is still announced, but not
    // pushed to the engine.
    const bool distinto = nuevo != fuenteDeGrupo_;
    emit vaACambiar(Campo::fuenteDeGrupo);
    fuenteDeGrupo_ = std::move(nuevo);
    if (distinto) empujar();
    emit cambio(Campo::fuenteDeGrupo);
    recordarLosGrupos();
}

void ZunarFacade::recordarLosGrupos() {
    const auto uid = uidActual();
    if (!uid) return;
    almacen_.editar<Almacen::Propiedad::fuentePorGrupo>([&](Almacen::FuentesPorSalida& todas) {
        // With no sources left the output's entry is removed instead of being stored empty.
        if (fuenteDeGrupo_.empty()) {
            todas.erase(*uid);
            return;
        }
        Almacen::FuentesPorGrupo suyas;
        for (const auto& [g, f] : fuenteDeGrupo_) suyas[std::string(crudo(g))] = f;
        todas[*uid] = std::move(suyas);
    });
}

// Counterpart of recordarLosGrupos for the current output. Group names that are not recognised are
// skipped; with no UID or nothing stored, all groups go back to the general curve and group
// editing ends.
void ZunarFacade::recuperarLosGrupos() {
    if (const auto uid = uidActual()) {
        const auto todas = almacen_.fuentePorGrupo();
        if (auto it = todas.find(*uid); it != todas.end()) {
            std::map<GrupoDeCanales, FuenteDeGrupo> suyas;
            for (const auto& [nombre, f] : it->second)
                if (auto g = grupoDesdeCrudo(nombre)) suyas[*g] = f;
            fijarFuenteDeGrupo(std::move(suyas));
            return;
        }
    }
    fijarFuenteDeGrupo({});
    fijarGrupoEnEdicion(std::nullopt);
}

}  // namespace zunar
