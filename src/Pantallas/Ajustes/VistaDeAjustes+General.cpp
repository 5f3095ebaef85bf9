// The General page (permissions, login, crossfade, language, the two consents) and the card that
// previews what the consents would send.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ArranqueAlIniciar.h"
#include "Negocio/Presencia.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqDesplegable.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace zunar {

namespace {

// The preview's text box: mono, unwrapped, read-only, on the sunken fill with a hairline border.
class TextoDeLaHoja : public QPlainTextEdit {
public:
    // setReadOnly replaces the interaction flags with its own set, so the mouse and keyboard
    // selection flags have to be given after it. The text stays selectable from the keyboard
    // although it cannot be edited.
    explicit TextoDeLaHoja(const QString& texto, QWidget* padre = nullptr) : QPlainTextEdit(padre) {
        setObjectName(QStringLiteral("textoDeLaHoja"));
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setFrameShape(QFrame::NoFrame);
        setFont(Fichas::Tipo::cifras(11.5));
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        document()->setDocumentMargin(14);
        setPlainText(texto);
        // The viewport and the style sheet both leave the background unpainted. An opaque fill
        // here would cover the rounded box that paintEvent draws before the text.
        viewport()->setAutoFillBackground(false);
        setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    }

protected:
    // Draws the box first, then lets the base class draw the text over it. The colours are looked
    // up through this widget at each paint, so a theme change shows at the next repaint.
    void paintEvent(QPaintEvent* evento) override {
        {
            // The inner block ends this painter before the base class opens its own on the same
            // viewport. Qt allows one active painter per device, so without the block the text
            // would fail to draw.
            QPainter p(viewport());
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Fichas::filete2.en(this), 1));
            p.setBrush(Fichas::inset.en(this));
            // A 1 px pen is centred on its path, so the rectangle is pulled in by half a pixel on
            // each side. The whole stroke then falls inside the viewport and is not cut at the
            // edges.
            p.drawRoundedRect(QRectF(viewport()->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        }
        QPalette paleta = palette();
        // setPalette asks for another repaint, so it is called just when the colour differs.
        // Without the test, each paint would schedule the next one and the box would repaint
        // without end.
        if (paleta.color(QPalette::Text) != Fichas::texto2.en(this)) {
            paleta.setColor(QPalette::Text, Fichas::texto2.en(this));
            setPalette(paleta);
        }
        QPlainTextEdit::paintEvent(evento);
    }
};

// The shield in the accent colour.
class EscudoDeLaHoja : public QWidget {
public:
    explicit EscudoDeLaHoja(QWidget* padre) : QWidget(padre) { setFixedSize(18, 18); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        EqIcono::pintar(p, Icono::shield, QRectF(rect()), 18, Fichas::acento().en(this));
    }
};

// A preference that was never written reads as false, so a consent counts as off until it has been
// given. This reads the stored value and not the copy in estado_.
bool consentimientoDeLaHoja(bool presencia) {
    return Preferencias::estandar()
        .booleano(presencia ? Presencia::claveActivo : Informes::claveActivo)
        .value_or(false);
}

}  // namespace

// The list is built once, at the first call, so tr("Sistema") keeps the translation that was
// loaded then. The entry without a code stands for the system language and must stay first,
// because etiquetaDeIdioma falls back to front().
const std::vector<VistaDeAjustes::Idioma>& VistaDeAjustes::idiomas() {
    static const std::vector<Idioma> lista{
        {std::nullopt, tr("Sistema")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("pt-BR"), QStringLiteral("Português")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("ja"), QStringLiteral("日本語")},
        {QStringLiteral("ko"), QStringLiteral("한국어")},
    };
    return lista;
}

// Gives a language its own name, or a Latin spelling when no installed font can draw it: "ja"
// without a Japanese font shows as "Nihongo". Codes outside the small table are returned as they
// are and cost no font lookup.
QString VistaDeAjustes::nombreVisible(const Idioma& idioma) {
    // Only the CJK names can go missing: every font the program runs with draws the Latin ones.
    static const std::pair<const char*, const char*> latinos[] = {{"ja", "Nihongo"}, {"ko", "Hangugeo"}};
    for (const auto& [codigo, latino] : latinos)
        if (idioma.codigo && *idioma.codigo == QLatin1String(codigo) &&
            !sePuedeDibujar()(idioma.nombre)) return QString::fromUtf8(latino);
    return idioma.nombre;
}

