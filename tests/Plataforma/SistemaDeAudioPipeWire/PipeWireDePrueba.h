#pragma once
// A private PipeWire server with two stand-in outputs, and the program's PipeWire audio system
// connected to it and installed as the current one.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire.h"
#include "apoyo/Esperas.h"
#include "apoyo/ServidorPipeWire.h"

namespace zunar::pruebas {

// A number of the graph's dump, written as a number or as a string.
inline int numeroDelVolcado(const nlohmann::json& v) {
    return v.is_number() ? v.get<int>() : v.is_string() ? std::atoi(v.get<std::string>().c_str()) : -1;
}

// Each client of the graph's dump and the process it belongs to: a stream's process is its client's.
inline std::map<int, pid_t> pidsDeLosClientes(const nlohmann::json& j) {
    std::map<int, pid_t> r;
    for (const auto& o : j)
        if (o.value("type", "").ends_with("Client") && o.contains("info"))
            r[o.value("id", -1)] =
                numeroDelVolcado(o["info"]["props"].value("application.process.id", nlohmann::json()));
    return r;
}

// The output streams of the process `reproductor` in the graph's dump, with every node's name put in
// `nombres`.
inline std::vector<int> corrientesDe(const nlohmann::json& j, pid_t reproductor, std::map<int, std::string>& nombres) {
    const std::map<int, pid_t> pidDelCliente = pidsDeLosClientes(j);
    std::vector<int> r;
    for (const auto& o : j) {
        if (!o.value("type", "").ends_with("Node") || !o.contains("info")) continue;
        const auto& props = o["info"]["props"];
        nombres[o.value("id", -1)] = props.value("node.name", "");
        if (props.value("media.class", "") != "Stream/Output/Audio") continue;
        const auto cliente = pidDelCliente.find(numeroDelVolcado(props.value("client.id", nlohmann::json())));
        if (cliente != pidDelCliente.end() && cliente->second == reproductor) r.push_back(o.value("id", -1));
    }
    return r;
}

// Whether a stretch holds a dropout: a run of at least 32 exact zeros (a cycle the graph missed).
inline bool tieneCorte(const float* muestras, std::size_t n) {
    std::size_t ceros = 0;
    for (std::size_t k = 0; k < n; ++k) {
        ceros = muestras[k] == 0.0f ? ceros + 1 : 0;
        if (ceros >= 32) return true;
    }
    return false;
}

// The level of a tone in a recording, in dB, over 100 ms windows: a loaded machine's missed
// cycles only take sound away (a run of exact zeros when the whole graph missed one, a quieter
// window when one player did), so windows with a run of zeros are left out and the upper quartile
// of the rest is taken: it measures the equalizer, not the machine. A recording where every
// window has a run of zeros (silence, or a tone that is not there) is measured over all of them.
inline double nivelDe(const std::vector<float>& mono, double hz, std::size_t desde = 0) {
    const std::size_t ventana = 4800;
    std::vector<double> limpios, todos;
    for (std::size_t i = desde; i + ventana <= mono.size(); i += ventana) {
        double re = 0, im = 0;
        for (std::size_t k = 0; k < ventana; ++k) {
            const double fase = 2 * M_PI * hz * static_cast<double>(k) / 48000.0;
            re += mono[i + k] * std::cos(fase);
            im -= mono[i + k] * std::sin(fase);
        }
        const double nivel = 20 * std::log10(2 * std::hypot(re, im) / ventana + 1e-12);
        todos.push_back(nivel);
        if (!tieneCorte(mono.data() + i, ventana)) limpios.push_back(nivel);
    }
    auto& niveles = limpios.empty() ? todos : limpios;
    if (niveles.empty()) return -300;
    std::sort(niveles.begin(), niveles.end());
    return niveles[niveles.size() * 3 / 4];
}

// Also: recordings of the sinks' monitors, and where the players' streams are linked.
class ConPipeWire : public ::testing::Test {
protected:
    void SetUp() override {
        std::string porque;
        if (!ServidorPipeWire::disponible(&porque)) GTEST_SKIP() << porque;
        servidor = std::make_unique<ServidorPipeWire>();
        ASSERT_TRUE(servidor->listo()) << servidor->error();
        conectar();
    }
    void TearDown() override {
        if (anterior) SistemaDeAudio::instalar(anterior);
        anterior.reset();
        sistema.reset();
        servidor.reset();
    }
    void conectar() {
        SistemaDeAudioPipeWire::Opciones opciones;
        opciones.remoto = servidor->socket();
        std::string error;
        sistema = SistemaDeAudioPipeWire::conectar(opciones, &error);
        ASSERT_TRUE(sistema) << error;
        auto previo = SistemaDeAudio::instalar(sistema);
        if (!anterior) anterior = previo;
    }
    // The server's nodes, links and metadata as pw-dump shows them.
    std::multiset<std::string> objetos() {
        std::multiset<std::string> r;
        const auto j = nlohmann::json::parse(servidor->volcado(), nullptr, false);
        if (!j.is_array()) return r;
        for (const auto& o : j) {
            const std::string tipo = o.value("type", "");
            const auto& info = o.contains("info") ? o["info"] : nlohmann::json::object();
            if (tipo.ends_with("Node") && info.contains("props"))
                r.insert("nodo " + info["props"].value("node.name", ""));
            if (tipo.ends_with("Link") && info.is_object())
                r.insert("enlace " + std::to_string(info.value("output-port-id", 0)) + ">" +
                         std::to_string(info.value("input-port-id", 0)));
            if (tipo.ends_with("Metadata") && o.contains("metadata"))
                for (const auto& m : o["metadata"])
                    r.insert("meta " + std::to_string(m.value("subject", 0)) + " " + m.value("key", "") + "=" +
                             m["value"].dump());
        }
        return r;
    }
    // The server's nodes (name, class, state, process) and links (state) as pw-dump shows them, one
    // a line: what a failing wait on the graph prints.
    std::string resumenDelGrafo() {
        const auto j = nlohmann::json::parse(servidor->volcado(), nullptr, false);
        if (!j.is_array()) return "sin volcado del grafo\n";
        const std::map<int, pid_t> pidDelCliente = pidsDeLosClientes(j);
        // pw-dump writes null for a link's or node's missing error.
        const auto texto = [](const nlohmann::json& info, const char* clave) {
            return info.contains(clave) && info[clave].is_string() ? info[clave].get<std::string>() : std::string();
        };
        std::string t;
        for (const auto& o : j) {
            const std::string tipo = o.value("type", "");
            if (!o.contains("info") || !o["info"].is_object()) continue;
            const auto& info = o["info"];
            const std::string id = std::to_string(o.value("id", -1));
            if (tipo.ends_with("Node")) {
                const auto& props = info.contains("props") ? info["props"] : nlohmann::json::object();
                const auto cliente = pidDelCliente.find(numeroDelVolcado(props.value("client.id", nlohmann::json())));
                t += "nodo " + id + " " + props.value("node.name", "") + " [" + props.value("media.class", "") + "] " +
                     texto(info, "state") + " " + texto(info, "error") +
                     (cliente != pidDelCliente.end() ? " pid " + std::to_string(cliente->second) : "") + "\n";
            } else if (tipo.ends_with("Link")) {
                t += "enlace " + id + " " + std::to_string(info.value("output-node-id", -1)) + ":" +
                     std::to_string(info.value("output-port-id", -1)) + " > " +
                     std::to_string(info.value("input-node-id", -1)) + ":" +
                     std::to_string(info.value("input-port-id", -1)) + " " + texto(info, "state") + " " +
                     texto(info, "error") + "\n";
            }
        }
        return t;
    }
    // Runs the event loop until the condition holds, at most `segundos`.
    template <class F>
    bool esperar(F condicion, double segundos = 30) {
        return esperarEventos(condicion, std::chrono::milliseconds(static_cast<int>(segundos * 1000)));
    }

