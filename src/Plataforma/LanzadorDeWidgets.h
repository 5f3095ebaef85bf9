#pragma once
#include <QString>

#include <functional>

namespace zunar {

// Starts the widget program, ZunarWidgets, as its own process: the one installed beside this
// program (the same bin folder), else the build's (../ZunarWidgets/ beside it), else the one on
// PATH. Started on a fixed command line without a shell. Main thread.
class LanzadorDeWidgets {
public:
    // The program found, empty when there is none.
    static QString ruta();
    // Whether it could be started. Tests replace what starts it.
    static bool abrir();
    static std::function<bool(const QString&)>& arrancar();
};

}  // namespace zunar
