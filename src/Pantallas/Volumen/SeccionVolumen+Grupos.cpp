// The mixer's row: one box per output group with its channels, a dashed free box per connected
// output without applications, rebuilt when what it holds changes.
#include "Pantallas/Volumen/SeccionVolumen.h"

#include "Negocio/Sistema/Sistema.h"
#include "Pantallas/Volumen/CajaDeGrupo.h"
#include "Pantallas/Volumen/TiraDeCanal.h"
#include "SistemaDeDiseno/Retratos.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zunar {

// Lays out the row: groups in their given order, then the free outputs. A group with channels, or
// the esLaMac one even when empty, gets a full box. Another empty group turns into a free box in
// the same position, unless it is virtual or its uid is not in lista, and then it gets none.
std::vector<SeccionVolumen::Caja> SeccionVolumen::cajas(const std::vector<Canal>& canales,
                                                        const std::vector<ZunarFacade::GrupoDeSalida>& grupos,
                                                        const std::vector<ZunarFacade::SalidaVisible>& libres,
                                                        const std::vector<ZunarFacade::SalidaVisible>& lista,
                                                        const std::function<std::string(const Canal&)>& salidaDe) {
    std::vector<Caja> r;
    for (const auto& g : grupos) {
        Caja caja;
        caja.grupo = g;
        // A channel whose output matches no group's uid ends up in no box.
        for (const auto& c : canales)
            if (salidaDe(c) == g.uid) caja.canales.push_back(c);
        if (g.esLaMac || !caja.canales.empty()) {
            r.push_back(std::move(caja));
            continue;
        }
        if (g.esVirtual) continue;
        const auto it = std::find_if(lista.begin(), lista.end(), [&](const auto& s) { return s.uid == g.uid; });
        if (it == lista.end()) continue;
        Caja libre;
        libre.libre = true;
        libre.salida = *it;
        r.push_back(std::move(libre));
    }
    for (const auto& s : libres) {
        Caja libre;
        libre.libre = true;
        libre.salida = s;
        r.push_back(std::move(libre));
    }
    return r;
}

std::vector<SeccionVolumen::Caja> SeccionVolumen::cajas() const {
    return cajas(canales(), facade_.gruposDeSalida(), facade_.salidasLibres(), facade_.listaDeSalidas(),
                 [this](const Canal& c) { return salidaDe(c); });
}

// Takes 42 off the height for an untouched group and 76 for the others, but never goes below 180.
// A height of 300 gives 258 or 224, and 200 gives 180 in both cases.
double SeccionVolumen::altoDeTira(double alto, bool intacta) {
    return std::max(alto - (intacta ? 42.0 : 76.0), 180.0);
}

// The order of the tests matters: a drop target shows its hint before any other tag, but a virtual
// group keeps "Sin tocar" even when meta is true. "Este equipo" needs two groups or more, since a
// single box has nothing to be told apart from.
std::optional<QString> SeccionVolumen::etiqueta(const ZunarFacade::GrupoDeSalida& grupo, bool meta, std::size_t grupos) {
    if (meta && !grupo.esVirtual) return traducir("Suelta aquí");
    if (grupo.esVirtual) return traducir("Sin tocar");
    if (grupo.esLaMac && grupos >= 2) return traducir("Este equipo");
    return std::nullopt;
}

// "Microsoft Teams" gives "Microsoft". A name that is empty or only spaces comes back unchanged.
QString SeccionVolumen::primeraPalabra(const std::string& nombre) {
    const QString todo = QString::fromStdString(nombre);
    const QStringList piezas = todo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return piezas.isEmpty() ? todo : piezas.front();
}

void SeccionVolumen::ponerVolumenDeRuta(const std::string& uid, double x) {
    Sistema* sistema = facade_.sistema();
    // NaN has to be stopped here, because std::clamp would let it through.
    if (sistema == nullptr || !std::isfinite(x)) return;
    sistema->ponerVolumen(std::clamp(x, 0.0, 1.0), uid);
}

std::optional<std::string> SeccionVolumen::grupoBajo(QPointF punto) const {
    auto* desplazable = qobject_cast<QScrollArea*>(mezcladora_.data());
    if (desplazable == nullptr || fila_ == nullptr) return std::nullopt;
    // punto is relative to the visible area while the boxes sit in the scrolled content. With the
    // bar at 600, a point at x 300 hits the box that covers x 900.
    const QPointF enContenido(punto.x() + desplazable->horizontalScrollBar()->value(), punto.y());
    for (auto* w : fila_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        std::string uid;
        if (auto* g = dynamic_cast<CajaDeGrupo*>(w)) {
            if (g->filaDePerfil() == nullptr) continue;  // untouched groups are no target
            uid = g->uid();
        } else if (auto* l = dynamic_cast<CajaLibre*>(w)) {
            uid = l->uid();
        } else {
            continue;
        }
        if (QRectF(w->geometry()).contains(enContenido)) return uid;
    }
    return std::nullopt;
}

