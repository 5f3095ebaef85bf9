// The engine object: construction, failures, the per-application mix, the meeting enhancer's tap,
// moving to another output and the per-tap lookups.
#include "Nucleo/MotorDeAudio.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "Nucleo/CA.h"
#include "Nucleo/MotorDeAudio+Tablas.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

// Holds the owner's side of an audio engine: it keeps the mix asked for (mezcla_, fueraPedido_)
// beside the one built (objetosConTap_, fueraMontado_) and rebuilds when the two differ. aplicar
// stores a request and its gains at once; remontar and recolocar queue the slow part on montaje_,
// where montar does the build. The queued tasks hold the engine weakly and look at its state again
// when they run, because it may have changed while they waited. The lookups turn a process object
// into its position in objetosConTap_ and read the atomics kept for that position.
// candadoDeMezcla_ guards the lists, and estado_ guards the last failure and the output's UID.
std::string traducir(const char* texto) { return QCoreApplication::translate("MotorDeAudio", texto).toStdString(); }

// A gain as a trace shows it: shortest form, always with a decimal point ("1.0", "0.5").
std::string textoDeGanancia(float g) {
    // The number 1.0f comes out of to_chars as "1" and gets ".0" added. Text that already has a
    // point or an exponent ("0.5", "1e+10") stays as it is, and the 'n' in the search set does the
    // same for "inf" and "nan".
    char buf[32];
    auto [fin, error] = std::to_chars(buf, buf + sizeof buf, g);
    if (error != std::errc()) return "?";
    std::string t(buf, fin);
    if (t.find_first_of(".en") == std::string::npos) t += ".0";
    return t;
}

template <class Lista, class Escribir>
std::string textoDeLista(const Lista& lista, Escribir escribir) {
    std::string t = "[";
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (i > 0) t += ", ";
        t += escribir(lista[i]);
    }
    return t + "]";
}

}  // namespace

// --- Falla ---------------------------------------------------------------------------------------

std::string MotorDeAudio::Falla::descripcion() const {
    // The kinds built with a status append CA::explicar's text after the translated part, so the
    // status never enters the translation key. There is no default case, which lets a compiler
    // warn when a new Cual is left out.
    switch (cual_) {
        case Cual::sinPermiso: return traducir("permiso de captura negado ") + "(" + CA::explicar(estado_) + ")";
        case Cual::sinTap: return traducir("no se pudo crear el tap ") + "(" + CA::explicar(estado_) + ")";
        case Cual::sinAgregado: return traducir("no se pudo crear el agregado ") + "(" + CA::explicar(estado_) + ")";
        case Cual::sinArranque: return traducir("no arrancó el procesamiento del audio ") + "(" + CA::explicar(estado_) + ")";
        case Cual::sinFormato: return traducir("el tap no declaró formato");
        case Cual::sinSalida: return traducir("no hay aparato de salida");
        case Cual::sistemaTrabado:
            // The text keeps its form but names what exists here: the audio system is Zunar's own,
            // so restarting it needs no command as administrator.
            return "el sistema de audio dejó de contestar a los taps. Pasa cuando una app con un tap abierto "
                   "muere de golpe. Se arregla reiniciando el sistema de audio: cierra Zunar y vuelve a abrirlo";
    }
    return {};
}

std::string MotorDeAudio::Falla::primeraLinea() const {
    const std::string texto = descripcion();
    // With no line break, find gives npos and substr returns the whole text.
    return texto.substr(0, texto.find('\n'));
}

// --- construction --------------------------------------------------------------------------------

std::shared_ptr<MotorDeAudio> MotorDeAudio::crear(bool principal) {
    // The constructor is private, so make_shared cannot reach it. Shared ownership is required:
    // without it weak_from_this gives an empty pointer, and the tasks of remontar and recolocar
    // would return without doing anything.
    return std::shared_ptr<MotorDeAudio>(new MotorDeAudio(principal));
}

