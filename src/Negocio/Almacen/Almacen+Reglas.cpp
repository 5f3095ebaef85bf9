// Rule groups: their keys and order, the live rules, the edits over a whole group, learning a rule
// for an application, and the night and call profiles.
#include "Negocio/Almacen/Almacen.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <set>

namespace zunar {

// Keeps rule order and repeats: an application with two rules in the group appears twice.
std::vector<std::string> Almacen::GrupoDeReglas::paquetes() const {
    std::vector<std::string> r;
    r.reserve(reglas.size());
    for (const Regla& regla : reglas) r.push_back(regla.paquete);
    return r;
}

std::string Almacen::claveDeGrupo(const Regla& regla) {
    // The stored grupo wins over perfilId so that a built-in rule stays in its group after poner
    // gives it another profile: with grupo "a" and perfilId "b" the key is still "fabrica:a".
    // Without grupo, the key follows perfilId.
    if (regla.deFabrica) return "fabrica:" + regla.grupo.value_or(regla.perfilId);
    return "regla:" + regla.id.texto();
}

std::vector<Almacen::GrupoDeReglas> Almacen::gruposDeReglas() const {
    // The map sorts by key, so this list keeps the order in which groups first appear in reglas_.
    std::vector<std::string> enOrdenDeAparicion;
    std::map<std::string, std::vector<Regla>> porClave;
    for (const Regla& r : reglas_) {
        const std::string clave = claveDeGrupo(r);
        auto [it, nueva] = porClave.try_emplace(clave);
        if (nueva) enOrdenDeAparicion.push_back(clave);
        it->second.push_back(r);
    }

    std::vector<GrupoDeReglas> grupos;
    grupos.reserve(enOrdenDeAparicion.size());
    // A key the document repeats is listed once, where it first stands.
    std::set<std::string> puestos;
    for (const std::string& clave : ordenDeGrupos_) {
        const auto it = porClave.find(clave);
        // The search comes first, so a stale key is never marked as placed; a failed insert means
        // the key was already listed.
        if (it == porClave.end() || !puestos.insert(clave).second) continue;
        grupos.push_back({clave, it->second});
    }
    // Groups the stored order doesn't name, such as that of a newly learned rule, go last.
    for (const std::string& clave : enOrdenDeAparicion) {
        if (puestos.count(clave) != 0) continue;
        grupos.push_back({clave, porClave.at(clave)});
    }
    return grupos;
}

std::vector<Almacen::ReglaViva> Almacen::reglasVivas() const {
    std::vector<ReglaViva> vivas;
    for (const GrupoDeReglas& grupo : gruposDeReglas()) {
        for (const Regla& r : grupo.reglas) {
            if (!r.activa) continue;
            const auto& fabrica = Perfil::deFabrica();
            const auto deFabrica =
                std::find_if(fabrica.begin(), fabrica.end(), [&](const Perfil& p) { return p.id() == r.perfilId; });
            // Built-in profiles are tried before presets, the same precedence as in perfil().
            if (deFabrica != fabrica.end()) {
                vivas.push_back({r.paquete, *deFabrica});
                continue;
            }
            // A preset plays here with no range of its own: the rule decision picks the curve only.
            const auto preset = std::find_if(presets_.begin(), presets_.end(),
                                             [&](const Preset& p) { return p.id.texto() == r.perfilId; });
            if (preset != presets_.end())
                vivas.push_back({r.paquete, Perfil(r.perfilId, preset->nombre, preset->ganancias, Rango::sin)});
        }
    }
    return vivas;
}

void Almacen::mover(const std::string& grupo, std::int64_t a) {
    std::vector<std::string> claves;
    for (const GrupoDeReglas& g : gruposDeReglas()) claves.push_back(g.clave);
    const auto it = std::find(claves.begin(), claves.end(), grupo);
    if (it == claves.end()) return;
    claves.erase(it);
    // The position counts places after the group was taken out: with a, b, c, moving a to 1 gives
    // b, a, c. Clamping to the shortened size makes a large value mean the end.
    const auto posicion = std::clamp<std::int64_t>(a, 0, static_cast<std::int64_t>(claves.size()));
    claves.insert(claves.begin() + static_cast<std::ptrdiff_t>(posicion), grupo);
    // Stores the key of every current group, so stale keys drop out and groups not named before
    // get a fixed place.
    fijarOrdenDeGrupos(std::move(claves));
}

void Almacen::poner(const std::string& perfilId, const std::string& alGrupo) {
    const Lote lote(*this);  // every rule of the group, one save
    const std::size_t cuantas = reglas_.size();
    // fijarReglas notifies observers, which may change reglas_ in between. The count taken at the
    // start leaves out rules added meanwhile, and the second test keeps the index valid if the
    // list shrinks.
    for (std::size_t i = 0; i < cuantas && i < reglas_.size(); ++i) {
        if (claveDeGrupo(reglas_[i]) != alGrupo) continue;
        auto reglas = reglas_;
        reglas[i].perfilId = perfilId;
        fijarReglas(std::move(reglas));
    }
}

void Almacen::activar(const std::string& grupo, bool activa) {
    const Lote lote(*this);  // every rule of the group, one save
    const std::size_t cuantas = reglas_.size();
    for (std::size_t i = 0; i < cuantas && i < reglas_.size(); ++i) {
        if (claveDeGrupo(reglas_[i]) != grupo) continue;
        auto reglas = reglas_;
        reglas[i].activa = activa;
        fijarReglas(std::move(reglas));
    }
}

void Almacen::recordar(const std::string& paquete, const std::string& nombre, const Perfil& perfil) {
    const Lote lote(*this);
    // Exact, case-sensitive match; later rules for the same application are left untouched.
    const auto it = std::find_if(reglas_.begin(), reglas_.end(), [&](const Regla& r) { return r.paquete == paquete; });
    if (it == reglas_.end()) {
        // The fresh id gives the rule a "regla:" group of its own.
        Regla nueva;
        nueva.paquete = paquete;
        nueva.nombreVisible = nombre;
        nueva.perfilId = perfil.id();
        nueva.activa = true;
        nueva.deFabrica = false;
        nueva.creada = ahora();
        auto reglas = reglas_;
        reglas.push_back(std::move(nueva));
        fijarReglas(std::move(reglas));
        return;
    }
    // One write per field, one save in all; a built-in rule stays built-in and in its group.
    const auto i = static_cast<std::size_t>(it - reglas_.begin());
    {
        // Works by index because fijarReglas replaces the vector, which leaves the iterator
        // unusable.
        auto reglas = reglas_;
        reglas[i].perfilId = perfil.id();
        fijarReglas(std::move(reglas));
    }
    {
        auto reglas = reglas_;
        // Learning also switches a disabled rule back on.
        reglas[i].activa = true;
        fijarReglas(std::move(reglas));
    }
    {
        auto reglas = reglas_;
        reglas[i].nombreVisible = nombre;
        fijarReglas(std::move(reglas));
    }
}

bool Almacen::aplica(const HorarioNoche& horario, Fecha instante) {
    if (!horario.activo) return false;
    const double unix = std::floor(instante.unix());
    // Beyond what the calendar can place there is no hour to compare (and no integer to hold it).
    constexpr double fueraDelCalendario = 9.0e15;
    // Written as a negated comparison so that NaN is rejected too, before the cast to an integer.
    if (!(std::fabs(unix) < fueraDelCalendario)) return false;
    const QDateTime local = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(unix)).toLocalTime();
    if (!local.isValid()) return false;
    // Only the hour counts: with hasta 7, 6:59 is still night and 7:00 is not.
    const auto h = static_cast<std::int64_t>(local.time().hour());
    if (horario.desde <= h && h < horario.hasta) return true;
    // Across midnight, with 23 to 7, hour 23 passes the first test and hour 3 the second, while 12
    // fails both. Equal hours reach neither branch, so such a schedule covers nothing.
    if (horario.hasta < horario.desde) return h >= horario.desde || h < horario.hasta;
    return false;
}

Perfil Almacen::perfilDeLaNoche(const HorarioNoche& horario) const {
    // An id that no longer resolves, such as a deleted preset's, falls through to the built-in
    // night profile.
    if (horario.perfilId)
        if (auto p = perfil(*horario.perfilId)) return *p;
    return Perfil::noche();
}

}  // namespace zunar
