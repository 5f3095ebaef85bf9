/*
 * Renders a fixed table of the program's screens to PNG files, one per entry. `siSePidieron` reads
 * the request and installs signal handlers, then `correr` walks the table: each recipe builds its
 * view on a fresh store, `retratar` lays it out on a backdrop and paints it at double resolution,
 * and `escribir` saves it. The environment is redirected before the first recipe runs and restored
 * when `correr` returns, which must happen before the process ends. `construir` gives access to a
 * single entry on a store the caller supplies.
 */
#include "Herramientas/Retratos.h"

#include "Herramientas/Sonda.h"
#include "Herramientas/Widget.h"
#include "Negocio/Almacen/Almacen.h"
#include "Nucleo/DSP/Grabadora.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Pantallas/BarraDeMenu/Popover.h"
#include "Pantallas/BarraDeMenu/VistaDeSalidas.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"
#include "Pantallas/Comun/ServiciosDelPrograma.h"
#include "Pantallas/Dialogos/TarjetaDeAviso.h"
#include "Pantallas/Dialogos/VistaDeDialogo.h"
#include "Pantallas/Herramientas/VistaDeAnalisis.h"
#include "Pantallas/Herramientas/VistaDeGrabacion.h"
#include "Pantallas/Herramientas/VistaDeSonoridad.h"
#include "Pantallas/Herramientas/VistaDeTono.h"
#include "Pantallas/Hojas/VistaDeHoja.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <utility>

namespace zunar::Retratos {

namespace {

using HacerRetrato = std::function<Pieza(Almacen&)>;

// One table entry. The function is stored instead of a finished view, so nothing is built until
// that portrait's turn and the entry can be built again.
struct Retrato {
    QString nombre;
    HacerRetrato hacer;
};

// The backdrop a portrait is rendered on, in the window's appearance.
class FondoDeRetrato : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Resolved at paint time for this widget, so it takes the appearance that `retratar` sets
        // on the backdrop.
        p.fillRect(rect(), Fichas::escritorio.en(this));
    }
};

// The user's folders moved to a temporary home for the run: whatever a screen reaches beyond its
// own controller (the shared store, the view-state keys of the standard suite, logs, the autostart
// entry) reads and writes there, so the user's files stay as they were and every run starts from
// the same empty state. When it goes the variables come back, but the suites stay on their
// temporary files: nothing a portrait left in memory can be saved over the user's.
class CasaDeRetratos {
public:
    CasaDeRetratos() {
        for (const char* variable : kVariables) {
            // An unset variable and an empty one are kept apart: the first is stored as nullopt
            // and removed again at the end, the second is put back as empty.
            antes_.emplace_back(variable, qEnvironmentVariableIsSet(variable)
                                              ? std::optional<QByteArray>(qgetenv(variable))
                                              : std::nullopt);
            // Each variable gets a path of its own under the temporary folder, named after the
            // variable itself.
            qputenv(variable, QFile::encodeName(casa_.filePath(QString::fromLatin1(variable))));
        }
        // Comes after the loop, because the suites must be reopened with the new variables already
        // in place.
        Preferencias::reabrirSuites();
    }
    // The variables are restored in this body, before the members are destroyed; the temporary
    // folder is removed after that, with `casa_`.
    ~CasaDeRetratos() {
        for (const auto& [variable, valor] : antes_) {
            if (valor)
                qputenv(variable, *valor);
            else
                qunsetenv(variable);
        }
    }
    // A copy would restore the variables a second time, and while the first was still in use.
    CasaDeRetratos(const CasaDeRetratos&) = delete;
    CasaDeRetratos& operator=(const CasaDeRetratos&) = delete;

    QString ruta() const { return casa_.path(); }

private:
    static constexpr const char* kVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                                 "XDG_MUSIC_DIR"};
    QTemporaryDir casa_;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> antes_;
};

