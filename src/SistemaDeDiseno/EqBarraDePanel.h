#pragma once
#include "Plataforma/Reloj.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zunar {

class ArrastrarLaVentana;
class Plano;

// The title bar of the small floating panels: the title as a caption over a window-drag area, an
// optional status dot that may pulse, the caller's content, and at the trailing end a close
// button drawn as the desktop's close (×). 22 pt high.
class EqBarraDePanel : public QWidget {
public:
    EqBarraDePanel(QString titulo, std::function<void()> cerrar, std::optional<Color> punto, bool late,
                   QWidget* derecha = nullptr, QWidget* padre = nullptr);
    ~EqBarraDePanel() override;

    static constexpr int alto = 22;

    // Whether the pulse is in its bright phase at a wall time: the whole part of (seconds since
    // 2001-01-01 × 1.6) is even, so the phase changes every 0.625 s.
    static bool encendido(std::chrono::system_clock::time_point ahora);
    bool encendido() const { return encendido(ahora_); }
    // The dot's opacity now (1 when it does not pulse).
    double opacidadDelPunto() const;
    bool encima() const { return encima_; }
    QWidget* cerrar() const;
    ArrastrarLaVentana* arrastre() const { return arrastre_; }
    QWidget* punto() const { return punto_; }
    // How many frames of the dot's fade went straight to the window (tests).
    int puestasDelPunto() const;
    // The bar lies on this solid colour: the status dot paints it under itself, so that a frame of
    // its pulse repaints nothing behind it.
    void sobreColorSolido(Color fondo);

protected:
    bool event(QEvent* evento) override;

private:
    void tic();

    bool late_;
    bool encima_ = false;
    std::chrono::system_clock::time_point ahora_;
    Reloj::Id reloj_ = 0;
    Plano* cerrar_ = nullptr;
    ArrastrarLaVentana* arrastre_ = nullptr;
    QWidget* punto_ = nullptr;
    // Repaints the dot alone: the bar's title and trailing text stay as painted while it pulses.
    std::unique_ptr<Transicion> nivelDelPunto_;
};

}  // namespace zunar
