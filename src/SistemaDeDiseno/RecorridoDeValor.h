#pragma once
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>

#include <optional>

namespace zunar {

// A value from 0 to 1 laid along a control's track, as the sliders, faders, knobs and caps share
// it: the value a point shows, where a value sits, the drag that moves it and the steps a key or
// a wheel notch make.
struct RecorridoDeValor {
    double largo = 1;          // pt; a track shorter than 1 pt counts as 1 where the pointer is read
    bool haciaArriba = false;  // vertical tracks grow upwards: the value is 1 at position 0

    // The value at `posicion` along the track, not clamped (the control decides).
    double valorEn(double posicion) const;
    // Where a value from 0 to 1 sits along the track.
    double posicionDe(double fraccion) const;
    // A relative drag: from `inicio`, the pointer moved `traslado` pt across the track, each pt a
    // 1/largo of the range (a vertical drag turns the value up when it goes up).
    double desde(double inicio, double traslado) const;

    // The change an arrow, page, Home or End key asks for, in values (`paso` an arrow, two a page,
    // the whole range Home and End); nothing for other keys.
    static std::optional<double> cambioDeTecla(int tecla, double paso);
    // The change a wheel turn asks for: `paso` a notch, up or right turning it up (a smooth wheel
    // adds up to a notch); nothing when it did not turn.
    static std::optional<double> cambioDeRueda(QPoint giro, double paso);

    // The left-button drag: a press starts it, the moves with the button held follow it once the
    // pointer has gone `umbral` pt from the press, the release ends it.
    class Arrastre {
    public:
        explicit Arrastre(double umbral = 0) : umbral_(umbral) {}
        // True for a left press, which starts the drag.
        bool presionar(const QMouseEvent& e);
        // The pointer's offset from the press while a drag goes on, the button held and the
        // threshold passed; nothing otherwise.
        std::optional<QPointF> mover(const QMouseEvent& e);
        // True for the left release of a drag, which ends it.
        bool soltar(const QMouseEvent& e);
        bool enCurso() const { return presion_.has_value(); }
        // The threshold was passed since the press.
        bool empezado() const { return empezado_; }

    private:
        double umbral_;
        std::optional<QPointF> presion_;
        bool empezado_ = false;
    };
};

}  // namespace zunar
