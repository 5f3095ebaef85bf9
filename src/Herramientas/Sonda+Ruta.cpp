// "--ruta": one route on its own. One application, named by "--pid", is carried by a route engine
// to one output for the run length; the probe reports what went in and out and takes it down.
#include "Herramientas/Sonda+Interno.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Nucleo/CA.h"
#include "Nucleo/MotorDeAudio.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Plataforma/Audio/SistemaDeAudio.h"
#include "Plataforma/Reloj.h"

namespace zunar::Sonda {

namespace {

using IdDeObjetoDeLaRuta = SistemaDeAudio::IdDeObjeto;

// A peak as "%.1f dBFS", or "silencio" when nothing came.
std::string nivelDeLaRuta(float pico) {
    // Zero is kept away from the logarithm, which would give minus infinity.
    return pico > 0 ? formato("%.1f dBFS", 20 * std::log10(static_cast<double>(pico))) : "silencio";
}

std::string idsEntreCorchetes(const std::vector<IdDeObjetoDeLaRuta>& ids) {
    std::string texto = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) texto += (i > 0 ? ", " : "") + std::to_string(ids[i]);
    return texto + "]";
}

}  // namespace

// Accepts the value only if all of it is one 32-bit number: "412" and "+412" give 412, while an
// empty text, "412x" or a number out of range give nothing.
std::optional<std::int32_t> pidPedido(const std::vector<std::string>& argumentos) {
    const auto valor = valorDe(argumentos, "--pid");
    if (!valor) return std::nullopt;
    std::string_view texto = *valor;
    // from_chars takes a minus sign but no plus; one sign at most.
    if (!texto.empty() && texto.front() == '+') {
        texto.remove_prefix(1);
        // With the plus removed, from_chars would read the rest of "+-5" as −5, so this pair is
        // refused here.
        if (!texto.empty() && texto.front() == '-') return std::nullopt;
    }
    // Covers a lone "+", which is empty by now, and "++5", which still begins with a plus.
    if (texto.empty() || texto.front() == '+') return std::nullopt;
    std::int32_t pid = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), pid);
    // The error code covers text without digits and overflow; the end pointer catches anything
    // left after the digits.
    if (error != std::errc() || fin != texto.data() + texto.size()) return std::nullopt;
    return pid;
}

// Finds the audio object of the pid, picks an output, runs the engine for the given time and
// judges by what it measured. The checks that end the run early all come before the engine is
// created.
void probarUnaRuta(double segundos) {
    const auto sistema = SistemaDeAudio::compartido();
    decir("── UNA RUTA ──");
    const auto pid = pidPedido(argumentos());
    if (!pid) {
        decir("✗ falta --pid");
        return;
    }
    IdDeObjetoDeLaRuta objeto = 0;
    std::uint32_t bytes = sizeof objeto;
    // Asks the system object to translate a pid into a process object, with the pid passed as the
    // qualifier of the property. A failed read or an answer of another size is turned into 0, the
    // same value as no object.
    if (sistema->leer(SistemaDeAudio::objetoDelSistema, {codigo("id2p")}, bytes, &objeto, &*pid, sizeof *pid) !=
            SistemaDeAudio::ok ||
        bytes != sizeof objeto)
        objeto = 0;
    if (objeto == 0) {
        decir("✗ ese proceso no tiene audio");
        return;
    }

    const auto salidas = SalidasDeAudio::enumerar();
    const auto suyos = CA::lista(objeto, {codigo("pdv#"), SistemaDeAudio::alcanceSalida});
    const SalidasDeAudio::Salida* destino = nullptr;
    bool forzada = false;
    const IdDeObjetoDeLaRuta nombrada = elegirSalida(&forzada);
    for (const auto& s : salidas) {
        // An output named on the command line decides by itself; otherwise it is the first one in
        // the list that the process already plays through.
        const bool esta = forzada ? s.id == nombrada : std::find(suyos.begin(), suyos.end(), s.id) != suyos.end();
        if (!esta) continue;
        // Points into `salidas`, which therefore has to stay alive and unchanged until the last
        // use of `destino`.
        destino = &s;
        break;
    }
    if (destino == nullptr) {
        decir("✗ no sé por dónde sacarlo");
        return;
    }
    decir("proceso " + std::to_string(*pid) + " (objeto " + std::to_string(objeto) + ") · sale por " +
          aparatosEntreCorchetes(suyos) + " · ruta a " + limpio(destino->nombre));

    const auto motor = MotorDeAudio::crear(false);
    // The application to carry is handed over before the engine is switched on, so the route has
    // its source from the start.
    motor->aplicar({MotorDeAudio::AppEnLaMezcla{objeto, 1.0f}}, {});
    const auto resultado = motor->encender(destino->id);
    decir("encender → " + (resultado ? "failure(" + limpio(resultado->descripcion()) + ")" : std::string("success(())")));
    // `resultado` holds an error when there is one, so empty means success.
    if (!resultado) {
        float entra = 0;
        float sale = 0;
        const auto desde = Reloj::actual().monotono();
        // Peaks are sampled every 0.25 s and the highest is kept, so a pause near the end of the
        // run does not hide the sound that came before.
        while (transcurrido(desde) < segundos) {
            correrElBucle(0.25);
            entra = std::max(entra, motor->picoEntrada());
            sale = std::max(sale, motor->picoSalida());
        }
        // Read before the stop, which sets the count back to 0.
        const std::uint64_t vueltas = motor->vueltas();
        decir("vueltas " + std::to_string(vueltas) + " · entra " + nivelDeLaRuta(entra) + " · sale " +
              nivelDeLaRuta(sale) + " · taps " + idsEntreCorchetes(motor->objetosConTap()));
        // The stop reports its end through a callback. The flag is shared with that callback, and
        // the loop keeps running in steps of 0.05 s until it is set, so `devolverHueco` is not
        // reached before the stop has finished.
        auto apagado = std::make_shared<bool>(false);
        motor->apagarEnFila([apagado] { *apagado = true; });
        while (!*apagado) correrElBucle(0.05);
        // The verdict rests on the input peak and the call count; the output peak is printed but
        // does not decide.
        decir(entra > 0 && vueltas > 0 ? "✓ la ruta pasa audio" : "✗ la ruta no pasó audio");
    }
    // Reached whether or not the engine could be switched on.
    motor->devolverHueco();
}

}  // namespace zunar::Sonda
