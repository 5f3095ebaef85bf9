/*
 * Draws the card of a floating notice and sizes it to its text. The constructor first has modelo()
 * turn the kind and the optional texts into a plain description, then lays out mark, text column
 * and button in one row, and last fixes its own height from that layout. The title and the detail
 * are painted by hand, with the same fonts and line breaking that they report to the layout, so
 * what is measured is what gets drawn. The width is fixed before the height is asked for, because
 * the detail's lines depend on it.
 */
#include "Pantallas/Dialogos/TarjetaDeAviso.h"

#include "Dominio/Perfil.h"
#include "Pantallas/Comun/IconoDeApp.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqTile.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

using Fichas::Tipo::Peso;

namespace {

// The title: one line, cut with an ellipsis rather than wrapped.
class TituloDeAviso : public QWidget {
public:
    explicit TituloDeAviso(QString texto) : texto_(std::move(texto)) {
        setObjectName(QStringLiteral("titulo"));
        setAccessibleName(texto_);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(linea().tamano().height());
    }
    QSize sizeHint() const override { return linea().tamano(); }
    // A minimum width of zero lets the layout squeeze a long title instead of pushing the badge
    // and the button out of the fixed card.
    QSize minimumSizeHint() const override { return {0, linea().tamano().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        linea().pintar(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, this);
    }

private:
    LineaDeTexto linea() const { return {texto_, Fichas::Tipo::texto(13, Peso::semi), Fichas::texto}; }
    QString texto_;
};

// Wrapping, height and painting must share this font. If one of them used another size, lines
// broken for one width would be drawn at a different one.
QFont fuenteDelDetalle() { return Fichas::Tipo::texto(11.5); }

// The detail's lines at that width: wrapped, and the last one allowed cut with an ellipsis.
QStringList lineasDelDetalle(const QString& texto, double ancho, int maximo) {
    QStringList r;
    // Empty text or a width not yet known gives no lines; altoDe() still reserves the room of one.
    if (texto.isEmpty() || ancho <= 0) return r;
    QTextLayout disposicion(texto, fuenteDelDetalle());
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    disposicion.setTextOption(opcion);
    disposicion.beginLayout();
    for (;;) {
        QTextLine linea = disposicion.createLine();
        if (!linea.isValid()) break;
        // The line takes its characters when it gets its width, so textLength() has no meaning
        // before this call.
        linea.setLineWidth(ancho);
        // With a maximum of 2, the first pass finds r empty and adds a plain line; the second
        // finds one line and takes the whole remaining text, elided only if it does not fit. With
        // a maximum of 1 that happens on the first pass.
        if (static_cast<int>(r.size()) == maximo - 1) {
            const QString resto = texto.mid(linea.textStart());
            r << QFontMetricsF(fuenteDelDetalle()).elidedText(resto, Qt::ElideRight, ancho);
            break;
        }
        r << texto.mid(linea.textStart(), linea.textLength()).trimmed();
    }
    disposicion.endLayout();
    return r;
}

// A text whose height follows its width. The layout asks heightForWidth(), painting asks lineas(),
// and both go through lineasDelDetalle() with the same limit, so the painted lines fit the height
// that was granted.
class DetalleDeAviso : public QWidget {
public:
    DetalleDeAviso(QString texto, int maximo) : texto_(std::move(texto)), maximo_(maximo) {
        setObjectName(QStringLiteral("detalle"));
        setAccessibleName(texto_);
        QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Fixed);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }
    QStringList lineas() const { return lineasDelDetalle(texto_, width(), maximo_); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override { return altoDe(lineasDelDetalle(texto_, ancho, maximo_).size()); }
    // The 200 is just a starting width for the hint; the real height comes from heightForWidth()
    // once the row has shared out its room.
    QSize sizeHint() const override { return {200, heightForWidth(200)}; }
    QSize minimumSizeHint() const override { return {0, altoDe(1)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(fuenteDelDetalle());
        p.setPen(Fichas::texto2.en(this));
        const double alto = QFontMetricsF(fuenteDelDetalle()).lineSpacing();
        double y = 0;
        for (const QString& l : lineas()) {
            p.drawText(QRectF(0, y, width(), alto), Qt::AlignLeft | Qt::AlignVCenter, l);
            y += alto;
        }
    }

private:
    static int altoDe(qsizetype lineas) {
        // Rounded up once, after multiplying: a spacing of 14.3 gives 29 for two lines, not 30.
        // Painting advances by the unrounded spacing, so it stays within that height.
        return static_cast<int>(std::ceil(QFontMetricsF(fuenteDelDetalle()).lineSpacing() *
                                          static_cast<double>(std::max<qsizetype>(lineas, 1))));
    }
    QString texto_;
    int maximo_;
};

}  // namespace

// The kind fills in the whole model with sample texts first, then the given texts replace them.
// What counts is whether a value is present: an empty string that was passed in does replace the
// sample.
TarjetaDeAviso::Modelo TarjetaDeAviso::modelo(const Aviso::Cual& cual, const std::optional<QString>& insignia,
                                              const std::optional<QString>& titulo,
                                              const std::optional<QString>& detalle) {
    using T = Aviso::Cual::Tipo;
    using M = Modelo::Marca;
    Modelo m;
    QString tituloDeMuestra, detalleDeMuestra;
    switch (cual.tipo) {
        case T::bajoEnLlamada:
            // The values follow the order in which Modelo declares its fields, so a field inserted
            // there shifts them in each case here. The two empty braces before the line count are
            // the title and the detail, set after the switch.
            m = {M::iconoDeApp, {}, Icono::info, false, {}, {}, 2, QStringLiteral("20 %"), tr("Deshacer"), Icono::undo,
                 EqBoton::Estilo::normal};
            tituloDeMuestra = tr("%1, en susurro").arg(musicaDeMuestra());
            detalleDeMuestra = tr("mientras dure la llamada de %1 · sube al colgar").arg(reunionDeMuestra());
            break;
        case T::deVuelta:
            m = {M::iconoDeApp, {}, Icono::info, false, {}, {}, 2, QStringLiteral("90 %"), tr("Como antes"), Icono::undo,
                 EqBoton::Estilo::normal};
            tituloDeMuestra = tr("%1, de vuelta").arg(musicaDeMuestra());
            detalleDeMuestra = tr("subió en 3 s, un poco por debajo de lo que había");
            break;
        case T::entroEnLlamada:
            m = {M::curva, Perfil::voz().ganancias(), Icono::info, false, {}, {}, 1, QStringLiteral("AUTO"),
                 tr("Deshacer"), Icono::undo, EqBoton::Estilo::normal};
            tituloDeMuestra = tr("Voz");
            detalleDeMuestra = tr("%1 entró en llamada").arg(reunionDeMuestra());
            break;
        case T::terminoLaLlamada:
            m = {M::curva, Perfil::musica().ganancias(), Icono::info, false, {}, {}, 1, QStringLiteral("AUTO"),
                 tr("Deshacer"), Icono::undo, EqBoton::Estilo::normal};
            tituloDeMuestra = tr("Música");
            detalleDeMuestra = tr("La llamada de %1 terminó").arg(reunionDeMuestra());
            break;
        case T::modeloReconocido:
            m = {M::tesela, {}, Icono::spk, true, {}, {}, 1, tr("MODELO"), tr("Medir el cuarto"), std::nullopt,
                 EqBoton::Estilo::acento};
            tituloDeMuestra = altavozDeMuestra();
            detalleDeMuestra = tr("Conocemos estas bocinas: curva de fábrica puesta.");
            break;
        case T::audifonosConCurva:
            m = {M::tesela, {}, Icono::hp, true, {}, {}, 1, tr("CURVA"), tr("Sin curva"), std::nullopt,
                 EqBoton::Estilo::normal};
            tituloDeMuestra = audifonosDeMuestra();
            detalleDeMuestra = tr("Conectados. Se aplicó su curva medida.");
            break;
        case T::problema:
            m = {M::tesela, {}, Icono::info, false, {}, {}, 1, tr("SIN EQ"), tr("Reintentar"), std::nullopt,
                 EqBoton::Estilo::normal};
            tituloDeMuestra = tr("Zunar no pudo tomar el audio");
            detalleDeMuestra = tr("El audio sigue saliendo, pero sin ecualizar.");
            break;
    }
    m.titulo = titulo.value_or(tituloDeMuestra);
    m.detalle = detalle.value_or(detalleDeMuestra);
    if (insignia) m.insignia = *insignia;
    return m;
}

TarjetaDeAviso::TarjetaDeAviso(const Aviso::Cual& cual, const std::optional<QString>& insignia,
                               const std::optional<QString>& titulo, const std::optional<QString>& detalle,
                               std::function<void()> accion, QWidget* padre)
    : QWidget(padre), modelo_(modelo(cual, insignia, titulo, detalle)) {
    setObjectName(QStringLiteral("aviso"));
    setFocusPolicy(Qt::NoFocus);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(14, 12, 14, 12);
    fila->setSpacing(12);

    QWidget* marca = nullptr;
    switch (modelo_.marca) {
        // The application icon comes from the notice itself, by package and process, and not from
        // the model.
        case Modelo::Marca::iconoDeApp: marca = new IconoDeApp(cual.paquete, cual.pid, 32, 8); break;
        case Modelo::Marca::curva: {
            EqCurva::Campos c;
            c.ganancias = modelo_.curva;
            c.rango = 10;
            c.pad = QPointF(3, 5);
            c.area = true;
            c.semilla = 7;
            c.grosor = 1.6;
            marca = new EqCurva(c);
            marca->setFixedSize(56, 32);
            break;
        }
        case Modelo::Marca::tesela: marca = new EqTile(modelo_.tesela, modelo_.acentuada, false); break;
    }
    marca->setObjectName(QStringLiteral("marca"));
    fila->addWidget(marca, 0, Qt::AlignVCenter);

    auto* textos = new QWidget;
    auto* columna = new QVBoxLayout(textos);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(2);
    auto* cabeza = new QHBoxLayout;
    cabeza->setSpacing(7);
    cabeza->addWidget(new TituloDeAviso(modelo_.titulo), 0, Qt::AlignVCenter);
    auto* insigniaVista = new EqBadge(modelo_.insignia, EqBadge::Tono::acento);
    insigniaVista->setObjectName(QStringLiteral("insignia"));
    cabeza->addWidget(insigniaVista, 0, Qt::AlignVCenter);
    // The trailing stretch takes the spare width, so the badge sits right after the title and not
    // at the far edge.
    cabeza->addStretch(1);
    columna->addLayout(cabeza);
    columna->addWidget(new DetalleDeAviso(modelo_.detalle, modelo_.lineasDelDetalle));
    // The stretch of 1 gives the texts what the others leave: 380 less 28 of margins and 24 of
    // gaps is 328, shared with the mark and the button.
    fila->addWidget(textos, 1, Qt::AlignVCenter);

    auto* boton = new EqBoton({modelo_.boton, modelo_.iconoDelBoton, EqBoton::Talla::s, modelo_.estilo}, std::move(accion));
    boton->setObjectName(QStringLiteral("boton"));
    boton->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(boton, 0, Qt::AlignVCenter);

    // The order matters: width first, then activate() to settle the layout, then the height for
    // that width. Taking the size hint instead would measure the detail at 200 wide and could
    // count the wrong number of lines.
    setFixedWidth(ancho);
    fila->activate();
    setFixedHeight(fila->hasHeightForWidth() ? fila->heightForWidth(ancho) : fila->sizeHint().height());
}

QStringList TarjetaDeAviso::lineasVisibles() const {
    // The detail is found by its object name, which must stay the one its constructor sets. Its
    // class has no Q_OBJECT, so the check of the type is a plain dynamic_cast.
    const auto* d = dynamic_cast<const DetalleDeAviso*>(findChild<QWidget*>(QStringLiteral("detalle")));
    return d ? d->lineas() : QStringList();
}

void TarjetaDeAviso::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
    p.setBrush(Fichas::ventanaSolida.en(this));
    // Half a pixel in on each side puts the centre of the 1 wide pen in the middle of the edge
    // pixels, so the border is sharp and not cut by the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

}  // namespace zunar
