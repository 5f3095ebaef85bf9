// The rules tab's rail: the trace of who decides now, and the what-if case with its verdict.
#include "Pantallas/Reglas/SeccionReglas+Piezas.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/IconoDeApp.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

// The lines the case's verdict always has room for.
constexpr int kLineasDelVeredicto = 3;

}  // namespace

// Gathers what the controller is doing now: output, icon, base profile and current profile. It is
// read again on each call, so nothing here has to be kept up to date.
ModeloDeReglas::Controlador SeccionReglas::controlador() const {
    ModeloDeReglas::Controlador c{facade_.salida(), Icono::spk, facade_.perfilBase(), facade_.perfil()};
    const auto salidas = facade_.listaDeSalidas();
    // Outputs are matched by name. If the current one is not in the list, the speaker icon set
    // above stays.
    auto it = std::find_if(salidas.begin(), salidas.end(), [&](const auto& x) { return x.nombre == c.salida; });
    if (it != salidas.end()) c.icono = it->icono;
    return c;
}

std::vector<ModeloDeReglas::Traza> SeccionReglas::trazas() const {
    return ModeloDeReglas::trazas(facade_.almacen(), vivo(), controlador());
}

std::vector<ModeloDeReglas::Condicion> SeccionReglas::condiciones() const {
    Almacen& almacen = facade_.almacen();
    const auto bases = ModeloDeReglas::bases(almacen, facade_.salida());
    return ModeloDeReglas::condiciones(almacen, vivo(), ModeloDeReglas::audifonoDelCaso(almacen, bases),
                                       ModeloDeReglas::appsDeLlamada());
}

bool SeccionReglas::encendida(const ModeloDeReglas::Condicion& condicion) const {
    return ModeloDeReglas::encendida(condicion, caso_, facade_.almacen(), vivo(), facade_.salida());
}

// Uses the same case, live state and store as encendida(), so the verdict answers the switches as
// they are shown.
ModeloDeReglas::Veredicto SeccionReglas::veredicto() const {
    Almacen& almacen = facade_.almacen();
    const auto bases = ModeloDeReglas::bases(almacen, facade_.salida());
    return ModeloDeReglas::veredicto(almacen, condiciones(), caso_, vivo(), controlador(), bases);
}

// Changes `caso_` alone: the store and the live rules are not touched. The new state reaches the
// screen because construirRiel() puts each condition's state into its signature.
void SeccionReglas::fijarEnElCaso(const std::string& id, bool encendida) {
    caso_[id] = encendida;
    // The switch that called is rebuilt: after this event.
    QPointer<SeccionReglas> yo(this);
    QMetaObject::invokeMethod(
        this,
        [yo] {
            if (yo) yo->refrescar();
        },
        Qt::QueuedConnection);
}

// Rebuilds the whole rail body, but just when something in it has changed. Trace, conditions and
// verdict are joined into one text and compared with that of the last build.
void SeccionReglas::construirRiel() {
    if (!hayRiel()) return;
    const auto filas = trazas();
    const auto conds = condiciones();
    const auto v = veredicto();
    // Whatever the rail shows has to be reflected in this text: a change that leaves it equal does
    // not redraw anything. A winning trace adds "*" and a condition adds "1" or "0", so a switch
    // alone is enough to rebuild.
    QString firma;
    for (const auto& t : filas)
        firma += QString::fromStdString(t.id + '|' + t.titulo + '|' + t.detalle + '|' + t.etiqueta +
                                        (t.gano ? "*" : "") + '\n');
    for (const auto& c : conds) firma += QString::fromStdString(c.id + '|' + c.titulo) + (encendida(c) ? "1" : "0");
    firma += QString::fromStdString(v.perfil.id() + '|' + v.texto);
    // The body is checked too, because an equal signature is of no use when there is no body to
    // keep.
    if (firma == firmaDelRiel_ && cuerpoDelRiel_) return;
    firmaDelRiel_ = firma;
    // The old body is deleted later, from the event loop, since a widget inside it may still be
    // handling an event. Until then it is still in the layout, and hiding it stops it from taking
    // room beside the new one.
    if (cuerpoDelRiel_) cuerpoDelRiel_->deleteLater();
    if (cuerpoDelRiel_) cuerpoDelRiel_->hide();

    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("cuerpoDelRiel"));
    auto* col = new QVBoxLayout(cuerpo);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bloque = new QWidget;
    auto* b = new QVBoxLayout(bloque);
    b->setContentsMargins(12, 12, 12, 12);
    b->setSpacing(6);
    b->addWidget(seccion(QObject::tr("Ahora"), QObject::tr("de abajo hacia arriba"), nullptr));
    auto* lista = new QWidget;
    auto* l = new QVBoxLayout(lista);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        if (i > 0) l->addWidget(new EqFilete);
        l->addWidget(traza(filas[i]));
    }
    b->addWidget(lista);
    col->addWidget(bloque);
    // The stretch pushes the what-if case to the bottom and leaves the trace at the top.
    col->addStretch(1);
    col->addWidget(new EqFilete);
    col->addWidget(simulador());
    contenidoDelRiel_->layout()->addWidget(cuerpo);
    cuerpoDelRiel_ = cuerpo;
}

