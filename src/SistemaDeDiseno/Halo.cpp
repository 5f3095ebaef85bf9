/*
 * Paints blurred shadows around a widget on a separate canvas, a sibling stacked beneath it, so
 * the glow can reach past the widget's own edges. The piece's events and new shadow lists both
 * lead to `seguir`, which creates, moves, shows or hides that canvas. When the canvas paints,
 * `pintar` takes blurred coverage masks from a shared cache, tints them and draws them. Mask size,
 * drawing offset and canvas size all rest on `margenDe`, so they must change together.
 */
#include "SistemaDeDiseno/Halo.h"

#include <QCache>
#include <QEvent>
#include <QPainterPath>

#include <cmath>

namespace zunar {

namespace {

class Lienzo : public QWidget {
public:
    Lienzo(Halo* halo, QWidget* padre) : QWidget(padre), halo_(halo) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!halo_) return;
        QPainter p(this);
        // The canvas is the piece's rectangle grown by the margin, so the piece's corner lies at
        // (margin, margin) here.
        halo_->pintar(p, QPoint(halo_->margen(), halo_->margen()));
    }

private:
    QPointer<Halo> halo_;
};

// Three box blurs in each direction come within a few percent of a Gaussian.
void desenfocar(QImage& img, double sigma) {
    if (sigma <= 0.01) return;
    // Three boxes of width d have a variance of (d² − 1) / 4, which solved for sigma gives this
    // width: sigma 4 gives 8, and the window 2r + 1 is then 9 pixels.
    const int caja = std::max(1, static_cast<int>(std::lround(std::sqrt(4.0 * sigma * sigma + 1.0))));
    const int r = caja / 2;
    const int w = img.width(), h = img.height();
    std::vector<int> linea(static_cast<std::size_t>(std::max(w, h)));
    auto pasada = [&](bool horizontal) {
        const int n = horizontal ? w : h, lineas = horizontal ? h : w;
        for (int l = 0; l < lineas; ++l) {
            auto px = [&](int i) -> uchar& { return horizontal ? img.scanLine(l)[i] : img.scanLine(i)[l]; };
            // Copied out because the pass writes over its own source while the sliding sum still
            // needs the old values. Pixels past the edges count as 0.
            for (int i = 0; i < n; ++i) linea[static_cast<std::size_t>(i)] = px(i);
            int suma = 0;
            for (int i = -r; i <= r; ++i) suma += (i >= 0 && i < n) ? linea[static_cast<std::size_t>(i)] : 0;
            for (int i = 0; i < n; ++i) {
                px(i) = static_cast<uchar>(suma / (2 * r + 1));
                const int sale = i - r, entra = i + r + 1;
                if (sale >= 0) suma -= linea[static_cast<std::size_t>(sale)];
                if (entra < n) suma += linea[static_cast<std::size_t>(entra)];
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pasada(true);
        pasada(false);
    }
}

// The colour with the coverage as its alpha, at the coverage's scale. The alpha is set while both
// are at scale 1: Qt lays it on in the image's logical size, which at scale 2 spread a glow over
// twice its size, off to the lower right.
QImage tenir(QImage alfa, const QColor& color) {
    // `alfa` is a by-value copy, so resetting its scale leaves the cached mask alone.
    const double dpr = alfa.devicePixelRatio();
    alfa.setDevicePixelRatio(1);
    QImage tinta(alfa.size(), QImage::Format_ARGB32_Premultiplied);
    tinta.fill(color);
    tinta.setAlphaChannel(alfa);
    tinta.setDevicePixelRatio(dpr);
    return tinta;
}

// The three blur passes reach 3r pixels, about 1.5 radii: radius 8 at scale 1 has sigma 4 and r 4,
// reaches 12, and gets 13.
int margenDe(double radio) { return static_cast<int>(std::ceil(radio * 1.5)) + 1; }

}  // namespace

Halo::Halo(QWidget* pieza) : QObject(pieza), pieza_(pieza) {
    pieza->installEventFilter(this);
    seguir();
}

// The canvas is a child of the piece's parent, so it would outlive the halo if not deleted here.
Halo::~Halo() { delete lienzo_.data(); }

void Halo::fijar(std::vector<Sombra> sombras) {
    if (sombras == sombras_) return;
    sombras_ = std::move(sombras);
    seguir();
    if (lienzo_) lienzo_->update();
}

int Halo::margen() const {
    int m = 0;
    for (const auto& s : sombras_) {
        const double crecer =
            pieza_ ? std::max(0.0, (s.escala - 1) * std::max(pieza_->width(), pieza_->height()) / 2) : 0;
        // One canvas serves all shadows, so the largest need wins. Radius 8, offset (0, 4) and
        // scale 1.5 on a 200 by 100 piece need 13 + 4 + 50 = 67.
        m = std::max(m, margenDe(s.radio) + static_cast<int>(std::ceil(std::abs(s.desplazamiento.x()) +
                                                                       std::abs(s.desplazamiento.y()) + crecer)));
    }
    return m;
}

QImage Halo::mascara(QSizeF tamano, double esquina, bool circulo, double radio, double dpr) {
    static QCache<QString, QImage> cache(64);
    // Every digit: a shape caught mid-animation a hair off its resting size must not take the
    // resting shape's place in the cache.
    const auto exacto = [](double v) { return QString::number(v, 'g', 17); };
    // Colour is not part of the key, so one mask serves every tint.
    const QString llave = QStringLiteral("%1x%2/%3/%4/%5/%6")
                              .arg(exacto(tamano.width()), exacto(tamano.height()), exacto(esquina))
                              .arg(circulo)
                              .arg(exacto(radio), exacto(dpr));
    if (const QImage* hecha = cache.object(llave)) return *hecha;
    const int m = margenDe(radio);
    QImage img(QSize(static_cast<int>(std::ceil((tamano.width() + 2 * m) * dpr)),
                     static_cast<int>(std::ceil((tamano.height() + 2 * m) * dpr))),
               QImage::Format_Grayscale8);
    img.fill(0);
    {
        // This painter must end before the blur writes into the pixels.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QRectF forma(m, m, tamano.width(), tamano.height());
        if (circulo)
            p.drawEllipse(forma);
        else
            p.drawRoundedRect(forma, esquina, esquina);
    }
    desenfocar(img, radio / 2 * dpr);
    // Set only now: the painter above scaled by hand, and a ratio set earlier would scale twice.
    img.setDevicePixelRatio(dpr);
    cache.insert(llave, new QImage(img));
    return img;
}

void Halo::pintarDifuminado(QPainter& p, const QRectF& forma, double esquina, double radio, const QColor& color,
                            QPointF desplazamiento) {
    const QImage tinta = tenir(mascara(forma.size(), esquina, false, radio, p.device()->devicePixelRatioF()), color);
    const double margen = margenDe(radio);
    p.drawImage(forma.topLeft() - QPointF(margen, margen) + desplazamiento, tinta);
}

void Halo::pintar(QPainter& p, QPoint origen) const {
    if (!pieza_) return;
    const double dpr = p.device()->devicePixelRatioF();
    for (const auto& s : sombras_) {
        // Shrunk first, then scaled: 100 by 40 with `encoger` 4 and scale 0.5 gives 46 by 16.
        QSizeF tamano = QSizeF(pieza_->size()) - QSizeF(2 * s.encoger, 2 * s.encoger);
        tamano *= s.escala;
        if (tamano.width() <= 0 || tamano.height() <= 0) continue;
        const QImage tinta = tenir(mascara(tamano, s.esquina * s.escala, s.circulo, s.radio, dpr), s.color.en(pieza_.data()));
        const double m = margenDe(s.radio);
        const QPointF centro = QPointF(origen) + QPointF(pieza_->width() / 2.0, pieza_->height() / 2.0);
        p.save();
        // Cuts away what lies above the piece's top edge; the save and restore keep the cut to
        // this shadow.
        if (s.soloDebajo) p.setClipRect(QRectF(-1e4, origen.y(), 2e4, 2e4));
        p.drawImage(centro - QPointF(tamano.width() / 2 + m, tamano.height() / 2 + m) + s.desplazamiento, tinta);
        p.restore();
    }
}

bool Halo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == pieza_) {
        switch (evento->type()) {
            case QEvent::ParentChange:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            // A piece hidden before it was ever shown gets no Hide, only this.
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
            case QEvent::ZOrderChange: seguir(); break;
            default: break;
        }
    }
    return false;
}

void Halo::seguir() {
    if (!pieza_) return;
    QWidget* padre = pieza_->parentWidget();
    if (padre == nullptr || sombras_.empty()) {
        if (lienzo_) lienzo_->hide();
        return;
    }
    // `stackUnder` works only among siblings, so a new parent needs a new canvas.
    if (!lienzo_ || lienzo_->parentWidget() != padre) {
        delete lienzo_.data();
        lienzo_ = new Lienzo(this, padre);
    }
    const int m = margen();
    lienzo_->setGeometry(pieza_->geometry().adjusted(-m, -m, m, m));
    // Asked relative to the parent, so the canvas gets the right state even while the parent
    // itself is hidden.
    lienzo_->setVisible(pieza_->isVisibleTo(padre));
    lienzo_->stackUnder(pieza_);
    lienzo_->update();
}

}  // namespace zunar
