#pragma once
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/DesplazadorDeTira.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QScrollArea;
class QWheelEvent;

namespace zunar {

class Analizador;
class BarraDeDesplazamiento;
class EqCordillera;
class PinturaGuardada;
class Transicion;
namespace PiezasDeGrafica {
class CurvaAnimada;
class GestoDeRueda;
class PosicionDelVisor;
}

// The 32-band graph: one strip that holds, per band, a slot of the curve canvas and a fader under
// it, scrolling sideways when the 32 slots do not fit. Over it the dB labels, the active band's
// readout, the overview with its visor, the faders' height handle and the strip's scroll bar.
// Faders, canvas points and the wheel over a fader report each change through alMover; the graph
// never writes the curve itself.
class GraficaDeBandas : public QWidget {
public:
    struct Referencia {
        std::vector<double> ganancias;
        Color color;
        QString rotulo;
    };
    using Fila = std::vector<double>;
    struct Campos {
        // The 32 gains, read and written (the writer is the caller's choice).
        std::function<std::vector<double>()> ganancias;
        std::function<void(std::vector<double>)> fijarGanancias;
        std::function<int()> activa;
        std::function<void(int)> fijarActiva;
        bool apagada = false;
        std::optional<std::vector<Fila>> espectro;
        Analizador* fuente = nullptr;
        // Every change of a band the user makes: band index and gain in dB.
        std::function<void(int, double)> alMover;
        std::vector<Referencia> referencias;
        bool compacta = false;
        QPointF pad{22, 7};
        double rango = 12;
    };

    // The box the wheel monitor reads, so the monitor installed once sees the current values.
    class RuedaDeNiveladores {
    public:
        std::optional<int> banda;  // the fader under the pointer
        bool apagada = false;
        std::function<double(int)> ganancia;
        std::function<void(int, double)> mover;

        // A wheel step over the fader: true when it changed a gain (the event is then consumed).
        // No pixel delta: a notch of ±0.5 dB; a pixel delta (touchpad): 0.05 dB per pixel.
        bool girar(QPoint pixeles, QPoint angulo) const;
    };

    // What a key does to the bands, as a fader strip answers it: Left/Right choose the band,
    // Up/Down step its gain by a wheel notch (0.5 dB), Page Up/Down by 3 dB, Home sets 0 dB.
    // The band and gain to report, or, for Left/Right, the band to choose; none for other keys.
    struct Tecla {
        int banda = 0;
        std::optional<double> ganancia;
    };
    static std::optional<Tecla> tecla(int codigo, int activa, double ganancia);

    static constexpr const char* kAltoDeNiveladores = "zunar.altoDeNiveladores";
    static constexpr const char* kAnchoDeBanda = "zunar.anchoDeBanda";

    // Points per band slot for a visible width and a chosen width (0 or less: automatic).
    static double anchoBanda(double anchoVisible, double elegido, bool compacta);
    struct Alturas {
        double tope = 0;    // the tallest the fader strip may be
        double tira = 0;    // the fader strip
        double lienzo = 0;  // the curve canvas above it
        double pista = 0;   // one fader's track
    };
    static Alturas alturas(double alto, double elegido, bool compacta);
    // How far the strip moves left when rendered without a scroll area: the active band centred
    // as far as the strip allows.
    static double corrimiento(double anchoDeBanda, int activa, double anchoVisible);
    // Band i of a curve; a missing band reads 0 dB.
    static double gananciaDe(const std::vector<double>& ganancias, int i);
    static QString textoDeNivelador(double g);  // "+3.0", "0.0", "-2.5"
    // How the fader values fit columns `ancho` wide: every `cada`-th band, counted from the active
    // one, shows its value in a box `cada` columns wide, in `fuente` (10 pt, smaller in narrow
    // columns), so no value is cut and none runs into the next.
    struct Valores {
        int cada = 1;
        QFont fuente;
    };
    static Valores valoresPara(double ancho, bool activo);
    static QString textoDeLectura(double g);    // "+12.0 dB"
    static Color colorDeBanda(int i, bool apagada);

    explicit GraficaDeBandas(Campos campos, QWidget* padre = nullptr);
    ~GraficaDeBandas() override;
    void fijar(Campos campos);
    const Campos& campos() const { return campos_; }

    // The current layout.
    double anchoBanda() const;
    Alturas alturas() const;
    double anchoVisible() const { return width(); }
    int activa() const;
    std::vector<double> ganancias() const;
    // The curve as drawn now: it follows the gains along the thumb spring.
    std::vector<double> gananciasVistas() const;
    // A canvas point's scale now: 2.6 while hovered (not the active one), on the same spring.
    double escalaDelPunto(int banda) const;
    // How far a fader has faded into its hovered look and into its active look (0…1).
    double fundidoAlPasar(int banda) const;
    double fundidoActivo(int banda) const;
    bool conMiniatura() const;
    bool conBarra() const;
    bool conJalador() const { return !campos_.compacta; }
    double altoElegido() const;
    double anchoElegido() const;

