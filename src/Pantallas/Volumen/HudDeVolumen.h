#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

#include "Dominio/Icono.h"
#include "Plataforma/Reloj.h"
#include "SistemaDeDiseno/Color.h"

namespace zunar {

class ZunarFacade;

// The small volume display: mute or volume icon, 16 segments, the output's name and the number.
class VistaDelHud : public QWidget {
    Q_OBJECT
public:
    static constexpr int segmentos = 16;

    struct Entrada {
        double volumenPropio = 1.0;
        bool mudo = false;
        std::string salida;
    };
    struct Modelo {
        double nivel = 0;  // 0 while muted
        int encendidos = 0;
        Icono icono = Icono::vol;
        Color colorDelIcono;
        QString numero;  // "—" while muted
        QString salida;
        QString etiqueta;  // for accessibility
    };
    static Modelo construir(const Entrada& entrada);
    static Entrada leer(const ZunarFacade& facade);

    explicit VistaDelHud(const ZunarFacade& facade, QWidget* padre = nullptr);
    // Takes the controller's values anew.
    void refrescar(const ZunarFacade& facade);
    const Modelo& modelo() const { return modelo_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Modelo modelo_;
};

// The one volume display on screen: a frameless tool window without focus or input in the top
// right corner of the primary screen, closed 1.4 s after the last press.
class HudDeVolumen {
public:
    static constexpr double segundos = 1.4;

    static HudDeVolumen& compartido();

    // Shows the display for the controller (or refreshes the one on screen) and restarts the timer.
    void mostrar(const ZunarFacade& facade);
    void cerrar();
    QWidget* panel() const { return panel_.data(); }

private:
    void reprogramar();

    QPointer<QWidget> panel_;
    QPointer<VistaDelHud> vista_;
    Reloj::Id apagador_ = 0;
};

}  // namespace zunar
