#pragma once
#include <QPoint>
#include <QWidget>

#include <optional>

namespace zunar {

// An invisible area that moves its window: once the pointer moves with the button held, the drag
// goes to the window system. A press and release without a move is a click and moves nothing: a
// move started after the button is up would follow the pointer until the next click.
class ArrastrarLaVentana : public QWidget {
public:
    explicit ArrastrarLaVentana(QWidget* padre = nullptr);
    // How many drags it started (a window system without moves ignores them).
    int arrastres() const { return arrastres_; }

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    std::optional<QPoint> presion_;
    int arrastres_ = 0;
};

}  // namespace zunar
