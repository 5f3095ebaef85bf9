#pragma once
#include <memory>

#include "Plataforma/LineaDeOrdenes.h"

namespace zunar {

class Delegado;

// The application: gives the developer modes their chance to take over ("--sonda" and "--retratos"
// end the process, "--foto" schedules a snapshot and lets the start go on), then creates the
// delegate, which runs the start-up once the event loop is about to start. Needs the QApplication.
class ZunarApp {
public:
    ZunarApp();
    ~ZunarApp();

    // The program's switches and usage, checked before the QApplication is made.
    static const LineaDeOrdenes& linea();

    // SIGTERM, SIGINT and SIGHUP end the process cleanly (status 0) from this call on, taking the
    // single-instance socket with them; the start-up adds its last saves later. First thing in main.
    static void atenderSenales();

    Delegado& delegado() { return *delegado_; }
    // Runs the start-up and then the event loop; the process's exit status.
    int ejecutar();

private:
    std::unique_ptr<Delegado> delegado_;
};

}  // namespace zunar
