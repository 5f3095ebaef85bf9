#include "apoyo/ServidorPipeWire.h"
#include "apoyo/VigiaDeHuerfanos.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

extern char** environ;

namespace zunar::pruebas {

namespace {

std::optional<std::filesystem::path> buscarEnElPath(const std::string& programa) {
    const char* path = std::getenv("PATH");
    std::stringstream s(path ? path : "/usr/bin:/bin");
    std::string carpeta;
    while (std::getline(s, carpeta, ':')) {
        const auto ruta = std::filesystem::path(carpeta) / programa;
        if (::access(ruta.c_str(), X_OK) == 0) return ruta;
    }
    return std::nullopt;
}

void escribir(const std::filesystem::path& ruta, const std::string& texto) {
    std::filesystem::create_directories(ruta.parent_path());
    std::ofstream(ruta) << texto;
}

std::string bloqueDeSalida(const ServidorPipeWire::Salida& s) {
    return "{ factory = adapter args = { factory.name = support.null-audio-sink node.name = \"" + s.nombre +
           "\" node.description = \"" + s.descripcion +
           "\" media.class = \"Audio/Sink\" audio.position = [ FL FR ] object.linger = true priority.driver = " +
           std::to_string(s.prioridad) + " priority.session = " + std::to_string(s.prioridad) + " } }";
}

// Whether `pid` is a child of this process not yet waited for (running or ended); never reaps it,
// so a pid that was waited for, and may belong to another process by now, is never signalled.
bool esHijo(pid_t pid, bool* termino = nullptr) {
    siginfo_t info{};
    if (pid <= 0 || ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
    if (termino) *termino = info.si_pid == pid;
    return true;
}

// What a started program's child needs, all prepared before it is made.
struct Hijo {
    const char* ruta;
    char** argv;
    char** envp;
    int fd;  // standard output and error, or -1
    pid_t padre;
    sigset_t mascara;  // the starting thread's, back before the exec
};
constexpr std::size_t kPilaDelHijo = 64 * 1024;

// The child's side, up to its exec; it shares the parent's memory until then (CLONE_VM), so it
// only makes system calls.
int enElHijo(void* datos) {
    const auto& h = *static_cast<const Hijo*>(datos);
    // The handlers are this process's code: the defaults in the child, the ignored ones kept.
    for (int s = 1; s < NSIG; ++s) {
        struct sigaction a {};
        if (::sigaction(s, nullptr, &a) == 0 && a.sa_handler != SIG_DFL && a.sa_handler != SIG_IGN) {
            a = {};
            a.sa_handler = SIG_DFL;
            ::sigaction(s, &a, nullptr);
        }
    }
    // A group of its own, ended as a whole; killed when the starting thread goes.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != h.padre) ::_exit(127);
    if (h.fd >= 0) {
        ::dup2(h.fd, 1);
        ::dup2(h.fd, 2);
    }
    ::pthread_sigmask(SIG_SETMASK, &h.mascara, nullptr);
    ::execve(h.ruta, h.argv, h.envp);
    ::_exit(127);
}

// ZUNAR_GUARDAR_SERVIDOR keeps the server's folder: "si-falla" only a failed test's files, any
// other value all of it.
bool guardarSiFalla() {
    const char* valor = std::getenv("ZUNAR_GUARDAR_SERVIDOR");
    return valor != nullptr && std::string(valor) == "si-falla";
}
bool guardarSiempre() { return std::getenv("ZUNAR_GUARDAR_SERVIDOR") != nullptr && !guardarSiFalla(); }

// The folder's files (its sockets and subfolders stay), in a new folder of /tmp named on stderr.
void guardarFallido(const std::filesystem::path& carpeta) {
    std::string plantilla = "/tmp/zunar-pipewire-fallo-XXXXXX";
    if (::mkdtemp(plantilla.data()) == nullptr) return;
    std::error_code e;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta, e))
        if (entrada.is_regular_file(e))
            std::filesystem::copy_file(entrada.path(), std::filesystem::path(plantilla) / entrada.path().filename(), e);
    std::fprintf(stderr, "servidor guardado en %s\n", plantilla.c_str());
}

bool vivo(pid_t pid) {
    bool termino = true;
    return esHijo(pid, &termino) && !termino;
}

}  // namespace

bool ServidorPipeWire::disponible(std::string* porque) {
    for (const char* programa :
         {"pipewire", "wireplumber", "pw-cli", "pw-dump", "pw-metadata", "pw-play", "pw-record"}) {
        if (!buscarEnElPath(programa)) {
            if (porque) *porque = std::string("falta ") + programa + " (paquetes pipewire, pipewire-bin, wireplumber)";
            return false;
        }
    }
    return true;
}

