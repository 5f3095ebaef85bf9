/*
 * Compares the delay of two audio outputs and paints it as a card with a figure, a sentence and
 * two bars. medir stores both delays and calls reconstruir, which turns them into plain values
 * through the static functions and swaps in a new body when those values differ from the ones on
 * screen. The frame, the explanation and the buttons are built once, in the constructor. The first
 * show event picks a second output if none is set, measures, and starts the one-second clock that
 * the destructor cancels. During a portrait, sample delays take the place of the readings.
 */
#include "Pantallas/BarraDeMenu/VistaDeSalidas.h"

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Pantallas/BarraDeMenu/FilaDeSalidaB.h"
#include "Pantallas/Comun/Menus/AnclaDePantalla.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "SistemaDeDiseno/EqBarraDePanel.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/RotuloDeFichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

// Takes the place of a figure, a rate or a name that is absent, so the layout keeps its shape.
const QString kRaya = QStringLiteral("\u2014");

// The samples the portrait renderer shows.
const VistaDeSalidas::Medida kMuestraA{64, 70, 256, 48000};
const VistaDeSalidas::Medida kMuestraB{1088, 70, 256, 48000};
// The sample names are functions, not constants, so tr runs when they are used. A constant would
// be translated during static initialisation, before a translator can be installed.
QString nombreDeMuestraA() { return QObject::tr("Altavoces"); }
QString nombreDeMuestraB() { return QObject::tr("Auriculares"); }

// An absent measure counts as 0 ms, which leaves its bar empty and does not affect the scale.
double retardo(const std::optional<VistaDeSalidas::Medida>& m) { return m ? m->milisegundos() : 0.0; }

// A filled rounded rectangle with a hairline border inside it.
void pintarCaja(QPainter& p, const QWidget* w, double radio, const Color& fondo, const Color& borde) {
    const QRectF marco(w->rect());
    p.fillPath(rectanguloRedondeado(marco, radio), fondo.en(w));
    // The pen is centred on its path, so half of a 1-wide stroke would fall outside the widget and
    // be clipped. Moving the path in by 0.5 keeps the whole line visible, and taking the same 0.5
    // off the radius keeps the two curves concentric.
    p.setPen(QPen(borde.en(w), 1));
    p.drawPath(rectanguloRedondeado(marco.adjusted(0.5, 0.5, -0.5, -0.5), radio - 0.5));
}

// The difference card: the figure with its unit on one baseline, then the sentence.
class Tarjeta : public QWidget {
public:
    explicit Tarjeta(const VistaDeSalidas::Diferencia& d) : d_(d) {
        auto* pila = new QVBoxLayout(this);
        pila->setContentsMargins(14, 14, 14, 13);
        pila->setSpacing(10);
        auto* cifra = new Cifra(d_);
        cifra->setObjectName(QStringLiteral("cifra"));
        pila->addWidget(cifra);
        // The names in the text colour, the words between in the second one.
        auto* frase = new RotuloDeFichas(
            [frase = d_.frase](const QWidget& w) {
                // The markup is produced on request from the widget it receives, so both colours
                // are resolved for that widget and not fixed at construction.
                QString html;
                const QString nombre = Fichas::texto.en(&w).name();
                const QString resto = Fichas::texto2.en(&w).name();
                // Output names come from the system, so each piece is escaped and a "<" in a name
                // is shown as a character. The two-argument arg fills both places in one pass;
                // chained calls could replace a "%1" that belongs to the name.
                for (const auto& t : frase)
                    html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                                .arg(t.nombre ? nombre : resto, t.texto.toHtmlEscaped());
                return html;
            },
            Fichas::texto2);
        frase->setObjectName(QStringLiteral("frase"));
        frase->setWordWrap(true);
        frase->setFont(Fichas::Tipo::texto(11.5));
        frase->setAttribute(Qt::WA_TransparentForMouseEvents);
        pila->addWidget(frase);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintarCaja(p, this, 8, Fichas::inset, Fichas::filete);
    }

private:
    class Cifra : public QWidget {
    public:
        // The height comes from the large font alone, so the card does not grow or shrink with the
        // digits shown.
        explicit Cifra(const VistaDeSalidas::Diferencia& d) : d_(d) { setFixedHeight(QFontMetrics(numero()).height()); }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.setRenderHint(QPainter::TextAntialiasing);
            const QFont n = numero();
            const QFont u = Fichas::Tipo::cifras(13);
            const QFontMetricsF mn(n);
            // drawText with a point takes the baseline, not the top. Using the large font's ascent
            // for both texts puts the small unit on the same line as the figure.
            const double base = mn.ascent();
            p.setFont(n);
            p.setPen(colorDe(d_.color).en(this));
            p.drawText(QPointF(0, base), d_.numero);
            p.setFont(u);
            p.setPen(Fichas::texto3.en(this));
            // The unit starts 8 after the measured advance of the number, so it moves right as the
            // figure gains digits.
            p.drawText(QPointF(mn.horizontalAdvance(d_.numero) + 8, base), QObject::tr("ms"));
        }

