// The preset search: a field, the built-in profiles and the stored presets whose names hold what
// was typed, and Return for the first of them.
#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/AtrapaScroll.h"
#include "SistemaDeDiseno/BarraVerticalDeDesplazamiento.h"
#include "SistemaDeDiseno/DesplazadorDeTira.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

// Child widgets sit on whole pixels with their own sizes kept, whatever the rows above add up to.
QRect enteros(const QRectF& r) {
    // Position and size are rounded apart, so the size doesn't depend on where the rectangle
    // falls: y 10.5 with height 24 gives 11 and 24, where growing to the enclosing whole pixels
    // would give 25.
    return {static_cast<int>(std::lround(r.x())), static_cast<int>(std::lround(r.y())),
            static_cast<int>(std::lround(r.width())), static_cast<int>(std::lround(r.height()))};
}

// The rows of the result list, drawn and clicked inside the list's scroll area.
class ListaDeResultados : public QWidget {
public:
    // Keeps no rows of its own: painting and hit testing read the menu's current model each time,
    // so after a rebuild it needs only a repaint. A click goes out through `alElegir`.
    ListaDeResultados(VistaDeMenu& menu, std::function<void(const VistaDeMenu::Accion&)> alElegir, QWidget* padre)
        : QWidget(padre), menu_(menu), alElegir_(std::move(alElegir)) {
        // Without tracking, Qt sends move events only while a button is held, and the hover would
        // not follow the pointer.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& lista = menu_.modelo().lista;
        if (!lista) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < static_cast<int>(lista->filas.size()); ++i) {
            const auto& e = lista->filas[static_cast<std::size_t>(i)];
            // The highlight is all or nothing here, with no fade. The row under the pointer and
            // the one chosen with the arrows are lit alike, so two rows can be lit at once.
            VistaDeMenu::pintarElemento(p, e, this, e.encendible && (encima_ == i || menu_.elegida() == i) ? 1.0 : 0.0);
        }
        if (lista->vacia)
            LineaDeTexto{lista->vacia->texto, lista->vacia->fuente, colorDe(lista->vacia->color)}.pintar(
                p, lista->vacia->marco, Qt::AlignCenter, this);
    }
    void mouseMoveEvent(QMouseEvent* evento) override {
        const auto i = filaEn(evento->position());
        if (i == encima_) return;
        encima_ = i;
        if (i)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
        update();
    }
    void leaveEvent(QEvent*) override {
        // Only the hover goes; a row chosen with the arrows belongs to the menu and stays lit.
        encima_.reset();
        update();
    }
    void mousePressEvent(QMouseEvent* evento) override {
        presionada_ = evento->button() == Qt::LeftButton ? filaEn(evento->position()) : std::nullopt;
    }
    void mouseReleaseEvent(QMouseEvent* evento) override {
        const auto soltada = filaEn(evento->position());
        const auto presionada = std::exchange(presionada_, std::nullopt);
        if (evento->button() != Qt::LeftButton || !soltada || soltada != presionada) return;
        // `lista` needs no check here: `filaEn` returns a row only when the model has a list.
        const auto& e = menu_.modelo().lista->filas[static_cast<std::size_t>(*soltada)];
        if (e.accion) alElegir_(*e.accion);
    }

private:
    std::optional<int> filaEn(QPointF punto) const {
        const auto& lista = menu_.modelo().lista;
        if (!lista) return std::nullopt;
        // `contains` counts the edges as inside, so a point on the line two touching rows share
        // goes to the upper one.
        for (int i = 0; i < static_cast<int>(lista->filas.size()); ++i)
            if (lista->filas[static_cast<std::size_t>(i)].marco.contains(punto)) return i;
        return std::nullopt;
    }

    VistaDeMenu& menu_;
    std::function<void(const VistaDeMenu::Accion&)> alElegir_;
    std::optional<int> encima_;
    std::optional<int> presionada_;
};

}  // namespace

