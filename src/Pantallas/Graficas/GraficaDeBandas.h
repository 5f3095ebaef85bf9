#pragma once
#include "SistemaDeDiseno/Color.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace zunar {

class Analizador;
class RitmoALaVista;

// The 32-band graph: the curve with a point per band over a dB grid, the spectrum behind it and
// reference curves. A vertical drag on a band reports the band and its new gain; the graph never
// writes the curve itself.
class GraficaDeBandas : public QWidget {
public:
    struct Referencia {
        std::vector<double> ganancias;
        Color color;
        QString rotulo;
    };
    using Fila = std::vector<double>;
    struct Campos {
        // The 32 gains, read and written (the writer is the caller's choice).
        std::function<std::vector<double>()> ganancias;
        std::function<void(std::vector<double>)> fijarGanancias;
        std::function<int()> activa;
        std::function<void(int)> fijarActiva;
        bool apagada = false;
        std::optional<std::vector<Fila>> espectro;
        Analizador* fuente = nullptr;
        // Every change of a band the user makes: band index and gain in dB.
        std::function<void(int, double)> alMover;
        std::vector<Referencia> referencias;
        bool compacta = false;
        QPointF pad{40, 28};
        double rango = 12;
    };

    explicit GraficaDeBandas(Campos campos, QWidget* padre = nullptr);
    void fijar(Campos campos);
    const Campos& campos() const { return campos_; }

    // Where band `banda` at `dB` is drawn, and the way back.
    QPointF punto(int banda, double dB) const;
    int bandaEn(double x) const;
    double dBEn(double y) const;
    // The live tick runs (a source to follow, on screen).
    bool latiendo() const;
    // One live tick: repaints the bars of the spectrum that moved, nothing when none did. After
    // a second without a visible change the tick rests until despertar().
    void latir();
    // The source may move again (the controller's spectrum changed).
    void despertar();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    QRectF area() const;
    void seguirLaFuente();
    QRectF barra(int banda, double nivel) const;
    // Panel and grid, drawn once per size and colours.
    const QPixmap& fondo();

    Campos campos_;
    std::optional<int> arrastrando_;
    bool movio_ = false;
    RitmoALaVista* vivo_ = nullptr;
    std::vector<double> espectroPintado_;
    int ticsQuietos_ = 0;
    QPixmap fondo_;
    QString llaveDelFondo_;
};

}  // namespace zunar
