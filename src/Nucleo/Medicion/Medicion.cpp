// A room measurement run: permission, the room's noise, the level search and three positions.
#include "Nucleo/Medicion/Medicion.h"

#include "Nucleo/Permisos.h"
#include "Nucleo/RuidoYEscucha/EscuchaDelMicrofono.h"
#include "Nucleo/RuidoYEscucha/RuidoRosa.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace zunar {

namespace {

// Period of the stage timer. The windows are measured on the monotonic clock, not by counting
// ticks, so a late tick does not shift the time the next ones see.
constexpr double kTicDeMedicion = 0.05;

// Mean of bands 13 to 24 (316 Hz to 3.98 kHz); not a number when the list is not complete.
double mediosDeMedicion(const std::vector<double>& bandas) {
    // Index 24 is read below, so 25 entries are the least that will do.
    if (bandas.size() < 25) return std::numeric_limits<double>::quiet_NaN();
    double s = 0;
    for (std::size_t i = 13; i <= 24; ++i) s += bandas[i];
    return s / 12;
}

// A stream writes 0.5 as "0.5" and 1 as "1", where std::to_string would pad both to six decimals.
std::string numeroDeEstado(double x) {
    std::ostringstream o;
    o << x;
    return o.str();
}

// Whole nanoseconds until here, so that a window's end falls on the tick it is due.
double segundosDeMedicion(Reloj::Duracion d) { return std::chrono::duration<double>(d).count(); }

// No default branch, so that a compiler can warn when a Motivo is added without its name here.
const char* nombreDelMotivo(Medicion::Motivo m) {
    switch (m) {
        case Medicion::Motivo::sinMicrofono: return "sinMicrofono";
        case Medicion::Motivo::microfonoMudo: return "microfonoMudo";
        case Medicion::Motivo::sinSalida: return "sinSalida";
        case Medicion::Motivo::sinBocinas: return "sinBocinas";
        case Medicion::Motivo::muchoRuido: return "muchoRuido";
    }
    return "?";
}

}  // namespace

// --- Estado ------------------------------------------------------------------------------------

Medicion::Estado Medicion::Estado::de(Caso caso) {
    // The other factories start from this one, so the fields a case does not use keep their
    // initial values.
    Estado e;
    e.caso = caso;
    return e;
}
Medicion::Estado Medicion::Estado::hayAlgoSonando(std::string quien) {
    Estado e = de(Caso::hayAlgoSonando);
    e.quien = std::move(quien);
    return e;
}
Medicion::Estado Medicion::Estado::oyendoElSilencio(double avance) {
    Estado e = de(Caso::oyendoElSilencio);
    e.avance = avance;
    return e;
}
Medicion::Estado Medicion::Estado::buscandoElNivel(double volumen, double margen) {
    Estado e = de(Caso::buscandoElNivel);
    e.volumen = volumen;
    e.margen = margen;
    return e;
}
Medicion::Estado Medicion::Estado::midiendo(int posicion, double avance) {
    Estado e = de(Caso::midiendo);
    e.posicion = posicion;
    e.avance = avance;
    return e;
}
Medicion::Estado Medicion::Estado::entrePosiciones(int siguiente) {
    Estado e = de(Caso::entrePosiciones);
    e.siguiente = siguiente;
    return e;
}
Medicion::Estado Medicion::Estado::fallo(Motivo motivo, std::string texto) {
    Estado e = de(Caso::fallo);
    e.motivo = motivo;
    e.texto = std::move(texto);
    return e;
}

// Text for the trace in fijarEstado; each case shows just the fields its factory sets.
std::string Medicion::Estado::describir() const {
    switch (caso) {
        case Caso::hayAlgoSonando: return "hayAlgoSonando(quien: " + quien + ")";
        case Caso::oyendoElSilencio: return "oyendoElSilencio(avance: " + numeroDeEstado(avance) + ")";
        case Caso::buscandoElNivel:
            return "buscandoElNivel(volumen: " + numeroDeEstado(volumen) + ", margen: " + numeroDeEstado(margen) + ")";
        case Caso::midiendo:
            return "midiendo(posicion: " + std::to_string(posicion) + ", avance: " + numeroDeEstado(avance) + ")";
        case Caso::entrePosiciones: return "entrePosiciones(siguiente: " + std::to_string(siguiente) + ")";
        case Caso::fallo: return std::string("falló(") + nombreDelMotivo(motivo) + ", " + texto + ")";
        case Caso::quieta: return "quieta";
        case Caso::sinPermiso: return "sinPermiso";
        case Caso::pidiendoPermiso: return "pidiendoPermiso";
        case Caso::lista: return "lista";
    }
    return "?";
}

