#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

namespace zunar {

class ZunarFacade;

// What every floating tool panel shares: one window per tool, frameless and translucent, above
// ordinary windows and out of the taskbar, shown in front without taking the focus, moved by its
// background. The tool's view sits in a 16 pt transparent margin (where the shadow falls) at its
// fitting size, and the window goes to the top right of the main screen. `panel` is set while it
// is open and cleared when it is ordered out or its own close control closes it.
class PanelDeHerramienta : public QObject {
    Q_OBJECT
public:
    static constexpr int kAncho = 300;  // the views' width
    static constexpr int kMargen = 16;

    QWidget* panel() const { return panel_; }
    const QString& titulo() const { return titulo_; }
    // Hides the window and drops it.
    void ordenarFuera();
    // The window's place on a screen's available rectangle: 10 pt from the right, 6 pt under the top.
    static QPoint lugarEn(const QRect& disponible, QSize tamano);
    // Puts the window there on the main screen; without one it stays where it is.
    static void colocar(QWidget* ventana);
    // The bottom-right place: 10 pt from the right, 60 pt above the bottom.
    static QPoint lugarAbajoEn(const QRect& disponible, QSize tamano);
    // The status item's card while it is open: a panel is placed clear of it and the card stays
    // above the panels (null: no card).
    static QPointer<QWidget>& tarjeta();
    // `lugar` for a window of size `tamano` moved clear of `tarjeta`: beside it on the left, else on
    // its right, within `disponible`; unchanged when the two do not overlap. The window's shadow
    // margin may lie over the card.
    static QPoint fueraDeLaTarjeta(QPoint lugar, QSize tamano, const QRect& tarjeta, const QRect& disponible);
    // Asks the window manager to keep a panel's window, not yet shown, on every workspace; the
    // program sets it where the window system has a way (empty: nothing is asked).
    static std::function<void(QWidget*)>& enTodosLosEscritorios();

signals:
    // The window opened or closed.
    void cambio();

protected:
    explicit PanelDeHerramienta(QString titulo);
    enum class Forma {
        fija,            // the view's fitting size, at the top right
        redimensionable  // from the fitting size (w, h) up to (2w, 2h), at the bottom right
    };
    // Orders out the window held and shows `vista` (taken) in a new one.
    void mostrar(QWidget* vista, Forma forma = Forma::fija);
    // The same with a view that holds the title bar alone, for a tool that has no view yet.
    void mostrar();

private:
    QString titulo_;
    QPointer<QWidget> panel_;
};

}  // namespace zunar
