// The headphone sheet's detail page (preview a model's correction, save and use it) and the sheet
// of one saved headphone curve.
#include "Pantallas/Hojas/VistaDeHoja.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Graficas/GraficaDeMedicion.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqInset.h"
#include "SistemaDeDiseno/EqKV.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/RotuloDeFichas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdio>

namespace zunar {

using Fichas::Tipo::Peso;

namespace {

// A legend's 16 × 2 sample line.
class LineaDeLeyenda : public QWidget {
public:
    // The size is fixed because paintEvent draws with literal coordinates, 0 to 16 across and 1
    // down; a change to one needs the same change to the other.
    LineaDeLeyenda(Color color, bool punteada) : color_(color), punteada_(punteada) { setFixedSize(16, 2); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The flat cap keeps the dashes apart: a square cap would lengthen each end of a dash by
        // half the pen width, 1 px, and so fill the 2 px gaps.
        QPen pluma(color_.en(this), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pluma.setMiterLimit(10);
        if (punteada_) pluma.setDashPattern({1.0, 1.0});  // in pen widths: 2 on, 2 off
        p.setPen(pluma);
        // A 2 px pen centred on y = 1 covers y from 0 to 2, the whole height of the widget.
        p.drawLine(QPointF(0, 1), QPointF(16, 1));
    }

private:
    Color color_;
    bool punteada_;
};

}  // namespace

// ---- Derived values -----------------------------------------------------------------------------

QString VistaDeHoja::lineaDeDetalle(const Familia& familia, const ModeloDeAudifono& elegida) {
    // The type is read from the family's first measurement, the source and the rig from the chosen
    // one. front() needs a family with at least one measurement.
    QString l = QString::fromStdString(familia.mediciones.front().tipo()) + tr(" · medido por ") +
                QString::fromStdString(elegida.fuente);
    // An absent rig and an empty one read alike: the line ends after the source.
    if (elegida.equipo && !elegida.equipo->empty()) l += tr(" en ") + QString::fromStdString(*elegida.equipo);
    return l;
}

// An absent rig becomes an empty string first, so one isEmpty() test covers both. The industry
// case is decided before it, which leaves the last two texts to the other measurements: with a
// declared rig and without one.
QString VistaDeHoja::notaDeMedicion(const ModeloDeAudifono& modelo) {
    const QString equipo = QString::fromStdString(modelo.equipo.value_or(std::string()));
    if (modelo.esDeIndustria()) return equipo + tr(" · la de la industria");
    if (!equipo.isEmpty()) return equipo + tr(" · no es el de la industria");
    return tr("rig sin declarar");
}

// A damaged store may carry another target: it reads as its nearest end, like the correction.
QString VistaDeHoja::notaDeObjetivo(int objetivo) {
    switch (std::clamp(objetivo, 0, 2)) {
        case 0: return tr("Harman OE 2018: lo que la mayoría prefiere");
        case 1: return tr("sin el realce de graves de Harman");
        default: return tr("con la mitad del realce de graves");
    }
}

// The argument is a position in intensidades, not a percentage: position 0 reads as the full
// correction and any other as a weaker one.
QString VistaDeHoja::notaDeIntensidad(int intensidad) {
    return intensidad == 0 ? tr("toda la corrección") : tr("menos corrección, más del carácter original");
}

// Computes everything the page shows about a correction from the curves and the two choices alone,
// keeping no state. That is why changing the target or the intensity needs just a rebuild of the
// page and no new request for the measurement.
VistaDeHoja::Previa VistaDeHoja::previa(const MedicionDeAudifono& curvas, int objetivo, int intensidad) {
    Previa r;
    // The stored position is limited before it indexes the array, so a 7 reads as position 2. The
    // step is a percentage; dividing by 100.0 keeps the fraction, where an integer division would
    // turn 60 into 0.
    const int paso = intensidades[static_cast<std::size_t>(std::clamp(intensidad, 0, 2))];
    r.ganancias = curvas.ganancias(objetivo, paso / 100.0);
    std::vector<double> resto;
    // What remains in a band is its deviation plus the gain: +6 dB measured with a gain of -4 dB
    // leaves +2 dB. The loop ends with the shorter of the two lists, so neither is read past its
    // end.
    for (std::size_t i = 0; i < std::min(curvas.desvio.size(), r.ganancias.size()); ++i)
        resto.push_back(curvas.desvio[i] + r.ganancias[i]);
    r.antes = MedicionDeAudifono::pico(curvas.desvio);
    r.despues = MedicionDeAudifono::pico(resto);
    // The readout is kept in two pieces because the page paints each in its own colour. With 6.24
    // before and 1.96 after they read "±6.2 dB → " and "±2.0".
    r.lecturaAntes = QString::asprintf("±%.1f dB → ", r.antes);
    r.lecturaDespues = QString::asprintf("±%.1f", r.despues);
    return r;
}

// The preamp is the largest boost with its sign turned, so that boost plus preamp never rises
// above 0 dB in any band: gains of 3, -2 and 5.5 give -5.5. The search starts at 0, so a curve of
// cuts alone, or an empty one, yields a zero and never a positive preamp.
double VistaDeHoja::preampPara(const std::vector<double>& ganancias) {
    double mayor = 0;
    for (const double g : ganancias) mayor = std::max(mayor, g);
    return -mayor;
}

// ---- The detail page --------------------------------------------------------------------------

QWidget* VistaDeHoja::leyenda(const Color& color, const QString& texto, bool punteada) {
    // The pieces are created without a parent; adding them to the row's layout hands them to the
    // container, and the caller places the container in a layout of its own.
    auto* c = new QWidget;
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(6);
    fila->addWidget(new LineaDeLeyenda(color, punteada), 0, Qt::AlignVCenter);
    fila->addWidget(etiqueta(texto, Fichas::Tipo::texto(10.5), Fichas::texto2), 0, Qt::AlignVCenter);
    return c;
}

// Builds one row of the page: title, control and a note that takes the remaining width. The
// control arrives already bound to its state, so this method knows nothing of the choice it shows.
QWidget* VistaDeHoja::decision(const QString& titulo, const QString& nota, bool primera, QWidget* control) {
    auto* c = new QWidget;
    auto* columna = new QVBoxLayout(c);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    // The hairline belongs to the row below it; the first row goes without, so lines appear
    // between rows and not above the group.
    if (!primera) columna->addWidget(new EqFilete);
    auto* filaW = new QWidget;
    filaW->setMinimumHeight(40);
    auto* fila = new QHBoxLayout(filaW);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(12);
    auto* t = etiqueta(titulo, Fichas::Tipo::texto(12.5), Fichas::texto2);
    // One width for all titles makes the controls of the stacked rows start at the same x.
    t->setFixedWidth(90);
    fila->addWidget(t, 0, Qt::AlignVCenter);
    fila->addWidget(control, 0, Qt::AlignVCenter);
    fila->addSpacing(8);
    // The title is part of the object name, so the notes of the different rows can be told apart
    // when looked up.
    auto* n = etiqueta(nota, Fichas::Tipo::texto(10.5), Fichas::texto3, QStringLiteral("nota:") + titulo);
    n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    n->setWordWrap(true);
    // Room for two wrapped lines and 2 px more. A longer note cannot push the row any taller.
    n->setMaximumHeight(2 * n->fontMetrics().lineSpacing() + 2);
    fila->addWidget(n, 1, Qt::AlignVCenter);
    columna->addWidget(filaW);
    return c;
}

// Builds the page from audifonos_, which the controls below write to. A choice that alters what is
// drawn ends in rehacer(), and the page is then built again from the new state instead of being
// patched widget by widget. The family must hold at least one measurement: with none, the upper
// limit of the clamp below would be -1, under its lower limit.
void VistaDeHoja::detalleDeAudifono(const Familia& familia) {
    auto& e = audifonos_;
    const auto cuantas = static_cast<int>(familia.mediciones.size());
    const ModeloDeAudifono& elegida =
        familia.mediciones[static_cast<std::size_t>(std::clamp(e.medicionElegida, 0, cuantas - 1))];
    // The sample is used only without a controller. With one, missing curves stay missing, and the
    // chart area then tells whether they are on their way or failed.
    std::optional<MedicionDeAudifono> curvas = e.medicion;
    if (!curvas && !facade_) curvas = medicionDeMuestra();
    std::optional<Previa> vista;
    if (curvas) vista = previa(*curvas, e.objetivo, e.intensidad);
    // Curves may be there and still give no gains. This flag, not the presence of curves, decides
    // on the readout, the corrected curve and the save button.
    const bool hayGanancias = vista && !vista->ganancias.empty();

    // The back chevron: the right-pointing one turned over, in a 22 × 22 square.
    auto* volver = pulsable([this] { volverALaLista(); },
                            [](QPainter& p, const QWidget& w) {
                                // The painter's steps apply from the last to the first: the 14 ×
                                // 14 icon is centred on the origin, turned half round, then moved
                                // to the middle of the widget. Without the shift by 7 it would
                                // turn about its own corner and land outside the centre.
                                p.translate(w.width() / 2.0, w.height() / 2.0);
                                p.rotate(180);
                                p.translate(-7, -7);
                                EqIcono::pintar(p, Icono::chevr, QRectF(0, 0, 14, 14), 14, Fichas::texto3.en(&w));
                            });
    volver->setFixedSize(22, 22);
    volver->setObjectName(QStringLiteral("volver"));
    auto* nombre = etiqueta(QString::fromStdString(familia.nombre), Fichas::Tipo::texto(15, Peso::semi), Fichas::texto,
                            QStringLiteral("titulo"));
    auto* linea = etiqueta(lineaDeDetalle(familia, elegida), Fichas::Tipo::texto(12), Fichas::texto2,
                           QStringLiteral("medidoPor"));
    columna_->addWidget(cabeceraDeHoja({volver, nombre, linea}));

    auto* cuerpo = new QWidget;
    auto* columna = new QVBoxLayout(cuerpo);
    columna->setContentsMargins(24, 18, 24, 18);
    columna->setSpacing(0);

    // The preview card: the legend with the readout over the chart.
    auto* tarjeta = new QWidget;
    auto* dentro = new QVBoxLayout(tarjeta);
    dentro->setContentsMargins(0, 8, 0, 0);
    dentro->setSpacing(0);
    auto* leyendas = new QHBoxLayout;
    leyendas->setContentsMargins(10, 0, 10, 0);
    leyendas->setSpacing(14);
    leyendas->addWidget(leyenda(Fichas::acento(), tr("Corrección"), false));
    leyendas->addWidget(leyenda(Fichas::texto3, tr("Lo que midió el rig"), true));
    leyendas->addStretch(1);
    if (hayGanancias) {
        // The two texts are copied into the closure because vista ends with this method while the
        // label lives on. The colours are asked for with the widget at hand, and HexArgb keeps
        // their alpha channel, which the plain name would drop.
        auto* lectura = new RotuloDeFichas(
            [antes = vista->lecturaAntes, despues = vista->lecturaDespues](const QWidget& w) {
                return QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">%4</span>")
                    .arg(Fichas::texto2.en(&w).name(QColor::HexArgb), antes, Fichas::acento().en(&w).name(QColor::HexArgb),
                         despues);
            },
            Fichas::texto2);
        lectura->setFont(Fichas::Tipo::cifras(10.5, Peso::medio));
        lectura->setObjectName(QStringLiteral("lectura"));
        leyendas->addWidget(lectura);
    }
    dentro->addLayout(leyendas);
    auto* lienzo = new QWidget;
    auto* margen = new QVBoxLayout(lienzo);
    margen->setContentsMargins(6, 4, 6, 8);
    // The two curves are optional independently: with a measurement but no gains the deviation is
    // drawn by itself, and with neither the chart stays as the background of the notice below.
    auto* grafica = new GraficaDeMedicion(curvas ? std::optional(curvas->desvio) : std::nullopt,
                                          hayGanancias ? std::optional(vista->ganancias) : std::nullopt, 12);
    grafica->setObjectName(QStringLiteral("grafica"));
    grafica->setFixedHeight(130);
    margen->addWidget(grafica);
    if (!curvas) {
        // A stored failure text is shown as it is, in amber; its absence means the measurement is
        // still being fetched.
        const bool fallo = e.fallaDeMedicion.has_value();
        auto* aviso = etiqueta(fallo ? *e.fallaDeMedicion : tr("Bajando la medición…"), Fichas::Tipo::texto(12),
                               fallo ? Fichas::ambar : Fichas::texto3, QStringLiteral("avisoDeGrafica"));
        aviso->setAlignment(Qt::AlignCenter);
        // The layout is set on the chart itself, so the notice lies over the drawing, centred,
        // without taking height from the card.
        auto* sobre = new QVBoxLayout(grafica);
        sobre->addWidget(aviso, 0, Qt::AlignCenter);
    }
    dentro->addWidget(lienzo);
    auto* inset = new EqInset(false, 8, false, tarjeta);
    inset->setObjectName(QStringLiteral("previa"));
    columna->addWidget(inset);
    columna->addSpacing(8);

