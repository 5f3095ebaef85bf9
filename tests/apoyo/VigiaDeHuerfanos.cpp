/*
 * Forks twice to leave a detached shell reading one end of a socket pair while the caller keeps
 * the other, whose closing, deliberate or by death, wakes it.
 */
#include "apoyo/VigiaDeHuerfanos.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zunar::pruebas {

namespace {

// `-z` splits environ at its NULs and `-xF` wants a whole literal entry, so "A=1" does not match
// "A=12".
constexpr const char* kGuionDelVigia =
    "IFS= read -r linea\n"
    "[ \"$linea\" = fin ] && exit 0\n"
    "for f in $(grep -lzxF -- \"$1\" /proc/[0-9]*/environ 2>/dev/null); do\n"
    "  p=${f#/proc/}; kill -KILL \"${p%/environ}\" 2>/dev/null\n"
    "done\n"
    "[ -n \"$2\" ] && rm -rf -- \"$2\"\n"
    "exit 0\n";

}  // namespace

int arrancarVigiaDeHuerfanos(const std::string& marca, const std::filesystem::path& carpeta) {
    int par[2];
    // Close-on-exec drops the shell's copy of par[0]; holding it, the shell would never see end of
    // file.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0) return -1;
    const int nulo = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const std::string ruta = carpeta.string();
    const pid_t intermedio = ::fork();
    if (intermedio == 0) {
        ::setsid();
        // Exiting at once orphans the shell and lets the waitpid below return promptly.
        if (::fork() != 0) ::_exit(0);
        ::dup2(par[1], 0);
        if (nulo >= 0) {
            ::dup2(nulo, 1);
            ::dup2(nulo, 2);
        }
        ::execl("/bin/sh", "sh", "-c", kGuionDelVigia, "zunar-vigia", marca.c_str(), ruta.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(par[1]);
    if (nulo >= 0) ::close(nulo);
    if (intermedio < 0) {
        ::close(par[0]);
        return -1;
    }
    ::waitpid(intermedio, nullptr, 0);
    return par[0];
}

void despedirAlVigia(int& vigia) {
    if (vigia < 0) return;
    ::send(vigia, "fin\n", 4, MSG_NOSIGNAL);
    ::close(vigia);
    // Makes a second call a no-op.
    vigia = -1;
}

}  // namespace zunar::pruebas
