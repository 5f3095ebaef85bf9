/*
 * Builds the content of a modal sheet and rebuilds it whenever something it displays changes. The
 * constructor seeds the view state for the requested kind, subscribes to the controller, store and
 * process signals that kind depends on, and then calls construir. Later changes go through
 * rehacer, which queues a single construir for the next pass of the event loop. Each construir
 * replaces the content widget, fills it through the builder for the kind, fixes the card's size
 * and then settles the keyboard focus. Text and choices therefore have to live in members of the
 * sheet, because the controls themselves do not survive a rebuild.
 */
#include "Pantallas/Hojas/VistaDeHoja.h"

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zunar {

using Fichas::Tipo::Peso;

namespace {

// The name itself while no preset has it, else the first of "name 2", "name 3" … still free: a
// suggested name never makes two presets of the same name.
QString nombreLibre(const QString& nombre, const ZunarFacade* facade) {
    // Without a controller there are no presets to collide with, so the name is returned as it is.
    if (facade == nullptr) return nombre;
    const auto presets = facade->almacen().presets();
    const auto tomado = [&](const QString& n) {
        const std::string buscado = n.toStdString();
        return std::any_of(presets.begin(), presets.end(), [&](const auto& p) { return p.nombre == buscado; });
    };
    QString libre = nombre;
    // With "Mi cuarto" and "Mi cuarto 2" both taken, the first pass tries "Mi cuarto 2", the
    // second "Mi cuarto 3", which is returned. The comparison is exact, so a name differing only
    // in case counts as free. The loop ends because the list of presets is finite.
    for (int vez = 2; tomado(libre); ++vez) libre = nombre + QStringLiteral(" ") + QString::number(vez);
    return libre;
}

}  // namespace

QString VistaDeHoja::nombre(const Hoja::Cual& cual) {
    using T = Hoja::Cual::Tipo;
    // There is no default, so a compiler that checks enum switches can point out a kind added
    // without a heading. Such a kind would reach the empty string below, and it needs its own case
    // in construir too.
    switch (cual.tipo) {
        case T::borrarPreset: return tr("Borrar preset");
        case T::editarFiltro: return tr("Editar filtro");
        case T::renombrarPreset: return tr("Renombrar preset");
        case T::curvaDeAudifono: return tr("Curva de audífono");
        case T::guardarPreset: return tr("Guardar como preset");
        case T::nuevaRegla: return tr("Nueva regla");
        case T::buscarAudifonos: return tr("Buscar audífonos");
        case T::olvidarSalida: return tr("Olvidar salida");
        case T::nuevoFiltro: return tr("Nuevo filtro");
        case T::nombrarMedicion: return tr("Guardar la medición");
    }
    return {};
}

int VistaDeHoja::anchoDeTarjeta(Hoja::Cual::Tipo tipo) {
    using T = Hoja::Cual::Tipo;
    // The width is fixed per kind and ajustarAlto derives the height from it, so changing one here
    // also changes how text wraps and how tall the card becomes.
    if (tipo == T::borrarPreset || tipo == T::olvidarSalida) return 440;
    if (tipo == T::buscarAudifonos) return 600;
    return 520;
}

// The browser lays out its own margins.
QMargins VistaDeHoja::margenes(Hoja::Cual::Tipo tipo) {
    if (tipo == Hoja::Cual::Tipo::buscarAudifonos) return {};
    return {24, 22, 24, 22};
}

VistaDeHoja::VistaDeHoja(Hoja::Cual cual, ZunarFacade* facade, std::function<void()> cerrar,
                         std::function<void()> confirmar, QWidget* padre)
    : TarjetaSobreCapa(padre),
      cual_(cual),
      facade_(facade),
      cerrar_(std::move(cerrar)),
      confirmar_(std::move(confirmar)) {
    setObjectName(QStringLiteral("hoja"));
    // A new filter needs an identity and a usable Q before anything is typed. This must come
    // before cargarElFiltro below, which prepares the state for both filter kinds.
    filtroEnEdicion_.id = Uuid::aleatorio();
    filtroEnEdicion_.q = 1.0;
    auto* marco = new QVBoxLayout(this);
    marco->setContentsMargins(margenes(cual.tipo));
    marco->setSpacing(0);

    // The start steps: each fills only a state still empty.
    using T = Hoja::Cual::Tipo;
    // The suggestion is made once, here, and not in construir: a later change of profile or output
    // redraws the sheet but leaves the name, typed or suggested, alone.
    if (cual.tipo == T::guardarPreset && facade_ && nombreDelPreset_.isEmpty())
        nombreDelPreset_ = QString::fromStdString(facade_->perfil().nombre() + " · " + facade_->salida());
    if (cual.tipo == T::renombrarPreset && facade_ && nombreDelPreset_.isEmpty() && cual.id)
        if (const auto p = facade_->preset(*cual.id)) nombreDelPreset_ = QString::fromStdString(p->nombre);
    if (cual.tipo == T::nombrarMedicion && nombreDeMedicion_.isEmpty()) nombreDeMedicion_ = nombreLibre(tr("Mi cuarto"), facade_);
    if (cual.tipo == T::nuevoFiltro || cual.tipo == T::editarFiltro) cargarElFiltro();
    if (cual.tipo == T::buscarAudifonos) usarBaseDeAudifonos(BaseDeAudifonos::compartida());

    // What the content reads, observed while the sheet is open.
    if (facade_) {
        // The connections use this as their context, so they end with the sheet. Each handler
        // filters by kind and by changed field, so that unrelated changes do not cause a rebuild.
        connect(facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) {
            using C = ZunarFacade::Campo;
            if (cual_.tipo == T::guardarPreset &&
                (c == C::ganancias || c == C::fuenteDeGrupo || c == C::perfil || c == C::salida || c == C::appSonando))
                rehacer();
            if (cual_.tipo == T::nombrarMedicion && c == C::salida) rehacer();
        });
        connect(&facade_->almacen(), &Almacen::cambio, this, [this](Almacen::Propiedad p) {
            if (cual_.tipo == T::nuevaRegla && (p == Almacen::Propiedad::reglas || p == Almacen::Propiedad::presets))
                rehacer();
        });
        // The list of processes is only reachable through the system object, which may be null;
        // the sheet then simply does not follow applications starting or stopping.
        if (cual.tipo == T::nuevaRegla && facade_->sistema() != nullptr)
            connect(&facade_->sistema()->procesos(), &ProcesosDeAudio::procesosCambiados, this, [this] { rehacer(); });
    }
    // Comes last because the builders read the state and the catalogue set up above.
    construir();
}

