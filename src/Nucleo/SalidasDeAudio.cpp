/*
 * Reads the audio devices and keeps one object's list, default output and volume in step with
 * them. A property change reaches the main thread first, which queues the reads on the CA queue;
 * the results come back through enPrincipal, are compared with the members and are signalled where
 * they differ. The members are used on the main thread alone, which is why they carry no lock. The
 * static readers keep no state and serve both the queued tasks and outside callers. Volume travels
 * both ways, so a threshold and the aplicando_ flag keep a value read from the device from being
 * written back to it.
 */
#include "Nucleo/SalidasDeAudio.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Nucleo/CA.h"
#include "Plataforma/HiloPrincipal.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

using Direccion = SistemaDeAudio::Direccion;

// Selectors are four characters long, so the trailing space in "uid " belongs to the code.
constexpr std::uint32_t kDispositivos = codigo("dev#");
constexpr std::uint32_t kSalidaPredeterminada = codigo("dOut");
constexpr std::uint32_t kUID = codigo("uid ");
constexpr std::uint32_t kNombre = codigo("lnam");
constexpr std::uint32_t kTransporte = codigo("tran");
constexpr std::uint32_t kConfiguracion = codigo("slay");
constexpr std::uint32_t kVolumen = codigo("volm");
constexpr std::uint32_t kSilencio = codigo("mute");
constexpr std::uint32_t kVolumenVirtual = codigo("vmvc");
constexpr std::uint32_t kDisposicion = codigo("srnd");
constexpr std::uint32_t kFuente = codigo("ssrc");
constexpr std::uint32_t kFuenteAudifonos = codigo("hdpn");

// The last field is the element; 0 is the main one, as against the per-channel 1 and 2 tried in
// dondeEstaElVolumen.
const Direccion kDireccionDeSilencio{kSilencio, SistemaDeAudio::alcanceSalida, 0};
const Direccion kDireccionDeVolumenVirtual{kVolumenVirtual, SistemaDeAudio::alcanceSalida, 0};
// The output's active data source: headphones ('hdpn') when the device or its route says so.
const Direccion kDireccionDeFuente{kFuente, SistemaDeAudio::alcanceSalida, 0};

// Volume movements below this are noise, not a change.
constexpr double kUmbralDeVolumen = 0.0005;

// One row per known transport code. The class is kept as source text and stored that way in
// Salida; claseEnPantalla translates it when it is shown, so comparing two lists does not depend
// on the interface language.
struct Transporte {
    std::uint32_t codigo;
    const char* clase;
    Icono icono;
    bool esVirtual;
};

// QT_TRANSLATE_NOOP only marks a word for the translation files and leaves it unchanged here. Its
// context must stay the one claseEnPantalla looks up, or the translation is not found.
constexpr Transporte kTransportes[] = {
    {codigo("airp"), "AirPlay", Icono::spk, false},
    {codigo("blue"), "Bluetooth", Icono::hp, false},
    {codigo("blea"), "Bluetooth", Icono::hp, false},
    {codigo("bltn"), QT_TRANSLATE_NOOP("SalidasDeAudio", "Integrada"), Icono::lap, false},
    {codigo("dprt"), "DisplayPort", Icono::mon, false},
    {codigo("hdmi"), "HDMI", Icono::mon, false},
    {codigo("thun"), "Thunderbolt", Icono::spk, false},
    {codigo("usb "), "USB", Icono::spk, false},
    {codigo("grup"), QT_TRANSLATE_NOOP("SalidasDeAudio", "Virtual"), Icono::spk, true},
    {codigo("virt"), QT_TRANSLATE_NOOP("SalidasDeAudio", "Virtual"), Icono::spk, true},
    {codigo("fgrp"), QT_TRANSLATE_NOOP("SalidasDeAudio", "Salida"), Icono::spk, true},
};

// Null stands both for a transport that could not be read and for a code outside the table, so
// callers need a single fallback. The pointer leads into the constant table and does not expire.
const Transporte* transporteDe(std::optional<std::uint32_t> codigoLeido) {
    if (!codigoLeido) return nullptr;
    for (const auto& t : kTransportes) {
        if (t.codigo == *codigoLeido) return &t;
    }
    return nullptr;
}

