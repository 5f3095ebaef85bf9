// A run of the tab: the screen while something else plays (its pause and countdown, and the look
// for silence), the measuring, move and failure screens, and their live read-outs.
#include "Negocio/Sistema/Sistema.h"
#include "Pantallas/Autoajuste/EscenaDeMedicion.h"
#include "Pantallas/Autoajuste/BotonDelAutoajuste.h"
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"
#include "Pantallas/Comun/IconoDeApp.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/LineaCortada.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace zunar {

namespace {

using PesoDeMedir = Fichas::Tipo::Peso;

// Takes a fraction, not a percentage, and rounds to the nearest whole number: 0.456 gives "46 %".
// NaN and infinities read as "0 %", because llround has no defined result for them.
QString porcientoDeMedir(double v) {
    return SeccionAutoajuste::tr("%1 %").arg(static_cast<long long>(std::llround(std::isfinite(v) ? v * 100 : 0)));
}

// The one font shared by the painting code and by gruposDeInstrumentos, which measures the texts
// with it. If the two used different fonts, the groups would be sized for text of another width.
QFont cifrasDeInstrumentos() { return Fichas::Tipo::cifras(12, PesoDeMedir::medio); }

// Builds a caption as a line of text that can be both measured and painted, so the width reserved
// in gruposDeInstrumentos is the width grupo draws in paintEvent.
LineaDeTexto capDeInstrumentos(const QString& titulo) {
    EqCap::Campos c;
    c.texto = titulo;
    return EqCap::modelo(c);
}

// The instruments row: phase, room margin with its bar, volume; painted, so that the run's
// updates never rebuild widgets under the pointer.
class FilaDeInstrumentos : public QWidget {
public:
    explicit FilaDeInstrumentos(QWidget* padre) : QWidget(padre) {
        setObjectName(QStringLiteral("instrumentos"));
        // The 10 above and the 28 of height repeat the row rectangle in gruposDeInstrumentos; the
        // last 12 is the space left below it. Change them together.
        setFixedHeight(10 + 28 + 12);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Called on each live update, so an unchanged model returns before any repaint. hecho_ lets
    // the first call through even when the model equals a default one, otherwise the accessible
    // name would stay unset.
    void fijar(const SeccionAutoajuste::Instrumentos& i) {
        if (i == modelo_ && hecho_) return;
        modelo_ = i;
        hecho_ = true;
        // The readings are painted rather than held in child labels, so this name is what carries
        // them to assistive technology; it has to be rebuilt whenever the model changes.
        setAccessibleName(i.fase + QStringLiteral(" · ") + i.margen + QStringLiteral(" · ") + i.volumen +
                          (i.nota ? QStringLiteral(" ") + *i.nota : QString()));
        update();
    }
    const SeccionAutoajuste::Instrumentos& modelo() const { return modelo_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The groups are worked out from the current width on each paint, so a resize needs no
        // bookkeeping here.
        const auto grupos = SeccionAutoajuste::gruposDeInstrumentos(width(), modelo_);
        const QFont cifras = cifrasDeInstrumentos();
        // Paints the caption of group n and returns what remains of that group after a gap of 10.
        // That gap is already counted in the group's width by gruposDeInstrumentos, so the value
        // keeps the full room measured for it.
        auto grupo = [&](int n, const QString& titulo) {
            const QRectF& g = grupos[static_cast<std::size_t>(n)];
            const LineaDeTexto cap = capDeInstrumentos(titulo);
            const double w = std::min<double>(cap.tamano().width(), g.width());
            cap.pintar(p, QRectF(g.left(), g.top(), w, g.height()), Qt::AlignLeft | Qt::AlignVCenter, this);
            return QRectF(g.left() + w + 10, g.top(), std::max(0.0, g.width() - w - 10), g.height());
        };
        const auto& m = modelo_;
        const QRectF fase = grupo(0, SeccionAutoajuste::tr("Fase"));
        LineaDeTexto{m.fase, cifras, m.tonoDeFase}.pintar(p, fase, Qt::AlignLeft | Qt::AlignVCenter, this);

        const QRectF cuarto = grupo(1, SeccionAutoajuste::tr("Cuarto"));
        const LineaDeTexto margen{m.margen, cifras, m.tonoDelMargen};
        // The margin text is held to its group's width, and the bar then starts 10 past it. With a
        // group of 100 and a text of 60, the bar runs for 30; when the text fills the group, its
        // width stops at 0 instead of going negative.
        const double wm = std::min<double>(margen.tamano().width(), cuarto.width());
        margen.pintar(p, QRectF(cuarto.left(), cuarto.top(), wm, cuarto.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      this);
        const QRectF pista(cuarto.left() + wm + 10, cuarto.center().y() - 1.5, std::max(0.0, cuarto.width() - wm - 10),
                           3);
        p.setPen(Qt::NoPen);
        p.setBrush(Fichas::control2.en(this));
        p.drawRoundedRect(pista, 1.5, 1.5);
        // barra is the filled share of the track, held between 0 and 1 in corridaDe. At 0 the fill
        // is skipped and just the empty track shows.
        if (m.barra > 0) {
            p.setBrush(m.tonoDelMargen.en(this));
            p.drawRoundedRect(QRectF(pista.left(), pista.top(), pista.width() * m.barra, 3), 1.5, 1.5);
        }

        const QRectF volumen = grupo(2, SeccionAutoajuste::tr("Volumen"));
        const LineaDeTexto v{m.volumen, cifras, Fichas::texto};
        const double wv = std::min<double>(v.tamano().width(), volumen.width());
        v.pintar(p, QRectF(volumen.left(), volumen.top(), wv, volumen.height()), Qt::AlignLeft | Qt::AlignVCenter, this);
        // The note begins 6 after the volume, the same 6 that gruposDeInstrumentos adds to the
        // volume group when there is a note.
        if (m.nota)
            LineaDeTexto{*m.nota, cifras, Fichas::texto3}.pintar(
                p, QRectF(volumen.left() + wv + 6, volumen.top(), std::max(0.0, volumen.width() - wv - 6), volumen.height()),
                Qt::AlignLeft | Qt::AlignVCenter, this);
    }

private:
    SeccionAutoajuste::Instrumentos modelo_;
    bool hecho_ = false;
};

// Up to three application icons side by side, overlapping, each ringed in the panel colour.
class IconosQueSuenan : public QWidget {
public:
    IconosQueSuenan(const std::vector<ProcesosDeAudio::Proceso>& procesos, QWidget* padre) : QWidget(padre) {
        setObjectName(QStringLiteral("iconosQueSuenan"));
        // Icons past the third are left out, while varias looks at the whole list. Two or more
        // processes therefore get rings, and a single one is drawn plain.
        const std::size_t n = std::min<std::size_t>(procesos.size(), 3);
        const bool varias = procesos.size() > 1;
        for (std::size_t i = 0; i < n; ++i) {
            auto* icono = new IconoDeApp(procesos[i].paquete, procesos[i].pid, 24, 6, this);
            icono->setObjectName(QStringLiteral("iconoQueSuena"));
            // Each icon of 24 starts 16 after the one before, so neighbours overlap by 8. With
            // several icons, all shift 2 right and down to leave room for the ring around them.
            icono->move(static_cast<int>(i) * (24 - 8) + (varias ? 2 : 0), varias ? 2 : 0);
            iconos_.push_back(icono);
        }
        // The width follows the same steps: three icons take 2 * 16 + 24 + 4 = 60, one takes 24,
        // and an empty list takes 0.
        const int ancho = n == 0 ? 0 : static_cast<int>(n - 1) * (24 - 8) + 24 + (varias ? 4 : 0);
        setFixedSize(ancho, varias ? 28 : 24);
        anillos_ = varias;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!anillos_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Fichas::panel.en(this), 2));
        p.setBrush(Qt::NoBrush);
        // The outline sits 1 outside the icon and its pen is 2 wide, so it covers from the icon's
        // edge to 2 beyond it. That is exactly the margin the constructor leaves.
        for (QWidget* i : iconos_) p.drawRoundedRect(QRectF(i->geometry()).adjusted(-1, -1, 1, 1), 6, 6);
    }

private:
    std::vector<QWidget*> iconos_;
    bool anillos_ = false;
};

// A 3 pt capsule in a colour token.
class CapsulaDeMedir : public QWidget {
public:
    explicit CapsulaDeMedir(QWidget* padre) : QWidget(padre) {
        setFixedHeight(3);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Fichas::control2.en(this));
        p.drawRoundedRect(QRectF(rect()), 1.5, 1.5);
    }
};

}  // namespace

