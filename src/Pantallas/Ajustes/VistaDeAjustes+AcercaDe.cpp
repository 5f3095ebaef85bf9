// The About page: version and build, update checks, how the program treats audio, the links out.
#include "Negocio/Actualizador.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/EqToggle.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zunar {

namespace {

// A small plain button that opens an address.
EqBoton* botonQueAbre(const QString& titulo, const QUrl& direccion, const QString& nombre) {
    // The opener is fetched when the button is pressed, not when it is built, so replacing the
    // function behind abrirDireccion also affects buttons already on screen.
    auto* b = new EqBoton({titulo, std::nullopt, EqBoton::Talla::s, EqBoton::Estilo::normal},
                          [direccion] { VistaDeAjustes::abrirDireccion()(direccion); });
    b->setObjectName(nombre);
    b->setAccessibleName(titulo);
    return b;
}

}  // namespace

QString VistaDeAjustes::version() { return QStringLiteral(ZUNAR_VERSION_DE_LAS_PANTALLAS); }
QString VistaDeAjustes::compilacion() { return QStringLiteral(ZUNAR_COMPILACION); }

QString VistaDeAjustes::subtituloDeAcercaDe(const QString& version, const QString& compilacion, bool simulado) {
    const QString sistema = simulado ? tr("el sistema de audio simulado") : QStringLiteral("PipeWire");
    // All three values go into a single arg call, which fills the places in one pass; chained
    // calls could mistake a "%2" inside a value for a place to fill. An empty build shows as a
    // dash.
    return tr("Zunar %1 · compilación %2 · Linux con %3")
        .arg(version, compilacion.isEmpty() ? QStringLiteral("\u2014") : compilacion, sistema);
}

// The audio system the program runs on: the simulated one, or the desktop's (PipeWire).
bool VistaDeAjustes::sobreElSimulado() {
    // Goes by the object's real type, so a class derived from the simulated system counts as
    // simulated too.
    return dynamic_cast<SistemaDeAudioSimulado*>(SistemaDeAudio::compartido().get()) != nullptr;
}

QUrl VistaDeAjustes::direccionDeNovedades() { return QUrl(QStringLiteral("https://zunar.app/novedades")); }
QUrl VistaDeAjustes::direccionDeLicencias() {
    return QUrl(QStringLiteral("https://github.com/jaakkopasanen/AutoEq/blob/master/LICENSE"));
}
QUrl VistaDeAjustes::direccionDeSoporte() { return QUrl(QStringLiteral("mailto:soporte@zunar.app?subject=Zunar")); }

// Hands out a reference to the one function through which this page opens addresses; assigning to
// it redirects them all. The default passes the address to the desktop.
std::function<bool(const QUrl&)>& VistaDeAjustes::abrirDireccion() {
    static std::function<bool(const QUrl&)> abrir = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return abrir;
}

QString VistaDeAjustes::detalleDeActualizaciones(const ControladorDeActualizaciones& actualizador) {
    using R = ControladorDeActualizaciones::Resultado;
    // A known new version outranks the outcome of the last check: if a later check gets no answer,
    // the line still names that version. Only a check in progress takes precedence.
    if (!actualizador.versionNueva().empty() && actualizador.resultado() != R::buscando)
        return tr("Hay una versión nueva: ") + QString::fromStdString(actualizador.versionNueva());
    switch (actualizador.resultado()) {
        // Breaks out to the closing line, which describes the automatic check because there is no
        // outcome to tell yet.
        case R::ninguno: break;
        case R::buscando: return tr("Buscando…");
        case R::alDia:
        case R::nueva: return tr("Al día: %1 es la última versión").arg(version());
        case R::sinRespuesta: return tr("No se pudo buscar: el servidor no contestó");
        case R::conError:
            return tr("No se pudo buscar: el servidor contestó %1").arg(actualizador.estadoDelError());
        case R::ilegible: return tr("No se pudo buscar: la respuesta no se entiende");
    }
    return tr("Una vez al día, sin mandar nada tuyo");
}

