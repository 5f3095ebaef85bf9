/*
 * Draws and drives the push button from two eased levels, hover and press, which the pointer
 * callbacks send to 0 or 1. Static functions give the look of each end state as plain numbers or
 * colours, and the painting code mixes between those states by the current levels. Each paint
 * first hands the halo its shadows, then draws the body, raised or flat, and last the label, all
 * under one scale about the centre. Halo and body must work from the same levels and mixes, or the
 * shadow parts from the button. A press reporter and a bare click target for any label follow at
 * the end.
 */
#include "SistemaDeDiseno/EqBoton.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/Encima.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/PintorEnCapa.h"
#include "SistemaDeDiseno/Texto.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace zunar {

namespace {

using Estilo = EqBoton::Estilo;
using Talla = EqBoton::Talla;

// The hover change of the button is a quicker ease-out than the shared colour one.
constexpr Fichas::Animacion alPasarDelBoton{Fichas::Animacion::Forma::salida, 0.15, 0};

// Linear and not clamped: t = 0 gives a, t = 1 gives b, so mezcla(1.0, 0.97, 0.5) is 0.985.
double mezcla(double a, double b, double t) { return a + (b - a) * t; }

// Brightness adds to each channel; saturation scales the distance from the grey of equal luma.
QColor ajustar(QColor c, double luz, double saturacion) {
    // The luma weights add up to 1, so a grey is its own `gris` and saturation leaves it alone.
    const double gris = 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    // Pure red at saturation 1.22 and no added light has gris 0.2126: red reaches 1.17 and is cut
    // to 1, green falls to -0.05 and is cut to 0.
    auto canal = [&](double v) { return std::clamp(gris + (v - gris) * saturacion + luz, 0.0, 1.0); };
    c.setRgbF(static_cast<float>(canal(c.redF())), static_cast<float>(canal(c.greenF())),
              static_cast<float>(canal(c.blueF())), c.alphaF());
    return c;
}

// The mask drops the alpha byte that rgb() sets to 0xFF; the real opacity travels apart, as the
// second argument.
Color fijoDe(const QColor& c) {
    return Color::fijo(static_cast<std::uint32_t>(c.rgb() & 0xFFFFFF), static_cast<double>(c.alphaF()));
}

// These two styles get neither glass nor shadow. `ocultoVivo` is not one of them: it shares only
// its border rule with `oculto`.
bool sinCara(Estilo e) { return e == Estilo::fantasma || e == Estilo::oculto; }

// Disabled, the whole button (body, label and glow) is drawn at this opacity, at rest.
constexpr double opacidadApagado = 0.45;

}  // namespace

// The arguments are moved into the members, so the body must read `campos_` and `accion_`, never
// the emptied parameters.
EqBoton::EqBoton(Campos campos, std::function<void()> accion, QWidget* padre)
    : QAbstractButton(padre),
      campos_(std::move(campos)),
      accion_(std::move(accion)),
      nivelEncima_(alPasarDelBoton, this),
      nivelPresion_(Fichas::Movimiento::hundido, this),
      halo_(new Halo(this)) {
    // The base class gets the text too, although paintEvent draws `campos_.titulo`; the two are
    // kept equal here and in fijarTitulo.
    if (campos_.titulo) setText(*campos_.titulo);
    setFont(fuente(campos_.talla));
    // `crecer` frees the width only; the height stays fixed by the size in either case.
    setSizePolicy(campos_.crecer ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(tamano(campos_).height());
    if (!campos_.crecer) setFixedWidth(tamano(campos_).width());
    manita(this);
    // The flag flips at once while the level eases towards its target, so encima() may already be
    // true when the paint still shows an early mix.
    new Encima(this, [this](bool encima) {
        encima_ = encima;
        nivelEncima_.ir(encima ? 1 : 0);
    });
    presionable(this, [this](bool presionado) {
        presionado_ = presionado;
        nivelPresion_.ir(presionado ? 1 : 0);
    });
    // An empty action is allowed: calling an empty std::function would throw, hence the test.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (accion_) accion_();
    });
    // Gives the halo its resting shadows before the first paint.
    seguirAlHalo();
}