ServidorPipeWire::ServidorPipeWire() : ServidorPipeWire(Opciones{}) {}

ServidorPipeWire::ServidorPipeWire(Opciones opciones) : opciones_(std::move(opciones)) {
    if (!disponible(&error_)) return;
    // In the test's own folder, in memory when it can be: pw-play and pw-record read and write
    // their files inside their process callbacks. On a disk busy with builds they were seen to
    // block together for 40-380 ms, and the whole graph stopped with them (every player silent,
    // whatever the program under test did). One kept for a look afterwards goes in /tmp: the test's
    // folder goes with the test.
    // A failed test's files are copied there after the test (guardarFallido).
    const char* deLaPrueba = std::getenv("ZUNAR_RAIZ_DE_PRUEBA");
    const bool enLaPrueba = deLaPrueba != nullptr && *deLaPrueba != '\0' && !guardarSiempre();
    std::string plantilla = std::string(enLaPrueba ? deLaPrueba : "/tmp") + "/zunar-pipewire-XXXXXX";
    const char* raiz = ::mkdtemp(plantilla.data());
    if (raiz == nullptr) {
        error_ = "mkdtemp";
        return;
    }
    carpeta_ = raiz;
    vigia_ = arrancarVigiaDeHuerfanos("XDG_RUNTIME_DIR=" + (carpeta_ / "run").string(), carpeta_);
    // A constructor that throws runs no destructor: what it started is ended here.
    try {
        arrancar();
    } catch (...) {
        parar();
        throw;
    }
}

void ServidorPipeWire::arrancar() {
    for (const char* sub : {"run", "state", "home"}) std::filesystem::create_directories(carpeta_ / sub);
    std::filesystem::permissions(carpeta_ / "run", std::filesystem::perms::owner_all);
    std::string salidas;
    for (const auto& s : opciones_.salidas) salidas += "  " + bloqueDeSalida(s) + "\n";
    const std::string cuanto = std::to_string(opciones_.cuanto);
    escribir(carpeta_ / "config/pipewire/pipewire.conf.d/10-salidas.conf",
             "context.properties = { default.clock.quantum = " + cuanto + " default.clock.min-quantum = " + cuanto +
                 " default.clock.max-quantum = " + cuanto + " }\ncontext.objects = [\n" + salidas + "]\n");
    // Without a D-Bus session WirePlumber gives up unless its desktop parts are off.
    escribir(carpeta_ / "config/wireplumber/main.lua.d/51-sin-escritorio.lua",
             "default_access.properties[\"enable-flatpak-portal\"] = false\nalsa_monitor.enabled = false\n"
             "v4l2_monitor.enabled = false\nlibcamera_monitor.enabled = false\n");
    escribir(carpeta_ / "config/wireplumber/bluetooth.lua.d/51-sin-escritorio.lua", "bluez_monitor.enabled = false\n");

    // Its nodes' driver changes in the log too (a line each, at a node's start, end and move).
    pipewire_ = lanzar({"pipewire"}, {{"PIPEWIRE_DEBUG", "pw.node:3"}}, carpeta_ / "pipewire.log");
    // A loaded machine (sanitizers, two cores) can take seconds to get there.
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(socket()) && vivo(pipewire_) && std::chrono::steady_clock::now() < hasta)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (!std::filesystem::exists(socket())) {
        error_ = "pipewire no abrió su socket";
        return;
    }
    wireplumber_ = lanzar({"wireplumber"}, {}, carpeta_ / "wireplumber.log");
    listo_ = esperarListo();
}

ServidorPipeWire::~ServidorPipeWire() { parar(); }

void ServidorPipeWire::parar() {
    // Newest first: the test's programs, then WirePlumber, then PipeWire.
    for (auto it = lanzados_.rbegin(); it != lanzados_.rend(); ++it) terminar(*it);
    lanzados_.clear();
    if (!carpeta_.empty() && guardarSiFalla() && ::testing::Test::HasFailure()) guardarFallido(carpeta_);
    if (!carpeta_.empty() && !guardarSiempre()) {
        std::error_code ignorado;
        std::filesystem::remove_all(carpeta_, ignorado);
    }
    despedirAlVigia(vigia_);
}

