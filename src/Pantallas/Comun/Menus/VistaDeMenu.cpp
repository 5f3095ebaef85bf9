/*
 * Lays out, paints and runs the floating menus. An Entrada holds a menu's blocks; construir stacks
 * them into a Modelo of placed elements, and size, painting, hit testing and keys all read that
 * one model. A click or a confirming key passes the element's Accion to ejecutar, which calls
 * Acciones or the opener's callbacks and closes the menu where the command needs it. Once seguir
 * is connected, changes in the controller or its store produce a new Entrada. Each rebuild
 * replaces modelo_, so indices and references into it must not be kept across one.
 */
#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqTile.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Halo.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Superficie.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;
using Elemento = VistaDeMenu::Elemento;

constexpr double kRelleno = VistaDeMenu::kRelleno;
constexpr double kLados = VistaDeMenu::kLados;
constexpr double kHueco = VistaDeMenu::kHueco;
constexpr double kRanura = VistaDeMenu::kRanura;
constexpr double kCheck = VistaDeMenu::kCheck;
// Shared by commands, the footer and the hint row; their contents are centred on half of it, 18
// below the row's top.
constexpr double kAltoDeComando = 36;

double altoDeLinea(const QFont& f) { return QFontMetricsF(f).height(); }

// Lets the builders in this namespace use the class's own placement, so text is centred by one
// rule everywhere.
VistaDeMenu::Texto linea(QString texto, const QFont& fuente, Ficha color, double x, double ancho, double centro) {
    return VistaDeMenu::linea(std::move(texto), fuente, color, x, ancho, centro);
}

// x is the left edge of the square and centro its vertical middle.
VistaDeMenu::IconoEn iconoCentrado(Icono icono, Ficha color, double x, double centro) {
    return {icono, kCheck, color, QRectF(x, centro - kCheck / 2, kCheck, kCheck)};
}

// Title and detail have different fonts, so they are aligned on a common baseline instead of being
// centred. The frame's height follows from the fonts: the larger ascent plus the larger descent,
// with 6 above and 8 below.
Elemento cabecera(const VistaDeMenu::Cabecera& c, double y, double ancho, const Entorno& entorno) {
    Elemento e;
    e.tipo = VistaDeMenu::Tipo::cabecera;
    // Both the text and the font are read back from the cap model and measured in that form, so
    // the width matches what is painted.
    const LineaDeTexto cap = EqCap::modelo({c.titulo, Fichas::texto3, 10, 0.16, true});
    const QFont detalle = Fichas::Tipo::texto(10.5);
    const QFontMetricsF mc(cap.fuente), md(detalle);
    const double ascenso = std::max(mc.ascent(), md.ascent());
    const double alto = ascenso + std::max(mc.descent(), md.descent());
    e.marco = QRectF(kRelleno, y, ancho, 6 + alto + 8);
    const double base = y + 6 + ascenso;  // first-baseline alignment
    const double anchoDelDetalle = entorno.anchoDeTexto(c.detalle, detalle);
    const double derecha = kRelleno + ancho - kLados;
    // The detail keeps its full width and the title gets the rest, less a gap of kLados. A detail
    // as wide as the row leaves the title 0, not a negative width.
    const double anchoDelTitulo = std::max(derecha - anchoDelDetalle - kLados - (kRelleno + kLados), 0.0);
    e.textos.push_back({cap.texto, cap.fuente, Ficha::texto3,
                        QRectF(kRelleno + kLados, base - mc.ascent(),
                               std::min(entorno.anchoDeTexto(cap.texto, cap.fuente), anchoDelTitulo), mc.height())});
    if (!c.detalle.isEmpty())
        e.textos.push_back({c.detalle, detalle, Ficha::texto3,
                            QRectF(derecha - anchoDelDetalle, base - md.ascent(), anchoDelDetalle, md.height()), true});
    return e;
}

