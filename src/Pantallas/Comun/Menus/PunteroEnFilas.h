#pragma once
#include "SistemaDeDiseno/Transicion.h"

#include <QPointF>

#include <map>
#include <memory>
#include <optional>

class QMouseEvent;
class QWidget;

namespace zunar {

// The pointer over the rows one widget draws: the row it is over, each row's hover fade, and a
// click, which is a left press and its release on one row. The widget finds the row under a point.
class PunteroEnFilas {
public:
    explicit PunteroEnFilas(QWidget* vista) : vista_(vista) {}

    // The pointer is now over `fila` (none: over no row); `manita` shows the pointing hand there.
    // False when it already was.
    bool pasar(std::optional<int> fila, bool manita);
    std::optional<int> encima() const { return encima_; }
    // The rows changed and the one under the pointer is gone.
    void olvidar() { encima_.reset(); }
    // How far the row's hover fill has faded in, 0 to 1.
    double nivel(int fila) const;

    void presionar(const QMouseEvent& evento, std::optional<int> fila);
    // The row clicked by this release, if any.
    std::optional<int> soltar(const QMouseEvent& evento, std::optional<int> fila);

private:
    QWidget* vista_;
    std::optional<int> encima_;
    std::optional<int> presionada_;
    std::map<int, std::unique_ptr<Transicion>> niveles_;
};

}  // namespace zunar