// Returns the test by reference, so assigning to the result replaces it for later calls to
// nombreVisible. The cache lives inside the default function and has no lock, so calls must stay
// on one thread.
std::function<bool(const QString&)>& VistaDeAjustes::sePuedeDibujar() {
    static std::function<bool(const QString&)> dibujable = [](const QString& texto) {
        // Asked once per name and run: only the families that claim a CJK script are opened.
        static std::map<QString, bool> sabidos;
        // Negative answers are kept too. A font installed while the program runs is not noticed
        // until the next start.
        if (const auto it = sabidos.find(texto); it != sabidos.end()) return it->second;
        QStringList familias;
        for (auto sistema : {QFontDatabase::Japanese, QFontDatabase::Korean, QFontDatabase::SimplifiedChinese,
                             QFontDatabase::TraditionalChinese})
            familias << QFontDatabase::families(sistema);
        familias.removeDuplicates();
        // Code points are compared instead of QChar units, so a character stored as a surrogate
        // pair is asked about once, as a whole.
        const auto letras = texto.toUcs4();
        bool hay = false;
        for (const QString& familia : familias) {
            const QFontMetrics m{QFont(familia)};
            // One family must hold all the letters; two families that cover half each do not
            // count. If no family claims these scripts, the loop never runs and the answer stays
            // false.
            hay = std::all_of(letras.begin(), letras.end(), [&](auto c) { return m.inFontUcs4(c); });
            if (hay) break;
        }
        sabidos[texto] = hay;
        return hay;
    };
    return dibujable;
}

// Turns a stored duration into a segment index. A value that is not in kCruces gives 1, the middle
// one of the three segments, so the control always has a selection. The stored value itself is
// left alone.
int VistaDeAjustes::indiceDeCruce(std::int64_t ms) {
    for (std::size_t i = 0; i < kCruces.size(); ++i)
        if (kCruces[i] == ms) return static_cast<int>(i);
    return 1;
}

void VistaDeAjustes::elegirCruce(int indice) {
    // The range is checked while the index is still signed. A -1 cast to size_t first would become
    // a huge index into kCruces.
    if (indice < 0 || indice >= static_cast<int>(kCruces.size())) return;
    facade_.almacen().fijarCruceMs(kCruces[static_cast<std::size_t>(indice)]);  // an equal value saves again
    empujarSiHaySistema();
}

// Maps the stored language to a drop-down id. Unset and empty both give "sistema", and a listed
// code gives itself. The match is exact, so "pt" does not find "pt-BR" and returns nullopt, which
// stands for no known choice.
std::optional<QString> VistaDeAjustes::idDeIdioma(const std::optional<std::string>& idioma) {
    if (!idioma || idioma->empty()) return QStringLiteral("sistema");
    for (const Idioma& i : idiomas())
        if (i.codigo && i.codigo->toStdString() == *idioma) return i.codigo;
    return std::nullopt;
}

// The text on the closed drop-down. The entry without a code is compared as "sistema", the same id
// idDeIdioma returns for it. For a stored code outside the list, such as "fr", id is empty and the
// label falls back to the system entry.
QString VistaDeAjustes::etiquetaDeIdioma(const std::optional<std::string>& idioma) {
    const auto id = idDeIdioma(idioma);
    for (const Idioma& i : idiomas())
        if (id && i.codigo.value_or(QStringLiteral("sistema")) == *id) return nombreVisible(i);
    return idiomas().front().nombre;
}

// The reverse of idDeIdioma: "sistema" is an id for the drop-down alone and is stored as no
// language at all. The changed flag is set even when the same language is picked again, and
// general() uses it to offer the restart.
void VistaDeAjustes::elegirIdioma(const QString& id) {
    Almacen& almacen = facade_.almacen();
    if (id == QStringLiteral("sistema"))
        almacen.fijarIdioma(std::nullopt);
    else
        almacen.fijarIdioma(id.toStdString());
    estado_.idiomaCambiado = true;
}