// --- fields ------------------------------------------------------------------------------------

Medicion::Medicion(QObject* padre) : QObject(padre) {}

// Callbacks hold vivo_ weakly and check both that it still exists and that it is true, so a late
// permission answer or tick does not touch the destroyed object.
Medicion::~Medicion() {
    *vivo_ = false;
    if (reloj_ != 0) Reloj::actual().cancelar(reloj_);
}

// Ticks call this over and over: an equal state ends here, with no trace and no signal. The field
// is written before the signal, so a slot that reads it back sees the new state.
void Medicion::fijarEstado(const Estado& estado) {
    if (estado == estado_) return;
    estado_ = estado;
    if (Sonda::rastreando()) Sonda::rastrear("medir: " + estado_.describir());
    emit estadoCambiado(estado_);
}

void Medicion::fijarResultado(const std::optional<Resultado>& resultado) {
    if (resultado == resultado_) return;
    resultado_ = resultado;
    emit resultadoCambiado();
}

void Medicion::fijarRuidoDelCuarto(const std::vector<double>& ruido) {
    if (ruido == ruidoDelCuarto_) return;
    ruidoDelCuarto_ = ruido;
    emit ruidoDelCuartoCambiado();
}

void Medicion::fijarEntradaElegida(std::optional<IdDeObjeto> entrada) {
    if (entrada == entradaElegida_) return;
    entradaElegida_ = entrada;
    emit entradaElegidaCambiada();
}

void Medicion::fijarNivel(double nivel) {
    if (nivel == nivelDeEntrada_) return;
    nivelDeEntrada_ = nivel;
    emit nivelDeEntradaCambiado(nivel);
}

void Medicion::fijarParcial(const std::vector<double>& parcial) {
    if (parcial == parcial_) return;
    parcial_ = parcial;
    emit parcialCambiado();
}

// A missing, infinite or NaN preference becomes 0.55; the finite check matters because clamp would
// let a NaN through. A stored 0.95 gives 0.85, and 0.1 gives 0.2.
double Medicion::volumenMaximo() {
    const auto leido = Preferencias::estandar().doble(kClaveDelTope);
    const double tope = leido && std::isfinite(*leido) ? *leido : 0.55;
    return std::clamp(tope, 0.2, 0.85);
}

// --- the run -----------------------------------------------------------------------------------

void Medicion::medir(IdDeObjeto salida) {
    // Starts a new run from position 1, dropping the previous result and room noise before
    // permission is even asked.
    salidaMedida_ = salida;
    // terminarPosicion appends to this list, so positions left from an earlier run would be
    // averaged into the new one.
    acumulado_.clear();
    fijarResultado(std::nullopt);
    fijarRuidoDelCuarto({});
    pedirPermisoYSeguir(salida, 1);
}

// Ignored unless the run is waiting between positions, so a repeated call can't restart a position
// that is already being measured.
void Medicion::seguir(IdDeObjeto salida) {
    if (estado_.caso != Estado::Caso::entrePosiciones) return;
    correr(salida, estado_.siguiente);
}

// Works at any point of the run: parar and devolverElVolumen do nothing harmful when there is no
// timer or no saved volume.
void Medicion::cancelar() {
    parar();
    devolverElVolumen();
    fijarEstado(Estado::de(Estado::Caso::quieta));
}

// Position 1 goes through the silence and the level search first; a later one goes straight to
// measuring, as noise and volume are already known.
void Medicion::pedirPermisoYSeguir(IdDeObjeto salida, int posicion) {
    const auto seguirCon = [this, salida, posicion] {
        if (posicion == 1)
            oirElSilencio(salida);
        else
            correr(salida, posicion);
    };
    auto& permisos = Permisos::compartido();
    if (permisos.microfono() == Permisos::Estado::concedido) return seguirCon();
    if (permisos.microfono() == Permisos::Estado::negado) return fijarEstado(Estado::de(Estado::Caso::sinPermiso));
    // Undecided as far as we know: a decided system answers at once, else the user is asked.
    auto respondido = std::make_shared<bool>(false);
    std::weak_ptr<bool> vivo = vivo_;
    // The answer may arrive inside this call or much later, so the flag is shared with the
    // callback instead of being a plain local.
    permisos.pedirMicrofono([this, vivo, respondido, seguirCon](bool concedido) {
        *respondido = true;
        const auto v = vivo.lock();
        if (!v || !*v) return;
        if (concedido)
            seguirCon();
        else
            fijarEstado(Estado::de(Estado::Caso::sinPermiso));
    });
    // Set only while no answer has come: a callback that ran at once has already moved the state
    // on, and this would overwrite it.
    if (!*respondido) fijarEstado(Estado::de(Estado::Caso::pidiendoPermiso));
}

