/*
 * Stacks a header, the band graph and a footer, all fed from the facade. A facade change builds
 * the header and footer anew, swaps them into the layout and hands the graph new fields; a
 * spectrum change touches the graph alone, and a store change only the chips. The chips are
 * counted from the width of their row, so they are laid out again after each footer build and each
 * resize of that row. Menus open at screen rectangles that the controls record under a key, so a
 * control has to be anchored before its menu can open.
 */
#include "Pantallas/VentanaPrincipal/ConsolaChica.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/MotorDeAudio.h"
#include "Pantallas/Comun/Menus/AnclaDePantalla.h"
#include "Pantallas/Comun/ServiciosDelPrograma.h"
#include "Pantallas/Ecualizador/SeccionEcualizador.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/BordeAlPasar.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/LineaCortada.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/Texto.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

double anchoDe(const QString& texto, const QFont& fuente) { return QFontMetricsF(fuente).horizontalAdvance(texto); }

// The half-pixel inset keeps the one-pixel line whole inside the widget. In a box 28 high the line
// is centred at 0.5 and 27.5, so it fills the first and last rows instead of being cut at the
// edge.
void caja(QPainter& p, const QRectF& r, const Color& fondo, const Color& borde, const QWidget* w) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    p.fillPath(forma, fondo.en(w));
    p.setPen(QPen(borde.en(w), 1));
    p.drawPath(forma);
}

// A click target drawn by a function, at its natural size.
class Boton : public QAbstractButton {
public:
    Boton(QSize tamano, std::function<void(QPainter&, const QWidget*)> pintar, QWidget* padre)
        : QAbstractButton(padre), pintar_(std::move(pintar)) {
        setCursor(Qt::PointingHandCursor);
        // The Tab key reaches it, but a click does not move the focus to it.
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(tamano);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintar_(p, this);
    }

private:
    std::function<void(QPainter&, const QWidget*)> pintar_;
};

// A rebuilt row leaves at once, but is deleted later: its own click may be what rebuilt it.
void retirar(QWidget* w) {
    w->hide();
    // Without a parent it also leaves findChildren, so llenarFichas does not meet it again before
    // it is deleted.
    w->setParent(nullptr);
    w->deleteLater();
}

// The chip row's reader: the chips are counted again whenever its width changes.
class Lector : public QWidget {
public:
    Lector(std::function<void()> alCambiar, QWidget* padre) : QWidget(padre), alCambiar_(std::move(alCambiar)) {}

protected:
    // Also runs when the layout first gives the row a width, which may come after the footer was
    // built and its chips counted.
    void resizeEvent(QResizeEvent* evento) override {
        QWidget::resizeEvent(evento);
        alCambiar_();
    }

private:
    std::function<void()> alCambiar_;
};

// One source for the font of each label, used both to measure the button and to paint it. If the
// two differed, the text would not fit the width worked out for it.
QFont fuenteDelCombo() { return Fichas::Tipo::texto(12, Peso::semi); }
QFont fuenteDeSalida() { return Fichas::Tipo::texto(11.5, Peso::semi); }

}  // namespace

// Takes only the menu opener from the program's services; the other constructor accepts any
// opener, even an empty one.
ConsolaChica::ConsolaChica(ZunarFacade& facade, QWidget* padre)
    : ConsolaChica(facade, ServiciosDelPrograma::delPrograma(facade).abrirMenu, padre) {}

// The layout has to be installed first, because construirCabecera and construirPie fetch it
// through layout(). The header is inserted at the top, then the graph and the footer are added in
// that order, and later rebuilds keep those places.
ConsolaChica::ConsolaChica(ZunarFacade& facade, AbrirMenu abridor, QWidget* padre)
    : QWidget(padre), facade_(facade), abrirMenu_(std::move(abridor)) {
    setObjectName(QStringLiteral("consola"));
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(12, 10, 12, 12);
    pila->setSpacing(8);
    grafica_ = new GraficaDeBandas(camposDeBandas(), this);
    grafica_->setObjectName(QStringLiteral("bandas"));
    // At the console's smallest height the graph takes what the header and footer leave.
    grafica_->setMinimumHeight(kAltoMinimoDeLaGrafica);
    construirCabecera();
    pila->addWidget(grafica_, 1);
    construirPie();
    // A window shortcut, so it works wherever the focus is in this window. The search opens at the
    // profile combo's anchor. On macOS Qt maps this modifier to the Command key.
    buscar_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(buscar_, &QShortcut::activated, this,
            [this] { abrirMenu(Menu::Cual::buscarPreset, QStringLiteral("perfil")); });
    connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) {
        // The spectrum changes ten times a second while audio plays: the graph follows the
        // engine's analyser by itself then, and only the stored rows are handed over otherwise.
        if (c == ZunarFacade::Campo::espectro) {
            if (facade_.motorAndando())
                grafica_->despertar();
            else
                grafica_->fijar(camposDeBandas());
            return;
        }
        // Both rows are rebuilt whatever the field was. The graph needs new fields too, because
        // the comparing state and the spectrum's source are fixed at the time camposDeBandas is
        // called.
        construirCabecera();
        construirPie();
        grafica_->fijar(camposDeBandas());
    });
    // A saved or deleted preset alters the total behind the "+N" chip, so the chips are laid out
    // again without rebuilding the rest.
    connect(&facade_.almacen(), &Almacen::cambio, this, [this] { llenarFichas(); });
}