// --- Something playing --------------------------------------------------------------------------

SeccionAutoajuste::Destino SeccionAutoajuste::destino(const ProcesosDeAudio::Proceso& proceso,
                                                      const std::set<std::int32_t>& solas) {
    // The test is by process id, against the set of those that pause themselves, so two processes
    // with the same name can get different answers.
    if (solas.contains(proceso.pid)) return {tr("se pausa sola"), Fichas::acento()};
    return {tr("páusala tú"), Fichas::ambar};
}

// Chooses all the wording of the waiting screen from its arguments alone. cuantas is how many apps
// sound and solas how many of them pause themselves. With cuantas 3 and solas 1, the title counts
// 3, the detail says one pauses itself and 2 are left to the user, and the button names that one
// app.
SeccionAutoajuste::Sonando SeccionAutoajuste::sonandoDe(const QString& quien, const QString& sola, std::size_t cuantas,
                                                        std::size_t solas, std::optional<int> cuentaAtras,
                                                        bool sigueSonando, double volumen) {
    Sonando s;
    const bool varias = cuantas > 1;
    const bool ninguna = solas == 0;
    s.titulo = varias ? tr("Están sonando %1 apps").arg(cuantas) : tr("Está sonando %1").arg(quien);
    // Said as the rows below say it: how many of them pause themselves.
    if (!varias)
        s.detalle = tr("Medir encima de música no da un resultado peor: da uno falso.");
    else if (solas >= cuantas)
        s.detalle = tr("Solo se mide con todo en silencio. Se pausan solas y vuelven al terminar.");
    else if (solas == 1)
        s.detalle = tr("Solo se mide con todo en silencio. Una se pausa sola; las %n restantes, tú.", nullptr,
                       cuantas - solas);
    else if (ninguna)
        s.detalle = tr("Solo se mide con todo en silencio: páusalas tú.");
    else
        s.detalle = tr("Solo se mide con todo en silencio. %1 se pausan solas; las %n restantes, tú.", nullptr,
                       cuantas - solas)
                        .arg(solas);
    // The footer names the app when it is the only one. With several, it just promises a start on
    // silence, which sondearElSilencio carries out.
    if (varias)
        s.pie = tr("Arranca solo en cuanto haya silencio.");
    else if (ninguna)
        s.pie = tr("No empieza mientras %1 suene: páusala tú y arranca en cuanto calle.").arg(quien);
    else
        s.pie = tr("No empieza mientras %1 suene; se pausa y vuelve al terminar.").arg(quien);
    // The button names what pressing it does: it pauses only the apps that pause themselves.
    if (cuentaAtras) {
        // The count shows as "3…", "2…", "1…"; a value of 0 still counts as a countdown and reads
        // as the final message. The button stays disabled throughout, so a second press cannot
        // start another count.
        s.boton = *cuentaAtras > 0 ? tr("%1…").arg(*cuentaAtras) : tr("Ahora… midiendo");
        s.botonActivo = false;
    } else if (sigueSonando) {
        // This case comes before those that look at the number of apps: once a countdown has ended
        // with sound still playing, the button offers another try however many there are.
        s.boton = ninguna ? tr("Sigue sonando · probar otra vez") : tr("Sigue sonando · pausar otra vez");
    } else if (ninguna) {
        s.boton = varias ? tr("Ya las pausé · medir") : tr("Ya la pausé · medir");
    } else if (solas == 1 || !varias) {
        // With several apps and just one that pauses itself, the label must name that one (sola),
        // not the app in the title (quien). quien serves when sola is empty.
        s.boton = tr("Pausar %1 y medir").arg(sola.isEmpty() ? quien : sola);
    } else {
        s.boton = solas >= cuantas ? tr("Pausarlas y medir") : tr("Pausar %1 apps y medir").arg(solas);
    }
    s.volumen = porcientoDeMedir(volumen);
    return s;
}

