#pragma once
#include "Dominio/Icono.h"
#include "SistemaDeDiseno/EqPiezaDeVidrio.h"
#include "SistemaDeDiseno/Halo.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace zunar {

// The design system's push button. The accent style gets a raised body (tinted glass face,
// gradient rim, a coloured glow below it); every other style a flat body (optional glass face,
// thin border, soft shadow). It reports back only by running its action once per click.
class EqBoton : public QAbstractButton {
public:
    enum class Talla { m, s };
    enum class Estilo { normal, acento, linea, fantasma, ambar, oculto, ocultoVivo };

    struct Campos {
        std::optional<QString> titulo = std::nullopt;
        std::optional<Icono> icono = std::nullopt;
        Talla talla = Talla::m;
        Estilo estilo = Estilo::normal;
        std::optional<double> ancho = std::nullopt;
        bool crecer = false;
        bool cuadrado = false;
    };

    // The flat body in one state.
    struct CuerpoPlano {
        bool vidrio = false;  // a glass face
        double brillo = 0;
        std::optional<Color> tinte;
        double realce = 0;           // `texto` fill opacity over the face
        std::optional<Color> borde;  // none: clear
        double sombraOpacidad = 0;
        double sombraRadio = 0;
        double sombraDesplazamiento = 0;
        double luz = 0;  // brightness added to the face
    };

    // The raised body in one state (the pressed row wins over hovered, then the size).
    struct CuerpoElevado {
        double resplandorEncoge;
        double resplandorDesplazamiento;
        double resplandorRadio;
        double resplandorOpacidad;
        double brillo;
        double rebote;
        double realceArriba;
        double bordeArriba;
        double bordeAbajo;
        double sombraDeAcento;
        double sombraDeAcentoRadio;
        double sombraOpacidad;
        double sombraRadio;
        double sombraDesplazamiento;
        double opacidadDelTinte;
        double saturacion;
        double luz;
    };

    EqBoton(Campos campos, std::function<void()> accion, QWidget* padre = nullptr);

    static Color color(Estilo estilo, bool encima);
    static std::optional<Color> borde(Estilo estilo, bool encima);
    static Color fondo(bool encima);
    static CuerpoPlano cuerpoPlano(Estilo estilo, bool encima);
    static CuerpoElevado cuerpoElevado(Talla talla, bool encima, bool presionado, bool oscuro);
    // Scale and downward offset of the whole button in the pressed state.
    static double escala(bool presionado) { return presionado ? 0.97 : 1.0; }
    static double hundimiento(Estilo estilo, bool presionado) {
        return presionado && estilo == Estilo::acento ? 1.0 : 0.0;
    }
    // The frame of the label: height h, width by the rules of `ancho`, `cuadrado` and the style's
    // minimum; `crecer` is the size policy.
    static QSize tamano(const Campos& campos);
    static QFont fuente(Talla talla);

    bool encima() const { return encima_; }
    bool presionado() const { return presionado_; }
    const Halo& halo() const { return *halo_; }
    const Campos& campos() const { return campos_; }
    // A new style on the same button: a control kept across state changes keeps its clicks.
    void fijarEstilo(Estilo estilo);
    // A new title on the same button, its width following.
    void fijarTitulo(const QString& titulo);

    QSize sizeHint() const override { return tamano(campos_); }
    QSize minimumSizeHint() const override { return tamano(campos_); }

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void seguirAlHalo();
    void pintarPlano(QPainter& p, const QRectF& marco, double e);
    void pintarElevado(QPainter& p, const QRectF& marco, double e, double h);

    Campos campos_;
    std::function<void()> accion_;
    bool encima_ = false;
    bool presionado_ = false;
    Transicion nivelEncima_;
    Transicion nivelPresion_;
    Halo* halo_;
};

// A button style that only reports the press state into the caller's binding.
void presionable(QAbstractButton* boton, const std::function<void(bool)>& presionado);

// A plain click target around any label: the whole rectangle takes the click (transparent parts
// too) and shows the pointing hand; nothing changes on press.
class Plano : public QAbstractButton {
public:
    Plano(QWidget* etiqueta, std::function<void()> accion, QWidget* padre = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace zunar
