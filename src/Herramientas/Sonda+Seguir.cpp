// "--seguir": does a tap of an application keep capturing it when the application plays on
// another output than the aggregate's own device? The probe plays a quiet tone of its own on a
// second output, taps its own process into an aggregate on the default output and measures what
// arrives.
#include "Herramientas/Sonda+Interno.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Nucleo/CA.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Plataforma/Audio/SistemaDeAudio.h"

namespace zunar::Sonda {

namespace {

using IdDeObjetoDelSeguir = SistemaDeAudio::IdDeObjeto;
using SistemaDelSeguir = SistemaDeAudio;

// This name and the uid below begin with the prefixes that `limpiar` looks for, so that a killed
// run of this probe can be cleaned up as well.
constexpr const char* kNombreDelSeguir = "Zunar sonda · seguir";
constexpr const char* kAgregadoDelSeguir = "com.zunar.agregado.seguir";
constexpr double kHzDelTonoDelSeguir = 440;
// The level is tied to the −46 in `elTapSiguio` and to the "−40.0" printed with the result; all
// three have to change together.
constexpr float kAmplitudDelTonoDelSeguir = 0.01f;  // −40 dBFS

// The tone's phase lives on the IO thread only; every channel carries the same signal.
struct TonoDelSeguir {
    // Both are angles in radians: `fase` is where the next call begins, `paso` the advance per
    // frame.
    double fase = 0;
    double paso = 0;
};

// The returned procedure shares ownership of the tone's state, so the state lasts as long as the
// procedure does.
SistemaDelSeguir::ProcedimientoES tonoDelSeguir(const std::shared_ptr<TonoDelSeguir>& tono) {
    return [tono](const SistemaDelSeguir::Marca&, const SistemaDelSeguir::ListaDeBuffers&,
                  const SistemaDelSeguir::Marca&, SistemaDelSeguir::ListaDeBuffers& salida,
                  const SistemaDelSeguir::Marca&) {
        // Stays 0 when no buffer can be used, and then the phase does not advance.
        std::uint32_t cuadros = 0;
        for (std::uint32_t i = 0; i < salida.cuantos; ++i) {
            const SistemaDelSeguir::Buffer& b = salida.buffers[i];
            // Also keeps a channel count of 0 away from the division below.
            if (b.datos == nullptr || b.canales == 0) continue;
            // From bytes to samples to frames: 4,096 bytes in two channels are 1,024 floats, or
            // 512 frames.
            const std::uint32_t n = b.bytes / static_cast<std::uint32_t>(sizeof(float)) / b.canales;
            for (std::uint32_t k = 0; k < n; ++k) {
                // Every buffer starts from the same phase, so devices that give each channel its
                // own buffer get the same signal in all of them.
                const auto x = static_cast<float>(std::sin(tono->fase + k * tono->paso)) * kAmplitudDelTonoDelSeguir;
                for (std::uint32_t c = 0; c < b.canales; ++c) b.datos[k * b.canales + c] = x;
            }
            cuadros = n;
        }
        // Advances once per call, after all the buffers, so the next call continues the sine
        // without a click. At 48 kHz, 512 frames advance 29.49 rad, which fmod folds to 4.36;
        // without the fold the phase would grow without end and lose precision.
        tono->fase = std::fmod(tono->fase + tono->paso * cuadros, 2 * std::numbers::pi);
    };
}

// Raises the peak with what the tap brought and plays silence.
SistemaDelSeguir::ProcedimientoES picoDelSeguir(const std::shared_ptr<std::atomic<float>>& pico) {
    return [pico](const SistemaDelSeguir::Marca&, const SistemaDelSeguir::ListaDeBuffers& entrada,
                  const SistemaDelSeguir::Marca&, SistemaDelSeguir::ListaDeBuffers& salida,
                  const SistemaDelSeguir::Marca&) {
        // Begins from the stored peak, so the result is the highest of the whole run. A plain load
        // and store is enough because this procedure is the one place that writes it.
        float mayor = pico->load(std::memory_order_relaxed);
        for (std::uint32_t i = 0; i < entrada.cuantos; ++i) {
            const SistemaDelSeguir::Buffer& b = entrada.buffers[i];
            if (b.datos == nullptr) continue;
            for (std::uint32_t k = 0; k < b.bytes / sizeof(float); ++k) mayor = std::max(mayor, std::fabs(b.datos[k]));
        }
        pico->store(mayor, std::memory_order_relaxed);
        // Silence keeps the captured tone from being played again on the default output.
        for (std::uint32_t i = 0; i < salida.cuantos; ++i) {
            const SistemaDelSeguir::Buffer& b = salida.buffers[i];
            if (b.datos != nullptr) std::memset(b.datos, 0, b.bytes);
        }
    };
}

// The result points into `salidas`, so it lasts only as long as that vector; null means that no
// output has the id.
const SalidasDeAudio::Salida* salidaDelSeguirConId(const std::vector<SalidasDeAudio::Salida>& salidas,
                                          IdDeObjetoDelSeguir id) {
    for (const auto& s : salidas)
        if (s.id == id) return &s;
    return nullptr;
}

// The output named by "--salida", when some output's lowercased name contains the value.
const SalidasDeAudio::Salida* salidaNombradaDelSeguir(const std::vector<SalidasDeAudio::Salida>& salidas) {
    bool forzada = false;
    const IdDeObjetoDelSeguir id = elegirSalida(&forzada);
    // `elegirSalida` returns an id in either case; `forzada` tells whether it was asked for, and
    // without it the caller has to choose.
    return forzada ? salidaDelSeguirConId(salidas, id) : nullptr;
}

// The tone plays from its start until `parar`; what it made goes in reverse order.
class TonoDelSeguirEnMarcha {
public:
    explicit TonoDelSeguirEnMarcha(std::shared_ptr<SistemaDeAudio> sistema) : sistema_(std::move(sistema)) {}
    // A copy would stop and destroy the same procedure a second time.
    TonoDelSeguirEnMarcha(const TonoDelSeguirEnMarcha&) = delete;
    TonoDelSeguirEnMarcha& operator=(const TonoDelSeguirEnMarcha&) = delete;
    // Lets every early return in `probarQueElTapSigue` stop the tone without code of its own.
    ~TonoDelSeguirEnMarcha() { parar(); }