// Lays the row out from both ends: check slot and tile push x to the right, the right-hand slot
// and the thumbnail push derecha to the left, and the text takes what remains. Rows of the menu
// start at kRelleno; listaDe passes x0 = 0 because its rows have their own coordinates.
Elemento fila(const VistaDeMenu::Fila& f, double y, double ancho, double x0 = kRelleno) {
    Elemento e;
    e.tipo = VistaDeMenu::Tipo::fila;
    e.marco = QRectF(x0, y, ancho, f.alto);
    e.opacidad = f.opacidad;
    e.espacioDebajo = f.espacioDebajo;
    e.fondo = f.activa ? Ficha::inset : Ficha::claro;
    e.borde = f.activa ? Ficha::acentoLinea : Ficha::claro;
    if (f.activa) e.sombra = VistaDeMenu::Sombra{Ficha::acento, 0.18, 9};
    // The active row already has its own fill and border, so it does not light up under the
    // pointer, though it can still be clicked.
    e.encendible = !f.activa;
    e.accion = f.accion;
    e.manita = true;
    e.seleccionado = f.activa;
    const double centro = y + f.alto / 2;
    double x = x0 + kLados;
    // The slot is reserved whether or not the row is active. Otherwise the titles of active and
    // inactive rows would not line up.
    if (f.marcaIzquierda) {
        if (f.activa)
            e.iconos.push_back(iconoCentrado(Icono::check, Ficha::acento, x + (kRanura - kCheck) / 2, centro));
        x += kRanura + kHueco;
    }
    if (f.icono) {
        // The side comes from EqTile with the same flags that pintarElemento passes later, so the
        // frame fits the tile that is drawn.
        const double lado = EqTile::modelo(f.activa, false).lado;
        e.tile = VistaDeMenu::Tile{*f.icono, f.activa, QRectF(x, centro - lado / 2, lado, lado)};
        x += lado + kHueco;
    }
    double derecha = x0 + ancho - kLados;
    // With the mark on the right, its slot is likewise reserved for inactive rows, which keeps the
    // thumbnails in one column.
    if (!f.marcaIzquierda) {
        derecha -= kRanura;
        if (f.activa)
            e.iconos.push_back(iconoCentrado(Icono::check, Ficha::acento, derecha + (kRanura - kCheck) / 2, centro));
        derecha -= kHueco;
    }
    EqCurva::Campos curva;
    curva.ganancias = f.ganancias;
    curva.rango = 10;
    curva.pad = QPointF(2, 3);
    curva.radioPunto = 4;
    curva.grosor = 1.6;
    curva.apagada = f.apagada;
    e.curva = VistaDeMenu::Curva{QRectF(derecha - 56, centro - 10, 56, 20), curva};
    // 56 is the thumbnail's width from the line above; change both together. A negative result is
    // harmless here, as linea() cuts it to zero.
    const double anchoDeTexto = derecha - 56 - kHueco - x;
    const QFont titulo = Fichas::Tipo::texto(12.5, Peso::semi);
    const QFont detalle = Fichas::Tipo::texto(11);
    const Ficha colorDelTitulo = f.activa ? Ficha::acento : Ficha::texto;
    if (f.detalle.isEmpty()) {
        e.textos.push_back(linea(f.titulo, titulo, colorDelTitulo, x, anchoDeTexto, centro));
    } else {
        // Title, a gap of 2 and detail are centred as one block. With line heights of 16 and 14
        // the block is 32 high, so the title's middle lies 8 above centro and the detail's 9 below
        // it.
        const double altoT = altoDeLinea(titulo), altoD = altoDeLinea(detalle);
        const double arriba = centro - (altoT + 2 + altoD) / 2;
        e.textos.push_back(linea(f.titulo, titulo, colorDelTitulo, x, anchoDeTexto, arriba + altoT / 2));
        e.textos.push_back(linea(f.detalle, detalle, Ficha::texto2, x, anchoDeTexto, arriba + altoT + 2 + altoD / 2));
    }
    return e;
}

// 13 high in total, with the 1-high rule after the first 6. No action is set, so pointer and keys
// pass over it.
Elemento separador(double y, double ancho) {
    Elemento e;
    e.tipo = VistaDeMenu::Tipo::separador;
    e.marco = QRectF(kRelleno, y, ancho, 6 + 1 + 6);
    e.filete = QRectF(kRelleno + kLados, y + 6, ancho - 2 * kLados, 1);
    return e;
}

// The footer and the command row share one line: icon, text, a flexible gap, a trailing piece.
Elemento comando(VistaDeMenu::Tipo tipo, double y, double ancho) {
    // The action is left for the caller to set; until then elementoEn would not find this element.
    Elemento e;
    e.tipo = tipo;
    e.marco = QRectF(kRelleno, y, ancho, kAltoDeComando);
    e.encendible = true;
    e.manita = true;
    return e;
}

