#pragma once
#include "Negocio/Insignia.h"
#include "Plataforma/EnElProximoTurno.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqLed.h"

#include "Pantallas/Comun/Ficha.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zunar {

class Acciones;
class ZunarFacade;

// The status item's card: the switch and the profile in use with why it is on, the volume with
// the recorder, analysis and tools buttons, the routes line and a pending rule proposal. The
// profile name opens the profiles menu below the card, the tools button the tools menu.
class Popover : public QWidget {
public:
    static constexpr int kAncho = 300;
    static constexpr int kAnchoDeHerramientas = 212;

    // What the card reads.
    struct Entrada {
        bool prendido = true;
        QString nombre;
        std::optional<Insignia> insignia;
        QString razon;
        QString volumenTexto;
        std::optional<QString> lineaDeRutas;
        struct Propuesta {
            QString perfil;
            QString app;
        };
        std::optional<Propuesta> propuesta;
        bool grabando = false;
        bool analisisAbierto = false;
        bool otraHerramientaAbierta = false;  // tone, loudness or two outputs
    };
    static Entrada entradaDe(const ZunarFacade& facade);

    // What the card shows for an entry.
    struct Modelo {
        EqLed::Tono led = EqLed::Tono::acento;
        QString nombre;
        Ficha colorDelNombre = Ficha::texto;
        std::optional<QString> insignia;  // lower case
        Ficha colorDeInsignia = Ficha::texto3;
        QString razon;
        double opacidadDelVolumen = 1;
        QString volumenTexto;
        EqBoton::Estilo grabar = EqBoton::Estilo::oculto;
        EqBoton::Estilo analisis = EqBoton::Estilo::oculto;
        EqBoton::Estilo herramientas = EqBoton::Estilo::oculto;
        std::optional<QString> rutas;
        std::optional<QString> pregunta;
    };
    static Modelo modelo(const Entrada& entrada);

    Popover(ZunarFacade& facade, std::shared_ptr<Acciones> acciones, std::function<void()> abrirVentana,
            std::function<void()> abrirAjustes, double canaleta, QWidget* padre = nullptr);
    ~Popover() override;

    // Reads from `fuente` instead of the controller (sample states).
    void fijarFuente(std::function<Entrada()> fuente);
    const Modelo& modeloActual() const { return modelo_; }
    const std::map<QString, QRectF>& anclas() const { return anclas_; }

    // The name button: the profiles menu left-aligned below the card; nothing without the anchor.
    void abrirPerfiles();
    // The tools button: the tools menu right-aligned with the card; nothing without the anchor.
    void abrirHerramientasSiHayAncla();
    void abrirHerramientas(const QRectF& desde);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    struct Partes;
    void construir(const Modelo& m);
    QWidget* extras(const Modelo& m);
    void reconstruir();
    void pedirReconstruccion();

    ZunarFacade& facade_;
    // The card may be deleted on a later turn than the controller it reads.
    QPointer<ZunarFacade> vivo_;
    std::shared_ptr<Acciones> acciones_;
    std::function<void()> abrirVentana_;
    std::function<void()> abrirAjustes_;
    double canaleta_;
    std::function<Entrada()> fuente_;
    Modelo modelo_;
    std::map<QString, QRectF> anclas_;
    std::unique_ptr<Partes> partes_;
    EnElProximoTurno proximo_{this, [this] { reconstruir(); }};
    std::vector<QMetaObject::Connection> conexiones_;
};

}  // namespace zunar