MotorDeAudio::MotorDeAudio(bool principal)
    : principal_(principal),
      montaje_(std::make_unique<ColaSerial>("com.zunar.montaje")),
      mezclado_(new float[kPlanos * kMuestrasPorPlano]()),
      canalLimpio_(new float[kMuestrasPorPlano]()) {
    // Gains start at 1, which changes nothing. Loudness starts at -200, below the -190 limit in
    // sonoridad, so a tap not measured yet reads as no value instead of a very quiet one.
    for (auto& g : ganancias_) g.store(1.0f);
    for (auto& p : picosPorTap_) p.store(0.0f);
    for (auto& l : lufsPorTap_) l.store(-200.0f);
    for (auto& m : metaDeEmparejado_) m.store(1.0f);
    for (auto& g : gananciaDeEmparejado_) g.store(1.0f);
    for (auto& p : pares_) p.store(0.0f);
    for (auto& c : fotoCanales_) c.store(0);
    for (auto& b : fotoBytes_) b.store(0);
    for (auto& p : fotoPicos_) p.store(0.0f);
    // Only a route engine takes a slot; the main one keeps -1. The destructor does not give the
    // slot back: the owner does, through devolverHueco.
    if (!principal_) hueco_.store(tomarHueco());
}

MotorDeAudio::~MotorDeAudio() {
    // The last reference can go on the engine's own queue (a queued task held it). A queue cannot
    // join itself: let its worker finish alone and leave the small queue object behind.
    if (montaje_ && montaje_->enEstaCola()) {
        montaje_->detener();
        (void)montaje_.release();
    }
}

// --- state ---------------------------------------------------------------------------------------

MotorDeAudio::Resultado MotorDeAudio::ultimaFalla() const {
    std::lock_guard<std::mutex> g(estado_);
    return ultimaFalla_;
}

// Returns the failure it records, so a caller can store it and return it as its Resultado in one
// statement.
MotorDeAudio::Falla MotorDeAudio::fallar(Falla falla) {
    std::lock_guard<std::mutex> g(estado_);
    ultimaFalla_ = falla;
    return falla;
}

std::optional<std::string> MotorDeAudio::salidaUID() const {
    std::lock_guard<std::mutex> g(estado_);
    return salidaUID_;
}

std::vector<MotorDeAudio::IdDeObjeto> MotorDeAudio::objetosConTap() const {
    std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
    return objetosConTap_;
}

// Each float is loaded on its own while the cycle may be writing, so the copy can mix older and
// newer pairs. That is acceptable for a drawing, not for exact measurement.
std::array<float, 2 * MotorDeAudio::kPares> MotorDeAudio::pares() const {
    std::array<float, 2 * kPares> copia{};
    for (std::size_t i = 0; i < copia.size(); ++i) copia[i] = pares_[i].load(std::memory_order_relaxed);
    return copia;
}

// --- the mix -------------------------------------------------------------------------------------

void MotorDeAudio::ponerGananciasDeLaMezcla() {
    // The slot comes from the built list and the gain is matched by object, because the requested
    // mix may be in another order until the rebuild. With taps [41, 57] and a mix of 57 at 0.5
    // then 41 at 1.0, slot 0 gets 1.0 and slot 1 gets 0.5. A tap that is no longer in the mix
    // keeps its last gain. The caller must already hold candadoDeMezcla_.
    for (std::size_t i = 0; i < objetosConTap_.size() && i < static_cast<std::size_t>(kTapsPorApp); ++i) {
        auto it = std::find_if(mezcla_.begin(), mezcla_.end(),
                               [&](const AppEnLaMezcla& a) { return a.objeto == objetosConTap_[i]; });
        if (it != mezcla_.end()) ganancias_[i].store(it->ganancia, std::memory_order_relaxed);
    }
}