// Built-in profiles come first, then the stored presets in the order the store gives them. The
// searches keep this order, so it also decides which match Return takes.
std::vector<VistaDeMenu::Resultado> VistaDeMenu::resultados(const ZunarFacade* facade, const Almacen& almacen) {
    std::vector<Resultado> r;
    for (const Perfil& p : Perfil::deFabrica()) r.push_back({p, VistaDeMenu::traducir("de fábrica"), false});
    const std::vector<Almacen::Preset> presets = almacen.presets();  // a copy
    for (const auto& s : presets) {
        // A preset tied to an output is foreign unless that output is the current one; with no
        // facade there is no current one, so every tied preset is foreign. A preset with no
        // `aparato` never is.
        const bool ajena = s.aparato && (facade == nullptr || *s.aparato != facade->salida());
        QString detalle;
        // A named source wins over the rest: such a preset shows only its source, even when it is
        // foreign.
        if (s.fuente) {
            detalle = VistaDeMenu::traducir("curva de audífonos · %1").arg(QString::fromStdString(*s.fuente));
        } else {
            detalle = s.esMedicion() ? VistaDeMenu::traducir("medición") : VistaDeMenu::traducir("propio");
            if (s.aparato)
                detalle += (ajena ? VistaDeMenu::traducir(" · hecho con %1") : VistaDeMenu::traducir(" · con %1"))
                               .arg(QString::fromStdString(*s.aparato));
        }
        r.push_back({perfilDe(s), detalle, ajena});
    }
    return r;
}

// The form in which searches are compared: outer spaces and tabs cut, lower case, accents
// composed. "  Café " becomes "café", also when the é was typed as e plus a combining accent.
// Accents still count, so "cafe" does not find "café".
QString VistaDeMenu::consulta(const QString& busqueda) {
    qsizetype inicio = 0, fin = busqueda.size();
    const auto blanco = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (inicio < fin && blanco(busqueda[inicio])) ++inicio;
    while (fin > inicio && blanco(busqueda[fin - 1])) --fin;
    // QString::toLower follows Unicode's default mapping, whatever the locale.
    return busqueda.mid(inicio, fin - inicio).toLower().normalized(QString::NormalizationForm_C);
}

std::vector<VistaDeMenu::Resultado> VistaDeMenu::coincidencias(const std::vector<Resultado>& todos,
                                                               const QString& busqueda) {
    const QString q = consulta(busqueda);
    // A search of nothing but blanks also ends here and keeps the whole list.
    if (q.isEmpty()) return todos;
    std::vector<Resultado> r;
    for (const auto& e : todos) {
        // The name goes through the same folding as the search, which is why the case-sensitive
        // comparison below ignores case in effect. The match may start anywhere in the name.
        const QString nombre =
            QString::fromStdString(e.perfil.nombre()).toLower().normalized(QString::NormalizationForm_C);
        if (nombre.contains(q, Qt::CaseSensitive)) r.push_back(e);
    }
    return r;
}

VistaDeMenu::Entrada VistaDeMenu::entradaDeBuscarPreset(const ZunarFacade* facade, const QString& busqueda,
                                                        const Almacen* almacen) {
    Entrada e{Menu::Cual::buscarPreset, facade != nullptr, {}};
    // The facade's store wins, then the one passed in; the shared store is touched only when both
    // are missing.
    const Almacen& fuente = facade != nullptr    ? facade->almacen()
                            : almacen != nullptr ? *almacen
                                                 : Almacen::compartido();
    const std::vector<Resultado> todos = resultados(facade, fuente);
    const std::vector<Resultado> halladas = coincidencias(todos, busqueda);
    const auto total = static_cast<qsizetype>(todos.size());
    const auto n = static_cast<qsizetype>(halladas.size());
    // With a blank search the header shows just the total; with "ro" matching 3 of 12 it reads "3
    // de 12 · «ro»". The typed text is put in last, because a "%1" inside it would be replaced by
    // any `arg` that came after.
    const QString detalle = consulta(busqueda).isEmpty() ? QString::number(total)
                                                         : VistaDeMenu::traducir("%1 de %2 · «%3»").arg(n).arg(total).arg(busqueda);
    e.bloques.emplace_back(Cabecera{VistaDeMenu::traducir("Presets"), detalle});
    e.bloques.emplace_back(FilaDeBusqueda{busqueda});
    Lista lista;
    // Counts every match, while the rows below stop at `kFilasMaximas`; the two differ in a long
    // list.
    lista.coincidencias = static_cast<int>(n);
    // Stays empty when nothing matches, and Return then does nothing.
    if (!halladas.empty()) lista.primera = halladas.front().perfil;
    const std::string activo = facade != nullptr ? facade->perfil().id() : std::string();
    for (std::size_t i = 0; i < halladas.size() && i < static_cast<std::size_t>(kFilasMaximas); ++i) {
        const Resultado& r = halladas[i];
        Fila f;
        f.alto = kAltoDeResultado;
        f.activa = facade != nullptr && r.perfil.id() == activo;
        // A foreign preset is only dimmed: it keeps its action below and can still be picked.
        f.apagada = r.ajena;
        f.opacidad = r.ajena ? 0.62 : 1.0;
        f.marcaIzquierda = true;
        f.titulo = QString::fromStdString(r.perfil.nombre());
        f.detalle = r.detalle;
        f.ganancias = r.perfil.ganancias();
        f.accion = Accion::elegirPerfil(r.perfil);
        lista.filas.push_back(std::move(f));
    }
    e.bloques.emplace_back(std::move(lista));
    e.bloques.emplace_back(Separador{});
    e.bloques.emplace_back(Pista{VistaDeMenu::traducir("↑↓ moverse · ↩ usar · esc cerrar")});
    return e;
}

