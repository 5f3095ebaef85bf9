// Outputs, routes and per-application volume: what the coordinator publishes about outputs and
// routes turned into what the interface shows, and the user's routing and per-application settings
// written to the store. Nothing here keeps state: every read is computed afresh.
#include <algorithm>
#include <cmath>
#include <set>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"

#include <QCoreApplication>

namespace zunar {

namespace {

// Stands for the main output when its UID is not known, and is also its key in the sample data.
constexpr const char* kUidDeLaMac = "mac";

// Takes the list by value, so the caller's order is untouched. The sort is stable: two outputs
// with the same name keep the order in which the coordinator listed them.
std::vector<ZunarFacade::SalidaVisible> porNombre(std::vector<ZunarFacade::SalidaVisible> lista) {
    // Plain code-point order of the names, not the localised one.
    std::stable_sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.nombre < b.nombre; });
    return lista;
}

}  // namespace

// Sample routes, used by grupo() only while there is no coordinator. The values match the UIDs in
// the sample list of gruposDeSalida.
const std::map<std::string, std::string>& ZunarFacade::destinosDeDiseno() {
    static const std::map<std::string, std::string> tabla{{"com.spotify.client", "macbook"},
                                                          {"com.microsoft.teams2", "airpods"}};
    return tabla;
}

std::string ZunarFacade::uidDeLaMac() const { return uidDeLaSalida().value_or(kUidDeLaMac); }

// A stored route counts only while its output is in listaDeSalidas_. With the device unplugged the
// result is nullopt but the route stays in the store, so it applies again when the device returns.
std::optional<std::string> ZunarFacade::rutaGuardada(const std::string& app) const {
    const auto rutas = almacen_.rutasPorApp();
    const auto it = rutas.find(app);
    if (it == rutas.end()) return std::nullopt;
    const bool presente = std::any_of(listaDeSalidas_.begin(), listaDeSalidas_.end(),
                                      [&](const auto& s) { return s.uid == it->second; });
    if (!presente) return std::nullopt;
    return it->second;
}

// The first match wins: the destination the coordinator is really using, then the output of an
// application it leaves untouched, then the stored route if its device is present, and last the
// main output. What is happening now therefore comes before what the user asked for.
std::string ZunarFacade::grupo(const std::string& app) const {
    if (!sistema_) {
        const auto& tabla = destinosDeDiseno();
        const auto it = tabla.find(app);
        return it == tabla.end() ? kUidDeLaMac : it->second;
    }
    if (auto it = reparto_.destinos.find(app); it != reparto_.destinos.end()) return it->second;
    if (auto it = reparto_.intactas.find(app); it != reparto_.intactas.end()) return it->second;
    if (auto ruta = rutaGuardada(app)) return *ruta;
    return uidDeLaMac();
}

// The main output comes first, then the outputs with routed applications, then those of untouched
// applications. The two booleans closing each entry mark the main group and the untouched groups.
std::vector<ZunarFacade::GrupoDeSalida> ZunarFacade::gruposDeSalida() const {
    if (!sistema_)
        return {{kUidDeLaMac, kAltavozDeMuestra, Icono::spk, true, false},
                {"macbook", "ThinkPad X1", Icono::lap, false, false},
                {"airpods", "AirPods Pro", Icono::hp, false, false}};

    const std::string mac = uidDeLaMac();
    // The speaker icon stays if no listed output has the name in salida_.
    Icono icono = Icono::spk;
    for (const auto& s : listaDeSalidas_)
        if (s.nombre == salida_) {
            icono = s.icono;
            break;
        }
    std::vector<GrupoDeSalida> grupos{{mac, salida_, icono, true, false}};

    // Live destinations and stored routes are joined in a set, so an output used by both appears
    // once. Stored routes to absent devices are left out, since there would be no name or icon to
    // show.
    std::set<std::string> ruteadas;
    for (const auto& [app, uid] : reparto_.destinos) ruteadas.insert(uid);
    for (const auto& ruta : almacen_.rutasPorApp()) {
        const std::string& uid = ruta.second;
        if (std::any_of(listaDeSalidas_.begin(), listaDeSalidas_.end(), [&](const auto& s) { return s.uid == uid; }))
            ruteadas.insert(uid);
    }

    // Sorted by name once and reused for both kinds of group, so their order does not depend on
    // the UIDs in the sets.
    const auto ordenadas = porNombre(listaDeSalidas_);
    for (const auto& s : ordenadas)
        if (ruteadas.contains(s.uid) && s.uid != mac) grupos.push_back({s.uid, s.nombre, s.icono, false, false});

    std::set<std::string> intactas;
    for (const auto& [app, uid] : reparto_.intactas) intactas.insert(uid);
    for (const auto& s : ordenadas)
        if (intactas.contains(s.uid)) grupos.push_back({s.uid, s.nombre, s.icono, false, true});
    return grupos;
}