// The chosen input wins over the suggested one; 0 stands for no microphone and makes empezarEtapa
// fail the run.
Medicion::IdDeObjeto Medicion::microfono() const {
    if (entradaElegida_) return *entradaElegida_;
    if (const auto mejor = SalidasDeAudio::mejorEntrada()) return mejor->id;
    return 0;
}

// Calls tic with the time elapsed since this call. There is room for one timer id, so each stage
// calls parar before it gets here; otherwise the old timer could no longer be cancelled.
void Medicion::empezarReloj(std::function<void(Reloj::Duracion)> tic) {
    auto& reloj = Reloj::actual();
    const auto inicio = reloj.monotono();
    std::weak_ptr<bool> vivo = vivo_;
    reloj_ = reloj.repetir(kTicDeMedicion, [vivo, inicio, tic = std::move(tic)] {
        const auto v = vivo.lock();
        if (!v || !*v) return;
        // A copy: the tick may stop this very timer and so destroy what it captured.
        const auto copia = tic;
        copia(Reloj::actual().monotono() - inicio);
    });
}

// First stage: listens with no noise playing (output 0) for 1.5 s and keeps the bands as the
// room's noise, against which the later stages compare.
void Medicion::oirElSilencio(IdDeObjeto salida) {
    parar();
    const IdDeObjeto mic = microfono();
    if (Sonda::rastreando()) {
        const auto s = SalidasDeAudio::describir(salida);
        const auto e = mic != 0 ? SalidasDeAudio::describirEntrada(mic) : std::nullopt;
        Sonda::rastrear("medir: salida " + std::to_string(salida) + " «" + (s ? s->nombre : "?") + "» · micrófono " +
                        std::to_string(mic) + " «" + (e ? e->nombre : "?") + "»");
    }
    // On false, empezarEtapa has already set the failure state; there is nothing left to do here.
    if (!empezarEtapa(mic, 0, tr("No hay micrófono conectado."))) return;
    fijarEstado(Estado::oyendoElSilencio(0));
    empezarReloj([this, salida, mic](Reloj::Duracion desde) {
        const double t = segundosDeMedicion(desde);
        fijarNivel(escucha_->pico());
        // The first 0.3 s are left out of the sums. With ticks on time, those from 0.35 s to 1.5 s
        // count, 24 in all.
        if (t > 0.3) escucha_->acumular();
        if (t < 1.5) return fijarEstado(Estado::oyendoElSilencio(std::min(t / 1.5, 1.0)));
        // Has to be read before parar, which destroys the listener.
        fijarRuidoDelCuarto(escucha_->bandas());
        parar();
        if (!ruidoDelCuarto_.empty()) return buscarElNivel(salida);
        fallar(Motivo::microfonoMudo, mensajeDeMicrofonoMudo(mic));
    });
}