    // The four choices.
    std::vector<QString> fuentes;
    fuentes.reserve(familia.mediciones.size());
    for (const auto& m : familia.mediciones) fuentes.push_back(QString::fromStdString(m.fuente));
    // The closures outlive this call, so they take the family by value; a captured reference could
    // outlive the object it names. The reading side limits the choice to the last measurement, as
    // a shorter family may follow a longer one.
    auto* medicion = new EqSegmento(fuentes,
                                    {[this, cuantas] { return std::min(cuantas - 1, audifonos_.medicionElegida); },
                                     [this, familia](int i) {
                                         audifonos_.medicionElegida = i;
                                         // The old curves go first: they belong to the other
                                         // measurement and must not be previewed or saved under
                                         // the new source. Dropping them before pedir() also
                                         // leaves alone whatever that call may put in audifonos_.
                                         audifonos_.medicion.reset();
                                         pedir(familia.mediciones[static_cast<std::size_t>(i)]);
                                         rehacer();
                                     }},
                                    false, false);
    medicion->setObjectName(QStringLiteral("medicion"));
    columna->addWidget(decision(tr("Medición"), notaDeMedicion(elegida), true, medicion));
    // A new target is applied to the curves already held, so unlike a new measurement it keeps
    // them and only rebuilds the page.
    auto* objetivo = new EqSegmento({tr("Harman"), tr("Neutral"), tr("Suave")},
                                    {[this] { return audifonos_.objetivo; },
                                     [this](int i) {
                                         audifonos_.objetivo = i;
                                         rehacer();
                                     }},
                                    false, false);
    objetivo->setObjectName(QStringLiteral("objetivo"));
    columna->addWidget(decision(tr("Objetivo"), notaDeObjetivo(e.objetivo), false, objetivo));
    std::vector<QString> pasos;
    pasos.reserve(intensidades.size());
    // The labels come from the same array previa() indexes, so the position picked here and the
    // percentage applied cannot drift apart.
    for (const int p : intensidades) pasos.push_back(QString::number(p) + QStringLiteral(" %"));
    auto* intensidad = new EqSegmento(pasos,
                                      {[this] { return audifonos_.intensidad; },
                                       [this](int i) {
                                           audifonos_.intensidad = i;
                                           rehacer();
                                       }},
                                      false, false);
    intensidad->setObjectName(QStringLiteral("intensidad"));
    columna->addWidget(decision(tr("Intensidad"), notaDeIntensidad(e.intensidad), false, intensidad));
    // This one does not rebuild the page: nothing else drawn here depends on it, and the save
    // button reads it when pressed.
    auto* llave =
        new EqToggle({[this] { return audifonos_.alConectar; }, [this](bool v) { audifonos_.alConectar = v; }},
                     tr("Al conectarlos"), true);
    llave->setObjectName(QStringLiteral("alConectar"));
    columna->addWidget(decision(tr("Al conectarlos"),
                                tr("se pone sola al usar esa salida; al cambiarla vuelve el perfil de antes"), false,
                                llave));
    columna_->addWidget(cuerpo);

