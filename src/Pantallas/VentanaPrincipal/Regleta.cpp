/*
 * Builds a two-row strip of controls over the facade's state: curve, profile and save button
 * above, output and volume below. The constructor creates the widgets once, and refrescar then
 * copies the facade's current state into them. A change signalled by the facade goes through
 * pedirRefresco, and spectrum changes are filtered out before that. Clicks and slider moves write
 * nothing into the widgets: they go to the shared acciones_ object or open a menu beside an anchor
 * rectangle recorded earlier under the button's name. Code that reads the facade after
 * construction tests vivo_ first.
 */
#include "Pantallas/VentanaPrincipal/Regleta.h"

#include "Dominio/Perfil.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Pantallas/Comun/Menus/AnclaDePantalla.h"
#include "Pantallas/Comun/Menus/MenuChico.h"
#include "SistemaDeDiseno/BordeAlPasar.h"
#include "SistemaDeDiseno/Encima.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqSlider.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FondoAlPasar.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

// Reads the bytes as UTF-8, so accented names come through whole.
QString q(const std::string& s) { return QString::fromStdString(s); }

// One line of text in a colour token, cut at the tail with an ellipsis when it has less room.
class Linea : public QWidget {
public:
    // The small minimum lets a layout squeeze the line below its sizeHint, which is when the
    // ellipsis appears. The height is fixed here once from the starting text, and fijar leaves it
    // alone.
    Linea(QString texto, const QFont& fuente, const Color& color, int minimo = 10)
        : texto_(std::move(texto)), fuente_(fuente), color_(color) {
        // Clicks and hover pass through to the button that carries the line.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setMinimumWidth(minimo);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(LineaDeTexto{texto_, fuente_, color_}.tamano().height());
    }
    const QString& texto() const { return texto_; }
    // Called on each refresh, so an unchanged text returns before costing a layout pass or a
    // repaint. A new one needs both calls: updateGeometry because sizeHint depends on the text,
    // update for the pixels.
    void fijar(const QString& texto) {
        if (texto == texto_) return;
        texto_ = texto;
        updateGeometry();
        update();
    }
    QSize sizeHint() const override { return LineaDeTexto{texto_, fuente_, color_}.tamano(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        LineaDeTexto{texto_, fuente_, color_}.pintar(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, this);
    }

private:
    QString texto_;
    QFont fuente_;
    Color color_;
};

// An icon in a colour token, at an opacity and a horizontal shift of its own.
class Glifo : public QWidget {
public:
    // The widget is wider than its icon by `holgura`, the room a shift can use without clipping.
    // With side 12 and 3 spare it measures 15 by 12: unshifted the icon covers 0 to 12, shifted by
    // 3 it covers 3 to 15. A fractional side is rounded up so the icon is not cut.
    Glifo(Icono icono, double lado, const Color& color, int holgura = 0) : icono_(icono), lado_(lado), color_(color) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const int l = static_cast<int>(std::ceil(lado));
        setFixedSize(l + holgura, l);
    }
    void fijar(Icono icono) {
        icono_ = icono;
        update();
    }
    Icono icono() const { return icono_; }
    void fijarAspecto(double opacidad, double corrimiento) {
        opacidad_ = opacidad;
        corrimiento_ = corrimiento;
        update();
    }
    double opacidad() const { return opacidad_; }
    double corrimiento() const { return corrimiento_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(opacidad_);
        // The colour is resolved for this widget at each paint instead of being stored as a fixed
        // value.
        EqIcono::pintar(p, icono_, QRectF(corrimiento_, 0, lado_, height()), lado_, color_.en(this));
    }

private:
    Icono icono_;
    double lado_;
    Color color_;
    double opacidad_ = 1;
    double corrimiento_ = 0;
};

// The curve's box: the inset with a border that turns amber while comparing.
class CajaDeCurva : public QWidget {
public:
    CajaDeCurva() {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(Regleta::kAnchoDeCurva, Regleta::kAltoDeCurva);
    }
    void fijarComparando(bool v) {
        comparando_ = v;
        update();
    }
    bool comparando() const { return comparando_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF marco(rect());
        p.fillPath(rectanguloRedondeado(marco, 7), Fichas::inset.en(this));
        QColor borde = comparando_ ? Fichas::ambar.en(this) : Fichas::filete.en(this);
        // Halves the alpha the token already has, so a translucent amber stays proportionally
        // lighter.
        if (comparando_) borde.setAlphaF(borde.alphaF() * 0.5);
        p.setPen(QPen(borde, 1));
        // A pen 1 wide is centred on its path, so the path is drawn half a unit in to keep the
        // whole stroke inside the widget. The radius shrinks by the same half, 7 to 6.5, and the
        // border stays concentric with the fill.
        p.drawPath(rectanguloRedondeado(marco.adjusted(0.5, 0.5, -0.5, -0.5), 6.5));
    }

private:
    bool comparando_ = false;
};

