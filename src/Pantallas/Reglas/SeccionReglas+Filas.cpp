// The rules tab's rule rows (app groups, night, call) and their drag by the handle.
#include "Pantallas/Reglas/SeccionReglas+Piezas.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Acciones.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

}  // namespace

// Builds the widget of one rule and returns it without giving it a parent, so the caller has to
// place it. The model is asked first for what the row must show; after that the widgets work on
// copies (id, numero, manda, the switch values), since f is only a reference and the clicks come
// much later. A change in the store therefore shows only once the row is built again.
QWidget* SeccionReglas::filaDeRegla(const ModeloDeReglas::Fila& f, int numero) {
    using Tipo = ModeloDeReglas::Fila::Tipo;
    const Almacen& almacen = facade_.almacen();
    const auto v = vivo();
    const auto d = ModeloDeReglas::decision(almacen, v);
    const std::string id = f.id();

    bool manda = false;
    // At most one of these two gets a value: a group row fills grupo, the night row fills noche,
    // and the call row leaves both empty. The choice of controls further down tests them in that
    // order and takes the remaining case as the call.
    std::optional<ModeloDeReglas::VistaDeGrupo> grupo;
    std::optional<ModeloDeReglas::VistaDeNoche> noche;
    if (f.tipo == Tipo::grupo) {
        grupo = ModeloDeReglas::vistaDeGrupo(f.grupo, v.sonando, ModeloDeReglas::grupoQueManda(almacen, v, d), v.ahora);
        manda = grupo->manda;
    } else if (f.tipo == Tipo::noche) {
        noche = ModeloDeReglas::vistaDeNoche(almacen, d, v.ahora);
        manda = noche->manda;
    } else {
        manda = ModeloDeReglas::llamadaManda(v, d);
    }

    // The highlight reads arrastre_ at paint time instead of a captured flag, so a plain update()
    // is enough to turn it on or off while the row is being dragged.
    auto* c = new PiezaDeReglas(QSizeF(0, 48), [this, id](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        if (arrastre_ && arrastre_->clave == id) p.fillRect(r, Fichas::panel.en(&w));
    });
    c->setObjectName(QString::fromStdString("fila:" + id));
    c->setProperty("manda", manda);
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(4, 0, 4, 0);
    fila->setSpacing(12);

    // The handle: only group rows can be dragged.
    if (f.tipo == Tipo::grupo) {
        auto* asa = new PiezaDeReglas(
            QSizeF(10, 16), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) { reglasPintarAsa(p, r, w); });
        asa->setObjectName(QStringLiteral("asa"));
        asa->setAccessibleName(QObject::tr("Mover la regla"));
        asa->setCursor(Qt::OpenHandCursor);
        // The section watches the mouse of the handle. eventFilter recognises it by the object
        // name "asa" and reads the rule from the "clave" property, so both have to stay as they
        // are set here.
        asa->installEventFilter(this);
        asa->setProperty("clave", QString::fromStdString(id));
        // The hit area reaches 8 beyond the dots: a transparent margin around them.
        auto* zona = new QWidget;
        zona->setFixedSize(10, 32);
        auto* z = new QVBoxLayout(zona);
        z->setContentsMargins(0, 0, 0, 0);
        z->addWidget(asa, 0, Qt::AlignCenter);
        fila->addWidget(zona);
    } else {
        // As wide as the handle's zone, so the numbers of the night and call rows line up with
        // those of the groups.
        fila->addSpacing(10);
    }
    auto* numeroW =
        new PiezaDeReglas(QSizeF(18, 18), [numero, manda](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
            reglasCaja(p, r, 4, (manda ? Fichas::acento() : Fichas::control).en(&w),
                       manda ? std::nullopt : std::optional<QColor>(Fichas::filete.en(&w)));
            LineaDeTexto{QString::number(numero), Fichas::Tipo::cifras(10, Peso::semi),
                         manda ? Fichas::acentoTinta() : Fichas::texto3}
                .pintar(p, r, Qt::AlignCenter, &w);
        });
    numeroW->setObjectName(QStringLiteral("numero"));
    numeroW->setAccessibleName(QString::number(numero));
    fila->addWidget(numeroW);

    if (grupo) {
        fila->addWidget(reglasPila(ModeloDeReglas::pilaDeApps(grupo->paquetes)));
        fila->addWidget(reglasCondicion(grupo->nombres, grupo->detalle, false), 1);
        fila->addWidget(reglasFlecha());
        fila->addWidget(combo(id, grupo->perfilId, {}, std::nullopt));
        fila->addWidget(reglasEstado(grupo->estado, manda));
        // A factory group can be switched off but offers no removal; the others get an x in place
        // of the switch. Both sit in a column of 40, which keeps the right edge of the rows even.
        if (grupo->deFabrica) {
            const bool activa = grupo->activa;
            auto* t = new EqToggle(Atadura<bool>{[activa] { return activa; },
                                                 [this, id](bool nuevo) {
                                                     acciones_.activarGrupo(id, nuevo);
                                                     // The change is already stored at this point; the
                                                     // review of the rules is only asked for when there
                                                     // is a coordinator.
                                                     if (vivo().hayCoordinador) acciones_.revisarReglas();
                                                 }},
                                   QObject::tr("Regla activa"), true);
            fila->addWidget(reglasColumna(t, 40));
        } else {
            auto* quitar = new PiezaDeReglas(QSizeF(24, 24), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
                if (w.encima()) reglasCaja(p, r, 6, Fichas::ambarTenue.en(&w), std::nullopt);
                EqIcono::pintar(p, Icono::x, r, 14, (w.encima() ? Fichas::ambar : Fichas::texto3).en(&w));
            });
            quitar->setObjectName(QStringLiteral("quitarRegla"));
            quitar->setAccessibleName(QObject::tr("Quitar regla"));
            quitar->alPulsar = [this, id] {
                acciones_.quitarGrupo(id);
                if (vivo().hayCoordinador) acciones_.revisarReglas();
            };
            fila->addWidget(reglasColumna(quitar, 40));
        }
        if (!grupo->activa) {
            // The effect belongs to the row once it is set. The same figure goes into the
            // "opacidad" property, also for active groups (1.0), so it can be read without looking
            // for an effect.
            auto* efecto = new QGraphicsOpacityEffect(c);
            efecto->setOpacity(0.55);
            c->setGraphicsEffect(efecto);
        }
        c->setProperty("opacidad", grupo->activa ? 1.0 : 0.55);
    } else if (noche) {
        fila->addWidget(reglasTesela(Icono::moon, 15, manda));
        auto* horas = new QWidget;
        auto* h = new QHBoxLayout(horas);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        // Each selector hands escribirNoche an edit that touches a single field: moving the start
        // sets desde and leaves hasta and activo as they were handed in.
        h->addWidget(selectorHora(noche->horario.desde, [this](std::int64_t x) {
            escribirNoche([x](Almacen::HorarioNoche& n) { n.desde = x; });
        }));
        h->addWidget(reglasTexto(reglasLinea(QStringLiteral("a"), 12.5, Peso::semi, Fichas::texto)));
        h->addWidget(selectorHora(noche->horario.hasta, [this](std::int64_t x) {
            escribirNoche([x](Almacen::HorarioNoche& n) { n.hasta = x; });
        }));
        h->addSpacing(4);
        auto* ayuda = new PiezaDeReglas(QSizeF(22, 22), [this](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
            EqIcono::pintar(p, Icono::info, r, 14, (ayudaEncima_ ? Fichas::texto : Fichas::texto3).en(&w));
        });
        ayuda->setObjectName(QStringLiteral("ayuda:noche"));
        ayuda->setAccessibleName(QObject::tr("Ayuda"));
        // The pointer state is kept in the section, not read from the piece with encima(): the
        // painter above looks at ayudaEncima_, so the icon brightens through fijarAyudaEncima.
        ayuda->alPasar = [this](bool encima) { fijarAyudaEncima(encima); };
        ayuda_ = ayuda;
        h->addWidget(ayuda);
        h->addStretch(1);
        fila->addWidget(horas, 1);
        fila->addWidget(reglasFlecha());
        fila->addWidget(combo("noche", noche->perfilId, {}, std::nullopt));
        fila->addWidget(reglasEstado(noche->estado, manda));
        // Copies just the flag, because noche is a local and is gone when the switch asks for its
        // value.
        auto* t = new EqToggle(Atadura<bool>{[activo = noche->horario.activo] { return activo; },
                                             [this](bool nuevo) {
                                                 escribirNoche([nuevo](Almacen::HorarioNoche& n) { n.activo = nuevo; });
                                             }},
                               QObject::tr("Noche por horario"), true);
        fila->addWidget(reglasColumna(t, 40));
    } else {
        filaDeLlamada(manda, fila);
    }
    return c;
}