// The shared start of the recipes that need a controller. `preparar` runs before the caller builds
// its view, so the view is constructed on the final state and needs no later update.
Pieza conControladorDeRetrato(Almacen& almacen, const std::function<void(ZunarFacade&)>& preparar = {}) {
    Pieza r;
    r.facade = ZunarFacade::deDesarrollo(almacen);
    // Calling an empty std::function throws, and empty is the default here.
    if (preparar) preparar(*r.facade);
    return r;
}

// Recipe for the main window at a given section, step and view. With no `controlador` it uses the
// plain development controller.
HacerRetrato ventanaDeRetrato(VentanaPrincipal::Seccion seccion, const SeccionAutoajuste::Paso& paso, int vista,
                              const std::function<std::unique_ptr<ZunarFacade>(Almacen&)>& controlador = {}) {
    // Captures copies, also of the reference parameters. The recipe stays in a static table long
    // after the arguments, often temporaries, are gone.
    return [=](Almacen& almacen) {
        Pieza r;
        r.facade = controlador ? controlador(almacen) : ZunarFacade::deDesarrollo(almacen);
        r.vista = std::make_unique<VentanaPrincipal>(*r.facade, seccion, paso, vista, 22,
                                                     ServiciosDelPrograma::delPrograma(*r.facade));
        // `retratar` uses this as a lower bound for the backdrop, so a smaller size hint does not
        // shrink the window.
        r.minimo = QSize(980, 660);
        return r;
    };
}

// The equalizer window on a controller changed by `preparar` first. It wraps the change as a
// controller factory, so the window itself is still built in one place.
HacerRetrato ventanaPreparada(const std::function<void(ZunarFacade&)>& preparar) {
    return ventanaDeRetrato(VentanaPrincipal::Seccion::ecualizador, SeccionAutoajuste::Paso::antes, 0,
                            [preparar](Almacen& almacen) {
                                auto f = ZunarFacade::deDesarrollo(almacen);
                                preparar(*f);
                                return f;
                            });
}

// A tool panel's content on a controller prepared by `preparar`.
template <class Vista>
HacerRetrato panelDeRetrato(std::function<void(ZunarFacade&)> preparar = {}) {
    // The function is moved into the recipe, which keeps it for as long as the table lives.
    // `Vista` must be constructible from a controller and a callback; the callback does nothing
    // here.
    return [preparar = std::move(preparar)](Almacen& almacen) {
        Pieza r = conControladorDeRetrato(almacen, preparar);
        r.vista = std::make_unique<Vista>(*r.facade, [] {});
        return r;
    };
}

// Like the tool panels, but the popover also needs an actions object, created on the same
// controller.
HacerRetrato popoverDeRetrato(std::function<void(ZunarFacade&)> preparar = {}) {
    return [preparar = std::move(preparar)](Almacen& almacen) {
        Pieza r = conControladorDeRetrato(almacen, preparar);
        // Kept in the piece as well as handed to the view. It is built on a raw pointer to the
        // controller, so both have to travel together.
        r.acciones = std::make_shared<AccionesDelPrograma>(r.facade.get());
        r.vista = std::make_unique<Popover>(*r.facade, r.acciones, [] {}, [] {}, 13);
        return r;
    };
}

// A notice needs no controller: the store is ignored, and the card is built from its kind alone.
HacerRetrato avisoDeRetrato(const Aviso::Cual& cual) {
    return [cual](Almacen&) {
        Pieza r;
        r.vista = std::make_unique<TarjetaDeAviso>(cual, std::nullopt, std::nullopt, std::nullopt, [] {});
        return r;
    };
}

// As with the notices, the store goes unused and the callbacks are empty, so a dialog's buttons
// lead nowhere.
HacerRetrato dialogoDeRetrato(Dialogo::Cual cual) {
    return [cual](Almacen&) {
        Pieza r;
        r.vista = std::make_unique<VistaDeDialogo>(cual, Permisos::Panel::audio, [] {}, [] {}, nullptr);
        return r;
    };
}