// The "SIN EQ" tag: figure face on the faint amber, radius 4.
class Etiquetita : public QWidget {
public:
    // Leaves 5 on each side of the text and 1 above and below.
    Etiquetita() {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QSize t = linea().tamano();
        setFixedSize(t.width() + 10, t.height() + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(rectanguloRedondeado(QRectF(rect()), 4), Fichas::ambarTenue.en(this));
        linea().pintar(p, QRectF(rect()), Qt::AlignCenter, this);
    }

private:
    // Used for both measuring and painting, so the fixed size matches the text and face that are
    // drawn.
    static LineaDeTexto linea() {
        return {QObject::tr("SIN EQ"), conInterletra(Fichas::Tipo::cifras(9.5), 0.6), Fichas::ambar};
    }
};

// The output button's face: the control fill with its hairline border.
class CaraDeSalida : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF marco(rect());
        p.fillPath(rectanguloRedondeado(marco, 7), Fichas::control.en(this));
        p.setPen(QPen(Fichas::filete2.en(this), 1));
        p.drawPath(rectanguloRedondeado(marco.adjusted(0.5, 0.5, -0.5, -0.5), 6.5));
    }
};

// While comparing, the curve shows the flat profile's gains and is marked as off, whatever the
// profile in use holds. The facade's own gains are only read, so they return with the next call
// once comparing ends.
EqCurva::Campos camposDeCurva(const ZunarFacade& f) {
    EqCurva::Campos c;
    c.ganancias = f.comparando() ? Perfil::plano().ganancias() : f.ganancias();
    c.rango = 12;
    c.pad = QPointF(6, 7);
    c.area = true;
    c.apagada = f.comparando();
    c.grosor = 1.6;
    return c;
}

}  // namespace

Regleta::Regleta(ZunarFacade& facade, QWidget* padre)
    : Regleta(facade, std::make_shared<AccionesDelPrograma>(&facade), padre) {}

