#include "App/Delegado.h"

#include "App/BarraDeMenu.h"
#include "Herramientas/Pruebas.h"
#include "Negocio/Actualizador.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/Presencia.h"
#include "Negocio/PuenteDeWidgets.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/TeclasDeVolumen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/MotorDeAudio.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Pantallas/Dialogos/PanelDeAviso.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Pantallas/Volumen/HudDeVolumen.h"
#include "Plataforma/Informes.h"
#include "Plataforma/InstanciaUnica.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSystemTrayIcon>

#include <algorithm>
#include <iterator>
#include <utility>

namespace zunar {

Delegado::Servicios Delegado::Servicios::reales() {
    Servicios s;
    s.armarInformes = [] { Informes::armar(); };
    s.pruebas = [] { return Pruebas::siSePidieron(); };
    s.aplicarElTema = [] { Apariencia::compartida().aplicarElTema(); };
    s.enviarPendientes = [] { Informes::enviarPendientes(); };
    s.alArrancarPresencia = [] { Presencia::alArrancar(); };
    s.despertar = [](ZunarFacade& f) { f.despertar(); };
    s.arrancarActualizador = [] { Actualizador::compartido(); };
    for (const QString& a : QCoreApplication::arguments()) s.argumentos.push_back(a.toStdString());
    s.hayBandeja = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    // The steps of the first start have no other way in from outside the program yet.
    const QString pedido = qEnvironmentVariable("ZUNAR_DIALOGO");
    for (const auto& [nombre, cual] : {std::pair{"permisoDeAudio", Dialogo::Cual::permisoDeAudio},
                                       std::pair{"seCambiaSolo", Dialogo::Cual::seCambiaSolo},
                                       std::pair{"yaEsta", Dialogo::Cual::yaEsta},
                                       std::pair{"permisoDeMicrofono", Dialogo::Cual::permisoDeMicrofono}})
        if (pedido == QLatin1String(nombre)) s.dialogo = cual;
    // Tests of the first seconds hold the coordinator back for as long as this file exists.
    if (const QString retener = qEnvironmentVariable("ZUNAR_RETENER_COORDINADOR"); !retener.isEmpty())
        s.retenerElCoordinador = [retener] { return QFileInfo::exists(retener); };
    return s;
}

Delegado::Delegado() : Delegado(std::make_unique<ZunarFacade>(Almacen::compartido()), Servicios::reales()) {}

Delegado::Delegado(std::unique_ptr<ZunarFacade> facade, Servicios servicios, QObject* padre)
    : QObject(padre),
      facade_(std::move(facade)),
      servicios_(std::move(servicios)),
      instancia_(std::make_unique<InstanciaUnica>()) {}

Delegado::~Delegado() {
    Reloj::actual().cancelar(horario_);
    Reloj::actual().cancelar(coordinador_);
    Reloj::actual().cancelar(bandeja_);
    // The shell goes before the controller it holds.
    barra_.reset();
    ventanas_.reset();
    teclas_.reset();
    puente_.reset();
    if (aviso_) AvisoFlotante::compartido().instalar(nullptr);
}

bool Delegado::hay(const char* interruptor) const {
    return std::find(servicios_.argumentos.begin(), servicios_.argumentos.end(), interruptor) !=
           servicios_.argumentos.end();
}

bool Delegado::applicationDidFinishLaunching() {
    // 1. Crash capture.
    pasos_.push_back("informes");
    servicios_.armarInformes();

    // 2. A scenario self-test runs and ends the process.
    pasos_.push_back("pruebas");
    if (servicios_.pruebas()) return false;

    // 3. Theme.
    pasos_.push_back("tema");
    servicios_.aplicarElTema();

    // 4. One copy per user, unless in a no-audio mode: the running copy is asked to reopen.
    pasos_.push_back("instancia");
    if (!Sistema::sinAudio()) {
        if (!instancia_->tomar()) return false;
        // A signal ends the process without destructors: its clean-up removes the socket too.
        MotorDeAudio::fijarUltimaPalabra(&InstanciaUnica::quitarElSocket);
        MotorDeAudio::recogerAlMorir();
        connect(instancia_.get(), &InstanciaUnica::reabrir, this, &Delegado::applicationShouldHandleReopen);
        // Relaunching from the settings gives the lock up first, and takes it back if that fails.
        VistaDeAjustes::relanzamiento().soltar = [i = instancia_.get()] { i->soltar(); };
        VistaDeAjustes::relanzamiento().retomar = [i = instancia_.get()] { i->tomar(); };
    }

    // The stored state replaces the sample content before any window or card can show.
    pasos_.push_back("restaurar");
    facade_->restaurar();

    // The floating notice's panel, before anything can post one.
    aviso_ = std::make_unique<PanelDeAviso>();
    AvisoFlotante::compartido().instalar(aviso_.get());

    // 5. Window manager, bound to the controller's open-window actions.
    pasos_.push_back("ventanas");
    ventanas_ = std::make_unique<Ventanas>(*facade_);
    facade_->abrirVentana = [v = ventanas_.get()] { v->abrirPrincipal(); };
    facade_->abrirLaVentanaDeAjustes = [v = ventanas_.get()] { v->abrirAjustes(); };

    // 6. Status item; drawing its first picture loads the store.
    pasos_.push_back("barra");
    barra_ = std::make_unique<BarraDeMenu>(*facade_);
    barra_->refrescarElIcono();

    // 7. Widget bridge: it publishes nothing until the controller wakes.
    pasos_.push_back("puente");
    puente_ = std::make_unique<PuenteDeWidgets>(facade_.get());

    // 8. Volume keys: TeclasDeVolumen (holding the controller weakly) is created here and kept in
    //    `teclas`, and checked once; the output-change action below runs its check first.
    pasos_.push_back("teclas");
    teclas_ = std::make_unique<TeclasDeVolumen>(facade_.get());
    teclas_->mostrarElHud = [](ZunarFacade& f) { HudDeVolumen::compartido().mostrar(f); };
    facade_->alCambiarDeSalida = [f = QPointer<ZunarFacade>(facade_.get()),
                                  t = QPointer<TeclasDeVolumen>(teclas_.get())] {
        if (t) t->revisar();
        if (f && f->sistema() != nullptr) f->sistema()->revisarElReparto();
    };
    teclas_->revisar();

    // 9. Report and usage consent, 3.0 s from now.
    pasos_.push_back("consentimiento");
    Reloj::actual().unaVez(kEsperaDelConsentimiento,
                           [f = QPointer<ZunarFacade>(facade_.get()), s = servicios_] { pedirConsentimiento(f, s); });

    // 10. The usage count, every hour.
    pasos_.push_back("presencia");
    horario_ = Reloj::actual().repetir(kCadaCuantoLaPresencia, [s = servicios_.alArrancarPresencia] { s(); });

    // 11. Launch switches, each on its own, in this order.
    pasos_.push_back("interruptores");
    if (hay("--ventana")) {
        ventanas_->abrirPrincipal();
        if (servicios_.dialogo && ventanas_->principal()) facade_->fijarDialogo(*servicios_.dialogo);
    }
    if (hay("--ajustes")) ventanas_->abrirAjustes();
    if (hay("--popover") && barra_) barra_->abrir(true);
    // Without a tray host the status item shows nowhere: the window is the only way in. A tray
    // that starts with the desktop may come a moment after us, so it is looked for a while.
    if (servicios_.hayBandeja) buscarLaBandeja();

    // 12. The coordinator, 2.0 s from now.
    pasos_.push_back("coordinador");
    coordinador_ = Reloj::actual().unaVez(kEsperaDelCoordinador, [this] { llegaElCoordinador(); });
    return true;
}

void Delegado::llegaElCoordinador() {
    coordinador_ = 0;
    if (servicios_.retenerElCoordinador && servicios_.retenerElCoordinador()) {
        if (std::find(pasos_.begin(), pasos_.end(), "retenido") == pasos_.end()) {
            pasos_.push_back("retenido");
            Sonda::rastrear("arranque: coordinador retenido");
        }
        coordinador_ = Reloj::actual().unaVez(kMientrasSeRetiene, [this] { llegaElCoordinador(); });
        return;
    }
    pasos_.push_back("despertar");
    servicios_.despertar(*facade_);
    // The widgets get the restored state, and a request that waited is served.
    if (puente_) puente_->alDespertar();
    // The keys could not be armed before the controller held its coordinator.
    if (teclas_) teclas_->revisar();
    if (!Sistema::sinAudio()) {
        pasos_.push_back("actualizador");
        servicios_.arrancarActualizador();
    }
    Sonda::rastrear("arranque: coordinador despierto");
}

void Delegado::buscarLaBandeja() {
    if (servicios_.hayBandeja()) {
        Sonda::rastrear("barra: hay bandeja");
        return;
    }
    const auto hasta = Reloj::actual().monotono() + Reloj::aDuracion(kEsperaDeLaBandeja);
    bandeja_ = Reloj::actual().repetir(kEsperaDeLaBandeja / kVueltasDeLaBandeja, [this, hasta] {
        const bool hay = servicios_.hayBandeja();
        if (!hay && Reloj::actual().monotono() < hasta) return;
        Reloj::actual().cancelar(std::exchange(bandeja_, 0));
        if (hay) {
            Sonda::rastrear("barra: hay bandeja");
            if (barra_) barra_->mostrarElIcono();
            return;
        }
        pasos_.push_back("sinBandeja");
        Sonda::rastrear("barra: no hay bandeja; se abre la ventana");
        if (ventanas_) ventanas_->avisarEnLaPrincipal(avisoSinBandeja());
    });
}

QString Delegado::avisoSinBandeja() {
    return tr("Este escritorio no muestra el icono de Zunar en la barra. Zunar sigue sonando al cerrar esta "
              "ventana; para volver a ella, abre Zunar otra vez.");
}

void Delegado::applicationShouldHandleReopen() {
    if (ventanas_) ventanas_->abrirPrincipal();
}

bool Delegado::hayQueInformar() { return Informes::hayCierre() || Informes::haySucesos(); }

void Delegado::pedirConsentimiento(const QPointer<ZunarFacade>& facade, const Servicios& servicios) {
    if (!facade) return;
    Preferencias& p = Preferencias::estandar();
    // Reports first, so that at most one consent dialog shows per start.
    if (p.booleano(Informes::claveActivo).value_or(false)) {
        servicios.enviarPendientes();
    } else if (!p.booleano(Informes::clavePreguntado).value_or(false) && hayQueInformar() && !facade->dialogo()) {
        facade->fijarDialogo(Dialogo::Cual::informes);
    }
    servicios.alArrancarPresencia();
    if (!facade) return;
    if (!p.booleano(Presencia::clavePreguntado).value_or(false) && p.entero(Presencia::claveDias).value_or(0) > 2 &&
        !facade->dialogo())
        facade->fijarDialogo(Dialogo::Cual::presencia);
}

}  // namespace zunar