// The settings are built on an unprepared controller; the null argument stands where the view
// accepts an optional collaborator.
HacerRetrato ajustesDeRetrato(VistaDeAjustes::Seccion seccion) {
    return [seccion](Almacen& almacen) {
        Pieza r = conControladorDeRetrato(almacen);
        r.vista = std::make_unique<VistaDeAjustes>(*r.facade, nullptr, seccion);
        return r;
    };
}

HacerRetrato hojaDeRetrato(Hoja::Cual cual, bool detalle = false) {
    return [cual, detalle](Almacen&) {
        Pieza r;
        // Held as its concrete type until the detail is set, because that method belongs to the
        // sheet and not to the general widget the piece stores.
        auto hoja = std::make_unique<VistaDeHoja>(cual, nullptr, [] {}, [] {});
        if (detalle) hoja->fijarDetalleDeMuestra(true);
        r.vista = std::move(hoja);
        return r;
    };
}

HacerRetrato menuDeRetrato(Menu::Cual cual) {
    return [cual](Almacen&) {
        Pieza r;
        // The view receives a reference to this object, so the piece keeps it too. Moving the
        // piece moves the pointer and not the object, and the reference stays good.
        r.acciones = std::make_shared<AccionesDelPrograma>(nullptr);
        r.vista = std::make_unique<VistaDeMenu>(VistaDeMenu::entradaDe(cual, nullptr), *r.acciones,
                                                VistaDeMenu::Abridor{});
        return r;
    };
}

// The signal that asked the mode to end, 0 while none has.
std::atomic<int> senalDeFin{0};

