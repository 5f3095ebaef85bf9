// The card patterns of the auto-adjust tab: header, footer, caption row and the positions strip.
#include "Pantallas/Autoajuste/InsigniaDePaso.h"
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/LineaCortada.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zunar {

namespace {

using PesoDePatron = Fichas::Tipo::Peso;

// A one-point line in a colour token, as wide as its layout lets it be.
class TrazoDePatron : public QWidget {
public:
    // Expanding across and Fixed in height, so a layout can widen the line but it stays one pixel
    // high. The object name is only a default: both strips below replace it with a numbered one.
    TrazoDePatron(Color color, QWidget* padre) : QWidget(padre), color_(color) {
        setObjectName(QStringLiteral("conector"));
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), color_.en(this));
    }

public:
    // Swaps the token and asks for a repaint, so actualizarLineaDePasos can recolour a connector
    // in place instead of making it again as it does with the labels.
    void fijarColor(Color color) {
        color_ = color;
        update();
    }

private:
    Color color_;
};

// A step of the step line: a plain button whose label (badge and name) is the whole hit area.
class BotonDePasoDelAsistente : public QAbstractButton {
public:
    explicit BotonDePasoDelAsistente(QWidget* padre) : QAbstractButton(padre) {
        // Checkable so that the active step is carried by the button's own checked state, which
        // assistive tools can read.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // QAbstractButton leaves paintEvent pure virtual, so even a button that paints nothing has to
    // override it.
    void paintEvent(QPaintEvent*) override {}  // the children draw the label
};

}  // namespace

// Builds four buttons with three connectors between them and leaves their labels and states to
// actualizarLineaDePasos. That method finds the widgets again by object name, so the names given
// here must match the ones it looks up.
void SeccionAutoajuste::construirLineaDePasos(QVBoxLayout* caja) {
    lineaDePasos_ = new QWidget(this);
    lineaDePasos_->setObjectName(QStringLiteral("lineaDePasos"));
    lineaDePasos_->setFixedHeight(28);
    auto* fila = new QHBoxLayout(lineaDePasos_);
    fila->setContentsMargins(2, 0, 2, 0);
    fila->setSpacing(10);
    for (int n = 1; n <= 4; ++n) {
        auto* boton = new BotonDePasoDelAsistente(lineaDePasos_);
        boton->setObjectName(QStringLiteral("paso%1").arg(n));
        // Steps count from 1 and the table of names from 0. The accessible name also serves as the
        // store of the visible text: the refresh reads it back when it makes the label.
        boton->setAccessibleName(nombresDeLosPasos()[static_cast<std::size_t>(n - 1)]);
        auto* etiqueta = new QHBoxLayout(boton);
        etiqueta->setContentsMargins(0, 0, 0, 0);
        etiqueta->setSpacing(8);
        // n is captured by value because the loop variable is gone by the time of a click. The
        // test on paso_ is made again at that moment, since the enabled state only reflects the
        // last refresh.
        connect(boton, &QAbstractButton::clicked, this, [this, n] {
            if (paso_ == Paso::antes) fijarPasoDelAsistente(n);
        });
        fila->addWidget(boton, 0, Qt::AlignVCenter);
        // Connectors take stretch 1 and buttons 0, so spare width goes to the lines.
        if (n < 4) {
            auto* trazo = new TrazoDePatron(Fichas::filete2, lineaDePasos_);
            trazo->setObjectName(QStringLiteral("conector%1").arg(n));
            fila->addWidget(trazo, 1, Qt::AlignVCenter);
        }
    }
    caja->addSpacing(14);
    caja->addWidget(lineaDePasos_);
    // Runs last because it looks up the buttons made above, which have no label until then.
    actualizarLineaDePasos();
}