// Sends the play/pause request when a handler is set, then starts the countdown either way: the
// same button also serves the user who paused the apps by hand.
void SeccionAutoajuste::pausarYMedir() {
    // The players answer on the session bus: no right to ask for first.
    if (alternarReproduccion) alternarReproduccion();
    // Set before the card is redrawn, since sonando reads the countdown to choose the button's
    // text and disable it.
    cuentaAtras_ = 3;
    mostrarTarjeta();
    contar();
}

// Runs one second of the countdown and calls itself for the next. Starting from 3, the ticks after
// one and two seconds show 2 and 1, and the third looks for silence. Clearing cuentaAtras_
// anywhere ends the chain.
void SeccionAutoajuste::contar() {
    if (!cuentaAtras_) return;
    const int n = *cuentaAtras_;
    // Asks for fresh process data at the start of each second, ahead of the check that closes the
    // last one.
    if (Sistema* sistema = facade_.sistema()) sistema->procesos().refrescar();
    // pendiente_ holds the single timer of the countdown. Cancelling it before arming the next
    // keeps two chains from counting at once.
    Reloj::actual().cancelar(pendiente_);
    pendiente_ = Reloj::actual().unaVez(1.0, [this, n] {
        pendiente_ = 0;
        // A countdown cleared while this timer was waiting must not be revived by it.
        if (!cuentaAtras_) return;
        if (n >= 2) {
            cuentaAtras_ = n - 1;
            mostrarTarjeta();
            contar();
            return;
        }
        // Only a known, non-empty list stops the run here. An absent answer from loQueSuena counts
        // as nothing playing, so the countdown goes on to measure.
        if (const auto suena = loQueSuena(); suena && !suena->empty()) {
            // Clearing the count enables the button again, and sigueSonando_ changes its text to
            // offer another try. The step itself does not change, so the screen stays.
            cuentaAtras_.reset();
            sigueSonando_ = true;
            mostrarTarjeta();
            return;
        }
        // Zero is not the same as empty: it keeps the countdown alive for the last half second,
        // which shows the final message and still lets a cancel be told apart.
        cuentaAtras_ = 0;
        mostrarTarjeta();
        pendiente_ = Reloj::actual().unaVez(0.5, [this] {
            pendiente_ = 0;
            // A cancel within the last half second wins.
            if (cuentaAtras_ != 0) return;
            cuentaAtras_.reset();
            // Read before the step changes. The measurement is started from here only if the
            // measurer was itself held up by something playing; in other states the step alone
            // moves on.
            const bool esperaba = medidor_->estado().caso == Medicion::Estado::Caso::hayAlgoSonando;
            fijarPaso(Paso::midiendo(1));
            if (esperaba) arrancarLaMedicion();
        });
    });
}