    SistemaDeAudio::Estado crear(IdDeObjetoDelSeguir aparato) {
        aparato_ = aparato;
        double muestreo = 0;
        // The step per frame depends on the device's rate: 440 Hz is 0.0576 rad at 48,000 and
        // 0.0627 at 44,100. If the rate cannot be read, or is not positive, 48,000 is assumed; a
        // wrong guess shifts the pitch but not the level, which is what the probe measures.
        if (sistema_->leerValor(aparato, {codigo("nsrt"), SistemaDelSeguir::alcanceGlobal, SistemaDelSeguir::elementoPrincipal},
                                muestreo) != SistemaDelSeguir::ok ||
            !(muestreo > 0))
            muestreo = 48000;
        auto tono = std::make_shared<TonoDelSeguir>();
        tono->paso = 2 * std::numbers::pi * kHzDelTonoDelSeguir / muestreo;
        const auto estado = sistema_->crearProcedimiento(aparato, tonoDelSeguir(tono), procedimiento_);
        // Keeps 0 as the mark for nothing to stop, which `parar` relies on.
        if (estado != SistemaDelSeguir::ok) procedimiento_ = 0;
        return estado;
    }
    SistemaDeAudio::Estado arrancar() { return sistema_->arrancar(aparato_, procedimiento_); }
    void parar() {
        // Makes a second call harmless, such as the destructor's after an explicit stop.
        if (procedimiento_ == 0) return;
        sistema_->parar(aparato_, procedimiento_);
        sistema_->destruirProcedimiento(aparato_, procedimiento_);
        procedimiento_ = 0;
    }

private:
    std::shared_ptr<SistemaDeAudio> sistema_;
    IdDeObjetoDelSeguir aparato_ = 0;
    SistemaDeAudio::IdDeProcedimiento procedimiento_ = 0;
};

}  // namespace

// Outputs are shown by name. An id that is not among the enumerated outputs is shown as its
// number, so nothing drops out of the list.
std::string aparatosEntreCorchetes(const std::vector<std::uint32_t>& aparatos) {
    const auto salidas = SalidasDeAudio::enumerar();
    std::string texto = "[";
    for (std::size_t i = 0; i < aparatos.size(); ++i) {
        if (i > 0) texto += ", ";
        const auto* s = salidaDelSeguirConId(salidas, aparatos[i]);
        texto += "\"" + (s != nullptr ? limpio(s->nombre) : std::to_string(aparatos[i])) + "\"";
    }
    return texto + "]";
}

// The tone is sent at −40 dBFS, so the limit allows a loss of just under 6 dB, or about half the
// amplitude. The −200 used for silence falls far below it.
bool elTapSiguio(double nivel) { return nivel > -46; }

// The tone has to be playing before this process is looked up and tapped, because the lookup
// depends on the audio system knowing it as a process with sound. The aggregate sits on the
// default output while the tone goes to another, so what is measured can have come only through
// the tap.
void probarQueElTapSigue() {
    const auto sistema = SistemaDeAudio::compartido();
    decir("── ¿EL TAP SIGUE A LA APP? ──");
    const IdDeObjetoDelSeguir predeterminada = salidaPredeterminada();
    const auto salidas = SalidasDeAudio::enumerar();
    const SalidasDeAudio::Salida* destino = salidaNombradaDelSeguir(salidas);
    if (destino == nullptr) {
        for (const auto& s : salidas) {
            // Without a named output, the first one that is neither the default nor virtual is
            // taken: on the default device itself the test would show nothing.
            if (s.id == predeterminada || s.esVirtual) continue;
            destino = &s;
            break;
        }
    }
    if (destino == nullptr) {
        decir("✗ no hay otra salida real conectada: no hay nada que probar");
        return;
    }
    const auto* principal = salidaDelSeguirConId(salidas, predeterminada);
    decir("el equipo: " + (principal != nullptr ? limpio(principal->nombre) : std::string("?")) +
          "  ·  el tono sale por: " + limpio(destino->nombre));

    // Declared before the tap and the aggregate and stopped by its destructor, so on the way out
    // the tone ends after both of them are gone.
    TonoDelSeguirEnMarcha tono(sistema);
    if (tono.crear(destino->id) != SistemaDelSeguir::ok) {
        decir("✗ no se pudo mandar el tono a " + limpio(destino->nombre));
        return;
    }
    if (const auto estado = tono.arrancar(); estado != SistemaDelSeguir::ok) {
        decir("✗ el tono no arrancó: " + CA::explicar(estado));
        return;
    }
    // Time for the audio system to list this process as playing.
    correrElBucle(0.6);

    const auto propio = ProcesosDeAudio::objetoDeEsteProceso();
    if (!propio) {
        decir("✗ sin objeto de proceso");
        return;
    }
    // For the printed report only; the verdict does not use it.
    const auto suyos = CA::lista(*propio, {codigo("pdv#"), SistemaDelSeguir::alcanceSalida});
    decir("el sistema de audio dice que la sonda sale por: " + aparatosEntreCorchetes(suyos));

    auto descripcion = SistemaDelSeguir::DescripcionDeTap::mezclaEstereoDe({*propio});
    descripcion.nombre = kNombreDelSeguir;
    descripcion.privada = true;
    // The tone is left audible on its own output, so the capture is tested without any muting
    // involved.
    descripcion.silencio = SistemaDelSeguir::DescripcionDeTap::Silencio::nunca;
    descripcion.uuid = SistemaDeAudio::nuevoUUID();
    decir("deviceUID del tap: " + (descripcion.aparatoUID ? limpio(*descripcion.aparatoUID) : std::string("ninguno")));

    IdDeObjetoDelSeguir tap = 0;
    const bool conTap = sistema->crearTap(descripcion, tap) == SistemaDelSeguir::ok && tap != 0;
    // The uid of the default output, not of the one that carries the tone.
    const auto uid = CA::texto(predeterminada, {codigo("uid ")});
    if (!conTap || !uid) {
        decir("✗ no se pudo crear el tap (¿permiso de audio?)");
        // Either of the two may have failed; the tap is destroyed only if it was the uid that was
        // missing.
        if (conTap) sistema->destruirTap(tap);
        return;
    }

    // The default output is master and sole subdevice, and the uuid is the one link to the tap.
    // The second output appears nowhere in it.
    const SistemaDelSeguir::DescripcionDeAgregado agregadoPedido = {
        {"name", kNombreDelSeguir},
        {"uid", kAgregadoDelSeguir},
        {"master", *uid},
        {"private", true},
        {"subdevices", nlohmann::json::array({{{"uid", *uid}}})},
        {"tapautostart", true},
        {"taps", nlohmann::json::array({{{"drift", true}, {"uid", descripcion.uuid}}})},
    };
    IdDeObjetoDelSeguir agregado = 0;
    if (sistema->crearAgregado(agregadoPedido, agregado) != SistemaDelSeguir::ok || agregado == 0) {
        decir("✗ sin agregado");
        sistema->destruirTap(tap);
        return;
    }

    auto pico = std::make_shared<std::atomic<float>>(0.0f);
    SistemaDelSeguir::IdDeProcedimiento procedimiento = 0;
    // A failure here still falls through to the destruction of the aggregate and the tap.
    if (sistema->crearProcedimiento(agregado, picoDelSeguir(pico), procedimiento) != SistemaDelSeguir::ok ||
        procedimiento == 0) {
        decir("✗ sin IOProc");
    } else {
        // A start that fails is not reported: nothing arrives and the verdict says so.
        sistema->arrancar(agregado, procedimiento);
        correrElBucle(1.5);
        sistema->parar(agregado, procedimiento);
        sistema->destruirProcedimiento(agregado, procedimiento);
        // Read after the stop, so the peak covers the whole run.
        const float llego = pico->load(std::memory_order_relaxed);
        // Nothing received is written as −200, since the logarithm of 0 is not finite. A peak of
        // 0.01 gives −40 and passes; 0.004 gives −48 and fails.
        const double nivel = llego > 0 ? 20 * std::log10(static_cast<double>(llego)) : -200;
        decir(formato("llegó al tap: %.1f dBFS (se mandaron −40.0)", nivel));
        decir(elTapSiguio(nivel) ? "✓ el tap SIGUE a la app: «donde la mande» funciona"
                                 : "✗ el tap NO la siguió: revisar «donde la mande» antes de publicar");
    }
    // The aggregate goes first because it refers to the tap.
    sistema->destruirAgregado(agregado);
    sistema->destruirTap(tap);
}

}  // namespace zunar::Sonda
