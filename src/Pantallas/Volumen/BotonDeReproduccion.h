#pragma once
#include <QAbstractButton>
#include <QString>

#include <string>

#include "Dominio/Icono.h"
#include "Nucleo/Reproductores.h"
#include "Plataforma/Reloj.h"
#include "SistemaDeDiseno/Color.h"

namespace zunar {

// Play/pause of one application's media player in a channel strip: polls the player every 2.0 s
// while on screen and toggles it on a click. An application that is no known player gets nothing.
class BotonDeReproduccion : public QAbstractButton {
    Q_OBJECT
public:
    using Estado = Reproductores::Estado;
    static constexpr double cadaCuanto = 2.0;

    struct Modelo {
        Icono icono = Icono::play;
        Color colorDelIcono;
        Color fondo;
        QString ayuda;  // tooltip and accessibility label
    };
    static Modelo construir(Estado estado, bool encima, const QString& nombre);

    BotonDeReproduccion(std::string paquete, QString nombre, QWidget* padre = nullptr);
    ~BotonDeReproduccion() override;

    // False for an application that is no known player: nothing is drawn.
    bool tieneBoton() const { return conocido_; }
    Estado estado() const { return estado_; }
    void fijarEstado(Estado e);
    bool encima() const { return encima_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void pulsado();
    void leer();

    std::string paquete_;
    QString nombre_;
    bool conocido_ = false;
    Estado estado_ = Estado::sinSaber;
    bool encima_ = false;
    Reloj::Id reloj_ = 0;
};

}  // namespace zunar
