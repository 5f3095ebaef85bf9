#pragma once
#include <QWidget>

namespace zunar {

class ZunarFacade;

// The equalizer tab of the main window's complete form.
class SeccionEcualizador : public QWidget {
public:
    static constexpr const char* kRielPlegado = "zunar.rielPlegado";

    SeccionEcualizador(ZunarFacade& facade, int vista, double canaleta, QWidget* padre = nullptr);
    int vista() const { return vista_; }
    double canaleta() const { return canaleta_; }

private:
    int vista_;
    double canaleta_;
};

}  // namespace zunar
