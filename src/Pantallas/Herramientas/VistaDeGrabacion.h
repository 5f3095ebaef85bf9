#pragma once
#include "Nucleo/DSP/Grabadora.h"
#include "Pantallas/Comun/Ficha.h"
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"
#include "Plataforma/Reloj.h"
#include "SistemaDeDiseno/EqBoton.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

namespace zunar {

class ZunarFacade;

// The recording panel's content: the title bar with the recording's size and duration, a level
// meter, the format with its menu, the output recorded, the buttons and the recorder's failure.
// The recorder is not observable: a 0.08 s tick reads it and rebuilds what changed.
class VistaDeGrabacion : public VistaDeHerramienta {
public:
    static constexpr int kAncho = 300;
    static constexpr int kSegmentos = 26;
    static constexpr int kAnchoDelMenu = 200;
    static constexpr double kTic = 0.08;

    VistaDeGrabacion(ZunarFacade& facade, std::function<void()> cerrar, QWidget* padre = nullptr);
    ~VistaDeGrabacion() override;

    // ---- What the view shows, as plain values ------------------------------------------------
    // What it reads from the recorder and the controller.
    struct Lectura {
        bool grabando = false;
        bool pausada = false;
        double duracion = 0;
        std::int64_t bytes = 0;
        std::optional<std::string> falla;
        Grabadora::Formato formato = Grabadora::Formato::flac;
        QString salida;
    };
    struct Boton {
        QString titulo;
        EqBoton::Estilo estilo = EqBoton::Estilo::fantasma;
        bool operator==(const Boton&) const = default;
    };
    enum class Punto { ninguno, grabando, enPausa };  // none, `rojoGrabando`, `ambar`
    struct Modelo {
        QString titulo;
        Punto punto = Punto::ninguno;
        bool late = false;
        std::optional<QString> tamano;    // while a recording is open
        std::optional<QString> duracion;  // while a recording is open
        double opacidadDelMedidor = 1;
        QString formato;
        QString descripcion;
        bool formatoHabilitado = true;
        QString salida;
        Boton izquierdo;
        Boton derecho;
        std::optional<QString> falla;
        bool operator==(const Modelo&) const = default;
    };
    static Modelo modelo(const Lectura& l);
    // Lit segments for a linear peak: none at −54 dBFS and below, all 26 at 0 dBFS and above.
    static int encendidos(float nivel);
    // A segment's colour: `control` unlit, the accent up to index 22, amber from 23.
    static Ficha colorDelSegmento(int i, int encendidos);
    // The level after one tick: what arrived, or the last level fallen by 0.72.
    static float siguienteNivel(float vivo, float llega) { return std::max(llega, vivo * 0.72f); }
    // The format's description in the row ("comprimido") or in the menu ("comprimido · pesa menos").
    static QString descripcion(Grabadora::Formato formato, bool enElMenu);

    // ---- State ------------------------------------------------------------------------------
    float nivelVivo() const { return nivelVivo_; }
    const Modelo& modeloActual() const { return modelo_; }
    const std::optional<QRectF>& anclaDelFormato() const { return anclaDelFormato_; }
    Lectura leer() const;
    // One tick: the level and the model again.
    void tic();
    // The format menu under the format button; nothing without its rectangle.
    void abrirElMenuDeFormato(const std::optional<QRectF>& desde);

private:
    void reconstruir();
    void escribirLasCifras();
    void pausarOSeguir();

    ZunarFacade& facade_;
    QPointer<ZunarFacade> vivo_;
    std::function<void()> cerrar_;
    float nivelVivo_ = 0;
    std::optional<QRectF> anclaDelFormato_;
    Modelo modelo_;
    QWidget* medidor_ = nullptr;
    int nivelPintado_ = -1;  // the meter's level as last painted, in steps of its width
    // After the members it reads: a tick may come as soon as the view shows.
    TicDeHerramienta tic_;
};

}  // namespace zunar