// Outputs that could still become a new group: not virtual, and not already shown by
// gruposDeSalida.
std::vector<ZunarFacade::SalidaVisible> ZunarFacade::salidasLibres() const {
    if (!sistema_) return {{0, "LG UltraFine", "DisplayPort", Icono::mon, "lg", false}};
    const auto grupos = gruposDeSalida();
    const std::string mac = uidDeLaMac();
    std::vector<SalidaVisible> libres;
    for (const auto& s : listaDeSalidas_) {
        const bool yaEsGrupo = std::any_of(grupos.begin(), grupos.end(), [&](const auto& g) { return g.uid == s.uid; });
        if (!s.esVirtual && !yaEsGrupo && s.uid != mac) libres.push_back(s);
    }
    return libres;
}

// Unlike salidasLibres, this keeps the outputs that already are a group and leaves out only the
// virtual ones.
std::vector<ZunarFacade::SalidaVisible> ZunarFacade::salidasElegibles() const {
    if (!sistema_)
        return {{0, kAltavozDeMuestra, "USB", Icono::spk, kUidDeLaMac, false},
                {0, "AirPods Pro", "Bluetooth", Icono::hp, "airpods", false}};
    std::vector<SalidaVisible> elegibles;
    std::copy_if(listaDeSalidas_.begin(), listaDeSalidas_.end(), std::back_inserter(elegibles),
                 [](const auto& s) { return !s.esVirtual; });
    return elegibles;
}

void ZunarFacade::mover(const std::string& app, const std::string& a) {
    // Sending an application to the place where it would go anyway is stored as no route at all,
    // so it keeps following its natural destination if that changes later. Without a coordinator
    // that destination is unknown and the route is always written.
    const auto natural = sistema_ ? sistema_->destinoNatural(app) : std::nullopt;
    const bool sinRuta = natural && *natural == a;
    almacen_.editar<Almacen::Propiedad::rutasPorApp>([&](Almacen::TextosPorClave& rutas) {
        if (sinRuta)
            rutas.erase(app);
        else
            rutas[app] = a;
    });
    // The route must be in the store before the mix is applied again.
    if (sistema_) sistema_->aplicarMezcla();
}

std::optional<Perfil> ZunarFacade::perfil(const std::string& ruta) const {
    if (!sistema_) return ruta == "airpods" ? std::optional<Perfil>(Perfil::voz()) : std::nullopt;
    const auto perfiles = almacen_.perfilPorRuta();
    const auto it = perfiles.find(ruta);
    if (it == perfiles.end()) return std::nullopt;
    return almacen_.perfil(it->second);
}

// nullopt removes the assignment, after which perfil(ruta) finds nothing for that output. Only the
// profile's id is stored, so the route picks up later changes to the profile.
void ZunarFacade::ponerPerfil(const std::optional<Perfil>& p, const std::string& ruta) {
    almacen_.editar<Almacen::Propiedad::perfilPorRuta>([&](Almacen::TextosPorClave& perfiles) {
        if (p)
            perfiles[ruta] = p->id();
        else
            perfiles.erase(ruta);
    });
    empujar();
}

