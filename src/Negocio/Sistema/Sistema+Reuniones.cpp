/*
 * Judges from the sound whether a meeting application is really in a meeting, and reacts when one
 * starts or ends. Each measurement takes the level per meeting entry, keeps a record of how long
 * it has been sounding and learns the length of its pauses. A change in the call state then puts
 * on or removes the voice correction and has the profile rules reviewed. A text snapshot of all
 * this goes to the log, on each change and at intervals in between.
 */
#include <algorithm>
#include <cstdio>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

// The level must be above this to count as sound; the limits after it are in seconds, except for
// kParteConSonido, which is a fraction.
constexpr float kSonido = 0.05f;
constexpr double kHuecoMinimo = 3.0;
constexpr double kLlevaMinima = 6.0;
constexpr double kParteConSonido = 0.35;
constexpr double kEntreFotos = 5.0;

std::string formato(const char* f, double v) {
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

const char* nombreDelNivel(ArregloDeLaJunta::Nivel n) {
    switch (n) {
        case ArregloDeLaJunta::Nivel::no: return "no";
        case ArregloDeLaJunta::Nivel::normal: return "normal";
        case ArregloDeLaJunta::Nivel::aFondo: return "aFondo";
    }
    return "no";
}

}  // namespace

std::optional<std::string> Sistema::entradaDeReunion(const std::string& paquete) const {
    return ReglasDeCambio::casa(paquete, almacen_.appsDeReunion());
}

// Silence allowed to an application, from the longest pause learned. With none known the 3 s are
// raised to 8; a pause of 10 gives 18; one of 20 would give 33 and is held to 25.
double Sistema::topeDeSilencio(const std::string& entrada) const {
    auto m = memoriaDeApp_.find(entrada);
    const double tope = m == memoriaDeApp_.end() ? kHuecoMinimo : 1.5 * m->second.huecoMasLargo + kHuecoMinimo;
    return std::clamp(tope, 8.0, 25.0);
}

void Sistema::medirLasReuniones() {
    const Instante ya = ahora();
    const double dt = segundos(ultimaMedida_, ya);
    // The allowed gap grows with the time between measurements, so a late one does not end a live
    // record by itself: after 1 s it is 3, after 4 s it is 4.5.
    huecoVivo_ = std::max(dt + 0.5, kHuecoMinimo);
    // At most one second is credited per measurement, since nothing is known about the sound
    // during a longer gap.
    const double paso = dt <= 0 ? 0.0 : std::min(dt, 1.0);
    ultimaMedida_ = ya;

    std::map<std::string, float> niveles;
    for (const auto& p : procesos_->todos()) {
        if (!p.reproduciendo) continue;
        const auto e = entradaDeReunion(p.paquete);
        if (!e) continue;
        // A playing process with no level of its own counts as silent. Among several of one entry
        // the loudest speaks for it.
        const float l = motor_->nivelPropio(p.id).value_or(0.0f);
        auto [it, nueva] = niveles.try_emplace(*e, l);
        if (!nueva) it->second = std::max(it->second, l);
    }

    std::map<std::string, Ruido> nuevos;
    for (const auto& [e, l] : niveles) {
        const auto r = ruidoDeReunion_.find(e);
        bool seguia = false;
        if (r != ruidoDeReunion_.end()) {
            const bool vivo = segundos(r->second.ultima, ya) < huecoVivo_;
            // In silence the record is kept as it was, without renewing its last sound, so it runs
            // out once the gap exceeds huecoVivo_.
            if (l <= kSonido) {
                if (vivo) nuevos[e] = r->second;
                continue;
            }
            seguia = vivo;
        } else if (l <= kSonido) {
            continue;
        }
        // The pauses between sounds, learned until one is longer than the application's limit.
        if (auto m = memoriaDeApp_.find(e); m != memoriaDeApp_.end()) {
            const double hueco = segundos(m->second.ultimoSonido, ya);
            // Read before the memory is overwritten, because the limit comes from the old pause. A
            // gap of 5 s under a limit of 8 is learned and raises the limit to 10.5; one at or
            // over the limit starts the learning again from 0.
            const double tope = topeDeSilencio(e);
            m->second = {ya, hueco < tope ? std::max(hueco, m->second.huecoMasLargo) : 0.0};
        } else {
            memoriaDeApp_[e] = {ya, 0.0};
        }
        nuevos[e] = seguia ? Ruido{r->second.primera, ya, r->second.conSonido + paso} : Ruido{ya, ya, 0.0};
    }
    // Entries with no playing process were not visited above; their records get the same grace
    // period.
    for (const auto& [e, r] : ruidoDeReunion_)
        if (!nuevos.count(e) && segundos(r.ultima, ya) < huecoVivo_) nuevos[e] = r;
    ruidoDeReunion_ = std::move(nuevos);

    // The change has already logged a snapshot, so the periodic one is skipped.
    if (revisarSiCambioLaReunion()) return;
    const bool sonido = std::any_of(niveles.begin(), niveles.end(), [](const auto& n) { return n.second > kSonido; });
    if (!habiaReunion_ && !sonido) return;
    if (segundos(ultimaAnotacion_, ya) >= kEntreFotos) {
        ultimaAnotacion_ = ya;
        Sonda::anotar("· " + fotoDeLasReuniones());
    }
}

