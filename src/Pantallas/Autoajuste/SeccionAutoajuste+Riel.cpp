// The saved-measurements rail of the auto-adjust tab: its rows, their actions, the way to every
// preset and the room card at its foot.
#include "Pantallas/Autoajuste/ModuloCuarto.h"
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"
#include "Pantallas/Comun/Menus/AnclaDePantalla.h"
#include "Pantallas/Comun/Menus/MenuChico.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqPanel.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/LineaCortada.h"
#include "SistemaDeDiseno/Retratos.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace zunar {

namespace {

using PesoDelRiel = Fichas::Tipo::Peso;

// Makes a line of text that the mouse goes through: hover and clicks land on the button or row
// under it, so a caption can sit inside a button without getting between it and the pointer.
LineaCortada* lineaDelRiel(const QString& texto, const QFont& fuente, const Color& color, const QString& nombre,
                           QWidget* padre) {
    auto* l = new LineaCortada(texto, fuente, color, nombre, padre);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// The colour is resolved against donde at the moment of the call and stored in the icon's own
// palette, so if that colour later resolves to something else the icon needs another call.
void pintarIconoDelRiel(EqIcono* icono, const Color& color, const QWidget* donde) {
    QPalette paleta = icono->palette();
    paleta.setColor(QPalette::WindowText, color.en(donde));
    icono->setPalette(paleta);
}

// A row's 26 × 26 icon button: texto2 outside, accent (amber when destructive) on its pale tone
// inside.
class BotonDeAccionDeFila : public QAbstractButton {
public:
    // The button takes the action whole and keeps it for its life. The help text doubles as the
    // accessible name, since the button shows an icon and no text.
    BotonDeAccionDeFila(SeccionAutoajuste::AccionDeFila accion, QWidget* padre)
        : QAbstractButton(padre), accion_(std::move(accion)) {
        setObjectName(QStringLiteral("accionDeFila"));
        setFixedSize(26, 26);
        setCursor(Qt::PointingHandCursor);
        setToolTip(accion_.ayuda);
        setAccessibleName(accion_.ayuda);
        connect(this, &QAbstractButton::clicked, this, [this] {
            // The action may rebuild the rail and this button with it.
            auto hacer = accion_.accion;
            if (hacer) hacer();
        });
    }
    bool encima() const { return encima_; }
    bool peligro() const { return accion_.peligro; }

protected:
    // Hover is noted by hand because the background and the ink both depend on it. Each change
    // asks for a repaint, and the base class still gets the event.
    void enterEvent(QEnterEvent* evento) override {
        encima_ = true;
        update();
        QAbstractButton::enterEvent(evento);
    }
    void leaveEvent(QEvent* evento) override {
        encima_ = false;
        update();
        QAbstractButton::leaveEvent(evento);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (encima_) {
            QPainterPath forma;
            forma.addRoundedRect(QRectF(rect()), 6, 6);
            p.fillPath(forma, (accion_.peligro ? Fichas::ambarTenue : Fichas::acentoTenue()).en(this));
        }
        // The pointer is asked about first: without it the icon is texto2 even when the action is
        // destructive, so amber appears only on hover.
        const Color tinta = !encima_ ? Fichas::texto2 : accion_.peligro ? Fichas::ambar : Fichas::acento();
        EqIcono::pintar(p, accion_.icono, QRectF(rect()), 14, tinta.en(this));
    }

private:
    SeccionAutoajuste::AccionDeFila accion_;
    bool encima_ = false;
};

// A row: 52 high, its figures giving way to its actions while the pointer is over it.
class VistaDeFilaDeMedicion : public QWidget {
public:
    // The row keeps no hover state of its own. It gets one function to write the tab's hovered id
    // and another to read it, so a single value decides which row shows its actions and two rows
    // with different ids can't both do so.
    VistaDeFilaDeMedicion(QString id, std::function<void(const std::optional<QString>&)> fijarEncima,
                          std::function<const std::optional<QString>&()> encima, QWidget* padre)
        : QWidget(padre), id_(std::move(id)), fijarEncima_(std::move(fijarEncima)), encima_(std::move(encima)) {
        setObjectName(QStringLiteral("filaDeMedicion"));
        setFixedHeight(52);
    }
    // Must be called before anything calls mostrar, which uses both pointers without checking
    // them. It ends with mostrar so that a row rebuilt under the pointer comes up with its actions
    // already in place.
    void fijarPartes(QWidget* cifras, QWidget* acciones) {
        cifras_ = cifras;
        acciones_ = acciones;
        mostrar();
    }
    // Figures or actions as the tab's hovered row says.
    void mostrar() {
        // An empty optional is unequal to any id, so with no hovered row the figures are shown.
        const bool encima = encima_() == id_;
        cifras_->setVisible(!encima);
        acciones_->setVisible(encima);
        update();
    }

protected:
    // Only writes the tab's value. The tab answers by calling mostrar on its rows, this one
    // included, which swaps the parts and repaints.
    void enterEvent(QEnterEvent* evento) override {
        fijarEncima_(id_);
        QWidget::enterEvent(evento);
    }
    void leaveEvent(QEvent* evento) override {
        // Clears the hover only while it is still this row's. If another row has already claimed
        // it, clearing here would take the actions away from that one.
        if (encima_() == id_) fijarEncima_(std::nullopt);
        QWidget::leaveEvent(evento);
    }
    void paintEvent(QPaintEvent*) override {
        if (encima_() != id_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()), 7, 7);
        p.fillPath(forma, Fichas::control.en(this));
    }

private:
    QString id_;
    std::function<void(const std::optional<QString>&)> fijarEncima_;
    std::function<const std::optional<QString>&()> encima_;
    QWidget* cifras_ = nullptr;
    QWidget* acciones_ = nullptr;
};

// QAbstractButton leaves paintEvent pure virtual, so this class exists to supply one and can leave
// it empty.
class BotonDeTodosLosPresets : public QAbstractButton {
public:
    explicit BotonDeTodosLosPresets(QWidget* padre) : QAbstractButton(padre) { setCursor(Qt::PointingHandCursor); }

protected:
    void paintEvent(QPaintEvent*) override {}  // the children draw the label
};

}  // namespace