std::optional<std::uint32_t> leerTransporte(SistemaDeAudio& sistema, SistemaDeAudio::IdDeObjeto aparato) {
    std::uint32_t valor = 0;
    if (sistema.leerValor(aparato, {kTransporte}, valor) != SistemaDeAudio::ok) return std::nullopt;
    return valor;
}

// Lower case through Qt so accented names ("Audífonos") compare as the user reads them.
std::string enMinusculas(const std::string& texto) { return QString::fromStdString(texto).toLower().toStdString(); }

// A plain, case-sensitive substring search: callers lower the text first, and the words given must
// be in lower case too.
bool contieneAlguna(const std::string& texto, std::initializer_list<std::string_view> palabras) {
    return std::any_of(palabras.begin(), palabras.end(),
                       [&](std::string_view p) { return texto.find(p) != std::string::npos; });
}

// A device without a readable data source counts as not being headphones, and the icon then
// depends on its name and transport.
bool fuenteDeAudifonos(SistemaDeAudio& sistema, SistemaDeAudio::IdDeObjeto aparato) {
    std::uint32_t fuente = 0;
    return sistema.leerValor(aparato, kDireccionDeFuente, fuente) == SistemaDeAudio::ok && fuente == kFuenteAudifonos;
}

Icono iconoDe(std::optional<std::uint32_t> transporte, const std::string& nombre, bool audifonos) {
    // The route and the name outrank the transport: a device called "USB Headphones" on "usb "
    // gets the headphone icon, not the speaker its table row gives.
    if (audifonos || contieneAlguna(enMinusculas(nombre), {"airpod", "beats", "audífon", "headphone", "buds"})) {
        return Icono::hp;
    }
    const Transporte* t = transporteDe(transporte);
    return t ? t->icono : Icono::spk;
}

bool esAgregadoPropio(const std::string& uid) { return uid.starts_with(SalidasDeAudio::prefijoDeAgregadoPropio); }

// One device described in a scope; none for an own aggregate or a device without channels there.
std::optional<SalidasDeAudio::Salida> describirEn(SistemaDeAudio& sistema, SistemaDeAudio::IdDeObjeto aparato,
                                                  std::uint32_t alcance) {
    SalidasDeAudio::Salida salida;
    salida.id = aparato;
    salida.uid = CA::texto(aparato, {kUID}).value_or("");
    // Tested before the channels are read, so the program's own aggregates cost no further queries
    // and stay out of both the output and the input lists.
    if (esAgregadoPropio(salida.uid)) return std::nullopt;
    salida.canales = SalidasDeAudio::canalesDe(aparato, alcance);
    // This is what separates outputs from inputs: a microphone has no channels in the output
    // scope. canalesDe also gives 0 when the configuration cannot be read, so such a device is
    // left out too.
    if (salida.canales < 1) return std::nullopt;
    const bool esEntrada = alcance == SistemaDeAudio::alcanceEntrada;
    salida.nombre = CA::texto(aparato, {kNombre}).value_or(esEntrada ? "Micrófono" : "Salida");
    const auto transporte = leerTransporte(sistema, aparato);
    const Transporte* t = transporteDe(transporte);
    salida.clase = t ? t->clase : "Salida";
    if (esEntrada) {
        // Inputs take a fixed icon and are never marked virtual; for them the transport shows in
        // the class alone.
        salida.icono = Icono::mic;
        salida.esVirtual = false;
    } else {
        salida.icono = iconoDe(transporte, salida.nombre, fuenteDeAudifonos(sistema, aparato));
        salida.esVirtual = t && t->esVirtual;
    }
    return salida;
}

