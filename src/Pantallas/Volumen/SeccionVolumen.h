#pragma once
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Pantallas/Volumen/BotonDeSilencio.h"
#include "Pantallas/Volumen/Fader.h"
#include "Pantallas/Volumen/PuestaDeMedidores.h"
#include "SistemaDeDiseno/DesplazadorDeTira.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/RitmoALaVista.h"

#include <QPointF>
#include <QRectF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zunar {

class MaestroDeRuta;
class TiraDeCanal;

// The per-app volume tab: one channel per application that has played and is running, and one
// joined channel for the system's own processes, with live meters and the master strip of the
// output in use. Everything shown is derived afresh from the controller, the store and the
// coordinator's process list; the tab keeps interface state only.
class SeccionVolumen : public QWidget {
public:
    using Estado = ZunarFacade::EstadoDeApp;
    using Fecha = Almacen::Fecha;

    // One strip: an application key, or every system key joined under "sistema".
    struct Canal {
        std::string id;
        std::vector<std::string> claves;
        std::string nombre;
        std::string paquete;
        std::int32_t pid = 0;
        bool sistema = false;
        double nivel = 1.0;
        bool silenciada = false;
        Fecha ultimaVez;
        Estado estado = Estado::callada;
        friend bool operator==(const Canal& a, const Canal& b) {
            return a.id == b.id && a.claves == b.claves && a.nombre == b.nombre && a.paquete == b.paquete &&
                   a.pid == b.pid && a.sistema == b.sistema && a.nivel == b.nivel && a.silenciada == b.silenciada &&
                   a.ultimaVez.segundos == b.ultimaVez.segundos && a.estado == b.estado;
        }
    };

    // What the channel list is built from: the stored entries, the processes that play or record,
    // every live process, whether a desktop entry exists for an identifier, and an app's state.
    struct Instantanea {
        std::vector<Almacen::VolumenDeApp> entradas;
        std::vector<ProcesosDeAudio::Proceso> procesos;
        std::vector<ProcesosDeAudio::Proceso> todos;
        std::function<bool(const std::string&)> hayEntrada;
        std::function<Estado(const std::string&)> estado;
    };

    // The strip under the pointer for the scroll wheel: a channel id or "maestro".
    struct RuedaDeCanal {
        std::optional<std::string> canal;
        std::function<std::optional<double>(const std::string&)> nivel;
        std::function<void(const std::string&, double)> mover;
    };

    // The drag in progress: the dragged channel and the pointer in the mixer's visible area.
    struct Arrastre {
        std::string id;
        QPointF punto;
        friend bool operator==(const Arrastre&, const Arrastre&) = default;
    };

    // One box of the mixer's row: an output's group with its channels, or a free output.
    struct Caja {
        bool libre = false;
        ZunarFacade::GrupoDeSalida grupo;   // when not libre
        ZunarFacade::SalidaVisible salida;  // when libre
        std::vector<Canal> canales;
        const std::string& uid() const { return libre ? salida.uid : grupo.uid; }
    };

    static constexpr double kCanaleta = 22;
    static constexpr const char* kMaestro = "maestro";
    static constexpr double kPeriodo = 1.0 / 30.0;

    SeccionVolumen(ZunarFacade& facade, double canaleta, QWidget* padre = nullptr);
    ~SeccionVolumen() override;
    double canaleta() const { return canaleta_; }
    // The tab's texts, looked up in the current language.
    static QString traducir(const char* texto);

    // ---- Channel list (SeccionVolumen+Canales.cpp) -----------------------------------------
    static bool esClaveDeSistema(const std::string& clave, const std::function<bool(const std::string&)>& hayEntrada);
    static std::vector<Canal> canales(const Instantanea& foto);
    static std::vector<Canal> deDiseno(Fecha ahora);
    static Estado estadoDe(const std::vector<std::string>& claves, const std::function<Estado(const std::string&)>& estado);
    // The list now: the samples without a coordinator. While the pointer is over the mixer or a
    // strip has the keyboard, the strips shown keep their order (new ones come last), so that what
    // a click changes (a mute, a level) never moves the strip the next click goes to.
    std::vector<Canal> canales() const;
    // `lista` in the order of the ids in `antes`; the others after them, in their own order.
    static void conservarOrden(std::vector<Canal>& lista, const std::vector<std::string>& antes);
    // The UID of the output a channel plays on.
    std::string salidaDe(const Canal& canal) const;

    // ---- Meters --------------------------------------------------------------------------------
    // A linear peak as a meter position: 0 at −48 dBFS and below, 1 at 0 dBFS.
    static double posicion(double pico);
    // The ballistics: a louder value at once, else the stored one times 0.9.
    static double balistica(double guardada, double nueva);
    // One tick of the meters: reads the engines' peaks into the stored values, building nothing.
    void latir();
    // Hands the stored values to the faders: the rows a bar moved through, and only those, go
    // straight into the window's picture together.
    void mostrarMedidores();
    int medidoresPuestos() const { return puestaDeMedidores_.puestas(); }
    // Whether the tab's tick runs now (only while the tab can be seen).
    bool latiendo() const { return latido_ != nullptr && latido_->enMarcha(); }
    const std::map<std::string, double>& niveles() const { return niveles_; }
    double picoDeSalida() const { return picoDeSalida_; }
    const std::map<std::string, double>& picosDeRutas() const { return picosDeRutas_; }

