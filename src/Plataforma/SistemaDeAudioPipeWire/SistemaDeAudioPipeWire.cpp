// The PipeWire audio system: the connection, the loop's events, the registry mirror and its
// picture, and the notices it sends. Properties, listeners and process information are in
// +Propiedades.cpp; taps in +Taps.cpp, aggregates and IO procedures in +Agregados.cpp, their
// changes in place in +Cambios.cpp.
#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire+Interno.h"

#include <spa/param/audio/raw.h>
#include <spa/param/props.h>
#include <spa/param/route.h>
#include <spa/pod/parser.h>
#include <spa/pod/iter.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

namespace zunar {

namespace {

// Turns a four-character literal into its 32-bit code through codigo. The parameter is a reference
// to exactly five chars, four and the terminator, so a short code has to be padded by the caller,
// as in "usb " or "dIn ", or it does not compile.
constexpr std::uint32_t c(const char (&t)[5]) { return codigo(t); }

// Copies the dictionary into strings the mirror owns, because the library's pointers are good just
// for the length of the callback. A null dictionary gives an empty map, and a key with a null
// value is kept with empty text.
Propiedades aMapa(const spa_dict* dict) {
    Propiedades p;
    if (dict == nullptr) return p;
    const spa_dict_item* item = nullptr;
    spa_dict_for_each(item, dict) {
        if (item->key != nullptr) p[item->key] = item->value != nullptr ? item->value : "";
    }
    return p;
}

// Reads the decimal number a text starts with and ignores what follows it: "1024/48000" gives
// 1024. Empty text, text with no leading number and a value too large for long long give none.
std::optional<long long> entero(const std::string& texto) {
    if (texto.empty()) return std::nullopt;
    char* fin = nullptr;
    // strtoll reports overflow through errno and does not reset it on success, so an older error
    // left there would make a good number look bad.
    errno = 0;
    const long long v = std::strtoll(texto.c_str(), &fin, 10);
    if (errno != 0 || fin == texto.c_str()) return std::nullopt;
    return v;
}

// "[ FL FR ]", "FL,FR" or "FL FR".
std::vector<std::string> posicionesDe(const std::string& texto) {
    std::vector<std::string> r;
    std::string actual;
    for (char ch : texto) {
        if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') {
            actual += ch;
        } else if (!actual.empty()) {
            r.push_back(actual);
            actual.clear();
        }
    }
    // The last name may have no separator after it: in "FL,FR" the comma stores FL, but FR is
    // still in hand when the text ends.
    if (!actual.empty()) r.push_back(actual);
    return r;
}

// A duplex node answers yes both here and in esEntrada, so its output and input channels are
// counted separately in fotografiar.
bool esSalida(const std::string& clase) { return clase == "Audio/Sink" || clase == "Audio/Duplex"; }
bool esEntrada(const std::string& clase) {
    return clase == "Audio/Source" || clase == "Audio/Duplex" || clase == "Audio/Source/Virtual";
}

// The transport a node says it has; none when it says nothing we know.
std::optional<std::uint32_t> transporteDe(const Propiedades& p) {
    const std::string api = prop(p, "device.api"), bus = prop(p, "device.bus");
    const std::string fabrica = prop(p, "factory.name");
    // Joined so that one search covers the three texts, with spaces between them so that the end
    // of one and the start of the next cannot form a word.
    std::string perfil =
        prop(p, "device.profile.name") + " " + prop(p, "api.alsa.pcm.name") + " " + prop(p, "node.description");
    // The lambda takes unsigned char because tolower is undefined for negative values, which the
    // bytes of UTF-8 descriptions can be where char is signed.
    std::transform(perfil.begin(), perfil.end(), perfil.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // The order decides. An HDMI output on a PCI card also has the "pci" bus, so the text is
    // searched before the bus is looked at; the other way round it would be reported as "bltn".
    if (api == "bluez5" || bus == "bluetooth") return c("blue");
    if (perfil.find("hdmi") != std::string::npos) return c("hdmi");
    if (perfil.find("displayport") != std::string::npos) return c("dprt");
    if (bus == "usb") return c("usb ");
    if (bus == "pci" || prop(p, "device.form-factor") == "internal") return c("bltn");
    if (fabrica == "support.null-audio-sink" || prop(p, "node.virtual") == "true") return c("virt");
    return std::nullopt;
}

bool enLista(const std::string& valor, std::initializer_list<const char*> lista) {
    return std::any_of(lista.begin(), lista.end(), [&](const char* v) { return valor == v; });
}

// What an output plays through: headphones by the node's or its device's form factor, else by the
// active route's port type (a laptop's jack: the sink stays, its route changes); speakers by the
// same words; none when nothing says.
std::optional<std::uint32_t> fuenteDe(const Propiedades& nodo, const Dispositivo* dispositivo) {
    // The node's own form factor wins over its device's, and one that names headphones settles the
    // answer before the routes are looked at.
    std::string forma = prop(nodo, "device.form-factor");
    if (forma.empty() && dispositivo != nullptr) forma = prop(dispositivo->props, "device.form-factor");
    if (enLista(forma, {"headphone", "headset", "earbuds", "hands-free"})) return c("hdpn");
    if (dispositivo != nullptr) {
        // card.profile.device is the index under which alParamDelDispositivo stored the route, so
        // it picks this node's route among those of the card. Without a match, a lone route is
        // taken as the node's; with two or more there is no telling which, and the form factor
        // decides.
        const auto perfil = entero(prop(nodo, "card.profile.device"));
        auto it = perfil ? dispositivo->rutas.find(static_cast<std::int32_t>(*perfil)) : dispositivo->rutas.end();
        if (it == dispositivo->rutas.end() && dispositivo->rutas.size() == 1) it = dispositivo->rutas.begin();
        if (it != dispositivo->rutas.end()) {
            if (enLista(it->second, {"headphones", "headset"})) return c("hdpn");
            if (it->second == "speaker") return c("ispk");
        }
    }
    // Looked at after the routes: a laptop whose form factor is "internal" but whose active route
    // is "headphones" has already returned "hdpn" above.
    if (enLista(forma, {"speaker", "internal"})) return c("ispk");
    return std::nullopt;
}

}  // namespace

// Tells which ports count as a node's channels. Ordinary ports do; a monitor port does only when
// it gives sound and the node is not an output. So a stereo sink with two playback ports and two
// monitor ports has two output channels and no input ones.
bool esPuertoPropio(const Puerto& p, const std::string& clase) { return !p.monitor || (!p.entrada && !esSalida(clase)); }

// Takes the name out of a value such as {"name":"some_sink"}. Parsing runs with exceptions off, so
// malformed text comes back as discarded; that, a value that is not an object and a name that is
// missing or not a string all give none.
std::optional<std::string> nombreDelJSON(const std::string& valor) {
    const auto j = nlohmann::json::parse(valor, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto it = j.find("name");
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

namespace {

// --- loop events ------------------------------------------------------------------------------

void alInfoDelNucleo(void* datos, const pw_core_info* info) {
    // Keys are merged into what is held, so those a later notice leaves out keep their value.
    // fotografiar takes the server's clock rate and quantum from here.
    auto& m = *static_cast<PW::Impl*>(datos);
    std::lock_guard<std::mutex> g(m.candado);
    if (info->version) m.versionDelServidor = info->version;
    if (info->props) {
        for (auto& [k, v] : aMapa(info->props)) m.propsDelNucleo[k] = v;
    }
}

void alTerminar(void* datos, std::uint32_t id, int secuencia) {
    auto& m = *static_cast<PW::Impl*>(datos);
    // The answer to the pw_core_sync made in sincronizar comes with the core's id; an answer for
    // another object says nothing about that round trip.
    if (id != PW_ID_CORE) return;
    // Whoever waits for this round trip reads the picture of what came before it.
    if (m.pendiente) m.actualizar();
    // No candado here: callbacks run with the loop's lock held, and sincronizar reads this number
    // under the same lock.
    m.ultimaSecuencia = secuencia;
    pw_thread_loop_signal(m.bucle, false);
}

void alFallar(void* datos, std::uint32_t id, int, int resultado, const char*) {
    auto& m = *static_cast<PW::Impl*>(datos);
    // A broken pipe on the core means the connection is gone. The signal wakes whoever waits in
    // sincronizar, which then returns false at once and does not sit out its time. Other errors
    // concern a single request and leave the connection marked as up.
    if (id == PW_ID_CORE && resultado == -EPIPE) {
        m.caido = true;
        pw_thread_loop_signal(m.bucle, false);
    }
}

// The pass asked for, unless one ran since (a change the program wrote runs its own).
void alPedirPasada(void* datos, std::uint64_t) {
    auto& m = *static_cast<PW::Impl*>(datos);
    if (m.pendiente) m.actualizar();
}

// The loop thread at the server's own priority (its loops run at nice -11): under load it waited
// for the processor longer than it worked, and a switch of the default output waited with it. Set
// from the thread itself; without the right to (no RLIMIT_NICE) it stays as it is.
void alEmpezar(void*, std::uint64_t) { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), -11); }

// Declared ahead because the check below binds the metadata again, while the definition needs the
// event table that comes further down.
void enlazar(Metadatos& md);

// The default output changed in the mirror, or the program wrote the user's choice: once the
// session manager has had the time to follow, the mirror says what it chose.
void alRevisarPredeterminada(void* datos, std::uint64_t) {
    auto& m = *static_cast<PW::Impl*>(datos);
    // Cleared as it is read, so one suspicion forces one bind, and a client that leaves later can
    // raise it again.
    const bool dudosa = std::exchange(m.dudosa, false);
    bool atrasada = false;
    {
        // The lock covers just the reads: the node pointers found here may be freed once it is
        // released, so what leaves the block is a plain bool.
        std::lock_guard<std::mutex> g(m.candado);
        const auto configurada = m.nombreEnMetadatos("default.configured.audio.sink");
        const Nodo* n = configurada ? m.nodoPorNombre(*configurada) : nullptr;
        // A global tap of ours standing is the default by its priority, not late.
        const auto enUso = m.nombreEnMetadatos("default.audio.sink");
        const Nodo* propia = enUso && enUso->starts_with(kPrefijoDeTap) ? m.nodoPorNombre(*enUso) : nullptr;
        // Late means that the configured sink exists, is an output and is not the one in use. With
        // "A" configured and "B" in use it is late while A is present; if A is unplugged, no node
        // is found and B is rightly the default.
        atrasada = n && esSalida(prop(n->props, PW_KEY_MEDIA_CLASS)) && enUso != configurada && !propia;
    }
    // Bounded: a few binds, then only a new change (or a client gone) looks again.
    if (!m.predeterminados || !(dudosa || (atrasada && m.reenlaces < 3))) return;
    // Counts towards the limit of three. If the default stays late, the checks come after 500 ms
    // and then one second apart: the first three bind again, and the fourth finds the count at 3
    // and stops.
    ++m.reenlaces;
    enlazar(*m.predeterminados);
    m.revisarPredeterminadaEn(std::chrono::seconds(1));
}

// Zeroed first, so the events not handled here stay null and are skipped. The table has static
// life because the listener hook keeps a pointer to it, not a copy; the other event tables are
// built the same way.
const pw_core_events eventosDelNucleo = [] {
    pw_core_events e{};
    e.version = PW_VERSION_CORE_EVENTS;
    e.info = alInfoDelNucleo;
    e.done = alTerminar;
    e.error = alFallar;
    return e;
}();

// Merges the properties over those alGlobal stored and notes the node's state, which is what
// fotografiar uses to tell a stream that is running from one that merely exists.
void alInfoDelNodo(void* datos, const pw_node_info* info) {
    auto& n = *static_cast<Nodo*>(datos);
    {
        std::lock_guard<std::mutex> g(n.impl->candado);
        if (info->props)
            for (auto& [k, v] : aMapa(info->props)) n.props[k] = v;
        n.estado = info->state;
    }
    n.impl->pedirPasada();
}

void alParamDelNodo(void* datos, int, std::uint32_t id, std::uint32_t, std::uint32_t, const spa_pod* param) {
    auto& n = *static_cast<Nodo*>(datos);
    // Just the Props object is of use, and a pod that is not an object cannot be walked by the
    // loop below.
    if (id != SPA_PARAM_Props || param == nullptr || !spa_pod_is_object(param)) return;
    // Gathered in locals first, so that the pod is read without the lock and the mirror changes in
    // one step.
    std::vector<float> volumenes;
    std::optional<bool> silencio;
    const auto* objeto = reinterpret_cast<const spa_pod_object*>(param);
    const spa_pod_prop* p = nullptr;
    SPA_POD_OBJECT_FOREACH(objeto, p) {
        if (p->key == SPA_PROP_channelVolumes) {
            float v[SPA_AUDIO_MAX_CHANNELS];
            // Copies at most the channels that fit in the buffer and returns how many it copied.
            // With none copied the list stays empty, and the volumes already known are kept.
            const std::uint32_t cuantos = spa_pod_copy_array(&p->value, SPA_TYPE_Float, v, SPA_AUDIO_MAX_CHANNELS);
            volumenes.assign(v, v + cuantos);
        } else if (p->key == SPA_PROP_mute) {
            bool b = false;
            // Set only when the pod really holds a bool, so a value of another type is not taken
            // for "not muted".
            if (spa_pod_get_bool(&p->value, &b) == 0) silencio = b;
        }
    }
    // Props also carry other settings; a notice with neither volume nor mute changes nothing in
    // the picture and asks for no pass.
    if (volumenes.empty() && !silencio) return;
    {
        std::lock_guard<std::mutex> g(n.impl->candado);
        if (!volumenes.empty()) n.volumenes = std::move(volumenes);
        if (silencio) n.silencio = *silencio;
        // Records that the node has told its Props. Until then fotografiar leaves the device's
        // mute unset, where the default value would have claimed a state nobody reported.
        n.conProps = true;
    }
    n.impl->pedirPasada();
}

const pw_node_events eventosDelNodo = [] {
    pw_node_events e{};
    e.version = PW_VERSION_NODE_EVENTS;
    e.info = alInfoDelNodo;
    e.param = alParamDelNodo;
    return e;
}();

// Merged over the properties of the announcement, so those this notice omits remain. The process
// id and application names that fotografiar looks for in clients are read from the result.
void alInfoDelCliente(void* datos, const pw_client_info* info) {
    auto& cl = *static_cast<Cliente*>(datos);
    {
        std::lock_guard<std::mutex> g(cl.impl->candado);
        if (info->props)
            for (auto& [k, v] : aMapa(info->props)) cl.props[k] = v;
    }
    cl.impl->pedirPasada();
}

void alInfoDelDispositivo(void* datos, const pw_device_info* info) {
    auto& d = *static_cast<Dispositivo*>(datos);
    {
        std::lock_guard<std::mutex> g(d.impl->candado);
        if (info->props)
            for (auto& [k, v] : aMapa(info->props)) d.props[k] = v;
    }
    d.impl->pedirPasada();
}

// "port.type" from a route's info: a struct of a count, then that many key and value strings.
std::string tipoDePuerto(const spa_pod* info) {
    if (info == nullptr || !spa_pod_is_struct(info)) return {};
    spa_pod_parser parser;
    spa_pod_frame marco;
    spa_pod_parser_pod(&parser, info);
    if (spa_pod_parser_push_struct(&parser, &marco) < 0) return {};
    std::int32_t cuantos = 0;
    if (spa_pod_parser_get_int(&parser, &cuantos) < 0) return {};
    // The count comes from the pod itself, so a failed read also ends the loop: a struct that
    // announces more pairs than it holds stops at its last one.
    for (std::int32_t i = 0; i < cuantos; ++i) {
        const char* clave = nullptr;
        const char* valor = nullptr;
        if (spa_pod_parser_get_string(&parser, &clave) < 0 || spa_pod_parser_get_string(&parser, &valor) < 0) break;
        // valor points into the pod; the std::string return type copies it before the pod goes
        // away.
        if (clave != nullptr && valor != nullptr && std::strcmp(clave, "port.type") == 0) return valor;
    }
    return {};
}

void alParamDelDispositivo(void* datos, int, std::uint32_t id, std::uint32_t, std::uint32_t, const spa_pod* param) {
    auto& d = *static_cast<Dispositivo*>(datos);
    if (id != SPA_PARAM_Route || param == nullptr || !spa_pod_is_object(param)) return;
    std::uint32_t direccion = 0;
    std::int32_t indice = -1;
    const char* nombre = nullptr;
    const spa_pod* info = nullptr;
    // Direction and device index are required, name and info optional: a route lacking one of the
    // first two fails to parse and is dropped, while one without info can still be judged by its
    // name. Input routes are dropped too, as the picture says only what outputs play through.
    if (spa_pod_parse_object(param, SPA_TYPE_OBJECT_ParamRoute, nullptr, SPA_PARAM_ROUTE_direction,
                             SPA_POD_Id(&direccion), SPA_PARAM_ROUTE_device, SPA_POD_Int(&indice),
                             SPA_PARAM_ROUTE_name, SPA_POD_OPT_String(&nombre), SPA_PARAM_ROUTE_info,
                             SPA_POD_OPT_Pod(&info)) < 0 ||
        direccion != SPA_DIRECTION_OUTPUT)
        return;
    std::string tipo = tipoDePuerto(info);
    // Without a port type, ALSA's route names still say it ("analog-output-headphones").
    if (tipo.empty() && nombre != nullptr && std::strstr(nombre, "headphones") != nullptr) tipo = "headphones";
    {
        std::lock_guard<std::mutex> g(d.impl->candado);
        // Written even when the type is empty, so that a route that says nothing replaces the
        // "headphones" of the one before it. The index is what fuenteDe looks up.
        d.rutas[indice] = tipo;
    }
    d.impl->pedirPasada();
}

const pw_device_events eventosDelDispositivo = [] {
    pw_device_events e{};
    e.version = PW_VERSION_DEVICE_EVENTS;
    e.info = alInfoDelDispositivo;
    e.param = alParamDelDispositivo;
    return e;
}();

const pw_client_events eventosDelCliente = [] {
    pw_client_events e{};
    e.version = PW_VERSION_CLIENT_EVENTS;
    e.info = alInfoDelCliente;
    return e;
}();

// A value of the metadata into the mirror (candado held); whether it changed it.
bool anotar(Metadatos& md, std::uint32_t sujeto, const char* clave, const char* tipo, const char* valor) {
    // A null key means everything the subject holds. Comparing sizes is enough to report a change,
    // since this branch can only remove.
    if (clave == nullptr) {
        const auto antes = md.valores.size();
        for (auto it = md.valores.begin(); it != md.valores.end();)
            it = it->first.first == sujeto ? md.valores.erase(it) : std::next(it);
        return md.valores.size() != antes;
    }
    // A null value removes the key, and removing one that was not there counts as no change.
    if (valor == nullptr) return md.valores.erase({sujeto, clave}) > 0;
    auto& actual = md.valores[{sujeto, clave}];
    const std::pair<std::string, std::string> nuevo{tipo ? tipo : "", valor};
    // The same type and text again is no change. When enlazar binds once more and the server
    // repeats its values, this is what keeps alPropiedad from taking them for news.
    if (actual == nuevo) return false;
    actual = nuevo;
    return true;
}

// The keys whose lost change leaves the default output stale (see vigilarPredeterminada).
bool dePredeterminada(std::uint32_t sujeto, const char* clave) {
    // Subject 0 holds the settings that belong to no object in particular. The same key under
    // another subject does not choose the default output, and neither does a null key, which would
    // also break strcmp.
    return sujeto == 0 && clave != nullptr &&
           (std::strcmp(clave, "default.audio.sink") == 0 || std::strcmp(clave, "default.configured.audio.sink") == 0);
}

int alPropiedad(void* datos, std::uint32_t sujeto, const char* clave, const char* tipo, const char* valor) {
    auto& md = *static_cast<Metadatos*>(datos);
    bool cambio = false;
    {
        std::lock_guard<std::mutex> g(md.impl->candado);
        cambio = anotar(md, sujeto, clave, tipo, valor);
    }
    // Only for a real change. The check itself binds again and so receives the known values once
    // more; if those counted, each bind would reset reenlaces and start the timer anew, and the
    // limit on binds would not hold.
    if (cambio && dePredeterminada(sujeto, clave)) md.impl->vigilarPredeterminada();
    md.impl->pedirPasada();
    return 0;
}

const pw_metadata_events eventosDeMetadatos = [] {
    pw_metadata_events e{};
    e.version = PW_VERSION_METADATA_EVENTS;
    e.property = alPropiedad;
    return e;
}();

// Detaches the listener before destroying the proxy, so no hook is left pointing into an object
// its owner is about to free. It has to run on the loop thread, under the loop's lock or with the
// loop stopped, as the library's proxies are not made for use by two threads at once.
template <class T>
void soltarProxy(T& objeto) {
    spa_hook_remove(&objeto.oyente);
    if (objeto.proxy) pw_proxy_destroy(objeto.proxy);
    objeto.proxy = nullptr;
}

// Binds the "default" metadata, again when bound: the server sends a new binder every value it holds.
void enlazar(Metadatos& md) {
    if (md.proxy) soltarProxy(md);
    // If the bind fails, the proxy stays null: fijarMetadato then writes nothing, while the values
    // already in the mirror can still be read.
    md.proxy = static_cast<pw_proxy*>(
        pw_registry_bind(md.impl->registro, md.global, PW_TYPE_INTERFACE_Metadata, PW_VERSION_METADATA, 0));
    if (md.proxy)
        pw_metadata_add_listener(reinterpret_cast<pw_metadata*>(md.proxy), &md.oyente, &eventosDeMetadatos, &md);
}

// Mirrors each object the server announces. Nodes, clients, devices and the default metadata are
// bound, with their own address as callback data; they live in unique_ptr, so that address
// survives the move into the mirror. Ports and links say all that is needed in the announcement
// and are stored by value. The lock is taken just to insert: the events of a new proxy come on
// this same thread, after this returns.
void alGlobal(void* datos, std::uint32_t id, std::uint32_t, const char* tipo, std::uint32_t, const spa_dict* dict) {
    auto& m = *static_cast<PW::Impl*>(datos);
    Propiedades p = aMapa(dict);
    if (std::strcmp(tipo, PW_TYPE_INTERFACE_Node) == 0) {
        auto n = std::make_unique<Nodo>();
        n->impl = &m;
        n->global = id;
        // A missing serial becomes 0, and fotografiar skips such a device because it could not be
        // given a lasting id.
        n->serial = static_cast<std::uint64_t>(entero(prop(p, PW_KEY_OBJECT_SERIAL)).value_or(0));
        n->props = std::move(p);
        n->proxy = static_cast<pw_proxy*>(pw_registry_bind(m.registro, id, tipo, PW_VERSION_NODE, 0));
        if (n->proxy) {
            pw_node_add_listener(reinterpret_cast<pw_node*>(n->proxy), &n->oyente, &eventosDelNodo, n.get());
            // Subscribing makes the server send the current Props and then each change of them to
            // alParamDelNodo, without asking again.
            std::uint32_t ids[] = {SPA_PARAM_Props};
            pw_node_subscribe_params(reinterpret_cast<pw_node*>(n->proxy), ids, 1);
        }
        std::lock_guard<std::mutex> g(m.candado);
        m.nodos[id] = std::move(n);
    } else if (std::strcmp(tipo, PW_TYPE_INTERFACE_Port) == 0) {
        Puerto puerto;
        // Global 0 is the core, so a port whose node id is missing ends up belonging to no node
        // and is counted for none.
        puerto.nodo = static_cast<std::uint32_t>(entero(prop(p, PW_KEY_NODE_ID)).value_or(0));
        puerto.entrada = prop(p, PW_KEY_PORT_DIRECTION) == "in";
        puerto.monitor = prop(p, PW_KEY_PORT_MONITOR) == "true";
        puerto.canal = prop(p, PW_KEY_AUDIO_CHANNEL);
        puerto.nombre = prop(p, PW_KEY_PORT_NAME);
        std::lock_guard<std::mutex> g(m.candado);
        m.puertos[id] = puerto;
    } else if (std::strcmp(tipo, PW_TYPE_INTERFACE_Link) == 0) {
        Enlace e;
        e.nodoSalida = static_cast<std::uint32_t>(entero(prop(p, PW_KEY_LINK_OUTPUT_NODE)).value_or(0));
        e.puertoSalida = static_cast<std::uint32_t>(entero(prop(p, PW_KEY_LINK_OUTPUT_PORT)).value_or(0));
        e.nodoEntrada = static_cast<std::uint32_t>(entero(prop(p, PW_KEY_LINK_INPUT_NODE)).value_or(0));
        e.puertoEntrada = static_cast<std::uint32_t>(entero(prop(p, PW_KEY_LINK_INPUT_PORT)).value_or(0));
        std::lock_guard<std::mutex> g(m.candado);
        m.enlaces[id] = e;
    } else if (std::strcmp(tipo, PW_TYPE_INTERFACE_Client) == 0) {
        auto cl = std::make_unique<Cliente>();
        cl->impl = &m;
        cl->global = id;
        cl->props = std::move(p);
        cl->proxy = static_cast<pw_proxy*>(pw_registry_bind(m.registro, id, tipo, PW_VERSION_CLIENT, 0));
        if (cl->proxy)
            pw_client_add_listener(reinterpret_cast<pw_client*>(cl->proxy), &cl->oyente, &eventosDelCliente, cl.get());
        std::lock_guard<std::mutex> g(m.candado);
        m.clientes[id] = std::move(cl);
    } else if (std::strcmp(tipo, PW_TYPE_INTERFACE_Device) == 0) {
        auto d = std::make_unique<Dispositivo>();
        d->impl = &m;
        d->global = id;
        d->props = std::move(p);
        d->proxy = static_cast<pw_proxy*>(pw_registry_bind(m.registro, id, tipo, PW_VERSION_DEVICE, 0));
        if (d->proxy) {
            pw_device_add_listener(reinterpret_cast<pw_device*>(d->proxy), &d->oyente, &eventosDelDispositivo, d.get());
            // The active routes, enumerated again whenever one changes.
            std::uint32_t ids[] = {SPA_PARAM_Route};
            pw_device_subscribe_params(reinterpret_cast<pw_device*>(d->proxy), ids, 1);
        }
        std::lock_guard<std::mutex> g(m.candado);
        m.dispositivos[id] = std::move(d);
    } else if (std::strcmp(tipo, PW_TYPE_INTERFACE_Metadata) == 0 && prop(p, PW_KEY_METADATA_NAME) == "default") {
        auto md = std::make_unique<Metadatos>();
        md->impl = &m;
        md->global = id;
        enlazar(*md);
        std::lock_guard<std::mutex> g(m.candado);
        m.predeterminados = std::move(md);
    } else {
        // Other kinds of objects, and metadata with another name, are not mirrored and so need no
        // pass.
        return;
    }
    m.pedirPasada();
}

// Takes a gone object out of the mirror under the lock and into one of the locals, which keep it
// alive until its proxy has been released further down. Whoever holds candado therefore sees the
// object whole or not at all.
void alQuitarGlobal(void* datos, std::uint32_t id) {
    auto& m = *static_cast<PW::Impl*>(datos);
    std::unique_ptr<Nodo> nodo;
    std::unique_ptr<Cliente> cliente;
    std::unique_ptr<Dispositivo> dispositivo;
    std::unique_ptr<Metadatos> metadatos;
    bool conTapGlobal = false;
    {
        std::lock_guard<std::mutex> g(m.candado);
        // The server drops a gone object's metadata too; its notice can be lost (see
        // vigilarPredeterminada), and the id goes to the next new object.
        if (m.predeterminados) anotar(*m.predeterminados, id, nullptr, nullptr, nullptr);
        if (auto it = m.nodos.find(id); it != m.nodos.end()) {
            nodo = std::move(it->second);
            m.nodos.erase(it);
            // PipeWire gives the id to the next new object: a new stream with it is not one the
            // taps already moved (taken for one, it followed the default output, moved with it).
            for (auto& [tap, t] : m.taps) t->movidos.erase(id);
        } else if (auto itc = m.clientes.find(id); itc != m.clientes.end()) {
            cliente = std::move(itc->second);
            m.clientes.erase(itc);
            // An exclusive tap that is active takes the sound of every process but those it lists.
            // A client that leaves while one stands is the occasion to check that no change of the
            // default output was missed.
            conTapGlobal = std::any_of(m.taps.begin(), m.taps.end(),
                                       [](const auto& t) { return t.second->activo && t.second->desc.exclusiva; });
        } else if (auto itd = m.dispositivos.find(id); itd != m.dispositivos.end()) {
            dispositivo = std::move(itd->second);
            m.dispositivos.erase(itd);
        } else if (m.predeterminados && m.predeterminados->global == id) {
            metadatos = std::move(m.predeterminados);
        } else if (m.puertos.erase(id) == 0 && m.enlaces.erase(id) == 0) {
            // An id found in none of the maps was not mirrored, so the picture cannot have
            // changed.
            return;
        }
    }
    // Done after the lock is released, so candado is not held while calling into the library.
    if (nodo) soltarProxy(*nodo);
    if (cliente) soltarProxy(*cliente);
    if (dispositivo) soltarProxy(*dispositivo);
    if (metadatos) soltarProxy(*metadatos);
    if (conTapGlobal) m.buscarPredeterminadaPerdida();
    m.pedirPasada();
}

const pw_registry_events eventosDelRegistro = [] {
    pw_registry_events e{};
    e.version = PW_VERSION_REGISTRY_EVENTS;
    e.global = alGlobal;
    e.global_remove = alQuitarGlobal;
    return e;
}();

}  // namespace

// --- the connection -----------------------------------------------------------------------------

PW::Impl::Impl() = default;

// Takes things down in the reverse order of their making: thread, event sources, proxies,
// registry, core, context, loop. conectar also ends up here when it fails halfway, which is why
// each pointer is checked first.
PW::Impl::~Impl() {
    // Stops the thread before anything is freed. Otherwise a callback could still run on a node or
    // a source that the lines below destroy.
    if (bucle) pw_thread_loop_stop(bucle);
    for (spa_source* fuente : {pasada, empezar, revision})
        if (fuente) pw_loop_destroy_source(pw_thread_loop_get_loop(bucle), fuente);
    // The loop is stopped: nothing else touches the proxies now.
    for (auto& [id, n] : nodos) soltarProxy(*n);
    for (auto& [id, cl] : clientes) soltarProxy(*cl);
    for (auto& [id, d] : dispositivos) soltarProxy(*d);
    if (predeterminados) soltarProxy(*predeterminados);
    if (registro) {
        spa_hook_remove(&oyenteDelRegistro);
        pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registro));
    }
    if (nucleo) {
        spa_hook_remove(&oyenteDelNucleo);
        pw_core_disconnect(nucleo);
    }
    if (contexto) pw_context_destroy(contexto);
    if (bucle) pw_thread_loop_destroy(bucle);
    avisos.detener();
}

