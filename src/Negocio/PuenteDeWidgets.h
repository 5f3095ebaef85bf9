#pragma once
#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

#include "Compartido/EstadoParaWidgets.h"
#include "Compartido/GrupoDeApps.h"
#include "Plataforma/Reloj.h"

namespace zunar {

class ZunarFacade;

// The main program's side of the exchange with the widget program. Every 5 s it builds the state
// and writes "estado.json" when the state changed (then it also sends `estadoCambiado`), or, when
// it did not, once the last write is more than 240 s old. A widget's request arrives as the
// session-bus signal `peticionDeWidget`; without a bus it is looked for at each tick. Nothing is
// published and no request is served before the controller has woken, so the first file shows the
// stored state and a request sent earlier waits in its file. Main thread only.
class PuenteDeWidgets : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kRuta = GrupoDeApps::kRutaDelBus;
    static constexpr const char* kInterfaz = GrupoDeApps::kInterfazDelBus;
    static constexpr const char* kSenalDePeticion = GrupoDeApps::kSenalDePeticion;
    static constexpr const char* kSenalDeCambio = GrupoDeApps::kSenalDeCambio;
    static constexpr double kCadaCuanto = 5.0;
    static constexpr double kVigencia = 240.0;

    explicit PuenteDeWidgets(ZunarFacade* facade, QObject* padre = nullptr);
    ~PuenteDeWidgets() override;
    PuenteDeWidgets(const PuenteDeWidgets&) = delete;
    PuenteDeWidgets& operator=(const PuenteDeWidgets&) = delete;

    // Builds the state and writes it when the rule says so.
    void publicar();
    // Run by the start-up right after the controller woke: a request that waited is served, then
    // the state is published.
    void alDespertar();
    // The last state written; none before the first write.
    const std::optional<EstadoParaWidgets>& ultimo() const { return ultimo_; }
    // Listening for requests on the session bus.
    bool escuchando() const { return vigia_; }
    // The state as it stands now, `cuando` now.
    EstadoParaWidgets construir() const;
    // At most 13 values of a curve: a curve that long or shorter unchanged, else 13 evenly spaced
    // points, the first and the last included.
    static std::vector<double> aTrece(const std::vector<double>& curva);

private slots:
    void alPedir();

private:
    bool despierto() const;
    // Once awake, the first call serves what waited; true when awake.
    bool ponerseAlDia();
    void atenderLoPedido();
    void avisarDelCambio() const;
    void alSonar();

    QPointer<ZunarFacade> facade_;
    std::optional<EstadoParaWidgets> ultimo_;
    bool vigia_ = false;
    Reloj::Id reloj_ = 0;
    bool alDia_ = false;
};

}  // namespace zunar
