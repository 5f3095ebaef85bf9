#include "Pantallas/Hojas/VistaDeHoja.h"

#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zunar {

// The sheet's title, as its finished form will read it.
QString VistaDeHoja::nombre(const Hoja::Cual& cual) {
    using T = Hoja::Cual::Tipo;
    switch (cual.tipo) {
        case T::borrarPreset: return tr("Borrar preset");
        case T::editarFiltro: return tr("Editar filtro");
        case T::renombrarPreset: return tr("Renombrar preset");
        case T::curvaDeAudifono: return tr("Curva de audífono");
        case T::guardarPreset: return tr("Guardar preset");
        case T::nuevaRegla: return tr("Nueva regla");
        case T::buscarAudifonos: return tr("Buscar audífonos");
        case T::olvidarSalida: return tr("Olvidar salida");
        case T::nuevoFiltro: return tr("Nuevo filtro");
        case T::nombrarMedicion: return tr("Nombrar la medición");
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
