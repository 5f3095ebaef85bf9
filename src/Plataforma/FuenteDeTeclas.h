#pragma once
#include <QObject>

#include <cstdint>
#include <memory>
#include <vector>

namespace zunar {

// Modifier bits as shortcuts are stored (the original key-event flags); events carry the same bits.
namespace Modificadores {
inline constexpr std::uint64_t bloqMayus = 0x10000;  // Caps Lock
inline constexpr std::uint64_t mayus = 0x20000;      // ⇧ Shift
inline constexpr std::uint64_t control = 0x40000;    // ⌃ Control
inline constexpr std::uint64_t opcion = 0x80000;     // ⌥ Alt
inline constexpr std::uint64_t comando = 0x100000;   // ⌘ Super
inline constexpr std::uint64_t numerico = 0x200000;  // Num Lock
inline constexpr std::uint64_t deAtajo = mayus | control | opcion | comando;
}  // namespace Modificadores

// One key event in the stored form: the original (ANSI) key code and the modifier bits above.
struct Pulsacion {
    enum class Tipo { abajo, arriba };
    Tipo tipo = Tipo::abajo;
    std::uint16_t codigo = 0;
    std::uint64_t modificadores = 0;
    bool repetida = false;  // an auto-repeated key-down
    friend bool operator==(const Pulsacion&, const Pulsacion&) = default;
};

// The hardware volume keys.
enum class TeclaDeVolumen { subir, bajar, silenciar };

// Decides on a key event that reaches the program's own windows; true swallows it.
class FiltroDeTeclas {
public:
    virtual ~FiltroDeTeclas() = default;
    virtual bool filtrar(const Pulsacion& pulsacion) = 0;
};

// Where keys come from: global grabs of chosen combinations (they reach the program whatever
// window has the focus, and no other program sees them), the volume keys, and the key events
// of the program's own windows. Main thread only.
class FuenteDeTeclas : public QObject {
    Q_OBJECT
public:
    struct Combinacion {
        std::uint16_t codigo = 0;
        std::uint64_t modificadores = 0;  // ⇧⌃⌥⌘ bits only
        friend auto operator<=>(const Combinacion&, const Combinacion&) = default;
    };

    // Whether global grabs can be made at all (the program's stand-in for the accessibility right).
    virtual bool puedeTomar() const = 0;
    // Replaces the grabbed shortcut combinations; each is also taken with Caps Lock and Num Lock.
    virtual void tomarAtajos(std::vector<Combinacion> combinaciones) = 0;
    // Takes or releases the volume keys, plain and with ⇧⌥. False when they cannot be taken.
    virtual bool tomarVolumen(bool tomar) = 0;
    // The one filter of the program's own key events (null: none).
    virtual void ponerFiltroLocal(FiltroDeTeclas* filtro) = 0;

    // The program's source: the one installed, else one that never grabs.
    static FuenteDeTeclas& actual();
    // Installs a source (not owned; null goes back to the inert one).
    static void usar(FuenteDeTeclas* fuente);

signals:
    // A grabbed shortcut key went down or up.
    void tecla(const zunar::Pulsacion& pulsacion);
    // A volume key went down (auto-repeats included) or up, with the modifiers held.
    void volumen(zunar::TeclaDeVolumen tecla, bool abajo, quint64 modificadores);
};

}  // namespace zunar
