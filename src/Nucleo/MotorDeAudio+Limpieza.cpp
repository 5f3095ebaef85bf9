// The process-wide tables of live audio objects, the route slots, and the clean-up at exit and on
// SIGTERM, SIGINT and SIGHUP, which ends the process within a deadline even when a call hangs.
#include "Nucleo/MotorDeAudio+Tablas.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "Plataforma/Audio/SistemaDeAudio.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace motor {

namespace {

constinit TablasVivas tablas;

// The self-pipe: the handler only writes the signal's number; a normal thread does the work.
constinit int tuberia[2] = {-1, -1};
constinit std::atomic<void (*)()> ultimaPalabra{nullptr};

// How long one step of the clean-up may go without returning before the process ends anyway.
constexpr double plazoDeLaLimpieza = 2.0;  // seconds
// Of which the wait for a build's call in progress may take this much.
constexpr double esperaPorElMontaje = 1.0;

// What the clean-up is doing, named in the line written when its deadline passes.
constinit std::atomic<const char*> pasoDeLaLimpieza{nullptr};
constinit std::atomic<TablasVivas::Id> objetoDeLaLimpieza{0};
constinit std::atomic<unsigned> pasosDeLaLimpieza{0};  // counts them, so the deadline sees progress

void anotarPaso(const char* que, TablasVivas::Id objeto) {
    objetoDeLaLimpieza.store(objeto);
    pasoDeLaLimpieza.store(que);
    pasosDeLaLimpieza.fetch_add(1);
}

void informar(const std::string& texto) {
    const std::string linea = "Zunar: " + texto + "\n";
    // Straight to the descriptor: a thread stuck in the audio system may hold stdio's lock.
    const ssize_t escrito = ::write(STDERR_FILENO, linea.data(), linea.size());
    (void)escrito;
    if (Sonda::rastreando()) Sonda::rastrear(texto);
}

// Set when the wait for the build's call in progress ran out: that call may be destroying the very
// object the clean-up takes from the tables, so "no such object" means it got there first.
constinit std::atomic<bool> montajeSinVolver{false};

bool resultado(const char* que, TablasVivas::Id objeto, SistemaDeAudio::Estado estado) {
    if (estado == SistemaDeAudio::ok) return true;
    if (estado == SistemaDeAudio::objetoMalo && montajeSinVolver.load()) {
        informar(std::string("limpieza: ") + que + " " + std::to_string(objeto) + ": ya no existía");
        return true;
    }
    informar(std::string("limpieza: ") + que + " " + std::to_string(objeto) + " falló (estado " +
             std::to_string(estado) + "); el objeto sigue vivo");
    return false;
}

template <class T>
bool algoVivo(const T& ids) {
    for (const auto& id : ids)
        if (id.load() != 0) return true;
    return false;
}

bool hayAlgoVivo() {
    return tablas.tapVivo.load() != 0 || tablas.agregadoVivo.load() != 0 || tablas.procVivo.load() != 0 ||
           algoVivo(tablas.tapsExtraVivos) || algoVivo(tablas.agregadosDeRutas) || algoVivo(tablas.procsDeRutas) ||
           algoVivo(tablas.tapsDeRutas);
}

// Each entry is taken with an exchange, so an object is destroyed by one caller only.
bool destruirAgregadoYProc(SistemaDeAudio& sistema, std::atomic<TablasVivas::Id>& agregado,
                           std::atomic<TablasVivas::Id>& proc) {
    const auto p = proc.exchange(0);
    const auto a = agregado.exchange(0);
    if (a == 0) return true;
    bool bien = true;
    if (p != 0) {
        anotarPaso("parar", a);
        sistema.parar(a, p);
        anotarPaso("destruirProcedimiento", p);
        bien = resultado("destruirProcedimiento", p, sistema.destruirProcedimiento(a, p)) && bien;
    }
    anotarPaso("destruirAgregado", a);
    return resultado("destruirAgregado", a, sistema.destruirAgregado(a)) && bien;
}

bool destruirTap(SistemaDeAudio& sistema, std::atomic<TablasVivas::Id>& tap) {
    const auto t = tap.exchange(0);
    if (t == 0) return true;
    anotarPaso("destruirTap", t);
    return resultado("destruirTap", t, sistema.destruirTap(t));
}

// A step that does not return within the deadline ends the process anyway, naming the call. The
// time is counted per step, and only as this thread saw it pass: on a machine so loaded that every
// call is slow, or that this thread itself wakes seconds late, the clean-up is still moving and
// ending it would leave objects behind.
void vigilarElPlazo(const std::shared_ptr<std::atomic<bool>>& terminada) {
    using Reloj = std::chrono::steady_clock;
    constexpr auto vistazo = std::chrono::milliseconds(5);
    constexpr auto tope = std::chrono::milliseconds(50);  // of one look's time counted
    unsigned visto = pasosDeLaLimpieza.load();
    Reloj::duration quieto{};
    auto antes = Reloj::now();
    while (!terminada->load()) {
        std::this_thread::sleep_for(vistazo);
        const auto ahora = Reloj::now();
        const unsigned paso = pasosDeLaLimpieza.load();
        if (paso != visto) {
            visto = paso;
            quieto = {};
        } else {
            quieto += std::min<Reloj::duration>(ahora - antes, tope);
        }
        antes = ahora;
        if (quieto < std::chrono::duration<double>(plazoDeLaLimpieza) || terminada->load()) continue;
        const char* que = pasoDeLaLimpieza.load();
        informar(std::string("limpieza: un paso no volvió en ") + std::to_string(static_cast<int>(plazoDeLaLimpieza)) +
                 " s; sin volver: " + (que != nullptr ? que : "?") + " " + std::to_string(objetoDeLaLimpieza.load()) +
                 "; se sale igual");
        ::_exit(1);
    }
}

// Once the clean-up has emptied the tables and no step can start, a route slot indexes nothing:
// an engine still held (a coordinator left running) gives its slot back here, not later.
void devolverLosHuecos() {
    for (auto& ocupado : tablas.huecosOcupados) ocupado.store(false);
}

// The clean-up under its deadline. False when a destroy failed.
bool limpiarConPlazo() {
    // A second clean-up (the probe's, then the exit's) does not wait for the build again.
    const bool yaEspero = tablas.cerradas.exchange(true);
    if (!hayAlgoVivo() && (yaEspero || tablas.pasosEnCurso.load() == 0)) {
        devolverLosHuecos();
        return true;
    }
    auto terminada = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread(vigilarElPlazo, terminada).detach();
    } catch (const std::system_error&) {
        // No thread for the deadline: the clean-up still runs.
    }
    const bool bien = destruirLoVivo(yaEspero ? 0.0 : esperaPorElMontaje);
    devolverLosHuecos();
    terminada->store(true);
    return bien;
}

