// The chip footer under the band graph: the output's caption, the strip's chips that fit in one
// line and the overflow chip counting the rest.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ecualizador/SeccionEcualizador.h"
#include "SistemaDeDiseno/CapturaClicDerecho.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/Encima.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/Texto.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

// The overflow chip's face; its count is measured in it too.
QFont fuenteDeMas() { return Fichas::Tipo::texto(11, Fichas::Tipo::Peso::semi); }

// Returns a fractional advance, so each caller rounds up before turning it into whole pixels.
double anchoDelTexto(const QString& texto, const QFont& fuente) {
    return QFontMetricsF(fuente).horizontalAdvance(texto);
}

// The saved headphone curve a chip plays, read when its menu opens: the curve's own profile
// ("audifono:<id>") or the preset made from a saved curve. Such a chip opens the curve's menu.
std::optional<Uuid> curvaDeLaFicha(const Almacen& almacen, const std::string& perfilId) {
    constexpr std::string_view prefijo = "audifono:";
    // The prefix is cut off only after it was found, so substr starts inside the text. An id that
    // is not a Uuid in either form comes back empty and ends the search.
    const auto id = perfilId.starts_with(prefijo) ? Uuid::desdeTexto(perfilId.substr(prefijo.size()))
                                                  : Uuid::desdeTexto(perfilId);
    if (!id) return std::nullopt;
    // Each curve is tried two ways: by its own id, then by the id of the preset the store gives
    // for it. Both return the curve's id and not the preset's, because the caller hands it to the
    // curve menu.
    for (const auto& a : almacen.audifonos()) {
        if (a.id == *id) return a.id;
        if (const auto suyo = almacen.preset(a); suyo && suyo->id == *id) return a.id;
    }
    // The id was valid but belongs to no curve. The chip's right click then falls back to the
    // plain preset menu.
    return std::nullopt;
}

// The text the overflow chip's room is measured with: never localised, so the room is the same
// in every language.
QString textoDeLaReserva(int total) { return QStringLiteral("+") + QString::number(total) + QStringLiteral(" más"); }

