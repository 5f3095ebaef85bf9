/*
 * Resolves each action's shortcut, a stored override or else its factory entry, and turns key
 * events into calls on the facade. Events come in by two paths, the key source's `tecla` signal
 * into alGlobal and the local filter into filtrar; both end in atender unless the recorder in
 * `grabando` takes the key first. Matching reads the store at each event, so it needs no renewal,
 * but the grabs are a copy that tomar must renew after the stored shortcuts change.
 */
#include "Negocio/Atajos.h"

#include <QCoreApplication>

#include <algorithm>

#include "Dominio/Perfil.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/TablaDeTeclas.h"

namespace zunar {
namespace {

namespace M = Modificadores;

// Keys without a printed character, named as the desktop names them in its shortcuts (in Spanish
// here; each language's catalogue names them as its desktops do: "Left", "Links", "Pos1").
const std::map<std::uint16_t, const char*>& especiales() {
    // QT_TRANSLATE_NOOP only marks a name for the catalogues; the map keeps the Spanish source
    // text and traducido looks it up at each call. That way this static map need not be rebuilt
    // for another language.
    static const std::map<std::uint16_t, const char*> e{
        {123, QT_TRANSLATE_NOOP("Atajos", "Izquierda")},
        {124, QT_TRANSLATE_NOOP("Atajos", "Derecha")},
        {125, QT_TRANSLATE_NOOP("Atajos", "Abajo")},
        {126, QT_TRANSLATE_NOOP("Atajos", "Arriba")},
        {36, QT_TRANSLATE_NOOP("Atajos", "Intro")},
        {48, QT_TRANSLATE_NOOP("Atajos", "Tab")},
        {49, QT_TRANSLATE_NOOP("Atajos", "Espacio")},
        {51, QT_TRANSLATE_NOOP("Atajos", "Retroceso")},
        {53, QT_TRANSLATE_NOOP("Atajos", "Esc")},
        {117, QT_TRANSLATE_NOOP("Atajos", "Supr")},
        {115, QT_TRANSLATE_NOOP("Atajos", "Inicio")},
        {119, QT_TRANSLATE_NOOP("Atajos", "Fin")},
        {116, QT_TRANSLATE_NOOP("Atajos", "RePág")},
        {121, QT_TRANSLATE_NOOP("Atajos", "AvPág")},
        {76, QT_TRANSLATE_NOOP("Atajos", "Intro num.")},
        {122, "F1"},
        {120, "F2"},
        {99, "F3"},
        {118, "F4"},
        {96, "F5"},
        {97, "F6"},
        {98, "F7"},
        {100, "F8"},
        {101, "F9"},
        {109, "F10"},
        {103, "F11"},
        {111, "F12"},
    };
    return e;
}

// translate answers the source text itself when the catalogue has no entry, which is how the
// unmarked "F5" comes through.
std::string traducido(const char* texto) { return QCoreApplication::translate("Atajos", texto).toStdString(); }

// Expects `mods` already masked with M::deAtajo. The match is exact: with "siguiente" on Alt and
// key 124, holding Shift as well is no match.
bool coincide(const Pulsacion& p, std::uint64_t mods, const char* id) {
    const auto a = Atajos::actual(id);
    return p.codigo == a.codigo && mods == a.modificadores;
}

}  // namespace

std::function<bool(const Pulsacion&)> Atajos::grabando;

// The order matters: choque answers the first match in it and validos drops the earlier of two
// clashing overrides. An id added here needs its entry in deFabrica, whose lookups use at() and
// throw without one.
const std::vector<std::string>& Atajos::ids() {
    static const std::vector<std::string> v{"encender", "comparar", "siguiente", "anterior", "ventana"};
    return v;
}

const std::map<std::string, Atajos::Atajo>& Atajos::deFabrica() {
    // Key code 0, in "comparar", is a key like the others, so a zero code must not be read as "no
    // shortcut".
    static const std::map<std::string, Atajo> m{
        {"encender", {"encender", 14, M::opcion | M::mayus}}, {"comparar", {"comparar", 0, M::opcion}},
        {"siguiente", {"siguiente", 124, M::opcion}},         {"anterior", {"anterior", 123, M::opcion}},
        {"ventana", {"ventana", 13, M::opcion | M::mayus}},
    };
    return m;
}

Atajos::Atajo Atajos::actual(const std::string& id) {
    const auto guardados = Almacen::compartido().atajos();
    if (auto it = guardados.find(id); it != guardados.end()) return {id, it->second.codigo, it->second.modificadores};
    return deFabrica().at(id);
}

std::string Atajos::nombre(std::uint16_t codigo) {
    // The fixed names go first, so Tab and space get a word and not their character.
    if (auto it = especiales().find(codigo); it != especiales().end()) return traducido(it->second);
    return TablaDeTeclas::caracterDe(codigo).value_or("?");
}

std::string Atajos::prefijo(std::uint64_t modificadores) {
    // Bits other than these four add nothing. Control with Shift gives "Ctrl+Mayús+", ready for
    // the key's name to follow.
    std::string t;
    // The desktop's order: Ctrl, Alt, Shift, Super.
    for (auto [bit, nombreDelModificador] : {std::pair{M::control, QT_TRANSLATE_NOOP("Atajos", "Ctrl")},
                                             {M::opcion, QT_TRANSLATE_NOOP("Atajos", "Alt")},
                                             {M::mayus, QT_TRANSLATE_NOOP("Atajos", "Mayús")},
                                             {M::comando, QT_TRANSLATE_NOOP("Atajos", "Super")}})
        if (modificadores & bit) t += traducido(nombreDelModificador) + "+";
    return t;
}

std::string Atajos::texto(std::uint16_t codigo, std::uint64_t modificadores) {
    return prefijo(modificadores) + nombre(codigo);
}

void Atajos::poner(const std::string& id, std::uint16_t codigo, std::uint64_t modificadores) {
    auto guardados = Almacen::compartido().atajos();
    // An unknown id throws here, before anything is stored. fijarAtajos takes the whole map, so
    // the change is made on a copy that still holds the other actions' overrides.
    const auto& fabrica = deFabrica().at(id);
    if (fabrica.codigo == codigo && fabrica.modificadores == modificadores)
        guardados.erase(id);
    else
        guardados[id] = Almacen::AtajoGuardado{codigo, modificadores};
    Almacen::compartido().fijarAtajos(std::move(guardados));
}

void Atajos::restablecer(const std::string& id) {
    auto guardados = Almacen::compartido().atajos();
    guardados.erase(id);
    Almacen::compartido().fijarAtajos(std::move(guardados));
}

// Compares with the shortcuts in force, so factory ones count too. With no overrides, key 124 with
// Alt answers "siguiente", unless `salvo` is "siguiente" itself.
std::optional<std::string> Atajos::choque(std::uint16_t codigo, std::uint64_t modificadores, const std::string& salvo) {
    for (const auto& id : ids()) {
        if (id == salvo) continue;
        const auto a = actual(id);
        if (a.codigo == codigo && a.modificadores == modificadores) return id;
    }
    return std::nullopt;
}

// The codes follow no order (F1 is 122, F3 is 99), so a range test cannot replace the list. It
// must agree with the F names in especiales.
bool Atajos::esDeFuncion(std::uint16_t codigo) {
    static constexpr std::uint16_t f[] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};
    return std::find(std::begin(f), std::end(f), codigo) != std::end(f);
}

