// The result of a run: what the room did against the target, what the correction does, three
// findings, and keep, compare or discard. Everything comes from one reading made afresh.
#include "Negocio/Sistema/Sistema.h"
#include "Pantallas/Autoajuste/EqMedicion.h"
#include "Pantallas/Autoajuste/BotonDelAutoajuste.h"
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqInset.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/LineaCortada.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace zunar {

namespace {

using PesoDelResultado = Fichas::Tipo::Peso;

// The whole number nearest to x, halves away from zero.
long long enteroDelResultado(double x) { return std::isfinite(x) ? std::llround(x) : 0; }

bool enListaDelResultado(const std::vector<int>& lista, int i) { return std::find(lista.begin(), lista.end(), i) != lista.end(); }

// Signed distance from the target in dB, positive where the room adds: 7 measured against a target
// of 1.5 gives 5.5, and -4 gives -5.5. The index must be valid both in l.medido and in the
// frequency table.
double desvioDelResultado(const SeccionAutoajuste::Lectura& l, int i) {
    const double hz = Banda::frecuencias()[static_cast<std::size_t>(i)];
    return l.medido[static_cast<std::size_t>(i)] - SeccionAutoajuste::objetivo(hz);
}

QString rotuloDelResultado(int i) { return QString::fromStdString(Banda::rotuloLargo(i)); }

// Room modes: peaks below this.
constexpr double kModosHastaHz = 300;
// A speaker's roll-off: its bands more than this below the reference, from its high-pass up.
constexpr double kCaidaDeLaBocina = 6;

// The sample's fixed curves, at these frequencies. The 125-Hz dip its card leaves alone stays
// where it was measured.
constexpr double kHzDeMuestra[] = {20,  32,   45,   62,   80,   100,  125,   160,   200,   300,
                                   500, 800,  1200, 2000, 3000, 5000, 8000, 12000, 16000, 20000};
// Runs parallel to kHzDeMuestra, as does the array after it. curvas() takes its loop length from
// the frequencies alone, so an entry added there needs a partner in both.
constexpr double kMedidoDeMuestra[] = {-9,   -4,  1,    5,   9,    5,   -7,   -2,   2.4,  0.8,
                                       -1.2, 1.6, -1.4, 2.2, -1.6, 1.2, -2.2, -4.2, -7,   -10};
// The level once corrected, not the gain applied: at 80 Hz the measured 9 comes down to 0.6.
constexpr double kConDeMuestra[] = {-12, -9,  -4,   -0.8, 0.6,  1.1, -7,   -0.4, 0.9,  0.5,
                                    0.1, 0.6, -0.3, 0.7,  -0.4, 0.3, -0.5, -1.1, -1.8, -2.6};

// Wrapped text in a colour token, as many lines as it needs.
QLabel* parrafoDelResultado(const QString& texto, const QFont& fuente, const Color& color, const QString& nombre,
                            const QWidget* aspecto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setAccessibleName(texto);
    l->setWordWrap(true);
    l->setFont(fuente);
    QPalette paleta = l->palette();
    // aspecto is the widget whose appearance decides the colour, and it may differ from the
    // parent. The label then keeps a plain colour that a later change of appearance doesn't update
    // by itself.
    paleta.setColor(QPalette::WindowText, color.en(aspecto));
    l->setPalette(paleta);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A small filled shape in a colour token: the legend's bar, a card's dot, the cards' divider.
class MuestraDelResultado : public QWidget {
public:
    MuestraDelResultado(Color color, double opacidad, bool redonda, QSize tam, QWidget* padre)
        : QWidget(padre), color_(color), opacidad_(opacidad), redonda_(redonda) {
        // Fixed in both directions by default; hallazgo loosens the height to turn a 1 by 1 sample
        // into a divider.
        setFixedSize(tam);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setOpacity(opacidad_);
        p.setBrush(color_.en(this));
        if (redonda_)
            p.drawEllipse(QRectF(rect()));
        else
            p.drawRect(rect());
    }

private:
    Color color_;
    double opacidad_;
    bool redonda_;
};

// A rounded plate with a hairline border behind the legend and the thumbnail.
class PlacaDelResultado : public QWidget {
public:
    PlacaDelResultado(double opacidad, QWidget* padre) : QWidget(padre), opacidad_(opacidad) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so the one-point border falls on whole pixels instead of
        // being smeared over two, and isn't cut by the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setOpacity(opacidad_);
        p.setBrush(Fichas::panel.en(this));
        p.drawRoundedRect(r, 6, 6);
        // Back to full opacity, so that only the fill is translucent and the hairline isn't.
        p.setOpacity(1);
        p.setPen(QPen(Fichas::filete2.en(this), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 6, 6);
    }

private:
    double opacidad_;
};

// The thumbnail chart, clipped to its plate's corners.
class MiniaturaDelResultado : public PlacaDelResultado {
public:
    MiniaturaDelResultado(EqMedicion::Datos datos, QWidget* padre) : PlacaDelResultado(0.92, padre) {
        setObjectName(QStringLiteral("miniatura"));
        setFixedSize(150, 44);
        grafica_ = new EqMedicion(std::move(datos), this);
        // The size was fixed just before, so rect() is already 150 by 44 and the chart needs
        // placing only once.
        grafica_->setGeometry(rect());
        QPainterPath borde;
        borde.addRoundedRect(QRectF(rect()), 6, 6);
        // A child paints over its parent, so the chart's square corners would cover the plate's
        // rounded ones. The mask cuts them with the same radius of 6 that the plate uses.
        grafica_->setMask(QRegion(borde.toFillPolygon().toPolygon()));
    }

private:
    EqMedicion* grafica_ = nullptr;
};

// The chart's inside: the chart filling it, the legend at its top right and the thumbnail at
// its bottom right.
class LienzoDelResultado : public QWidget {
public:
    LienzoDelResultado(EqMedicion* grafica, QWidget* leyenda, QWidget* miniatura)
        : grafica_(grafica), leyenda_(leyenda), miniatura_(miniatura) {
        // The canvas becomes the parent of all three and so owns them. They overlap, which is why
        // resizeEvent places them by hand instead of a layout; raising the other two keeps them
        // above the chart.
        for (QWidget* w : {static_cast<QWidget*>(grafica_), leyenda_, miniatura_}) w->setParent(this);
        leyenda_->raise();
        miniatura_->raise();
        setMinimumHeight(120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        grafica_->setGeometry(rect());
        const QSize l = leyenda_->sizeHint();
        // Both overlays hang 12 from the right edge. On a 600 by 300 canvas, a legend 250 wide
        // starts at x 338, and the 150 by 44 thumbnail goes to x 438, y 224.
        leyenda_->setGeometry(width() - 12 - l.width(), 34, l.width(), l.height());
        miniatura_->move(width() - 12 - miniatura_->width(), height() - 32 - miniatura_->height());
    }

private:
    EqMedicion* grafica_;
    QWidget* leyenda_;
    QWidget* miniatura_;
};

}  // namespace

// --- The reading --------------------------------------------------------------------------------

SeccionAutoajuste::Lectura SeccionAutoajuste::Lectura::muestra() {
    // Sets only the summary figures and leaves the band vectors empty. The methods that build
    // texts, curves and marks therefore test l.real first and take the sample from their own
    // constants.
    Lectura l;
    l.pasoAltosHz = 62.0;
    l.antes = 9.4;
    l.despues = 3.1;
    l.posiciones = 3;
    return l;
}

// Chooses the source in order: the result just measured, then the curve stored for the output,
// then the sample. A stored curve counts only if it has a measured response exactly as long as its
// gains; otherwise the sample is shown rather than half a reading.
SeccionAutoajuste::Lectura SeccionAutoajuste::lecturaDe(const std::optional<Medicion::Resultado>& resultado,
                                                        const std::optional<Almacen::CurvaDeAparato>& guardada) {
    Lectura l;
    if (resultado) {
        l.medido = resultado->medido;
        l.correccion = resultado->correccion;
        l.pasoAltosHz = resultado->pasoAltosHz;
        l.antes = resultado->antes;
        l.despues = resultado->despues;
        l.posiciones = resultado->posiciones;
        l.sinMedir = resultado->sinMedir;
    } else if (guardada && guardada->respuestaMedida && guardada->respuestaMedida->size() == guardada->ganancias.size()) {
        l.medido = *guardada->respuestaMedida;
        l.correccion = guardada->ganancias;
        // No stored high-pass becomes 0, which the other methods read as no filter.
        l.pasoAltosHz = guardada->pasoAltosHz.value_or(0);
        l.antes = guardada->antes;
        l.despues = guardada->despues;
        // Clamped while still 64 bits wide, so that narrowing to int can't wrap a stray value: -3
        // becomes 0 and 5000 becomes 1000.
        l.posiciones = static_cast<int>(std::clamp<std::int64_t>(guardada->posiciones, 0, 1000));
        // Indexes outside the bands are dropped before they are narrowed, since a later comparison
        // by int could otherwise match the wrong band.
        for (const std::int64_t b : guardada->bandasMudas)
            if (b >= 0 && b < Banda::cuantas) l.sinMedir.push_back(static_cast<int>(b));
    } else {
        return Lectura::muestra();
    }
    // Only the two measured sources reach this point; the sample has already returned.
    l.real = true;
    // Stored data may be longer than the bands or short of corrections: cut, never read past.
    const std::size_t n = std::min({l.medido.size(), l.correccion.size(), static_cast<std::size_t>(Banda::cuantas)});
    // From here on both vectors have the same length, so an index valid in one is valid in the
    // other: 10 measured values with 8 corrections leave 8 of each. hallazgos relies on this when
    // it reads the correction at a peak or a dip.
    l.medido.resize(n);
    l.correccion.resize(n);
    // An infinite value would rule out every band in extremos, and comparisons with NaN are false
    // whichever way they are written. Both become 0, meaning no high-pass.
    if (!std::isfinite(l.pasoAltosHz)) l.pasoAltosHz = 0;
    return l;
}

// The reading is returned by value with its own vectors, so what a caller holds stays the same
// even if the meter moves on.
SeccionAutoajuste::Lectura SeccionAutoajuste::lectura() const {
    return lecturaDe(medidor_->resultado(), facade_.medicionDeLaSalida());
}

// The deviations, the drawn target and the findings all take the target from here, so they can't
// disagree.
double SeccionAutoajuste::objetivo(double hz) { return Medicion::objetivo(hz); }

// Turns a reading into point lists for the chart. For a real one the corrected curve is computed,
// not measured: each band is the measured level plus its gain, so 6 with a correction of -5 is
// drawn at 1.
SeccionAutoajuste::Curvas SeccionAutoajuste::curvas(const Lectura& l) {
    Curvas c;
    if (!l.real) {
        for (std::size_t i = 0; i < std::size(kHzDeMuestra); ++i) {
            c.medido.emplace_back(kHzDeMuestra[i], kMedidoDeMuestra[i]);
            c.con.emplace_back(kHzDeMuestra[i], kConDeMuestra[i]);
        }
        // Five points are enough because each curve carries its own frequencies and needn't share
        // the grid of the others.
        c.objetivo = {{20, 2.5}, {200, 1.4}, {1000, 0}, {5000, -1.6}, {20000, -4.5}};
        return c;
    }
    const auto& hz = Banda::frecuencias();
    for (std::size_t i = 0; i < l.medido.size() && i < hz.size(); ++i) {
        c.medido.emplace_back(hz[i], l.medido[i]);
        // A band without a correction counts as untouched, so the sum also holds for a reading
        // whose vectors differ in length.
        c.con.emplace_back(hz[i], l.medido[i] + (i < l.correccion.size() ? l.correccion[i] : 0));
    }
    // The target covers the whole frequency table, even when the measured curve was cut shorter.
    for (const double f : hz) c.objetivo.emplace_back(f, objetivo(f));
    return c;
}

// Splits by band index, not by hertz: 12 is still bass, 13 to 24 are mids and 25 starts the
// treble. hallazgos uses the same edge at 12 when it words a dip, so move both together.
QString SeccionAutoajuste::zona(int banda) {
    if (banda <= 12) return tr("los graves");
    if (banda <= 24) return tr("los medios");
    return tr("los agudos");
}

// Finds the band furthest above the target and the one furthest below it, leaving a field empty
// when no band qualifies. The headline, the cards and the chart's marks all ask this method, so
// they point at the same bands.
SeccionAutoajuste::Extremos SeccionAutoajuste::extremos(const Lectura& l) {
    Extremos e;
    std::optional<double> pico, hoyo;
    const int n = static_cast<int>(std::min<std::size_t>(l.medido.size(), Banda::cuantas));
    // Above a high-pass the speaker rolls off until its first band within 6 dB of the reference:
    // that is the limit card's, not a hole.
    bool cayendo = l.pasoAltosHz > 0;
    for (int i = 0; i < n; ++i) {
        // Silent bands and those below the high-pass are passed over before the roll-off test, so
        // they neither count as extremes nor end the roll-off.
        if (enListaDelResultado(l.sinMedir, i) || Banda::frecuencias()[static_cast<std::size_t>(i)] < l.pasoAltosHz) continue;
        // The flag can only go from true to false, and it looks at the measured level, not at the
        // distance from the target. With -10, -8, -5 and -9 from the high-pass up, the first two
        // are skipped, -5 ends the roll-off, and -9 is then judged like any other band.
        cayendo = cayendo && l.medido[static_cast<std::size_t>(i)] < -kCaidaDeLaBocina;
        if (cayendo) continue;
        const double d = desvioDelResultado(l, i);
        // Strictly beyond: on a tie the lower band stays.
        if (d > 2 && (!pico || d > *pico)) {
            pico = d;
            e.sube = i;
        }
        if (d < -2 && (!hoyo || d < *hoyo)) {
            hoyo = d;
            e.hoyo = i;
        }
    }
    return e;
}

// A peak takes the headline over a dip whatever their sizes: with one band 3 dB over and another 8
// dB under, the title speaks of the 3. The dip is named only when no band stands more than 2 dB
// above the target.
QString SeccionAutoajuste::titulo(const Lectura& l) {
    if (!l.real) return tr("Tu cuarto estaba metiendo %1 dB de más en %2").arg(9).arg(zona(6));
    const Extremos e = extremos(l);
    if (e.sube) return tr("Tu cuarto estaba metiendo %1 dB de más en %2").arg(enteroDelResultado(desvioDelResultado(l, *e.sube))).arg(zona(*e.sube));
    // A dip's deviation is negative, so the sign is turned before rounding: -4.6 reads as 5 dB
    // missing.
    if (e.hoyo) return tr("A tu cuarto le faltaban %1 dB en %2").arg(enteroDelResultado(-desvioDelResultado(l, *e.hoyo))).arg(zona(*e.hoyo));
    return tr("Tu cuarto ya estaba bastante parejo");
}

QString SeccionAutoajuste::subtitulo(const Lectura& l) {
    const QString resto = tr("Lo que tus bocinas no pueden dar, no se lo pedí. Encima de esto va tu perfil: si quieres "
                             "más graves, súbelos en Música, no aquí.");
    // The sample's figures, replaced below when the reading is real.
    double corte = 11, realce = 4;
    if (l.real) {
        const auto& c = l.correccion;
        // The deepest cut is the smallest gain with its sign turned, and the boost is the largest
        // gain. Gains of -6.2, 0 and 3.4 give "Corté 6 dB y realcé 3." The empty test matters
        // because the iterator returned for an empty vector can't be dereferenced.
        corte = c.empty() ? 0 : -*std::min_element(c.begin(), c.end());
        realce = c.empty() ? 0 : *std::max_element(c.begin(), c.end());
    }
    QStringList partes;
    // The threshold matches the rounding: whatever passes it rounds to at least 1, so the sentence
    // can't announce 0 dB. If all gains are boosts, corte is negative and drops out here as well.
    if (corte > 0.5) partes << tr("Corté %1 dB").arg(enteroDelResultado(corte));
    if (realce > 0.5) partes << tr("realcé %1").arg(enteroDelResultado(realce));
    const QString apertura = partes.isEmpty() ? tr("Casi no hubo que tocar nada.") : partes.join(tr(" y ")) + QLatin1Char('.');
    return tr("%1 %2").arg(apertura, resto);
}

// Returns one card each for peak, dip and limit, in that order. When there is nothing to report
// the card says so, and the row keeps its three columns.
std::array<SeccionAutoajuste::Hallazgo, 3> SeccionAutoajuste::hallazgos(const Lectura& l, const QString& salida) {
    const QString cancelacion = tr("Es cancelación, no falta de graves: realzarlo no lo llena.");
    // The sample's cards are written out because extremos finds nothing in a reading without
    // bands.
    if (!l.real)
        return {Hallazgo{Fichas::acento(), tr("Corregido"), tr("Modo del cuarto en %1").arg(QStringLiteral("63 Hz")),
                         tr("Sube %1 dB ahí. Lo bajé %2.").arg(9).arg(8)},
                Hallazgo{Fichas::texto2, tr("No se toca"), tr("Hoyo en %1").arg(QStringLiteral("125 Hz")), cancelacion},
                Hallazgo{Fichas::ambar, tr("Límite medido"),
                         tr("Tus %1 se rinden en %2 Hz").arg(tr("Bocinas de prueba")).arg(62),
                         tr("Puse un filtro, no un realce.")}};
    const Extremos e = extremos(l);
    const auto& hz = Banda::frecuencias();
    std::array<Hallazgo, 3> h;

    h[0].tono = Fichas::acento();
    h[0].cap = tr("Corregido");
    if (e.sube) {
        const auto i = static_cast<std::size_t>(*e.sube);
        // Room modes live in the bass; a peak higher up is named as what it is.
        h[0].titulo = hz[i] < kModosHastaHz ? tr("Modo del cuarto en %1").arg(rotuloDelResultado(*e.sube))
                                            : tr("Pico en %1").arg(rotuloDelResultado(*e.sube));
        // The gain changes sign so that a cut reads as a positive amount: a deviation of 7.4 with
        // a gain of -6.1 gives "Sube 7 dB ahí. Lo bajé 6."
        h[0].detalle = tr("Sube %1 dB ahí. Lo bajé %2.").arg(enteroDelResultado(desvioDelResultado(l, *e.sube))).arg(enteroDelResultado(-l.correccion[i]));
    } else {
        h[0].titulo = tr("Sin picos que corregir");
        h[0].detalle = tr("Nada se salía más de 2 dB del objetivo.");
    }

    // The card says what the curve does at the dip: left alone (no boost there), filled, or
    // raised part of the way.
    h[1].tono = Fichas::texto2;
    if (e.hoyo) {
        const auto i = static_cast<std::size_t>(*e.hoyo);
        // Target, measured level and gain at the dip; t - m is how much was missing.
        const double t = objetivo(hz[i]), m = l.medido[i], c = l.correccion[i];
        h[1].titulo = tr("Hoyo en %1").arg(rotuloDelResultado(*e.hoyo));
        // A gain of zero or less means the dip wasn't raised. Up to band 12 the text blames
        // cancellation; above it, the card says that 0 dB were given.
        if (c <= 0) {
            h[1].cap = tr("No se toca");
            h[1].detalle = *e.hoyo > 12 ? tr("Le di %1 dB; más sería forzar la bocina.").arg(0) : cancelacion;
        } else if (c < (t - m) - 1) {
            // The gain falls more than 1 dB short of what was missing. For a dip of 6 dB, a gain
            // of 3 ends up here, while 5 or more is reported as filled.
            h[1].cap = tr("Rellenado");
            h[1].detalle = tr("Le di %1 dB; más sería forzar la bocina.").arg(enteroDelResultado(c));
        } else {
            h[1].cap = tr("Rellenado");
            h[1].detalle = tr("Faltaban %1 dB; los puse.").arg(enteroDelResultado(t - m));
        }
    } else {
        h[1].cap = tr("Sin hoyos");
        h[1].titulo = tr("Nada se hundía");
        h[1].detalle = tr("Ninguna banda quedó más de 2 dB por debajo.");
    }

    h[2].tono = Fichas::ambar;
    const std::size_t mudas = l.sinMedir.size();
    const QString calladas = tr("No se corrigen: lo que se midió ahí es el cuarto callado.");
    // A high-pass at 20 Hz or below isn't presented as a limit, and marcas uses the same
    // threshold. The limit comes before the silent bands, which get this card only when there is
    // no such high-pass; the footer counts them in either case.
    if (l.pasoAltosHz > 20) {
        h[2].cap = tr("Límite medido");
        // Truncated rather than rounded: 62.9 is shown as 62.
        h[2].titulo = tr("Tus %1 se rinden en %2 Hz").arg(salida).arg(static_cast<long long>(std::trunc(l.pasoAltosHz)));
        h[2].detalle = tr("Puse un filtro, no un realce.");
    } else if (mudas >= 1) {
        h[2].cap = tr("Sin señal");
        // The count is passed apart from the text so that a translation can choose between
        // singular and plural.
        h[2].titulo = tr("%n bandas no se levantaron sobre el ruido", nullptr, static_cast<int>(mudas));
        h[2].detalle = calladas;
    } else {
        h[2].cap = tr("Límite medido");
        h[2].titulo = tr("Tus bocinas llegan hasta abajo");
        h[2].detalle = tr("No hizo falta cortar nada.");
    }
    return h;
}

// Makes up to three marks in the colours of the cards' dots, so a point on the chart can be
// matched to its finding. A mark sits on the measured level, not on the corrected one.
std::vector<EqMedicion::Marca> SeccionAutoajuste::marcas(const Lectura& l) {
    if (!l.real) return {{80, 9, Fichas::acento()}, {125, -7, Fichas::texto2}, {62, 5, Fichas::ambar}};
    const auto& hz = Banda::frecuencias();
    const Extremos e = extremos(l);
    std::vector<EqMedicion::Marca> m;
    auto en = [&](int i, Color color) {
        const auto k = static_cast<std::size_t>(i);
        m.push_back({hz[k], l.medido[k], color});
    };
    if (e.sube) en(*e.sube, Fichas::acento());
    if (e.hoyo) en(*e.hoyo, Fichas::texto2);
    if (l.pasoAltosHz > 20) {
        // The mark goes on the first band at or above the high-pass, as the filter's own frequency
        // needn't be one of the bands: for 62 Hz among bands at 50, 63 and 80, it lands on 63.
        const auto primera = std::find_if(hz.begin(), hz.end(), [&](double f) { return f >= l.pasoAltosHz; });
        const auto i = static_cast<std::size_t>(primera - hz.begin());
        // Only on a band the reading has.
        if (primera != hz.end() && i < l.medido.size()) en(static_cast<int>(i), Fichas::ambar);
    }
    return m;
}

// Joins the number of positions with the state of the bands: 3 positions and two silent bands give
// "3 posiciones · 2 sin señal suficiente, sin tocar".
QString SeccionAutoajuste::informacion(const Lectura& l) {
    if (!l.real) return tr("La distorsión sube arriba de 84 dB — el volumen se topa ahí solo.");
    const QString bandas = l.sinMedir.empty()
                               ? tr("todas las bandas con señal")
                               : tr("%1 sin señal suficiente, sin tocar").arg(static_cast<long long>(l.sinMedir.size()));
    return tr("%1 posiciones · %2").arg(l.posiciones).arg(bandas);
}

// While comparing, the label tells what is being heard and that pressing goes back; otherwise it
// offers the comparison.
QString SeccionAutoajuste::tituloDeComparar(bool comparando) {
    return comparando ? tr("Así suena sin Zunar · volver") : tr("Comparar con y sin");
}

// --- The screen ---------------------------------------------------------------------------------

QWidget* SeccionAutoajuste::leyenda(const Color& color, const QString& texto, bool atenuado, QWidget* padre) {
    auto* entrada = new QWidget(padre);
    entrada->setObjectName(QStringLiteral("entradaDeLeyenda"));
    entrada->setAccessibleName(texto);
    auto* fila = new QHBoxLayout(entrada);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(6);
    // atenuado fades only the colour bar; the text beside it keeps its full strength.
    fila->addWidget(new MuestraDelResultado(color, atenuado ? 0.6 : 1.0, false, QSize(16, 2), entrada), 0, Qt::AlignVCenter);
    fila->addWidget(new LineaCortada(texto, Fichas::Tipo::texto(11), Fichas::texto2, entrada), 0, Qt::AlignVCenter);
    return entrada;
}

QWidget* SeccionAutoajuste::hallazgo(const Color& tono, const QString& cap, const QString& titulo,
                                     const QString& detalle, bool primera, QWidget* padre) {
    auto* tarjeta = new QWidget(padre);
    tarjeta->setObjectName(QStringLiteral("hallazgo"));
    tarjeta->setAccessibleName(titulo);
    auto* fila = new QHBoxLayout(tarjeta);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    // The divider belongs to the card on its right, so the first card has none. The 18 after it
    // equals the spacing between cards in resultado(), which leaves the line midway between two
    // texts.
    if (!primera) {
        auto* barra = new MuestraDelResultado(Fichas::filete, 1, false, QSize(1, 1), tarjeta);
        barra->setMinimumHeight(0);
        // Undoes the fixed height of one pixel so that the row can stretch the bar to the card's
        // height; the width stays at 1.
        barra->setMaximumHeight(QWIDGETSIZE_MAX);
        fila->addWidget(barra);
        fila->addSpacing(18);
    }
    auto* columna = new QVBoxLayout;
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(7);
    arriba->addWidget(new MuestraDelResultado(tono, 1, true, QSize(6, 6), tarjeta), 0, Qt::AlignVCenter);
    EqCap::Campos c;
    c.texto = cap;
    auto* rotulo = new EqCap(c, tarjeta);
    rotulo->setObjectName(QStringLiteral("cap"));
    rotulo->setAccessibleName(cap);
    arriba->addWidget(rotulo, 0, Qt::AlignVCenter);
    arriba->addStretch(1);
    columna->addLayout(arriba);
    columna->addSpacing(6);
    auto* t = new LineaCortada(titulo, Fichas::Tipo::texto(13.5, PesoDelResultado::semi), Fichas::texto,
                               QStringLiteral("tituloDelHallazgo"), tarjeta);
    // With its width ignored, a long title can't widen its card at the expense of its neighbours.
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    columna->addWidget(t);
    columna->addSpacing(2);
    columna->addWidget(parrafoDelResultado(detalle, Fichas::Tipo::texto(12), Fichas::texto2,
                                           QStringLiteral("detalleDelHallazgo"), padre, tarjeta));
    columna->addStretch(1);
    fila->addLayout(columna, 1);
    return tarjeta;
}

// Builds the whole screen from a single Lectura, so the figures, curves, marks and cards describe
// the same measurement. The result is already a child of resultado_ but isn't in its layout yet;
// mostrarResultado adds it there.
QWidget* SeccionAutoajuste::resultado() {
    const Lectura l = lectura();
    const Curvas c = curvas(l);
    auto* pantalla = new QWidget;
    pantalla->setObjectName(QStringLiteral("pantallaDelResultado"));
    // The colours of texts fixed at build time follow the tab's appearance.
    pantalla->setParent(resultado_);
    auto* caja = new QVBoxLayout(pantalla);
    caja->setContentsMargins(0, 14, 0, 0);
    caja->setSpacing(12);

    // Header: the headline and its sentence; the spread after and before.
    const QString encabezado = titulo(l);
    auto* cabeza = new QHBoxLayout;
    cabeza->setSpacing(20);
    auto* izquierda = new QVBoxLayout;
    izquierda->setSpacing(4);
    auto* t = new LineaCortada(encabezado,
                               conInterletra(Fichas::Tipo::texto(22, PesoDelResultado::semi), -0.44), Fichas::texto,
                               QStringLiteral("tituloDelResultado"), pantalla);
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    izquierda->addWidget(t);
    izquierda->addWidget(parrafoDelResultado(subtitulo(l), Fichas::Tipo::texto(13), Fichas::texto2,
                                             QStringLiteral("subtituloDelResultado"), resultado_, pantalla));
    izquierda->addStretch(1);
    cabeza->addLayout(izquierda, 1);
    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(4);
    auto* cifra = new LineaCortada(tr("±%1").arg(l.despues, 0, 'f', 1),
                                   conInterletra(Fichas::Tipo::cifras(40, PesoDelResultado::medio), -1.2),
                                   Fichas::acento(), QStringLiteral("cifraDelResultado"), pantalla);
    derecha->addWidget(cifra, 0, Qt::AlignRight);
    auto* antes = new LineaCortada(tr("dB · ANTES ±%1").arg(l.antes, 0, 'f', 1),
                                   conInterletra(Fichas::Tipo::cifras(10), 1), Fichas::texto3,
                                   QStringLiteral("antesDelResultado"), pantalla);
    derecha->addWidget(antes, 0, Qt::AlignRight);
    derecha->addStretch(1);
    cabeza->addLayout(derecha);
    caja->addLayout(cabeza);

    // The chart with its legend and thumbnail.
    EqMedicion::Datos datos;
    datos.rango = 15;
    datos.pad = {22, 0};
    datos.medido = c.medido;
    datos.con = c.con;
    datos.objetivo = c.objetivo;
    datos.limiteBocina = l.pasoAltosHz;
    datos.marcas = marcas(l);
    // With the engine running, the chart receives the address of its analyser, which isn't owned
    // here and has to outlive the chart. With the engine stopped it gets the facade's crestas
    // instead. If the engine runs but there is no Sistema, neither is set.
    if (facade_.motorAndando()) {
        if (Sistema* sistema = facade_.sistema()) datos.fuente = &sistema->motor().analizador();
    } else {
        datos.crestas = facade_.crestas();
    }
    auto* grafica = new EqMedicion(datos);
    grafica->setObjectName(QStringLiteral("graficaDelResultado"));
    // The thumbnail starts as a copy of the same data, so its curves and speaker limit match the
    // large chart. The marks, the live source and the crestas are then removed from the copy only.
    EqMedicion::Datos chica = datos;
    chica.pad = {4, 5};
    chica.marcas.clear();
    chica.miniatura = true;
    chica.fuente = nullptr;
    chica.crestas.reset();

    // Made without a parent, like the chart and the thumbnail, until the canvas adopts them below.
    auto* placa = new PlacaDelResultado(1, nullptr);
    placa->setObjectName(QStringLiteral("leyenda"));
    auto* entradas = new QHBoxLayout(placa);
    entradas->setContentsMargins(10, 6, 10, 6);
    entradas->setSpacing(16);
    entradas->addWidget(leyenda(Fichas::acento(), tr("Con Zunar"), false, placa));
    entradas->addWidget(leyenda(Fichas::texto2, tr("Lo que midió"), false, placa));
    entradas->addWidget(leyenda(Fichas::texto3, tr("Objetivo"), true, placa));
    auto* lienzo = new LienzoDelResultado(grafica, placa, new MiniaturaDelResultado(chica, nullptr));
    // Stretch 1 gives the chart the height that the header, the cards and the footer leave free.
    caja->addWidget(new EqInset(false, 8, true, lienzo, pantalla), 1);

    // The three findings.
    auto* fila = new QWidget(pantalla);
    fila->setObjectName(QStringLiteral("hallazgos"));
    fila->setFixedHeight(64);
    auto* tarjetas = new QHBoxLayout(fila);
    tarjetas->setContentsMargins(0, 0, 18, 0);
    tarjetas->setSpacing(18);
    const auto h = hallazgos(l, QString::fromStdString(facade_.salida()));
    for (std::size_t i = 0; i < h.size(); ++i)
        tarjetas->addWidget(hallazgo(h[i].tono, h[i].cap, h[i].titulo, h[i].detalle, i == 0, fila), 1);
    caja->addWidget(fila);
    caja->addWidget(new EqFilete(pantalla));

    // Footer: what was measured, and discard, compare, keep.
    auto* pie = new QHBoxLayout;
    pie->setSpacing(10);
    auto* info = new LineaCortada(informacion(l), Fichas::Tipo::texto(12), Fichas::texto2,
                                  QStringLiteral("informacionDelResultado"), pantalla);
    info->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    pie->addWidget(info, 1);
    // The comparison is switched off first, here and when saving, because the button that would
    // end it belongs to this screen. The measurement is dropped before the step changes.
    pie->addWidget(botonDelAutoajuste(tr("Descartar"), EqBoton::Estilo::linea, QStringLiteral("descartar"), [this] {
        facade_.fijarComparando(false);
        descartarLoMedido();
        fijarPaso(Paso::antes);
    }));
    // Label and style are taken from the facade when the screen is built, so a screen rebuilt in
    // the middle of a comparison shows the right state.
    const bool comparando = facade_.comparando();
    auto* comparar =
        botonDelAutoajuste(tituloDeComparar(comparando), comparando ? EqBoton::Estilo::ambar : EqBoton::Estilo::normal,
                           QStringLiteral("comparar"), [this] {
                               // The controller pushes the controls on every write.
                               facade_.fijarComparando(!facade_.comparando());
                           });
    // Kept so that the button can be reached after the build. The pointer is good only while this
    // screen lives, which is why mostrarResultado clears it before each rebuild.
    comparar_ = comparar;
    pie->addWidget(comparar);
    // Stores nothing by itself: it ends the comparison, goes back to Paso::antes and then opens
    // the sheet that names the measurement. Unlike discarding, it doesn't call descartarLoMedido.
    pie->addWidget(botonDelAutoajuste(tr("Guardar para estas bocinas"), EqBoton::Estilo::acento,
                                      QStringLiteral("guardar"), [this] {
                                          facade_.fijarComparando(false);
                                          fijarPaso(Paso::antes);
                                          facade_.fijarHoja(Hoja::Cual::de(Hoja::Cual::Tipo::nombrarMedicion));
                                      }));
    caja->addLayout(pie);
    if (Sonda::rastreando()) Sonda::rastrear("autoajuste: resultado · " + encabezado.toStdString());
    return pantalla;
}

// Replaces the screen with a fresh one, or just removes it outside the result step. The old one
// leaves the layout and is hidden at once, because deleteLater destroys it only back in the event
// loop. That delay lets a click handler of one of its own buttons finish first.
void SeccionAutoajuste::mostrarResultado() {
    if (pantallaDelResultado_) {
        resultado_->layout()->removeWidget(pantallaDelResultado_);
        pantallaDelResultado_->hide();
        pantallaDelResultado_->deleteLater();
    }
    // Cleared before the early return, so that it doesn't keep pointing at a button of the screen
    // being removed; resultado() sets it again when a new one is built.
    comparar_ = nullptr;
    if (paso_ != Paso::resultado) return;
    pantallaDelResultado_ = resultado();
    resultado_->layout()->addWidget(pantallaDelResultado_);
}

}  // namespace zunar
