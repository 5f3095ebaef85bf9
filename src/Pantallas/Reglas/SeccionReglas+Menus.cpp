// The rules tab's pick lists: the profile and base menus of its combos and the meeting apps menu.
#include "Pantallas/Reglas/SeccionReglas+Piezas.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Acciones.h"
#include "Pantallas/Comun/IconoDeApp.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/BarraVerticalDeDesplazamiento.h"
#include "SistemaDeDiseno/DesplazadorDeTira.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

// The content of one of the tab's pick lists: header, then rows (scrolling when `lista` is set).
class MenuDeReglas : public QWidget {
public:
    // Without `lista` the rows go straight into the panel; with it they scroll inside an area of
    // that height. The parameter is moved into `menu_` first, so the body has to read `menu_` and
    // not `menu`.
    MenuDeReglas(ModeloDeReglas::Menu menu, QSize tamano, std::optional<double> lista, DesplazadorDeTira& desplazador,
                 std::function<void(const ModeloDeReglas::FilaDeMenu&)> accion)
        : menu_(std::move(menu)), accion_(std::move(accion)), tamano_(tamano) {
        setFixedSize(tamano);
        setObjectName(QStringLiteral("menuDeReglas"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(6, 6, 6, 6);
        col->setSpacing(0);
        // The width of 0 makes the header take the free width. The painting holds its own copy of
        // the menu, and title and detail share one rectangle, aligned to opposite ends.
        auto* cabeza = new PiezaDeReglas(
            QSizeF(0, ModeloDeReglas::kCabeza), [m = menu_](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
                const auto cap =
                    EqCap::modelo(EqCap::Campos{QString::fromStdString(m.titulo), Fichas::texto3, 10, 0.16, true});
                cap.pintar(p, QRectF(8, 6, r.width() - 16, 14), Qt::AlignLeft | Qt::AlignVCenter, &w);
                reglasLinea(QString::fromStdString(m.detalle), 10.5, Peso::regular, Fichas::texto3)
                    .pintar(p, QRectF(8, 6, r.width() - 16, 14), Qt::AlignRight | Qt::AlignVCenter, &w);
            });
        cabeza->setAccessibleName(QString::fromStdString(menu_.titulo));
        col->addWidget(cabeza);
        auto* filas = new QWidget;
        auto* f = new QVBoxLayout(filas);
        f->setContentsMargins(0, 0, 0, 0);
        f->setSpacing(0);
        for (const auto& fila : menu_.filas) f->addWidget(filaDe(fila));
        if (lista) {
            auto* area = new QScrollArea;
            area->setObjectName(QStringLiteral("listaDelMenu"));
            area->setFrameShape(QFrame::NoFrame);
            // The rows have no width of their own, so the area has to stretch their container to
            // the viewport.
            area->setWidgetResizable(true);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The area and its content must let the background painted by paintEvent() show
            // through.
            area->setStyleSheet(
                QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
            area->setWidget(filas);
            // The native bar is off because the one built below stands beside the area, driven by
            // the same `desplazador` that is given this area.
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setFixedHeight(static_cast<int>(*lista));
            desplazador.fijarScroll(area);
            auto* conBarra = new QWidget;
            auto* h = new QHBoxLayout(conBarra);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(0);
            h->addWidget(area, 1);
            auto* barra = new BarraVerticalDeDesplazamiento(desplazador, 0);
            // The bar takes 8 of the width and the same truncated height as the area, so both end
            // level.
            barra->setFixedSize(8, static_cast<int>(*lista));
            h->addWidget(barra);
            col->addWidget(conBarra);
        } else {
            col->addWidget(filas);
        }
        // Takes up whatever height is left over, so the rows stay together at the top.
        col->addStretch(1);
    }

    // The panel takes this height: the estimate, or the room when the rows scroll.
    QSize sizeHint() const override { return tamano_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        reglasCaja(p, QRectF(rect()), 10, Fichas::ventanaSolida.en(this), Fichas::ventanaBorde.en(this));
    }

private:
    // Builds one row: a divider is a plain widget that takes no clicks, and every other type is a
    // painted piece that hands its own data to `accion_`.
    QWidget* filaDe(const ModeloDeReglas::FilaDeMenu& f) {
        using Tipo = ModeloDeReglas::FilaDeMenu::Tipo;
        if (f.tipo == Tipo::divisor) {
            auto* d = new QWidget;
            // Margins of 6 above and 6 below leave 1 for the line.
            d->setFixedHeight(13);
            auto* l = new QVBoxLayout(d);
            l->setContentsMargins(8, 6, 8, 6);
            l->addWidget(new EqFilete);
            return d;
        }
        // The row is captured by value because the painting runs long after this call. One lambda
        // draws three looks: an application, a mode with two lines, and otherwise a profile with
        // its curve.
        auto* w = new PiezaDeReglas(
            QSizeF(0, ModeloDeReglas::alto(f)), [f](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
                if (f.tipo == Tipo::app) {
                    // An application that counts, or could: icon, name, a tick when it counts; no outline.
                    if (f.activa || w.encima())
                        reglasCaja(p, r, 7, (f.activa ? Fichas::inset : Fichas::control).en(&w), std::nullopt);
                    IconoDeApp::pintar(p, IconoDeApp::elegir(f.perfilId, 0), QRectF(8, r.center().y() - 10, 20, 20), 5,
                                       AspectoDeVentana::de(&w));
                    // Keeps 18 for the tick and 8 at the edge, whether or not the row is active,
                    // so titles are cut at the same place. In a row 300 wide `fin` is 274: the
                    // title runs from 38 to 274 and the tick from 276 to 290.
                    const double fin = r.width() - 8 - 18;
                    reglasLinea(QString::fromStdString(f.titulo), 12.5, f.activa ? Peso::semi : Peso::regular,
                                f.activa ? Fichas::acento() : Fichas::texto)
                        .pintar(p, QRectF(38, 0, fin - 38, r.height()), Qt::AlignLeft | Qt::AlignVCenter, &w);
                    if (f.activa)
                        EqIcono::pintar(p, Icono::check, QRectF(fin + 2, r.center().y() - 7, 14, 14), 14,
                                        Fichas::acento().en(&w));
                    return;
                }
                // The active look wins over hover, so pointing at the chosen row does not change
                // it.
                if (f.activa)
                    reglasCaja(p, r, 7, Fichas::inset.en(&w), Fichas::acentoLinea().en(&w));
                else if (w.encima())
                    reglasCaja(p, r, 7, Fichas::control.en(&w), std::nullopt);
                // Being active also wins over `apagada`: the chosen row keeps the accent even when
                // its profile is dimmed.
                const Color tono = f.activa ? Fichas::acento() : (f.apagada ? Fichas::texto2 : Fichas::texto);
                const QString titulo = QString::fromStdString(f.titulo);
                double derecha = r.width() - 8 - 18;
                if (f.activa)
                    EqIcono::pintar(p, Icono::check, QRectF(derecha + 2, r.center().y() - 7, 14, 14), 14,
                                    Fichas::acento().en(&w));
                // A mode row stacks its title (3 to 20) over its detail (20 to 34) and returns
                // before the curve, which it does not have.
                if (f.tipo == Tipo::modo) {
                    reglasLinea(titulo, 12.5, f.activa ? Peso::semi : Peso::regular,
                                f.activa ? Fichas::acento() : Fichas::texto)
                        .pintar(p, QRectF(8, 3, derecha - 18, 17), Qt::AlignLeft | Qt::AlignVCenter, &w);
                    reglasLinea(QString::fromStdString(f.detalle), 10.5, Peso::regular, Fichas::texto3)
                        .pintar(p, QRectF(8, 20, derecha - 18, 14), Qt::AlignLeft | Qt::AlignVCenter, &w);
                    return;
                }
                // Moves the right edge past the curve (48) and a gap of 10. In a row 300 wide it
                // goes from 274 to 216, so the curve covers 216 to 264 and the title ends at 206.
                derecha -= 10 + 48;
                EqCurva::Campos campos;
                campos.ganancias = f.ganancias;
                campos.rango = 10;
                campos.pad = QPointF(2, 3);
                campos.apagada = f.apagada;
                campos.grosor = 1.6;
                EqCurva::pintar(p, QRectF(derecha, r.center().y() - 9, 48, 18), campos, AspectoDeVentana::de(&w));
                if (f.medido) {
                    const auto badge = EqBadge::modelo(QStringLiteral("MEDIDO"), EqBadge::Tono::acento);
                    (void)badge;
                    LineaDeTexto{QStringLiteral("MEDIDO"), Fichas::Tipo::texto(9, Peso::semi), Fichas::acento()}.pintar(
                        p, QRectF(derecha - 60, 0, 50, r.height()), Qt::AlignRight | Qt::AlignVCenter, &w);
                }
                reglasLinea(titulo, 12.5, f.activa ? Peso::semi : Peso::regular, tono)
                    .pintar(p, QRectF(8, 0, derecha - 18, r.height()), Qt::AlignLeft | Qt::AlignVCenter, &w);
            });
        w->setObjectName(QStringLiteral("filaDeMenu"));
        w->setAccessibleName(QString::fromStdString(f.titulo));
        // Just the mode rows paint the detail; for the others the tooltip is where it can be read.
        w->setToolTip(QString::fromStdString(f.detalle));
        w->setCursor(Qt::PointingHandCursor);
        w->alPulsar = [this, f] { accion_(f); };
        return w;
    }

    ModeloDeReglas::Menu menu_;
    std::function<void(const ModeloDeReglas::FilaDeMenu&)> accion_;
    QSize tamano_;
};

}  // namespace

// Opens a pick list at the rectangle stored in `anclas_` under `clave`. With `marcaDesplegable` it
// also records that combo as the open one, which pulsarCombo() reads to tell a second press from a
// first.
void SeccionReglas::mostrarMenu(const std::string& clave, const ModeloDeReglas::Menu& menu, bool marcaDesplegable,
                                std::function<void(const ModeloDeReglas::FilaDeMenu&)> accion) {
    auto it = anclas_.find(QString::fromStdString(clave));
    // With no rectangle for the key there is nowhere to hang the menu, so nothing is opened and a
    // menu already showing stays.
    if (it == anclas_.end()) return;
    const QRectF ancla = it->second;
    const auto c =
        ModeloDeReglas::colocar(ancla, MenuFlotante::pantallaDe(ancla), menu.estimado, MenuFlotante::Lado::derecha);
    if (marcaDesplegable) desplegable_ = clave;
    // The callback is kept by the shared menu, which does not belong to this section, so it must
    // be able to notice that the section is gone.
    QPointer<SeccionReglas> yo(this);
    MenuFlotante::compartido().cerrar();
    // Closing the previous menu can run the callback that menu was given, which resets
    // `desplegable_`; the mark has to be set again after it or the new combo would not count as
    // open.
    if (marcaDesplegable) desplegable_ = clave;
    auto* contenido =
        new MenuDeReglas(menu, c.panel.size().toSize(), c.altoDeLaLista, *desplazadorDelMenu_, std::move(accion));
    MenuFlotante::compartido().mostrar(
        ancla, c.panel.width(), c.panel.height(), c.debajo, MenuFlotante::Lado::derecha,
        [yo, marcaDesplegable] {
            // A menu opened without the mark has none to take back, and must not clear one set by
            // another.
            if (!yo || !marcaDesplegable) return;
            yo->desplegable_.reset();
            yo->firma_.clear();
            // Queued, so the refresh runs after the closing call has returned and not inside it.
            // When the closing was started by mostrarMenu() for another combo, the new mark is
            // already in place by then.
            QMetaObject::invokeMethod(
                yo,
                [yo] {
                    if (yo) yo->refrescar();
                },
                Qt::QueuedConnection);
        },
        contenido);
    firma_.clear();
    refrescar();
}

// Pressing the combo whose menu is open closes it; any other key opens its own menu. With nothing
// open `desplegable_` is empty and equals no key.
void SeccionReglas::pulsarCombo(const std::string& clave) {
    if (desplegable_ == clave) {
        // The mark is not reset here: the callback given in mostrarMenu() does that.
        MenuFlotante::compartido().cerrar();
        return;
    }
    // Tests that the key starts with the prefix: "base:abc" opens the base menu for row "abc",
    // while a key without it goes whole to the profile menu.
    if (clave.rfind("base:", 0) == 0)
        abrirMenuDeBase(clave.substr(5));
    else
        abrirMenuDePerfil(clave);
}

// The rows are computed afresh, so an id that no longer matches one opens nothing.
void SeccionReglas::abrirMenuDeBase(const std::string& idDeFila) {
    const auto bases = ModeloDeReglas::bases(facade_.almacen(), facade_.salida());
    auto it = std::find_if(bases.begin(), bases.end(), [&](const auto& b) { return b.id == idDeFila; });
    if (it == bases.end()) return;
    const auto menu = ModeloDeReglas::menuDeBase(facade_.almacen(), *it);
    // The key gets its prefix back, to match the one pulsarCombo() compares. The lambda keeps the
    // id and not the iterator, since `bases` ends with this call and poner() looks the row up
    // again.
    mostrarMenu("base:" + idDeFila, menu, true, [this, idDeFila](const ModeloDeReglas::FilaDeMenu& f) {
        // A row without a mode counts as a preset. An empty profile id becomes no value, which
        // poner() reads as keeping the profile already stored.
        poner(f.modo.value_or(Almacen::BaseDeSalida::Modo::preset),
              f.perfilId.empty() ? std::nullopt : std::optional<std::string>(f.perfilId), idDeFila);
    });
}

// Saves the base of one output, closes the menu and, if that output is the one being heard through
// and no rule decides, applies the resulting profile at once.
void SeccionReglas::poner(Almacen::BaseDeSalida::Modo modo, const std::optional<std::string>& perfilId,
                          const std::string& idDeFila) {
    const auto bases = ModeloDeReglas::bases(facade_.almacen(), facade_.salida());
    auto it = std::find_if(bases.begin(), bases.end(), [&](const auto& b) { return b.id == idDeFila; });
    if (it == bases.end()) return;
    const auto& fila = *it;
    // Starts from the saved base so that the fields not touched here survive. Choosing a mode that
    // brings no profile leaves the earlier `perfilId` in place.
    Almacen::BaseDeSalida nueva = fila.base;
    nueva.modo = modo;
    if (perfilId) nueva.perfilId = perfilId;
    acciones_.guardarBase(fila.uid, fila.nombre, nueva);
    MenuFlotante::compartido().cerrar();
    // `fila` belongs to the local list, so it is still valid after the save. While a rule decides,
    // the profile is not the base's to change, and the new base is just stored.
    if (!fila.enUso || decision()) return;
    // The controller's base profile for the output in use: this row's, read back from the store
    // (by its UID, also before the coordinator can tell the controller that UID).
    const auto base = facade_.almacen().perfilDeBase(fila.uid, fila.nombre);
    // Applies nothing when there is no base profile or when it is already the current one.
    if (base && base->id() != facade_.perfil().id())
        acciones_.ponerPerfilAutomatico(
            *base, QObject::tr("salen por %1").arg(QString::fromStdString(fila.nombre)).toStdString());
}

void SeccionReglas::abrirMenuDePerfil(const std::string& clave) {
    const auto menu = ModeloDeReglas::menuDePerfil(facade_.almacen(), clave);
    mostrarMenu(clave, menu, true, [this, clave](const ModeloDeReglas::FilaDeMenu& f) { elegir(f.perfilId, clave); });
}

// The key chooses where the profile is stored: the night schedule, the call profile or, for any
// other key, the group with that id. The menu closes in each case.
void SeccionReglas::elegir(const std::string& perfilId, const std::string& clave) {
    if (clave == "noche") {
        auto h = facade_.almacen().horarioNoche();
        // Choosing the built-in night profile is stored as no choice; any other is stored by id.
        // The rest of the schedule is read first and written back unchanged.
        h.perfilId = perfilId == Perfil::noche().id() ? std::nullopt : std::optional<std::string>(perfilId);
        acciones_.fijarHorarioNoche(h);
    } else if (clave == "llamada") {
        // The same convention for calls: the built-in voice profile is stored as no value.
        acciones_.fijarPerfilDeLlamadaId(perfilId == Perfil::voz().id() ? std::nullopt
                                                                        : std::optional<std::string>(perfilId));
    } else {
        acciones_.ponerPerfilAlGrupo(perfilId, clave);
    }
    MenuFlotante::compartido().cerrar();
    // Comes after the change is stored, so the rules are looked at again with the new choice;
    // without a coordinator there is nothing to ask.
    if (vivo().hayCoordinador) acciones_.revisarReglas();
}

}  // namespace zunar
