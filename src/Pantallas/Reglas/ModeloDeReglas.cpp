/*
 * Works out what the rules tab shows: which profile wins now, the rows and their state, the menus,
 * the texts, the drag offsets and a what-if simulation. The functions take the store, a live
 * snapshot and the controller's state as arguments and return plain values to draw. decidir holds
 * the order of priority: a call, then the application rules, then the night. decision feeds it the
 * live state and veredicto feeds it simulated conditions, so both follow one order. The rule
 * numbers in the texts come from it too: the call is 1, the groups start at 2 and the night
 * follows the last group.
 */
#include "Pantallas/Reglas/ModeloDeReglas.h"

#include "Plataforma/AplicacionesInstaladas.h"
#include "Plataforma/Audio/IdentidadDeApp.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zunar {

namespace {

// The tab's texts in the interface language (scripts/extraer-textos.sh reads this name as tr()).
std::string traducirEnReglas(const char* texto) {
    // The context must stay "ModeloDeReglas", as in the direct translate calls below: with another
    // one Qt finds no entry and returns the Spanish source text.
    return QCoreApplication::translate("ModeloDeReglas", texto).toStdString();
}

// A rule's key and a playing application's: one application by any of its names.
bool reglasMismaApp(const std::string& a, const std::string& b) { return IdentidadDeApp::misma(a, b); }

// An empty key counts as not installed, and so does one for which no application name is found.
bool reglasInstalada(const std::string& paquete) {
    return !paquete.empty() && AplicacionesInstaladas::nombreDe(paquete).has_value();
}

// The name a rule shows: the application's pretty name for a built-in rule, else the user's.
std::string reglasNombreDeRegla(const Almacen::Regla& r) {
    return r.deFabrica ? Almacen::nombreBonito(r.paquete) : r.nombreVisible;
}

// The profile the schedule names, else the built-in night one. The result can refer into h, so the
// callers here copy it into a string at once.
const std::string& reglasIdDeLaNoche(const Almacen::HorarioNoche& h) {
    return h.perfilId ? *h.perfilId : Perfil::noche().id();
}

}  // namespace

// ---- The card's frame -----------------------------------------------------------------------

QString ModeloDeReglas::notaCorta(const std::optional<std::string>& nombre) {
    // Shortens a name to a tag: the shortest word with a digit in it, cut to its last piece after
    // a dash, in capitals. "Modelo AB-120" gives "120". Of two words equally short the first
    // stays, because the comparison is strict. Without such a word the first seven letters of the
    // first word serve, so "Altavoces" gives "ALTAVOC". A missing or blank name gives an empty
    // text.
    if (!nombre) return {};
    const QStringList palabras = QString::fromStdString(*nombre).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (palabras.isEmpty()) return {};
    const auto numerica = [](const QString& w) {
        return std::any_of(w.begin(), w.end(), [](QChar c) { return c.isNumber(); });
    };
    std::optional<QString> corta;
    for (const QString& w : palabras)
        if (numerica(w) && (!corta || w.size() < corta->size())) corta = w;
    if (!corta) return palabras.front().left(7).toUpper();
    const QStringList piezas = corta->split(QLatin1Char('-'), Qt::SkipEmptyParts);
    return (piezas.isEmpty() ? *corta : piezas.back()).toUpper();
}

QString ModeloDeReglas::resumenDelPie(const Almacen& almacen, const std::string& salida,
                                      const std::optional<Perfil>& base) {
    // Builds two or three pieces: what happens on this output, what a call does, and what comes
    // back after it. The first piece shows the first rule of the first group; when there is none
    // it shows the base, and without a base it is left out.
    const std::string nota = notaCorta(salida).toStdString();
    std::vector<std::string> piezas;
    const auto grupos = almacen.gruposDeReglas();
    if (!grupos.empty() && !grupos.front().reglas.empty()) {
        const auto& r = grupos.front().reglas.front();
        piezas.push_back(nota + " + " + reglasNombreDeRegla(r) + " → " + nombreDePerfil(almacen, r.perfilId));
    } else if (base) {
        piezas.push_back(nota + " → " + base->nombre());
    }
    piezas.push_back(traducirEnReglas("entra una llamada → ") + almacen.perfilDeLlamada().nombre());
    piezas.push_back(base ? traducirEnReglas("al colgar, vuelve a ") + base->nombre()
                          : traducirEnReglas("al colgar, vuelve"));
    std::string texto;
    for (const auto& p : piezas) texto += (texto.empty() ? "" : " · ") + p;
    return QString::fromStdString(texto);
}

// An icon centred at x 200 with its top at 100 puts the stack at (70, 44), so its bottom ends at
// 140, six above the icon's top at 146 once the 46 of header and padding are added. Near the left
// edge x stops at 8.
QPointF ModeloDeReglas::posicionDeLaBurbuja(const QRectF& m) {
    // The 260 × 96 stack holding the bubble at its bottom sits over the icon; the card's header
    // (44) and the body's top padding (2) lie above the body's frame.
    return {std::max(m.center().x() - 130, 8.0), m.top() + 46 - 6 - 96};
}

QString ModeloDeReglas::textoDeAyuda(const QString& clave) {
    if (clave == QLatin1String("ayuda:noche"))
        return QCoreApplication::translate("ModeloDeReglas",
                                           "Es de noche entre esas horas. Va al final: no le gana a lo que suena.");
    return {};
}

// ---- Rows and the live winner -------------------------------------------------------------------

std::string ModeloDeReglas::Fila::id() const {
    // corrimiento, perfilActual and menuDePerfil compare against these same two words, so they
    // have to change together. A group answers with its own key.
    switch (tipo) {
        case Tipo::llamada: return "llamada";
        case Tipo::noche: return "noche";
        case Tipo::grupo: break;
    }
    return grupo.clave;
}

// The order of the rows is the order of priority in decidir: the call on top, the groups as the
// store gives them, the night at the end. The two fixed rows are there even without groups.
std::vector<ModeloDeReglas::Fila> ModeloDeReglas::filas(const Almacen& almacen) {
    std::vector<Fila> filas{Fila{Fila::Tipo::llamada, {}}};
    for (auto& g : almacen.gruposDeReglas()) filas.push_back(Fila{Fila::Tipo::grupo, std::move(g)});
    filas.push_back(Fila{Fila::Tipo::noche, {}});
    return filas;
}

