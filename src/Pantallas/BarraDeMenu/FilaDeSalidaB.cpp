#include "Pantallas/BarraDeMenu/FilaDeSalidaB.h"

#include "Nucleo/SalidasDeAudio.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/Encima.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Texto.h"

#include <QFontMetricsF>
#include <QPainter>

namespace zunar {

namespace {
using Peso = Fichas::Tipo::Peso;
}  // namespace

FilaDeSalidaB::FilaDeSalidaB(SalidasDeAudio::Salida salida, bool puesta, std::function<void()> elegir, QWidget* padre)
    : QAbstractButton(padre), salida_(std::move(salida)), puesta_(puesta) {
    setText(QString::fromStdString(salida_.nombre));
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

QSize FilaDeSalidaB::sizeHint() const { return {200, kAlto}; }

void FilaDeSalidaB::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF marco(rect());
    if (encima_) p.fillPath(rectanguloRedondeado(marco, 5), Fichas::control.en(this));
    double x = 9;
    // The check keeps its place when it is not shown.
    if (puesta_) EqIcono::pintar(p, Icono::check, QRectF(x, 0, 12, marco.height()), 12, Fichas::acento().en(this));
    x += 12 + 9;
    EqIcono::pintar(p, salida_.icono, QRectF(x, 0, 13, marco.height()), 13, Fichas::texto2.en(this));
    x += 13 + 9;
    const LineaDeTexto nombre{text(), Fichas::Tipo::texto(12.5, Peso::semi), puesta_ ? Fichas::acento() : Fichas::texto};
    const LineaDeTexto clase{SalidasDeAudio::claseEnPantalla(salida_.clase), Fichas::Tipo::texto(10.5), Fichas::texto3};
    const double an = nombre.tamano().height();
    const double ac = clase.tamano().height();
    const double arriba = (marco.height() - an - 1 - ac) / 2;
    const double ancho = marco.width() - 9 - x;
    // The name is cut in the middle: both ends of a device name tell devices apart.
    LineaDeTexto medio = nombre;
    medio.texto = QFontMetricsF(nombre.fuente).elidedText(nombre.texto, Qt::ElideMiddle, ancho);
    medio.pintar(p, QRectF(x, arriba, ancho, an), Qt::AlignLeft | Qt::AlignVCenter, this);
    clase.pintar(p, QRectF(x, arriba + an + 1, ancho, ac), Qt::AlignLeft | Qt::AlignVCenter, this);
}

}  // namespace zunar
