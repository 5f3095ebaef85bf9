/*
 * Shows a card for picking one output or none, and reports the pick as an optional uid. construir
 * turns the fields and the hovered index into a model of placed elements, which painting and hit
 * testing both read, so they agree on positions. Pointer events go through puntero_, and a change
 * of hover rebuilds the model. A finished click hands the uid of the element's action to elegir_;
 * the card does not change its own chosen output.
 */
#include "Pantallas/Comun/Menus/MenuDeSalida.h"

#include "Nucleo/SalidasDeAudio.h"
#include "SistemaDeDiseno/EqTile.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace zunar {

namespace {
constexpr double kAltoDeFilaDeSalida = 48;
}  // namespace

// Lays the row out from both ends: the tile from the left, the check slot from the right, and the
// texts in what remains between them.
VistaDeMenu::Elemento MenuDeSalida::fila(Icono icono, const QString& titulo, const QString& detalle, bool activa,
                                         VistaDeMenu::Accion accion, double y, double anchoInterior) {
    using Peso = Fichas::Tipo::Peso;
    VistaDeMenu::Elemento e;
    e.tipo = VistaDeMenu::Tipo::fila;
    e.marco = QRectF(VistaDeMenu::kRelleno, y, anchoInterior, kAltoDeFilaDeSalida);
    e.fondo = activa ? Ficha::inset : Ficha::claro;
    e.borde = activa ? Ficha::acentoLinea : Ficha::claro;
    // The chosen row does not take the hover fill, yet it keeps its action like the others.
    e.encendible = !activa;
    e.accion = std::move(accion);
    e.manita = true;
    e.seleccionado = activa;
    const double centro = y + kAltoDeFilaDeSalida / 2;
    double x = VistaDeMenu::kRelleno + VistaDeMenu::kLados;
    const double lado = EqTile::modelo(activa, false).lado;
    e.tile = VistaDeMenu::Tile{icono, activa, QRectF(x, centro - lado / 2, lado, lado)};
    x += lado + VistaDeMenu::kHueco;
    // The slot is set aside even when no check is drawn, so long texts end at the same place in
    // each row.
    const double ranura = VistaDeMenu::kRelleno + anchoInterior - VistaDeMenu::kLados - VistaDeMenu::kRanura;
    if (activa)
        e.iconos.push_back({Icono::check, VistaDeMenu::kCheck, Ficha::acento,
                            QRectF(ranura + (VistaDeMenu::kRanura - VistaDeMenu::kCheck) / 2, centro - VistaDeMenu::kCheck / 2, VistaDeMenu::kCheck, VistaDeMenu::kCheck)});
    const double anchoDeTexto = ranura - VistaDeMenu::kHueco - x;
    const QFont fuenteTitulo = Fichas::Tipo::texto(12.5, Peso::semi);
    const QFont fuenteDetalle = Fichas::Tipo::texto(11);
    const double altoT = QFontMetricsF(fuenteTitulo).height(), altoD = QFontMetricsF(fuenteDetalle).height();
    // Title, a gap of 2 and detail are centred as one block, and linea is given the middle of each
    // line. With heights of 16 and 14 in a row starting at 0, centro is 24, arriba is 8, and the
    // middles fall at 16 and 33.
    const double arriba = centro - (altoT + 2 + altoD) / 2;
    e.textos.push_back(
        VistaDeMenu::linea(titulo, fuenteTitulo, activa ? Ficha::acento : Ficha::texto, x, anchoDeTexto, arriba + altoT / 2));
    e.textos.push_back(VistaDeMenu::linea(detalle, fuenteDetalle, Ficha::texto2, x, anchoDeTexto, arriba + altoT + 2 + altoD / 2));
    return e;
}

