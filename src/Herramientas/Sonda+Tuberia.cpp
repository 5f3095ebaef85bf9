// The default probe: lists outputs and audio processes, starts one main engine on the default
// output with a known curve, measures whether audio comes in and goes out, and stops it.
#include "Herramientas/Sonda+Interno.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "Dominio/Perfil.h"
#include "Nucleo/MotorDeAudio.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Plataforma/Audio/SistemaDeAudio.h"
#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire.h"

namespace zunar::Sonda {

namespace {

using RelojDeTuberia = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time during the run does not distort the
// figures.
double segundosDesde(RelojDeTuberia::time_point t) { return std::chrono::duration<double>(RelojDeTuberia::now() - t).count(); }

// A peak as dBFS, or a dash below the floor.
std::string nivel(float pico) { return dBFS(pico, " —  "); }

// The run length as whole seconds, the fraction dropped.
long long enteros(double segundos) { return static_cast<long long>(segundos); }

}  // namespace

// Runs its sections in order and leaves early when there is no output or the engine does not
// start. Of its ways out, only the one after a faulty shutdown calls marcarFalla.
void correr(double segundos) {
    const auto sistema = SistemaDeAudio::compartido();
    linea("SONDA DE ZUNAR");
    decir(limpio(sistema->versionDelSistema()));
    decir(sello());
    const auto paquete = sistema->identificadorPropio();
    decir("proceso " + std::to_string(sistema->pidPropio()) + "  ·  " +
          (paquete ? limpio(*paquete) : std::string("sin paquete")));
    // The cast only picks the label: a back-end of any class other than the PipeWire one is
    // reported as simulated.
    decir(std::string("sistema de audio: ") +
          (dynamic_cast<SistemaDeAudioPipeWire*>(sistema.get()) ? "PipeWire" : "simulado"));

    linea("1 · APARATOS DE SALIDA");
    const auto salidas = SalidasDeAudio::enumerar();
    // This id only places the arrow in the list. The device actually used comes from elegirSalida
    // below, which can report a forced choice instead.
    const std::uint32_t predeterminada = salidaPredeterminada();
    for (const auto& s : salidas) {
        decir(std::string(s.id == predeterminada ? "→" : " ") + " [" + std::to_string(s.id) + "] " + limpio(s.nombre) +
              "  ·  " + limpio(s.clase) + "  ·  " + std::to_string(s.canales) + " canales");
        decir("     uid: " + limpio(s.uid));
    }
    bool forzada = false;
    std::string nombreForzado;
    const std::uint32_t salida = elegirSalida(&forzada, &nombreForzado);
    if (forzada) {
        decir("");
        decir("  (forzado a «" + limpio(nombreForzado) + "»)");
    }
    if (salida == 0) {
        decir("");
        decir("✗ no hay salida predeterminada");
        return;
    }

    linea("2 · PROCESOS CON AUDIO");
    {
        // The block limits the life of this object: the process list is destroyed before the
        // engine is created.
        ProcesosDeAudio procesos;
        esperarLaLista();
        if (procesos.procesos().empty()) decir("  (ninguno sonando ahora mismo)");
        for (const auto& p : procesos.procesos()) {
            std::string marcas;
            if (p.reproduciendo) marcas = "reproduce";
            // A process doing both reads "reproduce+graba"; the plus sign appears only when the
            // first mark is already there.
            if (p.grabando) marcas += marcas.empty() ? "graba" : "+graba";
            decir("  " + ajustar(limpio(p.nombre), 22, true) + " " + limpio(p.paquete) + "  [" + marcas + "]");
        }
    }
    const auto propio = ProcesosDeAudio::objetoDeEsteProceso();
    decir("  nuestro objeto de proceso: " + (propio ? std::to_string(*propio) : std::string("todavía no existe")));

    linea("3 · TAP + AGREGADO");
    if (const auto nuestros = ProcesosDeAudio::objetosDeZunar(); nuestros.size() > 1) {
        decir("  aviso: hay " + std::to_string(nuestros.size()) + " procesos de Zunar con audio. Los taps se");
        decir("  excluyen entre sí, así que no se realimentan, pero las cifras");
        decir("  de abajo son las que ve ESTA copia, no lo que oye el usuario.");
    }

    const auto motor = MotorDeAudio::crear(true);
    // Taken after the engine is created, so the start time printed below leaves out its
    // construction but includes the wait for the completion, which is noticed only between turns
    // of the loop.
    const auto t0 = RelojDeTuberia::now();
    MotorDeAudio::recogerAlMorir();
    // Filled by the completion, which runs on this thread while the loop below turns.
    struct Arranque {
        // The loop below waits on this flag, so the starting value of the result next to it is a
        // placeholder that is never reported: the completion replaces it before setting the flag.
        bool listo = false;
        MotorDeAudio::Resultado resultado = MotorDeAudio::Falla::sistemaTrabado();
    };
    // Shared with the completion, which holds its own reference, so the state lives as long as
    // either side still needs it.
    auto arranque = std::make_shared<Arranque>();
    motor->encender(salida, 6.0, [arranque](MotorDeAudio::Resultado resultado) {
        arranque->resultado = resultado;
        arranque->listo = true;
    });
    while (!arranque->listo) correrElBucle(0.05);

    // The test is inverted from what the name suggests: a result that converts to true carries a
    // failure, and an empty one means the engine started.
    if (arranque->resultado) {
        decir("✗ " + arranque->resultado->descripcion());
        decir(
            "\nSi dice «permiso»: el sistema de audio pide autorización para capturar el audio\n"
            "del sistema. Aquí la decide el mundo simulado: \"permisos\" → \"captura\" en el\n"
            "archivo que nombra ZUNAR_MUNDO (\"concedido\" o \"negado\"); el mundo de\n"
            "fábrica la concede.");
        return;
    }
    decir("✓ encendido en " + formato("%.0f", segundosDesde(t0) * 1000) + " ms");
    decir("  muestreo " + std::to_string(static_cast<long long>(motor->muestreo())) + " Hz  ·  canales del tap " +
          std::to_string(motor->canalesDelTap()));

    linea("4 · ¿PASA AUDIO? (" + std::to_string(enteros(segundos)) + " s)");
    decir("  Pon música AHORA. Se mide el pico de entrada y de salida.");

    // A known curve: the voice profile, about -6 dB of preamp.
    auto& mandos = motor->mandos();
    mandos.encendido = true;
    const auto& ganancias = Perfil::voz().ganancias();
    // Stops at the shorter of the two lists; targets beyond the profile's gains keep the value
    // they had.
    for (std::size_t i = 0; i < ganancias.size() && i < mandos.objetivo.size(); ++i)
        mandos.objetivo[i] = static_cast<float>(ganancias[i]);
    // The gains are written before the version goes up. Release ordering makes them visible to a
    // reader that loads the new version with acquire; raising it earlier could announce a
    // half-written curve.
    mandos.version.fetch_add(1, std::memory_order_release);
    // A linear factor, not decibels: 20 * log10(0.5) is about -6.02 dB.
    mandos.preamplificador = 0.5f;

    const auto t2 = RelojDeTuberia::now();
    std::uint64_t anteriores = 0;
    bool llego = false;
    // The limit is checked only between turns, so the last one may finish slightly past it. A
    // length of zero or less prints no rows and leaves llego false.
    while (segundosDesde(t2) < segundos) {
        correrElBucle(0.5);
        const float entrada = motor->picoEntrada();
        const float salidaPico = motor->picoSalida();
        const std::uint64_t vueltas = motor->vueltas();
        // Prints the callbacks since the previous row, subtracted as signed numbers so that a
        // counter that went back would show as negative instead of huge. The first row starts from
        // 0 and therefore also counts the callbacks run before the loop.
        decir("  t+" + formato("%4.1f", segundosDesde(t2)) + "s" + "   vueltas " +
              std::to_string(static_cast<long long>(vueltas) - static_cast<long long>(anteriores)) + "   entrada " +
              nivel(entrada) + " dBFS   salida " + nivel(salidaPico) + " dBFS");
        // The threshold is a linear peak of 0.0001, or -80 dBFS. One row above it is enough, and
        // later silence does not clear the flag. It looks at the input, so the gains and preamp
        // set above do not decide it.
        if (entrada > 0.0001f) llego = true;
        anteriores = vueltas;
    }

    linea("5 · VEREDICTO");
    // The lifetime total, not the last difference, so an engine that ran and then stalled still
    // counts as having run.
    const std::uint64_t total = motor->vueltas();
    decir(total > 0 ? "✓ el IOProc corre (" + std::to_string(total) + " vueltas)" : "✗ el IOProc NUNCA corrió");
    decir(llego ? "✓ llegó audio del sistema al tap" : "· no llegó audio — ¿había algo sonando?");

    // The stop is queued on the engine's own queue; wait for it so nothing outlives the report.
    auto apagado = std::make_shared<bool>(false);
    // The lambda keeps its own reference to the flag, and the loop below keeps this thread turning
    // until it is set.
    motor->apagarEnFila([apagado] { *apagado = true; });
    while (!*apagado) correrElBucle(0.05);
    // Read only once the completion has arrived, since the outcome of the shutdown is not settled
    // before then.
    if (const auto falla = motor->fallaAlApagar()) {
        // An object that could not be destroyed outlives the probe: no clean stop.
        decir("✗ el apagado dejó objetos vivos: " + limpio(*falla));
        if (rastreando()) rastrear("apagado con fallas: " + *falla);
        marcarFalla();
        return;
    }
    decir("✓ apagado limpio; el sistema vuelve a sonar solo");
}

}  // namespace zunar::Sonda
