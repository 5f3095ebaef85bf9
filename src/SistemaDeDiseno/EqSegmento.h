#pragma once
#include "SistemaDeDiseno/Atadura.h"
#include "SistemaDeDiseno/Halo.h"
#include "SistemaDeDiseno/Texto.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QWidget>

#include <map>
#include <optional>
#include <vector>

namespace zunar {

// The segmented control: text segments in a sunken rail; the chosen one sits on a glass thumb
// that slides between segments. Each segment measures its own rectangle in the rail ("carril":
// the area inside the 2 pt padding) and the thumb takes the chosen one's.
class EqSegmento : public QWidget {
public:
    struct Medidas {
        double altoDelSegmento;
        double altoDelControl;
        double tamanoDeLetra;
        double relleno;
    };
    using MarcosDeSegmento = std::map<int, QRectF>;

    EqSegmento(std::vector<QString> opciones, Atadura<int> elegido, bool crecer, bool compacto,
               QWidget* padre = nullptr);

    static Medidas medidas(bool compacto);
    // The text of segment i: its colour by selection and hover.
    static LineaDeTexto celda(const QString& texto, bool compacto, bool elegida, bool encima);

    const MarcosDeSegmento& marcos() const { return marcos_; }
    std::optional<int> encima() const { return encima_; }
    std::optional<int> presionado() const { return presionado_; }
    // The chosen segment's rectangle, which the thumb slides to (none when no segment has it).
    std::optional<QRectF> pulgar() const;
    QWidget* segmento(int i) const;

    // Hover and press of the segments (their widgets report here).
    void entrar(int i);
    void salir(int i);
    void presionar(int i);
    void soltar(int i, QPointF traslado);

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void medir();
    void seguirAlPulgar();
    QRectF rectanguloAhora() const;

    std::vector<QString> opciones_;
    Atadura<int> elegido_;
    bool crecer_;
    bool compacto_;
    MarcosDeSegmento marcos_;
    std::optional<int> encima_;
    std::optional<int> presionado_;
    std::vector<QWidget*> celdas_;
    QWidget* carril_;
    // The thumb slides from `desde_` to the chosen rectangle with the spring.
    std::optional<QRectF> desde_;
    std::optional<QRectF> hacia_;
    Transicion deslizar_;
};

}  // namespace zunar
