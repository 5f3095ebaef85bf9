#pragma once
#include "SistemaDeDiseno/RecorridoDeValor.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace zunar {

// The vertical level fader of the volume tab: a scale, a track with its fill and thumb, and an
// optional meter beside it. Plain (0…100 %) or centred (a −12…+12 dB offset drawn from the middle).
// It stores nothing: every press and drag reports 1 − y/h unclamped, and the owner decides.
class Fader : public QWidget {
public:
    struct Campos {
        double nivel = 0;
        bool silenciada = false;
        std::optional<double> medidor;
        QString nombre;
        bool centrado = false;
        friend bool operator==(const Campos&, const Campos&) = default;
    };

    explicit Fader(QWidget* padre = nullptr);

    // Paints again only on a change; a change of the meter alone, only the rows its bar moved through.
    void fijar(const Campos& campos);
    void fijarMedidor(std::optional<double> medidor);
    const Campos& campos() const { return campos_; }
    std::function<void(bool)> encima = [](bool) {};
    std::function<void(double)> poner = [](double) {};

    bool encimaAhora() const { return encimaAhora_; }
    // The scale's three labels, top to bottom.
    static std::vector<QString> escala(bool centrado);
    // The accessibility value: the level × 100 to the nearest whole and " %".
    QString valorAccesible() const;

    static constexpr double kAnchoDelCarril = 6, kAnchoDelMedidor = 4, kHuecoDelMedidor = 10;
    static constexpr double kAnchoDelPulgar = 18, kAltoDelPulgar = 7;
    // The track's horizontal centre within the fader's width (the meter, when drawn, sits beside it).
    double centroDelCarril() const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    void informar(double y);
    // How far right of its inset the widest label of the scale inks (kept per look of the scale).
    double anchoDeLaEscala() const;

    Campos campos_;
    bool encimaAhora_ = false;
    bool fijado_ = false;
    RecorridoDeValor::Arrastre arrastre_;
    Transicion silencio_;
    mutable std::optional<std::pair<bool, double>> anchoDeLaEscala_;
};

}  // namespace zunar
