// The rules tab's card body: its rebuild when something drawn changed, the base of each output
// (its rows and note), the profile combo every row shows and the night rule's hour pickers.
#include "Pantallas/Reglas/SeccionReglas+Piezas.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Acciones.h"
#include "Pantallas/Comun/Menus/AnclaDePantalla.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqDesplegable.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/RotuloDeFichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

// The base note: the rest of the sentence in the second text colour, its emphasis in the first.
QWidget* notaDeBaseDeReglas() {
    // The text comes from a function of the widget, not a fixed string, because rich text carries
    // its colours inside the markup and they have to be looked up for the widget showing it. A
    // translation must keep both %1 and %2.
    auto* nota = new RotuloDeFichas(
        [](const QWidget& w) {
            return QObject::tr(
                       "<span style='color:%1'>La salida pone el <b style='color:%2'>punto de partida</b> "
                       "al conectarse. Las reglas de abajo mandan encima, mientras aplican; al terminar, "
                       "vuelve al de la salida.</span>")
                .arg(Fichas::texto2.en(&w).name(), Fichas::texto.en(&w).name());
        },
        Fichas::texto2);
    nota->setObjectName(QStringLiteral("notaDeLaBase"));
    nota->setWordWrap(true);
    nota->setFont(Fichas::Tipo::texto(11.5));
    return nota;
}

}  // namespace

// Gathers into one string the state the body draws and rebuilds the body only when that string
// differs from the last one. The footer and the rail stay outside the comparison and are renewed
// on each pass that no drag stops.
void SeccionReglas::refrescar() {
    // construirCuerpo replaces the row widgets, so a rebuild in mid-drag would take away the row
    // under the pointer.
    if (arrastre_) return;  // the drag's end rebuilds
    const Almacen& almacen = facade_.almacen();
    const auto v = vivo();
    const auto d = ModeloDeReglas::decision(almacen, v);
    resumen_->setText(ModeloDeReglas::resumenDelPie(almacen, facade_.salida(), facade_.perfilBase()));
    // Rebuild only when something drawn changed, so an open drop-down survives the tick.
    QString firma =
        QString::fromStdString(facade_.salida()) + (d ? QString::fromStdString(d->razon + d->perfil.id()) : QString());
    firma += QString::fromStdString(ModeloDeReglas::grupoQueManda(almacen, v, d).value_or(""));
    // Packages are added in the order they play, so an application starting, stopping or changing
    // place alters the signature; a new pid or display name alone does not.
    for (const auto& s : v.sonando) firma += QString::fromStdString(s.paquete);
    // The coordinator belongs here because construirCuerpo wraps the board in a scroll area only
    // when there is one.
    firma += QString::number(baseAbierta()) + QString::number(regla1Abierta()) + QString::number(v.hayCoordinador);
    // The help icon's hover is not drawn by the body (the icon and the bubble repaint themselves):
    // a hover rebuilds nothing.
    firma += QString::fromStdString(desplegable_.value_or(""));
    // This state is worked out from the clock, so the passing of time can be enough to cause a
    // rebuild.
    const auto noche = ModeloDeReglas::vistaDeNoche(almacen, d, v.ahora);
    firma += QString::fromStdString(noche.estado);
    // The call block's live voice reading follows the tick.
    firma += QString::fromStdString(
        ModeloDeReglas::lecturaDeVoz(v.enLlamada.has_value(), almacen.vozDeLaJunta(), v.reduccionDeLaJunta).texto);
    // Must stay above the early return, or the rail would stand still while the body is unchanged.
    construirRiel();
    // Whatever else the body comes to draw from changing state has to join the signature above, or
    // it stays stale until another part changes.
    if (firma == firma_) return;
    firma_ = firma;
    construirCuerpo();
}

