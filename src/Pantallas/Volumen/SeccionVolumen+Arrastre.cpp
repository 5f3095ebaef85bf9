// Dragging an application's strip onto another output's box, the mixer scrolled near its edges
// during the drag, the ghost under the pointer, and the scroll wheel over a fader.
#include "Pantallas/Volumen/SeccionVolumen.h"

#include "Pantallas/Comun/IconoDeApp.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/BarraDeDesplazamiento.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

// How many sections have their wheel filter installed now; raised and lowered along with each
// section's own flag.
int vigiasDeRuedaInstalados = 0;

// The ghost that follows the pointer: the channel's icon and name, and where it would go.
class FantasmaDeArrastre : public QWidget {
public:
    // Mouse events pass through the ghost to whatever lies beneath it. It stays hidden until
    // colocar gives it a channel and a place.
    explicit FantasmaDeArrastre(SeccionVolumen& seccion, QWidget* padre) : QWidget(padre), seccion_(seccion) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("fantasma"));
        hide();
    }
    // `punto` is in viewport coordinates and `origen` is the viewport's corner in the parent, so
    // their sum is a place in the parent. The ghost starts 14 right of the pointer and is centred
    // on it in height, 19 of 38. A name 60 wide takes 112 in all; a destination 40 wide adds 68
    // and makes 180.
    void colocar(const SeccionVolumen::Canal& canal, QPointF punto, QPointF origen) {
        canal_ = canal;
        // Kept for paintEvent, so that what is drawn matches the width measured here.
        destino_ = seccion_.destinoDelFantasma();
        const QFontMetricsF m(Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi));
        double ancho = 10 + 24 + 8 + m.horizontalAdvance(QString::fromStdString(canal_.nombre)) + 10;
        if (destino_) ancho += 8 + 12 + 8 + m.horizontalAdvance(*destino_);
        setGeometry(QRectF(origen.x() + punto.x() + 14, origen.y() + punto.y() - 19, std::ceil(ancho), 38).toRect());
        show();
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
        QColor fondo = Fichas::panel.en(this);
        // Made opaque so that the strips beneath do not show through the ghost.
        fondo.setAlphaF(1.0);
        p.fillPath(forma, fondo);
        p.setPen(QPen((seccion_.metaAhora() ? Fichas::acentoLinea() : Fichas::filete2).en(this), 1));
        p.drawPath(forma);
        double x = 10;
        const QRectF icono(x, 7, 24, 24);
        if (canal_.sistema)
            EqIcono::pintar(p, Icono::vol, icono.adjusted(5, 5, -5, -5), 14, Fichas::texto2.en(this));
        else
            IconoDeApp::pintar(p, IconoDeApp::elegir(canal_.paquete, canal_.pid), icono, 6, Aspecto::oscuro);
        x += 24 + 8;
        const QFont letra = Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi);
        const QString nombre = QString::fromStdString(canal_.nombre);
        const double anchoDelNombre = QFontMetricsF(letra).horizontalAdvance(nombre);
        // The spare pixel keeps rounding from cutting a name that was measured to fit.
        LineaDeTexto{nombre, letra, Fichas::texto}.pintar(p, QRectF(x, 0, anchoDelNombre + 1, 38), Qt::AlignLeft | Qt::AlignVCenter, this);
        if (!destino_) return;
        x += anchoDelNombre + 8;
        EqIcono::pintar(p, Icono::chevr, QRectF(x, 13, 12, 12), 12, Fichas::acento().en(this));
        x += 12 + 8;
        LineaDeTexto{*destino_, letra, Fichas::acento()}.pintar(p, QRectF(x, 0, width() - x, 38),
                                                                Qt::AlignLeft | Qt::AlignVCenter, this);
    }

private:
    SeccionVolumen& seccion_;
    SeccionVolumen::Canal canal_;
    std::optional<QString> destino_;
};

