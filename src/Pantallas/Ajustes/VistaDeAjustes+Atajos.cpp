// The Shortcuts page: the five global shortcuts, each with a key cap that records a new
// combination, and the window's own section keys.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Atajos.h"
#include "Nucleo/Permisos.h"
#include "Pantallas/Ajustes/GrabadorDeAtajo.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

namespace zunar {

namespace {

// Builds the shortcuts page and records new key combinations in its rows. A click on a row's cap
// takes the shared recording slot, starts the row's GrabadorDeAtajo and installs a handler in
// Atajos::grabando. Key presses then arrive in alPulsar(), which feeds the recorder and gives up
// the slot once the recorder stops. The slot and the handler are set together and cleared
// together, because the handler holds a plain pointer to the row. refrescar() redraws the cap, the
// warning and the reset link from the current state.
class TeclaEditable;

// The one program-wide recording slot belongs to at most one row.
TeclaEditable*& duenoDelGrabando() {
    // Created empty on the first call and shared by the rows of every page instance. The function
    // returns a reference to the pointer, so callers can replace the owner as well as read it.
    static TeclaEditable* dueno = nullptr;
    return dueno;
}

// The key cap of a recording row: the shortcut in force, or "Pulsa las teclas…" while recording.
class TapaDeTecla : public QAbstractButton {
public:
    explicit TapaDeTecla(QWidget* padre) : QAbstractButton(padre) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    // Text and recording state change together because both decide the font, the colour and the
    // size of the cap.
    void mostrar(const QString& texto, bool grabando) {
        grabando_ = grabando;
        setText(texto);
        setAccessibleName(texto);
        // tamano() measures with the current text and grabando_, so both must be set before this
        // line.
        setFixedSize(tamano());
        update();
    }

protected:
    LineaDeTexto linea() const {
        if (grabando_) return {text(), Fichas::Tipo::texto(11, Fichas::Tipo::Peso::medio), Fichas::acento()};
        return {text(), conInterletra(Fichas::Tipo::cifras(11, Fichas::Tipo::Peso::medio), 0.88), Fichas::texto};
    }
    // Adds 8 on each side and 3 above and below, with a floor of 52 for the width. Text 30 wide
    // would need 46 and gets 52, while text 60 wide gets 76.
    QSize tamano() const {
        const QSize t = linea().tamano() + QSize(16, 6);
        return {std::max(52, t.width()), t.height()};
    }
    void enterEvent(QEnterEvent* evento) override {
        // Kept in a flag because paintEvent() picks the border colour from it, together with the
        // recording state.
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
        p.setPen(QPen((grabando_ || encima_ ? Fichas::acentoLinea() : Fichas::filete2).en(this), 1));
        p.setBrush(Fichas::control.en(this));
        // The half-pixel inset centres the 1-wide border on the outermost pixels, so it is not cut
        // off at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        linea().pintar(p, QRectF(rect()), Qt::AlignCenter, this);
    }

private:
    bool grabando_ = false;
    bool encima_ = false;
};

// One shortcut row's control: the warning or the reset link, then the key cap.
class TeclaEditable : public QWidget {
public:
    // The id names the shortcut in the recorder, and it also ends the object names, as in
    // tapa-comparar.
    TeclaEditable(const std::string& id, QWidget* padre = nullptr) : QWidget(padre), grabador_(id) {
        const QString nombre = QString::fromStdString(id);
        setObjectName(QStringLiteral("teclaEditable-") + nombre);
        auto* fila = new QHBoxLayout(this);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(10);
        aviso_ = VistaDeAjustes::linea(QString(), Fichas::Tipo::texto(11), Fichas::ambar);
        aviso_->setObjectName(QStringLiteral("aviso-") + nombre);
        fila->addWidget(aviso_, 0, Qt::AlignVCenter);
        // The link only asks Atajos for the reset. The row is redrawn when Almacen announces a
        // change of atajos, through the connection below.
        restablecer_ = new EqEnlace({VistaDeAjustes::tr("Restablecer"), Fichas::texto3, Fichas::texto, 11},
                                    [this] { Atajos::restablecer(grabador_.id()); });
        restablecer_->setObjectName(QStringLiteral("restablecer-") + nombre);
        restablecer_->setAccessibleName(VistaDeAjustes::tr("Restablecer"));
        fila->addWidget(restablecer_, 0, Qt::AlignVCenter);
        tapa_ = new TapaDeTecla(this);
        tapa_->setObjectName(QStringLiteral("tapa-") + nombre);
        connect(tapa_, &QAbstractButton::clicked, this, [this] { clic(); });
        fila->addWidget(tapa_, 0, Qt::AlignVCenter);
        // Every row listens, so a shortcut changed from elsewhere also shows up here.
        connect(&Almacen::compartido(), &Almacen::cambio, this, [this](Almacen::Propiedad p) {
            if (p == Almacen::Propiedad::atajos) refrescar();
        });
        // Comes last because refrescar() uses the warning, the link and the cap, and sets which of
        // them are visible.
        refrescar();
    }
    // Without this, a row deleted while recording would leave Atajos::grabando calling into a
    // destroyed object and the slot pointing at it.
    ~TeclaEditable() override { soltarElGrabando(); }

