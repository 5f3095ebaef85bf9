/*
 * Keeps one ring layer over the control that has the keyboard focus, and holds the helpers that
 * move the focus or press a button inside a card. An application-wide event filter tracks whether
 * the keyboard or the pointer was used last; that flag and Qt's focusChanged signal both lead to
 * seguir(), which picks the target and moves, shows or hides the layer. The same filter keeps the
 * layer sized to its control and on top of it, and turns Return into a click. The card helpers are
 * independent of the ring and only search the widgets they are given.
 */
#include "SistemaDeDiseno/AnilloDeFoco.h"

#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <string>

namespace zunar {

namespace {

// The ring is a child laid over the control. Clicks pass through it and it takes no focus, so the
// control beneath keeps working.
class CapaDeAnillo : public QWidget {
public:
    explicit CapaDeAnillo(QWidget* padre) : QWidget(padre) {
        setObjectName(QStringLiteral("anilloDeFoco"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Fichas::acento().en(this), 2.0));
        p.setBrush(Qt::NoBrush);
        // Small controls get a smaller radius: a shorter side of 10 gives min(6, 10 / 2 - 1) = 4,
        // one of 40 gives 6.
        const double r = std::min(6.0, std::min(width(), height()) / 2.0 - 1);
        // The inset of 1 is half the pen's width, which keeps the whole 2-wide stroke inside the
        // layer instead of clipping its outer half.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), r, r);
    }
};

AnilloDeFoco*& unico() {
    static AnilloDeFoco* anillo = nullptr;
    return anillo;
}

// These keys alone do not count as using the keyboard, so holding Ctrl for a click does not bring
// up the ring.
bool esModificador(int tecla) {
    return tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_Meta ||
           tecla == Qt::Key_Super_L || tecla == Qt::Key_Super_R || tecla == Qt::Key_AltGr;
}

bool tomaElFoco(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0 && w->focusProxy() == nullptr;
}

// Its name, else the nearest named ancestor's and its text ("segmentoDeCruce/200 ms").
QString nombreDe(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    QString nombre;
    for (const QWidget* p = w->parentWidget(); p != nullptr && nombre.isEmpty(); p = p->parentWidget())
        nombre = p->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) nombre += QLatin1Char('/') + b->text();
    return nombre;
}

}  // namespace

AnilloDeFoco::AnilloDeFoco() : QObject(qApp) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { seguir(); });
}