// One edge zone: a fade from the panel and a round chevron, lit while it scrolls.
class OrillaDeArrastre : public QWidget {
public:
    OrillaDeArrastre(SeccionVolumen& seccion, int lado, QWidget* padre) : QWidget(padre), seccion_(seccion), lado_(lado) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(lado < 0 ? QStringLiteral("orillaIzquierda") : QStringLiteral("orillaDerecha"));
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // orillaActiva gives −1, 0 or 1 and `lado_` is −1 or 1, so they compare directly, and 0
        // lights neither edge.
        const bool activa = seccion_.orillaActiva() == lado_;
        QColor lleno = Fichas::panel.en(this);
        lleno.setAlphaF(0.95);
        // The same colour at alpha 0, so the fade changes its opacity and not its hue.
        QColor vacio = lleno;
        vacio.setAlphaF(0);
        // Runs from the outer edge inwards: from 0 to the width on the left, from the width to 0
        // on the right. The denser stop thus falls on the outer edge on both sides.
        QLinearGradient degradado(lado_ < 0 ? 0 : width(), 0, lado_ < 0 ? width() : 0, 0);
        degradado.setColorAt(0, lleno);
        degradado.setColorAt(1, vacio);
        p.fillRect(rect(), degradado);
        const QRectF boton(width() / 2.0 - 16, height() / 2.0 - 16, 32, 32);
        QPainterPath circulo;
        circulo.addEllipse(boton.adjusted(0.5, 0.5, -0.5, -0.5));
        p.fillPath(circulo, (activa ? Fichas::acentoTenue() : Fichas::control).en(this));
        p.setPen(QPen((activa ? Fichas::acentoLinea() : Fichas::filete2).en(this), 1));
        p.drawPath(circulo);
        p.save();
        p.translate(boton.center());
        // One icon serves both edges; the origin was moved to the button's centre so that the half
        // turn leaves it in place.
        if (lado_ < 0) p.rotate(180);
        EqIcono::pintar(p, Icono::chevr, QRectF(-8, -8, 16, 16), 16, (activa ? Fichas::acento() : Fichas::texto2).en(this));
        p.restore();
    }

private:
    SeccionVolumen& seccion_;
    int lado_;
};

// Null when the widget is gone or is not a scroll area, so callers test the result before using
// it.
QScrollArea* areaDe(const QPointer<QWidget>& w) { return qobject_cast<QScrollArea*>(w.data()); }

}  // namespace

// Returned by reference, so that the source of the button state can be replaced; by default Qt is
// asked.
std::function<Qt::MouseButtons()>& SeccionVolumen::botonesPulsados() {
    static std::function<Qt::MouseButtons()> f = [] { return QGuiApplication::mouseButtons(); };
    return f;
}

// Viewport coordinates do not move with the scrolling: x = 10 is 10 from the visible left edge
// however far the mixer has gone. The drag's points are compared with the edges in these
// coordinates. Without a mixer the point comes back unchanged.
QPointF SeccionVolumen::enConsola(QPointF global) const {
    auto* area = areaDe(mezcladora_);
    if (area == nullptr) return global;
    return area->viewport()->mapFromGlobal(global);
}

double SeccionVolumen::desplazamiento() const {
    auto* area = areaDe(mezcladora_);
    return area == nullptr ? 0.0 : area->horizontalScrollBar()->value();
}

double SeccionVolumen::anchoDelContenido() const { return fila_ == nullptr ? 0.0 : fila_->width(); }

double SeccionVolumen::anchoVisible() const {
    auto* area = areaDe(mezcladora_);
    return area == nullptr ? 0.0 : area->viewport()->width();
}

void SeccionVolumen::moverArrastre(const std::string& id, QPointF punto) {
    // A drag belongs to the strip that began it; moves reported for another id are ignored until
    // it ends. There is no separate start: the first move opens the drag.
    if (arrastre_ && arrastre_->id != id) return;
    if (!arrastre_) Sonda::anotar("\u2194\uFE0E agarra " + id);
    // Set before the layers are placed, because they read the pointer and the channel from the
    // drag.
    fijarArrastre(Arrastre{id, punto});
    colocarCapas();
}

void SeccionVolumen::terminarArrastre(const std::string& id, QPointF punto) {
    if (arrastre_ && arrastre_->id == id) soltarElArrastre(punto);
}

void SeccionVolumen::soltarElArrastre(QPointF punto) {
    if (!arrastre_) return;
    const std::string id = arrastre_->id;
    const auto destino = grupoBajo(punto);
    Sonda::anotar("\u2194\uFE0E suelta " + id + " en " + destino.value_or("ningún grupo"));
    // A drop outside every group moves nothing and just ends the drag below.
    if (destino) {
        // The list is a local copy, so `it` stays valid while the calls to mover change the
        // channels. The strip is looked up again by id because it may have gone during the drag.
        const auto lista = canales();
        const auto it = std::find_if(lista.begin(), lista.end(), [&](const Canal& c) { return c.id == id; });
        if (it != lista.end() && salidaDe(*it) != *destino) {
            const double antes = desplazamiento();
            // A strip can stand for several keys, and all of them move so that it changes output
            // as a whole.
            for (const auto& clave : it->claves) facade_.mover(clave, *destino);
            // The boxes are rebuilt: the mixer goes back where it was, within its new width.
            Reloj::actual().unaVez(0.05, [self = QPointer<SeccionVolumen>(this), antes] {
                // The section may be destroyed during the 0.05 s wait; the QPointer is null then
                // and nothing is done.
                if (self != nullptr && self->desplazador_) self->desplazador_->ir(antes, false);
            });
        }
    }
    fijarArrastre(std::nullopt);
    colocarCapas();
}

