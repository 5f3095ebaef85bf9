#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Nucleo/DSP/Analizador.h"
#include "Nucleo/DSP/Convolucion.h"
#include "Nucleo/DSP/Grabadora.h"
#include "Nucleo/DSP/MandosDelEcualizador.h"
#include "Nucleo/DSP/MedidorDeSonoridad.h"
#include "Nucleo/DSP/MotorDeFiltros.h"
#include "Nucleo/DSP/Sonoridad.h"
#include "Nucleo/DSP/ArregloDeLaJunta.h"
#include "Plataforma/Audio/CandadoGiratorio.h"
#include "Plataforma/Audio/Despertador.h"
#include "Plataforma/Audio/SistemaDeAudio.h"

namespace zunar {

class ColaSerial;

// One audio engine: it captures what other applications play through process taps joined into a
// private aggregate device on one output, runs it through the equalizer chain in the IO cycle
// (`vuelta`) and plays the result there.
//
// The main engine (`principal`) always plays on the current default output: one global stereo tap
// that leaves out the program's own processes, the applications with a tap of their own and the
// ones routed elsewhere, plus one stereo tap per application with its own gain (at most 16). A
// route engine plays only the per-application taps of the applications routed to its output.
//
// Threads: construction, the mix, the lookups and every completion on the main thread; builds and
// stops on the engine's own serial queue "com.zunar.montaje" (never two at once); the cycle on the
// aggregate's IO thread, which allocates nothing and takes only spin locks.
//
// Always held by std::shared_ptr (see crear): queued work and the IO procedure hold it weakly.
// Dropping the last reference destroys no audio object; owners stop an engine before dropping it.
class MotorDeAudio final : public std::enable_shared_from_this<MotorDeAudio> {
public:
    using IdDeObjeto = SistemaDeAudio::IdDeObjeto;
    using Estado = SistemaDeAudio::Estado;

    static constexpr int kPlanos = 8;
    static constexpr int kMuestrasPorPlano = 4096;
    static constexpr int kTapsPorApp = 16;
    static constexpr int kTaps = kTapsPorApp + 1;  // the global tap, then the per-application ones
    static constexpr int kHuecos = 8;              // route slots of the whole process
    static constexpr int kPares = 512;             // goniometer pairs
    static constexpr int kFotos = 32;              // input buffers in the snapshot

    // One application that gets a tap of its own, with its linear gain.
    struct AppEnLaMezcla {
        IdDeObjeto objeto = 0;
        float ganancia = 1.0f;
        friend bool operator==(const AppEnLaMezcla&, const AppEnLaMezcla&) = default;
    };

    // Why a build failed.
    class Falla {
    public:
        enum class Cual { sinPermiso, sinTap, sinAgregado, sinArranque, sinFormato, sinSalida, sistemaTrabado };

        static Falla sinPermiso(Estado estado) { return Falla(Cual::sinPermiso, estado); }
        static Falla sinTap(Estado estado) { return Falla(Cual::sinTap, estado); }
        static Falla sinAgregado(Estado estado) { return Falla(Cual::sinAgregado, estado); }
        static Falla sinArranque(Estado estado) { return Falla(Cual::sinArranque, estado); }
        static Falla sinFormato() { return Falla(Cual::sinFormato, 0); }
        static Falla sinSalida() { return Falla(Cual::sinSalida, 0); }
        static Falla sistemaTrabado() { return Falla(Cual::sistemaTrabado, 0); }

        Cual cual() const { return cual_; }
        Estado estado() const { return estado_; }  // 0 for the kinds without a status
        // The text for the user (localized, except the stuck-service text).
        std::string descripcion() const;
        // The description up to its first line break.
        std::string primeraLinea() const;

        friend bool operator==(const Falla&, const Falla&) = default;

    private:
        Falla(Cual cual, Estado estado) : cual_(cual), estado_(estado) {}
        Cual cual_;
        Estado estado_;
    };
    // Nothing: success.
    using Resultado = std::optional<Falla>;