// Builds a whole new board from the store and the live state, swaps it for the old one and
// restores the scroll position. Row widgets do not outlive a rebuild, so pointers to them must be
// renewed here.
void SeccionReglas::construirCuerpo() {
    // A rebuild keeps the list where the user scrolled it.
    const auto* antes = qobject_cast<QScrollArea*>(cuerpo_.data());
    // Read before the old body goes; 0 on the first build, or when the old body was the plain
    // board without a scroll area.
    const int desplazado = antes != nullptr ? antes->verticalScrollBar()->value() : 0;
    // Deletion waits for the event loop, since the rebuild may come from a click on a widget
    // inside this very body. Hiding it meanwhile keeps the layout from giving it room beside the
    // new one.
    if (cuerpo_) cuerpo_->deleteLater();
    if (cuerpo_) cuerpo_->hide();
    // The map points at rows of the body just discarded.
    filas_.clear();
    ayuda_ = nullptr;
    // Not const, unlike in refrescar, because bases() may save to the store.
    Almacen& almacen = facade_.almacen();
    // A base kept under a model key moves to its UID key here, before anything is painted.
    const auto bases =
        baseAbierta() ? ModeloDeReglas::bases(almacen, facade_.salida()) : std::vector<ModeloDeReglas::BaseVisible>{};
    const auto v = vivo();
    const auto d = ModeloDeReglas::decision(almacen, v);
    resumen_->setText(ModeloDeReglas::resumenDelPie(almacen, facade_.salida(), facade_.perfilBase()));
    // HexArgb keeps the colour's alpha, which the plain name() would drop.
    resumen_->setStyleSheet(QStringLiteral("color: %1").arg(Fichas::texto2.en(this).name(QColor::HexArgb)));

    auto* tablero = new QWidget;
    tablero->setObjectName(QStringLiteral("tablero"));
    auto* col = new QVBoxLayout(tablero);
    col->setContentsMargins(14, 2, 14, 10);
    col->setSpacing(0);
    col->addWidget(seccion(QObject::tr("Base de cada salida"), QObject::tr("el perfil con que arranca si nada suena"),
                           kBaseAbierta));
    if (baseAbierta()) {
        // Dividers go between rows: three outputs get two here, and the one after the loop parts
        // the last row from the note.
        for (std::size_t i = 0; i < bases.size(); ++i) {
            if (i > 0) col->addWidget(new EqFilete);
            col->addWidget(filaDeBase(bases[i], d.has_value()));
        }
        col->addWidget(new EqFilete);
        auto* nota = notaDeBase();
        col->addWidget(nota);
    }
    // Its rows are built unconditionally, unlike the base rows, which depend on baseAbierta().
    col->addWidget(seccion(QObject::tr("Cuando suena una app"),
                           QObject::tr("manda en su salida · la primera que aplica, gana"), nullptr));
    lista_ = new Lista;
    const auto filas = ModeloDeReglas::filas(almacen);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        QWidget* f = filaDeRegla(filas[i], static_cast<int>(i) + 1);
        f->setParent(lista_);
        // The same widget is kept twice: in the list's entries, in rule order, and in filas_, to
        // be found by id.
        lista_->entradas.push_back({filas[i].id(), f});
        filas_[filas[i].id()] = f;
    }
    if (regla1Abierta()) {
        auto* caja = bloqueDeLaLlamada();
        caja->setParent(lista_);
        lista_->cajaDeLlamada = caja;
        // Guarded because the width callback holds on to the column and could run after it is
        // gone; it is also null if the block has no such child.
        QPointer<QWidget> lateral = caja->findChild<QWidget*>(QStringLiteral("columnaDeLaLlamada"));
        lista_->alAnchoDeLaCaja = [this, lateral](int ancho) {
            anchoDelDetalle_ = ancho;
            if (lateral) lateral->setVisible(ModeloDeReglas::hayColumnaDeLaLlamada(ancho));
        };
    }
    // The rows are captured by copy, as the local vector ends with this method, while arrastre_ is
    // read at each call. Offsets therefore follow the drag without a rebuild.
    lista_->corrimiento = [this, filas](const std::string& id) {
        return ModeloDeReglas::corrimiento(filas, arrastre_, id);
    };
    col->addWidget(lista_);
    col->addStretch(1);

    if (v.hayCoordinador) {
        auto* area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Hiding the bar does not stop scrolling: it still holds the position that is saved and
        // restored across rebuilds.
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setStyleSheet(
            QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        area->setWidget(tablero);
        // The help bubble stays over its icon while the list scrolls.
        // A run of the program can tell where the night rule's help icon went.
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
            colocarBurbuja();
            if (Sonda::rastreando() && ayuda_)
                Sonda::rastrear("reglas: lista en " + std::to_string(valor) + ", ayuda de la noche en " +
                                enPantalla(ayuda_));
        });
        cuerpo_ = area;
    } else {
        cuerpo_ = tablero;
    }
    marcoDelCuerpo_->layout()->addWidget(cuerpo_);
    cuerpo_->show();
    lista_->colocar();
    if (auto* area = qobject_cast<QScrollArea*>(cuerpo_.data()); area != nullptr && desplazado > 0) {
        // The new area has no scroll range until its layout has run, so setValue(120) would be
        // clamped to 0 without this.
        marcoDelCuerpo_->layout()->activate();
        area->verticalScrollBar()->setValue(desplazado);
    }
    // Needed even after the scroll is restored: valueChanged is not emitted when the position
    // stays at 0, and the plain board has no scroll bar.
    colocarBurbuja();
}