std::vector<SalidasDeAudio::Salida> describirTodos(std::uint32_t alcance) {
    // The shared pointer is held for the whole loop, so the reference taken from it stays valid if
    // another audio system is put in place meanwhile. The other readers here do the same.
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    std::vector<SalidasDeAudio::Salida> lista;
    for (auto aparato : CA::lista(SistemaDeAudio::objetoDelSistema, {kDispositivos})) {
        if (auto salida = describirEn(sistema, aparato, alcance)) lista.push_back(std::move(*salida));
    }
    return lista;
}

// Rates an input for mejorEntrada, higher being better. The name decides first and the transport
// only when the name says nothing: "USB Webcam" scores 10 as a camera, not 70 as a USB device.
int puntajeDeEntrada(SistemaDeAudio& sistema, const SalidasDeAudio::Salida& entrada) {
    switch (SalidasDeAudio::nombreDeEntrada(entrada.nombre)) {
        case SalidasDeAudio::NombreDeEntrada::medicion: return 100;
        case SalidasDeAudio::NombreDeEntrada::camara: return 10;
        case SalidasDeAudio::NombreDeEntrada::otro: break;
    }
    const auto transporte = leerTransporte(sistema, entrada.id);
    // An unreadable transport rates like an unlisted one: below USB and built-in inputs, above
    // cameras and virtual devices.
    if (!transporte) return 30;
    if (*transporte == codigo("usb ")) return 70;
    if (*transporte == codigo("bltn")) return 50;
    if (*transporte == codigo("virt") || *transporte == codigo("grup")) return 5;
    return 30;
}

}  // namespace

QString SalidasDeAudio::claseEnPantalla(const std::string& clase) {
    // The lookup uses the stored source text as its key. A text without a translation comes back
    // unchanged, which is how "USB" or "HDMI" pass through.
    return QCoreApplication::translate("SalidasDeAudio", clase.c_str());
}

// --- static readers -------------------------------------------------------------------------

int SalidasDeAudio::canalesDe(IdDeObjeto aparato, std::uint32_t alcance) {
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    const Direccion direccion{kConfiguracion, alcance, 0};
    std::uint32_t bytes = 0;
    // The configuration varies in length, so its size is asked for before the buffer is made. A
    // failure at either step gives 0, which describirEn takes as no channels in this scope.
    if (sistema.tamano(aparato, direccion, bytes) != SistemaDeAudio::ok || bytes == 0) return 0;
    std::vector<std::uint8_t> datos(bytes);
    if (sistema.leer(aparato, direccion, bytes, datos.data()) != SistemaDeAudio::ok) return 0;
    return SistemaDeAudio::canalesDeLaConfiguracion(datos.data(), bytes);
}

std::vector<SalidasDeAudio::Salida> SalidasDeAudio::enumerar() { return describirTodos(SistemaDeAudio::alcanceSalida); }

std::vector<SalidasDeAudio::Salida> SalidasDeAudio::entradas() {
    return describirTodos(SistemaDeAudio::alcanceEntrada);
}

std::optional<SalidasDeAudio::Salida> SalidasDeAudio::describir(IdDeObjeto aparato) {
    return describirEn(*SistemaDeAudio::compartido(), aparato, SistemaDeAudio::alcanceSalida);
}

std::optional<SalidasDeAudio::Salida> SalidasDeAudio::describirEntrada(IdDeObjeto aparato) {
    return describirEn(*SistemaDeAudio::compartido(), aparato, SistemaDeAudio::alcanceEntrada);
}

SalidasDeAudio::NombreDeEntrada SalidasDeAudio::nombreDeEntrada(const std::string& nombre) {
    const std::string bajo = enMinusculas(nombre);
    // Measurement words are tried first, so "Measurement Monitor" is a measurement microphone
    // although "monitor" is among the words below.
    if (contieneAlguna(bajo, {"umik", "ecm8000", "measurement", "calibrat"})) return NombreDeEntrada::medicion;
    // The space in "cam " keeps a word such as "camino" from passing for a camera.
    if (contieneAlguna(bajo, {"camera", "cámara", "webcam", "cam ", "display", "monitor", "iphone"}))
        return NombreDeEntrada::camara;
    return NombreDeEntrada::otro;
}