std::vector<std::string> ServidorPipeWire::entorno(const std::map<std::string, std::string>& extra) const {
    std::map<std::string, std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string par = *e;
        const auto igual = par.find('=');
        if (igual != std::string::npos) variables[par.substr(0, igual)] = par.substr(igual + 1);
    }
    for (const char* fuera : {"DBUS_SESSION_BUS_ADDRESS", "PIPEWIRE_REMOTE", "PULSE_SERVER", "PIPEWIRE_RUNTIME_DIR"})
        variables.erase(fuera);
    variables["XDG_RUNTIME_DIR"] = (carpeta_ / "run").string();
    variables["XDG_CONFIG_HOME"] = (carpeta_ / "config").string();
    variables["XDG_STATE_HOME"] = (carpeta_ / "state").string();
    variables["HOME"] = (carpeta_ / "home").string();
    for (const auto& [k, v] : extra) variables[k] = v;
    std::vector<std::string> lista;
    for (const auto& [k, v] : variables) lista.push_back(k + "=" + v);
    return lista;
}

pid_t ServidorPipeWire::lanzar(const std::vector<std::string>& argumentos,
                               const std::map<std::string, std::string>& extra,
                               const std::optional<std::filesystem::path>& salida) const {
    // Everything the child needs is prepared before it is made: after that, only system calls.
    // No fork: this process also runs the program's real-time thread, and after a fork every page
    // it writes faults once (copy-on-write, with a TLB flush on every core). With a short client
    // and a graph reading started several times a second, that thread's cycles took up to 15-62 ms
    // (the quantum is 21 ms) and 7-9 times its usual time, and the clients in the graph were late.
    const auto variables = entorno(extra);
    std::vector<char*> envp, argv;
    for (const auto& v : variables) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto programa = argumentos.front().find('/') != std::string::npos
                              ? std::optional<std::filesystem::path>(argumentos.front())
                              : buscarEnElPath(argumentos.front());
    if (!programa) return -1;
    const std::string ruta = programa->string();
    int fd = -1;
    if (salida) fd = ::open(salida->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Hijo hijo{ruta.c_str(), argv.data(), envp.data(), fd, ::getpid(), {}};
    std::vector<char> pila(kPilaDelHijo);
    // No handler of this process's may run in the child before its exec: all blocked until then.
    sigset_t todas;
    ::sigfillset(&todas);
    ::pthread_sigmask(SIG_SETMASK, &todas, &hijo.mascara);
    const pid_t pid = ::clone(enElHijo, pila.data() + pila.size(), CLONE_VM | CLONE_VFORK | SIGCHLD, &hijo);
    ::pthread_sigmask(SIG_SETMASK, &hijo.mascara, nullptr);
    if (fd >= 0) ::close(fd);
    if (pid > 0) {
        ::setpgid(pid, pid);  // also here: a terminar() right after must find the group
        std::erase_if(lanzados_, [](pid_t p) { return !esHijo(p); });
        lanzados_.push_back(pid);
    }
    return pid;
}

int ServidorPipeWire::terminar(pid_t pid, std::chrono::milliseconds gracia) {
    if (!esHijo(pid)) return -1;
    int estado = 0;
    ::kill(-pid, SIGTERM);
    const auto hasta = std::chrono::steady_clock::now() + gracia;
    bool termino = false;
    while (!termino && std::chrono::steady_clock::now() < hasta) {
        termino = ::waitpid(pid, &estado, WNOHANG) == pid;
        if (!termino) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // What the program started in its group goes with it.
    ::kill(-pid, SIGKILL);
    if (!termino) ::waitpid(pid, &estado, 0);
    return estado;
}

bool ServidorPipeWire::ejecutar(const std::vector<std::string>& argumentos, std::chrono::milliseconds tope) const {
    const pid_t pid = lanzar(argumentos, {}, carpeta_ / "ejecutar.log");
    if (pid <= 0) return false;
    const auto hasta = std::chrono::steady_clock::now() + tope;
    int estado = 0;
    while (std::chrono::steady_clock::now() < hasta) {
        if (::waitpid(pid, &estado, WNOHANG) == pid) return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    terminar(pid, std::chrono::milliseconds(200));
    return false;
}

std::optional<std::string> ServidorPipeWire::correr(const std::vector<std::string>& argumentos,
                                                    std::chrono::milliseconds tope,
                                                    const std::map<std::string, std::string>& extra) const {
    const auto archivo = carpeta_ / ("salida-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    const pid_t pid = lanzar(argumentos, extra, archivo);
    if (pid <= 0) return std::nullopt;
    const auto hasta = std::chrono::steady_clock::now() + tope;
    int estado = 0;
    bool termino = false;
    while (std::chrono::steady_clock::now() < hasta) {
        if (::waitpid(pid, &estado, WNOHANG) == pid) {
            termino = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!termino) terminar(pid, std::chrono::milliseconds(200));
    std::ifstream f(archivo);
    std::stringstream texto;
    texto << f.rdbuf();
    std::filesystem::remove(archivo);
    if (!termino) return std::nullopt;
    return texto.str();
}

std::string ServidorPipeWire::volcado() const {
    // On a loaded machine pw-dump was seen to print no whole list once: it is asked again.
    std::string texto;
    for (int intento = 0; intento < 3; ++intento) {
        texto = correr({"pw-dump"}).value_or("");
        if (nlohmann::json::parse(texto, nullptr, false).is_array()) break;
    }
    return texto;
}

std::vector<std::string> ServidorPipeWire::driversDe(int nodo) const {
    // "(pw-cat-45) -> change driver (altavoces-29 -> auriculares-30)"
    std::ifstream log(carpeta_ / "pipewire.log");
    const std::string propio = "-" + std::to_string(nodo) + ") -> change driver (";
    std::vector<std::string> r;
    for (std::string linea; std::getline(log, linea);) {
        const auto en = linea.find(propio);
        const auto flecha = linea.rfind(" -> ");
        if (en == std::string::npos || flecha < en + propio.size() || !linea.ends_with(")")) continue;
        r.push_back(linea.substr(flecha + 4, linea.size() - flecha - 5));
    }
    return r;
}

bool ServidorPipeWire::esperarListo() {
    // Ready when WirePlumber has published the default output and every stand-in has its ports.
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < hasta) {
        if (!vivo(pipewire_) || !vivo(wireplumber_)) {
            error_ = "pipewire o wireplumber terminó al arrancar (mire " + carpeta_.string() + ")";
            return false;
        }
        const auto j = nlohmann::json::parse(volcado(), nullptr, false);
        if (j.is_array()) {
            bool predeterminada = false;
            std::map<std::string, int> nodos;  // node.name -> global id
            std::map<int, int> puertos;        // node id -> input ports
            for (const auto& o : j) {
                const std::string tipo = o.value("type", "");
                const auto& info = o.contains("info") ? o["info"] : nlohmann::json::object();
                if (tipo.ends_with("Metadata") && o.contains("metadata")) {
                    for (const auto& m : o["metadata"])
                        if (m.value("key", "") == "default.audio.sink") predeterminada = true;
                } else if (tipo.ends_with("Node") && info.contains("props")) {
                    nodos[info["props"].value("node.name", "")] = o.value("id", -1);
                } else if (tipo.ends_with("Port") && info.contains("props") &&
                           info["props"].value("port.direction", "") == "in") {
                    puertos[info["props"].value("node.id", -1)] += 1;
                }
            }
            bool todas = predeterminada;
            for (const auto& s : opciones_.salidas) {
                auto it = nodos.find(s.nombre);
                todas = todas && it != nodos.end() && puertos[it->second] >= 2;
            }
            if (todas) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = "el servidor privado no estuvo listo en 20 s";
    return false;
}

bool ServidorPipeWire::enchufar(const Salida& s) {
    const std::string args = "{ factory.name = support.null-audio-sink node.name = \"" + s.nombre +
                             "\" node.description = \"" + s.descripcion +
                             "\" media.class = Audio/Sink audio.position = [ FL FR ] object.linger = true "
                             "priority.session = " +
                             std::to_string(s.prioridad) + " " + s.extra + " }";
    if (!ejecutar({"pw-cli", "create-node", "adapter", args})) return false;
    // Done when the server lists it.
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < hasta) {
        if (volcado().find("\"node.name\": \"" + s.nombre + "\"") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool ServidorPipeWire::desenchufar(const std::string& nombre) {
    const auto j = nlohmann::json::parse(volcado(), nullptr, false);
    if (!j.is_array()) return false;
    for (const auto& o : j) {
        if (!o.value("type", "").ends_with("Node") || !o.contains("info")) continue;
        if (o["info"]["props"].value("node.name", "") != nombre) continue;
        return ejecutar({"pw-cli", "destroy", std::to_string(o.value("id", -1))});
    }
    return false;
}

bool ServidorPipeWire::escribirTono(const std::filesystem::path& ruta, double frecuencia, double segundos,
                                    double amplitud) {
    const std::uint32_t muestreo = 48000;
    const auto cuadros = static_cast<std::uint32_t>(segundos * muestreo);
    std::ofstream f(ruta, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + cuadros * 4);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(muestreo);
    u32(muestreo * 4);
    u16(4);
    u16(16);
    f.write("data", 4);
    u32(cuadros * 4);
    for (std::uint32_t i = 0; i < cuadros; ++i) {
        const double x = amplitud * std::sin(2 * M_PI * frecuencia * i / muestreo);
        const auto m = static_cast<std::int16_t>(std::lround(x * 32767));
        u16(static_cast<std::uint16_t>(m));
        u16(static_cast<std::uint16_t>(m));
    }
    return static_cast<bool>(f);
}

}  // namespace zunar::pruebas