// The order of the checks is the priority. A caller wins whatever plays. Then the live rules go in
// store order, each tried against all the playing applications, so the order of the rules counts
// and not that of the sounds: with rules A and B, and B listed first among the sounds, A still
// wins. The night comes last. When nothing matches the result is empty and the output's base
// stands.
std::optional<ReglasDeCambio::Decision> ModeloDeReglas::decidir(const Almacen& almacen,
                                                                const std::optional<std::string>& llamante,
                                                                const std::vector<Sonando>& sonando, bool noche) {
    if (llamante)
        return ReglasDeCambio::Decision{almacen.perfilDeLlamada(), QCoreApplication::translate("ModeloDeReglas", "%1 está en llamada")
                                                                        .arg(QString::fromStdString(*llamante))
                                                                        .toStdString(),
                                        *llamante};
    for (const auto& regla : almacen.reglasVivas())
        for (const auto& s : sonando)
            if (reglasMismaApp(regla.paquete, s.paquete))
                return ReglasDeCambio::Decision{regla.perfil, traducirEnReglas("suena ") + s.nombre, s.nombre};
    if (noche) {
        // The application stays empty in a night decision. grupoQueManda, vistaDeNoche, trazas and
        // veredicto tell the night from a playing application by that, so it must not be filled in
        // here.
        const auto h = almacen.horarioNoche();
        return ReglasDeCambio::Decision{
            almacen.perfilDeLaNoche(h),
            traducirEnReglas("es de noche (") + hora(h.desde).toStdString() + "–" + hora(h.hasta).toStdString() + ")",
            std::nullopt};
    }
    return std::nullopt;
}

std::optional<ReglasDeCambio::Decision> ModeloDeReglas::decision(const Almacen& almacen, const Vivo& vivo) {
    // Without a coordinator nothing plays and nobody calls.
    return decidir(almacen, vivo.hayCoordinador ? vivo.enLlamada : std::nullopt,
                   vivo.hayCoordinador ? vivo.sonando : std::vector<Sonando>{},
                   Almacen::aplica(almacen.horarioNoche(), vivo.ahora));
}

std::optional<std::string> ModeloDeReglas::grupoQueManda(const Almacen& almacen, const Vivo& vivo,
                                                         const std::optional<ReglasDeCambio::Decision>& d) {
    // A decision carries the application's visible name and not its key, so the key is looked up
    // again among the playing ones; if two share a name, the first gives it. The first group in
    // store order that names that key then wins. A call or the night has no winning group.
    if (!d || (vivo.hayCoordinador && vivo.enLlamada) || !d->app) return std::nullopt;
    std::string p;
    if (vivo.hayCoordinador)
        for (const auto& s : vivo.sonando)
            if (s.nombre == *d->app) {
                p = s.paquete;
                break;
            }
    for (const auto& g : almacen.gruposDeReglas()) {
        // A group with all its rules off can't have produced the decision, even if it names the
        // application, so the search goes on to the next one.
        if (std::none_of(g.reglas.begin(), g.reglas.end(), [](const Almacen::Regla& r) { return r.activa; })) continue;
        const auto paquetes = g.paquetes();
        if (std::any_of(paquetes.begin(), paquetes.end(), [&](const std::string& q) { return reglasMismaApp(q, p); }))
            return g.clave;
    }
    return std::nullopt;
}

// Built-in profiles are searched before the user's presets. An id found in neither is returned as
// it is, so the row still has something to show.
std::string ModeloDeReglas::nombreDePerfil(const Almacen& almacen, const std::string& id) {
    for (const auto& p : Perfil::deFabrica())
        if (p.id() == id) return p.nombre();
    for (const auto& p : almacen.presets())
        if (p.id.texto() == id) return p.nombre;
    return id;
}

// Searches in the same order as nombreDePerfil, so that name and curve belong to the same profile.
// An unknown id gets the gains of the flat profile.
std::vector<double> ModeloDeReglas::gananciasDePerfil(const Almacen& almacen, const std::string& id) {
    for (const auto& p : Perfil::deFabrica())
        if (p.id() == id) return p.ganancias();
    for (const auto& p : almacen.presets())
        if (p.id.texto() == id) return p.ganancias;
    return Perfil::plano().ganancias();
}

// Keeps only the call applications installed on this machine. The list can be empty:
// detalleDeLlamada and condiciones have their own text for that case.
std::vector<std::string> ModeloDeReglas::appsDeLlamada() {
    std::vector<std::string> apps;
    for (const auto& p : ReglasDeCambio::deLlamada())  // a std::set: already sorted
        if (reglasInstalada(p)) apps.push_back(p);
    return apps;
}

ModeloDeReglas::PilaDeApps ModeloDeReglas::pilaDeApps(const std::vector<std::string>& paquetes) {
    std::vector<std::string> instaladas;
    for (const auto& p : paquetes)
        if (reglasInstalada(p)) instaladas.push_back(p);
    PilaDeApps pila;
    // Up to four installed applications all get an icon; from five on only three do, which leaves
    // the fourth place for the count of the rest.
    const std::size_t cuantos = instaladas.size() <= 4 ? instaladas.size() : 3;
    pila.iconos.assign(instaladas.begin(), instaladas.begin() + static_cast<std::ptrdiff_t>(cuantos));
    // Counts from all the packages given, installed or not: six packages with five installed show
    // three icons and a rest of 6 - 3 = 3. Two installed out of three show two icons and a rest of
    // 1.
    pila.resto = static_cast<int>(paquetes.size() - cuantos);
    const int piezas = static_cast<int>(pila.iconos.size()) + (pila.resto > 0 ? 1 : 0);
    // Each piece is 26 wide and overlaps the one before it by 9, so four pieces take 4 × 26 - 3 ×
    // 9 = 77. With no piece the width stays at 26.
    pila.ancho = std::max(26.0, piezas * 26.0 - std::max(0, piezas - 1) * 9.0);
    return pila;
}

