// Worlds of the simulated audio system: the built-in default world and the JSON world files.
//
// A world file (named by ZUNAR_MUNDO) is one JSON object; every key is optional:
//
// {
//   "cuadrosPorCiclo": 512,                 frames per IO cycle, 128…8192
//   "memoria": 4,                           seconds of audio each device keeps in its sink (≤ 30;
//                                           all channels of all devices together ≤ 256 MB)
//   "salidaPredeterminada": "uid",          default output (else the first output)
//   "entradaPredeterminada": "uid",         default input (else the first input)
//   "aparatos": [ {                         devices, in the system's order
//       "uid": "…", "nombre": "…",          required: "uid"
//       "transporte": "bltn",               four characters: bltn, usb , blue, blea, airp, hdmi,
//                                           dprt, thun, virt, grup, fgrp, …
//       "salidas": 2, "entradas": 0,        channels, 0…32
//       "muestreo": 48000, "cuadros": 0,    Hz, 8000…384000; frames per cycle (0: the world's)
//       "latencia": 0, "seguridad": 0,      frames
//       "volumen": 0.62,                    the main volume element, or
//       "volumen": {"elementos": [1, 2], "valores": [0.5, 0.7]},   or null: no volume element
//       "silenciado": false,                present: the device has a mute
//       "volumenVirtual": 0.5,              present: the device has a virtual main volume
//       "disposicion": {"etiquetas": [1, 2, 3, 4, 5, 6]} | {"mapaDeBits": 63} | {"etiqueta": 6553601},
//       "sala": {"escucha": "uid", "ganancia": -20, "corte": 4000, "ruido": -70,   inputs: the room
//                "modos": [{"hz": 60, "dB": 9, "q": 2}], "pasoAltos": 0}
//                (what it hears is scaled by the heard output's volume v, 30·(v − 1) dB, and is
//                silent at v = 0 or muted; "modos": peaking filters, "pasoAltos": the speakers'
//                second-order high-pass in Hz, 0 for none)
//   } ],
//   "procesos": [ {                         processes
//       "pid": 501, "paquete": "org.example.player", "nombre": "Player",
//       "aplicacion": true,                 a running application (identifier and name known)
//       "ejecutable": "/usr/bin/player", "responsable": 0,   responsible pid (0: itself)
//       "audio": true,                      has an audio process object
//       "vivo": true,
//       "senal": {"tipo": "silencio" | "seno" | "ruido" | "rosa" | "archivo",
//                 "frecuencia": 1000, "nivel": -20, "archivo": "path"},
//                 ("nivel": dBFS: a sine's peak, noise RMS, a file's gain)
//       "salida": "uid", "entrada": "uid",  empty or absent: the defaults
//       "reproduciendo": true, "grabando": false,
//       "reproductor": false                a media player: pause and play stop and resume its playing
//   } ],
//   "permisos": {"captura": "concedido", "capturaAlPedir": "concedido",
//                "microfono": "concedido", "microfonoAlPedir": "concedido"},
//                ("sinDecidir", "concedido" or "negado")
//   "propio": {"pid": 0, "identificador": "com.zunar.mac" | null, "objetoDesdeElInicio": true},
//   "sistema": "version text",
//   "fallas": [ {"operacion": "crearTap", "estado": "nope" | -50, "uid": "device uid" | "objeto": 7,
//                "selector": "tfmt", "veces": -1} ],
//   "colgadas": ["arrancar"]                operations whose calls hang until released
// }
//
// Operations: tiene, tamano, leer, escribir, agregarOyente, quitarOyente, crearTap, destruirTap,
// crearAgregado, destruirAgregado, crearProcedimiento, destruirProcedimiento, arrancar, parar.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Plataforma/Audio/SistemaDeAudioSimulado+Interno.h"

