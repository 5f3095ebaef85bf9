#pragma once
#include <QObject>

#include <cstdint>
#include <functional>
#include <string>

namespace zunar {

// The machine's power side as the program sees it: holding the system awake while it equalizes,
// whether the display sleeps, the sleep and wake announcements, and restarting the audio service.
// The program uses the session and system buses (EnergiaDBus); tests install a fake.
// Main thread only.
class Energia : public QObject {
    Q_OBJECT
public:
    using Ficha = std::uint64_t;  // 0 is never a hold

    ~Energia() override = default;

    // Begins holding the system and the display awake for the reason; the hold ends with soltar.
    virtual Ficha mantenerDespierto(const std::string& motivo) = 0;
    virtual void soltar(Ficha ficha) = 0;
    // True while the display sleeps (the screen saver is active).
    virtual bool pantallaDormida() = 0;
    // Restarts the system's audio service; `luego` hears, now or later on this thread, true only
    // when it was restarted.
    virtual void reiniciarElAudio(std::function<void(bool)> luego) = 0;

    // The one the program uses: the D-Bus one unless one was set (tests).
    static Energia& actual();
    // Sets the process-wide one (not owned); null goes back to the D-Bus one.
    static void usar(Energia* energia);

signals:
    void vaADormir();
    void desperto();
    void pantallasDespertaron();

protected:
    explicit Energia(QObject* padre = nullptr) : QObject(padre) {}
};

}  // namespace zunar
