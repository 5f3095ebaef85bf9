#pragma once
#include <QRegion>

#include <functional>
#include <optional>

class QImage;
class QRect;
class QWidget;

namespace zunar {

// Puts a part of a live view straight into its window's picture and on the screen, without Qt's
// walk through the window's widgets and their paint events. Only where that picture is one plain
// image Qt puts on the screen as it stands (X11, and the tests' offscreen screens): Wayland's
// buffers take Qt's repaint. Main thread only; each view keeps one.
class PuestaDirecta {
public:
    // Where the window system reads a put from the window's picture after it was flushed (X11's
    // shared memory), Qt asks the server and waits, before a paint over pixels it put, that it has
    // read them: a round trip every frame. Given these, a put asks right after it is flushed
    // (`pedir`, the request's number) and the next one only looks whether the answer came
    // (`recibido`, which forgets the request either way); Qt's wait is left for when it did not.
    struct Acuse {
        std::function<std::optional<unsigned>()> pedir;
        std::function<bool(unsigned)> recibido;
    };
    static Acuse& acuse();

    PuestaDirecta() = default;
    ~PuestaDirecta();
    PuestaDirecta(const PuestaDirecta&) = delete;
    PuestaDirecta& operator=(const PuestaDirecta&) = delete;

    // The picture of `ventana` when it can be written straight: shown, one unshared 32-bit image
    // at a pixel ratio of 1 holding all of `zona` (the window's coordinates). Null otherwise.
    static QImage* imagenDe(QWidget& ventana, const QRegion& zona);

    // Whether all of `zona` (the widget's coordinates) shows as `widget` paints it: shown, and
    // nothing clips, masks, changes or covers it there.
    static bool todaALaVista(const QWidget& widget, const QRect& zona);

    // Paints into `en` (transparent first) what the window paints under `widget` in `zona` (the
    // widget's coordinates): its background, each widget on the way down to `widget` and, before
    // each, the widgets its parent stacks under it, each as the window paints them. `en` covers
    // `zona` at its own pixel ratio.
    static void loDeDebajo(QWidget& widget, const QRect& zona, QImage& en);

    // Paints an opaque widget (its paint covers every pixel of its rectangle) again through its own
    // paint event, straight into its window's picture; false when Qt must repaint it (nothing was
    // shown then). `soloPropias` as for empezar.
    bool repintar(QWidget& widget, bool soloPropias);
    // A frame of an opaque widget that paints all of itself: straight into its window's picture
    // when it can (repintar), else through Qt's update(). Its paint event calls pintadoPorQt()
    // first, so that a put after a paint of Qt's waits for the server as Qt would.
    void repintarYa(QWidget& widget);
    void pintadoPorQt() {
        if (!enRepintar_) soloPuestas_ = false;
    }

    // Starts a put of `zona` (the window's coordinates): the picture to paint it into, or null when
    // it cannot be had. `soloPropias`: nothing but this view's own puts went over those pixels since
    // the last one, so its answered request stands for Qt's wait. Every call is ended by terminar,
    // the picture painted in between.
    QImage* empezar(QWidget& ventana, const QRegion& zona, bool soloPropias);
    // Shows the put when `hecho` (and says so); nothing is shown otherwise.
    bool terminar(QWidget& ventana, const QRegion& zona, bool hecho);

    // Puts shown, and of those the ones that skipped Qt's wait (tests).
    int puestas() const { return puestas_; }
    int sinEspera() const { return sinEspera_; }

private:
    std::optional<unsigned> pedido_;
    bool leido_ = false;
    bool abierta_ = false;  // between a begun paint of Qt's and its end
    int puestas_ = 0;
    int sinEspera_ = 0;
    bool enRepintar_ = false;   // within repintarYa: the widget's paint event is the put's
    bool soloPuestas_ = false;  // nothing but repintarYa's puts painted the widget since the last one
};

}  // namespace zunar
