#pragma once
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/Audio/SistemaDeAudio.h"
#include "Plataforma/Reloj.h"

namespace zunar {

class EscuchaDelMicrofono;
class RuidoRosa;

// Measures how one output sounds at the listening place and turns it into a 32-band correction:
// the microphone permission, 1.5 s of the room's noise, a search for a playback level well over
// it, then three microphone positions of 4 s of pink noise each. Main thread only; every stage
// runs on one repeating 0.05 s timer of Reloj::actual(). Every field notifies only on change.
class Medicion : public QObject {
    Q_OBJECT
public:
    using IdDeObjeto = SistemaDeAudio::IdDeObjeto;

    enum class Motivo { sinMicrofono, microfonoMudo, sinSalida, sinBocinas, muchoRuido };

    // The stage of a run: the case and its values (zero when the case has none).
    struct Estado {
        enum class Caso {
            hayAlgoSonando,
            oyendoElSilencio,
            buscandoElNivel,
            midiendo,
            entrePosiciones,
            fallo,
            quieta,
            sinPermiso,
            pidiendoPermiso,
            lista
        };
        Caso caso = Caso::quieta;
        std::string quien;  // hayAlgoSonando
        double avance = 0;  // oyendoElSilencio, midiendo
        double volumen = 0;  // buscandoElNivel
        double margen = 0;   // buscandoElNivel, dB
        int posicion = 0;    // midiendo
        int siguiente = 0;   // entrePosiciones
        Motivo motivo = Motivo::sinMicrofono;  // fallo
        std::string texto;                     // fallo

        static Estado hayAlgoSonando(std::string quien);
        static Estado oyendoElSilencio(double avance);
        static Estado buscandoElNivel(double volumen, double margen);
        static Estado midiendo(int posicion, double avance);
        static Estado entrePosiciones(int siguiente);
        static Estado fallo(Motivo motivo, std::string texto);
        static Estado de(Caso caso);  // a case without values
        // "midiendo(posicion: 2, avance: 0.5)", "lista", …
        std::string describir() const;
        friend bool operator==(const Estado&, const Estado&) = default;
    };

    struct Resultado {
        std::vector<double> medido;       // dB against the reference level
        std::vector<double> correccion;   // dB, rounded to 0.1
        double pasoAltosHz = 0;           // 0: none
        double antes = 0;                 // spread of medido over the valid bands it may boost, dB
        double despues = 0;               // the same after the correction
        int posiciones = 0;
        std::chrono::system_clock::time_point fecha;
        std::vector<int> sinMedir;        // bands less than 10 dB over the noise
        std::vector<double> sobreElRuido;  // dB, rounded to 0.1; 99 without a noise floor
        friend bool operator==(const Resultado&, const Resultado&) = default;
    };

    static constexpr const char* kClaveDelTope = "zunar.topeDeMedicion";

    explicit Medicion(QObject* padre = nullptr);
    ~Medicion() override;

    // The correction from the band levels of each position (32 values, or empty) and the room's
    // noise (32 values, or empty). Pure; any thread.
    // The level a response is read against: the mean of the measured bands from 200 Hz to 2 kHz,
    // where every speaker plays (the bass would follow the speaker's own reach); without one, the
    // mean of every measured band; without any, 0. `medida` empty: every band counts as measured.
    static double nivelDeReferencia(const std::vector<double>& niveles, const std::vector<bool>& medida);
    static Resultado calcular(const std::vector<std::vector<double>>& posiciones, const std::vector<double>& ruido);
    // The target response, dB: +2 at 80 Hz and below, 0 from 200 Hz, linear in log frequency between.
    static double objetivo(double hz);
    // Whether a band measured so far below its target gets no boost (a cancellation, or the
    // speaker's roll-off): its correction is at most 0.
    static bool sinRealce(double objetivoDb, double medidoDb);
    // The volume cap of the level search, read afresh from the standard settings: 0.2…0.85,
    // 0.55 when it is not a finite number.
    static double volumenMaximo();

