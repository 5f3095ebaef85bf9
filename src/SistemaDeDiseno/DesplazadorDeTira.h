#pragma once
#include <QAbstractAnimation>
#include <QObject>
#include <QPointer>
#include <QScrollArea>

namespace zunar {

// The scroll controller shared by strips and lists whose scroll area hides its own bars: where
// the content stands (relative position, visible fraction) and scrolling it to a fraction, to an
// offset, or so that an x is centred. Along x when horizontal, along y when vertical.
class DesplazadorDeTira : public QObject {
    Q_OBJECT

public:
    explicit DesplazadorDeTira(bool vertical = false, QObject* padre = nullptr);

    bool vertical() const { return vertical_; }
    QScrollArea* scroll() const { return scroll_; }
    // Setting it (the same one too) watches it anew and measures once.
    void fijarScroll(QScrollArea* scroll);

    double posicion() const { return posicion_; }
    double fraccionVisible() const { return fraccionVisible_; }
    double anchoDeBanda() const { return anchoDeBanda_; }
    void fijarAnchoDeBanda(double ancho);

    // Scrolls to a relative position, at once.
    void ir(double fraccion);
    // Scrolls to an offset along the axis, clamped to the content; animated over 0.28 s, ease-out.
    void ir(double a, bool animado);
    // Retries every 0.05 s, 20 times at most, while the area is not ready.
    void centrar(double x, bool animado, int intento = 0);
    // Re-reads the position and the visible fraction from the area.
    void medir();

    // Content, visible length and offset along the axis (0 without an area).
    double largoDelContenido() const;
    double largoVisible() const;
    double desplazamiento() const;

signals:
    void cambio();

private:
    void vigilar();
    QScrollBar* barra() const;

    const bool vertical_;
    QPointer<QScrollArea> scroll_;
    double posicion_ = 0;
    double fraccionVisible_ = 1;
    double anchoDeBanda_ = 44;
    QPointer<QAbstractAnimation> animacion_;  // the animated scroll under way
    QMetaObject::Connection valor_;
    QMetaObject::Connection rango_;
};

}  // namespace zunar