Elemento pie(const VistaDeMenu::Pie& p, double y, double ancho) {
    Elemento e = comando(VistaDeMenu::Tipo::pie, y, ancho);
    e.accion = p.accion;
    const double centro = y + kAltoDeComando / 2;
    const double x = kRelleno + kLados;
    double derecha = kRelleno + ancho - kLados;
    e.iconos.push_back(iconoCentrado(p.icono, Ficha::texto3, x, centro));
    // The arrow takes its place first and moves derecha inwards, so a long text ends before it.
    if (p.conFlecha) {
        e.iconos.push_back(iconoCentrado(Icono::chevr, Ficha::texto3, derecha - kCheck, centro));
        derecha -= kCheck + kHueco;
    }
    const double xt = x + kCheck + kHueco;
    e.textos.push_back(linea(p.texto, Fichas::Tipo::texto(12.5), Ficha::texto2, xt, derecha - xt, centro));
    return e;
}

// The hint is placed before the label because the label's width depends on it.
Elemento accion(const VistaDeMenu::Comando& c, double y, double ancho, const Entorno& entorno) {
    Elemento e = comando(VistaDeMenu::Tipo::comando, y, ancho);
    e.accion = c.accion;
    const double centro = y + kAltoDeComando / 2;
    const double x = kRelleno + kLados;
    double derecha = kRelleno + ancho - kLados;
    const Ficha tinta = c.peligro ? Ficha::ambar : Ficha::texto;
    e.iconos.push_back(iconoCentrado(c.icono, c.peligro ? Ficha::ambar : Ficha::texto2, x, centro));
    if (c.atajo) {
        // Never cut: it takes its whole width and the text gets what is left.
        const QFont mono = conInterletra(Fichas::Tipo::cifras(10.5, Peso::medio), 0.63);
        // Rounded up to a whole unit so that a fractional width does not crop the last character.
        const double w = std::ceil(entorno.anchoDeTexto(*c.atajo, mono));
        VistaDeMenu::Texto t = linea(*c.atajo, mono, Ficha::texto3, derecha - w, w, centro);
        t.alaDerecha = true;
        e.textos.push_back(t);
        derecha -= w + kHueco;
    }
    const double xt = x + kCheck + kHueco;
    // Put in front of the hint, so the label is the first text of the element with or without a
    // hint.
    e.textos.insert(e.textos.begin(),
                    linea(c.texto, Fichas::Tipo::texto(12.5, Peso::medio), tinta, xt, derecha - xt, centro));
    return e;
}

// The search row: icon, the field's room, the "esc" tag; the field itself is a child widget.
Elemento filaDeBusqueda(double y, double ancho, const Entorno& entorno) {
    // This row has no action either: clicks on it run nothing and the arrow keys skip it.
    Elemento e;
    e.tipo = VistaDeMenu::Tipo::busqueda;
    e.marco = QRectF(kRelleno, y, ancho, 40);
    e.espacioDebajo = 6;
    e.radio = 7;
    e.fondo = Ficha::inset;
    e.borde = Ficha::acentoLinea;
    const double centro = y + 20;
    const double x = kRelleno + 12;
    e.iconos.push_back({Icono::search, 16, Ficha::texto3, QRectF(x, centro - 8, 16, 16)});
    const QFont mono = Fichas::Tipo::cifras(10.5, Peso::medio);
    const QString esc = QStringLiteral("esc");
    const double w = std::ceil(entorno.anchoDeTexto(esc, mono));
    const double derecha = kRelleno + ancho - 12;
    VistaDeMenu::Texto t = linea(esc, mono, Ficha::texto3, derecha - w, w, centro);
    t.alaDerecha = true;
    e.textos.push_back(t);
    const double xc = x + 16 + kHueco;
    // Space between the icon and the tag, in the menu's coordinates, and zero at worst when the
    // row is too narrow.
    e.campo = QRectF(xc, y, std::max(derecha - w - kHueco - xc, 0.0), 40);
    return e;
}