// Empty only when there are no inputs at all: a lone virtual input, with its score of 5, is still
// returned.
std::optional<SalidasDeAudio::Salida> SalidasDeAudio::mejorEntrada() {
    const auto lista = entradas();
    if (lista.empty()) return std::nullopt;
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    std::size_t mejor = 0;
    // The first input seeds the comparison, so the loop starts at 1 and needs no artificial lowest
    // score.
    int mejorPuntaje = puntajeDeEntrada(sistema, lista[0]);
    for (std::size_t i = 1; i < lista.size(); ++i) {
        const int puntaje = puntajeDeEntrada(sistema, lista[i]);
        if (puntaje > mejorPuntaje) {  // ties keep the earlier input
            mejor = i;
            mejorPuntaje = puntaje;
        }
    }
    return lista[mejor];
}

// Asks which elements exist without reading their values. An empty result, also given for device
// 0, sends volumenDe and escribirVolumen to the virtual main volume instead.
std::vector<Direccion> SalidasDeAudio::dondeEstaElVolumen(IdDeObjeto aparato) {
    std::vector<Direccion> direcciones;
    if (aparato == 0) return direcciones;
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    for (std::uint32_t elemento : {0u, 1u, 2u}) {
        const Direccion direccion{kVolumen, SistemaDeAudio::alcanceSalida, elemento};
        if (sistema.tiene(aparato, direccion)) direcciones.push_back(direccion);
    }
    return direcciones;
}

// Averages the elements that could be read: 0.4 on the left and 0.6 on the right give 0.5. With
// none readable it tries the virtual main volume, and an empty result means that the volume cannot
// be read either way, which publicarVolumen turns into "not adjustable".
std::optional<double> SalidasDeAudio::volumenDe(IdDeObjeto aparato) {
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    float suma = 0;
    int leidos = 0;
    for (const auto& direccion : dondeEstaElVolumen(aparato)) {
        float valor = 0;
        // A failed element is left out of the divisor as well as the sum; counted as zero, it
        // would pull the average down.
        if (sistema.leerValor(aparato, direccion, valor) != SistemaDeAudio::ok) continue;
        suma += valor;
        ++leidos;
    }
    if (leidos > 0) return static_cast<double>(suma / static_cast<float>(leidos));
    float virtualPrincipal = 0;
    if (sistema.leerValor(aparato, kDireccionDeVolumenVirtual, virtualPrincipal) != SistemaDeAudio::ok)
        return std::nullopt;
    return static_cast<double>(virtualPrincipal);
}

std::optional<SalidasDeAudio::IdDeObjeto> SalidasDeAudio::id(std::string_view uid) {
    for (auto aparato : CA::lista(SistemaDeAudio::objetoDelSistema, {kDispositivos})) {
        // An unreadable UID is an empty optional and equals no string, so such a device is passed
        // over.
        if (CA::texto(aparato, {kUID}) == uid) return aparato;
    }
    return std::nullopt;
}

RepartoDeCanales SalidasDeAudio::repartoDe(IdDeObjeto aparato, int canales) {
    // Without channels there is nothing to split, so the stereo split is returned before the
    // device is asked for a layout.
    if (canales < 1) return RepartoDeCanales::estereo();
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    const Direccion direccion{kDisposicion, SistemaDeAudio::alcanceSalida, 0};
    std::vector<std::uint32_t> etiquetas;
    std::uint32_t bytes = 0;
    if (sistema.tamano(aparato, direccion, bytes) == SistemaDeAudio::ok && bytes > 0) {
        std::vector<std::uint8_t> datos(bytes);
        if (sistema.leer(aparato, direccion, bytes, datos.data()) == SistemaDeAudio::ok) {
            // Trims the buffer to the byte count held after the read; the minimum keeps it from
            // growing with zeros that the device did not supply.
            datos.resize(std::min<std::size_t>(bytes, datos.size()));
            etiquetas = RepartoDeCanales::etiquetasDeLaDisposicion(datos);
        }
    }
    // A missing or unreadable layout arrives here as an empty label list, which leaves the channel
    // count as the only thing to go by.
    return RepartoDeCanales::de(etiquetas, canales);
}

