#pragma once
#include "Dominio/Filtro.h"
#include "Dominio/Uuid.h"
#include "SistemaDeDiseno/DesplazadorDeTira.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;

namespace zunar {

class Analizador;
class BarraDeDesplazamiento;
class EqCordillera;
class Transicion;
namespace PiezasDeGrafica {
class CurvaAnimada;
class GestoDeRueda;
class PosicionDelVisor;
}

// The parametric graph: the summed response of the filters on a 1408-pt log-frequency canvas
// from 16 Hz to 20 kHz that scrolls sideways, one numbered handle per filter, and over it the dB
// labels, the selected filter's readout, the overview and the scroll bar. Dragging a handle
// reports the changed filter, the wheel over it changes its Q, a double click asks to open it.
class GraficaParametrica : public QWidget {
public:
    using Fila = std::vector<double>;
    struct Campos {
        std::vector<Filtro> filtros;
        std::function<std::optional<Uuid>()> activo;
        std::function<void(std::optional<Uuid>)> fijarActivo;
        bool apagada = false;
        std::optional<std::vector<Fila>> espectro;
        Analizador* fuente = nullptr;
        std::function<void(const Filtro&)> alCambiar;
        std::function<void(const Filtro&)> alEditar;
        QPointF pad{22, 0};
        double rango = 12;
    };
    static constexpr double kAncho = 1408;
    static constexpr int kValores = 241;
    static constexpr double kRadioDeToque = 17;

    // The box the wheel watch reads: the list last synchronised and where the canvas sits in its
    // window (refreshed on every move, resize and scroll).
    class EnlaceDeRueda {
    public:
        std::vector<Filtro> filtros;
        QRectF marco;                                     // the canvas in its window
        std::function<QPointF(const Filtro&)> posicion;  // a handle's centre on the canvas
        bool apagada = false;
        std::function<void(const Filtro&)> alCambiar;
        std::function<void(const Uuid&)> alActivar;

        // The filter whose handle lies under a point of the canvas's window; the later one wins.
        std::optional<Filtro> tiradorBajo(QPointF enLaVentana) const;
        // A wheel step over `f`: true when it was taken (Q changed, or no callback to tell).
        bool girar(const Filtro& f, QPoint pixeles, QPoint angulo) const;
    };

    // What a key does to a filter: Left/Right move its frequency by a twelfth of an octave,
    // Up/Down its gain by 0.5 dB, Page Up/Down (or Shift with Up/Down) narrow and widen it (Q by a
    // quarter octave's ratio), Home sets its gain to 0 dB. The filter changed; none for other keys or
    // a filter the keys cannot change (a measured one).
    static std::optional<Filtro> tecla(const Filtro& f, int codigo, Qt::KeyboardModifiers modificadores);

    // Mapping on a canvas `ancho` × `alto` with the given insets and range.
    struct Mapa {
        double ancho = kAncho;
        double alto = 0;
        QPointF pad;
        double rango = 12;
        double x(double hz) const;
        double y(double dB) const;
        double hz(double x) const;
        double dB(double y) const;
    };
    // The summed response at 241 points from 16 Hz to 20 kHz, at 48 kHz.
    static std::vector<double> respuesta(const std::vector<Filtro>& filtros);
    // The octave lines and their labels.
    static const std::vector<std::pair<double, QString>>& octavas();

    explicit GraficaParametrica(Campos campos, QWidget* padre = nullptr);
    ~GraficaParametrica() override;
    void fijar(Campos campos);
    const Campos& campos() const { return campos_; }

    Mapa mapa() const;
    // Where a frequency and gain are drawn, in this widget's coordinates.
    QPointF punto(double hz, double dB) const;
    double hzEn(double x) const;
    double dBEn(double y) const;
    // The filter whose handle is under a point of this widget.
    std::optional<Filtro> filtroEn(QPointF punto) const;
    // The filter the readout shows (the selected one, else the first) and its number.
    std::optional<std::pair<Filtro, int>> mostrado() const;
    QRectF marcoDeLectura() const;
    // The readout's texts as drawn (empty without filters) and whether it carries "MEDIDO".
    std::vector<QString> textosDeLectura() const;
    QRectF marcoDeMiniatura() const;
    QRectF visor() const;  // in the overview
    // The response as drawn now: it follows the filters on the thumb spring, and at once while a
    // handle is dragged.
    std::vector<double> respuestaVista() const;
    // A handle as drawn now: canvas x, dB, hover scale (1.25 hovered) and selection (0…1), each
    // following on the thumb spring; the dragged handle follows the pointer at once.
    struct TiradorVisto {
        double x = 0;
        double dB = 0;
        double escala = 1;
        double eleccion = 0;
    };
    TiradorVisto tiradorVisto(const Filtro& f) const;
    std::optional<Uuid> encimaDe() const { return encimaDe_; }
    std::optional<Uuid> arrastrando() const { return arrastrando_; }

    DesplazadorDeTira& desplazador() { return desplazador_; }
    EnlaceDeRueda& enlace() { return enlace_; }
    bool vigilaLaRueda() const { return vigia_ != nullptr; }
    QScrollArea* area() const { return area_; }
    BarraDeDesplazamiento* barra() const { return barra_; }
    QWidget* lienzo() const;
    QWidget* miniatura() const;
    EqCordillera* cordillera() const { return cordillera_; }

    // Sound again after a silence: the resting live ridges look at the analyser again.
    void despertar();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // The pieces; nested, they reach the graph's private members.
    class Lienzo;
    class Frente;
    class Sobre;
    class Miniatura;

    void colocar();
    void sincronizar();
    void sondear();
    void elegir(const Uuid& id);
    void centrar(double x, bool animado);
    // The strip brings the active filter to its middle.
    void centrarElActivo();
    std::optional<Uuid> activo() const;

    Campos campos_;
    DesplazadorDeTira desplazador_;
    EnlaceDeRueda enlace_;
    QObject* vigia_ = nullptr;
    std::unique_ptr<PiezasDeGrafica::GestoDeRueda> gesto_;
    std::optional<Uuid> filtroDeLaRueda_;  // the one the wheel gesture holds
    QScrollArea* area_ = nullptr;
    QWidget* lienzo_ = nullptr;
    Frente* frente_ = nullptr;
    EqCordillera* cordillera_ = nullptr;
    QWidget* sobre_ = nullptr;
    Miniatura* miniatura_ = nullptr;
    BarraDeDesplazamiento* barra_ = nullptr;
    struct Animados;
    Animados& animados(const Uuid& id) const;
    std::optional<Uuid> encimaDe_;
    std::optional<Uuid> arrastrando_;
    std::unique_ptr<PiezasDeGrafica::CurvaAnimada> curvaVista_;
    std::unique_ptr<PiezasDeGrafica::PosicionDelVisor> visor_;
    mutable std::vector<std::unique_ptr<Animados>> tiradores_;
    mutable QString lecturaTrazada_;
    std::optional<std::optional<Uuid>> activoVisto_;
};

}  // namespace zunar