// The automatic way out of the waiting screen: once a second it refreshes the processes and, when
// none sounds, moves to the first position without any press of the button.
void SeccionAutoajuste::sondearElSilencio() {
    if (paso_.caso != Paso::Caso::hayAlgoSonando) return;
    Sistema* sistema = facade_.sistema();
    // With no system object silence cannot be confirmed, so nothing starts on its own.
    if (sistema == nullptr) return;
    sistema->procesos().refrescar();
    if (!sistema->procesos().sonando().empty()) return;
    const bool esperaba = medidor_->estado().caso == Medicion::Estado::Caso::hayAlgoSonando;
    fijarPaso(Paso::midiendo(1));
    if (esperaba) arrancarLaMedicion();
}

// Makes the polling timer match the current step. It can be called any number of times: 0 in
// sondeo_ means no timer, so a running one is not doubled and a stopped one is not cancelled
// again.
void SeccionAutoajuste::ajustarElSondeo() {
    const bool hace = paso_.caso == Paso::Caso::hayAlgoSonando;
    if (hace && sondeo_ == 0) sondeo_ = Reloj::actual().repetir(1.0, [this] { sondearElSilencio(); });
    if (!hace && sondeo_ != 0) {
        Reloj::actual().cancelar(sondeo_);
        sondeo_ = 0;
    }
}

