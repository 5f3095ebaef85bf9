/*
 * Turns termination signals into an ordinary quit by way of a process-wide pipe: instalar creates
 * it and hooks the signals, and atender later listens at its reading end, doing nothing if there
 * is no pipe.
 */
#include "Plataforma/FinPorSenal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace zunar {

namespace {

constinit int tuberiaDelFin[2] = {-1, -1};

void escribirLaSenal(int senal) {
    // The interrupted code may be about to read errno, so it is put back at the end.
    const int guardado = errno;
    const auto byte = static_cast<unsigned char>(senal);
    const ssize_t escrito = ::write(tuberiaDelFin[1], &byte, 1);
    (void)escrito;
    errno = guardado;
}

}  // namespace

void FinPorSenal::instalar() {
    static std::once_flag una;
    std::call_once(una, [] {
        // The pipe comes before the handlers; if it fails, the signals keep their previous action.
        if (::pipe2(tuberiaDelFin, O_CLOEXEC | O_NONBLOCK) != 0) return;
        struct sigaction accion {};
        accion.sa_handler = escribirLaSenal;
        sigemptyset(&accion.sa_mask);
        accion.sa_flags = SA_RESTART;
        for (int senal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(senal, &accion, nullptr);
    });
}

void FinPorSenal::atender() {
    auto* app = QCoreApplication::instance();
    if (app == nullptr || tuberiaDelFin[0] < 0) return;
    auto* vigia = new QSocketNotifier(tuberiaDelFin[0], QSocketNotifier::Read, app);
    QObject::connect(vigia, &QSocketNotifier::activated, app, [] {
        unsigned char byte = 0;
        // Drains the non-blocking pipe, so signals that piled up lead to one quit.
        while (::read(tuberiaDelFin[0], &byte, 1) == 1) {}
        QCoreApplication::quit();
    });
}

}  // namespace zunar