// Builds the child widgets once; `colocarBusqueda` gives them their places. The scroller has to
// exist before the scroll catcher and the bar, which both take a reference to it.
void VistaDeMenu::construirBusqueda() {
    busqueda_.clear();
    campo_ = new QLineEdit(this);
    campo_->setObjectName(QStringLiteral("busqueda"));
    campo_->setFrame(false);
    campo_->setPlaceholderText(VistaDeMenu::traducir("Buscar"));
    campo_->setFont(Fichas::Tipo::texto(14));
    campo_->setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(campo_, &QLineEdit::textChanged, this, [this](const QString& t) { fijarBusqueda(t); });
    connect(campo_, &QLineEdit::returnPressed, this, [this] { usarLaPrimera(); });

    desplazador_ = new DesplazadorDeTira(true, this);
    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("resultados"));
    area_->setFrameShape(QFrame::NoFrame);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both native bars are off because `barra_` stands in for the vertical one.
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content must keep the full height `colocarBusqueda` gives it; a resizable widget would
    // be sized by the area instead.
    area_->setWidgetResizable(false);
    // The card shows through: neither the area nor its viewport paints a background.
    area_->setAutoFillBackground(false);
    area_->viewport()->setAutoFillBackground(false);
    contenido_ = new ListaDeResultados(
        *this, [this](const Accion& a) { ejecutar(a, acciones_, abridor_, modelo_.conControlador); }, area_);
    area_->setWidget(contenido_);
    contenido_->setAutoFillBackground(false);  // setWidget turned it on
    new AtrapaScroll(*desplazador_, contenido_);
    barra_ = new BarraVerticalDeDesplazamiento(*desplazador_, 3, this);
    barra_->setObjectName(QStringLiteral("barraDeLista"));

    auto* cancelar = new QShortcut(QKeySequence::Cancel, this, [this] { salir(); });
    // The shortcut has to work while the field, a child of this widget, holds the focus.
    cancelar->setContext(Qt::WidgetWithChildrenShortcut);
    campo_->installEventFilter(this);
}

// The field keeps the focus while the arrows walk the list.
bool VistaDeMenu::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != campo_ || evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Other keys go on to the field, so typing and Return work as usual; only the two arrows are
    // swallowed.
    if (tecla != Qt::Key_Up && tecla != Qt::Key_Down) return false;
    moverSeleccion(tecla == Qt::Key_Down ? 1 : -1);
    return true;
}