// One step of the trace, 40 high: icon, the two lines and a label. The step that won is marked by
// its LED, its label's colour and, when it has one, its lit tile; its title is not accented.
QWidget* SeccionReglas::traza(const ModeloDeReglas::Traza& t) {
    auto* c = new QWidget;
    c->setObjectName(QString::fromStdString("traza:" + t.id));
    c->setProperty("gano", t.gano);
    c->setFixedHeight(40);
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(10);
    // With none of the three flags the step belongs to an application, whose icon is chosen from
    // its package, or an empty string if it has none, and its process id.
    if (!t.salida && !t.microfono && !t.luna) {
        const auto eleccion = IconoDeApp::elegir(t.paquete.value_or(""), t.pid);
        fila->addWidget(
            new PiezaDeReglas(QSizeF(24, 24), [eleccion](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
                IconoDeApp::pintar(p, eleccion, r, 6, AspectoDeVentana::de(&w));
            }));
    } else {
        // The moon goes before the microphone, and the output's own icon is what remains;
        // controlador() is asked just in that last case.
        const Icono icono = t.luna ? Icono::moon : (t.microfono ? Icono::mic : controlador().icono);
        // Copied out of `t` so that the painting does not hold a reference to a step that is gone
        // by then.
        const bool gano = t.gano;
        auto* tesela =
            new PiezaDeReglas(QSizeF(24, 24), [icono, gano](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
                reglasCaja(p, r, 6, (gano ? Fichas::acentoTenue() : Fichas::control).en(&w),
                           (gano ? Fichas::acentoLinea() : Fichas::filete2).en(&w));
                EqIcono::pintar(p, icono, r, 14, (gano ? Fichas::acento() : Fichas::texto2).en(&w));
            });
        tesela->setObjectName(QStringLiteral("icono"));
        tesela->setProperty("icono", static_cast<int>(icono));
        fila->addWidget(tesela);
    }
    // The stretch factor gives the two lines the free width, which leaves the label at the right
    // edge.
    fila->addWidget(reglasCondicion(t.titulo, t.detalle, false), 1);
    auto* etiqueta = new QWidget;
    auto* e = new QHBoxLayout(etiqueta);
    e->setContentsMargins(0, 0, 0, 0);
    e->setSpacing(6);
    if (t.gano) e->addWidget(new EqLed(EqLed::Tono::acento));
    QFont f = conInterletra(Fichas::Tipo::texto(10, Peso::semi), 0.8);
    const QString texto = QString::fromStdString(t.etiqueta).toUpper();
    auto* l = reglasTexto(LineaDeTexto{texto, f, t.gano ? Fichas::acento() : Fichas::texto3});
    l->setObjectName(QStringLiteral("etiqueta"));
    l->setAccessibleName(texto);
    e->addWidget(l);
    fila->addWidget(etiqueta);
    return c;
}