// Works out the rows without touching a widget: first the given curve if no preset holds it, then
// the measured presets that fit the current output, newest first. ahora is the moment the dates
// are told against; left empty, cuando takes the present. With nothing measured the result is
// empty, which the rail shows as its own message.
std::vector<SeccionAutoajuste::FilaDeMedicion> SeccionAutoajuste::mediciones(
    const ZunarFacade& facade, const std::optional<Almacen::CurvaDeAparato>& curva, std::optional<Almacen::Fecha> ahora) {
    std::vector<FilaDeMedicion> filas;
    // One decimal in both texts: 2.34 reads ±2.3 here and ANTES ±2.3 in the next one.
    const auto cifra = [](double v) { return QString::asprintf("±%.1f", v); };
    const auto antes = [](double v) { return tr("ANTES ±%1").arg(v, 0, 'f', 1); };
    const Almacen& almacen = facade.almacen();
    // The unnamed row needs a curve with gains whose date matches no preset's. Once the
    // measurement is saved as a preset with the same date this row goes, so the same measurement
    // is not listed twice.
    if (curva && !curva->ganancias.empty() && !nombreDeLaMedicion(almacen, *curva)) {
        FilaDeMedicion f;
        // There is no preset id to use, so a fixed one stands in. Hover compares ids, so it must
        // not coincide with a preset's.
        f.id = QString::fromLatin1(kSinNombre);
        f.nombre = tr("Sin nombre");
        // Either condition is enough: a provisional high-pass is set, as aplicarLoMedido does with
        // the one a run worked out, or the gains in use are exactly the curve's.
        f.puesta = facade.pasoAltosProvisional().has_value() || facade.ganancias() == curva->ganancias;
        f.detalle = cuando(curva->medido, QStringLiteral("hora"), ahora) + (f.puesta ? tr(" · puesta") : QString());
        f.cifra = cifra(curva->despues);
        f.antes = antes(curva->antes);
        filas.push_back(std::move(f));
    }
    // These are copies, because the loop below moves each one into its row. A preset with no
    // device fits any output, while one with a device is listed only when that is the current
    // output. Requiring medido here is what lets the sort read its seconds without a check.
    std::vector<Almacen::Preset> candidatos;
    for (const auto& p : almacen.presets())
        if (p.medido && (!p.aparato || *p.aparato == facade.salida())) candidatos.push_back(p);
    // Newest first. Being stable, it leaves presets measured in the same second in the store's
    // order, so they don't swap places from one update to the next.
    std::stable_sort(candidatos.begin(), candidatos.end(),
                     [](const Almacen::Preset& a, const Almacen::Preset& b) { return a.medido->segundos > b.medido->segundos; });
    const auto actual = facade.presetActual();
    const bool editado = facade.editado();
    for (auto& p : candidatos) {
        FilaDeMedicion f;
        f.id = QString::fromStdString(p.id.texto());
        f.nombre = QString::fromStdString(p.nombre);
        // An edit takes the mark away even though the preset is still the current one, because
        // what sounds is no longer what was saved.
        f.puesta = actual && actual->id == p.id && !editado;
        f.detalle = cuando(p.medido, QStringLiteral("hora"), ahora) + tr(" · preset") +
                    (f.puesta ? tr(" · puesta") : QString());
        // A preset saved without these figures reads ±0.0 instead of leaving a gap.
        f.cifra = cifra(p.despues.value_or(0));
        f.antes = antes(p.antes.value_or(0));
        // Goes after the other fields, which are still read from p.
        f.preset = std::move(p);
        filas.push_back(std::move(f));
    }
    return filas;
}

