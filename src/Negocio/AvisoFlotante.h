#pragma once
#include <QObject>

#include <functional>
#include <optional>
#include <string>

#include "Negocio/Aviso.h"

namespace zunar {

// The one floating notice. Showing a notice replaces the one on screen (there is no queue); the
// panel that draws it listens to `mostrado`. Nothing is shown while the program runs without audio.
// Main thread only.
class AvisoFlotante : public QObject {
    Q_OBJECT
public:
    struct Contenido {
        Aviso::Cual cual;
        std::string titulo;
        std::string detalle;
        std::function<void()> deshacer;  // run by the notice's button; none: the button only closes it
        std::optional<std::string> insignia;
    };
    struct Mostrado {
        Contenido contenido;
        double segundos = 0;
    };

    // What puts a notice on screen; installed by the screens, none until then.
    class Presentador {
    public:
        virtual ~Presentador() = default;
        // Closes the notice on screen, if any, and shows this one for that long.
        virtual void presentar(const Contenido& contenido, double segundos) = 0;
    };

    static AvisoFlotante& compartido();

    // The presenter stays the caller's; none uninstalls it.
    void instalar(Presentador* presentador) { presentador_ = presentador; }

    void mostrar(Contenido contenido, double segundos);
    // The notice on screen (or the last one shown), for the panel and for tests.
    const std::optional<Mostrado>& ultimo() const { return ultimo_; }
    // Presses the button of the notice on screen; false when it has none.
    bool deshacer();
    // Forgets the last notice (tests).
    void olvidar() { ultimo_.reset(); }

signals:
    void mostrado();

private:
    AvisoFlotante() = default;
    std::optional<Mostrado> ultimo_;
    Presentador* presentador_ = nullptr;
};

}  // namespace zunar
