#pragma once
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Negocio/Almacen/Almacen.h"
#include "Plataforma/FuenteDeTeclas.h"

namespace zunar {

class ZunarFacade;

// The five global shortcuts (switch on/off, hold to compare, next and previous profile, open the
// window): grabs of the shortcuts in force, renewed whenever the stored overrides change, and a
// filter of the program's own key events. Its static members serve the shortcut recorder.
// Main thread only.
class Atajos : public QObject, private FiltroDeTeclas {
    Q_OBJECT
public:
    struct Atajo {
        std::string id;
        std::uint16_t codigo = 0;
        std::uint64_t modificadores = 0;  // ⇧⌃⌥⌘ bits only
        friend bool operator==(const Atajo&, const Atajo&) = default;
    };

    static const std::vector<std::string>& ids();
    static const std::map<std::string, Atajo>& deFabrica();
    // While set, the shortcuts do not act: key-downs go to it (true swallows), other keys are swallowed.
    static std::function<bool(const Pulsacion&)> grabando;

    // The override stored for the id, else its factory shortcut. The five ids only.
    static Atajo actual(const std::string& id);
    // A key's label: its fixed name ("Izquierda", "F5"), else its printed character, else "?".
    static std::string nombre(std::uint16_t codigo);
    // Held modifiers in the desktop's order (Ctrl, Alt, Mayús, Super), each followed by "+".
    static std::string prefijo(std::uint64_t modificadores);
    // The modifiers' prefix, then the key's label ("Alt+Mayús+E"); names in the interface language.
    static std::string texto(std::uint16_t codigo, std::uint64_t modificadores);
    // Stores an override (none when it equals the factory shortcut) and saves the store.
    static void poner(const std::string& id, std::uint16_t codigo, std::uint64_t modificadores);
    static void restablecer(const std::string& id);
    // The first id other than `salvo` whose shortcut in force is exactly this one.
    static std::optional<std::string> choque(std::uint16_t codigo, std::uint64_t modificadores,
                                             const std::string& salvo);
    static bool esDeFuncion(std::uint16_t codigo);
    // What a global shortcut must be: no modifier beyond ⇧⌃⌥⌘, and Control, Option or Command held
    // (Shift alone is not enough), or an F key. A bare letter would take that key from every program.
    static bool usable(std::uint16_t codigo, std::uint64_t modificadores);
    // The stored overrides that pass the recorder's rules: usable, and taken by no other action
    // (an override equal to another action's shortcut in force goes, the earlier action first).
    // Each one dropped is described in `descartes`; overrides of unknown ids are kept untouched.
    static Almacen::AtajosPorNombre validos(Almacen::AtajosPorNombre guardados, std::vector<std::string>& descartes);

    // Grabs the shortcuts in force from the program's key source and filters its own windows' keys.
    explicit Atajos(ZunarFacade* facade, QObject* padre = nullptr);
    ~Atajos() override;

    // Set by the start-up to open the main window.
    std::function<void()> abrirVentana = [] {};

    // Acts on one key event; true when it matched a shortcut.
    bool atender(const Pulsacion& p);

private:
    bool filtrar(const Pulsacion& p) override;
    void alGlobal(const Pulsacion& p);
    void tomar();

    QPointer<ZunarFacade> facade_;
};

}  // namespace zunar
