// The volume tab's channel list and its meters: built afresh from the store, the coordinator's
// process lists and the engines on every read.
#include "Pantallas/Volumen/SeccionVolumen.h"

#include "Negocio/RutasDeSalida.h"
#include "Negocio/Sistema/Sistema.h"
#include "Nucleo/MotorDeAudio.h"
#include "Pantallas/Volumen/CajaDeGrupo.h"
#include "Pantallas/Volumen/Fader.h"
#include "Pantallas/Volumen/TiraDeCanal.h"
#include "Plataforma/AplicacionesInstaladas.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <cmath>
#include <set>

namespace zunar {

namespace {

// rfind with position 0 only tries the match at the start, so a long key is never scanned. An
// empty prefix matches every text.
bool volumenEmpiezaCon(const std::string& texto, const std::string& prefijo) { return texto.rfind(prefijo, 0) == 0; }

}  // namespace

// Decides whether a stored entry folds into the shared "sistema" channel instead of getting its
// own strip. An "exec:" key always folds. A "com.apple." key folds unless hayEntrada finds it
// installed, and also when no hayEntrada was given. "firefox" matches neither prefix and keeps its
// strip.
bool SeccionVolumen::esClaveDeSistema(const std::string& clave,
                                      const std::function<bool(const std::string&)>& hayEntrada) {
    if (volumenEmpiezaCon(clave, "exec:")) return true;
    // A key without a dot is an application's binary name here ("firefox", "mpv"): its own strip.
    // Vendor system components only count as applications when an entry installs them as such.
    if (volumenEmpiezaCon(clave, "com.apple.")) return !hayEntrada || !hayEntrada(clave);
    return false;
}

// Reduces the states of several keys to one, where enLlamada beats sonando and sonando beats
// callada. A call ends the loop at once, while playing is only remembered because a later key may
// be in a call. An empty list or a missing function gives callada.
SeccionVolumen::Estado SeccionVolumen::estadoDe(const std::vector<std::string>& claves,
                                                const std::function<Estado(const std::string&)>& estado) {
    bool sonando = false;
    for (const auto& clave : claves) {
        const Estado e = estado ? estado(clave) : Estado::callada;
        if (e == Estado::enLlamada) return Estado::enLlamada;
        sonando = sonando || e == Estado::sonando;
    }
    return sonando ? Estado::sonando : Estado::callada;
}

// Works only from the snapshot, so the same foto gives the same list. Application entries become
// one channel each, and system entries are gathered first and merged after the loop.
std::vector<SeccionVolumen::Canal> SeccionVolumen::canales(const Instantanea& foto) {
    std::set<std::string> enMarcha;
    for (const auto& p : foto.todos) enMarcha.insert(p.clave());

    std::vector<Canal> lista;
    // These pointers look into foto.entradas, which stays unchanged for the whole call.
    std::vector<const Almacen::VolumenDeApp*> deSistema;
    for (const auto& v : foto.entradas) {
        if (esClaveDeSistema(v.clave, foto.hayEntrada)) {
            deSistema.push_back(&v);
            continue;
        }
        if (!enMarcha.contains(v.clave)) continue;
        Canal c;
        c.id = v.clave;
        c.claves = {v.clave};
        c.nombre = v.nombre;
        c.paquete = v.clave;
        for (const auto& p : foto.procesos)
            if (p.clave() == v.clave) {
                c.pid = p.pid;
                break;
            }
        c.nivel = v.nivel;
        c.silenciada = v.silenciada;
        c.ultimaVez = v.ultimaVez;
        c.estado = estadoDe(c.claves, foto.estado);
        lista.push_back(std::move(c));
    }
    if (!deSistema.empty()) {
        Canal c;
        c.id = "sistema";
        c.nombre = traducir("Sistema").toStdString();
        c.sistema = true;
        // The merged channel takes the lowest level, the latest time, and is muted only if every
        // entry is. Entries at 0.8 muted and 0.4 unmuted give 0.4, unmuted. That is why silenciada
        // starts as true: it is the neutral value for the && below.
        c.nivel = deSistema.front()->nivel;
        c.silenciada = true;
        c.ultimaVez = deSistema.front()->ultimaVez;
        for (const auto* v : deSistema) {
            c.claves.push_back(v->clave);
            c.nivel = std::min(c.nivel, v->nivel);
            c.silenciada = c.silenciada && v->silenciada;
            if (v->ultimaVez.segundos > c.ultimaVez.segundos) c.ultimaVez = v->ultimaVez;
        }
        c.estado = estadoDe(c.claves, foto.estado);
        lista.push_back(std::move(c));
    }
    // Channels that play or are in a call share the first rank, then the most recent goes first.
    // Ties keep the order of foto.entradas, with "sistema" last because it was appended last.
    std::stable_sort(lista.begin(), lista.end(), [](const Canal& a, const Canal& b) {
        const bool sa = a.estado != Estado::callada;
        const bool sb = b.estado != Estado::callada;
        if (sa != sb) return sa;
        return a.ultimaVez.segundos > b.ultimaVez.segundos;
    });
    return lista;
}

// Sample channels that canales() returns when there is no Sistema. They skip the sort, so they are
// written here in the order it would give: active ones first, then by growing hace.
std::vector<SeccionVolumen::Canal> SeccionVolumen::deDiseno(Fecha ahora) {
    const auto muestra = [&](const char* id, std::string nombre, double nivel, bool silenciada, Estado estado,
                             double hace, bool sistema) {
        Canal c;
        c.id = id;
        c.claves = {id};
        c.nombre = std::move(nombre);
        c.paquete = sistema ? std::string() : std::string(id);
        c.sistema = sistema;
        c.nivel = nivel;
        c.silenciada = silenciada;
        c.estado = estado;
        c.ultimaVez = ahora.mas(-hace);
        return c;
    };
    return {muestra("com.microsoft.teams2", "Microsoft Teams", 1.0, false, Estado::enLlamada, 0, false),
            muestra("com.spotify.client", "Spotify", 0.4, false, Estado::sonando, 0, false),
            muestra("org.mozilla.firefox", "Firefox", 0.7, false, Estado::sonando, 0, false),
            muestra("net.whatsapp.WhatsApp", "WhatsApp", 0.8, false, Estado::callada, 7200, false),
            muestra("com.apple.Music", traducir("Música").toStdString(), 0.55, true, Estado::callada, 93600, false),
            muestra("sistema", traducir("Sistema").toStdString(), 0.4, false, Estado::callada, 108000, true)};
}

// Keeps each answer, yes or no, for five seconds, because canales() asks again on every read. An
// application installed meanwhile can therefore take that long to get its own strip.
bool SeccionVolumen::hayEntrada(const std::string& identificador) const {
    const auto ahora = std::chrono::steady_clock::now();
    auto& vista = entradasVistas_[identificador];
    // operator[] creates an unknown key with a zero time point, which marks it as not looked up
    // yet.
    if (vista.cuando.time_since_epoch().count() == 0 || ahora - vista.cuando > std::chrono::seconds(5)) {
        vista.hay = AplicacionesInstaladas::nombreDe(identificador).has_value();
        vista.cuando = ahora;
    }
    return vista.hay;
}

std::vector<SeccionVolumen::Canal> SeccionVolumen::canales() const {
    Sistema* sistema = facade_.sistema();
    if (sistema == nullptr) return deDiseno(Fecha::ahora());
    Instantanea foto;
    foto.entradas = facade_.almacen().volumenPorApp();
    foto.procesos = sistema->procesos().procesos();
    foto.todos = sistema->procesos().todos();
    foto.hayEntrada = [this](const std::string& id) { return hayEntrada(id); };
    foto.estado = [this](const std::string& app) { return facade_.estado(app); };
    auto lista = canales(foto);
    // The old order has to be applied before ordenVisto_ is overwritten. Since the result is what
    // gets stored, a held order carries over from one read to the next.
    if (ordenQuieto()) conservarOrden(lista, ordenVisto_);
    ordenVisto_.clear();
    for (const auto& c : lista) ordenVisto_.push_back(c.id);
    return lista;
}

// Sorts by each id's place in antes. An unknown id gets antes.size() as its place, so new channels
// go to the end in their own order: with antes {a, b}, the list {c, b, a} becomes {a, b, c}.
void SeccionVolumen::conservarOrden(std::vector<Canal>& lista, const std::vector<std::string>& antes) {
    const auto lugar = [&](const Canal& c) {
        return static_cast<std::size_t>(std::find(antes.begin(), antes.end(), c.id) - antes.begin());
    };
    std::stable_sort(lista.begin(), lista.end(), [&](const Canal& a, const Canal& b) { return lugar(a) < lugar(b); });
}

// Holds the order while the focus is inside the row or the pointer is over the mixer, so strips do
// not change places under the user's hand.
bool SeccionVolumen::ordenQuieto() const {
    if (mezcladora_ == nullptr || !mezcladora_->isVisible()) return false;
    if (fila_ != nullptr && fila_->isAncestorOf(QApplication::focusWidget())) return true;
    return mezcladora_->rect().contains(mezcladora_->mapFromGlobal(QCursor::pos()));
}

// The first key speaks for the whole channel, so "sistema" appears in the group of its first
// entry.
std::string SeccionVolumen::salidaDe(const Canal& canal) const {
    return facade_.grupo(canal.claves.empty() ? canal.id : canal.claves.front());
}

// ---- Meters ---------------------------------------------------------------------------------------

double SeccionVolumen::posicion(double pico) {
    // Maps a peak to a 48 dB scale: 1.0 gives 1, and 0.1 is -20 dB, so 28 / 48 or about 0.58.
    // Zero, negative and NaN peaks take the -72 branch and clamp to 0. An infinite peak also gives
    // 0.
    const double d = pico > 0 ? 20.0 * std::log10(pico) + 48.0 : -72.0;
    if (!std::isfinite(d)) return 0.0;
    return std::clamp(d / 48.0, 0.0, 1.0);
}

// Rises at once and otherwise loses a tenth per call, so silence after 1.0 reads 0.9, then 0.81.
// The speed of the fall depends on how often latir() runs.
double SeccionVolumen::balistica(double guardada, double nueva) { return nueva > guardada ? nueva : guardada * 0.9; }

// One tick of the meters: it only updates the stored positions, which mostrarMedidores() then
// paints. With the engine stopped they keep their last values.
void SeccionVolumen::latir() {
    Sistema* sistema = facade_.sistema();
    if (sistema == nullptr || !facade_.motorAndando()) return;
    MotorDeAudio& motor = sistema->motor();
    const auto& motores = sistema->rutas().motores();

    picoDeSalida_ = balistica(picoDeSalida_, posicion(motor.picoSalida()));
    for (const auto& m : medidores_) {
        // An empty optional means no engine knows these objects, which differs from a measured
        // peak of zero. The main engine is asked first, then the route engines until one answers,
        // and the loudest object wins.
        std::optional<double> pico;
        for (const auto objeto : m.objetos) {
            auto propio = motor.nivelPropio(objeto);
            for (auto it = motores.begin(); !propio && it != motores.end(); ++it)
                propio = it->second->nivelPropio(objeto);
            if (propio) pico = std::max(pico.value_or(0.0), static_cast<double>(*propio));
        }
        // Without a reading of its own, a channel that is not silent borrows the main engine's
        // input peak.
        if (!pico) pico = m.callada ? 0.0 : static_cast<double>(motor.picoEntrada());
        double& nivel = niveles_[m.id];
        nivel = balistica(nivel, posicion(*pico));
    }
    for (const auto& r : medidoresDeRutas_) {
        const auto it = motores.find(r.uid);
        // A route whose engine is gone reads as zero, so its meter falls instead of freezing.
        const double p = it == motores.end() ? 0.0 : static_cast<double>(it->second->picoSalida());
        double& pico = picosDeRutas_[r.uid];
        pico = balistica(pico, posicion(p));
    }
}

// Pairs channels and routes with their widgets, found by object name, so the row must already hold
// its boxes when this runs. A widget that is not found stays null and mostrarMedidores() skips it.
void SeccionVolumen::leerMedidores(const std::vector<Canal>& lista) {
    medidores_.clear();
    medidoresDeRutas_.clear();
    Sistema* sistema = facade_.sistema();
    if (sistema == nullptr) return;
    // A process list that changes changes the channels, their states and their objects.
    if (procesosVigilados_ != &sistema->procesos()) {
        // Connects only when the watched object changes. Connecting on every call would pile up
        // connections and run refrescar() several times per change.
        disconnect(conexionDeProcesos_);
        procesosVigilados_ = &sistema->procesos();
        conexionDeProcesos_ =
            connect(procesosVigilados_, &ProcesosDeAudio::listasCambiadas, this, [this] { refrescar(); });
    }
    std::set<std::string> ids;
    for (const auto& canal : lista) {
        Medidor m;
        m.id = canal.id;
        m.callada = canal.estado == Estado::callada;
        for (const auto& p : sistema->procesos().todos())
            if (std::find(canal.claves.begin(), canal.claves.end(), p.clave()) != canal.claves.end())
                m.objetos.push_back(p.id);
        if (auto* w = tira(canal.id)) m.tira = dynamic_cast<TiraDeCanal*>(w);
        ids.insert(canal.id);
        medidores_.push_back(std::move(m));
    }
    // Levels of channels that left are dropped, so one that comes back starts from zero.
    std::erase_if(niveles_, [&](const auto& par) { return !ids.contains(par.first); });
    std::set<std::string> uids;
    for (const auto& g : facade_.gruposDeSalida()) {
        if (g.esLaMac) continue;
        MedidorDeRuta r;
        r.uid = g.uid;
        if (auto* c = dynamic_cast<CajaDeGrupo*>(caja(g.uid)))
            r.tira = dynamic_cast<MaestroDeRuta*>(c->maestroDeRuta());
        uids.insert(g.uid);
        medidoresDeRutas_.push_back(std::move(r));
    }
    std::erase_if(picosDeRutas_, [&](const auto& par) { return !uids.contains(par.first); });
}

// Everything is painted between abrir() and cerrar(), so the loops skip with continue and nothing
// returns early.
void SeccionVolumen::mostrarMedidores() {
    puestaDeMedidores_.abrir();
    const bool andando = facade_.motorAndando();
    if (faderMaestro_ != nullptr) faderMaestro_->fijarMedidor(andando ? std::optional(picoDeSalida_) : std::nullopt);
    // The loudness readings move slower than the meters: read a few times a second.
    const bool leer = ++ticsSinLectura_ >= 8;
    // Counting from zero, seven calls pass leer as false and the eighth as true.
    if (leer) ticsSinLectura_ = 0;
    for (const auto& m : medidores_) {
        if (m.tira == nullptr) continue;
        const auto it = niveles_.find(m.id);
        m.tira->fijarMedidor(it == niveles_.end() ? std::nullopt : std::optional(it->second), leer);
    }
    for (const auto& r : medidoresDeRutas_) {
        if (r.tira == nullptr) continue;
        const auto it = picosDeRutas_.find(r.uid);
        if (it != picosDeRutas_.end()) r.tira->fijarMedidor(it->second);
    }
    puestaDeMedidores_.cerrar();
}

}  // namespace zunar