// Plain text without an action, as high as a command so that it keeps the rhythm of the rows.
Elemento pista(const VistaDeMenu::Pista& p, double y, double ancho) {
    Elemento e;
    e.tipo = VistaDeMenu::Tipo::pista;
    e.marco = QRectF(kRelleno, y, ancho, kAltoDeComando);
    e.textos.push_back(linea(p.texto, Fichas::Tipo::texto(11), Ficha::texto3, kRelleno + kLados, ancho - 2 * kLados,
                             y + kAltoDeComando / 2));
    return e;
}

}  // namespace

// centro is the line's vertical middle. A negative width becomes zero, so callers may subtract
// without checking.
VistaDeMenu::Texto VistaDeMenu::linea(QString texto, const QFont& fuente, Ficha color, double x, double ancho,
                                      double centro) {
    const double alto = altoDeLinea(fuente);
    return {std::move(texto), fuente, color, QRectF(x, centro - alto / 2, std::max(ancho, 0.0), alto)};
}

// The "Menu" context must match the one in the QT_TRANSLATE_NOOP marks, or the lookup misses and
// the source text is shown.
QString VistaDeMenu::traducir(const char* texto) { return QCoreApplication::translate("Menu", texto); }
// n selects the plural form and replaces %n in the text.
QString VistaDeMenu::traducir(const char* texto, const char* desambiguacion, int n) {
    return QCoreApplication::translate("Menu", texto, desambiguacion, n);
}

// Two heights are computed: area is the visible window, sized from coincidencias, and
// altoDelContenido is the full height of the rows given. They differ once the list needs
// scrolling.
VistaDeMenu::ModeloDeLista VistaDeMenu::listaDe(const Lista& lista, double y, double ancho, const Entorno&) {
    ModeloDeLista m;
    const int n = lista.coincidencias;
    // The window is between one row and kFilasVisibles rows high. With no matches the one
    // remaining row has room for the notice below.
    const double alto = std::min(std::max(n, 1), kFilasVisibles) * kAltoDeResultado;
    m.area = QRectF(kRelleno, y, ancho, alto);
    // The bar reaches into the card's own margin.
    if (n > kFilasVisibles) m.barra = QRectF(kRelleno + ancho, y, 8, alto);
    // Rows count from the top of the list's content, not from the menu, hence the x0 of 0 as well.
    double yf = 0;
    for (const Fila& f : lista.filas) {
        m.filas.push_back(fila(f, yf, ancho, 0));
        yf += f.alto;
    }
    // The notice counts as one row of content, so the content height equals the window's and there
    // is nothing to scroll.
    if (lista.filas.empty()) {
        m.vacia = Texto{QCoreApplication::translate("Menu", "Nada se llama así."), Fichas::Tipo::texto(12),
                        Ficha::texto3, QRectF(0, 0, ancho, kAltoDeResultado)};
        yf = kAltoDeResultado;
    }
    m.altoDelContenido = yf;
    return m;
}

// The switch has no default, so a compiler can warn when a new menu kind lacks a width. The last
// return covers a value outside the enumeration.
double VistaDeMenu::ancho(Menu::Cual cual) {
    switch (cual) {
        case Menu::Cual::salida: return 372;
        case Menu::Cual::perfil: return 320;
        case Menu::Cual::presetPropio:
        case Menu::Cual::audifono: return 300;
        case Menu::Cual::buscarPreset: return 320;
    }
    return 320;
}

// Reads the clock once and passes it on.
VistaDeMenu::Entrada VistaDeMenu::entradaDe(Menu::Cual cual, const ZunarFacade* facade) {
    return entradaDe(cual, facade, Almacen::Fecha::ahora());
}

// The time is a parameter so that a caller can fix it; of these menus, the outputs menu is the one
// that uses it, for the age of a measurement.
VistaDeMenu::Entrada VistaDeMenu::entradaDe(Menu::Cual cual, const ZunarFacade* facade, Almacen::Fecha ahora) {
    switch (cual) {
        case Menu::Cual::salida: return entradaDeSalida(facade, ahora);
        case Menu::Cual::perfil: return entradaDePerfil(facade);
        case Menu::Cual::presetPropio: return entradaDePresetPropio(facade);
        case Menu::Cual::audifono: return entradaDeAudifono(facade);
        // Starts with an empty search. Refreshes in seguir() call entradaDeBuscarPreset themselves
        // in order to keep the typed text.
        case Menu::Cual::buscarPreset: return entradaDeBuscarPreset(facade, QString());
    }
    return {cual, facade != nullptr, {}};
}

