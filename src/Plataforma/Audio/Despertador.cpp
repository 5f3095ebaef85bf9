#include "Plataforma/Audio/Despertador.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace zunar {

Despertador::Despertador() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

Despertador::~Despertador() {
    if (fd_ >= 0) close(fd_);
}

void Despertador::avisar() const noexcept {
    if (fd_ < 0) return;
    const std::uint64_t uno = 1;
    // Full only after 2^64 − 2 unread wake-ups; a wake-up already pending is enough anyway.
    [[maybe_unused]] const auto escritos = write(fd_, &uno, sizeof uno);
}

void Despertador::vaciar() const noexcept {
    if (fd_ < 0) return;
    std::uint64_t cuenta = 0;
    [[maybe_unused]] const auto leidos = read(fd_, &cuenta, sizeof cuenta);
}

}  // namespace zunar