    private:
        static QFont numero() { return conInterletra(Fichas::Tipo::cifras(34, Peso::medio), -0.68); }
        VistaDeSalidas::Diferencia d_;
    };

    VistaDeSalidas::Diferencia d_;
};

// One output's row: its letter, name and detail, the bar and the delay.
class FilaPintada : public QWidget {
public:
    FilaPintada(QString letra, VistaDeSalidas::Fila f, Color tono)
        : letra_(std::move(letra)), f_(std::move(f)), tono_(tono) {
        // The same terms are used when painting: with a name 15 high and a detail 12 high the row
        // is 10 + 15 + 1 + 12 + 10 = 48, and paintEvent gets back a top margin of (48 - 28) / 2 =
        // 10. Change both places together.
        setFixedHeight(10 + alto(nombre()) + 1 + alto(detalle()) + 10);
        setAccessibleName(f_.nombre);
    }
    const VistaDeSalidas::Fila& fila() const { return f_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintarCaja(p, this, 8, Fichas::inset, Fichas::filete2);
        const double h = height();
        // The letter in its 20 × 20 tinted square.
        const QRectF cuadro(11, (h - 20) / 2, 20, 20);
        QColor fondo = tono_.en(this);
        // Scales the alpha the token already has instead of replacing it, so a translucent tone
        // stays proportionally lighter.
        fondo.setAlphaF(fondo.alphaF() * 0.14);
        p.fillPath(rectanguloRedondeado(cuadro, 5), fondo);
        LineaDeTexto{letra_, Fichas::Tipo::cifras(11), tono_}.pintar(p, cuadro, Qt::AlignCenter, this);
        // From the right: value, bar, then the names take what is left.
        const double xValor = width() - 11 - 50;
        LineaDeTexto{f_.valor, Fichas::Tipo::cifras(11), Fichas::texto2}.pintar(
            p, QRectF(xValor, 0, 50, h), Qt::AlignRight | Qt::AlignVCenter, this);
        const double xBarra = xValor - 10 - VistaDeSalidas::kLargoDeBarra;
        const QRectF pista(xBarra, (h - 4) / 2, VistaDeSalidas::kLargoDeBarra, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(Fichas::control2.en(this));
        p.drawRoundedRect(pista, 2, 2);
        // A zero delay paints the empty track only. The upper limit keeps the fill inside the
        // track even if the row was computed with a scale smaller than its delay.
        if (f_.barra > 0) {
            p.setBrush(tono_.en(this));
            p.drawRoundedRect(QRectF(xBarra, pista.y(), std::min(f_.barra, VistaDeSalidas::kLargoDeBarra), 4), 2, 2);
        }
        const double x = 11 + 20 + 10;
        const double ancho = xBarra - 10 - x;
        const double an = alto(nombre());
        const double ad = alto(detalle());
        const double arriba = (h - an - 1 - ad) / 2;
        nombre().pintar(p, QRectF(x, arriba, ancho, an), Qt::AlignLeft | Qt::AlignVCenter, this);
        detalle().pintar(p, QRectF(x, arriba + an + 1, ancho, ad), Qt::AlignLeft | Qt::AlignVCenter, this);
    }

private:
    LineaDeTexto nombre() const { return {f_.nombre, Fichas::Tipo::texto(12, Peso::semi), Fichas::texto}; }
    LineaDeTexto detalle() const { return {f_.detalle, Fichas::Tipo::texto(10), Fichas::texto3}; }
    // Measures a fixed sample with an ascender and a descender, not the real text. An empty
    // detail, as in a row without an output, therefore takes the same height as a full one.
    static int alto(const LineaDeTexto& l) {
        return LineaDeTexto{QStringLiteral("Ag"), l.fuente, l.color}.tamano().height();
    }

    QString letra_;
    VistaDeSalidas::Fila f_;
    Color tono_;
};

// Wrapped text in a colour token, resolved in the window's appearance once shown.
class Parrafo : public QLabel {
public:
    Parrafo(const QString& texto, const QFont& fuente, Color color) : QLabel(texto), color_(color) {
        setWordWrap(true);
        setFont(fuente);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void showEvent(QShowEvent* e) override {
        QPalette paleta = palette();
        paleta.setColor(QPalette::WindowText, color_.en(this));
        setPalette(paleta);
        QLabel::showEvent(e);
    }

private:
    Color color_;
};

// An icon in a colour token.
class Icono13 : public QWidget {
public:
    explicit Icono13(Icono icono) : icono_(icono) { setFixedSize(13, 13); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        EqIcono::pintar(p, icono_, QRectF(rect()), 13, Fichas::texto3.en(this));
    }

private:
    Icono icono_;
};

// The explanation line: a clock and the wrapped text.
QWidget* explicacion() {
    auto* w = new QWidget;
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(7);
    auto* lugar = new QVBoxLayout;
    // The top margin of 1 lowers the clock slightly against the first line of text, and the
    // stretch below keeps it there when the text wraps to several lines.
    lugar->setContentsMargins(0, 1, 0, 0);
    lugar->addWidget(new Icono13(Icono::clock));
    lugar->addStretch(1);
    fila->addLayout(lugar);
    auto* texto = new Parrafo(QObject::tr("Lo que cada aparato le declara al sistema de audio, más el tamaño del "
                                          "buffer. No hace falta micrófono."),
                              Fichas::Tipo::texto(11), Fichas::texto3);
    texto->setObjectName(QStringLiteral("explicacion"));
    fila->addWidget(texto, 1);
    return w;
}

// The picker's card.
class Selector : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintarCaja(p, this, 12, Fichas::ventanaSolida, Fichas::ventanaBorde);
    }
};

}  // namespace

