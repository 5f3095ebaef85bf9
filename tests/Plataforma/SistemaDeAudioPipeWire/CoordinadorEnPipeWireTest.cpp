// The whole coordinator on a private PipeWire server, as on a desktop: two players (pw-cat plays a
// low tone, pw-play a middle one), outputs that come and go, the default switched, short clients,
// routes. What the sinks carry is recorded from their monitors; where each player's stream is
// linked is read from the graph.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <thread>
#include <array>
#include <set>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/MotorDeAudio.h"
#include "PipeWireDePrueba.h"
#include "Plataforma/Preferencias.h"

namespace zunar {
namespace {

using pruebas::nivelDe;
using pruebas::numeroDelVolcado;
using pruebas::pidsDeLosClientes;
using pruebas::ServidorPipeWire;

constexpr double kGraves = 251.18864315095797;  // band 12 of the curve
constexpr int kBandaDeGraves = 12;
constexpr double kAgudos = 3162.2776601683795;  // the short clients
constexpr double kMedios = 1000.0;  // band 18
constexpr int kBandaDeMedios = 18;
constexpr double kAmplitud = 0.1;
const double kNivel = 20 * std::log10(kAmplitud);

class CoordinadorEnPipeWire : public pruebas::ConPipeWire {
protected:
    void SetUp() override {
        ConPipeWire::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const auto graves = servidor->carpeta() / "graves.wav";
        const auto medios = servidor->carpeta() / "medios.wav";
        ASSERT_TRUE(ServidorPipeWire::escribirTono(graves, kGraves, 120, kAmplitud));
        ASSERT_TRUE(ServidorPipeWire::escribirTono(medios, kMedios, 120, kAmplitud));
        // Two applications: pw-play is pw-cat under another name, so the second runs a copy.
        const auto otro = servidor->carpeta() / "otro-reproductor";
        std::filesystem::copy_file("/usr/bin/pw-cat", otro);
        reproductores.push_back(servidor->lanzar({"pw-cat", "-p", graves.string()}));
        reproductores.push_back(servidor->lanzar({otro.string(), "-p", medios.string()}));
        ASSERT_TRUE(esperar([&] { return grafo().destinos.size() == 2 && todosEn(grafo(), "altavoces"); }))
            << describir(grafo());
        baul = std::make_unique<Preferencias>(servidor->carpeta() / "ajustes.json");
        almacen = std::make_unique<Almacen>(*baul, apariencia);
        almacen->fijarCambioAutomatico(false);
        facade = ZunarFacade::deDesarrollo(*almacen);
        // The facade reads the store's switch only when it restores: without this, from 23:00 the
        // night rule would put the night profile over the curve each test sets.
        facade->fijarCambioAutomatico(false);
        Sistema::fijarArgumentos(std::vector<std::string>{"Zunar"});
    }
    void TearDown() override {
        salir();
        Sistema::fijarArgumentos(std::nullopt);
        for (pid_t p : reproductores) ServidorPipeWire::terminar(p);
        ConPipeWire::TearDown();
    }

    void arrancar() {
        facade->fijarSistema(std::make_unique<Sistema>(facade.get(), false));
        ASSERT_TRUE(esperar([&] { return motor().andando() && quieto(); }));
        facade->fijarGanancias(curva(kBandaDeMedios));
    }
    void arrancarConRuta();
    bool enlazarAMano(pid_t reproductor, const std::string& sumidero);
    std::set<std::string> seOyeEn(pid_t reproductor);
    MotorDeAudio& motor() { return facade->sistema()->motor(); }
    bool quieto() { return !motor().montando() && !motor().montajePendiente(); }
    // −6 dB on one band: no preamp, so an equalized tone is 6 dB down and the other one is not.
    static std::vector<double> curva(int banda) {
        std::vector<double> ganancias(MandosDelEcualizador::kBandas, 0.0);
        ganancias[static_cast<std::size_t>(banda)] = -6.0;
        return ganancias;
    }
    // The low and the middle tone in a recording (past its first 300 ms).
    static std::pair<double, double> tonos(const std::vector<float>& mono, std::size_t desde = 14400) {
        return {nivelDe(mono, kGraves, desde), nivelDe(mono, kMedios, desde)};
    }
    // Both tones heard, the middle one 6 dB below the low one (the rest of the chain, the same on
    // both tones, stays in the levels).
    static bool ecualizados(const std::pair<double, double>& t) {
        return t.first > kNivel - 6 && std::abs(t.second - t.first + 6) < 1.0;
    }
    // At the levels of a reference recording: equalized alike, each tone heard once (a second path
    // would add 6 dB).
    static bool comoAntes(const std::pair<double, double>& t, const std::pair<double, double>& antes,
                          double tolerancia = 1.0) {
        return std::abs(t.first - antes.first) < tolerancia && std::abs(t.second - antes.second) < tolerancia;
    }
    // As the program quits: the coordinator goes, and the engines it held are stopped (the exit
    // clean-up); the caller then drops the connection.
    void salir() {
        if (!facade || !facade->sistema()) return;
        auto principal = motor().shared_from_this();
        std::vector<std::shared_ptr<MotorDeAudio>> rutas;
        for (const auto& [uid, m] : facade->sistema()->rutas().motores()) rutas.push_back(m);
        facade.reset();
        almacen.reset();
        for (const auto& m : rutas) esperar([&] { return m->hueco() < 0; });
        bool hecho = false;
        principal->apagarEnFila([&] { hecho = true; });
        esperar([&] { return hecho; });
    }