VistaDeMenu::Modelo MenuDeSalida::construir(const Campos& c, const Entorno& entorno, std::optional<int> encima) {
    using Accion = VistaDeMenu::Accion;
    VistaDeMenu::Modelo m;
    m.ancho = ancho;
    m.conControlador = true;
    const double interior = ancho - 2 * VistaDeMenu::kRelleno;
    double y = VistaDeMenu::kRelleno;
    // The argument is built with the current y before the body runs, and the body then moves y
    // past it. The order of the calls is therefore the order on the card, from top to bottom.
    const auto poner = [&](VistaDeMenu::Elemento e) {
        // The size before the push is the index this element will get: the header is 0, the row
        // for none 1, the separator 2 and the first output 3. An empty encima equals no index.
        e.encima = encima == static_cast<int>(m.elementos.size());
        e.rellenoAlPasar = e.encendible && e.encima ? Ficha::control : Ficha::claro;
        y += e.marco.height();
        m.elementos.push_back(std::move(e));
    };
    poner(VistaDeMenu::elementoDe(VistaDeMenu::Cabecera{c.titulo, {}}, y, interior, entorno));
    // This row is the chosen one only while elegida is empty. An elegida that matches no listed
    // output leaves every row unmarked, this one included.
    poner(fila(Icono::zunar, c.ninguna.titulo, c.ninguna.detalle, !c.elegida, Accion::elegirElUid(std::nullopt), y,
               interior));
    poner(VistaDeMenu::elementoDe(VistaDeMenu::Separador{}, y, interior, entorno));
    for (const auto& s : c.salidas)
        poner(fila(s.icono, QString::fromStdString(s.nombre), SalidasDeAudio::claseEnPantalla(s.clase),
                   c.elegida == s.uid, Accion::elegirElUid(s.uid), y, interior));
    // y now stands just below the last row, so one more padding closes the card.
    m.alto = y + VistaDeMenu::kRelleno;
    return m;
}

MenuDeSalida::MenuDeSalida(Campos campos, std::function<void(const std::optional<std::string>&)> elegir, QWidget* padre)
    : QWidget(padre), campos_(std::move(campos)), elegir_(std::move(elegir)) {
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // light the rows.
    setMouseTracking(true);
    reconstruir();
}

MenuDeSalida::~MenuDeSalida() = default;

void MenuDeSalida::reconstruir() {
    // Hover is part of the model, so the index has to be passed in at each rebuild.
    modelo_ = construir(campos_, Entorno::actual(), puntero_.encima());
    setFixedWidth(static_cast<int>(modelo_.ancho));
    // Tells the parent layout to ask for sizeHint again, since that is taken from the model just
    // replaced.
    updateGeometry();
    update();
}

QSize MenuDeSalida::sizeHint() const {
    return {static_cast<int>(modelo_.ancho), static_cast<int>(std::ceil(modelo_.alto))};
}

void MenuDeSalida::fijarEncima(std::optional<int> i) {
    // Rebuilds only when pasar returns true, so moves within the same element need not lay out the
    // card again.
    if (puntero_.pasar(i, true)) reconstruir();
}

void MenuDeSalida::mouseMoveEvent(QMouseEvent* evento) {
    fijarEncima(VistaDeMenu::elementoEn(modelo_, evento->position()));
}

void MenuDeSalida::leaveEvent(QEvent*) { fijarEncima(std::nullopt); }

void MenuDeSalida::mousePressEvent(QMouseEvent* evento) {
    puntero_.presionar(*evento, VistaDeMenu::elementoEn(modelo_, evento->position()));
}

void MenuDeSalida::mouseReleaseEvent(QMouseEvent* evento) {
    const auto soltado = puntero_.soltar(*evento, VistaDeMenu::elementoEn(modelo_, evento->position()));
    // An empty result means there is no click to act on; otherwise it is an index into modelo_.
    if (!soltado) return;
    // Copied first: the host may rebuild or drop this card from inside `elegir`.
    const std::optional<std::string> uid = modelo_.elementos[static_cast<std::size_t>(*soltado)].accion->uid;
    // The function is copied as well, so it stays alive if the call destroys this card. No member
    // may be used after it.
    if (const auto elegir = elegir_) elegir(uid);
}

void MenuDeSalida::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Levels are looked up by the element's index in modelo_, the same numbering used for hover
    // and clicks.
    VistaDeMenu::pintar(p, modelo_, this, [this](int i) { return puntero_.nivel(i); });
}

}  // namespace zunar
