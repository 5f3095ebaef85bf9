#include "Pantallas/Herramientas/VistaDeSonoridad.h"

#include "Dominio/Huella.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"
#include "SistemaDeDiseno/EqBarraDePanel.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/RellenoEnFranjas.h"
#include "SistemaDeDiseno/Retratos.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;
const QString kRaya = QStringLiteral("\u2014");
const QString kMenos = QStringLiteral("\u2212");

QFont fuenteDelNumero() { return conInterletra(Fichas::Tipo::cifras(34, Peso::medio), -0.68); }

// The tiles' box: the inset colour, 8 pt corners.
class Teja : public TejaDeHerramienta {
public:
    Teja() : TejaDeHerramienta(8, Fichas::inset, Fichas::filete) {}
};

// The main tile: the integrated value, "LUFS", the badge, then the scale. The box, the scale's
// track, the target's band and the labels under it are its kept picture; the rest is painted over.
class Principal : public Teja {
public:
    explicit Principal(const VistaDeSonoridad::Modelo& m)
        : m_(m), fuente_(fuenteDelNumero()), alto_(static_cast<int>(std::ceil(QFontMetricsF(fuente_).height()))) {
        setObjectName(QStringLiteral("principal"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(corte() + kAltoDeEscala + 12);
    }

    static constexpr int kAltoDeEscala = 16 + 5 + 11;  // the bar with its marker, the labels

    // Paints again the number's row or the scale's, whichever changed (each alone is too few rows
    // for Qt to hand its fill to the thread pool).
    void fijar(const VistaDeSonoridad::Modelo& m) {
        const bool numero = m.integrada != m_.integrada || m.tono != m_.tono || m.insignia != m_.insignia;
        const bool escala = m.marcador != m_.marcador || m.banda != m_.banda;
        m_ = m;
        const int corte = this->corte();
        if (numero) update(QRect(0, 0, width(), corte));
        if (escala) update(QRect(0, corte - 3, width(), height() - corte + 3));
    }

protected:
    void paintEvent(QPaintEvent* evento) override {
        QPainter p(this);
        pintarLaTeja(p);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect zona = evento->rect();
        const double x0 = 14;
        const double w = width() - 28;
        // Painted again for the number's row or the scale's: the other is not laid out for nothing.
        const int corte = this->corte();
        if (zona.top() < corte - 3) pintarElNumero(p, x0, w);
        if (zona.bottom() >= corte && m_.marcador)
            p.fillPath(rectanguloRedondeado(QRectF(x0 + w * *m_.marcador - 1, yDeLaEscala() - 3, 2, 16), 1),
                       Fichas::texto.en(this));
    }

    void pintarLoFijo(QPainter& p) override {
        // The scale: −30 … −6 LUFS over the width, the target's band; the marker goes over them.
        const double x0 = 14;
        const double w = width() - 28;
        const double y = yDeLaEscala();
        p.setPen(Qt::NoPen);
        p.fillPath(rectanguloRedondeado(QRectF(x0, y, w, 10), 3), Fichas::control2.en(this));
        QColor banda = Fichas::acento().en(this);
        banda.setAlphaF(banda.alphaF() * 0.22);
        p.fillRect(QRectF(x0 + w * m_.banda.first / 24.0, y, w * (m_.banda.second - m_.banda.first) / 24.0, 10), banda);
        pintarEtiquetasRepartidas(p, QRectF(x0, y + 13 + 5, w, 11), {"−30", "−24", "−18", "−14", "−10", "−6"},
                                  Fichas::Tipo::cifras(9), this);
    }

    std::size_t firmaDeLoFijo() const override {
        std::size_t firma = static_cast<std::size_t>(m_.banda.first) * 32 + static_cast<std::size_t>(m_.banda.second);
        for (const Color& c : {Fichas::control2, Fichas::acento(), Fichas::texto3})
            mezclarEnHuella(firma, c.en(this).rgba());
        return firma;
    }

private:
    void pintarElNumero(QPainter& p, double x0, double w) {
        // The number and "LUFS" on one baseline; the badge at the right.
        const QFont& n = fuente_;
        const QFontMetricsF mn(n);
        const double base = 14 + mn.ascent();
        const QColor color = colorDe(m_.tono).en(this);
        if (!pintarElNumeroGuardado(p, n, QPointF(x0, base), color)) {
            p.setFont(n);
            p.setPen(color);
            p.drawText(QPointF(x0, base), m_.integrada);
        }
        const QFont u = Fichas::Tipo::cifras(13);
        p.setFont(u);
        p.setPen(Fichas::texto3.en(this));
        p.drawText(QPointF(x0 + mn.horizontalAdvance(m_.integrada) + 8, base), QStringLiteral("LUFS"));
        if (m_.insignia) {
            const LineaDeTexto t{m_.insignia->texto, conInterletra(Fichas::Tipo::texto(10, Peso::semi), 0.6),
                                 colorDe(m_.insignia->tono)};
            const QSize tt = t.tamano();
            const QRectF caja(x0 + w - tt.width() - 14, base - QFontMetricsF(t.fuente).ascent() - 3, tt.width() + 14,
                              tt.height() + 6);
            p.fillPath(rectanguloRedondeado(caja, 3), colorDe(m_.insignia->tono).conOpacidad(0.12).en(this));
            t.pintar(p, caja, Qt::AlignCenter, this);
        }
    }

    // Past about 64 device pixels Qt draws a glyph as a path, not from its glyph cache, and a path
    // of a few such glyphs goes to its thread pool. There the number is drawn once into a clear layer
    // of the row and copied at each paint: a fill over clear and the copy over the box add up to the
    // same pixels as the fill over the box. Only where the device pixels line up with the layer's.
    bool pintarElNumeroGuardado(QPainter& p, const QFont& fuente, QPointF donde, const QColor& color) {
        const qreal escala = escalaEnLaRejilla(p);
        const qreal pixeles = fuente.pointSizeF() * logicalDpiY() / 72.0 * escala;
        if (escala <= 0 || pixeles <= 64) return false;
        const QSize enPixeles(static_cast<int>(std::ceil(width() * escala)),
                              static_cast<int>(std::ceil(corte() * escala)));
        if (numero_.size() != enPixeles || numero_.devicePixelRatio() != escala || numeroDe_ != m_.integrada ||
            colorDelNumero_ != color.rgba() || numero_.logicalDpiY() != logicalDpiY()) {
            numero_ = QImage(enPixeles, QImage::Format_ARGB32_Premultiplied);
            numero_.setDevicePixelRatio(escala);
            numero_.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
            numero_.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
            numero_.fill(Qt::transparent);
            QPainter capa(&numero_);
            capa.setRenderHints(p.renderHints());
            capa.setFont(fuente);
            capa.setPen(color);
            capa.drawText(donde, m_.integrada);
            numeroDe_ = m_.integrada;
            colorDelNumero_ = color.rgba();
        }
        copiarEnFranjas(p, QRect(0, 0, width(), corte()), numero_);
        return true;
    }

    // Under the number's row, 12 pt below the number.
    int corte() const { return 14 + alto_ + 12; }
    double yDeLaEscala() const { return corte() + 3; }
    VistaDeSonoridad::Modelo m_;
    const QFont fuente_;  // the number's
    const int alto_;      // the number's line
    QImage numero_;  // the number alone, over clear, for the row's width and height
    QString numeroDe_;
    QRgb colorDelNumero_ = 0;
};

// A small tile: its caption over the value.
class Chica : public Teja {
public:
    Chica(const QString& titulo, const QString& valor, Color color, QPointer<LineaDeHerramienta>& cifra) {
        auto* pila = new QVBoxLayout(this);
        pila->setContentsMargins(9, 9, 7, 9);
        pila->setSpacing(3);
        // The caption shrinks, down to 0.8 of its size, to fit the tile's third of the row.
        constexpr double kAnchoUtil = (VistaDeSonoridad::kAncho - 28 - 12) / 3.0 - 16;
        EqCap::Campos cap{.texto = titulo, .color = Fichas::texto3, .tamano = 8.5};
        const double ancho = EqCap::modelo(cap).tamano().width();
        if (ancho > kAnchoUtil) cap.tamano = 8.5 * std::max(0.8, kAnchoUtil / ancho);
        pila->addWidget(new EqCap(cap));
        auto* v = new LineaDeHerramienta({valor, Fichas::Tipo::cifras(14), color});
        v->setObjectName(QStringLiteral("valor"));
        pila->addWidget(v);
        cifra = v;
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

}  // namespace

// ---- Plain values ------------------------------------------------------------------------------

VistaDeSonoridad::Objetivo VistaDeSonoridad::objetivoDe(int indice) {
    if (indice == 1) return Objetivo::podcast;
    if (indice == 2) return Objetivo::ebu;
    return Objetivo::streaming;
}

double VistaDeSonoridad::meta(Objetivo o) {
    switch (o) {
        case Objetivo::podcast: return -16;
        case Objetivo::ebu: return -23;
        case Objetivo::streaming: break;
    }
    return -14;
}

std::pair<int, int> VistaDeSonoridad::banda(Objetivo o) {
    switch (o) {
        case Objetivo::podcast: return {13, 15};
        case Objetivo::ebu: return {6, 8};
        case Objetivo::streaming: break;
    }
    return {15, 17};
}

std::optional<bool> VistaDeSonoridad::enRango(const Lectura& l, Objetivo o) {
    if (!l.integrada) return std::nullopt;
    return std::fabs(static_cast<double>(*l.integrada) - meta(o)) <= 1.0;
}

QString VistaDeSonoridad::texto(std::optional<float> valor) {
    if (!valor) return kRaya;
    return QString::asprintf("%.1f", static_cast<double>(*valor)).replace(QLatin1Char('-'), kMenos);
}

QString VistaDeSonoridad::texto(double duracion) {
    const auto s = static_cast<long long>(duracion);
    return QString::asprintf("%02lld:%02lld", s / 60, s % 60);
}

std::optional<double> VistaDeSonoridad::marcador(const Lectura& l) {
    if (!l.integrada) return std::nullopt;
    const double i = *l.integrada;
    if (i <= -30) return 0.0;
    return (std::min(i, -6.0) + 30) / 24;
}

VistaDeSonoridad::Lectura VistaDeSonoridad::muestra() { return {-11.8f, -13.4f, -14.2f, -0.8f, 134}; }

VistaDeSonoridad::Modelo VistaDeSonoridad::modelo(const Lectura& l, Objetivo o, bool midiendo) {
    Modelo m;
    m.duracion = texto(l.duracion);
    m.midiendo = midiendo;
    m.integrada = texto(l.integrada);
    const auto rango = enRango(l, o);
    m.tono = !rango ? Ficha::texto2 : *rango ? Ficha::acento : Ficha::ambar;
    if (rango) {
        if (*rango)
            m.insignia = Insignia{tr("EN RANGO"), Ficha::acento};
        else
            m.insignia = Insignia{*l.integrada > meta(o) ? tr("ALTO") : tr("BAJO"), Ficha::ambar};
    }
    m.marcador = marcador(l);
    m.banda = banda(o);
    m.momentanea = texto(l.momentanea);
    m.cortoPlazo = texto(l.cortoPlazo);
    m.picoReal = texto(l.picoReal);
    m.objetivo = tr("Objetivo · ") + QString::number(static_cast<int>(meta(o))).replace(QLatin1Char('-'), kMenos) +
                 tr(" LUFS ±") + QStringLiteral("1");
    return m;
}

// ---- The view ----------------------------------------------------------------------------------

VistaDeSonoridad::VistaDeSonoridad(ZunarFacade& facade, std::function<void()> cerrar, QWidget* padre)
    : VistaDeHerramienta(padre),
      facade_(facade),
      vivo_(&facade),
      cerrar_(std::move(cerrar)),
      tic_(this, [yo = QPointer<VistaDeSonoridad>(this)] {
          if (yo) yo->tic();
      }) {
    setObjectName(QStringLiteral("sonoridad"));
    setFixedWidth(kAncho);
    if (Retratos::enCurso()) {
        lectura_ = muestra();
        midiendo_ = true;
    } else {
        midiendo_ = facade_.medidorDeSonoridad().activo.load();
    }
    modelo_ = modelo(lectura_, objetivoDe(objetivo_), midiendo_);
    reconstruir();
    seguir(midiendo_ && !Retratos::enCurso());
}

VistaDeSonoridad::~VistaDeSonoridad() = default;

void VistaDeSonoridad::seguir(bool si) { tic_.cada(si ? kTic : 0); }

void VistaDeSonoridad::fijarObjetivo(int indice) {
    objetivo_ = indice;
    actualizar();
}

void VistaDeSonoridad::tic() {
    if (Retratos::enCurso() || !vivo_) return;
    lectura_ = vivo_->medidorDeSonoridad().lectura();
    midiendo_ = vivo_->medidorDeSonoridad().activo.load();
    // A paused meter reads the same until it measures again: the tick stops with it.
    seguir(midiendo_);
    actualizar();
}

void VistaDeSonoridad::actualizar() {
    const Modelo nuevo = modelo(lectura_, objetivoDe(objetivo_), midiendo_);
    if (nuevo == modelo_) return;
    // While measuring the figures change at every tick: building the body again for them laid out
    // and painted the whole panel ten times a second.
    if (escribirLasCifras(nuevo)) {
        modelo_ = nuevo;
        return;
    }
    modelo_ = nuevo;
    reconstruir();
}

bool VistaDeSonoridad::escribirLasCifras(const Modelo& nuevo) {
    Modelo igual = nuevo;
    igual.duracion = modelo_.duracion;
    igual.integrada = modelo_.integrada;
    igual.tono = modelo_.tono;
    igual.insignia = modelo_.insignia;
    igual.marcador = modelo_.marcador;
    igual.momentanea = modelo_.momentanea;
    igual.cortoPlazo = modelo_.cortoPlazo;
    igual.picoReal = modelo_.picoReal;
    auto* principal = dynamic_cast<Principal*>(principal_.data());
    if (!(igual == modelo_) || principal == nullptr || !duracion_ || !momentanea_ || !cortoPlazo_ || !picoReal_)
        return false;
    principal->fijar(nuevo);
    duracion_->fijarTexto(nuevo.duracion);
    momentanea_->fijarTexto(nuevo.momentanea);
    cortoPlazo_->fijarTexto(nuevo.cortoPlazo);
    picoReal_->fijarTexto(nuevo.picoReal);
    return true;
}

void VistaDeSonoridad::reconstruir() {
    const Modelo& m = modelo_;
    auto* cuerpo = new QWidget;
    auto* pila = new QVBoxLayout(cuerpo);
    pila->setContentsMargins(14, 13, 14, 13);
    pila->setSpacing(14);
    QPointer<VistaDeSonoridad> yo(this);

    // 1. Title bar.
    auto* duracion = new LineaDeHerramienta({m.duracion, Fichas::Tipo::cifras(11), Fichas::texto3}, Qt::ElideNone);
    duracion->setObjectName(QStringLiteral("duracion"));
    duracion_ = duracion;
    auto* barra = new EqBarraDePanel(
        tr("Sonoridad"),
        [yo] {
            if (yo && yo->cerrar_) yo->cerrar_();
        },
        m.midiendo ? std::optional<Color>(Fichas::acento()) : std::nullopt, m.midiendo, duracion);
    barra->setObjectName(QStringLiteral("barra"));
    // The pulsing dot lies inside the card's solid colour: its frames leave the card alone.
    barra->sobreColorSolido(Fichas::ventanaSolida);
    pila->addWidget(barra);

    // 2. Main tile, 3. the three small ones.
    principal_ = new Principal(m);
    pila->addWidget(principal_);
    auto* chicas = filaDeHerramienta(6);
    chicas->layout()->addWidget(new Chica(tr("Momentánea"), m.momentanea, Fichas::texto, momentanea_));
    chicas->layout()->addWidget(new Chica(tr("Corto plazo"), m.cortoPlazo, Fichas::texto, cortoPlazo_));
    chicas->layout()->addWidget(new Chica(tr("Pico real"), m.picoReal, Fichas::ambar, picoReal_));
    pila->addWidget(chicas);

    // 4. Target.
    auto* objetivo = new QWidget;
    auto* columna = new QVBoxLayout(objetivo);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(6);
    auto* cap = new EqCap({.texto = m.objetivo, .color = Fichas::texto3, .tamano = 9.5});
    cap->setObjectName(QStringLiteral("objetivo"));
    columna->addWidget(cap);
    auto* segmento = new EqSegmento({tr("Streaming"), tr("Pódcast"), tr("EBU R128")},
                                    Atadura<int>{[yo] { return yo ? yo->objetivo_ : 0; },
                                                 [yo](int i) {
                                                     if (yo) yo->fijarObjetivo(i);
                                                 }},
                                    true, false);
    segmento->setObjectName(QStringLiteral("objetivos"));
    columna->addWidget(segmento);
    pila->addWidget(objetivo);

    // 5. Note, 6. divider.
    auto* nota = filaDeHerramienta(7);
    nota->layout()->addWidget(new IconoDeHerramienta(Icono::spk));
    const QFont fn = Fichas::Tipo::texto(11.5);
    nota->layout()->addWidget(new TrozosDeHerramienta({{tr("Mide "), fn, Fichas::texto3},
                                                       {tr("lo que sale"), fn, Fichas::texto},
                                                       {tr(", después del ecualizador"), fn, Fichas::texto3}}));
    static_cast<QHBoxLayout*>(nota->layout())->addStretch(1);
    pila->addWidget(nota);
    pila->addWidget(new EqFilete);

    // 7. Buttons.
    auto* botones = filaDeHerramienta(8);
    auto* reiniciar = new EqBoton({.titulo = tr("Reiniciar"), .talla = EqBoton::Talla::s, .estilo = EqBoton::Estilo::fantasma},
                                  [yo] {
                                      if (!yo || !yo->vivo_) return;
                                      yo->vivo_->medidorDeSonoridad().reiniciar();
                                      // Paused, no tick brings the emptied reading: show it now.
                                      if (!yo->midiendo_) {
                                          yo->lectura_ = {};
                                          yo->actualizar();
                                      }
                                  });
    reiniciar->setObjectName(QStringLiteral("reiniciar"));
    auto* medir = new EqBoton({.titulo = m.midiendo ? tr("Pausar") : tr("Medir"),
                               .talla = EqBoton::Talla::s,
                               .estilo = m.midiendo ? EqBoton::Estilo::ambar : EqBoton::Estilo::acento},
                              [yo] {
                                  if (!yo || !yo->vivo_) return;
                                  if (yo->vivo_->medidorDeSonoridad().activo.load())
                                      yo->vivo_->detenerMedidor();
                                  else
                                      yo->vivo_->arrancarMedidor();
                                  yo->midiendo_ = yo->vivo_->medidorDeSonoridad().activo.load();
                                  yo->seguir(yo->midiendo_);
                                  yo->actualizar();
                              });
    medir->setObjectName(QStringLiteral("medir"));
    botones->layout()->addWidget(reiniciar);
    static_cast<QHBoxLayout*>(botones->layout())->addStretch(1);
    botones->layout()->addWidget(medir);
    pila->addWidget(botones);

    ponerCuerpo(cuerpo);
}

}  // namespace zunar
