#pragma once
#include <QWidget>

namespace zunar {

// An invisible area that moves its window: a press hands the drag to the window system, which
// also gives the first click into an inactive window the drag at once.
class ArrastrarLaVentana : public QWidget {
public:
    explicit ArrastrarLaVentana(QWidget* padre = nullptr);
    // How many drags it started (a window system without moves ignores them).
    int arrastres() const { return arrastres_; }

protected:
    void mousePressEvent(QMouseEvent* evento) override;

private:
    int arrastres_ = 0;
};

}  // namespace zunar
