/*
 * Builds the equalizer tab as a column, with a header row over a graph area, and a side rail to
 * its right unless the rail is folded. The pieces read the controller when they are built, and its
 * change signal reaches alCambiar, which rebuilds the header, hands new fields to the graphs or
 * just wakes them. Edits travel back through the functions in ops_ or through callbacks holding a
 * guarded pointer to the controller. construir must run first, because construirCabecera and
 * construirArea both insert into the layout of the column it creates.
 */
#include "Pantallas/Ecualizador/SeccionEcualizador.h"

#include "Dominio/Huella.h"
#include "Dominio/Perfil.h"
#include "Negocio/Atajos.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/MotorDeAudio.h"
#include "Pantallas/Comun/Menus/AnclaDePantalla.h"
#include "Pantallas/Comun/ServiciosDelPrograma.h"
#include "Pantallas/Ecualizador/SeccionEcualizador+Segmentos.h"
#include "Pantallas/Graficas/GraficaParametrica.h"
#include "Pantallas/Graficas/TarjetasDeFiltros.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqPanel.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/LineaCortada.h"
#include "SistemaDeDiseno/PinturaGuardada.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/Texto.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

constexpr double kLimiteDeFiltros = 8;

// Each font has one function so that measuring and painting agree: sizeHint and
// anchoDelCampoNecesario compute widths with the same fonts paintEvent draws with.
QFont fuenteDelCombo() { return Fichas::Tipo::texto(13, Fichas::Tipo::Peso::semi); }
QFont fuenteDeBuscar() { return Fichas::Tipo::texto(12); }
// "Ctrl+K" is three times the glyphs of the mac key: without tracking it fits beside "Buscar".
QFont fuenteDeLaTecla() { return Fichas::Tipo::cifras(10.5, Fichas::Tipo::Peso::medio); }

double anchoDe(const QString& texto, const QFont& fuente) { return QFontMetricsF(fuente).horizontalAdvance(texto); }

void caja(QPainter& p, const QWidget* w, const Color& fondo, double radio) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Fichas::filete2.en(w), 1));
    p.setBrush(fondo.en(w));
    p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radio, radio);
}

