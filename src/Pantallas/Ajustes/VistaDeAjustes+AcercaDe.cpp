// The About page: version and build, update checks, how the program treats audio, the links out.
#include "Negocio/Actualizador.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqToggle.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zunar {

namespace {

// A small plain button that opens an address.
EqBoton* botonQueAbre(const QString& titulo, const QUrl& direccion, const QString& nombre) {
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
    return tr("Zunar %1 · compilación %2 · Linux con %3")
        .arg(version, compilacion.isEmpty() ? QStringLiteral("\u2014") : compilacion, sistema);
}

// The audio system the program runs on: the simulated one, or the desktop's (PipeWire).
bool VistaDeAjustes::sobreElSimulado() {
    return dynamic_cast<SistemaDeAudioSimulado*>(SistemaDeAudio::compartido().get()) != nullptr;
}

QUrl VistaDeAjustes::direccionDeNovedades() { return QUrl(QStringLiteral("https://zunar.app/novedades")); }
QUrl VistaDeAjustes::direccionDeLicencias() {
    return QUrl(QStringLiteral("https://github.com/jaakkopasanen/AutoEq/blob/master/LICENSE"));
}
QUrl VistaDeAjustes::direccionDeSoporte() { return QUrl(QStringLiteral("mailto:soporte@zunar.app?subject=Zunar")); }

std::function<bool(const QUrl&)>& VistaDeAjustes::abrirDireccion() {
    static std::function<bool(const QUrl&)> abrir = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return abrir;
}

QWidget* VistaDeAjustes::acercaDe() {
    Almacen& almacen = facade_.almacen();
    auto& actualizador = Actualizador::compartido().controlador();
    auto* pagina = new QWidget;
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(14);
    columna->addWidget(encabezado(tr("Acerca de"), subtituloDeAcercaDe(version(), compilacion(), sobreElSimulado())));

    // Check now, and the automatic checks kept in the store and handed to the updater.
    auto* controles = new QWidget;
    auto* fila1 = new QHBoxLayout(controles);
    fila1->setContentsMargins(0, 0, 0, 0);
    fila1->setSpacing(10);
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
    // The feed check has no window of its own: a newer version shows here.
    auto detalleDeBuscar = [&actualizador] {
        return actualizador.versionNueva().empty()
                   ? tr("Una vez al día, sin mandar nada tuyo")
                   : tr("Hay una versión nueva: ") + QString::fromStdString(actualizador.versionNueva());
    };
    QWidget* filaDeBuscar = fila(tr("Buscar actualizaciones solo"), detalleDeBuscar(), true, controles);
    connect(&actualizador, &ControladorDeActualizaciones::versionNuevaCambio, filaDeBuscar,
            [filaDeBuscar, detalleDeBuscar] { fijarDetalle(filaDeBuscar, detalleDeBuscar()); });
    connect(&almacen, &Almacen::cambio, solo, [solo](Almacen::Propiedad p) {
        if (p == Almacen::Propiedad::buscarActualizaciones) solo->update();
    });
    columna->addWidget(grupo(
        tr("Actualizaciones"),
        {filaDeBuscar, fila(tr("Novedades de esta versión"),
                            tr("Autoajuste medido, perfiles automáticos, cordillera, paramétrico"), false,
                            botonQueAbre(tr("Ver"), direccionDeNovedades(), QStringLiteral("verNovedades")))}));

    auto* local = new EqBadge(tr("LOCAL"), EqBadge::Tono::acento);
    local->setObjectName(QStringLiteral("insigniaLocal"));
    local->setAccessibleName(tr("LOCAL"));
    columna->addWidget(grupo(
        tr("Cómo funciona"),
        {fila(tr("Sin driver, sin cuenta, sin nube"), tr("El audio pasa por PipeWire y sale. Nada se guarda ni se sube."),
              true, local),
         fila(tr("Licencias de terceros"), tr("AutoEq (MIT) para las curvas de audífonos. El DSP es propio."), false,
              botonQueAbre(tr("Ver"), direccionDeLicencias(), QStringLiteral("verLicencias")))}));

    // Support sits at the bottom trailing corner, below both cards.
    columna->addStretch(1);
    auto* pie = new QHBoxLayout;
    pie->setContentsMargins(0, 0, 0, 0);
    pie->setSpacing(12);
    pie->addStretch(1);
    pie->addWidget(botonQueAbre(tr("Escribir a soporte"), direccionDeSoporte(), QStringLiteral("escribirASoporte")));
    columna->addLayout(pie);
    return pagina;
}

}  // namespace zunar