int SeccionVolumen::orillaActiva() const {
    if (!arrastre_) return 0;
    // One pixel of slack: contents 601 wide in a view of 600 count as fitting and do not scroll.
    if (anchoDelContenido() <= anchoVisible() + 1) return 0;
    const double posicion = desplazador_->posicion();
    // Within 0.005 of an end the edge on that side goes inactive, as there is nothing left to
    // scroll. The left edge is tested first, so it wins if a narrow view makes the two zones
    // overlap.
    if (arrastre_->punto.x() < kAnchoDeOrilla && posicion > 0.005) return -1;
    if (arrastre_->punto.x() > anchoVisible() - kAnchoDeOrilla && posicion < 0.995) return 1;
    return 0;
}

// One step of the scrolling near the edges, meant to be repeated while the drag lasts, since a
// pointer held still sends no moves.
void SeccionVolumen::empujarMientrasSeArrastra() {
    if (!arrastre_) return;
    // With no button down the drag is over even if its release was never reported here. It is
    // dropped without moving the channel.
    if (botonesPulsados()() == Qt::NoButton) {
        fijarArrastre(std::nullopt);
        colocarCapas();
        return;
    }
    const int orilla = orillaActiva();
    if (orilla == 0 || desplazador_->scroll() == nullptr) return;
    // The edge's sign gives the direction: from 200, the left one goes to 200 − kEmpujon and the
    // right one to 200 + kEmpujon.
    desplazador_->ir(desplazamiento() + kEmpujon * orilla, false);
    // Measured before the layers are placed, because they read the position to decide which edges
    // show. The ghost is placed again too: the boxes have moved under a still pointer, so its
    // destination may be another.
    desplazador_->medir();
    colocarCapas();
}

std::optional<QString> SeccionVolumen::destinoDelFantasma() const {
    if (!arrastre_) return std::nullopt;
    const auto destino = grupoBajo(arrastre_->punto);
    if (!destino) return std::nullopt;
    std::optional<std::string> nombre;
    const auto grupos = facade_.gruposDeSalida();
    for (const auto& g : grupos)
        if (g.uid == *destino) nombre = g.nombre;
    // The free outputs are asked when no group has that uid, so a group's name takes precedence.
    if (!nombre)
        for (const auto& s : facade_.salidasLibres())
            if (s.uid == *destino) nombre = s.nombre;
    if (!nombre) return std::nullopt;
    // Only a destination that is not where the channel plays already.
    const auto lista = canales();
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const Canal& c) { return c.id == arrastre_->id; });
    if (it != lista.end()) {
        const std::string actual = salidaDe(*it);
        for (const auto& g : grupos)
            if (g.uid == actual && g.nombre == *nombre) return std::nullopt;
    }
    return QString::fromStdString(*nombre);
}

// The ghost's content as text: the channel's name, followed by " › " and the destination when
// there is one. Empty without a drag or once the channel has left the list.
QString SeccionVolumen::textoDelFantasma() const {
    if (!arrastre_) return {};
    for (const auto& c : canales())
        if (c.id == arrastre_->id) {
            QString t = QString::fromStdString(c.nombre);
            if (const auto d = destinoDelFantasma()) t += QStringLiteral(" › ") + *d;
            return t;
        }
    return {};
}

void SeccionVolumen::colocarCapas() {
    auto* area = areaDe(mezcladora_);
    if (area == nullptr) return;
    // The layers hang from the scroll area's parent and not from its contents, so they stay in
    // place while the mixer scrolls. They are created at the first call and reused afterwards.
    QWidget* capa = area->parentWidget();
    if (fantasma_ == nullptr) fantasma_ = new FantasmaDeArrastre(*this, capa);
    for (int i = 0; i < 2; ++i)
        if (orillas_[i] == nullptr) orillas_[i] = new OrillaDeArrastre(*this, i == 0 ? -1 : 1, capa);
    const QRect vista(area->viewport()->mapTo(capa, QPoint(0, 0)), area->viewport()->size());
    const bool ancho = anchoDelContenido() > anchoVisible() + 1;
    const double posicion = desplazador_->posicion();
    orillas_[0]->setGeometry(vista.left(), vista.top(), static_cast<int>(kAnchoDeOrilla), vista.height());
    // QRect::right() is the last column inside, hence the + 1: a view of 600 starting at 0 has
    // right() = 599, and a zone 40 wide would start at 560.
    orillas_[1]->setGeometry(vista.right() + 1 - static_cast<int>(kAnchoDeOrilla), vista.top(),
                             static_cast<int>(kAnchoDeOrilla), vista.height());
    // An edge shows whenever the contents go on past it during a drag, wherever the pointer is;
    // orillaActiva decides whether it is also lit.
    orillas_[0]->setVisible(arrastre_ && ancho && posicion > 0.005);
    orillas_[1]->setVisible(arrastre_ && ancho && posicion < 0.995);
    for (auto& o : orillas_) {
        o->raise();
        o->update();
    }
    auto* fantasma = static_cast<FantasmaDeArrastre*>(fantasma_.data());
    const auto lista = canales();
    // No drag and a channel no longer listed both give end(), so one test hides the ghost for
    // either.
    const auto it = arrastre_ ? std::find_if(lista.begin(), lista.end(), [&](const Canal& c) { return c.id == arrastre_->id; })
                              : lista.end();
    if (it == lista.end()) {
        fantasma->hide();
        return;
    }
    // Comes after the edges were raised, and colocar raises the ghost in turn, so it ends up on
    // top of them.
    fantasma->colocar(*it, arrastre_->punto, QPointF(vista.topLeft()));
}

