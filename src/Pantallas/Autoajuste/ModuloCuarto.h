#pragma once
#include <QWidget>

namespace zunar {

class ZunarFacade;

// The room card: the room caption and one button that jumps into the auto-adjust tab, to the
// result when the output in use has a room measurement, else to the start of a new one.
// Only the one-row form is drawn; `compacto` false draws the same row.
class ModuloCuarto : public QWidget {
public:
    ModuloCuarto(ZunarFacade& facade, bool conBotones, bool compacto, QWidget* padre = nullptr);

    bool conBotones() const { return conBotones_; }
    bool compacto() const { return compacto_; }
    // The button's text for the output in use now.
    static QString textoDelBoton(const ZunarFacade& facade);
    // What the button does: sets the controller's jump flag.
    static void pulsar(ZunarFacade& facade);

private:
    bool conBotones_;
    bool compacto_;
};

}  // namespace zunar