void alRecibirSenal(int senal) {
    // Only async-signal-safe calls here.
    const int guardado = errno;
    const unsigned char byte = static_cast<unsigned char>(senal);
    const ssize_t escrito = ::write(tuberia[1], &byte, 1);
    (void)escrito;
    errno = guardado;
}

void esperarSenales() {
    for (;;) {
        unsigned char byte = 0;
        const ssize_t leido = ::read(tuberia[0], &byte, 1);
        if (leido == 1) {
            const bool bien = limpiarConPlazo();
            if (auto antes = ultimaPalabra.load()) antes();
            ::_exit(bien ? 0 : 1);
        }
        if (leido < 0 && errno == EINTR) continue;
        return;
    }
}

void alSalir() { limpiarConPlazo(); }

}  // namespace

TablasVivas& tablasVivas() { return tablas; }

Paso::Paso() {
    // Paired with the clean-up's store of `cerradas` and load of `pasosEnCurso` (both sequentially
    // consistent): either it waits for this step, or this step sees it has begun.
    tablas.pasosEnCurso.fetch_add(1);
    dentro_ = !tablas.cerradas.load();
    if (!dentro_) tablas.pasosEnCurso.fetch_sub(1);
}

Paso::~Paso() {
    if (dentro_) tablas.pasosEnCurso.fetch_sub(1);
}

bool destruirLoVivo(double espera) {
    tablas.cerradas.store(true);
    // A build's call that has created an object is recorded before its step ends.
    anotarPaso("esperar al montaje en curso", 0);
    const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(espera);
    while (tablas.pasosEnCurso.load() != 0) {
        if (std::chrono::steady_clock::now() >= fin) {
            informar("limpieza: una llamada del montaje sigue sin volver; se destruye lo anotado");
            montajeSinVolver.store(true);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!hayAlgoVivo()) return true;
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    bool bien = destruirAgregadoYProc(sistema, tablas.agregadoVivo, tablas.procVivo);
    bien = destruirTap(sistema, tablas.tapVivo) && bien;
    // Every slot, not only the first cuantosExtraVivos: a build records a tap before its count.
    for (auto& tap : tablas.tapsExtraVivos) bien = destruirTap(sistema, tap) && bien;
    tablas.cuantosExtraVivos.store(0);
    for (int h = 0; h < MotorDeAudio::kHuecos; ++h) {
        bien = destruirAgregadoYProc(sistema, tablas.agregadosDeRutas[h], tablas.procsDeRutas[h]) && bien;
        for (int i = 0; i < MotorDeAudio::kTapsPorApp; ++i)
            bien = destruirTap(sistema, tablas.tapsDeRutas[h * MotorDeAudio::kTapsPorApp + i]) && bien;
    }
    anotarPaso("terminar", 0);
    return bien;
}

}  // namespace motor

int MotorDeAudio::tomarHueco() {
    auto& ocupados = motor::tablasVivas().huecosOcupados;
    for (int h = 0; h < kHuecos; ++h) {
        bool libre = false;
        if (ocupados[h].compare_exchange_strong(libre, true)) return h;
    }
    return -1;
}

void MotorDeAudio::devolverHueco() {
    if (principal_) return;
    const int h = hueco_.exchange(-1);
    if (h >= 0) motor::tablasVivas().huecosOcupados[h].store(false);
}

void MotorDeAudio::atenderSenales() {
    static std::once_flag una;
    std::call_once(una, [] {
        if (::pipe2(motor::tuberia, O_CLOEXEC) != 0) return;
        // A burst of signals must never block the handler.
        ::fcntl(motor::tuberia[1], F_SETFL, ::fcntl(motor::tuberia[1], F_GETFL) | O_NONBLOCK);
        std::thread(motor::esperarSenales).detach();

        struct sigaction accion {};
        accion.sa_handler = motor::alRecibirSenal;
        sigemptyset(&accion.sa_mask);
        accion.sa_flags = SA_RESTART;
        for (int senal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(senal, &accion, nullptr);
    });
}

void MotorDeAudio::recogerAlMorir() {
    auto& tablas = motor::tablasVivas();
    if (tablas.vigilanciaPuesta.exchange(true)) return;
    // The current audio system's own statics exist before the exit hook is registered, so they
    // are still there when it runs.
    (void)SistemaDeAudio::compartido();
    std::atexit(motor::alSalir);
    atenderSenales();
}

void MotorDeAudio::fijarUltimaPalabra(void (*antes)()) { motor::ultimaPalabra.store(antes); }

bool MotorDeAudio::recogerAntesDeSalir() { return motor::limpiarConPlazo(); }

bool MotorDeAudio::saliendo() { return motor::tablasVivas().cerradas.load(); }

}  // namespace zunar