// Joins the pieces in order into the plain sentence, without the distinction between names and
// words.
QString VistaDeSalidas::Diferencia::texto() const {
    QString s;
    for (const auto& t : frase) s += t.texto;
    return s;
}

// The sign is dropped before rounding, so the result does not depend on which output is later:
// 12.5 and -12.5 both give 13.
long long VistaDeSalidas::redondeo(double d) { return std::llround(std::fabs(d)); }

// Works on d = B - A, so a positive d means B plays later. With A at 12.0 ms and B at 180.4 ms, d
// is 168.4: the figure reads "168.4" in amber and the sentence says B is 168 ms behind A. Without
// both measures it returns a dash and a hint instead of a comparison.
VistaDeSalidas::Diferencia VistaDeSalidas::diferencia(const std::optional<Medida>& a, const std::optional<Medida>& b,
                                                      const QString& nombreA, const QString& nombreB,
                                                      std::size_t salidas) {
    Diferencia r;
    // The count includes A, so fewer than two listed outputs means there is nothing to compare
    // with, while two or more means the user can still choose one.
    if (!a || !b) {
        r.numero = kRaya;
        r.color = Ficha::texto3;
        r.frase = {{salidas < 2 ? QObject::tr("Hace falta una segunda salida conectada para comparar.")
                                : QObject::tr("Elige la segunda salida con «Cambiar salidas»."),
                    false}};
        return r;
    }
    const double d = b->milisegundos() - a->milisegundos();
    // The limit is tested on the unrounded difference and includes 20 itself. Colour and closing
    // words both come from this one flag, so they cannot disagree.
    const bool grande = std::fabs(d) >= 20.0;
    r.numero = QString::asprintf("%.1f", std::fabs(d));
    r.color = grande ? Ficha::ambar : Ficha::acento;
    // The figures carry no sign, so the order of the names is what tells the direction. On a tie B
    // takes the first place, with 0 ms.
    const QString tarde = d >= 0 ? nombreB : nombreA;
    const QString antes = d >= 0 ? nombreA : nombreB;
    r.frase = {{tarde, true},
               {QObject::tr(" va %1 ms atrás de ").arg(redondeo(d)), false},
               {antes, true},
               {grande ? QObject::tr(". En video se nota a partir de unos 20.") : QObject::tr(". En video no se nota."),
                false}};
    return r;
}

double VistaDeSalidas::escala(const std::optional<Medida>& a, const std::optional<Medida>& b) {
    // The floor of 1 keeps fila from dividing by zero when both delays are absent or zero, and
    // keeps delays under 1 ms from filling the bar.
    return std::max({1.0, retardo(a), retardo(b)});
}

