#pragma once
#include "Dominio/Banda.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/Texto.h"
#include "SistemaDeDiseno/Transicion.h"
#include "SistemaDeDiseno/VectorAnimable.h"

#include <QObject>
#include <QPainterPath>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QRegion;
class QScrollArea;
class QWheelEvent;

namespace zunar {

class Analizador;
class DesplazadorDeTira;
class EqCordillera;

// What the band graph and the parametric graph share: their scroll area, ridges, frame, boxes, dB
// labels, readout, overview, zone curves and the application-wide wheel watch.
namespace PiezasDeGrafica {

// A scroll area with hidden bars and a clear background around `contenido`, bound to `desplazador`.
QScrollArea* areaDeTira(QWidget* padre, QWidget* contenido, DesplazadorDeTira& desplazador);

// Runs `accion` now, 0.15 s and 0.45 s later while `dueno` lives: a scroll area just shown needs
// its layout before it can be centred. After the last run it traces "<quien>: centrada", which
// tests of the running program wait for before they point at the strip.
void tresVeces(QObject* dueno, const char* quien, const std::function<void()>& accion);

// The ridges behind a curve in `padre` at `marco`: made, updated or removed (null) as the
// appearance setting and the spectrum say (a live analyser first, else stored rows).
EqCordillera* ponerCordillera(EqCordillera* actual, QWidget* padre, const QRect& marco, Analizador* fuente,
                              const std::optional<std::vector<std::vector<double>>>& espectro);

// Grid lines: 1-pt strokes in `color`.
void pintarRejilla(QPainter& p, const QPainterPath& lineas, Color color, const QWidget* w);

// A zone of a curve: its area at 0.1, a 7-pt glow at 0.22 and the 2.4-pt line.
void pintarZona(QPainter& p, const QPainterPath& area, const QPainterPath& linea, Color color, const QWidget* w);
// An overview's back: its box at 0.92, then each zone's area at 0.14 and its 1.4-pt line, the
// paths as `forma(zona, area)` gives them.
void pintarFondoDeMiniatura(QPainter& p, const QRectF& caja, bool apagada,
                            const std::function<QPainterPath(Banda::Zona, bool)>& forma, const QWidget* w);

// A graph's frame: the inset panel with its 8-pt corners.
inline constexpr int kRadioDelMarco = 8;
void pintarMarco(QPainter& p, const QRectF& caja, const QWidget* w);

// A box over the graph: the panel at `opacidad`, radius 6, a 1-pt border in filete2.
void pintarCaja(QPainter& p, const QRectF& caja, double opacidad, const QWidget* w);
// The overview's visor: radius 3, the text colour at 0.06 with a border at 0.16.
void pintarVisor(QPainter& p, const QRectF& visor, const QWidget* w);

// An overview's curve sits 4 pt in from its box's sides and 5 pt from its top and bottom.
inline constexpr QPointF kMargenDeMiniatura{4, 5};
// An overview's back with `valores` drawn as `Forma` draws one zone of a curve.
template <class Forma>
void pintarFondoDeMiniatura(QPainter& p, const QRectF& caja, bool apagada, const std::vector<double>& valores,
                            double rango, const QWidget* w) {
    pintarFondoDeMiniatura(
        p, caja, apagada,
        [&](Banda::Zona z, bool area) {
            return Forma{valores, rango, kMargenDeMiniatura, z, area}.path(caja);
        },
        w);
}
// A press or drag at `x` in an overview `ancho` wide brings that part of a strip `largo` long to
// the middle of the visible width, at once.
void irDesdeMiniatura(DesplazadorDeTira& desplazador, double x, double ancho, double largo);

// The dB labels at the left of the canvas: "+12", "0" and "−12" centred on the heights given, each
// on the inset colour with 3 pt more on its right, its left edge at `x` (Qt::AlignLeft) or its
// middle there (Qt::AlignHCenter).
using RotulosDeY = std::vector<std::pair<QString, double>>;
RotulosDeY rotulosDeY(double arriba, double cero, double abajo);
QRectF marcoDeRotuloDeY(const QString& texto, double y, double x, Qt::Alignment alineacion);
void pintarRotulosDeY(QPainter& p, const RotulosDeY& rotulos, double x, Qt::Alignment alineacion, const QWidget* w);

// A readout row: the caption in a 10-pt cap, the name in 12-pt semibold and the value in 12-pt
// figures in `color`.
std::vector<LineaDeTexto> filaDeLectura(const QString& rotulo, const QString& nombre, const QString& valor,
                                        Color color);
// Its pieces 8 apart inside margins of 6 (top, bottom) and 10 (sides); `extra` is the width of
// what follows the texts (a badge), 0 for nothing.
QSizeF tamanoDeLectura(const std::vector<LineaDeTexto>& fila, double extra = 0);
// Paints the box and the texts; answers the x where the extra piece goes.
double pintarLectura(QPainter& p, const QRectF& caja, const std::vector<LineaDeTexto>& fila, const QWidget* w);

// A layer of a graph that only paints, with an antialiased painter and the region due; it takes
// no clicks unless `tocable`.
class Pintura : public QWidget {
public:
    using Pintar = std::function<void(QPainter& p, const QRegion& zona)>;
    Pintura(QWidget* padre, const QString& nombre, Pintar pintar, bool tocable = false);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Pintar pintar_;
};

// A list of values on screen (a curve) that follows its target along the thumb spring: a new
// target sets off from where the shown values stand; `saltar` follows at once. While a portrait is
// rendered every change is immediate.
class CurvaAnimada {
public:
    CurvaAnimada(QWidget* widget, std::vector<double> inicial);
    void ir(const std::vector<double>& destino);
    void saltar(const std::vector<double>& valores);
    std::vector<double> valor() const;
    const std::vector<double>& destino() const { return hasta_.valores; }
    bool enMarcha() const { return progreso_.enMarcha(); }
    // How each frame is painted, in place of the widget's update() (the curve shows in more than
    // one piece).
    void alPintar(std::function<void()> pintar) { progreso_.alPintar(std::move(pintar)); }

private:
    VectorAnimable desde_;
    VectorAnimable hasta_;
    Transicion progreso_;  // 0 → 1 from desde_ to hasta_
};

// Where an overview's visor stands: it follows the strip's position on a 0.08-s ease-out, at once
// while a portrait is rendered.
class PosicionDelVisor {
public:
    explicit PosicionDelVisor(QWidget* miniatura) : t_(kCurva, miniatura) {}
    void seguir(double posicion);
    double valor() const { return t_.valor(); }

private:
    static constexpr Fichas::Animacion kCurva{Fichas::Animacion::Forma::salida, 0.08, 0};
    Transicion t_;
};

// One wheel gesture over a graph: the piece (a band, a filter) its first notch acted on takes the
// next notches while the pointer stays where it was, even once the strip has moved that piece from
// under it. The strip's centring on that piece waits until the wheel has rested `kReposo` seconds:
// `alReposar` runs then.
class GestoDeRueda {
public:
    static constexpr int kReposo = 350;  // milliseconds
    GestoDeRueda(QObject* dueno, std::function<void()> alReposar);
    // Whether a notch with the pointer at `global` goes on with the gesture.
    bool sigue(QPoint global) const { return enCurso_ && global == donde_; }
    // A notch at `global` changed its piece.
    void tomar(QPoint global);
    // An event that changed nothing (a sideways swipe, no piece under the pointer) ends it.
    void soltar() { enCurso_ = false; }
    // Notches are still coming: the strip keeps still.
    bool girando() const;

private:
    QTimer* reposo_;
    QPoint donde_;
    bool enCurso_ = false;
};

// Watches every wheel event of the application while it lives; `girar` answers whether the
// event was used (it is then consumed).
class VigiaDeRueda : public QObject {
public:
    using Girar = std::function<bool(QWidget* receptor, const QWheelEvent& evento)>;
    VigiaDeRueda(Girar girar, QObject* padre);
    ~VigiaDeRueda() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    Girar girar_;
};

}  // namespace PiezasDeGrafica
}  // namespace zunar