// The width is worked out again because the minimum depends on the style: a short `fantasma`
// button may be narrower than 72 or 88, the others may not. The halo follows in the next
// paintEvent.
void EqBoton::fijarEstilo(Estilo estilo) {
    if (estilo == campos_.estilo) return;
    campos_.estilo = estilo;
    if (!campos_.crecer) setFixedWidth(tamano(campos_).width());
    update();
}

// An absent title differs from an empty one, so passing an empty string to an icon-only button
// does give it a title, and tamano then counts the gap of 8 as well.
void EqBoton::fijarTitulo(const QString& titulo) {
    if (campos_.titulo == titulo) return;
    campos_.titulo = titulo;
    setText(titulo);
    if (!campos_.crecer) setFixedWidth(tamano(campos_).width());
    update();
}

// Label colour at the two ends of the hover, which paintEvent mixes. Only `fantasma` and `oculto`
// give different colours for the two.
Color EqBoton::color(Estilo estilo, bool encima) {
    switch (estilo) {
        case Estilo::normal:
        case Estilo::linea: return Fichas::texto;
        case Estilo::acento: return Fichas::acentoTinta();
        case Estilo::fantasma: return encima ? Fichas::texto : Fichas::texto2;
        case Estilo::ambar: return Color::fijo(0x1A1206);
        case Estilo::oculto: return encima ? Fichas::texto : Fichas::texto3;
        case Estilo::ocultoVivo: return Fichas::acento();
    }
    return Fichas::texto;
}

// No value means a clear border, which pintarPlano turns into alpha 0. The accent style has none
// here because pintarElevado strokes its own gradient rim.
std::optional<Color> EqBoton::borde(Estilo estilo, bool encima) {
    switch (estilo) {
        case Estilo::normal:
        case Estilo::linea: return Fichas::filete2;
        case Estilo::fantasma: return std::nullopt;
        case Estilo::ambar: return Fichas::ambar;
        case Estilo::oculto:
        case Estilo::ocultoVivo: return encima ? std::optional<Color>(Fichas::filete2) : std::nullopt;
        case Estilo::acento: break;
    }
    return std::nullopt;
}

// Face of the accent button only; flat styles take their tint from cuerpoPlano.
Color EqBoton::fondo(bool encima) { return encima ? Fichas::acentoOscuro() : Fichas::acento(); }

// One end state of a flat style. The glass and its tint depend on the style alone, while the
// numbers and the border may change with hover; pintarPlano relies on that when it takes the face
// from the resting state.
EqBoton::CuerpoPlano EqBoton::cuerpoPlano(Estilo estilo, bool encima) {
    CuerpoPlano c{};
    c.vidrio = !sinCara(estilo);
    c.brillo = encima ? 0.26 : 0.18;
    switch (estilo) {
        case Estilo::linea: c.tinte = Fichas::vidrioTinteTenue; break;
        case Estilo::ambar: c.tinte = Fichas::ambar; break;
        case Estilo::normal:
        case Estilo::ocultoVivo: c.tinte = Fichas::vidrioTinte; break;
        default: break;
    }
    // The && binds tighter than the ?:, so the whole condition picks 0.05: hovered, and neither
    // amber, which brightens its tint through `luz` instead, nor `oculto`.
    c.realce = encima && estilo != Estilo::ambar && estilo != Estilo::oculto ? 0.05 : 0;
    c.borde = borde(estilo, encima);
    // With 0 in both states seguirAlHalo adds no shadow at all for the faceless styles.
    c.sombraOpacidad = sinCara(estilo) ? 0 : (encima ? 0.22 : 0.16);
    c.sombraRadio = encima ? 5 : 3;
    c.sombraDesplazamiento = encima ? 3 : 2;
    c.luz = estilo == Estilo::ambar && encima ? 0.05 : 0;
    return c;
}

