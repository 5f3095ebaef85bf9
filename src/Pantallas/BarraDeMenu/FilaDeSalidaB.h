#pragma once
#include "Nucleo/SalidasDeAudio.h"

#include <QAbstractButton>

#include <functional>

namespace zunar {

// One row of the two-outputs tool's output-B picker: a check while it is output B, the output's
// icon, name and kind of connection; the control fill while the pointer is over it.
class FilaDeSalidaB : public QAbstractButton {
public:
    static constexpr int kAlto = 38;

    FilaDeSalidaB(SalidasDeAudio::Salida salida, bool puesta, std::function<void()> elegir, QWidget* padre = nullptr);

    const SalidasDeAudio::Salida& salida() const { return salida_; }
    bool puesta() const { return puesta_; }
    bool encima() const { return encima_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    SalidasDeAudio::Salida salida_;
    bool puesta_;
    bool encima_ = false;
};

}  // namespace zunar
