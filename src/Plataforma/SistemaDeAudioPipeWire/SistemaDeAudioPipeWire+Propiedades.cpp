// The PipeWire audio system's property reads and writes, its listeners, and the process
// information and permissions it answers.
#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire+Interno.h"

#include <signal.h>
#include <spa/param/props.h>
#include <spa/pod/builder.h>
#include <spa/pod/iter.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "Plataforma/AplicacionesInstaladas.h"

namespace zunar {

namespace {

// The array parameter takes four characters plus the NUL, so a literal of another length does not
// compile. That is why "uid " and "dIn " carry a trailing space.
constexpr std::uint32_t c(const char (&t)[5]) { return codigo(t); }

// The layout value is a count of streams followed by the channels of each. Two channels give {1,
// 2}, eight bytes; a side with none gives {0}, four bytes. `valorDeAgregado` answers in the same
// shape, with one entry per tap on its input side.
Valor configuracion(int canales) {
    std::vector<std::uint32_t> v{canales > 0 ? 1u : 0u};
    if (canales > 0) v.push_back(static_cast<std::uint32_t>(canales));
    return bytesDe(v.data(), v.size() * 4);
}

// The channel labels of the layout property.
std::uint32_t etiquetaDe(const std::string& posicion) {
    static const std::pair<const char*, std::uint32_t> tabla[] = {
        {"FL", 1},  {"FR", 2}, {"FC", 3},  {"LFE", 4}, {"RL", 5},    {"RR", 6},  {"FLC", 7},
        {"FRC", 8}, {"RC", 9}, {"SL", 10}, {"SR", 11}, {"MONO", 42}, {"TC", 12},
    };
    for (const auto& [nombre, etiqueta] : tabla)
        if (posicion == nombre) return etiqueta;
    // An unknown position gets label 0 and still fills its slot, so the descriptions after it keep
    // their channel number.
    return 0;
}

std::optional<std::string> leerEnlace(const std::string& ruta) {
    char destino[4096];
    const ssize_t n = ::readlink(ruta.c_str(), destino, sizeof destino - 1);
    // -1 is a failed read, such as a process that has ended. `readlink` writes no NUL, so the
    // string below is built from the length it returned.
    if (n <= 0) return std::nullopt;
    return std::string(destino, static_cast<std::size_t>(n));
}

// The parent pid from /proc/PID/stat (the command may hold spaces and parentheses).
std::int32_t padreDe(std::int32_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string linea;
    if (!std::getline(f, linea)) return -1;
    // The last ')' ends the command even when the command holds one itself: "12 (a) b) S 7" leaves
    // " S 7", so the state reads "S" and the parent 7.
    const auto cierre = linea.rfind(')');
    if (cierre == std::string::npos) return -1;
    std::istringstream resto(linea.substr(cierre + 1));
    std::string estado;
    // Starts at the same -1 the failures above return; `responsableDe` stops climbing at a parent
    // of 1 or less.
    std::int32_t padre = -1;
    resto >> estado >> padre;
    return padre;
}

}  // namespace

// --- properties -------------------------------------------------------------------------------

namespace {

// The value of a property from the current picture; `falla` says why there is none.
std::optional<Valor> valorDe(PW::Impl& m, IdDeObjeto objeto, const Direccion& d, const void* calificador,
                             std::uint32_t bytesDelCalificador, Estado& falla);

}  // namespace

// Declared outside the unnamed namespace because their definitions are in
// SistemaDeAudioPipeWire+Taps.cpp: inside it they would have internal linkage and the calls below
// would not link.
std::optional<Valor> valorDeTap(PW::Impl& m, IdDeObjeto tap, std::uint32_t selector);
std::optional<Valor> valorDeAgregado(PW::Impl& m, IdDeObjeto agregado, const Direccion& d);

namespace {

// Chooses a branch by what the object is (the system, a device, a process, a tap or an aggregate),
// then by selector and scope. Whatever no branch answers leaves `v` empty and ends as `quien`, so
// a new property needs just its own line. It takes no lock itself: `escribir` calls it with
// `candado` held.
std::optional<Valor> valorDe(PW::Impl& m, IdDeObjeto objeto, const Direccion& d, const void* calificador,
                             std::uint32_t bytesDelCalificador, Estado& falla) {
    falla = SistemaDeAudio::ok;
    // Checked first so that an object that is gone reads as `objetoMalo`, and a live one without
    // the property as `quien`.
    if (!m.existe(objeto)) {
        falla = SistemaDeAudio::objetoMalo;
        return std::nullopt;
    }
    const std::uint32_t s = d.selector;
    const bool global = d.alcance == SistemaDeAudio::alcanceGlobal;
    const bool salida = d.alcance == SistemaDeAudio::alcanceSalida;
    const bool entrada = d.alcance == SistemaDeAudio::alcanceEntrada;
    const Foto& f = m.foto;
    std::optional<Valor> v;
    if (objeto == SistemaDeAudio::objetoDelSistema) {
        // Empty on purpose: the system object answers in the global scope alone, and any other
        // scope falls through to `quien`.
        if (!global) {
        } else if (s == c("dev#")) {
            std::vector<IdDeObjeto> ids;
            for (const auto& [id, a] : f.aparatos) ids.push_back(id);
            for (const auto& [id, a] : m.agregados) ids.push_back(id);
            // Devices and aggregates come from two containers, so the joined list is sorted to
            // give their ids in one ascending order.
            std::sort(ids.begin(), ids.end());
            v = listaDe(ids);
        } else if (s == c("dOut")) {
            v = crudo(f.salida);
        } else if (s == c("dIn ")) {
            v = crudo(f.entrada);
        } else if (s == c("prs#")) {
            std::vector<IdDeObjeto> ids;
            for (const auto& [id, p] : f.procesos) ids.push_back(id);
            v = listaDe(ids);
        } else if (s == c("tps#")) {
            v = listaDe(f.taps);
        } else if (s == c("id2p")) {
            std::int32_t buscado = 0;
            // The pid to look up arrives as the qualifier and must be exactly four bytes; a
            // missing one is a size error, not an unknown property.
            if (calificador == nullptr || bytesDelCalificador != sizeof buscado) {
                falla = SistemaDeAudio::tamanoMalo;
                return std::nullopt;
            }
            std::memcpy(&buscado, calificador, sizeof buscado);
            // Stays 0 when no process has that pid: the read then succeeds with object 0 instead
            // of failing.
            IdDeObjeto encontrado = 0;
            for (const auto& [id, p] : f.procesos)
                if (p.pid == buscado) encontrado = id;
            v = crudo(encontrado);
        }
    } else if (auto it = f.aparatos.find(objeto); it != f.aparatos.end()) {
        // The selectors tested below differ from one another, so at most one of these lines sets
        // `v`. An optional field the device lacks (transport, source, mute) leaves it empty.
        const FotoDeAparato& a = it->second;
        const bool conSalida = a.salidas > 0;
        if (s == c("uid ") && global) v = textoDe(a.uid);
        if (s == c("lnam") && global) v = textoDe(a.nombre);
        if (s == c("tran") && global && a.transporte) v = crudo(*a.transporte);
        if (s == c("ssrc") && salida && conSalida && a.fuente) v = crudo(*a.fuente);
        if (s == c("nsrt")) v = crudo(a.muestreo);
        if (s == c("fsiz")) v = crudo(a.cuadros);
        if (s == c("slay") && (salida || entrada)) v = configuracion(salida ? a.salidas : a.entradas);
        // Both need channels on the side asked about; "saft" then reads 0, and "ltnc" the device's
        // latency.
        if ((s == c("ltnc") || s == c("saft")) && ((salida && conSalida) || (entrada && a.entradas > 0)))
            v = crudo(std::uint32_t(s == c("ltnc") ? a.latencia : 0));
        if (s == c("volm") && salida && conSalida && !a.volumenes.empty()) {
            // Element 0 is the whole device and reads its loudest channel; channels count from 1.
            // With volumes {0.2, 0.5}, element 0 gives 0.5, element 1 gives 0.2, and element 3 has
            // no value.
            if (d.elemento == 0) {
                v = crudo(*std::max_element(a.volumenes.begin(), a.volumenes.end()));
            } else if (d.elemento <= a.volumenes.size()) {
                v = crudo(a.volumenes[d.elemento - 1]);
            }
        }
        if (s == c("mute") && salida && d.elemento == 0 && conSalida && a.silencio)
            v = crudo(std::uint32_t(*a.silencio ? 1 : 0));
        if (s == c("srnd") && salida && conSalida && !a.posiciones.empty()) {
            DisposicionDeCanales disposicion;
            disposicion.cuantasDescripciones = static_cast<std::uint32_t>(a.posiciones.size());
            // One block: the header, then a description per channel, back to back. The description
            // of channel k (from 0) starts at the header's size plus k times its own. The structs
            // are copied in as bytes because the vector holds plain bytes.
            std::vector<std::uint8_t> bytes(sizeof disposicion + a.posiciones.size() * sizeof(DescripcionDeCanal));
            std::memcpy(bytes.data(), &disposicion, sizeof disposicion);
            for (std::size_t k = 0; k < a.posiciones.size(); ++k) {
                DescripcionDeCanal canal;
                canal.etiqueta = etiquetaDe(a.posiciones[k]);
                std::memcpy(bytes.data() + sizeof disposicion + k * sizeof canal, &canal, sizeof canal);
            }
            v = bytesDe(bytes.data(), bytes.size());
        }
    } else if (auto ip = f.procesos.find(objeto); ip != f.procesos.end()) {
        const FotoDeProceso& p = ip->second;
        if (s == c("ppid") && global) v = crudo(p.pid);
        if (s == c("pbid") && global) {
            // The program's own process gets its fixed identifier and not the one worked out from
            // its client, as in `aplicacionDe`.
            if (p.pid == static_cast<std::int32_t>(::getpid())) {
                v = textoDe(kIdentificadorPropio);
            } else {
                v = textoDe(p.clave());
            }
        }
        if (s == c("piro") && global) v = crudo(std::uint32_t(p.reproduciendo ? 1 : 0));
        if (s == c("piri") && global) v = crudo(std::uint32_t(p.grabando ? 1 : 0));
        if (s == c("pdv#") && salida) v = listaDe(p.salidas);
        if (s == c("pdv#") && entrada) v = listaDe(p.entradas);
    } else if (m.taps.count(objeto)) {
        // The scope is checked here because `valorDeTap` is given just the selector;
        // `valorDeAgregado` gets the whole address and checks it itself.
        if (global) v = valorDeTap(m, objeto, s);
    } else if (m.agregados.count(objeto)) {
        v = valorDeAgregado(m, objeto, d);
    }
    if (!v) falla = SistemaDeAudio::quien;
    return v;
}

}  // namespace

std::optional<Valor> PW::Impl::valorDe(IdDeObjeto objeto, const Direccion& d, const void* calificador,
                                       std::uint32_t bytesDelCalificador, Estado& falla) {
    // The qualification is needed: a plain `valorDe` would find this member, which hides the free
    // function.
    return zunar::valorDe(*this, objeto, d, calificador, bytesDelCalificador, falla);
}

bool SistemaDeAudioPipeWire::tiene(IdDeObjeto objeto, const Direccion& direccion) {
    return consultas::tiene(*impl_, objeto, direccion);
}

SistemaDeAudio::Estado SistemaDeAudioPipeWire::tamano(IdDeObjeto objeto, const Direccion& direccion,
                                                      std::uint32_t& bytes, const void* calificador,
                                                      std::uint32_t bytesDelCalificador) {
    return consultas::tamano(*impl_, objeto, direccion, bytes, calificador, bytesDelCalificador);
}

SistemaDeAudio::Estado SistemaDeAudioPipeWire::leer(IdDeObjeto objeto, const Direccion& direccion, std::uint32_t& bytes,
                                                    void* datos, const void* calificador,
                                                    std::uint32_t bytesDelCalificador) {
    return consultas::leer(*impl_, objeto, direccion, bytes, datos, calificador, bytesDelCalificador);
}

SistemaDeAudio::Estado SistemaDeAudioPipeWire::leerTexto(IdDeObjeto objeto, const Direccion& direccion, Texto& texto) {
    return consultas::leerTexto(*impl_, objeto, direccion, texto);
}

namespace {

// Sets the node's Props: the channel volumes (linear) or the mute. Loop locked.
void fijarProps(pw_proxy* proxy, const std::vector<float>* volumenes, const bool* silencio) {
    std::uint8_t memoria[1024];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(memoria, sizeof memoria);
    spa_pod_frame marco{};
    spa_pod_builder_push_object(&b, &marco, SPA_TYPE_OBJECT_Props, SPA_PARAM_Props);
    // A null pointer leaves that property out of the object, so setting the volume does not touch
    // the mute, nor the reverse.
    if (volumenes) {
        spa_pod_builder_prop(&b, SPA_PROP_channelVolumes, 0);
        spa_pod_builder_array(&b, sizeof(float), SPA_TYPE_Float, static_cast<std::uint32_t>(volumenes->size()),
                              volumenes->data());
    }
    if (silencio) {
        spa_pod_builder_prop(&b, SPA_PROP_mute, 0);
        spa_pod_builder_bool(&b, *silencio);
    }
    // Closing the frame completes the object and gives its address inside `memoria`, so the pod
    // must be sent before this function returns.
    auto* pod = static_cast<spa_pod*>(spa_pod_builder_pop(&b, &marco));
    pw_node_set_param(reinterpret_cast<pw_node*>(proxy), SPA_PARAM_Props, 0, pod);
}

}  // namespace

Estado escribirPredeterminada(PW::Impl& m, const std::string& nombre);

// Three kinds of write, in order: changes to a tap or an aggregate, the default devices, and a
// device's volume or mute. The state is looked up under `candado`, which is released before the
// work goes to the loop.
SistemaDeAudio::Estado SistemaDeAudioPipeWire::escribir(IdDeObjeto objeto, const Direccion& d, std::uint32_t bytes,
                                                        const void* datos) {
    auto& m = *impl_;
    // A running engine's changes in place: a tap's processes (object ids), an aggregate's taps
    // (UUIDs, each ended by a NUL) and its main device (a UID).
    if (d.selector == codigo("tprc") && d.alcance == alcanceGlobal) {
        // An empty optional means the bytes could not be read as a list, which is answered as a
        // wrong size.
        const auto procesos = procesosEscritos(bytes, datos);
        return procesos ? cambiarProcesosDelTap(m, objeto, *procesos) : tamanoMalo;
    }
    if (d.selector == codigo("tap#") && d.alcance == alcanceGlobal) {
        const auto uuids = uuidsEscritos(bytes, datos);
        return uuids ? cambiarTapsDelAgregado(m, objeto, *uuids) : tamanoMalo;
    }
    if (d.selector == codigo("amst") && d.alcance == alcanceGlobal) {
        if (datos == nullptr || bytes == 0) return tamanoMalo;
        std::string uid(static_cast<const char*>(datos), bytes);
        // The closing NUL is optional: "abc" with or without it names the same device. A lone NUL
        // leaves nothing and is refused.
        if (uid.back() == '\0') uid.pop_back();
        return uid.empty() ? tamanoMalo : cambiarMaestroDelAgregado(m, objeto, uid);
    }
    // Takes a value when the size matches exactly; otherwise the destination keeps what it had and
    // the caller answers `tamanoMalo`.
    const auto tomar = [&](auto& destino) -> bool {
        if (datos == nullptr || bytes != sizeof destino) return false;
        std::memcpy(&destino, datos, sizeof destino);
        return true;
    };
    if (objeto == objetoDelSistema && (d.selector == codigo("dOut") || d.selector == codigo("dIn "))) {
        const bool salida = d.selector == codigo("dOut");
        IdDeObjeto id = 0;
        if (!tomar(id)) return tamanoMalo;
        std::string nombre;
        {
            // Held for the lookup alone: `escribirPredeterminada` locks `candado` again, and a
            // std::mutex locked twice by one thread would deadlock.
            std::lock_guard<std::mutex> g(m.candado);
            auto it = m.foto.aparatos.find(id);
            // A device without channels on the side asked for cannot be its default.
            if (it == m.foto.aparatos.end() || (salida ? it->second.salidas : it->second.entradas) <= 0)
                return aparatoMalo;
            nombre = it->second.uid;
        }
        // The output has its own path because a global tap may be the default at that moment, and
        // the choice then also has to reach `predeterminadaReal` and the taps. The input is
        // written straight to the metadata.
        if (salida) return escribirPredeterminada(m, nombre);
        const std::string valor = nlohmann::json{{"name", nombre}}.dump();
        m.enElBucle([&] { m.fijarMetadato(0, "default.configured.audio.source", "Spa:String:JSON", valor.c_str()); });
        return ok;
    }
    std::vector<float> volumenes;
    bool silencio = false;
    const bool esVolumen = d.selector == codigo("volm");
    pw_proxy* proxy = nullptr;
    {
        std::lock_guard<std::mutex> g(m.candado);
        Estado falla = ok;
        // What cannot be read cannot be written: this turns away unknown objects, devices without
        // an output, and channels past the device's count.
        if (!valorDe(m, objeto, d, nullptr, 0, falla)) return falla;
        auto* nodo = const_cast<Nodo*>(m.nodoDeAparato(objeto));
        // Objects with no device node, and readable properties other than volume and mute, are
        // refused here.
        if (nodo == nullptr || (!esVolumen && d.selector != codigo("mute"))) return nope;
        if (esVolumen) {
            float v = 0;
            if (!tomar(v)) return tamanoMalo;
            // The property is a 0 to 1 scale and the node takes linear gain, its cube: 0.5 becomes
            // 0.125, and 1.5 is first held to 1.
            const float lineal = std::pow(std::clamp(v, 0.0f, 1.0f), 3.0f);
            volumenes = nodo->volumenes;
            // Writing the whole device gives every channel the same gain, so a difference between
            // left and right is lost; a single channel leaves the others as they were.
            if (d.elemento == 0) {
                std::fill(volumenes.begin(), volumenes.end(), lineal);
            } else {
                volumenes[d.elemento - 1] = lineal;
            }
            nodo->volumenes = volumenes;  // read back at once; the server's answer confirms it
        } else {
            std::uint32_t v = 0;
            if (!tomar(v)) return tamanoMalo;
            silencio = v != 0;
            nodo->silencio = silencio;
        }
        proxy = nodo->proxy;
    }
    // Outside `candado`, on the loop, which `fijarProps` needs locked. Reads are answered from the
    // picture and not from the node changed above, so `actualizar` follows.
    m.enElBucle([&] {
        fijarProps(proxy, esVolumen ? &volumenes : nullptr, esVolumen ? nullptr : &silencio);
        m.actualizar();
    });
    return ok;
}

// --- listeners --------------------------------------------------------------------------------

SistemaDeAudio::Estado SistemaDeAudioPipeWire::agregarOyente(IdDeObjeto objeto, const Direccion& direccion,
                                                             ColaSerial* cola, const Oyente& oyente) {
    return consultas::agregarOyente(*impl_, objeto, direccion, cola, oyente);
}

SistemaDeAudio::Estado SistemaDeAudioPipeWire::quitarOyente(IdDeObjeto objeto, const Direccion& direccion,
                                                            ColaSerial* cola, const Oyente& oyente) {
    return consultas::quitarOyente(*impl_, objeto, direccion, cola, oyente);
}

// --- process information and permissions -------------------------------------------------

std::int32_t SistemaDeAudioPipeWire::pidPropio() { return static_cast<std::int32_t>(::getpid()); }

std::optional<std::string> SistemaDeAudioPipeWire::identificadorPropio() { return std::string(kIdentificadorPropio); }

std::optional<SistemaDeAudio::AplicacionEnMarcha> SistemaDeAudioPipeWire::aplicacionDe(std::int32_t pid) {
    if (pid <= 0) return std::nullopt;
    if (pid == pidPropio()) return AplicacionEnMarcha{kIdentificadorPropio, "Zunar"};
    FotoDeProceso p;
    {
        // The process is copied out so that the search of the installed applications below runs
        // without the lock.
        std::lock_guard<std::mutex> g(impl_->candado);
        const auto& procesos = impl_->foto.procesos;
        // The picture is keyed by object id, not by pid, hence the search through its values.
        auto it = std::find_if(procesos.begin(), procesos.end(), [&](const auto& e) { return e.second.pid == pid; });
        if (it == procesos.end()) return std::nullopt;
        p = it->second;
    }
    AplicacionEnMarcha a;
    a.identificador = p.clave();
    // The installed desktop entry names it best; then what the client calls itself.
    a.nombre = AplicacionesInstaladas::nombreDe(a.identificador).value_or("");
    if (a.nombre.empty()) a.nombre = !p.nombre.empty() ? p.nombre : p.binario;
    return a;
}

// Climbs from the pid through its parents while they run the same executable, and answers the last
// one that does. If 300 was started by 200 and 200 by 100, all from one binary, and 100 by a
// shell, 300 gives 100.
std::int32_t SistemaDeAudioPipeWire::responsableDe(std::int32_t pid) {
    if (pid <= 0 || !estaVivo(pid)) return -1;
    // Helper processes run the same executable as the application that started them.
    const auto ejecutable = rutaDelEjecutable(pid);
    std::int32_t actual = pid;
    // An executable that cannot be read skips the climb and the pid answers for itself; the limit
    // bounds the steps whatever /proc says.
    for (int vueltas = 0; ejecutable && vueltas < 64; ++vueltas) {
        const std::int32_t padre = padreDe(actual);
        // Covers init, a parent that could not be read (-1), and one whose executable differs or
        // is unreadable.
        if (padre <= 1 || rutaDelEjecutable(padre) != ejecutable) break;
        actual = padre;
    }
    return actual;
}

std::optional<std::string> SistemaDeAudioPipeWire::rutaDelEjecutable(std::int32_t pid) {
    if (pid <= 0) return std::nullopt;
    return leerEnlace("/proc/" + std::to_string(pid) + "/exe");
}

bool SistemaDeAudioPipeWire::estaVivo(std::int32_t pid) {
    // `kill` takes 0 and negative numbers as process groups, which would answer for something
    // else.
    if (pid <= 0) return false;
    // Signal 0 delivers nothing and just tests that the process exists; EPERM means it does but
    // belongs to someone else.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::string SistemaDeAudioPipeWire::versionDelSistema() {
    std::string servidor;
    {
        std::lock_guard<std::mutex> g(impl_->candado);
        servidor = impl_->versionDelServidor;
    }
    // "?" stands in while the server's version is not known. The library's version is given apart
    // because the two can differ.
    std::string texto = std::string("PipeWire ") + (servidor.empty() ? "?" : servidor) + " (libpipewire " +
                        pw_get_library_version() + ")";
    struct utsname u {};
    if (::uname(&u) == 0) texto += std::string(" · ") + u.sysname + " " + u.release;
    return texto;
}

// Nothing is asked of the system here: this and `pedirPermiso` answer granted whichever permission
// is named.
SistemaDeAudio::Permiso SistemaDeAudioPipeWire::permiso(QuePermiso) { return Permiso::concedido; }

SistemaDeAudio::Permiso SistemaDeAudioPipeWire::pedirPermiso(QuePermiso) { return Permiso::concedido; }

std::uint64_t SistemaDeAudioPipeWire::pasadas() const { return impl_->pasadas; }

// Searches the picture's devices and not the aggregates; 0 means none has that UID.
SistemaDeAudio::IdDeObjeto SistemaDeAudioPipeWire::aparatoDeUID(const std::string& uid) const {
    std::lock_guard<std::mutex> g(impl_->candado);
    for (const auto& [id, a] : impl_->foto.aparatos)
        if (a.uid == uid) return id;
    return 0;
}

}  // namespace zunar