    // Both conditions are needed: another row may have taken the slot, or the recorder may have
    // finished while the slot is still held for a moment.
    bool grabando() const { return duenoDelGrabando() == this && grabador_.grabando(); }

private:
    // The cap works as a switch: a click while recording stops it and leaves the row idle, and any
    // other click starts a recording.
    void clic() {
        if (grabando()) {
            grabador_.parar();
            soltarElGrabando();
        } else {
            empezar();
        }
        refrescar();
    }
    void empezar() {
        // The row that held the slot looks idle at once.
        if (TeclaEditable* antes = std::exchange(duenoDelGrabando(), this); antes != nullptr && antes != this) {
            // The slot already points to the new row here, so the old row's grabando() is false
            // and its refresh puts its shortcut back on the cap.
            antes->grabador_.parar();
            antes->refrescar();
        }
        grabador_.empezar();
        // Replaces whatever handler the previous row had installed. It captures this directly,
        // which is why soltarElGrabando() must run before the row goes away.
        Atajos::grabando = [this](const Pulsacion& p) { return alPulsar(p); };
    }
    // Only the owner may clear the slot. Destroying an idle row therefore does not interrupt a
    // recording in another one.
    void soltarElGrabando() {
        if (duenoDelGrabando() != this) return;
        duenoDelGrabando() = nullptr;
        Atajos::grabando = nullptr;
    }
    bool alPulsar(const Pulsacion& p) {
        // A grabbed key reaches us whichever program has the focus; only keys typed in our own
        // windows record. The others are swallowed all the same: no shortcut fires while recording.
        if (p.repetida || QGuiApplication::focusWindow() == nullptr) return true;
        // The recorder judges the combination. When it answers with a warning, a timer is set so
        // that the warning disappears without further input.
        if (grabador_.tecla(p.codigo, p.modificadores) == GrabadorDeAtajo::Respuesta::avisado) quitarElAvisoASuTiempo();
        refrescar();
        // The recorder decides when it is done. While it is still recording, the row keeps the
        // slot and the next key comes here too.
        if (!grabador_.grabando()) soltarElGrabando();
        return true;
    }
    // Drawn again when the warning's time is up (a newer one keeps its own time); a timer that
    // fires a little early looks again.
    void quitarElAvisoASuTiempo() {
        // Waits for the time left plus 5 ms, so the timer normally fires just after the end. With
        // the end at 3000 ms and the clock at 1000 ms, the wait is 2005 ms.
        const auto espera = grabador_.finDelAviso() - Reloj::actual().monotono() + std::chrono::milliseconds(5);
        Reloj::actual().unaVez(std::chrono::duration_cast<Reloj::Duracion>(espera),
                               [yo = QPointer<TeclaEditable>(this)] {
                                   // The page may have been closed while the timer was pending,
                                   // and the QPointer is null then.
                                   if (!yo) return;
                                   yo->refrescar();
                                   // A warning still present here is either a newer one or one
                                   // whose timer fired early, so the wait is computed again from
                                   // its own end.
                                   if (yo->grabador_.aviso()) yo->quitarElAvisoASuTiempo();
                               });
    }
    // Brings the whole row into line with the recorder, Atajos and Almacen. It changes none of
    // them, so it can be called after any event.
    void refrescar() {
        const bool grabandoAhora = grabando();
        const auto aviso = grabador_.aviso();
        const Atajos::Atajo a = Atajos::actual(grabador_.id());
        tapa_->mostrar(grabandoAhora ? VistaDeAjustes::tr("Pulsa las teclas…")
                                     : QString::fromStdString(Atajos::texto(a.codigo, a.modificadores)),
                       grabandoAhora);
        VistaDeAjustes::fijarTexto(aviso_, aviso.value_or(QString()));
        aviso_->setVisible(aviso.has_value());
        // The reset link appears only when the stored shortcuts hold an entry for this id, and it
        // gives way to a recording or a warning.
        restablecer_->setVisible(!grabandoAhora && !aviso && Almacen::compartido().atajos().contains(grabador_.id()));
        // The trace line is built only while tracing is on.
        if (Sonda::rastreando()) rastrear(aviso.value_or(QString()));
    }
    // What the row shows, traced once per change: the cap, the warning, the reset link.
    void rastrear(const QString& aviso) {
        QString linea = QStringLiteral("atajos: ") + QString::fromStdString(grabador_.id()) + QStringLiteral(" · ") +
                        tapa_->text();
        if (!aviso.isEmpty()) linea += QStringLiteral(" · ") + aviso;
        // isHidden() tells whether the link itself was hidden. isVisible() would also be false
        // while the page is not yet on screen, and the link would be missing from the trace.
        if (!restablecer_->isHidden()) linea += QStringLiteral(" · ") + restablecer_->accessibleName();
        // refrescar() runs for many reasons, so a line equal to the last one is dropped.
        if (linea == rastreado_) return;
        rastreado_ = linea;
        Sonda::rastrear(linea.toStdString());
    }

