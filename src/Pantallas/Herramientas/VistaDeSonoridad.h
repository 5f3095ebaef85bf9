#pragma once
#include "Nucleo/DSP/MedidorDeSonoridad.h"
#include "Pantallas/Comun/Ficha.h"
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"
#include "Plataforma/Reloj.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace zunar {

class ZunarFacade;

// The loudness panel's content: the integrated loudness against a delivery target (number, badge,
// scale), the momentary and short-term loudness and the true peak, the target picker and the
// buttons that restart or stop the measurement. While it measures, a 0.1 s tick copies the meter's
// reading.
class VistaDeSonoridad : public VistaDeHerramienta {
public:
    using Lectura = MedidorDeSonoridad::Lectura;
    enum class Objetivo { streaming, podcast, ebu };
    static constexpr int kAncho = 300;
    static constexpr double kTic = 0.1;

    VistaDeSonoridad(ZunarFacade& facade, std::function<void()> cerrar, QWidget* padre = nullptr);
    ~VistaDeSonoridad() override;

    // ---- What the view shows, as plain values ------------------------------------------------
    // Any index but 1 and 2 is streaming.
    static Objetivo objetivoDe(int indice);
    static double meta(Objetivo objetivo);  // −14, −16, −23 LUFS
    // The band on the scale in 24ths of its width (−30 … −6 LUFS).
    static std::pair<int, int> banda(Objetivo objetivo);
    // None without an integrated value; else whether it is within 1 LU of the target.
    static std::optional<bool> enRango(const Lectura& lectura, Objetivo objetivo);
    // "%.1f" with U+2212 for the minus; "—" when absent.
    static QString texto(std::optional<float> valor);
    // "%02d:%02d" in whole seconds: 3725 s reads "62:05".
    static QString texto(double duracion);
    // Where the marker goes, as a fraction of the scale; none without an integrated value.
    static std::optional<double> marcador(const Lectura& lectura);
    // The reading shown while screens are rendered for portraits.
    static Lectura muestra();

    struct Insignia {
        QString texto;
        Ficha tono = Ficha::acento;
        bool operator==(const Insignia&) const = default;
    };
    struct Modelo {
        QString duracion;
        bool midiendo = false;
        QString integrada;
        Ficha tono = Ficha::texto2;
        std::optional<Insignia> insignia;
        std::optional<double> marcador;
        std::pair<int, int> banda;
        QString momentanea;
        QString cortoPlazo;
        QString picoReal;
        QString objetivo;  // "Objetivo · −14 LUFS ±1"
        bool operator==(const Modelo&) const = default;
    };
    static Modelo modelo(const Lectura& lectura, Objetivo objetivo, bool midiendo);

    // ---- State ------------------------------------------------------------------------------
    int objetivo() const { return objetivo_; }
    void fijarObjetivo(int indice);
    const Lectura& lectura() const { return lectura_; }
    bool midiendo() const { return midiendo_; }
    const Modelo& modeloActual() const { return modelo_; }
    // One tick: the meter's reading again.
    void tic();
    // Whether the tick runs (only while measuring).
    bool latiendo() const { return tic_.corriendo(); }

private:
    void reconstruir();
    void actualizar();
    // The figures of a new model written into the body in place: whether only they changed.
    bool escribirLasCifras(const Modelo& nuevo);
    void seguir(bool si);

    ZunarFacade& facade_;
    QPointer<ZunarFacade> vivo_;
    std::function<void()> cerrar_;
    int objetivo_ = 0;
    Lectura lectura_;
    bool midiendo_ = false;
    Modelo modelo_;
    // The body's figures, written in place while measuring.
    QPointer<QWidget> principal_;
    QPointer<LineaDeHerramienta> duracion_, momentanea_, cortoPlazo_, picoReal_;
    TicDeHerramienta tic_;
};

}  // namespace zunar