    Apariencia apariencia;
    std::unique_ptr<Preferencias> baul;
    std::unique_ptr<Almacen> almacen;
    std::unique_ptr<ZunarFacade> facade;
};

TEST_F(CoordinadorEnPipeWire, SiSeDesenchufaLaSalidaEnUsoTodoSigueEcualizadoEnLaNuevaEnMenosDeUnSegundo) {
    arrancar();
    // The reference is taken once the players, heard for a while, have their own taps: their
    // streams move then.
    ASSERT_TRUE(esperar([&] { return motor().cuantosExtra() == 2 && quieto(); })) << motor().cuantosExtra();
    esperar([] { return false; }, 0.5);
    const auto antes = tonos(grabar(1.2));
    ASSERT_TRUE(ecualizados(antes)) << antes.first << " " << antes.second;
    const auto [grabadora, ruta] = empezarAGrabar("auriculares");
    ASSERT_TRUE(esperar([&, r = ruta] { return cuadrosEn(r) > 4800; }));
    const std::size_t alDesenchufar = cuadrosEn(ruta);
    const auto alMandar = std::chrono::steady_clock::now();
    ASSERT_TRUE(servidor->desenchufar("altavoces"));
    // The unplug is a command of its own (slow on a loaded machine): the sink goes within it.
    const double mandato = std::chrono::duration<double>(std::chrono::steady_clock::now() - alMandar).count();
    ASSERT_TRUE(esperar([&, r = ruta] { return cuadrosEn(r) > alDesenchufar + 3 * 48000; }));
    ServidorPipeWire::terminar(grabadora);
    const auto grabado = leerGrabacion(ruta);
    ASSERT_GT(grabado.size(), alDesenchufar + 3 * 48000);

    // The first 100-ms window after the unplug in which both tones are back and equalized, each
    // once (a second path would add 6 dB to the low one). A window with a cycle the loaded graph
    // missed (a run of exact zeros) is not judged; silence is such a window, so it never counts.
    std::size_t vuelta = grabado.size();
    for (std::size_t i = alDesenchufar; i + 4800 <= grabado.size() && vuelta == grabado.size(); i += 4800) {
        if (pruebas::tieneCorte(grabado.data() + i, 4800)) continue;
        const std::vector<float> ventana(grabado.begin() + static_cast<std::ptrdiff_t>(i),
                                         grabado.begin() + static_cast<std::ptrdiff_t>(i + 4800));
        if (comoAntes(tonos(ventana, 0), antes)) vuelta = i;
    }
    const double segundos = static_cast<double>(vuelta - alDesenchufar) / 48000;
    std::printf("      de nuevo en los auriculares a los %.2f s del desenchufe (el mandato tardó %.2f s)\n", segundos,
                mandato);
    // The engine's aggregate moves to the new output in place (taps and filter kept): a rebuild,
    // which took 1.4–2.5 s, is not needed.
    EXPECT_LT(segundos, 1.0 + mandato);
    const std::vector<float> despues(grabado.begin() + static_cast<std::ptrdiff_t>(std::min(vuelta, grabado.size())),
                                     grabado.end());
    const auto ahora = tonos(despues, 0);
    EXPECT_TRUE(comoAntes(ahora, antes)) << ahora.first << " " << ahora.second;
    EXPECT_TRUE(todosEn(grafo())) << describir(grafo());

    salir();
    sistema.reset();
    ASSERT_TRUE(esperar([&] {
        const auto g = grafo();
        return todosEn(g, "auriculares") && g.nodosPropios == 0;
    })) << describir(grafo());
}

// A switch of output changes only where the engine plays: the players' streams keep the clock they
// run on. A stream put on another clock is paused and started again, and a short client caught so
// while it drained was seen to hang.
TEST_F(CoordinadorEnPipeWire, CambiarDeSalidaNoCambiaElRelojDeLasAppsQueSuenan) {
    arrancar();
    ASSERT_TRUE(esperar([&] { return motor().cuantosExtra() == 2 && quieto(); })) << motor().cuantosExtra();
    const auto j = nlohmann::json::parse(servidor->volcado(), nullptr, false);
    ASSERT_TRUE(j.is_array());
    std::map<int, std::string> nombres;
    std::vector<int> nodos;
    for (pid_t p : reproductores)
        for (int nodo : pruebas::corrientesDe(j, p, nombres)) nodos.push_back(nodo);
    ASSERT_EQ(nodos.size(), 2u);
    // Each player's node: the drivers it had so far. The engine is quiet once the players are linked
    // into their taps; the session manager answers the targets written for them on its own time,
    // and was seen moving both players once more 0.3 s after their first move: the clocks are
    // taken once a recording saw none of them change.
    const auto relojes = [&] {
        std::map<int, std::vector<std::string>> r;
        for (int nodo : nodos) r[nodo] = servidor->driversDe(nodo);
        return r;
    };
    std::map<int, std::vector<std::string>> antes;
    ASSERT_TRUE(esperar([&] {
        const auto previos = relojes();
        const bool bien = ecualizados(tonos(grabar(1.2)));
        antes = relojes();
        return bien && antes == previos;
    }));
    for (const auto& [nodo, drivers] : antes) ASSERT_FALSE(drivers.empty()) << nombres[nodo];

    for (const std::string salida : {"auriculares", "altavoces"}) {
        ASSERT_TRUE(servidor->ejecutar({"pw-metadata", "-n", "default", "0", "default.configured.audio.sink",
                                        "{\"name\":\"" + salida + "\"}", "Spa:String:JSON"}));
        ASSERT_TRUE(esperar([&] {
            return quieto() && seOyeEn(reproductores[0]) == std::set<std::string>{salida} &&
                   seOyeEn(reproductores[1]) == std::set<std::string>{salida};
        })) << describir(grafo());
        const auto ahi = tonos(grabarEn({salida}, 1.2).front());
        EXPECT_TRUE(ecualizados(ahi)) << salida << ": " << ahi.first << " " << ahi.second;
    }
    for (const auto& [nodo, drivers] : antes) {
        const auto ahora = servidor->driversDe(nodo);
        std::string cambios;
        for (std::size_t i = drivers.size(); i < ahora.size(); ++i) cambios += " " + ahora[i];
        EXPECT_EQ(ahora.size(), drivers.size()) << nombres[nodo] << " (" << drivers.back() << ") pasó a:" << cambios;
    }
}

// pw-cat (the low tone) goes to the headphones, whose route has its own profile: −6 dB on the low
// band. The speakers' curve takes 6 dB off the middle band.
void CoordinadorEnPipeWire::arrancarConRuta() {
    Almacen::Preset preset;
    preset.nombre = "Ruta";
    preset.ganancias = curva(kBandaDeGraves);
    almacen->fijarPresets({preset});
    almacen->fijarPerfilPorRuta({{"auriculares", preset.id.texto()}});
    almacen->fijarRutasPorApp({{"pw-cat", "auriculares"}});
    arrancar();
    ASSERT_TRUE(esperar([&] {
        return facade->sistema()->rutas().motores().count("auriculares") && quieto() &&
               facade->sistema()->rutas().motores().at("auriculares")->andando();
    }));
    // A running route engine has not taken the stream yet: until the session manager moves it,
    // the player is still heard through the main engine on the speakers.
    ASSERT_TRUE(esperar([&] {
        const auto& ruta = *facade->sistema()->rutas().motores().at("auriculares");
        return quieto() && !ruta.montando() && !ruta.montajePendiente() &&
               seOyeEn(reproductores[0]) == std::set<std::string>{"auriculares"} &&
               seOyeEn(reproductores[1]) == std::set<std::string>{"altavoces"};
    })) << describir(grafo());
}

// The sinks of other programs a player's stream ends in, followed through the nodes of the
// program (a tap, then the engine's own node).
std::set<std::string> CoordinadorEnPipeWire::seOyeEn(pid_t reproductor) {
    const auto j = nlohmann::json::parse(servidor->volcado(), nullptr, false);
    if (!j.is_array()) return {};
    std::map<int, std::string> nombres;
    std::vector<int> pendientes = pruebas::corrientesDe(j, reproductor, nombres);
    std::multimap<int, int> enlaces;
    for (const auto& o : j)
        if (o.value("type", "").ends_with("Link") && o.contains("info"))
            enlaces.emplace(o["info"].value("output-node-id", -1), o["info"].value("input-node-id", -1));
    std::set<int> vistos(pendientes.begin(), pendientes.end());
    std::set<std::string> r;
    while (!pendientes.empty()) {
        const int nodo = pendientes.back();
        pendientes.pop_back();
        for (auto [a, b] = enlaces.equal_range(nodo); a != b; ++a) {
            if (!vistos.insert(a->second).second) continue;
            const std::string& nombre = nombres[a->second];
            if (nombre.starts_with("zunar.") || nombre.starts_with("com.zunar."))
                pendientes.push_back(a->second);
            else
                r.insert(nombre);
        }
    }
    return r;
}

// Links every output port of the player's stream to the sink's input port of the same channel, as
// pw-link does by hand; true when each link was made.
bool CoordinadorEnPipeWire::enlazarAMano(pid_t reproductor, const std::string& sumidero) {
    const auto j = nlohmann::json::parse(servidor->volcado(), nullptr, false);
    if (!j.is_array()) return false;
    std::map<int, pid_t> pidDelCliente = pidsDeLosClientes(j);
    int corriente = -1, destino = -1;
    for (const auto& o : j) {
        if (!o.value("type", "").ends_with("Node") || !o.contains("info")) continue;
        const auto& props = o["info"]["props"];
        const int cliente = numeroDelVolcado(props.value("client.id", nlohmann::json()));
        if (props.value("media.class", "") == "Stream/Output/Audio" && pidDelCliente[cliente] == reproductor)
            corriente = o.value("id", -1);
        if (props.value("node.name", "") == sumidero) destino = o.value("id", -1);
    }
    std::map<std::string, int> salidas, entradas;  // channel -> port id
    for (const auto& o : j) {
        if (!o.value("type", "").ends_with("Port") || !o.contains("info")) continue;
        const auto& props = o["info"]["props"];
        const int nodo = numeroDelVolcado(props.value("node.id", nlohmann::json()));
        const std::string sentido = o["info"].value("direction", "");
        if (nodo == corriente && sentido == "output") salidas[props.value("audio.channel", "")] = o.value("id", -1);
        if (nodo == destino && sentido == "input") entradas[props.value("audio.channel", "")] = o.value("id", -1);
    }
    if (salidas.empty()) return false;
    for (const auto& [canal, puerto] : salidas) {
        if (!entradas.count(canal)) return false;
        if (!servidor->ejecutar({"pw-link", std::to_string(puerto), std::to_string(entradas.at(canal))})) return false;
    }
    return true;
}

TEST_F(CoordinadorEnPipeWire, UnaAppEnRutaSeOyeSoloEnSuSalidaConElPerfilDeLaRuta) {
    arrancarConRuta();
    const auto grabado = grabarEn({"altavoces", "auriculares"}, 2.0);
    const auto [gravesEnAltavoces, mediosEnAltavoces] = tonos(grabado[0]);
    const auto [gravesEnAuriculares, mediosEnAuriculares] = tonos(grabado[1]);
    std::printf("      altavoces: %.2f dB graves, %.2f dB medios · auriculares: %.2f dB graves, %.2f dB medios\n",
                gravesEnAltavoces, mediosEnAltavoces, gravesEnAuriculares, mediosEnAuriculares);
    // The recorders (pw-record is pw-cat too) came and went: the route was not rebuilt for them.
    EXPECT_EQ(seOyeEn(reproductores[0]), std::set<std::string>{"auriculares"}) << describir(grafo());
    EXPECT_EQ(seOyeEn(reproductores[1]), std::set<std::string>{"altavoces"}) << describir(grafo());
    EXPECT_LT(gravesEnAltavoces, -60.0);
    EXPECT_GT(mediosEnAltavoces, kNivel - 12);
    EXPECT_NEAR(gravesEnAuriculares, kNivel - 6, 1.0);
    EXPECT_LT(mediosEnAuriculares, -60.0);
    // Each in a sink of the program of its own.
    const auto g = grafo();
    ASSERT_TRUE(todosEn(g) && g.destinos.size() == 2) << describir(g);
    EXPECT_NE(*g.destinos.at(reproductores[0]).begin(), *g.destinos.at(reproductores[1]).begin()) << describir(g);
}

// The session manager can still be linking a stream when it is moved into a route: its old link to
// the speakers then stays beside the new one and the app is heard on both outputs. (The recorder,
// pw-record, is pw-cat too: it must not join the route of the player it records.)
TEST_F(CoordinadorEnPipeWire, UnEnlaceQueQuedaALaSalidaDeAntesSeQuita) {
    arrancarConRuta();
    ASSERT_TRUE(esperar([&] {
        const auto g = grafo();
        return todosEn(g) && g.destinos.size() == 2 && !g.destinos.at(reproductores[0]).count("altavoces");
    })) << describir(grafo());
    ASSERT_TRUE(enlazarAMano(reproductores[0], "altavoces"));
    ASSERT_TRUE(esperar([&] {
        const auto g = grafo();
        return todosEn(g) && g.destinos.size() == 2 && !g.destinos.at(reproductores[0]).count("altavoces");
    })) << describir(grafo());
    const auto grabado = grabarEn({"altavoces"}, 1.0);
    EXPECT_LT(tonos(grabado[0]).first, -60.0) << describir(grafo());
}

// Every output stream of another program in the graph's dump (by node) and the nodes it is linked
// into, one per link; and for a process, its streams' state, links and target, as text.
std::map<int, std::multiset<std::string>> caminosEn(const nlohmann::json& j) {
    std::map<int, std::string> nombres;
    std::map<int, std::multiset<std::string>> r;
    for (const auto& o : j) {
        if (!o.value("type", "").ends_with("Node") || !o.contains("info")) continue;
        const auto& props = o["info"]["props"];
        nombres[o.value("id", -1)] = props.value("node.name", "");
        if (props.value("media.class", "") == "Stream/Output/Audio" && !props.contains("zunar.propio"))
            r[o.value("id", -1)];
    }
    for (const auto& o : j) {
        if (!o.value("type", "").ends_with("Link") || !o.contains("info")) continue;
        const auto it = r.find(o["info"].value("output-node-id", -1));
        if (it != r.end()) it->second.insert(nombres[o["info"].value("input-node-id", -1)]);
    }
    return r;
}

// The server log's lines (pw.node) where the node of that id, in its last life (ids are reused),
// was paused or left without a driver in the second after it began to play: how a short client
// is made to hang.
std::vector<std::string> interrupcionesAlSonar(const std::filesystem::path& log, int nodo) {
    std::ifstream f(log);
    std::vector<std::string> lineas;
    for (std::string l; std::getline(f, l);) lineas.push_back(std::move(l));
    const std::string propio = "-" + std::to_string(nodo) + ")";
    const auto segundo = [](const std::string& l) { return l.size() > 16 ? std::atof(l.c_str() + 4) : 0.0; };
    std::size_t desde = lineas.size();
    for (std::size_t i = 0; i < lineas.size(); ++i)
        if (lineas[i].find(propio + " creating -> ") != std::string::npos) desde = i;
    double sono = -1;
    std::vector<std::string> r;
    for (std::size_t i = desde; i < lineas.size(); ++i) {
        const std::string& l = lineas[i];
        if (l.find(propio) == std::string::npos) continue;
        if (sono < 0) {
            if (l.find(propio + " suspended -> running") != std::string::npos) sono = segundo(l);
            continue;
        }
        if (segundo(l) > sono + 1) break;
        const auto flecha = l.rfind(" -> ");
        const bool sinDriver = l.find("change driver") != std::string::npos && flecha != std::string::npos &&
                               l.compare(l.size() - propio.size(), propio.size(), propio) == 0;
        if (l.find("running -> ") != std::string::npos || sinDriver) r.push_back(l.substr(l.find(")] ") + 3));
    }
    return r;
}

std::string describirProceso(const std::string& volcado, pid_t p) {
    const auto j = nlohmann::json::parse(volcado, nullptr, false);
    if (!j.is_array()) return "sin volcado";
    std::map<int, std::string> nombres;
    const auto corrientes = pruebas::corrientesDe(j, p, nombres);
    std::string t;
    for (int c : corrientes) {
        t += "nodo " + std::to_string(c);
        for (const auto& o : j) {
            if (o.value("id", -1) == c && o.contains("info")) t += " " + o["info"].value("state", "");
            if (o.value("type", "").ends_with("Link") && o.contains("info") &&
                o["info"].value("output-node-id", -1) == c)
                t += " -> " + nombres[o["info"].value("input-node-id", -1)] + " (" + o["info"].value("state", "") + ")";
            if (o.value("type", "").ends_with("Metadata") && o.contains("metadata"))
                for (const auto& m : o["metadata"])
                    if (m.value("subject", -1) == c) t += " " + m.value("key", "") + "=" + m["value"].dump();
        }
        t += "\n";
    }
    return t.empty() ? "sin corriente" : t;
}

// A minute of a short client every 200 ms and the default output switched every 2 s.
// A short client paused or moved in its drain hangs in PipeWire 0.3.65 (its converter drained every
// cycle, pw-play never told). On a loaded machine one also hangs untouched, without the program too
// (1 of 1800 on a fixed output with the cores busy): those are counted, not failed. One the program
// moved at a switch (seen on the output before it, it was taken for an app playing there by itself)
// fails it.
TEST_F(CoordinadorEnPipeWire, ConClientesCortosYLaSalidaCambiandoCadaCorrienteTieneUnSoloCamino) {
    arrancar();
    const auto antes = tonos(grabar(1.2));
    ASSERT_TRUE(ecualizados(antes)) << antes.first << " " << antes.second;
    const auto corto = servidor->carpeta() / "corto.wav";
    ASSERT_TRUE(ServidorPipeWire::escribirTono(corto, kAgudos, 0.1, kAmplitud));
    const double duracion = 60.0;

    // Both sinks recorded the whole time; in each recording, where each switch was asked for and
    // where pw-metadata had written it (none yet: kNoHecho). Starting it took up to 3.6 s on a
    // loaded machine: a window judged from the asking could come before the switch.
    const std::vector<std::string> sumideros{"altavoces", "auriculares"};
    std::vector<std::pair<pid_t, std::filesystem::path>> grabadoras;
    for (const auto& s : sumideros) grabadoras.push_back(empezarAGrabar(s));
    ASSERT_TRUE(esperar([&] { return cuadrosEn(grabadoras[0].second) > 0 && cuadrosEn(grabadoras[1].second) > 0; }));
    const auto cuadrosAhora = [&] {
        return std::array<std::size_t, 2>{cuadrosEn(grabadoras[0].second), cuadrosEn(grabadoras[1].second)};
    };
    constexpr std::size_t kNoHecho = std::numeric_limits<std::size_t>::max();
    std::vector<std::array<std::size_t, 2>> cambios{cuadrosAhora()}, hechos{cambios.front()};

    using Reloj = std::chrono::steady_clock;
    std::vector<pid_t> cortos, cambiadores;
    // Readings of the graph, taken one after another (pw-dump runs beside the clock, which keeps
    // starting clients and switching outputs); streams (players' and short clients') linked into
    // more than one node in a reading; players linked nowhere.
    int muestras = 0, conVarios = 0, sinCamino = 0;
    std::string vistasConVarios;  // each such stream and where it was linked
    std::set<int> agregados;      // the engine's aggregates seen (by serial): more than one, a rebuild
    const auto volcadoEn = servidor->carpeta() / "volcado.json";
    pid_t lector = -1;
    auto desdeLector = Reloj::now();
    const auto leer = [&] {
        std::ifstream f(volcadoEn);
        std::string volcado((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // Objects gone while it ran are printed after the dump, each in an array of its own.
        if (const auto fin = volcado.find("\n]"); fin != std::string::npos) volcado.resize(fin + 2);
        const auto j = nlohmann::json::parse(volcado, nullptr, false);
        if (!j.is_array()) return;
        ++muestras;
        for (const auto& o : j)
            if (o.value("type", "").ends_with("Node") && o.contains("info") &&
                o["info"]["props"].value("node.name", "").starts_with("com.zunar.agregado"))
                agregados.insert(pruebas::numeroDelVolcado(o["info"]["props"]["object.serial"]));
        auto caminos = caminosEn(j);
        for (const auto& [nodo, destinos] : caminos) {
            if (std::set<std::string>(destinos.begin(), destinos.end()).size() < 2) continue;
            ++conVarios;
            vistasConVarios += "nodo " + std::to_string(nodo) + " ->";
            for (const auto& d : destinos) vistasConVarios += " " + d;
            vistasConVarios += "\n";
        }
        std::map<int, std::string> nombres;
        for (pid_t p : reproductores) {
            bool enlazada = false;
            for (int c : pruebas::corrientesDe(j, p, nombres)) enlazada = enlazada || !caminos[c].empty();
            sinCamino += !enlazada;
        }
    };
    const auto inicio = Reloj::now();
    auto proximoCorto = inicio;
    auto proximoCambio = inicio + std::chrono::seconds(2);
    int elegidas = 0;
    while (Reloj::now() - inicio < std::chrono::duration<double>(duracion)) {
        if (Reloj::now() >= proximoCorto) {
            cortos.push_back(servidor->lanzar({"pw-play", corto.string()}));
            proximoCorto += std::chrono::milliseconds(200);
        }
        if (Reloj::now() >= proximoCambio) {
            const std::string elegido = sumideros[++elegidas % 2];
            cambios.push_back(cuadrosAhora());
            hechos.push_back({kNoHecho, kNoHecho});
            cambiadores.push_back(
                servidor->lanzar({"pw-metadata", "-n", "default", "0", "default.configured.audio.sink",
                                  "{\"name\":\"" + elegido + "\"}", "Spa:String:JSON"},
                                 {}, servidor->carpeta() / "cambio.txt"));
            proximoCambio += std::chrono::seconds(2);
        }
        // Ended, not yet waited for (its status is read after the loop).
        siginfo_t fin{};
        if (!cambiadores.empty() && hechos.back()[0] == kNoHecho &&
            ::waitid(P_PID, static_cast<id_t>(cambiadores.back()), &fin, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            fin.si_pid == cambiadores.back())
            hechos.back() = cuadrosAhora();
        int estado = 0;
        if (lector < 0) {
            lector = servidor->lanzar({"sh", "-c", "exec pw-dump 2>/dev/null"}, {}, volcadoEn);
            desdeLector = Reloj::now();
        } else if (::waitpid(lector, &estado, WNOHANG) == lector) {
            lector = -1;
            leer();
        } else if (Reloj::now() - desdeLector > std::chrono::seconds(3)) {
            ServidorPipeWire::terminar(lector);
            lector = -1;
        }
        esperar([] { return false; }, 0.01);  // the coordinator's events meanwhile
    }
    if (lector > 0) ServidorPipeWire::terminar(lector);
    for (pid_t p : cambiadores) {
        int estado = -1;
        EXPECT_TRUE(esperar([&] { return ::waitpid(p, &estado, WNOHANG) == p; }, 10));
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "pw-metadata: " << estado;
    }
    for (auto& [p, r] : grabadoras) ServidorPipeWire::terminar(p);

    // Each 100-ms window of the chosen output from a second after the switch was written to the
    // next one asked for: both tones there, equalized; and the same stretch of the other output,
    // where the players should no longer be heard.
    const std::array<std::vector<float>, 2> grabados{leerGrabacion(grabadoras[0].second),
                                                     leerGrabacion(grabadoras[1].second)};
    const auto ventanaDe = [](const std::vector<float>& grabado, std::size_t i) {
        return std::vector<float>(grabado.begin() + static_cast<std::ptrdiff_t>(i),
                                  grabado.begin() + static_cast<std::ptrdiff_t>(i + 4800));
    };
    int ventanas = 0, bien = 0, enLaOtra = 0;
    for (std::size_t s = 0; s < 2; ++s) {
        const auto& grabado = grabados[s];
        const auto& otra = grabados[1 - s];
        for (std::size_t c = 0; c < cambios.size(); ++c) {
            if (sumideros[c % 2] != sumideros[s] || hechos[c][s] == kNoHecho) continue;
            const std::size_t desde = hechos[c][s] + 48000;
            const std::size_t hasta =
                std::min(c + 1 < cambios.size() ? cambios[c + 1][s] : grabado.size(), grabado.size());
            for (std::size_t i = desde; i + 4800 <= hasta; i += 4800) {
                ++ventanas;
                bien += comoAntes(tonos(ventanaDe(grabado, i), 0), antes, 1.5);
                const std::size_t j = hechos[c][1 - s] + (i - hechos[c][s]);
                if (j + 4800 > otra.size()) continue;
                const auto [graves, medios] = tonos(ventanaDe(otra, j), 0);
                enLaOtra += std::max(graves, medios) > -60;
            }
        }
    }
    std::printf(
        "      %.0f s, %zu clientes cortos, %zu cambios de salida: %d lecturas del grafo, %d corrientes en "
        "varias salidas, %d veces un reproductor sin ninguna; ecualizado en la elegida %d de %d ventanas, %d con "
        "los reproductores en la otra; %zu agregados\n",
        duracion, cortos.size(), cambios.size() - 1, muestras, conVarios, sinCamino, bien, ventanas, enLaOtra,
        agregados.size());
    // Run alone, the graph is read a few times a second; beside a build and another copy on two
    // cores it was read only 4-8 times in the minute.
    EXPECT_GE(muestras, 10);
    EXPECT_EQ(conVarios, 0) << vistasConVarios;
    // The windows missed are a player's or the whole mix's cycles lost on a loaded machine (one tone
    // or both 2-10 dB down, the same without any switch): 78-100 % were equalized on the chosen
    // output in every run with the switch's time so taken.
    EXPECT_GE(2 * bien, ventanas);

    // Quitting leaves every stream on one sink and nothing of the program; no short client is made
    // to hang. One that hangs untouched (its converter drained every cycle, pw-play never told) hangs
    // so in PipeWire 0.3.65 on a loaded machine without the program too: it is only counted.
    salir();
    sistema.reset();
    ASSERT_TRUE(esperar([&] {
        const auto g = grafo();
        return todosEn(g) && g.nodosPropios == 0;
    })) << describir(grafo());
    int colgados = 0;
    for (pid_t p : cortos) {
        int estado = -1;
        if (esperar([&] { return ::waitpid(p, &estado, WNOHANG) == p; }, colgados == 0 ? 10 : 0.1)) continue;
        ++colgados;
        const std::string volcado = servidor->volcado();
        const auto j = nlohmann::json::parse(volcado, nullptr, false);
        std::map<int, std::string> nombres;
        for (int nodo : j.is_array() ? pruebas::corrientesDe(j, p, nombres) : std::vector<int>{}) {
            std::string lineas;
            for (const auto& l : interrupcionesAlSonar(servidor->carpeta() / "pipewire.log", nodo))
                lineas += "  " + l + "\n";
            EXPECT_TRUE(lineas.empty()) << "colgado tras pararlo o moverlo al sonar: " << p << "\n"
                                        << lineas << describirProceso(volcado, p);
        }
        ServidorPipeWire::terminar(p);
    }
    std::printf("      %d clientes cortos colgados\n", colgados);
}

// The middle tone's player is a meeting application that plays with no microphone, as a webinar:
// after 6 s of sound it is the call. A third player ("musica", a high tone) is ducked; the meeting
// is heard as it was. (pw-cat's key is the recorder's too, pw-record being pw-cat: a recording key
// is never ducked, so pw-cat is left out.) The call's profile is the curve already on and the voice
// enhancer is off, so that only the ducking can move the levels.
TEST_F(CoordinadorEnPipeWire, UnaReunionHalladaPorSuSonidoNoSeBajaASiMismaYBajaLoDemas) {
    const auto agudos = servidor->carpeta() / "agudos.wav";
    ASSERT_TRUE(ServidorPipeWire::escribirTono(agudos, kAgudos, 120, kAmplitud));
    const auto musica = servidor->carpeta() / "musica";
    std::filesystem::copy_file("/usr/bin/pw-cat", musica);
    reproductores.push_back(servidor->lanzar({musica.string(), "-p", agudos.string()}));
    Almacen::Preset preset;
    preset.nombre = "Llamada";
    preset.ganancias = curva(kBandaDeMedios);
    almacen->fijarPresets({preset});
    almacen->fijarPerfilDeLlamadaId(preset.id.texto());
    almacen->fijarReunionesExtra({"otro-reproductor"});
    almacen->fijarVozDeLaJunta(0);
    almacen->fijarBajarEnLlamadaA(0.2);
    arrancar();
    ASSERT_TRUE(esperar([&] { return motor().cuantosExtra() == 3 && quieto(); })) << motor().cuantosExtra();
    esperar([] { return false; }, 0.5);
    const auto niveles = [&] {
        const auto mono = grabar(1.2);
        return std::pair{nivelDe(mono, kMedios, 14400), nivelDe(mono, kAgudos, 14400)};
    };
    const auto antes = niveles();
    ASSERT_GT(antes.first, kNivel - 12);
    ASSERT_GT(antes.second, kNivel - 6);
    // The stretch of sound starts counting now, whatever played before.
    almacen->fijarCambioAutomatico(true);
    facade->fijarCambioAutomatico(true);
    ASSERT_TRUE(esperar([&] { return facade->sistema()->enLlamadaAntes(); }, 20))
        << facade->sistema()->fotoDeLasReuniones();
    const auto llamada = facade->sistema()->procesos().enLlamada();
    ASSERT_TRUE(llamada.has_value());
    EXPECT_EQ(llamada->clave(), "otro-reproductor");
    EXPECT_FALSE(llamada->grabando);
    ASSERT_TRUE(esperar([&] { return quieto(); }));
    esperar([] { return false; }, 0.5);
    const auto durante = niveles();
    std::printf("      reunión %.2f → %.2f dB · música %.2f → %.2f dB\n", antes.first, durante.first, antes.second,
                durante.second);
    EXPECT_NEAR(durante.first, antes.first, 0.5) << facade->sistema()->fotoDeLasReuniones();
    // Ducked to 20 %: well down.
    EXPECT_LT(durante.second, antes.second - 6.0) << facade->sistema()->fotoDeLasReuniones();
}

}  // namespace
}  // namespace zunar