// Makes a round trip: the server answers in order, so once the answer is in, what it sent before
// has been handled, and alTerminar has brought the picture up to date. False means the connection
// was lost or the time ran out. It must not be called from the loop thread, which would be waiting
// for itself.
bool PW::Impl::sincronizar(double segundos) {
    bool hecho = false;
    pw_thread_loop_lock(bucle);
    if (!caido && nucleo) {
        const int esperada = pw_core_sync(nucleo, PW_ID_CORE, 0);
        const auto hasta = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
        // Other signals wake this wait too, so the conditions are looked at again each time. It
        // sleeps in slices of one second, so a limit of 0.5 can take about one second when nothing
        // arrives. A later sequence number will do as well, since answers come in order.
        while (!caido && ultimaSecuencia < esperada && std::chrono::steady_clock::now() < hasta)
            pw_thread_loop_timed_wait(bucle, 1);
        hecho = !caido && ultimaSecuencia >= esperada;
    }
    pw_thread_loop_unlock(bucle);
    return hecho;
}

std::shared_ptr<PW> PW::conectar(const Opciones& opciones, std::string* error) {
    // The library is initialised once per process, however many connections are made and from
    // whichever thread.
    static std::once_flag iniciado;
    std::call_once(iniciado, [] { pw_init(nullptr, nullptr); });
    // From here on impl owns what is created, so an early return needs no cleaning of its own: the
    // destructor releases what there is.
    auto impl = std::make_unique<Impl>();
    auto& m = *impl;
    m.bucle = pw_thread_loop_new("zunar-pipewire", nullptr);
    if (m.bucle == nullptr) {
        if (error) *error = "no se pudo crear el bucle de PipeWire";
        return nullptr;
    }
    // The real-time client configuration: its RT module gives the data thread, where the
    // aggregates' process callbacks run, a real-time priority.
    m.contexto = pw_context_new(pw_thread_loop_get_loop(m.bucle),
                                pw_properties_new(PW_KEY_CONFIG_NAME, "client-rt.conf", nullptr), 0);
    pw_loop* lazo = pw_thread_loop_get_loop(m.bucle);
    // Events and timer are added before the thread starts, so no callback can ask for a pass while
    // the source for it is still missing.
    m.pasada = pw_loop_add_event(lazo, alPedirPasada, &m);
    m.empezar = pw_loop_add_event(lazo, alEmpezar, &m);
    m.revision = pw_loop_add_timer(lazo, alRevisarPredeterminada, &m);
    if (m.contexto == nullptr || m.pasada == nullptr || m.empezar == nullptr || m.revision == nullptr ||
        pw_thread_loop_start(m.bucle) != 0) {
        if (error) *error = "no se pudo crear el contexto de PipeWire";
        return nullptr;
    }
    // Signalled once the thread is running: the event makes alEmpezar run on the loop thread
    // itself, the one whose priority it sets.
    pw_loop_signal_event(lazo, m.empezar);
    // The thread is already running, so the connection is made under its lock. Both listeners are
    // in place before it can handle the first answer, and no announcement is missed.
    pw_thread_loop_lock(m.bucle);
    pw_properties* props = pw_properties_new(PW_KEY_APP_NAME, "Zunar", PW_KEY_APP_ID, kIdentificadorPropio, nullptr);
    if (!opciones.remoto.empty()) pw_properties_set(props, PW_KEY_REMOTE_NAME, opciones.remoto.c_str());
    m.nucleo = pw_context_connect(m.contexto, props, 0);
    // Kept at once, because the calls that follow may overwrite errno before the message is put
    // together.
    const int fallo = errno;
    if (m.nucleo != nullptr) {
        pw_core_add_listener(m.nucleo, &m.oyenteDelNucleo, &eventosDelNucleo, &m);
        m.registro = pw_core_get_registry(m.nucleo, PW_VERSION_REGISTRY, 0);
        pw_registry_add_listener(m.registro, &m.oyenteDelRegistro, &eventosDelRegistro, &m);
    }
    pw_thread_loop_unlock(m.bucle);
    if (m.nucleo == nullptr) {
        if (error)
            *error =
                std::string("no contesta ningún servidor PipeWire (") + std::system_category().message(fallo) + ")";
        return nullptr;
    }
    // Two round trips: the globals, then what the bound nodes, clients and metadata tell.
    if (!m.sincronizar(opciones.espera) || !m.sincronizar(opciones.espera)) {
        if (error) *error = "el servidor PipeWire no contestó";
        return nullptr;
    }
    // Runs with the mirror filled, and before trasEnviar is set, so what it does goes without that
    // hook.
    m.reparar();
    m.trasEnviar = opciones.trasEnviar;
    return std::shared_ptr<PW>(new PW(std::move(impl)));
}

