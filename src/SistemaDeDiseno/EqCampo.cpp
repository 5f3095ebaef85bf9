/*
 * Draws a boxed text field and a clickable text link. The field chooses its path once, at
 * construction: with a value binding it holds a line editor that shows and edits the text, without
 * one paintEvent draws the text itself. Both paths take font and measures from the same static
 * model. The link eases between two colours while the pointer is over it, and runs its action from
 * a mouse release or a key.
 */
#include "SistemaDeDiseno/EqCampo.h"

#include "SistemaDeDiseno/AnilloDeFoco.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/BordeAlPasar.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Superficie.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace zunar {

using Fichas::Tipo::Peso;

// The text has been moved into `texto_`, so the body reads the member and not the parameter.
EqCampo::EqCampo(QString texto, std::optional<Icono> icono, bool busqueda, bool conValor,
                 std::optional<Atadura<QString>> valor, QWidget* padre)
    : QWidget(padre), texto_(std::move(texto)), busqueda_(busqueda), conValor_(conValor) {
    const Modelo m = modelo(texto_, busqueda, conValor, valor.has_value());
    setFixedHeight(static_cast<int>(m.alto));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* fila = new QHBoxLayout(this);
    const int relleno = static_cast<int>(m.relleno);
    fila->setContentsMargins(relleno, 0, relleno, 0);
    fila->setSpacing(10);
    if (icono) {
        auto* dibujo = new EqIcono(*icono, m.ladoDelIcono);
        dibujo->setForegroundRole(QPalette::PlaceholderText);
        fila->addWidget(dibujo);
    }
    if (valor) {
        editor_ = new QLineEdit;
        editor_->setFrame(false);
        editor_->setAttribute(Qt::WA_MacShowFocusRect, false);
        // Marks this whole box as the editor's frame for the focus ring, while the Mac's own ring
        // around the inner editor is switched off.
        editor_->setProperty(AnilloDeFoco::propiedadDelMarco, QVariant::fromValue(static_cast<QObject*>(this)));
        editor_->setPlaceholderText(texto_);
        editor_->setFont(m.linea.fuente);
        // Read once, here: later changes of the value from outside do not reach the editor through
        // this code. A binding without a reader starts empty.
        editor_->setText(valor->leer ? valor->leer() : QString());
        Atadura<QString> atadura = *valor;
        // textEdited fires for the user's typing but not for setText, so loading the first value
        // is not written back.
        connect(editor_, &QLineEdit::textEdited, this, [atadura](const QString& t) { atadura(t); });
        fila->addWidget(editor_, 1);
    } else {
        // Takes up the free width, keeping the icon at the left.
        fila->addStretch(1);
    }
    bordeAlPasar(this, 7);
    colorear();
}

// An editable search field is 40 high with padding 16, an icon of 18 and 14 pt medium text; a
// plain one without a value is 32, 12, 14 and 12.5 pt regular in the fainter colour.
EqCampo::Modelo EqCampo::modelo(const QString& texto, bool busqueda, bool conValor, bool editable) {
    const bool fuerte = editable || conValor;
    return {busqueda ? 40.0 : 32.0, busqueda ? 16.0 : 12.0, busqueda ? 18.0 : 14.0,
            LineaDeTexto{texto, Fichas::Tipo::texto(busqueda ? 14 : 12.5, fuerte ? Peso::medio : Peso::regular),
                         fuerte ? Fichas::texto : Fichas::texto3}};
}

// The editor and the icon take their colours from the palette, resolved for this window.
void EqCampo::colorear() {
    QPalette paleta = palette();
    paleta.setColor(QPalette::Text, Fichas::texto.en(this));
    paleta.setColor(QPalette::PlaceholderText, Fichas::texto3.en(this));
    // A clear base lets the box painted by paintEvent show through the editor.
    paleta.setColor(QPalette::Base, QColor(0, 0, 0, 0));
    setPalette(paleta);
}

// Polish comes before the first showing, when the window is known, so the colours set in the
// constructor are resolved again.
bool EqCampo::event(QEvent* evento) {
    if (evento->type() == AspectoDeVentana::evento() || evento->type() == QEvent::Polish) colorear();
    return QWidget::event(evento);
}

void EqCampo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF marco(rect());
    pintarCapas(p, marco, {Fichas::inset, Fichas::filete2, 7, std::nullopt}, this);
    if (editor_ != nullptr) return;
    const Modelo m = modelo(texto_, busqueda_, conValor_, false);
    double x = m.relleno;
    // right() of a QRect is its last pixel, not its edge: an icon over 12 to 25 gives 25 + 1 + 10
    // = 36. The 10 must match the layout's spacing.
    if (auto* icono = findChild<EqIcono*>()) x = icono->geometry().right() + 1 + 10;
    m.linea.pintar(p, QRectF(x, 0, width() - x - m.relleno, height()), Qt::AlignLeft | Qt::AlignVCenter, this);
}

Color EqEnlace::defectoTono() { return Fichas::texto2; }
Color EqEnlace::defectoEncima() { return Fichas::texto; }

// Focus comes by Tab only, so a click does not leave the link focused.
EqEnlace::EqEnlace(Campos campos, std::function<void()> accion, QWidget* padre)
    : QWidget(padre), campos_(std::move(campos)), accion_(std::move(accion)), nivel_(Fichas::Movimiento::color, this) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    manita(this);
}

LineaDeTexto EqEnlace::modelo(const Campos& c, bool encima) {
    return {c.texto, Fichas::Tipo::texto(c.tamano, Peso::semi), encima ? c.tonoEncima : c.tono};
}

QColor EqEnlace::colorAhora() const {
    return mezclar(campos_.tono.en(this), campos_.tonoEncima.en(this), nivel_.valor());
}

// Hiding counts as leaving, so a link hidden under the pointer does not return highlighted.
bool EqEnlace::event(QEvent* evento) {
    if (evento->type() == QEvent::Enter) encima_ = true;
    if (evento->type() == QEvent::Leave || evento->type() == QEvent::Hide) encima_ = false;
    nivel_.ir(encima_ ? 1 : 0);
    return QWidget::event(evento);
}

// Only a left release inside the link counts; dragging off before letting go cancels it.
void EqEnlace::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()) && accion_) accion_();
}

// Space or Return on the focused link follows it, as a click does.
void EqEnlace::keyPressEvent(QKeyEvent* evento) {
    // Auto-repeat is left out, so holding the key runs the action once.
    const int tecla = evento->key();
    if ((tecla == Qt::Key_Space || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !evento->isAutoRepeat()) {
        if (accion_) accion_();
        return;
    }
    QWidget::keyPressEvent(evento);
}

// Starts from the resting model and puts the mixed colour in its place, as modelo knows only the
// two end colours.
void EqEnlace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    LineaDeTexto linea = modelo(campos_, false);
    linea.color = Color::fijo(static_cast<std::uint32_t>(colorAhora().rgb() & 0xFFFFFF), colorAhora().alphaF());
    linea.pintar(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, this);
}

}  // namespace zunar