// Factory profiles first, then every preset from newest to oldest. There is no filter by device
// here, unlike perfilesDeLaTira, because a route may point to an output other than the current
// one.
std::vector<Perfil> ZunarFacade::perfilesParaRutas() const {
    std::vector<Perfil> r = Perfil::deFabrica();
    auto presets = almacen_.presets();
    std::stable_sort(presets.begin(), presets.end(), [](const auto& a, const auto& b) { return a.creado > b.creado; });
    for (const auto& p : presets)
        r.emplace_back(p.id.texto(), p.nombre, p.ganancias,
                       p.rango ? rangoDesdeCrudo(*p.rango).value_or(Rango::sin) : Rango::sin);
    return r;
}

// With a coordinator, nullopt means that no volume is known for that output; it must not be read
// as zero.
std::optional<double> ZunarFacade::volumen(const std::string& ruta) const {
    if (!sistema_) return ruta == "macbook" ? 0.45 : 0.7;
    const auto it = volumenesDeSalidas_.find(ruta);
    if (it == volumenesDeSalidas_.end()) return std::nullopt;
    return it->second;
}

// No destinations give no line, several give only their number, and a single one is spelled out
// with the names of the application and the output.
std::optional<std::string> ZunarFacade::lineaDeRutas() const {
    const auto& destinos = reparto_.destinos;
    if (destinos.empty()) return std::nullopt;
    if (destinos.size() > 1)
        return QCoreApplication::translate("ZunarFacade", "%1 apps salen por otras salidas")
            .arg(static_cast<qlonglong>(destinos.size()))
            .toStdString();
    const auto& [app, uid] = *destinos.begin();
    std::optional<std::string> nombreDeApp;
    for (const auto& v : almacen_.volumenPorApp())
        if (v.clave == app) {
            nombreDeApp = v.nombre;
            break;
        }
    // The name saved with the volume settings comes first; the process list is searched only
    // without it. If both fail, the key itself is shown, and likewise the UID for an output that
    // is not listed.
    if (!nombreDeApp && sistema_)
        for (const auto& p : sistema_->procesos().todos())
            if (p.clave() == app) {
                nombreDeApp = p.nombre;
                break;
            }
    std::string nombreDeSalida = uid;
    for (const auto& s : listaDeSalidas_)
        if (s.uid == uid) {
            nombreDeSalida = s.nombre;
            break;
        }
    return QCoreApplication::translate("ZunarFacade", "%1 sale por %2")
        .arg(QString::fromStdString(nombreDeApp.value_or(app)), QString::fromStdString(nombreDeSalida))
        .toStdString();
}

// ---- Per-application settings ---------------------------------------------------------------------

bool ZunarFacade::editarApp(const std::string& app, const std::function<void(Almacen::VolumenDeApp&)>& cambiar) {
    // Looked up first so that an unknown application opens no edit. The false result also tells
    // callers to leave the engine alone. No entry is ever created here.
    const auto apps = almacen_.volumenPorApp();
    if (std::none_of(apps.begin(), apps.end(), [&](const auto& v) { return v.clave == app; })) return false;
    almacen_.editar<Almacen::Propiedad::volumenPorApp>([&](std::vector<Almacen::VolumenDeApp>& todas) {
        for (auto& v : todas)
            if (v.clave == app) {
                cambiar(v);
                break;
            }
    });
    return true;
}

void ZunarFacade::poner(double nivel, const std::string& app) {
    // std::clamp lets NaN through, because every comparison with it is false, so the check has to
    // come first.
    if (!std::isfinite(nivel)) return;
    double n = std::clamp(nivel, 0.0, 1.0);
    // The ends snap: 0.98 becomes 1 and 0.02 becomes 0, while 0.97 and 0.03 themselves are kept.
    // This makes full volume and silence easy to reach.
    if (n > 0.97) n = 1.0;
    if (n < 0.03) n = 0.0;
    if (editarApp(app, [n](auto& v) { v.nivel = n; }) && sistema_) sistema_->aplicarMezcla();
}

