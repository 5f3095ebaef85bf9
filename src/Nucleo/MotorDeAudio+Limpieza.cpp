// The process-wide tables of live audio objects, the route slots, and the clean-up at exit and on
// SIGTERM, SIGINT and SIGHUP.
#include "Nucleo/MotorDeAudio+Tablas.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "Plataforma/Audio/SistemaDeAudio.h"

namespace zunar {

namespace motor {

namespace {

constinit TablasVivas tablas;

// The self-pipe: the handler only writes the signal's number; a normal thread does the work.
constinit int tuberia[2] = {-1, -1};
constinit std::atomic<void (*)()> ultimaPalabra{nullptr};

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
void destruirAgregadoYProc(SistemaDeAudio& sistema, std::atomic<TablasVivas::Id>& agregado,
                           std::atomic<TablasVivas::Id>& proc) {
    const auto p = proc.exchange(0);
    const auto a = agregado.exchange(0);
    if (a == 0) return;
    if (p != 0) {
        sistema.parar(a, p);
        sistema.destruirProcedimiento(a, p);
    }
    sistema.destruirAgregado(a);
}

void destruirTap(SistemaDeAudio& sistema, std::atomic<TablasVivas::Id>& tap) {
    if (const auto t = tap.exchange(0); t != 0) sistema.destruirTap(t);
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
            destruirLoVivo();
            if (auto antes = ultimaPalabra.load()) antes();
            ::_exit(0);
        }
        if (leido < 0 && errno == EINTR) continue;
        return;
    }
}

void alSalir() { destruirLoVivo(); }

}  // namespace

TablasVivas& tablasVivas() { return tablas; }

void destruirLoVivo() {
    if (!hayAlgoVivo()) return;
    SistemaDeAudio& sistema = SistemaDeAudio::actual();
    destruirAgregadoYProc(sistema, tablas.agregadoVivo, tablas.procVivo);
    destruirTap(sistema, tablas.tapVivo);
    // Every slot, not only the first cuantosExtraVivos: a build records a tap before its count.
    for (auto& tap : tablas.tapsExtraVivos) destruirTap(sistema, tap);
    tablas.cuantosExtraVivos.store(0);
    for (int h = 0; h < MotorDeAudio::kHuecos; ++h) {
        destruirAgregadoYProc(sistema, tablas.agregadosDeRutas[h], tablas.procsDeRutas[h]);
        for (int i = 0; i < MotorDeAudio::kTapsPorApp; ++i)
            destruirTap(sistema, tablas.tapsDeRutas[h * MotorDeAudio::kTapsPorApp + i]);
    }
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

void MotorDeAudio::recogerAlMorir() {
    auto& tablas = motor::tablasVivas();
    if (tablas.vigilanciaPuesta.exchange(true)) return;
    // The current audio system's own statics exist before the exit hook is registered, so they
    // are still there when it runs.
    (void)SistemaDeAudio::compartido();
    std::atexit(motor::alSalir);

    if (::pipe2(motor::tuberia, O_CLOEXEC) != 0) return;
    // A burst of signals must never block the handler.
    ::fcntl(motor::tuberia[1], F_SETFL, ::fcntl(motor::tuberia[1], F_GETFL) | O_NONBLOCK);
    std::thread(motor::esperarSenales).detach();

    struct sigaction accion {};
    accion.sa_handler = motor::alRecibirSenal;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (int senal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(senal, &accion, nullptr);
}

void MotorDeAudio::fijarUltimaPalabra(void (*antes)()) { motor::ultimaPalabra.store(antes); }

}  // namespace zunar