int ConsolaChica::cuantasCaben(const std::vector<Perfil>& perfiles, double ancho, int total) {
    const QFont f = fuenteDeFicha();
    return cuantasCaben(perfiles, ancho, total, [&f](const QString& nombre) { return anchoDe(nombre, f); });
}

// The measuring function is a parameter, so the count can be made without real fonts. Each chip
// costs its text plus 18 of padding and a gap of 5: a name 40 wide takes 63. llenarFichas uses the
// same 18 and 5, and they must be changed together.
int ConsolaChica::cuantasCaben(const std::vector<Perfil>& perfiles, double ancho, int total,
                               const std::function<double(const QString&)>& medir) {
    return SeccionEcualizador::fichasQueCaben(perfiles, ancho, total, kReserva, [&medir](const Perfil& p) {
        return medir(QString::fromStdString(p.nombre())) + 18 + 5;
    });
}

// Measured in the face the chips are drawn in, so a chip that is counted in is never cut.
QFont ConsolaChica::fuenteDeFicha() { return Fichas::Tipo::texto(10.5, Peso::semi); }

// Rounds to the nearest whole percent, halves away from zero: 0.375 gives 37.5 and so "38 %".
QString ConsolaChica::textoDeVolumen(double volumen) {
    return QStringLiteral("%1 %").arg(static_cast<long long>(std::llround(volumen * 100)));
}

// Does nothing when no rectangle has been recorded under the key or when there is no opener.
void ConsolaChica::abrirMenu(Menu::Cual cual, const QString& clave) {
    const auto it = anclas_.find(clave);
    if (it == anclas_.end() || !abrirMenu_) return;
    abrirMenu_(cual, it->second, facade_, MenuFlotante::Lado::izquierda, false);
}

// Records nothing while portraits are being taken. The rectangle is reported through a callback
// that may come after the console is gone, hence the QPointer.
void ConsolaChica::ancla(QWidget* control, const QString& clave) {
    if (Retratos::enCurso()) return;
    QPointer<ConsolaChica> yo(this);
    new AnclaDePantalla(control, [yo, clave](const QRectF& r) {
        if (yo) yo->fijarAncla(clave, r);
    });
}

// The callbacks ask the facade each time they run, through a QPointer, because the graph keeps
// them. The plain values, such as apagada and espectro, are a snapshot, so the fields must be made
// again when those change.
GraficaDeBandas::Campos ConsolaChica::camposDeBandas() {
    QPointer<ZunarFacade> f(&facade_);
    GraficaDeBandas::Campos c;
    c.ganancias = [f] {
        // With the facade gone the graph still gets 32 flat bands rather than an empty list.
        if (!f) return std::vector<double>(32, 0.0);
        return f->comparando() ? Perfil::plano().ganancias() : f->ganancias();
    };
    // While comparing the graph shows the flat curve, which is not the user's: its writes go nowhere.
    c.fijarGanancias = [f](std::vector<double> g) {
        if (f && !f->comparando()) f->fijarGanancias(std::move(g));
    };
    // The active band can still be chosen while comparing; only the gains are closed to writing.
    c.activa = [f] { return f ? f->bandaActiva() : 0; };
    c.fijarActiva = [f](int b) {
        if (f) f->fijarBandaActiva(b);
    };
    c.alMover = [f](int banda, double a) {
        if (f && !f->comparando()) f->mover(banda, a);
    };
    c.apagada = facade_.comparando();
    const bool andando = facade_.motorAndando();
    // The two sources exclude each other: the stored crests with the engine stopped, its analyser
    // with the engine running. Running without a coordinator leaves both unset. The analyser is
    // passed as a bare pointer into the engine, taken anew at each call.
    if (!andando) c.espectro = facade_.crestas();
    if (andando && facade_.sistema() != nullptr) c.fuente = &facade_.sistema()->motor().analizador();
    c.compacta = true;
    c.pad = QPointF(22, 7);
    c.rango = 12;
    return c;
}

