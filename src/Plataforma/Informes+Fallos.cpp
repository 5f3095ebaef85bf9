// The crash handlers. Everything they write is prepared by armar(); the signal handler makes only
// async-signal-safe calls (escribirTodo is a plain write loop).
#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/Informes.h"

#ifndef ZUNAR_VERSION_DEL_PROGRAMA
#define ZUNAR_VERSION_DEL_PROGRAMA "?"
#endif

namespace zunar {

namespace {

constexpr int kMarcos = 64;
constexpr int kSenales[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};

// NUL-terminated, written once by armar() before any handler is installed; empty when the text
// did not fit.
char gEncabezado[512];
std::size_t gLargoDelEncabezado = 0;
char gRuta[4096];
// Set by the exception handler just before it aborts: the SIGABRT that follows adds its part to
// the exception report instead of replacing it.
volatile std::sig_atomic_t gTrasExcepcion = 0;

bool copiar(const std::string& texto, char* destino, std::size_t capacidad) {
    if (texto.size() + 1 > capacidad || texto.find('\0') != std::string::npos) {
        destino[0] = '\0';
        return false;
    }
    std::memcpy(destino, texto.c_str(), texto.size() + 1);
    return true;
}

void escribirElFallo(int senal) {
    if (gRuta[0] == '\0') return;
    const bool anadir = gTrasExcepcion != 0;
    // A link or a FIFO put in its place would have the report overwrite another file or hold the
    // dying process.
    const int fd = abrirParaEscribir(gRuta, anadir ? O_APPEND : O_TRUNC);
    if (fd < 0) return;
    ::fchmod(fd, 0600);
    if (anadir) escribirTodo(fd, "\n");
    escribirTodo(fd, std::string_view(gEncabezado, gLargoDelEncabezado));
    // The number in decimal, at most seven digits.
    char cifras[8];
    int i = static_cast<int>(sizeof cifras);
    unsigned valor = senal < 0 ? 0u : static_cast<unsigned>(senal);
    cifras[--i] = '\n';
    do {
        cifras[--i] = static_cast<char>('0' + valor % 10);
        valor /= 10;
    } while (valor != 0 && i > 0);
    escribirTodo(fd, std::string_view(cifras + i, sizeof cifras - static_cast<std::size_t>(i)));
    void* marcos[kMarcos];
    const int n = ::backtrace(marcos, kMarcos);
    ::backtrace_symbols_fd(marcos, n, fd);
    ::close(fd);
}

void alRecibirSenal(int senal) {
    escribirElFallo(senal);
    struct sigaction porOmision {};
    porOmision.sa_handler = SIG_DFL;
    sigemptyset(&porOmision.sa_mask);
    ::sigaction(senal, &porOmision, nullptr);
    ::raise(senal);
}

std::string nombreSinDecorar(const char* nombre) {
    int estado = 0;
    const std::unique_ptr<char, decltype(&std::free)> limpio(abi::__cxa_demangle(nombre, nullptr, nullptr, &estado),
                                                             &std::free);
    return (estado == 0 && limpio != nullptr) ? limpio.get() : nombre;
}

void alTerminar() {
    if (const std::type_info* tipo = abi::__cxa_current_exception_type()) {
        std::string razon;
        if (const std::exception_ptr actual = std::current_exception()) {
            try {
                std::rethrow_exception(actual);
            } catch (const std::exception& e) {
                razon = e.what();
            } catch (...) {}
        }
        std::string texto = "zunar " + Informes::version() + " · linux " + Informes::macOS() + " · excepcion " +
                            nombreSinDecorar(tipo->name()) + ": " + razon + "\n";
        void* marcos[kMarcos];
        const int n = ::backtrace(marcos, kMarcos);
        if (const std::unique_ptr<char*, decltype(&std::free)> lineas(::backtrace_symbols(marcos, n), &std::free);
            lineas != nullptr) {
            for (int i = 0; i < n; ++i) texto += std::string(lineas.get()[i]) + (i + 1 < n ? "\n" : "");
        }
        if (gRuta[0] != '\0') {
            const int fd = abrirParaEscribir(gRuta, O_TRUNC);
            if (fd >= 0) {
                ::fchmod(fd, 0600);
                escribirTodo(fd, texto);
                ::close(fd);
                gTrasExcepcion = 1;
            }
        }
    }
    std::abort();
}

}  // namespace

std::string Informes::version() { return ZUNAR_VERSION_DEL_PROGRAMA; }

std::string Informes::macOS() {
    struct utsname sistema {};
    if (::uname(&sistema) != 0) return "0.0.0";
    // The first three numbers of the release ("6.1.0-18-amd64" gives 6.1.0); missing ones are 0.
    std::string numeros[3] = {"0", "0", "0"};
    const char* c = sistema.release;
    for (int i = 0; i < 3; ++i) {
        std::string cifras;
        while (*c >= '0' && *c <= '9') cifras += *c++;
        if (cifras.empty()) break;
        numeros[i] = std::to_string(std::stoull(cifras.substr(0, 9)));
        if (*c != '.') break;
        ++c;
    }
    return numeros[0] + "." + numeros[1] + "." + numeros[2];
}

void Informes::armar() {
    const std::string encabezado = "zunar " + version() + " · linux " + macOS() + " · senal ";
    gLargoDelEncabezado = copiar(encabezado, gEncabezado, sizeof gEncabezado) ? encabezado.size() : 0;
    copiar(rutaDelUltimoFallo().string(), gRuta, sizeof gRuta);
    // The first backtrace loads the unwinder; done here so that no handler loads anything.
    void* marcos[kMarcos];
    ::backtrace(marcos, kMarcos);
    for (const int senal : kSenales) {
        struct sigaction accion {};
        accion.sa_handler = alRecibirSenal;
        sigemptyset(&accion.sa_mask);
        ::sigaction(senal, &accion, nullptr);
    }
    std::set_terminate(alTerminar);
}

}  // namespace zunar
