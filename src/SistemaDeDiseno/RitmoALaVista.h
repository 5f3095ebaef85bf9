#pragma once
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
// wake-up as every other tick and the coordinator's heartbeat.
class RitmoALaVista : public QObject {
public:
    RitmoALaVista(QWidget* widget, std::function<void()> tic);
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
    bool enMarcha() const { return compas_ != 0; }
    // On screen: shown, in an exposed window that is not minimised.
    bool aLaVista() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void revisar();
    void vigilarLaVentana();

    QPointer<QWidget> widget_;
    QPointer<QObject> ventana_;  // the QWindow watched for exposure
    std::function<void()> tic_;
    int compas_ = 0;  // its place on the beat while it runs
    bool quiere_ = false;
    bool descansa_ = false;
};

}  // namespace zunar