// The profile combo: the name cut at the end, the chevron, at most 300 wide.
class Combo : public QAbstractButton {
public:
    Combo(const QString& nombre, QWidget* padre) : QAbstractButton(padre) {
        setObjectName(QStringLiteral("combo"));
        setText(nombre);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFixedHeight(32);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // The fixed parts add up to 44: padding 12, gap 8, chevron 14, padding 10. The text width is
    // rounded up so the cast to int cannot shave off its last fraction: a name 100.4 wide gives
    // 101 + 44 = 145, and one 400 wide stops at 300.
    QSize sizeHint() const override {
        const double ancho = 12 + std::ceil(anchoDe(text(), fuenteDelCombo())) + 8 + 14 + 10;
        return {static_cast<int>(std::min(300.0, ancho)), 32};
    }
    // Only the fixed 44 is demanded, so a narrow window can squeeze the name away before the
    // chevron.
    QSize minimumSizeHint() const override { return {12 + 8 + 14 + 10, 32}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        caja(p, this, Fichas::control, 7);
        // These offsets must match the sum in sizeHint. At 300 wide the name gets 256, ending at
        // 268, and the chevron starts at 276, which leaves the gap of 8.
        const QRectF texto(12, 0, width() - 12 - 8 - 14 - 10, height());
        LineaDeTexto{text(), fuenteDelCombo(), Fichas::texto}.pintar(p, texto, Qt::AlignLeft | Qt::AlignVCenter, this);
        EqIcono::pintar(p, Icono::chev, QRectF(width() - 10 - 14, 9, 14, 14), 14, Fichas::texto3.en(this));
    }
};

// The preset search field: a button that looks like a search box.
class CampoDeBusqueda : public QAbstractButton {
public:
    explicit CampoDeBusqueda(QWidget* padre) : QAbstractButton(padre) {
        setObjectName(QStringLiteral("buscar"));
        setAccessibleName(tr("Buscar preset"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(SeccionEcualizador::kAnchoDelCampo, 32);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        caja(p, this, Fichas::inset, 7);
        EqIcono::pintar(p, Icono::search, QRectF(10, 9, 14, 14), 14, Fichas::texto3.en(this));
        // The left edge of 32 is padding 10, icon 14 and gap 8. This text and the key below are
        // placed from opposite edges without regard to each other, so only the width checked by
        // cabeElCampo keeps them apart.
        LineaDeTexto{tr("Buscar"), fuenteDeBuscar(), Fichas::texto3}.pintar(p, QRectF(32, 0, 60, 32),
                                                                            Qt::AlignLeft | Qt::AlignVCenter, this);
        LineaDeTexto{SeccionEcualizador::textoDeLaTecla(), fuenteDeLaTecla(), Fichas::texto3}.pintar(
            p, QRectF(0, 0, width() - 10, 32), Qt::AlignRight | Qt::AlignVCenter, this);
    }
};

// One segment of the view switch.
class Tecla : public QAbstractButton {
public:
    // The painted state is activa_, fixed here, and not the button's checked state. Choosing the
    // other view builds a new switch with new segments, so activa_ needs no setter.
    Tecla(int valor, Icono icono, const QString& texto, bool activa, std::function<void()> accion, QWidget* padre)
        : QAbstractButton(padre), icono_(icono), activa_(activa) {
        setObjectName(QStringLiteral("tecla-%1").arg(valor));
        setToolTip(texto);
        setAccessibleName(texto);
        setCheckable(true);
        setChecked(activa);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(34, 28);
        connect(this, &QAbstractButton::clicked, this, [accion = std::move(accion)] { accion(); });
        guardada_.esTodoLoQuePinta(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        std::size_t firma =
            segmentos::firmaDeColores(this, {Fichas::acentoLinea(), Fichas::control2, Fichas::acento(), Fichas::texto});
        // Doubling the icon's number leaves the low bit for the state, so no two pairs give the
        // same value: icon 5 gives 10 when idle and 11 when chosen. Whatever else the painting
        // comes to depend on must be mixed in here too, or an old picture would be shown.
        mezclarEnHuella(firma, static_cast<std::size_t>(icono_) * 2 + (activa_ ? 1 : 0));
        guardada_.pintar(*this, firma, [this](QPainter& p) {
            segmentos::pintarSegmento(p, this, activa_);
            EqIcono::pintar(p, icono_, QRectF(rect()), 16, (activa_ ? Fichas::acento() : Fichas::texto).en(this));
        });
    }

private:
    Icono icono_;
    bool activa_;
    PinturaGuardada guardada_;
};

// The tray holds the segments as child widgets laid out with a margin of 2, so it paints just the
// background and leaves each segment to draw itself on top.
class Conmutador : public QWidget {
public:
    explicit Conmutador(QWidget* padre) : QWidget(padre) {
        setObjectName(QStringLiteral("conmutadorDeVista"));
        guardada_.esTodoLoQuePinta(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        guardada_.pintar(*this, segmentos::firmaDeColores(this, {Fichas::filete, Fichas::inset}),
                         [this](QPainter& p) { segmentos::pintarBandeja(p, this); });
    }

private:
    PinturaGuardada guardada_;
};

}  // namespace

// The lambdas capture a guarded pointer by value, so a callback that outlives the controller does
// nothing or returns an empty list instead of touching freed memory.
SeccionEcualizador::Operaciones SeccionEcualizador::operacionesDelPrograma(ZunarFacade& facade) {
    QPointer<ZunarFacade> f(&facade);
    Operaciones o;
    o.mover = [f](int banda, double a) {
        if (f) f->mover(banda, a);
    };
    o.fijarGanancias = [f](std::vector<double> g) {
        if (f) f->fijarGanancias(std::move(g));
    };
    o.filtrosVisibles = [f] { return f ? f->filtrosVisibles() : std::vector<Filtro>{}; };
    o.referenciasDeGrupos = [f] {
        std::vector<GraficaDeBandas::Referencia> referencias;
        if (!f) return referencias;
        for (const auto& r : f->referenciasDeGrupos()) {
            // A curve that belongs to no group takes the plain text colour; the opacity is applied
            // in both cases.
            const Color base = r.tono.grupo ? Fichas::tonoDeGrupo(*r.tono.grupo) : Fichas::texto;
            referencias.push_back({r.ganancias, base.conOpacidad(r.tono.opacidad), QString::fromStdString(r.rotulo)});
        }
        return referencias;
    };
    o.actualizar = [f](const Filtro& nuevo) {
        if (f) f->actualizar(nuevo);
    };
    o.quitar = [f](const Uuid& id) {
        if (f) f->quitar(id);
    };
    o.abrirMenu = ServiciosDelPrograma::delPrograma(facade).abrirMenu;
    return o;
}

SeccionEcualizador::SeccionEcualizador(ZunarFacade& facade, int vista, double canaleta, QWidget* padre)
    : SeccionEcualizador(facade, vista, canaleta, operacionesDelPrograma(facade), padre) {}

// The caller may leave functions in operaciones empty, since the code here tests each one before
// calling it. The other constructor delegates to this one with the functions bound to the
// controller.
SeccionEcualizador::SeccionEcualizador(ZunarFacade& facade, int vista, double canaleta, Operaciones operaciones,
                                       QWidget* padre)
    : QWidget(padre), facade_(facade), vista_(vista), canaleta_(canaleta), ops_(std::move(operaciones)) {
    setObjectName(QStringLiteral("ecualizador"));
    // Created once, here: a QShortcut is not a widget, so construir, which discards child widgets,
    // leaves it in place. It uses the same key as the search field, so both routes open the menu
    // at the same anchor.
    buscar_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(buscar_, &QShortcut::activated, this,
            [this] { abrirMenu(Menu::Cual::buscarPreset, QStringLiteral("buscar")); });
    construir();
    // Connected after the first build, so alCambiar cannot run while columna_ is still missing.
    connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) { alCambiar(static_cast<int>(c)); });
}

SeccionEcualizador::~SeccionEcualizador() {
    // The footer and the group switch listen through child widgets, which outlive this part of the
    // object: nothing from the controller or the store may reach them from here on.
    QObject::disconnect(&facade_, nullptr, this, nullptr);
    // The search is recursive and also finds widgets that are hidden and waiting for deleteLater,
    // since they remain children until they are destroyed.
    for (QObject* hijo : findChildren<QObject*>()) {
        QObject::disconnect(&facade_, nullptr, hijo, nullptr);
        QObject::disconnect(&facade_.almacen(), nullptr, hijo, nullptr);
    }
}

bool SeccionEcualizador::rielPlegado() { return Preferencias::estandar().booleano(kRielPlegado).value_or(false); }

// The preference is written before the rebuild because construir asks rielPlegado() again, and no
// member keeps a copy. In the opposite order the tab would be rebuilt in its old shape.
void SeccionEcualizador::fijarRielPlegado(bool plegado) {
    if (plegado == rielPlegado()) return;
    Preferencias::estandar().fijarBooleano(kRielPlegado, plegado);
    construir();
}

// The header is rebuilt along with the area because its reason line depends on the view. The rail
// does not, so it stays as it is.
void SeccionEcualizador::fijarVista(int vista) {
    if (vista == vista_) return;
    vista_ = vista;
    construirCabecera();
    construirArea();
}

QString SeccionEcualizador::textoDeLaTecla() {
    return QString::fromStdString(Atajos::prefijo(Modificadores::control)) + QStringLiteral("K");
}

double SeccionEcualizador::anchoDelCampoNecesario() {
    // Padding 10, icon 14, spacing 8, "Buscar", at least 6 of room, the key text, padding 10.
    return 10 + 14 + 8 + anchoDe(tr("Buscar"), fuenteDeBuscar()) + 6 + anchoDe(textoDeLaTecla(), fuenteDeLaTecla()) +
           10;
}

// The fixed parts of the sum take 48, so the two texts together may use up to kAnchoDelCampo minus
// 48. A longer translation or key name makes this false.
bool SeccionEcualizador::cabeElCampo() { return anchoDelCampoNecesario() <= kAnchoDelCampo; }

void SeccionEcualizador::construir() {
    // A widget accepts a new layout only once the old one is gone. Deleting the layout does not
    // delete the widgets it arranged, so they are dealt with separately below.
    delete layout();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        w->hide();
        // Deletion has to be deferred. The click that unfolds the rail comes from a button inside
        // the header being discarded, and construirCabecera and construirArea still touch the old
        // cabecera_ and area_ before replacing them.
        w->deleteLater();
    }
    auto* fila = new QHBoxLayout(this);
    const int c = static_cast<int>(canaleta_);
    // There is no margin at the top because the header and the rail's content each bring their own
    // 14. The cast drops any fraction of the gutter, so 16.5 becomes 16.
    fila->setContentsMargins(c, 0, c, c);
    fila->setSpacing(12);
    columna_ = new QWidget(this);
    auto* v = new QVBoxLayout(columna_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    fila->addWidget(columna_, 1);
    if (!rielPlegado()) {
        auto* contenido = new QWidget;
        auto* pila = new QVBoxLayout(contenido);
        pila->setContentsMargins(0, 14, 0, 0);
        pila->setSpacing(0);
        pila->addWidget(riel(), 1);
        auto* panel = new EqPanel(false, 10, contenido, this);
        panel->setObjectName(QStringLiteral("riel"));
        panel->setFixedWidth(kAnchoDelRiel);
        riel_ = panel;
        fila->addWidget(panel);
    }
    construirCabecera();
    construirArea();
}

// Replaces the header alone and leaves the area in place. What the row contains, such as the badge
// or the save button, is settled at build time, so a change in any of it shows up only after
// another call.
void SeccionEcualizador::construirCabecera() {
    auto* v = static_cast<QVBoxLayout*>(columna_->layout());
    if (cabecera_ != nullptr) {
        v->removeWidget(cabecera_);
        cabecera_->hide();
        cabecera_->deleteLater();
    }
    auto* cabecera = new QWidget(columna_);
    cabecera->setObjectName(QStringLiteral("cabecera"));
    cabecera->setFixedHeight(14 + 32);
    auto* fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(0, 14, 0, 0);
    fila->setSpacing(8);
    // While there is a name for the groups it takes the place of the profile's visible name.
    const auto grupos = facade_.nombreDeLosGrupos();
    auto* combo = new Combo(QString::fromStdString(grupos.value_or(facade_.nombreVisible())), cabecera);
    connect(combo, &QAbstractButton::clicked, this, [this] { abrirMenu(Menu::Cual::perfil, QStringLiteral("combo")); });
    ancla(combo, QStringLiteral("combo"));
    fila->addWidget(combo, 0, Qt::AlignVCenter);
    auto* medio = new QHBoxLayout;
    medio->setSpacing(8);
    if (const auto insignia = facade_.insigniaVisible())
        medio->addWidget(new EqBadge(QString::fromStdString(insignia->texto), insignia->tono, cabecera), 0,
                         Qt::AlignVCenter);
    const QString razon = vista_ == 0 ? QString::fromStdString(facade_.razon()) : tr("encima de las 32 bandas");
    auto* lineaDeRazon = new LineaCortada(razon, Fichas::Tipo::texto(12.5), Fichas::texto2, cabecera);
    lineaDeRazon->setObjectName(QStringLiteral("razon"));
    medio->addWidget(lineaDeRazon, 1, Qt::AlignVCenter);
    // The middle part takes the spare width, which pushes the search field and the buttons to the
    // right edge; the reason line inside it stretches in turn.
    fila->addLayout(medio, 1);
    auto* campo = new CampoDeBusqueda(cabecera);
    connect(campo, &QAbstractButton::clicked, this,
            [this] { abrirMenu(Menu::Cual::buscarPreset, QStringLiteral("buscar")); });
    ancla(campo, QStringLiteral("buscar"));
    fila->addWidget(campo, 0, Qt::AlignVCenter);
    QPointer<ZunarFacade> f(&facade_);
    auto* comparar = new EqBoton(
        {tr("Comparar")},
        [f] {
            // The state is read at the moment of the click, not captured: a change of comparando
            // does not rebuild the header, so a captured value would be out of date on the second
            // click.
            if (f) f->fijarComparando(!f->comparando());
        },
        cabecera);
    comparar->setObjectName(QStringLiteral("comparar"));
    fila->addWidget(comparar, 0, Qt::AlignVCenter);
    if (rielPlegado()) {
        EqBoton::Campos b;
        b.icono = Icono::sliders;
        b.cuadrado = true;
        auto* mostrar = new EqBoton(
            b, [this] { fijarRielPlegado(false); }, cabecera);
        mostrar->setObjectName(QStringLiteral("mostrarRiel"));
        mostrar->setAccessibleName(tr("Mostrar el riel"));
        mostrar->setToolTip(tr("Mostrar el riel"));
        fila->addWidget(mostrar, 0, Qt::AlignVCenter);
    }
    if (facade_.editado()) {
        auto* guardar = new EqBoton(
            {tr("Guardar"), std::nullopt, EqBoton::Talla::m, EqBoton::Estilo::acento},
            [f] {
                if (f) f->fijarHoja(Hoja::Cual::de(Hoja::Cual::Tipo::guardarPreset));
            },
            cabecera);
        guardar->setObjectName(QStringLiteral("guardar"));
        fila->addWidget(guardar, 0, Qt::AlignVCenter);
    }
    cabecera_ = cabecera;
    // Inserted at index 0 because the area is usually already in the column when the header is
    // rebuilt; appending would put the header below the graph.
    v->insertWidget(0, cabecera);
}

// Mixes two kinds of field. The callbacks ask the controller each time they are called, while
// apagada, espectro, fuente and referencias are fixed here, so refrescarArea has to hand over a
// new set when those change.
GraficaDeBandas::Campos SeccionEcualizador::camposDeBandas() {
    QPointer<ZunarFacade> f(&facade_);
    Operaciones ops = ops_;
    GraficaDeBandas::Campos c;
    // The order decides what is drawn: comparing wins over a group being edited, and a group wins
    // over the global gains. Comparing in the middle of a group edit therefore shows the flat
    // curve. With the controller gone, 32 zeros keep the number of bands.
    c.ganancias = [f] {
        if (!f) return std::vector<double>(32, 0.0);
        if (f->comparando()) return Perfil::plano().ganancias();
        if (const auto g = f->grupoEnEdicion()) return f->curva(*g);
        return f->ganancias();
    };
    // Only the global curve on screen is ever written back into the global gains.
    c.fijarGanancias = [f, ops](std::vector<double> g) {
        if (f && !f->comparando() && !f->grupoEnEdicion() && ops.fijarGanancias) ops.fijarGanancias(std::move(g));
    };
    c.activa = [f] { return f ? f->bandaActiva() : 0; };
    c.fijarActiva = [f](int b) {
        if (f) f->fijarBandaActiva(b);
    };
    c.apagada = facade_.comparando();
    const bool andando = facade_.motorAndando();
    // A stopped engine leaves the stored peaks to draw. A running one gives the graph a pointer to
    // its analyser, to be read live; the pointer is borrowed, and the analyser belongs to the
    // engine.
    if (!andando) c.espectro = facade_.crestas();
    if (andando && facade_.sistema() != nullptr) c.fuente = &facade_.sistema()->motor().analizador();
    // The flat curve shown while comparing is not the user's: its drags go nowhere.
    c.alMover = [f, ops](int banda, double a) {
        // Unlike fijarGanancias above, a single-band move also goes through while a group is being
        // edited.
        if (f && !f->comparando() && ops.mover) ops.mover(banda, a);
    };
    // The group curves are left out while comparing, so the flat curve stands alone.
    if (!facade_.comparando() && ops_.referenciasDeGrupos) c.referencias = ops_.referenciasDeGrupos();
    c.compacta = false;
    c.pad = QPointF(22, 7);
    c.rango = 12;
    return c;
}

void SeccionEcualizador::construirArea() {
    auto* v = static_cast<QVBoxLayout*>(columna_->layout());
    if (area_ != nullptr) {
        v->removeWidget(area_);
        area_->hide();
        // Deferred because the view switch lives inside this area: the segment whose click led
        // here through fijarVista is still running its handler.
        area_->deleteLater();
    }
    // Cleared before anything new is built. Setting the active filter further down can signal a
    // change that leads back to refrescarArea, which must not find the outgoing widgets.
    grafica_ = nullptr;
    parametrica_ = nullptr;
    tarjetas_ = nullptr;
    pie_ = tira_ = canales_ = nullptr;
    auto* area = new QWidget(columna_);
    area->setObjectName(QStringLiteral("area"));
    auto* pila = new QVBoxLayout(area);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(12);
    QWidget* grafica = nullptr;
    if (vista_ == 0) {
        grafica_ = new GraficaDeBandas(camposDeBandas(), area);
        grafica = grafica_;
        pila->addWidget(grafica_, 1);
        conmutadorDeCanal(grafica_);
        pila->addWidget(pieDeFichas(area));
    } else {
        // The parametric view opens with a filter chosen: if none is active, the first visible one
        // becomes so. An existing choice is kept, and an empty list leaves none.
        if (!facade_.filtroActivo() && ops_.filtrosVisibles) {
            const auto visibles = ops_.filtrosVisibles();
            if (!visibles.empty()) facade_.fijarFiltroActivo(visibles.front().id);
        }
        parametrica_ = new GraficaParametrica({}, area);
        grafica = parametrica_;
        pila->addWidget(parametrica_, 1);
        tarjetas_ = new TarjetasDeFiltros({}, area);
        pila->addWidget(tarjetas_);
        // Both widgets start with empty fields and are filled here. The call must follow the
        // creation of both, because refrescarArea tests only parametrica_ and then uses tarjetas_
        // as well.
        refrescarArea();
    }
    auto* conmutador = conmutadorDeVista(grafica);
    // The switch floats over the graph as its child, outside any layout, so its position is set by
    // hand and it disappears with the graph.
    conmutador->move(12, 34);
    area_ = area;
    v->addWidget(area, 1);
}

// Gives the existing widgets new fields instead of recreating them, so a graph whose own drag
// causes the change signal is not destroyed in mid-gesture. Only the widgets of the view on screen
// are non-null.
void SeccionEcualizador::refrescarArea() {
    if (grafica_ != nullptr) grafica_->fijar(camposDeBandas());
    if (parametrica_ == nullptr) return;
    QPointer<ZunarFacade> f(&facade_);
    QPointer<SeccionEcualizador> yo(this);
    // Taken once, so the curve and the cards below it show the same list.
    const std::vector<Filtro> visibles = ops_.filtrosVisibles ? ops_.filtrosVisibles() : std::vector<Filtro>{};
    const GraficaDeBandas::Campos bandas = camposDeBandas();
    auto activo = [f] { return f ? f->filtroActivo() : std::nullopt; };
    auto fijarActivo = [f](std::optional<Uuid> id) {
        if (f) f->fijarFiltroActivo(id);
    };
    auto abrirFiltro = [yo](const Filtro& x) {
        if (yo) yo->abrir(x);
    };
    Operaciones ops = ops_;
    GraficaParametrica::Campos p;
    p.filtros = visibles;
    p.activo = activo;
    p.fijarActivo = fijarActivo;
    p.apagada = facade_.comparando();
    // Borrowed from the band fields, so both views follow one rule for choosing between stored
    // peaks and the live analyser.
    p.espectro = bandas.espectro;
    p.fuente = bandas.fuente;
    p.alCambiar = [ops](const Filtro& x) {
        if (ops.actualizar) ops.actualizar(x);
    };
    p.alEditar = abrirFiltro;
    p.pad = QPointF(22, 0);
    p.rango = 12;
    parametrica_->fijar(p);
    TarjetasDeFiltros::Campos t;
    t.filtros = visibles;
    t.activo = activo;
    t.fijarActivo = fijarActivo;
    // Counts all the controller's filters, not only the visible ones listed above. With 7 another
    // can be added; with 8 it cannot.
    t.puedeAgregar = static_cast<double>(facade_.filtros().size()) < kLimiteDeFiltros;
    t.alQuitar = [ops](const Filtro& x) {
        if (ops.quitar) ops.quitar(x.id);
    };
    t.alAbrir = abrirFiltro;
    t.alAgregar = [f] {
        if (f) f->fijarHoja(Hoja::Cual::de(Hoja::Cual::Tipo::nuevoFiltro));
    };
    t.hueco = 8;
    t.anchoMinimo = 140;
    tarjetas_->fijar(t);
}

QWidget* SeccionEcualizador::conmutadorDeVista(QWidget* padre) {
    auto* caja = new Conmutador(padre);
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(2, 2, 2, 2);
    fila->setSpacing(2);
    QPointer<SeccionEcualizador> yo(this);
    const struct {
        int valor;
        Icono icono;
        QString texto;
    } teclas[] = {{0, Icono::bars, tr("32 bandas")}, {1, Icono::curve, tr("Paramétrico")}};
    for (const auto& t : teclas) {
        // The lambda copies this number because it outlives the local table it comes from.
        const int valor = t.valor;
        fila->addWidget(new Tecla(
            valor, t.icono, t.texto, vista_ == valor,
            [yo, valor] {
                if (yo) yo->fijarVista(valor);
            },
            caja));
    }
    // No layout manages the tray, so it must size itself: two segments of 34, a gap of 2 and
    // margins of 2 make 74 wide, and 28 plus margins makes 32 high. Raising it puts it above the
    // siblings the graph already has.
    caja->adjustSize();
    caja->raise();
    return caja;
}

// A menu needs the screen rectangle of its control. If none is recorded under the key, the request
// goes to the controller instead of opening at an unknown place.
void SeccionEcualizador::abrirMenu(Menu::Cual cual, const QString& clave) {
    const auto it = anclas_.find(clave);
    if (it == anclas_.end()) {
        facade_.fijarMenu(cual);
        return;
    }
    if (ops_.abrirMenu) ops_.abrirMenu(cual, it->second, facade_, MenuFlotante::Lado::izquierda, false);
}

// The key ties a control to its menu and must be the one passed to abrirMenu. A rebuilt header
// registers its new control under the same key, and no anchor is made while Retratos is at work.
void SeccionEcualizador::ancla(QWidget* control, const QString& clave) {
    if (Retratos::enCurso()) return;
    QPointer<SeccionEcualizador> yo(this);
    new AnclaDePantalla(control, [yo, clave](const QRectF& r) {
        if (yo) yo->fijarAncla(clave, r);
    });
}

// A measured filter is not edited here: the request leads to the result, and the flag is raised
// only if it is not already up. Other filters open the editing sheet by their id.
void SeccionEcualizador::abrir(const Filtro& filtro) {
    if (filtro.medido) {
        if (!facade_.irAlResultado()) facade_.fijarIrAlResultado(true);
        return;
    }
    facade_.fijarHoja(Hoja::Cual::editarFiltro(filtro.id));
}

// The first group of fields affects both the header and the graphs, the second the graphs alone.
// The rest are ignored, so a field newly shown in the header or the area needs a case here or it
// will go stale.
void SeccionEcualizador::alCambiar(int campo) {
    using C = ZunarFacade::Campo;
    switch (static_cast<C>(campo)) {
        case C::perfil:
        case C::rango:
        case C::origen:
        case C::fuenteDeGrupo:
        case C::origenDeGrupo:
        case C::ganancias:
            construirCabecera();
            refrescarArea();
            break;
        case C::comparando:
        case C::grupoEnEdicion:
        case C::bandaActiva:
        case C::motorAndando:
        case C::filtros:
        case C::filtroActivo: refrescarArea(); break;
        case C::espectro:
            // Sound again after a silence: the live graph looks at the analyser again.
            if (grafica_ != nullptr) grafica_->despertar();
            // At most one of the two graphs exists at a time, so each is tested for null. Waking
            // is enough here; the fields are not rebuilt for a spectrum change.
            if (parametrica_ != nullptr) parametrica_->despertar();
            break;
        default: break;
    }
}

}  // namespace zunar
