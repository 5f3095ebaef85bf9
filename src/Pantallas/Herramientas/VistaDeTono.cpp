/*
 * Shows the test-tone controls and passes each choice straight to the generator reached through
 * the facade. The view keeps its own copy of position, signal, channel and playing state; modelo()
 * turns that copy into display values and reconstruir() builds the whole body from them. Setters,
 * the tick and output changes all end in actualizar(), which compares the new values with those
 * the body was built from and either repaints the number or rebuilds. State must therefore be
 * updated before actualizar() is called, and the constructor restores it before the first build.
 */
#include "Pantallas/Herramientas/VistaDeTono.h"

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/DSP/GeneradorDeTono.h"
#include "SistemaDeDiseno/EqBarraDePanel.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqSlider.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

using PesoDeTono = Fichas::Tipo::Peso;

// Shared by the constructor and paintEvent() of the number, so the fixed height and the painted
// baseline come from the same metrics.
QFont fuenteDeLaCifraDeTono() { return conInterletra(Fichas::Tipo::cifras(34, PesoDeTono::medio), -0.68); }

// The number, "Hz" on its baseline and the requested level at the right.
class NumeroDeTono : public QWidget {
public:
    // The view is kept as a plain pointer and read on every paint, so this widget must not outlive
    // it. The height is the font's, rounded up so that no fraction of a pixel is cut off.
    explicit NumeroDeTono(const VistaDeTono* vista) : vista_(vista) {
        setObjectName(QStringLiteral("cifra"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(fuenteDeLaCifraDeTono()).height())));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Reading the model afresh at paint time is what lets a bare update() show a new frequency
        // without rebuilding anything.
        const VistaDeTono::Modelo m = vista_->modelo();
        const QFont n = fuenteDeLaCifraDeTono();
        const QFontMetricsF mn(n);
        const double base = mn.ascent();
        p.setFont(n);
        p.setPen(Fichas::acento().en(this));
        p.drawText(QPointF(0, base), m.cifra);
        p.setFont(Fichas::Tipo::cifras(13));
        p.setPen(Fichas::texto3.en(this));
        // The unit starts 8 px after the measured width of the digits, so it moves as the number
        // grows from "440" to "1 000".
        p.drawText(QPointF(mn.horizontalAdvance(m.cifra) + 8, base), QObject::tr("Hz"));
        const QFont f = Fichas::Tipo::cifras(12);
        p.setFont(f);
        p.setPen(Fichas::texto2.en(this));
        // Right-aligned by subtracting the text's own width, on the same baseline as the large
        // digits.
        p.drawText(QPointF(width() - QFontMetricsF(f).horizontalAdvance(m.nivel), base), m.nivel);
    }

private:
    const VistaDeTono* vista_;
};

// "31.5 125 500 2k 8k 16k" under the slider.
class EscalaDeTono : public QWidget {
public:
    EscalaDeTono() {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(11);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        pintarEtiquetasRepartidas(p, QRectF(rect()), {"31.5", "125", "500", "2k", "8k", "16k"},
                                  Fichas::Tipo::cifras(9), this);
    }
};

// The frequency display's tile.
class CajaDeTono : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintarCaja(p, this, 8, Fichas::inset, Fichas::filete);
    }
};

// A caption over its content.
QWidget* grupoDeTono(const QString& titulo, QWidget* contenido) {
    // Adding both widgets to the layout makes them children of the returned widget. That widget
    // has no parent yet, so the caller has to place it in a layout.
    auto* w = new QWidget;
    auto* pila = new QVBoxLayout(w);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(6);
    pila->addWidget(new EqCap({.texto = titulo, .color = Fichas::texto3, .tamano = 9.5}));
    pila->addWidget(contenido);
    return w;
}

}  // namespace

// ---- Plain values ------------------------------------------------------------------------------

double VistaDeTono::hzDe(double posicion) { return 20.0 * std::pow(1000.0, std::clamp(posicion, 0.0, 1.0)); }

// Inverse of hzDe(): 1000 Hz gives log(50) / log(1000), about 0.566. Nothing is clamped here, so
// hz must be above zero, and a value outside 20 to 20000 gives a position outside 0 to 1.
double VistaDeTono::posicionDe(double hz) { return std::log(hz / 20.0) / std::log(1000.0); }

// The branch is chosen on the rounded value, so 999.6 reads as one thousand and not as "1000"
// without its separator. The remainder is padded to three digits: 12050 splits into 12 and 050.
QString VistaDeTono::texto(double hz) {
    const long long r = std::llround(hz);
    if (r < 1000) return hz < 100 ? QString::asprintf("%.1f", hz) : QString::number(r);
    return QString::number(r / 1000) + QChar(0x202F) + QString::asprintf("%03lld", r % 1000);
}

VistaDeTono::Modelo VistaDeTono::modelo() const {
    Modelo m;
    m.sonando = sonando_;
    m.barrido = senal_ == static_cast<int>(GeneradorDeTono::Senal::barrido);
    // Only a sounding sweep shows the generator's live frequency; in the other cases the number
    // follows the slider's position.
    m.cifra = texto(m.barrido && sonando_ ? hzVivo_ : hzDe(posicion_));
    m.nivel = QString::asprintf("%.1f dBFS", vivo_ ? vivo_->generador().mandos().dBFS : -20.0);
    m.senal = senal_;
    m.canal = canal_;
    if (vivo_) m.salida = QString::fromStdString(vivo_->salida());
    return m;
}