QWidget* SeccionReglas::notaDeBase() {
    auto* c = new QWidget;
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(4, 8, 4, 10);
    fila->setSpacing(10);
    fila->addWidget(new PiezaDeReglas(QSizeF(14, 14), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        EqIcono::pintar(p, Icono::info, r, 14, Fichas::texto3.en(&w));
    }));
    fila->addWidget(notaDeBaseDeReglas(), 1);
    return c;
}

// One output's row: icon, name, combo, state and switch. It works on its own copy of the base, so
// the row shows the state at build time.
QWidget* SeccionReglas::filaDeBase(const ModeloDeReglas::BaseVisible& b, bool hayDecision) {
    auto* c = new QWidget;
    c->setObjectName(QString::fromStdString("base:" + b.id));
    c->setAccessibleName(QString::fromStdString(b.nombre));
    c->setFixedHeight(48);
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(4, 0, 4, 0);
    fila->setSpacing(12);
    fila->addSpacing(10);
    fila->addWidget(reglasTesela(b.icono, 14, b.enUso));
    fila->addWidget(reglasTexto(reglasLinea(QString::fromStdString(b.nombre), 13, Peso::semi, Fichas::texto), true), 1);
    fila->addWidget(reglasFlecha());
    const auto etiqueta = ModeloDeReglas::etiquetaDeBase(facade_.almacen(), b);
    // The profile id is left empty because a base can be a mode instead of a profile; the combo
    // then shows the title and curve given here.
    fila->addWidget(combo("base:" + b.id, {}, etiqueta.titulo, etiqueta.curva));
    // Text and light are separate: the output in use keeps its "en uso" when a rule decides, but
    // unlit, as baseManda needs there to be no decision.
    fila->addWidget(
        reglasEstado(b.enUso ? QObject::tr("en uso").toStdString() : "", ModeloDeReglas::baseManda(b, hayDecision)));
    auto* t = new EqToggle(Atadura<bool>{[b] { return b.base.activa; },
                                         [this, b](bool v) {
                                             // Starts from the whole base so that switching it on
                                             // or off keeps its other settings.
                                             auto nueva = b.base;
                                             nueva.activa = v;
                                             acciones_.guardarBase(b.uid, b.nombre, nueva);
                                         }},
                           QObject::tr("Base activa"), true);
    fila->addWidget(reglasColumna(t, 40));
    // Dimming changes only the look; the row's combo and switch still take clicks.
    if (!b.base.activa) {
        auto* efecto = new QGraphicsOpacityEffect(c);
        efecto->setOpacity(0.55);
        c->setGraphicsEffect(efecto);
    }
    c->setProperty("opacidad", b.base.activa ? 1.0 : 0.55);
    return c;
}