// Plays pink noise and raises the volume window by window until it stands 20 dB above the room,
// the cap is reached or eight raises have been made.
void Medicion::buscarElNivel(IdDeObjeto salida) {
    parar();
    const IdDeObjeto mic = microfono();
    if (!empezarEtapa(mic, salida, tr("El micrófono no dejó escuchar."))) return;
    // Noted once and kept until devolverElVolumen: a second search before that would otherwise
    // save the raised volume as the original.
    if (!volumenOriginal_) {
        volumenOriginal_ = SalidasDeAudio::volumenDe(salida);
        salidaDelVolumen_ = salida;
    }
    escucha_->reiniciarSumas();
    // Shared pointers, because empezarReloj runs a fresh copy of the tick each time: a counter
    // captured by value would be back at 0 on the next tick.
    auto pasos = std::make_shared<int>(0);
    auto inicio = std::make_shared<Reloj::Duracion>(0);  // the window's start, since the stage's
    empezarReloj([this, salida, mic, pasos, inicio](Reloj::Duracion ahora) {
        const double t = segundosDeMedicion(ahora - *inicio);
        fijarNivel(escucha_->pico());
        if (t > 0.35) escucha_->acumular();
        // Read back from the device on each tick instead of trusting the value last written; an
        // unreadable volume counts as 0.
        const double vol = SalidasDeAudio::volumenDe(salida).value_or(0);
        const double margen = margenAhora(*escucha_);
        // Each volume gets a window of 1.1 s, of which the first 0.35 s are not summed, so the
        // change has time to settle.
        if (t < 1.1) return fijarEstado(Estado::buscandoElNivel(vol, margen));
        if (Sonda::rastreando()) {
            char linea[256] = {};
            std::snprintf(linea, sizeof linea,
                          "medir: nivel · vol %.2f · ruido %lld vueltas · mic %lld vueltas, %d ventanas, pico %.4f · "
                          "medios %.1f dB, silencio %.1f dB",
                          vol, static_cast<long long>(motorDeRuido_ ? motorDeRuido_->vueltas() : -1),
                          static_cast<long long>(escucha_->vueltas()), escucha_->cuantas(),
                          static_cast<double>(escucha_->pico()), mediosDeMedicion(escucha_->bandas()),
                          mediosDeMedicion(ruidoDelCuarto_));
            Sonda::rastrear(linea);
        }
        // Not one window was gathered, so the margin says nothing about the speakers: the
        // microphone is what failed.
        if (escucha_->cuantas() < 1) return fallar(Motivo::microfonoMudo, mensajeDeMicrofonoMudo(mic));
        const double tope = volumenMaximo();
        // The 0.02 lets a volume read back just under the cap count as reached. With a cap of 0.55
        // and a start at 0.10 the raises go 0.17, 0.24, 0.31, 0.38, 0.45, 0.52 and 0.55, and the
        // search stops there; the limit of eight ends it when the volume does not follow.
        if (margen >= 20 || vol >= tope - 0.02 || *pasos >= 8) {
            if (volumenDeMedicion_ != vol) {
                volumenDeMedicion_ = vol;
                emit volumenDeMedicionCambiado(vol);
            }
            if (margenLogrado_ != margen) {
                margenLogrado_ = margen;
                emit margenLogradoCambiado(margen);
            }
            // Between 10 and 20 dB the run goes on with this flag set; under 10 dB it fails below.
            // 10 dB is also what calcular asks of a band to count it as measured.
            if (seQuedoCorto_ != (margen < 20)) {
                seQuedoCorto_ = margen < 20;
                emit seQuedoCortoCambiado(seQuedoCorto_);
            }
            parar();
            if (margen >= 10) return correr(salida, 1);
            // Reaching the search's own stop is reaching the cap: the search never goes past it.
            if (vol >= tope - 0.02)
                return fallar(Motivo::muchoRuido,
                              tr("Hay demasiado ruido en el cuarto: ni al volumen máximo que me permito ponerme por "
                                 "encima.")
                                  .toStdString());
            // Here the raises ran out with the volume still below the cap and the noise barely
            // heard.
            return fallar(Motivo::sinBocinas,
                          tr("Mandé ruido rosa por tus bocinas y el micrófono no notó la diferencia. Revisa que no "
                             "estén silenciadas y que el volumen no esté al mínimo.")
                              .toStdString());
        }
        ++*pasos;
        // Steps of 0.07, but at least up to 0.12, so a start at 0 goes to 0.12 and not 0.07. The
        // cap is applied last and wins.
        const double nuevo = std::min(tope, std::max(vol + 0.07, 0.12));
        SalidasDeAudio::escribirVolumen(salida, static_cast<float>(std::clamp(nuevo, 0.0, 1.0)));
        // Sums and window start are reset together after the write; otherwise the next margin
        // would mix two volumes.
        escucha_->reiniciarSumas();
        *inicio = ahora;
        fijarEstado(Estado::buscandoElNivel(nuevo, margen));
    });
}

// Mean rise over the room's noise in bands 13 to 24. Without bands, or with lists that do not
// match, it gives 0, which the search takes as not heard yet.
double Medicion::margenAhora(const EscuchaDelMicrofono& escucha) const {
    const auto bandas = escucha.bandas();
    if (bandas.empty() || bandas.size() != ruidoDelCuarto_.size()) return 0;
    double s = 0;
    for (std::size_t i = 13; i <= 24; ++i) s += bandas[i] - ruidoDelCuarto_[i];
    return s / 12;
}

