#pragma once
#include <QWidget>

namespace zunar {

// The card a sheet or a full-window dialog lays over the dimmed window: its rounded frame, the
// focus that Tab keeps inside it, Return pressing its main button wherever the focus is, and a
// click on it that is not a click on the backdrop.
class TarjetaSobreCapa : public QWidget {
public:
    explicit TarjetaSobreCapa(QWidget* padre = nullptr) : QWidget(padre) {}

protected:
    void paintEvent(QPaintEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool focusNextPrevChild(bool adelante) override;
    void mousePressEvent(QMouseEvent* evento) override;
};

}  // namespace zunar
