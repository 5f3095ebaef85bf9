/*
 * Builds one-line event records, appends them to a size-limited text file and tells whether a
 * crash report or events are waiting. anotar() has lineaDeSuceso() format the text, then checks
 * the size and writes under one mutex. Values pass through limpiar(), which hides the home folder
 * and e-mail addresses. The path from sucesos() comes through carpeta(), so even asking
 * haySucesos() may create the folder.
 */
#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/Informes.h"
#include "Plataforma/LecturaAcotada.h"

#include "Plataforma/Rutas.h"
#include "Plataforma/Sonda.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <mutex>

namespace zunar {

namespace {

// Plain ASCII ranges keep the answer independent of the locale, and the bytes of a multi-byte
// UTF-8 character never match.
bool esDeLaParteLocal(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '%' || c == '+' || c == '-';
}

bool esDelDominio(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Every leftmost-longest match of [A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+ becomes "«correo»".
std::string sinCorreos(std::string_view texto) {
    std::string resultado;
    resultado.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) {
        if (!esDeLaParteLocal(texto[i])) {
            resultado += texto[i++];
            continue;
        }
        std::size_t j = i;
        while (j < texto.size() && esDeLaParteLocal(texto[j])) ++j;
        if (j + 1 < texto.size() && texto[j] == '@' && esDelDominio(texto[j + 1])) {
            std::size_t k = j + 1;
            while (k < texto.size() && esDelDominio(texto[k])) ++k;
            resultado += "«correo»";
            i = k;
        } else {
            // No match can start inside this run either: it would reach the same end.
            resultado.append(texto.substr(i, j - i));
            i = j;
        }
    }
    return resultado;
}

// `viejo` must not be empty: an empty one is found at `desde` itself and the loop would never
// advance. The search resumes after each match in the source text, so what `nuevo` inserts is not
// searched again.
std::string reemplazarTodo(std::string_view texto, std::string_view viejo, std::string_view nuevo) {
    std::string resultado;
    std::size_t desde = 0;
    for (std::size_t en = 0; (en = texto.find(viejo, desde)) != std::string_view::npos; desde = en + viejo.size()) {
        resultado.append(texto.substr(desde, en - desde));
        resultado.append(nuevo);
    }
    resultado.append(texto.substr(desde));
    return resultado;
}

std::string fechaIso(std::chrono::system_clock::time_point cuando) {
    const std::time_t t = std::chrono::system_clock::to_time_t(cuando);
    std::tm partes{};
    // The reentrant form fills a local struct, so threads that log at the same moment do not share
    // a buffer.
    gmtime_r(&t, &partes);
    char texto[32];
    // The text takes 20 characters for a four-digit year, as in "2025-01-02T03:04:05Z". If it did
    // not fit, n would be 0 and the result empty.
    const std::size_t n = std::strftime(texto, sizeof texto, "%Y-%m-%dT%H:%M:%SZ", &partes);
    return std::string(texto, n);
}

}  // namespace

std::filesystem::path Informes::carpeta() {
    auto ruta = Rutas::soporte() / "Zunar" / "informes";
    std::error_code ignorado;
    // With an error code the call does not throw on a filesystem error; a folder that could not be
    // made shows up later, when opening a file in it fails.
    std::filesystem::create_directories(ruta, ignorado);
    return ruta;
}

std::filesystem::path Informes::sucesos() { return carpeta() / "sucesos.txt"; }

bool Informes::hayCierre() {
    std::error_code e;
    // An error while looking gives false, the same as no report.
    return std::filesystem::exists(rutaDelUltimoFallo(), e);
}

bool Informes::haySucesos() {
    // An unreadable file, or anything but the program's own file, counts as nothing.
    const auto leido = LecturaAcotada::leer(sucesos(), topeDeUnInforme);
    return leido.bien() && !leido.bytes.empty();
}

std::string Informes::limpiar(std::string_view texto) {
    std::string resultado(texto);
    // A home of "/" would turn every slash into "~".
    const std::string casa = Rutas::inicio().string();
    // The home folder goes first: if its path held something like an address, replacing addresses
    // before it would leave a path that no longer matches.
    if (casa.size() > 1) resultado = reemplazarTodo(resultado, casa, "~");
    return sinCorreos(resultado);
}

std::string Informes::lineaDeSuceso(std::chrono::system_clock::time_point cuando, std::string_view evento,
                                    const std::map<std::string, std::string>& extras) {
    // Values may come from other processes: one line, no terminal sequences.
    auto par = [](std::string_view clave, std::string_view valor) {
        // Only the value passes through limpiar(), and after sinControles(), so the search sees
        // the text as it will be written.
        return Sonda::sinControles(clave, false) + "=" + limpiar(Sonda::sinControles(valor, false));
    };
    std::string linea = par("cuando", fechaIso(cuando)) + " · " + par("que", evento);
    for (const auto& [clave, valor] : extras) linea += " · " + par(clave, valor);
    return linea + "\n";
}

void Informes::anotar(std::string_view evento, const std::map<std::string, std::string>& extras) {
    // The line is made before the lock is taken, so other threads wait only for the file work. Two
    // threads may therefore write their lines slightly out of time order.
    const std::string linea = lineaDeSuceso(std::chrono::system_clock::now(), evento, extras);
    const auto ruta = sucesos();
    // Shared by all calls in this process, it makes the size check and the append one step between
    // threads.
    static std::mutex candado;
    std::lock_guard g(candado);
    // Never through a link, never waiting on a FIFO: any thread may be the one writing.
    const int fd = abrirParaEscribir(ruta.c_str(), O_APPEND);
    if (fd < 0) return;
    // The end offset is the file's size; O_APPEND puts the write at the end anyway.
    const off_t tamano = ::lseek(fd, 0, SEEK_END);
    // The limit is checked before writing, so a file of exactly 65535 bytes still takes one more
    // line and ends above it.
    if (tamano < 0 || static_cast<std::size_t>(tamano) <= topeDeSucesos) escribirTodo(fd, linea);
    ::close(fd);
}

}  // namespace zunar