    // What the speakers play, mixed to mono, for about `segundos`.
    std::vector<float> grabar(double segundos = 1.6) { return grabarEn({"altavoces"}, segundos).front(); }
    // What each sink plays, at the same time, until each recording holds `segundos`.
    std::vector<std::vector<float>> grabarEn(const std::vector<std::string>& sumideros, double segundos) {
        std::vector<std::pair<pid_t, std::filesystem::path>> grabadoras;
        for (const auto& s : sumideros) grabadoras.push_back(empezarAGrabar(s));
        const auto cuadros = static_cast<std::size_t>(segundos * 48000);
        esperar([&] {
            return std::all_of(grabadoras.begin(), grabadoras.end(),
                               [&](const auto& g) { return cuadrosEn(g.second) >= cuadros; });
        });
        std::vector<std::vector<float>> r;
        for (const auto& [p, ruta] : grabadoras) {
            ServidorPipeWire::terminar(p);
            r.push_back(leerGrabacion(ruta));
        }
        return r;
    }
    // A recording of a sink's monitor, to be read once ended.
    std::pair<pid_t, std::filesystem::path> empezarAGrabar(const std::string& sumidero) {
        const auto ruta = servidor->carpeta() / ("grabado-" + std::to_string(++grabaciones) + ".wav");
        const pid_t p = servidor->lanzar({"pw-record", "--target", sumidero, "-P",
                                          "{ stream.capture.sink = true, node.dont-reconnect = true }", "--format",
                                          "f32", "--rate", "48000", "--channels", "2", ruta.string()});
        return {p, ruta};
    }
    // A recorder killed before it closed its file leaves a header that counts no frames: the
    // samples after the "data" chunk's header are read as they stand (stereo f32 LE).
    static std::vector<float> leerGrabacion(const std::filesystem::path& ruta) {
        SF_INFO info{};
        std::vector<float> estereo;
        if (SNDFILE* f = sf_open(ruta.c_str(), SFM_READ, &info); f != nullptr) {
            if (info.channels == 2) {
                estereo.resize(static_cast<std::size_t>(info.frames) * 2);
                const auto leidos = std::max<sf_count_t>(0, sf_readf_float(f, estereo.data(), info.frames));
                estereo.resize(static_cast<std::size_t>(leidos) * 2);
            }
            sf_close(f);
        }
        std::ifstream archivo(ruta, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
        const auto datos = bytes.find("data", 12);
        if (datos != std::string::npos && (bytes.size() - datos - 8) / 8 > estereo.size() / 2 + 1024) {
            estereo.assign((bytes.size() - datos - 8) / 4, 0.0f);
            std::memcpy(estereo.data(), bytes.data() + datos + 8, estereo.size() * 4);
        }
        std::vector<float> mono(estereo.size() / 2);
        for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (estereo[2 * i] + estereo[2 * i + 1]);
        return mono;
    }
    // The sinks each player's stream is linked into, read from the graph (pid -> node names, one
    // per link), and how many nodes of the program there are.
    struct Grafo {
        std::map<pid_t, std::multiset<std::string>> destinos;
        int nodosPropios = 0;
        int enlacesSinCorrer = 0;  // players' links not yet carrying audio (still negotiating)
    };
    Grafo grafo() {
        Grafo r;
        const auto j = nlohmann::json::parse(servidor->volcado(), nullptr, false);
        if (!j.is_array()) return r;
        std::map<int, pid_t> pidDelCliente = pidsDeLosClientes(j);
        std::map<int, std::string> nombres;
        std::map<int, pid_t> pidDe;
        for (const auto& o : j) {
            if (!o.value("type", "").ends_with("Node") || !o.contains("info")) continue;
            const auto& props = o["info"]["props"];
            const std::string nombre = props.value("node.name", "");
            nombres[o.value("id", -1)] = nombre;
            if (nombre.starts_with("zunar.") || nombre.starts_with("com.zunar.")) ++r.nodosPropios;
            if (props.value("media.class", "") != "Stream/Output/Audio") continue;
            const pid_t pid = pidDelCliente[numeroDelVolcado(props.value("client.id", nlohmann::json()))];
            if (std::count(reproductores.begin(), reproductores.end(), pid)) {
                pidDe[o.value("id", -1)] = pid;
                r.destinos[pid];
            }
        }
        for (const auto& o : j) {
            if (!o.value("type", "").ends_with("Link") || !o.contains("info")) continue;
            const auto& info = o["info"];
            auto it = pidDe.find(info.value("output-node-id", -1));
            if (it == pidDe.end()) continue;
            r.destinos[it->second].insert(nombres[info.value("input-node-id", -1)]);
            if (info.value("state", "") != "active") ++r.enlacesSinCorrer;
        }
        return r;
    }
    // Every player is linked into exactly one sink (both channels): that one, or any when empty.
    static bool todosEn(const Grafo& g, const std::string& sumidero = "") {
        for (const auto& [pid, destinos] : g.destinos) {
            const std::string cual = sumidero.empty() && !destinos.empty() ? *destinos.begin() : sumidero;
            if (destinos.size() != 2 || destinos.count(cual) != 2) return false;
        }
        return !g.destinos.empty();
    }
    // Frames a recording in progress holds at least (the header is no bigger than 100 bytes).
    static std::size_t cuadrosEn(const std::filesystem::path& ruta) {
        std::error_code e;
        const auto bytes = std::filesystem::file_size(ruta, e);
        return e || bytes < 100 ? 0 : static_cast<std::size_t>(bytes - 100) / 8;
    }
    static std::string describir(const Grafo& g) {
        std::string t = "nodos propios: " + std::to_string(g.nodosPropios) +
                        ", enlaces sin correr: " + std::to_string(g.enlacesSinCorrer) + "\n";
        for (const auto& [pid, destinos] : g.destinos) {
            t += std::to_string(pid) + " ->";
            for (const auto& d : destinos) t += " " + d;
            t += "\n";
        }
        return t;
    }

    std::unique_ptr<ServidorPipeWire> servidor;
    std::shared_ptr<SistemaDeAudioPipeWire> sistema;
    std::shared_ptr<SistemaDeAudio> anterior;
    std::vector<pid_t> reproductores;  // the players whose streams grafo() follows
    int grabaciones = 0;
};

}  // namespace zunar::pruebas