// The portraits in the order they are rendered.
const std::vector<Retrato>& tablaDeRetratos() {
    using S = VentanaPrincipal::Seccion;
    using P = SeccionAutoajuste::Paso;
    using A = Aviso::Cual;
    using D = Dialogo::Cual;
    using H = Hoja::Cual;
    using Aj = VistaDeAjustes::Seccion;
    // Shared by two entries, which therefore show the same state in the popover and in the main
    // window.
    const auto musicaConSpotify = [](ZunarFacade& f) {
        f.fijarAppSonando(std::string("Spotify"));
        f.elegir(Perfil::musica());
    };
    // Built on the first call and kept. Texts passed as arguments to a recipe are translated at
    // that moment, while those inside a lambda are translated when the portrait is made.
    static const std::vector<Retrato> tabla = {
        {"P1-popover-compacto", popoverDeRetrato()},
        {"P3-popover-aprende", popoverDeRetrato(musicaConSpotify)},
        {"P4-popover-apagado", popoverDeRetrato([](ZunarFacade& f) { f.fijarPrendido(false); })},
        {"P5a-aviso-en-llamada", avisoDeRetrato(A::de(A::Tipo::entroEnLlamada))},
        {"P5b-aviso-termino", avisoDeRetrato(A::de(A::Tipo::terminoLaLlamada))},
        {"P5c-aviso-modelo", avisoDeRetrato(A::de(A::Tipo::modeloReconocido))},
        {"P5e-aviso-en-susurro", avisoDeRetrato(A::bajoEnLlamada("com.spotify.client", 0))},
        {"P5f-aviso-de-vuelta", avisoDeRetrato(A::deVuelta("com.spotify.client", 0))},
        {"P5d-aviso-audifonos", avisoDeRetrato(A::de(A::Tipo::audifonosConCurva))},
        {"P6-widget",
         [](Almacen& almacen) {
             Pieza r = conControladorDeRetrato(almacen);
             r.vista = std::make_unique<Widget>(*r.facade);
             return r;
         }},
        {"P8-analisis", panelDeRetrato<VistaDeAnalisis>()},
        {"V1p-por-canal", ventanaDeRetrato(S::ecualizador, P::antes, 0, porCanal)},
        {"P7a-grabar-listo", panelDeRetrato<VistaDeGrabacion>()},
        {"P7b-grabando", panelDeRetrato<VistaDeGrabacion>([](ZunarFacade& f) {
             f.grabadora().ponerMuestra(134.0, 19293798, 0.34F);
         })},
        {"P9-tono-de-prueba", panelDeRetrato<VistaDeTono>()},
        {"P10-sonoridad", panelDeRetrato<VistaDeSonoridad>()},
        {"P11-dos-salidas", panelDeRetrato<VistaDeSalidas>()},
        {"V1-ecualizador", ventanaDeRetrato(S::ecualizador, P::antes, 0)},
        {"V1c-comparar", ventanaPreparada([](ZunarFacade& f) { f.fijarComparando(true); })},
        {"V1e-con-espectro", ventanaDeRetrato(S::ecualizador, P::antes, 0, conEspectro)},
        {"V1m-sin-medicion", ventanaPreparada([](ZunarFacade& f) { f.fijarMedidoALaFuerza(false); })},
        {"V1s-a-mano", ventanaPreparada(musicaConSpotify)},
        {"V1f-sin-ecualizar", ventanaPreparada([](ZunarFacade& f) {
             // The failure is set on the controller before the window exists, so the window opens
             // already showing it.
             f.fijarFallaDelMotor(
                 QCoreApplication::translate("Retratos", "coreaudiod dejó de contestar a los taps.").toStdString());
         })},
        {"V2-parametrico", ventanaDeRetrato(S::ecualizador, P::antes, 1)},
        {"V5-reglas", ventanaDeRetrato(S::reglas, P::antes, 0)},
        {"V6-volumen-por-app", ventanaDeRetrato(S::volumen, P::antes, 0)},
        {"V13-antes-de-medir", ventanaDeRetrato(S::autoajuste, P::antes, 0)},
        {"V14-midiendo", ventanaDeRetrato(S::autoajuste, P::midiendo(1), 0)},
        {"V14p-cambia-posicion", ventanaDeRetrato(S::autoajuste, P::cambiaPosicion(2), 0)},
        {"V14e1-mucho-ruido",
         ventanaDeRetrato(S::autoajuste,
                          P::fallo(Medicion::Motivo::muchoRuido,
                                   QCoreApplication::translate("Retratos",
                                                               "Mido 51 dB de fondo. Con eso la medición saldría "
                                                               "mintiendo: apaga lo que zumbe y vuelve a intentar.")),
                          0)},
        {"V14e2-sin-bocinas",
         ventanaDeRetrato(S::autoajuste,
                          P::fallo(Medicion::Motivo::sinBocinas,
                                   QCoreApplication::translate(
                                       "Retratos", "Mandé ruido rosa y el micrófono no recibió nada. Revisa que no "
                                                   "estén silenciadas, sube el volumen y confirma el permiso del "
                                                   "micrófono.")),
                          0)},
        {"V15-resultado", ventanaDeRetrato(S::autoajuste, P::resultado, 0)},
        {"D1-permiso-de-audio", dialogoDeRetrato(D::permisoDeAudio)},
        {"D2-se-cambia-solo", dialogoDeRetrato(D::seCambiaSolo)},
        {"D3-ya-esta", dialogoDeRetrato(D::yaEsta)},
        {"D4-permiso-microfono", dialogoDeRetrato(D::permisoDeMicrofono)},
        {"D5-permiso-negado", dialogoDeRetrato(D::permisoNegado)},
        {"D6-audio-trabado", dialogoDeRetrato(D::audioTrabado)},
        {"A1-ajustes-general", ajustesDeRetrato(Aj::general)},
        {"A1b-ajustes-apariencia", ajustesDeRetrato(Aj::apariencia)},
        {"A1c-ajustes-sonido", ajustesDeRetrato(Aj::sonido)},
        {"A2-ajustes-atajos", ajustesDeRetrato(Aj::atajos)},
        {"A3-ajustes-salidas", ajustesDeRetrato(Aj::salidas)},
        {"A4-ajustes-acerca-de", ajustesDeRetrato(Aj::acercaDe)},
        {"H1-guardar-preset", hojaDeRetrato(H::de(H::Tipo::guardarPreset))},
        {"H2-nueva-regla", hojaDeRetrato(H::de(H::Tipo::nuevaRegla))},
        {"H3-buscar-audifonos", hojaDeRetrato(H::de(H::Tipo::buscarAudifonos))},
        {"H3b-detalle-audifonos", hojaDeRetrato(H::de(H::Tipo::buscarAudifonos), true)},
        {"H4-borrar-preset", hojaDeRetrato(H::borrarPreset(std::nullopt))},
        {"H5-olvidar-salida", hojaDeRetrato(H::de(H::Tipo::olvidarSalida))},
        {"M1-menu-salida", menuDeRetrato(Menu::Cual::salida)},
        {"M2-menu-perfil", menuDeRetrato(Menu::Cual::perfil)},
        {"M3-menu-preset", menuDeRetrato(Menu::Cual::presetPropio)},
        {"atomos",
         [](Almacen&) {
             // The only part filled in is the view: the sheet depends on neither the store nor a
             // controller.
             Pieza r;
             r.vista = muestraDeAtomos();
             return r;
         }},
    };
    return tabla;
}

}  // namespace

