#pragma once
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "SistemaDeDiseno/Retratos.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace zunar {
class AccionesDelPrograma;
class Almacen;
}

// The screen portraits ("--retratos" and a folder, "--claro"): every screen in a fixed sample state,
// rendered offscreen at twice its size to one PNG file each, then the process ends.
namespace zunar::Retratos {

struct Pedido {
    std::filesystem::path carpeta;
    bool claro = false;
};

// The folder after the first "--retratos" (whatever it is) and whether any argument is "--claro";
// none without the switch or with it last.
std::optional<Pedido> pedido(const std::vector<std::string>& argumentos);

// With a request on the command line: runs the mode and ends the process (status of `correr`).
// SIGTERM, SIGINT or SIGHUP stop it after the portrait in hand: its temporary home is removed and
// the process ends by that signal. Without a request it returns at once and the normal start goes on.
void siSePidieron();

// Sets the portrait flag, renders every portrait into the folder (created with its parents) and
// prints "retratos en <folder>" on `salida`. Each file that cannot be written gives
// "no se pudo escribir <path>" on `errores` and the rest still go; the answer is 1 then, else 0.
// Every controller works on a store of its own, and the user's folders ($XDG_CONFIG_HOME,
// $XDG_DATA_HOME, $XDG_STATE_HOME, $XDG_MUSIC_DIR) are moved to a temporary home for the run, so no
// file of the user's is read or written; the settings suites opened so far stay on that home.
int correr(const Pedido& pedido, std::ostream& salida, std::ostream& errores);

// The portraits' names in the order they are rendered.
std::vector<QString> nombres();

// Renders a root view at twice its size (its fixed size, else its size hint grown to `minimo`) on
// `Fichas::escritorio`, in the given appearance.
QImage retratar(QWidget& raiz, Apariencia::Aspecto aspecto, QSize minimo = {});
// Writes the picture as <carpeta>/<nombre>.png, replacing the file atomically; false on failure.
bool escribir(const QImage& imagen, const std::filesystem::path& carpeta, const QString& nombre);

// One portrait as the mode builds it; the view is declared last, so it goes before what it reads.
struct Pieza {
    std::unique_ptr<ZunarFacade> facade;
    std::shared_ptr<AccionesDelPrograma> acciones;
    std::unique_ptr<QWidget> vista;
    QSize minimo;  // rendered at least this big
};
// The portrait of that name built on the store as the mode builds it (the flag is the caller's);
// none for a name not in the table.
std::optional<Pieza> construir(const QString& nombre, Almacen& almacen);

// Controllers prepared for one portrait each, on the given store.
std::unique_ptr<ZunarFacade> porCanal(Almacen& almacen);
std::unique_ptr<ZunarFacade> conEspectro(Almacen& almacen);
// The 9 × 32 seeded spectrum rows of `conEspectro`.
std::vector<ZunarFacade::Fila> espectroDeMuestra();

// The component gallery: every design-system piece in a fixed state, 700 wide; nothing reacts.
std::unique_ptr<QWidget> muestraDeAtomos();

}  // namespace zunar::Retratos