// ---- The view ----------------------------------------------------------------------------------

VistaDeTono::VistaDeTono(ZunarFacade& facade, std::function<void()> cerrar, QWidget* padre)
    : VistaDeHerramienta(padre),
      vivo_(&facade),
      cerrar_(std::move(cerrar)),
      tic_(this, [yo = QPointer<VistaDeTono>(this)] {
          if (yo) yo->tic();
      }) {
    setObjectName(QStringLiteral("tono"));
    setFixedWidth(kAncho);
    // While portraits are rendered the members keep their defaults (1 kHz, first signal, both
    // channels, silent), so the picture does not depend on what the generator was last set to.
    if (!Retratos::enCurso()) {
        // Reopened: the generator's last choices.
        const GeneradorDeTono::Mandos m = facade.generador().mandos();
        posicion_ = posicionDe(m.hz);
        senal_ = static_cast<int>(m.senal);
        // Maps the two channel flags to one index: both on is 1, left alone is 0, and the
        // remaining cases are 2.
        canal_ = m.izquierdo && m.derecho ? 1 : m.izquierdo ? 0 : 2;
        sonando_ = facade.generador().sonando();
        hzVivo_ = facade.generador().hzAhora();
    }
    reconstruir();
    seguir(sonando_);
    // The output row follows the output in use, also while silent.
    connect(&facade, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) {
        // The model reads the output name from the facade, so a refresh is enough; other facade
        // changes are ignored here.
        if (c == ZunarFacade::Campo::salida) actualizar();
    });
}

// Nothing here stops the generator, so a tone can go on after the panel closes; the constructor
// picks its state up again.
VistaDeTono::~VistaDeTono() = default;

// An interval of 0 switches the tick off.
void VistaDeTono::seguir(bool si) { tic_.cada(si ? kTic : 0); }

void VistaDeTono::fijarPosicion(double p) {
    p = std::clamp(p, 0.0, 1.0);
    // An unchanged position returns early, so the generator is not set again and nothing is
    // redrawn.
    if (p == posicion_) return;
    posicion_ = p;
    if (vivo_) vivo_->generador().fijarHz(hzDe(p));
    actualizar();
}

void VistaDeTono::fijarSenal(int senal) {
    if (senal == senal_) return;
    senal_ = senal;
    GeneradorDeTono::Senal s = GeneradorDeTono::Senal::seno;
    // The index is matched against the generator's own list of signals. One that matches none
    // sends the sine to the generator, while senal_ keeps the index as given.
    for (auto candidata : GeneradorDeTono::kSenales)
        if (static_cast<int>(candidata) == senal) s = candidata;
    if (vivo_) vivo_->generador().fijarSenal(s);
    actualizar();
}

void VistaDeTono::fijarCanal(int canal) {
    if (canal == canal_) return;
    canal_ = canal;
    if (vivo_) {
        // Each side is on unless the opposite one was chosen alone: 0 gives left only, 2 gives
        // right only, 1 gives both.
        vivo_->generador().fijarIzquierdo(canal != 2);
        vivo_->generador().fijarDerecho(canal != 0);
    }
    actualizar();
}

void VistaDeTono::alternar() {
    if (!vivo_) return;
    GeneradorDeTono& g = vivo_->generador();
    // Asks the generator and not sonando_, because the copy can be up to one tick old.
    if (g.sonando()) {
        g.parar();
    } else {
        // Without a coordinator (or an output) there is no device: nothing plays.
        const Sistema* s = vivo_->sistema();
        const auto aparato = s != nullptr ? s->salidas().actual() : 0;
        if (aparato != 0) g.arrancar(aparato);
    }
    // Read back after the call, since a start without a device leaves the generator silent and the
    // button must then still offer to play.
    sonando_ = g.sonando();
    hzVivo_ = g.hzAhora();
    seguir(sonando_);
    actualizar();
}

void VistaDeTono::tic() {
    if (!vivo_) return;
    hzVivo_ = vivo_->generador().hzAhora();
    sonando_ = vivo_->generador().sonando();
    // When the tone has ended by other means, this stops the tick, and the changed flag then makes
    // actualizar() rebuild the title bar and button.
    seguir(sonando_);
    actualizar();
}

void VistaDeTono::actualizar() {
    Modelo m = modelo();
    Modelo antes = hecho_;
    // The number is blanked on both sides so that it never counts as a difference. A sweep moving
    // from 440 to 441 Hz, or a slider being dragged, only repaints the digits, and the slider
    // under the pointer is not replaced.
    m.cifra = antes.cifra = QString();
    if (m == antes) {
        if (cifra_) cifra_->update();
        return;
    }
    reconstruir();
}