    auto* cancelar = new EqBoton({tr("Cancelar")}, [this] { volverALaLista(); });
    cancelar->setObjectName(QStringLiteral("cancelar"));
    // A copy of the previewed gains, so what is saved is exactly the curve on screen. It is empty
    // when there is no preview.
    std::vector<double> ganancias = hayGanancias ? vista->ganancias : std::vector<double>{};
    // A QPointer turns null if the controller is destroyed while the sheet is open, which a plain
    // pointer kept in the closure would not.
    QPointer<ZunarFacade> f = facade_;
    // The model and the gains are fixed when the page is built, the target, the intensity and the
    // switch are read on pressing. They agree because changing the target or the intensity
    // rebuilds the page, and this button with it.
    auto* guardar = new EqBoton(
        {tr("Guardar y usar"), std::nullopt, EqBoton::Talla::m, EqBoton::Estilo::acento},
        [this, f, elegida, ganancias] {
            if (!f || ganancias.empty()) return;
            const auto paso = intensidades[static_cast<std::size_t>(std::clamp(audifonos_.intensidad, 0, 2))];
            // What is stored is the percentage, not its position in the array, along with a preamp
            // worked out from these same gains.
            const auto guardado =
                f->guardar(elegida, ganancias, preampPara(ganancias), audifonos_.objetivo, paso, audifonos_.alConectar);
            // If saving yields nothing the sheet stays open with its choices; neither use nor
            // confirmation follows.
            if (!guardado) return;
            // Using comes after saving because it takes the stored curve that guardar() returned,
            // not the values on the page.
            f->usar(*guardado);
            if (confirmar_) confirmar_();
        });
    guardar->setObjectName(QStringLiteral("guardarYUsar"));
    guardar->setEnabled(hayGanancias);
    columna_->addWidget(
        pieDeHoja(tr("Queda como un preset más: puedes poner otro encima cuando quieras."), {cancelar, guardar}));
}

// ---- The saved headphone curve -----------------------------------------------------------------

void VistaDeHoja::curvaDeAudifono() {
    // The curve is looked up by the sheet's id. With no controller, no id or no match it stays
    // empty, and the drawing and texts fall back to sample values with a preamp of 0.
    std::optional<Almacen::Audifono> curva;
    if (facade_ && cual_.id) curva = facade_->audifono(*cual_.id);
    const QString modelo = curva ? QString::fromStdString(curva->modelo) : QStringLiteral("AirPods Pro 2");
    const QString fuente = curva ? QString::fromStdString(curva->fuente) : QStringLiteral("Banco");
    const std::vector<double> ganancias = curva ? curva->ganancias : Perfil::voz().ganancias();
    const double preamp = curva ? curva->preamp : 0.0;

    columna_->addWidget(titulo(modelo, tr("Curva del modelo · medida por %1 · base pública AutoEq").arg(fuente)));
    EqCurva::Campos c;
    c.ganancias = ganancias;
    c.rango = 12;
    c.pad = QPointF(8, 10);
    c.rejilla = true;
    c.area = true;
    c.semilla = 7;
    c.grosor = 2;
    auto* dibujo = new EqCurva(c);
    dibujo->setObjectName(QStringLiteral("curva"));
    dibujo->setFixedHeight(150);
    auto* marco = new QWidget;
    auto* margen = new QVBoxLayout(marco);
    margen->setContentsMargins(6, 6, 6, 6);
    margen->addWidget(dibujo);
    columna_->addWidget(new EqInset(false, 8, false, marco));

    auto* datos = new QWidget;
    auto* fila = new QHBoxLayout(datos);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(14);
    // The C library keeps the sign of a negative zero (a curve that boosts nothing reads "-0.0").
    std::array<char, 32> cifras{};
    // snprintf writes at most the 32 bytes of the buffer, end mark included. One decimal is kept:
    // -5.5 reads "-5.5 dB".
    std::snprintf(cifras.data(), cifras.size(), "%.1f dB", preamp);
    const QString enDb = QString::fromLatin1(cifras.data());
    auto* kv = new EqKV(tr("Preamp sugerido"), enDb, Fichas::texto, 12.5);
    kv->setObjectName(QStringLiteral("preamp"));
    // The pair is joined into one spoken name, so a screen reader gives the label together with
    // its value.
    kv->setAccessibleName(tr("Preamp sugerido") + QStringLiteral(": ") + enDb);
    fila->addWidget(kv, 0, Qt::AlignVCenter);
    fila->addWidget(
        new EqKV(tr("Se aplica sola"), tr("al conectar unos audífonos con este nombre"), Fichas::texto, 12.5), 0,
        Qt::AlignVCenter);
    fila->addStretch(1);
    columna_->addWidget(datos);

    QPointer<ZunarFacade> f = facade_;
    // The curve travels by value in the closure, since the local one ends with this method.
    // Without a controller or a curve the button applies nothing and simply confirms the sheet.
    columna_->addWidget(pie(
        tr("Usar ahora"), false,
        [this, f, curva] {
            if (f && curva) f->usar(*curva);
            if (confirmar_) confirmar_();
        },
        true, tr("Cerrar")));
}

}  // namespace zunar