// Asks for a record of at least 6 s, sound in 35% of it and a recent last sound. Over 10 s, 4 s of
// sound are enough and 3 are not. The minimum length also keeps the division away from zero.
bool Sistema::estaEnReunion(const ProcesosDeAudio::Proceso& proceso) const {
    const auto e = entradaDeReunion(proceso.paquete);
    if (!e) return false;
    const auto r = ruidoDeReunion_.find(*e);
    if (r == ruidoDeReunion_.end()) return false;
    const Instante ya = ahora();
    const double lleva = segundos(r->second.primera, ya);
    if (lleva < kLlevaMinima || r->second.conSonido / lleva < kParteConSonido) return false;
    return segundos(r->second.ultima, ya) < huecoVivo_;
}

bool Sistema::revisarSiCambioLaReunion() {
    const bool hay = procesos_->enLlamada().has_value();
    if (hay == habiaReunion_) return false;
    // Stored before the calls below: the correction reads it, and a nested review would find no
    // change and stop.
    habiaReunion_ = hay;
    Sonda::anotar(std::string(hay ? "▶︎ EMPIEZA reunión · " : "■ TERMINA reunión · ") + fotoDeLasReuniones());
    ponerElArregloDeLaJunta();
    revisarReglas();
    return true;
}

// Puts the correction on the first playing process with a meeting entry, in the main engine and in
// every route, as the process may be sounding in either. If there is no meeting, no such process
// or the setting is 0, it is removed everywhere.
void Sistema::ponerElArregloDeLaJunta() {
    const std::int64_t voz = almacen_.vozDeLaJunta();
    const auto nivel = voz == 0   ? ArregloDeLaJunta::Nivel::no
                       : voz == 2 ? ArregloDeLaJunta::Nivel::aFondo
                                  : ArregloDeLaJunta::Nivel::normal;
    const auto rutas = rutas_->motores();
    if (habiaReunion_ && voz != 0) {
        for (const auto& p : procesos_->todos()) {
            if (!p.reproduciendo || !entradaDeReunion(p.paquete)) continue;
            motor_->ponerElArreglo(p.id, nivel);
            for (const auto& [uid, motor] : rutas) motor->ponerElArreglo(p.id, nivel);
            // Marks and logs the switch-on alone; a later call may move the correction to another
            // process or level without a new line.
            if (!arreglando_) {
                arreglando_ = true;
                Sonda::anotar(std::string("♪ arreglo de la junta: ") + nombreDelNivel(nivel) + " sobre " + p.paquete);
            }
            return;
        }
    }
    if (arreglando_) {
        arreglando_ = false;
        Sonda::anotar("♪ arreglo de la junta: fuera");
    }
    // Sent even if nothing was on, so that a route engine added meanwhile ends up in the same
    // state.
    motor_->ponerElArreglo(0, ArregloDeLaJunta::Nivel::no);
    for (const auto& [uid, motor] : rutas) motor->ponerElArreglo(0, ArregloDeLaJunta::Nivel::no);
}

std::string Sistema::fotoDeLasReuniones() const {
    const Instante ya = ahora();
    std::string partes;
    for (const auto& p : procesos_->todos()) {
        if (!p.reproduciendo && !p.grabando) continue;
        const auto e = entradaDeReunion(p.paquete);
        const auto nivel = motor_->nivelPropio(p.id);
        double lleva = 0, con = 0;
        if (e)
            if (auto r = ruidoDeReunion_.find(*e); r != ruidoDeReunion_.end()) {
                lleva = segundos(r->second.primera, ya);
                // Held to 100% and protected from dividing by zero when the record has just begun.
                con = std::min(1.0, r->second.conSonido / std::max(lleva, 0.001)) * 100.0;
            }
        std::string parte = (p.paquete.empty() ? p.nombre : p.paquete) +
                            " mic=" + (p.grabando ? (micCuenta(p) ? "SÍ" : "sí(no cuenta)") : "no") +
                            " junta=" + (e ? *e : "—") + " nivel=" + (nivel ? formato("%.4f", *nivel) : "SIN TAP") +
                            " lleva=" + formato("%.1f", lleva) + "s conSonido=" + formato("%.0f", con) + "%";
        if (e) {
            if (auto t = micTomadoEn_.find(*e); t != micTomadoEn_.end())
                parte += " micDesde=" + formato("%.0f", segundos(t->second, ya)) + "s";
            if (auto m = memoriaDeApp_.find(*e); m == memoriaDeApp_.end())
                parte += " (nadie ha hablado)";
            else
                parte += " tope=" + formato("%.0f", topeDeSilencio(*e)) + "s(pausa" +
                         formato("%.0f", m->second.huecoMasLargo) + "s)";
        }
        if (!partes.empty()) partes += " | ";
        partes += parte;
    }
    // The percentages are cut, not rounded, so a factor of 0.29 can show as 28.
    const auto llamada = procesos_->enLlamada();
    return "enLlamada=" + (llamada ? llamada->nombre : std::string("—")) +
           " · perfil=" + (facade_ ? facade_->perfil().nombre() : std::string("—")) + " · lo demás al " +
           std::to_string(static_cast<int>(factorDeLlamada_ * 100.0)) + "% (en junta baja a " +
           std::to_string(static_cast<int>(almacen_.bajarEnLlamadaA() * 100.0)) + "%, al colgar " +
           (almacen_.subirAlColgar() ? "sube en 3 s" : "se queda") + ") · " + partes;
}

}  // namespace zunar
