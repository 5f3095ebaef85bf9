#pragma once
#include "Negocio/Navegacion.h"

#include <QWidget>

#include <functional>

namespace zunar {

class ZunarFacade;

// The sheet shown over the main window. Its editors come with the sheets' own work; for now it is
// a plain card naming the kind, with its two actions.
class VistaDeHoja : public QWidget {
public:
    VistaDeHoja(Hoja::Cual cual, ZunarFacade& facade, std::function<void()> cerrar, std::function<void()> confirmar,
                QWidget* padre = nullptr);
    const Hoja::Cual& cual() const { return cual_; }
    static QString nombre(const Hoja::Cual& cual);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Hoja::Cual cual_;
};

}  // namespace zunar
