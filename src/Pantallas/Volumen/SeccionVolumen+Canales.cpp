// The volume tab's channel list and its meters: built afresh from the store, the coordinator's
// process lists and the engines on every read.
#include "Pantallas/Volumen/SeccionVolumen.h"

#include "Negocio/RutasDeSalida.h"
#include "Negocio/Sistema/Sistema.h"
#include "Nucleo/MotorDeAudio.h"
#include "Plataforma/AplicacionesInstaladas.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace zunar {

namespace {

bool volumenEmpiezaCon(const std::string& texto, const std::string& prefijo) { return texto.rfind(prefijo, 0) == 0; }

}  // namespace

bool SeccionVolumen::esClaveDeSistema(const std::string& clave,
                                      const std::function<bool(const std::string&)>& hayEntrada) {
    if (volumenEmpiezaCon(clave, "exec:")) return true;
    // A key without a dot is an application's binary name here ("firefox", "mpv"): its own strip.
    // Vendor system components only count as applications when an entry installs them as such.
    if (volumenEmpiezaCon(clave, "com.apple.")) return !hayEntrada || !hayEntrada(clave);
    return false;
}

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

std::vector<SeccionVolumen::Canal> SeccionVolumen::canales(const Instantanea& foto) {
    std::set<std::string> enMarcha;
    for (const auto& p : foto.todos) enMarcha.insert(p.clave());

    std::vector<Canal> lista;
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
    std::stable_sort(lista.begin(), lista.end(), [](const Canal& a, const Canal& b) {
        const bool sa = a.estado != Estado::callada;
        const bool sb = b.estado != Estado::callada;
        if (sa != sb) return sa;
        return a.ultimaVez.segundos > b.ultimaVez.segundos;
    });
    return lista;
}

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

bool SeccionVolumen::hayEntrada(const std::string& identificador) const {
    const auto ahora = std::chrono::steady_clock::now();
    auto& vista = entradasVistas_[identificador];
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
    return canales(foto);
}

std::string SeccionVolumen::salidaDe(const Canal& canal) const {
    return facade_.grupo(canal.claves.empty() ? canal.id : canal.claves.front());
}

// ---- Meters ---------------------------------------------------------------------------------------

double SeccionVolumen::posicion(double pico) {
    const double d = pico > 0 ? 20.0 * std::log10(pico) + 48.0 : -72.0;
    if (!std::isfinite(d)) return 0.0;
    return std::clamp(d / 48.0, 0.0, 1.0);
}

double SeccionVolumen::balistica(double guardada, double nueva) { return nueva > guardada ? nueva : guardada * 0.9; }

void SeccionVolumen::latir() {
    Sistema* sistema = facade_.sistema();
    if (sistema == nullptr || !facade_.motorAndando()) return;
    MotorDeAudio& motor = sistema->motor();
    const auto& motores = sistema->rutas().motores();

    picoDeSalida_ = balistica(picoDeSalida_, posicion(motor.picoSalida()));

    std::map<std::string, double> nuevos;
    for (const auto& canal : canales()) {
        std::optional<double> pico;
        for (const auto& p : sistema->procesos().todos()) {
            if (std::find(canal.claves.begin(), canal.claves.end(), p.clave()) == canal.claves.end()) continue;
            auto propio = motor.nivelPropio(p.id);
            for (auto it = motores.begin(); !propio && it != motores.end(); ++it) propio = it->second->nivelPropio(p.id);
            if (propio) pico = std::max(pico.value_or(0.0), static_cast<double>(*propio));
        }
        if (!pico) pico = canal.estado != Estado::callada ? static_cast<double>(motor.picoEntrada()) : 0.0;
        const auto previo = niveles_.find(canal.id);
        nuevos[canal.id] = balistica(previo == niveles_.end() ? 0.0 : previo->second, posicion(*pico));
    }
    niveles_ = std::move(nuevos);

    std::map<std::string, double> rutas;
    for (const auto& g : facade_.gruposDeSalida()) {
        if (g.esLaMac) continue;
        const auto m = motores.find(g.uid);
        const double p = m == motores.end() ? 0.0 : static_cast<double>(m->second->picoSalida());
        const auto previo = picosDeRutas_.find(g.uid);
        rutas[g.uid] = balistica(previo == picosDeRutas_.end() ? 0.0 : previo->second, posicion(p));
    }
    picosDeRutas_ = std::move(rutas);
    update();
}

}  // namespace zunar