void MotorDeAudio::aplicar(std::vector<AppEnLaMezcla> mezcla, std::vector<IdDeObjeto> fuera) {
    // Applications past the sixteenth are dropped here, before the comparison below, so an
    // overlong request does not look different from the built list just for its length.
    if (mezcla.size() > static_cast<std::size_t>(kTapsPorApp)) mezcla.resize(kTapsPorApp);
    // Sorted because the comparison with fueraMontado_ goes element by element: the same
    // exclusions given in another order must not count as a change.
    std::sort(fuera.begin(), fuera.end());

    bool igual = false;
    std::vector<IdDeObjeto> conTap;
    {
        std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
        mezcla_ = mezcla;
        fueraPedido_ = std::move(fuera);
        // A new gain for an application that already has its tap takes effect at the next cycle.
        ponerGananciasDeLaMezcla();
        // Gains are left out of this comparison, so a volume change alone causes no rebuild. The
        // order of the applications does count: [57, 41] against a built [41, 57] is a difference,
        // since positions select the slots.
        igual = mezcla_.size() == objetosConTap_.size() &&
                std::equal(mezcla_.begin(), mezcla_.end(), objetosConTap_.begin(),
                           [](const AppEnLaMezcla& a, IdDeObjeto o) { return a.objeto == o; }) &&
                fueraPedido_ == fueraMontado_;
        // Copied under the lock so that the trace text below is put together without holding a
        // spin lock.
        conTap = objetosConTap_;
    }
    const bool enMarcha = andando_.load();
    // A change that lands while a build runs or waits is picked up after it, not lost.
    const bool ocupado = montando_.load() || montajePendiente_.load();
    if (Sonda::rastreando()) {
        Sonda::rastrear("mezcla: " +
                        textoDeLista(mezcla,
                                     [](const AppEnLaMezcla& a) {
                                         return std::to_string(a.objeto) + "@" + textoDeGanancia(a.ganancia);
                                     }) +
                        " conTap=" + textoDeLista(conTap, [](IdDeObjeto o) { return std::to_string(o); }) +
                        " andando=" + (enMarcha ? "true" : "false"));
    }
    // A stopped engine with no build due just keeps the request stored.
    if ((enMarcha || ocupado) && !igual) remontar();
}

void MotorDeAudio::remontar() {
    // Requests that arrive while a task is waiting fold into it: three quick calls to aplicar
    // queue one task, and that task compares against the latest mix.
    if (montajePendiente_.exchange(true)) return;
    std::weak_ptr<MotorDeAudio> debil = weak_from_this();
    montaje_->encolar([debil] {
        // The strong reference keeps the engine alive through the build. It may turn out to be the
        // last one, which is the case the destructor handles.
        auto yo = debil.lock();
        if (!yo) return;
        // Cleared before the checks and the build, so a change that arrives from here on queues a
        // task of its own instead of being swallowed by the exchange above.
        yo->montajePendiente_.store(false);
        if (!yo->andando_.load()) return;
        const auto uid = yo->salidaUID();
        if (!uid) return;
        // The device is looked up again from its UID when the task runs; if no device answers to
        // it any more, the rebuild is dropped.
        const auto aparato = SalidasDeAudio::id(*uid);
        if (!aparato) return;
        // An earlier task may already have built this mix, and then there is nothing to do.
        if (!yo->mezclaPuesta()) yo->montar(*aparato);
    });
}

void MotorDeAudio::recolocar(IdDeObjeto salida) {
    const bool ocupado = montajePendiente_.load() || montando_.load();
    if (!andando_.load() && !ocupado) return;  // an engine that is off stays off
    const auto uid = CA::texto(salida, {codigo("uid ")});
    // Being on the right output settles it only when nothing is queued or building; otherwise
    // pending work could still leave the engine on another device, so the move is queued anyway.
    if (uid == salidaUID() && !ocupado) return;
    // Unlike remontar, this queues a task even if the flag was already set, because each task
    // carries its own destination and the last one queued has to win.
    montajePendiente_.store(true);
    std::weak_ptr<MotorDeAudio> debil = weak_from_this();
    montaje_->encolar([debil, salida] {
        auto yo = debil.lock();
        if (!yo) return;
        yo->montajePendiente_.store(false);
        // A move queued behind a build or another move that already put it there: building again
        // would send every stream out of its tap and back.
        if (yo->quedaDondeEsta(salida)) return;
        yo->montar(salida);
    });
}

bool MotorDeAudio::mezclaPuesta() const {
    // Takes the lock itself, so it must not be called with candadoDeMezcla_ held. aplicar, which
    // does hold it, writes out the same comparison; change both together.
    std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
    return mezcla_.size() == objetosConTap_.size() &&
           std::equal(mezcla_.begin(), mezcla_.end(), objetosConTap_.begin(),
                      [](const AppEnLaMezcla& a, IdDeObjeto o) { return a.objeto == o; }) &&
           fueraPedido_ == fueraMontado_;
}

// --- the meeting voice enhancer ------------------------------------------------------------------

void MotorDeAudio::ponerElArreglo(IdDeObjeto objeto, ArregloDeLaJunta::Nivel nivel) {
    {
        std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
        objetoDeLaJunta_ = objeto;
        nivelDeLaJunta_ = nivel;
    }
    // Prepared before recolocarElArreglo publishes the index, so an enhancer that was off is ready
    // by the time indiceDeLaJunta_ points to a tap. The lock is released first because
    // recolocarElArreglo takes it again.
    arreglo_.preparar(muestreo(), nivel);
    recolocarElArreglo();
}