void VistaDeHoja::rehacer() {
    // Several signals arriving in one pass of the event loop collapse into one rebuild. The flag
    // is cleared before construir runs, so a request made during the rebuild queues another one
    // and is not lost.
    if (rehaciendo_) return;
    rehaciendo_ = true;
    QTimer::singleShot(0, this, [this] {
        rehaciendo_ = false;
        construir();
    });
}

void VistaDeHoja::construir() {
    // The focus is recorded before the old content is hidden, since hiding a focused widget makes
    // Qt move the focus elsewhere. The walk goes up from the focused widget to the nearest one
    // with an object name, so an unnamed inner editor is remembered by its named field. Controls
    // must keep the same name from one build to the next to be found again.
    focoAntes_.clear();
    if (contenido_ != nullptr && contenido_->isAncestorOf(focusWidget()))
        for (QWidget* w = focusWidget(); w != nullptr && w != contenido_; w = w->parentWidget())
            if (!w->objectName().isEmpty()) {
                focoAntes_ = w->objectName();
                break;
            }
    if (contenido_ != nullptr) {
        layout()->removeWidget(contenido_);
        contenido_->hide();
        // Deletion is deferred because events for the old controls may still be in progress. It is
        // out of the layout and hidden by now, so it neither takes up room nor shows beside the
        // new content.
        contenido_->deleteLater();
    }
    contenido_ = new QWidget(this);
    columna_ = new QVBoxLayout(contenido_);
    columna_->setContentsMargins(0, 0, 0, 0);
    columna_->setSpacing(16);
    layout()->addWidget(contenido_);

    using T = Hoja::Cual::Tipo;
    switch (cual_.tipo) {
        case T::guardarPreset: guardarPreset(); break;
        case T::nuevaRegla: nuevaRegla(); break;
        case T::editarFiltro: filtro(false); break;
        case T::nuevoFiltro: filtro(true); break;
        case T::renombrarPreset: renombrarPreset(); break;
        case T::nombrarMedicion: nombrarMedicion(); break;
        case T::borrarPreset: {
            std::optional<Almacen::Preset> preset;
            if (cual_.id && facade_) preset = facade_->preset(*cual_.id);
            const QString nombre = preset ? QString::fromStdString(preset->nombre) : QStringLiteral("Podcast lunes");
            // The action captures copies instead of the sheet, and a guarded pointer to the
            // controller. The deletion runs before the confirm callback; without an id or a live
            // controller nothing is deleted, but the callback still runs.
            QPointer<ZunarFacade> f = facade_;
            const auto id = cual_.id;
            auto confirmar = confirmar_;
            columna_->addWidget(confirmacion(tr("¿Borrar «%1»?").arg(nombre),
                                             tr("Se pierde la curva. Si la quieres conservar, exporta primero."),
                                             tr("Borrar"), [f, id, confirmar] {
                                                 if (id && f) f->borrar(*id);
                                                 if (confirmar) confirmar();
                                             }));
            break;
        }
        case T::olvidarSalida:
            columna_->addWidget(confirmacion(tr("¿Olvidar %1?").arg(pantallaDeMuestra()),
                                             tr("Se borra lo que Zunar guardó para esta salida: su curva y su "
                                                "medición. Si la vuelves a conectar, empieza en Plano."),
                                             tr("Olvidar"), nullptr));
            break;
        case T::curvaDeAudifono: curvaDeAudifono(); break;
        case T::buscarAudifonos:
            // Replaces the spacing of 16 set above: like the empty margins of this kind, it leaves
            // the distances to the browser's own blocks.
            columna_->setSpacing(0);
            buscarAudifonos();
            break;
    }
    contenido_->show();
    ajustarAlto();
    // The keys reach the sheet, never the window behind it: the control that had the focus before
    // a rebuild gets it back, else the first text field takes it (typing goes there at once), else
    // the sheet itself holds it.
    QPointer<VistaDeHoja> yo(this);
    // Deferred so that a sheet built in its constructor can be shown first; one still hidden by
    // then is left alone. Focus already on a control inside the sheet is not taken away.
    QTimer::singleShot(0, this, [yo] {
        if (yo && yo->isVisible() && (yo->focusWidget() == nullptr || !yo->isAncestorOf(yo->focusWidget())))
            yo->enfocar();
    });
}

