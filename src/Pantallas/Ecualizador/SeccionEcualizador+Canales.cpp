// The channel-group switch over the band graph's top-right corner: "Todos" and one chip per
// group of the output, each showing the profile its group plays.
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ecualizador/SeccionEcualizador.h"
#include "Dominio/Huella.h"
#include "Pantallas/Ecualizador/SeccionEcualizador+Segmentos.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/PinturaGuardada.h"
#include "SistemaDeDiseno/Texto.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>
#include <string>

namespace zunar {

namespace {

// Pixel insets of the tray from the graph's top and right edges, used by `acomodar`.
constexpr int kArriba = 34;
constexpr int kDerecha = 12;

QFont fuenteDelGrupo() { return Fichas::Tipo::texto(11, Fichas::Tipo::Peso::semi); }
QFont fuenteDeLaFuente() { return Fichas::Tipo::texto(11); }

// Rounds the advance up to a whole pixel, so 41.2 becomes 42. Both `sizeHint` and `dibujar`
// measure through here, which keeps the chip's fixed width in step with what is drawn in it.
double ancho(const QString& texto, const QFont& fuente) {
    return std::ceil(QFontMetricsF(fuente).horizontalAdvance(texto));
}

// The switch's tray; it keeps itself in the graph's top-right corner as the graph resizes.
class Bandeja : public QWidget {
public:
    explicit Bandeja(QWidget* grafica) : QWidget(grafica) {
        setObjectName(QStringLiteral("conmutadorDeCanal"));
        // A child widget gets no resize event when its parent's size changes, so the tray listens
        // to the graph's own events.
        grafica->installEventFilter(this);
        guardada_.esTodoLoQuePinta(*this);
    }
    // The size is settled first because the position depends on it: in a graph 800 wide, a tray
    // 200 wide goes to x = 800 - 200 - 12 = 588. `raise` keeps it above its sibling widgets.
    void acomodar() {
        adjustSize();
        if (parentWidget() != nullptr) move(parentWidget()->width() - width() - kDerecha, kArriba);
        raise();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == parentWidget() && evento->type() == QEvent::Resize) acomodar();
        // False lets the graph go on to handle its own event.
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        guardada_.pintar(*this, segmentos::firmaDeColores(this, {Fichas::filete, Fichas::inset}),
                         [this](QPainter& p) { segmentos::pintarBandeja(p, this); });
    }

private:
    PinturaGuardada guardada_;
};

// One chip: [lock] name [· source] [chevron].
class ChipDeGrupo : public QAbstractButton {
public:
    ChipDeGrupo(const QString& texto, std::optional<QString> fuente, bool deGrupo, bool activa, QWidget* padre)
        : QAbstractButton(padre), fuente_(std::move(fuente)), deGrupo_(deGrupo), activa_(activa) {
        setText(texto);
        setAccessibleName(fuente_ ? texto + QStringLiteral(" · ") + *fuente_ : texto);
        setCheckable(true);
        setChecked(activa);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // Must follow `setText`, since `sizeHint` measures `text()`. Text, source and active state
        // stay as built; a change reaches the screen through the new chips `refrescarCanales`
        // makes.
        setFixedSize(sizeHint());
        // The size above is measured in these fonts; their key is long to build for every paint
        // (the chip sits over the live spectrum).
        huellaDeFuentes_ = qHash(fuenteDelGrupo().key() + fuenteDeLaFuente().key());
        guardada_.esTodoLoQuePinta(*this);
    }
    QSize sizeHint() const override {
        // Mirrors the steps of `x` in `dibujar`; change both together. With a name of 40, a dot of
        // 3 and a source of 60, a group chip is 58 + 85 + 14 = 157 wide. Its chevron then ends at
        // 148, leaving the same 9 on the right as on the left.
        double w = 9 + ancho(text(), fuenteDelGrupo()) + 9;
        if (fuente_) w += 10 + 4 + 4 + ancho(QStringLiteral("·"), fuenteDeLaFuente()) + 4 + ancho(*fuente_, fuenteDeLaFuente());
        if (deGrupo_) w += 4 + 10;
        return {static_cast<int>(w), 28};
    }
    const std::optional<QString>& fuente() const { return fuente_; }
    bool activa() const { return activa_; }

protected:
    void paintEvent(QPaintEvent*) override {
        std::size_t firma = segmentos::firmaDeColores(
            this, {Fichas::acentoLinea(), Fichas::control2, Fichas::acento(), Fichas::texto, Fichas::texto2, Fichas::texto3});
        // The signature has to cover whatever `dibujar` reads, so anything new drawn there needs
        // mixing in here too.
        mezclarEnHuella(firma, qHash(text()));
        mezclarEnHuella(firma, qHash(fuente_.value_or(QString())));
        mezclarEnHuella(firma, huellaDeFuentes_);
        // One bit per flag: an active group chip with a source gives 1 + 2 + 4 = 7. The first bit
        // separates no source from an empty one, which hash alike in the line above.
        mezclarEnHuella(firma, (fuente_ ? 1u : 0u) | (deGrupo_ ? 2u : 0u) | (activa_ ? 4u : 0u));
        guardada_.pintar(*this, firma, [this](QPainter& p) { dibujar(p); });
    }

private:
    void dibujar(QPainter& p) {
        segmentos::pintarSegmento(p, this, activa_);
        const Color acento = Fichas::acento();
        double x = 9;
        const double alto = height();
        if (fuente_) {
            EqIcono::pintar(p, Icono::lock, QRectF(x, (alto - 10) / 2, 10, 10), 10,
                            (activa_ ? acento : Fichas::texto3).en(this));
            x += 10 + 4;
        }
        // Draws one piece and moves `x` past it plus a gap of 4, so the calls must run from left
        // to right. The extra pixel in the rectangle is slack for the text and does not move the
        // next piece.
        auto linea = [&](const QString& t, const QFont& f, const Color& c) {
            const double w = ancho(t, f);
            LineaDeTexto{t, f, c}.pintar(p, QRectF(x, 0, w + 1, alto), Qt::AlignLeft | Qt::AlignVCenter, this);
            x += w + 4;
        };
        linea(text(), fuenteDelGrupo(), activa_ ? acento : Fichas::texto);
        if (fuente_) {
            linea(QStringLiteral("·"), fuenteDeLaFuente(), Fichas::texto3);
            linea(*fuente_, fuenteDeLaFuente(), activa_ ? acento : Fichas::texto2);
        }
        if (deGrupo_) EqIcono::pintar(p, Icono::chev, QRectF(x, (alto - 10) / 2, 10, 10), 10, Fichas::texto3.en(this));
    }