void MotorDeAudio::recolocarElArreglo() {
    std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
    // Stays at -1, meaning no voice is processed, when the level is "no", the object is 0 or the
    // object has no tap. The object and level remain stored, so calling this again after the tap
    // list changes finds the new position.
    int indice = -1;
    if (nivelDeLaJunta_ != ArregloDeLaJunta::Nivel::no && objetoDeLaJunta_ != 0) {
        auto it = std::find(objetosConTap_.begin(), objetosConTap_.end(), objetoDeLaJunta_);
        if (it != objetosConTap_.end()) indice = static_cast<int>(it - objetosConTap_.begin());
    }
    indiceDeLaJunta_.store(indice);
}

// --- lookups -------------------------------------------------------------------------------------

int MotorDeAudio::indiceDe(IdDeObjeto objeto) const {
    std::lock_guard<CandadoGiratorio> g(candadoDeMezcla_);
    auto it = std::find(objetosConTap_.begin(), objetosConTap_.end(), objeto);
    if (it == objetosConTap_.end()) return -1;
    const int i = static_cast<int>(it - objetosConTap_.begin());
    // The bound keeps the result valid for the arrays of kTapsPorApp entries, and result + 1 valid
    // for those of kTaps.
    return i < kTapsPorApp ? i : -1;
}

std::optional<float> MotorDeAudio::sonoridad(IdDeObjeto objeto) const {
    const int i = indiceDe(objeto);
    if (i < 0) return std::nullopt;
    // Slot 0 of the kTaps arrays belongs to the global tap, so application i is at i + 1: index 2
    // reads slot 3, and the last index, 15, reads slot 16.
    const float lufs = lufsPorTap_[i + 1].load(std::memory_order_relaxed);
    return lufs > -190.0f ? std::optional<float>(lufs) : std::nullopt;
}

std::optional<float> MotorDeAudio::correccion(IdDeObjeto objeto) const {
    const int i = indiceDe(objeto);
    if (i < 0) return std::nullopt;
    // This array has no entry for the global tap, so the index is used without the + 1.
    const float g = gananciaDeEmparejado_[i].load(std::memory_order_relaxed);
    // A linear gain of 2 gives about +6 dB, 0.5 about -6 dB and 1 gives 0. Zero or less has no
    // logarithm, so it reads as no value.
    return g > 0.0f ? std::optional<float>(20.0f * std::log10(g)) : std::nullopt;
}

std::optional<float> MotorDeAudio::nivelPropio(IdDeObjeto objeto) const {
    const int i = indiceDe(objeto);
    if (i < 0) return std::nullopt;
    return picosPorTap_[i + 1].load(std::memory_order_relaxed);
}

void MotorDeAudio::fijarEmparejado(IdDeObjeto objeto, float ganancia) {
    const int i = indiceDe(objeto);
    if (i < 0) return;
    // Sets the target alone; correccion reads the separate gananciaDeEmparejado_, so the two can
    // differ. The limits are about -24.4 dB and +18 dB. An object without a tap is ignored, and
    // its target is not remembered for later.
    metaDeEmparejado_[i].store(std::clamp(ganancia, 0.06f, 8.0f), std::memory_order_relaxed);
}

std::string MotorDeAudio::fotoDeLaEntrada() const {
    std::string texto;
    // Capped at the size of the three snapshot arrays, whatever count was published.
    const int cuantos = std::min(fotoCuantos_.load(), kFotos);
    for (int i = 0; i < cuantos; ++i) {
        char pico[32];
        // One entry looks like "[0] ch=2 bytes=4096 pico=0.500". snprintf cuts an enormous peak to
        // fit the 32 bytes instead of writing past them.
        std::snprintf(pico, sizeof pico, "%.3f", static_cast<double>(fotoPicos_[i].load()));
        if (i > 0) texto += " ";
        texto += "[" + std::to_string(i) + "] ch=" + std::to_string(fotoCanales_[i].load()) +
                 " bytes=" + std::to_string(fotoBytes_[i].load()) + " pico=" + pico;
    }
    return texto + "  (extra=" + std::to_string(cuantosExtra()) + ", canalesDelTap=" + std::to_string(canalesDelTap()) +
           ")";
}

}  // namespace zunar