// Builds the waiting screen anew from the current processes, countdown and volume. It keeps no
// pointers to its widgets, so a change in any of those shows only after the card is rebuilt.
QWidget* SeccionAutoajuste::sonando() {
    // An absent answer becomes an empty list. The screen then has no icons and falls to the
    // single-source layout, which still names paso_.quien.
    const auto procesos = loQueSuena().value_or(std::vector<ProcesosDeAudio::Proceso>{});
    const auto sePausa = [this](const auto& p) { return sePausanSolas_.contains(p.pid); };
    const auto solas = static_cast<std::size_t>(std::count_if(procesos.begin(), procesos.end(), sePausa));
    const auto primeraSola = std::find_if(procesos.begin(), procesos.end(), sePausa);
    // The first app in the list that pauses itself gives its name to the button; it is empty if
    // there is none, and sonandoDe then uses quien.
    const QString sola = primeraSola == procesos.end() ? QString() : QString::fromStdString(primeraSola->nombre);
    const Sonando s =
        sonandoDe(paso_.quien, sola, procesos.size(), solas, cuentaAtras_, sigueSonando_, facade_.volumen());
    auto* pantalla = new QWidget;
    pantalla->setObjectName(QStringLiteral("sonando"));
    auto* caja = new QVBoxLayout(pantalla);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    QWidget* iconos = procesos.empty() ? nullptr : new IconosQueSuenan(procesos, pantalla);
    caja->addWidget(cabecera(s.titulo, s.detalle, iconos, pantalla));

    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(14, 0, 14, 0);
    cuerpo->setSpacing(0);
    cuerpo->addWidget(lineaDePosiciones(1, 0, pantalla));
    // The scene is shown still at the first position, since nothing is being measured yet.
    auto* escena = new EscenaDeMedicion(1, EscenaDeMedicion::Estado::quieta, std::nullopt, pantalla);
    escena->setObjectName(QStringLiteral("escena"));
    escena->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    escena->setMinimumHeight(60);
    cuerpo->addWidget(escena, 1);
    caja->addLayout(cuerpo, 1);

    caja->addWidget(new EqFilete(pantalla));
    auto* detalles = new QVBoxLayout;
    detalles->setContentsMargins(14, 10, 14, 10);
    detalles->setSpacing(8);
    const QFont nombre = Fichas::Tipo::texto(12.5, PesoDeMedir::semi);
    // Several apps get a row each, up to three, though the title counts them all: with five
    // playing it says 5 above three rows. One app or none gets the labelled source, room and
    // volume rows instead.
    if (procesos.size() > 1) {
        for (std::size_t i = 0; i < std::min<std::size_t>(procesos.size(), 3); ++i) {
            const auto& p = procesos[i];
            auto* fila = new QWidget(pantalla);
            fila->setObjectName(QStringLiteral("filaQueSuena"));
            fila->setAccessibleName(QString::fromStdString(p.nombre));
            auto* h = new QHBoxLayout(fila);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(10);
            h->addWidget(new IconoDeApp(p.paquete, p.pid, 32, 7, fila), 0, Qt::AlignVCenter);
            auto* textos = new QVBoxLayout;
            textos->setSpacing(1);
            textos->addWidget(new LineaCortada(QString::fromStdString(p.nombre), nombre, Fichas::texto,
                                           QStringLiteral("nombre"), fila));
            const Destino d = destino(p, sePausanSolas_);
            textos->addWidget(new LineaCortada(d.texto, Fichas::Tipo::texto(11), d.color, QStringLiteral("destino"), fila));
            h->addLayout(textos, 1);
            detalles->addWidget(fila);
        }
    } else {
        auto filaDeRotulo = [&](const QString& titulo, QWidget* valor) {
            auto* fila = new QWidget(pantalla);
            fila->setObjectName(QStringLiteral("rotuloQueSuena"));
            fila->setAccessibleName(titulo);
            auto* h = new QHBoxLayout(fila);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(10);
            EqCap::Campos c;
            c.texto = titulo;
            auto* cap = new EqCap(c, fila);
            cap->setFixedWidth(72);
            h->addWidget(cap, 0, Qt::AlignVCenter);
            // The value widgets are created without a parent, so the row adopts them here and
            // deletes them along with itself.
            valor->setParent(fila);
            h->addWidget(valor, 1, Qt::AlignVCenter);
            detalles->addWidget(fila);
        };
        auto* fuente = new QWidget;
        auto* hf = new QHBoxLayout(fuente);
        hf->setContentsMargins(0, 0, 0, 0);
        hf->setSpacing(8);
        // The list can be empty in this branch, and front() on an empty vector is undefined.
        if (!procesos.empty())
            hf->addWidget(new IconoDeApp(procesos.front().paquete, procesos.front().pid, 28, 6, fuente), 0,
                          Qt::AlignVCenter);
        hf->addWidget(new LineaCortada(paso_.quien, nombre, Fichas::texto, QStringLiteral("valor"), fuente), 0,
                      Qt::AlignVCenter);
        hf->addWidget(new LineaCortada(tr("sonando"), Fichas::Tipo::texto(11), Fichas::ambar, QStringLiteral("sonando"),
                                   fuente),
                      0, Qt::AlignVCenter);
        hf->addStretch(1);
        filaDeRotulo(tr("Fuente"), fuente);
        auto* cuarto = new QWidget;
        auto* hc = new QHBoxLayout(cuarto);
        hc->setContentsMargins(0, 0, 0, 0);
        hc->setSpacing(10);
        hc->addWidget(new LineaCortada(tr("— · en espera"), Fichas::Tipo::cifras(12, PesoDeMedir::medio), Fichas::texto3,
                                   QStringLiteral("valor"), cuarto),
                      0, Qt::AlignVCenter);
        // An empty track, in the same colour and height as the one in the instruments row, stands
        // where the margin bar will be.
        hc->addWidget(new CapsulaDeMedir(cuarto), 1, Qt::AlignVCenter);
        filaDeRotulo(tr("Cuarto"), cuarto);
        filaDeRotulo(tr("Volumen"), new LineaCortada(s.volumen, Fichas::Tipo::cifras(12, PesoDeMedir::medio), Fichas::texto,
                                                 QStringLiteral("valor"), nullptr));
    }
    caja->addLayout(detalles);

    // The countdown and its timer go first, so that no late tick can move the step to measuring
    // after the user has left. The measurer is cancelled last.
    auto* cancelar = botonDelAutoajuste(tr("Cancelar"), EqBoton::Estilo::normal, QStringLiteral("cancelar"), [this] {
        cuentaAtras_.reset();
        Reloj::actual().cancelar(pendiente_);
        pendiente_ = 0;
        fijarPaso(Paso::antes);
        medidor_->cancelar();
    });
    auto* pausar = botonDelAutoajuste(s.boton, EqBoton::Estilo::ambar, QStringLiteral("pausar"), [this] {
        // A press that arrives during a countdown is dropped, as it would send the play/pause
        // request again and restart the count.
        if (cuentaAtras_) return;
        // Forgets the earlier failed try, so the text about sound still playing returns only if
        // this countdown also ends without silence.
        sigueSonando_ = false;
        pausarYMedir();
        if (!cuentaAtras_) mostrarTarjeta();
    });
    pausar->setEnabled(s.botonActivo);
    caja->addWidget(pie(s.pie, Fichas::ambar, EqLed::Tono::ambar, {cancelar, pausar}, pantalla));
    return pantalla;
}

// --- The run screens ----------------------------------------------------------------------------

std::optional<double> SeccionAutoajuste::margenAhora(const Medicion::Estado& estado, double margenLogrado) {
    using C = Medicion::Estado::Caso;
    // The margin moves live while the level is being searched for. From then on the one achieved
    // is held through measuring, between positions and at the end; any other state has none, and
    // the row shows it as waiting.
    switch (estado.caso) {
        case C::buscandoElNivel: return estado.margen;
        case C::midiendo:
        case C::entrePosiciones:
        case C::lista: return margenLogrado;
        default: return std::nullopt;
    }
}

