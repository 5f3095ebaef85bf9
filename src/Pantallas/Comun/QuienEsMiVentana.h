#pragma once
#include <QPointer>
#include <QWidget>

namespace zunar {

// An invisible decoration that tells its view which window it sits in, on the next turn of the
// event loop after it enters one (or null after it left its window).
class QuienEsMiVentana : public QWidget {
    Q_OBJECT
public:
    explicit QuienEsMiVentana(QWidget* padre = nullptr);

signals:
    void reportar(QWidget* ventana);

protected:
    bool event(QEvent* evento) override;

private:
    void avisar();
};

}  // namespace zunar