// The parameter is moved into acciones_, so the body must use the member and not `acciones`. It
// must not be null: the save and slider handlers call through it without a test.
Regleta::Regleta(ZunarFacade& facade, std::shared_ptr<Acciones> acciones, QWidget* padre)
    : QWidget(padre), facade_(facade), vivo_(&facade), acciones_(std::move(acciones)) {
    setObjectName(QStringLiteral("regleta"));
    auto* pila = new QVBoxLayout(this);
    // Tight enough that both rows stand whole in the smallest window.
    pila->setContentsMargins(14, 6, 14, 8);
    pila->setSpacing(8);

    // First row: curve, profile, save.
    auto* fila1 = new QHBoxLayout;
    // No automatic spacing, so the gaps in this row are just the ones added by hand below.
    fila1->setSpacing(0);
    auto* caja = new CajaDeCurva;
    marcoDeCurva_ = caja;
    curva_ = new EqCurva(camposDeCurva(facade_), caja);
    curva_->setAttribute(Qt::WA_TransparentForMouseEvents);
    curva_->setGeometry(caja->rect());
    // The tag is a child of the box placed by hand, outside any layout. Its lower edge sits 3
    // above the middle but its top never goes higher than 2: in a box 40 high, a tag 14 high lands
    // at 20 - 3 - 14 = 3, while one 20 high would give -3 and is held at 2.
    auto* sinEq = new Etiquetita;
    sinEq->setParent(caja);
    sinEq->setObjectName(QStringLiteral("sinEq"));
    // Above the flat curve drawn at the box's middle while comparing, not across it.
    sinEq->move((kAnchoDeCurva - sinEq->width()) / 2, std::max(2, kAltoDeCurva / 2 - 3 - sinEq->height()));
    sinEq_ = sinEq;
    // The state is read at the moment of the click, so the toggle starts from the facade's current
    // value and not from what was last drawn. The box and the tag change only when refrescar runs.
    auto* botonDeCurva = new Plano(caja, [this] {
        if (vivo_) acciones_->fijarComparando(!vivo_->comparando());
    });
    botonDeCurva->setObjectName(QStringLiteral("curva"));
    botonDeCurva->setToolTip(tr("Oír sin ecualizar"));
    // The button shows a drawing and no text, so this name is what assistive tools can announce.
    botonDeCurva->setAccessibleName(tr("Oír sin ecualizar"));
    fila1->addWidget(botonDeCurva);

    // The profile button: its hover fill reaches 9 pt beyond its text at each side, taken from the
    // row's spacing so it takes no room of its own.
    auto* etiqueta = new QWidget;
    auto* filaDelPerfil = new QHBoxLayout(etiqueta);
    filaDelPerfil->setContentsMargins(9, 5, 9, 5);
    filaDelPerfil->setSpacing(8);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(3);
    auto* filaDelNombre = new QHBoxLayout;
    filaDelNombre->setSpacing(8);
    // Starts empty, like the other lines kept in members; the refrescar at the end of the
    // constructor fills them.
    auto* nombre = new Linea({}, conInterletra(Fichas::Tipo::texto(14, Peso::semi), -0.14), Fichas::texto);
    nombre->setObjectName(QStringLiteral("nombre"));
    nombre_ = nombre;
    filaDelNombre->addWidget(nombre, 0);
    // Takes up the spare width so that the badge stays right beside the name. ponerInsignia
    // inserts at index 1, which relies on the name being item 0 and this stretch coming after it.
    filaDelNombre->addStretch(1);
    filaDelNombre_ = filaDelNombre;
    textos->addLayout(filaDelNombre);
    auto* razon = new Linea({}, Fichas::Tipo::texto(11.5), Fichas::texto2);
    razon->setObjectName(QStringLiteral("razon"));
    razon_ = razon;
    textos->addWidget(razon);
    filaDelPerfil->addLayout(textos, 1);
    // The chevron rests 3 pt left of its place and slides into it on hover: its widget holds both.
    filaDelPerfil->addSpacing(6 - 3);
    // The spare 3 must match the shift of 3.0 in fijarEncima; a larger shift there would clip the
    // icon.
    auto* chev = new Glifo(Icono::chev, 12, Fichas::texto3, 3);
    chev->setObjectName(QStringLiteral("chevron"));
    chevron_ = chev;
    filaDelPerfil->addWidget(chev);
    auto* botonDePerfil = botonDeMenu(etiqueta, QStringLiteral("perfil"), Menu::Cual::perfil);
    // The limits are meant for the content, so the 9 of margin at each side is added to both: 18
    // in all.
    botonDePerfil->setMinimumWidth(kAnchoMinimoDelPerfil + 18);
    botonDePerfil->setMaximumWidth(kAnchoMaximoDelPerfil + 18);
    botonDePerfil->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fondoAlPasar(botonDePerfil, 7, false);
    new Encima(botonDePerfil, [this](bool v) { fijarEncima(v); });
    // The button's own left margin of 9 already stands before the text, so 3 more make 12 between
    // curve and text.
    fila1->addSpacing(12 - 9);
    fila1->addWidget(botonDePerfil, 1);
    fila1->addSpacing(8 - 9);
    fila1->addStretch(0);
    fila1->addSpacing(9);
    // The wrapper carries the gap of 12 together with the button, so hiding it in refrescar frees
    // both; hiding only the button would leave an empty margin.
    auto* lugarDeGuardar = new QWidget;
    auto* margenDeGuardar = new QHBoxLayout(lugarDeGuardar);
    margenDeGuardar->setContentsMargins(12, 0, 0, 0);
    // Only asks for the sheet that saves a preset; nothing is stored by the click itself.
    guardar_ = new EqBoton(
        {.icono = Icono::plus, .talla = EqBoton::Talla::s, .estilo = EqBoton::Estilo::acento, .cuadrado = true},
        [this] { acciones_->fijarHoja(Hoja::Cual::de(Hoja::Cual::Tipo::guardarPreset)); });
    guardar_->setObjectName(QStringLiteral("guardar"));
    guardar_->setToolTip(tr("Guardar como preset"));
    guardar_->setAccessibleName(tr("Guardar como preset"));
    margenDeGuardar->addWidget(guardar_);
    lugarDeGuardar_ = lugarDeGuardar;
    fila1->addWidget(lugarDeGuardar);
    // Adding the row to the layout installed on this widget is also what gives the row's widgets
    // their parent.
    pila->addLayout(fila1);

    // Second row: output and volume.
    auto* fila2 = new QHBoxLayout;
    fila2->setSpacing(12);
    auto* cara = new CaraDeSalida;
    auto* filaDeSalida = new QHBoxLayout(cara);
    filaDeSalida->setContentsMargins(9, 0, 8, 0);
    filaDeSalida->setSpacing(8);
    auto* icono = new Glifo(Icono::spk, 17, Fichas::acento());
    icono->setObjectName(QStringLiteral("iconoDeSalida"));
    iconoDeSalida_ = icono;
    filaDeSalida->addWidget(icono);
    auto* nombreDeSalida = new Linea({}, Fichas::Tipo::texto(12, Peso::semi), Fichas::texto);
    nombreDeSalida->setObjectName(QStringLiteral("nombreDeSalida"));
    nombreDeSalida_ = nombreDeSalida;
    filaDeSalida->addWidget(nombreDeSalida, 1);
    // Not kept in a member, because this chevron has no hover look to update.
    filaDeSalida->addWidget(new Glifo(Icono::chev, 12, Fichas::texto3));
    auto* botonDeSalida = botonDeMenu(cara, QStringLiteral("salida"), Menu::Cual::salida);
    botonDeSalida->setFixedHeight(kAltoDeSalida);
    botonDeSalida->setMaximumWidth(kAnchoMaximoDeSalida);
    // Maximum lets the button shrink but not grow past its size hint, so the spare width of the
    // row goes to the volume.
    botonDeSalida->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    bordeAlPasar(botonDeSalida, 7);
    fila2->addWidget(botonDeSalida);

    auto* volumen = new QWidget;
    volumen->setObjectName(QStringLiteral("volumen"));
    volumen->setMinimumWidth(60);
    auto* filaDeVolumen = new QHBoxLayout(volumen);
    filaDeVolumen->setContentsMargins(0, 0, 0, 0);
    filaDeVolumen->setSpacing(10);
    filaDeVolumen->addWidget(new Glifo(Icono::vol, 15, Fichas::texto2));
    // The slider holds a getter and a setter rather than a value pushed by refrescar, which
    // updates only the figure beside it. Without a live facade the getter answers 0.
    auto* deslizador = new EqSlider(
        {[this] { return vivo_ ? vivo_->volumen() : 0.0; }, [this](double v) { acciones_->fijarVolumen(v); }},
        tr("Volumen"));
    deslizador->setObjectName(QStringLiteral("deslizador"));
    deslizador->setMinimumWidth(0);
    filaDeVolumen->addWidget(deslizador, 1);
    auto* marcoDeCifra = new QWidget;
    // A fixed width keeps the slider's length steady as the figure gains or loses digits; the
    // stretch before the figure holds it to the right.
    marcoDeCifra->setFixedWidth(34);
    auto* alinear = new QHBoxLayout(marcoDeCifra);
    alinear->setContentsMargins(0, 0, 0, 0);
    alinear->addStretch(1);
    auto* cifra = new Linea({}, Fichas::Tipo::cifras(11.5, Peso::medio), Fichas::texto2, 0);
    cifra->setObjectName(QStringLiteral("volumenTexto"));
    volumenTexto_ = cifra;
    alinear->addWidget(cifra);
    filaDeVolumen->addWidget(marcoDeCifra);
    fila2->addWidget(volumen, 1);
    pila->addLayout(fila2);
    pila->addStretch(1);

    // The connection is kept so that the destructor can cut it.
    conexiones_.push_back(
        connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) {
            // The spectrum moves ten times a second while audio plays and shows nowhere here.
            if (c != ZunarFacade::Campo::espectro) pedirRefresco();
        }));
    // Must come last: it dereferences the widgets created above.
    refrescar();
}