    // An object lent to the engine by its owner (convolver, recorder, loudness meter). The owner
    // replaces it on the main thread while the cycle may be running; the cycle takes it once per
    // cycle, and a replaced object is let go only once no cycle holds it any more.
    template <class T>
    class Prestado {
    public:
        Prestado() = default;
        Prestado(const Prestado&) = delete;
        Prestado& operator=(const Prestado&) = delete;

        void poner(std::shared_ptr<T> nuevo);
        std::shared_ptr<T> actual() const;

        // Cycle side: the object for this cycle (null when none), then let go of it.
        T* tomar() noexcept;
        void soltar() noexcept { enUso_.store(nullptr, std::memory_order_seq_cst); }

    private:
        mutable std::mutex candado_;  // owner side only
        std::shared_ptr<T> dueno_;
        std::shared_ptr<T> retirado_;  // replaced while a cycle still held it
        std::atomic<T*> puesto_{nullptr};
        std::atomic<T*> enUso_{nullptr};
    };

    static std::shared_ptr<MotorDeAudio> crear(bool principal);
    ~MotorDeAudio();
    MotorDeAudio(const MotorDeAudio&) = delete;
    MotorDeAudio& operator=(const MotorDeAudio&) = delete;

    // --- lifecycle ------------------------------------------------------------------------------
    // Starts on the engine's queue with a time limit in seconds (the process clock's timer);
    // `luego` gets the result on the main thread. While stuck, fails at once with sistemaTrabado.
    void encender(IdDeObjeto salida, double tope, std::function<void(Resultado)> luego);
    // The build itself, synchronous; runs on the engine's queue (waits for it from elsewhere).
    Resultado encender(IdDeObjeto salida);
    // Stops and destroys every audio object of the engine. The stop runs on the engine's queue,
    // after any build in progress; this call queues it and returns.
    void apagar();
    // The same, then `luego` on the main thread.
    void apagarEnFila(std::function<void()> luego);
    // Rebuilds on that device when the engine runs elsewhere (main thread).
    void recolocar(IdDeObjeto salida);
    // The applications with a tap of their own (the first 16) and the process objects routed to
    // other outputs. New gains apply at once; another tapped list or exclusion set rebuilds.
    void aplicar(std::vector<AppEnLaMezcla> mezcla, std::vector<IdDeObjeto> fuera);
    // Moves the meeting voice enhancer to that process's tap (main thread).
    void ponerElArreglo(IdDeObjeto objeto, ArregloDeLaJunta::Nivel nivel);

    // --- lookups by process object (main thread) --------------------------------------------
    std::optional<float> sonoridad(IdDeObjeto objeto) const;    // LUFS of its tap
    std::optional<float> correccion(IdDeObjeto objeto) const;   // dB of its loudness-matching gain
    std::optional<float> nivelPropio(IdDeObjeto objeto) const;  // peak of its tap
    void fijarEmparejado(IdDeObjeto objeto, float ganancia);    // target, clamped to 0.06 … 8

    // The input snapshot as one trace line.
    std::string fotoDeLaEntrada() const;

    // Registers, once per process, the clean-up at normal exit and on SIGTERM, SIGINT and SIGHUP.
    // Both stop further builds, wait briefly for a build's call in progress, and destroy the audio
    // objects recorded in the process-wide tables; after a signal the process then ends with
    // status 0, or 1 when a destroy failed. A clean-up still stuck 2 s after it began ends the
    // process with status 1 and a line naming the call that did not return.
    static void recogerAlMorir();
    // Only the signal part of it: SIGTERM, SIGINT and SIGHUP run the clean-up (nothing to destroy
    // yet) and end the process with status 0. A program calls it first thing, so that a signal in
    // its first instants ends it as cleanly as a later one. Idempotent.
    static void atenderSenales();
    // Runs after the signal clean-up, just before the process ends (the program removes its
    // single-instance socket there).
    static void fijarUltimaPalabra(void (*antes)());
    // The exit clean-up, run now by a program about to end (no build starts after it). False
    // when a destroy failed.
    static bool recogerAntesDeSalir();
    // The process's clean-up has begun: a build fails from then on, and that is no fault.
    static bool saliendo();