    void medir(IdDeObjeto salida);
    // The output the latest run started on (0 before any): its result belongs to that device.
    IdDeObjeto salidaMedida() const { return salidaMedida_; }
    void seguir(IdDeObjeto salida);
    void cancelar();

    const Estado& estado() const { return estado_; }
    void fijarEstado(const Estado& estado);
    const std::optional<Resultado>& resultado() const { return resultado_; }
    void fijarResultado(const std::optional<Resultado>& resultado);
    double nivelDeEntrada() const { return nivelDeEntrada_; }
    const std::vector<double>& parcial() const { return parcial_; }
    const std::vector<double>& ruidoDelCuarto() const { return ruidoDelCuarto_; }
    void fijarRuidoDelCuarto(const std::vector<double>& ruido);
    std::optional<IdDeObjeto> entradaElegida() const { return entradaElegida_; }
    void fijarEntradaElegida(std::optional<IdDeObjeto> entrada);
    bool seQuedoCorto() const { return seQuedoCorto_; }
    double volumenDeMedicion() const { return volumenDeMedicion_; }
    double margenLogrado() const { return margenLogrado_; }
    // Whether the pink noise is playing now.
    bool conRuido() const { return motorDeRuido_ != nullptr; }
    // Raw band levels of each finished position, in order.
    const std::vector<std::vector<double>>& acumulado() const { return acumulado_; }

    // The stages, in the order of a run. The command-line probe drives them itself.
    void pedirPermisoYSeguir(IdDeObjeto salida, int posicion);
    void oirElSilencio(IdDeObjeto salida);
    void buscarElNivel(IdDeObjeto salida);
    void correr(IdDeObjeto salida, int posicion);

signals:
    void estadoCambiado(const zunar::Medicion::Estado& estado);
    void resultadoCambiado();
    void nivelDeEntradaCambiado(double nivel);
    void parcialCambiado();
    void ruidoDelCuartoCambiado();
    void entradaElegidaCambiada();
    void seQuedoCortoCambiado(bool corto);
    void volumenDeMedicionCambiado(double volumen);
    void margenLogradoCambiado(double margen);

private:
    IdDeObjeto microfono() const;
    double margenAhora(const EscuchaDelMicrofono& escucha) const;
    void terminarPosicion(int posicion, const std::vector<double>& bandas);
    void parar();
    void devolverElVolumen();
    // A listener on the microphone and, unless `salida` is 0, pink noise on the output; a failure
    // is reported (`sinMicrofono` is the text for no microphone at all) and answers false.
    bool empezarEtapa(IdDeObjeto mic, IdDeObjeto salida, const QString& sinMicrofono);
    // Stops everything, gives the volume back and reports the failure.
    void fallar(Motivo motivo, const std::string& texto);
    static std::string mensajeDeMicrofonoMudo(IdDeObjeto entrada);
    // Starts the stage's 0.05 s timer; `tic` gets the time since the start.
    void empezarReloj(std::function<void(Reloj::Duracion)> tic);
    void fijarNivel(double nivel);
    void fijarParcial(const std::vector<double>& parcial);

    Estado estado_;
    std::optional<Resultado> resultado_;
    double nivelDeEntrada_ = 0;
    std::vector<double> parcial_;
    std::vector<double> ruidoDelCuarto_;
    std::optional<IdDeObjeto> entradaElegida_;
    IdDeObjeto salidaMedida_ = 0;
    bool seQuedoCorto_ = false;
    double volumenDeMedicion_ = 0;
    double margenLogrado_ = 0;
    // The volume before the run and the device it was read from: it goes back there.
    std::optional<double> volumenOriginal_;
    IdDeObjeto salidaDelVolumen_ = 0;
    std::vector<std::vector<double>> acumulado_;
    std::unique_ptr<RuidoRosa> motorDeRuido_;
    std::unique_ptr<EscuchaDelMicrofono> escucha_;
    Reloj::Id reloj_ = 0;
    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);  // timers and answers that outlive it
};

}  // namespace zunar
