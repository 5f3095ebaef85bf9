// The headphone-curve sheet's browser: the search over the headphone catalogue, the saved curves,
// the keys, and opening a model for the detail page; its header and footer bands and the samples.
#include "Pantallas/Hojas/VistaDeHoja.h"

#include "Dominio/Banda.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "SistemaDeDiseno/AnilloDeFoco.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqPanel.h"
#include "SistemaDeDiseno/EqTile.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/RotuloDeFichas.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zunar {

using Fichas::Tipo::Peso;

namespace {

// A bare clickable area: its child widgets give it its content, or the optional pintar callback
// draws it. The action runs when the mouse is released inside the widget, so dragging off before
// letting go cancels the click.
class PulsableDeHoja : public QWidget {
public:
    PulsableDeHoja(std::function<void()> accion, std::function<void(QPainter&, const QWidget&)> pintar)
        : accion_(std::move(accion)), pintar_(std::move(pintar)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Accepting the press makes Qt send the matching release to this widget and keeps the click
    // from travelling on to the parents.
    void mousePressEvent(QMouseEvent* evento) override { evento->accept(); }
    void mouseReleaseEvent(QMouseEvent* evento) override {
        evento->accept();
        // Nothing of the widget is touched after the action, which may go as far as rebuilding the
        // page the widget sits on.
        if (rect().contains(evento->position().toPoint()) && accion_) accion_();
    }
    void paintEvent(QPaintEvent*) override {
        if (!pintar_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintar_(p, *this);
    }

private:
    std::function<void()> accion_;
    std::function<void(QPainter&, const QWidget&)> pintar_;
};

// The 64 × 22 curve of a row; it asks for its measurement when it comes on screen.
class CurvaDeFila : public QWidget {
public:
    // Without ganancias the widget paints nothing but still takes its fixed size, so the columns
    // of a list stay aligned while curves are pending. An empty alMostrarse means there is nothing
    // to ask for.
    CurvaDeFila(std::optional<std::vector<double>> ganancias, std::function<void()> alMostrarse)
        : ganancias_(std::move(ganancias)), alMostrarse_(std::move(alMostrarse)) {
        setFixedSize(64, 22);
    }

protected:
    void showEvent(QShowEvent* evento) override {
        QWidget::showEvent(evento);
        // Qt sends a show event each time the widget appears, so the callback can run more than
        // once and must bear repeated calls.
        if (alMostrarse_) alMostrarse_();
    }
    void paintEvent(QPaintEvent*) override {
        if (!ganancias_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        EqCurva::Campos c;
        c.ganancias = *ganancias_;
        c.rango = 12;
        c.pad = QPointF(2, 3);
        c.semilla = 7;
        c.grosor = 1.5;
        EqCurva::pintar(p, QRectF(rect()), c, AspectoDeVentana::de(this));
    }

private:
    std::optional<std::vector<double>> ganancias_;
    std::function<void()> alMostrarse_;
};

// The search field's 40-high frame: the accent border while focused or without a controller.
class MarcoDeBusqueda : public QWidget {
public:
    // The predicate is called on every paint without a null check, so it must hold a callable. The
    // frame does not watch for changes itself: whoever changes the answer has to call update(), as
    // eventFilter does when the focus moves.
    explicit MarcoDeBusqueda(std::function<bool()> acentuado) : acentuado_(std::move(acentuado)) { setFixedHeight(40); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool acento = acentuado_();
        p.setPen(QPen((acento ? Fichas::acentoLinea() : Fichas::filete2).en(this), 1));
        p.setBrush(Fichas::inset.en(this));
        // Half a pixel in on each side puts the 1-pixel pen on pixel centres, so the antialiased
        // border stays sharp and is not cut at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    }

private:
    std::function<bool()> acentuado_;
};

// A source chip's rounded face.
class FondoDeChip : public QWidget {
public:
    // The flag is fixed for the chip's life; a chip whose rank changes is built again with its
    // row.
    explicit FondoDeChip(bool mejor) : mejor_(mejor) { setFixedHeight(18); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen((mejor_ ? Fichas::acentoLinea() : Fichas::filete2).en(this), 1));
        p.setBrush((mejor_ ? Fichas::acentoTenue() : Fichas::control).en(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }

private:
    bool mejor_;
};

// The icon takes its colour from its palette's WindowText role. The colour is resolved against
// tono once, here, so a later change of appearance needs the icon built again. The caller gets a
// widget without a parent and hands it to a layout.
EqIcono* iconoDeAudifonos(Icono icono, double lado, const Color& color, QWidget* tono) {
    auto* i = new EqIcono(icono, lado);
    QPalette paleta = i->palette();
    paleta.setColor(QPalette::WindowText, color.en(tono));
    i->setPalette(paleta);
    return i;
}

// Trims plain spaces only; tabs and other blanks stay. With "  hd " i stops at 2 and j at 4, so
// mid(2, 2) gives "hd". A text of spaces alone ends with i equal to j and gives an empty string.
QString recortadoDeEspacios(const QString& texto) {
    qsizetype i = 0;
    qsizetype j = texto.size();
    while (i < j && texto[i] == QLatin1Char(' ')) ++i;
    while (j > i && texto[j - 1] == QLatin1Char(' ')) --j;
    return texto.mid(i, j - i);
}

}  // namespace

// Labels come back without a parent; the layout they are added to gives them one. An empty nombre
// leaves the object name unset.
QLabel* VistaDeHoja::etiqueta(const QString& texto, const QFont& fuente, const Color& color, const QString& nombre) {
    auto* l = new RotuloDeFichas(texto, color);
    // With AutoText, a text that looks like markup is shown as rich text, so a string from outside
    // that may hold tags has to be escaped by the caller.
    l->setTextFormat(Qt::AutoText);
    l->setFont(fuente);
    if (!nombre.isEmpty()) l->setObjectName(nombre);
    return l;
}

// Both callbacks may be empty: the area then ignores clicks or paints nothing. The caller adds the
// widget to a layout, which takes it over.
QWidget* VistaDeHoja::pulsable(std::function<void()> accion, std::function<void(QPainter&, const QWidget&)> pintar) {
    return new PulsableDeHoja(std::move(accion), std::move(pintar));
}

// ---- Samples ----------------------------------------------------------------------------------

const std::vector<VistaDeHoja::Familia>& VistaDeHoja::muestra() {
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid.
    static const std::vector<Familia> familias = [] {
        const std::string s1 = "Banco", s2 = "Revista", s3 = "Lab Eco", s4 = "A. Medina", s5 = "L. Prado";
        const std::string gras = "GRAS RA0045", byk = "Bruel & Kjaer 5128";
        // Each pair is a source and, when known, its measuring rig. The path is made from source
        // and name, for example "Banco/over-ear/Sony WH-1000XM5", which keeps the entries of one
        // family apart.
        const auto familia = [](const std::string& nombre,
                                const std::vector<std::pair<std::string, std::optional<std::string>>>& de) {
            Familia f{nombre, {}};
            for (const auto& [fuente, equipo] : de) {
                std::string ruta = fuente;
                ruta += "/over-ear/";
                ruta += nombre;
                f.mediciones.push_back({ruta, nombre, fuente, equipo});
            }
            return f;
        };
        return std::vector<Familia>{
            familia("Sony WH-1000XM5", {{s1, std::nullopt}, {s2, gras}, {s3, std::nullopt}}),
            familia("Sony WH-1000XM4", {{s2, gras}, {s1, std::nullopt}, {s4, std::nullopt}}),
            familia("Sony WH-1000XM3", {{s1, std::nullopt}, {s5, byk}}),
            familia("Sony WH-1000XM6", {{s3, std::nullopt}}),
        };
    }();
    return familias;
}

// Makes one plausible measurement by formula, with a value per band in each of the three lists, so
// that they stay parallel. It is computed once and shared by every sample row and by the sample
// detail page.
const VistaDeHoja::MedicionDeAudifono& VistaDeHoja::medicionDeMuestra() {
    static const MedicionDeAudifono m = [] {
        MedicionDeAudifono r;
        for (const double f : Banda::frecuencias()) {
            const double a = std::log10(f);
            // A slope of 5 per decade that crosses zero near 251 Hz, held between -1 and 6. At 100
            // Hz, a is 2 and d is 0.4 × 5 = 2; from about 400 Hz upwards it rests at -1.
            double d = (2.4 - a) * 5.5 / 1.1;
            if (d > 6) d = 6;
            if (d <= -1) d = -1;
            // The ripple counts in full above 1000 Hz and at 30 % up to it. At 100 Hz it adds
            // about -0.64 to the slope's 2, so desvio is about 1.36.
            const double k = a > 3 ? 1.0 : 0.3;
            double desvio = k * (std::sin((a - 2.3) * 4.5) * 2.2) + d;
            if (desvio <= -6) desvio = -6;
            if (desvio > 6) desvio = 6;
            r.desvio.push_back(desvio);
            r.objetivo.push_back(f < 200 ? 4.0 : 0.0);
            // The correction undoes nine tenths of the deviation: 1.36 gives about -1.22. As
            // desvio is held within ±6, the correction stays within ±5.4.
            r.correccion.push_back(-0.9 * desvio);
        }
        return r;
    }();
    return m;
}

// Adds up the measurements of all the families given. The four sample families hold 3 + 3 + 2 + 1,
// so they read as 4 models and 9 measurements. No families gives an empty text, which
// refrescarBusqueda takes as the sign to hide the label.
QString VistaDeHoja::conteoDeResultados(const std::vector<Familia>& familias) {
    if (familias.empty()) return {};
    qlonglong mediciones = 0;
    for (const auto& f : familias) mediciones += static_cast<qlonglong>(f.mediciones.size());
    // Two separate tr calls let each noun take the plural form of its own number.
    return tr("%n modelos · ", nullptr, static_cast<int>(familias.size())) +
           tr("%n mediciones", nullptr, static_cast<int>(mediciones));
}

// The catalogue's own count once it holds models; while it loads, or before, the usual figure; none
// once its download failed: the sheet claims no catalogue it does not have.
QString VistaDeHoja::modelosMedidos(const BaseDeAudifonos* base) {
    // A failure counts only while there are no models and no new attempt is running: a retry
    // brings the usual figure back, and a catalogue already loaded keeps its own count whatever
    // failed later.
    if (base != nullptr && base->modelos().empty() && base->falla() && !base->cargando()) return {};
    const std::size_t n = base != nullptr && !base->modelos().empty() ? base->modelos().size() : 8850;
    return tr("%1 modelos medidos · AutoEq").arg(QLocale().toString(static_cast<qlonglong>(n)));
}

// ---- State ----------------------------------------------------------------------------------

void VistaDeHoja::usarBaseDeAudifonos(BaseDeAudifonos& base) {
    // Dropping the old connections first keeps a replaced base from refreshing this sheet, and
    // keeps a second call with the same base from connecting everything twice.
    if (base_) disconnect(base_, nullptr, this, nullptr);
    base_ = &base;
    const auto seguir = [this] {
        // The signals matter only while the list is up; the detail page and the other sheets must
        // not be refreshed by them.
        if (cual_.tipo == Hoja::Cual::Tipo::buscarAudifonos && enLaLista_) refrescarBusqueda();
    };
    // Models, loading state, failure and measurements each change what the list shows, so all four
    // lead to the same refresh.
    connect(base_, &BaseDeAudifonos::modelosCambio, this, seguir);
    connect(base_, &BaseDeAudifonos::cargandoCambio, this, seguir);
    connect(base_, &BaseDeAudifonos::fallaCambio, this, seguir);
    connect(base_, &BaseDeAudifonos::medicionesCambio, this, seguir);
    // Before the sheet has content there is nothing to redraw, and the base is simply kept for the
    // first build.
    if (contenido_ != nullptr) construir();
}

// While this is on, buscarAudifonos shows a detail page even with no family open, using the first
// sample family.
void VistaDeHoja::fijarDetalleDeMuestra(bool si) {
    detalleDeMuestra_ = si;
    construir();
}

// Without a controller the samples are returned whatever the search says. With a controller but no
// base yet the list is empty, and cuerpoDeBusqueda decides which message stands in for it.
std::vector<VistaDeHoja::Familia> VistaDeHoja::resultados() const {
    if (!facade_) return muestra();
    if (!base_) return {};
    return base_->familias(audifonos_.busqueda.toStdString(), familiasPorBusqueda);
}

// Prepares the whole detail state, asks for the measurement and only then rebuilds the page. A
// saved preset for this model brings back its source, target and strength; otherwise the choices
// start at the first entry.
void VistaDeHoja::abrir(const Familia& familia) {
    std::optional<Almacen::Preset> preset;
    if (facade_) {
        const auto& presets = facade_->almacen().presets();
        // Only presets that carry a source qualify, and the first whose device name equals the
        // family's name exactly wins.
        const auto p = std::find_if(presets.begin(), presets.end(),
                                    [&](const Almacen::Preset& x) { return x.fuente && x.aparato == familia.nombre; });
        if (p != presets.end()) preset = *p;
    }
    auto& e = audifonos_;
    // The defaults go in before the preset is looked at, so whatever the preset cannot match keeps
    // index 0.
    e.medicionElegida = 0;
    e.objetivo = 0;
    e.intensidad = 0;
    if (preset) {
        const auto& m = familia.mediciones;
        // The preset stores its source by name while the page works with a position. If that
        // source is no longer among the family's measurements, the first one stays chosen.
        const auto i =
            std::find_if(m.begin(), m.end(), [&](const ModeloDeAudifono& x) { return x.fuente == *preset->fuente; });
        if (i != m.end()) e.medicionElegida = static_cast<int>(i - m.begin());
        e.objetivo = static_cast<int>(preset->objetivo.value_or(0));
        // The strength is stored as a value and turned into its index in intensidades; a missing
        // one is looked up as 100, and a value outside the list leaves index 0.
        const auto paso = std::find(intensidades.begin(), intensidades.end(), preset->intensidad.value_or(100));
        if (paso != intensidades.end()) e.intensidad = static_cast<int>(paso - intensidades.begin());
    }
    e.alConectar = facade_ ? facade_->almacen().base(std::nullopt, familia.nombre).activa : true;
    // The old measurement and failure must go before pedir: without a controller pedir fills in
    // the measurement at once, and a reset after it would wipe it.
    e.medicion.reset();
    e.fallaDeMedicion.reset();
    // The family is copied into the state before rehacer, since the reference may belong to a row
    // that the rebuild removes.
    e.familiaAbierta = familia;
    const auto n = static_cast<int>(familia.mediciones.size());
    // The index is held to the last measurement, and a family without any asks for nothing instead
    // of reading past the end.
    if (n > 0) pedir(familia.mediciones[static_cast<std::size_t>(std::min(n - 1, e.medicionElegida))]);
    rehacer();
}

// Without a controller the sample measurement is there on return. Otherwise the answer comes
// through the callback, which stores either the measurement or a failure text and rebuilds the
// page.
void VistaDeHoja::pedir(const ModeloDeAudifono& modelo) {
    if (!facade_) {
        audifonos_.medicion = medicionDeMuestra();
        return;
    }
    audifonos_.fallaDeMedicion.reset();
    if (!base_) return;
    // Only the measurement asked for last may land; a sheet gone by then leaves it in the cache.
    const unsigned turno = ++turnoDePedido_;
    QPointer<VistaDeHoja> yo(this);
    // The source is copied for the failure text, because modelo is only a reference and may be
    // gone when the answer arrives.
    const QString fuente = QString::fromStdString(modelo.fuente);
    base_->medicion(modelo, [yo, turno, fuente](BaseDeAudifonos::ResultadoDeMedicion r) {
        if (!yo || yo->turnoDePedido_ != turno) return;
        if (r.medicion)
            yo->audifonos_.medicion = std::move(r.medicion);
        else
            yo->audifonos_.fallaDeMedicion = tr("No se pudo bajar la medición de %1.").arg(fuente);
        yo->rehacer();
    });
}

// ---- Keys -------------------------------------------------------------------------------------

bool VistaDeHoja::teclaDeAudifonos(int tecla) {
    // Returns true when the key has been used up. False lets it go on, to the text field or to the
    // sheet's ordinary key handling, which is how letters still reach the editor.
    if (cual_.tipo != Hoja::Cual::Tipo::buscarAudifonos) return false;
    auto& e = audifonos_;
    // Escape goes back one level at a time: from an open family to the list, then out of the
    // sheet. It is handled before the list check so that it works on the detail page too, and it
    // counts as used even when there is no close action.
    if (tecla == Qt::Key_Escape) {
        if (e.familiaAbierta)
            volverALaLista();
        else if (cerrar_)
            cerrar_();
        return true;
    }
    if (!enLaLista_) return false;
    const auto familias = resultados();
    // With four families the last index is 3; with none the max gives 0 instead of -1, so the
    // arrows leave the selection on a valid starting row.
    const int ultima = std::max(0, static_cast<int>(familias.size()) - 1);
    switch (tecla) {
        case Qt::Key_Down: e.seleccion = std::min(e.seleccion + 1, ultima); break;
        case Qt::Key_Up: e.seleccion = std::max(e.seleccion - 1, 0); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The selection is checked again because the catalogue may have changed since it was
            // set. Return is used up even when no row matches, so it does not go on to the card's
            // own handling and confirm the sheet.
            if (e.seleccion >= 0 && e.seleccion < static_cast<int>(familias.size()))
                abrir(familias[static_cast<std::size_t>(e.seleccion)]);
            return true;
        default: return false;
    }
    // The highlight is part of how a row is built, so moving the selection builds the rows again.
    refrescarBusqueda();
    return true;
}

// The filter sees the search field's keys before the QLineEdit does. Returning true keeps the
// arrows, Return and Escape from the editor; everything else goes on to it as usual.
bool VistaDeHoja::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == editorDeBusqueda_ && evento->type() == QEvent::KeyPress &&
        teclaDeAudifonos(static_cast<QKeyEvent*>(evento)->key()))
        return true;
    // The frame's accent depends on the editor's focus, and the frame gets no focus event of its
    // own. The event is only observed here and still reaches the editor.
    if (objeto == editorDeBusqueda_ && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) &&
        marcoDeBusqueda_ != nullptr)
        marcoDeBusqueda_->update();
    return QWidget::eventFilter(objeto, evento);
}

// Serves the keys that arrive when the search field does not have the focus, or that it let
// through. On other sheets teclaDeAudifonos declines at once and the rules below apply.
void VistaDeHoja::keyPressEvent(QKeyEvent* evento) {
    if (teclaDeAudifonos(evento->key())) return;
    // Escape closes any other sheet as "Cancelar" does; a field lets it through to here.
    if (evento->key() == Qt::Key_Escape && cerrar_) {
        cerrar_();
        return;
    }
    // Return confirms as the sheet's main button does, from a field as well.
    TarjetaSobreCapa::keyPressEvent(evento);
}

// Only the open family is cleared, so the list comes back with the same search and selected row.
// While the sample detail is switched on, the rebuild shows that page and not the list.
void VistaDeHoja::volverALaLista() {
    audifonos_.familiaAbierta.reset();
    rehacer();
}

// ---- Header and footer bands ---------------------------------------------------------------------

QWidget* VistaDeHoja::cabeceraDeHoja(const std::vector<QWidget*>& items) {
    auto* banda = new QWidget;
    auto* columna = new QVBoxLayout(banda);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    auto* filaW = new QWidget;
    filaW->setObjectName(QStringLiteral("cabeceraDeHoja"));
    filaW->setFixedHeight(52);
    auto* fila = new QHBoxLayout(filaW);
    fila->setContentsMargins(24, 0, 24, 0);
    fila->setSpacing(10);
    // Labels sit on a common baseline, so the title at 15 and the count at 12 read as one line;
    // other widgets have no text line to match and are centred.
    for (QWidget* w : items) fila->addWidget(w, 0, qobject_cast<QLabel*>(w) ? Qt::AlignBaseline : Qt::AlignVCenter);
    fila->addStretch(1);
    // The button receives its close action when the band is built; with an empty one it is still
    // drawn but does nothing.
    auto* cerrar = pulsable(cerrar_);
    cerrar->setObjectName(QStringLiteral("cerrarHoja"));
    cerrar->setFixedSize(24, 24);
    auto* x = iconoDeAudifonos(Icono::x, 14, Fichas::texto3, this);
    // The icon lets the mouse through, so that presses land on the 24 × 24 button around it.
    x->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* centro = new QHBoxLayout(cerrar);
    centro->setContentsMargins(0, 0, 0, 0);
    centro->addWidget(x, 0, Qt::AlignCenter);
    fila->addWidget(cerrar, 0, Qt::AlignVCenter);
    columna->addWidget(filaW);
    columna->addWidget(new EqFilete);
    return banda;
}

QWidget* VistaDeHoja::pieDeHoja(const QString& nota, const std::vector<QWidget*>& botones) {
    auto* banda = new QWidget;
    auto* columna = new QVBoxLayout(banda);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(new EqFilete);
    auto* filaW = new QWidget;
    filaW->setObjectName(QStringLiteral("pieDeHoja"));
    // A minimum and not a fixed height: the note wraps, and a longer one can make the band grow.
    filaW->setMinimumHeight(60);
    auto* fila = new QHBoxLayout(filaW);
    fila->setContentsMargins(24, 0, 24, 0);
    fila->setSpacing(8);
    fila->addWidget(iconoDeAudifonos(Icono::info, 13, Fichas::texto3, this), 0, Qt::AlignVCenter);
    auto* texto = etiqueta(nota, Fichas::Tipo::texto(11.5), Fichas::texto2, QStringLiteral("nota"));
    texto->setWordWrap(true);
    fila->addWidget(texto, 1, Qt::AlignVCenter);
    // The row already puts 8 between its widgets; these 4 more make 12 between the note and the
    // first button, while the buttons stay 8 apart.
    fila->addSpacing(12 - 8);
    for (QWidget* b : botones) fila->addWidget(b, 0, Qt::AlignVCenter);
    columna->addWidget(filaW);
    return banda;
}

// ---- The browser page -------------------------------------------------------------------------

void VistaDeHoja::buscarAudifonos() {
    // These pointers refer to widgets of the previous build. Clearing them first means that, once
    // the detail page is up, refrescarBusqueda finds no results area and returns without touching
    // widgets that are gone.
    editorDeBusqueda_ = nullptr;
    marcoDeBusqueda_ = nullptr;
    cuentaDeBusqueda_ = nullptr;
    cuerpoDeBusqueda_ = nullptr;
    modelosMedidos_ = nullptr;
    if (audifonos_.familiaAbierta || detalleDeMuestra_) {
        // Marks the list as left, so that coming back to it counts as a fresh arrival and runs the
        // block below again.
        enLaLista_ = false;
        detalleDeAudifono(audifonos_.familiaAbierta ? *audifonos_.familiaAbierta : muestra().front());
        return;
    }
    // The page comes on screen: the controller's search is taken over once, the index loads.
    if (!enLaLista_) {
        enLaLista_ = true;
        // The controller's search is used only when the sheet has none of its own, and is cleared
        // once taken, so it cannot come back after the user empties the field.
        if (facade_ && audifonos_.busqueda.isEmpty() && !facade_->busquedaDeAudifonos().empty()) {
            audifonos_.busqueda = QString::fromStdString(facade_->busquedaDeAudifonos());
            facade_->fijarBusquedaDeAudifonos({});
        }
        if (facade_)
            QTimer::singleShot(0, this, [this] {
                if (base_) base_->cargar();
            });
    }

    auto* titulo = etiqueta(tr("Curvas de audífonos"), Fichas::Tipo::texto(15, Peso::semi), Fichas::texto,
                            QStringLiteral("titulo"));
    modelosMedidos_ = etiqueta(modelosMedidos(base_), Fichas::Tipo::texto(12), Fichas::texto2,
                               QStringLiteral("modelosMedidos"));
    // A hidden label takes no spacing in the header; refrescarBusqueda shows it again once there
    // is a count.
    if (modelosMedidos_->text().isEmpty()) modelosMedidos_->hide();
    columna_->addWidget(cabeceraDeHoja({titulo, modelosMedidos_}));

    auto* cuerpo = new QWidget;
    auto* columna = new QVBoxLayout(cuerpo);
    columna->setContentsMargins(24, 18, 24, 18);
    columna->setSpacing(16);
    columna->addWidget(campoDeBusqueda());
    auto* leyendaW = new QWidget;
    auto* leyenda = new QHBoxLayout(leyendaW);
    leyenda->setContentsMargins(0, 0, 0, 0);
    leyenda->addWidget(new EqCap({tr("Resultados")}));
    leyenda->addStretch(1);
    leyenda->addWidget(
        etiqueta(tr("la mejor medición primero · ↑↓ · ↩ ver"), Fichas::Tipo::texto(10.5), Fichas::texto3));
    columna->addSpacing(-4);
    columna->addWidget(leyendaW);
    auto* resultadosW = new QWidget;
    // Only this inner layout is emptied and filled on later refreshes; the header, the field and
    // the footer stay as built here.
    cuerpoDeBusqueda_ = new QVBoxLayout(resultadosW);
    cuerpoDeBusqueda_->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(resultadosW);
    columna_->addWidget(cuerpo);

    auto* listo = new EqBoton({tr("Listo")}, cerrar_);
    listo->setObjectName(QStringLiteral("cerrar"));
    columna_->addWidget(
        pieDeHoja(tr("Gana quien mide en el rig de la industria (GRAS); las demás, a un clic."), {listo}));
    // Comes last because the refresh climbs from the results area through its parents to the
    // sheet, so every piece must already be in place.
    refrescarBusqueda();
}

// With a controller this is a live editor; without one, a fixed label shows a sample search. Both
// carry the same object name, and the count at the right is filled in by refrescarBusqueda.
QWidget* VistaDeHoja::campoDeBusqueda() {
    // The predicate reads the members at each paint, so it finds the editor although that is
    // created only further down.
    auto* marco = new MarcoDeBusqueda(
        [this] { return !facade_ || (editorDeBusqueda_ != nullptr && editorDeBusqueda_->hasFocus()); });
    marco->setObjectName(QStringLiteral("campoDeBusqueda"));
    marcoDeBusqueda_ = marco;
    auto* fila = new QHBoxLayout(marco);
    fila->setContentsMargins(12, 0, 12, 0);
    fila->setSpacing(10);
    fila->addWidget(iconoDeAudifonos(Icono::search, 18, Fichas::texto3, this), 0, Qt::AlignVCenter);
    if (facade_) {
        // The text goes in through the constructor, before textChanged is connected, so rebuilding
        // the page keeps the search without setting off a refresh.
        auto* editor = new QLineEdit(audifonos_.busqueda);
        editor->setObjectName(QStringLiteral("busqueda"));
        editor->setFrame(false);
        editor->setFont(Fichas::Tipo::texto(13));
        editor->setPlaceholderText(tr("Busca tu modelo: AirPods, WH-1000XM5, HD 600…"));
        QPalette paleta = editor->palette();
        paleta.setColor(QPalette::Base, Qt::transparent);
        paleta.setColor(QPalette::Text, Fichas::texto.en(this));
        paleta.setColor(QPalette::PlaceholderText, Fichas::texto3.en(this));
        editor->setPalette(paleta);
        connect(editor, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (t == audifonos_.busqueda) return;
            audifonos_.busqueda = t;
            // A new search gives other rows, so the old position means nothing and the selection
            // returns to the best match.
            audifonos_.seleccion = 0;
            refrescarBusqueda();
        });
        editor->installEventFilter(this);
        editorDeBusqueda_ = editor;
        fila->addWidget(editor, 1, Qt::AlignVCenter);
        // Typing goes to the field at once: the window active again, then the field focused.
        QPointer<QLineEdit> e(editor);
        // The editor is the timer's context, so a rebuild that deletes the field within the 50 ms
        // also cancels the call.
        QTimer::singleShot(50, editor, [e] {
            if (QWidget* activa = QApplication::activeWindow()) activa->activateWindow();
            if (e) e->setFocus(Qt::OtherFocusReason);
        });
    } else {
        fila->addWidget(
            etiqueta(QStringLiteral("wh-1000"), Fichas::Tipo::texto(13), Fichas::texto, QStringLiteral("busqueda")), 0,
            Qt::AlignVCenter);
        fila->addStretch(1);
    }
    cuentaDeBusqueda_ = etiqueta({}, Fichas::Tipo::texto(11), Fichas::texto3, QStringLiteral("cuenta"));
    fila->addWidget(cuentaDeBusqueda_, 0, Qt::AlignVCenter);
    return marco;
}

// The results area and the count follow the search, the selection and the catalogue without
// building the field again (it keeps the focus and what is typed).
void VistaDeHoja::refrescarBusqueda() {
    // No results area means the list is not on screen, so a late signal ends here.
    if (cuerpoDeBusqueda_ == nullptr) return;
    const auto familias = resultados();
    while (QLayoutItem* item = cuerpoDeBusqueda_->takeAt(0)) {
        // Taking an item out of the layout does not remove its widget, and deleteLater works only
        // once control is back in the event loop. Hiding and detaching the old body takes it off
        // the card at once, while the delayed delete lets a row whose own event is still running
        // finish.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt hands over the layout item itself, which is separate from the widget and has to
        // be deleted here.
        delete item;
    }
    QWidget* cuerpo = cuerpoDeBusqueda(familias);
    cuerpoDeBusqueda_->addWidget(cuerpo);
    // Shown now, not at the layout's queued show: a hidden body counts for nothing in the card's
    // height below, which then cut the failure line and the download notice.
    cuerpo->show();
    // The card's height is measured at once: the layouts up to the card forget their old sizes.
    for (QWidget* w = cuerpoDeBusqueda_->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (w->layout() != nullptr) w->layout()->invalidate();
        // The climb ends at the sheet; the widgets above it are not asked to lay themselves out
        // again.
        if (w == this) break;
        w->updateGeometry();
    }
    if (cuentaDeBusqueda_ != nullptr) {
        const QString c = conteoDeResultados(familias);
        cuentaDeBusqueda_->setText(c);
        cuentaDeBusqueda_->setVisible(!c.isEmpty());
    }
    // The same signals that change the rows can change the header: the catalogue may have arrived,
    // or its download failed, since the page was built.
    if (modelosMedidos_ != nullptr) {
        modelosMedidos_->setText(modelosMedidos(base_));
        modelosMedidos_->setVisible(!modelosMedidos_->text().isEmpty());
    }
    // Has to follow all the changes above, since the card's height depends on the new body and on
    // which labels are visible.
    ajustarAlto();
}

// Picks one body in a fixed order: matching rows, the download notice, the failure with its retry,
// then, for a very short search, the saved curves or a hint, and last the no-match message. It
// always returns a new widget, which the caller places.
QWidget* VistaDeHoja::cuerpoDeBusqueda(const std::vector<Familia>& familias) {
    const auto texto = [this](const QString& t, const Color& color, const QString& nombre) {
        auto* l = etiqueta(t, Fichas::Tipo::texto(12), color, nombre);
        l->setWordWrap(true);
        return l;
    };
    const auto panel = [](const std::vector<QWidget*>& filas) {
        auto* lista = new QWidget;
        auto* columna = new QVBoxLayout(lista);
        columna->setContentsMargins(0, 0, 0, 0);
        columna->setSpacing(0);
        for (QWidget* f : filas) columna->addWidget(f);
        auto* p = new EqPanel(false, 10, lista);
        p->setObjectName(QStringLiteral("resultados"));
        return p;
    };
    const std::vector<Almacen::Audifono> guardadas =
        facade_ ? facade_->almacen().audifonos() : std::vector<Almacen::Audifono>{};
    if (!familias.empty()) {
        std::vector<QWidget*> filas;
        for (std::size_t i = 0; i < familias.size(); ++i) {
            // Saved curves are matched by exact model name, the same text the catalogue uses for
            // the family.
            const bool guardada = std::any_of(guardadas.begin(), guardadas.end(), [&](const Almacen::Audifono& a) {
                return a.modelo == familias[i].nombre;
            });
            filas.push_back(filaDeFamilia(familias[i], i == 0, static_cast<int>(i) == audifonos_.seleccion, guardada));
        }
        return panel(filas);
    }
    // A missing base counts as empty. Once models are loaded, neither a reload nor a failure takes
    // the place of the search's own messages.
    const bool vacia = !base_ || base_->modelos().empty();
    // Loading is tested before failure, so during a retry the notice shows even if the last error
    // is still set.
    if (facade_ && base_ && base_->cargando() && vacia)
        return texto(tr("Bajando la base de mediciones…"), Fichas::texto2, QStringLiteral("aviso"));
    if (base_ && base_->falla() && vacia) {
        auto* c = new QWidget;
        c->setFixedHeight(44);
        auto* fila = new QHBoxLayout(c);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(10);
        auto* falla = texto(QString::fromStdString(*base_->falla()), Fichas::ambar, QStringLiteral("falla"));
        // The helper turns wrapping on; here it goes off again because the line shares a fixed
        // height of 44 with the button.
        falla->setWordWrap(false);
        fila->addWidget(falla, 0, Qt::AlignVCenter);
        fila->addStretch(1);
        QPointer<BaseDeAudifonos> base = base_;
        // Loading starts after the click has been handled: its signals refresh the list, which
        // removes this very button. The QPointer covers a base destroyed in the meantime.
        auto* otra = new EqBoton({tr("Reintentar"), std::nullopt, EqBoton::Talla::s}, [this, base] {
            QTimer::singleShot(0, this, [base] {
                if (base) base->cargar();
            });
        });
        otra->setObjectName(QStringLiteral("reintentar"));
        fila->addWidget(otra, 0, Qt::AlignVCenter);
        return c;
    }
    // Spaces around the text do not count: "h " has length 1 and gets the saved curves or the
    // hint, while "hd" has 2 and gets the no-match message.
    if (recortadoDeEspacios(audifonos_.busqueda).size() < 2) {
        if (!guardadas.empty()) {
            std::vector<QWidget*> filas;
            for (std::size_t i = 0; i < guardadas.size(); ++i) filas.push_back(filaGuardada(guardadas[i], i == 0));
            return panel(filas);
        }
        return texto(tr("Escribe la marca o el modelo. Para bocinas no hay base: se miden con el micrófono desde "
                        "Autoajuste."),
                     Fichas::texto3, QStringLiteral("aviso"));
    }
    return texto(tr("Nada con ese nombre. Prueba con la marca o con menos palabras."), Fichas::texto2,
                 QStringLiteral("aviso"));
}

// Builds one result row. The family must hold at least one measurement, because the first one
// supplies the type and the curve. The divider is drawn above every row but the first, so the
// panel has none at its edges.
QWidget* VistaDeHoja::filaDeFamilia(const Familia& familia, bool primera, bool elegida, bool guardada) {
    auto* c = new QWidget;
    c->setObjectName(QStringLiteral("familia:") + QString::fromStdString(familia.nombre));
    auto* columna = new QVBoxLayout(c);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    if (!primera) columna->addWidget(new EqFilete);
    // The family is captured by value: the list it comes from is local to the refresh and is gone
    // by the time of a click.
    auto* filaW = pulsable([this, familia] { abrir(familia); });
    filaW->setFixedHeight(52);
    auto* fila = new QHBoxLayout(filaW);
    fila->setContentsMargins(12, 0, 12, 0);
    fila->setSpacing(12);
    auto* tile = new EqTile(Icono::hp, elegida || guardada, false);
    tile->setObjectName(elegida || guardada ? QStringLiteral("tileAcentuado") : QStringLiteral("tile"));
    fila->addWidget(tile, 0, Qt::AlignVCenter);

    const ModeloDeAudifono& primer = familia.mediciones.front();
    auto* nombres = new QWidget;
    auto* lineas = new QVBoxLayout(nombres);
    lineas->setContentsMargins(0, 0, 0, 0);
    lineas->setSpacing(2);
    lineas->addWidget(etiqueta(QString::fromStdString(familia.nombre), Fichas::Tipo::texto(13, Peso::semi),
                               Fichas::texto, QStringLiteral("nombre")));
    const QString tipo = primer.tipo().empty() ? tr("audífonos") : QString::fromStdString(primer.tipo());
    auto* sub = new RotuloDeFichas(
        [tipo, guardada](const QWidget& w) {
            // The function is given the widget, so the accent colour written into the markup suits
            // its appearance. The type comes from the catalogue and is escaped so that its
            // characters cannot act as tags.
            QString detalle = tipo.toHtmlEscaped();
            if (guardada)
                detalle += QStringLiteral(" · <span style=\"color:%1\">%2</span>")
                               .arg(Fichas::acento().en(&w).name(QColor::HexArgb), tr("guardada"));
            return detalle;
        },
        Fichas::texto2);
    sub->setFont(Fichas::Tipo::texto(11));
    sub->setObjectName(QStringLiteral("tipo"));
    lineas->addWidget(sub);
    // Ignoring the names' preferred width keeps a long model name from widening the row; the names
    // take what the chips, the curve and the link leave.
    nombres->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fila->addWidget(nombres, 1, Qt::AlignVCenter);

    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("chips"));
    auto* filaDeChips = new QHBoxLayout(chips);
    filaDeChips->setContentsMargins(0, 0, 0, 0);
    filaDeChips->setSpacing(4);
    // With five measurements the row shows three chips and "+2"; with three or fewer there is no
    // counter.
    const std::size_t visibles = std::min<std::size_t>(3, familia.mediciones.size());
    for (std::size_t i = 0; i < visibles; ++i) {
        const auto& m = familia.mediciones[i];
        // Only the first chip can carry the accent, and only when its measurement comes from an
        // industry rig; a later one from such a rig stays plain.
        filaDeChips->addWidget(chipDeFuente(QString::fromStdString(m.fuente), i == 0 && m.esDeIndustria()), 0,
                               Qt::AlignVCenter);
    }
    if (familia.mediciones.size() > 3)
        filaDeChips->addWidget(etiqueta(QStringLiteral("+%1").arg(familia.mediciones.size() - 3),
                                        Fichas::Tipo::cifras(9, Peso::medio), Fichas::texto3, QStringLiteral("mas")),
                               0, Qt::AlignVCenter);
    fila->addWidget(chips, 0, Qt::AlignVCenter);