ModeloDeReglas::VistaDeGrupo ModeloDeReglas::vistaDeGrupo(const Almacen::GrupoDeReglas& g,
                                                          const std::vector<Sonando>& sonando,
                                                          const std::optional<std::string>& queManda,
                                                          Almacen::Fecha ahora) {
    VistaDeGrupo v;
    v.paquetes = g.paquetes();
    for (std::size_t i = 0; i < g.reglas.size() && i < 3; ++i)
        v.nombres += (i ? " · " : "") + reglasNombreDeRegla(g.reglas[i]);
    v.detalle = traducirEnReglas("cuando suene");
    // A user's rule at the front adds its own timing. Otherwise the names above stop at three, so
    // a group of five rules adds "y 2 más"; with three or fewer there is nothing left to count.
    if (!g.reglas.empty() && !g.reglas.front().deFabrica)
        v.detalle += " · " + g.reglas.front().cuando(ahora);
    else if (g.reglas.size() >= 4) {
        const int otras = static_cast<int>(g.reglas.size()) - 3;
        v.detalle += QCoreApplication::translate("ModeloDeReglas", " · y %n más", nullptr, otras).toStdString();
    }
    // A group without rules falls back to the music profile. perfilActual and trazas use the same
    // fallback, so the row, its menu and its trace agree.
    v.perfilId = g.reglas.empty() ? Perfil::musica().id() : g.reglas.front().perfilId;
    v.manda = queManda && *queManda == g.clave;
    const bool suena = std::any_of(v.paquetes.begin(), v.paquetes.end(), [&](const std::string& q) {
        return std::any_of(sonando.begin(), sonando.end(),
                           [&](const Sonando& s) { return reglasMismaApp(q, s.paquete); });
    });
    // "no manda" is for a group whose application plays without winning; a silent group gets no
    // state text.
    v.estado = v.manda ? traducirEnReglas("manda ahora") : (suena ? traducirEnReglas("no manda") : "");
    // One active rule is enough. grupoQueManda leaves groups out by the same test, so a group
    // shown as off can't win.
    v.activa = std::any_of(g.reglas.begin(), g.reglas.end(), [](const Almacen::Regla& r) { return r.activa; });
    v.deFabrica = !g.reglas.empty() && g.reglas.front().deFabrica;
    return v;
}

ModeloDeReglas::VistaDeNoche ModeloDeReglas::vistaDeNoche(const Almacen& almacen,
                                                          const std::optional<ReglasDeCambio::Decision>& d,
                                                          Almacen::Fecha ahora) {
    VistaDeNoche v;
    v.horario = almacen.horarioNoche();
    v.perfilId = reglasIdDeLaNoche(v.horario);
    const bool aplica = Almacen::aplica(v.horario, ahora);
    // A call decision carries the caller as its application, so it isn't taken for the night even
    // when both use the same profile. The hours are tested as well, so the mark never shows
    // outside them.
    v.manda = d && !d->app && d->perfil.id() == v.perfilId && aplica;
    v.estado = v.manda ? traducirEnReglas("manda ahora") : (aplica ? traducirEnReglas("es de noche") : "");
    return v;
}

bool ModeloDeReglas::llamadaManda(const Vivo& vivo, const std::optional<ReglasDeCambio::Decision>& d) {
    return vivo.hayCoordinador && vivo.enLlamada && d;
}

// ---- Dragging ---------------------------------------------------------------------------------

std::optional<int> ModeloDeReglas::indiceDeGrupo(const std::vector<Fila>& filas, const std::string& clave) {
    // Counts the groups alone, so the call row on top doesn't shift the result: in call, A, B,
    // night, B has index 1. destino and corrimiento work with these positions.
    int i = 0;
    for (const auto& f : filas) {
        if (f.tipo != Fila::Tipo::grupo) continue;
        if (f.grupo.clave == clave) return i;
        ++i;
    }
    return std::nullopt;
}

std::optional<int> ModeloDeReglas::destino(const std::vector<Fila>& filas, const Arrastre& a) {
    const auto desde = indiceDeGrupo(filas, a.clave);
    if (!desde) return std::nullopt;
    const auto cuantos = std::count_if(filas.begin(), filas.end(), [](const Fila& f) { return f.tipo == Fila::Tipo::grupo; });
    const int pasos = static_cast<int>(std::round(a.dy / kPaso));  // halves away from zero
    return std::clamp(*desde + pasos, 0, static_cast<int>(cuantos) - 1);
}

// The dragged row follows the pointer, the groups between its start and its target move one step
// the other way to make room, and the rest stay. Dragging index 0 to 2 moves rows 1 and 2 up by
// kPaso; dragging 2 to 0 moves rows 0 and 1 down.
double ModeloDeReglas::corrimiento(const std::vector<Fila>& filas, const std::optional<Arrastre>& a,
                                   const std::string& id) {
    if (!a) return 0;
    if (id == a->clave) return a->dy;
    if (id == "llamada" || id == "noche") return 0;
    const auto f = indiceDeGrupo(filas, a->clave);
    const auto r = indiceDeGrupo(filas, id);
    if (!f || !r) return 0;
    // The dereference holds because destino is empty only when the dragged key is no group, which
    // the check above has just ruled out.
    const int t = *destino(filas, *a);
    if (*f < *r && *r <= t) return -kPaso;
    if (t <= *r && *r < *f) return kPaso;
    return 0;
}

// ---- Bases ----------------------------------------------------------------------------------------