// Builds the switches and the verdict from the current state, with nothing kept from the previous
// build. construirRiel() is what throws the old one away.
QWidget* SeccionReglas::simulador() {
    auto* c = new QWidget;
    c->setObjectName(QStringLiteral("simulador"));
    auto* col = new QVBoxLayout(c);
    col->setContentsMargins(12, 12, 12, 12);
    col->setSpacing(6);
    col->addWidget(seccion(QObject::tr("Prueba un caso"), QObject::tr("sin cambiar nada"), nullptr));
    const auto conds = condiciones();
    auto* lista = new QWidget;
    auto* l = new QVBoxLayout(lista);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (std::size_t i = 0; i < conds.size(); ++i) {
        if (i > 0) l->addWidget(new EqFilete);
        const auto& cond = conds[i];
        auto* fila = new QWidget;
        fila->setObjectName(QString::fromStdString("condicion:" + cond.id));
        fila->setFixedHeight(40);
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        auto* titulo =
            reglasTexto(reglasLinea(QString::fromStdString(cond.titulo), 12.5, Peso::semi, Fichas::texto), true);
        titulo->setAccessibleName(QString::fromStdString(cond.titulo));
        h->addWidget(titulo, 1);
        // Fixed when the row is built: the toggle reads this value until the refresh queued by
        // fijarEnElCaso() replaces the whole row.
        const bool prendida = encendida(cond);
        // The id is copied because `conds` ends with this function and the toggle outlives it.
        auto* t = new EqToggle(
            Atadura<bool>{[prendida] { return prendida; }, [this, id = cond.id](bool x) { fijarEnElCaso(id, x); }},
            QString::fromStdString(cond.titulo), true);
        h->addWidget(t);
        l->addWidget(fila);
    }
    col->addWidget(lista);
    const auto v = veredicto();
    auto* caja = new PiezaDeReglas(QSizeF(0, 0), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasCaja(p, r, 8, Fichas::inset.en(&w), std::nullopt);
    });
    caja->setObjectName(QStringLiteral("veredicto"));
    // A size of 0 made the constructor fix the height at 0. Lifting both limits and the size
    // policy lets the layout inside decide the height; without this the card would be flat.
    caja->setMinimumHeight(0);
    caja->setMaximumHeight(QWIDGETSIZE_MAX);
    caja->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(12, 12, 12, 12);
    h->setSpacing(12);
    h->addWidget(reglasFlecha());
    auto* textos = new QWidget;
    auto* t = new QVBoxLayout(textos);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(2);
    auto* nombre =
        reglasTexto(reglasLinea(QString::fromStdString(v.perfil.nombre()), 15, Peso::semi, Fichas::acento()), true, 20);
    nombre->setObjectName(QStringLiteral("perfilDelCaso"));
    nombre->setAccessibleName(QString::fromStdString(v.perfil.nombre()));
    t->addWidget(nombre);
    auto* texto = new QLabel(QString::fromStdString(v.texto));
    texto->setObjectName(QStringLiteral("textoDelVeredicto"));
    texto->setWordWrap(true);
    texto->setFont(Fichas::Tipo::texto(11));
    // The colour is written with its alpha, so a translucent text colour is not turned opaque by
    // the style sheet.
    texto->setStyleSheet(QStringLiteral("color: %1").arg(Fichas::texto2.en(this).name(QColor::HexArgb)));
    // Its full height at the width the fixed rail leaves it: a wrapped label's own height-for-width
    // does not reach through these nested boxes.
    const int anchoDelTexto =
        static_cast<int>(ModeloDeReglas::kAnchoDelRiel) - 2 * 12 - 2 * 12 - 12 - 56 - 12 -
        static_cast<int>(
            std::ceil(reglasLinea(QStringLiteral("→"), 13, Peso::regular, Fichas::texto3).tamano().width()));
    // At least three lines whatever the case reads: a shorter verdict does not shrink the card and
    // move the rows above it under the pointer.
    const QFontMetrics medidas(texto->font());
    // The text width is the rail's less 128 and the arrow: four margins of 12, two gaps of 12 and
    // the curve's 56. Changing any of those in this function means changing the sum. It is kept at
    // 1 or more, and the 1000 is just room to measure the wrapped lines in.
    texto->setMinimumHeight(std::max(
        medidas.boundingRect(QRect(0, 0, std::max(1, anchoDelTexto), 1000), Qt::TextWordWrap, texto->text()).height(),
        kLineasDelVeredicto * medidas.lineSpacing()));
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    t->addWidget(texto);
    h->addWidget(textos, 1);
    const std::vector<double> ganancias = ModeloDeReglas::gananciasDePerfil(facade_.almacen(), v.perfil.id());
    // Drawn with the same range, padding and stroke as the curves in the profile menu, so one
    // profile has a comparable shape in both. The width of 56 is also part of the text width
    // worked out above.
    h->addWidget(new PiezaDeReglas(QSizeF(56, 20), [ganancias](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        EqCurva::Campos campos;
        campos.ganancias = ganancias;
        campos.rango = 10;
        campos.pad = QPointF(2, 3);
        campos.grosor = 1.6;
        EqCurva::pintar(p, r, campos, AspectoDeVentana::de(&w));
    }));
    col->addSpacing(10);
    col->addWidget(caja);
    return c;
}

}  // namespace zunar
