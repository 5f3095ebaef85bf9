#pragma once
#include "Plataforma/Energia.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QStringList>

#include <map>

namespace zunar {

// Energia on Linux: the desktop's suspend inhibitor (the portal's Inhibit with the suspend flag,
// else the session manager's, else logind's idle inhibitor; never the screen saver's, which would
// keep the screen from blanking and locking), the screen saver's active state on the session bus,
// logind's PrepareForSleep on the system bus, and for the service restart the simulated audio system's own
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

    // The ways a suspend inhibitor is asked for, in the order they are tried.
    enum class Via { portal, sesion, logind, ninguna };

private slots:
    void alPrepararElSueno(bool antes);
    void alCambiarElSalvapantallas(bool activo);

private:
    static void reiniciarUnidadDesde(const QDBusConnection& bus, qsizetype i, std::function<void(bool)> luego);

    // What one hold got: the portal's request handle, the session manager's cookie or logind's
    // descriptor (closing it ends the hold). `via` is `ninguna` while the answer is awaited.
    struct Retencion {
        Via via = Via::ninguna;
        QString manija;
        std::uint32_t cookie = 0;
        QDBusUnixFileDescriptor descriptor;
    };
    void pedir(Ficha ficha, const QString& motivo, Via via);
    static void liberar(const Retencion& r);

    Ficha siguiente_ = 1;
    std::map<Ficha, Retencion> retenciones_;  // holds asked for and not let go
};

}  // namespace zunar
