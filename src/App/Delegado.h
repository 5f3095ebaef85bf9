#pragma once
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Negocio/Dialogo.h"
#include "Plataforma/Reloj.h"

namespace zunar {

class BarraDeMenu;
class InstanciaUnica;
class PanelDeAviso;
class PuenteDeWidgets;
class TeclasDeVolumen;
class Ventanas;
class ZunarFacade;

// The application delegate: holds the controller for the life of the process and, once the
// application has finished launching, builds the shell around it in a fixed order, then wakes the
// controller 2.0 s later, asks for report and usage consent 3.0 s later and checks the usage count
// every hour. Main thread only.
class Delegado : public QObject {
    Q_OBJECT
public:
    static constexpr double kEsperaDelCoordinador = 2.0;
    // How often a coordinator held back for a test looks again.
    static constexpr double kMientrasSeRetiene = 0.1;
    static constexpr double kEsperaDelConsentimiento = 3.0;
    static constexpr double kCadaCuantoLaPresencia = 3600.0;
    // How long a tray host is waited for before the main window opens in its place, in checks.
    static constexpr double kEsperaDeLaBandeja = 2.0;
    static constexpr int kVueltasDeLaBandeja = 20;
    // Said in the main window when no tray host shows the status item.
    static QString avisoSinBandeja();

    // What the start-up calls outside the shell; tests put recording fakes in their place.
    struct Servicios {
        std::function<void()> armarInformes;
        std::function<bool()> pruebas;  // true: a scenario ran, the process ends
        std::function<void()> aplicarElTema;
        std::function<void()> enviarPendientes;
        std::function<void()> alArrancarPresencia;
        std::function<void(ZunarFacade&)> despertar;
        std::function<void()> arrancarActualizador;
        std::vector<std::string> argumentos;  // the launch switches are read from here
        std::function<bool()> hayBandeja;     // a tray host shows the status item; none: there is one
        // Test seam (ZUNAR_DIALOGO): a dialog the main window opens on when "--ventana" opens it.
        std::optional<Dialogo::Cual> dialogo;
        // Test seam (ZUNAR_RETENER_COORDINADOR): while it answers true the coordinator does not come.
        std::function<bool()> retenerElCoordinador;
        static Servicios reales();
    };

    // The program's delegate: the real services and a controller on the shared store.
    Delegado();
    Delegado(std::unique_ptr<ZunarFacade> facade, Servicios servicios, QObject* padre = nullptr);
    ~Delegado() override;

    // The start-up sequence. False when the process should end here (status 0): another copy
    // runs, or a scenario self-test ran.
    bool applicationDidFinishLaunching();
    // Another launch asked this copy to show itself: opens the main window.
    void applicationShouldHandleReopen();

    ZunarFacade& facade() const { return *facade_; }
    BarraDeMenu* barra() const { return barra_.get(); }
    Ventanas* ventanas() const { return ventanas_.get(); }
    // The steps taken, in order (diagnostics and tests).
    const std::vector<std::string>& pasos() const { return pasos_; }

    // There is something to report: a crash file, or a readable, non-empty events file.
    static bool hayQueInformar();
    // The consent step, holding the controller weakly: nothing at all once it is gone.
    static void pedirConsentimiento(const QPointer<ZunarFacade>& facade, const Servicios& servicios);

private:
    bool hay(const char* interruptor) const;
    void buscarLaBandeja();
    void llegaElCoordinador();

    std::unique_ptr<ZunarFacade> facade_;
    Servicios servicios_;
    std::unique_ptr<InstanciaUnica> instancia_;
    std::unique_ptr<Ventanas> ventanas_;
    std::unique_ptr<BarraDeMenu> barra_;
    std::unique_ptr<TeclasDeVolumen> teclas_;
    // The widget bridge (step 7), kept for the life of the process.
    std::unique_ptr<PuenteDeWidgets> puente_;
    // What shows the floating notice, installed for the life of the shell.
    std::unique_ptr<PanelDeAviso> aviso_;
    std::vector<std::string> pasos_;
    Reloj::Id horario_ = 0;
    Reloj::Id coordinador_ = 0;
    Reloj::Id bandeja_ = 0;
};

}  // namespace zunar
