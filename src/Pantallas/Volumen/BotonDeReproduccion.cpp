/*
 * Draws a play/pause button that follows the last player state it was given. While shown, a
 * repeating timer asks Reproductores about the application's processes; that answer, like the one
 * to a click, arrives in a callback and ends in fijarEstado, which sets the button's size and
 * refreshes it. construir turns state, hover and name into icon, colours and help text, and both
 * the tooltip and the painting take them from there.
 */
#include "Pantallas/Volumen/BotonDeReproduccion.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"

namespace zunar {

BotonDeReproduccion::Modelo BotonDeReproduccion::construir(Estado estado, bool encima, const QString& nombre) {
    Modelo m;
    // Only sonando offers a pause; the other states, sinSaber included, show the play icon.
    m.icono = estado == Estado::sonando ? Icono::pausa : Icono::play;
    if (estado == Estado::sinPermiso)
        m.colorDelIcono = Fichas::ambar;
    else if (estado == Estado::sonando)
        m.colorDelIcono = Fichas::acento();
    else
        m.colorDelIcono = encima ? Fichas::texto : Fichas::texto2;
    m.fondo = encima ? Fichas::control2 : Fichas::control;
    switch (estado) {
        case Estado::sonando: m.ayuda = QObject::tr("Pausar %1").arg(nombre); break;
        case Estado::enPausa: m.ayuda = QObject::tr("Reproducir en %1").arg(nombre); break;
        case Estado::cerrada: m.ayuda = QObject::tr("Abrir %1 y reproducir").arg(nombre); break;
        case Estado::sinPermiso: m.ayuda = QObject::tr("Linux no deja a Zunar controlar %1.").arg(nombre); break;
        case Estado::sinSaber: m.ayuda = QObject::tr("Reproducir o pausar %1").arg(nombre); break;
    }
    return m;
}

BotonDeReproduccion::BotonDeReproduccion(std::string paquete, QString nombre, ProcesosDe procesosDe, QWidget* padre)
    : QAbstractButton(padre),
      paquete_(std::move(paquete)),
      nombre_(std::move(nombre)),
      procesosDe_(std::move(procesosDe)) {
    // Nothing shows, nor takes the focus, until a reading finds a player.
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    manita(this);
    connect(this, &QAbstractButton::clicked, this, &BotonDeReproduccion::pulsado);
    mostrar();
}

BotonDeReproduccion::~BotonDeReproduccion() {
    if (reloj_ != 0) Reloj::actual().cancelar(reloj_);
}

void BotonDeReproduccion::fijarEstado(Estado e) {
    // sinSaber counts as having a player. estado_ starts as sinSaber with conocido_ false, so a
    // first reading of sinSaber still flips the flag and gives the button its size, while a first
    // cerrada leaves it at zero.
    estado_ = e;
    // Closed: no player answers for the application's processes.
    if (const bool conocido = e != Estado::cerrada; conocido != conocido_) {
        conocido_ = conocido;
        // Shrunk to nothing instead of hidden: hiding would run hideEvent and stop the timer, and
        // no later reading could bring the button back.
        setFixedSize(conocido_ ? QSize(28, 28) : QSize(0, 0));
        setFocusPolicy(conocido_ ? Qt::StrongFocus : Qt::NoFocus);
    }
    mostrar();
}

void BotonDeReproduccion::mostrar() {
    const auto m = construir(estado_, encima_, nombre_);
    setToolTip(m.ayuda);
    setAccessibleName(m.ayuda);
    update();
}

QSize BotonDeReproduccion::sizeHint() const { return conocido_ ? QSize(28, 28) : QSize(0, 0); }

void BotonDeReproduccion::paintEvent(QPaintEvent*) {
    if (!conocido_) return;
    const auto m = construir(estado_, encima_, nombre_);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja(0, 0, 28, 28);
    QPainterPath forma;
    forma.addRoundedRect(caja, 7, 7);
    p.fillPath(forma, m.fondo.en(this));
    p.setPen(QPen(Fichas::filete2.en(this), 1));
    // The 1 px pen is centred on its path, so half a pixel of inset keeps the border inside the
    // box; the radius shrinks with it, 7 to 6.5.
    p.drawRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), 6.5, 6.5);
    EqIcono::pintar(p, m.icono, caja, 14, m.colorDelIcono.en(this));
}

void BotonDeReproduccion::enterEvent(QEnterEvent* e) {
    encima_ = true;
    mostrar();
    QAbstractButton::enterEvent(e);
}

void BotonDeReproduccion::leaveEvent(QEvent* e) {
    encima_ = false;
    mostrar();
    QAbstractButton::leaveEvent(e);
}

std::vector<std::int32_t> BotonDeReproduccion::procesos() const {
    return procesosDe_ ? procesosDe_(paquete_) : std::vector<std::int32_t>{};
}

void BotonDeReproduccion::leer() {
    // The answer may come after the button is gone; the QPointer is then null and the answer is
    // dropped.
    QPointer<BotonDeReproduccion> yo(this);
    Reproductores::estado(procesos(), [yo](Estado e) {
        if (yo) yo->fijarEstado(e);
    });
}

void BotonDeReproduccion::showEvent(QShowEvent* e) {
    QAbstractButton::showEvent(e);
    // A nonzero id means the timer already runs, so a repeated show event does not start a second
    // one.
    if (reloj_ != 0) return;
    leer();
    QPointer<BotonDeReproduccion> yo(this);
    reloj_ = Reloj::actual().repetir(cadaCuanto, [yo] {
        if (yo) yo->leer();
    });
}

void BotonDeReproduccion::hideEvent(QHideEvent* e) {
    QAbstractButton::hideEvent(e);
    if (reloj_ != 0) Reloj::actual().cancelar(reloj_);
    // Back to zero so that the next showEvent reads at once and starts a new timer.
    reloj_ = 0;
}

void BotonDeReproduccion::pulsado() {
    // There is no pane to open for a refusal: the click reads the state again.
    if (estado_ == Estado::sinPermiso) {
        Reproductores::abrirAjustesDeAutomatizacion();
        leer();
        return;
    }
    QPointer<BotonDeReproduccion> yo(this);
    Reproductores::alternar(procesos(), [yo](Estado e) {
        if (yo) yo->fijarEstado(e);
    });
}

}  // namespace zunar