double SeccionAutoajuste::volumenAhora(const Medicion::Estado& estado, double volumenDeMedicion,
                                       double volumenDelControlador) {
    using C = Medicion::Estado::Caso;
    // Follows the same phases as margenAhora, but always has an answer: outside the run's phases
    // it gives the volume of the controller.
    switch (estado.caso) {
        case C::buscandoElNivel: return estado.volumen;
        case C::midiendo:
        case C::entrePosiciones:
        case C::lista: return volumenDeMedicion;
        default: return volumenDelControlador;
    }
}

// Gathers in one place what corridaDe needs from the measurer, the facade and the chosen
// microphone, so that corridaDe works on values alone. Both corrida and seguirLaCorrida use it,
// which keeps the first drawing and the updates alike.
SeccionAutoajuste::LecturaDeLaCorrida SeccionAutoajuste::lecturaDeLaCorrida() const {
    LecturaDeLaCorrida l;
    l.estado = medidor_->estado();
    l.margenLogrado = medidor_->margenLogrado();
    l.volumenDeMedicion = medidor_->volumenDeMedicion();
    l.volumen = facade_.volumen();
    l.tope = Medicion::volumenMaximo();
    l.conRuido = medidor_->conRuido();
    l.salida = QString::fromStdString(facade_.salida());
    // Left empty when no microphone is chosen; corridaDe then uses a general name for it.
    if (const auto m = microfonoElegido()) l.microfono = QString::fromStdString(m->nombre);
    return l;
}

// Divides the row into phase, room and volume, in that order. For a width of 500 the row has 472;
// with texts of 150, 100 and 120 the gaps are 20, 432 is left to share, and the room gets 162, of
// which 62 goes to its bar.
std::array<QRectF, 3> SeccionAutoajuste::gruposDeInstrumentos(double ancho, const Instrumentos& i) {
    const QRectF fila(14, 10, std::max(0.0, ancho - 28), 28);
    const auto texto = [](const QString& t) { return double(LineaDeTexto{t, cifrasDeInstrumentos(), Fichas::texto}.tamano().width()); };
    // The 10 is the gap that grupo leaves between a caption and its value.
    const auto cap = [](const QString& t) { return double(capDeInstrumentos(t).tamano().width()) + 10; };
    // Phase and volume take what they read; the room's bar stretches into what is left. When the
    // texts alone do not fit at 20 apart, the groups close up to 8 apart before any text is cut.
    double fase = cap(tr("Fase")) + texto(i.fase);
    double volumen = cap(tr("Volumen")) + texto(i.volumen) + (i.nota ? 6 + texto(*i.nota) : 0);
    const double cuartoMinimo = cap(tr("Cuarto")) + texto(i.margen);
    const double textos = fase + volumen + cuartoMinimo;
    // Half of the spare width, held between 8 and 20. With 372 of row and 340 of text each gap is
    // 16; the bar gets no width until the gaps have reached 20.
    const double hueco = std::clamp((fila.width() - textos) / 2, 8.0, 20.0);
    const double libre = std::max(0.0, fila.width() - 2 * hueco);
    // Even at 8 apart the texts do not fit, so phase and volume shrink by the same ratio. The
    // room, which takes the rest, ends up shrunk by it too: texts of 150, 100 and 120 in 356
    // become about 144, 96 and 115.
    if (textos > libre) {
        fase *= libre / textos;
        volumen *= libre / textos;
    }
    const double cuarto = std::max(0.0, libre - fase - volumen);
    return {QRectF(fila.left(), fila.top(), fase, fila.height()),
            QRectF(fila.left() + fase + hueco, fila.top(), cuarto, fila.height()),
            QRectF(fila.left() + fase + hueco + cuarto + hueco, fila.top(), volumen, fila.height())};
}