    DesplazadorDeTira& desplazador() { return desplazador_; }
    RuedaDeNiveladores& rueda() { return rueda_; }
    bool vigilaLaRueda() const { return vigia_ != nullptr; }

    // Where band `banda` at `dB` is drawn on the canvas, in this widget's coordinates.
    QPointF punto(int banda, double dB) const;
    // The centre of band `banda`'s fader thumb at `dB`, in this widget's coordinates.
    QPointF pulgar(int banda, double dB) const;
    // The overview box and its visor (x and width in the box), the readout box, in this widget.
    QRectF marcoDeMiniatura() const;
    double visorX() const;
    double visorLargo() const;
    QRectF marcoDeLectura() const;
    QRectF marcoDelJalador() const;
    // The readout's texts: caption, band, value, and the value's colour.
    std::vector<QString> textosDeLectura() const;
    Color colorDeLectura() const;
    // The visor's width in an overview `util` wide showing the fraction `fraccion`.
    static double largoDelVisor(double util, double fraccion);
    // The dB labels' texts and where their centres sit (y, in this widget).
    std::vector<std::pair<QString, double>> rotulosDeY() const;
    // How many times the labels and the readout were drawn anew rather than copied (tests).
    int dibujosDeLoDeEncima() const;

    // The pieces, for tests and the portraits.
    QScrollArea* area() const { return area_; }
    BarraDeDesplazamiento* barra() const { return barra_; }
    QWidget* tira() const { return tira_; }
    QWidget* lienzo() const;
    QWidget* niveladores() const;
    QWidget* miniatura() const;
    QWidget* jalador() const;
    EqCordillera* cordillera() const { return cordillera_; }
    std::optional<int> encimaDe() const { return encimaDe_; }
    std::optional<int> encimaDelNivelador() const { return encimaDelNivelador_; }

    // Sound again after a silence: the resting live ridges look at the analyser again.
    void despertar();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // The pieces; nested, they reach the graph's private members.
    class Lienzo;
    class FondoDelLienzo;
    class Curva;
    class Niveladores;
    class Miniatura;
    class Jalador;
    class Sobre;

    void construir();
    void colocar();
    void refrescarCordillera();
    // The strip centres the band at once unless `centrarYa` is false (a wheel gesture in course).
    void elegir(int banda, bool centrarYa = true);
    void mover(int banda, double ganancia);
    void centrar(bool animado);
    void vigilarLaRueda();
    void dejarLaRueda();
    void fijarAltoElegido(double alto);
    void fijarAnchoElegido(double ancho);
    void redibujar();
    void fijarEncimaDe(std::optional<int> punto);
    void pintarFondo(QPainter& p);
    void enmascararLosFondos();

    Campos campos_;
    DesplazadorDeTira desplazador_;
    RuedaDeNiveladores rueda_;
    QObject* vigia_ = nullptr;
    std::unique_ptr<PiezasDeGrafica::GestoDeRueda> gesto_;
    QScrollArea* area_ = nullptr;
    QWidget* tira_ = nullptr;
    Lienzo* lienzo_ = nullptr;
    EqCordillera* cordillera_ = nullptr;
    Curva* curva_ = nullptr;
    std::unique_ptr<PinturaGuardada> fondo_;
    // The background's opaque part (all but its rounded corners) as opaque children: one below the
    // rest, one under the canvas with the grid over it. A repaint inside them does not make Qt paint
    // the window and panels behind the graph.
    QWidget* fondoOpaco_ = nullptr;
    FondoDelLienzo* fondoDelLienzo_ = nullptr;
    std::unique_ptr<PinturaGuardada> sobreGuardado_;  // the labels and the readout
    // What the labels' key is made of that does not move with the sound, kept when it changes
    // rather than asked for every frame: the canvas height as laid out, the readout's caption.
    double lienzoColocado_ = 0;
    QString rotuloDeLectura_;
    Niveladores* niveladores_ = nullptr;
    QWidget* sobre_ = nullptr;
    Miniatura* miniatura_ = nullptr;
    Jalador* jalador_ = nullptr;
    BarraDeDesplazamiento* barra_ = nullptr;
    std::optional<int> encimaDe_;
    std::unique_ptr<PiezasDeGrafica::CurvaAnimada> curvaVista_;
    std::vector<std::unique_ptr<Transicion>> escalas_;
    std::unique_ptr<PiezasDeGrafica::PosicionDelVisor> visor_;
    std::optional<int> encimaDelNivelador_;
    std::optional<int> activaVista_;
    double anchoAplicado_ = 0;
};

}  // namespace zunar
