/*
 * Runs posted closures one at a time on one thread, taking them from a map sorted by due time and
 * then by sequence number. Posting adds an entry under candado_ and signals aviso_; trabajar picks
 * the earliest due entry and runs it with the lock released. Setting deteniendo_ refuses new posts
 * and makes the worker end once nothing due is left.
 */
#include "Plataforma/Audio/ColaSerial.h"

#include <pthread.h>

#include <future>

namespace zunar {

ColaSerial::ColaSerial(std::string nombre) : nombre_(std::move(nombre)) {
    hilo_ = std::thread([this] { trabajar(); });
    // Linux limits thread names to 15 characters; keep the meaningful tail.
    std::string corto = nombre_.size() > 15 ? nombre_.substr(nombre_.size() - 15) : nombre_;
    pthread_setname_np(hilo_.native_handle(), corto.c_str());
}

ColaSerial::~ColaSerial() {
    {
        // Emptying the map first makes detener find nothing to drain. A closure already running
        // was moved out of the map, so it is not affected.
        std::lock_guard<std::mutex> g(candado_);
        pendientes_.clear();
    }
    detener();
}

void ColaSerial::encolar(Tarea tarea) { encolarTras(std::chrono::steady_clock::duration::zero(), std::move(tarea)); }

void ColaSerial::encolarTras(double segundos, Tarea tarea) {
    encolarTras(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(segundos)),
        std::move(tarea));
}

void ColaSerial::encolarTras(std::chrono::steady_clock::duration espera, Tarea tarea) {
    {
        std::lock_guard<std::mutex> g(candado_);
        // Tested under the lock that detener sets it with, so a post is either queued before the
        // stop or dropped.
        if (deteniendo_) return;
        const auto cuando = std::chrono::steady_clock::now() + espera;
        pendientes_.emplace(std::make_pair(cuando, secuencia_++), std::move(tarea));
    }
    // Needed even when the map was not empty: the new entry may be due before the one the worker
    // is sleeping for.
    aviso_.notify_one();
}

void ColaSerial::sincronico(const Tarea& tarea) {
    // Waiting here from the worker itself would never end, as only the worker can run the closure.
    if (enEstaCola()) {
        tarea();
        return;
    }
    std::promise<void> hecho;
    auto futuro = hecho.get_future();
    bool aceptada = false;
    {
        std::lock_guard<std::mutex> g(candado_);
        if (!deteniendo_) {
            aceptada = true;
            // Capturing by reference works because the caller stays blocked in futuro.wait() until
            // the closure has run.
            pendientes_.emplace(std::make_pair(std::chrono::steady_clock::now(), secuencia_++), [&tarea, &hecho] {
                tarea();
                hecho.set_value();
            });
        }
    }
    if (!aceptada) return;
    aviso_.notify_one();
    futuro.wait();
}

void ColaSerial::detener() {
    {
        std::lock_guard<std::mutex> g(candado_);
        if (deteniendo_ && !hilo_.joinable()) return;
        deteniendo_ = true;
    }
    aviso_.notify_all();
    // A closure may stop its own queue; a thread cannot join itself, so it is detached then.
    if (hilo_.joinable() && hilo_.get_id() != std::this_thread::get_id())
        hilo_.join();
    else if (hilo_.joinable())
        hilo_.detach();
}

bool ColaSerial::enEstaCola() const { return std::this_thread::get_id() == hilo_.get_id(); }

void ColaSerial::trabajar() {
    std::unique_lock<std::mutex> g(candado_);
    for (;;) {
        if (pendientes_.empty()) {
            if (deteniendo_) return;
            aviso_.wait(g);
            continue;
        }
        auto primero = pendientes_.begin();
        const auto ahora = std::chrono::steady_clock::now();
        if (primero->first.first > ahora) {
            // Delayed work that is not due yet is dropped at stop.
            if (deteniendo_) {
                pendientes_.clear();
                return;
            }
            aviso_.wait_until(g, primero->first.first);
            continue;
        }
        Tarea tarea = std::move(primero->second);
        pendientes_.erase(primero);
        // Released so that the closure can post to this same queue.
        g.unlock();
        tarea();
        g.lock();
    }
}

}  // namespace zunar
