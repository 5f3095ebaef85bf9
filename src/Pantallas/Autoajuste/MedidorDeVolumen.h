#pragma once
#include "SistemaDeDiseno/RecorridoDeValor.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QWidget>

#include <optional>

namespace zunar {

class ZunarFacade;

// The measurement's volume cap: a track the user drags to the highest output volume the level
// search may reach, with the output's current volume marked on it. Every change of a drag writes
// "zunar.topeDeMedicion" to the standard settings; the shown cap is the stored one clamped to
// 0.20…0.85, and the stored value stays as it is until the user drags.
class MedidorDeVolumen : public QWidget {
public:
    // The track area: draws the cap and takes the pointer.
    class Pista : public QWidget {
    public:
        explicit Pista(ZunarFacade& facade, QWidget* padre = nullptr);
        bool encima() const { return encima_; }
        bool arrastrando() const { return arrastrando_; }
        double escalaDelPulgar() const { return escala_.valor(); }
        double opacidadDelHalo() const { return halo_.valor(); }
        // The x of a cap in the track's coordinates.
        double xDe(double fraccion) const { return recorrido().posicionDe(fraccion); }

    protected:
        bool event(QEvent* evento) override;
        void paintEvent(QPaintEvent* evento) override;
        void mousePressEvent(QMouseEvent* evento) override;
        void mouseMoveEvent(QMouseEvent* evento) override;
        void mouseReleaseEvent(QMouseEvent* evento) override;

    private:
        void llevarA(double x);
        void seguirAlPulgar();
        RecorridoDeValor recorrido() const { return {static_cast<double>(width())}; }

        ZunarFacade& facade_;
        bool encima_ = false;
        bool arrastrando_ = false;
        RecorridoDeValor::Arrastre arrastre_;
        Transicion escala_;
        Transicion halo_;
    };

    static constexpr double kMinimo = 0.20;
    static constexpr double kMaximo = 0.85;
    static constexpr int kAlto = 58;
    static constexpr int kEspacioArriba = 14;

    explicit MedidorDeVolumen(ZunarFacade& facade, QWidget* padre = nullptr);

    // The cap as shown: the stored one clamped.
    static double topeMostrado();
    // "55 %": a fraction as a whole percentage.
    static QString porcentaje(double fraccion);
    Pista& pista() const { return *pista_; }

private:
    void anunciar();

    ZunarFacade& facade_;
    Pista* pista_;
};

}  // namespace zunar
