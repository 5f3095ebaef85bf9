#pragma once
#include <QObject>
#include <QWidget>

#include <functional>

namespace zunar {

// Runs an action on a right press over the widget and swallows it (and the context-menu request
// that would follow), so no menu opens; every other button reaches the widget untouched.
class CapturaClicDerecho : public QObject {
public:
    CapturaClicDerecho(QWidget* widget, std::function<void()> accion);
    void fijarAccion(std::function<void()> accion) { accion_ = std::move(accion); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::function<void()> accion_;
};

}  // namespace zunar
