#pragma once
// Every text a widget draws, with where it lands: the widget is rendered on a device whose engine
// draws nothing and keeps each text item (and counts the paths). Pictures a widget keeps and copies
// are not texts.
#include "apoyo/DispositivoSinPixeles.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QWidget>

#include <memory>
#include <vector>

namespace zunar::pruebas {

struct TextoPintado {
    QString texto;
    QRectF marco;  // its ink box by the font's advance and height, in the widget's coordinates
};

class AnotadorDeTextos : public DispositivoSinPixeles {
public:
    explicit AnotadorDeTextos(QSize tamano)
        : DispositivoSinPixeles(tamano), motor_(std::make_unique<Motor>(textos, caminos)) {}
    QPaintEngine* paintEngine() const override { return motor_.get(); }
    std::vector<TextoPintado> textos;
    int caminos = 0;  // paths and polygons filled or stroked

private:
    class Motor : public QPaintEngine {
    public:
        Motor(std::vector<TextoPintado>& textos, int& caminos)
            : QPaintEngine(AllFeatures), textos_(textos), caminos_(caminos) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath&) override { ++caminos_; }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++caminos_; }
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawTextItem(const QPointF& p, const QTextItem& t) override {
            const QFontMetricsF m(t.font());
            const QRectF r(p.x(), p.y() - m.ascent(), m.horizontalAdvance(t.text()), m.height());
            textos_.push_back({t.text(), painter()->transform().mapRect(r)});
        }
        Type type() const override { return User; }

    private:
        std::vector<TextoPintado>& textos_;
        int& caminos_;
    };
    std::unique_ptr<Motor> motor_;
};

// The texts `w` draws itself (its children too), in its own coordinates.
inline std::vector<TextoPintado> textosPintados(QWidget& w) {
    AnotadorDeTextos d(w.size().expandedTo(QSize(1, 1)));
    w.render(&d, QPoint(), QRegion(), QWidget::DrawChildren);
    return d.textos;
}

}  // namespace zunar::pruebas
