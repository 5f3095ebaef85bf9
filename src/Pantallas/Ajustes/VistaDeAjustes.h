#pragma once
#include <QWidget>

namespace zunar {

class ZunarFacade;

// The settings window's root view: the window's solid background. Its sections come with the
// settings window's own screens.
class VistaDeAjustes : public QWidget {
    Q_OBJECT
public:
    explicit VistaDeAjustes(ZunarFacade& facade, QWidget* padre = nullptr);
    ZunarFacade& facade() const { return facade_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    ZunarFacade& facade_;
};

}  // namespace zunar
