#pragma once
#include "Plataforma/Energia.h"

#include <QDBusConnection>
#include <QStringList>

#include <map>

namespace zunar {

// Energia on Linux: the screen saver's inhibit and active state on the session bus, logind's
// PrepareForSleep on the system bus, and for the service restart the simulated audio system's own
// reset or, on PipeWire, the session's systemd user manager. Without a bus nothing is held, the
// display counts as awake and PipeWire is not restarted.
class EnergiaDBus final : public Energia {
    Q_OBJECT
public:
    explicit EnergiaDBus(QObject* padre = nullptr);

    Ficha mantenerDespierto(const std::string& motivo) override;
    void soltar(Ficha ficha) override;
    bool pantallaDormida() override;
    void reiniciarElAudio(std::function<void(bool)> luego) override;

    // The user units the restart asks for, in this order.
    static const QStringList& unidadesDeAudio();
    // Asks the systemd user manager on `bus` to restart each unit ("replace"), one after the
    // other's answer; `luego` hears false at the first error, true after the last. No shell.
    static void reiniciarConSystemd(const QDBusConnection& bus, std::function<void(bool)> luego);

private slots:
    void alPrepararElSueno(bool antes);
    void alCambiarElSalvapantallas(bool activo);

private:
    static void reiniciarUnidadDesde(const QDBusConnection& bus, qsizetype i, std::function<void(bool)> luego);

    Ficha siguiente_ = 1;
    std::map<Ficha, std::uint32_t> cookies_;  // holds the screen saver granted
};

}  // namespace zunar