// Turns the step and a reading into everything the run screens show. It touches no widget, so
// seguirLaCorrida can call it again at each update and pass on only the parts that move.
SeccionAutoajuste::Corrida SeccionAutoajuste::corridaDe(const Paso& paso, const LecturaDeLaCorrida& l) {
    using C = Medicion::Estado::Caso;
    Corrida c;
    std::optional<QString> nota;
    QString fase;
    Color tono = Fichas::texto;
    switch (paso.caso) {
        case Paso::Caso::cambiaPosicion: {
            const int n = paso.posicion;
            // Position 2 is reached by moving left; the other one that asks for a move goes right.
            c.titulo = n == 2 ? tr("Muévete medio metro a la izquierda") : tr("Muévete medio metro a la derecha");
            c.detalle = tr("Nada arranca hasta que avises. Toma %1 de 3 lista.").arg(n - 1);
            c.activa = n;
            // The takes before n are the finished ones. For n = 2 the line has position 2 active
            // and 1 done, and the text says that take 1 of 3 is ready.
            c.hechas = n - 1;
            c.posicion = n;
            c.escena = EscenaDeMedicion::Estado::quieta;
            // Hands the scene the position being left as well as the new one. The measuring step
            // sets no previous position.
            c.anterior = n - 1;
            fase = tr("toma %1 de 3 lista").arg(n - 1);
            nota = tr("· se queda");
            c.pie = tr("Ya no hace falta el permiso: solo ponte en la nueva posición.");
            c.botones = {tr("Cancelar"), tr("Listo, ya estoy")};
            break;
        }
        // A failure sets no position or scene, so those fields keep the defaults of Corrida.
        case Paso::Caso::fallo:
            c.titulo = tituloDeFallo(paso.motivo);
            c.detalle = paso.texto;
            fase = tr("no se pudo");
            tono = Fichas::ambar;
            // A mute microphone is not cured by trying again, so its footer says where to change
            // it.
            c.pie = paso.motivo == Medicion::Motivo::microfonoMudo
                        ? tr("Cambia el micrófono en el paso 4 o en Equipo.")
                        : tr("Nada se guardó. Se puede volver a intentar las veces que haga falta.");
            c.botones = {tr("Cancelar"), tr("Volver a intentar")};
            break;
        default: {
            // A step whose position is below 1 is shown as the first, which keeps the count of
            // finished takes from going negative.
            const int n = std::max(1, paso.posicion);
            c.titulo = tr("Quédate quieto y no hables");
            c.detalle = tr("Ruido rosa por tus %1; el micrófono oye lo que regresa el cuarto.").arg(l.salida);
            c.activa = n;
            c.hechas = n - 1;
            c.posicion = n;
            // The scene comes alive only while the measurer reports noise; the listening part
            // before it is shown at rest.
            c.escena = l.conRuido ? EscenaDeMedicion::Estado::viva : EscenaDeMedicion::Estado::enReposo;
            switch (l.estado.caso) {
                case C::oyendoElSilencio: fase = tr("oyendo el cuarto…"); break;
                case C::buscandoElNivel:
                    fase = tr("subiendo el volumen · %1").arg(porcientoDeMedir(l.estado.volumen));
                    break;
                case C::midiendo: {
                    // Counts down the 4 seconds of a take from its progress, rounding up: at 0.3
                    // there are 2.8 left, shown as 3. The tiny subtraction stops a rounding error
                    // just above a whole number from adding a second, and the floor of 1 below
                    // avoids showing 0.
                    const double resto = std::ceil((1 - l.estado.avance) * 4 - 1e-9);
                    fase = tr("midiendo… · %1 s").arg(static_cast<long long>(std::max(1.0, resto)));
                    tono = Fichas::acento();
                    break;
                }
                default:
                    fase = tr("arrancando…");
                    tono = Fichas::texto3;
                    break;
            }
            nota = tr("· tope %1 %").arg(porciento(l.tope));
            c.pie = tr("%1, tal cual lo oye.").arg(l.microfono.value_or(tr("Micrófono del equipo")));
            // This step has a single text, while the two above have two. corrida reads the second
            // one only in those cases, so keep both switches in step.
            c.botones = {tr("Cancelar")};
            break;
        }
    }
    Instrumentos& i = c.instrumentos;
    i.fase = fase;
    i.tonoDeFase = tono;
    i.nota = nota;
    const bool fallo = paso.caso == Paso::Caso::fallo;
    // A failure reads no margin and no volume note.
    const auto margen = fallo ? std::nullopt : margenAhora(l.estado, l.margenLogrado);
    if (!margen) {
        i.margen = tr("— · en espera");
        i.tonoDelMargen = Fichas::texto3;
    } else {
        // The verdict uses the margin before rounding: 19.6 is shown as 20 dB but still counts as
        // tight, and 20.4 shows the same figure as good.
        const bool bien = *margen >= 20;
        const auto db = static_cast<long long>(std::llround(*margen));
        i.tonoDelMargen = bien ? Fichas::acento() : Fichas::ambar;
        // While the level is still being searched for the figure carries no verdict, since it is
        // not final, though its colour already follows the threshold of 20.
        i.margen = l.estado.caso == C::buscandoElNivel ? tr("%1 dB sobre el ruido").arg(db)
                   : bien                              ? tr("%1 dB · BIEN").arg(db)
                                                       : tr("%1 dB · JUSTO").arg(db);
        // The bar is full at 30 dB, so 24 fills 0.8 of it. Margins above 30 or below 0 stay at the
        // ends.
        i.barra = std::clamp(*margen / 30, 0.0, 1.0);
    }
    i.volumen = porcientoDeMedir(volumenAhora(l.estado, l.volumenDeMedicion, l.volumen));
    return c;
}

