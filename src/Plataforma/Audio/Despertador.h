#pragma once

namespace zunar {

// A wake-up another thread can be sent from real-time code: avisar writes to an eventfd (no
// allocation, no lock, never blocks), and the waiting side watches the descriptor in its own event
// loop and empties it with vaciar.
class Despertador final {
public:
    Despertador();
    ~Despertador();
    Despertador(const Despertador&) = delete;
    Despertador& operator=(const Despertador&) = delete;

    // The descriptor to watch for reading; -1 when the system gave none.
    int descriptor() const { return fd_; }
    void avisar() const noexcept;
    void vaciar() const noexcept;

private:
    int fd_;
};

}  // namespace zunar
