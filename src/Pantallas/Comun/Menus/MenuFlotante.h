#pragma once
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>

namespace zunar {

// The one floating panel every drop-down menu of the program is shown in, anchored to a
// rectangle in screen coordinates (y down). Opening a menu closes the open one. It closes by
// itself on a press outside it (the press still reaches its target), on Escape (swallowed), when
// its owner window moves, resizes, closes or hides, and when the program turns inactive.
class MenuFlotante : public QObject {
public:
    enum class Lado { izquierda, derecha };
    struct Aire {
        double alto = 0;
        bool debajo = true;
        bool operator==(const Aire&) const = default;
    };

    static MenuFlotante& compartido();

    // The room below and above the anchor inside the available rectangle `v`, 4 pt from the
    // anchor and 12 pt from the edges; a tie opens below; never under 120.
    static Aire aire(const QRectF& ancla, const QRectF& v);
    // The same on the screen the anchor is on (else the primary one).
    static Aire aire(const QRectF& ancla);
    // The origin beside the anchor before it is kept inside the screen.
    static QPointF origen(const QRectF& ancla, const QSizeF& tamano, bool debajo, Lado lado);
    // Kept 12 pt inside `v`: the right bound wins in x, the top bound in y.
    static QPointF dentroDeLaPantalla(QPointF origen, const QSizeF& tamano, const QRectF& v);
    // The available rectangle of the screen an anchor is on; empty without screens.
    static QRectF pantallaDe(const QRectF& ancla);

    // Opens `contenido` (the panel takes it) at `ancho` and at most `alto`, following its height as
    // it changes; `alCerrar` runs once when this menu closes.
    void mostrar(const QRectF& ancla, double ancho, double alto, bool debajo, Lado lado, std::function<void()> alCerrar,
                 QWidget* contenido);
    void cerrar();
    // `ventana` goes away without taking the open menu with it (the status item's card, closed
    // by a press inside a menu it opened).
    void olvidarDuena(const QWidget* ventana);

    QWidget* panel() const { return panel_; }
    QWidget* duena() const { return duena_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    MenuFlotante() = default;
    void vigilar();
    void ajustar();

    QPointer<QWidget> panel_;
    QPointer<QWidget> contenido_;
    QRectF ancla_;
    double ancho_ = 0;
    double altoMaximo_ = 0;
    bool debajo_ = true;
    Lado lado_ = Lado::izquierda;
    QPointer<QWidget> duena_;
    std::function<void()> alCerrar_;
    QMetaObject::Connection estado_;
};

}  // namespace zunar
