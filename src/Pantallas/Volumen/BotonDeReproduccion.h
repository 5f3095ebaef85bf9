#pragma once
#include <QAbstractButton>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Dominio/Icono.h"
#include "Nucleo/Reproductores.h"
#include "Plataforma/Reloj.h"
#include "SistemaDeDiseno/Color.h"

namespace zunar {

// Play/pause of one application's media player in a channel strip: polls the player every 2.0 s
// while on screen and toggles it on a click. The player is whichever answers for the application's
// processes; while none does, nothing is drawn.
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

    // The pids of an application's processes now, by its key.
    using ProcesosDe = std::function<std::vector<std::int32_t>(const std::string&)>;

    BotonDeReproduccion(std::string paquete, QString nombre, ProcesosDe procesosDe, QWidget* padre = nullptr);
    ~BotonDeReproduccion() override;

    // False while no player answers for the application: nothing is drawn.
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
    // The tooltip and label of the state and pointer now, and a repaint.
    void mostrar();
    std::vector<std::int32_t> procesos() const;

    std::string paquete_;
    QString nombre_;
    ProcesosDe procesosDe_;
    bool conocido_ = false;
    Estado estado_ = Estado::sinSaber;
    bool encima_ = false;
    Reloj::Id reloj_ = 0;
};

}  // namespace zunar