SistemaDeAudioPipeWire::SistemaDeAudioPipeWire(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Removes what this program created while the loop and the connection still exist; impl_ is
// destroyed afterwards, and its destructor stops them.
SistemaDeAudioPipeWire::~SistemaDeAudioPipeWire() { impl_->destruirTodoLoPropio(); }

bool SistemaDeAudioPipeWire::sincronizar(double segundos) { return impl_->sincronizar(segundos); }

const std::vector<std::string>& SistemaDeAudioPipeWire::reparado() const { return impl_->reparado; }

void PW::Impl::fijarMetadato(std::uint32_t sujeto, const char* clave, const char* tipo, const char* valor) {
    // Without the metadata bound there is nowhere to write, and the mirror is left alone too, so
    // that it does not show a value the server was not sent.
    if (!predeterminados || !predeterminados->proxy) return;
    pw_metadata_set_property(reinterpret_cast<pw_metadata*>(predeterminados->proxy), sujeto, clave, tipo, valor);
    // In the mirror at once: the server's echo can be lost.
    {
        std::lock_guard<std::mutex> g(candado);
        anotar(*predeterminados, sujeto, clave, tipo, valor);
    }
    // Unlike alPropiedad, this does not ask whether the value changed: writing the same choice
    // again also has the session manager's answer checked.
    if (dePredeterminada(sujeto, clave)) vigilarPredeterminada();
    pedirPasada();
}

void PW::Impl::vigilarPredeterminada() {
    // A new change gets its full three binds, whatever the one before it used up. A further call
    // within the half second arms the same timer again, so a burst of changes ends in a single
    // check.
    reenlaces = 0;
    revisarPredeterminadaEn(std::chrono::milliseconds(500));
}

void PW::Impl::buscarPredeterminadaPerdida() {
    // Returning here also keeps the timer as it is: many clients leaving one after another would
    // otherwise push the check back each time. reenlaces is left alone, since a suspicion gets its
    // one bind regardless of the count.
    if (dudosa) return;  // already looked for
    dudosa = true;
    revisarPredeterminadaEn(std::chrono::milliseconds(500));
}

void PW::Impl::revisarPredeterminadaEn(std::chrono::nanoseconds espera) {
    // The wait is split into seconds and nanoseconds: 500 ms becomes {0, 500000000} and one second
    // {1, 0}. The time is relative and has no interval, so the timer fires once; arming it again
    // replaces the wait before.
    timespec cuando{static_cast<time_t>(espera.count() / 1000000000), static_cast<long>(espera.count() % 1000000000)};
    pw_loop_update_timer(pw_thread_loop_get_loop(bucle), revision, &cuando, nullptr, false);
}

// --- the picture ----------------------------------------------------------------------------------

IdDeObjeto PW::Impl::idPara(std::uint64_t serial) {
    // Ids hang from the serial because the server gives a global's number to later objects, while
    // a serial is not reused. The 0 is a placeholder, replaced when the serial is new. Processes
    // draw from the same counter, so a device and a process do not share an id.
    auto [it, nuevo] = idDeSerial.try_emplace(serial, 0);
    if (nuevo) it->second = siguienteId++;
    return it->second;
}

IdDeObjeto PW::Impl::idParaPid(std::int32_t pid) {
    // The same scheme by pid. The system reuses pids, so fotografiar drops the entries of those
    // gone, and a later process with the same pid gets a new id.
    auto [it, nuevo] = idDePid.try_emplace(pid, 0);
    if (nuevo) it->second = siguienteId++;
    return it->second;
}

// The mark or either name prefix is enough. fotografiar relies on this to keep the program's own
// sinks and streams out of the devices and processes it lists.
bool PW::Impl::esPropio(const Nodo& n) const {
    const std::string nombre = prop(n.props, PW_KEY_NODE_NAME);
    return n.props.count(kMarcaPropia) > 0 || nombre.starts_with(kPrefijoDeTap) ||
           nombre.starts_with(kPrefijoDeAgregado);
}

// Goes from the id to the global through the last picture, then to the mirror. A node just removed
// may still be in the picture, and then the answer is null. The pointer holds only while candado
// is held, as alQuitarGlobal frees nodes once it has taken them out.
const Nodo* PW::Impl::nodoDeAparato(IdDeObjeto id) const {
    auto it = foto.aparatos.find(id);
    if (it == foto.aparatos.end()) return nullptr;
    auto n = nodos.find(it->second.global);
    return n == nodos.end() ? nullptr : n->second.get();
}

const Nodo* PW::Impl::nodoPorNombre(const std::string& nombre) const {
    for (const auto& [g, n] : nodos)
        if (prop(n->props, PW_KEY_NODE_NAME) == nombre) return n.get();
    return nullptr;
}

// The name a key of subject 0 points at. Stored values are pairs of type and text, and the text is
// the JSON that nombreDelJSON reads; a missing key and a value without a name both give none.
std::optional<std::string> PW::Impl::nombreEnMetadatos(const char* clave) const {
    if (!predeterminados) return std::nullopt;
    auto it = predeterminados->valores.find({0, clave});
    if (it == predeterminados->valores.end()) return std::nullopt;
    return nombreDelJSON(it->second.second);
}

// Devices and processes are looked up in the picture, not in the mirror, so the answer changes
// when a pass replaces foto and not when the server's notice arrives.
bool PW::Impl::existe(IdDeObjeto id) const {
    return id == objetoDelSistema || foto.aparatos.count(id) || foto.procesos.count(id) || taps.count(id) ||
           agregados.count(id);
}

// Builds a new picture from the mirror, with candado held by the caller. It goes in order:
// devices, then the defaults chosen among them, then where each tap is heard, then the processes,
// whose streams are placed with all of the former. The previous picture, still in foto, is
// consulted for the last known default and for the pids behind process ids.
Foto PW::Impl::fotografiar() {
    Foto f;
    const double muestreoDelServidor =
        static_cast<double>(entero(prop(propsDelNucleo, "default.clock.rate")).value_or(48000));
    const auto cuanto =
        static_cast<std::uint32_t>(entero(prop(propsDelNucleo, "default.clock.quantum")).value_or(1024));
    // Links name nodes by the server's global; this leads from there to the id used in the
    // picture.
    std::map<std::uint32_t, IdDeObjeto> aparatoDeGlobal;
    for (const auto& [g, n] : nodos) {
        const std::string clase = prop(n->props, PW_KEY_MEDIA_CLASS);
        // The program's own nodes are left out, or its taps would appear as devices to choose.
        if ((!esSalida(clase) && !esEntrada(clase)) || esPropio(*n) || n->serial == 0) continue;
        FotoDeAparato a;
        a.global = g;
        // The metadata names the default devices by node name, so this is the field porNombre
        // compares.
        a.uid = prop(n->props, PW_KEY_NODE_NAME);
        a.nombre = prop(n->props, PW_KEY_NODE_DESCRIPTION);
        if (a.nombre.empty()) a.nombre = prop(n->props, PW_KEY_NODE_NICK);
        if (a.nombre.empty()) a.nombre = a.uid;
        a.transporte = transporteDe(n->props);
        if (esSalida(clase)) {
            const auto dispositivo = entero(prop(n->props, PW_KEY_DEVICE_ID));
            const auto d = dispositivo ? dispositivos.find(static_cast<std::uint32_t>(*dispositivo)) : dispositivos.end();
            a.fuente = fuenteDe(n->props, d != dispositivos.end() ? d->second.get() : nullptr);
        }
        int entran = 0, salen = 0;
        std::vector<std::string> canales;
        for (const auto& [pg, p] : puertos) {
            if (p.nodo != g || !esPuertoPropio(p, clase)) continue;
            (p.entrada ? entran : salen) += 1;
            // For an output the channels come from the ports that take sound in, for a plain input
            // from those that give it out; a duplex node is described by its output side.
            if (p.entrada == esSalida(clase)) canales.push_back(p.canal);
        }
        a.posiciones = posicionesDe(prop(n->props, SPA_KEY_AUDIO_POSITION));
        if (a.posiciones.empty()) a.posiciones = canales;
        const int porPosicion = static_cast<int>(a.posiciones.size());
        // A node is announced before its ports. Until they are in, the position list stands in for
        // the count: "FL,FR" gives two channels, and the device is not shown as having none.
        a.salidas = esSalida(clase) ? (entran > 0 ? entran : porPosicion) : 0;
        a.entradas = esEntrada(clase) ? (salen > 0 ? salen : porPosicion) : 0;
        // The server's channel volumes are linear gains, and the cube root turns them into the
        // scale shown to users: a gain of 0.125 is 0.5, half way up. Negative values are raised to
        // 0 first.
        for (float v : n->volumenes) a.volumenes.push_back(std::cbrt(std::max(0.0f, v)));
        if (n->conProps) a.silencio = n->silencio;
        a.muestreo = static_cast<double>(entero(prop(n->props, PW_KEY_AUDIO_RATE)).value_or(0));
        // A device that names no rate of its own is taken to run at the server's, 48000 when that
        // is unknown too.
        if (a.muestreo <= 0) a.muestreo = muestreoDelServidor;
        a.cuadros = cuanto;
        const IdDeObjeto id = idPara(n->serial);
        aparatoDeGlobal[g] = id;
        f.aparatos[id] = std::move(a);
    }
    // Finds a device by node name, provided it has channels in the direction asked for, so that an
    // input cannot become the default output. 0 means none.
    const auto porNombre = [&](const std::optional<std::string>& nombre, bool salida) -> IdDeObjeto {
        if (!nombre) return 0;
        for (const auto& [id, a] : f.aparatos)
            if (a.uid == *nombre && (salida ? a.salidas : a.entradas) > 0) return id;
        return 0;
    };
    // While a tap of ours is the default the real one is the one it replaced; when the session
    // manager has not caught up with a tap gone, the user's configured one (else the last known).
    auto salida = predeterminadaReal ? predeterminadaReal : nombreEnMetadatos("default.audio.sink");
    if (salida && salida->starts_with(kPrefijoDeTap)) {
        const auto configurada = nombreEnMetadatos("default.configured.audio.sink");
        // A configured name that is itself a tap's would lead back to where this started, so it is
        // treated as if there were none.
        salida = configurada && !configurada->starts_with(kPrefijoDeTap) ? configurada : std::nullopt;
        f.salida = porNombre(salida, true);
        // The last known default is kept only if the device is in both pictures; an unplugged one
        // leaves f.salida at 0.
        if (f.salida == 0 && foto.aparatos.count(foto.salida) && f.aparatos.count(foto.salida)) f.salida = foto.salida;
    } else {
        f.salida = porNombre(salida, true);
    }
    f.entrada = porNombre(nombreEnMetadatos("default.audio.source"), false);

    // Processes: the pids behind the clients and the streams.
    const auto pidDelCliente = [&](const Propiedades& p) -> std::int32_t {
        // The pid the application declares comes first. The one the server took from the
        // connection is the fallback, as it can be that of a go-between.
        auto pid = entero(prop(p, PW_KEY_APP_PROCESS_ID));
        if (!pid) pid = entero(prop(p, PW_KEY_SEC_PID));
        return static_cast<std::int32_t>(pid.value_or(0));
    };
    std::map<std::int32_t, FotoDeProceso> porPid;
    // Fills just the fields still empty, so the order of the calls decides who names a process:
    // its streams first, its clients for what remains.
    const auto completar = [](FotoDeProceso& p, const Propiedades& props) {
        if (p.paquete.empty()) p.paquete = prop(props, PW_KEY_APP_ID);
        if (p.flatpak.empty()) p.flatpak = prop(props, kIdDeFlatpak);
        if (p.binario.empty()) p.binario = prop(props, PW_KEY_APP_PROCESS_BINARY);
        if (p.nombre.empty()) p.nombre = prop(props, PW_KEY_APP_NAME);
    };
    // A stream in a tap's sink plays, as the user sees it, on the device of the aggregate that
    // reads the tap (none yet: the one the default output follows).
    // The aggregate that reads a global tap follows the default output: what it carries plays there
    // already in the moment before it is moved (else an app in it would look held on the old one).
    std::map<std::uint32_t, IdDeObjeto> aparatoDeTap;
    for (const auto& [id, a] : agregados) {
        const bool sigueLaPredeterminada =
            f.salida != 0 && std::any_of(a->taps.begin(), a->taps.end(), [&](IdDeObjeto t) {
                const auto it = taps.find(t);
                return it != taps.end() && it->second->activo && it->second->desc.exclusiva;
            });
        const IdDeObjeto maestro = sigueLaPredeterminada ? f.salida : porNombre(a->maestro, true);
        // Without a known device for the aggregate nothing is noted, and aparatoVisto then falls
        // back to the default output for that tap.
        for (IdDeObjeto t : a->taps)
            if (auto it = taps.find(t); it != taps.end() && maestro != 0) aparatoDeTap[it->second->global] = maestro;
    }
    // Tells which device the far end of a link stands for: a real device is itself, a tap's sink
    // is where its aggregate plays, and a tap nobody reads yet is the default output. 0 means the
    // link shows the user no device.
    const auto aparatoVisto = [&](std::uint32_t global) -> IdDeObjeto {
        if (auto it = aparatoDeGlobal.find(global); it != aparatoDeGlobal.end()) return it->second;
        if (auto it = aparatoDeTap.find(global); it != aparatoDeTap.end()) return it->second;
        auto n = nodos.find(global);
        if (n != nodos.end() && esPropio(*n->second) &&
            prop(n->second->props, PW_KEY_NODE_NAME).starts_with(kPrefijoDeTap))
            return f.salida;
        return 0;
    };
    // A stream an active global tap is about to take plays, as the user sees it, where the tap
    // goes; until it is moved its links still show the device it started on.
    std::vector<std::set<std::int32_t>> dejados;  // per active global tap: the pids it leaves out
    for (const auto& [id, t] : taps) {
        if (!t->activo || !t->desc.exclusiva) continue;
        auto& fuera = dejados.emplace_back();
        // Tap descriptions name processes by id and the streams below are known by pid. The
        // previous picture does the translation, as the new one has no processes yet; an id it
        // does not know leaves nobody out.
        for (IdDeObjeto p : t->desc.procesos)
            if (auto it = foto.procesos.find(p); it != foto.procesos.end()) fuera.insert(it->second.pid);
    }
    // One tap that does not leave the pid out is enough. With a single tap leaving out 100, pid
    // 100 is not taken and 300 is; add a second tap leaving out only 200, and 100 is taken by that
    // one.
    const auto loTomaUnGlobal = [&](std::int32_t pid) {
        return std::any_of(dejados.begin(), dejados.end(), [&](const auto& fuera) { return !fuera.count(pid); });
    };
    for (const auto& [g, n] : nodos) {
        const std::string clase = prop(n->props, PW_KEY_MEDIA_CLASS);
        const bool sale = clase == "Stream/Output/Audio", entra = clase == "Stream/Input/Audio";
        if ((!sale && !entra) || esPropio(*n)) continue;
        std::int32_t pid = static_cast<std::int32_t>(entero(prop(n->props, PW_KEY_APP_PROCESS_ID)).value_or(0));
        if (pid <= 0) {
            const auto cliente = entero(prop(n->props, PW_KEY_CLIENT_ID));
            if (auto it = clientes.find(static_cast<std::uint32_t>(cliente.value_or(0))); it != clientes.end())
                pid = pidDelCliente(it->second->props);
        }
        // Without a pid there is no process to hang the stream on.
        if (pid <= 0) continue;
        auto& p = porPid[pid];
        p.pid = pid;
        completar(p, n->props);
        // A paused stream still makes its process known, but counts neither as playing nor as
        // recording and lists no devices.
        if (n->estado != PW_NODE_STATE_RUNNING) continue;
        (sale ? p.reproduciendo : p.grabando) = true;
        const bool tomada = sale && loTomaUnGlobal(pid);
        for (const auto& [eg, e] : enlaces) {
            IdDeObjeto aparato = sale ? (e.nodoSalida == g ? aparatoVisto(e.nodoEntrada) : 0)
                                      : (e.nodoEntrada == g ? aparatoVisto(e.nodoSalida) : 0);
            // Only links into a real device are corrected. One that already enters a tap's sink
            // has been resolved by aparatoVisto to the aggregate's device.
            if (tomada && aparato != 0 && aparatoDeGlobal.count(e.nodoEntrada)) aparato = f.salida;
            auto& lista = sale ? p.salidas : p.entradas;
            // A stereo stream has one link per channel to the same sink, and the device is listed
            // once.
            if (aparato != 0 && std::find(lista.begin(), lista.end(), aparato) == lista.end()) lista.push_back(aparato);
        }
    }
    // The streams name the application better than their clients do (pw-play is pw-cat's client).
    for (const auto& [g, cl] : clientes) {
        const std::int32_t pid = pidDelCliente(cl->props);
        if (pid <= 0) continue;
        // Creates the entry when the pid has no streams, so a connected program is listed before
        // it makes a sound.
        auto& p = porPid[pid];
        p.pid = pid;
        completar(p, cl->props);
    }
    // Before the ids are handed out below, so a pid that was missing from even one picture comes
    // back as a new process.
    for (auto it = idDePid.begin(); it != idDePid.end();)
        it = porPid.count(it->first) ? std::next(it) : idDePid.erase(it);
    for (auto& [pid, p] : porPid) {
        // Links are walked in the mirror's order, which says nothing to the user; sorted, the same
        // devices compare equal and raise no notice.
        std::sort(p.salidas.begin(), p.salidas.end());
        std::sort(p.entradas.begin(), p.entradas.end());
        f.procesos[idParaPid(pid)] = std::move(p);
    }
    for (const auto& [id, t] : taps) f.taps.push_back(id);
    return f;
}

// --- notices ------------------------------------------------------------------------------------

void PW::Impl::pedirPasada() {
    // Joins a burst into one pass: a new sink brings a node, several ports and their Props, and
    // the requests after the first find the flag set. The flag is not under candado, so callers
    // are to be on the loop thread or hold the loop's lock.
    if (pendiente) return;
    pendiente = true;
    pw_loop_signal_event(pw_thread_loop_get_loop(bucle), pasada);
}

void PW::Impl::actualizar() {
    // Cleared before the work, so that a change made during this pass, by the taps' review for
    // one, can ask for another.
    pendiente = false;
    ++pasadas;
    // This local hides the member of the same name, the queue that despachar hands to entregar.
    std::vector<Aviso> avisos;
    {
        std::lock_guard<std::mutex> g(candado);
        Foto nueva = fotografiar();
        // Only the ids are compared here: a list has changed when something entered or left it,
        // and changes within an entry are told one by one further down.
        const auto claves = [](const auto& mapa) {
            std::vector<IdDeObjeto> r;
            r.reserve(mapa.size());
            for (const auto& [id, x] : mapa) r.push_back(id);
            return r;
        };
        const auto avisar = [&](IdDeObjeto objeto, std::uint32_t selector, std::uint32_t alcance = alcanceGlobal,
                                std::uint32_t elemento = elementoPrincipal) {
            avisos.push_back({objeto, {selector, alcance, elemento}});
        };
        if (claves(nueva.aparatos) != claves(foto.aparatos)) avisar(objetoDelSistema, c("dev#"));
        if (nueva.salida != foto.salida) avisar(objetoDelSistema, c("dOut"));
        if (nueva.entrada != foto.entrada) avisar(objetoDelSistema, c("dIn "));
        if (claves(nueva.procesos) != claves(foto.procesos)) avisar(objetoDelSistema, c("prs#"));
        if (nueva.taps != foto.taps) avisar(objetoDelSistema, c("tps#"));
        for (const auto& [id, a] : nueva.aparatos) {
            auto it = foto.aparatos.find(id);
            // A device that has just appeared gets no notices of its own, as the change in the
            // list already tells of it.
            if (it == foto.aparatos.end() || it->second == a) continue;
            const auto& b = it->second;
            if (a.volumenes != b.volumenes) {
                // Element 0 is the volume as a whole and k + 1 a single channel: going from {0.5,
                // 0.5} to {0.5, 0.7} tells elements 0 and 2. A channel the old list did not have
                // counts as changed.
                avisar(id, c("volm"), alcanceSalida, 0);
                for (std::size_t k = 0; k < a.volumenes.size(); ++k)
                    if (k >= b.volumenes.size() || a.volumenes[k] != b.volumenes[k])
                        avisar(id, c("volm"), alcanceSalida, static_cast<std::uint32_t>(k + 1));
            }
            if (a.silencio != b.silencio) avisar(id, c("mute"), alcanceSalida);
            if (a.fuente != b.fuente) avisar(id, c("ssrc"), alcanceSalida);
            if (a.nombre != b.nombre) avisar(id, c("lnam"));
            if (a.salidas != b.salidas) avisar(id, c("slay"), alcanceSalida);
            if (a.entradas != b.entradas) avisar(id, c("slay"), alcanceEntrada);
            if (a.posiciones != b.posiciones) avisar(id, c("srnd"), alcanceSalida);
            if (a.muestreo != b.muestreo) avisar(id, c("nsrt"));
            if (a.cuadros != b.cuadros) avisar(id, c("fsiz"));
        }
        for (const auto& [id, p] : nueva.procesos) {
            auto it = foto.procesos.find(id);
            if (it == foto.procesos.end() || it->second == p) continue;
            if (p.reproduciendo != it->second.reproduciendo) avisar(id, c("piro"));
            if (p.grabando != it->second.grabando) avisar(id, c("piri"));
            if (p.salidas != it->second.salidas) avisar(id, c("pdv#"), alcanceSalida);
            if (p.entradas != it->second.entradas) avisar(id, c("pdv#"), alcanceEntrada);
        }
        // Replaced once the comparisons are done and before the listeners are pruned, because
        // existe asks the new picture what is left.
        foto = std::move(nueva);
        // The listeners of an object that is gone stop.
        escuchas.quitarSi([this](IdDeObjeto objeto) { return !existe(objeto); });
    }
    // Outside the block above because despachar takes candado itself, and a std::mutex locked
    // twice by one thread would hang the loop. The taps are reviewed next, against the picture
    // just stored.
    despachar(avisos);
    revisarTaps();
    despertarAgregados();
    // Whoever waits on the loop for the mirror to change looks again.
    pw_thread_loop_signal(bucle, false);
}

void PW::Impl::despachar(const std::vector<Aviso>& lista) {
    if (lista.empty()) return;
    std::vector<Oyentes::Envio> envios;
    {
        std::lock_guard<std::mutex> g(candado);
        // Who listens is settled under the lock, into a list that no longer depends on escuchas;
        // the delivery itself happens with candado released, so a listener that asks the system
        // something is not blocked by it.
        envios = escuchas.quienesOyen(lista);
    }
    // Never on the loop thread: a listener may call back into the system and wait for it.
    Oyentes::entregar(std::move(envios), &avisos);
}

}  // namespace zunar
