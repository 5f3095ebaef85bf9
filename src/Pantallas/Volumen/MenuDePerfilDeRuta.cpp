/*
 * Builds the menu that picks a profile for one output, known by its uid: an automatic row above a
 * scrolling list with one row per profile. The rows keep callbacks instead of a state, and ask at
 * each painting whether they are active and which gains to draw, so following a change takes no
 * more than an update. A click passes the choice to the facade and then calls the owner's closing
 * callback. The list of profiles is read once, in the constructor, so one added later appears in
 * the next menu.
 */
#include "Pantallas/Volumen/MenuDePerfilDeRuta.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Volumen/SeccionVolumen.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zunar {

MenuDePerfilDeRuta::Fila::Fila(QString titulo, QString detalle, std::function<std::vector<double>()> ganancias,
                               std::function<bool()> activa, std::function<void()> accion, QWidget* padre)
    : QAbstractButton(padre),
      titulo_(std::move(titulo)),
      detalle_(std::move(detalle)),
      ganancias_(std::move(ganancias)),
      activa_(std::move(activa)) {
    setFixedHeight(kAltoDeFila);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(titulo_);
    // The action moves into the connection, which holds it for as long as the row lives.
    connect(this, &QAbstractButton::clicked, this, [accion = std::move(accion)] { accion(); });
}

void MenuDePerfilDeRuta::Fila::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Asked once per painting, so that the background, the outline, the title's colour and the
    // check agree.
    const bool activa = activa_();
    const QRectF marco = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forma;
    forma.addRoundedRect(marco, 8, 8);
    if (activa)
        p.fillPath(forma, Fichas::inset.en(this));
    else if (encima_)
        p.fillPath(forma, Fichas::control.en(this));
    if (activa) {
        p.setPen(QPen(Fichas::acentoLinea().en(this), 1));
        p.drawPath(forma);
    }
    const double x = 8;
    const double derecha = width() - 8;
    // Reserves, from the right, 18 for the check, a gap of 10, 56 for the curve and another 10. A
    // row 284 wide has its right limit at 276 and leaves 174 for the text. The check's room is
    // kept on inactive rows too, so nothing shifts when the choice changes.
    const double anchoDeTexto = derecha - 18 - 10 - 56 - 10 - x;
    LineaDeTexto{titulo_, Fichas::Tipo::texto(12.5, Fichas::Tipo::Peso::semi), activa ? Fichas::acento() : Fichas::texto}
        .pintar(p, QRectF(x, 5, anchoDeTexto, 18), Qt::AlignLeft | Qt::AlignVCenter, this);
    LineaDeTexto{detalle_, Fichas::Tipo::texto(11), Fichas::texto2}.pintar(p, QRectF(x, 23, anchoDeTexto, 16),
                                                                         Qt::AlignLeft | Qt::AlignVCenter, this);
    EqCurva::Campos curva;
    curva.ganancias = ganancias_();
    curva.rango = 10;
    curva.pad = QPointF(2, 3);
    curva.grosor = 1.6;
    // In that same row the curve runs from 192 to 248, 10 past the end of the text, and its 20 of
    // height is centred in the 44 of the row.
    EqCurva::pintar(p, QRectF(derecha - 18 - 10 - 56, (kAltoDeFila - 20) / 2.0, 56, 20), curva, AspectoDeVentana::de(this));
    if (activa)
        EqIcono::pintar(p, Icono::check, QRectF(derecha - 16, (kAltoDeFila - 14) / 2.0, 14, 14), 14,
                        Fichas::acento().en(this));
}

void MenuDePerfilDeRuta::Fila::enterEvent(QEnterEvent*) {
    encima_ = true;
    update();
}

void MenuDePerfilDeRuta::Fila::leaveEvent(QEvent*) {
    encima_ = false;
    update();
}

MenuDePerfilDeRuta::Fila* MenuDePerfilDeRuta::fila(const QString& titulo, const QString& detalle,
                                                  std::function<std::vector<double>()> ganancias,
                                                  std::function<bool()> activa, std::function<void()> accion) {
    // The row comes back without a parent: the caller has to give it one, or delete it.
    return new Fila(titulo, detalle, std::move(ganancias), std::move(activa), std::move(accion));
}

