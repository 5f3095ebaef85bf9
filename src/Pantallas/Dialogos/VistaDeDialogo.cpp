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
        case C::permisoDeAudio: return QStringLiteral("permisoDeAudio");
        case C::seCambiaSolo: return QStringLiteral("seCambiaSolo");
        case C::yaEsta: return QStringLiteral("yaEsta");
        case C::permisoDeMicrofono: return QStringLiteral("permisoDeMicrofono");
        case C::permisoNegado: return QStringLiteral("permisoNegado");
        case C::audioTrabado: return QStringLiteral("audioTrabado");
        case C::informes: return QStringLiteral("informes");
        case C::presencia: return QStringLiteral("presencia");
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
    rotulo(QString::fromLatin1(Permisos::texto(panel).data(), static_cast<int>(Permisos::texto(panel).size())), 12,
           Fichas::Tipo::Peso::regular, Fichas::texto3);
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