std::vector<ModeloDeReglas::BaseVisible> ModeloDeReglas::bases(Almacen& almacen, const std::string& salida) {
    auto conocidas = almacen.salidasConocidas();
    // Newest first. The last sort of the method only lifts the output in use to the top; as it is
    // stable too, the others keep this order below it.
    std::stable_sort(conocidas.begin(), conocidas.end(),
                     [](const auto& a, const auto& b) { return a.ultimaVez > b.ultimaVez; });
    std::vector<BaseVisible> filas;
    for (const auto& s : conocidas) {
        // An output is listed when it is in use or when the store holds something for it: a curve,
        // a headphone entry or a base. One that was merely seen once stays out.
        const bool listada = s.nombre == salida || almacen.curvasPorAparato().count(s.uid) ||
                             almacen.audifono(s.nombre).has_value() || almacen.basesDeSalida().count(s.uid);
        if (!listada) continue;
        BaseVisible f;
        f.id = s.uid;
        f.uid = s.uid;
        f.nombre = s.nombre;
        // An icon text that can't be read falls back to the speaker.
        f.icono = iconoDesdeCrudo(s.icono).value_or(Icono::spk);
        f.enUso = s.nombre == salida;
        f.base = almacen.base(f.uid, f.nombre);
        filas.push_back(std::move(f));
    }
    for (const auto& a : almacen.audifonos()) {
        // Adds the stored headphones that no row covers yet. The test also sees the models added
        // in this loop, so two entries that match each other give one row.
        if (std::any_of(filas.begin(), filas.end(), [&](const BaseVisible& f) { return Almacen::coincide(a.modelo, f.nombre); }))
            continue;
        BaseVisible f;
        // A model has no uid, so the prefix builds its row id and the base is looked up by the
        // model name alone.
        f.id = Almacen::prefijoDeModelo + a.modelo;
        f.nombre = a.modelo;
        f.icono = Icono::hp;
        f.base = almacen.base(std::nullopt, a.modelo);
        filas.push_back(std::move(f));
    }
    std::stable_sort(filas.begin(), filas.end(), [](const BaseVisible& a, const BaseVisible& b) { return a.enUso && !b.enUso; });
    return filas;
}

// A base is the lowest level: a decision by a call, a rule or the night sets it aside. One set to
// noCambiar doesn't count as winning, since it leaves the profile as it is.
bool ModeloDeReglas::baseManda(const BaseVisible& f, bool hayDecision) {
    return f.enUso && !hayDecision && f.base.activa && f.base.modo != Almacen::BaseDeSalida::Modo::noCambiar;
}

ModeloDeReglas::EtiquetaDeCombo ModeloDeReglas::etiquetaDeBase(const Almacen& almacen, const BaseVisible& f) {
    using Modo = Almacen::BaseDeSalida::Modo;
    // A base in preset mode whose profile can't be found goes on to the last return, and is then
    // labelled as the last one used, with no curve.
    if (f.base.modo == Modo::preset && f.base.perfilId)
        if (auto p = almacen.perfil(*f.base.perfilId)) {
            const auto& presets = almacen.presets();
            // "Su curva" replaces the profile's name when it is a user preset tied to a device
            // that matches this output.
            const bool suya = std::any_of(presets.begin(), presets.end(), [&](const Almacen::Preset& s) {
                return s.id.texto() == p->id() && s.aparato && Almacen::coincide(*s.aparato, f.nombre);
            });
            return {p->ganancias(), suya ? traducirEnReglas("Su curva") : p->nombre()};
        }
    return {std::nullopt,
            f.base.modo == Modo::noCambiar ? traducirEnReglas("No cambiar") : traducirEnReglas("El último que usé")};
}

// ---- Menus -----------------------------------------------------------------------------------------

double ModeloDeReglas::alto(const FilaDeMenu& f) {
    // reglasEstimado adds up these heights to place the menu, so a change in how tall a row is
    // drawn has to be made here too. Application and profile rows share one height.
    switch (f.tipo) {
        case FilaDeMenu::Tipo::modo: return kAltoDeModo;
        case FilaDeMenu::Tipo::divisor: return kAltoDeDivisor;
        case FilaDeMenu::Tipo::app:
        case FilaDeMenu::Tipo::perfil: break;
    }
    return kAltoDePerfil;
}

std::string ModeloDeReglas::detalleDePreset(const Almacen::Preset& p) {
    // The order matters: a measurement is labelled as such even when it also names a source.
    if (p.esMedicion()) return traducirEnReglas("medición · ") + notaCorta(p.aparato).toStdString();
    if (p.fuente) return traducirEnReglas("curva de audífonos · ") + *p.fuente;
    return traducirEnReglas("propio");
}

namespace {

// The presets as profile rows, after a divider; nothing without presets.
void reglasFilasDePresets(const Almacen& almacen, const std::function<bool(const std::string&)>& activa,
                          std::vector<ModeloDeReglas::FilaDeMenu>& filas) {
    using FilaDeMenu = ModeloDeReglas::FilaDeMenu;
    if (almacen.presets().empty()) return;
    filas.push_back(FilaDeMenu{FilaDeMenu::Tipo::divisor, {}, {}, {}, false, false, false, {}, {}});
    for (const auto& p : almacen.presets()) {
        const std::string id = p.id.texto();
        filas.push_back(FilaDeMenu{FilaDeMenu::Tipo::perfil, p.nombre, ModeloDeReglas::detalleDePreset(p), p.ganancias,
                                   activa(id), false, p.esMedicion(), Almacen::BaseDeSalida::Modo::preset, id});
    }
}

// The height the menu would take with room to spare: header, frame and all rows. colocar compares
// it with the free space on the screen.
double reglasEstimado(const std::vector<ModeloDeReglas::FilaDeMenu>& filas) {
    double total = ModeloDeReglas::kCabeza + ModeloDeReglas::kCaja;
    for (const auto& f : filas) total += ModeloDeReglas::alto(f);
    return total;
}

}  // namespace

ModeloDeReglas::Menu ModeloDeReglas::menuDeBase(const Almacen& almacen, const BaseVisible& f) {
    using Modo = Almacen::BaseDeSalida::Modo;
    Menu m;
    m.titulo = traducirEnReglas("Al conectar los ") + notaCorta(f.nombre).toStdString();
    m.detalle = traducirEnReglas("punto de partida");
    m.filas.push_back(FilaDeMenu{FilaDeMenu::Tipo::modo,
                                 traducirEnReglas("El último que usé"),
                                 traducirEnReglas("lo que dejaste puesto con ellos"),
                                 {},
                                 f.base.modo == Modo::ultimo,
                                 false,
                                 false,
                                 Modo::ultimo,
                                 {}});
    m.filas.push_back(FilaDeMenu{FilaDeMenu::Tipo::modo,
                                 traducirEnReglas("No cambiar"),
                                 traducirEnReglas("se queda el preset que haya"),
                                 {},
                                 f.base.modo == Modo::noCambiar,
                                 false,
                                 false,
                                 Modo::noCambiar,
                                 {}});
    m.filas.push_back(FilaDeMenu{FilaDeMenu::Tipo::divisor, {}, {}, {}, false, false, false, {}, {}});
    // The mode is tested along with the id, so a profile id kept under another mode doesn't mark a
    // second row beside the mode's own.
    const auto elegido = [&](const std::string& id) { return f.base.modo == Modo::preset && f.base.perfilId == id; };
    for (const auto& p : Perfil::enElEcualizador())
        m.filas.push_back(FilaDeMenu{FilaDeMenu::Tipo::perfil, p.nombre(), traducirEnReglas("de fábrica"),
                                     p.ganancias(), elegido(p.id()), false, false, Modo::preset, p.id()});
    reglasFilasDePresets(almacen, elegido, m.filas);
    m.estimado = reglasEstimado(m.filas);
    return m;
}

