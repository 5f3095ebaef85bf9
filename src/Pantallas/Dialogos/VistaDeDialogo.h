#pragma once
#include "Dominio/Icono.h"
#include "Negocio/Dialogo.h"
#include "Nucleo/Permisos.h"
#include "Pantallas/Comun/TarjetaSobreCapa.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/EqBoton.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace zunar {

class ZunarFacade;

// The full-window dialog: a card over the dimmed main window. Every button ends in `cerrar`,
// `siguiente` (both served by the host), the card's own state, or one of its services.
class VistaDeDialogo : public TarjetaSobreCapa {
public:
    // What the dialogs reach outside the controller; the program's own unless a test sets others.
    struct Servicios {
        std::function<bool()> arranqueActivo;     // the autostart entry is in force
        std::function<bool(bool)> ponerArranque;  // answers whether it is in force afterwards
        std::function<bool(Permisos::Panel)> abrirAjustes;  // false: nothing could be opened
        // Restarts the audio service and answers once; empty without a coordinator.
        std::function<void(std::function<void(bool)>)> reiniciarElAudio;
        std::function<std::string()> textoDeInformes;
        std::function<std::string()> textoDePresencia;
        std::function<void()> enviarInformes;
        std::function<void()> olvidarInformes;
        std::function<void()> avisarPresencia;

        // The login item, the shared permissions, the facade's coordinator (looked up at the
        // press), the crash reports and the usage count.
        static Servicios delPrograma(ZunarFacade* facade);
    };

    // One row of a dialog's list: an icon tile, a number badge, or neither.
    struct Fila {
        std::optional<Icono> icono;
        QString numero;
        QString titulo;
        std::optional<QString> detalle;  // none: the row keeps the line's height
        bool acentuado = false;
    };
    // One of the switching rules that come ready.
    struct Regla {
        QStringList letras;
        QString apps;
        QString cuando;
        QString perfil;
        bool acento = false;
    };
    // The icon box beside a header's title.
    struct Encabezado {
        Icono icono;
        Color tinta;
        Color fondo;
        Color borde;
        double radio;
        double tamanoDelTexto;
    };
    // Everything a dialog shows but its live state.
    struct Modelo {
        int ancho = 560;
        int paso = 0;  // the lit step capsules; 0: no step indicator
        QString titulo;
        QString texto;
        std::optional<Encabezado> encabezado;  // none: the title block under the steps
        std::vector<Fila> filas;
        std::vector<Regla> reglas;
        QString nota;             // in the footer; empty: none
        QString enlace;           // the link beside the buttons; empty: none
        QString enlaceAbierto;    // the link while its detail shows
        QString izquierdo;
        EqBoton::Estilo estiloIzquierdo = EqBoton::Estilo::normal;
        QString derecho;
    };

    static constexpr int kMargen = 26;
    static constexpr int kAltoDeLaVista = 180;  // the preview box's most

    static Modelo modelo(Dialogo::Cual cual);
    // What the stuck-audio dialog shows and copies.
    static QString comando();
    // Mono 12.5 medium, or smaller until the command fits `sitio` pixels.
    static QFont fuenteDelComando(int sitio);

    VistaDeDialogo(Dialogo::Cual cual, Permisos::Panel panel, std::function<void()> cerrar,
                   std::function<void()> siguiente, ZunarFacade* facade, Servicios servicios,
                   QWidget* padre = nullptr);
    VistaDeDialogo(Dialogo::Cual cual, Permisos::Panel panel, std::function<void()> cerrar,
                   std::function<void()> siguiente, ZunarFacade* facade, QWidget* padre = nullptr)
        : VistaDeDialogo(cual, panel, std::move(cerrar), std::move(siguiente), facade,
                         Servicios::delPrograma(facade), padre) {}

    Dialogo::Cual cual() const { return cual_; }
    Permisos::Panel panel() const { return panel_; }
    bool arranque() const { return arranque_; }
    bool verElComando() const { return verElComando_; }
    bool noSePudo() const { return noSePudo_; }
    // The dialogs Escape closes: those asking for a permission or offering a fix, where closing
    // answers nothing ("Ahora no", "Cancelar").
    static bool seCierraConEscape(Dialogo::Cual cual);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void construir();
    void alternarElDetalle();
    void reiniciar();
    void responder(const char* claveActivo, const char* clavePreguntado, bool si);
    void ponerArranque(bool activo);
    QWidget* pie(const Modelo& m);
    QWidget* piezaDeEnlaces(const Modelo& m);

    Dialogo::Cual cual_;
    Permisos::Panel panel_;
    std::function<void()> cerrar_;
    std::function<void()> siguiente_;
    QPointer<ZunarFacade> facade_;
    Servicios servicios_;
    bool arranque_ = false;
    bool verElComando_ = false;
    bool noSePudo_ = false;
    bool sinAjustes_ = false;  // the desktop's settings could not be opened
    QWidget* cuerpo_ = nullptr;
};

}  // namespace zunar
