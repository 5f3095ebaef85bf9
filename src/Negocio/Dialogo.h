#pragma once

namespace zunar {

// The full-window dialogs the controller shows (at most one at a time).
struct Dialogo {
    enum class Cual {
        permisoDeAudio,      // the system-audio permission has not been decided
        seCambiaSolo,        // the profile switches by itself: automatic changes on or off
        yaEsta,              // the start-up is complete
        permisoDeMicrofono,  // the microphone permission for a measurement
        permisoNegado,       // the system-audio permission was refused
        audioTrabado,        // the audio service is stuck; offers to restart it
        informes,            // consent to send crash reports
        presencia,           // consent to the daily usage count
    };
};

}  // namespace zunar