void SalidasDeAudio::escribirVolumen(IdDeObjeto aparato, float valor) {
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    const auto elementos = dondeEstaElVolumen(aparato);
    // Without volume elements of its own, the device is set through the virtual main volume, the
    // same fallback that volumenDe reads from.
    if (elementos.empty()) {
        sistema.escribirValor(aparato, kDireccionDeVolumenVirtual, valor);
        return;
    }
    // Every element present gets the same value, so a left and right pair at 0.4 and 0.6 ends up
    // level.
    for (const auto& direccion : elementos) sistema.escribirValor(aparato, direccion, valor);
    // Raising the volume also lifts the mute, since otherwise the slider would move without a
    // sound. Writing zero leaves the mute as it was.
    if (valor > 0 && sistema.tiene(aparato, kDireccionDeSilencio)) {
        sistema.escribirValor(aparato, kDireccionDeSilencio, std::uint32_t{0});
    }
}

// Zero doubles as "no default output" throughout the class, so callers test for it before using
// the id.
SalidasDeAudio::IdDeObjeto SalidasDeAudio::predeterminadaDelSistema() {
    IdDeObjeto aparato = 0;
    if (SistemaDeAudio::compartido()->leerValor(SistemaDeAudio::objetoDelSistema, {kSalidaPredeterminada}, aparato) !=
        SistemaDeAudio::ok)
        return 0;
    return aparato;
}

// --- the instance ---------------------------------------------------------------------------

SalidasDeAudio::SalidasDeAudio(QObject* padre) : QObject(padre), sistema_(SistemaDeAudio::compartido()) {
    // The default output and its volume are read here directly, so actual() and volumen() answer
    // as soon as the object exists; the list arrives later through refrescar. vigilarElVolumen
    // below needs actual_ to be set already.
    actual_ = predeterminadaDelSistema();
    // Marks the starting output as announced, so the first refresh does not report it as a change.
    ultimaAnunciada_ = actual_;
    if (const auto leido = volumenDe(actual_)) {
        volumen_ = *leido;  // from the device: never written back
        puedeAjustarVolumen_ = true;
    }
    vigilarElVolumen();
    Sonda::rastrear("salidas: refrescando");
    refrescar();
    Sonda::rastrear("salidas: " + std::to_string(salidas_.size()) + " aparatos");
    vigilarLaLista();
    Sonda::rastrear("salidas: vigía de lista");
    vigilarElPredeterminado();
    Sonda::rastrear("salidas: vigía de predeterminado");
}

SalidasDeAudio::~SalidasDeAudio() {
    quitar(vigias_);
    // Also the volume listeners: left in place they would outlive the list for nothing.
    quitar(vigiasDeVolumen_);
}

void SalidasDeAudio::quitar(std::vector<Vigia>& vigias) {
    for (const auto& vigia : vigias) {
        sistema_->quitarOyente(vigia.objeto, vigia.direccion, &CA::cola(), vigia.oyente);
    }
    // Emptied so that a later call finds nothing to remove twice: the volume list passes through
    // here on each change of device and again in the destructor.
    vigias.clear();
}

// The pointer is tested inside the queued task, on the thread where the object lives, so the
// object cannot go away between the test and the use. Calling this from the main thread also
// defers the task, which refrescar relies on for its order of signals.
void SalidasDeAudio::enPrincipal(const QPointer<SalidasDeAudio>& debil, std::function<void(SalidasDeAudio&)> tarea) {
    HiloPrincipal::encolar([debil, tarea = std::move(tarea)] {
        if (debil) tarea(*debil);
    });
}

void SalidasDeAudio::fijarVolumen(double valor) {
    // std::clamp lets NaN through, and a stored NaN is unequal even to itself, so guardarVolumen
    // would signal on every call.
    if (std::isnan(valor)) return;
    const double antes = volumen_;
    guardarVolumen(std::clamp(valor, 0.0, 1.0));
    // Set while publicarVolumen passes on a device value: a slot that answers volumenCambiado by
    // calling this method stops here instead of sending the value back to the device.
    if (aplicando_) return;
    // Tiny steps are stored and signalled but not sent: from 0.5000 to 0.5003 nothing is written,
    // from 0.500 to 0.502 the device is.
    if (std::abs(volumen_ - antes) > kUmbralDeVolumen) fijarVolumenDelSistema(volumen_);
}