// Worked out from the drag's point on every call, so the target follows scrolling and rebuilt
// boxes.
std::optional<std::string> SeccionVolumen::metaAhora() const {
    if (!arrastre_) return std::nullopt;
    return grupoBajo(arrastre_->punto);
}

// An unchanged drag returns early and costs no refresh. The tags are updated after refrescar()
// because it may have replaced the boxes they belong to.
void SeccionVolumen::fijarArrastre(std::optional<Arrastre> arrastre) {
    if (arrastre == arrastre_) return;
    arrastre_ = std::move(arrastre);
    refrescar();
    // The tag and the outline follow the pointer.
    if (fila_ != nullptr)
        for (auto* w : fila_->findChildren<QWidget*>()) {
            if (w->objectName() == QLatin1String("sueltaAqui")) {
                // The tag is expected two levels below its CajaDeGrupo. If the nesting changes,
                // the cast gives null and the tag keeps its old visibility.
                auto* caja = dynamic_cast<CajaDeGrupo*>(w->parentWidget()->parentWidget());
                if (caja != nullptr) w->setVisible(caja->meta());
            } else if (w->objectName() == QLatin1String("insignia")) {
                auto* caja = dynamic_cast<CajaDeGrupo*>(w->parentWidget()->parentWidget());
                if (caja != nullptr) w->setVisible(!caja->meta());
            }
            w->update();
        }
}

// Looks for a full box first, then a free one, among direct children only. The prefixes must match
// the object names the boxes carry.
QWidget* SeccionVolumen::caja(const std::string& uid) const {
    if (fila_ == nullptr) return nullptr;
    const QString id = QString::fromStdString(uid);
    if (auto* g = fila_->findChild<QWidget*>(QStringLiteral("caja:") + id, Qt::FindDirectChildrenOnly)) return g;
    return fila_->findChild<QWidget*>(QStringLiteral("libre:") + id, Qt::FindDirectChildrenOnly);
}

// Searches at any depth, unlike caja(), because the strips sit inside the boxes.
QWidget* SeccionVolumen::tira(const std::string& id) const {
    if (fila_ == nullptr) return nullptr;
    return fila_->findChild<QWidget*>(QStringLiteral("canal:") + QString::fromStdString(id));
}

// Rebuilds only when the signature changes. A group with one channel adds something like
// "G:uid[com.spotify.client,]". Levels, mutes and states are not part of it, so a change in those
// alone leaves the widgets standing.
void SeccionVolumen::refrescarFila() {
    auto* desplazable = qobject_cast<QScrollArea*>(mezcladora_.data());
    if (desplazable == nullptr || fila_ == nullptr) return;
    const double alto = std::max(desplazable->viewport()->height() - 24.0, 200.0);
    const auto lista = cajas();
    // The number of groups counts because etiqueta() depends on it. The height is cut to whole
    // pixels, so fractions cause no rebuild.
    std::string firma = std::to_string(static_cast<int>(alto)) + "|" + std::to_string(facade_.gruposDeSalida().size());
    for (const auto& c : lista) {
        firma += (c.libre ? "L:" : (c.grupo.esLaMac ? "M:" : (c.grupo.esVirtual ? "V:" : "G:"))) + c.uid() + "[";
        for (const auto& canal : c.canales) firma += canal.id + ",";
        firma += "]";
    }
    if (firma == firmaDeLaFila_) return;
    firmaDeLaFila_ = firma;

    // The master strip survives the rebuild: it is lent to the box of the output in use.
    if (maestro_ != nullptr) {
        // It must leave its box before the boxes go, since Qt deletes a widget's children along
        // with it.
        maestro_->hide();
        maestro_->setParent(this);
    }
    auto* caja = static_cast<QHBoxLayout*>(fila_->layout());
    while (QLayoutItem* item = caja->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Later: the rebuild may come from a click inside the old box.
            w->hide();
            // Deletion waits for the event loop, so the old box is detached now. Otherwise caja()
            // and tira() could still find it under the same name as its replacement.
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt() hands over the layout item, and deleting it does not delete the widget.
        delete item;
    }
    for (const auto& c : lista) caja->addWidget(construirCaja(c, alto));
    // A portrait shows the whole mixer: the section is at least as wide as its boxes.
    if (Retratos::enCurso()) desplazable->setMinimumWidth(caja->sizeHint().width());
}

// fila_ is the parent, which gives it ownership and makes each box the direct child that caja()
// and grupoBajo() look for.
QWidget* SeccionVolumen::construirCaja(const Caja& caja, double alto) {
    if (caja.libre) return new CajaLibre(*this, caja.salida, alto, fila_);
    return new CajaDeGrupo(*this, caja, alto, fila_);
}

}  // namespace zunar
