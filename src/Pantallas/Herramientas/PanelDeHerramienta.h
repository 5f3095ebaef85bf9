#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace zunar {

class ZunarFacade;

// A floating tool window: above ordinary windows, shown without taking the focus, moved by its
// title bar. It holds the tool's title bar until the tool fills it. `panel` is set while it is
// open and cleared when it is ordered out or its own close control closes it.
class PanelDeHerramienta : public QObject {
    Q_OBJECT
public:
    enum class Lugar { centro, arribaALaDerecha };
    static constexpr int kAncho = 300;
    static constexpr int kMargen = 10;

    QWidget* panel() const { return panel_; }
    const QString& titulo() const { return titulo_; }
    // Hides the window and drops it.
    void ordenarFuera();
    // Where the window goes on a screen's available rectangle.
    static QPoint lugarEn(const QRect& disponible, QSize tamano, Lugar lugar);

signals:
    // The window opened or closed.
    void cambio();

protected:
    PanelDeHerramienta(QString titulo, Lugar lugar);
    // Orders out the window held, builds a new one and shows it in front.
    void mostrar();
    // The same with a window the tool built itself (taken), shown where it already is.
    void mostrar(QWidget* ventana);

private:
    QString titulo_;
    Lugar lugar_;
    QPointer<QWidget> panel_;
};

}  // namespace zunar