// Builds a complete new row from the facade's state and only then swaps it for the old one, so the
// old row stays in the layout until its successor is ready.
void ConsolaChica::construirCabecera() {
    auto* pila = static_cast<QVBoxLayout*>(layout());
    auto* cabecera = new QWidget(this);
    cabecera->setObjectName(QStringLiteral("cabecera"));
    cabecera->setFixedHeight(30);
    auto* fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(10);

    // The combo: the real curve (dimmed while comparing), the name, the chevron.
    const QString nombre = QString::fromStdString(facade_.nombreVisible());
    const double anchoDelNombre = std::ceil(anchoDe(nombre, fuenteDelCombo()));
    EqCurva::Campos curva;
    // These are the user's own gains even while comparing, when the large graph turns flat; here
    // the curve is only dimmed.
    curva.ganancias = facade_.ganancias();
    curva.rango = 12;
    curva.pad = QPointF(1, 2);
    curva.radioPunto = 4;
    curva.apagada = facade_.comparando();
    curva.grosor = 1.4;
    // Margin, curve, gap, name, gap, chevron and margin. A name 60 wide gives 10 + 36 + 8 + 60 + 8
    // + 13 + 8 = 143. The painter repeats these sums: the name starts at 54 and the chevron at
    // 122, so a change here must be made there too.
    const QSize tamano(static_cast<int>(10 + 36 + 8 + anchoDelNombre + 8 + 13 + 8), 28);
    auto* combo = new Boton(
        tamano,
        [curva, nombre, anchoDelNombre](QPainter& p, const QWidget* w) {
            caja(p, w->rect(), Fichas::control, Fichas::filete2, w);
            EqCurva::pintar(p, QRectF(10, 7, 36, 14), curva, AspectoDeVentana::de(w));
            LineaDeTexto{nombre, fuenteDelCombo(), Fichas::texto}.pintar(p, QRectF(54, 0, anchoDelNombre, 28),
                                                                         Qt::AlignLeft | Qt::AlignVCenter, w);
            EqIcono::pintar(p, Icono::chev, QRectF(54 + anchoDelNombre + 8, 7.5, 13, 13), 13, Fichas::texto3.en(w));
        },
        cabecera);
    combo->setObjectName(QStringLiteral("combo"));
    combo->setAccessibleName(nombre);
    new BordeAlPasar(combo, 7);
    connect(combo, &QAbstractButton::clicked, this,
            [this] { abrirMenu(Menu::Cual::perfil, QStringLiteral("perfil")); });
    // This one anchor also serves the preset search, opened by the shortcut or by the "+N" chip.
    ancla(combo, QStringLiteral("perfil"));
    fila->addWidget(combo, 0, Qt::AlignVCenter);

    if (const auto insignia = facade_.insigniaVisible())
        fila->addWidget(new EqBadge(QString::fromStdString(insignia->texto), insignia->tono, cabecera), 0,
                        Qt::AlignVCenter);
    auto* razon =
        new LineaCortada(QString::fromStdString(facade_.razon()), Fichas::Tipo::texto(11.5), Fichas::texto2, cabecera);
    razon->setObjectName(QStringLiteral("razon"));
    // The reason takes the spare width, which keeps the buttons at the trailing edge.
    fila->addWidget(razon, 1, Qt::AlignVCenter);
    QPointer<ZunarFacade> f(&facade_);
    // The save button exists only while the profile has edits; it comes and goes because the
    // header is rebuilt on facade changes.
    if (facade_.editado()) {
        auto* guardar = new EqBoton(
            {tr("Guardar"), std::nullopt, EqBoton::Talla::s, EqBoton::Estilo::acento},
            [f] {
                if (f) f->fijarHoja(Hoja::Cual::de(Hoja::Cual::Tipo::guardarPreset));
            },
            cabecera);
        guardar->setObjectName(QStringLiteral("guardar"));
        fila->addWidget(guardar, 0, Qt::AlignVCenter);
    }
    // Its look does not change while comparing.
    auto* comparar = new EqBoton(
        {tr("Comparar"), std::nullopt, EqBoton::Talla::s, EqBoton::Estilo::normal},
        [f] {
            if (f) f->fijarComparando(!f->comparando());
        },
        cabecera);
    comparar->setObjectName(QStringLiteral("comparar"));
    fila->addWidget(comparar, 0, Qt::AlignVCenter);

    // The new row takes the old one's slot, so the order of the column holds. The old row must be
    // retired before cabecera_ is pointed at the new one, or nothing would refer to it any more.
    if (cabecera_) {
        delete pila->replaceWidget(cabecera_, cabecera);  // the old layout item is ours to free
        retirar(cabecera_);
    } else {
        pila->insertWidget(0, cabecera);
    }
    cabecera_ = cabecera;
}