// ---- Dragging -------------------------------------------------------------------------------------

void SeccionReglas::empezarArrastre(const std::string& clave) {
    // The drag starts with no displacement; arrastrar fills it in right afterwards. The key is the
    // rule's id, the same one the row compares when it paints its background.
    arrastre_ = ModeloDeReglas::Arrastre{clave, 0};
    if (lista_) lista_->colocar();
}

// dy is the whole distance from the press, not the step since the last move, so it replaces the
// stored value. Moves of 5 and then 8 leave the row at 8, not at 13.
void SeccionReglas::arrastrar(double dy) {
    if (!arrastre_) return;
    arrastre_->dy = dy;
    if (lista_) {
        lista_->colocar();
        for (auto& e : lista_->entradas) e.fila->update();
    }
}

// Ends the drag and stores the new order. A press released without dragging has no arrastre_ and
// stops at the first line. The drag is copied and cleared before anything else, so the refresh at
// the end already finds no row being dragged.
void SeccionReglas::soltar() {
    if (!arrastre_) return;
    const auto a = *arrastre_;
    arrastre_.reset();
    const auto filas = ModeloDeReglas::filas(facade_.almacen());
    const auto desde = ModeloDeReglas::indiceDeGrupo(filas, a.clave);
    const auto hasta = ModeloDeReglas::destino(filas, a);
    // Nothing is written when the row falls back on its own place or when either index is missing:
    // from 1 to 1 leaves the store alone, from 1 to 3 moves the group.
    if (desde && hasta && *hasta != *desde) {
        acciones_.moverGrupo(a.clave, *hasta);
        if (vivo().hayCoordinador) acciones_.revisarReglas();
    }
    // Clearing the signature makes the refresh build the rows again even if the order did not
    // change, which puts the dropped row back in its place.
    firma_.clear();
    refrescar();
}
// Turns press, move and release on a handle into a drag. The press only notes where it began, the
// first move far enough starts the drag, and the release queues the drop. What is not handled here
// goes on to the base class.
bool SeccionReglas::eventFilter(QObject* objeto, QEvent* evento) {
    auto* asa = qobject_cast<QWidget*>(objeto);
    if (asa == nullptr || asa->objectName() != QLatin1String("asa")) return QWidget::eventFilter(objeto, evento);
    // Gives null for the handle's other events, such as paint or enter, which are passed on.
    const auto* raton = dynamic_cast<QMouseEvent*>(evento);
    if (raton == nullptr) return QWidget::eventFilter(objeto, evento);
    const std::string clave = asa->property("clave").toString().toStdString();
    switch (evento->type()) {
        case QEvent::MouseButtonPress:
            if (raton->button() != Qt::LeftButton) break;
            // Measured on the screen, because the handle's own coordinates shift when its row
            // moves with the pointer.
            presionEnY_ = raton->globalPosition().y();
            asaPresionada_ = clave;
            asa->setCursor(Qt::ClosedHandCursor);
            return true;
        case QEvent::MouseMove: {
            if (!presionEnY_ || asaPresionada_ != clave) break;
            const double dy = raton->globalPosition().y() - *presionEnY_;
            // Less than 2 counts as a shaky click: pressed at 300, a move to 301 is swallowed and
            // 302 starts the drag with dy 2. Once it has started the threshold no longer applies,
            // so the row can come back to 0.
            if (!arrastre_ && std::abs(dy) < 2) return true;
            if (!arrastre_) empezarArrastre(clave);
            arrastrar(dy);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!presionEnY_) break;
            // The press is forgotten now, not in the queued drop, so a move arriving in between
            // cannot start or continue a drag.
            presionEnY_.reset();
            asaPresionada_.clear();
            asa->setCursor(Qt::OpenHandCursor);
            // The rows are rebuilt on the drop: finish after this event has left the handle.
            QMetaObject::invokeMethod(
                this, [this] { soltar(); }, Qt::QueuedConnection);
            return true;
        default: break;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace zunar
