#pragma once
#include "Pantallas/Volumen/SeccionVolumen.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/EqLed.h"

#include <QAbstractButton>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace zunar {

class BotonDeSilencio;
class Fader;
class RotuloDeVolumen;

// One application's strip (or the joined system channel's) in its output's box: the head (handle,
// icon, name, state line), the fader with its live meter, the readout, the loudness reading while
// matching is on, and the mute, matching and play buttons. It keeps no state: the tab hands it the
// channel again on every refresh and every write goes through the tab, once per key.
class TiraDeCanal : public QWidget {
public:
    using Canal = SeccionVolumen::Canal;

    struct LineaDeEstado {
        QString texto;
        EqLed::Tono led = EqLed::Tono::apagado;
        friend bool operator==(const LineaDeEstado&, const LineaDeEstado&) = default;
    };
    // The loudness reading's two lines; the second is the "fija" caption when `empareja` is false.
    struct Lectura {
        QString medida;
        Color colorDeMedida;
        QString segunda;
        Color colorDeSegunda;
        bool cap = false;
    };

    // Calendar days from `desde` to `hasta` in local time (23:00 to 01:00 is one day).
    static int dias(SeccionVolumen::Fecha desde, SeccionVolumen::Fecha hasta);
    // Playing, in a call, or silent with the meter still above 0.05.
    static bool vivo(const Canal& canal, std::optional<double> medidor);
    static LineaDeEstado lineaDeEstado(const Canal& canal, bool vivo, int dias);
    static double opacidad(const Canal& canal, bool vivo, int dias);
    // "62 %", or the offset "+0.0 dB" when centred.
    static QString cifra(double nivel, bool centrado, double desvio);
    static Lectura lectura(std::optional<double> lufs, bool empareja, std::optional<double> correccion);

    TiraDeCanal(SeccionVolumen& seccion, Canal canal, bool asa, QWidget* padre = nullptr);

    // Reads the channel's values again (the tab calls it on every refresh).
    void fijar(const Canal& canal);
    // A tick of the meter: the strip is read again only when it starts or stops looking alive;
    // `lectura` reads the loudness lines again too.
    void fijarMedidor(std::optional<double> medido, bool lectura);
    const Canal& canal() const { return canal_; }
    bool centrado() const;
    double opacidadAhora() const;

    Fader* fader() const { return fader_; }
    BotonDeSilencio* silencio() const { return silencio_; }
    // The matching toggle in its look now (check while taking part, lock when left out).
    QAbstractButton* emparejado() const { return seccion_.participa(canal_) ? participa_ : fuera_; }
    QWidget* cabeza() const { return cabeza_; }
    QString textoDelEstado() const;
    QString textoDeLaCifra() const;
    Lectura lecturaAhora() const;

protected:
    // The head's press, move and release: a drag after 4 pt, the drop at the release.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir(bool asa);

    SeccionVolumen& seccion_;
    Canal canal_;
    QPointer<QWidget> cabeza_;
    QPointer<EqLed> led_;
    QPointer<Fader> fader_;
    QPointer<QWidget> lectura_;
    std::vector<QPointer<RotuloDeVolumen>> lineasDeLectura_;
    QPointer<BotonDeSilencio> silencio_;
    QPointer<QAbstractButton> participa_;
    QPointer<QAbstractButton> fuera_;
    class VeloDeTira : public QWidget {
    public:
        explicit VeloDeTira(QWidget* tira);
        void fijar(double opacidad);
        double opacidad() const { return opacidad_; }

    protected:
        bool eventFilter(QObject* objeto, QEvent* evento) override;
        void paintEvent(QPaintEvent* evento) override;

    private:
        double opacidad_ = 1.0;
    };
    VeloDeTira* velo_ = nullptr;
    std::optional<QPointF> inicio_;
    bool vivoAhora_ = false;
    bool arrastrando_ = false;
};

}  // namespace zunar