// Follows the same build-then-swap steps as the header, then fills the chips, which need the new
// row in the layout.
void ConsolaChica::construirPie() {
    auto* pila = static_cast<QVBoxLayout*>(layout());
    auto* pie = new QWidget(this);
    pie->setObjectName(QStringLiteral("pie"));
    pie->setFixedHeight(30);
    auto* fila = new QHBoxLayout(pie);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(10);

    const QString salida = QString::fromStdString(facade_.salida());
    // Stays as the icon when no listed output has the current name.
    Icono icono = Icono::spk;
    for (const auto& s : facade_.listaDeSalidas())
        if (s.nombre == facade_.salida()) {
            icono = s.icono;
            break;
        }
    const double anchoDelNombre = std::ceil(anchoDe(salida, fuenteDeSalida()));
    auto* boton = new Boton(
        QSize(static_cast<int>(8 + 15 + 7 + anchoDelNombre + 8), 26),
        [icono, salida, anchoDelNombre](QPainter& p, const QWidget* w) {
            caja(p, w->rect(), Fichas::control, Fichas::filete2, w);
            EqIcono::pintar(p, icono, QRectF(8, 5.5, 15, 15), 15, Fichas::acento().en(w));
            LineaDeTexto{salida, fuenteDeSalida(), Fichas::texto}.pintar(p, QRectF(30, 0, anchoDelNombre, 26),
                                                                         Qt::AlignLeft | Qt::AlignVCenter, w);
        },
        pie);
    boton->setObjectName(QStringLiteral("salida"));
    boton->setProperty("icono", static_cast<int>(icono));
    new BordeAlPasar(boton, 7);
    connect(boton, &QAbstractButton::clicked, this,
            [this] { abrirMenu(Menu::Cual::salida, QStringLiteral("salida")); });
    ancla(boton, QStringLiteral("salida"));
    fila->addWidget(boton, 0, Qt::AlignVCenter);

    // A data item: the caption, then the value in figures.
    const auto dato = [pie, fila](const QString& titulo, const QString& valor, bool acento, const QString& id) {
        auto* item = new QWidget(pie);
        item->setObjectName(id);
        // Fixed sizes keep the captions and figures whole; the row of chips is what shrinks.
        item->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* h = new QHBoxLayout(item);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(5);
        // Aligned on the baseline because the caption and the figures have different font sizes.
        h->addWidget(new EqCap({titulo, Fichas::texto3, 9, 0.16, true}, item), 0, Qt::AlignBaseline);
        auto* v = new LineaCortada(valor, Fichas::Tipo::cifras(11.5, Peso::medio),
                                   acento ? Fichas::acento() : Fichas::texto2, item);
        v->setObjectName(QStringLiteral("valor"));
        v->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        h->addWidget(v, 0, Qt::AlignBaseline);
        fila->addWidget(item, 0, Qt::AlignVCenter);
    };
    dato(tr("Vol"), textoDeVolumen(facade_.volumen()), false, QStringLiteral("vol"));
    if (const auto resumen = facade_.resumenDeMedicion())
        dato(tr("Cuarto"), QString::fromStdString(resumen->cifra), true, QStringLiteral("cuarto"));
    fila->addSpacing(8);
    // The chips' stretch of 100 against 1 gives them nearly all the spare width up to their
    // maximum of 320. Beyond that this spacer takes the rest and keeps them at the trailing edge.
    fila->addStretch(1);
    auto* fichas = new Lector([this] { llenarFichas(); }, pie);
    fichas->setObjectName(QStringLiteral("fichas"));
    fichas->setMaximumWidth(320);
    fichas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fichas->setFixedHeight(30);
    fila->addWidget(fichas, 100);

    if (pie_) {
        delete pila->replaceWidget(pie_, pie);  // the old layout item is ours to free
        retirar(pie_);
    } else {
        pila->addWidget(pie);
    }
    pie_ = pie;
    // Set before the layout runs, so that a resize of the new row fills the new row and not the
    // retired one.
    fichas_ = fichas;
    // Runs the pending layout first, because llenarFichas reads the row's width. If the width
    // changes later, Lector has the chips counted again.
    pila->activate();
    llenarFichas();
}