// Name and detail come from the output, while bar and value come from the measure, and either may
// be absent without the other. Both rows must receive the same scale for their bars to be
// comparable.
VistaDeSalidas::Fila VistaDeSalidas::fila(const std::optional<Salida>& salida, const std::optional<Medida>& medida,
                                          double escala, bool retrato, const QString& nombreDeMuestra,
                                          const QString& claseDeMuestra) {
    Fila f;
    // With delays of 12 and 180 ms the scale is 180, so the bars are 12 / 180 * 52 = 3.5 and 52
    // long.
    f.barra = retardo(medida) / escala * kLargoDeBarra;
    f.valor = medida ? QString::asprintf("%.1f ms", medida->milisegundos()) : kRaya;
    if (salida) {
        f.nombre = QString::fromStdString(salida->nombre);
        f.detalle = QObject::tr("%1 · %2").arg(SalidasDeAudio::claseEnPantalla(salida->clase),
                                               texto(medida ? std::optional<double>(medida->muestreo) : std::nullopt));
    } else if (retrato) {
        f.nombre = nombreDeMuestra;
        f.detalle = claseDeMuestra + QStringLiteral(" · 48 kHz");
    } else {
        // The detail stays empty here; the row keeps its height because it is measured from a
        // sample text.
        f.nombre = kRaya;
    }
    return f;
}

QString VistaDeSalidas::texto(std::optional<double> muestreo) {
    if (!muestreo) return kRaya;
    const double khz = *muestreo / 1000.0;
    // A whole number of kilohertz drops the decimal: 48000 leaves remainder 0 and gives "48 kHz",
    // while 44100 leaves 100 and takes the one-decimal form below.
    if (std::fmod(*muestreo, 1000.0) == 0.0)
        return QString::number(static_cast<long long>(khz)) + QStringLiteral(" kHz");
    return QString::asprintf("%.1f kHz", khz);
}

// vivo_ goes null when the controller is destroyed, which the reference cannot show. Code that may
// run later has to check vivo_ before it uses facade_.
VistaDeSalidas::VistaDeSalidas(ZunarFacade& facade, std::function<void()> cerrar, QWidget* padre)
    : QWidget(padre), facade_(facade), vivo_(&facade), cerrar_(std::move(cerrar)) {
    setObjectName(QStringLiteral("dosSalidas"));
    setFixedWidth(kAncho);
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(14, 13, 14, 13);
    pila->setSpacing(14);
    pila->addWidget(new EqBarraDePanel(
        tr("Dos salidas"),
        [this] {
            if (cerrar_) cerrar_();
        },
        std::nullopt, false));
    // A permanent holder for the replaceable body. reconstruir changes only what is inside it, so
    // the widgets around it keep their place in the column.
    lugarDelCuerpo_ = new QWidget;
    auto* lugar = new QVBoxLayout(lugarDelCuerpo_);
    lugar->setContentsMargins(0, 0, 0, 0);
    pila->addWidget(lugarDelCuerpo_);
    pila->addWidget(explicacion());
    pila->addWidget(new EqFilete);
    auto* filaDeBotones = new QWidget;
    auto* botones = new QHBoxLayout(filaDeBotones);
    botones->setContentsMargins(0, 0, 0, 0);
    botones->setSpacing(8);
    auto* cambiar =
        new EqBoton({.titulo = tr("Cambiar salidas"), .talla = EqBoton::Talla::s, .estilo = EqBoton::Estilo::fantasma},
                    [this] { abrirElMenu(anclaDelMenu_); });
    cambiar->setObjectName(QStringLiteral("cambiar"));
    // No anchor is tracked during a portrait, so anclaDelMenu_ stays empty and abrirElMenu returns
    // at once. Otherwise the button's handler reads the member when clicked and gets the latest
    // rectangle.
    if (!Retratos::enCurso()) new AnclaDePantalla(cambiar, [this](const QRectF& r) { anclaDelMenu_ = r; });
    botones->addWidget(cambiar);
    botones->addStretch(1);
    auto* otraVez =
        new EqBoton({.titulo = tr("Medir otra vez"), .talla = EqBoton::Talla::s, .estilo = EqBoton::Estilo::linea},
                    [this] { medir(); });
    otraVez->setObjectName(QStringLiteral("medir"));
    botones->addWidget(otraVez);
    pila->addWidget(filaDeBotones);

    // These signals lead to a rebuild with the delays already held; they do not measure. Names and
    // the list are read afresh, and new figures come from medir.
    auto seguir = [this] { pedirReconstruccion(); };
    conexiones_.push_back(connect(&facade_, &ZunarFacade::cambio, this, [seguir](ZunarFacade::Campo c) {
        if (c == ZunarFacade::Campo::salida || c == ZunarFacade::Campo::listaDeSalidas) seguir();
    }));
    // The controller may have no system object, in which case only its own change signal is
    // followed.
    if (Sistema* s = facade_.sistema()) {
        conexiones_.push_back(connect(&s->salidas(), &SalidasDeAudio::salidasCambiadas, this, seguir));
        conexiones_.push_back(connect(&s->salidas(), &SalidasDeAudio::actualCambiado, this, seguir));
    }
    // Gives the view a body before the first measurement: dashes for the values and a hint in
    // place of the sentence.
    reconstruir();
}