    std::optional<QString> fuente_;
    bool deGrupo_;
    bool activa_;
    std::size_t huellaDeFuentes_ = 0;
    PinturaGuardada guardada_;
};

}  // namespace

QWidget* SeccionEcualizador::conmutadorDeCanal(QWidget* padre) {
    auto* bandeja = new Bandeja(padre);
    auto* fila = new QHBoxLayout(bandeja);
    fila->setContentsMargins(2, 2, 2, 2);
    fila->setSpacing(2);
    canales_ = bandeja;
    // The tray is the connection's context, so the connection ends with it.
    connect(&facade_, &ZunarFacade::cambio, bandeja, [this](ZunarFacade::Campo c) {
        using C = ZunarFacade::Campo;
        switch (c) {
            case C::repartoDeCanales:
            case C::grupoEnEdicion:
            case C::fuenteDeGrupo:
            case C::origenDeGrupo:
            case C::perfil:
            case C::salida: refrescarCanales(); break;
            default: break;
        }
    });
    // Needs `canales_` already set, as it fills whatever tray is stored there.
    refrescarCanales();
    return bandeja;
}

// Rebuilds the whole row rather than updating chips in place. The cast is unchecked, so `canales_`
// may hold nothing but a `Bandeja`.
void SeccionEcualizador::refrescarCanales() {
    auto* bandeja = static_cast<Bandeja*>(canales_.data());
    if (bandeja == nullptr) return;
    auto* fila = bandeja->layout();
    while (QLayoutItem* item = fila->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // The old chip lives until the event loop deletes it; without its name, a search by
            // object name finds just its replacement.
            w->setObjectName(QString());
            // Deletion is deferred because the rebuild can start from this very chip's click, with
            // its handler still running.
            w->deleteLater();
        }
        // `takeAt` hands over the layout item, and deleting that does not delete its widget.
        delete item;
    }
    // Shown only for an output with more than one group.
    const auto grupos = facade_.repartoDeCanales().grupos();
    if (grupos.size() < 2) {
        bandeja->hide();
        return;
    }
    // New chips in a shown tray are shown only on a later turn: shown now, so the size counts them.
    const auto poner = [&](QAbstractButton* chip) {
        fila->addWidget(chip);
        chip->show();
    };
    poner(grupo(std::nullopt, tr("Todos"), bandeja));
    for (GrupoDeCanales g : grupos) poner(grupo(g, QString::fromStdString(cortoTraducido(g)), bandeja));
    bandeja->show();
    // Comes last because the right alignment depends on the width with all the chips in.
    bandeja->acomodar();
}

QAbstractButton* SeccionEcualizador::grupo(std::optional<GrupoDeCanales> g, const QString& texto, QWidget* padre) {
    const bool activa = g == facade_.grupoEnEdicion();
    std::optional<QString> fuente;
    if (g)
        if (const auto nombre = facade_.comoSeLlama(*g)) fuente = QString::fromStdString(*nombre);
    auto* chip = new ChipDeGrupo(texto, fuente, g.has_value(), activa, padre);
    // The length is passed explicitly, so the raw text need not end in a null.
    const QString clave = g ? QStringLiteral("grupo-") + QString::fromUtf8(crudo(*g).data(), static_cast<qsizetype>(crudo(*g).size()))
                            : QString();
    chip->setObjectName(g ? clave : QStringLiteral("grupo-todos"));
    if (g) ancla(chip, clave);
    QPointer<SeccionEcualizador> yo(this);
    connect(chip, &QAbstractButton::clicked, this, [yo, g, clave] {
        if (!yo) return;
        ZunarFacade& f = yo->facade_;
        if (!g) {
            f.enlazarTodos();
            return;
        }
        f.fijarGrupoEnEdicion(*g);
        // The profiles menu under the chip, its right edge on the chip's; the group stays in edit.
        const auto it = yo->anclas_.find(clave);
        if (it == yo->anclas_.end()) return;
        if (yo->ops_.abrirMenu) yo->ops_.abrirMenu(Menu::Cual::perfil, it->second, f, MenuFlotante::Lado::derecha, true);
    });
    return chip;
}

}  // namespace zunar