    // ---- Header and footer ---------------------------------------------------------------------
    QString subtitulo() const;
    static QString cuentas(int apps, int sonando, int salidas);
    QString cuentas() const;
    QString textoDelPie() const;

    // ---- Master strip (SeccionVolumen+Maestro.cpp) ---------------------------------------------
    bool maestroSilenciado() const;
    // A master fader change: the volume clamped to 0…1; the pre-mute memory forgotten.
    void moverMaestro(double x);
    void pulsarSilencioDelMaestro();
    std::optional<double> volumenAntesDelSilencio() const { return volumenAntesDelSilencio_; }
    void olvidarElVolumenAntesDelSilencio() { volumenAntesDelSilencio_.reset(); }
    // "62 %": the fraction × 100 to the nearest whole, halves away from zero.
    static QString porcentaje(double v);
    // The loudness references offered, and the one shown chosen for a stored value.
    static const std::vector<double>& referencias();
    static int referenciaElegida(double lufs);
    void elegirReferencia(int i);
    // The icon of the output in use.
    Icono iconoDeLaSalida() const;

    // ---- Channel strips (SeccionVolumen+Tiras.cpp) ---------------------------------------------
    // Takes part in loudness matching (a channel without keys does); centred while matching is on.
    bool participa(const Canal& canal) const;
    bool centrado(const Canal& canal) const;
    double desvioDe(const Canal& canal) const;
    // The largest loudness the engine measured for the channel's processes; none unmeasured.
    std::optional<double> sonoridadDe(const Canal& canal) const;
    std::optional<double> correccionDe(const Canal& canal) const;
    // The strip's writes, once per key in key order.
    void ponerDesdeElFader(const Canal& canal, double x);
    void silenciar(const Canal& canal);
    void alternarEmparejado(const Canal& canal);

    // ---- Output boxes (SeccionVolumen+Grupos.cpp) -----------------------------------------------
    static std::vector<Caja> cajas(const std::vector<Canal>& canales, const std::vector<ZunarFacade::GrupoDeSalida>& grupos,
                                   const std::vector<ZunarFacade::SalidaVisible>& libres,
                                   const std::vector<ZunarFacade::SalidaVisible>& lista,
                                   const std::function<std::string(const Canal&)>& salidaDe);
    std::vector<Caja> cajas() const;
    // The strips' height in a box of row height `alto`.
    static double altoDeTira(double alto, bool intacta);
    // The header's tag: "Suelta aquí" under a drag, "Sin tocar", or this machine's badge.
    static std::optional<QString> etiqueta(const ZunarFacade::GrupoDeSalida& grupo, bool meta, std::size_t grupos);
    static QString primeraPalabra(const std::string& nombre);
    // A routed output's volume, through the coordinator (nothing without one).
    void ponerVolumenDeRuta(const std::string& uid, double x);
    // The drop target's UID under the drag's point, if any.
    std::optional<std::string> grupoBajo(QPointF punto) const;
    std::optional<std::string> metaAhora() const;
    const std::optional<Arrastre>& arrastre() const { return arrastre_; }
    void fijarArrastre(std::optional<Arrastre> arrastre);
    // The box and the strip widgets now, by output UID and channel id.
    QWidget* caja(const std::string& uid) const;
    QWidget* tira(const std::string& id) const;

    // ---- Profile row of each box (SeccionVolumen+Perfil.cpp) -----------------------------------
    struct TextoDePerfil {
        QString etiqueta;
        QString detalle;
        bool acentuado = false;
        friend bool operator==(const TextoDePerfil&, const TextoDePerfil&) = default;
    };
    static TextoDePerfil textoDePerfil(bool esLaMac, const std::optional<Perfil>& fijo,
                                       const std::optional<ZunarFacade::PerfilEnRuta>& porRegla,
                                       const std::string& actual, const std::string& razon);
    TextoDePerfil textoDePerfil(const ZunarFacade::GrupoDeSalida& grupo) const;
    // The screen rectangle of each box's profile button, by output UID.
    const std::map<std::string, QRectF>& anclasDePerfil() const { return anclasDePerfil_; }
    void fijarAnclaDePerfil(const std::string& uid, const QRectF& r) { anclasDePerfil_[uid] = r; }
    // The output in use's button opens the profile menu; a routed output's, its route menu.
    void abrirMenuDePerfil(const ZunarFacade::GrupoDeSalida& grupo);