bool Atajos::usable(std::uint16_t codigo, std::uint64_t modificadores) {
    constexpr std::uint64_t kConMando = M::control | M::opcion | M::comando;
    // A foreign modifier bit refuses even an F key. Past this test, Shift with key 14 fails, while
    // Shift with 96 (F5) passes.
    if ((modificadores & ~M::deAtajo) != 0) return false;
    return (modificadores & kConMando) != 0 || esDeFuncion(codigo);
}

Almacen::AtajosPorNombre Atajos::validos(Almacen::AtajosPorNombre guardados, std::vector<std::string>& descartes) {
    const auto describir = [](const std::string& id, const Almacen::AtajoGuardado& a, const std::string& porque) {
        return "el atajo guardado de «" + id + "» (" + texto(a.codigo, a.modificadores) + ") " + porque +
               "; vuelve el de fábrica";
    };
    // Walking the ids and not the map leaves entries of unknown ids alone, and lets erase(it) be
    // done without upsetting the loop. The description is made first because `it` is invalid after
    // the erase.
    for (const auto& id : ids()) {
        const auto it = guardados.find(id);
        if (it == guardados.end() || usable(it->second.codigo, it->second.modificadores)) continue;
        descartes.push_back(describir(id, it->second, "no lleva Ctrl, Alt o Super ni es una tecla F"));
        guardados.erase(it);
    }
    // Dropping one override brings back a factory shortcut, which may clash anew: one at a time.
    for (bool otraVuelta = true; otraVuelta;) {
        // Say "siguiente" is stored as Alt+Shift+13, the factory "ventana", and "anterior" as
        // Alt+124. Round one drops "siguiente", which returns to Alt+124; round two then finds
        // "anterior" clashing and drops it. Each further round costs one override, so the loop
        // ends, and the factory shortcuts differ from one another, so no clash is left.
        otraVuelta = false;
        // Reads the map being pruned. actual would read the store and miss the overrides already
        // dropped here.
        const auto enVigor = [&](const std::string& id) {
            const auto it = guardados.find(id);
            const auto& f = deFabrica().at(id);
            return it == guardados.end() ? std::pair{f.codigo, f.modificadores}
                                         : std::pair{it->second.codigo, it->second.modificadores};
        };
        for (const auto& id : ids()) {
            const auto it = guardados.find(id);
            if (it == guardados.end()) continue;
            const auto otro = std::find_if(ids().begin(), ids().end(),
                                           [&](const std::string& o) { return o != id && enVigor(o) == enVigor(id); });
            if (otro == ids().end()) continue;
            descartes.push_back(describir(id, it->second, "ya lo usa «" + *otro + "»"));
            guardados.erase(it);
            otraVuelta = true;
            break;
        }
    }
    return guardados;
}

