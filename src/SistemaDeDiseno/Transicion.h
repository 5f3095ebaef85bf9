#pragma once
#include "Plataforma/Reloj.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

namespace zunar {

// One animated number of a widget (a hover fill, a pressed scale, a thumb's place): it moves
// from where it stands to a new target along a shared curve, in the clock's time, and repaints
// the widget while it moves.
class Transicion {
public:
    // `cuadrosPorSegundo`: how often the widget is painted while it moves (at most the beat's 60).
    Transicion(const Fichas::Animacion& curva, QWidget* widget, double inicial = 0, double cuadrosPorSegundo = 60);
    ~Transicion();
    Transicion(const Transicion&) = delete;
    Transicion& operator=(const Transicion&) = delete;

    // Moves towards `destino` from the value of this moment; the same target again changes nothing.
    void ir(double destino);
    // Jumps there, with no animation.
    void saltar(double valor);

    // How a frame of its own is painted, in place of the widget's update() (a widget that can paint
    // itself straight to the screen).
    void alPintar(std::function<void()> pintar) { pintar_ = std::move(pintar); }

    double valor() const;
    double destino() const { return hasta_; }
    bool enMarcha() const;

private:
    double segundosDesdeElInicio() const;
    void parar();

    Fichas::Animacion curva_;
    QPointer<QWidget> widget_;
    double desde_;
    double hasta_;
    std::chrono::steady_clock::time_point inicio_;
    double cuadrosPorSegundo_;
    Reloj::Id tic_ = 0;
    std::function<void()> pintar_;
};

}  // namespace zunar