// Gives nothing without the option or with no argument after it. "--claro" may stand anywhere in
// the list; without it the portraits are dark.
std::optional<Pedido> pedido(const std::vector<std::string>& argumentos) {
    const auto retratos = std::find(argumentos.begin(), argumentos.end(), "--retratos");
    if (retratos == argumentos.end() || std::next(retratos) == argumentos.end()) return std::nullopt;
    Pedido p;
    // Resolved against the working directory at this point, so the message at the end prints a
    // full path.
    p.carpeta = std::filesystem::absolute(*std::next(retratos));
    p.claro = std::find(argumentos.begin(), argumentos.end(), "--claro") != argumentos.end();
    return p;
}

void siSePidieron() {
    const auto p = pedido(Sonda::argumentos());
    if (!p) return;
    // A signal to end stops the run after the portrait in hand, so the temporary home goes with
    // it; the process then ends by that signal.
    struct sigaction accion {};
    // The handler does nothing but store the number in an atomic. The work of stopping is left to
    // the loop in `correr`, outside the signal context.
    accion.sa_handler = [](int senal) { senalDeFin.store(senal); };
    sigemptyset(&accion.sa_mask);
    // System calls cut short by the signal are restarted, so the portrait in hand can still be
    // written.
    accion.sa_flags = SA_RESTART;
    for (int senal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(senal, &accion, nullptr);
    const int estado = correr(*p, std::cout, std::cerr);
    // Comes before the raise, because death by a signal does not flush the stream.
    std::cout.flush();
    // Looked at after `correr` has returned, when the temporary home is already gone. It also
    // catches a signal that came during the last portrait, which the loop no longer checks.
    if (const int senal = senalDeFin.load(); senal != 0) {
        // With the default action back, raising the signal ends the process by it, and the parent
        // sees that instead of an ordinary exit status.
        std::signal(senal, SIG_DFL);
        std::raise(senal);
    }
    std::exit(estado);  // NOLINT(concurrency-mt-unsafe): the mode ends the program on the main thread
}

// Builds one portrait by name on the caller's store, without the temporary home or the separate
// stores of a full run. An unknown name gives nothing.
std::optional<Pieza> construir(const QString& nombre, Almacen& almacen) {
    for (const Retrato& retrato : tablaDeRetratos())
        if (retrato.nombre == nombre) return retrato.hacer(almacen);
    return std::nullopt;
}

std::vector<QString> nombres() {
    std::vector<QString> r;
    for (const Retrato& retrato : tablaDeRetratos()) r.push_back(retrato.nombre);
    return r;
}

// Returns 0 when the run reaches the end with each image written, and 1 after a failed write or an
// early stop by a signal.
int correr(const Pedido& pedido, std::ostream& salida, std::ostream& errores) {
    fijarEnCurso(true);
    const auto aspecto = pedido.claro ? Apariencia::Aspecto::claro : Apariencia::Aspecto::oscuro;
    std::error_code ec;
    // The overload with an error code does not throw. A folder that could not be made shows up
    // below as a failed write for each portrait.
    std::filesystem::create_directories(pedido.carpeta, ec);
    // Must come before the first store and view. Being a local, it is also undone on the early
    // return inside the loop.
    const CasaDeRetratos casa;
    // Every controller records into a store of its own, so no portrait sees what an earlier one did.
    Apariencia apariencia;
    int estado = 0;
    int i = 0;
    for (const Retrato& retrato : tablaDeRetratos()) {
        // Checked between portraits, so a signal does not leave one half written.
        if (senalDeFin.load() != 0) return 1;
        // The counter gives each portrait a file of its own: retrato-0.json, retrato-1.json and so
        // on.
        Preferencias baul(std::filesystem::path(casa.ruta().toStdString()) / ("retrato-" + std::to_string(i++) + ".json"));
        Almacen almacen(baul, apariencia);
        // Declared after the store, so it is destroyed first and the view and controller are gone
        // before the store they were built on.
        Pieza pieza = retrato.hacer(almacen);
        const QImage imagen = retratar(*pieza.vista, aspecto, pieza.minimo);
        if (!escribir(imagen, pedido.carpeta, retrato.nombre)) {
            errores << "no se pudo escribir " << (pedido.carpeta / (retrato.nombre.toStdString() + ".png")).string()
                    << '\n';
            // A failed write is remembered but does not stop the run; the other portraits are
            // still made.
            estado = 1;
        }
    }
    salida << "retratos en " << pedido.carpeta.string() << '\n';
    return estado;
}

// Paints `raiz` on a temporary backdrop and hands it back without a parent. The caller keeps
// ownership throughout, so the view must not stay a child of the backdrop when this returns.
QImage retratar(QWidget& raiz, Apariencia::Aspecto aspecto, QSize minimo) {
    FondoDeRetrato fondo;
    // The widgets go through show and layout as usual, but no window appears on the screen.
    fondo.setAttribute(Qt::WA_DontShowOnScreen);
    auto* columna = new QVBoxLayout(&fondo);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(&raiz);
    // Once the view is in: every widget of the window is told its appearance.
    AspectoDeVentana::fijar(&fondo, aspecto);
    // A default QSize is invalid, which stands for no minimum; expandedTo below leaves the size
    // alone in that case.
    if (minimo.isValid()) fondo.setMinimumSize(minimo);
    fondo.show();
    // Layouts are normally recalculated by a posted event. Activating by hand makes the size hint
    // below current.
    columna->activate();
    // Equal minimum and maximum sizes mean that the view has a fixed size, which then counts for
    // more than the backdrop's size hint.
    const bool fijo = raiz.minimumSize() == raiz.maximumSize() && !raiz.minimumSize().isEmpty();
    // Takes the larger value in each direction: a hint of 900 x 700 with a minimum of 980 x 660
    // gives 980 x 700.
    fondo.resize((fijo ? raiz.minimumSize() : fondo.sizeHint()).expandedTo(minimo));
    columna->activate();
    // Delivers what showing and resizing have queued, which may ask for another layout; the second
    // activation settles it before painting.
    QCoreApplication::sendPostedEvents();
    columna->activate();
    // Twice the pixels in each direction: 980 x 660 becomes 1960 x 1320. The ratio of 2 set next
    // lets the painter go on working in widget units.
    QImage imagen(fondo.size() * 2, QImage::Format_ARGB32_Premultiplied);
    imagen.setDevicePixelRatio(2);
    // A new QImage holds undefined pixels, so it is filled before anything is painted.
    imagen.fill(Fichas::escritorio.en(&fondo));
    {
        // The inner scope ends the painter before the image is returned.
        QPainter p(&imagen);
        fondo.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    fondo.hide();
    columna->removeWidget(&raiz);
    // The backdrop is on the stack and deletes its children on the way out. Without this the view
    // would be deleted here and again by its owner.
    raiz.setParent(nullptr);
    return imagen;
}

// Writes through a temporary file that takes the final name on commit, so a failed write leaves an
// earlier portrait of that name as it was.
bool escribir(const QImage& imagen, const std::filesystem::path& carpeta, const QString& nombre) {
    QSaveFile archivo(QString::fromStdString((carpeta / (nombre.toStdString() + ".png")).string()));
    if (!archivo.open(QIODevice::WriteOnly)) return false;
    // Changing the ratio on this copy leaves the caller's image at 2; the pixels themselves are
    // the same.
    QImage sinEscala = imagen;
    sinEscala.setDevicePixelRatio(1);
    if (!sinEscala.save(&archivo, "PNG")) {
        // Discards what was written so far, so the partial image does not replace the file.
        archivo.cancelWriting();
        return false;
    }
    return archivo.commit();
}

// A controller with two groups that differ from the global curve: the right follows Película, the
// left has its own curve and is the one being edited.
std::unique_ptr<ZunarFacade> porCanal(Almacen& almacen) {
    auto f = ZunarFacade::deDesarrollo(almacen);
    RepartoDeCanales reparto;
    reparto.porCanal = {GrupoDeCanales::izquierdo, GrupoDeCanales::derecho};
    reparto.medido = false;
    f->fijarRepartoDeCanales(reparto);
    f->fijar(GrupoDeCanales::derecho, FuenteDeGrupo::perfil(Perfil::pelicula().id()));
    // A copy of the global curve, so the left side differs from it only in the bands changed
    // below.
    std::vector<double> izquierda = f->ganancias();
    // Lowers bands 9 to 21, thirteen in all, by 2.6. The size check keeps a shorter curve from
    // being overrun.
    for (std::size_t i = 9; i <= 21 && i < izquierda.size(); ++i) izquierda[i] -= 2.6;
    f->fijar(GrupoDeCanales::izquierdo, FuenteDeGrupo::aMano(izquierda));
    f->fijarGrupoEnEdicion(GrupoDeCanales::izquierdo);
    return f;
}

// Nine rows of 32 levels between 0 and 1. The generator starts from a fixed state, so each run
// gives the same picture and portraits can be compared.
std::vector<ZunarFacade::Fila> espectroDeMuestra() {
    std::uint32_t estado = 11;
    std::vector<ZunarFacade::Fila> filas;
    for (int r = 0; r < 9; ++r) {
        ZunarFacade::Fila fila;
        for (int c = 0; c < 32; ++c) {
            estado = estado * 1664525U + 1013904223U;  // modulo 2^32 by the type
            // Scales the state to the range from 0 up to but not including 1: the first,
            // 1032213998, gives about 0.240.
            const double u = static_cast<double>(estado) / 4294967296.0;
            const double b = c / 31.0;
            // Three humps centred at 0.18, 0.5 and 0.82 of the width, noise of up to 0.11 either
            // way, and 0.02 less for each further row. The first cell adds 0.324 and 0.029, less
            // 0.057 of noise, and comes to about 0.296.
            const double v = 0.62 * std::exp(-(b - 0.18) * (b - 0.18) / 0.05) +
                             0.46 * std::exp(-(b - 0.5) * (b - 0.5) / 0.09) +
                             0.22 * std::exp(-(b - 0.82) * (b - 0.82) / 0.02) + (u - 0.5) * 0.22 - 0.02 * r;
            // Noise and the row term can take a low cell below zero, so the value is clamped.
            fila.push_back(std::clamp(v, 0.0, 1.0));
        }
        filas.push_back(std::move(fila));
    }
    return filas;
}

// The spectrum is set before the window is built, so the portrait needs no audio running.
std::unique_ptr<ZunarFacade> conEspectro(Almacen& almacen) {
    auto f = ZunarFacade::deDesarrollo(almacen);
    f->fijarEspectro(espectroDeMuestra());
    return f;
}

}  // namespace zunar::Retratos