void VistaDeAjustes::fijarArranqueAlIniciar(bool activo) {
    // The state takes what poner returns and not the value asked for, so the switch reads back the
    // outcome of the change.
    estado_.arranqueAlIniciar = ArranqueAlIniciar::poner(activo);
}

// Both answers, yes and no, also mark the question as asked. The consent is stored before the
// pending reports are sent, so code that reads the preference during the send already finds it on.
void VistaDeAjustes::fijarInformesActivos(bool activo) {
    Preferencias& p = Preferencias::estandar();
    p.fijarBooleano(Informes::claveActivo, activo);
    p.fijarBooleano(Informes::clavePreguntado, true);
    estado_.informesActivos = activo;
    if (activo) Informes::enviarPendientes();
}

// Follows the same order as fijarInformesActivos: store the answer, mark it as asked, update the
// copy the switch reads, and act last and just when it was turned on.
void VistaDeAjustes::fijarPresenciaActiva(bool activa) {
    Preferencias& p = Preferencias::estandar();
    p.fijarBooleano(Presencia::claveActivo, activa);
    p.fijarBooleano(Presencia::clavePreguntado, true);
    estado_.presenciaActiva = activa;
    if (activa) Presencia::avisarSiToca();
}

QString VistaDeAjustes::detalleDeInformes(bool activos) {
    return activos ? tr("Versión, señal y función. Nada de audio, ni tus apps, ni tu equipo.")
                   : tr("Apagado. Las notas se quedan en tu equipo y no salen.");
}

QString VistaDeAjustes::detalleDePresencia(bool activa) {
    return activa ? tr("Una vez al día: el número al azar de esta instalación, la versión y el día. Nada más.")
                  : tr("Apagado. No sale nada.");
}

// The steps are filled by position, and reabrir() runs them. Two of them do nothing until they are
// replaced through the returned reference, which has to happen before reabrir() is called.
VistaDeAjustes::Relanzamiento& VistaDeAjustes::relanzamiento() {
    static Relanzamiento r{
        [] {},
        // The new copy opens where the language was picked: the settings window, on this page.
        [] { return QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("--ajustes")}); },
        [] {},
        [] { QCoreApplication::quit(); },
    };
    return r;
}

// Releases, launches, and then either quits or takes back what was released. The order matters:
// quitting comes last, so a failed launch leaves this copy running and returns false.
bool VistaDeAjustes::reabrir() {
    Relanzamiento& r = relanzamiento();
    // The new copy must find no running one, or it would only ask this one to reopen and end.
    r.soltar();
    if (!r.lanzar()) {
        Sonda::rastrear("ajustes: no se pudo reabrir");
        r.retomar();
        return false;
    }
    Sonda::rastrear("ajustes: reabriendo");
    r.salir();
    return true;
}

// The text is asked for again at each call and is not cached, so the box and a later copy can each
// show the state of their own moment.
QString VistaDeAjustes::textoDeLaHoja(bool presencia) {
    return QString::fromStdString(presencia ? Presencia::loQueSeEnviaria() : Informes::loQueSeEnviaria());
}

QString VistaDeAjustes::subtituloDeLaHoja(bool presencia) {
    return consentimientoDeLaHoja(presencia) ? tr("Esto es todo, tal cual sale de tu equipo")
                                             : tr("Está apagado: nada de esto sale de tu equipo");
}

