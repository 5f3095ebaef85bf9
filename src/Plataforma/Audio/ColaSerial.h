#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace zunar {

// A named worker thread that runs posted closures one at a time, in the order posted.
// Delayed posts run once their time has come, in due order (ties keep posting order).
class ColaSerial {
public:
    using Tarea = std::function<void()>;

    explicit ColaSerial(std::string nombre);
    ~ColaSerial();  // stops: the closure in progress finishes, pending ones are dropped
    ColaSerial(const ColaSerial&) = delete;
    ColaSerial& operator=(const ColaSerial&) = delete;

    void encolar(Tarea tarea);
    void encolarTras(std::chrono::steady_clock::duration espera, Tarea tarea);
    void encolarTras(double segundos, Tarea tarea);
    // Runs the closure on the queue after what is already due and waits for it; runs it in place
    // when already on the queue.
    void sincronico(const Tarea& tarea);
    // Runs what is already due, then ends the worker. Later posts are ignored.
    void detener();

    bool enEstaCola() const;
    const std::string& nombre() const { return nombre_; }

private:
    void trabajar();

    const std::string nombre_;
    mutable std::mutex candado_;
    std::condition_variable aviso_;
    // Keyed by (due time, sequence number) so equal times keep posting order.
    std::map<std::pair<std::chrono::steady_clock::time_point, unsigned long long>, Tarea> pendientes_;
    unsigned long long secuencia_ = 0;
    bool deteniendo_ = false;
    std::thread hilo_;
};

}  // namespace zunar