// QObject would drop these connections by itself, but only after this class's members are
// destroyed. Cutting them here keeps a late signal from reaching pedirRefresco and a proximo_ that
// no longer exists.
Regleta::~Regleta() {
    for (const auto& c : conexiones_) disconnect(c);
}

void Regleta::pedirRefresco() { proximo_.pedir(); }

void Regleta::refrescar() {
    // facade_ is a reference and cannot be tested, so this check has to stand before its first
    // use.
    if (!vivo_) return;
    const ZunarFacade& f = facade_;
    const bool comparando = f.comparando();
    curva_->fijar(camposDeCurva(f));
    // The widget classes are local to this file, so the members hold them under a more general
    // type. The casts here and below are valid because the constructor stored exactly these types;
    // changing a widget's class there means changing its cast too.
    static_cast<CajaDeCurva*>(marcoDeCurva_)->fijarComparando(comparando);
    sinEq_->setVisible(comparando);
    // The tag shares the box with the curve and has to stay on top of it.
    sinEq_->raise();

    static_cast<Linea*>(nombre_)->fijar(q(f.nombreVisible()));
    // Rebuilt only when it changes: the controller notifies many times a second while audio plays.
    const auto insignia = f.insigniaVisible();
    // primerRefresco_ turns true once the first pass is done. From then on only a badge that
    // differs from the last one shown gets in.
    if (insignia != insigniaMostrada_ || !primerRefresco_) {
        insigniaMostrada_ = insignia;
        primerRefresco_ = true;
        ponerInsignia(insignia);
    }
    static_cast<Linea*>(razon_)->fijar(q(f.razon()));
    // Saving is offered only while the profile has edits.
    lugarDeGuardar_->setVisible(f.editado());

    static_cast<Glifo*>(iconoDeSalida_)->fijar(iconoDeSalida(f.salida(), f.listaDeSalidas()));
    static_cast<Linea*>(nombreDeSalida_)->fijar(q(f.salida()));
    static_cast<Linea*>(volumenTexto_)->fijar(q(f.volumenTexto()));
    // Reapplies the stored hover state. The call made during construction matters most: a Glifo
    // starts at full opacity, and this gives the chevron its resting look.
    fijarEncima(encimaDelPreset_);
}