// Measures one position for 4 s at the volume the search left. Microphone and noise are started
// anew each time, as parar released them after the previous stage.
void Medicion::correr(IdDeObjeto salida, int posicion) {
    parar();
    if (!empezarEtapa(microfono(), salida, tr("No hay micrófono conectado."))) return;
    fijarEstado(Estado::midiendo(posicion, 0));
    empezarReloj([this, posicion](Reloj::Duracion desde) {
        const double t = segundosDeMedicion(desde);
        fijarNivel(escucha_->pico());
        if (t > 0.5) escucha_->acumular();
        fijarParcial(escucha_->bandasNormalizadas());
        // A quarter per second: 1 s gives 0.25, and the tick at 4 s closes the position.
        if (t < 4) return fijarEstado(Estado::midiendo(posicion, std::min(t * 0.25, 1.0)));
        terminarPosicion(posicion, escucha_->bandas());
    });
}

void Medicion::terminarPosicion(int posicion, const std::vector<double>& bandas) {
    parar();
    // Added even when empty: calcular skips a list without every band, both in the sum and in the
    // divisor.
    acumulado_.push_back(bandas);
    // The volume stays raised between positions, so that all three are measured at the same level;
    // only the last one gives it back.
    if (posicion < 3) return fijarEstado(Estado::entrePosiciones(posicion + 1));
    // Set before the state turns to lista, so whoever reacts to that state finds the result in
    // place.
    fijarResultado(calcular(acumulado_, ruidoDelCuarto_));
    devolverElVolumen();
    fijarEstado(Estado::de(Estado::Caso::lista));
}

// Ends the current stage and can be called when none is running. It leaves the volume and the
// gathered data alone, so stages can follow one another through it.
void Medicion::parar() {
    // The timer goes first: its ticks use escucha_ without checking it, and it is released just
    // below.
    if (reloj_ != 0) {
        Reloj::actual().cancelar(reloj_);
        reloj_ = 0;
    }
    motorDeRuido_.reset();
    escucha_.reset();
    fijarNivel(0);
}

// Writes nothing when no volume was saved, as when a run ends before the level search.
void Medicion::devolverElVolumen() {
    if (!volumenOriginal_) {
        salidaDelVolumen_ = 0;
        return;
    }
    // To the device it was raised on, not to whatever output is the default by now.
    SalidasDeAudio::escribirVolumen(salidaDelVolumen_, static_cast<float>(std::clamp(*volumenOriginal_, 0.0, 1.0)));
    // Forgotten once restored, so a later cancelar does not undo a volume the user has set since.
    volumenOriginal_.reset();
    salidaDelVolumen_ = 0;
}

// Starts the microphone and, unless salida is 0, the pink noise. False means that fallar has
// already run, so callers just return.
bool Medicion::empezarEtapa(IdDeObjeto mic, IdDeObjeto salida, const QString& sinMicrofono) {
    if (mic == 0) {
        fallar(Motivo::sinMicrofono, sinMicrofono.toStdString());
        return false;
    }
    auto escucha = std::make_unique<EscuchaDelMicrofono>();
    if (!escucha->arrancar(mic)) {
        escucha.reset();
        fallar(Motivo::sinMicrofono, tr("El micrófono no dejó escuchar.").toStdString());
        return false;
    }
    // Stored before the noise is tried: if that fails, parar, called by fallar, releases the
    // microphone too.
    escucha_ = std::move(escucha);
    if (salida == 0) return true;
    auto ruido = std::make_unique<RuidoRosa>();
    if (!ruido->arrancar(salida)) {
        ruido.reset();
        fallar(Motivo::sinSalida, tr("No se pudo sacar el tono por esa salida.").toStdString());
        return false;
    }
    motorDeRuido_ = std::move(ruido);
    return true;
}

// Every failure leaves nothing running and the volume where it was before the run: also a
// position that cannot start, which would otherwise leave the output at the measuring volume.
void Medicion::fallar(Motivo motivo, const std::string& texto) {
    // The state comes last, so a slot that starts a new run from it finds everything stopped and
    // the volume restored.
    parar();
    devolverElVolumen();
    fijarEstado(Estado::fallo(motivo, texto));
}

// A device that can no longer be described, such as one just unplugged, gets a general name in the
// message.
std::string Medicion::mensajeDeMicrofonoMudo(IdDeObjeto entrada) {
    const auto e = SalidasDeAudio::describirEntrada(entrada);
    const std::string nombre = e ? e->nombre : tr("el micrófono").toStdString();
    return nombre + tr(" no manda señal. Si tiene botón de silencio, tócalo; si no, elige otro micrófono y vuelve a "
                       "intentar.")
                        .toStdString();
}

}  // namespace zunar