// One end state of the accent body, read from rows of four. Pressed wins over hovered, and the
// size counts only at rest: a small hovered button takes column 1, so its glow radius is 16, the
// same as a medium one.
EqBoton::CuerpoElevado EqBoton::cuerpoElevado(Talla talla, bool encima, bool presionado, bool oscuro) {
    CuerpoElevado c{};
    // Columns: pressed, hovered, rest s, rest m.
    const int col = presionado ? 0 : encima ? 1 : talla == Talla::s ? 2 : 3;
    auto v = [col](std::array<double, 4> fila) { return fila[static_cast<std::size_t>(col)]; };
    // Light windows keep 0.45 of the glass shine and bounce: the hovered shine is 0.4 * 0.45 =
    // 0.18.
    const double factor = oscuro ? 1.0 : 0.45;
    c.resplandorEncoge = v({4, 10, 6, 8});
    c.resplandorDesplazamiento = v({4, 14, 6, 10});
    c.resplandorRadio = v({6, 16, 8, 12});
    c.resplandorOpacidad = v({0.5, 0.65, 0.5, 0.55});
    c.brillo = v({0.18, 0.4, 0.34, 0.34}) * factor;
    c.rebote = v({0.1, 0.22, 0.22, 0.22}) * factor;
    c.realceArriba = v({0.12, 0.22, 0.18, 0.18});
    c.bordeArriba = v({0.45, 0.95, 0.8, 0.8});
    c.bordeAbajo = v({0.2, 0.45, 0.32, 0.32});
    c.sombraDeAcento = v({0.15, 0.55, 0.42, 0.42});
    // These values look at `encima` alone. The callers ask for the pressed state with `encima`
    // false, so a press eases them back to their resting numbers, here from 9 to 7.
    c.sombraDeAcentoRadio = encima ? 9 : 7;
    c.sombraOpacidad = encima ? 0.1 : 0.08;
    c.sombraRadio = encima ? 2 : 1;
    c.sombraDesplazamiento = encima ? 2 : 1;
    // No system glass here, so the face keeps the fuller tint of the imitation.
    c.opacidadDelTinte = oscuro ? 0.68 : 1.0;
    // Saturation and tint opacity depend only on the window's aspect, so pintarElevado can read
    // them from any of its three states.
    c.saturacion = oscuro ? 1.22 : 1.06;
    c.luz = oscuro ? (encima ? 0.05 : 0.035) : 0;
    return c;
}

// The spacing grows with the size: 0.23 for 11.5 and 0.24 for 12. tamano measures with this font
// and paintEvent draws with it; a different font in either would make the label miss its frame.
QFont EqBoton::fuente(Talla talla) {
    const double tamano = talla == Talla::s ? 11.5 : 12;
    return conInterletra(Fichas::Tipo::texto(tamano, Fichas::Tipo::Peso::semi), 0.02 * tamano);
}

// Width by precedence: an explicit `ancho`, then the square side, then content plus padding. A
// small button with an icon and a title 40 wide has 14 + 8 + 40 = 62 of content, and 62 + 24 = 86
// passes the minimum of 72.
QSize EqBoton::tamano(const Campos& c) {
    const bool s = c.talla == Talla::s;
    const double h = s ? 28 : 32;
    double contenido = 0;
    if (c.icono) contenido += s ? 14 : 16;
    if (c.titulo) {
        if (c.icono) contenido += 8;
        contenido += QFontMetricsF(fuente(c.talla)).horizontalAdvance(*c.titulo);
    }
    const double relleno = c.cuadrado ? 0 : (s ? 12 : 14);
    double ancho = c.ancho ? *c.ancho : c.cuadrado ? h : contenido + 2 * relleno;
    // An explicit width is taken as given, with no minimum. A medium title 50 wide would give 78
    // and is raised to 88.
    const double minimo = c.ancho ? 0 : c.cuadrado ? h : c.estilo == Estilo::fantasma ? 0 : (s ? 72 : 88);
    ancho = std::max(ancho, minimo);
    // Rounded up, so a fractional text width is never cut.
    return {static_cast<int>(std::ceil(ancho)), static_cast<int>(h)};
}