    // --- state -------------------------------------------------------------------------------
    bool principal() const { return principal_; }
    bool andando() const { return andando_.load(); }
    // The meeting voice tap's place in the mix, −1 while the voice is not being processed.
    int indiceDeLaJunta() const { return indiceDeLaJunta_.load(); }
    Resultado ultimaFalla() const;
    // What the last stop could not destroy ("destruirTap 12: estado …"), or nothing.
    std::optional<std::string> fallaAlApagar() const;
    double muestreo() const { return muestreo_.load(std::memory_order_relaxed); }
    int canalesDelTap() const { return canalesDelTap_.load(std::memory_order_relaxed); }
    std::uint64_t vueltas() const { return vueltas_.load(std::memory_order_relaxed); }
    // Resting: the input has been silent and every tail has died away, so the cycle skips the
    // chain, the analyzer and the tap loudness filters and writes silence; the meters' envelopes
    // still fall as they would. Any sound in the input ends it in that same cycle.
    bool reposando() const { return reposando_.load(std::memory_order_relaxed); }
    std::uint64_t vueltasEnReposo() const { return vueltasEnReposo_.load(std::memory_order_relaxed); }
    // Waiting for sound: the next cycle whose filtered first channel carries signal (as the
    // analyzer counts it) clears the wait and sends one wake-up through avisoDeSonido.
    void esperarSonido() { esperandoSonido_.store(true, std::memory_order_relaxed); }
    bool esperandoSonido() const { return esperandoSonido_.load(std::memory_order_relaxed); }
    const Despertador& avisoDeSonido() const { return avisoDeSonido_; }
    // Tests compare the output against an engine that never rests.
    void permitirReposo(bool permitido) { reposoPermitido_.store(permitido, std::memory_order_relaxed); }
    bool atorado() const { return atorado_.load(); }
    // A build in progress; a rebuild, start or stop queued and not yet run (a start or stop counts
    // until it has finished, so the two never both read false while one is due).
    bool montando() const { return montando_.load(); }
    bool montajePendiente() const { return montajePendiente_.load() || encargos_.load() > 0; }
    void desatorar() { atorado_.store(false); }  // after the audio service was restarted
    int hueco() const { return hueco_.load(); }
    // The route slot goes back to the process (owner, after the engine was stopped).
    void devolverHueco();
    std::optional<std::string> salidaUID() const;
    std::vector<IdDeObjeto> objetosConTap() const;
    int cuantosExtra() const { return cuantosExtra_.load(std::memory_order_relaxed); }

    MandosDelEcualizador& mandos() { return mandos_; }
    Analizador& analizador() { return analizador_; }
    const ArregloDeLaJunta& arreglo() const { return arreglo_; }

    // Meter readings the cycle publishes.
    float picoEntrada() const { return picoEntrada_.leer(); }
    float picoSalida() const { return picoSalida_.leer(); }
    float reduccionDeRango() const { return reduccionDeRango_.leer(); }
    float desbalance() const { return desbalance_.leer(); }
    float correlacionMedida() const { return correlacionMedida_.leer(); }
    std::uint64_t escrituraDePares() const { return escrituraDePares_.leer(); }
    // The goniometer ring: (left, right) pairs; pair i at 2i, 2i+1.
    std::array<float, 2 * kPares> pares() const;

    // Lent by the owner (main engine).
    Prestado<Convolucion> convolucion;
    Prestado<Grabadora> grabadora;
    Prestado<MedidorDeSonoridad> medidorDeSonoridad;

private:
    explicit MotorDeAudio(bool principal);

    // A value the IO cycle publishes for other threads: it is the only writer, so a plain atomic
    // is enough and the cycle never waits on a reader.
    template <class T>
    class Publicado {
    public:
        explicit Publicado(T inicial) : valor_(inicial) {}
        T leer() const { return valor_.load(std::memory_order_acquire); }
        // Writer side only (the IO cycle): valor = f(valor).
        template <class F>
        void cambiar(F f) noexcept {
            valor_.store(f(valor_.load(std::memory_order_relaxed)), std::memory_order_relaxed);
        }
        void escribir(T valor) noexcept { valor_.store(valor, std::memory_order_release); }