void AnilloDeFoco::instalar() {
    // Without a QApplication nothing is created, and a later call can still install it.
    if (unico() == nullptr && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        unico() = new AnilloDeFoco;
}

QWidget* AnilloDeFoco::sobre() {
    AnilloDeFoco* a = unico();
    // isHidden() reads the layer's own state, so a ring whose window is not on screen still
    // counts.
    if (a == nullptr || !a->capa_ || a->capa_->isHidden()) return nullptr;
    return a->capa_->parentWidget();
}

// Where the ring goes: the control a field's editor stands for, else the focus itself while the
// keyboard is in use and it is a control Tab reaches.
void AnilloDeFoco::seguir() {
    QWidget* foco = QApplication::focusWidget();
    QWidget* destino = nullptr;
    if (foco != nullptr) {
        // This case does not look at teclado_, so a field keeps its ring after a click too.
        if (auto* marco = qobject_cast<QWidget*>(foco->property(propiedadDelMarco).value<QObject*>()))
            destino = marco;
        else if (teclado_ && (foco->focusPolicy() & Qt::TabFocus) != 0 && !foco->isWindow())
            destino = foco;
    }
    if (destino == nullptr) {
        if (capa_) capa_->hide();
        return;
    }
    // Must be read before the layer moves: it is true for a new target or a ring that comes back,
    // and keeps repeated calls for the same control out of the trace.
    const bool otro = !capa_ || capa_->parentWidget() != destino || capa_->isHidden();
    // The layer belongs to the control it covers and is deleted with it; the QPointer then reads
    // null and a new layer is made here.
    if (!capa_) capa_ = new CapaDeAnillo(destino);
    if (capa_->parentWidget() != destino) capa_->setParent(destino);
    capa_->setGeometry(destino->rect());
    capa_->raise();
    // Needed after a move as well, since setParent() hides the widget.
    capa_->show();
    capa_->update();
    // Told with where it is in its window, so a test of the built program knows what to look at: on
    // the next turn, once a scrolled page has brought it into view.
    if (otro && Sonda::rastreando())
        QTimer::singleShot(0, destino, [destino = QPointer<QWidget>(destino)] {
            if (!destino) return;
            const QPoint en = destino->mapTo(destino->window(), QPoint());
            Sonda::rastrear("foco: " + nombreDe(destino).toStdString() + " " + std::to_string(en.x()) + "," +
                            std::to_string(en.y()) + " " + std::to_string(destino->width()) + "x" +
                            std::to_string(destino->height()));
        });
}

bool AnilloDeFoco::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::KeyPress: {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            // Only the first key after a pointer press has to call seguir(); while teclado_ stays
            // true, focus moves arrive through focusChanged.
            if (!teclado_ && !esModificador(tecla->key())) {
                teclado_ = true;
                seguir();
            }
            // Return on a focused button presses it, as Space does.
            auto* boton = qobject_cast<QAbstractButton*>(objeto);
            // Enter on the number pad carries KeypadModifier, so that bit is masked out; Return
            // with Ctrl, Shift or Alt goes on to the button untouched.
            if (boton != nullptr && boton->hasFocus() && boton->isEnabled() &&
                (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
                (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // A held key clicks once. Its repeats are still consumed below, so the button does
                // not see them.
                if (!tecla->isAutoRepeat()) boton->click();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
            if (teclado_) {
                teclado_ = false;
                seguir();
            }
            break;
        case QEvent::Resize:
            // No layout manages the layer, so it has to follow its control's size here.
            if (capa_ && objeto == capa_->parentWidget()) capa_->setGeometry(capa_->parentWidget()->rect());
            break;
        case QEvent::ChildAdded:
            // A child laid over the control later stays under the ring.
            if (capa_ && objeto == capa_->parentWidget() && static_cast<QChildEvent*>(evento)->child() != capa_)
                capa_->raise();
            break;
        default: break;
    }
    return false;
}

bool moverFocoDentro(QWidget* dentro, bool adelante) {
    QList<QWidget*> cadena;
    // One trip round the window's focus chain collects the usable descendants in Tab order; it
    // ends on coming back to `dentro`.
    for (QWidget* w = dentro->nextInFocusChain(); w != nullptr && w != dentro; w = w->nextInFocusChain())
        if (dentro->isAncestorOf(w) && tomaElFoco(w)) cadena.append(w);
    if (cadena.isEmpty()) return true;
    QWidget* foco = QApplication::focusWidget();
    const qsizetype aqui = cadena.indexOf(foco);
    const qsizetype n = cadena.size();
    qsizetype siguiente = 0;
    // With the focus outside the card, indexOf gives -1 and the move enters at the first or last
    // control. Otherwise it wraps: with n = 3, going back from 0 gives (0 + 2) % 3 = 2. Adding n -
    // 1 instead of subtracting 1 keeps the remainder from going negative.
    if (aqui < 0)
        siguiente = adelante ? 0 : n - 1;
    else
        siguiente = (aqui + (adelante ? 1 : n - 1)) % n;
    cadena[siguiente]->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QWidget* botonPorDefecto(QWidget* dentro) {
    EqBoton* elegido = nullptr;
    // The design system's widgets have no meta-object of their own: found as buttons, told apart here.
    for (QAbstractButton* boton : dentro->findChildren<QAbstractButton*>()) {
        auto* b = dynamic_cast<EqBoton*>(boton);
        if (b == nullptr) continue;
        const auto estilo = b->campos().estilo;
        if ((estilo == EqBoton::Estilo::acento || estilo == EqBoton::Estilo::ambar) && b->isVisible() && b->isEnabled())
            elegido = b;
    }
    return elegido;
}

bool pulsarPorDefecto(QWidget* dentro) {
    // A null result passes through the cast and becomes the false below.
    auto* boton = dynamic_cast<EqBoton*>(botonPorDefecto(dentro));
    if (boton == nullptr) return false;
    boton->click();
    return true;
}

}  // namespace zunar