// Deleting the old badge also takes it out of the row's layout, and deleting null does nothing, so
// the first call needs no special case. It has to happen before the early return, or a profile
// without a badge would keep the previous one.
void Regleta::ponerInsignia(const std::optional<Insignia>& i) {
    delete insignia_.data();
    if (!i) return;
    auto* insignia = new EqBadge(q(i->texto), i->tono);
    insignia->setObjectName(QStringLiteral("insignia"));
    insignia->setAttribute(Qt::WA_TransparentForMouseEvents);
    filaDelNombre_->insertWidget(1, insignia);
    insignia_ = insignia;
}

// At rest the chevron has opacity 0.35 and no shift; under the pointer it has opacity 1 and a
// shift of 3. The state is stored so that refrescar can repeat it.
void Regleta::fijarEncima(bool encima) {
    encimaDelPreset_ = encima;
    static_cast<Glifo*>(chevron_)->fijarAspecto(encima ? 1.0 : 0.35, encima ? 3.0 : 0.0);
}

// `nombre` serves both as the object name and as the key in anclas_, where each reported rectangle
// replaces the previous one. The click passes the same key to abrirMenu, so the menu opens at the
// latest reported place.
QWidget* Regleta::botonDeMenu(QWidget* cara, const QString& nombre, Menu::Cual menu) {
    auto* boton = new Plano(cara, [this, nombre, menu] { abrirMenu(menu, nombre); });
    boton->setObjectName(nombre);
    new AnclaDePantalla(boton, [this, nombre](const QRectF& r) { anclas_[nombre] = r; });
    return boton;
}

void Regleta::abrirMenu(Menu::Cual menu, const QString& ancla) {
    if (!vivo_) return;
    const auto a = anclas_.find(ancla);
    // With no rectangle reported yet, nothing opens. Looking it up with find also avoids adding an
    // empty rectangle to the map, which the operator[] would do.
    if (a == anclas_.end()) return;
    MenuChico::abrir(menu, a->second, facade_, MenuFlotante::Lado::izquierda, false, acciones_);
}

// Opens the same menu as a click on the profile button. The key must equal the name given to
// botonDeMenu in the constructor, otherwise no anchor is found and the call does nothing; the same
// holds for abrirSalidas.
void Regleta::abrirPerfiles() { abrirMenu(Menu::Cual::perfil, QStringLiteral("perfil")); }

void Regleta::abrirSalidas() { abrirMenu(Menu::Cual::salida, QStringLiteral("salida")); }

}  // namespace zunar