// QObject drops its connections only in its own destructor, after the members of this class are
// gone. Disconnecting here keeps a late signal from reaching proximo_ once it has been destroyed.
// A reloj_ of 0 means the view was never shown and has no clock.
VistaDeSalidas::~VistaDeSalidas() {
    if (reloj_ != 0) Reloj::actual().cancelar(reloj_);
    for (const auto& c : conexiones_) disconnect(c);
}

// Returns an empty list when the controller is gone or has no system. Since A and B are both
// looked up here, a virtual output is never returned as either one.
std::vector<VistaDeSalidas::Salida> VistaDeSalidas::salidas() const {
    std::vector<Salida> r;
    const Sistema* s = vivo_ ? vivo_->sistema() : nullptr;
    if (s == nullptr) return r;
    for (const auto& salida : s->salidas().salidas())
        if (!salida.esVirtual) r.push_back(salida);
    return r;
}

// 0 means that no output is known, the same value idB_ has before one is chosen.
std::uint32_t VistaDeSalidas::actual() const {
    const Sistema* s = vivo_ ? vivo_->sistema() : nullptr;
    return s != nullptr ? s->salidas().actual() : 0;
}

// Empty when the output in use is virtual or not listed, even though actual still gives its id.
std::optional<VistaDeSalidas::Salida> VistaDeSalidas::salidaA() const {
    const auto id = actual();
    for (const auto& s : salidas())
        if (s.id == id) return s;
    return std::nullopt;
}

// idB_ is kept when its output leaves the list, so B is found again if an output with that id
// returns.
std::optional<VistaDeSalidas::Salida> VistaDeSalidas::salidaB() const {
    for (const auto& s : salidas())
        if (s.id == idB_) return s;
    return std::nullopt;
}

// Choosing the same output again does nothing; a new one is measured at once instead of waiting
// for the next tick.
void VistaDeSalidas::fijarIdB(std::uint32_t id) {
    if (id == idB_) return;
    idB_ = id;
    medir();
}

void VistaDeSalidas::medir() {
    // A's id is asked for on each reading, so A follows the output in use, while B stays on the
    // chosen id.
    medidaA_ = RetardoDeSalida::de(actual());
    medidaB_ = RetardoDeSalida::de(idB_);
    reconstruir();
}

void VistaDeSalidas::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // The rest runs on the first show only. Showing the view again must not start a second clock,
    // since reloj_ holds a single id to cancel.
    if (mostrada_) return;
    mostrada_ = true;
    if (Retratos::enCurso()) {
        medidaA_ = kMuestraA;
        medidaB_ = kMuestraB;
        reconstruir();
    } else {
        // An id set earlier through fijarIdB is respected. Otherwise the first listed output that
        // is not in use is taken: with ids 41, 57 and 63 and 41 in use, B becomes 57.
        if (idB_ == 0) {
            const auto a = actual();
            for (const auto& s : salidas())
                if (s.id != a && s.id != 0) {
                    idB_ = s.id;
                    break;
                }
        }
        medir();
    }
    // The clock's callback holds a guarded pointer, so a tick after the view's destruction does
    // nothing. It also skips portraits, where a real reading would overwrite the samples.
    QPointer<VistaDeSalidas> yo(this);
    reloj_ = Reloj::actual().repetir(1.0, [yo] {
        if (yo && !Retratos::enCurso()) yo->medir();
    });
}

void VistaDeSalidas::pedirReconstruccion() { proximo_.pedir(); }

