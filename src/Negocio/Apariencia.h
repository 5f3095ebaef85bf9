#pragma once
#include <QObject>
#include <QPointer>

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

    // Hands the current theme to the applier the interface installed (nothing before that).
    void aplicarElTema();
    static void fijarAplicadorDelTema(std::function<void(Tema)> aplicador);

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
