#pragma once
#include <QPointer>
#include <QWidget>

namespace zunar {

class ArrastrarLaVentana;
class ZunarFacade;

// The main window's root view: the window's solid background and the drag area of its title bar.
// Its tabs, title bar and compact forms come with the main window's own screens.
class VentanaPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit VentanaPrincipal(ZunarFacade& facade, QWidget* padre = nullptr);
    ZunarFacade& facade() const { return facade_; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    ZunarFacade& facade_;
    ArrastrarLaVentana* arrastre_;
};

}  // namespace zunar
