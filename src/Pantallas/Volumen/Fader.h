#pragma once
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/RecorridoDeValor.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QImage>
#include <QRegion>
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

    // Paints again only on a change; a change of the meter alone, only the rows its bar moved through
    // (handed to the open PuestaDeMedidores, if any, in place of Qt's repaint).
    void fijar(const Campos& campos);
    void fijarMedidor(std::optional<double> medidor);

    // For PuestaDeMedidores. Whether the meter's `filas` can go straight into the window's picture:
    // all in view, at a pixel ratio of 1, nothing of Qt's paint pending; takes what lies under the
    // meter when it has none for its place. `soloDirectos`: Qt has not painted it since its last put.
    bool puedePonerMedidor(const QRect& filas);
    bool soloDirectos() const { return soloDirectos_; }
    // The meter's `filas` over what lies under them, into `pintor` (the window's picture).
    void componerMedidor(QPainter& pintor, const QRect& filas) const;
    void medidorPuesto() { soloDirectos_ = true; }
    // Qt's repaint of the meter's `filas`.
    void repintarMedidor(const QRect& filas);
    const Campos& campos() const { return campos_; }
    std::function<void(bool)> encima = [](bool) {};
    std::function<void(double)> poner = [](double) {};

    bool encimaAhora() const { return encimaAhora_; }
    // The scale's three labels, top to bottom.
    static std::vector<QString> escala(bool centrado);
    // The accessibility value: the level × 100 to the nearest whole and " %".
    QString valorAccesible() const;

    // A key's step: an arrow moves 5 % of the track, a page key 10 %, Home and End to either end.
    static constexpr double kPasoDeTecla = 0.05;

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
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void informar(double y);
    // The meter's left edge, and the column it and its margins take (empty without a meter).
    double xDelMedidor() const;
    QRect columnaDelMedidor() const;
    // The meter at `sucio`, its track and its bar.
    void pintarMedidor(QPainter& pintor, const QRectF& sucio) const;
    QColor relleno() const;
    // How far right of its inset the widest label of the scale inks (kept per look of the scale).
    double anchoDeLaEscala() const;

    Campos campos_;
    bool encimaAhora_ = false;
    bool fijado_ = false;
    RecorridoDeValor::Arrastre arrastre_;
    Transicion silencio_;
    mutable std::optional<std::pair<bool, double>> anchoDeLaEscala_;

    // What the window paints under the meter's column, for ticks put straight into the window's
    // picture; taken again when the fader moves or Qt paints the column for anything but the meter.
    struct LugarDelMedidor {
        QPoint enLaVentana;
        QRect columna;
        AspectoDeVentana::Aspecto aspecto = AspectoDeVentana::Aspecto::claro;
        bool operator==(const LugarDelMedidor&) const = default;
    };
    QImage atras_;
    LugarDelMedidor lugarDeAtras_;
    QRegion pedida_;             // meter rows handed to Qt's repaint, not painted yet
    bool soloDirectos_ = false;  // nothing but direct puts drew it since its last one
};

}  // namespace zunar