// Takes the ids that Fila::id returns. A group stands for the profile of its first rule, the same
// one vistaDeGrupo shows, so the mark in the menu agrees with the row.
std::string ModeloDeReglas::perfilActual(const Almacen& almacen, const std::string& clave) {
    if (clave == "noche") return reglasIdDeLaNoche(almacen.horarioNoche());
    if (clave == "llamada") return almacen.perfilDeLlamada().id();
    for (const auto& g : almacen.gruposDeReglas())
        if (g.clave == clave) return g.reglas.empty() ? Perfil::musica().id() : g.reglas.front().perfilId;
    return {};
}

ModeloDeReglas::Menu ModeloDeReglas::menuDePerfil(const Almacen& almacen, const std::string& clave) {
    Menu m;
    m.titulo = traducirEnReglas("Usar el perfil");
    if (clave == "noche") {
        m.detalle = traducirEnReglas("de noche");
    } else if (clave == "llamada") {
        m.detalle = traducirEnReglas("en una llamada");
    } else {
        for (const auto& g : almacen.gruposDeReglas())
            if (g.clave == clave && !g.reglas.empty())
                m.detalle = traducirEnReglas("cuando suene ") + reglasNombreDeRegla(g.reglas.front());
    }
    const std::string actual = perfilActual(almacen, clave);
    const auto activa = [&](const std::string& id) { return id == actual; };
    // The flat profile is put in front by hand, so that a rule can also ask for no change in the
    // sound. menuDeBase offers just what enElEcualizador returns, plus the presets.
    std::vector<Perfil> fabrica{Perfil::plano()};
    for (const auto& p : Perfil::enElEcualizador()) fabrica.push_back(p);
    for (const auto& p : fabrica) {
        const bool plano = p.id() == Perfil::plano().id();
        const std::string detalle = plano
                                        ? traducirEnReglas("sin cambios")
                                        : (p.id() == Perfil::voz().id() ? traducirEnReglas("de fábrica · corta graves")
                                                                        : traducirEnReglas("de fábrica"));
        m.filas.push_back(FilaDeMenu{FilaDeMenu::Tipo::perfil, p.nombre(), detalle, p.ganancias(), activa(p.id()), plano,
                                     false, Almacen::BaseDeSalida::Modo::preset, p.id()});
    }
    reglasFilasDePresets(almacen, activa, m.filas);
    m.estimado = reglasEstimado(m.filas);
    return m;
}

ModeloDeReglas::Colocacion ModeloDeReglas::colocar(const QRectF& ancla, const QRectF& pantalla, double estimado,
                                                   MenuFlotante::Lado lado, double ancho) {
    // The panel takes its estimated height if the free space allows it, else the free space
    // itself; only then is the list limited, to what header and frame leave. With 300 free and 400
    // estimated, the panel is 300 high and the list 300 - kCaja - kCabeza. The size has to be
    // settled first, because both the origin and the correction to the screen depend on it.
    const auto aire = MenuFlotante::aire(ancla, pantalla);
    Colocacion c;
    c.debajo = aire.debajo;
    const double alto = std::min(aire.alto, estimado);
    if (aire.alto < estimado) c.altoDeLaLista = aire.alto - kCaja - kCabeza;
    const QSizeF tamano(ancho, alto);
    const QPointF o = MenuFlotante::dentroDeLaPantalla(MenuFlotante::origen(ancla, tamano, aire.debajo, lado), tamano, pantalla);
    c.panel = QRectF(o, tamano);
    return c;
}

QString ModeloDeReglas::hora(std::int64_t h) {
    // 24 bytes hold the longest 64-bit number, 20 characters with its sign, plus ":00" and the
    // closing zero. An hour of 7 gives "07:00".
    char b[24];
    std::snprintf(b, sizeof b, "%02lld:00", static_cast<long long>(h));
    return QString::fromLatin1(b);
}

// ---- The call rule and its block ------------------------------------------------------------------

std::string ModeloDeReglas::detalleDeLlamada(const std::vector<std::string>& apps) {
    if (apps.empty()) return traducirEnReglas("con el micrófono abierto, o Teams y Zoom sonando");
    std::string texto = Almacen::nombreBonito(apps[0]);
    if (apps.size() >= 2) texto += " · " + Almacen::nombreBonito(apps[1]);
    // Five applications read "A · B y 3 más"; with one or two there is no count. translate fills
    // %n before arg puts the names in, so a percent sign within a name isn't taken for the count.
    if (const int otras = static_cast<int>(apps.size()) - 2; otras > 0)
        texto = QCoreApplication::translate("ModeloDeReglas", "%1 y %n más", nullptr, otras)
                    .arg(QString::fromStdString(texto))
                    .toStdString();
    return texto;
}

// Compares with a tolerance because the level is a double. One that fits none of the three steps
// selects the middle one.
int ModeloDeReglas::indiceDeBajada(double nivel) {
    for (int i : {0, 1, 2})
        if (std::abs(nivel - kBajadas.at(static_cast<std::size_t>(i)).valor) <= 0.01) return i;
    return 1;
}

// Values out of range go to the nearest end, -1 to 0 and 7 to 2, so that the result can index
// kVoces.
int ModeloDeReglas::indiceDeVoz(std::int64_t voz) { return static_cast<int>(std::clamp<std::int64_t>(voz, 0, 2)); }

