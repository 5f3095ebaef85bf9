#pragma once
#include <QFont>
#include <QString>

#include <chrono>
#include <functional>

namespace zunar {

// What a screen's model builder may ask of the world besides its input: how wide a text is in
// the font it is drawn in, the time, and whether the screens are being rendered to pictures.
struct Entorno {
    std::function<double(const QString& texto, const QFont& fuente)> anchoDeTexto;
    std::chrono::system_clock::time_point ahora;
    bool enCurso = false;

    // Measured with the real fonts, the program's clock and the portrait flag.
    static Entorno actual();
};

}  // namespace zunar
