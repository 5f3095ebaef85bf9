/*
 * Keeps the fixed catalogue of widgets and finds an entry by its kind. An entry carries a function
 * that makes its view; `VentanaDeWidget` calls it and puts the result in a window. Names are
 * stored untranslated and translated when asked for.
 */
#include "ZunarWidgets/ZunarWidgets.h"

#include "ZunarWidgets/Idioma.h"
#include "ZunarWidgets/PonerUnPerfilVista.h"
#include "ZunarWidgets/QueEstaPuestoVista.h"
#include "ZunarWidgets/TuCuartoVista.h"
#include "ZunarWidgets/VolumenPorAppVista.h"

namespace zunar {

namespace {

// Gives the views' constructors one plain function type the table can hold. `V` must derive from
// `VistaDeWidget` and need no arguments; the new view is empty until `mostrar`.
template <class V>
std::unique_ptr<VistaDeWidget> crearVistaDeWidget() {
    return std::make_unique<V>();
}

}  // namespace

QString ClaseDeWidget::nombreVisible() const { return Idioma::delSistema(nombre); }
QString ClaseDeWidget::descripcionVisible() const { return Idioma::delSistema(descripcion); }

const std::vector<ClaseDeWidget>& ZunarWidgets::clases() {
    using F = VistaDeWidget::Familia;
    // Built once and never changed, so references to entries, such as the one a window keeps, stay
    // valid. The kind is also the key a window's place is saved under: renaming it loses that
    // place.
    static const std::vector<ClaseDeWidget> lista{
        {"zunar.queEstaPuesto", QT_TRANSLATE_NOOP("ZunarWidgets", "Qué está puesto"),
         QT_TRANSLATE_NOOP("ZunarWidgets", "El perfil, su curva y por qué está puesto."), F::pequena,
         &crearVistaDeWidget<QueEstaPuestoVista>},
        {"zunar.ponerUnPerfil", QT_TRANSLATE_NOOP("ZunarWidgets", "Poner un perfil"),
         QT_TRANSLATE_NOOP("ZunarWidgets", "Cambia de perfil y enciende o apaga, sin abrir Zunar."), F::mediana,
         &crearVistaDeWidget<PonerUnPerfilVista>},
        {"zunar.tuCuarto", QT_TRANSLATE_NOOP("ZunarWidgets", "Tu cuarto"),
         QT_TRANSLATE_NOOP("ZunarWidgets", "Cuánto se corrigió, y cuántas salidas siguen sin medir."), F::pequena,
         &crearVistaDeWidget<TuCuartoVista>},
        {"zunar.volumenPorApp", QT_TRANSLATE_NOOP("ZunarWidgets", "Volumen por app"),
         QT_TRANSLATE_NOOP("ZunarWidgets", "Las que suenan, con su nivel y el silenciador."), F::mediana,
         &crearVistaDeWidget<VolumenPorAppVista>},
    };
    return lista;
}

// Compares the whole text, case included.
const ClaseDeWidget* ZunarWidgets::buscar(const std::string& kind) {
    for (const auto& c : clases())
        if (kind == c.kind) return &c;
    return nullptr;
}

}  // namespace zunar
