#pragma once
#include "Dominio/Icono.h"
#include "Dominio/Perfil.h"
#include "Negocio/Navegacion.h"
#include "Pantallas/Acciones.h"
#include "Pantallas/Entorno.h"
#include "Pantallas/Ficha.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace zunar {

class ZunarFacade;

// The card that fills the floating menu panel: one of the menu kinds drawn from a small set of
// blocks (header, row, divider, footer command, command row) inside a rounded frame whose width
// depends on the kind. The card changes nothing itself: every click becomes an action id that
// `ejecutar` turns into a call on the screen actions or on what the opener gave it.
class VistaDeMenu : public QWidget {
public:
    // What a click does.
    struct Accion {
        enum class Tipo { elegir, todasLasSalidas, elegirSalida };
        Tipo tipo = Tipo::elegir;
        std::optional<Perfil> perfil;  // elegir
        std::uint32_t salida = 0;      // elegirSalida
        bool operator==(const Accion&) const = default;

        static Accion elegirPerfil(Perfil p) { return {Tipo::elegir, std::move(p), 0}; }
        static Accion irATodasLasSalidas() { return {Tipo::todasLasSalidas, std::nullopt, 0}; }
        static Accion elegirLaSalida(std::uint32_t id) { return {Tipo::elegirSalida, std::nullopt, id}; }
    };

    // The blocks a kind is built from, with the values each kind passes.
    struct Cabecera {
        QString titulo;
        QString detalle;
    };
    struct Fila {
        double alto = 44;
        bool activa = false;
        bool apagada = false;
        std::optional<Icono> icono;
        bool marcaIzquierda = false;
        QString titulo;
        QString detalle;
        std::vector<double> ganancias;
        Accion accion;
    };
    struct Separador {};
    struct Pie {
        Icono icono = Icono::salidas;
        QString texto;
        bool conFlecha = false;
        Accion accion;
    };
    // A command row (`accion` / `contenidoDeAccion`).
    struct Comando {
        Icono icono = Icono::edit;
        QString texto;
        std::optional<QString> atajo;
        bool peligro = false;
        Accion accion;
    };
    using Bloque = std::variant<Cabecera, Fila, Separador, Pie, Comando>;

    // What the card reads. The kinds fill `bloques` from the controller; without one
    // (`conControlador` false) they give their sample content and no action reaches anything.
    struct Entrada {
        Menu::Cual cual = Menu::Cual::perfil;
        bool conControlador = false;
        std::vector<Bloque> bloques;
    };
    // Filled from the controller (null: the no-controller case).
    static Entrada entradaDe(Menu::Cual cual, const ZunarFacade* facade);

    // What the opener supplies: the pick of a profile and the outputs footer.
    struct Abridor {
        std::function<void(const Perfil&)> elegir;
        std::function<void()> todasLasSalidas;
    };

    // ---- The model -------------------------------------------------------------------------
    struct Texto {
        QString texto;
        QFont fuente;
        Ficha color = Ficha::texto;
        QRectF marco;
        bool alaDerecha = false;
    };
    struct IconoEn {
        Icono icono = Icono::edit;
        double lado = 14;
        Ficha color = Ficha::texto3;
        QRectF marco;
    };
    struct Tile {
        Icono icono;
        bool acentuado = false;
        QRectF marco;
    };
    struct Curva {
        QRectF marco;
        EqCurva::Campos campos;
    };
    struct Sombra {
        Ficha color = Ficha::acento;
        double opacidad = 0;
        double radio = 0;
        bool operator==(const Sombra&) const = default;
    };
    enum class Tipo { cabecera, fila, separador, pie, comando };
    struct Elemento {
        Tipo tipo = Tipo::fila;
        QRectF marco;  // in the card's coordinates
        double radio = 8;
        Ficha fondo = Ficha::claro;
        Ficha borde = Ficha::claro;
        std::optional<Sombra> sombra;
        bool encendible = false;  // takes the hover fill
        bool encima = false;      // the pointer is over it
        Ficha rellenoAlPasar = Ficha::claro;
        std::optional<Accion> accion;
        bool manita = false;
        bool seleccionado = false;  // for accessibility
        std::vector<Texto> textos;
        std::vector<IconoEn> iconos;
        std::optional<Tile> tile;
        std::optional<Curva> curva;
        std::optional<QRectF> filete;
    };
    struct Modelo {
        double ancho = 0;
        double alto = 0;
        double radio = 12;
        double relleno = 8;
        Ficha fondo = Ficha::ventanaSolida;
        Ficha borde = Ficha::ventanaBorde;
        bool conControlador = false;
        std::vector<Elemento> elementos;
    };

    // The card's width for a kind.
    static double ancho(Menu::Cual cual);
    // `encima`: the index of the block under the pointer.
    static Modelo construir(const Entrada& entrada, const Entorno& entorno, std::optional<int> encima = std::nullopt);
    // Runs a click's action once (nothing without a controller).
    static void ejecutar(const Accion& accion, Acciones& acciones, const Abridor& abridor);

    VistaDeMenu(Entrada entrada, Acciones& acciones, Abridor abridor, QWidget* padre = nullptr);
    ~VistaDeMenu() override;

    // Rebuilds the content from the controller whenever it changes.
    void seguir(ZunarFacade* facade);
    void fijarEntrada(Entrada entrada);
    const Modelo& modelo() const { return modelo_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    std::optional<int> elementoEn(QPointF punto) const;
    void fijarEncima(std::optional<int> i);
    void reconstruir();
    double nivelAlPasar(int i) const;

    Entrada entrada_;
    Acciones& acciones_;
    Abridor abridor_;
    Modelo modelo_;
    std::optional<int> encima_;
    std::optional<int> presionado_;
    std::map<int, std::unique_ptr<Transicion>> niveles_;
    QMetaObject::Connection conexion_;
};

}  // namespace zunar
