#pragma once
#include "Negocio/Dialogo.h"
#include "Nucleo/Permisos.h"

#include <QWidget>

#include <functional>

namespace zunar {

class ZunarFacade;

// The full-window dialog. Its texts come with the dialogs' own work; for now it is a plain card
// naming the kind and the panel, with its two actions.
class VistaDeDialogo : public QWidget {
public:
    VistaDeDialogo(Dialogo::Cual cual, Permisos::Panel panel, std::function<void()> cerrar,
                   std::function<void()> siguiente, ZunarFacade& facade, QWidget* padre = nullptr);
    Dialogo::Cual cual() const { return cual_; }
    Permisos::Panel panel() const { return panel_; }
    // The dialog's title, as its finished form will read it.
    static QString nombre(Dialogo::Cual cual);
    // The permission a permission dialog is about; empty for the other dialogs.
    static QString nombreDelPanel(Dialogo::Cual cual, Permisos::Panel panel);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Dialogo::Cual cual_;
    Permisos::Panel panel_;
};

}  // namespace zunar
