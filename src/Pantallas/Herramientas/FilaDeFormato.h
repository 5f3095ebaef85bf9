#pragma once
#include "Nucleo/DSP/Grabadora.h"

#include <QAbstractButton>

#include <functional>

namespace zunar {

// One row of the recording panel's format menu: a check while it is the chosen format, the
// format's name and what it keeps; the control fill while the pointer is over it.
class FilaDeFormato : public QAbstractButton {
public:
    static constexpr int kAlto = 38;

    FilaDeFormato(Grabadora::Formato formato, bool puesto, std::function<void()> elegir, QWidget* padre = nullptr);

    Grabadora::Formato formato() const { return formato_; }
    bool puesto() const { return puesto_; }
    bool encima() const { return encima_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Grabadora::Formato formato_;
    bool puesto_;
    bool encima_ = false;
};

}  // namespace zunar
