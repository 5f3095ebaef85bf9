#include "apoyo/AislamientoPorPrueba.h"

#include "Plataforma/Audio/SistemaDeAudio.h"
#include "Plataforma/Energia.h"
#include "Plataforma/FuenteDeTeclas.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Unicos.h"

#include <QCoreApplication>
#include <QEvent>
#ifdef ZUNAR_PRUEBAS_GRAFICAS
#include <QApplication>
#include <QPointer>
#include <QWidget>
#endif

#include <sys/statfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <memory>
#include <utility>
#include <vector>

namespace zunar::pruebas {

namespace {

void entregarPendientes() {
    // A deferred delete can post more work and more deletes: a few rounds settle it.
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void borrarVentanasQueQuedan() {
#ifdef ZUNAR_PRUEBAS_GRAFICAS
    // Windows of the shared menus and panels are held through QPointer by their owners: they are
    // built again when next asked for.
    std::vector<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets()) ventanas.emplace_back(w);
    for (const QPointer<QWidget>& w : ventanas)
        if (w) delete w.data();
#endif
}

// Where a test program's folders go: ZUNAR_CARPETA_DE_PRUEBAS when set, else /dev/shm when it is a
// memory file system with room, else /tmp. On a disk every fsync of a saved file (up to 0.15 s on a
// loaded machine) and every folder removed waits for the disk, and the tests save and remove a great
// deal; in memory that costs nothing and the files behave the same.
std::string carpetaBase() {
    if (const char* elegida = std::getenv("ZUNAR_CARPETA_DE_PRUEBAS"); elegida != nullptr && *elegida != '\0')
        return elegida;
    constexpr long kTmpfs = 0x01021994;  // TMPFS_MAGIC
    constexpr unsigned long long kEspacioMinimo = 1ULL << 30;
    struct statfs sf {};
    if (::statfs("/dev/shm", &sf) == 0 && sf.f_type == kTmpfs &&
        static_cast<unsigned long long>(sf.f_bavail) * static_cast<unsigned long long>(sf.f_bsize) >= kEspacioMinimo &&
        ::access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return "/tmp";
}

// Marks, when this process ends through exit() (main's return included), that it ended by itself:
// its folder was then removed or left behind by the program itself. A try that CTest kills at its
// timeout, or one that crashes, leaves no mark, and the check only removes its folder: it could
// not clean up after itself, and CTest already counts that try as failed.
std::string marcaDeFin;  // NOLINT(cert-err58-cpp): set once, before any thread
pid_t procesoQueMarca = 0;

void escribirMarcaDeFin() {
    // A fork of this process (a death test, a child) ends through exit() too: only the maker marks.
    if (::getpid() == procesoQueMarca && !marcaDeFin.empty()) std::ofstream(marcaDeFin) << "fin\n";
}

void marcarFinAlSalir(std::string marca) {
    const bool primera = marcaDeFin.empty();
    marcaDeFin = std::move(marca);
    procesoQueMarca = ::getpid();
    if (primera) std::atexit(escribirMarcaDeFin);
}

}  // namespace

std::string AislamientoPorPrueba::carpetasNuevas() {
    // Inside the folders of the process or test that started this one, when there are some: a test's
    // folder takes with it whatever its children leave, even those killed half-way.
    const char* dentro = std::getenv("ZUNAR_RAIZ_DE_PRUEBA");
    const bool anidada = dentro != nullptr && std::filesystem::is_directory(dentro);
    std::string plantilla = anidada ? std::string(dentro) + "/p-XXXXXX" : carpetaBase() + "/" + kPrefijo + "XXXXXX";
    const char* raiz = mkdtemp(plantilla.data());
    if (raiz == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    // The test run's check (tests/CMakeLists.txt) finds the folders that were not removed: a note
    // named after each, holding its path, and a mark beside it once this process ends by itself.
    const char* registro = std::getenv("ZUNAR_REGISTRO_DE_CARPETAS");
    if (!anidada && registro != nullptr && std::filesystem::is_directory(registro)) {
        const std::filesystem::path nota =
            std::filesystem::path(registro) / std::filesystem::path(plantilla).filename();
        std::ofstream(nota) << plantilla;
        marcarFinAlSalir(nota.string() + ".fin");
    }
    usarCarpetas(plantilla);
    return plantilla;
}

void AislamientoPorPrueba::usarCarpetas(const std::string& base) {
    const std::pair<const char*, const char*> carpetas[] = {
        {"HOME", "/casa"},
        {"XDG_CONFIG_HOME", "/casa/.config"},
        {"XDG_DATA_HOME", "/casa/.local/share"},
        {"XDG_STATE_HOME", "/casa/.local/state"},
        {"XDG_CACHE_HOME", "/casa/.cache"},
        {"XDG_RUNTIME_DIR", "/tiempo"},
        {"XDG_MUSIC_DIR", "/casa/Musica"},
        {"XDG_DATA_DIRS", "/sistema/share"},
        {"XDG_CONFIG_DIRS", "/sistema/xdg"},
    };
    for (const auto& [variable, ruta] : carpetas) {
        std::filesystem::create_directories(base + ruta);
        setenv(variable, (base + ruta).c_str(), 1);
    }
    std::filesystem::permissions(base + "/tiempo", std::filesystem::perms::owner_all);
    setenv("ZUNAR_RAIZ_DE_PRUEBA", base.c_str(), 1);
}

void AislamientoPorPrueba::OnTestStart(const ::testing::TestInfo&) {
    if (const char* raiz = std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) delProceso_ = raiz;
    deLaPrueba_ = carpetasNuevas();
    Preferencias::reabrirSuites();
}

void AislamientoPorPrueba::OnTestEnd(const ::testing::TestInfo&) {
    entregarPendientes();
    borrarVentanasQueQuedan();
    entregarPendientes();
    Reloj::usar(nullptr);
    Energia::usar(nullptr);
    FuenteDeTeclas::usar(nullptr);
    // The store, appearance, permissions, updater and notice are built again by the next test that
    // uses them, on its own folders.
    Unicos::olvidarTodos();
    // Kept until the process ends, as in a process of its own: a worker of the test that has not
    // finished yet may still be reading it.
    static std::vector<std::shared_ptr<SistemaDeAudio>> retirados;
    retirados.push_back(SistemaDeAudio::instalar(nullptr));
    // Back on the process's folders: whatever is saved late lands where the process's end removes it.
    if (!delProceso_.empty()) {
        usarCarpetas(delProceso_);
        Preferencias::reabrirSuites();
    }
    std::error_code ignorado;
    std::filesystem::remove_all(deLaPrueba_, ignorado);
    deLaPrueba_.clear();
}

}  // namespace zunar::pruebas
