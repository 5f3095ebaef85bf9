#pragma once
#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zunar {

class Almacen;

// The appearance settings the user picks: accent colour, theme and how strongly the spectrum
// ridge is drawn. The values live inside the store's document; every set schedules a save of the
// store on the main thread (unless the store is loading), and observers hear only real changes.
// Main thread only.
class Apariencia : public QObject {
    Q_OBJECT
public:
    enum class Tema { sistema, claro, oscuro };
    Q_ENUM(Tema)
    enum class Cordillera { apagada, suave, viva };
    Q_ENUM(Cordillera)
    enum class Propiedad { muestra, tema, cordillera };
    Q_ENUM(Propiedad)
    // The appearance a window is drawn in; a window without one follows the system.
    enum class Aspecto { claro, oscuro };
    Q_ENUM(Aspecto)

    // One entry of the accent palette: its name and its colours (0xRRGGBB) for each appearance.
    struct Muestra {
        std::string_view nombre;
        std::uint32_t oscuro;
        std::uint32_t claro;
    };
    static constexpr std::array<Muestra, 6> muestras = {{
        {"Verde", 0x5CE49A, 0x1E9E62},
        {"Ámbar", 0xF2B34C, 0xB8720A},
        {"Naranja", 0xF0562E, 0xC63E1A},
        {"Terracota", 0xD28C50, 0xA5662F},
        {"Azul", 0x5FA8F5, 0x1F6FB8},
        {"Violeta", 0xA78BFA, 0x6D4BC7},
    }};
    // The palette entry for an index, clamped to the palette (a negative index reads the first).
    static const Muestra& muestraEn(std::int64_t indice);

    explicit Apariencia(QObject* padre = nullptr);

    // The one instance the program uses, created on first use and never freed.
    static Apariencia& compartida();

    // Index into the six-colour accent palette; not clamped here (the store's loader clamps).
    std::int64_t muestra() const { return muestra_; }
    Tema tema() const { return tema_; }
    Cordillera cordillera() const { return cordillera_; }

    // Each set notifies only when the value changes, and always schedules a save (unless
    // enSilencio()). Setting the theme also applies it, even while silent.
    void fijarMuestra(std::int64_t muestra);
    void fijarTema(Tema tema);
    void fijarCordillera(Cordillera cordillera);

    // Stores the appearance of the current theme in elegida(), traces it and hands it to the
    // applier the interface installed, which sets it on the open windows and answers how many
    // there are. Off the main thread the whole call runs later on the main thread.
    void aplicarElTema();
    using AplicadorDelTema = std::function<int(std::optional<Aspecto>)>;
    static void fijarAplicadorDelTema(AplicadorDelTema aplicador);
    // The appearance every new window takes (none: follow the system). Main thread only.
    static std::optional<Aspecto> elegida();
    static std::optional<Aspecto> aspectoDe(Tema tema);
    static std::string crudo(Aspecto aspecto);

    // While true the setters schedule no save; only the store's loading sets it.
    static bool enSilencio();
    static void fijarEnSilencio(bool silencio);

    // Raw texts ("sistema", "claro", "oscuro"; "apagada", "suave", "viva") and exact reading.
    static std::string crudo(Tema tema);
    static std::string crudo(Cordillera cordillera);
    static std::optional<Tema> temaDesdeCrudo(std::string_view texto);
    static std::optional<Cordillera> cordilleraDesdeCrudo(std::string_view texto);

signals:
    void cambio(zunar::Apariencia::Propiedad propiedad);

private:
    friend class Almacen;
    void anotar();

    std::int64_t muestra_ = 0;
    Tema tema_ = Tema::sistema;
    Cordillera cordillera_ = Cordillera::viva;
    // The store whose document carries these values; set by that store.
    QPointer<Almacen> almacen_;
};

}  // namespace zunar