// Tries the block types one after another and treats what is left as a Comando. A new block type
// must get its own test before the last line, because std::get throws on a mismatch.
VistaDeMenu::Elemento VistaDeMenu::elementoDe(const Bloque& b, double y, double ancho, const Entorno& entorno) {
    if (const auto* c = std::get_if<Cabecera>(&b)) return cabecera(*c, y, ancho, entorno);
    if (const auto* f = std::get_if<Fila>(&b)) return fila(*f, y, ancho);
    if (std::holds_alternative<Separador>(b)) return separador(y, ancho);
    if (const auto* p = std::get_if<Pie>(&b)) return pie(*p, y, ancho);
    if (std::holds_alternative<FilaDeBusqueda>(b)) return filaDeBusqueda(y, ancho, entorno);
    if (const auto* l = std::get_if<Lista>(&b)) {
        // The element just reserves the window's place in the stack; the rows themselves travel in
        // the model's lista.
        Elemento e;
        e.tipo = Tipo::lista;
        e.marco = listaDe(*l, y, ancho, entorno).area;
        return e;
    }
    if (const auto* p = std::get_if<Pista>(&b)) return pista(*p, y, ancho);
    return accion(std::get<Comando>(b), y, ancho, entorno);
}

// Stacks the blocks from top to bottom, one element per block in the same order, so an element's
// index is its block's index. encima is the index under the pointer or chosen by key.
VistaDeMenu::Modelo VistaDeMenu::construir(const Entrada& entrada, const Entorno& entorno, std::optional<int> encima) {
    Modelo m;
    m.ancho = ancho(entrada.cual);
    m.conControlador = entrada.conControlador;
    const double interior = m.ancho - 2 * kRelleno;
    double y = kRelleno;
    for (const Bloque& b : entrada.bloques) {
        Elemento e = elementoDe(b, y, interior, entorno);
        // Uses the same y as the element above, so that the list and the space reserved for it
        // coincide.
        if (const auto* l = std::get_if<Lista>(&b)) m.lista = listaDe(*l, y, interior, entorno);
        // The size before the push is this element's own index. An empty encima compares unequal
        // to it, so nothing is marked.
        e.encima = encima == static_cast<int>(m.elementos.size());
        e.rellenoAlPasar = e.encendible && e.encima ? Ficha::control : Ficha::claro;
        // A row 56 high with 4 below it moves the next block down by 60.
        y += e.marco.height() + e.espacioDebajo;
        m.elementos.push_back(std::move(e));
    }
    m.alto = y + kRelleno;
    return m;
}

