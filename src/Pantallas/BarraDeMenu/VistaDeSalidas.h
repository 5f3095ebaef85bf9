#pragma once
#include "Nucleo/DSP/RetardoDeSalida.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Pantallas/Comun/Ficha.h"
#include "Plataforma/EnElProximoTurno.h"
#include "Plataforma/Reloj.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zunar {

class ZunarFacade;

// The two-outputs tool: how late the output in use (A) and a second output (B) play, from what
// each declares to the audio system, with the difference and whether it shows with video. It
// only reads: both outputs again every second while it is shown.
class VistaDeSalidas : public QWidget {
public:
    using Salida = SalidasDeAudio::Salida;
    using Medida = RetardoDeSalida::Medida;
    static constexpr int kAncho = 300;
    static constexpr int kAnchoDelSelector = 220;
    static constexpr double kLargoDeBarra = 52;

    VistaDeSalidas(ZunarFacade& facade, std::function<void()> cerrar, QWidget* padre = nullptr);
    ~VistaDeSalidas() override;

    // ---- What the view shows, as plain values ------------------------------------------------
    // A piece of the sentence: an output's name, or the words between.
    struct Trozo {
        QString texto;
        bool nombre = false;
        bool operator==(const Trozo&) const = default;
    };
    struct Diferencia {
        QString numero;
        Ficha color = Ficha::texto3;
        std::vector<Trozo> frase;  // the sentence, or the hint alone
        QString texto() const;
        bool operator==(const Diferencia&) const = default;
    };
    static Diferencia diferencia(const std::optional<Medida>& a, const std::optional<Medida>& b, const QString& nombreA,
                                 const QString& nombreB, std::size_t salidas);

    struct Fila {
        QString nombre;
        QString detalle;
        QString valor;
        double barra = 0;  // pt
        bool operator==(const Fila&) const = default;
    };
    // The bar scale shared by both rows: the largest of 1 ms and the two delays.
    static double escala(const std::optional<Medida>& a, const std::optional<Medida>& b);
    static Fila fila(const std::optional<Salida>& salida, const std::optional<Medida>& medida, double escala,
                     bool retrato, const QString& nombreDeMuestra, const QString& claseDeMuestra);
    // "48 kHz", "44.1 kHz", "—" without a rate.
    static QString texto(std::optional<double> muestreo);
    // N of the sentence: |d| rounded, halves away from zero.
    static long long redondeo(double d);

    // ---- State ------------------------------------------------------------------------------
    std::uint32_t idB() const { return idB_; }
    void fijarIdB(std::uint32_t id);
    const std::optional<QRectF>& anclaDelMenu() const { return anclaDelMenu_; }
    const std::optional<Medida>& medidaA() const { return medidaA_; }
    const std::optional<Medida>& medidaB() const { return medidaB_; }
    const Diferencia& diferenciaActual() const { return diferencia_; }

    // The listed outputs (virtual ones left out), the current output's id, A and B.
    std::vector<Salida> salidas() const;
    std::uint32_t actual() const;
    std::optional<Salida> salidaA() const;
    std::optional<Salida> salidaB() const;

    // Reads both outputs' figures again.
    void medir();
    // The output-B picker beside `desde`; nothing without it.
    void abrirElMenu(const std::optional<QRectF>& desde);

protected:
    void showEvent(QShowEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void reconstruir();
    void pedirReconstruccion();

    ZunarFacade& facade_;
    QPointer<ZunarFacade> vivo_;
    std::function<void()> cerrar_;
    std::uint32_t idB_ = 0;
    std::optional<QRectF> anclaDelMenu_;
    std::optional<Medida> medidaA_;
    std::optional<Medida> medidaB_;
    Reloj::Id reloj_ = 0;
    bool mostrada_ = false;
    EnElProximoTurno proximo_{this, [this] { reconstruir(); }};
    Diferencia diferencia_;
    // What the body shows now.
    struct Mostrado {
        Diferencia diferencia;
        Fila a, b;
        bool operator==(const Mostrado&) const = default;
    };
    Mostrado mostrado_;
    QPointer<QWidget> cuerpo_;
    QWidget* lugarDelCuerpo_ = nullptr;
    std::vector<QMetaObject::Connection> conexiones_;
};

}  // namespace zunar
