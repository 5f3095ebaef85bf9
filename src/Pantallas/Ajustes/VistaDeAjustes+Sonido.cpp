// The Sound page: loudness compensation at low volume, a word on night mode, crossfeed on
// headphones. Every control writes the store, then has the coordinator push the controls.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqSlider.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace zunar {

// Rounds to a whole percent, halves away from zero: 0.7 gives "70%", 0.125 gives "13%". Only %1 is
// a placeholder for arg; the last % stays as text.
QString VistaDeAjustes::porciento(double cantidad) {
    return QStringLiteral("%1%").arg(static_cast<long long>(std::llround(cantidad * 100)));
}

QString VistaDeAjustes::detalleDeSonoridad(bool prendida) {
    return prendida ? tr("Al bajarle, devuelve los graves y los agudos que el oído deja de oír.")
                    : tr("Apagado. A volumen bajo la música suena más delgada.");
}

QString VistaDeAjustes::detalleDeCrossfeed(bool prendido) {
    return prendido ? tr("Un poco de cada canal en el otro oído, como pasaría con bocinas. Cansa menos en sesiones "
                         "largas.")
                    : tr("Apagado. En audífonos, lo que está muy a un lado suena dentro de la cabeza.");
}

// sistema() may be null. Then the change lives only in the store and nothing is pushed, so the
// controls can call this without checking first.
void VistaDeAjustes::empujarSiHaySistema() {
    if (Sistema* s = facade_.sistema()) s->empujarMandos();
}

