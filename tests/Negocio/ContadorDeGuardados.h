#pragma once
// Counts how many times a file is replaced. Every save of the store renames a finished temporary
// onto the preferences file; the kernel queues one event per rename before rename() returns, so
// reading the queue afterwards counts the saves exactly, with no waiting. The kernel folds an event
// into an identical one still unread at the tail of the queue, so the creation of each temporary
// is watched too: it stands between two renames and keeps them apart.
#include "Negocio/Almacen/AlmacenDePrueba.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace zunar::pruebas {

class ContadorDeGuardados {
public:
    explicit ContadorDeGuardados(const std::filesystem::path& archivo) : nombre_(archivo.filename().string()) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0 && ::inotify_add_watch(fd_, archivo.parent_path().c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~ContadorDeGuardados() {
        if (fd_ >= 0) ::close(fd_);
    }
    ContadorDeGuardados(const ContadorDeGuardados&) = delete;
    ContadorDeGuardados& operator=(const ContadorDeGuardados&) = delete;

    bool vigilando() const { return fd_ >= 0; }

    // Saves since the previous call (or since construction).
    std::size_t cuantos() {
        std::size_t cuenta = 0;
        alignas(inotify_event) char bufer[8192];
        for (;;) {
            const ssize_t n = ::read(fd_, bufer, sizeof bufer);
            if (n <= 0) break;  // EAGAIN: the queue is empty
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(bufer + i);
                if ((e->mask & IN_MOVED_TO) != 0 && e->len > 0 && nombre_ == e->name) ++cuenta;
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return cuenta;
    }

private:
    std::string nombre_;
    int fd_ = -1;
};

// A store whose saves and change notices are counted from the moment it is opened.
class EntornoConCuentas : public EntornoDeAlmacen {
protected:
    Almacen& abrirYContar() {
        almacen = abrir();
        contador = std::make_unique<ContadorDeGuardados>(baul->archivo());
        EXPECT_TRUE(contador->vigilando()) << "no se pueden contar los guardados";
        QObject::connect(almacen.get(), &Almacen::cambio, [this](Almacen::Propiedad p) { ++avisos[p]; });
        return *almacen;
    }
    // Saves since the previous call.
    std::size_t guardados() { return contador->cuantos(); }
    // Starts both counts again.
    void ponerACero() {
        guardados();
        avisos.clear();
    }
    int avisosDe(Almacen::Propiedad p) const {
        const auto it = avisos.find(p);
        return it == avisos.end() ? 0 : it->second;
    }

    std::unique_ptr<Almacen> almacen;
    std::unique_ptr<ContadorDeGuardados> contador;
    std::map<Almacen::Propiedad, int> avisos;
};

}  // namespace zunar::pruebas
