#pragma once
// For teardown tests: run this test program again on a disabled child suite that dies half-way,
// and find the processes it may have left behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "apoyo/AislamientoPorPrueba.h"
#include "apoyo/Esperas.h"

extern char** environ;

namespace zunar::pruebas {

// Called in a child of this test program right after the fork: the child gets SIGTERM when its
// parent goes, so a test run that is killed leaves no child behind (a child re-running a test can
// loop for ever). A parent already gone before the call leaves the child with another parent: it
// ends at once. Only system calls, as between fork and exec. The signal follows the forking thread,
// so fork from a thread that lives as long as the child.
inline void seguirAlPadre(pid_t padre) {
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != padre) ::_exit(127);
}

// Runs the tests `filtro` names (disabled ones included) in a child of this program, with
// `variables` added to the environment and its report in `registro` (its failure is the expected
// one, not the caller's). Its wait status, or nothing when it did not end within two minutes
// (it is killed then).
inline std::optional<int> correrHijoQueTermina(const std::string& filtro, std::vector<std::string> variables,
                                               const std::filesystem::path& registro) {
    for (char** e = environ; *e != nullptr; ++e) variables.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string programa = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string conFiltro = "--gtest_filter=" + filtro;
    std::string deshabilitadas = "--gtest_also_run_disabled_tests";
    std::vector<char*> argv{programa.data(), conFiltro.data(), deshabilitadas.data(), nullptr};
    const int salida = ::open(registro.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t padre = ::getpid();
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        seguirAlPadre(padre);
        ::dup2(salida, 1);
        ::dup2(salida, 2);
        ::execve(programa.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(salida);
    if (hijo < 0) return std::nullopt;
    int estado = 0;
    if (esperarEventos([&] { return ::waitpid(hijo, &estado, WNOHANG) == hijo; }, std::chrono::seconds(120)))
        return estado;
    ::kill(hijo, SIGKILL);
    ::waitpid(hijo, &estado, 0);
    return std::nullopt;
}

// Removes the test folder a child named, only when the path is one: a test program's folder (in
// /tmp, /dev/shm or wherever ZUNAR_CARPETA_DE_PRUEBAS puts them) or one inside it. A garbled line
// from a child that died half-way removes nothing else.
inline void borrarCarpetaDelHijo(const std::filesystem::path& raiz) {
    const auto ruta = raiz.lexically_normal();
    if (!ruta.is_absolute()) return;
    bool dePrueba = false;
    for (const auto& parte : ruta) {
        if (parte == "..") return;
        dePrueba = dePrueba || parte.string().starts_with(AislamientoPorPrueba::kPrefijo);
    }
    if (!dePrueba) return;
    std::error_code ignorado;
    std::filesystem::remove_all(ruta, ignorado);
}

// Processes other than this one whose command line or environment holds `texto`. A zombie holds
// nothing.
inline std::vector<pid_t> procesosQueNombran(const std::string& texto) {
    std::vector<pid_t> r;
    std::error_code e;
    for (const auto& d : std::filesystem::directory_iterator("/proc", e)) {
        const std::string nombre = d.path().filename().string();
        if (nombre.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = std::atoi(nombre.c_str());
        if (pid == ::getpid()) continue;
        const std::string todo = leerArchivo(d.path() / "cmdline") + '\0' + leerArchivo(d.path() / "environ");
        if (todo.find(texto) != std::string::npos) r.push_back(pid);
    }
    return r;
}

}  // namespace zunar::pruebas
