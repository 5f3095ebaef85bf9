/*
 * Shows a label button that opens a list of options as a child of the window. lista_ is the shared
 * state: null means closed, and abrir, cerrar, colocar and the key handling all test it. abrir
 * builds the rows afresh from opciones_ and elegido_, places the panel, then sets focus and scroll
 * position. An event filter on the button, the panel and each row handles the arrows and Escape. A
 * chosen row closes the list before it reports its identifier.
 */
#include "SistemaDeDiseno/EqDesplegable.h"

#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Resalte.h"
#include "SistemaDeDiseno/Superficie.h"

#include <QEvent>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zunar {

namespace {

// One option's row: the check slot, the text, the hover highlight; the whole row is the target.
class Fila : public QWidget {
public:
    Fila(QString texto, bool elegida) : texto_(std::move(texto)), elegida_(elegida) {
        setFixedHeight(static_cast<int>(EqDesplegable::altoDeFila));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(texto_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (elegida_) EqIcono::pintar(p, Icono::check, QRectF(10, 0, 14, height()), 12, Fichas::acento().en(this));
        // The text starts at 32, past the check's slot, whether or not the check is drawn, so all
        // rows line up.
        const double x = 10 + 14 + 8;
        EqDesplegable::fila(texto_, elegida_)
            .pintar(p, QRectF(x, 0, width() - x - 10, height()), Qt::AlignLeft | Qt::AlignVCenter, this);
    }

private:
    QString texto_;
    bool elegida_;
};

// The list's panel: rounded, bordered, its shadow below it in the window.
class Panel : public Superficie {
public:
    using Superficie::Superficie;
    // The corner of 10 is repeated in the shadow and in paintEvent; a different value in one would
    // show at the panel's corners.
    Capas capas() const override {
        Halo::Sombra sombra;
        sombra.color = Color::fijo(0x000000, 0.35);
        sombra.radio = 14;
        sombra.desplazamiento = QPointF(0, 6);
        sombra.esquina = 10;
        return {Fichas::panel, Fichas::filete2, 10, sombra};
    }

protected:
    // The panel's tint is translucent: over the window's solid colour, so that nothing behind the
    // list shows through its rows.
    void paintEvent(QPaintEvent* evento) override {
        {
            // The inner block ends this painter before the base class paints, as Qt allows one
            // active painter per widget.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Fichas::ventanaSolida.en(this));
            p.drawRoundedRect(QRectF(rect()), 10, 10);
        }
        Superficie::paintEvent(evento);
    }
};

}  // namespace

EqDesplegable::EqDesplegable(std::vector<Opcion> opciones, std::optional<QString> elegido,
                             std::function<void(QString)> elegir, int filasVisibles, bool haciaArriba,
                             bool haciaLaIzquierda, QWidget* etiqueta, QWidget* padre)
    : QWidget(padre),
      opciones_(std::move(opciones)),
      elegido_(std::move(elegido)),
      elegir_(std::move(elegir)),
      filasVisibles_(filasVisibles),
      haciaArriba_(haciaArriba),
      haciaLaIzquierda_(haciaLaIzquierda) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    // The same click closes a list that is already open.
    boton_ = new Plano(etiqueta, [this] { abierto() ? cerrar() : abrir(); });
    capa->addWidget(boton_);
    boton_->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the drop-down lands on the button, where the event filter sees its keys.
    setFocusProxy(boton_);
}

// The list belongs to the window, so it would outlive this widget, and its rows hold this pointer.
// If the window deleted it first, the QPointer is null and the delete does nothing.
EqDesplegable::~EqDesplegable() { delete lista_.data(); }

// The 8 is the column's margin of 4 above and below the rows. Five visible rows and 12 options
// give 158; no options, or a negative row count, give 8.
double EqDesplegable::altoDeLaLista(int filasVisibles, int opciones) {
    return std::max(0, std::min(filasVisibles, opciones)) * altoDeFila + 8;
}