// Builds the sheet for the consent named by estado_.hojaDePresencia, which the "Ver" button sets
// before it opens the sheet. The widget is made without a parent, so the caller has to take
// ownership of it.
QWidget* VistaDeAjustes::hojaDeLosInformes() {
    // Read once into a local, so the title line, the text and the copy button all speak of the
    // same consent even if the state changes while the sheet is open.
    const bool presencia = estado_.hojaDePresencia;
    auto* hoja = new QWidget;
    hoja->setObjectName(QStringLiteral("hojaDeLosInformes"));
    auto* columna = new QVBoxLayout(hoja);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);

    auto* cabeza = new QHBoxLayout;
    cabeza->setContentsMargins(0, 0, 0, 14);
    cabeza->setSpacing(12);
    cabeza->addWidget(new EscudoDeLaHoja(hoja), 0, Qt::AlignVCenter);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    titulos->addWidget(
        linea(tr("Lo que se mandaría"), Fichas::Tipo::texto(15, Fichas::Tipo::Peso::semi), Fichas::texto));
    QWidget* subtitulo = linea(subtituloDeLaHoja(presencia), Fichas::Tipo::texto(12), Fichas::texto2);
    subtitulo->setObjectName(QStringLiteral("subtituloDeLaHoja"));
    titulos->addWidget(subtitulo);
    cabeza->addLayout(titulos, 1);
    columna->addLayout(cabeza);

    // The stretch of 1 gives the text box all the spare height, while the header and the footer
    // keep their own.
    columna->addWidget(new TextoDeLaHoja(textoDeLaHoja(presencia), hoja), 1);

    auto* pie = new QHBoxLayout;
    pie->setContentsMargins(0, 16, 0, 0);
    pie->setSpacing(8);
    // The flag is captured by value and the text is built at the click. The button therefore needs
    // neither the text box nor the view to still hold what was shown.
    auto* copiar = new EqEnlace({tr("Copiar"), Fichas::acento(), Fichas::texto, 12}, [presencia] {
        QClipboard* portapapeles = QGuiApplication::clipboard();
        portapapeles->clear();
        portapapeles->setText(textoDeLaHoja(presencia));
    });
    copiar->setObjectName(QStringLiteral("copiarLaHoja"));
    copiar->setAccessibleName(tr("Copiar"));
    pie->addWidget(copiar, 0, Qt::AlignVCenter);
    pie->addStretch(1);
    auto* cerrar = new EqBoton({tr("Cerrar"), std::nullopt, EqBoton::Talla::m, EqBoton::Estilo::acento}, [this] {
        // The call is queued, so the click handler of the button has returned before
        // fijarVerInformes(false) touches the sheet the button lives in. With this view as
        // context, the call is dropped if the view goes first.
        QMetaObject::invokeMethod(
            this, [this] { fijarVerInformes(false); }, Qt::QueuedConnection);
    });
    cerrar->setObjectName(QStringLiteral("cerrarLaHoja"));
    cerrar->setAccessibleName(tr("Cerrar"));
    pie->addWidget(cerrar);
    columna->addLayout(pie);
    return hoja;
}