// The facade is held by reference and must outlive the menu; the uid, the name and the closing
// callback are the menu's own.
MenuDePerfilDeRuta::MenuDePerfilDeRuta(ZunarFacade& facade, std::string uid, QString nombre,
                                       std::function<void()> cerrar, QWidget* padre)
    : QWidget(padre), facade_(facade), uid_(std::move(uid)), nombre_(std::move(nombre)), cerrar_(std::move(cerrar)) {
    setObjectName(QStringLiteral("menuDePerfilDeRuta"));
    setFixedWidth(kAncho);
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(8, 8, 8, 8);
    pila->setSpacing(0);

    EqCap::Campos cap;
    cap.texto = cabecera();
    auto* titulo = new EqCap(cap, this);
    titulo->setObjectName(QStringLiteral("cabecera"));
    pila->addSpacing(6);
    auto* filaDeCabecera = new QHBoxLayout;
    filaDeCabecera->setContentsMargins(8, 0, 8, 8);
    filaDeCabecera->addWidget(titulo);
    filaDeCabecera->addStretch(1);
    pila->addLayout(filaDeCabecera);

    // The id of the profile fixed on this output, or nothing, asked of the facade at each call.
    // The automatic row is active when it is empty; an empty value equals no id, so no profile row
    // is marked then.
    const auto fijo = [this]() -> std::optional<std::string> {
        const auto p = facade_.perfil(uid_);
        return p ? std::optional<std::string>(p->id()) : std::nullopt;
    };
    auto* automatico = fila(
        SeccionVolumen::traducir("Automático"), SeccionVolumen::traducir("lo elige la app que suena aquí"),
        [this] { return facade_.perfil().ganancias(); }, [fijo] { return !fijo().has_value(); },
        [this] {
            // The choice is handed over first and cerrar_ comes last, since nothing here touches
            // the menu once its owner has been told to close it.
            facade_.ponerPerfil(std::nullopt, uid_);
            cerrar_();
        });
    automatico->setParent(this);
    filas_.emplace_back(automatico);
    pila->addWidget(automatico);
    auto* filete = new QVBoxLayout;
    filete->setContentsMargins(8, 6, 8, 6);
    filete->addWidget(new EqFilete(this));
    pila->addLayout(filete);

    auto* contenido = new QWidget;
    auto* columna = new QVBoxLayout(contenido);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    const QString detalle = SeccionVolumen::traducir("fijo en %1").arg(nombre_);
    const auto perfiles = facade_.perfilesParaRutas();
    for (const auto& perfil : perfiles) {
        // The gains and the id are copied into the row, so its thumbnail stays as it was when the
        // menu was built, while the automatic row reads its gains anew at each painting.
        auto* f = fila(
            QString::fromStdString(perfil.nombre()), detalle, [g = perfil.ganancias()] { return g; },
            [fijo, id = perfil.id()] { return fijo() == id; },
            [this, perfil] {
                // The profile is captured by value, because the list it came from ends with the
                // constructor.
                facade_.ponerPerfil(perfil, uid_);
                cerrar_();
            });
        f->setParent(contenido);
        filas_.emplace_back(f);
        columna->addWidget(f);
    }
    auto* lista = new QScrollArea(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setFrameShape(QFrame::NoFrame);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setWidgetResizable(true);
    // Clears the background of the scroll area and of the contents inside its viewport, so the
    // menu's own rounded panel shows behind the rows.
    lista->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    lista->setWidget(contenido);
    // A short list takes just its own height: 3 profiles give 132. Nine would need 396, so the
    // height stops at 360 and the rest scrolls.
    lista->setFixedHeight(std::min(kAltoDeLaLista, static_cast<int>(perfiles.size()) * kAltoDeFila));
    lista_ = lista;
    pila->addWidget(lista);

    // The marks and the automatic row's thumbnail follow changes made elsewhere.
    connect(&facade_, &ZunarFacade::cambio, this, [this] {
        for (const auto& f : filas_)
            if (f) f->update();
    });
    connect(&facade_.almacen(), &Almacen::cambio, this, [this] {
        for (const auto& f : filas_)
            if (f) f->update();
    });
}

QString MenuDePerfilDeRuta::cabecera() const { return SeccionVolumen::traducir("Perfil de %1").arg(nombre_); }

std::vector<MenuDePerfilDeRuta::Fila*> MenuDePerfilDeRuta::filas() const {
    std::vector<Fila*> r;
    // The entries are QPointers, so a row destroyed in the meantime reads as null and is left out.
    for (const auto& f : filas_)
        if (f) r.push_back(f);
    return r;
}

void MenuDePerfilDeRuta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(forma, Fichas::ventanaSolida.en(this));
    p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
    p.drawPath(forma);
}

}  // namespace zunar