// Moves the choice by `paso` and stops at both ends without wrapping. With five rows and no choice
// yet, Down goes to row 1 and Up stays on row 0; from row 4, Down stays on 4.
void VistaDeMenu::moverSeleccion(int paso) {
    const int filas = modelo_.lista ? static_cast<int>(modelo_.lista->filas.size()) : 0;
    if (filas == 0) return;
    // Before any move the first row is the one Return picks: the arrows start from it.
    elegida_ = std::clamp(elegida_.value_or(0) + paso, 0, filas - 1);
    const QRectF marco = modelo_.lista->filas[static_cast<std::size_t>(*elegida_)].marco;
    // Aiming at the row's centre with half its height as margin brings the whole row into view,
    // not just its middle.
    area_->ensureVisible(static_cast<int>(marco.center().x()), static_cast<int>(marco.center().y()), 0,
                         static_cast<int>(marco.height() / 2));
    // The list paints the choice from `elegida_`, and scrolling alone would not repaint a row
    // already in view.
    contenido_->update();
}

void VistaDeMenu::colocarBusqueda() {
    // The field's inks follow the card's appearance, which may change after it was built.
    QPalette paleta = campo_->palette();
    paleta.setColor(QPalette::Base, Qt::transparent);
    paleta.setColor(QPalette::Text, Fichas::texto.en(this));
    paleta.setColor(QPalette::PlaceholderText, Fichas::texto3.en(this));
    campo_->setPalette(paleta);
    for (const Elemento& e : modelo_.elementos)
        if (e.tipo == Tipo::busqueda && e.campo) campo_->setGeometry(enteros(*e.campo));
    // Without a list only the field is placed; the area and the bar keep their last geometry.
    if (!modelo_.lista) return;
    const ModeloDeLista& l = *modelo_.lista;
    area_->setGeometry(enteros(l.area));
    contenido_->resize(static_cast<int>(l.area.width()), static_cast<int>(l.altoDelContenido));
    contenido_->update();
    barra_->setVisible(l.barra.has_value());
    if (l.barra) barra_->setGeometry(enteros(*l.barra));
    // Comes last, once the area and its content have their new sizes.
    desplazador_->medir();
}

void VistaDeMenu::fijarBusqueda(const QString& texto) {
    // `setText` emits `textChanged` at once, so the nested call does all the work; back here
    // `busqueda_` already equals the text and the next line returns.
    if (campo_ != nullptr && campo_->text() != texto) campo_->setText(texto);  // comes back here
    if (texto == busqueda_) return;
    busqueda_ = texto;
    // The choice is an index into the old rows and would point at another preset in the new ones.
    elegida_.reset();
    fijarEntrada(entradaDeBuscarPreset(facade_, busqueda_));
    // New results are read from the top, wherever the old list was scrolled to.
    if (desplazador_ != nullptr) desplazador_->ir(0.0);
}

void VistaDeMenu::usarLaPrimera() {
    // Copied out first: the pick changes the controller, which rebuilds this menu's entry.
    std::optional<Accion> accion;
    for (const Bloque& b : entrada_.bloques)
        if (const auto* l = std::get_if<Lista>(&b); l != nullptr && l->primera) {
            const auto i = static_cast<std::size_t>(elegida_.value_or(0));
            // Takes the row chosen with the arrows, or row 0 before any move: after two Downs in a
            // long enough list it is row 2. An index past the rows falls back to the first match.
            accion = i < l->filas.size() ? l->filas[i].accion : Accion::elegirPerfil(*l->primera);
            break;
        }
    if (accion) ejecutar(*accion, acciones_, abridor_, entrada_.conControlador);
}

void VistaDeMenu::salir() {
    // Only an entry built with a controller has a menu to clear there, and only while one is open.
    if (entrada_.conControlador && facade_ && facade_->menu()) acciones_.fijarMenu(std::nullopt);
    // The cancel key never reaches the floating panel's own Escape: close it from here.
    if (MenuFlotante::compartido().panel() == window()) MenuFlotante::compartido().cerrar();
}

void VistaDeMenu::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // The flag is used up by the first show with a field, so later shows don't take the focus
    // again.
    if (campo_ == nullptr || !std::exchange(enfocarAlMostrar_, false)) return;
    // The panel has just become key: give the field the keys a moment later.
    QPointer<VistaDeMenu> yo(this);
    QTimer::singleShot(50, this, [yo] {
        if (!yo) return;
        // The floating panel is shown without being activated, so its window must become active
        // before the field can receive keys.
        if (QWidget* w = yo->window()) w->activateWindow();
        yo->campo_->setFocus(Qt::OtherFocusReason);
        yo->campoEnfocado_ = true;
    });
}

}  // namespace zunar
