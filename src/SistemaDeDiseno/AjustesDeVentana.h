#pragma once
#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <set>

class QWidget;

namespace zunar {

// Frameless windows with our own title bar: an opaque ventanaSolida background, the three window
// buttons (close, minimise, maximise) drawn as 12 × 12 circles and laid out for the program's title
// bar, resize bands along the edges, and moves and resizes handed to the window system so that
// snapping and tiling work. Main thread only.
class AjustesDeVentana {
public:
    // The title bar: its height and the x of the first button's left edge.
    struct Barra {
        double alto;
        double x;
    };
    static constexpr int kBandaDeBorde = 6;  // px along each edge that resize a resizable window

    static Barra barraPara(QSize marco);

    // Makes the window frameless with our buttons; `redimensionable` adds the resize bands and the
    // double click on the title bar that maximises and restores; `movible` lets a press anywhere on
    // the bar move it (otherwise the views give drag areas of their own).
    static void preparar(QWidget* ventana, bool redimensionable, bool movible);
    // Lays out the button container and the three buttons for the window's size.
    static void acomodarSemaforos(QWidget* ventana);
    // How many layouts have run (diagnostics and tests).
    static int acomodos();
    // The edges of the last resize handed to the window system (none yet: 0).
    static Qt::Edges ultimoBorde();

    // Keeps a window's buttons in place while it changes: every resize, activation or state change
    // lays them out again on the next turn of the event loop. A window is watched once; closing it
    // ends the watch (a window shown again is watched again).
    class Vigilante : public QObject {
    public:
        static Vigilante& compartido();
        void vigilar(QWidget* ventana);
        bool vigila(const QWidget* ventana) const { return vigiladas_.count(ventana) != 0; }
        std::size_t cuantas() const { return vigiladas_.size(); }

    protected:
        bool eventFilter(QObject* objeto, QEvent* evento) override;

    private:
        std::set<const QObject*> vigiladas_;
        std::set<const QObject*> pendientes_;
    };
};

// One window button: a 12 × 12 circle in its colour; the symbol shows while the pointer is over the
// button group.
class BotonDeVentana : public QAbstractButton {
    Q_OBJECT
public:
    enum class Cual { cerrar, minimizar, maximizar };
    BotonDeVentana(Cual cual, QWidget* padre);
    Cual cual() const { return cual_; }
    QSize sizeHint() const override { return {12, 12}; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    Cual cual_;
    bool encima_ = false;
};

}  // namespace zunar
