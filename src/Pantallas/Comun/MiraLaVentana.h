#pragma once
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace zunar {

// An invisible decoration that tells its view the size of the window it sits in: once when it
// enters a window and again on every resize of that window, each report on the next turn of the
// event loop. It never takes a click.
class MiraLaVentana : public QWidget {
    Q_OBJECT
public:
    explicit MiraLaVentana(QWidget* padre = nullptr);

signals:
    void alCambiar(QSize tamano);

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void enlazar();
    void reportar();

    QPointer<QWidget> vigilada_;
    QSize ultimo_;
};

}  // namespace zunar