ModeloDeReglas::LecturaDeVoz ModeloDeReglas::lecturaDeVoz(bool enLlamada, std::int64_t voz, double reduccion) {
    // Outside a call, or with the setting at 0 or below, the text is the fixed legend of the
    // setting and the flag is false, as there is nothing live to read.
    if (!enLlamada || voz <= 0)
        return {traducirEnReglas(kVoces.at(static_cast<std::size_t>(indiceDeVoz(voz))).leyenda), false};
    // A reduction of up to 0.3 dB still reads as listening. 4.6 is rounded and reads "bajando 5 dB
    // de picos".
    if (reduccion > 0.3)
        return {
            traducirEnReglas("bajando ") + std::to_string(std::llround(reduccion)) + traducirEnReglas(" dB de picos"),
            true};
    return {traducirEnReglas("escuchando"), true};
}

std::string ModeloDeReglas::leyendaDeSalidaDeReunion(const std::string& perfil, bool haySalida) {
    return perfil + (haySalida ? traducirEnReglas(" se pone solo ahí") : traducirEnReglas(" se pone en su salida"));
}

// The 3 s are written into the text, so a ramp of another length needs a new text here.
std::string ModeloDeReglas::leyendaAlColgar(bool subir) {
    return subir ? traducirEnReglas("sube en 3 s hasta donde estaba") : traducirEnReglas("vuelve de golpe");
}

std::optional<ZunarFacade::SalidaVisible> ModeloDeReglas::salidaDeReunion(
    const std::vector<ZunarFacade::SalidaVisible>& elegibles, const std::optional<std::string>& uid) {
    // An output that is chosen but not among the eligible ones gives the same empty result as no
    // choice, so callers can't tell the two apart.
    if (!uid) return std::nullopt;
    auto it = std::find_if(elegibles.begin(), elegibles.end(), [&](const auto& s) { return s.uid == *uid; });
    if (it == elegibles.end()) return std::nullopt;
    return *it;
}

ModeloDeReglas::Menu ModeloDeReglas::menuDeReuniones(const Almacen& almacen) {
    // The ticked keys make the first block and the offered ones the second. Candidates come from
    // the applications with a stored volume and then from the unticked built-ins; casa drops those
    // that a ticked key already covers.
    const auto marcadas = almacen.appsDeReunion();
    std::vector<std::string> ofrecidas;
    const auto ofrecer = [&](const std::string& clave) {
        // An "exec:" key names a process, not an application to tick.
        if (clave.empty() || clave.rfind("exec:", 0) == 0 || ReglasDeCambio::casa(clave, marcadas)) return;
        // Ignores case, so "Abc.exe" after "abc.exe" adds no second row and the first spelling
        // stays.
        const auto igual = [&clave](const std::string& o) {
            return QString::fromStdString(o).compare(QString::fromStdString(clave), Qt::CaseInsensitive) == 0;
        };
        if (std::none_of(ofrecidas.begin(), ofrecidas.end(), igual)) ofrecidas.push_back(clave);
    };
    for (const auto& app : almacen.volumenPorApp()) ofrecer(app.clave);
    // A built-in the user unticked is offered again even if it never played: else it could not
    // be ticked back from here.
    for (const auto& quitada : almacen.reunionesQuitadas()) ofrecer(quitada);

    Menu m;
    m.titulo = traducirEnReglas("Cuentan como reunión");
    m.detalle = traducirEnReglas("cuando hacen ruido");
    const auto fila = [](const std::string& clave, bool cuenta) {
        FilaDeMenu f;
        f.tipo = FilaDeMenu::Tipo::app;
        f.titulo = Almacen::nombreBonito(clave);
        f.detalle = clave;
        f.activa = cuenta;
        // In an application row this field carries the application's key instead of a profile id.
        f.perfilId = clave;
        return f;
    };
    for (const auto& c : marcadas) m.filas.push_back(fila(c, true));
    if (!ofrecidas.empty()) m.filas.push_back(FilaDeMenu{FilaDeMenu::Tipo::divisor, {}, {}, {}, false, false, false, {}, {}});
    for (const auto& c : ofrecidas) m.filas.push_back(fila(c, false));
    m.estimado = reglasEstimado(m.filas);
    return m;
}

// ---- The live trace rail ---------------------------------------------------------------------------

namespace {

// The first group naming the application (active or not), and its position.
std::optional<std::pair<Almacen::GrupoDeReglas, int>> reglasGrupoDe(const std::vector<Almacen::GrupoDeReglas>& grupos,
                                                                    const std::string& paquete) {
    for (std::size_t i = 0; i < grupos.size(); ++i)
        for (const auto& r : grupos[i].reglas)
            if (reglasMismaApp(r.paquete, paquete)) return std::make_pair(grupos[i], static_cast<int>(i));
    return std::nullopt;
}

std::string reglasMinusculas(const std::string& texto) { return QString::fromStdString(texto).toLower().toStdString(); }

}  // namespace

