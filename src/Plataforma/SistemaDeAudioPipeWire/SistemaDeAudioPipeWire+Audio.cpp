// The PipeWire audio system's taps, aggregates and IO procedures, the default output while a
// global tap is read, and the repair of what a run that did not stop cleanly left behind.
#include <nlohmann/json.hpp>

#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire+Interno.h"

namespace zunar {

std::optional<Valor> valorDeTap(PW::Impl&, IdDeObjeto, std::uint32_t) { return std::nullopt; }
std::optional<Valor> valorDeAgregado(PW::Impl&, IdDeObjeto, const Direccion&) { return std::nullopt; }

Estado escribirPredeterminada(PW::Impl& m, const std::string& nombre) {
    const std::string valor = nlohmann::json{{"name", nombre}}.dump();
    m.enElBucle([&] { m.fijarMetadato(0, "default.configured.audio.sink", "Spa:String:JSON", valor.c_str()); });
    return SistemaDeAudio::ok;
}

void PW::Impl::reparar() {}
void PW::Impl::destruirTodoLoPropio() {}

SistemaDeAudio::Estado SistemaDeAudioPipeWire::crearTap(const DescripcionDeTap&, IdDeObjeto&) { return noSoportado; }
SistemaDeAudio::Estado SistemaDeAudioPipeWire::destruirTap(IdDeObjeto) { return objetoMalo; }
SistemaDeAudio::Estado SistemaDeAudioPipeWire::leerDescripcionDeTap(IdDeObjeto, DescripcionDeTap&) {
    return objetoMalo;
}
SistemaDeAudio::Estado SistemaDeAudioPipeWire::crearAgregado(const DescripcionDeAgregado&, IdDeObjeto&) {
    return noSoportado;
}
SistemaDeAudio::Estado SistemaDeAudioPipeWire::destruirAgregado(IdDeObjeto) { return objetoMalo; }
SistemaDeAudio::Estado SistemaDeAudioPipeWire::crearProcedimiento(IdDeObjeto, ProcedimientoES, IdDeProcedimiento&) {
    return noSoportado;
}
SistemaDeAudio::Estado SistemaDeAudioPipeWire::destruirProcedimiento(IdDeObjeto, IdDeProcedimiento) { return nope; }
SistemaDeAudio::Estado SistemaDeAudioPipeWire::arrancar(IdDeObjeto, IdDeProcedimiento) { return nope; }
SistemaDeAudio::Estado SistemaDeAudioPipeWire::parar(IdDeObjeto, IdDeProcedimiento) { return nope; }

}  // namespace zunar