// A change of window aspect or of the enabled state alters the shadows, so the halo is refreshed
// here without waiting for a paint. Each event still goes on to the base class, which does the
// clicking.
bool EqBoton::event(QEvent* evento) {
    if (evento->type() == AspectoDeVentana::evento()) seguirAlHalo();
    if (evento->type() == QEvent::EnabledChange) {
        seguirAlHalo();
        update();
    }
    return QAbstractButton::event(evento);
}

// Rebuilds the full shadow list from the current levels: three shadows for the accent style, one
// or none for the flat ones.
void EqBoton::seguirAlHalo() {
    // A disabled button shows no hover or press, only its resting body, dimmed.
    const bool apagado = !isEnabled();
    const double e = apagado ? 0 : nivelEncima_.valor(), pr = apagado ? 0 : nivelPresion_.valor();
    const double atenuar = apagado ? opacidadApagado : 1.0;
    // Same scale and sink as in paintEvent, so the shadows shrink and drop with the body.
    const double s = mezcla(1.0, 0.97, pr);
    const double dy = campos_.estilo == Estilo::acento ? pr : 0;
    std::vector<Halo::Sombra> sombras;
    auto sombra = [&](Color color, double radio, double desplazamiento) {
        Halo::Sombra h;
        h.color = color.conOpacidad(atenuar);
        h.radio = radio;
        h.desplazamiento = QPointF(0, desplazamiento + dy);
        h.esquina = 7;
        h.escala = s;
        return h;
    };
    if (campos_.estilo == Estilo::acento) {
        const bool oscuro = AspectoDeVentana::de(this) == Apariencia::Aspecto::oscuro;
        // Takes a pointer to a field and mixes rest to hover by e, then that result to pressed by
        // pr. Glow radius of a medium button, fully hovered and half pressed: 12 to 16 gives 16,
        // then halfway to 6 gives 11.
        auto valor = [&](double CuerpoElevado::*campo) {
            const double reposo = cuerpoElevado(campos_.talla, false, false, oscuro).*campo;
            const double encima = cuerpoElevado(campos_.talla, true, false, oscuro).*campo;
            const double presion = cuerpoElevado(campos_.talla, false, true, oscuro).*campo;
            return mezcla(mezcla(reposo, encima, e), presion, pr);
        };
        // The coloured glow, drawn in from the button's outline by `encoger`.
        Halo::Sombra brillo =
            sombra(Fichas::acento().conOpacidad(valor(&CuerpoElevado::resplandorOpacidad)),
                   valor(&CuerpoElevado::resplandorRadio), valor(&CuerpoElevado::resplandorDesplazamiento));
        brillo.encoger = valor(&CuerpoElevado::resplandorEncoge);
        brillo.soloDebajo = true;
        sombras.push_back(brillo);
        // A faint neutral shadow, then an accent one with no offset of its own, which moves only
        // with the sink of the press.
        sombras.push_back(sombra(Color::fijo(0x000000, valor(&CuerpoElevado::sombraOpacidad)),
                                 valor(&CuerpoElevado::sombraRadio), valor(&CuerpoElevado::sombraDesplazamiento)));
        sombras.push_back(sombra(Fichas::acento().conOpacidad(valor(&CuerpoElevado::sombraDeAcento)),
                                 valor(&CuerpoElevado::sombraDeAcentoRadio), 0));
    } else {
        const CuerpoPlano reposo = cuerpoPlano(campos_.estilo, false), encima = cuerpoPlano(campos_.estilo, true);
        const double opacidad = mezcla(reposo.sombraOpacidad, encima.sombraOpacidad, e);
        if (opacidad > 0)
            sombras.push_back(sombra(Color::fijo(0x000000, opacidad), mezcla(reposo.sombraRadio, encima.sombraRadio, e),
                                     mezcla(reposo.sombraDesplazamiento, encima.sombraDesplazamiento, e)));
    }
    // Called with an empty list too, so a button that changed to a faceless style hands over no
    // shadows.
    halo_->fijar(std::move(sombras));
}

