#pragma once
#include "Plataforma/Reloj.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QWindow;

namespace zunar {

// A repeating tick for what a widget shows live (meters, spectrum): it runs only while it is
// wanted and the widget can be seen, so a hidden or minimised window, one the window system
// reports as not exposed, or one another window covers whole, wakes nobody. A tick that finds
// nothing moving can rest until woken. It ticks at the main thread's beat (Compas), in the same
// wake-up as every other tick and the coordinator's heartbeat, or at a period of its own on the
// program's clock (Reloj) for what moves at its own rate: on the beat too, at the first beat its
// time has come.
class RitmoALaVista : public QObject {
public:
    RitmoALaVista(QWidget* widget, std::function<void()> tic);
    // Every `periodo` seconds on the program's clock; the first tick comes one period after it
    // starts or comes back into view. The tick may end the widget: it runs on a copy.
    RitmoALaVista(QWidget* widget, double periodo, std::function<void()> tic);
    ~RitmoALaVista() override;
    RitmoALaVista(const RitmoALaVista&) = delete;
    RitmoALaVista& operator=(const RitmoALaVista&) = delete;

    // Where the window system can tell: whether another window covers a window whole. Whoever
    // sets it calls revisarTodos() when that changes.
    static std::function<bool(const QWindow&)>& tapada();
    static void revisarTodos();

    // Whether the widget has something live to show (a source to follow).
    void querer(bool quiere);
    bool querido() const { return quiere_; }
    // Stops until despertar(): nothing moves, and whoever feeds the source says when it does.
    void descansar();
    void despertar();
    bool enMarcha() const { return compas_ != 0 || reloj_ != 0; }
    // A new period for a tick on the clock; running, it starts again from now.
    void fijarPeriodo(double periodo);
    // On screen: shown, in an exposed window that is not minimised.
    bool aLaVista() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void revisar();
    void parar();
    void vigilarLaVentana();

    QPointer<QWidget> widget_;
    QPointer<QObject> ventana_;  // the QWindow watched for exposure
    std::function<void()> tic_;
    int compas_ = 0;  // its place on the beat while it runs
    double periodo_ = 0;   // on the clock when above zero
    Reloj::Id reloj_ = 0;  // its timer on the clock while it runs
    bool quiere_ = false;
    bool descansa_ = false;
};

}  // namespace zunar
