// The tone generator's start and stop, on the main thread.
#include "Nucleo/DSP/GeneradorDeTono.h"

#include "Plataforma/Sonda.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace zunar {

namespace {

using S = SistemaDeAudio;

// Peak magnitude as text: 0.5 gives "-6.0 dBFS". Anything up to 0.000001 (-120 dB) shows as minus
// infinity, which also keeps zero away from the logarithm.
std::string nivel(float x) {
    if (x <= 0.000001f) return "−∞";
    char b[32] = {};
    std::snprintf(b, sizeof b, "%.1f dBFS", 20.0 * std::log10(static_cast<double>(x)));
    return b;
}

}  // namespace

GeneradorDeTono::~GeneradorDeTono() { parar(); }

bool GeneradorDeTono::arrancar(SistemaDeAudio::IdDeObjeto aparato) {
    parar();
    sistema_ = SistemaDeAudio::compartido();
    S& s = *sistema_;
    aparato_ = aparato;
    double muestreo = 0;
    if (s.leerValor(aparato, {codigo("nsrt"), S::alcanceGlobal, S::elementoPrincipal}, muestreo) != S::ok ||
        !(muestreo > 0))
        muestreo = 48000;
    // Room for four device buffers, never below 4096: a buffer of 512 asks for 2048 and gets 4096,
    // one of 2048 gets 8192. An unreadable size also ends at 4096.
    std::uint32_t tamano = 0;
    const std::size_t pedido =
        s.leerValor(aparato, {codigo("fsiz"), S::alcanceSalida, S::elementoPrincipal}, tamano) == S::ok
            ? 4 * static_cast<std::size_t>(tamano)
            : 2048;
    // Done before the procedure exists, so no callback can run during the preparation.
    prepararPara(muestreo, std::max<std::size_t>(4096, pedido));

    S::IdDeProcedimiento id = 0;
    // The callback holds this, so the procedure must be destroyed before the object goes; the
    // destructor does it through parar.
    const S::Estado creado = s.crearProcedimiento(
        aparato,
        [this](const S::Marca&, const S::ListaDeBuffers&, const S::Marca&, S::ListaDeBuffers& salida, const S::Marca&) {
            llenar(salida);
        },
        id);
    if (creado != S::ok || id == 0) return false;
    // Kept before the start is tried: if that fails, the next parar still destroys the procedure.
    proc_ = id;
    const S::Estado estado = s.arrancar(aparato, id);
    if (Sonda::rastreando())
        Sonda::rastrear("GeneradorDeTono: AudioDeviceStart(" + std::to_string(aparato) + ") → " + std::to_string(estado));
    sonando_.store(estado == S::ok, std::memory_order_release);
    return estado == S::ok;
}

void GeneradorDeTono::parar() {
    sonando_.store(false, std::memory_order_release);
    // Without a procedure there is nothing to undo or log, which makes repeated calls harmless.
    if (proc_ == 0 || aparato_ == 0 || !sistema_) return;
    sistema_->parar(aparato_, proc_);
    sistema_->destruirProcedimiento(aparato_, proc_);
    proc_ = 0;
    const Mandos m = mandos();
    const Entregado e = entregado();
    Sonda::anotar("tono: " + std::string(nombre(m.senal)) + " " + std::to_string(std::llround(m.hz)) + " Hz · pedido " +
                  (m.izquierdo ? "I" : "·") + (m.derecho ? "D" : "·") + " · aparato " + std::to_string(aparato_) +
                  " · " + std::to_string(e.vueltas) + " bloques · izq " + nivel(e.izq) + " · der " + nivel(e.der));
}

}  // namespace zunar