// The rail's own call: the stored curve of the current output, with dates told against the
// present.
std::vector<SeccionAutoajuste::FilaDeMedicion> SeccionAutoajuste::mediciones() const {
    return mediciones(facade_, facade_.medicionDeLaSalida());
}

// The unnamed row can be viewed, named or deleted. A preset's row offers viewing if it is on and
// using it if not, then renaming and deleting. The functions hold the facade or the tab, plus
// copies of what they need from the row, so they don't depend on the row's data staying alive.
std::vector<SeccionAutoajuste::AccionDeFila> SeccionAutoajuste::accionesDe(const FilaDeMedicion& fila) {
    ZunarFacade& f = facade_;
    const AccionDeFila ver{Icono::curve, tr("Ver la medición"), false, [&f] { f.fijarIrAlResultado(true); }};
    // No preset means the unnamed curve. Its delete acts at once through descartarLoMedido,
    // whereas a preset's delete, further down, only opens a sheet.
    if (!fila.preset)
        return {ver, {Icono::edit, tr("Nombrar"), false, [&f] { f.fijarHoja(Hoja::Cual::de(Hoja::Cual::Tipo::nombrarMedicion)); }},
                {Icono::trash, tr("Borrar"), true, [this] { descartarLoMedido(); }}};
    // Copied so that the "use now" function owns its preset. The rename and delete functions keep
    // just the id.
    const Almacen::Preset preset = *fila.preset;
    std::vector<AccionDeFila> acciones;
    if (fila.puesta)
        acciones.push_back(ver);
    else
        acciones.push_back({Icono::play, tr("Usar ahora"), false, [&f, preset] { f.elegir(ZunarFacade::comoPerfil(preset)); }});
    acciones.push_back({Icono::edit, tr("Renombrar"), false, [&f, id = preset.id] { f.fijarHoja(Hoja::Cual::renombrarPreset(id)); }});
    acciones.push_back({Icono::trash, tr("Borrar"), true, [&f, id = preset.id] { f.fijarHoja(Hoja::Cual::borrarPreset(id)); }});
    return acciones;
}