// Throws away the chips and makes new ones for the present width and profile. Does nothing until
// construirPie has set fichas_.
void ConsolaChica::llenarFichas() {
    if (!fichas_) return;
    for (QWidget* w : fichas_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) retirar(w);
    const std::vector<Perfil> perfiles = facade_.perfilesDeLaTira();
    // Counts the factory profiles and the saved presets, not just those offered to the strip, so
    // the last chip tells how many are not shown.
    const int total = static_cast<int>(Perfil::deFabrica().size() + facade_.almacen().presets().size());
    const double ancho = fichas_->width();
    const int n = cuantasCaben(perfiles, ancho, total);
    // Right-aligned: laid out from the trailing edge back.
    std::vector<QWidget*> fila;
    QPointer<ZunarFacade> f(&facade_);
    // n is used as an index into perfiles, so the count must not exceed its size.
    for (int i = 0; i < n; ++i) {
        const Perfil& p = perfiles[static_cast<std::size_t>(i)];
        const QString nombre = QString::fromStdString(p.nombre());
        const bool activa = p.id() == facade_.perfil().id();
        const double w = std::ceil(anchoDe(nombre, fuenteDeFicha())) + 18;
        auto* ficha = new Boton(
            QSize(static_cast<int>(w), 24),
            [nombre, activa](QPainter& pp, const QWidget* b) {
                caja(pp, b->rect(), activa ? Fichas::acentoTenue() : Fichas::control,
                     activa ? Fichas::acentoLinea() : Fichas::filete, b);
                LineaDeTexto{nombre, fuenteDeFicha(), activa ? Fichas::acento() : Fichas::texto2}.pintar(
                    pp, QRectF(b->rect()), Qt::AlignCenter, b);
            },
            fichas_);
        ficha->setObjectName(QStringLiteral("ficha"));
        ficha->setAccessibleName(nombre);
        ficha->setToolTip(nombre);
        ficha->setCheckable(false);
        ficha->setProperty("activa", activa);
        // Captures a copy of the profile, not the reference: the list it comes from is gone when
        // this method returns.
        connect(ficha, &QAbstractButton::clicked, this, [f, p] {
            if (f) f->elegir(p);
        });
        fila.push_back(ficha);
    }
    // With 30 profiles in all and 4 shown, the chip reads "+26"; when all are shown there is none.
    if (total - n >= 1) {
        const QString mas = tr("+%1").arg(total - n);
        const double wt = std::ceil(anchoDe(mas, fuenteDeFicha()));
        auto* deMas = new Boton(
            QSize(static_cast<int>(6 + wt + 3 + 11 + 2), 24),
            [mas, wt](QPainter& pp, const QWidget* b) {
                LineaDeTexto{mas, fuenteDeFicha(), Fichas::texto3}.pintar(pp, QRectF(6, 0, wt, 24),
                                                                          Qt::AlignLeft | Qt::AlignVCenter, b);
                EqIcono::pintar(pp, Icono::chevr, QRectF(6 + wt + 3, 6.5, 11, 11), 11, Fichas::texto3.en(b));
            },
            fichas_);
        deMas->setObjectName(QStringLiteral("fichaDeMas"));
        deMas->setAccessibleName(mas);
        // Opens at the profile combo's anchor, not under this chip, which has none.
        connect(deMas, &QAbstractButton::clicked, this,
                [this] { abrirMenu(Menu::Cual::buscarPreset, QStringLiteral("perfil")); });
        fila.push_back(deMas);
    }
    // Walks the list backwards, so the "+N" chip, added last, sits at the trailing edge. In a row
    // 320 wide, a "+N" chip of 42 goes to 278, and after the gap of 5 a chip of 60 goes to 213.
    // The top of 3 centres a height of 24 in 30. Each must be shown by hand, as no layout holds
    // these widgets.
    double x = ancho;
    for (auto it = fila.rbegin(); it != fila.rend(); ++it) {
        x -= (*it)->width();
        (*it)->move(static_cast<int>(std::lround(x)), 3);
        (*it)->show();
        x -= 5;
    }
}

}  // namespace zunar
