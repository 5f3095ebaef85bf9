#pragma once
// A paint device of a size that keeps no pixels, at 96 dots per inch and one device pixel per
// point: a widget rendered on it hands every drawing call to the engine of the class built on it,
// which notes what it is asked to draw.
#include <QPaintDevice>
#include <QSize>

namespace zunar::pruebas {

class DispositivoSinPixeles : public QPaintDevice {
public:
    explicit DispositivoSinPixeles(QSize tamano) : tamano_(tamano) {}

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return tamano_.width();
            case PdmHeight: return tamano_.height();
            case PdmWidthMM: return tamano_.width() * 254 / 960;
            case PdmHeightMM: return tamano_.height() * 254 / 960;
            case PdmNumColors: return 0x7fffffff;
            case PdmDepth: return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 96;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            default: return 0;
        }
    }

private:
    QSize tamano_;
};

}  // namespace zunar::pruebas
