#include "Nucleo/CA.h"

#include <QCoreApplication>

#include <system_error>

namespace zunar {

namespace {

// The audio system's own statuses, as the interface says them.
const char* textoPropio(std::int32_t estado) {
    using S = SistemaDeAudio;
    switch (estado) {
        case S::nope: return QT_TRANSLATE_NOOP("CA", "no permitido");
        case S::quien: return QT_TRANSLATE_NOOP("CA", "el objeto no tiene esa propiedad");
        case S::objetoMalo: return QT_TRANSLATE_NOOP("CA", "el objeto no existe");
        case S::noSoportado: return QT_TRANSLATE_NOOP("CA", "operación no admitida");
        case S::tamanoMalo: return QT_TRANSLATE_NOOP("CA", "el tamaño no corresponde al valor");
        case S::detenido: return QT_TRANSLATE_NOOP("CA", "el servicio de audio no está en marcha");
        case S::sinEspecificar: return QT_TRANSLATE_NOOP("CA", "fallo sin especificar");
        case S::aparatoMalo: return QT_TRANSLATE_NOOP("CA", "el aparato no existe");
        case S::formatoMalo: return QT_TRANSLATE_NOOP("CA", "valor con otra forma");
        default: return nullptr;
    }
}

// The largest errno a negative status can carry, as PipeWire and the C library give them.
constexpr std::int32_t kMayorErrno = 4095;

}  // namespace

ColaSerial& CA::cola() {
    // Lives until the process ends, like the listeners that run on it.
    static ColaSerial* const cola = new ColaSerial("com.zunar.coreaudio");
    return *cola;
}

CA::Oyente CA::vigilar(IdDeObjeto objeto, const Direccion& direccion, std::function<void()> bloque) {
    auto oyente = SistemaDeAudio::crearOyente(
        [bloque = std::move(bloque)](IdDeObjeto, const std::vector<Direccion>&) { bloque(); });
    (void)SistemaDeAudio::compartido()->agregarOyente(objeto, direccion, &cola(), oyente);
    return oyente;
}

void CA::dejarDeVigilar(IdDeObjeto objeto, const Direccion& direccion, const Oyente& oyente) {
    (void)SistemaDeAudio::compartido()->quitarOyente(objeto, direccion, &cola(), oyente);
}

std::optional<std::string> CA::texto(IdDeObjeto objeto, const Direccion& direccion) {
    SistemaDeAudio::Texto valor;
    if (SistemaDeAudio::compartido()->leerTexto(objeto, direccion, valor) != SistemaDeAudio::ok) return std::nullopt;
    return valor.valor();
}

std::string CA::explicar(std::int32_t estado) {
    if (estado == 0) return "ok";
    if (const char* propio = textoPropio(estado)) return QCoreApplication::translate("CA", propio).toStdString();
    // The system's own text for it, in the system's language.
    if (estado < 0 && estado >= -kMayorErrno) return std::generic_category().message(-estado);
    return QCoreApplication::translate("CA", "error %1").arg(estado).toStdString();
}

}  // namespace zunar