// Reports every change of its width: the chips are laid out again for it.
class Lector : public QWidget {
public:
    Lector(std::function<void()> alCambiar, QWidget* padre) : QWidget(padre), alCambiar_(std::move(alCambiar)) {
        setObjectName(QStringLiteral("tira"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // With the height fixed, a resize of the strip can only be a change of width.
        setFixedHeight(SeccionEcualizador::Ficha::kAlto);
    }
    // Asks for no width at all: the chips are placed by hand and must adapt to the strip, not push
    // the footer wider.
    QSize sizeHint() const override { return {0, SeccionEcualizador::Ficha::kAlto}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent*) override {
        if (alCambiar_) alCambiar_();
    }

private:
    std::function<void()> alCambiar_;
};

// The footer's row; it lays the chips out again as soon as it places the strip, also while the
// tab is hidden (a hidden widget gets its resize event only when shown, or after a picture).
class FilaDelPie : public QHBoxLayout {
public:
    FilaDelPie(QWidget* pie, std::function<void()> alCambiar) : QHBoxLayout(pie), alCambiar_(std::move(alCambiar)) {}
    // The base call goes first so that the strip already has its new width when the callback reads
    // it. The strip's own resize event may call the same refill again; the second call finds an
    // equal signature and returns.
    void setGeometry(const QRect& r) override {
        QHBoxLayout::setGeometry(r);
        if (alCambiar_) alCambiar_();
    }

private:
    std::function<void()> alCambiar_;
};

// "+N más" and a chevron, with no background: it opens the preset search.
class Mas : public QAbstractButton {
public:
    Mas(int cuantos, QWidget* padre) : QAbstractButton(padre) {
        setObjectName(QStringLiteral("mas"));
        setText(SeccionEcualizador::tr("+%1 más").arg(cuantos));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // Must follow setText, because sizeHint measures the text.
        setFixedSize(sizeHint());
    }
    QSize sizeHint() const override {
        // Left inset 10, text, gap 4, chevron 12 and right inset 6. A text 40.3 wide is rounded to
        // 41 and gives a chip 73 wide.
        const double ancho = 10 + std::ceil(anchoDelTexto(text(), fuenteDeMas())) + 4 + 12 + 6;
        return {static_cast<int>(ancho), SeccionEcualizador::Ficha::kAlto};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Rounded up just as in sizeHint, so that the chevron ends exactly 6 before the right
        // edge.
        const double texto = std::ceil(anchoDelTexto(text(), fuenteDeMas()));
        LineaDeTexto{text(), fuenteDeMas(), Fichas::texto3}.pintar(p, QRectF(10, 0, texto, height()),
                                                                  Qt::AlignLeft | Qt::AlignVCenter, this);
        EqIcono::pintar(p, Icono::chevr, QRectF(10 + texto + 4, (height() - 12) / 2.0, 12, 12), 12,
                        Fichas::texto3.en(this));
    }
};

}  // namespace

// ---- The chip ---------------------------------------------------------------------------------

SeccionEcualizador::Ficha::Ficha(QString nombre, bool activa, bool medida, std::function<void()> accion, QWidget* padre)
    : QAbstractButton(padre),
      nombre_(std::move(nombre)),
      activa_(activa),
      medida_(medida),
      accion_(std::move(accion)),
      luz_(std::make_unique<Transicion>(Fichas::Movimiento::color, this, activa ? 1 : 0)) {
    setText(nombre_);
    setAccessibleName(nombre_);
    setCheckable(true);
    setChecked(activa_);  // the selected trait while in use
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Needs the name and the measured flag already stored, as sizeHint is worked out from both.
    setFixedSize(sizeHint());
    // The light is a child widget laid over the chip; pintar draws no light and only leaves 12 of
    // room for it before the name.
    if (medida_) {
        auto* led = new EqLed(EqLed::Tono::acento, this);
        led->setObjectName(QStringLiteral("led"));
        led->move(10, (kAlto - EqLed::lado) / 2);
    }
    // A click never unchecks it: its look follows `activa`, not the button's own state.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Qt has already toggled a checkable button when it emits clicked, so the state is put
        // back before the action runs.
        setChecked(activa_);
        if (accion_) accion_();
    });
    // Hovering moves the light only for a chip not in use: paintEvent draws an active one fully
    // lit whatever the transition says.
    new Encima(this, [this](bool encima) {
        encima_ = encima;
        luz_->ir(encendida() ? 1 : 0);
    });
}

// Defined here because destroying the unique_ptr needs the complete Transicion type, which this
// file includes.
SeccionEcualizador::Ficha::~Ficha() = default;

// Used both to measure and to paint the chip. A different face in either place would cut names or
// leave gaps.
QFont SeccionEcualizador::Ficha::fuente() {
    return conInterletra(Fichas::Tipo::texto(11, Fichas::Tipo::Peso::semi), 0.22);
}

// Width of a chip plus the gap after it, so that widths can simply be added up along the strip. It
// counts 12 for the light, the name, two insets of 10 and kHueco: a name 50.4 wide without a light
// takes 71 + kHueco.
double SeccionEcualizador::Ficha::anchoDe(const QString& nombre, bool led) {
    return std::ceil((led ? 12 : 0) + anchoDelTexto(nombre, fuente()) + 20 + kHueco);
}

QSize SeccionEcualizador::Ficha::sizeHint() const {
    // Takes the trailing gap off again, leaving the chip alone: 71 in the example of anchoDe.
    return {static_cast<int>(anchoDe(nombre_, medida_)) - kHueco, kAlto};
}

// Paints a chip into any frame, not just a widget's own. `luz` goes from 0 at rest to 1 fully lit
// and blends border, fill and text together.
void SeccionEcualizador::Ficha::pintar(QPainter& p, const QRectF& marco, const QString& nombre, bool led, double luz,
                                       const QWidget* w) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(mezclar(Fichas::filete.en(w), Fichas::acentoLinea().en(w), luz), 1));
    p.setBrush(mezclar(Fichas::control.en(w), Fichas::acentoTenue().en(w), luz));
    // The half pixel inset centres the 1 wide pen on whole pixels and keeps the border inside the
    // frame.
    p.drawRoundedRect(marco.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const double x = marco.left() + 10 + (led ? 12 : 0);
    // A frame narrower than its insets gives a text box of zero width, not a negative one.
    const QRectF texto(x, marco.top(), std::max(0.0, marco.right() - 10 - x), marco.height());
    const QFont f = fuente();
    const QFontMetricsF m(f);
    p.setFont(f);
    p.setPen(mezclar(Fichas::texto2.en(w), Fichas::acento().en(w), luz));
    // Half a pixel of excess is tolerated so that rounding does not cut a name that fits: 50.4 in
    // a room of 50 is drawn whole, 50.6 is elided.
    const QString visible =
        m.horizontalAdvance(nombre) <= texto.width() + 0.5 ? nombre : m.elidedText(nombre, Qt::ElideRight, texto.width());
    p.drawText(texto, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), visible);
    p.restore();
}