// Builds the screen for measuring, moving or failing from corridaDe, and keeps the scene and the
// instruments row in members so that seguirLaCorrida can update them without building it again.
QWidget* SeccionAutoajuste::corrida() {
    const Corrida c = corridaDe(paso_, lecturaDeLaCorrida());
    auto* pantalla = new QWidget;
    pantalla->setObjectName(QStringLiteral("corrida"));
    auto* caja = new QVBoxLayout(pantalla);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    caja->addWidget(cabecera(c.titulo, c.detalle, nullptr, pantalla));
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(14, 0, 14, 0);
    cuerpo->setSpacing(0);
    cuerpo->addWidget(lineaDePosiciones(c.activa, c.hechas, pantalla));
    auto* escena = new EscenaDeMedicion(c.posicion, c.escena, c.anterior, pantalla);
    escena->setObjectName(QStringLiteral("escena"));
    escena->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    escena->setMinimumHeight(60);
    escena_ = escena;
    cuerpo->addWidget(escena, 1);
    caja->addLayout(cuerpo, 1);
    auto* fila = new FilaDeInstrumentos(pantalla);
    fila->fijar(c.instrumentos);
    instrumentos_ = fila;
    caja->addWidget(fila);

    // "Cancelar" keeps one place on every run screen: the step's forward button ("Listo, ya estoy",
    // "Volver a intentar") has the place at its right, as wide as the wider of the two, and it stays
    // empty while measuring, so a click meant for "Cancelar" as the screen changes still hits it.
    // Each button acts only on the step it was made for, and once.
    const auto delPaso = [this, paso = paso_](std::function<void()> accion) {
        // The button holds a copy of the step it was made for. After "Listo, ya estoy" at position
        // 2 the current step is measuring 2, which no longer equals the copy, so a second click
        // does nothing.
        return [this, paso, accion = std::move(accion)] {
            if (paso_ != paso) return;
            accion();
        };
    };
    // These must stay the same as the forward texts set in corridaDe, or the reserved place will
    // not fit the real button.
    const QString delante[] = {tr("Listo, ya estoy"), tr("Volver a intentar")};
    QSize lugarDelante;
    for (const QString& titulo : delante) {
        // Made only to learn its size, and deleted at the end of each pass; it never joins the
        // screen.
        const std::unique_ptr<EqBoton> medida(botonDelAutoajuste(titulo, EqBoton::Estilo::acento, {}, [] {}));
        lugarDelante = lugarDelante.expandedTo(medida->sizeHint());
    }
    const auto cancelar = [&](std::function<void()> accion) {
        return botonDelAutoajuste(c.botones[0], EqBoton::Estilo::normal, QStringLiteral("cancelar"),
                                  delPaso(std::move(accion)));
    };
    QWidget* adelante = nullptr;
    std::vector<QWidget*> botones;
    switch (paso_.caso) {
        case Paso::Caso::cambiaPosicion: {
            const int n = paso_.posicion;
            botones.push_back(cancelar([this] {
                medidor_->cancelar();
                fijarPaso(Paso::antes);
            }));
            adelante = botonDelAutoajuste(c.botones[1], EqBoton::Estilo::acento, QStringLiteral("listo"),
                                          delPaso([this, n] {
                                              // The step changes to measuring before the measurer
                                              // is told to go on with the current output.
                                              fijarPaso(Paso::midiendo(n));
                                              medidor_->seguir(salidaActual());
                                          }));
            break;
        }
        case Paso::Caso::fallo:
            // Unlike the other two cancels, this one leaves the measurer alone and only goes back
            // to the step before the run.
            botones.push_back(cancelar([this] { fijarPaso(Paso::antes); }));
            adelante = botonDelAutoajuste(c.botones[1], EqBoton::Estilo::acento, QStringLiteral("reintentar"),
                                          delPaso([this] { empezar(); }));
            break;
        default:
            botones.push_back(cancelar([this] {
                medidor_->cancelar();
                fijarPaso(Paso::antes);
            }));
            // An empty widget holds the forward button's place while measuring, when there is
            // nothing to go forward to.
            adelante = new QWidget;
            adelante->setObjectName(QStringLiteral("lugarDeListo"));
            break;
    }
    // Applied to the real buttons and to the empty place alike, which is what keeps "Cancelar"
    // from shifting between steps.
    adelante->setFixedSize(lugarDelante);
    botones.push_back(adelante);
    caja->addWidget(pie(c.pie, std::nullopt, std::nullopt, botones, pantalla));
    return pantalla;
}

// Refreshes a run in progress without rebuilding the screen. It updates just the instruments and
// the scene; the title, detail, footer and buttons change only when corrida builds them again.
void SeccionAutoajuste::seguirLaCorrida() {
    const bool enCorrida = paso_.caso == Paso::Caso::midiendo || paso_.caso == Paso::Caso::cambiaPosicion ||
                           paso_.caso == Paso::Caso::fallo;
    if (!enCorrida) return;
    const Corrida c = corridaDe(paso_, lecturaDeLaCorrida());
    // dynamic_cast gives null for a null pointer or a widget of another type, so an update with no
    // row in place is skipped.
    if (auto* fila = dynamic_cast<FilaDeInstrumentos*>(instrumentos_.data())) fila->fijar(c.instrumentos);
    // The scene is set only when its position or state differs, so the frequent readings of level
    // and progress do not disturb it.
    if (auto* escena = dynamic_cast<EscenaDeMedicion*>(escena_.data());
        escena && (escena->posicion() != c.posicion || escena->estado() != c.escena))
        escena->fijar(c.posicion, c.escena, c.anterior);
}

}  // namespace zunar