// Brings the strip in line with pasoDelAsistente_, pasosVistos_ and paso_. With step 2 active,
// step 1 is done, step 2 is checked, and steps 3 and 4 can be clicked only if pasosVistos_ is set.
// Outside Paso::antes all four are disabled.
void SeccionAutoajuste::actualizarLineaDePasos() {
    if (lineaDePasos_ == nullptr) return;
    for (int n = 1; n <= 4; ++n) {
        const bool activo = n == pasoDelAsistente_;
        const bool hecho = n < pasoDelAsistente_;
        // Going back needs no permission, going ahead does. The active step also counts as blocked
        // here, so the enabling line lets it through separately.
        const bool bloqueado = !hecho && !pasosVistos_;
        auto* boton = lineaDePasos_->findChild<QAbstractButton*>(QStringLiteral("paso%1").arg(n));
        boton->setChecked(activo);
        boton->setEnabled(paso_ == Paso::antes && (!bloqueado || activo));
        // The label is made again: its colours are fixed when it is made.
        for (QWidget* h : boton->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete h;
        // Deleting a widget also removes it from its layout, so this one is empty again. Only
        // direct children are deleted above, because a grandchild dies with its parent and would
        // otherwise be freed twice.
        auto* etiqueta = boton->layout();
        etiqueta->addWidget(new InsigniaDePaso(n, activo, hecho, boton));
        auto* texto = new LineaCortada(boton->accessibleName(), Fichas::Tipo::texto(11.5, PesoDePatron::semi),
                                    activo  ? Fichas::texto
                                    : hecho ? Fichas::texto2
                                            : Fichas::texto3,
                                    QStringLiteral("nombre"), boton);
        // Mouse events pass through the text to the button, so a click on the name is a click on
        // the step.
        texto->setAttribute(Qt::WA_TransparentForMouseEvents);
        etiqueta->addWidget(texto);
        // Connector n joins steps n and n + 1 and changes colour once step n is done: at step 3,
        // connectors 1 and 2 take texto3 and connector 3 stays filete2. The cast is needed because
        // TrazoDePatron has no Q_OBJECT, so findChild can't search for it by type.
        if (n < 4)
            if (auto* trazo = dynamic_cast<TrazoDePatron*>(
                    lineaDePasos_->findChild<QWidget*>(QStringLiteral("conector%1").arg(n))))
                trazo->fijarColor(n < pasoDelAsistente_ ? Fichas::texto3 : Fichas::filete2);
    }
}

// Lays out an optional leading widget, the title and the detail above a bottom rule. extra may be
// null; otherwise the header becomes its parent and destroys it with itself.
QWidget* SeccionAutoajuste::cabecera(const QString& titulo, const QString& detalle, QWidget* extra, QWidget* padre) {
    auto* marco = new QWidget(padre);
    marco->setObjectName(QStringLiteral("cabecera"));
    marco->setFixedHeight(44);
    auto* columna = new QVBoxLayout(marco);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(14, 0, 14, 0);
    fila->setSpacing(10);
    if (extra != nullptr) {
        extra->setParent(marco);
        fila->addWidget(extra, 0, Qt::AlignVCenter);
    }
    QFont fuente = Fichas::Tipo::texto(15, PesoDePatron::semi);
    fuente.setLetterSpacing(QFont::AbsoluteSpacing, -0.15);
    auto* t = new LineaCortada(titulo, fuente, Fichas::texto, QStringLiteral("titulo"), marco);
    // The title keeps the width of its hint while the detail ignores its own and takes the rest,
    // so in a narrow card the detail gives way first.
    t->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fila->addWidget(t, 0, Qt::AlignVCenter);
    auto* d = new LineaCortada(detalle, Fichas::Tipo::texto(12.5), Fichas::texto2, QStringLiteral("detalle"), marco);
    d->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fila->addWidget(d, 1, Qt::AlignVCenter);
    columna->addLayout(fila, 1);
    columna->addWidget(new EqFilete(marco));
    return marco;
}

// Draws the rule first and then one row: a LED if led holds a tone, else the info icon; the text;
// and the buttons in the order given, which the footer adopts.
QWidget* SeccionAutoajuste::pie(const QString& texto, const std::optional<Color>& tono, std::optional<EqLed::Tono> led,
                                const std::vector<QWidget*>& botones, QWidget* padre) {
    auto* marco = new QWidget(padre);
    marco->setObjectName(QStringLiteral("pie"));
    auto* columna = new QVBoxLayout(marco);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(new EqFilete(marco));
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(14, 12, 14, 12);
    fila->setSpacing(10);
    if (led) {
        fila->addWidget(new EqLed(*led, marco), 0, Qt::AlignVCenter);
    } else {
        auto* icono = new EqIcono(Icono::info, 14, marco);
        QPalette paleta = icono->palette();
        // Resolved once against padre and stored as a plain colour; nothing here refreshes it
        // later.
        paleta.setColor(QPalette::WindowText, Fichas::texto3.en(padre));
        icono->setPalette(paleta);
        fila->addWidget(icono, 0, Qt::AlignVCenter);
    }
    auto* t = new LineaCortada(texto, Fichas::Tipo::texto(12), tono.value_or(Fichas::texto2), QStringLiteral("textoDelPie"),
                            marco);
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fila->addWidget(t, 1, Qt::AlignVCenter);
    for (QWidget* b : botones) {
        b->setParent(marco);
        fila->addWidget(b, 0, Qt::AlignVCenter);
    }
    columna->addLayout(fila);
    return marco;
}

QWidget* SeccionAutoajuste::rotulo(const QString& titulo, const QString& valor, bool ambar, QWidget* padre) {
    auto* marco = new QWidget(padre);
    marco->setObjectName(QStringLiteral("rotulo"));
    auto* fila = new QHBoxLayout(marco);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(8);
    EqCap::Campos cap;
    cap.texto = titulo;
    auto* c = new EqCap(cap, marco);
    c->setObjectName(QStringLiteral("titulo"));
    // Both texts sit on one baseline although their fonts differ; the stretch between them pushes
    // the value to the right edge.
    fila->addWidget(c, 0, Qt::AlignBaseline);
    fila->addStretch(1);
    auto* v = new LineaCortada(valor, Fichas::Tipo::texto(10.5), ambar ? Fichas::ambar : Fichas::texto3,
                            QStringLiteral("valor"), marco);
    fila->addWidget(v, 0, Qt::AlignBaseline);
    return marco;
}

// Shows progress only, with no buttons. With activa 2 and hechas 1, position 1 is done, 2 is
// active and 3 is pending, and only the first connector is marked.
QWidget* SeccionAutoajuste::lineaDePosiciones(int activa, int hechas, QWidget* padre) {
    auto* marco = new QWidget(padre);
    marco->setObjectName(QStringLiteral("lineaDePosiciones"));
    // The 10 and the 4 are the row's top and bottom margins, set again below, which leave 28 for
    // the content. Change them together.
    marco->setFixedHeight(10 + 28 + 4);
    auto* fila = new QHBoxLayout(marco);
    fila->setContentsMargins(0, 10, 0, 4);
    fila->setSpacing(10);
    for (int n = 1; n <= 3; ++n) {
        const bool activo = n == activa;
        // Active wins over done, so a position measured again shows as active even if hechas
        // already includes it. Its connector tests hechas alone and stays marked.
        const bool hecho = hechas >= n && !activo;
        auto* item = new QHBoxLayout;
        item->setSpacing(8);
        auto* insignia = new InsigniaDePaso(n, activo, hecho, marco);
        insignia->setObjectName(QStringLiteral("insignia%1").arg(n));
        item->addWidget(insignia, 0, Qt::AlignVCenter);
        const Color color = activo ? Fichas::texto : hecho ? Fichas::texto2 : Fichas::texto3;
        item->addWidget(new LineaCortada(posiciones()[static_cast<std::size_t>(n - 1)],
                                      Fichas::Tipo::texto(11.5, PesoDePatron::semi), color,
                                      QStringLiteral("posicion%1").arg(n), marco),
                        0, Qt::AlignVCenter);
        if (n < 3) {
            auto* trazo = new TrazoDePatron(hechas >= n ? Fichas::texto3 : Fichas::filete2, marco);
            trazo->setObjectName(QStringLiteral("conector%1").arg(n));
            trazo->setMinimumWidth(12);
            item->addWidget(trazo, 1, Qt::AlignVCenter);
        }
        // The connector lives inside the item, so the item needs the stretch for the line to grow.
        // The last one has no line and keeps its natural width.
        fila->addLayout(item, n < 3 ? 1 : 0);
    }
    return marco;
}

}  // namespace zunar