Atajos::Atajos(ZunarFacade* facade, QObject* padre) : QObject(padre), facade_(facade) {
    auto& fuente = FuenteDeTeclas::actual();
    connect(&fuente, &FuenteDeTeclas::tecla, this, &Atajos::alGlobal);
    // The source now points to this object; the destructor has to take that back.
    fuente.ponerFiltroLocal(this);
    // The grabs follow the shortcuts in force.
    connect(&Almacen::compartido(), &Almacen::cambio, this, [this](Almacen::Propiedad p) {
        if (p == Almacen::Propiedad::atajos) tomar();
    });
    tomar();
}

Atajos::~Atajos() {
    // The key source is still in use after this object, so the grabs and the filter are withdrawn
    // by hand. The signal connections end with the QObject.
    auto& fuente = FuenteDeTeclas::actual();
    fuente.tomarAtajos({});
    fuente.ponerFiltroLocal(nullptr);
}

void Atajos::tomar() {
    std::vector<FuenteDeTeclas::Combinacion> combinaciones;
    for (const auto& id : ids()) {
        const auto a = actual(id);
        // Two actions may share a combination, which is handed over once; the order of the tests
        // in atender then decides which one acts.
        FuenteDeTeclas::Combinacion c{a.codigo, a.modificadores & M::deAtajo};
        if (std::find(combinaciones.begin(), combinaciones.end(), c) == combinaciones.end()) combinaciones.push_back(c);
    }
    FuenteDeTeclas::actual().tomarAtajos(std::move(combinaciones));
}

void Atajos::alGlobal(const Pulsacion& p) {
    // A grabbed key never reaches the program's windows, so while recording it goes to the recorder.
    if (grabando) {
        // The recorder's answer is dropped here, since a signal's receiver cannot swallow the key;
        // filtrar does pass it on.
        if (p.tipo == Pulsacion::Tipo::abajo) grabando(p);
        return;
    }
    atender(p);
}

bool Atajos::filtrar(const Pulsacion& p) {
    if (grabando) return p.tipo == Pulsacion::Tipo::abajo ? grabando(p) : true;
    return atender(p);
}

bool Atajos::atender(const Pulsacion& p) {
    // The QPointer turns null when the facade is destroyed, so a late key does nothing. `grabando`
    // is tested again because atender can be called directly.
    if (!facade_ || grabando) return false;
    const std::uint64_t mods = p.modificadores & M::deAtajo;
    const bool abajo = p.tipo == Pulsacion::Tipo::abajo;
    // Without the repeat test, holding the key down would switch on and off over and over.
    if (abajo && !p.repetida && coincide(p, mods, "encender")) {
        facade_->fijarPrendido(!facade_->prendido());
        return true;
    }
    const auto comparar = actual("comparar");
    // Compare ends on its key's release whatever modifiers are still held, so releasing ⌥ first
    // cannot leave the equalizer bypassed.
    if (p.codigo == comparar.codigo && (!abajo || mods == comparar.modificadores)) {
        // A release with no comparison under way is not ours, and is left to whoever has the
        // focus.
        if (!abajo && !facade_->comparando()) return false;
        // Auto-repeated key-downs find the comparison already on: nothing is set again, but they
        // still count as matched.
        if (abajo != facade_->comparando()) facade_->fijarComparando(abajo);
        return true;
    }
    if (abajo && !p.repetida) {
        const bool siguiente = coincide(p, mods, "siguiente");
        if (siguiente || coincide(p, mods, "anterior")) {
            const auto& lista = Perfil::enElEcualizador();
            const auto n = lista.size();
            const auto it = std::find_if(lista.begin(), lista.end(),
                                         [&](const Perfil& q) { return q.id() == facade_->perfil().id(); });
            // A profile outside the list counts as position 0, so "siguiente" goes to the second
            // and "anterior" to the last.
            const std::size_t posicion = it == lista.end() ? 0 : static_cast<std::size_t>(it - lista.begin());
            // Adding n - 1 steps back one without taking an unsigned value below zero: with n = 5,
            // position 0 goes to 4 % 5 = 4 and position 3 to 7 % 5 = 2.
            const std::size_t paso = siguiente ? 1 : n - 1;
            facade_->elegir(lista[(posicion + paso) % n]);
            return true;
        }
        if (coincide(p, mods, "ventana")) {
            abrirVentana();
            return true;
        }
    }
    return false;
}

}  // namespace zunar