// Paints from back to front: glass, hover highlight, border. The order matters, as each layer lies
// over the one before.
void EqBoton::pintarPlano(QPainter& p, const QRectF& marco, double e) {
    const CuerpoPlano reposo = cuerpoPlano(campos_.estilo, false), encima = cuerpoPlano(campos_.estilo, true);
    const QPainterPath r = Figura::redondeada(7).en(marco);
    if (reposo.vidrio) {
        EqPiezaDeVidrio::Campos cara{Figura::redondeada(7),
                                     Material::hudWindow,
                                     mezcla(reposo.brillo, encima.brillo, e),
                                     reposo.tinte,
                                     0,
                                     false};
        // Amber is brightened in plain RGB, so its tint is first resolved for this window and then
        // fixed again. Saturation 1.0 leaves the hue alone.
        if (cara.tinte && campos_.estilo == Estilo::ambar)
            cara.tinte = fijoDe(ajustar(cara.tinte->en(this), mezcla(reposo.luz, encima.luz, e), 1.0));
        EqPiezaDeVidrio::pintar(p, marco, cara, this);
    }
    const double realce = mezcla(reposo.realce, encima.realce, e);
    if (realce > 0) p.fillPath(r, Fichas::texto.conOpacidad(realce).en(this));
    // A missing border stands as alpha 0, which lets the border of `oculto` fade in with e.
    const QColor bordeReposo = reposo.borde ? reposo.borde->en(this) : QColor(0, 0, 0, 0);
    const QColor bordeEncima = encima.borde ? encima.borde->en(this) : QColor(0, 0, 0, 0);
    const QColor b = mezclar(bordeReposo, bordeEncima, e);
    if (b.alpha() > 0) {
        p.setPen(QPen(b, 1.0));
        p.setBrush(Qt::NoBrush);
        // A pen 1 wide is centred on its path, so the path moves in by half to keep the stroke
        // inside the frame, and the corner radius drops from 7 to 6.5 with it.
        p.drawRoundedRect(marco.adjusted(0.5, 0.5, -0.5, -0.5), 6.5, 6.5);
    }
}