std::vector<ModeloDeReglas::Traza> ModeloDeReglas::trazas(Almacen& almacen, const Vivo& vivo, const Controlador& ctl) {
    // The winner is worked out once, and each row below is checked against it. Rows go in a fixed
    // order: the output, the playing applications, the night while it applies, and the call.
    const auto d = decision(almacen, vivo);
    const auto queManda = grupoQueManda(almacen, vivo, d);
    const auto grupos = almacen.gruposDeReglas();
    const std::string nombreBase = ctl.perfilBase ? ctl.perfilBase->nombre() : "";
    std::vector<Traza> filas;

    // The output's base.
    const auto base = almacen.base(vivo.hayCoordinador ? vivo.uidEnUso : std::nullopt, ctl.salida);
    Traza t;
    t.id = "salida";
    t.salida = true;
    t.titulo = ctl.salida;
    using Modo = Almacen::BaseDeSalida::Modo;
    // An inactive base is reported before its mode, which has no effect then. The controller may
    // have no base profile; the text then names the mode alone.
    if (!base.activa)
        t.detalle = traducirEnReglas("base apagada");
    else if (base.modo == Modo::noCambiar)
        t.detalle = traducirEnReglas("no cambia");
    else if (base.modo == Modo::preset)
        t.detalle = ctl.perfilBase ? traducirEnReglas("base: ") + nombreBase : traducirEnReglas("base");
    else
        t.detalle = ctl.perfilBase ? traducirEnReglas("el último que usé: ") + nombreBase
                                   : traducirEnReglas("el último que usé");
    t.etiqueta = ctl.perfilBase ? nombreBase : ctl.perfil.nombre();
    // The base wins only when no call, rule or night has decided.
    t.gano = !d;
    filas.push_back(t);

    // One row per playing application.
    const bool enLlamada = vivo.hayCoordinador && vivo.enLlamada.has_value();
    const auto nivel = static_cast<long long>(almacen.bajarEnLlamadaA() * 100);
    std::vector<std::string> vistas;
    for (const auto& s : vivo.hayCoordinador ? vivo.sonando : std::vector<Sonando>{}) {
        // One row per application: keys are lowercased so that two sounds differing only in case
        // share a row, and the first one gives its name and pid. An entry without a package is
        // told apart by its name.
        const std::string clave = s.paquete.empty() ? s.nombre : reglasMinusculas(s.paquete);
        if (std::find(vistas.begin(), vistas.end(), clave) != vistas.end()) continue;
        vistas.push_back(clave);
        const auto grupo = reglasGrupoDe(grupos, s.paquete);
        Traza a;
        a.id = "app:" + clave;
        a.paquete = s.paquete;
        a.pid = s.pid;
        a.titulo = s.nombre;
        // The name is compared too, because several applications of the winning group may be
        // playing and only the one that decided is marked. During a call queManda is empty, so no
        // application wins.
        a.gano = grupo && queManda == grupo->first.clave && d && d->app == s.nombre;
        // Goes from the strongest cause to the weakest. A call lowers what plays, so it hides the
        // rule. Then come no rule, the winning rule, an active rule that loses, and a group that
        // is off. The group at position 0 reads as rule 2.
        if (enLlamada)
            a.detalle = traducirEnReglas("suena · baja al ") + std::to_string(nivel) + " %";
        else if (!grupo)
            a.detalle = traducirEnReglas("suena · sin regla");
        else if (a.gano)
            a.detalle = traducirEnReglas("suena · regla ") + std::to_string(grupo->second + 2);
        else if (std::any_of(grupo->first.reglas.begin(), grupo->first.reglas.end(), [](const auto& r) { return r.activa; }))
            a.detalle = traducirEnReglas("suena · no manda");
        else
            a.detalle = traducirEnReglas("suena · regla apagada");
        // Shows the profile the application's group would set, even if it doesn't win; without a
        // group, the profile in use.
        a.etiqueta = grupo ? nombreDePerfil(almacen, grupo->first.reglas.empty() ? Perfil::musica().id()
                                                                                : grupo->first.reglas.front().perfilId)
                           : ctl.perfil.nombre();
        filas.push_back(a);
    }

    // The night, while its hours apply.
    const auto noche = almacen.horarioNoche();
    if (Almacen::aplica(noche, vivo.ahora)) {
        Traza n;
        n.id = "noche";
        n.luna = true;
        n.titulo = traducirEnReglas("Es de noche");
        // With three groups the night is rule 3 + 2 = 5.
        n.gano = d && !d->app;
        n.detalle =
            n.gano ? traducirEnReglas("regla ") + std::to_string(grupos.size() + 2) : traducirEnReglas("no manda");
        n.etiqueta = nombreDePerfil(almacen, noche.perfilId.value_or(Perfil::noche().id()));
        filas.push_back(n);
    }

    // The call, always last.
    Traza l;
    l.id = "llamada";
    if (enLlamada) {
        l.paquete = vivo.paqueteEnLlamada;
        l.pid = vivo.pidEnLlamada;
        l.titulo = *vivo.enLlamada;
        l.detalle = traducirEnReglas("en llamada · regla 1");
        l.etiqueta = almacen.perfilDeLlamada().nombre();
        // The caller went into decidir as well, so there is a decision whenever this branch runs.
        l.gano = d.has_value();
    } else {
        l.microfono = true;
        l.titulo = traducirEnReglas("Nadie en llamada");
        l.detalle =
            traducirEnReglas("si entra una, ") + almacen.perfilDeLlamada().nombre() + traducirEnReglas(" encima");
        l.etiqueta = "—";
    }
    filas.push_back(l);
    return filas;
}

// ---- The what-if simulator -------------------------------------------------------------------------

std::optional<ModeloDeReglas::BaseVisible> ModeloDeReglas::audifonoDelCaso(const Almacen& almacen,
                                                                           const std::vector<BaseVisible>& bases) {
    // Takes the first match, and bases puts the output in use on top and then the most recent, so
    // headphones in use are preferred. Both the icon and a stored headphone entry are required.
    for (const auto& b : bases)
        if (b.icono == Icono::hp && almacen.audifono(b.nombre)) return b;
    return std::nullopt;
}

std::vector<ModeloDeReglas::Condicion> ModeloDeReglas::condiciones(const Almacen& almacen, const Vivo& vivo,
                                                                   const std::optional<BaseVisible>& audifono,
                                                                   const std::vector<std::string>& appsDeLlamada) {
    using Clase = Condicion::Clase;
    // The ids given here are the keys encendida looks up in the simulated case, so they must stay
    // the same from one call to the next for a switch to keep its position.
    std::vector<Condicion> r;
    if (audifono)
        r.push_back({"salida", notaCorta(audifono->nombre).toStdString() + traducirEnReglas(" conectados"),
                     std::nullopt, audifono->nombre, Clase::salida});

    // Names the real caller if there is one, else the first installed call application, else
    // "Alguien", so the condition can be tried without a call.
    std::string llamante = traducirEnReglas("Alguien");
    if (vivo.hayCoordinador && vivo.enLlamada)
        llamante = *vivo.enLlamada;
    else if (!appsDeLlamada.empty())
        llamante = Almacen::nombreBonito(appsDeLlamada.front());
    r.push_back({"llamada", llamante + traducirEnReglas(" en llamada"), std::nullopt, llamante, Clase::llamada});

    // Playing applications some rule names, one per application; else the first rules of the
    // first two groups.
    std::vector<std::pair<std::string, std::string>> candidatas;
    const auto reglas = almacen.reglas();
    for (const auto& s : vivo.hayCoordinador ? vivo.sonando : std::vector<Sonando>{}) {
        // An application without a rule would change nothing in the simulation, so it isn't
        // offered. The second test merges entries that are one application under different names.
        const bool nombrada = std::any_of(reglas.begin(), reglas.end(),
                                          [&](const auto& g) { return reglasMismaApp(g.paquete, s.paquete); });
        const bool vista = std::any_of(candidatas.begin(), candidatas.end(),
                                       [&](const auto& c) { return reglasMismaApp(c.first, s.paquete); });
        if (nombrada && !vista) candidatas.emplace_back(s.paquete, s.nombre);
    }
    if (candidatas.empty()) {
        const auto grupos = almacen.gruposDeReglas();
        for (std::size_t i = 0; i < std::min<std::size_t>(2, grupos.size()); ++i) {
            if (grupos[i].reglas.empty()) continue;
            const auto& regla = grupos[i].reglas.front();
            candidatas.emplace_back(regla.paquete, regla.deFabrica ? Almacen::nombreBonito(regla.paquete) : regla.nombreVisible);
        }
    }
    // Playing applications can exceed three; the first ones in the playing list stay.
    if (candidatas.size() > 3) candidatas.resize(3);
    for (const auto& [paquete, nombre] : candidatas)
        r.push_back({"app:" + paquete, traducirEnReglas("Suena ") + nombre, paquete, nombre, Clase::app});

    r.push_back({"noche", traducirEnReglas("Es de noche"), std::nullopt, "", Clase::noche});
    return r;
}