void VistaDeTono::reconstruir() {
    const Modelo m = modelo();
    // Recorded before building, so the next actualizar() compares against what this body shows.
    hecho_ = m;
    auto* cuerpo = new QWidget;
    auto* pila = new QVBoxLayout(cuerpo);
    pila->setContentsMargins(14, 13, 14, 13);
    pila->setSpacing(14);
    // The callbacks below hold this guarded pointer, so one that runs after the view is gone does
    // nothing.
    QPointer<VistaDeTono> yo(this);

    // 1. Title bar.
    auto* barra = new EqBarraDePanel(
        tr("Tono de prueba"),
        [yo] {
            if (yo && yo->cerrar_) yo->cerrar_();
        },
        m.sonando ? std::optional<Color>(Fichas::acento()) : std::nullopt, m.sonando);
    barra->setObjectName(QStringLiteral("barra"));
    pila->addWidget(barra);

    // 2. The frequency: number, slider and its scale.
    auto* caja = new CajaDeTono;
    auto* columna = new QVBoxLayout(caja);
    columna->setContentsMargins(14, 14, 14, 11);
    columna->setSpacing(10);
    auto* numero = new NumeroDeTono(this);
    cifra_ = numero;
    columna->addWidget(numero);
    auto* deslizar = new QVBoxLayout;
    deslizar->setSpacing(5);
    auto* slider = new EqSlider(Atadura<double>{[yo] { return yo ? yo->posicion_ : 0.0; },
                                                [yo](double p) {
                                                    if (yo) yo->fijarPosicion(p);
                                                }},
                                tr("Frecuencia"));
    slider->setObjectName(QStringLiteral("frecuencia"));
    // In a sweep the generator drives the frequency, so the slider is disabled and dimmed.
    // Choosing another signal changes the model, and the rebuild brings back an enabled slider.
    if (m.barrido) {
        slider->setEnabled(false);
        auto* opaco = new QGraphicsOpacityEffect(slider);
        opaco->setOpacity(0.35);
        slider->setGraphicsEffect(opaco);
    }
    deslizar->addWidget(slider);
    deslizar->addWidget(new EscalaDeTono);
    columna->addLayout(deslizar);
    pila->addWidget(caja);

    // 3. Signal, 4. channel.
    auto* senales = new EqSegmento({tr("Seno"), tr("Rosa"), tr("Blanco"), tr("Barrido")},
                                   Atadura<int>{[yo] { return yo ? yo->senal_ : 0; },
                                                [yo](int i) {
                                                    if (yo) yo->fijarSenal(i);
                                                }},
                                   true, false);
    senales->setObjectName(QStringLiteral("senales"));
    pila->addWidget(grupoDeTono(tr("Señal"), senales));
    auto* lados = filaDeHerramienta(8);
    const QString nombres[] = {tr("Izquierdo"), tr("Los dos"), tr("Derecho")};
    // The loop index is the channel value itself. The highlight is fixed when the button is built,
    // which is why a channel change needs a rebuild.
    for (int i = 0; i < 3; ++i) {
        auto* lado = new EqBoton({.titulo = nombres[i],
                                  .talla = EqBoton::Talla::s,
                                  .estilo = m.canal == i ? EqBoton::Estilo::acento : EqBoton::Estilo::linea,
                                  .crecer = true},
                                 [yo, i] {
                                     if (yo) yo->fijarCanal(i);
                                 });
        lado->setObjectName(QStringLiteral("lado%1").arg(i));
        lados->layout()->addWidget(lado);
    }
    pila->addWidget(grupoDeTono(tr("Canal"), lados));

    // 5. The output, 6. divider.
    auto* salida = filaDeHerramienta(7);
    salida->layout()->addWidget(new IconoDeHerramienta(Icono::spk));
    const QFont fs = Fichas::Tipo::texto(11.5);
    auto* nombre = new TrozosDeHerramienta({{tr("Por "), fs, Fichas::texto3}, {m.salida, fs, Fichas::texto}});
    nombre->setObjectName(QStringLiteral("salida"));
    salida->layout()->addWidget(nombre);
    pila->addWidget(salida);
    pila->addWidget(new EqFilete);

    // 7. Safety note and the play button.
    auto* abajo = filaDeHerramienta(8);
    abajo->layout()->addWidget(new LineaDeHerramienta(
        {tr("Tope de seguridad ") + QStringLiteral("\u221212") + tr(" dBFS"), Fichas::Tipo::texto(11), Fichas::texto3}));
    // The stretch pushes the play button to the right edge. The cast relies on filaDeHerramienta()
    // using a horizontal box layout.
    static_cast<QHBoxLayout*>(abajo->layout())->addStretch(1);
    auto* sonar = new EqBoton({.titulo = m.sonando ? tr("Parar") : tr("Sonar"),
                               .talla = EqBoton::Talla::s,
                               .estilo = m.sonando ? EqBoton::Estilo::ambar : EqBoton::Estilo::acento},
                              [yo] {
                                  if (yo) yo->alternar();
                              });
    sonar->setObjectName(QStringLiteral("sonar"));
    abajo->layout()->addWidget(sonar);
    pila->addWidget(abajo);

    ponerCuerpo(cuerpo);
}

}  // namespace zunar