    private:
        std::atomic<T> valor_;
    };

    class Arranque;

    static int tomarHueco();

    Resultado montar(IdDeObjeto salida);  // the build, on montaje
    // On montaje, after a build or a change in place: when taps the mix asks for did not come out
    // (`faltan`), another try 1.5 s later while the mix still asks for them, at most three in a row.
    // A change in place left them out with no try again until the next change of the mix: a
    // call's ducking never reached the application.
    void reintentarLosTaps(IdDeObjeto salidaPedida, bool faltan);
    int reintentosDeTaps_ = 0;  // on montaje
    // Running on the output a build for `salida` would pick, with the mix asked for (on montaje).
    bool quedaDondeEsta(IdDeObjeto salida);
    // The taps and exclusions built are the ones asked for (takes candadoDeMezcla_).
    bool mezclaPuesta() const;
    // Each application with a tap gets the gain the mix asks for now (candadoDeMezcla_ held).
    void ponerGananciasDeLaMezcla();
    void desmontar();                     // destroys what the last build made, on montaje
    Falla fallar(Falla falla);            // records ultimaFalla
    void remontar();
    void recolocarElArreglo();
    int indiceDe(IdDeObjeto objeto) const;  // tap index of a process object, -1 when none
    void vuelta(const SistemaDeAudio::ListaDeBuffers& entrada, SistemaDeAudio::ListaDeBuffers& salida) noexcept;
    // Parts of the cycle that the resting cycle shares.
    void caerLosMedidoresDeTap(int cuadros, float a) noexcept;  // a: the loudness envelopes' step
    void caerLasSonoridades(double sumaAntes, double sumaDespues, int cuadros, float a) noexcept;
    void publicarPicos(float entrada, float salida, float reduccion) noexcept;
    // Whether the cycle just run leaves the engine resting: `callada` (silent input, no tool
    // listening, the chain's output below -140 dBFS) for long enough that every tail has gone,
    // and the chain settled.
    void seguirLaCalma(bool callada, int cuadros, double fs) noexcept;
    void avisarSiSuena(const float* plano, int cuadros) noexcept;

    const bool principal_;
    MandosDelEcualizador mandos_;
    MotorDeFiltros filtros_;
    Analizador analizador_;
    std::atomic<bool> andando_{false};
    mutable std::mutex estado_;  // ultimaFalla_, salidaUID_ (never the cycle)
    Resultado ultimaFalla_;
    std::optional<std::string> fallaAlApagar_;
    std::optional<std::string> salidaUID_;
    std::atomic<double> muestreo_{48000.0};
    std::atomic<int> canalesDelTap_{0};

    // The build's own objects: touched on montaje only.
    std::shared_ptr<SistemaDeAudio> sistema_;  // the audio system they were made on
    IdDeObjeto tap_ = 0;
    std::optional<std::string> tapUUID_;
    std::vector<IdDeObjeto> tapsExtra_;
    IdDeObjeto agregado_ = 0;
    std::optional<SistemaDeAudio::IdDeProcedimiento> proc_;
    bool corrigiendoLaSalida_ = false;

    // Guarded by candadoDeMezcla_ (held for copies and comparisons only).
    mutable CandadoGiratorio candadoDeMezcla_;
    std::vector<AppEnLaMezcla> mezcla_;
    std::vector<IdDeObjeto> objetosConTap_;
    std::vector<IdDeObjeto> fueraPedido_;
    std::vector<IdDeObjeto> fueraMontado_;
    IdDeObjeto objetoDeLaJunta_ = 0;
    ArregloDeLaJunta::Nivel nivelDeLaJunta_ = ArregloDeLaJunta::Nivel::no;

    ArregloDeLaJunta arreglo_;
    std::atomic<int> indiceDeLaJunta_{-1};

    std::unique_ptr<ColaSerial> montaje_;
    std::atomic<bool> montajePendiente_{false};
    std::atomic<bool> montando_{false};
    std::atomic<int> encargos_{0};  // starts and stops queued or running on montaje