void SalidasDeAudio::guardarVolumen(double valor) {
    // The exact comparison ends the loop between a control and this object: setting the value just
    // announced emits nothing.
    if (valor == volumen_) return;
    volumen_ = valor;
    emit volumenCambiado(volumen_);
}

void SalidasDeAudio::fijarVolumenDelSistema(double valor) {
    if (actual_ == 0) return;
    const float limitado = static_cast<float>(std::clamp(valor, 0.0, 1.0));
    // The id is copied now, so the write goes to the output that was current when the slider
    // moved, even if the default changes before the queue reaches it.
    const IdDeObjeto aparato = actual_;
    CA::cola().encolar(
        [aparato, limitado, sistema = SistemaDeAudio::compartido()] { escribirVolumen(aparato, limitado); });
}

void SalidasDeAudio::refrescar() {
    QPointer<SalidasDeAudio> debil(this);
    // Queued tasks hold the audio system they were queued for, which may be swapped out meanwhile.
    CA::cola().encolar([debil, sistema = SistemaDeAudio::compartido()] {
        // An early way out that spares the reads; enPrincipal tests again on the main thread
        // before any member is touched.
        if (debil.isNull()) return;
        auto lista = enumerar();
        const IdDeObjeto predeterminada = predeterminadaDelSistema();
        const auto volumen = volumenDe(predeterminada);
        enPrincipal(debil, [lista = std::move(lista), predeterminada, volumen](SalidasDeAudio& yo) {
            // Compares every field of every device, and their order, so a renamed device or a
            // changed icon counts as a change too.
            if (lista != yo.salidas_) {
                yo.salidas_ = lista;
                emit yo.salidasCambiadas();
            }
            // Taken and cleared in one step whichever branch follows, so one route change cannot
            // be reported by two refreshes.
            const bool otraRuta = std::exchange(yo.rutaCambiada_, false);
            if (predeterminada != yo.actual_) {
                // Stored before the signal, so a slot that asks actual() already gets the new
                // device. The volume listeners then move over to it.
                yo.actual_ = predeterminada;
                emit yo.actualCambiado(predeterminada);
                yo.vigilarElVolumen();
            } else if (otraRuta && predeterminada != 0) {
                emit yo.actualCambiado(predeterminada);  // the same output through another route
            }
            // True for a new device and also after a route change, which resets ultimaAnunciada_
            // to 0. Having no default output is not announced.
            if (predeterminada != 0 && predeterminada != yo.ultimaAnunciada_) {
                yo.ultimaAnunciada_ = predeterminada;
                // Announced after the volume below has been published.
                enPrincipal(&yo, [predeterminada](SalidasDeAudio& otra) {
                    std::optional<Salida> anunciada;
                    // Searches the list as it stands when this task runs; without a match the
                    // announcement goes out empty.
                    for (const auto& salida : otra.salidas_) {
                        if (salida.id == predeterminada) {
                            anunciada = salida;
                            break;
                        }
                    }
                    emit otra.salidaAnunciada(anunciada);
                });
            }
            yo.publicarVolumen(volumen);
        });
    });
}

// Publishes a reading in two parts: whether there is a volume at all, then its value. An empty
// reading changes the first and leaves the last known volume in place.
void SalidasDeAudio::publicarVolumen(std::optional<double> leido) {
    const bool puede = leido.has_value();
    if (puede != puedeAjustarVolumen_) {
        puedeAjustarVolumen_ = puede;
        emit puedeAjustarVolumenCambiado(puede);
    }
    // The threshold also absorbs the echo of the program's own writes: 0.3 sent as a float reads
    // back as about 0.30000001, which is no change.
    if (leido && std::abs(*leido - volumen_) > kUmbralDeVolumen) {
        // The device's own value: stored as it came, and not written back.
        aplicando_ = true;
        guardarVolumen(*leido);
        aplicando_ = false;
        emit volumenDelAparatoCambiado(*leido);
    }
}