bool ModeloDeReglas::encendida(const Condicion& c, const Caso& caso, const Almacen& almacen, const Vivo& vivo,
                               const std::string& salida) {
    // A switch the user has set goes before the live state; a condition without one shows what is
    // true now. An empty case therefore reproduces the present.
    if (auto it = caso.find(c.id); it != caso.end()) return it->second;
    switch (c.clase) {
        case Condicion::Clase::salida: return Almacen::coincide(c.nombre, salida);
        case Condicion::Clase::llamada: return vivo.hayCoordinador && vivo.enLlamada.has_value();
        case Condicion::Clase::app:
            return vivo.hayCoordinador && std::any_of(vivo.sonando.begin(), vivo.sonando.end(), [&](const Sonando& s) {
                       return reglasMismaApp(s.paquete, c.paquete.value_or(""));
                   });
        case Condicion::Clase::noche: return Almacen::aplica(almacen.horarioNoche(), vivo.ahora);
    }
    return false;
}

ModeloDeReglas::Veredicto ModeloDeReglas::veredicto(Almacen& almacen, const std::vector<Condicion>& condiciones,
                                                    const Caso& caso, const Vivo& vivo, const Controlador& ctl,
                                                    const std::vector<BaseVisible>& bases) {
    using Clase = Condicion::Clase;
    // Turns the conditions that are on into the arguments decidir takes. The simulated sounds
    // carry just a package and a name, which is all that decidir reads from them.
    const auto encendidaAqui = [&](const Condicion& c) { return encendida(c, caso, almacen, vivo, ctl.salida); };
    const auto primera = [&](Clase clase) -> const Condicion* {
        auto it = std::find_if(condiciones.begin(), condiciones.end(), [clase](const Condicion& c) { return c.clase == clase; });
        return it == condiciones.end() ? nullptr : &*it;
    };

    std::optional<std::string> llamante;
    std::vector<Sonando> apps;
    for (const auto& c : condiciones) {
        if (!encendidaAqui(c)) continue;
        if (c.clase == Clase::llamada && !llamante) llamante = c.nombre;
        if (c.clase == Clase::app) apps.push_back({c.paquete.value_or(""), c.nombre});
    }
    const Condicion* cNoche = primera(Clase::noche);
    const bool noche = cNoche != nullptr && encendidaAqui(*cNoche);

    Veredicto v;
    v.decision = decidir(almacen, llamante, apps, noche);

    v.base = ctl.perfilBase;
    // Without a headphone condition the controller's base stands. With the condition on, the base
    // is read for those headphones even if another output is in use.
    if (const Condicion* cSalida = primera(Clase::salida)) {
        if (encendidaAqui(*cSalida)) {
            if (const auto audifono = audifonoDelCaso(almacen, bases)) v.base = almacen.perfilDeBase(audifono->uid, audifono->nombre);
        } else {
            auto enUso = std::find_if(bases.begin(), bases.end(), [](const BaseVisible& b) { return b.enUso; });
            if (enUso != bases.end()) v.base = almacen.perfilDeBase(enUso->uid, enUso->nombre);
        }
    }
    // A decision goes before the base, and the base before the profile in use, which remains when
    // nothing else applies.
    v.perfil = v.decision ? v.decision->perfil : v.base.value_or(ctl.perfil);

    if (!v.decision) {
        v.texto = v.base ? traducirEnReglas("la base de la salida: nada manda encima")
                         : traducirEnReglas("nada aplica: se queda el perfil de ahora");
        return v;
    }
    const std::string encima = v.base ? traducirEnReglas(" encima de la base ") + v.base->nombre() : "";
    // The call has to be handled before the application search: its decision also carries a name,
    // the caller's, which could be mistaken for a playing application.
    if (llamante) {
        v.texto = traducirEnReglas("regla 1") + encima + traducirEnReglas("; al colgar, ") +
                  (v.base ? traducirEnReglas("vuelve a ") + v.base->nombre() : traducirEnReglas("vuelve"));
        return v;
    }
    const auto grupos = almacen.gruposDeReglas();
    if (v.decision->app) {
        // Finds the group behind the decision to give its number: position 1 is rule 3. The name
        // is compared as well, because an earlier group may match another application that is also
        // on but didn't decide.
        for (std::size_t i = 0; i < grupos.size(); ++i)
            for (const auto& paquete : grupos[i].paquetes())
                for (const auto& a : apps)
                    if (reglasMismaApp(a.paquete, paquete) && a.nombre == *v.decision->app) {
                        v.texto = traducirEnReglas("regla ") + std::to_string(i + 2) + traducirEnReglas(": suena ") +
                                  *v.decision->app + encima + (noche ? traducirEnReglas("; la noche no le gana") : "");
                        return v;
                    }
    }
    // The night's decision has no application, so it ends here; with two groups it reads as rule
    // 4.
    v.texto = traducirEnReglas("regla ") + std::to_string(grupos.size() + 2) +
              traducirEnReglas(": es de noche y nada más suena");
    return v;
}

}  // namespace zunar
