/*
 * Shows whether the room has been measured, with its figures and the preset that carries the
 * result, either as a one-row button or as a card. modelo() condenses the facade and its store
 * into a plain value. Each change signal leads to actualizar(), which compares a fresh value with
 * the kept one and, when they differ, has construir() replace the whole of `contenido_`; its
 * widgets are not updated in place. Clicks only set a request on the facade, and this widget opens
 * nothing itself.
 */
#include "Pantallas/Autoajuste/ModuloCuarto.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/LineaCortada.h"
#include "SistemaDeDiseno/RotuloDeFichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

namespace zunar {

namespace {

using PesoDelCuarto = Fichas::Tipo::Peso;

// The row form: a plain button whose label is the whole row.
class BotonDeFilaDelCuarto : public QAbstractButton {
public:
    explicit BotonDeFilaDelCuarto(QWidget* padre) : QAbstractButton(padre) {
        setFixedHeight(30);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {}  // the children draw the row
};

// One line at its natural width, its colour resolved when painted.
LineaCortada* lineaDelCuarto(const QString& texto, const QFont& fuente, const Color& color, const QString& nombre,
                             QWidget* padre) {
    auto* l = new LineaCortada(texto, fuente, color, padre);
    l->setObjectName(nombre);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Lets the mouse through to the parent, so that in the row form a click on the text still
    // presses the button under it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// Wrapping text in a colour token.
QLabel* etiquetaDelCuarto(const QString& texto, const QFont& fuente, const Color& color, const QString& nombre,
                          QWidget* padre) {
    auto* l = new RotuloDeFichas(texto, color, padre);
    l->setObjectName(nombre);
    l->setFont(fuente);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setAccessibleName(texto);
    return l;
}

// The full card's one button: small, as wide as the card.
EqBoton* botonDeTarjetaDelCuarto(const QString& titulo, EqBoton::Estilo estilo, std::function<void()> accion,
                                 QWidget* padre) {
    EqBoton::Campos campos;
    campos.titulo = titulo;
    campos.talla = EqBoton::Talla::s;
    campos.estilo = estilo;
    campos.crecer = true;
    auto* boton = new EqBoton(campos, std::move(accion), padre);
    boton->setObjectName(QStringLiteral("botonDelCuarto"));
    return boton;
}

}  // namespace

ModuloCuarto::ModuloCuarto(ZunarFacade& facade, bool conBotones, bool compacto, QWidget* padre)
    : QWidget(padre), facade_(facade), conBotones_(conBotones), compacto_(compacto), modelo_(modelo(facade)) {
    setObjectName(QStringLiteral("moduloCuarto"));
    // The outer layout must exist before construir() runs, because that adds the content through
    // layout(). `modelo_` is likewise already filled by the initialiser list.
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    construir();
    // Redrawn when what it shows changes: the controller's fields or the store's presets and curves.
    connect(&facade, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo) { actualizar(); });
    connect(&facade.almacen(), &Almacen::cambio, this, [this](Almacen::Propiedad) { actualizar(); });
}

ModuloCuarto::Modelo ModuloCuarto::modelo(const ZunarFacade& facade) {
    Modelo m;
    const auto resumen = facade.resumenDeMedicion();
    const auto medicion = facade.medicionDeLaSalida();
    // Both the summary and the output's measurement are needed; with just one of them the widget
    // shows its unmeasured form, even if some of the texts below are filled.
    m.medido = resumen && medicion;
    if (resumen) {
        m.cifra = QString::fromStdString(resumen->cifra);
        m.antes = QString::fromStdString(resumen->antes);
    }
    if (medicion) m.cuando = QString::fromStdString(medicion->cuando());

    // The measured presets for this output (one without a device counts for every output), in
    // store order; the one in use, else the latest measured (the first of equal dates).
    const std::string& salida = facade.salida();
    // These are copies, and `enUso` and `mostrado` point into this vector. It must therefore be
    // complete before the loop that takes the pointers, and must not grow or go away while they
    // are used.
    std::vector<Almacen::Preset> medidos;
    for (const auto& p : facade.almacen().presets())
        if (p.medido && (!p.aparato || *p.aparato == salida)) medidos.push_back(p);
    const auto actual = facade.presetActual();
    const Almacen::Preset* enUso = nullptr;
    const Almacen::Preset* mostrado = nullptr;
    for (const auto& p : medidos) {
        // Only the filtered presets are searched, so a current preset that was not measured, or
        // that belongs to another output, leaves `enUso` null.
        if (actual && p.id == actual->id) enUso = &p;
        // The strict comparison keeps the earlier entry on a tie: for dates 3, 7, 7 it moves from
        // the first to the second and stays there. Dereferencing `medido` is valid because the
        // filter above admitted only presets that have it.
        if (!mostrado || *mostrado->medido < *p.medido) mostrado = &p;
    }
    // The preset in use wins over a later measured one.
    if (enUso) mostrado = enUso;
    const bool provisional = facade.pasoAltosProvisional().has_value();

    // The light means the measurement is being applied, under a saved name or provisionally; a
    // preset that is merely stored leaves it off.
    m.led = enUso || provisional;
    // The order of the cases matters. A provisional result with no preset in use is reported
    // first, even if older measured presets exist; next comes having no preset at all, then one
    // that is stored but not in use, and last the one in use. The first two leave `nombre` and
    // `cola` empty, which the card's text relies on to leave out the bold part.
    if (provisional && !enUso) {
        m.estado = QWidget::tr("Puesta, sin nombre todavía");
    } else if (!enUso && !mostrado) {
        m.estado = QWidget::tr("Sin preset: se descartó");
    } else if (!enUso) {
        m.estado = QWidget::tr("Guardada como ");
        m.nombre = QString::fromStdString(mostrado->nombre);
        m.cola = QWidget::tr(" · no está puesta");
    } else {
        m.estado = QWidget::tr("Sonando como ");
        m.nombre = QString::fromStdString(enUso->nombre);
    }
    return m;
}

void ModuloCuarto::pulsar(ZunarFacade& facade) {
    if (facade.resumenDeMedicion())
        facade.fijarIrAlResultado(true);
    else
        facade.fijarIrAMedir(true);
}

bool ModuloCuarto::event(QEvent* evento) {
    // Some colours are resolved while building, such as the chevron's palette entry, so a change
    // of appearance needs a rebuild even though the model is the same. The event still goes on to
    // QWidget.
    if (evento->type() == AspectoDeVentana::evento()) construir();
    return QWidget::event(evento);
}

void ModuloCuarto::actualizar() {
    Modelo nuevo = modelo(facade_);
    // The signals fire for any field, including ones not shown here. Stopping on an equal model
    // avoids replacing the widgets, and with them a button being pressed, for nothing.
    if (nuevo == modelo_) return;
    modelo_ = std::move(nuevo);
    construir();
}

void ModuloCuarto::construir() {
    // Out of the tree now, deleted later: the change may come from a click on one of its buttons.
    if (contenido_) {
        contenido_->hide();
        // Losing its parent also takes the old content out of the layout, so the new one does not
        // share the space with it. From then on no parent would delete it, hence the
        // deleteLater().
        contenido_->setParent(nullptr);
        contenido_->deleteLater();
    }
    // Both forms parent their widgets inside this one, so that dropping it removes the whole form
    // at once.
    contenido_ = new QWidget(this);
    layout()->addWidget(contenido_);
    if (compacto_)
        construirFila();
    else
        construirTarjeta();
}

void ModuloCuarto::construirFila() {
    auto* caja = new QVBoxLayout(contenido_);
    caja->setContentsMargins(0, 0, 0, 0);
    auto* boton = new BotonDeFilaDelCuarto(contenido_);
    boton->setObjectName(QStringLiteral("botonDelCuarto"));
    boton->setAccessibleName(modelo_.medido ? tr("Ver la medición") : tr("Medir el cuarto"));
    caja->addWidget(boton);
    auto* fila = new QHBoxLayout(boton);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(10);
    auto* cap = new EqCap({tr("Cuarto"), Fichas::texto3, 10, 0.1}, boton);
    // Like the other children of the row, it lets clicks through, since the button beneath is what
    // handles them.
    cap->setAttribute(Qt::WA_TransparentForMouseEvents);
    fila->addWidget(cap, 0, Qt::AlignVCenter);
    fila->addStretch(1);
    if (modelo_.medido) {
        fila->addWidget(lineaDelCuarto(tr("%1 dB").arg(modelo_.cifra), Fichas::Tipo::cifras(13, PesoDelCuarto::medio),
                                          Fichas::acento(), QStringLiteral("cifra"), boton),
                        0, Qt::AlignVCenter);
    } else {
        auto* sinMedir = new EqCap({tr("sin medir"), Fichas::texto3, 10, 0.06}, boton);
        sinMedir->setObjectName(QStringLiteral("sinMedir"));
        sinMedir->setAttribute(Qt::WA_TransparentForMouseEvents);
        fila->addWidget(sinMedir, 0, Qt::AlignVCenter);
    }
    auto* chevron = new EqIcono(Icono::chevr, 13, boton);
    chevron->setForegroundRole(QPalette::WindowText);
    QPalette paleta = chevron->palette();
    // Unlike the texts, which receive a colour token, the icon gets a colour fixed for the present
    // appearance; it is right only until the rebuild in event().
    paleta.setColor(QPalette::WindowText, Fichas::texto3.en(this));
    chevron->setPalette(paleta);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    fila->addWidget(chevron, 0, Qt::AlignVCenter);
    // The guarded pointer turns null if the facade is destroyed first, and a click then does
    // nothing.
    QPointer<ZunarFacade> f(&facade_);
    connect(boton, &QAbstractButton::clicked, this, [f] {
        if (f) pulsar(*f);
    });
}

void ModuloCuarto::construirTarjeta() {
    auto* columna = new QVBoxLayout(contenido_);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->setAlignment(Qt::AlignTop);
    // 6 between rows, plus the room a row asks above itself.
    const auto espacio = [columna](int arriba) { columna->addSpacing(6 + arriba); };

    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    cabecera->addWidget(new EqCap({tr("Cuarto")}, contenido_), 0, Qt::AlignBottom);
    cabecera->addStretch(1);
    cabecera->addWidget(lineaDelCuarto(modelo_.medido ? modelo_.cuando : tr("sin medir"),
                                          Fichas::Tipo::texto(10.5), Fichas::texto3, QStringLiteral("cuando"),
                                          contenido_),
                        0, Qt::AlignBottom);
    columna->addLayout(cabecera);

    QPointer<ZunarFacade> f(&facade_);
    if (modelo_.medido) {
        auto* cifras = new QHBoxLayout;
        cifras->setSpacing(8);
        cifras->addWidget(lineaDelCuarto(modelo_.cifra,
                                            conInterletra(Fichas::Tipo::cifras(22, PesoDelCuarto::medio), -0.44),
                                            Fichas::acento(), QStringLiteral("cifra"), contenido_),
                          0, Qt::AlignBottom);
        cifras->addWidget(lineaDelCuarto(tr("dB · ANTES %1").arg(modelo_.antes),
                                            conInterletra(Fichas::Tipo::cifras(10), 0.8), Fichas::texto3,
                                            QStringLiteral("antes"), contenido_),
                          0, Qt::AlignBottom);
        cifras->addStretch(1);
        espacio(2);
        columna->addLayout(cifras);

        auto* estado = new QHBoxLayout;
        estado->setSpacing(8);
        auto* led = new EqLed(modelo_.led ? EqLed::Tono::acento : EqLed::Tono::apagado, contenido_);
        led->setObjectName(QStringLiteral("led"));
        auto* conLed = new QVBoxLayout;
        // The 5 above lowers the light beside the first line of text, and the stretch below keeps
        // it there when the text wraps onto more lines.
        conLed->setContentsMargins(0, 5, 0, 0);
        conLed->addWidget(led);
        conLed->addStretch(1);
        estado->addLayout(conLed);
        // The text is given as a function of the widget, so the name's colour is looked up for the
        // widget it receives instead of being fixed here. All three parts are escaped, because the
        // result is HTML: a preset called "A<B" must show as typed and not open a tag.
        auto* texto = new RotuloDeFichas(
            [estado = modelo_.estado, nombre = modelo_.nombre, cola = modelo_.cola](const QWidget& w) {
                QString html = estado.toHtmlEscaped();
                if (!nombre.isEmpty())
                    html += QStringLiteral("<span style=\"font-weight:600; color:%1\">%2</span>")
                                .arg(Fichas::texto.en(&w).name(QColor::HexRgb), nombre.toHtmlEscaped());
                return html + cola.toHtmlEscaped();
            },
            Fichas::texto2, contenido_);
        texto->setObjectName(QStringLiteral("estado"));
        texto->setFont(Fichas::Tipo::texto(11.5));
        texto->setAttribute(Qt::WA_TransparentForMouseEvents);
        texto->setWordWrap(true);
        // Assistive tools get the plain parts joined, without the markup.
        texto->setAccessibleName(modelo_.estado + modelo_.nombre + modelo_.cola);
        estado->addWidget(texto, 1);
        espacio(8);
        columna->addLayout(estado);

        if (conBotones_) {
            espacio(10);
            columna->addWidget(botonDeTarjetaDelCuarto(tr("Ver la medición"), EqBoton::Estilo::linea, [f] {
                if (f) f->fijarIrAlResultado(true);
            }, contenido_));
        }
        // The measured card ends here; what follows builds the unmeasured one.
        return;
    }

    // Without buttons the card is reduced to the header and the sentence, as the title goes with
    // the invitation to measure.
    if (conBotones_) {
        auto* titulo = lineaDelCuarto(tr("Aún no mides este cuarto"), Fichas::Tipo::texto(13, PesoDelCuarto::semi),
                                         Fichas::texto, QStringLiteral("titulo"), contenido_);
        espacio(2);
        columna->addWidget(titulo);
    }
    auto* frase = etiquetaDelCuarto(tr("Lo que suena es una suposición sobre un cuarto que nadie midió."),
                                    Fichas::Tipo::texto(11.5), Fichas::texto2, QStringLiteral("frase"), contenido_);
    frase->setWordWrap(true);
    // Below the title the gap is 10; when the sentence directly follows the header it is the plain
    // 6.
    espacio(conBotones_ ? 4 : 0);
    columna->addWidget(frase);
    if (conBotones_) {
        espacio(10);
        columna->addWidget(botonDeTarjetaDelCuarto(tr("Medir el cuarto"), EqBoton::Estilo::acento, [f] {
            if (f) f->fijarIrAMedir(true);
        }, contenido_));
    }
}

}  // namespace zunar