void VistaDeHoja::enfocar() {
    QWidget* destino = nullptr;
    if (!focoAntes_.isEmpty())
        for (QWidget* w : contenido_->findChildren<QWidget*>(focoAntes_))
            if (w->isVisible()) destino = w;
    if (destino == nullptr)
        for (auto* w : contenido_->findChildren<QWidget*>())
            if (auto* campo = dynamic_cast<EqCampo*>(w);
                campo != nullptr && campo->editor() != nullptr && campo->isVisible() && campo->isEnabled()) {
                destino = campo;
                break;
            }
    // The field is only a frame around its line edit, so the focus has to go to the editor itself.
    if (auto* campo = dynamic_cast<EqCampo*>(destino); campo && campo->editor()) destino = campo->editor();
    if (destino != nullptr && destino->focusPolicy() != Qt::NoFocus) {
        // An empty remembered name means no named control held the focus before this build. After
        // a rebuild in the middle of typing, selecting everything would make the next key wipe the
        // text.
        const bool primeraVez = focoAntes_.isEmpty();
        destino->setFocus(Qt::OtherFocusReason);
        // A name offered is replaced by what is typed, as in any name field; End keeps it.
        if (auto* editor = qobject_cast<QLineEdit*>(destino); editor && primeraVez) editor->selectAll();
        return;
    }
    setFocus(Qt::OtherFocusReason);
}

// The width is the kind's; the height follows the content, and the backdrop keeps the card centred.
void VistaDeHoja::ajustarAlto() {
    const int ancho = anchoDeTarjeta(cual_.tipo);
    // The new content has just been added, so the layout is activated before it is measured.
    // Wrapped labels make the height depend on the width: at 520 wide, margins of 24 on both sides
    // leave 472 for the text.
    layout()->activate();
    const int alto = layout()->hasHeightForWidth() ? layout()->heightForWidth(ancho) : layout()->sizeHint().height();
    setFixedSize(ancho, alto);
}

bool VistaDeHoja::event(QEvent* evento) {
    // Colours are resolved to concrete values while building, so a change of appearance needs a
    // rebuild to reach the labels.
    if (evento->type() == AspectoDeVentana::evento()) rehacer();
    return QWidget::event(evento);
}

// ---- Shared builders ----------------------------------------------------------------------------