void SeccionEcualizador::Ficha::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintar(p, QRectF(rect()), nombre_, medida_, activa_ ? 1.0 : luz_->valor(), this);
}

// ---- Fitting and the caption ------------------------------------------------------------------

int SeccionEcualizador::fichasQueCaben(const std::vector<Perfil>& tira, double ancho, int total,
                                       const std::function<bool(const Perfil&)>& medida) {
    // Room kept for the overflow chip. It is measured with the full total, which has at least as
    // many digits as any count of hidden profiles. A text 40.2 wide reserves 67 + 12 = 79.
    const double reserva = std::ceil(anchoDelTexto(textoDeLaReserva(total), fuenteDeMas()) + 20 + 6) + 12;
    return fichasQueCaben(tira, ancho, total, reserva, [&medida](const Perfil& p) {
        // An empty `medida` function is accepted and means that no chip carries a light.
        return Ficha::anchoDe(QString::fromStdString(p.nombre()), medida && medida(p));
    });
}

// Adds chips in order and stops at the first that does not fit; a narrower one further on is not
// tried, so the result is always a prefix of the strip. With chips of 100, a width of 350, a
// reserve of 80 and a total of 10, the third would need 380, so 2 fit. An empty strip gives 0.
int SeccionEcualizador::fichasQueCaben(const std::vector<Perfil>& tira, double ancho, int total, double reserva,
                                       const std::function<double(const Perfil&)>& anchoDeFicha) {
    double suma = 0;
    const int largo = static_cast<int>(tira.size());
    for (int i = 0; i < largo; ++i) {
        suma += anchoDeFicha(tira[static_cast<std::size_t>(i)]);
        // The reserve is dropped only when this chip would be the last of all profiles, since
        // nothing is then left to count. With a total of 3 in the same example the third chip
        // needs just 300, and all 3 fit.
        if ((i + 1 < total ? reserva : 0) + suma > ancho) return i;
    }
    return largo;
}

int SeccionEcualizador::fichasQueCaben(const std::vector<Perfil>& tira, double ancho, int total) const {
    return fichasQueCaben(tira, ancho, total, [this](const Perfil& p) { return medida(p); });
}

// An id that does not parse as a Uuid, or whose preset the facade cannot find, counts as not
// measured.
bool SeccionEcualizador::medida(const Perfil& perfil) const {
    const auto id = Uuid::desdeTexto(perfil.id());
    if (!id) return false;
    const auto preset = facade_.preset(*id);
    return preset && preset->esMedicion();
}

// Counts the factory profiles and the saved presets, not the strip's length. The overflow chip
// shows this total minus the chips placed.
int SeccionEcualizador::totalDePerfiles() const {
    return static_cast<int>(Perfil::deFabrica().size() + facade_.almacen().presets().size());
}

// Shortens an output name for the caption in two ways. With two or more words and a number in the
// last one, that word alone is kept: "Bocina X200" gives "X200". Otherwise a name of 15 or more
// characters is cut to 13 and an ellipsis.
QString SeccionEcualizador::salidaCorta(const QString& salida) {
    const QStringList piezas = salida.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (piezas.size() >= 2) {
        // Split into whole code points, so that a numeral stored as a surrogate pair is recognised
        // too.
        const auto letras = piezas.back().toUcs4();
        if (std::any_of(letras.begin(), letras.end(), [](char32_t c) { return QChar::isNumber(c); }))
            return piezas.back();
    }
    // Characters as the user sees them: an accent or a flag is never cut in half.
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, salida);
    int cuantos = 0;
    qsizetype corte = 0;
    while (limites.toNextBoundary() != -1) {
        ++cuantos;
        // The position is an offset in code units, which is what left() expects; the count is in
        // visible characters.
        if (cuantos == 13) corte = limites.position();
    }
    // Exactly 14 characters stay whole, because 13 and the ellipsis would take just as many.
    if (cuantos < 15) return salida;
    return salida.left(corte) + QStringLiteral("…");
}