LineaDeTexto EqDesplegable::fila(const QString& texto, bool elegida) {
    return {texto, Fichas::Tipo::texto(12.5, elegida ? Fichas::Tipo::Peso::semi : Fichas::Tipo::Peso::regular),
            elegida ? Fichas::acento() : Fichas::texto};
}

// Rows read the choice when abrir builds them, so a list that is already open keeps its marks.
void EqDesplegable::fijarElegido(std::optional<QString> elegido) { elegido_ = std::move(elegido); }

QScrollArea* EqDesplegable::desplazamiento() const { return lista_ ? lista_->findChild<QScrollArea*>() : nullptr; }

QWidget* EqDesplegable::filaDe(const QString& id) const {
    if (!lista_) return nullptr;
    // A widget without the property yields an empty string, so the Plano test keeps an empty id
    // from matching plain widgets.
    for (auto* w : lista_->findChildren<QWidget*>())
        if (w->property("zunarOpcion").toString() == id && dynamic_cast<Plano*>(w) != nullptr) return w;
    return nullptr;
}

void EqDesplegable::abrir() {
    if (lista_) return;
    QWidget* ventana = window();
    auto* panel = new Panel(ventana);
    // Set before the rest, because colocar and filaDe give up while lista_ is null.
    lista_ = panel;
    const int n = static_cast<int>(opciones_.size());
    const double alto = altoDeLaLista(filasVisibles_, n);
    panel->setFixedSize(static_cast<int>(anchoDeLaLista), static_cast<int>(alto));
    auto* marco = new QVBoxLayout(panel);
    marco->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(n > filasVisibles_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    // A thin scroll bar in the control colour of this window's appearance.
    const QColor pulgar = Fichas::control2.en(ventana);
    area->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                       "QScrollBar:vertical { width: 6px; background: transparent; margin: 6px 2px 6px 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 2px; min-height: 24px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
            .arg(pulgar.name(QColor::HexArgb)));
    auto* columna = new QWidget;
    auto* filas = new QVBoxLayout(columna);
    filas->setContentsMargins(4, 4, 4, 4);
    filas->setSpacing(0);
    QWidget* elegida = nullptr;
    for (const Opcion& o : opciones_) {
        const bool esta = elegido_ == o.id;
        auto* fila = new Plano(new Fila(o.texto, esta), [this, id = o.id] {
            // The list closes at once after a choice, also when the option was already chosen.
            const auto elegir = elegir_;
            // The callback runs last and from a local copy, so it does not depend on this object's
            // member. elegido_ is not changed here; the caller passes the new choice through
            // fijarElegido.
            cerrar();
            if (elegir) elegir(id);
        });
        fila->setProperty("zunarOpcion", o.id);
        fila->installEventFilter(this);
        resalte(fila, 6, 0.05, true);
        filas->addWidget(fila);
        if (esta) elegida = fila;
    }
    filas->addStretch(1);
    area->setWidget(columna);
    marco->addWidget(area);
    panel->installEventFilter(this);
    // Placed before it is shown, so the list does not appear first at the window's corner.
    colocar();
    panel->show();
    panel->raise();
    // The keyboard starts on the chosen row (else the first): Return picks it, the arrows walk.
    if (QWidget* primera = elegida ? elegida : filaDe(opciones_.empty() ? QString() : opciones_.front().id))
        primera->setFocus(Qt::OtherFocusReason);
    else
        panel->setFocus();
    // The chosen row is centred, as far as the ends of the list allow.
    if (elegida != nullptr) {
        columna->adjustSize();
        // The middle of the chosen row within the column: index 6 gives 4 + 180 + 15 = 199.
        const int centro = 4 +
                           static_cast<int>(std::find_if(opciones_.begin(), opciones_.end(),
                                                         [&](const Opcion& o) { return elegido_ == o.id; }) -
                                            opciones_.begin()) *
                               static_cast<int>(altoDeFila) +
                           static_cast<int>(altoDeFila / 2);
        // setValue clamps to the current range, so the range comes first. With 12 options and a
        // height of 158 it is 0 to 210: index 6 scrolls to 120, index 0 asks for -60 and gets 0,
        // index 11 asks for 270 and gets 210.
        area->verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(n * altoDeFila + 8 - alto)));
        area->verticalScrollBar()->setValue(centro - static_cast<int>(alto / 2));
    }
}

