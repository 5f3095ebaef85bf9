#pragma once
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace zunar {

// A decorative falling spectrum: bars lower towards the right.
class EqEspectro : public QWidget {
public:
    EqEspectro(int n, std::uint32_t semilla, bool delCuarto, QWidget* padre = nullptr);
    static std::vector<QRectF> barras(int n, std::uint32_t semilla, QSizeF tamano);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int n_;
    std::uint32_t semilla_;
    bool delCuarto_;
};

}  // namespace zunar