    // Stays empty until the measurement is at hand, and the row then keeps a blank space for the
    // curve.
    std::optional<std::vector<double>> curva;
    std::function<void()> alMostrarse;
    if (!facade_) {
        curva = medicionDeMuestra().correccion;
    } else if (base_) {
        const auto& hechas = base_->mediciones();
        // Finished measurements are looked up by path, since several sources can measure the same
        // model.
        if (const auto m = hechas.find(primer.ruta); m != hechas.end()) curva = m->second.correccion;
        QPointer<BaseDeAudifonos> base = base_;
        // The request goes out when the row is shown. When the result lands, medicionesCambio
        // refreshes the list, and the rebuilt row finds its curve in the lookup above.
        alMostrarse = [base, primer] {
            if (base) base->pedirMedicion(primer);
        };
    }
    auto* mini = new CurvaDeFila(curva, alMostrarse);
    mini->setObjectName(curva ? QStringLiteral("curva") : QStringLiteral("sinCurva"));
    fila->addWidget(mini, 0, Qt::AlignVCenter);
    auto* ver = new EqEnlace({tr("Ver"), Fichas::acento(), Fichas::texto, 12}, [this, familia] { abrir(familia); });
    ver->setObjectName(QStringLiteral("ver"));
    ver->setFixedWidth(std::max(28, ver->sizeHint().width()));  // a longer word than "Ver" stays whole
    fila->addWidget(ver, 0, Qt::AlignVCenter | Qt::AlignRight);
    columna->addWidget(filaW);
    return c;
}