void SeccionVolumen::colocarBarra() {
    auto* area = areaDe(mezcladora_);
    if (area == nullptr) return;
    QWidget* capa = area->parentWidget();
    if (barra_ == nullptr) barra_ = new BarraDeDesplazamiento(*desplazador_, 14, capa);
    const QRect vista(area->viewport()->mapTo(capa, QPoint(0, 0)), area->viewport()->size());
    barra_->setGeometry(vista.left(), vista.bottom() + 1 - BarraDeDesplazamiento::kAlto, vista.width(),
                        BarraDeDesplazamiento::kAlto);
    // isHidden tells whether the area itself was hidden, not whether its window is on screen, so
    // the bar is set up correctly before the window shows.
    barra_->setVisible(!area->isHidden() && anchoDelContenido() > anchoVisible() + 1);
    barra_->raise();
}

// ---- The wheel ------------------------------------------------------------------------------------

namespace {
constexpr double kTopeDeLaRueda = 0.97;
}  // namespace

// Returns true when the wheel was used to move the fader under it, and false when the event is
// still free for others, such as scrolling the mixer.
bool SeccionVolumen::tomarLaRueda(QPointF deltaPixeles, QPoint deltaAngulo) {
    if (!rueda_.canal) return false;
    const bool preciso = !deltaPixeles.isNull();
    const double dx = preciso ? deltaPixeles.x() : deltaAngulo.x();
    const double dy = preciso ? deltaPixeles.y() : deltaAngulo.y();
    // A gesture that is mainly sideways, or equal on both axes, is not a level change. Two zeros
    // stop here as well.
    if (std::abs(dy) <= std::abs(dx)) return false;
    // Pixel deltas act in proportion: 25 pixels move the level by 0.1. Without them only the
    // direction counts, and an event is worth 0.02 whatever its angle.
    const double paso = preciso ? dy * 0.004 : (dy > 0 ? 0.02 : -0.02);
    if (paso == 0.0) return false;
    // An empty std::function throws when called, so both callbacks are tested before use.
    if (!rueda_.nivel) return false;
    const auto nivel = rueda_.nivel(*rueda_.canal);
    if (!nivel) return false;
    double nuevo = std::clamp(*nivel + paso, 0.0, 1.0);
    // The controller snaps a level above 0.97 to 1 and one below 0.03 to 0: a step away from either
    // end goes past that band, or a notch down at 100 % would come back to 100 %.
    if (paso < 0 && nuevo > kTopeDeLaRueda) nuevo = kTopeDeLaRueda;
    // A notch up from 0 gives 0.02 and is raised here to 0.03; a notch down from 1 gives 0.98 and
    // was lowered above to 0.97. Steps towards an end are left alone, so 0.96 goes to 0.98 and the
    // controller takes it to 1.
    if (paso > 0 && nuevo < 1 - kTopeDeLaRueda) nuevo = 1 - kTopeDeLaRueda;
    if (rueda_.mover) rueda_.mover(*rueda_.canal, nuevo);
    return true;
}

void SeccionVolumen::vigilarLaRueda() {
    if (vigiaDeRueda_ || qApp == nullptr) return;
    // Installed on the application, so this section's filter sees the events of its objects before
    // they do. The flag keeps a repeated call from counting twice.
    qApp->installEventFilter(this);
    vigiaDeRueda_ = true;
    ++vigiasDeRuedaInstalados;
}

void SeccionVolumen::dejarDeVigilarLaRueda() {
    if (!vigiaDeRueda_) return;
    // The application object may already be gone at shutdown; the flag and the count are brought
    // back in either case.
    if (qApp != nullptr) qApp->removeEventFilter(this);
    vigiaDeRueda_ = false;
    --vigiasDeRuedaInstalados;
}

int SeccionVolumen::vigiasDeRueda() { return vigiasDeRuedaInstalados; }

}  // namespace zunar
