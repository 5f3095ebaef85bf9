// Test main: gives every test process, and every test in it, its own HOME and XDG folders so no test
// touches the user's files or another test's, runs Qt offscreen, and hosts the real-time watcher's hooks.
#include "apoyo/AislamientoPorPrueba.h"
#include "apoyo/Sanitizadores.h"
#include "apoyo/VigiaDeTiempoReal.h"

#include "Plataforma/Traductor.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#ifdef ZUNAR_PRUEBAS_GRAFICAS
#include <QApplication>
#endif

#include <dlfcn.h>
#include <pthread.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace {

thread_local int vigilando = 0;
thread_local std::size_t reservasContadas = 0;
thread_local std::size_t candadosContados = 0;
thread_local std::size_t liberacionesContadas = 0;

void prepararEntorno() {
    zunar::pruebas::AislamientoPorPrueba::carpetasNuevas();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("ZUNAR_RASTRO");
    unsetenv("ZUNAR_MUNDO");
    unsetenv("ZUNAR_NIVEL");
    // The user's bus is never touched; a private one (dbus-run-session) is kept when asked for.
    if (!std::getenv("ZUNAR_BUS_DE_PRUEBA")) unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // The programs tests start run on the simulated system unless a test asks for PipeWire.
    setenv("ZUNAR_AUDIO", "simulado", 1);
    unsetenv("PIPEWIRE_REMOTE");
    // The programs tests start speak Spanish, the texts the tests look for, whatever the machine's
    // language; a test of the interface language sets its own.
    setenv("LANGUAGE", "es", 1);
}

}  // namespace

namespace zunar::pruebas {
VigiaDeTiempoReal::VigiaDeTiempoReal() {
    reservasContadas = 0;
    candadosContados = 0;
    liberacionesContadas = 0;
    ++vigilando;
}
VigiaDeTiempoReal::~VigiaDeTiempoReal() { --vigilando; }
std::size_t VigiaDeTiempoReal::reservas() const { return reservasContadas; }
std::size_t VigiaDeTiempoReal::candados() const { return candadosContados; }
std::size_t VigiaDeTiempoReal::liberaciones() const { return liberacionesContadas; }
}  // namespace zunar::pruebas

// Allocation hooks: every global operator new passes through here.
// NOLINTBEGIN(cppcoreguidelines-no-malloc): the hooks replace operator new, so they sit on malloc.
void* operator new(std::size_t n) {
    if (vigilando) ++reservasContadas;
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (vigilando) ++reservasContadas;
    return std::malloc(n == 0 ? 1 : n);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (vigilando) ++reservasContadas;
    void* p = nullptr;
    std::size_t al = static_cast<std::size_t>(a);
    if (posix_memalign(&p, al < sizeof(void*) ? sizeof(void*) : al, n == 0 ? 1 : n) != 0) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t n, std::align_val_t a) { return ::operator new(n, a); }
namespace {
void liberar(void* p) noexcept {
    if (vigilando && p != nullptr) ++liberacionesContadas;
    std::free(p);
}
}  // namespace
void operator delete(void* p) noexcept { liberar(p); }
void operator delete[](void* p) noexcept { liberar(p); }
void operator delete(void* p, std::size_t) noexcept { liberar(p); }
void operator delete[](void* p, std::size_t) noexcept { liberar(p); }
void operator delete(void* p, std::align_val_t) noexcept { liberar(p); }
void operator delete[](void* p, std::align_val_t) noexcept { liberar(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { liberar(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { liberar(p); }

// The C allocator as well: libraries such as FFTW allocate through malloc, not operator new.
// glibc's own entry points do the work; sanitizer builds keep their own allocator instead.
#if !defined(ZUNAR_CON_ASAN) && !defined(ZUNAR_CON_TSAN) && defined(__GLIBC__)
extern "C" {
void* __libc_malloc(std::size_t);                 // NOLINT(bugprone-reserved-identifier): glibc's own name
void* __libc_calloc(std::size_t, std::size_t);    // NOLINT(bugprone-reserved-identifier): glibc's own name
void* __libc_realloc(void*, std::size_t);         // NOLINT(bugprone-reserved-identifier): glibc's own name
void* __libc_memalign(std::size_t, std::size_t);  // NOLINT(bugprone-reserved-identifier): glibc's own name
void __libc_free(void*);                          // NOLINT(bugprone-reserved-identifier): glibc's own name

void* malloc(std::size_t n) {
    if (vigilando) ++reservasContadas;
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t t) {
    if (vigilando) ++reservasContadas;
    return __libc_calloc(n, t);
}
void* realloc(void* p, std::size_t n) {
    if (vigilando) ++reservasContadas;
    return __libc_realloc(p, n);
}
int posix_memalign(void** p, std::size_t al, std::size_t n) {
    if (vigilando) ++reservasContadas;
    if (al % sizeof(void*) != 0 || (al & (al - 1)) != 0) return EINVAL;
    void* q = __libc_memalign(al, n);
    if (q == nullptr) return ENOMEM;
    *p = q;
    return 0;
}
void* aligned_alloc(std::size_t al, std::size_t n) {
    if (vigilando) ++reservasContadas;
    return __libc_memalign(al, n);
}
void* memalign(std::size_t al, std::size_t n) {
    if (vigilando) ++reservasContadas;
    return __libc_memalign(al, n);
}
void free(void* p) {
    if (vigilando && p != nullptr) ++reservasContadas;
    __libc_free(p);
}
}
#endif
// NOLINTEND(cppcoreguidelines-no-malloc)

// Lock hook: std::mutex and friends end in pthread_mutex_lock.
extern "C" int pthread_mutex_lock(pthread_mutex_t* m) {
    using Original = int (*)(pthread_mutex_t*);
    static Original original = reinterpret_cast<Original>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
    if (vigilando) ++candadosContados;
    return original(m);
}

int main(int argc, char** argv) {
    prepararEntorno();
#ifdef ZUNAR_PRUEBAS_GRAFICAS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    // Spanish as the program speaks it: the plural texts take their forms ("1 conectada",
    // "2 conectadas") from the Spanish catalogue beside the test program.
    zunar::Traductor espanol;
    if (espanol.cargar(QStringLiteral("es"))) QCoreApplication::installTranslator(&espanol);
    ::testing::InitGoogleTest(&argc, argv);
    // A test program may run a whole suite in one process (tests/CMakeLists.txt).
    ::testing::UnitTest::GetInstance()->listeners().Append(new zunar::pruebas::AislamientoPorPrueba());
    const std::string raiz = std::getenv("ZUNAR_RAIZ_DE_PRUEBA");
    const int resultado = RUN_ALL_TESTS();
    std::error_code ignorado;
    std::filesystem::remove_all(raiz, ignorado);
    return resultado;
}