// The one way the rows change the hover. An unchanged id does nothing; otherwise the value is
// stored first and then each row reads it again, so the old row gets its figures back and the new
// one shows its actions.
void SeccionAutoajuste::fijarFilaEncima(const std::optional<QString>& id) {
    if (filaEncima_ == id) return;
    filaEncima_ = id;
    if (listaDelRiel_ == nullptr) return;
    // Rows are found by the object name that VistaDeFilaDeMedicion gives itself, so the two names
    // must change together. Rows already moved to papelera_ are no longer under this list and are
    // skipped.
    for (QWidget* w : listaDelRiel_->findChildren<QWidget*>(QStringLiteral("filaDeMedicion")))
        if (auto* fila = dynamic_cast<VistaDeFilaDeMedicion*>(w)) fila->mostrar();
}

// With no rectangle recorded for the button, the menu is only set as a state of the facade. With
// one, it opens anchored to the button.
void SeccionAutoajuste::todosLosPresets() {
    if (anclaDeTodos_.isNull()) {
        facade_.fijarMenu(Menu::Cual::buscarPreset);
        return;
    }
    MenuChico::abrir(Menu::Cual::buscarPreset, anclaDeTodos_, facade_, MenuFlotante::Lado::izquierda, false);
}

// Builds what stays for the life of the tab: the holder of the list, the presets button and the
// room card. The rows come from actualizarRiel, called at the end and again on changes. asistente_
// must exist already, as it is the panel's parent, and riel_ is set here for construir to place.
void SeccionAutoajuste::construirRiel() {
    auto* contenido = new QWidget;
    auto* columna = new QVBoxLayout(contenido);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    // Belongs to the tab and not to the rail, and stays hidden so that the rows parked in it never
    // show.
    papelera_ = new QWidget(this);
    papelera_->hide();
    listaDelRiel_ = new QWidget(contenido);
    listaDelRiel_->setObjectName(QStringLiteral("listaDeMediciones"));
    // actualizarRiel takes this same layout back and casts it to QVBoxLayout without a check, so
    // its type can't change here alone.
    new QVBoxLayout(listaDelRiel_);
    columna->addWidget(listaDelRiel_);

    auto* todos = new BotonDeTodosLosPresets(contenido);
    todos->setObjectName(QStringLiteral("todosLosPresets"));
    todos->setAccessibleName(tr("Todos los presets"));
    todos->setFixedHeight(28);
    auto* etiqueta = new QHBoxLayout(todos);
    etiqueta->setContentsMargins(6, 0, 6, 0);
    etiqueta->setSpacing(8);
    auto* rejilla = new EqIcono(Icono::grid, 14, todos);
    pintarIconoDelRiel(rejilla, Fichas::texto3, this);
    rejilla->setAttribute(Qt::WA_TransparentForMouseEvents);
    etiqueta->addWidget(rejilla, 0, Qt::AlignVCenter);
    etiqueta->addWidget(lineaDelRiel(tr("Todos los presets"), Fichas::Tipo::texto(11.5, PesoDelRiel::semi),
                                     Fichas::texto2, QStringLiteral("textoDeTodos"), todos),
                        0, Qt::AlignVCenter);
    etiqueta->addStretch(1);
    auto* chevron = new EqIcono(Icono::chevr, 14, todos);
    pintarIconoDelRiel(chevron, Fichas::texto3, this);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    etiqueta->addWidget(chevron, 0, Qt::AlignVCenter);
    connect(todos, &QAbstractButton::clicked, this, [this] { todosLosPresets(); });
    if (!Retratos::enCurso())
        new AnclaDePantalla(todos, [this](const QRectF& r) { anclaDeTodos_ = r; });
    auto* margenDeTodos = new QHBoxLayout;
    margenDeTodos->setContentsMargins(12, 8 - 6, 12, 12);
    margenDeTodos->addWidget(todos);
    columna->addLayout(margenDeTodos);

    columna->addStretch(1);
    columna->addWidget(new EqFilete(contenido));
    auto* cuarto = new ModuloCuarto(facade_, false, false, contenido);
    auto* margenDelCuarto = new QHBoxLayout;
    margenDelCuarto->setContentsMargins(12, 12, 12, 12);
    margenDelCuarto->addWidget(cuarto);
    columna->addLayout(margenDelCuarto);

    auto* panel = new EqPanel(false, 10, contenido, asistente_);
    panel->setObjectName(QStringLiteral("riel"));
    panel->setFixedWidth(kAnchoDelRiel);
    riel_ = panel;
    // Neither connection looks at which field changed. That is affordable because actualizarRiel
    // stops when the rows come out the same.
    connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo) { actualizarRiel(); });
    connect(&facade_.almacen(), &Almacen::cambio, this, [this](Almacen::Propiedad) { actualizarRiel(); });
    actualizarRiel();
}

