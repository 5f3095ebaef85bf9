#pragma once
#include <QIcon>
#include <QWidget>

#include <cstdint>
#include <string>

#include "SistemaDeDiseno/Color.h"

namespace zunar {

// The icon of another application, looked up anew at every painting: the running application of
// `pid`, else the installed application `paquete`, else the theme's generic program icon, else a
// drawn rounded square. Shown lado x lado, clipped to corners of `radio`.
class IconoDeApp : public QWidget {
    Q_OBJECT
public:
    IconoDeApp(std::string paquete, std::int32_t pid, double lado, double radio, QWidget* padre = nullptr);

    enum class Origen { enMarcha, instalada, generica };
    struct Eleccion {
        Origen origen = Origen::generica;
        QIcon icono;  // null for the drawn generic square
    };
    // The icon named by the desktop entry of the application identifier; null when the identifier
    // has no entry, no Icon key, or the icon cannot be loaded.
    static QIcon iconoDeLaAplicacion(const std::string& identificador);
    static Eleccion elegir(const std::string& paquete, std::int32_t pid);

    static void pintar(QPainter& pintor, const Eleccion& eleccion, const QRectF& caja, double radio, Aspecto aspecto);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::string paquete_;
    std::int32_t pid_;
    double lado_;
    double radio_;
};

}  // namespace zunar
