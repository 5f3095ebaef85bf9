#pragma once
#include "Plataforma/Energia.h"

#include <map>

namespace zunar {

// Energia on Linux: the screen saver's inhibit and active state on the session bus, logind's
// PrepareForSleep on the system bus, and the audio system's own reset for the service restart.
// Without a bus nothing is held and the display counts as awake.
class EnergiaDBus final : public Energia {
    Q_OBJECT
public:
    explicit EnergiaDBus(QObject* padre = nullptr);

    Ficha mantenerDespierto(const std::string& motivo) override;
    void soltar(Ficha ficha) override;
    bool pantallaDormida() override;
    bool reiniciarElAudio() override;

private slots:
    void alPrepararElSueno(bool antes);
    void alCambiarElSalvapantallas(bool activo);

private:
    Ficha siguiente_ = 1;
    std::map<Ficha, std::uint32_t> cookies_;  // holds the screen saver granted
};

}  // namespace zunar
