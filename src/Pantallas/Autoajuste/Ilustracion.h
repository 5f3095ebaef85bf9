#pragma once
#include <QImage>
#include <QPainterPath>
#include <QTransform>
#include <QWidget>

#include <optional>
#include <vector>

#include "Pantallas/Autoajuste/CoberturaDeFiguras.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/PuestaDirecta.h"

class QPainter;

namespace zunar {

// One of the four drawings of the measurement wizard and its permission steps, on a 120 x 120
// design grid in the design system's colours. Some parts follow the live levels the caller feeds.
// It fills the space it is given, keeping its square proportion, centred.
class Ilustracion : public QWidget {
    Q_OBJECT
public:
    enum class Cual { bocina, microfono, audioDelSistema, accesibilidad };

    // One shape of a drawing, in design units, with its fill and outline colours.
    struct Figura {
        QPainterPath camino;
        std::optional<Color> relleno;
        std::optional<Color> linea;
        double grosor = 0;
        Qt::PenCapStyle remate = Qt::FlatCap;
        Qt::PenJoinStyle union_ = Qt::MiterJoin;
    };

    // `nivel` and `alto` from 0 to 1; `barras`, when given, holds at least six values.
    Ilustracion(Cual cual, double nivel = 0, double alto = 0, std::optional<std::vector<double>> barras = std::nullopt,
                QWidget* padre = nullptr);

    // Paints again only the shapes the new levels move, and nothing when none moved. Levels are
    // kept to steps of 1/240, finer than a pixel of the drawing at twice its design size.
    void fijarNiveles(double nivel, double alto, std::optional<std::vector<double>> barras = std::nullopt);

    // The drawing's shapes in painting order.
    static std::vector<Figura> construir(Cual cual, double nivel, double alto,
                                         const std::optional<std::vector<double>>& barras);
    // From design units to a canvas of `lienzo`: scaled by the smaller of its sides over 120, centred.
    static QTransform encaje(const QSizeF& lienzo);
    static void pintar(QPainter& pintor, const std::vector<Figura>& figuras, const QSizeF& lienzo, Aspecto aspecto);

    // How many of the drawing's first shapes no level moves: they are painted once into a layer of
    // their own, kept until the size, pixel ratio or colours change.
    static std::size_t figurasFijas(Cual cual);
    // How many ticks went straight to the window (tests).
    int puestasDirectas() const { return puesta_.puestas(); }
    // The shapes the last paint drew, the fixed layer's included when it was drawn again.
    std::size_t figurasPintadas() const { return figurasPintadas_; }
    // Of those, the ones whose coverage had to be rasterised (not kept from an earlier paint).
    std::size_t figurasRasterizadas() const { return figurasRasterizadas_; }

    QSize sizeHint() const override { return {120, 120}; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    // Where the drawing lies and how it is seen: what the widgets under it paint there follows it.
    struct Lugar {
        QPoint enLaVentana;
        QSize tamano;
        qreal escala = 0;
        Aspecto aspecto = Aspecto::claro;
        bool operator==(const Lugar&) const = default;
    };
    // Paints into `atras_` what the window and the widgets under the drawing paint at its place,
    // each as the window would paint it (QWidget::render), in the same order.
    void tomarLoDeAtras(const Lugar& lugar);
    // The drawing into `lienzo_` inside `region`.
    void dibujar(const QRegion& region);
    // What lies under it, then the drawing, inside `region`.
    void componer(QPainter& pintor, const QRegion& region) const;
    // A tick's `zona` put straight into the window's picture and on the screen, without Qt's
    // paint of the window; false when Qt must paint it (nothing was shown then).
    bool pintarDirecto(const QRegion& zona);

    Cual cual_;
    double nivel_;
    double alto_;
    std::optional<std::vector<double>> barras_;
    std::vector<Figura> figuras_;        // the shapes at the current levels, built once per change
    QImage lienzo_;                      // the drawing as last painted, kept for its room
    QImage fondo_;                       // the fixed shapes alone
    std::vector<QRgb> coloresDelFondo_;  // their colours as `fondo_` was painted
    CoberturaDeFiguras cobertura_;       // the moving shapes' coverage at each level step seen
    // The drawing is opaque to the window: at a tick the window paints none of the widgets under
    // it, the drawing lays what they paint there (kept here) under itself. It is taken again when
    // the drawing moves, changes size, pixel ratio or appearance, or is painted for anything but
    // its own levels. With nothing over the drawing, a tick goes straight into the window's picture
    // (puesta_): no widget's paint event runs, and Qt's wait for the server mostly not either.
    QImage atras_;
    Lugar lugarDeAtras_;
    QRegion pedida_;  // what the levels asked to paint again, not painted yet
    PuestaDirecta puesta_;
    bool soloDirectos_ = false;  // nothing but its own puts drew it since the last one
    std::size_t figurasPintadas_ = 0;
    std::size_t figurasRasterizadas_ = 0;
};

}  // namespace zunar
