#include "Pantallas/Herramientas/FilaDeFormato.h"

#include "Pantallas/Herramientas/VistaDeGrabacion.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/Encima.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Texto.h"

#include <QPainter>

namespace zunar {

FilaDeFormato::FilaDeFormato(Grabadora::Formato formato, bool puesto, std::function<void()> elegir, QWidget* padre)
    : QAbstractButton(padre), formato_(formato), puesto_(puesto) {
    setText(QString::fromUtf8(Grabadora::nombreVisible(formato).data(),
                              static_cast<qsizetype>(Grabadora::nombreVisible(formato).size())));
    setAccessibleName(text());
    setFixedHeight(kAlto);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    new Encima(this, [this](bool v) {
        encima_ = v;
        update();
    });
    manita(this);
    connect(this, &QAbstractButton::clicked, this, [elegir = std::move(elegir)] {
        if (elegir) elegir();
    });
}

QSize FilaDeFormato::sizeHint() const { return {VistaDeGrabacion::kAnchoDelMenu - 16, kAlto}; }

void FilaDeFormato::paintEvent(QPaintEvent*) {
    using Peso = Fichas::Tipo::Peso;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF marco(rect());
    if (encima_) p.fillPath(rectanguloRedondeado(marco, 5), Fichas::control.en(this));
    double x = 9;
    // The check keeps its place when it is not shown.
    if (puesto_) EqIcono::pintar(p, Icono::check, QRectF(x, 0, 12, marco.height()), 12, Fichas::acento().en(this));
    x += 12 + 9;
    const LineaDeTexto nombre{text(), Fichas::Tipo::texto(12.5, Peso::semi), puesto_ ? Fichas::acento() : Fichas::texto};
    const LineaDeTexto detalle{VistaDeGrabacion::descripcion(formato_, true), Fichas::Tipo::texto(10.5), Fichas::texto3};
    const double an = nombre.tamano().height();
    const double ad = detalle.tamano().height();
    const double arriba = (marco.height() - an - 1 - ad) / 2;
    const double ancho = marco.width() - 9 - x;
    nombre.pintar(p, QRectF(x, arriba, ancho, an), Qt::AlignLeft | Qt::AlignVCenter, this);
    detalle.pintar(p, QRectF(x, arriba + an + 1, ancho, ad), Qt::AlignLeft | Qt::AlignVCenter, this);
}

}  // namespace zunar
