#pragma once

namespace zunar {

// SIGTERM, SIGINT and SIGHUP end a Qt program the way quitting does: the handler only writes the
// signal to a pipe, and the event loop, once it runs, reads it and quits with status 0, so the
// program's own quit path runs. A signal that comes before the loop runs waits in the pipe.
class FinPorSenal {
public:
    // Installs the handlers; first thing in main. Idempotent.
    static void instalar();
    // Watches the pipe on the application's loop; once the application exists.
    static void atender();
};

}  // namespace zunar
