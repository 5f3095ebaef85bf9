/*
 * Draws a menu row whose look follows three flags: running, open and under the pointer. The first
 * two are set at construction and have no setter, so a row shows the state of the moment it was
 * built; hover alone changes later, and each change asks for a repaint. paintEvent turns the flags
 * into a Modelo and paints fill, icon, dot and title from it, while a click runs the callback if
 * there is one.
 */
#include "Pantallas/BarraDeMenu/FilaDeHerramienta.h"

#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/Encima.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QPainter>
#include <QPainterPath>

namespace zunar {

namespace {
constexpr double kRelleno = 9;
constexpr double kIcono = 12;
constexpr double kEspacio = 9;
constexpr double kPunto = 6;
}  // namespace

FilaDeHerramienta::Modelo FilaDeHerramienta::modelo(bool corriendo, bool abierta, bool encima) {
    Modelo m;
    m.icono = abierta ? Ficha::acento : Ficha::texto2;
    // Open wins over hover: an open row under the pointer keeps the 0.1 accent wash.
    if (abierta) {
        m.fondo = Ficha::acento;
        m.opacidadDelFondo = 0.1;
    } else if (encima) {
        m.fondo = Ficha::control;
        m.opacidadDelFondo = 1;
    }
    m.punto = corriendo || abierta;
    return m;
}

FilaDeHerramienta::FilaDeHerramienta(Icono icono, const QString& titulo, bool corriendo, bool abierta,
                                     std::function<void()> accion, QWidget* padre)
    : QAbstractButton(padre), icono_(icono), corriendo_(corriendo), abierta_(abierta), accion_(std::move(accion)) {
    setText(titulo);
    setAccessibleName(titulo);
    setFixedHeight(kAlto);
    manita(this);
    new Encima(this, [this](bool v) {
        encima_ = v;
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (accion_) accion_();
    });
}

QSize FilaDeHerramienta::sizeHint() const { return {200, kAlto}; }

void FilaDeHerramienta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Modelo m = modelo();
    const QRectF marco(rect());
    if (m.fondo != Ficha::claro) {
        QPainterPath forma;
        forma.addRoundedRect(marco, 6, 6);
        p.fillPath(forma, colorDe(m.fondo).conOpacidad(m.opacidadDelFondo).en(this));
    }
    // The title gets the room between icon and dot. In a row 200 wide it starts at 9 + 12 + 9 = 30
    // and ends at 191, or at 176 when the dot takes its 6 + 9.
    double x = kRelleno;
    const QRectF cajaDelIcono(x, (marco.height() - kIcono) / 2, kIcono, kIcono);
    EqIcono::pintar(p, icono_, cajaDelIcono, kIcono, colorDe(m.icono).en(this));
    x += kIcono + kEspacio;
    double derecha = marco.width() - kRelleno;
    if (m.punto) {
        p.setPen(Qt::NoPen);
        p.setBrush(colorDe(Ficha::acento).en(this));
        p.drawEllipse(QRectF(derecha - kPunto, (marco.height() - kPunto) / 2, kPunto, kPunto));
        derecha -= kPunto + kEspacio;
    }
    const LineaDeTexto linea{text(), Fichas::Tipo::texto(12.5), Fichas::texto};
    linea.pintar(p, QRectF(x, 0, derecha - x, marco.height()), Qt::AlignLeft | Qt::AlignVCenter, this);
}

}  // namespace zunar
