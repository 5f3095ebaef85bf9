// The Widgets page: where the desktop widgets are, what each of the four shows, and whether their
// buttons may change anything. It writes that one setting; the widget bridge reads it by itself.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Plataforma/LanzadorDeWidgets.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zunar {

// Used both when the row is built and after each change of the setting, so the two wordings live
// in one place.
QString VistaDeAjustes::detalleDeWidgets(bool puedenCambiar) {
    return puedenCambiar ? tr("Los botones cambian el perfil, el encendido y el silencio de una app.")
                         : tr("Apagado. Los widgets solo enseñan; sus botones no hacen nada.");
}

// The link that starts the installed ZunarWidgets; when it cannot be started the link says so in
// its place.
QWidget* VistaDeAjustes::enlaceAWidgets() {
    // The holder stays in the row for good, and only what is inside it is swapped. The row never
    // has to know that the link became a note.
    auto* sitio = new QWidget;
    auto* capa = new QHBoxLayout(sitio);
    capa->setContentsMargins(0, 0, 0, 0);
    const QString texto = tr("Abrir ZunarWidgets");
    auto* enlace = new EqEnlace({texto, Fichas::acento(), Fichas::texto, 12}, [sitio, capa] {
        if (LanzadorDeWidgets::abrir()) return;
        // Found by name because the pointer being initialised has no value yet when this lambda
        // captures its variables. No match means there is no link left to replace.
        auto* enlace = sitio->findChild<EqEnlace*>(QStringLiteral("abrirWidgets"));
        if (enlace == nullptr) return;
        const QString falta = tr("No se encontró ZunarWidgets");
        // The note takes the link's place for the life of this page; a new link appears when the
        // page is built again.
        QWidget* nota = linea(falta, Fichas::Tipo::texto(12), Fichas::ambar);
        nota->setObjectName(QStringLiteral("sinWidgets"));
        nota->setAccessibleName(falta);
        delete capa->replaceWidget(enlace, nota);  // the old layout item is ours to free
        // This runs inside the link's own click, so deleting it right here would destroy the link
        // and this lambda while both are in use. It is hidden at once, so it is not seen next to
        // the note, and freed later by the event loop.
        enlace->hide();
        enlace->deleteLater();
    }, sitio);
    enlace->setObjectName(QStringLiteral("abrirWidgets"));
    enlace->setAccessibleName(texto);
    capa->addWidget(enlace);
    return sitio;
}

// Builds the page without a parent, like the other section builders; ponerPagina gives it to the
// scroll area. Only the switch under the permissions group changes a setting, and the rest is text
// and one link.
QWidget* VistaDeAjustes::widgets() {
    Almacen& almacen = facade_.almacen();
    auto* pagina = new QWidget;
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(14);
    columna->addWidget(encabezado(tr("Widgets"), tr("En el escritorio, con ZunarWidgets.")));
    // A row given nullptr as its control only informs, as the one on refreshing does.
    columna->addWidget(grupo(
        tr("Cómo se ponen"),
        {fila(tr("Dónde están"), tr("En ZunarWidgets: cada widget es una ventanita en el escritorio."), true,
              enlaceAWidgets()),
         fila(tr("Cada cuándo se refrescan"),
              tr("Los decide ZunarWidgets, no Zunar. Con Zunar cerrado enseñan lo último que vieron."), false,
              nullptr)}));
    // The sizes each widget comes in, in the user's words.
    const QString chico = tr("Chico"), mediano = tr("Mediano"), grande = tr("Grande");
    // Joins two translated size names: "Chico" and "Mediano" give "Chico · Mediano". A widget with
    // a single size passes its name directly.
    const auto tallas = [](const QString& a, const QString& b) { return a + QStringLiteral(" · ") + b; };
    // Here, as in the groups built with fila, the flag is true for the first row of a group and
    // false for the following ones. Keep that when adding or reordering rows.
    columna->addWidget(grupo(
        tr("Los cuatro"),
        {widget(tr("Qué está puesto"),
                tr("El perfil, por qué está puesto y su curva. Con el interruptor de encendido."),
                tallas(chico, mediano), true),
         widget(tr("Poner un perfil"), tr("Cuatro perfiles con su curva chiquita. Un clic los cambia."),
                mediano, false),
         widget(tr("Tu cuarto"), tr("Cuánto se corrigió tu salida, y cuántas salidas te faltan por medir."),
                tallas(chico, mediano), false),
         widget(tr("Volumen por app"), tr("Las tres que más suenan, con su nivel y su botón de silencio."),
                tallas(mediano, grande), false)}));
    // The setter only writes the store. The text of the row is left to the handler below, so a
    // click here and a change made elsewhere take the same path.
    auto* interruptor = new EqToggle(Atadura<bool>{[&almacen] { return almacen.widgetsPuedenCambiar(); },
                                                   [&almacen](bool v) { almacen.fijarWidgetsPuedenCambiar(v); }},
                                     tr("Dejar que los widgets cambien cosas"), true);
    interruptor->setObjectName(QStringLiteral("interruptorDeWidgets"));
    // The text is taken from the stored value when the row is built, so this page needs no first
    // refresh before it is shown.
    QWidget* cambiar =
        fila(tr("Dejar que cambien cosas"), detalleDeWidgets(almacen.widgetsPuedenCambiar()), true, interruptor);
    columna->addWidget(grupo(tr("Permisos"), {cambiar, fila(tr("Qué perfiles enseña"),
                                                            tr("Los primeros cuatro de tu regleta. Se ordenan ahí, no aquí."),
                                                            false, nullptr)}));
    columna->addStretch(1);
    // Whoever changes the setting, the row says what it means now.
    connect(&almacen, &Almacen::cambio, cambiar, [cambiar, interruptor, &almacen](Almacen::Propiedad p) {
        // The store announces its other properties through the same signal; they don't concern
        // this row. The row is the connection's context, so nothing here runs once the page is
        // gone.
        if (p != Almacen::Propiedad::widgetsPuedenCambiar) return;
        fijarDetalle(cambiar, detalleDeWidgets(almacen.widgetsPuedenCambiar()));
        // The switch reads the store through its binding, so it needs a repaint to show the new
        // value.
        interruptor->update();
    });
    return pagina;
}

}  // namespace zunar
