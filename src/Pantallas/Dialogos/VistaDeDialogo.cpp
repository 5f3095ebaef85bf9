#include "Pantallas/Dialogos/VistaDeDialogo.h"

#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zunar {

QString VistaDeDialogo::nombre(Dialogo::Cual cual) {
    using C = Dialogo::Cual;
    switch (cual) {
        case C::permisoDeAudio: return tr("Permiso para el audio del sistema");
        case C::seCambiaSolo: return tr("El perfil se cambia solo");
        case C::yaEsta: return tr("Ya está");
        case C::permisoDeMicrofono: return tr("Permiso para el micrófono");
        case C::permisoNegado: return tr("Sin permiso para el audio del sistema");
        case C::audioTrabado: return tr("El audio se trabó");
        case C::informes: return tr("Enviar informes de fallos");
        case C::presencia: return tr("Contar el uso");
    }
    return {};
}

QString VistaDeDialogo::nombreDelPanel(Dialogo::Cual cual, Permisos::Panel panel) {
    using C = Dialogo::Cual;
    if (cual != C::permisoDeAudio && cual != C::permisoDeMicrofono && cual != C::permisoNegado) return {};
    switch (panel) {
        case Permisos::Panel::audio: return tr("Audio del sistema");
        case Permisos::Panel::microfono: return tr("Micrófono");
        case Permisos::Panel::accesibilidad: return tr("Accesibilidad");
    }
    return {};
}

VistaDeDialogo::VistaDeDialogo(Dialogo::Cual cual, Permisos::Panel panel, std::function<void()> cerrar,
                               std::function<void()> siguiente, ZunarFacade&, QWidget* padre)
    : QWidget(padre), cual_(cual), panel_(panel) {
    setObjectName(QStringLiteral("dialogo"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(24, 22, 24, 22);
    columna->setSpacing(10);
    auto rotulo = [this, columna](const QString& texto, double tamano, Fichas::Tipo::Peso peso, const Color& color) {
        auto* l = new QLabel(texto, this);
        l->setFont(Fichas::Tipo::texto(tamano, peso));
        QPalette paleta = l->palette();
        paleta.setColor(QPalette::WindowText, color.en(this));
        l->setPalette(paleta);
        columna->addWidget(l, 0, Qt::AlignHCenter);
    };
    rotulo(nombre(cual), 16, Fichas::Tipo::Peso::semi, Fichas::texto);
    if (const QString p = nombreDelPanel(cual, panel); !p.isEmpty())
        rotulo(p, 12, Fichas::Tipo::Peso::regular, Fichas::texto3);
    columna->addStretch();
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    auto* no = new EqBoton({tr("Ahora no")}, std::move(cerrar), this);
    no->setObjectName(QStringLiteral("cerrar"));
    auto* si = new EqBoton({tr("Continuar"), std::nullopt, EqBoton::Talla::m, EqBoton::Estilo::acento}, std::move(siguiente), this);
    si->setObjectName(QStringLiteral("siguiente"));
    fila->addWidget(no);
    fila->addWidget(si);
    fila->addStretch();
    columna->addLayout(fila);
    setFixedSize(420, 200);
}

void VistaDeDialogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
    p.setBrush(Fichas::ventanaSolida.en(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

}  // namespace zunar
