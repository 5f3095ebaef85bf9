#pragma once
#include <QPointF>
#include <QWidget>

#include <utility>
#include <vector>

namespace zunar {

// The analysis panel's goniometer: the last stereo sample pairs as a mid/side cloud inside a
// diamond. Mono lies on the vertical axis, left alone on the diagonal up to the right, right alone
// up to the left, antiphase on the horizontal axis.
class Goniometro : public QWidget {
public:
    using Par = std::pair<float, float>;  // (left, right)

    explicit Goniometro(QWidget* padre = nullptr);

    void fijar(std::vector<Par> nube, double escala);
    const std::vector<Par>& nube() const { return nube_; }
    double escala() const { return escala_; }

    // The diamond's radius on a canvas that size: min(W, H) / 2 − 12.
    static double radio(QSizeF lienzo);
    // (side, mid) of a pair at that zoom, each limited to −1 … 1.
    static QPointF ladoYCentro(Par par, double escala);
    // Where a pair's dot is centred on a canvas that size.
    static QPointF punto(Par par, double escala, QSizeF lienzo);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::vector<Par> nube_;
    double escala_ = 1;
};

}  // namespace zunar
