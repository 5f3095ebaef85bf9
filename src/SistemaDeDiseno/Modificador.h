#pragma once
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

class QPainter;

namespace zunar {

// Something attached to a widget that follows the pointer over it and may paint behind its
// content. It is owned by the widget and watches it through an event filter, so any widget can
// take one without being written for it.
class Modificador : public QObject {
public:
    explicit Modificador(QWidget* widget);

    QWidget* widget() const { return widget_; }
    bool encima() const { return encima_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // The pointer entered (true) or left (false); also false when the widget is hidden.
    virtual void alPasar(bool encima);
    // Painted in the widget's coordinates before the widget paints itself.
    virtual void pintarDetras(QPainter& p);
    virtual bool pintaDetras() const { return false; }

private:
    QPointer<QWidget> widget_;
    bool encima_ = false;
};

// The rounded rectangle of a widget's frame with the given corner radius.
QPainterPath rectanguloRedondeado(const QRectF& marco, double radio);

}  // namespace zunar
