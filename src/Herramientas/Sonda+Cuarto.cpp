// "--medir": a real room measurement from the terminal. Picks the output and the microphone, says
// what could spoil the result, waits for silence, drives the measurement through its three
// positions without waiting for anybody and prints the result. Nothing of it is stored; a
// SIGTERM, SIGINT or SIGHUP cancels it and gives the output's volume back.
#include "Herramientas/Sonda+Interno.h"

#include <QString>

#include <signal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <string>
#include <vector>

#include "Dominio/Banda.h"
#include "Nucleo/CA.h"
#include "Nucleo/Medicion/Medicion.h"
#include "Nucleo/Permisos.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Plataforma/Audio/SistemaDeAudio.h"
#include "Plataforma/Reloj.h"

namespace zunar::Sonda {

namespace {

using IdDeObjetoDelCuarto = SistemaDeAudio::IdDeObjeto;

// The name is read from the audio system on each call. One that cannot be read prints as "?",
// which is also what a device id of 0 shows if the read gives nothing.
std::string nombreDelAparatoDelCuarto(IdDeObjetoDelCuarto aparato) {
    const auto nombre = CA::texto(aparato, {codigo("lnam")});
    return nombre ? limpio(*nombre) : "?";
}

// Goes through QString so that letters outside ASCII fold too: "CÁMARA" becomes "cámara", which a
// byte by byte tolower on UTF-8 would not manage.
std::string minusculasDelCuarto(const std::string& texto) { return QString::fromStdString(texto).toLower().toStdString(); }

double muestreoDelCuarto(IdDeObjetoDelCuarto aparato) {
    double muestreo = 0;
    // A failed read answers 0, not an error. The caller then prints 0 Hz, and its Nyquist test
    // takes half of 0 as the limit, so every band is listed as out of reach.
    if (SistemaDeAudio::actual().leerValor(
            aparato, {codigo("nsrt"), SistemaDeAudio::alcanceGlobal, SistemaDeAudio::elementoPrincipal}, muestreo) !=
        SistemaDeAudio::ok)
        return 0;
    return muestreo;
}

std::string nombreDelPermiso(Permisos::Estado estado) {
    switch (estado) {
        case Permisos::Estado::sinDecidir: return "sin decidir";
        case Permisos::Estado::concedido: return "concedido";
        case Permisos::Estado::negado: return "negado";
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return "sin decidir";
}

// 24 characters: "█" for the part done, "·" for the rest.
std::string barraDeAvanceDelCuarto(double avance) {
    // Rounds down, so the last block appears only at the full 1.0: 0.5 gives 12 blocks and 0.99
    // gives 23. The clamp keeps progress below 0 or above 1 inside the 24 places.
    const double llenos = std::clamp(std::floor(avance * 24), 0.0, 24.0);
    std::string barra;
    for (int i = 0; i < 24; ++i) barra += i < static_cast<int>(llenos) ? "█" : "·";
    return barra;
}

std::string unidosEnElCuarto(const std::vector<std::string>& partes, const std::string& union_) {
    std::string texto;
    for (std::size_t i = 0; i < partes.size(); ++i) texto += (i > 0 ? union_ : "") + partes[i];
    return texto;
}

// The choices and what could spoil them; answers the output and the microphone.
std::pair<IdDeObjetoDelCuarto, IdDeObjetoDelCuarto> elegirYAvisar() {
    const auto lista = argumentos();
    const IdDeObjetoDelCuarto salida = elegirSalida();
    IdDeObjetoDelCuarto mic = 0;
    if (const auto mejor = SalidasDeAudio::mejorEntrada()) mic = mejor->id;
    const auto entradas = SalidasDeAudio::entradas();
    // The text after --mic is looked for inside each input's name, ignoring case, and the first
    // match wins. With no match, or an empty value, the best input chosen above stays; with no
    // input at all the id stays 0.
    if (const auto pedido = valorDe(lista, "--mic"); pedido && !pedido->empty()) {
        const std::string buscado = minusculasDelCuarto(*pedido);
        for (const auto& e : entradas) {
            if (minusculasDelCuarto(e.nombre).find(buscado) == std::string::npos) continue;
            mic = e.id;
            break;
        }
    }
    // Read only to tell the user when the system's own input is another one; the measurement
    // listens through `mic`.
    IdDeObjetoDelCuarto delSistema = 0;
    if (SistemaDeAudio::actual().leerValor(SistemaDeAudio::objetoDelSistema, {codigo("dIn ")}, delSistema) !=
        SistemaDeAudio::ok)
        delSistema = 0;

    decir("sale por : " + nombreDelAparatoDelCuarto(salida));
    std::string escucha = "escucha  : " + nombreDelAparatoDelCuarto(mic);
    if (delSistema != mic) escucha += "   (el del sistema es «" + nombreDelAparatoDelCuarto(delSistema) + "»)";
    decir(escucha);
    std::vector<std::string> nombres;
    nombres.reserve(entradas.size());
    for (const auto& e : entradas) nombres.push_back((e.id == mic ? "→" : "") + limpio(e.nombre));
    decir("micrófonos: " + unidosEnElCuarto(nombres, "  ·  "));
    // The volume is a fraction, so 0.35 prints as 35%. A dash stands for an output that gives
    // none.
    const auto volumen = SalidasDeAudio::volumenDe(salida);
    decir("volumen del sistema: " + (volumen ? formato("%.0f%%", *volumen * 100) : std::string("—")));

    const double entrada = muestreoDelCuarto(mic);
    const double deSalida = muestreoDelCuarto(salida);
    decir(formato("muestreo  : entrada %lld Hz (Nyquist %lld)  ·  salida %lld Hz", static_cast<long long>(entrada),
                  static_cast<long long>(entrada * 0.5), static_cast<long long>(deSalida)));
    std::vector<std::string> altas;
    // A band is out of reach when its frequency times 1.12246 passes half the microphone's rate.
    // At 16000 Hz the limit is 8000: 6300 Hz gives about 7071 and stays, 8000 Hz gives about 8980
    // and is listed. It is only a warning; the measurement goes on.
    for (int i = 0; i < Banda::cuantas; ++i)
        if (Banda::frecuencias()[static_cast<std::size_t>(i)] * 1.12246 > entrada * 0.5) altas.push_back(Banda::rotulo(i));
    if (!altas.empty()) {
        decir("  ⚠︎ este micrófono NO puede medir " + unidosEnElCuarto(altas, ", ") + " Hz:");
        decir("    quedan por encima de su Nyquist. Lo que salga ahí es ruido.");
    }
    decir("permiso de micrófono: " + nombreDelPermiso(Permisos::compartido().microfono()));
    return {salida, mic};
}

// SIGTERM, SIGINT and SIGHUP end a run the way a finished one ends: the measurement is cancelled
// and the output's volume goes back before the process goes.
volatile std::sig_atomic_t senalDelCuarto = 0;

// Only stores the number, since little else is allowed inside a signal handler. The waiting loops
// poll it through `llego()` and do the real work outside the handler.
void alRecibirSenalDelCuarto(int senal) { senalDelCuarto = senal; }

// Catches the three signals while it lives; the handlers before it come back with it.
class SenalesDelCuarto {
public:
    SenalesDelCuarto() {
        // Cleared before the handlers go in, so a signal left from an earlier run does not cancel
        // this one.
        senalDelCuarto = 0;
        struct sigaction accion {};
        accion.sa_handler = alRecibirSenalDelCuarto;
        sigemptyset(&accion.sa_mask);
        // System calls that a signal interrupts are restarted where possible, so code elsewhere
        // need not cope with EINTR. The loops notice the signal at their next check.
        accion.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < kSenales.size(); ++i) ::sigaction(kSenales[i], &accion, &antes_[i]);
    }
    ~SenalesDelCuarto() {
        for (std::size_t i = 0; i < kSenales.size(); ++i) ::sigaction(kSenales[i], &antes_[i], nullptr);
    }
    // A copy would put the old handlers back a second time, perhaps while the other object is
    // still meant to be catching.
    SenalesDelCuarto(const SenalesDelCuarto&) = delete;
    SenalesDelCuarto& operator=(const SenalesDelCuarto&) = delete;

    static bool llego() { return senalDelCuarto != 0; }

private:
    static constexpr std::array<int, 3> kSenales{SIGTERM, SIGINT, SIGHUP};
    // Filled by the constructor in the order of `kSenales`; the destructor relies on the same
    // index to give each signal its own handler back.
    std::array<struct sigaction, 3> antes_{};
};

// Waits up to two minutes for nothing to play; false when something still does or a signal came.
bool esperarElSilencio() {
    ProcesosDeAudio procesos;
    esperarUnTurno(0.8);
    const auto nombresQueSuenan = [&] {
        std::vector<std::string> nombres;
        for (const auto& p : procesos.sonando()) nombres.push_back(limpio(p.nombre));
        return nombres;
    };
    const auto suenan = nombresQueSuenan();
    // Checked before the empty list, so a Ctrl-C during the first wait is not taken for silence
    // and does not start the measurement.
    if (SenalesDelCuarto::llego()) return false;
    if (suenan.empty()) return true;
    decir("\n  ⚠︎ está sonando: " + unidosEnElCuarto(suenan, ", ") +
          "\n  Medir encima de música da un resultado FALSO: el analizador"
          "\n  promedia lo que entra, y una canción no es ruido rosa."
          "\n\n  \x1b[1mPáusala. Arranco solo en cuanto se calle.\x1b[0m  (Ctrl-C para salir)");
    const auto desde = Reloj::actual().monotono();
    int k = 0;
    // Each pass asks for 0.7 and 0.5 seconds of waiting, so the list is looked at about every 1.2
    // seconds. The limit is tested only between passes, so the last one may end a little after
    // 120.
    while (transcurrido(desde) < 120) {
        esperarUnTurno(0.7);
        procesos.refrescar();
        esperarUnTurno(0.5);
        // The same false as the timeout below; the caller tells them apart by asking `llego()`
        // again.
        if (SenalesDelCuarto::llego()) return false;
        if (procesos.sonando().empty()) {
            decir("\n  ✓ silencio. Empiezo.");
            esperarUnTurno(0.8);
            return true;
        }
        ++k;
        // The dots go 1, 2, 3, 0 and the carriage return redraws the same row. The three trailing
        // spaces wipe the old dots when the count falls from 3 to 0. Without a newline the flush
        // is needed for the text to show.
        const std::string redibujo = "  esperando" + std::string(static_cast<std::size_t>(k % 4), '.') + "   \r";
        std::fwrite(redibujo.data(), 1, redibujo.size(), stdout);
        std::fflush(stdout);
    }
    decir("\n  ✗ sigue sonando después de dos minutos. Lo dejo.");
    return false;
}

// One look at the measurement's state; true when it is done.
bool mirarElAvance(Medicion& medicion, IdDeObjetoDelCuarto salida, std::string& ultimo) {
    using Caso = Medicion::Estado::Caso;
    // The caller polls several times a second, so a line is printed only when it differs from the
    // last. `ultimo` lives in the caller to last between looks.
    const auto una = [&](const std::string& texto) {
        if (texto == ultimo) return;
        ultimo = texto;
        decir(texto);
    };
    const Medicion::Estado estado = medicion.estado();
    switch (estado.caso) {
        case Caso::hayAlgoSonando: decir("  ✗ empezó a sonar " + limpio(estado.quien)); return true;
        case Caso::oyendoElSilencio:
            una("  oyendo el cuarto EN SILENCIO  [" + barraDeAvanceDelCuarto(estado.avance) + "]");
            return false;
        case Caso::buscandoElNivel:
            if (estado.margen > 0.5)
                una(formato("  buscando el nivel · volumen %.0f%% · margen %+.0f dB", estado.volumen * 100, estado.margen));
            return false;
        case Caso::midiendo:
            una("  posición " + std::to_string(estado.posicion) + "  [" + barraDeAvanceDelCuarto(estado.avance) + "]  entrada " +
                formato("%.3f", medicion.nivelDeEntrada()));
            return false;
        case Caso::entrePosiciones:
            // `siguiente` is the position to come: with 2, this reports position 1 as done and
            // goes on with 2.
            decir("  ✓ posición " + std::to_string(estado.siguiente - 1) + " lista — sin nadie que se mueva, sigo con la " +
                  std::to_string(estado.siguiente));
            // `estado` is a copy taken at the start of the look, so the state is read again and
            // the next position starts only if the measurement is still between two.
            if (medicion.estado().caso == Caso::entrePosiciones) medicion.correr(salida, estado.siguiente);
            return false;
        case Caso::fallo: decir("✗ " + limpio(estado.texto)); return true;
        case Caso::quieta:
            // `ultimo` holds a short mark here instead of the printed text; it silences repeats
            // just as well, and any other line resets it.
            if (ultimo != "quieta") {
                ultimo = "quieta";
                decir("  (quieta)");
            }
            return false;
        case Caso::sinPermiso: decir("✗ sin permiso de micrófono"); return true;
        case Caso::pidiendoPermiso:
            if (ultimo != "permiso") {
                ultimo = "permiso";
                decir("  esperando a que autorices el micrófono…");
            }
            return false;
        case Caso::lista: return true;
    }
    return true;
}

// Also reached after a failure, a refused permission or the time limit, hence the check for no
// result first.
void imprimirElResultado(const Medicion& medicion, IdDeObjetoDelCuarto mic) {
    const auto& r = medicion.resultado();
    if (!r) {
        decir("\n✗ no hubo resultado");
        return;
    }
    linea("RESULTADO");
    const auto& ruido = medicion.ruidoDelCuarto();
    if (!ruido.empty()) {
        decir("  ruido del cuarto, por banda (dB crudos):");
        std::vector<std::string> partes;
        // Prints one band in three (0, 3, 6…) to keep the row short; the index serves both the
        // label and the value.
        for (std::size_t i = 0; i < ruido.size(); i += 3)
            partes.push_back(Banda::rotulo(static_cast<int>(i)) + formato(":%.0f", ruido[i]));
        decir("   " + unidosEnElCuarto(partes, "  "));
        decir("");
    }
    decir("  banda   medido   sobre ruido   corrección");
    const auto mudo = [&](int i) { return std::find(r->sinMedir.begin(), r->sinMedir.end(), i) != r->sinMedir.end(); };
    for (int i = 0; i < Banda::cuantas; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A list shorter than the number of bands shows 0 for the missing ones, so no read goes
        // past its end.
        const double medido = k < r->medido.size() ? r->medido[k] : 0;
        const double sobre = k < r->sobreElRuido.size() ? r->sobreElRuido[k] : 0;
        const double correccion = k < r->correccion.size() ? r->correccion[k] : 0;
        const std::string cola = mudo(i) ? "  —    \x1b[2mno se pudo medir: el ruido la tapa\x1b[0m"
                                         : formato("%+6.1f", correccion) + "  " + barraDeCorreccion(correccion);
        decir(formato("  %5s  %+6.1f      %+6.1f     ", Banda::rotulo(i).c_str(), medido, sobre) + cola);
    }
    std::string corto;
    if (medicion.seQuedoCorto())
        corto = " (quería 20, no subo más del " +
                std::to_string(static_cast<long long>(Medicion::volumenMaximo() * 100)) + "%)";
    decir(formato("\n  medido al %.0f%% de volumen, con %+.0f dB de margen sobre el cuarto",
                  medicion.volumenDeMedicion() * 100, medicion.margenLogrado()) +
          corto);
    if (!r->sinMedir.empty()) {
        std::vector<std::string> mudas;
        for (const int i : r->sinMedir) mudas.push_back(Banda::rotulo(i));
        decir("  bandas mudas: " + unidosEnElCuarto(mudas, ", "));
        // Judged by the device's name alone, and only when some band could not be measured; it
        // changes the advice printed, not the result.
        const std::string nombre = minusculasDelCuarto(nombreDelAparatoDelCuarto(mic));
        if (nombre.find("camera") != std::string::npos || nombre.find("cámara") != std::string::npos ||
            nombre.find("webcam") != std::string::npos) {
            decir("  ⚠︎ estás midiendo con el micrófono de una cámara: tiene el suelo de");
            decir("    ruido alto y se apaga arriba de 6 kHz. Si tienes otro, prueba");
            decir("    con  --mic <parte del nombre>");
        }
    } else {
        decir("  bandas mudas: ninguna ✓");
    }
    decir("  paso-altos: " +
          (r->pasoAltosHz > 0 ? std::to_string(static_cast<long long>(r->pasoAltosHz)) + " Hz" : "no hace falta"));
    decir("  dispersión: ±" + decimalCorto(r->antes) + " dB  →  ±" + decimalCorto(r->despues) + " dB   (" +
          std::to_string(r->posiciones) + " posiciones)");
}

}  // namespace

void medirElCuarto() {
    const SenalesDelCuarto senales;
    // Reads the volume at the moment of the call, so once a measurement has begun `cancelar()`
    // must come first for the line to show the volume given back.
    const auto cancelada = [](IdDeObjetoDelCuarto salida) {
        const auto volumen = SalidasDeAudio::volumenDe(salida);
        decir("\n✗ cancelada por una señal · volumen del sistema: " +
              (volumen ? formato("%.0f%%", *volumen * 100) : std::string("—")));
        marcarFalla();
    };
    linea("MEDICIÓN DEL CUARTO");
    decir(sello());
    const auto [salida, mic] = elegirYAvisar();
    if (!esperarElSilencio()) {
        if (SenalesDelCuarto::llego()) cancelada(salida);
        return;
    }

    Medicion medicion;
    // An id of 0 means no microphone was found, so it is passed as no choice and not as a device.
    medicion.fijarEntradaElegida(mic != 0 ? std::optional<IdDeObjetoDelCuarto>(mic) : std::nullopt);
    // As the auto-adjust tab starts it: everything cleared, then the permission decides.
    medicion.medir(salida);

    std::string ultimo;
    const auto desde = Reloj::actual().monotono();
    // The 60 seconds cover the whole run, including the wait for permission. When they run out the
    // loop just ends and whatever result exists is printed.
    while (transcurrido(desde) <= 60) {
        esperarUnTurno(0.25);
        if (SenalesDelCuarto::llego()) {
            medicion.cancelar();
            cancelada(salida);
            return;
        }
        if (mirarElAvance(medicion, salida, ultimo)) break;
    }
    // Printed before `cancelar()`, so the figures do not depend on what cancelling leaves in the
    // object.
    imprimirElResultado(medicion, mic);
    // The noise and the microphone stop with the measurement; its volume goes back.
    medicion.cancelar();
}

}  // namespace zunar::Sonda
