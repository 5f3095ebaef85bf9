#pragma once
#include <QColor>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <string>

namespace zunar {

// A small volume bar: track, fill and knob; with a key and changes allowed, ten invisible tap
// zones over it, zone i asking for i/10 (never 0). Its right end leaves room for the knob to
// overhang by 3.5 pt at full level.
class JaladorChico : public QWidget {
public:
    JaladorChico(double nivel, bool silenciada, std::optional<std::string> clave, bool puedeCambiar,
                 QWidget* padre = nullptr);

    static constexpr double kSobra = 4.0;
    double anchoDeBarra() const { return width() - kSobra; }
    QRectF relleno() const;
    QRectF perilla() const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    double nivel_;
    bool silenciada_;
    QColor acento_;  // as the view was built
};

}  // namespace zunar