void EqDesplegable::cerrar() {
    if (!lista_) return;
    // The focus goes back to the label it came from.
    if (lista_->isAncestorOf(QApplication::focusWidget())) boton_->setFocus(Qt::OtherFocusReason);
    lista_->hide();
    // Deletion waits for the event loop, because cerrar can run inside a click or key event of one
    // of the list's own rows.
    lista_->deleteLater();
    // Cleared at once, so abierto is false and abrir can build a new list before the old one is
    // gone.
    lista_ = nullptr;
}

// Below the label by its measured height + 4, or with its bottom 4 above the label; leading or
// trailing edges lined up. Whatever reaches past the window is cut there by the window itself.
void EqDesplegable::colocar() {
    if (!lista_) return;
    const QPoint arriba = mapTo(window(), QPoint(0, 0));
    const double alto = lista_->height();
    const double x = haciaLaIzquierda_ ? arriba.x() + width() - anchoDeLaLista : arriba.x();
    // With the label at y 300 and a list 158 high, the top is 138 upwards, or 332 downwards for a
    // button 28 high.
    const double y = haciaArriba_ ? arriba.y() - (alto + 4) : arriba.y() + altoDelBoton_ + 4;
    lista_->move(static_cast<int>(x), static_cast<int>(y));
}

bool EqDesplegable::event(QEvent* evento) {
    if (evento->type() == QEvent::Resize || evento->type() == QEvent::Move || evento->type() == QEvent::Show) {
        // A button without a height yet keeps the last known value, 28 at first.
        altoDelBoton_ = boton_->height() > 0 ? boton_->height() : altoDelBoton_;
        colocar();
    }
    // The list is not a child of this widget, so hiding the drop-down would leave it on screen.
    if (evento->type() == QEvent::Hide) cerrar();
    return QWidget::event(evento);
}

void EqDesplegable::moverEnLaLista(int paso) {
    if (!lista_) return;
    QList<Plano*> filas;
    for (QWidget* w : lista_->findChildren<QWidget*>())
        if (auto* fila = dynamic_cast<Plano*>(w); fila != nullptr && fila->property("zunarOpcion").isValid())
            filas.append(fila);
    if (filas.isEmpty()) return;
    const qsizetype aqui = filas.indexOf(dynamic_cast<Plano*>(QApplication::focusWidget()));
    // Without a focused row the first one is taken; at either end the focus stays put instead of
    // wrapping round.
    const qsizetype otra = aqui < 0 ? 0 : std::clamp<qsizetype>(aqui + paso, 0, filas.size() - 1);
    filas[otra]->setFocus(Qt::TabFocusReason);
    if (QScrollArea* area = desplazamiento()) area->ensureWidgetVisible(filas[otra], 0, 0);
}

bool EqDesplegable::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        const bool flecha = tecla == Qt::Key_Down || tecla == Qt::Key_Up;
        // On the label an arrow just opens the list, where abrir picks the row to focus.
        if (flecha && objeto == boton_ && !lista_) {
            abrir();
            return true;
        }
        if (flecha && lista_ && objeto != boton_) {
            moverEnLaLista(tecla == Qt::Key_Down ? 1 : -1);
            // Consumed, so the scroll area does not also scroll by the arrow.
            return true;
        }
    }
    // While the list is closed, Escape passes on to whoever else handles it.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape && lista_) {
        cerrar();
        return true;
    }
    if (objeto == boton_ && evento->type() == QEvent::Resize) {
        altoDelBoton_ = boton_->height();
        colocar();
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace zunar