namespace zunar {

namespace {

using json = nlohmann::json;

struct Error {
    std::string texto;
};

template <class T>
T tomar(const json& o, const char* clave, T porDefecto) {
    auto it = o.find(clave);
    if (it == o.end() || it->is_null()) return porDefecto;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        throw Error{std::string("\"") + clave + "\" tiene un valor del tipo equivocado"};
    }
}

// A number within [minimo, maximo] (whole when T is), checked before any cast: a world file with
// absurd sizes must be refused with its key, not crash while building the devices or wrap round
// (-1 read as 4294967295).
template <class T>
T numeroEn(const json& v, const char* clave, double minimo, double maximo) {
    if (!v.is_number()) throw Error{std::string("\"") + clave + "\" no es un número"};
    const double x = v.get<double>();
    // Integers beyond 2^53 lose their last digits as doubles, but never enough to come back in range.
    if (!(x >= minimo && x <= maximo) || (std::is_integral_v<T> && x != std::floor(x))) {
        std::ostringstream texto;
        texto << '"' << clave << "\" fuera de lo admitido (" << minimo << " a " << maximo
              << (std::is_integral_v<T> ? ", entero)" : ")");
        throw Error{texto.str()};
    }
    return static_cast<T>(x);
}

template <class T>
T numero(const json& o, const char* clave, T porDefecto, double minimo, double maximo) {
    auto it = o.find(clave);
    if (it == o.end() || it->is_null()) return porDefecto;
    return numeroEn<T>(*it, clave, minimo, maximo);
}

constexpr double maximoDeUint32 = 4294967295.0;
constexpr double maximoDeFloat = 3.4e38;

std::uint32_t uint32En(const json& v, const char* clave) {
    return numeroEn<std::uint32_t>(v, clave, 0, maximoDeUint32);
}

// A list of numbers, each checked like a single one.
template <class T>
std::vector<T> listaDeNumeros(const json& o, const char* clave, std::vector<T> porDefecto, double minimo,
                              double maximo) {
    auto it = o.find(clave);
    if (it == o.end() || it->is_null()) return porDefecto;
    if (!it->is_array()) throw Error{std::string("\"") + clave + "\" no es una lista"};
    std::vector<T> valores;
    for (const auto& v : *it) valores.push_back(numeroEn<T>(v, clave, minimo, maximo));
    return valores;
}

std::uint32_t codigoDeTexto(const json& v, const char* clave) {
    if (v.is_number()) return uint32En(v, clave);
    if (!v.is_string() || v.get<std::string>().size() != 4)
        throw Error{std::string("\"") + clave + "\": se esperan cuatro letras o un número de 0 a 4294967295"};
    const std::string t = v.get<std::string>();
    return (std::uint32_t(std::uint8_t(t[0])) << 24) | (std::uint32_t(std::uint8_t(t[1])) << 16) |
           (std::uint32_t(std::uint8_t(t[2])) << 8) | std::uint32_t(std::uint8_t(t[3]));
}

constexpr double maximoDeCanales = 32;
constexpr double muestreoMinimo = 8000, muestreoMaximo = 384000;
constexpr double maximoDeMemoria = 30;   // seconds kept per device sink
constexpr double maximoDeCuadros = 1e7;  // latency and safety offsets
// What the sinks and microphones of all devices together may keep, in bytes: each device keeps
// max(1, "memoria") seconds of every channel as floats.
constexpr double presupuestoDeMemoria = 256.0 * 1024 * 1024;

void revisarLaMemoria(const Sim::Mundo& m) {
    double bytes = 0;
    for (const auto& a : m.aparatos)
        bytes += double(a.salidas + a.entradas) * std::max(1.0, m.memoriaDelSumidero) * a.muestreo * sizeof(float);
    if (bytes <= presupuestoDeMemoria) return;
    std::ostringstream texto;
    texto << "\"memoria\": los aparatos del mundo guardarían " << std::llround(bytes / (1024 * 1024))
          << " MB de audio; el tope es " << std::llround(presupuestoDeMemoria / (1024 * 1024))
          << " MB entre todos (menos segundos, canales o muestreo)";
    throw Error{texto.str()};
}

SistemaDeAudio::Permiso permisoDe(const json& o, const char* clave, SistemaDeAudio::Permiso porDefecto) {
    const std::string t = tomar<std::string>(o, clave, "");
    if (t.empty()) return porDefecto;
    if (t == "sinDecidir") return SistemaDeAudio::Permiso::sinDecidir;
    if (t == "concedido") return SistemaDeAudio::Permiso::concedido;
    if (t == "negado") return SistemaDeAudio::Permiso::negado;
    throw Error{std::string("\"") + clave + "\": permiso desconocido " + t};
}

Sim::Operacion operacionDe(const std::string& t) {
    static const std::pair<const char*, Sim::Operacion> tabla[] = {
        {"tiene", Sim::Operacion::tiene},
        {"tamano", Sim::Operacion::tamano},
        {"leer", Sim::Operacion::leer},
        {"escribir", Sim::Operacion::escribir},
        {"agregarOyente", Sim::Operacion::agregarOyente},
        {"quitarOyente", Sim::Operacion::quitarOyente},
        {"crearTap", Sim::Operacion::crearTap},
        {"destruirTap", Sim::Operacion::destruirTap},
        {"crearAgregado", Sim::Operacion::crearAgregado},
        {"destruirAgregado", Sim::Operacion::destruirAgregado},
        {"crearProcedimiento", Sim::Operacion::crearProcedimiento},
        {"destruirProcedimiento", Sim::Operacion::destruirProcedimiento},
        {"arrancar", Sim::Operacion::arrancar},
        {"parar", Sim::Operacion::parar},
    };
    for (const auto& [nombre, op] : tabla)
        if (t == nombre) return op;
    throw Error{"operación desconocida " + t};
}

std::vector<std::uint8_t> disposicionDe(const json& d) {
    DisposicionDeCanales cabeza;
    std::vector<DescripcionDeCanal> canales;
    if (d.contains("etiquetas")) {
        for (const std::uint32_t etiqueta : listaDeNumeros<std::uint32_t>(d, "etiquetas", {}, 0, maximoDeUint32)) {
            DescripcionDeCanal c;
            c.etiqueta = etiqueta;
            canales.push_back(c);
        }
        cabeza.etiqueta = DisposicionDeCanales::usarDescripciones;
    } else if (d.contains("mapaDeBits")) {
        cabeza.etiqueta = DisposicionDeCanales::usarMapaDeBits;
        cabeza.mapaDeBits = uint32En(d.at("mapaDeBits"), "mapaDeBits");
    } else {
        cabeza.etiqueta = numero<std::uint32_t>(d, "etiqueta", 0, 0, maximoDeUint32);
    }
    cabeza.cuantasDescripciones = static_cast<std::uint32_t>(canales.size());
    std::vector<std::uint8_t> bytes(sizeof cabeza + canales.size() * sizeof(DescripcionDeCanal));
    std::memcpy(bytes.data(), &cabeza, sizeof cabeza);
    if (!canales.empty())
        std::memcpy(bytes.data() + sizeof cabeza, canales.data(), canales.size() * sizeof(DescripcionDeCanal));
    return bytes;
}

Sim::Aparato aparatoDe(const json& o) {
    if (!o.is_object()) throw Error{"un aparato no es un objeto"};
    Sim::Aparato a;
    a.uid = tomar<std::string>(o, "uid", "");
    if (a.uid.empty()) throw Error{"un aparato no tiene \"uid\""};
    a.nombre = tomar<std::string>(o, "nombre", a.uid);
    if (o.contains("transporte")) a.transporte = codigoDeTexto(o.at("transporte"), "transporte");
    a.salidas = numero<int>(o, "salidas", 2, 0, maximoDeCanales);
    a.entradas = numero<int>(o, "entradas", 0, 0, maximoDeCanales);
    a.muestreo = numero<double>(o, "muestreo", 48000, muestreoMinimo, muestreoMaximo);
    a.cuadros = numero<std::uint32_t>(o, "cuadros", 0, 0, cuadrosMaximos);
    if (a.cuadros != 0 && a.cuadros < cuadrosMinimos) throw Error{"\"cuadros\" fuera de lo admitido (0, o 128 a 8192)"};
    a.latencia = numero<std::uint32_t>(o, "latencia", 0, 0, maximoDeCuadros);
    a.seguridad = numero<std::uint32_t>(o, "seguridad", 0, 0, maximoDeCuadros);
    if (auto v = o.find("volumen"); v != o.end()) {
        if (v->is_null()) {
            a.elementosDeVolumen.clear();
            a.volumenes.clear();
        } else if (v->is_number()) {
            a.elementosDeVolumen = {0};
            a.volumenes = {numeroEn<float>(*v, "volumen", -maximoDeFloat, maximoDeFloat)};
        } else {
            if (!v->is_object()) throw Error{"\"volumen\" no es un número ni un objeto"};
            a.elementosDeVolumen = listaDeNumeros<std::uint32_t>(*v, "elementos", {0}, 0, maximoDeUint32);
            a.volumenes = listaDeNumeros<float>(*v, "valores", {0.62f}, -maximoDeFloat, maximoDeFloat);
        }
    }
    if (o.contains("silenciado") && !o.at("silenciado").is_null()) a.silenciado = tomar<bool>(o, "silenciado", false);
    if (o.contains("volumenVirtual") && !o.at("volumenVirtual").is_null())
        a.volumenVirtual = numero<float>(o, "volumenVirtual", 0.5f, -maximoDeFloat, maximoDeFloat);
    if (auto d = o.find("disposicion"); d != o.end() && !d->is_null()) {
        if (!d->is_object()) throw Error{"\"disposicion\" no es un objeto"};
        a.disposicion = disposicionDe(*d);
    }
    if (auto s = o.find("sala"); s != o.end() && !s->is_null()) {
        if (!s->is_object()) throw Error{"\"sala\" no es un objeto"};
        Sim::Sala sala;
        sala.escucha = tomar<std::string>(*s, "escucha", "");
        sala.ganancia = numero<double>(*s, "ganancia", sala.ganancia, -200, 60);
        sala.corte = numero<double>(*s, "corte", sala.corte, 1, muestreoMaximo);
        sala.ruido = numero<double>(*s, "ruido", sala.ruido, -200, 60);
        sala.pasoAltos = numero<double>(*s, "pasoAltos", sala.pasoAltos, 0, muestreoMaximo);
        if (auto ms = s->find("modos"); ms != s->end() && !ms->is_null()) {
            if (!ms->is_array()) throw Error{"\"modos\" no es una lista"};
            for (const auto& mo : *ms) {
                if (!mo.is_object()) throw Error{"\"modos\" tiene un elemento que no es un objeto"};
                Sim::Sala::Modo modo;
                modo.hz = numero<double>(mo, "hz", modo.hz, 1, muestreoMaximo);
                modo.dB = numero<double>(mo, "dB", modo.dB, -60, 60);
                modo.q = numero<double>(mo, "q", modo.q, 0.05, 100);
                sala.modos.push_back(modo);
            }
        }
        a.sala = sala;
    }
    return a;
}

Sim::Senal senalDe(const json& o, const std::filesystem::path& carpeta) {
    Sim::Senal s;
    const std::string tipo = tomar<std::string>(o, "tipo", "silencio");
    using Cual = Sim::Senal::Cual;
    if (tipo == "silencio")
        s.cual = Cual::silencio;
    else if (tipo == "seno")
        s.cual = Cual::seno;
    else if (tipo == "ruido")
        s.cual = Cual::ruido;
    else if (tipo == "rosa")
        s.cual = Cual::rosa;
    else if (tipo == "archivo")
        s.cual = Cual::archivo;
    else
        throw Error{"señal desconocida " + tipo};
    s.frecuencia = numero<double>(o, "frecuencia", s.frecuencia, 0, muestreoMaximo);
    s.nivel = numero<double>(o, "nivel", s.cual == Cual::archivo ? 0.0 : s.nivel, -200, 60);
    const std::string archivo = tomar<std::string>(o, "archivo", "");
    if (!archivo.empty()) {
        std::filesystem::path ruta(archivo);
        s.archivo = ruta.is_relative() && !carpeta.empty() ? carpeta / ruta : ruta;
    }
    if (std::string error; s.cual == Cual::archivo && !cargarSonido(s.archivo, &error)) throw Error{error};
    return s;
}

Sim::Proceso procesoDe(const json& o, const std::filesystem::path& carpeta) {
    if (!o.is_object()) throw Error{"un proceso no es un objeto"};
    Sim::Proceso p;
    p.pid = numero<std::int32_t>(o, "pid", 0, 0, 2147483647);
    p.paquete = tomar<std::string>(o, "paquete", "");
    p.nombre = tomar<std::string>(o, "nombre", "");
    p.aplicacion = tomar<bool>(o, "aplicacion", true);
    p.ejecutable = tomar<std::string>(o, "ejecutable", "");
    p.responsable = numero<std::int32_t>(o, "responsable", 0, 0, 2147483647);
    p.audio = tomar<bool>(o, "audio", true);
    p.vivo = tomar<bool>(o, "vivo", true);
    if (auto s = o.find("senal"); s != o.end() && !s->is_null()) {
        if (!s->is_object()) throw Error{"\"senal\" no es un objeto"};
        p.senal = senalDe(*s, carpeta);
    }
    p.salida = tomar<std::string>(o, "salida", "");
    p.entrada = tomar<std::string>(o, "entrada", "");
    p.reproduciendo = tomar<bool>(o, "reproduciendo", p.senal.cual != Sim::Senal::Cual::silencio);
    p.grabando = tomar<bool>(o, "grabando", false);
    p.reproductor = tomar<bool>(o, "reproductor", false);
    return p;
}

std::optional<Sim::Mundo> mundoDe(const json& j, const std::filesystem::path& carpeta, std::string* error) {
    try {
        if (!j.is_object()) throw Error{"el mundo no es un objeto JSON"};
        Sim::Mundo m;
        m.cuadrosPorCiclo =
            numero<std::uint32_t>(j, "cuadrosPorCiclo", m.cuadrosPorCiclo, cuadrosMinimos, cuadrosMaximos);
        m.memoriaDelSumidero = numero<double>(j, "memoria", m.memoriaDelSumidero, 0, maximoDeMemoria);
        m.salidaPredeterminada = tomar<std::string>(j, "salidaPredeterminada", "");
        m.entradaPredeterminada = tomar<std::string>(j, "entradaPredeterminada", "");
        if (auto a = j.find("aparatos"); a != j.end()) {
            if (!a->is_array()) throw Error{"\"aparatos\" no es una lista"};
            for (const auto& o : *a) {
                m.aparatos.push_back(aparatoDe(o));
                for (std::size_t i = 0; i + 1 < m.aparatos.size(); ++i)
                    if (m.aparatos[i].uid == m.aparatos.back().uid)
                        throw Error{"dos aparatos con el \"uid\" " + m.aparatos.back().uid};
            }
        }
        revisarLaMemoria(m);
        const auto conocido = [&](const std::string& uid) {
            return uid.empty() || std::any_of(m.aparatos.begin(), m.aparatos.end(),
                                              [&](const Sim::Aparato& a) { return a.uid == uid; });
        };
        if (!conocido(m.salidaPredeterminada))
            throw Error{"\"salidaPredeterminada\": no hay aparato " + m.salidaPredeterminada};
        if (!conocido(m.entradaPredeterminada))
            throw Error{"\"entradaPredeterminada\": no hay aparato " + m.entradaPredeterminada};
        if (auto p = j.find("procesos"); p != j.end()) {
            if (!p->is_array()) throw Error{"\"procesos\" no es una lista"};
            for (const auto& o : *p) m.procesos.push_back(procesoDe(o, carpeta));
        }
        for (const char* seccion : {"permisos", "propio"})
            if (auto p = j.find(seccion); p != j.end() && !p->is_null() && !p->is_object())
                throw Error{std::string("\"") + seccion + "\" no es un objeto"};
        if (auto p = j.find("permisos"); p != j.end() && p->is_object()) {
            m.captura = permisoDe(*p, "captura", m.captura);
            m.capturaAlPedir = permisoDe(*p, "capturaAlPedir", m.capturaAlPedir);
            m.microfono = permisoDe(*p, "microfono", m.microfono);
            m.microfonoAlPedir = permisoDe(*p, "microfonoAlPedir", m.microfonoAlPedir);
        }
        if (auto p = j.find("propio"); p != j.end() && p->is_object()) {
            m.pidPropio = numero<std::int32_t>(*p, "pid", 0, 0, 2147483647);
            if (auto id = p->find("identificador"); id != p->end())
                m.identificadorPropio =
                    id->is_null() ? std::nullopt : std::optional<std::string>(id->get<std::string>());
            m.objetoPropioDesdeElInicio = tomar<bool>(*p, "objetoDesdeElInicio", true);
        }
        m.versionDelSistema = tomar<std::string>(j, "sistema", "");
        if (auto f = j.find("fallas"); f != j.end()) {
            if (!f->is_array()) throw Error{"\"fallas\" no es una lista"};
            for (const auto& o : *f) {
                if (!o.is_object()) throw Error{"una falla no es un objeto"};
                Sim::Falla falla;
                falla.operacion = operacionDe(tomar<std::string>(o, "operacion", ""));
                const json estado = o.value("estado", json("what"));
                falla.estado = estado.is_number() ? numero<std::int32_t>(o, "estado", 0, -2147483648.0, 2147483647)
                                                  : static_cast<std::int32_t>(codigoDeTexto(estado, "estado"));
                if (o.contains("selector")) falla.selector = codigoDeTexto(o.at("selector"), "selector");
                falla.objeto = numero<std::uint32_t>(o, "objeto", 0, 0, maximoDeUint32);
                falla.veces = numero<int>(o, "veces", -1, -1, 2147483647);
                falla.uid = tomar<std::string>(o, "uid", "");
                if (!conocido(falla.uid)) throw Error{"una falla nombra un aparato que no hay: " + falla.uid};
                m.fallas.push_back(falla);
            }
        }
        if (auto c = j.find("colgadas"); c != j.end()) {
            if (!c->is_array()) throw Error{"\"colgadas\" no es una lista"};
            for (const auto& o : *c) m.colgadas.push_back(operacionDe(o.get<std::string>()));
        }
        return m;
    } catch (const Error& e) {
        if (error) *error = e.texto;
    } catch (const json::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<Sim::Mundo> Sim::Mundo::desdeJSON(const nlohmann::json& j, std::string* error) {
    return mundoDe(j, {}, error);
}

std::optional<Sim::Mundo> Sim::Mundo::leer(const std::filesystem::path& ruta, std::string* error) {
    std::ifstream archivo(ruta, std::ios::binary);
    if (!archivo) {
        if (error) *error = "no se puede abrir " + ruta.string();
        return std::nullopt;
    }
    std::stringstream texto;
    texto << archivo.rdbuf();
    json j;
    try {
        j = json::parse(texto.str());
    } catch (const json::exception& e) {
        // Not only syntax: a number too large for a double (1e400) is refused at the parse too.
        if (error) *error = std::string("no es JSON válido: ") + e.what();
        return std::nullopt;
    }
    return mundoDe(j, ruta.parent_path(), error);
}

Sim::Mundo Sim::Mundo::porDefecto() {
    Mundo m;
    Aparato altavoces;
    altavoces.uid = "zunar.sim.altavoces";
    altavoces.nombre = "Altavoces integrados";
    altavoces.transporte = codigo("bltn");
    altavoces.salidas = 2;
    altavoces.latencia = 48;
    altavoces.seguridad = 32;
    altavoces.elementosDeVolumen = {0};
    altavoces.volumenes = {0.62f};
    altavoces.silenciado = false;
    m.aparatos.push_back(altavoces);

    Aparato audifonos;
    audifonos.uid = "zunar.sim.audifonos-usb";
    audifonos.nombre = "Audífonos USB";
    audifonos.transporte = codigo("usb ");
    audifonos.salidas = 2;
    audifonos.latencia = 24;
    audifonos.seguridad = 16;
    audifonos.elementosDeVolumen = {1, 2};
    audifonos.volumenes = {0.5f, 0.5f};
    audifonos.silenciado = false;
    m.aparatos.push_back(audifonos);

    Aparato microfono;
    microfono.uid = "zunar.sim.microfono";
    microfono.nombre = "Micrófono integrado";
    microfono.transporte = codigo("bltn");
    microfono.salidas = 0;
    microfono.entradas = 1;
    microfono.latencia = 40;
    microfono.seguridad = 24;
    microfono.elementosDeVolumen.clear();
    microfono.volumenes.clear();
    // A quiet room: at the speakers' volume the measurement's noise stands 20 dB over it.
    microfono.sala = Sala{};
    microfono.sala->ruido = -85;
    m.aparatos.push_back(microfono);

    m.salidaPredeterminada = altavoces.uid;
    m.entradaPredeterminada = microfono.uid;

    Proceso musica;
    musica.pid = 40100;
    musica.paquete = "org.zunar.simulado.musica";
    musica.nombre = "Música";
    musica.ejecutable = "/usr/bin/musica";
    musica.senal = {Senal::Cual::rosa, 0, -24, {}};
    musica.reproduciendo = true;
    musica.reproductor = true;
    m.procesos.push_back(musica);

    Proceso llamada;
    llamada.pid = 40200;
    llamada.paquete = "org.zunar.simulado.videollamada";
    llamada.nombre = "Videollamada";
    llamada.ejecutable = "/usr/bin/videollamada";
    llamada.senal = {Senal::Cual::seno, 220, -30, {}};
    llamada.reproduciendo = true;
    llamada.reproductor = true;
    m.procesos.push_back(llamada);
    return m;
}

}  // namespace zunar