QString SeccionEcualizador::salidaCorta() const { return salidaCorta(QString::fromStdString(facade_.salida())); }

// ---- The footer -------------------------------------------------------------------------------

QWidget* SeccionEcualizador::pieDeFichas(QWidget* padre) {
    auto* pie = new QWidget(padre);
    pie->setObjectName(QStringLiteral("pieDeFichas"));
    pie->setFixedHeight(Ficha::kAlto);
    auto* fila = new FilaDelPie(pie, [this] { llenarFichas(); });
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(12);
    auto* leyenda = new EqCap({tr("Con %1").arg(salidaCorta())}, pie);
    leyenda->setObjectName(QStringLiteral("leyenda"));
    // The accessible name holds the bare short output, without "Con". llenarFichas compares
    // against it to know whether the caption is out of date.
    leyenda->setAccessibleName(salidaCorta());
    fila->addWidget(leyenda, 0, Qt::AlignVCenter);
    auto* tira = new Lector([this] { llenarFichas(); }, pie);
    fila->addWidget(tira, 1);
    pie_ = pie;
    tira_ = tira;
    // Forgets what the previous footer showed. If the signature stayed, a new footer with the same
    // data would be taken as up to date and its strip would remain empty.
    firmaDeLaTira_.clear();
    // The footer follows the strip, the profile in use, the edited flag, the output and the store.
    connect(&facade_, &ZunarFacade::cambio, pie, [this](ZunarFacade::Campo c) { alCambiarFichas(static_cast<int>(c)); });
    // The footer is the context object here and in the connection above, so both end when it is
    // destroyed.
    connect(&facade_.almacen(), &Almacen::cambio, pie, [this](Almacen::Propiedad p) {
        if (p == Almacen::Propiedad::presets) llenarFichas();
    });
    return pie;
}

void SeccionEcualizador::alCambiarFichas(int campo) {
    using C = ZunarFacade::Campo;
    // Gains are listed because changing them can set or clear the edited flag, which decides
    // whether a chip is lit. Changes that leave the chips as they were are dropped later by the
    // signature.
    switch (static_cast<C>(campo)) {
        case C::perfil:
        case C::ganancias:
        case C::rango:
        case C::salida: llenarFichas(); break;
        default: break;
    }
}