// Builds the whole page from the store, the preferences and estado_. The controls write back
// through the setters above, and small updates such as a changed detail line are made in place,
// without building the page again.
QWidget* VistaDeAjustes::general() {
    Almacen& almacen = facade_.almacen();
    // permisosVivos must be set before this page is built, since it is dereferenced without a
    // test. The permission rows keep the reference, so the object also has to outlive the page.
    Permisos& permisos = *estado_.permisosVivos;
    // The consents may have been answered elsewhere (the consent dialog) since the view was made.
    estado_.informesActivos = Preferencias::estandar().booleano(Informes::claveActivo).value_or(false);
    estado_.presenciaActiva = Preferencias::estandar().booleano(Presencia::claveActivo).value_or(false);

    auto* pagina = new QWidget;
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(14);
    columna->addWidget(encabezado(tr("General"), tr("Permisos y arranque. Lo que se ve, en Apariencia.")));

    // The answer to the audio probe may come after the facade is gone. The QPointer turns null in
    // that case, and the callback then does nothing. The equalizer is switched on just for a
    // granted permission and when a system object exists.
    QPointer<ZunarFacade> facade(&facade_);
    columna->addWidget(grupo(
        tr("Permisos"),
        {permisoVivo(tr("Oír el audio del sistema"),
                     tr("Sin esto el ecualizador no toca nada. En Linux lo da el servidor de audio."), permisos,
                     Permisos::Panel::audio, true,
                     [&permisos, facade] {
                         permisos.probarAudioDelSistema([facade](Permisos::Estado e) {
                             if (e == Permisos::Estado::concedido && facade && facade->sistema() != nullptr)
                                 facade->sistema()->encender();
                         });
                     }),
         permisoVivo(tr("Micrófono"),
                     tr("Solo para medir tu cuarto, 24 segundos. Sin él, el ecualizador funciona completo."), permisos,
                     Permisos::Panel::microfono, false, [&permisos] { permisos.pedirMicrofono([](bool) {}); }),
         permisoVivo(tr("Accesibilidad"), tr("Solo para los atajos globales y las teclas de volumen."),
                     permisos, Permisos::Panel::accesibilidad, false, [&permisos] { permisos.revisar(); })}));

    auto* arranque = new EqToggle(
        Atadura<bool>{[this] { return estado_.arranqueAlIniciar; }, [this](bool v) { fijarArranqueAlIniciar(v); }},
        tr("Abrir al iniciar sesión"), true);
    arranque->setObjectName(QStringLiteral("interruptorDeArranque"));
    // The labels and kCruces are tied together by position alone. A duration added, removed or
    // moved in one has to be changed in the other as well, or a segment would store a time it does
    // not show.
    auto* cruce = new EqSegmento(
        {tr("100 ms"), tr("200 ms"), tr("400 ms")},
        Atadura<int>{[&almacen] { return indiceDeCruce(almacen.cruceMs()); }, [this](int i) { elegirCruce(i); }}, false,
        true);
    cruce->setObjectName(QStringLiteral("segmentoDeCruce"));

    // The language: "Reabrir" joins the drop-down once a language was picked.
    auto* idioma = new QWidget;
    idioma->setObjectName(QStringLiteral("controlDeIdioma"));
    auto* filaDeIdioma = new QHBoxLayout(idioma);
    filaDeIdioma->setContentsMargins(0, 0, 0, 0);
    filaDeIdioma->setSpacing(10);
    // The result of reabrir() is not used here. After a failed launch the page simply stays as it
    // was, and the button can be pressed again.
    auto* reabrirAhora =
        new EqBoton({tr("Reabrir"), std::nullopt, EqBoton::Talla::s, EqBoton::Estilo::acento}, [] { reabrir(); });
    reabrirAhora->setObjectName(QStringLiteral("reabrir"));
    reabrirAhora->setAccessibleName(tr("Reabrir"));
    reabrirAhora->setVisible(estado_.idiomaCambiado);
    filaDeIdioma->addWidget(reabrirAhora, 0, Qt::AlignVCenter);
    std::vector<EqDesplegable::Opcion> opciones;
    // The id of the system entry has to be the same "sistema" that idDeIdioma returns and
    // elegirIdioma tests for. Another spelling would be stored as if it were a language code.
    for (const Idioma& i : idiomas()) opciones.push_back({i.codigo.value_or(QStringLiteral("sistema")), nombreVisible(i)});
    QWidget* etiqueta = combo(etiquetaDeIdioma(almacen.idioma()));
    // The row and the drop-down are made after the action that updates them.
    auto partes = std::make_shared<std::pair<QWidget*, EqDesplegable*>>();
    auto elegir = [this, &almacen, etiqueta, reabrirAhora, partes](const QString& id) {
        elegirIdioma(id);
        // The label is taken from the store after the pick and not from the id that was clicked,
        // so it shows what was really saved.
        for (QWidget* w : etiqueta->findChildren<QWidget*>()) fijarTexto(w, etiquetaDeIdioma(almacen.idioma()));
        // The new name may be wider or narrower than the old one, so the layout has to ask for the
        // size again.
        etiqueta->updateGeometry();
        reabrirAhora->setVisible(true);
        if (partes->first) fijarDetalle(partes->first, tr("Se aplica al volver a abrir Zunar"));
        if (partes->second) partes->second->fijarElegido(idDeIdioma(almacen.idioma()));
    };
    auto* desplegable =
        new EqDesplegable(std::move(opciones), idDeIdioma(almacen.idioma()), elegir, 7, true, true, etiqueta);
    desplegable->setObjectName(QStringLiteral("desplegableDeIdioma"));
    filaDeIdioma->addWidget(desplegable, 0, Qt::AlignVCenter);
    // The detail depends on the same flag that elegir sets, so a page built again after a pick
    // says the same as the one that was updated in place.
    QWidget* filaIdioma = fila(tr("Idioma"),
                               estado_.idiomaCambiado ? tr("Se aplica al volver a abrir Zunar")
                                                      : tr("El del sistema si está entre estos; si no, inglés"),
                               false, idioma);
    *partes = {filaIdioma, desplegable};

    columna->addWidget(
        grupo(tr("Comportamiento"),
              {fila(tr("Abrir al iniciar sesión"), tr("Zunar arranca callado en el panel"), true, arranque),
               fila(tr("Cruce entre curvas"), tr("El cambio de perfil nunca se oye"), false, cruce), filaIdioma}));

    // The forget-and-view pair of one consent.
    auto par = [this](std::function<void()> olvidar, bool presencia, const char* nombre) {
        auto* control = new QWidget;
        auto* filaDelPar = new QHBoxLayout(control);
        filaDelPar->setContentsMargins(0, 0, 0, 0);
        filaDelPar->setSpacing(8);
        auto* o = new EqBoton({tr("Olvidar"), std::nullopt, EqBoton::Talla::s, EqBoton::Estilo::fantasma},
                              std::move(olvidar));
        o->setObjectName(QStringLiteral("olvidar-") + QString::fromLatin1(nombre));
        o->setAccessibleName(tr("Olvidar"));
        auto* v = new EqBoton({tr("Ver"), std::nullopt, EqBoton::Talla::s, EqBoton::Estilo::normal}, [this, presencia] {
            // The choice has to be made before the sheet is opened, because hojaDeLosInformes
            // reads it when it builds its content.
            estado_.hojaDePresencia = presencia;
            fijarVerInformes(true);
        });
        v->setObjectName(QStringLiteral("ver-") + QString::fromLatin1(nombre));
        v->setAccessibleName(tr("Ver"));
        filaDelPar->addWidget(o);
        filaDelPar->addWidget(v);
        return control;
    };

    // A consent's switch row: the detail follows the switch.
    auto consentimiento = [this](bool Estado::*activo, void (VistaDeAjustes::*fijar)(bool), QString (*detalle)(bool),
                                 const QString& titulo, const QString& etiqueta, const char* nombre) {
        // The switch needs the row to update its detail, and the row needs the switch to be built.
        // The shared holder breaks that circle: it is null when the switch is made and filled
        // before this lambda returns, so a click finds the row.
        auto filaDelConsentimiento = std::make_shared<QWidget*>(nullptr);
        auto* interruptor = new EqToggle(Atadura<bool>{[this, activo] { return estado_.*activo; },
                                                       [this, fijar, detalle, filaDelConsentimiento](bool v) {
                                                           (this->*fijar)(v);
                                                           // The setter runs first, and then the detail is
                                                           // chosen from the new value v, so text and switch
                                                           // change together.
                                                           fijarDetalle(*filaDelConsentimiento, detalle(v));
                                                       }},
                                         etiqueta, true);
        interruptor->setObjectName(QString::fromLatin1(nombre));
        *filaDelConsentimiento = fila(titulo, detalle(estado_.*activo), true, interruptor);
        return *filaDelConsentimiento;
    };
    columna->addWidget(
        grupo(tr("Informes de fallo"),
              {consentimiento(&Estado::informesActivos, &VistaDeAjustes::fijarInformesActivos, &detalleDeInformes,
                              tr("Mandar lo que se rompe"), tr("Mandar informes de fallo"), "interruptorDeInformes"),
               fila(tr("Lo que se mandaría"),
                    tr("El texto exacto antes de que salga · «Olvidar» tira el número al azar de esta instalación"),
                    false, par([] { Informes::olvidarTodo(); }, false, "informes"))}));
    columna->addWidget(
        grupo(tr("Conteo de uso"),
              {consentimiento(&Estado::presenciaActiva, &VistaDeAjustes::fijarPresenciaActiva, &detalleDePresencia,
                              tr("Contar este equipo"), tr("Contar este equipo"), "interruptorDePresencia"),
               fila(tr("Lo que se mandaría"),
                    tr("El texto exacto antes de que salga · «Olvidar» borra lo que ya llegó y tira el número al azar"),
                    false, par([] { Presencia::olvidarTodo(); }, true, "presencia"))}));
    // The stretch takes the height left over and keeps the groups together at the top.
    columna->addStretch(1);
    return pagina;
}

}  // namespace zunar
