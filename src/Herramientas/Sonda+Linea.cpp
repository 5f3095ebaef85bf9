// The probe's frame: the command line, the choice of sub-test, headings, the build stamp and the
// printing conventions every report shares.
#include "Herramientas/Sonda+Interno.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <future>
#include <iterator>
#include <locale.h>
#include <thread>

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/CA.h"
#include "Nucleo/MotorDeAudio.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Plataforma/Audio/SistemaDeAudio.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Plataforma/Sonda.h"

namespace zunar::Sonda {

namespace {

// Decodes one UTF-8 sequence at `i`; a malformed byte stands for itself.
char32_t siguiente(std::string_view t, std::size_t& i) {
    const auto b = static_cast<unsigned char>(t[i]);
    std::size_t resto = 0;
    char32_t c = 0;
    if (b < 0x80) {
        ++i;
        return b;
    }
    if ((b & 0xE0) == 0xC0) {
        resto = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        resto = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        resto = 3;
        c = b & 0x07;
    } else {
        ++i;
        return b;
    }
    if (i + resto >= t.size()) {
        ++i;
        return b;
    }
    for (std::size_t k = 1; k <= resto; ++k) {
        const auto s = static_cast<unsigned char>(t[i + k]);
        if ((s & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        c = (c << 6) | (s & 0x3F);
    }
    i += resto + 1;
    return c;
}

// Code points that join the character before them.
bool seUne(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x200D;
}

bool esBandera(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Byte offsets where each user-perceived character starts, plus the end.
std::vector<std::size_t> cortes(std::string_view t) {
    std::vector<std::size_t> inicio;
    std::size_t i = 0;
    char32_t anterior = 0;
    bool tras = false;  // after a joiner
    int banderas = 0;   // regional indicators in a row
    while (i < t.size()) {
        const std::size_t aqui = i;
        const char32_t c = siguiente(t, i);
        bool nuevo = !(inicio.size() > 0 && (seUne(c) || tras));
        if (esBandera(c)) {
            if (banderas % 2 == 1 && esBandera(anterior)) nuevo = false;
            ++banderas;
        } else {
            banderas = 0;
        }
        if (nuevo) inicio.push_back(aqui);
        tras = c == 0x200D;
        anterior = c;
    }
    inicio.push_back(t.size());
    return inicio;
}

const char* const meses[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                             "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

// The earliest date the platform's date type stands for: 1 January of the year 1, UTC.
constexpr std::time_t pasadoLejano = -62135596800;

std::string fecha(std::time_t cuando) {
    std::tm partes{};
    if (localtime_r(&cuando, &partes) == nullptr) return "?";
    const int mes = partes.tm_mon >= 0 && partes.tm_mon < 12 ? partes.tm_mon : 0;
    return formato("%d de %s, %02d:%02d:%02d", partes.tm_mday, meses[mes], partes.tm_hour, partes.tm_min,
                   partes.tm_sec);
}

std::string minusculas(std::string_view texto) {
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())).toLower().toStdString();
}

bool falla = false;

// With ZUNAR_SONDA_VIVOS set, what the sub-test left alive in the simulated audio system goes to
// standard error, so the tests can see that a probe cleans up after itself.
void contarLosVivos() {
    if (std::getenv("ZUNAR_SONDA_VIVOS") == nullptr) return;
    auto* simulado = dynamic_cast<SistemaDeAudioSimulado*>(&SistemaDeAudio::actual());
    if (simulado == nullptr) return;
    // A route slot still held shows as one a fresh route engine cannot take.
    std::vector<std::shared_ptr<MotorDeAudio>> rutas;
    int libres = 0;
    for (int i = 0; i < MotorDeAudio::kHuecos; ++i) {
        rutas.push_back(MotorDeAudio::crear(false));
        if (rutas.back()->hueco() >= 0) ++libres;
    }
    for (const auto& r : rutas) r->devolverHueco();
    std::fprintf(stderr, "vivos: taps %d · agregados %d · procedimientos %d · huecos ocupados %d\n",
                 simulado->tapsVivos(), simulado->agregadosVivos(), simulado->procedimientosVivos(),
                 MotorDeAudio::kHuecos - libres);
}

}  // namespace

// --- the command line -------------------------------------------------------------------------

std::vector<std::string> argumentos() {
    std::vector<std::string> lista;
    std::ifstream archivo("/proc/self/cmdline", std::ios::binary);
    if (archivo) {
        const std::string todo((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
        std::size_t desde = 0;
        while (desde < todo.size()) {
            const std::size_t fin = todo.find('\0', desde);
            const std::size_t hasta = fin == std::string::npos ? todo.size() : fin;
            lista.emplace_back(todo.substr(desde, hasta - desde));
            desde = hasta + 1;
        }
    }
    if (lista.empty() && QCoreApplication::instance() != nullptr) {
        for (const QString& a : QCoreApplication::arguments()) lista.push_back(a.toStdString());
    }
    return lista;
}

bool hay(const std::vector<std::string>& argumentos, std::string_view opcion) {
    for (const auto& a : argumentos)
        if (a == opcion) return true;
    return false;
}

std::optional<std::string> valorDe(const std::vector<std::string>& argumentos, std::string_view opcion) {
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        if (argumentos[i] != opcion) continue;
        if (i + 1 < argumentos.size()) return argumentos[i + 1];
        return std::nullopt;
    }
    return std::nullopt;
}

double segundosPedidos(const std::vector<std::string>& argumentos) {
    constexpr double porOmision = 8;
    const auto valor = valorDe(argumentos, "--segundos");
    if (!valor || valor->empty()) return porOmision;
    std::string_view texto = *valor;
    bool negativo = false;
    // from_chars takes a minus sign only; a leading plus is allowed here too.
    if (texto.front() == '+' || texto.front() == '-') {
        negativo = texto.front() == '-';
        texto.remove_prefix(1);
        if (texto.empty() || texto.front() == '+' || texto.front() == '-') return porOmision;
    }
    double numero = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), numero);
    if (error != std::errc() || fin != texto.data() + texto.size()) return porOmision;
    // Values that cannot be shown as whole seconds (or that would never end) are refused.
    if (!std::isfinite(numero) || std::fabs(numero) >= 9.2e18) return porOmision;
    return negativo ? -numero : numero;
}

Subprueba elegir(const std::vector<std::string>& argumentos) {
    struct Opcion {
        const char* interruptor;
        Subprueba cual;
    };
    static constexpr Opcion orden[] = {
        {"--espectro", Subprueba::espectro}, {"--margen", Subprueba::margen},
        {"--rango", Subprueba::rango},       {"--emparejar", Subprueba::emparejar},
        {"--volumen", Subprueba::volumen},   {"--medir", Subprueba::medir},
        {"--agregado", Subprueba::agregado}, {"--io", Subprueba::io},
        {"--procesos", Subprueba::procesos}, {"--reuniones", Subprueba::reuniones},
        {"--seguir", Subprueba::seguir},     {"--ruta", Subprueba::ruta},
        {"--limpiar", Subprueba::limpiar},   {"--completa", Subprueba::completa},
    };
    for (const auto& o : orden) {
        if (!hay(argumentos, o.interruptor)) continue;
        if (o.cual == Subprueba::medir && hay(argumentos, "--simular")) return Subprueba::simularMedicion;
        return o.cual;
    }
    return Subprueba::correr;
}

void siSePidio() {
    const auto lista = argumentos();
    if (!hay(lista, "--sonda")) return;
    const double segundos = segundosPedidos(lista);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // Numbers print with a point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");  // NOLINT(concurrency-mt-unsafe): no other thread runs yet
    // The switch takes its value from the environment first, then the probe overrides it.
    (void)rastreando();
    fijarRastreoDeLaSonda(hay(lista, "--rastro"));

    switch (elegir(lista)) {
        case Subprueba::rango: probarElRango(); break;
        case Subprueba::emparejar: probarElEmparejado(); break;
        case Subprueba::agregado: soloAgregado(); break;
        case Subprueba::io: soloIOProc(); break;
        case Subprueba::limpiar: limpiar(); break;
        case Subprueba::correr: correr(segundos); break;
        case Subprueba::espectro: verElEspectro(); break;
        case Subprueba::margen: probarElMargen(); break;
        case Subprueba::volumen: vigilarElVolumen(); break;
        case Subprueba::medir: medirElCuarto(); break;
        case Subprueba::simularMedicion: simularMedicion(); break;
        case Subprueba::procesos: verLosProcesos(segundos); break;
        case Subprueba::reuniones: verLasReuniones(segundos); break;
        case Subprueba::seguir: probarQueElTapSigue(); break;
        case Subprueba::ruta: probarUnaRuta(segundos); break;
        case Subprueba::completa: correrCompleta(segundos); break;
    }
    // A coordinator left running keeps its engines for the exit clean-up, but its microphone
    // watcher must not read the audio system while the process comes down.
    if (auto* f = controladorEnMarcha(); f != nullptr && f->sistema() != nullptr) f->sistema()->pararElVigia();
    // The engines' exit clean-up, run now so that the count below is what the process leaves
    // behind (it also runs at exit; by then there is nothing left for it).
    if (!MotorDeAudio::recogerAntesDeSalir()) marcarFalla();
    contarLosVivos();
    std::fflush(stdout);
    std::exit(falla ? 1 : 0);  // NOLINT(concurrency-mt-unsafe): the exit hooks stop the audio threads first
}

void marcarFalla() { falla = true; }

// --- the build stamp --------------------------------------------------------------------------

const std::string& sello() {
    static const std::string texto = [] {
        std::time_t cuando = pasadoLejano;
        struct stat datos {};
        if (::stat("/proc/self/exe", &datos) == 0) cuando = datos.st_mtime;
        return "compilado : " + fecha(cuando);
    }();
    return texto;
}

// --- printing ---------------------------------------------------------------------------------

void decir(std::string_view texto) {
    std::string renglon(texto);
    renglon += '\n';
    std::fwrite(renglon.data(), 1, renglon.size(), stdout);
    std::fflush(stdout);
}

std::string encabezado(std::string_view titulo) {
    std::string t = "\n\x1b[1m── ";
    t += titulo;
    t += ' ';
    const std::size_t n = caracteres(titulo);
    for (std::size_t i = n; i < 54; ++i) t += "─";
    t += "\x1b[0m";
    return t;
}

void linea(std::string_view titulo) { decir(encabezado(titulo)); }

std::string formato(const char* patron, ...) {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t anterior = c != static_cast<locale_t>(nullptr) ? uselocale(c) : static_cast<locale_t>(nullptr);
    std::va_list a;
    va_start(a, patron);
    std::va_list b;
    va_copy(b, a);
    const int n = std::vsnprintf(nullptr, 0, patron, a);
    va_end(a);
    std::string texto;
    if (n > 0) {
        texto.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(texto.data(), texto.size(), patron, b);
        texto.resize(static_cast<std::size_t>(n));
    }
    va_end(b);
    if (anterior != static_cast<locale_t>(nullptr)) uselocale(anterior);
    return texto;
}

std::string dBFS(float pico, std::string_view raya) {
    if (pico < 0.00001f) return std::string(raya);
    return formato("%+5.1f", 20.0 * std::log10(static_cast<double>(pico)));
}

std::size_t caracteres(std::string_view texto) { return cortes(texto).size() - 1; }

std::string ajustar(std::string_view texto, std::size_t ancho, bool cortar) {
    const auto c = cortes(texto);
    const std::size_t n = c.size() - 1;
    if (n >= ancho) return std::string(cortar ? texto.substr(0, c[ancho]) : texto);
    return std::string(texto) + std::string(ancho - n, ' ');
}

std::string limpio(std::string_view texto) { return sinControles(texto, false); }

void correrElBucle(double segundos) {
    if (!(segundos > 0)) return;
    const int ms = static_cast<int>(std::lround(segundos * 1000));
    if (QCoreApplication::instance() == nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    QEventLoop bucle;
    QTimer::singleShot(ms, Qt::PreciseTimer, &bucle, &QEventLoop::quit);
    bucle.exec();
}

void esperarLaLista() {
    // Queued behind the list's read, which posts its result to this thread before it ends.
    auto leido = std::make_shared<std::promise<void>>();
    auto listo = leido->get_future();
    CA::cola().encolar([leido] { leido->set_value(); });
    listo.wait();
    if (QCoreApplication::instance() != nullptr) QCoreApplication::sendPostedEvents();
}

// --- the output choice ------------------------------------------------------------------------

std::uint32_t salidaPredeterminada() {
    SistemaDeAudio::IdDeObjeto aparato = 0;
    if (SistemaDeAudio::actual().leerValor(SistemaDeAudio::objetoDelSistema, {codigo("dOut")}, aparato) !=
        SistemaDeAudio::ok)
        return 0;
    return aparato;
}

std::uint32_t elegirSalida(bool* forzada, std::string* nombreForzado) {
    if (forzada) *forzada = false;
    std::uint32_t elegida = salidaPredeterminada();
    const auto valor = valorDe(argumentos(), "--salida");
    if (!valor || valor->empty()) return elegida;
    const std::string buscado = minusculas(*valor);
    for (const auto& s : SalidasDeAudio::enumerar()) {
        if (minusculas(s.nombre).find(buscado) == std::string::npos) continue;
        if (forzada) *forzada = true;
        if (nombreForzado) *nombreForzado = s.nombre;
        return s.id;
    }
    return elegida;
}

}  // namespace zunar::Sonda