void ZunarFacade::silenciar(const std::string& app, bool si) {
    if (editarApp(app, [si](auto& v) { v.silenciada = si; }) && sistema_) sistema_->aplicarMezcla();
}

void ZunarFacade::emparejar(const std::string& app, bool participa) {
    // Only an exclusion is stored; taking part is the absence of the flag.
    const auto fija = participa ? std::nullopt : std::optional<bool>(true);
    if (editarApp(app, [fija](auto& v) { v.fija = fija; }) && sistema_) sistema_->repartirElEmparejado();
}

void ZunarFacade::poner(Desvio desvio, const std::string& app) {
    if (!std::isfinite(desvio.dB)) return;
    // Limited to 12 dB either way, so 15 becomes 12. An offset under 0.25 dB, such as 0.2, is
    // stored as no offset, and desvio() then reads it as 0.
    const double d = std::clamp(desvio.dB, -12.0, 12.0);
    const auto guardado = std::abs(d) < 0.25 ? std::nullopt : std::optional<double>(d);
    if (editarApp(app, [guardado](auto& v) { v.desvio = guardado; }) && sistema_) sistema_->repartirElEmparejado();
}

bool ZunarFacade::emparejar() const { return almacen_.emparejar(); }

void ZunarFacade::fijarEmparejar(bool v) {
    // An unchanged value stops here, which spares the store a write and the engine a new mix.
    if (v == almacen_.emparejar()) return;
    almacen_.fijarEmparejar(v);
    if (!sistema_) return;
    // Switching loudness matching on or off needs both steps: the mix first, then the corrections
    // shared out over it.
    sistema_->aplicarMezcla();
    sistema_->repartirElEmparejado();
}

double ZunarFacade::referenciaLUFS() const { return almacen_.referenciaLUFS(); }

void ZunarFacade::fijarReferenciaLUFS(double v) {
    almacen_.fijarReferenciaLUFS(v);
    if (sistema_) sistema_->repartirElEmparejado();
}

bool ZunarFacade::seEmpareja(const std::string& app) const {
    for (const auto& v : almacen_.volumenPorApp())
        if (v.clave == app) return v.fija != true;
    return true;
}

double ZunarFacade::desvio(const std::string& app) const {
    for (const auto& v : almacen_.volumenPorApp())
        if (v.clave == app) return v.desvio.value_or(0.0);
    return 0.0;
}

// nullopt means that no correction applies: matching is off, the application is excluded, there is
// no coordinator, or none of its processes has one.
std::optional<double> ZunarFacade::correccion(const std::string& app) const {
    if (!almacen_.emparejar() || !seEmpareja(app) || !sistema_) return std::nullopt;
    // Several processes can share one key. The search goes on past those without a correction and
    // returns the first one found.
    for (const auto& p : sistema_->procesos().procesos()) {
        if (p.clave() != app) continue;
        if (auto c = sistema_->motor().correccion(p.id)) return static_cast<double>(*c);
    }
    return std::nullopt;
}

// One recording process is enough for a call and ends the search at once; playing is only noted,
// because a later process may still be recording. With one process playing and another recording,
// the answer is enLlamada.
ZunarFacade::EstadoDeApp ZunarFacade::estado(const std::string& app) const {
    if (!sistema_) return EstadoDeApp::callada;
    bool suena = false;
    for (const auto& p : sistema_->procesos().procesos()) {
        if (p.clave() != app) continue;
        if (p.grabando) return EstadoDeApp::enLlamada;
        suena = suena || p.reproduciendo;
    }
    return suena ? EstadoDeApp::sonando : EstadoDeApp::callada;
}

}  // namespace zunar