// Works in two passes. The first switch handles the commands that return early, with their own
// rule about closing; the others leave it, the menu is closed, and the second switch carries them
// out.
void VistaDeMenu::ejecutar(const Accion& accion, Acciones& acciones, const Abridor& abridor, bool conControlador) {
    // A copy: clearing the menu rebuilds the model the given action may live in.
    const Accion a = accion;
    // Without a controller only what the opener gave runs; nothing reaches a controller.
    if (!conControlador && a.tipo != Accion::Tipo::elegir && a.tipo != Accion::Tipo::todasLasSalidas) return;
    // The opener's way of closing has priority; the shared floating menu is the fallback.
    const auto cerrar = [&abridor] {
        if (abridor.cerrar)
            abridor.cerrar();
        else
            MenuFlotante::compartido().cerrar();
    };
    switch (a.tipo) {
        case Accion::Tipo::nada:
        case Accion::Tipo::elegirUid: return;  // the picker answers its own host
        case Accion::Tipo::elegir:
            // The opener's callback gets the profile and the menu is not closed here, so closing
            // is up to the opener.
            if (a.perfil && abridor.elegir) abridor.elegir(*a.perfil);
            return;
        case Accion::Tipo::todasLasSalidas:
            if (abridor.todasLasSalidas) abridor.todasLasSalidas();
            return;
        case Accion::Tipo::elegirSalida:
            // The panel stays: the mark moves to the picked row and a click outside closes it.
            acciones.elegirSalida(a.salida);
            // Clears the controller's note of an open menu without calling cerrar, which is why
            // the panel remains.
            acciones.fijarMenu(std::nullopt);
            return;
        case Accion::Tipo::seguirAlGlobal:
            // The group is set before closing. Without a group the command still closes the menu.
            if (a.grupo) acciones.fijar(*a.grupo, FuenteDeGrupo::global());
            cerrar();
            return;
        case Accion::Tipo::pedirHoja:
        case Accion::Tipo::usarPerfil:
        case Accion::Tipo::renombrarPreset:
        case Accion::Tipo::duplicarPreset:
        case Accion::Tipo::exportarPreset:
        case Accion::Tipo::borrarPreset:
        case Accion::Tipo::usarAudifono:
        case Accion::Tipo::verAudifono:
        case Accion::Tipo::olvidarAudifono:
        case Accion::Tipo::soloBorrarMenu:
        case Accion::Tipo::importarCurva: break;
    }
    // Every other command closes its menu first: a sheet or dialog it opens would be under the panel.
    acciones.fijarMenu(std::nullopt);
    cerrar();
    // The menu is closed by now. Optional data is checked before use, so an action that lacks it
    // ends as a plain close.
    switch (a.tipo) {
        case Accion::Tipo::pedirHoja:
            if (a.hoja) acciones.fijarHoja(*a.hoja);
            break;
        case Accion::Tipo::usarPerfil:
            if (a.perfil) acciones.elegir(*a.perfil);
            break;
        case Accion::Tipo::renombrarPreset:
            if (a.id) acciones.fijarHoja(Hoja::Cual::renombrarPreset(*a.id));
            break;
        case Accion::Tipo::duplicarPreset:
            if (a.id) acciones.duplicar(*a.id);
            break;
        case Accion::Tipo::exportarPreset:
            if (a.id) acciones.exportar(*a.id);
            break;
        case Accion::Tipo::borrarPreset:
            if (a.id) acciones.fijarHoja(Hoja::Cual::borrarPreset(*a.id));
            break;
        case Accion::Tipo::usarAudifono:
            if (a.audifono) acciones.usar(*a.audifono);
            break;
        case Accion::Tipo::verAudifono:
            if (a.id) acciones.fijarHoja(Hoja::Cual::curvaDeAudifono(*a.id));
            break;
        case Accion::Tipo::olvidarAudifono:
            if (a.id) acciones.olvidar(*a.id);
            break;
        case Accion::Tipo::importarCurva: acciones.importarCurva(); break;
        // Closing was all that soloBorrarMenu had to do. The types after it returned in the first
        // switch and are listed so that this one also names each type.
        case Accion::Tipo::soloBorrarMenu:
        case Accion::Tipo::nada:
        case Accion::Tipo::elegirUid:
        case Accion::Tipo::elegir:
        case Accion::Tipo::todasLasSalidas:
        case Accion::Tipo::elegirSalida:
        case Accion::Tipo::seguirAlGlobal: break;
    }
}

// The search part is set up before the first reconstruir, which places the field only if campo_
// already exists.
VistaDeMenu::VistaDeMenu(Entrada entrada, Acciones& acciones, Abridor abridor, QWidget* padre)
    : QWidget(padre), entrada_(std::move(entrada)), acciones_(acciones), abridor_(std::move(abridor)) {
    // Without tracking, Qt sends move events only while a button is held, and rows would not light
    // up on a plain hover.
    setMouseTracking(true);
    if (entrada_.cual == Menu::Cual::buscarPreset) construirBusqueda();
    reconstruir();
}

VistaDeMenu::~VistaDeMenu() {
    // The connected lambda uses this object's members, so it is cut off before they are destroyed
    // and not later by QObject's destructor.
    disconnect(conexion_);
    disconnect(conexionDelAlmacen_);
}

// Replaces earlier subscriptions; a null facade just ends them and leaves the entry as it is.
// Nothing is rebuilt here: the first refresh comes with the first signal.
void VistaDeMenu::seguir(ZunarFacade* facade) {
    disconnect(conexion_);
    disconnect(conexionDelAlmacen_);
    facade_ = facade;
    if (facade == nullptr) return;
    const Menu::Cual cual = entrada_.cual;
    // QPointer becomes null when the controller is destroyed, and the lambda then does nothing.
    QPointer<ZunarFacade> f(facade);
    const auto rehacer = [this, cual, f] {
        if (!f) return;
        // Must be read before fijarEntrada replaces the entry. Comparing before and after closes
        // the menu on the change itself, and an entry that was empty from the start stays open.
        const bool habia = !entrada_.sinElemento;
        fijarEntrada(cual == Menu::Cual::buscarPreset ? entradaDeBuscarPreset(f, busqueda_) : entradaDe(cual, f));
        // The preset or curve went away while its menu was open: the menu goes with it.
        if (habia && entrada_.sinElemento) {
            if (abridor_.cerrar)
                abridor_.cerrar();
            else
                MenuFlotante::compartido().cerrar();
        }
    };
    conexion_ = connect(facade, &ZunarFacade::cambio, this, rehacer);
    // Stored presets and headphone curves change details and thumbnails too.
    conexionDelAlmacen_ = connect(&facade->almacen(), &Almacen::cambio, this, rehacer);
}

