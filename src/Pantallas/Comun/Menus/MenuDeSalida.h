#pragma once
#include "Dominio/Icono.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Entorno.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zunar {

// A card to pick one output, or none, for a floating panel: a caption, the "none" row, a divider
// and one row per output given. It looks like the floating menus but draws no curves and changes
// nothing itself: a click hands the output's UID (none for the "none" row) to `elegir`, and the
// host decides what else happens. To show another choice the host builds it again.
class MenuDeSalida : public QWidget {
public:
    struct Ninguna {
        QString titulo;
        QString detalle;
    };
    // Every text is shown as given; the caller localises it.
    struct Campos {
        QString titulo;
        Ninguna ninguna;
        std::vector<ZunarFacade::SalidaVisible> salidas;
        std::optional<std::string> elegida;  // UID
    };

    static constexpr double ancho = 300;

    // A 48 pt row at `y` in a card of inner width `anchoInterior`: tile, title and detail, check.
    static VistaDeMenu::Elemento fila(Icono icono, const QString& titulo, const QString& detalle, bool activa,
                                      VistaDeMenu::Accion accion, double y, double anchoInterior);
    // `encima`: the index of the element under the pointer.
    static VistaDeMenu::Modelo construir(const Campos& campos, const Entorno& entorno,
                                         std::optional<int> encima = std::nullopt);

    MenuDeSalida(Campos campos, std::function<void(const std::optional<std::string>&)> elegir,
                 QWidget* padre = nullptr);
    ~MenuDeSalida() override;

    const VistaDeMenu::Modelo& modelo() const { return modelo_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    void fijarEncima(std::optional<int> i);
    void reconstruir();

    Campos campos_;
    std::function<void(const std::optional<std::string>&)> elegir_;
    VistaDeMenu::Modelo modelo_;
    PunteroEnFilas puntero_{this};
};

}  // namespace zunar
