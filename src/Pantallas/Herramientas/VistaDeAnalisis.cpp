/*
 * Shows a live analysis of the audio engine in a resizable card with three displays, one at a
 * time: spectrogram, goniometer and correlation meter. construir() builds the body and ends in
 * mostrarVista(), which runs again at each change of view. From then on a tick drives latir(),
 * which reads the engine, feeds the history and passes new readings to the displays. While
 * portraits are rendered, sample data stands in for the engine and no tick runs. The corner widget
 * turns mouse drags into calls to arrastrar() and soltar(), which resize the window.
 */
#include "Pantallas/Herramientas/VistaDeAnalisis.h"

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/MotorDeAudio.h"
#include "Pantallas/Comun/QuienEsMiVentana.h"
#include "Pantallas/Herramientas/Correlometro.h"
#include "Pantallas/Herramientas/Espectrograma.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/EqBarraDePanel.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Retratos.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zunar {

namespace {

// The display's card: the three views stacked on the solid inset.
class PantallaDeAnalisis : public QWidget {
public:
    static constexpr double kRadio = 10;
    PantallaDeAnalisis() {
        setMinimumSize(320, 176);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(rectanguloRedondeado(QRectF(rect()), kRadio), Fichas::insetSolido.en(this));
    }
};

// The footer: at most two lines, wrapped at words.
class PieDeAnalisis : public QWidget {
public:
    PieDeAnalisis() {
        setObjectName(QStringLiteral("pie"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The height is two lines whatever the text, so a change of footer does not move the
        // display above it.
        setFixedHeight(static_cast<int>(std::ceil(2 * QFontMetricsF(fuente()).lineSpacing())));
    }
    void fijar(const QString& texto) {
        // The accessible name doubles as the stored text that paintEvent() draws, so there is a
        // single copy to keep current.
        if (texto == accessibleName()) return;
        setAccessibleName(texto);
        update();
    }
    static QFont fuente() { return Fichas::Tipo::texto(10.5); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(fuente());
        p.setPen(Fichas::texto3.en(this));
        p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, accessibleName());
    }
};

// The resize corner: three strokes; a drag resizes the window.
class EsquinaDeAnalisis : public QWidget {
public:
    explicit EsquinaDeAnalisis(VistaDeAnalisis* vista) : vista_(vista) {
        setObjectName(QStringLiteral("esquina"));
        setFixedSize(16 + 10, 16 + 10);
        manita(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = Fichas::texto3.en(this);
        c.setAlphaF(c.alphaF() * 0.7f);
        p.setPen(QPen(c, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.translate(5, 5);
        p.drawLine(QPointF(14, 10), QPointF(10, 14));
        p.drawLine(QPointF(14, 6), QPointF(6, 14));
        p.drawLine(QPointF(14, 2), QPointF(2, 14));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        inicio_ = e->globalPosition().toPoint();
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!inicio_) return;
        // Measured in screen coordinates, since the corner itself moves as the window resizes. The
        // offset is the total since the press, not since the last move.
        const QPoint t = e->globalPosition().toPoint() - *inicio_;
        // Once a drag has moved, a zero offset is passed on too, so that coming back to the start
        // restores the original size.
        if (!movido_ && t.manhattanLength() < 1) return;
        movido_ = true;
        if (vista_) vista_->arrastrar(t);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        inicio_.reset();
        movido_ = false;
        if (vista_) vista_->soltar();
    }

private:
    QPointer<VistaDeAnalisis> vista_;
    std::optional<QPoint> inicio_;
    bool movido_ = false;
};

}  // namespace

// ---- Plain values ------------------------------------------------------------------------------

double VistaDeAnalisis::zoom(const std::vector<Par>& nube, double actual) {
    // Each pair is turned to its sum and difference axes, and `p` is the farthest reach on either.
    // The goal puts that peak at 0.92 and is approached by 8 % a call: l = r = 0.1 gives p = 0.141
    // and a goal of 6.5, so a scale of 1 becomes 1.44. At 0.004 or less the scale holds, so near
    // silence is not magnified further; the result stays within 1 to 60.
    float p = 0;
    for (const auto& [l, r] : nube) p = std::max({p, std::fabs(l + r) * 0.7071f, std::fabs(l - r) * 0.7071f});
    const double meta = p > 0.004f ? 0.92 / p : actual;
    return std::clamp(actual + (meta - actual) * 0.08, 1.0, 60.0);
}

std::vector<VistaDeAnalisis::Par> VistaDeAnalisis::nubeDeMuestra() {
    std::vector<Par> nube;
    nube.reserve(kPares);
    for (int k = 0; k < kPares; ++k) {
        // A fixed formula, so every portrait gets the same cloud. Each point turns 0.618 of a
        // circle from the last, which scatters the angles, while the radius cycles through 97
        // steps below 0.82. The 0.35 term ties the second value to the first and tilts the cloud,
        // as related channels would.
        const double r = 0.82 * std::pow((k % 97) / 97.0, 0.7);
        const double a = 2 * std::numbers::pi * 0.61803398875 * k;
        nube.emplace_back(static_cast<float>(r * std::cos(a)),
                          static_cast<float>(0.55 * r * std::sin(a) + 0.35 * r * std::cos(a)));
    }
    return nube;
}

QString VistaDeAnalisis::pie(int vista, float correlacion) {
    if (vista == 0) return tr("20 Hz — 20 kHz · los últimos 8 s, el más reciente arriba");
    if (vista == 1) return tr("Vertical es mono; ancho es estéreo; torcido es un canal más fuerte");
    return Correlometro::frase(correlacion);
}

QRect VistaDeAnalisis::marcoArrastrado(const QRect& inicio, QPoint traslado, QSize minimo, QSize maximo) {
    // Only the right and bottom edges move. With a minimum of 350 x 260 and room to grow, a drag
    // of (50, -200) on 400 x 300 gives 450 x 260. std::clamp needs its limits in order, so a
    // maximum below the minimum is raised to it.
    const int w = std::clamp(inicio.width() + traslado.x(), minimo.width(), std::max(minimo.width(), maximo.width()));
    const int h = std::clamp(inicio.height() + traslado.y(), minimo.height(), std::max(minimo.height(), maximo.height()));
    return {inicio.topLeft(), QSize(w, h)};
}

// ---- The view ----------------------------------------------------------------------------------

VistaDeAnalisis::VistaDeAnalisis(ZunarFacade& facade, std::function<void()> cerrar, QWidget* padre)
    : VistaDeHerramienta(padre),
      vivo_(&facade),
      cerrar_(std::move(cerrar)),
      nube_(kPares, Par{0, 0}),
      tic_(this, [yo = QPointer<VistaDeAnalisis>(this)] {
          if (yo) yo->latir();
      }) {
    setObjectName(QStringLiteral("analisis"));
    // The samples must be in place before construir(), whose closing mostrarVista() hands the
    // cloud and the correlation to the displays.
    if (Retratos::enCurso()) {
        historia_.sembrar();
        nube_ = nubeDeMuestra();
        correlacion_ = 0.82f;
    }
    construir();
    // Portraits have no coordinator: nothing to read, no tick.
    if (!Retratos::enCurso()) latirCada(facade.sistema() != nullptr ? kTic : kEsperaDelSistema);
}

VistaDeAnalisis::~VistaDeAnalisis() = default;

void VistaDeAnalisis::latirCada(double segundos) { tic_.cada(segundos); }

void VistaDeAnalisis::fijarVista(int vista) {
    if (vista == vista_) return;
    vista_ = vista;
    mostrarVista();
}

void VistaDeAnalisis::copiarPares() {
    const MotorDeAudio& motor = vivo_->sistema()->motor();
    // The IO thread may write while we copy: take the copy whose write index did not move.
    std::array<float, 2 * MotorDeAudio::kPares> pares{};
    std::uint64_t i = motor.escrituraDePares();
    for (int intento = 0; intento < 4; ++intento) {
        pares = motor.pares();
        const std::uint64_t despues = motor.escrituraDePares();
        if (despues == i) break;
        i = despues;
    }
    constexpr auto n = static_cast<std::size_t>(kPares);
    if (nube_.size() < n) nube_.assign(n, Par{0, 0});
    for (std::size_t k = 0; k < n; ++k) {
        // Unrolls the ring starting at the write index: with 4 pairs and an index of 10, the slots
        // are read as 2, 3, 0, 1. The two channels are interleaved, two floats a pair.
        const std::size_t j = static_cast<std::size_t>((i + k) % n);
        nube_[k] = {pares[2 * j], pares[2 * j + 1]};
    }
}

// Without a facade or its system, it only sets the waiting interval and tries again at the next
// tick. Asking for kTic at every beat costs nothing, as an unchanged interval returns at once.
void VistaDeAnalisis::latir() {
    if (!vivo_ || vivo_->sistema() == nullptr) {
        latirCada(kEsperaDelSistema);
        return;
    }
    latirCada(kTic);
    MotorDeAudio& motor = vivo_->sistema()->motor();
    // Read before the new row goes in: when the last lit cells scroll out, this is still true and
    // the emptied picture gets its repaint.
    const bool habia = historia_.encendidas() > 0;
    const auto fila = motor.analizador().bandasAnchas();
    historia_.agregar(fila);
    // A blank history scrolled is the same blank picture.
    if (vista_ == 0 && espectrograma_ && (habia || historia_.encendidas() > 0)) espectrograma_->pintarYa();
    if (vista_ == 1) {
        copiarPares();
        escalaDelGonio_ = zoom(nube_, escalaDelGonio_);
        if (goniometro_) goniometro_->fijar(nube_, escalaDelGonio_);
    } else {
        correlacion_ = motor.correlacionMedida();
        if (correlometro_) correlometro_->fijar(correlacion_);
        // The other views' footers do not follow the reading: shown once by mostrarVista().
        if (auto* abajo = dynamic_cast<PieDeAnalisis*>(pie_.data()); abajo != nullptr && vista_ == 2)
            abajo->fijar(pie(vista_, correlacion_));
    }
}

void VistaDeAnalisis::arrastrar(QPoint traslado) {
    if (!ventana_) return;
    // The frame is kept from the first move until soltar(), because each offset counts from the
    // press; added to the current frame, it would count earlier movement again.
    if (!marcoAlEmpezar_) marcoAlEmpezar_ = ventana_->geometry();
    ventana_->setGeometry(marcoArrastrado(*marcoAlEmpezar_, traslado, ventana_->minimumSize(), ventana_->maximumSize()));
}

void VistaDeAnalisis::soltar() { marcoAlEmpezar_.reset(); }

void VistaDeAnalisis::resizeEvent(QResizeEvent* evento) {
    VistaDeHerramienta::resizeEvent(evento);
    // The corner is outside the layout, so it has to be placed by hand at each resize.
    if (esquina_) esquina_->move(width() - esquina_->width(), height() - esquina_->height());
}

void VistaDeAnalisis::mostrarVista() {
    // The stack is reached through the spectrogram's parent, so `espectrograma_` must stay a
    // direct child of the widget that holds the stacked layout.
    if (auto* pila = espectrograma_ ? dynamic_cast<QStackedLayout*>(espectrograma_->parentWidget()->layout()) : nullptr)
        pila->setCurrentIndex(std::clamp(vista_, 0, 2));
    if (goniometro_ && vista_ == 1) goniometro_->fijar(nube_, escalaDelGonio_);
    if (correlometro_) correlometro_->fijar(correlacion_);
    if (auto* abajo = dynamic_cast<PieDeAnalisis*>(pie_.data())) abajo->fijar(pie(vista_, correlacion_));
}

void VistaDeAnalisis::construir() {
    auto* cuerpo = new QWidget;
    auto* columna = new QVBoxLayout(cuerpo);
    columna->setContentsMargins(14, 12, 14, 12);
    columna->setSpacing(10);
    QPointer<VistaDeAnalisis> yo(this);

    // 1. Header.
    auto* encima = new LineaDeHerramienta({tr("siempre encima"), Fichas::Tipo::texto(10), Fichas::acento()}, Qt::ElideNone);
    auto* barra = new EqBarraDePanel(
        tr("Análisis"),
        [yo] {
            if (yo && yo->cerrar_) yo->cerrar_();
        },
        std::nullopt, false, encima);
    barra->setObjectName(QStringLiteral("barra"));
    columna->addWidget(barra);

    // 2. The view's picker.
    auto* vistas = new EqSegmento({tr("Espectrograma"), tr("Goniómetro"), tr("Correlación")},
                                  Atadura<int>{[yo] { return yo ? std::clamp(yo->vista_, 0, 2) : 0; },
                                               [yo](int i) {
                                                   if (yo) yo->fijarVista(i);
                                               }},
                                  true, true);
    vistas->setObjectName(QStringLiteral("vistas"));
    columna->addWidget(vistas);

    // 3. The display.
    auto* pantalla = new PantallaDeAnalisis;
    auto* pila = new QStackedLayout(pantalla);
    espectrograma_ = new Espectrograma(historia_);
    // It repaints whole at every tick: the card and the inset under it come from its kept picture.
    espectrograma_->ponerSobre(Fichas::ventanaSolida, Fichas::insetSolido, PantallaDeAnalisis::kRadio);
    goniometro_ = new Goniometro;
    correlometro_ = new Correlometro;
    // The order of insertion is the view's number: 0, 1 and 2 here must match the picker's labels
    // and the cases in pie().
    pila->addWidget(espectrograma_);
    pila->addWidget(goniometro_);
    pila->addWidget(correlometro_);
    columna->addWidget(pantalla, 1);

    // 4. Footer.
    auto* abajo = new PieDeAnalisis;
    pie_ = abajo;
    columna->addWidget(abajo);

    ponerCuerpo(cuerpo);

    // The resize corner over the bottom right, told which window it sits in.
    auto* esquina = new EsquinaDeAnalisis(this);
    esquina->setParent(this);
    if (!Retratos::enCurso()) {
        auto* quien = new QuienEsMiVentana(esquina);
        connect(quien, &QuienEsMiVentana::reportar, this, [this](QWidget* v) { ventana_ = v; });
    }
    esquina_ = esquina;
    esquina->move(width() - esquina->width(), height() - esquina->height());
    // The corner is raised above the body, which fills the whole card and would otherwise cover it
    // and take its clicks.
    esquina->raise();
    mostrarVista();
}

}  // namespace zunar
