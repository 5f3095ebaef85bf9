#pragma once
#include "Nucleo/DSP/Analizador.h"
#include "SistemaDeDiseno/EqCordillera.h"
#include "SistemaDeDiseno/PuestaDirecta.h"

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <QPointer>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace zunar {

class PinturaGuardada;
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
// the window's picture: no picture of their own to clear and to blend over those layers. Given the
// opaque widget under it (fijarFondo), a frame skips Qt's repaint altogether when it can (below).
class VistaDeCordillera : public QWidget {
public:
    explicit VistaDeCordillera(QWidget* padre = nullptr);
    ~VistaDeCordillera() override;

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
    // The boxes whose union that is, into `cajas`.
    static void cajasDe(const std::vector<EqCordillera::Linea>& lineas, const QRect& limite, std::vector<QRect>& cajas);
    // The union of these rectangles, built at once (the list is sorted and loses its empty ones).
    static QRegion unir(std::vector<QRect>& cajas);

    // What lies under the view: an opaque widget `base` (its mask, if any, says where it paints) and
    // how to copy its picture into a picture of the window (`zona` in that picture's pixels, the
    // base's (0, 0) at `origen`; false when it cannot). With it a frame goes straight into the
    // window's picture and to the screen, without Qt's walk through the window's widgets and their
    // paint events, whenever all Qt would paint over the strips between the base and the top is the
    // view, kept pictures (PinturaGuardada) and widgets that paint nothing.
    using CopiarFondo = std::function<bool(QImage& destino, QPoint origen, const QRegion& zona)>;
    void fijarFondo(QWidget* base, CopiarFondo copiar);
    // How many frames went straight to the window (tests).
    int cuadrosDirectos() const { return puesta_.puestas(); }
    // A widget that paints nothing while `sinPintura` is true says so here: it does not stand in the
    // way of a frame drawn straight.
    static void pintaNada(QWidget& widget, bool sinPintura);

    // How many frames painted without Qt's wait (tests).
    int cuadrosSinEspera() const { return puesta_.sinEspera(); }
    // Everything Qt would paint over `zona` (the window's coordinates) after the base: each widget
    // a kept picture (into encima_, in painting order) or one that paints nothing. False otherwise.
    // Public for the benchmark of a frame's walk.
    bool soloCapasGuardadas(const QRegion& zona);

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
    // The frame's `zona` (the view's coordinates) drawn into the window's picture and shown; false
    // when something in the way asks for Qt's own repaint (nothing was shown then).
    bool pintarDirecto(const QRegion& zona);
    // A kept picture over the view: the widget, its (0, 0) in the window and what of it can be seen
    // (Qt lets it paint the frame's zone inside that).
    struct Capa {
        const QWidget* widget = nullptr;
        const PinturaGuardada* pintura = nullptr;
        QPoint origen;
        QRect visible;
    };

    QImage imagen_;       // the whole view; only zona_ is kept up to date
    QRegion zona_;        // what the newest rows cover
    std::vector<QRect> cajas_;  // zona_ as the boxes it is the union of
    QRect preparada_;     // where imagen_ was last drawn
    // What was shown since the last frame, as boxes that may overlap: the next frame repaints it.
    std::vector<QRect> sucias_;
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
    QPointer<QWidget> base_;
    CopiarFondo copiarFondo_;
    std::vector<Capa> encima_;
    PuestaDirecta puesta_;
    // Whether nothing but the direct frames drew the view since the last one's put, at `lugar_`
    // (its rectangle in the window then).
    bool soloDirectos_ = false;
    QRect lugar_;
};

}  // namespace zunar
