#pragma once
#include "Nucleo/DSP/Analizador.h"
#include "SistemaDeDiseno/EqCordillera.h"

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

namespace zunar {

class RitmoALaVista;

// The live ridges: at the main thread's 60-Hz beat while it can be seen, it steps the analyzer (at most once
// every 4 ms between all who step it, on the program's monotonic time) and draws its newest rows.
// Hidden or out of its window it asks for nothing, so it steps nothing. Once every row is too low
// to see, the timer rests until despertar() finds something to show again.
// A frame draws and repaints only the strips the ridges run through (and ran through) in the part of
// the view that can be seen (a wide graph scrolls), and its lines are stroked on a
// thread of Qt's pool: stroked on the painting thread, Qt's raster engine would hand each batch of
// antialiased spans to that pool and wait, hundreds of thread wake-ups a frame. At one device pixel
// per point the lines are drawn when painted, straight over what the layers under the view left in
// the window's picture: no picture of their own to clear and to blend over those layers.
class VistaDeCordillera : public QWidget {
public:
    explicit VistaDeCordillera(QWidget* padre = nullptr);

    void fijar(Analizador* fuente, int capas, std::optional<std::vector<double>> frecuencias, double intensidad);
    Analizador* fuente() const { return fuente_; }
    // Whether the frame timer runs.
    bool enMarcha() const;
    // Where the last frame drew its rows.
    const QRegion& zona() const { return zona_; }
    // Whoever hears sound again calls this: the timer runs again if the rows can be seen.
    void despertar();

    // The program's media time in seconds: the monotonic time of the clock in use.
    static double ahora();

    // One frame of the timer: steps the analyser, prepares the rows and asks for their repaint.
    void cuadro();
    // The strips a frame draws and repaints for these lines inside `limite`.
    static QRegion zonaDe(const std::vector<EqCordillera::Linea>& lineas, const QRect& limite);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    // Steps the analyser and draws its rows into imagen_ inside `pedido`; zona_ is where they run there.
    void preparar(const QRect& pedido);
    // What can be seen of the view: the visible part of a graph wider than its window.
    QRect aLaVista() const;
    // imagen_ at the view's size and pixel ratio (kept when they did not change); the ratio.
    qreal ajustarLaImagen();
    // The one-pixel lines of the last frame into `destino`, the view's (0, 0) at its pixel `origen`,
    // only inside `limite` (the view's device pixels).
    void trazarTrozos(QImage& destino, const QRect& limite, QPoint origen) const;

    QImage imagen_;       // the whole view; only zona_ is kept up to date
    QRegion zona_;        // what the newest rows cover
    QRect preparada_;     // where imagen_ was last drawn
    QRegion sucio_;       // what was shown since the last frame: the next frame repaints it
    bool fresca_ = false;  // the timer prepared the frame the next paint shows
    // At one device pixel per point: the lines of the last frame flattened to device pixels, one
    // run of stretches that can be seen each, with their colours (room kept from frame to frame).
    std::vector<QPolygonF> trozos_;
    std::vector<QColor> coloresDeTrozos_;
    std::size_t cuantosTrozos_ = 0;
    bool finas_ = false;       // the last frame's lines are those runs
    bool enLaImagen_ = false;  // imagen_ holds them inside zona_

    Analizador* fuente_ = nullptr;
    int capas_ = 9;
    double intensidad_ = 1.0;
    // Kept from frame to frame with their room: a frame allocates none of them again.
    std::vector<Analizador::Fila> filas_;
    EqCordillera::Campos campos_;  // the rows and their frequencies as the lines take them
    std::vector<EqCordillera::Linea> lineas_;
    RitmoALaVista* enlace_;
};

}  // namespace zunar