// Returns a page with no parent; ponerPagina hands it to the scroll area, which owns it from then
// on. The lambdas below keep a reference to the store, so the store has to outlive the page.
QWidget* VistaDeAjustes::sonido() {
    Almacen& almacen = facade_.almacen();
    auto* pagina = new QWidget;
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(14);
    columna->addWidget(encabezado(tr("Sonido"), tr("Lo que se ajusta solo, sin que tengas que tocarlo.")));

    // One amount: its switch (on stores `alPrender`), and the slider with its percentage.
    struct Efecto {
        // Pointers to the store's getter and setter let the two builders below serve both loudness
        // and crossfeed without a branch.
        double (Almacen::*leer)() const;
        void (Almacen::*fijar)(double);
        double alPrender;
    };
    // The switch has no stored flag of its own: it reads as on or off from the amount, and off is
    // written as 0.0. The slider's earlier amount is therefore not kept: with loudness at 0.35,
    // off and on again gives 0.7. The effect is captured by copy because the parameter is gone by
    // the time the switch calls back.
    auto interruptor = [this, &almacen](Efecto e, const QString& etiqueta, const char* nombre) {
        auto* t = new EqToggle(Atadura<bool>{[&almacen, e] { return efectoPrendido((almacen.*e.leer)()); },
                                             [this, &almacen, e](bool v) {
                                                 (almacen.*e.fijar)(v ? e.alPrender : 0.0);
                                                 empujarSiHaySistema();
                                             }},
                               etiqueta, true);
        t->setObjectName(QString::fromLatin1(nombre));
        return t;
    };
    // Builds the slider with its percentage beside it and returns the pair as one widget. The
    // percentage label goes out through the reference parameter, since the caller has to rewrite
    // its text later.
    auto cantidad = [this, &almacen](Efecto e, const QString& etiqueta, const char* nombre, QWidget*& porcentaje) {
        auto* control = new QWidget;
        auto* fila = new QHBoxLayout(control);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(10);
        auto* deslizador = new EqSlider(Atadura<double>{[&almacen, e] { return (almacen.*e.leer)(); },
                                                        [this, &almacen, e](double v) {
                                                            (almacen.*e.fijar)(v);
                                                            empujarSiHaySistema();
                                                        }},
                                        etiqueta);
        deslizador->setObjectName(QString::fromLatin1(nombre));
        deslizador->setFixedWidth(150);
        fila->addWidget(deslizador, 0, Qt::AlignVCenter);
        porcentaje = linea(porciento((almacen.*e.leer)()), Fichas::Tipo::cifras(11.5), Fichas::texto2);
        // The label's name derives from the slider's: "cuantoDeSonoridad" gives
        // "cuantoDeSonoridad-porciento". Renaming a slider renames its label too.
        porcentaje->setObjectName(QString::fromLatin1(nombre) + QStringLiteral("-porciento"));
        // A fixed width keeps the slider from shifting as the text goes from "5%" to "100%".
        porcentaje->setFixedWidth(38);
        fila->addWidget(porcentaje, 0, Qt::AlignVCenter);
        return control;
    };

    // The last value is what switching on writes, so loudness starts at 70% and crossfeed at 60%.
    const Efecto sonoridad{&Almacen::sonoridadBaja, &Almacen::fijarSonoridadBaja, 0.7};
    const Efecto cruce{&Almacen::crossfeed, &Almacen::fijarCrossfeed, 0.6};
    // Both are filled by the calls to cantidad below. They must be set before seguir is created,
    // because it copies the pointers as they are at that moment.
    QWidget* porcientoDeSonoridad = nullptr;
    QWidget* porcientoDeCruce = nullptr;

    // The row starts with the text for off whatever the store holds; the first run of seguir puts
    // the right one in before the page is returned.
    QWidget* filaSonoridad = fila(tr("Compensar la sonoridad"), detalleDeSonoridad(false), true,
                                  interruptor(sonoridad, tr("Compensar la sonoridad"), "interruptorDeSonoridad"));
    QWidget* cuantoSonoridad =
        fila(tr("Cuánto"), tr("A todo volumen no hace nada, siempre."), false,
             cantidad(sonoridad, tr("Cuánto compensar"), "cuantoDeSonoridad", porcientoDeSonoridad));
    columna->addWidget(grupo(tr("A volumen bajo"), {filaSonoridad, cuantoSonoridad}));

    auto* verLaRegla = new EqBoton({tr("Ver la regla"), std::nullopt, EqBoton::Talla::s, EqBoton::Estilo::fantasma},
                                   [this] { facade_.abrirVentana(); });
    verLaRegla->setObjectName(QStringLiteral("verLaRegla"));
    verLaRegla->setAccessibleName(tr("Ver la regla"));
    columna->addWidget(
        grupo(tr("De noche"), {fila(tr("Modo noche"),
                                    tr("Los diálogos se oyen sin subirle y los golpes bajan. Va en el perfil, no aquí: "
                                       "lo trae «Noche» y la regla de las 23:00 lo pone."),
                                    true, verLaRegla)}));

    QWidget* filaCruce = fila(tr("Crossfeed"), detalleDeCrossfeed(false), true,
                              interruptor(cruce, tr("Crossfeed"), "interruptorDeCrossfeed"));
    QWidget* cuantoCruce =
        fila(tr("Cuánto"), tr("En cero, el audio vuelve a salir muestra por muestra igual que entró."), false,
             cantidad(cruce, tr("Cuánto crossfeed"), "cuantoDeCrossfeed", porcientoDeCruce));
    // This one is a plain yes or no in the store, not an amount, so it is bound directly instead
    // of going through interruptor.
    auto* solo = new EqToggle(Atadura<bool>{[&almacen] { return almacen.crossfeedSoloAudifonos(); },
                                            [this, &almacen](bool v) {
                                                almacen.fijarCrossfeedSoloAudifonos(v);
                                                empujarSiHaySistema();
                                            }},
                              tr("Solo con audífonos"), true);
    solo->setObjectName(QStringLiteral("interruptorSoloAudifonos"));
    QWidget* filaSolo =
        fila(tr("Solo con audífonos"),
             tr("En bocinas tu cabeza ya hace ese trabajo: aplicarlo encima estrecha la imagen en vez de abrirla."),
             false, solo);
    columna->addWidget(grupo(tr("En audífonos"), {filaCruce, cuantoCruce, filaSolo}));
    // The stretch takes the spare height, so the groups stay together at the top.
    columna->addStretch(1);

    // Whoever changes an amount, the texts, the percentages and the rows follow.
    auto seguir = [=, &almacen] {
        // Both flags come from the same test the switches use, so a row is shown exactly when its
        // switch reads as on. A slider moved to an amount that counts as off hides its own row.
        const bool s = efectoPrendido(almacen.sonoridadBaja());
        const bool c = efectoPrendido(almacen.crossfeed());
        fijarDetalle(filaSonoridad, detalleDeSonoridad(s));
        fijarDetalle(filaCruce, detalleDeCrossfeed(c));
        fijarTexto(porcientoDeSonoridad, porciento(almacen.sonoridadBaja()));
        fijarTexto(porcientoDeCruce, porciento(almacen.crossfeed()));
        // These calls need the rows already placed in their groups: showing a widget that has no
        // parent would open it as a separate window.
        cuantoSonoridad->setVisible(s);
        cuantoCruce->setVisible(c);
        filaSolo->setVisible(c);
        // Switches and sliders read the store through their bindings, so a repaint is what makes
        // them show a value changed elsewhere.
        for (QWidget* w : pagina->findChildren<QWidget*>()) w->update();
    };
    seguir();
    // The page is the connection's context, so the connection ends when the page is deleted on a
    // change of section; otherwise seguir would touch freed widgets. The page's own controls
    // depend on this path too: they only write and push, and the texts and rows move when the
    // store announces the change.
    connect(&almacen, &Almacen::cambio, pagina, [seguir](Almacen::Propiedad p) {
        if (p == Almacen::Propiedad::sonoridadBaja || p == Almacen::Propiedad::crossfeed ||
            p == Almacen::Propiedad::crossfeedSoloAudifonos)
            seguir();
    });
    return pagina;
}

}  // namespace zunar