// Paints the accent body: tinted glass, a light line along the top, then the gradient rim. The
// three states a, b and c are rest, hovered and pressed, mixed just as in seguirAlHalo.
void EqBoton::pintarElevado(QPainter& p, const QRectF& marco, double e, double pr) {
    const bool oscuro = AspectoDeVentana::de(this) == Apariencia::Aspecto::oscuro;
    const CuerpoElevado a = cuerpoElevado(campos_.talla, false, false, oscuro);
    const CuerpoElevado b = cuerpoElevado(campos_.talla, true, false, oscuro);
    const CuerpoElevado c = cuerpoElevado(campos_.talla, false, true, oscuro);
    auto valor = [&](double CuerpoElevado::*campo) { return mezcla(mezcla(a.*campo, b.*campo, e), c.*campo, pr); };
    // Hover mixes the two accent colours first; the tint opacity scales the alpha next, and
    // ajustar, which keeps alpha, shifts light and saturation last.
    QColor cara = mezclar(fondo(false).en(this), fondo(true).en(this), e);
    cara.setAlphaF(static_cast<float>(cara.alphaF() * a.opacidadDelTinte));
    cara = ajustar(cara, valor(&CuerpoElevado::luz), a.saturacion);
    EqPiezaDeVidrio::pintar(p, marco,
                            {Figura::redondeada(7), Material::hudWindow, valor(&CuerpoElevado::brillo), fijoDe(cara),
                             valor(&CuerpoElevado::rebote), false},
                            this);
    const QPainterPath r = Figura::redondeada(7).en(marco);
    // The clip keeps the 1-high line from poking out of the rounded corners; restore lifts it
    // again, or the rim's outer edge would be clipped too.
    p.save();
    p.setClipPath(r);
    p.fillRect(QRectF(marco.left(), marco.top(), marco.width(), 1),
               colorRGB(0xFFFFFF, valor(&CuerpoElevado::realceArriba)));
    p.restore();
    QLinearGradient borde(marco.topLeft(), marco.bottomLeft());
    borde.setColorAt(0, Fichas::acentoClaro().conOpacidad(valor(&CuerpoElevado::bordeArriba)).en(this));
    borde.setColorAt(1, Fichas::acentoClaro().conOpacidad(valor(&CuerpoElevado::bordeAbajo)).en(this));
    p.setPen(QPen(QBrush(borde), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(marco.adjusted(0.5, 0.5, -0.5, -0.5), 6.5, 6.5);
}

// The halo is refreshed first, from the same levels this frame uses for the body.
void EqBoton::paintEvent(QPaintEvent*) {
    seguirAlHalo();
    const bool apagado = !isEnabled();
    const double e = apagado ? 0 : nivelEncima_.valor(), pr = apagado ? 0 : nivelPresion_.valor();
    // Disabled, the button is drawn whole on a layer laid down at the dimmed opacity: its
    // overlapping layers would otherwise add up to more than that.
    PintorEnCapa capa(this, apagado ? opacidadApagado : 1.0);
    QPainter& p = capa.pintor();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF marco(rect());
    // Pressed: 0.97 about the centre, and the accent button sinks 1 pt.
    const double s = mezcla(1.0, 0.97, pr);
    // Painter transforms apply to the drawing in reverse order: the centre goes to the origin, is
    // scaled, then returns with the sink added. A fully pressed button 100 wide is drawn 97 wide,
    // 1.5 in from each side.
    p.translate(marco.center() + QPointF(0, campos_.estilo == Estilo::acento ? pr : 0));
    p.scale(s, s);
    p.translate(-marco.center());
    if (campos_.estilo == Estilo::acento)
        pintarElevado(p, marco, e, pr);
    else
        pintarPlano(p, marco, e);

    // The label: icon and title side by side, spacing 8, centred.
    const bool chico = campos_.talla == Talla::s;
    const QColor frente = mezclar(color(campos_.estilo, false).en(this), color(campos_.estilo, true).en(this), e);
    const double lado = chico ? 14 : 16;
    double ancho = 0;
    // Adds up the label as tamano does, without the padding; centring on the frame also serves
    // buttons wider than their content.
    if (campos_.icono) ancho += lado;
    const QFont f = fuente(campos_.talla);
    const double texto = campos_.titulo ? QFontMetricsF(f).horizontalAdvance(*campos_.titulo) : 0;
    if (campos_.titulo) ancho += texto + (campos_.icono ? 8 : 0);
    double x = marco.center().x() - ancho / 2;
    if (campos_.icono) {
        EqIcono::pintar(p, *campos_.icono, QRectF(x, 0, lado, marco.height()), lado, frente);
        x += lado + 8;
    }
    if (campos_.titulo) {
        p.setFont(f);
        p.setPen(frente);
        // One extra unit of width and no clipping keep rounding from cutting the last letter.
        p.drawText(QRectF(x, 0, texto + 1, marco.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                   *campos_.titulo);
    }
}

// Each connection holds its own copy of the callback, so the reference need not outlive this call,
// and both end with the button. The callback must not be empty, as it is called untested. Dragging
// off a held button also reports false, because Qt emits released then.
void presionable(QAbstractButton* boton, const std::function<void(bool)>& presionado) {
    QObject::connect(boton, &QAbstractButton::pressed, boton, [presionado] { presionado(true); });
    QObject::connect(boton, &QAbstractButton::released, boton, [presionado] { presionado(false); });
}

// The label must not be null. Adding it to the layout makes it a child of this button, which then
// owns it.
Plano::Plano(QWidget* etiqueta, std::function<void()> accion, QWidget* padre) : QAbstractButton(padre) {
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(etiqueta);
    // The label and its pieces take no clicks, so the whole rectangle is the target.
    etiqueta->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A button's roles would make the label's text take ButtonText, which the label's palette never sets.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    manita(this);
    connect(this, &QAbstractButton::clicked, this, [accion = std::move(accion)] {
        if (accion) accion();
    });
}

// The layout has no margins, so the target is exactly as large as the label wants to be.
QSize Plano::sizeHint() const { return layout()->sizeHint(); }

}  // namespace zunar