void VistaDeSalidas::reconstruir() {
    if (!vivo_) return;
    const bool retrato = Retratos::enCurso();
    const auto lista = salidas();
    const auto a = salidaA();
    const auto b = salidaB();
    // A virtual output in use is not listed, so A can be empty while sound is playing; the
    // controller's own name for the output then fills the sentence.
    const QString nombreA = a         ? QString::fromStdString(a->nombre)
                            : retrato ? nombreDeMuestraA()
                                      : QString::fromStdString(facade_.salida());
    const QString nombreB = b ? QString::fromStdString(b->nombre) : retrato ? nombreDeMuestraB() : tr("la otra salida");
    diferencia_ = diferencia(medidaA_, medidaB_, nombreA, nombreB, lista.size());
    const double e = escala(medidaA_, medidaB_);
    const Fila datosA = fila(a, medidaA_, e, retrato, nombreDeMuestraA(), QStringLiteral("USB"));
    const Fila datosB = fila(b, medidaB_, e, retrato, nombreDeMuestraB(), QStringLiteral("Bluetooth"));
    // The figures are read every second: only a real change touches the body, so the window keeps
    // its size and a picker open beside it stays.
    Mostrado mostrado{diferencia_, datosA, datosB};
    // The test of cuerpo_ makes the first call build a body even if the values happened to equal a
    // default Mostrado.
    if (cuerpo_ && mostrado == mostrado_) return;
    mostrado_ = std::move(mostrado);

    auto* cuerpo = new QWidget;
    auto* pila = new QVBoxLayout(cuerpo);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(14);
    auto* tarjeta = new Tarjeta(diferencia_);
    tarjeta->setObjectName(QStringLiteral("diferencia"));
    pila->addWidget(tarjeta);
    auto* filas = new QVBoxLayout;
    filas->setSpacing(8);
    auto* filaA = new FilaPintada(QStringLiteral("A"), datosA, Fichas::acento());
    filaA->setObjectName(QStringLiteral("filaA"));
    auto* filaB = new FilaPintada(QStringLiteral("B"), datosB, Fichas::ambar);
    filaB->setObjectName(QStringLiteral("filaB"));
    filas->addWidget(filaA);
    filas->addWidget(filaB);
    pila->addLayout(filas);
    // The new body takes the old one's place in one step: the window never sees it missing.
    if (cuerpo_) {
        // replaceWidget hands back the old layout item, which the caller must delete. The old
        // widget itself is still a child of the holder, so it is hidden at once to keep it from
        // overlapping the new body and destroyed later from the event loop.
        delete lugarDelCuerpo_->layout()->replaceWidget(cuerpo_, cuerpo);
        cuerpo_->hide();
        cuerpo_->deleteLater();
    } else {
        lugarDelCuerpo_->layout()->addWidget(cuerpo);
    }
    cuerpo_ = cuerpo;
    // A child added to a parent already on screen is not visible at once, so it is shown here
    // without waiting.
    cuerpo->show();
}

void VistaDeSalidas::abrirElMenu(const std::optional<QRectF>& desde) {
    if (!desde || !vivo_) return;
    const bool conSistema = vivo_->sistema() != nullptr;
    const auto a = actual();
    auto* selector = new Selector;
    selector->setObjectName(QStringLiteral("selector"));
    auto* pila = new QVBoxLayout(selector);
    pila->setContentsMargins(8, 8, 8, 8);
    pila->setSpacing(0);
    bool alguna = false;
    QPointer<VistaDeSalidas> yo(this);
    for (const auto& s : salidas()) {
        // The output in use is already A, so it is not offered as B.
        if (conSistema ? s.id == a : s.id == 0) continue;
        alguna = true;
        // The id is copied because s ends with its iteration. The view may be gone when a row is
        // clicked, so it is checked first; the menu is closed either way.
        pila->addWidget(new FilaDeSalidaB(s, s.id == idB_, [yo, id = s.id] {
            if (yo) yo->fijarIdB(id);
            MenuFlotante::compartido().cerrar();
        }));
    }
    // With no row to offer, a line of text takes the place of an empty card.
    if (!alguna) {
        auto* nada = new Parrafo(tr("No hay otra salida conectada."), Fichas::Tipo::texto(11.5), Fichas::texto3);
        nada->setObjectName(QStringLiteral("ninguna"));
        nada->setContentsMargins(10, 10, 10, 10);
        pila->addWidget(nada);
    }
    const MenuFlotante::Aire aire = MenuFlotante::aire(*desde);
    MenuFlotante::compartido().mostrar(
        *desde, kAnchoDelSelector, aire.alto, aire.debajo, MenuFlotante::Lado::izquierda, [] {}, selector);
}

void VistaDeSalidas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pintarCaja(p, this, 12, Fichas::ventanaSolida, Fichas::ventanaBorde);
}

}  // namespace zunar