    // Read by the cycle without a lock.
    std::array<std::atomic<float>, kTapsPorApp> ganancias_;
    std::atomic<int> cuantosExtra_{0};
    std::array<std::atomic<float>, kTaps> picosPorTap_;
    std::array<Sonoridad, kTaps> sonoridades_;
    std::array<std::atomic<float>, kTaps> lufsPorTap_;
    std::array<std::atomic<float>, kTapsPorApp> metaDeEmparejado_;
    std::array<std::atomic<float>, kTapsPorApp> gananciaDeEmparejado_;
    Sonoridad sonoridadAntes_;
    Sonoridad sonoridadDespues_;
    Publicado<float> desbalance_{0.0f};
    std::array<std::atomic<float>, 2 * kPares> pares_;
    Publicado<std::uint64_t> escrituraDePares_{0};
    Publicado<float> correlacionMedida_{1.0f};
    std::array<std::atomic<std::uint32_t>, kFotos> fotoCanales_;
    std::array<std::atomic<std::uint32_t>, kFotos> fotoBytes_;
    std::array<std::atomic<float>, kFotos> fotoPicos_;
    std::atomic<int> fotoCuantos_{0};
    std::atomic<std::uint64_t> vueltas_{0};
    Publicado<float> picoEntrada_{0.0f};
    Publicado<float> picoSalida_{0.0f};
    Publicado<float> reduccionDeRango_{0.0f};
    std::atomic<bool> atorado_{false};
    std::atomic<bool> reposando_{false};
    std::atomic<bool> reposoPermitido_{true};
    std::atomic<std::uint64_t> vueltasEnReposo_{0};
    std::atomic<bool> esperandoSonido_{false};
    Despertador avisoDeSonido_;
    std::int64_t cuadrosEnCalma_ = 0;  // IO thread only, and the build while no cycle runs
    std::int64_t cuadrosCallados_ = 0;  // frames of silent input just before this cycle (same threads)
    std::atomic<std::int64_t> arrancadoEn_{0};  // steady clock, ns: when the chain's procedure was started
    static std::int64_t ahoraEnNanosegundos() noexcept;  // the steady clock, as arrancadoEn_ holds it
    std::atomic<int> hueco_{-1};
    std::unique_ptr<float[]> mezclado_;     // kPlanos planes of kMuestrasPorPlano samples
    std::unique_ptr<float[]> canalLimpio_;  // one tap channel as the mix reads it (IO thread only)
    // Per-cycle scratch of the tap loudness (IO thread only).
    std::array<double, kTaps> sumaDeTap_{};
    std::array<int, kTaps> canalesDeTap_{};
};

// --- Prestado ------------------------------------------------------------------------------------

template <class T>
void MotorDeAudio::Prestado<T>::poner(std::shared_ptr<T> nuevo) {
    std::shared_ptr<T> viejo;
    std::shared_ptr<T> libre;  // freed outside the lock
    {
        std::lock_guard<std::mutex> g(candado_);
        viejo = std::move(dueno_);
        dueno_ = std::move(nuevo);
        puesto_.store(dueno_.get(), std::memory_order_seq_cst);
        // A cycle that took the old object before the store above still shows it in enUso_;
        // one that starts after it sees the new one.
        T* usado = enUso_.load(std::memory_order_seq_cst);
        if (retirado_ && retirado_.get() != usado) libre = std::move(retirado_);
        if (viejo && viejo.get() == usado && viejo != dueno_) retirado_ = std::move(viejo);
    }
}

template <class T>
std::shared_ptr<T> MotorDeAudio::Prestado<T>::actual() const {
    std::lock_guard<std::mutex> g(candado_);
    return dueno_;
}

template <class T>
T* MotorDeAudio::Prestado<T>::tomar() noexcept {
    T* p = puesto_.load(std::memory_order_seq_cst);
    for (;;) {
        enUso_.store(p, std::memory_order_seq_cst);
        T* otra = puesto_.load(std::memory_order_seq_cst);
        if (otra == p) return p;
        p = otra;
    }
}

}  // namespace zunar
