#pragma once
#include "Pantallas/Herramientas/Goniometro.h"
#include "Pantallas/Herramientas/Historia.h"
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace zunar {

class ZunarFacade;
class Espectrograma;
class Correlometro;

// The analysis panel's content: a spectrogram of the last 256 spectrum rows (newest at the top), a
// goniometer of the last 512 stereo pairs or the correlation meter, chosen by a segmented control,
// over a footer that explains what is shown. A 1/30 s tick reads the main engine's live data; with
// no coordinator yet it only looks every half second for one. The corner at the bottom right
// resizes the window, its top left fixed.
class VistaDeAnalisis : public VistaDeHerramienta {
public:
    using Par = Goniometro::Par;
    static constexpr double kTic = 1.0 / 30;
    static constexpr double kEsperaDelSistema = 0.5;
    static constexpr int kPares = 512;

    VistaDeAnalisis(ZunarFacade& facade, std::function<void()> cerrar, QWidget* padre = nullptr);
    ~VistaDeAnalisis() override;

    // ---- Plain values ---------------------------------------------------------------------------
    // The goniometer's next zoom: 8 % of the way to 0.92 / peak, held within 1 … 60; silence
    // (peak ≤ 0.004) keeps it.
    static double zoom(const std::vector<Par>& nube, double actual);
    // The portraits' cloud.
    static std::vector<Par> nubeDeMuestra();
    // The footer under a view.
    static QString pie(int vista, float correlacion);
    // The window frame for a corner dragged by `traslado` from `inicio`: the top left stays, the
    // size within the limits.
    static QRect marcoArrastrado(const QRect& inicio, QPoint traslado, QSize minimo, QSize maximo);

    // ---- State ----------------------------------------------------------------------------------
    int vista() const { return vista_; }
    void fijarVista(int vista);
    const Historia& historia() const { return historia_; }
    const std::vector<Par>& nube() const { return nube_; }
    float correlacion() const { return correlacion_; }
    double escalaDelGonio() const { return escalaDelGonio_; }
    QWidget* ventana() const { return ventana_; }
    // The tick's interval now: 0 when none runs.
    double intervalo() const { return tic_.intervalo(); }
    // One tick: a row to the history, then the goniometer's points or the correlation.
    void latir();
    // The resize corner's drag, in global coordinates from where it began; and its end.
    void arrastrar(QPoint traslado);
    void soltar();

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void construir();
    void mostrarVista();
    void latirCada(double segundos);
    // The engine's ring, oldest pair first, consistent with its write index.
    void copiarPares();

    QPointer<ZunarFacade> vivo_;
    std::function<void()> cerrar_;
    int vista_ = 0;
    Historia historia_;
    std::vector<Par> nube_;
    float correlacion_ = 1;
    double escalaDelGonio_ = 1;
    QPointer<QWidget> ventana_;
    std::optional<QRect> marcoAlEmpezar_;

    QPointer<Espectrograma> espectrograma_;
    QPointer<Goniometro> goniometro_;
    QPointer<Correlometro> correlometro_;
    QPointer<QWidget> pie_;
    QPointer<QWidget> esquina_;
    TicDeHerramienta tic_;  // last: it stops before the rest goes
};

}  // namespace zunar
