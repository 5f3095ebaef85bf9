// The Widgets page: where the desktop widgets are, what each of the four shows, and whether their
// buttons may change anything. It writes that one setting; the widget bridge reads it by itself.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "SistemaDeDiseno/EqToggle.h"

#include <QVBoxLayout>

namespace zunar {

QString VistaDeAjustes::detalleDeWidgets(bool puedenCambiar) {
    return puedenCambiar ? tr("Los botones cambian el perfil, el encendido y el silencio de una app.")
                         : tr("Apagado. Los widgets solo enseñan; sus botones no hacen nada.");
}

QWidget* VistaDeAjustes::widgets() {
    Almacen& almacen = facade_.almacen();
    auto* pagina = new QWidget;
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(14);
    columna->addWidget(encabezado(tr("Widgets"), tr("En el escritorio, con ZunarWidgets.")));
    columna->addWidget(grupo(
        tr("Cómo se ponen"),
        {fila(tr("Dónde están"), tr("Abre ZunarWidgets: cada widget es una ventanita en el escritorio."), true, nullptr),
         fila(tr("Cada cuándo se refrescan"),
              tr("Los decide ZunarWidgets, no Zunar. Con Zunar cerrado enseñan lo último que vieron."), false,
              nullptr)}));
    // The sizes each widget comes in, in the user's words.
    const QString chico = tr("Chico"), mediano = tr("Mediano"), grande = tr("Grande");
    const auto tallas = [](const QString& a, const QString& b) { return a + QStringLiteral(" · ") + b; };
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
    auto* interruptor = new EqToggle(Atadura<bool>{[&almacen] { return almacen.widgetsPuedenCambiar(); },
                                                   [&almacen](bool v) { almacen.fijarWidgetsPuedenCambiar(v); }},
                                     tr("Dejar que los widgets cambien cosas"), true);
    interruptor->setObjectName(QStringLiteral("interruptorDeWidgets"));
    QWidget* cambiar =
        fila(tr("Dejar que cambien cosas"), detalleDeWidgets(almacen.widgetsPuedenCambiar()), true, interruptor);
    columna->addWidget(grupo(tr("Permisos"), {cambiar, fila(tr("Qué perfiles enseña"),
                                                            tr("Los primeros cuatro de tu regleta. Se ordenan ahí, no aquí."),
                                                            false, nullptr)}));
    columna->addStretch(1);
    // Whoever changes the setting, the row says what it means now.
    connect(&almacen, &Almacen::cambio, cambiar, [cambiar, interruptor, &almacen](Almacen::Propiedad p) {
        if (p != Almacen::Propiedad::widgetsPuedenCambiar) return;
        fijarDetalle(cambiar, detalleDeWidgets(almacen.widgetsPuedenCambiar()));
        interruptor->update();
    });
    return pagina;
}

}  // namespace zunar