    // ---- Drag and drop, and the wheel (SeccionVolumen+Arrastre.cpp) -----------------------------
    static constexpr double kDistanciaDeArrastre = 4;
    static constexpr double kAnchoDeOrilla = 64;
    static constexpr double kEmpujon = 14;
    // The pressed mouse buttons, asked at each tick during a drag (tests replace it).
    static std::function<Qt::MouseButtons()>& botonesPulsados();
    // A strip head's gesture moved to `punto` (in the visible mixer's space).
    void moverArrastre(const std::string& id, QPointF punto);
    // The gesture ended there.
    void terminarArrastre(const std::string& id, QPointF punto);
    void soltarElArrastre(QPointF punto);
    int orillaActiva() const;
    void empujarMientrasSeArrastra();
    // The mixer's horizontal scroll: offset, content and visible widths.
    double desplazamiento() const;
    double anchoDelContenido() const;
    double anchoVisible() const;
    DesplazadorDeTira& desplazador() { return *desplazador_; }
    // A point of the screen in the visible mixer's space.
    QPointF enConsola(QPointF global) const;
    // The wheel over a fader: true when it was taken (the event goes no further).
    bool tomarLaRueda(QPointF deltaPixeles, QPoint deltaAngulo);
    void vigilarLaRueda();
    void dejarDeVigilarLaRueda();
    bool vigilandoLaRueda() const { return vigiaDeRueda_; }
    // Wheel filters installed by volume tabs now (one at most).
    static int vigiasDeRueda();
    QWidget* fantasma() const { return fantasma_; }
    // The mixer's scroll bar, over its bottom-left corner; shown only while the content is more
    // than 1 pt wider than the view.
    QWidget* barra() const { return barra_; }
    QString textoDelFantasma() const;
    std::optional<QString> destinoDelFantasma() const;

    RuedaDeCanal& rueda() { return rueda_; }
    ZunarFacade& facade() const { return facade_; }

    // The widgets tests look at.
    QWidget* maestro() const { return maestro_; }
    Fader* faderDelMaestro() const { return faderMaestro_; }
    BotonDeSilencio* silencioDelMaestro() const { return silencioMaestro_; }
    QWidget* interruptorDeEmparejar() const { return interruptor_; }
    QWidget* mezcladora() const { return mezcladora_; }
    QWidget* vacio() const { return vacio_; }
    QWidget* selectorDeReferencia() const { return referencia_; }
    EqLed* ledDelMaestro() const { return ledMaestro_; }

    // Reads everything shown again (called on every change of the controller or the store).
    void refrescar();

protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* construirCabecera();
    QWidget* construirMezcladora();
    QWidget* construirPie();
    QWidget* construirMaestro();
    void refrescarMaestro();
    void refrescarFila();
    QWidget* construirCaja(const Caja& caja, double alto);
    bool hayEntrada(const std::string& identificador) const;

    ZunarFacade& facade_;
    const double canaleta_;

    std::map<std::string, double> niveles_;
    double picoDeSalida_ = 0;
    std::map<std::string, double> picosDeRutas_;
    std::optional<double> volumenAntesDelSilencio_;
    RuedaDeCanal rueda_;
    std::optional<Arrastre> arrastre_;
    std::map<std::string, QRectF> anclasDePerfil_;
    bool vigiaDeRueda_ = false;
    std::unique_ptr<DesplazadorDeTira> desplazador_;
    QPointer<QWidget> fantasma_;
    QPointer<QWidget> orillas_[2];
    void colocarCapas();
    void colocarBarra();
    QPointer<QWidget> barra_;
    std::string firmaDeLaFila_;
    // What each tick reads, kept from the last refresh: a channel's process objects and its strip,
    // a routed output's strip. Refreshed when the store, the controller or the process lists change.
    struct Medidor {
        std::string id;
        std::vector<ProcesosDeAudio::IdDeObjeto> objetos;
        bool callada = true;
        QPointer<TiraDeCanal> tira;
    };
    struct MedidorDeRuta {
        std::string uid;
        QPointer<MaestroDeRuta> tira;
    };
    std::vector<Medidor> medidores_;
    std::vector<MedidorDeRuta> medidoresDeRutas_;
    void leerMedidores(const std::vector<Canal>& lista);
    QPointer<ProcesosDeAudio> procesosVigilados_;
    QMetaObject::Connection conexionDeProcesos_;
    int ticsSinLectura_ = 0;
    PuestaDeMedidores puestaDeMedidores_;
    // The meters, the texts and the push at the edges while dragging, each period while the tab can be seen.
    QPointer<RitmoALaVista> latido_;

    // Desktop entries looked up within the last seconds: the list is read 30 times a second.
    struct EntradaVista {
        bool hay = false;
        std::chrono::steady_clock::time_point cuando;
    };
    mutable std::map<std::string, EntradaVista> entradasVistas_;
    mutable std::vector<std::string> ordenVisto_;  // the channel ids in the order last listed
    bool ordenQuieto() const;

    QPointer<QWidget> cabecera_;
    QPointer<QWidget> pie_;
    QPointer<QWidget> interruptor_;
    QPointer<QWidget> mezcladora_;
    QPointer<QWidget> fila_;
    QPointer<QWidget> vacio_;
    QPointer<QWidget> maestro_;
    QPointer<Fader> faderMaestro_;
    QPointer<BotonDeSilencio> silencioMaestro_;
    QPointer<EqLed> ledMaestro_;
    QPointer<QWidget> referencia_;
    QPointer<QWidget> tituloMaestro_;
    std::vector<QMetaObject::Connection> conexiones_;
};

}  // namespace zunar