QWidget* VistaDeHoja::titulo(const QString& titulo, const QString& mensaje) {
    // Like the other builders here, this returns a widget without a parent; the caller must add it
    // to a layout, which gives it an owner.
    auto* bloque = new QWidget;
    auto* columna = new QVBoxLayout(bloque);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(6);
    const auto linea = [&](const QString& texto, const QFont& fuente, const Color& color, const QString& nombre) {
        auto* l = new QLabel(texto);
        l->setObjectName(nombre);
        l->setWordWrap(true);
        l->setFont(fuente);
        QPalette paleta = l->palette();
        // The token is resolved against the sheet because the block has no parent yet from which
        // to take an appearance.
        paleta.setColor(QPalette::WindowText, color.en(this));
        l->setPalette(paleta);
        columna->addWidget(l);
    };
    linea(titulo, conInterletra(Fichas::Tipo::texto(19, Peso::semi), -0.19), Fichas::texto, QStringLiteral("titulo"));
    if (!mensaje.isEmpty()) linea(mensaje, Fichas::Tipo::texto(12.5), Fichas::texto2, QStringLiteral("mensaje"));
    return bloque;
}

QString VistaDeHoja::textoDeRotulo(const QString& rotulo) {
    const qsizetype abre = rotulo.lastIndexOf(QStringLiteral(" ("));
    // For "Ganancia (dB)" the last " (" is at index 8: the first 8 characters are capitalised and
    // " (dB)" is appended untouched. Without a closing bracket at the very end, the whole text is
    // capitalised.
    if (abre < 0 || !rotulo.endsWith(QLatin1Char(')'))) return rotulo.toUpper();
    return rotulo.left(abre).toUpper() + rotulo.mid(abre);
}

QWidget* VistaDeHoja::rotulo(const QString& texto) {
    auto* c = new QWidget;
    auto* columna = new QVBoxLayout(c);
    columna->setContentsMargins(0, 0, 0, 6);
    columna->setSpacing(0);
    EqCap::Campos campos{textoDeRotulo(texto)};
    // The text already has its final case; capitalising again would turn "dB" into "DB".
    campos.mayusculas = false;
    columna->addWidget(new EqCap(campos));
    return c;
}

QWidget* VistaDeHoja::pie(const QString& confirmar, bool ambar, std::function<void()> hacer, bool activo,
                          const QString& cancelar) {
    auto* c = new QWidget;
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(0, 6, 0, 0);
    fila->setSpacing(8);
    fila->addStretch(1);
    // Cancelling always runs the close callback; only the caption varies, with an empty one
    // falling back to "Cancelar".
    auto* no = new EqBoton({cancelar.isEmpty() ? tr("Cancelar") : cancelar}, cerrar_);
    no->setObjectName(QStringLiteral("cerrar"));
    const auto estilo = ambar ? EqBoton::Estilo::ambar : EqBoton::Estilo::acento;
    auto* si = new EqBoton({confirmar, std::nullopt, EqBoton::Talla::m, estilo}, std::move(hacer));
    si->setObjectName(QStringLiteral("confirmar"));
    si->setEnabled(activo);
    fila->addWidget(no, 0, Qt::AlignVCenter);
    fila->addWidget(si, 0, Qt::AlignVCenter);
    return c;
}

QWidget* VistaDeHoja::confirmacion(const QString& titulo, const QString& mensaje, const QString& boton,
                                   std::function<void()> hacer) {
    auto* c = new QWidget;
    auto* columna = new QVBoxLayout(c);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(16);
    columna->addWidget(this->titulo(titulo, mensaje));
    // Without an action of its own, the button runs the sheet's confirm callback. An action that
    // is given replaces that callback, so it must call it itself, as the preset deletion does.
    columna->addWidget(pie(boton, true, hacer ? std::move(hacer) : confirmar_));
    return c;
}

QWidget* VistaDeHoja::conRotulo(const QString& rotulo, QWidget* campo) {
    auto* c = new QWidget;
    auto* columna = new QVBoxLayout(c);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(this->rotulo(rotulo));
    columna->addWidget(campo);
    return c;
}

QWidget* VistaDeHoja::campoDeTexto(const QString& placeholder, QString* estado, bool atado, const QString& nombre) {
    std::optional<Atadura<QString>> valor;
    // Both closures keep the raw pointer, so the string must outlive the field. Pointing at a
    // member of the sheet meets this and carries the typed text across rebuilds.
    if (atado) valor = Atadura<QString>{[estado] { return *estado; }, [estado](QString t) { *estado = std::move(t); }};
    // Unbound, the text drawn is the placeholder, in the placeholder's colour.
    auto* campo = new EqCampo(placeholder, std::nullopt, false, atado, valor);
    campo->setObjectName(nombre);
    return campo;
}

}  // namespace zunar