    GrabadorDeAtajo grabador_;
    QWidget* aviso_;
    EqEnlace* restablecer_;
    TapaDeTecla* tapa_;
    QString rastreado_;
};

}  // namespace

QString VistaDeAjustes::subtituloDeAtajos(bool globales) {
    return globales ? tr("Globales: funcionan con cualquier app al frente.")
                    : tr("Sin poder tomar las teclas solo funcionan con Zunar al frente.");
}

// Builds the page from the permission state at this moment. That one answer chooses both the
// subtitle and whether the notice at the bottom is added.
QWidget* VistaDeAjustes::atajos() {
    // Asked afresh every time the page is drawn; the page does not follow later changes.
    const bool globales = estado_.permisosVivos->accesibilidad() == Permisos::Estado::concedido;
    auto* pagina = new QWidget;
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(14);
    columna->addWidget(encabezado(tr("Atajos"), subtituloDeAtajos(globales)));

    struct FilaDeAtajo {
        const char* id;
        QString titulo;
        QString detalle;
    };
    // The ids are the keys by which Atajos and the stored shortcuts are looked up, so they are not
    // display text and must not be translated or renamed on their own.
    const FilaDeAtajo filas[] = {
        {"encender", tr("Encender / apagar"), tr("Con cruce, nunca un salto")},
        {"comparar", tr("Comparar"), tr("Oye el audio sin Zunar mientras lo mantienes")},
        {"siguiente", tr("Siguiente perfil"), tr("Rota Música → Voz → Película → Juego → Noche")},
        {"anterior", tr("Perfil anterior"), tr("La misma rueda, hacia atrás")},
        {"ventana", tr("Abrir la ventana"), tr("Ecualizador completo")},
    };
    // empty() is evaluated before the new row is added, so only the first row counts as primera
    // and goes without a line above it.
    std::vector<QWidget*> ecualizador;
    for (const auto& f : filas)
        ecualizador.push_back(fila(f.titulo, f.detalle, ecualizador.empty(), new TeclaEditable(f.id)));
    columna->addWidget(grupo(tr("Ecualizador"), ecualizador));

    QWidget* pista = linea(tr("Haz clic en una tecla y pulsa la combinación nueva. Esc lo deja como estaba."),
                           Fichas::Tipo::texto(11.5), Fichas::texto3);
    pista->setObjectName(QStringLiteral("pistaDeAtajos"));
    auto* conPista = new QVBoxLayout;
    conPista->setContentsMargins(0, -4, 0, 0);
    conPista->addWidget(pista);
    columna->addLayout(conPista);

    // The names come from kSecciones, as does the count on the key cap, so both follow when a
    // section is added or removed.
    QStringList nombres;
    for (Seccion s : kSecciones) nombres << nombre(s);
    columna->addWidget(
        grupo(tr("Esta ventana"),
              {fila(tr("Cambiar de sección"), nombres.join(QStringLiteral(", ")), true,
                    tecla(VistaDeAjustes::pista(1) + QStringLiteral("…") + QString::number(kSecciones.size())))}));

    // Added only when the keys can't be taken globally; with the permission granted the page ends
    // after the window's own keys.
    if (!globales) {
        auto* aviso = new QWidget;
        aviso->setObjectName(QStringLiteral("avisoDeAtajos"));
        auto* filaDelAviso = new QHBoxLayout(aviso);
        filaDelAviso->setContentsMargins(0, 0, 0, 0);
        filaDelAviso->setSpacing(10);
        filaDelAviso->addWidget(new EqLed(EqLed::Tono::ambar, aviso), 0, Qt::AlignVCenter);
        filaDelAviso->addWidget(linea(tr("Para que sean globales hace falta poder tomar las teclas (una sesión X11)."),
                                      Fichas::Tipo::texto(11.5), Fichas::texto2),
                                0, Qt::AlignVCenter);
        filaDelAviso->addStretch(1);
        // The link's action copies this pointer instead of capturing the view, so the Permisos
        // object has to outlive the link.
        Permisos* permisos = estado_.permisosVivos;
        auto* dar =
            new EqEnlace({tr("Dar permiso"), Fichas::acento(), Fichas::texto, 12}, [permisos] { permisos->revisar(); });
        dar->setObjectName(QStringLiteral("darPermisoDeTeclas"));
        dar->setAccessibleName(tr("Dar permiso"));
        filaDelAviso->addWidget(dar, 0, Qt::AlignVCenter);
        columna->addWidget(aviso);
    }
    columna->addStretch(1);
    return pagina;
}

}  // namespace zunar
