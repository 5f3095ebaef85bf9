#pragma once
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "ZunarWidgets/VistaDeWidget.h"

namespace zunar {

// The widgets the program offers, in order: kind, name and description (in the system's
// language), family and the view that shows the state.
struct ClaseDeWidget {
    const char* kind;
    const char* nombre;
    const char* descripcion;
    VistaDeWidget::Familia familia;
    std::unique_ptr<VistaDeWidget> (*vista)();

    QString nombreVisible() const;
    QString descripcionVisible() const;
};

class ZunarWidgets {
public:
    static const std::vector<ClaseDeWidget>& clases();
    // The class of a kind; null for a kind the program does not offer.
    static const ClaseDeWidget* buscar(const std::string& kind);
};

}  // namespace zunar
