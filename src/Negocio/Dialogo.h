#pragma once

namespace zunar {

// The full-window dialogs the controller shows (at most one at a time).
struct Dialogo {
    enum class Cual {
        permisoDeAudio,  // the system-audio permission has not been decided
        permisoNegado,   // it was refused
        audioTrabado,    // the audio service is stuck; offers to restart it
        informes,        // consent to send crash reports
        presencia,       // consent to the daily usage count
    };
};

}  // namespace zunar
