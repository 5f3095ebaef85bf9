#pragma once
#include "Dominio/Filtro.h"
#include "Dominio/Uuid.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;

namespace zunar {

// The strip of filter cards under the parametric graph, with the add card at its end. A click on
// a card selects it (a measured one opens instead), a double click opens it.
class TarjetasDeFiltros : public QWidget {
public:
    struct Campos {
        std::vector<Filtro> filtros;
        std::function<std::optional<Uuid>()> activo;
        std::function<void(std::optional<Uuid>)> fijarActivo;
        bool puedeAgregar = true;
        std::function<void(const Filtro&)> alQuitar;
        std::function<void(const Filtro&)> alAbrir;
        std::function<void()> alAgregar;
        double hueco = 8;
        double anchoMinimo = 140;
    };
    static constexpr int kAlto = 76;

    explicit TarjetasDeFiltros(Campos campos, QWidget* padre = nullptr);
    void fijar(Campos campos);
    const Campos& campos() const { return campos_; }

private:
    void construir();

    Campos campos_;
    QWidget* fila_;
};

}  // namespace zunar