// Works out how many chips fit, describes the result in a signature, and replaces caption and
// chips only if that differs from the last one. It is called from layout, resize and data changes
// alike, so repeated calls must stay cheap.
void SeccionEcualizador::llenarFichas() {
    if (tira_ == nullptr || pie_ == nullptr) return;
    const std::vector<Perfil> tira = facade_.perfilesDeLaTira();
    const int total = totalDePerfiles();
    const double ancho = tira_->width();
    const int n = fichasQueCaben(tira, ancho, total);
    const QString corta = salidaCorta();
    // Laid out again only when something shown changes: a band dragged leaves the chips alone.
    QString firma = corta + QLatin1Char('\n') + QString::number(ancho) + QLatin1Char('\n') + QString::number(total - n);
    for (int i = 0; i < n; ++i) {
        const Perfil& p = tira[static_cast<std::size_t>(i)];
        // Editing the bands unlights the chip even though its profile is still the one in use.
        // This must agree with the test in ficha, or a change of look would not alter the
        // signature.
        const bool activa = p.id() == facade_.perfil().id() && !facade_.editado();
        firma += QLatin1Char('\n') + QString::fromStdString(p.id()) + QLatin1Char('\t') +
                 QString::fromStdString(p.nombre()) + (activa ? QStringLiteral("\t1") : QStringLiteral("\t0")) +
                 (medida(p) ? QStringLiteral("\t1") : QStringLiteral("\t0"));
    }
    if (firma == firmaDeLaTira_) return;
    // Stored before any widget is touched, so that a further call with the same data stops at the
    // comparison.
    firmaDeLaTira_ = firma;

    // The caption is replaced, not changed, and only if the short output differs; a mere change of
    // chips leaves it in place.
    if (auto* vieja = pie_->findChild<EqCap*>(QStringLiteral("leyenda"), Qt::FindDirectChildrenOnly);
        vieja != nullptr && vieja->accessibleName() != corta) {
        auto* fila = static_cast<QHBoxLayout*>(pie_->layout());
        fila->removeWidget(vieja);
        vieja->hide();
        vieja->deleteLater();
        // The old caption lives on until the event loop deletes it. Without its name, the next
        // search for "leyenda" finds the new one.
        vieja->setObjectName(QString());
        auto* leyenda = new EqCap({tr("Con %1").arg(corta)}, pie_);
        leyenda->setObjectName(QStringLiteral("leyenda"));
        leyenda->setAccessibleName(corta);
        // Index 0 keeps the caption before the strip.
        fila->insertWidget(0, leyenda, 0, Qt::AlignVCenter);
    }

    // Direct children are enough: a chip's light goes with its chip.
    for (QWidget* w : tira_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        w->hide();
        w->setObjectName(QString());
        // Deletion is deferred because the refill may come from a click on one of these very
        // chips, whose handler is still running.
        w->deleteLater();
    }
    double x = 0;
    const int y = (tira_->height() - Ficha::kAlto) / 2;
    auto poner = [&](QAbstractButton* b) {
        b->move(static_cast<int>(x), y);
        // A child created after its parent was shown stays hidden until it is shown explicitly.
        b->show();
        x += b->width() + Ficha::kHueco;
    };
    for (int i = 0; i < n; ++i) poner(ficha(tira[static_cast<std::size_t>(i)], tira_));
    // With nothing hidden there is no overflow chip.
    if (total - n >= 1) poner(fichaDeMas(total - n, tira_));
}

QAbstractButton* SeccionEcualizador::ficha(const Perfil& perfil, QWidget* padre) {
    const bool activa = perfil.id() == facade_.perfil().id() && !facade_.editado();
    QPointer<ZunarFacade> f(&facade_);
    // The profile is captured by value because the strip's vector is local to llenarFichas and is
    // gone by the time of a click.
    auto* chip = new Ficha(QString::fromStdString(perfil.nombre()), activa, medida(perfil), [f, perfil] {
        if (f) f->elegir(perfil);
    }, padre);
    const QString clave = QStringLiteral("ficha-") + QString::fromStdString(perfil.id());
    chip->setObjectName(clave);
    const auto id = Uuid::desdeTexto(perfil.id());
    // Only saved profiles and headphone curves get a menu on right click. Other ids, and chips
    // built while a picture is being taken, stop here with no anchor and no right click handler.
    if ((!id && !perfil.id().starts_with("audifono:")) || Retratos::enCurso()) return chip;
    ancla(chip, clave);
    QPointer<SeccionEcualizador> yo(this);
    new CapturaClicDerecho(chip, [yo, id, clave, perfilId = perfil.id()] {
        if (!yo) return;
        // The curve is tried first because a preset made from a curve also has a valid Uuid;
        // testing that first would open the preset's menu instead. A curve chip whose curve no
        // longer exists has no such id and opens nothing.
        if (const auto curva = curvaDeLaFicha(yo->facade_.almacen(), perfilId)) {
            yo->facade_.fijarAudifonoEnMenu(*curva);
            yo->abrirMenu(Menu::Cual::audifono, clave);
        } else if (id) {
            // The menu's subject is set before the menu opens, here and in the curve's branch.
            yo->facade_.fijarPresetEnMenu(*id);
            yo->abrirMenu(Menu::Cual::presetPropio, clave);
        }
    });
    return chip;
}

QAbstractButton* SeccionEcualizador::fichaDeMas(int cuantos, QWidget* padre) {
    auto* mas = new Mas(cuantos, padre);
    // The anchor's key must equal the one passed to abrirMenu below.
    ancla(mas, QStringLiteral("mas"));
    QPointer<SeccionEcualizador> yo(this);
    connect(mas, &QAbstractButton::clicked, this, [yo] {
        if (yo) yo->abrirMenu(Menu::Cual::buscarPreset, QStringLiteral("mas"));
    });
    return mas;
}

}  // namespace zunar