// Works the rows out again and rebuilds the list only if they differ from those shown. Without
// that check a change that has nothing to do with measurements would replace the row under the
// pointer.
void SeccionAutoajuste::actualizarRiel() {
    auto filas = mediciones();
    if (filasMostradas_ == filas) return;
    auto* caja = static_cast<QVBoxLayout*>(listaDelRiel_->layout());
    // takeAt gives up ownership of the item and returns null once the layout is empty, which ends
    // the loop. The item is deleted here; its widget is only parked.
    while (QLayoutItem* item = caja->takeAt(0)) {
        // Out of the rail now, deleted later: the click of a row's own button may be what rebuilt
        // the list. The hidden holder takes them with the tab should no event loop run again.
        if (QWidget* w = item->widget()) {
            w->setParent(papelera_);
            w->deleteLater();
        }
        delete item;
    }
    caja->setContentsMargins(4, 12, 4, 0);
    caja->setSpacing(6);
    auto* encabezado = rotulo(tr("Mediciones"), filas.empty() ? QString() : tr("con estas bocinas"), false, listaDelRiel_);
    encabezado->setContentsMargins(8, 0, 8, 0);
    caja->addWidget(encabezado);
    if (filas.empty()) {
        auto* vacio = new QWidget(listaDelRiel_);
        vacio->setObjectName(QStringLiteral("rielVacio"));
        auto* textos = new QVBoxLayout(vacio);
        textos->setContentsMargins(8, 4, 8, 0);
        textos->setSpacing(6);
        textos->addWidget(lineaDelRiel(tr("Aún no mides este cuarto"), Fichas::Tipo::texto(13, PesoDelRiel::semi),
                                       Fichas::texto, QStringLiteral("tituloVacio"), vacio));
        auto* nota = new QLabel(
            tr("Cada medición se guarda al terminar, con nombre o sin él. Nada se pierde al cerrar la app."), vacio);
        nota->setObjectName(QStringLiteral("notaVacia"));
        nota->setWordWrap(true);
        nota->setFont(Fichas::Tipo::texto(11.5));
        QPalette paleta = nota->palette();
        paleta.setColor(QPalette::WindowText, Fichas::texto2.en(this));
        nota->setPalette(paleta);
        textos->addWidget(nota);
        caja->addWidget(vacio);
    } else {
        auto* lista = new QWidget(listaDelRiel_);
        auto* filasCaja = new QVBoxLayout(lista);
        filasCaja->setContentsMargins(0, 0, 0, 0);
        filasCaja->setSpacing(0);
        for (std::size_t i = 0; i < filas.size(); ++i) {
            // The hairline goes between rows and not above the first: three rows get two.
            if (i > 0) filasCaja->addWidget(new EqFilete(lista));
            filasCaja->addWidget(filaDeMedicion(filas[i], lista));
        }
        caja->addWidget(lista);
    }
    if (Sonda::rastreando()) {
        std::string nombres;
        for (const auto& f : filas) nombres += (nombres.empty() ? "" : ", ") + f.nombre.toStdString();
        Sonda::rastrear("autoajuste: mediciones · " + nombres);
    }
    // A hovered row that is gone shows nothing.
    if (filaEncima_ && std::none_of(filas.begin(), filas.end(), [&](const auto& f) { return f.id == *filaEncima_; }))
        filaEncima_.reset();
    // Moved last, since the trace and the hover check still read filas. The next call compares
    // against this.
    filasMostradas_ = std::move(filas);
}