// The accented chip differs in frame, text colour and a leading check mark, so the mark does not
// rest on colour alone.
QWidget* VistaDeHoja::chipDeFuente(const QString& fuente, bool mejor) {
    auto* chip = new FondoDeChip(mejor);
    chip->setObjectName(mejor ? QStringLiteral("chipMejor") : QStringLiteral("chip"));
    auto* fila = new QHBoxLayout(chip);
    fila->setContentsMargins(6, 0, 6, 0);
    fila->setSpacing(3);
    const Color color = mejor ? Fichas::acento() : Fichas::texto2;
    if (mejor) fila->addWidget(iconoDeAudifonos(Icono::check, 8, color, chip), 0, Qt::AlignVCenter);
    fila->addWidget(etiqueta(fuente, Fichas::Tipo::cifras(9, Peso::medio), color), 0, Qt::AlignVCenter);
    return chip;
}

// A saved curve's row is built from the stored data, so it needs no catalogue to appear. The row
// itself is not clickable; only its link opens the model.
QWidget* VistaDeHoja::filaGuardada(const Almacen::Audifono& audifono, bool primera) {
    // Empty while there is no base or the base does not know the model; the link is then left out,
    // and a refresh after the models arrive adds it.
    const std::optional<Familia> familia = base_ ? base_->familia(audifono.modelo) : std::nullopt;
    auto* c = new QWidget;
    c->setObjectName(QStringLiteral("guardada:") + QString::fromStdString(audifono.modelo));
    auto* columna = new QVBoxLayout(c);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    if (!primera) columna->addWidget(new EqFilete);
    auto* filaW = new QWidget;
    filaW->setFixedHeight(52);
    auto* fila = new QHBoxLayout(filaW);
    fila->setContentsMargins(12, 0, 12, 0);
    fila->setSpacing(12);
    fila->addWidget(new EqTile(Icono::hp, true, false), 0, Qt::AlignVCenter);
    auto* nombres = new QWidget;
    auto* lineas = new QVBoxLayout(nombres);
    lineas->setContentsMargins(0, 0, 0, 0);
    lineas->setSpacing(2);
    lineas->addWidget(etiqueta(QString::fromStdString(audifono.modelo), Fichas::Tipo::texto(13, Peso::semi),
                               Fichas::texto, QStringLiteral("nombre")));
    auto* sub = new RotuloDeFichas(
        [fuente = QString::fromStdString(audifono.fuente).toHtmlEscaped()](const QWidget& w) {
            return QStringLiteral("<span style=\"color:%1\">%2</span> · %3")
                .arg(Fichas::acento().en(&w).name(QColor::HexArgb), tr("guardada"), fuente);
        },
        Fichas::texto2);
    sub->setFont(Fichas::Tipo::texto(11));
    sub->setObjectName(QStringLiteral("tipo"));
    lineas->addWidget(sub);
    fila->addWidget(nombres, 0, Qt::AlignVCenter);
    fila->addStretch(1);
    fila->addSpacing(8);
    // The gains were stored with the curve, so there is nothing to request when the row is shown.
    fila->addWidget(new CurvaDeFila(audifono.ganancias, nullptr), 0, Qt::AlignVCenter);
    if (familia) {
        // The link holds its own copy of the family, as the local optional ends with this method.
        auto* ver = new EqEnlace({tr("Ver"), Fichas::acento(), Fichas::texto, 12}, [this, f = *familia] { abrir(f); });
        ver->setObjectName(QStringLiteral("ver"));
        ver->setFixedWidth(std::max(28, ver->sizeHint().width()));  // a longer word than "Ver" stays whole
        fila->addWidget(ver, 0, Qt::AlignVCenter | Qt::AlignRight);
    }
    columna->addWidget(filaW);
    return c;
}

}  // namespace zunar
