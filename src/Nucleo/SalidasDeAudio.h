#pragma once
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Dominio/GrupoDeCanales.h"
#include "Dominio/Icono.h"
#include "Nucleo/CA.h"
#include "Plataforma/Audio/SistemaDeAudio.h"

namespace zunar {

// The program's view of the system's audio devices: the outputs, the default output, its volume
// and whether it has one, kept current by property listeners. Observable on the main thread; its
// audio-system reads and volume writes run on the CA queue.
class SalidasDeAudio : public QObject {
    Q_OBJECT
public:
    using IdDeObjeto = SistemaDeAudio::IdDeObjeto;
    using Direccion = SistemaDeAudio::Direccion;

    // UIDs of the program's own private aggregates, never listed.
    static constexpr std::string_view prefijoDeAgregadoPropio = "com.zunar.agregado";

    struct Salida {
        IdDeObjeto id = 0;
        std::string uid;     // empty when unreadable
        std::string nombre;  // "Salida" ("Micrófono" for inputs) when unreadable
        std::string clase;   // kind of connection, from the transport type
        Icono icono = Icono::spk;
        int canales = 0;         // in the scope looked at, summed over the streams
        bool esVirtual = false;  // virtual or aggregate transport; always false for inputs
        bool operator==(const Salida&) const = default;
    };

    explicit SalidasDeAudio(QObject* padre = nullptr);
    ~SalidasDeAudio() override;

    const std::vector<Salida>& salidas() const { return salidas_; }
    IdDeObjeto actual() const { return actual_; }
    double volumen() const { return volumen_; }
    bool puedeAjustarVolumen() const { return puedeAjustarVolumen_; }

    // The volume slider ends here: stores the value (clamped to 0…1) and, when it moved by more
    // than 0.0005 and did not come from the device, writes it to the default output.
    void fijarVolumen(double valor);

    // Re-reads the device list, the default output and its volume; publishes what changed.
    void refrescar();

    // Readers usable from any thread without an instance; each reads the audio system directly.
    static std::vector<Salida> enumerar();
    // A connection kind as the interface shows it: the words in the interface language ("Integrada"),
    // the names of connections ("USB", "HDMI") as they are.
    static QString claseEnPantalla(const std::string& clase);
    static std::optional<Salida> describir(IdDeObjeto aparato);
    static std::vector<Salida> entradas();
    static std::optional<Salida> describirEntrada(IdDeObjeto aparato);
    // The input to measure a room with.
    static std::optional<Salida> mejorEntrada();
    // What an input's name tells of it: a measurement microphone's words first, then a camera's
    // or a display's.
    enum class NombreDeEntrada { medicion, camara, otro };
    static NombreDeEntrada nombreDeEntrada(const std::string& nombre);
    // The default output as the audio system reports it right now (the list's `actual()` learns of
    // a change a notice later); 0 when unreadable.
    static IdDeObjeto predeterminadaDelSistema();
    static std::optional<double> volumenDe(IdDeObjeto aparato);
    // Writes a device's volume (CA queue).
    static void escribirVolumen(IdDeObjeto aparato, float valor);
    // The first device with that UID; own aggregates included.
    static std::optional<IdDeObjeto> id(std::string_view uid);
    static int canalesDe(IdDeObjeto aparato, std::uint32_t alcance);
    // The volume elements (main, 1, 2) the device has.
    static std::vector<Direccion> dondeEstaElVolumen(IdDeObjeto aparato);
    // The channel split of an output, from its preferred layout, else from its channel count.
    static RepartoDeCanales repartoDe(IdDeObjeto aparato, int canales);

signals:
    void salidasCambiadas();
    // The default output is another device, or the same one through another route (headphones
    // plugged into its jack): either is a change of output.
    void actualCambiado(quint32 actual);
    void volumenCambiado(double volumen);
    void puedeAjustarVolumenCambiado(bool puede);
    // The default output became another device (empty when it is not in the list), announced
    // once per device after its volume has been published.
    void salidaAnunciada(std::optional<zunar::SalidasDeAudio::Salida> salida);
    // The device's own volume moved (read back from it, never written back).
    void volumenDelAparatoCambiado(double volumen);

private:
    using Vigia = CA::Vigia;

    void fijarVolumenDelSistema(double valor);
    void leerVolumenDelSistema();
    void vigilarLaLista();
    void vigilarElPredeterminado();
    void vigilarElVolumen();
    void quitar(std::vector<Vigia>& vigias);
    // Steps shared by a refresh and a volume re-read.
    void publicarVolumen(std::optional<double> leido);
    void guardarVolumen(double valor);
    // Runs `tarea` on the main thread unless this list is gone by then.
    static void enPrincipal(const QPointer<SalidasDeAudio>& debil, std::function<void(SalidasDeAudio&)> tarea);

    std::vector<Salida> salidas_;
    IdDeObjeto actual_ = 0;
    IdDeObjeto ultimaAnunciada_ = 0;
    double volumen_ = 0.62;
    bool puedeAjustarVolumen_ = false;
    bool aplicando_ = false;
    bool rutaCambiada_ = false;  // the default output's route changed: the next refresh says so
    std::vector<Vigia> vigias_;
    std::vector<Vigia> vigiasDeVolumen_;
    // The system the listeners were registered on, so they are removed from the same one.
    std::shared_ptr<SistemaDeAudio> sistema_;
};

}  // namespace zunar
