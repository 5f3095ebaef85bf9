#pragma once
// The status card as the tests on a private desktop find it: where a control sits in it (laid out
// here as the program lays it out) and the card the program opened with "--popover".
#include <QRect>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/BarraDeMenu/Popover.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "apoyo/DisposicionQuieta.h"
#include "apoyo/EscritorioEnX.h"
#include "apoyo/VentanaQuieta.h"

namespace zunar::pruebas {

// The program's icon in the tray (its small window), once it is there; none past the guard.
inline std::optional<QRect> iconoEnLaBandeja(const EscritorioEnX& e) {
    QRect icono;
    esperarEventos(
        [&] {
            for (const QRect& v : e.x.ventanas(QStringLiteral("Zunar")))
                if (v.width() < 64 && v.height() < 64) icono = v;
            return icono.isValid();
        },
        std::chrono::seconds(20));
    return icono.isValid() ? std::optional<QRect>(icono) : std::nullopt;
}

// Where a named control of the card sits in it.
inline std::optional<QRect> enLaTarjeta(const char* nombre) {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    QWidget ventana(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    auto* capa = new QVBoxLayout(&ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSizeConstraint(QLayout::SetFixedSize);
    auto* tarjeta = new Popover(*facade, std::make_shared<AccionesDelPrograma>(facade.get()), [] {}, [] {}, 13);
    capa->addWidget(tarjeta);
    ventana.show();
    pruebas::esperarDisposicionQuieta();
    auto* w = tarjeta->findChild<QWidget*>(QString::fromLatin1(nombre));
    if (w == nullptr) return std::nullopt;
    return QRect(w->mapTo(&ventana, QPoint()), w->size());
}

// The card opened by "--popover" beside a tray: the program's one window 300 wide, once it holds
// still (the manager places it after it is mapped, and a click on a control sent before then
// lands where the control no longer is).
inline std::optional<QRect> tarjetaAbierta(const EscritorioEnX& e) {
    return ventanaQuieta(
        [&] {
            QRect tarjeta;
            for (const QRect& r : e.ventanasDeZunar())
                if (r.width() == Popover::kAncho) tarjeta = r;
            return tarjeta;
        },
        std::chrono::seconds(30));
}

// The tool panel (titled after its tool) a click on `donde` opens, once it holds still: the click is
// sent again only while no such panel has shown (the control may toggle its panel).
inline std::optional<QRect> abrirPanel(const EscritorioEnX& e, QPoint donde, const QString& titulo) {
    return abrirConUnClic([&] { return e.clic(donde, std::chrono::milliseconds(40)); },
                          [&] { return e.x.ventanas(titulo); }, {});
}

}  // namespace zunar::pruebas
