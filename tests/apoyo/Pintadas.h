#pragma once
#include <QEvent>
#include <QObject>

namespace zunar::pruebas {

// Counts the paint events of the widgets it is installed on.
class Pintadas : public QObject {
public:
    int veces = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) ++veces;
        return QObject::eventFilter(objeto, evento);
    }
};

}  // namespace zunar::pruebas