void VistaDeMenu::fijarEntrada(Entrada entrada) {
    entrada_ = std::move(entrada);
    reconstruir();
}

// The single place where modelo_ is replaced after an entry or hover change. Width, search field,
// layout and repaint follow from the new model, so a change to entrada_ needs this call to show.
void VistaDeMenu::reconstruir() {
    modelo_ = construir(entrada_, Entorno::actual(), puntero_.encima());
    // The new entry may be shorter: with 5 elements left, a remembered index of 5 or more is
    // forgotten, since fijarEncima and tecla use such indices directly.
    if (puntero_.encima() && *puntero_.encima() >= static_cast<int>(modelo_.elementos.size())) puntero_.olvidar();
    setFixedWidth(static_cast<int>(modelo_.ancho));
    if (campo_ != nullptr) colocarBusqueda();
    updateGeometry();
    update();
}

QSize VistaDeMenu::sizeHint() const {
    // The height is rounded up so that the last fraction of the card is not cut off.
    return {static_cast<int>(modelo_.ancho), static_cast<int>(std::ceil(modelo_.alto))};
}

// Elements without an action are passed over, so the result can be used to read accion without a
// further check. Where frames touch, the first one wins.
std::optional<int> VistaDeMenu::elementoEn(const Modelo& modelo, QPointF punto) {
    for (int i = 0; i < static_cast<int>(modelo.elementos.size()); ++i) {
        const Elemento& e = modelo.elementos[static_cast<std::size_t>(i)];
        if (e.accion && e.marco.contains(punto)) return i;
    }
    return std::nullopt;
}

// i must be an index into the current modelo_. The model is rebuilt only if puntero_ says so,
// which spares a layout on each mouse move.
void VistaDeMenu::fijarEncima(std::optional<int> i) {
    if (puntero_.pasar(i, i && modelo_.elementos[static_cast<std::size_t>(*i)].manita)) reconstruir();
}

// Returns whether the key was used. The arrows walk through the elements with an action and wrap:
// if these are 0, 2 and 3, Down from 3 goes to 0, and Up with nothing chosen goes to 3.
bool VistaDeMenu::tecla(int tecla) {
    std::vector<int> filas;
    for (int i = 0; i < static_cast<int>(modelo_.elementos.size()); ++i)
        if (modelo_.elementos[static_cast<std::size_t>(i)].accion) filas.push_back(i);
    if (filas.empty()) return false;
    // Keys and mouse share one position, so the arrows continue from the row under the pointer.
    const auto aqui = puntero_.encima() ? std::find(filas.begin(), filas.end(), *puntero_.encima()) : filas.end();
    switch (tecla) {
        case Qt::Key_Down:
            fijarEncima(aqui == filas.end() || aqui + 1 == filas.end() ? filas.front() : *(aqui + 1));
            return true;
        case Qt::Key_Up:
            fijarEncima(aqui == filas.end() || aqui == filas.begin() ? filas.back() : *(aqui - 1));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // With no row chosen the key is reported as unused and the caller may handle it.
            if (aqui == filas.end()) return false;
            ejecutar(*modelo_.elementos[static_cast<std::size_t>(*aqui)].accion, acciones_, abridor_,
                     modelo_.conControlador);
            return true;
        default: return false;
    }
}

void VistaDeMenu::mouseMoveEvent(QMouseEvent* evento) { fijarEncima(elementoEn(modelo_, evento->position())); }

// Leaving the widget also clears a row that was chosen by key.
void VistaDeMenu::leaveEvent(QEvent*) { fijarEncima(std::nullopt); }