// Builds one row with its figures and its actions side by side in the layout; fijarPartes then
// leaves one of them visible. The texts have stretch 1, so they take the width that the visible
// part leaves over.
QWidget* SeccionAutoajuste::filaDeMedicion(const FilaDeMedicion& fila, QWidget* padre) {
    // The list is inset 4 and the row's content 8 more, so the hover background reaches 8 beyond
    // the content on both sides.
    auto* vista = new VistaDeFilaDeMedicion(
        fila.id, [this](const std::optional<QString>& id) { fijarFilaEncima(id); },
        [this]() -> const std::optional<QString>& { return filaEncima_; }, padre);
    vista->setAccessibleName(fila.nombre);
    auto* caja = new QHBoxLayout(vista);
    caja->setContentsMargins(8, 0, 8, 0);
    caja->setSpacing(10);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(lineaDelRiel(fila.nombre, Fichas::Tipo::texto(12.5, PesoDelRiel::semi),
                                   fila.puesta ? Fichas::texto : Fichas::texto2, QStringLiteral("nombre"), vista));
    textos->addWidget(lineaDelRiel(fila.detalle, Fichas::Tipo::texto(11), Fichas::texto2, QStringLiteral("detalle"), vista));
    caja->addLayout(textos, 1);

    auto* cifras = new QWidget(vista);
    cifras->setObjectName(QStringLiteral("cifras"));
    cifras->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* columna = new QVBoxLayout(cifras);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(1);
    auto* cifra = lineaDelRiel(fila.cifra, Fichas::Tipo::cifras(13, PesoDelRiel::medio),
                               fila.puesta ? Fichas::acento() : Fichas::texto2, QStringLiteral("cifra"), cifras);
    // Keeps the layout from squeezing the figure below its full width, so in a tight row it is the
    // name that gives way. The line for the earlier figure does the same.
    cifra->setMinimumWidth(cifra->sizeHint().width());
    columna->addWidget(cifra, 0, Qt::AlignRight);
    QFont pequena = Fichas::Tipo::cifras(10);
    pequena.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    auto* antes = lineaDelRiel(fila.antes, pequena, Fichas::texto3, QStringLiteral("antes"), cifras);
    antes->setMinimumWidth(antes->sizeHint().width());
    columna->addWidget(antes, 0, Qt::AlignRight);
    caja->addWidget(cifras, 0, Qt::AlignVCenter);

    auto* acciones = new QWidget(vista);
    acciones->setObjectName(QStringLiteral("acciones"));
    auto* filaDeAcciones = new QHBoxLayout(acciones);
    filaDeAcciones->setContentsMargins(0, 0, 0, 0);
    filaDeAcciones->setSpacing(2);
    // Each action is moved into its button, which is its only owner from then on.
    for (auto& a : accionesDe(fila)) filaDeAcciones->addWidget(new BotonDeAccionDeFila(std::move(a), acciones));
    caja->addWidget(acciones, 0, Qt::AlignVCenter);
    // Comes last because it shows one part and hides the other, and so needs both to exist.
    vista->fijarPartes(cifras, acciones);
    return vista;
}

}  // namespace zunar
