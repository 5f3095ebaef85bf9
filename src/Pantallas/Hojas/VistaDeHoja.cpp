#include "Pantallas/Hojas/VistaDeHoja.h"

#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zunar {

QString VistaDeHoja::nombre(const Hoja::Cual& cual) {
    using T = Hoja::Cual::Tipo;
    switch (cual.tipo) {
        case T::borrarPreset: return QStringLiteral("borrarPreset");
        case T::editarFiltro: return QStringLiteral("editarFiltro");
        case T::renombrarPreset: return QStringLiteral("renombrarPreset");
        case T::curvaDeAudifono: return QStringLiteral("curvaDeAudifono");
        case T::guardarPreset: return QStringLiteral("guardarPreset");
        case T::nuevaRegla: return QStringLiteral("nuevaRegla");
        case T::buscarAudifonos: return QStringLiteral("buscarAudifonos");
        case T::olvidarSalida: return QStringLiteral("olvidarSalida");
        case T::nuevoFiltro: return QStringLiteral("nuevoFiltro");
        case T::nombrarMedicion: return QStringLiteral("nombrarMedicion");
    }
    return {};
}

VistaDeHoja::VistaDeHoja(Hoja::Cual cual, ZunarFacade&, std::function<void()> cerrar, std::function<void()> confirmar,
                         QWidget* padre)
    : QWidget(padre), cual_(cual) {
    setObjectName(QStringLiteral("hoja"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(20, 18, 20, 18);
    columna->setSpacing(16);
    auto* titulo = new QLabel(nombre(cual), this);
    titulo->setFont(Fichas::Tipo::texto(14, Fichas::Tipo::Peso::semi));
    QPalette paleta = titulo->palette();
    paleta.setColor(QPalette::WindowText, Fichas::texto.en(this));
    titulo->setPalette(paleta);
    columna->addWidget(titulo);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    auto* no = new EqBoton({tr("Cancelar")}, std::move(cerrar), this);
    no->setObjectName(QStringLiteral("cerrar"));
    auto* si = new EqBoton({tr("Aceptar"), std::nullopt, EqBoton::Talla::m, EqBoton::Estilo::acento}, std::move(confirmar), this);
    si->setObjectName(QStringLiteral("confirmar"));
    fila->addWidget(no);
    fila->addWidget(si);
    columna->addLayout(fila);
    setFixedSize(360, 130);
}

void VistaDeHoja::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
    p.setBrush(Fichas::ventanaSolida.en(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace zunar