void SalidasDeAudio::leerVolumenDelSistema() {
    // Copied on the main thread, because the queued task must not read members.
    const IdDeObjeto aparato = actual_;
    QPointer<SalidasDeAudio> debil(this);
    CA::cola().encolar([debil, aparato, sistema = SistemaDeAudio::compartido()] {
        if (debil.isNull()) return;
        const auto volumen = volumenDe(aparato);
        enPrincipal(debil, [volumen](SalidasDeAudio& yo) { yo.publicarVolumen(volumen); });
    });
}

void SalidasDeAudio::vigilarLaLista() {
    QPointer<SalidasDeAudio> debil(this);
    const Direccion direccion{kDispositivos};
    auto oyente = CA::vigilar(SistemaDeAudio::objetoDelSistema, direccion, [debil] {
        // The listener touches no member itself; it passes the weak pointer on to the main thread,
        // where the object can be tested and used.
        HiloPrincipal::encolar([debil] {
            if (debil) debil->refrescar();
        });
    });
    // Object, address and listener are kept together because quitar needs all three to take the
    // listener off again.
    vigias_.push_back({SistemaDeAudio::objetoDelSistema, direccion, std::move(oyente)});
}

void SalidasDeAudio::vigilarElPredeterminado() {
    QPointer<SalidasDeAudio> debil(this);
    const Direccion direccion{kSalidaPredeterminada};
    auto oyente = CA::vigilar(SistemaDeAudio::objetoDelSistema, direccion, [debil] {
        // The id is read in the listener, but its comparison with ultimaAnunciada_ waits for the
        // main thread, where that member belongs.
        const IdDeObjeto predeterminada = predeterminadaDelSistema();
        HiloPrincipal::encolar([debil, predeterminada] {
            if (debil && predeterminada != debil->ultimaAnunciada_) debil->refrescar();
        });
    });
    vigias_.push_back({SistemaDeAudio::objetoDelSistema, direccion, std::move(oyente)});
}

void SalidasDeAudio::vigilarElVolumen() {
    // The previous device's listeners go first, even when there is no new default; left in place,
    // its volume changes would keep causing re-reads.
    quitar(vigiasDeVolumen_);
    if (actual_ == 0) return;
    auto direcciones = dondeEstaElVolumen(actual_);
    // A mute change ends in the same volume re-read as a change in level.
    if (sistema_->tiene(actual_, kDireccionDeSilencio)) direcciones.push_back(kDireccionDeSilencio);
    QPointer<SalidasDeAudio> debil(this);
    // Headphones plugged into the same output (its route changes, the device stays): announced
    // as a new output, with its icon, curves and notice.
    auto ruta = CA::vigilar(actual_, kDireccionDeFuente, [debil] {
        HiloPrincipal::encolar([debil] {
            if (!debil) return;
            Sonda::rastrear("salidas: cambió la ruta de la salida");
            debil->rutaCambiada_ = true;
            // Zero cannot equal a real default, so the refresh announces the same device again.
            // With device 73 before and after, rutaCambiada_ makes it emit actualCambiado(73) and
            // this line makes salidaAnunciada follow.
            debil->ultimaAnunciada_ = 0;
            debil->refrescar();
        });
    });
    vigiasDeVolumen_.push_back({actual_, kDireccionDeFuente, std::move(ruta)});
    // One listener per address: moving a left and right pair can cause two re-reads, and
    // publicarVolumen drops the second if the value has settled.
    for (const auto& direccion : direcciones) {
        auto oyente = CA::vigilar(actual_, direccion, [debil] {
            HiloPrincipal::encolar([debil] {
                if (debil) debil->leerVolumenDelSistema();
            });
        });
        vigiasDeVolumen_.push_back({actual_, direccion, std::move(oyente)});
    }
}

}  // namespace zunar