void VistaDeMenu::mousePressEvent(QMouseEvent* evento) {
    puntero_.presionar(*evento, elementoEn(modelo_, evento->position()));
}

void VistaDeMenu::mouseReleaseEvent(QMouseEvent* evento) {
    // puntero_ compares press and release and returns the row to run, or nothing if the click does
    // not count.
    const auto soltado = puntero_.soltar(*evento, elementoEn(modelo_, evento->position()));
    if (!soltado) return;
    // Copied out of modelo_, which running the action may cause to be rebuilt.
    const Accion accion = *modelo_.elementos[static_cast<std::size_t>(*soltado)].accion;
    ejecutar(accion, acciones_, abridor_, modelo_.conControlador);
}

void VistaDeMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintar(p, modelo_, this, [this](int i) { return puntero_.nivel(i); });
}

// Draws from the model and the levels passed in, not from the widget's members, so another caller
// can paint a model of its own.
void VistaDeMenu::pintar(QPainter& p, const Modelo& modelo, const QWidget* vista,
                         const std::function<double(int)>& nivelAlPasar) {
    p.setRenderHint(QPainter::Antialiasing);
    const Aspecto aspecto = AspectoDeVentana::de(vista);
    const QRectF tarjeta(0, 0, modelo.ancho, modelo.alto);
    const QPainterPath forma = rectanguloRedondeado(tarjeta, modelo.radio);
    p.save();
    // Row fills and the active row's shadow are kept within the rounded card. The clip is lifted
    // again before the border, which is drawn last and lies over the rows.
    p.setClipPath(forma);
    p.fillPath(forma, colorDe(modelo.fondo).en(aspecto));
    for (int i = 0; i < static_cast<int>(modelo.elementos.size()); ++i) {
        const Elemento& e = modelo.elementos[static_cast<std::size_t>(i)];
        pintarElemento(p, e, vista, e.encendible ? nivelAlPasar(i) : 0.0);
    }
    p.restore();
    // The 1 pt border inside the card's edge.
    pintarCapas(p, tarjeta, Capas{Color::fijo(0, 0), colorDe(modelo.borde), modelo.radio, std::nullopt}, vista);
}

// Paints from back to front: shadow, fill and border, hover tint, then rule, tile, icons, texts
// and curve. A different order would let the tint or fill cover the contents.
void VistaDeMenu::pintarElemento(QPainter& p, const Elemento& e, const QWidget* vista, double nivel) {
    const Aspecto aspecto = AspectoDeVentana::de(vista);
    p.save();
    // Multiplies the painter's current opacity instead of replacing it, so a fade set by the
    // caller still applies.
    p.setOpacity(p.opacity() * e.opacidad);
    if (e.sombra) {
        Halo::pintarDifuminado(p, e.marco, e.radio, e.sombra->radio,
                               colorDe(e.sombra->color).conOpacidad(e.sombra->opacidad).en(aspecto));
    }
    pintarCapas(p, e.marco, Capas{colorDe(e.fondo), colorDe(e.borde), e.radio, std::nullopt}, vista);
    // nivel is the opacity of the tint, so values between 0 and 1 give a gradual highlight over
    // the row's own fill.
    if (nivel > 0)
        p.fillPath(rectanguloRedondeado(e.marco, e.radio), colorDe(Ficha::control).conOpacidad(nivel).en(aspecto));
    if (e.filete) p.fillRect(*e.filete, colorDe(Ficha::filete).en(aspecto));
    if (e.tile) {
        // Asked for again with the flags fila() used for the frame, here to get the colours and
        // the icon's size.
        const auto t = EqTile::modelo(e.tile->acentuado, false);
        pintarCapas(p, e.tile->marco, t.capas, vista);
        EqIcono::pintar(p, e.tile->icono, e.tile->marco, t.ladoDelIcono, t.colorDelIcono.en(aspecto));
    }
    for (const auto& ic : e.iconos) EqIcono::pintar(p, ic.icono, ic.marco, ic.lado, colorDe(ic.color).en(aspecto));
    for (const auto& t : e.textos)
        LineaDeTexto{t.texto, t.fuente, colorDe(t.color)}.pintar(
            p, t.marco, (t.alaDerecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, vista);
    if (e.curva) EqCurva::pintar(p, e.curva->marco, e.curva->campos, aspecto);
    p.restore();
}

}  // namespace zunar