// With a profile id, name and curve come from the store and the curve passed in is replaced;
// without one, the given title and optional curve are drawn.
QWidget* SeccionReglas::combo(const std::string& clave, const std::string& perfilId, const std::string& titulo,
                              std::optional<std::vector<double>> curva) {
    // Fixed at build time, which is why the open key is part of the signature in refrescar. Hover,
    // by contrast, is read at each paint.
    const bool abierto = desplegable_ == clave;
    if (!perfilId.empty()) curva = ModeloDeReglas::gananciasDePerfil(facade_.almacen(), perfilId);
    const QString nombre =
        QString::fromStdString(perfilId.empty() ? titulo : ModeloDeReglas::nombreDePerfil(facade_.almacen(), perfilId));
    auto* c = new PiezaDeReglas(
        QSizeF(136, 28), [abierto, nombre, curva](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
            reglasCaja(p, r, 7, Fichas::control.en(&w),
                       (abierto || w.encima() ? Fichas::acentoLinea() : Fichas::filete2).en(&w));
            double x = 10;
            if (curva) {
                EqCurva::Campos campos;
                campos.ganancias = *curva;
                campos.rango = 10;
                campos.pad = QPointF(1, 2);
                campos.apagada = true;
                campos.grosor = 1.4;
                EqCurva::pintar(p, QRectF(x, 7, 36, 14), campos, AspectoDeVentana::de(&w));
                // The curve's 36 plus a gap of 8. In a 136 wide combo the name then runs from 54
                // to 106, and from 10 without a curve; the chevron starts at 114.
                x += 44;
            }
            reglasLinea(nombre, 12, Peso::semi, Fichas::texto)
                .pintar(p, QRectF(x, 0, r.width() - x - 30, r.height()), Qt::AlignLeft | Qt::AlignVCenter, &w);
            const QRectF chev(r.width() - 8 - 14, 7, 14, 14);
            p.save();
            if (abierto) {
                // Turns the chevron about its own centre; without the two translations it would
                // swing round the painter's origin.
                p.translate(chev.center());
                p.rotate(180);
                p.translate(-chev.center());
            }
            EqIcono::pintar(p, Icono::chev, chev, 14, (abierto ? Fichas::texto : Fichas::texto3).en(&w));
            p.restore();
        });
    c->setObjectName(QStringLiteral("combo"));
    c->setProperty("clave", QString::fromStdString(clave));
    c->setProperty("abierto", abierto);
    c->setAccessibleName(nombre);
    c->setCursor(Qt::PointingHandCursor);
    c->alPulsar = [this, clave] { pulsarCombo(clave); };
    // Outside portraits, the combo's screen frame is reported under its key. The guarded pointer
    // covers a report that arrives after the section is gone.
    if (!Retratos::enCurso()) {
        QPointer<SeccionReglas> yo(this);
        const QString k = QString::fromStdString(clave);
        new AnclaDePantalla(c, [yo, k](const QRectF& r) {
            if (yo) yo->fijarAncla(k, r);
        });
    }
    return c;
}

QWidget* SeccionReglas::selectorHora(std::int64_t hora, std::function<void(std::int64_t)> elegir) {
    std::vector<EqDesplegable::Opcion> opciones;
    opciones.reserve(24);
    for (int h = 0; h < 24; ++h) opciones.push_back({QString::number(h), ModeloDeReglas::hora(h)});
    std::optional<QString> elegido;
    // An hour outside 0 to 23 leaves no option ticked, though the button still shows its text.
    if (hora >= 0 && hora <= 23) elegido = QString::number(hora);
    const QString texto = ModeloDeReglas::hora(hora);
    const LineaDeTexto linea{texto, Fichas::Tipo::cifras(12, Peso::medio), Fichas::texto};
    // Left margin, text, gap, chevron and right margin. The fixed parts add up to 36, the amount
    // the painter takes off to get the text's width back: a text of 40 gives a button of 76.
    const double ancho = 10 + linea.tamano().width() + 6 + 12 + 8;
    auto* boton = new PiezaDeReglas(QSizeF(ancho, 28), [linea](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasCaja(p, r, 7, Fichas::control.en(&w), Fichas::filete2.en(&w));
        linea.pintar(p, QRectF(10, 0, r.width() - 36, r.height()), Qt::AlignLeft | Qt::AlignVCenter, &w);
        EqIcono::pintar(p, Icono::chev, QRectF(r.width() - 8 - 12, 8, 12, 12), 12, Fichas::texto3.en(&w));
    });
    // The drawn button lets clicks through to the drop-down that holds it.
    boton->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* d = new EqDesplegable(
        opciones, elegido,
        [elegir = std::move(elegir)](const QString& id) {
            bool ok = false;
            const int h = id.toInt(&ok);
            if (ok) elegir(h);
        },
        6, true, false, boton);
    d->setObjectName(QStringLiteral("selectorHora"));
    d->setAccessibleName(texto);
    return d;
}

// Changes a copy of the stored schedule and saves it whole, so a caller that sets one hour leaves
// the rest as it was. The rules are reviewed after saving, so that they can see the new hours, and
// only with a coordinator.
void SeccionReglas::escribirNoche(const std::function<void(Almacen::HorarioNoche&)>& cambio) {
    auto h = facade_.almacen().horarioNoche();
    cambio(h);
    acciones_.fijarHorarioNoche(h);
    if (vivo().hayCoordinador) acciones_.revisarReglas();
}

}  // namespace zunar