// Builds a new page on each call and returns it without a parent, so whoever places it takes
// ownership. The texts are set as it is built; afterwards the signals connected below keep the
// update row current.
QWidget* VistaDeAjustes::acercaDe() {
    // The handlers below capture the store and the updater by reference, so both must outlive the
    // page.
    Almacen& almacen = facade_.almacen();
    auto& actualizador = Actualizador::compartido().controlador();
    auto* pagina = new QWidget;
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(14);
    columna->addWidget(encabezado(tr("Acerca de"), subtituloDeAcercaDe(version(), compilacion(), sobreElSimulado())));

    // Made before the branch because both forms of the updates card end with this row.
    QWidget* novedades = fila(tr("Novedades de esta versión"), tr("Autoajuste medido, perfiles automáticos, cordillera, paramétrico"),
                              false, botonQueAbre(tr("Ver"), direccionDeNovedades(), QStringLiteral("verNovedades")));
    if (!ControladorDeActualizaciones::conFuente()) {
        // A build without a version feed: the system's packages bring the new versions.
        QWidget* sistema = fila(tr("Actualizaciones"), tr("Llegan con los paquetes de tu sistema."), true, nullptr);
        sistema->setObjectName(QStringLiteral("actualizacionesDelSistema"));
        columna->addWidget(grupo(tr("Actualizaciones"), {sistema, novedades}));
    } else {
        // Check now, and the automatic checks kept in the store and handed to the updater.
        auto* controles = new QWidget;
        auto* fila1 = new QHBoxLayout(controles);
        fila1->setContentsMargins(0, 0, 0, 0);
        fila1->setSpacing(10);
        // Pressing it starts a check and shows nothing by itself; the outcome arrives through
        // resultadoCambio, connected below.
        auto* buscar = new EqBoton({tr("Buscar ahora"), std::nullopt, EqBoton::Talla::s, EqBoton::Estilo::normal},
                                   [&actualizador] { actualizador.buscarAhora(); });
        buscar->setObjectName(QStringLiteral("buscarAhora"));
        fila1->addWidget(buscar, 0, Qt::AlignVCenter);
        auto* solo = new EqToggle(Atadura<bool>{[&almacen] { return almacen.buscarActualizaciones(); },
                                                [&almacen, &actualizador](bool v) {
                                                    almacen.fijarBuscarActualizaciones(v);
                                                    actualizador.fijarBuscaAutomaticamente(v);
                                                }},
                                  tr("Buscar actualizaciones"), true);
        solo->setObjectName(QStringLiteral("interruptorDeActualizaciones"));
        fila1->addWidget(solo, 0, Qt::AlignVCenter);
        // The feed check has no window of its own: each check ends in a line here.
        QWidget* filaDeBuscar =
            fila(tr("Buscar actualizaciones solo"), detalleDeActualizaciones(actualizador), true, controles);
        auto* enlace = new EqEnlace({tr("Descargar"), Fichas::acento(), Fichas::texto, 12}, [&actualizador] {
            const QString direccion = QString::fromStdString(actualizador.enlace());
            // The link is read at the moment of the click, so it belongs to the latest version
            // found. When the updater has none, the news page opens instead.
            abrirDireccion()(direccion.isEmpty() ? direccionDeNovedades() : QUrl(direccion));
        });
        enlace->setObjectName(QStringLiteral("descargarVersionNueva"));
        enlace->setAccessibleName(tr("Descargar"));
        // Covers a version found before the page was opened; the signal below reports later
        // changes only.
        enlace->setVisible(!actualizador.versionNueva().empty());
        // Put at position 0, so the link stands before the button and the toggle although it is
        // created after them.
        fila1->insertWidget(0, enlace, 0, Qt::AlignVCenter);
        // The row is the connection's context object: when the page is destroyed Qt drops the
        // connection, and the updater, which lives on, does not call into deleted widgets.
        connect(&actualizador, &ControladorDeActualizaciones::resultadoCambio, filaDeBuscar,
                [filaDeBuscar, enlace, &actualizador] {
                    fijarDetalle(filaDeBuscar, detalleDeActualizaciones(actualizador));
                    enlace->setVisible(!actualizador.versionNueva().empty());
                });
        // The setting may also change from outside this page. The toggle gets its value from the
        // store through its binding, so a repaint is enough, and changes to other properties are
        // ignored.
        connect(&almacen, &Almacen::cambio, solo, [solo](Almacen::Propiedad p) {
            if (p == Almacen::Propiedad::buscarActualizaciones) solo->update();
        });
        columna->addWidget(grupo(tr("Actualizaciones"), {filaDeBuscar, novedades}));
    }

    auto* local = new EqBadge(tr("LOCAL"), EqBadge::Tono::acento);
    local->setObjectName(QStringLiteral("insigniaLocal"));
    local->setAccessibleName(tr("LOCAL"));
    // The audio system is looked up once here to choose the wording, so this text stays as built
    // while the page exists.
    columna->addWidget(grupo(
        tr("Cómo funciona"),
        {fila(tr("Sin driver, sin cuenta, sin nube"),
              sobreElSimulado() ? tr("El audio pasa por el sistema de audio simulado y sale. Nada se guarda ni se sube.")
                                : tr("El audio pasa por PipeWire y sale. Nada se guarda ni se sube."),
              true, local),
         fila(tr("Licencias de terceros"), tr("AutoEq (MIT) para las curvas de audífonos. El DSP es propio."), false,
              botonQueAbre(tr("Ver"), direccionDeLicencias(), QStringLiteral("verLicencias")))}));

    // Support sits at the bottom trailing corner, below both cards.
    columna->addStretch(1);
    auto* pie = new QHBoxLayout;
    pie->setContentsMargins(0, 0, 0, 0);
    pie->setSpacing(12);
    // The stretch comes before the button and takes up the free width, which pushes the button to
    // the trailing edge.
    pie->addStretch(1);
    pie->addWidget(botonQueAbre(tr("Escribir a soporte"), direccionDeSoporte(), QStringLiteral("escribirASoporte")));
    // Adding the row to the column hands over its ownership, so it is freed together with the
    // page.
    columna->addLayout(pie);
    return pagina;
}

}  // namespace zunar
