// The pieces every settings page is made of: header, captioned cards, rows, the closed drop-down
// and the permission row.
#include "Pantallas/Ajustes/VistaDeAjustes.h"

#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqPanel.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace zunar {

namespace {

// One line of text in a colour token; cut with an ellipsis when given less than its width.
class LineaDeAjustes : public QWidget {
public:
    // A trimmable line ignores its own width and takes whatever the layout gives it. Any other
    // line is fixed at the size of its text.
    LineaDeAjustes(LineaDeTexto linea, bool recortable, QWidget* padre = nullptr)
        : QWidget(padre), linea_(std::move(linea)), recortable_(recortable) {
        setAccessibleName(linea_.texto);
        setSizePolicy(recortable ? QSizePolicy::Ignored : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    const QString& texto() const { return linea_.texto; }
    // The size hint comes from the text, so the layout has to be told as well as the painter. An
    // unchanged text returns early and costs neither.
    void fijarTexto(const QString& texto) {
        if (texto == linea_.texto) return;
        linea_.texto = texto;
        setAccessibleName(texto);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override { return linea_.tamano(); }
    // A minimum width of 0 lets the layout squeeze a trimmable line, while the height stays that
    // of the text. A fixed line never reports less than its full size.
    QSize minimumSizeHint() const override { return recortable_ ? QSize(0, sizeHint().height()) : sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        linea_.pintar(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, this);
    }

private:
    LineaDeTexto linea_;
    bool recortable_;
};

// Wrapping text in a colour token, which follows the theme at every paint.
class TextoDeAjustes : public QLabel {
public:
    TextoDeAjustes(const QString& texto, const QFont& fuente, Color color, QWidget* padre = nullptr)
        : QLabel(texto, padre), color_(color) {
        setFont(fuente);
        setWordWrap(true);
        // Plain text keeps QLabel from guessing the format, so a title containing markup would
        // appear exactly as written.
        setTextFormat(Qt::PlainText);
        // Its height follows its width: the row and the card grow and shrink with its lines.
        QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Without this flag the layout would not ask for heightForWidth(), and wrapped lines could
        // be cut off in narrow rows.
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
        seguirAlColor();
    }

    // Once it has a width, its height is the one for that width: a label built into a page already on
    // screen is otherwise laid out at its wrapped guess, a line taller than it needs.
    QSize sizeHint() const override { return alAnchoActual(QLabel::sizeHint()); }
    // The minimum gets the same correction. Otherwise the guessed height would remain as a lower
    // bound and the row could not shrink to its real lines.
    QSize minimumSizeHint() const override { return alAnchoActual(QLabel::minimumSizeHint()); }

protected:
    void paintEvent(QPaintEvent* evento) override {
        // QLabel draws with its palette's WindowText, so the colour has to be current before the
        // base class paints.
        seguirAlColor();
        QLabel::paintEvent(evento);
    }
    void resizeEvent(QResizeEvent* evento) override {
        QLabel::resizeEvent(evento);
        // The hints depend on the width alone. A change of height is the layout's own answer, and
        // asking for another pass because of it would be wasted work.
        if (evento->size().width() != evento->oldSize().width()) updateGeometry();
    }

private:
    // Keeps QLabel's suggested width and replaces only the height, with the one the text needs at
    // the present width. At width zero there is nothing to measure against, so the hint passes
    // through unchanged.
    QSize alAnchoActual(QSize tamano) const {
        if (width() > 0) tamano.setHeight(heightForWidth(width()));
        return tamano;
    }
    void seguirAlColor() {
        const QColor c = color_.en(this);
        // This runs inside paintEvent(), and setPalette() asks for a new paint. Without the
        // comparison every paint would cause the next one.
        if (palette().color(QPalette::WindowText) == c) return;
        QPalette paleta = palette();
        paleta.setColor(QPalette::WindowText, c);
        setPalette(paleta);
    }
    // A colour token, resolved against the widget at each paint, so a change of theme needs no new
    // label.
    Color color_;
};

// The closed drop-down: a 28-high rounded field with a border.
class ComboDeAjustes : public QWidget {
public:
    explicit ComboDeAjustes(const QString& texto, QWidget* padre = nullptr) : QWidget(padre) {
        setObjectName(QStringLiteral("comboDeAjustes"));
        setFixedHeight(28);
        // The width comes from the layout inside, which adds margins of 12 and 10 and a gap of 8
        // to the text and the chevron.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* fila = new QHBoxLayout(this);
        fila->setContentsMargins(12, 0, 10, 0);
        fila->setSpacing(8);
        fila->addWidget(new LineaDeAjustes({texto, Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi), Fichas::texto},
                                           false, this));
        chevron_ = new EqIcono(Icono::chev, 14, this);
        fila->addWidget(chevron_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPalette paleta = chevron_->palette();
        // The chevron takes its colour from its palette, which is brought up to date here when the
        // theme's colour differs. As in TextoDeAjustes, the comparison prevents an endless chain
        // of repaints.
        if (paleta.color(QPalette::WindowText) != Fichas::texto3.en(this)) {
            paleta.setColor(QPalette::WindowText, Fichas::texto3.en(this));
            chevron_->setPalette(paleta);
        }
        p.setPen(QPen(Fichas::filete2.en(this), 1));
        p.setBrush(Fichas::control.en(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    }

private:
    // Kept only so that paintEvent() can recolour it. The widget owns it as its Qt parent.
    EqIcono* chevron_;
};

// The rows of a card, clipped to its rounded corners.
class FilasDeTarjeta : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // A mask does not scale with its widget, so it is built again for each new size. Its radius of
    // 10 has to match the one grupo() gives to the EqPanel around the rows; otherwise the corners
    // would show a gap or an overlap.
    void resizeEvent(QResizeEvent* evento) override {
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()), 10, 10);
        setMask(QRegion(forma.toFillPolygon().toPolygon()));
        QWidget::resizeEvent(evento);
    }
};

// The trailing control of a permission row, rebuilt when its state changes.
class ControlDePermiso : public QWidget {
public:
    // Creates only an empty row. Nothing is visible until mostrar() has been called with a state.
    ControlDePermiso(Permisos::Panel panel, std::function<void()> pedir, QWidget* padre = nullptr)
        : QWidget(padre), panel_(panel), pedir_(std::move(pedir)) {
        setObjectName(QStringLiteral("controlDePermiso"));
        auto* fila = new QHBoxLayout(this);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(10);
    }
    // Empties the row and builds it again for the given state. It can be called any number of
    // times, including from within the link's click.
    void mostrar(Permisos::Estado estado) {
        auto* fila = layout();
        // The link's own click may be what changed the state: it leaves the row now and is
        // deleted once its click is over.
        while (QLayoutItem* item = fila->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                // Detaching the old widget at once also keeps sinAjustes() from finding an old
                // link by name while it waits to be deleted.
                w->setParent(nullptr);
                w->deleteLater();
            }
            // takeAt() hands over the layout item, which does not own its widget, so the two are
            // freed separately.
            delete item;
        }
        const auto m = VistaDeAjustes::modeloDePermiso(estado);
        fila->addWidget(VistaDeAjustes::etiquetaDeEstado(m.estatus));
        // A granted permission has no link in its model, so the row ends with the status tag.
        if (!m.enlace) return;
        const Permisos::Panel panel = panel_;
        // Copied and not moved, because a later call to mostrar() may need the request again.
        std::function<void()> accion = pedir_;
        // A refused permission is not requested again from here: the link opens the desktop's
        // settings instead, and pedir_ is left unused for this state.
        if (estado == Permisos::Estado::negado)
            accion = [this, panel] {
                if (!Permisos::compartido().abrirAjustes(panel)) sinAjustes();
            };
        auto* enlace = new EqEnlace({*m.enlace, m.colorDelEnlace, Fichas::texto, 12}, std::move(accion), this);
        enlace->setObjectName(QStringLiteral("enlaceDePermiso"));
        enlace->setAccessibleName(*m.enlace);
        fila->addWidget(enlace);
    }

private:
    // Nothing could open the desktop's settings: the link says so where it stood.
    void sinAjustes() {
        // Looks only among the direct children, where mostrar() puts the link. If the link has
        // already been replaced, the result is null and the call does nothing.
        auto* enlace = findChild<EqEnlace*>(QStringLiteral("enlaceDePermiso"), Qt::FindDirectChildrenOnly);
        if (enlace == nullptr) return;
        const QString texto = VistaDeAjustes::tr("No hay ajustes que abrir en este escritorio");
        QWidget* nota = VistaDeAjustes::linea(texto, Fichas::Tipo::texto(12), Fichas::ambar);
        nota->setObjectName(QStringLiteral("sinAjustes"));
        nota->setAccessibleName(texto);
        delete layout()->replaceWidget(enlace, nota);  // the old layout item is ours to free
        enlace->hide();
        // This runs inside the link's own click handler, so deleting it immediately would destroy
        // the object whose code is still running.
        enlace->deleteLater();
    }

    // Fixed for the life of the control. It decides which settings page the link opens after a
    // refusal.
    Permisos::Panel panel_;
    std::function<void()> pedir_;
};

// The static key cap: mono text inset 3 × 8 on the control fill, a hairline border inside.
class TeclaFijaDeAjustes : public QWidget {
public:
    explicit TeclaFijaDeAjustes(const QString& texto, QWidget* padre = nullptr)
        : QWidget(padre), linea_{texto, conInterletra(Fichas::Tipo::cifras(11, Fichas::Tipo::Peso::medio), 0.88),
                                 Fichas::texto} {
        setObjectName(QStringLiteral("teclaFija"));
        setAccessibleName(texto);
        // The text never changes after construction, so the size is set once. The padding equals
        // that of the recording cap on the shortcuts page, but there is no minimum width here.
        setFixedSize(linea_.tamano() + QSize(16, 6));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Fichas::filete2.en(this), 1));
        p.setBrush(Fichas::control.en(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        linea_.pintar(p, QRectF(rect()), Qt::AlignCenter, this);
    }

private:
    LineaDeTexto linea_;
};

}  // namespace

// Returns a plain QWidget because LineaDeAjustes is known only in this source file; later changes
// of text go through fijarTexto(). The widget has no parent until the caller places it.
QWidget* VistaDeAjustes::linea(const QString& texto, const QFont& fuente, Color color, bool recortable) {
    return new LineaDeAjustes({texto, fuente, color}, recortable);
}

void VistaDeAjustes::fijarTexto(QWidget* linea, const QString& texto) {
    // A null pointer or a widget of another class fails the cast and is ignored without any
    // message.
    if (auto* l = dynamic_cast<LineaDeAjustes*>(linea)) l->fijarTexto(texto);
}

QWidget* VistaDeAjustes::tecla(const QString& texto) { return new TeclaFijaDeAjustes(texto); }

// Title and detail share one line of fixed height. The title keeps its full width, and the detail
// takes the rest and is cut with an ellipsis when it does not fit.
QWidget* VistaDeAjustes::encabezado(const QString& titulo, const QString& detalle) {
    auto* e = new QWidget;
    e->setObjectName(QStringLiteral("encabezadoDeAjustes"));
    e->setFixedHeight(24);
    auto* fila = new QHBoxLayout(e);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(10);
    auto* t = new LineaDeAjustes(
        {titulo, conInterletra(Fichas::Tipo::texto(15, Fichas::Tipo::Peso::semi), -0.15), Fichas::texto}, false, e);
    t->setObjectName(QStringLiteral("tituloDelEncabezado"));
    auto* d = new LineaDeAjustes({detalle, Fichas::Tipo::texto(12), Fichas::texto2}, true, e);
    d->setObjectName(QStringLiteral("detalleDelEncabezado"));
    // Both on the title's baseline.
    const int base = QFontMetrics(Fichas::Tipo::texto(15, Fichas::Tipo::Peso::semi)).ascent() -
                     QFontMetrics(Fichas::Tipo::texto(12)).ascent();
    fila->addWidget(t, 0, Qt::AlignTop);
    auto* columna = new QVBoxLayout;
    // Both texts start at the top, so the smaller one is lowered by the difference between the
    // ascents. With ascents of 14 and 11 it moves down by 3. The floor of 0 avoids a negative
    // margin if the fonts ever measured the other way round.
    columna->setContentsMargins(0, std::max(0, base), 0, 0);
    columna->addWidget(d);
    columna->addStretch(1);
    fila->addLayout(columna, 1);
    return e;
}

// Puts a caption above a card that holds the rows in the order given. The rows become children of
// the card, so the caller gives up ownership.
QWidget* VistaDeAjustes::grupo(const QString& titulo, const std::vector<QWidget*>& filas) {
    auto* g = new QWidget;
    g->setObjectName(QStringLiteral("grupoDeAjustes"));
    auto* columna = new QVBoxLayout(g);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(6);
    auto* rotulo = new EqCap({titulo, Fichas::texto3, 10, 0.16, true}, g);
    rotulo->setObjectName(QStringLiteral("rotuloDelGrupo"));
    rotulo->setAccessibleName(titulo.toUpper());
    auto* filaDelRotulo = new QHBoxLayout;
    filaDelRotulo->setContentsMargins(2, 0, 0, 0);
    filaDelRotulo->addWidget(rotulo);
    filaDelRotulo->addStretch(1);
    columna->addLayout(filaDelRotulo);
    auto* contenido = new FilasDeTarjeta;
    contenido->setObjectName(QStringLiteral("filasDelGrupo"));
    auto* pila = new QVBoxLayout(contenido);
    pila->setContentsMargins(0, 0, 0, 0);
    // No spacing between rows: the hairline that fila() adds on top of each later row is the only
    // separation.
    pila->setSpacing(0);
    for (QWidget* f : filas) pila->addWidget(f);
    // The 10 is the corner radius, and FilasDeTarjeta cuts the rows to the same one.
    auto* tarjeta = new EqPanel(false, 10, contenido, g);
    tarjeta->setObjectName(QStringLiteral("tarjetaDelGrupo"));
    columna->addWidget(tarjeta);
    return g;
}

// Builds one row with its texts on the left and an optional control on the right. primera must be
// true for the first row of a card and false for the others, since nothing here checks the
// position.
QWidget* VistaDeAjustes::fila(const QString& titulo, const QString& detalle, bool primera, QWidget* control) {
    auto* f = new QWidget;
    f->setObjectName(QStringLiteral("filaDeAjustes"));
    f->setAccessibleName(titulo);
    auto* columna = new QVBoxLayout(f);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    // The line sits outside the padded body, so it runs across the full width of the card.
    if (!primera) columna->addWidget(new EqFilete(f));
    auto* cuerpo = new QWidget(f);
    cuerpo->setObjectName(QStringLiteral("cuerpoDeLaFila"));
    // Only a minimum: wrapped text or a tall control can still make the row higher.
    cuerpo->setMinimumHeight(kAltoMinimoDeFila);
    auto* fila = new QHBoxLayout(cuerpo);
    fila->setContentsMargins(14, 7, 14, 7);
    fila->setSpacing(14);
    auto* textos = new QVBoxLayout;
    textos->setContentsMargins(0, 0, 0, 0);
    textos->setSpacing(2);
    auto* t = new TextoDeAjustes(titulo, Fichas::Tipo::texto(12.5, Fichas::Tipo::Peso::semi), Fichas::texto, cuerpo);
    t->setObjectName(QStringLiteral("tituloDeLaFila"));
    auto* d = new TextoDeAjustes(detalle, Fichas::Tipo::texto(11.5), Fichas::texto2, cuerpo);
    d->setObjectName(QStringLiteral("detalleDeLaFila"));
    // Title and description stay together, centred in a row the control makes taller.
    textos->addStretch(1);
    textos->addWidget(t);
    textos->addWidget(d);
    textos->addStretch(1);
    // The texts have the only stretch, so they take the spare width and wrap there while the
    // control keeps its own size.
    fila->addLayout(textos, 1);
    // A null control is allowed and gives a row with text only. Otherwise the row takes ownership
    // of the control.
    if (control != nullptr) {
        control->setParent(cuerpo);
        fila->addWidget(control, 0, Qt::AlignVCenter);
    }
    columna->addWidget(cuerpo);
    return f;
}

QWidget* VistaDeAjustes::combo(const QString& texto) { return new ComboDeAjustes(texto); }

// An ordinary row whose control is a short, untrimmed line with the sizes.
QWidget* VistaDeAjustes::widget(const QString& titulo, const QString& detalle, const QString& tamanos,
                                bool primera) {
    auto* linea = new LineaDeAjustes({tamanos, Fichas::Tipo::cifras(10, Fichas::Tipo::Peso::medio), Fichas::texto3},
                                     false);
    linea->setObjectName(QStringLiteral("tamanosDelWidget"));
    return fila(titulo, detalle, primera, linea);
}

// Finds the label by the object name that fila() gives it, so the two names must stay equal. If
// none matches, nothing happens. The new text may wrap differently, and the row's height then
// follows.
void VistaDeAjustes::fijarDetalle(QWidget* fila, const QString& detalle) {
    for (auto* d : fila->findChildren<QLabel*>())
        if (d->objectName() == QStringLiteral("detalleDeLaFila")) d->setText(detalle);
}

// A light and a word side by side, both described by the Estatus. The word is put in upper case
// here, so models keep it in normal case.
QWidget* VistaDeAjustes::etiquetaDeEstado(const Estatus& estatus) {
    auto* e = new QWidget;
    e->setObjectName(QStringLiteral("estatus"));
    auto* fila = new QHBoxLayout(e);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(6);
    fila->addWidget(new EqLed(estatus.tono, e), 0, Qt::AlignVCenter);
    auto* palabra = new LineaDeAjustes(
        {estatus.palabra.toUpper(), conInterletra(Fichas::Tipo::texto(10.5, Fichas::Tipo::Peso::semi), 0.84),
         estatus.color},
        false, e);
    palabra->setObjectName(QStringLiteral("palabraDelEstatus"));
    fila->addWidget(palabra, 0, Qt::AlignVCenter);
    return e;
}

// The one place that ties a permission state to its light, word, colours and link. A state without
// a link returns nullopt, and its link colour is then never used.
VistaDeAjustes::ModeloDePermiso VistaDeAjustes::modeloDePermiso(Permisos::Estado estado) {
    switch (estado) {
        case Permisos::Estado::concedido:
            return {{EqLed::Tono::acento, tr("concedido"), Fichas::acento()}, std::nullopt, Fichas::acento()};
        case Permisos::Estado::sinDecidir:
            return {{EqLed::Tono::apagado, tr("sin dar"), Fichas::texto2}, tr("Dar permiso"), Fichas::acento()};
        case Permisos::Estado::negado:
            return {{EqLed::Tono::ambar, tr("negado"), Fichas::ambar},
                    tr("Abrir los ajustes del escritorio"),
                    Fichas::ambar};
    }
    // Reached only by a value outside the enum. It gives an unlit light with no word and no link.
    return {{EqLed::Tono::apagado, {}, Fichas::texto2}, std::nullopt, Fichas::texto2};
}

// Draws the given state once and does not follow later changes; permisoVivo() is the variant that
// does.
QWidget* VistaDeAjustes::permiso(const QString& titulo, const QString& detalle, Permisos::Estado estado,
                                 Permisos::Panel panel, bool primera, std::function<void()> pedir) {
    auto* control = new ControlDePermiso(panel, std::move(pedir));
    control->mostrar(estado);
    return fila(titulo, detalle, primera, control);
}

// Like permiso(), but it reads the state itself and keeps the control up to date. permisos is held
// by reference in the connections' sender, not in the control.
QWidget* VistaDeAjustes::permisoVivo(const QString& titulo, const QString& detalle, Permisos& permisos,
                                     Permisos::Panel panel, bool primera, std::function<void()> pedir) {
    auto leer = [&permisos, panel] {
        switch (panel) {
            case Permisos::Panel::audio: return permisos.audioDelSistema();
            case Permisos::Panel::microfono: return permisos.microfono();
            case Permisos::Panel::accesibilidad: return permisos.accesibilidad();
        }
        // Needed for a value outside the three cases, which is then shown as not yet decided.
        return Permisos::Estado::sinDecidir;
    };
    auto* control = new ControlDePermiso(panel, std::move(pedir));
    // The signals report changes only, so the present state has to be drawn once by hand.
    control->mostrar(leer());
    // All three signals lead here, each labelled with its own panel, and the comparison lets
    // through the one this row shows. A microphone row therefore ignores a change announced for
    // the system audio.
    auto seguir = [control, panel](Permisos::Panel cual, Permisos::Estado e) {
        if (cual == panel) control->mostrar(e);
    };
    // With the control as context object, the connections end when the row is deleted, and the
    // captured pointer is not used after that.
    QObject::connect(&permisos, &Permisos::audioDelSistemaCambiado, control,
                     [seguir](Permisos::Estado e) { seguir(Permisos::Panel::audio, e); });
    QObject::connect(&permisos, &Permisos::microfonoCambiado, control,
                     [seguir](Permisos::Estado e) { seguir(Permisos::Panel::microfono, e); });
    QObject::connect(&permisos, &Permisos::accesibilidadCambiada, control,
                     [seguir](Permisos::Estado e) { seguir(Permisos::Panel::accesibilidad, e); });
    return fila(titulo, detalle, primera, control);
}

}  // namespace zunar
